// labels: sqlite ui
// The import dialogs over the mail store through their widgets on SQLite: the assign mode decides the check marks
// and what shows, the check marks and the project enable "&Importieren", the select-all commands, and the import
// after the question with its summary; the task import and the folder picker.
#include "ui/exchange/FormClientsImportOutlook.h"
#include "ui/exchange/FormQDHLPickerOutlookFolder.h"
#include "ui/exchange/FormToDoImportOutlook.h"
#include "ui/exchange/FormToDoImportOutlookEmails.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdHLProgress.h"
#include "model/documents/tests/HLFuncsDMSFilesFixture.h"
#include "platform/HLRegistryStore.h"
#include "platform/HLShellOpen.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"
#include "ui/lists/widgets/qdHLPickDate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <fstream>
#include <functional>
#include <memory>

namespace hl::test::mailimportui {

using dmsfiles::kProject;
using test::TInstalledUserParams;
namespace fs = std::filesystem;

// Works the import dialogs on a database from the document fixture and on a copy of the mail
// fixtures in the test's own folder. Some tests build a dialog on the stack, fill its list and
// press its buttons; those that go through ShowImportOutlookEmails close the modal windows with a
// script queued beforehand. What an import did is read from the widgets, from the texts gathered
// by the fake dialogs and from counts in the tables. The usual order is date range, listing, check
// marks, import, since a step works on the result of the one before.
class MailImportDialogs : public dmsfiles::DocumentFiles {
protected:
    void SetUp() override {
        HLTestApplication();
        DocumentFiles::SetUp();
        // A skip or fatal failure in the base only leaves the base's own function, and without a
        // prepared folder the lines below must not run.
        if (IsSkipped() || HasFatalFailure()) return;
        // Copied so that tests can add messages and imports can write to cards without touching
        // the fixtures.
        fs::copy(HL_MAIL_FIXTURES, *fDir / "store", fs::copy_options::recursive);
        // One mail root, which the tests address as store "1"; the task and address book folders
        // stay empty here and are passed to their dialogs directly.
        fStore = std::make_unique<THLMailStore>(THLMailStoreSettings{{*fDir / "store/mail"}, "", ""});
        fCtx = std::make_unique<THLMailImportContext>(THLMailImportContext{*C(), fMe, nullptr, &Sys()});
    }
    // Counts the top-level rows whose first column is fully checked; the comparison adds 1 or 0
    // for each row.
    int Checked(QTreeWidget* list) {
        int n = 0;
        for (int r = 0; r < list->topLevelItemCount(); ++r) n += list->topLevelItem(r)->checkState(0) == Qt::Checked;
        return n;
    }
    std::unique_ptr<THLMailStore> fStore;
    std::unique_ptr<THLMailImportContext> fCtx;
};

TEST_P(MailImportDialogs, TheEmailImportThroughItsWidgets) {
    TfrmToDoImportOutlookEmails form(*fCtx, *fStore, hlolitTodo);
    // Chosen before the folder is listed, so the counts do not depend on the day the test runs.
    form.cbFilterDateRange->setCurrentIndex(0); // "< Alles >"
    form.SetFolder("Inbox", "1");
    EXPECT_EQ(form.cbOutlookFolder->text(), "mail » Inbox");
    EXPECT_EQ(form.gbMain->title(), "E-Mails (3)");
    EXPECT_EQ(Checked(form.lvEmails), 0) << "project mode: none checked";
    // The form is not shown here, so isVisible would be false for every widget; isVisibleTo asks
    // whether it would show along with the form.
    EXPECT_FALSE(form.rbAssignModeAutomaticClient->isVisibleTo(&form)) << "tasks have no automatic client";
    EXPECT_TRUE(form.lvEmails->topLevelItem(0)->font(0).bold()) << "the unread mail";
    EXPECT_FALSE(form.btnOk->isEnabled());

    form.btnSelectAll->click();
    EXPECT_EQ(Checked(form.lvEmails), 3);
    // Two conditions enable the button in this mode, at least one check mark and a project; the
    // steps here meet and break them one at a time.
    EXPECT_FALSE(form.btnOk->isEnabled()) << "no project yet";
    form.SetProject(kProject);
    EXPECT_TRUE(form.btnOk->isEnabled());
    form.btnSelectNone->click();
    EXPECT_FALSE(form.btnOk->isEnabled());

    form.rbAssignModeAutomaticProject->click();
    // The mode change filters the list: of the 3 mails, the one without a project number in its
    // subject drops out.
    EXPECT_EQ(form.gbMain->title(), "E-Mails (2)") << "only subjects with a project number";
    EXPECT_EQ(Checked(form.lvEmails), 2) << "automatic modes check every row";
    EXPECT_FALSE(form.gbProject->isVisibleTo(&form));
    EXPECT_FALSE(form.cbFilterAutomatic->isEnabled());

    form.btnOk->click();
    EXPECT_EQ(Count("select count(*) from todo where text like '%0815%' or text like '%4711%'"), 2);
    ASSERT_FALSE(fDialogs->Texts.empty());
    EXPECT_NE(fDialogs->Texts.back().find("Neu: 2"), std::string::npos) << fDialogs->Texts.back();
    // The mails are recognised as imported already, so the second run changes the same two rows;
    // the count in the table stays 2.
    form.btnOk->click();
    EXPECT_NE(fDialogs->Texts.back().find("Geändert: 2"), std::string::npos) << "a second press changes";
    EXPECT_EQ(Count("select count(*) from todo where text like '%0815%' or text like '%4711%'"), 2);
}

// Without a stored folder the folder picker opens first; cancelled, the import dialog still shows, empty and with
// "&Importieren" disabled, and no folder comes back.
TEST_P(MailImportDialogs, TheEmailImportOpensEmptyWhenNoFolderIsChosen) {
    test::TModalScript modals;
    // Start values that differ from the expected ones, so a step that never reached the import
    // dialog makes the checks fail.
    int rows = -1;
    bool importEnabled = true;
    QString folder = "?";
    modals.Steps.push_back(&test::TModalScript::Reject); // the folder picker
    modals.Steps.push_back([&](QWidget& modal) {
        if (auto* form = qobject_cast<TfrmToDoImportOutlookEmails*>(&modal)) {
            rows = form->lvEmails->topLevelItemCount();
            importEnabled = form->btnOk->isEnabled();
            folder = form->cbOutlookFolder->text();
        }
        // Closes the window whatever its type was, otherwise the call under test would not return.
        test::TModalScript::Reject(modal);
    });
    // Both empty means that no folder is stored, which is what brings up the picker.
    std::string entryId, storeId;
    EXPECT_FALSE(
        ShowImportOutlookEmails(nullptr, *fCtx, *fStore, kProject, hlolitTodo, hlolamProject, entryId, storeId));
    ASSERT_EQ(modals.Classes().size(), 2u);
    EXPECT_EQ(modals.Classes()[0], "hl::TFrmQDHLPickerOutlookFolder");
    EXPECT_EQ(modals.Classes()[1], "hl::TfrmToDoImportOutlookEmails");
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(importEnabled);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(entryId, "") << "no folder chosen";
}

// The free range of the e-mail import as the program opens it: "Von" typed key by key and left by Tab lists the
// mails of the range; a date that names no day is answered with the text kept, the list stays that of the date
// before, and "&Importieren" answers it again and imports nothing.
TEST_P(MailImportDialogs, TheEmailImportsFreeRangeReadsTheTypedDateOrRefusesItWithTheTextKept) {
    // With mails on 1, 10 and 20 December, a start on 10.12. leaves 2, on 11.12. leaves 1 and on
    // 21.12. none. Eight digits without dots are read as day, month and year. November has 30 days
    // and 2026 is no leap year, so the last two dates are refused and the 3 mails of the earlier
    // range stay listed.
    const struct {
        const char* Typed;
        int Listed;          // mails of Inbox (01.12., 10.12., 20.12.2026) from the date on
        const char* Refused; // the answer's date; empty when the date is taken
    } cases[] = {{"10.12.2026", 2, ""},
                 {"11122026", 1, ""},
                 {"21.12.2026", 0, ""},
                 {"31.11.2026", 3, "\"31.11.2026\" ist kein gültiges Datum."},
                 {"29022026", 3, "\"29.02.2026\" ist kein gültiges Datum."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        fDialogs->Texts.clear();
        const int todos = Count("select count(*) from todo");
        test::TModalScript modals;
        modals.Steps.push_back([&](QWidget& modal) {
            auto* form = qobject_cast<TfrmToDoImportOutlookEmails*>(&modal);
            ASSERT_NE(form, nullptr);
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            form->cbFilterDateRange->setCurrentIndex(form->cbFilterDateRange->findText("Freie Eingabe"));
            // Setting the index from code does not emit activated, which Qt sends on a user's
            // choice, so the test sends it.
            emit form->cbFilterDateRange->activated(form->cbFilterDateRange->currentIndex());
            ASSERT_TRUE(form->paDateFilter->isVisible());
            // A known start for every case: from 1 November to 31 December, which covers the 3
            // mails.
            form->edFilterDatumVon->SetDate(EncodeDate(2026, 11, 1));
            form->edFilterDatumBis->SetDate(EncodeDate(2026, 12, 31));
            emit form->edFilterDatumBis->editingFinished();
            ASSERT_EQ(form->lvEmails->topLevelItemCount(), 3);
            form->edFilterDatumVon->setFocus(Qt::TabFocusReason);
            // Typing must begin in the day; otherwise the first digits would land in another
            // section.
            form->edFilterDatumVon->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClicks(form->edFilterDatumVon, c.Typed);
            // Leaving the field is what takes or refuses the typed date.
            QTest::keyClick(form->edFilterDatumVon, Qt::Key_Tab);
            EXPECT_EQ(form->lvEmails->topLevelItemCount(), c.Listed);
            if (*c.Refused == 0) {
                EXPECT_TRUE(fDialogs->Texts.empty());
                return test::TModalScript::Reject(modal);
            }
            EXPECT_DOUBLE_EQ(form->edFilterDatumVon->Date(), EncodeDate(2026, 11, 1)) << "the date before stays";
            // Read from the inner line edit, because Date() still gives the earlier date.
            const QString typed = form->edFilterDatumVon->findChild<QLineEdit*>()->text();
            ASSERT_EQ(fDialogs->Texts.size(), 1u);
            EXPECT_NE(fDialogs->Texts[0].find(c.Refused), std::string::npos) << fDialogs->Texts[0];
            // Rows are checked and the project is set by the call, so the date alone keeps the
            // import from running.
            form->btnSelectAll->click();
            form->btnOk->click();
            ASSERT_EQ(fDialogs->Texts.size(), 2u) << "the import answers the date, asks nothing";
            EXPECT_NE(fDialogs->Texts[1].find(c.Refused), std::string::npos) << fDialogs->Texts[1];
            EXPECT_EQ(form->edFilterDatumVon->findChild<QLineEdit*>()->text(), typed) << "the text kept";
            EXPECT_TRUE(form->isVisible());
            test::TModalScript::Reject(modal);
        });
        // A folder is named, so the picker does not open and the import dialog is the single modal
        // window.
        std::string entryId = "Inbox", storeId = "1";
        EXPECT_FALSE(
            ShowImportOutlookEmails(nullptr, *fCtx, *fStore, kProject, hlolitTodo, hlolamProject, entryId, storeId));
        ASSERT_EQ(modals.Classes().size(), 1u);
        EXPECT_EQ(Count("select count(*) from todo"), todos) << "nothing imported";
    }
}

TEST_P(MailImportDialogs, TheTaskImportAndTheFolderPicker) {
    const THLTaskStore tasks(*fDir / "store/tasks");
    TfrmToDoImportOutlook form(*fCtx, tasks);
    form.cbFilterDateRange->setCurrentIndex(0);
    form.ReadTasks();
    EXPECT_EQ(form.gbMain->title(), "Aufgaben (4)");
    EXPECT_FALSE(form.btnOk->isEnabled());
    // One check mark is enough here; unlike the e-mail import in project mode, no project has been
    // set.
    form.lvFields->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(form.btnOk->isEnabled());
    form.btnOk->click();
    EXPECT_EQ(Count("select count(*) from todo where text = 'Rückruf Kunde'"), 1);

    TFrmQDHLPickerOutlookFolder picker;
    // The same picker is filled twice: a failed lookup leaves nothing selected but still lists the
    // folders, and the second call selects its folder.
    picker.Fill(*fStore, "Fehlt", "1");
    EXPECT_FALSE(picker.btnOk->isEnabled()) << "an identifier that names no folder selects nothing";
    EXPECT_EQ(picker.lbCount->text(), "Gefundene Ordner: 4");
    picker.Fill(*fStore, "Archiv", "1");
    EXPECT_TRUE(picker.btnOk->isEnabled());
    EXPECT_EQ(picker.SelectedFolder_EntryID, "Archiv");
    EXPECT_TRUE(picker.tv->topLevelItem(0)->font(0).bold()) << "the root";
}

// Each import dialog: "Hilfe" and F1 open its topic of the manual, and the rows of its list are as high as those of
// the program's lists, so that neighbouring check boxes and texts keep apart.
TEST_P(MailImportDialogs, HelpOpensEachImportsTopicAndTheRowsAreNotSquashed) {
    THLFakeShellOpen shell;
    THLScopedShell scopedShell(shell);
    const THLTaskStore tasks(*fDir / "store/tasks");
    struct Case {
        const char* name;
        // Builds and fills one dialog and hands out its list and help button; both belong to the
        // returned dialog and are valid as long as it lives.
        std::function<std::unique_ptr<QDialog>(QTreeWidget*&, QPushButton*&)> make;
        const char* topic;
    };
    const auto emails = [&](THLOutlookImportType type) {
        // The type is captured by value, because the parameter of the outer function is gone when
        // the inner one is called in the loop below.
        return [&, type](QTreeWidget*& list, QPushButton*& help) -> std::unique_ptr<QDialog> {
            auto form = std::make_unique<TfrmToDoImportOutlookEmails>(*fCtx, *fStore, type);
            form->cbFilterDateRange->setCurrentIndex(0);
            form->SetFolder("Inbox", "1");
            list = form->lvEmails;
            help = form->btnHelp;
            return form;
        };
    };
    const Case cases[] = {
        {"e-mails into tasks", emails(hlolitTodo), "/todo_import_outlook_emails.htm"},
        {"e-mails into documents", emails(hlolitDocument), "/todo_import_outlook_emails.htm"},
        {"tasks",
         [&](QTreeWidget*& list, QPushButton*& help) {
             auto form = std::make_unique<TfrmToDoImportOutlook>(*fCtx, tasks);
             form->cbFilterDateRange->setCurrentIndex(0);
             form->ReadTasks();
             list = form->lvFields;
             help = form->btnHelp;
             return form;
         },
         "/todo_import_outlook.htm"},
        {"address book",
         [&](QTreeWidget*& list, QPushButton*& help) {
             auto form = std::make_unique<TfrmClientsImportOutlook>(*fCtx, *fDir / "store/contacts");
             form->cbFilterDateRange->setCurrentIndex(0);
             form->ReadContacts();
             list = form->lvFields;
             help = form->btnHelp;
             return form;
         },
         "/import_outlook.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied per case, so that the two entries expected below are the one from F1 and the one
        // from the button.
        shell.FOpened.clear();
        QTreeWidget* list = nullptr;
        QPushButton* help = nullptr;
        const std::unique_ptr<QDialog> form = c.make(list, help);
        // Shown first, because the row heights measured below need a list that has been laid out.
        form->show();
        QTest::keyClick(form.get(), Qt::Key_F1);
        ASSERT_TRUE(help->isEnabled());
        help->click();
        ASSERT_EQ(shell.FOpened.size(), 2u);
        for (const std::string& opened : shell.FOpened) EXPECT_TRUE(opened.ends_with(c.topic)) << opened;
        ASSERT_GT(list->topLevelItemCount(), 0);
        const int row = list->visualItemRect(list->topLevelItem(0)).height();
        // Two lower limits: the program's default row height, and the text height plus 6 pixels.
        // With a font 16 pixels high, a row would need at least 22.
        EXPECT_GE(row, kHLTreeDefaultNodeHeight);
        EXPECT_GE(row, list->fontMetrics().height() + 6);
    }
}

TEST_P(MailImportDialogs, TheSettingsOfEachImportTypeAreKeptApart) {
    // Must outlive all three dialogs below, since it holds what one writes and the next reads.
    TInstalledUserParams params;
    {
        // Ends with its block, so the next dialog can learn the settings from the stored
        // parameters and not from this object.
        TfrmToDoImportOutlookEmails documents(*fCtx, *fStore, hlolitDocument);
        documents.ReadUserparams(false);
        EXPECT_TRUE(documents.rbImportTypeDatabase->isChecked()) << "the default target";
        EXPECT_TRUE(documents.rbImportTypeLink->isEnabled()) << "the central folder exists";
        EXPECT_FALSE(documents.rbImportTypeProjectHierarchy->isEnabled()) << "the structure folder does not";
        EXPECT_NE(documents.rbImportTypeProjectHierarchy->text().indexOf("ungültiger Serverpfad"), -1);
        EXPECT_EQ(documents.cbFilterDateRange->currentText(), "Dieser Monat");
        documents.rbAssignModeAutomaticClient->setChecked(true);
        // The target and the date range now differ from the defaults checked above, otherwise the
        // reading dialog would pass without having read anything.
        documents.rbImportTypeLink->setChecked(true);
        documents.cbFilterEmailStatus->setCurrentIndex(2);
        documents.cbFilterDateRange->setCurrentIndex(0);
        documents.SetProject(kProject);
        documents.WriteUserparams();
    }
    TfrmToDoImportOutlookEmails again(*fCtx, *fStore, hlolitDocument);
    again.ReadUserparams(false);
    EXPECT_TRUE(again.rbAssignModeAutomaticClient->isChecked());
    EXPECT_TRUE(again.rbImportTypeLink->isChecked());
    EXPECT_EQ(again.cbFilterEmailStatus->currentIndex(), 2);
    EXPECT_EQ(again.cbFilterDateRange->currentIndex(), 0);
    EXPECT_EQ(again.cbProject->currentData().toString().toStdString(), kProject);
    TfrmToDoImportOutlookEmails tasks(*fCtx, *fStore, hlolitTodo);
    tasks.ReadUserparams(true);
    // The documents' stored status filter 2 and automatic client mode must not show up here.
    EXPECT_TRUE(tasks.rbAssignModeProject->isChecked()) << "the tasks' own section";
    EXPECT_EQ(tasks.cbFilterEmailStatus->currentIndex(), 0);
}

TEST_P(MailImportDialogs, TheClientImportOfTheAddressBook) {
    {
        // Answers the import question with No; fDialogs is put back before the second half, where
        // the import has to be confirmed.
        HLSetDialogInteraction(std::make_shared<test::TScriptedDialogs>(HLDialogIdNo));
        TfrmClientsImportOutlook declined(*fCtx, *fDir / "store/contacts");
        declined.ReadContacts();
        declined.btnSelectAll->click();
        EXPECT_FALSE(declined.Import()) << "the question declined";
        EXPECT_EQ(declined.result(), QDialog::Accepted) << "the import button closes with OK also then";
        HLSetDialogInteraction(fDialogs);
        EXPECT_EQ(Count("select count(*) from clients where clientname = 'Berg Consulting'"), 0);
    }
    TfrmClientsImportOutlook form(*fCtx, *fDir / "store/contacts");
    form.ReadContacts();
    ASSERT_EQ(form.lvFields->topLevelItemCount(), 1);
    EXPECT_EQ(form.lvFields->topLevelItem(0)->text(0), "Berg Consulting");
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.btnSelectAll->click();
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.Import());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Count("select count(*) from clients where clientname = 'Berg Consulting' and storniert is null"), 1);
    EXPECT_NE(fDialogs->Texts.back().find("Neu: 1"), std::string::npos) << fDialogs->Texts.back();
}

// A card's contact as the address book holds it: surname and first name apart, the work number as the phone, the
// mobile, fax and web page, the salutation from the name prefix; a card with only a fax still gets its contact; a new
// client of a card without UID, imported without write-back, takes its client number as its reference.
TEST_P(MailImportDialogs, TheAddressBooksContactKeepsItsNumbersNamesAndSalutation) {
    TInstalledUserParams params;
    THLFakeRegistryStore registry;
    THLScopedRegistryStore scopedRegistry(registry);
    // A folder of its own, so the list holds exactly the two cards written here.
    const fs::path book = *fDir / "book";
    fs::create_directories(book);
    // The temporary stream is closed at the end of the statement, so the card is complete before
    // it is read; binary mode keeps the CRLF line ends as written. The private number 040 9 stands
    // before the work number 040 1, so taking the first voice number would give the wrong phone.
    std::ofstream(book / "berg.vcf", std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;FRAU;\r\nFN:Anna Berg\r\nORG:Berg Planung\r\n"
           "TEL;TYPE=cell:0171 5\r\nTEL;TYPE=HOME,VOICE:040 9\r\nTEL;TYPE=WORK,VOICE:040 1\r\n"
           "TEL;TYPE=WORK,FAX:040 2\r\nEMAIL:anna@berg.example\r\nURL:https://berg.example\r\nEND:VCARD\r\n";
    std::ofstream(book / "kahn.vcf", std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Kahn;;;HERR;\r\nORG:Kahn Technik\r\nTEL;TYPE=fax:030 7\r\n"
           "END:VCARD\r\n";
    TfrmClientsImportOutlook form(*fCtx, book.string());
    form.ReadUserparams();
    // The open range is chosen by its text, since ReadUserparams may have set a narrower one.
    form.cbFilterDateRange->setCurrentIndex(form.cbFilterDateRange->findText("< Alles >"));
    emit form.cbFilterDateRange->activated(form.cbFilterDateRange->currentIndex());
    form.ReadContacts();
    ASSERT_EQ(form.lvFields->topLevelItemCount(), 2);
    form.chkbxSaveBackClientIdToOutlook->setChecked(false);
    form.btnSelectAll->click();
    form.btnOk->click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    // Joins the contact to its client through client_nr and demands every field at once, so a
    // single wrong one brings the count to 0. FRAU is stored as salutation 3, HERR in the next
    // query as 2.
    EXPECT_EQ(Count("select count(*) from contacts ct, clients c where ct.client_nr = c.client_nr and "
                    "c.clientname = 'Berg Planung' and ct.name = 'Berg' and ct.firstname = 'Anna' and "
                    "ct.phone1 = '040 1' and ct.mobile = '0171 5' and ct.fax = '040 2' and "
                    "ct.email1 = 'anna@berg.example' and ct.website = 'https://berg.example' and ct.salutation = 3 "
                    "and ct.storniert is null"),
              1);
    EXPECT_EQ(Count("select count(*) from contacts ct, clients c where ct.client_nr = c.client_nr and "
                    "c.clientname = 'Kahn Technik' and ct.name = 'Kahn' and ct.fax = '030 7' and "
                    "ct.salutation = 2 and ct.storniert is null"),
              1)
        << "a card with only a fax has its contact";
    // Count hands back the first value of the query, which here is the number itself and not a
    // count of rows.
    const int number = Count("select clientid from clients where clientname = 'Berg Planung' and storniert is null");
    EXPECT_GT(number, 0);
    EXPECT_EQ(Count("select count(*) from clients where clientname = 'Berg Planung' and clientreference = '" +
                    std::to_string(number) + "'"),
              1)
        << "the client number as the reference of a card without UID";
}

// The address-book import as a user works it: the folder picked in the dialog (kept in the mail store's settings),
// the creation range "Freie Eingabe" with its dates, the card of a new client receiving its reference, which the
// list then shows and a second import finds; without write-back a card without UID is found by its name; F1 and
// "Hilfe" open the manual's page; the check box and the range are kept for the next opening.
TEST_P(MailImportDialogs, TheClientImportsFolderRangeWriteBackAndHelp) {
    TInstalledUserParams params;
    THLFakeRegistryStore registry;
    THLScopedRegistryStore scopedRegistry(registry);
    THLFakeShellOpen shell;
    HLSetShell(&shell);
    const fs::path book = *fDir / "book";
    fs::create_directories(book);
    // Writes a card without UID or person and dates its file to noon of 2 March 2001 (a day plus
    // 0.5). The card holds no date, so the range filter has the file's time to go by.
    const auto card = [&](const std::string& file, const std::string& org) {
        const std::string path = book / file;
        std::ofstream(path, std::ios::binary)
            << "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:" << org << "\r\nTEL:040 1\r\nEND:VCARD\r\n";
        SetFileDateTime(path, EncodeDate(2001, 3, 2) + 0.5);
        return path;
    };
    const std::string nord = card("nord.vcf", "Nord Logistik");
    const auto clients = [this](const std::string& name) {
        return Count("select count(*) from clients where clientname = '" + name + "' and storniert is null");
    };
    {
        TfrmClientsImportOutlook form(*fCtx, *fDir / "store/contacts");
        form.ReadUserparams();
        form.ReadContacts();
        form.show();
        EXPECT_TRUE(form.chkbxSaveBackClientIdToOutlook->isChecked()) << "write-back on by default";
        EXPECT_EQ(form.cbFilterDateRange->currentText(), "Dieser Monat");
        EXPECT_FALSE(form.paDateFilter->isVisible());

        // Queued before the click, because the folder dialog blocks; the callback runs in its
        // event loop.
        QTimer::singleShot(0, [&book] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(),
                      "Bitte wählen Sie einen Ordner der Mailablage, aus dem Sie die Kontakte einlesen wollen.");
            dialog->setDirectory(QString::fromStdString(book.string()));
            dialog->selectFile(QString::fromStdString(book.string()));
            // Invoked by name because accept is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        form.btnFolder->click();
        EXPECT_EQ(form.Folder(), book.string());
        EXPECT_EQ(form.cbOutlookFolder->text().toStdString(), book.string());
        EXPECT_EQ(HLReadMailStoreSettings(registry, kHLMailStoreSettingsKey).AddressBookFolder, book.string());
        EXPECT_EQ(form.gbMain->title(), "Kontakte (0)") << "the card of March is not of this month";

        form.cbFilterDateRange->setCurrentIndex(form.cbFilterDateRange->findText("Freie Eingabe"));
        emit form.cbFilterDateRange->activated(form.cbFilterDateRange->currentIndex());
        EXPECT_TRUE(form.paDateFilter->isVisible());
        form.edFilterDatumVon->setDate(QDate(2001, 3, 1));
        form.edFilterDatumBis->setDate(QDate(2001, 3, 31));
        // Setting dates from code is no finished edit, so the signal that lists the range is sent
        // here.
        emit form.edFilterDatumBis->editingFinished();
        ASSERT_EQ(form.lvFields->topLevelItemCount(), 1);
        EXPECT_EQ(form.lvFields->topLevelItem(0)->text(1).left(10), "02.03.2001");
        EXPECT_TRUE(form.lvFields->topLevelItem(0)->text(3).isEmpty()) << "no reference yet";

        QTest::keyClick(&form, Qt::Key_F1);
        form.btnHelp->click();
        ASSERT_EQ(shell.FOpened.size(), 2u);
        for (const std::string& opened : shell.FOpened) EXPECT_TRUE(opened.ends_with("/import_outlook.htm")) << opened;

        form.btnSelectAll->click();
        // Write-back is still on, so this import also puts the client's reference into the card.
        form.btnOk->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(clients("Nord Logistik"), 1);
        form.WriteUserparams();
    }
    {
        // A new dialog that knows the range and its dates only from the stored parameters; the
        // card of 2001 is listed because both were kept.
        TfrmClientsImportOutlook again(*fCtx, book.string());
        again.ReadUserparams();
        again.ReadContacts();
        EXPECT_EQ(again.cbFilterDateRange->currentText(), "Freie Eingabe") << "the range kept";
        ASSERT_EQ(again.lvFields->topLevelItemCount(), 1);
        const std::string reference = again.lvFields->topLevelItem(0)->text(3).toStdString();
        ASSERT_FALSE(reference.empty()) << "the card received its client's reference";
        EXPECT_EQ(Count("select count(*) from clients where clientname = 'Nord Logistik' and clientreference = '" +
                        reference + "'"),
                  1);
        // Renamed so that the name in the card no longer fits; a match can then come only from the
        // reference.
        Exec("update clients set clientname = 'Nord Logistik GmbH' where clientname = 'Nord Logistik'");
        Commit();
        again.chkbxSaveBackClientIdToOutlook->setChecked(false);
        again.btnSelectAll->click();
        again.btnOk->click();
        // The sum allows either name, since the import may write the card's name back; a second
        // client would make it 2.
        EXPECT_EQ(clients("Nord Logistik") + clients("Nord Logistik GmbH"), 1) << "found by its reference";
        again.WriteUserparams();
    }
    fs::remove(nord);
    const std::string ost = card("ost.vcf", "Ost Bau");
    // Round one creates the client, round two must find it by name, because without write-back the
    // card got no reference.
    for (int round = 0; round < 2; ++round) {
        TfrmClientsImportOutlook form(*fCtx, book.string());
        form.ReadUserparams();
        EXPECT_FALSE(form.chkbxSaveBackClientIdToOutlook->isChecked()) << "the check box kept";
        form.ReadContacts();
        form.btnSelectAll->click();
        form.btnOk->click();
    }
    EXPECT_EQ(clients("Ost Bau"), 1) << "the card without UID found by its name the second time";
    std::ifstream in(ost, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("UID:"), std::string::npos) << "without write-back the card stays as it was";
    // The fake shell is local to this test and must not stay installed beyond it.
    HLSetShell(nullptr);
}

// A progress window that keeps its lines and, at one position, presses "Abbruch" or posts Escape to the dialog.
class TStoppingProgress : public THLHeadlessProgress {
public:
    // The lines are kept by reference and must outlive the window; a position of 0 turns its way
    // of stopping off.
    TStoppingProgress(std::vector<std::string>& lines, int cancelAt, int escapeAt, QWidget* dialog)
        : fLines(lines), fCancelAt(cancelAt), fEscapeAt(escapeAt), fDialog(dialog) {}
    void SetPosition(int position) override {
        THLHeadlessProgress::SetPosition(position);
        if (fCancelAt > 0 && position == fCancelAt) Cancel();
        // Posted, not sent: the key reaches the dialog when events are next processed, so work can
        // go on for a while. Qt deletes the event after delivery.
        if (fEscapeAt > 0 && position == fEscapeAt)
            QCoreApplication::postEvent(fDialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
    void SetText2(const std::string& text) override {
        THLHeadlessProgress::SetText2(text);
        fLines.push_back(Caption() + "|" + Text1() + "|" + text);
    }

private:
    std::vector<std::string>& fLines;
    int fCancelAt, fEscapeAt;
    QWidget* fDialog;
};

TEST_P(MailImportDialogs, ProgressWindowsStopAListingAndAnImport) {
    fs::create_directories(*fDir / "store/mail/Viele");
    // Eight copies of one message, enough to show where a run stops.
    for (int i = 1; i <= 8; ++i)
        fs::copy_file(*fDir / "store/mail/Dateien/bestellung.eml",
                      *fDir / ("store/mail/Viele/m" + std::to_string(i) + ".eml"));
    TfrmToDoImportOutlookEmails form(*fCtx, *fStore, hlolitTodo);
    form.cbFilterDateRange->setCurrentIndex(0);
    form.SetProject(kProject);
    // The order of the cases matters: the full listing leaves 8 rows for the imports after it, and
    // the last case meets mails that the fourth has already imported. Cancelling at position 2
    // still counts mail 2, so 2 are listed; Escape posted at position 3 of a listing takes effect
    // at mail 6, while in an import at position 2 it stops after mail 2.
    const struct {
        const char* Name;
        bool Import;
        int CancelAt, EscapeAt;
        std::string Result;    // the group caption of a listing, the summary's count of an import
        std::string FirstLine; // caption|text|second line of the first step
    } cases[] = {
        {"listing, Abbruch", false, 2, 0, "E-Mails (2)", "Lese E-Mails ...|Lese E-Mails ...|E-Mails geprüft 1/8"},
        {"listing, Escape counts from the sixth mail", false, 0, 3, "E-Mails (6)", ""},
        {"listing to the end", false, 0, 0, "E-Mails (8)", ""},
        {"import, Abbruch", true, 3, 0, "Neu: 3", "E-Mail-Import|Betreff: Ihre Bestellung|Nachricht 1 / 8"},
        {"import, Escape (the mails imported before change)", true, 0, 2, "Geändert: 2", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        // Holds references to this case's lines and settings, hence the reset to null before the
        // next case.
        HLSetProgressWindowFactory([&](THLDialogOwner, const std::string& caption, int max) {
            auto window = std::make_unique<TStoppingProgress>(lines, c.CancelAt, c.EscapeAt, &form);
            window->SetCaption(caption);
            window->SetMax(max);
            return std::unique_ptr<TQDHLProgress>(std::move(window));
        });
        if (c.Import) {
            form.btnSelectAll->click();
            form.Import();
            EXPECT_NE(fDialogs->Texts.back().find(c.Result), std::string::npos)
                << c.Name << ": " << fDialogs->Texts.back();
        } else {
            form.SetFolder("Viele", "1");
            EXPECT_EQ(form.gbMain->title().toStdString(), c.Result) << c.Name;
        }
        HLSetProgressWindowFactory(nullptr);
        // Also guards front() below, and shows that the run used the factory's window.
        ASSERT_FALSE(lines.empty()) << c.Name;
        if (!c.FirstLine.empty()) {
            EXPECT_EQ(lines.front(), c.FirstLine) << c.Name;
        }
    }
}

// A TEST_P suite runs nothing until it is instantiated; here with SQLite as the only database
// kind, whose name becomes the suffix of each test.
INSTANTIATE_TEST_SUITE_P(Kinds, MailImportDialogs, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

} // namespace hl::test::mailimportui
