#pragma once
// The user list as a window's control: the list core with the user list's definition and commands on the list
// widget, and the connection of its new and edit commands to the user dialog.
#include "screens/users/HLTreeUsers.h"
#include "screens/users/HLUserEditPresenter.h"
#include "screens/users/HLUsersCommands.h"
#include "screens/users/HLUsersItemChanged.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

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

// The dialogs of every user and workgroup list a window makes, installed by the desktop: each list connects them
// (ConnectUsersListDialogs, ConnectWorkgroupsListDialogs) as it is made, with the user dialog's environment given
// here (its context the list's own when it has one). None: the lists' commands that open a dialog stay disabled.
void HLInstallUsersListDialogs(std::optional<THLUserEditEnvironment> env);
const std::optional<THLUserEditEnvironment>& HLUsersListDialogs();
// The installed environment for a list over the context (empty: the installed one's).
THLUserEditEnvironment HLUsersListDialogsFor(std::shared_ptr<const THLDesktopContext> context);

// Whether the context's services offer a new reminder of a record; the new reminder of the table's record with its
// text in their reminder dialog over the owner (nothing while none is offered).
bool HLUsersRemindersOffered(const std::shared_ptr<const THLDesktopContext>& context);
void HLUsersNewReminder(QWidget* owner, const std::shared_ptr<const THLDesktopContext>& context,
                        const std::string& table, const std::string& key, const std::string& text);

// The list's new and edit commands open the user dialog on the list's connection; the list reads the user again
// after a save. The login-lock inputs, the reminder (the context's), the network account dialog and the
// administrator's settings and password commands run with their dialogs.
void ConnectUsersListDialogs(TqdHLTreeUsers& list, THLUserEditEnvironment env);
// The administrator's commands on another user's stored settings and the built-in administrator's password reset;
// true when the list is to be read again.
bool HLUsersRunDesktopCommand(TqdHLTreeUsers& list, TqdHLTreeUsersPopupmenuCommand command, const std::string& user_nr);

} // namespace hl
