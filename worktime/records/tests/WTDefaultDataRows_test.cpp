// The tables of the built-in work-time master data: their sizes, unique keys, references that resolve, and the
// template lists of the holiday calendars by name.
#include "core/HLRunTime.h"
#include "worktime/records/WTDefaultData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace hl;

namespace {

// The key of the placeholder row that stands for no selection; the tables marked NoneFirst below
// must carry it in their first row.
constexpr std::string_view kNone = "{11111111-1111-1111-1111-111111111111}";

// Collects the keys in table order, which the NoneFirst check relies on. The views point at the
// rows' own text and copy nothing, so they hold as long as that text does. Row is deduced, so the
// argument must already be a std::span of const rows; a vector or array would not convert.
template <class Row> std::vector<std::string_view> Keys(std::span<const Row> rows) {
    std::vector<std::string_view> keys;
    for (const Row& row : rows) keys.push_back(row.Nr);
    return keys;
}

// One table with its expected row count; NoneFirst tells whether the placeholder key leads it.
struct TTableCase {
    const char* Name;
    std::vector<std::string_view> Keys;
    std::size_t Size;
    bool NoneFirst;
};

// A row added to or taken from one of these tables needs its size changed here, and the counts in
// WTDefaultDataSuite.h have to follow.
TEST(WTDefaultDataRows, TablesHaveTheirSizesAndUniqueKeys) {
    const TTableCase cases[] = {
        {"absence types", Keys(WTDefaultAbsencetypeRows()), 28, true},
        {"company sites", Keys(WTDefaultCompanysiteRows()), 2, true},
        {"departments", Keys(WTDefaultDepartmentRows()), 2, true},
        {"workplaces", Keys(WTDefaultWorkplaceRows()), 3, true},
        {"break-time rules", Keys(WTDefaultBreaktimeruleRows()), 4, true},
        {"overtime rules", Keys(WTDefaultOvertimeruleRows()), 2, true},
        {"day models", Keys(WTDefaultWorkmodeldayRows()), 5, true},
        {"week models", Keys(WTDefaultWorkmodelweekRows()), 5, false},
        {"holiday templates", Keys(WTDefaultHolidaytemplateRows()), 62, false},
        {"holiday calendars", Keys(WTDefaultHolidaycalendarRows()), 22, false},
    };
    for (const TTableCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Keys.size(), c.Size);
        // A set drops repeated keys, so 28 keys with one duplicate would give 27 and fail.
        EXPECT_EQ(std::set<std::string_view>(c.Keys.begin(), c.Keys.end()).size(), c.Keys.size());
        // Checks both directions: week models, holiday templates and calendars must not start with
        // the placeholder. The test for an empty table comes first because front() on an empty
        // vector is undefined.
        EXPECT_EQ(!c.Keys.empty() && c.Keys.front() == kNone, c.NoneFirst);
        for (std::string_view key : c.Keys) {
            // 36 characters of the identifier plus the two braces.
            EXPECT_EQ(key.size(), 38u) << key;
            // Keys are compared as plain text in these tests, so a lower-case letter would make
            // two spellings of one identifier differ.
            EXPECT_EQ(UpperCase(std::string(key)), key);
        }
    }
}

// A reference may also name the placeholder row, since the key lists include it. Thus a week model
// can point a day without work at the placeholder day model.
TEST(WTDefaultDataRows, ReferencesNameBuiltInRows) {
    const std::vector<std::string_view> sites = Keys(WTDefaultCompanysiteRows());
    for (const TWTDefaultDepartmentRow& row : WTDefaultDepartmentRows())
        EXPECT_NE(std::find(sites.begin(), sites.end(), row.CompanysiteNr), sites.end()) << row.Nr;
    const std::vector<std::string_view> days = Keys(WTDefaultWorkmodeldayRows());
    for (const TWTDefaultWorkmodelweekRow& week : WTDefaultWorkmodelweekRows())
        for (std::string_view day : week.Days) EXPECT_NE(std::find(days.begin(), days.end(), day), days.end());
    // The last two keys come from named constants and not from a row, so the loops above would not
    // notice one that matches nothing.
    const std::vector<std::string_view> rules = Keys(WTDefaultOvertimeruleRows());
    EXPECT_NE(std::find(rules.begin(), rules.end(), WTOvertimeruleStandardNr), rules.end());
    const std::vector<std::string_view> breaks = Keys(WTDefaultBreaktimeruleRows());
    EXPECT_NE(std::find(breaks.begin(), breaks.end(), WTBreaktimeruleGermanyNr), breaks.end());
}

TEST(WTDefaultDataRows, TemplateNamesFitTheirColumnAndDatesAreValid) {
    for (const TWTDefaultHolidaytemplateRow& row : WTDefaultHolidaytemplateRows()) {
        SCOPED_TRACE(std::string(row.Name));
        // The limit is in characters, not bytes: "Wniebowzięcie Najświętszej Maryi Panny" has 38
        // characters but takes 41 bytes in UTF-8.
        EXPECT_LE(Utf8Length(row.Name), 40);
        EXPECT_TRUE(IsValidUtf8(row.Name));
        // Fixed dates recur (1900) or are one-off; computed kinds carry no date.
        if (row.Year == 0) {
            // Year 0 marks a computed day such as Whit Monday; a month or day left beside it would
            // be a half-filled date.
            EXPECT_EQ(row.Month, 0);
            EXPECT_EQ(row.Day, 0);
        } else {
            // A dated row needs both parts; the recurring 1 May, for instance, is 1900, 5, 1.
            EXPECT_GE(row.Month, 1);
            EXPECT_LE(row.Month, 12);
            EXPECT_GE(row.Day, 1);
            EXPECT_LE(row.Day, 31);
        }
    }
}

// Every calendar's templates by name (with the country where a name occurs twice); the German states list the
// base holidays first.
TEST(WTDefaultDataRows, CalendarsListTheirTemplates) {
    // Maps a template key to the name used in the lists below, so that a failure shows readable
    // names instead of identifiers.
    std::map<std::string_view, std::string> names;
    std::map<std::string, int> nameCount;
    // Counting needs a pass of its own, because whether a name is unique is known after the last
    // row.
    for (const TWTDefaultHolidaytemplateRow& row : WTDefaultHolidaytemplateRows()) ++nameCount[std::string(row.Name)];
    for (const TWTDefaultHolidaytemplateRow& row : WTDefaultHolidaytemplateRows()) {
        std::string name(row.Name);
        // "Mariä Empfängnis" exists for two countries and becomes "Mariä Empfängnis (AT)" and
        // "Mariä Empfängnis (CH)"; "Neujahr" occurs once and stays bare.
        if (nameCount[name] > 1) name += " (" + std::string(row.CountryCode) + ")";
        names[row.Nr] = name;
    }
    // These nine names are expected in this order at the start of every calendar whose country is
    // DE.
    const std::vector<std::string> base = {"Tag der Arbeit",        "Tag der deutschen Einheit",
                                           "Christi Himmelfahrt",   "Erster Weihnachtstag",
                                           "Zweiter Weihnachtstag", "Neujahr",
                                           "Ostermontag",           "Karfreitag",
                                           "Pfingstmontag"};
    // A calendar's expected list is the base, if GermanBase is set, followed by Extra.
    struct TCalendarCase {
        const char* Name;
        bool GermanBase;
        std::vector<std::string> Extra;
    };
    const TCalendarCase cases[] = {
        {"Augsburg",
         true,
         {"Heilige Drei Könige", "Mariä Himmelfahrt", "Allerheiligen", "Augsburger Friedensfest", "Fronleichnam"}},
        {"Baden-Württemberg", true, {"Heilige Drei Könige", "Allerheiligen", "Fronleichnam"}},
        {"Bayern (Katholisch)", true, {"Heilige Drei Könige", "Mariä Himmelfahrt", "Allerheiligen", "Fronleichnam"}},
        {"Bayern (Evangelisch)", true, {"Heilige Drei Könige", "Allerheiligen", "Fronleichnam"}},
        {"Berlin", true, {"Frauentag", "80. Jahrestag der Befreiung vom NS", "75-jährige Jubiläum des Volksaufstands"}},
        {"Brandenburg", true, {"Ostersonntag", "Pfingstsonntag", "Reformationstag"}},
        {"Bremen", true, {"Reformationstag"}},
        {"Hamburg", true, {"Reformationstag"}},
        {"Hessen", true, {"Ostersonntag", "Pfingstsonntag", "Fronleichnam"}},
        {"Mecklenburg-Vorpommern", true, {"Reformationstag", "Frauentag"}},
        {"Niedersachsen", true, {"Reformationstag"}},
        {"Nordrhein-Westfalen", true, {"Fronleichnam", "Allerheiligen"}},
        {"Rheinland-Pfalz", true, {"Fronleichnam", "Allerheiligen"}},
        {"Saarland", true, {"Fronleichnam", "Allerheiligen", "Mariä Himmelfahrt"}},
        {"Sachsen", true, {"Reformationstag", "Buß- und Bettag"}},
        {"Sachsen-Anhalt", true, {"Heilige Drei Könige", "Reformationstag"}},
        {"Schleswig-Holstein", true, {"Reformationstag"}},
        {"Thüringen", true, {"Weltkindertag", "Reformationstag"}},
        {"Österreich",
         false,
         {"Christi Himmelfahrt", "Neujahr", "Pfingstmontag", "Ostermontag", "Fronleichnam", "Mariä Himmelfahrt",
          "Heilige Drei Könige", "Allerheiligen", "Staatsfeiertag", "Nationalfeiertag", "Mariä Empfängnis (AT)",
          "Christtag", "Stefanitag"}},
        {"Schweiz",
         false,
         {"Tag der Arbeit", "Neujahr", "Pfingstmontag", "Ostermontag", "Karfreitag", "Fronleichnam",
          "Mariä Himmelfahrt", "Heilige Drei Könige", "Allerheiligen", "Berchtoldstag", "Eidg. Buss- und Bettag",
          "Josefstag", "Auffahrt", "Bundesfeiertag", "Mariä Empfängnis (CH)", "Weihnachtstag", "Stefanstag"}},
        {"Basel-Stadt",
         false,
         {"Vor Tag der Arbeit", "Tag der Arbeit", "Neujahr", "Silvester (DECH)", "Pfingstsonntag", "Pfingstmontag",
          "Ostermontag", "Ostersonntag", "Karfreitag", "Vor Auffahrt", "Auffahrt", "Bundesfeiertag", "Fasnachtsmontag",
          "Fasnachtsmittwoch", "Eidg. Buss- und Bettag", "Heiligabend", "Weihnachtstag", "Stefanstag",
          "Gründonnerstag (CH)"}},
        {"Polen",
         false,
         {"Nowy Rok", "Święto Trzech Króli", "Niedziela Wielkanocna", "Poniedziałek Wielkanocny", "Święto Pracy",
          "Święto Konstytucji 3 Maja", "Zesłanie Ducha Świętego", "Boże Ciało",
          "Wniebowzięcie Najświętszej Maryi Panny", "Wszystkich Świętych", "Święto Niepodległości", "Wigilia",
          "Boże Narodzenie, pierwszy dzień", "Boże Narodzenie, drugi dzień"}},
    };
    const auto calendars = WTDefaultHolidaycalendarRows();
    // Stops here on a mismatch, since the loop uses one index for both sequences and would read
    // past the end of cases.
    ASSERT_EQ(calendars.size(), std::size(cases));
    std::size_t total = 0;
    for (std::size_t i = 0; i < calendars.size(); ++i) {
        const TCalendarCase& c = cases[i];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(calendars[i].Name, c.Name);
        // Ties the flag to the data: the calendars with the base list are exactly those of country
        // DE, Augsburg included.
        EXPECT_EQ(calendars[i].CountryCode == "DE", c.GermanBase);
        std::vector<std::string> expected = c.GermanBase ? base : std::vector<std::string>();
        expected.insert(expected.end(), c.Extra.begin(), c.Extra.end());
        std::vector<std::string> actual;
        for (std::string_view nr : calendars[i].Templates) {
            // Must precede the lookup, because operator[] on a map would insert an empty name for
            // an unknown key.
            ASSERT_TRUE(names.count(nr)) << nr;
            actual.push_back(names[nr]);
        }
        // Comparing vectors checks the order as well as the content, so moving a template within a
        // calendar fails too.
        EXPECT_EQ(actual, expected);
        total += actual.size();
    }
    // 18 German calendars with 9 base days give 162, their extras add 43, and Austria,
    // Switzerland, Basel-Stadt and Poland add 13, 17, 19 and 14: 268 in all. The database tests
    // expect the same number of holidays per year.
    EXPECT_EQ(total, 268u);
}

} // namespace
