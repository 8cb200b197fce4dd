/*
 * Keeps a date range selection consistent and turns it into texts, list entries and stored user
 * parameters. Two functions work in opposite directions on the same TqdDateRangeValues:
 * HLDateRangeFollowFrom derives week, month and year from the start date, while
 * HLDateRangeRecompute derives both dates from those fields. A date of 0 means no date throughout.
 * The lists for visibility and date filters pair each caption with its value, so a choice need not
 * be read from its position.
 */
#include "ui/qdDateRangeRules.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsUserParams.h"
#include "core/datefuncCalendar.h"

#include <cmath>

namespace hl {
namespace {

// Indexed by the range value in HLDateRangeText and cast from the list index in
// HLDateRangeOfIndex, so the order must match TqdHLDateRange. "Alles" has to stay last, since
// HLDateRangeItems drops it with pop_back.
const char* const kRangeCaptions[] = {"Frei",      "Tag",        "Woche",       "Monat",      "Jahr",
                                      "Quartal I", "Quartal II", "Quartal III", "Quartal IV", "Alles"};

TDateTime LastOfMonth(int year, int month) {
    return EncodeDate(year, month, GetMonthDayCount(year, month));
}

} // namespace

std::vector<std::string> HLDateRangeItems(bool showAll) {
    std::vector<std::string> items(std::begin(kRangeCaptions), std::end(kRangeCaptions));
    if (!showAll) items.pop_back();
    return items;
}

TqdHLDateRange HLDateRangeOfIndex(int index, bool showAll) {
    const int count = showAll ? 10 : 9;
    // The count must agree with HLDateRangeItems for the same showAll. Index -1 (no selection), or
    // 9 without "Alles", falls back to the free range.
    if (index < 0 || index >= count) return hldrFree;
    return static_cast<TqdHLDateRange>(index);
}

void HLDateRangeFollowFrom(TqdDateRangeValues& v) {
    // Stands before the test for 0 so that clearing the start date of a day range clears the end
    // date too.
    if (v.Range == hldrDay) v.Till = v.From;
    if (v.From == 0) return;
    switch (v.Range) {
    case hldrWeek:
        v.Week = CalcISOWeekNumber(v.From);
        v.Year = YearOfDate(v.From);
        break;
    case hldrMonth:
        v.Month = MonthOfDate(v.From);
        v.Year = YearOfDate(v.From);
        break;
    case hldrYear:
        v.Year = YearOfDate(v.From);
        break;
    // Quarters, the free range and "Alles" take nothing from the start date; their year stays as
    // it was.
    default:
        break;
    }
}

void HLDateRangeRecompute(TqdDateRangeValues& v) {
    switch (v.Range) {
    case hldrFree:
        // The free range keeps the dates as entered.
        break;
    case hldrDay:
        // A day range cannot be without a date, so an empty start becomes today.
        if (v.From == 0) v.From = Date();
        v.Till = v.From;
        break;
    case hldrWeek:
        v.From = HLWeekFirstDay(v.Year, v.Week);
        v.Till = HLWeekLastDay(v.Year, v.Week);
        break;
    case hldrMonth: {
        // A month outside 1 to 12 counts as January, which keeps EncodeDate from getting an
        // invalid month. The field itself is not corrected.
        const int month = v.Month >= 1 && v.Month <= 12 ? v.Month : 1;
        v.From = EncodeDate(v.Year, month, 1);
        v.Till = LastOfMonth(v.Year, month);
        break;
    }
    case hldrYear:
        v.From = EncodeDate(v.Year, 1, 1);
        v.Till = EncodeDate(v.Year, 12, 31);
        break;
    case hldrQuartal1:
    case hldrQuartal2:
    case hldrQuartal3:
    case hldrQuartal4: {
        // Relies on the four quarter values being consecutive. Quarter 3 gives n = 3, from 1 July
        // (3 * 2 + 1 = 7) to the last day of month 9, 30 September.
        const int n = v.Range - hldrQuartal1 + 1;
        v.From = EncodeDate(v.Year, 3 * (n - 1) + 1, 1);
        v.Till = LastOfMonth(v.Year, 3 * n);
        break;
    }
    case hldrAll:
        v.From = 0;
        v.Till = 0;
        break;
    }
}

void HLDateRangeMoveDay(TqdDateRangeValues& v, int days) {
    // A TDateTime counts days, so a negative number moves back. Week, month and year are not
    // updated here.
    v.From += days;
    v.Till = v.From;
}

std::string HLDateRangeText(TqdHLDateRange range, TDateTime from, TDateTime till, const TFormatSettings& fs) {
    if (range == hldrAll) return "Alles";
    // Only the free range can be open on one side: a start alone gives "ab", an end alone "bis",
    // and neither reads the same as hldrAll.
    if (range == hldrFree) {
        if (from != 0 && till != 0) return DateToStr(from, fs) + " - " + DateToStr(till, fs);
        if (from != 0) return "ab " + DateToStr(from, fs);
        if (till != 0) return "bis " + DateToStr(till, fs);
        return "Alles";
    }
    if (from == 0) return "";
    switch (range) {
    case hldrDay:
        return FormatDateTime("ddd", from, fs) + ". " + DateToStr(from, fs);
    case hldrWeek:
        return "KW " + std::to_string(CalcISOWeekNumber(from)) + "/" + std::to_string(YearOfDate(from));
    case hldrMonth:
        return FormatDateTime("mmmm yyyy", from, fs);
    case hldrYear:
        return std::to_string(YearOfDate(from));
    default:
        // Reached by the quarters, giving for example "Quartal II: " followed by the first and
        // last day in the format of fs.
        return std::string(kRangeCaptions[range]) + ": " + DateToStr(from, fs) + " - " + DateToStr(till, fs);
    }
}

std::vector<TqdVisibilityItem> HLDateRangeVisibilityItems(const TqdVisibilityAllowed& allowed) {
    std::vector<TqdVisibilityItem> items;
    if (allowed.All) items.push_back({"Alle anzeigen", hlvmAll});
    if (allowed.InChargeOfWorkgroup) items.push_back({"Arbeitsgruppenleiter", hlvmInChargeOfWorkgroup});
    if (allowed.Workgroup) items.push_back({"Arbeitsgruppen", hlvmWorkgroup});
    if (allowed.InChargeOfProject) items.push_back({"Projektleiter", hlvmInChargeOfProject});
    if (allowed.InChargeOfEmployee) items.push_back({"Vorgesetzter", hlvmInChargeOfEmployee});
    // Added without a condition, so the list is never empty. The entries before it vary, which is
    // why each carries its mode.
    items.push_back({"Nur Eigene", hlvmOwn});
    return items;
}

TqdDateRangeStored HLDateRangeReadStored(const std::string& section, int defaultVisibility, int defaultRange) {
    // Read once, so that all fallbacks belong to the same day even if midnight passes during the
    // calls.
    const TDateTime today = Date();
    const auto integer = [&section](const char* key, int fallback) {
        return static_cast<int>(HLReadUserParam(section, key, Variant(fallback)).AsInteger());
    };
    const auto date = [&section, today](const char* key) {
        // Cuts off the time of day, so 45000.75 becomes 45000 and compares equal to a plain date.
        return std::floor(HLReadUserParam(section, key, Variant::FromDateTime(today)).AsDateTime());
    };
    TqdDateRangeStored s;
    s.Visibilitymode = integer("Visibilitymode", defaultVisibility);
    s.Range = integer("Range", defaultRange);
    // This fallback counts months from 0, so June gives 5, whereas TqdDateRangeValues counts them
    // from 1.
    s.Month = integer("Month", MonthOfDate(today) - 1);
    s.Year = integer("Year", YearOfDate(today));
    s.Week = integer("Week", CalcISOWeekNumber(today));
    s.DateFrom = date("DateFrom");
    s.DateTill = date("DateTill");
    return s;
}

void HLDateRangeWriteStored(const std::string& section, const TqdDateRangeStored& s, bool free) {
    HLWriteUserParam(section, "Visibilitymode", Variant(s.Visibilitymode));
    HLWriteUserParam(section, "Range", Variant(s.Range));
    // Writes only the group of fields that belongs to the mode. The other group keeps its stored
    // values, so the free dates survive while a fixed range is in use, and the reverse.
    if (!free) {
        HLWriteUserParam(section, "Month", Variant(s.Month));
        HLWriteUserParam(section, "Year", Variant(s.Year));
        HLWriteUserParam(section, "Week", Variant(s.Week));
    } else {
        HLWriteUserParam(section, "DateFrom", Variant::FromDateTime(s.DateFrom));
        HLWriteUserParam(section, "DateTill", Variant::FromDateTime(s.DateTill));
    }
}

TqdHLDateFilterItems HLDateFilterDefaultItems() {
    // A subset of the choices: the quarters and the spans of the last 3 to 30 days are left out.
    return {hlfdDateAll,       hlfdDateToday,     hlfdDateYesterday, hlfdDateThisWeek, hlfdDateLastWeek,
            hlfdDateThisMonth, hlfdDateLastMonth, hlfdDateThisYear,  hlfdDateLastYear, hlfdDateUserdefined};
}

std::vector<TqdDateFilterItem> HLDateFilterItems(const TqdHLDateFilterItems& items) {
    static const char* const captions[] = {
        "< Alles >",      "Heute",          "Gestern",         "Diese Woche",   "Letzte Woche",  "Dieser Monat",
        "Letzter Monat",  "Dieses Quartal", "Letztes Quartal", "Letzte 3 Tage", "Letzte 7 Tage", "Letzte 14 Tage",
        "Letzte 21 Tage", "Letzte 30 Tage", "Dieses Jahr",     "Letztes Jahr",  "Freie Eingabe"};
    std::vector<TqdDateFilterItem> result;
    // The filter value is the index into captions, so their order must follow TqdHLTreeFilterDate.
    // The result keeps the order in which items is traversed, and an empty selection gives an
    // empty list.
    for (TqdHLTreeFilterDate f : items) result.push_back({captions[f], f});
    return result;
}

} // namespace hl
