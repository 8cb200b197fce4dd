// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the windows that work over an edge, with the library installed and the
// edges faked: the mail store is a folder of the test's (a copy of the store's fixtures) set in the user's settings,
// the mail server a port of this machine that refuses the connection. Each window is opened by the program's opener as
// its commands open it, and every enabled button shows an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweepMailStore.h"
#include "screens/library/widgets/tests/HLDesktopLibraryTaskList.h"

#include "core/qdFuncsRegistry.h"
#include "exchange/HLTransferSettings.h"
#include "exchange/QDInternet.h"
#include "model/telephony/HLCTIContactSearch.h"
#include "platform/HLPhoneLine.h"
#include "platform/scanner/HLScanner.h"
#include "screens/clients/widgets/FormClientsImportCSV.h"
#include "screens/documents/widgets/FormScannerSource.h"
#include "screens/telephony/HLFuncsCTI.h"
#include "screens/telephony/widgets/FormCTIDialogs.h"
#include "tests/support/HLTestLoopback.h"
#include "ui/exchange/FormConfigTransfer.h"
#include "ui/exchange/FormEmailtextEdit.h"

#include <QListWidget>

namespace hl::test::library {
namespace {

// The sweep with the mail store in the test's folder (HLDesktopLibrarySweepMailStore.h).
class SweepEdges : public Sweep {
protected:
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fStore = std::make_unique<TSweepMailStore>(File("store"), *Connection());
        WriteSystem(
            [](TSysConfiguration& s) { s.ModuleActiveTodo = s.ModuleActiveDMS = s.ModuleActiveClients = true; });
    }
    void TearDown() override {
        fStore.reset();
        Sweep::TearDown();
    }

    std::size_t StoredSettings() const override { return fStore ? fStore->Writes() : 0; }

    std::unique_ptr<TSweepMailStore> fStore;
};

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
         [](Sweep& s) {
             std::string text = "Sehr geehrte Damen und Herren,\n\nanbei der Monatsbericht.";
             ShowEmailtextEdit(nullptr, text, s.Context());
         }},
    };
    return rows;
}
const TSwept kTransferRowsSwept(&TransferRows);

// The client import from a text file as the client list opens it, on the file chosen last (a file of the test's
// with three clients, which gets a fourth while the dialog shows).
void ClientsImportCSV(Sweep& s) {
    const std::string file = s.File("Kunden.csv");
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

// The task list's imports, on its toolbar while the user has a mail store (their buttons start hidden; the user shows
// them in the toolbar's configuration), open their dialogs over the store's folders: the e-mail import the folder
// picker first (no folder chosen yet) and, that cancelled, its dialog empty; the task import its dialog.
TEST_P(SweepEdges, TheTaskListsImportsReadTheUsersMailStore) {
    QWidget window;
    const std::unique_ptr<THLTodoListPart> list = TaskListPart(window, Context(), Connection(), Id(70));
    THLTodoListPart& part = *list;
    for (int id : {pmctImportEmailsFromOutlook, pmctImportTasksFromOutlook}) {
        EXPECT_FALSE(part.Core.VisibleButtons.at(id)) << id;
        part.Core.ExecuteCommand(hlcmdToggleButton, std::to_string(id));
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(FocusRow(*part.Tree, Id(70)));
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"E-Mail-Import", {"TFrmQDHLPickerOutlookFolder", "TfrmToDoImportOutlookEmails|"}},
        {"Aufgaben aus der Mailablage", {"TfrmToDoImportOutlook|"}},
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
        ASSERT_EQ(fModals->Opened.size(), opened.size()) << ::testing::PrintToString(fModals->Opened);
        for (std::size_t i = 0; i < opened.size(); ++i)
            EXPECT_NE(fModals->Opened[i].find(opened[i]), std::string::npos) << fModals->Opened[i];
    }
}

// The sweep with the phone line faked: Anna records her calls on the simulated line of her settings, incoming and
// outgoing, an answered call opening the call box, with the quick start on; the main project has a number of its
// own.
class SweepPhone : public Sweep {
public:
    THLCTI& Cti() { return *fLibrary->Telephony(); }
    THLSimulatedPhoneLine& Line() { return *fLine.Line(); }
    // Ends every call of the line, so that each window starts on a free line.
    void FreeLine() {
        while (!Line().Calls().empty()) Line().HangUp(Line().Calls().front()->FCallID);
    }

    // The enabled choices of the call box the row opens ("Was wollen Sie tun?"), each clicked in a box opened afresh;
    // fails on fewer than least and on every choice that showed nothing.
    void SweepChoices(const TSweepRow& row, std::size_t least) {
        SCOPED_TRACE(row.Window);
        const auto shown = [](QWidget& box) -> QListWidget* {
            for (QListWidget* list : box.findChildren<QListWidget*>())
                if (list->isVisible()) return list;
            return nullptr;
        };
        std::vector<int> places;
        ASSERT_TRUE(InModal(row, [&](QWidget& box) {
            if (QListWidget* list = shown(box))
                for (int i = 0; i < list->count(); ++i)
                    if (!list->item(i)->isHidden() && (list->item(i)->flags() & Qt::ItemIsEnabled)) places.push_back(i);
        })) << "the window does not open";
        std::vector<std::string> silent;
        for (const int place : places)
            InModal(row, [&](QWidget& box) {
                QListWidget* list = shown(box);
                if (!list || place >= list->count()) return;
                QListWidgetItem* item = list->item(place);
                const std::string name = row.Window + "|" + item->text().toStdString();
                list->scrollToItem(item);
                const TSeen before = Seen(box);
                const std::vector<QPointer<QWidget>> windows = OpenWindows(box);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
                TSeen after = Seen(box);
                if (CloseNewWindows(box, windows)) ++after.Windows;
                if (SweepVerbose()) std::cout << "  " << name << ":" << after.Changed(before) << "\n";
                if (after == before) silent.push_back(name);
            });
        EXPECT_GE(places.size(), least);
        EXPECT_EQ(silent, std::vector<std::string>());
    }

protected:
    // Anna has the telephony and the call box's actions, as the program starts with them.
    void BeforeInstall() override {
        Exec("update users set hascti = 1 where user_nr = :nr", THLDBParams::Texts({{"nr", Id(1)}}));
        Exec("update projects set cti_phonenumber = '0800 555' where project_nr = :nr",
             THLDBParams::Texts({{"nr", Id(21)}}));
        Commit();
        WriteSystem(
            [](TSysConfiguration& s) { s.ModuleActiveCTI = s.ModuleActiveNotes = s.ModuleActiveClients = true; });
        WriteSettings([](TConfiguration& s) {
            s.CTI_Line = "Leitung 1";
            s.CTI_Phonenumber = "21";
            s.CTI_Incoming_Active = s.CTI_Outgoing_Active = true;
            // an answered call opens the call box, of a known number and of an unknown one
            s.CTI_Incoming_ActionNumberFound = hlcafCallBox;
            s.CTI_Incoming_ActionNumberNotFound = hlcanCallBox;
            s.CTI_Incoming_AskBeforeAction = false;
            s.QuickStartActive = true;
        });
    }
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // the library as the program installs it, over the faked line
        fLibrary.reset();
        THLDesktopLibraryEdges edges;
        edges.Telephony = &fLine;
        edges.Dictionary = Dictionary();
        edges.UserDictionaryFolder = fFolder / "Dokumente";
        fLibrary = HLInstallDesktopLibrary(fContext, edges);
        ASSERT_NE(fLine.Line(), nullptr) << "the line of the user's settings opens at the start";
        HLCTIFillContactSearchNumbers(*C());
    }

    THLSimulatedTelephonyProvider fLine;
};

SweepPhone& Phone(Sweep& s) {
    return static_cast<SweepPhone&>(s);
}

// A call coming in from the number and answered, which opens the call box.
void Ring(Sweep& s, const char* number) {
    Phone(s).FreeLine();
    Phone(s).Line().Answer(Phone(s).Line().Ring(number, "+49 30 4444421"));
}

const std::vector<TSweepRow>& PhoneRows() {
    static const std::vector<TSweepRow> rows = {
        // "Anrufen" of the client's contact, not dialled yet
        {"Anrufen",
         "",
         {},
         3,
         [](Sweep& s) {
             Phone(s).FreeLine();
             Phone(s).Cti().Dial(Id(5), Id(6), false, "");
         }},
        {"Anruf Kontakt", "", {}, 1, [](Sweep& s) { Ring(s, "+49 30 1234"); }},
        {"Anruf Projekt", "", {}, 1, [](Sweep& s) { Ring(s, "0800 555"); }},
        {"Anruf unbekannt", "", {}, 1, [](Sweep& s) { Ring(s, "0221 987654"); }},
        // the event log of the line after a call that rang and was answered
        {"CTI Logger", "",
         [](Sweep& s) -> std::unique_ptr<QWidget> {
             Phone(s).FreeLine();
             auto form = std::make_unique<TfrmDebugCTViewer>(Phone(s).Cti());
             Phone(s).Cti().LineRestart(false);
             return form;
         },
         2},
    };
    return rows;
}
const TSwept kPhoneRowsSwept(&PhoneRows);

TEST_P(SweepPhone, EveryEnabledEntryOfTheWindowsOfACallShowsAnEffect) {
    for (const TSweepRow& row : PhoneRows()) SweepRow(row);
}

// The call box's choices: of a contact's call, of a call to the project's number, of an unknown number.
TEST_P(SweepPhone, EveryChoiceOfTheCallBoxShowsAnEffect) {
    for (const auto& [row, least] : std::initializer_list<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 2}, {3, 3}})
        SweepChoices(PhoneRows()[row], least);
}

// The windows of a call for a user whose rights group withholds the rights that gate columns (calls among them):
// each opens over the faked line as for every right, and no list it shows offers or fills a column his rights hide.
class SweepPhoneWithheldRights : public SweepPhone {
protected:
    void BeforeInstall() override {
        SweepPhone::BeforeInstall();
        WithholdGatingRights();
    }
};

TEST_P(SweepPhoneWithheldRights, TheWindowsOfACallOpenAndShowNoColumnTheRightsHide) {
    for (const char* right : kGatingRights) ASSERT_FALSE(Context()->HasRight(right)) << right;
    for (const TSweepRow& row : PhoneRows()) {
        SCOPED_TRACE(row.Window);
        const auto check = [&](QWidget& window) {
            for (TqdHLCustomTree* tree : window.findChildren<TqdHLCustomTree*>()) {
                if (!tree->isVisible()) continue;
                const std::string key = FirstRowKey(*tree);
                if (!key.empty()) FocusRow(*tree, key);
                CheckColumns(row.Window, *tree);
            }
        };
        if (row.Modal) {
            EXPECT_TRUE(InModal(row, check)) << "the window does not open";
            continue;
        }
        const std::unique_ptr<QWidget> window = row.Open(*this);
        ASSERT_TRUE(window) << "the window does not open";
        window->show();
        QCoreApplication::processEvents();
        check(*window);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepPhoneWithheldRights, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

INSTANTIATE_TEST_SUITE_P(Kinds, SweepPhone, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

INSTANTIATE_TEST_SUITE_P(Kinds, SweepEdges, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
