/*
 * Turns a LIKE pattern into the two bounds of a NOCASE range and writes the SQLite condition that
 * uses them. HLDBSQLiteLikeRange works on the pattern's value and returns nothing where a range of
 * texts would not serve. HLDBSQLiteLikeCondition sees only names of bound values, so the caller
 * binds From and Below under the names it passes in. No state is kept between calls.
 */
#include "data/HLFuncsDBCoreLike.h"

namespace hl {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the whole text reads as a number to SQLite: blanks, a sign, digits with at most one point (one digit at
// least), an exponent, blanks.
bool ReadsAsNumber(std::string_view s) {
    std::size_t i = 0;
    const auto blanks = [&] {
        while (i < s.size() &&
               (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\v' || s[i] == '\f' || s[i] == '\r'))
            ++i;
    };
    blanks();
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < s.size() && IsDigit(s[i])) digits = true, ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) digits = true, ++i;
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < s.size() && IsDigit(s[k])) {
            while (k < s.size() && IsDigit(s[k])) ++k;
            i = k;
        }
    }
    blanks();
    return i == s.size();
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::optional<THLDBLikeRange> HLDBSQLiteLikeRange(std::string_view pattern) {
    const std::string_view beginning = pattern.substr(0, pattern.find_first_of("%_"));
    // A last byte of 0xFF cannot be raised by one: it would wrap to 0 and Below would sort before
    // From.
    if (beginning.empty() || static_cast<unsigned char>(beginning.back()) == 0xFF) return std::nullopt;
    THLDBLikeRange range;
    range.From.reserve(beginning.size());
    range.Below.reserve(beginning.size());
    for (const char c : beginning) {
        range.From += Upper(c);
        range.Below += Lower(c);
    }
    // "ab%" gives From "AB", Below "ac" and Whole; "ab%c" gives the same bounds without Whole.
    // After a closing "@", Below ends in "A", which NOCASE compares as "a", so the range would
    // also hold "[" and "_".
    range.Whole = beginning.size() + 1 == pattern.size() && pattern.back() == '%' && beginning.back() != '@';
    range.Below.back() = static_cast<char>(range.Below.back() + 1);
    std::string next(beginning);
    // The raised text is tested too: "1/" is no number, but its successor "10" is.
    next.back() = static_cast<char>(next.back() + 1);
    // a lone minus counts as a number as well, as SQLite's planner takes it
    if (beginning == "-" || ReadsAsNumber(beginning) || ReadsAsNumber(next)) return std::nullopt;
    return range;
}

std::string HLDBSQLiteLikeCondition(std::string_view column, std::string_view pattern, std::string_view from,
                                    std::string_view below) {
    std::string text = "(";
    if (!pattern.empty()) text.append(column).append(" LIKE CAST(").append(pattern).append(" AS TEXT)");
    if (!from.empty()) {
        if (!pattern.empty()) text += " AND ";
        text.append(column).append(" COLLATE NOCASE >= ").append(from);
        text.append(" AND ").append(column).append(" COLLATE NOCASE < ").append(below);
    }
    return text + ")";
}

} // namespace hl
