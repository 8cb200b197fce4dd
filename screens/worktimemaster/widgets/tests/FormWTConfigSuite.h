#pragma once
// The work-time settings dialog through its widget on a database at the program's level: the tabs by right and
// the page shown first, each list read again whenever its tab is shown, the panels of the settings page following
// clicks, the save through "&Speichern", and the page kept after "Abbruch". One test file per kind instantiates
// the suite.
#include "screens/worktimemaster/widgets/FormWTConfig.h"
#include "screens/worktimemaster/widgets/FormWTRuleEdits.h"

#include "data/HLConfigGlobal.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/widgets/qdWTTreeAbsencetypes.h"
#include "screens/worktimemaster/widgets/qdWTTreeOrgLists.h"
#include "screens/worktimemaster/widgets/qdWTTreeRules.h"
#include "screens/worktimemaster/widgets/qdWTTreeStampcards.h"
#include "screens/worktimemaster/widgets/qdWTTreeWorkmodelDays.h"
#include "screens/worktimemaster/widgets/qdWTTreeWorkmodelWeeks.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestModals.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "worktime/WTFuncsCaches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtmaster {

using patchlevel::Id;

class WTConfigWidget : public patchlevel::PatchlevelDatabase {
protected:
    std::unique_ptr<TProgramStart> fStart;
    std::shared_ptr<const THLDesktopContext> fContext;
    THLUserContext fUser; // the logged-in user, whom the settings' gates ask
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        HLTestApplication();
        TDataBuilder(C()).User().Key(Id(21)).LastName("Ich").Set({{"active", 1}}).Insert();
        GrantRights(C(), Id(21),
                    {hlrights::WorktimeSystemSettings, hlrights::ViewCompanysite, hlrights::ViewDepartment});
        Commit();
        C()->HLUserNr = Id(21);
        fStart = std::make_unique<TProgramStart>(*C());
        LogIn();
        WTCreateCaches();
    }
    void TearDown() override {
        fContext.reset();
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // I log in again, as the program reads me at login: my row, the rights of my groups, my own settings.
    void LogIn() {
        fContext = fStart->ContextPtr(Id(21));
        fUser = fContext->User.Context();
    }
    void Grant(const std::vector<std::string>& rights) {
        GrantRights(C(), Id(21), rights);
        Commit();
        LogIn();
    }
    void Withdraw(const std::vector<std::string>& rights) {
        WithdrawRightsByRules(C(), Id(21), rights);
        Commit();
        LogIn();
    }
    // A click on the button's indicator (a radio button takes clicks only on its indicator and text).
    static void Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // The dialog as the settings command opens it: on its own copy of the database's settings, in my context.
    std::unique_ptr<TfrmWTConfig> Open(int page) {
        fDialogSettings.push_back(std::make_unique<TSysConfiguration>());
        auto form = std::make_unique<TfrmWTConfig>(nullptr, *C(), fUser, *fDialogSettings.back(), page, fContext);
        form->LoadSettings();
        return form;
    }
    std::vector<std::unique_ptr<TSysConfiguration>> fDialogSettings; // outlive the forms
    // A copy of the test database in the folder, opened as a database of its own.
    auto OtherDatabase(const TempDir& folder) {
        std::string file = folder / "other.sqlite";
        std::filesystem::copy_file(fSQLiteFile, file);
        return OpenTestConnection(HLDBParamsSQLite(file, "", "", "", true));
    }
    // The program's own connection for the life of the object, as the program holds it.
    struct TMainConnection {
        THLADConnection* Saved = adcMain;
        explicit TMainConnection(THLADConnection* c) { adcMain = c; }
        ~TMainConnection() { adcMain = Saved; }
        TMainConnection(const TMainConnection&) = delete;
        TMainConnection& operator=(const TMainConnection&) = delete;
    };
};

TEST_P(WTConfigWidget, TabsByRightAndTheFirstPage) {
    if (IsSkipped()) GTEST_SKIP();
    auto form = Open(wtcpWorkmodels);
    for (int page = 0; page < wtcpCount; ++page) {
        const bool shown = page == wtcpAbsencetypes || page == wtcpCompanysites || page == wtcpDepartments ||
                           page == wtcpGlobalSettings;
        EXPECT_EQ(form->pcSystem->isTabVisible(page), shown) << page;
    }
    EXPECT_EQ(form->pcSystem->currentIndex(), wtcpAbsencetypes) << "the work models are hidden: the first usable tab";
    EXPECT_EQ(form->pcSystem->tabText(wtcpGlobalSettings), "Systemeinstellungen");
    auto second = Open(wtcpDepartments);
    EXPECT_EQ(second->pcSystem->currentIndex(), wtcpDepartments);
}

TEST_P(WTConfigWidget, EachTabReadsItsListWheneverShown) {
    if (IsSkipped()) GTEST_SKIP();
    auto form = Open(wtcpCompanysites);
    int reads = 0;
    THLConnection counting = form->vtvCompanysites->Core().ReadFinished.Connect([&reads] { ++reads; });
    for (int page : {wtcpDepartments, wtcpCompanysites, wtcpGlobalSettings, wtcpCompanysites})
        form->pcSystem->setCurrentIndex(page);
    EXPECT_EQ(reads, 2);
}

// The page "Abteilungen" lists the departments of every site, and a user who may create departments makes one there.
TEST_P(WTConfigWidget, TheDepartmentsPageListsEverySitesDepartments) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("insert into companysites (companysite_nr, sitename, active) values (:s, 'Nord', 1)",
         THLDBParams::Texts({{"s", Id(31)}}));
    Exec("insert into departments (department_nr, companysite_nr, departmentname, active) values (:d, :s, 'Lager', 1)",
         THLDBParams::Texts({{"d", Id(41)}, {"s", Id(31)}}));
    Commit();
    Grant({hlrights::NewDepartment});
    auto form = Open(wtcpCompanysites);
    form->pcSystem->setCurrentIndex(wtcpDepartments);
    const THLTreeNode* lager = form->vtvDepartments->Core().Nodes().Find(Id(41));
    ASSERT_NE(lager, nullptr) << "the department of the site is listed";
    EXPECT_EQ(lager->Value(0), "Lager");
    EXPECT_TRUE(form->vtvDepartments->Commands().CheckEnabled(pmcdpNew)) << "\"Neu\" makes a department";
}

// The overtime rule offers the cut-off periods the month closing applies, "Aus" and "Monat"; a rule stored with a
// longer period shows the month.
TEST_P(WTConfigWidget, TheOvertimeRuleCutsOffByTheMonthOnly) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("insert into overtimerules (overtimerule_nr, rulename, active, cuthours, cuthoursmode, creator_nr) values "
         "(:o, 'Halbjahr', 1, 20, 3, :u)",
         THLDBParams::Texts({{"o", Id(51)}, {"u", Id(21)}}));
    Commit();
    TfrmOvertimeruleEditWT form(nullptr, *C(), fUser);
    ASSERT_TRUE(form.OpenEdit(Id(51)));
    form.show(); // the record shows with the dialog
    QCoreApplication::processEvents();
    ASSERT_EQ(form.edRulename->text(), "Halbjahr");
    QStringList offered;
    for (int i = 0; i < form.cbCutHoursMode->count(); ++i) offered << form.cbCutHoursMode->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Aus", "Monat"}));
    EXPECT_EQ(form.cbCutHoursMode->currentText(), "Monat");
}

TEST_P(WTConfigWidget, ThePagesHideThePrintButtonsAndCtrlPStillPrints) {
    if (IsSkipped()) GTEST_SKIP();
    Exec("insert into companysites (companysite_nr, sitename, active) values (:s, 'Nord', 1)",
         THLDBParams::Texts({{"s", Id(31)}}));
    Commit();
    auto form = Open(wtcpDepartments);
    form->pcSystem->setCurrentIndex(wtcpCompanysites);
    TqdHLListCore& core = form->vtvCompanysites->Core();
    ASSERT_EQ(form->vtvCompanysites->Kit().Kit.RecordCount(), 1);
    const auto print = std::find_if(core.Commands.begin(), core.Commands.end(),
                                    [](const THLListCommand& c) { return c.Id == pmccsPrint; });
    ASSERT_NE(print, core.Commands.end());
    EXPECT_FALSE(print->Visible(core)) << "no print button on the page";
    EXPECT_EQ(print->Style, hlcsDropDown);
    ASSERT_FALSE(print->Menu(core).empty());
    EXPECT_EQ(print->Menu(core).front().Caption, "Aktuelle Ansicht drucken");
    EXPECT_TRUE(core.HasOption(hlopActionDisabledExport));
    int printed = 0;
    form->vtvCompanysites->Kit().Kit.PrintList = [&printed](bool) { return ++printed > 0; };
    QTest::keyClick(form->vtvCompanysites->Tree().View(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1) << "Ctrl+P with the view right";
    // Every list of the dialog that has a print command hides its button.
    for (TqdHLListCore* list :
         {&form->vtvBreaktimerules->Core(), &form->vtvOvertimerules->Core(), &form->vtvAbsencetypes->Core(),
          &form->vtvDepartments->Core(), &form->vtvWorkplaces->Core(), &form->vtvStampcards->Core(),
          &form->vtvWorkmodels->Core(), &form->vtvWorkmodelsDay->Core()})
        EXPECT_TRUE(list->HasOption(hlopActionDisabledPrint)) << list->Objectname;
}

TEST_P(WTConfigWidget, PanelsFollowTheClicksAndSaveStoresThem) {
    if (IsSkipped()) GTEST_SKIP();
    auto form = Open(wtcpGlobalSettings);
    form->show();
    Click(form->rbMonthEndClosingAuto);
    EXPECT_FALSE(form->paMonthEndClosingOptions->isEnabled());
    Click(form->rbMonthEndClosingManual);
    EXPECT_TRUE(form->paMonthEndClosingOptions->isEnabled());
    EXPECT_EQ(form->paApproveTimes->isEnabled(), form->chkbxUseApprovementWorkflow->isChecked());
    form->chkbxUseApprovementWorkflow->setChecked(true);
    EXPECT_TRUE(form->paApproveTimes->isEnabled());
    Click(form->rbManualEntryRangeInactive);
    EXPECT_FALSE(form->edManualEntryRangeDays->isEnabled());
    Click(form->rbManualEntryRangeActive);
    EXPECT_TRUE(form->edManualEntryRangeDays->isEnabled());
    form->edManualEntryRangeDays->setValue(14);
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    TSysConfiguration stored;
    ASSERT_TRUE(stored.ReadConfig(true, C()));
    EXPECT_TRUE(stored.WTManualEntryRangeActive);
    EXPECT_EQ(stored.WTManualEntryRangeDays, 14U);
    EXPECT_EQ(stored.WTMonthEndClosingMode, wtmecmManual);
    EXPECT_TRUE(stored.WTUseApprovementWorkflow);

    Withdraw({hlrights::WorktimeSystemSettings});
    auto locked = Open(wtcpGlobalSettings);
    EXPECT_FALSE(locked->fpSystem->isEnabled()) << "without the settings right the page is read only";
}

TEST_P(WTConfigWidget, CancelKeepsThePageForTheNextOpening) {
    if (IsSkipped()) GTEST_SKIP();
    {
        auto form = Open(wtcpCompanysites);
        form->pcSystem->setCurrentIndex(wtcpDepartments);
        form->rbManualEntryRangeActive->setChecked(true);
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
        form->StoreViewSettings();
    }
    TSysConfiguration stored;
    ASSERT_TRUE(stored.ReadConfig(true, C()));
    EXPECT_FALSE(stored.WTManualEntryRangeActive) << "Abbruch stores nothing of the settings page";
    auto again = Open(-1);
    EXPECT_EQ(again->pcSystem->currentIndex(), wtcpDepartments);
}

// The settings command opens the dialog on the database of its window: it shows and saves that database's settings.
// On another database the program's settings stay as they are; on the program's own the save reaches them.
TEST_P(WTConfigWidget, TheDialogShowsAndSavesTheSettingsOfItsDatabase) {
    if (IsSkipped()) GTEST_SKIP();
    const TempDir folder("hlwtconfigother");
    const auto other = OtherDatabase(folder);
    ASSERT_NE(other, nullptr);
    {
        TSysConfiguration dialog; // that database's settings, as its own settings dialog wrote them
        ASSERT_TRUE(dialog.ReadConfig(true, other.get()));
        dialog.WTManualEntryRangeDays = 30;
        ASSERT_TRUE(dialog.WriteConfig(true, other.get()));
    }
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.WTManualEntryRangeDays = 5; });
    Grant({hlrights::EditConfiguration}); // the command opens the dialog with it
    const TMainConnection main(C());
    const struct {
        const char* Name;
        THLADConnection* Connection;
        int Shown, Saved;
        unsigned ProgramsAfter;
    } cases[] = {
        {"another database", other.get(), 30, 40, 5U},
        {"the program's database", C(), 5, 9, 9U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        int shown = -1;
        TModalScript modals;
        modals.Steps.push_back([&](QWidget& modal) {
            auto* form = qobject_cast<TfrmWTConfig*>(&modal);
            if (!form) return TModalScript::Reject(modal);
            form->LoadSettings(); // as once shown (it loads right after it appears)
            shown = form->edManualEntryRangeDays->value();
            form->edManualEntryRangeDays->setValue(c.Saved);
            QTest::mouseClick(form->btnOk, Qt::LeftButton);
        });
        EXPECT_TRUE(ShowWTConfig(nullptr, wtcpGlobalSettings, c.Connection, &fUser, fContext));
        EXPECT_EQ(shown, c.Shown) << "the dialog shows the settings of its database";
        TSysConfiguration stored;
        ASSERT_TRUE(stored.ReadConfig(true, c.Connection));
        EXPECT_EQ(stored.WTManualEntryRangeDays, static_cast<unsigned>(c.Saved));
        ASSERT_NE(SysConfiguration, nullptr);
        EXPECT_EQ(SysConfiguration->WTManualEntryRangeDays, c.ProgramsAfter);
    }
}

// The work-time lists in memory decide for the program's database: a save in the dialog on it reads them again
// from there; a save on another database leaves them as the program's windows use them.
TEST_P(WTConfigWidget, TheSaveReadsTheWorkTimeListsAgainOnlyOnTheProgramsDatabase) {
    if (IsSkipped()) GTEST_SKIP();
    const TempDir folder("hlwtconfiglists");
    const auto other = OtherDatabase(folder);
    ASSERT_NE(other, nullptr);
    Grant({hlrights::EditConfiguration});
    const TMainConnection main(C());
    const auto listed = [](const std::string& name) {
        for (const auto& rule : gWTBreaktimerules.Snapshot()->breaktimerules)
            if (rule->breakrulename == name) return true;
        return false;
    };
    const struct {
        const char* Name;
        THLADConnection* Connection;
        const char* Key;
        const char* Rule;
        bool Listed; // in the program's list after the save
    } cases[] = {
        {"another database", other.get(), "{00000000-0000-0000-0000-0000000000B1}", "Anderswo", false},
        {"the program's database", C(), "{00000000-0000-0000-0000-0000000000B2}", "Hier", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(WTReadAllFromDatabase(true, true, *C())); // as the program's windows read them
        THLDBParams p;
        p.Add("nr", Variant(std::string(c.Key)));
        p.Add("name", Variant(std::string(c.Rule)));
        std::int64_t rows = 0;
        ASSERT_TRUE(HLDBExecuteParams(
            "insert into breaktimerules (breaktimerule_nr, breakrulename, active) values (:nr, :name, 1)", rows,
            c.Connection, p));
        TModalScript modals;
        modals.Steps.push_back([&](QWidget& modal) {
            auto* form = qobject_cast<TfrmWTConfig*>(&modal);
            if (!form) return TModalScript::Reject(modal);
            form->LoadSettings();
            QTest::mouseClick(form->btnOk, Qt::LeftButton);
        });
        EXPECT_TRUE(ShowWTConfig(nullptr, wtcpGlobalSettings, c.Connection, &fUser, fContext));
        EXPECT_EQ(listed(c.Rule), c.Listed);
    }
}

} // namespace hl::test::wtmaster
