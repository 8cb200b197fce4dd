#pragma once
// The rules of the date-range edit and the date-filter combo without widgets: the range list, the period of
// a range from the spinner values, the spinners following a typed from date, the caption of a period, the
// visibility choices a user is offered, the stored choice and the list of named date filters.
//
// "Today" comes from hl::Clock; weeks start by the WeekStartsWithMonday setting.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLIncludesEnums.h"

#include <set>
#include <string>
#include <vector>

namespace hl {

enum TqdHLDateRange {
    hldrFree,
    hldrDay,
    hldrWeek,
    hldrMonth,
    hldrYear,
    hldrQuartal1,
    hldrQuartal2,
    hldrQuartal3,
    hldrQuartal4,
    hldrAll
};
enum TqdHLDateRangeOption { hldroShowVisibilitymode, hldroRenderLabelsBold, hldroTriggerOnChangeAfterReadSettings };
using TqdHLDateRangeOptions = std::set<TqdHLDateRangeOption>;

// The chosen period with the values of the panel's choosers.
struct TqdDateRangeValues {
    TqdHLDateRange Range = hldrAll;
    TDateTime From = 0, Till = 0;
    int Year = 0;  // year spinner
    int Week = 0;  // ISO week spinner
    int Month = 0; // 1..12, 0 when none is chosen
    bool operator==(const TqdDateRangeValues&) const = default;
};

// "Frei" .. "Quartal IV" and, with showAll, "Alles".
std::vector<std::string> HLDateRangeItems(bool showAll);
// The range of an item index; none (-1) and indexes past the list give hldrFree.
TqdHLDateRange HLDateRangeOfIndex(int index, bool showAll);
// The spinners follow a set from date (week and year, month and year, or year by the range); a day range
// makes the till date the from date.
void HLDateRangeFollowFrom(TqdDateRangeValues& values);
// The period of the range from the choosers (free: unchanged; day: from today when empty; all: 0 and 0).
void HLDateRangeRecompute(TqdDateRangeValues& values);
// The previous (-1) or next (+1) day of a day range: both dates move.
void HLDateRangeMoveDay(TqdDateRangeValues& values, int days);
// The caption of a period ("KW 51/2026", "Dezember 2026", "Quartal IV: 01.10.2026 - 31.12.2026", "bis ...").
std::string HLDateRangeText(TqdHLDateRange range, TDateTime from, TDateTime till,
                            const TFormatSettings& fs = FormatSettings());

// Which of the visibility choices the user may take.
struct TqdVisibilityAllowed {
    bool All = false;                 // the right for "Alle anzeigen"
    bool InChargeOfWorkgroup = false; // a workgroup-leader right and in charge of a workgroup
    bool Workgroup = false;           // the right for workgroups and workgroups active
    bool InChargeOfProject = false;
    bool InChargeOfEmployee = false;
};
struct TqdVisibilityItem {
    std::string Caption;
    TqdHLVisibilityMode Mode;
    bool operator==(const TqdVisibilityItem&) const = default;
};
// In the order "Alle anzeigen", "Arbeitsgruppenleiter", "Arbeitsgruppen", "Projektleiter", "Vorgesetzter",
// and always "Nur Eigene".
std::vector<TqdVisibilityItem> HLDateRangeVisibilityItems(const TqdVisibilityAllowed& allowed);

// The stored choice of a panel (user parameters, section = the panel's GUID).
struct TqdDateRangeStored {
    int Visibilitymode = 0; // index of the visibility item
    int Range = 0;          // index of the range item
    int Month = 0;          // index of the month item, 0 = January
    int Year = 0, Week = 0;
    TDateTime DateFrom = 0, DateTill = 0;
};
// Reads the section; the defaults are the given visibility index and range index, the current month, year
// and ISO week, and today for the dates.
TqdDateRangeStored HLDateRangeReadStored(const std::string& section, int defaultVisibility, int defaultRange);
// Writes the keys: "Visibilitymode", "Range", then "Month", "Year", "Week" unless free, "DateFrom" and
// "DateTill" only when free.
void HLDateRangeWriteStored(const std::string& section, const TqdDateRangeStored& stored, bool free);

// The named date filters of the filter combo.
using TqdHLDateFilterItems = std::set<TqdHLTreeFilterDate>;
// All, today, yesterday, this and last week, this and last month, this and last year and the free entry.
TqdHLDateFilterItems HLDateFilterDefaultItems();
struct TqdDateFilterItem {
    std::string Caption;
    TqdHLTreeFilterDate Filter;
};
// One item per member in the enumeration's order ("< Alles >", "Heute", ... "Freie Eingabe").
std::vector<TqdDateFilterItem> HLDateFilterItems(const TqdHLDateFilterItems& items);

} // namespace hl
