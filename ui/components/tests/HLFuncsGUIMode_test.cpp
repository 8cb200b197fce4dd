#include "ui/components/HLFuncsGUIMode.h"

#include "core/HLFuncsStartup.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigTypes.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdPanels.h"
#include "ui/qdHLIcons.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace hl {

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
    QFont f("Times", 9);
    form.setFont(f);
    auto* layout = new QVBoxLayout(&form);
    auto* side = new TqdDialogPanel;
    layout->addWidget(side);
    auto* kept = new TqdDialogPanel;
    kept->setProperty("hlTag", 1);
    layout->addWidget(kept);
    auto* check = new QCheckBox("fett");
    QFont bold = check->font();
    bold.setBold(true);
    check->setFont(bold);
    layout->addWidget(check);
    HLSetIconLook(gmModern);
    HLApplyGUIModeToForm(&form, true);
    EXPECT_EQ(form.font().family().toStdString(), HLGetDefaultFontName());
    EXPECT_EQ(form.font().pointSize(), 10);
    EXPECT_TRUE(side->isHidden());  // the side panel belongs to the classic look
    EXPECT_FALSE(kept->isHidden()); // a control tagged 1 is never touched
    EXPECT_TRUE(check->font().bold());
    EXPECT_EQ(check->font().family(), form.font().family());
    // A form already in the default font keeps its size.
    HLApplyGUIModeToForm(&form, true);
    EXPECT_EQ(form.font().pointSize(), 10);
    HLSetIconLook(gmClassic);
    HLApplyGUIModeToForm(&form, true);
    EXPECT_FALSE(side->isHidden());
}

TEST_F(GUIModeTest, ActivePage) {
    QTabWidget tabs;
    for (const char* name : {"A", "B", "C"}) tabs.addTab(new QWidget, name);
    EXPECT_TRUE(HLSetActivePage(&tabs, 99));
    EXPECT_EQ(tabs.currentIndex(), 2);
    tabs.setTabEnabled(2, false);
    tabs.setCurrentIndex(1);
    EXPECT_TRUE(HLSetActivePage(&tabs, 2));
    EXPECT_EQ(tabs.currentIndex(), 0); // the first page with a visible tab
    EXPECT_FALSE(HLSetActivePage(nullptr, 0));
}

TEST_F(GUIModeTest, MenuItemsRedrawAndOpenForms) {
    QMenu menu;
    QAction item("Eintrag");
    HLAddMenuItem(&item, &menu, nullptr, 2);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_TRUE(menu.actions()[0]->isSeparator());

    QWidget form;
    auto* child = new QLabel("x", &form);
    form.show();
    HLBeginFormUpdate(child);
    EXPECT_FALSE(form.updatesEnabled());
    HLEndFormUpdate(child);
    EXPECT_TRUE(form.updatesEnabled());
    HLNoRedrawSuspend = true;
    HLBeginFormUpdate(child);
    EXPECT_TRUE(form.updatesEnabled());
    HLNoRedrawSuspend = false;

    auto dialogs = std::make_shared<test::TScriptedDialogs>(HLDialogIdOK);
    HLSetDialogInteraction(dialogs);
    EXPECT_FALSE(HLIsFormOpen("TfrmToDoList", true, "Aufgaben", nullptr));
    TfrmToDoList list;
    list.show();
    EXPECT_TRUE(HLIsFormOpen("tfrmtodolist", true, "Aufgaben", nullptr));
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_EQ(dialogs->Texts[0], "Der Dialog \"Aufgaben\" ist bereits im Hintergrund geöffnet.");
    HLSetDialogInteraction(nullptr);
}

TEST_F(GUIModeTest, DesktopAlert) {
    std::string message;
    for (int i = 0; i < 25; ++i) message += "Termin ";
    int clickedTag = -1;
    TqdHLDesktopalert* alert = HLShowDesktopAlert(
        message, false, 3, "x", 5000, true, [&clickedTag](TqdHLDesktopalert*, int tag) { clickedTag = tag; }, "client",
        "{C}");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->objecttype, "client");
    EXPECT_EQ(alert->guid_nr, "{C}");
    ASSERT_EQ(alert->Buttons().size(), 2u);
    const int lineHeight = QFontMetrics(alert->font()).height() + 2;
    EXPECT_EQ(alert->height(), 3 * lineHeight + 66);
    EXPECT_EQ(alert->Message()->text().count('\n'), 2);
    alert->close(); // frees itself
    TqdHLDesktopalert* simple = HLShowDesktopAlertSimple("Kurz", 1000, -1);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->height(), lineHeight + 46);
    simple->close();
}

} // namespace
} // namespace hl

#include "HLFuncsGUIMode_test.moc"
