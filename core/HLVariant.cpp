/*
 * Converts a variant's value to the type a caller asks for, leaving the variant itself unchanged.
 * Each conversion switches on Kind() and then takes that alternative out of fValue, so the two
 * have to agree. Null gives the target's zero, false or empty value instead of an error. Text is
 * parsed, and text that does not parse, like a number out of the target's range, ends in the
 * EConvertError that CastError builds.
 */
#include "core/HLVariant.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"

#include <cmath>
#include <limits>

namespace hl {

namespace {

// These names go into the error messages and differ from the enumerators: Integer reads as Int64,
// Text as String. The switch has no default, so a compiler that checks enum switches can point out
// a new kind.
const char* KindName(VariantKind kind) {
    switch (kind) {
    case VariantKind::Null:
        return "Null";
    case VariantKind::Integer:
        return "Int64";
    case VariantKind::Float:
        return "Double";
    case VariantKind::Currency:
        return "Currency";
    case VariantKind::DateTime:
        return "Date";
    case VariantKind::Boolean:
        return "Boolean";
    case VariantKind::Text:
        return "String";
    }
    return "Unknown";
}

// Only builds the exception; the caller throws it, which lets the compiler see that the path ends
// there.
EConvertError CastError(VariantKind from, VariantKind to) {
    return EConvertError(std::string("Could not convert variant of type (") + KindName(from) + ") into type (" +
                         KindName(to) + ")");
}

// Rounds halves to even; out of the 64-bit range is an error.
std::int64_t RoundToInt64(double value, VariantKind from) {
    const double r = std::nearbyint(value);
    // The upper bound is excluded because 2^63 is one more than the largest 64-bit integer, while
    // -2^63 is itself valid. NaN would pass both comparisons, hence isfinite. Without the check
    // the cast below would be undefined for such values.
    if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        throw CastError(from, VariantKind::Integer);
    return static_cast<std::int64_t>(r);
}

// The run-time library's Boolean as a number: true is -1.
constexpr std::int64_t BoolNumber(bool b) {
    return b ? -1 : 0;
}

// The return value says whether the text was a Boolean word at all; result is written only then.
bool TextIsBool(const std::string& text, bool& result) {
    if (SameText(text, "True")) {
        result = true;
        return true;
    }
    if (SameText(text, "False")) {
        result = false;
        return true;
    }
    return false;
}

} // namespace

std::int64_t Variant::AsInteger() const {
    switch (Kind()) {
    case VariantKind::Null:
        return 0;
    case VariantKind::Integer:
        return std::get<std::int64_t>(fValue);
    case VariantKind::Float:
        return RoundToInt64(std::get<double>(fValue), Kind());
    case VariantKind::Currency: {
        const std::int64_t raw = std::get<Currency>(fValue).Raw();
        std::int64_t q = raw / Currency::Scale;
        const std::int64_t r = raw % Currency::Scale;
        // Rounds halves to even in whole numbers, without passing through a double. Division
        // truncates toward zero, so r has the sign of raw: 2.5 gives q = 2 and stays 2, 3.5 gives
        // 3 and becomes 4, -3.5 becomes -4. The step takes its sign from raw because q may be 0,
        // as for -0.7, which becomes -1.
        const std::int64_t twice = (r < 0 ? -r : r) * 2;
        if (twice > Currency::Scale || (twice == Currency::Scale && q % 2 != 0)) q += raw < 0 ? -1 : 1;
        return q;
    }
    case VariantKind::DateTime:
        return RoundToInt64(std::get<DateTimeBox>(fValue).value, Kind());
    case VariantKind::Boolean:
        return BoolNumber(std::get<bool>(fValue));
    case VariantKind::Text: {
        const std::string& text = std::get<std::string>(fValue);
        std::int64_t i;
        // Whole numbers are tried first, since a double cannot hold every integer beyond 2^53
        // exactly. Text with a fraction is then rounded like a Float, and "True" gives -1.
        if (TryStrToInt64(text, i)) return i;
        double d;
        if (TryStrToFloat(text, d)) return RoundToInt64(d, Kind());
        bool b;
        if (TextIsBool(text, b)) return BoolNumber(b);
        throw CastError(Kind(), VariantKind::Integer);
    }
    }
    return 0;
}

double Variant::AsFloat(const TFormatSettings& fs) const {
    switch (Kind()) {
    case VariantKind::Null:
        return 0;
    case VariantKind::Integer:
        return static_cast<double>(std::get<std::int64_t>(fValue));
    case VariantKind::Float:
        return std::get<double>(fValue);
    case VariantKind::Currency:
        return std::get<Currency>(fValue).ToDouble();
    case VariantKind::DateTime:
        return std::get<DateTimeBox>(fValue).value;
    case VariantKind::Boolean:
        return static_cast<double>(BoolNumber(std::get<bool>(fValue)));
    case VariantKind::Text: {
        const std::string& text = std::get<std::string>(fValue);
        double d;
        if (TryStrToFloat(text, d, fs)) return d;
        bool b;
        if (TextIsBool(text, b)) return static_cast<double>(BoolNumber(b));
        throw CastError(Kind(), VariantKind::Float);
    }
    }
    return 0;
}

Currency Variant::AsCurrency(const TFormatSettings& fs) const {
    constexpr std::int64_t maxUnits = std::numeric_limits<std::int64_t>::max() / Currency::Scale;
    switch (Kind()) {
    case VariantKind::Null:
        return Currency();
    case VariantKind::Integer: {
        const std::int64_t v = std::get<std::int64_t>(fValue);
        // Keeps the value times Currency::Scale within 64 bits.
        if (v > maxUnits || v < -maxUnits) throw CastError(Kind(), VariantKind::Currency);
        return Currency::FromInt(v);
    }
    case VariantKind::Currency:
        return std::get<Currency>(fValue);
    case VariantKind::Boolean:
        return Currency::FromInt(BoolNumber(std::get<bool>(fValue)));
    case VariantKind::Text: {
        const std::string& text = std::get<std::string>(fValue);
        Currency c;
        if (TryStrToCurr(text, c, fs)) return c;
        bool b;
        if (TextIsBool(text, b)) return Currency::FromInt(BoolNumber(b));
        throw CastError(Kind(), VariantKind::Currency);
    }
    case VariantKind::Float:
    case VariantKind::DateTime: {
        // Neither kind is text, so AsFloat parses nothing here and fs has no effect.
        const double v = AsFloat(fs);
        // NaN compares false with everything and would slip past the range test alone, so isfinite
        // comes first.
        if (!std::isfinite(v) || std::fabs(v) >= static_cast<double>(maxUnits))
            throw CastError(Kind(), VariantKind::Currency);
        return Currency::FromDouble(v);
    }
    }
    return Currency();
}

TDateTime Variant::AsDateTime(const TFormatSettings& fs) const {
    switch (Kind()) {
    case VariantKind::Null:
        return 0;
    case VariantKind::DateTime:
        return std::get<DateTimeBox>(fValue).value;
    case VariantKind::Text: {
        TDateTime result;
        if (TryStrToDateTime(std::get<std::string>(fValue), result, fs)) return result;
        throw CastError(Kind(), VariantKind::DateTime);
    }
    default:
        // The other kinds become a date through their number, so Boolean true is the date value
        // -1.
        return AsFloat(fs);
    }
}

bool Variant::AsBoolean() const {
    switch (Kind()) {
    case VariantKind::Null:
        return false;
    case VariantKind::Integer:
        return std::get<std::int64_t>(fValue) != 0;
    case VariantKind::Float:
        return std::get<double>(fValue) != 0;
    case VariantKind::Currency:
        // Tests the scaled number, so an amount below one unit, such as 0.5, is true as well.
        return std::get<Currency>(fValue).Raw() != 0;
    case VariantKind::DateTime:
        return std::get<DateTimeBox>(fValue).value != 0;
    case VariantKind::Boolean:
        return std::get<bool>(fValue);
    case VariantKind::Text: {
        bool b;
        // Unlike the numeric conversions, this leaves the choice of accepted words to
        // TryStrToBool, not TextIsBool.
        if (TryStrToBool(std::get<std::string>(fValue), b)) return b;
        throw CastError(Kind(), VariantKind::Boolean);
    }
    }
    return false;
}

// The one conversion here that throws no CastError. fs shapes floats, currencies and dates;
// integers, Booleans and text come out the same whatever it holds.
std::string Variant::AsString(const TFormatSettings& fs) const {
    switch (Kind()) {
    case VariantKind::Null:
        return std::string();
    case VariantKind::Integer:
        return IntToStr(std::get<std::int64_t>(fValue));
    case VariantKind::Float:
        return FloatToStr(std::get<double>(fValue), fs);
    case VariantKind::Currency:
        return CurrToStr(std::get<Currency>(fValue), fs);
    case VariantKind::DateTime:
        return DateTimeToStr(std::get<DateTimeBox>(fValue).value, fs);
    case VariantKind::Boolean:
        return BoolToStr(std::get<bool>(fValue), true);
    case VariantKind::Text:
        return std::get<std::string>(fValue);
    }
    return std::string();
}

} // namespace hl
