#pragma once
// The one item model of every list: it shows the node tree of a list core (ui/lists/HLFuncsTreeList.h) with the
// core's declared columns: the column texts, the alignment, the font style, the picture of the first column, the
// check marks of the main column (the disabled marks in a role of their own) and the column captions in the header.
// With the core's cell style (CellStyle) a cell also has its text colour, font, background, picture and progress
// bar in Qt's roles and the whole style in CellStyleRole for the list delegate (qdHLTreeDelegate.h).
// The hint of a cell is the definition's (else the cell's text); the cell the list edits in place is editable and
// its new text goes back to the core, as does a change of the check mark. The model does not own the core.
#include "ui/lists/HLFuncsTreeList.h"

#include <QAbstractItemModel>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace hl {

class TqdImageList;

class TqdHLTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The role of the disabled ("pressed") check marks: true for csCheckedPressed, csMixedPressed and
    // csUncheckedPressed.
    static constexpr int CheckPressedRole = Qt::UserRole + 1;
    // The record key of a node.
    static constexpr int KeyRole = Qt::UserRole + 2;
    // The progress bar of a cell: its length in percent (0..100); none without a bar.
    static constexpr int ProgressRole = Qt::UserRole + 3;
    // The cell's whole style (THLCellStyle); none when the list has no cell styles.
    static constexpr int CellStyleRole = Qt::UserRole + 4;

    explicit TqdHLTreeModel(TqdHLListCore& list, QObject* parent = nullptr);

    TqdHLListCore& List() { return fList; }
    // The node pictures (none: no pictures).
    const TqdImageList* Images = nullptr;

    // Runs a change of the nodes or columns (a view switch) between the model's reset signals. The core's own row
    // announcements (inserted, removed, changed, a new order, a read) become the model's signals; inside a reset
    // they are part of it.
    void Change(const std::function<void()>& change);
    // A change of the rows runs (a reset, rows coming or going, a new order): the view is shown anew after it.
    bool Changing() const { return fResetDepth > 0 || fInserting || fRemoving || fLayout; }
    const THLTreeNode* Node(const QModelIndex& index) const;
    QModelIndex IndexOf(const THLTreeNode* node, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Dragged rows carry their list's kind and their keys (THLListDrag, as HLListDragText writes it), and inside the
    // program the list itself; they drop onto a row, between rows or onto the empty space as the list's definition
    // allows (CanDropRows), and the definition moves them.
    static constexpr const char* RowsMimeType = "application/x-hl-list-rows";
    // The dragged rows of a drag's data; none for other data.
    static std::optional<THLListDrag> DragOf(const QMimeData* data);
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    // Rows of another list come moved or copied (the list's definition decides what a drop does).
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // The cell's style; none when the list has no cell styles.
    std::optional<THLCellStyle> Style(const QModelIndex& index) const;

    // The cell whose typed text the list refused (invalid when none): until the refusal is taken, the cell's edit
    // text is the refused one, so that an editor opened on it again shows what was typed.
    QModelIndex RefusedCell() const { return fRefused; }
    void TakeRefusal();

private:
    bool HasCheckBox(const QModelIndex& index) const;
    // The cell of a row with a record is one of a check-box column (and not the row's own box).
    bool IsCheckBoxCell(const QModelIndex& index) const;
    QVariant StyleData(const QModelIndex& index, int role) const;
    // The font of the styles; none for no style unless always.
    static QVariant FontOf(THLFontStyles styles, bool always);
    void EmitBranchChanged(const THLTreeNode* node);
    const THLTreeNode* ParentNode(const QModelIndex& parent) const;
    void BeginReset();
    void EndReset();
    TqdHLListCore& fList;
    THLConnections fEvents;
    int fResetDepth = 0;
    bool fInserting = false, fRemoving = false, fLayout = false;
    // The nodes of the persistent indexes while the order changes, column by column.
    std::vector<std::pair<const THLTreeNode*, int>> fPersistent;
    QPersistentModelIndex fRefused;
    QString fRefusedText;
};

} // namespace hl

Q_DECLARE_METATYPE(hl::THLCellStyle)
