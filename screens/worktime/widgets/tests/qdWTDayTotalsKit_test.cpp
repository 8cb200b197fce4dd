// labels: ui sqlite
// The daily totals list's own commands through the list widget on SQLite: the period buttons with the view's
// captions moving the month and reading again, the view-mode menu switching to weeks, the status-filter menu, the
// date filter, the month-closing options, and the context menu of a day with its recalculation and its month
// closing, run from the menu; the dialogs of edit and new refusing without their rights.
#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsErrors.h"
#include "data/HLDBRightNames.h"
#include "screens/worktime/HLWTDayTotalsCells.h"
#include "screens/worktime/HLWTDayTotalsKit.h"
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"
#include "screens/worktime/widgets/qdWTList.h"
#include "worktime/WTAbsencetypes.h"

#include "screens/worktime/tests/HLWTDayTotalsTestLookups.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTWorktimeTotals.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace hl::test::wtdaytotals {

using namespace hl::test::wttotals;

class WTDayTotalsKitWidget : public WTDayTotalsDB {
protected:
    void SetUp() override {
        WTDayTotalsDB::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        HLTestApplication();
        StartAndLogIn({hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::EditAbsences});
        Day(kUser, EncodeDate(2026, 3, 2), 8, 8, 0);
        Day(kUser, EncodeDate(2026, 4, 1), 8, 8, 0);
        Open();
    }
    // The list opened anew in the settings the program read; the host's settings go into the binding and the kit
    // before the commands are built.
    void Open(const std::function<void(THLWTDayTotalsListBinding&, THLWTDayTotalsKit&)>& host = {}) {
        fList.reset();
        fKit.reset();
        fBinding = THLWTDayTotalsListBinding();
        fBinding.Args = Args();
        fBinding.Args.Filter.MasterUser_Nr = kUser;
        fList = std::make_unique<TqdWTList>("TqdWTTreeWorktimeTotals", "{6B1E5E52-4C39-4C5B-9E0F-8F3A5D0C2B13}",
                                            "Tagesummen");
        TProgramContextOptions window;
        fList->Core().Context = fProgram->ContextPtr(kUser, window);
        fKit = std::make_unique<THLWTDayTotalsKit>(fList->Core(), fBinding, fMe, A(), Sys());
        fKit->Broadcast = [](THLItemType, THLItemChangedState, const std::string&) {};
        if (host) host(fBinding, *fKit);
        fList->Attach(fBinding, *fKit);
        ASSERT_TRUE(fList->Read(A()));
        fList->resize(1100, 300);
        fList->show();
    }
    // The dates of the day rows listed.
    std::vector<TDateTime> ListedDays() const {
        std::vector<TDateTime> days;
        for (const THLTreeNode* node : fList->Core().Nodes().All())
            if (const TWorktimetotalRec* r = THLWTDayTotalsListBinding::RecordOf(*node); r && r->IsDay())
                days.push_back(DateOf(r->itemdate));
        return days;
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
    MeWith({hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::WorktimeFromTimeEntries});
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
    const THLUserContext none = LogInWith(kUser2, {});
    HLWTDayTotalsConnectDialogs(*fKit, fList.get(), A(), none);
    ASSERT_TRUE(fKit->OpenEdit && fKit->OpenNew);
    EXPECT_FALSE((*fKit->OpenEdit)(fList->Core().Nodes().Root().Children.front()->Key)) << "no view right";
    std::string key;
    EXPECT_FALSE((*fKit->OpenNew)(key)) << "no right to add work time";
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
    ASSERT_TRUE(fKit->CheckEnabled(pmcwttPrint) && fKit->PrintList);
    EXPECT_FALSE((*fKit->PrintList)(true));
    EXPECT_FALSE(shown.isEmpty()) << "the options dialog was shown";
}

// The view mode, the status filter and the options chosen come back in the next list of the same store.
TEST_P(WTDayTotalsKitWidget, TheUserParametersKeepViewFilterAndOptions) {
    TqdMemIniFile* store = HLUserParamStore();
    ASSERT_NE(store, nullptr) << "the logged-in user's parameters";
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
    THLWTDayTotalsKit kit(list.Core(), binding, fMe, A(), Sys());
    kit.Broadcast = [](THLItemType, THLItemChangedState, const std::string&) {};
    list.Attach(binding, kit);
    ASSERT_TRUE(list.Read(A()));
    const THLWTDayTotalsFilter& f = binding.Args.Filter;
    EXPECT_EQ(f.ViewMode, wtvmWeek);
    EXPECT_EQ(f.FilterStatus, wtfswttErrors);
    EXPECT_NE(HLWTHasOption(f.OptionsExt, wtoewttColorizeWarnings), colorized);
}

// "Datumsfilter" of the whole view: its periods by the view mode; a period chosen limits the rows read to it and
// marks the button.
TEST_P(WTDayTotalsKitWidget, TheDateFilterLimitsTheListToItsPeriod) {
    Open([](THLWTDayTotalsListBinding& b, THLWTDayTotalsKit&) {
        b.Args.Filter.ViewMode = wtvmAll;
        b.Args.Filter.OptionsExt |= HLWTOption(wtoewttShowDateFilter);
    });
    QAction* button = Button(pmcwttFilterDateOpenPopupmenu);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "Datumsfilter");
    QMenu* menu = Menu(pmcwttFilterDateOpenPopupmenu);
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isEnabled()) captions << a->text();
    EXPECT_EQ(captions.join('|').toStdString(), "Alle anzeigen|Heute|Gestern|Diese Woche|Letzte Woche|Dieser "
                                                "Monat|Letzter Monat|Dieses Jahr|Letztes Jahr");
    ASSERT_NE(Item(menu, "Dieses Jahr"), nullptr);
    Item(menu, "Dieses Jahr")->trigger();
    const std::vector<TDateTime> year = ListedDays();
    ASSERT_FALSE(year.empty());
    const int last = Days();
    menu = Menu(pmcwttFilterDateOpenPopupmenu);
    ASSERT_NE(Item(menu, "Letzter Monat"), nullptr);
    EXPECT_TRUE(Item(menu, "Dieses Jahr")->isChecked());
    Item(menu, "Letzter Monat")->trigger();
    EXPECT_EQ(fBinding.Args.Filter.FilterDate, hlfdDateLastMonth);
    TDateTime from = 0, till = 0;
    HLGetFilterDateRange(hlfdDateLastMonth, from, till);
    const std::vector<TDateTime> month = ListedDays();
    ASSERT_FALSE(month.empty());
    EXPECT_LT(month.size(), static_cast<std::size_t>(last));
    for (TDateTime d : month) {
        EXPECT_GE(d, DateOf(from));
        EXPECT_LE(d, till);
    }
    const THLListCommand* dates = fList->Core().FindCommand(pmcwttFilterDateOpenPopupmenu);
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->Image(fList->Core(), *dates), 123);
}

// The month-closing options need their rights; "Nur Abgeschlossene anzeigen" leaves a list without a closed
// month empty, "Nur nicht Abgeschlossenen anzeigen" brings the days back and clears the other.
TEST_P(WTDayTotalsKitWidget, TheClosingOptionsFilterTheList) {
    QStringList without;
    for (const QAction* a : Menu(pmcwttOptionsOpenPopupmenu)->actions())
        if (!a->isSeparator()) without << a->text();
    EXPECT_FALSE(without.contains("Nur eigene Mitarbeiter anzeigen"));
    EXPECT_FALSE(without.contains("Nur Abgeschlossene anzeigen"));
    MeWith({hlrights::ViewDayTotals, hlrights::MonthEndApproveTimes, hlrights::MonthEndAccountTimes});
    QMenu* options = Menu(pmcwttOptionsOpenPopupmenu);
    for (const char* caption :
         {"Nur eigene Mitarbeiter anzeigen", "Nur nicht Abgeschlossenen anzeigen", "Nur Abgeschlossene anzeigen"})
        ASSERT_NE(Item(options, caption), nullptr) << caption;
    const int all = Days();
    ASSERT_GT(all, 0);
    Item(options, "Nur Abgeschlossene anzeigen")->trigger();
    EXPECT_EQ(Days(), 0);
    options = Menu(pmcwttOptionsOpenPopupmenu);
    EXPECT_TRUE(Item(options, "Nur Abgeschlossene anzeigen")->isChecked());
    Item(options, "Nur nicht Abgeschlossenen anzeigen")->trigger();
    EXPECT_EQ(Days(), all);
    options = Menu(pmcwttOptionsOpenPopupmenu);
    EXPECT_FALSE(Item(options, "Nur Abgeschlossene anzeigen")->isChecked());
    EXPECT_TRUE(Item(options, "Nur nicht Abgeschlossenen anzeigen")->isChecked());
    Item(options, "Nur eigene Mitarbeiter anzeigen")->trigger();
    EXPECT_TRUE(HLWTHasOption(fBinding.Args.Filter.OptionsExt, wtoewttFilterBySupervisor));
}

// With the manual closing and the workflow the context menu of a day offers the confirmation of its month (the
// approval once something is confirmed); chosen, it asks the month's confirmation question.
TEST_P(WTDayTotalsKitWidget, TheContextMenuConfirmsTheMonth) {
    fProgram->WriteSystemSettings([](TSysConfiguration& s) {
        s.WTUseApprovementWorkflow = true;
        s.WTUserHasToConfirmTimes = true;
        s.WTSupervisorHasToApproveTimes = true;
        s.WTMonthEndClosingMode = wtmecmManual;
    });
    MeWith({hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::MonthEndConfirmOwnTimes,
            hlrights::MonthEndApproveTimes, hlrights::MonthEndAccountTimes});
    Open();
    fList->Core().SetFocusedKey(fList->Core().Nodes().Root().Children.front()->Key);
    const auto find = [&](const std::string& caption) -> std::optional<THLMenuItem> {
        for (const THLMenuItem& item : fList->Core().BuildContextMenu())
            if (item.Caption == caption) return item;
        return std::nullopt;
    };
    const std::optional<THLMenuItem> confirm = find("Zeiten bestätigen");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->Command, pmcwttConfirmTimes);
    EXPECT_TRUE(confirm->Visible);
    EXPECT_TRUE(confirm->Enabled);
    const std::optional<THLMenuItem> approve = find("Zeiten genehmigen");
    EXPECT_FALSE(approve && approve->Enabled) << "nothing confirmed to approve yet";
    // The command reaches the month's confirmation, which asks first and refuses a month with errors.
    fDialogs->Answers = {HLDialogIdYes};
    fList->Tree().ExecuteCommand(confirm->Command);
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_EQ(fDialogs->Shown[0].substr(0, fDialogs->Shown[0].find('|')), "Zeiten bestätigen - März 2026");
    ASSERT_EQ(fDialogs->Shown.size(), 2U);
    EXPECT_EQ(fDialogs->Shown[1].substr(0, fDialogs->Shown[1].find('|')), "Fehler in den Tagessummen");
    EXPECT_TRUE(TWTWorktimeTotals().MonthtotalRequestGet_Nr(A(), kUser, 2026, 3).empty());
}

// "Fehler ignorieren" needs its right: without it a day with an error offers no such item and the command writes
// nothing; with it the item is there and the day's errors are ignored.
TEST_P(WTDayTotalsKitWidget, IgnoringErrorsNeedsItsRight) {
    const std::string nr = Day(kUser, EncodeDate(2026, 3, 3), 8, 8, 0);
    ASSERT_TRUE(fList->Read(A()));
    for (THLWTDayTotals::Group& g : fBinding.Model.Groups)
        for (TWorktimetotalRec& d : g.Days)
            if (d.worktimetotal_nr == nr) d.warnings.Include(wtwtNotStampedOut);
    ASSERT_TRUE(fBinding.Show(fList->Core(), nr));
    fList->Core().SetFocusedKey(nr);
    const auto ignore = [&]() -> std::optional<THLMenuItem> {
        for (const THLMenuItem& item : fList->Core().BuildContextMenu())
            if (item.Caption == "Fehler ignorieren") return item;
        return std::nullopt;
    };
    const auto ignoredAt = [&] {
        return Text("select date_ignore_errors from worktimetotals where worktimetotal_nr = :nr", P(nr));
    };
    ASSERT_FALSE(fMe.HoldsRight(hlrights::IgnoreDayTotalErrors));
    EXPECT_FALSE(ignore()) << "no item without the right";
    fKit->ExecutePopupmenuCommand(pmcwttSetIgnoreError);
    EXPECT_TRUE(ignoredAt().empty()) << "the command refuses without the right";

    MeWith({hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::IgnoreDayTotalErrors});
    const std::optional<THLMenuItem> item = ignore();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->Visible);
    EXPECT_EQ(item->Command, pmcwttSetIgnoreError);
    fKit->ExecutePopupmenuCommand(pmcwttSetIgnoreError);
    EXPECT_FALSE(ignoredAt().empty());
}

// The recalculations by the view: a day and its month in the month view, a day and its week in the week view, the
// day and its year alone in the year view; the day's needs the right to edit daily totals (or the administrator),
// the month's and the year's beside the day's that right, which the administrator flag gives as every right.
TEST_P(WTDayTotalsKitWidget, TheRecalculationsFollowTheViewAndTheirRights) {
    const struct {
        TqdWTTreeWorktimeTotalsViewMode Mode;
        bool Edit, Admin;
        std::vector<std::string> Visible;
    } cases[] = {
        {wtvmMonth, true, false, {"Tag neu berechnen", "Monat neu berechnen"}},
        {wtvmWeek, true, false, {"Tag neu berechnen", "Woche neu berechnen"}},
        {wtvmYear, true, false, {"Tag neu berechnen", "Jahr neu berechnen"}},
        {wtvmMonth, false, false, {}},
        {wtvmMonth, false, true, {"Tag neu berechnen", "Monat neu berechnen"}},
        {wtvmYear, false, true, {"Tag neu berechnen", "Jahr neu berechnen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mode << " edit " << c.Edit << " admin " << c.Admin);
        // the user dialog's administrator flag on her row
        THLDBParams flag = P(kUser);
        flag.Add("admin", Variant(static_cast<std::int64_t>(c.Admin ? 1 : 0)));
        Exec("update users set admin = :admin where user_nr = :nr", flag);
        MeWith(c.Edit ? std::vector<std::string>{hlrights::ViewDayTotals, hlrights::EditDayTotals}
                      : std::vector<std::string>{hlrights::ViewDayTotals});
        ASSERT_EQ(fMe.Admin, c.Admin);
        fBinding.Args.Filter.ViewMode = c.Mode;
        ASSERT_TRUE(fList->Read(A()));
        ASSERT_FALSE(fList->Core().Nodes().Root().Children.empty());
        const THLTreeNode* first = nullptr;
        for (const THLTreeNode* node : fList->Core().Nodes().All())
            if (const TWorktimetotalRec* r = THLWTDayTotalsListBinding::RecordOf(*node); r && r->IsDay()) {
                first = node;
                break;
            }
        ASSERT_NE(first, nullptr);
        fList->Core().SetFocusedKey(first->Key);
        std::vector<std::string> visible;
        for (const THLMenuItem& item : fList->Core().BuildContextMenu())
            if (item.Caption.find("neu berechnen") != std::string::npos && item.Visible)
                visible.push_back(item.Caption);
        EXPECT_EQ(visible, c.Visible);
    }
}

// The month-closing switches, the workflow columns and the absence rights come from the system settings and the
// user the kit is made with, without a host setting them.
TEST_P(WTDayTotalsKitWidget, TheKitTakesTheClosingSettingsFromTheSystemSettings) {
    fProgram->WriteSystemSettings([](TSysConfiguration& s) {
        s.WTUseApprovementWorkflow = true;
        s.WTUserHasToConfirmTimes = true;
        s.WTSupervisorHasToApproveTimes = true;
        s.WTUserCanAccountOwnTimes = true;
        s.WTMonthEndClosingMode = wtmecmManual;
    });
    Open();
    EXPECT_TRUE(fKit->Workflow);
    EXPECT_TRUE(fKit->ConfirmRequired);
    EXPECT_TRUE(fKit->ApproveRequired);
    EXPECT_TRUE(fKit->OwnClosing);
    EXPECT_EQ(fKit->ClosingMode, wtmecmManual);
    EXPECT_TRUE(fBinding.Workflow) << "the workflow columns";
    EXPECT_TRUE(fBinding.MayEditAbsence) << "edit daily totals and absences";
}

// Closing one's own month without the workflow: "Monat abschließen" from the day's context menu closes it.
TEST_P(WTDayTotalsKitWidget, TheContextMenuClosesTheOwnMonth) {
    MeWith({hlrights::ViewDayTotals, hlrights::EditDayTotals});
    // the settings dialog lets users close their own months by hand, the open days' errors not in the way
    fProgram->WriteSystemSettings([](TSysConfiguration& s) {
        s.WTUserCanAccountOwnTimes = true;
        s.WTMonthEndClosingMode = wtmecmManual;
        s.WTAccountOnlyWhenNoErrors = false;
    });
    Open();
    fList->Core().SetFocusedKey(fList->Core().Nodes().Root().Children.front()->Key);
    std::optional<THLMenuItem> close;
    for (const THLMenuItem& item : fList->Core().BuildContextMenu())
        if (item.Caption == "Monat abschließen") close = item;
    ASSERT_TRUE(close);
    EXPECT_EQ(close->Command, pmcwttAccountTimes);
    ASSERT_TRUE(close->Enabled);
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdYes, HLDialogIdYes};
    fList->Tree().ExecuteCommand(close->Command);
    TWTWorktimeTotals totals;
    const std::string nr = totals.MonthtotalRequestGet_Nr(A(), kUser, 2026, 3);
    ASSERT_FALSE(nr.empty());
    EXPECT_FALSE(RequestColumn(nr, "accountedby_nr").empty());
}

// The captions of the items between separators, group by group.
std::vector<std::vector<std::string>> Groups(const THLMenuItems& items) {
    std::vector<std::vector<std::string>> groups(1);
    for (const THLMenuItem& item : items) {
        if (item.IsSeparator()) {
            if (!groups.back().empty()) groups.emplace_back();
            continue;
        }
        groups.back().push_back(item.Caption);
    }
    if (groups.back().empty()) groups.pop_back();
    return groups;
}

// The absence types in their groups: the common ones in their order, the others, special leave, short work; no
// holiday, no unknown, no inactive type. Over the absence column of a day the menu holds them alone, with the rights
// to set absences; elsewhere, or without those rights, the whole menu comes with them in "Abwesenheit setzen".
TEST_P(WTDayTotalsKitWidget, TheAbsenceTypesInTheirGroupsAndAloneOverTheAbsenceColumn) {
    for (const auto& [nr, shortcut, name, active] :
         {std::tuple{std::string(kSick), "K", "Krank", 1}, std::tuple{std::string(kVacation), "U", "Urlaub", 1},
          std::tuple{std::string("{523808B2-78C4-4231-84C7-90BCB97CE460}"), "VT", "Verfügungstag", 1},
          std::tuple{std::string("{66E368F4-416A-4996-86DA-DBF5831E71AB}"), "F", "Feiertag", 1},
          std::tuple{std::string(kTraining), "FB", "Fortbildung", 1},
          std::tuple{std::string("{979D195F-F5B6-4F62-9E7C-E038E242C885}"), "DR", "Dienstreise", 1},
          std::tuple{std::string(kParental), "Ez", "Elternzeit", 0},
          std::tuple{std::string("{21C18076-BB3F-4D5F-9383-53165466D42D}"), "UT", "Todesfall", 1},
          std::tuple{std::string(kWedding), "UH", "Hochzeit", 1},
          std::tuple{std::string(kShortwork), "KUG", "Kurzarbeit", 1},
          std::tuple{std::string("{FC823FBE-D2B1-4FEF-AC60-8F150A11760C}"), "?", "Unbekannt", 1}})
        Insert("absencetypes", {V("absencetype_nr", nr), V("shortcut", shortcut), V("absencetypename", name),
                                I("category", 0), I("active", active)});
    ReadAbsencetypes(A());
    const std::vector<std::vector<std::string>> expected = {{"< Keine >"},
                                                            {"Krank (K)", "Urlaub (U)", "Verfügungstag (VT)"},
                                                            {"Dienstreise (DR)", "Fortbildung (FB)"},
                                                            {"Todesfall (UT)", "Hochzeit (UH)"},
                                                            {"Kurzarbeit (KUG)"}};
    fList->Core().SetFocusedKey(fList->Core().Nodes().Root().Children.front()->Key);
    const auto submenu = [](const THLMenuItems& items) {
        for (const THLMenuItem& item : items)
            if (item.Caption == "Abwesenheit setzen") return Groups(item.Items);
        return std::vector<std::vector<std::string>>();
    };
    EXPECT_EQ(Groups(fList->Core().BuildContextMenu(wtdtcAbsencetype)), expected) << "the types alone";
    EXPECT_EQ(submenu(fList->Core().BuildContextMenu(wtdtcDate)), expected) << "over another column";
    MeWith({hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::NewAbsence});
    EXPECT_EQ(submenu(fList->Core().BuildContextMenu(wtdtcAbsencetype)), expected)
        << "without the right to edit absences the whole menu";
}

// The groupings each view mode can show, the month closing with the workflow only.
TEST_P(WTDayTotalsKitWidget, TheGroupingsFollowTheViewModeAndTheWorkflow) {
    const struct {
        TqdWTTreeWorktimeTotalsViewMode Mode;
        bool Workflow;
        std::vector<std::string> Captions;
    } cases[] = {
        {wtvmWeek, true, {"&Keine", "Mitarbeiter"}},
        {wtvmMonth, false, {"&Keine", "Mitarbeiter", "Kalenderwoche", "Monat/Jahr"}},
        {wtvmMonth, true, {"&Keine", "Mitarbeiter", "Kalenderwoche", "Monat/Jahr", "Monatsabschluss"}},
        {wtvmYear, false, {"&Keine", "Mitarbeiter", "Kalenderwoche", "Monat/Jahr", "Jahr"}},
        {wtvmAll, true, {"&Keine", "Mitarbeiter", "Kalenderwoche", "Monat/Jahr", "Jahr", "Monatsabschluss"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mode << " " << c.Workflow);
        fBinding.Args.Filter.ViewMode = c.Mode;
        fKit->Workflow = c.Workflow;
        std::vector<std::string> captions;
        for (const THLMenuItem& item : fKit->GroupByMenu())
            if (!item.IsSeparator()) captions.push_back(item.Caption);
        EXPECT_EQ(captions, c.Captions);
    }
}

// "Freie Eingabe" asks for the range and limits the list to it; cancelled, the filter stays.
TEST_P(WTDayTotalsKitWidget, TheUserDefinedDateFilterAsksForItsRange) {
    std::vector<std::pair<TDateTime, TDateTime>> answers = {{EncodeDate(2026, 3, 10), EncodeDate(2026, 3, 2)}};
    Open([&answers](THLWTDayTotalsListBinding& b, THLWTDayTotalsKit& kit) {
        b.Args.Filter.ViewMode = wtvmAll;
        b.Args.Filter.OptionsExt |= HLWTOption(wtoewttShowDateFilter) | HLWTOption(wtoewttShowDateFilterUserdefined);
        kit.Actions().InputDateRange = [&answers](TDateTime& from, TDateTime& till) {
            if (answers.empty()) return false;
            std::tie(from, till) = answers.front();
            answers.erase(answers.begin());
            return true;
        };
    });
    QMenu* menu = Menu(pmcwttFilterDateOpenPopupmenu);
    ASSERT_NE(menu, nullptr);
    QAction* own = Item(menu, "Freie Eingabe");
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->isEnabled());
    own->trigger();
    EXPECT_EQ(fBinding.Args.Filter.FilterDate, hlfdDateUserdefined);
    const std::vector<TDateTime> days = ListedDays();
    ASSERT_FALSE(days.empty());
    for (TDateTime d : days) {
        EXPECT_GE(d, EncodeDate(2026, 3, 2));
        EXPECT_LE(d, EncodeDate(2026, 3, 10));
    }
    Item(Menu(pmcwttFilterDateOpenPopupmenu), "Freie Eingabe")->trigger(); // cancelled
    EXPECT_EQ(fBinding.Args.Filter.FilterDateFrom, EncodeDate(2026, 3, 2));
    EXPECT_EQ(fBinding.Args.Filter.FilterDateTill, EncodeDate(2026, 3, 10));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WTDayTotalsKitWidget, ::testing::Values(hldbSQLite), KindLabel);

} // namespace hl::test::wtdaytotals
