/*
 * Answers which conditions of work hold for a user at a date, in two separate ways: a list of
 * employments read once and searched in memory, and SQL run directly against the table. The day
 * tests on the list begin with FindEmploymentByUserNr and then follow the employment's links to
 * its week model and calendar, so they need a list whose links were set by the callback given at
 * reading. The free functions query, close, copy or cancel rows in the database and touch no list
 * already in memory; such a list shows their effect only after a re-read. The one piece of state
 * kept here is the registered editor, guarded by a mutex.
 */
#include "worktime/WTEmployments.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/records/WTObjects.h"

#include <cmath>
#include <mutex>

namespace hl {

// --- the list ----------------------------------------------------------------------------------------------------
TWTEmployments TWTEmployments::ReadFromDatabase(THLADConnection& adc, const std::function<void(TWTEmployment&)>& link) {
    using namespace wtdb;
    TWTEmployments list;
    // The order matters beyond display: FindEmploymentByUserNr returns the first match in list
    // order, so where two employments of a user overlap, the order by date_start decides which one
    // wins.
    THLDBQueryPtr q =
        HLDBOpenSql(&adc, "select *  from employments where storniert is null order by user_nr, date_start", true);
    for (q->First(); !q->Eof(); q->Next()) {
        auto e = std::make_shared<TWTEmployment>();
        e->employment_nr = TextOf(*q, "employment_nr");
        e->user_nr = TextOf(*q, "user_nr");
        e->comment = TextOf(*q, "comment");
        e->date_start = DateTimeOf(*q, "date_start");
        e->date_end = DateTimeOf(*q, "date_end");
        e->employmenttype = static_cast<TWTEmploymenttype>(IntegerOf(*q, "employmenttype"));
        e->vacationdaysentitlement = static_cast<float>(FloatOf(*q, "vacationdaysentitlement"));
        e->positionname = TextOf(*q, "positionname");
        e->department_nr = TextOf(*q, "department_nr");
        e->companysite_nr = TextOf(*q, "companysite_nr");
        e->supervisor_nr = TextOf(*q, "supervisor_nr");
        e->supervisor2_nr = TextOf(*q, "supervisor2_nr");
        e->workmodelweek_nr = TextOf(*q, "workmodelweek_nr");
        e->holidaycalendar_nr = TextOf(*q, "holidaycalendar_nr");
        e->date_shortwork_start = DateTimeOf(*q, "date_shortwork_start");
        e->date_shortwork_end = DateTimeOf(*q, "date_shortwork_end");
        e->shortworkmodelweek_nr = TextOf(*q, "shortworkmodelweek_nr");
        // The links have to be set here, while the employment is still modifiable; the list hands
        // it out as const. Without a callback they stay null, and the day tests then answer 0 or
        // false for want of a week model.
        if (link) link(*e);
        list.employments.push_back(std::move(e));
    }
    return list;
}

std::shared_ptr<const TWTEmployment> TWTEmployments::FindEmploymentByNr(const std::string& employment_nr) const {
    for (const auto& e : employments)
        if (e->employment_nr == employment_nr) return e;
    return nullptr;
}

std::shared_ptr<const TWTEmployment> TWTEmployments::FindEmploymentByUserNr(const std::string& user_nr,
                                                                            TDateTime itemdate) const {
    // Only the day counts for an employment with both bounds. With an end stored as 31 March
    // 00:00, a question for 31 March 17:30 is cut to 31 March and still matches, so the last day
    // belongs to the employment.
    const TDateTime day = DateOf(itemdate);
    for (const auto& e : employments) {
        if (e->user_nr != user_nr) continue;
        if (e->date_start > 0 && e->date_end > 0 && day >= DateOf(e->date_start) && day <= DateOf(e->date_end))
            return e;
        if (e->date_start == 0 && e->date_end == 0) return e;
        // An open end has no upper test, so this employment holds for every moment from its start
        // on. Here the full moments are compared, including the time of day.
        if (e->date_start > 0 && e->date_end == 0 && e->date_start <= itemdate) return e;
    }
    return nullptr;
}

std::shared_ptr<const TWTHolidayCalendar> TWTEmployments::FindHolidaycalendarByUserNr(const std::string& user_nr,
                                                                                      TDateTime itemdate) const {
    const auto e = FindEmploymentByUserNr(user_nr, itemdate);
    // The test is on the linked site, not on companysite_nr: an employment whose key led to no
    // site in the list still returns its calendar.
    return e && !e->companysite ? e->holidaycalendar : nullptr;
}

std::string TWTEmployments::HasEmploymentGetText(const std::string& user_nr, TDateTime itemdate) const {
    // A date of 0 stands for no date given and yields no message, so callers can treat an empty
    // text as nothing to object to.
    if (itemdate == 0 || HasEmployment(user_nr, itemdate)) return std::string();
    return "Der Mitarbeiter hat keine gültige Beschäftigung für den " + DateToStr(itemdate) + ".";
}

float TWTEmployments::GetNumberOfWorkDaysInRange(const std::string& user_nr, TDateTime date_from,
                                                 TDateTime date_till) const {
    // The employment at date_from is applied to the whole range. A change of employment within the
    // range has no influence on the count; a caller who needs it must split the range at the
    // change.
    const auto e = FindEmploymentByUserNr(user_nr, date_from);
    if (!e || !e->workmodelweek) return 0;
    const TWTWorkmodelweek& week = *e->workmodelweek;
    const TWTHolidayCalendar* calendar = e->holidaycalendar.get();
    float days = 0;
    // Both ends are cut to their day and both are counted; a date_till on an earlier day than
    // date_from gives 0. Example: Monday to Friday with 8 hours each, Wednesday a full holiday and
    // Friday a half one, adds 1 + 1 + 0 + 1 + 0.5 = 3.5.
    for (TDateTime d = DateOf(date_from); d <= DateOf(date_till); d += 1) {
        // Only the day-total mode has target hours for single weekdays, so only there can a
        // weekday drop out. It is skipped before the calendar is asked, so a half holiday on a
        // free Saturday adds nothing instead of 0.5.
        if (week.hoursmode == wthmDayTotal) {
            const auto model = week.FindDay(d);
            if (!model || !model->IsWorkday() || model->hoursday <= 0) continue;
        }
        if (calendar && calendar->IsHoliday(d))
            days += calendar->IsHalfday(d) ? 0.5f : 0.0f;
        else
            days += 1;
    }
    return days;
}

bool TWTEmployments::IsWorkday(const std::string& user_nr, TDateTime itemdate) const {
    const auto e = FindEmploymentByUserNr(user_nr, itemdate);
    // Without a week model nothing says which days are worked, so the answer is false, the same as
    // for a user without an employment.
    if (!e || !e->workmodelweek) return false;
    const TWTWorkmodelweek& week = *e->workmodelweek;
    if (week.hoursmode == wthmDayTotal) {
        const auto model = week.FindDay(itemdate);
        if (!model || !model->IsWorkday()) return false;
    }
    const TWTHolidayCalendar* calendar = e->holidaycalendar.get();
    // Only a full holiday can take the work day away. A half holiday remains a work day, and a
    // missing calendar means that no day is a holiday.
    return !(calendar && calendar->IsHoliday(itemdate) && !calendar->IsHalfday(itemdate) && !week.canworkonholidays);
}

bool TWTEmployments::IsHolidayHalfday(const std::string& user_nr, TDateTime itemdate) const {
    const auto e = FindEmploymentByUserNr(user_nr, itemdate);
    // The week model is not used for the answer but is still required: an employment without one
    // reports no holidays, half or full. False from this test therefore does not mean that
    // IsHolidayFullday is true; both are false on ordinary days.
    if (!e || !e->workmodelweek || !e->holidaycalendar) return false;
    return e->holidaycalendar->IsHoliday(itemdate) && e->holidaycalendar->IsHalfday(itemdate);
}

bool TWTEmployments::IsHolidayFullday(const std::string& user_nr, TDateTime itemdate) const {
    const auto e = FindEmploymentByUserNr(user_nr, itemdate);
    if (!e || !e->workmodelweek || !e->holidaycalendar) return false;
    return e->holidaycalendar->IsHoliday(itemdate) && !e->holidaycalendar->IsHalfday(itemdate);
}

long double TWTEmployments::HoursDay(const std::string& user_nr, TDateTime itemdate) const {
    const auto e = FindEmploymentByUserNr(user_nr, itemdate);
    // The hours come from the day model alone. The calendar is not consulted, so a holiday still
    // returns the full target hours and the caller has to combine this with the holiday tests.
    if (!e || !e->workmodelweek || e->workmodelweek->hoursmode != wthmDayTotal) return 0;
    const auto model = e->workmodelweek->FindDay(itemdate);
    return model ? model->hoursday : 0;
}

// --- database queries ----------------------------------------------------------------------------------------------
namespace {
// Whether the kind compares a date-time column with the number 0 (PostgreSQL, Firebird and Oracle refuse it; an open
// bound is null there, as the record layer writes a date-time of 0 everywhere).
bool ComparesDateWithZero(THLDBKind kind) {
    return kind != hldbPostgreSQL && kind != hldbFirebird && kind != hldbOracle;
}
} // namespace

std::string WTEmploymentAtDateCondition(THLDBKind kind, TDateTime itemdate, THLDBParams& params) {
    params.SetDateTime("emp_ds", itemdate);
    // The bound for the end lies one day back because an end stored at midnight has to cover its
    // whole last day. Example: for 10 March 14:00 the bound is 9 March 14:00, so an end of 10
    // March 00:00 still holds, while an end of 9 March 00:00 does not.
    params.SetDateTime("emp_de", itemdate - 1);
    if (!ComparesDateWithZero(kind))
        return "((date_start is null) OR (date_start <= :emp_ds)) AND  ((date_end is null)   OR  (date_end >= "
               ":emp_de))";
    // Start and end are each enclosed in parentheses, so their ORs stay inside when the text is
    // joined to other conditions by AND. Both variants use the same two parameters, so the caller
    // binds alike for every kind of database.
    return "((date_start is null) OR (date_start = 0) OR (date_start <= :emp_ds)) AND  ((date_end is null)   OR "
           "(date_end = 0)  OR  (date_end >= :emp_de))";
}

namespace {
// The first field of the user's employment at the date.
std::string AtDateValue(THLADConnection& adc, const char* column, const std::string& user_nr, TDateTime itemdate) {
    // The column name goes into the SQL text as it is, so it must be a fixed name from this code
    // and never input; user and date are bound as parameters. The condition adds its own
    // parameters to p before the statement runs.
    THLDBParams p;
    p.Add("user", Variant(user_nr));
    const std::string sql =
        SQLAddWhere(std::string("select ") + column + " from employments where storniert is null and user_nr = :user",
                    WTEmploymentAtDateCondition(adc.GetDatabaseType(), itemdate, p));
    return HLDBOpenSQLFieldValue(&adc, sql, p, std::string(), std::string(), true);
}

// The user's live employments with an open end (except one), as a condition with its parameters.
std::string OpenEmploymentsCondition(THLDBKind kind, const std::string& user_nr, const std::string& except_nr,
                                     THLDBParams& params) {
    params.Add("user", Variant(user_nr));
    std::string condition = "storniert is null and user_nr = :user";
    // The exception is added to text and parameters together, so that no parameter is bound
    // without its placeholder. With an empty except_nr the condition covers all of the user's open
    // employments.
    if (HLCheckGuidNotEmpty(except_nr)) {
        condition += " and employment_nr <> :except";
        params.Add("except", Variant(except_nr));
    }
    condition +=
        ComparesDateWithZero(kind) ? " and ( (date_end is null) OR (date_end = 0))" : " and ( (date_end is null) )";
    return condition;
}
} // namespace

namespace {

std::mutex gEditorGuard;
// Read and written only under gEditorGuard. It is empty until an editor is registered.
TWTEmploymentEditor gEditor;

} // namespace

void WTSetEmploymentEditor(TWTEmploymentEditor editor) {
    std::lock_guard lock(gEditorGuard);
    gEditor = std::move(editor);
}

bool WTCheckUserEmployment(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                           const std::string& user_nr, bool ask) {
    // The date-time of now is used, not just the day, which suits the one-day margin in
    // WTEmploymentAtDateCondition: an employment that ends today is still found in the afternoon.
    std::string employment = GetEmploymentNrAtDate(adc, user_nr, Now());
    // The order of the tests keeps the question from users who may not create employments; they go
    // straight to the error message below. With ask false the editor opens without a question.
    if (employment.empty() && HLUserHasRightByRules(acting, hlrights::NewEmployment) &&
        (!ask || HLShowQuestionOnForm(owner,
                                      "Sie müssen für den Mitarbeiter eine Beschäftigung anlegen um die "
                                      "Arbeitszeiterfassung nutzen zu können.\r\n\r\nWollen Sie das jetzt tun?",
                                      "Beschäftigung notwendig", "{E2589C4D-B43A-4081-A32F-F69B63C8F651}"))) {
        TWTEmploymentEditor editor;
        {
            // The editor is copied under the lock and called after it is released. Calling it with
            // the lock held would block WTSetEmploymentEditor for as long as the dialog is open,
            // and a registration made from within the editor would lock the same mutex twice.
            std::lock_guard lock(gEditorGuard);
            editor = gEditor;
        }
        if (!editor || !editor(owner, user_nr, employment)) return false;
    }
    // Covers both an employment found at first and one whose key the editor has just filled in. An
    // editor that returns true but leaves the key empty ends in the error message.
    if (!employment.empty()) return true;
    HLShowErrorMessageOnForm(owner,
                             "Sie müssen eine Beschäftigung für den Mitarbeiter anlegen damit er die "
                             "Arbeitszeitverwaltung nutzen kann.",
                             "Keine Beschäftigung");
    return false;
}

std::string GetEmploymentNrAtDate(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    // An empty user key is answered without a query.
    if (HLCheckGuidEmpty(user_nr)) return std::string();
    return AtDateValue(adc, "employment_nr", user_nr, itemdate);
}

std::string GetSupervisorNrAtDate(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    if (!IsValidGUID(user_nr)) return std::string();
    return AtDateValue(adc, "supervisor_nr", user_nr, itemdate);
}

std::string GetEmploymentHolidayCalendarNr(THLADConnection& adc, const std::string& user_nr, TDateTime itemdate) {
    if (!IsValidGUID(user_nr)) return std::string();
    return AtDateValue(adc, "holidaycalendar_nr", user_nr, itemdate);
}

int CountOpenEmployments(THLADConnection& adc, const std::string& user_nr, const std::string& except_nr) {
    if (HLCheckGuidEmpty(user_nr)) return 0;
    THLDBParams p;
    // Built by the same helper as in CloseOpenEmployments, so with equal arguments the number
    // counted is the number of rows that closing would change. Example: with open employments A
    // and B and except_nr B, the count is 1.
    const std::string condition = OpenEmploymentsCondition(adc.GetDatabaseType(), user_nr, except_nr, p);
    return wtdb::CountOf(adc, "select count(*) as anzahl from employments where " + condition, p);
}

bool CloseOpenEmployments(THLADConnection& adc, const std::string& user_nr, const std::string& except_nr,
                          TDateTime date_end) {
    if (HLCheckGuidEmpty(user_nr)) return false;
    THLDBParams p;
    const std::string condition = OpenEmploymentsCondition(adc.GetDatabaseType(), user_nr, except_nr, p);
    // Added to the parameters that the condition has already filled, so its name must differ from
    // user and except. All matching rows are changed by one statement, without going through the
    // record class that CloseEmployment uses.
    p.SetDateTime("dateend", date_end);
    return HLDBExecSql(&adc, "update employments set date_end = :dateend, lastchange = :utcnow where " + condition, p,
                       true);
}

bool CloseEmployment(THLADConnection& adc, const THLUserContext& acting, const std::string& employment_nr,
                     TDateTime date_end) {
    if (HLCheckGuidEmpty(employment_nr)) return false;
    THLUserRequest request(acting, adc);
    TWTObjectEmploymentDB record(request);
    // An existing end is never overwritten: the record is read first, and any date_end other than
    // 0 refuses the call. ReadFromDB and WriteToDB report success as 0.
    if (record.ReadFromDB(employment_nr) != 0 || record.fields.date_end != 0) return false;
    record.fields.date_end = date_end;
    return record.WriteToDB(true) == 0;
}

void CopyEmployment(THLADConnection& adc, const THLUserContext& acting, const std::string& employment_nr,
                    const std::string& user_nr, std::string& new_nr, TDateTime date_start, TDateTime date_end) {
    // Cleared before anything can return, so an empty new_nr means no copy on every path. The
    // caller must not pass the same string as employment_nr, which would be emptied before it is
    // read.
    new_nr.clear();
    if (HLCheckGuidEmpty(employment_nr)) return;
    THLUserRequest request(acting, adc);
    TWTObjectEmploymentDB record(request);
    const std::string key = CreateGUIDString();
    if (record.ReadFromDB(employment_nr) != 0) return;
    // Such a copy would give the user a second employment without an end, starting at no
    // particular date. With a start date given, or for another user, the open employment may be
    // copied.
    if (user_nr == record.fields.user_nr && date_start == 0 && record.fields.date_end == 0) return;
    TWTEmploymentData copy = record.fields;
    copy.employment_nr = key;
    // Everything that belongs to the history of the source row is reset, so the copy does not
    // inherit its creator, its times or a cancellation; the conditions of work are taken over
    // unchanged.
    copy.creator_nr.clear();
    copy.datecreated = 0;
    copy.lastchange = 0;
    copy.canceled = 0;
    copy.user_nr = user_nr;
    copy.date_start = date_start;
    copy.date_end = date_end;
    TWTObjectEmploymentDB twin(request);
    twin.fields = copy;
    if (twin.AddToDB() != key) return;
    // The fields are set once more so that the write stores the copy's values whatever AddToDB
    // left in the record. The new key is handed out only after this write has succeeded.
    twin.fields = copy;
    if (twin.WriteToDB(true) == 0) new_nr = key;
}

bool CancelEmployment(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                      const std::string& employment_nr) {
    const THLDBParams key = wtdb::Params({{"nr", employment_nr}});
    // The user is read before the update because the later steps depend on it. For an unknown key
    // it is empty: no question is asked and the follow-up on the accounts is skipped.
    const std::string user = HLDBOpenSQLFieldValue(&adc, "select user_nr from employments where employment_nr = :nr ",
                                                   key, std::string(), std::string(), true);
    if (!user.empty() && GetEmploymentNrAtDate(adc, user, Date()) == employment_nr &&
        !HLShowQuestionOnForm(owner,
                              "Sie versuchen gerade die derzeit aktive Beschäftigung des Mitarbeiters \"" +
                                  HLGetUsername(acting, user, false, false, true, &adc) +
                                  "\" zu löschen. Er wird damit die Arbeitszeiterfassung nicht mehr nutzen "
                                  "können.\r\n\r\nWollen Sie wirklich fortfahren?",
                              "Aktive Beschäftigung löschen"))
        return false;
    // The restriction to rows not yet cancelled keeps the time and the person of an earlier
    // cancellation from being overwritten.
    bool result = HLDBExecSql(&adc,
                              "update employments set storniert = :now, lastchange = :utcnow, storniertvon_nr = "
                              ":hluser_nr where employment_nr = :nr and storniert is null",
                              key, true);
    if (!result || user.empty()) return result;
    const THLDBParams userKey = wtdb::Params({{"user", user}});
    // The accounts are offered for deletion only with the user's last employment. This count has
    // to follow the update, or it would still include the row just cancelled.
    if (wtdb::CountOf(adc, "select count(*) from employments where user_nr = :user and storniert is null", userKey) > 0)
        return result;
    if (wtdb::CountOf(adc, "select count(*) from overtimeaccounts where user_nr = :user and storniert is null",
                      userKey) > 0 &&
        HLShowQuestionOnForm(owner, "Wollen Sie das Verknüpfte Überstundenkonto des Mitarbeiters ebenfalls löschen?",
                             "Überstundenkonto löschen", "{6D819FDC-981D-44CC-A66B-3B885DA854A7}"))
        result = HLDBExecSql(&adc,
                             "update overtimeaccounts set storniert = :now, lastchange = :utcnow, storniertvon_nr = "
                             ":hluser_nr where storniert is null and user_nr = :user ",
                             userKey, true);
    // Asked separately from the overtime account, so the user can delete one and keep the other.
    // The statement stands before the && result so that it runs even if the overtime update
    // failed; the answer is true only if both succeeded.
    if (wtdb::CountOf(adc, "select count(*) from vacationaccounts where user_nr = :user and storniert is null",
                      userKey) > 0 &&
        HLShowQuestionOnForm(owner, "Wollen Sie das Verknüpfte Urlaubskonto des Mitarbeiters ebenfalls löschen?",
                             "Urlaubskonto löschen", "{62210F2E-5E7E-4E01-AAEE-D950FB98DF5E}"))
        result = HLDBExecSql(&adc,
                             "update vacationaccounts set storniert = :now, lastchange = :utcnow, storniertvon_nr = "
                             ":hluser_nr where storniert is null and user_nr = :user ",
                             userKey, true) &&
                 result;
    return result;
}

std::string GetEmploymentTypeName(int employmenttype) {
    switch (employmenttype) {
    case wtemtFulltime:
        return "Vollzeit";
    case wtemtParttime:
        return "Teilzeit";
    default:
        return std::string();
    }
}

} // namespace hl
