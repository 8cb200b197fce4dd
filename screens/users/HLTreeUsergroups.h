#pragma once
// The rights-group list on the list core: the groups (the built-in "Alle Rechte" typed "SYSTEM"), beneath each
// either its members, or its rights by category as the switched-on modules offer them, ticked where the group holds
// them (the built-in group's rows ticked and disabled), with the counts "(ticked / all)" and a display filter of the
// right rows; or, with neither, the master user's memberships as the groups' boxes. The rights and the granted
// rights come from the database unless the screen gives them (fixtures).
#include "screens/users/HLUsergroupsRights.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include "core/qdFuncsMemIni.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hl {

enum TqdHLTreeUsergroupsGroupBy : std::uint8_t { hlgbugNone, hlgbugUser, hlgbugRightsgroup };

// Which right rows the list shows.
enum TqdHLTreeUsergroupsFilterState : std::uint8_t {
    hlfsugAll,
    hlfsugAssignedRightsOnly,
    hlfsugUnassignedRightsOnly,
    hlfsugAndroidOnly,
    hlfsugVisibilityRightsOnly,
    hlfsugWebOnly,
    hlfsugWorktimeOnly,
    hlfsugProjecttimeOnly,
};
// The caption of the display filter ("Alle Anzeigen", "Nur zugewiesene Rechte", ...).
std::string HLUsergroupsFilterStateText(TqdHLTreeUsergroupsFilterState state);
// Whether the display filter removes a right row of the box's state.
bool HLUsergroupsFilterRemoves(TqdHLTreeUsergroupsFilterState state, const std::string& right_nr, TqdHLCheckState check,
                               const THLRightsModules& modules);

struct THLListedRight {
    std::string RightNr, Name, Description;
    int Category = 0;
};

class THLUsergroupsList : public IHLListDefinition {
public:
    THLUsergroupsList(TqdHLListCore& core, std::shared_ptr<const THLDesktopContext> context = {});
    // Granted and Members read through this list.
    THLUsergroupsList(const THLUsergroupsList&) = delete;
    THLUsergroupsList& operator=(const THLUsergroupsList&) = delete;

    // What the groups show beneath them: their members (before the rights, unless grouped by user), their rights.
    bool ShowUsers = false;
    bool ShowRights = true;
    TqdHLTreeUsergroupsGroupBy GroupBy = hlgbugRightsgroup;
    TqdHLTreeUsergroupsFilterState FilterState = hlfsugAll;
    // Without the rights shown and with check-box support: the group rows' boxes show (and change) this user's
    // memberships.
    std::string MasterUser_Nr;
    THLRightsModules Modules;
    std::string FilterGroupname, FilterRightname, FilterUsergroup_Nr;
    int FilterRightCategoryId = 0;
    // The rights offered (the rights table of the list's connection unless replaced); the granted rights of a group
    // (usergrouprights of the list's connection unless replaced).
    std::function<std::vector<THLListedRight>()> Rights = [this] { return ReadRightsTable(); };
    std::function<std::set<std::string>(const std::string& usergroup_nr)> Granted =
        [this](const std::string& usergroup_nr) { return ReadGranted(usergroup_nr); };
    // The active members of a group as number, membership number and display name (userusergroups of the list's
    // connection unless replaced).
    struct TMember {
        std::string User_nr, Userusergroup_nr, Username;
    };
    std::function<std::vector<TMember>(const std::string& usergroup_nr)> Members =
        [this](const std::string& usergroup_nr) { return ReadMembers(usergroup_nr); };

    THLListSQL BuildSQL(const std::string& usergroup_nr) const;

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override { return BuildSQL(std::string()); }
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    // Column 0 by group name (two categories by their names), column 2 by description; equal rows keep the read's
    // order (members by first name, rights by category and name).
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    // Right and category rows carry boxes; a group row only for the master user's memberships, a member row never.
    bool HasCheckBox(const TqdHLListCore& core, const THLTreeNode& node) const override;
    // Both name filters set.
    bool HasFilter() const override { return !FilterGroupname.empty() && !FilterRightname.empty(); }
    // Member rows are built beneath the groups (before any right rows).
    bool MemberRows() const { return ShowUsers && GroupBy != hlgbugUser; }

    // After a change of boxes: each category of a group other than the built-in one takes the state of its
    // rights, and the group and category rows count their rights anew.
    void Recount(THLTreeNodes& nodes) const;

    // The filter state, the category filter and the group filter in the list's user parameters.
    void ReadUserparams(const TqdMemIniFile& store);
    void WriteUserparams(TqdMemIniFile& store) const;

private:
    void AddMembers(THLTreeNode& group) const;
    void AddRights(TqdHLListCore& core, THLTreeNode& group) const;
    void SecondText(THLTreeNode& node) const;
    THLADConnection* C() const;
    // The rights offered, filtered by the modules and the filters; the rights table as the connection holds it.
    std::vector<THLListedRight> ReadRights() const;
    std::vector<THLListedRight> ReadRightsTable() const;
    std::set<std::string> ReadGranted(const std::string& usergroup_nr) const;
    std::vector<TMember> ReadMembers(const std::string& usergroup_nr) const;
    std::set<std::string> fMemberships; // of the master user, read at the beginning of the rows
    TqdHLListCore& fCore;
    std::shared_ptr<const THLDesktopContext> fContext;
    std::vector<THLListedRight> fRights;
    THLTreeNode fScratch;
};

// The tree as text: the kind's letter (G group, U member, C category, R right), the first column's text, the box's
// state
// ("[x]" ticked, "[-]" mixed, "[#]" ticked and disabled, "[_]" unticked and disabled).
std::string HLUsergroupsTreeDump(const THLTreeNodes& nodes);

} // namespace hl
