// The standard actions of a time-entry list and the rules of the commands that open the row's objects.
#include "core/HLFuncsPassword.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"

#include <initializer_list>

namespace hl {

namespace {
// A key of a record: neither empty nor the empty identifier that stands for "none".
bool Set(const std::string& key) {
    return !key.empty() && key != HLEmptyGuid;
}
} // namespace

// Fills the table with the rules of the standard actions. Enabled looks at the focused row and the
// selection, Visible at rights and options; both are evaluated at each call and not here. The
// handlers hold this, so the object must outlive their use.
void THLTimestampsEntryCommands::Register(THLTimestampsCommandTable& table) {
    // True when the list hangs below a project or the focused row has one. It is a local, so the
    // rule of the invoice command takes a copy of it.
    const auto masterOrFocusedProject = [this](const TTimestampRec* focused) {
        return !fList.MasterProject_Nr.empty() || !fList.MasterParent_Project_Nr.empty() ||
               (focused && !focused->project_nr.empty());
    };
    THLTimestampsCommand& add = table.At(pmctsNew);
    add.Enabled = [this](const THLTimestampsCommandState& s) {
        const TTimestampRec* focused = s.Focused;
        // A new entry needs something to belong to: a master record, the project of the focused
        // row, or a list that shows data without a master. Without any of these the command is off
        // even for a user with the right. Up to one selected row is accepted, so an empty list
        // works too.
        return Has(hlrights::AddTimestamps) && !fCore.HasOption(hlopActionDisabledNew) && !s.ReadOnly &&
               !fList.OptionsExt.Contains(hltsShowArchivedProjectsOnly) && s.ExtClass &&
               (fContext.DisplayDataWithoutMaster || !fList.MasterClient_Nr.empty() || !fList.MasterTodo_Nr.empty() ||
                !fList.MasterProject_Nr.empty() || !fList.MasterParent_Project_Nr.empty() ||
                (focused && !focused->project_nr.empty())) &&
               s.Selected < 2;
    };
    // As long as the rights are not loaded, neither the right nor the option is asked and the
    // command stays visible in an editable list. The edit, delete and print rules handle that
    // phase the same way.
    add.Visible = [this](const THLTimestampsCommandState& s) {
        return !s.ReadOnly &&
               (!s.RightsLoaded || (Has(hlrights::AddTimestamps) && !fCore.HasOption(hlopActionDisabledNew)));
    };
    add.Run = [this](THLTimestampsCommandCall& call) {
        // ExecuteActionNew clears and refills its argument, so it gets a copy and the call keeps
        // its key. The reread takes place inside that method, which is why nothing is put into
        // call.Reread.
        std::string key = call.Guid_nr;
        ExecuteActionNew(key);
    };
    THLTimestampsCommand& edit = table.At(pmctsEdit);
    edit.Enabled = [this](const THLTimestampsCommandState& s) {
        const TTimestampRec* focused = s.Focused;
        // For an own entry the right to view or to edit comments is enough; an entry of another
        // user needs Admin or EditTimestampsOfOthers. Exactly one row must be selected, since the
        // action opens a single entry.
        return !s.NoEdits && s.EntryKey && !s.ReadOnly && !s.Deleted && s.ExtClass && focused &&
               (((Has(hlrights::ViewTimestamps) || Has(hlrights::EditTimestampCommentOnly)) &&
                 focused->user_nr == User().UserNr) ||
                User().Admin || Has(hlrights::EditTimestampsOfOthers)) &&
               s.Selected == 1;
    };
    edit.Visible = [this](const THLTimestampsCommandState& s) {
        return !s.ReadOnly &&
               (!s.RightsLoaded || (Has(hlrights::EditTimestamps) && !fCore.HasOption(hlopActionDisabledEdit)));
    };
    edit.Run = [this](THLTimestampsCommandCall& call) { ExecuteActionEdit(call.Guid_nr); };
    THLTimestampsCommand& del = table.At(pmctsDelete);
    del.Enabled = [this](const THLTimestampsCommandState& s) {
        const TTimestampRec* focused = s.Focused;
        // An entry whose TillTime is 0 cannot be deleted. As with editing, the right for own
        // entries is separate from the one for entries of others.
        return !fCore.HasOption(hlopActionDisabledDelete) && s.EntryKey && !s.ReadOnly && !s.Deleted && focused &&
               focused->TillTime != 0 &&
               ((Has(hlrights::DeleteTimestamps) && focused->user_nr == User().UserNr) || User().Admin ||
                Has(hlrights::DeleteTimestampsOfOthers));
    };
    del.Visible = [this](const THLTimestampsCommandState& s) {
        return !s.ReadOnly &&
               (!s.RightsLoaded || (Has(hlrights::DeleteTimestamps) && !fCore.HasOption(hlopActionDisabledDelete)));
    };
    del.Run = [this](THLTimestampsCommandCall& call) { ExecuteActionDelete(call.Guid_nr); };
    THLTimestampsCommand& print = table.At(pmctsPrint);
    print.Enabled = [this](const THLTimestampsCommandState& s) {
        // Printing needs at least one row in the list but no entry key, so it also works from a
        // group row. Two or more selected rows switch it off.
        return Has(hlrights::ViewTimestamps) && !fCore.Nodes().Empty() && s.Selected < 2;
    };
    print.Visible = [this](const THLTimestampsCommandState& s) {
        return !s.RightsLoaded || (Has(hlrights::ViewTimestamps) && !fCore.HasOption(hlopActionDisabledPrint));
    };
    print.Run = [this](THLTimestampsCommandCall& call) { ExecuteActionPrint(call.Guid_nr, std::string()); };
    table.At(pmctsReminderAdd).Enabled = [](const THLTimestampsCommandState& s) { return s.Selected >= 1; };
    // Billing the open times: the project-item dialog of the extended list.
    THLTimestampsCommand& invoice = table.At(pmctsInvoice);
    invoice.Enabled = [this, masterOrFocusedProject](const THLTimestampsCommandState& s) {
        return !fCore.Nodes().Empty() && Has(hlrights::NewProjectItem) && masterOrFocusedProject(s.Focused);
    };
    // Accepts a client where Enabled asks for a project. A row with a client but no project
    // therefore shows the command in a disabled state, provided that the list itself has no master
    // project.
    invoice.Visible = [this](const THLTimestampsCommandState& s) {
        const TTimestampRec* focused = s.Focused;
        return Has(hlrights::NewInvoice) && Has(hlrights::NewProjectItem) && Has(hlrights::PricesVisible) &&
               !s.ReadOnly &&
               (!fList.MasterClient_Nr.empty() || !fList.MasterProject_Nr.empty() ||
                !fList.MasterParent_Project_Nr.empty() ||
                (focused && (!focused->project_nr.empty() || !focused->client_nr.empty()))) &&
               fList.OptionsExt.Contains(hltsShowInvoiceButton) && fList.ModuleActive("ProjectItems");
    };
    // Opening the row's objects: the dialogs of the extended list. An entry opens its project or task; a project or
    // task row, which has no entry key, stands for its own record ("Projekt bearbeiten" and "Aufgabe bearbeiten" of
    // its menu and its double click).
    const auto entryOrRowOf = [](const THLTimestampsCommandState& s,
                                 std::initializer_list<THLTimestampNodeType> kinds) {
        // An entry passes whatever kinds says; the kinds only matter for rows without an entry
        // key.
        if (s.EntryKey) return true;
        for (const THLTimestampNodeType kind : kinds)
            if (s.Focused && s.Focused->nodetype == kind) return true;
        return false;
    };
    table.At(pmctsEditProject).Enabled = [this, entryOrRowOf](const THLTimestampsCommandState& s) {
        // The key test stays necessary after entryOrRowOf, because an entry may have no project.
        // Example: a nttsTeilprojekt row with a project key passes, while a nttsTodo row fails
        // already at the kinds.
        return !s.NoEdits && entryOrRowOf(s, {nttsProjekt, nttsTeilprojekt}) && !s.ReadOnly && s.Focused &&
               Set(s.Focused->project_nr) && Has(hlrights::ViewProject);
    };
    table.At(pmctsEditTodo).Enabled = [this, entryOrRowOf](const THLTimestampsCommandState& s) {
        return !s.NoEdits && entryOrRowOf(s, {nttsTodo}) && !s.ReadOnly && s.Focused && Set(s.Focused->todo_nr) &&
               Has(hlrights::ViewTodos);
    };
    table.At(pmctsEditProjectitem).Enabled = [this](const THLTimestampsCommandState& s) {
        // Only the item's own row qualifies. An entry that merely belongs to a project item does
        // not open it from here, and the invoice item below follows the same rule.
        return !s.NoEdits && !s.ReadOnly && s.Focused && s.Focused->nodetype == nttsProjectItem &&
               Has(hlrights::EditProjectItem);
    };
    table.At(pmctsEditInvoiceitem).Enabled = [this](const THLTimestampsCommandState& s) {
        return !s.NoEdits && !s.ReadOnly && s.Focused && s.Focused->nodetype == nttsInvoiceItem &&
               Has(hlrights::EditInvoice);
    };
    table.At(pmctsEditUser).Enabled = [](const THLTimestampsCommandState& s) {
        // The type of the row does not matter, only that its record names a user.
        return s.Focused && !s.Focused->user_nr.empty() && s.Focused->user_nr != HLEmptyGuid;
    };
}

// Lets the OnActionNewClicked handler create an entry. The handler returns the key through guid_nr
// and asks for a reread through its flag; the list is then read with that key. The caller receives
// the key as well, since the argument is a reference.
bool THLTimestampsEntryCommands::ExecuteActionNew(std::string& guid_nr) {
    if (!CheckEnabled(pmctsNew, guid_nr)) return false;
    // Cleared after the check, which still needs the key passed in, so that the handler starts
    // without the key of an existing entry.
    guid_nr.clear();
    bool reread = false;
    Events.OnActionNewClicked(guid_nr, reread);
    if (reread) ReadList(guid_nr);
    return reread;
}

// Opens the given entry, or the selected one when the key is empty. The key is passed by value, so
// this substitution stays inside the method.
bool THLTimestampsEntryCommands::ExecuteActionEdit(std::string guid_nr) {
    if (!CheckEnabled(pmctsEdit, guid_nr)) return false;
    if (guid_nr.empty() && SelectedData()) guid_nr = SelectedData()->times_nr;
    bool reread = false;
    Events.OnActionEditClicked(guid_nr, reread);
    if (reread) ReadList(guid_nr);
    return reread;
}

// The key serves only the check; what gets deleted is the selection. The result is false because
// no reread is asked of the caller.
bool THLTimestampsEntryCommands::ExecuteActionDelete(std::string guid_nr) {
    if (!CheckEnabled(pmctsDelete, guid_nr)) return false;
    THLTimestampsMoveCommands(fContext).DeleteSelected(true);
    return false;
}

bool THLTimestampsEntryCommands::ExecuteActionPrint(std::string guid_nr, const std::string&) {
    if (!CheckEnabled(pmctsPrint, guid_nr)) return false;
    if (guid_nr.empty() && SelectedData()) guid_nr = SelectedData()->times_nr;
    // Without a registered print output the action ends silently. Printing changes no entry, hence
    // the constant false below.
    if (Services.Outputs.Print) (*Services.Outputs.Print)(guid_nr, true);
    return false;
}

} // namespace hl
