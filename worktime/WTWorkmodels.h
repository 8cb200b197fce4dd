#pragma once
// Daily and weekly work models. A day model describes one kind of work day (target hours, core and frame time,
// the longest flexible break, up to three fixed breaks); a week model gives each weekday a day model and adds the
// rules of the week (targets per day or per month, which time rules are enforced, break mode, holidays and
// vacation, the break-time and overtime rule). This module holds the model values, their lists, the time-rule
// checks the daily total warns from, the time-range algorithms of a week model and the database operations of the
// model screens.
//
// Models are plain values; a week model links its day models and rules by shared pointers into the lists they
// were read from, so a held week model never points to a discarded day model or rule. The process-wide lists are
// kept by WTFuncsCaches.h.
//
// Time rules: a given time is reduced to its time of day with seconds and milliseconds dropped; a reduced time of
// 00:00 counts as not given. The models' bounds are compared as stored.
#include "core/HLDateTime.h"
#include "worktime/WTBreaktimerules.h"
#include "worktime/WTOvertimerules.h"
#include "worktime/records/WTTypes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

struct TWTWorkmodelday {
    std::string workmodelday_nr;
    int weekday = 0; // not filled
    std::string daymodelname;
    std::string daymodelshortcut;
    long double hoursday = 0;
    long double shortworkhours = 0; // column shortworkhoursday
    bool active = false;
    TDateTime coretime_from = 0, coretime_till = 0;
    TDateTime frametime_from = 0, frametime_till = 0;
    bool presencemandatory = false;          // not filled
    TWTShiftnumber shiftnumber = wtsnNormal; // not filled
    long double flexibreakhours = 0;
    TDateTime fixedbreak1_from = 0, fixedbreak1_till = 0;
    TWTBreaktype fixedbreak1_type = wtbtFixed;
    long double fixedbreak1_hours = 0;
    TDateTime fixedbreak2_from = 0, fixedbreak2_till = 0;
    TWTBreaktype fixedbreak2_type = wtbtFixed;
    long double fixedbreak2_hours = 0;
    TDateTime fixedbreak3_from = 0, fixedbreak3_till = 0;
    TWTBreaktype fixedbreak3_type = wtbtFixed;
    long double fixedbreak3_hours = 0;

    // True when the key is a non-empty identifier.
    bool IsWorkday() const;

    // At least from the core-time start to its end (a bound of 0 passes a given time of its side).
    bool CheckCoreTime(TDateTime fromtime, TDateTime tilltime) const;
    bool CheckCoreTimeFrom(TDateTime fromtime) const { return CheckCoreTime(fromtime, 0); }
    bool CheckCoreTimeTill(TDateTime tilltime) const { return CheckCoreTime(0, tilltime); }
    // Inside the frame time.
    bool CheckFrameTime(TDateTime fromtime, TDateTime tilltime) const;
    bool CheckFrameTimeFrom(TDateTime fromtime) const { return CheckFrameTime(fromtime, 0); }
    bool CheckFrameTimeTill(TDateTime tilltime) const { return CheckFrameTime(0, tilltime); }
    // The flexible time is checked against the core-time bounds.
    bool CheckFlexTime(TDateTime fromtime, TDateTime tilltime) const { return CheckCoreTime(fromtime, tilltime); }
    bool CheckFlexTimeFrom(TDateTime fromtime) const { return CheckFlexTime(fromtime, 0); }
    bool CheckFlexTimeTill(TDateTime tilltime) const { return CheckFlexTime(0, tilltime); }
    // False when the start, or a given end, lies inside a defined fixed break (bounds included; a break whose end
    // is earlier than its start runs over midnight).
    bool CheckBreakTime(TDateTime fromtime, TDateTime tilltime) const;
};

// One work or pause range of a day.
struct TWTTimeRange {
    TDateTime fromtime = 0;
    TDateTime tilltime = 0; // 0: still open (the current stamp)
    TWTStampMode stampmode = wtsmWorktime;
    bool isvirtual_from = false;
    bool isvirtual_till = false;
    bool iscurrenttimestamp = false;

    TWTTimeRange() = default;
    TWTTimeRange(TDateTime afromtime, TDateTime atilltime, TWTStampMode astampmode, bool aisvirtual_from = false,
                 bool aisvirtual_till = false, bool aiscurrenttimestamp = false)
        : fromtime(afromtime), tilltime(atilltime), stampmode(astampmode), isvirtual_from(aisvirtual_from),
          isvirtual_till(aisvirtual_till), iscurrenttimestamp(aiscurrenttimestamp) {}
};
using TWTTimeRanges = std::vector<TWTTimeRange>;

struct TWTWorkmodelweek {
    std::string workmodelweek_nr;
    std::string weekmodelname, weekmodelshortcut;
    TWTHoursMode hoursmode = wthmDayTotal;
    long double hoursweek = 0;
    long double hoursmonth = 0;
    bool flextimeactive = false, frametimeactive = false, coretimeactive = false;
    bool shortworkactive = false;
    bool canworkonholidays = false, canworkonvacation = false;
    TWTBreakMode breakmode = wtbmOff;
    TWTRoundMode roundmode = wtrmOff;
    bool vacationvalueactive = false;
    long double vacationvalue = 0;
    std::string workmodelday1_nr, workmodelday2_nr, workmodelday3_nr, workmodelday4_nr, workmodelday5_nr,
        workmodelday6_nr, workmodelday7_nr;
    std::string overtimerule_nr, breaktimerule_nr;
    bool active = false;
    std::string comment;
    std::shared_ptr<const TWTWorkmodelday> workmodelday1, workmodelday2, workmodelday3, workmodelday4, workmodelday5,
        workmodelday6, workmodelday7;
    std::shared_ptr<const TWTBreaktimeRule> breaktimerule;
    std::shared_ptr<const TWTOvertimeRule> overtimerule;

    // The day-model key of weekday 1 (Monday) .. 7 (Sunday); empty for other numbers.
    const std::string& DayNr(int weekday) const;
    // Weekdays whose key is a non-empty identifier with a linked day model of more than 0 hours.
    int DaysPerWeek() const;
    long double VacationdayHours() const;
    long double HoursDay() const { return VacationdayHours(); }

    // The day model of the date's weekday, or of weekday 1 (Monday) .. 7 (Sunday); null when there is none.
    std::shared_ptr<const TWTWorkmodelday> FindDay(TDateTime itemdate) const;
    std::shared_ptr<const TWTWorkmodelday> FindDayByDayOfWeek(int weekday) const;

    bool CheckCoreTimeOk(TDateTime fromtime, TDateTime tilltime) const;
    bool CheckCoreTimeFromOk(TDateTime fromtime) const { return CheckCoreTimeOk(fromtime, 0); }
    bool CheckCoreTimeTillOk(TDateTime tilltime) const { return CheckCoreTimeOk(0, tilltime); }
    bool CheckFrameTimeOk(TDateTime fromtime, TDateTime tilltime) const;
    bool CheckFrameTimeFromOk(TDateTime fromtime) const { return CheckFrameTimeOk(fromtime, 0); }
    bool CheckFrameTimeTillOk(TDateTime tilltime) const { return CheckFrameTimeOk(0, tilltime); }
    bool CheckFlexTimeOK(TDateTime fromtime, TDateTime tilltime) const;
    bool CheckBreakTimeOk(TDateTime fromtime, TDateTime tilltime) const;

    // --- time-range algorithms (WTWorkmodelsRanges.cpp) ---
    // Hours of the longest stretch of work whose pauses are not longer than the break the rule requires for the
    // day's work (actualhours); 0 for no work ranges.
    float GetLongestUninterruptedRange(const TWTTimeRanges& timeranges, float actualhours) const;
    // The break-time rule's CalculateBreakHours, 0 without rule.
    long double CalculateBreakHours(long double hours, long double breakhours,
                                    float LongestUninterruptedRangeHours) const;
    // With an active overtime rule: work ranges split at the starts (and, inside the same range, the ends) of the
    // two surcharge windows and at midnight. The split at midnight loses no minute: the first part ends at 00:00
    // of the next day.
    void SplitTimestampsForExtraCharge(TWTTimeRanges& timeranges) const;
    // In fixed-break mode: the fixed breaks of the first range's day model cut out of the ranges (a break stamped
    // as a pause already is left alone; open ranges are never changed).
    void CutOutFixedBreaks(TWTTimeRanges& timeranges) const;
};

struct TWTWorkmodeldays {
    std::vector<std::shared_ptr<const TWTWorkmodelday>> Workmodeldays;

    int count() const { return static_cast<int>(Workmodeldays.size()); }
    // "select * from workmodeldays  where storniert is null and active = 1  order by date_created". Database
    // failures are raised.
    static TWTWorkmodeldays ReadFromDatabase(THLADConnection& adc);
    // The first active day model with that key, else null.
    std::shared_ptr<const TWTWorkmodelday> FindDayByNr(const std::string& workmodelday_nr) const;
    long double GetHoursDayByNr(const std::string& workmodelday_nr) const;
};

struct TWTWorkmodelweeks {
    std::vector<std::shared_ptr<const TWTWorkmodelweek>> Workmodelweeks;

    // The live week models but the empty identifier's, inactive ones too, by name; each linked to its day models
    // and rules from the lists given. Database failures are raised.
    static TWTWorkmodelweeks ReadFromDatabase(THLADConnection& adc, const TWTWorkmodeldays& days,
                                              const TWTOvertimeRules& overtimerules,
                                              const TWTBreaktimerules& breaktimerules);
    // The first active week model with that key, else null.
    std::shared_ptr<const TWTWorkmodelweek> FindWorkmodelWeekByNr(const std::string& workmodelweek_nr) const;
    std::shared_ptr<const TWTWorkmodelday> FindDay(const std::string& workmodelweek_nr, TDateTime itemdate) const;
};

// --- database operations of the model screens ---
// Sets the day model of a weekday (dayindex 0 = Monday .. 6 = Sunday; an empty day key stores the empty
// identifier). False for an empty week key, a weekday index out of range or a failed statement.
bool SetWeekModelDay(THLADConnection& adc, const std::string& workmodelweek_nr, const std::string& workmodelday_nr,
                     int dayindex);
// The live daily totals resting on the week model, or on a week model that uses the day model.
int CountTotalsOfWeekModel(THLADConnection& adc, const std::string& workmodelweek_nr);
int CountTotalsOfDayModel(THLADConnection& adc, const std::string& workmodelday_nr);
bool WTDaymodelNameExists(THLADConnection& adc, const std::string& daymodelname, const std::string& workmodelday_nr);
bool WTWeekmodelNameExists(THLADConnection& adc, const std::string& weekmodelname, const std::string& workmodelweek_nr);

namespace wttime {
// Time-of-day and date-time comparisons to the millisecond: -1, 0 (less than a millisecond apart) or 1.
int CompareTimeOfDay(TDateTime a, TDateTime b);
int CompareDateTime(TDateTime a, TDateTime b);
} // namespace wttime

} // namespace hl
