#pragma once
// The work-time records of what happens to an employee over time: clock stamps and their change log, daily
// totals, overtime accounts and their bookings, vacation accounts and requests, absence blocks and absence days.
// The common form of their pairs is in WTObjectDB.h; the twins here override only their own rules.
#include "worktime/records/WTObjectDB.h"
#include "worktime/records/WTTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hl {

// --- records -------------------------------------------------------------------------------------------------------
struct TWTWorktimestampData {
    std::string worktimestamp_nr;
    std::string user_nr;
    TDateTime stamptime = 0;
    TWTStampType stamptype = wtstIn;
    TWTStampMode stampmode = wtsmWorktime;
    TWTStampDevice stampdevice = wtsdPC;
    bool ismanualentry = false;
    bool isvirtual = false;
    std::string workplace_nr;
    std::string comment;
    std::string worktimestamp_pair_nr;
    std::string worktimetotal_nr;
    std::string monthtotalrequest_nr;
    std::string overtime_nr;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(TWTWorktimestampData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTWorktimestampData& d, const THLUserContext& user) { WTStampUserDefaults(d, user); }
};

// One change of a clock stamp; the log has no change or soft-delete stamps.
struct TWTWorktimestampslogData {
    std::string worktimestampslog_nr;
    std::string user_nr;
    std::string worktimestamp_nr;
    std::int32_t changemode = 0; // 0 created, 1 changed, 2 cancelled
    TDateTime stamptime = 0;
    TWTStampType stamptype = wtstIn;
    TWTStampMode stampmode = wtsmWorktime;
    bool ismanualentry = false;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime _lastread = 0;
    TDateTime _lastwrite = 0;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(TWTWorktimestampslogData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTWorktimestampslogData& d, const THLUserContext& user) {
        WTStampUserDefaults(d, user);
    }
};

struct TWTWorktimetotalData {
    std::string worktimetotal_nr;
    std::string user_nr;
    TDateTime fromtime = 0;
    TDateTime tilltime = 0;
    double actualhours = 0;
    double targethours = 0;
    double overtimehours = 0;
    double breakhours = 0;
    double shortworkhours = 0;
    double vacationhours = 0;
    double sickhours = 0;
    double surchargehours = 0;
    std::int32_t timestampcount = 0;
    bool hasmanualentries = false;
    std::string absencetype_nr;
    std::string workmodelweek_nr;
    std::string comment;
    std::string warningtags;
    TDateTime date_ignore_errors = 0;
    std::string ignoredby_nr;
    std::string monthtotalrequest_nr;
    std::string overtime_nr;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(TWTWorktimetotalData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTWorktimetotalData& d, const THLUserContext& user) { WTStampUserDefaults(d, user); }
};

struct TWTOvertimeaccountData {
    std::string overtimeaccount_nr;
    std::string user_nr;
    TDateTime date_lastbooked = 0;
    TDateTime date_closed = 0;
    TWTOvertimeAccounttype accounttype = wtotOvertime;
    double totalhours = 0; // hours as the column holds them, never rounded to single precision
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(TWTOvertimeaccountData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTOvertimeaccountData& d, const THLUserContext& user) { WTStampUserDefaults(d, user); }
};

struct TWTOvertimeData {
    std::string overtime_nr;
    std::string overtimeaccount_nr;
    double totalhours = 0; // hours as the column holds them, never rounded to single precision
    bool manualentry = false;
    TDateTime date_begin = 0;
    TDateTime date_end = 0;
    std::string transferfrom_account_nr;
    std::string transferto_account_nr;
    std::string comment;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(TWTOvertimeData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTOvertimeData& d, const THLUserContext& user) { WTStampUserDefaults(d, user); }
};

struct TWTVacationAccountData {
    std::string vacationaccount_nr;
    std::string user_nr;
    std::int32_t year = 0;
    TDateTime date_begin = 0;
    TDateTime date_end = 0;
    TDateTime date_closed = 0;
    TWTVacationaccountType accounttype = wtvaHours;
    double daysentitlement = 0;
    double dayslastyear = 0;
    double daystaken = 0;
    double daysleft = 0;
    double hoursentitlement = 0;
    double hourslastyear = 0;
    double hourstaken = 0;
    double hoursleft = 0;
    double bonusdaysspecial = 0;
    double bonusdaysadditional = 0;
    double bonusdayseducational = 0;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(TWTVacationAccountData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTVacationAccountData& d, const THLUserContext& user) { WTStampUserDefaults(d, user); }
};

struct TWTVacationRequestData {
    std::string vacationrequest_nr;
    std::string user_nr;
    TDateTime date_begin = 0;
    TDateTime date_end = 0;
    bool halfday_begin = false;
    float daystotal = 0;
    float daysneeded = 0;
    std::string comment;
    std::string department_nr;
    std::string supervisor_nr;
    std::string supervisor2_nr;
    std::string substitute_nr;
    std::string absencetype_nr;
    TWTVacationRequestApprovementstate approvementstate = wtasRequested;
    std::string approvedby_nr;
    TDateTime date_approved = 0;
    std::string rejectedby_nr;
    TDateTime date_rejected = 0;
    std::string rejectedcomment;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    static void SetDefaults(TWTVacationRequestData& d) { WTStampDefaults(d); }
    static void SetUserDefaults(TWTVacationRequestData& d, const THLUserContext& user) { WTStampUserDefaults(d, user); }
};

struct TWTAbsenceblockData {
    std::string absenceblock_nr;
    std::string user_nr;
    std::string absencetype_nr;
    std::string comment;
    TDateTime date_from = 0;
    TDateTime date_till = 0;
    float days = 0;
    double hours = 0;
    TDateTime date_requested = 0;
    TDateTime date_approved = 0;
    std::string approvedby_nr;
    std::string substitute_nr;
    TDateTime date_substitute_from = 0;
    TDateTime date_substitute_till = 0;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // The stamp defaults and no absence type (the empty identifier).
    static void SetDefaults(TWTAbsenceblockData& d);
    static void SetUserDefaults(TWTAbsenceblockData& d, const THLUserContext& user);
};

struct TWTAbsencedayData {
    std::string absenceday_nr;
    std::string user_nr;
    std::string absenceblock_nr;
    std::string absencetype_nr;
    TDateTime itemdate = 0;
    double hours = 0;
    std::int32_t daytime = 0;
    WT_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // The stamp defaults and no absence type (the empty identifier).
    static void SetDefaults(TWTAbsencedayData& d);
    static void SetUserDefaults(TWTAbsencedayData& d, const THLUserContext& user);
};

// --- record classes ------------------------------------------------------------------------------------------------
class TWTObjectWorktimestamp : public THLRecordObject<TWTWorktimestampData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "worktimestamp"; }
};

class TWTObjectWorktimestampslog : public THLRecordObject<TWTWorktimestampslogData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "worktimestampslog"; }
};

class TWTObjectWorktimetotal : public THLRecordObject<TWTWorktimetotalData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "worktimetotal"; }
};

class TWTObjectOvertimeaccount : public THLRecordObject<TWTOvertimeaccountData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "overtimeaccount"; }
};

class TWTObjectOvertime : public THLRecordObject<TWTOvertimeData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "overtime"; }
};

class TWTObjectVacationaccount : public THLRecordObject<TWTVacationAccountData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "vacationaccount"; }
};

class TWTObjectVacationrequest : public THLRecordObject<TWTVacationRequestData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "vacationrequest"; }
    std::string DBTablename() const override { return "vacationrequests"; }
};

class TWTObjectAbsenceblock : public THLRecordObject<TWTAbsenceblockData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "absenceblock"; }
};

class TWTObjectAbsenceday : public THLRecordObject<TWTAbsencedayData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "absenceday"; }
};

// --- SQL twins -----------------------------------------------------------------------------------------------------
class TWTObjectWorktimestampDB : public TWTObjectDB<TWTObjectWorktimestampDB, TWTObjectWorktimestamp> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
    static std::span<const std::string_view> AddColumns();
};

// The stamp log has no soft-delete columns: its list is filtered by nothing but the caller's condition, and its
// entries cannot be deleted (both deletes answer false without touching the database).
class TWTObjectWorktimestampslogDB : public TWTObjectDB<TWTObjectWorktimestampslogDB, TWTObjectWorktimestampslog> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
};

// Empty week-model, absence-type and month-total references hold the empty identifier.
class TWTObjectWorktimetotalDB : public TWTObjectDB<TWTObjectWorktimetotalDB, TWTObjectWorktimetotal> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
    static std::span<const std::string_view> AddColumns();
};

class TWTObjectOvertimeaccountDB : public TWTObjectDB<TWTObjectOvertimeaccountDB, TWTObjectOvertimeaccount> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
    static std::span<const std::string_view> AddColumns();
};

// A booking needs a valid account (else 4).
class TWTObjectOvertimeDB : public TWTObjectDB<TWTObjectOvertimeDB, TWTObjectOvertime> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
};

// A write needs the employee and a year after 2020 (else 4); an unset period becomes the whole year, from
// 1 January 00:00 to 31 December 23:59:59.999.
class TWTObjectVacationaccountDB : public TWTObjectDB<TWTObjectVacationaccountDB, TWTObjectVacationaccount> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
    static std::span<const std::string_view> AddColumns();

protected:
    int CheckIdentifiers() override;
    void BeforeWrite() override;
};

// A write needs both dates, the employee, the absence type and the first supervisor (else 4); an empty second
// supervisor, substitute or department holds the empty identifier. An inserted row is created today (no time).
class TWTObjectVacationrequestDB : public TWTObjectDB<TWTObjectVacationrequestDB, TWTObjectVacationrequest> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
    static std::span<const std::string_view> AddColumns();

protected:
    int CheckIdentifiers() override;
    TDateTime AddDateCreated() const override;
};

// An unset request date becomes the creation time; a deletion also cancels the block's reminders.
class TWTObjectAbsenceblockDB : public TWTObjectDB<TWTObjectAbsenceblockDB, TWTObjectAbsenceblock> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
    static std::span<const std::string_view> AddColumns();

protected:
    void BeforeWrite() override;
};

class TWTObjectAbsencedayDB : public TWTObjectDB<TWTObjectAbsencedayDB, TWTObjectAbsenceday> {
public:
    using TWTObjectDB::TWTObjectDB;
    static const THLPairDef& Pair();
    static std::span<const std::string_view> AddColumns();
};

// Registers the twins of this file.
void WTRegisterStampObjects();

} // namespace hl
