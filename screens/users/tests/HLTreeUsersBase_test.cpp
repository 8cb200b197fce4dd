// The user list model without a database: the header, the column chooser, the user parameters, the sort order,
// the filter test and the command rules.
#include "screens/users/HLTreeUsersBase.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// TUsersList logs this user in. kOther stands in for a foreign key of several kinds below (user,
// department, project); what counts is that it differs from kMe.
constexpr const char* kMe = "{00000000-0000-0000-0000-000000000001}";
constexpr const char* kOther = "{00000000-0000-0000-0000-000000000002}";

// The declaration order matters: Context is created first, User refers into it, and List is built
// last from an environment that already carries Context. With List above Context, WithContext
// would copy a pointer that has not been constructed yet.
struct TUsersList {
    std::shared_ptr<THLDesktopContext> Context = std::make_shared<THLDesktopContext>();
    THLUserContext& User = Context->User.Context();
    TqdHLTreeUsersBase List;
    explicit TUsersList(THLUsersEnvironment env = {}) : List(WithContext(env)) {
        // The body runs after List is built, so the user number and the rights reach the list only
        // through the shared context. The tests rely on this too: they change Admin, Rights or
        // WorktimeModuleActive on a finished list and expect the next call to follow.
        User.UserNr = kMe;
        User.Rights = {hlrights::NewUser, hlrights::EditUsers, hlrights::ViewUsers, hlrights::users::DeleteUsers,
                       hlrights::ExportData};
    }
    // Takes the environment by value, so the caller's copy stays as it is. It runs while List is
    // still unconstructed and may therefore touch nothing but Context.
    THLUsersEnvironment WithContext(THLUsersEnvironment env) {
        env.Context = Context;
        return env;
    }
};

TEST(TreeUsersBase, HeaderAndChooser) {
    TUsersList t;
    THLTreeColumns columns;
    t.List.DeclareColumns(columns);
    // Fatal on purpose: the loop below indexes the columns by their constants, and a shorter list
    // would be read past its end.
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(kHLUsersColumnCount));
    const struct {
        int Column;
        const char* Caption;
        bool Visible;
    } expected[] = {{vtcuPersNr, "Pers.Nr.", true},
                    {vtcuLastname, "Nachname", true},
                    {vtcuIsLoggedIn, "Eingeloggt", true},
                    {vtcuEmail, "E-Mail", true},
                    {vtcuMainWorkgroup, "Hauptarbeitsgruppe", false},
                    {vtcuPricegroup, "Preisgruppe", false},
                    {vtcuCardnumber, "Stempelkarte", false}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.Caption);
        EXPECT_EQ(columns[e.Column].Caption, e.Caption);
        EXPECT_EQ(columns[e.Column].Visible, e.Visible);
    }
    // The price group needs price tables even when it is available.
    t.List.ColumnsAvailable.Include(hlcoluPricegroup);
    // The environment still has its defaults, so the availability entered just before is the only
    // change since the first declaration, and it is not enough to show the column.
    t.List.DeclareColumns(columns);
    EXPECT_FALSE(columns[vtcuPricegroup].Visible);

    // Most features come as a pair of rows, off and on. Two rows stand out: the hours per day stay
    // unoffered even with the work time module active, while the days per week are offered with
    // everything off.
    const struct {
        bool Workgroups, Worktime, Prices;
        int Column;
        bool Offered;
    } chooser[] = {
        {false, false, false, vtcuMainWorkgroup, false}, {true, false, false, vtcuMainWorkgroup, true},
        {false, false, false, vtcuCardnumber, false},    {false, true, false, vtcuCardnumber, true},
        {false, true, false, vtcuHoursPerDay, false},    {false, false, false, vtcuDaysPerWeek, true},
        {false, false, false, vtcuPricegroup, false},    {false, false, true, vtcuPricegroup, true},
        {false, false, false, vtcuNickname, true},
    };
    for (const auto& c : chooser) {
        SCOPED_TRACE(c.Column);
        THLUsersEnvironment env;
        env.WorkgroupMode = c.Workgroups ? hlwmMultiWorkgroup : hlwmOff;
        env.PricetablesAllowed = c.Prices;
        TUsersList u(env);
        u.User.WorktimeModuleActive = c.Worktime;
        EXPECT_EQ(u.List.ColumnOffered(c.Column), c.Offered);
    }
}

// Two defaults are told apart here. A new list starts with the active users, but reading a store
// that lacks the key sets the filter to all users, so ReadUserparams does not simply keep what the
// list had.
TEST(TreeUsersBase, UserparamsKeepTheirDefaults) {
    TUsersList t;
    EXPECT_EQ(t.List.FilterState, hlfsuActive); // a fresh list
    TqdMemIniFile store;
    t.List.ReadUserparams(store, "S");
    EXPECT_EQ(t.List.FilterState, hlfsuAll); // stored parameters without the key
    EXPECT_EQ(t.List.FilterEmployment, hlfempWithAnyEmployment);
    t.List.SetGroupBy(hlgbuDepartment);
    t.List.FilterState = hlfsuInactive;
    t.List.WriteUserparams(store, "S");
    TUsersList u;
    u.User.WorktimeModuleActive = true;
    // Entered before the read so that the read has something to take out. The environment's
    // workgroup mode is left at its default, and the stored parameters must not bring the column
    // back.
    u.List.ColumnsAvailable.Include(hlcoluMainWorkgroup);
    u.List.ReadUserparams(store, "S");
    EXPECT_EQ(u.List.GroupBy(), hlgbuDepartment);
    EXPECT_EQ(u.List.FilterState, hlfsuInactive);
    // Off features take their columns out.
    EXPECT_FALSE(u.List.ColumnsAvailable.Contains(hlcoluMainWorkgroup));
    // The work time module is active in this list, and the column is still not available. The
    // e-mail column checked next shows that the read does not just empty the set.
    EXPECT_FALSE(u.List.ColumnsAvailable.Contains(hlcoluHoursPerDay));
    EXPECT_TRUE(u.List.ColumnsAvailable.Contains(hlcoluEmail));
}

// The group's fields come first, then those of the sort column, and the direction is appended once
// at the end. In SQL it therefore applies to the last field only:
// "loginmode,lastname,firstname,persnr desc " sorts just persnr downwards. Grouped by letter, the
// fields already hold the first name, so the sort column and its direction are dropped. The
// trailing blank is part of the result.
TEST(TreeUsersBase, SortOrder) {
    const struct {
        TqdHLTreeUsersGroupBy Group;
        int Column, Direction;
        const char* Expected;
    } cases[] = {
        {hlgbuNone, vtcuLastname, 0, "lastname asc "},
        {hlgbuAlphabet, vtcuFirstname, 1, "lastname,firstname"},
        {hlgbuLoginmode, vtcuPersNr, 1, "loginmode,lastname,firstname,persnr desc "},
        {hlgbuNone, vtcuPricegroup, 0, "lastname,firstname asc "},
        {hlgbuNone, vtcuExtensions, 0, "hascti,hasreporting,hasoutlook asc "},
        {hlgbuCompanysite, vtcuAccessmode, 0, "cs.sitename,accessmode asc "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        TUsersList t;
        t.List.SetGroupBy(c.Group);
        t.List.SortColumn = c.Column;
        t.List.SortDirection = c.Direction;
        EXPECT_EQ(t.List.GetSQLSortOrder(), c.Expected);
    }
}

TEST(TreeUsersBase, HasFilter) {
    const struct {
        const char* Name;
        // A plain function pointer, which only lambdas without a capture convert to. kOther can be
        // used inside them because it is a constant at namespace scope.
        void (*Set)(TqdHLTreeUsersBase&);
        bool Expected;
    } cases[] = {
        {"active state", [](TqdHLTreeUsersBase&) {}, true},
        {"all", [](TqdHLTreeUsersBase& l) { l.FilterState = hlfsuAll; }, false},
        {"text",
         [](TqdHLTreeUsersBase& l) {
             // A fresh list filters on active users, and that alone makes HasFilter true. The
             // other cases switch to all users first, so that the result depends on the one filter
             // they set.
             l.FilterState = hlfsuAll;
             l.SetFilterText("x");
         },
         true},
        {"alphabet, SQL and employment do not count",
         [](TqdHLTreeUsersBase& l) {
             // Several filters are set at once, the master department among them. One false result
             // shows that none of them counts.
             l.FilterState = hlfsuAll;
             l.FilterAlphabet = 3;
             l.FilterSQL = "1=1";
             l.FilterEmployment = hlfempWithAnyEmployment;
             l.MasterDepartment_Nr = kOther;
         },
         false},
        {"date",
         [](TqdHLTreeUsersBase& l) {
             l.FilterState = hlfsuAll;
             l.FilterDateTill = 1;
         },
         true},
        {"project",
         [](TqdHLTreeUsersBase& l) {
             l.FilterState = hlfsuAll;
             l.FilterNotInProject_Nr = kOther;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TUsersList t;
        c.Set(t.List);
        EXPECT_EQ(t.List.HasFilter(), c.Expected);
    }
}

TEST(TreeUsersBase, ToolbarCommands) {
    TUsersList t;
    std::map<int, bool> visible;
    // Initialize fills two things: the set of available commands in the list and the caller's map
    // of visibility by command.
    t.List.Initialize(visible);
    EXPECT_TRUE(t.List.AvailableToolbarCommands.Contains(pmcuNew));
    EXPECT_TRUE(t.List.AvailableToolbarCommands.Contains(pmcuExportToExcel));
    EXPECT_FALSE(t.List.AvailableToolbarCommands.Contains(pmcuAdminOpenPopupmenu));
    // std::map::at throws for a missing key, so this also checks that the command was entered. An
    // unavailable command has no entry at all, which count() shows below, whereas pmcuEdit has one
    // with the value false.
    EXPECT_TRUE(visible.at(pmcuNew));
    EXPECT_FALSE(visible.at(pmcuEdit)); // entered hidden
    EXPECT_EQ(visible.count(pmcuAdminOpenPopupmenu), 0u);

    TUsersList admin;
    admin.User.Admin = true;
    admin.List.OptionsExt.Include(hloeuShowAdminMenu);
    admin.List.ReadOnly = true;
    // The map is used again, and entries left from the first list could hide what the second one
    // enters.
    visible.clear();
    admin.List.Initialize(visible);
    EXPECT_FALSE(admin.List.AvailableToolbarCommands.Contains(pmcuNew));
    // Admin and the option for the admin menu are both set, so read-only is what keeps the command
    // out here. Printing changes nothing and stays available.
    EXPECT_FALSE(admin.List.AvailableToolbarCommands.Contains(pmcuAdminOpenPopupmenu)); // read-only
    EXPECT_TRUE(admin.List.AvailableToolbarCommands.Contains(pmcuPrint));
}

TEST(TreeUsersBase, CommandRules) {
    // The base selection: one active user other than the logged-in one, focused and selected, in a
    // list of three. The variants below copy it and change one aspect each, so a differing result
    // can be traced to that aspect.
    THLUsersSelection row;
    row.User_Nr = kOther;
    row.HasRow = row.FocusedRow = row.RowActive = true;
    row.FocusedUser_Nr = kOther;
    row.SelectedUserRows = 1;
    row.Count = 3;
    row.QueryRead = row.HasNodes = true;
    THLUsersSelection own = row;
    own.User_Nr = own.FocusedUser_Nr = kMe;
    THLUsersSelection builtIn = row;
    builtIn.RowBuiltInAdmin = true;
    THLUsersSelection two = row;
    two.SelectedUserRows = 2;
    THLUsersSelection inactive = row;
    inactive.RowActive = false;
    // Default-constructed: no row, no user and no count. Commands that work without a row, such as
    // logging out all users or grouping, must still be enabled with it.
    const THLUsersSelection none;

    const struct {
        const char* Name;
        TqdHLTreeUsersPopupmenuCommand Command;
        // A reference, so the selections above have to be declared before the table and live as
        // long as it does.
        const THLUsersSelection& Selection;
        bool Admin, Messaging, ReadOnly;
        bool Expected;
    } cases[] = {
        {"delete one", pmcuDelete, row, false, false, false, true},
        {"delete two", pmcuDelete, two, false, false, false, false},
        {"delete a built-in administrator", pmcuDelete, builtIn, false, false, false, false},
        {"delete read-only", pmcuDelete, row, false, false, true, false},
        {"delete nothing", pmcuDelete, none, false, false, false, false},
        {"deactivate", pmcuDeactivate, row, false, false, false, true},
        {"deactivate inactive", pmcuDeactivate, inactive, false, false, false, false},
        {"edit nothing", pmcuEdit, none, false, false, false, false},
        {"print without rows", pmcuPrint, none, false, false, false, false},
        {"print", pmcuPrint, row, false, false, false, true},
        {"export", pmcuExportToExcel, row, false, false, false, true},
        {"export of no rows", pmcuExportToExcel, none, false, false, false, false},
        {"log out all, no messaging", pmcuAdminCmdLogoutAll, none, true, false, false, false},
        {"log out all", pmcuAdminCmdLogoutAll, none, true, true, false, true},
        {"log out another", pmcuAdminCmdLogoutUser, row, true, true, false, true},
        {"log out oneself", pmcuAdminCmdLogoutUser, own, true, true, false, false},
        {"log out, no admin", pmcuAdminCmdLogoutUser, row, false, true, false, false},
        {"copy settings of another", pmcuAdminCmdCopySettings, row, true, false, false, true},
        {"clear own dialogs", pmcuAdminCmdClearDontShow, own, true, false, false, true},
        {"clear another's dialogs", pmcuAdminCmdClearDontShow, row, true, false, false, false},
        {"reminder for another", pmcuReminderAdd, row, false, false, false, true},
        {"reminder for oneself", pmcuReminderAdd, own, false, false, false, false},
        {"expand without groups", pmcuExpandAll, row, false, false, false, false},
        {"group by", pmcuGroupByAlphabet, none, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLUsersEnvironment env;
        env.MessagingActive = c.Messaging;
        TUsersList t(env);
        t.User.Admin = c.Admin;
        t.List.ReadOnly = c.ReadOnly;
        EXPECT_EQ(t.List.CheckEnabled(c.Command, c.Selection), c.Expected);
    }
    // Without the delete right.
    TUsersList t;
    // The same row could be deleted in the first case of the table, so the missing right alone
    // explains the refusal.
    t.User.Rights.erase(hlrights::users::DeleteUsers);
    EXPECT_FALSE(t.List.CheckEnabled(pmcuDelete, row));
}

// The function is static and needs no list. Without a grouping the caption is empty.
TEST(TreeUsersBase, GroupByCaptions) {
    EXPECT_EQ(TqdHLTreeUsersBase::GetGroupByCaption(hlgbuNone), "");
    EXPECT_EQ(TqdHLTreeUsersBase::GetGroupByCaption(hlgbuUsergroup), "Rechtegruppe");
    EXPECT_EQ(TqdHLTreeUsersBase::GetGroupByCaption(hlgbuCompanysite), "Standort");
}

} // namespace
} // namespace hl
