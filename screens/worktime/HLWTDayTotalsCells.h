#pragma once
// How the daily totals list shows its rows: the header's columns, the hours in the two duration display modes, the
// text of every cell of day, group and total rows, the small text after a cell, the hint, and the tints and fonts
// that carry meaning, as data (THLWTDayTotalsLook) and as the list's cell style. Pure functions.
#include "screens/worktime/HLWTDayTotalsList.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hl {

// The column numbers of the header.
enum THLWTDayTotalsColumnNo : std::uint8_t {
    wtdtcWeekday,
    wtdtcDate,
    wtdtcFrom,
    wtdtcTill,
    wtdtcBreak,
    wtdtcActual,
    wtdtcTarget,
    wtdtcOvertime,
    wtdtcSurcharge,
    wtdtcVacation,
    wtdtcSick,
    wtdtcShortwork,
    wtdtcAbsencetype,
    wtdtcWarnings,
    wtdtcComment,
    wtdtcUsername,
    wtdtcWorkmodel,
    wtdtcApprovalstate,
    wtdtcConfirmedBy,
    wtdtcApprovedBy,
    wtdtcAccountedBy,
    wtdtcColumnCount
};

struct THLWTDayTotalsColumnDef {
    const char* Caption;
    int Width, MinWidth, MaxWidth;        // 96 dpi; 0 maximum: none
    TqdWTTreeWorktimeTotalsColumn Member; // the member of the available columns that shows it
    bool Clickable;
};
const THLWTDayTotalsColumnDef& HLWTDayTotalsColumn(int column);
// The columns shown by the available set; the three closing columns need the approval workflow.
bool HLWTDayTotalsColumnVisible(int column, TqdWTTreeWorktimeTotalsColumns available, bool approvementWorkflow);

// The hours of a cell: decimal with "0.00" and up to digits - 2 further decimals, else "h:mm"; 0 gives a blank.
std::string HLWTDayTotalsHours(double hours, bool decimal, int digits);

// What a cell needs beyond its record.
struct THLWTDayTotalsCellContext {
    bool Decimal = false; // wtoewttDisplayTimesDecimal
    TDateTime Today = 0;  // whole day
    int FirstVisibleColumn = 0;
    const IHLWTDayTotalsLookups* Lookups = nullptr; // the persons' names; null: none
};
// The text of a cell; an empty result is a single blank.
std::string HLWTDayTotalsCellText(const TWorktimetotalRec& rec, int column, const THLWTDayTotalsCellContext& ctx);
// The small grey text after the cell's text.
std::string HLWTDayTotalsStaticText(const TWorktimetotalRec& rec, int column, const THLWTDayTotalsCellContext& ctx);

// The hint of a cell; pairsText gives the day's stamp pairs (one line each) when the day has stamps; developer adds
// the key. Cut to 1000 characters.
std::string HLWTDayTotalsHint(const TWorktimetotalRec& rec, int column, const THLWTDayTotalsCellContext& ctx,
                              const std::function<std::string()>& pairsText, bool developer = false);

// The meaning-carrying look of a cell: the tints in the order they are blended, the font and the marks.
struct THLWTDayTotalsLook {
    std::vector<std::pair<TColor, int>> Tints; // colour (red in the low byte), opacity 0..255
    TColor FontColor = kHLCellNoColor;
    bool Bold = false, Underline = false, StrikeOut = false;
    bool CornerMark = false, DropDown = false;
    bool operator==(const THLWTDayTotalsLook&) const = default;
};
struct THLWTDayTotalsLookContext {
    TqdWTTreeWorktimeTotalsOptionsExt Options = kWTDayTotalsDefaultOptions;
    TDateTime Today = 0;
    bool Focused = false, ReadOnly = false;
    bool MayEditAbsence = false;   // the rights to edit daily totals and absences
    bool AbsenceIsHoliday = false; // the day's absence type is the built-in holiday type
};
THLWTDayTotalsLook HLWTDayTotalsLook(const TWorktimetotalRec& rec, int column, const THLWTDayTotalsLookContext& ctx);
// The look and the static text as the list's cell style.
THLCellStyle HLWTDayTotalsCellStyle(const THLWTDayTotalsLook& look, const std::string& staticText);

// The colours of the list.
inline constexpr TColor kWTTintHoliday = 0x00CC99, kWTTintError = 0x4444FF, kWTTintWarning = 0x33BBFF,
                        kWTTintSurcharge = 0xE5B533, kWTTintApproved = 0xCC66AA, kWTTintNoEmployment = 0xC0C0C0;
inline constexpr TColor kWTFontRed = 0x0000FF, kWTFontGreen = 0x008000, kWTFontGrey = 0x808080, kWTFontNavy = 0x800000;

// The order of two rows by the sort column (-1, 0, 1); the total row is last in either direction.
int HLWTDayTotalsCompare(const TWorktimetotalRec& a, const TWorktimetotalRec& b, int column, bool descending);

} // namespace hl
