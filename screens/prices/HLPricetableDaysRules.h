#pragma once
// The rules of the day entry list of a price-table version (weekday range, time range, factor, active) without the
// list: the cell texts, which cells the user edits in place, the check of an edited text with its message and the
// value it gives, the overlap marking of the rows and their colour.
//
// Weekdays are 1 (Monday) to 7 (Sunday) and 0 for holidays; a till-time of the end of the day is held as 1.0 (the
// database keeps it as 0).
#include "core/HLIncludesRecords.h"
#include "ui/qdListViewNodeRecords.h"

#include <string>
#include <vector>

namespace hl {

inline constexpr TColor kHLPricetableDayOverlapColor = 0x0000FF; // red

// The columns in their order: "Tag von", "Tag bis", "Von", "Bis", "Faktor", "Aktiv", "Erstellt am".
enum THLPricetableDayColumn : int {
    hlptdcWeekdayStart,
    hlptdcWeekdayEnd,
    hlptdcFromTime,
    hlptdcTillTime,
    hlptdcFactor,
    hlptdcActive,
    hlptdcDateCreated,
};

// The weekdays of the weekday editors: "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So.".
std::vector<std::string> HLPricetableDayWeekdays();
// The cell text: weekday short names ("Feiertag" for 0), times in the program's time format with "24" for the end
// of the day, the factor "%.2f" with the decimal separator, "J" or "N", the short creation date (empty for 0).
std::string HLPricetableDayCellText(const TPricetableDayRec& row, int column);
// Every column but "Erstellt am" of an entry that is no holiday entry, while the list is not read-only.
bool HLPricetableDayEditable(const TPricetableDayRec& row, int column, bool readOnly);

// Takes an edited text into the row: the message of a refused text ("\"%s\" ist keine gültige Uhrzeit.", "Die
// Anfangszeit muss vor der Endezeit liegen!", "\"%s\" ist keine gültige Zahl.", "Sie können hier keinen negativen
// Faktor eingeben.") with the row unchanged, or an empty text with the row changed. Trailing line breaks are
// dropped; a weekday not in the list becomes 0; "24:00" in "Bis" is the end of the day.
std::string HLPricetableDayAcceptText(TPricetableDayRec& row, int column, std::string text);

// Whether the row overlaps the other: its first or last weekday lies within the other's range (bounds included)
// and the time ranges meet (adjacent ranges do not). Not symmetric: a range inside another is marked, the
// enclosing one not.
bool HLPricetableDayOverlaps(const TPricetableDayRec& row, const TPricetableDayRec& other);
// Marks every row that overlaps any other row (another entry number).
void HLPricetableDaysRecount(std::vector<TPricetableDayRec>& rows);
// The row's font colour: red for an overlapping row, grey for holiday and inactive rows, else clDefault.
TColor HLPricetableDayColor(const TPricetableDayRec& row);

} // namespace hl
