/*
 * Checks that the cached SQL preparation gives exactly the text of the uncached one, which serves
 * as the reference. One helper compares the two for a statement under combinations of moment,
 * database kind, user and Firebird 3 switch, and asks the cache twice each time. The tests feed it
 * chosen statements and then random mixtures of macros, escapes, quotes and comment signs. The
 * time zone has to be set before the helper runs, because its fixed clock is computed from local
 * time.
 */
#include "data/HLFuncsDBCoreMacros.h"

#include "core/HLClock.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace hl {
namespace {

constexpr THLDBKind kAllKinds[] = {hldbMSAccess, hldbMSSQL,    hldbMySQL,     hldbSQLite,
                                   hldbOracle,   hldbFirebird, hldbPostgreSQL};

// The cached rewriting gives what the whole rewriting gives, for the first call of a text and every later one,
// whoever the user and whatever the moment.
void ExpectSameAsUncached(const std::string& sql) {
    // The second moment is midnight on New Year, where the day, month and year macros all change.
    // A cache that kept the dates of the first moment would return values of 2026 here.
    const TDateTime moments[] = {EncodeDateTime(2026, 12, 16, 17, 5, 9, 7), EncodeDateTime(2027, 1, 1, 0, 0, 0, 0)};
    // The first context keeps its default user, and the two GUIDs differ in their last digit only,
    // so a result stored for one user and given to another is noticed.
    THLSQLMacroContext contexts[3];
    contexts[1].UserNr = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
    contexts[2].UserNr = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FA}";
    for (TDateTime moment : moments) {
        ScopedFixedClock clock(LocalDateTimeToTimePoint(moment));
        for (THLDBKind kind : kAllKinds)
            for (THLSQLMacroContext context : contexts)
                for (bool fb3 : {false, true}) {
                    // context is a copy made by the loop, so setting the switch leaves the array
                    // unchanged.
                    context.Firebird3IdentifierMapping = fb3;
                    const std::string expected = HLDBPrepareSQL(sql, kind, context);
                    // The second call repeats the first with nothing changed, so a result that
                    // differs only once the text is known to the cache is caught as well.
                    for (int call = 0; call < 2; ++call)
                        ASSERT_EQ(HLDBPrepareSQLCached(sql, kind, context), expected)
                            << sql << " kind " << int(kind) << " call " << call;
                }
    }
}

TEST(HLDBPrepareSQLCached, SameTextAsTheWholeRewriting) {
    test::ScopedTimeZone zone("Europe/Berlin");
    const char* const statements[] = {
        "select * from clients where client_nr = :client_nr",
        "where d = :now and u = :hluser_nr and e <> :emptyguid",
        ":now",
        "values(:hluser_nr, :utcnow, :today, :date, :yesterday, :lastweek, :lastmonth, :lastyear)",
        "where d between :thisweek and :thismonth or d between :thisyearbegin and :thisyearend or y = :thisyear",
        "select {fn YEAR(:now)}, {IFNULL(x, :hluser_nr)}, {CONVERT(:today, SQL_DATE)} from t",
        "select ':now', \":now\", {s :now} -- :now\n, /* :hluser_nr */ :NOW from t",
        "select 'C:\\dir', {s a\\b}, :now from t where #abc# = :hluser_nr",
        "select e.vacationdaysentitlementfirstyear, {id VacationDaysEntitlementFirstYear}, :now from employments e",
        "select p.project_nr, {UCASE(p.projectname)} as name from projects p where p.lastchangeby_nr = :hluser_nr "
        "and t.starttime >= {dt 2024-01-01 00:00:00} and t.starttime < :now order by p.projectname {limit(100)}",
        "select \x01"
        "0\x01 from t where a = :now",
        "",
    };
    for (const char* sql : statements) ExpectSameAsUncached(sql);
}

TEST(HLDBPrepareSQLCached, RandomTextsWithMacros) {
    test::ScopedTimeZone zone("Europe/Berlin");
    // Whole openings such as "{fn " and whole macros stand beside single signs, so that nested,
    // unclosed and quoted escapes come up often.
    const std::string pieces[] = {"{",     "}",    "(",    ")",          "'",      "\"", "-",          "/",   "*",
                                  ":",     "\\",   " ",    ",",          "#",      "\n", "{fn ",       "{s ", "{dt ",
                                  "ucase", "year", ":now", ":hluser_nr", ":today", ":x", "{limit(3)}", "a",   "\x01"};
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(20261227);
    // A text has 0 to 29 pieces, so empty ones occur too. The helper makes 2 moments x 7 kinds x 3
    // users x 2 switch values x 2 calls = 168 comparisons for each text.
    for (int n = 0; n < 300; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
        ExpectSameAsUncached(text);
    }
}

} // namespace
} // namespace hl
