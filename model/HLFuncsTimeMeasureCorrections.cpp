// Corrections of the running entry and the quick start.
#include "core/HLFuncsPassword.h"
#include "core/HLIncludesEnums.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectOps.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLFuncsTimestampOps.h"
#include "model/HLItemChanged.h"

#include <algorithm>
#include <mutex>

namespace hl {

using namespace timedetail;

namespace {

// The project type that a quick-start project gets, provided an uncancelled row with this key
// exists in projecttypes. StartQuickStartProject checks that before using it.
constexpr const char* kQuickStartType = "{4C29EC00-9DB8-4664-A4C9-D02B01FC55F6}";

// Stops the entry that runs for the given user, who may be someone other than the acting one.
// NoFollowUp keeps the stop from starting a configured follow-up project for that user. The end is
// copied because HLBLProjectStop writes the time it really used back into its argument, and that
// value is dropped here.
bool StopAt(const THLTimeContext& ctx, const std::string& userNr, TDateTime end) {
    THLStopOptions o;
    o.UserNr = userNr;
    o.NoFollowUp = true;
    TDateTime stop = end;
    return HLBLProjectStop(ctx, stop, o);
}

// Moves a booked entry to the project and task (none: no task when the project changes); its booked minutes move
// with it, all in one transaction. True when moved.
bool MoveBookedEntry(const THLTimeContext& ctx, const TRunningRow& entry, const std::string& userNr,
                     const std::string& target, const std::string& todoNr) {
    // The entry must already be stopped when this runs: minutesneeded then holds what the stop
    // booked, with pause and rounding applied, and that is the amount the totals contain. Without
    // a value it counts as 0 and the totals stay as they are.
    const int minutes = HLDBOpenSQLFieldValue(&ctx.Connection, "select minutesneeded from times where times_nr = :t",
                                              Params({{"t", entry.TimesNr}}), std::string(), 0);
    // The totals and the entry change together or not at all. For an entry of 90 minutes, -90 goes
    // to the old project, assignment and task, then the row moves, then +90 goes to the new ones.
    // The sum over both projects therefore stays the same.
    return rowcopy::InTransaction(ctx.Connection, [&] {
        // The subtraction uses the project and task from the row read earlier, so it hits the
        // place where the minutes were added even though the entry is about to point elsewhere.
        HLAddStopMinutes(ctx.Connection, ctx.Sys, ctx.User.UserNr, entry.ProjectNr,
                         HLCheckGuidEmpty(entry.TodoNr) ? std::string() : entry.TodoNr, userNr, -minutes);
        // Leaving with false here must also undo the subtraction above, which is why both are in
        // the same transaction.
        if (!SetTimestampProject(ctx.Connection, entry.TimesNr, target, todoNr)) return false;
        const std::string newTodo =
            HLDBOpenSQLFieldValue(&ctx.Connection, "select todo_nr from times where times_nr = :t",
                                  Params({{"t", entry.TimesNr}}), std::string(), std::string());
        HLAddStopMinutes(ctx.Connection, ctx.Sys, ctx.User.UserNr, target,
                         HLCheckGuidEmpty(newTodo) ? std::string() : newTodo, userNr, minutes);
        return true;
    });
}

// Asks for the quick-start project's name; a name given (apostrophes become double quotes) replaces the old one.
void NameQuickStartProject(const THLTimeContext& ctx, const std::string& projectNr) {
    std::string name;
    // A cancelled dialog leaves the name the project was created with.
    if (!HLShowInputDialogOnForm(ctx.Owner, "Bezeichnung für Schnellstartprojekt eingeben", "Projektname:", name, false,
                                 0))
        return;
    // Cut to 250 characters first and trimmed afterwards, so a blank left at the cut goes too. An
    // input of blanks only becomes empty and is treated like no input.
    name = Trim(Utf8Copy(name, 1, 250));
    if (name.empty()) return;
    std::replace(name.begin(), name.end(), '\'', '"');
    THLDBParams p = Params({{"n", name}, {"p", projectNr}, {"w", ctx.User.UserNr}});
    // The condition skips the write when the name is unchanged, so lastchange keeps its value. The
    // null test is needed because in SQL a comparison of null with <> is not true, and a project
    // without a name would otherwise never get one.
    if (HLDBExecSql(&ctx.Connection,
                    "update projects set projectname = :n, lastchange = :utcnow, lastchangeby_nr = :w where "
                    "project_nr = :p and (projectname is null or projectname <> :n)",
                    p, true))
        HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, projectNr);
}

// The buttons of the quick-start question, in their order.
enum TQuickStartAnswer { qaTransfer, qaDiscard, qaMoveToClient, qaNothing };

// Guards gDialogs, both for its creation on first use and for its replacement.
std::mutex gDialogsGuard;
std::shared_ptr<THLTimeMeasureDialogs> gDialogs;

} // namespace

// --- the default dialogs: none open ---------------------------------------------------------------------------
bool THLTimeMeasureDialogs::ShowHistoryEdit(THLDialogOwner, const std::string&, const std::string&, const std::string&,
                                            bool) {
    // In this and the other defaults false reads like a dialog the user cancelled, so a caller
    // without desktop dialogs takes the same path as after a cancel.
    return false;
}

bool THLTimeMeasureDialogs::ShowTimeEdit(THLDialogOwner, const std::string&, const std::string&) {
    return false;
}

// No dialog can be open here, so this never holds back a caller.
bool THLTimeMeasureDialogs::IsActiveForm(THLTimeMeasureDialog) {
    return false;
}

bool THLTimeMeasureDialogs::CheckProjectProgress(THLDialogOwner, const std::string&) {
    return false;
}

bool THLTimeMeasureDialogs::SplitTimestamp(THLDialogOwner, const std::string&, std::string&) {
    return false;
}

bool THLTimeMeasureDialogs::PickProject(THLDialogOwner, const std::string&, const std::string&, const std::string&,
                                        std::string&) {
    return false;
}

bool THLTimeMeasureDialogs::PickClient(THLDialogOwner, const std::string&, const std::string&, std::string&) {
    return false;
}

void THLTimeMeasureDialogs::LockWorkstation() {}

// Creates the default implementation at the first call. The caller gets its own shared pointer, so
// the object stays alive while a dialog is in use even if another one is installed meanwhile. The
// lock covers only the fetch, not the dialog calls.
std::shared_ptr<THLTimeMeasureDialogs> HLTimeMeasureDialogs() {
    std::lock_guard lock(gDialogsGuard);
    if (!gDialogs) gDialogs = std::make_shared<THLTimeMeasureDialogs>();
    return gDialogs;
}

// Null merely empties the pointer; the next HLTimeMeasureDialogs call then builds a new default
// object.
void HLSetTimeMeasureDialogs(std::shared_ptr<THLTimeMeasureDialogs> dialogs) {
    std::lock_guard lock(gDialogsGuard);
    gDialogs = std::move(dialogs);
}

// The number is read from the database at the moment of the call, not from the session. Nothing is
// announced unless the dialog reports a split.
bool SplitRunningTimestamp(const THLTimeContext& ctx) {
    const std::string timesNr = GetRunningTimesNr(ctx.Connection, TargetUser(ctx, std::string()));
    if (timesNr.empty()) return false;
    std::string second;
    if (!HLTimeMeasureDialogs()->SplitTimestamp(ctx.Owner, timesNr, second)) return false;
    HLItemChanged(hlitTimestamp, hlicsNew, timesNr);
    // The dialog may report a split without giving the number of the second part; then only the
    // first is announced.
    if (!second.empty()) HLItemChanged(hlitTimestamp, hlicsNew, second);
    return true;
}

// Works as a normal stop with an earlier end. The default options apply, so unlike StopAt a
// configured follow-up project may start afterwards.
bool ShortenRunningTimestamp(const THLTimeContext& ctx, TDateTime end) {
    const std::string userNr = TargetUser(ctx, std::string());
    const TRunningRow running = ReadRunningRow(ctx.Connection, userNr);
    if (running.TimesNr.empty()) return false;
    // An equal time is refused as well: with a start at 09:00 an end of 09:00 gives the message,
    // 09:01 goes on to the stop.
    if (end <= running.FromTime) {
        HLShowErrorMessageOnForm(ctx.Owner, "Fehler: Der Endzeitpunkt muss nach dem Startzeitpunkt liegen!",
                                 "Zeitstempel kürzen");
        return false;
    }
    TDateTime stop = end;
    return HLBLProjectStop(ctx, stop, THLStopOptions());
}

bool RebookRunningTimestamp(const THLTimeContext& ctx, const std::string& projectNr, const std::string& todoNr) {
    // Checked before anything is read or stopped, so a malformed number leaves the measurement
    // running.
    if ((!projectNr.empty() && !IsKey(projectNr)) || (!todoNr.empty() && !IsKey(todoNr))) return false;
    const std::string userNr = TargetUser(ctx, std::string());
    // Read before the stop, since afterwards the entry is no longer open and could not be found as
    // the running one. The old project and task are needed later to take the minutes off them.
    const TRunningRow running = ReadRunningRow(ctx.Connection, userNr);
    if (running.TimesNr.empty()) return false;
    const std::string target = projectNr.empty() ? running.ProjectNr : projectNr;
    // From here on the entry is closed. A false from a later step means that it was not moved, not
    // that it still runs.
    if (!StopProject(ctx)) return false;
    // An entry under a minute is gone with the stop: nothing is left to move.
    if (!HLDBOpenSqlCheck(&ctx.Connection, "select times_nr from times where times_nr = :t",
                          Params({{"t", running.TimesNr}}), true))
        return false;
    if (!MoveBookedEntry(ctx, running, userNr, target, todoNr)) return false;
    HLItemChanged(hlitStatus, hlicsRereadItem);
    // Both projects are refreshed because the totals of both have changed; without a new project
    // the two numbers are the same.
    HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, running.ProjectNr);
    HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, target);
    HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, running.TimesNr);
    return true;
}

bool StopOtherUsersTimestamp(const THLTimeContext& ctx, const std::string& timesNr, TDateTime end) {
    bool asked = false; // the given end once; after a refusal nothing more is asked
    // The lambda selects the overload that asks for the end, so question, checks and stop exist
    // once. That overload loops until it gets a usable end; giving false at the second call is
    // what ends the loop when the fixed end is refused.
    return StopOtherUsersTimestamp(ctx, timesNr, [&asked, end](TDateTime, TDateTime& value) {
        if (asked) return false;
        asked = true;
        value = end;
        return true;
    });
}

bool StopOtherUsersTimestamp(const THLTimeContext& ctx, const std::string& timesNr, const THLAskStopEnd& askEnd) {
    if (!IsKey(timesNr) || !askEnd) return false;
    // Only an entry that is still open and not cancelled is found. One that its user has stopped
    // in the meantime gives false before any question appears.
    THLDBQueryPtr q = HLDBOpenSql(&ctx.Connection,
                                  "select user_nr, fromtime from times where times_nr = :t and tilltime is null and "
                                  "storniert is null",
                                  Params({{"t", timesNr}}), true);
    q->First();
    if (q->Eof()) return false;
    const std::string userNr = q->Fields(0).IsNull() ? std::string() : q->Fields(0).AsString();
    const TDateTime start = q->Fields(1).IsNull() ? 0 : q->Fields(1).AsDateTime();
    if (!HLShowQuestionOnForm(ctx.Owner,
                              Format("Wollen Sie wirklich den laufenden Zeitstempel des Mitarbeiters \"%s\" "
                                     "abschließen?",
                                     HLGetUsername(ctx.User, userNr, false, false, true, &ctx.Connection)),
                              "Fremden Zeitstempel abschließen", "{78391BCA-B478-429D-A109-C9C530CE999D}"))
        return false;
    // Left in three ways: the question for the end is cancelled, the stop succeeds, or something
    // other than a std::exception is thrown. A refused end leads to another question.
    for (;;) {
        // Set anew in each round, so the preset is the current time and not the value just
        // refused.
        TDateTime end = Now();
        if (!askEnd(start, end)) return false;
        if (end <= start) {
            HLShowInfoMessageOnForm(ctx.Owner,
                                    "Sie haben keine gültige Zeit eingegeben!\r\n\r\n" +
                                        Format("Die Uhrzeit muss nach dem %s liegen!", DateTimeToStr(start)),
                                    "Eingabeprüfung");
            continue;
        }
        try {
            // A false, for example from the overlap check, asks again without a message from here.
            if (StopAt(ctx, userNr, end)) return true;
        } catch (const std::exception&) {
            // A failing stop is shown as an invalid time and asked again instead of reaching the
            // caller.
            HLShowInfoMessageOnForm(ctx.Owner, "Sie haben keine gültige Zeit eingegeben!", "Programmhinweis");
        }
    }
}

namespace timedetail {

// Runs after the stop, with the entry as it was read while running and its minutes already booked.
// The setting either asks the user or fixes the answer in advance, and the shared branches below
// carry it out.
void QuickStartFollowUp(const THLTimeContext& ctx, const TRunningRow& entry, const std::string& userNr) {
    int answer = -1;
    switch (ctx.Settings.QuickStartAction) {
    case hlqsOpenMenu:
        // The order of the buttons must match TQuickStartAnswer, as the result is compared with
        // its values. Choosing to do nothing, or a result outside the enum, matches no branch and
        // leaves entry and project as they are.
        answer = HLShowButtonsDialog("Sie haben Zeiten auf ein Schnellstartprojekt erfasst. Was wollen Sie mit der "
                                     "erfassten Zeit machen?",
                                     "Schnellstartprojekt", "icoClock",
                                     {"Zeitstempel übertragen", "Zeitstempel streichen",
                                      "Projekt zu anderem Kunden verschieben", "Keine Aktion durchführen"},
                                     0, std::string(), 0, false, std::string(), ctx.Owner);
        break;
    case hlqsQueryProjectname:
        NameQuickStartProject(ctx, entry.ProjectNr);
        return;
    case hlqsMoveProjectToClient:
        answer = qaMoveToClient;
        break;
    case hlqsMoveTimestampToProject:
        answer = qaTransfer;
        break;
    default:
        return;
    }
    // Held until the end of the function, so the implementation outlives an open picker.
    const std::shared_ptr<THLTimeMeasureDialogs> dialogs = HLTimeMeasureDialogs();
    const std::string clientNr =
        HLDBOpenSQLFieldValue(&ctx.Connection, "select client_nr from projects where project_nr = :p",
                              Params({{"p", entry.ProjectNr}}), std::string(), std::string());
    if (answer == qaTransfer) {
        std::string target;
        // The quick-start project itself is refused as target: it is cancelled after the move and
        // would take the entry's new home with it.
        if (!dialogs->PickProject(ctx.Owner, "Zeitstempel übertragen",
                                  "Bitte wählen Sie ein Projekt auf das Sie den Zeitstempel übertragen wollen.",
                                  clientNr, target) ||
            !IsKey(target) || target == entry.ProjectNr)
            return;
        if (!MoveBookedEntry(ctx, entry, userNr, target, std::string())) return;
        // Only after the move has succeeded; otherwise the booked time would sit on a cancelled
        // project.
        CancelQuickStartProject(ctx, entry.ProjectNr);
        HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, target);
    } else if (answer == qaDiscard) {
        // The same order as in the transfer: the entry first, and the project only if that worked.
        if (!CancelTimestamp(ctx.Connection, ctx.User, ctx.Sys, entry.TimesNr)) return;
        CancelQuickStartProject(ctx, entry.ProjectNr);
        HLItemChanged(hlitTimestamp, hlicsDelete, entry.TimesNr);
    } else if (answer == qaMoveToClient) {
        std::string client;
        if (!dialogs->PickClient(ctx.Owner, "Projekt zu Kunde verschieben",
                                 "Bitte wählen Sie einen Kunden zu dem Sie das Projekt verschieben wollen.", client) ||
            !IsKey(client))
            return;
        // The entry is not touched, because its project moves to the client as a whole. The change
        // is complete before the name is asked, so cancelling the name dialog does not take it
        // back.
        if (!HLDBExecSql(&ctx.Connection,
                         "update projects set client_nr = :c, lastchange = :utcnow, lastchangeby_nr = :w where "
                         "project_nr = :p",
                         Params({{"c", client}, {"p", entry.ProjectNr}, {"w", ctx.User.UserNr}}), true))
            return;
        HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, entry.ProjectNr);
        NameQuickStartProject(ctx, entry.ProjectNr);
    }
}

} // namespace timedetail

bool StartQuickStartProject(const THLTimeContext& ctx, const std::string& clientNr) {
    if (!ctx.Settings.QuickStartActive) return false;
    // Either of the two rights is enough.
    if (!HLUserHasRightByRules(ctx.User, hlrights::CreateProject) &&
        !HLUserHasRightByRules(ctx.User, hlrights::CreateMainProject))
        return false;
    HLShowInfoMessageOnForm(ctx.Owner,
                            "Über das Schnellstartprojekt können Sie sofort eine Zeitmessung durchführen ohne vorher "
                            "einen Kunden oder ein Projekt ausgewählt zu haben. Sobald Sie dann das Projekt stoppen "
                            "werden Sie aufgefordert weitere Aktionen mit der erfassten Zeit auszuführen.",
                            "Programmhinweis", "{F25271D5-192C-4D74-A64F-5496AE836B09}");
    THLNewProject np;
    np.ClientNr = clientNr;
    // Without a usable row for the type the project is created with no type instead of failing.
    np.ProjecttypeNr = HLDBOpenSqlCheck(&ctx.Connection,
                                        "select projecttype_nr from projecttypes where storniert is null and "
                                        "projecttype_nr = :t",
                                        Params({{"t", kQuickStartType}}), true)
                           ? std::string(kQuickStartType)
                           : std::string();
    np.Name = "Schnellstart " + FormatDateTime("ddd, ", Now()) + DateTimeToStr(Now());
    np.AddHistoryMode = 6;
    np.AddTimestampMode = 6;
    np.PlainWrite = true;
    // An empty number means that no project was created, so there is nothing to announce or start.
    const std::string nr = CreateProject(THLOpsContext{ctx.Connection, ctx.User, ctx.Sys, ctx.Owner}, np);
    if (nr.empty()) return false;
    HLItemChanged(hlitProject, hlicsUpdateAndSelect, nr);
    THLStartRequest r;
    r.ProjectNr = nr;
    // The measurement of the new project begins now, with no offer to move its start back.
    r.NoRetroactive = true;
    if (!StartProject(ctx, r)) return false;
    // Set last, so a refused start does not mark a quick start as running.
    ctx.Session.QuickStartRunning = true;
    return true;
}

} // namespace hl
