#pragma once
// The record pairs of the work side: projects and sub-projects, time entries, tasks and the assignments of users to
// projects. Their writes carry the business side effects of the record layer:
// - a project takes its price from its client when it is new, assigns its person in charge and its creator's
//   workgroup, passes a change of its team-project switch on to its sub-projects and their assignments, takes the
//   time account from its main project, receives the users of its main project (a new sub-project), records its
//   state and progress in `projectprogress` and tells the persons in charge about changes;
// - a time entry recomputes its duration and moves its minutes between the totals of projects, assignments and
//   tasks;
// - a task gets its number, is marked read by an author who assigns it to himself, moves to another project and
//   tells its author and assignee about changes.
// A write that changes several rows runs in one transaction on the object's connection: a failure leaves the rows
// as they were. Every value is a bound parameter; the logged-in user is the twin's acting user
// (THLObject::ActingUser).
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

struct THLProjectData {
    std::string project_nr;
    std::string parent_project_nr;
    std::string client_nr;
    std::string projectname;
    std::string projecttype_nr;
    std::string projectnumber;
    std::string description;
    std::string incharge_nr;
    TDateTime datebegin = 0;
    TDateTime dateend = 0;
    TDateTime datestarted = 0;
    TDateTime datefinished = 0;
    std::int32_t state = 0;
    std::int32_t priority = 0;
    std::int32_t progress = 0;
    std::int32_t minutesneeded = 0;
    std::int32_t minutesestimated = 0;
    std::int32_t progressmode = 0;
    std::int32_t progressquery = 0;
    bool hastimeaccount = false;
    bool teamproject = false;
    bool isinterrupt = false;
    std::int32_t accountmode = 0;
    std::int32_t roundmode = 0;
    std::int32_t fulltimestampmode = 0;
    std::int32_t fulltimestampthreshold = 0;
    std::int32_t getpricefrom = 0;
    Currency priceperbillingunit;
    Currency flatrateprice;
    std::int32_t billingunit = 0;
    std::int32_t subprojectorder = 0;
    bool submenu = false;
    std::string secondincharge_nr;
    std::string userdefined1;
    std::string userdefined2;
    std::string userdefined3;
    std::string userdefined4;
    std::string userdefined5;
    std::string userdefined6;
    std::string userdefined7;
    std::string userdefined8;
    std::string userdefined9;
    std::string userdefined10;
    std::string maincontact_nr;
    std::int32_t addhistorymode = 0;
    std::int32_t addtimestampmode = 0;
    std::string addhistorytext;
    std::string addtimestamptext;
    std::int32_t escalationstate = 0;
    std::string escalationstate_comment;
    bool tasksonly = false;
    bool blinking = false;
    bool noidlepause = false;
    std::int32_t color = 0;
    bool NotifyOnProgress = false;
    bool NotifyOnStateChange = false;
    bool NotifyOnQuickReport = false;
    std::int32_t NotifyOnProgressValue = 0;
    std::string NotifyOnProgressRecepients;
    std::string NotifyOnStateChangeRecepients;
    std::string NotifyOnQuickReportRecepients;
    std::string NotifyOnProgressText;
    std::string NotifyOnQuickReportText;
    std::string NotifyOnStateChangeText;
    std::int32_t securitylevel = 0;
    TDateTime archived = 0;
    std::string cti_phonenumber;
    std::string created_workgroup_nr;
    std::string pricetable_id_nr;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    std::string lastchangeby_nr;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    // Account mode 2, team project, billing unit 60, sub-menu, time account, priority 3, full-entry threshold 1,
    // the logged-in user as creator, created now, nobody in charge.
    static void SetDefaults(THLProjectData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLProjectData& d, const THLUserContext& user);
};

struct THLTimestampData {
    std::string times_nr;
    TDateTime itemdate = 0;
    TDateTime FromTime = 0;
    TDateTime TillTime = 0;
    std::int32_t minutesneeded = 0;
    std::int32_t minutespause = 0;
    std::int32_t state = 0;
    bool manualentry = false;
    std::string comment;
    std::string project_nr;
    std::string user_nr;
    std::string todo_nr;
    TDateTime TillTimeBeforeRounding = 0;
    std::int32_t fulltimestampmode = 0;
    std::string projectitem_nr;
    std::string invoiceitem_nr;
    TDateTime pausedsince = 0;
    std::int32_t timezonebias = 0;
    std::string timezonename;
    std::string location;
    double GPS_longitude_start = 0;
    double GPS_latitude_start = 0;
    double GPS_longitude_stop = 0;
    double GPS_latitude_stop = 0;
    std::string ctilog_nr;
    std::string bookingarchive_nr;
    Currency ba_priceperunit_extern;
    Currency ba_priceperunit_intern;
    Currency ba_totalprice_extern;
    Currency ba_totalprice_intern;
    std::int32_t ba_billingunit_extern = 0;
    std::int32_t ba_currency_lcid_extern = 0;
    std::string pricegroup_nr;
    std::string activity_nr;
    std::string creator_nr;
    TDateTime lastchange = 0;
    std::string LastChangeBy_Nr;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
};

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
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    std::string lastchangeby_nr;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    // Priority 3, the logged-in user as author, created now.
    static void SetDefaults(THLTaskData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLTaskData& d, const THLUserContext& user);
};

struct THLUserprojectData {
    std::string userproject_nr;
    std::string project_nr;
    std::string user_nr;
    std::int32_t MinutesNeeded = 0;
    std::int32_t Progress = 0;
    TDateTime TimeActivated = 0;
    TDateTime LastStarted = 0;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
};

// --- projects ------------------------------------------------------------------------------------------------------
class THLObjectProject : public THLRecordObject<THLProjectData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "project"; }
    // A new sub-project written while this is set does not receive the users of its main project.
    bool DontAddUsersFromMainProject = false;
};

class THLObjectProjectDB : public THLObjectDB<THLObjectProjectDB, THLObjectProject> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

    // The common read; a full-entry threshold below 1 becomes 1 (also when no row was found).
    int ReadFromDB(const std::string& uuid) override;
    // The row and its side effects in one transaction; 0, or 6 for an invalid identifier.
    int WriteToDB(bool updateLastChange) override;
    // A time account and a creation time of now, then WriteToDB (false): the identifier, or empty.
    std::string AddToDB() override;
    // Cancels the project; then removes its assignments and the running entries of it and its sub-projects for
    // good and cancels its time entries, tasks and reminders. True when the project's row was cancelled.
    bool DeleteFromDB(const std::string& uuid, THLADConnection* connection) override;
    // WriteToDB without handing the main project's users to a new sub-project.
    int WriteToDBDontAddUsers(bool updateLastChange);

private:
    int WriteRowAndEffects(bool updateLastChange);
};

// --- time entries --------------------------------------------------------------------------------------------------
class THLObjectTimestamp : public THLRecordObject<THLTimestampData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "timestamp"; }
};

class THLObjectTimestampDB : public THLObjectDB<THLObjectTimestampDB, THLObjectTimestamp> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

    // The row with its recomputed duration, and the minute totals moved by the change, in one transaction: 0, 6
    // for an invalid identifier, 4 without a valid project or user.
    int WriteToDB(bool updateLastChange) override;
    // The identifier when the entry has a project, a day and a user and was written, else empty.
    std::string AddToDB() override;
    // Cancels the entry and takes its minutes off the totals; true when the entry was cancelled.
    bool DeleteFromDB(const std::string& uuid, THLADConnection* connection) override;
};

// --- tasks ---------------------------------------------------------------------------------------------------------
class THLObjectTask : public THLRecordObject<THLTaskData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "task"; }
};

class THLObjectTaskDB : public THLObjectDB<THLObjectTaskDB, THLObjectTask> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

    // The task with its number, template rules, move to another project and messages: 0 or 6.
    int WriteToDB(bool updateLastChange) override;
};

// What a task write needs of the task operations: by default MoveTaskToProject (model/HLFuncsTasks.h) and
// AddTaskNote (model/HLFuncsTaskHistory.h); tests put their own in place.
// Moves the task to the project (its documents and time entries follow); the user stays when empty.
using THLMoveTaskToProjectHook =
    std::function<bool(const std::string& todoNr, const std::string& projectNr, const std::string& userNr, bool notify,
                       THLADConnection* connection)>;
// Adds a note to the task; its new `note_nr`, empty on failure.
using THLAddTaskNoteHook =
    std::function<std::string(const std::string& clientNr, const std::string& projectNr, const std::string& todoNr,
                              const std::string& subject, const std::string& text, bool broadcast)>;
// Tests only (null: back to the default).
void HLSetMoveTaskToProjectHook(THLMoveTaskToProjectHook hook);
void HLSetAddTaskNoteHook(THLAddTaskNoteHook hook);

// --- user assignments ----------------------------------------------------------------------------------------------
class THLObjectUserProject : public THLRecordObject<THLUserprojectData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "userproject"; }
};

class THLObjectUserProjectDB : public THLObjectDB<THLObjectUserProjectDB, THLObjectUserProject> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// Registers the four pairs.
void HLRegisterProjectObjects();

} // namespace hl
