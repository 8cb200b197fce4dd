#pragma once
// SQL macros, escapes, literals and dialect expressions: the system writes one SQL text for every database kind
// and this unit turns it into the dialect of the connected kind just before the statement runs.
//
//   1. Per-kind source rewrites: on MS SQL Server every number sign outside quoted text becomes an apostrophe
//      (texts written with #...# around a value).
//   2. Macros (":now", ":hluser_nr", ...): replaced by the system's own literals, as whole words only and never
//      inside quoted text ('...', "...", `...`), comments or a string escape {s ...}: ":dateto" stays ":dateto".
//   3. Escapes in braces, rewritten by our own code per kind: {id name}, {dt ...}, {ts '...'}, {d ...}, {t ...},
//      {e number}, {s text}, {limit(n)}, and the function escapes {NAME(...)} / {fn NAME(...)}: UCASE,
//      IFNULL, LEFT, LENGTH, SUBSTRING, CONCAT, CONVERT, ROUND, IIF, YEAR, MONTH, WEEK, DAYOFMONTH, HOUR, MINUTE,
//      CURRENT_TIMESTAMP. A brace that opens no known escape, or an escape that cannot be read, stays as written.
//   4. Finishing per kind: on MySQL/MariaDB every backslash inside a quoted text is doubled; on Firebird 3 the
//      identifiers longer than 31 characters are replaced by their fixed short forms.
//
// The rewriter never fails: unbalanced braces and quotes are copied through unchanged.
// Every operation is pure (apart from reading the clock and the registered main kind) and may be called from
// any thread.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "data/HLFuncsDBKind.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// What the macros need, taken from the connection that runs the statement.
struct THLSQLMacroContext {
    // The acting user's number (GUID text); a text that is no strict GUID (empty: nobody logged in) gives the
    // empty identifier "{11111111-1111-1111-1111-111111111111}".
    std::string UserNr;
    // Map identifiers longer than 31 characters to their short forms (a Firebird 3 database).
    bool Firebird3IdentifierMapping = false;
};

// --- the entry point ---------------------------------------------------------------------------------------------
// All four steps above for a statement that runs on a database of the given kind. The connection class calls it
// just before a statement runs, once per text (calling it twice would double MySQL backslashes twice).
std::string HLDBPrepareSQL(std::string_view sql, THLDBKind kind, const THLSQLMacroContext& context);

// --- the steps one by one ----------------------------------------------------------------------------------------
// Step 2 alone: the macro replacement. Dates are written as {dt ...} escapes (DateTimeToSQL).
std::string SQLReplacePlaceholders(std::string_view sql, const THLSQLMacroContext& context = {});
// Step 3 alone: the escapes rewritten for a kind (unknown kinds: every escape stays as written).
std::string SQLRewriteEscapes(std::string_view sql, THLDBKind kind);
// The macro that the replacement would take the word (without the colon) for, in its own spelling (lower case);
// empty when the word names no macro.
std::string_view HLDBMacroName(std::string_view word);
// The value one macro (its name without the colon) is replaced by now; empty for no macro.
std::string HLDBMacroValue(std::string_view name, const THLSQLMacroContext& context);
// Step 2 for the statement cache: each macro replaced by kSQLMacroMark, its index in macros, kSQLMacroMark; the
// macros' names in order of their place in the text.
constexpr char kSQLMacroMark = '\x01';
std::string SQLMarkPlaceholders(std::string_view sql, std::vector<std::string_view>& macros);
// HLDBPrepareSQL with step 2 done by SQLMarkPlaceholders (the context's user is not used).
std::string HLDBPrepareSQLMarked(std::string_view sql, THLDBKind kind, const THLSQLMacroContext& context,
                                 std::vector<std::string_view>& macros);

// --- the statement cache -------------------------------------------------------------------------------------------
// HLDBPrepareSQL with the rewriting done once per (statement text, kind, identifier mapping): the rewritten text
// is kept with the places of its macros, and a later call only writes the macros' values of the moment and the
// user into those places. The result is the same text HLDBPrepareSQL gives. Safe from any thread.
std::string HLDBPrepareSQLCached(std::string_view sql, THLDBKind kind, const THLSQLMacroContext& context);
// The number of statement texts kept (for tests).
std::size_t HLDBPreparedSQLCacheSize();

// --- Firebird 3 identifiers --------------------------------------------------------------------------------------
constexpr std::size_t HLFirebird3MaxIdentifierLength = 31;
struct THLFirebird3Identifier {
    std::string_view LongName;  // as the schema spells it (lower case)
    std::string_view ShortName; // at most 31 characters, unique, lower case
};
// The fixed table of identifiers longer than 31 characters and their short forms.
const std::vector<THLFirebird3Identifier>& HLFirebird3Identifiers();
// The short form of one identifier: the table's short form; any other name longer than 31 characters becomes its
// first 22 characters, "_" and 8 hex digits of a hash of the whole name (lower case), the same in every run;
// shorter names are returned unchanged.
std::string HLFirebird3ShortName(std::string_view name);
// Every identifier of the table, and every other identifier longer than 31 characters, in a statement (bare or
// in double quotes, any case; not inside quoted texts or comments) replaced by its short form; a double-quoted
// one keeps its quotes and is written in upper case.
std::string HLFirebird3MapIdentifiers(std::string_view sql);
// A column name as Firebird 3 reports it: a short form of the table (any case) gives its long name, any other
// name is returned unchanged.
std::string HLFirebird3UnmapColumnName(std::string_view name);

// --- literals -------------------------------------------------------------------------------------------------------
// "{dt yyyy-mm-dd hh:nn:ss}" (colons whatever the locale).
std::string DateTimeToSQL(TDateTime value);
// The same; the kind is not used.
std::string DateTimeToSQLForDBType(THLDBKind kind, TDateTime value);
// "{dt yyyy-mm-dd}".
std::string DateToSQL(TDateTime value);
std::string DateToSQLForDBType(THLDBKind kind, TDateTime value);
// "{e 1234.5}": the number with a full stop as decimal separator.
std::string FloatToSQL(double value);
// "{e 12.34}": the fixed-point value with a full stop, trailing zero decimals left out.
std::string CurrencyToSQL(Currency value);
// The number as text with the given decimal separator (the process-wide format settings are not changed).
std::string FloatToSQLText(char decimalSeparator, double value);
// The kind's native date-time literal for texts that bypass the escape rewriting: Access the serial number,
// MS SQL Server {ts 'yyyy-mm-dd hh:nn:ss.zzz'}, MySQL/MariaDB, SQLite, Firebird and PostgreSQL
// 'yyyy-mm-dd hh:nn:ss.zzz', Oracle and others an empty text.
std::string DateTimeToNativeSQL(THLDBKind kind, TDateTime value);

// --- identifiers and expressions ---------------------------------------------------------------------------------
// The kind 255 stands for the kind of the program's global connection (HLDBMainKind).
// The registered resolver of that kind; the connection unit sets it (none: 255 stays unknown).
using THLDBMainKindResolver = THLDBKind (*)();
void HLDBSetMainKindResolver(THLDBMainKindResolver resolver);
THLDBKind HLDBMainKind();

// PostgreSQL: the bare name; every other kind "{id name}".
std::string SQLQuoteIdentifierForKind(std::string_view name, THLDBKind kind);
// MySQL/MariaDB, PostgreSQL "CONCAT(a,b)"; SQLite, Oracle, Firebird "a || b"; Access, MS SQL Server "a + b";
// other kinds an empty text.
std::string SQLConcat(const std::vector<std::string>& values, THLDBKind kind);
// "{IFNULL(expression, 'default')}" (apostrophes of the default doubled).
std::string SQLIfNull(std::string_view expression, std::string_view defaultText);
// A person's display name as an SQL expression: [title ' '] first name (or its initial and '. ') ' ' last name
// (default "[unbekannt]"), joined for the kind; with a nickname column on Access and MS SQL Server (or with the
// developer switch) a non-empty nickname wins. The first form uses the kind of the global connection.
std::string SQLUserNameExpression(std::string_view firstNameField, std::string_view lastNameField,
                                  std::string_view titleField, std::string_view nicknameField, bool initialOnly);
std::string SQLUserNameExpressionForKind(THLDBKind kind, std::string_view firstNameField,
                                         std::string_view lastNameField, std::string_view titleField,
                                         std::string_view nicknameField, bool initialOnly);

} // namespace hl
