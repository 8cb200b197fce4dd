#include "core/HLCurrency.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace hl {

Currency Currency::FromDouble(double value) {
    // Round the value as it reads in decimal (the shortest text that gives the same double), so that 0.00015
    // becomes 0.0002 and not the 0.0001 that its binary neighbour 0.000149999... would give.
    if (!std::isfinite(value)) return Currency();
    // Beyond the range (about 9.2e14 either way): the nearest end of it.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (value >= 1e15 || value <= -1e15) return FromRaw(value < 0 ? kMin : kMax);
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return FromRaw(static_cast<std::int64_t>(std::nearbyint(value * Scale)));
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    const bool negative = !text.empty() && text[0] == '-';
    __int128 units = 0;
    int decimals = -1; // digits seen after the point, -1 before it
    int roundDigit = -1;
    bool restNonZero = false;
    for (char c : text.substr(negative ? 1 : 0)) {
        if (c == '.') {
            decimals = 0;
            continue;
        }
        const int digit = c - '0';
        if (decimals < 0) {
            units = units * 10 + digit;
        } else if (decimals < 4) {
            units = units * 10 + digit;
            ++decimals;
        } else if (roundDigit < 0) {
            roundDigit = digit;
        } else if (digit != 0) {
            restNonZero = true;
        }
    }
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) units *= 10;
    if (roundDigit > 5 || (roundDigit == 5 && (restNonZero || units % 2 != 0))) ++units;
    const __int128 raw = negative ? -units : units;
    if (raw > kMax) return FromRaw(kMax);
    if (raw < kMin) return FromRaw(kMin);
    return FromRaw(static_cast<std::int64_t>(raw));
}

Currency Currency::operator*(Currency o) const {
    // raw * raw / Scale, rounded halves to even, without overflow for ordinary amounts.
    const __int128 product = static_cast<__int128>(fRaw) * o.fRaw;
    __int128 q = product / Scale;
    const __int128 r = product % Scale;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > Scale || (twice == Scale && (q % 2 != 0))) q += (product < 0 ? -1 : 1);
    return FromRaw(static_cast<std::int64_t>(q));
}

Currency Currency::operator*(double factor) const {
    return FromDouble(ToDouble() * factor);
}
Currency Currency::operator/(double divisor) const {
    return FromDouble(ToDouble() / divisor);
}

} // namespace hl
