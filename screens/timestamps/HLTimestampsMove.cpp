// Moving the selected time entries to another project, task or location, copying them to another user and
// deleting them. Each entry is written in one transaction with its minute totals, so that it ends either fully
// moved or untouched.
#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsTimestampOps.h"
#include "model/HLFuncsTotals.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/HLTimestampsDB.h"

#include <algorithm>
#include <set>

namespace hl {

namespace {

// The move, location and copy walks show this text when the right to edit other users' entries is
// missing, and each of them then stops.
constexpr const char* kOthersText =
    "Sie müssen als HLADMIN angemeldet sein um Zeitstempel anderer Mitarbeiter verschieben zu können.";
constexpr const char* kRunningText = "Der laufende Zeitstempel kann nicht verschoben werden.";
// Used by the transfer checks and by the location change; DeleteByNr refuses archived entries with
// a text of its own.
constexpr const char* kArchivedText = "Dieser Datensatz wurde bereits in einem Buchungsarchiv festgeschrieben und kann "
                                      "nicht mehr geändert werden.";
constexpr const char* kAssignmentText = "Ein oder mehrere Mitarbeiter sind nicht dem Zielprojekt zugeordnet.";
constexpr const char* kAssignmentGuid = "{74246A28-7C7A-4A0E-AB7A-288E1B4D9F43}";
// Serves twice in the project move: as the first part of the question whether to dissolve the
// link, and alone as the explanation when the user declines.
constexpr const char* kTaskText =
    "Der Zeitstempel wurde für eine bestimmte Aufgabe eines anderen Projekts erfasst. Bitte verschieben Sie die "
    "komplette Aufgabe in das Zielprojekt um den Zeitstempel zu verschieben oder lösen die Verknüpfung des "
    "Zeitstempels mit der Aufgabe auf.";
constexpr const char* kTaskGuid = "{933837A9-5EE0-4B11-B437-46D356F448DC}";

// A userprojects row whose storniert column holds a value does not count as an assignment.
// Database errors are not caught here but in RefusedForTransfer, which turns them into a refusal.
bool Assigned(THLADConnection& c, const std::string& project, const std::string& user) {
    return !HLTimestampsText(c,
                             "select userproject_nr from userprojects where project_nr = :p and user_nr = :u and "
                             "storniert is null",
                             HLTimestampsParams({{"p", project}, {"u", user}}))
                .empty();
}

// Position 3 of 12 gives the text followed by " 3 / 12 ...".
std::string ProgressText(const std::string& text, int position, int count) {
    return text + " " + std::to_string(position) + " / " + std::to_string(count) + " ...";
}

} // namespace

// Each limit applies only while its own switch is active, and users with the Admin flag are
// exempt. The comparison is strict: with a range of 7 an entry dated exactly 7 days before today
// passes and one dated 8 days before is too old. The project move passes bothLimits as true, the
// copy as false, so that a copy is held to ManualEntryRange alone.
bool THLTimestampsMoveCommands::TooOld(const TTimestampRec& rec, bool bothLimits) const {
    if (User().Admin) return false;
    const TSysConfiguration& s = Sys();
    const TDateTime today = Date();
    if (s.ManualEntryRangeActive && rec.itemdate < today - s.ManualEntryRange) return true;
    return bothLimits && s.EditTimesRangeActive && rec.itemdate < today - s.EditTimesRange;
}

void THLTimestampsMoveCommands::ShowTooOld() const {
    const unsigned days = std::min(Sys().ManualEntryRange, Sys().EditTimesRange);
    HLShowInfoMessage("Zeiten können nur " + std::to_string(days) + " Tage rückwirkend bearbeitet werden.",
                      "Bearbeitung gesperrt", "", "icoShield");
}

// True means that the entry stays as it is and that the user has already seen the reason, so
// callers just skip it. The first check that hits ends the method, which keeps it to one message
// per entry. The user_nr is the owner after the transfer: the entry's own user in a move, the
// receiver in a copy.
bool THLTimestampsMoveCommands::RefusedForTransfer(THLADConnection& c, const TTimestampRec& rec, bool bothLimits,
                                                   const std::string& project_nr, const std::string& user_nr) const {
    // A TillTime of 0 marks the entry that is still running.
    if (rec.TillTime == 0) {
        HLShowInfoMessage(kRunningText, "HINWEIS", "", "icoInfo");
        return true;
    }
    if (TooOld(rec, bothLimits)) {
        ShowTooOld();
        return true;
    }
    if (!rec.bookingarchive_nr.empty()) {
        HLShowInfoMessage(kArchivedText, "Buchungsarchiv", "", "icoInfo");
        return true;
    }
    try {
        // Comes last because it is the one check that queries the database; the others read the
        // record and the settings.
        if (Sys().UseProjectAssignments && !Assigned(c, project_nr, user_nr)) {
            HLShowInfoMessage(kAssignmentText, "Keine Mitarbeiterzuordnung", kAssignmentGuid, "icoInfo");
            return true;
        }
    } catch (const std::exception& e) {
        // An assignment that could not be read counts as missing, so a database error never lets
        // an entry through unchecked.
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return true;
    }
    return false;
}

// Works in two passes: the walk puts its questions and collects the accepted entries, then one
// transaction writes them, so the questions are answered before it begins. False is returned for
// an empty target or a project closed to time entries. True means that the walk took place, not
// that an entry was moved.
bool THLTimestampsMoveCommands::MoveSelectedNodesToAnotherProject(const std::string& project_nr, std::string todo_nr,
                                                                  THLProjectRefreshMode refresh) {
    if (project_nr.empty()) return false;
    if (todo_nr.empty()) todo_nr = std::string(HLEmptyGuid);
    THLADConnection& c = Conn();
    if (!CheckProjectOpenForTimestamps(nullptr, User(), project_nr, true, c)) return false;
    // Stays set while rows are removed and the list is reread, and is reset just before the final
    // return. A new early return in between would leave it set.
    fCore.NoEvents = true;
    const std::vector<const THLTreeNode*> nodes = SelectedEntryNodes();
    const int count = static_cast<int>(nodes.size());
    // The targets go in first and the sources join them as entries are moved. Being sets, they
    // cause one broadcast per project or task, however many entries share it.
    std::set<std::string> projects{project_nr}, tasks;
    if (todo_nr != HLEmptyGuid) tasks.insert(todo_nr);
    std::vector<std::string> moved;
    const std::string by = User().UserNr;
    // The walk asks and reports; the entries it accepts are then moved in one transaction.
    struct TMove {
        const THLTreeNode* Node;
        bool Unlink; // the link to a task of another project is removed first
    };
    std::vector<TMove> accepted;
    int position = 0;
    for (const THLTreeNode* node : nodes) {
        ++position;
        // Progress is reported from 11 selected entries on. When Progress returns false the walk
        // ends, but the entries accepted up to then are still moved.
        if (count >= 11 &&
            !Services.Outputs.Progress(ProgressText("Verschiebe Zeitstempel", position, count), position, count))
            break;
        const TTimestampRec& rec = *HLTimestampRecOf(node);
        // Ends the walk instead of skipping the entry, so the message appears once; entries
        // accepted earlier are kept.
        if (rec.user_nr != by && !Facts.BuiltInAdmin && !Has(hlrights::EditTimestampsOfOthers)) {
            HLShowInfoMessage(kOthersText, "Rechtesystem", "", "icoKeys");
            break;
        }
        if (RefusedForTransfer(c, rec, true, project_nr, rec.user_nr)) continue;
        const bool foreignTask = !rec.todo_nr.empty() && rec.todo_nr != HLEmptyGuid && rec.project_nr != project_nr;
        if (foreignTask &&
            !HLShowQuestion(std::string(kTaskText) + "\r\n\r\n" + "Wollen Sie die Aufgabenverknüpfung jetzt auflösen?",
                            "Aufgabenverknüpfung vorhanden", kTaskGuid)) {
            HLShowInfoMessage(kTaskText, "Aufgabenverknüpfung vorhanden", kTaskGuid);
            continue;
        }
        accepted.push_back({node, foreignTask});
    }
    // Collects the nodes inside the transaction, while the list itself is changed only afterwards.
    // If the transaction fails the collection is emptied, so that no row disappears whose entry
    // the database still holds in the old project.
    std::vector<const THLTreeNode*> done;
    if (!HLTimestampsInTransaction(c, [&] {
            for (const TMove& m : accepted) {
                const TTimestampRec& rec = *HLTimestampRecOf(m.Node);
                std::string oldTask = rec.todo_nr;
                if (m.Unlink) {
                    // When no row was updated the entry is skipped before its minutes are booked,
                    // so the totals do not move without the entry.
                    if (HLTimestampsExec(c,
                                         "update times set todo_nr = :e, lastchange = :utcnow, lastchangeby_nr = :by "
                                         "where times_nr = :t",
                                         HLTimestampsParams(
                                             {{"e", std::string(HLEmptyGuid)}, {"by", by}, {"t", rec.times_nr}})) == 0)
                        continue;
                    // Takes the minutes off the old task alone. Project and user are passed empty
                    // because the two calls further down book those.
                    HLAddStopMinutes(c, Sys(), by, std::string(), oldTask, std::string(), -rec.MinutesNeeded);
                    tasks.insert(oldTask);
                    // Without this the call for the old project would take the same minutes off
                    // the task a second time.
                    oldTask = std::string(HLEmptyGuid);
                }
                if (HLTimestampsExec(
                        c,
                        "update times set project_nr = :p, todo_nr = :td, lastchange = :utcnow, lastchangeby_nr = :by "
                        "where times_nr = :t",
                        HLTimestampsParams({{"p", project_nr}, {"td", todo_nr}, {"by", by}, {"t", rec.times_nr}})) == 0)
                    continue;
                // The minutes leave the old project and task and are added to the new ones. An
                // entry of 90 minutes books -90 and then +90; both calls name the same user, so
                // the two amounts cancel out there.
                HLAddStopMinutes(c, Sys(), by, rec.project_nr, oldTask, rec.user_nr, -rec.MinutesNeeded);
                HLAddStopMinutes(c, Sys(), by, project_nr, todo_nr, rec.user_nr, rec.MinutesNeeded);
                projects.insert(rec.project_nr);
                if (oldTask != HLEmptyGuid && !oldTask.empty()) tasks.insert(oldTask);
                done.push_back(m.Node);
            }
            return true;
        }))
        done.clear();
    for (const THLTreeNode* node : done) {
        // The key is copied before the node is removed, because it is needed afterwards and the
        // record belongs to the node.
        moved.push_back(HLTimestampRecOf(node)->times_nr);
        fCore.RemoveNodeAndFocusNext(*node);
    }
    // A whole read brings its sums when its rows arrive (AfterRead).
    if (count == 1) {
        // With a single selected entry its key goes to the callback and the list is not reread.
        // The number of selected entries decides this, not the number moved.
        if (Area.AddTimeStamp)
            for (const std::string& key : moved) (*Area.AddTimeStamp)(key);
        RecalcGroupSum();
    } else {
        ReadList(std::string());
    }
    for (const std::string& task : tasks) Broadcast(hlitTodo, hlicsUpdateAndKeepSelection, task);
    if (refresh != prmNone)
        for (const std::string& project : projects) Broadcast(hlitProject, hlicsUpdateAndKeepSelection, project);
    fCore.NoEvents = false;
    return true;
}

// Entries are changed one at a time with no transaction around the walk, so when it stops early
// the locations already set remain. Here an archived entry ends the walk, whereas the project move
// skips it and goes on.
bool THLTimestampsMoveCommands::MoveSelectedNodesToAnotherLocation(const std::string& location) {
    if (location.empty()) return false;
    fCore.NoEvents = true;
    const std::vector<const THLTreeNode*> nodes = SelectedEntryNodes();
    const int count = static_cast<int>(nodes.size());
    THLADConnection& c = Conn();
    std::vector<std::string> noted;
    int position = 0;
    for (const THLTreeNode* node : nodes) {
        ++position;
        if (count >= 11 &&
            !Services.Outputs.Progress(ProgressText("Verschiebe Zeitstempel", position, count), position, count))
            break;
        const TTimestampRec& rec = *HLTimestampRecOf(node);
        if (rec.user_nr != User().UserNr && !Facts.BuiltInAdmin && !Has(hlrights::EditTimestampsOfOthers)) {
            HLShowInfoMessage(kOthersText, "Rechtesystem", "", "icoKeys");
            break;
        }
        if (!rec.bookingarchive_nr.empty()) {
            HLShowInfoMessage(kArchivedText, "Buchungsarchiv", "", "icoInfo");
            break;
        }
        // Only an entry whose location was really set is broadcast and noted for the callback
        // below.
        if (SetTimestampLocation(c, User(), rec.times_nr, location, false)) {
            Broadcast(hlitTimestamp, hlicsUpdateAndKeepSelection, rec.times_nr);
            noted.push_back(rec.times_nr);
        }
    }
    if (count == 1) {
        if (Area.AddTimeStamp)
            for (const std::string& key : noted) (*Area.AddTimeStamp)(key);
        RecalcGroupSum();
    } else {
        ReadList(std::string());
    }
    fCore.NoEvents = false;
    return true;
}

bool THLTimestampsMoveCommands::CopySelectedNodesToAnotherUser(const std::string& user_nr,
                                                               THLProjectRefreshMode refresh) {
    if (user_nr.empty()) return false;
    const std::vector<const THLTreeNode*> nodes = SelectedEntryNodes();
    const int count = static_cast<int>(nodes.size());
    THLADConnection& c = Conn();
    std::string name;
    try {
        // The name serves the question and the progress text alone. If the lookup fails it stays
        // empty and the copying goes on.
        name = HLGetUsername(User(), user_nr, false, false, true, &c);
    } catch (const std::exception&) {
    }
    if (!HLShowQuestion(std::to_string(count) + " Zeitstempel zu Mitarbeiter \"" + name + "\" kopieren?",
                        "Zeitstempel kopieren", "{4EC8259D-2A47-423C-9B42-B829AB70591B}"))
        return false;
    fCore.NoEvents = true;
    std::vector<std::string> created;
    std::set<std::string> projects, tasks;
    std::vector<const TTimestampRec*> accepted;
    int position = 0;
    for (const THLTreeNode* node : nodes) {
        ++position;
        if (count >= 11 &&
            !Services.Outputs.Progress(
                ProgressText("Kopiere Zeitstempel zu Mitarbeiter \"" + name + "\"", position, count), position, count))
            break;
        const TTimestampRec& rec = *HLTimestampRecOf(node);
        // The right is checked against the receiver and not against the entry's owner, so the
        // outcome is the same for each entry and a refusal comes at the first one.
        if (user_nr != User().UserNr && !Facts.BuiltInAdmin && !Has(hlrights::EditTimestampsOfOthers)) {
            HLShowInfoMessage(kOthersText, "Rechtesystem", "", "icoKeys");
            break;
        }
        // The entry keeps its project, so the assignment check asks whether the receiver belongs
        // to that project.
        if (RefusedForTransfer(c, rec, false, rec.project_nr, user_nr)) continue;
        if (!CheckProjectOpenForTimestamps(nullptr, User(), rec.project_nr, true, c)) continue;
        // An entry that already belongs to the receiver would only be doubled.
        if (rec.user_nr == user_nr) continue;
        // Points into the list's own records. This holds because the list is not touched before
        // the transaction has ended.
        accepted.push_back(&rec);
    }
    // The accepted entries are copied in one transaction.
    if (!HLTimestampsInTransaction(c, [&] {
            for (const TTimestampRec* rec : accepted) {
                const std::string key = CopyTimestampToUser(c, User(), rec->times_nr, user_nr);
                // An empty key means that nothing was copied, so the entry's project and task need
                // no new totals on its account.
                if (key.empty()) continue;
                created.push_back(key);
                projects.insert(rec->project_nr);
                if (!rec->todo_nr.empty() && rec->todo_nr != HLEmptyGuid) tasks.insert(rec->todo_nr);
            }
            return true;
        })) {
        // After a failed transaction there are no copies to show and no totals to recalculate.
        created.clear();
        projects.clear();
        tasks.clear();
    }
    // Up to 9 selected entries the copies are handed over key by key; from 10 on the list is read
    // again.
    const bool reread = count > 9;
    if (reread)
        ReadList(std::string());
    else if (Area.AddTimeStamp)
        for (const std::string& key : created) (*Area.AddTimeStamp)(key);
    for (const std::string& task : tasks) {
        // The totals are recalculated before the broadcast, so that receivers who read them find
        // the copies included.
        RecalcTaskMinutes(task, &Sys(), c);
        Broadcast(hlitTodo, hlicsUpdateAndKeepSelection, task);
    }
    if (refresh != prmNone)
        for (const std::string& project : projects) {
            RecalcProjectMinutes(project, true, &Sys(), c);
            Broadcast(hlitProject, hlicsUpdateAndKeepSelection, project);
        }
    if (!reread) RecalcGroupSum();
    fCore.NoEvents = false;
    return true;
}

// The key only decides whether to go on: it must be in the list and its entry must not be
// archived. What is deleted is the whole selection, which the question also counts.
bool THLTimestampsMoveCommands::DeleteByNr(const std::string& times_nr, bool ask) {
    const THLTreeNode* found = FindByNr(times_nr);
    if (!found) return false;
    constexpr const char* kArchived = "Zeitstempel im Buchungsarchiv können nicht gelöscht werden.";
    if (!HLTimestampRecOf(found)->bookingarchive_nr.empty()) {
        HLShowInfoMessage(kArchived, "Zeitstempel löschen", "", "icoInfo");
        return false;
    }
    const int count = SelectedTimestampsCount();
    const std::string question = count == 1
                                     ? "Wollen Sie den Zeitstempel wirklich löschen?"
                                     : "Wollen Sie die " + std::to_string(count) + " Zeitstempel wirklich löschen?";
    if (ask && !HLShowQuestionEx(question, "Zeitstempel löschen", "", 0, "icoDelete")) {
        RecalcGroupSum();
        return false;
    }
    THLADConnection& c = Conn();
    bool result = false;
    std::vector<std::string> deleted;
    std::set<std::string> projects;
    std::string focusKey;
    const THLTreeNode* focusNode = nullptr;
    std::vector<const THLTreeNode*> accepted;
    for (const THLTreeNode* node : SelectedEntryNodes()) {
        const TTimestampRec& rec = *HLTimestampRecOf(node);
        // Entries of other users are passed over without a message when the right to delete them
        // is missing.
        if (rec.user_nr != User().UserNr && !Has(hlrights::DeleteTimestampsOfOthers)) continue;
        if (!rec.bookingarchive_nr.empty()) {
            HLShowInfoMessage(kArchived, "Zeitstempel löschen", "", "icoInfo");
            continue;
        }
        accepted.push_back(node);
    }
    // The accepted entries are cancelled in one transaction; the result is that of the last one.
    if (!HLTimestampsInTransaction(c, [&] {
            for (const THLTreeNode* node : accepted) {
                const TTimestampRec& rec = *HLTimestampRecOf(node);
                result = CancelTimestamp(c, User(), Sys(), rec.times_nr, rec.project_nr, rec.todo_nr, false,
                                         rec.MinutesNeeded, rec.user_nr);
                if (!result) continue;
                deleted.push_back(rec.times_nr);
                projects.insert(rec.project_nr);
                // Ends up as the last node that was cancelled; the new focus is worked out from
                // it.
                focusNode = node;
            }
            return true;
        })) {
        result = false;
        deleted.clear();
        projects.clear();
        focusNode = nullptr;
    }
    // The row after the last deleted one, else the list's last row.
    if (focusNode) {
        // Has to run before the nodes are removed, and keeps a key instead of a pointer. If the
        // last deleted row is at index 2 of 5 siblings, the key of index 3 is taken; at index 4
        // there is no successor and the key stays empty.
        const THLTreeNode* parent = focusNode->Parent;
        const int index = focusNode->Index();
        if (parent && index + 1 < static_cast<int>(parent->Children.size()))
            focusKey = parent->Children[static_cast<std::size_t>(index) + 1]->Key;
    }
    for (const std::string& key : deleted) DeleteNodeByNr(key);
    fCore.ClearSelection(true);
    const THLTreeNode* next = focusKey.empty() ? nullptr : fCore.Nodes().Find(focusKey);
    // Also covers a successor that was deleted along with the rest. When nothing was deleted, no
    // new row is chosen.
    if (!next && !deleted.empty()) {
        const std::vector<const THLTreeNode*> all = fCore.Nodes().All();
        if (!all.empty()) next = all.back();
    }
    if (next) {
        fCore.SetNodeState(*next, true, true);
        fCore.SetFocusedKey(next->Key);
    }
    for (const std::string& key : deleted) Broadcast(hlitTimestamp, hlicsDelete, key);
    for (const std::string& project : projects) Broadcast(hlitProject, hlicsUpdateAndKeepSelection, project);
    Broadcast(hlitStatus, hlicsRereadItem);
    RecalcGroupSum();
    return result;
}

// The focused entry merely supplies the key that DeleteByNr looks for.
bool THLTimestampsMoveCommands::DeleteSelected(bool ask) {
    const TTimestampRec* focused = SelectedData();
    return DeleteByNr(focused ? focused->times_nr : std::string(), ask);
}

} // namespace hl
