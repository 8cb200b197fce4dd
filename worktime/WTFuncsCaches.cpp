/*
 * Keeps the process-wide work-time lists and hands them out as shared snapshots, reading a list
 * from the database when it is first needed and found empty. The lists build on each other: week
 * models take in day models, overtime rules and break rules, and employments link to week models,
 * calendars and sites, so re-reads run from the bottom up under one recursive lock. WTCreateCaches
 * or WTStartupCaches has to run first; until then lookups find nothing and re-reads answer false.
 * Separate key-to-name caches for sites, departments and workplaces are filled only by their own
 * read functions.
 */
#include "worktime/WTFuncsCaches.h"

#include "core/HLFuncsLog.h"
#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTFuncsDB.h"

#include <mutex>

namespace hl {

// Lists replaced as a whole. Whoever holds a snapshot keeps working on the content he took, so one
// calculation should take its snapshot once and not mix it with a later one.
THLSnapshotCache<TWTBreaktimerules> gWTBreaktimerules;
THLSnapshotCache<TWTOvertimeRules> gWTOvertimeRules;
THLSnapshotCache<TWTHolidayCalendars> gWTHolidayCalendars;
THLSnapshotCache<TWTCompanysites> gWTCompanysites;
THLSnapshotCache<TWTEmployments> gWTEmployments;
THLSnapshotCache<TWTWorkmodeldays> gWTWorkmodeldays;
THLSnapshotCache<TWTWorkmodelweeks> gWTWorkmodelweeks;
// Names by key, independent of the lists above: re-reading the company sites list does not refresh
// these.
THLLookupCache<std::string, TCompanysiteRec> gWTCompanysiteCache;
THLLookupCache<std::string, TDepartmentRec> gWTDepartmentCache;
THLLookupCache<std::string, TWorkplaceRec> gWTWorkplaceCache;

namespace {
// Serialises every read and re-read of the lists (re-reads nest: the week models read the day models, the
// employments the week models, calendars and sites).
std::recursive_mutex& ReadLock() {
    // It has to be recursive: WTRereadEmployments holds it while it calls Reread, which locks it
    // again, and while its link callback may re-read the calendars. A plain mutex would lock
    // itself out there.
    static std::recursive_mutex lock;
    return lock;
}

// The list, read by reader when it exists and is empty.
template <class TList, class TItems, class TReader>
std::shared_ptr<const TList> ReadWhenEmpty(THLSnapshotCache<TList>& cache, TItems TList::*items, TReader reader) {
    auto snapshot = cache.Snapshot();
    // The usual case returns without the lock. Null means that the cache has not been created, and
    // it is passed on without a database read.
    if (!snapshot || !((*snapshot).*items).empty()) return snapshot;
    std::lock_guard guard(ReadLock());
    // Looked at again under the lock, because another thread may have filled the list while this
    // one waited; without this both would read the table. A table without rows leaves the list
    // empty, so the next call reads again.
    snapshot = cache.Snapshot();
    if (snapshot && ((*snapshot).*items).empty()) {
        cache.Replace(reader());
        snapshot = cache.Snapshot();
    }
    return snapshot;
}

// Replaces the list by reader's content; false while the list does not exist.
template <class TList, class TReader> bool Reread(THLSnapshotCache<TList>& cache, TReader reader) {
    std::lock_guard guard(ReadLock());
    // Tested before reader runs, so no query is made for a list that does not exist. If reader
    // throws, Replace is not reached and the previous content stays.
    if (!cache.Exists()) return false;
    return cache.Replace(reader());
}
} // namespace

// A new cache has to be entered here, in WTCachesExist and in WTFreeCaches. The absence type cache
// is declared with the absence types but is created and freed together with the others.
void WTCreateCaches() {
    gWTBreaktimerules.Create();
    gWTOvertimeRules.Create();
    gWTHolidayCalendars.Create();
    gWTCompanysites.Create();
    gWTEmployments.Create();
    gWTWorkmodeldays.Create();
    gWTWorkmodelweeks.Create();
    gWTAbsencetypeCache.Create();
    gWTCompanysiteCache.Create();
    gWTDepartmentCache.Create();
    gWTWorkplaceCache.Create();
}

bool WTCachesExist() {
    // True only when all of them exist, so a partly created set counts as missing and makes
    // WTStartupCaches run the creation.
    return gWTBreaktimerules.Exists() && gWTOvertimeRules.Exists() && gWTHolidayCalendars.Exists() &&
           gWTCompanysites.Exists() && gWTEmployments.Exists() && gWTWorkmodeldays.Exists() &&
           gWTWorkmodelweeks.Exists() && gWTAbsencetypeCache.Exists() && gWTCompanysiteCache.Exists() &&
           gWTDepartmentCache.Exists() && gWTWorkplaceCache.Exists();
}

void WTStartupCaches(THLADConnection* open) {
    if (!WTCachesExist()) WTCreateCaches();
    const auto read = [](THLADConnection& connection) { ReadAbsencetypes(connection); };
    // Registered before the connection is looked at, so the reader is in place even when no
    // database is open yet. A connection that is already open is read directly below.
    HLAddDatabaseOpenedReader("absencetypes", "absencetype_nr", read);
    if (!open || !open->Connected()) return;
    try {
        // The column is checked first, so a database without the absence types table is passed
        // over quietly. Any other failure is logged and does not stop the start-up.
        if (open->FieldExists("absencetypes", "absencetype_nr")) read(*open);
    } catch (const std::exception& e) {
        HLWriteLogLine(std::string("The absence types could not be read: ") + e.what());
    }
}

void WTFreeCaches() {
    gWTBreaktimerules.Free();
    gWTOvertimeRules.Free();
    gWTHolidayCalendars.Free();
    gWTCompanysites.Free();
    gWTEmployments.Free();
    gWTWorkmodeldays.Free();
    gWTWorkmodelweeks.Free();
    gWTAbsencetypeCache.Free();
    gWTCompanysiteCache.Free();
    gWTDepartmentCache.Free();
    gWTWorkplaceCache.Free();
}

// --- lists as read on first use -----------------------------------------------------------------------------------
std::shared_ptr<const TWTBreaktimerules> WTBreaktimerulesRead(THLADConnection& adc) {
    return ReadWhenEmpty(gWTBreaktimerules, &TWTBreaktimerules::breaktimerules,
                         [&] { return TWTBreaktimerules::ReadFromDatabase(adc); });
}
std::shared_ptr<const TWTOvertimeRules> WTOvertimeRulesRead(THLADConnection& adc) {
    return ReadWhenEmpty(gWTOvertimeRules, &TWTOvertimeRules::overtimerules,
                         [&] { return TWTOvertimeRules::ReadFromDatabase(adc); });
}
std::shared_ptr<const TWTHolidayCalendars> WTHolidayCalendarsRead(THLADConnection& adc) {
    return ReadWhenEmpty(gWTHolidayCalendars, &TWTHolidayCalendars::HolidayCalendars,
                         [&] { return TWTHolidayCalendars::ReadFromDatabase(false, adc); });
}
std::shared_ptr<const TWTCompanysites> WTCompanysitesRead(THLADConnection& adc) {
    return ReadWhenEmpty(gWTCompanysites, &TWTCompanysites::Companysites,
                         [&] { return TWTCompanysites::ReadFromDatabase(false, adc); });
}
std::shared_ptr<const TWTEmployments> WTEmploymentsRead(THLADConnection& adc) {
    // Same pattern as ReadWhenEmpty, but the filling goes through WTRereadEmployments, since
    // employments need their week models loaded and their links set, which a plain reader would
    // not do.
    auto snapshot = gWTEmployments.Snapshot();
    if (!snapshot || !snapshot->employments.empty()) return snapshot;
    std::lock_guard guard(ReadLock());
    snapshot = gWTEmployments.Snapshot();
    if (snapshot && snapshot->employments.empty()) {
        WTRereadEmployments(adc);
        snapshot = gWTEmployments.Snapshot();
    }
    return snapshot;
}

// --- lookups ------------------------------------------------------------------------------------------------------
std::shared_ptr<const TWTBreaktimeRule> WTFindBreaktimeRuleByNr(THLADConnection& adc, const std::string& nr) {
    const auto list = WTBreaktimerulesRead(adc);
    return list ? list->FindByNr(nr) : nullptr;
}

std::shared_ptr<const TWTOvertimeRule> WTFindOvertimeRuleByNr(THLADConnection& adc, const std::string& nr) {
    const auto list = WTOvertimeRulesRead(adc);
    return list ? list->FindByNr(nr) : nullptr;
}

std::shared_ptr<const TWTHolidayCalendar> WTFindCalendarByNr(THLADConnection& adc, const std::string& nr) {
    auto list = WTHolidayCalendarsRead(adc);
    if (!list) return nullptr;
    // A calendar missing from the list may have been added since it was read, so a key that is not
    // empty leads to one re-read, this time with the flag true instead of the false of the first
    // read. A key that exists nowhere repeats this at every call, whereas an empty key costs no
    // query.
    if (auto found = list->FindCalendarByNr(nr)) return found;
    if (HLCheckGuidEmpty(nr)) return nullptr;
    if (!Reread(gWTHolidayCalendars, [&] { return TWTHolidayCalendars::ReadFromDatabase(true, adc); })) return nullptr;
    // The snapshot has to be taken anew, as the one held in list still shows the content before
    // the re-read.
    list = gWTHolidayCalendars.Snapshot();
    return list ? list->FindCalendarByNr(nr) : nullptr;
}

std::optional<TWTHoliday> WTFindHolidayDay(THLADConnection& adc, const std::string& holidaycalendar_nr,
                                           TDateTime itemdate) {
    const auto calendar = WTFindCalendarByNr(adc, holidaycalendar_nr);
    const TWTHoliday* day = calendar ? calendar->FindDay(itemdate) : nullptr;
    if (!day) return std::nullopt;
    // Returned as a copy because FindDay gives a pointer into the calendar, which this function
    // holds only until it returns; a re-read in another thread could then release it.
    return *day;
}

std::string GetHolidayCalendarName(THLADConnection& adc, const std::string& holidaycalendar_nr) {
    const auto calendar = WTFindCalendarByNr(adc, holidaycalendar_nr);
    return calendar ? calendar->calendarname : std::string();
}

std::shared_ptr<const TWTCompanysite> WTFindCompanysiteByNr(THLADConnection& adc, const std::string& nr) {
    const auto list = WTCompanysitesRead(adc);
    return list ? list->FindCompanysiteByNr(nr) : nullptr;
}

std::shared_ptr<const TWTDepartment> WTFindDepartmentByNr(THLADConnection& adc, const std::string& companysite_nr,
                                                          const std::string& department_nr) {
    const auto list = WTCompanysitesRead(adc);
    return list ? list->FindDepartmentByNr(companysite_nr, department_nr) : nullptr;
}

std::shared_ptr<const TWTEmployment> WTFindEmploymentByNr(THLADConnection& adc, const std::string& nr) {
    const auto list = WTEmploymentsRead(adc);
    return list ? list->FindEmploymentByNr(nr) : nullptr;
}

std::shared_ptr<const TWTEmployment> WTFindEmploymentByUserNr(THLADConnection& adc, const std::string& user_nr,
                                                              TDateTime itemdate) {
    // The employment returned is shared, so it and its linked week model and calendar remain valid
    // after the list is replaced, though they then show the earlier state.
    const auto list = WTEmploymentsRead(adc);
    return list ? list->FindEmploymentByUserNr(user_nr, itemdate) : nullptr;
}

bool FindWorkmodelWeek(const std::string& workmodelweek_nr, std::shared_ptr<const TWTWorkmodelweek>& week) {
    // Uses only what is already loaded: there is no connection here to read with, so before the
    // week models have been read every key is unknown. On a miss, week is set to null rather than
    // left as it was.
    const auto list = gWTWorkmodelweeks.Snapshot();
    week = list ? list->FindWorkmodelWeekByNr(workmodelweek_nr) : nullptr;
    return week != nullptr;
}

std::string GetWorkmodelWeekName(const std::string& workmodelweek_nr, bool showunknown) {
    // Tested first so that no week model chosen gives an empty text; "[unbekannt]" is left for a
    // key that is set but cannot be found.
    if (workmodelweek_nr.empty()) return std::string();
    std::shared_ptr<const TWTWorkmodelweek> week;
    if (FindWorkmodelWeek(workmodelweek_nr, week)) return week->weekmodelname;
    return showunknown ? "[unbekannt]" : std::string();
}

// --- re-reads -----------------------------------------------------------------------------------------------------
bool WTRereadBreaktimeRules(THLADConnection& adc) {
    return Reread(gWTBreaktimerules, [&] { return TWTBreaktimerules::ReadFromDatabase(adc); });
}

bool WTRereadOvertimeRules(THLADConnection& adc) {
    return Reread(gWTOvertimeRules, [&] { return TWTOvertimeRules::ReadFromDatabase(adc); });
}

bool WTRereadHolidayCalendars(bool alsoemployments, bool forcereadall, THLADConnection& adc) {
    // Held over both steps, so no other re-read can come between the calendars and the employments
    // linked to them.
    std::lock_guard guard(ReadLock());
    const bool result =
        Reread(gWTHolidayCalendars, [&] { return TWTHolidayCalendars::ReadFromDatabase(forcereadall, adc); });
    // Employments point to the calendar objects they were linked with. Without this step they go
    // on using the calendars from before the re-read.
    if (result && alsoemployments) WTRereadEmployments(adc);
    return result;
}

bool WTRereadWorkmodelWeeks(bool alsoemployments, THLADConnection& adc) {
    std::lock_guard guard(ReadLock());
    if (!gWTWorkmodelweeks.Exists()) return false;
    // The day models are always read afresh, while the overtime and break rules below are read
    // only if their lists are empty. After a change to the rules, their own re-read must run
    // before this one, or the week models are built with the old rules.
    Reread(gWTWorkmodeldays, [&] { return TWTWorkmodeldays::ReadFromDatabase(adc); });
    const auto days = gWTWorkmodeldays.Snapshot();
    const auto overtimerules = WTOvertimeRulesRead(adc);
    const auto breaktimerules = WTBreaktimerulesRead(adc);
    const bool result = Reread(gWTWorkmodelweeks, [&] {
        // A list whose cache is missing is replaced by an empty one, so the week models can still
        // be read, only without those parts.
        return TWTWorkmodelweeks::ReadFromDatabase(adc, days ? *days : TWTWorkmodeldays(),
                                                   overtimerules ? *overtimerules : TWTOvertimeRules(),
                                                   breaktimerules ? *breaktimerules : TWTBreaktimerules());
    });
    if (result && alsoemployments) WTRereadEmployments(adc);
    return result;
}

bool WTRereadEmployments(THLADConnection& adc) {
    std::lock_guard guard(ReadLock());
    if (!gWTEmployments.Exists()) return false;
    auto weeks = gWTWorkmodelweeks.Snapshot();
    if (weeks && weeks->Workmodelweeks.empty()) {
        // Called with false so that it does not come back here; with true the two functions would
        // call each other while no week model exists.
        WTRereadWorkmodelWeeks(false, adc);
        weeks = gWTWorkmodelweeks.Snapshot();
    }
    // One snapshot of the week models serves the whole run, so all employments link to the same
    // generation. If that cache does not exist, the week links stay null.
    return Reread(gWTEmployments, [&] {
        return TWTEmployments::ReadFromDatabase(adc, [&](TWTEmployment& e) {
            if (weeks) {
                e.workmodelweek = weeks->FindWorkmodelWeekByNr(e.workmodelweek_nr);
                e.shortworkmodelweek = weeks->FindWorkmodelWeekByNr(e.shortworkmodelweek_nr);
            }
            // A calendar key not in the list makes WTFindCalendarByNr re-read the calendars in the
            // middle of this run, on the same connection and under the lock already held.
            e.holidaycalendar = WTFindCalendarByNr(adc, e.holidaycalendar_nr);
            e.companysite = WTFindCompanysiteByNr(adc, e.companysite_nr);
            // A department is looked up within its site, so both keys are needed.
            e.department = WTFindDepartmentByNr(adc, e.companysite_nr, e.department_nr);
        });
    });
}

bool WTReadAllFromDatabase(bool reademployments, bool forcereadall, THLADConnection& adc) {
    std::lock_guard guard(ReadLock());
    // The order follows the dependencies: the rules have to be fresh before the week models take
    // them in, and calendars and week models before the employments link to them. The results of
    // the first three steps do not count; the answer is that of the week models, and if it is
    // false the employments are left alone.
    WTRereadHolidayCalendars(false, forcereadall, adc);
    WTRereadBreaktimeRules(adc);
    WTRereadOvertimeRules(adc);
    const bool result = WTRereadWorkmodelWeeks(false, adc);
    if (reademployments && result) WTRereadEmployments(adc);
    return result;
}

// --- name caches --------------------------------------------------------------------------------------------------
namespace {
// Refills a name cache from the key, name and active columns of its query's rows.
template <class TRec>
bool Refill(THLLookupCache<std::string, TRec>& cache, THLADConnection& adc, const char* sql, const char* keyColumn,
            const char* nameColumn, std::string TRec::*key, std::string TRec::*name) {
    if (!cache.Exists()) return false;
    // The new content is collected apart from the cache and handed over at the end, so lookups
    // meanwhile see the old names, and a query that fails leaves them in place.
    typename THLLookupCache<std::string, TRec>::TContent content;
    THLDBQueryPtr q = HLDBOpenSql(&adc, sql, true);
    for (q->First(); !q->Eof(); q->Next()) {
        TRec rec;
        rec.*key = wtdb::TextOf(*q, keyColumn);
        rec.*name = wtdb::TextOf(*q, nameColumn);
        rec.active = wtdb::FlagOf(*q, "active");
        // If a key appears in several rows, the last one wins.
        content[rec.*key] = rec;
    }
    return cache.Replace(std::move(content));
}

template <class TRec>
std::string NameOf(const THLLookupCache<std::string, TRec>& cache, const std::string& nr, std::string TRec::*name) {
    TRec rec;
    // An unknown key gives an empty text and no query, so names appear only after the matching
    // read function has run.
    if (nr.empty() || !cache.Find(nr, rec)) return std::string();
    return rec.*name;
}
} // namespace

bool WTReadCompanysitesCache(THLADConnection& adc) {
    // Cancelled and inactive sites are left out of the query, so their names come back empty even
    // when older records still refer to them. Departments and workplaces are read by the same
    // rule.
    return Refill(gWTCompanysiteCache, adc,
                  "select companysite_nr, sitename, active from companysites where storniert is null  and active = 1 "
                  " order by sitename",
                  "companysite_nr", "sitename", &TCompanysiteRec::companysite_nr, &TCompanysiteRec::sitename);
}

bool WTReadDepartmentsCache(THLADConnection& adc) {
    return Refill(gWTDepartmentCache, adc,
                  "select department_nr, departmentname, active from departments where storniert is null  and active "
                  "= 1  order by departmentname",
                  "department_nr", "departmentname", &TDepartmentRec::department_nr, &TDepartmentRec::departmentname);
}

bool WTReadWorkplacesCache(THLADConnection& adc) {
    return Refill(gWTWorkplaceCache, adc,
                  "select workplace_nr, workplacename, active from workplaces where storniert is null  and active = 1 "
                  " order by workplacename",
                  "workplace_nr", "workplacename", &TWorkplaceRec::workplace_nr, &TWorkplaceRec::workplacename);
}

std::string WTGetCompanysiteName(const std::string& companysite_nr) {
    return NameOf(gWTCompanysiteCache, companysite_nr, &TCompanysiteRec::sitename);
}
std::string WTGetDepartmentName(const std::string& department_nr) {
    return NameOf(gWTDepartmentCache, department_nr, &TDepartmentRec::departmentname);
}
std::string WTGetWorkplaceName(const std::string& workplace_nr) {
    return NameOf(gWTWorkplaceCache, workplace_nr, &TWorkplaceRec::workplacename);
}

} // namespace hl
