/*
 * Pins the rights catalogue to fixed expectations: its size and grouping, the form of the
 * identifiers, the marks, sample rows, and the membership functions that answer by identifier. The
 * tests walk HLDBRightsCatalog() or look a right up with HLDBFindRightDef and compare with
 * literals typed here, so a change in the catalogue needs the matching numbers and lists changed
 * as well. The totals depend on one another: the groups sum to 405, and the work-time groups plus
 * one right give the count of hlrmWorktime. The tests only read, so their order does not matter.
 */
#include "data/schema/HLDBRights.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace hl;

namespace {

// The number of rights of every group as the catalogue's headings state them.
const std::map<int, int> kRightsPerGroup = {
    {1, 21},  {2, 3},   {3, 3},   {4, 26},  {5, 8},   {6, 11},  {7, 23},  {8, 17},  {9, 13},  {10, 16},
    {11, 12}, {12, 17}, {13, 15}, {14, 5},  {15, 3},  {16, 4},  {17, 14}, {18, 8},  {19, 10}, {20, 10},
    {21, 7},  {22, 6},  {23, 4},  {24, 20}, {25, 6},  {26, 13}, {27, 9},  {28, 15}, {29, 4},  {30, 8},
    {31, 4},  {32, 4},  {33, 4},  {34, 10}, {35, 12}, {36, 8},  {37, 16}, {38, 11}, {39, 5},
};

// Counts the rights whose Has() answers true for the mark. A right with several marks is counted
// once for each of them, so the ten totals further down sum to 809 for 405 rights.
int CountMarked(THLRightMark mark) {
    int count = 0;
    for (const THLRightDef& right : HLDBRightsCatalog()) count += right.Has(mark) ? 1 : 0;
    return count;
}

} // namespace

TEST(HLDBRightsCatalog, HoldsFourHundredFiveRightsInThirtyNineGroups) {
    EXPECT_EQ(HLDBRightsCatalog().size(), 405u);
    std::map<int, int> perGroup;
    // A group seen for the first time starts at 0 in the map. Comparing whole maps also catches a
    // group that has no expectation: one right in group 40 would add an entry and fail, even if
    // the total were still 405.
    for (const THLRightDef& right : HLDBRightsCatalog()) ++perGroup[right.RightsGroup];
    EXPECT_EQ(perGroup, kRightsPerGroup);
}

TEST(HLDBRightsCatalog, GroupsAreNumberedOneToThirtyNineWithTheirHeadings) {
    const auto groups = HLDBRightsGroups();
    // Stops the test on a wrong size, because the samples below index up to groups[38].
    ASSERT_EQ(groups.size(), 39u);
    for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i].RightsGroup, static_cast<int>(i) + 1);
    const std::map<int, std::string> samples = {
        {1, "Mitarbeiterverwaltung"}, {2, "Projektvorlagen (Deprecated)"},
        {23, "Tätigkeiten"},          {33, "Überstundenregelungen"},
        {39, "Stempelkarten"},
    };
    // The headings lie in the order of their numbers, so group 33 is read at index 32.
    for (const auto& [group, name] : samples) EXPECT_EQ(groups[group - 1].Name, name) << group;
}

TEST(HLDBRightsCatalog, EveryIdentifierIsAStrictUniqueUpperCaseGuid) {
    std::set<std::string> seen;
    for (const THLRightDef& right : HLDBRightsCatalog()) {
        const std::string nr(right.RightNr);
        EXPECT_TRUE(HLIsStrictGUID(nr)) << nr;
        // Together with the set this rules out two identifiers that differ in letter case alone:
        // the set compares exactly, so it would take them for two, but one of them would not equal
        // its upper-case form.
        EXPECT_EQ(nr, UpperCase(nr)) << nr;
        EXPECT_TRUE(seen.insert(nr).second) << "twice: " << nr;
        EXPECT_FALSE(right.RightName.empty()) << nr;
        // size() counts bytes, so in UTF-8 an umlaut takes two of the 160 and the limit is reached
        // earlier than by counting characters.
        EXPECT_LE(right.RightName.size(), 160u) << nr; // the declared size of `rightname`
    }
}

TEST(HLDBRightsCatalog, NamesAreUnique) {
    std::set<std::string_view> names;
    for (const THLRightDef& right : HLDBRightsCatalog())
        EXPECT_TRUE(names.insert(right.RightName).second) << right.RightName;
}

TEST(HLDBRightsCatalog, MarkCountsMatchTheMembershipLists) {
    struct Row {
        THLRightMark mark;
        int count;
    };
    const Row rows[] = {
        {hlrmAndroid, 31},     {hlrmWeb, 176},     {hlrmWorktime, 124}, {hlrmWorktimeShared, 54}, {hlrmVisibility, 78},
        {hlrmManagement, 224}, {hlrmEmployee, 52}, {hlrmSysAdmin, 62},  {hlrmFromLevel95, 7},     {hlrmFromLevel94, 1},
    };
    for (const Row& row : rows) EXPECT_EQ(CountMarked(row.mark), row.count) << "mark " << row.mark;
}

TEST(HLDBRightsCatalog, WorktimeRightsAreGroupsTwentySixToThirtyNinePlusTheSupervisorRight) {
    for (const THLRightDef& right : HLDBRightsCatalog()) {
        // Groups 26 to 39 hold 123 rights by kRightsPerGroup; the supervisor right, which sits in
        // group 1, makes the 124 expected for hlrmWorktime. The comparison runs both ways: a mark
        // outside this set fails as much as a missing one.
        const bool expected = (right.RightsGroup >= 26 && right.RightsGroup <= 39) ||
                              right.RightNr == "{B9735C0F-372D-41DA-B224-2D7441985E65}";
        EXPECT_EQ(right.Has(hlrmWorktime), expected) << right.RightNr;
    }
}

TEST(HLDBRightsCatalog, ConditionalRightsArePlannerContingentsAndVacationCheck) {
    std::set<std::string_view> conditional;
    for (const THLRightDef& right : HLDBRightsCatalog())
        if (right.Conditional()) conditional.insert(right.RightName);
    const std::set<std::string_view> expected = {
        "Projektplaner öffnen",
        "Kontingent anlegen",
        "Kontingent löschen",
        "Kontingent bearbeiten",
        "Kontingent ansehen",
        "Kontingente der Arbeitsgruppen sehen",
        "Alle Kontingent des Unternehmens sehen",
        "Urlaubsantrag prüfen",
    };
    // The eight names agree with the mark counts above, seven for hlrmFromLevel95 and one for
    // hlrmFromLevel94. Names are compared as whole strings, so a respelled name shows up as one
    // missing and one extra entry.
    EXPECT_EQ(conditional, expected);
}

TEST(HLDBRightsCatalog, SampleRowsAreExact) {
    struct Row {
        const char* nr;
        const char* name;
        int group;
        std::uint16_t marks;
        // nullptr leaves the description unchecked for that row, while "" demands that it is
        // empty.
        const char* description;
    };
    const Row rows[] = {
        {"{8E71043A-90D4-441F-861F-88914BFCF9DC}", "Mitarbeiter anlegen", 1, hlrmWorktimeShared, nullptr},
        {"{B9735C0F-372D-41DA-B224-2D7441985E65}", "Vorgesetzter sieht seine Mitarbeiter", 1,
         hlrmWeb | hlrmWorktime | hlrmWorktimeShared | hlrmVisibility, ""},
        {"{1778839B-04CF-4CD6-B60D-4472D30A922A}", "Arbeitsgruppe anlegen", 1, hlrmWorktimeShared,
         "Arbeitsgruppen / Abteilungen bestehen aus mehreren Mitarbeitern. Im Moment dienen diese Arbeitsgruppen nur "
         "der Verwaltung und haben keine Funktion. In Zukunft wird die Ansicht des Horalog auf die Arbeitsgruppe des "
         "Mitarbeiters beschränkt."},
        {"{7D5D814C-8C5F-408B-91E9-EE0D50103058}", "Vorlage bearbeiten", 2, 0, ""},
        {"{DA884D14-7A3B-4BDA-8B00-7C6476CCD6A4}", "Projektstatus ändern", 4,
         hlrmAndroid | hlrmWeb | hlrmManagement | hlrmEmployee | hlrmSysAdmin,
         "Hier geht es um die Status: Aktiv, Abgeschlossen, Abgerechnet usw. Die Mitarbeiter, die Projekte abschließen "
         "oder abrechnen, sollten dieses Recht besitzen."},
        {"{9F36C910-E898-48F1-8394-0FD0E30939DE}", "Konfiguration bearbeiten \"SYSTEM\"", 8,
         hlrmWorktimeShared | hlrmManagement | hlrmSysAdmin, "Es können die Systemeinstellungen verändert werden."},
        {"{3ACF3DDD-27B1-42FD-82A5-6BF984C4A0DD}", "Updateprüfung im Internet erlauben", 8, hlrmWorktimeShared,
         "Der Mitarbeiter bekommt einen Menüpunkt \"Auf Updates prüfen\" im Projektmanager."},
        {"{B3C1CAFF-338B-49EF-932C-15742B3B4252}", "Projektplaner öffnen", 8, hlrmFromLevel95, ""},
        {"{9C75A92D-9391-4823-98D7-62719EC37C63}", "Darf über eine HLZodaZuravi-Verbindung synchronisieren", 19,
         hlrmWorktimeShared, "Der Mitarbeiter darf sich zur Synchronisation mit dem HLZodaZuravi verbinden."},
        {"{65AC0B20-B43C-4BDD-983A-AFB21F727D40}", "Tätigkeit löschen", 23, 0,
         "Mit diesem Recht können Sie neue Tätigkeiten löschen."},
        {"{F0215D04-05BA-499E-9D3F-283B75BDFB46}", "Übernehmen der Arbeitszeiten aus den Projektzeiten", 26,
         hlrmWorktime, ""},
        {"{59477359-6CB3-4E3D-B9E7-70A7F7D74014}", "Urlaubsantrag prüfen", 38, hlrmWorktime | hlrmFromLevel94, ""},
        {"{9D244204-08E3-48CE-A96A-58C3E67553F9}", "Alle Stempelkarten des Unternehmens sehen", 39,
         hlrmWorktime | hlrmWorktimeShared | hlrmVisibility | hlrmManagement | hlrmSysAdmin, ""},
    };
    for (const Row& row : rows) {
        const THLRightDef* right = HLDBFindRightDef(row.nr);
        ASSERT_NE(right, nullptr) << row.nr;
        EXPECT_EQ(right->RightName, row.name) << row.nr;
        EXPECT_EQ(right->RightsGroup, row.group) << row.nr;
        // Equality, not a test for single bits: a mark that is there but not listed fails too, and
        // 0 means that the right has none.
        EXPECT_EQ(right->Marks, row.marks) << row.nr;
        // A null pointer must not reach the string comparison, so a row without an expectation is
        // passed over here.
        if (row.description) {
            EXPECT_EQ(right->Description, row.description) << row.nr;
        }
    }
}

TEST(HLDBRightsCatalog, DescriptionsAreGivenToTheListedRightsOnly) {
    int described = 0;
    for (const THLRightDef& right : HLDBRightsCatalog()) described += right.Description.empty() ? 0 : 1;
    // 121 rights named by the description list, and the six employee rights that share one description.
    EXPECT_EQ(described, 127);
    const char* employeeRights[] = {
        "{8E71043A-90D4-441F-861F-88914BFCF9DC}", "{8A8496EC-D645-4C02-961E-9C3615C4435E}",
        "{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}", "{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}",
        "{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", "{85A43101-D60E-4B08-A996-ABC35DB9455E}",
    };
    const std::string_view shared = HLDBFindRightDef(employeeRights[0])->Description;
    // Without this check six empty descriptions would count as a shared one.
    EXPECT_FALSE(shared.empty());
    for (const char* nr : employeeRights) EXPECT_EQ(HLDBFindRightDef(nr)->Description, shared) << nr;
}

TEST(HLDBRightsCatalog, MembershipTestsIgnoreLetterCaseOnly) {
    struct Row {
        const char* nr;
        // The column outside follows from two others: it is true when the right is not a work-time
        // right or is a shared one. The supervisor right has worktime and shared both true and so
        // is outside; the row with worktime but not shared is not. An unknown or empty identifier
        // is no work-time right and therefore outside.
        bool android, web, worktime, shared, visibility, outside;
    };
    const Row rows[] = {
        // the supervisor right in lower case: work time, but shared, so also outside the module
        {"{b9735c0f-372d-41da-b224-2d7441985e65}", false, true, true, true, true, true},
        // the history visibility right that the catalogue does not write
        {"{2AF8C389-0EF7-49AD-8C7C-068FB5619797}", false, false, false, false, true, true},
        {"{2af8c389-0ef7-49ad-8c7c-068fb5619797}", false, false, false, false, true, true},
        // a work-time right that is not shared
        {"{1D881497-5C5A-4273-B0AA-9E5A476DDBFD}", false, true, true, false, false, false},
        {"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}", true, true, false, false, false, true},
        // braces are part of the comparison
        {"B77A54E9-9DA5-48BD-B264-9E20497FEEBA", false, false, false, false, false, true},
        {" {B77A54E9-9DA5-48BD-B264-9E20497FEEBA}", false, false, false, false, false, true},
        {"", false, false, false, false, false, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsAndroidRight(row.nr), row.android) << row.nr;
        EXPECT_EQ(IsWebRight(row.nr), row.web) << row.nr;
        EXPECT_EQ(IsWorktimeRight(row.nr), row.worktime) << row.nr;
        EXPECT_EQ(IsWorktimeSharedRight(row.nr), row.shared) << row.nr;
        EXPECT_EQ(IsVisibilityRight(row.nr), row.visibility) << row.nr;
        EXPECT_EQ(IsRightOutsideWorktimeModule(row.nr), row.outside) << row.nr;
    }
}

TEST(HLDBRightsCatalog, VisibilityListHoldsSeventyNineIdentifiers) {
    // The catalogue loop cannot reach this identifier, as the last line of the test shows by
    // finding no definition for it. It is counted by hand: the 78 rights marked hlrmVisibility and
    // this one give 79.
    int count = IsVisibilityRight(HLRightHistoryVisibilityUnwritten) ? 1 : 0;
    for (const THLRightDef& right : HLDBRightsCatalog()) count += IsVisibilityRight(right.RightNr) ? 1 : 0;
    EXPECT_EQ(count, 79);
    EXPECT_EQ(HLDBFindRightDef(HLRightHistoryVisibilityUnwritten), nullptr);
}
