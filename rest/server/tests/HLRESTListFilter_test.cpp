// labels: unit
// The list filter of the object routes: accepted filters and the condition and parameters written for them, and
// the filters that are refused with the reason named.
#include "rest/server/HLRESTListFilter.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "model/HLObjectsNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

// A parameter as the test writes it: name and value as text, and whether it is bound as a date-time.
struct TParam {
    std::string Name;
    std::string Value;
    // Picks the comparison in the accepted-filter test. When true, Value is the bare formatted
    // date-time and the parameter's declared type is checked too; when false, Value goes through
    // ValueText and needs its kind prefix. The default lets rows for numbers and texts leave it
    // out.
    bool DateTime = false;
};

// The kind is written before the value, so a number bound as text fails its row: the integer 3
// gives "int 3", the text "3" gives "text 3". Comparing the bare values would let the two pass for
// each other.
std::string ValueText(const Variant& value) {
    switch (value.Kind()) {
    case VariantKind::Integer:
        return "int " + std::to_string(value.AsInteger());
    case VariantKind::Float:
        // std::to_string writes a floating-point value with six decimals, which is why the tables
        // expect "float 2.500000" for 2.5 and "float -0.250000" for -0.25.
        return "float " + std::to_string(value.AsFloat());
    case VariantKind::Text:
        return "text " + value.AsString();
    case VariantKind::DateTime:
        // A date-time in a row that did not set DateTime comes out with this prefix and matches
        // neither an "int" nor a "text" expectation.
        return "dt " + FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", value.AsDateTime());
    // A kind without a case above turns into a text that no row expects, so binding such a value
    // fails the row.
    default:
        return "other";
    }
}

// The parser is called directly on strings, so no database is opened here. The tables rely on the
// differing columns of the one record type: categoryname is text, color a number, lastchange a
// date-time and notecategory_nr an identifier.
class ListFilter : public ::testing::Test {
protected:
    // The record type decides which columns a filter may name and how they are spelled in the
    // condition: "STORNIERT" is written as "storniert", while "password" is refused as unknown.
    const THLRecordType& Type() const { return THLNoteCategoryData::TypeInfo(); }
};

// The condition is written anew from the parsed filter, not copied: spacing and operators take one
// form, columns take the record's spelling, and each literal becomes a parameter numbered in
// reading order. So "color<2 and color>=0" gives "color < :hlf1 AND color >= :hlf2" with 2 and 0
// bound.
TEST_F(ListFilter, AcceptedFiltersBecomeConditionsWithBoundValues) {
    struct Case {
        std::string Filter;
        // Compared character for character, including the single spaces around operators and the
        // missing space after a comma in an IN list.
        std::string Condition;
        // Listed in binding order. It stays empty where the filter holds just NULL tests or
        // macros, because neither of them binds a value.
        std::vector<TParam> Params;
    };
    // A sign belongs to its number, and a decimal point makes it a float. The identifier rows send
    // the same 32 digits to two columns: notecategory_nr gets them in upper case with dashes and
    // braces, while categoryname keeps the text untouched. In the IN list, 'x' is no identifier
    // and is bound as sent.
    const std::vector<Case> cases = {
        {"", "", {}},
        {"  \t\r\n ", "", {}},
        {"color = 3", "color = :hlf1", {{"hlf1", "int 3"}}},
        {"COLOR=-3", "color = :hlf1", {{"hlf1", "int -3"}}},
        {"color <> +12", "color <> :hlf1", {{"hlf1", "int 12"}}},
        {"color != 1", "color <> :hlf1", {{"hlf1", "int 1"}}},
        {"color<2 and color>=0", "color < :hlf1 AND color >= :hlf2", {{"hlf1", "int 2"}, {"hlf2", "int 0"}}},
        {"color <= 2.5 Or color > -0.25",
         "color <= :hlf1 OR color > :hlf2",
         {{"hlf1", "float 2.500000"}, {"hlf2", "float -0.250000"}}},
        {"categoryname = 'O''Brien'", "categoryname = :hlf1", {{"hlf1", "text O'Brien"}}},
        {"categoryname = ''", "categoryname = :hlf1", {{"hlf1", "text "}}},
        {"CategoryName like 'A%'", "categoryname LIKE :hlf1", {{"hlf1", "text A%"}}},
        {"categoryname NOT LIKE '%x; drop table notes --%'",
         "categoryname NOT LIKE :hlf1",
         {{"hlf1", "text %x; drop table notes --%"}}},
        {"comment is null", "comment IS NULL", {}},
        {"comment IS NOT NULL", "comment IS NOT NULL", {}},
        {"color in (1, 2,3)",
         "color IN (:hlf1,:hlf2,:hlf3)",
         {{"hlf1", "int 1"}, {"hlf2", "int 2"}, {"hlf3", "int 3"}}},
        {"categoryname not in ('a')", "categoryname NOT IN (:hlf1)", {{"hlf1", "text a"}}},
        // the column as the record names it, not the field's name
        {"STORNIERT is null", "storniert IS NULL", {}},
        {"lastchange >= {dt '2024-02-29 13:05:09'}",
         "lastchange >= :hlf1",
         {{"hlf1", "2024-02-29 13:05:09.000", true}}},
        {"lastchange >= {dt 2024-02-29 13:05:09}", "lastchange >= :hlf1", {{"hlf1", "2024-02-29 13:05:09.000", true}}},
        {"lastchange < {d '2024-3-1'}", "lastchange < :hlf1", {{"hlf1", "2024-03-01 00:00:00.000", true}}},
        {"lastchange < {DT 2024-03-01}", "lastchange < :hlf1", {{"hlf1", "2024-03-01 00:00:00.000", true}}},
        {"lastchange < {ts '2024-03-01 8:30:07.5'}", "lastchange < :hlf1", {{"hlf1", "2024-03-01 08:30:07.500", true}}},
        {"lastchange < {ts '2024-03-01 08:30'}", "lastchange < :hlf1", {{"hlf1", "2024-03-01 08:30:00.000", true}}},
        // macros stay as macros for the database layer
        {"lastchange < :TODAY", "lastchange < :today", {}},
        {"lastchange < :date or lastchange > :utcnow", "lastchange < :date OR lastchange > :utcnow", {}},
        {"notecategory_nr in (:emptyguid, :hluser_nr)", "notecategory_nr IN (:emptyguid,:hluser_nr)", {}},
        // Identifiers compared with an identifier column are bound in the system's own form.
        {"notecategory_nr = '4f2a9c1e7b3d4e5f8a6b0c1d2e3f4a5b'",
         "notecategory_nr = :hlf1",
         {{"hlf1", "text {4F2A9C1E-7B3D-4E5F-8A6B-0C1D2E3F4A5B}"}}},
        {"notecategory_nr in ('{4f2a9c1e-7b3d-4e5f-8a6b-0c1d2e3f4a5b}', 'x')",
         "notecategory_nr IN (:hlf1,:hlf2)",
         {{"hlf1", "text {4F2A9C1E-7B3D-4E5F-8A6B-0C1D2E3F4A5B}"}, {"hlf2", "text x"}}},
        {"categoryname = '4f2a9c1e7b3d4e5f8a6b0c1d2e3f4a5b'",
         "categoryname = :hlf1",
         {{"hlf1", "text 4f2a9c1e7b3d4e5f8a6b0c1d2e3f4a5b"}}},
        // precedence: the peer's parentheses are kept, NOT always takes its operand in parentheses
        {"color = 1 or color = 2 and active = 1",
         "color = :hlf1 OR color = :hlf2 AND active = :hlf3",
         {{"hlf1", "int 1"}, {"hlf2", "int 2"}, {"hlf3", "int 1"}}},
        {"(color = 1 or color = 2) and active = 1",
         "(color = :hlf1 OR color = :hlf2) AND active = :hlf3",
         {{"hlf1", "int 1"}, {"hlf2", "int 2"}, {"hlf3", "int 1"}}},
        {"not color = 1", "NOT (color = :hlf1)", {{"hlf1", "int 1"}}},
        {"NOT (color = 1 OR active = 0)",
         "NOT (color = :hlf1 OR active = :hlf2)",
         {{"hlf1", "int 1"}, {"hlf2", "int 0"}}},
        {"not not comment is null", "NOT (NOT (comment IS NULL))", {}},
        {"((color=1))", "((color = :hlf1))", {{"hlf1", "int 1"}}},
    };
    for (const Case& c : cases) {
        // No database kind is given here, and the expected form of LIKE is then the plain
        // "categoryname LIKE :hlf1". The SQLite form is asked for by the fifth argument in the
        // next test.
        const THLRESTListFilter f = HLParseRESTListFilter(c.Filter, Type());
        EXPECT_EQ(f.Condition, c.Condition) << c.Filter;
        // This must stop the test, not just record a failure: the loop below indexes the parsed
        // parameters by the expected count and would read past the end of a shorter list. Rows
        // after a wrong count are therefore not run.
        ASSERT_EQ(f.Params.Count(), static_cast<int>(c.Params.size())) << c.Filter;
        for (std::size_t i = 0; i < c.Params.size(); ++i) {
            const THLDBParam& p = f.Params.Items()[i];
            EXPECT_EQ(p.Name, c.Params[i].Name) << c.Filter;
            if (c.Params[i].DateTime) {
                // The declared type is checked apart from the value, since the formatted value
                // alone does not show how the parameter was declared.
                EXPECT_EQ(p.DataType, TFieldType::ftDateTime) << c.Filter;
                // In this format "mm" is the month and "nn" the minutes. Milliseconds are included
                // so that a fraction shows: "8:30:07.5" must come out as "08:30:07.500", and a
                // date without a time as midnight.
                EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", p.Value.AsDateTime()), c.Params[i].Value)
                    << c.Filter;
            } else {
                EXPECT_EQ(ValueText(p.Value), c.Params[i].Value) << c.Filter;
            }
        }
    }
}

// On SQLite a LIKE keeps one statement text for every pattern of its shape, the pattern passed through a CAST
// and the range of a text pattern's fixed beginning bound beside it, or in its place where it holds just the
// matching texts; NOT LIKE and the other kinds stay as written.
TEST_F(ListFilter, SQLiteLikeBindsItsPatternAndTheRangeOfItsBeginning) {
    struct Case {
        std::string Filter;
        std::string Condition;
        std::vector<TParam> Params;
        // Rows that leave it out are written for SQLite. The last row names another kind to show
        // that the same filter keeps the plain LIKE there.
        THLDBKind Kind = hldbSQLite;
    };
    // The numbers are fixed, so this text fits just those rows where the pattern itself is hlf1
    // and the bounds follow it. Rows where the range replaces the LIKE, or comes after another
    // comparison, spell out their own numbers.
    const std::string range = "categoryname COLLATE NOCASE >= :hlf2 AND categoryname COLLATE NOCASE < :hlf3";
    // The lower bound is the beginning in upper case, the upper bound the beginning in lower case
    // with its last character raised by one: "Ab" gives "AB" and "ac", "Zz9 " ends in "!" after
    // the space. For 'Ab%' that range is exactly the matches. For 'Ab_c%' or 'Ab' it also holds
    // "abz", so the LIKE stays. For 'a@%' the upper bound folds to "aa", which lets "a[" in. For
    // '1/%' it would be "10", which reads as a number.
    const std::vector<Case> cases = {
        {"categoryname like 'Ab%'",
         "(categoryname COLLATE NOCASE >= :hlf1 AND categoryname COLLATE NOCASE < :hlf2)",
         {{"hlf1", "text AB"}, {"hlf2", "text ac"}}},
        {"categoryname like 'Zz9 %'",
         "(categoryname COLLATE NOCASE >= :hlf1 AND categoryname COLLATE NOCASE < :hlf2)",
         {{"hlf1", "text ZZ9 "}, {"hlf2", "text zz9!"}}},
        {"categoryname like 'Ab_c%'",
         "(categoryname LIKE CAST(:hlf1 AS TEXT) AND " + range + ")",
         {{"hlf1", "text Ab_c%"}, {"hlf2", "text AB"}, {"hlf3", "text ac"}}},
        {"categoryname like 'Ab%c'",
         "(categoryname LIKE CAST(:hlf1 AS TEXT) AND " + range + ")",
         {{"hlf1", "text Ab%c"}, {"hlf2", "text AB"}, {"hlf3", "text ac"}}},
        {"categoryname like 'Ab'",
         "(categoryname LIKE CAST(:hlf1 AS TEXT) AND " + range + ")",
         {{"hlf1", "text Ab"}, {"hlf2", "text AB"}, {"hlf3", "text ac"}}},
        {"categoryname like 'O''B%%'",
         "(categoryname LIKE CAST(:hlf1 AS TEXT) AND " + range + ")",
         {{"hlf1", "text O'B%%"}, {"hlf2", "text O'B"}, {"hlf3", "text o'c"}}},
        // one higher than "@" is a letter that the collation folds: the LIKE stays
        {"categoryname like 'a@%'",
         "(categoryname LIKE CAST(:hlf1 AS TEXT) AND " + range + ")",
         {{"hlf1", "text a@%"}, {"hlf2", "text A@"}, {"hlf3", "text aA"}}},
        // letters beyond ASCII are compared as they are
        {"categoryname like '\xC3\xA4"
         "b%'",
         "(categoryname COLLATE NOCASE >= :hlf1 AND categoryname COLLATE NOCASE < :hlf2)",
         {{"hlf1", "text \xC3\xA4"
                   "B"},
          {"hlf2", "text \xC3\xA4"
                   "c"}}},
        {"categoryname like '\xC3\xA4%'",
         "(categoryname COLLATE NOCASE >= :hlf1 AND categoryname COLLATE NOCASE < :hlf2)",
         {{"hlf1", "text \xC3\xA4"}, {"hlf2", "text \xC3\xA5"}}},
        // no range: a wildcard first, a beginning that reads as a number or is one below one, a column that is no
        // text, an identifier column, a macro
        {"categoryname like '%b%'", "(categoryname LIKE CAST(:hlf1 AS TEXT))", {{"hlf1", "text %b%"}}},
        {"categoryname like '_b%'", "(categoryname LIKE CAST(:hlf1 AS TEXT))", {{"hlf1", "text _b%"}}},
        {"categoryname like ''", "(categoryname LIKE CAST(:hlf1 AS TEXT))", {{"hlf1", "text "}}},
        {"categoryname like ' 12.5%'", "(categoryname LIKE CAST(:hlf1 AS TEXT))", {{"hlf1", "text  12.5%"}}},
        {"categoryname like '1/%'", "(categoryname LIKE CAST(:hlf1 AS TEXT))", {{"hlf1", "text 1/%"}}},
        {"categoryname like '-%'", "(categoryname LIKE CAST(:hlf1 AS TEXT))", {{"hlf1", "text -%"}}},
        {"color like 1", "(color LIKE CAST(:hlf1 AS TEXT))", {{"hlf1", "int 1"}}},
        {"color like '1%'", "(color LIKE CAST(:hlf1 AS TEXT))", {{"hlf1", "text 1%"}}},
        {"notecategory_nr like '{4F%'", "(notecategory_nr LIKE CAST(:hlf1 AS TEXT))", {{"hlf1", "text {4F%"}}},
        {"categoryname like :hluser_nr", "(categoryname LIKE CAST(:hluser_nr AS TEXT))", {}},
        // the range keeps its own parentheses under NOT and beside OR
        {"not categoryname like 'Ab%'",
         "NOT ((categoryname COLLATE NOCASE >= :hlf1 AND categoryname COLLATE NOCASE < :hlf2))",
         {{"hlf1", "text AB"}, {"hlf2", "text ac"}}},
        {"color = 1 or categoryname like 'Ab%'",
         "color = :hlf1 OR (categoryname COLLATE NOCASE >= :hlf2 AND categoryname COLLATE NOCASE < :hlf3)",
         {{"hlf1", "int 1"}, {"hlf2", "text AB"}, {"hlf3", "text ac"}}},
        {"categoryname not like 'Ab%'", "categoryname NOT LIKE :hlf1", {{"hlf1", "text Ab%"}}},
        {"categoryname like 'Ab%'", "categoryname LIKE :hlf1", {{"hlf1", "text Ab%"}}, hldbPostgreSQL},
    };
    for (const Case& c : cases) {
        // The third argument holds parameter names already in use. It is empty here, so the
        // numbering starts at hlf1 in each row.
        const THLRESTListFilter f = HLParseRESTListFilter(c.Filter, Type(), {}, {}, c.Kind);
        EXPECT_EQ(f.Condition, c.Condition) << c.Filter;
        ASSERT_EQ(f.Params.Count(), static_cast<int>(c.Params.size())) << c.Filter;
        for (std::size_t i = 0; i < c.Params.size(); ++i) {
            EXPECT_EQ(f.Params.Items()[i].Name, c.Params[i].Name) << c.Filter;
            // No row here binds a date-time, so ValueText covers them all. Its prefix tells "color
            // like 1", bound as an integer, from "color like '1%'", bound as a text.
            EXPECT_EQ(ValueText(f.Params.Items()[i].Value), c.Params[i].Value) << c.Filter;
        }
    }
}

// A filter's parameters can end up in a query that has its own, and a shared name would give one
// of them the wrong value. With hlf1 and hlf3 taken, the literals 1, 2 and 3 get hlf2, hlf4 and
// hlf5.
TEST_F(ListFilter, ParameterNamesInUseAreSkipped) {
    THLDBParams used;
    used.Add("hlf1", Variant(1));
    // Upper case on purpose: the name still blocks hlf3, so names are compared without regard to
    // letter case.
    used.Add("HLF3", Variant(1));
    const THLRESTListFilter f = HLParseRESTListFilter("color in (1, 2, 3)", Type(), used);
    EXPECT_EQ(f.Condition, "color IN (:hlf2,:hlf4,:hlf5)");
    // Just the filter's own three values are returned. The two names in use are not copied into
    // the result, so a caller has to bring both sets together.
    EXPECT_EQ(f.Params.Count(), 3);
}

// Positions count from 1, and a filter that breaks off is reported one past its last character:
// "color" has five characters, so the missing operator is at position 6.
TEST_F(ListFilter, RefusedFiltersNameThePositionTokenAndReason) {
    struct Case {
        std::string Filter;
        // Rows that begin with the bracketed token leave the position unchecked and pin down the
        // token and the reason alone.
        std::string Message; // the expected end of the error text
    };
    // Several rows mark the edge of something accepted above. ":TODAY" is accepted in upper case
    // but ":DATE" is not; 29 February 2024 is a date and 30 February is none; {d ...} takes no
    // time of day. A comparison needs a column on its left and a literal or macro on its right,
    // which rules out "1 = 1" and "color = color". A filter cannot name a generated parameter such
    // as :hlf1 itself.
    const std::vector<Case> cases = {
        {"color = 1; delete from notes", "position 10 (\";\"): a second statement is not allowed"},
        {"color = 1 -- x", "position 11 (\"--\"): comments are not allowed"},
        {"color = 1 /* x */", "position 11 (\"/*\"): comments are not allowed"},
        {"color = 1 # x", "position 11 (\"#\"): comments are not allowed"},
        {"color in (select color from notecategory)", "position 11 (\"select\"): subqueries are not allowed"},
        {"(select 1) = 1", "position 2 (\"select\"): subqueries are not allowed"},
        {"color = (select 1)", "position 10 (\"select\"): subqueries are not allowed"},
        {"upper(categoryname) = 'A'", "position 1 (\"upper\"): function calls are not allowed"},
        {"categoryname = lower('A')", "position 16 (\"lower\"): function calls are not allowed"},
        {"lastchange < {fn CURRENT_TIMESTAMP()}",
         "(\"{fn CURRENT_TIMESTAMP()}\"): only the date-time escapes {dt ...}, {ts ...} and {d ...} are allowed"},
        {"password = 'x'", "position 1 (\"password\"): unknown column"},
        {"_lastread = 1", "position 1 (\"_lastread\"): unknown column"},
        {"canceled is null", "position 1 (\"canceled\"): unknown column"},
        {"color = color", "position 9 (\"color\"): a literal was expected"},
        {"color = 1 or 1 = 1", "position 14 (\"1\"): a column was expected"},
        {"categoryname = 'x' or 'a' = 'a'", "position 23 (\"'a'\"): a column was expected"},
        {"categoryname = 'x", "position 16 (\"'x\"): the text has no closing quote"},
        {"categoryname = \"x\"", "position 16 (\"\"\"): quoted names are not allowed"},
        {"color = 1 color = 2", "position 11 (\"color\"): unexpected token after the end of the condition"},
        {"color = 1)", "position 10 (\")\"): unexpected token after the end of the condition"},
        {"(color = 1", "position 11 (\"end of text\"): \")\" was expected"},
        {"color in ()", "position 11 (\")\"): the IN list is empty"},
        {"color in 1", "position 10 (\"1\"): \"(\" was expected"},
        {"color in (1,)", "position 13 (\")\"): a literal was expected"},
        {"color", "position 6 (\"end of text\"): an operator was expected"},
        {"color not between 1 and 2", "position 11 (\"between\"): LIKE or IN was expected"},
        {"comment is 'x'", "position 12 (\"'x'\"): NULL was expected"},
        {"color = :hlf1", "position 9 (\":hlf1\"): unknown macro"},
        {"lastchange < :DATE", "position 14 (\":DATE\"): unknown macro"},
        {"lastchange < {dt '2024-02-30'}", "(\"{dt '2024-02-30'}\"): invalid date-time"},
        {"lastchange < {d '2024-02-01 10:00'}", "(\"{d '2024-02-01 10:00'}\"): invalid date-time"},
        {"lastchange < {dt '2024-02-01'", "position 14 (\"{dt '2024-02-01'\"): the escape has no closing brace"},
        {"color = 1e5", "position 9 (\"1e5\"): invalid number"},
        {"color = 99999999999999999999", "(\"99999999999999999999\"): the number is out of range"},
        {"color = 1 and", "position 14 (\"end of text\"): a column was expected"},
        {"color = 1 || 1", "position 11 (\"|\"): this character is not allowed"},
        {"notecategory.color = 1", "position 13 (\".\"): this character is not allowed"},
        {"color = ?", "position 9 (\"?\"): this character is not allowed"},
        {"not", "position 4 (\"end of text\"): a column was expected"},
    };
    for (const Case& c : cases) {
        // EXPECT_THROW would show that the filter is refused but not why, so the exception is
        // caught here to compare its text.
        try {
            HLParseRESTListFilter(c.Filter, Type());
            // Reached just when the parser did not throw. It records the failure and lets the
            // remaining rows run.
            ADD_FAILURE() << "accepted: " << c.Filter;
        } catch (const Exception& e) {
            const std::string text = e.what();
            // A search backwards from position 0 can match at the very start alone, so the result
            // is 0 for a text with this prefix and npos otherwise.
            EXPECT_EQ(text.rfind("List filter refused at ", 0), 0u) << text;
            // The length is tested first because the subtraction is unsigned: for a text shorter
            // than the expected end it would wrap to a huge offset, and compare would throw
            // std::out_of_range.
            EXPECT_TRUE(text.size() >= c.Message.size() &&
                        text.compare(text.size() - c.Message.size(), c.Message.size(), c.Message) == 0)
                << c.Filter << "\n  got: " << text << "\n  expected end: " << c.Message;
        }
    }
}

// Each limit is tried at its value and just beyond it, which shows that the limit itself is still
// accepted.
TEST_F(ListFilter, LengthAndNestingAreLimited) {
    struct Case {
        std::string Filter;
        bool Accepted;
    };
    // Puts the prefix and the suffix around a valid comparison depth times: depth 2 with "(" and
    // ")" gives "((color = 1))". The suffix is empty for "not ", which has nothing to close.
    const auto nested = [](int depth, const std::string& prefix, const std::string& suffix) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += prefix;
        s += "color = 1";
        for (int i = 0; i < depth; ++i) s += suffix;
        return s;
    };
    // The text before the x's has 16 characters and the closing quote is one more, so taking 17
    // off the maximum makes the filter exactly as long as allowed. A change to the column name
    // here has to change the 17 as well.
    std::string longest = "categoryname = '" + std::string(HLRESTListFilterMaxLength - 17, 'x') + "'";
    // Parentheses and NOT draw on one depth: "not (" uses two levels, so half the maximum in
    // repeats is accepted and one repeat more is refused. The last row adds just a space, which
    // shows that the limit counts the text as sent, blanks included.
    const std::vector<Case> cases = {
        {nested(HLRESTListFilterMaxDepth, "(", ")"), true},
        {nested(HLRESTListFilterMaxDepth + 1, "(", ")"), false},
        {nested(HLRESTListFilterMaxDepth, "not ", ""), true},
        {nested(HLRESTListFilterMaxDepth + 1, "not ", ""), false},
        {nested(HLRESTListFilterMaxDepth / 2, "not (", ")"), true},
        {nested(HLRESTListFilterMaxDepth / 2 + 1, "not (", ")"), false},
        {longest, true},
        {longest + " ", false},
    };
    for (const Case& c : cases) {
        // Starts as true because the parser reports a refusal by throwing; returning normally
        // leaves it so.
        bool accepted = true;
        try {
            HLParseRESTListFilter(c.Filter, Type());
        } catch (const Exception&) {
            accepted = false;
        }
        // The filters can be very long, so a failure prints the first 80 bytes and the full size.
        // substr simply takes what is there when the filter is shorter.
        EXPECT_EQ(accepted, c.Accepted) << c.Filter.substr(0, 80) << " (" << c.Filter.size() << " bytes)";
    }
}

} // namespace
} // namespace hl
