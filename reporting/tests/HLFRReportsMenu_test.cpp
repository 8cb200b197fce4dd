// labels: sqlite
// The reports menu on a new SQLite database: the group's visible reports the user's level allows, by name, only those
// whose file is in the report folder; nothing while the module is off or without a group.
#include "reporting/HLFRReportsMenu.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "reporting/tests/HLFRDocumentPrintFixture.h"

namespace hl::test::documentprint {

// Fills the report tables row by row, so that a test can give each report exactly one reason to be
// missing from the menu.
class ReportsMenu : public DocumentPrint {
protected:
    // A failed assertion leaves only this helper; the calling test goes on and is marked as
    // failed.
    void Row(const std::string& sql, const std::vector<std::pair<std::string, Variant>>& values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, value);
        ASSERT_TRUE(HLDBExecSql(C(), sql, p, true)) << sql;
    }
    // A report takes two rows, the report itself and its link to group 1. The link's key is n +
    // 100, so the numbers used for reports must stay less than 100 apart.
    void Report(int n, const std::string& name, const std::string& file, const Variant& level, const Variant& visible,
                bool deleted = false) {
        Row("insert into reports (report_nr, reportname, filename, securitylevel, storniert) values (:r, :n, :f, :l, "
            ":s)",
            {{"r", Variant(Id(n))},
             {"n", Variant(name)},
             {"f", Variant(file)},
             {"l", level},
             {"s", deleted ? Variant(1) : Variant::Null()}});
        Row("insert into reportreportgroups (reportreportgroup_nr, report_nr, reportgroup_nr, visible) values (:k, :r, "
            ":g, :v)",
            {{"k", Variant(Id(n + 100))}, {"r", Variant(Id(n))}, {"g", Variant(Id(1))}, {"v", visible}});
    }
};

TEST_P(ReportsMenu, TheGroupsReportsTheUserMayRun) {
    const TempDir folder("hlreportsmenu");
    for (const char* file : {"umsatz.json", "stunden.json", "geheim.json", "aus.json", "weg.json"})
        WriteFile(folder / file, "{}");
    Row("insert into reportgroups (reportgroup_nr, groupname) values (:g, :n)",
        {{"g", Variant(Id(1))}, {"n", Variant("Zeiten")}});
    // Neither a missing level nor a missing visible flag keeps a report out, and the caption drops
    // the .json of the stored name.
    Report(11, "Umsatz.json", "umsatz.json", Variant::Null(), Variant::Null());
    Report(12, "Stunden", "stunden.json", Variant(2), Variant(1));
    Report(13, "Geheim", "geheim.json", Variant(4), Variant(1)); // above the user's level
    Report(14, "Aus", "aus.json", Variant(0), Variant(0));       // not visible
    Report(15, "Weg", "weg.json", Variant(0), Variant(1), true); // deleted
    Report(16, "Fehlt", "fehlt.json", Variant(0), Variant(1));   // no file
    // The level passed is 3: a report of level 2 is offered, one of level 4 is not.
    const std::vector<THLFRReportsMenuEntry> entries = HLFRReportsMenuEntries(*C(), true, "Zeiten", 3, folder.Path());
    ASSERT_EQ(entries.size(), 2u);
    // Stunden was inserted after Umsatz but comes first, since the entries are sorted by name.
    EXPECT_EQ(entries[0].Caption, "Stunden");
    EXPECT_EQ(entries[0].ReportNr, Id(12));
    EXPECT_EQ(entries[1].Caption, "Umsatz");
    EXPECT_EQ(entries[1].FileName, "umsatz.json");
    // The same rows give an empty menu when the module is off, when no group is named and when the
    // group is unknown.
    EXPECT_TRUE(HLFRReportsMenuEntries(*C(), false, "Zeiten", 3, folder.Path()).empty());
    EXPECT_TRUE(HLFRReportsMenuEntries(*C(), true, "", 3, folder.Path()).empty());
    EXPECT_TRUE(HLFRReportsMenuEntries(*C(), true, "Andere", 3, folder.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportsMenu, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
