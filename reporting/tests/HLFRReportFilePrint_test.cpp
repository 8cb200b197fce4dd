// labels: sqlite
// Printing a report file on a new SQLite database: the template found by its name in the report folder (a path
// given with it does not count), the selection as variables and in the template's bound query, the mandatory
// selections in their order, the default period and the outputs of both ways.
#include "reporting/HLFRReportFilePrint.h"

#include "core/HLClock.h"
#include "reporting/tests/HLFRDocumentPrintFixture.h"

namespace hl::test::documentprint {

class ReportFilePrint : public DocumentPrint {
protected:
    void SetUp() override {
        DocumentPrint::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteSystem([&](TSysConfiguration& s) { s.ReportPath = Templates(); });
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
        EXPECT_EQ(
            PrintReportFile("Projektbericht.fr3", true, c.user, c.client, "", c.project, 0, 0, 0, 0, *C(), *fOutputs),
            c.result);
        EXPECT_EQ(fDialogs->Shown, std::vector<std::string>{c.message});
        EXPECT_TRUE(fOutputs->Printed.empty());
    }
}

TEST_P(ReportFilePrint, TheSelectionFillsTheReportAndGoesToTheDialog) {
    // A path of a folder that no longer exists: the name is found in the report folder.
    EXPECT_EQ(PrintReportFile("/nirgends/Projektbericht.fr3", true, Id(1), kClient, "", kProject,
                              EncodeDate(2026, 3, 5), 0, 0, 2, *C(), *fOutputs),
              rfrPrinted);
    ASSERT_EQ(fOutputs->Printed, std::vector<std::string>{"Projektbericht|Projektbericht|1"});
    EXPECT_EQ(PrintReportFile("Fehlt.fr3", true, Id(1), kClient, "", kProject, 0, 0, 0, 0, *C(), *fOutputs),
              rfrNotFound);
    EXPECT_EQ(fDialogs->Shown.back(), "Reportdruck|Report nicht gefunden.\r\n\r\nFehlt.fr3");
}

TEST_P(ReportFilePrint, TheValuesOfThePrintedPage) {
    class TText : public TFakeOutputs {
    public:
        bool DirectPrint(const THLRPPrepared& pages, const THLDocumentPrintInfo&) override {
            Text = pages.PlainText();
            return true;
        }
        std::string Text;
    };
    auto out = std::make_shared<TText>();
    EXPECT_EQ(PrintReportFile("Projektbericht", false, Id(1), kClient, "", kProject, EncodeDate(2026, 3, 5), 0, 0, 2,
                              *C(), *out),
              rfrPrinted);
    // "projectstatus" is not defined by the template: it gets "0"; no end date is the end of 2099.
    EXPECT_NE(out->Text.find("Umbau 2026 0 05.03.2026- 2099-12-31"), std::string::npos) << out->Text;
    // A start of 1.0 is today.
    const ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2026, 7, 14, 9, 30, 0)));
    EXPECT_EQ(PrintReportFile("Projektbericht", false, Id(1), kClient, "", kProject, 1.0, EncodeDate(2026, 8, 1), 0, 0,
                              *C(), *out),
              rfrPrinted);
    EXPECT_NE(out->Text.find("Umbau 2026 0 14.07.2026-01.08.2026 2026-08-01"), std::string::npos) << out->Text;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportFilePrint, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
