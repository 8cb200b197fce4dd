// labels: sqlite
// Printing a report file on a new SQLite database: the template found by its name in the report folder (a path
// given with it does not count), the selection as variables and in the template's bound query, the mandatory
// selections in their order, the default period and the outputs of both ways; the window's context gives the report
// folder, the company data and the user the report is made for.
#include "reporting/HLFRReportFilePrint.h"

#include "core/HLClock.h"
#include "data/HLConfigUser.h"
#include "reporting/tests/HLFRDocumentPrintFixture.h"

namespace hl::test::documentprint {

// Outputs that keep the text of the page printed straight to the printer.
class TText : public TFakeOutputs {
public:
    bool DirectPrint(const THLRPPrepared& pages, const THLDocumentPrintInfo&) override {
        Text = pages.PlainText();
        return true;
    }
    std::string Text;
};

class ReportFilePrint : public DocumentPrint {
protected:
    void SetUp() override {
        DocumentPrint::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteSystem([&](TSysConfiguration& s) {
            s.ReportPath = Templates();
            s.template_Addressline = "Firma Eins, Weg 1";
        });
        TDataBuilder(C())
            .User()
            .Key(kAnna)
            .Shortcut("anna")
            .FirstName("Anna")
            .LastName("Berg")
            .Set("active", 1)
            .Insert();
        WriteTemplate("Projektbericht.json", R"({"name": "Projektbericht",
  "variables": [{"name": "MustFill", "expression": "'user_nr;client_nr;PROJECT_NR'"},
    {"name": "user_nr", "expression": "''"}, {"name": "client_nr", "expression": "''"},
    {"name": "project_nr", "expression": "''"}, {"name": "year", "expression": "''"}],
  "queries": [{"name": "sqlP", "sql": "select projectname from projects where client_nr = :c",
    "params": {"c": "<client_nr>"}}],
  "pages": [{"name": "Page1", "bands": [{"kind": "masterData", "name": "MasterData", "dataSet": "sqlP", "height": 1,
    "objects": [{"kind": "memo", "name": "m", "width": 18, "height": 0.6,
    "text": "[sqlP.\"projectname\"] [year] [projectstatus] [date_start_text]-[date_end_text] [formatdatetime('yyyy-mm-dd', <date_end>)]"}]}]}]})");
    }
    // The context of the window that prints: the program's, in which Anna logged in, printing on the outputs.
    THLDesktopContext Window(THLDocumentPrintOutputs& outputs) { return fStart->Context(kAnna, {.Outputs = &outputs}); }
    const std::string kAnna = Id(1);
};

TEST_P(ReportFilePrint, MandatorySelectionsInTheirOrder) {
    struct Case {
        std::string user, client, project;
        int result;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"", kClient, "", rfrUserMissing, "Pflichteingabe|Bitte wählen Sie erst einen Mitarbeiter aus."},
        {Id(1), "", "", rfrClientMissing, "Pflichteingabe|Bitte wählen Sie erst einen Kunden aus."},
        {Id(1), kClient, "", rfrSubprojectMissing, "Pflichteingabe|Bitte wählen Sie erst ein Unterprojekt aus."},
    };
    for (const Case& c : cases) {
        fDialogs->Shown.clear();
        EXPECT_EQ(PrintReportFile(Window(*fOutputs), "Projektbericht.fr3", true, c.user, c.client, "", c.project, 0, 0,
                                  0, 0, *C()),
                  c.result);
        EXPECT_EQ(fDialogs->Shown, std::vector<std::string>{c.message});
        EXPECT_TRUE(fOutputs->Printed.empty());
    }
}

TEST_P(ReportFilePrint, TheSelectionFillsTheReportAndGoesToTheDialog) {
    // A path of a folder that no longer exists: the name is found in the report folder.
    EXPECT_EQ(PrintReportFile(Window(*fOutputs), "/nirgends/Projektbericht.fr3", true, Id(1), kClient, "", kProject,
                              EncodeDate(2026, 3, 5), 0, 0, 2, *C()),
              rfrPrinted);
    ASSERT_EQ(fOutputs->Printed, std::vector<std::string>{"Projektbericht|Projektbericht|1"});
    EXPECT_EQ(PrintReportFile(Window(*fOutputs), "Fehlt.fr3", true, Id(1), kClient, "", kProject, 0, 0, 0, 0, *C()),
              rfrNotFound);
    EXPECT_EQ(fDialogs->Shown.back(), "Reportdruck|Report nicht gefunden.\r\n\r\nFehlt.fr3");
}

TEST_P(ReportFilePrint, TheValuesOfThePrintedPage) {
    auto out = std::make_shared<TText>();
    EXPECT_EQ(PrintReportFile(Window(*out), "Projektbericht", false, Id(1), kClient, "", kProject,
                              EncodeDate(2026, 3, 5), 0, 0, 2, *C()),
              rfrPrinted);
    // "projectstatus" is not defined by the template: it gets "0"; no end date is the end of 2099.
    EXPECT_NE(out->Text.find("Umbau 2026 0 05.03.2026- 2099-12-31"), std::string::npos) << out->Text;
    // A start of 1.0 is today.
    const ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2026, 7, 14, 9, 30, 0)));
    EXPECT_EQ(PrintReportFile(Window(*out), "Projektbericht", false, Id(1), kClient, "", kProject, 1.0,
                              EncodeDate(2026, 8, 1), 0, 0, *C()),
              rfrPrinted);
    EXPECT_NE(out->Text.find("Umbau 2026 0 14.07.2026-01.08.2026 2026-08-01"), std::string::npos) << out->Text;
}

// The window's settings give the report folder and the address line, and the report is made for its user: a context
// on settings of its own prints the template of its folder with its line, and times as its user's settings show them.
TEST_P(ReportFilePrint, TheReportFollowsTheSettingsAndTheUserOfItsWindow) {
    const std::string other = (fs::path(fTemp->Path()) / "andere").string();
    fs::create_directories(other);
    const auto write = [](const std::string& folder, const std::string& word) {
        WriteFile(
            (fs::path(folder) / "Kopf.json").string(),
            R"({"name": "Kopf", "variables": [{"name": "user_nr", "expression": "''"}], "pages": [{"name": )"
            R"("Page1", "bands": [{"kind": "reportTitle", "name": "t", "height": 1, "objects": [{"name": "m", )"
            R"("width": 18, "height": 0.6, "text": ")" +
                word +
                R"( [addressline] / [HLGetUsername(<user_nr>, false, false)] [HLMinutesToTimeString(90)]"}]}]}]})");
    };
    write(Templates(), "Eins");
    write(other, "Zwei");
    auto out = std::make_shared<TText>();
    THLDesktopContext program = Window(*out);
    TSysConfiguration own;
    ASSERT_TRUE(own.ReadConfig(true, C()));
    own.ReportPath = other;
    own.template_Addressline = "Firma Zwei, Weg 2";
    THLDesktopContext elsewhere = program;
    elsewhere.Settings.System = &own;
    elsewhere.User.Context().Settings = &own;
    TConfiguration mine;
    ASSERT_TRUE(mine.ReadConfig(kAnna, C()));
    mine.TimesDecimal = true;
    elsewhere.Settings.User = &mine;
    elsewhere.User.Context().UserSettings = &mine;
    const struct {
        const char* Name;
        const THLDesktopContext& Context;
        const char* Printed;
    } cases[] = {
        {"the program's settings", program, "Eins Firma Eins, Weg 1 / Anna Berg 1:30"},
        {"settings of its own", elsewhere, "Zwei Firma Zwei, Weg 2 / Anna Berg 1,50"},
    };
    for (const auto& c : cases) {
        out->Text.clear();
        EXPECT_EQ(PrintReportFile(c.Context, "Kopf", false, kAnna, "", "", "", 0, 0, 0, 0, *C()), rfrPrinted) << c.Name;
        EXPECT_NE(out->Text.find(c.Printed), std::string::npos) << c.Name << ": " << out->Text;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportFilePrint, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
