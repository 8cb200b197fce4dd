/*
 * Describes five record types as data: a field table ties each struct member to its column,
 * TypeInfo wraps that table, and Pair names the object, the database table, its key and the texts
 * a write needs. The shared THLObjectDB template is instantiated with these descriptions, so no
 * read or write logic stands here. HLRegisterMessagingObjects then registers the pairs. PlainPair
 * alone describes four of them, while messaging also sets its own column list and soft-delete
 * switch. Each description is built on first use and stays constant afterwards.
 */
#include "model/HLObjectsMessaging.h"

#include "data/HLFuncsDBCoreConnection.h"

#include <utility>

namespace hl {

namespace {

using CC = THLClientCategoryData;
const THLFieldDef kClientCategoryFields[] = {
    HL_FIELD(CC, clientcategory_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(CC, categoryname, hlfInList),
    HL_FIELD(CC, comment, hlfInList),
    HL_FIELD(CC, active, hlfInList),
    HL_DATETIME(CC, lastchange),
    HL_DATETIME_COLUMN(CC, canceled, "storniert", hlfNone),
};

using CCC = THLClientClientCategoryData;
// Each assignment is a row with its own key, and the client and the category are ordinary fields
// beside it, so a client with three categories has three rows.
const THLFieldDef kClientClientCategoryFields[] = {
    HL_FIELD(CCC, clientclientcategory_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(CCC, client_nr, hlfInList),
    HL_FIELD(CCC, clientcategory_nr, hlfInList),
    HL_DATETIME(CCC, lastchange),
    HL_DATETIME_COLUMN(CCC, canceled, "storniert", hlfNone),
};

using M = THLMessagingData;
// A column added here must also go into kMessagingColumns, because the object query of this pair
// names its columns one by one. `canceled` keeps its entry here, so copying the whole table into
// that list would ask the database for a column it does not have.
const THLFieldDef kMessagingFields[] = {
    HL_FIELD(M, messaging_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(M, user_nr, hlfInList),
    HL_FIELD(M, messagetype, hlfInList),
    HL_FIELD(M, command, hlfInList),
    HL_FIELD(M, parameter, hlfInList),
    HL_FIELD(M, notificationobject, hlfInList),
    HL_FIELD(M, notificationobject_nr, hlfInList),
    HL_DATETIME(M, date_done),
    HL_DATETIME(M, date_valid_till),
    HL_FIELD(M, result),
    HL_DATETIME_COLUMN(M, datecreated, "date_created", hlfNone),
    HL_FIELD(M, creator_nr),
    HL_DATETIME(M, lastchange),
    HL_DATETIME_COLUMN(M, canceled, "storniert", hlfNone),
};
// The columns of the message table: every field's but `storniert`, which the table lacks.
constexpr const char* kMessagingColumns = "messaging_nr,user_nr,messagetype,command,parameter,notificationobject,"
                                          "notificationobject_nr,date_done,date_valid_till,result,date_created,"
                                          "creator_nr,lastchange";

using P = THLProjectProgressData;
// The third argument of HL_DATETIME_COLUMN is the database column, needed where the member has
// another name: `datecreated` is stored in `itemdate` here, but in `date_created` for messages and
// sync clients.
const THLFieldDef kProjectProgressFields[] = {
    HL_FIELD(P, projectprogress_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(P, user_nr, hlfInList),
    HL_FIELD(P, project_nr, hlfInList),
    HL_FIELD(P, state, hlfInList),
    HL_FIELD(P, progress, hlfInList),
    HL_DATETIME_COLUMN(P, datecreated, "itemdate", hlfNone),
    HL_DATETIME(P, lastchange),
    HL_DATETIME_COLUMN(P, canceled, "storniert", hlfNone),
};

using S = THLSyncClientData;
const THLFieldDef kSyncClientFields[] = {
    HL_FIELD(S, SyncClient_Nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(S, ClientDatabase_Nr, hlfInList),
    HL_FIELD(S, ServerDatabase_Nr, hlfInList),
    HL_FIELD(S, user_nr, hlfInList),
    HL_DATETIME(S, lastsyncdate),
    HL_FIELD(S, IsActive),
    HL_FIELD(S, params),
    HL_DATETIME_COLUMN(S, datecreated, "date_created", hlfNone),
    HL_DATETIME(S, lastchange),
    HL_DATETIME_COLUMN(S, canceled, "storniert", hlfNone),
    HL_DATETIME(S, _lastread),
};

// A pair of this group: no list, no stamps beside `lastchange`, no empty references, no reminders; a write needs
// the required texts non-blank.
THLPairDef PlainPair(std::string_view objectname, std::string_view table, std::string_view keyColumn,
                     std::vector<std::string_view> requiredTexts, std::string_view objectColumns = {}) {
    // The fourth slot, the list column, stays empty. Members that are not given a value here keep
    // the defaults of THLPairDef.
    THLPairDef pair{objectname, table, keyColumn, {}, objectColumns};
    // Set by name because the member lies behind several others that a positional initialiser
    // would have to spell out. The vector is moved, but its elements are only views: pass
    // literals, since the text must live as long as the static pair.
    pair.RequiredTexts = std::move(requiredTexts);
    return pair;
}

} // namespace

const THLRecordType& THLClientCategoryData::TypeInfo() {
    // Built on the first call; the language guarantees that concurrent first calls still build it
    // once. Later calls return the same object, so a caller may keep the reference.
    static const THLRecordType type =
        HLMakeRecordType<THLClientCategoryData>("THLClientCategoryData", kClientCategoryFields);
    return type;
}

const THLRecordType& THLClientClientCategoryData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLClientClientCategoryData>("THLClientClientCategoryData", kClientClientCategoryFields);
    return type;
}

const THLRecordType& THLMessagingData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLMessagingData>("THLMessagingData", kMessagingFields);
    return type;
}

const THLRecordType& THLProjectProgressData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLProjectProgressData>("THLProjectProgressData", kProjectProgressFields);
    return type;
}

const THLRecordType& THLSyncClientData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLSyncClientData>("THLSyncClientData", kSyncClientFields);
    return type;
}

// --- the pairs -------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectClientCategoryDB::Pair() {
    static const THLPairDef pair = PlainPair("clientcategory", "clientcategory", "clientcategory_nr", {"categoryname"});
    return pair;
}

const THLPairDef& THLObjectClientClientCategoryDB::Pair() {
    // Both references are listed as required texts, so this entry asks that they are not blank,
    // not that they have the form of an identifier.
    static const THLPairDef pair = PlainPair("clientclientcategory", "clientclientcategory", "clientclientcategory_nr",
                                             {"client_nr", "clientcategory_nr"});
    return pair;
}

const THLPairDef& THLObjectMessagingDB::Pair() {
    // The lambda lets one member be changed before the pair becomes const, all within the one-time
    // initialisation.
    static const THLPairDef pair = [] {
        THLPairDef p = PlainPair("messaging", "messaging", "messaging_nr", {"user_nr"}, kMessagingColumns);
        p.SoftDelete = false; // the table has no `storniert`
        return p;
    }();
    return pair;
}

const THLPairDef& THLObjectProjectProgressDB::Pair() {
    static const THLPairDef pair =
        PlainPair("projectprogress", "projectprogress", "projectprogress_nr", {"user_nr", "project_nr"});
    return pair;
}

const THLPairDef& THLObjectSyncClientDB::Pair() {
    // The object name and the table name differ: `syncclient` is registered, `syncclients` is the
    // table. A row with both databases but a blank user_nr does not meet the requirement.
    static const THLPairDef pair =
        PlainPair("syncclient", "syncclients", "syncclient_nr", {"ClientDatabase_Nr", "ServerDatabase_Nr", "user_nr"});
    return pair;
}

void HLRegisterMessagingObjects() {
    // A new pair needs its own line here; defining its class and Pair does not register it.
    HLRegisterTwin<THLObjectClientCategoryDB>();
    HLRegisterTwin<THLObjectClientClientCategoryDB>();
    HLRegisterTwin<THLObjectMessagingDB>();
    HLRegisterTwin<THLObjectProjectProgressDB>();
    HLRegisterTwin<THLObjectSyncClientDB>();
}

} // namespace hl
