// The price cache and the price resolution of projects, clients, users and time entries.
#include "model/prices/HLPrices.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <map>
#include <mutex>
#include <utility>

namespace hl {

namespace {

// The system settings that this code needs, fetched together. Clients and ProjectAssignments
// switch whole steps of the look-up off when they are false.
struct TSettings {
    std::string PricetableIdNr;
    int Currency = 0;
    bool Clients = false;
    bool ProjectAssignments = false;
};

TSettings Settings(const TSysConfiguration* settings) {
    TSettings s;
    s.PricetableIdNr = HLSystemSetting(settings, &TSysConfiguration::pricetable_id_nr);
    s.Currency = HLSystemSetting(settings, &TSysConfiguration::currency_lcid);
    s.Clients = HLSystemSetting(settings, &TSysConfiguration::ModuleActiveClients);
    s.ProjectAssignments = HLSystemSetting(settings, &TSysConfiguration::UseProjectAssignments);
    return s;
}

// Set: neither empty nor the empty identifier.
bool IsSet(const std::string& nr) {
    return !nr.empty() && HLCheckGuidNotEmpty(nr);
}

// The database a connection works on: its kind, server, port and database (the file of a file database). The
// connections to one database share its cache.
std::string DatabaseOf(const THLADConnection& connection) {
    // The line breaks keep the parts apart, so that the end of one and the start of the next
    // cannot run together into the key of another database. A connection setting that is not part
    // of this key does not separate caches.
    return std::to_string(static_cast<int>(connection.GetDatabaseType())) + '\n' + connection.ParamValue("Server") +
           '\n' + connection.ParamValue("Port") + '\n' + connection.ParamValue("Database");
}

// The content of each database; a content once in place is never changed (a read replaces it whole).
struct TCaches {
    // Guards the map and not the contents. Readers copy the shared pointer under the lock and then
    // work without it, which is possible because a stored content is const.
    std::mutex Lock;
    std::map<std::string, std::shared_ptr<const THLPricetables>> Content;
};

// The static is created at the first call, and the language makes that creation thread-safe. Code
// that runs during start-up can therefore use the cache too.
TCaches& Caches() {
    static TCaches caches;
    return caches;
}

// The first field of the row selected by :nr, empty when none (the failure shown, then empty).
std::string ReadNr(const char* sql, const std::string& nr, THLADConnection& connection) {
    THLDBParams p;
    p.Add("nr", Variant(nr));
    // Only database engine errors are turned into an empty result; other exceptions pass on.
    // Callers cannot tell a failed read from a missing value and go on with the next step of their
    // hierarchy in both cases.
    try {
        return HLDBOpenSQLFieldValue(&connection, sql, p, std::string(), std::string(), true);
    } catch (const EHLDBEngineError&) {
        return std::string();
    }
}

// Both ends belong to the range, and 0 leaves that end open. The day must come without a time of
// day: with an end on 31 January, a value of 31 January 10:00 would already lie outside. The
// callers cut it with DateOf first.
bool InRange(TDateTime from, TDateTime to, TDateTime day) {
    return (from == 0 || DateOf(from) <= day) && (to == 0 || DateOf(to) >= day);
}

// The result points to the item but shares ownership of the whole content. A caller can hold one
// rate while the cache is read anew or cleared, and the rate stays valid. For a null item the
// result is empty and keeps nothing alive.
template <class T> std::shared_ptr<const T> Keep(const std::shared_ptr<const THLPricetables>& owner, const T* item) {
    return item ? std::shared_ptr<const T>(owner, item) : std::shared_ptr<const T>();
}

} // namespace

// --- rates and versions ----------------------------------------------------------------------------------------
Currency THLPricegroupRate::PricePerUnitWithFactor(TDateTime itemdatetime) const {
    // The moment is passed on with its time of day. A rate without a table counts with the factor
    // 1. The table's discount is not part of this price; HLGetPricegroupRateValues applies it.
    const float factor = pricetable ? pricetable->FindDayFactor(itemdatetime) : 1.0f;
    return priceperunit * static_cast<double>(factor);
}

bool THLPricetable::ReadPricegroupRatesFromDatabase(THLADConnection& connection) {
    // Emptied first, so that a second read does not leave the rates twice.
    PricegroupRates.clear();
    THLDBParams p;
    p.Add("nr", Variant(pricetable_nr));
    // The join leaves out rates whose price group is cancelled or inactive. For the look-ups such
    // a rate does not exist, even though the price table itself is valid.
    THLDBQueryPtr q = HLDBOpenSql(&connection,
                                  "select pgr.*,pg.pricegroupname,pg.pricegroupid,pg.active from pricegroups pg,"
                                  "pricegrouprates pgr where pg.pricegroup_nr = pgr.pricegroup_nr and pg.storniert is "
                                  "null and pgr.storniert is null and pgr.pricetable_nr = :nr and pg.active = 1 order "
                                  "by pg.pricegroupname",
                                  p, true);
    for (q->First(); !q->Eof(); q->Next()) {
        auto rate = std::make_unique<THLPricegroupRate>();
        // A plain pointer back to the table, so the table must not change its address while the
        // rate exists. ReadFromDatabase creates tables with make_unique and moves only the pointer
        // that owns them.
        rate->pricetable = this;
        rate->pricegrouprate_nr = q->FieldByName("pricegrouprate_nr").AsString();
        rate->pricetable_nr = q->FieldByName("pricetable_nr").AsString();
        rate->pricegroup_nr = q->FieldByName("pricegroup_nr").AsString();
        rate->pricegroupname = q->FieldByName("pricegroupname").AsString();
        rate->active = q->FieldByName("active").AsInteger() == 1;
        rate->priceperunit = q->FieldByName("priceperunit").AsCurrency();
        rate->priceperday = q->FieldByName("priceperday").AsCurrency();
        rate->billingunit = q->FieldByName("billingunit").AsInteger();
        const int mode = q->FieldByName("fulltimestampmode").AsInteger();
        // A stored number outside the known modes becomes rmmOff, so the cast never yields a value
        // beyond rmm6min.
        rate->fulltimestampmode = mode < 0 || mode > rmm6min ? rmmOff : static_cast<THLRoundMinutesMode>(mode);
        rate->fulltimestampthreshold = q->FieldByName("fulltimestampthreshold").AsInteger();
        PricegroupRates.push_back(std::move(rate));
    }
    return true;
}

const THLPricegroupRate* THLPricetable::FindPricegroupRateByNr(const std::string& pricegroupRateNr) const {
    for (const auto& rate : PricegroupRates)
        if (rate->pricegrouprate_nr == pricegroupRateNr) return rate.get();
    return nullptr;
}

// Returns the first match in read order, or null. The table owns the rate, so the pointer is good
// only as long as the table; outside the cache the look-ups hand out owning references instead.
const THLPricegroupRate* THLPricetable::FindPricegroupRateByPricegroupNr(const std::string& pricegroupNr) const {
    for (const auto& rate : PricegroupRates)
        if (rate->pricegroup_nr == pricegroupNr) return rate.get();
    return nullptr;
}

Currency THLPricetable::PricePerUnitWithFactor(const std::string& pricegroupNr, TDateTime itemdatetime) const {
    const THLPricegroupRate* rate = FindPricegroupRateByPricegroupNr(pricegroupNr);
    // An unknown price group gives a price of zero, which the caller cannot tell from a rate that
    // really costs nothing.
    return rate ? rate->PricePerUnitWithFactor(itemdatetime) : Currency();
}

// --- the cache -------------------------------------------------------------------------------------------------
bool THLPricetables::ReadFromDatabase(THLADConnection& connection) {
    THLADConnection* c = &connection;
    // A read starts from nothing. It is meant for a content not yet shared: HLReadPricetables
    // fills a local object and publishes it only when it is complete.
    Pricetables.clear();
    {
        // The query lives in its own block, so it is gone before the reads of rates and days start
        // on the same connection. Inactive tables are loaded as well, because
        // FindPricegroupRateById also uses them. The sort order decides which table the look-ups
        // meet first.
        THLDBQueryPtr q = HLDBOpenSql(c,
                                      "select pricetable_nr,pricetable_id_nr,pricetablename,workgroup_nr,"
                                      "discountpercentage,currency_lcid,date_valid_from,date_valid_to,comment,active,"
                                      "dayfactorsactive  from pricetables where storniert is null order by "
                                      "pricetablename,date_valid_from",
                                      THLDBParams(), true);
        for (q->First(); !q->Eof(); q->Next()) {
            auto t = std::make_unique<THLPricetable>();
            t->pricetable_nr = q->FieldByName("pricetable_nr").AsString();
            t->pricetable_id_nr = q->FieldByName("pricetable_id_nr").AsString();
            t->pricetablename = q->FieldByName("pricetablename").AsString();
            t->workgroup_nr = q->FieldByName("workgroup_nr").AsString();
            t->discountpercentage = static_cast<float>(q->FieldByName("discountpercentage").AsFloat());
            t->currency_lcid = q->FieldByName("currency_lcid").AsInteger();
            t->date_valid_from = HLDBFieldAsDateTime(&q->FieldByName("date_valid_from"));
            t->date_valid_to = HLDBFieldAsDateTime(&q->FieldByName("date_valid_to"));
            t->comment = q->FieldByName("comment").AsString();
            t->active = q->FieldByName("active").AsInteger() == 1;
            t->dayfactorsactive = q->FieldByName("dayfactorsactive").AsInteger() == 1;
            // Composed once while loading, with the format settings in force at that moment. A
            // later change of these settings shows only after the next read.
            t->pricetablenameextended = HLGetPricetableExtendedName(
                t->currency_lcid, t->pricetablename, t->date_valid_from, t->date_valid_to, t->discountpercentage);
            Pricetables.push_back(std::move(t));
        }
    }
    // Rates and days are read table by table, in a second pass over the finished list, so the
    // number of queries grows with the number of tables.
    for (const auto& t : Pricetables) {
        t->ReadPricegroupRatesFromDatabase(*c);
        t->ReadDaysFromDatabase(*c);
    }
    Pricegroups.clear();
    // Only active groups are kept. An inactive group is therefore unknown to FindPricegroupByNr
    // and to the names built on it.
    THLDBQueryPtr q = HLDBOpenSql(c,
                                  "select pricegroup_nr,pricegroupname,workgroup_nr,pricegroupid,active,comment from "
                                  "pricegroups where storniert is null and active = 1 order by pricegroupname",
                                  THLDBParams(), true);
    for (q->First(); !q->Eof(); q->Next()) {
        THLPricegroup g;
        g.pricegroup_nr = q->FieldByName("pricegroup_nr").AsString();
        g.pricegroupname = q->FieldByName("pricegroupname").AsString();
        g.workgroup_nr = q->FieldByName("workgroup_nr").AsString();
        g.pricegroupid = q->FieldByName("pricegroupid").AsInteger();
        g.active = q->FieldByName("active").AsInteger() == 1;
        g.comment = q->FieldByName("comment").AsString();
        Pricegroups.push_back(std::move(g));
    }
    return true;
}

// Several versions of a price table share pricetable_id_nr and differ in their dates, while
// pricetable_nr names a single version. The date picks the version: with one valid to 31 January
// and one from 1 February, an entry of 1 February 09:30 gets the second. Where ranges overlap, the
// first in read order wins.
const THLPricetable* THLPricetables::FindPricetableById(const std::string& pricetableIdNr, TDateTime itemdate) const {
    const TDateTime day = DateOf(itemdate);
    for (const auto& t : Pricetables)
        if (t->pricetable_id_nr == pricetableIdNr && t->active && InRange(t->date_valid_from, t->date_valid_to, day))
            return t.get();
    return nullptr;
}

const THLPricegroupRate* THLPricetables::FindPricegroupRateById(const std::string& pricetableIdNr,
                                                                const std::string& pricegroupNr,
                                                                TDateTime itemdate) const {
    const TDateTime day = DateOf(itemdate);
    // Unlike FindPricetableById, this does not ask whether the table is active. The first version
    // that covers the day decides: if it has no rate for the group, the answer is null and no
    // other version is tried.
    for (const auto& t : Pricetables)
        if (t->pricetable_id_nr == pricetableIdNr && InRange(t->date_valid_from, t->date_valid_to, day))
            return t->FindPricegroupRateByPricegroupNr(pricegroupNr);
    return nullptr;
}

const THLPricegroup* THLPricetables::FindPricegroupByNr(const std::string& pricegroupNr) const {
    // The address of an element of the vector. It holds because a content in the cache is not
    // changed after it was stored.
    for (const THLPricegroup& g : Pricegroups)
        if (g.pricegroup_nr == pricegroupNr) return &g;
    return nullptr;
}

// --- the cache of each database -----------------------------------------------------------------------------------
std::shared_ptr<const THLPricetables> HLPricetables(THLADConnection& connection) {
    const std::string database = DatabaseOf(connection);
    TCaches& caches = Caches();
    std::lock_guard lock(caches.Lock);
    const auto it = caches.Content.find(database);
    // A database not yet read gives an empty content and not a null pointer, so callers can use
    // the result without a test. Nothing is read here; someone must have called HLReadPricetables
    // or HLReadPricetablesWhenEmpty before.
    return it != caches.Content.end() ? it->second : std::make_shared<const THLPricetables>();
}

void HLReadPricetablesWhenEmpty(THLADConnection* connection) {
    // Empty means not read or read without finding a table. A database that has no price tables is
    // therefore read again at every call.
    if (!connection || !HLPricetables(*connection)->Pricetables.empty()) return;
    try {
        // No lock is held between the test and the read, so two threads can both get here and
        // read. Each builds a content of its own, and the one stored last stays.
        HLReadPricetables(*connection);
    } catch (const std::exception&) {
        // the look-ups then find no table and say so
    }
}

bool HLReadPricetables(THLADConnection& connection) {
    // Filled outside the lock, so that other threads go on with the old content during the
    // queries. If a query throws, the line that replaces the content is not reached and the old
    // one stays in place.
    THLPricetables content;
    const bool ok = content.ReadFromDatabase(connection);
    // Moving the content moves the pointers that own the tables and not the tables themselves, so
    // the pointers from the rates back to their tables stay right.
    auto snapshot = std::make_shared<const THLPricetables>(std::move(content));
    TCaches& caches = Caches();
    std::lock_guard lock(caches.Lock);
    caches.Content[DatabaseOf(connection)] = std::move(snapshot);
    return ok;
}

void HLClearPricetables() {
    TCaches& caches = Caches();
    std::lock_guard lock(caches.Lock);
    // Drops the contents of all databases at once. References already handed out stay valid
    // through their shared ownership; new look-ups find nothing until the next read.
    caches.Content.clear();
}

bool HLFindPricegroup(const std::string& pricegroupNr, THLPricegroupRef& pricegroup, THLADConnection& connection) {
    const auto cache = HLPricetables(connection);
    // When nothing is found, the caller's reference is emptied and does not keep its earlier
    // value. The other HLFind functions below do the same.
    pricegroup = Keep(cache, cache->FindPricegroupByNr(pricegroupNr));
    return pricegroup != nullptr;
}

bool HLFindPricetable(const std::string& pricetableIdNr, THLPricetableRef& pricetable, TDateTime itemdate,
                      THLADConnection& connection) {
    const auto cache = HLPricetables(connection);
    pricetable = Keep(cache, cache->FindPricetableById(pricetableIdNr, itemdate));
    return pricetable != nullptr;
}

// Goes from the id shared by all versions to the number of the one version valid on the date. The
// result is empty when no active version covers it.
std::string HLGetPricetableNrForDate(const std::string& pricetableIdNr, TDateTime itemdate,
                                     THLADConnection& connection) {
    THLPricetableRef t;
    return HLFindPricetable(pricetableIdNr, t, itemdate, connection) ? t->pricetable_nr : std::string();
}

bool HLFindPricegroupRate(const std::string& pricetableIdNr, const std::string& pricegroupNr,
                          THLPricegroupRateRef& rate, TDateTime itemdate, THLADConnection& connection) {
    const auto cache = HLPricetables(connection);
    // The reference keeps the whole content alive, so rate->pricetable can be followed too, for as
    // long as the caller holds the rate.
    rate = Keep(cache, cache->FindPricegroupRateById(pricetableIdNr, pricegroupNr, itemdate));
    return rate != nullptr;
}

bool HLGetPricegroupRateValues(const std::string& pricetableIdNr, const std::string& pricegroupNr, int& billingunit,
                               std::string& pricegroupname, int& currencyLcid, Currency& price, TDateTime itemdatetime,
                               const TSysConfiguration* settings, THLADConnection& connection) {
    THLPricegroupRateRef rate;
    // On false none of the output values has been touched.
    if (!HLFindPricegroupRate(pricetableIdNr, pricegroupNr, rate, itemdatetime, connection)) return false;
    float factor = 1;
    float discount = 0;
    // The system currency is only the start value; the currency of the table replaces it where the
    // rate has a table.
    int currency = Settings(settings).Currency;
    if (const THLPricetable* t = rate->pricetable) {
        factor = t->FindDayFactor(itemdatetime);
        discount = t->discountpercentage;
        currency = t->currency_lcid;
    }
    pricegroupname = rate->pricegroupname;
    billingunit = rate->billingunit;
    currencyLcid = currency;
    // The day factor comes first and the discount of the table after it. A rate of 80 with the
    // factor 1.25 gives 100, and a discount of 10 % makes it 90. A discount of 0 or less leaves
    // the price as it is.
    price = rate->priceperunit * static_cast<double>(factor);
    if (discount > 0) price = price * ((100.0 - static_cast<double>(discount)) / 100.0);
    return true;
}

bool HLGetPricegroupRateValues(const std::string& pricetableIdNr, const std::string& pricegroupNr, int& billingunit,
                               int& currencyLcid, Currency& price, TDateTime itemdatetime,
                               const TSysConfiguration* settings, THLADConnection& connection) {
    std::string name;
    return HLGetPricegroupRateValues(pricetableIdNr, pricegroupNr, billingunit, name, currencyLcid, price, itemdatetime,
                                     settings, connection);
}

std::string HLGetPricegroupname(const std::string& pricegroupNr, bool showUnknown, THLADConnection& connection) {
    // No number means no group and gives an empty text even with showUnknown. The unknown name is
    // for a number that the cache does not have, for instance that of an inactive group.
    if (pricegroupNr.empty()) return std::string();
    THLPricegroupRef g;
    if (HLFindPricegroup(pricegroupNr, g, connection)) return g->pricegroupname;
    return showUnknown ? HLPriceUnknownName : std::string();
}

std::string HLGetPricetablename(const std::string& pricetableIdNr, bool extended, TDateTime itemdate,
                                THLADConnection& connection) {
    if (pricetableIdNr.empty()) return std::string();
    THLPricetableRef t;
    // An id without an active version on the date gives the unknown name, with no switch to
    // suppress it. Only an empty id gives an empty text.
    if (!HLFindPricetable(pricetableIdNr, t, itemdate, connection)) return HLPriceUnknownName;
    return extended ? t->pricetablenameextended : t->pricetablename;
}

std::string HLGetPricetableDayInfo(const std::string& pricetableIdNr, TDateTime itemdatetime,
                                   THLADConnection& connection) {
    // The temporary pointer keeps the content alive until the end of this statement, and by then
    // the text has been put into the result.
    return HLPricetables(connection)->GetDayExtendedInfo(pricetableIdNr, itemdatetime);
}

int HLGetPricetableCurrencyLCID(const std::string& pricetableIdNr, THLADConnection& connection) {
    THLPricetableRef t;
    // Asks for the version valid today, whatever date the caller works with. The result is -1 when
    // there is none.
    return HLFindPricetable(pricetableIdNr, t, Date(), connection) ? t->currency_lcid : -1;
}

// --- projects, clients and users -------------------------------------------------------------------------------
namespace {

// Tells which step supplied the id. None covers two cases: the id is the project's own, or no id
// was found.
enum class TSource { None, Parent, Client, System };

// The project's price table id through the steps of the hierarchy, with the source of the id. The system
// default comes with a validity test unless `defaultUntested`.
std::string ProjectPricetable(const std::string& projectNr, bool hierarchy, bool defaultUntested, TSource& source,
                              const TSysConfiguration* settings, THLADConnection& connection) {
    source = TSource::None;
    if (projectNr.empty()) return std::string();
    const char* sql = "select pricetable_id_nr from projects where project_nr = :nr";
    std::string id = ReadNr(sql, projectNr, connection);
    // An empty identifier is turned into an empty string here and after the later steps, so that
    // each step need only ask for empty().
    if (!IsSet(id)) id.clear();
    if (id.empty() && hierarchy) {
        const std::string parent = HLGetParentProjectNr(projectNr, &connection);
        // A parent equal to the project itself would only lead to the same row again, so it is
        // passed over.
        if (IsSet(parent) && parent != projectNr) {
            id = ReadNr(sql, parent, connection);
            if (!IsSet(id)) id.clear();
            if (!id.empty()) source = TSource::Parent;
        }
    }
    // without the hierarchy only the project's own price table counts
    if (!hierarchy) return id;
    // The settings are fetched only now, because the project and its parent do not need them.
    const TSettings s = Settings(settings);
    if (id.empty() && s.Clients) {
        const std::string client = HLGetClientNrFromProject(projectNr, &connection);
        if (IsSet(client)) {
            // The function leaves id alone when it has nothing to do. id is empty at this point,
            // so it stays empty in that case.
            HLGetClientPricetableNr(client, true, id, settings, connection);
            if (!IsSet(id)) id.clear();
            if (!id.empty()) source = TSource::Client;
        }
    }
    // Reached with an empty id only. Unless defaultUntested is set, the cache must have an active
    // version of the default table that is valid today; with a cache that has not been read, this
    // step gives nothing.
    if (id.empty() && IsSet(s.PricetableIdNr) &&
        (defaultUntested || HLPricetables(connection)->FindPricetableById(s.PricetableIdNr, Date()))) {
        id = s.PricetableIdNr;
        source = TSource::System;
    }
    return id;
}

} // namespace

std::string HLGetProjectPricetableNr(const std::string& projectNr, bool hierarchy, const TSysConfiguration* settings,
                                     THLADConnection& connection) {
    TSource source;
    // Asks for the tested default and drops the source, which only the text for the user needs.
    return ProjectPricetable(projectNr, hierarchy, false, source, settings, connection);
}

THLPricetableRef HLGetProjectPricetable(const std::string& projectNr, bool hierarchy, const TSysConfiguration* settings,
                                        THLADConnection& connection) {
    THLPricetableRef t;
    // The return value is not needed: without a valid version t comes back empty, and the caller
    // must test for that. The version is always that of today.
    HLFindPricetable(HLGetProjectPricetableNr(projectNr, hierarchy, settings, connection), t, Date(), connection);
    return t;
}

void HLGetClientPricetableNr(const std::string& clientNr, bool withSystemDefault, std::string& pricetableIdNr,
                             const TSysConfiguration* settings, THLADConnection& connection) {
    const TSettings s = Settings(settings);
    // Returns without touching pricetableIdNr when there is no client or the client module is off.
    // A caller must therefore give the variable a defined value beforehand.
    if (clientNr.empty() || !s.Clients) return;
    pricetableIdNr = ReadNr("select pricetable_id_nr from clients where client_nr = :nr", clientNr, connection);
    // The default is taken over as it stands, without asking whether a version is valid today.
    if (!IsSet(pricetableIdNr) && withSystemDefault) pricetableIdNr = s.PricetableIdNr;
}

std::string HLGetProjectPricetableText(const std::string& projectNr, bool hierarchy, bool withSource,
                                       const TSysConfiguration* settings, THLADConnection& connection) {
    TSource source;
    // Here the default is accepted untested, so the text appears even if that table has no valid
    // version today. HLGetPricetablename then supplies the unknown name.
    const std::string id = ProjectPricetable(projectNr, hierarchy, true, source, settings, connection);
    if (id.empty()) return std::string();
    std::string text = HLGetPricetablename(id, true, Date(), connection);
    // A table set on the project itself gets no addition. One from the parent is shown as the name
    // followed by " (von Hauptprojekt)".
    if (withSource && source != TSource::None) {
        const char* name = source == TSource::Parent ? "Hauptprojekt" : source == TSource::Client ? "Kunde" : "System";
        text += std::string(" (von ") + name + ")";
    }
    return text;
}

std::string HLGetPricetableNrFromHierarchy(const std::string& clientPricetableIdNr,
                                           const std::string& parentprojectPricetableIdNr,
                                           const std::string& projectPricetableIdNr,
                                           const TSysConfiguration* settings) {
    // The order of the list is the priority: project, parent project, client, and then the system
    // setting. It differs from the order of the parameters. The values come from the caller, so
    // neither the database nor the client module setting is asked here.
    for (const std::string* id : {&projectPricetableIdNr, &parentprojectPricetableIdNr, &clientPricetableIdNr})
        if (IsSet(*id)) return *id;
    return HLSystemSetting(settings, &TSysConfiguration::pricetable_id_nr);
}

std::string HLGetPricetableNrFromHierarchy(THLDataSet& dataset, const TSysConfiguration* settings) {
    // A column that the query did not select counts as an empty value, so its step is skipped.
    // Datasets without all three columns can be passed in.
    auto field = [&dataset](const char* name) {
        THLDBField* f = dataset.FindField(name);
        return f ? f->AsString() : std::string();
    };
    return HLGetPricetableNrFromHierarchy(field("client_pricetable_id_nr"), field("parentproject_pricetable_id_nr"),
                                          field("project_pricetable_id_nr"), settings);
}

std::string HLGetPricetablenameFromHierarchy(const std::string& clientPricetableIdNr,
                                             const std::string& parentprojectPricetableIdNr,
                                             const std::string& projectPricetableIdNr,
                                             const TSysConfiguration* settings, THLADConnection& connection) {
    // Gives the short name of the version valid today, without currency, dates or discount.
    return HLGetPricetablename(HLGetPricetableNrFromHierarchy(clientPricetableIdNr, parentprojectPricetableIdNr,
                                                              projectPricetableIdNr, settings),
                               false, Date(), connection);
}

int HLGetPricetableCurrencyFromHierarchy(const std::string& clientPricetableIdNr,
                                         const std::string& parentprojectPricetableIdNr,
                                         const std::string& projectPricetableIdNr, const TSysConfiguration* settings,
                                         THLADConnection& connection) {
    // Without a version valid today the result is -1, as in HLGetPricetableCurrencyLCID.
    return HLGetPricetableCurrencyLCID(HLGetPricetableNrFromHierarchy(clientPricetableIdNr, parentprojectPricetableIdNr,
                                                                      projectPricetableIdNr, settings),
                                       connection);
}

int HLGetPricetableCurrencyFromDataset(THLDataSet& dataset, const TSysConfiguration* settings,
                                       THLADConnection& connection) {
    return HLGetPricetableCurrencyLCID(HLGetPricetableNrFromHierarchy(dataset, settings), connection);
}

std::string HLGetUserPricegroupNr(const std::string& userNr, const std::string& projectNr,
                                  const TSysConfiguration* settings, THLADConnection& connection) {
    if (userNr.empty()) return std::string();
    std::string result;
    // An assignment of the user to the project goes before the user's own group, but it is read
    // only when project assignments are switched on.
    if (!projectNr.empty() && Settings(settings).ProjectAssignments) {
        THLDBParams p;
        p.Add("user", Variant(userNr));
        p.Add("project", Variant(projectNr));
        try {
            result = HLDBOpenSQLFieldValue(&connection,
                                           "select pricegroup_nr from userprojects where user_nr = :user and "
                                           "project_nr = :project and storniert is null ",
                                           p, std::string(), std::string(), true);
        } catch (const EHLDBEngineError&) {
            // After a database error the search goes on with the user's own group, just as if
            // there were no assignment.
            result.clear();
        }
    }
    if (!IsSet(result)) result = ReadNr("select pricegroup_nr from users where user_nr = :nr ", userNr, connection);
    // When neither query supplied a value, the default group is used. Only a missing user number
    // gives an empty result.
    return result.empty() ? std::string(HLDefaultPricegroupNr) : result;
}

// --- texts and SQL ---------------------------------------------------------------------------------------------
std::string HLGetPricetableExtendedName(int currencyLcid, const std::string& pricetablename, TDateTime dateValidFrom,
                                        TDateTime dateValidTo, float discountpercentage) {
    const TFormatSettings& fs = FormatSettings();
    std::string dates;
    // A date of 0 is an open end. Two dates are joined by a hyphen, a start alone gets "ab" and an
    // end alone "bis"; without dates the part is left out.
    if (dateValidFrom != 0 && dateValidTo != 0)
        dates = DateToStr(dateValidFrom, fs) + "-" + DateToStr(dateValidTo, fs);
    else if (dateValidFrom != 0)
        dates = "ab " + DateToStr(dateValidFrom, fs);
    else if (dateValidTo != 0)
        dates = "bis " + DateToStr(dateValidTo, fs);
    std::string discount = discountpercentage > 0 ? "-" : "";
    discount += FormatV("%.2f", {static_cast<double>(discountpercentage)}, fs);
    // Takes away decimals that say nothing, for the formats with a decimal comma: "10,00" becomes
    // "10" while "12,50" stays.
    for (std::string::size_type pos; (pos = discount.find(",00")) != std::string::npos;) discount.erase(pos, 3);
    // A table without a currency of its own is shown with that of the system's default locale.
    std::string inner = HLGetCurrency(currencyLcid > 0 ? currencyLcid : HLSystemDefaultLCID());
    if (!dates.empty()) inner += (inner.empty() ? "" : ",") + dates;
    if (discountpercentage != 0) inner += (inner.empty() ? "" : ",") + discount + "%";
    // Without a name the details stand alone and without brackets. With a name, a start date and a
    // discount of 10 % the text is the name and, in brackets, the currency, "ab" with the date and
    // "-10%", separated by commas.
    if (pricetablename.empty()) return inner;
    return pricetablename + " [" + inner + "]";
}

std::string HLGetPricegroupsSQL(const std::string& pricetableIdNr, const THLUserContext& user, THLDBParams& params) {
    std::string sql = "select pricegroup_nr,pricegroupname,pricegroupid from pricegroups where storniert is null and "
                      "active = 1 order by pricegroupname";
    // Limits the list to groups that have a rate in some version of the table that is not
    // cancelled. Validity dates and the active flag of the versions play no part. The value is
    // bound by name, so params must go to the query together with the returned text.
    if (!pricetableIdNr.empty()) {
        sql = SQLAddWhere(sql, "(pricegroup_nr in (select pricegroup_nr from pricegrouprates pgr, pricetables pt "
                               "where pt.pricetable_nr = pgr.pricetable_nr and pt.pricetable_id_nr = "
                               ":pricetable_id_nr and pt.storniert is null and pgr.storniert is null AND "
                               "pgr.pricegroup_nr is not null))");
        params.Add("pricetable_id_nr", Variant(pricetableIdNr));
    }
    // Rows without a workgroup, or with the empty identifier, are visible to everyone; the others
    // only to users with a membership that is not cancelled.
    if (HLUserWorkgroupsActive(user))
        sql = SQLAddWhere(sql, "(workgroup_nr = :emptyguid or workgroup_nr is null or workgroup_nr in (select "
                               "workgroup_nr from workgroupusers where user_nr = :hluser_nr and storniert is null))");
    return sql;
}

std::string HLGetPricetablesSQL(const THLUserContext& user, TDateTime itemdate, THLDBParams& params,
                                THLADConnection& connection) {
    std::string sql = "select pricetable_nr,pricetablename,pricetable_id_nr,date_valid_from,date_valid_to,"
                      "discountpercentage,currency_lcid from pricetables where storniert is null and active = 1 "
                      "order by pricetablename";
    // An item date of 0 means no date filter, so all versions that are active and not cancelled
    // are listed.
    if (itemdate != 0) {
        // PostgreSQL does not compare a date column with the number 0, so that test is added only
        // for the other kinds, where an open end may be stored as 0 and not only as null.
        const bool pg = connection.GetDatabaseType() == hldbPostgreSQL;
        sql = SQLAddWhere(sql, std::string(" (") + (pg ? "" : "date_valid_from = 0 or") +
                                   " date_valid_from is null or date_valid_from <= :datefrom) and  (" +
                                   (pg ? "" : "date_valid_to = 0 or") +
                                   " date_valid_to is null or date_valid_to >= :dateto) ");
        params.SetDateTime("datefrom", DateOf(itemdate));
        // The end is compared with the day before the item date. For 1 February a table valid to
        // 31 January is still listed, whereas InRange would reject it for that day.
        params.SetDateTime("dateto", DateOf(itemdate) - 1);
    }
    if (HLUserWorkgroupsActive(user))
        sql = SQLAddWhere(sql, "(workgroup_nr = :emptyguid or workgroup_nr is null or workgroup_nr in (select "
                               "workgroup_nr from workgroupusers where user_nr = :hluser_nr and storniert is null))");
    return sql;
}

bool HLPricetableNameExists(const std::string& pricetablename, const std::string& pricetableIdNr,
                            THLADConnection& connection) {
    THLADConnection* c = &connection;
    const bool pg = c && c->GetDatabaseType() == hldbPostgreSQL;
    // The same difference as in HLGetPricetablesSQL: the comparison with 0 is left out on
    // PostgreSQL.
    const std::string zeroFrom = pg ? "" : " or date_valid_from = 0";
    const std::string zeroTo = pg ? "" : " or date_valid_to = 0";
    THLDBParams p;
    p.Add("name", Variant(pricetablename));
    // Versions with the same id are left out of the count, because the versions of one price table
    // may share its name.
    p.Add("id", Variant(pricetableIdNr));
    p.SetDateTime("yesterday", Date() - 1);
    // Only tables in force now can take a name. One that begins later, or that ended before
    // yesterday, does not count; an inactive one does, as the active flag is not asked for.
    const std::string sql = "select count(*) from pricetables where storniert is null and pricetable_id_nr <> :id "
                            "and pricetablename = :name and (date_valid_from is null" +
                            zeroFrom + " or date_valid_from <= :date) and (date_valid_to is null" + zeroTo +
                            " or date_valid_to >= :yesterday)";
    return HLDBOpenSqlCheckCount(c, sql, p, true);
}

} // namespace hl
