/*
 * Opens editors inside the cells of a tree list. The view's delegate asks for an editor per cell
 * and gets none where the list forbids editing; the column asked for last is kept so that its
 * editor can be opened again. Reopening and sorting are deferred by a zero timer, so they run
 * after the current edit event.
 */
#include "screens/prices/widgets/qdHLPricesCellEditing.h"

#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeDelegate.h"
#include "ui/qdHLConnect.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace hl {

namespace {

// The editors of the cells with the look of every list.
class TEditDelegate : public TqdHLEditLinkDelegate {
public:
    TEditDelegate(TLinkFactory factory, QObject* parent)
        : TqdHLEditLinkDelegate(std::move(factory), parent), fLook(parent) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        fLook.paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return fLook.sizeHint(option, index);
    }

private:
    // The base class supplies the editors, this member the painting and sizes, as the view is
    // given a single delegate for both.
    TqdHLTreeDelegate fLook;
};

} // namespace

void HLSetCellEditors(TqdHLCustomTree& tree, THLCellEditorOf editorOf) {
    TqdHLTreeView* view = tree.View();
    view->setItemDelegate(new TEditDelegate(
        [&tree, editorOf](const QModelIndex& index) -> std::unique_ptr<TqdHLCustomPropertyEditLink> {
            const THLTreeNode* node = tree.Model().Node(index);
            if (!node || !tree.List().CellEditable(*node, index.column())) return nullptr;
            return editorOf(*node, index.column());
        },
        view));
}

TqdHLPricesCellEditing::TqdHLPricesCellEditing(TqdHLCustomTree& tree, TEditorOf editorOf)
    : QObject(&tree), fTree(tree) {
    tree.View()->setRootIsDecorated(false); // the price lists have no groups
    HLSetCellEditors(tree, [this, editorOf](const THLTreeNode& node, int column) {
        // Noted before editorOf runs, so Reopen() knows the column even if no editor results.
        fEditedColumn = column;
        return editorOf(node, column);
    });
    // A click on a cell opens its editor.
    tree.List().EditOnClick = true;
}

bool TqdHLPricesCellEditing::EditCell(int column) {
    TqdHLListCore& core = fTree.List();
    // The focused row may be gone, which ends in false like a locked cell.
    const THLTreeNode* node = core.Nodes().Find(core.FocusedKey());
    if (!node || !core.CellEditable(*node, column)) return false;
    TqdHLTreeView* view = fTree.View();
    const QModelIndex cell = fTree.Model().IndexOf(node, column);
    view->setCurrentIndex(cell);
    view->edit(cell);
    return view->Editing();
}

void TqdHLPricesCellEditing::Reopen() {
    // Copied now, since another cell may be asked for before the timer fires; an editor open by
    // then is left alone.
    const int column = fEditedColumn;
    QPointer<TqdHLPricesCellEditing> self(this);
    HLSingleShot(0, this, [self, column] {
        if (self && column >= 0 && !self->fTree.View()->Editing()) self->EditCell(column);
    });
}

void TqdHLPricesCellEditing::SortAfterEdit() {
    QPointer<TqdHLPricesCellEditing> self(this);
    HLSingleShot(0, this, [self] {
        // With an editor open the sort is dropped, not retried, so rows do not move under it.
        if (!self || self->fTree.View()->Editing()) return;
        self->fTree.List().SortLoaded();
        self->fTree.ShowState();
    });
}

QWidget* TqdHLPricesTextEditLink::CreateEditControl(QWidget* parent) {
    return new QLineEdit(parent);
}

void TqdHLPricesTextEditLink::SetEditText(QWidget* control, const std::string&) const {
    // Fills in the link's own text and ignores the one passed.
    TqdHLCustomPropertyEditLink::SetEditText(control, fText);
}

QWidget* TqdHLPricesLineEditLink::CreateEditControl(QWidget* parent) {
    return new QLineEdit(parent);
}

void TqdHLPricesNumberEditLink::SetEditText(QWidget* control, const std::string&) const {
    // setValue clamps to the spin box's range and rounds to its decimals.
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) spin->setValue(fValue);
}

} // namespace hl
