#pragma once
// The service catalogue list on the list core: the catalogue templates ("Leistungsvorlagen") with number, name,
// state, category, comment, prices, quantity, totals, margin and VAT rate, optionally grouped by currency and by
// item category with the sums of their templates, filtered by search text, state, currency and categories; the
// built-in templates of the category "SYSTEM" only on request. Besides the list, the rules of its cells (the
// effective quantity of a percentage unit, the totals) and its changes: the delete, the copy under a new name and
// the move to another category.
#include "core/HLIncludesRecords.h"
#include "model/HLObjectFieldsShown.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The built-in records.
inline constexpr const char* kHLCatalogSystemCategory = "{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}";
inline constexpr const char* kHLCatalogBillingPeriodItem = "{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";
inline constexpr const char* kHLCatalogDayRateItem = "{DEF3E035-482C-4034-96F0-DE760BCCAC6D}";
inline constexpr const char* kHLCatalogFlatRateItem = "{E54D1902-77EE-4194-A794-3EA2795810EC}";
inline constexpr const char* kHLCatalogFreeItem = "{11111111-1111-1111-1111-111111111111}";
inline constexpr const char* kHLItemUnitPercent = "{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}";

enum THLCatalogItemsFilterStatus : std::uint8_t { hlfsciAll, hlfsciActiveOnly, hlfsciInactiveOnly };
enum THLCatalogItemsGroupBy : std::uint8_t { hlgbciNone, hlgbciProject, hlgbciCatalogItemCategory, hlgbciCurrency };

// The columns in their order.
enum THLCatalogItemColumn : int {
    hlcicItemnumber,       // "Nr."
    hlcicItemname,         // "Leistung"
    hlcicActive,           // "Aktiv"
    hlcicCategory,         // "Kategorie"
    hlcicComment,          // "Kommentar"
    hlcicPricePayable,     // "Preis (EK)"
    hlcicPriceAccountable, // "Preis (VK)"
    hlcicQuantity,         // "Menge"
    hlcicTotalPayable,     // "Gesamt(EK)"
    hlcicTotalAccountable, // "Gesamt(VK)"
    hlcicMargin,           // "Gewinn"
    hlcicVatPercentage,    // "Mwst.%"
    hlcicCount
};

// The quantity that the prices multiply: a hundredth of it for the unit "Prozent".
double HLCatalogItemEffectiveQuantity(double quantity, const std::string& itemunitNr);
// Price x effective quantity, in money (four decimals).
Currency HLCatalogItemTotal(Currency price, double quantity, const std::string& itemunitNr);
// The cell text of a template and its grey second text (the unit after the quantity); an empty text is a blank.
std::string HLCatalogItemCellText(const TCatalogItemRec& r, int column, bool pricesVisible, std::string* second);
// The templates the list never offers to change: the four built-in ones and those of the category "SYSTEM".
bool HLCatalogItemIsBuiltIn(const TCatalogItemRec& r);

class THLCatalogItemsBinding : public IHLListDefinition {
public:
    std::string FilterText;            // part of the name, or the item number
    std::string FilterItemCategory_Nr; // categories separated by ";"; empty: all
    THLCatalogItemsFilterStatus FilterStatus = hlfsciAll;
    int FilterCurrency = 0; // 0: all
    THLCatalogItemsGroupBy GroupBy = hlgbciNone;
    bool GroupByCategory = false;
    bool ShowSystemRecords = false;
    bool PricesVisible = true; // the user holds "Preise sichtbar"
    bool ReadOnly = false;
    bool CheckBoxes = false;         // templates carry check boxes (multiple choice)
    double DefaultVat = 0;           // the invoice default VAT rate of the system settings
    std::vector<int> OfferedColumns; // the columns a window offers (THLCatalogItemColumn); empty: all
    THLDBKind Kind = hldbSQLite;

    // The template's members a column shows; the columns that show money are shown only with "Preise sichtbar".
    static THLShownMembers ColumnShows(int column);
    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    void BeginRows(TqdHLListCore& list) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    bool SpansRow(const THLTreeNode& node) const override;
    // A grouped list is ordered by its statement (the groups come from it), and its groups keep their places.
    bool SortReads() const override { return GroupBy != hlgbciNone || GroupByCategory; }
    bool KeepsPlace(const THLTreeNode& node) const override { return !TemplateOf(node); }
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasCheckBox(const TqdHLListCore& list, const THLTreeNode& node) const override;
    bool HasFilter() const override;
    // Templates are dragged within catalogue lists; while grouping by category a drop onto a category row moves
    // the selected templates (else the focused one) into it, and the list is read again. Core: the list the
    // binding is set on.
    TqdHLListCore* Core = nullptr;
    bool CanDrag(const TqdHLListCore& list, const THLTreeNode& node) const override;
    // Onto a category row while grouped by category (the selected templates move there); with Ctrl held onto any
    // template row, which duplicates the focused template.
    bool CanDrop(const TqdHLListCore& list, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;
    // Whether Ctrl is held (the widget's answer); empty: never.
    std::function<bool()> CtrlHeld = [] { return false; }; // the widget tests the keyboard
    // The column chooser: the name always shown, the price columns only with "Preise sichtbar".
    bool ColumnListed(const TqdHLListCore& list, int column) const override;
    bool ColumnCanHide(const TqdHLListCore& list, int column) const override;
    // A double click on a row: the window's answer (the template dialog); none: the list's own.
    std::function<bool(const THLTreeNode&)> OnDoubleClick = [](const THLTreeNode&) { return false; };
    bool DoubleClick(const THLTreeNode& node) override { return OnDoubleClick(node); }

    // The sums of the groups: every group node takes the quantity and the unit prices of the templates below it,
    // and their number.
    void RecalcGroupSums(THLTreeNodes& nodes) const;
    // The template of a node, null for group nodes.
    static const TCatalogItemRec* TemplateOf(const THLTreeNode& node);

    // Soft-deletes the templates and removes their rows; false when one write failed (its row stays).
    bool DeleteItems(TqdHLListCore& list, const std::vector<std::string>& nrs);
    // A copy of the template under the name; its number, empty on failure.
    std::string Duplicate(TqdHLListCore& list, const std::string& nr, const std::string& name);
    // Moves the templates into the category (those already in it stay); false when one write failed.
    bool MoveToCategory(TqdHLListCore& list, const std::vector<std::string>& nrs, const std::string& categoryNr);
    // The currencies the templates use, and the categories (number, name, colour), for the filter menus.
    std::vector<int> UsedCurrencies(const TqdHLListCore& list) const;
    struct TCategory {
        std::string Nr, Name;
        TColor Color = 0;
    };
    std::vector<TCategory> Categories(const TqdHLListCore& list) const;
    // Adds the category to the filter, or removes it when it is in it; an empty number clears the filter.
    void ToggleCategoryFilter(const std::string& categoryNr);

private:
    THLTreeNode* fCurrencyNode = nullptr;
    THLTreeNode* fCategoryNode = nullptr;
    std::string fCategoryName;
    TCatalogItemRec fRow;
};

// The item categories that are not deleted (number, name, colour) by name.
std::vector<THLCatalogItemsBinding::TCategory> HLItemCategories(THLADConnection* connection);

} // namespace hl
