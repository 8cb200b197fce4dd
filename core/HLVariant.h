#pragma once
// Variant: null, integer, float, currency, date-time, Boolean or text; the value of a field, a setting or a
// parameter. Conversions follow the run-time library: a null reads as 0, false or the empty text; a text that is
// no number raises EConvertError.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"

#include <cstdint>
#include <string>
#include <variant>

namespace hl {

enum class VariantKind { Null, Integer, Float, Currency, DateTime, Boolean, Text };

class Variant {
public:
    Variant() = default;
    Variant(int value) : fValue(static_cast<std::int64_t>(value)) {}
    Variant(std::int64_t value) : fValue(value) {}
    Variant(double value) : fValue(value) {}
    Variant(Currency value) : fValue(value) {}
    Variant(bool value) : fValue(value) {}
    Variant(std::string value) : fValue(std::move(value)) {}
    Variant(const char* value) : fValue(std::string(value)) {}
    static Variant FromDateTime(TDateTime value) {
        Variant v;
        v.fValue = DateTimeBox{value};
        return v;
    }
    static Variant Null() { return Variant(); }

    VariantKind Kind() const { return static_cast<VariantKind>(fValue.index()); }
    bool IsNull() const { return Kind() == VariantKind::Null; }

    std::int64_t AsInteger() const; // floats round halves to even
    double AsFloat(const TFormatSettings& fs = FormatSettings()) const;
    Currency AsCurrency(const TFormatSettings& fs = FormatSettings()) const;
    TDateTime AsDateTime(const TFormatSettings& fs = FormatSettings()) const;
    bool AsBoolean() const;
    std::string AsString(const TFormatSettings& fs = FormatSettings()) const;
    // The text of a text value (no conversion, no copy); null for every other kind.
    const std::string* Text() const { return std::get_if<std::string>(&fValue); }
    std::string* MutableText() { return std::get_if<std::string>(&fValue); }

    bool operator==(const Variant& other) const { return fValue == other.fValue; }

private:
    struct DateTimeBox {
        double value;
        bool operator==(const DateTimeBox&) const = default;
    };
    std::variant<std::monostate, std::int64_t, double, Currency, DateTimeBox, bool, std::string> fValue;
};

} // namespace hl
