#pragma once
// The workgroup list (TqdHLTreeWorkgroups) on the list core: its options and filters, the query with bound values
// and the visibility by workgroup mode, the workgroup rows with their members, projects or project types beneath
// them or the check state of the master user's memberships or the master project's workgroups, the cell texts and
// looks; and what the list writes: the default workgroup, the main workgroup of the master user or project, the
// check boxes (each write tests its right first) and the deletion of a workgroup in one transaction.
#include "core/HLIncludesEnums.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <memory>
#include <string>

namespace hl {

namespace hlrights::workgroups {
using hlrights::AssignProjectsToWorkgroups;
using hlrights::DeleteWorkgroup;
using hlrights::EditWorkgroup;
using hlrights::LeaderSeesWorkgroups;
using hlrights::NewWorkgroup;
using hlrights::SeeAllWorkgroups;
using hlrights::SeeOwnWorkgroups;
} // namespace hlrights::workgroups

enum TqdHLTreeWorkgroupsOptionExt : std::uint8_t {
    hloewgShowUsers,
    hloewgShowProjects,
    hloewgAddItemAllWorkgroups,
    hloewgMultiSelect,
    hloewgShowProjecttypes,
};
using TqdHLTreeWorkgroupsOptionsExt = THLEnumSet<TqdHLTreeWorkgroupsOptionExt, 5>;
enum TqdHLTreeWorkgroupsGroupBy : std::uint8_t { hlgbwgNone, hlgbwgUser, hlgbwgProject };
enum TqdHLTreeWorkgroupsColumn : std::uint8_t {
    hlcwgName,
    hlcwgShortcut,
    hlcwgCostcenter,
    hlcwgDescription,
    hlcwgIncharge,
    hlcwgSecondInCharge,
};
using TqdHLTreeWorkgroupsColumns = THLEnumSet<TqdHLTreeWorkgroupsColumn, 6>;

// The record of a node; null for a node without one.
TWorkgroupRec* HLWorkgroupRecOf(THLTreeNode* node);
const TWorkgroupRec* HLWorkgroupRecOf(const THLTreeNode* node);

class THLWorkgroupsList : public IHLListDefinition {
public:
    // The list's connection, else the context's.
    THLADConnection* C() const;
    // The core must live as long as the list; its connection is the list's.
    explicit THLWorkgroupsList(TqdHLListCore& core, std::shared_ptr<const THLDesktopContext> context = {});

    TqdHLTreeWorkgroupsOptionsExt OptionsExt;
    TqdHLTreeWorkgroupsColumns ColumnsAvailable = TqdHLTreeWorkgroupsColumns::FromBits(0x3F);
    TqdHLTreeWorkgroupsGroupBy GroupBy = hlgbwgNone;
    THLWorkgroupMode WorkgroupMode = hlwmMultiWorkgroup;
    std::string FilterText, FilterUser_Nr, MasterUser_Nr, MasterProject_Nr;
    bool FilterActiveUsersOnly = true, FilterActiveProjecttypesOnly = false;
    bool AssignWorkgroupProjectsToNewUsers = true, NotifyUsers = false;
    bool DisplayDataWithoutMaster = true;

    // The workgroup query (with a number: of that one workgroup).
    THLListSQL BuildSQL(const std::string& workgroup_nr) const;
    // The focused row's workgroup (the zero GUID on the all-workgroups row); with multi-selection followed by the
    // other selected workgroup rows, joined by ";".
    std::string SelectedWorkgroup_Nr() const;
    // Every row of the tree.
    int Count() const { return static_cast<int>(fCore.Nodes().All().size()); }
    bool HasRight(const std::string& right) const;

    // --- what the list writes --------------------------------------------------------------------------------
    // The workgroup becomes the default one for new users (true), or no longer is (the focused default: false).
    bool SetDefault(const std::string& workgroup_nr, bool makeDefault);
    // The membership row becomes the user's main one; the other memberships of the user lose the flag.
    bool SetMainWorkgroupUser(const std::string& workgroup_nr, const std::string& workgroupuser_nr,
                              const std::string& user_nr);
    // The check box of the workgroup for the master user or project: the right tested first ("Rechtesystem"
    // message when missing); the membership or the project's assignment written. False when refused or failed.
    bool ApplyCheck(const std::string& workgroup_nr, bool checked);
    // The workgroup and its memberships and project assignments marked deleted, its references on users, projects
    // and clients emptied, in one transaction; false (rolled back, the error shown) when a statement fails.
    bool DeleteByNrInDB(const std::string& workgroup_nr);

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override { return BuildSQL(std::string()); }
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override { return !FilterText.empty(); }
    // Whose list it is: the context it was given.
    const THLDesktopContext* ListContext() const override { return fContext.get(); }

private:
    const THLUserContext& User() const;
    bool WorkgroupsActive() const;
    void AddChildren(THLTreeNode& workgroup);
    TqdHLListCore& fCore;
    std::shared_ptr<const THLDesktopContext> fContext;
    std::string fMainOfMasterUser, fMainOfMasterProject;
    THLTreeNode fScratch;
    THLTreeNode* fAllRow = nullptr;
    int fWorkgroupRows = 0;
};

// The tree as text, one row a line indented by two blanks a level: the kind's letter (W workgroup, U member,
// P project, T project type, A all workgroups), the first column's text, "[x]" for a ticked box.
std::string HLWorkgroupsTreeDump(const THLTreeNodes& nodes);

} // namespace hl
