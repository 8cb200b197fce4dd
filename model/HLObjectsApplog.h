#pragma once
// The record pairs of the application-usage log: the log entries (which program and window a user had in front,
// from when to when, and what it was booked to), the known applications, groups of applications and the per-user
// settings of an application.
//
// Only the key is an in-list field, so a list delivers records whose key alone is filled; the list objects are
// twins. A new application starts active (`Active` 1) in no group (the empty identifier) with the local now as
// its creation time; every other record starts empty. An application's write stamps the user of the last change
// and stores an empty group as the empty identifier.
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

struct THLApplogData {
    std::string applog_nr;
    TDateTime starttime = 0;
    TDateTime endtime = 0;
    std::int32_t seconds = 0;
    std::string windowtitle;
    std::string applogapp_nr;
    std::string user_nr;
    std::string project_nr;
    std::string todo_nr;
    std::string times_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    static const THLRecordType& TypeInfo();
};

struct THLApplogAppData {
    std::string applogapp_nr;
    std::string processname;
    std::string applicationname;
    std::int32_t Active = 0;
    std::int32_t blacklisted = 0;
    std::int32_t whitelisted = 0;
    std::int32_t delay = 0;
    std::int32_t color = 0;
    std::string apploggroup_nr;
    std::string comment;
    TDateTime datecreated = 0;
    TDateTime lastchange = 0;
    std::string lastchangeby_nr;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(THLApplogAppData& d);
};

struct THLApplogGroupData {
    std::string apploggroup_nr;
    std::string groupname;
    std::string comment;
    std::int32_t color = 0;
    std::int32_t active = 0;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    static const THLRecordType& TypeInfo();
};

struct THLApplogUserData {
    std::string apploguser_nr;
    std::string user_nr;
    std::string applogapp_nr;
    std::int32_t active = 0;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    static const THLRecordType& TypeInfo();
};

// --- record classes ----------------------------------------------------------------------------------------------
class THLObjectApplog : public THLRecordObject<THLApplogData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "applog"; }
};

class THLObjectApplogApp : public THLRecordObject<THLApplogAppData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "applogapp"; }
};

class THLObjectApplogGroup : public THLRecordObject<THLApplogGroupData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "apploggroup"; }
};

class THLObjectApplogUser : public THLRecordObject<THLApplogUserData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "apploguser"; }
};

// --- SQL twins ---------------------------------------------------------------------------------------------------
// Their lists are filled with objects of the twin class.
class THLObjectApplogDB : public THLObjectDB<THLObjectApplogDB, THLObjectApplog> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
    int GetList(THLObjectList* list, const std::string& condition = std::string(),
                const THLDBParams& params = THLDBParams()) override;
};

class THLObjectApplogAppDB : public THLObjectDB<THLObjectApplogAppDB, THLObjectApplogApp> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
    int GetList(THLObjectList* list, const std::string& condition = std::string(),
                const THLDBParams& params = THLDBParams()) override;
};

class THLObjectApplogGroupDB : public THLObjectDB<THLObjectApplogGroupDB, THLObjectApplogGroup> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
    int GetList(THLObjectList* list, const std::string& condition = std::string(),
                const THLDBParams& params = THLDBParams()) override;
};

class THLObjectApplogUserDB : public THLObjectDB<THLObjectApplogUserDB, THLObjectApplogUser> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
    int GetList(THLObjectList* list, const std::string& condition = std::string(),
                const THLDBParams& params = THLDBParams()) override;
};

// Registers the twins of log entries, applications, application groups and per-user application settings.
void HLRegisterApplogObjects();

} // namespace hl
