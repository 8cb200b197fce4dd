#pragma once
// The record pairs of the follow-up side: notes on clients, projects and tasks, the categories notes are filed
// under, reminders on any record, the entries of a project's history and the call log of the telephony functions.
// Each twin is reached through the REST object route of its object name; the reminder and task operations use the
// reminder and note twins directly.
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

// --- note ----------------------------------------------------------------------------------------------------------
struct THLNoteData {
    std::string note_nr;
    std::string client_nr;
    std::string project_nr;
    std::string subject;
    std::string contactname;
    std::string Text;
    std::string todo_nr;
    std::string notecategory_nr;
    HL_STAMP_MEMBERS;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    // The logged-in user as creator, the local now as the time of creation.
    static void SetDefaults(THLNoteData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLNoteData& d, const THLUserContext& user);
};

class THLObjectNote : public THLRecordObject<THLNoteData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "note"; }
};

// A write needs at least one valid reference among client, project and task (the empty identifier counts). A note
// on a task takes the task's client and project when it names no client; a note on a project its client.
class THLObjectNoteDB : public THLObjectDB<THLObjectNoteDB, THLObjectNote> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    int CheckIdentifiers() override;
    void BeforeWrite() override;
};

// --- note category -------------------------------------------------------------------------------------------------
struct THLNoteCategoryData {
    std::string notecategory_nr;
    std::string categoryname;
    std::string comment;
    std::int32_t color = 0;
    bool active = false;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectNoteCategory : public THLRecordObject<THLNoteCategoryData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "notecategory"; }
};

class THLObjectNoteCategoryDB : public THLObjectDB<THLObjectNoteCategoryDB, THLObjectNoteCategory> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// --- reminder ------------------------------------------------------------------------------------------------------
struct THLReminderData {
    std::string reminder_nr;
    std::string tablename;
    std::string user_nr;
    std::string object_nr;
    std::string objecttext;
    std::int32_t state = 0;
    std::int32_t priority = 0;
    std::int32_t datemode = 0;
    std::int32_t Action = 0;
    std::string comment;
    TDateTime date_due = 0;
    TDateTime leadtime = 0;
    TDateTime date_last_reminded = 0;
    TDateTime date_done = 0;
    TDateTime date_remind_again = 0;
    std::string actionparams;
    std::string repeatparams;
    std::int32_t id = 0;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    // Priority 3, action 1.
    static void SetDefaults(THLReminderData& d);
};

class THLObjectReminder : public THLRecordObject<THLReminderData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "reminder"; }
};

// A write needs the table name and the key of the record the reminder is about.
class THLObjectReminderDB : public THLObjectDB<THLObjectReminderDB, THLObjectReminder> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    int CheckIdentifiers() override;
};

// --- history -------------------------------------------------------------------------------------------------------
// The table also holds the task, the time entry and the flag of the entries the program writes itself; the record
// does not carry them, so a write leaves them as they are (a new row gets their column defaults).
struct THLHistoryData {
    std::string history_nr;
    std::string project_nr;
    std::string user_nr;
    std::string text;
    TDateTime itemdate = 0;
    std::string location;
    HL_STAMP_MEMBERS;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectHistory : public THLRecordObject<THLHistoryData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "history"; }
};

// A write needs a valid user and project; `itemdate` is kept in whole minutes, written and read.
class THLObjectHistoryDB : public THLObjectDB<THLObjectHistoryDB, THLObjectHistory> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
    int ReadFromDB(const std::string& uuid) override;

protected:
    void BeforeWrite() override;
};

// --- call log ------------------------------------------------------------------------------------------------------
struct THLCTILogData {
    std::string ctilog_nr;
    std::string phonenumber;
    std::string phonenumber_user;
    std::int32_t calltype = 0;
    std::int32_t callaction = 0;
    std::int32_t duration = 0;
    std::int32_t state = 0;
    std::string statecomment;
    std::string comment;
    std::string Project_Nr;
    std::string client_Nr;
    std::string contact_Nr;
    TDateTime fromtime = 0;
    TDateTime tilltime = 0;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    static const THLRecordType& TypeInfo();
    // The logged-in user as creator, the local now as the time of creation.
    static void SetDefaults(THLCTILogData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLCTILogData& d, const THLUserContext& user);
};

class THLObjectCTILog : public THLRecordObject<THLCTILogData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "ctilog"; }
};

// A call needs no telephone number (a caller may withhold it); a write is refused (4) only when one of the
// project, client and contact references holds a text that is no identifier. Empty references stay empty.
class THLObjectCTILogDB : public THLObjectDB<THLObjectCTILogDB, THLObjectCTILog> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    int CheckIdentifiers() override;
};

// Registers the twins of notes, note categories, reminders, history entries and call-log entries.
void HLRegisterNoteObjects();

} // namespace hl
