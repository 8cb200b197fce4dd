#include "core/HLFuncsQuickEntry.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace hl {
namespace {

// The words of the German resources.
constexpr std::string_view kDayAfterTomorrow = "Übermorgen";
constexpr std::string_view kTomorrow = "Morgen";
constexpr std::string_view kYesterday = "Gestern";
constexpr std::string_view kToday = "Heute";
constexpr std::string_view kIn = "in";
constexpr std::string_view kDays = "Tagen";
constexpr std::string_view kWeeks = "Wochen";
constexpr std::string_view kOClock = "Uhr";
constexpr std::string_view kDayWord = "Tage?n?";
// ISO weekday 1 (Monday) .. 7 (Sunday).
constexpr std::array<std::string_view, 7> kLongDayNames{"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                                        "Freitag", "Samstag",  "Sonntag"};

// The groups of one match (0 = the whole match) and where the match lies in the text.
struct Groups : std::vector<std::string> {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// One compiled pattern, caseless, on UTF-8 text with Unicode word and digit classes.
class Pattern {
public:
    explicit Pattern(const std::string& pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        fCode.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                  PCRE2_CASELESS | PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr));
        if (!fCode) throw Exception("Invalid quick-entry pattern: " + pattern);
    }

    // The groups (0 = whole match) of every match, in order.
    std::vector<Groups> Matches(const std::string& text) const {
        std::vector<Groups> result;
        std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
            pcre2_match_data_create_from_pattern(fCode.get(), nullptr), &pcre2_match_data_free);
        PCRE2_SIZE start = 0;
        const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
        while (start <= text.size()) {
            const int rc = pcre2_match(fCode.get(), subject, text.size(), start, 0, data.get(), nullptr);
            if (rc < 0) break;
            const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
            Groups groups;
            groups.begin = ovector[0];
            groups.end = ovector[1];
            for (int i = 0; i < rc; ++i) {
                if (ovector[2 * i] == PCRE2_UNSET)
                    groups.emplace_back();
                else
                    groups.emplace_back(text.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]));
            }
            result.push_back(std::move(groups));
            if (ovector[1] > ovector[0]) {
                start = ovector[1];
            } else {
                // An empty match: step over one whole UTF-8 character.
                start = ovector[1] + 1;
                while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
            }
        }
        return result;
    }

    std::optional<Groups> First(const std::string& text) const {
        auto all = Matches(text);
        if (all.empty()) return std::nullopt;
        return std::move(all.front());
    }

    // The text with every match removed.
    std::string RemoveAll(const std::string& text) const {
        std::string result;
        std::size_t last = 0;
        for (const auto& groups : Matches(text)) {
            result.append(text, last, groups.begin - last);
            last = groups.end;
        }
        result.append(text, last, std::string::npos);
        return result;
    }

private:
    struct Free {
        void operator()(pcre2_code* code) const { pcre2_code_free(code); }
    };
    std::unique_ptr<pcre2_code, Free> fCode;
};

// The first match of the pattern, with the text cut of every match when asked.
std::optional<Groups> Take(const std::string& pattern, std::string& text, bool cut) {
    const Pattern compiled(pattern);
    auto groups = compiled.First(text);
    if (groups && cut) text = compiled.RemoveAll(text);
    return groups;
}

int ToInt(const std::string& digits) {
    return StrToIntDef(digits, 0);
}

// The first date from today on (today included) that falls on the ISO weekday.
TDateTime NextWeekday(TDateTime today, int weekday) {
    return today + ((weekday - GetISODayOfWeek(today)) + 7) % 7;
}

std::string Strip(std::string_view text, char drop) {
    std::string result;
    for (char c : text)
        if (c != drop) result += c;
    return result;
}

TDateTime ParseTime(std::string& text, bool cut, std::string_view lead) {
    const std::string hours = "((20|21|22|23|[01]\\d|\\d)";
    const std::string prefix = "\\b" + std::string(lead) + "\\s?" + hours;
    auto groups = Take(prefix + "([:\\.][0-5]\\d))", text, cut);
    if (!groups) groups = Take(prefix + "([:\\.]?[0-5]?\\d?))\\s" + std::string(kOClock), text, cut);
    if (!groups) return 0;
    std::string value = (*groups)[1];
    for (char& c : value)
        if (c == '.') c = ':';
    return StrToTime(value);
}

} // namespace

TDateTime HLParseQuickEntryDate(std::string& text, bool cut) {
    const TDateTime today = Date();
    if (auto groups = Take("((31|30|([12][0-9])|(0[1-9]))\\.((0[1-9])|(1[012]))\\.([0-9]{4})?)", text, cut)) {
        std::string value = (*groups)[1];
        if (value.size() < 8) value += std::to_string(YearOfDate(today));
        return StrToDate(value);
    }
    const std::array<std::pair<std::string_view, int>, 4> words{
        {{kDayAfterTomorrow, 2}, {kTomorrow, 1}, {kYesterday, -1}, {kToday, 0}}};
    for (const auto& [word, offset] : words)
        if (Take("\\b" + std::string(word) + "\\b", text, cut)) return today + offset;
    for (int weekday = 1; weekday <= 7; ++weekday)
        if (Take("\\s" + std::string(kLongDayNames[weekday - 1]) + "\\b", text, cut))
            return NextWeekday(today, weekday);
    for (int weekday = 1; weekday <= 7; ++weekday) {
        std::string shortName;
        GetDayTypeShortName(weekday, shortName);
        if (Take("\\b" + Strip(shortName, '.') + "\\.\\b", text, cut)) return NextWeekday(today, weekday);
    }
    const std::string in = "\\b" + std::string(kIn) + "\\s(\\d+)\\b\\s";
    if (auto groups = Take(in + std::string(kDays), text, cut)) return today + ToInt((*groups)[1]);
    if (auto groups = Take(in + std::string(kWeeks) + "?", text, cut)) return today + 7.0 * ToInt((*groups)[1]);
    return 0;
}

TDateTime HLParseQuickEntryTimeAt(std::string& text, bool cut) {
    return ParseTime(text, cut, "u?m?");
}

TDateTime HLParseQuickEntryTimeFrom(std::string& text, bool cut) {
    return ParseTime(text, cut, "v?o?n?");
}

TDateTime HLParseQuickEntryDateTime(std::string& text, bool cut) {
    TDateTime date = HLParseQuickEntryDate(text, cut);
    const TDateTime time = HLParseQuickEntryTimeAt(text, cut);
    if (date == 0 && time > 0) date = Date();
    text = Trim(text);
    return date + time;
}

int HLParseQuickEntryCount(std::string& text, bool cut) {
    if (auto groups = Take("\\b(\\d+)([x])(\\s?)", text, cut)) return ToInt((*groups)[1]);
    return 0;
}

double HLParseQuickEntryPercent(std::string& text, bool cut) {
    auto groups = Take("\\b\\s?(\\d*\\,?\\d+)(%)(\\s?)", text, cut);
    if (!groups) groups = Take("\\b\\s?(\\d*\\d+)(%)(\\s?)", text, cut);
    if (!groups) return 0;
    return StrToFloat((*groups)[1]);
}

int HLParseQuickEntryDays(std::string& text, bool cut, int n) {
    const Pattern compiled("\\b\\s?(\\d+)(\\s\\b" + std::string(kDayWord) + "\\b)(\\s?)");
    const auto matches = compiled.Matches(text);
    const std::size_t index = n > 1 ? static_cast<std::size_t>(n - 1) : 0;
    if (index >= matches.size()) return 0;
    if (cut) text = compiled.RemoveAll(text);
    return ToInt(matches[index][1]);
}

} // namespace hl
