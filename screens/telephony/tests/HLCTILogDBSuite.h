/*
 * Runs the call log list from filter to printed page against a real database. The fixture fills in
 * two users, a client, a project with a sub-project and five calls, and the tests compare what the
 * list returns with the keys of those calls. A filter passes through HLCTILogBuildSQL, is opened
 * as a query and read row by row with HLCTILogReadRow; grouping, chart and report then work on
 * these rows. The tests are parameterised, so they run once a test file instantiates the suite.
 * The expected results depend on the exact times, numbers and assignments set up here, so a
 * changed call affects many tables.
 */
#pragma once
// The call log list's statement on a database at the program's level, as a table of filters and the calls they
// give in order; then the groups with their sums and chart values, the soft delete and the project assignment of
// "Zeitstempel erstellen". One test file per kind instantiates the suite.
#include "screens/telephony/HLCTILog.h"
#include "screens/telephony/HLCTILogPrint.h"
#include "screens/timestamps/HLTimeAdd.h"

#include "core/HLCTIPhoneNumbers.h"
#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hl::test::cti {

using patchlevel::Id;

// The identifiers are members, so table lambdas that use them have to capture this. A is the one
// call of the basic set that has a contact and a project, which is why so many filters are
// expected to return just A.
class CTILogList : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kOther = Id(2), kClient = Id(5), kContact = Id(11), kMain = Id(21), kSub = Id(22);
    // A: incoming, known; B: outgoing, unknown; C: incoming, still running; D: another user's; E: deleted
    const std::string A = Id(31), B = Id(32), C_ = Id(33), D = Id(34), E = Id(35);

    // The users, client and projects come first because the calls refer to their keys.
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure in googletest leaves just the function it occurs in, so SetUp
        // has to ask for it and stop before it uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Fixes the line's country and area code, so that local and international spellings can be
        // matched wherever the test runs: "+49 30 1234567" has to find the stored "0301234567".
        CTISetLineLocationSource([] { return THLCTILocation{"49", "30"}; });
        TDataBuilder data(C());
        data.User().Key(kMe).FirstName("Anna").LastName("Alt").Insert();
        data.User().Key(kOther).FirstName("Bert").LastName("Berg").Insert();
        data.Client().Key(kClient).Name("Kunde").Number(7).Insert();
        data.Contact(kClient).Key(kContact).Name("Muster").Insert();
        data.Project(kClient).Key(kMain).Main().Name("Haupt").Insert();
        // Level 4 serves two filters: a user of level 3 must not see A, and the project statement
        // selects by this level.
        data.Project(kClient).Key(kSub).Parent(kMain).Name("Telefon").Set({{"securitylevel", 4}}).Insert();
        const std::string e{HLEmptyGuid};
        // E has the same number as A, so a search for that number would also return E if deleted
        // calls were not left out. C_ has the end 0 and is still running. D belongs to the other
        // user and has a client but no project.
        const Call calls[] = {
            {A, kMe, "0301234567", kClient, kContact, kSub, 0, At(20, 9, 0), At(20, 9, 10), "Rückruf wegen Angebot",
             false},
            {B, kMe, "+49891111", e, e, e, 1, At(19, 14, 0), At(19, 14, 5), "", false},
            {C_, kMe, "0800555", e, e, e, 0, At(20, 11, 0), 0, "", false},
            {D, kOther, "030 999", kClient, e, e, 0, At(18, 10, 0), At(18, 10, 30), "", false},
            {E, kMe, "0301234567", e, e, e, 0, At(17, 10, 0), At(17, 10, 1), "", true},
        };
        for (const Call& c : calls) Insert(c);
        Commit();
        // Base() names no user, so the calls expected as "own" are those of the user set on the
        // connection here.
        C()->HLUserNr = kMe;
    }
    // One row of ctilog in the order the tables write it. A Till of 0 means that the call has no
    // end yet. SetUp can use the type above its declaration because member function bodies are
    // compiled with the class complete.
    struct Call {
        std::string Nr, User, Number, Client, Contact, Project;
        int Type;
        TDateTime From, Till;
        const char* Comment;
        bool Deleted;
    };
    // Writes a call directly, without LogInsert, so that start, end, user and deletion can be
    // chosen freely. Insert does not commit; the callers do that.
    void Insert(const Call& c) {
        THLDBParams p;
        // The braced list needs one common element type. The comment is therefore turned into a
        // std::string, which makes it a pair of the same type as the others.
        for (const auto& [name, value] :
             {std::pair{"nr", c.Nr}, std::pair{"u", c.User}, std::pair{"n", c.Number}, std::pair{"c", c.Client},
              std::pair{"ct", c.Contact}, std::pair{"p", c.Project}, std::pair{"cm", std::string(c.Comment)}})
            p.Add(name, Variant(value));
        p.Add("t", Variant(c.Type));
        p.SetDateTime("f", c.From);
        // A running call gets null and not the date 0, the same state that LogFinish looks for
        // with "tilltime is null".
        if (c.Till > 0)
            p.SetDateTime("ti", c.Till);
        else
            p.Add("ti", Variant());
        // A date in storniert marks the row as deleted, null keeps it in the list.
        if (c.Deleted)
            p.SetDateTime("st", At(17, 12, 0));
        else
            p.Add("st", Variant());
        // The duration column is not filled here. The 10 minutes expected for A therefore have to
        // follow from its start at 9:00 and its end at 9:10.
        Exec("insert into ctilog (ctilog_nr, creator_nr, phonenumber, phonenumber_user, client_nr, contact_nr, "
             "project_nr, calltype, fromtime, tilltime, comment, storniert) values (:nr, :u, :n, '21', :c, :ct, :p, "
             ":t, :f, :ti, :cm, :st)",
             p);
    }
    // The source is set through a free function and would outlast this fixture, so it is taken
    // back before the next test.
    void TearDown() override {
        CTISetLineLocationSource({});
        PatchlevelDatabase::TearDown();
    }
    // All calls lie in March 2024, so a day of the month and a time are enough to place them.
    static TDateTime At(int day, int hour, int minute) { return EncodeDateTime(2024, 3, day, hour, minute, 0); }

    // Runs the filter's statement and turns the result into rows, keeping the order of the
    // database. The statement's text goes into the failure message.
    std::vector<THLCTILogRow> Read(const THLCTILogFilter& f) {
        const THLListSQL sql = HLCTILogBuildSQL(f);
        std::vector<THLCTILogRow> rows;
        THLDBQueryPtr q = HLDBOpenSql(C(), sql.SQL, sql.Params, false);
        EXPECT_TRUE(q) << sql.SQL;
        // ASSERT_TRUE cannot be used in a function that returns a value, so the missing query is
        // reported with EXPECT_TRUE and left here by hand.
        if (!q) return rows;
        const THLUserContext me = LoginUser(*C(), kMe);
        for (q->First(); !q->Eof(); q->Next()) rows.push_back(HLCTILogReadRow(me, *q));
        return rows;
    }
    // Reduces the rows to their keys in the order read, so comparing with a list checks the
    // sorting as well as the selection.
    std::vector<std::string> Nrs(const THLCTILogFilter& f) {
        std::vector<std::string> nrs;
        for (const THLCTILogRow& r : Read(f)) nrs.push_back(r.CtilogNr);
        return nrs;
    }
    // The calls of a one-project list filter, which only kinds that take the projects into the statement apply.
    static std::vector<std::string> ProjectList(std::vector<std::string> applied, std::vector<std::string> otherwise) {
        // Asks the program's own rule whether one project is accepted for this kind of database.
        // For the filter on kSub that means {A} where it is applied and the unfiltered {C_, A, B}
        // elsewhere.
        return HLProjectFilterAccepted(1, HLDBMainKind(), HLMaxFilterProjects()) ? applied : otherwise;
    }
    // The rights the list backs its visibility mode with: those of my login, my own group holding the rights given.
    THLRightSet MyRights(const std::vector<std::string>& rights) {
        return LoginWithOwnRights(*C(), kMe, rights).Rights;
    }
    // The mode and the right belong together: hlvmAll without a right that backs it shows just the
    // user's own calls, as VisibilityModes checks.
    void SeeAll(THLCTILogFilter& f) {
        f.Visibility = hlvmAll;
        f.Rights = MyRights({hlrights::SeeCallsOfCompany});
    }
    // The starting filter of the tables: no grouping, and Admin set so that the security level of
    // a project hides nothing. The row that tests the level has to switch Admin off.
    static THLCTILogFilter Base() {
        THLCTILogFilter f;
        f.Admin = true;
        f.GroupBy = hlgbctiNone;
        return f;
    }
};

// A row changes a fresh Base() filter and lists the calls it must return, in order. E is in none
// of the results because it is deleted.
TEST_P(CTILogList, FiltersAndOrder) {
    struct Row {
        const char* name;
        std::function<void(THLCTILogFilter&)> set;
        std::vector<std::string> calls;
    };
    // By start the calls run C_ (20th, 11:00), A (20th, 9:00), B (19th), D (18th), which is the
    // default order, latest first. An upper date leaves out C_ because it has no end: the single
    // day of the 20th returns A alone, although C_ began on that day.
    const std::vector<Row> rows = {
        {"own calls, latest first", [](THLCTILogFilter&) {}, {C_, A, B}},
        {"grouped by type, earliest first",
         [](THLCTILogFilter& f) {
             // Type 0 comes before type 1, and within a type the earlier call comes first: A at
             // 9:00, C_ at 11:00, then the outgoing B.
             f.GroupBy = hlgbctiCalltype;
             f.SortDirection = 0;
         },
         {A, C_, B}},
        {"local number with a blank", [](THLCTILogFilter& f) { f.SearchText = "030 1234567"; }, {A}},
        {"international number", [](THLCTILogFilter& f) { f.SearchText = "+49 30 1234567"; }, {A}},
        {"local number of an international row", [](THLCTILogFilter& f) { f.SearchText = "089 1111"; }, {B}},
        {"comment in other case", [](THLCTILogFilter& f) { f.SearchText = "angebot"; }, {A}},
        {"nothing", [](THLCTILogFilter& f) { f.SearchText = "Besprechung"; }, {}},
        {"quote in the text", [](THLCTILogFilter& f) { f.SearchText = "x' or 'a'='a"; }, {}},
        {"incoming", [](THLCTILogFilter& f) { f.State = hlclfsIncoming; }, {C_, A}},
        {"outgoing", [](THLCTILogFilter& f) { f.State = hlclfsOutgoing; }, {B}},
        {"from a day", [](THLCTILogFilter& f) { f.DateFrom = EncodeDate(2024, 3, 20); }, {C_, A}},
        {"till a day: no running call", [](THLCTILogFilter& f) { f.DateTill = EncodeDate(2024, 3, 19); }, {B}},
        {"one day", [](THLCTILogFilter& f) { f.DateFrom = f.DateTill = EncodeDate(2024, 3, 20); }, {A}},
        {"all users", [this](THLCTILogFilter& f) { SeeAll(f); }, {C_, A, B, D}},
        {"one user",
         [this](THLCTILogFilter& f) {
             // Needed before the user is chosen: D belongs to the other user and would stay hidden
             // in the mode for own calls.
             SeeAll(f);
             f.FilterUserNr = kOther;
         },
         {D}},
        {"master client", [this](THLCTILogFilter& f) { f.MasterClientNr = kClient; }, {A}},
        {"master project", [this](THLCTILogFilter& f) { f.MasterProjectNr = kMain; }, {A}},
        {"master parent project", [this](THLCTILogFilter& f) { f.MasterParentProjectNr = kMain; }, {A}},
        {"an ignored master client",
         [this](THLCTILogFilter& f) {
             // With the flag set the client must have no effect, so C_ and B, which have no
             // client, come back beside A.
             f.MasterClientNr = kClient;
             f.IgnoreMasterClient = true;
         },
         {C_, A, B}},
        {"an ignored master project",
         [this](THLCTILogFilter& f) {
             f.MasterProjectNr = kSub;
             f.IgnoreMasterProject = true;
         },
         {C_, A, B}},
        {"the project list", [this](THLCTILogFilter& f) { f.FilterProjectGUIDS = {kSub}; },
         ProjectList({A}, {C_, A, B})},
        {"the project list before the master",
         [this](THLCTILogFilter& f) {
             // No call is assigned to kMain itself, A is on its sub-project. Where the list is
             // applied the result is therefore empty and the master client does not bring A back;
             // where it is not applied, the master client still limits the result to A.
             f.FilterProjectGUIDS = {kMain};
             f.MasterClientNr = kClient;
         },
         ProjectList({}, {A})},
        {"the projects of a statement",
         [](THLCTILogFilter& f) {
             // The statement selects names instead of keys and carries its own sorting. The filter
             // has to cope with both and still arrive at the calls of the selected projects.
             f.FilterProjectsSQL =
                 "select p.projectname from projects p where p.securitylevel = 4 order by p.projectname";
         },
         {A}},
        {"record limit", [](THLCTILogFilter& f) { f.RecordLimit = 2; }, {C_, A}},
        {"one call", [this](THLCTILogFilter& f) { f.CtilogNr = B; }, {B}},
        {"security level below the project's",
         [](THLCTILogFilter& f) {
             // Level 3 is below the 4 of kSub, so A disappears. C_ and B have no project and
             // therefore no level that could hide them.
             f.Admin = false;
             f.Securitylevel = 3;
         },
         {C_, B}},
        {"sorted by number",
         [](THLCTILogFilter& f) {
             // The numbers are compared as text: "+49891111" sorts before "0301234567", and that
             // before "0800555".
             f.SortColumn = hlcolPhonenumber;
             f.SortDirection = 0;
         },
         {B, A, C_}},
    };
    for (const Row& r : rows) {
        THLCTILogFilter f = Base();
        r.set(f);
        EXPECT_EQ(Nrs(f), r.calls) << r.name;
    }
}

// Whose calls each visibility mode shows: F is another user's call in a project led by the logged-in user and
// created in his main workgroup.
TEST_P(CTILogList, VisibilityModes) {
    const std::string F = Id(36), kGroup = Id(41);
    // F starts on the 18th at 8:00, before all other visible calls, and is therefore last in the
    // expected lists.
    Insert({F, kOther, "0305", kClient, kContact, kSub, 0, At(18, 8, 0), At(18, 8, 15), "", false});
    // The leader is set on the main project while A and F are on its sub-project, so the mode for
    // led projects has to reach down to sub-projects. The workgroup, in contrast, is set on the
    // sub-project itself.
    Exec("update projects set user_nr = :me where project_nr = :p", THLDBParams::Texts({{"me", kMe}, {"p", kMain}}));
    Exec("update projects set created_workgroup_nr = :wg where project_nr = :p",
         THLDBParams::Texts({{"wg", kGroup}, {"p", kSub}}));
    Commit();
    using namespace hlrights;
    struct Row {
        const char* name;
        bool workgroups;
        TqdHLVisibilityMode mode;
        std::vector<std::string> rights;
        std::vector<std::string> calls;
    };
    // The three possible outcomes. D is missing from led because it has no project through which a
    // leader or workgroup could see it.
    const std::vector<std::string> own = {C_, A, B}, all = {C_, A, B, D, F}, led = {A, F};
    // The pairs with and without workgroups show the difference: without them one visibility right
    // is enough to open a mode, with them the mode needs its matching right. Where that is missing
    // the list falls back to the user's own calls and does not become empty.
    const std::vector<Row> rows = {
        {"own mode with every right", false, hlvmOwn, {SeeCallsOfCompany, ProjectLeaderSeesCallsOfStaff}, own},
        {"all with its right", false, hlvmAll, {SeeCallsOfCompany}, all},
        {"all without a right", false, hlvmAll, {ViewCalls, EditCalls}, own},
        {"without workgroups any visibility right opens the mode",
         false,
         hlvmWorkgroup,
         {WorkgroupLeaderSeesCallsOfStaff},
         all},
        {"the led projects", false, hlvmInChargeOfProject, {ProjectLeaderSeesCallsOfStaff}, led},
        {"workgroups: all with its right", true, hlvmAll, {SeeCallsOfCompany}, all},
        {"workgroups: all with another right", true, hlvmAll, {SeeCallsOfAssignedWorkgroups}, own},
        {"workgroups: the led projects", true, hlvmInChargeOfProject, {ProjectLeaderSeesCallsOfStaff}, led},
        {"workgroups: the main workgroup's projects", true, hlvmWorkgroup, {SeeCallsOfAssignedWorkgroups}, led},
        {"workgroups: the workgroup mode without its right", true, hlvmWorkgroup, {SeeCallsOfCompany}, own},
        {"workgroups: a leader without a leader right", true, hlvmInChargeOfWorkgroup, {SeeCallsOfCompany}, own},
    };
    for (const Row& r : rows) {
        THLCTILogFilter f = Base();
        f.UserNr = kMe;
        f.MainWorkgroupNr = kGroup;
        f.WorkgroupsActive = r.workgroups;
        f.MultiWorkgroup = false;
        f.Visibility = r.mode;
        // The rights are set up per row, so that a right from an earlier row cannot open a later
        // mode.
        f.Rights = MyRights(r.rights);
        EXPECT_EQ(Nrs(f), r.calls) << r.name;
    }
}

// Follows one set of rows through cell texts, groups, sums and chart values, so the figures of
// each stage can be checked against the one before.
TEST_P(CTILogList, RowsGroupsSumsAndChart) {
    THLCTILogFilter f = Base();
    SeeAll(f);
    f.GroupBy = hlgbctiCalltype;
    const std::vector<THLCTILogRow> rows = Read(f);
    // Fatal on purpose, because the lines below access the rows by index.
    ASSERT_EQ(rows.size(), 4u);
    // Sorted by type and then latest first, the rows are C_, A, D and B. Index 1 is A, index 0 the
    // running call and index 2 the call without project.
    const THLCTILogRow& a = rows[1];
    EXPECT_EQ(a.CtilogNr, A);
    EXPECT_EQ(a.Duration, 10);
    EXPECT_EQ(a.ClientText, "Kunde [7]");
    EXPECT_EQ(a.ProjectNr, kSub);
    EXPECT_EQ(HLCTILogCellText(a, hlcolCalltype, f.GroupBy, true), "Eingegangen");
    EXPECT_EQ(HLCTILogCellText(a, hlcolFromTime, f.GroupBy, true), "20.03.2024 09:00");
    // An open end and its missing duration are shown as one blank, not as an empty string or a
    // zero.
    EXPECT_EQ(HLCTILogCellText(rows[0], hlcolTillTime, f.GroupBy, true), " ") << "a running call";
    EXPECT_EQ(HLCTILogCellText(rows[0], hlcolDuration, f.GroupBy, true), " ");
    EXPECT_EQ(rows[2].ProjectNr, "") << "the empty identifier is no project";

    // Grouping takes the rows as read: C_, A and D become the incoming group with 0 + 10 + 30 = 40
    // minutes, B the outgoing one with 5.
    const std::vector<THLCTILogGroup> groups = HLCTILogGroupRows(rows, f.GroupBy);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Caption, "Eingegangen");
    EXPECT_EQ(groups[0].Count, 3);
    EXPECT_EQ(groups[0].Duration, 40) << "the running call adds 0";
    EXPECT_EQ(groups[1].Caption, "Ausgegangen");
    EXPECT_EQ(groups[1].Duration, 5);
    EXPECT_EQ(HLCTILogGroupSumText(groups[0]), "/ 3 Anrufe / Dauer: 40 min.");
    const std::vector<THLCTILogChartValue> chart = HLCTILogChartValues(groups, f.GroupBy);
    ASSERT_EQ(chart.size(), 2u);
    EXPECT_EQ(chart[0].Label, "Eingegangen");
    // The chart counts in hours. The divisor is written 60.0 because 40 / 60 in integers would be
    // 0.
    EXPECT_DOUBLE_EQ(chart[0].Hours, 40 / 60.0);
    // Without grouping there are no bars to compare, so the result is expected to be empty and not
    // a single total.
    EXPECT_TRUE(HLCTILogChartValues(HLCTILogGroupRows(rows, hlgbctiNone), hlgbctiNone).empty());

    // Grouped by project: the calls without project in one group.
    f.GroupBy = hlgbctiProject;
    // C_, B and D have no project and must share one group, which comes before the group of A. The
    // filter carries the same grouping as the call, so statement and grouping agree.
    const std::vector<THLCTILogGroup> byProject = HLCTILogGroupRows(Read(f), f.GroupBy);
    ASSERT_EQ(byProject.size(), 2u);
    EXPECT_EQ(byProject[0].Caption, "< ohne Projekt >");
    EXPECT_EQ(byProject[0].Count, 3);
}

// Takes the same calls through question, project assignment, comment and deletion. The steps build
// on each other: B must still be without a project when it is assigned, and is deleted last.
TEST_P(CTILogList, DeleteAndTimeEntryFromACall) {
    const std::vector<THLCTILogRow> rows = Read(Base());
    ASSERT_EQ(rows.size(), 3u);
    // A single call is named by number and start, several by their count alone.
    EXPECT_EQ(HLCTILogDeleteQuestion({rows[1]}), "Wollen Sie wirklich den Anruf von 0301234567 um 20.03.2024 09:00 "
                                                 "löschen?");
    EXPECT_EQ(HLCTILogDeleteQuestion(rows), "Wollen Sie die 3 Anrufe wirklich löschen?");

    // The outgoing call has no client: the project's client is taken.
    const THLCTILogRow& b = rows[2];
    ASSERT_EQ(b.CtilogNr, B);
    EXPECT_TRUE(HLCTILogTimeEntryEnabled(b, true, false));
    THLCTILogTimeEntry entry;
    // Does two things that are checked separately: it fills the presets for the time entry, and it
    // writes project and client into the call's row, which is read again below.
    ASSERT_TRUE(HLCTILogAssignProject(*C(), b, kSub, entry));
    EXPECT_EQ(entry.ClientNr, kClient);
    EXPECT_EQ(entry.ProjectNr, kSub);
    EXPECT_EQ(entry.CtilogNr, B);
    EXPECT_EQ(entry.UserNr, kMe);
    // The day is the start without its time: 19 March, 14:00 gives 19 March.
    EXPECT_EQ(entry.Day, EncodeDate(2024, 3, 19));
    EXPECT_EQ(entry.From, At(19, 14, 0));
    EXPECT_EQ(entry.Till, At(19, 14, 5));
    // Limits the list to one call and is used again after the comment is written, so each read
    // shows the state in the database and not the old row.
    THLCTILogFilter one = Base();
    one.CtilogNr = B;
    const std::vector<THLCTILogRow> after = Read(one);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].ClientNr, kClient);
    EXPECT_EQ(after[0].ProjectNr, kSub);
    EXPECT_FALSE(HLCTILogTimeEntryEnabled(after[0], true, false)) << "a call with a project";

    std::string written;
    // The text is cut at the line break, and the part really stored comes back through the last
    // argument, so that a caller can show it without reading again.
    ASSERT_TRUE(HLCTILogSetComment(*C(), B, "Rückruf morgen\r\nzweite Zeile", written));
    EXPECT_EQ(written, "Rückruf morgen");
    EXPECT_EQ(Read(one)[0].Comment, "Rückruf morgen") << "only the first line";
    EXPECT_FALSE(HLCTILogSetComment(*C(), Id(99), "x", written)) << "no such call";

    // Both calls go in one step. Only the running call may remain in the list, and the transaction
    // must be closed afterwards.
    ASSERT_TRUE(HLCTILogDelete(*C(), {A, B}));
    EXPECT_EQ(Nrs(Base()), std::vector<std::string>{C_});
    EXPECT_FALSE(C()->InTransaction());
}

// A finished call becomes a time entry: the call takes the picked project, and the manual entry made with the call's
// presets carries the call's key.
TEST_P(CTILogList, CallBecomesATimeEntry) {
    // Gives the projects the values the booking below works with. The security level of kSub goes
    // from 4 to 0 and is then no longer above the user's level 3, which is set next.
    Exec("update projects set accountmode = 2, timeaccount = 1, getpricefrom = 0, billingunit = 1, state = 0, "
         "securitylevel = 0");
    Commit();
    Exec("update users set active = 1, securitylevel = 3 where user_nr = :me", THLDBParams::Texts({{"me", kMe}}));
    test::TProgramStart start(*C());
    start.WriteSystemSettings([](TSysConfiguration& s) { s.UseProjectAssignments = false; });
    // System settings and rights are written before the user's context is requested, because the
    // time entry works with that context.
    GrantRights(C(), kMe, {hlrights::ViewTimestamps, hlrights::AddTimestamps});
    const auto context = start.ContextPtr(kMe);
    THLCTILogFilter one = Base();
    one.CtilogNr = B;
    const std::vector<THLCTILogRow> rows = Read(one);
    ASSERT_EQ(rows.size(), 1u);
    THLCTILogTimeEntry entry;
    ASSERT_TRUE(HLCTILogAssignProject(*C(), rows[0], kSub, entry));
    TSysConfiguration& sys = *SysConfiguration;
    TConfiguration& settings = *Configuration;
    // The environment receives addresses of the settings, so the objects behind them have to live
    // as long as the presenter.
    THLTimeAddEnv env;
    env.Context = context;
    env.Connection = C();
    env.Sys = &sys;
    env.Settings = &settings;
    // Fixed answers for time zone, daily hours and running project make the result independent of
    // the machine and of other data.
    env.LocalTimeZoneName = [] { return std::string("Europe/Berlin"); };
    env.DailyHours = [](const THLTimeAddEnv&) { return 8.0; };
    env.RunningProject = [](const THLTimeAddEnv&) { return std::string(); };
    env.CanViewOthersTimestamps = [](const THLTimeAddEnv&) { return true; };
    THLTimeAddPresenter add(env);
    // The presets come from the entry that HLCTILogAssignProject has filled. The call's key
    // travels as the last argument and has to end up in the ctilog_nr of the saved time entry.
    ASSERT_TRUE(add.Preset(entry.ClientNr, entry.ProjectNr, "", entry.UserNr, entry.Day, entry.From, entry.Till,
                           entry.CtilogNr));
    add.ReadSettings(true);
    add.Show();
    // A refused save explains itself in a dialog, so the last text shown goes into the failure
    // message. The check for an empty list is needed because back() must not be called on one.
    ASSERT_TRUE(add.Save()) << (fDialogs->Shown.empty() ? std::string() : fDialogs->Shown.back().Text);
    ASSERT_EQ(add.Written.size(), 1u);
    THLDBParams p;
    p.Add("nr", Variant(add.Written[0]));
    EXPECT_EQ(Text("select ctilog_nr from times where times_nr = :nr", p), B);
    EXPECT_EQ(Text("select project_nr from times where times_nr = :nr", p), kSub);
    // The call ran from 14:00 to 14:05, which gives 5 minutes.
    EXPECT_EQ(Count("select minutesneeded from times where times_nr = :nr", p), 5);
}

// The widest values on paper with every column shown: a client's name of 80 characters, a comment with a word
// longer than its column, a call of 100 hours. Every word lies in its cell, no column leaves the paper without the
// print's warning, and each "Summe:" and "Gesamt:" is the sum of the durations printed above it.
TEST_P(CTILogList, ThePrintedListHoldsItsWidestValuesAndItsColumnsSums) {
    Exec("update clients set clientname = :n where client_nr = :c",
         THLDBParams::Texts({{"n", "Gartengestaltung mit Bewässerung, Beleuchtung und Pflanzplan für die Außenanlage"},
                             {"c", kClient}}));
    // From the 19th, 8:00 to the 23rd, 12:00 is 4 days and 4 hours, so 100 hours or 6000 minutes.
    // The comment is a single word without a blank, so it offers no place to wrap.
    Insert({"{00000000-0000-4000-8000-0000000000f1}", kMe, "+49 89 123456789 0123", kClient, std::string(HLEmptyGuid),
            std::string(HLEmptyGuid), 0, At(19, 8, 0), At(23, 12, 0),
            "Bewässerungssystemsteuerungseinheitsverbindungskabelanschlussdosenabdeckungen", false});
    Commit();
    THLCTILogPrintArgs args;
    args.Filter = Base();
    args.VisibleColumns = {hlcolCalltype, hlcolPhonenumber, hlcolPhonenumberUser, hlcolFromTime, hlcolTillTime,
                           hlcolDuration, hlcolComment,     hlcolClient,          hlcolContact,  hlcolProject,
                           hlcolUser};
    // Both groupings are printed in both orientations, because the column widths and the sum lines
    // differ between them. The trace names the combination in a failure.
    for (const auto groupBy : {hlgbctiCalltype, hlgbctiNone}) {
        for (const int orientation : {0, 1}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(groupBy)) + " " + std::to_string(orientation));
            args.Filter.GroupBy = groupBy;
            args.Orientation = orientation;
            // Read anew in each pass, since the grouping in the filter decides the order of the
            // rows.
            const std::vector<THLCTILogRow> rows = HLCTILogPrintRows(*C(), LoginUser(*C(), kMe), args);
            std::unique_ptr<THLReport> report =
                HLCTILogBuildReport(args, HLCTILogPrintDataset(rows, groupBy), HLFRSettingsOf(SysConfiguration));
            ASSERT_TRUE(report);
            const THLRPPrepared pages = report->Prepare();
            // Comparing with an empty list, instead of asking whether it is empty, makes a failure
            // print the faults themselves.
            EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
            // Subtotals exist only where there are groups. The grand total is checked in both
            // cases.
            if (groupBy != hlgbctiNone) {
                EXPECT_EQ(test::SumsThatAreNotTheirColumns(pages, "memDuration", "memSubTotalDuration"),
                          std::vector<std::string>{});
            }
            EXPECT_EQ(test::SumsThatAreNotTheirColumns(pages, "memDuration", "memFooterDuration"),
                      std::vector<std::string>{});
            // Writes the pages as PDF files for viewing, only when HL_PRINT_OUT names a directory.
            // Grouping and orientation are part of the name, so the four files do not overwrite
            // each other.
            if (const char* out = std::getenv("HL_PRINT_OUT"))
                HLRPExportPDF(pages, std::string(out) + "/calls-" + std::to_string(static_cast<int>(groupBy)) + "-" +
                                         std::to_string(orientation) + ".pdf");
        }
    }
}

// The printed list: the selected calls when at least two are selected, else the whole list; groups with sums.
TEST_P(CTILogList, PrintedList) {
    THLCTILogPrintArgs args;
    args.Filter = Base();
    args.Filter.GroupBy = hlgbctiCalltype;
    // The type column is requested although the list is grouped by type. The report has to drop
    // it, because the group heading already shows the value.
    args.VisibleColumns = {hlcolCalltype, hlcolPhonenumber, hlcolFromTime, hlcolTillTime, hlcolDuration, hlcolClient};
    struct Row {
        std::vector<std::string> selected;
        size_t rows;
    };
    // One selected call is just the focused row and prints the whole list of 3. Two selected calls
    // print those 2.
    for (const Row& r : {Row{{}, 3}, Row{{A}, 3}, Row{{A, B}, 2}}) {
        args.Selected = r.selected;
        EXPECT_EQ(HLCTILogPrintRows(*C(), LoginUser(*C(), kMe), args).size(), r.rows) << r.selected.size();
    }
    // The loop leaves A and B selected. Without this the report below would be missing C_.
    args.Selected.clear();
    const std::vector<THLCTILogRow> rows = HLCTILogPrintRows(*C(), LoginUser(*C(), kMe), args);
    std::unique_ptr<THLReport> report =
        HLCTILogBuildReport(args, HLCTILogPrintDataset(rows, args.Filter.GroupBy), HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    const std::string text = report->Prepare().PlainText();
    for (const char* expected : {"Anrufe", "Eingegangen", "Ausgegangen", "0301234567", "+49891111", "Telefonnummer",
                                 "Summe:", "Gesamt:", "Kunde [7]"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Typ"), std::string::npos) << "no type column when grouped by type";
    // The same as the PDF's text.
    test::TempDir dir("hlctiprint");
    ASSERT_TRUE(HLRPExportPDF(report->Prepare(), dir / "calls.pdf", {"Anrufe", " "}));
    // Needs pdftotext on the machine. Its error output is discarded, so a missing tool shows up as
    // texts that are not found.
    const std::string pdf = test::Shell("pdftotext -layout '" + (dir / "calls.pdf") + "' - 2>/dev/null");
    for (const char* expected : {"Anrufe", "Eingegangen", "Ausgegangen", "0301234567", "Summe:", "Gesamt:"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
    // An empty dataset gives no report at all, which a caller has to check before preparing pages.
    EXPECT_FALSE(
        HLCTILogBuildReport(args, HLCTILogPrintDataset({}, args.Filter.GroupBy), HLFRSettingsOf(SysConfiguration)))
        << "nothing to print";
    // The options' orientation and font size reach the report.
    {
        // Works on a copy, so that args keeps its own orientation and font size for the checks
        // further down.
        THLCTILogPrintArgs chosen = args;
        chosen.Orientation = 1;
        chosen.FontSize = rpfsSmall;
        const auto landscape = HLCTILogBuildReport(chosen, HLCTILogPrintDataset(rows, chosen.Filter.GroupBy),
                                                   HLFRSettingsOf(SysConfiguration));
        ASSERT_TRUE(landscape);
        EXPECT_EQ(landscape->Template().Pages.at(0).Orientation, 1);
        // The size for small print is an upper limit for the number's cell; a smaller font is
        // accepted as well.
        const double size = GetReportFontSizes(landscape->Template(), rpfsSmall).DataFontSize;
        for (const THLRPDrawItem& item : landscape->Prepare().Pages.at(0).Items)
            if (item.Text == "0301234567") {
                EXPECT_LE(item.Font.Size, size);
            }
    }
    // The header of a list in a project or a client: the project's path and its client, or the client.
    THLCTILogPrintArgs embedded;
    // Only the master project is given, so the client's name has to be found through the project.
    embedded.Filter.MasterProjectNr = kSub;
    HLCTILogPrintHeader(*C(), embedded);
    EXPECT_NE(embedded.ProjectName.find("Telefon"), std::string::npos) << embedded.ProjectName;
    EXPECT_EQ(embedded.ClientName, "Kunde");
    // Starts from empty arguments again. Otherwise the project's name from the first call would
    // still be there and the check for an empty one would mean nothing.
    embedded = {};
    embedded.Filter.MasterClientNr = kClient;
    HLCTILogPrintHeader(*C(), embedded);
    EXPECT_EQ(embedded.ClientName, "Kunde");
    EXPECT_TRUE(embedded.ProjectName.empty());
    // The suggested file name joins client and period with an underscore and keeps the blank and
    // the umlaut.
    args.ClientName = "Kunde";
    args.DateRange = "März 2024";
    EXPECT_EQ(HLCTILogPrintFileName(args), "Kunde_März 2024");
}

} // namespace hl::test::cti
