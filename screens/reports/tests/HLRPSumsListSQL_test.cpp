// The sums list query: the conditions each filter adds with their bound values, the date columns, the sort order
// of every grouping, and that no outside value becomes SQL text.
#include "screens/reports/HLRPSumsListSQL.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace hl {

namespace {

constexpr const char* kG1 = "{5D1C9A40-0000-4000-8000-000000000001}";
constexpr const char* kG2 = "{5D1C9A40-0000-4000-8000-000000000002}";
// Filtering by this project type also lets in projects whose type is the bound empty GUID, as the
// case "project type without type" expects.
constexpr const char* kWithoutType = "{2326E200-89A4-4046-BDBB-B2043CA04E45}";

// The level reaches the statement as a condition on the main project's security level; the tests
// that do not look at that condition pass 5.
THLUserContext User(int level) {
    THLUserContext user;
    user.UserNr = kG2;
    user.Securitylevel = level;
    return user;
}

std::string Bound(const THLListSQL& sql, const std::string& name) {
    const THLDBParam* p = sql.Params.FindParam(name);
    return p ? p->Value.AsString() : std::string("<none>");
}

} // namespace

// Every case starts from a default query and looks for pieces of the finished statement. The
// pieces are compared literally, blanks and brackets included, so a mere change of layout in the
// builder fails here too. Lacks holds both conditions that must not appear and pieces of outside
// values, such as "1=1", which may only turn up in a parameter. Params checks the names it lists;
// a further parameter goes unnoticed.
TEST(SumsListSQL, FiltersGiveConditionsWithBoundValues) {
    const struct {
        const char* Name;
        std::function<void(THLSumsListQuery&)> Set;
        std::vector<std::string> Contains, Lacks;
        std::map<std::string, std::string> Params;
    } cases[] = {
        {"no filter: only non-archived projects, no master",
         [](auto&) {},
         {"(p.archived is null and pp.archived is null) AND", "t.storniert is null and p.storniert IS null"},
         {"p.state", ":rpmasterproject", "t.fromtime >", ":rpcurrency"},
         {}},
        {"not accountable",
         [](auto& q) { q.FilterTimestampState = hlrpfsNotAccountable; },
         {"(t.state = 1) AND"},
         {"p.accountmode = 0"},
         {}},
        {"internal and external accounts",
         [](auto& q) { q.FilterAccountMode = hlfamInternalOnlyAndInternalExternal; },
         {"((p.accountmode = 2 or p.accountmode = 1)) AND"},
         {},
         {}},
        {"master project with a quote in it",
         [](auto& q) { q.MasterProject_Nr = "x' or 1=1 --"; },
         {"(p.parent_project_nr = :rpmasterproject or p.project_nr = :rpmasterproject)"},
         {"1=1"},
         {{"rpmasterproject", "x' or 1=1 --"}}},
        {"ignored master project",
         [](auto& q) {
             // The number is valid, so only the ignore flag can keep the condition and its
             // parameter out of the statement.
             q.MasterProject_Nr = kG1;
             q.IgnoreMasterProject = true;
         },
         {},
         {":rpmasterproject"},
         {}},
        {"users: invalid parts skipped, entries without employee pass",
         [](auto& q) { q.FilterUser_Nr = std::string(" ") + kG1 + " ;nonsense'"; },
         {"((t.user_nr is null or t.user_nr = :rpnouser OR  (t.user_nr = :rpuser1) )) AND"},
         {":rpuser2", "nonsense"},
         {{"rpnouser", GetSpecialGUID(1)}, {"rpuser1", kG1}}},
        {"master clients of only invalid parts add nothing",
         [](auto& q) { q.MasterClient_Nr = "a;b"; },
         {},
         {"p.client_nr = :"},
         {}},
        {"two master clients",
         [](auto& q) { q.MasterClient_Nr = std::string(kG1) + ";" + kG2; },
         {"(((p.client_nr = :rpclient1) OR (p.client_nr = :rpclient2))) AND"},
         {},
         {{"rpclient1", kG1}, {"rpclient2", kG2}}},
        {"project type without type counts the untyped",
         [](auto& q) { q.FilterProjectType_Nr = kWithoutType; },
         {"(((p.projecttype_nr = :rpptype1) OR (p.projecttype_nr = :emptyguid))) AND"},
         {},
         {{"rpptype1", kWithoutType}}},
        {"project name bound, bracket removed, asterisk in numbers",
         [](auto& q) { q.FilterProjectname = "Bau{[x}*'"; },
         {"{fn UCASE(p.projectname)} like {fn UCASE(:rpname)}", "pp.projectnumber like :rpnumber"},
         {"Bau"},
         {{"rpname", "%Bau{x}*'%"}, {"rpnumber", "Bau{x}%'"}}},
        {"only < Alle > in the states: no state condition, not archived",
         [](auto& q) { q.FilterStatus.Include(10); },
         {"p.archived is null and pp.archived is null"},
         {"p.state", "p.archived is not null"},
         {}},
        {"archived state: archived projects only",
         [](auto& q) {
             // The two values take different ways: 11 becomes the test on p.archived and must not
             // appear as a state number, while 101 is compared with p.state. Both conditions are
             // joined by AND, so an entry has to meet them together.
             q.FilterStatus.Include(11);
             q.FilterStatus.Include(101);
         },
         {"(p.archived is not null ) AND", "(( (p.state = 101) )) AND"},
         {"p.state = 11"},
         {}},
        {"currency without price tables, system currency, booking archive",
         [](auto& q) {
             // The filter equals the system currency here, and a client without a currency of its
             // own passes as well. The booking archive adds the currency kept with the entry as
             // another way to match. Both comparisons use the one parameter :rpcurrency.
             q.FilterCurrency = 1031;
             q.SystemCurrency = 1031;
             q.BookingArchiveActive = true;
         },
         {"(c.currency_lcid is null or c.currency_lcid = :rpcurrency OR t.ba_currency_lcid_extern = :rpcurrency)"},
         {},
         {{"rpcurrency", "1031"}}},
        {"currency with price tables adds nothing",
         [](auto& q) {
             q.FilterCurrency = 1031;
             q.PriceTablesActive = true;
         },
         {},
         {"currency_lcid = :"},
         {}},
        {"booking archive number replaces the date range",
         [](auto& q) {
             // The date filter is set on purpose: without it the missing conditions on t.fromtime
             // would prove nothing about the archive number taking its place.
             q.FilterBookingArchive_Nr = kG1;
             q.FilterDate = hlfdDateToday;
         },
         {"(t.BookingArchive_Nr = :rpbookingarchive ) AND"},
         {"t.fromtime >", "t.fromtime <"},
         {{"rpbookingarchive", kG1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLSumsListQuery query;
        c.Set(query);
        // The builder gets a named query because it may write to it, as the date range test below
        // shows.
        const THLListSQL sql = HLBuildSumsListSQL(query, User(5), std::string());
        for (const std::string& part : c.Contains) EXPECT_NE(sql.SQL.find(part), std::string::npos) << part;
        for (const std::string& part : c.Lacks) EXPECT_EQ(sql.SQL.find(part), std::string::npos) << part;
        for (const auto& [name, value] : c.Params) EXPECT_EQ(Bound(sql, name), value) << name;
    }
}

// The range given is 5 March 12:00 to 31 January 18:00. Its end lies before its start, which does
// not matter here, since each bound is checked by itself: both lose their time of day in the
// query, and the bound values are then moved to suit the comparison.
TEST(SumsListSQL, DateRangeByStartOfWholeDays) {
    THLSumsListQuery query;
    query.FilterDate = hlfdDateUserdefined;
    query.FilterDateFrom = EncodeDateTime(2024, 3, 5, 12, 0, 0);
    query.FilterDateTill = EncodeDateTime(2024, 1, 31, 18, 0, 0);
    const THLListSQL sql = HLBuildSumsListSQL(query, User(5), std::string());
    EXPECT_DOUBLE_EQ(query.FilterDateFrom, EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(query.FilterDateTill, EncodeDate(2024, 1, 31));
    const THLDBParam* from = sql.Params.FindParam("rpdatefrom");
    const THLDBParam* till = sql.Params.FindParam("rpdatetill");
    ASSERT_TRUE(from && till);
    // The condition is a strict "greater than", so the bound value lies just before midnight,
    // between 23:59:59 on 4 March and 0:00 on the 5th. Bound at midnight itself, it would lose
    // entries that start at exactly 0:00.
    EXPECT_LT(from->Value.AsFloat(), EncodeDate(2024, 3, 5));
    EXPECT_GT(from->Value.AsFloat(), EncodeDateTime(2024, 3, 4, 23, 59, 59));
    // The end is bound as the midnight after the last day, so that the whole of 31 January counts.
    // The last day of a month also shows that the step carries over into the next one.
    EXPECT_DOUBLE_EQ(till->Value.AsFloat(), EncodeDate(2024, 2, 1));
    EXPECT_NE(sql.SQL.find("(t.fromtime > :rpdatefrom) AND"), std::string::npos);
}

// The level is written into the statement as a number, the project as a parameter. A main project
// without a level is open to the user too.
TEST(SumsListSQL, SecurityLevelAndSingleProject) {
    THLSumsListQuery query;
    const THLListSQL sql = HLBuildSumsListSQL(query, User(2), kG1);
    EXPECT_NE(sql.SQL.find("((pp.securitylevel <= 2 or pp.securitylevel is null) ) AND"), std::string::npos);
    EXPECT_NE(sql.SQL.find("(p.project_nr = :rpproject ) AND"), std::string::npos);
    EXPECT_EQ(Bound(sql, "rpproject"), kG1);
}

// Either the sum-up mode or the grouping is enough to bring in the date columns: the daily sum
// does so without a grouping, and the week grouping does so when summing by project.
TEST(SumsListSQL, DateAndLocationColumns) {
    const struct {
        TqdHLTreeReportingSumUpMode SumUp;
        TqdHLTreeReportingGroupBy GroupBy;
        bool Date, Location;
    } cases[] = {{hlsurpProject, hlgbrpClient, false, false},
                 {hlsurpDailySum, hlgbrpNone, true, false},
                 {hlsurpYear, hlgbrpNone, true, false},
                 {hlsurpProject, hlgbrpWeek, true, false},
                 {hlsurpLocation, hlgbrpCurrency, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.SumUp) << "/" << int(c.GroupBy));
        THLSumsListQuery query;
        query.SumUpMode = c.SumUp;
        query.GroupBy = c.GroupBy;
        const std::string s = HLBuildSumsListSQL(query, User(5), std::string()).SQL;
        // The columns stand in two places of the statement, once with a comma after them and once
        // with a comma before. Both have to come and go together, so each is checked for presence
        // and for absence.
        EXPECT_EQ(s.find("t.itemdate,t.fromtime,t.tilltime, ") != std::string::npos, c.Date);
        EXPECT_EQ(s.find(",t.itemdate,t.fromtime,t.tilltime ") != std::string::npos, c.Date);
        EXPECT_EQ(s.find("t.location,") != std::string::npos, c.Location);
        EXPECT_EQ(s.find(",t.location") != std::string::npos, c.Location);
    }
}

// Most groupings here put their own column first and then the project name, with direction 0 as
// "asc" and 1 as "desc". Main project and project are given 1 and still expect no direction: their
// order is fixed, with names followed by keys so that projects of the same name stay apart.
TEST(SumsListSQL, SortOrderOfEveryGrouping) {
    const struct {
        TqdHLTreeReportingGroupBy GroupBy;
        int Direction;
        const char* Expected;
    } cases[] = {
        {hlgbrpNone, 0, "p.projectname asc "},
        {hlgbrpClient, 1, "c.clientname, p.client_nr,p.projectname desc "},
        {hlgbrpMainProject, 1,
         "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.projectname, p.project_nr"},
        {hlgbrpProject, 1,
         "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.subprojectorder, p.projectname, "
         "p.project_nr"},
        {hlgbrpTodo, 0,
         "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.subprojectorder, p.projectname, "
         "p.project_nr, td.text, td.todo_nr"},
        {hlgbrpMonth, 0, "{fn YEAR(t.itemdate)}, {fn MONTH(t.itemdate)},p.projectname asc "},
        {hlgbrpWeek, 0, "{fn YEAR(t.itemdate)}, {fn WEEK(t.itemdate)},p.projectname asc "},
        {hlgbrpPricegroup, 0, "t.pricegroup_nr,p.projectname asc "},
        {hlgbrpUserdef1, 0, "p.userdefined1,p.projectname asc "},
        {hlgbrpUserdef10, 1, "p.userdefined10,p.projectname desc "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.GroupBy));
        // The whole text is compared, so the blank after "asc" and "desc" is part of what is
        // expected.
        EXPECT_EQ(HLSumsListSortOrder(c.GroupBy, c.Direction), c.Expected);
    }
}

} // namespace hl
