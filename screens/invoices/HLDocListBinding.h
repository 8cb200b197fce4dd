#pragma once
// What the invoice and the quote list share on the list core: the rows of the invoices core's list query (groups
// with their documents, then the sum row) built into the tree one row each, the sum row last in both sort
// directions, the cell texts, looks, hints and order by the list's table of columns (THLDocListCells), and the sums
// computed again after rows went. A list gives its reading, its sums and its table.
#include "core/HLFuncsTimeFormats.h"
#include "model/invoices/HLInvoiceLists.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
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
// What a document row's cell shows and what a column sort compares: a date, a text, a percentage, a count, the
// quote's state or an amount of the document; None shows the blank and keeps the database's order.
enum class THLDocField : std::uint8_t {
    None,
    Date,
    Printed,
    Due,
    Paid,
    Accepted,
    Reminder,
    Created,
    Number,
    Client,
    Name,
    Email,
    Comment,
    State,
    Discount,
    Skonto,
    SkontoDays,
    Received,
    Total,
    VAT,
    Gross,
    Remaining,
    DatevUpload, // date and time
    UserField1,  // the ten user fields follow one another
};
// What a group row and the sum row show in a column: the blank, nothing, or the column's amount summed when the
// rows are all in one currency (SumOrBlank: and it is not zero).
enum class THLDocSumCell : std::uint8_t { Blank, Empty, Sum, SumOrBlank };
// A column of a list with the rules of its cells; an amount column is shown only to a user who may see prices.
// Blank: a document's missing value (no date, zero, an empty text) shows the blank, else it shows as it is.
struct THLDocListColumn {
    const char* Caption;
    int Width, Min, Max;
    THLColumnAlignment Align;
    bool Money; // an amount (or the discount): the user sees it only with the prices right
    THLDocField Show = THLDocField::None, Order = THLDocField::None;
    bool Blank = true;
    THLDocSumCell Group = THLDocSumCell::Blank, Footer = THLDocSumCell::Blank;
    bool Shown = true; // shown at first
};
// The document members behind an amount field or the discount, as the cells show or compute them (none for
// another field).
std::vector<std::string_view> HLDocFieldMembers(THLDocField field);
void HLAddDocListColumn(THLTreeColumns& columns, const TqdHLListCore& list, const THLDocListColumn& column, bool shown,
                        bool pricesVisible);
// The ten user-field columns, captioned by their names ("Benutzerdefiniert N" for one without), each shown when
// shown(index) says so.
void HLAddDocListUserFieldColumns(THLTreeColumns& columns, const TqdHLListCore& list,
                                  const std::array<std::string, 10>& names, const std::function<bool(int)>& shown);

// How a document list shows its rows: its columns before and after the ten user fields, the sum row's caption, a
// document's picture (a cancelled one's), the captions of the groupings before the user fields', and the marks a
// kind adds to a document's cell (the invoice's payment tints and pictures; none when null).
struct THLDocListCells {
    std::span<const THLDocListColumn> Columns, Tail;
    bool UserFieldsNamedOnly; // a user field without a name is not shown at first
    const char* FooterText;
    int Image, CancelledImage;
    std::span<const char* const> GroupCaptions;
    void (*Marks)(const THLDocListRec& row, THLDocField field, TDateTime today, THLCellStyle& style,
                  THLFontStyles& font) = nullptr;
};

class THLDocListBinding : public IHLListDefinition {
public:
    // The node kinds are the row kinds of the core.
    static constexpr int KindDocument = ntdlDocument, KindGroup = ntdlMastergroup, KindFooter = ntdlFooter,
                         KindClient = ntdlClient;

    explicit THLDocListBinding(const THLDocListCells& cells);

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
    // Every column in the order the list declares them: the kind's, the user fields, the kind's tail.
    std::span<const THLDocListColumn> Columns() const { return fLayout; }
    // The caption of the grouping ("Kunde", "Monat geschrieben", ...), empty without one.
    std::string GroupByText() const;

    // The text of a cell of a document, group or sum row; firstVisible: the column is the first one shown.
    std::string CellText(const THLDocListRec& row, int column, bool firstVisible) const;
    // The look of a cell: the document's picture, the bold subject with the note's corner mark, the state's
    // picture, the kind's marks; the navy group rows with their client's colour; the bold sum row with its
    // underlined gross amount.
    THLCellStyle Style(const THLDocListRec& row, int column, bool firstVisible) const;
    // The hint of a document row: its note and the cancel date, at most 1000 characters.
    static std::string DocumentHint(const THLDocListRec& row);
    // The order of two rows by a column (-1, 0, 1); dates by whole days, amounts by whole currency units; the sum
    // row is not compared here.
    int Compare(const THLDocListRec& a, const THLDocListRec& b, int column) const;

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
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
    // The list's filter (the groupings, the user fields' names).
    virtual const THLDocListFilter& DocFilter() const = 0;
    // The list's rows read into docs (the sort column is the list's); false when nothing was read.
    virtual bool ReadDocs(THLADConnection& connection, const TqdHLListCore& list, THLDocList& docs) = 0;
    // A group row before it is shown (the dates a month group takes from its first document).
    virtual void PrepareGroup(THLDocListRec&) const {}
    virtual void RecalcSums(THLDocList& docs) const = 0;
    // The day that the kind's marks compare with.
    virtual TDateTime Today() const { return Now(); }

    // The list's sort column and direction into the filter's, when the list has one.
    static void TakeSortColumn(const TqdHLListCore& list, int& column, bool& descending);

    const TqdHLListCore* fList = nullptr; // for the sort direction of the sum row

private:
    int ImageOf(const THLDocListRec& row) const;
    const THLDocListColumn* ColumnAt(int column) const;
    std::string DocumentText(const THLDocListRec& row, const THLDocListColumn& column) const;

    const THLDocListCells& fCells;
    std::vector<THLDocListColumn> fLayout; // every column: the kind's, the user fields, the kind's tail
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
