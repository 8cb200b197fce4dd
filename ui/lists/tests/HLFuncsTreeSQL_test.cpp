// The SQL helpers of the lists: the project filter's limits and bound values, the sort order, the empty-list texts
// and the filter caption.
#include "ui/lists/HLFuncsTreeSQL.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

std::vector<std::string> Projects(std::size_t n) {
    std::vector<std::string> p;
    for (std::size_t i = 0; i < n; ++i) p.push_back("{P" + std::to_string(i) + "}");
    return p;
}

} // namespace

// With setting 0 the limit of the database kind is exclusive: Access takes 199 projects but not
// 200, SQLite 899 but not 900. A setting above 0 replaces that limit and is inclusive, so 900
// passes with 900 and fails with 899. PostgreSQL and Firebird refuse even one project until a
// setting is given.
TEST(TreeSQL, ProjectFilterLimits) {
    const struct {
        std::size_t Count;
        THLDBKind Kind;
        int Setting;
        bool Accepted;
    } cases[] = {
        {200, hldbMSAccess, 0, false}, {200, hldbMSAccess, 250, true}, {199, hldbMSAccess, 0, true},
        {899, hldbSQLite, 0, true},    {900, hldbSQLite, 0, false},    {900, hldbSQLite, 900, true},
        {900, hldbSQLite, 899, false}, {99999, hldbMySQL, 0, true},    {100000, hldbMSSQL, 0, false},
        {1, hldbPostgreSQL, 0, false}, {1, hldbFirebird, 0, false},    {5, hldbPostgreSQL, 5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLProjectFilterAccepted(c.Count, c.Kind, c.Setting), c.Accepted)
            << c.Count << " kind " << int(c.Kind) << " setting " << c.Setting;
}

// Each project is a bound value; nothing is added when the filter is not applied or not accepted.
TEST(TreeSQL, ProjectFilterBindsValues) {
    // The statement has an order by but no where, so the filter has to be inserted before the
    // sorting and bring its own WHERE. The three refused calls share this statement with the
    // accepted one; anything they left behind would show up in the text compared below.
    THLListSQL sql{"select p.project_nr from projects p order by p.projectname", {}};
    EXPECT_FALSE(HLAddProjectFilterToSQL(sql, {}, true, hldbSQLite, 0));
    EXPECT_FALSE(HLAddProjectFilterToSQL(sql, Projects(2), false, hldbSQLite, 0));
    EXPECT_FALSE(HLAddProjectFilterToSQL(sql, Projects(2), true, hldbPostgreSQL, 0));
    EXPECT_EQ(sql.Params.Count(), 0);
    // The quotes in the first value must reach Params unchanged, while the SQL text holds only
    // placeholders, numbered from 1.
    ASSERT_TRUE(HLAddProjectFilterToSQL(sql, {"x' or '1'='1", "{B}"}, true, hldbSQLite, 0));
    EXPECT_EQ(sql.SQL, "select p.project_nr from projects p WHERE (( (p.project_nr = :pfilter1)  OR  (p.project_nr = "
                       ":pfilter2) )) order by p.projectname");
    ASSERT_EQ(sql.Params.Count(), 2);
    EXPECT_EQ(sql.Params.Items()[0].Value.AsString(), "x' or '1'='1");
}

// Direction 0 sorts ascending, 1 descending. A field already in the list keeps its old direction,
// and an empty field changes nothing. Where the list is just "c.name" and the field "c.name2", the
// result holds the new field alone.
TEST(TreeSQL, AddOrderByField) {
    const struct {
        const char *List, *Field;
        int Direction;
        const char* Result;
    } cases[] = {
        {"", "c.clientname", 0, "c.clientname asc "},
        {"", "c.clientname", 1, "c.clientname desc "},
        {"c.city", "c.clientname", 0, "c.city,c.clientname asc "},
        {"c.city, c.clientname desc ", "c.clientname", 0, "c.city, c.clientname desc "},
        {"c.name", "c.name2", 1, "c.name2 desc "},
        {"c.city", "", 0, "c.city"},
    };
    for (const auto& c : cases) EXPECT_EQ(AddOrderByField(c.List, c.Field, c.Direction), c.Result) << c.List;
}

// Reading wins over the filter, and the filter text counts only while Filter is set: "Köln"
// without it is ignored. An empty name becomes "Daten".
TEST(TreeSQL, EmptyListTexts) {
    const struct {
        const char* Name;
        bool Reading, Filter;
        const char *FilterText, *Text;
    } cases[] = {
        {"Kunden", true, true, "x", "Lese Kunden. Bitte warten ..."},
        {"", true, false, "", "Lese Daten. Bitte warten ..."},
        {"Kunden", false, true, "", "< Keine Kunden im Filterbereich >"},
        {"Kunden", false, true, "Köln", "< Keine Kunden im Filterbereich Köln >"},
        {"Kunden", false, false, "Köln", "< Keine Kunden >"},
        {"", false, false, "", "< Keine Daten >"},
    };
    for (const auto& c : cases) EXPECT_EQ(HLTreeEmptyListText(c.Name, c.Reading, c.Filter, c.FilterText), c.Text);
}

// The same input is changed step by step, so earlier settings carry over. UseHtml is still on in
// the last step, but without a project part the caption is only the bracketed text, with no FONT
// tag or leading space.
TEST(TreeSQL, FilterCaption) {
    THLFilterCaptionNames names;
    names.ProjectWithClient = "Umbau (Muster GmbH)";
    names.LoggedInUser = "Anna Berg";
    names.LedWorkgroups = "Vertrieb";
    THLFilterCaptionInput in;
    in.AllProjects = true;
    in.Mode = hlvmOwn;
    EXPECT_EQ(HLBuildFilterStringForHeader(in, names), "Alle Projekte [Anna Berg]");
    in.AllProjects = false;
    in.SelectedProject = true;
    in.Mode = hlvmInChargeOfWorkgroup;
    in.UseHtml = true;
    EXPECT_EQ(HLBuildFilterStringForHeader(in, names),
              "Umbau (Muster GmbH) <FONT size=\"8\" > [Arbeitsgruppenleiter: Vertrieb]</FONT>");
    in.SelectedProject = false;
    in.Mode = hlvmAll;
    in.MasterWorkgroup = true;
    in.MasterWorkgroupEmpty = true;
    EXPECT_EQ(HLBuildFilterStringForHeader(in, names), "[Alle Mitarbeiter]");
}

} // namespace hl
