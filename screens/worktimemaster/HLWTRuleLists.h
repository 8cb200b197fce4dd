#pragma once
// The two rule lists, "Überstundenregelungen" and the statutory break-time rules, without widgets: one flat row per
// live rule of its table with the columns of its kind, the name or short name filter, and the usage marks (an
// inactive rule that an active week model still uses: image 263, "(WIRD VERWENDET)"; an active rule that none uses:
// image 264, "(NICHT VERWENDET)"; each with its hint). The two differ only by their kind: table, columns and texts.
// Their commands are the work-time list kit's; the delete is soft; both answer the change broadcast of their kind.
#include "screens/worktime/HLWTList.h"
#include "ui/lists/HLFuncsTreeDefinition.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The commands of both lists (the ordinals of their menu items and buttons).
enum TqdWTTreeRulesPopupmenuCommand : int { pmcrNew, pmcrEdit, pmcrDelete, pmcrPrint, pmcrRefresh, pmcrOptions };
inline constexpr int ntRule = 1;

struct TWTRuleColumn {
    const char* Caption;
    int Width, Min, Max;
    std::function<std::string(THLDataSet& row)> Text = [](THLDataSet&) { return std::string(); };
};

struct TWTRuleListKind {
    std::string Table, Alias, KeyColumn, NameColumn, ShortcutColumn;
    std::string TreeGUID, ClassName;
    THLItemType ItemType = hlitOvertimeRule;
    std::string RightView, RightCreate, RightEdit, RightDelete;
    std::vector<TWTRuleColumn> Columns{};
};
const TWTRuleListKind& WTOvertimeRuleListKind();
const TWTRuleListKind& WTBreaktimeRuleListKind();

struct TRuleRec {
    std::string key, name, shortcut;
    bool active = false, inactivebutinuse = false, activebutnotinuse = false;
};

class THLWTRuleList : public IHLListDefinition {
public:
    THLWTRuleList(const TWTRuleListKind& kind, THLADConnection& connection) : Kind(kind), fConnection(connection) {}
    const TWTRuleListKind& Kind;
    std::string FilterRulename; // contained in the name or the short name, any case; bound

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override { return !FilterRulename.empty(); }
    static const TRuleRec* Rec(const THLTreeNode& node);

private:
    THLADConnection& fConnection;
};

THLWTListDescriptor WTRuleListDescriptor(const TWTRuleListKind& kind);

class THLWTRuleCommands : public THLWTListKit {
public:
    THLWTRuleCommands(TqdHLListCore& core, const TWTRuleListKind& kind, const THLUserContext& user,
                      THLADConnection& connection);
    // The soft delete of one rule, the key bound.
    static bool DeleteRule(THLADConnection& connection, const TWTRuleListKind& kind, const std::string& key);
};

} // namespace hl
