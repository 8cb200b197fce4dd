#pragma once
// The daily totals list, headless: one row per user and day from `worktimetotals` with the state of the month
// closing the day belongs to; the statement of a read (every outside value bound), the effective grouping, the
// period of the view modes, the row record with its derived fields (presence, absence, flags, display comment,
// image), the group rows, the status filter, the group and total sums (today's overtime left out) and the counters
// the command rules ask. The lookups a row needs (names, employments, holidays) come in through an interface so that
// the rules are tested without caches.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLIncludesEnums.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "worktime/WTFuncsWarnings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLDataSet;
class THLADConnection;

enum TWTWorktimetotalNodeType : std::uint8_t {
    ntwttWorktimetotal,
    ntwttMasterGroup,
    ntwttUser,
    ntwttFooter,
    ntwttMonthtotalRequest
};

enum TqdWTTreeWorktimeTotalsViewMode : std::uint8_t { wtvmAll, wtvmWeek, wtvmMonth, wtvmYear };
enum TqdWTTreeWorktimeTotalsGroupBy : std::uint8_t {
    wtgbwttNone,
    wtgbwttUser,
    wtgbwttWeek,
    wtgbwttMonth,
    wtgbwttYear,
    wtgbwttMonthtotalRequest,
    wtgbwttWorkgroup
};
enum TqdWTTreeWorktimeTotalsFilterStatus : std::uint8_t {
    wtfswttAll,
    wtfswttHints,
    wtfswttWarnings,
    wtfswttErrors,
    wtfswttHintsWarningsErrors
};
enum TqdWTTreeWorktimeTotalsOptionExt : std::uint8_t {
    wtoewttShowGroupBy,
    wtoewttShowDateFilter,
    wtoewttShowDateFilterUserdefined,
    wtoewttShowViewMode,
    wtoewttShowFilterStatus,
    wtoewttDisplayTimesDecimal,
    wtoewttShowButtonToday,
    wtoewttFilterBySupervisor,
    wtoewttFilterDontShowAccounted,
    wtoewttFilterOnlyShowAccounted,
    wtoewttColorizeWarnings,
    wtoewttColorizeErrors
};
// A set of options: member n is bit n.
using TqdWTTreeWorktimeTotalsOptionsExt = std::uint32_t;
constexpr TqdWTTreeWorktimeTotalsOptionsExt HLWTOption(TqdWTTreeWorktimeTotalsOptionExt o) {
    return TqdWTTreeWorktimeTotalsOptionsExt{1} << o;
}
constexpr bool HLWTHasOption(TqdWTTreeWorktimeTotalsOptionsExt set, TqdWTTreeWorktimeTotalsOptionExt o) {
    return (set & HLWTOption(o)) != 0;
}
// The options of a new list (without the decimal display, which follows the global duration display setting).
inline constexpr TqdWTTreeWorktimeTotalsOptionsExt kWTDayTotalsDefaultOptions =
    HLWTOption(wtoewttShowGroupBy) | HLWTOption(wtoewttShowFilterStatus) | HLWTOption(wtoewttShowButtonToday) |
    HLWTOption(wtoewttColorizeWarnings) | HLWTOption(wtoewttColorizeErrors);

// The columns a list may show.
enum TqdWTTreeWorktimeTotalsColumn : std::uint8_t {
    wtwttWeekday,
    wtwttDate,
    wtwttFromTime,
    wtwttTillTime,
    wtwttBreakhours,
    wtwttTotalHours,
    wtwttTargetHours,
    wtwttOvertimeHours,
    wtwttSurchargeHours,
    wtwttShortworkHours,
    wtwttVacationHours,
    wtwttSickHours,
    wtwttAbsenceType,
    wtwttComment,
    wtwttUsername,
    wtwttWarningTags,
    wtwttWorkmodel,
    wtwttApprovalstate,
    wtwttConfirmedBy,
    wtwttApprovedBy,
    wtwttAccountedBy
};
using TqdWTTreeWorktimeTotalsColumns = std::uint32_t;
constexpr TqdWTTreeWorktimeTotalsColumns HLWTColumn(TqdWTTreeWorktimeTotalsColumn c) {
    return TqdWTTreeWorktimeTotalsColumns{1} << c;
}
// Weekday to approval state without the user name.
inline constexpr TqdWTTreeWorktimeTotalsColumns kWTDayTotalsDefaultColumns =
    ((TqdWTTreeWorktimeTotalsColumns{1} << (wtwttApprovalstate + 1)) - 1) & ~HLWTColumn(wtwttUsername);

// The record of every row of the list (day rows, group rows and the total row).
struct TWorktimetotalRec {
    std::string nodetext;
    std::string nodecomment; // the comment, then the holiday name and the no-employment note on lines of their own
    int nodeimageindex = -1;
    TWTWorktimetotalNodeType Nodetype = ntwttWorktimetotal;
    std::string groupby, groupbytext;
    int totalcount = 0;
    std::string worktimetotal_nr;
    TDateTime fromtime = 0, tilltime = 0, itemdate = 0;
    double actualhours = 0, targethours = 0, overtimehours = 0, breakhours = 0, shortworkhours = 0, vacationhours = 0,
           sickhours = 0, surchargehours = 0;
    double absencehours = 0, presencehours = 0;
    int timestampcount = 0;
    bool hasmanualentries = false;
    std::string workmodelname, workmodelweek_nr;
    std::string absencetypename, absencetype_nr;
    std::string username, user_nr, firstname, lastname;
    std::string comment;
    std::string overtime_nr;
    std::string monthtotalrequest_nr;
    std::string warningtags, warningstext;
    TWTWarningTypes warnings;
    TDateTime date_ignore_errors = 0;
    std::string ignoredby_nr;
    bool isweekend = false, isholiday = false, isholidayhalfday = false, hasnoemployment = false;
    bool filtered = false; // hidden by the status filter (the row stays and is summed)
    std::string holidayname;
    int mtr_year = 0, mtr_month = 0;
    TWTWorktimetotalApprovalstate mtr_approvalstate = wtwtasUnknown;
    std::string mtr_confirmedbyuser_nr, mtr_approvedbysupervisor_nr, mtr_accountedby_nr, mtr_rejectedby_nr;
    TDateTime mtr_date_confirmedbyuser = 0, mtr_date_approvedbysupervisor = 0, mtr_date_accounted = 0,
              mtr_date_rejected = 0;
    std::string mtr_rejectioncomment;

    bool IsDay() const { return Nodetype == ntwttWorktimetotal; }
    // The day lies in a closed month: confirmed, approved or accounted.
    bool InClosedMonth() const {
        return mtr_date_confirmedbyuser != 0 || mtr_date_approvedbysupervisor != 0 || mtr_date_accounted != 0;
    }
    bool HasErrors() const { return WTWarningsContainError(warnings); }
    bool HasWarnings() const { return WTWarningsContainWarning(warnings); }
    bool HasHints() const { return WTWarningsContainInfo(warnings); }
};

// What a row needs beyond its query fields. The default answers from the work-time caches and the user cache.
class IHLWTDayTotalsLookups {
public:
    virtual ~IHLWTDayTotalsLookups() = default;
    virtual std::string Username(const std::string& user_nr) const = 0;
    virtual std::string AbsencetypeName(const std::string& absencetype_nr) const = 0;
    // The category of the absence type (TWTAbsencetypeCategory).
    virtual int AbsencetypeCategory(const std::string& absencetype_nr) const = 0;
    virtual std::string WorkmodelName(const std::string& workmodelweek_nr) const = 0;
    virtual bool HasEmployment(const std::string& user_nr, TDateTime day) const = 0;
    virtual std::string HolidayName(const std::string& user_nr, TDateTime day) const = 0;
};
// The default lookups, the users named as the acting user may see them.
std::unique_ptr<IHLWTDayTotalsLookups> HLWTDayTotalsCacheLookups(THLADConnection& connection,
                                                                 const THLUserContext& acting);

// The caption of a group without user.
inline constexpr const char* kWTNoUserCaption = "< ohne Mitarbeiter >";

// What shapes a read.
struct THLWTDayTotalsFilter {
    TqdWTTreeWorktimeTotalsViewMode ViewMode = wtvmMonth;
    TqdWTTreeWorktimeTotalsGroupBy GroupBy = wtgbwttUser; // the stored grouping
    TqdWTTreeWorktimeTotalsFilterStatus FilterStatus = wtfswttAll;
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    int FilterYear = 0, FilterMonth = 1, FilterWeek = 1;
    bool WeekStartsSunday = false; // the week setting of the week view
    std::string FilterText;
    std::string MasterUser_Nr; // ";"-separated
    std::string MasterWorkgroup_Nr;
    TqdWTTreeWorktimeTotalsOptionsExt OptionsExt = kWTDayTotalsDefaultOptions;
    TqdHLVisibilityMode Visibility = hlvmOwn;
    bool WorkgroupsActive = false, MultiWorkgroup = false;
    int SortDirection = 0; // of "wtt.fromtime": 0 ascending, 1 descending
};

// The grouping in effect: several master users group by user (unless by request), one user needs no user groups.
TqdWTTreeWorktimeTotalsGroupBy HLWTDayTotalsEffectiveGroupBy(TqdWTTreeWorktimeTotalsGroupBy stored,
                                                             const std::string& masterUser_Nr);
// The period of a read by the view mode, whole days (both 0: no date bounds).
void HLWTDayTotalsPeriod(const THLWTDayTotalsFilter& filter, TDateTime& from, TDateTime& till);
// The first and last day of the week of the year (Monday, or Sunday by setting; last = first + 6).
void HLWTDayTotalsWeekRange(int year, int week, bool startsSunday, TDateTime& from, TDateTime& till);
// The ORDER BY fields by the effective grouping, followed by "wtt.fromtime" in the direction.
std::string HLWTDayTotalsSortOrder(TqdWTTreeWorktimeTotalsGroupBy effective, int direction);
// The statement of a read of the user (empty key), or of the one daily total; from and till are the period that was
// used. Every value is bound; ":hluser_nr" and ":emptyguid" are the connection's macros.
THLListSQL HLWTDayTotalsBuildSQL(const THLWTDayTotalsFilter& filter, const THLUserContext& user,
                                 const std::string& worktimetotal_nr, TDateTime& from, TDateTime& till, THLDBKind kind);

// The record of a query row with its derived fields; today decides the running day.
TWorktimetotalRec HLWTDayTotalsReadRecord(THLDataSet& row, const IHLWTDayTotalsLookups& lookups, TDateTime today);
// The derived fields of a record whose query fields are set (what HLWTDayTotalsReadRecord does after the read).
void HLWTDayTotalsDerive(TWorktimetotalRec& rec, const IHLWTDayTotalsLookups& lookups, TDateTime today);

// The group key of a day by the effective grouping (empty for none and workgroup).
std::string HLWTDayTotalsGroupKey(const TWorktimetotalRec& day, TqdWTTreeWorktimeTotalsGroupBy effective);
// The group row of the day's group (kind, caption, image, user and request fields).
TWorktimetotalRec HLWTDayTotalsGroupRow(const TWorktimetotalRec& day, TqdWTTreeWorktimeTotalsGroupBy effective,
                                        const IHLWTDayTotalsLookups& lookups);
// Whether the status filter hides the day.
bool HLWTDayTotalsHiddenByStatus(const TWorktimetotalRec& day, TqdWTTreeWorktimeTotalsFilterStatus status);

// The settings the counters ask.
struct THLWTDayTotalsWorkflow {
    bool UseApprovementWorkflow = false;
    bool UserHasToConfirmTimes = false;
    bool SupervisorHasToApproveTimes = false;
};

// The rows of a read: group rows at the top level (none without grouping) with their days, and the total row.
class THLWTDayTotals {
public:
    struct Group {
        TWorktimetotalRec Row;
        std::vector<TWorktimetotalRec> Days;
    };
    // Days without group (no grouping) are the days of one group whose row is a plain placeholder.
    std::vector<Group> Groups;
    TWorktimetotalRec Footer;
    bool HasFooter = false;
    TqdWTTreeWorktimeTotalsGroupBy Effective = wtgbwttNone;

    void Clear();
    // Adds a day of a read in statement order: a new group whenever the key differs from the last group's.
    void AddDay(const TWorktimetotalRec& day, const IHLWTDayTotalsLookups& lookups);
    // A day read again: replaces, moves or adds its row (into the group of its key, a new one at the end); empty
    // groups go.
    void PutDay(const TWorktimetotalRec& day, const IHLWTDayTotalsLookups& lookups);
    // Removes the day of the key; false when none. Empty groups go.
    bool RemoveDay(const std::string& worktimetotal_nr);
    // Adds the total row "Gesamt:" when there is any row.
    void AddFooter();
    // The group and total sums (today's overtime left out; groups are one level deep).
    void RecalcGroupSum(TDateTime today);

    const TWorktimetotalRec* FindByNr(const std::string& worktimetotal_nr) const;
    const TWorktimetotalRec* FindByUserAndDate(const std::string& user_nr, TDateTime day) const;
    const TWorktimetotalRec* FindLatest() const;
    // Every day row in list order.
    std::vector<const TWorktimetotalRec*> Days() const;
    int Count() const;

    // --- counters of the command rules ---------------------------------------------------------------------------
    int CountTimesToConfirm(const THLUserContext& user) const;
    int CountTimesToApprove(const THLWTDayTotalsWorkflow& workflow) const;
    int CountTimesToAccount(const THLWTDayTotalsWorkflow& workflow) const;
    int CountEmptyDays() const;
    int ErrorCount(TDateTime today) const;
    int WarningCount() const;

private:
    Group* FindGroup(const std::string& key);
    bool Grouped() const { return Effective != wtgbwttNone && Effective != wtgbwttWorkgroup; }
};

} // namespace hl
