// labels: ui sqlite
// The daily totals list's own commands through the list widget on SQLite: the period buttons with the view's
// captions moving the month and reading again, the view-mode menu switching to weeks, the status-filter menu, and
// the context menu of a day with its recalculation, run from the menu; the dialogs of edit and new refusing
// without their rights.
#include "core/qdFuncsErrors.h"
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDayTotalsKit.h"
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"
#include "screens/worktime/widgets/qdWTList.h"

#include "screens/worktime/tests/HLWTDayTotalsTestLookups.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "worktime/WTFuncsCaches.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <optional>

namespace hl::test::wtdaytotals {

using namespace hl::test::wttotals;

class WTDayTotalsKitWidget : public WTDayTotalsDB {
protected:
    void SetUp() override {
        WTDayTotalsDB::SetUp();
        HLTestApplication();
        fMe.SetRights({hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::EditAbsences});
        Day(kUser, EncodeDate(2026, 3, 2), 8, 8, 0);
        Day(kUser, EncodeDate(2026, 4, 1), 8, 8, 0);
        fBinding.Args = Args();
        fBinding.Args.Filter.MasterUser_Nr = kUser;
        fList = std::make_unique<TqdWTList>("TqdWTTreeWorktimeTotals", "{6B1E5E52-4C39-4C5B-9E0F-8F3A5D0C2B13}",
                                            "Tagesummen");
        fList->Core().Services.VisibilityFacts = [] { return THLVisibilityFacts{}; };
        fKit = std::make_unique<THLWTDayTotalsKit>(fList->Core(), fBinding, fMe, A(), fSys);
        fKit->Broadcast = [](THLItemType, THLItemChangedState, const std::string&) {};
        fList->Attach(fBinding, *fKit);
        ASSERT_TRUE(fList->Read(A()));
        fList->resize(1100, 300);
        fList->show();
    }
    void TearDown() override {
        fList.reset();
        fKit.reset();
        WTDayTotalsDB::TearDown();
    }
    QAction* Button(int command) {
        for (QToolBar* bar : {fList->Tree().Toolbar(), fList->Tree().FilterToolbar()})
            if (bar)
                if (QAction* a = HLFindToolbutton(bar, command)) return a;
        return nullptr;
    }
    QMenu* Menu(int command) {
        QAction* a = Button(command);
        if (!a) return nullptr;
        QMenu* menu = a->menu();
        if (!menu)
            for (QToolBar* bar : {fList->Tree().Toolbar(), fList->Tree().FilterToolbar()})
                if (auto* b = bar ? qobject_cast<QToolButton*>(bar->widgetForAction(a)) : nullptr) menu = b->menu();
        if (menu) emit menu->aboutToShow();
        return menu;
    }
    static QAction* Item(QMenu* menu, const QString& text) {
        for (QAction* a : menu->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
    int Days() const { return fBinding.Model.Count(); }

    THLWTDayTotalsListBinding fBinding;
    std::unique_ptr<TqdWTList> fList;
    std::unique_ptr<THLWTDayTotalsKit> fKit;
};

TEST_P(WTDayTotalsKitWidget, PeriodButtonsAndTheViewMenu) {
    EXPECT_EQ(Days(), 22) << "the working days of March, the missing ones computed";
    QAction* next = Button(pmcwttDateNext);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), "Monat +");
    next->trigger();
    EXPECT_EQ(fBinding.Args.Filter.FilterMonth, 4);
    EXPECT_EQ(Days(), 11) << "April read up to today";
    ASSERT_NE(Button(pmcwttDatePrevious), nullptr);
    Button(pmcwttDatePrevious)->trigger();
    EXPECT_EQ(fBinding.Args.Filter.FilterMonth, 3);

    QMenu* view = Menu(pmcwttViewModeOpenPopupmenu);
    ASSERT_NE(view, nullptr);
    QAction* week = Item(view, "Woche");
    ASSERT_NE(week, nullptr);
    week->trigger();
    EXPECT_EQ(fBinding.Args.Filter.ViewMode, wtvmWeek);
    EXPECT_EQ(Button(pmcwttDateNext)->text(), "Woche +");
    EXPECT_EQ(Button(pmcwttViewModeOpenPopupmenu)->text(), "A:Woche");

    QMenu* status = Menu(pmcwttFilterStatusOpenPopupmenu);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(Item(status, "Nur Probleme"), nullptr);
    Item(status, "Nur Probleme")->trigger();
    EXPECT_EQ(fBinding.Args.Filter.FilterStatus, wtfswttErrors);
}

TEST_P(WTDayTotalsKitWidget, TheContextMenuOfADayRecalculates) {
    ASSERT_FALSE(fList->Core().Nodes().Root().Children.empty());
    fList->Core().SetFocusedKey(fList->Core().Nodes().Root().Children.front()->Key);
    const THLMenuItems items = fList->Core().BuildContextMenu();
    const auto find = [&](const std::string& caption) -> const THLMenuItem* {
        for (const THLMenuItem& item : items)
            if (item.Caption == caption) return &item;
        return nullptr;
    };
    const THLMenuItem* day = find("Tag neu berechnen");
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->Enabled);
    ASSERT_NE(find("Monat neu berechnen"), nullptr);
    const THLMenuItem* absence = find("Abwesenheit setzen");
    ASSERT_NE(absence, nullptr);
    EXPECT_EQ(absence->Items.front().Caption, "< Keine >");
    // The row's employee opens from the menu; a day with its stamps offers none entered afterwards.
    const THLMenuItem* user = find("Mitarbeiter öffnen");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Command, pmcwttOpenUser);
    EXPECT_EQ(find("Nachtrag Kommt"), nullptr);
    EXPECT_EQ(find("Nachtrag Geht"), nullptr);
    std::string opened;
    fKit->Actions().OpenUser = [&](const std::string& nr) { opened = nr; };
    fList->Tree().ExecuteCommand(pmcwttOpenUser);
    EXPECT_EQ(opened, kUser);
    fList->Tree().ExecuteCommand(pmcwttRecalcDay);
    EXPECT_EQ(Days(), 22) << "read again";
}

// Taking work time over from project times needs its right; the fixed breaks of the day are offered only in
// developer mode and when the row's employee works with fixed breaks that day.
TEST_P(WTDayTotalsKitWidget, TheContextMenuTakesOverProjectTimesAndWritesFixedBreaks) {
    fList->Core().SetFocusedKey(fList->Core().Nodes().Root().Children.front()->Key);
    const auto find = [&](const std::string& caption) -> std::optional<THLMenuItem> {
        for (const THLMenuItem& item : fList->Core().BuildContextMenu())
            if (item.Caption == caption) return item;
        return std::nullopt;
    };
    const auto visible = [&](const std::string& caption) {
        const std::optional<THLMenuItem> item = find(caption);
        return item && item->Visible;
    };
    EXPECT_FALSE(visible("Einlesen aus Projektzeiten"));
    fMe.SetRights({hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::WorktimeFromTimeEntries});
    ASSERT_TRUE(visible("Einlesen aus Projektzeiten"));
    EXPECT_EQ(find("Einlesen aus Projektzeiten")->Command, pmcwttImportProjecttimes);
    fDialogs->Answers = {HLDialogIdNo};
    fList->Tree().ExecuteCommand(pmcwttImportProjecttimes);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0].substr(0, fDialogs->Shown[0].find('|')), "Projektzeiten einlesen");

    const std::string fixed = "Fixe Pausen für Tag festschreiben";
    HLDeveloperSwitch = true;
    EXPECT_FALSE(visible(fixed)) << "the week model has no fixed breaks";
    Exec("update workmodelweeks set breakmode = 2");
    ASSERT_TRUE(WTReadAllFromDatabase(true, true, A()));
    EXPECT_TRUE(visible(fixed));
    EXPECT_EQ(find(fixed)->Command, pmcwttWriteFixedBreaksToDatabase);
    HLDeveloperSwitch = false;
    EXPECT_FALSE(visible(fixed)) << "only in developer mode";
}

TEST_P(WTDayTotalsKitWidget, TheDialogsRefuseWithoutTheirRights) {
    THLUserContext none;
    none.UserNr = kUser2;
    HLWTDayTotalsConnectDialogs(*fKit, fList.get(), A(), none);
    ASSERT_TRUE(fKit->OpenEdit && fKit->OpenNew);
    EXPECT_FALSE(fKit->OpenEdit(fList->Core().Nodes().Root().Children.front()->Key)) << "no view right";
    std::string key;
    EXPECT_FALSE(fKit->OpenNew(key)) << "no right to add work time";
}

// The print command opens the report options first; cancelled, nothing is printed. The export is connected.
TEST_P(WTDayTotalsKitWidget, ThePrintCommandAsksForItsOptions) {
    HLWTDayTotalsConnectDialogs(*fKit, fList.get(), A(), fMe);
    EXPECT_TRUE(fKit->ExportToExcel);
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->windowTitle();
            dialog->reject();
        }
    });
    ASSERT_TRUE(fKit->CheckEnabled(pmcwttPrint));
    EXPECT_FALSE(fKit->PrintList(true));
    EXPECT_FALSE(shown.isEmpty()) << "the options dialog was shown";
}

// The view mode, the status filter and the options chosen come back in the next list of the same store.
TEST_P(WTDayTotalsKitWidget, TheUserParametersKeepViewFilterAndOptions) {
    TqdMemIniFile* store = fList->Core().Store;
    ASSERT_NE(store, nullptr);
    store->SetText("[Start]\nx=1\n"); // a store in use
    fKit->ExecutePopupmenuCommand(pmcwttSetViewmode, std::to_string(static_cast<int>(wtvmWeek)));
    fKit->ExecutePopupmenuCommand(pmcwttFilterStatusShowErrors);
    const bool colorized = HLWTHasOption(fBinding.Args.Filter.OptionsExt, wtoewttColorizeWarnings);
    fKit->ExecutePopupmenuCommand(pmcwttOptionsColorizeWarnings);
    ASSERT_NE(HLWTHasOption(fBinding.Args.Filter.OptionsExt, wtoewttColorizeWarnings), colorized);

    THLWTDayTotalsListBinding binding;
    binding.Args = Args();
    binding.Args.Filter.MasterUser_Nr = kUser;
    TqdWTList list("TqdWTTreeWorktimeTotals", "{6B1E5E52-4C39-4C5B-9E0F-8F3A5D0C2B13}", "Tagesummen");
    list.Core().Store = fList->Core().Store;
    list.Core().Services.VisibilityFacts = [] { return THLVisibilityFacts{}; };
    THLWTDayTotalsKit kit(list.Core(), binding, fMe, A(), fSys);
    kit.Broadcast = [](THLItemType, THLItemChangedState, const std::string&) {};
    list.Attach(binding, kit);
    ASSERT_TRUE(list.Read(A()));
    const THLWTDayTotalsFilter& f = binding.Args.Filter;
    EXPECT_EQ(f.ViewMode, wtvmWeek);
    EXPECT_EQ(f.FilterStatus, wtfswttErrors);
    EXPECT_NE(HLWTHasOption(f.OptionsExt, wtoewttColorizeWarnings), colorized);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTDayTotalsKitWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wtdaytotals
