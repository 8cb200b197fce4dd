// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the dialogs of the work-time master data and the two time-entry
// dialogs the lists open, each opened by the program's opener as its list opens it: a new company site,
// department, workplace, overtime rule, break rule, day and week model; Anna's employment, overtime account and
// vacation account; the time entries added afterwards and a time entry split; the main project's history entry and a
// reminder of the project. Every enabled button shows an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/history/widgets/FormHistoryEdit.h"
#include "screens/timestamps/widgets/FormTimeAdd.h"
#include "screens/timestamps/widgets/FormTimestampSplit.h"
#include "screens/worktimemaster/widgets/FormWTEmploymentEdit.h"
#include "screens/worktimemaster/widgets/FormWTOrgEdit.h"
#include "screens/worktimemaster/widgets/FormWTOvertimeAccountEdit.h"
#include "screens/worktimemaster/widgets/FormWTRuleEdits.h"
#include "screens/worktimemaster/widgets/FormWTVacationAccountEdit.h"
#include "screens/worktimemaster/widgets/FormWTWorkmodelDayEdit.h"
#include "screens/worktimemaster/widgets/FormWTWorkmodelWeekEdit.h"

namespace hl::test::library {
namespace {

// The time entries' window reads its list just after it showed.
constexpr int kListReads = 150;

// The rows are built once, on the first call, and shared by reference with the registration and
// the test below. Building them opens nothing: each lambda runs only when it is called with a
// sweep, so it reads the connection, user and settings of the fixture passed in. The braces left
// empty stand where other sweep tables name a function that returns a widget; here the lambda
// shows its dialog itself.
const std::vector<TSweepRow>& MasterDataRows() {
    static const std::vector<TSweepRow> rows = {
        {"Standort",
         "",
         {},
         2,
         [](Sweep& s) {
             // The key lives only as long as this call, so no later row can refer to the record
             // created here and every row has to work without the others' results.
             std::string key;
             ShowWTCompanysiteNew(nullptr, key, *s.Connection(), s.Context());
         }},
        {"Abteilung",
         "",
         {},
         2,
         [](Sweep& s) {
             std::string key;
             ShowWTDepartmentNew(nullptr, key, std::string(), *s.Connection(), s.Context());
         }},
        {"Arbeitsplatz",
         "",
         {},
         2,
         [](Sweep& s) {
             std::string key;
             ShowWTWorkplaceNew(nullptr, key, std::string(), std::string(), *s.Connection(), s.Context());
         }},
        {"Überstundenregelung",
         "",
         {},
         2,
         [](Sweep& s) {
             std::string key;
             ShowWTOvertimeRuleNew(nullptr, key, s.Connection(), &s.Me());
         }},
        {"Pausenregelung",
         "",
         {},
         2,
         [](Sweep& s) {
             std::string key;
             ShowWTBreaktimeRuleNew(nullptr, key, s.Connection(), &s.Me());
         }},
        {"Tagesmodell",
         "",
         {},
         2,
         [](Sweep& s) {
             std::string key;
             ShowWTWorkmodelDayNew(nullptr, key, s.Connection(), &s.Me());
         }},
        {"Wochenmodell",
         "",
         {},
         2,
         [](Sweep& s) {
             std::string key;
             ShowWTWorkmodelWeekNew(nullptr, key, s.Connection(), &s.Me());
         }},
        {"Beschäftigung",
         "",
         {},
         2,
         [](Sweep& s) { ShowWTEmploymentEdit(nullptr, Id(150), s.Connection(), &s.Me(), &s.Sys(), s.Context()); }},
        {"Überstundenkonto",
         "",
         {},
         2,
         [](Sweep& s) { ShowWTOvertimeaccountEdit(nullptr, Id(186), s.Connection(), &s.Me(), &s.Sys(), s.Context()); }},
        {"Urlaubskonto",
         "",
         {},
         2,
         [](Sweep& s) { ShowWTVacationaccountEdit(nullptr, Id(155), s.Connection(), &s.Me(), &s.Sys(), s.Context()); }},
        {"Zeiten nachtragen",
         "",
         {},
         2,
         [](Sweep& s) {
             // The environment holds pointers into the sweep, which outlives the call; the
             // environment itself lives on the lambda's stack.
             THLTimeAddEnv env;
             env.Connection = s.Connection();
             env.Context = s.Context();
             env.Sys = &s.Sys();
             env.Settings = &s.Settings();
             // Client 5, the main project 21 and user 1 (Anna) are fixture records, so they have
             // to exist before the row runs.
             ShowTimeAdd(nullptr, Id(5), Id(21), std::string(), Id(1), Date(), 0, 0, std::string(), env);
         },
         kListReads},
        {"Zeiteintrag teilen",
         "",
         {},
         2,
         [](Sweep& s) {
             std::string key;
             THLTimestampDialogEnv env;
             env.Connection = s.Connection();
             env.Context = s.Context();
             env.Sys = &s.Sys();
             env.Settings = &s.Settings();
             // Splitting starts from an existing time entry, number 91, unlike the rows above that
             // create a record from nothing.
             ShowTimestampSplit(nullptr, Id(91), key, env);
         }},
        {"Historieneintrag",
         "",
         {},
         2,
         [](Sweep& s) {
             THLHistoryEditArgs args;
             // Only the number is set, so the dialog gets entry 84 and the defaults for everything
             // else.
             args.History_Nr = Id(84);
             THLHistoryDialogEnv env;
             env.Connection = s.Connection();
             env.User = &s.Me();
             env.Opener = s.Context();
             ShowHistoryEdit(nullptr, args, env);
         }},
        {"Erinnerung",
         "",
         {},
         2,
         [](Sweep& s) {
             std::string key;
             // Table name and key together tie the reminder to its record: "projects" with 21 is
             // the main project.
             ShowReminderEdit(nullptr, s.Connection(), s.Me(), s.Context(), key, "Neubau", "projects", Id(21));
         }},
    };
    return rows;
}
// Constructed during static initialisation. It takes the function and not the vector, so the table
// exists whenever it is asked for, whatever the order in which globals are set up.
const TSwept kMasterDataRowsSwept(&MasterDataRows);

class SweepMasterData : public Sweep {
protected:
    void BeforeInstall() override { RecordWorktime(); }
    void SetUp() override {
        Sweep::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts would run on a half-prepared fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        // The fixed numbers in the table, such as 150, 155 and 186, must exist once these calls
        // are done; renumbering a record means changing its row too.
        AddRecords();
        AddWorktimeRecords();
        AddWorkMonthRecords();
    }
};

// All rows share one fixture and run in table order, so what one dialog saves is still in the
// database for the next.
TEST_P(SweepMasterData, EveryEnabledButtonShowsAnEffect) {
    for (const TSweepRow& row : MasterDataRows()) SweepRow(row);
}

// The name generator ignores its parameter, which works for a single kind: a second value would
// also be named SQLITE, and GoogleTest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Kinds, SweepMasterData, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
