// labels: postgres ui
// The sweep (HLDesktopLibrarySweep.h) of the workgroup pages with the library installed, on a kind of database that
// keeps a workgroup mode (SQLite keeps none): the user dialog opened by record type has the workgroups' page, and
// every enabled entry of the workgroup list of the project dialog's page "Arbeitsgruppen" shows an effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"

#include <QTabWidget>

#include <algorithm>

namespace hl::test::library {
namespace {

const TSwept kSwept({"Projekt|Arbeitsgruppen"});

// Every module on as the program starts with it, and Anna records her work times too: the user dialog shows the
// workgroups' and the work-time pages.
class SweepWorkgroups : public Sweep {
protected:
    void BeforeInstall() override {
        ModulesOn();
        RecordWorktime();
    }
};

// The user dialog opened by record type (from a project, a time entry, a call) has the pages of the one the user
// list opens: its workgroups' page in the multi-workgroup mode.
TEST_P(SweepWorkgroups, TheUserDialogOpenedByRecordTypeHasTheWorkgroupsPage) {
    ASSERT_TRUE(WriteWorkgroups(hlwmMultiWorkgroup));
    std::vector<std::string> pages;
    fModals->Steps.push_back([&pages](QWidget& modal) {
        if (auto* form = qobject_cast<TFrmUserEdit*>(&modal))
            for (int i = 0; i < form->Pages()->count(); ++i)
                if (form->Pages()->isTabVisible(i)) pages.push_back(form->Pages()->tabText(i).toStdString());
        TModalScript::Reject(modal);
    });
    HLOpenDialogOfItem(nullptr, hlitUser, Id(1));
    EXPECT_NE(std::find(pages.begin(), pages.end(), "Arbeitsgruppen"), pages.end()) << ::testing::PrintToString(pages);
}

TEST_P(SweepWorkgroups, ProjectDialogWorkgroupListEveryEnabledEntryShowsAnEffect) {
    THLDBParams p;
    p.Add("wg", Variant(Id(40)));
    p.Add("member", Variant(Id(41)));
    p.Add("anna", Variant(Id(1)));
    Exec("insert into workgroups (workgroup_nr, groupname, isdefault) values (:wg, 'Montage', 0)", p);
    Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:member, :wg, :anna)", p);
    Commit();
    ASSERT_TRUE(WriteWorkgroups(hlwmMultiWorkgroup));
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

INSTANTIATE_TEST_SUITE_P(Kinds, SweepWorkgroups, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("PG"); });

} // namespace
} // namespace hl::test::library
