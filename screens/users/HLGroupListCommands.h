#pragma once
// What the rights-group list's and the workgroup list's commands share: the commands of their tables built one way
// (enabled, run and, where the kind has it, installed by the number), the member buttons, collapse and expand and
// the new, edit and delete buttons at the toolbar's end, the commands of the menus only, the questions of the
// default group and the description, and the check boxes' known states with a refused box put back. A kind says by
// its table which numbers these commands have, which rights show the buttons and which texts are its own; its class
// adds what only it has (filters and rights, project types and main workgroups).
#include "ui/lists/HLFuncsTreeCommands.h"
#include "ui/lists/HLFuncsTreeDefinition.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <map>
#include <string>

namespace hl {

class THLADConnection;

// What tells the rights-group list's commands from the workgroup list's.
struct THLGroupListKind {
    // The numbers of the shared commands in the kind's table.
    int New, Edit, Delete, CollapseAll, ExpandAll, AddUser, RemoveUser;
    const char *NewRight, *EditRight, *DeleteRight; // the rights that show the new, edit and delete buttons
    const char *NewText, *NewHint, *EditText;       // "Bearbeiten" or "Umbenennen"
    const char *AddUserHint, *RemoveUserHint;
    const char* Noun;         // the group in the questions ("Rechtegruppe")
    const char* DefaultTitle; // the title of the default group's question
    const char* Table;        // the groups' table and its key, whose description is changed
    const char* Key;
    const char* MembersTable; // the memberships (the group under the same key)
};

class THLGroupListCommands : public IHLListCommandHandler {
public:
    // The commands table of the core: the toolbar from the left, then the commands of the menus only.
    virtual THLListCommands Table() = 0;
    // The core takes the table and the commands as its handler (as long as the connection is held).
    [[nodiscard]] THLConnection Install() {
        fCore.Commands = Table();
        return fCore.SetCommandHandler(this);
    }

protected:
    // The core must outlive the commands; rules are the kind's rules and work by the command's number.
    THLGroupListCommands(const THLGroupListKind& kind, TqdHLListCore& core) : fKind(kind), fCore(core) {}

    virtual bool Has(const char* right) const = 0;
    // A toolbar button of the table (shown by visible; empty: always) and a command of the menus only.
    THLListCommand Command(int id, const char* text, int image, const char* hint,
                           std::function<bool(const TqdHLListCore&)> visible) const;
    THLListCommand MenuOnly(int id) const;
    // The toolbar's end: the member buttons and their separator (shown by members), collapse and expand and their
    // separator (shown with expandable rows), edit, delete and new (each shown with its right on a writable list).
    void AddSharedButtons(THLListCommands& table, const std::function<bool(const TqdHLListCore&)>& members) const;
    // The questions before the group is deleted (with ask: whether to delete it; then, with members left, whether to
    // delete it all the same, the members named); true when it may go.
    bool AskDelete(THLADConnection* connection, const std::string& nr, const std::string& name, bool ask) const;
    // The question of making the group the default one for new users; true when answered Yes.
    bool AskDefault(const std::string& groupname) const;
    // The description asked for (the current one offered) and stored; false when cancelled, blank or not stored.
    bool ChangeDescription(THLADConnection* connection, const std::string& nr, const std::string& description) const;
    // A box put back to its state without the check event; the state is the known one.
    void PutBack(const THLTreeNode& node, TqdHLCheckState state);

    const THLGroupListKind& fKind;
    TqdHLListCore& fCore;
    THLCommandRules fRules;
    std::map<std::string, TqdHLCheckState> fStates; // the boxes' states after a read or a change
};

} // namespace hl
