#pragma once
// Five small record pairs without defaults of their own: the client categories and the assignment of a category to a
// client, the rows of the internal message table, the progress reports of a user on a project and the registered
// sync clients (one row per device that synchronises a user's data with the server). Each needs a few texts that are
// not blank; a write stamps only `lastchange`. None of them has a list.
//
// The message table keeps no soft-delete column: its object query names the columns it has, and deleting a message
// answers false without touching the row while the table has none. Its `parameter` is the text that the message
// sender stores there.
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

class THLADConnection;

// --- client categories ---------------------------------------------------------------------------------------------
struct THLClientCategoryData {
    std::string clientcategory_nr;
    std::string categoryname;
    std::string comment;
    bool active = false;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectClientCategory : public THLRecordObject<THLClientCategoryData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "clientcategory"; }
};

class THLObjectClientCategoryDB : public THLObjectDB<THLObjectClientCategoryDB, THLObjectClientCategory> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// --- categories of a client ----------------------------------------------------------------------------------------
struct THLClientClientCategoryData {
    std::string clientclientcategory_nr;
    std::string client_nr;
    std::string clientcategory_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectClientClientCategory : public THLRecordObject<THLClientClientCategoryData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "clientclientcategory"; }
};

class THLObjectClientClientCategoryDB
    : public THLObjectDB<THLObjectClientClientCategoryDB, THLObjectClientClientCategory> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// --- internal messages ---------------------------------------------------------------------------------------------
struct THLMessagingData {
    std::string messaging_nr;
    std::string user_nr;
    std::int32_t messagetype = 0;
    std::int32_t command = 0;
    std::string parameter;
    std::string notificationobject;
    std::string notificationobject_nr;
    TDateTime date_done = 0;
    TDateTime date_valid_till = 0;
    std::int32_t result = 0;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectMessaging : public THLRecordObject<THLMessagingData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "messaging"; }
};

class THLObjectMessagingDB : public THLObjectDB<THLObjectMessagingDB, THLObjectMessaging> {
public:
    using THLObjectDB::THLObjectDB;
    // The message table has no soft-delete column: a deletion answers false without touching it.
    static const THLPairDef& Pair();
};

// --- project progress ----------------------------------------------------------------------------------------------
struct THLProjectProgressData {
    std::string projectprogress_nr;
    std::string user_nr;
    std::string project_nr;
    std::int32_t state = 0;
    std::int32_t progress = 0;
    TDateTime datecreated = 0; // column `itemdate`
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectProjectProgress : public THLRecordObject<THLProjectProgressData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "projectprogress"; }
};

class THLObjectProjectProgressDB : public THLObjectDB<THLObjectProjectProgressDB, THLObjectProjectProgress> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// --- sync clients --------------------------------------------------------------------------------------------------
struct THLSyncClientData {
    std::string SyncClient_Nr;
    std::string ClientDatabase_Nr;
    std::string ServerDatabase_Nr;
    std::string user_nr;
    TDateTime lastsyncdate = 0;
    bool IsActive = false;
    std::string params;
    TDateTime datecreated = 0;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectSyncClient : public THLRecordObject<THLSyncClientData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "syncclient"; }
};

class THLObjectSyncClientDB : public THLObjectDB<THLObjectSyncClientDB, THLObjectSyncClient> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// Registers the twins "clientcategory", "clientclientcategory", "messaging", "projectprogress" and "syncclient".
void HLRegisterMessagingObjects();

} // namespace hl
