// labels: sqlite
// The report functions read what the report is made for: the program runs on its database with its user logged in,
// and a report made for another user on a second database (as the server prints for a token's user) names that
// database's users, clients, projects and contacts, takes the captions of its user-defined fields and its system
// settings, shows times as its user shows them, and hides every other name when users are anonymised.
#include "reporting/HLFRFunctions.h"

#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsPaymentCodes.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "reporting/engine/HLRPReport.h"
#include "reporting/engine/HLRPTemplate.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::reporting {
namespace {

using patchlevel::Id;

const std::string kAnna = Id(1), kErik = Id(2), kCarl = Id(3), kClient = Id(5), kProject = Id(6), kContact = Id(7);

// The rows both databases hold under the same keys, with the names of one of them.
void WriteRows(THLADConnection* c, const std::string& suffix) {
    TDataBuilder data(c);
    data.User().Key(kAnna).Shortcut("anna").FirstName("Anna").LastName("Berg").Set("active", 1).Insert();
    data.User().Key(kErik).Shortcut("erik").FirstName("Erik").LastName("Ast" + suffix).Set("active", 1).Insert();
    data.User().Key(kCarl).Shortcut("carl").FirstName("Carl").LastName("Dorn").Set("active", 1).Insert();
    data.Client().Key(kClient).Name("Kunde " + suffix).Number(7).Set("vatid", "DE" + suffix).Insert();
    data.Project(kClient).Key(kProject).Main().Name("Bau " + suffix).Number("P-" + suffix).Insert();
    data.Contact(kClient).Key(kContact).Name("Kontakt" + suffix).Set("firstname", "Max").Insert();
    ASSERT_TRUE(HLWriteUserdefFields({"Farbe " + suffix}, "userfields", *c));
}

class ReportFunctionsContext : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        // The second database starts as a copy of the first at the program's level.
        fOtherFile = (std::filesystem::path(fSQLiteFile).parent_path() / "other.sqlite").string();
        std::filesystem::copy_file(fSQLiteFile, fOtherFile);
        fOther = Open(HLDBParamsSQLite(fOtherFile, "", "", "", true));
        WriteRows(C(), "Eins");
        WriteRows(fOther.get(), "Zwei");
        Commit();
        // The second database's settings and its user's own, as their dialogs write them there (before the program
        // starts: a settings write makes the program's settings follow the row written); his context on it as the
        // server keeps it for his token.
        TSysConfiguration dialog;
        ASSERT_TRUE(dialog.ReadConfig(true, fOther.get()));
        dialog.company_besr = "222222";
        ASSERT_TRUE(dialog.WriteConfig(true, fOther.get()));
        TConfiguration own;
        own.ReadConfig(kCarl, fOther.get());
        own.TimesDecimal = true;
        own.TimesDecimalDigits = 1;
        ASSERT_TRUE(own.WriteConfig(kCarl, fOther.get()));
        ASSERT_TRUE(fOtherSystem.ReadConfig(true, fOther.get()));
        ASSERT_TRUE(fOtherUser.ReadConfig(kCarl, fOther.get()));
        ASSERT_TRUE(HLLoadUserContext(fCarl, kCarl, *fOther));
        fCarl.Settings = &fOtherSystem;
        fCarl.UserSettings = &fOtherUser;

        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.company_besr = "111111"; });
        fStart->WriteUserSettings(kAnna, [](TConfiguration& u) { u.TimesDecimal = false; });
        fDesktop = std::make_unique<THLDesktopContext>(fStart->Context(kAnna));
        HLFRRegisterFunctions();
    }
    void TearDown() override {
        HLSetAnonymousNames(false);
        fDesktop.reset();
        fStart.reset();
        if (fOther) fOther->Close();
        fOther.reset();
        PatchlevelDatabase::TearDown();
    }

    // What one expression prints in a report made for the user on the connection.
    static std::string Printed(const std::string& expression, const THLUserContext& user, THLADConnection* c) {
        return PrintedFor(expression, &user, c);
    }
    // The same in a report made for the user given (none: one the program makes for itself).
    static std::string PrintedFor(const std::string& expression, const THLUserContext* user, THLADConnection* c) {
        const std::string json = R"({"name": "f", "pages": [{"name": "Page1", "bands": [{"kind": "reportTitle", )"
                                 R"("name": "t", "height": 1, "objects": [{"name": "m", "text": "<[)" +
                                 expression + R"(]>", "width": 18, "height": 0.5}]}]}]})";
        THLReport report(HLRPLoadTemplate(json));
        report.SetConnection(c);
        report.SetUser(user);
        const std::string text = report.Prepare().PlainText();
        const std::size_t from = text.find('<'), till = text.rfind('>');
        return from == std::string::npos || till == std::string::npos ? text : text.substr(from + 1, till - from - 1);
    }

    std::unique_ptr<TProgramStart> fStart;
    std::unique_ptr<THLDesktopContext> fDesktop;
    std::string fOtherFile;
    std::unique_ptr<THLADConnection> fOther;
    TSysConfiguration fOtherSystem;
    TConfiguration fOtherUser;
    THLUserContext fCarl;
};

TEST_P(ReportFunctionsContext, EachFunctionReadsTheReportsConnectionUserAndSettings) {
    const auto q = [](const std::string& nr) { return "'" + nr + "'"; };
    struct Case {
        std::string Expression, Program, Other;
    };
    const std::vector<Case> cases = {
        {"HLGetUsername(" + q(kErik) + ", false, false)", "Erik AstEins", "Erik AstZwei"},
        {"HLGetUsername(" + q(kErik + ";" + kCarl) + ", false, false)", "Erik AstEins,Carl Dorn",
         "Erik AstZwei,Carl Dorn"},
        {"HLGetClientname(" + q(kClient) + ", false)", "Kunde Eins", "Kunde Zwei"},
        {"HLGetProjectname(" + q(kProject) + ", true, false)", "Kunde Eins » Bau Eins", "Kunde Zwei » Bau Zwei"},
        {"HLGetContactname(" + q(kContact) + ")", "Max KontaktEins", "Max KontaktZwei"},
        {"HLGetContactVATID(" + q(kContact) + ")", "DEEins", "DEZwei"},
        {"HLGetClientNrFromProject(" + q(kProject) + ")", kClient, kClient},
        {"HLGetUserDefFieldnameClients(1)", "Farbe Eins", "Farbe Zwei"},
        {"HLFormatQRReferenceESR('42', true, false)", HLFormatQRReferenceESR("42", true, false, "111111"),
         HLFormatQRReferenceESR("42", true, false, "222222")},
        {"HLMinutesToTimeString(90)", "1:30", "1,50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printed(c.Expression, fDesktop->User.Context(), C()), c.Program) << c.Expression;
        EXPECT_EQ(Printed(c.Expression, fCarl, fOther.get()), c.Other) << c.Expression;
    }
}

// A report the program makes for itself, for nobody, reads no settings: not the program's either.
TEST_P(ReportFunctionsContext, AReportMadeForNobodyReadsNoSettings) {
    const std::string reference = "HLFormatQRReferenceESR('42', true, false)";
    EXPECT_EQ(PrintedFor(reference, nullptr, C()), HLFormatQRReferenceESR("42", true, false, ""));
    EXPECT_NE(PrintedFor(reference, nullptr, C()), Printed(reference, fDesktop->User.Context(), C()))
        << "the program's reference account stays with its user's reports";
}

// Under anonymous names a report shows the real name of the user it is made for only, not that of the program's
// logged-in user.
TEST_P(ReportFunctionsContext, AnonymousNamesSpareOnlyTheReportsUser) {
    HLSetAnonymousNames(true);
    const std::string both = "HLGetUsername('" + kAnna + ";" + kCarl + "', false, false)";
    const std::string forCarl = Printed(both, fCarl, fOther.get());
    EXPECT_EQ(forCarl.rfind("Mitarbeiter ", 0), 0u) << forCarl;
    EXPECT_NE(forCarl.find(",Carl Dorn"), std::string::npos) << forCarl;
    EXPECT_EQ(forCarl.find("Anna"), std::string::npos) << forCarl;
    const std::string forAnna = Printed(both, fDesktop->User.Context(), C());
    EXPECT_EQ(forAnna.rfind("Anna Berg,Mitarbeiter ", 0), 0u) << forAnna;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportFunctionsContext, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl::test::reporting
