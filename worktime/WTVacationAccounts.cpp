// Vacation accounts: queries, recalculation, creation of a year's account and the year change.
#include "worktime/WTVacationAccounts.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDB.h"
#include "worktime/WTWorktimestampEdits.h"
#include "worktime/records/WTTypes.h"

#include <cmath>
#include <optional>

namespace hl {

namespace {

// The columns of one account that the queries and the recalculation use.
struct TAccount {
    std::string nr, user_nr;
    int year = 0;
    int accounttype = 0;
    bool closed = false;
    double daysentitlement = 0, dayslastyear = 0, daysleft = 0, hoursentitlement = 0, hourslastyear = 0, hoursleft = 0;
};

TAccount AccountOf(THLADQuery& q) {
    using namespace wtdb;
    TAccount a;
    a.nr = TextOf(q, "vacationaccount_nr");
    a.user_nr = TextOf(q, "user_nr");
    a.year = IntegerOf(q, "year");
    a.accounttype = IntegerOf(q, "accounttype");
    a.closed = DateTimeOf(q, "date_closed") != 0;
    a.daysentitlement = FloatOf(q, "daysentitlement");
    a.dayslastyear = FloatOf(q, "dayslastyear");
    a.daysleft = FloatOf(q, "daysleft");
    a.hoursentitlement = FloatOf(q, "hoursentitlement");
    a.hourslastyear = FloatOf(q, "hourslastyear");
    a.hoursleft = FloatOf(q, "hoursleft");
    return a;
}

// The user's live account of the year; none for an empty user or without a row.
std::optional<TAccount> Account(THLADConnection& adc, const std::string& user_nr, int year) {
    if (user_nr.empty()) return std::nullopt;
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    p.Add("year", Variant(static_cast<std::int64_t>(year)));
    auto q = HLDBOpenSql(&adc,
                         "select * from vacationaccounts where storniert is null and user_nr = :user_nr and {id year} "
                         "= :year ",
                         p, true);
    q->First();
    if (q->Eof()) return std::nullopt;
    return AccountOf(*q);
}

std::optional<TAccount> AccountByNr(THLADConnection& adc, const std::string& nr) {
    auto q = HLDBOpenSql(&adc, "select * from vacationaccounts where storniert is null and vacationaccount_nr = :nr",
                         wtdb::Params({{"nr", nr}}), true);
    q->First();
    if (q->Eof()) return std::nullopt;
    return AccountOf(*q);
}

std::string Amount(double value, int accounttype) {
    if (accounttype == wtvaHours) return Format("%.1f ", value) + "Stunden";
    if (accounttype == wtvaDays) return Format("%.1f ", value) + "Tage";
    return std::string();
}

THLDBParams YearParams(const std::string& user_nr, int year) {
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    p.SetDateTime("first", EncodeDate(year, 1, 1));
    p.SetDateTime("next", EncodeDate(year + 1, 1, 1));
    return p;
}

// True, after the message, when the user's account of the year is closed already.
bool RefusedAsClosed(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                     const std::string& user_nr, int year) {
    if (!VacationAccountIsClosed(adc, user_nr, year)) return false;
    HLShowInfoMessageOnForm(owner,
                            "Es exisitiert bereits ein Urlaubskonto " + std::to_string(year) + " für Mitarbeiter \"" +
                                HLGetUsername(acting, user_nr, false, false, true, &adc) + "\".",
                            "Urlaubsjahresabschluss", std::string(), "icoInfo");
    return true;
}

} // namespace

bool VacationAccountExists(THLADConnection& adc, const std::string& user_nr, int year) {
    return year >= WTFirstVacationAccountYear && Account(adc, user_nr, year).has_value();
}

bool VacationAccountIsClosed(THLADConnection& adc, const std::string& user_nr, int year) {
    if (year < WTFirstVacationAccountYear) return false;
    const auto a = Account(adc, user_nr, year);
    return a && a->closed;
}

std::string GetVacationAccountNr(THLADConnection& adc, const std::string& user_nr, TDateTime date) {
    const auto a = Account(adc, user_nr, YearOfDate(date));
    return a ? a->nr : std::string();
}

int GetVacationAccountType(THLADConnection& adc, const std::string& user_nr, int year) {
    const auto a = Account(adc, user_nr, year);
    return a ? a->accounttype : wtvaDays;
}

float GetVacationDaysEntitlement(THLADConnection& adc, const std::string& user_nr, int year) {
    const auto a = Account(adc, user_nr, year);
    return a ? static_cast<float>(a->daysentitlement) : 0;
}

float GetVacationHoursEntitlement(THLADConnection& adc, const std::string& user_nr, int year) {
    const auto a = Account(adc, user_nr, year);
    return a ? static_cast<float>(a->hoursentitlement) : 0;
}

float GetVacationDaysLeft(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement) {
    const auto a = Account(adc, user_nr, year);
    return a ? static_cast<float>(a->daysleft + (addEntitlement ? a->daysentitlement : 0)) : 0;
}

float GetVacationHoursLeft(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement) {
    const auto a = Account(adc, user_nr, year);
    return a ? static_cast<float>(a->hoursleft + (addEntitlement ? a->hoursentitlement : 0)) : 0;
}

float GetVacationLeft(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement) {
    const auto a = Account(adc, user_nr, year);
    if (!a) return 0;
    if (a->accounttype == wtvaHours)
        return static_cast<float>(a->hoursleft + (addEntitlement ? a->hoursentitlement : 0));
    if (a->accounttype == wtvaDays) return static_cast<float>(a->daysleft + (addEntitlement ? a->daysentitlement : 0));
    return 0;
}

bool HasEnoughVacationDays(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement,
                           float needed) {
    if (user_nr.empty()) return false;
    return needed <= GetVacationDaysLeft(adc, user_nr, year, addEntitlement);
}

bool HasEnoughVacationHours(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement,
                            float needed) {
    if (user_nr.empty()) return false;
    return needed <= GetVacationHoursLeft(adc, user_nr, year, addEntitlement);
}

std::string GetVacationLeftText(THLADConnection& adc, const std::string& user_nr, int year, bool addEntitlement) {
    if (user_nr.empty()) return std::string();
    const TAccount a = Account(adc, user_nr, year).value_or(TAccount());
    if (a.accounttype == wtvaHours) return Amount(a.hoursleft + (addEntitlement ? a.hoursentitlement : 0), wtvaHours);
    return Amount(a.daysleft + (addEntitlement ? a.daysentitlement : 0), a.accounttype);
}

std::string GetVacationAccountUnitText(THLADConnection& adc, const std::string& user_nr, int year, float amount) {
    if (user_nr.empty()) return std::string();
    // Without an account of the year its unit is days, as GetVacationAccountType says.
    const std::optional<TAccount> a = Account(adc, user_nr, year);
    return Amount(amount, a ? a->accounttype : wtvaDays);
}

float GetVacationHoursTaken(THLADConnection& adc, const std::string& user_nr, int year) {
    if (user_nr.empty()) return 0;
    return HLDBOpenSQLFieldValue(&adc,
                                 "select sum(vacationhours) from worktimetotals where storniert is null and user_nr = "
                                 ":user_nr and vacationhours > 0 and fromtime >= :first and fromtime < :next",
                                 YearParams(user_nr, year), std::string(), 0.0f, true);
}

float GetVacationDaysTaken(THLADConnection& adc, const std::string& user_nr, int year) {
    if (user_nr.empty()) return 0;
    const std::string base = "select count(*) from worktimetotals where storniert is null and user_nr = :user_nr and "
                             "fromtime >= :first and fromtime < :next and vacationhours > 0";
    const auto count = [&](std::string_view type) {
        THLDBParams p = YearParams(user_nr, year);
        p.Add("type", Variant(std::string(type)));
        return HLDBOpenSQLFieldValue(&adc, SQLAddWhere(base, "absencetype_nr = :type "), p, std::string(), 0, true);
    };
    return static_cast<float>(count(WTAbsencetypeUrlaubNr) + count(WTAbsencetypeUrlaubHalfNr) / 2.0);
}

bool RecalcVacationAccount(THLADConnection& adc, const std::string& vacationaccount_nr) {
    if (vacationaccount_nr.empty()) return false;
    const auto a = AccountByNr(adc, vacationaccount_nr);
    if (!a) return false;
    const double daystaken = GetVacationDaysTaken(adc, a->user_nr, a->year);
    const double daysleft = a->daysentitlement + a->dayslastyear - daystaken;
    const double hourstaken = RoundToDecimals(4, GetVacationHoursTaken(adc, a->user_nr, a->year));
    const double hoursleft = RoundToDecimals(4, a->hoursentitlement + a->hourslastyear - hourstaken);
    THLDBParams p = wtdb::Params({{"nr", vacationaccount_nr}});
    p.Add("daystaken", Variant(daystaken));
    p.Add("daysleft", Variant(daysleft));
    p.Add("hourstaken", Variant(hourstaken));
    p.Add("hoursleft", Variant(hoursleft));
    const bool done = wtdb::ExecChanged(adc,
                                        "update vacationaccounts set daystaken = :daystaken, daysleft = :daysleft, "
                                        "hourstaken = :hourstaken, hoursleft = :hoursleft, lastchange = :utcnow where "
                                        "vacationaccount_nr = :nr ",
                                        p);
    HLItemChanged(hlitVacationaccount, hlicsUpdateAndKeepSelection, vacationaccount_nr);
    return done;
}

bool RecalcVacationAccountOfYear(THLADConnection& adc, const std::string& user_nr, int year) {
    const std::string nr = GetVacationAccountNr(adc, user_nr, EncodeDate(year, 1, 1));
    return !nr.empty() && RecalcVacationAccount(adc, nr);
}

bool CloseVacationAccount(THLADConnection& adc, const std::string& vacationaccount_nr) {
    return wtdb::ExecChanged(adc,
                             "update vacationaccounts set date_closed = :now, lastchange = :utcnow where storniert is "
                             "null and date_closed is null and vacationaccount_nr = :nr",
                             wtdb::Params({{"nr", vacationaccount_nr}}));
}

int GetVacationDaysFirstYear(float entitlement, TDateTime date_start) {
    if (date_start == 0) return 0;
    const double days = static_cast<double>(entitlement) / 12 * (13 - MonthOfDate(date_start));
    return static_cast<int>(std::nearbyint(days));
}

std::string CreateOrUpdateVacationAccount(THLADConnection& adc, const std::string& user_nr, int year, int accounttype,
                                          float daysentitlement, float daysleft, float dayslastyear) {
    if (user_nr.empty() || year < WTFirstVacationAccountYear) return std::string();
    std::string result;
    try {
        result = wtdb::InTransaction(adc, [&] {
            const auto current = Account(adc, user_nr, year);
            const std::string previous_nr = [&] {
                const auto previous = Account(adc, user_nr, year - 1);
                return previous ? previous->nr : std::string();
            }();
            double de = daysentitlement, dl = daysleft, dly = dayslastyear, hly = 0;
            int type = accounttype;
            if (!previous_nr.empty()) {
                RecalcVacationAccount(adc, previous_nr);
                const auto previous = AccountByNr(adc, previous_nr);
                if (previous) {
                    type = previous->accounttype;
                    dly = previous->daysleft;
                    hly = previous->hoursleft;
                }
            }
            double hoursPerDay = 8;
            bool fromCarryOver = true;
            if (dl == 0 && de == 0) {
                // The employment at the start of the year, else the one that begins during the year.
                auto employment = WTFindEmploymentByUserNr(adc, user_nr, EncodeDate(year, 1, 1));
                if (!employment) employment = WTFindEmploymentByUserNr(adc, user_nr, EncodeDate(year, 12, 31));
                if (employment && previous_nr.empty()) {
                    // The first account: prorated from the month the employment begins in, when that is in the
                    // year; it is the year's entitlement, so that every recalculation keeps it.
                    de = employment->vacationdaysentitlement;
                    if (employment->date_start > 0 && YearOfDate(employment->date_start) == year)
                        de = GetVacationDaysFirstYear(employment->vacationdaysentitlement, employment->date_start);
                    dl = de;
                    fromCarryOver = false;
                } else if (employment && employment->vacationdaysentitlement > 0) {
                    de = employment->vacationdaysentitlement;
                }
                if (employment && employment->workmodelweek)
                    hoursPerDay = static_cast<double>(employment->workmodelweek->VacationdayHours());
                if (!employment) dly = dl;
            }
            if (fromCarryOver) dl = dly + de;
            const double he = RoundToDecimals(4, de * hoursPerDay);
            const double hl = RoundToDecimals(4, de * hoursPerDay + hly);
            hly = RoundToDecimals(4, hly);
            THLDBParams p = wtdb::Params({{"user_nr", user_nr}});
            const std::pair<const char*, double> amounts[] = {{"de", de}, {"dl", dl}, {"dly", dly},
                                                              {"he", he}, {"hl", hl}, {"hly", hly}};
            for (const auto& [name, value] : amounts) p.Add(name, Variant(value));
            std::string nr;
            if (!current) {
                nr = CreateGUIDString();
                p.Add("nr", Variant(nr));
                p.Add("type", Variant(static_cast<std::int64_t>(type)));
                p.Add("year", Variant(static_cast<std::int64_t>(year)));
                p.SetDateTime("date_begin", EncodeDate(year, 1, 1));
                p.SetDateTime("date_end", EncodeDate(year, 12, 31));
                wtdb::ExecOneOrMore(adc,
                                    "insert into vacationaccounts (vacationaccount_nr, user_nr, accounttype, {id "
                                    "year}, date_begin, date_end, daysentitlement, daysleft, dayslastyear, "
                                    "hoursentitlement, hoursleft, hourslastyear, lastchange, date_created ) "
                                    "values(:nr, :user_nr, :type, :year, :date_begin, :date_end, :de, :dl, :dly, "
                                    ":he, :hl, :hly, :utcnow, :now)",
                                    p);
            } else {
                nr = current->nr;
                p.Add("nr", Variant(nr));
                wtdb::ExecOneOrMore(adc,
                                    "update vacationaccounts set daysentitlement = :de, daysleft = :dl, dayslastyear "
                                    "= :dly, hoursentitlement = :he, hoursleft = :hl, hourslastyear = :hly, "
                                    "lastchange = :utcnow WHERE vacationaccount_nr = :nr and storniert is null",
                                    p);
            }
            if (!RecalcVacationAccount(adc, nr)) throw wtdb::TRollback();
            if (!previous_nr.empty()) CloseVacationAccount(adc, previous_nr);
            return nr;
        });
    } catch (const wtdb::TRollback&) {
        return std::string();
    }
    WTItemChanged(hlitVacationaccount, hlicsNew, result);
    return result;
}

bool OpenVacationAccountForYear(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                                const std::string& user_nr, int year, int accounttype, float daysentitlement,
                                float daysleft, float dayslastyear, std::string& vacationaccount_nr) {
    vacationaccount_nr.clear();
    if (RefusedAsClosed(adc, acting, owner, user_nr, year)) return false;
    vacationaccount_nr =
        CreateOrUpdateVacationAccount(adc, user_nr, year, accounttype, daysentitlement, daysleft, dayslastyear);
    if (!vacationaccount_nr.empty()) {
        HLShowInfoMessageOnForm(
            owner, "Urlaub für " + std::to_string(year) + ": " + GetVacationLeftText(adc, user_nr, year, false),
            "Urlaubsabschluss " + std::to_string(year - 1), std::string(), "icoInfo");
        return true;
    }
    HLShowErrorMessageOnForm(owner,
                             "Fehler beim Erstellen des Urlaubskontos " + std::to_string(year) + " für Mitarbeiter \"" +
                                 HLGetUsernameCached(acting, user_nr, false, false, false, &adc) + "\".",
                             "Urlaubsjahresabschluss");
    return false;
}

bool ConfirmVacationYearChange(THLADConnection& adc, const THLUserContext& acting, THLDialogOwner owner,
                               const std::string& user_nr, int year, int accounttype, float daysentitlement,
                               float daysleft, float dayslastyear, std::string& vacationaccount_nr) {
    vacationaccount_nr.clear();
    if (RefusedAsClosed(adc, acting, owner, user_nr, year)) return false;
    if (!HLShowQuestion("Urlaubskonto für Jahr " + std::to_string(year - 1) + " abschließen und für Jahr " +
                            std::to_string(year) + " eröffnen?",
                        "Urlaubskonto Jahreswechsel", "{030FF88F-D948-45AE-826B-088C79295AD2}"))
        return false;
    return OpenVacationAccountForYear(adc, acting, owner, user_nr, year, accounttype, daysentitlement, daysleft,
                                      dayslastyear, vacationaccount_nr);
}

} // namespace hl
