#pragma once
// A LIKE against a bound pattern as SQLite keeps it prepared.
//
// SQLite compares the ASCII letters of a LIKE without regard to case, and its planner searches an index of the
// case-blind collation NOCASE for the rows whose text begins with the pattern's fixed beginning (up to its first
// "%" or "_"). For a bound pattern it reads the bound value to find that beginning, and so prepares the statement
// anew whenever the pattern is bound to another value. Written here, the pattern passes through a CAST, which the
// planner does not read, and the beginning's range is bound beside it as two values of its own: the statement's
// plan is the same for every pattern, and the range searches the index as the planner's own did. The LIKE itself
// stays where the range holds more than the pattern matches, and goes where it holds just that (as the planner
// leaves it out then too), so that the rows are those of the plain LIKE.
#include <optional>
#include <string>
#include <string_view>

namespace hl {

// The NOCASE range that holds every text the pattern matches: From, the fixed beginning in upper case, up to but
// not including Below, the beginning in lower case with its last byte one higher. None when the pattern begins
// with a wildcard, when its beginning ends in the byte 0xFF, or when the beginning or Below reads as a number (a
// column that keeps numbers as numbers would not find them in a range of texts) - the cases in which SQLite's
// planner makes no range of it either.
struct THLDBLikeRange {
    std::string From;
    std::string Below;
    // The range holds just the texts the pattern matches: the pattern is its beginning and one closing "%" (and
    // the beginning does not end in "@", one below the letters that the collation folds).
    bool Whole = false;
};
std::optional<THLDBLikeRange> HLDBSQLiteLikeRange(std::string_view pattern);

// "column LIKE pattern" for SQLite: pattern and, when there is a range, from and below are the condition's texts of
// bound values (":name"); without a pattern (for a whole range) the condition is the range alone. The condition
// is in parentheses of its own.
std::string HLDBSQLiteLikeCondition(std::string_view column, std::string_view pattern, std::string_view from = {},
                                    std::string_view below = {});

} // namespace hl
