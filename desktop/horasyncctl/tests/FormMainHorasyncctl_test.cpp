// labels: ui
// The service control window on the offscreen platform, against the fake service manager and shared memory:
// the labels and buttons of each state, and its buttons reaching the service manager.
#include "desktop/horasyncctl/FormMainHorasyncctl.h"

#include "core/HLFuncsIni.h"
#include "desktop/horasync/FormAboutWebserver.h"
#include "desktop/horasync/FormAboutWebserverRules.h"
#include "desktop/horasync/HLUpdateCheckExchange.h"
#include "desktop/horasync/tests/HLLocalUpdateHost.h"
#include "funcs/HLFuncsManualURLs.h"
#include "platform/HLShellOpen.h"
#include "service/tests/HLSharedRecordTesting.h"
#include "servicectl/HLServiceCommandBlock.h"
#include "servicectl/HLServiceControl.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestLanguages.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"
#include "ui/components/qdPanels.h"
#include "ui/qdLocalize.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

using namespace hl;

namespace {

class FormMainHorasyncctl : public test::SharedBlockTest {
protected:
    void SetUp() override {
        // The application comes first, because Qt cannot create a widget without one.
        test::HLTestApplication();
        HLSetDialogInteraction(dialogs);
        // A small file stands in for the service program that the window expects in its program
        // folder.
        std::ofstream(dir.Path() + "/horasyncsvc") << "program";
        THLServiceSystem system;
        // These replacements let the install and remove actions run as if by root, without
        // creating an account or changing the ownership of files.
        system.IsRoot = [] { return true; };
        system.EnsureAccount = [](const std::string&) { return std::string(); };
        system.GiveTo = [](const std::string&, const std::string&, bool) { return std::string(); };
        window = std::make_unique<TfrmHorasyncctl>(dir.Path() + "/", system);
        window->AskOnClose = false;
        window->Firewall = firewall;
    }
    // The window goes first, while the dialogs, the fake manager and the status block it uses
    // still exist. The dialog interaction is global, so it is taken back for the tests that
    // follow.
    void TearDown() override {
        window.reset();
        CloseServiceStatusBlock();
        HLSetDialogInteraction(nullptr);
    }
    std::string Text(const char* label) const { return window->Label(label)->text().toStdString(); }
    bool Enabled(const char* button) const { return window->Button(button)->isEnabled(); }

    // Members are destroyed in reverse order, so the order here matters: managerScope refers to
    // manager and must come after it, and the window stands last because it uses everything above
    // it.
    test::TempDir dir{"hlctlwin"};
    std::shared_ptr<test::TRecordingHeadlessDialogs> dialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    THLFakeServiceManager manager;
    THLScopedServiceManager managerScope{manager};
    std::shared_ptr<THLFakeFirewall> firewall = std::make_shared<THLFakeFirewall>();
    std::unique_ptr<TfrmHorasyncctl> window;
};

THLWebserverInfo Block() {
    THLWebserverInfo info;
    info.IP = "0.0.0.0";
    info.Port = 8091;
    info.CommandCount = 7;
    info.DateTimeStarted = Now();
    info.Options = kHLWebserverOptionLogin;
    info.Database = "Server=db;Password=geheim;User=anna";
    return info;
}

} // namespace

// The block is written although no service is installed. The dashes therefore prove that the state
// from the service manager decides, and that a block left behind in shared memory is not shown.
TEST_F(FormMainHorasyncctl, WithoutAServiceOnlyInstallIsEnabledAndEveryLabelShowsADash) {
    ASSERT_TRUE(WriteServiceStatusBlock(Block()));
    window->TimerIntervalTimer();
    EXPECT_EQ(Text("lbStatus"), "SERVICE_NOT_FOUND");
    for (const char* label :
         {"lbStatusIP", "lbStatusPort", "lbStatusStarted", "lbStatusCommands", "lbStatusDatabase", "lbStatusOptions"})
        EXPECT_EQ(Text(label), "-") << label;
    EXPECT_TRUE(Enabled("btnInstall"));
    for (const char* button : {"btnStart", "btnStop", "btnRestart", "btnPause", "btnContinue", "btnDeinstall"})
        EXPECT_FALSE(Enabled(button)) << button;
    EXPECT_TRUE(window->WarningSSL()->isHidden());
}

// With the service running, the same block reaches the labels. Only the password value in the
// database text is replaced; server and user stay readable.
TEST_F(FormMainHorasyncctl, ARunningServiceShowsItsBlockWithoutThePassword) {
    manager.FServices[kHLServiceName].States = {THLServiceState::Running};
    ASSERT_TRUE(WriteServiceStatusBlock(Block()));
    window->TimerIntervalTimer();
    EXPECT_EQ(Text("lbStatus"), "SERVICE_RUNNING");
    EXPECT_EQ(Text("lbStatusIP"), "Auto");
    EXPECT_EQ(Text("lbStatusPort"), "8091");
    EXPECT_EQ(Text("lbStatusCommands"), "7");
    EXPECT_EQ(Text("lbStatusDatabase"), "Server=db;Password=******;User=anna");
    // The tooltip is a second place where the database text can appear, so it is checked for the
    // password as well.
    EXPECT_EQ(window->Label("lbStatusDatabase")->toolTip().toStdString().find("geheim"), std::string::npos);
    // The window is not shown in this test, so isVisible would be false for every child. isHidden
    // asks only whether the label itself was hidden.
    EXPECT_FALSE(window->WarningSSL()->isHidden());
    EXPECT_TRUE(Enabled("btnStop") && Enabled("btnRestart") && Enabled("btnPause"));
    EXPECT_FALSE(Enabled("btnStart") || Enabled("btnInstall") || Enabled("btnDeinstall"));
}

// Walks one service through its whole life: installed, running, paused, continued, stopped and
// removed. After each click the label is read without another timer round, so the click itself has
// to refresh the state.
TEST_F(FormMainHorasyncctl, ButtonsInstallPauseContinueAndRemoveTheService) {
    dialogs->Answer = 7; // No: not started at once after the installation
    window->Button("btnInstall")->click();
    ASSERT_EQ(manager.FInstalled.count(kHLServiceName), 1u) << dialogs->Captions().size();
    EXPECT_EQ(manager.FInstalled[kHLServiceName].Account, "horasync");
    EXPECT_EQ(Text("lbStatus"), "SERVICE_STOPPED");
    EXPECT_TRUE(Enabled("btnStart") && Enabled("btnDeinstall"));

    // The fake manager is told which state to report now and which ones after a pause or a
    // continue. The timer round below then brings the window to "running", which enables the pause
    // button.
    auto& service = manager.FServices[kHLServiceName];
    service.States = {THLServiceState::Running};
    service.AfterPause = {THLServiceState::Paused};
    service.AfterContinue = {THLServiceState::Running};
    window->TimerIntervalTimer();
    window->Button("btnPause")->click();
    EXPECT_EQ(Text("lbStatus"), "SERVICE_PAUSED");
    // a paused service enables Start, Stop, Restart and Uninstall
    EXPECT_TRUE(Enabled("btnStart") && Enabled("btnStop") && Enabled("btnRestart") && Enabled("btnDeinstall") &&
                Enabled("btnContinue"));
    window->Button("btnContinue")->click();
    EXPECT_EQ(Text("lbStatus"), "SERVICE_RUNNING");

    // A running service keeps btnDeinstall disabled, and click() does nothing on a disabled
    // button. The service must therefore be stopped and the window refreshed before the removal.
    service.States = {THLServiceState::Stopped};
    window->TimerIntervalTimer();
    dialogs->Answer = 6; // Yes: remove it
    window->Button("btnDeinstall")->click();
    EXPECT_EQ(manager.FInstalled.count(kHLServiceName), 0u);
    EXPECT_EQ(Text("lbStatus"), "SERVICE_NOT_FOUND");
    // At least two dialogs were asked: the start question after the installation and the question
    // before the removal.
    EXPECT_TRUE(dialogs->Captions().size() >= 2u);
}

// No service is installed here, so pausing must fail and the failure must reach the user as a
// dialog.
TEST_F(FormMainHorasyncctl, AFailedActionShowsItsError) {
    window->Button("btnStop")->setEnabled(true);
    // The handler is called directly, because without a service btnPause is disabled and a click
    // would not get through.
    window->btnPauseClick();
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_EQ(dialogs->Shown.back().Caption, "Dienst nicht angehalten");
}

// The fake shell records what would be opened, so no browser starts. Comparing the whole list also
// proves that one click opens exactly one page.
TEST_F(FormMainHorasyncctl, HelpOpensTheManualPageOfTheSettings) {
    THLFakeShellOpen shell;
    THLScopedShell shellScope(shell);
    QPushButton* help = window->Button("btnHelp");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->text(), "Hilfe");
    EXPECT_TRUE(help->isEnabled());
    help->click();
    EXPECT_EQ(shell.FOpened, std::vector<std::string>{HLGetManualPageURL("webservice_configuration.htm")});
}

// The about dialog that "Info" opens shows the program's icon at 128 x 128 beside its name and version.
TEST_F(FormMainHorasyncctl, TheAboutDialogShowsTheProgramIcon) {
    TfrmInfoDlg about;
    ASSERT_TRUE(about.ProgramIcon);
    EXPECT_EQ(about.ProgramIcon->size(), QSize(128, 128));
    // The size alone would also pass for an empty label, so this checks that the picture was
    // really loaded.
    EXPECT_FALSE(about.ProgramIcon->pixmap().isNull());
}

// Installs and removes the service once per case. The checkbox decides whether the port is opened
// at all, and the fake firewall can refuse it; in both situations where the port stays closed the
// warning must be visible, and the start question still follows.
TEST_F(FormMainHorasyncctl, TheInstallationOpensThePortAndTheWarningShowsWhileItStaysClosed) {
    struct Case {
        const char* name;
        bool checked, refuse;
        bool warning;
        std::vector<std::string> captions; // the dialogs after the installation
    };
    // For example "refused": the box is checked, so the "Firewall" dialog comes first, the refusal
    // adds "Firewallfehler", and the start question closes the row. Unchecked, only the start
    // question remains.
    const Case cases[] = {
        {"checked", true, false, false, {"Firewall", "Zodazuravidienst starten"}},
        {"not checked", false, false, true, {"Zodazuravidienst starten"}},
        {"refused", true, true, true, {"Firewall", "Firewallfehler", "Zodazuravidienst starten"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window and the fakes are shared by all cases, so each one starts without a service,
        // open ports or recorded dialogs.
        manager.FInstalled.clear();
        manager.FServices.clear();
        firewall->OpenPorts.clear();
        firewall->Refuse = c.refuse;
        window->FirewallAuto()->setChecked(c.checked);
        dialogs->Shown.clear();
        dialogs->Answer = 7; // not started at once
        // The warning is checked with isVisible below, which needs a window that is shown.
        window->show();
        window->Button("btnInstall")->click();
        ASSERT_EQ(manager.FInstalled.count(kHLServiceName), 1u);
        EXPECT_EQ(dialogs->Captions(), c.captions);
        EXPECT_EQ(window->WarningFirewall()->isVisible(), c.warning);
        if (c.refuse) {
            // Shown[1] is the second dialog of the refused case, the error. Its text has to name
            // the program that is missing in the firewall.
            EXPECT_NE(dialogs->Shown[1].Text.find("/horasyncsvc\"\r\n\r\nist nicht in der Firewall eingetragen."),
                      std::string::npos)
                << dialogs->Shown[1].Text;
        }
        // The removal needs a stopped service for its button to be enabled, the answer Yes, and a
        // firewall that no longer refuses, or closing the port could not be tested.
        manager.FServices[kHLServiceName].States = {THLServiceState::Stopped};
        window->TimerIntervalTimer();
        dialogs->Answer = 6;
        firewall->Refuse = false;
        window->Button("btnDeinstall")->click();
        EXPECT_TRUE(firewall->OpenPorts.empty()) << "the uninstallation closes the port";
    }
}

// A hidden button still reacts to click() as long as it is enabled. The request is read back from
// the command block, the way the service receives it.
TEST_F(FormMainHorasyncctl, TheHiddenBackupButtonRequestsABackup) {
    QPushButton* backup = window->Button("btnBackup");
    ASSERT_NE(backup, nullptr);
    EXPECT_TRUE(backup->isHidden());
    backup->click();
    THLServiceCommand command;
    ASSERT_TRUE(ReadCommandBlock(command));
    EXPECT_TRUE(command.BackupRequest);
    // TearDown closes only the status block, so the command block is closed here.
    CloseCommandBlock();
}

// The result with an update comes first, so the failed and the empty result after it must also
// hide a hint that is already showing.
TEST_F(FormMainHorasyncctl, TheUpdateHintShowsANewerVersionOnly) {
    THLUpdateResult update;
    update.UpdateAvailable = true;
    update.Version = "1.1.0";
    update.Patchlevel = 94;
    update.Date = EncodeDate(2026, 4, 1);
    THLUpdateResult failed;
    failed.Failed = true;
    failed.ErrorText = "keine Verbindung";
    const std::pair<THLUpdateResult, bool> cases[] = {{update, true}, {failed, false}, {THLUpdateResult(), false}};
    window->show();
    for (const auto& [result, visible] : cases) {
        window->ShowUpdateResult(result);
        EXPECT_EQ(window->HintUpdate()->isVisible(), visible);
    }
    // The last case of the loop hid the hint, so it is shown again for the text and the click.
    window->ShowUpdateResult(update);
    EXPECT_NE(window->HintUpdate()->text().toStdString().find(
                  "Es ist eine neuere Programmversion verfügbar. v1.1.0 (PL94) vom 01.04.2026"),
              std::string::npos)
        << window->HintUpdate()->text().toStdString();
    // a click on the hint opens the about dialog
    bool opened = false;
    // The about dialog is modal and keeps the emit below from returning until it is closed. This
    // call is queued beforehand and runs inside the dialog's own event loop, where it waits for
    // the dialog, notes it and closes it.
    QTimer::singleShot(0, [&] {
        test::HLTestWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 10000);
        if (QWidget* about = QApplication::activeModalWidget()) {
            opened = true;
            about->close();
        }
    });
    emit window->HintUpdate()->linkActivated("#");
    EXPECT_TRUE(opened);
}

// The program's own update check at the first showing asks the update host of the settings (a local HTTPS server
// here, counting the requests); the newer version it offers reaches the hint, and the about dialog asks once more.
// With "Update"/"CheckActive" off neither the window nor the about dialog sends a request, and the about dialog
// shows no check in progress.
TEST_F(FormMainHorasyncctl, TheUpdateCheckAsksTheUpdateHostOnlyWhenSwitchedOn) {
    const test::TLocalUpdateHost host;
    // Version and patch level are set far above the program's own, so the offer counts as newer.
    host.Offer("check_update_zodazuravi.php", "99.0.0.1", 99);
    const std::string ini = dir / "horasyncctl.ini";
    HLSetUpdateCheck(std::make_shared<THLExchangeUpdateCheck>());
    // The host counts requests over both rounds. Off has to run first: it expects 0 throughout,
    // and the round with the check on then counts 1 for the window and 2 with the about dialog.
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "CheckActive on" : "CheckActive=0");
        // The switch is appended as a further line, so the host's settings must end inside the
        // section it belongs to.
        test::WriteFile(ini, host.Settings() + (active ? "" : "CheckActive=0\n"));
        SetHLIniFileName(ini);
        THLServiceSystem system;
        system.IsRoot = [] { return true; };
        // Each round needs a window of its own, because the check belongs to the first showing.
        // The ini file is set before that.
        auto control = std::make_unique<TfrmHorasyncctl>(dir.Path() + "/", system);
        control->AskOnClose = false;
        control->show();
        if (active) {
            const bool shown = test::HLTestWaitFor([&] { return control->HintUpdate()->isVisible(); }, 60000);
            ASSERT_TRUE(shown) << control->HintUpdate()->text().toStdString();
            EXPECT_NE(control->HintUpdate()->text().toStdString().find(
                          "Es ist eine neuere Programmversion verfügbar. v99.0.0.1 (PL99)"),
                      std::string::npos)
                << control->HintUpdate()->text().toStdString();
        }
        // First the worker threads finish, then their queued results are delivered to the widgets.
        // With the check off, this also gives an unwanted request the time to be counted.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        EXPECT_EQ(host.Requests(), active ? 1 : 0) << "the control window";
        {
            TfrmAboutWebserver about;
            about.show();
            // Read right after show(), before any event is processed: a check that has started
            // shows its progress and locks the button against a second one.
            EXPECT_EQ(about.paProgress->isVisible(), active) << "a check in progress";
            EXPECT_EQ(about.btnUpdateCheck->isEnabled(), !active);
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            EXPECT_FALSE(about.paProgress->isVisible());
        }
        EXPECT_EQ(host.Requests(), active ? 2 : 0) << "and its about dialog";
        control.reset();
    }
    // The update check and the ini file name are global and TearDown does not reset them.
    HLSetUpdateCheck(nullptr);
    SetHLIniFileName("");
}

// With German alone there is nothing to choose and the button stays hidden; a second language
// brings it up with a menu. Choosing an entry must switch the controller, store the id once and
// move the check mark.
TEST_F(FormMainHorasyncctl, TheLanguageButtonListsTheLanguagesAndSwitches) {
    test::THLTestLanguages languages;
    test::THLTestLanguageSettings settings;
    THLLanguageController controller(languages, settings);
    std::vector<int> stored;
    window->Language = &controller;
    window->StoreLanguage = [&stored](int id) { stored.push_back(id); };
    window->FillLanguageMenus();
    QPushButton* button = window->Button("btnLanguage");
    EXPECT_TRUE(button->isHidden()) << "German alone";
    languages.Codes = {"en"};
    window->FillLanguageMenus();
    EXPECT_FALSE(button->isHidden());
    ASSERT_NE(button->menu(), nullptr);
    const QList<QAction*> items = button->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text().toStdString(), "Deutsch");
    EXPECT_TRUE(items[0]->isChecked());
    items[1]->trigger();
    EXPECT_EQ(controller.CurrentLanguage(), HLLangEnglish);
    EXPECT_EQ(stored, std::vector<int>{HLLangEnglish});
    // The actions are fetched again instead of using items, since refilling the menu can replace
    // them.
    const QList<QAction*> after = button->menu()->actions();
    ASSERT_EQ(after.size(), 2);
    EXPECT_FALSE(after[0]->isChecked());
    EXPECT_TRUE(after[1]->isChecked());
    // The controller ends with this test while the window lives on until TearDown, so the pointer
    // is taken back.
    window->Language = nullptr;
}
