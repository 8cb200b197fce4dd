#pragma once
// The list widget of every list (TqdHLCustomTree): a tree view over the item model of a list core with the main
// toolbar, the views toolbar, the drop-down menus of the views and visibility buttons, the context menu and the
// column chooser, all built from the core's commands table and menu values. The widget only shows the core and
// forwards the user's actions (clicks, keys, header clicks, moved and resized columns) to it.
#include "core/HLIncludesRecords.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QRect>
#include <QTreeView>

#include <QWidget>

class QMenu;
class QPainter;
class QTimer;
class QToolBar;

namespace hl {

class THLItemChangedReceiver;

// A small colour box at the left of a cell: the rectangle shrunk by 2, a square of side min(height, 14) at its
// left edge (centred in the height before shrinking), white with a border in the colour's shadow tone, inside
// either a vertical gradient from the colour to 90 % of its lightness (twotone) or the plain colour. Afterwards the
// rectangle starts 2 pixels right of the square and its top is 0.
void HLPaintColorBox(QPainter& painter, QRect& rect, bool twotone, TColor color);

class TqdHLTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TqdHLTreeView(TqdHLTreeModel& model, QWidget* parent = nullptr);
    std::function<void()> Refresh = [this] { fModel.List().Read(); }; // F5; by default the list read again
    // Runs a key's action, which may change the rows (the list widget shows its state afterwards); by default the
    // action alone.
    std::function<void(const std::function<void()>&)> RunAction = [](const std::function<void()>& action) { action(); };
    // Shows the menu that a click on a cell opens, at the global position; by default none is shown.
    std::function<void(const THLMenuItems&, const QPoint&)> CellMenu = [](const THLMenuItems&, const QPoint&) {};

    // Edits the cell of the current row that the list edits in place; false when it has none.
    bool EditCurrent();
    bool Editing() const { return state() == EditingState; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Rows of a list are taken as they enter only where they may drop (as each move then decides).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Tab and Shift+Tab in an editor go on to the next or previous cell of the row that the list edits; in a grid
    // to the next one of the following rows too, and Enter goes on to it without editing.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Tab and Shift+Tab in a grid move between its editable cells and leave it after the last one.
    bool focusNextPrevChild(bool next) override;

private:
    void Act(const std::function<void()>& action);
    // The command of the commands table that the key runs (none for the keys the list base handles on key up).
    std::optional<THLListCommand> KeyCommand(const QKeyEvent& event) const;
    // Whether the list's cells are a keyboard grid (CellGrid or EditOnClick).
    bool Grid() const;
    // The next (or previous) visible cell in the header's order, only the ones the list edits when asked, and on
    // the following (or earlier) rows too when asked; none at the end.
    QModelIndex NextCell(const QModelIndex& from, bool forward, bool editableOnly, bool acrossRows) const;
    // The grid's keys outside an editor (the cursor keys left and right, typing): true when taken.
    bool GridKey(QKeyEvent* event);
    TqdHLTreeModel& fModel;
};

class TqdHLCustomTree : public QWidget {
    Q_OBJECT
public:
    // The widget keeps the core's events OnDisplaystatus and OnDropDown for itself.
    explicit TqdHLCustomTree(TqdHLListCore& list, QWidget* parent = nullptr);
    ~TqdHLCustomTree() override;

    TqdHLListCore& List() { return fList; }
    TqdHLTreeModel& Model() { return fModel; }
    TqdHLTreeView* View() { return fView; }
    QToolBar* Toolbar() { return fToolbar; }
    QToolBar* ViewsToolbar() { return fViewsToolbar; }
    // The filter toolbar: the commands of the filter bar when the list has one (else they sit on the main bar).
    QToolBar* FilterToolbar() { return fFilterToolbar; }
    // How the list's screen answers the item-changed broadcast (qdHLItemChangedForms.h walks the windows for
    // them); none: the list takes no part. Not owned.
    THLItemChangedReceiver* ItemChangedReceiver = nullptr;

    // Initialize (settingsid) and Read of the core, shown.
    void Initialize(int settingsid = 0);
    bool Read(const std::string& guid = std::string());
    // A change of the core's rows from outside (a broadcast's answer), which announces itself row by row; then the
    // state shown anew.
    void ChangeRows(const std::function<void()>& change);
    // Runs what a key or a click on the list starts; a failure (a read of a lost connection) is shown in the
    // window as an error message instead of leaving the handler.
    void Reported(const std::function<void()>& action);
    // Runs a command as a click on its button or menu item does.
    void ExecuteCommand(int command, const std::string& value = std::string(), const std::string& name = "");
    // The menu of the values (a separator for "-", a submenu for items with items).
    QMenu* BuildMenu(const THLMenuItems& items, QWidget* parent);
    // The toolbars, the column layout and the selection as the core holds them.
    void ShowState();
    // The same list in a window of its own (owned by the parent form, freed when closed) under the tree GUID, with
    // this list's options and its before-read event, read with the record to select; null when the list kind
    // makes no new list.
    QWidget* OpenInWindow(QWidget* parentForm, const std::string& caption, const std::string& guid,
                          const std::string& treeGuid);

private:
    // The drop-down menu of a button filled anew from the values.
    void FillMenu(QMenu* menu, const THLMenuItems& items);
    void BuildToolbars();
    void ShowColumns();
    // The current row on the record the list keeps focused, when it is elsewhere.
    void FocusKeyNode();
    // The rows expanded and collapsed as the list's nodes are.
    void ShowExpansion();
    TqdHLListCore& fList;
    TqdHLTreeModel fModel;
    TqdHLTreeView* fView = nullptr;
    QToolBar* fToolbar = nullptr;
    QToolBar* fViewsToolbar = nullptr;
    QToolBar* fFilterToolbar = nullptr;
    QTimer* fBlinkTimer = nullptr;
    bool fShowing = false;
    // The first-column spans of the rows below the parent, by the list's definition.
    void SpanRows(const QModelIndex& parent);
    THLConnections fEvents; // the subscriptions to the list's events
    bool fEnabledBeforeFetch = true;
    int fPositionBeforeReset = 0; // the scroll position when a new tree comes
};

} // namespace hl
