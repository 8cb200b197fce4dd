// The in-place cell editors: an unchanged edit writes nothing back, a changed one writes its text, the yes/no
// choice offers "J" and "N", Shift+Enter does not end the edit, a cell without an editor is not edited; in a list,
// Up and Down end the edit and move to the row above or below except in the choices, where they change the item,
// Tab ends it and moves to the next cell, Esc restores the text; a time cell takes "24:00", an SQL-combo cell whose
// text matches no entry selects none.
#include "ui/lists/widgets/qdHLVirtualTreeEditors.h"

#include "tests/support/HLTestQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/tests/qdHLTestSQLite.h"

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
            return std::make_unique<TqdHLButtonPropertyEditLink>([](QWidget*) {});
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

// Cells edited in a list view: the keys that leave the editor.
class CellEditorsInAList : public ::testing::Test {
protected:
    void SetUp() override {
        model.setColumnCount(4);
        for (const char* name : {"Montage", "Wartung", "Beratung"})
            model.appendRow({new QStandardItem(name), new QStandardItem("1,5"), new QStandardItem("08:00"),
                             new QStandardItem("Beta")});
        fDB.Connection.ExecuteDirect("create table choices (choice_nr varchar(38), choicename varchar(20))");
        fDB.Connection.ExecuteDirect("insert into choices values ('{A}', 'Alpha'), ('{B}', 'Beta')");
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        view.resize(500, 200);
        view.show();
    }

    // Opens the editor of the cell.
    QWidget* Edit(int row, int column) {
        const QModelIndex index = model.index(row, column);
        view.setCurrentIndex(index);
        view.edit(index);
        fEdited = index;
        return view.indexWidget(index);
    }
    void Key(QWidget* editor, Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    bool Editing() const { return fEdited.isValid() && view.indexWidget(fEdited) != nullptr; }
    QPersistentModelIndex fEdited;

    QApplication& app = test::HLTestApplication(); // before the first widget
    test::TSQLiteTestDB fDB;
    QStandardItemModel model;
    QTreeView view;
    TqdHLEditLinkDelegate delegate{[this](const QModelIndex& index) -> std::unique_ptr<TqdHLCustomPropertyEditLink> {
        switch (index.column()) {
        case 0:
            return std::make_unique<TqdHLComboPropertyEditLink>("Montage,Wartung,Beratung", false, -1);
        case 1:
            return std::make_unique<TqdHLNumberPropertyEditLink>(1);
        case 2:
            return std::make_unique<TqdHLTimePropertyEditLink>();
        default: {
            auto link = std::make_unique<TqdHLSQLComboboxPropertyEditLink>(
                "select choice_nr, choicename from choices order by choicename", "", "choicename", "choice_nr");
            link->Connection = &fDB.Connection;
            return link;
        }
        }
    }};
};

TEST_F(CellEditorsInAList, UpAndDownMoveToTheNextRowExceptInChoices) {
    QWidget* number = Edit(1, 1);
    ASSERT_TRUE(Editing());
    Key(number, Qt::Key_Up);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(view.currentIndex(), model.index(0, 1));
    Key(Edit(0, 1), Qt::Key_Down);
    EXPECT_EQ(view.currentIndex(), model.index(1, 1));

    auto* choice = qobject_cast<QComboBox*>(Edit(1, 0));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentText().toStdString(), "Wartung");
    Key(choice, Qt::Key_Down); // chooses the next item
    EXPECT_TRUE(Editing());
    EXPECT_EQ(choice->currentText().toStdString(), "Beratung");
    EXPECT_EQ(view.currentIndex(), model.index(1, 0));
    Key(choice, Qt::Key_Return);
    EXPECT_EQ(model.item(1, 0)->text().toStdString(), "Beratung");
}

TEST_F(CellEditorsInAList, TabMovesToTheNextCellAndEscRestores) {
    auto* time = qobject_cast<QLineEdit*>(Edit(0, 2));
    ASSERT_NE(time, nullptr);
    time->setText("24:00");
    Key(time, Qt::Key_Tab);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(model.item(0, 2)->text().toStdString(), "24:00");
    EXPECT_EQ(view.currentIndex(), model.index(0, 3));

    time = qobject_cast<QLineEdit*>(Edit(1, 2));
    time->setText("09:15");
    Key(time, Qt::Key_Escape);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(model.item(1, 2)->text().toStdString(), "08:00");
}

TEST_F(CellEditorsInAList, SQLComboCells) {
    auto* combo = qobject_cast<QComboBox*>(Edit(0, 3));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText().toStdString(), "Beta"); // the cell's text
    Key(combo, Qt::Key_Up);                                // chooses the item above
    EXPECT_EQ(combo->currentText().toStdString(), "Alpha");
    Key(combo, Qt::Key_Return);
    EXPECT_EQ(model.item(0, 3)->text().toStdString(), "Alpha");

    model.item(1, 3)->setText("Gamma");
    combo = qobject_cast<QComboBox*>(Edit(1, 3));
    EXPECT_EQ(combo->currentIndex(), -1); // no entry of that text
}

TEST(CellEditorKinds, DurationStartsAtItsMinutes) {
    test::HLTestApplication();
    QWidget parent;
    TqdHLDurationPropertyEditLink link(150);
    std::unique_ptr<QWidget> control(link.CreateEditControl(&parent));
    auto* duration = qobject_cast<TqdHLEditDuration*>(control.get());
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->MinutesTotal(), 150);
    EXPECT_EQ(link.GetEditText(duration), "2:30");
    EXPECT_TRUE(link.ForwardUpDownKeyToTree);
}

} // namespace

} // namespace hl
