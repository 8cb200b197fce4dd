#pragma once
// Five small record pairs beside the main business records: the activities that time entries are marked with, the
// definitions of user-defined fields per table, users' photos, the text phrases of the text editors and saved
// selections of clients. Each twin is reached through the REST object route of its object name.
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

// --- activity ------------------------------------------------------------------------------------------------------
// (Not the activity cache entry THLActivityRec of the lookup caches.)
struct THLActivityData {
    std::string activity_nr;
    std::string activityname;
    std::string shortcut;
    std::int32_t active = 0; // 1: can be chosen
    std::int32_t color = 0;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    std::string lastchangeby_nr; // kept as read: a write does not stamp it
    TDateTime canceled = 0;
    std::string canceledby_nr;
    static const THLRecordType& TypeInfo();
    // The logged-in user as creator, the local now as the time of creation.
    static void SetDefaults(THLActivityData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLActivityData& d, const THLUserContext& user);
};

class THLObjectActivity : public THLRecordObject<THLActivityData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "activity"; }
};

class THLObjectActivityDB : public THLObjectDB<THLObjectActivityDB, THLObjectActivity> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// --- user field ----------------------------------------------------------------------------------------------------
struct THLUserfieldData {
    std::string userfield_nr;
    std::string tablename; // "clients", "projects", "contacts", "invoices", "quotes", "projectitems", "todos"
    std::string fields;    // the field definitions, one per line
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectUserfield : public THLRecordObject<THLUserfieldData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "userfield"; }
};

// The readers find a row by its table name, so a write needs one (4 when it is empty or blanks only).
class THLObjectUserfieldDB : public THLObjectDB<THLObjectUserfieldDB, THLObjectUserfield> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    int CheckIdentifiers() override;
};

// --- user photo ----------------------------------------------------------------------------------------------------
// `photo` and `thumbnail` hold the bytes of their columns as EncodeBytes64 text; they are no list fields, so the
// pictures travel only when one photo is read by its key.
struct THLUserphotoData {
    std::string userphoto_nr;
    std::string user_nr;
    std::string photo;
    std::string thumbnail;
    TDateTime date_created = 0; // not filled by a write
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectUserphoto : public THLRecordObject<THLUserphotoData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "userphoto"; }
};

// A write needs a valid user (the empty identifier counts).
class THLObjectUserphotoDB : public THLObjectDB<THLObjectUserphotoDB, THLObjectUserphoto> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// --- text phrase ---------------------------------------------------------------------------------------------------
struct THLTextphraseData {
    std::string textphrase_nr;
    std::string shortcut;
    std::string textphrase;
    std::int32_t groupid = 0; // 0: offered in all editors
    bool active = false;
    bool isglobal = false;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectTextphrase : public THLRecordObject<THLTextphraseData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "textphrase"; }
};

// A write needs a phrase (4 when it is empty; blanks are a phrase).
class THLObjectTextphraseDB : public THLObjectDB<THLObjectTextphraseDB, THLObjectTextphrase> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    int CheckIdentifiers() override;
};

// --- client selection ----------------------------------------------------------------------------------------------
struct THLClientselectionData {
    std::string clientselection_nr;
    std::string selectionname;
    std::string comment;
    std::int32_t selectioncount = 0;
    std::string selectionguids; // the keys of the selected clients, one per line
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime storniert = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectClientSelection : public THLRecordObject<THLClientselectionData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "clientselection"; }
};

// A write needs a name (4 when it is empty or blanks only).
class THLObjectClientSelectionDB : public THLObjectDB<THLObjectClientSelectionDB, THLObjectClientSelection> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    int CheckIdentifiers() override;
};

// Registers the twins of activities, user fields, user photos, text phrases and client selections.
void HLRegisterActivityObjects();

} // namespace hl
