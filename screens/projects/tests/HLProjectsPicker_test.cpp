// The rules of the project picker: title, list options, filters and the confirmable choice.
#include "screens/projects/HLProjectsPicker.h"

#include <gtest/gtest.h>

namespace hl {

TEST(ProjectsPicker, TitleOptionsAndFilters) {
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
    THLProjectPickerPresenter picker(list, dopAllowTimeAccountsOnly, "");
    THLProjectPickerFilters filters;
    filters.Search = "Dach";
    filters.Status = 1;
    filters.Team = true;
    filters.Client_Nr = "{C}";
    filters.User_Nr = "{U}";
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
    TProjectRec client;
    client.Nodetype = ntClient;
    client.Timeaccount = true;
    EXPECT_FALSE(picker.OkEnabled(&client));
    EXPECT_FALSE(picker.OkEnabled(nullptr));
}

} // namespace hl
