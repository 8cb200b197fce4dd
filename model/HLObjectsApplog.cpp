#include "model/HLObjectsApplog.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"

namespace hl {

namespace {

const THLFieldDef kApplogFields[] = {
    HL_FIELD(THLApplogData, applog_nr, hlfInList | hlfPrimaryKey),
    HL_DATETIME(THLApplogData, starttime),
    HL_DATETIME(THLApplogData, endtime),
    HL_FIELD(THLApplogData, seconds),
    HL_FIELD(THLApplogData, windowtitle),
    HL_FIELD(THLApplogData, applogapp_nr),
    HL_FIELD(THLApplogData, user_nr),
    HL_FIELD(THLApplogData, project_nr),
    HL_FIELD(THLApplogData, todo_nr),
    HL_FIELD(THLApplogData, times_nr),
    HL_DATETIME(THLApplogData, lastchange),
    HL_DATETIME_COLUMN(THLApplogData, canceled, "storniert", hlfNone),
    HL_FIELD_COLUMN(THLApplogData, canceledby_nr, "storniertvon_nr", hlfNone),
};

const THLFieldDef kApplogAppFields[] = {
    HL_FIELD(THLApplogAppData, applogapp_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLApplogAppData, processname),
    HL_FIELD(THLApplogAppData, applicationname),
    HL_FIELD(THLApplogAppData, Active),
    HL_FIELD(THLApplogAppData, blacklisted),
    HL_FIELD(THLApplogAppData, whitelisted),
    HL_FIELD(THLApplogAppData, delay),
    HL_FIELD(THLApplogAppData, color),
    HL_FIELD(THLApplogAppData, apploggroup_nr),
    HL_FIELD(THLApplogAppData, comment),
    HL_DATETIME_COLUMN(THLApplogAppData, datecreated, "date_created", hlfNone),
    HL_DATETIME(THLApplogAppData, lastchange),
    HL_FIELD(THLApplogAppData, lastchangeby_nr),
    HL_DATETIME_COLUMN(THLApplogAppData, canceled, "storniert", hlfNone),
    HL_FIELD_COLUMN(THLApplogAppData, canceledby_nr, "storniertvon_nr", hlfNone),
};

const THLFieldDef kApplogGroupFields[] = {
    HL_FIELD(THLApplogGroupData, apploggroup_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLApplogGroupData, groupname),
    HL_FIELD(THLApplogGroupData, comment),
    HL_FIELD(THLApplogGroupData, color),
    HL_FIELD(THLApplogGroupData, active),
    HL_DATETIME(THLApplogGroupData, lastchange),
    HL_DATETIME_COLUMN(THLApplogGroupData, canceled, "storniert", hlfNone),
    HL_FIELD_COLUMN(THLApplogGroupData, canceledby_nr, "storniertvon_nr", hlfNone),
};

const THLFieldDef kApplogUserFields[] = {
    HL_FIELD(THLApplogUserData, apploguser_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLApplogUserData, user_nr),
    HL_FIELD(THLApplogUserData, applogapp_nr),
    HL_FIELD(THLApplogUserData, active),
    HL_DATETIME(THLApplogUserData, lastchange),
    HL_DATETIME_COLUMN(THLApplogUserData, canceled, "storniert", hlfNone),
    HL_FIELD_COLUMN(THLApplogUserData, canceledby_nr, "storniertvon_nr", hlfNone),
};

// The common list of the pair, each row an object of the twin class.
template <class TTwin>
int ListAsTwins(const TTwin& self, THLObjectList* list, const std::string& condition, const THLDBParams& params) {
    return objectdb::List(TTwin::Pair(), TTwin::TRecordData::TypeInfo(), list, condition, params, self.adc,
                          [](const std::string& uuid, THLObjectList* into) -> THLObject* {
                              return THLObject::CreateIn<TTwin>(uuid, into);
                          });
}

} // namespace

// --- record types ------------------------------------------------------------------------------------------------
const THLRecordType& THLApplogData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLApplogData>("THLApplogData", kApplogFields);
    return type;
}

const THLRecordType& THLApplogAppData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLApplogAppData>("THLApplogAppData", kApplogAppFields);
    return type;
}

void THLApplogAppData::SetDefaults(THLApplogAppData& d) {
    d.Active = 1;
    d.blacklisted = 0;
    d.whitelisted = 0;
    d.apploggroup_nr = HLEmptyGuid;
    d.datecreated = Now();
}

const THLRecordType& THLApplogGroupData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLApplogGroupData>("THLApplogGroupData", kApplogGroupFields);
    return type;
}

const THLRecordType& THLApplogUserData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLApplogUserData>("THLApplogUserData", kApplogUserFields);
    return type;
}

// --- pairs -------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectApplogDB::Pair() {
    static const THLPairDef pair{
        "applog", "applog", "applog_nr", "starttime", "", {}, {}, hlpsNone, false, {}, {"applogapp_nr", "user_nr"}};
    return pair;
}

int THLObjectApplogDB::GetList(THLObjectList* list, const std::string& condition, const THLDBParams& params) {
    return ListAsTwins(*this, list, condition, params);
}

const THLPairDef& THLObjectApplogAppDB::Pair() {
    // The applications are listed by their display name.
    static const THLPairDef pair{"applogapp",
                                 "applogapps",
                                 "applogapp_nr",
                                 "applicationname",
                                 "",
                                 {},
                                 {"apploggroup_nr"},
                                 hlpsLastChangeBy,
                                 false,
                                 {}};
    return pair;
}

int THLObjectApplogAppDB::GetList(THLObjectList* list, const std::string& condition, const THLDBParams& params) {
    return ListAsTwins(*this, list, condition, params);
}

const THLPairDef& THLObjectApplogGroupDB::Pair() {
    static const THLPairDef pair{
        "apploggroup", "apploggroups", "apploggroup_nr", "groupname", "", {}, {}, hlpsNone, false, {}, {"groupname"}};
    return pair;
}

int THLObjectApplogGroupDB::GetList(THLObjectList* list, const std::string& condition, const THLDBParams& params) {
    return ListAsTwins(*this, list, condition, params);
}

const THLPairDef& THLObjectApplogUserDB::Pair() {
    static const THLPairDef pair{"apploguser",
                                 "applogusers",
                                 "apploguser_nr",
                                 "user_nr",
                                 "",
                                 {},
                                 {},
                                 hlpsNone,
                                 false,
                                 {},
                                 {"user_nr", "applogapp_nr"}};
    return pair;
}

int THLObjectApplogUserDB::GetList(THLObjectList* list, const std::string& condition, const THLDBParams& params) {
    return ListAsTwins(*this, list, condition, params);
}

void HLRegisterApplogObjects() {
    HLRegisterTwin<THLObjectApplogDB>();
    HLRegisterTwin<THLObjectApplogAppDB>();
    HLRegisterTwin<THLObjectApplogGroupDB>();
    HLRegisterTwin<THLObjectApplogUserDB>();
}

} // namespace hl
