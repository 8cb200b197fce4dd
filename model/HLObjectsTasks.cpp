// The task twin: task numbers, templates, the move to another project and the messages to author and assignee.
#include "model/HLObjectsTasks.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTasks.h"
#include "model/HLObjectServices.h"
#include "model/HLObjectsProjectsWork.h"

namespace hl {

using namespace projectwork;

namespace {

using TK = THLTaskData;
// The member names mislead when writing SQL: `subject` is stored in column "text", while the
// member `text` is stored in "comment". The dates for start, due, done and read also have column
// names of their own.
const THLFieldDef kTaskFields[] = {
    HL_FIELD(TK, todo_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TK, project_nr, hlfInList),
    HL_FIELD(TK, user_nr, hlfInList),
    HL_FIELD(TK, priority, hlfInList),
    HL_FIELD_COLUMN(TK, subject, "text", hlfInList),
    HL_FIELD(TK, todonumber, hlfInList),
    HL_FIELD(TK, progress, hlfInList),
    HL_FIELD(TK, taskstate, hlfInList),
    HL_FIELD_COLUMN(TK, text, "comment", hlfNone),
    HL_DATETIME_COLUMN(TK, datestart, "ToBeDoneFrom", hlfNone),
    HL_DATETIME_COLUMN(TK, datedue, "ToBeDoneTill", hlfNone),
    HL_DATETIME_COLUMN(TK, datedone, "DoneDate", hlfNone),
    HL_DATETIME_COLUMN(TK, dateread, "ReadDate", hlfNone),
    HL_FIELD(TK, MinutesEstimated),
    HL_FIELD(TK, MinutesNeeded),
    HL_FIELD(TK, istemplate),
    HL_FIELD(TK, todocategory_nr),
    HL_FIELD(TK, todogroup_nr),
    HL_FIELD(TK, taskstatecomment),
    HL_FIELD(TK, dependsontodo_nr),
    HL_FIELD(TK, catalogitem_nr),
    HL_FIELD(TK, textformat),
    HL_FIELD(TK, notecount),
    HL_FIELD(TK, attachmentcount),
    HL_FIELD(TK, userdefined1),
    HL_FIELD(TK, userdefined2),
    HL_FIELD(TK, userdefined3),
    HL_FIELD(TK, userdefined4),
    HL_FIELD(TK, userdefined5),
    HL_STAMP_FIELDS(TK),
    HL_DATETIME(TK, _lastread),
};

// These two state numbers pick the message in WriteToDB; the other states share the general one.
constexpr int kTaskStateRejected = 5;
constexpr int kTaskStateDone = 6;

void Notify(THLADConnection* connection, const THLUserContext& sender, int command, const std::string& userNr,
            const std::string& todoNr) {
    // A task without an assignee holds the empty identifier here, so callers need not test for it
    // before notifying.
    if (HLCheckGuidNotEmpty(userNr)) HLObjectSendMessage(connection, sender, command, userNr, todoNr, "", 0);
}

// The next free task number of the non-templates, 1 for the first. A task of an old database may have no template
// flag at all: it is no template, and its number counts.
std::int32_t NextTodonumber(THLADConnection* c) {
    // In SQL `istemplate <> 1` is not true for null, hence the second condition. With 41 as the
    // highest number the result is 42; with no rows the maximum is null and the fallback leads to
    // 1.
    const int next =
        HLDBOpenSQLFieldValue(c, "select (max(todonumber)+1) from todo where istemplate <> 1 or istemplate is null",
                              THLDBParams(), std::string(), 0, true);
    return next > 0 ? next : 1;
}

} // namespace

const THLRecordType& THLTaskData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLTaskData>("THLTaskData", kTaskFields);
    return type;
}

void THLTaskData::SetDefaults(THLTaskData& d) {
    d.priority = 3;
    d.datecreated = Now();
}

void THLTaskData::SetUserDefaults(THLTaskData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

const THLPairDef& THLObjectTaskDB::Pair() {
    // Members not named here keep their defaults; the named ones must stay in the declaration
    // order of THLPairDef.
    static const THLPairDef pair{
        .Objectname = "task",
        .Table = "todo",
        .KeyColumn = "todo_nr",
        .ListOrder = "date_created",
        .EmptyReferences = {"user_nr", "project_nr", "todocategory_nr", "todogroup_nr"},
        .Stamps = hlpsAll,
        .Reminders = true,
    };
    return pair;
}

bool THLObjectTaskDB::AddNoteOnAssigneeChange(THLADConnection* connection) const {
    if (UserSettings) return UserSettings->TodoAddNoteOnStateChange;
    const THLUserContext& acting = ActingUser();
    if (!acting.LoggedIn()) return false;
    if (acting.UserSettings) return acting.UserSettings->TodoAddNoteOnStateChange;
    TConfiguration stored;
    // When the stored settings cannot be read the answer is false, so no note is added.
    return stored.ReadConfig(acting.UserNr, connection) && stored.TodoAddNoteOnStateChange;
}

// Fills in defaults, then numbers, moves and writes the task in one transaction, and sends
// messages and the note only after that has succeeded. `fields` is changed in place, so the caller
// sees the number, stamps and template resets afterwards.
int THLObjectTaskDB::WriteToDB(bool updateLastChange) {
    THLTaskData& d = fields;
    // A copy, not a reference: fields_unmodified is overwritten after the write, but the messages
    // further down still compare with the earlier values.
    const THLTaskData old = fields_unmodified;
    if (!HLIsStrictGUID(d.todo_nr)) return 6;
    // A zero `lastchange` marks a task not stored yet. This has to be taken before the transaction
    // stamps `lastchange`, or each new task would look like an existing one below.
    const bool existing = d.lastchange != 0;
    const std::string w = Writer(ActingUser());
    THLADConnection* c = HLDBConnectionOrMain(adc);

    // Gives missing references one uniform form, so that the comparisons and the stored row don't
    // meet both an empty text and the empty identifier.
    for (std::string* reference : {&d.user_nr, &d.project_nr, &d.todocategory_nr, &d.todogroup_nr})
        if (reference->empty()) *reference = HLEmptyGuid;
    if (d.creator_nr.empty()) d.creator_nr = w;
    if (d.datecreated == 0) d.datecreated = Now();

    int result = 0;
    InTransaction(c, [&] {
        // A task that already has a number keeps it. A template has 0, so it receives a number on
        // the first write after it stops being a template.
        if (d.todonumber == 0 && !d.istemplate && d.todo_nr != HLEmptyGuid) d.todonumber = NextTodonumber(c);
        // Relies on `lastchange` still being zero for a new task, so it must stay ahead of the
        // stamping below.
        if (d.user_nr == d.creator_nr && d.dateread == 0 && d.lastchange == 0) d.dateread = d.datecreated;
        if (d.canceled != 0 && d.canceledby_nr.empty()) d.canceledby_nr = HLEmptyGuid;
        // A template carries no schedule, progress or project, whatever the caller filled in. The
        // reset stands before the project comparison, which therefore sees the emptied project.
        if (d.istemplate) {
            d.todonumber = 0;
            d.progress = 0;
            d.taskstate = 0;
            d.datestart = d.datedue = d.datedone = 0;
            d.dateread = d.datecreated;
            d.MinutesNeeded = 0;
            d.taskstatecomment.clear();
            d.dependsontodo_nr.clear();
            d.project_nr = HLEmptyGuid;
        } else {
            d.todogroup_nr = HLEmptyGuid;
        }
        if (existing && !d.project_nr.empty() && d.project_nr != old.project_nr) {
            // Runs on the same connection inside this transaction, so a failing row write also
            // takes the move back. The empty user argument keeps the assignee, and false turns off
            // the move's own notification.
            MoveTask(ActingUser(), d.todo_nr, d.project_nr, "", false, *c);
        }
        // With updateLastChange false a stored task keeps its old stamp, but a new one is stamped
        // regardless, because zero would go on marking it as not stored.
        if (updateLastChange || d.lastchange == 0) {
            d.lastchange = NowUTC();
            d.lastchangeby_nr = w;
        }
        result = objectdb::Write(*this, Pair());
        return result == 0;
    });
    // A failed write ends here: nobody is notified and the comparison copy stays as it was.
    if (result != 0) return result;
    // The row now holds the record: a further write of this object compares with what it wrote.
    fields_unmodified = d;

    if (existing) {
        // If author A's task passes from B to C, C gets message 7 and A gets 13. If it goes back
        // to the pool, Notify skips the empty assignee and A alone is told.
        if (!d.user_nr.empty() && d.user_nr != old.user_nr) {
            Notify(c, ActingUser(), 7, d.user_nr, d.todo_nr);
            Notify(c, ActingUser(), 13, d.creator_nr, d.todo_nr);
            if (AddNoteOnAssigneeChange(c)) {
                const std::string name = HLCheckGuidEmpty(d.user_nr)
                                             ? std::string("Aufgabenpool")
                                             : HLGetUsername(ActingUser(), d.user_nr, false, false, true, c);
                const std::string subject = Format("Bearbeiter geändert auf %s", name);
                AddNote(ActingUser(), "", d.project_nr, d.todo_nr, subject, "", false, *c);
            }
        }
        // A task assigned to its own author sends no state messages. This test is separate from
        // the one above, so changing assignee and state in one write sends both sets, the state
        // messages going to the new assignee.
        if (d.user_nr != d.creator_nr && d.taskstate != old.taskstate) {
            if (d.taskstate == kTaskStateDone) {
                Notify(c, ActingUser(), 11, d.creator_nr, d.todo_nr);
                Notify(c, ActingUser(), 11, d.user_nr, d.todo_nr);
            } else if (d.taskstate == kTaskStateRejected) {
                // A rejection goes to the author alone, while the other state changes also reach
                // the assignee.
                Notify(c, ActingUser(), 12, d.creator_nr, d.todo_nr);
            } else {
                Notify(c, ActingUser(), 10, d.creator_nr, d.todo_nr);
                Notify(c, ActingUser(), 10, d.user_nr, d.todo_nr);
            }
        }
    } else if (d.user_nr != d.creator_nr) {
        // A new task brings one message, to an assignee other than its author; one left in the
        // pool sends nothing.
        Notify(c, ActingUser(), 7, d.user_nr, d.todo_nr);
    }
    return 0;
}

} // namespace hl
