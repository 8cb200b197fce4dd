/*
 * Describes four lookup tables to the generic record layer and keeps two state caches in step with
 * their tables. The field arrays tie struct members to columns and feed the TypeInfo descriptors,
 * while the Pair definitions name table, key, sort column, stamps and required texts. Project and
 * task states add a check of their number before a write and reload their cache after a write or a
 * successful deletion. Categories and project types have neither step. HLRegisterStateObjects
 * hands the four twins to the registry.
 */
#include "model/HLObjectsStates.h"

#include "core/HLFuncsLog.h"
#include "funcs/HLFuncsCaches.h"

#include <exception>

namespace hl {

namespace {

// Member and column names differ where a _COLUMN or _AS macro is used: `canceled` is stored in
// "storniert". SQL text must use the column name.
const THLFieldDef kTodoCategoryFields[] = {
    HL_FIELD(THLTodoCategoryData, todocategory_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLTodoCategoryData, categoryname, hlfInList),
    HL_FIELD(THLTodoCategoryData, comment, hlfInList),
    HL_FIELD(THLTodoCategoryData, color),
    HL_FIELD(THLTodoCategoryData, active),
    HL_DATETIME(THLTodoCategoryData, lastchange),
    HL_DATETIME_COLUMN(THLTodoCategoryData, canceled, "storniert", hlfNone),
};

// `typename` is a C++ keyword, so the member carries a trailing underscore and HL_FIELD_AS
// supplies the plain name.
const THLFieldDef kProjecttypeFields[] = {
    HL_FIELD(THLProjecttypeData, projecttype_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD_AS(THLProjecttypeData, typename_, "typename", hlfInList),
    HL_FIELD(THLProjecttypeData, description, hlfInList),
    HL_FIELD(THLProjecttypeData, icon),
    HL_FIELD(THLProjecttypeData, active),
    HL_DATETIME_COLUMN(THLProjecttypeData, datecreated, "date_created", hlfNone),
    HL_FIELD(THLProjecttypeData, creator_nr),
    HL_DATETIME(THLProjecttypeData, lastchange),
    HL_DATETIME_COLUMN(THLProjecttypeData, canceled, "storniert", hlfNone),
    HL_FIELD_COLUMN(THLProjecttypeData, canceledby_nr, "storniertvon_nr", hlfNone),
};

// Unlike the two arrays above, the stamp columns come from HL_STAMP_FIELDS, which has to match the
// HL_STAMP_MEMBERS in the struct.
const THLFieldDef kProjectStateFields[] = {
    HL_FIELD(THLProjectStateData, projectstate_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLProjectStateData, projectstatename, hlfInList),
    HL_FIELD(THLProjectStateData, projectstate_id, hlfInList),
    HL_FIELD(THLProjectStateData, comment, hlfInList),
    HL_FIELD(THLProjectStateData, icon),
    HL_FIELD(THLProjectStateData, active),
    HL_FIELD(THLProjectStateData, readonly),
    HL_STAMP_FIELDS(THLProjectStateData),
};

const THLFieldDef kTaskStateFields[] = {
    HL_FIELD(THLTaskStateData, taskstate_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLTaskStateData, taskstatename, hlfInList),
    HL_FIELD(THLTaskStateData, taskstate_id, hlfInList),
    HL_FIELD(THLTaskStateData, comment, hlfInList),
    HL_FIELD(THLTaskStateData, icon),
    HL_FIELD(THLTaskStateData, active),
    HL_FIELD(THLTaskStateData, readonly),
    HL_STAMP_FIELDS(THLTaskStateData),
};

// The pair's check (the name among its required texts), then 4 for a state number below 1.
int CheckState(const THLObject& object, const THLPairDef& pair, std::int32_t stateId) {
    // The pair's own code wins: a record that fails here returns that code, whatever its state
    // number is.
    const int checked = objectdb::CheckIdentifiers(object, pair);
    if (checked != 0) return checked;
    // A state number of 0 or -1 gives 4, while 1 gives 0 and lets the write go on.
    return stateId < 1 ? 4 : 0;
}

} // namespace

// --- record types ------------------------------------------------------------------------------------------------
const THLRecordType& THLTodoCategoryData::TypeInfo() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid; C++ makes this initialization thread-safe. The other TypeInfo and Pair functions work
    // the same way.
    static const THLRecordType type = HLMakeRecordType<THLTodoCategoryData>("THLTodoCategoryData", kTodoCategoryFields);
    return type;
}

const THLRecordType& THLProjecttypeData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLProjecttypeData>("THLProjecttypeData", kProjecttypeFields);
    return type;
}

const THLRecordType& THLProjectStateData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLProjectStateData>("THLProjectStateData", kProjectStateFields);
    return type;
}

const THLRecordType& THLTaskStateData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLTaskStateData>("THLTaskStateData", kTaskStateFields);
    return type;
}

// --- pairs -------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectTodoCategoryDB::Pair() {
    // The values are positional, so their order must follow the members of THLPairDef. The last
    // list holds the required texts, and hlpsNone means that no creator or creation time is filled
    // in for a category.
    static const THLPairDef pair{
        "todocategory",  "todocategory", "todocategory_nr", "categoryname", "", {}, {}, hlpsNone, false, {},
        {"categoryname"}};
    return pair;
}

const THLPairDef& THLObjectProjecttypeDB::Pair() {
    // The required text is given as "typename", the name from the field array, not as the member
    // `typename_`. The stamps cover creator and creation time but not the user of the last change.
    static const THLPairDef pair{"projecttype",
                                 "projecttypes",
                                 "projecttype_nr",
                                 "date_created",
                                 "",
                                 {},
                                 {},
                                 hlpsCreator | hlpsDateCreated,
                                 false,
                                 {},
                                 {"typename"}};
    return pair;
}

const THLPairDef& THLObjectProjectStateDB::Pair() {
    // Differs from the project type's pair in hlpsLastChangeBy, which adds the user of the last
    // change to the stamps.
    static const THLPairDef pair{"projectstate",
                                 "projectstates",
                                 "projectstate_nr",
                                 "date_created",
                                 "",
                                 {},
                                 {},
                                 hlpsCreator | hlpsDateCreated | hlpsLastChangeBy,
                                 false,
                                 {},
                                 {"projectstatename"}};
    return pair;
}

int THLObjectProjectStateDB::CheckIdentifiers() {
    // The number is passed separately because CheckState sees the record only as a THLObject,
    // which lets project and task states share one check.
    return CheckState(*this, Pair(), fields.projectstate_id);
}

const THLPairDef& THLObjectTaskStateDB::Pair() {
    static const THLPairDef pair{"taskstate",
                                 "taskstates",
                                 "taskstate_nr",
                                 "date_created",
                                 "",
                                 {},
                                 {},
                                 hlpsCreator | hlpsDateCreated | hlpsLastChangeBy,
                                 false,
                                 {},
                                 {"taskstatename"}};
    return pair;
}

int THLObjectTaskStateDB::CheckIdentifiers() {
    return CheckState(*this, Pair(), fields.taskstate_id);
}

namespace {

// The lists and filters read the project and task states from their caches, so a written or deleted state is read
// again at once; the change stays stored when the reading fails.
void ReadStatesAgain(bool (*load)(THLADConnection*), THLADConnection* connection) {
    // The row is already changed when this runs, so a std::exception from the loader is logged and
    // goes no further; the caller still reports the write or deletion as done. Other exception
    // types pass through.
    try {
        load(connection);
    } catch (const std::exception& e) {
        HLWriteLogLine("Reading the states again failed: " + std::string(e.what()));
    }
}

} // namespace

void THLObjectProjectStateDB::AfterWrite() {
    // Reads through the object's own connection, the one the record was written with.
    ReadStatesAgain(HLLoadProjectstateCache, adc);
}

bool THLObjectProjectStateDB::DeleteFromDB(const std::string& uuid, THLADConnection* connection) {
    const bool deleted = THLObjectDB::DeleteFromDB(uuid, connection);
    // Reloads after a successful deletion only, as a refused one leaves the cache valid. The
    // caller's connection is preferred, so the reload looks through the same connection as the
    // deletion; with none given, the object's own is used.
    if (deleted) ReadStatesAgain(HLLoadProjectstateCache, connection ? connection : adc);
    return deleted;
}

void THLObjectTaskStateDB::AfterWrite() {
    ReadStatesAgain(HLLoadTaskstateCache, adc);
}

bool THLObjectTaskStateDB::DeleteFromDB(const std::string& uuid, THLADConnection* connection) {
    const bool deleted = THLObjectDB::DeleteFromDB(uuid, connection);
    // Same order as for project states: delete first, then reload, since a reload before the
    // deletion would put the row back into the task-state cache.
    if (deleted) ReadStatesAgain(HLLoadTaskstateCache, connection ? connection : adc);
    return deleted;
}

void HLRegisterStateObjects() {
    // A new twin in these sources needs its own line here to be registered along with the others.
    HLRegisterTwin<THLObjectTodoCategoryDB>();
    HLRegisterTwin<THLObjectProjecttypeDB>();
    HLRegisterTwin<THLObjectProjectStateDB>();
    HLRegisterTwin<THLObjectTaskStateDB>();
}

} // namespace hl
