// labels: ui
#include "ui/dialogs/qdHLDialogsQt.h"

#include "core/qdHLDialogsExt.h"
#include "tests/support/HLTestXvfb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace hl {
namespace {

// Runs against a virtual X server because window activation and focus changes need real window
// traffic.
class XvfbDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server has to run before the application object is created, since Qt connects to its
        // display at that point. A fatal failure here keeps the test body from running.
        const std::string failure = test::HLStartXvfb();
        ASSERT_TRUE(failure.empty()) << failure;
        test::HLTestApplication();
        fBackend = std::make_shared<THLQtDialogInteraction>("Horalog");
        HLSetDialogInteraction(fBackend);
    }
    void TearDown() override { HLSetDialogInteraction(nullptr); }
    std::shared_ptr<THLQtDialogInteraction> fBackend;
};

// Waits with the events handled until the condition holds (at most a few seconds of real window traffic).
template <class F> bool Eventually(F condition) {
    // Up to 300 rounds with a 10 ms sleep each, so about 3 s of sleeping plus the event handling.
    // A condition that already holds costs no wait.
    for (int i = 0; i < 300 && !condition(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return condition();
}

TEST_F(XvfbDialogTest, TheFocusGoesBackToTheControlThatHadIt) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    form.show();
    form.activateWindow();
    // The second field is used because a form that merely focused its first control again would
    // then be noticed.
    second->setFocus();
    ASSERT_TRUE(Eventually([second] { return second->hasFocus(); }));
    bool sawDialogFocus = false;
    QTimer::singleShot(0, [this, &sawDialogFocus] {
        ASSERT_TRUE(Eventually([this] { return !fBackend->OpenForms().empty(); }));
        TqdTaskDialogForm* dialog = fBackend->OpenForms().back();
        sawDialogFocus = Eventually([dialog] { return dialog->isActiveWindow(); });
        dialog->Button(HLDialogIdYes)->click();
    });
    EXPECT_TRUE(HLShowQuestionOnForm(&form, "Weiter?"));
    EXPECT_TRUE(sawDialogFocus);
    // Polled, as the window system hands activation back only after the call has returned.
    EXPECT_TRUE(Eventually([second] { return second->hasFocus(); }));
}

} // namespace
} // namespace hl
