// The default price data of a new database and the start-up hooks of the price model.
#include "model/prices/HLPrices.h"

#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBPatchlevel87_88.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsCurrency.h"
#include "model/HLObjectsPrices.h"
#include "model/prices/HLPricesTimestampOps.h"

#include <exception>
#include <memory>

namespace hl {

namespace {

// Fills a database with default price groups, price tables, rates and day entries, and connects
// the price model to the cache, currency and database layers. HLInstallPriceServices registers the
// callbacks, and one of them runs HLCreateDefaultPriceData, which walks the constant arrays below
// and looks for each row before inserting it. Groups are written first, then each table followed
// by the rates and day entries that carry its key. The registered price pairs reread the global
// price cache after a write or deletion; the default rows go in by plain SQL and do not pass
// through these pairs.
struct TGroupDef {
    const char* Nr;
    const char* Name;
    // Prices are whole currency amounts, written unchanged into every table whatever its currency.
    // In each row the day price is ten times the unit price, such as 80 and 800.
    int PricePerUnit, BillingUnit, PricePerDay;
};
// The keys are fixed because a later run recognises a group by its key alone. The order matters
// too, since pricegroupid is derived from the position.
constexpr TGroupDef kGroups[] = {
    {HLDefaultPricegroupNr, "Standard", 80, 60, 800},
    {"{1BDF46A8-12C9-4E40-B519-1F5AA7CFD4D7}", "Verwaltung", 80, 60, 800},
    {"{361BFA7C-C4FB-4D2C-BC63-2160F4C91848}", "Geschäftsführer", 120, 60, 1200},
    {"{537F7F44-0E58-496D-A798-BFA8BAF45BAA}", "Techniker", 80, 60, 800},
    {"{C4A29D29-7BBE-4E0F-92DB-43795EF9C95C}", "Ingenieur", 80, 60, 800},
    {"{B59C1C87-7217-4EDA-8CD6-2E6C8F1E713A}", "Entwickler", 80, 60, 800},
    {"{1B07129B-5D9A-4EB5-8A97-CEA37C7C7FA2}", "Zeichner", 80, 60, 800},
    {"{BD68F7C6-0BDC-427E-B21B-721EBD9F4FC2}", "Supporter", 60, 60, 600},
    {"{9E1EEB74-6B05-429A-9779-327B0E2FE366}", "Notfall", 160, 60, 1600},
};

// Hours are whole hours of the day. A start later than the end runs over midnight, but both pieces
// count for the entry's own weekdays: {1, 5, 22, 6, 1.5} covers 00:00 to 06:00 and 22:00 to 24:00
// on days 1 to 5, so 03:00 on day 6 falls under the entry for day 6.
struct TDayDef {
    int WeekdayStart, WeekdayEnd, FromHour, TillHour;
    double Factor;
};
// 00:00 to 00:00 is the whole day; weekday 0 is the holiday.
constexpr TDayDef kDaysBasic[] = {{1, 5, 6, 18, 1.0}, {1, 5, 18, 22, 1.25}, {1, 5, 22, 6, 1.5},
                                  {6, 6, 0, 0, 1.5},  {7, 7, 0, 0, 2.0},    {0, 0, 0, 0, 2.0}};
// Differs from kDaysBasic in joining days 6 and 7 at factor 2.0, where the basic set has 1.5 for
// day 6.
constexpr TDayDef kDaysOther[] = {
    {1, 5, 6, 18, 1.0}, {1, 5, 18, 22, 1.25}, {1, 5, 22, 6, 1.5}, {6, 7, 0, 0, 2.0}, {0, 0, 0, 0, 2.0}};

struct TTableDef {
    const char* Nr;
    const char* Name;
    int Currency;
    // A percentage, not a fraction: 5 is stored as 5.
    double Discount;
    // False stores a null start date, leaving the beginning of the validity open.
    bool From2005;
    // The pointer carries no length, so DayCount must match the array it points to.
    const TDayDef* Days;
    int DayCount;
    // DayNrs[i] is the fixed key of Days[i], so both must keep the same order. A table with five
    // entries leaves the last element null, and the loop bound DayCount keeps it from being read.
    const char* DayNrs[6];
};
const TTableDef kTables[] = {
    {"{99C69EC8-03ED-4074-904B-8A59BF9ED382}",
     "Basispreise",
     0,
     0,
     true,
     kDaysBasic,
     6,
     {"{E2087474-7C27-42D3-92FC-2962D5474C10}", "{A3B3F83F-B9B1-4E30-933C-D6F12457CF2B}",
      "{26CA32B1-16A7-4789-B029-4354BB22CF3C}", "{E2F52E9B-3B9C-44B6-887B-59695E6C758F}",
      "{AFC6B23E-A2F9-41EC-B4BB-C5BD71AF9B22}", "{5B25967B-43B4-45E1-8D02-51D9A2E3EE84}"}},
    {"{F8AD7266-9651-4D9B-AB8A-DC222564CC25}",
     "Basispreise Schweiz",
     2055,
     0,
     true,
     kDaysOther,
     5,
     {"{FCEFC91D-79AC-4BED-8C8B-03F0D03A60D3}", "{688E75E0-7460-4A4B-B62F-0877E5880A04}",
      "{25187E46-C1C2-42C2-BC4D-CE658D5D686A}", "{355C4E81-6F0E-4444-951E-13EBACA1FF12}",
      "{2F04AC39-712B-4933-85D9-E438822C12F0}"}},
    {"{6C8CA9BE-9724-4F28-BE3E-27559B914B8C}",
     "Basispreise Österreich",
     3079,
     5,
     false,
     kDaysOther,
     5,
     {"{22ECA053-54BC-4C37-ADF2-65B40FE1B8E4}", "{68034323-8FDD-447C-AC4B-8AED9BEA59E0}",
      "{1A8008DF-2C16-431B-AB3C-D6751BE77C5F}", "{52747473-BC80-4ED7-B82F-1A07FBFED277}",
      "{17BF87CB-9424-4013-A167-F26AB0A47180}"}},
    {"{A8929C82-342B-4954-9927-90C4341F466F}",
     "Basispreise U.S.",
     1033,
     15,
     false,
     kDaysOther,
     5,
     {"{90BBB76C-5253-4C63-B47B-740E0F85B32B}", "{1F7915CC-4328-42DB-8BE1-5D5E7230CFAB}",
      "{6DCF7722-B287-41FD-9AF3-D300636DB422}", "{A8543018-5165-4FFA-B209-9552D788BAC4}",
      "{66CBF10B-D955-496B-B412-4584799CB734}"}},
};

// Runs one insert within a savepoint of its own, so that a failure leaves a surrounding transaction usable.
bool Insert(THLADConnection* c, const char* sql, const THLDBParams& params) {
    c->StartTransaction();
    bool ok = false;
    try {
        ok = HLDBExecSql(c, sql, params, true);
    } catch (...) {
        // The rollback comes before the rethrow, so the caller gets the exception with this level
        // already closed.
        c->Rollback();
        throw;
    }
    ok ? c->Commit() : c->Rollback();
    return ok;
}

// Whether the row the statement counts is there already: one an earlier run wrote before it was cut off.
bool There(THLADConnection* c, const char* sql, const THLDBParams& params) {
    // Callers pass the parameter set of the insert that follows, so it also holds names the count
    // statement does not use.
    return HLDBOpenSqlCheckCount(c, sql, params, true);
}

// Lets the currency functions reach the price model through an interface. It holds no state, so
// one shared instance serves all calls.
class TPriceCurrencyServices : public THLCurrencyPriceServices {
public:
    std::string GetProjectPricetableNr(const std::string& projectNr, bool hierarchy, const TSysConfiguration* settings,
                                       THLADConnection* connection) override {
        return HLGetProjectPricetableNr(projectNr, hierarchy, settings, *HLDBConnectionOrMain(connection));
    }
    int GetPricetableCurrencyLCID(const std::string& pricetableNr, THLADConnection* connection) override {
        return HLGetPricetableCurrencyLCID(pricetableNr, *HLDBConnectionOrMain(connection));
    }
};

// A price pair whose writes and deletions refill the global price cache on the same connection. A refill that
// fails keeps the old content (the failure has been shown).
void Refill(THLADConnection* connection) {
    // The write or deletion is already done when this runs; an exception escaping from here would
    // make it look failed to the caller.
    try {
        HLReadPricetables(*HLDBConnectionOrMain(connection));
    } catch (const std::exception&) {
    }
}

// Adds only the refill to TBase and inherits its constructors, so it can be created wherever a
// TBase is expected.
template <class TBase> class TRefillingTwin : public TBase {
public:
    using TBase::TBase;
    bool DeleteFromDB(const std::string& uuid, THLADConnection* connection) override {
        const bool deleted = TBase::DeleteFromDB(uuid, connection);
        // A failed deletion leaves the cache alone. The refill uses the connection that deleted,
        // so it sees the change even inside an open transaction; with null it takes the object's
        // own.
        if (deleted) Refill(connection ? connection : this->adc);
        return deleted;
    }

protected:
    void AfterWrite() override {
        TBase::AfterWrite();
        Refill(this->adc);
    }
};

// Registers the twin under the object name of TBase, so objects created through the registry
// refill the cache. A TBase constructed directly goes without this refill.
template <class TBase> void RegisterRefilling() {
    HLRegisterObject(
        std::string(TBase::Pair().Objectname),
        [](THLADConnection* connection) { return std::make_unique<TRefillingTwin<TBase>>(connection); }, &TBase::Pair(),
        &TBase::TRecordData::TypeInfo());
}

} // namespace

bool HLCreateDefaultPriceData(THLADConnection& connection) {
    THLADConnection* c = &connection;
    // Each row only where it is missing: a run cut off in the middle left some of them, a price table without all of
    // its rates and days among them.
    int inserted = 0;
    for (const TGroupDef& g : kGroups) {
        THLDBParams p;
        p.Add("nr", Variant(g.Nr));
        p.Add("name", Variant(g.Name));
        // Groups already present count as well, so a missing one gets the number of its place:
        // with the first four there, the fifth gets 5. On an empty database the ids run from 1 to
        // 9.
        p.Add("id", Variant(inserted + 1));
        if (There(c, "select count(*) from pricegroups where pricegroup_nr = :nr", p) ||
            Insert(c,
                   "INSERT INTO pricegroups (pricegroup_nr,pricegroupname,pricegroupid,active,workgroup_nr,"
                   "lastchange,date_created,creator_nr) values (:nr,:name,:id,1,:emptyguid,:utcnow,:now,:emptyguid)",
                   p))
            ++inserted;
    }
    for (const TTableDef& t : kTables) {
        THLDBParams p;
        p.Add("nr", Variant(t.Nr));
        p.Add("name", Variant(t.Name));
        p.Add("currency", Variant(t.Currency));
        p.Add("discount", Variant(t.Discount));
        if (t.From2005)
            p.SetDateTime("validfrom", EncodeDate(2005, 1, 1));
        else
            p.Add("validfrom", Variant::Null(), TFieldType::ftDateTime);
        p.SetDateTime("validto", EncodeDate(2025, 12, 31));
        // Skips the table only if it is missing and cannot be inserted, as its rates and days
        // would then refer to nothing. A table already there goes on, so that its missing rows are
        // filled in.
        if (!There(c, "select count(*) from pricetables where pricetable_nr = :nr", p) &&
            !Insert(c,
                    "INSERT INTO pricetables (pricetable_nr,pricetable_id_nr,pricetablename,active,dayfactorsactive,"
                    "currency_lcid,discountpercentage,date_valid_from,date_valid_to,workgroup_nr,lastchange,"
                    "date_created,creator_nr) values (:nr,:nr,:name,1,0,:currency,:discount,:validfrom,:validto,"
                    ":emptyguid,:utcnow,:now,:emptyguid)",
                    p))
            continue;
        for (const TGroupDef& g : kGroups) {
            THLDBParams r;
            // Rates have no fixed key, so the check below goes by the pair of table and group
            // instead.
            r.Add("nr", Variant(CreateGUIDString()));
            r.Add("table", Variant(t.Nr));
            r.Add("group", Variant(g.Nr));
            r.Add("price", Variant(Currency::FromInt(g.PricePerUnit)));
            r.Add("unit", Variant(g.BillingUnit));
            r.Add("day", Variant(Currency::FromInt(g.PricePerDay)));
            if (!There(c,
                       "select count(*) from pricegrouprates where pricetable_nr = :table and pricegroup_nr = :group",
                       r))
                Insert(c,
                       "INSERT INTO pricegrouprates (pricegrouprate_nr,pricetable_nr,pricegroup_nr,PricePerUnit,"
                       "BillingUnit,PricePerDay,lastchange,date_created,creator_nr) values (:nr,:table,:group,:price,"
                       ":unit,:day,:utcnow,:now,:emptyguid)",
                       r);
        }
        // The table row is written with dayfactorsactive 0, so THLPricetable::FindDayFactor
        // answers 1.0 until that flag is set, even with these entries stored.
        for (int i = 0; i < t.DayCount; ++i) {
            const TDayDef& d = t.Days[i];
            THLDBParams r;
            r.Add("nr", Variant(t.DayNrs[i]));
            r.Add("table", Variant(t.Nr));
            r.Add("wstart", Variant(d.WeekdayStart));
            r.Add("wend", Variant(d.WeekdayEnd));
            r.SetDateTime("tfrom", EncodeTime(d.FromHour, 0, 0));
            // A till hour of 0 is stored as 00:00, which TillMs reads as the end of the day.
            r.SetDateTime("ttill", EncodeTime(d.TillHour, 0, 0));
            r.Add("factor", Variant(d.Factor));
            if (!There(c, "select count(*) from pricetabledays where pricetableday_nr = :nr", r))
                Insert(
                    c,
                    "INSERT INTO pricetabledays (pricetableday_nr,pricetable_nr,weekday_start,weekday_end,"
                    "date_fromtime,date_tilltime,factor,active,lastchange,date_created,creator_nr) values (:nr,:table,"
                    ":wstart,:wend,:tfrom,:ttill,:factor,1,:utcnow,:now,:emptyguid)",
                    r);
        }
    }
    return true;
}

void HLInstallPriceServices() {
    // the cache layer's connection of null is its global connection
    HLSetPricetablesReader(
        [](THLADConnection* connection) { return HLReadPricetables(*HLDBConnectionOrMain(connection)); });
    HLSetCurrencyPriceServices(std::make_shared<TPriceCurrencyServices>());
    // A null connection answers true without writing anything.
    HLDBSetDefaultPricegroups(
        [](THLADConnection* connection) { return connection == nullptr || HLCreateDefaultPriceData(*connection); });
    RegisterRefilling<THLObjectPricetableDB>();
    RegisterRefilling<THLObjectPricegroupDB>();
    RegisterRefilling<THLObjectPricegroupRateDB>();
    RegisterRefilling<THLObjectPricetableDayDB>();
    HLInstallTimestampPriceServices();
}

} // namespace hl
