#pragma once
// The enumerations of the work-time records, stored as their ordinal numbers. Every enumeration also has the
// identifiers of its values in order (`<Name>Names`), which the record fields use for their HTTP-parameter text.
#include "data/HLConfigTypes.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace hl {

// Coming or going.
enum TWTStampType : std::uint8_t { wtstIn, wtstOut };
inline constexpr std::array<std::string_view, 2> TWTStampTypeNames = {"wtstIn", "wtstOut"};

// What the interval that a stamp opens or closes is: work, a break, or a business errand (counted as work).
enum TWTStampMode : std::uint8_t { wtsmWorktime, wtsmPause, wtsmDienstgang };
inline constexpr std::array<std::string_view, 3> TWTStampModeNames = {"wtsmWorktime", "wtsmPause", "wtsmDienstgang"};

// Where a stamp was made.
enum TWTStampDevice : std::uint8_t { wtsdPC, wtsdWeb, wtsdTerminal, wtsdManualEntry };
inline constexpr std::array<std::string_view, 4> TWTStampDeviceNames = {"wtsdPC", "wtsdWeb", "wtsdTerminal",
                                                                        "wtsdManualEntry"};

// The kind of an overtime account: overtime, flexitime, economic-cycle, annual and lifetime working-time accounts.
enum TWTOvertimeAccounttype : std::uint8_t {
    wtotOvertime,
    wtotGleitzeit,
    wtotKonjunktur,
    wtotJahresarbeitszeit,
    wtotLebensarbeitszeit
};
inline constexpr std::array<std::string_view, 5> TWTOvertimeAccounttypeNames = {
    "wtotOvertime", "wtotGleitzeit", "wtotKonjunktur", "wtotJahresarbeitszeit", "wtotLebensarbeitszeit"};

// Whether a vacation account counts hours or days (the enumeration is the settings' own, data/HLConfigTypes.h).
inline constexpr std::array<std::string_view, 2> TWTVacationaccountTypeNames = {"wtvaHours", "wtvaDays"};

// The state of a vacation request.
enum TWTVacationRequestApprovementstate : std::uint8_t {
    wtasRequested,
    wtasApproved,
    wtasRejected,
    wtasFeedbackRequired,
    wtasCanceled,
    wtasChecked
};
inline constexpr std::array<std::string_view, 6> TWTVacationRequestApprovementstateNames = {
    "wtasRequested", "wtasApproved", "wtasRejected", "wtasFeedbackRequired", "wtasCanceled", "wtasChecked"};

// What an absence counts as.
enum TWTAbsencetypeCategory : std::uint8_t {
    wtatcNone,
    wtatcVacation,
    wtatcSick,
    wtatcSpecialVacation,
    wtatcEducation,
    wtatcZeitausgleich,
    wtatcShortwork
};
inline constexpr std::array<std::string_view, 7> TWTAbsencetypeCategoryNames = {
    "wtatcNone",      "wtatcVacation",      "wtatcSick",     "wtatcSpecialVacation",
    "wtatcEducation", "wtatcZeitausgleich", "wtatcShortwork"};

// Full or part time.
enum TWTEmploymenttype : std::uint8_t { wtemtFulltime, wtemtParttime };
inline constexpr std::array<std::string_view, 2> TWTEmploymenttypeNames = {"wtemtFulltime", "wtemtParttime"};

// How a week model handles breaks: not at all, taken freely up to the day model's limit, or the day model's fixed
// breaks cut out of the work time.
enum TWTBreakMode : std::uint8_t { wtbmOff, wtbmFlexiBreak, wtbmFixBreak };
inline constexpr std::array<std::string_view, 3> TWTBreakModeNames = {"wtbmOff", "wtbmFlexiBreak", "wtbmFixBreak"};

// The rounding of stamp times.
enum TWTRoundMode : std::uint8_t { wtrmOff, wtrm3Min, wtrm5min, wtrm10min, wtrm15min };
inline constexpr std::array<std::string_view, 5> TWTRoundModeNames = {"wtrmOff", "wtrm3Min", "wtrm5min", "wtrm10min",
                                                                      "wtrm15min"};

// Daily targets from the day models, or one monthly total.
enum TWTHoursMode : std::uint8_t { wthmDayTotal, wthmMonthTotal };
inline constexpr std::array<std::string_view, 2> TWTHoursModeNames = {"wthmDayTotal", "wthmMonthTotal"};

enum TWTShiftnumber : std::uint8_t { wtsnNormal, wtsnMorning, wtsnEvening };
inline constexpr std::array<std::string_view, 3> TWTShiftnumberNames = {"wtsnNormal", "wtsnMorning", "wtsnEvening"};

enum TWTBreaktype : std::uint8_t { wtbtFixed, wtbtVariable };
inline constexpr std::array<std::string_view, 2> TWTBreaktypeNames = {"wtbtFixed", "wtbtVariable"};

// What happens when the statutory break falls short: nothing, a warning, or the break is added.
enum TWTBreakrulemode : std::uint8_t { wtbrmOff, wtbrmWarning, wtbrmAuto };
inline constexpr std::array<std::string_view, 3> TWTBreakrulemodeNames = {"wtbrmOff", "wtbrmWarning", "wtbrmAuto"};

// What a pause shorter than the minimum break unit counts as.
enum TWTMinimumbreakMode : std::uint8_t { wtmbmAbsent, wtmbmWorktime, wtmbmBreaktime };
inline constexpr std::array<std::string_view, 3> TWTMinimumbreakModeNames = {"wtmbmAbsent", "wtmbmWorktime",
                                                                             "wtmbmBreaktime"};

// The period after which overtime above the cap is cut.
enum TWTCuthoursMode : std::uint8_t { wtcmOff, wtcmMonthly, wtcmQuarterly, wtcm6month, wtcmAnually };
inline constexpr std::array<std::string_view, 5> TWTCuthoursModeNames = {"wtcmOff", "wtcmMonthly", "wtcmQuarterly",
                                                                         "wtcm6month", "wtcmAnually"};

// How reaching the notification threshold of an overtime rule is shown.
enum TWTNotifyhoursMode : std::uint8_t { wtnmOff, wtnmRed, wtnmUserhint, wtnmManagementHint };
inline constexpr std::array<std::string_view, 4> TWTNotifyhoursModeNames = {"wtnmOff", "wtnmRed", "wtnmUserhint",
                                                                            "wtnmManagementHint"};

} // namespace hl
