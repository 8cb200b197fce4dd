// The rules of the project picker: title, list options, filters and the confirmable choice.
#include "screens/projects/HLProjectsPicker.h"

#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"

#include <gtest/gtest.h>

#include <set>

namespace hl {

// Checks the project picker's presenter against a real TqdHLTreeProjectsBase, with no dialog open.
// The presenter is built from the list, the option bits and an SQL condition; ApplyOptions and
// BeforeRead write their results into that list, where the test reads them back. Questions about
// visible or enabled controls are answered by return value, from the options, the arguments and
// the user context in the list's environment. The filters kept for next time pass through static
// functions and an ini store.
TEST(ProjectsPicker, TitleOptionsAndFilters) {
    // A given title wins over the default that the options would choose, as the second row shows.
    // Restoring deleted projects changes two things in the list, the option and the display mode,
    // while the main project filter leaves the mode at hldmprSelectProject.
    const struct {
        TDisplayOptionsProject Options;
        const char* Given;
        std::string Title;
        bool MainOnly, Deleted;
        TqdHLDisplayMode Mode;
    } cases[] = {
        {0, "", "Projekt wählen", false, false, hldmprSelectProject},
        {0, "Zeitstempel umbuchen", "Zeitstempel umbuchen", false, false, hldmprSelectProject},
        {dopMainprojectsOnly, "", "Filter auf Hauptprojekt", true, false, hldmprSelectProject},
        {dopShowStornierteProjectsOnly, "", "Gelöschtes Projekt wiederherstellen", false, true, hldmprAssignProjects},
    };
    for (const auto& c : cases) {
        // Each row needs its own list, since ApplyOptions leaves its options, mode and SQL filter
        // in the list and the next row would start from them.
        TqdHLTreeProjectsBase list;
        THLProjectPickerPresenter picker(list, c.Options, "p.timeaccount = 1");
        EXPECT_EQ(picker.Title(c.Given), c.Title);
        picker.ApplyOptions();
        EXPECT_EQ(list.OptionsExt().Contains(hlpoMainprojectsOnly), c.MainOnly) << c.Title;
        EXPECT_EQ(list.OptionsExt().Contains(hlpoShowStornierteProjectsOnly), c.Deleted) << c.Title;
        EXPECT_EQ(list.Displaymode, c.Mode) << c.Title;
        EXPECT_EQ(list.FilterSQL, "p.timeaccount = 1");
    }
    TqdHLTreeProjectsBase list;
    // This option stays in force for the OkEnabled checks further down, which use the same picker.
    THLProjectPickerPresenter picker(list, dopAllowTimeAccountsOnly, "");
    THLProjectPickerFilters filters;
    filters.Search = "Dach";
    filters.Status = 1;
    filters.Team = true;
    filters.Client_Nr = "{C}";
    filters.User_Nr = "{U}";
    // BeforeRead carries the dialog's values into the list's own filter fields and changes their
    // form on the way: status 1 becomes a set holding that one state, and the team flag becomes
    // hlftTeamOnly. It has to run before the list is read, or the read would use the earlier
    // filters.
    picker.BeforeRead(filters);
    EXPECT_EQ(list.FilterText, "Dach");
    EXPECT_EQ(list.FilterStatus, TFilterProjectStates{1});
    EXPECT_EQ(list.FilterTeam, hlftTeamOnly);
    EXPECT_EQ(list.MasterClient_Nr, "{C}");
    EXPECT_EQ(list.MasterUser_Nr(), "{U}");
    // Only a project that takes times may be chosen.
    TProjectRec project;
    project.Nodetype = ntSubProject;
    EXPECT_FALSE(picker.OkEnabled(&project));
    project.Timeaccount = true;
    EXPECT_TRUE(picker.OkEnabled(&project));
    // The client record has Timeaccount set too and is still refused, so the node type counts as
    // well as the flag. A null record, as with no row chosen, is a valid argument and gives false.
    TProjectRec client;
    client.Nodetype = ntClient;
    client.Timeaccount = true;
    EXPECT_FALSE(picker.OkEnabled(&client));
    EXPECT_FALSE(picker.OkEnabled(nullptr));
}

// Which filters and buttons the dialog shows, by its options, the user passed, the clients module and the rights.
TEST(ProjectsPicker, FiltersAndNewButton) {
    // kMe becomes the logged-in user below. Passing that number without dopFilterByUser keeps the
    // user filter hidden, while passing kOther shows it, though disabled.
    constexpr const char* kMe = "{00000000-0000-4000-8000-0000000000E1}";
    constexpr const char* kOther = "{00000000-0000-4000-8000-0000000000E2}";
    const struct {
        const char* Name;
        TDisplayOptionsProject Options;
        std::set<std::string> Rights;
        bool ClientsModule;
        const char* User;
        bool ClientPassed;
        // Shown and enabled are separate answers. Without the ViewClients right the client filter
        // is shown but disabled; without the clients module it is hidden, yet ClientFilterEnabled
        // still returns true, so a caller must ask both.
        bool UserShown, UserEnabled, ClientShown, ClientEnabled, New;
    } cases[] = {
        {"plain", 0, {}, true, "", false, false, false, false, false, false},
        {"by user", dopFilterByUser, {}, true, kMe, false, true, true, false, false, false},
        {"another user", 0, {}, true, kOther, false, true, false, false, false, false},
        {"the user himself", 0, {}, true, kMe, false, false, false, false, false, false},
        {"by client", dopFilterByClient, {hlrights::ViewClients}, true, "", false, false, false, true, true, false},
        {"by client without the right", dopFilterByClient, {}, true, "", false, false, false, true, false, false},
        {"a client passed", 0, {hlrights::ViewClients}, true, "", true, false, false, true, false, false},
        {"no clients module",
         dopFilterByClient,
         {hlrights::ViewClients},
         false,
         "",
         true,
         false,
         false,
         false,
         true,
         false},
        {"may create", 0, {hlrights::CreateSubProject}, true, "", false, false, false, false, false, true},
        {"restoring",
         dopShowStornierteProjectsOnly,
         {hlrights::CreateProject},
         true,
         "",
         false,
         false,
         false,
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        auto context = std::make_shared<THLDesktopContext>();
        THLUserContext user;
        user.UserNr = kMe;
        // The lambda captures this local set by value, so the rights check owns its data and does
        // not depend on the table row. A right missing from the row's set is answered with false.
        const std::set<std::string> rights = c.Rights;
        context->User = THLDesktopUser(user, [rights](const std::string& right) { return rights.count(right) > 0; });
        context->Modules.Clients = c.ClientsModule;
        THLProjectsEnvironment env;
        // The user and the modules are set in the context before the list is built from it, so the
        // list and the presenter find this row's values from the start.
        env.Context = context;
        TqdHLTreeProjectsBase list(env);
        THLProjectPickerPresenter picker(list, c.Options, "");
        EXPECT_EQ(picker.UserFilterVisible(c.User), c.UserShown) << c.Name;
        EXPECT_EQ(picker.UserFilterEnabled(), c.UserEnabled) << c.Name;
        EXPECT_EQ(picker.ClientFilterVisible(c.ClientPassed), c.ClientShown) << c.Name;
        EXPECT_EQ(picker.ClientFilterEnabled(), c.ClientEnabled) << c.Name;
        EXPECT_EQ(picker.NewVisible(), c.New) << c.Name;
    }
}

// The help page, the count and the columns of restoring; the type, status and team filters kept for the next time.
TEST(ProjectsPicker, HelpCountRestoreColumnsAndStoredFilters) {
    TqdHLTreeProjectsBase list;
    // Both presenters share one list and neither calls ApplyOptions, so their different answers
    // come from the options given to the constructor.
    THLProjectPickerPresenter restore(list, dopShowStornierteProjectsOnly, "");
    THLProjectPickerPresenter select(list, 0, "");
    EXPECT_EQ(restore.HelpPage(), "project_undelete.htm");
    EXPECT_EQ(select.HelpPage(), "selector_project.htm");
    EXPECT_EQ(THLProjectPickerPresenter::CountText(12), "Gefundene Projekte: 12");
    // The restore columns need both the restoring option and an empty text; either one alone gives
    // false.
    EXPECT_TRUE(restore.RestoreColumns(""));
    EXPECT_FALSE(restore.RestoreColumns("Projekt wiederherstellen"));
    EXPECT_FALSE(select.RestoreColumns(""));
    // Five columns must be in the set and the project type must not. Any other column could be
    // added without failing this test.
    const TqdHLTreeProjectsColumns columns = THLProjectPickerPresenter::RestoreColumnSet();
    for (TqdHLTreeProjectsColumn c :
         {hlpcProjectname, hlpcProjectnumber, hlpcStorniert, hlpcSubprojectOrder, hlpcStorniertVon})
        EXPECT_TRUE(columns.Contains(c)) << c;
    EXPECT_FALSE(columns.Contains(hlpcProjecttype));

    // The store starts empty, so the first read shows what a user without saved filters gets: no
    // type, index 0 and no team filter.
    TMemIniFile store;
    THLProjectPickerFilters read;
    THLProjectPickerPresenter::ReadFilters(store, read);
    EXPECT_EQ(read.Projecttype_Nr, "");
    EXPECT_EQ(read.StatusIndex, 0);
    EXPECT_FALSE(read.Team);
    THLProjectPickerFilters left;
    left.Projecttype_Nr = "{00000000-0000-4000-8000-0000000000F1}";
    // What is kept is StatusIndex, not the Status value that BeforeRead turns into a state set.
    left.StatusIndex = 3;
    left.Team = true;
    THLProjectPickerPresenter::WriteFilters(store, left);
    THLProjectPickerPresenter::ReadFilters(store, read);
    EXPECT_EQ(read.Projecttype_Nr, left.Projecttype_Nr);
    EXPECT_EQ(read.StatusIndex, 3);
    EXPECT_TRUE(read.Team);
    // Reading the raw entry fixes the section, the key and the text "1" for true. A write and read
    // through the same class would still agree after a rename, but filters already saved would no
    // longer be found.
    EXPECT_EQ(store.ReadString("dialog_FrmQDHLPickerProject", "Filter_Team", ""), "1");
}

} // namespace hl
