/*
 * Presents the node tree of a list core to Qt's views. Each index carries its node as internal
 * pointer, so the methods go from index to node, ask the node or the core, and turn the answer
 * into a QVariant; edits, ticks and drops go the other way, into the core. The core's events,
 * connected in the constructor, become Qt's begin and end calls, and the reset depth they share
 * silences row and layout events while a reset is open. An index must not be used after its node
 * is gone, since the pointer is not checked.
 */
#include "ui/lists/widgets/qdHLTreeModel.h"

#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLIcons.h"
#include "ui/qdHLIconsLists.h"

#include <unordered_set>

#include <QBrush>
#include <QFont>
#include <QMimeData>
#include <QPointer>

namespace hl {

namespace {

// The row pictures that lists name by the button pictures' numbers (dates, users, clients, workgroups).
QIcon ButtonRowIcon(int index) {
    const TqdImageList* images = GetButtonImages(false);
    return images ? images->Icon(index) : QIcon();
}

// A null icon becomes an invalid QVariant, because a valid one would make Qt's delegate treat the
// cell as having a picture and reserve room for it.
QVariant IconOrNone(const QIcon& icon) {
    return icon.isNull() ? QVariant() : QVariant(icon);
}

// The rows of a drag that starts in a list of the program: its text and the model of the list they come from.
class TListRowsMime : public QMimeData {
public:
    // mimeData is const, but the receiver of the drop gets the source list through this model as a
    // mutable one, hence the const_cast.
    explicit TListRowsMime(const TqdHLTreeModel& model) : fModel(const_cast<TqdHLTreeModel*>(&model)) {}
    TqdHLTreeModel* Model() const { return fModel.data(); }

private:
    // Becomes null when the model is destroyed during the drag; DragOf tests for that before it
    // asks for the list.
    QPointer<TqdHLTreeModel> fModel;
};

} // namespace

TqdHLTreeModel::TqdHLTreeModel(TqdHLListCore& list, QObject* parent) : QAbstractItemModel(parent), fList(list) {
    // Resets may nest, through these events and through Change; the two methods count the depth
    // and tell Qt about the outermost pair.
    fEvents += fList.RowsResetting.Connect([this] { BeginReset(); });
    fEvents += fList.RowsReset.Connect([this] { EndReset(); });
    fEvents += fList.RowsInserting.Connect([this](const THLTreeNode& parentNode, int first, int last) {
        // Within a reset Qt must not hear of single rows as well. The flag keeps whether
        // beginInsertRows was called, so that RowsInserted ends exactly what was begun; an end
        // without its begin would upset the views.
        fInserting = fResetDepth == 0;
        if (fInserting) beginInsertRows(IndexOf(&parentNode), first, last);
    });
    fEvents += fList.RowsInserted.Connect([this] {
        if (std::exchange(fInserting, false)) endInsertRows();
    });
    fEvents += fList.RowsRemoving.Connect([this](const THLTreeNode& parentNode, int first, int last) {
        // The same pairing as for inserting. beginRemoveRows has to run while the rows are still
        // in the tree, as the views may still ask for them.
        fRemoving = fResetDepth == 0;
        if (fRemoving) beginRemoveRows(IndexOf(&parentNode), first, last);
    });
    fEvents += fList.RowsRemoved.Connect([this] {
        if (std::exchange(fRemoving, false)) endRemoveRows();
    });
    fEvents += fList.RowChanged.Connect([this](const THLTreeNode& node) {
        // The open reset makes the views read everything again anyway, and without columns there
        // is no last cell to name.
        if (fResetDepth > 0 || columnCount() == 0) return;
        const QModelIndex first = IndexOf(&node, 0);
        if (first.isValid()) emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    });
    fEvents += fList.LayoutChanging.Connect([this] {
        fLayout = fResetDepth == 0;
        if (!fLayout) return;
        emit layoutAboutToBeChanged();
        // Rows move while the layout changes, so each persistent index is remembered by its node
        // and column instead of its row. The nodes themselves must survive the change, as the bare
        // pointers are used again in LayoutChanged.
        fPersistent.clear();
        for (const QModelIndex& index : persistentIndexList()) fPersistent.emplace_back(Node(index), index.column());
    });
    fEvents += fList.LayoutChanged.Connect([this] {
        if (!std::exchange(fLayout, false)) return;
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        // IndexOf now gives the node's new row: an index at row 4, column 2 whose node moved to
        // the top of the same parent becomes row 0, column 2. Selection and current cell follow
        // their records this way.
        for (const auto& [node, column] : fPersistent) to.append(IndexOf(node, column));
        // The two lists are matched by position, so lists of different length cannot be mapped.
        if (from.size() == to.size()) changePersistentIndexList(from, to);
        fPersistent.clear();
        emit layoutChanged();
    });
}

void TqdHLTreeModel::BeginReset() {
    // Only the step from 0 to 1 tells Qt; a nested reset merely raises the count, for example from
    // 1 to 2, and its EndReset lowers it to 1 again without a signal.
    if (fResetDepth++ == 0) beginResetModel();
}

void TqdHLTreeModel::EndReset() {
    if (--fResetDepth == 0) endResetModel();
}

void TqdHLTreeModel::Change(const std::function<void()>& change) {
    BeginReset();
    try {
        change();
    } catch (...) {
        // The reset is closed on an exception too. Otherwise the depth would stay above zero, and
        // later row and layout events would be swallowed.
        EndReset();
        throw;
    }
    EndReset();
}

const THLTreeNode* TqdHLTreeModel::Node(const QModelIndex& index) const {
    return index.isValid() ? static_cast<const THLTreeNode*>(index.internalPointer()) : nullptr;
}

const THLTreeNode* TqdHLTreeModel::ParentNode(const QModelIndex& parent) const {
    // Qt names the top level by an invalid index; it stands for the core's root node, which is
    // itself never shown as a row.
    return parent.isValid() ? Node(parent) : &fList.Nodes().Root();
}

QModelIndex TqdHLTreeModel::IndexOf(const THLTreeNode* node, int column) const {
    // The root and a node without a parent have no place in the view, so they get the invalid
    // index.
    if (!node || node == &fList.Nodes().Root() || !node->Parent) return QModelIndex();
    return createIndex(node->Index(), column, node);
}

QModelIndex TqdHLTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount(parent)) return QModelIndex();
    // Children hang under column 0 alone, as Qt's tree views expect; rowCount answers 0 for the
    // other columns to match.
    if (parent.isValid() && parent.column() != 0) return QModelIndex();
    const THLTreeNode* p = ParentNode(parent);
    if (row >= static_cast<int>(p->Children.size())) return QModelIndex();
    // The index borrows the pointer; the parent's Children go on owning the node.
    return createIndex(row, column, p->Children[static_cast<std::size_t>(row)].get());
}

QModelIndex TqdHLTreeModel::parent(const QModelIndex& child) const {
    const THLTreeNode* node = Node(child);
    // A top-level row has an invalid parent, not an index of the root; ParentNode is the reverse
    // of this rule.
    if (!node || !node->Parent || node->Parent == &fList.Nodes().Root()) return QModelIndex();
    return IndexOf(node->Parent, 0);
}

int TqdHLTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return 0;
    return static_cast<int>(ParentNode(parent)->Children.size());
}

int TqdHLTreeModel::columnCount(const QModelIndex&) const {
    // The parent is ignored: rows at every depth have the same columns.
    return static_cast<int>(fList.Columns().size());
}

bool TqdHLTreeModel::HasCheckBox(const QModelIndex& index) const {
    const THLTreeNode* node = Node(index);
    // The row's own box sits in the first visible column, so it moves along when columns are
    // hidden. A negative answer falls back to column 0.
    return node && fList.HasCheckBox(*node) && index.column() == std::max(0, HLFirstVisibleColumn(fList.Columns()));
}

bool TqdHLTreeModel::IsCheckBoxCell(const QModelIndex& index) const {
    const auto column = static_cast<std::size_t>(index.column());
    const THLTreeNode* node = Node(index);
    // Rows with a record only (a group row has no field to show).
    return node && !node->Key.empty() && column < fList.Columns().size() && fList.Columns()[column].IsCheckBox() &&
           !HasCheckBox(index);
}

std::optional<THLCellStyle> TqdHLTreeModel::Style(const QModelIndex& index) const {
    const THLTreeNode* node = Node(index);
    if (!node) return std::nullopt;
    std::optional<THLCellStyle> style = fList.CellStyle(*node, index.column());
    // The static text the list keeps with the node's texts, unless the style names its own.
    if (const std::string& text = node->StaticText(static_cast<std::size_t>(index.column())); !text.empty()) {
        // A static text alone is enough to give a cell a style, since the delegate learns of the
        // text through CellStyleRole.
        if (!style) style = THLCellStyle();
        if (style->StaticText.empty()) style->StaticText = text;
    }
    return style;
}

QVariant TqdHLTreeModel::data(const QModelIndex& index, int role) const {
    const THLTreeNode* node = Node(index);
    if (!node) return QVariant();
    const auto column = static_cast<std::size_t>(index.column());
    // The first switch sends the roles that depend on the style to StyleData. Font and picture go
    // there only when the cell has a style; otherwise they fall through to the node's own values
    // in the second switch.
    switch (role) {
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case ProgressRole:
    case CellStyleRole:
        return StyleData(index, role);
    case Qt::FontRole:
    case Qt::DecorationRole:
        if (Style(index)) return StyleData(index, role);
        break;
    default:
        break;
    }
    switch (role) {
    case Qt::ToolTipRole:
        // Three cases: no answer from the list shows the cell's value as the hint, an empty answer
        // suppresses the hint, and a text is shown as it is.
        if (const std::optional<std::string> hint = fList.Hint(*node, index.column()))
            return hint->empty() ? QVariant() : QVariant(HLQ(*hint));
        if (IsCheckBoxCell(index)) return QVariant();
        return node->Value(column).empty() ? QVariant() : QVariant(HLQ(node->Value(column)));
    case Qt::EditRole:
        // An editor opened again on the refused cell starts with what the user typed, while
        // DisplayRole still shows the node's value.
        if (fRefused.isValid() && index == fRefused) return fRefusedText;
        [[fallthrough]];
    case Qt::DisplayRole:
        if (IsCheckBoxCell(index)) return QVariant(); // the box alone
        return HLQ(node->Value(column));
    case Qt::TextAlignmentRole: {
        const THLColumnAlignment a = column < fList.Columns().size() ? fList.Columns()[column].Alignment : hlcaLeft;
        const Qt::Alignment h = a == hlcaRight ? Qt::AlignRight : a == hlcaCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    case Qt::FontRole:
        return FontOf(node->FontStyle, false);
    case Qt::DecorationRole:
        if (index.column() == 0 && Images && node->ImageIndex >= 0) return Images->Icon(node->ImageIndex);
        return QVariant();
    case Qt::CheckStateRole:
        if (IsCheckBoxCell(index)) return HLCellIsChecked(node->Value(column)) ? Qt::Checked : Qt::Unchecked;
        if (!HasCheckBox(index)) return QVariant();
        switch (node->CheckState) {
        case csCheckedNormal:
        case csCheckedPressed:
            return Qt::Checked;
        case csMixedNormal:
        case csMixedPressed:
            return Qt::PartiallyChecked;
        default:
            return Qt::Unchecked;
        }
    case CheckPressedRole:
        // Read by flags, which withholds the user's tick while the box is in a pressed state.
        return node->CheckState == csCheckedPressed || node->CheckState == csMixedPressed ||
               node->CheckState == csUncheckedPressed;
    case KeyRole:
        return HLQ(node->Key);
    default:
        return QVariant();
    }
}

QVariant TqdHLTreeModel::StyleData(const QModelIndex& index, int role) const {
    const std::optional<THLCellStyle> style = Style(index);
    if (!style) return QVariant();
    switch (role) {
    case Qt::ForegroundRole:
        // An invalid QVariant leaves the colour to the view; a brush of any colour would override
        // its palette.
        return style->FontColor == kHLCellNoColor ? QVariant() : QVariant(QBrush(HLQColor(style->FontColor)));
    case Qt::BackgroundRole: {
        if (!style->HasBackground()) return QVariant();
        QColor color = HLQColor(style->Background);
        color.setAlpha(style->BackgroundOpacity);
        return QBrush(color);
    }
    case Qt::FontRole:
        // A font style set by the cell replaces the node's, even when it is empty: on a bold node
        // an empty set yields an explicitly plain font, while a cell style without a font style
        // keeps the bold.
        return FontOf(style->FontStyle ? *style->FontStyle : Node(index)->FontStyle, style->FontStyle.has_value());
    case Qt::DecorationRole:
        // The image index counts within the list named here, so the same number means different
        // pictures; a missing list gives no picture.
        switch (style->ImageList) {
        case hlciNodeImage:
            if (index.column() == 0 && Images && Node(index)->ImageIndex >= 0)
                return IconOrNone(Images->Icon(Node(index)->ImageIndex));
            return QVariant();
        case hlciProjectTree:
            return Images ? IconOrNone(Images->Icon(style->ImageIndex)) : QVariant();
        case hlciButtons:
            return IconOrNone(ButtonRowIcon(style->ImageIndex));
        case hlciProjectStates: {
            const TqdImageList* states = GetProjectStateImages();
            return states && style->ImageIndex >= 0 ? IconOrNone(states->Icon(style->ImageIndex)) : QVariant();
        }
        case hlciSecuritylevels: {
            const TqdImageList* shields = GetSecuritylevelImages();
            return shields && style->ImageIndex >= 0 ? IconOrNone(shields->Icon(style->ImageIndex)) : QVariant();
        }
        default:
            return QVariant();
        }
    case ProgressRole:
        return style->Progress > 0 ? QVariant(style->Progress) : QVariant();
    case CellStyleRole:
        // Hands the delegate the complete style, including the static text that Style added.
        return QVariant::fromValue(*style);
    default:
        return QVariant();
    }
}

void TqdHLTreeModel::TakeRefusal() {
    fRefused = QPersistentModelIndex();
    fRefusedText.clear();
}

QVariant TqdHLTreeModel::FontOf(THLFontStyles styles, bool always) {
    // Without styles no font is returned and the view's own stands. The caller passes true when
    // plain is a deliberate choice that has to be stated.
    if (styles.Empty() && !always) return QVariant();
    // Family and size are left unset, so Qt's delegate fills them in from the view's font.
    QFont font;
    font.setBold(styles.Contains(fsBold));
    font.setItalic(styles.Contains(fsItalic));
    font.setUnderline(styles.Contains(fsUnderline));
    font.setStrikeOut(styles.Contains(fsStrikeOut));
    return font;
}

bool TqdHLTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const THLTreeNode* node = Node(index);
    if (node && role == Qt::EditRole) {
        // The core announces the changed row itself. A refused text is kept for the cell's editor.
        if (!(flags(index) & Qt::ItemIsEditable)) return false;
        // An earlier refusal is dropped before the new attempt, so that its text does not turn up
        // in the editor after a successful one.
        TakeRefusal();
        if (fList.SetCellText(*node, index.column(), value.toString().toStdString())) return true;
        // If "abc" is refused in a cell that holds "12", EditRole gives "abc" and DisplayRole "12"
        // until TakeRefusal clears it.
        fRefused = index;
        fRefusedText = value.toString();
        return false;
    }
    // The flags are tested here as well, because setData can be called without a view that
    // respects them.
    if (!node || role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
    // The core announces the changed row itself.
    if (IsCheckBoxCell(index))
        return fList.SetCellChecked(*node, index.column(), static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked);
    // Qt's three states map to the core's normal ones; the pressed states are not set from here.
    const auto state = static_cast<Qt::CheckState>(value.toInt());
    if (fList.UserChecked(*node, state == Qt::Checked            ? csCheckedNormal
                                 : state == Qt::PartiallyChecked ? csMixedNormal
                                                                 : csUncheckedNormal))
        return true; // the list announced its rows itself
    // A recursive check changes the descendants too: the whole branch is repainted.
    EmitBranchChanged(node);
    return true;
}

void TqdHLTreeModel::EmitBranchChanged(const THLTreeNode* node) {
    const QModelIndex first = IndexOf(node, 0);
    // One signal for each node: the range of dataChanged must lie under a single parent, so a
    // branch cannot be reported at once.
    emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    for (const auto& child : node->Children) EmitBranchChanged(child.get());
}

QVariant TqdHLTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return QVariant();
    const THLTreeColumn& c = fList.Columns()[static_cast<std::size_t>(section)];
    // A column with a picture gives no caption as its text; the delegate recognises picture
    // columns by exactly this and then draws the cells' pictures without their texts.
    if (role == Qt::DisplayRole) return c.ImageIndex >= 0 ? QVariant() : QVariant(HLQ(c.Caption));
    if (role == Qt::DecorationRole) return c.ImageIndex >= 0 ? IconOrNone(ButtonRowIcon(c.ImageIndex)) : QVariant();
    // With a picture and no hint of its own, the column shows its caption as the hint, since the
    // caption appears nowhere else in the header.
    if (role == Qt::ToolTipRole) return HLQ(c.Hint.empty() && c.ImageIndex >= 0 ? c.Caption : c.Hint);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((c.Alignment == hlcaRight    ? Qt::AlignRight
                                    : c.Alignment == hlcaCenter ? Qt::AlignHCenter
                                                                : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags TqdHLTreeModel::flags(const QModelIndex& index) const {
    const THLTreeNode* node = Node(index);
    // Rows may drop onto the empty space and between the top-level rows as the definition decides.
    if (!node) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Lets the view leave out the expander and the search for children below a leaf.
    if (node->Children.empty()) f |= Qt::ItemNeverHasChildren;
    // While the box is pressed the flag is missing, and setData refuses a tick for the same
    // reason.
    if (HasCheckBox(index) && !data(index, CheckPressedRole).toBool()) f |= Qt::ItemIsUserCheckable;
    if (IsCheckBoxCell(index)) {
        if (fList.CellEditable(*node, index.column())) f |= Qt::ItemIsUserCheckable; // ticked, not typed
    } else if (fList.CellEditable(*node, index.column())) {
        f |= Qt::ItemIsEditable;
    }
    if (fList.CanDrag(*node)) f |= Qt::ItemIsDragEnabled;
    return f | Qt::ItemIsDropEnabled; // the definition decides by the rows that come (canDropMimeData)
}

QStringList TqdHLTreeModel::mimeTypes() const {
    return {RowsMimeType};
}

QMimeData* TqdHLTreeModel::mimeData(const QModelIndexList& indexes) const {
    THLListDrag drag;
    drag.Kind = fList.ClassName;
    std::unordered_set<const THLTreeNode*> rows; // the rows of the cells
    for (const QModelIndex& index : indexes) {
        const THLTreeNode* node = Node(index);
        // One row that may not be dragged cancels the whole drag, since no data means no drag to
        // Qt; a part of the selection is never taken silently.
        if (!node || !fList.CanDrag(*node)) return nullptr;
        // The view passes an index for each selected cell, so two rows of four columns arrive as
        // eight indexes and must become two keys.
        rows.insert(node);
    }
    for (const THLTreeNode* node : fList.Nodes().All()) // each once, from top to bottom
        if (rows.count(node)) drag.Keys.push_back(node->Key);
    // Ownership of the data passes to the caller, as usual with mimeData.
    auto* data = new TListRowsMime(*this);
    data->setData(RowsMimeType, QByteArray::fromStdString(HLListDragText(drag)));
    return data;
}

std::optional<THLListDrag> TqdHLTreeModel::DragOf(const QMimeData* data) {
    if (!data || !data->hasFormat(RowsMimeType)) return std::nullopt;
    std::optional<THLListDrag> drag = HLListDragOfText(data->data(RowsMimeType).toStdString());
    // Source is filled in here only when the data is the very object mimeData made and its model
    // still lives. Data that merely carries the format yields the keys without this source, so
    // CanDropRows and DropRows must be ready for both.
    if (const auto* rows = dynamic_cast<const TListRowsMime*>(data); drag && rows && rows->Model())
        drag->Source = &rows->Model()->List();
    return drag;
}

bool TqdHLTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                     const QModelIndex& parent) const {
    if (parent.isValid() && !Node(parent)) return false;
    const std::optional<THLListDrag> drag = DragOf(data);
    // The row is passed on as Qt gives it: -1 means onto the parent itself, another number means
    // before that child.
    return drag && fList.CanDropRows(*drag, *ParentNode(parent), row);
}

bool TqdHLTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                  const QModelIndex& parent) {
    // Besides asking the rule again at the moment of the drop, this proves that the data can be
    // read, which the dereference of DragOf below relies on.
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    fList.DropRows(*DragOf(data), *ParentNode(parent), row);
    return false; // the definition moved the rows: nothing for the view to remove
}

} // namespace hl
