// labels: ui sqlite
// The task dialog on a new SQLite database: a typed subject enables saving, Ctrl+S saves on key release and the
// dialog stays, Ctrl+Enter in the text adds no line and saves and closes; a done task opens locked and the reopen
// button opens it again in progress; the list's "new" and "edit" commands and the time-entry dialog's task button
// open the dialog; the template picker chooses with Enter only a template; a click on a task row's check box in the
// list reopens the done task after the question and completes it again, which takes it off the open tasks.
#include "screens/tasks/widgets/FormTodoEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/tasks/widgets/FormQDHLPickerTodoTemplate.h"
#include "screens/tasks/widgets/HLTodoDialogPages.h"
#include "screens/tasks/widgets/qdHLTodoListWidget.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPreviewHost.h"

#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/tasks/tests/HLTodoTestRows.h"
#include "screens/timestamps/HLTimestampsViewer.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

namespace hl::test::todoeditform {

using patchlevel::Id;

class TodoEditForm : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p = THLDBParams::Texts({{"u", Id(1)}, {"p", Id(21)}, {"c", Id(5)}, {"t", Id(31)}});
        Exec("insert into clients (client_nr, clientname) values (:c, 'Kunde')", p);
        Exec("insert into users (user_nr, shortcut, firstname, active) values (:u, 'anna', 'Anna', 1)", p);
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, client_nr, lastchange) values "
             "(:p, :p, 'Neubau', 0, :c, :now)",
             p);
        Exec("insert into todo (todo_nr, project_nr, user_nr, creator_nr, text, taskstate, progress, donedate, "
             "lastchange, readdate) values (:t, :p, :u, :u, 'Dach decken', 6, 100, :now, :now, :now)",
             p);
        Exec("insert into todo (todo_nr, project_nr, user_nr, creator_nr, text, taskstate, istemplate, lastchange, "
             "todocategory_nr, todogroup_nr, date_created) values (:tpl, :none, :u, :u, 'Abnahme', 0, 1, :now, :none, "
             ":none, :now)",
             THLDBParams::Texts({{"tpl", Id(41)}, {"u", Id(1)}, {"none", std::string(HLEmptyGuid)}}));
        GrantRights(C(), Id(1), {hlrights::EditTodos, hlrights::ViewTodos, hlrights::NewTodo});
        Commit();
        // The program starts on the database, Anna logs in from her rows.
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
        fContext = std::make_shared<THLDesktopContext>(fStart->Context(Id(1)));
        fEnv.Context = fContext;
        fEnv.Connection = C();
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        fEnv.Context.reset();
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // A new task in the project, the dialog shown.
    bool OpenNewTask(TfrmTodoEdit& form, std::string& nr) {
        THLTodoNewTask presets;
        presets.Project_Nr = Id(21);
        if (!form.OpenNew(nr, presets)) return false;
        form.show();
        return true;
    }
    // Anna's own rights group holds exactly these rights, and the dialogs' context is her next login.
    void LogInWith(const std::vector<std::string>& rights) {
        SetOwnRights(C(), Id(1), rights);
        Commit();
        *fContext = fStart->Context(Id(1));
    }
    // The system settings as the settings dialog writes them, read by the program.
    void WriteSystem(const std::function<void(TSysConfiguration&)>& change) {
        fStart->WriteSystemSettings(change);
        Commit();
    }
    // The stored task "Fenster" (Id 32) of the project, due on the day given.
    void InsertTaskDue(TDateTime due) {
        THLDBParams p = THLDBParams::Texts({{"t", Id(32)}, {"p", Id(21)}, {"u", Id(1)}});
        p.Add("due", Variant(due));
        Exec("insert into todo (todo_nr, project_nr, user_nr, creator_nr, text, taskstate, todonumber, tobedonetill, "
             "lastchange, readdate) values (:t, :p, :u, :u, 'Fenster', 2, 7, :due, :now, :now)",
             p);
        Commit();
    }
    int Tasks(const std::string& subject) {
        return Count("select count(*) from todo where text = :s", THLDBParams::Texts({{"s", subject}}));
    }
    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<THLDesktopContext> fContext;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLTodoDialogEnv fEnv;
};

TEST_P(TodoEditForm, KeysSaveOnRelease) {
    TfrmTodoEdit form(nullptr, fEnv);
    std::string nr;
    ASSERT_TRUE(OpenNewTask(form, nr));
    EXPECT_EQ(form.windowTitle(), "Aufgabe (*)");
    EXPECT_FALSE(form.btnSave->isEnabled()) << "no subject yet";
    QTest::keyClicks(form.edSubject, "Fenster");
    ASSERT_TRUE(form.btnSave->isEnabled());
    QTest::keyPress(form.edSubject, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Tasks("Fenster"), 0) << "nothing on key down";
    QTest::keyRelease(form.edSubject, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Tasks("Fenster"), 1);
    EXPECT_TRUE(form.isVisible()) << "saved without closing";

    auto* text = qobject_cast<QTextEdit*>(form.Editor().Widget());
    ASSERT_NE(text, nullptr);
    text->setFocus();
    QTest::keyClicks(text, "erste Zeile");
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "erste Zeile") << "Ctrl+Enter adds no line";
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Count("select count(*) from todo where text = 'Fenster' and comment = 'erste Zeile'"), 1);
}

TEST_P(TodoEditForm, DoneTaskLockedUntilReopened) {
    TfrmTodoEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.OpenTask(Id(31), false));
    form.show();
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.edSubject->isReadOnly());
    EXPECT_FALSE(form.cbTaskstate->isEnabled());
    ASSERT_TRUE(form.btnUndo->isEnabled());
    QTest::mouseClick(form.btnUndo, Qt::LeftButton);
    EXPECT_EQ(form.cbTaskstate->currentData().toInt(), 2);
    EXPECT_TRUE(form.cbTaskstate->isEnabled());
    EXPECT_FALSE(form.edSubject->isReadOnly());
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.Presenter().IsNewTask) << "the next save announces it as new";
}

// Files dropped into the text become one link a line; the text of a locked task takes none.
TEST_P(TodoEditForm, DroppedFilesBecomeLinks) {
    const auto drop = [](QTextEdit* text) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/tmp/Mein Plan.odt"), QUrl::fromLocalFile("/tmp/b.txt")});
        const QPoint at = text->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(text->viewport(), &enter);
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(text->viewport(), &event);
        return text->toPlainText().toStdString();
    };
    TfrmTodoEdit form(nullptr, fEnv);
    std::string nr;
    ASSERT_TRUE(form.OpenNew(nr, THLTodoNewTask()));
    form.show();
    auto* text = qobject_cast<QTextEdit*>(form.Editor().Widget());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(drop(text), "file:///tmp/Mein%20Plan.odt\nfile:///tmp/b.txt\n");
    TfrmTodoEdit locked(nullptr, fEnv);
    ASSERT_TRUE(locked.OpenTask(Id(31), false));
    locked.show();
    auto* lockedText = qobject_cast<QTextEdit*>(locked.Editor().Widget());
    ASSERT_NE(lockedText, nullptr);
    EXPECT_EQ(drop(lockedText), "");
}

// The dialog keeps its size, the note box, the page and the text format in the user parameters; the format last
// used is the next new task's; a saved comment joins the recent comments.
TEST_P(TodoEditForm, UserParametersAndRecentComments) {
    TqdMemIniFile store;
    SetHLUserParamStore(&store);
    SetHLUserParamUserNumberSource([] { return Id(1); });
    {
        TfrmTodoEdit form(nullptr, fEnv);
        std::string nr;
        THLTodoNewTask presets;
        presets.Project_Nr = Id(21);
        ASSERT_TRUE(form.OpenNew(nr, presets));
        form.show();
        EXPECT_EQ(form.cbTextformat->currentIndex(), 2) << "nothing stored: plain text";
        form.cbTextformat->setCurrentIndex(1);
        form.chkbxAddNoteOnStateChange->setChecked(false);
        form.resize(990, 640);
        QTest::keyClicks(form.edSubject, "Geruest");
        form.cbTaskStateComment->setCurrentText("wartet auf Lieferung");
        form.btnSave->click();
        ASSERT_EQ(Tasks("Geruest"), 1);
        form.hide();
    }
    EXPECT_EQ(store.ReadInteger("frmTodoEdit", "Textformat", -1), 1);
    EXPECT_EQ(store.ReadInteger("frmTodoEdit", "width", 0), 990);
    std::vector<std::string> recent;
    store.ReadSectionValuesListUserParam("MRUTaskStateComment", recent, true, 50);
    EXPECT_EQ(recent, std::vector<std::string>{"wartet auf Lieferung"});
    {
        TfrmTodoEdit form(nullptr, fEnv);
        std::string nr;
        ASSERT_TRUE(form.OpenNew(nr, THLTodoNewTask()));
        form.show();
        EXPECT_EQ(form.cbTextformat->currentIndex(), 1);
        EXPECT_FALSE(form.chkbxAddNoteOnStateChange->isChecked());
        EXPECT_EQ(form.width(), 990);
        EXPECT_EQ(form.cbTaskStateComment->findText("wartet auf Lieferung"), 0);
        form.hide();
    }
    SetHLUserParamUserNumberSource(nullptr);
    SetHLUserParamStore(nullptr);
}

TEST_P(TodoEditForm, ListCommandsOpenTheDialog) {
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.SetTreeGUID("{8B0E6D21-3C4F-4A59-8E72-1D9C0A3B5F65}");
    TqdHLTreeTodoBase list;
    list.Env.Context = fContext;
    list.MasterProject_Nr = Id(21);
    THLTodoListBinding binding(core, list);
    THLTodoListCommands commands(core, list);
    commands.RegisterCommands();
    int before = 0;
    commands.RunOther = [&before](THLTodoCommandCall&) { return ++before > 0; };
    HLTodoConnectTaskDialog(commands, nullptr, fEnv);
    core.ChangeRows([&core] { AddTodoRow(core.ChangingNodes().Root(), TodoTask(Id(31), "Dach decken", 1)); });
    core.SetFocusedKey(Id(31));
    // The dialog each command opens: its subject and project; closed with Cancel.
    const auto opened = [&](int command) {
        std::string seen;
        QTimer::singleShot(0, [&] {
            if (auto* form = qobject_cast<TfrmTodoEdit*>(QApplication::activeModalWidget())) {
                seen = form->objectName().toStdString() + " " + form->Presenter().Task.fields.subject + " " +
                       (form->Presenter().Task.fields.project_nr == Id(21) ? "Neubau" : "?");
                form->reject();
            }
        });
        commands.ExecutePopupmenuCommand(command);
        return seen;
    };
    Configuration->UseModalDialogs = true; // kept under no settings key: the program's own settings object
    EXPECT_EQ(opened(pmctEdit), "frmTodoEdit Dach decken Neubau");
    EXPECT_EQ(opened(pmctNew), "frmTodoEdit  Neubau") << "a new task on the list's project";
    EXPECT_EQ(before, 0);
    commands.ExecutePopupmenuCommand(pmctTimeAdd);
    EXPECT_EQ(before, 1) << "other commands go on to the handler before";
}

TEST_P(TodoEditForm, TemplatePickerChoosesWithEnter) {
    TFrmQDHLPickerTodoTemplate picker(nullptr, fEnv);
    picker.Picker.mytodo_nr = Id(41);
    picker.Open();
    picker.show();
    EXPECT_TRUE(picker.btnOk->isEnabled()) << "the preselected template is focused";
    QTest::keyClick(picker.edSearch, Qt::Key_Return);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.Picker.mytodo_nr, Id(41));

    TFrmQDHLPickerTodoTemplate none(nullptr, fEnv);
    none.Open();
    none.show();
    QTest::keyClicks(none.edSearch, "gibt es nicht");
    EXPECT_FALSE(none.btnOk->isEnabled());
    QTest::keyClick(none.edSearch, Qt::Key_Return);
    EXPECT_NE(none.result(), QDialog::Accepted) << "nothing chosen, nothing closes";
}

// The picker's template list has its own toolbar: the category filter chosen there is kept through searches, is
// stored when the picker closes and filters the next picker; the buttons that would write or open a
// dialog (new, edit, delete, export) are not offered.
TEST_P(TodoEditForm, TemplatePickerToolbarKeepsAndStoresTheCategory) {
    Exec("insert into todocategory (todocategory_nr, categoryname, active) values (:c, 'Abnahmen', 1)",
         THLDBParams::Texts({{"c", Id(51)}}));
    Exec("insert into todo (todo_nr, project_nr, user_nr, creator_nr, text, taskstate, istemplate, lastchange, "
         "todocategory_nr, todogroup_nr, date_created) values (:tpl, :none, :u, :u, 'Abnahme Dach', 0, 1, :now, :c, "
         ":none, :now)",
         THLDBParams::Texts({{"tpl", Id(42)}, {"u", Id(1)}, {"c", Id(51)}, {"none", std::string(HLEmptyGuid)}}));
    Commit();
    TqdMemIniFile store;
    SetHLUserParamStore(&store);
    SetHLUserParamUserNumberSource([] { return Id(1); });
    const auto listed = [](TFrmQDHLPickerTodoTemplate& picker) {
        std::string rows;
        for (const THLTreeNode* node : picker.Core().Nodes().All())
            if (const TTodoRec* rec = HLTodoRecOf(node); rec && rec->Nodetype == nttdTodo) rows += rec->subject + ";";
        return rows;
    };
    const auto button = [](TFrmQDHLPickerTodoTemplate& picker, const QString& text) -> QAction* {
        for (QToolBar* bar : {picker.vtvTodo->Toolbar(), picker.vtvTodo->FilterToolbar()})
            for (QAction* a : bar ? bar->actions() : QList<QAction*>())
                if (a->text() == text && a->isVisible()) return a;
        return nullptr;
    };
    {
        TFrmQDHLPickerTodoTemplate picker(nullptr, fEnv);
        picker.Open();
        picker.show();
        EXPECT_EQ(listed(picker), "Abnahme;Abnahme Dach;");
        QAction* category = button(picker, "Kategorie");
        ASSERT_NE(category, nullptr) << "the list's own toolbar";
        EXPECT_TRUE(category->isEnabled());
        for (const char* writes : {"Neu", "Bearbeiten", "Löschen", "Export"}) {
            const QAction* a = button(picker, writes);
            EXPECT_TRUE(!a || !a->isEnabled()) << writes;
        }
        picker.vtvTodo->ExecuteCommand(pmctFilterCategory, Id(51));
        EXPECT_EQ(listed(picker), "Abnahme Dach;");
        QTest::keyClicks(picker.edSearch, "Abn");
        EXPECT_EQ(listed(picker), "Abnahme;Abnahme Dach;") << "a search looks past the category";
        picker.edSearch->clear();
        EXPECT_EQ(listed(picker), "Abnahme Dach;") << "the chosen category is kept through the searches";
    }
    EXPECT_EQ(store.ReadString("dialog_FrmQDHLPickerTodoTemplate", "Filter_Category", ""), Id(51));
    {
        TFrmQDHLPickerTodoTemplate again(nullptr, fEnv);
        again.Open();
        EXPECT_EQ(listed(again), "Abnahme Dach;") << "the next picker filters by the stored category";
    }
    SetHLUserParamUserNumberSource(nullptr);
    SetHLUserParamStore(nullptr);
}

// A click on the check box of the row's first cell, as the view places it.
void ClickCheckBox(TqdHLTreeView& view, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// The dialog's "E-Mail" page shows when the task's first document link is a message file, and shows that file; a
// task whose first link is another file has no such page.
TEST_P(TodoEditForm, EmailPageForAnAttachedMessageFile) {
    const struct {
        const char* File;
        bool Page;
    } cases[] = {{"Anfrage.MSG", true}, {"Plan.pdf", false}};
    for (const auto& c : cases) {
        Exec("delete from documentprojects");
        Exec("delete from documents");
        Exec("update todo set attachmentcount = 1 where todo_nr = :t", THLDBParams::Texts({{"t", Id(31)}}));
        Exec("insert into documents (document_nr, filename, title) values (:d, :f, 'Anhang')",
             THLDBParams::Texts({{"d", Id(71)}, {"f", c.File}}));
        Exec("insert into documentprojects (documentproject_nr, document_nr, todo_nr) values (:dp, :d, :t)",
             THLDBParams::Texts({{"dp", Id(72)}, {"d", Id(71)}, {"t", Id(31)}}));
        Commit();
        TfrmTodoEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.OpenTask(Id(31), false));
        form.show();
        const int page = form.pc->indexOf(form.tsEmailText);
        EXPECT_EQ(form.pc->isTabVisible(page), c.Page) << c.File;
        if (!c.Page) continue;
        form.pc->setCurrentIndex(page);
        EXPECT_EQ(form.paEmailPreview->Document_Nr(), Id(71));
    }
}

// The preview editor beside the list shows the focused task's description while the preview is on (Ctrl+V), and
// follows the focus; a group row leaves it empty.
TEST_P(TodoEditForm, PreviewEditorFollowsTheFocus) {
    Exec("update todo set comment = 'Ziegel bestellen' where todo_nr = :t", THLDBParams::Texts({{"t", Id(31)}}));
    Commit();
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.Connection = C();
    core.SetTreeGUID("{8B0E6D21-3C4F-4A59-8E72-1D9C0A3B5F67}");
    TqdHLTreeTodoBase list;
    list.Env.Context = fContext;
    THLTodoListBinding binding(core, list);
    THLTodoListCommands commands(core, list);
    commands.RegisterCommands();
    TqdHLCustomTree tree(core);
    tree.Initialize(0);
    // A task with an attached message file shows it in the e-mail panel instead.
    Exec("insert into documents (document_nr, filename, title) values (:d, 'Anfrage.MSG', 'Anfrage')",
         THLDBParams::Texts({{"d", Id(71)}}));
    Exec("insert into documentprojects (documentproject_nr, document_nr, todo_nr) values (:dp, :d, :t)",
         THLDBParams::Texts({{"dp", Id(72)}, {"d", Id(71)}, {"t", Id(32)}}));
    Commit();
    TTodoRec group;
    group.Nodetype = nttdUser;
    TTodoRec mail = TodoTask(Id(32), "Anfrage beantworten", 2);
    mail.attachmentcount = 1;
    tree.Model().Change([&] {
        core.ChangeRows([&] {
            AddTodoRow(core.ChangingNodes().Root(), TodoTask(Id(31), "Dach decken", 1));
            AddTodoRow(core.ChangingNodes().Root(), group);
            AddTodoRow(core.ChangingNodes().Root(), mail);
        });
    });
    HLTodoConnectWidget(commands, tree);
    QTextEdit preview;
    TqdHLHostPreviewHandler panel;
    HLTodoConnectPreview(commands, tree, list, &preview, &panel);
    EXPECT_TRUE(commands.Facts.PreviewControl);
    tree.show();
    preview.show();
    panel.show();
    tree.View()->setCurrentIndex(tree.Model().index(0, vtcSubject));
    EXPECT_TRUE(preview.isHidden()) << "the preview is off";
    QTest::keyRelease(tree.View(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(list.ShowPreviewHint);
    EXPECT_FALSE(preview.isHidden());
    EXPECT_EQ(preview.toPlainText(), "Ziegel bestellen");
    tree.View()->setCurrentIndex(tree.Model().index(1, vtcSubject));
    EXPECT_EQ(preview.toPlainText(), "");
    tree.View()->setCurrentIndex(tree.Model().index(2, vtcSubject));
    EXPECT_TRUE(preview.isHidden());
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.Document_Nr(), Id(71));
    tree.View()->setCurrentIndex(tree.Model().index(0, vtcSubject));
    EXPECT_EQ(preview.toPlainText(), "Ziegel bestellen");
    EXPECT_TRUE(panel.isHidden());
    QTest::keyRelease(tree.View(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(preview.isHidden());
}

TEST_P(TodoEditForm, CheckBoxReopensAndCompletes) {
    TqdMemIniFile store;
    TqdHLListCore core;
    core.Store = &store;
    core.Connection = C();
    core.SetTreeGUID("{8B0E6D21-3C4F-4A59-8E72-1D9C0A3B5F65}");
    core.Options.Include(hlopCheckboxSupport);
    TqdHLTreeTodoBase list;
    list.Env.Context = fContext;
    list.FilterState = hlfstdOpen;
    THLTodoListBinding binding(core, list);
    THLTodoListCommands commands(core, list);
    commands.RegisterCommands();
    TqdHLCustomTree tree(core);
    tree.Initialize(0);
    TTodoRec done = TodoTask(Id(31), "Dach decken", 1);
    done.user_nr = done.creator_nr = Id(1);
    done.donedate = 46000;
    TTodoRec other = TodoTask(Id(32), "Fenster", 2);
    other.user_nr = other.creator_nr = Id(2);
    tree.Model().Change([&] {
        core.ChangeRows([&] {
            AddTodoRow(core.ChangingNodes().Root(), done)->CheckState = csCheckedNormal;
            AddTodoRow(core.ChangingNodes().Root(), other);
        });
    });
    HLTodoConnectWidget(commands, tree);
    HLTodoShowState(tree);
    tree.resize(800, 300);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    const int first = std::max(0, HLFirstVisibleColumn(core.Columns()));
    const auto index = [&](int row) { return tree.Model().index(row, first); };
    const auto state = [&](int row) { return tree.Model().data(index(row), Qt::CheckStateRole).toInt(); };
    ASSERT_EQ(state(0), Qt::Checked);
    ASSERT_EQ(state(1), Qt::Unchecked);

    // Another user's task keeps its box.
    ClickCheckBox(*tree.View(), index(1));
    EXPECT_EQ(state(1), Qt::Unchecked);
    // No to the question: still done.
    fDialogs->Answers = {HLDialogIdNo};
    ClickCheckBox(*tree.View(), index(0));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("wiedereröffnen?"), std::string::npos);
    EXPECT_EQ(state(0), Qt::Checked);
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t and donedate is not null",
                    THLDBParams::Texts({{"t", Id(31)}})),
              1);
    // Yes: reopened in the database and the row.
    fDialogs->Answers = {HLDialogIdYes};
    ClickCheckBox(*tree.View(), index(0));
    EXPECT_EQ(state(0), Qt::Unchecked);
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t and donedate is null and taskstate = 0",
                    THLDBParams::Texts({{"t", Id(31)}})),
              1);
    // Ticked: done again through the completion, and off the open tasks.
    ClickCheckBox(*tree.View(), index(0));
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t and donedate is not null and taskstate = 6",
                    THLDBParams::Texts({{"t", Id(31)}})),
              1);
    EXPECT_EQ(core.Nodes().Find(Id(31)), nullptr);
    EXPECT_EQ(tree.Model().rowCount(), 1);
}

// A new task's notes page: the quick entry waits for the first save, a new note in the list asks to save first (Yes
// saves and the note command is not run), then a typed line with Enter becomes a note of the task by the dialog's user,
// which the list shows and the page caption counts; the attachments page asks the same before a new document (No:
// nothing saved).
TEST_P(TodoEditForm, NotesAndAttachmentsPagesOfANewTask) {
    WriteSystem([](TSysConfiguration& s) {
        s.ModuleActiveNotes = true;
        s.ModuleActiveDMS = true;
    });
    LogInWith({hlrights::EditTodos, hlrights::ViewTodos, hlrights::NewTodo, hlrights::NewNote, hlrights::ViewNotes,
               hlrights::NewDocument, hlrights::ViewDocuments, hlrights::SeeNotesOfCompany});
    TfrmTodoEdit form(nullptr, fEnv);
    std::string nr;
    ASSERT_TRUE(OpenNewTask(form, nr));
    QTest::keyClicks(form.edSubject, "Angebot");
    form.pc->setCurrentWidget(form.tsAttachments);
    ASSERT_NE(form.DocumentsPage(), nullptr);
    fDialogs->Answers = {HLDialogIdNo};
    form.DocumentsPage()->Core().ExecuteAction(THLListAction::New);
    ASSERT_EQ(fDialogs->Shown.size(), 1U);
    EXPECT_NE(fDialogs->Shown[0].find("Sie müssen die Aufgabe erst speichern bevor Sie Anhänge anhängen können."),
              std::string::npos);
    EXPECT_EQ(Tasks("Angebot"), 0) << "No saves nothing";

    form.pc->setCurrentWidget(form.tsNotes);
    ASSERT_NE(form.NotesPage(), nullptr);
    THLQuickNoteEntry* quick = form.NotesPage()->QuickEntry();
    EXPECT_FALSE(quick->isEnabled()) << "never saved";
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_FALSE(form.NotesPage()->Core().ExecuteAction(THLListAction::New));
    ASSERT_EQ(fDialogs->Shown.size(), 2U);
    EXPECT_NE(fDialogs->Shown[1].find("bevor Sie Notizen anhängen"), std::string::npos);
    EXPECT_EQ(Tasks("Angebot"), 1) << "Yes saves as Übernehmen";
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Count("select count(*) from notes"), 0) << "the command is to be started again";
    ASSERT_TRUE(quick->isEnabled());
    quick->SetSearchtext("Kunde angerufen");
    QTest::keyClick(quick, Qt::Key_Return);
    EXPECT_EQ(Count("select count(*) from notes where todo_nr = :t and subject = 'Kunde angerufen' and creator_nr = :u",
                    THLDBParams::Texts({{"t", nr}, {"u", Id(1)}})),
              1);
    EXPECT_EQ(form.NotesPage()->Count(), 1);
    EXPECT_EQ(form.pc->tabText(form.pc->indexOf(form.tsNotes)), "Notizen (1) ");
    EXPECT_EQ(form.Presenter().Task.fields.notecount, 1);
    EXPECT_EQ(form.pc->tabText(form.pc->indexOf(form.tsAttachments)), QString::fromUtf8("Anhänge "));
    // every note of the task shows, also another user's, read again when the page is shown again
    Exec("insert into users (user_nr, shortcut, firstname, active) values (:u, 'bert', 'Bert', 1)",
         THLDBParams::Texts({{"u", Id(2)}}));
    Exec(
        "insert into notes (note_nr, client_nr, project_nr, todo_nr, notecategory_nr, creator_nr, subject, "
        "date_created) values (:n, :c, :p, :t, :none, :u, 'Statik', :now)",
        THLDBParams::Texts(
            {{"n", Id(61)}, {"c", Id(5)}, {"p", Id(21)}, {"t", nr}, {"none", std::string(HLEmptyGuid)}, {"u", Id(2)}}));
    Commit();
    form.pc->setCurrentWidget(form.tsText);
    form.pc->setCurrentWidget(form.tsNotes);
    EXPECT_EQ(form.pc->tabText(form.pc->indexOf(form.tsNotes)), "Notizen (2) ");
}

// The attachments page's preview panel beside the documents: switched on it takes the width last left, a moved
// splitter keeps the new width for the next dialog; switched off it goes.
TEST_P(TodoEditForm, AttachmentsPreviewKeepsItsWidth) {
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveDMS = true; });
    LogInWith({hlrights::EditTodos, hlrights::ViewTodos, hlrights::ViewDocuments});
    TqdMemIniFile store;
    SetHLUserParamStore(&store);
    SetHLUserParamUserNumberSource([] { return Id(1); });
    HLWriteUserParam("frmTodoEdit", "paPreviewAttachmentsWidth", Variant(220));
    const auto open = [](TfrmTodoEdit& form) -> QWidget* {
        if (!form.OpenTask(Id(31), false)) return nullptr;
        form.resize(1000, 600);
        form.show();
        form.pc->setCurrentWidget(form.tsAttachments);
        return form.DocumentsPage() ? form.DocumentsPage()->List()->findChild<QWidget*>("DocumentPreview") : nullptr;
    };
    // the list's toolbar button "Vorschau" switches the panel
    const auto switchPreview = [](TfrmTodoEdit& form) {
        for (QToolBar* bar : form.DocumentsPage()->List()->findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (action->text() == "Vorschau") return action->trigger(), true;
        return false;
    };
    int moved = 0;
    {
        TfrmTodoEdit form(nullptr, fEnv);
        QWidget* preview = open(form);
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->isHidden()) << "the preview starts off";
        ASSERT_TRUE(switchPreview(form));
        ASSERT_FALSE(preview->isHidden());
        EXPECT_EQ(preview->width(), 220);
        auto* splitter = qobject_cast<QSplitter*>(preview->parentWidget());
        ASSERT_NE(splitter, nullptr);
        const int total = splitter->width();
        splitter->setSizes({total - 260, 260});
        emit splitter->splitterMoved(total - 260, 1);
        moved = preview->width();
        EXPECT_EQ(moved, 260);
        EXPECT_EQ(HLReadUserParam("frmTodoEdit", "paPreviewAttachmentsWidth", Variant(0)).AsInteger(), moved);
        ASSERT_TRUE(switchPreview(form));
        EXPECT_TRUE(preview->isHidden());
        ASSERT_TRUE(switchPreview(form));
        EXPECT_EQ(preview->width(), moved) << "shown again as wide as it was left";
        form.hide();
    }
    TfrmTodoEdit form(nullptr, fEnv);
    QWidget* preview = open(form);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(switchPreview(form));
    EXPECT_EQ(preview->width(), moved) << "the next dialog's";
    form.hide();
    SetHLUserParamUserNumberSource(nullptr);
    SetHLUserParamStore(nullptr);
}

// The due date's reminder chosen in the bell's list makes the unchanged task savable and is written with the task
// ("[number] subject (project)", the assignee, the due date); once the task is done its reminder goes.
TEST_P(TodoEditForm, ReminderOfTheDueDateIsWrittenWithTheTask) {
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveReminders = true; });
    LogInWith({hlrights::EditTodos, hlrights::ViewTodos, hlrights::NewReminder});
    const TDateTime due = EncodeDate(2026, 12, 30);
    InsertTaskDue(due);
    const auto reminders = [this, due](const char* where) {
        THLDBParams p = THLDBParams::Texts({{"t", Id(32)}, {"u", Id(1)}, {"text", "[7] Fenster (Kunde » Neubau)"}});
        p.Add("due", Variant(due));
        return Count(
            std::string("select count(*) from reminders where storniert is null and object_nr = :t and ") + where, p);
    };
    {
        TfrmTodoEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.OpenTask(Id(32), false));
        form.show();
        EXPECT_TRUE(form.btnReminderTill->isVisible());
        EXPECT_TRUE(form.btnReminderTill->isEnabled());
        EXPECT_FALSE(form.btnReminderFrom->isEnabled()) << "no start date";
        EXPECT_FALSE(form.btnOk->isEnabled()) << "nothing changed";
        QMenu& list = form.btnReminderTill->List();
        emit list.aboutToShow();
        ASSERT_GT(list.actions().size(), 2);
        list.actions()[2]->trigger();
        EXPECT_TRUE(form.btnOk->isEnabled()) << "the reminder counts as a change";
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
    }
    EXPECT_EQ(reminders("id = 2 and tablename = 'todo' and objecttext = :text and user_nr = :u and :due = :due"), 1);
    EXPECT_EQ(reminders("id = 1 and :u = :u and :due = :due and :text = :text"), 0) << "no start date";
    {
        TfrmTodoEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.OpenTask(Id(32), false));
        form.show();
        EXPECT_TRUE(form.btnReminderTill->Core().active) << "loaded again";
        EXPECT_DOUBLE_EQ(form.btnReminderTill->Core().date_due, due);
        form.cbTaskstate->setCurrentIndex(form.cbTaskstate->findData(6));
        EXPECT_TRUE(form.btnOk->isEnabled()) << "a task marked done here is saved";
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
    }
    EXPECT_EQ(reminders("id = 2 and :u = :u and :due = :due and :text = :text"), 0) << "a done task keeps no reminder";
}

// The task's "bis" date typed key by key into the stored task's dialog, left by Tab and saved by Ctrl+Enter, then
// read back in the dialog opened anew: a day of the calendar is stored and shown as typed; a text that names no day
// is answered with the text kept, the dialog stays open and the stored date stays, never the nearest day.
TEST_P(TodoEditForm, TheTypedDueDateIsStoredAsTypedOrRefusedWithTheTextKept) {
    const TDateTime due = EncodeDate(2026, 12, 30);
    InsertTaskDue(due);
    const struct {
        const char* Typed;
        TDateTime Stored; // 0: refused
    } cases[] = {{"12.05.2027", EncodeDate(2027, 5, 12)},
                 {"31.04.2027", 0},
                 {"29.02.2027", 0},
                 {"1.6.2027", EncodeDate(2027, 6, 1)},
                 {"32.01.2027", 0},
                 {"abc", 0},
                 {"1a.05.2027", 0},
                 {"12.ab.2027", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        TDateTime before = 0;
        {
            TfrmTodoEdit shown(nullptr, fEnv);
            ASSERT_TRUE(shown.OpenTask(Id(32), false));
            before = shown.edToBeDoneTill->DateValue();
        }
        fDialogs->Shown.clear();
        TfrmTodoEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.OpenTask(Id(32), false));
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.edToBeDoneTill->setFocus(Qt::TabFocusReason);
        form.edToBeDoneTill->selectAll();
        QTest::keyClicks(form.edToBeDoneTill, c.Typed);
        QTest::keyClick(form.edToBeDoneTill, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        TfrmTodoEdit again(nullptr, fEnv);
        ASSERT_TRUE(again.OpenTask(Id(32), false));
        if (c.Stored != 0) {
            EXPECT_FALSE(form.isVisible());
            EXPECT_DOUBLE_EQ(DateOf(again.edToBeDoneTill->DateValue()), c.Stored);
            continue;
        }
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.edToBeDoneTill->text().toStdString(), c.Typed);
        ASSERT_FALSE(fDialogs->Shown.empty());
        EXPECT_NE(fDialogs->Shown.front().find("ist kein gültiges Datum."), std::string::npos)
            << fDialogs->Shown.front();
        EXPECT_DOUBLE_EQ(again.edToBeDoneTill->DateValue(), before);
    }
}

// The send button shows with the mail program's task folder, is enabled once the task was saved, and after the
// question writes the task into the folder; without a folder it does not show.
TEST_P(TodoEditForm, SendButtonWritesTheTaskIntoTheMailProgramsFolder) {
    TempDir folder("hltodostore");
    THLTodoDialogEnv withStore = fEnv;
    withStore.TaskStore = std::make_shared<THLTaskStore>(folder.Path());
    {
        TfrmTodoEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.OpenTask(Id(31), false));
        form.show();
        EXPECT_FALSE(form.btnSendToOutlook->isVisible()) << "no folder";
    }
    TfrmTodoEdit form(nullptr, withStore);
    std::string nr;
    ASSERT_TRUE(OpenNewTask(form, nr));
    QTest::keyClicks(form.edSubject, "Ziegel");
    ASSERT_TRUE(form.btnSendToOutlook->isVisible());
    EXPECT_FALSE(form.btnSendToOutlook->isEnabled()) << "never saved";
    QTest::mouseClick(form.btnSave, Qt::LeftButton);
    ASSERT_TRUE(form.btnSendToOutlook->isEnabled());
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdOK};
    QTest::mouseClick(form.btnSendToOutlook, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible()) << "stays open";
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_NE(fDialogs->Shown[0].find("Möchten Sie die Aufgabe in die Mailablage übertragen?"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Path()) / (nr.substr(1, nr.size() - 2) + ".ics")));
}

// "Kundenfilter für Projekt" in the labels' menu shows the client line and is kept for the next dialog.
TEST_P(TodoEditForm, ClientFilterShowsTheClientLineAndIsKept) {
    LogInWith({hlrights::EditTodos, hlrights::ViewTodos, hlrights::ViewClients});
    TqdMemIniFile store;
    SetHLUserParamStore(&store);
    SetHLUserParamUserNumberSource([] { return Id(1); });
    const auto clientLine = [](TfrmTodoEdit& form) { return form.paClient->isVisible(); };
    {
        TfrmTodoEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.OpenTask(Id(31), false));
        form.show();
        EXPECT_FALSE(clientLine(form));
        ASSERT_NE(form.miClientfilter, nullptr);
        form.miClientfilter->trigger();
        EXPECT_TRUE(clientLine(form));
        EXPECT_EQ(form.cbProject->project_nr(), Id(21)) << "the project of the chosen client stays";
    }
    EXPECT_TRUE(HLReadUserParam("frmTodoEdit", "ClientfilterActive", Variant(false)).AsBoolean());
    TfrmTodoEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.OpenTask(Id(31), false));
    form.show();
    EXPECT_TRUE(clientLine(form));
    form.miClientfilter->trigger();
    EXPECT_FALSE(clientLine(form));
    SetHLUserParamUserNumberSource(nullptr);
    SetHLUserParamStore(nullptr);
}

// A large text shows the bar beside the save buttons while it loads; a small one never shows it.
TEST_P(TodoEditForm, ProgressBarWhileALargeTextLoads) {
    TfrmTodoEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.OpenTask(Id(31), false));
    form.show();
    const auto shown = form.Editor().OnProgress;
    std::vector<std::pair<int, bool>> stages;
    form.Editor().OnProgress = [&](int stage, int percent, const std::string& text) {
        shown(stage, percent, text);
        stages.emplace_back(stage, form.pbEditor->isVisible());
    };
    form.Editor().SetText("kurz");
    EXPECT_EQ(stages, (std::vector<std::pair<int, bool>>{{2, false}}));
    stages.clear();
    form.Editor().SetText(std::string(200000, 'a'));
    EXPECT_EQ(stages, (std::vector<std::pair<int, bool>>{{0, true}, {2, false}}));
}

// A template found by the subject typed (Enter) is taken over: its subject, text, priority and category; a text that
// finds none opens the template dialog, and a cancelled dialog changes nothing.
TEST_P(TodoEditForm, TemplateTakenOverFromTheSubject) {
    Exec("update todo set comment = 'Protokoll vorbereiten', priority = 1 where todo_nr = :t",
         THLDBParams::Texts({{"t", Id(41)}}));
    Commit();
    TfrmTodoEdit form(nullptr, fEnv);
    std::string nr;
    ASSERT_TRUE(OpenNewTask(form, nr));
    std::vector<std::string> asked;
    form.edSubject->TodoDialog = [&asked](const THLPickTodoChoice&, const std::string& searchtext) {
        asked.push_back(searchtext);
        return std::optional<THLPickTodoChoice>();
    };
    QTest::keyClicks(form.edSubject, "Zaun");
    QTest::keyClick(form.edSubject, Qt::Key_Return);
    EXPECT_EQ(asked, std::vector<std::string>{"Zaun"});
    EXPECT_EQ(form.edSubject->text(), "Zaun") << "cancelled: nothing taken over";
    form.edSubject->clear();
    QTest::keyClicks(form.edSubject, "Abnah");
    QTest::keyClick(form.edSubject, Qt::Key_Return);
    EXPECT_EQ(asked.size(), 1U) << "one template found";
    EXPECT_EQ(form.edSubject->text(), "Abnahme");
    EXPECT_EQ(form.Editor().Text(2), "Protokoll vorbereiten");
    EXPECT_EQ(form.cbPriority->currentIndex(), 1);
    EXPECT_EQ(form.Presenter().Task.fields.subject, "Abnahme");
    EXPECT_FALSE(form.Presenter().Task.fields.istemplate) << "the task stays a task";
}

// "Import Html" puts the file's text into the editor of an open task; a locked task's text takes nothing, a
// cancelled file dialog changes nothing. The file's outside references are not followed: a style sheet it imports
// (here one that would keep the blanks; one of "/dev/zero" once read until memory ran out) is not read.
TEST_P(TodoEditForm, HtmlImportIntoTheText) {
    TempDir folder("hltodohtml");
    const auto write = [](const std::string& path, const std::string& text) {
        std::FILE* out = std::fopen(path.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs(text.c_str(), out);
        std::fclose(out);
    };
    const std::string file = folder.Path() + "/brief.htm", styled = folder.Path() + "/stil.htm";
    write(file, "<html><body><p>Dach <b>decken</b></p></body></html>");
    write(folder.Path() + "/stil.css", "p { white-space: pre }");
    write(styled, "<html><head><style>@import url(\"" + folder.Path() +
                      "/stil.css\");</style></head><body><p>Dach    decken</p></body></html>");
    const struct {
        bool Open;
        std::string Chosen, Expected;
    } cases[] = {{true, file, "Dach decken"},
                 {true, "", ""},
                 {false, file, "Dach decken im Mai"},
                 {true, styled, "Dach decken"}};
    for (const auto& c : cases) {
        TfrmTodoEdit form(nullptr, fEnv);
        std::string nr;
        THLTodoNewTask presets;
        presets.Project_Nr = Id(21);
        ASSERT_TRUE(c.Open ? form.OpenNew(nr, presets) : form.OpenTask(Id(31), false));
        if (!c.Open) form.Editor().SetText("Dach decken im Mai");
        form.show();
        EXPECT_FALSE(form.btnImport->isVisible());
        form.ChooseHtmlFile = [&c] { return c.Chosen; };
        form.btnImport->click();
        EXPECT_EQ(form.Editor().Text(2), c.Expected) << c.Chosen << c.Open;
    }
}

// "Zeitstempel ansehen" opens the time-entry window of the task, for every day; it is enabled only for a task with
// needed minutes whose time is taken from its entries.
TEST_P(TodoEditForm, TimestampsButtonOpensTheTasksEntries) {
    Exec("update todo set minutesneeded = 90 where todo_nr = :t", THLDBParams::Texts({{"t", Id(31)}}));
    Commit();
    TfrmTodoEdit form(nullptr, fEnv);
    std::vector<std::string> shown;
    form.ShowTimestamps = [&shown](const THLTimestampsViewerArgs& args) {
        shown.push_back(args.TodoNr);
        EXPECT_LT(args.DateFrom, EncodeDate(2000, 1, 1));
        EXPECT_GT(args.DateTill, EncodeDate(2100, 1, 1));
    };
    ASSERT_TRUE(form.OpenTask(Id(31), false));
    form.show();
    ASSERT_TRUE(form.btnTimestampsView->isEnabled());
    QTest::mouseClick(form.btnTimestampsView, Qt::LeftButton);
    EXPECT_EQ(shown, std::vector<std::string>{Id(31)});
}

// The barcode button beside the ID shows for a user who works with a barcode scanner.
TEST_P(TodoEditForm, BarcodeButtonFollowsTheScannerSetting) {
    for (const bool scanner : {false, true}) {
        fStart->WriteUserSettings(Id(1), [scanner](TConfiguration& s) { s.UseBarcodeScanner = scanner; });
        TfrmTodoEdit form(nullptr, fEnv);
        ASSERT_TRUE(form.OpenTask(Id(31), false));
        form.show();
        EXPECT_EQ(form.btnShowBarcode->isVisible(), scanner);
    }
}

// The times page lists the task's time entries of every day and counts them in its caption once they are read.
TEST_P(TodoEditForm, TimesPageCountsTheEntries) {
    THLDBParams p = THLDBParams::Texts({{"n", Id(81)}, {"u", Id(1)}, {"p", Id(21)}, {"t", Id(31)}});
    p.SetDateTime("from", EncodeDateTime(2024, 3, 4, 8, 0, 0));
    p.SetDateTime("till", EncodeDateTime(2024, 3, 4, 9, 30, 0));
    Exec("insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, tilltime, itemdate, minutespause, "
         "minutesneeded, state, comment) values (:n, :u, :p, :t, :from, :till, :from, 0, 90, 0, 'Dach')",
         p);
    Commit();
    LogInWith({hlrights::EditTodos, hlrights::ViewTodos, hlrights::NewTodo, hlrights::ViewTimestamps});
    TfrmTodoEdit form(nullptr, fEnv);
    ASSERT_TRUE(form.OpenTask(Id(31), false));
    form.show();
    const int page = form.pc->indexOf(form.tsTimes);
    form.pc->setCurrentIndex(page);
    ASSERT_TRUE(HLTestWaitFor([&] { return form.pc->tabText(page) != "Zeiten "; }));
    EXPECT_EQ(form.pc->tabText(page), "Zeiten (1) ");
}

INSTANTIATE_TEST_SUITE_P(Kinds, TodoEditForm, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace hl::test::todoeditform
