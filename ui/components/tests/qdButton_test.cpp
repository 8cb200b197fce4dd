/*
 * Sets properties on the push buttons, opens their menus and reads back what Qt then shows:
 * caption, icon, tool tip, enabled state and menu entries. The menus are filled on opening, so a
 * menu test gives the button a size, opens it through DropDown or a mouse press and only then
 * reads InternalMenu. Triggering an entry's QAction stands in for the user's choice, and a
 * QSignalSpy attached beforehand catches the signal that follows. The security level tests differ
 * in where the user's level comes from, a function set on the button or the user of its context.
 */
#include "ui/components/qdButton.h"

#include "core/HLFuncsEnumTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "ui/qdHLIcons.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {
namespace {

class ButtonTest : public ::testing::Test {
protected:
    // Qt lets a widget be constructed only once a QApplication exists, so it is asked for before
    // each test body.
    void SetUp() override { test::HLTestApplication(); }
};

// The whole text has to match. Among entries with the same text the first one wins, and without a
// match the result is null.
QAction* ActionNamed(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

TEST_F(ButtonTest, StandardTypesSetCaptionAndPicture) {
    TqdButton ok;
    ok.SetButtonType(bstOk);
    EXPECT_EQ(ok.text().toStdString(), "&OK");
    EXPECT_FALSE(ok.icon().isNull());
    TqdButton help;
    help.SetButtonType(bstHelp);
    // With all three arguments false the rule leaves the help button disabled.
    help.ApplyHelpRule(false, false, false);
    EXPECT_FALSE(help.isEnabled());
}

TEST_F(ButtonTest, DropDownMenuFromItemLines) {
    TqdButton button;
    button.SetButtonMode(bmDropdown);
    button.resize(120, 26);
    // Semicolons separate the fields of an item line: first the caption, then the key that
    // PopupClick reports. The further fields of the first line make its entry disabled, checked
    // and the default one; the second line leaves them out and its entry stays enabled.
    button.DropDownItems = {"Kopieren;copy;0;7;1;1", "Einfügen;paste"};
    QSignalSpy clicks(&button, &TqdButton::PopupClick);
    button.DropDown(100);
    QMenu* menu = button.InternalMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    QAction* copy = ActionNamed(menu, "Kopieren");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(copy->isChecked());
    EXPECT_EQ(menu->defaultAction(), copy);
    // QAction ignores trigger() while disabled, so the count of one also shows that this entry is
    // enabled. The signal carries the position, here 2 for the second line, then the key and the
    // caption.
    ActionNamed(menu, "Einfügen")->trigger();
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicks.at(0).at(1).toString().toStdString(), "paste");
    EXPECT_EQ(clicks.at(0).at(2).toString().toStdString(), "Einfügen");
    menu->hide();
}

TEST_F(ButtonTest, ArrowClickOnlyActsAsPlainButtonLeftOfTheArrow) {
    TqdButton button;
    button.SetButtonMode(bmDropdown);
    button.DropDownOnArrowClick = true;
    button.resize(120, 26);
    button.DropDownItems = {"a"};
    button.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);
    // In a button 120 wide, x = 20 lies left of the arrow: clicked is sent and the menu is not
    // even filled.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 13));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(button.InternalMenu()->actions().isEmpty());
    // x = 115 lies on the arrow. A press without a release is enough, because the menu is filled
    // as the button goes down.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(115, 13));
    EXPECT_EQ(button.InternalMenu()->actions().size(), 1);
    button.InternalMenu()->hide();
}

TEST_F(ButtonTest, PrintButtonGetsThePrintMenu) {
    TqdButton button;
    QMenu menu;
    button.SetButtonMode(bmDropdown);
    button.SetDropDownMenu(&menu);
    // The type is set after the menu is attached; bstPrint then puts its three entries into the
    // host's own menu.
    button.SetButtonType(bstPrint);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions().at(1)->text().toStdString(), "Standardlisten als Vorschau");
}

TEST_F(ButtonTest, SecuritylevelButton) {
    TqdHLButtonSecuritylevel button;
    // The pair holds the user's level and whether he is an administrator. Level 2 without
    // administrator rights offers the levels 0, 1 and 2.
    button.UserSecurity = [] { return std::make_pair(2, false); };
    button.SetSecuritylevel(1);
    EXPECT_EQ(button.text().toStdString(), HLGetSecuritytext(1));
    EXPECT_EQ(button.toolTip().toStdString(), "Sicherheitsstufe: " + HLGetSecuritytext(1));
    EXPECT_TRUE(button.isEnabled());
    QSignalSpy changed(&button, &TqdHLButtonSecuritylevel::Changed);
    button.resize(120, 26);
    button.DropDown(110);
    QMenu* menu = button.InternalMenu();
    ASSERT_EQ(menu->actions().size(), 3); // levels 0 to 2
    // Entries stand in order of level, so the index is the level. The current level's entry is
    // checked and disabled; choosing the one at index 2 changes the level and sends Changed once.
    EXPECT_FALSE(menu->actions().at(1)->isEnabled());
    EXPECT_TRUE(menu->actions().at(1)->isChecked());
    menu->actions().at(2)->trigger();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(button.Securitylevel(), 2);
    menu->hide();
    // A level above the user's own: the button cannot be used.
    button.SetSecuritylevel(4);
    EXPECT_FALSE(button.isEnabled());
    button.UserSecurity = [] { return std::make_pair(0, true); };
    // The new function is asked again here. Its user has only level 0, but as an administrator he
    // may use a button of level 4.
    button.RefreshButton();
    EXPECT_TRUE(button.isEnabled());
    button.SetShowCaption(false);
    EXPECT_TRUE(button.text().isEmpty());
}

// Without a level function of the host's the button asks its context's user, not the process-wide one (nobody: the
// programs set none).
TEST_F(ButtonTest, SecuritylevelButtonOfTheContextsUser) {
    // A level above the user's disables the button (3 against 2), an equal one does not (2 against
    // 2), and an administrator passes with any difference (5 against 0).
    const struct {
        int UserLevel;
        bool UserAdmin;
        int Level;
        bool Enabled;
    } cases[] = {{2, false, 3, false}, {2, false, 2, true}, {0, true, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Level);
        THLUserContext me = test::DesktopTestUser();
        me.Securitylevel = c.UserLevel;
        me.Admin = c.UserAdmin;
        TqdHLButtonSecuritylevel button;
        button.Context = test::DesktopContextPtr({.User = me});
        // Setting the level also works out the enabled state, so the context is assigned before it
        // and no RefreshButton has to follow.
        button.SetSecuritylevel(c.Level);
        EXPECT_EQ(button.isEnabled(), c.Enabled);
    }
}

TEST_F(ButtonTest, ImageListButton) {
    TqdHLButtonImagelist button;
    EXPECT_TRUE(button.icon().isNull());
    button.SetImageindex(3);
    EXPECT_FALSE(button.icon().isNull());
    // An index without a picture clears the icon instead of leaving the one of index 3 in place.
    button.SetImageindex(999);
    EXPECT_TRUE(button.icon().isNull());
}

} // namespace
} // namespace hl
