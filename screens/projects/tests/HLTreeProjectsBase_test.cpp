// The project list model: the columns by rights and options, the column chooser, the user parameters, the sort
// order and the query's text and bound values.
#include "screens/projects/HLTreeProjectsBase.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl {

namespace {

// Number of the user logged in by each Fixture. QueryTextAndValues searches the finished SQL for
// this text, so it has to stay a string that cannot turn up there for another reason.
constexpr const char* kUser = "{5D1C9A40-0000-4000-8000-000000000001}";
// Stands in turn for a client, a master user and a project number. No row has to exist for it,
// because these tests build text and bound values and open no database.
constexpr const char* kClient = "{5D1C9A40-0000-4000-8000-000000000005}";

// Used as a default and copied from there. ColumnsFollowRights erases one right from its own copy,
// so what changes in that test comes from the one missing right.
const THLRightSet kAllColumnRights = {
    hlrights::PricesVisible,   hlrights::ViewEstimates, hlrights::ViewTeamTotals,
    hlrights::TimeSumsVisible, hlrights::ViewCalls,     hlrights::ViewContacts,
    hlrights::ViewWorkgroups,  hlrights::StartProjects, hlrights::SeeProjectsOfCompany};

struct Fixture {
    std::shared_ptr<THLDesktopContext> context = std::make_shared<THLDesktopContext>();
    // A reference into *context, so context has to be declared above it: members are initialised
    // in the order of their declaration, and the constructor body writes the user through this
    // reference.
    THLUserContext& user = context->User.Context();
    std::unique_ptr<TqdHLTreeProjectsBase> list;
    // The user and the environment are filled before the list is built, since ConstructionDefaults
    // expects the available columns and options to be settled once the constructor is done. A
    // change of these values in env after that line would act on a local copy.
    explicit Fixture(THLRightSet rights = kAllColumnRights, bool assignments = true) {
        user.UserNr = kUser;
        user.Securitylevel = 2;
        user.Rights = std::move(rights);
        THLProjectsEnvironment env;
        env.Context = context;
        env.UseProjectAssignments = assignments;
        env.WorkgroupMode = hlwmMultiWorkgroup;
        env.PricetablesAllowed = true;
        env.TelephonyActive = true;
        // Two names for a larger number of user columns: the first is plain, the second starts
        // with an underscore, and the third column is left without a name. HeaderColumns checks
        // one column of each sort.
        env.UserFields = {"Farbe", "_Intern"};
        env.ProjectstateActive = [](int state) { return state != 4; }; // "Inactive" switched off
        list = std::make_unique<TqdHLTreeProjectsBase>(env);
    }
};

// Plain substring search without any folding of blanks. The fragments listed in the tests
// therefore have to match the spacing of the generated SQL, including doubled blanks as in ")  OR
// (".
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(ProjectsModel, ConstructionDefaults) {
    Fixture all;
    EXPECT_EQ(all.list->ColumnsAvailable(),
              (TqdHLTreeProjectsColumns{hlpcProjectname, hlpcProjectnumber, hlpcState, hlpcContactname,
                                        hlpcMainWorkgroup, hlpcPricetable, hlpcActions}));
    EXPECT_EQ(all.list->OptionsExt(), (TqdHLTreeProjectsOptionsExt{hlpoShowFooter, hlpoStartStopViaProjectmanager}));
    EXPECT_EQ(all.list->FilterSearchField, hlsfprProjectname);
    // Rights and assignments are both missing here. Contact name, main workgroup and actions drop
    // out, while the price table column stays, as PricetablesAllowed is still true in the
    // environment and no right is held.
    Fixture none({}, false);
    EXPECT_EQ(none.list->ColumnsAvailable(),
              (TqdHLTreeProjectsColumns{hlpcProjectname, hlpcProjectnumber, hlpcState, hlpcPricetable}));
    // Without project assignments: no users shown, no grouping by user, no user columns.
    none.list->SetOptionsExt({hlpoShowUsers, hlpoShowFooter});
    EXPECT_EQ(none.list->OptionsExt(), (TqdHLTreeProjectsOptionsExt{hlpoShowFooter}));
    // An accepted grouping goes first, so that the refused one can be told from a reset: after
    // SetGroupBy(hlgbprUser) the list still groups by state and has not fallen back to hlgbprNone.
    none.list->SetGroupBy(hlgbprStatus);
    none.list->SetGroupBy(hlgbprUser);
    EXPECT_EQ(none.list->GroupBy(), hlgbprStatus);
    // The setter filters what it is given instead of refusing the whole set: of three columns
    // asked for, the two that depend on assignments go and the project name remains.
    none.list->SetColumnsAvailable({hlpcQuickAccess, hlpcMinutesNeededUser, hlpcProjectname});
    EXPECT_EQ(none.list->ColumnsAvailable(), (TqdHLTreeProjectsColumns{hlpcProjectname}));
}

TEST(ProjectsModel, HeaderColumns) {
    Fixture f;
    // With every bit set, no column is missing merely because the default set leaves it out. What
    // is invisible afterwards is so by another rule, such as the underscore or the
    // deleted-projects mode.
    f.list->SetColumnsAvailable(TqdHLTreeProjectsColumns::FromBits(~0ULL));
    THLTreeColumns columns;
    f.list->DeclareColumns(columns);
    // An assertion and not an expectation, because the lines below index the vector with the vtc
    // constants. It has to hold one entry per column, also for hidden ones.
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(kHLProjectsColumnCount));
    EXPECT_EQ(columns[vtcMinutesNeededTotal].Caption, "Zeit benötigt (Team)");
    EXPECT_EQ(columns[vtcMinutesNeededTotal].Width, 110);
    EXPECT_EQ(columns[vtcUserdefined1].Caption, "Farbe");
    EXPECT_TRUE(columns[vtcUserdefined1].Visible);
    EXPECT_EQ(columns[vtcUserdefined1 + 1].Caption, "Intern");
    EXPECT_FALSE(columns[vtcUserdefined1 + 1].Visible); // an underscore hides the field
    EXPECT_EQ(columns[vtcUserdefined1 + 2].Caption, "Benutzerdefiniert 3");
    EXPECT_EQ(columns[vtcActions].Caption, "Start/Stopp");
    // Position is where the column shows, not its index in the vector. The entry stays at
    // columns[vtcActions] and only its place moves, so code must go on finding columns by the
    // constant.
    EXPECT_EQ(columns[vtcActions].Position, 1); // right after the project name
    EXPECT_EQ(columns[vtcSubprojectOrder].Position, 2);
    EXPECT_FALSE(columns[vtcStorniert].Visible); // only for deleted projects
    Fixture plain(kAllColumnRights, false);
    // The same vector is handed in a second time, still filled by the first list. The caption and
    // width checked next show that DeclareColumns replaces the old contents.
    plain.list->DeclareColumns(columns);
    EXPECT_EQ(columns[vtcMinutesNeededTotal].Caption, "Zeit benötigt");
    EXPECT_EQ(columns[vtcMinutesNeededTotal].Width, 80);
}

TEST(ProjectsModel, ColumnsFollowRights) {
    THLRightSet noSums = kAllColumnRights;
    noSums.erase(hlrights::TimeSumsVisible);
    Fixture f(noSums);
    // The columns to be lost are switched on first. They are not in the default set, so without
    // this line the expectations after FitColumnsToRights would hold even if it did nothing.
    f.list->SetColumnsAvailable(TqdHLTreeProjectsColumns::FromBits(~0ULL));
    f.list->FitColumnsToRights();
    for (auto c : {hlpcMinutesNeededTotal, hlpcMinutesNeededUser, hlpcMinutesLeft, hlpcProgress_target})
        EXPECT_FALSE(f.list->ColumnsAvailable().Contains(c)) << int(c);
    THLTreeColumns columns;
    f.list->DeclareColumns(columns);
    // The vtc constants number the columns of the header, the hlpc values are the members of the
    // availability set. Both lists name the same four columns and have to be changed together.
    for (int c : {vtcMinutesNeededTotal, vtcMinutesNeededUser, vtcMinutesLeft, vtcProgress_target}) {
        EXPECT_FALSE(columns[static_cast<std::size_t>(c)].Visible) << c;
        EXPECT_EQ(f.list->ColumnOffer(c), hlpcoHidden) << c;
    }
    EXPECT_EQ(f.list->ColumnOffer(vtcProjectname), hlpcoFixed);
    EXPECT_EQ(f.list->ColumnOffer(vtcDescription), hlpcoOffered);
    EXPECT_EQ(f.list->ColumnOffer(vtcActions), hlpcoHidden); // without the start/stop option
    f.list->SetOptionsExt({hlpoCanStartStopProject});
    EXPECT_EQ(f.list->ColumnOffer(vtcActions), hlpcoOffered);
}

TEST(ProjectsModel, ColumnChooserOfDeletedProjects) {
    Fixture f;
    f.list->SetOptionsExt({hlpoShowStornierteProjectsOnly});
    // Runs over the whole range of columns, so a column added later has to be classed as well:
    // unless it is offered for deleted projects on purpose, it must come out hidden.
    for (int c = 0; c < kHLProjectsColumnCount; ++c) {
        const THLProjectsColumnOffer expected = c == vtcProjectname ? hlpcoFixed
                                                : (c == vtcProjectnumber || c == vtcStorniert || c == vtcStorniertVon)
                                                    ? hlpcoOffered
                                                    : hlpcoHidden;
        EXPECT_EQ(f.list->ColumnOffer(c), expected) << c;
    }
    EXPECT_TRUE(TqdHLTreeProjectsBase::ColumnNeedsRead(vtcInCharge));
    EXPECT_TRUE(TqdHLTreeProjectsBase::ColumnNeedsRead(vtcMainworkgroup));
    EXPECT_FALSE(TqdHLTreeProjectsBase::ColumnNeedsRead(vtcActions));
}

TEST(ProjectsModel, UserParameters) {
    const struct {
        const char* Key;
        const char* Value;
        bool Assignments;
        std::function<bool(const TqdHLTreeProjectsBase&)> Check;
    } cases[] = {
        {"GroupBy", "30", true, [](auto& l) { return l.GroupBy() == hlgbprUserdef10; }},
        {"GroupBy", "3", false, [](auto& l) { return l.GroupBy() == hlgbprNone; }},
        {"GroupBy", "3", true, [](auto& l) { return l.GroupBy() == hlgbprUser; }},
        {"FilterStatus", "64", true,
         [](auto& l) { return l.FilterStatus == TFilterProjectStates{kHLProjectStateArchived}; }},
        {"FilterStatus", "320", true,
         [](auto& l) {
             // The stored number is a bit set with its own code: bit 6 is the archived state, bit
             // 7 state 6 and bit 8 state 100. So 320 = 256 + 64 gives archived and 100, and 128
             // gives state 6.
             return l.FilterStatus == TFilterProjectStates{kHLProjectStateArchived, 100};
         }},
        {"FilterStatus", "128", true, [](auto& l) { return l.FilterStatus == TFilterProjectStates{6}; }},
        {"FilterPriority", "5", true,
         [](auto& l) {
             // Bits follow the priority values: 5 = 1 + 4 sets bits 0 and 2, which are hlpriASAP
             // and hlpriHigh.
             return l.FilterPriority == THLPriorities{hlpriASAP, hlpriHigh};
         }},
        {"ShowChart3D", "0", true, [](auto& l) { return !l.ChartShow3D && l.ChartShowLegend; }},
        {"FilterDateLastTimestampAfter", "9", true,
         [](auto& l) { return l.FilterLastTimestampAfter == hlftsUserdefined; }},
    };
    for (const auto& c : cases) {
        // A fresh list per case, so a setting that the store does not name keeps its default. That
        // is how a stored grouping by user ends as hlgbprNone when assignments are off.
        Fixture f(kAllColumnRights, c.Assignments);
        TqdMemIniFile store;
        store.WriteString("S", c.Key, c.Value);
        f.list->ReadUserparams(store, "S");
        EXPECT_TRUE(c.Check(*f.list)) << c.Key << "=" << c.Value;
    }
    // Written and read back.
    Fixture f;
    // States from each part of the bit code: 0 and 5 keep their number, archived takes bit 6,
    // state 6 moves to bit 7, and 109 takes bit 8 + 9 = 17. The sum checked below is 225 + 131072
    // = 131297.
    f.list->FilterStatus = {0, 5, 6, kHLProjectStateArchived, 109};
    f.list->FilterPriority = {hlpriLowest};
    f.list->FilterText = "Bau";
    f.list->SetGroupBy(hlgbprPriority);
    TqdMemIniFile store;
    f.list->WriteUserparams(store, "S");
    EXPECT_EQ(store.ReadInteger("S", "FilterStatus", 0), 1 + 32 + 64 + 128 + (1 << 17));
    Fixture g;
    g.list->ReadUserparams(store, "S");
    EXPECT_EQ(g.list->FilterStatus, f.list->FilterStatus);
    EXPECT_EQ(g.list->FilterPriority, f.list->FilterPriority);
    EXPECT_EQ(g.list->FilterText, "Bau");
    EXPECT_EQ(g.list->GroupBy(), hlgbprPriority);
}

TEST(ProjectsModel, SortOrder) {
    // The default order by name. The client number after the client name keeps two clients of the
    // same name apart, and the main project's number does so for main projects, so that
    // sub-projects stay with their own.
    const std::string o = "c.clientname,c.client_nr,pp.projectname,p.parent_project_nr,p.subprojectorder,p.projectname";
    const struct {
        TqdHLTreeProjectsGroupBy Group;
        // A column of -1 means that none is chosen and gives the default order. Direction 0 ends
        // the text with " asc ", 1 with " desc ". If the sort column is the one grouped by, the
        // grouping's expression stands alone.
        int Column, Direction;
        bool ShowUsers;
        std::string Expected;
    } cases[] = {
        {hlgbprNone, vtcProjectname, 0, false, o + " asc "},
        {hlgbprNone, -1, 1, false, o + " desc "},
        {hlgbprNone, vtcDescription, 0, false, "{SUBSTRING(p.comment,1,80)} asc "},
        {hlgbprProjecttype, vtcProjecttype, 1, false, "pt.typename,p.projecttype_nr"},
        {hlgbprStatus, vtcProjectnumber, 0, false, "p.state,p.projectnumber asc "},
        {hlgbprUserdef3, vtcUserdefined1 + 2, 0, false, "p.userdefined3"},
        {hlgbprNone, vtcQuickAccess, 0, false, o + " asc "},
        {hlgbprNone, vtcMinutesLeft, 0, false, "p.minutesestimated - p.minutesneeded asc "},
        {hlgbprNone, vtcMainworkgroup, 0, false, o + " asc "}, // the column is not shown
        {hlgbprStatus, vtcProjectname, 0, true, "p.state," + o + ",p.project_nr asc "},
        {hlgbprUser, vtcProjectname, 0, true, "up.user_nr," + o + " asc "},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.list->SetOptionsExt(c.ShowUsers ? TqdHLTreeProjectsOptionsExt{hlpoShowUsers} : TqdHLTreeProjectsOptionsExt{});
        f.list->SetGroupBy(c.Group);
        f.list->SortColumn = c.Column;
        f.list->SortDirection = c.Direction;
        // Compared as a whole, trailing blank included. With users shown, project_nr is added to
        // the state grouping, which keeps the assignment rows of one project next to each other.
        EXPECT_EQ(f.list->GetSQLSortOrder(), c.Expected) << int(c.Group) << " " << c.Column;
    }
}

TEST(ProjectsModel, QueryTextAndValues) {
    const struct {
        const char* Name;
        std::function<void(TqdHLTreeProjectsBase&)> Set;
        // Every fragment in Present has to occur and none in Absent may. The absent ones matter as
        // much: they show that a filter has replaced a condition and not just added another.
        std::vector<std::string> Present, Absent;
    } cases[] = {
        {"no limit", [](auto&) {}, {"SELECT p.*"}, {"{limit", "p.state ="}},
        {"limit of ten", [](auto& l) { l.LimitRecordCount = 10; }, {"SELECT  {limit(10)} p.*"}, {}},
        {"all states", [](auto& l) { l.FilterStatus = {kHLProjectStateAll}; }, {}, {"p.state ="}},
        {"archived only",
         [](auto& l) { l.FilterStatus = {kHLProjectStateArchived}; },
         {"p.archived is not null"},
         {"p.state =", "p.archived is null"}},
        {"states",
         [](auto& l) {
             l.FilterStatus = {0, 101};
         },
         {"( (p.state = :prstate0)  OR  (p.state = :prstate101) )"},
         {}},
        {"estimate grouping",
         [](auto& l) { l.SetGroupBy(hlgbprProgress_target); },
         {"p.minutesestimated > 0 and p.minutesneeded > 0"},
         {}},
        {"assignment form",
         [](auto& l) { l.SetOptionsExt({hlpoShowUsers}); },
         {"userprojects up ", "up.minutesneeded > 0"},
         {"up.user_nr = :prassigned"}},
        {"own assignments", [](auto& l) { l.Visibilitymode = hlvmOwn; }, {"up.user_nr = :prassigned"}, {}},
        {"master client",
         [](auto& l) { l.MasterClient_Nr = kClient; },
         {"p.client_nr = :prclient or pp.client_nr = :prclient"},
         {kClient}},
        {"deleted projects",
         [](auto& l) {
             // The option is set before the master user and wins over him: the list of deleted
             // projects has neither his parameter nor the condition on the main project.
             l.SetOptionsExt({hlpoShowStornierteProjectsOnly});
             l.SetMasterUser_Nr(kClient);
         },
         {"p.storniert is not null"},
         {"prmasteruser", "pp.storniert is null"}},
        {"security", [](auto&) {}, {"(c.securitylevel <= :prlevel or c.securitylevel is null)"}, {}},
        {"account modes",
         [](auto& l) { l.FilterAccountMode = hlfamInternalOnlyAndInternalExternal; },
         {"(p.accountmode = 2 or p.accountmode = 1)"},
         {}},
    };
    for (const auto& c : cases) {
        Fixture f;
        c.Set(*f.list);
        const THLListSQL sql = f.list->BuildSQL();
        for (const std::string& part : c.Present)
            EXPECT_TRUE(Has(sql.SQL, part)) << c.Name << ": " << part << "\n" << sql.SQL;
        for (const std::string& part : c.Absent)
            EXPECT_FALSE(Has(sql.SQL, part)) << c.Name << ": " << part << "\n" << sql.SQL;
        EXPECT_FALSE(Has(sql.SQL, kUser)) << c.Name; // the user is a bound value
    }
    Fixture f;
    // The star becomes the wildcard % and the bracket is dropped, giving "a%b". BuildSQL works on
    // a copy, as FilterText still reads "a*b[" afterwards.
    f.list->FilterText = "a*b[";
    f.list->FilterSearchField = hlsfprProjectnumber;
    // The argument narrows the query to one project. It arrives as the bound value prproject, so
    // its text must not appear in the SQL.
    const THLListSQL sql = f.list->BuildSQL(kClient);
    EXPECT_EQ(f.list->FilterText, "a*b[");
    const THLDBParam* term = sql.Params.FindParam("hlsearch1");
    ASSERT_NE(term, nullptr) << sql.SQL;
    EXPECT_EQ(term->Value.AsString(), "a%b"); // the project number without surrounding wildcards
    ASSERT_NE(sql.Params.FindParam("prproject"), nullptr);
    EXPECT_FALSE(Has(sql.SQL, kClient));
}

} // namespace hl
