// The in-place cell editors: an unchanged edit writes nothing back, a changed one writes its text, the yes/no
// choice offers "J" and "N", Shift+Enter does not end the edit, a cell without an editor is not edited.
#include "ui/lists/widgets/qdHLVirtualTreeEditors.h"

#include "tests/support/HLTestQt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace hl {

namespace {

class CellEditors : public ::testing::Test {
protected:
    void SetUp() override {
        model.setColumnCount(3);
        model.appendRow({new QStandardItem("Montage"), new QStandardItem("J"), new QStandardItem("12,5")});
    }

    // Opens the editor of the cell, lets the step change it and ends the edit as the view does.
    QWidget* Editor(int column) {
        QStyleOptionViewItem option;
        QWidget* editor = delegate.createEditor(&view, option, model.index(0, column));
        if (editor) delegate.setEditorData(editor, model.index(0, column));
        return editor;
    }
    void End(QWidget* editor, int column) {
        delegate.setModelData(editor, &model, model.index(0, column));
        delegate.destroyEditor(editor, model.index(0, column));
    }

    QApplication& app = test::HLTestApplication(); // before the first widget
    QStandardItemModel model;
    QTreeView view;
    TqdHLEditLinkDelegate delegate{[](const QModelIndex& index) -> std::unique_ptr<TqdHLCustomPropertyEditLink> {
        switch (index.column()) {
        case 0:
            return std::make_unique<TqdHLButtonPropertyEditLink>(nullptr);
        case 1:
            return std::make_unique<TqdHLBooleanPropertyEditLink>();
        default:
            return nullptr;
        }
    }};
};

TEST_F(CellEditors, WritesOnlyWhenChanged) {
    QSignalSpy changed(&model, &QStandardItemModel::dataChanged);
    QWidget* editor = Editor(0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text().toStdString(), "Montage");
    End(editor, 0);
    EXPECT_EQ(changed.count(), 0);

    editor = Editor(0);
    qobject_cast<QLineEdit*>(editor)->setText("Wartung");
    End(editor, 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.item(0, 0)->text().toStdString(), "Wartung");
}

TEST_F(CellEditors, YesNoChoice) {
    auto* combo = qobject_cast<QComboBox*>(Editor(1));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0).toStdString(), "J");
    EXPECT_EQ(combo->itemText(1).toStdString(), "N");
    EXPECT_EQ(combo->currentText().toStdString(), "J");
    combo->setCurrentIndex(1);
    End(combo, 1);
    EXPECT_EQ(model.item(0, 1)->text().toStdString(), "N");
}

TEST_F(CellEditors, NoEditorAndModifiedEnter) {
    EXPECT_EQ(Editor(2), nullptr);
    QWidget* editor = Editor(0);
    QSignalSpy closed(&delegate, &QAbstractItemDelegate::closeEditor);
    QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::sendEvent(editor, &shiftEnter);
    QCoreApplication::processEvents(); // the delegate closes its editors through a queued call
    EXPECT_EQ(closed.count(), 0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(closed.count(), 1);
    End(editor, 0);
}

} // namespace

} // namespace hl
