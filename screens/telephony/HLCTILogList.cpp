/*
 * Turns call records into a tree of group rows and call rows, and gives the cells their style and
 * hint. A full read goes through BeginRows, then ParentOfRow and FillNode for a record, then
 * EndRows; ParentOfRow leaves the record in fRow, from which FillNode fills the node. ReadCall
 * instead replaces a single call in the standing tree. Both ways end in SumGroups, which rebuilds
 * fGroups in the order of the top nodes, and CellStyle finds a group's sums by that position.
 */
#include "screens/telephony/HLCTILogList.h"

#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"

#include <exception>
#include <optional>

namespace hl {

namespace {

struct TColumn {
    const char* Caption;
    int Width;
    bool Visible;
};
// By THLCTILogColumn: the own number and the comment are hidden until the user shows them.
const TColumn kColumns[] = {{"Typ", 120, true},        {"Telefonnummer", 120, true}, {"Mitarbeiternummer", 120, false},
                            {"Von", 120, true},        {"Bis", 120, true},           {"Dauer", 80, true},
                            {"Kommentar", 300, false}, {"Kunde", 150, true},         {"Kontakt", 150, true},
                            {"Projekt", 150, true},    {"Mitarbeiter", 150, true}};

// The tints of a group's first cell and of "Dauer" while the chart shows (colours as everywhere: red low byte).
constexpr int kGroupOpacity = 145, kDurationOpacity = 20;
// With red in the low byte, 0xCC66AA is red AA, green 66, blue CC, and 0x800000 is a dark blue.
constexpr TColor kDurationTint = 0xCC66AA, kNoClientColor = 0x800000;

} // namespace

// The chart tint applies to call and group rows alike. The rest concerns the first visible cell of
// a group row, which alone carries the group's colour and sum text.
THLCellStyle HLCTILogCellStyle(const THLCTILogRow& row, const THLCTILogGroup* group, THLCTILogGroupBy groupBy,
                               int column, bool firstVisible, bool chartShown) {
    THLCellStyle style;
    if (chartShown && column == hlcolDuration) style.Blend(kDurationTint, kDurationOpacity);
    if (!group || !firstVisible) return style;
    const TColor color = groupBy == hlgbctiClient    ? row.ClientColor
                         : groupBy == hlgbctiProject ? row.ProjectColor
                                                     : kHLCellNoColor;
    if (HLCellColorSet(color)) style.Blend(color, kGroupOpacity);
    // Matched by caption text, so a new wording in HLCTILogGroupCaption must be repeated here or
    // the font colour is lost.
    if (groupBy == hlgbctiClient && HLCTILogGroupCaption(row, groupBy) == "< ohne Kunde >")
        style.FontColor = kNoClientColor;
    style.StaticText = HLCTILogGroupSumText(*group); // empty without calls
    return style;
}

// Column positions are THLCTILogColumn values: entry 7, "Kunde", is hlcolClient. FillCall asks for
// the cell texts by position, so table and enum must change together.
void THLCTILogListBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    for (const TColumn& c : kColumns)
        HLAddColumn(columns, c.Caption, c.Width, 0, -1, c.Visible, hlcaLeft, 0, std::string(), list.Dpi);
}

THLListSQL THLCTILogListBinding::BuildSQL(const TqdHLListCore& list) {
    // Without a sort column in the header the order already in Filter stands, by default the start
    // time descending.
    if (list.HasSortColumn()) {
        Filter.SortColumn = list.Header().SortColumn;
        Filter.SortDirection = list.Header().SortDirection;
    }
    // Whose calls: the list's visibility mode with the logged-in user's rights.
    const THLVisibilityFacts facts = list.Facts();
    Filter.Visibility = list.Visibilitymode();
    Filter.UserNr = facts.User.UserNr();
    Filter.MainWorkgroupNr = facts.User.Context().MainWorkgroupNr;
    // Whose projects and clients by their security level: an administrator's (the built-in one's too) all, another
    // user's up to his level.
    const THLUserContext& user = facts.User.Context();
    Filter.Admin = user.Admin || HLIsAdminUser(user);
    Filter.Securitylevel = user.Securitylevel;
    Filter.WorkgroupsActive = facts.WorkgroupsActive;
    // Filter outlives a read; without clearing, a right withdrawn in the meantime would stay in
    // the set.
    Filter.Rights.clear();
    const THLVisibilityRights& rights = list.VisibilityRights;
    for (const std::string* right : {&rights.All, &rights.Workgroup, &rights.InChargeOfProject,
                                     &rights.InChargeOfWorkgroupUsers, &rights.InChargeOfWorkgroupProjects})
        if (facts.Holds(*right)) Filter.Rights.insert(*right);
    return HLCTILogBuildSQL(Filter);
}

void THLCTILogListBinding::BeginRows(TqdHLListCore&) {
    fRows.clear();
    fGroups.clear();
    fGroupKey.clear();
    // ParentOfRow goes on using fGroup while the key stays equal, so a group left from the
    // previous read must not remain here.
    fGroup = nullptr;
}

// A new group row whenever the group value differs from the previous call's (the statement orders by the group).
THLTreeNode* THLCTILogListBinding::ParentOfRow(TqdHLListCore& list, THLDataSet& row) {
    fRow = HLCTILogReadRow(HLContextUser(list.UsedContext()), row);
    if (Filter.GroupBy == hlgbctiNone) return nullptr;
    const std::string key = HLCTILogGroupKey(fRow, Filter.GroupBy);
    // The null test matters for the first call: its key may be empty, just like the cleared
    // fGroupKey, and it would get no group. Calls keyed A, A, B give two groups; another A after
    // them would open a third.
    if (!fGroup || key != fGroupKey) {
        fGroupKey = key;
        fGroup = AddGroup(list.ChangingNodes(), fRow);
    }
    return fGroup;
}

// A group row keyed by its group value, so that its expansion is kept over reads and stored.
THLTreeNode* THLCTILogListBinding::AddGroup(THLTreeNodes& nodes, const THLCTILogRow& first) const {
    THLTreeNode* group =
        nodes.Root().Add({HLCTILogGroupCaption(first, Filter.GroupBy)}, HLCTILogGroupKey(first, Filter.GroupBy));
    group->Kind = KindGroup;
    group->Record = first; // the group's object is its first call's
    group->FontStyle.Include(fsBold);
    return group;
}

void THLCTILogListBinding::FillCall(const TqdHLListCore& list, THLTreeNode& node, const THLCTILogRow& row) const {
    const THLTreeColumns& columns = list.Columns();
    // The client column's visibility goes into the cell texts, so they reflect the columns as they
    // are at the time of filling.
    const bool clientVisible = hlcolClient < static_cast<int>(columns.size()) && columns[hlcolClient].Visible;
    node.Key = row.CtilogNr;
    node.Kind = KindCall;
    node.Values.resize(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        node.Values[c] = HLCTILogCellText(row, static_cast<int>(c), Filter.GroupBy, clientVisible);
    node.Record = row;
}

void THLCTILogListBinding::FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet&) {
    // The data set is not read again: fRow holds the record that ParentOfRow has just taken from
    // it, so that call must come first.
    FillCall(list, node, fRow);
    fRows.push_back(fRow);
}

void THLCTILogListBinding::EndRows(TqdHLListCore& list) {
    fRows.clear();
    fGroup = nullptr;
    SumGroups(list);
    // The groups open as before the read (the stored expansion after the first); a single group or a search opens all.
    if (!fRestored) list.RestoreExpansionState();
    fRestored = true;
    auto& top = list.ChangingNodes().Root().Children;
    // In an ungrouped list the top nodes are the calls themselves; the test for children leaves
    // them unexpanded.
    if (top.size() == 1 || !Filter.SearchText.empty())
        for (auto& group : top) group->Expanded = !group->Children.empty();
}

void THLCTILogListBinding::SumGroups(TqdHLListCore& list) {
    std::vector<THLCTILogRow> rows;
    // Group rows hold a THLCTILogRow too, their first call, so the kind must be tested as well.
    // Otherwise calls of 5, 10 and 20 minutes would count as four with 40 minutes instead of three
    // with 35.
    for (const THLTreeNode* node : list.ChangingNodes().All())
        if (const auto* row = std::any_cast<THLCTILogRow>(&node->Record); row && node->Kind == KindCall)
            rows.push_back(*row);
    fGroups = HLCTILogGroupRows(rows, Filter.GroupBy);
    if (Filter.GroupBy == hlgbctiNone) return;
    // The group rows in the tree's order are the groups in the same order.
    auto& top = list.ChangingNodes().Root().Children;
    for (std::size_t i = 0; i < top.size() && i < fGroups.size(); ++i) {
        THLTreeNode& group = *top[i];
        group.Values.resize(std::max<std::size_t>(group.Values.size(), 1));
        // Built anew from the caption, not added to the old text, so repeated summing does not
        // pile up. A result is "< ohne Kunde >  / 3 Anrufe / Dauer: 1:05".
        group.Values[0] = fGroups[i].Caption + "  " + HLCTILogGroupSumText(fGroups[i]);
    }
}

// False means that the query failed and the tree is unchanged. True also covers a call the
// statement no longer returns, which is then taken out of the tree.
bool THLCTILogListBinding::ReadCall(TqdHLListCore& list, THLADConnection& connection, const std::string& ctilogNr) {
    // BuildSQL writes into Filter itself, so the whole filter is kept and put back, not just the
    // number. Left in place, the number would narrow the next full read to this one call.
    const THLCTILogFilter kept = Filter;
    Filter.CtilogNr = ctilogNr;
    const THLListSQL sql = BuildSQL(list);
    Filter = kept;
    std::optional<THLCTILogRow> row;
    try {
        THLDBQueryPtr q = HLDBOpenSql(&connection, sql.SQL, sql.Params, false);
        if (!q) return false;
        q->First();
        if (!q->Eof()) row = HLCTILogReadRow(HLContextUser(list.UsedContext()), *q);
    } catch (const std::exception&) {
        return false;
    }
    list.ChangeRows([&] {
        THLTreeNodes& nodes = list.ChangingNodes();
        const auto drop = [](THLTreeNode& node) {
            auto& siblings = node.Parent->Children;
            siblings.erase(siblings.begin() + node.Index());
        };
        if (THLTreeNode* old = nodes.Find(ctilogNr); old && old->Kind == KindCall) {
            // Taken before the call is dropped, since the old node must not be used afterwards. In
            // an ungrouped list the parent is the root, which has to stay, hence the null.
            THLTreeNode* group = old->Parent.get() != &nodes.Root() ? old->Parent.get() : nullptr;
            drop(*old);
            // A group that lost its last call goes too, so no header without calls remains.
            if (group && group->Children.empty()) drop(*group);
        }
        if (!row) {
            SumGroups(list);
            return;
        }
        THLTreeNode* parent = &nodes.Root();
        if (Filter.GroupBy != hlgbctiNone) {
            // The new values decide the group: a call moved from project A to B has left A above
            // and now joins B, or a new group if B has none yet.
            const std::string key = HLCTILogGroupKey(*row, Filter.GroupBy);
            parent = nullptr;
            for (auto& group : nodes.Root().Children) {
                const auto* first = std::any_cast<THLCTILogRow>(&group->Record);
                if (first && HLCTILogGroupKey(*first, Filter.GroupBy) == key) parent = group.get();
            }
            if (!parent) parent = AddGroup(nodes, *row);
        }
        FillCall(list, *parent->Add({}), *row);
        // Dropping or adding a group shifts the positions by which CellStyle looks up the sums, so
        // fGroups must be rebuilt within the same change.
        SumGroups(list);
    });
    return true;
}

std::optional<THLCellStyle> THLCTILogListBinding::CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                                            int column) const {
    const auto* row = std::any_cast<THLCTILogRow>(&node.Record);
    if (!row) return std::nullopt;
    const THLCTILogGroup* group = nullptr;
    if (node.Kind == KindGroup) {
        const std::size_t index = node.Index();
        // Between BeginRows and EndRows fGroups is empty; the bound then leaves a group row
        // without colour and sum text instead of reading past the end.
        if (index < fGroups.size()) group = &fGroups[index];
    }
    return HLCTILogCellStyle(*row, group, Filter.GroupBy, column, column == HLFirstVisibleColumn(list.Columns()),
                             ChartShown());
}

std::optional<std::string> THLCTILogListBinding::Hint(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    // Only the first column of a call has a hint: its comment, whose own column starts hidden, cut
    // to 1000 bytes. A call without comment gives an empty text, other cells give no value at all.
    if (node.Kind != KindCall || column != 0) return std::nullopt;
    const auto* row = std::any_cast<THLCTILogRow>(&node.Record);
    return row ? row->Comment.substr(0, 1000) : std::string();
}

} // namespace hl
