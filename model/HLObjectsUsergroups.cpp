/*
 * Describes seven tables to the record framework as static data, almost without code of its own.
 * For each table a field array maps struct members to columns, TypeInfo wraps that array into a
 * record type, and Pair names the table, its key and the members a write requires.
 * HLRegisterUsergroupObjects then registers the twins that carry these definitions. The one piece
 * of behaviour is a write hook that gives a right its default group. A new column needs a struct
 * member and a line in the matching array; a new table also needs a pair and a registration.
 */
#include "model/HLObjectsUsergroups.h"

#include "core/HLRunTime.h"

namespace hl {

namespace {

// The `_COLUMN` macros serve members whose column has another name: `canceled` is read from and
// written to `storniert`, `canceledby_nr` to `storniertvon_nr`. Renaming the member is harmless to
// the database, changing the quoted text is not.
const THLFieldDef kUsergroupFields[] = {
    HL_FIELD(THLUsergroupData, usergroup_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLUsergroupData, groupname, hlfInList),
    HL_FIELD(THLUsergroupData, description, hlfInList),
    HL_FIELD(THLUsergroupData, IsDefault),
    HL_DATETIME(THLUsergroupData, lastchange),
    HL_DATETIME_COLUMN(THLUsergroupData, canceled, "storniert", hlfNone),
    HL_FIELD_COLUMN(THLUsergroupData, canceledby_nr, "storniertvon_nr", hlfNone),
};

// Unlike the user groups, this record maps a cancellation time but no cancelling user, because
// THLRightData has no member for one.
const THLFieldDef kRightFields[] = {
    HL_FIELD(THLRightData, right_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLRightData, rightname, hlfInList),
    HL_FIELD(THLRightData, rightsgroup, hlfInList),
    HL_DATETIME(THLRightData, lastchange),
    HL_DATETIME_COLUMN(THLRightData, canceled, "storniert", hlfNone),
};

// A link row has an identifier of its own besides the two it connects, so the key alone does not
// keep the same right from being linked twice to one group.
const THLFieldDef kUsergroupRightFields[] = {
    HL_FIELD(THLUsergroupRightData, usergroupright_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLUsergroupRightData, right_nr, hlfInList),
    HL_FIELD(THLUsergroupRightData, usergroup_nr, hlfInList),
    HL_DATETIME(THLUsergroupRightData, lastchange),
    HL_DATETIME_COLUMN(THLUsergroupRightData, canceled, "storniert", hlfNone),
};

const THLFieldDef kUserusergroupFields[] = {
    HL_FIELD(THLUserusergroupData, userusergroup_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLUserusergroupData, user_nr, hlfInList),
    HL_FIELD(THLUserusergroupData, usergroup_nr, hlfInList),
    HL_DATETIME(THLUserusergroupData, lastchange),
    HL_DATETIME_COLUMN(THLUserusergroupData, canceled, "storniert", hlfNone),
};

// HL_STAMP_FIELDS is the counterpart of HL_STAMP_MEMBERS in THLWorkgroupData; the two belong
// together, since a field entry needs the member it points to.
const THLFieldDef kWorkgroupFields[] = {
    HL_FIELD(THLWorkgroupData, workgroup_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLWorkgroupData, groupname, hlfInList),
    HL_FIELD(THLWorkgroupData, description, hlfInList),
    HL_FIELD(THLWorkgroupData, isDefault),
    HL_FIELD(THLWorkgroupData, icon),
    HL_FIELD(THLWorkgroupData, costcenter),
    HL_FIELD(THLWorkgroupData, shortcut),
    HL_FIELD(THLWorkgroupData, incharge_nr),
    HL_FIELD(THLWorkgroupData, secondincharge_nr),
    HL_FIELD(THLWorkgroupData, secondinchargeactive),
    HL_DATETIME(THLWorkgroupData, date_secondinchargeactive_from),
    HL_DATETIME(THLWorkgroupData, date_secondinchargeactive_till),
    HL_STAMP_FIELDS(THLWorkgroupData),
};

const THLFieldDef kWorkgroupUserFields[] = {
    HL_FIELD(THLWorkgroupUserData, workgroupuser_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLWorkgroupUserData, user_nr, hlfInList),
    HL_FIELD(THLWorkgroupUserData, workgroup_nr, hlfInList),
    HL_FIELD(THLWorkgroupUserData, IsMainWorkgroup),
    HL_DATETIME(THLWorkgroupUserData, lastchange),
    HL_DATETIME_COLUMN(THLWorkgroupUserData, canceled, "storniert", hlfNone),
};

// `datecreated` differs from its column `date_created` by the underscore, hence the explicit
// column name.
const THLFieldDef kWorkgroupProjectFields[] = {
    HL_FIELD(THLWorkgroupProjectData, workgroupproject_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLWorkgroupProjectData, project_nr, hlfInList),
    HL_FIELD(THLWorkgroupProjectData, workgroup_nr, hlfInList),
    HL_DATETIME_COLUMN(THLWorkgroupProjectData, datecreated, "date_created", hlfNone),
    HL_FIELD(THLWorkgroupProjectData, creator_nr),
    HL_DATETIME(THLWorkgroupProjectData, lastchange),
    HL_DATETIME_COLUMN(THLWorkgroupProjectData, canceled, "storniert", hlfNone),
};

} // namespace

// --- record types ------------------------------------------------------------------------------------------------
const THLRecordType& THLUsergroupData::TypeInfo() {
    // A function-local static is built on the first call, once even when several threads arrive
    // together, and lives until the program ends. Callers may therefore keep the returned
    // reference. The other TypeInfo and Pair functions below rely on the same rule.
    static const THLRecordType type = HLMakeRecordType<THLUsergroupData>("THLUsergroupData", kUsergroupFields);
    return type;
}

const THLRecordType& THLRightData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLRightData>("THLRightData", kRightFields);
    return type;
}

const THLRecordType& THLUsergroupRightData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLUsergroupRightData>("THLUsergroupRightData", kUsergroupRightFields);
    return type;
}

const THLRecordType& THLUserusergroupData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLUserusergroupData>("THLUserusergroupData", kUserusergroupFields);
    return type;
}

const THLRecordType& THLWorkgroupData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLWorkgroupData>("THLWorkgroupData", kWorkgroupFields);
    return type;
}

const THLRecordType& THLWorkgroupUserData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLWorkgroupUserData>("THLWorkgroupUserData", kWorkgroupUserFields);
    return type;
}

const THLRecordType& THLWorkgroupProjectData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLWorkgroupProjectData>("THLWorkgroupProjectData", kWorkgroupProjectFields);
    return type;
}

// --- pairs -------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectUsergroupDB::Pair() {
    // The values are matched by position, so two swapped texts would still compile and address the
    // wrong table or column. The first one equals what Objectname() of the record class returns,
    // and the last list holds the members that must not be blank.
    static const THLPairDef pair{"usergroup", "usergroups", "usergroup_nr", "groupname", "",           {},
                                 {},          hlpsNone,     false,          {},          {"groupname"}};
    return pair;
}

const THLPairDef& THLObjectRightDB::Pair() {
    // Only `rightname` is required. A blank `rightsgroup` does not need refusing, because
    // BeforeWrite replaces it.
    static const THLPairDef pair{"right", "rights", "right_nr", "rightname", "",           {},
                                 {},      hlpsNone, false,      {},          {"rightname"}};
    return pair;
}

// Changes the member itself, so the object also holds "0" after the hook has run. The test trims
// but the stored value is not trimmed: "  " becomes "0", while " 3" stays " 3".
void THLObjectRightDB::BeforeWrite() {
    // The column holds the group number: an empty group is group 0 (the column's default), never a NULL or an
    // identifier.
    if (Trim(fields.rightsgroup).empty()) fields.rightsgroup.assign(1, '0');
}

const THLPairDef& THLObjectUsergroupRightDB::Pair() {
    // A link has no name column, so the fourth value, `groupname` or `rightname` in the pairs
    // above, repeats the key here. Both linked identifiers are required, since a row with one of
    // them blank would connect nothing.
    static const THLPairDef pair{"usergroupright",
                                 "usergrouprights",
                                 "usergroupright_nr",
                                 "usergroupright_nr",
                                 "",
                                 {},
                                 {},
                                 hlpsNone,
                                 false,
                                 {},
                                 {"right_nr", "usergroup_nr"}};
    return pair;
}

const THLPairDef& THLObjectUserUsergroupDB::Pair() {
    // Here the fourth value is `usergroup_nr` and not the key, unlike in the other three link
    // pairs.
    static const THLPairDef pair{"userusergroup",
                                 "userusergroups",
                                 "userusergroup_nr",
                                 "usergroup_nr",
                                 "",
                                 {},
                                 {},
                                 hlpsNone,
                                 false,
                                 {},
                                 {"user_nr", "usergroup_nr"}};
    return pair;
}

const THLPairDef& THLObjectWorkgroupDB::Pair() {
    // hlpsLastChangeBy goes with the HL_STAMP_FIELDS in kWorkgroupFields. The other six pairs pass
    // hlpsNone, and their arrays have no member for the user of the last change.
    static const THLPairDef pair{"workgroup", "workgroups",     "workgroup_nr", "groupname", "",           {},
                                 {},          hlpsLastChangeBy, false,          {},          {"groupname"}};
    return pair;
}

const THLPairDef& THLObjectWorkgroupUserDB::Pair() {
    // `IsMainWorkgroup` is not among the required members: it is a bool that starts as false, so a
    // caller who leaves it alone stores an ordinary membership.
    static const THLPairDef pair{"workgroupuser",
                                 "workgroupusers",
                                 "workgroupuser_nr",
                                 "workgroupuser_nr",
                                 "",
                                 {},
                                 {},
                                 hlpsNone,
                                 false,
                                 {},
                                 {"user_nr", "workgroup_nr"}};
    return pair;
}

const THLPairDef& THLObjectWorkgroupProjectDB::Pair() {
    // With hlpsNone the framework leaves `datecreated` and `creator_nr` alone, although the array
    // maps them. A caller who wants them stored sets both before the write.
    static const THLPairDef pair{"workgroupproject",
                                 "workgroupprojects",
                                 "workgroupproject_nr",
                                 "workgroupproject_nr",
                                 "",
                                 {},
                                 {},
                                 hlpsNone,
                                 false,
                                 {},
                                 {"project_nr", "workgroup_nr"}};
    return pair;
}

// Each twin class declared in the header needs its line here; a pair that is only defined above is
// not registered.
void HLRegisterUsergroupObjects() {
    HLRegisterTwin<THLObjectUsergroupDB>();
    HLRegisterTwin<THLObjectRightDB>();
    HLRegisterTwin<THLObjectUsergroupRightDB>();
    HLRegisterTwin<THLObjectUserUsergroupDB>();
    HLRegisterTwin<THLObjectWorkgroupDB>();
    HLRegisterTwin<THLObjectWorkgroupUserDB>();
    HLRegisterTwin<THLObjectWorkgroupProjectDB>();
}

} // namespace hl
