/*
 * Runs the real time-measurement functions against a database while the clock stands still and the
 * dialogs answer from a script. SetUp builds on the task fixture, then installs rights, dialogs,
 * clock and project data in that order; TearDown releases the clock before the base cleans up.
 * Start, Stop and the tests' own calls go through Ctx, and fSession carries the active entry from
 * one call to the next. Time passes only through Wait, so a test can expect exact minutes.
 */
#pragma once
// A database at the program's level for the time measurement: a fixed clock, an explicit acting user with the
// time-recording rights, own settings, the dialogs scripted, and a rounding, a flat-rate and a stop project beside
// the task fixture's projects.
#include "core/HLClock.h"
#include "core/datefuncCalendar.h"
#include "data/HLDBRightNames.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/HLFuncsTimestampOps.h"
#include "model/tests/HLFuncsTaskTestBase.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <latch>
#include <mutex>
#include <thread>

namespace hl::test::timemeasure {

using namespace hl::test::tasks;
using namespace std::chrono;

const std::string kRound = Id(23), kFlat = Id(24), kStopProject = Id(25);

// Answers every message with the next scripted button, else a fixed one, and every input dialog with the next scripted
// text (or cancels when none is left); keeps what was shown.
class TDialogs : public THLDialogInteraction {
public:
    // The lock is for starts that run on two threads and may both show a message. Tests read the
    // lists without it, so only once such threads are joined.
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        std::lock_guard<std::mutex> lock(fMutex);
        Captions.push_back(dialog.Instruction);
        Texts.push_back(dialog.Content);
        if (Answers.empty()) return Answer;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    bool ExecuteInputDialog(THLInputDialogRequest& request) override {
        std::lock_guard<std::mutex> lock(fMutex);
        Inputs.push_back(request.Caption);
        Presets.push_back(request.Text);
        // A cancelled dialog leaves the request's text alone but has already been recorded in
        // Inputs and Presets.
        if (Replies.empty()) return false;
        request.Text = Replies.front();
        Replies.pop_front();
        return true;
    }
    void CloseMessageDialogs(TqdTaskDialogFormType) override {}
    bool IsLeftShiftDown() const override { return false; }
    std::string ApplicationTitle() const override { return "Horalog"; }
    // Compares the whole caption. Captions pile up during a test, so clear them before checking
    // for the same one again.
    bool Showed(const std::string& caption) const {
        for (const std::string& c : Captions)
            if (c == caption) return true;
        return false;
    }

    int Answer = HLDialogIdYes;
    std::deque<int> Answers; // taken first, one per message
    std::deque<std::string> Replies;
    std::vector<std::string> Captions, Texts, Inputs, Presets;

private:
    std::mutex fMutex;
};

class TimeMeasure : public TaskDatabase {
protected:
    void SetUp() override {
        TaskDatabase::SetUp();
        // A skip or a fatal failure leaves only the base's SetUp, so without this check the code
        // below would run on a half-built fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        Grant({hlrights::StartProjects, hlrights::DeleteTimestamps, hlrights::AddTimestamps, hlrights::EditTimestamps,
               hlrights::StartProjectsRetroactively});
        System([&](TSysConfiguration& written) { written.UseProjectAssignments = false; });
        fDialogs = std::make_shared<TDialogs>();
        HLSetDialogInteraction(fDialogs);
        Clock::SetFixed(system_clock::time_point(sys_days(year(2026) / 3 / 2)) + hours(9));
        AddProject(kRound, kRound, "Gerundet");
        AddProject(kFlat, kFlat, "Pauschal");
        AddProject(kStopProject, kStopProject, "Feierabend");
        // Covers the base fixture's projects too, so minute totals start at zero. It must come
        // before the next update, which adds rounding to two projects.
        Exec("update projects set timeaccount = 1, minutesneeded = 0");
        Exec("update projects set timeaccount = 1, minutesneeded = 0, fulltimestampmode = 4, billingunit = 0, "
             "fulltimestampthreshold = 1 where project_nr in (:r, :f)",
             P({{"r", Variant(kRound)}, {"f", Variant(kFlat)}}));
        Exec("update projects set flatrateprice = 500 where project_nr = :f", P({{"f", Variant(kFlat)}}));
        Exec("update todo set minutesneeded = 0");
    }
    void TearDown() override {
        // The clock is shared by the whole process; left fixed, it would reach into later tests.
        Clock::Reset();
        TaskDatabase::TearDown();
    }

    // Built anew for each call, with the settings as Config and Sys give them at that moment.
    THLTimeContext Ctx() { return THLTimeContext{*C(), fMe, Config(), Sys(), fSession, nullptr}; }
    bool Start(const std::string& project, const std::string& todo = std::string()) {
        THLStartRequest r;
        r.ProjectNr = project;
        r.TodoNr = todo;
        return StartProject(Ctx(), r);
    }
    bool Stop() { return StopProject(Ctx()); }
    static void Wait(seconds s) { Clock::Advance(duration_cast<milliseconds>(s)); }
    // Counts from the current clock, so the same argument means another time after a Wait: 40
    // minutes after a start, At(-10) is minute 30 of the entry.
    static TDateTime At(int minutes) { return AddMinutes(minutes, TruncToMinute(Now())); }

    int Running(const std::string& user = kMe) { return CountRunningTimestamps(*C(), user); }
    // A cancelled entry keeps its row with storniert set, so it has to be filtered out here.
    int Entries() { return Count("select count(*) from times where storniert is null"); }
    int Stored(const std::string& sql, const std::string& nr) { return Count(sql, P({{"n", Variant(nr)}})); }
    int EntryMinutes(const std::string& nr) {
        return Stored("select minutesneeded from times where times_nr = :n", nr);
    }
    int ProjectMinutes(const std::string& nr) {
        return Stored("select minutesneeded from projects where project_nr = :n", nr);
    }
    TDateTime EntryDate(const std::string& column, const std::string& nr) {
        // The column name goes into the SQL text as it is; pass literals only.
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from times where times_nr = :n",
                                     P({{"n", Variant(nr)}}), std::string(), TDateTime(0), true);
    }
    // A finished entry of the user.
    std::string AddEntry(const std::string& project, TDateTime from, TDateTime till, const std::string& user = kMe) {
        // A till of 0 is stored as null and gives an open entry. The stored minutes are 0 whatever
        // the span.
        const std::string nr = CreateGUIDString();
        TDataBuilder(C())
            .TimeEntry(user, project)
            .Key(nr)
            .Task("{11111111-1111-1111-1111-111111111111}")
            .From(from)
            .Set({{"tilltime", till == 0 ? Variant() : Variant::FromDateTime(till)},
                  {"minutesneeded", 0},
                  {"minutespause", 0},
                  {"state", 0}})
            .Insert();
        return nr;
    }
    // A second connection to the same database.
    std::unique_ptr<THLADConnection> OpenSecond() {
        auto c = Open(fParams);
        // The search path belongs to one connection, so a new one has to be pointed at the test's
        // schema again.
        if (fKind == hldbPostgreSQL) c->ExecuteDirect("set search_path to " + fOwnName);
        return c;
    }

    THLTimeSession fSession;
    std::shared_ptr<TDialogs> fDialogs;
};

} // namespace hl::test::timemeasure
