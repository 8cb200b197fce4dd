// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the windows that work over an edge, with the library installed and the
// edges faked: the mail store is a folder of the test's (a copy of the store's fixtures) set in the user's settings,
// the mail server a port of this machine that refuses the connection. Each window is opened by the program's opener as
// its commands open it, and every enabled button shows an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "core/qdFuncsRegistry.h"
#include "exchange/HLImportMail.h"
#include "exchange/HLImportMailDialogs.h"
#include "exchange/HLTransferSettings.h"
#include "exchange/QDInternet.h"
#include "platform/HLRegistryStore.h"
#include "platform/mail/HLMailStore.h"
#include "platform/scanner/HLScanner.h"
#include "screens/clients/widgets/FormClientsImportCSV.h"
#include "screens/documents/widgets/FormScannerSource.h"
#include "screens/tasks/widgets/HLTodoListPart.h"
#include "tests/support/HLTestLoopback.h"
#include "tests/support/HLTestUserParams.h"
#include "ui/exchange/FormClientsImportOutlook.h"
#include "ui/exchange/FormConfigTransfer.h"
#include "ui/exchange/FormEmailtextEdit.h"
#include "ui/exchange/FormMailStoreSettings.h"
#include "ui/exchange/FormQDHLPickerOutlookFolder.h"
#include "ui/exchange/FormToDoImportOutlook.h"
#include "ui/exchange/FormToDoImportOutlookEmails.h"

#include <filesystem>

namespace hl::test::library {
namespace {

// The sweep with the mail store in the test's folder: its mail, task and address-book folders in the user's
// settings, every listing over the whole time (the fixtures' items are of a month of their own), the user's
// parameters a store of the test's; a contact of the client wrote one of the inbox's mails.
// The per-user store of the test's, which counts the values written to it.
class TCountingRegistryStore : public THLFakeRegistryStore {
public:
    std::size_t Writes = 0;
    bool WriteValue(THLRegistryRoot root, const std::string& keyPath, const std::string& name,
                    const THLRegistryValue& value) override {
        ++Writes;
        return THLFakeRegistryStore::WriteValue(root, keyPath, name, value);
    }
};

class SweepEdges : public Sweep {
public:
    std::string Store() const { return fFolder / "store"; }
    // The e-mail import as the task and document lists open it: the folder chosen last given, the mails of the
    // user's mail store; each time in the assign mode given (the dialog keeps the mode a click chose).
    void MailImport(THLOutlookImportType type, THLOutlookAssignMode mode) {
        HLWriteUserParam(HLEmailImportSection(type), "rbAssignMode", Variant(static_cast<int>(mode)));
        const THLMailImportContext ctx{*Connection(), Me(), nullptr};
        std::string entryId = "Inbox", storeId = "1";
        ShowImportOutlookEmails(nullptr, ctx, THLMailStore(HLReadUserMailStoreSettings()), Id(21), type, mode, entryId,
                                storeId);
    }

protected:
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fParams = std::make_unique<TInstalledUserParams>(Id(1));
        fRegistry = std::make_unique<THLScopedRegistryStore>(fStoreSettings);
        std::error_code e;
        std::filesystem::copy(HL_MAIL_FIXTURES, Store(), std::filesystem::copy_options::recursive, e);
        ASSERT_FALSE(e) << e.message();
        HLWriteMailStoreSettings(fStoreSettings, kHLMailStoreSettingsKey,
                                 {{Store() + "/mail"}, Store() + "/tasks", Store() + "/contacts"});
        for (const std::string& section :
             {HLEmailImportSection(hlolitTodo), HLEmailImportSection(hlolitDocument), std::string(kHLTaskImportSection),
              std::string(kHLClientsImportOutlookSection)})
            HLWriteUserParam(section, "cbFilterDateRange", Variant(static_cast<int>(hlfdDateAll)));
        fSys.ModuleActiveTodo = fSys.ModuleActiveDMS = fSys.ModuleActiveClients = true;
        // a contact of the client who wrote one of the inbox's mails
        Exec("insert into contacts (contact_nr, client_nr, firstname, name, email1, active) values (:nr, :client, "
             "'Anna', 'Berg', 'anna@kunde.example', 1)",
             THLDBParams::Texts({{"nr", Id(7)}, {"client", Id(5)}}));
        Commit();
    }
    void TearDown() override {
        fRegistry.reset();
        fParams.reset();
        Sweep::TearDown();
    }

    std::size_t StoredSettings() const override { return fStoreSettings.Writes; }

    TCountingRegistryStore fStoreSettings;
    std::unique_ptr<THLScopedRegistryStore> fRegistry;
    std::unique_ptr<TInstalledUserParams> fParams;
};

SweepEdges& Edges(Sweep& s) {
    return static_cast<SweepEdges&>(s);
}

const std::vector<TSweepRow>& MailStoreRows() {
    static const std::vector<TSweepRow> rows = {
        // the task list's "E-Mail-Import" on the main project
        {"E-Mail-Import Aufgaben", "", {}, 4, [](Sweep& s) { Edges(s).MailImport(hlolitTodo, hlolamProject); }},
        // the document list's e-mail import, the mails to the clients of their senders
        {"E-Mail-Import Dokumente",
         "",
         {},
         5,
         [](Sweep& s) { Edges(s).MailImport(hlolitDocument, hlolamAutomaticClient); }},
        // the task list's "Aufgaben aus der Mailablage"
        {"Aufgabenimport",
         "",
         {},
         2,
         [](Sweep& s) {
             const THLMailImportContext ctx{*s.Connection(), s.Me(), nullptr};
             ShowImportOutlookTasks(nullptr, ctx, THLTaskStore(HLReadUserMailStoreSettings().TaskFolder));
         }},
        // the client list's import from the address book
        {"Kundenimport Mailablage",
         "",
         {},
         5,
         [](Sweep& s) {
             const THLMailImportContext ctx{*s.Connection(), s.Me(), nullptr};
             ShowClientsImportOutlook(nullptr, ctx, HLReadUserMailStoreSettings().AddressBookFolder);
         }},
        // the e-mail import's folder button
        {"Auswahl Mailordner",
         "",
         {},
         2,
         [](Sweep&) {
             std::string entryId = "Inbox", storeId = "1";
             ShowOutlookFolderPicker(nullptr, THLMailStore(HLReadUserMailStoreSettings()), entryId, storeId);
         }},
        {"Mailablage", "", {}, 6, [](Sweep&) { ShowMailStoreSettings(nullptr); }},
    };
    return rows;
}
const TSwept kMailStoreRowsSwept(&MailStoreRows);

TEST_P(SweepEdges, EveryEnabledEntryOverTheMailStoreShowsAnEffect) {
    for (const TSweepRow& row : MailStoreRows()) SweepRow(row);
}

// The e-mail settings as the print dialog's settings button opens them, over the settings given.
void EmailSettings(const THLEmailSettings& settings) {
    HLWriteEmailSettings(settings);
    ShowConfigEmail();
}

// The mail server of the SMTP settings: a port of this machine that nobody listens on, which refuses the test mail.
THLEmailSettings RefusingServer() {
    THLEmailSettings mail;
    mail.UseSMTP = true;
    mail.SMTPServer = "127.0.0.1";
    mail.SMTPPort = std::to_string(FreePort());
    mail.SMTPAuth = atNone;
    mail.Absender = "buero@example.test";
    return mail;
}

// The windows of the transfer settings and the e-mail text, as the print and e-mail dialogs open them.
const std::vector<TSweepRow>& TransferRows() {
    static const std::vector<TSweepRow> rows = {
        {"FTP Einstellungen", "", {}, 6, [](Sweep&) { ShowConfigFTP(); }},
        // the standard mail program: its test asks for the recipient
        {"E-Mail Einstellungen", "", {}, 4, [](Sweep&) { EmailSettings(THLEmailSettings()); }},
        // SMTP: its test sends to the server, which refuses
        {"E-Mail Einstellungen SMTP", "", {}, 4, [](Sweep&) { EmailSettings(RefusingServer()); }},
        {"E-Mailtext bearbeiten",
         "",
         {},
         3,
         [](Sweep&) {
             std::string text = "Sehr geehrte Damen und Herren,\n\nanbei der Monatsbericht.";
             ShowEmailtextEdit(nullptr, text);
         }},
    };
    return rows;
}
const TSwept kTransferRowsSwept(&TransferRows);

// The client import from a text file as the client list opens it, on the file chosen last (a file of the test's
// with three clients, which gets a fourth while the dialog shows).
void ClientsImportCSV(Sweep& s) {
    const std::string file = Edges(s).Store() + "/Kunden.csv";
    WriteFile(file, "Firma;Vorname;Nachname;Ort\r\nBäckerei Sonnenschein;Clara;Sonnenschein;Freiburg\r\nLindner & "
                    "Partner;Jonas;Lindner;Hamburg\r\nStadtwerke Bern;Urs;Keller;Bern\r\n");
    WriteRegistryValue("ImportClients", "Filename", Variant(file));
    // and a client more in the file once the dialog read it, as when the file is edited meanwhile
    QTimer::singleShot(0, [file] { std::ofstream(file, std::ios::app) << "Tischlerei Holz;Ida;Holz;Kiel\r\n"; });
    THLClientsImportCSVEnvironment env;
    env.Connection = s.Connection();
    ShowClientsImportCSV(nullptr, env);
}

const std::vector<TSweepRow>& ImportFileRows() {
    static const std::vector<TSweepRow> rows = {{"Kundenimport", "", {}, 9, ClientsImportCSV}};
    return rows;
}
const TSwept kImportFileRowsSwept(&ImportFileRows);

TEST_P(SweepEdges, EveryEnabledEntryOfTheClientImportShowsAnEffect) {
    for (const TSweepRow& row : ImportFileRows()) SweepRow(row);
}

TEST_P(SweepEdges, EveryEnabledEntryOfTheTransferSettingsShowsAnEffect) {
    for (const TSweepRow& row : TransferRows()) SweepRow(row);
}

// The choice of the scanner as a scan opens it when no scanner was chosen before: the scanners of the faked
// scanner access, two of them.
void ScannerSource(Sweep&) {
    THLFakeScanner scanners;
    scanners.FSources = {{"flatbed:libusb:001:004", "Flachbett A4"},
                         {"net:192.168.1.20:feeder", "Einzugsscanner Büro"}};
    const THLScopedScanner installed(scanners);
    int index = -1;
    HLChooseScannerSource(nullptr, HLScanner().Sources(), index);
}

const std::vector<TSweepRow>& ScannerRows() {
    static const std::vector<TSweepRow> rows = {{"Scannerauswahl", "", {}, 2, ScannerSource}};
    return rows;
}
const TSwept kScannerRowsSwept(&ScannerRows);

TEST_P(SweepEdges, EveryEnabledEntryOfTheScannerChoiceShowsAnEffect) {
    for (const TSweepRow& row : ScannerRows()) SweepRow(row);
}

// The task list's imports, on its toolbar while the user has a mail store, open their dialogs over the store's folders:
// the e-mail import the folder picker first (no folder chosen yet), the task import its dialog.
TEST_P(SweepEdges, TheTaskListsImportsReadTheUsersMailStore) {
    QWidget window;
    THLTodoDialogEnv env;
    env.Context = Context();
    env.Connection = Connection();
    THLTodoListPart part(&window, &window, env, "{5D2E8C41-7B3A-4F96-A0D1-3E6B9C2F7A58}");
    part.Binding->ReadContext.DisplayDataWithoutMaster = true;
    window.resize(1100, 600);
    window.show();
    part.Tree->Initialize(0);
    part.Tree->Read();
    // the list reads on a thread of its own
    for (int i = 0; i < 500 && !part.Core.Nodes().Find(Id(70)); ++i) QTest::qWait(10);
    ASSERT_TRUE(FocusRow(*part.Tree, Id(70)));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"E-Mail-Import", "TFrmQDHLPickerOutlookFolder"},
        {"Aufgaben aus der Mailablage", "TfrmToDoImportOutlook|"},
    };
    for (const auto& [entry, opened] : cases) {
        SCOPED_TRACE(entry);
        // the button of the list's toolbar
        QAction* action = nullptr;
        std::string listed;
        for (QAction* a : part.Tree->Toolbar()->actions()) {
            listed += a->text().toStdString() + (a->isVisible() ? "; " : " (hidden); ");
            if (a->text().remove('&') == QString::fromStdString(entry) && a->isVisible()) action = a;
        }
        ASSERT_NE(action, nullptr) << listed;
        ASSERT_TRUE(action->isEnabled());
        fModals->Opened.clear();
        const std::size_t questions = fDialogs->Shown.size();
        action->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(fDialogs->Shown.size(), questions) << "no message that the mail store is not available";
        ASSERT_EQ(fModals->Opened.size(), 1u) << ::testing::PrintToString(fModals->Opened);
        EXPECT_NE(fModals->Opened.front().find(opened), std::string::npos) << fModals->Opened.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepEdges, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
