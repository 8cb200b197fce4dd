#pragma once
// Currency: fixed point with four decimals, kept as a 64-bit count of ten-thousandths.
#include <compare>
#include <cstdint>

namespace hl {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(std::int64_t raw) {
        Currency c;
        c.fRaw = raw;
        return c;
    }
    static constexpr Currency FromInt(std::int64_t units) { return FromRaw(units * Scale); }
    // Rounds the value as written in decimal to the nearest ten-thousandth, halves to even. A value beyond the
    // range gives the nearest end of the range, an infinite or undefined one 0.
    static Currency FromDouble(double value);

    constexpr std::int64_t Raw() const { return fRaw; }
    double ToDouble() const { return static_cast<double>(fRaw) / Scale; }

    constexpr Currency operator-() const { return FromRaw(-fRaw); }
    constexpr Currency operator+(Currency o) const { return FromRaw(fRaw + o.fRaw); }
    constexpr Currency operator-(Currency o) const { return FromRaw(fRaw - o.fRaw); }
    Currency& operator+=(Currency o) {
        fRaw += o.fRaw;
        return *this;
    }
    Currency& operator-=(Currency o) {
        fRaw -= o.fRaw;
        return *this;
    }
    // Products and quotients are rounded back to four decimals, halves to even.
    Currency operator*(Currency o) const;
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t fRaw = 0;
};

} // namespace hl
