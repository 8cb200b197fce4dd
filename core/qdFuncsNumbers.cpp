#include "core/qdFuncsNumbers.h"

#include "core/HLClock.h"
#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"

#include <unicode/dcfmtsym.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace hl {

namespace {

// The moment this unit was loaded.
const Clock::TimePoint programStart = Clock::NowPoint();

// The duration words are texts of the user-interface language; the German source texts stand until the
// language layer supplies its translation.
std::string UiText(std::string_view german) {
    return std::string(german);
}

int ClampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An integer with leading blanks ignored; 0 for anything else that is no integer (also trailing blanks).
std::int64_t LeadingBlanksInt(std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (part.empty() || static_cast<unsigned char>(part.back()) <= ' ') return 0;
    int value = 0;
    return TryStrToInt(part, value) ? value : 0;
}

} // namespace

// --- rounding ------------------------------------------------------------------------------------

Currency RoundCurrency(int decimals, Currency amount) {
    if (decimals >= 4 || amount.Raw() == 0) return amount;
    if (decimals < -3) throw EInvalidArgument(Format("RoundCurrency(,%d): invalid arg", decimals));
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    const __int128 v = amount.Raw();
    __int128 rounded = v > 0 ? (v + step / 2) / step * step : (v - step / 2) / step * step;
    // At the very ends of the range the rounded value may not fit; the nearest step towards zero does.
    if (rounded > std::numeric_limits<std::int64_t>::max()) rounded -= step;
    if (rounded < std::numeric_limits<std::int64_t>::min()) rounded += step;
    return Currency::FromRaw(static_cast<std::int64_t>(rounded));
}

double RoundHalfAwayFromZero(double number) {
    const double whole = std::trunc(number);
    return whole + std::trunc(2 * (number - whole));
}

double RoundToDecimals(int decimals, double number) {
    // 10^|decimals| is exact up to 22 digits; dividing by it stands for multiplying by 10^decimals.
    const double power = std::pow(10.0, std::abs(decimals));
    if (decimals >= 0) return RoundHalfAwayFromZero(number * power) / power;
    return RoundHalfAwayFromZero(number / power) * power;
}

int CompareCurrencyCents(Currency a, Currency b) {
    const std::int64_t ra = RoundCurrency(2, a).Raw(), rb = RoundCurrency(2, b).Raw();
    const __int128 difference = static_cast<__int128>(ra) - rb;
    if (difference >= -90 && difference <= 90) return 0; // 0.009 in ten-thousandths
    return difference < 0 ? -1 : 1;
}

// --- number texts --------------------------------------------------------------------------------

std::string FloatToDotText(double number) {
    std::string text = FloatToStr(number, FormatSettings());
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

double StrToFloatAnySeparator(std::string_view text, double fallback) {
    const TFormatSettings& fs = FormatSettings();
    std::string s(text);
    for (char& c : s)
        if (c == ',' || c == '.') c = fs.DecimalSeparator;
    return StrToFloatDef(Trim(s), fallback, fs);
}

bool IsNumber(std::string_view text) {
    int i = 0;
    double d = 0;
    return TryStrToInt(text, i) || TryStrToFloat(text, d, FormatSettings());
}

bool IsDateTimeStr(std::string_view text) {
    TDateTime value = 0;
    return TryStrToDateTime(text, value, FormatSettings());
}

// --- durations -----------------------------------------------------------------------------------

bool ParseDuration(std::string_view text, int& hours, int& minutes, int threshold) {
    const TFormatSettings& fs = FormatSettings();
    std::int64_t h = 0, m = 0, days = 0;
    std::string s = AnsiLowerCase(Trim(text));

    // Unit words, each with the blank before it, in this order.
    const std::pair<std::string, const char*> words[] = {
        {UiText("vorher"), ""},   {UiText("min."), "m"}, {UiText("Minuten"), "m"}, {"h", "h"},
        {UiText("Stunden"), "h"}, {UiText("Std."), "h"}, {UiText("Tage"), "d"},    {UiText("Tag"), "d"},
        {UiText("Tg."), "d"},     {UiText("T"), "d"},    {UiText("Wochen"), "w"},  {UiText("Woche"), "w"},
    };
    for (const auto& [word, unit] : words) s = StringReplaceAll(s, " " + word, unit, true);

    const char sep = fs.DecimalSeparator;
    if (sep == '.') std::replace(s.begin(), s.end(), ',', '.');
    if (sep == ',') std::replace(s.begin(), s.end(), '.', ',');

    const bool negative = !s.empty() && s[0] == '-';
    const size_t colon = s.find(':');
    const bool hasSeparator = s.find(sep) != std::string::npos;
    if (colon != std::string::npos) {
        h = LeadingBlanksInt(std::string_view(s).substr(0, colon));
        m = LeadingBlanksInt(std::string_view(s).substr(colon + 1, 2));
    } else if (s.find_first_of("wdhm") != std::string::npos && !hasSeparator) {
        // Each unit's number is cut off the front at its letter. The minus sign belongs to the whole
        // duration ("-1d 2h" is 26 hours back), so the units are read without it.
        std::string_view rest = s;
        if (negative) rest.remove_prefix(1);
        auto take = [&rest](char unit, std::int64_t& value) -> bool {
            const size_t at = rest.find(unit);
            if (at == std::string_view::npos) return false;
            value = LeadingBlanksInt(rest.substr(0, at));
            rest.remove_prefix(at + 1);
            return true;
        };
        std::int64_t n = 0;
        if (take('w', n)) h += 168 * n;
        if (take('d', n)) h += 24 * n;
        if (take('h', n)) h += n;
        if (take('m', n)) m = n;
        if (negative) h = -h;
    } else {
        std::int64_t total = 0;
        if (hasSeparator) {
            const size_t letterH = s.find('h');
            double decimalHours = 0;
            if (!TryStrToFloat(std::string_view(s).substr(0, letterH), decimalHours, fs)) decimalHours = 0;
            const double rounded = std::nearbyint(decimalHours * 60); // halves to the even minute
            total = std::fabs(rounded) < 9e18 ? static_cast<std::int64_t>(rounded) : 0;
        } else {
            int n = 0;
            if (!TryStrToInt(s, n)) n = 0;
            const bool asMinutes = threshold == -1 || (threshold != 0 && n <= threshold);
            total = asMinutes ? n : static_cast<std::int64_t>(n) * 60;
        }
        if (total > 0) {
            days = total / 1440;
            h = total % 1440 / 60;
            m = total % 60;
        } else {
            m = total;
        }
    }
    if (negative && m > 0) m = -m;
    h = days * 24 + h + m / 60;
    m = m % 60;
    hours = ClampToInt(h);
    minutes = static_cast<int>(m);
    return true;
}

int DurationTextToMinutes(std::string_view text, int threshold) {
    int hours = 0, minutes = 0;
    ParseDuration(text, hours, minutes, threshold);
    return ClampToInt(static_cast<std::int64_t>(hours) * 60 + minutes);
}

// --- sizes and elapsed times ---------------------------------------------------------------------

std::string FormatByteSize(std::int64_t bytes) {
    try {
        const TFormatSettings& fs = FormatSettings();
        if (bytes >= 1073741824) return FormatV("%.1f GB", {static_cast<double>(bytes) / 1073741824.0}, fs);
        if (bytes >= 1048576) return FormatV("%.1f MB", {static_cast<double>(bytes) / 1048576.0}, fs);
        if (bytes < 1024) return IntToStr(bytes) + " Byte";
        return FormatV("%.1f KB", {static_cast<double>(bytes) / 1024.0}, fs);
    } catch (...) {
        return "?";
    }
}

std::string FormatElapsed(TDateTime duration) {
    const double ms = std::fabs(duration) * MSecsPerDay;
    if (!std::isfinite(ms) || ms >= 9e18) return "?";
    const std::int64_t total = std::llround(ms);
    const std::string sign = duration < 0 && total > 0 ? "-" : "";
    auto two = [](std::int64_t v) { return Format("%.2d", static_cast<long long>(v)); };
    constexpr std::int64_t msPerDay = 86400000, msPerHour = 3600000, msPerMinute = 60000;
    if (total >= msPerDay) return sign + two(total / msPerDay) + "d " + two(total % msPerDay / msPerHour) + "h";
    if (total >= msPerHour) return sign + two(total / msPerHour) + "h:" + two(total % msPerHour / msPerMinute) + "m";
    return sign + two(total / msPerMinute) + "m:" + two(total % msPerMinute / 1000) + "s";
}

std::string GetCurrencySymbol(int localeId) {
    if (localeId <= 0) return std::string();
    char name[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(static_cast<uint32_t>(localeId), name, sizeof name, &status);
    if (U_FAILURE(status) || name[0] == '\0') return std::string();
    status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(name), status);
    if (U_FAILURE(status)) return std::string();
    std::string symbol;
    symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol).toUTF8String(symbol);
    return Utf8Copy(symbol, 1, 7);
}

// --- program run time ----------------------------------------------------------------------------

TDateTime ProgramStartTime() {
    return TimePointToLocalDateTime(programStart);
}

bool IsRunningLongerThan(int seconds) {
    return Clock::NowPoint() > programStart + std::chrono::seconds(seconds);
}

} // namespace hl
