// SQL literals of values, identifier escapes, string concatenation and the display-name expression.
#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "data/HLFuncsDBCoreMacros.h"

#include <atomic>
#include <cstdio>

namespace hl {

namespace {

// The null start value is set at compile time, so a resolver installed by another file's static
// initialiser is not overwritten later. While it is null, HLDBMainKind answers hldbUnknown.
std::atomic<THLDBMainKindResolver> gMainKindResolver{nullptr};

// The result can still be hldbUnknown, when no resolver is set or the resolver itself knows no
// kind, so callers need a branch for it.
THLDBKind ResolveKind(THLDBKind kind) {
    return kind == hldbUnknown ? HLDBMainKind() : kind;
}

// Turns O'Brien into O''Brien; the enclosing apostrophes are left to the caller.
std::string DoubleApostrophes(std::string_view text) {
    std::string r;
    r.reserve(text.size() + 2);
    for (char c : text) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r;
}

std::string DateText(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

// yyyy-mm-dd hh:nn:ss, with ".zzz" when asked.
std::string DateTimeText(TDateTime value, bool msec) {
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    // Only non-negative parts take the hand-written way; a negative one goes to snprintf below,
    // which writes the sign.
    if (y >= 0 && mo >= 0 && d >= 0 && h >= 0 && mi >= 0 && s >= 0 && ms >= 0) {
        // written by hand: this runs for the moment macros of every statement
        std::string out;
        out.reserve(24);
        const int parts[] = {y, mo, d, h, mi, s, ms};
        // separators[i - 1] stands before parts[i]. With a count of 6 the loop ends after the
        // seconds, so neither the "." nor the milliseconds are written.
        const char separators[] = {'-', '-', ' ', ':', ':', '.'};
        const int count = msec ? 7 : 6;
        for (int i = 0; i < count; ++i) {
            if (i > 0) out += separators[i - 1];
            AppendZeroPadded(out, parts[i], i == 0 ? 4 : i == 6 ? 3 : 2);
        }
        return out;
    }
    char buf[48];
    if (msec)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

} // namespace

void HLDBSetMainKindResolver(THLDBMainKindResolver resolver) {
    gMainKindResolver.store(resolver);
}

THLDBKind HLDBMainKind() {
    // Loaded once, so that the test and the call use the same pointer even if another thread
    // installs a resolver in between.
    const THLDBMainKindResolver resolver = gMainKindResolver.load();
    return resolver ? resolver() : hldbUnknown;
}

// --- literals --------------------------------------------------------------------------------------------------

std::string DateTimeToSQL(TDateTime value) {
    // Milliseconds are dropped here. The braces form an escape that is not yet engine SQL, which
    // is why the ForDBType variant can ignore its kind.
    return "{dt " + DateTimeText(value, false) + "}";
}

std::string DateTimeToSQLForDBType(THLDBKind /*kind*/, TDateTime value) {
    return DateTimeToSQL(value);
}

std::string DateToSQL(TDateTime value) {
    return "{dt " + DateText(value) + "}";
}

std::string DateToSQLForDBType(THLDBKind /*kind*/, TDateTime value) {
    return DateToSQL(value);
}

std::string FloatToSQLText(char decimalSeparator, double value) {
    // A copy of the settings, so the separator changes for this call only.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = decimalSeparator;
    return FloatToStr(value, fs);
}

std::string FloatToSQL(double value) {
    return "{e " + FloatToSQLText('.', value) + "}";
}

std::string CurrencyToSQL(Currency value) {
    // Written from the fixed-point value itself: no rounding through a double.
    const std::int64_t raw = value.Raw();
    // Negating the smallest 64-bit value would overflow, so 1 is added before the negation and
    // again afterwards as unsigned: -3 becomes 2, then 3.
    const std::uint64_t magnitude =
        raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    // The sign is written apart, because the whole part of an amount between -1 and 0 is 0 and
    // would lose it.
    std::string text = (raw < 0 ? "-" : "") + std::to_string(magnitude / Currency::Scale);
    std::uint64_t fraction = magnitude % Currency::Scale;
    // The padding keeps leading zeros of the fraction and the loop drops trailing ones: with a
    // Scale of 10000, raw 10500 leaves 500, then "0500", then "05", giving {e 1.05}. A whole
    // amount gets no point.
    if (fraction != 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04u", static_cast<unsigned>(fraction));
        std::string digits = buf;
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return "{e " + text + "}";
}

// Gives text for the engine itself, not an escape, except for the {ts} form of hldbMSSQL. The kind
// is not resolved through HLDBMainKind, so hldbUnknown gives an empty text, as does hldbOracle.
std::string DateTimeToNativeSQL(THLDBKind kind, TDateTime value) {
    switch (kind) {
    case hldbMSAccess:
        return FloatToSQLText('.', value);
    case hldbMSSQL:
        return "{ts '" + DateTimeText(value, true) + "'}";
    case hldbMySQL:
    case hldbSQLite:
    case hldbFirebird:
    case hldbPostgreSQL:
        return "'" + DateTimeText(value, true) + "'";
    default:
        return "";
    }
}

// --- identifiers and expressions -----------------------------------------------------------------------------

std::string SQLQuoteIdentifierForKind(std::string_view name, THLDBKind kind) {
    // An unquoted name is folded to lower case by PostgreSQL; the other kinds get the {id} escape.
    if (ResolveKind(kind) == hldbPostgreSQL) return std::string(name);
    return "{id " + std::string(name) + "}";
}

// The values are SQL expressions and go in unchanged: a and b become CONCAT(a,b), a || b or a + b.
// A kind that stays unknown gives an empty text.
std::string SQLConcat(const std::vector<std::string>& values, THLDBKind kind) {
    std::string sep;
    switch (ResolveKind(kind)) {
    case hldbMySQL:
    case hldbPostgreSQL: {
        std::string r = "CONCAT(";
        for (std::size_t i = 0; i < values.size(); ++i) r += (i ? "," : "") + values[i];
        return r + ")";
    }
    case hldbSQLite:
    case hldbOracle:
    case hldbFirebird:
        sep = " || ";
        break;
    case hldbMSAccess:
    case hldbMSSQL:
        sep = " + ";
        break;
    default:
        return "";
    }
    std::string r;
    for (std::size_t i = 0; i < values.size(); ++i) r += (i ? sep : "") + values[i];
    return r;
}

// The expression is inserted as SQL; only the default is a literal, so only its apostrophes are
// doubled.
std::string SQLIfNull(std::string_view expression, std::string_view defaultText) {
    return "{IFNULL(" + std::string(expression) + ", '" + DoubleApostrophes(defaultText) + "')}";
}

std::string SQLUserNameExpressionForKind(THLDBKind kind, std::string_view firstNameField,
                                         std::string_view lastNameField, std::string_view titleField,
                                         std::string_view nicknameField, bool initialOnly) {
    // Resolved first, because the nickname test below compares the kind directly. Each field is
    // wrapped in SQLIfNull, since on several engines one null operand makes the whole
    // concatenation null.
    kind = ResolveKind(kind);
    const std::string lastName = SQLIfNull(lastNameField, "[unbekannt]");
    std::vector<std::string> parts;
    if (!titleField.empty()) {
        parts.push_back(SQLIfNull(titleField, ""));
        parts.emplace_back("' '");
    }
    // For Anna Meier with the title Dr this branch gives "Dr A. Meier", the other one "Dr Anna
    // Meier".
    if (initialOnly) {
        parts.push_back(SQLIfNull("{LEFT(" + std::string(firstNameField) + ",1)}", ""));
        parts.emplace_back("'. '");
    } else {
        parts.push_back(SQLIfNull(firstNameField, ""));
        parts.emplace_back("' '");
    }
    parts.push_back(lastName);
    const std::string name = SQLConcat(parts, kind);
    // The nickname counts only on Access and SQL Server, or on any kind while HLDeveloperSwitch is
    // set.
    if (nicknameField.empty() || !(kind == hldbMSAccess || kind == hldbMSSQL || HLDeveloperSwitch.load())) return name;
    const std::string nick(nicknameField);
    // A nickname that is null or empty falls back to the composed name.
    return "{fn IIF(({LENGTH({IFNULL(" + nick + ",'')})} = 0) or (" + nick + " is null)," + name + "," + nick + ")}";
}

std::string SQLUserNameExpression(std::string_view firstNameField, std::string_view lastNameField,
                                  std::string_view titleField, std::string_view nicknameField, bool initialOnly) {
    return SQLUserNameExpressionForKind(HLDBMainKind(), firstNameField, lastNameField, titleField, nicknameField,
                                        initialOnly);
}

} // namespace hl
