/*
 * Provides the names, rates and texts that the rows and cells of a time-entry list show beside
 * their own data. Building THLTimestampRowServices fills the shared price and activity caches when
 * they are empty and stores three callables that answer from them later, row by row. The callables
 * keep the bare connection pointer, so the connection must outlive them. The free functions answer
 * one question per call, and those that ask the database turn an exception into an empty text or
 * false, so that a failed look-up costs one cell and not the list.
 */
#include "screens/timestamps/HLTimestampsLookups.h"

#include "core/HLDateTime.h"
#include "core/datefuncZone.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/prices/HLPrices.h"

#include <memory>

namespace hl {
namespace {

// Answers false for a missing connection, a failed load and an exception alike; callers then go on
// with whatever the cache holds.
bool LoadActivities(THLADConnection* connection) {
    try {
        return connection && HLLoadActivityCache(connection);
    } catch (const std::exception&) {
        return false;
    }
}

// "[number] vom date" / "name | vom date" of the record read by its key; empty when it is not found.
std::string RecordText(THLADConnection* connection, const char* sql, const std::string& key, const char* separator) {
    if (!connection || key.empty()) return std::string();
    try {
        THLDBParams p = THLDBParams::Texts({{"k", key}});
        THLDBQueryPtr q = HLDBOpenSql(connection, sql, p, false);
        q->First();
        if (q->Eof()) return std::string();
        const std::string text = q->Fields(0).AsString();
        // A record without a date still gives a text, which then ends after "vom ".
        const TDateTime date = HLDBFieldAsDateTime(&q->Fields(1));
        return text + separator + "vom " + (date > 0 ? FormatDateTime("ddddd", date) : std::string());
    } catch (const std::exception&) {
        return std::string();
    }
}

// The connection of the look-ups, the price model's cache and the activities read on it when still empty.
THLADConnection* ReadCaches(const THLDesktopContext* context, THLADConnection* connection) {
    connection = HLContextConnection(context, connection);
    HLReadPricetablesWhenEmpty(connection);
    // Loads only when there is a snapshot and it holds nothing; a filled cache is left as it is,
    // so opening another list does not read the activities again.
    if (const auto activities = HLActivityCache().Snapshot(); activities && activities->empty())
        LoadActivities(connection);
    return connection;
}

// A new activity is read once more; one still missing has no name.
auto ActivityLookup(THLADConnection* connection) {
    // The flag is shared by pointer, so copies of this callable also share the one reload. A plain
    // bool would be copied with it and allow a further reload per copy.
    return [connection, reloaded = std::make_shared<bool>(false)](
               const std::string& activityNr) -> std::optional<THLTimestampActivity> {
        if (activityNr.empty()) return std::nullopt;
        THLActivityRec rec;
        if (!HLActivityCache().Find(activityNr, rec) && !*reloaded) {
            *reloaded = true;
            // After a successful load the second Find either fills rec or ends the search. If the
            // load fails, rec keeps its empty key and the test below answers. The flag is set
            // before loading, so a failed load is not repeated for the next unknown activity.
            if (LoadActivities(connection) && !HLActivityCache().Find(activityNr, rec)) return std::nullopt;
        }
        if (rec.activity_nr.empty()) return std::nullopt;
        return THLTimestampActivity{rec.activityname, rec.shortcut, static_cast<TColor>(rec.color)};
    };
}

auto PricegroupNameLookup(THLADConnection* connection) {
    return [connection](const std::string& pricegroupNr) {
        return connection ? HLGetPricegroupname(pricegroupNr, true, *connection) : std::string(HLPriceUnknownName);
    };
}

auto TableRateLookup(THLADConnection* connection, const TSysConfiguration* sys) {
    // Copied now, so that the callable does not depend on the settings object still existing when
    // a row asks for its rate.
    const int systemCurrency = sys ? sys->currency_lcid : 0;
    return [systemCurrency, connection](const std::string& tableId, const std::string& groupNr, TDateTime at,
                                        THLTimestampTableRate& rate) {
        // The shared pointer must live as long as this call works: found and its price table are
        // plain pointers into these tables.
        const std::shared_ptr<const THLPricetables> tables = connection ? HLPricetables(*connection) : nullptr;
        const THLPricegroupRate* found = tables ? tables->FindPricegroupRateById(tableId, groupNr, at) : nullptr;
        // Without a matching rate the caller's record is left untouched, so its content may be
        // used only after true.
        if (!found) return false;
        rate.Pricegroupname = found->pricegroupname;
        rate.BillingUnit = found->billingunit;
        rate.PricePerBillingUnit = found->priceperunit;
        // The system's currency is the fallback; when the rate belongs to a price table, that
        // table's currency replaces it below, together with name, day factor and discount.
        rate.CurrencyLcid = systemCurrency;
        if (const THLPricetable* version = found->pricetable) {
            rate.Pricetablename = version->pricetablename;
            rate.Pricetablenameextended = version->pricetablenameextended;
            rate.DayFactor = version->FindDayFactor(at);
            rate.DiscountPercent = version->discountpercentage;
            rate.CurrencyLcid = version->currency_lcid;
        }
        return true;
    };
}

} // namespace

THLTimestampRowServices::THLTimestampRowServices(const THLDesktopContext* context, THLADConnection* connection)
    : Activity(ActivityLookup(ReadCaches(context, connection))),
      PricegroupName(PricegroupNameLookup(HLContextConnection(context, connection))),
      TableRate(TableRateLookup(HLContextConnection(context, connection), HLContextSystemSettings(context))) {
    if (const TSysConfiguration* sys = HLContextSystemSettings(context))
        DefaultPricetable_id_nr = sys->pricetable_id_nr;
}

std::string HLTimestampProjectPricetable(const std::string& projectNr, const TSysConfiguration* settings,
                                         THLADConnection& connection) {
    try {
        return HLGetProjectPricetableNr(projectNr, true, settings, connection);
    } catch (const std::exception&) {
        return std::string();
    }
}

std::string HLTimestampInvoiceText(const std::string& invoiceitemNr, THLADConnection* connection) {
    // RecordText puts the closing bracket behind the number, and the opening one is added here
    // only when a record was found. Number 4711 gives "[4711] vom ..." and a missing invoice stays
    // empty instead of showing a lone bracket.
    const std::string text = RecordText(connection,
                                        "select iv.invoicenumber, iv.invoicedate from invoiceitems ii join invoices iv "
                                        "on iv.invoice_nr = ii.invoice_nr where ii.invoiceitem_nr = :k",
                                        invoiceitemNr, "] ");
    return text.empty() ? text : "[" + text;
}

std::string HLTimestampProjectitemText(const std::string& projectitemNr, THLADConnection* connection) {
    return RecordText(connection, "select projectitemname, itemdate from projectitems where projectitem_nr = :k",
                      projectitemNr, " | ");
}

std::string HLTimestampUserName(const THLUserContext& user, const std::string& userNr, THLADConnection* connection) {
    try {
        return HLGetUsername(user, userNr, false, false, true, connection);
    } catch (const std::exception&) {
        return std::string();
    }
}

void HLTimestampFillCellLookups(THLTimestampCellContext& ctx, const TqdHLTreeTimestampsBase& list) {
    // Only empty fields are filled, so values the caller has set win over those of the list. The
    // anonymisation is combined with "or": the list's right can switch it on but never off.
    if (ctx.LoggedInUser.empty()) ctx.LoggedInUser = list.User().UserNr;
    if (ctx.LocalTimezoneName.empty()) ctx.LocalTimezoneName = GetLocalTimeZoneName();
    ctx.OtherUsersAnonymised = ctx.OtherUsersAnonymised || list.HasRight(hlrights::AnonymizeUsers);
}

bool HLTimestampUserPaused(const TqdHLTreeTimestampsBase& list, THLADConnection* connection) {
    connection = HLContextConnection(list.Env.Context, connection);
    if (!connection) return false;
    // A failed query reads as not paused, the same answer as without a connection.
    try {
        return IsRunningTimestampPaused(*connection, list.User().UserNr);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace hl
