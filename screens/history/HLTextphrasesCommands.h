#pragma once
// The commands of the text phrases list: the toolbar and the context menu from the commands table, the enabled and
// visible rules, new and delete through the list's definition, the print, and the in-place edits: the shortcut in
// the cell, the group and the two flags chosen from a menu on a click into their cell, the text through the
// multi-line input dialog. A refused edit shows its message and the editor opens again. Plain C++ over the list
// core; what opens a window goes through the services the window or a test fills.
#include "core/qdHLDialogsExtInteraction.h"
#include "screens/history/HLTreeTextphrases.h"

#include <functional>
#include <string>

namespace hl {

// Ordinals are the tags of buttons and menu items: never reorder.
enum TqdHLTreeTextphrasesPopupmenuCommand : int {
    pmctpNew,
    pmctpDelete,
    pmctpPrint,
    pmctpExpandAll,
    pmctpCollapseAll,
    pmctpSetCell, // a value chosen from a cell's menu: "<column>|<value>"
};

struct THLTextphrasesServices {
    THLDialogOwner Owner = nullptr;
    // The print, the multi-line input dialog for the text ("Textbaustein ändern", "Text") and the editor of the
    // focused cell opened again after a refused edit are the widget's: by default nothing is printed, the input is
    // cancelled and no editor opens.
    std::function<bool()> Print = [] { return false; };
    // false when cancelled
    std::function<bool(std::string& text)> EditText = [](std::string&) { return false; };
    std::function<void()> EditAgain = [] {};
};

class THLTextphrasesCommands : public IHLListCommandHandler {
public:
    THLTextphrasesCommands(TqdHLListCore& core, THLTextphrasesListDefinition& definition, const THLUserContext& user);
    THLTextphrasesServices Services;

    bool CheckEnabled(int command) const;
    bool CheckVisible(int command) const;
    void ExecutePopupmenuCommand(int command, const std::string& data = std::string());
    // The text of the focused phrase through the multi-line dialog (a click into the text column, F2 there).
    bool EditFocusedText();

    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction action) const override;
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool Print(const std::string& guid, bool preview) override;
    bool DoubleClick(const THLTreeNode&) override { return true; } // the edit action has no body of its own
    std::optional<THLMenuItems> CellClickMenu(const TqdHLListCore& core, const THLTreeNode& node,
                                              int column) const override;
    bool CellHandCursor(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    int EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;

private:
    bool Right(const char* right) const;
    const TTextphraseRec* Focused() const;
    bool Apply(const THLTreeNode& node, int column, const std::string& text);
    void BuildCommands();
    TqdHLListCore& fCore;
    THLTextphrasesListDefinition& fDefinition;
    const THLUserContext& fUser;
    THLConnection fHandler;
};

} // namespace hl
