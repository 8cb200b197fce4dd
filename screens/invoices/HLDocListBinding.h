#pragma once
// What the invoice and the quote list share on the list core: the rows of the invoices core's list query (groups
// with their documents, then the sum row) built into the tree one row each, the sum row last in both sort
// directions, the cell look and hints of the list, and the sums computed again after rows went. A list gives its
// reading, its cell texts, looks, hints, order and sums.
#include "core/HLFuncsTimeFormats.h"
#include "model/invoices/HLInvoiceLists.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLMemTable;

// The rows a list of this area builds from its own records: one row a record, its one field "row" the record's
// place (0, 1, ...), for the list core's read.
void HLFillRowPlaces(THLMemTable& rows, std::size_t count);

// The date filter of the n-th date command (all, today, yesterday, ... , the user's own range).
TqdHLTreeFilterDate HLDocListDateOfCommand(int index);
// The date filter menu of both lists: "Alle anzeigen", the days, weeks, months, quarters and years, and with
// userdefined "Freie Eingabe"; the items' commands start at firstCommand, the current filter checked.
THLMenuItems HLDocListDateMenu(TqdHLTreeFilterDate current, bool userdefined, int firstCommand);

// The pieces of the lists' cells and columns: a colour by its parts, the blank of an empty cell, a date (blank for
// none), the sign of a difference and of a difference in whole days.
constexpr TColor HLDocListRgb(int r, int g, int b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}
inline const std::string kHLDocListBlank = " ";
std::string HLDocListDay(TDateTime d);
int HLDocListSign(double v);
int HLDocListDays(TDateTime a, TDateTime b);
// A column of a list; an amount column is shown only to a user who may see prices.
struct THLDocListColumn {
    const char* Caption;
    int Width, Min, Max;
    THLColumnAlignment Align;
    bool Money;
};
void HLAddDocListColumn(THLTreeColumns& columns, const TqdHLListCore& list, const THLDocListColumn& column, bool shown,
                        bool pricesVisible);
// The ten user-field columns, captioned by their names ("Benutzerdefiniert N" for one without), each shown when
// shown(index) says so.
void HLAddDocListUserFieldColumns(THLTreeColumns& columns, const TqdHLListCore& list,
                                  const std::array<std::string, 10>& names, const std::function<bool(int)>& shown);

class THLDocListBinding : public IHLListDefinition {
public:
    // The node kinds are the row kinds of the core.
    static constexpr int KindDocument = ntdlDocument, KindGroup = ntdlMastergroup, KindFooter = ntdlFooter,
                         KindClient = ntdlClient;

    // The record of a row, null for none.
    static const THLDocListRec* RecordOf(const THLTreeNode& node);
    // The focused row's record (null for none), the same only for a document, and the selected document rows in
    // tree order (the focused one when none is selected).
    static const THLDocListRec* FocusedRecord(const TqdHLListCore& list);
    static const THLDocListRec* FocusedDocument(const TqdHLListCore& list);
    static std::vector<const THLTreeNode*> SelectedDocuments(const TqdHLListCore& list);
    // The number of document rows.
    int Count(const TqdHLListCore& list) const;
    // Whether the user sees prices (the money columns) and which user fields are hidden.
    bool PricesVisible = true;
    std::array<bool, 10> UserFieldHidden{};
    // The caption of the grouping ("Kunde", "Monat geschrieben", ...), empty without one.
    virtual std::string GroupByText() const = 0;

    bool Read(TqdHLListCore& list, const std::string& guid) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;

    // The sums of the groups and of the sum row computed again from the rows the list holds (after rows went);
    // a list without documents loses its sum row.
    void Resum(TqdHLListCore& list);

protected:
    // The list's rows read into docs (the sort column is the list's); false when nothing was read.
    virtual bool ReadDocs(THLADConnection& connection, const TqdHLListCore& list, THLDocList& docs) = 0;
    // A group row before it is shown (the dates a month group takes from its first document).
    virtual void PrepareGroup(THLDocListRec&) const {}
    virtual std::string CellText(const THLDocListRec& row, int column, bool firstVisible) const = 0;
    virtual THLCellStyle Style(const THLDocListRec& row, int column, bool firstVisible) const = 0;
    virtual std::string DocumentHint(const THLDocListRec& row) const = 0;
    virtual int Compare(const THLDocListRec& a, const THLDocListRec& b, int column) const = 0;
    virtual int ImageOf(const THLDocListRec& row) const = 0;
    virtual void RecalcSums(THLDocList& docs) const = 0;

    // The list's sort column and direction into the filter's, when the list has one.
    static void TakeSortColumn(const TqdHLListCore& list, int& column, bool& descending);

    const TqdHLListCore* fList = nullptr; // for the sort direction of the sum row

private:
    void FillRow(const TqdHLListCore& list, THLTreeNode& node, const THLDocListRec& row) const;
    THLDocList fDocs;
    struct TFlat {
        const THLDocListRec* Row;
        int Parent; // index of the group's entry, -1 at the top
    };
    std::vector<TFlat> fFlat;
    std::vector<THLTreeNode*> fNodeOf;
    int fCurrent = -1;
    bool fRestored = false;
};

} // namespace hl
