/*
 * Describes notes, note categories, reminders, history entries and call-log entries through field
 * tables and pair definitions, and adds the rules that such data cannot express. CheckIdentifiers
 * overrides run the base check first and then answer 4 when a record's own references do not
 * suffice. BeforeWrite overrides complete or normalise the record held in `fields`, and history
 * also normalises after a read. Defaults for a new record come in two steps, one without and one
 * with the user context. HLRegisterNoteObjects registers all five twins.
 */
#include "model/HLObjectsNotes.h"

#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsUserContext.h"

namespace hl {

namespace {

using N = THLNoteData;
// HL_STAMP_FIELDS goes with HL_STAMP_MEMBERS in the struct, which is where `datecreated` and
// `creator_nr` used below come from. The list carries the subject but not `Text`, which has no
// hlfInList.
const THLFieldDef kNoteFields[] = {
    HL_FIELD(N, note_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(N, client_nr, hlfInList),
    HL_FIELD(N, project_nr, hlfInList),
    HL_FIELD(N, subject, hlfInList),
    HL_FIELD(N, contactname, hlfInList),
    HL_FIELD(N, Text),
    HL_FIELD(N, todo_nr, hlfInList),
    HL_FIELD(N, notecategory_nr, hlfInList),
    HL_STAMP_FIELDS(N),
    HL_DATETIME(N, _lastread),
};

using C = THLNoteCategoryData;
const THLFieldDef kNoteCategoryFields[] = {
    HL_FIELD(C, notecategory_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(C, categoryname, hlfInList),
    HL_FIELD(C, comment),
    HL_FIELD(C, color),
    HL_FIELD(C, active),
    HL_DATETIME(C, lastchange),
    HL_DATETIME_COLUMN(C, canceled, "storniert", hlfNone),
    HL_DATETIME(C, _lastread),
};

using R = THLReminderData;
// The stamps are written out one by one because this record has no member for the user of the last
// change; its pair accordingly leaves out hlpsLastChangeBy.
const THLFieldDef kReminderFields[] = {
    HL_FIELD(R, reminder_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(R, tablename, hlfInList),
    HL_FIELD(R, user_nr, hlfInList),
    HL_FIELD(R, object_nr, hlfInList),
    HL_FIELD(R, objecttext, hlfInList),
    HL_FIELD(R, state, hlfInList),
    HL_FIELD(R, priority, hlfInList),
    HL_FIELD(R, datemode, hlfInList),
    HL_FIELD(R, Action, hlfInList),
    HL_FIELD(R, comment),
    HL_DATETIME(R, date_due),
    HL_DATETIME(R, leadtime),
    HL_DATETIME(R, date_last_reminded),
    HL_DATETIME(R, date_done),
    HL_DATETIME(R, date_remind_again),
    HL_FIELD(R, actionparams),
    HL_FIELD(R, repeatparams),
    HL_FIELD(R, id),
    HL_DATETIME_COLUMN(R, datecreated, "date_created", hlfNone),
    HL_FIELD(R, creator_nr),
    HL_DATETIME(R, lastchange),
    HL_DATETIME_COLUMN(R, canceled, "storniert", hlfNone),
    HL_DATETIME(R, _lastread),
};

using H = THLHistoryData;
// `itemdate` is flagged for the list because history is listed by it, see the fourth slot of its
// pair.
const THLFieldDef kHistoryFields[] = {
    HL_FIELD(H, history_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(H, project_nr, hlfInList),
    HL_FIELD(H, user_nr, hlfInList),
    HL_FIELD(H, text, hlfInList),
    HL_DATETIME(H, itemdate, hlfInList),
    HL_FIELD(H, location),
    HL_STAMP_FIELDS(H),
    HL_DATETIME(H, _lastread),
};

using L = THLCTILogData;
const THLFieldDef kCTILogFields[] = {
    HL_FIELD(L, ctilog_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(L, phonenumber, hlfInList),
    HL_FIELD(L, phonenumber_user, hlfInList),
    HL_FIELD(L, calltype, hlfInList),
    HL_FIELD(L, callaction, hlfInList),
    HL_FIELD(L, duration),
    HL_FIELD(L, state),
    HL_FIELD(L, statecomment),
    HL_FIELD(L, comment),
    HL_FIELD(L, Project_Nr),
    HL_FIELD(L, client_Nr),
    HL_FIELD(L, contact_Nr),
    HL_DATETIME(L, fromtime),
    HL_DATETIME(L, tilltime),
    HL_DATETIME_COLUMN(L, datecreated, "date_created", hlfNone),
    HL_FIELD(L, creator_nr),
    HL_DATETIME(L, lastchange),
    HL_DATETIME_COLUMN(L, canceled, "storniert", hlfNone),
    HL_FIELD_COLUMN(L, canceledby_nr, "storniertvon_nr", hlfNone),
};

} // namespace

// --- note ----------------------------------------------------------------------------------------------------------
const THLRecordType& THLNoteData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLNoteData>("THLNoteData", kNoteFields);
    return type;
}

// Sets only the time. The creator needs a user context, which this function is not given, so
// SetUserDefaults adds it.
void THLNoteData::SetDefaults(THLNoteData& d) {
    d.datecreated = Now();
}

void THLNoteData::SetUserDefaults(THLNoteData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

const THLPairDef& THLObjectNoteDB::Pair() {
    // The empty references are filled in BeforeWrite, after the client and project were taken from the task.
    static const THLPairDef pair{"note", "notes", "note_nr", "date_created",
                                 "",     {},      {},        hlpsLastChangeBy | hlpsCreator | hlpsDateCreated,
                                 true,   {}};
    return pair;
}

int THLObjectNoteDB::CheckIdentifiers() {
    if (const int checked = THLObjectDB::CheckIdentifiers(); checked != 0) return checked;
    const bool anyReference =
        IsValidGUID(fields.client_nr) || IsValidGUID(fields.project_nr) || IsValidGUID(fields.todo_nr);
    return anyReference ? 0 : 4;
}

// The three steps depend on their order: the task may supply the project, the project may supply
// the client, and only then are blanks replaced. Example: task T, blank client and project P1. If
// the lookups give no client but project P2, P2 replaces P1 and the client is then looked up from
// P2. With a client already given, the task is not consulted and P1 stays.
void THLObjectNoteDB::BeforeWrite() {
    THLNoteData& f = fields;
    // A note on a task belongs to the task's project and client. The empty identifier names no task, and a task
    // that is not found leaves the given project alone.
    if (HLCheckGuidNotEmpty(f.todo_nr) && f.client_nr.empty()) {
        f.client_nr = HLGetClientNrFromTodo(f.todo_nr, adc);
        if (std::string project = HLGetProjectNrFromTodo(f.todo_nr, adc); !project.empty())
            f.project_nr = std::move(project);
    }
    // Also catches the case where the task gave no client.
    if (!f.project_nr.empty() && f.client_nr.empty()) f.client_nr = HLGetClientNrFromProject(f.project_nr, adc);
    // Must come last: HLEmptyGuid is not an empty string, so filling project_nr earlier would make
    // the project lookup above run on an identifier that names no project. client_nr is not among
    // the filled references.
    for (std::string* reference : {&f.project_nr, &f.todo_nr, &f.notecategory_nr})
        if (reference->empty()) *reference = HLEmptyGuid;
}

// --- note category -------------------------------------------------------------------------------------------------
const THLRecordType& THLNoteCategoryData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLNoteCategoryData>("THLNoteCategoryData", kNoteCategoryFields);
    return type;
}

const THLPairDef& THLObjectNoteCategoryDB::Pair() {
    // The table has no time of creation: the categories are listed by name.
    static const THLPairDef pair{
        "notecategory", "notecategory", "notecategory_nr", "categoryname", "", {}, {}, hlpsNone, true, {}};
    return pair;
}

// --- reminder ------------------------------------------------------------------------------------------------------
const THLRecordType& THLReminderData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLReminderData>("THLReminderData", kReminderFields);
    return type;
}

// The member initialisers leave both values at 0, so a reminder that is merely constructed differs
// from one that went through here.
void THLReminderData::SetDefaults(THLReminderData& d) {
    d.priority = 3;
    d.Action = 1;
}

const THLPairDef& THLObjectReminderDB::Pair() {
    // `user_nr` stands in the seventh slot, not in the sixth where history lists the identifiers a
    // write requires.
    static const THLPairDef pair{"reminder", "reminders", "reminder_nr", "date_created",
                                 "",         {},          {"user_nr"},   hlpsCreator | hlpsDateCreated,
                                 false,      {}};
    return pair;
}

// The condition groups as (tablename empty or object_nr empty): "notes" with an empty object_nr
// gives 4. The form of object_nr is not examined here.
int THLObjectReminderDB::CheckIdentifiers() {
    if (const int checked = THLObjectDB::CheckIdentifiers(); checked != 0) return checked;
    return fields.tablename.empty() || fields.object_nr.empty() ? 4 : 0;
}

// --- history -------------------------------------------------------------------------------------------------------
const THLRecordType& THLHistoryData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLHistoryData>("THLHistoryData", kHistoryFields);
    return type;
}

const THLPairDef& THLObjectHistoryDB::Pair() {
    // The sixth slot makes the base check demand a valid user and project, so history needs no
    // CheckIdentifiers of its own.
    static const THLPairDef pair{"history",    "history",
                                 "history_nr", "itemdate",
                                 "",           {"user_nr", "project_nr"},
                                 {},           hlpsLastChangeBy | hlpsCreator | hlpsDateCreated,
                                 false,        {}};
    return pair;
}

// Rows may hold seconds, so the value is cut after loading: 14:37:45 becomes 14:37:00. A failed
// read returns its code and leaves both copies alone.
int THLObjectHistoryDB::ReadFromDB(const std::string& uuid) {
    const int result = THLObjectDB::ReadFromDB(uuid);
    if (result == 0) {
        fields.itemdate = TruncToMinute(fields.itemdate);
        // The unmodified copy gets the same value; otherwise the two would differ by the dropped
        // seconds right after a read, without any edit.
        fields_unmodified.itemdate = fields.itemdate;
    }
    return result;
}

// Cuts the time again because a caller may have set `itemdate` since the read, or the record may
// be new.
void THLObjectHistoryDB::BeforeWrite() {
    fields.itemdate = TruncToMinute(fields.itemdate);
}

// --- call log ------------------------------------------------------------------------------------------------------
const THLRecordType& THLCTILogData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLCTILogData>("THLCTILogData", kCTILogFields);
    return type;
}

void THLCTILogData::SetDefaults(THLCTILogData& d) {
    d.datecreated = Now();
}

void THLCTILogData::SetUserDefaults(THLCTILogData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

const THLPairDef& THLObjectCTILogDB::Pair() {
    static const THLPairDef pair{
        "ctilog", "ctilog", "ctilog_nr", "date_created", "", {}, {}, hlpsCreator | hlpsDateCreated, false, {}};
    return pair;
}

// Blank references are skipped before the form is tested: three blanks give 0, while a contact_Nr
// of "abc" gives 4 whatever the other two hold.
int THLObjectCTILogDB::CheckIdentifiers() {
    if (const int checked = THLObjectDB::CheckIdentifiers(); checked != 0) return checked;
    for (const std::string* reference : {&fields.Project_Nr, &fields.client_Nr, &fields.contact_Nr})
        if (!reference->empty() && !IsValidGUID(*reference)) return 4;
    return 0;
}

void HLRegisterNoteObjects() {
    HLRegisterTwin<THLObjectNoteDB>();
    HLRegisterTwin<THLObjectNoteCategoryDB>();
    HLRegisterTwin<THLObjectReminderDB>();
    HLRegisterTwin<THLObjectHistoryDB>();
    HLRegisterTwin<THLObjectCTILogDB>();
}

} // namespace hl
