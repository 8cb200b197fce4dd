/*
 * Builds each master record in three layers: a plain struct with initial values, a record class
 * that wraps the struct and supplies its object name, and an SQL twin that ties the class to a
 * table. SetDefaults and SetUserDefaults lay the starting values over the struct's member
 * initialisers. AddToDB and DeleteFromDBDirect come from TWTObjectDB and reach back into the twin
 * for Pair and, on insert, AddColumns. Records refer to each other by text keys, not pointers, so
 * holding a reference neither loads nor owns the other record.
 */
#pragma once
// The work-time master-data records: absence types, employments, company sites, departments, workplaces, week and
// day work models, break-time and overtime rules, holiday calendars and holiday templates. The common form of their
// pairs is in WTObjectDB.h; the twins here override only their own rules.
#include "worktime/records/WTObjectDB.h"
#include "worktime/records/WTTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hl {

// --- records -------------------------------------------------------------------------------------------------------
struct TWTAbsencetypeData {
    // The key may be empty in a new record; AddToDB then draws one and stores it in the object.
    std::string absencetype_nr;
    std::string absencetypename;
    std::string shortcut;
    std::string comment;
    TWTAbsencetypeCategory category = wtatcNone;
    bool substituteneeded = false;
    bool approvalneeded = false;
    bool halfday = false;
    std::int32_t color = 0; // 536870911 (hex 1FFFFFFF): no colour
    // SetDefaults does not touch this field, so a new absence type stays inactive until it is
    // switched on.
    bool active = false;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // Sets the creation time and nothing else; the other fields keep their initial values.
    static void SetDefaults(TWTAbsencetypeData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTAbsencetypeData& d, const THLUserContext& user) { WTStampUserDefaults(d, user); }
};

struct TWTEmploymentData {
    std::string employment_nr;
    // Written by the insert itself, so it should be set before AddToDB; a later change reaches the
    // row only through WriteToDB.
    std::string user_nr;
    std::string comment;
    // Starts at 0, not at today: the defaults of an employment set the stamps only.
    TDateTime date_start = 0;
    TDateTime date_end = 0;
    TWTEmploymenttype employmenttype = wtemtFulltime;
    // A float, so that parts of a day can be held, for example 27.5 days.
    float vacationdaysentitlement = 0;
    // Held separately from the full entitlement; nothing in this record derives one from the
    // other.
    float vacationdaysentitlementfirstyear = 0;
    bool handicapped = false;
    std::string positionname;
    // Together with companysite_nr this is one of the two references that the twin's Pair lists
    // for the empty identifier.
    std::string department_nr;
    std::string companysite_nr;
    // This and the following references, apart from the site above, are not in the pair's list and
    // get no such replacement from it.
    std::string supervisor_nr;
    std::string supervisor2_nr;
    std::string workmodelweek_nr;
    std::string holidaycalendar_nr;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(TWTEmploymentData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTEmploymentData& d, const THLUserContext& user) { WTStampUserDefaults(d, user); }
};

// The site is the top of the chain: departments and workplaces carry its key, while it carries
// none of theirs.
struct TWTCompanySiteData {
    std::string companysite_nr;
    std::string sitename;
    std::string comment;
    TDateTime date_opened = 0;
    TDateTime date_closed = 0;
    // False in a bare struct, true after SetDefaults. Code that constructs the struct directly
    // gets an inactive site.
    bool active = false;
    std::string supervisor_nr;
    std::string supervisor2_nr;
    std::string holidaycalendar_nr;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // The stamp defaults; active.
    static void SetDefaults(TWTCompanySiteData& d);
    // Takes the creator from the user passed in; with nobody logged in the creator stays empty.
    static void SetUserDefaults(TWTCompanySiteData& d, const THLUserContext& user);
};

struct TWTDepartmentData {
    std::string department_nr;
    // The one column besides key and stamps that the insert fills for a department.
    std::string companysite_nr;
    std::string departmentname;
    std::string comment;
    TDateTime date_opened = 0;
    TDateTime date_closed = 0;
    std::string supervisor_nr;
    std::string supervisor2_nr;
    // Starts as false and is switched on by SetDefaults, as for the site.
    bool active = false;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // The stamp defaults; no site (the empty identifier); active.
    static void SetDefaults(TWTDepartmentData& d);
    static void SetUserDefaults(TWTDepartmentData& d, const THLUserContext& user);
};

struct TWTWorkplaceData {
    std::string workplace_nr;
    // Not part of the insert; a new row receives it with the first WriteToDB.
    std::string companysite_nr;
    // Part of the insert, so it should be set before AddToDB.
    std::string department_nr;
    std::string workplacename;
    std::string comment;
    TDateTime date_opened = 0;
    TDateTime date_closed = 0;
    bool active = false;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // The stamp defaults; no site and no department (the empty identifier); active.
    static void SetDefaults(TWTWorkplaceData& d);
    static void SetUserDefaults(TWTWorkplaceData& d, const THLUserContext& user);
};

struct TWTWorkmodelWeekData {
    std::string workmodelweek_nr;
    std::string weekmodelname;
    std::string weekmodelshortcut;
    // Week and month hours are two independent values; this record does not compute one from the
    // other.
    float hoursweek = 0;
    float hoursmonth = 0;
    // The day models of Monday (1) to Sunday (7); the empty identifier: no work day.
    std::string workmodelday1_nr;
    std::string workmodelday2_nr;
    std::string workmodelday3_nr;
    std::string workmodelday4_nr;
    std::string workmodelday5_nr;
    std::string workmodelday6_nr;
    std::string workmodelday7_nr;
    // Starts as off. After a read through the twin it does not hold wtbmFixBreak, but code that
    // fills the struct in another way can still put that value in.
    TWTBreakMode breakmode = wtbmOff;
    TWTRoundMode roundmode = wtrmOff;
    TWTHoursMode hoursmode = wthmDayTotal;
    bool flextimeactive = false;
    bool coretimeactive = false;
    bool frametimeactive = false;
    bool shortworkactive = false;
    bool canworkonholidays = false;
    bool canworkonvacation = false;
    // Left at false by SetDefaults, unlike the day models and both kinds of rule, which start
    // active.
    bool active = false;
    bool vacationvalueactive = false;
    // Counts in hours and starts at 0, while SetDefaults switches vacationvalueactive on; a new
    // model therefore has the feature on with a value of 0 until one is entered.
    float vacationvalue = 0;
    // Filled by SetDefaults with the key of a built-in rule; a struct that is merely constructed
    // has an empty text here.
    std::string overtimerule_nr;
    std::string breaktimerule_nr;
    std::string comment;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // The stamp defaults; the built-in standard overtime rule and German break-time rule; a vacation day worth
    // `vacationvalue` hours. A new week model is not active.
    static void SetDefaults(TWTWorkmodelWeekData& d);
    static void SetUserDefaults(TWTWorkmodelWeekData& d, const THLUserContext& user);
};

struct TWTWorkmodelDayData {
    std::string workmodelday_nr;
    std::string daymodelname;
    std::string daymodelshortcut;
    // Entered separately from the time windows below; no method of this record checks that they
    // agree.
    float hoursday = 0;
    float shortworkhoursday = 0;
    // Times of day in a TDateTime are fractions of a day: 09:00 is 9/24, or 0.375, and 15:00 is
    // 0.625.
    TDateTime coretime_from = 0;
    TDateTime coretime_till = 0;
    TDateTime frametime_from = 0;
    TDateTime frametime_till = 0;
    bool presencemandatory = false;
    TWTShiftnumber shiftnumber = wtsnNormal;
    float flexibreakhours = 0;
    // From and till are times of day, whereas fixedbreak1_hours is a length in hours. A break from
    // 12:00 to 12:30 runs from 0.5 to about 0.521 here, and its length would be 0.5. The fields
    // are stored independently, so a change to the window does not update the hours.
    TDateTime fixedbreak1_from = 0;
    TDateTime fixedbreak1_till = 0;
    // The type starts as wtbtFixed even for a break that is not used; the type alone does not tell
    // whether a break has been entered.
    TWTBreaktype fixedbreak1_type = wtbtFixed;
    float fixedbreak1_hours = 0;
    TDateTime fixedbreak2_from = 0;
    TDateTime fixedbreak2_till = 0;
    TWTBreaktype fixedbreak2_type = wtbtFixed;
    float fixedbreak2_hours = 0;
    TDateTime fixedbreak3_from = 0;
    TDateTime fixedbreak3_till = 0;
    TWTBreaktype fixedbreak3_type = wtbtFixed;
    float fixedbreak3_hours = 0;
    // Switched on by SetDefaults; the false applies to a bare struct.
    bool active = false;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // The stamp defaults; active; no break limit.
    static void SetDefaults(TWTWorkmodelDayData& d);
    static void SetUserDefaults(TWTWorkmodelDayData& d, const THLUserContext& user);
};

struct TWTBreaktimeruleData {
    std::string breaktimerule_nr;
    std::string breakrulename;
    std::string breakruleshortcut;
    bool active = false;
    float maximumworkhoursday = 0;
    // In minutes, while maximumworkhoursday is in hours: half an hour is 30 here and not 0.5.
    std::int32_t minimumbreakminutes = 0;
    // The first of three steps, each a pair of working hours and break minutes. A break of 30
    // minutes from 6 hours on is rule1_workhours 6 with rule1_breakminutes 30. The record does not
    // enforce an ascending order of the steps.
    float rule1_workhours = 0;
    std::int32_t rule1_breakminutes = 0;
    float rule2_workhours = 0;
    std::int32_t rule2_breakminutes = 0;
    float rule3_workhours = 0;
    std::int32_t rule3_breakminutes = 0;
    // Off in a bare struct; the defaults change it.
    TWTBreakrulemode breakrulemode = wtbrmOff;
    TWTMinimumbreakMode minimumbreakmode = wtmbmAbsent;
    bool minimumbreakshowhint = false;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // The stamp defaults; active; a missing break is added (wtbrmAuto).
    static void SetDefaults(TWTBreaktimeruleData& d);
    static void SetUserDefaults(TWTBreaktimeruleData& d, const THLUserContext& user);
};

struct TWTOvertimeruleData {
    std::string overtimerule_nr;
    std::string rulename;
    std::string ruleshortcut;
    bool active = false;
    float compensatedhoursday = 0;
    float compensatedhoursmonth = 0;
    // The amount and its mode are separate fields. The mode starts as off, so entering hours here
    // does not change cuthoursmode.
    float cuthours = 0;
    TWTCuthoursMode cuthoursmode = wtcmOff;
    float notifyhours = 0;
    TWTNotifyhoursMode notifyhoursmode = wtnmOff;
    // A whole percentage. The initial 0 differs from the 100 that SetDefaults gives it, so a bare
    // struct and a new record do not carry the same factors.
    std::int32_t factor_saturday = 0;
    std::int32_t factor_sunday = 0;
    std::int32_t factor_holiday = 0;
    // Unlike the three day factors, the extra-charge factors stay at 0 in a new record.
    std::int32_t factor_extracharge50 = 0;
    std::int32_t factor_extracharge100 = 0;
    // The two windows start as 0 to 0 and are independent of each other; this record does not
    // check them for overlap.
    TDateTime extracharge50_from = 0;
    TDateTime extracharge50_till = 0;
    TDateTime extracharge100_from = 0;
    TDateTime extracharge100_till = 0;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // The stamp defaults; active; Saturdays, Sundays and holidays at 100 per cent.
    static void SetDefaults(TWTOvertimeruleData& d);
    static void SetUserDefaults(TWTOvertimeruleData& d, const THLUserContext& user);
};

// `year` has no column in the table: it lives in the record (and its JSON and parameters) only.
struct TWTHolidayCalendarData {
    std::string holidaycalendar_nr;
    std::string calendarname;
    // The object query does not fetch it, so a value set here does not come back from the table on
    // a read.
    std::int32_t year = 0;
    std::string state;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(TWTHolidayCalendarData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTHolidayCalendarData& d, const THLUserContext& user) { WTStampUserDefaults(d, user); }
};

struct TWTHolidayTemplateData {
    std::string holidaytemplate_nr;
    std::string holidayname;
    TDateTime date_holiday = 0;
    bool halfday = false;
    // A plain number without an enum type, so the compiler does not restrict its values.
    std::int32_t holidaytype = 0;
    std::string countrycode;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(TWTHolidayTemplateData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTHolidayTemplateData& d, const THLUserContext& user) { WTStampUserDefaults(d, user); }
};

// --- record classes ------------------------------------------------------------------------------------------------
class TWTObjectAbsencetype : public THLRecordObject<TWTAbsencetypeData> {
public:
    using THLRecordObject::THLRecordObject;
    // The same text as the first entry of the twin's Pair. The two are written separately, so a
    // change to one must be made in the other; this holds for the classes below as well.
    std::string Objectname() const override { return "absencetype"; }
};

class TWTObjectEmployment : public THLRecordObject<TWTEmploymentData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "employment"; }
};

class TWTObjectCompanySite : public THLRecordObject<TWTCompanySiteData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "companysite"; }
};

class TWTObjectDepartment : public THLRecordObject<TWTDepartmentData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "department"; }
};

class TWTObjectWorkplace : public THLRecordObject<TWTWorkplaceData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "workplace"; }
};

class TWTObjectWorkmodelWeek : public THLRecordObject<TWTWorkmodelWeekData> {
public:
    using THLRecordObject::THLRecordObject;
    // Differs from the day model's name in its ending only; the two object names must not be mixed
    // up, as they belong to different tables.
    std::string Objectname() const override { return "workmodelweek"; }
};

class TWTObjectWorkmodelDay : public THLRecordObject<TWTWorkmodelDayData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "workmodelday"; }
};

class TWTObjectBreaktimerule : public THLRecordObject<TWTBreaktimeruleData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "breaktimerule"; }
};

class TWTObjectOvertimerule : public THLRecordObject<TWTOvertimeruleData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "overtimerule"; }
};

class TWTObjectHolidayCalendar : public THLRecordObject<TWTHolidayCalendarData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "holidaycalendar"; }
};

class TWTObjectHolidayTemplate : public THLRecordObject<TWTHolidayTemplateData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "holidaytemplate"; }
};

// --- SQL twins -----------------------------------------------------------------------------------------------------
class TWTObjectAbsencetypeDB : public TWTObjectDB<TWTObjectAbsencetypeDB, TWTObjectAbsencetype> {
public:
    using TWTObjectDB::TWTObjectDB;
    // Static, because the base class reads it through the twin's type, without an object.
    static const THLPairDef& Pair();
};

// Empty department and site references hold the empty identifier; a deletion also cancels the reminders.
class TWTObjectEmploymentDB : public TWTObjectDB<TWTObjectEmploymentDB, TWTObjectEmployment> {
public:
    using TWTObjectDB::TWTObjectDB;
    // Names two references and asks for the reminders to be cancelled, which the absence types
    // above do not.
    static const THLPairDef& Pair();
    // Hides the empty list of TWTObjectDB; without this declaration the insert would leave out the
    // user.
    static std::span<const std::string_view> AddColumns();
};

// A deletion also cancels the reminders.
class TWTObjectCompanySiteDB : public TWTObjectDB<TWTObjectCompanySiteDB, TWTObjectCompanySite> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
};

// An empty site reference holds the empty identifier; a deletion also cancels the reminders.
class TWTObjectDepartmentDB : public TWTObjectDB<TWTObjectDepartmentDB, TWTObjectDepartment> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
    // Supplies the site for the insert.
    static std::span<const std::string_view> AddColumns();
};

// Empty site and department references hold the empty identifier; a deletion also cancels the reminders.
class TWTObjectWorkplaceDB : public TWTObjectDB<TWTObjectWorkplaceDB, TWTObjectWorkplace> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
    // Supplies the department for the insert, but not the site, although the record refers to
    // both.
    static std::span<const std::string_view> AddColumns();
};

// A week model stored with fixed breaks (`breakmode` 2) reads as one with flexible breaks (1).
class TWTObjectWorkmodelWeekDB : public TWTObjectDB<TWTObjectWorkmodelWeekDB, TWTObjectWorkmodelWeek> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
    // Overridden to convert the break mode right after the generic read, before the caller sees
    // the record.
    int ReadFromDB(const std::string& uuid) override;
};

// A deletion also cancels the reminders.
class TWTObjectWorkmodelDayDB : public TWTObjectDB<TWTObjectWorkmodelDayDB, TWTObjectWorkmodelDay> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
};

// Adds nothing to the common form but its table description; insert and deletion are those of
// TWTObjectDB.
class TWTObjectBreaktimeruleDB : public TWTObjectDB<TWTObjectBreaktimeruleDB, TWTObjectBreaktimerule> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
};

class TWTObjectOvertimeruleDB : public TWTObjectDB<TWTObjectOvertimeruleDB, TWTObjectOvertimerule> {
public:
    using TWTObjectDB::TWTObjectDB;
    // A deletion through this pair does not cancel reminders, unlike that of the day models.
    static const THLPairDef& Pair();
};

// The object query leaves out `year`, which the table lacks.
class TWTObjectHolidayCalendarDB : public TWTObjectDB<TWTObjectHolidayCalendarDB, TWTObjectHolidayCalendar> {
public:
    using TWTObjectDB::TWTObjectDB;
    // Derives the column list from the record's field table on the first call.
    static const THLPairDef& Pair();
};

// Has date_holiday and countrycode as ordinary fields: the insert creates the row without them,
// and WriteToDB has to follow.
class TWTObjectHolidayTemplateDB : public TWTObjectDB<TWTObjectHolidayTemplateDB, TWTObjectHolidayTemplate> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
};

// Registers the twins of this file.
void WTRegisterMasterObjects();

} // namespace hl
