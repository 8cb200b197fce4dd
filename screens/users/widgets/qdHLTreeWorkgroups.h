#pragma once
// The workgroup list as a window's control: the list core with the workgroup list's definition and commands on the
// list widget, and the connection of its new and edit commands to the workgroup dialog and of the members' edit
// command to the user dialog.
#include "screens/users/HLUserEditPresenter.h"
#include "screens/users/HLWorkgroupsCommands.h"

#include <QWidget>

#include <memory>

namespace hl {

class TFrmWorkgroupEdit;
class TqdHLCustomTree;

class TqdHLTreeWorkgroups : public QWidget {
public:
    explicit TqdHLTreeWorkgroups(std::shared_ptr<const THLDesktopContext> context, QWidget* parent = nullptr);
    ~TqdHLTreeWorkgroups() override;

    TqdHLListCore& Core() { return fCore; }
    THLWorkgroupsList& List() { return *fList; }
    THLWorkgroupsCommands& Commands() { return *fCommands; }
    TqdHLCustomTree& Tree() { return *fTree; }

private:
    TqdHLListCore fCore;
    std::unique_ptr<THLWorkgroupsList> fList;
    std::unique_ptr<THLWorkgroupsCommands> fCommands;
    THLConnection fHandler;
    TqdHLCustomTree* fTree = nullptr;
};

// Opens the workgroup dialog for the workgroup (empty: a new one); true when it was saved (the number then in
// savedWorkgroup_nr).
bool ShowWorkgroupEdit(QWidget* owner, const std::string& workgroup_nr, THLADConnection& connection,
                       std::shared_ptr<const THLDesktopContext> context, std::string* savedWorkgroup_nr = nullptr);
// The workgroup dialog as ShowWorkgroupEdit opens it, not yet shown: the record read (empty: a new one), the users,
// the members' and projects' pages by the modules; it keeps its presenter. Null when it may not open or cannot read.
std::unique_ptr<TFrmWorkgroupEdit> HLMakeWorkgroupEdit(QWidget* owner, const std::string& workgroup_nr,
                                                       THLADConnection& connection,
                                                       std::shared_ptr<const THLDesktopContext> context);

// The list's new and edit commands open the workgroup dialog, a member's the user dialog, on the list's connection.
void ConnectWorkgroupsListDialogs(TqdHLTreeWorkgroups& list, THLUserEditEnvironment env);

} // namespace hl
