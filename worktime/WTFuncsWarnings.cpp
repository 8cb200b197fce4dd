/*
 * Turns warning types and sets of them into German display texts, stored tags, classes and image
 * indexes, and reads the tags back into a set. Walks through a set go from 0 to WTWarningTypeLast,
 * so the numeric order of the types fixes the order of texts and tags and which member picks the
 * image. The image functions build on the three class tests. The remaining functions look up a
 * value's text, and text results go into a string passed in by the caller.
 */
#include "worktime/WTFuncsWarnings.h"

#include "core/qdStringHelpers.h"

#include <array>
#include <span>
#include <string_view>

namespace hl {

namespace {
// The position in the table is the numeric value of the type, so a new type needs its text at the
// same place. The length comes from WTWarningTypeLast: one text too many does not compile, but a
// missing one leaves an empty text at the end.
constexpr std::array<std::string_view, WTWarningTypeLast + 1> kWarningTexts = {
    "Kernzeitanfang",
    "Kernzeitende",
    "Rahmenzeitanfang",
    "Rahmenzeitende",
    "Pausenanfang",
    "Pausenende",
    "Gleitzeitstart",
    "Gleitzeitende",
    "Arbeitet am Feiertag",
    "Kein Arbeitstag",
    "Krank am Feiertag",
    "Gesetzliche Pflichtpause nicht erreicht",
    "Maximale Pause überschritten",
    "Krank ohne AU",
    "Feiertag",
    "Nicht ausgestempelt",
    "Keine Zeiten",
    "Maximale Arbeitsstunden überschritten",
    "Minimale Pauseneinheit unterschritten",
    "Zuschlag Spätarbeit",
    "Zuschlag Feiertag/Wochenende",
    "Keine Beschäftigung",
    "Arbeitet an Urlaubstag",
    "Krank AU wird nachgeliefert",
    "Feiertag ½",
};

// The range is checked before the index is used; with four texts, 3 is the last value that finds
// one.
void TextOf(std::span<const std::string_view> texts, int value, std::string& text) {
    text = value >= 0 && value < static_cast<int>(texts.size()) ? std::string(texts[value]) : std::string();
}

template <class TTest> bool ContainsAny(TWTWarningTypes warnings, TTest test) {
    for (int m = 0; m <= WTWarningTypeLast; ++m)
        if (warnings.Contains(m) && test(m)) return true;
    return false;
}
} // namespace

void WTGetWarningTypeText(int warningtype, std::string& text) {
    TextOf(kWarningTexts, warningtype, text);
}

void WTGetWarningsText(TWTWarningTypes warnings, std::string& text) {
    text.clear();
    for (int m = 0; m <= WTWarningTypeLast; ++m) {
        if (!warnings.Contains(m)) continue;
        if (!text.empty()) text += ", ";
        text += kWarningTexts[m];
    }
}

void WTWarningsToTags(TWTWarningTypes warnings, std::string& text) {
    text.clear();
    for (int m = 0; m <= WTWarningTypeLast; ++m) {
        if (!warnings.Contains(m)) continue;
        if (!text.empty()) text += ";";
        text += std::to_string(m);
    }
}

TWTWarningTypes WTTagsToWarnings(const std::string& text) {
    TWTWarningTypes result;
    std::size_t start = 0;
    // The bound includes text.size(), so a text ending in ";" yields one more, empty field, which
    // is skipped below. For "0;11" the fields start at 0 and 2, then start becomes 5 and the loop
    // ends.
    while (!text.empty() && start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string field = TrimBlanks(std::string_view(text).substr(start, end - start));
        int number = 0;
        bool digits = !field.empty();
        // A leading sign is passed over only when more characters follow, so a lone "-" fails the
        // digit test.
        for (std::size_t k = (field.size() > 1 && (field[0] == '-' || field[0] == '+')) ? 1 : 0; k < field.size(); ++k)
            digits = digits && field[k] >= '0' && field[k] <= '9';
        // At most nine characters keep the number within a 32-bit int, so std::stoi cannot go out
        // of range. After the cut to one byte, "256" becomes member 0, while "-1" becomes 255 and
        // is dropped.
        if (digits && field.size() <= 9) {
            number = std::stoi(field);
            // The type is one byte: its low eight bits count.
            const int member = static_cast<int>(static_cast<std::uint8_t>(number));
            if (member < 32) result.Include(member);
        }
        start = end + 1;
    }
    return result;
}

bool WTWarningTypeIsError(int warningtype) {
    return warningtype == wtwtNotStampedOut || warningtype == wtwtNotStampedAtAll ||
           warningtype == wtwtMaximumworkHoursExceeded || warningtype == wtwtHasNoEmployment;
}
// The range test takes in types 0 to 12 by their order in the enumeration, so a type inserted
// among them becomes a warning without a change here.
bool WTWarningTypeIsWarning(int warningtype) {
    return (warningtype >= wtwtCoreTimeStart && warningtype <= wtwtBreakTimeMaximumDurationExeeded) ||
           warningtype == wtwtBreakTimeBelowMinimumUnit || warningtype == wtwtWorksOnVacation;
}
// Information is what the other two classes leave over, apart from the holiday types: 13, 19, 20
// and 23. A type appended to the enumeration lands here until another test names it.
bool WTWarningTypeIsInfo(int warningtype) {
    return warningtype >= 0 && warningtype <= WTWarningTypeLast && !WTWarningTypeIsError(warningtype) &&
           !WTWarningTypeIsWarning(warningtype) && warningtype != wtwtHoliday && warningtype != wtwtHolidayHalfday;
}
bool WTWarningsContainError(TWTWarningTypes warnings) {
    return ContainsAny(warnings, WTWarningTypeIsError);
}
bool WTWarningsContainWarning(TWTWarningTypes warnings) {
    return ContainsAny(warnings, WTWarningTypeIsWarning);
}
bool WTWarningsContainInfo(TWTWarningTypes warnings) {
    return ContainsAny(warnings, WTWarningTypeIsInfo);
}

int WTGetWarningTypeImageIndex(int warningtype) {
    if (WTWarningTypeIsError(warningtype)) return WTImageIndexError;
    if (WTWarningTypeIsWarning(warningtype)) return WTImageIndexWarning;
    if (WTWarningTypeIsInfo(warningtype)) return WTImageIndexInfo;
    return WTImageIndexNone;
}

int WTGetWarningsImageIndex(TWTWarningTypes warnings) {
    for (int m = 0; m <= WTWarningTypeLast; ++m) {
        if (!warnings.Contains(m)) continue;
        const int index = WTGetWarningTypeImageIndex(m);
        // The lowest number decides, not the class: {0, 15} gives 198 from type 0, while {13, 15}
        // passes over 13 and gives 200.
        if (index != WTImageIndexInfo) return index;
    }
    return WTImageIndexInfo;
}

void WTGetStampDeviceText(int value, std::string& text) {
    static constexpr std::string_view kTexts[] = {"PC", "Web", "Terminal", "Nachtrag"};
    TextOf(kTexts, value, text);
}
void WTGetStampModeText(int value, std::string& text) {
    static constexpr std::string_view kTexts[] = {"", "Pause", "Dienstgang"};
    TextOf(kTexts, value, text);
}
void WTGetCuthoursModeText(int value, std::string& text) {
    static constexpr std::string_view kTexts[] = {"Aus", "Monat", "Quartal", "Halbjahr", "Jahr"};
    TextOf(kTexts, value, text);
}
void WTGetNotifyhoursModeText(int value, std::string& text) {
    static constexpr std::string_view kTexts[] = {"Aus", "Rot markieren", "Mitarbeiterhinweis",
                                                  "Hinweis an Verwaltung"};
    TextOf(kTexts, value, text);
}
void WTGetApprovalstateText(int value, std::string& text) {
    static constexpr std::string_view kTexts[] = {"Offen", "Bestätigt", "Genehmigt", "Abgeschlossen", "Abgelehnt"};
    TextOf(kTexts, value, text);
}
void WTGetOvertimeAccounttypeName(int value, std::string& text) {
    static constexpr std::string_view kTexts[] = {"Überstunden", "Gleitzeit", "Konjunktur", "Jahresarbeitszeit",
                                                  "Lebensarbeitszeit"};
    TextOf(kTexts, value, text);
}
void WTGetVacationaccountTypeText(int value, std::string& text) {
    static constexpr std::string_view kTexts[] = {"Stunden", "Tage"};
    TextOf(kTexts, value, text);
}
void WTGetPresenceStateText(int state, bool ShowUnknown, std::string& text) {
    switch (state) {
    case wtpsUnknown:
        text = ShowUnknown ? "unbekannt" : "";
        break;
    case wtpsPresent:
        text = "Anwesend";
        break;
    case wtpsAway:
        text = "Abwesend";
        break;
    case wtpsBreak:
        text = "Pause";
        break;
    default:
        break;
    }
}

} // namespace hl
