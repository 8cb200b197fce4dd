#pragma once
// Driving a list widget as a user does: a key on the list, the hint where the mouse rests over a cell, a double
// click on a row, the text typed into a cell's in-place editor and the rows the user drags dropped onto a row. Every
// action goes through the view's own event handling (the item model, the delegate and the commands behind it).
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace hl::test {

// The centre of the cell in the view's viewport; the cell scrolled into view first.
inline QPoint HLTestCellCentre(TqdHLTreeView& view, const QModelIndex& cell) {
    view.scrollTo(cell);
    return view.visualRect(cell).center();
}

inline void HLTestKey(TqdHLTreeView& view, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&view, key, modifiers);
    QCoreApplication::processEvents();
}

// The hint shown when the mouse rests over the cell (empty: none).
inline QString HLTestHoverText(TqdHLTreeView& view, const QModelIndex& cell) {
    // A hint still shown from before goes first (Qt hides it after a short delay).
    QToolTip::hideText();
    QElapsedTimer waited;
    waited.start();
    while (QToolTip::isVisible() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QPoint at = HLTestCellCentre(view, cell);
    QTest::mouseMove(view.viewport(), at);
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

inline void HLTestDoubleClick(TqdHLTreeView& view, const QModelIndex& cell) {
    const QPoint at = HLTestCellCentre(view, cell);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// The open in-place editor of the view (null when none).
inline QLineEdit* HLTestCellEditor(TqdHLTreeView& view) {
    if (!view.Editing()) return nullptr;
    for (QLineEdit* editor : view.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible()) return editor;
    return nullptr;
}

// The selected rows dragged and dropped onto the middle of the target row's cell; whether the view accepted it.
inline bool HLTestDropSelectedOn(TqdHLTreeView& view, const QModelIndex& target) {
    const QModelIndexList dragged = view.selectionModel()->selectedIndexes();
    std::unique_ptr<QMimeData> data(view.model()->mimeData(dragged));
    if (!data) return false;
    const QPoint at = HLTestCellCentre(view, target);
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    QCoreApplication::processEvents();
    return true;
}

} // namespace hl::test
