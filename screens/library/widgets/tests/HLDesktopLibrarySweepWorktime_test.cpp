// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the work-time windows with the library installed, each opened by the
// program's opener as a user opens it: the user dialog's work-time pages (the daily totals and the clock stamps of
// the month, the vacation accounts with the vacation taken, the vacation requests) on Anna's day of today, her
// stamps, her vacation and her request; the daily total dialog and its stamps page; the vacation request dialog.
// Every enabled entry of their lists' toolbars and context menus, and every enabled button, shows an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/worktime/widgets/FormWTAbsenceEdit.h"
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"
#include "screens/worktime/widgets/FormWTFullDayEntry.h"
#include "screens/worktime/widgets/FormWTOvertimeEdit.h"
#include "screens/worktime/widgets/FormWTPairEdit.h"
#include "screens/worktime/widgets/qdWTAbsencesTeamTree.h"
#include "screens/worktimemaster/HLWTConfigDialog.h"
#include "screens/worktimemaster/HLWTVacationAccountList.h"
#include "screens/worktimemaster/widgets/FormWTConfig.h"
#include "screens/worktimemaster/widgets/qdWTTreeVacationaccounts.h"

#include <algorithm>
#include <optional>

namespace hl::test::library {
namespace {

// Anna's user dialog, opened by the program's opener of a user record.
void UserDialog(Sweep&) {
    HLOpenDialogOfItem(nullptr, hlitUser, Id(1));
}

// Today's daily total of Anna's, as the daily totals list opens it.
void DayTotalDialog(Sweep& s) {
    ShowWorktimetotalEdit(nullptr, Id(151), s.Connection(), &s.Me(), s.Context());
}

// Anna's vacation request, by the program's opener of a vacation request.
void VacationRequestDialog(Sweep& s) {
    HLOpenVacationRequestDialog(s.Context(), nullptr, Id(160));
}

// Anna's vacation block, as the absence lists open it.
void AbsenceDialog(Sweep& s) {
    ShowAbsenceEdit(nullptr, Id(185), s.Connection(), &s.Me(), &s.Sys(), s.Context());
}

// Today's come and go stamps of Anna's as a pair, as the clock-stamp list opens it.
void PairDialog(Sweep& s) {
    ShowWorktimestampEditPair(nullptr, Id(1), Id(152), Id(153), Date(), s.Connection(), &s.Me(), &s.Sys(), s.Context());
}

// A full day's entry for Anna on a day of this month without stamps, as the clock-stamp list opens it.
void FullDayDialog(Sweep& s) {
    std::string total;
    ShowWorktimestampAddFull(nullptr, total, Id(1), Date() + 7, s.Connection(), &s.Me(), &s.Sys(), s.Context());
}

// Anna's manual overtime booking, as the overtime account opens it.
void OvertimeDialog(Sweep& s) {
    ShowOvertimeEdit(nullptr, Id(187), s.Connection(), &s.Me());
}

// The work-time settings, as the user dialog's stamp-card button opens them.
void ConfigDialog(Sweep& s) {
    ShowWTConfig(nullptr, -1, s.Connection(), &s.Me(), s.Context());
}

const std::vector<TSweepRow>& WorktimeRows() {
    static const std::vector<TSweepRow> rows = {
        {"Mitarbeiter", "Tagessummen", {}, 3, UserDialog},
        {"Mitarbeiter", "Zeitstempel", {}, 3, UserDialog},
        {"Mitarbeiter", "Urlaubskonto", {}, 3, UserDialog},
        {"Mitarbeiter", "Urlaubsanträge", {}, 3, UserDialog},
        {"Tagessumme", "", {}, 2, DayTotalDialog},
        {"Tagessumme", "Zeitstempel", {}, 2, DayTotalDialog},
        {"Urlaubsantrag", "", {}, 2, VacationRequestDialog},
        {"Mitarbeiter", "Arbeitszeiterfassung", {}, 8, UserDialog},
        {"Urlaubseintrag", "", {}, 2, AbsenceDialog},
        {"Ändern Kommt/Geht", "", {}, 2, PairDialog},
        {"Nachtrag Kommt/Geht", "", {}, 2, FullDayDialog},
        {"Überstunden", "", {}, 2, OvertimeDialog},
        {"Mitarbeiter", "Beschäftigungen", {}, 2, UserDialog},
        {"Mitarbeiter", "Überstundenkonto", {}, 2, UserDialog},
    };
    return rows;
}
const TSwept kWorktimeRowsSwept(&WorktimeRows);

// The work-time settings load their pages a tenth of a second after they showed.
constexpr int kConfigLoads = 150;

// Every page of the work-time settings, and the dialog's own buttons.
const std::vector<TSweepRow>& ConfigRows() {
    static const std::vector<TSweepRow> rows = [] {
        std::vector<TSweepRow> pages;
        for (int page = 0; page < wtcpCount; ++page)
            pages.push_back({kWTConfigCaption, WTConfigPageCaption(page), {}, 1, ConfigDialog, kConfigLoads});
        pages.push_back({kWTConfigCaption, "", {}, 2, ConfigDialog, kConfigLoads});
        return pages;
    }();
    return rows;
}
const TSwept kConfigRowsSwept(&ConfigRows);

TEST_P(SweepWorktime, EveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : WorktimeRows()) SweepRow(row);
}

TEST_P(SweepWorktime, TheWorkTimeSettingsEveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : ConfigRows()) SweepRow(row);
}

// The user dialog opened by the program's opener shows the work-time page; on the vacation account page, edit
// opens the account's dialog and "Urlaub eintragen" the absence dialog of a new vacation block of the user.
TEST_P(SweepWorktime, TheUserDialogsVacationAccountOpensItsDialogs) {
    std::vector<std::string> opened;
    const TSweepRow row{"Mitarbeiter", "Urlaubskonto", {}, 1, UserDialog};
    const bool shown = InModal(row, [&](QWidget& window) {
        QWidget* page = ShowPage(window, "Urlaubskonto");
        ASSERT_NE(page, nullptr);
        auto* accounts = page->findChild<TqdWTTreeVacationaccounts*>("vtvVacationAccounts");
        ASSERT_NE(accounts, nullptr);
        ASSERT_TRUE(FocusRow(accounts->Tree(), Id(155)));
        for (const int command : {static_cast<int>(pmcvaEdit), static_cast<int>(pmcvaVacationAdd)}) {
            accounts->Core().ExecuteCommand(command);
            QCoreApplication::processEvents();
        }
        opened = fModals->Classes();
    });
    ASSERT_TRUE(shown);
    for (const char* dialog : {"hl::TfrmWTVacationaccountEdit", "hl::TfrmAbsenceEditWT"})
        EXPECT_NE(std::find(opened.begin(), opened.end(), dialog), opened.end())
            << dialog << " " << ::testing::PrintToString(opened);
}

// The vacation taken below the accounts is read as the program reads it: the calendar counts Anna's vacation day of
// the account's year by its absence type in the database; it has no printout, so no print is offered, neither on
// its toolbar nor in its menu.
TEST_P(SweepWorktime, TheVacationTakenBelowTheAccountsCountsTheDaysAndOffersNoPrint) {
    std::string vacation, sick;
    std::vector<std::string> toolbar, menu;
    ASSERT_TRUE(InModal({"Mitarbeiter", "Urlaubskonto", {}, 1, UserDialog}, [&](QWidget& window) {
        QWidget* page = ShowPage(window, "Urlaubskonto");
        ASSERT_NE(page, nullptr);
        auto* calendar = page->findChild<TqdWTAbsencesTeamTree*>("vtvAbsences");
        ASSERT_NE(calendar, nullptr);
        const THLTreeNode* row = calendar->Core().Nodes().Find(Id(1));
        ASSERT_NE(row, nullptr) << "Anna's row";
        vacation = row->Value(1);
        sick = row->Value(2);
        ASSERT_TRUE(FocusRow(calendar->Tree(), Id(1)));
        for (const QAction* a : calendar->Tree().Toolbar()->actions())
            if (a->isVisible() && !a->isSeparator()) toolbar.push_back(a->text().remove('&').toStdString());
        for (const THLMenuItem& item : calendar->Core().BuildContextMenu(0))
            if (!item.IsSeparator() && item.Visible) menu.push_back(item.Caption);
    }));
    EXPECT_EQ(vacation, "1") << "Urlaub";
    EXPECT_EQ(sick, "0") << "Krank";
    EXPECT_FALSE(toolbar.empty());
    EXPECT_EQ(std::find(toolbar.begin(), toolbar.end(), "Drucken"), toolbar.end()) << ::testing::PrintToString(toolbar);
    for (const std::string& caption : menu)
        EXPECT_EQ(caption.find("drucken"), std::string::npos) << ::testing::PrintToString(menu);
}

// Every item the work-time lists' context menus give for a focused row, by their menus' tables, on the user
// dialog's pages where the program shows them, with every right: the item is there, enabled by its rule. An item
// for which the page installs no work is greyed ("Mitarbeiter öffnen" in the employee's own dialog).
TEST_P(SweepWorktime, TheContextMenusOfTheWorkTimeListsGiveEveryItemOfARow) {
    const struct {
        const char* Page;
        const char* List;
        std::string Row;
        int Column;
        std::vector<std::pair<std::string, bool>> Items; // caption, enabled
    } cases[] = {
        // the vacation taken below the accounts, on Anna's vacation day of 2 January
        {"Urlaubskonto",
         "vtvAbsences",
         Id(1),
         3 + 1,
         {{"Neue Abwesenheit", true},
          {"Nachtrag", true},
          {"Abwesenheit setzen", true},
          {"Abwesenheit setzen/Urlaub (U)", true},
          {"Mitarbeiter öffnen", false},
          {"Urlaubskonto öffnen", true}}},
        // Anna's vacation request of next month (her own: no decision on it is hers; the reminders module off)
        {"Urlaubsanträge",
         "vtvVacationrequests",
         Id(160),
         0,
         {{"Bearbeiten", true},
          {"Neuer Antrag", true},
          {"Löschen", true},
          {"Mitarbeiter öffnen", true},
          {"Urlaubskonto öffnen", true},
          {"Liste drucken", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        std::map<std::string, bool> shown;
        ASSERT_TRUE(InModal({"Mitarbeiter", c.Page, {}, 1, UserDialog}, [&](QWidget& window) {
            QWidget* page = ShowPage(window, c.Page);
            ASSERT_NE(page, nullptr);
            QWidget* holder = page->findChild<QWidget*>(c.List);
            ASSERT_NE(holder, nullptr) << c.List;
            auto* tree = qobject_cast<TqdHLCustomTree*>(holder);
            if (!tree) tree = holder->findChild<TqdHLCustomTree*>();
            ASSERT_NE(tree, nullptr) << c.List;
            ASSERT_TRUE(FocusRow(*tree, c.Row)) << c.List;
            shown = MenuItems(tree->List().BuildContextMenu(c.Column));
        }));
        ExpectMenuItems(shown, c.Items);
    }
}

// Whether the context menu of the clock-stamp list on the page of the window, opened on its first row, has
// "Mitarbeiter öffnen" enabled; empty when the entry is not there.
std::optional<bool> OpenUserEnabled(QWidget& window, const std::string& page) {
    QWidget* shown = ShowPage(window, page);
    if (!shown) return std::nullopt;
    auto* stamps = shown->findChild<TqdHLCustomTree*>();
    if (!stamps || !FocusRow(*stamps, FirstRowKey(*stamps))) return std::nullopt;
    const std::unique_ptr<QMenu> menu(stamps->BuildMenu(stamps->List().BuildContextMenu(-1), nullptr));
    for (const QAction* a : menu->actions())
        if (a->text().remove('&').startsWith("Mitarbeiter öffnen") && a->isVisible()) return a->isEnabled();
    return std::nullopt;
}

// The clock stamps in the user dialog are the edited user's: their "Mitarbeiter öffnen" is disabled there (it would
// open the dialog already open); in the daily total's dialog it opens the employee's dialog.
TEST_P(SweepWorktime, TheUserDialogsStampsDoNotOpenTheUserDialogAgain) {
    std::optional<bool> inUserDialog, inDayTotal;
    ASSERT_TRUE(InModal({"Mitarbeiter", "Zeitstempel", {}, 1, UserDialog},
                        [&](QWidget& window) { inUserDialog = OpenUserEnabled(window, "Zeitstempel"); }));
    ASSERT_TRUE(InModal({"Tagessumme", "Zeitstempel", {}, 1, DayTotalDialog},
                        [&](QWidget& window) { inDayTotal = OpenUserEnabled(window, "Zeitstempel"); }));
    EXPECT_EQ(inUserDialog, std::optional<bool>(false));
    EXPECT_EQ(inDayTotal, std::optional<bool>(true));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepWorktime, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
