// labels: sqlite
// The printout of one task and of one note on SQLite, checked through the PDF's text: the task's subject, number,
// dates, durations, priority, state, category and text; a task without project, category or creator prints too;
// a date before today prints in red; the note's subject, contact and text; file names without path characters.
#include "screens/tasks/HLTodoPrint.h"

#include "core/HLFuncsPassword.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

namespace hl::test::todoprint {

using patchlevel::Id;

// SetUp fills the database with one fully linked task, one task without links and one note, and
// the tests turn these into datasets, reports and PDF text. PdfText does the last step: it
// prepares the report, exports it and reads the file back as plain text. The numbers given to Id
// in SetUp are the ones the tests ask for, so the two must stay in step.
class TodoPrint : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the called set-up returns from that function only;
        // without this check the inserts would still run against a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // One parameter set serves all inserts, each statement naming those it needs. The entry
        // "none" holds the empty GUID, which stands for a missing link.
        THLDBParams p = THLDBParams::Texts({{"u", Id(1)},
                                            {"p", Id(21)},
                                            {"c", Id(5)},
                                            {"cat", Id(8)},
                                            {"t", Id(31)},
                                            {"lone", Id(32)},
                                            {"n", Id(51)},
                                            {"none", std::string(HLEmptyGuid)}});
        // The start lies in the past and the due date far in the future, so the colour check on
        // both does not depend on the day the test runs.
        p.SetDateTime("from", EncodeDateTime(2020, 3, 18, 8, 0, 0));
        p.SetDateTime("till", EncodeDateTime(2099, 3, 22, 16, 0, 0));
        p.SetDateTime("created", EncodeDateTime(2024, 3, 1, 9, 15, 0));
        Exec("insert into clients (client_nr, clientname) values (:c, 'Familie Lindner')", p);
        Exec("insert into users (user_nr, shortcut, firstname, lastname, active) values (:u, 'anna', 'Anna', "
             "'Berger', 1)",
             p);
        // The project is its own parent, which is how a main project is stored here.
        Exec("insert into projects (project_nr, parent_project_nr, projectname, state, client_nr) values (:p, :p, "
             "'Dachstuhl', 0, :c)",
             p);
        Exec("insert into todocategory (todocategory_nr, categoryname, active, color) values (:cat, 'Ausführung', 1, "
             "255)",
             p);
        // The expected texts come from these values: state 2 prints as "In Bearbeitung", priority
        // 1 as "Höchste", 150 minutes as 2 h 30 and 45 as 45 min. No done date is given, which the
        // check for a missing "Erledigt:" needs.
        Exec("insert into todo (todo_nr, project_nr, user_nr, creator_nr, todocategory_nr, text, comment, todonumber, "
             "taskstate, progress, priority, minutesestimated, minutesneeded, tobedonefrom, tobedonetill, "
             "date_created, textformat) values (:t, :p, :u, :u, :cat, 'Sparren bestellen', 'Beim Holzhandel "
             "anfragen', 17, 2, 40, 1, 150, 45, :from, :till, :created, 2)",
             p);
        // The links hold the empty GUID instead of null, and neither minutes nor dates to be done
        // are given, so the printout has to cope with both kinds of absence.
        Exec("insert into todo (todo_nr, project_nr, user_nr, creator_nr, todocategory_nr, text, todonumber, "
             "taskstate, priority, date_created) values (:lone, :none, :none, :none, :none, 'Allein', 18, 0, 3, "
             ":created)",
             p);
        Exec("insert into notes (note_nr, client_nr, creator_nr, subject, text, contactname, date_created) values "
             "(:n, :c, :u, 'Anruf wegen Lieferung', 'Liefert am Freitag', 'Frau Lindner', :created)",
             p);
        Commit();
    }
    // The temporary directory is a local object, so the file has to be read before the function
    // returns. The -layout switch keeps a label and its value on one line, which lets the tests
    // search for "Label: value" as one string.
    std::string PdfText(const std::unique_ptr<THLReport>& report, const char* name) {
        test::TempDir dir("hltodoprint");
        const THLRPPrepared pages = report->Prepare();
        // EXPECT instead of ASSERT, since a fatal assertion returns without a value and does not
        // compile in a function that returns a string.
        EXPECT_TRUE(HLRPExportPDF(pages, dir / name, {name, " "}));
        return test::Shell("pdftotext -layout '" + (dir / name) + "' - 2>/dev/null");
    }
};

TEST_P(TodoPrint, TaskThroughItsPdf) {
    auto data = HLTodoPrintDataset(*C(), Id(31));
    ASSERT_NE(data, nullptr);
    THLRecordPrintArgs args;
    args.Title = "[17] Sparren bestellen";
    const auto report = HLTodoBuildPrintReport(args, data, THLFRCreateSettings{});
    ASSERT_NE(report, nullptr);
    const std::string text = PdfText(report, "task.pdf");
    // The text for the estimate stops after the 30, so what follows it on the page is not part of
    // this check.
    for (const char* expected :
         {"Aufgabe", "#17", "Sparren bestellen", "Erstellt: 01.03.2024", "Anna Berger", "Geschätzte Dauer: 2 h 30",
          "Benötigt: 45 min", "Zu erledigen ab: 18.03.2020", "Fällig am: 22.03.2099", "Priorität: Höchste",
          "Kategorie:", "Ausführung", "Fortschritt: 40%", "Status: In Bearbeitung", "Beim Holzhandel anfragen"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Erledigt:"), std::string::npos) << "no done date, no line";

    // The start date lies before today: red; the due date does not.
    const THLRPPrepared pages = report->Prepare();
    const auto colorOf = [&pages](const std::string& name) {
        for (const THLRPPreparedPage& page : pages.Pages)
            for (const THLRPDrawItem& item : page.Items)
                if (item.Name == name) return item.Font.Color;
        // The fallback differs from red, so a missing memFrom fails its check. Both returns must
        // have the same type for the lambda's result to be deduced, hence the U suffix.
        return 0xFFFFFFFFU;
    };
    EXPECT_EQ(colorOf("memFrom"), 0xFF0000U);
    EXPECT_NE(colorOf("memTill"), 0xFF0000U);

    // Without project, category or creator the task still prints; without the task nothing does.
    auto lone = HLTodoPrintDataset(*C(), Id(32));
    ASSERT_NE(lone, nullptr);
    const std::string loneText = PdfText(HLTodoBuildPrintReport(args, lone, THLFRCreateSettings{}), "lone.pdf");
    EXPECT_NE(loneText.find("Allein"), std::string::npos) << loneText;
    // A task without an estimate loses the whole line, label included, instead of printing a zero.
    EXPECT_EQ(loneText.find("Geschätzte Dauer"), std::string::npos) << loneText;
    // No task has this number, so the dataset is null; the builder passes a null dataset on as a
    // null report, and callers have to check for it.
    EXPECT_EQ(HLTodoPrintDataset(*C(), Id(39)), nullptr);
    EXPECT_EQ(HLTodoBuildPrintReport(args, nullptr, THLFRCreateSettings{}), nullptr);
}

// The note is printed with default arguments, so its heading and subject come from the report and
// the data. Its creation date is expected with the time, 09:15 as inserted.
TEST_P(TodoPrint, NoteThroughItsPdf) {
    auto data = HLNotePrintDataset(*C(), Id(51));
    ASSERT_NE(data, nullptr);
    const auto report = HLNoteBuildPrintReport(THLRecordPrintArgs{}, data, THLFRCreateSettings{});
    ASSERT_NE(report, nullptr);
    const std::string text = PdfText(report, "note.pdf");
    for (const char* expected : {"Notiz", "Anruf wegen Lieferung", "Erstellt: 01.03.2024 09:15",
                                 "Gesprächspartner: Frau Lindner", "Liefert am Freitag"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_P(TodoPrint, FileNamesAndDurations) {
    // Parts are joined with underscores, and an empty part vanishes together with its separator.
    // In the title the slash, the colon and the question mark each become an underscore, while
    // blanks and square brackets stay.
    EXPECT_EQ(HLRecordPrintFileName({"Familie Lindner", "", "Anna Berger"}, "[17] Dach/Keller: fertig?"),
              "Familie Lindner_Anna Berger_[17] Dach_Keller_ fertig_");
    // With every part empty there is no leading underscore, and the backslash and the pipe are
    // replaced too.
    EXPECT_EQ(HLRecordPrintFileName({"", ""}, "a\\b|c"), "a_b_c");
    // Zero gives an empty text and full hours drop the minutes: 60 is "1 h", while 150 is 2 times
    // 60 plus 30.
    const struct {
        int Minutes;
        const char* Text;
    } durations[] = {{0, ""}, {45, "45 min"}, {60, "1 h"}, {150, "2 h 30 min"}};
    for (const auto& d : durations) EXPECT_EQ(HLTodoPrintDuration(d.Minutes), d.Text) << d.Minutes;
    // The barcode label's text: the number, else the GUID.
    EXPECT_EQ(HLTodoBarcodeText("17", Id(31)), "T 17");
    EXPECT_EQ(HLTodoBarcodeText("", Id(31)), "T " + Id(31));
}

// The TEST_P bodies run only through this instantiation. The generator ignores its argument
// because there is a single kind.
INSTANTIATE_TEST_SUITE_P(Kinds, TodoPrint, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace hl::test::todoprint
