/*
 * Does whole-number arithmetic of unlimited size on a Boost cpp_int, fValue, and converts it to
 * and from decimal text, hexadecimal text, 64-bit integers and floating point. The arithmetic
 * methods store their result in the object they are called on. Unreadable text and non-finite
 * numbers become 0 without an error, whereas a zero divisor, a null source and a value too large
 * for 64 bits raise exceptions.
 */
#include "core/qdHLVLI.h"

#include "core/HLRunTime.h"

#include <cmath>
#include <limits>

namespace hl {

using boost::multiprecision::cpp_int;

void TVLI::Divide(const TVLI& x, const TVLI& y, TVLI& remainder) {
    // Tested before the divisor, so 0 divided by 0 gives 0 with remainder 0 and does not raise.
    if (x.fValue.is_zero()) {
        fValue = 0;
        remainder.fValue = 0;
        return;
    }
    if (y.fValue.is_zero()) throw EDivByZero("Divide by 0");
    // Results go to locals first, so x or y may be the same object as this or the remainder.
    // Dividing -7 by 2 gives -3, remainder -1.
    cpp_int q, r;
    boost::multiprecision::divide_qr(x.fValue, y.fValue, q, r); // truncates; r takes the sign of x
    fValue = std::move(q);
    remainder.fValue = std::move(r);
}

void TVLI::Divide(std::int64_t value, std::int64_t& remainder) {
    TVLI r;
    Divide(TVLI(*this), TVLI(value), r);
    // The remainder is smaller in magnitude than the 64-bit divisor, so this conversion cannot
    // overflow.
    remainder = r.AsInt64();
}

void TVLI::Power(const TVLI& x, std::uint32_t exponent) {
    fValue = boost::multiprecision::pow(x.fValue, exponent);
}

void TVLI::GCD(const TVLI& x, const TVLI& y) {
    fValue = boost::multiprecision::gcd(x.fValue, y.fValue);
}

void TVLI::ShiftLeft(std::uint32_t n) {
    const bool minus = fValue.sign() < 0;
    cpp_int magnitude = boost::multiprecision::abs(fValue) << n;
    fValue = minus ? cpp_int(-magnitude) : magnitude;
}

// Shifts the magnitude and restores the sign, which rounds toward zero: -5 shifted by 1 gives -2,
// not -3. Zero or negative counts change nothing.
void TVLI::ShiftRight(int n) {
    if (n <= 0) return;
    const bool minus = fValue.sign() < 0;
    cpp_int magnitude = boost::multiprecision::abs(fValue) >> n;
    fValue = minus ? cpp_int(-magnitude) : magnitude;
}

void TVLI::Assign(const TVLI* source) {
    if (!source) throw EAssignError("Can't assign nil");
    if (source != this) fValue = source->fValue;
}

int TVLI::CompareAbs(const TVLI& x) const {
    const cpp_int a = boost::multiprecision::abs(fValue), b = boost::multiprecision::abs(x.fValue);
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::string TVLI::AsString() const {
    return fValue.str();
}

// One character that is no digit discards everything read so far: "12a" gives 0, not 12. Empty
// text or a lone sign also ends as 0.
void TVLI::SetAsString(std::string_view text) {
    std::string t = Trim(text);
    bool minus = false;
    std::size_t at = 0;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        minus = t[0] == '-';
        at = 1;
    }
    cpp_int value = 0;
    for (; at < t.size(); ++at) {
        if (t[at] < '0' || t[at] > '9') {
            fValue = 0;
            return;
        }
        value = value * 10 + (t[at] - '0');
    }
    fValue = minus ? cpp_int(-value) : value;
}

// The sign is dropped, so -255 and 255 both give "$FF" or "$ff", depending on HexDigitChar. Digits
// come out lowest first and are therefore inserted at the front.
std::string TVLI::AsHex() const {
    const cpp_int magnitude = boost::multiprecision::abs(fValue);
    std::string digits;
    if (magnitude.is_zero()) digits = "0";
    cpp_int rest = magnitude;
    while (!rest.is_zero()) {
        digits.insert(digits.begin(), HexDigitChar(static_cast<unsigned>(rest & 15)));
        rest >>= 4;
    }
    return "$" + digits;
}

// The leading "$" is optional. A minus sign counts as an invalid digit and makes the value 0.
void TVLI::SetAsHex(std::string_view text) {
    std::string t = Trim(text);
    if (!t.empty() && t[0] == '$') t.erase(0, 1);
    cpp_int value = 0;
    for (char c : t) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            fValue = 0;
            return;
        }
        value = (value << 4) | digit;
    }
    fValue = value;
}

std::int64_t TVLI::AsInt64() const {
    if (fValue > std::numeric_limits<std::int64_t>::max() || fValue < std::numeric_limits<std::int64_t>::min())
        throw EIntOverflow("Integer overflow");
    return fValue.convert_to<std::int64_t>();
}

std::int32_t TVLI::AsInteger() const {
    return static_cast<std::int32_t>(AsInt64());
}

// The fraction is cut off toward zero: 2.9 gives 2 and -2.9 gives -2.
void TVLI::SetAsFloat(double value) {
    if (!std::isfinite(value)) {
        fValue = 0;
        return;
    }
    fValue = cpp_int(std::trunc(value));
}

} // namespace hl
