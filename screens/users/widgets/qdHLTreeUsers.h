#pragma once
// The user list as a window's control: the list core with the user list's definition and commands on the list
// widget, and the connection of its new and edit commands to the user dialog.
#include "screens/users/HLTreeUsers.h"
#include "screens/users/HLUserEditPresenter.h"
#include "screens/users/HLUsersCommands.h"
#include "screens/users/HLUsersItemChanged.h"

#include <QWidget>

#include <memory>

namespace hl {

class TqdHLCustomTree;

class TqdHLTreeUsers : public QWidget {
public:
    explicit TqdHLTreeUsers(THLUsersEnvironment env, QWidget* parent = nullptr);
    ~TqdHLTreeUsers() override;

    TqdHLListCore& Core() { return fCore; }
    TqdHLTreeUsersBase& List() { return fList; }
    THLUsersListBinding& Binding() { return fBinding; }
    THLUsersCommands& Commands() { return *fCommands; }
    TqdHLCustomTree& Tree() { return *fTree; }

private:
    TqdHLTreeUsersBase fList;
    TqdHLListCore fCore;
    THLUsersListBinding fBinding;
    std::unique_ptr<THLUsersCommands> fCommands;
    THLConnection fHandler;
    THLUsersItemChangedReceiver fReceiver;
    TqdHLCustomTree* fTree = nullptr;
};

// The list's new and edit commands open the user dialog on the list's connection; the list reads the user again
// after a save.
void ConnectUsersListDialogs(TqdHLTreeUsers& list, THLUserEditEnvironment env);

} // namespace hl
