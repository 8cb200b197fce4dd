#pragma once
// The rights-group list as a window's control: the list core with the rights-group list's definition and commands
// on the list widget, and the connection of its member commands to the user picker and the user dialog.
#include "screens/users/HLUserEditPresenter.h"
#include "screens/users/HLUsergroupsCommands.h"

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLCustomTree;

class TqdHLTreeUsergroups : public QWidget {
public:
    explicit TqdHLTreeUsergroups(std::shared_ptr<const THLDesktopContext> context, QWidget* parent = nullptr);
    ~TqdHLTreeUsergroups() override;

    TqdHLListCore& Core() { return fCore; }
    THLUsergroupsList& List() { return *fList; }
    THLUsergroupsCommands& Commands() { return *fCommands; }
    TqdHLCustomTree& Tree() { return *fTree; }

private:
    TqdHLListCore fCore;
    std::unique_ptr<THLUsergroupsList> fList;
    std::unique_ptr<THLUsergroupsCommands> fCommands;
    THLConnection fHandler;
    TqdHLCustomTree* fTree = nullptr;
};

// A member added through the user picker ("Mitarbeiter auswählen"), a member's edit opening the user dialog, on
// the list's connection.
void ConnectUsergroupsListDialogs(TqdHLTreeUsergroups& list, THLUserEditEnvironment env);

} // namespace hl
