#pragma once
// The warnings of a daily work-time total: the warning types with their display texts and classes (error,
// warning, information, none), the stored form of a set in `worktimetotals.warningtags` (the members' numbers in
// ascending order joined by ";"), the image index of a day, and the display texts of the other small work-time
// enumerations. All texts are the German interface texts. Every operation is pure and may run on any thread.
#include "worktime/records/WTTypes.h"

#include <cstdint>
#include <string>

namespace hl {

enum TWTWarningType : std::uint8_t {
    wtwtCoreTimeStart,
    wtwtCoreTimeEnd,
    wtwtFrameTimeStart,
    wtwtFrameTimeEnd,
    wtwtBreakTimeStart,
    wtwtBreakTimeEnd,
    wtwtFlexTimeStart,
    wtwtFlexTimeEnd,
    wtwtWorksOnHoliday,
    wtwtNotAWorkDay,
    wtwtSickOnHoliday,
    wtwtBreakTimeToLow,
    wtwtBreakTimeMaximumDurationExeeded,
    wtwtSickWithoutDoctor,
    wtwtHoliday,
    wtwtNotStampedOut,
    wtwtNotStampedAtAll,
    wtwtMaximumworkHoursExceeded,
    wtwtBreakTimeBelowMinimumUnit,
    wtwtExtraChargeLate,
    wtwtExtraChargeHolidayWeekend,
    wtwtHasNoEmployment,
    wtwtWorksOnVacation,
    wtwtSickDoctorLater,
    wtwtHolidayHalfday
};
inline constexpr int WTWarningTypeLast = wtwtHolidayHalfday;

// A set of warning types: member n is bit n (members 25 to 31 can be held but are ignored by every operation).
class TWTWarningTypes {
public:
    constexpr TWTWarningTypes() = default;
    constexpr TWTWarningTypes(std::initializer_list<TWTWarningType> members) {
        for (TWTWarningType m : members) Include(m);
    }
    static constexpr TWTWarningTypes FromBits(std::uint32_t bits) {
        TWTWarningTypes s;
        s.fBits = bits;
        return s;
    }
    constexpr void Include(int member) {
        if (member >= 0 && member < 32) fBits |= std::uint32_t{1} << member;
    }
    constexpr void Exclude(int member) {
        if (member >= 0 && member < 32) fBits &= ~(std::uint32_t{1} << member);
    }
    constexpr bool Contains(int member) const { return member >= 0 && member < 32 && ((fBits >> member) & 1u) != 0; }
    constexpr std::uint32_t Bits() const { return fBits; }
    constexpr bool Empty() const { return fBits == 0; }
    friend constexpr bool operator==(TWTWarningTypes a, TWTWarningTypes b) { return a.fBits == b.fBits; }

private:
    std::uint32_t fBits = 0;
};

// The image indexes of the classes in the shared image list of the lists.
inline constexpr int WTImageIndexError = 200;
inline constexpr int WTImageIndexWarning = 198;
inline constexpr int WTImageIndexInfo = 174;
inline constexpr int WTImageIndexNone = -1;

// The type's text; empty for a value above 24.
void WTGetWarningTypeText(int warningtype, std::string& text);
// The members' texts in ascending order joined by ", ".
void WTGetWarningsText(TWTWarningTypes warnings, std::string& text);
// The stored form: "0;11;15", the empty text for the empty set.
void WTWarningsToTags(TWTWarningTypes warnings, std::string& text);
// Reads the stored form: fields split at ";", blanks around a field removed, each number from 0 to 31 a member. A
// field that is no number (an empty one included) is skipped, so that a damaged stored value never fails a read.
TWTWarningTypes WTTagsToWarnings(const std::string& text);

bool WTWarningTypeIsError(int warningtype);
bool WTWarningTypeIsWarning(int warningtype);
bool WTWarningTypeIsInfo(int warningtype);
bool WTWarningsContainError(TWTWarningTypes warnings);
bool WTWarningsContainWarning(TWTWarningTypes warnings);
bool WTWarningsContainInfo(TWTWarningTypes warnings);
int WTGetWarningTypeImageIndex(int warningtype);
// The first member (ascending) whose class is not information decides; information only or empty: 174.
int WTGetWarningsImageIndex(TWTWarningTypes warnings);

// The presence state of the punch clock.
enum TWTPresencestate : std::uint8_t { wtpsUnknown, wtpsPresent, wtpsAway, wtpsBreak };
// The approval state of a month's daily totals.
enum TWTWorktimetotalApprovalstate : std::uint8_t {
    wtwtasUnknown,
    wtwtasConfirmed,
    wtwtasApproved,
    wtwtasAccounted,
    wtwtasRejected
};

// The display texts of the other enumerations; other values give the empty text.
void WTGetStampDeviceText(int value, std::string& text);
void WTGetStampModeText(int value, std::string& text);
void WTGetCuthoursModeText(int value, std::string& text);
void WTGetNotifyhoursModeText(int value, std::string& text);
void WTGetApprovalstateText(int value, std::string& text);
void WTGetOvertimeAccounttypeName(int value, std::string& text);
void WTGetVacationaccountTypeText(int value, std::string& text);
// "unbekannt" for wtpsUnknown only when asked for (else empty); other values leave the text unchanged.
void WTGetPresenceStateText(int state, bool ShowUnknown, std::string& text);

} // namespace hl
