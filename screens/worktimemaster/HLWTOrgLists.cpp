#include "screens/worktimemaster/HLWTOrgLists.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsText.h"
#include "core/qdGraphicFuncs.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <cmath>

namespace hl {

void HLWTAddBoundCondition(THLListSQL& sql, const std::string& condition, const char* name, const std::string& value) {
    if (value.empty()) return;
    sql.Params.Add(name, Variant(value));
    HLSQLAddCondition(sql, condition);
}

void HLWTAddContains(THLListSQL& sql, const std::string& field, const char* name, const std::string& filter) {
    HLWTAddBoundCondition(sql, "({fn UCASE(" + field + ")} like {fn UCASE(:" + name + ")} )", name,
                          filter.empty() ? std::string() : "%" + filter + "%");
}

THLListSQL HLWTOrgListSQL(const THLWTOrgListQuery& query) {
    THLListSQL sql;
    sql.SQL = SQLSetOrderBy(query.Select, query.OrderBy);
    if (!query.SiteColumn.empty() && HLCheckGuidNotEmpty(query.MasterSite)) {
        sql.Params.Add(query.Alias + "master", Variant(query.MasterSite));
        HLSQLAddCondition(sql, query.SiteColumn + " = :" + query.Alias + "master ");
    }
    for (const THLWTOrgListQuery::TContains& c : query.Contains) HLWTAddContains(sql, c.Field, c.Param.c_str(), c.Text);
    if (!query.SiteColumn.empty() && !query.SiteList.empty())
        HLSQLAddCondition(sql,
                          HLSQLGuidListCondition(query.SiteColumn, query.SiteList, query.Alias + "sites", sql.Params));
    const std::string one = query.Alias + "one";
    HLWTAddBoundCondition(sql, query.KeyColumn + " = :" + one + " ", one.c_str(), query.Key);
    return sql;
}

std::string HLWTSortOrder(const TqdHLListCore& core, const std::string& group,
                          std::initializer_list<std::pair<int, const char*>> fields, const char* fallback) {
    std::string field = fallback;
    for (const auto& [column, name] : fields)
        if (column == core.Header().SortColumn) field = name;
    return AddOrderByField(group, field, core.Header().SortDirection);
}

void HLWTDeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns, std::initializer_list<THLWTColumn> table) {
    columns.clear();
    for (const THLWTColumn& c : table)
        HLAddColumn(columns, c.Caption, c.Width, c.Min, c.Max, c.Visible, hlcaLeft, 0, "", core.Dpi);
}

std::string HLWTBlank(const std::string& text) {
    return text.empty() ? std::string(" ") : text;
}

std::string HLWTGroupKey(const std::string& group) {
    return "group:" + group;
}

std::string HLWTSupervisorNames(const THLUserContext& acting, const std::string& supervisor_nr,
                                const std::string& supervisor2_nr, THLADConnection* connection) {
    std::string names;
    if (HLCheckGuidNotEmpty(supervisor_nr))
        names = HLGetUsernameCached(acting, supervisor_nr, false, false, false, connection);
    if (HLCheckGuidNotEmpty(supervisor2_nr)) {
        const std::string second = HLGetUsernameCached(acting, supervisor2_nr, false, false, false, connection);
        if (!second.empty()) names += (names.empty() ? "" : "; ") + second;
    }
    return names;
}

std::string HLWTDateRangeText(TDateTime opened, TDateTime closed) {
    std::string text = opened > 0 ? DateToStr(opened) : std::string();
    if (closed > 0) text += " - " + DateToStr(closed);
    return text + " ";
}

int HLWTCompareDays(TDateTime a, TDateTime b) {
    const double days = std::trunc(a - b);
    return days < 0 ? -1 : days > 0 ? 1 : 0;
}

int HLWTFirstVisibleColumn(const TqdHLListCore& core) {
    const THLTreeColumns& columns = core.Columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].Visible) return static_cast<int>(i);
    return 0;
}

void HLWTGroupStyle(THLCellStyle& style) {
    style.FontColor = kHLWTGroupColor;
    style.FontStyle = THLFontStyles{fsBold};
}

std::optional<std::string> HLWTCellHint(const THLTreeNode& node, int column) {
    return TruncateText(node.Value(static_cast<std::size_t>(column < 0 ? 0 : column)), 1000);
}

void HLWTChildCountText(THLTreeNode& node, std::size_t columns, int column) {
    node.StaticTexts.assign(columns, std::string());
    if (!node.Children.empty())
        node.StaticTexts[static_cast<std::size_t>(column)] = "(" + std::to_string(node.Children.size()) + ")";
}

void HLWTSpanningTexts(THLTreeNode& node, std::size_t columns, int column, const std::string& text) {
    node.Values.assign(columns, std::string());
    node.Values[static_cast<std::size_t>(column)] = text;
    HLWTChildCountText(node, columns, column);
}

std::string HLWTTreeDump(const THLTreeNodes& nodes, const std::function<char(const THLTreeNode&)>& letter) {
    std::string out;
    const std::function<void(const THLTreeNode&, int)> walk = [&](const THLTreeNode& parent, int depth) {
        for (const auto& child : parent.Children) {
            const char kind = letter(*child);
            if (kind == '\0') continue;
            std::string first, stat;
            for (const std::string& v : child->Values)
                if (!v.empty()) {
                    first = v;
                    break;
                }
            for (const std::string& s : child->StaticTexts)
                if (!s.empty()) stat = " " + s;
            out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + kind + " " + first + stat + "\n";
            walk(*child, depth + 1);
        }
    };
    walk(nodes.Root(), 0);
    return out;
}

void HLWTCheckedGradient(const THLTreeNode& node, THLCellStyle& style) {
    if (node.CheckState != csCheckedNormal) return;
    const TColor top = RGBToColor(225, 225, 255);
    style.GradientTop = top;
    style.GradientBottom = ScaleColorLightness(top, 0.9);
}

void HLWTClearList(TqdHLListCore& core) {
    core.ChangeRows([&] { core.ChangingNodes().Clear(); });
    core.SetFocusedKey(std::string());
    core.DisplayStatus();
}

void HLWTExpandAfterRead(TqdHLListCore& core, int fewerThan, bool force) {
    if (!force && static_cast<int>(core.Nodes().Root().Children.size()) >= fewerThan) return;
    for (const THLTreeNode* node : core.Nodes().All())
        if (!node->Children.empty()) core.SetNodeExpanded(*node, true);
}

void HLWTFocusNode(TqdHLListCore& core, const THLTreeNode* node) {
    if (!node || node->Key.empty()) return;
    if (core.FocusedKey() != node->Key) {
        core.ClearSelection(true);
        core.SetNodeState(*node, true, true);
        core.SetFocusedKey(node->Key);
        core.ExpandParents(node);
    }
}

std::string HLWTDeleteQuestion(int selected, const std::string& article, const std::string& kind,
                               const std::string& kinds, const std::string& name) {
    if (selected > 1) return "Wollen Sie die " + std::to_string(selected) + " " + kinds + " wirklich löschen?";
    return "Wollen Sie " + article + " " + kind + "\r\n\r\n\"" + TruncateText(name, 80) + "\"\r\n\r\nwirklich löschen?";
}

bool HLWTDeleteSelected(TqdHLListCore& core, const THLWTDeleteRun& run, const std::string& focused_nr, bool ask) {
    const THLTreeNode* focused = focused_nr.empty() ? nullptr : core.Nodes().Find(focused_nr);
    if (!focused || run.RecordNr(*focused).empty()) return false;
    std::vector<const THLTreeNode*> selected;
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Selected) selected.push_back(node);
    if (selected.empty()) selected.push_back(focused);
    const std::string question =
        HLWTDeleteQuestion(static_cast<int>(selected.size()), run.Article, run.Kind, run.Kinds, run.Name(*focused));
    if (ask && !HLShowQuestionEx(question, run.Kind + " löschen", "", 0, "icoDelete")) return false;
    std::vector<std::string> numbers;
    for (const THLTreeNode* node : selected)
        if (std::string nr = run.RecordNr(*node); !nr.empty()) numbers.push_back(nr);
    bool result = false;
    std::string next;
    for (const std::string& nr : numbers) {
        const THLTreeNode* node = core.Nodes().Find(nr);
        if (!node) continue;
        const THLTreeNode* parent = node->Parent.get();
        const int index = node->Index();
        result = run.DeleteInDB(nr);
        if (!result) continue;
        next.clear();
        if (parent && index + 1 < static_cast<int>(parent->Children.size()))
            next = parent->Children[static_cast<std::size_t>(index) + 1]->Key;
        run.RemoveRow(nr);
        HLItemChanged(run.ItemType, hlicsDelete, nr);
    }
    if (const THLTreeNode* n = next.empty() ? nullptr : core.Nodes().Find(next)) HLWTFocusNode(core, n);
    if (core.Nodes().Empty()) HLWTClearList(core);
    core.DisplayStatus();
    return result;
}

void THLWTItemChangedReceiver::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                           const std::string& guid_nr, const std::string&,
                                           const THLItemChangedReceiver*) {
    if (itemtype != fType || itemstate == hlicsHandled || !fCore.IsInitialized() || !IsVisible()) return;
    switch (itemstate) {
    case hlicsRereadList:
        fCore.Read();
        break;
    case hlicsGoto:
        fCore.ClearSelection();
        Select(guid_nr);
        break;
    case hlicsDelete:
        RemoveRow(guid_nr);
        break;
    case hlicsDisplayStatus:
        fCore.DisplayStatus();
        break;
    default:
        RereadRow(guid_nr, itemstate != hlicsUpdateAndKeepSelection, itemstate == hlicsUpdateAndSelect);
        break;
    }
}

} // namespace hl
