/*
 * Checks the built-in default rows as plain data, without a database. One test runs the same rules
 * for count, identifier form and uniqueness over a list of tables; the others compare catalogue
 * items, states, user groups and sample rows with fixed values. Row positions are part of what is
 * checked, since many expectations address a row by its index. The references from items to units
 * and categories, and from groups to rights, are followed to their targets.
 */
#include "data/schema/HLDBDefaultData.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace hl;

namespace {

// One table: its name, its identifiers in order, and the row count and first identifier the table must have.
struct TableCase {
    const char* table;
    // The views are still used after the row list handed to Ids is gone, so the identifiers must
    // refer to text that outlives that list.
    std::vector<std::string_view> ids;
    std::size_t count;
    bool emptyFirst;
};

// A template because the tables have different row types; a member Nr is all it needs.
template <class Rows> std::vector<std::string_view> Ids(const Rows& rows) {
    std::vector<std::string_view> ids;
    for (const auto& row : rows) ids.push_back(row.Nr);
    return ids;
}

// The last value says whether the table opens with the empty identifier, the row that stands for
// "none". The two state tables, the report groups and the user groups have no such row. A default
// row added to a table needs its count raised here.
std::vector<TableCase> Tables() {
    return {
        {"notecategory", Ids(HLDBDefaultNotecategoryRows()), 8, true},
        {"activities", Ids(HLDBDefaultActivityRows()), 14, true},
        {"applogapps", Ids(HLDBDefaultApplogAppRows()), 3, true},
        {"apploggroups", Ids(HLDBDefaultApplogGroupRows()), 3, true},
        {"projectstates", Ids(HLDBDefaultProjectstateRows()), 17, false},
        {"taskstates", Ids(HLDBDefaultTaskstateRows()), 17, false},
        {"itemcategory", Ids(HLDBDefaultItemcategoryRows()), 8, true},
        {"todocategory", Ids(HLDBDefaultTodocategoryRows()), 10, true},
        {"itemunits", Ids(HLDBDefaultItemunitRows()), 20, true},
        {"documentfolders", Ids(HLDBDefaultDocumentfolderRows()), 11, true},
        {"projecttypes", Ids(HLDBDefaultProjecttypeRows()), 27, true},
        {"reportgroups", Ids(HLDBDefaultReportgroupRows()), 7, false},
        {"usergroups", Ids(HLDBDefaultUsergroupRows()), 4, false},
    };
}

} // namespace

TEST(HLDBDefaultDataRows, EveryTableHasItsRowsWithStrictUniqueIdentifiers) {
    for (const TableCase& t : Tables()) {
        EXPECT_EQ(t.ids.size(), t.count) << t.table;
        std::set<std::string_view> seen;
        for (std::string_view id : t.ids) {
            EXPECT_TRUE(HLIsStrictGUID(id)) << t.table << " " << id;
            // The insertion reports false for an identifier already seen. The comparison is by
            // exact text, so upper and lower case count as different.
            EXPECT_TRUE(seen.insert(id).second) << t.table << " twice: " << id;
        }
        // Needed before front(), which must not be called on an empty list.
        ASSERT_FALSE(t.ids.empty()) << t.table;
        // Compares two truth values, so an empty identifier where none is expected fails just as a
        // missing one does.
        EXPECT_EQ(t.ids.front() == HLEmptyGuid, t.emptyFirst) << t.table;
        // the empty identifier only ever comes first
        for (std::size_t i = 1; i < t.ids.size(); ++i) EXPECT_NE(t.ids[i], HLEmptyGuid) << t.table;
    }
}

// An empty identifier in a row means that the item has no fixed one. The expected rows keep this
// as "", which differs from HLEmptyGuid, the reference to the "none" row of units and categories.
TEST(HLDBDefaultDataRows, CatalogueItemsHaveThreeFixedAndSixNewIdentifiers) {
    const auto items = HLDBDefaultCatalogitemRows();
    // The loop runs over items but also indexes rows, so a differing count has to end the test
    // before that.
    ASSERT_EQ(items.size(), 9u);
    struct Row {
        std::string_view nr, name, unit, category;
    };
    const Row rows[] = {
        {"{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}", "ABRECHNUNGSZEITRAUM", "{194A12FC-A93C-4F52-B550-D778ED9C02C8}",
         HLItemcategorySystemNr},
        {"{E54D1902-77EE-4194-A794-3EA2795810EC}", "PROJEKTPAUSCHALPREIS", HLEmptyGuid, HLItemcategorySystemNr},
        {"{DEF3E035-482C-4034-96F0-DE760BCCAC6D}", "Tagessatz", "{F8880073-AC21-4105-BA2D-EE8CA878E237}",
         "{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}"},
        {"", "Fahrtkosten", HLEmptyGuid, "{6F08B16F-E5A3-4C14-AD93-F67A06F11ED8}"},
        {"", "Spesen", HLEmptyGuid, "{6F08B16F-E5A3-4C14-AD93-F67A06F11ED8}"},
        {"", "Servicepauschale", HLEmptyGuid, "{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}"},
        {"", "Bearbeitungsgebühr", HLEmptyGuid, "{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}"},
        {"", "Spesenpauschale", HLEmptyGuid, "{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}"},
        {"", "Materialkosten", HLEmptyGuid, HLEmptyGuid},
    };
    // Collects the identifiers of the default units and categories. HLEmptyGuid is among them,
    // because both tables begin with the empty row, so an item without a unit still has a valid
    // reference.
    std::set<std::string_view> units, categories;
    for (const auto& u : HLDBDefaultItemunitRows()) units.insert(u.Nr);
    for (const auto& c : HLDBDefaultItemcategoryRows()) categories.insert(c.Nr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Nr, rows[i].nr) << i;
        EXPECT_EQ(items[i].Name, rows[i].name) << i;
        EXPECT_EQ(items[i].ItemunitNr, rows[i].unit) << i;
        EXPECT_EQ(items[i].ItemcategoryNr, rows[i].category) << i;
        // every reference names a default row
        EXPECT_TRUE(units.count(items[i].ItemunitNr)) << i;
        EXPECT_TRUE(categories.count(items[i].ItemcategoryNr)) << i;
    }
}

// Picks rows near the start, in the middle and at the end of the tables. Since a row is found by
// index, inserting or moving a default row fails here even when its content is right. Texts with
// umlauts are compared byte by byte.
TEST(HLDBDefaultDataRows, SampleRowsAreExact) {
    const auto notes = HLDBDefaultNotecategoryRows();
    EXPECT_EQ(notes[0].Name, "");
    EXPECT_EQ(notes[0].Color, 536870911);
    EXPECT_EQ(notes[1].Nr, "{071676CE-68E9-49E6-BDFA-0EF905D91BDD}");
    EXPECT_EQ(notes[1].Name, "Wichtig");
    EXPECT_EQ(notes[1].Color, 4889343);
    EXPECT_EQ(notes[7].Nr, "{2B5E21A0-8926-46D2-B516-DF3CA98356B2}");
    EXPECT_EQ(notes[7].Name, "Info");
    EXPECT_EQ(notes[7].Color, 16734778);

    const auto activities = HLDBDefaultActivityRows();
    EXPECT_EQ(activities[11].Nr, "{57D83732-8300-40C8-8378-DC0FAB253953}");
    EXPECT_EQ(activities[11].Name, "Rüstzeit");
    EXPECT_EQ(activities[11].Shortcut, "rz");
    EXPECT_EQ(activities[11].Color, 9058938);
    EXPECT_EQ(activities[13].Name, "Pause");
    EXPECT_EQ(activities[13].Shortcut, "P");
    EXPECT_EQ(activities[13].Color, 4548489);

    EXPECT_EQ(HLDBDefaultApplogAppRows()[2].Name, "Youtube");
    EXPECT_EQ(HLDBDefaultApplogGroupRows()[2].Nr, "{9787A34F-3DD6-440F-B70B-92D2BD7DF417}");
    EXPECT_EQ(HLDBDefaultItemcategoryRows()[1].Nr, HLItemcategorySystemNr);
    EXPECT_EQ(HLDBDefaultItemcategoryRows()[1].Name, "SYSTEM");
    EXPECT_EQ(HLDBDefaultItemcategoryRows()[1].Color, 5426431);
    EXPECT_EQ(HLDBDefaultTodocategoryRows()[0].Name, "< keine >");
    EXPECT_EQ(HLDBDefaultTodocategoryRows()[6].Name, "Vielleicht/Irgendwann");
    EXPECT_EQ(HLDBDefaultTodocategoryRows()[6].Color, 5871860);

    const auto units = HLDBDefaultItemunitRows();
    EXPECT_EQ(units[0].Name, "Keine");
    EXPECT_EQ(units[0].Shortcut, "");
    EXPECT_EQ(units[18].Nr, "{E392924E-2199-4965-A5F2-08F9FBABC9F9}");
    EXPECT_EQ(units[18].Name, "Terrabytes");
    EXPECT_EQ(units[19].Shortcut, "%");

    EXPECT_EQ(HLDBDefaultDocumentfolderRows()[0].Name, "Allgemein");
    EXPECT_EQ(HLDBDefaultDocumentfolderRows()[10].Name, "Auftragsbestätigungen");
    const auto types = HLDBDefaultProjecttypeRows();
    EXPECT_EQ(types[0].Name, "< kein >");
    EXPECT_EQ(types[0].Icon, 8);
    EXPECT_EQ(types[26].Nr, "{F46F21D5-C658-4469-91C9-0112ECCE9E7C}");
    EXPECT_EQ(types[26].Name, "Leerlaufzeiten");
    EXPECT_EQ(types[26].Icon, 234);
    EXPECT_EQ(HLDBDefaultReportgroupRows()[0].Nr, "{53909961-65A0-459C-84B6-7CAD160F9ED4}");
    EXPECT_EQ(HLDBDefaultReportgroupRows()[6].Name, "Kosten");
}

// Seven fixed states with the numbers 0 to 6 come first, then ten free ones from 100 to 109. The
// fixed ones are read-only and have the icon -1.
TEST(HLDBDefaultDataRows, ProjectStatesHaveTheirNumbersAndOrder) {
    const auto states = HLDBDefaultProjectstateRows();
    const int ids[] = {0, 1, 2, 3, 4, 5, 6, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
    // Positions are not unique: the last five free states share 8 with the first free one.
    const int orders[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 8, 8, 8, 8, 8};
    ASSERT_EQ(states.size(), 17u);
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].Id, ids[i]) << i;
        EXPECT_EQ(states[i].OrderPos, orders[i]) << i;
        EXPECT_EQ(states[i].Active, 1) << i;
        EXPECT_EQ(states[i].ReadOnly, i < 7 ? 1 : 0) << i;
        // Free states take consecutive icons from 40 on: index 7 has 40, and index 16 has 40 + 16
        // - 7 = 49.
        EXPECT_EQ(states[i].Icon, i < 7 ? -1 : 40 + static_cast<int>(i) - 7) << i;
        if (i >= 7) {
            // The number in the name counts from 1, so index 7 is "Freier Status 1" and index 16
            // is "Freier Status 10".
            EXPECT_EQ(states[i].Name, "Freier Status " + std::to_string(i - 6)) << i;
        }
    }
    EXPECT_EQ(states[3].Nr, "{3671415A-9F97-4888-BF9D-930A67BD4FC4}");
    EXPECT_EQ(states[3].Name, "Abgeschlossen");
    EXPECT_EQ(states[16].Nr, "{9FDBDB39-23DD-48A4-927F-38DD4DD8B596}");
}

// State 11 stands at index 2, between 1 and 2. The position follows the row order and not the
// number, so state 11 has position 3 and state 2 has position 4.
TEST(HLDBDefaultDataRows, TaskStatesWriteStateElevenThird) {
    const auto states = HLDBDefaultTaskstateRows();
    const int ids[] = {0, 1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100, 101, 102, 103, 104};
    const int icons[] = {96, 48, 262, 2, 97, 98, 82, 4, 232, 257, 256, 131, 207, 208, 209, 210, 211};
    ASSERT_EQ(states.size(), 17u);
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].Id, ids[i]) << i;
        EXPECT_EQ(states[i].Icon, icons[i]) << i;
        EXPECT_EQ(states[i].OrderPos, static_cast<int>(i) + 1) << i;
        EXPECT_EQ(states[i].Active, 1) << i;
        // The first twelve states are read-only; the five free ones from 100 on can be edited.
        EXPECT_EQ(states[i].ReadOnly, i < 12 ? 1 : 0) << i;
    }
    EXPECT_EQ(states[0].Name, "Nicht begonnen");
    EXPECT_EQ(states[2].Name, "Kann begonnen werden");
    EXPECT_EQ(states[5].Name, "Warte auf Rückmeldung");
    EXPECT_EQ(states[16].Name, "Freier Status 5");
}

TEST(HLDBDefaultDataRows, UserGroupsAndTheirRights) {
    const auto groups = HLDBDefaultUsergroupRows();
    ASSERT_EQ(groups.size(), 4u);
    struct Row {
        std::string_view nr, name, description, testName;
        int isDefault;
        std::size_t rights;
    };
    // "Alle Rechte" lists no rights of its own and carries the AllRights mark instead.
    // "Management" is the one group whose TestName differs from its description, which is why both
    // are compared.
    const Row rows[] = {
        {HLUsergroupAllRightsNr, "Alle Rechte", "Alle verfügbaren Rechte", "Alle verfügbaren Rechte", 0, 0},
        {"{6403CE33-CF20-4A8F-BFA3-E1850B157588}", "Management", "Notwendige Rechte für Abteilungsleiter", "Management",
         0, 224},
        {HLUsergroupEmployeeNr, "Mitarbeiter", "Minimale Rechte für Mitarbeiter", "Minimale Rechte für Mitarbeiter", 1,
         52},
        {"{FBD10946-9024-492B-95ED-F0149A9BE24D}", "Systemverwalter", "Rechte für Systemverwalter",
         "Rechte für Systemverwalter", 0, 62},
    };
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].Nr, rows[i].nr) << i;
        EXPECT_EQ(groups[i].Groupname, rows[i].name) << i;
        EXPECT_EQ(groups[i].Description, rows[i].description) << i;
        EXPECT_EQ(groups[i].TestName, rows[i].testName) << i;
        EXPECT_EQ(groups[i].IsDefault, rows[i].isDefault) << i;
        EXPECT_EQ(groups[i].AllRights, i == 0) << i;
        const auto rights = HLDBDefaultUsergroupRights(groups[i]);
        EXPECT_EQ(rights.size(), rows[i].rights) << i;
        for (std::string_view nr : rights) {
            const THLRightDef* right = HLDBFindRightDef(nr);
            // Ends the test on an unknown right, because the next line reads through the pointer.
            ASSERT_NE(right, nullptr) << nr;
            // A conditional right can be absent from the rights table, and a group would then hold
            // a grant that points to no row.
            EXPECT_FALSE(right->Conditional()) << nr; // every granted right is written unconditionally
        }
    }
}
