#include "model/HLObjectsActivities.h"

#include "core/HLRunTime.h"
#include "funcs/HLFuncsUserContext.h"

namespace hl {

namespace {

using A = THLActivityData;
const THLFieldDef kActivityFields[] = {
    HL_FIELD(A, activity_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(A, activityname, hlfInList),
    HL_FIELD(A, shortcut, hlfInList),
    HL_FIELD(A, active, hlfInList),
    HL_FIELD(A, color),
    HL_STAMP_FIELDS(A),
};

using U = THLUserfieldData;
const THLFieldDef kUserfieldFields[] = {
    HL_FIELD(U, userfield_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(U, tablename, hlfInList),
    HL_FIELD(U, fields),
    HL_DATETIME(U, lastchange),
    HL_DATETIME_COLUMN(U, canceled, "storniert", hlfNone),
};

using P = THLUserphotoData;
const THLFieldDef kUserphotoFields[] = {
    HL_FIELD(P, userphoto_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(P, user_nr, hlfInList),
    HL_FIELD(P, photo),
    HL_FIELD(P, thumbnail),
    HL_DATETIME(P, date_created),
    HL_DATETIME(P, lastchange),
    HL_DATETIME_COLUMN(P, canceled, "storniert", hlfNone),
};

using T = THLTextphraseData;
const THLFieldDef kTextphraseFields[] = {
    HL_FIELD(T, textphrase_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(T, shortcut, hlfInList),
    HL_FIELD(T, textphrase, hlfInList),
    HL_FIELD(T, groupid),
    HL_FIELD(T, active),
    HL_FIELD(T, isglobal),
    HL_DATETIME_COLUMN(T, datecreated, "date_created", hlfNone),
    HL_FIELD(T, creator_nr),
    HL_DATETIME(T, lastchange),
    HL_DATETIME_COLUMN(T, canceled, "storniert", hlfNone),
};

using S = THLClientselectionData;
const THLFieldDef kClientselectionFields[] = {
    HL_FIELD(S, clientselection_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(S, selectionname, hlfInList),
    HL_FIELD(S, comment, hlfInList),
    HL_FIELD(S, selectioncount),
    HL_FIELD(S, selectionguids),
    HL_DATETIME_COLUMN(S, datecreated, "date_created", hlfNone),
    HL_FIELD(S, creator_nr),
    HL_DATETIME(S, lastchange),
    HL_DATETIME(S, storniert),
};

} // namespace

// --- activity ------------------------------------------------------------------------------------------------------
const THLRecordType& THLActivityData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLActivityData>("THLActivityData", kActivityFields);
    return type;
}

void THLActivityData::SetDefaults(THLActivityData& d) {
    d.datecreated = Now();
}

void THLActivityData::SetUserDefaults(THLActivityData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

const THLPairDef& THLObjectActivityDB::Pair() {
    static const THLPairDef pair{
        "activity", "activities", "activity_nr", "date_created", "", {}, {}, hlpsCreator | hlpsDateCreated, false, {}};
    return pair;
}

// --- user field ----------------------------------------------------------------------------------------------------
const THLRecordType& THLUserfieldData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLUserfieldData>("THLUserfieldData", kUserfieldFields);
    return type;
}

const THLPairDef& THLObjectUserfieldDB::Pair() {
    static const THLPairDef pair{"userfield", "userfields", "userfield_nr", "tablename", "",
                                 {},          {},           hlpsNone,       false,       {}};
    return pair;
}

int THLObjectUserfieldDB::CheckIdentifiers() {
    if (const int checked = THLObjectDB::CheckIdentifiers(); checked != 0) return checked;
    return Trim(fields.tablename).empty() ? 4 : 0;
}

// --- user photo ----------------------------------------------------------------------------------------------------
const THLRecordType& THLUserphotoData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLUserphotoData>("THLUserphotoData", kUserphotoFields);
    return type;
}

const THLPairDef& THLObjectUserphotoDB::Pair() {
    static const THLPairDef pair{"userphoto", "userphotos", "userphoto_nr", "userphoto_nr", "",
                                 {"user_nr"}, {},           hlpsNone,       false,          {}};
    return pair;
}

// --- text phrase ---------------------------------------------------------------------------------------------------
const THLRecordType& THLTextphraseData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLTextphraseData>("THLTextphraseData", kTextphraseFields);
    return type;
}

const THLPairDef& THLObjectTextphraseDB::Pair() {
    static const THLPairDef pair{"textphrase",
                                 "textphrases",
                                 "textphrase_nr",
                                 "date_created",
                                 "",
                                 {},
                                 {},
                                 hlpsCreator | hlpsDateCreated,
                                 false,
                                 {}};
    return pair;
}

int THLObjectTextphraseDB::CheckIdentifiers() {
    if (const int checked = THLObjectDB::CheckIdentifiers(); checked != 0) return checked;
    return fields.textphrase.empty() ? 4 : 0;
}

// --- client selection ----------------------------------------------------------------------------------------------
const THLRecordType& THLClientselectionData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLClientselectionData>("THLClientselectionData", kClientselectionFields);
    return type;
}

const THLPairDef& THLObjectClientSelectionDB::Pair() {
    static const THLPairDef pair{"clientselection",
                                 "clientselection",
                                 "clientselection_nr",
                                 "date_created",
                                 "",
                                 {},
                                 {},
                                 hlpsCreator | hlpsDateCreated,
                                 false,
                                 {}};
    return pair;
}

int THLObjectClientSelectionDB::CheckIdentifiers() {
    if (const int checked = THLObjectDB::CheckIdentifiers(); checked != 0) return checked;
    return Trim(fields.selectionname).empty() ? 4 : 0;
}

void HLRegisterActivityObjects() {
    HLRegisterTwin<THLObjectActivityDB>();
    HLRegisterTwin<THLObjectUserfieldDB>();
    HLRegisterTwin<THLObjectUserphotoDB>();
    HLRegisterTwin<THLObjectTextphraseDB>();
    HLRegisterTwin<THLObjectClientSelectionDB>();
}

} // namespace hl
