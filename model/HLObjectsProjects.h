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
#include "model/HLObjectsTasks.h"
#include "model/HLObjectsTimestamps.h"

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
    HL_STAMP_MEMBERS;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    // Account mode 2, team project, billing unit 60, sub-menu, time account, priority 3, full-entry threshold 1,
    // the logged-in user as creator, created now, nobody in charge.
    static void SetDefaults(THLProjectData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLProjectData& d, const THLUserContext& user);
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
