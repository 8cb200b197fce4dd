#pragma once
// The price model: price tables in dated versions with the rates of the price groups and the day factors of
// each version, a cache of all of them per database, and the answers the rest of the system asks of it: which price
// table applies to a project or time entry, which price group a user has for a project, what one billing unit
// of a price group costs at a moment, how a price table is named, and where a time entry is split at the
// boundaries of the day factors.
//
// All versions of one price table share `pricetable_id_nr`; each version is one row of `pricetables` with its
// own `pricetable_nr`, validity range (0 or NULL: open), currency, discount, rates and day entries. Projects,
// clients and the system settings name the price table; the date picks the version.
//
// The cache is one immutable snapshot (copy on write): HLReadPricetables builds a complete new content aside and
// puts it in place in one swap, so a lookup on any thread sees either the whole old or the whole new content.
// The lookups that hand out versions, rates or groups give shared pointers that keep their snapshot alive.
//
// Every value reaches SQL as a bound parameter, on the caller's connection (request threads pass their own). Each
// database has its own cache: the lookups answer from the cache of the connection's database, so that two
// connections to different databases never see each other's price tables. The system switches and the system price
// table are the ones of the settings the caller acts in (its context's; their defaults for none).
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLDataSet;
class THLDBParams;
class THLUserContext;
class TSysConfiguration;

// The price group that users and assignments without one of their own get.
inline constexpr const char* HLDefaultPricegroupNr = "{09A384F6-B273-4D18-A575-C65984B09EB3}";
// The name of a price group or price table that is not known.
inline constexpr const char* HLPriceUnknownName = "[unbekannt]";

class THLPricetable;

// One day entry of a version: on the weekdays weekday_start to weekday_end (1 Monday ... 7 Sunday, 0 holiday)
// from date_fromtime up to (not including) date_tilltime the price per unit is multiplied by factor. Only the
// time of day of the two times counts; a till-time of 00:00 is held as 1.0, the end of the day. An entry whose
// till-time lies before its from-time covers the night: on each of its weekdays from the from-time to midnight
// and from midnight to the till-time. An entry whose from-time equals its till-time covers nothing.
struct THLPricetableDay {
    std::string pricetableday_nr;
    std::string pricetable_nr;
    std::int32_t weekday_start = 0;
    std::int32_t weekday_end = 0;
    float factor = 1;
    bool active = false;
    TDateTime date_fromtime = 0;
    TDateTime date_tilltime = 1;
    std::string extendedinfo; // the display text (HLGetPricetableDayText)
};

// One part of a split time entry.
struct THLTimestamp {
    std::string times_nr; // a new identifier when made
    float factor = 1;
    std::int32_t minutesneeded = 0;
    std::int32_t minutespause = 0;
    TDateTime fromtime = 0;
    TDateTime tilltime = 0;
    THLTimestamp();
    // "hh:mm - hh:mm" / "dd.mm.yyyy hh:mm - dd.mm.yyyy hh:mm".
    std::string AsString() const;
    std::string AsStringWithDate() const;
};
using THLTimestampList = std::vector<THLTimestamp>;

// The rate of one price group in one version.
struct THLPricegroupRate {
    const THLPricetable* pricetable = nullptr; // the version that holds the rate (not owned)
    std::string pricegrouprate_nr;
    std::string pricetable_nr;
    std::string pricegroup_nr;
    std::string pricegroupname;
    bool active = false;
    Currency priceperunit;
    std::int32_t billingunit = 0; // minutes
    Currency priceperday;
    THLRoundMinutesMode fulltimestampmode = rmmOff;
    std::int32_t fulltimestampthreshold = 0;
    // priceperunit times the day factor of the version at that moment, rounded to money (no discount).
    Currency PricePerUnitWithFactor(TDateTime itemdatetime) const;
};

struct THLPricegroup {
    std::string pricegroup_nr;
    std::string pricegroupname;
    std::int32_t pricegroupid = 0;
    bool active = false;
    std::string comment;
    std::string workgroup_nr;
};

// One version of a price table with its rates and day entries.
class THLPricetable {
public:
    THLPricetable() = default;
    THLPricetable(const THLPricetable&) = delete;
    THLPricetable& operator=(const THLPricetable&) = delete;

    std::string pricetable_nr;
    std::string pricetable_id_nr;
    std::string pricetablename;
    std::string pricetablenameextended;
    std::string extendedinfo; // never filled
    bool active = false;
    bool dayfactorsactive = false;
    std::int32_t currency_lcid = 0;
    float discountpercentage = 0;
    TDateTime date_valid_from = 0;
    TDateTime date_valid_to = 0;
    std::string workgroup_nr;
    std::string comment;
    std::vector<std::unique_ptr<THLPricegroupRate>> PricegroupRates;
    std::vector<THLPricetableDay> Days;

    // The rates of the active, live groups, ordered by group name; the live, active day entries ordered by
    // weekday and from-time. Raise the database's failure.
    bool ReadPricegroupRatesFromDatabase(THLADConnection& connection);
    bool ReadDaysFromDatabase(THLADConnection& connection);

    // The first rate of that number / of that price group, or null.
    const THLPricegroupRate* FindPricegroupRateByNr(const std::string& pricegroupRateNr) const;
    const THLPricegroupRate* FindPricegroupRateByPricegroupNr(const std::string& pricegroupNr) const;
    // The group's PricePerUnitWithFactor; 0 when the group has no rate here.
    Currency PricePerUnitWithFactor(const std::string& pricegroupNr, TDateTime itemdatetime) const;

    // The day entry that applies at the moment (null while day factors are off): the first in order whose
    // weekdays hold the moment's weekday and whose times hold its time of day.
    const THLPricetableDay* FindDay(TDateTime itemdatetime) const;
    float FindDayFactor(TDateTime itemdatetime) const; // 1 when none applies
    std::string GetDayExtendedInfo(TDateTime itemdatetime) const;
    // The first entry in order on the moment's weekday that begins later that day (entries that cover
    // nothing are never next).
    const THLPricetableDay* FindNextDayFactor(TDateTime itemdatetime) const;
    // Appends the parts of FromTime to TillTime, each within one day and one day entry (or none), without gap
    // or overlap; nothing for a span that is empty or ends before it starts. Always true.
    bool SplitTimestampByDayFactors(THLTimestampList& parts, TDateTime fromTime, TDateTime tillTime,
                                    int minutesPause) const;
};

// The content of one cache: every live version (in the order name, valid-from) and every live, active price group.
class THLPricetables {
public:
    THLPricetables() = default;
    THLPricetables(THLPricetables&&) = default;
    THLPricetables& operator=(THLPricetables&&) = default;

    std::vector<std::unique_ptr<THLPricetable>> Pricetables;
    std::vector<THLPricegroup> Pricegroups;

    // Reads the versions (with their rates and days), then the groups. Raises the database's failure.
    bool ReadFromDatabase(THLADConnection& connection);

    // The first active version of the price table whose validity holds the date (date part).
    const THLPricetable* FindPricetableById(const std::string& pricetableIdNr, TDateTime itemdate) const;
    // The rate of the group in the first version of the price table whose validity holds the date, active or
    // not; null when that version has no rate for the group.
    const THLPricegroupRate* FindPricegroupRateById(const std::string& pricetableIdNr, const std::string& pricegroupNr,
                                                    TDateTime itemdate) const;
    const THLPricegroup* FindPricegroupByNr(const std::string& pricegroupNr) const;

    // The day entry of the version valid at the moment, when its day factors are on.
    const THLPricetableDay* FindDay(const std::string& pricetableIdNr, TDateTime itemdatetime) const;
    float FindDayFactor(const std::string& pricetableIdNr, TDateTime itemdatetime) const;
    std::string GetDayExtendedInfo(const std::string& pricetableIdNr, TDateTime itemdatetime) const;
    // The split of the version valid at FromTime; false when there is none or its day factors are off.
    bool SplitTimestampByDayFactors(THLTimestampList& parts, const std::string& pricetableIdNr, TDateTime fromTime,
                                    TDateTime tillTime, int minutesPause) const;
    // Splits the live time entry at the day factors of its project's price table (through the hierarchy; the
    // version valid at its itemdate) and writes the parts through the time-entry pair (which recomputes each
    // duration and moves the minute totals): the first updates the entry, every further one is a new entry with
    // the stored entry's other values, made by the acting user. The pause is shared out in whole minutes. All rows are
    // written in one transaction: false, and the rows as they were, when the entry is not found, has no version with
    // day factors on, gives fewer than two parts, or a write fails. The parts written are given back in `parts` when
    // asked.
    bool SplitTimestampByDayFactorsDB(const std::string& timesNr, THLADConnection& connection,
                                      const THLUserContext& acting, THLTimestampList* parts = nullptr) const;
};

// --- the cache of each database -----------------------------------------------------------------------------------
// The current content of the connection's database (empty until its first read). Safe from any thread.
std::shared_ptr<const THLPricetables> HLPricetables(THLADConnection& connection);
// Reads a new content on the connection and puts it in place of the old one of its database; a failing read is
// raised and the old content stays.
bool HLReadPricetables(THLADConnection& connection);
// Empties the caches of every database (program end and tests).
void HLClearPricetables();
// Reads the cache of the connection's database while it holds no table (a window's first look-up); a failing read
// leaves it as it was.
void HLReadPricetablesWhenEmpty(THLADConnection* connection);

using THLPricetableRef = std::shared_ptr<const THLPricetable>;
using THLPricegroupRateRef = std::shared_ptr<const THLPricegroupRate>;
using THLPricegroupRef = std::shared_ptr<const THLPricegroup>;

// --- lookups in the cache of the connection's database ---------------------------------------------------------
bool HLFindPricegroup(const std::string& pricegroupNr, THLPricegroupRef& pricegroup, THLADConnection& connection);
bool HLFindPricetable(const std::string& pricetableIdNr, THLPricetableRef& pricetable, TDateTime itemdate,
                      THLADConnection& connection);
// The `pricetable_nr` of the version valid at the date, else empty.
std::string HLGetPricetableNrForDate(const std::string& pricetableIdNr, TDateTime itemdate,
                                     THLADConnection& connection);
bool HLFindPricegroupRate(const std::string& pricetableIdNr, const std::string& pricegroupNr,
                          THLPricegroupRateRef& rate, TDateTime itemdate, THLADConnection& connection);
// The values that price a time entry: the rate's billing unit and group name, the version's currency (the system
// currency of the settings for a rate without version) and the price per unit times the day factor, less the discount,
// each step rounded to money. False, and the outputs as they were, when the group has no rate in the version of the
// date.
bool HLGetPricegroupRateValues(const std::string& pricetableIdNr, const std::string& pricegroupNr, int& billingunit,
                               std::string& pricegroupname, int& currencyLcid, Currency& price, TDateTime itemdatetime,
                               const TSysConfiguration* settings, THLADConnection& connection);
bool HLGetPricegroupRateValues(const std::string& pricetableIdNr, const std::string& pricegroupNr, int& billingunit,
                               int& currencyLcid, Currency& price, TDateTime itemdatetime,
                               const TSysConfiguration* settings, THLADConnection& connection);
// The group's name; "[unbekannt]" when not cached and showUnknown; empty otherwise and for an empty number.
std::string HLGetPricegroupname(const std::string& pricegroupNr, bool showUnknown, THLADConnection& connection);
// The name (or the extended name) of the version valid at the date; "[unbekannt]" when none; empty for an
// empty id.
std::string HLGetPricetablename(const std::string& pricetableIdNr, bool extended, TDateTime itemdate,
                                THLADConnection& connection);
std::string HLGetPricetableDayInfo(const std::string& pricetableIdNr, TDateTime itemdatetime,
                                   THLADConnection& connection);
// The currency of the version valid today, -1 when none.
int HLGetPricetableCurrencyLCID(const std::string& pricetableIdNr, THLADConnection& connection);

// --- the price table of projects, clients and time entries ------------------------------------------------------
// The clients module, the system price table and the use of project assignments are those of the settings given.
// The project's own price table; with hierarchy, else its parent project's; else (clients module on) its
// client's through HLGetClientPricetableNr; else the system default when a version of it is valid today.
// Without hierarchy only the project's own.
std::string HLGetProjectPricetableNr(const std::string& projectNr, bool hierarchy, const TSysConfiguration* settings,
                                     THLADConnection& connection);
// The cached version valid today of that price table, or null.
THLPricetableRef HLGetProjectPricetable(const std::string& projectNr, bool hierarchy, const TSysConfiguration* settings,
                                        THLADConnection& connection);
// With a client and the clients module on: the client's price table, else with withSystemDefault the system
// default (no validity test). Otherwise the id stays as it is.
void HLGetClientPricetableNr(const std::string& clientNr, bool withSystemDefault, std::string& pricetableIdNr,
                             const TSysConfiguration* settings, THLADConnection& connection);
// The project's price table name (extended, today) with "(von Hauptprojekt)", "(von Kunde)" or "(von System)"
// after it when withSource; empty without price table.
std::string HLGetProjectPricetableText(const std::string& projectNr, bool hierarchy, bool withSource,
                                       const TSysConfiguration* settings, THLADConnection& connection);
// The first set id of project, parent project and client, else the system default.
std::string HLGetPricetableNrFromHierarchy(const std::string& clientPricetableIdNr,
                                           const std::string& parentprojectPricetableIdNr,
                                           const std::string& projectPricetableIdNr, const TSysConfiguration* settings);
// The same from the fields project_pricetable_id_nr, parentproject_pricetable_id_nr and client_pricetable_id_nr
// of the current row (each only when present).
std::string HLGetPricetableNrFromHierarchy(THLDataSet& dataset, const TSysConfiguration* settings);
std::string HLGetPricetablenameFromHierarchy(const std::string& clientPricetableIdNr,
                                             const std::string& parentprojectPricetableIdNr,
                                             const std::string& projectPricetableIdNr,
                                             const TSysConfiguration* settings, THLADConnection& connection);
int HLGetPricetableCurrencyFromHierarchy(const std::string& clientPricetableIdNr,
                                         const std::string& parentprojectPricetableIdNr,
                                         const std::string& projectPricetableIdNr, const TSysConfiguration* settings,
                                         THLADConnection& connection);
int HLGetPricetableCurrencyFromDataset(THLDataSet& dataset, const TSysConfiguration* settings,
                                       THLADConnection& connection);

// The user's price group for the project: the user-project assignment's (when assignments are used), else the
// user's own, else the default price group. Empty for an empty user.
std::string HLGetUserPricegroupNr(const std::string& userNr, const std::string& projectNr,
                                  const TSysConfiguration* settings, THLADConnection& connection);

// --- texts and SQL ---------------------------------------------------------------------------------------------
// "Name [€,01.01.2005-31.12.2025,-10%]".
std::string HLGetPricetableExtendedName(int currencyLcid, const std::string& pricetablename, TDateTime dateValidFrom,
                                        TDateTime dateValidTo, float discountpercentage);
// "Mo.-Fr. / 18:00:00-22:00:00 / x1,25".
std::string HLGetPricetableDayText(int weekdayStart, int weekdayEnd, TDateTime fromtime, TDateTime tilltime,
                                   float factor);
std::string HLGetPricetableDayTextByNr(const std::string& pricetabledayNr, THLADConnection& connection);
// The picker queries. They name only macros and the parameters they list: HLGetPricegroupsSQL binds
// ":pricetable_id_nr" (when an id is given) and ":hluser_nr" is the acting user; HLGetPricetablesSQL binds
// ":datefrom" and ":dateto" when a date is given. The parameters are added to params. The database kind of
// the text is the connection's. Whether workgroups limit the rows is decided by the settings of the context the
// user acts in (HLUserWorkgroupsActive).
std::string HLGetPricegroupsSQL(const std::string& pricetableIdNr, const THLUserContext& user, THLDBParams& params);
std::string HLGetPricetablesSQL(const THLUserContext& user, TDateTime itemdate, THLDBParams& params,
                                THLADConnection& connection);
// True when another price table (another id) valid today or yesterday carries the name.
bool HLPricetableNameExists(const std::string& pricetablename, const std::string& pricetableIdNr,
                            THLADConnection& connection);

// --- default data and start-up -----------------------------------------------------------------------------------
// Inserts the default price groups, price tables, rates and day entries; a failed insert only skips what depends
// on it. Always true.
bool HLCreateDefaultPriceData(THLADConnection& connection);
// Installs what the lower layers need of the price model: the reader of the global price tables, the price
// services of the currency lookups, the default price data of the schema upgrade, and the price-table record
// pairs that refill the cache after every write. Call once at start-up, after the record pairs are registered.
void HLInstallPriceServices();

} // namespace hl
