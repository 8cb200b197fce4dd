// labels: ui sqlite
// The project dialog's tabs with the library installed, driven as a user drives them: the time-entry list opens the
// records of its group rows and bills the project's times; the search controls of "Zeiten" and "Historie" narrow
// their lists; the quick entries of "Historie", "Aufgaben" and "Unterprojekte" add their records; rows dragged from
// the time-entry and task lists are dropped onto the project list and onto a task.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "screens/timestamps/widgets/FormTimestamps.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include "ui/qdListViewNodeRecords.h"

#include <QAction>
#include <QCheckBox>
#include <QMimeData>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace hl::test::library {
namespace {

class ProjectTabs : public ProjectDialogLists {
protected:
    // Anna works on the roof too: her entries and items may go there.
    void AssignAnnaToTheRoof() {
        THLDBParams p;
        p.Add("assignment", Variant(Id(32)));
        p.Add("anna", Variant(Id(1)));
        p.Add("sub", Variant(Id(22)));
        Exec("insert into userprojects (userproject_nr, user_nr, project_nr, lastchange) values (:assignment, :anna, "
             ":sub, :now)",
             p);
        Commit();
    }
    // The first row of the kind for the project.
    static const THLTreeNode* GroupRow(TqdHLCustomTree& tree, THLTimestampNodeType kind, const std::string& project) {
        for (const THLTreeNode* n : tree.List().Nodes().All())
            if (const TTimestampRec* rec = HLTimestampRecOf(n);
                rec && rec->nodetype == kind && rec->project_nr == project)
                return n;
        return nullptr;
    }
    // The entry of the tab's toolbars by its caption.
    static QAction* ToolbarEntry(QWidget* tab, const QString& caption) {
        for (QToolBar* bar : tab->findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (a->text().remove('&') == caption) return a;
        return nullptr;
    }
    // Drags the row of the key out of one list and drops it onto the row of the other's key, as the views hand the
    // payload over; false when the target refuses it.
    static bool DragOnto(TqdHLCustomTree& from, const std::string& fromKey, TqdHLCustomTree& to,
                         const std::string& toKey) {
        const QModelIndex row = from.Model().IndexOf(from.List().Nodes().Find(fromKey));
        const QModelIndex target = to.Model().IndexOf(to.List().Nodes().Find(toKey));
        if (!row.isValid() || !target.isValid()) {
            ADD_FAILURE() << "no row of " << fromKey << " or " << toKey;
            return false;
        }
        QTest::mousePress(from.View()->viewport(), Qt::LeftButton, {}, from.View()->visualRect(row).center());
        QTest::mouseRelease(from.View()->viewport(), Qt::LeftButton, {}, from.View()->visualRect(row).center());
        std::unique_ptr<QMimeData> dragged(from.Model().mimeData({row}));
        if (!dragged) {
            ADD_FAILURE() << "nothing dragged";
            return false;
        }
        if (!to.Model().canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, target)) {
            ADD_FAILURE() << "refused: " << dragged->data(TqdHLTreeModel::RowsMimeType).toStdString();
            return false;
        }
        to.Model().dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, target); // the lists move, the view keeps
        return true;
    }
};

// "Projekt bearbeiten" on the list's project row opens the project; "Abrechnen" opens the new project item that bills
// the project's times.
TEST_P(ProjectTabs, TheTimeEntryListOpensItsProjectRowAndBillsTheTimes) {
    EntryToday();
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* tree = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(tree, nullptr);
    const THLTreeNode* project = GroupRow(*tree, nttsProjekt, Id(21));
    ASSERT_NE(project, nullptr);
    const QModelIndex projectRow = tree->Model().IndexOf(project);
    ASSERT_TRUE(projectRow.isValid());
    QTest::mouseClick(tree->View()->viewport(), Qt::LeftButton, {}, tree->View()->visualRect(projectRow).center());
    ASSERT_EQ(HLTimestampRecOf(project)->nodetype, nttsProjekt);
    {
        TModalScript modals;
        ASSERT_TRUE(Click(*tree, "Projekt bearbeiten"));
        EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TfrmProjectEdit"});
    }
    {
        TModalScript modals;
        // the list read again after the dialog, on a thread of its own
        for (int i = 0; i < 500 && tree->List().IsReading(); ++i) QTest::qWait(10);
        tree->List().DisplayStatus();
        QAction* bill = ToolbarEntry(form->tsTimes, "Abrechnen");
        ASSERT_NE(bill, nullptr);
        EXPECT_TRUE(bill->isVisible());
        ASSERT_TRUE(bill->isEnabled());
        bill->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TFrmProjectItemEdit"});
    }
}

// The comment search and the dates of "Zeiten" and the text search of "Historie" read their lists again.
TEST_P(ProjectTabs, TheSearchControlsOfTimesAndHistoryNarrowTheirLists) {
    EntryToday();
    THLDBParams p;
    p.Add("history", Variant(Id(85)));
    p.Add("anna", Variant(Id(1)));
    p.Add("main", Variant(Id(21)));
    p.SetDateTime("day", Date());
    Exec("insert into history (history_nr, user_nr, project_nr, itemdate, text, lastchange) values (:history, :anna, "
         ":main, :day, 'Angebot besprochen', :now)",
         p);
    Commit();
    fSys.ModuleActiveHistory = true;
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* times = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(times, nullptr);
    const auto search = [](THLSearchEdit* edit, const char* text) {
        edit->setText(QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    const auto waitFor = [](TqdHLCustomTree& tree, const std::string& key, bool shown) {
        for (int i = 0; i < 500 && (tree.List().Nodes().Find(key) != nullptr) != shown; ++i) QTest::qWait(10);
        return (tree.List().Nodes().Find(key) != nullptr) == shown;
    };
    search(form->edSearchTimes, "Ziegel");
    EXPECT_TRUE(waitFor(*times, Id(91), false)) << "the comment does not hold the text";
    search(form->edSearchTimes, "latten");
    EXPECT_TRUE(waitFor(*times, Id(91), true));
    // a day before today only
    form->edTimesDate[0]->SetDate(Date() - 3);
    form->edTimesDate[1]->SetDate(Date() - 1);
    emit form->edTimesDate[1]->AcceptDate();
    EXPECT_TRUE(waitFor(*times, Id(91), false)) << "the entry lies after the dates";

    TqdHLCustomTree* history = TabList(*form, form->tsHistory, Id(85));
    ASSERT_NE(history, nullptr);
    search(form->edSearchHistory, "Rechnung");
    EXPECT_TRUE(waitFor(*history, Id(85), false));
    search(form->edSearchHistory, "Angebot");
    EXPECT_TRUE(waitFor(*history, Id(85), true));
}

// A line typed into a tab's quick entry and confirmed with Enter makes its record for the project.
TEST_P(ProjectTabs, TheQuickEntriesAddHistoryTasksAndSubprojects) {
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    const auto enter = [](THLCustomQuickEntry* entry, const char* line) {
        entry->setFocus();
        entry->setText(QString::fromUtf8(line));
        QTest::keyClick(entry, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    const struct {
        QWidget* Tab;
        THLCustomQuickEntry* Entry;
        const char* Line;
        const char* Sql;
    } cases[] = {
        {form->tsHistory, form->edQuickHistory, "Baustelle besichtigt",
         "select count(*) from history where project_nr = :nr and text like '%Baustelle besichtigt%'"},
        {form->tsTodos, form->edQuickTask, "Gerüst abbauen",
         "select count(*) from todo where project_nr = :nr and text = 'Gerüst abbauen' and storniert is null"},
        {form->tsSubprojects, form->edQuickProject, "Keller",
         "select count(*) from projects where parent_project_nr = :nr and projectname = 'Keller'"},
    };
    for (const auto& c : cases) {
        form->pcMain->setCurrentWidget(c.Tab);
        QCoreApplication::processEvents();
        ASSERT_NE(c.Entry, nullptr) << c.Line;
        ASSERT_TRUE(c.Entry->isEnabled()) << c.Line;
        enter(c.Entry, c.Line);
        EXPECT_EQ(Rows(c.Sql, Id(21)), 1) << c.Line;
    }
    EXPECT_FALSE(form->chkbxZeitkonto->isChecked()) << "a main project with a sub-project books no times itself";
}

// A time entry dragged from the time-entry list onto a sub-project of the project list moves there; dragged onto a
// task of the task list it takes the task; a task dragged onto the sub-project moves there.
TEST_P(ProjectTabs, TimeEntriesAndTasksDroppedOntoProjectsAndTasks) {
    EntryToday();
    AssignAnnaToTheRoof();
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* times = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(times, nullptr);
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22));
    TqdHLCustomTree& to = *projects->Tree();
    ASSERT_TRUE(DragOnto(*times, Id(91), to, Id(22)));
    const auto entryOn = [this](const std::string& project, const std::string& task) {
        return Count("select count(*) from times where times_nr = :nr and project_nr = :p and todo_nr = :t",
                     THLDBParams::Texts({{"nr", Id(91)}, {"p", project}, {"t", task}}));
    };
    EXPECT_EQ(entryOn(Id(22), std::string(HLEmptyGuid)), 1);

    TqdHLCustomTree* tasks = TabList(*form, form->tsTodos, Id(70));
    ASSERT_NE(tasks, nullptr);
    TqdHLCustomTree* timesAgain = TabList(*form, form->tsTimes, Id(91));
    ASSERT_NE(timesAgain, nullptr);
    ASSERT_TRUE(DragOnto(*timesAgain, Id(91), *tasks, Id(70)));
    EXPECT_EQ(entryOn(Id(21), Id(70)), 1);

    TqdHLCustomTree* tasksAgain = TabList(*form, form->tsTodos, Id(70));
    ASSERT_NE(tasksAgain, nullptr);
    projects->Read(Id(22));
    ASSERT_TRUE(DragOnto(*tasksAgain, Id(70), *projects->Tree(), Id(22)));
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :nr and project_nr = :p",
                    THLDBParams::Texts({{"nr", Id(70)}, {"p", Id(22)}})),
              1);
}

// A project item dragged from the project dialog's "Leistungen" onto a sub-project of the project list moves there.
TEST_P(ProjectTabs, AProjectItemDroppedOntoASubprojectMovesThere) {
    THLDBParams p;
    p.Add("item", Variant(Id(85)));
    p.Add("main", Variant(Id(21)));
    p.Add("anna", Variant(Id(1)));
    p.Add("none", Variant(std::string(HLEmptyGuid)));
    p.SetDateTime("day", Date());
    Exec("insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, projectitemname, "
         "accountable, quantity, price_accountable, price_payable, itemunit_nr, date_created, creator_nr, lastchange) "
         "values (:item, :main, :anna, :none, :day, 'Ziegel', 1, 2, 30, 20, :none, :day, :anna, :now)",
         p);
    Commit();
    AssignAnnaToTheRoof();
    fSys.ModuleActiveProjectItems = true;
    const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
    ASSERT_TRUE(form);
    TqdHLCustomTree* items = TabList(*form, form->tsProjectItems, Id(85));
    ASSERT_NE(items, nullptr);
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22));
    ASSERT_TRUE(DragOnto(*items, Id(85), *projects->Tree(), Id(22)));
    EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr and project_nr = :p and user_nr = :u",
                    THLDBParams::Texts({{"nr", Id(85)}, {"p", Id(22)}, {"u", Id(1)}})),
              1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectTabs, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
