// labels: sqlite ui
// The user dialog's further pages: a new user is saved before another page opens (No keeps the first page), the
// workgroup page shows the stored user's memberships as ticked boxes, and a module switch writes at once.
#include "screens/users/widgets/FormUserEdit.h"

#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/users/widgets/FormUserEditReports.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace hl::test::users {
namespace {

using patchlevel::Id;

class UserEditPages : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fOldSys = SysConfiguration;
        SysConfiguration = &fSys;
        Exec("update workgroups set storniert = :now", {});
        Row("insert into users (user_nr, shortcut, lastname, active, loginmode, hoursday) values (:u, 'BERT', "
            "'Brandt', 1, 0, 8)",
            {{"u", Id(2)}});
        Row("insert into workgroups (workgroup_nr, groupname, isdefault) values (:g, 'Nord', 0)", {{"g", Id(8)}});
        Row("insert into workgroups (workgroup_nr, groupname, isdefault) values (:g, 'Sued', 0)", {{"g", Id(9)}});
        Row("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (:m, :g, :u)",
            {{"m", Id(41)}, {"g", Id(8)}, {"u", Id(2)}});
        fContext->User.Context().UserNr = Id(1);
        fContext->User.Context().Rights = {hlrights::ViewWorkgroups, hlrights::workgroups::SeeAllWorkgroups};
        fEnv.Context = fContext;
        fModules.Reporting = true;
    }
    void TearDown() override {
        if (fOldSys) SysConfiguration = fOldSys;
        PatchlevelDatabase::TearDown();
    }
    void Row(const std::string& sql, std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        ASSERT_TRUE(HLDBExecSql(C(), sql, p, true)) << sql;
    }
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    THLUserEditEnvironment fEnv;
    THLUserEditModules fModules;
    TSysConfiguration fSys;
    TSysConfiguration* fOldSys = nullptr;
};

TEST_P(UserEditPages, ANewUserIsSavedFirstAndTheStoredOneShowsItsPages) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    {
        THLUserEditPresenter presenter(*C(), fEnv);
        presenter.InitNewUser("NEU");
        TFrmUserEdit form(presenter, {});
        form.ShowForm(presenter.DisplayData());
        form.AddPages(std::make_shared<THLUserEditPages>(*C(), fEnv, fModules), *C());
        form.show();
        ASSERT_EQ(form.Pages()->count(), 3); // no times and reports for a new user
        dialogs->Answers = {HLDialogIdNo};
        form.Pages()->setCurrentIndex(1);
        EXPECT_EQ(form.Pages()->currentIndex(), 0);
        ASSERT_FALSE(dialogs->Shown.empty());
        EXPECT_EQ(dialogs->Shown.back().substr(0, dialogs->Shown.back().find('|')), "Änderungen speichern");
    }

    THLUserEditPresenter presenter(*C(), fEnv);
    ASSERT_TRUE(presenter.LoadUser(Id(2)));
    TFrmUserEdit form(presenter, {});
    form.ShowForm(presenter.DisplayData());
    form.AddPages(std::make_shared<THLUserEditPages>(*C(), fEnv, fModules), *C());
    form.show();
    ASSERT_EQ(form.Pages()->count(), 3);
    EXPECT_EQ(form.Pages()->tabText(1), "Arbeitsgruppen");
    EXPECT_EQ(form.Pages()->tabText(2), "Zusatzmodule");
    form.Pages()->setCurrentIndex(1);
    EXPECT_EQ(form.Pages()->currentIndex(), 1);
    auto* list = form.findChild<TqdHLTreeWorkgroups*>("vtvWorkgroups");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(HLWorkgroupsTreeDump(list->Core().Nodes()), "W Nord [x]\nW Sued\n");

    form.Pages()->setCurrentIndex(2);
    QCheckBox* reporting = nullptr;
    for (QCheckBox* box : form.Pages()->widget(2)->findChildren<QCheckBox*>())
        if (box->text() == "Externes Reporting aktivieren") reporting = box;
    ASSERT_NE(reporting, nullptr);
    EXPECT_EQ(form.Pages()->widget(2)->findChildren<QCheckBox*>().size(), 1); // telephony and Outlook are off
    reporting->click();
    THLDBParams p;
    p.Add("u", Variant(Id(2)));
    EXPECT_EQ(Count("select count(*) from users where hasreporting = 1 and user_nr = :u", p), 1);
}

// The "Reports" page of the own record: entering it builds the report and shows its pages; the attendance overview
// offers the month; another user's record without a right to see his times shows the message and no report.
TEST_P(UserEditPages, TheReportsPageBuildsTheChosenReport) {
    if (IsSkipped() || HasFatalFailure()) return;
    HLTestApplication();
    TInstalledDialogs<TRecordingHeadlessDialogs> dialogs;
    fContext->User.Context().UserNr = Id(2);
    THLUserEditPresenter presenter(*C(), fEnv);
    ASSERT_TRUE(presenter.LoadUser(Id(2)));
    TFrmUserEdit form(presenter, {});
    form.ShowForm(presenter.DisplayData());
    form.AddPages(std::make_shared<THLUserEditPages>(*C(), fEnv, fModules), *C());
    form.show();
    auto* reports = static_cast<TFrmUserEditReports*>(form.ReportsPage());
    ASSERT_NE(reports, nullptr);
    const int page = form.Pages()->indexOf(reports);
    EXPECT_EQ(form.Pages()->tabText(page), "Reports");
    form.Pages()->setCurrentIndex(page);
    ASSERT_NE(reports->Report(), nullptr);
    EXPECT_GT(reports->PageCount(), 0);
    EXPECT_TRUE(reports->paReportFilterMonth->isHidden());
    reports->edReportFilterYear->setValue(2025);
    reports->cbReports->setCurrentIndex(1); // "Übersicht Kommt/Geht"
    EXPECT_FALSE(reports->paReportFilterMonth->isHidden());
    ASSERT_NE(reports->Report(), nullptr);
    EXPECT_NE(reports->Report()->VariableValue("reporttitle").AsString().find("2025"), std::string::npos);

    // Bert looked at by another user without the right to see times.
    fContext->User.Context().UserNr = Id(1);
    reports->RecalcReports();
    EXPECT_TRUE(
        dialogs->WasShown("Rechtesystem", "Sie haben keine Berechtigung die Zeiten dieses Mitarbeiters zu sehen."));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserEditPages, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::users
