#pragma once
// The task record pair: a task gets its number, is marked read by an author who assigns it to himself, moves to
// another project and tells its author and assignee about changes. A write that changes several rows runs in one
// transaction on the object's connection: a failure leaves the rows as they were. Every value is a bound
// parameter; the logged-in user is the twin's acting user (THLObject::ActingUser). HLRegisterProjectObjects
// (model/HLObjectsProjects.h) registers the pair.
#include "core/HLDateTime.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTasks.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

struct THLTaskData {
    std::string todo_nr;
    std::string project_nr;
    std::string user_nr;
    std::int32_t priority = 0;
    std::string subject;
    std::int32_t todonumber = 0;
    std::int32_t progress = 0;
    std::int32_t taskstate = 0;
    std::string text;
    TDateTime datestart = 0;
    TDateTime datedue = 0;
    TDateTime datedone = 0;
    TDateTime dateread = 0;
    std::int32_t MinutesEstimated = 0;
    std::int32_t MinutesNeeded = 0;
    bool istemplate = false;
    std::string todocategory_nr;
    std::string todogroup_nr;
    std::string taskstatecomment;
    std::string dependsontodo_nr;
    std::string catalogitem_nr;
    std::int32_t textformat = 0;
    std::int32_t notecount = 0;
    std::int32_t attachmentcount = 0;
    std::string userdefined1;
    std::string userdefined2;
    std::string userdefined3;
    std::string userdefined4;
    std::string userdefined5;
    HL_STAMP_MEMBERS;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    // Priority 3, created now.
    static void SetDefaults(THLTaskData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLTaskData& d, const THLUserContext& user);
};

class TConfiguration;

// --- tasks ---------------------------------------------------------------------------------------------------------
class THLObjectTask : public THLRecordObject<THLTaskData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "task"; }
};

// What a task write needs of the task operations.
// Moves the task to the project (its documents and time entries follow); the user stays when empty.
using THLMoveTaskToProjectHook =
    std::function<bool(const THLUserContext& acting, const std::string& todoNr, const std::string& projectNr,
                       const std::string& userNr, bool notify, THLADConnection& connection)>;
// Adds a note to the task by the acting user; its new `note_nr`, empty on failure.
using THLAddTaskNoteHook = std::function<std::string(
    const THLUserContext& acting, const std::string& clientNr, const std::string& projectNr, const std::string& todoNr,
    const std::string& subject, const std::string& text, bool broadcast, THLADConnection& connection)>;

class THLObjectTaskDB : public THLObjectDB<THLObjectTaskDB, THLObjectTask> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

    // The task with its number, template rules, move to another project and messages: 0 or 6.
    int WriteToDB(bool updateLastChange) override;

    // The task operations a write calls: MoveTaskToProject (model/HLFuncsTasks.h) and AddTaskNote
    // (model/HLFuncsTaskHistory.h). Tests put their own in place.
    THLMoveTaskToProjectHook MoveTask = MoveTaskToProject;
    THLAddTaskNoteHook AddNote = AddTaskNote;
    // The settings of the user the write is done for (not owned): a window gives its user's. Without them the
    // write takes those of the acting user's context (a request's: its token user's), else reads his stored
    // settings on the record's connection.
    const TConfiguration* UserSettings = nullptr;

private:
    // "TodoAddNoteOnStateChange" of those settings.
    bool AddNoteOnAssigneeChange(THLADConnection* connection) const;
};

} // namespace hl
