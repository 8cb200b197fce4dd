#pragma once
// The user status of the REST object "userstatus": a computed, read-only record that tells a client what a user is
// doing right now (the running time entry with its project and task, its elapsed and pause minutes) and how much
// time the user has booked (today, this week, this month, on the running project, its main project and task). It
// is never stored: every ReadFromDB computes it anew. Writes, lists and deletions do nothing.
#include "core/HLDateTime.h"
#include "model/HLObject.h"

#include <cstdint>
#include <string>

namespace hl {

class THLADConnection;

struct THLUserStatusData {
    std::string user_nr;
    std::string activeproject_nr;
    std::string activetimes_nr;
    std::string activetodo_nr;
    std::string activeprojectname;
    std::string activetodosubject;
    std::int32_t activeprojecticon = 0;
    std::int32_t activeprojectaccountmode = 0;
    TDateTime activetimestampstart = 0;
    TDateTime activetimestampend = 0;
    std::int32_t activetimestamptotal = 0;
    std::int32_t activetimestamppause = 0;
    std::int32_t UserMinutesNeededToday = 0;
    std::int32_t UserMinutesNeededWeek = 0;
    std::int32_t UserMinutesNeededMonth = 0;
    std::int32_t ProjectMinutesNeededDay = 0;
    std::int32_t ProjectMinutesNeededTotal = 0;
    std::int32_t MainProjectMinutesNeededtotal = 0;
    std::int32_t TodoMinutesNeededTotal = 0;
    std::int32_t MinutesEstimatedProject = 0;
    std::int32_t MinutesEstimatedMainProject = 0;
    std::int32_t MinutesEstimatedTodo = 0;
    double TotalMoneyActiveProject = 0;
    double TotalMoneyActiveMainProject = 0;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectUserStatus : public THLRecordObject<THLUserStatusData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "userstatus"; }
};

class THLObjectUserStatusDB : public THLObjectUserStatus {
public:
    using THLObjectUserStatus::THLObjectUserStatus;
    // Computes the status of the user; 0 in every case that does not raise. An empty user number or the empty
    // identifier leaves the record as it was. Runs on `adc`, or on a new connection of its own.
    int ReadFromDB(const std::string& uuid) override;
};

// The periods of a user's minute total.
enum THLMinutesPeriod : int {
    hlmpAll = 0, // every booked entry, whatever its date
    hlmpToday = 1,
    hlmpWeek = 2,  // Monday of the current week, seven days
    hlmpMonth = 3, // first day of the month to the first day of the next month
    hlmpYear = 4,
};

// The range [from, till) of a period around the day `now` lies in; unknown codes give today's range. False for
// hlmpAll, which has no range.
bool HLMinutesPeriodRange(int period, TDateTime now, TDateTime& from, TDateTime& till);

// The user's booked minutes: the sum of `minutesneeded` of the user's finished, not deleted time entries on
// projects with an `accountmode` above 0 that start in the period, narrowed to the client, the project and the
// main project (`parent_project_nr`) and the task when those are given. 0 when nothing matches.
int HLGetUserMinutesNeeded(THLADConnection* connection, const std::string& userNr, int period, TDateTime now,
                           const std::string& clientNr = std::string(), const std::string& projectNr = std::string(),
                           const std::string& parentProjectNr = std::string(),
                           const std::string& todoNr = std::string());

} // namespace hl
