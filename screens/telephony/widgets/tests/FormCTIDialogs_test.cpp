// labels: sqlite ui
// The call dialogs through their widgets, for a user who logs in from his rights group on SQLite: Enter in the number
// box dials, a key of the keypad sends its digit, the dialog closes by its timer once the call is connected, a click on
// an item of the call box runs it, and the event log window shows the core's entries and the line, searches a number on
// Ctrl+F and is cleared and saved. The program starts on the database, where the callers' numbers are a contact's and a
// project's; only the phone line and the message boxes are scripted.
#include "screens/telephony/tests/HLCTITestActions.h"
#include "screens/telephony/widgets/FormCTIDialogs.h"
#include "screens/telephony/widgets/qdHLCTIDesktopActions.h"

#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/qdHint.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace hl::test::cti {

namespace {

// The hint windows on the screen.
int VisibleHints() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TqdHintwindow*>(w) && w->isVisible()) ++n;
    return n;
}

class CTIDialogWidgets : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        LoginWithOwnRights(*C(), kUser, {}); // his row and his own rights group
        // the caller 0301 is a contact of a client, 0302 the number of a project
        THLDBParams rows = THLDBParams::Texts({{"k", kClient}, {"c", kContact}, {"p", kProject}});
        Exec("insert into clients (client_nr, clientname) values (:k, 'Anker GmbH')", rows);
        Exec("insert into contacts (contact_nr, client_nr, name, phone1, cti_active) values (:c, :k, 'Meier', '0301', "
             "1)",
             rows);
        Exec("insert into projects (project_nr, parent_project_nr, projectname, client_nr, state, cti_phonenumber) "
             "values (:p, :p, 'Neubau', :k, 0, '0302')",
             rows);
        Commit();
        // the program starts on the database with the telephony module on, as the settings dialog writes it; the
        // user's incoming and outgoing calls switched on in his own settings, and he logs in
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveCTI = true; });
        fStart->WriteUserSettings(kUser,
                                  [](TConfiguration& s) { s.CTI_Incoming_Active = s.CTI_Outgoing_Active = true; });
        fDialogs = std::make_shared<TQueuedDialogs>();
        HLSetDialogInteraction(fDialogs);
        fContext = fStart->ContextPtr(kUser);
        THLCTIContext c;
        c.Connection = C();
        c.Settings = fContext->Settings.User;
        c.ModuleActive = fContext->Settings.System->ModuleActiveCTI;
        c.UserHasCTI = true;
        c.Provider = &fProvider;
        c.Actions = &Actions;
        fCti = std::make_unique<THLCTI>(std::move(c));
        ASSERT_TRUE(fCti->LineRestart(false));
    }
    void TearDown() override {
        fCti.reset();
        HLSetDialogInteraction(nullptr);
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The user who takes the calls logs in to the started program: his own rights group holds exactly these rights.
    THLUserContext LogIn(const std::vector<std::string>& rights) {
        SetOwnRights(C(), kUser, rights);
        Commit();
        return fStart->Context(kUser).User.Context();
    }
    THLSimulatedPhoneLine& Line() { return *fProvider.Line(); }

    const std::string kUser = patchlevel::Id(1), kClient = patchlevel::Id(5), kContact = patchlevel::Id(6),
                      kProject = patchlevel::Id(21);
    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<const THLDesktopContext> fContext; // the user's login to the started program
    std::shared_ptr<TQueuedDialogs> fDialogs;
    THLSimulatedTelephonyProvider fProvider;
    TRecordingActions Actions;
    std::unique_ptr<THLCTI> fCti;
};

} // namespace

TEST_P(CTIDialogWidgets, MakeCallDialsOnEnterAndClosesWhenConnected) {
    TfrmCTIMakeCall form(*fCti, *C(), false, true);
    form.Presenter().Preset("", "", false, "030 1");
    form.ShowPresets();
    form.show();
    EXPECT_FALSE(form.btnDropCall->isEnabled());
    QTest::keyClick(form.cbPhonenumber->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Line().FDialled, std::vector<std::string>{"0301"});
    EXPECT_TRUE(form.isVisible()) << "dialling leaves the dialog open";
    form.Displaystatus();
    EXPECT_TRUE(form.btnDropCall->isEnabled());
    form.btnShowKeypad->click();
    EXPECT_TRUE(form.gbKeypad->isVisible());
    form.findChild<QPushButton*>("btnKey4")->click();
    EXPECT_EQ(Line().FDigitsSent, std::vector<std::string>{"5"});
    Line().Answer(Line().LastCallID());
    EXPECT_TRUE(HLTestWaitFor([&] { return !form.isVisible(); }, 3000)) << "the timer sees the connected call";
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_P(CTIDialogWidgets, MakeCallWithoutNumberCannotDial) {
    TfrmCTIMakeCall form(*fCti, *C(), false, false);
    form.Presenter().Preset("", "", false, "");
    form.ShowPresets();
    form.show();
    EXPECT_FALSE(form.btnOk->isEnabled());
    QTest::keyClicks(form.cbPhonenumber->lineEdit(), "12");
    EXPECT_TRUE(form.btnOk->isEnabled());
}

// "CTI-Logger öffnen" of a dialog made without the program's call actions opens the dialog's own event log window,
// once however often it is clicked.
TEST_P(CTIDialogWidgets, MakeCallOpensItsOwnLineLog) {
    TfrmCTIMakeCall form(*fCti, *C(), false, false);
    form.show();
    ASSERT_TRUE(form.btnCallMonitor->isEnabled());
    form.btnCallMonitor->click();
    form.btnCallMonitor->click();
    const QList<TfrmDebugCTViewer*> logs = form.findChildren<TfrmDebugCTViewer*>();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs.front()->isVisible());
    EXPECT_EQ(logs.front()->windowTitle().toStdString().rfind("CTI-Logger", 0), 0u);
}

TEST_P(CTIDialogWidgets, CallBoxItemRunsItsAction) {
    const THLUserContext user = LogIn({hlrights::ViewClients, hlrights::StartProjects});
    const int id = Line().Ring("0999", "21");
    TfrmCTIDialogBox box(*fCti, *Line().Call(id), user, false);
    box.show();
    EXPECT_TRUE(box.gbActions_Incoming_unknown->isVisible());
    EXPECT_FALSE(box.gbActions_Incoming_Known->isVisible());
    Actions.NewContact = "C";
    QListWidgetItem* add = box.lstUnknown->item(1);
    ASSERT_NE(add, nullptr);
    const QRect r = box.lstUnknown->visualItemRect(add);
    QTest::mouseClick(box.lstUnknown->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(Actions.Log.back(), "addcontact 0999");
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

// The developer's item of a known caller, "Telefonnummer in der Kundenverwaltung filtern", is offered only in the
// developer mode to a user who may view clients and open the client manager; it filters by the caller's number.
TEST_P(CTIDialogWidgets, CallBoxPhoneFilterNeedsTheDeveloperModeAndBothRights) {
    struct Case {
        bool openClientManager, developer, shown;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "client manager right " << c.openClientManager << ", developer "
                                        << c.developer);
        std::vector<std::string> rights{hlrights::ViewClients};
        if (c.openClientManager) rights.emplace_back(hlrights::OpenClientManager);
        const THLUserContext user = LogIn(rights);
        const int id = Line().Ring("0302", "21");
        TfrmCTIDialogBox box(*fCti, *Line().Call(id), user, c.developer);
        box.show();
        ASSERT_TRUE(box.gbActions_Incoming_Known->isVisible());
        QListWidgetItem* filter = nullptr;
        for (int i = 0; i < box.lstKnown->count(); ++i)
            if (box.lstKnown->item(i)->text() == "Telefonnummer in der Kundenverwaltung filtern")
                filter = box.lstKnown->item(i);
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(!filter->isHidden(), c.shown);
        if (c.shown) {
            std::vector<std::string> filtered;
            HLSetItemChangedHandler(
                [&](THLItemType type, THLItemChangedState, const std::string&, const std::string& data) {
                    if (type == hlitClientManagerPhoneFilter) filtered.push_back(data);
                });
            QTest::mouseClick(box.lstKnown->viewport(), Qt::LeftButton, {},
                              box.lstKnown->visualItemRect(filter).center());
            HLSetItemChangedHandler(nullptr);
            EXPECT_EQ(filtered, std::vector<std::string>{"0302"});
            EXPECT_EQ(box.result(), QDialog::Accepted);
        }
        Line().HangUp(id);
    }
}

// The core's actions on the desktop: the call box and the outgoing-call dialog as modal windows that the core can
// close, the alert as one hint window, the project start through the program's service.
TEST_P(CTIDialogWidgets, DesktopActionsOpenTheWindows) {
    // the desktop's actions as the program installs them: its connection, the logged-in user and the system settings
    // the program read
    TqdHLCTIDesktopActions actions(*C(), fContext->User.Context(), *fContext->Settings.System);
    actions.SetCore(fCti.get());
    const int id = Line().Ring("0999", "21");
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = actions.CallBox() && actions.CallBox()->isVisible();
        EXPECT_TRUE(actions.CloseCallBox());
    });
    std::string contact, client;
    EXPECT_FALSE(actions.ShowCallBox(Line(), *Line().Call(id), contact, client));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(actions.CloseCallBox()) << "none open any more";

    std::string preset;
    QTimer::singleShot(0, [&] {
        if (auto* form = qobject_cast<TfrmCTIMakeCall*>(QApplication::activeModalWidget())) {
            preset = form->cbPhonenumber->currentText().toStdString();
            form->reject();
        }
    });
    EXPECT_FALSE(actions.ShowMakeCall("", "", false, "030 1"));
    EXPECT_EQ(preset, "030 1");

    const int before = VisibleHints();
    actions.ShowAlert("Eingehender Anruf", 20000, "0999", "");
    ASSERT_NE(actions.Alert(), nullptr);
    actions.ShowAlert("Aufgelegt", 10000, "", "");
    EXPECT_TRUE(HLTestWaitFor([&] { return VisibleHints() == before + 1; }, 2000))
        << "the later alert replaces the first";

    std::vector<std::string> started;
    EXPECT_FALSE(actions.StartProject(kProject)) << "no time panel: nothing starts";
    actions.Services.StartProject = [&](const std::string& p) {
        started.push_back(p);
        return true;
    };
    EXPECT_TRUE(actions.StartProject(kProject));
    EXPECT_EQ(started, std::vector<std::string>{kProject});
}

TEST(CTIDesktopHint, ShownUntilClosed) {
    HLTestApplication();
    const int before = VisibleHints();
    const std::function<void()> close = HLCTIDesktopHint()("\\hsHoralog\\he\rTelefonie wird initialisiert ...");
    EXPECT_EQ(VisibleHints(), before + 1);
    close();
    EXPECT_TRUE(HLTestWaitFor([&] { return VisibleHints() == before; }, 2000));
}

TEST_P(CTIDialogWidgets, LoggerWindowShowsTheCoreAndSearchesANumber) {
    QPointer<TfrmDebugCTViewer> window;
    TfrmDebugCTViewer* logger = ShowCTILogger(*fCti, window);
    ASSERT_EQ(logger, window.data());
    EXPECT_EQ(ShowCTILogger(*fCti, window), logger) << "one window";
    ASSERT_TRUE(fCti->LineRestart(false));
    const std::string text = logger->mem->toPlainText().toStdString();
    EXPECT_NE(text.find("TAPI-Treiber wird freigegeben."), std::string::npos) << text;
    EXPECT_NE(text.find("TAPI-Treiber wird initialisiert."), std::string::npos) << text;
    EXPECT_EQ(logger->windowTitle().toStdString().rfind("CTI-Logger", 0), 0u);
    Line().Ring("0301", "21");
    EXPECT_TRUE(HLTestWaitFor([&] { return logger->sbStatus->currentMessage().startsWith("Calls: 1/"); }, 3000))
        << logger->sbStatus->currentMessage().toStdString();
    // Ctrl+F asks for the number: the contact of the number is opened, an unknown number is answered.
    std::vector<std::string> opened;
    logger->OpenContact = [&](const std::string& contact) { opened.push_back(contact); };
    fDialogs->ScriptInput = true;
    fDialogs->InputText = "0301";
    logger->activateWindow();
    QTest::keyClick(logger, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0].rfind("Kontakt suchen nach Nummer|Telefonnummer|", 0), 0u) << fDialogs->Shown[0];
    EXPECT_EQ(opened, std::vector<std::string>{kContact});
    fDialogs->InputText = "0888";
    QTest::keyClick(logger, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(fDialogs->Shown.size(), 3u);
    EXPECT_EQ(fDialogs->Shown[2], "Nicht gefunden|Es konnte kein Kontakt mit der Telefonnummer \"0888\" gefunden "
                                  "werden.");
    EXPECT_EQ(logger->Logger().LastNumber(), "0888");
    EXPECT_EQ(opened.size(), 1u);
    // Save writes the lines shown; Clear empties them.
    test::TempDir dir("hlctilog");
    logger->AskFileName = [&]() -> std::optional<std::string> { return dir / "cti.log"; };
    logger->btnSave->trigger();
    std::ifstream in(dir / "cti.log");
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), logger->mem->toPlainText().toStdString());
    EXPECT_FALSE(saved.str().empty());
    logger->btnClear->trigger();
    EXPECT_TRUE(logger->mem->toPlainText().isEmpty());
    EXPECT_TRUE(logger->Logger().Text().empty());
    delete window.data();
}

INSTANTIATE_TEST_SUITE_P(Kinds, CTIDialogWidgets, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::cti
