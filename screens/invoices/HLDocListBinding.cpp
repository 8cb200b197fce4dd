#include "screens/invoices/HLDocListBinding.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <cmath>
#include <exception>

namespace hl {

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
int HLDocListDays(TDateTime a, TDateTime b) {
    return HLDocListSign(std::trunc(a - b));
}

void HLAddDocListColumn(THLTreeColumns& columns, const TqdHLListCore& list, const THLDocListColumn& c, bool shown,
                        bool pricesVisible) {
    HLAddColumn(columns, c.Caption, c.Width, c.Min, c.Max, shown && (!c.Money || pricesVisible), c.Align, 0,
                std::string(), list.Dpi);
}

void HLAddDocListUserFieldColumns(THLTreeColumns& columns, const TqdHLListCore& list,
                                  const std::array<std::string, 10>& names, const std::function<bool(int)>& shown) {
    for (int k = 0; k < 10; ++k) {
        const std::string caption = names[k].empty() ? "Benutzerdefiniert " + std::to_string(k + 1) : names[k];
        HLAddColumn(columns, caption, 120, 50, -1, shown(k), hlcaLeft, 0, std::string(), list.Dpi);
    }
}

void THLDocListBinding::TakeSortColumn(const TqdHLListCore& list, int& column, bool& descending) {
    if (!list.HasSortColumn()) return;
    column = list.Header().SortColumn;
    descending = list.Header().SortDirection == 1;
}

namespace {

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

TqdHLTreeFilterDate HLDocListDateOfCommand(int index) {
    return index >= 0 && index < 12 ? kDateFilters[index].Filter : hlfdDateAll;
}

THLMenuItems HLDocListDateMenu(TqdHLTreeFilterDate current, bool userdefined, int firstCommand) {
    THLMenuItems items;
    for (int i = 0; i < 12; ++i) {
        const auto& d = kDateFilters[i];
        if (d.Filter == hlfdDateUserdefined && !userdefined) continue;
        if (d.SeparatorBefore) items.push_back(HLMenuSeparator());
        items.push_back(HLMenuItem(d.Caption, firstCommand + i, std::string(), current == d.Filter, 3));
    }
    return items;
}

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
        ok = connection && ReadDocs(*connection, list, fDocs);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        fDocs = THLDocList();
        ok = false;
    }
    fFlat.clear();
    for (THLDocListRec& row : fDocs.Rows) {
        const int parent = static_cast<int>(fFlat.size());
        if (row.Nodetype != ntdlDocument && !row.Children.empty()) PrepareGroup(row);
        fFlat.push_back({&row, -1});
        for (const THLDocListRec& child : row.Children) fFlat.push_back({&child, parent});
    }
    THLMemTable rows;
    HLFillRowPlaces(rows, fFlat.size());
    fNodeOf.assign(fFlat.size(), nullptr);
    const bool filled = list.ReadRows(rows, guid);
    return ok && filled;
}

THLTreeNode* THLDocListBinding::ParentOfRow(TqdHLListCore&, THLDataSet& row) {
    fCurrent = row.Fields(0).AsInteger();
    const int parent = fFlat[fCurrent].Parent;
    return parent < 0 ? nullptr : fNodeOf[parent];
}

void THLDocListBinding::FillRow(const TqdHLListCore& list, THLTreeNode& node, const THLDocListRec& row) const {
    const int first = HLFirstVisibleColumn(list.Columns());
    node.Kind = row.Nodetype;
    node.Values.resize(list.Columns().size());
    for (std::size_t c = 0; c < node.Values.size(); ++c)
        node.Values[c] = CellText(row, static_cast<int>(c), static_cast<int>(c) == first);
    node.StaticTexts.clear();
    if (row.Nodetype == ntdlMastergroup || row.Nodetype == ntdlClient) {
        node.StaticTexts.resize(node.Values.size());
        if (first >= 0) node.StaticTexts[first] = "/ " + std::to_string(node.Children.size());
    }
    node.ImageIndex = row.Nodetype == ntdlDocument ? ImageOf(row) : -1;
    node.FontStyle = THLFontStyles{};
    if (row.Nodetype != ntdlDocument) node.FontStyle.Include(fsBold);
}

void THLDocListBinding::FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet&) {
    THLDocListRec row = *fFlat[fCurrent].Row;
    row.Children.clear();
    node.Key = row.Nodetype == ntdlDocument ? row.nr
               : row.Nodetype == ntdlFooter ? std::string("footer")
                                            : "group:" + row.groupby;
    FillRow(list, node, row);
    if (row.Nodetype == ntdlMastergroup || row.Nodetype == ntdlClient) {
        const int first = HLFirstVisibleColumn(list.Columns());
        if (first >= 0) node.StaticTexts[first] = "/ " + std::to_string(fFlat[fCurrent].Row->Children.size());
    }
    node.Record = std::move(row);
    fNodeOf[fCurrent] = &node;
}

void THLDocListBinding::EndRows(TqdHLListCore& list) {
    fNodeOf.clear();
    fFlat.clear();
    fDocs = THLDocList();
    if (!fRestored) list.RestoreExpansionState();
    fRestored = true;
}

int THLDocListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    // The sum row stays last in both directions.
    const int down = fList && fList->Header().SortDirection == 1 ? -1 : 1;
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
    return Style(*row, column, column == HLFirstVisibleColumn(list.Columns()));
}

std::optional<std::string> THLDocListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const THLDocListRec* row = RecordOf(node);
    if (!row || row->Nodetype != ntdlDocument) return std::nullopt;
    return DocumentHint(*row);
}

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
        if (docs.Rows.empty()) return;
        std::size_t i = 0;
        for (auto& top : nodes.Root().Children) {
            if (!RecordOf(*top) || i >= docs.Rows.size()) continue;
            THLDocListRec row = docs.Rows[i++];
            row.Children.clear();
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
