#pragma once
// The rights-group list on the list core: the groups (the built-in "Alle Rechte" typed "SYSTEM"), beneath each its
// rights by category as the switched-on modules offer them, ticked where the group holds them (the built-in
// group's rows ticked and disabled), with the counts "(ticked / all)". The rights and the granted rights come from
// the database unless the screen gives them (fixtures).
#include "screens/users/HLUsergroupsRights.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hl {

struct THLListedRight {
    std::string RightNr, Name, Description;
    int Category = 0;
};

class THLUsergroupsList : public IHLListDefinition {
public:
    THLUsergroupsList(TqdHLListCore& core, std::shared_ptr<const THLDesktopContext> context = {});

    bool ShowRights = true;
    // Without the rights shown and with check-box support: the group rows' boxes show (and change) this user's
    // memberships.
    std::string MasterUser_Nr;
    THLRightsModules Modules;
    std::string FilterGroupname, FilterRightname, FilterUsergroup_Nr;
    int FilterRightCategoryId = 0;
    // The rights offered (empty: the rights table); the granted rights of a group (empty: usergrouprights).
    std::function<std::vector<THLListedRight>()> Rights;
    std::function<std::set<std::string>(const std::string& usergroup_nr)> Granted;

    THLListSQL BuildSQL(const std::string& usergroup_nr) const;

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override { return BuildSQL(std::string()); }
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    bool HasFilter() const override { return !FilterGroupname.empty() || !FilterRightname.empty(); }

    // After a change of boxes: each category of a group other than the built-in one takes the state of its
    // rights, and the group and category rows count their rights anew.
    void Recount(THLTreeNodes& nodes) const;

private:
    THLADConnection* C() const;
    std::vector<THLListedRight> ReadRights() const;
    std::set<std::string> ReadGranted(const std::string& usergroup_nr) const;
    std::set<std::string> fMemberships; // of the master user, read at the beginning of the rows
    TqdHLListCore& fCore;
    std::shared_ptr<const THLDesktopContext> fContext;
    std::vector<THLListedRight> fRights;
    THLTreeNode fScratch;
};

// The tree as text: the kind's letter (G group, C category, R right), the first column's text, the box's state
// ("[x]" ticked, "[-]" mixed, "[#]" ticked and disabled, "[_]" unticked and disabled).
std::string HLUsergroupsTreeDump(const THLTreeNodes& nodes);

} // namespace hl
