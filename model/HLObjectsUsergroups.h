#pragma once
// The record pairs of the organisation of users: user groups, the rights, the grant of a right to a user group,
// the membership of a user in a user group, the workgroups, the membership of a user in a workgroup and the
// assignment of a project to a workgroup. Each pair stores single rows; the rules that create and cancel
// memberships and assignments with their side effects live with the assignment operations.
//
// A write is refused with 4 when a name or a link member is blank; the link members are tested as texts only.
// Only the workgroup stamps the user of the last change; no pair here fills a creator or a creation time. A
// deletion cancels the pair's own row and nothing else.
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

struct THLUsergroupData {
    std::string usergroup_nr;
    std::string groupname;
    std::string description;
    bool IsDefault = false;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    static const THLRecordType& TypeInfo();
};

struct THLRightData {
    std::string right_nr;
    std::string rightname;
    std::string rightsgroup; // the number of the rights group; the column is an integer
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

struct THLUsergroupRightData {
    std::string usergroupright_nr;
    std::string right_nr;
    std::string usergroup_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

struct THLUserusergroupData {
    std::string userusergroup_nr;
    std::string user_nr;
    std::string usergroup_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

struct THLWorkgroupData {
    std::string workgroup_nr;
    std::string groupname;
    std::string description;
    bool isDefault = false;
    std::int32_t icon = 0;
    std::string costcenter;
    std::string shortcut;
    std::string incharge_nr;
    std::string secondincharge_nr;
    bool secondinchargeactive = false;
    TDateTime date_secondinchargeactive_from = 0;
    TDateTime date_secondinchargeactive_till = 0;
    HL_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
};

struct THLWorkgroupUserData {
    std::string workgroupuser_nr;
    std::string user_nr;
    std::string workgroup_nr;
    bool IsMainWorkgroup = false;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

struct THLWorkgroupProjectData {
    std::string workgroupproject_nr;
    std::string project_nr;
    std::string workgroup_nr;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

// --- record classes ----------------------------------------------------------------------------------------------
class THLObjectUsergroup : public THLRecordObject<THLUsergroupData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "usergroup"; }
};

class THLObjectRight : public THLRecordObject<THLRightData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "right"; }
};

class THLObjectUsergroupRight : public THLRecordObject<THLUsergroupRightData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "usergroupright"; }
};

class THLObjectUserUsergroup : public THLRecordObject<THLUserusergroupData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "userusergroup"; }
};

class THLObjectWorkgroup : public THLRecordObject<THLWorkgroupData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "workgroup"; }
};

class THLObjectWorkgroupUser : public THLRecordObject<THLWorkgroupUserData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "workgroupuser"; }
};

class THLObjectWorkgroupProject : public THLRecordObject<THLWorkgroupProjectData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "workgroupproject"; }
};

// --- SQL twins ---------------------------------------------------------------------------------------------------
class THLObjectUsergroupDB : public THLObjectDB<THLObjectUsergroupDB, THLObjectUsergroup> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectRightDB : public THLObjectDB<THLObjectRightDB, THLObjectRight> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    void BeforeWrite() override; // an empty rights group is stored as group 0
};

class THLObjectUsergroupRightDB : public THLObjectDB<THLObjectUsergroupRightDB, THLObjectUsergroupRight> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectUserUsergroupDB : public THLObjectDB<THLObjectUserUsergroupDB, THLObjectUserUsergroup> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectWorkgroupDB : public THLObjectDB<THLObjectWorkgroupDB, THLObjectWorkgroup> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectWorkgroupUserDB : public THLObjectDB<THLObjectWorkgroupUserDB, THLObjectWorkgroupUser> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectWorkgroupProjectDB : public THLObjectDB<THLObjectWorkgroupProjectDB, THLObjectWorkgroupProject> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// Registers the twins of user groups, rights, workgroups and their links.
void HLRegisterUsergroupObjects();

} // namespace hl
