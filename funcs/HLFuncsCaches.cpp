// The lookup caches: copy-on-write dictionaries of small tables, their loaders and the price-table reload.
#include "funcs/HLFuncsCaches.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsReportPath.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <mutex>
#include <shared_mutex>
#include <type_traits>
#include <vector>

namespace hl {

namespace {

// A column that holds exactly 1 (null and every other value are false).
bool IsOne(THLDBField& field) {
    return !field.IsNull() && field.AsLargeInt() == 1;
}

// A money column as fixed point: the value times 10000, rounded to the nearest integer.
Currency Money(THLDBField& field) {
    return field.IsNull() ? Currency() : Currency::FromDouble(field.AsFloat());
}

int IntegerOf(THLDBField& field) {
    return field.IsNull() ? 0 : field.AsInteger();
}

std::string TextOf(THLDBField& field) {
    return field.IsNull() ? std::string() : field.AsString();
}

// Runs the query (the global connection when none) with the database-error dialog; failures are raised.
THLDBQueryPtr OpenRows(const std::string& sql, THLADConnection* connection) {
    return HLDBOpenSql(sql, true, connection, true);
}

std::mutex gPricetablesLock;
THLPricetablesReader gPricetablesReader;

std::mutex gReportPathLock;
std::function<std::string()> gReportPath;

std::string ReportPath() {
    std::function<std::string()> reportPath;
    {
        std::lock_guard lock(gReportPathLock);
        reportPath = gReportPath;
    }
    return reportPath ? reportPath() : std::string();
}

} // namespace

// --- the caches --------------------------------------------------------------------------------------------------
THLLookupCache<int, THLProjectstateRec>& HLProjectstateCache() {
    static THLLookupCache<int, THLProjectstateRec> cache;
    return cache;
}
THLLookupCache<int, THLTaskstateRec>& HLTaskstateCache() {
    static THLLookupCache<int, THLTaskstateRec> cache;
    return cache;
}
THLLookupCache<std::string, THLContactEmailsRec>& HLContactEmailCache() {
    static THLLookupCache<std::string, THLContactEmailsRec> cache;
    return cache;
}
THLLookupCache<std::string, std::string>& HLWorkgroupCache() {
    static THLLookupCache<std::string, std::string> cache;
    return cache;
}
THLLookupCache<std::string, THLCachedUserRec>& HLUserCache() {
    static THLLookupCache<std::string, THLCachedUserRec> cache;
    return cache;
}
THLLookupCache<int, std::string>& HLReportTemplateCache() {
    static THLLookupCache<int, std::string> cache;
    return cache;
}
THLLookupCache<std::string, THLActivityRec>& HLActivityCache() {
    static THLLookupCache<std::string, THLActivityRec> cache;
    return cache;
}

void HLCreateLookupCaches() {
    HLProjectstateCache().Create();
    HLTaskstateCache().Create();
    HLContactEmailCache().Create();
    HLWorkgroupCache().Create();
    HLUserCache().Create();
    HLReportTemplateCache().Create();
    HLActivityCache().Create();
}

namespace {
// The connection the workgroup cache was last filled on; only compared, never used.
std::atomic<const THLADConnection*> gWorkgroupCacheConnection{nullptr};
} // namespace

void HLFreeLookupCaches() {
    HLProjectstateCache().Free();
    HLTaskstateCache().Free();
    HLContactEmailCache().Free();
    HLWorkgroupCache().Free();
    gWorkgroupCacheConnection = nullptr;
    HLUserCache().Free();
    HLReportTemplateCache().Free();
    HLActivityCache().Free();
}

// --- the loaders -------------------------------------------------------------------------------------------------
namespace {

// The rows of a state table (project or task states) by their number; Active when the column holds 1.
template <class TRec> std::map<int, TRec> ReadStates(const std::string& kind, THLADConnection* connection) {
    THLDBQueryPtr q = OpenRows("select * from " + kind + "s order by " + kind + "_id", connection);
    std::map<int, TRec> content;
    for (q->First(); !q->Eof(); q->Next()) {
        TRec rec;
        const int id = IntegerOf(q->FieldByName(kind + "_id"));
        rec.comment = TextOf(q->FieldByName("comment"));
        rec.icon = IntegerOf(q->FieldByName("icon"));
        rec.Active = IsOne(q->FieldByName("Active"));
        if constexpr (std::is_same_v<TRec, THLProjectstateRec>) {
            rec.projectstatename = TextOf(q->FieldByName("projectstatename"));
            rec.projectstate_id = static_cast<std::uint32_t>(id);
            rec.projectstate_nr = TextOf(q->FieldByName("projectstate_nr"));
        } else {
            rec.taskstatename = TextOf(q->FieldByName("taskstatename"));
            rec.taskstate_id = static_cast<std::uint32_t>(id);
            rec.taskstate_nr = TextOf(q->FieldByName("taskstate_nr"));
        }
        content[id] = std::move(rec);
    }
    return content;
}

} // namespace

bool HLLoadProjectstateCache(THLADConnection* connection) {
    auto& cache = HLProjectstateCache();
    if (!cache.Exists()) return false;
    return cache.Replace(ReadStates<THLProjectstateRec>("projectstate", connection));
}

bool HLLoadTaskstateCache(THLADConnection* connection) {
    auto& cache = HLTaskstateCache();
    if (!cache.Exists()) return false;
    return cache.Replace(ReadStates<THLTaskstateRec>("taskstate", connection));
}

bool HLLoadActivityCache(THLADConnection* connection) {
    auto& cache = HLActivityCache();
    if (!cache.Exists()) return false;
    THLDBQueryPtr q = OpenRows("select activity_nr,activityname,shortcut,color,active from activities", connection);
    std::map<std::string, THLActivityRec> content;
    for (q->First(); !q->Eof(); q->Next()) {
        THLActivityRec rec;
        rec.activity_nr = TextOf(q->FieldByName("activity_nr"));
        rec.activityname = TextOf(q->FieldByName("activityname"));
        rec.shortcut = TextOf(q->FieldByName("shortcut"));
        rec.color = IntegerOf(q->FieldByName("color"));
        rec.Active = IsOne(q->FieldByName("active"));
        content[rec.activity_nr] = std::move(rec);
    }
    return cache.Replace(std::move(content));
}

bool HLLoadContactEmailCache(THLADConnection* connection) {
    auto& cache = HLContactEmailCache();
    if (!cache.Exists()) return false;
    THLDBQueryPtr q = OpenRows("select contact_nr,client_nr,email1,email2 from contacts where active = 1 and storniert "
                               "is null and (email1 is not null or email2 is not null) order by email1,email2",
                               connection);
    std::map<std::string, THLContactEmailsRec> content;
    for (q->First(); !q->Eof(); q->Next()) {
        THLContactEmailsRec rec;
        rec.contact_nr = TextOf(q->FieldByName("contact_nr"));
        rec.client_nr = TextOf(q->FieldByName("client_nr"));
        const std::string email1 = TextOf(q->FieldByName("email1"));
        const std::string email2 = TextOf(q->FieldByName("email2"));
        rec.email = email1;
        if (!email1.empty()) content[email1] = rec;
        if (!email2.empty()) content[email2] = rec;
    }
    return cache.Replace(std::move(content));
}

bool HLLoadWorkgroupCache(THLADConnection* connection) {
    auto& cache = HLWorkgroupCache();
    if (!cache.Exists() || !HLProgramWorkgroupsActive()) return false;
    THLDBQueryPtr q = OpenRows(
        "select workgroup_nr,groupname from workgroups where storniert is null order by groupname", connection);
    std::map<std::string, std::string> content;
    for (q->First(); !q->Eof(); q->Next())
        content[TextOf(q->FieldByName("workgroup_nr"))] = TextOf(q->FieldByName("groupname"));
    if (!cache.Replace(std::move(content))) return false;
    gWorkgroupCacheConnection = HLDBConnectionOrMain(connection);
    return true;
}

bool HLIsWorkgroupCacheOf(const THLADConnection* connection) {
    const THLADConnection* filled = gWorkgroupCacheConnection;
    return filled && filled == (connection ? connection : HLDBConnectionOrMain(nullptr));
}

bool HLLoadUserCache(THLADConnection* connection) {
    auto& cache = HLUserCache();
    if (!cache.Exists()) return false;
    THLDBQueryPtr q = OpenRows(
        "select user_nr,firstname,lastname,nickname,title,pricegroup_nr,persnr,shortcut,email,admin,active,"
        "securitylevel,billingunit,priceperbillingunit,priceperbillingunitinternal  from users where storniert is null "
        "order by firstname,lastname",
        connection);
    std::map<std::string, THLCachedUserRec> content;
    for (q->First(); !q->Eof(); q->Next()) {
        THLCachedUserRec rec;
        rec.user_nr = TextOf(q->FieldByName("user_nr"));
        rec.firstname = TextOf(q->FieldByName("firstname"));
        rec.lastname = TextOf(q->FieldByName("lastname"));
        rec.nickname = TextOf(q->FieldByName("nickname"));
        rec.title = TextOf(q->FieldByName("title"));
        rec.email = TextOf(q->FieldByName("email"));
        rec.pricegroup_nr = TextOf(q->FieldByName("pricegroup_nr"));
        rec.persnr = IntegerOf(q->FieldByName("persnr"));
        rec.loginname = TextOf(q->FieldByName("shortcut"));
        rec.admin = IsOne(q->FieldByName("admin"));
        rec.active = IsOne(q->FieldByName("active"));
        rec.SecurityLevel = IntegerOf(q->FieldByName("securitylevel"));
        rec.billingunit = IntegerOf(q->FieldByName("billingunit"));
        rec.priceperunit = Money(q->FieldByName("priceperbillingunit"));
        rec.priceperunitinternal = Money(q->FieldByName("priceperbillingunitinternal"));
        rec.lastread = Now();
        std::string key = rec.user_nr;
        content[std::move(key)] = std::move(rec);
    }
    return cache.Replace(std::move(content));
}

bool HLLoadReportTemplateCache(const std::string& folder) {
    auto& cache = HLReportTemplateCache();
    if (!cache.Exists()) return false;
    const std::string path = folder.empty() ? ReportPath() : folder;
    std::vector<std::string> files;
    CollectFiles(path, std::string("*") + kHLReportTemplateExtension, "", files);
    std::map<int, std::string> content;
    int index = 0;
    for (const std::string& file : files) content[index++] = ChangeFileExt(ExtractFileName(file), "");
    return cache.Replace(std::move(content));
}

void HLSetReportPathFunc(std::function<std::string()> reportPath) {
    std::lock_guard lock(gReportPathLock);
    gReportPath = std::move(reportPath);
}

// --- price tables ------------------------------------------------------------------------------------------------
void HLSetPricetablesReader(THLPricetablesReader reader) {
    std::lock_guard lock(gPricetablesLock);
    gPricetablesReader = std::move(reader);
}

bool HLLoadPricetables(THLADConnection* connection) {
    THLPricetablesReader reader;
    {
        std::lock_guard lock(gPricetablesLock);
        reader = gPricetablesReader;
    }
    return reader ? reader(connection) : false;
}

} // namespace hl
