#pragma once
// The time measurement: starting a project (optionally with one of its tasks) writes a running time entry, a row
// of `times` with `fromtime` set and `tilltime` empty; stopping it books the minutes (pauses taken off, the
// project's rounding rule applied) and adds them to the totals of project, assignment and task; a pause marks the
// running entry (or starts the configured pause project).
//
// Design
// - Every operation works on the caller's connection for an explicit acting user (THLTimeContext); nothing reads
//   a process-wide user. The database is the one source of truth for what runs: the running entry of a user is
//   always read from `times`. THLTimeSession mirrors it for the screens of one session (the desktop keeps one for
//   its user; a server request makes a fresh one) together with the session's own switches (what ran before,
//   quick start, the automatic pause, the re-entry guards).
// - A user has at most one running entry, guarded in the database: the start locks the user's row in `users`
//   (its first statement updates that row) inside the transaction that looks for an open entry and inserts the
//   new one, so two starts at once for one user, on any connections, leave one running entry.
// - Every change of several rows runs in one transaction; a failure leaves nothing half done and gives false.
// - Questions and messages go through the interaction interface (core/qdHLDialogsExt.h) on the context's owner
//   form; the headless backend answers them with their default.
#include "core/HLDateTime.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <functional>
#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TConfiguration;
class TSysConfiguration;

// The booked minutes of one entry above which the stop reports a probable fault, and the cap it books at most.
inline constexpr int HLStopReportMinutes = 10080;
inline constexpr int HLStopCapMinutes = 32000;

// The time-measurement state of one session of a user: the running entry as last started or stopped here, and
// the session's switches.
struct THLTimeSession {
    std::string ActiveProjectNr, ActiveTodoNr, ActiveTimesNr, ActiveTodoText;
    std::string LastActiveProjectNr, LastActiveTodoNr; // what ran before the current project
    std::string CallProjectNr;                         // the project last started from a telephone call
    bool ActiveProjectIsInterrupt = false;
    bool QuickStartRunning = false;
    bool StartInProgress = false, StopInProgress = false;
    bool StandbyActive = false; // the computer suspends or resumes: no start meanwhile
    TDateTime AutoPauseStamp = 0;
    bool AutoPauseActive = false;
    std::string UserActivityNr; // the user's default activity (`users.activity_nr`)
    bool NoDialogs = false;     // the record dialogs of start and stop stay closed (automatic runs)
};

// --- what the time measurement needs of the desktop ---------------------------------------------------------------
// The record dialogs after a start and at a stop, the progress check, the split dialog, the project and client
// pickers and the screen lock belong to the desktop, which registers its implementation. The default one opens
// nothing (false) and locks nothing.
enum class THLTimeMeasureDialog { HistoryEdit, TimeEdit };
class THLTimeMeasureDialogs {
public:
    virtual ~THLTimeMeasureDialogs() = default;
    // ShowHistoryEdit: a new history entry of the project for the time entry, preset with the text, asked at the
    // start (atStart) or at the stop of the measurement; true on OK.
    virtual bool ShowHistoryEdit(THLDialogOwner owner, const std::string& projectNr, const std::string& timesNr,
                                 const std::string& text, bool atStart);
    // The time-entry dialog on the entry, the text added to its comment; true on OK.
    virtual bool ShowTimeEdit(THLDialogOwner owner, const std::string& timesNr, const std::string& text);
    // True while that dialog is the active form: no second one opens.
    virtual bool IsActiveForm(THLTimeMeasureDialog dialog);
    // The project progress check; true on OK.
    virtual bool CheckProjectProgress(THLDialogOwner owner, const std::string& projectNr);
    // The split dialog on the entry; true when it split, newTimesNr then the second part.
    virtual bool SplitTimestamp(THLDialogOwner owner, const std::string& timesNr, std::string& newTimesNr);
    // ShowProjectPicker: caption and prompt, the projects of the client offered first (empty: any); true when a
    // project was chosen.
    virtual bool PickProject(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                             const std::string& clientNr, std::string& projectNr);
    // ShowClientPicker: caption and prompt; true when a client was chosen.
    virtual bool PickClient(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                            std::string& clientNr);
    // Locks the workstation.
    virtual void LockWorkstation();
};
// The installed dialogs (the default ones until another is installed).
std::shared_ptr<THLTimeMeasureDialogs> HLTimeMeasureDialogs();
// Installs dialogs (null: back to the default ones). Start-up and tests only.
void HLSetTimeMeasureDialogs(std::shared_ptr<THLTimeMeasureDialogs> dialogs);

// What an operation acts with: the caller's connection, the acting user (rights, messages), the user's and the
// system's settings, the session state and the form messages belong to.
struct THLTimeContext {
    THLADConnection& Connection;
    const THLUserContext& User;
    const TConfiguration& Settings;
    const TSysConfiguration& Sys;
    THLTimeSession& Session;
    THLDialogOwner Owner = nullptr;
    // The acting user's parameters held in memory, when a session holds them (the desktop's); a parameter written
    // here ("LastClosed") goes into the user's stored settings as well.
    TqdMemIniFile* UserParams = nullptr;
};

// --- the running entry ------------------------------------------------------------------------------------------
// The user's running entry (open: `fromtime` set, `tilltime` null, not cancelled) and its project and task; empty
// when none runs or the user number is not a strict identifier.
std::string GetRunningTimesNr(THLADConnection& c, const std::string& userNr);
std::string GetRunningProjectNr(THLADConnection& c, const std::string& userNr);
std::string GetRunningTodoNr(THLADConnection& c, const std::string& userNr);
// Whether the user's running entry is paused (a pause in progress); false when none runs.
bool IsRunningTimestampPaused(THLADConnection& c, const std::string& userNr);
// The whole minutes the user's running entry has run from its start until now, less its pause; 0 when none runs.
int GetRunningMinutes(THLADConnection& c, const std::string& userNr, TDateTime now);
// The number of running entries of the user (one at most while the guard holds).
int CountRunningTimestamps(THLADConnection& c, const std::string& userNr);

// --- starting -----------------------------------------------------------------------------------------------------
struct THLStartRequest {
    std::string ProjectNr;       // taken from the task when a task is given
    std::string TodoNr;          // empty: no task
    std::string UserNr;          // empty: the acting user
    bool AskRetroactive = false; // offer the retroactive start
    bool NoRetroactive = false;  // never offer it
    std::string Comment;         // written into the entry
    TDateTime StartTime = 0;     // 0: now
    std::string ActivityNr;      // empty: the session's default activity
    std::string PricegroupNr;    // empty: the assignment's, the user's, the default price group
    std::string Location;        // empty: none
};
// Starts a measurement: the checks of the project and task (each refusal a message, false), the retroactive
// start, the stop of the entry that runs (it ends where the new one begins), then in one transaction under the
// user's row lock: an open entry left in the database is taken over, else the new running entry is inserted with
// its price group, activity, location and time zone; the assignment's start stamps and the user's active and
// last active project are written. True when a measurement runs.
bool StartProject(const THLTimeContext& ctx, const THLStartRequest& request);

// --- stopping -----------------------------------------------------------------------------------------------------
struct THLStopOptions {
    std::string UserNr;      // empty: the acting user
    bool NoFollowUp = false; // no follow-up start after the stop
    bool Silent = false;     // no confirmation before stopping the stop project
    std::string Comment;     // written into the entry
    bool KeepEnd = false;    // when rounding keep the end and move the start
};

// The figures of a stop, computed from the entry's start, the stop time, its pause and the rounding rule.
struct THLStopFigures {
    TDateTime Start = 0, End = 0; // as booked (whole minutes)
    TDateTime EndBeforeRounding = 0;
    int RawMinutes = 0; // from start to stop, before cap and pause
    int Minutes = 0;    // booked minutes (pause taken off, rounded)
    int Pause = 0;
    bool Discard = false;      // under one minute: the entry is deleted
    bool Reported = false;     // above one week: a probable fault, reported
    bool PauseDropped = false; // a pause not below the minutes is dropped and reported
    bool Rounded = false;      // the rounding changed the minutes
};
// roundMode 0: no rounding (otherwise the modes of HLRoundMinutes); a flat-rate project is never rounded.
THLStopFigures HLComputeStopFigures(TDateTime start, TDateTime stop, int pause, int roundMode, int billingUnit,
                                    int threshold, bool flatRate, bool keepEnd);

// Stops the user's running entry at stopTime (0: now; the caller gets the time used back, the end before rounding
// when the project rounds): under one minute the entry is deleted; otherwise it is booked and the minutes are
// added to the totals of project, assignment and task, all in one transaction. Not re-entrant per session (a stop
// while a stop runs gives false). Without rounding the overlap check runs and may refuse (false, the entry stays
// open). A follow-up project starts afterwards when configured. True when an entry was stopped.
bool HLBLProjectStop(const THLTimeContext& ctx, TDateTime& stopTime, const THLStopOptions& options);
bool StopProject(const THLTimeContext& ctx);

// --- pausing ------------------------------------------------------------------------------------------------------
// With a pause project configured: starts it (end-only: nothing; with LockWorkstationOnPause the screen locks), or
// when it runs starts again what ran before; false in these cases. Otherwise a pause of the running entry starts
// (no pause in progress and not end-only, or a pause time given: at that time or now; the screen locks as above)
// or ends: its whole minutes are added to `minutespause`; with askIdle and UseIdlePauseShowMenu, a pause of at
// least UseIdlePauseShowMenuMinutes asks first whether to drop it, accept it or book part of it on another
// project. True when something was written.
bool PauseRunningTimestamp(const THLTimeContext& ctx, bool endOnly, TDateTime pauseTime = 0,
                           const std::string& userNr = std::string(), bool askIdle = false);

// Discards the running entry: after the question it is stopped and cancelled. True when cancelled.
bool DiscardRunningTimestamp(const THLTimeContext& ctx);

// --- corrections of the running entry (the acting user's) ---------------------------------------------------------
// Stops the running entry at the end, which must lie after its start ("Zeitstempel kürzen"); true when stopped.
bool ShortenRunningTimestamp(const THLTimeContext& ctx, TDateTime end);
// Opens the split dialog on the running entry; true when it split (both parts are announced as new).
bool SplitRunningTimestamp(const THLTimeContext& ctx);
// Stops the running entry and moves it to the project and task (empty: the running project's, without a task /
// keeping the project); true when moved.
bool RebookRunningTimestamp(const THLTimeContext& ctx, const std::string& projectNr,
                            const std::string& todoNr = std::string());
// Stops another user's running entry at the end, which must lie after its start; after the question
// ("Fremden Zeitstempel abschließen"). True when stopped.
bool StopOtherUsersTimestamp(const THLTimeContext& ctx, const std::string& timesNr, TDateTime end);
// The same with the end asked after the question (the entry's start given, the end preset with now; false when
// cancelled), again after an end that is not after the start or that the stop refused.
using THLAskStopEnd = std::function<bool(TDateTime start, TDateTime& end)>;
bool StopOtherUsersTimestamp(const THLTimeContext& ctx, const std::string& timesNr, const THLAskStopEnd& askEnd);

// --- quick start ----------------------------------------------------------------------------------------------
// Creates a quick-start project for the client (empty: none) named after the present moment and starts it.
// True when it runs. When its entry is stopped (a minute or more), QuickStartAction decides what happens with the
// time: the user is asked (transfer, discard, move to another client, nothing), the project is only named, moved
// to another client and named, or its entry moved to a project the user picks.
bool StartQuickStartProject(const THLTimeContext& ctx, const std::string& clientNr);

} // namespace hl
