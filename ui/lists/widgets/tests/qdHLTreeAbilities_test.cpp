// What a list widget lets a user do beyond one cell per row, driven through the view as a user does with Qt's
// model tester watching: several cells of a row edited in place with Tab between them, check boxes in columns of
// their own, rows dropped onto rows, between them and onto the empty space with the rows they are, and the header
// click that keeps the groups where the read put them.
#include "ui/lists/widgets/qdHLCustomTree.h"

#include "core/HLException.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/tests/HLFuncsTreeListTestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hl::test::lists {

namespace {

constexpr int kActive = 4, kLocked = 5; // the check-box columns "Aktiv" and "Gesperrt"

// The four columns of the clients and two check-box columns.
void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    DeclareFourColumns(list, columns);
    HLAddColumn(columns, "Aktiv", 50, 30, -1, true, hlcaCenter, kHLDefaultColumnOptions | hlcoCheckBox, "active");
    HLAddColumn(columns, "Gesperrt", 50, 30, -1, true, hlcaCenter, kHLDefaultColumnOptions | hlcoCheckBox, "locked");
}

// A definition that edits the cells it is told, stores every text and tick it gets and takes the drops it is told.
class TAbilities : public TFunctionDefinition {
public:
    std::set<int> EditedColumns;
    std::vector<std::string> Stored; // "key column value" of each stored text or tick
    std::set<std::string> Refused;   // texts the list does not take
    bool RefuseTicks = false;
    std::function<bool(const THLListDrag&, const THLTreeNode& parent, int row)> Takes;
    std::vector<std::string> Dropped; // "kind keys | where"
    const THLListDrag* LastDrag = nullptr;
    std::vector<const THLTreeNode*> LastRows; // the source's rows of the last drop
    bool KeepGroups = false;

    bool CellEditable(const TqdHLListCore&, const THLTreeNode& node, int column) const override {
        return !node.Key.empty() && EditedColumns.count(column) > 0;
    }
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override {
        if (Refused.count(text)) return false;
        Stored.push_back(node.Key + " " + std::to_string(column) + " " + text);
        return true;
    }
    bool CellChecked(const TqdHLListCore&, const THLTreeNode& node, int column, bool checked) override {
        if (RefuseTicks) return false;
        Stored.push_back(node.Key + " " + std::to_string(column) + " " + (checked ? "ticked" : "unticked"));
        return true;
    }
    bool CanDrag(const TqdHLListCore&, const THLTreeNode& node) const override { return !node.Key.empty(); }
    bool CanDropRows(const TqdHLListCore&, const THLListDrag& drag, const THLTreeNode& parent, int row) const override {
        return Takes && Takes(drag, parent, row);
    }
    bool DropRows(const THLListDrag& drag, const THLTreeNode& parent, int row) override {
        std::string text = drag.Kind;
        for (const std::string& key : drag.Keys) text += " " + key;
        text += " | ";
        if (!parent.Parent)
            text += row < 0 ? "the empty space" : "before row " + std::to_string(row) + " at the top";
        else
            text +=
                row < 0 ? "onto " + parent.Value(0) : "before row " + std::to_string(row) + " of " + parent.Value(0);
        Dropped.push_back(text);
        LastRows = drag.Rows();
        return true;
    }
    bool KeepsPlace(const THLTreeNode& node) const override { return KeepGroups && node.Key.empty(); }
};

// Two groups of clients in the statement's order, "M" before "A", each with its rows, and a sum row without a
// record at the end.
void Fill(TqdHLListCore& list) {
    list.ChangeRows([&] {
        THLTreeNodes& nodes = list.ChangingNodes();
        nodes.Clear();
        THLTreeNode* m = nodes.Root().Add({"M", "", "", "", "", ""});
        m->Add({"Mahler KG", "9", "", "", "1", "0"}, "{3}");
        m->Add({"Moser OHG", "2", "", "", "0", "false"}, "{4}");
        THLTreeNode* a = nodes.Root().Add({"A", "", "", "", "", ""});
        a->Add({"Anker GmbH", "7", "Hafen", "x", "1", "True"}, "{1}");
        a->Add({"Alt AG", "1", "", "", "", "F"}, "{2}");
        nodes.Root().Add({"Summe", "19", "", "", "", ""});
    });
}

class ListAbilities : public ::testing::Test {
protected:
    void SetUp() override {
        HLTestApplication();
        fList = MakeList(fStore);
        fList->Def.OnDeclareColumns = DeclareColumns;
        fList->SetDefinition(&fDefinition);
        fDefinition.OnDeclareColumns = DeclareColumns;
        fList->Initialize();
        fTree = std::make_unique<TqdHLCustomTree>(*fList);
        fTester = std::make_unique<QAbstractItemModelTester>(&fTree->Model(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
        fTree->Initialize(0);
        fTree->Model().Change([&] { Fill(*fList); });
        fTree->resize(900, 400);
        fTree->show();
        fTree->View()->expandAll();
        fTree->ShowState();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        fTester.reset();
        fTree.reset();
    }
    TqdHLTreeView& View() { return *fTree->View(); }
    QModelIndex Cell(const std::string& key, int column) {
        return fTree->Model().IndexOf(fList->Nodes().Find(key), column);
    }
    QModelIndex Group(int row) { return fTree->Model().index(row, 0); }
    int EditedColumn() { return View().Editing() ? View().currentIndex().column() : -1; }
    // A key typed into the open editor.
    void EditorKey(Qt::Key key) {
        QLineEdit* editor = HLTestCellEditor(View());
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
    }

    TqdMemIniFile fStore;
    std::unique_ptr<TTestList> fList;
    TAbilities fDefinition;
    std::unique_ptr<TqdHLCustomTree> fTree;
    std::unique_ptr<QAbstractItemModelTester> fTester;
};

// The check indicator of a cell, as the view's style places it.
QPoint CheckIndicator(TqdHLTreeView& view, const QModelIndex& cell) {
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = view.visualRect(cell);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    option.displayAlignment = Qt::AlignCenter;
    return view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).center();
}

} // namespace

// A list that edits several cells of a row: a click opens the clicked cell's editor, Tab and Shift+Tab go on to the
// next and previous edited cell in the header's order, each text stored for its own column; past the last one the
// edit ends. Without the click option only F2 edits, the focused cell first.
TEST_F(ListAbilities, SeveralCellsOfARowAreEditedWithTabBetweenThem) {
    fDefinition.EditedColumns = {1, 2};
    const QModelIndex number = Cell("{1}", 1);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, HLTestCellCentre(View(), number));
    EXPECT_FALSE(View().Editing()) << "a click only selects without the option";
    View().setCurrentIndex(Cell("{1}", 2));
    HLTestKey(View(), Qt::Key_F2);
    EXPECT_EQ(EditedColumn(), 2) << "F2 edits the focused cell when the list edits it";
    EditorKey(Qt::Key_Escape);

    fList->EditOnClick = true;
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, HLTestCellCentre(View(), number));
    ASSERT_EQ(EditedColumn(), 1);
    EXPECT_EQ(View().currentIndex(), number);
    QLineEdit* editor = HLTestCellEditor(View());
    ASSERT_NE(editor, nullptr);
    editor->setText("8");
    EditorKey(Qt::Key_Tab);
    ASSERT_EQ(EditedColumn(), 2) << "on to the keywords";
    editor = HLTestCellEditor(View());
    ASSERT_NE(editor, nullptr);
    editor->setText("Werft");
    EditorKey(Qt::Key_Backtab);
    EXPECT_EQ(EditedColumn(), 1) << "back to the number";
    EditorKey(Qt::Key_Tab);
    EditorKey(Qt::Key_Tab);
    EXPECT_EQ(EditedColumn(), 1) << "past the row's last edited cell on to the next row's first";
    EXPECT_EQ(View().currentIndex(), Cell("{2}", 1));
    EditorKey(Qt::Key_Escape);
    EXPECT_EQ(fDefinition.Stored, (std::vector<std::string>{"{1} 1 8", "{1} 2 Werft", "{1} 1 7", "{1} 2 Hafen"}));

    // The header's order decides: with the keywords moved before the number, Tab goes from them to the number.
    fList->ColumnMoved(2, 1);
    fTree->ShowState();
    fDefinition.Stored.clear();
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, HLTestCellCentre(View(), Cell("{2}", 2)));
    ASSERT_EQ(EditedColumn(), 2);
    EditorKey(Qt::Key_Tab);
    EXPECT_EQ(EditedColumn(), 1);
    EditorKey(Qt::Key_Escape);
    EXPECT_FALSE(View().Editing());
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, HLTestCellCentre(View(), Group(1)));
    EXPECT_FALSE(View().Editing()) << "a group row has no edited cells";
}

// A grid by the keyboard alone: the cursor keys move between the cells, a typed character starts the focused cell's
// edit with it, Enter stores it and goes on to the next edited cell without editing, Esc leaves the cell as it was,
// Tab goes from edited cell to edited cell over the rows and leaves the grid after the last one.
TEST_F(ListAbilities, AGridIsFilledByKeys) {
    fDefinition.EditedColumns = {1, 2};
    fList->CellGrid = true;
    auto* after = new QLineEdit(fTree.get()); // the next control of the window
    fTree->layout()->addWidget(after);
    View().setFocus();
    View().setCurrentIndex(Cell("{1}", 0));
    HLTestKey(View(), Qt::Key_Right);
    EXPECT_EQ(View().currentIndex(), Cell("{1}", 1));
    HLTestKey(View(), Qt::Key_Right);
    HLTestKey(View(), Qt::Key_Left);
    EXPECT_EQ(View().currentIndex(), Cell("{1}", 1));
    EXPECT_FALSE(View().Editing());

    QTest::keyClick(&View(), '4');
    ASSERT_EQ(EditedColumn(), 1) << "typing edits the focused cell";
    QTest::keyClick(HLTestCellEditor(View()), '2');
    EXPECT_EQ(HLTestCellEditor(View())->text(), "42") << "the typed text replaces the cell's";
    EditorKey(Qt::Key_Return);
    EXPECT_FALSE(View().Editing());
    EXPECT_EQ(View().currentIndex(), Cell("{1}", 2)) << "Enter goes on to the next edited cell";
    HLTestKey(View(), Qt::Key_F2);
    HLTestCellEditor(View())->setText("Werft");
    EditorKey(Qt::Key_Escape);
    EXPECT_FALSE(View().Editing());
    EXPECT_EQ(fDefinition.Stored, (std::vector<std::string>{"{1} 1 42"})) << "Esc stores nothing";

    HLTestKey(View(), Qt::Key_Tab);
    EXPECT_EQ(View().currentIndex(), Cell("{2}", 1)) << "Tab goes on to the next row's edited cell";
    HLTestKey(View(), Qt::Key_Backtab);
    EXPECT_EQ(View().currentIndex(), Cell("{1}", 2));
    HLTestKey(View(), Qt::Key_Tab);
    HLTestKey(View(), Qt::Key_Tab);
    EXPECT_EQ(View().currentIndex(), Cell("{2}", 2));
    EXPECT_EQ(fTree->focusWidget(), &View());
    HLTestKey(View(), Qt::Key_Tab);
    EXPECT_EQ(fTree->focusWidget(), after) << "after the last edited cell Tab leaves the grid";
}

// A text the list refuses stays in its cell's editor, whether Enter, Tab or a click elsewhere ended the edit; the
// next text that the list takes is stored and the edit goes on from there.
TEST_F(ListAbilities, ARefusedTextStaysInItsCellsEditor) {
    fDefinition.EditedColumns = {1, 2};
    fDefinition.Refused = {"abc", "1;30"};
    fList->CellGrid = true;
    View().setFocus();
    View().setCurrentIndex(Cell("{1}", 1));
    const auto typeAndEnd = [&](const char* text, const std::function<void()>& end) {
        HLTestKey(View(), Qt::Key_F2);
        QLineEdit* editor = HLTestCellEditor(View());
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        end();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    typeAndEnd("abc", [&] { EditorKey(Qt::Key_Return); });
    ASSERT_EQ(EditedColumn(), 1) << "the edit is open again on the refused cell";
    EXPECT_EQ(View().currentIndex(), Cell("{1}", 1));
    ASSERT_NE(HLTestCellEditor(View()), nullptr);
    EXPECT_EQ(HLTestCellEditor(View())->text(), "abc") << "with the typed text";
    EXPECT_EQ(Cell("{1}", 1).data(Qt::DisplayRole).toString(), "7") << "the cell still shows its value";
    EditorKey(Qt::Key_Escape);
    EXPECT_FALSE(View().Editing());
    EXPECT_EQ(Cell("{1}", 1).data(Qt::EditRole).toString(), "7") << "Esc gives the cell its own text back";

    typeAndEnd("1;30", [&] { EditorKey(Qt::Key_Tab); });
    ASSERT_EQ(EditedColumn(), 1) << "Tab does not leave a refused text";
    EXPECT_EQ(HLTestCellEditor(View())->text(), "1;30");
    HLTestCellEditor(View())->setText("9");
    EditorKey(Qt::Key_Tab);
    EXPECT_EQ(EditedColumn(), 2) << "a text taken goes on to the next cell";
    EditorKey(Qt::Key_Escape);
    EXPECT_EQ(fDefinition.Stored, (std::vector<std::string>{"{1} 1 9"})) << "nothing refused is stored";
}

// A key or a refresh whose read fails (the database gone) shows the failure in the window as an error message;
// nothing leaves the key handler.
TEST_F(ListAbilities, AFailingReadOfAKeyIsShownInTheWindow) {
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    fDefinition.OnActionEdit = [](const std::string&) -> bool { throw Exception("Error Locating Server"); };
    fDefinition.OnRead = [](TqdHLListCore&, const std::string&) -> bool { throw Exception("Error Locating Server"); };
    View().setCurrentIndex(Cell("{1}", 0));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_F5}) {
        SCOPED_TRACE(key);
        dialogs->Shown.clear();
        EXPECT_NO_THROW(HLTestKey(View(), key));
        ASSERT_EQ(dialogs->Shown.size(), 1u);
        EXPECT_NE(dialogs->Shown[0].Text.find("Error Locating Server"), std::string::npos);
    }
}

// Check-box columns show their field as a box; where the list edits the cell a click or Space changes it, the list
// stores it for that column and the cell then shows it. Other cells and refused ticks keep their state.
TEST_F(ListAbilities, CheckBoxesInColumnsOfTheirOwn) {
    const struct {
        const char* Key;
        Qt::CheckState Active, Locked;
    } shown[] = {{"{3}", Qt::Checked, Qt::Unchecked},
                 {"{4}", Qt::Unchecked, Qt::Unchecked},
                 {"{1}", Qt::Checked, Qt::Checked},
                 {"{2}", Qt::Unchecked, Qt::Unchecked}};
    for (const auto& s : shown) {
        EXPECT_EQ(Cell(s.Key, kActive).data(Qt::CheckStateRole).toInt(), s.Active) << s.Key;
        EXPECT_EQ(Cell(s.Key, kLocked).data(Qt::CheckStateRole).toInt(), s.Locked) << s.Key;
        EXPECT_TRUE(Cell(s.Key, kActive).data(Qt::DisplayRole).toString().isEmpty()) << "the box alone";
        EXPECT_FALSE(Cell(s.Key, 1).data(Qt::CheckStateRole).isValid()) << "a text column has no box";
    }
    EXPECT_FALSE(Cell("{1}", kActive).flags() & Qt::ItemIsUserCheckable) << "the list does not edit it";
    const QModelIndex active = Cell("{1}", kActive);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, CheckIndicator(View(), active));
    EXPECT_EQ(active.data(Qt::CheckStateRole).toInt(), Qt::Checked) << "unchanged";

    std::vector<std::string> reported;
    fList->Subscriptions += fList->CellCheckChanged.Connect(
        [&](const THLTreeNode& node, int column) { reported.push_back(node.Key + " " + std::to_string(column)); });
    fDefinition.EditedColumns = {kActive, kLocked};
    EXPECT_FALSE(active.flags() & Qt::ItemIsEditable) << "ticked, never typed";
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, CheckIndicator(View(), active));
    EXPECT_EQ(active.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(fList->Nodes().Find("{1}")->Value(kActive), "0");
    View().setCurrentIndex(Cell("{2}", kLocked));
    HLTestKey(View(), Qt::Key_Space);
    EXPECT_EQ(Cell("{2}", kLocked).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(fList->Nodes().Find("{2}")->Value(kLocked), "1");
    EXPECT_EQ(fDefinition.Stored, (std::vector<std::string>{"{1} 4 unticked", "{2} 5 ticked"}));
    EXPECT_EQ(reported, (std::vector<std::string>{"{1} 4", "{2} 5"}));
    EXPECT_EQ(Cell("{1}", kLocked).data(Qt::CheckStateRole).toInt(), Qt::Checked) << "the row's other box stays";

    fDefinition.RefuseTicks = true;
    HLTestKey(View(), Qt::Key_Space);
    EXPECT_EQ(Cell("{2}", kLocked).data(Qt::CheckStateRole).toInt(), Qt::Checked) << "refused: as it was";
    EXPECT_EQ(reported.size(), 2u);
}

// Rows dragged from one list carry that list's kind and their keys from top to bottom, and inside the program the
// list itself; the list they come to takes them onto a row, between rows or onto its empty space as its definition
// says, and refuses them elsewhere. Rows from outside the program bring their kind and keys alone.
TEST_F(ListAbilities, RowsDropOntoRowsBetweenRowsAndOntoTheEmptySpace) {
    auto target = MakeList(fStore);
    TAbilities takes;
    takes.OnDeclareColumns = DeclareColumns;
    target->SetDefinition(&takes);
    target->ClassName = "TqdHLTreeTarget";
    target->Initialize();
    TqdHLCustomTree tree(*target);
    QAbstractItemModelTester tester(&tree.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    tree.Initialize(0);
    tree.Model().Change([&] { Fill(*target); });
    tree.resize(600, 400);
    tree.show();
    tree.ShowState();
    TqdHLTreeView& view = *tree.View();

    fList->ClassName = "TqdHLTreeSource";
    View().selectionModel()->select(Cell("{2}", 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows); // selected first
    View().selectionModel()->select(Cell("{3}", 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    std::unique_ptr<QMimeData> rows(fTree->Model().mimeData(View().selectionModel()->selectedIndexes()));
    ASSERT_TRUE(rows);
    const std::optional<THLListDrag> drag = TqdHLTreeModel::DragOf(rows.get());
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->Kind, "TqdHLTreeSource");
    EXPECT_EQ(drag->Keys, (std::vector<std::string>{"{3}", "{2}"})) << "each row once, top to bottom";
    EXPECT_EQ(drag->Source, fList.get());
    View().selectionModel()->select(Group(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_FALSE(fTree->Model().mimeData(View().selectionModel()->selectedIndexes())) << "a group is not dragged";

    const QRect m = view.visualRect(tree.Model().index(0, 0));
    const QRect a = view.visualRect(tree.Model().index(1, 0));
    const QRect sum = view.visualRect(tree.Model().index(2, 0));
    const auto drop = [&](const QMimeData& data, const QPoint& at) {
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        if (!move.isAccepted()) return false;
        QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        return true;
    };
    const QPoint onto = a.center(), between(a.center().x(), a.top() + 1);
    const QPoint empty(40, view.viewport()->height() - 4);
    ASSERT_FALSE(view.indexAt(empty).isValid());
    ASSERT_LT(sum.bottom(), empty.y());
    ASSERT_LT(m.bottom(), between.y());
    EXPECT_FALSE(drop(*rows, onto)) << "a list that takes nothing";

    std::vector<std::string> asked; // the keys of the drop under way, as the list's hooks see them
    takes.Takes = [&](const THLListDrag& d, const THLTreeNode&, int) {
        if (target->Dropping()) asked = target->Dropping()->Keys;
        return d.Kind == "TqdHLTreeSource";
    };
    EXPECT_TRUE(drop(*rows, onto));
    EXPECT_TRUE(drop(*rows, between));
    EXPECT_TRUE(drop(*rows, empty));
    EXPECT_EQ(takes.Dropped, (std::vector<std::string>{"TqdHLTreeSource {3} {2} | onto A",
                                                       "TqdHLTreeSource {3} {2} | before row 1 at the top",
                                                       "TqdHLTreeSource {3} {2} | the empty space"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"{3}", "{2}"}));
    EXPECT_EQ(target->Dropping(), nullptr) << "no drop under way";
    ASSERT_EQ(takes.LastRows.size(), 2u) << "the source list's rows";
    EXPECT_EQ(takes.LastRows[0], fList->Nodes().Find("{3}"));

    // Only onto rows: between them and on the empty space the rows are refused.
    takes.Dropped.clear();
    takes.Takes = [](const THLListDrag&, const THLTreeNode& parent, int row) { return parent.Parent && row < 0; };
    EXPECT_FALSE(drop(*rows, between));
    EXPECT_FALSE(drop(*rows, empty));
    EXPECT_TRUE(drop(*rows, onto));
    EXPECT_EQ(takes.Dropped.size(), 1u);

    // Rows from another program: their kind and keys, no list to read them from.
    QMimeData outside;
    outside.setData(TqdHLTreeModel::RowsMimeType, "TqdHLTreeSource\n{9}");
    EXPECT_TRUE(drop(outside, onto));
    EXPECT_EQ(takes.Dropped.back(), "TqdHLTreeSource {9} | onto A");
    EXPECT_TRUE(takes.LastRows.empty());
}

// A list whose definition takes drops by the source list's kind alone (CanDrop and Drop) still takes them onto
// its rows, and only there.
TEST_F(ListAbilities, ListsThatTakeRowsByKindStillTakeThemOntoRows) {
    class TByKind : public TFunctionDefinition {
    public:
        std::vector<std::string> Dropped;
        bool CanDrop(const TqdHLListCore&, const std::string& source, const THLTreeNode& target) const override {
            return source == "TqdHLTreeSource" && !target.Key.empty();
        }
        bool Drop(const std::string& source, const THLTreeNode& target) override {
            Dropped.push_back(source + " onto " + target.Key);
            return true;
        }
    } byKind;
    byKind.OnDeclareColumns = DeclareColumns;
    fList->SetDefinition(&byKind);
    QMimeData data;
    data.setData(TqdHLTreeModel::RowsMimeType, "TqdHLTreeSource\n{7}");
    const QPoint onto = HLTestCellCentre(View(), Cell("{1}", 1));
    QDragEnterEvent enter(onto, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View().viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(onto, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View().viewport(), &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent event(onto, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View().viewport(), &event);
    EXPECT_EQ(byKind.Dropped, std::vector<std::string>{"TqdHLTreeSource onto {1}"});
    const QModelIndex group = Group(1);
    EXPECT_FALSE(fTree->Model().canDropMimeData(&data, Qt::MoveAction, -1, -1, group)) << "a group row";
    EXPECT_FALSE(fTree->Model().canDropMimeData(&data, Qt::MoveAction, 0, 0, group)) << "between rows";
    EXPECT_FALSE(fTree->Model().canDropMimeData(&data, Qt::MoveAction, -1, -1, QModelIndex())) << "empty space";
    fList->SetDefinition(&fDefinition);
}

// A click on the header sorts the rows by the column; the groups the read put in order and the sum row keep their
// places, and the rows within each group are sorted. A list without such rows sorts its groups too.
TEST_F(ListAbilities, AHeaderClickKeepsTheGroupsWhereTheReadPutThem) {
    const auto click = [&](int column) {
        QHeaderView* header = View().header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        QCoreApplication::processEvents();
    };
    const auto shown = [&] {
        std::string text;
        for (int row = 0; row < fTree->Model().rowCount(); ++row) {
            const QModelIndex group = Group(row);
            text += (row ? " " : "") + group.data().toString().toStdString();
            for (int child = 0; child < fTree->Model().rowCount(group); ++child)
                text += " (" + fTree->Model().index(child, 1, group).data().toString().toStdString() + ")";
        }
        return text;
    };
    ASSERT_EQ(shown(), "M (9) (2) A (7) (1) Summe");
    fDefinition.KeepGroups = true;
    fList->SetSort(0, 0);
    const struct {
        int Column;
        const char* Shown;
    } cases[] = {
        {1, "M (2) (9) A (1) (7) Summe"}, // by number
        {1, "M (9) (2) A (7) (1) Summe"}, // the same column again: descending
        {0, "M (2) (9) A (7) (1) Summe"}, // by name, still descending: Moser before Mahler, Anker before Alt
    };
    for (const auto& c : cases) {
        click(c.Column);
        EXPECT_EQ(shown(), c.Shown) << c.Column;
    }
    EXPECT_EQ(fList->Header().SortColumn, 0);
    EXPECT_EQ(fList->Header().SortDirection, 1);
    fDefinition.KeepGroups = false;
    click(0);
    EXPECT_EQ(shown(), "A (1) (7) M (9) (2) Summe") << "ascending again, the groups sorted too";
}

} // namespace hl::test::lists
