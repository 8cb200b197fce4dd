/*
 * Checks that the writers fill empty tables, keep or restore rows that already exist, generate a
 * year's holidays and mend the calendars of older databases. The first fixture creates the bare
 * work-time tables and reaches the writers directly, through the schema hook or through the
 * fix-ups at opening; the second lets the upgrade levels create the tables and call the hook. Both
 * hold the clock fixed, because year 0 means the clock's year. The installed hooks are shared
 * state outside the fixtures, so whoever installs them has to clear them again. Holiday counts
 * mostly include soft-deleted rows, those with storniert set.
 */
#pragma once
// The writers of the built-in work-time master data on a real database (the fixture of HLDBPatchlevelFixture.h:
// SQLite in a temporary folder, or the test servers, each test in a database of its own). The work-time tables
// the writers fill are created from the definitions of upgrade level 91; the clock is fixed in 2026. A second
// suite runs the upgrade levels 91 and 92 themselves with the writers installed.
#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/schema/HLDBOpenFixups.h"
#include "data/schema/HLDBPatchlevel84_86.h"
#include "data/schema/HLDBPatchlevel89_90.h"
#include "data/schema/HLDBPatchlevel91_93.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "worktime/records/WTDefaultData.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace hl::test::wtdefaults {

using namespace hl::test::patchlevel;

// The work-time tables the writers fill, as upgrade level 91 creates them.
constexpr std::string_view kTables[] = {
    "absencetypes",  "companysites",   "departments",      "workplaces",       "breaktimerules", "overtimerules",
    "workmodeldays", "workmodelweeks", "holidaytemplates", "holidaycalendars", "holidays",
};
// Searches by exact name and throws when nothing matches, so a misspelled entry in kTables ends
// SetUp with a message naming the table instead of creating too few tables.
inline const THLDBTableDef& LevelTable(std::string_view name) {
    for (const THLDBTableDef& table : HLDBPatchLevel91Tables())
        if (table.Name == name) return table;
    throw std::runtime_error("no table " + std::string(name) + " in level 91");
}

// Keys of the built-in rows the tests look at.
constexpr const char* kUrlaub = "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}";
constexpr const char* kKrank = "{D90A7B19-FD16-4941-8288-0D52EA1CA149}";
constexpr const char* kTagDerArbeit = "{A3F51C80-63E5-4E09-A95B-C889AA1CECB4}";
constexpr const char* kNeujahr = "{4F4E5812-C292-4F42-9CEC-909CBB1F1D82}";
// The template's date is the single day 8 May 2025, yet the tests expect a row of it in Berlin's
// calendar for 2026 and 2027 as well.
constexpr const char* kBefreiung2025 = "{428195DB-1698-4E81-9FAB-A54D6154D78B}";
constexpr const char* kBerlin = "{A99F30DD-A5DC-469F-8D95-455358EBBA33}";
constexpr const char* kHamburg = "{01BD359C-7110-490A-9154-E5908C220B4F}";
constexpr const char* kSachsen = "{E242E4F7-A39F-47D9-AC45-5BAFC13C82B7}";
// Template and calendar keys are both plain strings. Swapping the two in a helper call compiles
// and simply finds no rows, so mind the argument order: calendar first, then template.
constexpr const char* kReformationstag = "{A49D36F0-F938-489E-8B4A-EA8A422F0E36}";
constexpr const char* kFronleichnam = "{677CDB23-6C65-4563-9148-830E7C11D88E}";
constexpr const char* kAllerheiligen = "{327A03B4-4745-4BC9-99E4-94BEB96CAB60}";
constexpr const char* kAugsburg = "{448F2E41-FE17-43CC-971A-6AAF0CF9A91C}";
constexpr const char* kBadenWuerttemberg = "{A972227F-5B5B-413B-BE1D-428E90712977}";
constexpr const char* kBayernKatholisch = "{51D9C672-6F23-402D-9B03-0B3AAD1899D1}";
constexpr const char* kHessen = "{04211B83-750E-41FD-B77A-32F4064D51FB}";
constexpr const char* kSchleswigHolstein = "{DCCF7400-5139-47C8-9901-6D3C70ECA3D6}";
constexpr const char* kMecklenburgVorpommern = "{5B199268-3B9D-404C-9B9B-50F372A71B95}";
constexpr const char* kThueringen = "{BA3B50CE-258D-4037-BBBD-E6D656998E12}";
constexpr const char* kFrauentag = "{FAAC22CA-10B6-4655-84A5-8261F35FD1D5}";

// Row counts of the built-in data.
constexpr int kAbsencetypeCount = 28;
constexpr int kTemplateCount = 62;
// These counts match the sizes that WTDefaultDataRows_test.cpp expects of the tables and must
// change together with them.
constexpr int kCalendarCount = 22;
// The holidays of one year over all built-in calendars.
constexpr int kHolidaysPerYear = 268;

// Gives each test the tables of kTables, empty, so that a row found later comes from the test
// itself or from a writer it called.
class WTDefaultData : public PatchlevelDatabase {
protected:
    void SetUp() override {
        PatchlevelDatabase::SetUp();
        // A fatal failure or skip in the base SetUp leaves that function but not this one; without
        // the check the code below would go on with a connection that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        // Noon keeps the local and the UTC date the same for any offset under twelve hours, so the
        // creation date expected later does not depend on the time zone of the machine.
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2026, 3, 15, 12, 0, 0)));
        for (std::string_view table : kTables) Exec(HLDBCreateTableSQL(LevelTable(table), fKind));
        // Creating the tables may leave a transaction open. Committing it keeps the tables and
        // lets a test start a transaction of its own.
        if (C()->InTransaction()) C()->Commit();
    }
    // Also runs after a SetUp that returned early; fClock is null then, and reset() does nothing.
    // The clock goes before the base class cleans up, the reverse of the order in SetUp.
    void TearDown() override {
        fClock.reset();
        PatchlevelDatabase::TearDown();
    }

    // The fallback is -1, while the values compared here are zero or greater, so a read that found
    // nothing cannot pass for a stored 0.
    double Number(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        return HLDBOpenSQLFieldValue(C(), sql, params, std::string(), -1.0, true);
    }
    std::string TextOf(const std::string& sql, const THLDBParams& params) {
        return HLDBOpenSQLFieldValue(C(), sql, params, std::string(), std::string("<none>"), true);
    }
    // The fallback -1 differs from 0, the value the tests expect where a row has no date.
    TDateTime DateOfRow(const std::string& sql, const THLDBParams& params) {
        return HLDBOpenSQLFieldValue(C(), sql, params, std::string(), TDateTime(-1), true);
    }
    // The statements used with this must call their parameter :nr.
    static THLDBParams Nr(const std::string& nr) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return p;
    }
    // Soft-deleted rows count too, since storniert is not looked at. The braces mark year as an
    // identifier, written in the form the connected database needs.
    int Holidays(int year) {
        THLDBParams p;
        p.Add("year", Variant(year));
        return Count("select count(*) from holidays where {id year} = :year", p);
    }
    // Includes soft-deleted rows like Holidays. Tests that need the live rows add their own
    // condition on storniert.
    int HolidaysOf(const std::string& calendar, int year) {
        THLDBParams p;
        p.Add("cal", Variant(calendar));
        p.Add("year", Variant(year));
        return Count("select count(*) from holidays where holidaycalendar_nr = :cal and {id year} = :year", p);
    }
    // Writes a bare row without a date or stamps, enough for code that looks at calendar, template
    // and year. The template key is not checked, so a random one will do. The deletion time
    // :utcnow is not in the parameters added here; executing the statement supplies it.
    void InsertHoliday(const std::string& calendar, const std::string& templ, int year, bool deleted = false) {
        THLDBParams p;
        p.Add("nr", Variant(CreateGUIDString()));
        p.Add("cal", Variant(calendar));
        p.Add("tpl", Variant(templ));
        p.Add("year", Variant(year));
        Exec(std::string("insert into holidays (holiday_nr, holidaycalendar_nr, holidaytemplate_nr, {id year}, "
                         "storniert) values (:nr, :cal, :tpl, :year, ") +
                 (deleted ? ":utcnow" : "NULL") + ")",
             p);
    }

    // A pointer, so that the clock can start after the base SetUp and end before the base
    // TearDown.
    std::unique_ptr<ScopedFixedClock> fClock;
};

// Every writer once on empty tables and once more: the rows inserted each time, and the rows in the table.
struct TWriterCase {
    const char* Name;
    // The writers take different arguments, a flag, a year or none, so a lambda brings them to one
    // signature. The result is the number of rows written.
    std::function<int(THLADConnection*)> Write;
    const char* Table;
    int First;  // inserted by the first run
    int Second; // by the second run
    int Rows;   // in the table afterwards
};

// Two kinds of writer show in the second run. The master-data writers skip existing keys and
// return 0; templates and calendars are written again and return their full count, 62 and 22,
// while the tables keep the same number of rows.
TEST_P(WTDefaultData, EveryWriterInsertsItsRowsOnceAndNothingTheSecondTime) {
    const TWriterCase cases[] = {
        {"absence types", [](THLADConnection* c) { return WTCreateDefaultAbsencetypes(c, false); }, "absencetypes",
         kAbsencetypeCount, 0, kAbsencetypeCount},
        {"company sites", [](THLADConnection* c) { return WTCreateDefaultCompanysites(c, false); }, "companysites", 2,
         0, 2},
        {"departments", [](THLADConnection* c) { return WTCreateDefaultDepartments(c, false); }, "departments", 2, 0,
         2},
        {"workplaces", [](THLADConnection* c) { return WTCreateDefaultWorkplaces(c, false); }, "workplaces", 3, 0, 3},
        {"break-time rules", [](THLADConnection* c) { return WTCreateDefaultBreaktimerules(c, false); },
         "breaktimerules", 4, 0, 4},
        {"overtime rules", [](THLADConnection* c) { return WTCreateDefaultOvertimerules(c, false); }, "overtimerules",
         2, 0, 2},
        {"week models", [](THLADConnection* c) { return WTCreateDefaultWorkmodels(c); }, "workmodelweeks", 5, 0, 5},
        {"templates (reset every time)", [](THLADConnection* c) { return WTCreateDefaultHolidayTemplates(c); },
         "holidaytemplates", kTemplateCount, kTemplateCount, kTemplateCount},
        {"calendars (restored every time)", [](THLADConnection* c) { return WTCreateDefaultHolidayCalendars(c, 0); },
         "holidaycalendars", kCalendarCount, kCalendarCount, kCalendarCount},
    };
    // The two calls must stay in this order on the same table, as the second expectation depends
    // on the rows left by the first.
    for (const TWriterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Write(C()), c.First);
        EXPECT_EQ(c.Write(C()), c.Second);
        EXPECT_EQ(Count(std::string("select count(*) from ") + c.Table), c.Rows);
    }
    // The week-model writer also fills the day models, but its result counts the week models, so
    // the day models are checked by themselves.
    EXPECT_EQ(Count("select count(*) from workmodeldays"), 5);
    // The calendars' second run found every holiday of the year.
    EXPECT_EQ(Holidays(2026), kHolidaysPerYear);
    // Equal to the count for 2026 above, hence no row landed in another year.
    EXPECT_EQ(Count("select count(*) from holidays"), kHolidaysPerYear);
    // Meeting an existing key in the second run must stay silent and not bring up a message.
    EXPECT_TRUE(fDialogs->Shown.empty());
}

// With the flag set, a writer inserts just the placeholder row. The week-model, template and
// calendar writers are called without such a flag and have no case here.
TEST_P(WTDefaultData, NoneOnlyWritesTheRowOfTheEmptyIdentifier) {
    const std::pair<std::function<int(THLADConnection*)>, const char*> cases[] = {
        {[](THLADConnection* c) { return WTCreateDefaultAbsencetypes(c, true); }, "absencetypes"},
        {[](THLADConnection* c) { return WTCreateDefaultCompanysites(c, true); }, "companysites"},
        {[](THLADConnection* c) { return WTCreateDefaultDepartments(c, true); }, "departments"},
        {[](THLADConnection* c) { return WTCreateDefaultWorkplaces(c, true); }, "workplaces"},
        {[](THLADConnection* c) { return WTCreateDefaultBreaktimerules(c, true); }, "breaktimerules"},
        {[](THLADConnection* c) { return WTCreateDefaultOvertimerules(c, true); }, "overtimerules"},
    };
    for (const auto& [write, table] : cases) {
        SCOPED_TRACE(table);
        EXPECT_EQ(write(C()), 1);
        // Derives the key column by dropping the plural s: "absencetypes" becomes
        // "absencetype_nr". This works because the listed tables all follow that pattern.
        const std::string key = std::string(table).substr(0, std::string(table).size() - 1) + "_nr";
        // The query needs no condition, as the count above has shown that a single row was
        // written.
        EXPECT_EQ(Text(std::string("select ") + key + " from " + table), HLEmptyGuid);
    }
}

// Stored values of single rows, read back as text or number.
TEST_P(WTDefaultData, RowsCarryTheirBuiltInValues) {
    // Without the second argument the writers insert their full set, not just the placeholder.
    WTCreateDefaultAbsencetypes(C());
    WTCreateDefaultCompanysites(C());
    WTCreateDefaultDepartments(C());
    WTCreateDefaultWorkplaces(C());
    WTCreateDefaultBreaktimerules(C());
    WTCreateDefaultOvertimerules(C());
    WTCreateDefaultWorkmodels(C());
    WTCreateDefaultHolidayTemplates(C());
    WTCreateDefaultHolidayCalendars(C(), 0);

    struct TTextCase {
        const char* Sql;
        const char* Nr;
        const char* Expected;
    };
    // Several of the texts hold characters outside ASCII, such as "KUG½" and the Polish names, so
    // a wrong encoding on the way into or out of the database shows up here.
    const TTextCase texts[] = {
        {"select shortcut from absencetypes where absencetype_nr = :nr", "{A6626150-876C-4C11-A0E4-CE743861738C}",
         "KUG½"},
        {"select absencetypename from absencetypes where absencetype_nr = :nr",
         "{F39B16CC-6F8F-4613-B7FA-65AA603F126C}", "Militär und Zivilschutz"},
        {"select shortcut from absencetypes where absencetype_nr = :nr", "{11111111-1111-1111-1111-111111111111}", ""},
        {"select sitename from companysites where companysite_nr = :nr", "{D34AD74C-6CD4-4DEB-BBA2-8BEDB4A4AD8D}",
         "Beispielfirma"},
        {"select companysite_nr from departments where department_nr = :nr", "{7720075D-7032-4C57-A3A3-06992A2CE2C4}",
         "{D34AD74C-6CD4-4DEB-BBA2-8BEDB4A4AD8D}"},
        {"select department_nr from workplaces where workplace_nr = :nr", "{7EB9A088-C21F-45CE-B0B5-DE3C3E5D2818}",
         "{11111111-1111-1111-1111-111111111111}"},
        {"select workplacename from workplaces where workplace_nr = :nr", "{1AC2FE99-C696-485B-9B6E-FD1BE9A8D3F1}",
         "Büro"},
        {"select breakrulename from breaktimerules where breaktimerule_nr = :nr",
         "{6B614855-83AF-48EA-AF1E-30814581F0E6}", "Österreich"},
        {"select ruleshortcut from overtimerules where overtimerule_nr = :nr", "{5CA94272-97A3-4345-BF19-731339D1289E}",
         "Std"},
        {"select weekmodelname from workmodelweeks where workmodelweek_nr = :nr",
         "{63EBA6B0-FF57-4C75-B819-E2C6B1765413}", "40 Stunden (Wochenende möglich)"},
        {"select workmodelday6_nr from workmodelweeks where workmodelweek_nr = :nr",
         "{63EBA6B0-FF57-4C75-B819-E2C6B1765413}", "{A94C6ECC-E8C7-4CF4-B9FE-A4EFD553ED4D}"},
        {"select workmodelday5_nr from workmodelweeks where workmodelweek_nr = :nr",
         "{68204C7D-F5A8-4729-93D1-02A5DB647FDE}", "{11111111-1111-1111-1111-111111111111}"},
        {"select breaktimerule_nr from workmodelweeks where workmodelweek_nr = :nr",
         "{FF2FEAFE-2CA9-4DE1-80D3-AB0D004C09F2}", "{2AEDD884-7A28-423B-B654-59D8289B2404}"},
        {"select holidayname from holidaytemplates where holidaytemplate_nr = :nr",
         "{65FCEC3B-B1F1-47B5-98EB-964081B2EE95}", "Wniebowzięcie Najświętszej Maryi Panny"},
        {"select countrycode from holidaytemplates where holidaytemplate_nr = :nr",
         "{4F4E5812-C292-4F42-9CEC-909CBB1F1D82}", "DEATCH"},
        {"select calendarname from holidaycalendars where holidaycalendar_nr = :nr",
         "{BA3B50CE-258D-4037-BBBD-E6D656998E12}", "Thüringen"},
        {"select state from holidaycalendars where holidaycalendar_nr = :nr", "{A972227F-5B5B-413B-BE1D-428E90712977}",
         "BW"},
        {"select countrycode from holidaycalendars where holidaycalendar_nr = :nr",
         "{0D5BAC8C-1A02-48DB-9644-2700A3B4DB57}", "PL"},
    };
    for (const TTextCase& t : texts) {
        SCOPED_TRACE(std::string(t.Sql) + " " + t.Nr);
        EXPECT_EQ(TextOf(t.Sql, Nr(t.Nr)), t.Expected);
    }

    struct TNumberCase {
        const char* Sql;
        const char* Nr;
        double Expected;
    };
    // Enumerations are stored as ordinals, so renumbering one breaks these cases: category 6 is
    // wtatcShortwork, breakrulemode 2 is wtbrmAuto, and hoursmode 1 is wthmMonthTotal.
    const TNumberCase numbers[] = {
        {"select color from absencetypes where absencetype_nr = :nr", "{11111111-1111-1111-1111-111111111111}",
         536870911},
        {"select color from absencetypes where absencetype_nr = :nr", "{FC823FBE-D2B1-4FEF-AC60-8F150A11760C}",
         16730778},
        {"select category from absencetypes where absencetype_nr = :nr", "{A6626150-876C-4C11-A0E4-CE743861738C}", 6},
        {"select halfday from absencetypes where absencetype_nr = :nr", "{4B0A2B1A-C8D6-400B-940B-C419263D641D}", 0},
        {"select active from absencetypes where absencetype_nr = :nr", kUrlaub, 1},
        {"select rule1_workhours from breaktimerules where breaktimerule_nr = :nr",
         "{AA286524-58FB-42B4-B156-F2829B90F971}", 5.5},
        {"select rule3_breakminutes from breaktimerules where breaktimerule_nr = :nr",
         "{AA286524-58FB-42B4-B156-F2829B90F971}", 60},
        {"select breakrulemode from breaktimerules where breaktimerule_nr = :nr",
         "{2AEDD884-7A28-423B-B654-59D8289B2404}", 2},
        {"select cuthours from overtimerules where overtimerule_nr = :nr", "{5CA94272-97A3-4345-BF19-731339D1289E}",
         20},
        {"select factor_extracharge50 from overtimerules where overtimerule_nr = :nr",
         "{11111111-1111-1111-1111-111111111111}", 50},
        {"select active from workmodeldays where workmodelday_nr = :nr", "{11111111-1111-1111-1111-111111111111}", 0},
        {"select hoursday from workmodeldays where workmodelday_nr = :nr", "{FBD23EA7-F87F-4C18-B1E9-B9206D36164E}", 0},
        {"select hoursmode from workmodelweeks where workmodelweek_nr = :nr", "{FF2FEAFE-2CA9-4DE1-80D3-AB0D004C09F2}",
         1},
        {"select holidaytype from holidaytemplates where holidaytemplate_nr = :nr",
         "{4BE6229B-4E72-400F-9C7B-DB2DA58CC804}", 24},
        {"select halfday from holidaytemplates where holidaytemplate_nr = :nr",
         "{5CD5F97A-24C5-48A6-8DA4-552A117BA29A}", 1},
    };
    for (const TNumberCase& n : numbers) {
        SCOPED_TRACE(std::string(n.Sql) + " " + n.Nr);
        EXPECT_DOUBLE_EQ(Number(n.Sql, Nr(n.Nr)), n.Expected);
    }

    struct TDateCase {
        const char* Nr;
        TDateTime Expected;
    };
    // One case for each kind of template: recurring with the year 1900, one-off with its real
    // year, and computed with no date.
    const TDateCase dates[] = {
        {kTagDerArbeit, EncodeDate(1900, 5, 1)},
        {kBefreiung2025, EncodeDate(2025, 5, 8)},
        {"{5506FD8D-5C74-4F78-8C44-0EF828FFE949}", 0}, // Pfingstmontag: computed
    };
    for (const TDateCase& d : dates) {
        SCOPED_TRACE(d.Nr);
        EXPECT_DOUBLE_EQ(
            DateOfRow("select date_holiday from holidaytemplates where holidaytemplate_nr = :nr", Nr(d.Nr)),
            d.Expected);
    }
    // The clock stands at noon, but the expected value is the bare day, so the column must hold
    // the date without the time.
    EXPECT_DOUBLE_EQ(DateOfRow("select date_created from holidaycalendars where holidaycalendar_nr = :nr", Nr(kBerlin)),
                     EncodeDate(2026, 3, 15));
    // A date limit that is not set reads back as 0 and not as the fallback -1.
    EXPECT_DOUBLE_EQ(DateOfRow("select extracharge100_till from overtimerules where overtimerule_nr = :nr",
                               Nr("{5CA94272-97A3-4345-BF19-731339D1289E}")),
                     0);
}

// An existing key is left alone whatever its row holds. That lets the same call serve as a restore
// command that brings back missing rows without undoing what users changed.
TEST_P(WTDefaultData, ExistingRowsChangedOrDeletedByUsersStayAsTheyAre) {
    // The updates below need these rows; on an empty table they would change nothing and the test
    // would prove nothing.
    ASSERT_EQ(WTCreateDefaultAbsencetypes(C()), kAbsencetypeCount);
    Exec("update absencetypes set absencetypename = 'Erholungsurlaub' where absencetype_nr = :nr", Nr(kUrlaub));
    // A soft delete keeps the row and its key. The writer finds the key taken, so the deleted type
    // does not come back.
    Exec("update absencetypes set storniert = :utcnow where absencetype_nr = :nr", Nr(kKrank));
    // The restore command of the absence-type list.
    EXPECT_EQ(WTCreateDefaultAbsencetypes(C()), 0);
    EXPECT_EQ(TextOf("select absencetypename from absencetypes where absencetype_nr = :nr", Nr(kUrlaub)),
              "Erholungsurlaub");
    EXPECT_EQ(
        Count("select count(*) from absencetypes where absencetype_nr = :nr and storniert is not null", Nr(kKrank)), 1);

    ASSERT_EQ(WTCreateDefaultWorkmodels(C()), 5);
    Exec("update workmodelweeks set hoursweek = 38.5 where workmodelweek_nr = :nr",
         Nr("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}"));
    // Here the row is really removed, which frees its key, unlike the soft delete above.
    Exec("delete from workmodeldays where workmodelday_nr = :nr", Nr("{A4EC8CCE-5A0C-4CFE-9FCF-7BAB6852BE2C}"));
    // A missing day model comes back; the week models exist, none is inserted.
    EXPECT_EQ(WTCreateDefaultWorkmodels(C()), 0);
    // Back to five although the writer returned 0, since that result leaves restored day models
    // out.
    EXPECT_EQ(Count("select count(*) from workmodeldays"), 5);
    EXPECT_DOUBLE_EQ(Number("select hoursweek from workmodelweeks where workmodelweek_nr = :nr",
                            Nr("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}")),
                     38.5);
}

// Unlike the master data above, built-in templates are overwritten, so a user's edit to one does
// not survive the next run.
TEST_P(WTDefaultData, BuiltInTemplatesAreResetAndUserTemplatesKept) {
    ASSERT_EQ(WTCreateDefaultHolidayTemplates(C()), kTemplateCount);
    // Holds the key and the new date for the update, which moves 1 May to 2 May and renames the
    // day.
    THLDBParams changed = Nr(kTagDerArbeit);
    changed.SetDateTime("d", EncodeDate(1900, 5, 2));
    Exec("update holidaytemplates set date_holiday = :d, holidayname = 'Maifeiertag' where holidaytemplate_nr = :nr",
         changed);
    Exec("delete from holidaytemplates where holidaytemplate_nr = :nr", Nr(kNeujahr));
    // A fresh identifier cannot match a built-in key, so the row stands for a template made by a
    // user.
    const std::string own = CreateGUIDString();
    Exec("insert into holidaytemplates (holidaytemplate_nr, holidayname, countrycode) values (:nr, 'Firmenjubiläum', "
         "'DE')",
         Nr(own));

    // The full 62 again: the result counts the overwritten templates as well as the one inserted
    // anew.
    EXPECT_EQ(WTCreateDefaultHolidayTemplates(C()), kTemplateCount);
    EXPECT_DOUBLE_EQ(
        DateOfRow("select date_holiday from holidaytemplates where holidaytemplate_nr = :nr", Nr(kTagDerArbeit)),
        EncodeDate(1900, 5, 1));
    EXPECT_EQ(TextOf("select holidayname from holidaytemplates where holidaytemplate_nr = :nr", Nr(kTagDerArbeit)),
              "Tag der Arbeit");
    EXPECT_EQ(TextOf("select holidayname from holidaytemplates where holidaytemplate_nr = :nr", Nr(kNeujahr)),
              "Neujahr");
    EXPECT_EQ(TextOf("select holidayname from holidaytemplates where holidaytemplate_nr = :nr", Nr(own)),
              "Firmenjubiläum");
    // 62 built-in templates plus the user's own give 63, so the reset replaces rows by key and
    // does not clear the table.
    EXPECT_EQ(Count("select count(*) from holidaytemplates"), kTemplateCount + 1);
}

// The holidays of a year per calendar: the current year of the clock for 0, a given year otherwise.
TEST_P(WTDefaultData, CalendarsGetTheHolidaysOfTheRequestedYear) {
    struct TYearCase {
        int Year;         // asked for
        int StoredYear;   // the year of the rows
        int Berlin;       // rows of the Berlin calendar
        int BerlinOneOff; // rows of the 2025 one-off holiday
    };
    // Berlin's 12 days are the 9 base holidays plus its 3 extras. Both 0 and -1 select the clock's
    // year 2026, while a positive year is taken as given.
    const TYearCase cases[] = {
        {0, 2026, 12, 1},
        {-1, 2026, 12, 1},
        {2025, 2025, 12, 1},
        {2027, 2027, 12, 1},
    };
    for (const TYearCase& c : cases) {
        SCOPED_TRACE(c.Year);
        // Clears the rows of the previous case so that the totals belong to this year. The
        // calendars stay, and the writer still returns 22.
        Exec("delete from holidays");
        EXPECT_EQ(WTCreateDefaultHolidayCalendars(C(), c.Year), kCalendarCount);
        EXPECT_EQ(Holidays(c.StoredYear), kHolidaysPerYear);
        // The same number without the year condition shows that no other year received rows.
        EXPECT_EQ(Count("select count(*) from holidays"), kHolidaysPerYear);
        EXPECT_EQ(HolidaysOf(kBerlin, c.StoredYear), c.Berlin);
        THLDBParams p;
        p.Add("cal", Variant(std::string(kBerlin)));
        p.Add("tpl", Variant(std::string(kBefreiung2025)));
        p.Add("year", Variant(c.StoredYear));
        EXPECT_EQ(Count("select count(*) from holidays where holidaycalendar_nr = :cal and holidaytemplate_nr = :tpl "
                        "and {id year} = :year and storniert is null",
                        p),
                  c.BerlinOneOff);
    }
    // The rows carry their stamps: the creation date of the clock and the acting user (none: the empty identifier).
    EXPECT_EQ(Count("select count(*) from holidays where creator_nr = :nr", Nr(std::string(HLEmptyGuid))),
              kHolidaysPerYear);
    // Looks at the rows of the last case, 2027, which are still in the table.
    EXPECT_EQ(Count("select count(*) from holidays where lastchange is null or date_created is null"), 0);
    // Two years side by side.
    EXPECT_EQ(WTCreateDefaultHolidayCalendars(C(), 2026), kCalendarCount);
    // 536 rows exceed the limit of 500, but that limit applies to a single year with its 268, so
    // neither year is cleared.
    EXPECT_EQ(Count("select count(*) from holidays"), 2 * kHolidaysPerYear);
}

// A built-in calendar is restored completely, deletion mark included, whereas a soft-deleted
// absence type stays deleted.
TEST_P(WTDefaultData, SoftDeletedBuiltInCalendarIsLiveAgainWithItsName) {
    ASSERT_EQ(WTCreateDefaultHolidayCalendars(C(), 0), kCalendarCount);
    // Changes the deletion mark, the name and the state in one go, so that each can be seen to
    // return.
    Exec("update holidaycalendars set storniert = :utcnow, calendarname = 'Alt', state = 'XX' "
         "where holidaycalendar_nr = :nr",
         Nr(kHamburg));
    EXPECT_EQ(WTCreateDefaultHolidayCalendars(C(), 0), kCalendarCount);
    // The condition on storniert matters: without it the row would count even if it were still
    // deleted.
    EXPECT_EQ(Count("select count(*) from holidaycalendars where holidaycalendar_nr = :nr and storniert is null",
                    Nr(kHamburg)),
              1);
    EXPECT_EQ(TextOf("select calendarname from holidaycalendars where holidaycalendar_nr = :nr", Nr(kHamburg)),
              "Hamburg");
    EXPECT_EQ(TextOf("select state from holidaycalendars where holidaycalendar_nr = :nr", Nr(kHamburg)), "HH");
}

// A holiday row is recognised by calendar, template and year even when soft-deleted. The calendar
// itself is revived on each run, but a day the user removed from it is not.
TEST_P(WTDefaultData, HolidayDeletedByUserIsNotAddedAgain) {
    ASSERT_EQ(WTCreateDefaultHolidayCalendars(C(), 0), kCalendarCount);
    THLDBParams p;
    p.Add("cal", Variant(std::string(kSachsen)));
    p.Add("tpl", Variant(std::string(kReformationstag)));
    Exec("update holidays set storniert = :utcnow where holidaycalendar_nr = :cal and holidaytemplate_nr = :tpl", p);
    // Really deletes Saxony's other ten days, leaving the soft-deleted Reformation Day as its one
    // row.
    Exec("delete from holidays where holidaycalendar_nr = :cal and holidaytemplate_nr <> :tpl", p);
    WTCreateDefaultHolidayCalendars(C(), 0);
    // The deleted holiday stays deleted, the others came back.
    EXPECT_EQ(Count("select count(*) from holidays where holidaycalendar_nr = :cal and holidaytemplate_nr = :tpl", p),
              1);
    EXPECT_EQ(Count("select count(*) from holidays where holidaycalendar_nr = :cal and holidaytemplate_nr = :tpl "
                    "and storniert is null",
                    p),
              0);
    // Ten days written again plus the soft-deleted one make Saxony's 11, the 9 base days and 2
    // extras.
    EXPECT_EQ(HolidaysOf(kSachsen, 2026), 11);
    EXPECT_EQ(Holidays(2026), kHolidaysPerYear);
}

// A database made before Corpus Christi was in the Bavarian and Baden-Württemberg calendars: the fix-ups at opening
// add it to every year still holding exactly the built-in days, and leave the years a user changed as they are.
TEST_P(WTDefaultData, OpeningAddsCorpusChristiToUntouchedOldCalendarYears) {
    // Two years are needed because the fix-up judges each calendar year by itself: one year of a
    // calendar can be mended while the other stays.
    ASSERT_EQ(WTCreateDefaultHolidayCalendars(C(), 2026), kCalendarCount);
    ASSERT_EQ(WTCreateDefaultHolidayCalendars(C(), 2027), kCalendarCount);
    THLDBParams tpl;
    tpl.Add("tpl", Variant(std::string(kFronleichnam)));
    tpl.Add("aug", Variant(std::string(kAugsburg)));
    tpl.Add("bw", Variant(std::string(kBadenWuerttemberg)));
    tpl.Add("by", Variant(std::string(kBayernKatholisch)));
    // Rebuilds the older state. Per year Augsburg drops from 14 days to 13, Catholic Bavaria from
    // 13 to 12 and Baden-Württemberg from 12 to 11.
    Exec("delete from holidays where holidaytemplate_nr = :tpl and holidaycalendar_nr in (:aug, :bw, :by)", tpl);
    // The user's changes: a day removed from Bavaria's 2027, a day added to Baden-Württemberg's 2026.
    THLDBParams removed;
    removed.Add("cal", Variant(std::string(kBayernKatholisch)));
    removed.Add("tpl", Variant(std::string(kAllerheiligen)));
    // A soft delete, as when a user removes a day: the row remains but the year no longer holds
    // exactly the built-in days.
    Exec("update holidays set storniert = :utcnow where holidaycalendar_nr = :cal and holidaytemplate_nr = :tpl and "
         "{id year} = 2027",
         removed);
    InsertHoliday(kBadenWuerttemberg, kReformationstag, 2026);

    // Counts rows whether deleted or not, so 0 means that no row was written, and 1 also rules out
    // a duplicate.
    const auto corpusChristi = [&](const char* calendar, int year) {
        THLDBParams p;
        p.Add("cal", Variant(std::string(calendar)));
        p.Add("tpl", Variant(std::string(kFronleichnam)));
        p.Add("year", Variant(year));
        return Count("select count(*) from holidays where holidaycalendar_nr = :cal and holidaytemplate_nr = :tpl and "
                     "{id year} = :year",
                     p);
    };
    // Registers the opening fix-up that HLDBApplyOpenFixups calls below. The direct writer calls
    // above do not need it.
    WTInstallSchemaHooks();
    for (int run = 0; run < 2; ++run) { // the second opening adds nothing
        SCOPED_TRACE(run);
        // A new list for each run, so the message shows errors of that run alone.
        THLDBLogList errors;
        EXPECT_TRUE(HLDBApplyOpenFixups(*C(), errors)) << (errors.empty() ? "" : errors.front());
        EXPECT_EQ(corpusChristi(kAugsburg, 2026), 1);
        EXPECT_EQ(corpusChristi(kAugsburg, 2027), 1);
        EXPECT_EQ(corpusChristi(kBayernKatholisch, 2026), 1);
        EXPECT_EQ(corpusChristi(kBayernKatholisch, 2027), 0) << "a day the user removed";
        EXPECT_EQ(corpusChristi(kBadenWuerttemberg, 2026), 0) << "a day the user added";
        EXPECT_EQ(corpusChristi(kBadenWuerttemberg, 2027), 1);
        EXPECT_EQ(corpusChristi(kHessen, 2026), 1) << "calendars that had it keep their one day";
    }
    // The hooks belong to no fixture or connection and would still be installed for later tests;
    // passing empty functions removes both.
    HLDBSetWorktimeDefaults({});
    HLDBSetWorktimeOpenFixup({});
}

// A database made with the older calendars of Schleswig-Holstein (no Reformation Day), Mecklenburg-Vorpommern (no
// Women's Day), Saxony and Thuringia (Corpus Christi statewide, Thuringia without Reformation Day): opening adds and
// removes the days in every untouched year, one change after the other, and leaves a year a user changed alone.
TEST_P(WTDefaultData, OpeningMendsTheStateCalendarsOfOldDatabases) {
    ASSERT_EQ(WTCreateDefaultHolidayCalendars(C(), 2026), kCalendarCount);
    ASSERT_EQ(WTCreateDefaultHolidayCalendars(C(), 2027), kCalendarCount);
    // Really deletes the day in both years, as if the older calendar had not contained it.
    const auto removeDay = [&](const char* calendar, const char* templ) {
        THLDBParams p;
        p.Add("cal", Variant(std::string(calendar)));
        p.Add("tpl", Variant(std::string(templ)));
        Exec("delete from holidays where holidaycalendar_nr = :cal and holidaytemplate_nr = :tpl", p);
    };
    removeDay(kSchleswigHolstein, kReformationstag);
    removeDay(kThueringen, kReformationstag);
    removeDay(kMecklenburgVorpommern, kFrauentag);
    // Saxony then has 12 days a year. Thuringia has 11 again, but with Corpus Christi in the place
    // of Reformation Day.
    for (int year : {2026, 2027}) {
        InsertHoliday(kSachsen, kFronleichnam, year);
        InsertHoliday(kThueringen, kFronleichnam, year);
    }
    // Mecklenburg-Vorpommern's 2027 now has ten built-in days and one of the user's. The year no
    // longer equals the old built-in set, so the fix-up must pass it over.
    InsertHoliday(kMecklenburgVorpommern, kAllerheiligen, 2027); // the user's own day
    // Counts live rows, unlike the lambda in the Corpus Christi test, because this fix-up takes a
    // day out by soft-deleting it.
    const auto live = [&](const char* calendar, const char* templ, int year) {
        THLDBParams p;
        p.Add("cal", Variant(std::string(calendar)));
        p.Add("tpl", Variant(std::string(templ)));
        p.Add("year", Variant(year));
        return Count("select count(*) from holidays where holidaycalendar_nr = :cal and holidaytemplate_nr = :tpl and "
                     "{id year} = :year and storniert is null",
                     p);
    };
    WTInstallSchemaHooks();
    for (int run = 0; run < 2; ++run) { // the second opening changes nothing
        SCOPED_TRACE(run);
        THLDBLogList errors;
        EXPECT_TRUE(HLDBApplyOpenFixups(*C(), errors)) << (errors.empty() ? "" : errors.front());
        for (int year : {2026, 2027}) {
            SCOPED_TRACE(year);
            EXPECT_EQ(live(kSchleswigHolstein, kReformationstag, year), 1);
            EXPECT_EQ(live(kSachsen, kFronleichnam, year), 0);
            // Thuringia needs both changes, one day removed and one added, so the later step has
            // to recognise the year as the earlier step leaves it.
            EXPECT_EQ(live(kThueringen, kFronleichnam, year), 0);
            EXPECT_EQ(live(kThueringen, kReformationstag, year), 1);
        }
        EXPECT_EQ(live(kMecklenburgVorpommern, kFrauentag, 2026), 1);
        EXPECT_EQ(live(kMecklenburgVorpommern, kFrauentag, 2027), 0) << "a year the user changed";
        // The 11 built-in days plus the soft-deleted Corpus Christi; HolidaysOf counts both kinds.
        EXPECT_EQ(HolidaysOf(kSachsen, 2026), 12) << "the removed day stays as a soft-deleted row";
    }
    HLDBSetWorktimeDefaults({});
    HLDBSetWorktimeOpenFixup({});
}

// More than 500 holidays in the year: all of them go first (also a user calendar's), then the built-in calendars
// get theirs anew. Up to 500 nothing is deleted.
TEST_P(WTDefaultData, AYearWithTooManyHolidaysIsGeneratedAnew) {
    struct TLimitCase {
        int Extra;     // rows of a user calendar in 2026 before the run
        int UserAfter; // its rows afterwards
    };
    // Both sides of the limit: 501 rows are cleared, 500 stay.
    const TLimitCase cases[] = {{WTHolidaysPerYearLimit + 1, 0}, {WTHolidaysPerYearLimit, WTHolidaysPerYearLimit}};
    // Not the key of a built-in calendar, so the writer adds no rows under it and what is counted
    // for it comes from this test.
    const std::string user = "{00000000-0000-0000-0000-0000000000A1}";
    for (const TLimitCase& c : cases) {
        SCOPED_TRACE(c.Extra);
        Exec("delete from holidays");
        // Every second row is soft-deleted and still counts towards the limit: of 501 rows 251 are
        // live, which alone would not reach it. The random template keys keep the rows from being
        // duplicates of each other.
        for (int i = 0; i < c.Extra; ++i) InsertHoliday(user, CreateGUIDString(), 2026, i % 2 == 1);
        InsertHoliday(user, kNeujahr, 2025);
        EXPECT_EQ(WTCreateDefaultHolidayCalendars(C(), 0), kCalendarCount);
        EXPECT_EQ(HolidaysOf(user, 2026), c.UserAfter);
        EXPECT_EQ(HolidaysOf(user, 2025), 1); // other years are not touched
        // 268 after clearing, or 768 when the 500 rows stay. The limit is thus checked on the rows
        // present before the run; counting again between calendars would pass 500 and delete them.
        EXPECT_EQ(Holidays(2026), kHolidaysPerYear + c.UserAfter);
    }
    // Clearing the year happens without a question or message to the user.
    EXPECT_TRUE(fDialogs->Shown.empty());
}

// What the schema upgrade's levels get written through the installed hook.
TEST_P(WTDefaultData, SchemaHookWritesTheDataOfEachLevel) {
    // The counts expected after the hook has run for one level on emptied tables.
    struct THookCase {
        int Level;
        int Absencetypes, Breaktimerules, Overtimerules, Templates, Calendars, Holidays, Sites, Departments, Workplaces,
            Weeks;
    };
    // Level 90 gets nothing, level 92 the absence types, templates, calendars and holidays, and
    // level 91 the complete set.
    const THookCase cases[] = {
        {90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {92, kAbsencetypeCount, 0, 0, kTemplateCount, kCalendarCount, kHolidaysPerYear, 0, 0, 0, 0},
        {91, kAbsencetypeCount, 4, 2, kTemplateCount, kCalendarCount, kHolidaysPerYear, 2, 2, 3, 5},
    };
    const char* tables[] = {"absencetypes", "breaktimerules", "overtimerules", "holidaytemplates", "holidaycalendars",
                            "holidays",     "companysites",   "departments",   "workplaces",       "workmodelweeks"};
    WTInstallSchemaHooks();
    const THLDBWorktimeDefaultsFunc hook = HLDBWorktimeDefaultsHook();
    // Calling an empty std::function throws, so the test stops here if nothing was installed.
    ASSERT_TRUE(hook);
    for (const THookCase& c : cases) {
        SCOPED_TRACE(c.Level);
        // Each level starts from empty tables; otherwise rows of the previous case would be
        // counted with it.
        for (const char* table : tables) Exec(std::string("delete from ") + table);
        hook(C(), c.Level);
        // Must list the counts in the order of tables above, since the loop pairs the two arrays
        // by index.
        const int expected[] = {c.Absencetypes, c.Breaktimerules, c.Overtimerules, c.Templates,  c.Calendars,
                                c.Holidays,     c.Sites,          c.Departments,   c.Workplaces, c.Weeks};
        for (std::size_t i = 0; i < std::size(tables); ++i)
            EXPECT_EQ(Count(std::string("select count(*) from ") + tables[i]), expected[i]) << tables[i];
    }
    HLDBSetWorktimeDefaults({});
}

// Level 91 and then level 92 inside a transaction each, as a level may run: the inserts of existing rows that fail
// in level 92 leave the transaction usable, and nothing is written twice.
TEST_P(WTDefaultData, LevelsInsideATransactionWriteEachRowOnce) {
    WTInstallSchemaHooks();
    const THLDBWorktimeDefaultsFunc hook = HLDBWorktimeDefaultsHook();
    ASSERT_TRUE(hook);
    for (int level : {91, 92}) {
        SCOPED_TRACE(level);
        // On databases that abort a transaction at the first failed statement, a failing insert
        // that is not contained would make the rest of level 92 and the commit fail too.
        C()->StartTransaction();
        hook(C(), level);
        C()->Commit();
        EXPECT_EQ(Count("select count(*) from absencetypes"), kAbsencetypeCount);
        EXPECT_EQ(Count("select count(*) from holidaytemplates"), kTemplateCount);
        // The same counts must hold after both passes, although level 92 writes templates and
        // calendars a second time.
        EXPECT_EQ(Count("select count(*) from holidaycalendars where storniert is null"), kCalendarCount);
        EXPECT_EQ(Count("select count(*) from holidays"), kHolidaysPerYear);
        EXPECT_EQ(Count("select count(*) from workmodelweeks"), 5);
        EXPECT_EQ(Count("select count(*) from workmodeldays"), 5);
    }
    HLDBSetWorktimeDefaults({});
    EXPECT_TRUE(fDialogs->Shown.empty());
}

// The upgrade levels themselves on a database of the base schema, with the writers installed.
class WTDefaultDataUpgrade : public PatchlevelDatabase {
protected:
    // Creates no work-time tables, because here the upgrade levels have to do it. The hook must be
    // in place before a level runs, or the tables would stay without the built-in data.
    void SetUp() override {
        PatchlevelDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2026, 3, 15, 12, 0, 0)));
        WTInstallSchemaHooks();
    }
    // Clears the hook here and not in the test body, so it is also removed when an assertion ends
    // the test early.
    void TearDown() override {
        HLDBSetWorktimeDefaults({});
        fClock.reset();
        PatchlevelDatabase::TearDown();
    }

    std::unique_ptr<ScopedFixedClock> fClock;
};

// An empty database raised by the engine, then the levels up to 92 that it has not run yet: every table of the
// built-in data holds its rows once, beside the placeholder rows of level 91.
TEST_P(WTDefaultDataUpgrade, Levels91And92WriteTheBuiltInDataOnce) {
    // The levels below build on the schema raised here, so going on after a failure would only add
    // follow-on errors.
    ASSERT_TRUE(Apply(false)) << FailedLevels();
    // Keep the levels ascending: the loop skips whatever is not above the stored level, so a lower
    // one placed after 91 would be passed over.
    const std::pair<int, THLDBPatchLevelFunc> levels[] = {
        {84, &HLDBPatchLevel84}, {85, &HLDBPatchLevel85}, {86, &HLDBPatchLevel86}, {89, &HLDBPatchLevel89},
        {90, &HLDBPatchLevel90}, {91, &HLDBPatchLevel91}, {92, &HLDBPatchLevel92},
    };
    for (const auto& [level, run] : levels) {
        // The fallback -1 lies below every listed level, so nothing is skipped if no level can be
        // read.
        if (HLDBGetPatchlevel(C(), -1) >= level) continue;
        SCOPED_TRACE(level);
        ASSERT_TRUE(RunLevel(run)) << FailedLevels();
        if (C()->InTransaction()) C()->Commit();
        // Makes the connection take up the level just written, which the comparison in the next
        // pass depends on.
        C()->RereadPatchlevel();
    }
    // Confirms that the loop reached level 92 and that the counts below do not describe a
    // half-upgraded database.
    ASSERT_GE(HLDBGetPatchlevel(C(), -1), 92);

    struct TRowsCase {
        const char* Table;
        int Rows;
    };
    // The same numbers as for the writers on empty tables: the placeholders of level 91 share
    // their key with the built-in placeholder rows and add none. The two company sites are that
    // placeholder and the example site.
    const TRowsCase cases[] = {
        {"absencetypes", kAbsencetypeCount},
        {"breaktimerules", 4},
        {"overtimerules", 2},
        {"holidaytemplates", kTemplateCount},
        {"holidaycalendars", kCalendarCount},
        {"holidays", kHolidaysPerYear},
        {"companysites", 2},
        {"departments", 2},
        {"workplaces", 3},
        {"workmodeldays", 5},
        {"workmodelweeks", 5},
    };
    for (const TRowsCase& c : cases)
        EXPECT_EQ(Count(std::string("select count(*) from ") + c.Table), c.Rows) << c.Table;
    // All the holidays lie in the clock's year, so a level asks for no other.
    EXPECT_EQ(Count("select count(*) from holidays where {id year} = 2026"), kHolidaysPerYear);
    // The placeholder of level 91 stays deleted; the example site is live.
    EXPECT_EQ(Count("select count(*) from companysites where storniert is null"), 1);
    // The query has no key and relies on the count above, which showed that one live site is left.
    EXPECT_EQ(Text("select sitename from companysites where storniert is null"), "Beispielfirma");
}

} // namespace hl::test::wtdefaults
