// The time-entry list model: the query for every filter and grouping (conditions and bound values), the sort order,
// the user parameters and the filter texts.
#include "screens/timestamps/HLTreeTimestampsBase.h"

#include "core/HLClock.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// The keys are written as GUIDs in braces. The filter lists take several of them separated by
// semicolons and drop parts such as "x" or "{y}" that do not have this form.
constexpr const char* kUser = "{5D1C9A40-0000-4000-8000-000000000001}";
constexpr const char* kUser2 = "{5D1C9A40-0000-4000-8000-000000000002}";
constexpr const char* kType = "{7A000000-0000-4000-8000-000000000001}";

// A list model with a user of security level 3, whose visibility and date range are opened wide. A
// test then sees the conditions of the filter it sets beside the standing ones, such as the
// security level and the archived projects.
struct Fixture {
    std::shared_ptr<THLDesktopContext> context = std::make_shared<THLDesktopContext>(); // rights by the rules
    // Refers into the object held by context, so context has to stay declared before it: members
    // are initialised in the order of their declaration.
    THLUserContext& user = context->User.Context();
    TqdHLTreeTimestampsBase list;
    // The default rights let the user see the company's entries and the prices. A test passes its
    // own set to take one of them away.
    explicit Fixture(THLRightSet rights = {hlrights::SeeTimesOfCompany, hlrights::PricesVisible}) {
        user.UserNr = kUser;
        user.Securitylevel = 3;
        user.Rights = std::move(rights);
        list.Env.Context = context;
        list.Visibilitymode = hlvmAll;
        // Removes the date conditions. Tests about dates set their range again afterwards.
        list.SetFilterDate(hlfdDateAll);
    }
};

// Plain text search in which case and blanks count. The expected texts therefore repeat the
// query's own spacing, as in "(p.accountmode = 1 )" with the blank before the bracket.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Looks up a bound value by its name without the colon and gives null when the query binds no such
// name. The pointer leads into sql.Params, so the THLListSQL must be kept in a variable for as
// long as the value is used.
const Variant* Value(const THLListSQL& sql, const std::string& name) {
    const THLDBParam* p = sql.Params.FindParam(name);
    return p ? &p->Value : nullptr;
}

} // namespace

// One row per filter: what it sets, a text the query must hold, a text it must not hold and a bound value.
TEST(TimestampsQuery, FiltersAddTheirConditions) {
    const struct {
        const char* Name;
        std::function<void(TqdHLTreeTimestampsBase&)> Set;
        // Every row needs this text, since it is searched without a null check. Lacks and Param
        // may be null and then skip their check, and ParamValue is read only together with Param.
        const char* Holds;
        const char* Lacks;
        const char* Param;
        const char* ParamValue;
    } cases[] = {
        {"status not accountable", [](auto& l) { l.FilterStatus = hlfstsNotAccountable; },
         "(t.state = 1 or p.accountmode = 0)", nullptr, nullptr, nullptr},
        {"status not accounted", [](auto& l) { l.FilterStatus = hlfstsNotAccounted; },
         "((t.state = 0 or t.state is null) and p.accountmode = 2)", nullptr, nullptr, nullptr},
        {"status accounted", [](auto& l) { l.FilterStatus = hlfstsAccounted; }, "(t.state = 2 and p.accountmode = 2)",
         nullptr, nullptr, nullptr},
        {"account mode both", [](auto& l) { l.FilterAccountMode = hlfamInternalOnlyAndInternalExternal; },
         "(p.accountmode = 2 or p.accountmode = 1)", nullptr, nullptr, nullptr},
        {"account mode internal", [](auto& l) { l.FilterAccountMode = hlfamInternalOnly; }, "(p.accountmode = 1 )",
         nullptr, nullptr, nullptr},
        {"archived only", [](auto& l) { l.FilterBookingArchive = hlfbaOnlyWhenArchived; },
         "(t.bookingarchive_nr <> :emptyguid )", "p.archived is null", nullptr, nullptr},
        {"not archived", [](auto& l) { l.FilterBookingArchive = hlfbaOnlyWhenNotArchived; },
         "(t.bookingarchive_nr = :emptyguid or t.bookingarchive_nr is null)", "p.archived is null", nullptr, nullptr},
        {"project type with the type-less one",
         [](auto& l) { l.FilterProjecttype_Nr = std::string("nonsense;") + kHLProjecttypeWithoutType; },
         "((p.projecttype_nr = :tsptype1) OR (p.projecttype_nr = :emptyguid))", ":tsptype2", "tsptype1",
         kHLProjecttypeWithoutType},
        {"project types", [](auto& l) { l.FilterProjecttype_Nr = std::string(kType) + ";" + kUser2; },
         "((p.projecttype_nr = :tsptype1) OR (p.projecttype_nr = :tsptype2))", nullptr, "tsptype2", kUser2},
        {"only invalid project types", [](auto& l) { l.FilterProjecttype_Nr = "x;{y}"; }, "FROM times t",
         "projecttype_nr = :", nullptr, nullptr},
        {"client master", [](auto& l) { l.MasterClient_Nr = std::string(kType) + ";bad"; },
         "((p.client_nr = :tsclient1))", nullptr, "tsclient1", kType},
        {"empty client master", [](auto& l) { l.MasterClient_Nr = std::string(HLEmptyGuid); }, "FROM times t",
         ":tsclient", nullptr, nullptr},
        {"ignored client master",
         [](auto& l) {
             l.MasterClient_Nr = kType;
             // The master key stays set and valid here. Only the ignore flag keeps its condition
             // out of the query.
             l.IgnoreMaster.Include(hlimClient);
         },
         "FROM times t", ":tsclient", nullptr, nullptr},
        {"project master", [](auto& l) { l.MasterProject_Nr = kType; },
         "(p.parent_project_nr = :tsproject or p.project_nr = :tsproject)", nullptr, "tsproject", kType},
        {"main project master", [](auto& l) { l.MasterParent_Project_Nr = kType; },
         "(p.parent_project_nr = :tsmainproject)", nullptr, "tsmainproject", kType},
        {"project list without master", [](auto& l) { l.FilterProjectGUIDS = {kType}; }, "p.project_nr = :tspfilter1",
         nullptr, "tspfilter1", kType},
        {"project list beside a master",
         [](auto& l) {
             l.FilterProjectGUIDS = {kType};
             // The project list counts only while no project master is set. With both, the
             // master's value is bound and the list's parameter is missing.
             l.MasterProject_Nr = kUser2;
         },
         "p.parent_project_nr = :tsproject", ":tspfilter1", "tsproject", kUser2},
        {"user filter", [](auto& l) { l.FilterUser_Nr = std::string(kUser2) + ";x"; }, "((t.user_nr = :tsuser1))",
         nullptr, "tsuser1", kUser2},
        {"user filter under an invoice",
         [](auto& l) {
             l.FilterUser_Nr = kUser2;
             // The invoice decides alone which entries are shown: the user filter set before it
             // adds no condition, so that the entries of all users on the invoice stay in.
             l.FilterInvoice_Nr = kType;
         },
         "fi.invoice_nr = :tsinvoice and fi.storniert is null", "tsuser1", "tsinvoice", kType},
        {"project name", [](auto& l) { l.FilterProjectname = "Bau'x"; },
         "{fn UCASE(p.projectname)} LIKE {fn UCASE(:tsprojectname)}", "Bau'x", "tsprojectname", "%Bau'x%"},
        {"comment search", [](auto& l) { l.FilterText = "alpha UND beta"; },
         "({fn UCASE(t.comment)} LIKE {fn UCASE(:hlsearch1)} AND {fn UCASE(t.comment)} LIKE {fn UCASE(:hlsearch2)})",
         "alpha", "hlsearch2", "%beta%"},
        {"workgroup master", [](auto& l) { l.MasterWorkgroup_Nr = kType; }, "wu.workgroup_nr = :tsworkgroup", nullptr,
         "tsworkgroup", kType},
        {"task master", [](auto& l) { l.MasterTodo_Nr = kType; }, "(t.todo_nr = :tstodo)", nullptr, "tstodo", kType},
        {"project item", [](auto& l) { l.FilterProjectitem_Nr = kType; }, "(t.projectitem_nr = :tsprojectitem)",
         nullptr, "tsprojectitem", kType},
        {"booking archive", [](auto& l) { l.FilterBookingArchive_Nr = kType; },
         "(t.bookingarchive_nr = :tsbookingarchive)", "p.archived is null", "tsbookingarchive", kType},
        {"archived projects only", [](auto& l) { l.OptionsExt.Include(hltsShowArchivedProjectsOnly); },
         "(p.archived is not null )", "(p.archived is null )", nullptr, nullptr},
        {"no filter", [](auto&) {}, "(p.archived is null )", "{limit", nullptr, nullptr},
        {"record limit", [](auto& l) { l.LimitRecordCount = 5000; }, "SELECT  {limit(5000)} t.FromTime", nullptr,
         nullptr, nullptr},
        {"record limit reduced",
         [](auto& l) {
             l.LimitRecordCount = 5000;
             // Reduced data lowers the limit of 5000 to 1000, and the larger number must not
             // remain anywhere in the text.
             l.Env.ReducedData = true;
         },
         "SELECT  {limit(1000)} t.FromTime", "5000", nullptr, nullptr},
        {"projects query",
         [](auto& l) { l.FilterProjectsSQL = "select p.projectname from projects p where p.state = 0 order by 1"; },
         "p.project_nr in (select  p.project_nr  from projects p where p.state = 0 )", "order by 1", nullptr, nullptr},
        {"security level", [](auto&) {}, "(c.securitylevel <= 3 or c.securitylevel is null)", nullptr, nullptr,
         nullptr},
    };
    // Each case starts from a new Fixture, because filters stay set on the list and would add
    // their conditions to the cases after it.
    for (const auto& c : cases) {
        Fixture f;
        c.Set(f.list);
        const THLListSQL sql = f.list.BuildSQL();
        EXPECT_TRUE(Has(sql.SQL, c.Holds)) << c.Name << "\n" << sql.SQL;
        // Guards conditions that would shrink the result unnoticed, and search texts that must be
        // bound as values and not written into the statement.
        if (c.Lacks) {
            EXPECT_FALSE(Has(sql.SQL, c.Lacks)) << c.Name << "\n" << sql.SQL;
        }
        if (c.Param) {
            const Variant* v = Value(sql, c.Param);
            // Has to be an assertion that ends the test, as the next line dereferences the
            // pointer.
            ASSERT_NE(v, nullptr) << c.Name;
            EXPECT_EQ(v->AsString(), c.ParamValue) << c.Name;
        }
    }
}

// A single entry's query binds its key; the date range selects by start, whole days, and is left out with a
// booking archive.
TEST(TimestampsQuery, DateRangeAndSingleEntry) {
    Fixture f;
    // The range is written after the filter kind is chosen. For a user-defined range BuildSQL
    // takes these two fields, where other kinds compute their own.
    f.list.SetFilterDate(hlfdDateUserdefined);
    f.list.FilterDateFrom = EncodeDateTime(2024, 3, 4, 15, 0, 0);
    f.list.FilterDateTill = EncodeDateTime(2024, 3, 8, 9, 0, 0);
    // The key is one more condition beside the filters and does not replace them: the date range
    // is still in the statement.
    THLListSQL sql = f.list.BuildSQL(kType);
    EXPECT_TRUE(Has(sql.SQL, "(t.times_nr = :tstimes_nr)"));
    EXPECT_EQ(Value(sql, "tstimes_nr")->AsString(), kType);
    EXPECT_TRUE(Has(sql.SQL, "(t.FromTime >= :tsdatefrom)"));
    EXPECT_TRUE(Has(sql.SQL, "(t.FromTime < :tsdatetill)"));
    // The time of day is cut off at the start, so 4 March 15:00 becomes 4 March 0:00 and entries
    // from that morning count too.
    EXPECT_DOUBLE_EQ(Value(sql, "tsdatefrom")->AsDateTime(), EncodeDate(2024, 3, 4));
    // The end is the first moment outside the range. 8 March 9:00 becomes 9 March 0:00, and the
    // comparison with < takes in the whole of the 8th.
    EXPECT_DOUBLE_EQ(Value(sql, "tsdatetill")->AsDateTime(), EncodeDate(2024, 3, 9));

    // The date range is still set on the list. The archive's key alone makes the query leave it
    // out, together with the condition on archived projects.
    f.list.FilterBookingArchive_Nr = kType;
    sql = f.list.BuildSQL();
    EXPECT_FALSE(Has(sql.SQL, "tsdatefrom"));
    EXPECT_FALSE(Has(sql.SQL, "p.archived is null"));
}

// This week on a Sunday runs from the Monday six days before to that Sunday; the query recomputes the range.
TEST(TimestampsQuery, ThisWeekOnSunday) {
    Fixture f;
    // Holds the program's clock at noon on 10 March 2024, a Sunday, until the end of the test.
    // Without it the expected dates would hold in one week only.
    const ScopedFixedClock clock(std::chrono::sys_days(std::chrono::year(2024) / 3 / 10) + std::chrono::hours(12));
    f.list.SetFilterDate(hlfdDateThisWeek);
    // Clears what SetFilterDate may have stored, so the bound dates can only come from BuildSQL
    // working out the week again.
    f.list.FilterDateFrom = f.list.FilterDateTill = 0;
    const THLListSQL sql = f.list.BuildSQL();
    EXPECT_DOUBLE_EQ(Value(sql, "tsdatefrom")->AsDateTime(), EncodeDate(2024, 3, 4));
    // The Sunday is the 10th, and the upper bound is the day after it because the end is
    // exclusive.
    EXPECT_DOUBLE_EQ(Value(sql, "tsdatetill")->AsDateTime(), EncodeDate(2024, 3, 11));
}

// Grouping by project or invoice item joins their tables (inner joins: entries without one drop out); without
// the join their columns are null.
TEST(TimestampsQuery, GroupingsJoinTheirTables) {
    // The same list is used for both groupings on purpose: the second query must no longer hold
    // the joins of the first.
    Fixture f;
    f.list.GroupBy = hlgbtsInvoiceitem;
    std::string sql = f.list.BuildSQL().SQL;
    EXPECT_TRUE(Has(sql, ",invoiceitems ii, invoices i"));
    EXPECT_TRUE(Has(sql, "t.invoiceitem_nr = ii.invoiceitem_nr and ii.invoice_nr = i.invoice_nr"));
    EXPECT_TRUE(Has(sql, "i.invoicenumber as invoicenumber,"));
    f.list.GroupBy = hlgbtsProjectitem;
    sql = f.list.BuildSQL().SQL;
    EXPECT_TRUE(Has(sql, ",projectitems pi"));
    EXPECT_TRUE(Has(sql, "pi.projectitemname as projectitemname,"));
    // The column keeps its name and a character type when the invoice is not joined, so a reader
    // finds the same columns under every grouping.
    EXPECT_TRUE(Has(sql, "{fn CONVERT(null, CHAR)} as invoicenumber,")) << "the same columns, null";
    EXPECT_FALSE(Has(sql, "invoiceitems ii"));
}

// The grouping's columns come first and the start time last, so the rows of one group follow one
// another. Grouping by user puts the user's columns in front of both.
TEST(TimestampsQuery, SortOrderPerGrouping) {
    const struct {
        TqdHLTreeTimestampsGroupBy GroupBy;
        bool ByUser;
        // 0 sorts ascending and 1 descending. It applies to the start time alone: with 1 the
        // project types still run "pt.typename" upwards and only "t.FromTime" gets "desc".
        int Direction;
        THLDBKind Kind;
        const char* Order;
    } cases[] = {
        {hlgbtsNone, false, 0, hldbSQLite, "t.FromTime asc"},
        {hlgbtsNone, true, 1, hldbSQLite, "u.shortcut, t.user_nr, t.FromTime desc"},
        {hlgbtsProject, false, 0, hldbSQLite,
         "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.projectname, t.project_nr, t.FromTime "
         "asc"},
        {hlgbtsParentProject, false, 0, hldbSQLite,
         "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, t.FromTime asc"},
        {hlgbtsDate, false, 0, hldbSQLite, "t.FromTime asc"},
        {hlgbtsWeek, false, 0, hldbSQLite, "t.FromTime asc"},
        {hlgbtsMonth, false, 0, hldbSQLite, "t.FromTime asc"},
        {hlgbtsYear, false, 0, hldbSQLite, "t.FromTime asc"},
        {hlgbtsComment, false, 0, hldbSQLite, "{SUBSTRING(t.comment,1,80)}, t.FromTime asc"},
        {hlgbtsTodo, false, 0, hldbSQLite, "{id todosubject}, t.todo_nr, t.FromTime asc"},
        {hlgbtsTodo, false, 0, hldbMSAccess, "{id td.Text}, t.todo_nr, t.FromTime asc"},
        {hlgbtsLocation, false, 0, hldbSQLite, "t.location, t.FromTime asc"},
        {hlgbtsInvoiceitem, false, 0, hldbSQLite, "t.invoiceitem_nr, t.FromTime asc"},
        {hlgbtsProjectitem, false, 0, hldbSQLite, "t.projectitem_nr, t.FromTime asc"},
        {hlgbtsClient, true, 0, hldbSQLite, "u.shortcut, t.user_nr, c.clientname, p.client_nr, t.FromTime asc"},
        {hlgbtsActivity, false, 0, hldbSQLite, "t.activity_nr, t.FromTime asc"},
        {hlgbtsPricegroup, false, 0, hldbSQLite, "t.pricegroup_nr, t.FromTime asc"},
        {hlgbtsTimestampState, false, 0, hldbSQLite, "t.state, t.FromTime asc"},
        {hlgbtsProjecttype, false, 1, hldbSQLite, "pt.typename, t.FromTime desc"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.list.GroupBy = c.GroupBy;
        f.list.GroupByUser = c.ByUser;
        f.list.SortDirection = c.Direction;
        f.list.Env.Kind = c.Kind;
        EXPECT_EQ(f.list.GetSQLSortOrder(), c.Order) << int(c.GroupBy);
        // The order must also reach the statement itself, not just the method that words it.
        EXPECT_TRUE(Has(f.list.BuildSQL().SQL, std::string("order by ") + c.Order)) << int(c.GroupBy);
    }
}

// Grouping by user makes sense only when several users can appear. No user filter and a filter of
// two keys allow it, a filter of one key does not, even though GroupByUser stays switched on.
TEST(TimestampsModel, GroupByUserNeedsSeveralUsers) {
    Fixture f;
    f.list.GroupByUser = true;
    EXPECT_TRUE(f.list.CanGroupByUser());
    f.list.FilterUser_Nr = kUser;
    EXPECT_FALSE(f.list.CanGroupByUser());
    f.list.FilterUser_Nr = std::string(kUser) + ";" + kUser2;
    EXPECT_TRUE(f.list.CanGroupByUser());
}

TEST(TimestampsModel, TextsAndReset) {
    Fixture f;
    // Set explicitly so that the text starts from no grouping at all. The user's part and the
    // grouping's part are joined by a slash only when both exist.
    f.list.GroupByUser = false;
    EXPECT_EQ(f.list.GroupByText(), "");
    f.list.GroupBy = hlgbtsActivity;
    EXPECT_EQ(f.list.GroupByText(), "Tätigkeit");
    f.list.GroupByUser = true;
    EXPECT_EQ(f.list.GroupByText(), "Bearbeiter/Tätigkeit");
    f.list.GroupBy = hlgbtsNone;
    EXPECT_EQ(f.list.GroupByText(), "Bearbeiter");

    // The wide date range set by the Fixture does not count as a filter.
    EXPECT_FALSE(f.list.HasFilter());
    f.list.FilterStatus = hlfstsAccounted;
    f.list.FilterText = "x";
    // The booking archive and the master project come from where the list is shown. ResetFilter
    // keeps both, and HasFilter is false afterwards although they are still set.
    f.list.FilterBookingArchive_Nr = kType;
    f.list.MasterProject_Nr = kType;
    EXPECT_TRUE(f.list.HasFilter());
    EXPECT_EQ(f.list.FilterStatusText(), "Bereits verrechnet");
    // The short text puts each part in brackets, the date range first. The comment search "x" is
    // set as well but does not appear in it.
    EXPECT_EQ(f.list.FilterTextSimple(), "[Alles] [Bereits verrechnet]");
    EXPECT_TRUE(f.list.ResetFilter());
    EXPECT_FALSE(f.list.HasFilter());
    EXPECT_EQ(f.list.FilterBookingArchive_Nr, kType);
    EXPECT_EQ(f.list.MasterProject_Nr, kType);
}

TEST(TimestampsModel, UserParams) {
    const std::string section = "TreeOptions_{X}";
    {
        Fixture f;
        TqdMemIniFile store;
        // The grouping is stored as its number in the enumeration, and 40 must read back as
        // hlgbtsProjecttype. Changing the numbers would change the meaning of stored settings.
        store.WriteString(section, "GroupBy", "40");
        store.WriteString(section, "DisplayTimesInDecimal", "0");
        store.WriteString(section, "ShowDateOnly", "1");
        f.list.ReadUserparams(store, section);
        EXPECT_EQ(f.list.GroupBy, hlgbtsProjecttype);
        EXPECT_FALSE(f.list.OptionsExt.Contains(hltsOptionDisplayTimesDecimal));
        EXPECT_TRUE(f.list.OptionsExt.Contains(hltsShowDateOnly));
        EXPECT_TRUE(f.list.OptionsExt.Contains(hltsOptionShowClientNumbers)); // missing: on
        EXPECT_FALSE(f.list.OptionsExt.Contains(hltsOptionShowPersNumbers));  // missing: off
        // The store holds no date filter, so the default of this month replaces the open range set
        // by the Fixture.
        EXPECT_EQ(f.list.FilterDate(), hlfdDateThisMonth);
        EXPECT_FALSE(f.list.GroupByUser);
    }
    {
        // Without the price right the price columns are taken away whatever is stored.
        Fixture f(THLRightSet{hlrights::SeeTimesOfCompany});
        TqdMemIniFile store;
        // Switched on beforehand, so the test shows that reading the settings takes the column
        // away and not merely that it was missing from the start.
        f.list.ColumnsAvailable.Include(hltsPriceIntern);
        f.list.ReadUserparams(store, section);
        for (auto c : {hltsPriceIntern, hltsPriceExtern, hltsPricePerUnitExtern})
            EXPECT_FALSE(f.list.ColumnsAvailable.Contains(c)) << int(c);
        EXPECT_FALSE(f.list.ColumnsAvailable.Contains(hltsActions)); // no start/stop option
        EXPECT_TRUE(f.list.ColumnsAvailable.Contains(hltsComment));
    }
    {
        // A round trip keeps the state; a user-defined range is kept, another range is written as 0.
        Fixture f;
        TqdMemIniFile store;
        f.list.GroupBy = hlgbtsWeek;
        f.list.GroupByUser = true;
        f.list.RoundMode = rtsmPriceExtern;
        f.list.FilterStatus = hlfstsNotAccounted;
        f.list.SetFilterDate(hlfdDateUserdefined);
        f.list.FilterDateFrom = EncodeDate(2024, 1, 2);
        f.list.FilterDateTill = EncodeDate(2024, 2, 3);
        f.list.FilterProjecttype_Nr = kType;
        f.list.OptionsExt.Exclude(hltsOptionShowProjectNumbers);
        f.list.WriteUserparams(store, section);
        // A second list reads the settings, so the values checked below can only have come through
        // the store.
        Fixture g;
        g.list.ReadUserparams(store, section);
        EXPECT_EQ(g.list.GroupBy, hlgbtsWeek);
        EXPECT_TRUE(g.list.GroupByUser);
        EXPECT_EQ(g.list.RoundMode, rtsmPriceExtern);
        EXPECT_EQ(g.list.FilterStatus, hlfstsNotAccounted);
        EXPECT_EQ(g.list.FilterDate(), hlfdDateUserdefined);
        EXPECT_DOUBLE_EQ(g.list.FilterDateFrom, EncodeDate(2024, 1, 2));
        EXPECT_DOUBLE_EQ(g.list.FilterDateTill, EncodeDate(2024, 2, 3));
        EXPECT_EQ(g.list.FilterProjecttype_Nr, kType);
        EXPECT_FALSE(g.list.OptionsExt.Contains(hltsOptionShowProjectNumbers));

        // Written to the same section as before, so this has to replace the stored date of 2
        // January. A date left behind would look like a range chosen by the user.
        f.list.SetFilterDate(hlfdDateThisYear);
        f.list.WriteUserparams(store, section);
        // The default "?" would come back if the key were missing, so "0" proves that it was
        // written.
        EXPECT_EQ(store.ReadString(section, "FilterDateFrom", "?"), "0");
    }
}

} // namespace hl
