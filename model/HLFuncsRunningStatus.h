#pragma once
// What a user is measuring right now: the running entry with its project and task, the elapsed and pause minutes,
// the open tasks and documents of the project and the minutes booked today, this week and this month; read into a
// status record on the caller's connection, or in the background on a connection of its own. Beside it the amount
// of a time entry for a duration and the estimate of a project's end from a user's planned hours.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <functional>
#include <future>
#include <memory>
#include <string>

namespace hl {

class TSysConfiguration;

class THLADConnection;

// The status of a user's running entry as the time panel shows it.
struct THLRunningStatus {
    std::string user_nr, activeproject_nr, activetimes_nr, activetodo_nr, activeparentproject_nr, activeclient_nr,
        activepricegroup_nr, activepricetable_id_nr;
    std::string activeprojectname, activetodosubject;
    std::string activepricegroupname, activepricetablename;
    int activetodonumber = 0, activeprojecticon = 0, activeprojectaccountmode = 0;
    bool ActiveProjectNoIdlePause = false;
    int ActiveProjectProgress = 0;
    bool activeprojectIsMainproject = false, ActiveProjectIsInterrupt = false, ActiveProjectBlinking = false;
    int activeprojecttodosopen = 0, activeprojectdocuments = 0, activetodonotes = 0;
    TDateTime activetimestampstart = 0, activetimestampend = 0;
    int activetimestamptotal = 0, activetimestamppause = 0;
    TDateTime activetimestamppausesince = 0;
    std::string activetimestampcomment;
    bool IsIdlePause = false; // kept across a read
    int UserMinutesNeededToday = 0, UserMinutesNeededWeek = 0, UserMinutesNeededMonth = 0;
    int ProjectMinutesNeededDay = 0, ProjectMinutesNeededTotal = 0, MainProjectMinutesNeededtotal = 0,
        TodoMinutesNeededTotal = 0;
    int MinutesEstimatedProject = 0, MinutesEstimatedMainProject = 0, MinutesEstimatedTodo = 0;
    int MinutesNeededProject = 0, MinutesNeededMainProject = 0;
    int MinutesEstimateRemainingProject = 0, MinutesEstimateRemainingMainProject = 0;
    int activeprojectGetPriceFrom = 0;
    std::string ActiveClientCurrency_Lcid;
    TDateTime _lastread = 0;
};

// What a read includes.
struct THLStatusOptions {
    bool SumToday = true;         // the user's minutes today
    bool SumProjectDay = true;    // the running project's minutes today
    bool Extended = true;         // open tasks and documents, week, month and the totals of task, project, main project
    bool WithTasks = false;       // the task module is on: count the open tasks
    bool WithDocuments = false;   // document management is on: count the documents of the time panel
    int Securitylevel = 0;        // the reading user's security level for the documents
    bool WithPricetables = false; // price tables are in use: the price group, and with prices from a price table
                                  // that table, with their names and the table's currency
    // The system settings of the context the status is read in (the price table of the system); not owned, null:
    // their defaults.
    const TSysConfiguration* Settings = nullptr;
};

// Reads the user's status: the record is zeroed (IsIdlePause kept); a pause in progress counts as pause, so the
// elapsed minutes stop growing while paused. False for a user number that is no strict identifier.
bool ReadUserStatus(THLADConnection& c, const std::string& userNr, const THLStatusOptions& options,
                    THLRunningStatus& status);

// Reads the status in the background on a connection of its own (made by open, freed at the end, also on
// failure); the caller takes the result from the future when it is ready, on its own thread. `current` gives the
// kept values (IsIdlePause).
std::future<THLRunningStatus> HLBLActiveUserStatusReadThread(std::function<std::unique_ptr<THLADConnection>()> open,
                                                             std::string userNr, THLStatusOptions options,
                                                             THLRunningStatus current);

// The user's booked minutes of a period (0 all, 1 today, 2 this week, 3 this month, 4 this year) narrowed to the
// client, main project, project and task when given: finished entries on projects with an account mode above 0.
int GetUserMinutesNeeded(THLADConnection& c, const std::string& userNr, int period,
                         const std::string& clientNr = std::string(),
                         const std::string& parentProjectNr = std::string(),
                         const std::string& projectNr = std::string(), const std::string& todoNr = std::string());

// The external amount of the time entry for the minutes, by the price settings of its project, main project and
// user; 0 when the entry is missing or its project is not accounted. With the price-table module on, projects that
// take their prices from a price table are priced by the rate of the entry's price group at the present moment, in
// the system settings given (the acting context's).
Currency GetTimestampAmount(THLADConnection& c, int minutes, const std::string& timesNr, bool modulePricetables,
                            const TSysConfiguration* settings);

// The end of a project of `effortMinutes` starting at `begin` for the user's planned hours and working days;
// weekends are counted in when the user says so. True when the user accepts the date (written to `end`).
bool EstimateProjectEnd(THLADConnection& c, THLDialogOwner owner, const std::string& userNr, int effortMinutes,
                        TDateTime begin, TDateTime& end);

} // namespace hl
