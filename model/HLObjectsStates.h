#pragma once
// The record pairs of the lookup tables that projects and tasks name: task categories, project types and the
// named project and task states. A project or task stores its state as a number (`projectstate_id`,
// `taskstate_id`); a state row gives that number a name, an icon and flags. The column `orderpos` of the state
// tables is not part of the records: a write leaves it alone, a new row gets its default.
//
// A write is refused with 4 when the name is blank, and for a state when its number is below 1 (so the fixed
// state 0 can be read and listed but not written). Project types and states fill the creator and the creation
// time when empty; the states also stamp the user of the last change. A deletion cancels the pair's own row and
// nothing else: projects and tasks that name a deleted row keep it.
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

struct THLTodoCategoryData {
    std::string todocategory_nr;
    std::string categoryname;
    std::string comment;
    std::int32_t color = 0;
    bool active = false;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

struct THLProjecttypeData {
    std::string projecttype_nr;
    std::string typename_; // "typename"
    std::string description;
    std::int32_t icon = 0;
    bool active = false;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    static const THLRecordType& TypeInfo();
};

struct THLProjectStateData {
    std::string projectstate_nr;
    std::string projectstatename;
    std::int32_t projectstate_id = 0;
    std::string comment;
    std::int32_t icon = 0;
    bool active = false;
    bool readonly = false;
    HL_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
};

struct THLTaskStateData {
    std::string taskstate_nr;
    std::string taskstatename;
    std::int32_t taskstate_id = 0;
    std::string comment;
    std::int32_t icon = 0;
    bool active = false;
    bool readonly = false;
    HL_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
};

// --- record classes ----------------------------------------------------------------------------------------------
class THLObjectTodoCategory : public THLRecordObject<THLTodoCategoryData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "todocategory"; }
};

class THLObjectProjecttype : public THLRecordObject<THLProjecttypeData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "projecttype"; }
};

class THLObjectProjectState : public THLRecordObject<THLProjectStateData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "projectstate"; }
};

class THLObjectTaskState : public THLRecordObject<THLTaskStateData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "taskstate"; }
};

// --- SQL twins ---------------------------------------------------------------------------------------------------
class THLObjectTodoCategoryDB : public THLObjectDB<THLObjectTodoCategoryDB, THLObjectTodoCategory> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectProjecttypeDB : public THLObjectDB<THLObjectProjecttypeDB, THLObjectProjecttype> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectProjectStateDB : public THLObjectDB<THLObjectProjectStateDB, THLObjectProjectState> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    int CheckIdentifiers() override; // `projectstatename` not blank, `projectstate_id` 1 or more
    void AfterWrite() override;      // the project-state cache reads the table again

public:
    bool DeleteFromDB(const std::string& uuid, THLADConnection* connection) override;
};

class THLObjectTaskStateDB : public THLObjectDB<THLObjectTaskStateDB, THLObjectTaskState> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    int CheckIdentifiers() override; // `taskstatename` not blank, `taskstate_id` 1 or more
    void AfterWrite() override;      // the task-state cache reads the table again

public:
    bool DeleteFromDB(const std::string& uuid, THLADConnection* connection) override;
};

// Registers the twins of task categories, project types, project states and task states.
void HLRegisterStateObjects();

} // namespace hl
