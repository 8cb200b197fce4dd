/*
 * Shows small forms and checks how the helpers choose their owner, place and size them, hold back
 * redrawing, enable controls and deal with Escape while the program is busy. Positions are
 * compared with the work area of the screen the test runs on, never with fixed coordinates of one
 * machine. The main form, the look settings and the start-up state are process-wide, so the
 * fixture or the test itself sets them back. Two widget classes are declared here because the
 * helpers go by a form's class name, which needs Q_OBJECT and the moc output included at the end.
 */
#include "ui/components/qdFuncsFormsQt.h"

#include "data/HLConfigUser.h"
#include "funcs/HLFuncsManualURLs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"
#include "ui/components/HLFormLook.h"
#include "ui/components/qdHint.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace hl {

// A splash form: dialogs never take it as their owner.
class TFrmSplash : public QWidget {
    Q_OBJECT
};

// Q_OBJECT gives the class a name of its own in Qt's meta object; without it the form would report
// the name of its base, QWidget.
class TfrmProjectmanager : public QWidget {
    Q_OBJECT
};

namespace {

class FormsQtTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
    // A test registers a form from its own stack, which is gone by now; the pointer must not reach
    // the next test.
    void TearDown() override { HLSetMainForm(nullptr); }
};

TEST_F(FormsQtTest, OwnerFormSkipsHiddenFormsAndTheSplash) {
    QWidget main, hidden;
    main.show();
    // The first form is used when it is visible, otherwise the second. Without a visible one the
    // result is null, unless a main form has been set.
    EXPECT_EQ(HLGetOwnerForm(&hidden, &main), &main);
    EXPECT_EQ(HLGetOwnerForm(&main, nullptr), &main);
    EXPECT_EQ(HLGetOwnerForm(&hidden, nullptr), nullptr);
    TFrmSplash splash;
    splash.show();
    HLSetMainForm(&main);
    // The class lies in the namespace hl, but the name is given without it.
    EXPECT_EQ(HLFormClassName(&splash), "TFrmSplash");
    // The splash form is visible and would qualify, yet the main form registered above takes its
    // place.
    EXPECT_EQ(HLGetOwnerForm(&splash), &main);
}

// A window opens at its designed size where the screen has the room, otherwise at the work area less the title bar,
// never below its minimum.
TEST_F(FormsQtTest, AWindowOpensWithinTheWorkArea) {
    // Serves only to ask for the screen's work area and the style's title bar height.
    QWidget probe;
    const QSize area = HLWorkAreaOf(&probe).size();
    const int titleBar = probe.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &probe);
    struct TCase {
        QSize Designed, Minimum, Opened;
    };
    // With a work area 1000 high and a title bar of 30, a form designed 1200 high opens at 970. A
    // minimum of 1050 outweighs that, and the form opens at 1050 although it is higher than the
    // screen.
    const TCase cases[] = {
        {QSize(400, 300), QSize(), QSize(400, 300)},
        {QSize(area.width() + 200, area.height() + 200), QSize(), area - QSize(0, titleBar)},
        {QSize(400, area.height() + 200), QSize(), QSize(400, area.height() - titleBar)},
        {QSize(400, area.height() + 200), QSize(300, area.height() + 50), QSize(400, area.height() + 50)},
    };
    for (const TCase& c : cases) {
        QWidget form;
        // A default QSize is invalid, which marks the rows without a minimum.
        if (c.Minimum.isValid()) form.setMinimumSize(c.Minimum);
        HLResizeWithinWorkArea(&form, c.Designed);
        EXPECT_EQ(form.size(), c.Opened) << c.Designed.width() << " x " << c.Designed.height();
    }
}

TEST_F(FormsQtTest, OwningFormOfControlsAndHints) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* hint = new TqdHintwindow(edit);
    EXPECT_EQ(GetOwningForm(edit), &form);
    EXPECT_EQ(GetOwningForm(&form), &form);
    EXPECT_EQ(GetOwningForm(hint), &form); // a window of its own, owned by the edit's form
    EXPECT_EQ(GetOwningForm(nullptr), nullptr);
    EXPECT_EQ(GetControlDPI(edit), GetFormDPI(&form));
    EXPECT_EQ(ScaleControlValue(edit, 10), ScaleByControlDPI(10, edit));
    // 96 dots per inch count as the normal resolution.
    EXPECT_EQ(IsFormAtNormalDPI(&form), GetFormDPI(&form) == 96);
    EXPECT_FALSE(IsFormAtNormalDPI(nullptr));
    EXPECT_EQ(ScaleToFormMonitor(10, &form), HLScaleToDpi(10, GetFormDPI(&form)));
}

TEST_F(FormsQtTest, FormPositionFollowsTheOwner) {
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    // The Dialog flag makes it a window of its own in spite of its parent, so its position is in
    // screen coordinates like the owner's.
    QWidget dialog(&owner, Qt::Dialog);
    dialog.resize(200, 100);
    InitFormPosition(&dialog);
    // Over the owner (the centre within a pixel of rounding).
    EXPECT_LE((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);

    TfrmProjectmanager none;
    none.resize(200, 100);
    InitFormPosition(&none); // no owner: centred on the work area
    // The expected place comes from the same centring function, applied to the form's size and the
    // work area.
    const THLRect centred = HLCenterOnWorkArea(HLRectOf(none.frameGeometry()), HLRectOf(HLWorkAreaOf(&none)));
    EXPECT_EQ(none.frameGeometry().left(), centred.Left);
}

TEST_F(FormsQtTest, EscapeAmongThePendingKeys) {
    QWidget form, other;
    auto* edit = new QLineEdit(&form);
    form.show();
    const auto press = [](QWidget* w, int key) {
        const QString text = key == Qt::Key_Escape ? QString("\x1b") : QString(QChar(key)).toLower();
        // Posted events wait in the queue until events are processed, which is the situation
        // wanted here. Qt deletes them after delivery, so they have to be created with new.
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    };
    press(edit, Qt::Key_A);
    press(edit, Qt::Key_Escape);
    press(edit, Qt::Key_B);
    // The queue holds a, Escape, b. The a is delivered to the edit, Escape is reported and the b
    // behind it is thrown away.
    EXPECT_TRUE(IsEscapePressed(&form));
    EXPECT_EQ(edit->text(), "a");         // the key after Escape does not act
    EXPECT_FALSE(IsEscapePressed(&form)); // and Escape only once
    press(edit, Qt::Key_Escape);
    EXPECT_FALSE(IsEscapePressed(&other)); // pressed in another window
    press(edit, Qt::Key_Escape);
    // Without a form, Escape counts whichever window it was meant for.
    EXPECT_TRUE(IsEscapePressed());
}

TEST_F(FormsQtTest, RedrawSuspendOnlyForVisibleForms) {
    QWidget form;
    auto* child = new QLabel("x", &form);
    // The call is given a child but acts on the form around it.
    SuspendFormRedraw(child);
    EXPECT_TRUE(form.updatesEnabled()); // not shown: left alone
    form.show();
    SuspendFormRedraw(child);
    EXPECT_FALSE(form.updatesEnabled());
    ResumeFormRedraw(child);
    EXPECT_TRUE(form.updatesEnabled());
    HLSetMainForm(&form);
    // Without an argument the redraw of the main form is held back, hence the registration just
    // above.
    SuspendRedraw();
    EXPECT_FALSE(form.updatesEnabled());
    ResumeRedraw(nullptr, true);
    EXPECT_TRUE(form.updatesEnabled());
}

TEST_F(FormsQtTest, CentringOverAnotherForm) {
    QWidget owner, form;
    owner.setGeometry(100, 100, 600, 400);
    form.resize(200, 100);
    CenterFormOnForm(&form, &owner);
    // Centring needs no visible window: neither form has been shown.
    EXPECT_EQ(form.frameGeometry().center().x(), owner.frameGeometry().center().x());
    // Kept on its monitor.
    form.move(-500, -500);
    MoveFormOnMonitor(&form);
    // The form was moved above and to the left of the screen; its left edge has to be inside the
    // work area again.
    EXPECT_GE(form.frameGeometry().left(), HLWorkAreaOf(&form).left());
}

TEST_F(FormsQtTest, WaitCursorAndEnabling) {
    BeginWaitCursor();
    // The calls are counted. Two begins need two ends, so the cursor is still there after the
    // first end and gone after the second.
    BeginWaitCursor();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    EndWaitCursor();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    EndWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(WaitCursorCount(), 0);

    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* panel = new QWidget;
    auto* inner = new QVBoxLayout(panel);
    auto* edit = new QLineEdit;
    inner->addWidget(edit);
    // Adding a widget to a layout also makes it a child of the layout's widget, so the form owns
    // all of them.
    layout->addWidget(panel);
    auto* button = new QPushButton("OK");
    layout->addWidget(button);
    EnableControlAndChildren(&form, false);
    EXPECT_TRUE(panel->isEnabledTo(&form)); // containers are only descended into
    // isEnabledTo leaves the form's own state out of account, so this tells that the edit itself
    // was switched off and did not merely inherit it from the form.
    EXPECT_FALSE(edit->isEnabledTo(&form));
    EXPECT_FALSE(button->isEnabledTo(&form));
    EXPECT_FALSE(IsEnabledWithParents(edit));
    EnableControlAndChildren(&form, true);
    EXPECT_TRUE(IsEnabledWithParents(edit));
}

TEST_F(FormsQtTest, EnablingSetsTheControlItself) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* button = new QPushButton("OK");
    layout->addWidget(button);
    auto* group = new QGroupBox("Gruppe");
    auto* inner = new QVBoxLayout(group);
    auto* edit = new QLineEdit;
    inner->addWidget(edit);
    layout->addWidget(group);
    // The control passed in is set itself, whether it is a form, a plain button or a group box.
    struct Row {
        const char* name;
        QWidget* control;
        QWidget* child; // set with it, or null
    } rows[] = {{"form", &form, button}, {"button", button, nullptr}, {"group box", group, edit}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EnableControlAndChildren(row.control, false);
        EXPECT_FALSE(row.control->isEnabled());
        if (row.child) {
            // Asked relative to the control, because a plain isEnabled() would be false just from
            // the disabled parent.
            EXPECT_FALSE(row.child->isEnabledTo(row.control));
        }
        EnableControlAndChildren(row.control, true);
        EXPECT_TRUE(row.control->isEnabled());
        if (row.child) {
            EXPECT_TRUE(row.child->isEnabledTo(row.control));
        }
    }
    EnableChildControls(&form, false); // the container passed keeps its state
    EXPECT_TRUE(form.isEnabled());
    // The group box counts as a container here and is only passed through; the edit inside it is
    // switched off.
    EXPECT_TRUE(group->isEnabledTo(&form));
    EXPECT_FALSE(edit->isEnabledTo(&form));
    EnableChildControls(&form, true);
}

TEST_F(FormsQtTest, EscapeEndsTheWait) {
    QWidget form;
    form.show();
    // Fires inside the event loop of the wait below, so it is set up first. sendEvent delivers at
    // once, which is why this event may live on the stack.
    QTimer::singleShot(0, &form, [&form] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &escape);
    });
    // False means that Escape broke the wait off, true that the time ran out. A wait of 0 is over
    // at once and returns true.
    EXPECT_FALSE(WaitWithMessages(5000));
    EXPECT_TRUE(WaitWithMessages(0));
}

TEST_F(FormsQtTest, RestoringAPlaceOffTheScreensFollowsKeepFormsOnScreen) {
    test::TInstalledUserParams params;
    TConfiguration settings;
    // The settings are registered by pointer and the new ones are local to this test, so the
    // earlier pointer is put back at the end.
    const TConfiguration* saved = HLFormLookSettings();
    HLSetFormLookSettings(&settings);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        settings.KeepFormsOnScreen = keep;
        // Written again in each pass, so both start from the same stored place far to the right of
        // and below the primary screen.
        params.Store.WriteUserParam("Gone", "left", TypedSettingValue(area.right() + 4000));
        params.Store.WriteUserParam("Gone", "top", TypedSettingValue(area.bottom() + 3000));
        QWidget form;
        form.resize(200, 100);
        HLReadFormPosition(&form, "Gone");
        // Without the setting the form goes back to its stored place outside; with it the whole
        // frame lies within the work area.
        EXPECT_EQ(area.contains(form.frameGeometry()), keep) << form.frameGeometry().left();
    }
    HLSetFormLookSettings(saved);
}

// The desktop programs' start-up knows the screen and the manual's address.
TEST_F(FormsQtTest, DesktopStartupStateHasTheScreenAndTheManual) {
    const THLStartupInputs inputs = HLDesktopStartupInputs();
    const int height = QGuiApplication::primaryScreen()->availableGeometry().height();
    EXPECT_EQ(inputs.WorkAreaHeight, height);
    ASSERT_TRUE(inputs.ManualURL);
    HLInitStartupState(inputs);
    // A work area up to and including 600 high counts as a small screen.
    EXPECT_EQ(HLSmallScreen, height <= 600);
    const std::string fromStart = HLManualURL; // HLGetManualURL sets it again
    EXPECT_EQ(fromStart, HLGetManualURL());
    EXPECT_TRUE(fromStart.ends_with("/index.html?")) << fromStart;
    // Empty inputs clear the process-wide start-up state, so the manual's address does not stay
    // behind for other tests.
    HLInitStartupState(THLStartupInputs{});
    EXPECT_TRUE(HLManualURL.empty());
}

TEST_F(FormsQtTest, MainWindowsGoBackToTheirPlaces) {
    TfrmProjectmanager manager;
    manager.setGeometry(5, 5, 200, 100);
    manager.show();
    // Takes no argument and has to find the manager among the open windows, so the window is shown
    // first.
    HLPlaceMainWindows();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The width is the work area less 30, but at most 1340. On an area 1920 wide that gives 1340
    // and a left edge of (1920 - 1340) / 2 = 290; on one 1024 wide it gives 994 and 15.
    EXPECT_EQ(manager.frameGeometry().width(), std::min(area.width() - 30, 1340));
    EXPECT_EQ(manager.frameGeometry().left(), (area.width() - manager.frameGeometry().width()) / 2);
}

} // namespace
} // namespace hl

#include "qdFuncsFormsQt_test.moc"
