/*
 * Checks how a form and its controls take the classic or modern look, and the helpers around it
 * for tab pages, menus, redraw locks, open windows and desktop alerts. The styling tests build
 * controls with settings that differ from the expected result, choose a look, run the styling and
 * compare what is left on each control. Look, look settings, installed form styling, redraw switch
 * and dialog interaction are shared by the process. The fixture restores only the icon look, so a
 * test that changes one of the others resets it itself.
 */
#include "ui/components/HLFuncsGUIMode.h"

#include "core/HLFuncsStartup.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigTypes.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/HLFormLook.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLIcons.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace hl {

// Q_OBJECT gives the class a meta-object name of its own instead of the one of QWidget. As the
// class stands in a .cpp, the moc output has to be included at the end of the file.
class TfrmToDoList : public QWidget {
    Q_OBJECT
};

namespace {

class GUIModeTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
    void TearDown() override { HLSetIconLook(gmModern); }
};

TEST_F(GUIModeTest, FormsTakeTheDefaultFontAndTheLook) {
    QWidget form;
    // Neither the family nor the size is the expected one, so both font checks below prove a
    // change: Times 9 becomes the default font in size 10.
    QFont f("Times", 9);
    form.setFont(f);
    auto* layout = new QVBoxLayout(&form);
    auto* side = new TqdDialogPanel;
    layout->addWidget(side);
    auto* kept = new TqdDialogPanel;
    kept->setProperty("hlTag", 1);
    layout->addWidget(kept);
    auto* check = new QCheckBox("fett");
    // The check box gets a font of its own with the bold bit set. Styling may replace its family
    // but has to keep that bit.
    QFont bold = check->font();
    bold.setBold(true);
    check->setFont(bold);
    layout->addWidget(check);
    HLSetIconLook(gmModern);
    HLApplyGUIModeToForm(&form, true);
    EXPECT_EQ(form.font().family().toStdString(), HLGetDefaultFontName());
    EXPECT_EQ(form.font().pointSize(), 10);
    // isHidden() reads the widget's own hide flag. The form is never shown here, so isVisible()
    // would be false for both panels and prove nothing.
    EXPECT_TRUE(side->isHidden());  // the side panel belongs to the classic look
    EXPECT_FALSE(kept->isHidden()); // a control tagged 1 is never touched
    EXPECT_TRUE(check->font().bold());
    EXPECT_EQ(check->font().family(), form.font().family());
    // A form already in the default font keeps its size.
    HLApplyGUIModeToForm(&form, true);
    EXPECT_EQ(form.font().pointSize(), 10);
    HLSetIconLook(gmClassic);
    // Hiding the panel is no one-way step: the same form, styled again in the classic look, shows
    // it again.
    HLApplyGUIModeToForm(&form, true);
    EXPECT_FALSE(side->isHidden());
}

// The pictures take the look of the user settings that the desktop gives its windows: a classic user gets no greyed
// button pictures and the classic header panel, whatever look was set before; without those settings the set look.
TEST_F(GUIModeTest, PicturesFollowTheLookOfTheWindowsSettings) {
    // The settings below are a local object handed over by address, so the former pointer is kept
    // and put back before the object goes away.
    const TConfiguration* saved = HLFormLookSettings();
    TConfiguration settings;
    // The start is modern and the first pass asks for classic, the second for modern again, so
    // each pass must really switch the look to succeed.
    HLSetIconLook(gmModern);
    for (const TGuiMode look : {gmClassic, gmModern}) {
        SCOPED_TRACE(look);
        settings.GUIMode = look;
        HLSetFormLookSettings(&settings);
        EXPECT_EQ(HLIconLook(), look);
        EXPECT_EQ(GetButtonImages(true) != nullptr, look == gmModern);
        EXPECT_EQ(TqdHLHeaderPanel().CaptionHeight(), look == gmModern ? 23 : 21);
    }
    // Without settings the look set directly by HLSetIconLook counts again, here classic, and so
    // there are no greyed pictures.
    HLSetFormLookSettings(nullptr);
    HLSetIconLook(gmClassic);
    EXPECT_EQ(GetButtonImages(true), nullptr);
    HLSetFormLookSettings(saved);
}

// One control per row of the styling table that Qt has, each with what styling leaves on it.
TEST_F(GUIModeTest, StylingTableRules) {
    // Make builds a fresh control, Look is set before styling, and Expect returns true when the
    // styled control is right. Expect also gets the form, for rules that compare the control with
    // its form.
    struct Case {
        const char* Name;
        std::function<QWidget*()> Make;
        TGuiMode Look;
        std::function<bool(QWidget* control, const QWidget* form)> Expect;
    };
    const QColor face = HLQColor(clBtnFace);
    const std::vector<Case> cases = {
        {"date edit limits", [] { return new QDateEdit; }, gmModern,
         [](QWidget* w, const QWidget*) {
             auto* e = static_cast<QDateEdit*>(w);
             // Qt's own range for a date edit runs from 1752 to 9999, so both limits must have
             // been written by the styling.
             return e->minimumDate() == QDate(1900, 1, 1) && e->maximumDate() == QDate(2100, 1, 1);
         }},
        {"date edit with its own limits",
         [] {
             auto* e = new QDateEdit;
             // A range that is no longer Qt's default counts as the form's own choice and has to
             // survive.
             e->setDateRange(QDate(2020, 1, 1), QDate(2030, 1, 1));
             return e;
         },
         gmModern,
         [](QWidget* w, const QWidget*) { return static_cast<QDateEdit*>(w)->minimumDate() == QDate(2020, 1, 1); }},
        {"plain check box: the font name only",
         [] {
             auto* c = new QCheckBox("x");
             // Size 14 differs from the form's size, so copying the whole form font instead of
             // just the family would fail here.
             c->setFont(QFont("Times", 14));
             return c;
         },
         gmModern,
         [](QWidget* w, const QWidget* form) {
             return w->font().family() == form->font().family() && w->font().pointSize() == 14;
         }},
        {"status bar takes the form's colour", [] { return new QStatusBar; }, gmClassic,
         [face](QWidget* w, const QWidget*) { return w->palette().color(QPalette::Window) == face; }},
        {"named button loses its picture in the modern look",
         [] {
             auto* b = new QPushButton(HLIconByResourceName("icoInfo"), "OK");
             // The object name decides: btnOk loses its picture in the modern look, while btnNext
             // below keeps the same picture in the same look.
             b->setObjectName("btnOk");
             return b;
         },
         gmModern, [](QWidget* w, const QWidget*) { return static_cast<QPushButton*>(w)->icon().isNull(); }},
        {"named button keeps it in the classic look",
         [] {
             auto* b = new QPushButton(HLIconByResourceName("icoInfo"), "OK");
             b->setObjectName("btnCancel");
             return b;
         },
         gmClassic, [](QWidget* w, const QWidget*) { return !static_cast<QPushButton*>(w)->icon().isNull(); }},
        {"other button keeps it",
         [] {
             auto* b = new QPushButton(HLIconByResourceName("icoInfo"), "Weiter");
             b->setObjectName("btnNext");
             return b;
         },
         gmModern, [](QWidget* w, const QWidget*) { return !static_cast<QPushButton*>(w)->icon().isNull(); }},
        {"edit outside the table keeps its font",
         [] {
             auto* e = new QLineEdit;
             // A family set on the control itself is not replaced by the form's through
             // inheritance, so Times stays unless styling writes to the edit directly.
             e->setFont(QFont("Times", 14));
             return e;
         },
         gmModern, [](QWidget* w, const QWidget*) { return w->font().family() == "Times"; }},
        {"tagged date edit is never touched",
         [] {
             auto* e = new QDateEdit;
             // With the tag the limits stay untouched, so the minimum remains Qt's year 1752,
             // which is below 1900.
             e->setProperty("hlTag", 1);
             return e;
         },
         gmModern, [](QWidget* w, const QWidget*) { return static_cast<QDateEdit*>(w)->minimumDate().year() < 1900; }},
    };
    for (const Case& c : cases) {
        QWidget form;
        form.setFont(QFont("Times", 9));
        auto* layout = new QVBoxLayout(&form);
        QWidget* control = c.Make();
        // The layout makes the control a child of the form, so it is deleted with the form at the
        // end of each pass.
        layout->addWidget(control);
        HLSetIconLook(c.Look);
        HLApplyGUIModeToForm(&form, false);
        EXPECT_TRUE(c.Expect(control, &form)) << c.Name;
    }
}

TEST_F(GUIModeTest, SplashKeepsItsColour) {
    QWidget splash;
    // The class is a plain QWidget, so the object name is what exempts this window from the form
    // colour.
    splash.setObjectName("FrmSplash");
    QPalette pal = splash.palette();
    pal.setColor(QPalette::Window, Qt::darkBlue);
    splash.setPalette(pal);
    HLApplyGUIModeToForm(&splash, false);
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(Qt::darkBlue));
}

// Every window of a program takes the look when it is first shown, not only those built on the dialog bases.
TEST_F(GUIModeTest, ProgramWindowsAreStyledWhenShown) {
    // There is no direct styling call in this test; once installed, the styling runs by itself
    // when a window is shown.
    HLInstallFormStyling(true);
    QDialog dialog;
    dialog.setFont(QFont("Times", 9));
    auto* layout = new QVBoxLayout(&dialog);
    auto* date = new QDateEdit;
    layout->addWidget(date);
    dialog.show();
    EXPECT_EQ(dialog.font().family().toStdString(), HLGetDefaultFontName());
    EXPECT_EQ(dialog.font().pointSize(), 10);
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(date->minimumDate(), QDate(1900, 1, 1));
    // Shown again, it is not styled again (the font grows only once).
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.font().pointSize(), 10);
    // The switch holds for the whole process. Left on, it would style windows that later tests
    // show.
    HLInstallFormStyling(false);
    // A new dialog is needed here, because the first one already carries the look.
    QDialog later;
    later.setFont(QFont("Times", 9));
    later.show();
    EXPECT_EQ(later.font().family(), "Times");
}

TEST_F(GUIModeTest, ActivePage) {
    QTabWidget tabs;
    for (const char* name : {"A", "B", "C"}) tabs.addTab(new QWidget, name);
    // An index beyond the end goes to the last page: 99 with three pages gives 2.
    EXPECT_TRUE(HLSetActivePage(&tabs, 99));
    EXPECT_EQ(tabs.currentIndex(), 2);
    tabs.setTabEnabled(2, false);
    // Page 1 is made current so that the outcome is clear: staying put would leave 1, but the
    // fallback from the disabled page 2 goes to 0. The result is still true, since a page was
    // activated.
    tabs.setCurrentIndex(1);
    EXPECT_TRUE(HLSetActivePage(&tabs, 2));
    EXPECT_EQ(tabs.currentIndex(), 0); // the first page with a visible tab
    EXPECT_FALSE(HLSetActivePage(nullptr, 0));
}

TEST_F(GUIModeTest, MenuItemsRedrawAndOpenForms) {
    QMenu menu;
    QAction item("Eintrag");
    HLAddMenuItem(&item, &menu, nullptr, 2);
    // The single call adds two actions to the empty menu, the first of them a separator.
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_TRUE(menu.actions()[0]->isSeparator());

    QWidget form;
    auto* child = new QLabel("x", &form);
    form.show();
    // Any control of the form will do as argument: the label is passed, but updates are switched
    // off on the window around it.
    HLBeginFormUpdate(child);
    EXPECT_FALSE(form.updatesEnabled());
    HLEndFormUpdate(child);
    EXPECT_TRUE(form.updatesEnabled());
    // While this switch is on, HLBeginFormUpdate leaves the updates enabled, so no matching end
    // call is needed. It is global and must be reset afterwards.
    HLNoRedrawSuspend = true;
    HLBeginFormUpdate(child);
    EXPECT_TRUE(form.updatesEnabled());
    HLNoRedrawSuspend = false;

    // The scripted dialogs stand in for real message boxes, which would block the test, and record
    // each text.
    auto dialogs = std::make_shared<test::TScriptedDialogs>(HLDialogIdOK);
    HLSetDialogInteraction(dialogs);
    EXPECT_FALSE(HLIsFormOpen("TfrmToDoList", true, "Aufgaben", nullptr));
    TfrmToDoList list;
    list.show();
    // The class name is matched without regard to case.
    EXPECT_TRUE(HLIsFormOpen("tfrmtodolist", true, "Aufgaben", nullptr));
    // Exactly one text after two queries shows that the first one, which found no window, stayed
    // silent.
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_EQ(dialogs->Texts[0], "Der Dialog \"Aufgaben\" ist bereits im Hintergrund geöffnet.");
    HLSetDialogInteraction(nullptr);
}

TEST_F(GUIModeTest, DesktopAlert) {
    std::string message;
    // 25 times 7 characters make 175, enough to be wrapped into three lines, which means two line
    // breaks in the label.
    for (int i = 0; i < 25; ++i) message += "Termin ";
    int clickedTag = -1;
    TqdHLDesktopalert* alert = HLShowDesktopAlert(
        nullptr, message, false, 3, "x", 5000, true, [&clickedTag](TqdHLDesktopalert*, int tag) { clickedTag = tag; },
        "client", "{C}");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->objecttype, "client");
    EXPECT_EQ(alert->guid_nr, "{C}");
    ASSERT_EQ(alert->Buttons().size(), 2u);
    // Kept in a local because the alert is gone after close() and the second alert is measured
    // with it too. At a line height of 18 the first alert is 3 * 18 + 66 = 120 high, the simple
    // one 18 + 46 = 64.
    const int lineHeight = QFontMetrics(alert->font()).height() + 2;
    EXPECT_EQ(alert->height(), 3 * lineHeight + 66);
    EXPECT_EQ(alert->Message()->text().count('\n'), 2);
    alert->close(); // frees itself
    TqdHLDesktopalert* simple = HLShowDesktopAlertSimple("Kurz", 1000, -1);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->height(), lineHeight + 46);
    simple->close();
}

// A task's alert offers the buttons the rights test of its context's user allows, not what the process-wide user may
// (nobody: the programs set none).
TEST_F(GUIModeTest, DesktopAlertButtonsFollowTheContextsUser) {
    // Rights is what the context's user may do, Tags the buttons expected in their order. The
    // rights to view and edit give 1 and 4, the right to start gives 3, and no right gives no
    // button at all.
    const struct {
        const char* Name;
        std::vector<std::string> Rights;
        std::vector<int> Tags;
    } cases[] = {
        {"no right", {}, {}},
        {"view and finish", {hlrights::ViewTodos, hlrights::EditTodos}, {1, 4}},
        {"start only", {hlrights::StartTodos}, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The context answers from this case's list alone, so a button that appears without its
        // right must have come from some other rights test.
        const auto context = test::DesktopContextPtr({.Rights = [&c](const std::string& right) {
            return std::find(c.Rights.begin(), c.Rights.end(), right) != c.Rights.end();
        }});
        TqdHLDesktopalert* alert = HLShowDesktopAlert(
            context, "Aufgabe fällig", false, 3, "", 5000, true, [](TqdHLDesktopalert*, int) {}, "todo", "{T}");
        ASSERT_NE(alert, nullptr);
        std::vector<int> tags;
        for (const TDesktopAlertButton& b : alert->Buttons()) tags.push_back(b.Tag);
        EXPECT_EQ(tags, c.Tags);
        alert->close();
    }
}

} // namespace
} // namespace hl

#include "HLFuncsGUIMode_test.moc"
