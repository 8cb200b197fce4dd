// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the embedded lists of the users', workgroups' and calls' windows with
// the library installed: the call log of the client dialog's page "Telefonie" on a call of the client, and the
// workgroup list of the project dialog's page "Arbeitsgruppen" on a workgroup with a member. Every enabled entry of
// their toolbars and context menus must show an effect.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/telephony/widgets/qdHLCTILogTree.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"

#include <QTabWidget>

namespace hl::test::library {
namespace {

// the windows this file sweeps
const TSwept kSwept({"Kunde|Telefonie", "Projekt|Arbeitsgruppen"});

class SweepEmbeddedLists : public Sweep {};

TEST_P(SweepEmbeddedLists, ClientDialogCallLogEveryEnabledEntryShowsAnEffect) {
    THLDBParams p;
    AddCall(p);
    Commit();
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveCTI = true; });
    THLClientEditEnvironment env;
    env.Dialog.Context = fContext;
    env.Dialog.Connection = C();
    TfrmClientEdit form(env);
    ASSERT_TRUE(form.OpenClient(Id(5)));
    form.show();
    form.pcMain->setCurrentWidget(form.tsCti);
    QCoreApplication::processEvents();
    auto* calls = form.tsCti->findChild<TqdHLCTILogTree*>();
    ASSERT_NE(calls, nullptr);
    const auto onCall = [&] {
        if (!calls->Core().Nodes().Find(Id(95))) calls->Tree().Read();
        FocusRow(calls->Tree(), Id(95));
    };
    onCall();
    ASSERT_NE(calls->Core().Nodes().Find(Id(95)), nullptr);
    const std::vector<std::string> silent = SweepList("Kunde|Telefonie", form, calls->Tree(), onCall);
    EXPECT_GT(fTriggered, 5);
    EXPECT_EQ(silent, std::vector<std::string>());
}

TEST_P(SweepEmbeddedLists, ProjectDialogWorkgroupListEveryEnabledEntryShowsAnEffect) {
    THLDBParams p;
    p.Add("wg", Variant(Id(40)));
    p.Add("member", Variant(Id(41)));
    p.Add("anna", Variant(Id(1)));
    Exec("insert into workgroups (workgroup_nr, groupname, isdefault) values (:wg, 'Montage', 0)", p);
    Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:member, :wg, :anna)", p);
    Commit();
    if (!WriteWorkgroups(hlwmMultiWorkgroup))
        GTEST_SKIP() << "SQLite has no workgroup modes, and the sweep counts the changes on SQLite alone";
    const std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(true);
    ASSERT_TRUE(project);
    TfrmProjectEdit& form = *project;
    form.show();
    form.pcMain->setCurrentWidget(form.tsWorkgroups);
    QCoreApplication::processEvents();
    auto* workgroups = static_cast<TqdHLTreeWorkgroups*>(form.tsWorkgroups->findChild<QWidget*>("vtvWorkgroups"));
    ASSERT_NE(workgroups, nullptr);
    const auto onWorkgroup = [&] {
        if (!workgroups->Core().Nodes().Find(Id(40))) workgroups->Tree().Read();
        FocusRow(workgroups->Tree(), Id(40));
    };
    onWorkgroup();
    ASSERT_NE(workgroups->Core().Nodes().Find(Id(40)), nullptr);
    const std::vector<std::string> silent = SweepList("Projekt|Arbeitsgruppen", form, workgroups->Tree(), onWorkgroup);
    EXPECT_GT(fTriggered, 3);
    EXPECT_EQ(silent, std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepEmbeddedLists, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
