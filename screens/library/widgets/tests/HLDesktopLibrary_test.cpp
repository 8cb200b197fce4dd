// labels: ui sqlite
// The desktop library installed as the programs install it, and the windows of the examples opened as a
// user opens them: every service is installed; the project list deletes a project with the Delete key and writes
// an e-mail; the project picker of the time-entry dialog opens the project selection dialog; deleting a user who
// has records opens the picker of the transfer; the note dialog's three buttons open their windows; the file dialog
// of the exports never replaces a file without the user's word; the contact dialog dials through the "tel:" link
// without a line; a word added to the dictionary is still known at the next start; Yes to the e-mail question about a
// contact without an address opens the contact dialog; a reminder's "Springe zu Objekt im Objektmanager" selects its
// record in the list. A command whose work is missing is disabled.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "exchange/HLFuncsExport.h"
#include "reporting/widgets/FormEmailReport.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/components/HLFormLook.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLTextSpelling.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace hl::test::library {
namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

QAction* ToolbarAction(TqdHLCustomTree& tree, const QString& text) {
    for (QToolBar* bar : {tree.Toolbar(), tree.FilterToolbar()})
        if (bar)
            for (QAction* a : bar->actions())
                if (a->text() == text) return a;
    return nullptr;
}

TEST_P(DesktopLibrary, InstallsEveryServiceAndTakesThemBackWhenItGoes) {
    EXPECT_EQ(fLibrary->MissingServices(), std::vector<std::string>());
    EXPECT_NE(fLibrary->Telephony(), nullptr);
    EXPECT_EQ(HLFormLookSettings(), fLibrary->Context()->Settings.User);
    const std::shared_ptr<const THLDesktopContext> context = fLibrary->Context();
    fLibrary.reset();
    EXPECT_EQ(HLFormLookSettings(), nullptr);
    EXPECT_FALSE(HLPickProjectDialogInstaller());
    EXPECT_FALSE(context->Services->DialContact);
    EXPECT_FALSE(context->Services->EditContact);
    EXPECT_FALSE(context->Services->PrintNote);
    const THLDesktopServices& gone = *context->Services;
    EXPECT_FALSE(gone.DropCall || gone.HasActiveCall || gone.NewContactOfNumber || gone.PickProjectOfUser ||
                 gone.NewTimeEntryOfCall)
        << "the call log's line and windows";
    EXPECT_FALSE(context->Services->EditRecord);
    EXPECT_FALSE(context->Services->NewInvoiceModal);
    EXPECT_FALSE(context->Services->PickItemProject);
}

TEST_P(DesktopLibrary, ProjectListDeletesWithTheDeleteKeyAndWritesAnEmail) {
    WriteSystem([&](TSysConfiguration& s) { s.ProjectsDeleteAskForCode = false; }); // the code is random
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(22));
    TqdHLProjectsList& list = *projects;
    ASSERT_EQ(list.Commands().SelectedProject_Nr(), Id(22));
    QAction* del = ToolbarAction(*list.Tree(), "Löschen");
    ASSERT_NE(del, nullptr);
    EXPECT_TRUE(del->isEnabled());

    std::string result;
    list.Commands().ExecutePopupmenuCommand(pmcprSendEmail, Id(22), result, std::string());
    ASSERT_EQ(fShellOpen.FOpened.size(), 1u);
    EXPECT_EQ(fShellOpen.FOpened[0].rfind("mailto:lea@example.de?subject=", 0), 0u) << fShellOpen.FOpened[0];

    list.Tree()->View()->setFocus();
    QTest::keyClick(list.Tree()->View(), Qt::Key_Delete);
    EXPECT_TRUE(Contains(fDialogs->Captions(), "Projekt löschen"));
    EXPECT_EQ(Rows("select count(*) from projects where project_nr = :nr and storniert is not null", Id(22)), 1);
    EXPECT_EQ(list.Core().Nodes().Find(Id(22)), nullptr) << "the row went with the project";
}

TEST_P(DesktopLibrary, ACommandWhoseWindowIsMissingIsDisabled) {
    THLProjectsEnvironment env;
    env.Context = fContext;
    THLDesktopServices& services = *fContext->Services;
    const auto installed = services.NewProjectItem;
    services.NewProjectItem.reset();
    {
        TqdHLProjectsList list(env);
        list.Core().Connection = C();
        list.show();
        ASSERT_TRUE(list.Read(Id(21)));
        EXPECT_FALSE(list.Commands().CheckEnabled(pmcprNewProjectItem)) << "no one opens the item dialog";
        const THLListCommand* command = list.Core().FindCommand(pmcprNewProjectItem);
        ASSERT_NE(command, nullptr);
        EXPECT_FALSE(list.Core().CommandEnabled(*command));
    }
    services.NewProjectItem = installed;
    TqdHLProjectsList list(env);
    list.Core().Connection = C();
    list.show();
    ASSERT_TRUE(list.Read(Id(21)));
    EXPECT_TRUE(list.Commands().CheckEnabled(pmcprNewProjectItem));
}

TEST_P(DesktopLibrary, TheTimeEntryDialogsProjectPickerOpensTheProjectSelection) {
    THLTimestampDialogEnv env;
    env.Connection = C();
    env.Context = fContext;
    env.Sys = &Sys();
    env.Settings = &Settings();
    TfrmTimeEdit form(nullptr, env);
    form.show();
    TModalScript modals;
    form.cbProject->Button()->trigger();
    EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TfrmHLPickerProject"});
}

// The time-entry dialog's project and task buttons open the project and task dialogs over it while the library's
// services open related records; without them the buttons are disabled.
TEST_P(DesktopLibrary, TheTimeEntryDialogsProjectAndTaskButtonsOpenTheirDialogs) {
    Exec("update times set todo_nr = :todo where times_nr = :t", THLDBParams::Texts({{"todo", Id(70)}, {"t", Id(91)}}));
    Commit();
    THLTimestampDialogEnv env;
    env.Connection = C();
    env.Context = fContext;
    env.Sys = &Sys();
    env.Settings = &Settings();
    const auto build = [&] {
        std::unique_ptr<TfrmTimeEdit> form(HLBuildTimeEdit(nullptr, Id(91), env));
        if (form) form->show();
        return form;
    };
    {
        const std::unique_ptr<TfrmTimeEdit> form = build();
        ASSERT_TRUE(form);
        ASSERT_TRUE(form->btnEditProject->isEnabled());
        ASSERT_TRUE(form->btnEditTodo->isEnabled());
        TModalScript modals;
        form->btnEditProject->click();
        form->btnEditTodo->click();
        EXPECT_EQ(modals.Classes(), (std::vector<std::string>{"hl::TfrmProjectEdit", "hl::TfrmTodoEdit"}));
    }
    THLDesktopServices& services = *fContext->Services;
    const auto installed = services.EditRecord;
    services.EditRecord.reset();
    const std::unique_ptr<TfrmTimeEdit> form = build();
    services.EditRecord = installed;
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->btnEditProject->isEnabled());
    EXPECT_FALSE(form->btnEditTodo->isEnabled());
    EXPECT_FALSE(form->btnEditInvoice->isEnabled());
}

TEST_P(DesktopLibrary, DeletingAUserWithRecordsOpensTheTransferPicker) {
    THLDBParams p;
    p.Add("t", Variant(Id(90)));
    p.Add("u", Variant(Id(2)));
    p.Add("p", Variant(Id(21)));
    p.SetDateTime("from", EncodeDateTime(2026, 3, 2, 8, 0, 0));
    p.SetDateTime("till", EncodeDateTime(2026, 3, 2, 9, 0, 0));
    Exec("insert into times (times_nr, user_nr, project_nr, fromtime, tilltime, lastchange) values (:t, :u, :p, "
         ":from, :till, :now)",
         p);
    Commit();
    const std::unique_ptr<TqdHLTreeUsers> users = UserList(fContext, C(), Id(2));
    TqdHLTreeUsers& list = *users;
    ASSERT_EQ(list.Binding().SelectedUser_Nr(), Id(2));
    TModalScript modals;
    list.Tree().View()->setFocus();
    QTest::keyClick(list.Tree().View(), Qt::Key_Delete);
    EXPECT_TRUE(Contains(fDialogs->Captions(), "Datensätze übertragen"));
    EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TFrmQDHLPickerUser"})
        << "the picker of the user taking the records";
    EXPECT_EQ(Rows("select count(*) from users where user_nr = :nr and storniert is null", Id(2)), 1)
        << "cancelled in the picker: nothing changed";
}

TEST_P(DesktopLibrary, TheNoteDialogsPrintNewContactAndReminderOpenTheirWindows) {
    TfrmNoteEdit form(nullptr, *C(), fMe, fContext, nullptr);
    THLNoteEditArgs args;
    args.Note_Nr = Id(80);
    ASSERT_TRUE(form.Open(args));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TModalScript modals;
    ASSERT_TRUE(form.btnAddContact->isVisible());
    ASSERT_TRUE(form.btnAddContact->isEnabled());
    form.btnAddContact->click();
    EXPECT_TRUE(Contains(modals.Classes(), "TfrmContactEdit")) << modals.Opened.size();

    ASSERT_TRUE(form.btnPrint->isEnabled());
    form.btnPrint->click();
    EXPECT_EQ(modals.Opened.size(), 2u) << "the print dialog of the note";

    ASSERT_FALSE(form.chkbxReminder->isHidden());
    ASSERT_TRUE(form.chkbxReminder->isEnabled());
    form.chkbxReminder->setChecked(true);
    form.edSubject->setText("Anruf Lindner");
    form.edRichViewText->setPlainText("Angebot bis Freitag nachfassen");
    std::string subject, comment;
    modals.Steps.push_back([&](QWidget& modal) {
        if (auto* reminder = qobject_cast<TFrmReminderEdit*>(&modal)) {
            subject = reminder->edObjectname->text().toStdString();
            comment = reminder->edRichViewText->toPlainText().toStdString();
        }
        TModalScript::Reject(modal);
    });
    ASSERT_TRUE(form.SaveData());
    EXPECT_TRUE(Contains(modals.Classes(), "TFrmReminderEdit"))
        << "the reminder of the saved note: " << ::testing::PrintToString(modals.Opened);
    EXPECT_EQ(subject, "Anruf Lindner");
    EXPECT_EQ(comment, "Angebot bis Freitag nachfassen") << "the reminder starts with the note's text";
}

// The user dialog opened from the project list and from the work-time lists is the user lists' own: switching
// telephony on for oneself there reaches the library's telephony core.
TEST_P(DesktopLibrary, TheUserDialogOfTheProjectAndWorkTimeListsHasTheTelephonyCallback) {
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"project list", [this] { HLProjectsOpenUser(fContext, nullptr, fMe.UserNr); }},
        {"work-time lists", [this] { (*fContext->Services->OpenEmployee)(nullptr, fMe.UserNr, *C()); }},
    };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        TModalScript modals;
        bool dialog = false, telephony = false;
        modals.Steps.push_back([&](QWidget& modal) {
            if (auto* form = qobject_cast<TFrmUserEdit*>(&modal)) {
                dialog = true;
                telephony = static_cast<bool>(form->Presenter().Environment().OwnTelephonyChanged);
            }
            TModalScript::Reject(modal);
        });
        open();
        EXPECT_TRUE(dialog) << ::testing::PrintToString(modals.Opened);
        EXPECT_TRUE(telephony);
    }
}

TEST_P(DesktopLibrary, WithoutTheLibraryTheNoteDialogsButtonsAreDisabled) {
    fLibrary.reset();
    TfrmNoteEdit form(nullptr, *C(), fMe, fContext, nullptr);
    THLNoteEditArgs args;
    args.Note_Nr = Id(80);
    ASSERT_TRUE(form.Open(args));
    form.show();
    EXPECT_FALSE(form.btnAddContact->isEnabled());
    EXPECT_FALSE(form.btnPrint->isEnabled());
    EXPECT_FALSE(form.chkbxReminder->isEnabled());
}

TEST_P(DesktopLibrary, TheExportFileDialogReplacesAFileOnlyWhenTheUserSaysSo) {
    const std::string kept = fFolder / "Projekte.xlsx";
    std::ofstream(kept) << "kept";
    TModalScript modals;
    // No to replacing: the dialog asks again, and the other name is taken.
    fDialogs->Answer = HLDialogIdNo;
    modals.Steps = {ChooseFile(kept), ChooseFile(fFolder / "Neu.xlsx")};
    THLExportFileDialogRequest request;
    request.Title = "Ausgabedatei festlegen";
    request.Filter = "Microsoft Excel Datei (*.xls;*.xlsx)|*.xls;*.xlsx|Alle Dateien (*.*)|*.*";
    request.DefaultExt = ".xlsx";
    std::string file = kept;
    ASSERT_TRUE(HLExportShowFileDialog(request, file)) << ::testing::PrintToString(modals.Opened);
    EXPECT_EQ(file, fFolder / "Neu.xlsx");
    EXPECT_EQ(modals.Opened.size(), 2u);
    EXPECT_TRUE(Contains(fDialogs->Captions(), "Datei ersetzen"));

    // Yes: the file is taken.
    fDialogs->Answer = HLDialogIdYes;
    modals.Steps = {ChooseFile(kept)};
    file.clear();
    ASSERT_TRUE(HLExportShowFileDialog(request, file));
    EXPECT_EQ(file, kept);
    // Cancel: no file.
    EXPECT_FALSE(HLExportShowFileDialog(request, file));
    EXPECT_EQ(modals.Opened.size(), 4u);
}

TEST_P(DesktopLibrary, TheContactDialogDialsThroughTheTelLinkWithoutALine) {
    THLContactDialogEnvironment env;
    env.Context = fContext;
    env.Connection = C();
    TfrmContactEdit form(env);
    ASSERT_TRUE(form.OpenContact(Id(6), Id(5)));
    form.show();
    ASSERT_TRUE(form.btnDial1->isEnabled());
    form.btnDial1->click();
    EXPECT_EQ(fShellOpen.FOpened, std::vector<std::string>{"tel:+49301234"});
}

// The e-mail of a report to a contact without an address: Yes to the question opens the contact dialog of that
// contact; cancelled there, the send ends without a mail.
TEST_P(DesktopLibrary, YesToTheEmailQuestionOpensTheContactDialog) {
    Exec("update contacts set email1 = null");
    Commit();
    fDialogs->Shown.clear();
    fDialogs->Answer = HLDialogIdYes; // "Wollen Sie jetzt eine hinzufügen?"
    std::string name;
    TModalScript modals;
    modals.Steps = {[&name](QWidget& modal) {
        if (auto* contact = qobject_cast<TfrmContactEdit*>(&modal)) name = contact->edName->text().toStdString();
        TModalScript::Reject(modal);
    }};
    THLPrintOptions o;
    o.contact_nr = Id(6);
    o.emailsubject = "Bericht";
    EXPECT_FALSE(SendReportEmail(nullptr, fContext.get(), o, false));
    ASSERT_EQ(fDialogs->Shown.size(), 1u) << "only the question";
    EXPECT_NE(fDialogs->Shown[0].Text.find("hat keine E-Mail-Adresse."), std::string::npos) << fDialogs->Shown[0].Text;
    EXPECT_EQ(modals.Classes(), std::vector<std::string>{"hl::TfrmContactEdit"});
    EXPECT_EQ(name, "Lindner") << "the dialog of the contact without an address";
}

TEST_P(DesktopLibrary, AWordAddedToTheDictionaryIsKnownAtTheNextStart) {
    TqdHLRichViewEdit edit;
    edit.TextphrasesActive = false;
    edit.setPlainText("Ein Fenstr");
    edit.moveCursor(QTextCursor::End);
    std::unique_ptr<QMenu> menu(edit.BuildContextMenu());
    QAction* add = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "&Hinzufügen zu Wörterbuch") add = a;
    ASSERT_NE(add, nullptr) << "a misspelled word with suggestions";
    add->trigger();
    std::ifstream words(fFolder / "Dokumente/CustomDictionary.txt");
    std::string first;
    std::getline(words, first);
    EXPECT_EQ(first, "Fenstr\r");

    // the next start of the program reads the user's words again
    fLibrary.reset();
    THLDesktopLibraryEdges edges;
    edges.Dictionary = Dictionary();
    edges.UserDictionaryFolder = fFolder / "Dokumente";
    fLibrary = HLInstallDesktopLibrary(fContext, edges);
    ASSERT_NE(HLTextSpellChecker(), nullptr);
    EXPECT_TRUE(HLTextSpellChecker()->Correct("Fenstr"));
    EXPECT_FALSE(HLTextSpellChecker()->Correct("Dachh"));
}

// A reminder of the sub-project: "Springe zu Objekt im Objektmanager" selects it in the project list that shows it;
// while no open list shows the record there is nowhere to jump to.
TEST_P(DesktopLibrary, TheRemindersJumpSelectsTheRecordInItsList) {
    for (const bool listOpen : {true, false}) {
        SCOPED_TRACE(listOpen ? "the project list open" : "no list");
        std::unique_ptr<TqdHLProjectsList> projects;
        if (listOpen) {
            projects = ProjectList(fContext, C(), Id(21));
            ASSERT_EQ(projects->Commands().SelectedProject_Nr(), Id(21));
        }
        TModalScript modals;
        bool enabled = !listOpen;
        modals.Steps = {[&](QWidget& modal) {
            auto* reminder = qobject_cast<TFrmReminderEdit*>(&modal);
            ASSERT_NE(reminder, nullptr) << modal.metaObject()->className();
            enabled = reminder->btnGotoObject->isEnabled();
            if (enabled) reminder->btnGotoObject->click();
            TModalScript::Reject(modal);
        }};
        std::string reminder;
        ShowReminderEdit(nullptr, C(), fMe, fContext, reminder, "Dach", "projects", Id(22));
        EXPECT_EQ(enabled, listOpen);
        if (projects) {
            EXPECT_EQ(projects->Commands().SelectedProject_Nr(), Id(22));
        }
    }
}

// A reminder's "Objekt öffnen" is the library's service: enabled while the library is installed, it opens the
// record's dialog over the reminder (the project's, showing its name); disabled once the library is gone.
TEST_P(DesktopLibrary, TheRemindersRecordWindowIsTheLibrarysService) {
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "the library installed" : "no library");
        if (!installed) fLibrary.reset();
        TModalScript modals;
        bool enabled = !installed;
        std::string shownName;
        const auto reminderStep = [&](QWidget& modal) {
            auto* reminder = qobject_cast<TFrmReminderEdit*>(&modal);
            ASSERT_NE(reminder, nullptr) << modal.metaObject()->className();
            enabled = reminder->btnEditObject->isEnabled();
            // clicked as a user clicks: from the reminder's own event loop, once this step has returned
            if (enabled)
                QTimer::singleShot(0, reminder->btnEditObject, &QPushButton::click);
            else
                TModalScript::Reject(modal);
        };
        modals.Steps = {reminderStep,
                        [&](QWidget& modal) {
                            auto* project = qobject_cast<TfrmProjectEdit*>(&modal);
                            ASSERT_NE(project, nullptr) << modal.metaObject()->className();
                            shownName = project->edProjectname->text().toStdString();
                            TModalScript::Reject(modal);
                        },
                        [](QWidget& modal) { TModalScript::Reject(modal); }};
        std::string reminder;
        ShowReminderEdit(nullptr, C(), fMe, fContext, reminder, "Dach", "projects", Id(22));
        EXPECT_EQ(enabled, installed);
        EXPECT_EQ(shownName, installed ? "Dach" : "");
        const std::vector<std::string> opened =
            installed ? std::vector<std::string>{"hl::TFrmReminderEdit", "hl::TfrmProjectEdit", "hl::TFrmReminderEdit"}
                      : std::vector<std::string>{"hl::TFrmReminderEdit"};
        EXPECT_EQ(modals.Classes(), opened);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DesktopLibrary, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
