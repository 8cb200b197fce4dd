#pragma once
// The project items list on the list core: the services and costs booked on projects ("Projektleistungen") of a
// master project or client, grouped by project, user, month, client, currency or a user field and inside that by
// item category, with the group sums, a footer "Gesamt:" with the totals, and the invoice dates of invoiced items.
// Besides the list: the cell texts of its rows, the quantity factor (a percentage unit counts a hundredth), the
// sums with mixed units and currencies, the rows of the item dataset for printing and export, and the changes of
// the items (soft delete of one's own, marks as invoiced or open, moves to another project, user or category,
// the in-place edits). Plain C++; every outside value is a bound parameter.
#include "core/HLFuncsTimeFormats.h"
#include "core/HLIncludesRecords.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "model/HLObjectFieldsShown.h"
#include "screens/prices/HLProjectItemsOpenTimes.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;

// Rights of the project items (named once in data/HLDBRightNames.h): delete, delete others' items.
enum TqdHLTreeProjectItemsGroupBy : std::uint8_t {
    hlgbpiNone,
    hlgbpiProject,
    hlgbpiUser,
    hlgbpiMonth,
    hlgbpiClient,
    hlgbpiCurrency,
    hlgbpiUserdef1,
    hlgbpiUserdef2,
    hlgbpiUserdef3,
    hlgbpiUserdef4,
    hlgbpiUserdef5
};
enum TqdHLTreeProjectItemsFilterStatus : std::uint8_t { hlfspiAll, hlfspiOpen, hlfspiInvoiced, hlfspiNotAccountable };

// The columns in header order.
enum THLProjectItemsColumn : int {
    hlpicName,             // "Leistung"
    hlpicNumber,           // "Nr."
    hlpicType,             // "Art" (always hidden)
    hlpicProjectname,      // "Projektname"
    hlpicCategory,         // "Kategorie"
    hlpicDate,             // "Erbracht"
    hlpicDateAccounted,    // "Abrechnungsdatum"
    hlpicUsername,         // "Mitarbeiter"
    hlpicLocation,         // "Ort"
    hlpicPricePayable,     // "Einkaufspreis"
    hlpicPriceAccountable, // "Verkaufspreis"
    hlpicQuantity,         // "Menge"
    hlpicTotalPayable,     // "Gesamt(EK)"
    hlpicTotalAccountable, // "Gesamt(VK)"
    hlpicProfit,           // "Gewinn"
    hlpicVat,              // "Mwst.%"
    hlpicUserdef1,         // the captions of the user fields 1-5
    hlpicUserdef5 = hlpicUserdef1 + 4,
    hlpicComment, // "Kommentar"
    hlpicCount
};

inline constexpr const char* kHLProjectItemsEmptyGuid = "{11111111-1111-1111-1111-111111111111}";

// The factor the unit prices of a row multiply: a hundredth of the quantity for the unit percent, else the
// quantity; 0 for none.
double HLProjectItemQuantityFactor(const TProjectItemRec* r);
// An item row of the billing-period template with minutes whose quantity is 1.
bool HLProjectItemIsBillingPeriodRow(const TProjectItemRec& r);
// The text of a cell (a blank for an empty one) and its grey second text.
std::string HLProjectItemCellText(const TProjectItemRec& r, int column, bool pricesVisible, bool dontShowQuantity,
                                  std::string* second = nullptr);

// The group sums over the tree: every group row sums the item and time rows below it (parent and grandparent),
// and the footer all of them; a row whose unit differs clears the quantity, mixed currencies clear IsSameCurrency.
struct THLProjectItemsTotals {
    Currency TotalPricePayable, TotalPriceAccountable; // 0 with mixed currencies
    bool DontShowQuantityInFooter = false;
};
THLProjectItemsTotals HLProjectItemsRecalcGroupSum(THLTreeNodes& nodes, THLProjectItemsTotals previous = {});

// One record of the item dataset that printing and export work on.
struct THLProjectItemDatasetRow {
    const TProjectItemRec* Item = nullptr;
    double Quantity = 0;
    Currency PriceAccountable, PricePayable, TotalPayable, TotalAccountable, TotalProfit;
    std::string Username, Mainprojectname, Mainprojectnumber;
};
// The item rows of the nodes (all of them, or the selected ones when two or more items are selected), in tree
// order; an empty user takes the name given for the user filter.
std::vector<THLProjectItemDatasetRow> HLProjectItemsDataset(const THLTreeNodes& nodes,
                                                            const std::string& filterUsername = std::string());

// Whose items a user sees (alias pi for the items, p and pp for the project and its parent): the company's, the
// workgroups', those of the projects the user leads, or the own ones (with the items of nobody when asked).
// The rights that open the visibility modes of project item lists.
THLVisibilityRights HLProjectItemsVisibilityRights();
void HLProjectItemsAddVisibility(THLListSQL& sql, const THLUserContext* user, TqdHLVisibilityMode mode,
                                 bool workgroupsActive, bool withNoUser, const std::string& masterWorkgroup_Nr);

class THLProjectItemsBinding : public IHLListDefinition {
public:
    std::string MasterClient_Nr, MasterProject_Nr, MasterWorkgroup_Nr;
    std::string FilterText;
    // The date filter; other than "user-defined" it gives the range of each read.
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    std::string FilterUser_Nr, FilterItemCategory_Nr; // identifiers separated by ";"
    TqdHLTreeProjectItemsFilterStatus FilterStatus = hlfspiAll;
    int FilterCurrency = 0;
    TFilterBookingArchive FilterBookingArchive = hlfbaAll;
    std::string FilterBookingArchive_Nr;
    std::vector<std::string> FilterProjectGUIDS;
    TqdHLTreeProjectItemsGroupBy GroupBy = hlgbpiProject;
    bool GroupByCategory = true;
    bool ShowItemsWithNoUser = true, ShowArchivedProjectsOnly = false;
    bool ShowClientNumbers = true, ShowProjectNumbers = true;
    bool ShowButtonTimestamps = true, ShowFilterBookingArchive = true;
    // The currency filter is offered (items in a currency other than the system's exist).
    bool UseFilterCurrency = true;
    // Whether items in other currencies than the system currency exist.
    static bool OtherCurrenciesUsed(THLADConnection& connection, int systemCurrency);
    bool DisplayDataWithoutMaster = false;
    bool PricesVisible = true;
    bool ReadOnly = false;
    // The columns shown (header numbers); the price columns only with "Preise sichtbar", the type never.
    std::set<int> ColumnsAvailable{hlpicName,          hlpicNumber,       hlpicDate,
                                   hlpicDateAccounted, hlpicPricePayable, hlpicPriceAccountable,
                                   hlpicQuantity,      hlpicTotalPayable, hlpicTotalAccountable,
                                   hlpicProfit};
    // The captions of the user fields 1-5 (empty: "Benutzerdefiniert" and the number; a leading underscore hides).
    std::vector<std::string> UserdefCaptions;
    // The definitions of the project items' user fields ("userfields_projectitems") into UserdefCaptions.
    void ReadUserdefCaptions(THLADConnection& connection);
    // The caption of user field n (0..4) as the list's column shows it.
    std::string UserdefCaptionText(int n) const;
    // The logged-in user with rights and security level; the list reads nothing without one.
    const THLUserContext* User = nullptr;
    THLDBKind Kind = hldbSQLite;
    bool WorkgroupsActive = false;
    TqdHLListCore* Core = nullptr;
    // Filled by every group-sum run.
    THLProjectItemsTotals Totals;

    // --- the times not yet booked ("Ungebuchte Zeiten") and the chart ----------------------------------------------
    // With ShowTimestamps every read puts the open times of the masters and the date range above the items.
    bool ShowTimestamps = false;
    TqdHLTreeReportingSumUpMode OpenTimesSumUpMode = hlsurpProject;
    bool OpenTimesSumUpByUser = false;
    // Where the open times come from, read on the list's connection for the list's user.
    std::function<THLOpenTimesSums(THLADConnection& connection, const THLUserContext& user,
                                   const THLOpenTimesRequest& request)>
        OpenTimesSource = HLReadOpenTimesSums;
    // What the open times are read for: the masters and the date range of the list.
    THLOpenTimesRequest OpenTimesRequest() const;
    // Replaces the open-times group (none without ShowTimestamps) and sums again; false as the list's old way.
    bool ReadOpenTimes(TqdHLListCore& list);
    // Books open times as project items: the given open-time row alone, else (as the user chooses) the grand total
    // as one item or every open-time row as an item of its own; their time entries are marked invoiced when the
    // user says so. True when the user chose a booking.
    bool BookOpenTimes(TqdHLListCore& list, const THLTreeNode* row);
    // A new billed item of the hours category and unit; its number, empty when the project takes no new items.
    std::string CreateOpenTimesItem(TqdHLListCore& list, const TProjectItemRec& row, const std::string& project,
                                    Currency accountable, Currency payable);
    // The time entries (numbers separated by ";" or ",") given to the item and marked invoiced, in batches of 50;
    // the question comes once per booking (asked), No leaves them. False when a write failed or was declined.
    bool MarkTimesAsBooked(TqdHLListCore& list, const std::string& itemNr, const std::string& times, int& asked);
    // --- user parameters and the expansion state ----------------------------------------------------------------
    // The list's filters, grouping, options, chart and open-time settings in the list's section of the store.
    void ReadUserparams(const TqdMemIniFile& store, const std::string& section);
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) const;
    // Before a read: which group rows are expanded (by kind and group), and whether all are.
    void RememberExpansion(const THLTreeNodes& nodes);
    // After a read: all expanded when they were, else the remembered ones; all when there are fewer than three
    // top-level rows or a filter text.
    void RestoreExpansion(THLTreeNodes& nodes) const;
    THLChartMode ChartMode = hlcmShowTimes;
    TqdHLChartOptions ChartOptions{hlctShowLegend, hlctShow3D};
    // A chart shows the list's amounts (set by the window that has one).
    bool ChartLinked = false;
    bool ChartVisible() const { return ChartLinked && ChartMode != hlcmNone && PricesVisible; }
    // The chart of the rows as the list shows them.
    THLChartData Chart(const TqdHLListCore& list) const;

    bool HasMaster() const;
    // "Projekt", "Mitarbeiter", ...; with the category grouping "Kategorie" first.
    std::string GroupByText() const;

    // The item's members a column shows; the columns that show money are shown only with "Preise sichtbar".
    static THLShownMembers ColumnShows(int column);
    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    // With a number: that one item (with the list's other filters).
    THLListSQL BuildItemSQL(const TqdHLListCore& list, const std::string& guid) const;
    bool Read(TqdHLListCore& list, const std::string& guid) override;
    void BeginRows(TqdHLListCore& list) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    bool SortReads() const override { return GroupBy != hlgbpiNone || GroupByCategory; }
    // The footer stays last, the open times first and the groups in the statement's order.
    bool KeepsPlace(const THLTreeNode& node) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasCheckBox(const TqdHLListCore& list, const THLTreeNode& node) const override;
    bool HasFilter() const override;
    // Drags between project items lists: onto a user, project or category row (of a list grouped so).
    bool CanDrag(const TqdHLListCore& list, const THLTreeNode& node) const override;
    bool CanDrop(const TqdHLListCore& list, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;
    // Insert, Delete and Enter run the commands new, delete and edit.
    bool HasAction(THLListAction) const override { return Core != nullptr; }
    bool ExecuteAction(THLListAction action, const std::string& nr) override;
    std::function<bool(const THLTreeNode&)> OnDoubleClick = [](const THLTreeNode&) { return false; };
    bool DoubleClick(const THLTreeNode& node) override { return OnDoubleClick(node); }
    // The context menu of the commands; a list without main toolbar adds the filter and grouping submenus.
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& list, int column) const override;
    // The column chooser: the type never, the price columns only with "Preise sichtbar", hidden user fields not;
    // the name always shown.
    bool ColumnListed(const TqdHLListCore& list, int column) const override;
    bool ColumnCanHide(const TqdHLListCore&, int column) const override { return column != hlpicName; }
    // In-place editing of the item rows' editable cells.
    bool CellEditable(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    int EditColumn(const TqdHLListCore& list, const THLTreeNode& node) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;
    // The message of the last refused edit ("... ist kein gültiges Datum."), empty after a stored one.
    std::string InputMessage;
    // The editor an editable cell opens: the live categories as a choice, a date, a number with its decimals and
    // start value, a duration with its minutes; every other cell a line of text.
    struct TCellEditor {
        enum TKind { Text, Categories, Date, Number, Duration } Kind = Text;
        int Decimals = 0;
        double Value = 0;
        int Minutes = 0;
        std::string Sql, Selected; // the categories' statement and the item's category
    };
    TCellEditor CellEditor(const TqdHLListCore& list, const THLTreeNode& node, int column) const;

    // The record of an item row; null for the other rows.
    static const TProjectItemRec* ItemOf(const THLTreeNode& node);
    static const TProjectItemRec* RecOf(const THLTreeNode& node);
    // The item rows selected, else the focused item.
    std::vector<const THLTreeNode*> SelectedItems(const TqdHLListCore& list) const;
    // The user may change this item: the edit right, not read-only, not in a booking archive, one's own or the
    // right to change others' items.
    bool MayChange(const TProjectItemRec& r) const;
    // Recomputes the sums (and the row texts of groups and footer).
    void RecalcGroupSum(TqdHLListCore& list);

    // --- the item operations ----------------------------------------------------------------------------------
    // Soft-deletes the selected items the user created (or all with "Leistungen anderer Mitarbeiter löschen"),
    // releases their time entries and removes their rows; the number of items deleted, -1 when a write failed.
    int DeleteSelected(TqdHLListCore& list);
    // Soft-deletes one item and releases its time entries.
    bool DeleteByNrInDB(TqdHLListCore& list, const std::string& nr);
    // Marks the selected items invoiced on the date (those with a date stay) or open again (those without stay);
    // items posted to an invoice are left alone. The number changed.
    int MarkSelected(TqdHLListCore& list, bool accounted, TDateTime date);
    // Moves the selected items; an item whose user is not assigned to the target project (with project
    // assignments on) stays, with the message once. The numbers moved; the list is read again.
    std::vector<std::string> MoveSelectedToProject(TqdHLListCore& list, const std::string& project_nr,
                                                   const std::string& user_nr, bool useAssignments);
    std::vector<std::string> MoveSelectedToUser(TqdHLListCore& list, const std::string& user_nr, bool useAssignments);
    std::vector<std::string> MoveSelectedToCategory(TqdHLListCore& list, const std::string& category_nr);
    // The message that stops a merge of the selected items at their first difference (user, project, unit, state,
    // billing, accounting, prices); empty when they agree.
    std::string MergeRefusal(const TqdHLListCore& list) const;
    // Merges the selected items into the first one: the summed quantity, the earliest date, the comments that
    // differ one a line; the others are soft-deleted. Asks first; false when refused, declined or a write failed.
    bool MergeSelected(TqdHLListCore& list);
    // A copy of the item under the name (today's date, not invoiced); its number, empty on failure.
    std::string Duplicate(TqdHLListCore& list, const std::string& nr, const std::string& name, TDateTime today);

    // The categories and the currencies used, for the filter menus.
    using TCategory = THLCatalogItemsBinding::TCategory;
    std::vector<TCategory> Categories(const TqdHLListCore& list) const;
    std::vector<int> UsedCurrencies(const TqdHLListCore& list) const;

private:
    void ReadInvoiceDates(TqdHLListCore& list);
    void PlaceOpenTimes(TqdHLListCore& list, THLTreeNodes& nodes);
    void AddFooter(THLTreeNodes& nodes) const;
    std::string ProjectDisplayName(THLDataSet& row) const;
    THLTreeNode* fGroupNode = nullptr;
    THLTreeNode* fCategoryNode = nullptr;
    THLTreeNode* fMainProjectNode = nullptr;
    std::string fGroupKey, fCategoryName, fCurrentProject, fCurrentParent;
    std::set<std::string> fExpandedGroups;
    bool fAllExpanded = false, fExpansionKnown = false;
    TProjectItemRec fRow;
};

// Project items dragged out of a project-item list of the program (the drag's source) onto a project's or user's
// row of another list: the source list's selected items moved to the project and user (MoveSelectedToProject);
// the numbers moved, none when the rows come from elsewhere.
std::vector<std::string> HLProjectItemsDropOnProject(const THLListDrag& drag, const std::string& project_nr,
                                                     const std::string& user_nr, bool useAssignments);

} // namespace hl
