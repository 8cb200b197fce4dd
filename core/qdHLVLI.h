#pragma once
// TVLI: a signed integer of any size (sign and magnitude), for numbers longer than 64 bits such as the
// MOD 97-10 check digits of IBANs and creditor references. The arithmetic runs on Boost.Multiprecision.
#include "core/HLException.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace hl {

class EAssignError : public Exception {
public:
    using Exception::Exception;
};
class EDivByZero : public Exception {
public:
    using Exception::Exception;
};
class EIntOverflow : public Exception {
public:
    using Exception::Exception;
};

class TVLI {
public:
    TVLI() = default;
    explicit TVLI(std::string_view decimal) { SetAsString(decimal); }
    explicit TVLI(std::int64_t value) : fValue(value) {}
    explicit TVLI(std::int32_t value) : fValue(value) {}

    void Add(std::int64_t value) { fValue += value; }
    void Add(const TVLI& y) { fValue += y.fValue; }
    void Add(const TVLI& x, const TVLI& y) { fValue = x.fValue + y.fValue; }
    void Subtract(std::int64_t value) { fValue -= value; }
    void Subtract(const TVLI& y) { fValue -= y.fValue; }
    void Subtract(const TVLI& x, const TVLI& y) { fValue = x.fValue - y.fValue; }
    void Multiply(std::int64_t value) { fValue *= value; }
    void Multiply(const TVLI& y) { fValue *= y.fValue; }
    void Multiply(const TVLI& x, const TVLI& y) { fValue = x.fValue * y.fValue; }
    // Quotient truncated toward zero into self, the remainder (sign of the dividend) into remainder. A dividend of
    // 0 gives 0 and 0 even for a divisor of 0; otherwise a divisor of 0 raises EDivByZero "Divide by 0".
    void Divide(const TVLI& x, const TVLI& y, TVLI& remainder);
    void Divide(const TVLI& y, TVLI& remainder) { Divide(TVLI(*this), y, remainder); }
    void Divide(std::int64_t value, std::int64_t& remainder);
    void Power(const TVLI& x, std::uint32_t exponent);
    void Power(std::uint32_t exponent) { Power(TVLI(*this), exponent); }
    void GCD(const TVLI& x, const TVLI& y);
    void GCD(const TVLI& y) { GCD(TVLI(*this), y); }
    void Sqr() { fValue *= fValue; }
    void Sqr(const TVLI& x) { fValue = x.fValue * x.fValue; }
    // The magnitude shifted by n bits; the sign stays (a shift to 0 leaves a positive 0).
    void ShiftLeft(std::uint32_t n);
    void ShiftRight(int n);
    void Abs() { fValue = boost::multiprecision::abs(fValue); }
    void Negate() { fValue = -fValue; }
    void Inc() { ++fValue; }
    void Dec() { --fValue; }
    void Clear() { fValue = 0; }
    // Raises EAssignError "Can't assign nil" for no source; assigning to itself does nothing.
    void Assign(const TVLI* source);

    int Compare(const TVLI& x) const { return fValue < x.fValue ? -1 : (fValue > x.fValue ? 1 : 0); }
    int CompareAbs(const TVLI& x) const;
    bool Equal(const TVLI& x) const { return fValue == x.fValue; }
    int Sign() const { return fValue.sign(); }
    bool Odd() const { return boost::multiprecision::bit_test(fValue, 0); }
    bool IsZero() const { return fValue.is_zero(); }

    std::string AsString() const;
    // Trimmed, optional sign, then digits; any other character makes the value 0.
    void SetAsString(std::string_view text);
    // "$" and the hexadecimal digits of the magnitude (upper case, no sign).
    std::string AsHex() const;
    // Trimmed, an optional leading "$", hexadecimal digits; a value that is not hexadecimal becomes 0.
    void SetAsHex(std::string_view text);
    // Raise EIntOverflow "Integer overflow" outside the range.
    std::int64_t AsInt64() const;
    std::int32_t AsInteger() const;
    double AsFloat() const { return fValue.convert_to<double>(); }
    void SetAsFloat(double value);

private:
    boost::multiprecision::cpp_int fValue;
};

} // namespace hl
