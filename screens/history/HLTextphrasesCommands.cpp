/*
 * Connects the text phrase list with its toolbar, its menus and the editing of its cells. Each
 * command is decided in CheckEnabled and CheckVisible, which the command table and the context
 * menu both use, and is carried out in ExecutePopupmenuCommand. New and Delete go on to the list
 * definition, and changes to a cell meet in Apply, whether they come from a menu, the text editor
 * or typing. Services supplies the dialogs and printing.
 */
#include "screens/history/HLTextphrasesCommands.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/lists/HLFuncsTreeRecordCommands.h"

namespace hl {

THLTextphrasesCommands::THLTextphrasesCommands(TqdHLListCore& core, THLTextphrasesListDefinition& definition,
                                               const THLUserContext& user)
    : fCore(core), fDefinition(definition), fUser(user), fHandler(core.SetCommandHandler(this)) {
    BuildCommands();
}

bool THLTextphrasesCommands::Right(const char* right) const {
    return HLUserHasRight(fUser, std::string(right));
}

const TTextphraseRec* THLTextphrasesCommands::Focused() const {
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    // The pointer form of any_cast gives null for a row that holds no text phrase, so null means
    // either no focused row or one of another kind.
    return node ? std::any_cast<TTextphraseRec>(&node->Record) : nullptr;
}

bool THLTextphrasesCommands::CheckEnabled(int command) const {
    switch (command) {
    case pmctpNew:
        return Right(hlrights::NewTextphrase) && !fCore.HasOption(hlopActionDisabledNew) && !fCore.ReadOnly;
    case pmctpDelete:
        return !fCore.HasOption(hlopActionDisabledDelete) && Focused() && !fCore.ReadOnly &&
               Right(hlrights::DeleteTextphrase);
    case pmctpPrint:
        return fCore.IsInitialized() && !fCore.Nodes().All().empty();
    case pmctpExpandAll:
        return !fCore.Nodes().All().empty() && HLHasExpandableNodes(fCore.Nodes());
    // Collapsing needs something open already; expanding stays enabled even when every node is
    // open.
    case pmctpCollapseAll:
        return HLAreNodesExpanded(fCore.Nodes()) && HLHasExpandableNodes(fCore.Nodes());
    case pmctpSetCell:
        // Tests the group column only; the column that was clicked is tested in CellClickMenu
        // before its entries are offered.
        return Focused() && fDefinition.CanEditCell(fCore, hlctpGroupname);
    default:
        return false;
    }
}

bool THLTextphrasesCommands::CheckVisible(int command) const {
    switch (command) {
    case pmctpNew:
        return HLRecordCommandVisible(fCore, hlrcNew, Right(hlrights::NewTextphrase));
    case pmctpDelete:
        return HLRecordCommandVisible(fCore, hlrcDelete, Right(hlrights::DeleteTextphrase));
    case pmctpPrint:
        return HLRecordCommandVisible(fCore, hlrcPrint, Right(hlrights::ViewTextphrases));
    case pmctpExpandAll:
    case pmctpCollapseAll:
        return true;
    // pmctpSetCell ends up here, so it is never shown as a command of its own.
    default:
        return false;
    }
}

void THLTextphrasesCommands::BuildCommands() {
    THLListCommands& table = fCore.Commands;
    // The lambdas hold this object while the table is the core's, so the table's commands depend
    // on the handler being alive.
    const THLCommandRules rules{[this](int id) { return CheckEnabled(id); },
                                [this](int id) { return CheckVisible(id); },
                                [this](TqdHLListCore&, const THLListCommand& c, const std::string& data) {
                                    ExecutePopupmenuCommand(c.Id, data);
                                },
                                {}};
    const auto command = [&](int id, const std::string& text, const std::string& hint, int image, std::uint8_t places) {
        return HLAddListCommand(table, rules, id, text, hint, image, places);
    };
    command(pmctpPrint, "&Drucken", "Drucken", 3, hlcpMainToolbar)->Shortcut = "Ctrl+P";
    command(pmctpCollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar);
    command(pmctpExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    command(pmctpDelete, "Löschen", "Textbaustein löschen", 1, hlcpMainToolbar);
    command(pmctpNew, "Neuer Textbaustein", "Neuer Textbaustein", 0, hlcpMainToolbar);
    // Has no caption, image or place because it only serves the entries of the cell menus, which
    // need a command to run.
    command(pmctpSetCell, std::string(), std::string(), -1, hlcpNone);
}

void THLTextphrasesCommands::ExecutePopupmenuCommand(int command, const std::string& data) {
    switch (command) {
    case pmctpNew:
        // New and Delete call the definition directly and so bypass this class's ExecuteAction;
        // their rules must therefore be tested here.
        if (CheckEnabled(command)) fDefinition.ExecuteAction(THLListAction::New, std::string());
        break;
    case pmctpDelete:
        if (CheckEnabled(command)) fDefinition.ExecuteAction(THLListAction::Delete, fCore.FocusedKey());
        break;
    case pmctpPrint:
        // No test is needed at this point, as Print asks CheckEnabled itself.
        Print(std::string(), false);
        break;
    case pmctpExpandAll:
        fCore.FullExpand();
        break;
    case pmctpCollapseAll:
        fCore.FullCollapse();
        break;
    case pmctpSetCell: {
        // The data is "column|value" as CellClickMenu builds it: "4|J" sets column 4 to "J".
        // Splitting at the first bar keeps further bars in a group name intact. Without a bar or a
        // focused row nothing is changed.
        const std::size_t bar = data.find('|');
        const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
        if (bar == std::string::npos || !node) break;
        Apply(*node, std::atoi(data.substr(0, bar).c_str()), data.substr(bar + 1));
        break;
    }
    default:
        break;
    }
    // Reached by every command, including those that were refused or did nothing.
    fCore.DisplayStatus();
}

bool THLTextphrasesCommands::EditFocusedText() {
    const TTextphraseRec* rec = Focused();
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    if (!rec || !node || !fDefinition.CanEditCell(fCore, hlctpText)) return false;
    // The editor gets a copy, so cancelling leaves the record untouched; only Apply passes the new
    // text on.
    std::string text = rec->text;
    if (!Services.EditText(text)) return false;
    return Apply(*node, hlctpText, text);
}

std::optional<THLMenuItems> THLTextphrasesCommands::ContextMenu(const TqdHLListCore&, int) const {
    THLMenuItems items;
    const auto item = [&](const std::string& caption, int id, int image) {
        // Hidden commands drop out, while disabled ones remain visible in the menu.
        if (!CheckVisible(id)) return;
        THLMenuItem m = HLMenuItem(caption, id, std::string(), false, 0, image);
        m.Enabled = CheckEnabled(id);
        items.push_back(std::move(m));
    };
    // On a row without a text phrase neither New nor Delete is offered, though New may still be
    // enabled in the toolbar.
    if (Focused()) {
        item("Neuer Textbaustein", pmctpNew, 0);
        item("&Löschen", pmctpDelete, 1);
    }
    if (HLHasExpandableNodes(fCore.Nodes())) {
        items.push_back(HLMenuSeparator());
        item("Alles zuklappen", pmctpCollapseAll, 66);
        item("Alles aufklappen", pmctpExpandAll, 67);
    }
    items.push_back(HLMenuSeparator());
    item("Liste &drucken\t\t\t" + HLShortcutText("Ctrl+P"), pmctpPrint, 3);
    // The separators above are added without regard to entries that were left out, so doubled ones
    // are removed at the end.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

bool THLTextphrasesCommands::HasAction(THLListAction action) const {
    // Edit is refused whatever the definition answers; a text phrase is changed through its cells
    // and EditFocusedText.
    return action != THLListAction::Edit && fDefinition.HasAction(action);
}

bool THLTextphrasesCommands::ExecuteAction(THLListAction action, const std::string& guid) {
    if (action == THLListAction::New && !CheckEnabled(pmctpNew)) return false;
    if (action == THLListAction::Delete && fCore.HasOption(hlopActionDisabledDelete)) return false;
    return fDefinition.ExecuteAction(action, guid);
}

bool THLTextphrasesCommands::Print(const std::string&, bool) {
    // Both arguments are ignored, so each caller gets the same printout. The service is not called
    // when the list is empty or not yet initialized.
    return CheckEnabled(pmctpPrint) && Services.Print();
}

// The group column offers the group names, the two flag columns "J" and "N", the current value ticked.
std::optional<THLMenuItems> THLTextphrasesCommands::CellClickMenu(const TqdHLListCore& core, const THLTreeNode& node,
                                                                  int column) const {
    const auto* rec = std::any_cast<TTextphraseRec>(&node.Record);
    // Shortcut and text are free input and have no fixed choices, so they get no menu; neither
    // does a row without a text phrase or a cell that may not be edited.
    if (!rec || column == hlctpShortcut || column == hlctpText || !fDefinition.CanEditCell(core, column))
        return std::nullopt;
    THLMenuItems items;
    const auto choice = [&](const std::string& value, bool current) {
        // The column travels in the data because the command itself only knows the focused row.
        // ExecutePopupmenuCommand splits this string, so the two must change together.
        items.push_back(
            HLMenuItem(value, pmctpSetCell, std::to_string(column) + "|" + value, current, column == 0 ? 1 : 2));
    };
    if (column == hlctpGroupname) {
        for (const std::string& group : HLTextphraseGroupsToList()) choice(group, group == rec->Groupname);
    } else {
        // Every column that is not handled before counts as the active flag; a further editable
        // column would need its own case here.
        const bool flag = column == hlctpIsGlobal ? rec->IsGlobal : rec->Active;
        choice("J", flag);
        choice("N", !flag);
    }
    return items;
}

bool THLTextphrasesCommands::CellHandCursor(const TqdHLListCore& core, const THLTreeNode& node, int column) const {
    // Asking for the menu itself keeps the cursor and the click in agreement. It also builds the
    // whole menu, group names included, each time the cursor is checked.
    return CellClickMenu(core, node, column).has_value();
}

int THLTextphrasesCommands::EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const {
    return fDefinition.EditColumn(core, node);
}

bool THLTextphrasesCommands::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    return Apply(node, column, text);
}

bool THLTextphrasesCommands::Apply(const THLTreeNode& node, int column, const std::string& text) {
    if (fDefinition.SetCellText(node, column, text)) return true;
    // A refusal without a message stays silent and is reported only by the result.
    if (fDefinition.Message.empty()) return false;
    HLShowErrorMessageOnForm(Services.Owner, fDefinition.Message);
    // After the message only the shortcut column is opened for input again; in other columns the
    // user has to start anew.
    if (column == hlctpShortcut) Services.EditAgain();
    return false;
}

} // namespace hl
