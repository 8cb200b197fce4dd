/*
 * Shows a list core as a Qt tree view under three toolbars and turns mouse, keyboard, header and
 * menu input into calls on that core. Keys and drops in the view go through RunAction, which
 * reports a failure and then calls ShowState; ShowState rebuilds toolbars, columns, expansion and
 * focus from the core. That rebuilding fires the same Qt signals as the user does, so fShowing
 * marks it and the header and selection handlers return while it is set. While the model is
 * changing its rows, showing waits until ChangeRows finds the change finished. The core is held by
 * reference and has to outlive the widget, whose destructor closes it.
 */
#include "ui/lists/widgets/qdHLCustomTree.h"

#include "core/HLFuncsTranslate.h"
#include "core/qdGraphicFuncs.h"
#include "core/qdHLDialogsFailure.h"
#include "ui/HLFuncsUserSettings.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdToolbarLegende.h"
#include "ui/lists/widgets/qdHLTreeDelegate.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"
#include "ui/qdHLIconsLists.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace hl {

namespace {

// The alternate colour of every other leaf row (RGB 247, 247, 255).
const QColor kAlternateRow(247, 247, 255);

// The number of a command's picture in the button list (the one picture table); -1: none.
int ButtonImage(int index) {
    // A missing picture table gives -1 as well, so callers need to test for a negative number and
    // nothing else.
    const TqdImageList* images = GetButtonImages(false);
    return images && index >= 0 && index < images->Count() ? index : -1;
}

// The width a column needs for its caption and the texts of the first rows at the view's font: a column is at
// least that wide, up to its maximum (a column of fixed width or with a header picture keeps its width).
int NeededWidth(const QTreeView& view, const TqdHLListCore& list, int column) {
    const THLTreeColumn& c = list.Columns()[static_cast<std::size_t>(column)];
    if (c.ImageIndex >= 0 || c.MinWidth == c.MaxWidth) return c.Width;
    // The caption sets the starting width: one of 60 pixels gives 60 + 12 + 14 = 86, which leaves
    // room for the sort arrow. Measuring stops after 300 rows because ShowColumns repeats it for
    // the visible columns whenever the state is shown.
    constexpr int kMargin = 12, kSortIndicator = 14, kPicture = 20, kRows = 300;
    const QFontMetrics plain(view.font());
    QFont boldFont = view.font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    int width = plain.horizontalAdvance(HLQ(c.Caption)) + kMargin + kSortIndicator;
    int rows = 0;
    for (const THLTreeNode* node : list.Nodes().All()) {
        // Rows are counted before the tests below, so spanning and blank rows use up part of the
        // 300 too.
        if (++rows > kRows) break;
        if (list.SpansRow(*node)) continue;
        const QString text = HLQ(node->Value(static_cast<std::size_t>(column)));
        if (text.trimmed().isEmpty()) continue;
        const std::optional<THLCellStyle> style = list.CellStyle(*node, column);
        // A font style set for the cell wins over the row's. Bold text is wider, so measuring it
        // with the plain font would cut it off.
        const THLFontStyles font = style && style->FontStyle ? *style->FontStyle : node->FontStyle;
        int need = (font.Contains(fsBold) ? bold : plain).horizontalAdvance(text) + kMargin;
        // a cell's own picture (a state, a shield) stands before its text in any column
        if (style && style->ImageList != hlciNone && style->ImageList != hlciNodeImage && style->ImageIndex >= 0 &&
            column != HLFirstVisibleColumn(list.Columns()))
            need += kPicture;
        if (column == HLFirstVisibleColumn(list.Columns())) {
            // Counts the ancestors that have a parent themselves, which leaves out the root. A
            // node directly under the root has depth 0 and needs one indentation for its branch
            // mark; its child has depth 1 and needs two, 40 pixels at an indentation of 20.
            int depth = 0;
            for (const THLTreeNode* p = node->Parent.get(); p && p->Parent; p = p->Parent.get()) ++depth;
            const bool picture = style
                                     ? style->ImageList != hlciNone && (style->ImageIndex >= 0 || node->ImageIndex >= 0)
                                     : node->ImageIndex >= 0;
            need += view.indentation() * (depth + 1) + (picture ? kPicture : 0);
        }
        width = std::max(width, need);
    }
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With Width 80 and MaxWidth 200, a need of 230 gives 200 and a need of 50 gives 80;
    // with MaxWidth 0 the result is 80.
    return std::clamp(width, c.Width, std::max(c.Width, c.MaxWidth));
}

} // namespace

// Paints a square colour box at the left of rect and then moves rect's left edge past it, so the
// caller can go on drawing in what remains. The painter's pen and brush are restored.
void HLPaintColorBox(QPainter& painter, QRect& rect, bool twotone, TColor color) {
    const QRect shrunk = rect.adjusted(2, 2, -2, -2);
    // The box is at most 14 pixels high and is centred in the row: a rect 20 high shrinks to 16,
    // gives a side of 14 and an offset of 3; one 16 high shrinks to 12 and gives a side of 12 and
    // an offset of 2.
    const int side = std::min(shrunk.height(), 14);
    const QRect box(shrunk.left(), rect.top() + (rect.height() - side) / 2, side, side);
    // Qt reports a hue of -1 for a grey, hence the lower bound of 0 below; at saturation 0 the hue
    // has no effect. The second bound keeps a dark colour's lightness from turning negative.
    const QColor c = HLQColor(color);
    // The shadow tone: the HLS luminance (0 to 240) lowered by 50.
    const QColor shadow = QColor::fromHslF(std::max(0.0f, c.hslHueF()), c.hslSaturationF(),
                                           std::max(0.0f, c.lightnessF() - 50.0f / 240.0f));
    painter.save();
    painter.fillRect(box, Qt::white);
    painter.setPen(shadow);
    painter.setBrush(Qt::NoBrush);
    // With a pen one pixel wide, drawRect covers one pixel more to the right and below than its
    // rectangle, so the frame is drawn one smaller to stay inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect inner = box.adjusted(1, 1, -1, -1);
    if (twotone)
        DrawGradient(painter, inner, gtVertical, {color, ScaleColorLightness(color, 0.9)});
    else
        painter.fillRect(inner, c);
    painter.restore();
    // QRect::right() is the last pixel inside, so 1 leads past the box and 2 more make the gap. A
    // box at left 2 with side 14 ends at 15, and the new left edge is 18.
    rect.setLeft(box.right() + 1 + 2);
    rect.setTop(0);
}

// --- the view ---------------------------------------------------------------------------------------------------

TqdHLTreeView::TqdHLTreeView(TqdHLTreeModel& model, QWidget* parent) : QTreeView(parent), fModel(model) {
    setModel(&model);
    // Lets the view take one row's height for all rows instead of measuring them singly, which
    // keeps long lists quick. A delegate that gave rows different heights would be laid out
    // wrongly.
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setRootIsDecorated(true);
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    // ShowColumns chooses the column that takes up the spare width, so the last one must not
    // stretch on its own.
    header()->setStretchLastSection(false);
    // A double click runs a command and F2 edits (EditCurrent); rows move by dragging where the list allows it.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Without tracking, Qt sends mouse moves just while a button is held, and mouseMoveEvent could
    // not change the cursor on hovering.
    viewport()->setMouseTracking(true); // the hand over the cells that open a menu
    // The header background: a gradient from the list-header colour down to that colour at 90 % of its lightness.
    const QColor top(241, 241, 255);
    const QColor bottom = QColor::fromHslF(top.hslHueF(), top.hslSaturationF(), top.lightnessF() * 0.9);
    header()->setStyleSheet(QString("QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                    "stop:0 %1, stop:1 %2); border: none; border-right: 1px solid %3; "
                                    "border-bottom: 1px solid %3; padding: 2px 4px; }")
                                .arg(top.name(), bottom.name(), bottom.darker(115).name()));
}

// The tint is filled in before the base class draws, so text and pictures land on top of it, and
// selected rows are left to the selection colour. The row number counts within the parent, so rows
// 0, 2 and 4 of each group are tinted and the pattern starts anew under the next parent.
void TqdHLTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const THLTreeNode* node = fModel.Node(index);
    if (fModel.List().HasOption(hlopAlternatingColors) && node && node->Children.empty() && index.row() % 2 == 0 &&
        !selectionModel()->isSelected(index))
        painter->fillRect(option.rect, kAlternateRow);
    QTreeView::drawRow(painter, option, index);
}

// The text for an empty list is drawn after the base class has finished, since a second painter
// cannot be opened on the viewport while the first one is active.
void TqdHLTreeView::paintEvent(QPaintEvent* event) {
    HLGuardHandler([&] {
        QTreeView::paintEvent(event);
        if (fModel.rowCount() > 0) return;
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(viewport()->rect().adjusted(8, 12, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         HLQ(fModel.List().Display().EmptyListText));
    });
}

// Looks up the list command that belongs to a key. The keys in the switch are left out because
// keyPressEvent and keyReleaseEvent treat them separately, and while a cell is being edited the
// keys belong to its editor.
std::optional<THLListCommand> TqdHLTreeView::KeyCommand(const QKeyEvent& event) const {
    switch (event.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F5:
        return std::nullopt;
    default:
        break;
    }
    if (state() == EditingState) return std::nullopt;
    // The portable text is the same in every interface language, for example "Ctrl+K", so it can
    // be compared with the shortcuts kept in the commands table.
    const QString keys = QKeySequence(event.keyCombination()).toString(QKeySequence::PortableText);
    return fModel.List().CommandOfShortcut(keys.toStdString());
}

// Opens the editor for the current row and returns true just when it really opened; keyPressEvent
// then treats F2 as used and otherwise passes the key on.
bool TqdHLTreeView::EditCurrent() {
    const QModelIndex current = currentIndex();
    const THLTreeNode* node = fModel.Node(current);
    if (!node) return false;
    // The focused cell when the list edits it, else the row's edit column.
    const int column =
        fModel.List().CellEditable(*node, current.column()) ? current.column() : fModel.List().EditColumn(*node);
    if (column < 0) return false;
    const QModelIndex cell = current.siblingAtColumn(column);
    // The cell has to become the current one first, because closeEditor later takes the edited
    // cell from currentIndex().
    setCurrentIndex(cell);
    edit(cell);
    return state() == EditingState;
}

bool TqdHLTreeView::event(QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        // The keys of the commands table go to the list before the window's shortcuts.
        if (event->type() == QEvent::ShortcutOverride)
            if (const auto* key = static_cast<QKeyEvent*>(event); KeyCommand(*key)) {
                event->accept();
                return true;
            }
        return QTreeView::event(event);
    });
}

void TqdHLTreeView::mouseMoveEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        const QModelIndex index = indexAt(event->position().toPoint());
        const THLTreeNode* node = index.isValid() ? fModel.Node(index) : nullptr;
        if (node && fModel.List().CellHandCursor(*node, index.column()))
            viewport()->setCursor(Qt::PointingHandCursor);
        else
            viewport()->unsetCursor();
        QTreeView::mouseMoveEvent(event);
    });
}

void TqdHLTreeView::mouseReleaseEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        // The base class goes first, so selection and current row are settled before an editor or
        // a menu opens on the cell.
        QTreeView::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton) return;
        const QModelIndex index = indexAt(event->position().toPoint());
        const THLTreeNode* node = index.isValid() ? fModel.Node(index) : nullptr;
        if (!node) return;
        // A click that starts an edit takes precedence over the cell's menu. visualRect leaves out
        // the indentation in the tree column while indexAt includes it, so a click beside the
        // branch mark does not open the editor.
        if (fModel.List().EditOnClick && state() != EditingState && (fModel.flags(index) & Qt::ItemIsEditable) &&
            visualRect(index).contains(event->position().toPoint())) {
            setCurrentIndex(index);
            edit(index);
            return;
        }
        if (const std::optional<THLMenuItems> items = fModel.List().CellClickMenu(*node, index.column());
            items && !items->empty())
            CellMenu(*items, viewport()->mapToGlobal(event->position().toPoint()));
    });
}

// Either flag switches on the keyboard handling by cells: GridKey, walking with Tab, and moving on
// after Enter in closeEditor.
bool TqdHLTreeView::Grid() const {
    return fModel.List().CellGrid || fModel.List().EditOnClick;
}

// Finds the next cell in the order the columns have on screen, which differs from their logical
// order once the user has moved them. Hidden columns are skipped, as are read-only cells when
// editableOnly is set. An invalid index means there is no such cell.
QModelIndex TqdHLTreeView::NextCell(const QModelIndex& from, bool forward, bool editableOnly, bool acrossRows) const {
    if (!from.isValid()) return QModelIndex();
    const int count = header()->count();
    const int step = forward ? 1 : -1;
    QModelIndex row = from;
    // The first row starts beside the given cell, later rows at their near end. With 4 columns and
    // a start at visual position 3, going forward begins at 4, so the inner loop does not run;
    // with acrossRows the row below starts at 0, without it the search ends.
    for (int visual = header()->visualIndex(from.column()) + step; row.isValid();
         row = forward ? indexBelow(row) : indexAbove(row), visual = forward ? 0 : count - 1) {
        for (; visual >= 0 && visual < count; visual += step) {
            const int column = header()->logicalIndex(visual);
            if (header()->isSectionHidden(column)) continue;
            const QModelIndex cell = row.siblingAtColumn(column);
            if (cell.isValid() && (!editableOnly || (fModel.flags(cell) & Qt::ItemIsEditable))) return cell;
        }
        if (!acrossRows) break;
    }
    return QModelIndex();
}

// Ends an edit in one of three ways: a refused text reopens its editor, a plain end is left to Qt,
// and Tab, Shift+Tab or Enter in a grid move on to another cell.
void TqdHLTreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (fModel.RefusedCell().isValid()) {
        // A refused text stays in its cell's editor (the list said why): the edit opens there again with it.
        QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Reopening waits for the event loop, when the old editor has been closed. The index is
        // persistent because rows can move until then, and the comparison drops the call if
        // another cell has been refused meanwhile. TakeRefusal comes after edit, so the refusal
        // still stands while the editor opens, and it runs even when nothing reopens, so that the
        // next closing takes the normal way.
        HLSingleShot(0, this, [this, cell = QPersistentModelIndex(fModel.RefusedCell())] {
            if (cell.isValid() && cell == fModel.RefusedCell() && state() != EditingState) {
                setFocus();
                setCurrentIndex(cell);
                edit(cell);
            }
            fModel.TakeRefusal();
        });
        return;
    }
    // Qt's own delegates end an edit by Enter with SubmitModelCache and one by Tab or Shift+Tab
    // with the next or previous item hint. Outside a grid Enter simply closes the editor.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache && Grid();
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem && !enter) {
        QTreeView::closeEditor(editor, hint);
        return;
    }
    // The edited cell's row and column: the stored text may have announced the row anew.
    const QPersistentModelIndex from(currentIndex());
    QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The base class was given NoHint, so Qt makes no move of its own on top of this one. Outside
    // a grid the search stays within the row, and Tab in its last editable cell just closes the
    // editor.
    const QModelIndex next = NextCell(from, hint != QAbstractItemDelegate::EditPreviousItem, true, Grid());
    if (!next.isValid()) return;
    setCurrentIndex(next);
    // Tab opens the editor in the new cell, while Enter merely makes that cell the current one.
    if (!enter) edit(next);
}

// Qt calls this for Tab and Shift+Tab. In a grid they step through the editable cells across the
// rows; when none is left, the base class handles the key, so the focus can leave the list.
bool TqdHLTreeView::focusNextPrevChild(bool next) {
    if (Grid() && hasFocus() && state() != EditingState)
        if (const QModelIndex cell = NextCell(currentIndex(), next, true, true); cell.isValid()) {
            setCurrentIndex(cell);
            return true;
        }
    return QTreeView::focusNextPrevChild(next);
}

// Handles the keys of a grid and returns true when the key was used. On false, keyPressEvent goes
// on with its other cases.
bool TqdHLTreeView::GridKey(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return false;
    // Keys on the number pad carry this modifier, and with it they would fail the comparison with
    // NoModifier.
    const Qt::KeyboardModifiers m = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && m == Qt::NoModifier) {
        if (const QModelIndex cell = NextCell(current, event->key() == Qt::Key_Right, false, false); cell.isValid())
            setCurrentIndex(cell);
        // Left and Right count as used even when there is no further cell, because the tree view
        // would otherwise collapse or expand the row at the edge.
        event->accept();
        return true;
    }
    // A typed character starts the edit of the focused cell and is its first one.
    const QString text = event->text();
    if (text.isEmpty() || !text[0].isPrint() || (m & (Qt::ControlModifier | Qt::AltModifier)) ||
        !(fModel.flags(current) & Qt::ItemIsEditable))
        return false;
    // The view normally has no edit triggers, and edit() refuses a trigger that is not set. This
    // one is lent for a single call and put back; if it stayed, typing would open editors in lists
    // that are not grids. Qt passes the key event on to the new editor, which is how the first
    // character gets there.
    const EditTriggers triggers = editTriggers();
    setEditTriggers(QAbstractItemView::AnyKeyPressed);
    const bool editing = edit(current, QAbstractItemView::AnyKeyPressed, event);
    setEditTriggers(triggers);
    if (editing) event->accept();
    return editing;
}

void TqdHLTreeView::dragEnterEvent(QDragEnterEvent* event) {
    HLGuardHandler([&] {
        QTreeView::dragEnterEvent(event);
        // Where the base class refused the drag, or DragOf finds no rows in its data, the answer
        // of the base class stands.
        if (!event->isAccepted() || !TqdHLTreeModel::DragOf(event->mimeData())) return;
        // The view takes any rows as they enter: the place under the mouse decides as a move there does.
        QDragMoveEvent move(event->position().toPoint(), event->possibleActions(), event->mimeData(), event->buttons(),
                            event->modifiers());
        move.setDropAction(event->dropAction());
        QTreeView::dragMoveEvent(&move);
        event->setDropAction(move.dropAction());
        event->setAccepted(move.isAccepted());
    });
}

void TqdHLTreeView::dropEvent(QDropEvent* event) {
    // Dropping changes rows, so it runs as an action like a command does: a failure is reported
    // and the state is shown afterwards.
    HLGuardHandler([&] { Act([&] { QTreeView::dropEvent(event); }); });
}

// The order of the cases decides who gets a key: grid keys, then F2, then the commands table, then
// Enter, and the base class last. Delete, Insert and F5 pass through to the base class here and
// act in keyReleaseEvent.
void TqdHLTreeView::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // A key from the commands table is kept from GridKey, so a shortcut neither moves the cell
        // nor starts an edit.
        if (Grid() && state() != EditingState && !KeyCommand(*event) && GridKey(event)) return;
        if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && state() != EditingState &&
            EditCurrent()) {
            event->accept();
            return;
        }
        if (const std::optional<THLListCommand> command = KeyCommand(*event)) {
            // The key is accepted even when its command is disabled, so it does not go on to the
            // parent widgets and trigger something else there.
            if (fModel.List().CommandEnabled(*command)) Act([&] { fModel.List().ExecuteCommand(command->Id); });
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            const Qt::KeyboardModifiers m = event->modifiers();
            Act([&] {
                fModel.List().HandleKey(hlkEnter, m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier);
            });
            event->accept();
            return;
        }
        QTreeView::keyPressEvent(event);
    });
}

// RunAction is set by the constructor of TqdHLCustomTree and has to be there before the first key
// or drop arrives; calling an empty std::function throws.
void TqdHLTreeView::Act(const std::function<void()>& action) {
    RunAction(action);
}

void TqdHLTreeView::keyReleaseEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const Qt::KeyboardModifiers m = event->modifiers();
        const bool shift = m & Qt::ShiftModifier, ctrl = m & Qt::ControlModifier, alt = m & Qt::AltModifier;
        switch (event->key()) {
        case Qt::Key_Delete:
            Act([&] { fModel.List().HandleKey(hlkDelete, shift, ctrl, alt); });
            break;
        case Qt::Key_Insert:
            Act([&] { fModel.List().HandleKey(hlkInsert, shift, ctrl, alt); });
            break;
        case Qt::Key_F5:
            // F5 reads the list again when pressed without modifiers and when the list's options
            // allow it. In the other cases nothing is read, but the event still counts as handled.
            if (!shift && !ctrl && !alt && !fModel.List().HasOption(hlopDisableRefreshWithF5)) Refresh();
            break;
        default:
            QTreeView::keyReleaseEvent(event);
            return;
        }
        event->accept();
    });
}

// --- the widget -------------------------------------------------------------------------------------------------

TqdHLCustomTree::TqdHLCustomTree(TqdHLListCore& list, QWidget* parent)
    : QWidget(parent), fList(list), fModel(list, this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fToolbar = new QToolBar(this);
    fToolbar->setIconSize(QSize(16, 16));
    fToolbar->setContextMenuPolicy(Qt::CustomContextMenu);
    fViewsToolbar = new QToolBar(this);
    fViewsToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fFilterToolbar = new QToolBar(this);
    fFilterToolbar->setIconSize(QSize(16, 16));
    fFilterToolbar->setVisible(false);
    fView = new TqdHLTreeView(fModel, this);
    // setItemDelegate does not take ownership, so the delegate gets the view as its parent and is
    // deleted with it.
    fView->setItemDelegate(new TqdHLTreeDelegate(fView));
    layout->addWidget(fToolbar);
    layout->addWidget(fFilterToolbar);
    layout->addWidget(fViewsToolbar);
    layout->addWidget(fView, 1);
    fModel.Images = GetProjectTreeImages();
    // The list's user settings convert the old column keys of all lists and are saved to the database as the list's
    // user's.
    if (!fList.Store)
        fList.Services.ConvertLegacyColumns = [this](TqdMemIniFile&) {
            HLConvertTreeOptionsColumns(fList.UsedContext());
        };
    // The blinking icons: a timer on the main thread asks the list and repaints it.
    fBlinkTimer = new QTimer(this);
    fBlinkTimer->setInterval(1000);
    HLConnect(fBlinkTimer, &QTimer::timeout, this, [this] {
        // CheckItemsStep returns the pause until the next tick, so after the first second the list
        // itself sets the pace of the blinking.
        fBlinkTimer->setInterval(fList.CheckItemsStep());
        fView->viewport()->update();
    });
    fBlinkTimer->start();
    // The rows that span (the definition's group rows), set again whenever rows come or move. Every change of rows
    // keeps the selection, the current row and the position through the model's row signals. A new tree (a read)
    // has none of the old rows: it shows its expansion and the record the list keeps focused, and the position
    // the list had.
    HLConnect(&fModel, &QAbstractItemModel::modelAboutToBeReset, this,
              [this] { fPositionBeforeReset = fView->verticalScrollBar()->value(); });
    HLConnect(&fModel, &QAbstractItemModel::modelReset, this, [this] {
        // The scroll position has to come last: expanding rows changes the height of the content,
        // and FocusKeyNode scrolls to the focused row.
        SpanRows(QModelIndex());
        ShowExpansion();
        FocusKeyNode();
        fView->verticalScrollBar()->setValue(fPositionBeforeReset);
    });
    HLConnect(&fModel, &QAbstractItemModel::layoutChanged, this, [this] { SpanRows(QModelIndex()); });
    HLConnect(&fModel, &QAbstractItemModel::rowsInserted, this,
              [this](const QModelIndex& below, int, int) { SpanRows(below); });
    fView->Refresh = [this] { Reported([this] { Read(); }); };
    fView->RunAction = [this](const std::function<void()>& action) {
        Reported(action);
        ShowState();
    };
    // The view's own expanding and collapsing is the list's state too.
    HLConnect(fView, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // ShowExpansion sets this off as well, but then it writes back the very value that was
        // read from the node.
        if (const THLTreeNode* node = fModel.Node(index)) fList.SetNodeExpanded(*node, true);
    });
    HLConnect(fView, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (const THLTreeNode* node = fModel.Node(index)) fList.SetNodeExpanded(*node, false);
    });

    // A nested call would return at once, and during a change of rows the nodes and the view do
    // not match yet; ChangeRows shows the state when the change is over.
    fEvents += fList.DisplayChanged.Connect([this] {
        if (!fShowing && !fModel.Changing()) ShowState();
    });
    // A read on the worker thread: its result comes back through the event loop, and the list is disabled
    // meanwhile.
    if (!fList.Services.PostToMainThread)
        fList.Services.PostToMainThread = [](std::function<void()> run) {
            // Without an application object there is no event loop to deliver the call, and it is
            // dropped.
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, HLGuarded(std::move(run)), Qt::QueuedConnection);
        };
    fList.Services.ApplyRows = [this](const std::function<void()>& apply) { ChangeRows(apply); };
    fEvents += fList.FetchingChanged.Connect([this](bool fetching) {
        if (fetching) {
            // The earlier state is remembered so that the end of the fetch does not enable a list
            // that was disabled before it began.
            fEnabledBeforeFetch = isEnabled();
            setEnabled(false);
        } else {
            setEnabled(fEnabledBeforeFetch);
        }
    });
    fEvents += fList.DropDownRequested.Connect([this](int command) {
        QToolBar* bar = fToolbar;
        QAction* button = HLFindToolbutton(bar, command);
        // The assignment inside the call makes bar the toolbar that was searched last, because
        // widgetForAction finds a button only in the toolbar that holds it.
        if (!button) button = HLFindToolbutton(bar = fFilterToolbar, command);
        if (QWidget* w = button ? bar->widgetForAction(button) : nullptr)
            if (auto* tool = qobject_cast<QToolButton*>(w)) tool->showMenu();
    });
    // "Funktionsübersicht anzeigen": the legend of the main and filter toolbars, under the main toolbar
    fEvents += fList.LegendRequested.Connect([this] { ShowToolbarLegend(fToolbar, fFilterToolbar, this, 1, -1, -1); });
    HLConnect(fToolbar, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = BuildMenu(fList.BuildToolbarConfigMenu(), this);
        // popup returns at once and nothing here holds the menu afterwards, so it deletes itself
        // on closing. Otherwise the menus would pile up as children of the widget.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(fToolbar->mapToGlobal(at));
    });
    fView->CellMenu = [this](const THLMenuItems& items, const QPoint& at) {
        QMenu* menu = BuildMenu(items, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    };
    HLConnect(fView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // For a scroll area Qt gives this position in viewport coordinates. That suits columnAt,
        // and it is why the viewport does the mapping to the screen below.
        const THLMenuItems items = fList.BuildContextMenu(fView->columnAt(at.x()));
        if (items.empty() || !fList.HasOption(hlopUseContextPopupmenu)) return;
        QMenu* menu = BuildMenu(items, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(fView->viewport()->mapToGlobal(at));
    });
    QHeaderView* header = fView->header();
    HLConnect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
        if (!fList.HasOption(hlopCreateHeaderPopupmenu)) return;
        const THLMenuItems views = fList.BuildViewsMenu();
        // The header's menu is the column submenu of the views menu, found by its caption. If
        // BuildViewsMenu words that caption differently, the header opens no menu.
        for (const THLMenuItem& item : views)
            if (item.Caption == "Spalten ein/ausblenden") {
                QMenu* menu = BuildMenu(item.Items, this);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(header->mapToGlobal(at));
            }
    });
    HLConnect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (fShowing) return;
        // The loaded rows are sorted as a new order of the model's rows, the selection and the position kept by
        // them; a list whose statement orders its groups reads again.
        Reported([&] { fList.HeaderClick(column); });
        ShowState();
    });
    HLConnect(header, &QHeaderView::sectionMoved, this, [this, header](int column, int, int) {
        // ShowColumns moves and resizes sections itself. Without this test and the one for
        // resizing, those changes would reach the list as if the user had made them.
        if (fShowing) return;
        fList.ColumnMoved(column, header->visualIndex(column));
    });
    HLConnect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!fShowing) fList.ColumnResized(column, width);
    });
    HLConnect(fView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        Reported([&] {
            // The list gets the double click first, and the edit action follows just when it did
            // not use it. This return leaves the inner lambda alone, so ShowState is still called.
            if (const THLTreeNode* node = fModel.Node(index); node && fList.DoubleClick(*node)) return;
            if (fList.HasAction(THLListAction::Edit) && !fList.HasOption(hlopActionDisabledEdit))
                fList.ExecuteAction(THLListAction::Edit);
        });
        ShowState();
    });
    // These two connections belong to the view's present selection model. Calling setModel on the
    // view later would give it a new one, and the list would no longer hear of focus and
    // selection.
    HLConnect(fView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // A row the view loses with a change of the rows (a new tree) leaves the list's focus to the list.
        if (fShowing || (!current.isValid() && fModel.Changing())) return;
        // Keeps at most one node focused: the flag is taken from all nodes, with their selection
        // left as it is, and then given to the new current row.
        for (const THLTreeNode* n : fList.Nodes().All()) fList.SetNodeState(*n, n->Selected, false);
        const THLTreeNode* node = fModel.Node(current);
        if (node) fList.SetNodeState(*node, node->Selected, true);
        // the list's listeners read the focused record's details
        Reported([&] { fList.SetFocusedKey(node ? node->Key : std::string()); });
        if (!fModel.Changing()) ShowState(); // a change of the rows shows the state when it is done
    });
    HLConnect(fView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (fShowing) return;
        // The list's selection is built anew from the view's selected rows instead of applying the
        // differences, so the two cannot drift apart. The focus flag of the nodes selected again
        // is passed through unchanged.
        fList.ClearSelection();
        for (const QModelIndex& index : fView->selectionModel()->selectedRows())
            if (const THLTreeNode* node = fModel.Node(index)) fList.SetNodeState(*node, true, node->Focused);
    });
}

// Detaches the widget before closing the list. The event connections and the ApplyRows hook
// capture this, so they go before Close, and nothing that Close sets off through them reaches a
// half-destroyed widget.
TqdHLCustomTree::~TqdHLCustomTree() {
    delete fView; // before the model, which is a member and goes first
    fView = nullptr;
    fEvents.Clear();
    fList.Services.ApplyRows = HLApplyRowsAtOnce; // the widget that wrapped the read goes
    fList.Close();
}

// Sets the span of all rows under parent and then of their children; an invalid parent stands for
// the root. After an insertion the older rows beside the new ones are simply set again.
void TqdHLCustomTree::SpanRows(const QModelIndex& parent) {
    for (int row = 0; row < fModel.rowCount(parent); ++row) {
        const QModelIndex index = fModel.index(row, 0, parent);
        // A list read before its columns were declared has rows without cells: nothing to span, and the invalid
        // index would stand for the root again.
        if (!index.isValid()) return;
        if (const THLTreeNode* node = fModel.Node(index))
            fView->setFirstColumnSpanned(row, parent, fList.SpansRow(*node));
        SpanRows(index);
    }
}

void TqdHLCustomTree::Initialize(int settingsid) {
    fList.Initialize(settingsid);
    ShowState();
}

bool TqdHLCustomTree::Read(const std::string& guid) {
    // The reading protocol: the wait cursor while reading.
    BeginWaitCursor();
    bool ok = false;
    // The wait cursor is taken back on both ways out, because otherwise a failed read would leave
    // it on. The exception goes on to the caller, and ShowState is not reached in that case.
    try {
        ok = fList.Read(guid);
    } catch (...) {
        EndWaitCursor();
        throw;
    }
    EndWaitCursor();
    ShowState();
    return ok;
}

// Wraps an action without a result for HLRunReportingFailure, which is given a function returning
// a value; the true has no further use here. Signal handlers use this because Qt does not support
// exceptions that leave a handler.
void TqdHLCustomTree::Reported(const std::function<void()>& action) {
    HLRunReportingFailure(
        [&] {
            action();
            return true;
        },
        window());
}

// Serves as the list's ApplyRows hook and gets the function that puts the rows in place. When it
// runs inside a larger change, Changing() is still true afterwards and the state is not shown yet.
void TqdHLCustomTree::ChangeRows(const std::function<void()>& change) {
    change();
    if (!fModel.Changing()) ShowState();
}

// Menu entries and toolbar buttons built below end here, whereas keys reach the list through the
// view's Act.
void TqdHLCustomTree::ExecuteCommand(int command, const std::string& value, const std::string& name) {
    fList.ExecuteCommand(command, value, name);
    ShowState();
}

// Builds a menu from the list's items, calling itself for submenus. The result belongs to parent,
// so a menu meant for one use also needs WA_DeleteOnClose.
QMenu* TqdHLCustomTree::BuildMenu(const THLMenuItems& items, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setToolTipsVisible(true);
    const TqdImageList* images = GetButtonImages(false);
    std::map<int, QActionGroup*> groups;
    for (const THLMenuItem& item : items) {
        if (!item.Visible) continue;
        if (item.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        // An item without a command becomes a submenu even when it has no entries; it is then
        // shown disabled.
        if (!item.Items.empty() || item.Command < 0) {
            QMenu* sub = BuildMenu(item.Items, menu);
            sub->setTitle(HLQ(item.Caption));
            sub->setEnabled(item.Enabled && !item.Items.empty());
            menu->addMenu(sub);
            continue;
        }
        // The text after a tab is the shortcut text (the item's key when it has one), named as the interface names
        // keys; the keys themselves are the list's (TqdHLTreeView::keyPressEvent).
        std::string caption = item.Caption, keys = item.Shortcut;
        // For "Save\tCtrl+S" the tab is at 4 and the key text at 5, which leaves the caption
        // "Save" and the keys "Ctrl+S". Several tabs in a row are skipped together. A shortcut
        // given by the item itself wins, but the text after the tab is cut off all the same.
        if (const std::size_t tab = caption.find('\t'); tab != std::string::npos) {
            const std::size_t key = caption.find_first_not_of('\t', tab);
            if (keys.empty() && key != std::string::npos) keys = caption.substr(key);
            caption.resize(tab);
        }
        QAction* action = menu->addAction(HLQ(keys.empty() ? caption : caption + "\t" + HLShortcutText(keys)));
        if (item.ProjectStatePicture) {
            if (const TqdImageList* states = GetProjectStateImages(); states && item.ImageIndex >= 0)
                action->setIcon(states->Icon(item.ImageIndex));
        } else if (images && ButtonImage(item.ImageIndex) >= 0) {
            action->setIcon(images->Icon(ButtonImage(item.ImageIndex)));
        }
        action->setEnabled(item.Enabled);
        // Entries of a group are checkable even while unchecked, since otherwise the group could
        // not mark the one that gets chosen.
        action->setCheckable(item.Checked || item.Group > 0 || item.Command == hlcmdToggleButton ||
                             item.Command == hlcmdToggleColumn);
        action->setChecked(item.Checked);
        if (item.Default) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        if (item.Group > 0) {
            // The group is created with the first entry that carries its number, and Qt then
            // allows one checked entry in it. The map is local to this call, so equal numbers in a
            // submenu form a separate group.
            QActionGroup*& group = groups[item.Group];
            if (!group) group = new QActionGroup(menu);
            group->addAction(action);
        }
        // The values are copied because the action can be triggered long after items has gone out
        // of scope.
        const int command = item.Command;
        const std::string value = item.String1, name = item.String2;
        HLConnect(action, &QAction::triggered, this,
                  [this, command, value, name] { ExecuteCommand(command, value, name); });
    }
    return menu;
}

// Refills a button's drop-down menu in place. The actions are lent from a hidden child menu that
// still owns them, so that child must live as long as they are shown.
void TqdHLCustomTree::FillMenu(QMenu* menu, const THLMenuItems& items) {
    if (!menu) return;
    menu->clear();
    // clear() has just taken the old actions out of the menu without deleting them, as they belong
    // to these children. deleteLater lets calls still running on an old child finish first.
    for (QMenu* old : menu->findChildren<QMenu*>("hlBuilt", Qt::FindDirectChildrenOnly)) old->deleteLater();
    QMenu* built = BuildMenu(items, menu);
    built->setObjectName("hlBuilt");
    for (QAction* a : built->actions()) menu->addAction(a);
}

// Clears the three bars and builds them again from the list, so captions, check marks and enabled
// states follow the list without single updates. Pointers to a button or its action do not outlast
// a call.
void TqdHLCustomTree::BuildToolbars() {
    fToolbar->clear();
    fToolbar->setToolButtonStyle(fList.Toolbars.MainCaptions ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    fFilterToolbar->clear();
    fFilterToolbar->setToolButtonStyle(fList.Toolbars.FilterCaptions ? Qt::ToolButtonTextBesideIcon
                                                                     : Qt::ToolButtonIconOnly);
    const bool filterBar = fList.Toolbars.HasFilter;
    for (const THLListCommand& c : fList.AllCommands()) {
        if ((c.Places & (hlcpMainToolbar | hlcpFilterToolbar)) == 0) continue;
        // A command goes to the filter bar when that bar exists and the main bar is not among its
        // places. One with both places appears in the main bar, and one meant for the filter bar
        // moves to the main bar when the list has none.
        QToolBar* bar = filterBar && (c.Places & hlcpMainToolbar) == 0 ? fFilterToolbar : fToolbar;
        if (c.Style == hlcsSeparator) {
            if (!c.Visible || c.Visible(fList)) HLAddToolbarSeparator(bar);
            continue;
        }
        const int id = c.Id;
        const bool dropDown = c.Style == hlcsDropDown;
        const std::string text = c.Caption(fList, c);
        // The callbacks capture the id and a copy of the menu rule, not c, because c refers to the
        // loop's element and the button lives on after the loop.
        QAction* button = HLAddToolbuttonExt(
            bar, HLQ(TranslateBusinessTerms(text)), id, ButtonImage(c.Image(fList, c)),
            HLQ(c.Hint.empty() ? text : c.Hint), fList.CommandVisible(c), [this, id](QAction*) { ExecuteCommand(id); },
            dropDown ? HLToolbuttonStyleDropDown : 0,
            [this, menu = c.Menu](QAction* action) { FillMenu(action->menu(), menu(fList)); }, nullptr, true,
            fList.CommandEnabled(c));
        // The button names its key (the toolbar legend shows it); the key itself is the list's.
        if (button && !c.Shortcut.empty()) {
            button->setShortcut(QKeySequence(HLQ(c.Shortcut)));
            // Restricts the key to the toolbar's own focus. With a wider context Qt would find two
            // owners for it, this button and the view's key handling.
            button->setShortcutContext(Qt::WidgetShortcut);
        }
        // This button shows the list's present setting, so caption, hint and picture from the
        // display state replace those taken from the command.
        if (button && id == hlcmdVisibility) {
            button->setText(HLQ(fList.Display().VisibilityCaption));
            button->setToolTip(HLQ(fList.Display().VisibilityHint));
            HLSetToolbuttonImageIndex(bar, id, ButtonImage(fList.Display().VisibilityImage));
        }
        if (button && c.Style == hlcsCheck) {
            button->setCheckable(true);
            button->setChecked(c.Checked && c.Checked(fList)); // (an emptied rule: not checked)
        }
    }
    HLTidyToolbarSeparators(fToolbar);
    fToolbar->setVisible(fList.Toolbars.HasMain);
    HLTidyToolbarSeparators(fFilterToolbar);
    // The test for emptiness comes after the separators were tidied, so it judges what is left in
    // the bar.
    fFilterToolbar->setVisible(filterBar && fList.Toolbars.FilterVisible && !fFilterToolbar->actions().isEmpty());

    fViewsToolbar->clear();
    const THLMenuItems views = fList.BuildViewsToolbar();
    for (const THLMenuItem& view : views) {
        QAction* button = fViewsToolbar->addAction(HLQ(view.Caption));
        button->setCheckable(true);
        button->setChecked(view.Checked);
        button->setToolTip(HLQ("Ansicht: " + view.String2));
        const std::string slot = view.String1, name = view.String2;
        HLConnect(button, &QAction::triggered, this,
                  [this, slot, name] { ExecuteCommand(hlcmdSwitchView, slot, name); });
        fViewsToolbar->addSeparator();
    }
    // The views button closes the views toolbar.
    HLAddToolbuttonExt(
        fViewsToolbar, "Ansicht", hlcmdViews, ButtonImage(147), "Ansichtseinstellungen laden/speichern", true,
        [this](QAction*) { ExecuteCommand(hlcmdViews); }, HLToolbuttonStyleDropDown,
        [this](QAction* action) { FillMenu(action->menu(), fList.BuildViewsMenu()); }, nullptr, true, true);
    fViewsToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The views button above is added in any case, so this bar is not empty; the number of views
    // decides whether it is shown.
    fViewsToolbar->setVisible(fList.Toolbars.HasViews && fList.Toolbars.ViewsVisible && !views.empty());
    // A bar places (and shows) its new buttons only when its layout runs, otherwise first in a later pass of the
    // event loop: a bar rebuilt while the list is shown, after a read on the worker thread, would be drawn as an
    // empty band until then.
    for (QToolBar* bar : {fToolbar, fFilterToolbar, fViewsToolbar})
        if (bar->isVisible()) bar->layout()->activate();
}

void TqdHLCustomTree::ShowColumns() {
    QHeaderView* header = fView->header();
    const THLTreeColumns& columns = fList.Columns();
    // While the header does not have as many sections as the list has columns, the numbers below
    // could point past its end, so nothing is set until the state is shown again.
    if (header->count() != static_cast<int>(columns.size())) return;
    const std::vector<int> order = HLColumnsInHeaderOrder(columns);
    // Positions are filled from left to right, and a move shifts just the sections from the target
    // onwards, so those already placed stay. With the order 2, 0, 1 and a header at 0, 1, 2,
    // moving section 2 to the front settles all three.
    for (std::size_t visual = 0; visual < order.size(); ++visual) {
        const int logical = order[visual];
        const int from = header->visualIndex(logical);
        if (from != static_cast<int>(visual)) header->moveSection(from, static_cast<int>(visual));
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int c = static_cast<int>(i);
        fView->setColumnHidden(c, !columns[i].Visible);
        // A hidden column is not measured and gets its stored width, which the header keeps until
        // the column is shown again.
        header->resizeSection(c, columns[i].Visible ? NeededWidth(*fView, fList, c) : columns[i].Width);
    }
    // The column with this number takes up the spare width and the user can resize the others. A
    // number that matches no column, such as -1, leaves them all resizable.
    const int autosize = fList.Header().AutoSizeIndex;
    for (std::size_t i = 0; i < columns.size(); ++i)
        header->setSectionResizeMode(static_cast<int>(i),
                                     static_cast<int>(i) == autosize ? QHeaderView::Stretch : QHeaderView::Interactive);
    // Only the arrow is set here, as the list does the sorting. A direction of 1 shows the
    // descending arrow and other values the ascending one; section -1 takes the arrow away.
    if (fList.Header().SortColumn >= 0)
        header->setSortIndicator(fList.Header().SortColumn,
                                 fList.Header().SortDirection == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    else
        header->setSortIndicator(-1, Qt::AscendingOrder);
}

void TqdHLCustomTree::FocusKeyNode() {
    const QModelIndex index = fModel.IndexOf(fList.Nodes().Find(fList.FocusedKey()));
    // Rows are compared by their first column, so when the right row is already current the
    // focused cell stays where it is. Otherwise each showing of the state would throw a grid user
    // back to the first column.
    if (!index.isValid() || fView->currentIndex().siblingAtColumn(0) == index) return;
    fView->setCurrentIndex(index);
    fView->scrollTo(index);
}

// Copies the expanded flag of the nodes with children into the view. Nodes inside a collapsed
// parent get theirs too, so they appear as they were once the parent is opened.
void TqdHLCustomTree::ShowExpansion() {
    for (const THLTreeNode* node : fList.Nodes().All())
        if (!node->Children.empty()) fView->setExpanded(fModel.IndexOf(node), node->Expanded);
}

// Opens a new list of the same kind in a window of its own and reads it, or returns null when the
// list creates none. The window deletes itself on closing, so callers must not use the pointer
// after that.
QWidget* TqdHLCustomTree::OpenInWindow(QWidget* parentForm, const std::string& caption, const std::string& guid,
                                       const std::string& treeGuid) {
    std::unique_ptr<TqdHLListCore> core = fList.CreateNewTreeView();
    if (!core) return nullptr;
    std::string id;
    // Braces and hyphens are dropped, so "{12AB-34CD}" adds "12AB34CD" to the object name.
    for (char c : fList.TreeGUID())
        if (c != '{' && c != '}' && c != '-') id += c;
    const QString prefix = HLQ(fList.ClassName + "Window" + id);
    // Counts the open windows with the same prefix to number the new one: the first gets _0, and
    // one opened beside it gets _1.
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().startsWith(prefix)) ++count;
    auto* window = new QWidget(parentForm, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(prefix + "_" + QString::number(count));
    window->setWindowTitle(HLQ(caption));
    window->resize(ScaleByControlDPI(800, parentForm), ScaleByControlDPI(600, parentForm));
    core->SetTreeGUID(treeGuid);
    core->Options = fList.Options;
    if (!core->Connection) core->Connection = fList.Connection; // the window of the list it was opened from
    // The plain pointer is taken before the ownership moves into the handler below, which leaves
    // core empty.
    TqdHLListCore* list = core.get();
    // The tree is a child of the window, and QWidget's destructor deletes children before
    // QObject's drops the connection that holds the list. The tree can therefore still close its
    // list.
    auto* tree = new TqdHLCustomTree(*list, window);
    // The window owns the new list; it goes after the widget over it.
    HLConnect(window, &QObject::destroyed, [owned = std::shared_ptr<TqdHLListCore>(std::move(core))] {});
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tree);
    if (parentForm) CenterFormOnOwner(window, parentForm->window());
    HLReadFormPosition(window);
    // The settings are loaded before the rows are read, and the window is shown last, so it does
    // not first appear without columns and toolbars.
    tree->Initialize(0);
    tree->Read(guid);
    window->show();
    return window;
}

void TqdHLCustomTree::ShowState() {
    // Signals and list events set off by the rebuilding below can lead back here; returning at
    // once prevents endless recursion.
    if (fShowing) return;
    fShowing = true;
    QFont font = fView->font();
    // The font has to be right before ShowColumns, because NeededWidth measures the texts with the
    // view's font. It is set just when the size differs, since setFont makes the view lay itself
    // out again.
    if (font.pointSize() != HLTreeFontSize(fList.FontScale)) {
        font.setPointSize(HLTreeFontSize(fList.FontScale));
        fView->setFont(font);
    }
    BuildToolbars();
    ShowColumns();
    ShowExpansion();
    // A command that moved the list's focus (a deletion, a selected entry) moves the current row with it.
    FocusKeyNode();
    fView->viewport()->update();
    fShowing = false;
}

} // namespace hl
