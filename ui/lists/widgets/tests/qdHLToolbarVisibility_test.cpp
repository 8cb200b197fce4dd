// The visibility toolbar: buttons by rights, hidden with fewer than two, a click without handler changes nothing,
// the choice stored per settings GUID, the hints on the bar's buttons.
#include "ui/lists/widgets/qdHLToolbarVisibility.h"

#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"

#include <QAction>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace hl {

TEST(ToolbarVisibility, ButtonsClicksAndSettings) {
    test::HLTestApplication();
    TqdMemIniFile store;
    std::set<std::string> rights;
    TqdHLToolbarVisibility bar;
    bar.Presenter.SetObjectType(hlotClients);
    bar.Store = &store;
    bar.SetSettingsGUID("{S}");
    bar.VisibilityFacts = [&] {
        THLVisibilityFacts f;
        f.User = THLDesktopUser(THLUserContext(), [&](const std::string& r) { return rights.count(r) != 0; });
        return f;
    };
    bar.ReadSettings();
    EXPECT_FALSE(bar.isVisibleTo(nullptr)) << "no rights: no bar";
    rights = {bar.Presenter.Rights.All};
    bar.ReadSettings();
    EXPECT_TRUE(bar.Button(hltbAll)->isVisible());
    EXPECT_TRUE(bar.Button(hltbOwn)->isVisible());
    EXPECT_FALSE(bar.Button(hltbWorkgroup)->isVisible());
    EXPECT_EQ(bar.Button(hltbAll)->text(), "Alle Kunden");
    // the hint is the button's own (what hovering it shows)
    auto* allButton = qobject_cast<QToolButton*>(bar.widgetForAction(bar.Button(hltbAll)));
    ASSERT_NE(allButton, nullptr);
    EXPECT_EQ(allButton->toolTip().toStdString(), "Zeigt alle Kunden des Unternehmens an");
    EXPECT_EQ(bar.Button(hltbOwn)->toolTip().toStdString(),
              "Zeigt die über Projekte zugeordneten und die selbst angelegten Kunden an");
    EXPECT_EQ(bar.VisibilityMode(), hlvmOwn) << "the first button offered";

    bar.Button(hltbAll)->trigger();
    EXPECT_EQ(bar.VisibilityMode(), hlvmOwn) << "no handler: nothing changes";
    EXPECT_TRUE(bar.Button(hltbOwn)->isChecked());
    int clicks = 0;
    bar.OnButtonClick = [&] { ++clicks; };
    bar.Button(hltbAll)->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bar.VisibilityMode(), hlvmAll);
    bar.WriteSettings();
    EXPECT_EQ(store.ReadString("{S}", "visibilitymode", ""), std::to_string(hlvmAll));
}

// A bar given a desktop context acts for the context's user: his work-time module offers the supervisor button and
// his rights test shows the buttons.
TEST(ToolbarVisibility, ActsForTheUserOfItsContext) {
    test::HLTestApplication();
    const std::string all = HLVisibilityRightsOfObjectType(hlotClients).All;
    const struct {
        const char* Name;
        bool Worktime;
        bool HoldsAll;
        bool Supervisor, Shown;
    } cases[] = {
        {"neither the module nor the right", false, false, false, false},
        {"the module, no right", true, false, true, false},
        {"the right without the module", false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLUserContext me = test::DesktopTestUser();
        me.WorktimeModuleActive = c.Worktime;
        auto context = test::DesktopContextPtr(
            {.User = me, .Rights = [&c, all](const std::string& right) { return c.HoldsAll && right == all; }});
        TqdMemIniFile store;
        TqdHLToolbarVisibility bar(nullptr, context);
        bar.Presenter.SetObjectType(hlotClients);
        bar.Store = &store;
        bar.ReadSettings();
        EXPECT_EQ(bar.Presenter.Offers(hltbInChargeOfEmployee), c.Supervisor);
        EXPECT_EQ(bar.isVisibleTo(nullptr), c.Shown);
        EXPECT_EQ(bar.Button(hltbAll)->isVisible(), c.HoldsAll);
    }
}

// A window whose bar reads the facts from the window's own members: when the window closes, the bar (one of its
// children) keeps the chosen mode without reading the facts of a window that is already gone.
TEST(ToolbarVisibility, ClosingItsWindowStoresTheModeWithoutAskingTheWindow) {
    test::HLTestApplication();
    struct TWindow : QWidget {
        std::set<std::string> Rights;
        bool* Gone;
        TqdHLToolbarVisibility* Bar = new TqdHLToolbarVisibility(this);
        explicit TWindow(bool* gone) : Gone(gone) {
            Bar->VisibilityFacts = [this] {
                EXPECT_FALSE(*Gone) << "the facts of a closed window";
                THLVisibilityFacts f;
                f.User =
                    THLDesktopUser(THLUserContext(), [this](const std::string& r) { return Rights.count(r) != 0; });
                return f;
            };
        }
        ~TWindow() override { *Gone = true; }
    };
    TqdMemIniFile store;
    bool gone = false;
    auto* window = new TWindow(&gone);
    window->Bar->Presenter.SetObjectType(hlotClients);
    window->Bar->Store = &store;
    window->Bar->SetSettingsGUID("{S}");
    window->Rights = {window->Bar->Presenter.Rights.All};
    window->Bar->ReadSettings();
    window->Bar->OnButtonClick = [] {};
    window->Bar->Button(hltbAll)->trigger();
    delete window;
    EXPECT_EQ(store.ReadString("{S}", "visibilitymode", ""), std::to_string(hlvmAll));

    store.WriteString("{T}", "visibilitymode", std::to_string(hlvmAll));
    {
        TqdHLToolbarVisibility unread; // never shown: it leaves the stored choice as it was
        unread.Store = &store;
        unread.SetSettingsGUID("{T}");
    }
    EXPECT_EQ(store.ReadString("{T}", "visibilitymode", ""), std::to_string(hlvmAll));
}

} // namespace hl
