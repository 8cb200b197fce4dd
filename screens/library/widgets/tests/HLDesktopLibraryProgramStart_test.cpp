// labels: sqlite startup ui
// The library as horasync installs it, in a test program of its own (the start-up step runs once per process): the
// start-up step, the program's connection opened on the database, the program's context of the windows and the
// library installed over it; the test writes rows and stored settings only. What the windows decide on follows the
// database: the context carries the stored system settings and a user settings object, the built-in absence types
// are named and cannot be deleted, a user-defined project state is named.
#include "screens/library/widgets/HLDesktopLibrary.h"

#include "data/HLConfigGlobal.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "funcs/HLFuncsStateTexts.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestQt.h"
#include "worktime/WTAbsencetypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl {
namespace {

class LibraryProgramStart : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        test::HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fSavedParams = adcMain->ParamsText();
    }
    void TearDown() override {
        fLibrary.reset();
        adcMain->Close();
        adcMain->SetParamsText(fSavedParams);
        HLDBSetMainConnectedHook(nullptr);
        HLConfigFinalize();
        test::patchlevel::PatchlevelDatabase::TearDown();
    }
    std::string fSavedParams;
    std::unique_ptr<THLDesktopLibrary> fLibrary;
};

TEST_P(LibraryProgramStart, TheWindowsDecideOnWhatTheDatabaseHolds) {
    {
        TSysConfiguration dialog; // the settings dialog's copy
        ASSERT_TRUE(dialog.ReadConfig(true, C()));
        dialog.company_name = "Muster GmbH";
        dialog.ModuleActiveInvoice = true;
        ASSERT_TRUE(dialog.WriteConfig(true, C()));
    }
    test::TAnyRow(C(), "absencetypes", "absencetype_nr")
        .Key(std::string(WTAbsencetypeUrlaubNr))
        .Set({{"absencetypename", Variant("Urlaub")}, {"category", Variant(1)}, {"active", Variant(1)}})
        .Insert();
    test::TAnyRow(C(), "projectstates", "projectstate_nr")
        .Set({{"projectstate_id", Variant(100)},
              {"projectstatename", Variant("Wartet auf Kunde")},
              {"Active", Variant(1)}})
        .Insert();
    Commit();

    // as horasync starts: the start-up step, its connection, the windows' context, the library
    HLInitProgramStartupState();
    adcMain->Close();
    adcMain->SetParamsText(fParams);
    adcMain->Open();
    ASSERT_TRUE(adcMain->Connected());
    const auto context =
        std::make_shared<const THLDesktopContext>(HLDesktopContextOfProgram(THLUserContext(), nullptr));
    fLibrary = HLInstallDesktopLibrary(context);

    ASSERT_NE(context->Settings.System, nullptr);
    ASSERT_NE(context->Settings.User, nullptr) << "the library's time measurement and quote need them";
    EXPECT_EQ(context->Settings.System->company_name, "Muster GmbH");
    EXPECT_TRUE(context->Modules.Invoice);

    // the built-in absence types are known at once: named, and protected from deletion
    int vacations = 0;
    for (const auto& [nr, type] : *gWTAbsencetypeCache.Snapshot()) {
        if (type.category != wtatcVacation) continue;
        ++vacations;
        EXPECT_TRUE(IsAbsencetypeProtected(nr)) << type.absencetypename;
        EXPECT_EQ(GetAbsencetypeName(nr, false), type.absencetypename);
    }
    EXPECT_GT(vacations, 0) << "the absence types were read at start";
    EXPECT_EQ(HLGetProjectstateText(100), "Wartet auf Kunde");
}

INSTANTIATE_TEST_SUITE_P(Kinds, LibraryProgramStart, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl
