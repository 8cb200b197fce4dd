#pragma once
// The client list on the list core: its definition (columns and query, with the core's header state and visibility
// mode taken over before every statement), the rows through the tree builder, the sort rules, renaming a client in
// place with its broadcast, one client read again in place, and the answers to the item-changed broadcast.
#include "core/HLHook.h"
#include "model/HLItemChanged.h"
#include "screens/clients/HLClientsListChanges.h"
#include "screens/clients/HLClientsRows.h"
#include "screens/clients/HLTreeClientsBase.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

// The keys held while dropping: Shift moves, Ctrl copies, neither asks.
struct THLDropKeys {
    bool Shift = false, Ctrl = false;
};

class THLClientsListBinding : public IHLListDefinition, public IHLRecordListRows {
public:
    // The model must live as long as the binding.
    explicit THLClientsListBinding(TqdHLTreeClientsBase& list) : fList(list) {}

    // Reads one client again (AddClientEntry): its row updated in place, moved when its group changed, added when
    // new, removed when the query no longer returns it. The client's node, or null.
    const THLTreeNode* RefreshClient(TqdHLListCore& core, const std::string& client_nr, bool ReSort = true,
                                     bool ClearSel = false, bool SelectItem = false);
    // Clears the selection, then selects and focuses the client's row, its group expanded; false when it is not
    // listed.
    bool SelectNr(TqdHLListCore& core, const std::string& client_nr) override;
    // Removes the client's row (and a group row it leaves empty); false when it is not listed.
    bool RemoveNr(TqdHLListCore& core, const std::string& client_nr) override;
    const THLTreeNode* RefreshRecord(TqdHLListCore& core, const std::string& nr, bool ReSort, bool ClearSel,
                                     bool SelectItem) override {
        return RefreshClient(core, nr, ReSort, ClearSel, SelectItem);
    }
    // The focused row's client: empty on a group row or without a focused row, the all-zero number on the
    // all-clients row.
    std::string SelectedClient_Nr(const TqdHLListCore& core) const;
    // ";"-joined numbers of the selected client rows, of all client rows.
    std::string SelectedListClient_Nr(const TqdHLListCore& core) const;
    std::string AllListClient_Nr(const TqdHLListCore& core) const;
    // The check marks of the client rows as the list's checked clients (FilterGUIDS), in the order of the rows.
    void TakeCheckMarks(const TqdHLListCore& core);

    // The rename in place: stores the client's new name (true when stored), by default on the list's connection (its
    // context's when none was given) as the list's user.
    std::function<bool(const std::string& client_nr, const std::string& name)> StoreClientName =
        [this](const std::string& client_nr, const std::string& name) { return StoreName(client_nr, name); };
    // The user may edit clients (the edit command is enabled and the right is held); by default the list's right.
    std::function<bool()> CanEditClient = [this] { return fList.HasRight(hlrights::EditClient); };
    // Projects dropped onto a client row: the project list's class name, the dragged project (the project list's
    // focused one), the keys held while dropping, and the move and the copy (true when done; then the project list
    // reads again and the selection-changed event follows).
    std::string ProjectListClass = "TqdHLTreeProjects";
    std::function<std::string()> DraggedProject = [] { return std::string(); }; // the widget asks the drag's list
    std::function<THLDropKeys()> DropKeys = [] { return THLDropKeys{}; };       // the widget tests the keyboard
    // The widget moves and copies through the project area; until then nothing is moved or copied.
    std::function<bool(const std::string& project_nr, const std::string& client_nr)> MoveProject =
        [](const std::string&, const std::string&) { return false; };
    std::function<bool(const std::string& project_nr, const std::string& client_nr)> CopyProject =
        [](const std::string&, const std::string&) { return false; };
    // After a moved or copied project: the project lists read again.
    std::function<void()> AfterProjectDrop = [] { HLItemChanged(hlitProject, hlicsRereadList); };
    // Files dropped onto the list from the desktop: the row under the drop becomes the focused one; without a client
    // there the information "Sie müssen erst einen Kunden auswählen"; else the files are offered in turn (a link
    // replaced by its target) as documents of the client until one was added. AddDocument offers one file (true when
    // it was added); none: the list takes no files. True when a document was added.
    std::optional<THLHook<bool(const std::string& file, const std::string& client_nr)>> AddDocument;
    bool AcceptsFiles(const TqdHLListCore& core) const;
    bool DropFiles(TqdHLListCore& core, const std::vector<std::string>& files, const THLTreeNode* target);
    // The statement of the last read (the exports run it again); empty before the first read.
    THLListSQL LastRead;
    // Escape held on the list's window, asked every 100 rows of a read: the read stops there, the rows read so far
    // stay and ReadingAborted tells the read was stopped. The widget tests the keyboard; until then a read runs to its
    // end.
    std::function<bool()> EscapePressed = [] { return false; };
    bool ReadingAborted = false;
    // The client dialog: a new client for an empty number (the new number written back) or the client; true when
    // it was saved. Absent: no new and edit commands.
    std::optional<THLHook<bool(std::string& client_nr)>> OpenClient;
    // New (Insert) and edit (Enter, a double click on a client row) through OpenClient, by the commands' rules.
    bool HasAction(THLListAction action) const override;
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool DoubleClick(const THLTreeNode& node) override;
    // The context menu for the column under the mouse (the commands' menus); none by default: the commands table's.
    std::function<std::optional<THLMenuItems>(const TqdHLListCore& core, int column)> ContextMenuOf =
        [](const TqdHLListCore&, int) { return std::optional<THLMenuItems>(); };
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override {
        return ContextMenuOf(core, column);
    }
    // The receiver that sends the list's own broadcasts (it does not hear them again).
    const THLItemChangedReceiver* Sender = nullptr;

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    // The all-clients row first in either direction; then by the column's value (see the .cpp).
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    bool SpansRow(const THLTreeNode& node) const override { return node.Kind != ntclClient; }
    // Only client rows carry a check box (not the all-clients row, not the group rows).
    bool HasCheckBox(const TqdHLListCore&, const THLTreeNode& node) const override { return node.Kind == ntclClient; }
    // Group rows bold navy, the all-clients row bold, inactive clients grey, the client's colour or the relation
    // state's gradient or the check mark's tint under the name, the comment's corner mark.
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    // The focused client row's main-workgroup and main-contact cells carry a drop-down arrow (a list that is not
    // read only and makes its menus); a click on one opens the choice of the main workgroup or contact.
    bool ShowsDropDown(const TqdHLListCore& core, const THLTreeNode& node, int column) const;
    std::optional<THLMenuItems> CellClickMenu(const TqdHLListCore& core, const THLTreeNode& node,
                                              int column) const override;
    int EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;
    bool HasFilter() const override;
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override;
    // Shift moves, Ctrl copies, else the question "Projekt verschieben/kopieren" decides.
    bool Drop(const std::string& source, const THLTreeNode& target) override;

private:
    bool StoreName(const std::string& client_nr, const std::string& name) const;

    TqdHLTreeClientsBase& fList;
    std::unique_ptr<THLClientsTreeBuilder> fBuilder;
    THLTreeNode fScratch; // the core's node of each query row: the builder places the rows itself
    TqdHLListCore* fCore = nullptr;
    THLConnection fEscape;
};

// A client list as a receiver of the broadcast; the list's own broadcasts go out as the receiver's. The core and the
// binding must outlive the receiver.
class THLClientsItemChangedReceiver : public THLRecordListReceiver {
public:
    THLClientsItemChangedReceiver(TqdHLListCore& core, THLClientsListBinding& binding)
        : THLRecordListReceiver(kHLClientsListKind, core, binding) {
        binding.Sender = this;
    }
};

} // namespace hl
