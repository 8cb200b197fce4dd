// The printed project list without a database: the totals walked over rows with one line per assigned user, the
// report options and their choices, and the proposed file name.
#include "screens/projects/HLProjectsPrint.h"

#include "reporting/engine/HLRPDataset.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

constexpr const char* kClient = "{5D1C9A40-0000-4000-8000-0000000000C1}";
constexpr const char* kMain = "{5D1C9A40-0000-4000-8000-0000000000A1}";
constexpr const char* kSub = "{5D1C9A40-0000-4000-8000-0000000000A2}";
constexpr const char* kFree = "{5D1C9A40-0000-4000-8000-0000000000A3}";
constexpr const char* kOther = "{5D1C9A40-0000-4000-8000-0000000000B2}";

struct TUserRow {
    const char* Project;
    bool Mine;
    int Accountmode, MinutesUser, Estimated;
};

TqdHLTreeProjectsBase UsersList() {
    THLProjectsEnvironment env;
    env.Context = test::DesktopContextPtr();
    TqdHLTreeProjectsBase list(env);
    list.SetOptionsExt({hlpoShowUsers});
    return list;
}

} // namespace

// One row per assigned user: a counting row adds its user's minutes to every level (the with-estimate sums only
// with an estimate), the logged-in user's rows to the user sums; a row without account mode only to its project.
TEST(ProjectsPrint, TotalsOverUserRows) {
    const TqdHLTreeProjectsBase list = UsersList();
    const std::string me = list.User().UserNr;
    const TUserRow input[] = {
        {kMain, true, 2, 30, 100},
        {kMain, false, 2, 20, 100},
        {kSub, true, 2, 10, 0},
        {kFree, true, 0, 40, 50},
    };
    THLRPDataset rows("sqlquery", {"project_nr", "parent_project_nr", "client_nr", "assigneduser_nr", "timeaccount",
                                   "accountmode", "minutesneeded", "minutesneededuser", "minutesestimated"});
    for (const TUserRow& r : input)
        rows.AddRow({Variant(r.Project), Variant(kMain), Variant(kClient), Variant(r.Mine ? me : kOther), Variant(1),
                     Variant(r.Accountmode), Variant(999), Variant(r.MinutesUser), Variant(r.Estimated)});
    const auto dataset =
        HLProjectsPrintDataset(list, rows, {[](const std::string&, THLCachedUserRec&) { return false; }, {}});
    const auto value = [&](int row, const char* field) {
        Variant v;
        EXPECT_TRUE(dataset->Value(row, field, v)) << field;
        return v.Kind() == VariantKind::Boolean ? std::int64_t{v.AsBoolean()} : v.AsInteger();
    };
    const struct {
        int Row;
        const char* Field;
        std::int64_t Expected;
    } cases[] = {
        {0, "minutesneededtotal", 50},
        {1, "minutesneededusertotal", 30},
        {0, "minutesneededtotalparentproject", 60},
        {3, "minutesneededusertotalparentproject", 40},
        {0, "minutesneededtotalwithestimateparentproject", 50},
        {0, "minutesestimatedparentproject", 100},
        {0, "minutesestimated", 100},
        {0, "subprojectcount", 2},
        {0, "ismainproject", 1},
        {2, "ismainproject", 0},
        {2, "minutesneededtotal", 10},
        {2, "minutesneededtotalwithestimate", 0},
        {3, "minutesneededtotal", 40},
        {3, "minutesneededusertotal", 40},
        {3, "minutesneededtotalclient", 60},
        {3, "minutesneededusertotalclient", 40},
        {3, "minutesestimatedclient", 100},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c.Row, c.Field), c.Expected) << c.Row << " " << c.Field;
}

// The options the dialog offers and what its choices mean.
// The row colours of the project lines: every other project tinted, the first of each client; with main projects
// only just main projects switch it; with user lines every project line is tinted.
TEST(ProjectsPrint, AlternateProjectLines) {
    constexpr const char* kClient2 = "{5D1C9A40-0000-4000-8000-0000000000C2}";
    constexpr const char* kMain2 = "{5D1C9A40-0000-4000-8000-0000000000A4}";
    const struct {
        const char *Project, *Main, *Client;
    } input[] = {
        {kMain, kMain, kClient}, {kMain, kMain, kClient}, // the main project with two users
        {kSub, kMain, kClient},  {kFree, kMain, kClient}, {kMain2, kMain2, kClient2},
    };
    THLRPDataset rows("sqlquery", {"project_nr", "parent_project_nr", "client_nr", "timeaccount", "accountmode"});
    for (const auto& r : input)
        rows.AddRow({Variant(r.Project), Variant(r.Main), Variant(r.Client), Variant(1), Variant(1)});
    const struct {
        const char* Name;
        bool ShowUsers, HideUsers, MainOnly;
        std::string Pattern; // T tinted, p plain
    } cases[] = {
        {"projects", false, false, false, "TTpTT"},
        {"main projects only", false, false, true,
         "TTpp"
         "T"},
        {"user lines", true, false, false, "TTTTT"},
        {"user lines hidden", true, true, false, "TTpTT"},
    };
    for (const auto& c : cases) {
        THLProjectsEnvironment env;
        env.Context = test::DesktopContextPtr();
        TqdHLTreeProjectsBase list(env);
        list.SetOptionsExt(c.ShowUsers ? TqdHLTreeProjectsOptionsExt{hlpoShowUsers} : TqdHLTreeProjectsOptionsExt{});
        THLProjectsPrintChoices choices;
        choices.HideUsers = c.HideUsers;
        choices.MainProjectsOnly = c.MainOnly;
        const auto dataset = HLProjectsPrintDataset(
            list, rows, {[](const std::string&, THLCachedUserRec&) { return false; }, {}}, choices);
        std::string pattern;
        for (int r = 0; r < dataset->RowCount(); ++r) {
            Variant v;
            ASSERT_TRUE(dataset->Value(r, "printalternate", v));
            pattern += v.AsBoolean() ? 'T' : 'p';
        }
        EXPECT_EQ(pattern, c.Pattern) << c.Name;
    }
}

TEST(ProjectsPrint, OptionsAndChoices) {
    TqdHLTreeProjectsBase list = UsersList();
    THLProjectsPrintContext ctx;
    ctx.ClientModule = false;
    THLReportOptions o = HLProjectsReportOptions(list, ctx);
    EXPECT_EQ(o.reporttitle, "Projektliste");
    EXPECT_EQ(o.orientation, 1);
    EXPECT_EQ(o.arrOptionalParameter[prpoHideUsers], "Mitarbeiterebene ausblenden");
    EXPECT_EQ(o.arrOptionalParameter[prpoClientNumbers], "");
    EXPECT_TRUE(HLProjectsPrintChoicesOf(list, o).Colors);
    o.arrOptionalParameterValue[prpoMainProjectsOnly] = Variant(true);
    EXPECT_TRUE(HLProjectsPrintChoicesOf(list, o).HideUsers); // main projects only hide the user lines
    list.SetOptionsExt({});
    EXPECT_EQ(HLProjectsReportOptions(list, ctx).arrOptionalParameter[prpoHideUsers], "");
    EXPECT_FALSE(HLProjectsPrintChoicesOf(list, o).HideUsers);
}

TEST(ProjectsPrint, FileName) {
    const struct {
        const char *Client, *Project, *User, *Expected;
    } cases[] = {
        {"", "", "", ""},
        {"Alpha", "", "Anna Berg", "Alpha_Anna Berg"},
        {"Alpha", "Bau", "", "Alpha_Bau"},
    };
    for (const auto& c : cases) {
        THLProjectsPrintHeader h;
        h.ClientName = c.Client;
        h.ProjectName = c.Project;
        h.UserName = c.User;
        EXPECT_EQ(HLProjectsPrintFileName(h), c.Expected);
    }
    THLProjectsPrintHeader h;
    h.ClientName = "A/B";
    h.ProjectName = "..\\C:D";
    const std::string cleaned = HLProjectsPrintFileName(h);
    EXPECT_EQ(cleaned.find_first_of("/\\:"), std::string::npos) << cleaned;
}

} // namespace hl
