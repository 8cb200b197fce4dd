// labels: sqlite ui
// The user picker of the project dialog's users tab ("Mitarbeiter zuordnen") on a new SQLite database, whose
// workgroups module is on while the database has no workgroup mode: it offers every user not yet assigned to the
// project, and the users picked are assigned.
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestProgramStartFixture.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hl::test::projectuserpicker {
namespace {

using patchlevel::Id;

class ProjectUserPicker : public ProgramStartDatabase {
protected:
    // Anna leads the team project "Neubau" and is assigned to it; Bert and Carla are not.
    void Rows(TDataBuilder& data) override {
        data.UserWithRights(Id(1), "anna",
                            {hlrights::ViewProject, hlrights::EditProject, hlrights::SeeProjectsOfCompany,
                             hlrights::AssignProjectToUser, hlrights::SeeUsersOfCompany});
        // Bert saved without a main workgroup, Carla's of another workgroup than the one that made the project
        data.User()
            .Key(Id(2))
            .Shortcut("bert")
            .FirstName("Bert")
            .LastName("Krämer")
            .Set("active", 1)
            .Set("mainworkgroup_nr", Variant())
            .Insert();
        data.User()
            .Key(Id(3))
            .Shortcut("carla")
            .FirstName("Carla")
            .LastName("Lenz")
            .Set("active", 1)
            .Set("mainworkgroup_nr", Id(9))
            .Insert();
        data.Client().Key(Id(5)).Insert();
        data.Project(Id(5))
            .Key(Id(21))
            .Main()
            .Name("Neubau")
            .Set({{"teamproject", 1}, {"user_nr", Id(1)}, {"state", 0}, {"accountmode", 2}, {"timeaccount", 1}})
            .Set("projecttype_nr", std::string(HLEmptyGuid)) // "none" as the program writes it
            .Set("lastchange", Variant::FromDateTime(Now()))
            .Insert();
        data.UserProject(Id(1), Id(21)).Key(Id(31)).Insert();
    }

    // The users of the test the picker offers (the built-in administrator left out), read from its list; the one
    // given is picked (none: Cancel).
    struct TPicked {
        std::vector<std::string> Offered;
        bool Opened = false;
    };
    TPicked AssignThroughTheDialog(const std::string& pick) {
        TPicked result;
        TModalScript modals;
        // the users tab, its "Mitarbeiter zuordnen" clicked once the dialog waits for the user; the dialog is
        // closed after the picker (the script's default)
        modals.Steps.push_back([&](QWidget& modal) {
            auto* form = qobject_cast<TfrmProjectEdit*>(&modal);
            if (!form) return TModalScript::Reject(modal);
            form->pcMain->setCurrentWidget(form->tsUsers);
            for (int i = 0; i < 200; ++i) {
                QTest::qWait(10);
                for (QAction* a : form->vtvUsers->Toolbar()->actions())
                    if (a->text() == "Mitarbeiter zuordnen" && a->isVisible() && a->isEnabled())
                        return QTimer::singleShot(0, a, &QAction::trigger);
            }
            ADD_FAILURE() << "no \"Mitarbeiter zuordnen\" on the users tab "
                          << form->pcMain->isTabVisible(form->pcMain->indexOf(form->tsUsers)) << " "
                          << form->vtvUsers->Toolbar()->actions().size() << " "
                          << (form->pcMain->currentWidget() == form->tsUsers);
            TModalScript::Reject(modal);
        });
        modals.Steps.push_back([&](QWidget& modal) {
            auto* picker = qobject_cast<TFrmQDHLPickerUser*>(&modal);
            if (!picker) return TModalScript::Reject(modal);
            result.Opened = true;
            for (const THLTreeNode* node : picker->Core().Nodes().All())
                if (node->Key != HLAdminUserNr) result.Offered.push_back(node->Key);
            if (pick.empty() || !picker->Core().Nodes().Find(pick)) return TModalScript::Reject(modal);
            picker->SetHeld(pick);
            picker->ReadList();
            picker->btnOk->click();
        });
        // as the programs open a project: the dialog on the window's context and connection
        THLProjectDialogEnv env;
        env.Context = fStart->ContextPtr(Id(1));
        env.Connection = HLContextConnection(env.Context);
        std::string project = Id(21);
        ShowProjectEdit(nullptr, project, std::string(), std::string(), std::move(env));
        std::sort(result.Offered.begin(), result.Offered.end());
        return result;
    }
    int Assigned(const std::string& user) {
        return Count("select count(*) from userprojects where project_nr = :p and user_nr = :u and storniert is null",
                     THLDBParams::Texts({{"p", Id(21)}, {"u", user}}));
    }
};

TEST_P(ProjectUserPicker, WithoutAWorkgroupModeEveryUserNotAssignedIsOffered) {
    fStart->WriteWorkgroups(true, hlwmMultiWorkgroup); // the module on; SQLite keeps no mode
    ASSERT_TRUE(SysConfiguration->ModuleActiveWorkgroups);
    ASSERT_EQ(SysConfiguration->WorkgroupMode, hlwmOff);
    const TPicked picked = AssignThroughTheDialog(Id(3));
    ASSERT_TRUE(picked.Opened) << "the picker of \"Mitarbeiter zuordnen\"";
    EXPECT_EQ(picked.Offered, (std::vector<std::string>{Id(2), Id(3)})) << "Bert and Carla; Anna is assigned already";
    EXPECT_EQ(Assigned(Id(3)), 1) << "Carla picked is assigned";
    EXPECT_EQ(Assigned(Id(2)), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectUserPicker, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl::test::projectuserpicker
