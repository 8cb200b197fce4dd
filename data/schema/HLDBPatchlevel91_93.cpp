// Upgrade levels 91 to 93, their operations in order, each with its counting rule; every value bound as a
// parameter.
#include "data/schema/HLDBPatchlevel91_93.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBPatchlevelOps.h"
#include "data/schema/HLDBSchemaBaseData.h"

#include <exception>
#include <string>

namespace hl {

namespace {

using namespace schemadata;
using Rule = THLDBPatchRule;

// --- level 91: the work-time tables -------------------------------------------------------------------------------
constexpr THLDBColumnDef kWorktimestampslog[] = {
    Key("worktimestampslog_nr"),     Col("user_nr", crGUID),
    Col("worktimestamp_nr", crGUID), Col("changemode", crInteger),
    Col("stamptime", crDateTime),    Col("stamptype", crInteger),
    Col("stampmode", crInteger),     Col("ismanualentry", crInteger, 0, "0"),
    Col("date_created", crDateTime), Col("creator_nr", crGUID),
};
// department_nr and companysite_nr default to the empty identifier, the key of the placeholder
// rows written into departments and companysites, so a join still finds a row for an employment
// without either. Level 93 sets the same value where these two are null. holidaycalendar_nr and
// workmodelweek_nr have no default and stay null unless given.
constexpr THLDBColumnDef kEmployments[] = {
    Key("employment_nr"),
    Col("user_nr", crGUID),
    Col("date_start", crDateTime),
    Col("date_end", crDateTime),
    Col("employmenttype", crInteger, 0, "0"),
    Str("positionname", 100),
    Col("handicapped", crInteger, 0, "0"),
    Col("vacationdaysentitlement", crFloat, 0, "0"),
    Col("vacationdaysentitlementfirstyear", crFloat, 0, "0"),
    Col("initialovertimehours", crFloat, 0, "0"),
    Col("department_nr", crGUID, 0, kEmptyGuid),
    Col("companysite_nr", crGUID, 0, kEmptyGuid),
    Col("supervisor_nr", crGUID, 0, kEmptyGuid),
    Col("supervisor2_nr", crGUID, 0, kEmptyGuid),
    Col("holidaycalendar_nr", crGUID),
    Col("workmodelweek_nr", crGUID),
    Col("shortworkactive", crInteger, 0, "0"),
    Col("date_shortwork_start", crDateTime),
    Col("date_shortwork_end", crDateTime),
    Col("shortworkmodelweek_nr", crGUID),
    Col("comment", crMemo),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// The table holds one placeholder row whose companysite_nr is the empty identifier. active
// defaults to 1, so the insert for that row has to write 0 itself.
constexpr THLDBColumnDef kCompanysites[] = {
    Key("companysite_nr"),
    Str("sitename", 100),
    Col("date_opened", crDateTime),
    Col("date_closed", crDateTime),
    Col("holidaycalendar_nr", crGUID),
    Col("supervisor_nr", crGUID, 0, kEmptyGuid),
    Col("supervisor2_nr", crGUID, 0, kEmptyGuid),
    Col("active", crInteger, 0, "1"),
    Col("comment", crMemo),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// companysite_nr defaults to the empty identifier, which makes a department without a site refer
// to the placeholder row of companysites instead of to nothing.
constexpr THLDBColumnDef kDepartments[] = {
    Key("department_nr"),
    Str("departmentname", 100),
    Col("date_opened", crDateTime),
    Col("date_closed", crDateTime),
    Col("supervisor_nr", crGUID, 0, kEmptyGuid),
    Col("supervisor2_nr", crGUID, 0, kEmptyGuid),
    Col("companysite_nr", crGUID, 0, kEmptyGuid),
    Col("active", crInteger, 0, "1"),
    Col("comment", crMemo),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// Refers to both companysites and departments with the empty identifier as default. It is the last
// of the three tables that get a name-carrying placeholder row, which is why Level91 waits for
// this one before writing them.
constexpr THLDBColumnDef kWorkplaces[] = {
    Key("workplace_nr"),
    Str("workplacename", 100),
    Col("date_opened", crDateTime),
    Col("date_closed", crDateTime),
    Col("companysite_nr", crGUID, 0, kEmptyGuid),
    Col("department_nr", crGUID, 0, kEmptyGuid),
    Col("active", crInteger, 0, "1"),
    Col("comment", crMemo),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// stamptime uses crDateTimeMs, while the column of the same name in worktimestampslog uses
// crDateTime, so values compared between the two tables may differ in precision.
// monthtotalrequest_nr defaults to the empty identifier and so meets the placeholder row of
// monthtotalrequests.
constexpr THLDBColumnDef kWorktimestamps[] = {
    Key("worktimestamp_nr"),
    Col("user_nr", crGUID),
    Col("stamptime", crDateTimeMs),
    Col("stamptype", crInteger, 0, "0"),
    Col("stampmode", crInteger, 0, "0"),
    Col("stampdevice", crInteger, 0, "0"),
    Col("ismanualentry", crInteger, 0, "0"),
    Col("isvirtual", crInteger, 0, "0"),
    Col("workplace_nr", crGUID),
    Col("comment", crMemo),
    Col("worktimestamp_pair_nr", crGUID),
    Col("worktimetotal_nr", crGUID),
    Col("monthtotalrequest_nr", crGUID, 0, kEmptyGuid),
    Col("overtime_nr", crGUID),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// The hour columns and counters default to 0, so sums over them need no null handling for rows
// that leave them out. This table is created before monthtotalrequests, to whose placeholder row
// the default of monthtotalrequest_nr points; no row should depend on that link until the later
// table is filled.
constexpr THLDBColumnDef kWorktimetotals[] = {
    Key("worktimetotal_nr"),
    Col("user_nr", crGUID),
    Col("fromtime", crDateTime),
    Col("tilltime", crDateTime),
    Col("actualhours", crFloat, 0, "0"),
    Col("targethours", crFloat, 0, "0"),
    Col("overtimehours", crFloat, 0, "0"),
    Col("breakhours", crFloat, 0, "0"),
    Col("shortworkhours", crFloat, 0, "0"),
    Col("vacationhours", crFloat, 0, "0"),
    Col("sickhours", crFloat, 0, "0"),
    Col("surchargehours", crFloat, 0, "0"),
    Col("hasmanualentries", crInteger, 0, "0"),
    Col("timestampcount", crInteger, 0, "0"),
    Col("absencetype_nr", crGUID),
    Col("workmodelweek_nr", crGUID),
    Col("comment", crMemo),
    Str("warningtags", 80),
    Col("date_ignore_errors", crDateTime),
    Col("ignoredby_nr", crGUID),
    Col("monthtotalrequest_nr", crGUID, 0, kEmptyGuid),
    Col("overtime_nr", crGUID),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// year and month carry hlcEscaped because they are also function names in SQL dialects.
// Handwritten statements have to mark them as well, as kMonthtotalPlaceholder does with {id year}
// and {id month}.
constexpr THLDBColumnDef kMonthtotalrequests[] = {
    Key("monthtotalrequest_nr"),
    Col("user_nr", crGUID),
    Col("year", crInteger, hlcEscaped),
    Col("month", crInteger, hlcEscaped),
    Col("date_begin", crDateTime),
    Col("date_end", crDateTime),
    Col("actualhours", crFloat, 0, "0"),
    Col("targethours", crFloat, 0, "0"),
    Col("overtimehours", crFloat, 0, "0"),
    Col("breakhours", crFloat, 0, "0"),
    Col("shortworkhours", crFloat, 0, "0"),
    Col("vacationhours", crFloat, 0, "0"),
    Col("sickhours", crFloat, 0, "0"),
    Col("surchargehours", crFloat, 0, "0"),
    Col("hasmanualentries", crInteger, 0, "0"),
    Col("timestampcount", crInteger, 0, "0"),
    Col("warningcount", crInteger, 0, "0"),
    Col("errorcount", crInteger, 0, "0"),
    Col("approvalstate", crInteger, 0, "0"),
    Col("rejectioncomment", crMemo),
    Col("date_rejected", crDateTime),
    Col("rejectedby_nr", crGUID),
    Col("confirmedbyuser_nr", crGUID),
    Col("date_confirmedbyuser", crDateTime),
    Col("approvedbysupervisor_nr", crGUID),
    Col("date_approvedbysupervisor", crDateTime),
    Col("accountedby_nr", crGUID),
    Col("date_accounted", crDateTime),
    Col("overtime_nr", crGUID),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// One row per account, found by user through the user_nr index. The single bookings are in
// overtimes, which point back here with overtimeaccount_nr.
constexpr THLDBColumnDef kOvertimeaccounts[] = {
    Key("overtimeaccount_nr"),
    Col("user_nr", crGUID),
    Col("accounttype", crInteger, 0, "0"),
    Col("overflowaccounttype", crInteger, 0, "0"),
    Col("overflowhoursborder", crFloat, 0, "0"),
    Col("totalhours", crFloat, 0, "0"),
    Col("date_lastbooked", crDateTime),
    Col("date_closed", crDateTime),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// Has no user_nr: the user of a booking is found through overtimeaccount_nr and the user_nr of
// that account. kUserIndex therefore cannot be given to this table.
constexpr THLDBColumnDef kOvertimes[] = {
    Key("overtime_nr"),
    Col("overtimeaccount_nr", crGUID),
    Col("totalhours", crFloat, 0, "0"),
    Col("transferfrom_account_nr", crGUID),
    Col("transferto_account_nr", crGUID),
    Col("date_begin", crDateTime),
    Col("date_end", crDateTime),
    Col("manualentry", crInteger, 0, "0"),
    Col("comment", crMemo),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// totalhours and approvementstate are declared without a default, unlike approvementstate in
// vacationrequests, which has 0. An insert that leaves them out gives null here, and a comparison
// with 0 does not match null.
constexpr THLDBColumnDef kOvertimerequests[] = {
    Key("overtimerequest_nr"),       Col("user_nr", crGUID),          Col("department_nr", crGUID),
    Col("supervisor_nr", crGUID),    Col("date_from", crDateTime),    Col("date_till", crDateTime),
    Col("totalhours", crFloat),      Col("reason", crMemo),           Col("approvementstate", crInteger),
    Col("revisedby_nr", crGUID),     Col("date_revised", crDateTime), Col("rejectedcomment", crMemo),
    Col("date_created", crDateTime), Col("creator_nr", crGUID),       Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),  Col("lastchange", crDateTime),   Col("lastchangeby_nr", crGUID),
};
// year is escaped as in monthtotalrequests. The day and hour amounts start at 0, but accounttype
// has no default, so a writer has to supply it where null is not wanted.
constexpr THLDBColumnDef kVacationaccounts[] = {
    Key("vacationaccount_nr"),
    Col("user_nr", crGUID),
    Col("year", crInteger, hlcEscaped),
    Col("date_begin", crDateTime),
    Col("date_end", crDateTime),
    Col("date_closed", crDateTime),
    Col("daysentitlement", crFloat, 0, "0"),
    Col("dayslastyear", crFloat, 0, "0"),
    Col("hoursentitlement", crFloat, 0, "0"),
    Col("hourslastyear", crFloat, 0, "0"),
    Col("bonusdaysspecial", crFloat, 0, "0"),
    Col("bonusdaysadditional", crFloat, 0, "0"),
    Col("bonusdayseducational", crFloat, 0, "0"),
    Col("daystaken", crFloat, 0, "0"),
    Col("hourstaken", crFloat, 0, "0"),
    Col("daysleft", crFloat, 0, "0"),
    Col("hoursleft", crFloat, 0, "0"),
    Col("accounttype", crInteger),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// halfday_begin and supervisor2_nr are already part of this definition and are also in
// kVacationColumns. A table created from here has them, so level 93 finds them and leaves the
// table alone; a table that existed without them gets them there. Type and default have to stay
// the same in both places.
constexpr THLDBColumnDef kVacationrequests[] = {
    Key("vacationrequest_nr"),
    Col("user_nr", crGUID),
    Col("department_nr", crGUID),
    Col("supervisor_nr", crGUID),
    Col("supervisor2_nr", crGUID),
    Col("substitute_nr", crGUID),
    Col("comment", crMemo, 0, "NULL"),
    Col("date_begin", crDateTime),
    Col("date_end", crDateTime),
    Col("daystotal", crFloat, 0, "0"),
    Col("daysneeded", crFloat, 0, "0"),
    Col("absencetype_nr", crGUID),
    Col("halfday_begin", crInteger, 0, "0"),
    Col("approvementstate", crInteger, 0, "0"),
    Col("approvedby_nr", crGUID),
    Col("date_approved", crDateTime),
    Col("rejectedby_nr", crGUID),
    Col("date_rejected", crDateTime),
    Col("rejectedcomment", crMemo, 0, "NULL"),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// halfday_begin is not among these columns; level 93 adds it through kAbsenceblocksHalfday. A
// database that stands at level 91 or 92 may therefore lack it.
constexpr THLDBColumnDef kAbsenceblocks[] = {
    Key("absenceblock_nr"),
    Col("user_nr", crGUID),
    Col("absencetype_nr", crGUID),
    Col("date_from", crDateTime),
    Col("date_till", crDateTime),
    Col("days", crFloat, 0, "0"),
    Col("hours", crFloat, 0, "0"),
    Col("comment", crMemo),
    Col("date_requested", crDateTime),
    Col("date_approved", crDateTime),
    Col("approvedby_nr", crGUID),
    Col("substitute_nr", crGUID),
    Col("date_substitute_from", crDateTime),
    Col("date_substitute_till", crDateTime),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// absenceblock_nr defaults to the empty identifier, yet kPlaceholderRows has no entry for
// absenceblocks. A query that wants days without a block as well needs an outer join here.
constexpr THLDBColumnDef kAbsencedays[] = {
    Key("absenceday_nr"),
    Col("user_nr", crGUID),
    Col("absenceblock_nr", crGUID, 0, kEmptyGuid),
    Col("absencetype_nr", crGUID),
    Col("itemdate", crDateTime),
    Col("hours", crFloat, 0, "0"),
    Col("daytime", crInteger, 0, "0"),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// shortcut takes 5 characters and absencetypename 40. category starts at 0, the same value that
// level 93 writes again for the one type named by HLDBPatchLevel93AbsenceTypeNr.
constexpr THLDBColumnDef kAbsencetypes[] = {
    Key("absencetype_nr"),
    Str("shortcut", 5),
    Str("absencetypename", 40),
    Col("comment", crMemo),
    Col("category", crInteger, 0, "0"),
    Col("substituteneeded", crInteger, 0, "0"),
    Col("approvalneeded", crInteger, 0, "0"),
    Col("halfday", crInteger, 0, "0"),
    Col("color", crInteger, 0, "0"),
    Col("active", crInteger, 0, "1"),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// countrycode is 2 characters wide here but 20 in holidaytemplates, so a value taken over from a
// template may not fit.
constexpr THLDBColumnDef kHolidaycalendars[] = {
    Key("holidaycalendar_nr"),     Str("calendarname", 80),          Str("state", 40),
    Str("countrycode", 2),         Col("active", crInteger, 0, "1"), Col("date_created", crDateTime),
    Col("creator_nr", crGUID),     Col("storniert", crDateTime),     Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime), Col("lastchangeby_nr", crGUID),
};
// A row ties a calendar to a holiday template for one year and holds no date of its own; the date
// is in date_holiday of the template. year is an escaped name, and it is also the indexed column.
constexpr THLDBColumnDef kHolidays[] = {
    Key("holiday_nr"),
    Col("holidaycalendar_nr", crGUID),
    Col("holidaytemplate_nr", crGUID),
    Col("year", crInteger, hlcEscaped),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// Referred to by holidays through holidaytemplate_nr. One template can serve several calendars and
// years, so a change to its date_holiday shows in each holiday row that points to it.
constexpr THLDBColumnDef kHolidaytemplates[] = {
    Key("holidaytemplate_nr"),
    Str("holidayname", 40),
    Col("date_holiday", crDateTime),
    Col("halfday", crInteger, 0, "0"),
    Col("holidaytype", crInteger, 0, "0"),
    Str("countrycode", 20),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// The week is made of seven separate references, workmodelday1_nr to workmodelday7_nr, each to a
// row of workmodeldays; several of them may name the same day model. hoursweek and hoursmonth have
// no default, unlike most of the switches, which start at 0 or 1.
constexpr THLDBColumnDef kWorkmodelweeks[] = {
    Key("workmodelweek_nr"),
    Str("weekmodelname", 80),
    Str("weekmodelshortcut", 10),
    Col("hoursweek", crFloat),
    Col("hoursmonth", crFloat),
    Col("hoursmode", crInteger, 0, "0"),
    Col("active", crInteger, 0, "1"),
    Col("flextimeactive", crInteger, 0, "1"),
    Col("coretimeactive", crInteger, 0, "1"),
    Col("frametimeactive", crInteger, 0, "1"),
    Col("shortworkactive", crInteger, 0, "0"),
    Col("canworkonholidays", crInteger, 0, "0"),
    Col("canworkonvacation", crInteger, 0, "0"),
    Col("breakmode", crInteger, 0, "0"),
    Col("roundmode", crInteger, 0, "0"),
    Col("vacationvalueactive", crInteger, 0, "0"),
    Col("vacationvalue", crFloat, 0, "0"),
    Col("comment", crMemo),
    Col("workmodelday1_nr", crGUID),
    Col("workmodelday2_nr", crGUID),
    Col("workmodelday3_nr", crGUID),
    Col("workmodelday4_nr", crGUID),
    Col("workmodelday5_nr", crGUID),
    Col("workmodelday6_nr", crGUID),
    Col("workmodelday7_nr", crGUID),
    Col("overtimerule_nr", crGUID),
    Col("breaktimerule_nr", crGUID),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// Up to three fixed breaks are stored side by side, each with from, till, type and hours. The
// hours of a break default to 0 while its times stay null, so an unused break adds nothing to a
// sum. flexibreakhours has no default and can be null, which would turn such a sum into null.
constexpr THLDBColumnDef kWorkmodeldays[] = {
    Key("workmodelday_nr"),
    Str("daymodelname", 80),
    Str("daymodelshortcut", 10),
    Col("hoursday", crFloat, 0, "0"),
    Col("shortworkhoursday", crFloat, 0, "0"),
    Col("active", crInteger, 0, "1"),
    Col("coretime_from", crDateTime),
    Col("coretime_till", crDateTime),
    Col("frametime_from", crDateTime),
    Col("frametime_till", crDateTime),
    Col("flextime_from", crDateTime),
    Col("flextime_till", crDateTime),
    Col("presencemandatory", crInteger, 0, "0"),
    Col("shiftnumber", crInteger, 0, "0"),
    Col("flexibreakhours", crFloat),
    Col("fixedbreak1_from", crDateTime),
    Col("fixedbreak1_till", crDateTime),
    Col("fixedbreak1_type", crInteger, 0, "0"),
    Col("fixedbreak1_hours", crFloat, 0, "0"),
    Col("fixedbreak2_from", crDateTime),
    Col("fixedbreak2_till", crDateTime),
    Col("fixedbreak2_type", crInteger, 0, "0"),
    Col("fixedbreak2_hours", crFloat, 0, "0"),
    Col("fixedbreak3_from", crDateTime),
    Col("fixedbreak3_till", crDateTime),
    Col("fixedbreak3_type", crInteger, 0, "0"),
    Col("fixedbreak3_hours", crFloat, 0, "0"),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// The factors are integers, with 100 as default for Saturday, Sunday and holiday and 50 and 100
// for the two extra charges. A rule inserted with nothing but its key and names therefore gets
// these values, while the from and till times of the extra charges stay null.
constexpr THLDBColumnDef kOvertimerules[] = {
    Key("overtimerule_nr"),
    Str("rulename", 80),
    Str("ruleshortcut", 10),
    Col("compensatedhoursday", crFloat, 0, "0"),
    Col("compensatedhoursmonth", crFloat, 0, "0"),
    Col("cuthours", crFloat, 0, "0"),
    Col("cuthoursmode", crInteger, 0, "0"),
    Col("notifyhours", crFloat, 0, "0"),
    Col("notifyhoursmode", crInteger, 0, "0"),
    Col("factor_saturday", crInteger, 0, "100"),
    Col("factor_sunday", crInteger, 0, "100"),
    Col("factor_holiday", crInteger, 0, "100"),
    Col("factor_extracharge50", crInteger, 0, "50"),
    Col("factor_extracharge100", crInteger, 0, "100"),
    Col("extracharge50_from", crDateTime),
    Col("extracharge50_till", crDateTime),
    Col("extracharge100_from", crDateTime),
    Col("extracharge100_till", crDateTime),
    Col("active", crInteger, 0, "1"),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};
// Some defaults are not 0: maximumworkhoursday starts at 11, minimumbreakmode and breakrulemode at
// 2, minimumbreakshowhint at 1. The three pairs of work hours and break minutes start at 0, so a
// rule inserted with names alone has a daily maximum but no break steps.
constexpr THLDBColumnDef kBreaktimerules[] = {
    Key("breaktimerule_nr"),
    Str("breakrulename", 80),
    Str("breakruleshortcut", 10),
    Col("maximumworkhoursday", crFloat, 0, "11"),
    Col("minimumbreakminutes", crInteger, 0, "0"),
    Col("minimumbreakmode", crInteger, 0, "2"),
    Col("minimumbreakshowhint", crInteger, 0, "1"),
    Col("rule1_workhours", crFloat, 0, "0"),
    Col("rule1_breakminutes", crInteger, 0, "0"),
    Col("rule2_workhours", crFloat, 0, "0"),
    Col("rule2_breakminutes", crInteger, 0, "0"),
    Col("rule3_workhours", crFloat, 0, "0"),
    Col("rule3_breakminutes", crInteger, 0, "0"),
    Col("active", crInteger, 0, "1"),
    Col("breakrulemode", crInteger, 0, "2"),
    Col("date_created", crDateTime),
    Col("creator_nr", crGUID),
    Col("storniert", crDateTime),
    Col("storniertvon_nr", crGUID),
    Col("lastchange", crDateTime),
    Col("lastchangeby_nr", crGUID),
};

// Each entry becomes an index of its own, because Table91 calls CreateIndex once per entry: this
// list gives one index on user_nr and one on date_start, not one on both. An index over several
// columns is written as one entry with a comma, as "project_nr,tilltime" in Level91.
constexpr std::string_view kEmploymentsIndexes[] = {"user_nr", "date_start"};
// Two single-column indexes, one to find the stamps of a user and one to find stamps by time.
constexpr std::string_view kWorktimestampsIndexes[] = {"user_nr", "stamptime"};
// Three single-column indexes; a search for a period can use fromtime or tilltime without naming
// the user.
constexpr std::string_view kWorktimetotalsIndexes[] = {"user_nr", "fromtime", "tilltime"};
// Shared by six tables of kTables91, each of which has a user_nr column. A change here reaches all
// six.
constexpr std::string_view kUserIndex[] = {"user_nr"};
constexpr std::string_view kHolidaysIndexes[] = {"year"}; // by PatchDBCreateIndex: the column written bare

// The order is part of the behaviour. Level91 compares names while it walks the list and writes
// the first placeholder rows right after workplaces, so companysites and departments have to stand
// before it. Renaming or removing workplaces, monthtotalrequests, overtimerequests or
// holidaycalendars would silently drop the work or the progress step tied to that name.
constexpr THLDBTableDef kTables91[] = {
    {"worktimestampslog", kWorktimestampslog, {}, {}, true},
    {"employments", kEmployments, kEmploymentsIndexes, {}, true},
    {"companysites", kCompanysites, {}, {}, true},
    {"departments", kDepartments, {}, {}, true},
    {"workplaces", kWorkplaces, {}, {}, true},
    {"worktimestamps", kWorktimestamps, kWorktimestampsIndexes, {}, true},
    {"worktimetotals", kWorktimetotals, kWorktimetotalsIndexes, {}, true},
    {"monthtotalrequests", kMonthtotalrequests, kUserIndex, {}, true},
    {"overtimeaccounts", kOvertimeaccounts, kUserIndex, {}, true},
    {"overtimes", kOvertimes, {}, {}, true},
    {"overtimerequests", kOvertimerequests, {}, {}, true},
    {"vacationaccounts", kVacationaccounts, kUserIndex, {}, true},
    {"vacationrequests", kVacationrequests, kUserIndex, {}, true},
    {"absenceblocks", kAbsenceblocks, kUserIndex, {}, true},
    {"absencedays", kAbsencedays, kUserIndex, {}, true},
    {"absencetypes", kAbsencetypes, {}, {}, true},
    {"holidaycalendars", kHolidaycalendars, {}, {}, true},
    {"holidays", kHolidays, kHolidaysIndexes, {}, true},
    {"holidaytemplates", kHolidaytemplates, {}, {}, true},
    {"workmodelweeks", kWorkmodelweeks, {}, {}, true},
    {"workmodeldays", kWorkmodeldays, {}, {}, true},
    {"overtimerules", kOvertimerules, {}, {}, true},
    {"breaktimerules", kBreaktimerules, {}, {}, true},
};

// Has to name the same tables as kPlaceholderRows and kMonthtotalPlaceholder together: three and
// one. Nothing ties the lists to each other at compile time, so a new placeholder row needs an
// entry here too.
constexpr std::string_view kPlaceholderTables[] = {"companysites", "departments", "workplaces", "monthtotalrequests"};

// The placeholder rows: the empty identifier, inactive, cancelled from the start.
struct TPlaceholderRow {
    // Written straight into the text of the counting query, as a table name cannot be bound as a
    // parameter. It comes from the constants below and not from input.
    std::string_view Table;
    // The key column compared with the empty identifier to see whether the row is already there.
    std::string_view Key;
    // The complete insert. PlaceholderRow hands over a value for :name alone; :emptyguid, :now and
    // :utcnow are left to the operation that runs the statement.
    std::string_view Insert;
};
// active is written as 0 against the column default of 1. storniert gets a time from the start, so
// queries that ask for "storniert is null" pass these rows over, while a join on the key still
// finds them.
constexpr TPlaceholderRow kPlaceholderRows[] = {
    {"companysites", "companysite_nr",
     "INSERT INTO companysites (companysite_nr,sitename,active,storniert,lastchange) "
     "VALUES(:emptyguid,:name,0,:now,:utcnow) "},
    {"departments", "department_nr",
     "INSERT INTO departments (department_nr,departmentname,active,storniert,lastchange) "
     "VALUES(:emptyguid,:name,0,:now,:utcnow) "},
    {"workplaces", "workplace_nr",
     "INSERT INTO workplaces (workplace_nr,workplacename,active,storniert,lastchange) "
     "VALUES(:emptyguid,:name,0,:now,:utcnow) "},
};
// Kept apart from kPlaceholderRows because its table is created later in the list: written
// together with the other three, it would meet a table that does not exist yet. It has no name
// column, uses the empty identifier for the user too, and takes January 1900 as its month, far
// from real totals.
constexpr TPlaceholderRow kMonthtotalPlaceholder = {
    "monthtotalrequests", "monthtotalrequest_nr",
    "INSERT INTO monthtotalrequests (monthtotalrequest_nr, user_nr, {id year}, {id month}, storniert, lastchange) "
    "VALUES(:emptyguid,:emptyguid,1900,1,:now,:utcnow) "};

// --- level 91: the added columns ----------------------------------------------------------------------------------
constexpr THLDBAddColumnDef kUsersAccessmode{"users", "accessmode", crInteger, 0, "1"};
// Stands outside kAdd91 because Level91 runs it under a different rule from the columns of that
// list. Moving it into the list would change how its result enters the level.
constexpr THLDBAddColumnDef kProjectitemsDiscount{"projectitems", "discountpercentage", crFloat, 0, "0"};
// The two invoice columns have no default, so existing invoices keep null there. hasworktime
// starts at 0; level 92 reads it to choose the access mode of a user, so it has to exist before
// that level runs.
constexpr THLDBAddColumnDef kAdd91[] = {
    {"invoices", "referencenumber", crString, 40, {}},
    {"invoices", "date_datev_upload", crDateTime, 0, {}},
    {"users", "hasworktime", crInteger, 0, "0"},
};

// --- level 93 -----------------------------------------------------------------------------------------------------
constexpr THLDBColumnDef kStampcards[] = {
    Key("stampcard_nr"),
    Str("cardnumber", 40),
    Str("stampcardname", 40),
    Col("comment", crMemo),
    Col("active", crInteger, 0, "1"),
    Col("cardid", crInteger),
    Col("creator_nr", crGUID),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// Links cards to users, so a card can pass from one user to another with a row for each period,
// bounded by date_valid_begin and date_valid_end. Both ends are nullable here; no constraint in
// this definition keeps periods from overlapping.
constexpr THLDBColumnDef kStampcardusers[] = {
    Key("stampcarduser_nr"),           Col("stampcard_nr", crGUID),         Col("user_nr", crGUID),
    Col("active", crInteger, 0, "1"),  Col("date_valid_begin", crDateTime), Col("date_valid_end", crDateTime),
    Col("date_firstused", crDateTime), Col("date_lastused", crDateTime),    Col("usecount", crInteger, 0, "0"),
    Col("creator_nr", crGUID),         Col("date_created", crDateTime),     Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// ip takes 20 characters, enough for a dotted IPv4 address, which needs at most 15, but not for a
// fully written IPv6 address with 39. port and activemodeport are separate columns that share the
// default 8000. id and serial have no default and may be null.
constexpr THLDBColumnDef kCardreaders[] = {
    Key("cardreader_nr"),
    Str("ip", 20),
    Str("readername", 40),
    Str("modelname", 40),
    Col("port", crInteger, 0, "8000"),
    Col("id", crInteger),
    Col("serial", crInteger),
    Col("activemode", crInteger, 0, "0"),
    Col("activemodeport", crInteger, 0, "8000"),
    Col("PollingInterval", crInteger, 0, "5"),
    Col("Timeout", crInteger, 0, "3000"),
    Str("firmwareversion", 20),
    Col("comment", crMemo),
    Col("active", crInteger, 0, "1"),
    Col("creator_nr", crGUID),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// errortext is cut to 80 characters by its definition, logmessage is a memo for longer text. This
// is the one table of level 93 that is created whatever the level's result is so far.
constexpr THLDBColumnDef kCardreaderlog[] = {
    Key("cardreaderlog_nr"),
    Col("cardreader_nr", crGUID),
    Col("logtype", crInteger, 0, "0"),
    Col("errornumber", crInteger),
    Str("errortext", 80),
    Col("logmessage", crMemo),
    Str("firmwareversion", 20),
    Col("date_created", crDateTime),
    Col("storniert", crDateTime),
    Col("lastchange", crDateTime),
};
// Like worktimestampslog, it has neither storniert nor lastchange, so the usual filter "storniert
// is null" and the usual ":utcnow" update cannot be used on it. The state of a command is read
// from its dates and failcounter instead.
constexpr THLDBColumnDef kCardreadercommands[] = {
    Key("cardreadercommand_nr"),
    Col("cardreader_nr", crGUID),
    Col("commandtype", crInteger, 0, "0"),
    Col("commandnumber", crInteger),
    Str("commandparameter", 200),
    Col("errornumber", crInteger),
    Str("errortext", 80),
    Col("date_tobeexecuted", crDateTime),
    Col("date_executed", crDateTime),
    Col("date_success", crDateTime),
    Col("failcounter", crInteger, 0, "0"),
    Col("date_created", crDateTime),
};

// Two separate indexes, so the link can be followed quickly from the user as well as from the
// card.
constexpr std::string_view kStampcardusersIndexes[] = {"user_nr", "stampcard_nr"};
// An ordinary index through CreateIndex on the reader's serial column, which may be null.
constexpr std::string_view kCardreadersIndexes[] = {"serial"};
// Shared by cardreaderlog and cardreadercommands, both of which refer to a reader by this column.
constexpr std::string_view kCardreaderIndex[] = {"cardreader_nr"};

// The name cardreaderlog is compared in Level93 to choose the rule for its creation. If the table
// were renamed here alone, it would be gated like the other four.
constexpr THLDBTableDef kTables93[] = {
    {"stampcards", kStampcards, {}, {}, true},
    {"stampcardusers", kStampcardusers, kStampcardusersIndexes, {}, true},
    {"cardreaders", kCardreaders, kCardreadersIndexes, {}, true},
    {"cardreaderlog", kCardreaderlog, kCardreaderIndex, {}, true},
    {"cardreadercommands", kCardreadercommands, kCardreaderIndex, {}, true},
};

// Kept out of kAdd93 because Level93 asks first whether the column exists and adds it only then.
constexpr THLDBAddColumnDef kAbsenceblocksHalfday{"absenceblocks", "halfday_begin", crInteger, 0, "0"};
// Neither column has a default, so existing invoice items and users hold null in them after the
// level.
constexpr THLDBAddColumnDef kAdd93[] = {
    {"invoiceitems", "daterange_todo_nr", crGUID, 0, {}},
    {"users", "cardnumber", crString, 30, {}},
};
// The columns of vacationrequests added by the two-attempt rule, with the row-format and rebuild statements of
// their second attempt.
struct TVacationColumn {
    // The column to add; its table and name are also what the existence check uses.
    THLDBAddColumnDef Column;
    // Run before the second attempt when the database is MySQL or MariaDB. In InnoDB the DYNAMIC
    // format can keep long values outside the row, which leaves room for a further column when the
    // row size was the obstacle.
    std::string_view RowFormatMySQL;
    // Run before the second attempt on MS SQL Server. A rebuild writes the rows anew and gives
    // back space still held by dropped or altered columns.
    std::string_view RebuildMSSQL;
};
// The second statements of the two entries differ in spelling: the first entry marks the table
// name with {id ...}, the second writes it out, with MySQL's backticks in the one case and bare in
// the other. A backtick form must not move to the MS SQL Server field, where it is not valid
// quoting.
constexpr TVacationColumn kVacationColumns[] = {
    {{"vacationrequests", "halfday_begin", crInteger, 0, "0"},
     "ALTER TABLE {id vacationrequests} ROW_FORMAT=DYNAMIC",
     "ALTER TABLE {id vacationrequests} REBUILD"},
    {{"vacationrequests", "supervisor2_nr", crGUID, 0, {}},
     "ALTER TABLE `vacationrequests` ROW_FORMAT=DYNAMIC",
     "ALTER TABLE vacationrequests REBUILD"},
};

// Makes an owning copy, since a string_view does not convert to std::string by itself and the
// constants here are views.
std::string S(std::string_view v) {
    return std::string(v);
}

// Shortens the calls in this file. The names are given without the colon: {"mode", ...} fills
// :mode in the statement.
THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
    return THLDBPatchLevelOps::P(values);
}

// The default master data of the work-time model for the level, by the installed writer; its failure changes
// nothing of the level but is listed.
void WriteWorktimeDefaults(THLDBPatchLevelOps& o, int level) {
    // Read once per call. Without an installed writer the function ends here, before the commit,
    // and the level goes on without default data.
    const THLDBWorktimeDefaultsFunc write = HLDBWorktimeDefaultsHook();
    if (!write) return;
    PatchlevelProgressCommitSchemaChanges(o.Connection()); // Firebird writes rows only into committed tables
    // A std::exception from the writer stops here and becomes an entry in the error list, so the
    // steps after it, such as the rights, still run. Anything thrown that is not derived from
    // std::exception passes through to the caller.
    try {
        write(o.Connection(), level);
    } catch (const std::exception& e) {
        o.Errors().push_back(std::string("FEHLER: ") + e.what());
    }
}

// A placeholder row, written only when the table has none yet (a level run again after a failure adds none).
void PlaceholderRow(THLDBPatchLevelOps& o, const TPlaceholderRow& row) {
    // Counts by the key alone, not by the other columns: a placeholder that was renamed or changed
    // afterwards still counts as present and is not written again. In that case the lambda reports
    // success without touching the table.
    o.Run(Rule::N, [&] {
        if (HLDBOpenSqlCheckCount(o.Connection(),
                                  "select count(*) from " + S(row.Table) + " where " + S(row.Key) + " = :emptyguid",
                                  false))
            return true;
        return o.Listed(S(row.Insert), P({{"name", Variant(std::string())}}));
    });
}

// A table of level 91 (gated, counted), then its indexes (ignored).
void Table91(THLDBPatchLevelOps& o, const THLDBTableDef& table) {
    // The indexes below are tried even when the table was not created. Their failures do not alter
    // the result, so the one that matters is that of the table. Table93 differs here and asks
    // before each index.
    o.Run(Rule::G, [&] { return o.CreateTable(table); });
    for (std::string_view column : table.Indexes) o.Run(Rule::N, [&] { return o.CreateIndex(table.Name, column); });
}

// Runs the level in nine progress steps: one after the columns, one after the two indexes of
// times, four inside the table loop, then one each after the loop, the default data and the
// rights. A step added or removed here calls for a look at HLDBPatchLevel91Steps, which is passed
// to the runner.
void Level91(THLDBPatchLevelOps& o) {
    THLADConnection* c = o.Connection();
    // SQLite has no statement to change the type of a column and does not enforce a declared text
    // length, so the wider invoicenumber is skipped there. The removal of history.system is
    // skipped for SQLite as well.
    const bool sqlite = o.Kind() == hldbSQLite;
    // 1 to 5: the columns
    o.Run(Rule::N, [&] {
        // A failure here does not count against the level, because level 92 looks for the column
        // again and adds it, this time counted, if it is missing.
        return PatchDBAddField(c, S(kUsersAccessmode.Table), S(kUsersAccessmode.Column), o.Type(kUsersAccessmode.Role),
                               S(kUsersAccessmode.Default), false, false, nullptr, true);
    });
    o.Run(Rule::R, [&] { return o.Add(kProjectitemsDiscount); });
    // Brings invoicenumber to 40 characters, the same length that referencenumber gets in the next
    // step.
    if (!sqlite) o.Run(Rule::A, [&] { return o.Retype("invoices", "invoicenumber", crString, 40); });
    o.AddAll(kAdd91, Rule::A);
    // Ignored on failure, so a second run that no longer finds the column does not spoil the
    // level.
    if (!sqlite) o.Run(Rule::N, [&] { return o.DropColumn("history", "system"); });
    PatchlevelProgressStep();
    // 6: indexes of times
    o.Run(Rule::N, [&] { return o.CreateIndex("times", "tilltime"); });
    // One index over two columns, since the whole string is passed as a single column argument.
    // With project_nr first it serves searches within a project; searches by time alone use the
    // separate index on tilltime above.
    o.Run(Rule::N, [&] { return o.CreateIndex("times", "project_nr,tilltime"); });
    PatchlevelProgressStep();
    // 7: the tables, in their order, with the placeholder rows after workplaces and after monthtotalrequests
    const std::span<const THLDBTableDef> tables = kTables91;
    // Each table gets its indexes before the next table is created. Placeholder rows are written
    // as soon as their tables exist, not at the end of the loop.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const THLDBTableDef& table = tables[i];
        Table91(o, table);
        if (table.Name == "workplaces") {
            // One commit covers the three inserts that follow, as companysites, departments and
            // workplaces have all been handled by now.
            PatchlevelProgressCommitSchemaChanges(c);
            for (const TPlaceholderRow& row : kPlaceholderRows) PlaceholderRow(o, row);
            PatchlevelProgressStep();
        } else if (table.Name == "monthtotalrequests") {
            // A second commit is needed because monthtotalrequests was created after the one at
            // workplaces.
            PatchlevelProgressCommitSchemaChanges(c);
            PlaceholderRow(o, kMonthtotalPlaceholder);
            PatchlevelProgressStep();
        } else if (table.Name == "overtimerequests" || table.Name == "holidaycalendars") {
            // These two names carry no work of their own; they merely spread the progress over the
            // long list of tables.
            PatchlevelProgressStep();
        }
    }
    PatchlevelProgressStep();
    // 8: the default master data of the work-time model
    WriteWorktimeDefaults(o, 91);
    PatchlevelProgressStep();
    // 9: the rights catalogue
    if (o.ContinueAfterError()) PatchlevelProgressSetText("Datensätze anlegen", HLPatchColorNavy);
    // Comes after the columns, tables and default data, so rows of the catalogue are written when
    // the schema of the level stands. The check above governs the displayed text alone, not this
    // call.
    o.Run(Rule::A, [&] { return o.Rights(); });
    PatchlevelProgressStep();
}

// Turns the switch hasworktime into the access mode, in three progress steps. It relies on
// users.hasworktime from level 91 and makes sure of users.accessmode itself.
void Level92(THLDBPatchLevelOps& o) {
    THLADConnection* c = o.Connection();
    // Usually level 91 has added the column already. This covers the case where that uncounted
    // attempt failed, and here a failure does count.
    if (!c->FieldExists(S(kUsersAccessmode.Table), S(kUsersAccessmode.Column)))
        o.Run(Rule::A, [&] { return o.Add(kUsersAccessmode); });
    // The two updates below write to accessmode, so a column added just now has to be committed
    // first.
    PatchlevelProgressCommitSchemaChanges(c);
    // Sets the general case for users that are not cancelled; the next update then takes out the
    // exceptions. In the opposite order this statement would overwrite them.
    o.Run(Rule::N, [&] {
        return o.Loud("update users set accessmode = :mode, lastchange = :utcnow where storniert is null",
                      P({{"mode", Variant(1)}}));
    });
    // Example: a user with hasworktime 1 gets accessmode 1 from the update above and 0 from this
    // one, and hasworktime goes to 0. A user with hasworktime 0 or null does not match and keeps
    // accessmode 1. Cancelled users are left out by both statements.
    o.Run(Rule::N, [&] {
        return o.Loud("update users set accessmode = :mode, hasworktime = 0, lastchange = :utcnow "
                      "where storniert is null and hasworktime = 1",
                      P({{"mode", Variant(0)}}));
    });
    PatchlevelProgressStep();
    // The same writer as in level 91, told the number of this level so that it can tell the two
    // calls apart.
    WriteWorktimeDefaults(o, 92);
    PatchlevelProgressStep();
    if (o.ContinueAfterError()) PatchlevelProgressSetText("Datensätze anlegen", HLPatchColorNavy);
    o.Run(Rule::A, [&] { return o.Rights(); });
    PatchlevelProgressStep();
}

// A column of vacationrequests: added when missing, after a rebuild; on MySQL/MariaDB and MS SQL Server a failed
// add is tried once more after the row format is made dynamic or the table rebuilt. The second attempt counts in
// place of the first: when it succeeds, the level's result is what it was before the first attempt.
void VacationColumn(THLDBPatchLevelOps& o, const TVacationColumn& v) {
    THLADConnection* c = o.Connection();
    // Leaves before any rebuild, so a table that already has the column, for example one created
    // from kVacationrequests, is not rewritten.
    if (c->FieldExists(S(v.Column.Table), S(v.Column.Column))) return;
    // Runs on each kind of database although REBUILD is MS SQL Server syntax. Where the statement
    // is rejected, the result is ignored and the add below is tried all the same.
    o.Run(Rule::N, [&] { return o.Listed("ALTER TABLE {id vacationrequests} REBUILD"); });
    // Taken before the first attempt, because a failed add changes the result and the old value
    // could not be told afterwards.
    const bool before = o.Result().Ok();
    if (o.Run(Rule::A, [&] { return o.Add(v.Column); })) return;
    // Stays false for databases other than the two handled below, so for them the first failure is
    // final.
    bool retry = false;
    if (o.Kind() == hldbMySQL)
        retry = o.Run(Rule::N, [&] { return o.Loud(S(v.RowFormatMySQL)); });
    else if (o.Kind() == hldbMSSQL)
        retry = o.Run(Rule::N, [&] { return o.Listed(S(v.RebuildMSSQL)); });
    // If the preparing statement failed too, the add is not repeated and the failure of the first
    // attempt stays in the result.
    if (!retry) return;
    // Example: with a good result before, the first add turns it bad, this line makes it good
    // again, and the second add decides. With a bad result before, it stays bad even when the
    // second add succeeds, so earlier failures are not wiped out.
    o.Result().Set(before);
    o.Run(Rule::A, [&] { return o.Add(v.Column); });
}

// A table of level 93 (counted; gated unless told otherwise), then its indexes (gated, ignored).
void Table93(THLDBPatchLevelOps& o, const THLDBTableDef& table, bool gated) {
    // With gated false the table is tried even after an earlier failure, but its own failure still
    // counts.
    o.Run(gated ? Rule::G : Rule::A, [&] { return o.CreateTable(table); });
    // The check applies to the indexes of an ungated table as well: cardreaderlog can be created
    // after a failure while its index on cardreader_nr is left out.
    for (std::string_view column : table.Indexes)
        if (o.ContinueAfterError()) o.Run(Rule::N, [&] { return o.CreateIndex(table.Name, column); });
}

// Runs in five progress steps: the columns of vacationrequests, the other columns, the tables, the
// data corrections and the rights. The corrections touch employments and absencetypes, which are
// created in level 91.
void Level93(THLDBPatchLevelOps& o) {
    THLADConnection* c = o.Connection();
    // the vacation request columns
    for (const TVacationColumn& v : kVacationColumns) VacationColumn(o, v);
    PatchlevelProgressStep();
    // the columns of absence blocks, invoice items and users
    if (!c->FieldExists(S(kAbsenceblocksHalfday.Table), S(kAbsenceblocksHalfday.Column)))
        o.Run(Rule::A, [&] { return o.Add(kAbsenceblocksHalfday); });
    // No existence check is made here before the call, in contrast to the column above and those
    // of vacationrequests.
    o.AddAll(kAdd93, Rule::A);
    PatchlevelProgressStep();
    // the tables of stamp cards and card readers; the card reader log whatever the result is so far
    for (const THLDBTableDef& table : kTables93) Table93(o, table, table.Name != "cardreaderlog");
    PatchlevelProgressStep();
    // references without value and the category of the built-in absence type
    PatchlevelProgressCommitSchemaChanges(c);
    // Brings older rows in line with the column default, so that the join to the placeholder
    // department finds them. Rows with a department are not touched, and a repeated run matches
    // nothing that is already filled.
    o.Run(Rule::N, [&] {
        return o.Listed("update {id employments} set department_nr = :emptyguid, lastchange = :utcnow "
                        "where department_nr is null ");
    });
    // Does the same for the site. It is a statement of its own because a row may lack one of the
    // two references and have the other.
    o.Run(Rule::N, [&] {
        return o.Listed("update {id employments} set companysite_nr = :emptyguid, lastchange = :utcnow "
                        "where companysite_nr is null ");
    });
    // Changes at most the one type with this number; where it does not exist, no row matches and
    // nothing is written. Types with other numbers keep their category.
    o.Run(Rule::N, [&] {
        return o.Listed("update {id absencetypes} set category = 0, lastchange = :utcnow where absencetype_nr = :nr ",
                        P({{"nr", Variant(S(HLDBPatchLevel93AbsenceTypeNr))}}));
    });
    PatchlevelProgressStep();
    if (o.ContinueAfterError()) PatchlevelProgressSetText("Datensätze anlegen", HLPatchColorNavy);
    o.Run(Rule::A, [&] { return o.Rights(); });
    PatchlevelProgressStep();
}

} // namespace

// The view points at a constant with static lifetime, so a caller may keep it for the whole run of
// the program.
std::span<const THLDBTableDef> HLDBPatchLevel91Tables() {
    return kTables91;
}
// Gives names alone. The rows themselves are identified by the empty identifier in the key column
// of each table.
std::span<const std::string_view> HLDBPatchLevel91PlaceholderTables() {
    return kPlaceholderTables;
}
// Holds the five new tables. The columns that level 93 adds to existing tables are not part of
// this view.
std::span<const THLDBTableDef> HLDBPatchLevel93Tables() {
    return kTables93;
}

// Level91 is local to this file, so this function is the way in from outside. The number, the step
// count and the function belong together; a mix-up with another level would still compile.
bool HLDBPatchLevel91(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return HLDBRunPatchLevelOps(connection, progress, errors, 91, HLDBPatchLevel91Steps, ignoreErrors, Level91);
}

// Needs the columns of level 91, above all users.hasworktime, which is not checked or added here.
bool HLDBPatchLevel92(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return HLDBRunPatchLevelOps(connection, progress, errors, 92, HLDBPatchLevel92Steps, ignoreErrors, Level92);
}

// Works on tables that level 91 creates, so it has to run after it. The result comes from the
// runner unchanged, as for the other two levels.
bool HLDBPatchLevel93(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors) {
    return HLDBRunPatchLevelOps(connection, progress, errors, 93, HLDBPatchLevel93Steps, ignoreErrors, Level93);
}

} // namespace hl
