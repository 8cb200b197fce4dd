// labels: ui http sqlite
// test program of its own (a private X server and a private message bus for this program)
// The main window on a loopback server: the start 50 ms after the window appeared, the refresh every second, the
// log and its search, the two encoding shortcuts pressed on the keyboard, the sleep and wake-up announced by a fake
// login manager on a private message bus, and the program itself started on the X server.
#include "desktop/horasync/FormMainHorasync.h"

#include "core/HLFuncsStartup.h"
#include "core/HLIncludesEnums.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "desktop/horasync/HLHorasyncControl.h"
#include "desktop/horasync/HLLogindPowerEvents.h"
#include "desktop/horasync/tests/HLHorasyncTesting.h"
#include "model/HLObjectMapping.h"
#include "platform/HLFolders.h"
#include "server/HLRESTServer.h"
#include "server/HLServerStartup.h"
#include "tests/support/HLTestChildProcess.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestHttpClient.h"
#include "tests/support/HLTestLanguages.h"
#include "tests/support/HLTestLoopback.h"
#include "tests/support/HLTestProgramFolders.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestServerSettings.h"
#include "tests/support/HLTestXvfb.h"
#include "ui/components/qdPanels.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace hl {
namespace {

// Waits until the condition holds, letting the window's events run; false after a minute.
template <class TCondition> bool Eventually(TCondition condition) {
    // Each round costs the 30 ms sleep plus up to 20 ms of events, so 1200 rounds take between 36
    // and 60 s, apart from the time the condition itself needs.
    for (int i = 0; i < 1200 && !condition(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    // The condition is asked once more after the loop, also when it has just held. It must
    // therefore give the same answer twice in a row and must not count its own calls.
    return condition();
}

// A private message bus for the program: a dbus-daemon of its own, stopped at the end.
class TPrivateBus {
public:
    // Forks the daemon and reads the address it prints. When the pipe, the fork or the program
    // start fails, the address stays empty, which the test checks before it connects.
    TPrivateBus() {
        int out[2];
        if (pipe(out) != 0) return;
        // Taken before the fork, because getpid() in the child would give the child's own number
        // instead of its parent's.
        const pid_t self = getpid();
        fPid = fork();
        if (fPid == 0) {
            // The daemon is told to print its address on descriptor 1, so the pipe's write end has
            // to sit there before the program is replaced.
            dup2(out[1], 1);
            close(out[0]);
            test::HLTestChildSetUp(self);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                   static_cast<char*>(nullptr));
            // Reached only when execlp failed. _exit leaves out the exit handlers and the buffered
            // output that the child inherited from the test program.
            _exit(127);
        }
        // The parent must give up its own write end. Otherwise the read below would wait forever
        // for the end of the data if the daemon never started.
        close(out[1]);
        char buffer[512] = {};
        std::size_t used = 0;
        // Reads byte by byte up to the line break. The running daemon keeps its end of the pipe
        // open, so waiting for the end of the data would block. One byte of the buffer stays free
        // for the closing zero.
        while (used < sizeof buffer - 1) {
            const ssize_t n = read(out[0], buffer + used, 1);
            if (n <= 0 || buffer[used] == '\n') break;
            used += static_cast<std::size_t>(n);
        }
        buffer[used] = 0;
        close(out[0]);
        fAddress = buffer;
    }
    ~TPrivateBus() {
        // Without a child fPid is -1, and kill(-1) would signal every process the user may reach.
        // waitpid then collects the ended daemon, so no zombie remains.
        if (fPid > 0) {
            kill(fPid, SIGTERM);
            waitpid(fPid, nullptr, 0);
        }
    }
    const QString& Address() const { return fAddress; }

private:
    pid_t fPid = -1;
    QString fAddress;
};

// The login manager's part that the program uses: the inhibitor locks and the sleep signal.
// It answers on a thread of its own, as the program's calls block until the answer arrives.
class TFakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    // The object changes to its thread before it is registered, so a call that arrives right after
    // the registration already runs on fThread. Of its slots, only those marked Q_SCRIPTABLE can
    // be called over the bus.
    explicit TFakeLogind(const QDBusConnection& bus) : fBus(bus) {
        moveToThread(&fThread);
        fThread.start();
        fBus.registerService(kHLLogindService);
        fBus.registerObject(kHLLogindPath, this, QDBusConnection::ExportScriptableSlots);
    }
    // Unregisters first, so no new call comes in, then ends the thread and waits for it. Qt aborts
    // the program when a QThread is destroyed while it still runs.
    ~TFakeLogind() override {
        fBus.unregisterObject(kHLLogindPath);
        fThread.quit();
        fThread.wait();
    }
    QStringList Modes() const {
        // Inhibit appends on fThread while the test reads on the main thread. The caller gets a
        // copy made under the lock.
        std::lock_guard lock(fLock);
        return fModes;
    }
    // Announces the sleep with true and the wake-up with false. The message is sent without
    // waiting for the receiver, so a test has to wait for the effect with Eventually.
    void PrepareForSleep(bool start) {
        QDBusMessage signal = QDBusMessage::createSignal(kHLLogindPath, kHLLogindInterface, "PrepareForSleep");
        signal << start;
        fBus.send(signal);
    }

public slots:
    Q_SCRIPTABLE QDBusUnixFileDescriptor Inhibit(const QString& what, const QString&, const QString&,
                                                 const QString& mode) {
        {
            std::lock_guard lock(fLock);
            // Keeps what is locked and how, for example "sleep/delay" or "sleep:idle/block", in
            // the order of the calls.
            fModes << what + "/" + mode;
        }
        // The caller needs a real descriptor as its lock, and the read end of a pipe will do. The
        // fake keeps neither end, so it does not notice a release; the test asks the program's
        // side with HoldsDelayLock.
        int fds[2];
        if (pipe(fds) != 0) return {};
        QDBusUnixFileDescriptor fd(fds[0]); // takes a copy
        close(fds[0]);
        close(fds[1]);
        return fd;
    }

private:
    QDBusConnection fBus;
    QThread fThread;
    mutable std::mutex fLock;
    QStringList fModes;
};

// Builds the control and the window anew for each test, with settings in a temporary program
// folder and scripted dialogs, so no state of one test's window reaches the next.
class MainHorasync : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The X server has to run before the application object exists, because Qt connects to the
        // display when that object is constructed.
        const std::string failure = test::HLStartXvfb();
        if (!failure.empty()) GTEST_SKIP() << failure;
        test::HLTestApplication();
    }
    void SetUp() override {
        // The skip above only leaves SetUpTestSuite, so each test checks the platform again before
        // it creates a window.
        if (qgetenv("QT_QPA_PLATFORM") != "xcb") GTEST_SKIP() << "no X server";
        HLServerStartup();
        fFolders = test::FakeProgramFolders(fDir.Path(), "bin/horasync");
        fFolders.FTemp = fDir.Path();
        fScopedFolders = std::make_unique<THLScopedFolders>(fFolders);
        HLInitStartupState(THLStartupInputs{});
        HLSetDialogInteraction(fDialogs);
        fPort = test::FreePort();
        // A fatal failure in a helper returns from the helper alone; the macro ends the set-up as
        // well. The encoding written here is the one the shortcut test uses for its expected text.
        ASSERT_NO_FATAL_FAILURE(test::horasync::WriteHorasyncSettings(fDir / "bin", fPort, true, hlemWebcompatible));
        fControl = std::make_unique<THLHorasyncControl>();
        fWindow = std::make_unique<TFrmMainHorasync>(fControl.get());
    }
    void TearDown() override {
        // The window works with a plain pointer to the control, so it goes first. The fake folders
        // are given up last, while nothing built on them is left.
        fWindow.reset();
        fControl.reset();
        HLSetDialogInteraction(nullptr);
        fScopedFolders.reset();
    }
    // Nothing here starts the server: showing the window sets off the start timer, and the event
    // loop in Eventually lets it fire. The wait for the active window matters to the keyboard
    // tests, as Qt delivers window shortcuts only there.
    void ShowAndStart() {
        fWindow->show();
        fWindow->activateWindow();
        ASSERT_TRUE(Eventually([&] { return fWindow->isActiveWindow(); }));
        ASSERT_TRUE(Eventually([&] { return fControl->Active(); }));
    }
    bool Answers() { return test::horasync::EchoAnswers(fPort); }

    // Members are destroyed in reverse order, so the directory outlasts the folders, the control
    // and the window that use it.
    test::TempDir fDir{"hlhsmain"};
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScopedFolders;
    std::shared_ptr<test::TQueuedDialogs> fDialogs = std::make_shared<test::TQueuedDialogs>();
    int fPort = 0;
    std::unique_ptr<THLHorasyncControl> fControl;
    std::unique_ptr<TFrmMainHorasync> fWindow;
};

TEST_F(MainHorasync, ShownWindowStartsTheServerAndRefreshesEverySecond) {
    EXPECT_EQ(fWindow->StartupTimer->interval(), 50);
    EXPECT_EQ(fWindow->lbStatusCommands->text(), "-");
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    EXPECT_EQ(fWindow->lbStatus->text(), "Aktiv");
    EXPECT_FALSE(fWindow->btnStart->isEnabled());
    EXPECT_TRUE(fWindow->btnStop->isEnabled());
    EXPECT_TRUE(fWindow->TimerInterval->isActive());
    EXPECT_EQ(fWindow->TimerInterval->interval(), 1000);
    EXPECT_EQ(fWindow->lbStatusPort->text().toStdString(), std::to_string(fPort));
    // This single request causes the log lines, the "GET" and the counter checked below. A second
    // one before the counter check could turn the expected 1 into 2.
    ASSERT_TRUE(Answers());
    // the request's log lines and its command arrive through the queued notifications; the refresh shows it
    ASSERT_TRUE(Eventually([&] { return fWindow->edLastCommand->text() == "GET"; }));
    EXPECT_TRUE(fWindow->edLastCommandUrl->text().contains("echo"));
    ASSERT_TRUE(Eventually([&] { return fWindow->lbStatusCommands->text().startsWith("1  ("); }));
    EXPECT_TRUE(fWindow->memLogServer->toPlainText().contains("HLZodaZuravi online"));
    EXPECT_TRUE(fWindow->gbLog->isVisible());

    // The handler is called directly and stops the server before it returns, so the checks that
    // follow need no waiting.
    fWindow->btnStopClick();
    EXPECT_EQ(fWindow->lbStatus->text(), "Inaktiv");
    EXPECT_EQ(fWindow->lbStatusCommands->text(), "-");
    EXPECT_FALSE(Answers());
}

TEST_F(MainHorasync, AFailedAutomaticStartStillRefreshesEverySecond) {
    // another program holds the server's port on loopback
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(fPort));
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The port is taken before the window is shown, because the 50 ms until the automatic start
    // run from that moment.
    ASSERT_EQ(::listen(holder, 1), 0);
    fWindow->show();
    // ShowAndStart cannot be used here, as it waits for a running server. The active refresh timer
    // is the sign that the failed attempt is over.
    ASSERT_TRUE(Eventually([&] { return fWindow->TimerInterval->isActive(); }));
    EXPECT_FALSE(fControl->Active());
    EXPECT_EQ(fWindow->lbStatus->text(), "Inaktiv");
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Fehler beim Zodazuravistart"), std::string::npos);
    ::close(holder);
}

TEST_F(MainHorasync, TheLogIsClearedByTheLineAfter5000AndSearchedFromItsStart) {
    // The lines go straight to the log method while the window is still hidden and no server runs,
    // so the block counts are exact.
    for (int i = 0; i < 5001; ++i) fWindow->MyOnLog(i == 0 ? "Anfang" : "Zeile");
    EXPECT_EQ(fWindow->memLogServer->document()->blockCount(), 5001);
    // The 5001 lines above are all kept. This next one finds the log over the limit and clears it,
    // which leaves 3 blocks with the notice in the first.
    fWindow->MyOnLog("neu");
    EXPECT_EQ(fWindow->memLogServer->document()->blockCount(), 3);
    EXPECT_TRUE(fWindow->memLogServer->document()->firstBlock().text().endsWith(
        "Log cleared every 5000 lines to prevent overflow"));

    fWindow->memLogServer->setPlainText("anfang am Start\nmehr Text");
    // textCursor() returns a copy, so the moved cursor takes effect only once it is set back.
    QTextCursor start = fWindow->memLogServer->textCursor();
    start.setPosition(0);
    fWindow->memLogServer->setTextCursor(start);
    // The search ignores upper and lower case: the capitals find "anfang" at position 0 and select
    // it.
    fWindow->FindInLog("ANFANG");
    EXPECT_EQ(fWindow->memLogServer->textCursor().selectionStart(), 0);
    EXPECT_EQ(fWindow->memLogServer->textCursor().selectedText(), "anfang");
    // Goes on behind the selected hit. The text holds the word once and the search does not wrap
    // round, so the message appears.
    fWindow->FindInLog("ANFANG");
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Der Suchtext \"ANFANG\" konnte nicht gefunden werden."), std::string::npos);

    // Every opening of the search starts again at the top, by the button as by Ctrl+F.
    fWindow->show();
    fWindow->StartupTimer->stop(); // no server lines in between
    fWindow->activateWindow();
    ASSERT_TRUE(Eventually([&] { return fWindow->isActiveWindow(); }));
    fWindow->memLogServer->setFocus();
    // Must be called before the dialog opens. The dialog runs its own event loop and holds up the
    // test until it closes, and the zero timer fires inside that loop to fill it in and accept it.
    const auto answer = [] {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->setTextValue("mehr");
            dialog->accept();
        });
    };
    // From the second round on, the cursor already stands behind "mehr". A search that continued
    // from there would find nothing and add a message to the one already counted.
    for (const bool byKey : {false, true, false}) {
        SCOPED_TRACE(byKey ? "Ctrl+F" : "button");
        answer();
        if (byKey)
            QTest::keyClick(fWindow->memLogServer, Qt::Key_F, Qt::ControlModifier);
        else
            fWindow->btnFindLog->click();
        EXPECT_EQ(fWindow->memLogServer->textCursor().selectedText(), "mehr");
        // The first line has 15 characters at positions 0 to 14 and its line break is at 15, so
        // "mehr" begins at 16.
        EXPECT_EQ(fWindow->memLogServer->textCursor().selectionStart(), 16);
    }
    EXPECT_EQ(fDialogs->Shown.size(), 1u);
}

TEST_F(MainHorasync, CtrlEAndCtrlDEncodeAndDecodeWhereverTheFocusIs) {
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    fDialogs->ScriptInput = true;
    fDialogs->InputText = "clientname=Muster";
    // The focus is on a button for Ctrl+E and in the log for Ctrl+D, which shows that the
    // shortcuts do not depend on the focused control.
    fWindow->btnConfig->setFocus();
    QTest::keyClick(fWindow->btnConfig, Qt::Key_E, Qt::ControlModifier);
    const std::string encoded = EncodeRESTParameters("clientname=Muster", hlemWebcompatible);
    // Each completed shortcut shows two dialogs, the input and the result: entries 0 and 1 for
    // encoding, 2 and 3 for decoding. The cancelled one adds its input alone, which makes 5.
    ASSERT_EQ(fDialogs->Shown.size(), 2u);
    // The compared start is exactly 28 characters long; whatever follows the last bar is left out
    // of the comparison.
    EXPECT_EQ(fDialogs->Shown[0].substr(0, 28), "Encode Base64-String|String|");
    EXPECT_NE(fDialogs->Shown[1].find("Encoded String\r\r" + encoded), std::string::npos);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), encoded);

    fDialogs->InputText = encoded;
    fWindow->memLogServer->setFocus();
    QTest::keyClick(fWindow->memLogServer, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(fDialogs->Shown.size(), 4u);
    EXPECT_EQ(fDialogs->Shown[2].substr(0, 28), "Decode Base64-String|String|");
    EXPECT_NE(fDialogs->Shown[3].find("Decoded String\r\rclientname=Muster"), std::string::npos);

    fDialogs->InputOk = false; // cancelled: nothing more
    QTest::keyClick(fWindow->memLogServer, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(fDialogs->Shown.size(), 5u);
}

TEST_F(MainHorasync, SleepAnnouncedByTheLoginManagerStopsTheServerAndTheWakeUpRestartsIt) {
    TPrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start (Debian package dbus-daemon)";
    // Both sides live in this process but need separate connections, which Qt tells apart by the
    // name given here. The fake must be registered before the program's side is created, as that
    // side already holds its delay lock right afterwards.
    const QDBusConnection managerBus = QDBusConnection::connectToBus(bus.Address(), "fake-logind");
    ASSERT_TRUE(managerBus.isConnected());
    TFakeLogind logind(managerBus);
    THLLogindPowerEvents events(QDBusConnection::connectToBus(bus.Address(), "horasync"));
    ASSERT_TRUE(events.Connected());
    EXPECT_TRUE(events.HoldsDelayLock());
    fWindow->WatchPowerEvents(&events);
    ASSERT_NO_FATAL_FAILURE(ShowAndStart());
    ASSERT_TRUE(Answers());

    logind.PrepareForSleep(true);
    ASSERT_TRUE(Eventually([&] { return !fControl->Active(); }));
    EXPECT_TRUE(PowerSuspended);
    EXPECT_FALSE(events.HoldsDelayLock()); // the sleep may go on
    EXPECT_EQ(fWindow->lbStatus->text(), "Inaktiv");
    EXPECT_FALSE(Answers());

    logind.PrepareForSleep(false);
    // The wake-up itself only starts the timer. Its 4000 ms leave enough time to see that the
    // server is still stopped, before the second wait lets the real timer fire.
    ASSERT_TRUE(Eventually([&] { return fWindow->TimerStandbyRecover->isActive(); }));
    EXPECT_EQ(fWindow->TimerStandbyRecover->interval(), 4000);
    EXPECT_FALSE(fControl->Active());
    ASSERT_TRUE(Eventually([&] { return fControl->Active(); })); // the timer fired
    EXPECT_FALSE(PowerSuspended);
    // The lock given up for the sleep has been taken again, so the next sleep can be delayed too.
    EXPECT_TRUE(events.HoldsDelayLock());
    EXPECT_TRUE(Answers());
    EXPECT_EQ(logind.Modes().first(), "sleep/delay");

    fWindow->chkbxNoStandBy->click();
    // Brings the display up to date at once instead of waiting for the next refresh; the block
    // lock is expected right after it.
    fWindow->UpdateStatusDisplay();
    EXPECT_TRUE(events.HoldsBlockLock());
    EXPECT_TRUE(logind.Modes().contains("sleep:idle/block"));
}

TEST_F(MainHorasync, AClickOnAPanelsCaptionCollapsesItForTheNextStartToo) {
    auto* panel = fWindow->findChild<TqdHLHeaderPanel*>("paStatistic");
    ASSERT_NE(panel, nullptr);
    fWindow->show();
    EXPECT_TRUE(panel->Body()->isVisible());
    // A point 20 pixels from the left at half the caption's height lies on the caption and not on
    // the body.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(20, panel->CaptionHeight() / 2));
    EXPECT_FALSE(panel->Body()->isVisible());
    // The old window is destroyed before the new one is built, as at a restart. Assigning the new
    // window alone would build it while the old one still existed.
    fWindow.reset();
    fWindow = std::make_unique<TFrmMainHorasync>(fControl.get());
    fWindow->show();
    EXPECT_FALSE(fWindow->findChild<TqdHLHeaderPanel*>("paStatistic")->Body()->isVisible());
    // The other panel stays open, so the stored state belongs to the single panel.
    EXPECT_TRUE(fWindow->findChild<TqdHLHeaderPanel*>("paStatus")->Body()->isVisible());
}

TEST(HorasyncProgram, StartsUnderXvfbAndServes) {
    const std::string failure = test::HLStartXvfb();
    if (!failure.empty()) GTEST_SKIP() << failure;
    test::TempDir dir("hlhsprog");
    const std::string program = dir / "horasync";
    // The program runs as a copy in the test's directory, because the settings it is to use are
    // written beside it there.
    std::filesystem::copy_file(HL_HORASYNC_PATH, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const int port = test::FreePort();
    HLServerStartup();
    ASSERT_NO_FATAL_FAILURE(test::horasync::WriteHorasyncSettings(dir.Path(), port, false, 1));
    const pid_t self = getpid();
    const pid_t child = fork();
    if (child == 0) {
        test::HLTestChildSetUp(self);
        // Set in the child alone, so the test program's own environment stays as it is.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    bool served = false;
    // Up to 600 tries with pauses of 100 ms give the program at least a minute to start. The first
    // answer ends the loop.
    for (int i = 0; i < 600 && !served; ++i) {
        served = test::horasync::EchoAnswers(port);
        if (!served) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    int status = 0;
    // With WNOHANG the result is 0 while the child still runs. This has to be asked before the
    // SIGTERM, so that a program that ended by itself is told apart from one stopped here.
    const bool stillRunning = waitpid(child, &status, WNOHANG) == 0;
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    EXPECT_TRUE(stillRunning);
    EXPECT_TRUE(served);
}

} // namespace

#include "FormMainHorasync_test.moc"

// "Sprache" shows with a second language; choosing one switches to it, stores it for the user and checks it in
// the filled-again menu.
TEST(HorasyncLanguage, TheLanguageButtonListsTheLanguagesAndStoresTheChoice) {
    test::HLTestApplication();
    test::THLTestLanguages languages;
    test::THLTestLanguageSettings settings;
    THLLanguageController controller(languages, settings);
    // The window is built without a control, as the language menu needs none.
    TFrmMainHorasync window(nullptr);
    std::vector<int> stored;
    window.Language = &controller;
    window.StoreLanguage = [&stored](int id) { stored.push_back(id); };
    window.UpdateLanguageMenus();
    auto* button = window.findChild<QPushButton*>("btnLanguage");
    ASSERT_NE(button, nullptr);
    // The window is never shown, so isVisible() would be false in any case. isHidden() tells
    // whether the button itself was hidden.
    EXPECT_TRUE(button->isHidden()) << "German alone";
    languages.Codes = {"en"};
    window.UpdateLanguageMenus();
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->toolTip().toStdString(), "Sprache umschalten");
    ASSERT_NE(button->menu(), nullptr);
    const QList<QAction*> items = button->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text().toStdString(), "Deutsch");
    EXPECT_TRUE(items[0]->isChecked());
    items[1]->trigger();
    EXPECT_EQ(controller.CurrentLanguage(), HLLangEnglish);
    // The language is switched at once, but the storing may come later, so it gets up to 5 s.
    EXPECT_TRUE(test::HLTestWaitFor([&] { return !stored.empty(); }, 5000));
    EXPECT_EQ(stored, std::vector<int>{HLLangEnglish});
    // The actions are fetched again, because the menu has been filled anew and the pointers in
    // items may no longer be valid.
    const QList<QAction*> after = button->menu()->actions();
    ASSERT_EQ(after.size(), 2);
    EXPECT_FALSE(after[0]->isChecked());
    EXPECT_TRUE(after[1]->isChecked());
    window.Language = nullptr;
}

} // namespace hl
