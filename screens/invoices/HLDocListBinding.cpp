/*
 * Turns document records into list rows and computes their sums again later. Read fetches the
 * records, flattens groups and children into numbered places and hands the list core a table of
 * those numbers. For a row of that table, ParentOfRow notes the current place and FillNode fills
 * the node from it; EndRows then drops the working data. After that the nodes own copies of their
 * records, and styles, hints, sorting and Resum work from these copies. Columns are addressed by
 * position, so the declared columns and the layout built in the constructor must keep the same
 * order.
 */
#include "screens/invoices/HLDocListBinding.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <cmath>
#include <exception>

namespace hl {

// The field must be defined before CreateDataSet builds the table from it. A count of 3 gives rows
// 0, 1 and 2, a count of 0 an empty table; ParentOfRow reads the number back as an index into
// fFlat.
void HLFillRowPlaces(THLMemTable& rows, std::size_t count) {
    rows.AddFieldDef("row", TFieldType::ftInteger);
    rows.CreateDataSet();
    for (std::size_t i = 0; i < count; ++i) {
        rows.Append();
        rows.Fields(0).SetAsInteger(static_cast<std::int64_t>(i));
        rows.Post();
    }
}

std::string HLDocListDay(TDateTime d) {
    return d == 0 ? kHLDocListBlank : DateToStr(d);
}
int HLDocListSign(double v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}
// trunc cuts toward zero, so a difference below one day in either direction gives 0: 1.75 days
// give 1, -0.5 gives 0 and -1.25 gives -1.
int HLDocListDays(TDateTime a, TDateTime b) {
    return HLDocListSign(std::trunc(a - b));
}

void HLAddDocListColumn(THLTreeColumns& columns, const TqdHLListCore& list, const THLDocListColumn& c, bool shown,
                        bool pricesVisible) {
    HLAddColumn(columns, c.Caption, c.Width, c.Min, c.Max, shown, c.Align, 0, std::string(), list.Dpi);
    // A forbidden column is still declared. Leaving it out would shift the positions after it
    // against fLayout, and cells would show their neighbour's field.
    if (c.Money && !pricesVisible) columns.back().Forbid();
}

void HLAddDocListUserFieldColumns(THLTreeColumns& columns, const TqdHLListCore& list,
                                  const std::array<std::string, 10>& names, const std::function<bool(int)>& shown) {
    // Ten columns are added whatever shown says, so the tail columns keep their positions. The
    // number in the caption counts from 1: an empty names[2] gives "Benutzerdefiniert 3".
    for (int k = 0; k < 10; ++k) {
        const std::string caption = names[k].empty() ? "Benutzerdefiniert " + std::to_string(k + 1) : names[k];
        HLAddColumn(columns, caption, 120, 50, -1, shown(k), hlcaLeft, 0, std::string(), list.Dpi);
    }
}

// Gross names two members because AmountOf adds them. Remaining names the three amounts, while
// AmountOf reads the record's payment_remaining.
std::vector<std::string_view> HLDocFieldMembers(THLDocField field) {
    switch (field) {
    case THLDocField::Received:
        return {"payment_received"};
    case THLDocField::Total:
        return {"total"};
    case THLDocField::VAT:
        return {"vat"};
    case THLDocField::Gross:
        return {"total", "vat"};
    case THLDocField::Remaining:
        return {"total", "vat", "payment_received"};
    case THLDocField::Discount:
        return {"discountpercentage"};
    default:
        return {};
    }
}

// cells is kept by reference, so the table must outlive the binding. The layout follows the order
// of DeclareColumns: with 8 leading columns the user fields take positions 8 to 17 and the tail
// starts at 18.
THLDocListBinding::THLDocListBinding(const THLDocListCells& cells) : fCells(cells) {
    fLayout.assign(cells.Columns.begin(), cells.Columns.end());
    for (int k = 0; k < 10; ++k) {
        const auto field = static_cast<THLDocField>(static_cast<int>(THLDocField::UserField1) + k);
        // The caption is null because a user field's caption comes from the filter's names when
        // the columns are declared; readers of Columns() must expect that.
        fLayout.push_back({nullptr, 120, 50, -1, hlcaLeft, false, field, field});
    }
    fLayout.insert(fLayout.end(), cells.Tail.begin(), cells.Tail.end());
}

void THLDocListBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    fList = &list;
    for (const THLDocListColumn& c : fCells.Columns) HLAddDocListColumn(columns, list, c, c.Shown, PricesVisible);
    const THLDocListFilter& filter = DocFilter();
    // Decides the first visibility alone: a user field marked hidden stays hidden even when it has
    // a name, and one without a name is hidden where the table asks for named ones.
    HLAddDocListUserFieldColumns(columns, list, filter.UserFieldNames, [this, &filter](int k) {
        return (!fCells.UserFieldsNamedOnly || !filter.UserFieldNames[k].empty()) && !UserFieldHidden[k];
    });
    for (const THLDocListColumn& c : fCells.Tail) HLAddDocListColumn(columns, list, c, c.Shown, PricesVisible);
}

// GroupBy counts through the fixed captions first and then the user fields. With 5 captions, 4 is
// the last caption, 5 the first user field and 14 the tenth; a larger value such as 20 is clamped
// to 14.
std::string THLDocListBinding::GroupByText() const {
    const THLDocListFilter& filter = DocFilter();
    const int userFields = static_cast<int>(fCells.GroupCaptions.size());
    if (filter.GroupBy < userFields) return fCells.GroupCaptions[filter.GroupBy];
    return filter.UserFieldNames[std::min(filter.GroupBy, userFields + 9) - userFields];
}

// The pointer goes into fLayout, which is not changed after the constructor. Callers treat null as
// a column without a field and show the blank or the plain look.
const THLDocListColumn* THLDocListBinding::ColumnAt(int column) const {
    return column >= 0 && column < static_cast<int>(fLayout.size()) ? &fLayout[column] : nullptr;
}

namespace {

// Holds as long as UserField1 is the last enumerator: its nine followers exist only as cast
// numbers, so a new field must be put before it.
bool IsUserField(THLDocField f) {
    return f >= THLDocField::UserField1;
}
const std::string& UserFieldOf(const THLDocListRec& r, THLDocField f) {
    return r.userdef[static_cast<int>(f) - static_cast<int>(THLDocField::UserField1)];
}
// The date of a date field, null for another field.
const TDateTime* DateOf(const THLDocListRec& r, THLDocField f) {
    // DatevUpload is not handled here, because DocumentText shows it with its time of day, which
    // the date path would drop.
    switch (f) {
    case THLDocField::Date:
        return &r.date;
    case THLDocField::Printed:
        return &r.date_printed;
    case THLDocField::Due:
        return &r.date_due;
    case THLDocField::Paid:
        return &r.date_payed;
    case THLDocField::Accepted:
        return &r.date_accepted;
    case THLDocField::Reminder:
        return &r.date_reminder;
    case THLDocField::Created:
        return &r.date_created;
    default:
        return nullptr;
    }
}
// The text of a text field, null for another field.
const std::string* TextOf(const THLDocListRec& r, THLDocField f) {
    // Tested before the switch because the user fields after the first have no enumerator that a
    // case could name.
    if (IsUserField(f)) return &UserFieldOf(r, f);
    switch (f) {
    case THLDocField::Number:
        return &r.number;
    case THLDocField::Client:
        return &r.clientname;
    case THLDocField::Name:
        return &r.name;
    case THLDocField::Email:
        return &r.contactemail;
    case THLDocField::Comment:
        return &r.nodecomment;
    default:
        return nullptr;
    }
}
// The amount of an amount field, nothing for another field.
std::optional<Currency> AmountOf(const THLDocListRec& r, THLDocField f) {
    // Also used for group and sum rows, whose records carry their sums in the same members. Gross
    // is added up here; Remaining is taken as stored.
    switch (f) {
    case THLDocField::Received:
        return r.payment_received;
    case THLDocField::Total:
        return r.total;
    case THLDocField::VAT:
        return r.vat;
    case THLDocField::Gross:
        return r.total + r.vat;
    case THLDocField::Remaining:
        return r.payment_remaining;
    default:
        return std::nullopt;
    }
}
std::string Money(const THLDocListRec& r, Currency amount) {
    return HLFormatCurrency(r.currency_lcid, 2, true, amount);
}

} // namespace

// A field belongs to one helper at most, so the first that answers decides. The column's Blank
// flag matters for dates, texts and amounts; the fields in the switch show the blank for zero
// whatever the flag says.
std::string THLDocListBinding::DocumentText(const THLDocListRec& r, const THLDocListColumn& c) const {
    const THLDocField f = c.Show;
    if (const TDateTime* d = DateOf(r, f)) return c.Blank ? HLDocListDay(*d) : DateToStr(*d);
    if (const std::string* text = TextOf(r, f)) return c.Blank && text->empty() ? kHLDocListBlank : *text;
    if (const auto amount = AmountOf(r, f))
        return c.Blank && *amount == Currency() ? kHLDocListBlank : Money(r, *amount);
    switch (f) {
    case THLDocField::State:
        return HLGetQuoteStateText(r.state);
    case THLDocField::Discount:
        return r.discountpercentage == 0 ? kHLDocListBlank : HLFormatListPercent(r.discountpercentage);
    case THLDocField::Skonto:
        return r.skontopercentage == 0 ? kHLDocListBlank : HLFormatListPercent(r.skontopercentage);
    case THLDocField::SkontoDays:
        return r.skontodays == 0 ? kHLDocListBlank : std::to_string(r.skontodays);
    case THLDocField::DatevUpload:
        return r.date_datev_upload == 0 ? kHLDocListBlank : DateTimeToStr(r.date_datev_upload);
    default:
        return kHLDocListBlank;
    }
}

std::string THLDocListBinding::CellText(const THLDocListRec& r, int column, bool firstVisible) const {
    if (r.Nodetype != ntdlDocument) {
        const bool footer = r.Nodetype == ntdlFooter;
        // The label takes the first visible column even if that column holds an amount, so moving
        // such a column to the front hides its sum behind the label.
        if (firstVisible) return footer ? std::string(fCells.FooterText) : r.groupbytext;
        const THLDocListColumn* c = ColumnAt(column);
        if (!c) return kHLDocListBlank;
        const auto amount = AmountOf(r, c->Show);
        // A sum is shown only when the row's documents share one currency, as adding different
        // ones has no meaning. A sum of zero is formatted under Sum but gives the blank under
        // SumOrBlank. Fields that are no amount end in the blank in both cases.
        switch (footer ? c->Footer : c->Group) {
        case THLDocSumCell::Empty:
            return std::string();
        case THLDocSumCell::Sum:
            return r.issamecurrency && amount ? Money(r, *amount) : kHLDocListBlank;
        case THLDocSumCell::SumOrBlank:
            return r.issamecurrency && amount && *amount != Currency() ? Money(r, *amount) : kHLDocListBlank;
        default:
            return kHLDocListBlank;
        }
    }
    const THLDocListColumn* c = ColumnAt(column);
    return c ? DocumentText(r, *c) : kHLDocListBlank;
}

int THLDocListBinding::ImageOf(const THLDocListRec& r) const {
    return r.date_canceled != 0 ? fCells.CancelledImage : fCells.Image;
}

// The font styles are gathered in f and stored at the end, so a kind's marks can still change
// them.
THLCellStyle THLDocListBinding::Style(const THLDocListRec& r, int column, bool firstVisible) const {
    THLCellStyle s;
    s.ImageList = hlciButtons;
    const THLDocListColumn* c = ColumnAt(column);
    const THLDocField field = c ? c->Show : THLDocField::None;
    THLFontStyles f{};
    if (r.Nodetype == ntdlFooter) {
        f.Include(fsBold);
        if (field == THLDocField::Gross) f.Include(fsUnderline);
    } else if (r.Nodetype != ntdlDocument) {
        f.Include(fsBold);
        s.FontColor = HLDocListRgb(0, 0, 128);
        if (firstVisible && HLCellColorSet(r.client_color)) s.Blend(static_cast<TColor>(r.client_color), 145);
    } else {
        if (firstVisible) s.ImageIndex = ImageOf(r);
        // Comes after the document's picture, so the state's picture wins when the state column is
        // the first visible one.
        if (field == THLDocField::State) s.ImageIndex = HLGetQuoteStateImageIndex(r.state);
        if (field == THLDocField::Name) {
            f.Include(fsBold);
            s.CornerMark = !r.nodecomment.empty();
        }
        // Runs last among the document's rules and may replace the picture, the corner mark or the
        // font set above.
        if (fCells.Marks) fCells.Marks(r, field, Today(), s, f);
    }
    s.FontStyle = f;
    return s;
}

std::string THLDocListBinding::DocumentHint(const THLDocListRec& r) {
    std::string hint = r.nodecomment;
    if (r.date_canceled != 0) {
        if (!hint.empty()) hint += "\n\n";
        hint += "Storniert am " + DateToStr(r.date_canceled) + ".";
    }
    // 997 characters and three dots make exactly 1000: a hint of 1200 is cut to that, one of 1000
    // stays whole.
    return hint.size() > 1000 ? hint.substr(0, 997) + "..." : hint;
}

// Compares by the column's Order, which may differ from the field it shows. The field alone
// decides which helper answers, so when a has a value, b has one too and can be dereferenced.
// Amounts 10.90 and 10.20 differ by 0.70 and count as equal; 12.50 against 10.00 gives 1.
int THLDocListBinding::Compare(const THLDocListRec& a, const THLDocListRec& b, int column) const {
    const THLDocListColumn* c = ColumnAt(column);
    const THLDocField f = c ? c->Order : THLDocField::None;
    if (const TDateTime* x = DateOf(a, f)) return HLDocListDays(*x, *DateOf(b, f));
    if (const std::string* x = TextOf(a, f)) return HLDocListSign(HLCompareTextUserLocale(*x, *TextOf(b, f)));
    if (const auto x = AmountOf(a, f)) return HLDocListSign(std::trunc((*x - *AmountOf(b, f)).ToDouble()));
    switch (f) {
    case THLDocField::Discount:
        return HLDocListSign(std::trunc(a.discountpercentage - b.discountpercentage));
    case THLDocField::Skonto:
        return HLDocListSign(std::trunc(a.skontopercentage - b.skontopercentage));
    case THLDocField::SkontoDays:
        return HLDocListSign(a.skontodays - b.skontodays);
    case THLDocField::State:
        return HLDocListSign(a.state - b.state);
    default:
        return 0;
    }
}

// Without a sort column both arguments keep what the caller put in. A direction of 1 means
// descending, as in CompareNodes.
void THLDocListBinding::TakeSortColumn(const TqdHLListCore& list, int& column, bool& descending) {
    if (!list.HasSortColumn()) return;
    column = list.Header().SortColumn;
    descending = list.Header().SortDirection == 1;
}

namespace {

// The position in this table is the command's offset: HLDocListDateMenu hands it out and
// HLDocListDateOfCommand reads it back, so both follow a change of order. Their limit of 12 is the
// number of entries and must change with it.
constexpr struct {
    TqdHLTreeFilterDate Filter;
    const char* Caption;
    bool SeparatorBefore;
} kDateFilters[] = {
    {hlfdDateAll, "Alle anzeigen", false},           {hlfdDateToday, "Heute", true},
    {hlfdDateYesterday, "Gestern", false},           {hlfdDateThisWeek, "Diese Woche", false},
    {hlfdDateLastWeek, "Letzte Woche", false},       {hlfdDateThisMonth, "Dieser Monat", false},
    {hlfdDateLastMonth, "Letzter Monat", false},     {hlfdDateThisQuarter, "Dieses Quartal", true},
    {hlfdDateLastQuarter, "Letztes Quartal", false}, {hlfdDateThisYear, "Dieses Jahr", true},
    {hlfdDateLastYear, "Letztes Jahr", false},       {hlfdDateUserdefined, "Freie Eingabe", true},
};

} // namespace

// index is the command less the menu's firstCommand: with 100 as the first, command 103 gives
// index 3, "Diese Woche". A number outside the table falls back to no date limit.
TqdHLTreeFilterDate HLDocListDateOfCommand(int index) {
    return index >= 0 && index < 12 ? kDateFilters[index].Filter : hlfdDateAll;
}

THLMenuItems HLDocListDateMenu(TqdHLTreeFilterDate current, bool userdefined, int firstCommand) {
    THLMenuItems items;
    for (int i = 0; i < 12; ++i) {
        const auto& d = kDateFilters[i];
        // Skipped before the separator is added, so a menu without the free entry does not end in
        // a separator.
        if (d.Filter == hlfdDateUserdefined && !userdefined) continue;
        if (d.SeparatorBefore) items.push_back(HLMenuSeparator());
        items.push_back(HLMenuItem(d.Caption, firstCommand + i, std::string(), current == d.Filter, 3));
    }
    return items;
}

// The pointer form of any_cast gives null for an empty or different record instead of throwing.
// The result points into the node and is valid until its record is replaced or the node is
// removed.
const THLDocListRec* THLDocListBinding::RecordOf(const THLTreeNode& node) {
    return std::any_cast<THLDocListRec>(&node.Record);
}

const THLDocListRec* THLDocListBinding::FocusedRecord(const TqdHLListCore& list) {
    const THLTreeNode* node = list.Nodes().Find(list.FocusedKey());
    return node ? RecordOf(*node) : nullptr;
}

const THLDocListRec* THLDocListBinding::FocusedDocument(const TqdHLListCore& list) {
    const THLDocListRec* row = FocusedRecord(list);
    return row && row->Nodetype == ntdlDocument ? row : nullptr;
}

// Selected group and sum rows are passed over. The focused row stands in only when no document is
// selected, and only if it is a document itself, so the result can be empty.
std::vector<const THLTreeNode*> THLDocListBinding::SelectedDocuments(const TqdHLListCore& list) {
    std::vector<const THLTreeNode*> rows;
    for (const THLTreeNode* node : list.Nodes().All())
        if (node->Selected && node->Kind == KindDocument) rows.push_back(node);
    if (rows.empty())
        if (const THLTreeNode* focused = list.Nodes().Find(list.FocusedKey()); focused && focused->Kind == KindDocument)
            rows.push_back(focused);
    return rows;
}

int THLDocListBinding::Count(const TqdHLListCore& list) const {
    int n = 0;
    // The comparison adds 1 or 0; a document whose key is empty is not counted.
    for (const THLTreeNode* node : list.Nodes().All()) n += node->Kind == KindDocument && !node->Key.empty();
    return n;
}

// The core reads the rows and their groups; the list core builds its tree from their places, one row each.
bool THLDocListBinding::Read(TqdHLListCore& list, const std::string& guid) {
    fList = &list;
    fDocs = THLDocList();
    bool ok = false;
    THLADConnection* connection = list.Connection;
    try {
        // A missing connection gives false without a message, while an exception is shown to the
        // user. After an exception the partly read rows are dropped, and the list is still filled,
        // with no rows.
        ok = connection && ReadDocs(*connection, list, fDocs);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        fDocs = THLDocList();
        ok = false;
    }
    fFlat.clear();
    // A group is entered before its children, so its node exists when they ask for it. Group A
    // with two documents, group B with one and the sum row give the parents -1, 0, 0, -1, 3, -1.
    // The entries point into fDocs, which must not change until EndRows.
    for (THLDocListRec& row : fDocs.Rows) {
        const int parent = static_cast<int>(fFlat.size());
        if (row.Nodetype != ntdlDocument && !row.Children.empty()) PrepareGroup(row);
        fFlat.push_back({&row, -1});
        for (const THLDocListRec& child : row.Children) fFlat.push_back({&child, parent});
    }
    THLMemTable rows;
    HLFillRowPlaces(rows, fFlat.size());
    // Sized before ReadRows, because FillNode writes to it by index while the rows are read.
    fNodeOf.assign(fFlat.size(), nullptr);
    const bool filled = list.ReadRows(rows, guid);
    return ok && filled;
}

// Must run before FillNode for the same row, as it sets the fCurrent that FillNode uses. Null puts
// the row at the top level.
THLTreeNode* THLDocListBinding::ParentOfRow(TqdHLListCore&, THLDataSet& row) {
    fCurrent = row.Fields(0).AsInteger();
    const int parent = fFlat[fCurrent].Parent;
    return parent < 0 ? nullptr : fNodeOf[parent];
}

// Shared by FillNode and Resum. The count after a group's label comes from the node's children,
// which is right in Resum, where they are attached; FillNode sets it again from the record.
void THLDocListBinding::FillRow(const TqdHLListCore& list, THLTreeNode& node, const THLDocListRec& row) const {
    const int first = HLFirstVisibleColumn(list.Columns());
    node.Kind = row.Nodetype;
    node.Values.resize(list.Columns().size());
    for (std::size_t c = 0; c < node.Values.size(); ++c)
        node.Values[c] = CellText(row, static_cast<int>(c), static_cast<int>(c) == first);
    node.StaticTexts.clear();
    if (row.Nodetype == ntdlMastergroup || row.Nodetype == ntdlClient) {
        node.StaticTexts.resize(node.Values.size());
        // first is negative when no column is visible; there is then no cell to carry the count.
        if (first >= 0) node.StaticTexts[first] = "/ " + std::to_string(node.Children.size());
    }
    node.ImageIndex = row.Nodetype == ntdlDocument ? ImageOf(row) : -1;
    node.FontStyle = THLFontStyles{};
    if (row.Nodetype != ntdlDocument) node.FontStyle.Include(fsBold);
}

void THLDocListBinding::FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet&) {
    // The node needs its own copy because EndRows empties fDocs. The children are cleared from it,
    // as they become nodes with records of their own.
    THLDocListRec row = *fFlat[fCurrent].Row;
    row.Children.clear();
    // The prefix keeps a group's key apart from a document number with the same text, and the sum
    // row has one fixed key.
    node.Key = row.Nodetype == ntdlDocument ? row.nr
               : row.Nodetype == ntdlFooter ? std::string("footer")
                                            : "group:" + row.groupby;
    FillRow(list, node, row);
    if (row.Nodetype == ntdlMastergroup || row.Nodetype == ntdlClient) {
        const int first = HLFirstVisibleColumn(list.Columns());
        // The children's nodes are not attached yet at this point, so the count is taken from the
        // source record, not from the copy whose children were cleared.
        if (first >= 0) node.StaticTexts[first] = "/ " + std::to_string(fFlat[fCurrent].Row->Children.size());
    }
    node.Record = std::move(row);
    fNodeOf[fCurrent] = &node;
}

void THLDocListBinding::EndRows(TqdHLListCore& list) {
    fNodeOf.clear();
    fFlat.clear();
    fDocs = THLDocList();
    // Done after the first read only, once there are nodes to expand; later reads leave the
    // expansion to the list.
    if (!fRestored) list.RestoreExpansionState();
    fRestored = true;
}

int THLDocListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    // The sum row stays last in both directions.
    const int down = fList && fList->Header().SortDirection == 1 ? -1 : 1;
    // In ascending order a sum row in a gives 1 and so comes after b. In descending order it gives
    // -1, which puts it last again once the order is turned round.
    if (a.Kind == KindFooter || b.Kind == KindFooter)
        return a.Kind == b.Kind ? 0 : (a.Kind == KindFooter ? down : -down);
    const THLDocListRec* x = RecordOf(a);
    const THLDocListRec* y = RecordOf(b);
    return x && y ? Compare(*x, *y, column) : 0;
}

std::optional<THLCellStyle> THLDocListBinding::CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                                         int column) const {
    const THLDocListRec* row = RecordOf(node);
    if (!row) return std::nullopt;
    // The first visible column is looked up for each call, so the picture and the label's look
    // follow when columns are moved or hidden.
    return Style(*row, column, column == HLFirstVisibleColumn(list.Columns()));
}

std::optional<std::string> THLDocListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const THLDocListRec* row = RecordOf(node);
    if (!row || row->Nodetype != ntdlDocument) return std::nullopt;
    return DocumentHint(*row);
}

// Rebuilds records with children from the nodes, lets RecalcSums compute over them and writes the
// top rows back. The documents below a group are read but not refilled, since their own values do
// not change.
void THLDocListBinding::Resum(TqdHLListCore& list) {
    THLDocList docs;
    list.ChangeValues([&](THLTreeNodes& nodes) {
        for (const auto& top : nodes.Root().Children) {
            const THLDocListRec* r = RecordOf(*top);
            if (!r) continue;
            THLDocListRec copy = *r;
            for (const auto& child : top->Children)
                if (const THLDocListRec* c = RecordOf(*child)) copy.Children.push_back(*c);
            docs.Rows.push_back(std::move(copy));
        }
        RecalcSums(docs);
        // RecalcSums can leave no rows; the nodes are then left alone here and removed after
        // ChangeValues has returned.
        if (docs.Rows.empty()) return;
        std::size_t i = 0;
        for (auto& top : nodes.Root().Children) {
            // Passes over the same nodes as the loop that collected the records, so i stays in
            // step with them. The bound covers rows that RecalcSums took away.
            if (!RecordOf(*top) || i >= docs.Rows.size()) continue;
            THLDocListRec row = docs.Rows[i++];
            row.Children.clear();
            // Fills the node from row first, because the next line moves row into the node's
            // record.
            FillRow(list, *top, row);
            top->Record = std::move(row);
        }
    });
    if (docs.Rows.empty()) {
        // Only the sum row (or nothing) is left: it goes.
        while (!list.Nodes().Empty()) list.RemoveNode(*list.Nodes().Root().Children.front());
    }
}

} // namespace hl
