#include "ui/qdQtApplication.h"

#include "ui/qdHLConnect.h"

#include "core/HLException.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {
namespace {

bool ShownWith(const test::TRecordingHeadlessDialogs& dialogs, const std::string& text) {
    for (const test::TShownDialog& d : dialogs.Shown)
        if (d.Caption.find(text) != std::string::npos || d.Text.find(text) != std::string::npos) return true;
    return false;
}

// A handler that throws out of a click, a key, a timer or a queued call: the user sees the text as an error
// message, the wait cursor is gone, and the program handles the next event as before.
TEST(HLApplicationEventGuard, AnExceptionOutOfAHandlerIsShownAndTheProgramGoesOn) {
    test::HLTestApplication();
    struct TCase {
        const char* Name;
        std::function<void(QPushButton&)> Trigger;
    };
    const TCase cases[] = {
        {"click", [](QPushButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }},
        {"key", [](QPushButton& b) { QTest::keyClick(&b, Qt::Key_Space); }},
        {"timer",
         [](QPushButton& b) {
             QTimer::singleShot(0, &b, [&b] { b.click(); });
             QTest::qWait(20);
         }},
        {"queued",
         [](QPushButton& b) {
             QMetaObject::invokeMethod(
                 &b, [&b] { b.click(); }, Qt::QueuedConnection);
             QCoreApplication::processEvents();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto dialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
        HLSetDialogInteraction(dialogs);
        QPushButton button("Los");
        button.resize(80, 24);
        button.show();
        int clicks = 0;
        HLConnect(&button, &QPushButton::clicked, [&clicks] {
            ++clicks;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (clicks == 1) throw Exception("Die Datei kann nicht geschrieben werden.");
            QApplication::restoreOverrideCursor();
        });
        c.Trigger(button);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(ShownWith(*dialogs, "Die Datei kann nicht geschrieben werden.")) << dialogs->Shown.size();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        c.Trigger(button); // the program goes on: the same button works again
        EXPECT_EQ(clicks, 2);
        EXPECT_EQ(dialogs->Shown.size(), 1u);
        HLSetDialogInteraction(nullptr);
    }
}

// Whatever is thrown, a message comes; an exception that arrives while that message is open is only logged.
TEST(HLApplicationEventGuard, AnythingThrownIsShownOnceWhileItsMessageIsOpen) {
    test::HLTestApplication();
    class TThrowingAgain : public test::TRecordingHeadlessDialogs {
    public:
        int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
            const int answer = TRecordingHeadlessDialogs::ExecuteTaskDialog(dialog);
            if (Shown.size() == 1) HLReportEventHandlerException("zweiter Fehler");
            return answer;
        }
    };
    const auto dialogs = std::make_shared<TThrowingAgain>();
    HLSetDialogInteraction(dialogs);
    QPushButton button("Los");
    HLConnect(&button, &QPushButton::clicked, [] { throw 42; });
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_TRUE(ShownWith(*dialogs, "Unbekannter Fehler"));
    HLSetDialogInteraction(nullptr);
}

// The boundary keeps what each kind of handler receives: the signal's arguments for a handler that takes them, a
// member function of the receiver, a handler that takes fewer arguments than the signal has; each failure is shown.
class TThrowingReceiver : public QObject {
public:
    std::vector<bool> States;
    void Toggled(bool on) {
        States.push_back(on);
        throw Exception("Mitglied");
    }
};

TEST(HLApplicationEventGuard, EveryKindOfHandlerKeepsItsArgumentsBehindTheBoundary) {
    test::HLTestApplication();
    const auto dialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    HLSetDialogInteraction(dialogs);
    QPushButton button("Los");
    button.setCheckable(true);
    TThrowingReceiver receiver;
    std::vector<bool> seen;
    int bare = 0;
    HLConnect(&button, &QPushButton::toggled, &receiver, &TThrowingReceiver::Toggled);
    HLConnect(&button, &QPushButton::toggled, &receiver, [&seen](bool on) {
        seen.push_back(on);
        throw Exception("Mit Wert");
    });
    HLConnect(&button, &QPushButton::toggled, [&bare] { ++bare; });
    button.toggle();
    button.toggle();
    EXPECT_EQ(receiver.States, (std::vector<bool>{true, false}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(bare, 2);
    EXPECT_TRUE(ShownWith(*dialogs, "Mitglied"));
    EXPECT_TRUE(ShownWith(*dialogs, "Mit Wert"));
    HLSetDialogInteraction(nullptr);
}

// The application's notify stays the last net for an exception that got past every boundary.
TEST(HLApplicationEventGuard, AnExceptionPastEveryBoundaryIsStillShown) {
    test::HLTestApplication();
    class TThrowingObject : public QObject {
    public:
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) throw Exception("Ereignis ohne Schutz");
            return QObject::event(e);
        }
    };
    const auto dialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    HLSetDialogInteraction(dialogs);
    TThrowingObject object;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
    EXPECT_TRUE(ShownWith(*dialogs, "Ereignis ohne Schutz"));
    HLSetDialogInteraction(nullptr);
}

} // namespace
} // namespace hl
