// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the work-time windows with the library installed, each opened by the
// program's opener as a user opens it: the user dialog's work-time pages (the daily totals and the clock stamps of
// the month, the vacation accounts with the vacation taken, the vacation requests) on Anna's day of today, her
// stamps, her vacation and her request; the daily total dialog and its stamps page; the vacation request dialog.
// Every enabled entry of their lists' toolbars and context menus, and every enabled button, shows an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"
#include "screens/worktimemaster/HLWTVacationAccountList.h"
#include "screens/worktimemaster/widgets/qdWTTreeVacationaccounts.h"

#include <algorithm>

namespace hl::test::library {
namespace {

// Anna's user dialog, opened by the program's opener of a user record.
void UserDialog(Sweep&) {
    HLOpenDialogOfItem(nullptr, hlitUser, Id(1));
}

// Today's daily total of Anna's, as the daily totals list opens it.
void DayTotalDialog(Sweep& s) {
    ShowWorktimetotalEdit(nullptr, Id(151), s.Connection(), &s.Me());
}

// Anna's vacation request, by the program's opener of a vacation request.
void VacationRequestDialog(Sweep& s) {
    HLOpenVacationRequestDialog(s.Context(), nullptr, Id(160));
}

const std::vector<TSweepRow>& WorktimeRows() {
    static const std::vector<TSweepRow> rows = {
        {"Mitarbeiter", "Tagessummen", {}, 3, UserDialog},   {"Mitarbeiter", "Zeitstempel", {}, 3, UserDialog},
        {"Mitarbeiter", "Urlaubskonto", {}, 3, UserDialog},  {"Mitarbeiter", "Urlaubsanträge", {}, 3, UserDialog},
        {"Tagessumme", "", {}, 2, DayTotalDialog},           {"Tagessumme", "Zeitstempel", {}, 2, DayTotalDialog},
        {"Urlaubsantrag", "", {}, 2, VacationRequestDialog},
    };
    return rows;
}

class SweepWorktime : public Sweep {
protected:
    void SetUp() override {
        fMe.WorktimeModuleActive = true; // Anna records her work time
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fSys.WTVacationRequestActive = true;
        AddRecords();
        AddWorktimeRecords();
    }
};

TEST_P(SweepWorktime, EveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : WorktimeRows()) SweepRow(row);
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

INSTANTIATE_TEST_SUITE_P(Kinds, SweepWorktime, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
