/*
 * Checks the rewriting of portable SQL into the dialect of each database kind.
 * SQLReplacePlaceholders turns macros such as :now into escapes such as {dt ...},
 * SQLRewriteEscapes turns escapes into engine SQL, and HLDBPrepareSQL combines both with further
 * steps for single kinds. Most tests compare tables of input and exact output, and others feed in
 * random, deeply nested or unclosed text. The rest covers the Firebird 3 short names, the literal
 * builders and the expression builders, whose output is mostly escapes to be rewritten later. Some
 * functions read process-wide state (clock, time zone, main kind, developer switch), which the
 * tests set and put back.
 */
#include "data/HLFuncsDBCoreMacros.h"

#include "core/HLClock.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsErrors.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace hl {
namespace {

// Short names keep the rows of the tables below readable.
constexpr THLDBKind kAcc = hldbMSAccess, kMS = hldbMSSQL, kMy = hldbMySQL, kLite = hldbSQLite, kOra = hldbOracle,
                    kFB = hldbFirebird, kPG = hldbPostgreSQL;
// hldbUnknown is left out on purpose: the functions treat it separately, and tests of its own
// cover it.
constexpr THLDBKind kAllKinds[] = {kAcc, kMS, kMy, kLite, kOra, kFB, kPG};

// Local time 16 December 2026 (a Wednesday) 17:05:09.007 in Berlin (UTC+1).
class MacroClock {
public:
    // fZone is declared before fClock and is therefore set first, whatever the order in this list.
    // The local time is turned into a time point after that, so it is read as Berlin time.
    explicit MacroClock(TDateTime local = EncodeDateTime(2026, 12, 16, 17, 5, 9, 7))
        : fZone("Europe/Berlin"), fClock(LocalDateTimeToTimePoint(local)) {}

private:
    // Members are destroyed in reverse order, so the clock goes before the zone it was computed
    // in.
    test::ScopedTimeZone fZone;
    ScopedFixedClock fClock;
};

// One rewriting with its exact result. A row whose Expected equals its Input states that the text
// must be left as written, which is how malformed or unknown escapes are covered.
struct TRow {
    const char* Input;
    THLDBKind Kind;
    const char* Expected;
};

// --- macros -----------------------------------------------------------------------------------------------------

TEST(SQLReplacePlaceholders, MacroValuesAndWholeWords) {
    // The clock stands on a Wednesday. :thisweek is that week's Monday, 14 December, and :lastweek
    // the Monday before it, 7 December. :lastmonth keeps the day of the month (16 November), while
    // :lastyear goes to 1 January of the previous year. :thisyearend is 1 January of the next
    // year, so it has to be compared with "<". The 7 milliseconds of the clock do not appear in
    // :now.
    MacroClock clock;
    const std::pair<const char*, const char*> rows[] = {
        {":now", "{dt 2026-12-16 17:05:09}"},
        {":NOW", "{dt 2026-12-16 17:05:09}"},
        {":utcnow", "{dt 2026-12-16 16:05:09}"},
        {":date", "{dt 2026-12-16 00:00:00}"},
        {":today", "{dt 2026-12-16 00:00:00}"},
        {":yesterday", "{dt 2026-12-15 00:00:00}"},
        {":lastweek", "{dt 2026-12-07 00:00:00}"},
        {":lastmonth", "{dt 2026-11-16 00:00:00}"},
        {":lastyear", "{dt 2025-01-01 00:00:00}"},
        {":thisweek", "{dt 2026-12-14 00:00:00}"},
        {":thismonth", "{dt 2026-12-01 00:00:00}"},
        {":thisyearbegin", "{dt 2026-01-01 00:00:00}"},
        {":thisyearend", "{dt 2027-01-01 00:00:00}"},
        {":thisyear", "{dt 2026-01-01 00:00:00}"},
        {":THISYEAR", "{dt 2026-01-01 00:00:00}"},
        {":emptyguid", "'{11111111-1111-1111-1111-111111111111}'"},
        {":hluser_nr", "'{11111111-1111-1111-1111-111111111111}'"},
        {"d >= :thisyearbegin and d < :thisyearend", "d >= {dt 2026-01-01 00:00:00} and d < {dt 2027-01-01 00:00:00}"},
        // only the exact case of :date
        {":DATE :Date", ":DATE :Date"},
        // whole words only
        {"itemdate <= :dateto", "itemdate <= :dateto"},
        {":nowx :now_1 :todayä", ":nowx :now_1 :todayä"},
        {"(:now)", "({dt 2026-12-16 17:05:09})"},
        {"x=:now,:today;", "x={dt 2026-12-16 17:05:09},{dt 2026-12-16 00:00:00};"},
        {"a:now '2026-01-01'::date", "a:now '2026-01-01'::date"},
        // never inside quoted texts, comments or a string escape
        {"'at :now' \"c:now\" `:now`", "'at :now' \"c:now\" `:now`"},
        {"'it''s :now' :now", "'it''s :now' {dt 2026-12-16 17:05:09}"},
        {"-- :now\n:now", "-- :now\n{dt 2026-12-16 17:05:09}"},
        {"/* :now */ :now", "/* :now */ {dt 2026-12-16 17:05:09}"},
        {"{s :now} :now", "{s :now} {dt 2026-12-16 17:05:09}"},
        {"{s it's :now} :now", "{s it's :now} {dt 2026-12-16 17:05:09}"},
        // an unterminated quote keeps the rest as it is
        {":now 'open :now", "{dt 2026-12-16 17:05:09} 'open :now"},
        {":", ":"},
        {"", ""},
    };
    // The results still contain {dt ...} escapes: this step knows nothing of the database kind,
    // and SQLRewriteEscapes gives them their engine form later.
    for (const auto& [input, expected] : rows) EXPECT_EQ(SQLReplacePlaceholders(input), expected) << input;
}

TEST(SQLReplacePlaceholders, LastMonthClampsTheDay) {
    // One month before 31 March would be 31 February, so the day is cut to 28. The date is a
    // Tuesday, which puts :thisweek on Monday the 30th and :lastweek on the 23rd.
    MacroClock clock(EncodeDateTime(2026, 3, 31, 8, 0, 0));
    EXPECT_EQ(SQLReplacePlaceholders(":lastmonth"), "{dt 2026-02-28 00:00:00}");
    EXPECT_EQ(SQLReplacePlaceholders(":lastweek :thisweek"), "{dt 2026-03-23 00:00:00} {dt 2026-03-30 00:00:00}");
}

TEST(SQLReplacePlaceholders, UserNumberOnlyWhenItIsAGuid) {
    // A user number is taken only if the whole text is a GUID in braces. The third row starts with
    // a valid one and goes on after it, and the fourth lacks the braces. Both give the same
    // literal as an empty user number, which is also the value of :emptyguid.
    const std::pair<const char*, const char*> rows[] = {
        {"{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}", "'{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}'"},
        {"", "'{11111111-1111-1111-1111-111111111111}'"},
        {"{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}' or 1=1 --", "'{11111111-1111-1111-1111-111111111111}'"},
        {"A689D2EC-0CAE-4FA9-8975-FF5AE16184F3", "'{11111111-1111-1111-1111-111111111111}'"},
    };
    for (const auto& [user, expected] : rows) {
        THLSQLMacroContext context;
        context.UserNr = user;
        // The macro is written in capitals here and in small letters in the other tables, because
        // its case does not matter.
        EXPECT_EQ(SQLReplacePlaceholders("creator_nr = :HLUSER_NR", context), std::string("creator_nr = ") + expected)
            << user;
    }
}

// --- escapes ----------------------------------------------------------------------------------------------------

const TRow kEscapeRows[] = {
    // identifiers
    {"{id system}", kLite, "\"system\""},
    {"{id system}", kPG, "\"system\""},
    {"{id System}", kPG, "\"system\""},
    {"{id system}", kMy, "`system`"},
    {"{id system}", kFB, "\"SYSTEM\""},
    {"{id system}", kMS, "[system]"},
    {"{id system}", kAcc, "[system]"},
    {"{id system}", kOra, "\"SYSTEM\""},
    {"{id t.Patchlevel}", kPG, "\"t\".\"patchlevel\""},
    {"select patchlevel from {id system} order by patchlevel desc", kMS,
     "select patchlevel from [system] order by patchlevel desc"},
    {"{id bad name}", kLite, "{id bad name}"},
    {"{id a\"b}", kLite, "{id a\"b}"},
    {"{id }", kMy, "{id }"},
    // date-times
    {"{dt 2026-12-16 17:05:09}", kLite, "'2026-12-16 17:05:09.000'"},
    {"{dt 2026-12-16 17:05:09}", kPG, "TIMESTAMP '2026-12-16 17:05:09'"},
    {"{dt 2026-12-16 17:05:09}", kMy, "'2026-12-16 17:05:09'"},
    {"{dt 2026-12-16 17:05:09}", kFB, "TIMESTAMP '2026-12-16 17:05:09'"},
    {"{dt 2026-12-16 17:05:09}", kMS, "CONVERT(DATETIME, '2026-12-16 17:05:09.000', 121)"},
    {"{dt 2026-12-16 17:05:09}", kAcc, "#2026-12-16 17:05:09#"},
    {"{dt 2026-12-16 17:05:09}", kOra, "TIMESTAMP '2026-12-16 17:05:09'"},
    {"{dt 2026-12-16}", kLite, "'2026-12-16 00:00:00.000'"},
    {"{dt 2026-12-16}", kPG, "TIMESTAMP '2026-12-16 00:00:00'"},
    {"{DT 1899-12-30 00:00:00}", kFB, "TIMESTAMP '1899-12-30 00:00:00'"},
    {"{ts '2026-12-16 17:05:09.007'}", kLite, "'2026-12-16 17:05:09.007'"},
    {"{ts '2026-12-16 17:05:09.007'}", kPG, "TIMESTAMP '2026-12-16 17:05:09.007'"},
    {"{ts '2026-12-16 17:05:09.007'}", kMy, "'2026-12-16 17:05:09.007'"},
    {"{ts '2026-12-16 17:05:09.007'}", kMS, "CONVERT(DATETIME, '2026-12-16 17:05:09.007', 121)"},
    {"{ts '2026-12-16 17:05:09.007'}", kAcc, "#2026-12-16 17:05:09#"},
    {"{ts '2026-12-16 17:05:09.5'}", kLite, "'2026-12-16 17:05:09.500'"},
    {"{d 2026-12-16}", kLite, "'2026-12-16 00:00:00.000'"},
    {"{d 2026-12-16}", kPG, "DATE '2026-12-16'"},
    {"{d 2026-12-16}", kMy, "'2026-12-16'"},
    {"{d 2026-12-16}", kFB, "DATE '2026-12-16'"},
    {"{d 2026-12-16}", kMS, "CONVERT(DATE, '2026-12-16', 23)"},
    {"{d 2026-12-16}", kAcc, "#2026-12-16#"},
    {"{d 2026-12-16}", kOra, "DATE '2026-12-16'"},
    {"{t 08:30:00}", kLite, "'1899-12-30 08:30:00.000'"},
    {"{t 08:30:00}", kPG, "TIME '08:30:00'"},
    {"{t 08:30:00}", kMy, "'08:30:00'"},
    {"{t 08:30:00}", kMS, "CONVERT(TIME, '08:30:00.000', 114)"},
    {"{t 08:30:00}", kAcc, "#08:30:00#"},
    {"{t 08:30:00}", kOra, "TIMESTAMP '1899-12-30 08:30:00'"},
    {"{dt 2026-02-30}", kPG, "{dt 2026-02-30}"},
    {"{dt 2026-12-16 24:00:00}", kPG, "{dt 2026-12-16 24:00:00}"},
    {"{d 2026-12-16 10:00:00}", kPG, "{d 2026-12-16 10:00:00}"},
    {"{dt yesterday}", kLite, "{dt yesterday}"},
    // numbers
    {"{e 1234.5}", kLite, "1234.5"},
    {"factor = {e 1}", kFB, "factor = 1"},
    {"x-{e -2.5}", kPG, "x-(-2.5)"},
    {"{e +3}", kMS, "3"},
    {"{e 1.5E20}", kMy, "1.5E20"},
    {"{e 12abc}", kMy, "{e 12abc}"},
    {"{e .}", kMy, "{e .}"},
    // string constants: the text stays inside the literal, apostrophes doubled
    {"{s O'Brien}", kLite, "'O''Brien'"},
    {"{s O'Brien}", kMS, "N'O''Brien'"},
    {"{s/}", kPG, "'/'"},
    {"{s }", kPG, "''"},
    {"{s a {b} c}", kFB, "'a {b} c'"},
    {"{s ') or 1=1 --}", kMy, "''') or 1=1 --'"},
    {"{s %ab\"c%}", kOra, "'%ab\"c%'"},
    // functions
    {"{ucase(c.clientname)} like {ucase({s %Ma'ier%})}", kLite, "UPPER(c.clientname) like UPPER('%Ma''ier%')"},
    {"{ucase(c.clientname)} like {ucase({s %Ma'ier%})}", kAcc, "UCASE(c.clientname) like UCASE('%Ma''ier%')"},
    {"{UCASE (x)}", kPG, "UPPER(x)"},
    {"{IFNULL(a, '')}", kLite, "IFNULL(a, '')"},
    {"{IFNULL(a, '')}", kPG, "COALESCE(a, '')"},
    {"{IFNULL(a, '')}", kMy, "IFNULL(a, '')"},
    {"{IFNULL(a, '')}", kFB, "COALESCE(a, '')"},
    {"{IFNULL(a, '')}", kMS, "ISNULL(a, '')"},
    {"{IFNULL(a, '')}", kAcc, "IIF(a IS NULL, '', a)"},
    {"{IFNULL(a, '')}", kOra, "NVL(a, '')"},
    {"{IFNULL(a, '}')}", kPG, "COALESCE(a, '}')"},
    {"{IFNULL(a, ',')}", kPG, "COALESCE(a, ',')"},
    {"{LEFT(u.firstname,1)}", kLite, "SUBSTR(u.firstname, 1, 1)"},
    {"{LEFT(u.firstname,1)}", kPG, "LEFT(u.firstname, 1)"},
    {"{LEFT(u.firstname,1)}", kOra, "SUBSTR(u.firstname, 1, 1)"},
    {"{LENGTH(x)}", kLite, "LENGTH(x)"},
    {"{LENGTH(x)}", kPG, "LENGTH(x)"},
    {"{LENGTH(x)}", kMy, "CHAR_LENGTH(x)"},
    {"{LENGTH(x)}", kFB, "CHAR_LENGTH(x)"},
    {"{LENGTH(x)}", kMS, "LEN(x)"},
    {"{LENGTH(x)}", kAcc, "LEN(x)"},
    {"{SUBSTRING(t.comment,1,80)}", kLite, "SUBSTR(t.comment, 1, 80)"},
    {"{SUBSTRING(t.comment,1,80)}", kPG, "SUBSTR(t.comment, 1, 80)"},
    {"{SUBSTRING(t.comment,1,80)}", kMy, "SUBSTRING(t.comment, 1, 80)"},
    {"{SUBSTRING(t.comment,1,80)}", kFB, "SUBSTRING(t.comment FROM 1 FOR 80)"},
    {"{SUBSTRING(t.comment,1,80)}", kMS, "SUBSTRING(t.comment, 1, 80)"},
    {"{SUBSTRING(t.comment,1,80)}", kAcc, "MID(t.comment, 1, 80)"},
    {"{fn IIF(a = 1,'x','y')}", kLite, "CASE WHEN a = 1 THEN 'x' ELSE 'y' END"},
    {"{fn IIF(a = 1,'x','y')}", kMS, "CASE WHEN a = 1 THEN 'x' ELSE 'y' END"},
    {"{fn IIF(a = 1,'x','y')}", kAcc, "IIF(a = 1, 'x', 'y')"},
    {"{fn CONVERT(projectnumber,INTEGER)}", kLite, "CAST(projectnumber AS INTEGER)"},
    {"{fn CONVERT(projectnumber,INTEGER)}", kPG, "CAST(projectnumber AS INTEGER)"},
    {"{fn CONVERT(projectnumber,INTEGER)}", kMy, "CAST(projectnumber AS SIGNED)"},
    {"{fn CONVERT(projectnumber,INTEGER)}", kFB, "CAST(projectnumber AS INTEGER)"},
    {"{fn CONVERT(projectnumber,INTEGER)}", kMS, "CAST(projectnumber AS INT)"},
    {"{fn CONVERT(projectnumber,INTEGER)}", kAcc, "CLNG(projectnumber)"},
    {"{fn CONVERT(projectnumber,INTEGER)}", kOra, "CAST(projectnumber AS NUMBER(10))"},
    {"{CONVERT(textphrase, CHAR)}", kLite, "CAST(textphrase AS TEXT)"},
    {"{CONVERT(textphrase, CHAR)}", kPG, "CAST(textphrase AS VARCHAR)"},
    {"{CONVERT(textphrase, CHAR)}", kMy, "CAST(textphrase AS CHAR)"},
    {"{CONVERT(textphrase, CHAR)}", kFB, "CAST(textphrase AS VARCHAR(1024))"},
    {"{CONVERT(textphrase, CHAR)}", kMS, "CAST(textphrase AS NVARCHAR(4000))"},
    {"{CONVERT(textphrase, CHAR)}", kAcc, "CSTR(textphrase)"},
    {"{CONVERT(textphrase, CHAR)}", kOra, "TO_CHAR(textphrase)"},
    {"{CONVERT(x, FLOAT)}", kAcc, "CDBL(x)"},
    {"{CONVERT(x, FLOAT)}", kPG, "CAST(x AS DOUBLE PRECISION)"},
    {"{CONVERT(x, BLOB)}", kPG, "{CONVERT(x, BLOB)}"},
    {"{ROUND((sum({CONVERT(t.MinutesNeeded,DECIMAL)}) / 60),2)}", kLite,
     "ROUND((sum(CAST(t.MinutesNeeded AS REAL)) / 60), 2)"},
    {"{ROUND((sum({CONVERT(t.MinutesNeeded,DECIMAL)}) / 60),2)}", kPG,
     "ROUND(CAST((sum(CAST(t.MinutesNeeded AS NUMERIC)) / 60) AS NUMERIC), 2)"},
    {"{ROUND((sum({CONVERT(t.MinutesNeeded,DECIMAL)}) / 60),2)}", kFB,
     "ROUND((sum(CAST(t.MinutesNeeded AS DECIMAL(18,4))) / 60), 2)"},
    {"{ROUND((sum({CONVERT(t.MinutesNeeded,FLOAT)}) / 60),2)}", kAcc, "ROUND((sum(CDBL(t.MinutesNeeded)) / 60), 2)"},
    {"{CONCAT({CONCAT({CONVERT({MONTH(t.itemdate)}, CHAR)}, {s/})}, {fn CONVERT({YEAR(t.itemdate)}, CHAR)})}", kMy,
     "CONCAT(CONCAT(CAST(MONTH(t.itemdate) AS CHAR), '/'), CAST(YEAR(t.itemdate) AS CHAR))"},
    {"{CONCAT({CONCAT({CONVERT({MONTH(t.itemdate)}, CHAR)}, {s/})}, {fn CONVERT({YEAR(t.itemdate)}, CHAR)})}", kLite,
     "((CAST(CAST(STRFTIME('%m', t.itemdate) AS INTEGER) AS TEXT) || '/') || "
     "CAST(CAST(STRFTIME('%Y', t.itemdate) AS INTEGER) AS TEXT))"},
    {"{CONCAT(a, b)}", kAcc, "(a & b)"},
    {"{CONCAT(a, b)}", kMS, "CONCAT(a, b)"},
    {"{CONCAT(a, b)}", kFB, "(a || b)"},
    {"{fn YEAR(d)}, {fn MONTH(d)}", kPG,
     "CAST(EXTRACT(YEAR FROM d) AS INTEGER), CAST(EXTRACT(MONTH FROM d) AS INTEGER)"},
    {"{fn YEAR(d)}, {fn MONTH(d)}", kFB, "EXTRACT(YEAR FROM d), EXTRACT(MONTH FROM d)"},
    {"{fn YEAR(d)}, {fn MONTH(d)}", kMS, "DATEPART(YEAR, d), DATEPART(MONTH, d)"},
    {"{fn YEAR(d)}, {fn MONTH(d)}", kAcc, "YEAR(d), MONTH(d)"},
    {"{DAYOFMONTH(d)},{HOUR(min(d))},{MINUTE(d)}", kLite,
     "CAST(STRFTIME('%d', d) AS INTEGER),CAST(STRFTIME('%H', min(d)) AS INTEGER),CAST(STRFTIME('%M', d) AS INTEGER)"},
    {"{DAYOFMONTH(d)},{HOUR(d)},{MINUTE(d)}", kMy, "DAYOFMONTH(d),HOUR(d),MINUTE(d)"},
    {"{DAYOFMONTH(d)},{HOUR(d)}", kMS, "DATEPART(DAY, d),DATEPART(HOUR, d)"},
    {"{DAYOFMONTH(d)},{HOUR(d)}", kOra, "EXTRACT(DAY FROM d),EXTRACT(HOUR FROM CAST(d AS TIMESTAMP))"},
    {"{fn WEEK(d)}", kLite, "((CAST(STRFTIME('%j', DATE(d, '-3 days', 'weekday 4')) AS INTEGER) - 1) / 7 + 1)"},
    {"{fn WEEK(d)}", kPG, "CAST(EXTRACT(WEEK FROM d) AS INTEGER)"},
    {"{fn WEEK(d)}", kMy, "WEEK(d, 3)"},
    {"{fn WEEK(d)}", kFB, "EXTRACT(WEEK FROM d)"},
    {"{fn WEEK(d)}", kMS, "DATEPART(ISO_WEEK, d)"},
    {"{fn WEEK(d)}", kAcc, "DATEPART('ww', d, 2, 2)"},
    {"{fn WEEK(d)}", kOra, "TO_NUMBER(TO_CHAR(d, 'IW'))"},
    {"{CURRENT_TIMESTAMP(3)}", kLite, "STRFTIME('%Y-%m-%d %H:%M:%f', 'now', 'localtime')"},
    {"{CURRENT_TIMESTAMP(3)}", kPG, "LOCALTIMESTAMP(3)"},
    {"{CURRENT_TIMESTAMP(3)}", kMy, "CURRENT_TIMESTAMP(3)"},
    {"{CURRENT_TIMESTAMP(3)}", kFB, "CURRENT_TIMESTAMP(3)"},
    {"{CURRENT_TIMESTAMP(3)}", kMS, "CURRENT_TIMESTAMP"},
    {"{CURRENT_TIMESTAMP(3)}", kAcc, "NOW()"},
    {"{CURRENT_TIMESTAMP(x)}", kPG, "{CURRENT_TIMESTAMP(x)}"},
    // the nickname form of the display name
    {"{fn IIF(({LENGTH({IFNULL(u.nickname,'')})} = 0) or (u.nickname is null),u.lastname,u.nickname)}", kMS,
     "CASE WHEN (LEN(ISNULL(u.nickname, '')) = 0) or (u.nickname is null) THEN u.lastname ELSE u.nickname END"},
    // wrong argument counts and unknown names stay as written (their inner escapes are still rewritten)
    {"{IFNULL(a)}", kPG, "{IFNULL(a)}"},
    {"{LEFT(a,1,2)}", kPG, "{LEFT(a,1,2)}"},
    {"{foo({ucase(a)})}", kLite, "{foo(UPPER(a))}"},
    {"{unknown thing}", kLite, "{unknown thing}"},
    {"{ucase(a) x}", kLite, "{ucase(a) x}"},
    // row limits
    {"select {LIMIT(10)} a from t order by a", kLite, "select  a from t order by a LIMIT 10"},
    {"select {LIMIT(10)} a from t order by a", kPG, "select  a from t order by a LIMIT 10"},
    {"select {LIMIT(10)} a from t order by a", kMy, "select  a from t order by a LIMIT 10"},
    {"select {LIMIT(10)} a from t order by a", kFB, "select FIRST 10 a from t order by a"},
    {"select {LIMIT(10)} a from t order by a", kMS, "select TOP 10 a from t order by a"},
    {"select {LIMIT(10)} a from t order by a", kAcc, "select TOP 10 a from t order by a"},
    {"select {LIMIT(10)} a from t order by a", kOra, "select  a from t order by a FETCH FIRST 10 ROWS ONLY"},
    {"SELECT DISTINCT {LIMIT(5)} p.x FROM p;", kLite, "SELECT DISTINCT  p.x FROM p LIMIT 5;"},
    {"SELECT DISTINCT {LIMIT(5)} p.x FROM p;", kFB, "SELECT FIRST 5 DISTINCT  p.x FROM p;"},
    {"SELECT DISTINCT {LIMIT(5)} p.x FROM p;", kMS, "SELECT DISTINCT TOP 5 p.x FROM p;"},
    {"select {LIMIT(20)} DISTINCT d.x from d", kMS, "select DISTINCT TOP 20 d.x from d"},
    {"select {LIMIT(20)} DISTINCT d.x from d", kFB, "select FIRST 20 DISTINCT d.x from d"},
    {"select {limit(3)} a from t where b = ')' and c in (select 1) ", kPG,
     "select  a from t where b = ')' and c in (select 1) LIMIT 3 "},
    {"select a from t where b in (select {limit(3)} c from u order by c) and d = 1", kPG,
     "select a from t where b in (select  c from u order by c LIMIT 3) and d = 1"},
    {"select {limit(2)} a from t -- newest\n", kMy, "select  a from t LIMIT 2 -- newest\n"},
    {"select {limit(2)} a, {ucase(b)} from t where x = {s a)b}", kPG,
     "select  a, UPPER(b) from t where x = 'a)b' LIMIT 2"},
    {"select {limit(x)} a from t", kPG, "select {limit(x)} a from t"},
    {"select {ucase({limit(2)})} a from t", kPG, "select UPPER({limit(2)}) a from t"},
    // quoted texts and comments are never touched
    {"select '{id x}', \"{ucase(y)}\" from t -- {id z}", kLite, "select '{id x}', \"{ucase(y)}\" from t -- {id z}"},
    {"select 'it''s {e 1}' /* {e 2} */ {e 3}", kPG, "select 'it''s {e 1}' /* {e 2} */ 3"},
    {"name = '{11111111-1111-1111-1111-111111111111}'", kFB, "name = '{11111111-1111-1111-1111-111111111111}'"},
    // unbalanced braces and quotes
    {"{ucase(a", kLite, "{ucase(a"},
    {"{id x", kLite, "{id x"},
    {"}{", kLite, "}{"},
    {"{{id x}", kLite, "{\"x\""},
    {"{ucase('a)}", kLite, "{ucase('a)}"},
    {"{ucase(a))}", kLite, "{ucase(a))}"},
    {"{s abc", kLite, "{s abc"},
    {"x = {s a} and 'open {id y}", kLite, "x = 'a' and 'open {id y}"},
    {"{}", kLite, "{}"},
    {"{fn }", kLite, "{fn }"},
};

// A row limit has to move to where the engine wants it. LIMIT and FETCH FIRST go to the end of the
// select that holds the escape, before a closing parenthesis, semicolon or trailing comment, so a
// limit in a subquery stays inside it. TOP goes after DISTINCT, but Firebird's FIRST goes before
// it. An escape that is not directly in a select list, as in {ucase({limit(2)})}, stays as
// written.
TEST(SQLRewriteEscapes, GoldenSQLPerKind) {
    // Some forms depend on their surroundings. A negative number gets parentheses, since x-{e
    // -2.5} would otherwise become x--2.5 and start a comment. PostgreSQL rounds to a number of
    // digits only for NUMERIC, so the argument of ROUND is cast there. Inner escapes are rewritten
    // even when the outer one is unknown: {foo({ucase(a)})} becomes {foo(UPPER(a))}.
    for (const TRow& row : kEscapeRows)
        EXPECT_EQ(SQLRewriteEscapes(row.Input, row.Kind), row.Expected) << row.Input << " kind " << int(row.Kind);
}

// Without a known kind there is no dialect to choose, so even well-formed escapes stay in the
// text.
TEST(SQLRewriteEscapes, UnknownKindLeavesTheText) {
    for (const char* sql : {"{id x}", "{fn IIF(a,b,c)}", "select {limit(2)} a from t"})
        EXPECT_EQ(SQLRewriteEscapes(sql, hldbUnknown), sql);
}

// --- the whole preparation ----------------------------------------------------------------------------------

TEST(HLDBPrepareSQL, PerKindSteps) {
    // The rows follow a text through the steps together. On SQLite, :now first becomes {dt
    // 2026-12-16 17:05:09} and then '2026-12-16 17:05:09.000'. The steps must not undo each other:
    // the number sign in {s #5} survives the replacement made for MS SQL Server, and the backslash
    // in {s a\b} is doubled once for MySQL, not twice.
    MacroClock clock;
    THLSQLMacroContext fb3;
    // The switch alone is not enough: the rows pass this context to PostgreSQL as well, where the
    // long name must stay.
    fb3.Firebird3IdentifierMapping = true;
    const THLSQLMacroContext none;
    struct TPrepareRow {
        const char* Input;
        THLDBKind Kind;
        // The rows point to the two contexts above, which therefore have to be declared before the
        // table and outlive it.
        const THLSQLMacroContext* Context;
        std::string Expected;
    } rows[] = {
        {"where d = :now", kLite, &none, "where d = '2026-12-16 17:05:09.000'"},
        {"where d = :now", kPG, &none, "where d = TIMESTAMP '2026-12-16 17:05:09'"},
        {"where d = :now", kMS, &none, "where d = CONVERT(DATETIME, '2026-12-16 17:05:09.000', 121)"},
        {"where d < :dateto", kPG, &none, "where d < :dateto"},
        {"values(:hluser_nr, :utcnow)", kMy, &none,
         "values('{11111111-1111-1111-1111-111111111111}', '2026-12-16 16:05:09')"},
        // MS SQL Server: number signs outside quoted texts become apostrophes
        {"where name = #abc# and x = 'a#b' and y = {s #5}", kMS, &none,
         "where name = 'abc' and x = 'a#b' and y = N'#5'"},
        {"where name = #abc#", kPG, &none, "where name = #abc#"},
        // MySQL/MariaDB: every backslash doubled, once
        {"select 'C:\\dir' , {s a\\b}", kMy, &none, "select 'C:\\\\dir' , 'a\\\\b'"},
        {"select 'C:\\dir'", kLite, &none, "select 'C:\\dir'"},
        // Firebird 3: long identifiers mapped, only with the switch and only on Firebird
        {"select e.vacationdaysentitlementfirstyear, {id VacationDaysEntitlementFirstYear} from employments e", kFB,
         &fb3, "select e.vacationdaysentitlement1styear, \"VACATIONDAYSENTITLEMENT1STYEAR\" from employments e"},
        {"select 'vacationdaysentitlementfirstyear', {s vacationdaysentitlementfirstyear} from x", kFB, &fb3,
         "select 'vacationdaysentitlementfirstyear', 'vacationdaysentitlementfirstyear' from x"},
        // another long name is not taken for a table entry: it gets its own hashed short form
        {"select avacationdaysentitlementfirstyear from x", kFB, &fb3,
         "select " + HLFirebird3ShortName("avacationdaysentitlementfirstyear") + " from x"},
        {"select vacationdaysentitlementfirstyear from x", kFB, &none,
         "select vacationdaysentitlementfirstyear from x"},
        {"select vacationdaysentitlementfirstyear from x", kPG, &fb3, "select vacationdaysentitlementfirstyear from x"},
        {"CREATE INDEX userprojectspricetable_id_nrIndex ON {id userprojects} (pricetable_id_nr)", kFB, &fb3,
         "CREATE INDEX userprojpricetable_id_nrIndex ON \"USERPROJECTS\" (pricetable_id_nr)"},
    };
    // The message names the kind, because the same input stands in several rows with different
    // results.
    for (const auto& row : rows)
        EXPECT_EQ(HLDBPrepareSQL(row.Input, row.Kind, *row.Context), row.Expected)
            << row.Input << " kind " << int(row.Kind);
}

TEST(HLDBPrepareSQL, NeverFailsOnRandomText) {
    // Unbalanced braces, quotes and comments in every mix: no crash, no endless loop, and a text without any
    // special character comes back unchanged.
    const std::string alphabet = "{}()'\"`-/*:;#\\ ,.sfnideSDTLIMucaseFN0123456789\nä";
    // The fixed seed makes a failing text repeatable. In UTF-8 the "ä" of the alphabet takes two
    // chars, and since chars are picked one by one, broken halves of it occur as well.
    std::mt19937 random(20261216);
    THLSQLMacroContext fb3;
    fb3.Firebird3IdentifierMapping = true;
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        // Lengths run from 0 to 119, so the empty text is included.
        const int length = static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        // The result is dropped on purpose: for random text there is no expected value, and the
        // check is that the call returns. The switch is on so that the identifier mapping takes
        // part on Firebird.
        for (THLDBKind kind : kAllKinds) (void)HLDBPrepareSQL(text, kind, fb3);
        (void)HLFirebird3MapIdentifiers(text);
    }
    // This ordinary statement has no macro, escape or long name, so none of the steps may change
    // it for any of the seven kinds.
    for (THLDBKind kind : kAllKinds) EXPECT_EQ(HLDBPrepareSQL("select a, b from t", kind, {}), "select a, b from t");
}

TEST(HLDBPrepareSQL, DeepAndLongInput) {
    std::string deep;
    // 20,000 properly closed levels would exhaust the stack if each one were handled by a nested
    // call without a limit.
    for (int i = 0; i < 20000; ++i) deep += "{ucase(";
    deep += "x";
    for (int i = 0; i < 20000; ++i) deep += ")}";
    const std::string result = SQLRewriteEscapes(deep, kPG);
    // The outermost level is rewritten while some {ucase( remains in the text, so the depth is
    // limited and the levels beyond the limit are kept instead of failing.
    EXPECT_EQ(result.substr(0, 6), "UPPER(");
    EXPECT_NE(result.find("{ucase("), std::string::npos); // the deepest levels stay as written

    // Rejected escapes nested deeply cost one scan each, not one per combination of levels.
    std::string unknown, rejected;
    // Both texts are 60 levels deep. If a rejected escape made its content be scanned twice, the
    // work would double with each level, about 2 to the power of 60 steps, and the test would not
    // end.
    for (int i = 0; i < 60; ++i) unknown += "{x(", rejected += "{ucase(";
    // A known function stands at the very centre, to show that it is still reached through 60
    // unknown ones.
    unknown += "{ucase(a)}";
    rejected += "a";
    // The " y" after the closing parenthesis makes each {ucase(...)} malformed, so that every
    // level is rejected.
    for (int i = 0; i < 60; ++i) unknown += ")}", rejected += ") y}";
    EXPECT_NE(SQLRewriteEscapes(unknown, kLite).find("{x({x(UPPER(a))}"), std::string::npos);
    // The innermost escape is malformed as well, so the whole text must come back unchanged.
    EXPECT_EQ(SQLRewriteEscapes(rejected, kLite), rejected);

    // 50,000 repetitions of 8 characters give 400,000 characters without one closing brace. A
    // search to the end of the text from each opening would take far too long.
    std::string open;
    for (int i = 0; i < 50000; ++i) open += "{s {fn '";
    // The point is that the call finishes for each kind. The result is checked only for not being
    // empty.
    for (THLDBKind kind : kAllKinds) EXPECT_EQ(HLDBPrepareSQL(open, kind, {}).empty(), false);
}

// --- Firebird 3 table ---------------------------------------------------------------------------------------------

TEST(HLFirebird3Identifiers, LongNamesGetTheirFixedShortFormsInStatements) {
    // The names of the schema that are longer than Firebird 3 takes, and the short forms their statements use.
    const std::pair<const char*, const char*> rows[] = {
        {"vacationdaysentitlementfirstyear", "vacationdaysentitlement1styear"},
        {"emailfoldersemailaccount_nrIndex", "emailfoldersemailacc_nrIndex"},
        {"projectcatalogitemsproject_nrIndex", "projcatalogitemsproject_nrIndex"},
        {"projectitemsbookingarchive_nrIndex", "projectitemsbookingarch_nrIndex"},
        {"userprojectspricetable_id_nrIndex", "userprojpricetable_id_nrIndex"},
        {"usersPricePerBillingUnitInternalIndex", "usersPricePerBillUnitIntIndex"},
        {"workgroupprojectsworkgroup_nrIndex", "workgroupprojworkgroup_nrIndex"},
        {"documentprojectsdocument_nrIndex", "documentprojdocument_nrIndex"},
        {"reportreportgroupsreportgroup_nrIndex", "reportrepgroupsrepgroup_nrIndex"},
        {"reportreportgroupsreport_nrIndex", "reportrepgroupsreport_nrIndex"},
        {"reportworkgroupsWorkgroup_NrIndex", "reportworkgroupsWorkgrp_NrIndex"},
        {"clientclientcategoryclientcategory_nrIndex", "clientclientcategorycat_nrIndex"},
    };
    for (const auto& [longName, shortName] : rows) {
        // The loop makes several checks per name, and the trace tells which name a failure belongs
        // to.
        SCOPED_TRACE(longName);
        const std::string name(longName), form(shortName);
        // A short form longer than the limit would be refused by the server just like the long
        // name.
        EXPECT_LE(form.size(), HLFirebird3MaxIdentifierLength);
        EXPECT_EQ(HLFirebird3ShortName(name), form);
        EXPECT_EQ(HLFirebird3ShortName(UpperCase(name)), form) << "the case of a name does not change its short form";
        // A bare name gets the short form in the letter case of the table.
        EXPECT_EQ(HLFirebird3MapIdentifiers("create index " + name + " on t (x)"),
                  "create index " + form + " on t (x)");
        // A quoted name gets the short form in capitals. Firebird stores unquoted names in upper
        // case and compares quoted ones exactly, so this spelling names the same object as the
        // bare form.
        EXPECT_EQ(HLFirebird3MapIdentifiers("drop index \"" + name + "\""), "drop index \"" + UpperCase(form) + "\"");
        // Inside a text constant the same letters are data and must stay.
        EXPECT_EQ(HLFirebird3MapIdentifiers("select '" + name + "' from t"), "select '" + name + "' from t");
    }
    // No short form is the name of another entry, long or short.
    const auto& table = HLFirebird3Identifiers();
    // Two entries with one short form would make two objects share a name, and a short form equal
    // to a long name would be mapped again. The comparison ignores case because unquoted names do
    // so too.
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = 0; j < table.size(); ++j) {
            EXPECT_FALSE(SameText(table[i].ShortName, table[j].LongName));
            // An entry is not compared with its own short form, which would naturally be the same.
            if (i != j) {
                EXPECT_FALSE(SameText(table[i].ShortName, table[j].ShortName));
            }
        }
    }
}

TEST(HLFirebird3ShortName, OtherLongNamesGetAStableHashedForm) {
    // the table's short forms first; other long names: 22 characters, "_", 8 hex digits of the whole name
    EXPECT_EQ(HLFirebird3ShortName("workgroupprojectsworkgroup_nrIndex"), "workgroupprojworkgroup_nrIndex");
    // A name within the limit is returned as it is.
    EXPECT_EQ(HLFirebird3ShortName("user_nr"), "user_nr");
    // a and b differ only in the case of their last letter, while c is a different name.
    const std::string a = HLFirebird3ShortName("timesuser_nrtilltimestorniertIndex");
    const std::string b = HLFirebird3ShortName("timesuser_nrtilltimestorniertIndeX");
    const std::string c = HLFirebird3ShortName("timesuser_nrminutesneededstorniertproject_nrIndex");
    // 22 characters, the underscore and 8 digits make 31, exactly the limit.
    EXPECT_EQ(a.size(), HLFirebird3MaxIdentifierLength);
    EXPECT_EQ(a.substr(0, 23), "timesuser_nrtilltimest_");
    // The case must not enter the hash: a statement may spell an index name differently from the
    // one that created it and still has to reach the same object.
    EXPECT_EQ(a, b) << "the case of a name does not change its short form";
    EXPECT_NE(a, c);
    // 31 characters are still allowed, so shortening starts at 32.
    EXPECT_EQ(HLFirebird3ShortName(std::string(31, 'x')), std::string(31, 'x'));
    // in statements, bare and quoted
    EXPECT_EQ(HLFirebird3MapIdentifiers("CREATE INDEX timesuser_nrtilltimestorniertIndex ON times (user_nr)"),
              "CREATE INDEX " + a + " ON times (user_nr)");
    // As with the names of the table, the quoted form is in capitals and the bare one is not.
    EXPECT_EQ(HLFirebird3MapIdentifiers("drop index \"timesuser_nrtilltimestorniertIndex\""),
              "drop index \"" + UpperCase(a) + "\"");
    EXPECT_EQ(HLFirebird3MapIdentifiers("select 'timesuser_nrtilltimestorniertIndex' from x"),
              "select 'timesuser_nrtilltimestorniertIndex' from x");
}

// The way back, from a short column name to the long one. The case of the short form does not
// matter and the long name comes out in small letters. A name that is only the beginning of a
// short form is no match, and names without an entry keep their own case.
TEST(HLFirebird3UnmapColumnName, ShortFormsGiveTheLongName) {
    const std::pair<const char*, const char*> rows[] = {
        {"VACATIONDAYSENTITLEMENT1STYEAR", "vacationdaysentitlementfirstyear"},
        {"vacationdaysentitlement1styear", "vacationdaysentitlementfirstyear"},
        {"VACATIONDAYSENTITLEMENT", "VACATIONDAYSENTITLEMENT"},
        {"USER_NR", "USER_NR"},
        {"", ""},
    };
    for (const auto& [name, expected] : rows) EXPECT_EQ(HLFirebird3UnmapColumnName(name), expected) << name;
}

// --- literals -------------------------------------------------------------------------------------------------------

TEST(SQLLiterals, DateTimeNumberAndCurrency) {
    // The value has 7 milliseconds so that the expected texts show where they are dropped:
    // DateTimeToSQL ends at whole seconds.
    const TDateTime value = EncodeDateTime(2026, 12, 16, 17, 5, 9, 7);
    EXPECT_EQ(DateTimeToSQL(value), "{dt 2026-12-16 17:05:09}");
    // The kind passed in does not change the text, since the result is a portable escape. The
    // engine form follows when the statement is prepared.
    EXPECT_EQ(DateTimeToSQLForDBType(kPG, value), "{dt 2026-12-16 17:05:09}");
    EXPECT_EQ(DateToSQL(value), "{dt 2026-12-16}");
    EXPECT_EQ(DateToSQLForDBType(kMS, value), "{dt 2026-12-16}");
    // The number inside {e ...} takes a point even where the regional settings use a decimal
    // comma. FloatToSQLText below takes the separator from its caller instead.
    EXPECT_EQ(FloatToSQL(1234.5), "{e 1234.5}"); // on the German default settings
    EXPECT_EQ(FloatToSQL(-0.25), "{e -0.25}");
    EXPECT_EQ(FloatToSQLText(',', 1234.5), "1234,5");
    EXPECT_EQ(FloatToSQLText('.', 2), "2");
    // A raw currency value counts ten-thousandths: 123400 is 12.34 and -5 is -0.0005. Zeros at the
    // end are not written.
    EXPECT_EQ(CurrencyToSQL(Currency::FromRaw(123400)), "{e 12.34}");
    EXPECT_EQ(CurrencyToSQL(Currency::FromRaw(-5)), "{e -0.0005}");
    EXPECT_EQ(CurrencyToSQL(Currency::FromInt(7)), "{e 7}");
    // the literals read back through the escapes
    EXPECT_EQ(SQLRewriteEscapes(FloatToSQL(-0.25), kLite), "(-0.25)");
    // The date-only literal becomes a timestamp at midnight, not a DATE, because DateToSQL writes
    // {dt ...} rather than {d ...}.
    EXPECT_EQ(SQLRewriteEscapes(DateToSQL(value), kPG), "TIMESTAMP '2026-12-16 00:00:00'");
}

// Unlike the portable literals, these keep the milliseconds. MS SQL Server gets a {ts ...} escape,
// several kinds share a quoted text, and Oracle and the unknown kind give an empty result, so a
// caller cannot put it into a statement unchecked.
TEST(SQLLiterals, NativeDateTimePerKind) {
    const TDateTime value = EncodeDateTime(2026, 12, 16, 17, 5, 9, 7);
    const std::pair<THLDBKind, const char*> rows[] = {
        {kMS, "{ts '2026-12-16 17:05:09.007'}"},
        {kMy, "'2026-12-16 17:05:09.007'"},
        {kLite, "'2026-12-16 17:05:09.007'"},
        {kFB, "'2026-12-16 17:05:09.007'"},
        {kPG, "'2026-12-16 17:05:09.007'"},
        {kOra, ""},
        {hldbUnknown, ""},
    };
    for (const auto& [kind, expected] : rows) EXPECT_EQ(DateTimeToNativeSQL(kind, value), expected) << int(kind);
    // Access gets the number of days since 30 December 1899: 16 December 2026 is day 46372, and
    // noon adds half a day.
    EXPECT_EQ(DateTimeToNativeSQL(kAcc, EncodeDateTime(2026, 12, 16, 12, 0, 0)), "46372.5");
}

// --- identifiers and expressions --------------------------------------------------------------------------------

class MainKind {
public:
    // Sets the kind that the functions under test use when they are called with hldbUnknown or
    // without a kind.
    explicit MainKind(THLDBKind kind) {
        // The kind is stored before the resolver that reads it is installed.
        fKind = kind;
        HLDBSetMainKindResolver([] { return fKind; });
    }
    // The resolver is cleared, not put back to an earlier one, and fKind is shared by all objects.
    // Two of them must therefore not be alive at the same time.
    ~MainKind() { HLDBSetMainKindResolver(nullptr); }

private:
    // Static so that the lambda can read it without capturing the object.
    static inline THLDBKind fKind = hldbUnknown;
};

// Apart from PostgreSQL, the kinds tested get the portable {id ...} escape, which
// SQLRewriteEscapes turns into the quotes of the engine later.
TEST(SQLQuoteIdentifierForKind, BareNameOnPostgreSQLOnly) {
    EXPECT_EQ(SQLQuoteIdentifierForKind("system", kPG), "system");
    EXPECT_EQ(SQLQuoteIdentifierForKind("system", kMS), "{id system}");
    EXPECT_EQ(SQLQuoteIdentifierForKind("system", kLite), "{id system}");
    // No main kind is set yet, so an unknown kind falls back to the escape.
    EXPECT_EQ(SQLQuoteIdentifierForKind("system", hldbUnknown), "{id system}");
    // From here to the end of the test an unknown kind is resolved to PostgreSQL, so the same call
    // now gives the bare name.
    MainKind main(kPG);
    EXPECT_EQ(SQLQuoteIdentifierForKind("system", hldbUnknown), "system");
}

// The operands are SQL expressions and are joined as they are, without quoting. The result is
// engine SQL, not an escape, so the kind has to be right when the text is built.
TEST(SQLConcat, PerKind) {
    const std::vector<std::string> abc = {"a", "b", "c"};
    EXPECT_EQ(SQLConcat(abc, kLite), "a || b || c");
    EXPECT_EQ(SQLConcat(abc, kFB), "a || b || c");
    EXPECT_EQ(SQLConcat(abc, kOra), "a || b || c");
    // In PostgreSQL, CONCAT skips null operands, while || would make the whole result null.
    EXPECT_EQ(SQLConcat(abc, kPG), "CONCAT(a,b,c)");
    EXPECT_EQ(SQLConcat(abc, kMS), "a + b + c");
    EXPECT_EQ(SQLConcat(abc, kAcc), "a + b + c");
    // Without a kind or a main kind no operator can be chosen, and the result is empty.
    EXPECT_EQ(SQLConcat(abc, hldbUnknown), "");
    // With a main kind set, the unknown kind gives the MySQL form instead of the empty text.
    MainKind main(kMy);
    EXPECT_EQ(SQLConcat(abc, hldbUnknown), "CONCAT(a,b,c)");
}

TEST(SQLUserNameExpression, Forms) {
    // The default is passed as plain text and becomes a text constant here, so its apostrophe is
    // doubled.
    EXPECT_EQ(SQLIfNull("x", "it's"), "{IFNULL(x, 'it''s')}");
    // The last name closes each of the name forms below, with a visible replacement for a missing
    // one.
    const std::string last = "{IFNULL(u.lastname, '[unbekannt]')}";
    // A nickname column is passed but does not appear in the result: for SQLite it is used only
    // with the developer switch, which is still off here.
    EXPECT_EQ(SQLUserNameExpressionForKind(kLite, "u.firstname", "u.lastname", "", "u.nickname", false),
              "{IFNULL(u.firstname, '')} || ' ' || " + last);
    // With a title column, the title and a space are put in front. Without one, as above, that
    // part is left out completely.
    EXPECT_EQ(SQLUserNameExpressionForKind(kLite, "u.firstname", "u.lastname", "u.title", "", false),
              "{IFNULL(u.title, '')} || ' ' || {IFNULL(u.firstname, '')} || ' ' || " + last);
    // The last argument shortens the first name to its first letter and changes the separator from
    // a space to '. ', so a first name starting with A contributes "A. ".
    EXPECT_EQ(SQLUserNameExpressionForKind(kLite, "u.firstname", "u.lastname", "u.title", "", true),
              "{IFNULL(u.title, '')} || ' ' || {IFNULL({LEFT(u.firstname,1)}, '')} || '. ' || " + last);
    // The same short form on PostgreSQL, where the parts become arguments of CONCAT instead of
    // being joined by an operator.
    EXPECT_EQ(SQLUserNameExpressionForKind(kPG, "u.firstname", "u.lastname", "", "", true),
              "CONCAT({IFNULL({LEFT(u.firstname,1)}, '')},'. '," + last + ")");
    // On MS SQL Server the nickname is used. The name built from its parts is taken if the
    // nickname is empty or null, otherwise the nickname itself.
    const std::string ms = SQLUserNameExpressionForKind(kMS, "u.firstname", "u.lastname", "", "u.nickname", false);
    EXPECT_EQ(ms, "{fn IIF(({LENGTH({IFNULL(u.nickname,'')})} = 0) or (u.nickname is null),{IFNULL(u.firstname, '')} "
                  "+ ' ' + " +
                      last + ",u.nickname)}");
    // The expression nests IFNULL within LENGTH within IIF, so this also checks that the builder's
    // output is understood by the rewriting. No {...} may be left over.
    EXPECT_EQ(HLDBPrepareSQL(ms, kMS, {}),
              "CASE WHEN (LEN(ISNULL(u.nickname, '')) = 0) or (u.nickname is null) THEN ISNULL(u.firstname, '') + ' ' "
              "+ ISNULL(u.lastname, '[unbekannt]') ELSE u.nickname END");
    {
        // The block ends the main kind before the SQLite check below. Access uses the nickname
        // form too.
        MainKind main(kAcc);
        // This function takes no kind and relies on the resolver. Comparing the first 8 characters
        // is enough to tell the nickname form from the plain one.
        EXPECT_EQ(SQLUserNameExpression("f", "l", "", "n", false).substr(0, 8), "{fn IIF(");
    }
    // With this switch on, SQLite gets the nickname form as well, in contrast to the first checks
    // of this test.
    HLDeveloperSwitch = true;
    EXPECT_EQ(SQLUserNameExpressionForKind(kLite, "f", "l", "", "n", false).substr(0, 8), "{fn IIF(");
    // The switch is global and would change later tests. The check above is an EXPECT, which goes
    // on after a failure, so this line is still reached.
    HLDeveloperSwitch = false;
}

} // namespace
} // namespace hl
