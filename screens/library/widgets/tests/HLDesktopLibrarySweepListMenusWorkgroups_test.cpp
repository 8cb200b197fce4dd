// labels: postgres sqlite ui
// The menu tables (HLDesktopLibrarySweepListMenus.h) of the workgroup pages, which the project and the user dialog
// show only where the database works in a workgroup mode (never on SQLite): the project dialog's workgroups and Anna's
// dialog's workgroups on the workgroup "Bau", for Anna with every right and without the gating ones.
#include "screens/library/widgets/tests/HLDesktopLibrarySweepListMenus.h"

#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/users/widgets/FormUserEdit.h"

namespace hl::test::library {
namespace {

std::unique_ptr<QWidget> ProjectDialogOf(Sweep& s) {
    return s.OpenProjectDialog(true);
}
// Anna's dialog with the environment the library gives the user dialogs of every window.
std::unique_ptr<QWidget> UserDialogOf(Sweep& s) {
    return HLMakeUserEdit(nullptr, Id(1), "", "", *s.Connection(), HLUsersListDialogsFor(s.Context()));
}
const std::vector<TSweepRow>& WorkgroupPageRows() {
    static const std::vector<TSweepRow> rows = {
        {"Projekt", "Arbeitsgruppen", ProjectDialogOf},
        {"Mitarbeiter", "Arbeitsgruppen", UserDialogOf},
    };
    return rows;
}
const TMenuRows kWorkgroupPageRows(&WorkgroupPageRows);

// Deleted only where the members are listed; made the main workgroup of the dialog's project or user; in the user's
// dialog (no project) also the default for new users.
std::vector<TListMenu> WorkgroupPageMenus() {
    const std::vector<TMenuItem> workgroup = {
        {"Bearbeiten", kOn, kOn},
        {"Neue Arbeitsgruppe", kOn, kOn},
        {"Löschen", kGreyed, kGreyed},
        {"Beschreibung ändern", kOn, kOn},
    };
    std::vector<TMenuItem> project = workgroup, user = workgroup;
    project.push_back({"Als Hauptarbeitsgruppe für dieses Projekt festlegen", kOn, kOn});
    project.push_back({"Als Hauptarbeitsgruppe für diesen Mitarbeiter festlegen", kGone, kGone});
    project.push_back({"Als Standard-Arbeitsgruppe für neue Mitarbeiter festlegen", kGone, kGone});
    user.push_back({"Als Hauptarbeitsgruppe für dieses Projekt festlegen", kGone, kGone});
    user.push_back({"Als Hauptarbeitsgruppe für diesen Mitarbeiter festlegen", kOn, kOn});
    user.push_back({"Als Standard-Arbeitsgruppe für neue Mitarbeiter festlegen", kOn, kOn});
    return {{"Projekt|Arbeitsgruppen", "", Id(88), project}, {"Mitarbeiter|Arbeitsgruppen", "", Id(88), user}};
}

class SweepListMenusWorkgroups : public SweepListMenus {};
class SweepListMenusWorkgroupsWithheld : public SweepListMenusWithheld {};

TEST_P(SweepListMenusWorkgroups, TheWorkgroupPagesGiveEveryItemOfAWorkgroup) {
    if (Sys().WorkgroupMode != hlwmMultiWorkgroup)
        GTEST_SKIP() << "SQLite has no workgroup modes: the case runs on PostgreSQL";
    ExpectMenus(WorkgroupPageMenus());
}
TEST_P(SweepListMenusWorkgroupsWithheld, TheWorkgroupPagesGiveEveryItemOfAWorkgroup) {
    if (Sys().WorkgroupMode != hlwmMultiWorkgroup)
        GTEST_SKIP() << "SQLite has no workgroup modes: the case runs on PostgreSQL";
    ExpectMenus(WorkgroupPageMenus());
}

const auto kKindName = [](const ::testing::TestParamInfo<THLDBKind>& kind) {
    return std::string(patchlevel::KindName(kind.param));
};
INSTANTIATE_TEST_SUITE_P(Kinds, SweepListMenusWorkgroups, ::testing::Values(hldbSQLite, hldbPostgreSQL), kKindName);
INSTANTIATE_TEST_SUITE_P(Kinds, SweepListMenusWorkgroupsWithheld, ::testing::Values(hldbSQLite, hldbPostgreSQL),
                         kKindName);

} // namespace
} // namespace hl::test::library
