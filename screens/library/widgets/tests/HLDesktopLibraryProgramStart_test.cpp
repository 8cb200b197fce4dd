// labels: sqlite startup ui
// The library as horasync installs it, in a test program of its own (the start-up step runs once per process): the
// start-up step, the program's connection opened on the database, the program's context of the windows and the
// library installed over it; the test writes rows and stored settings only. What the windows decide on follows the
// database: the context carries the stored system settings and a user settings object, a print takes the stored
// company name, logo and address line, mail goes through the stored mail account, the built-in absence types
// are named and cannot be deleted, a user-defined project state is named and offered in the state menus. A user of the
// administrators' group, read from the users table as a login reads him, holds his rights by that group: he deletes
// another user's time entry, starts a time measurement through the lists' start request and opens a new quote
// through the project list's opener.
#include "screens/library/widgets/HLDesktopLibrary.h"

#include "data/HLConfigGlobal.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/HLEmail.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/HLFuncsTimestampOps.h"
#include "model/HLItemChanged.h"
#include "reporting/HLFRReportCreation.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/projects/HLTreeProjectsBase.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestQt.h"
#include "worktime/WTAbsencetypes.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl {
namespace {

const std::string kAda = "{6C1D2E3F-0001-4000-8000-0000000000A1}";
const std::string kBert = "{6C1D2E3F-0002-4000-8000-0000000000B2}";
const std::string kProject = "{6C1D2E3F-0003-4000-8000-0000000000C3}";
const std::string kClient = "{6C1D2E3F-0004-4000-8000-0000000000D4}";
const std::string kBertsEntry = "{6C1D2E3F-0005-4000-8000-0000000000E5}";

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
        dialog.template_Addressline = "Muster GmbH - Hauptstr. 1 - 12345 Musterstadt";
        dialog.template_Logofilename = "/srv/vorlagen/logo.png";
        dialog.SMTPServerActive = true;
        dialog.SMTPServer = "mail.muster.example";
        dialog.SMTPPort = 587;
        dialog.SMTPDefaultSenderAddress = "buero@muster.example";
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
    // Ada is in the administrators' group (and in no group with rows of rights), Bert booked yesterday on a project
    // that takes times and is assigned to Ada, of a client with a contact (a quote's recipient)
    test::TDataBuilder data(C());
    data.User().Key(kAda).Shortcut("ada").LastName("Admin").Set("active", Variant(1)).Insert();
    data.User().Key(kBert).Shortcut("bert").LastName("Kollege").Set("active", Variant(1)).Insert();
    test::TAnyRow(C(), "userusergroups", "userusergroup_nr")
        .Set({{"usergroup_nr", Variant(std::string(HLAdministratorsUsergroupNr))}, {"user_nr", Variant(kAda)}})
        .Insert();
    data.Client().Key(kClient).Name("Kunde").Insert();
    data.Contact(kClient).Name("Ansprechpartner").Insert();
    data.Project()
        .Key(kProject)
        .Name("Laufend")
        .Main()
        .Set({{"client_nr", Variant(kClient)}, {"timeaccount", Variant(1)}, {"state", Variant(0)}})
        .Insert();
    data.UserProject(kAda, kProject).Insert();
    const TDateTime yesterday = Date() - 1 + 9.0 / 24;
    data.TimeEntry(kBert, kProject)
        .Key(kBertsEntry)
        .Day(DateOf(yesterday))
        .From(yesterday)
        .Till(yesterday + 1.0 / 24)
        .Minutes(60)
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

    // the company data a print takes, and the system's mail account
    const THLFRCreateSettings print = HLFRSettingsOf(context->Settings.System);
    EXPECT_EQ(print.CompanyName, "Muster GmbH");
    EXPECT_EQ(print.LogoFile, "/srv/vorlagen/logo.png");
    EXPECT_EQ(HLFRAddressLine(print), "Muster GmbH - Hauptstr. 1 - 12345 Musterstadt");
    const THLEmailAccount mail = HLEmailAccountOfSystemSettings();
    EXPECT_TRUE(mail.Active);
    EXPECT_EQ(mail.Server, "mail.muster.example");
    EXPECT_EQ(mail.Port, 587);
    EXPECT_EQ(mail.DefaultSenderAddress, "buero@muster.example");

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
    EXPECT_TRUE(HLProjectsStateOffered(100)) << "the state menus offer the stored user-defined state";

    // the windows' context of a user read as a login reads him: his rights from his groups
    fLibrary.reset();
    THLUserContext ada;
    ASSERT_TRUE(HLLoadUserContext(ada, kAda, *adcMain));
    const auto adas = std::make_shared<const THLDesktopContext>(HLDesktopContextOfProgram(ada, nullptr));
    fLibrary = HLInstallDesktopLibrary(adas);
    EXPECT_TRUE(adas->HasRight(hlrights::DeleteTimestampsOfOthers));
    EXPECT_FALSE(adas->HasRight(hlrights::AnonymizeUsers)) << "the one right the group does not give";

    // "Löschen" of another user's entry
    EXPECT_TRUE(CancelTimestamp(*adcMain, adas->User.Context(), *adas->Settings.System, kBertsEntry, std::string(),
                                std::string(), false, 0, std::string()));
    THLDBParams entry;
    entry.Add("nr", Variant(kBertsEntry));
    EXPECT_EQ(Count("select count(*) from times where times_nr = :nr and storniert is not null", entry), 1);

    // a list's start request starts the time measurement on the project
    HLItemChanged(hlitStartProject, hlicsNone, kProject);
    QCoreApplication::processEvents();
    EXPECT_EQ(GetRunningProjectNr(*adcMain, kAda), kProject);

    // the project list's "Neues Angebot" opens the quote window
    const THLDesktopServices& services = *fLibrary->Context()->Services;
    ASSERT_TRUE(services.NewQuote);
    (*services.NewQuote)(nullptr, kClient, kProject); // a window of its own: nothing is saved yet
    int quotes = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* quote = qobject_cast<TfrmQuoteEdit*>(w); quote && quote->isVisible()) {
            ++quotes;
            quote->close();
        }
    EXPECT_EQ(quotes, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LibraryProgramStart, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl
