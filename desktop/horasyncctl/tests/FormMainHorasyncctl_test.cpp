// labels: ui
// The service control window on the offscreen platform, against the fake service manager and shared memory:
// the labels and buttons of each state, and its buttons reaching the service manager.
#include "desktop/horasyncctl/FormMainHorasyncctl.h"

#include "desktop/horasync/FormAboutWebserver.h"
#include "funcs/HLFuncsManualURLs.h"
#include "platform/HLShellOpen.h"
#include "service/tests/HLSharedRecordTesting.h"
#include "servicectl/HLServiceControl.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

using namespace hl;

namespace {

class FormMainHorasyncctl : public test::SharedBlockTest {
protected:
    void SetUp() override {
        test::HLTestApplication();
        HLSetDialogInteraction(dialogs);
        std::ofstream(dir.Path() + "/horasyncsvc") << "program";
        THLServiceSystem system;
        system.IsRoot = [] { return true; };
        system.EnsureAccount = [](const std::string&) { return std::string(); };
        system.GiveTo = [](const std::string&, const std::string&, bool) { return std::string(); };
        window = std::make_unique<TfrmHorasyncctl>(dir.Path() + "/", system);
        window->AskOnClose = false;
    }
    void TearDown() override {
        window.reset();
        CloseServiceStatusBlock();
        HLSetDialogInteraction(nullptr);
    }
    std::string Text(const char* label) const { return window->Label(label)->text().toStdString(); }
    bool Enabled(const char* button) const { return window->Button(button)->isEnabled(); }

    test::TempDir dir{"hlctlwin"};
    std::shared_ptr<test::TRecordingHeadlessDialogs> dialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    THLFakeServiceManager manager;
    THLScopedServiceManager managerScope{manager};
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

TEST_F(FormMainHorasyncctl, ARunningServiceShowsItsBlockWithoutThePassword) {
    manager.FServices[kHLServiceName].States = {THLServiceState::Running};
    ASSERT_TRUE(WriteServiceStatusBlock(Block()));
    window->TimerIntervalTimer();
    EXPECT_EQ(Text("lbStatus"), "SERVICE_RUNNING");
    EXPECT_EQ(Text("lbStatusIP"), "Auto");
    EXPECT_EQ(Text("lbStatusPort"), "8091");
    EXPECT_EQ(Text("lbStatusCommands"), "7");
    EXPECT_EQ(Text("lbStatusDatabase"), "Server=db;Password=******;User=anna");
    EXPECT_EQ(window->Label("lbStatusDatabase")->toolTip().toStdString().find("geheim"), std::string::npos);
    EXPECT_FALSE(window->WarningSSL()->isHidden());
    EXPECT_TRUE(Enabled("btnStop") && Enabled("btnRestart") && Enabled("btnPause"));
    EXPECT_FALSE(Enabled("btnStart") || Enabled("btnInstall") || Enabled("btnDeinstall"));
}

TEST_F(FormMainHorasyncctl, ButtonsInstallPauseContinueAndRemoveTheService) {
    dialogs->Answer = 7; // No: not started at once after the installation
    window->Button("btnInstall")->click();
    ASSERT_EQ(manager.FInstalled.count(kHLServiceName), 1u) << dialogs->Captions().size();
    EXPECT_EQ(manager.FInstalled[kHLServiceName].Account, "horasync");
    EXPECT_EQ(Text("lbStatus"), "SERVICE_STOPPED");
    EXPECT_TRUE(Enabled("btnStart") && Enabled("btnDeinstall"));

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

    service.States = {THLServiceState::Stopped};
    window->TimerIntervalTimer();
    dialogs->Answer = 6; // Yes: remove it
    window->Button("btnDeinstall")->click();
    EXPECT_EQ(manager.FInstalled.count(kHLServiceName), 0u);
    EXPECT_EQ(Text("lbStatus"), "SERVICE_NOT_FOUND");
    EXPECT_TRUE(dialogs->Captions().size() >= 2u);
}

TEST_F(FormMainHorasyncctl, AFailedActionShowsItsError) {
    window->Button("btnStop")->setEnabled(true);
    window->btnPauseClick();
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_EQ(dialogs->Shown.back().Caption, "Dienst nicht angehalten");
}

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
    EXPECT_FALSE(about.ProgramIcon->pixmap().isNull());
}
