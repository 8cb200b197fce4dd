// labels: sqlite ui
// The print dialog on the offscreen platform over a new SQLite database: the output names and texts as a table,
// the remembered choices after "&Ausgeben", the printer (a file printer: QPrinter with an output file), the file
// and its cleaned name, the recipients of users and contacts, and the direct path that an invoice print takes
// through the desktop's outputs once "Dialog nicht mehr anzeigen" is on; the dialog and the report options of a
// window act in the settings of its context.
#include "reporting/widgets/FormPrint.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "platform/HLShellOpen.h"
#include "reporting/HLFRInvoicePrint.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/widgets/FormReportOptions.h"
#include "reporting/widgets/HLFRPrinting.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "reporting/widgets/tests/HLFRDesktopPrintFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "ui/components/qdEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <tuple>

namespace hl::test::documentprint {

// These cases need neither a database nor a window, since the functions work on strings and a mode
// alone. Each failing case is reported and the loop goes on, so one run shows every wrong text.
TEST(PrintDialogRules, NamesPathsAndTexts) {
    struct Case {
        std::string got, expected;
    };
    // File bases keep the name inside the given folder: in "a/../b:c" each slash and the colon
    // become a space and the two dots become one underscore, which gives "a _ b c". A single dot
    // also becomes an underscore, so "2024.001" can't be taken for a name with an extension. The
    // proposed file takes its folder from the first path and its name from the second. For e-mail
    // the typed path is ignored, for a file its extension is exchanged, and for the printer it
    // stays as it is.
    const std::vector<Case> cases = {
        {HLFRPrintFileBase("Rechnung 2024.001", "/tmp/t"), "/tmp/t/Rechnung 2024_001"},
        {HLFRPrintFileBase("", "/tmp/t"), "/tmp/t/horalog"},
        {HLFRPrintFileBase("a/../b:c", "/tmp/t"), "/tmp/t/a _ b c"},
        {HLFRProposedOutputFile("/home/u/Export", "/tmp/t/Liste_1", ".pdf"), "/home/u/Liste_1.pdf"},
        {HLFROutputPath(omEmail, "/tmp/t", "Liste.x", "/home/u/f.pdf", ".pdf"), "/tmp/t/Liste.pdf"},
        {HLFROutputPath(omFile, "/tmp/t", "Liste", "/home/u/f.txt", ".pdf"), "/home/u/f.pdf"},
        {HLFROutputPath(omPrinter, "/tmp/t", "Liste", "/home/u/f.txt", ".pdf"), "/home/u/f.txt"},
        {HLFRInvalidFileNameHint("ab:c"), "Der Dateiname enthält das folgende ungültige Zeichen: \":\""},
        {HLFRInvalidFileNameHint(".abc"),
         "Der Dateiname enthält das folgende ungültige Zeichen: \".\" an erster Stelle"},
        {HLFRInvalidFileNameHint("abc.pdf"), ""},
        {HLFRCleanOutputPath("/home/u/a:b?.pdf"), "/home/u/a_b_.pdf"},
        {HLFRMailTransportText(true, "smtp.example.test", 2), "smtp.example.test"},
        {HLFRMailTransportText(false, "smtp", 2), "MAPI"},
        {HLFRMailTransportText(false, "smtp", 0), "Outlook"},
        {HLFREmailBodySection("Invoice"), "EmailReport_Invoice"},
        {HLFREmailBodySection(""), "EmailReport"},
        {HLFRContactWithoutEmailText("Max", true),
         "Der Kontakt\r\n\r\n\"Max\"\r\n\r\nhat keine E-Mail-Adresse.\r\n\r\nWollen Sie jetzt eine hinzufügen?"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    // Letter case does not matter, and an XML file counts whatever its name is. A PDF needs the
    // underscore after "Rechnung", which is why the name with a space fails below.
    for (const char* name : {"Rechnung_1.pdf", "RECHNUNG_2.pdf", "x.XML"}) EXPECT_TRUE(HLFRIsInvoiceAttachment(name));
    EXPECT_FALSE(HLFRIsInvoiceAttachment("Rechnung 1.pdf"));
}

// Gives each test a logged-in user with key 1, a context for him, a shell that records what is
// opened, and a printer that writes a PDF into the output folder. The dialogs under test can so
// run to their end without a viewer or a real printer.
class PrintDialog : public DesktopPrint {
protected:
    void SetUp() override {
        DesktopPrint::SetUp();
        // A skip or a fatal failure in the base class ends just that function, not this one.
        // Without the check the lines below would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // the user logs in and his settings are read; his settings dialog wrote where the output goes
        TDataBuilder(C()).User().Key(Id(1)).Shortcut("ICH").Set("active", 1).Insert();
        fContext.emplace(fStart->Context(Id(1)));
        // The file name "Export" is there for its folder: a dialog for "Liste" proposes
        // Out()/Liste.pdf. Showing the PDF is off, so a test that expects an opened file has to
        // tick the box itself.
        WriteUser([this](TConfiguration& c) {
            c.OutputShowPDF = false;
            c.OutputFile = Out() + "/Export";
        });
        HLSetShell(&fShell);
        // The hook gets the printer before it is used and turns it into a PDF file. It captures
        // this fixture, so it must be removed before the fixture is destroyed.
        HLSetReportPrinterSetup([this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(PrinterFile()));
        });
    }
    // GoogleTest also calls this after a skipped or failed SetUp, so each step has to work when
    // nothing was installed. Hook and shell go first, because both point into this object, and the
    // context goes before the base class takes down what it was made from.
    void TearDown() override {
        HLSetReportPrinterSetup({});
        HLSetShell(nullptr);
        fContext.reset();
        DesktopPrint::TearDown();
    }
    std::string PrinterFile() const { return Out() + "/printer.pdf"; }
    // Returns a function that builds the document when it is called, which is the form the dialog
    // takes its report in. The page count is captured by value, so the function stays usable after
    // this call has returned.
    static THLFRPrepareReport Sample(int pages) {
        return [pages] {
            THLRPPrepared p;
            for (int i = 0; i < pages; ++i) {
                THLRPPreparedPage page;
                // The page is A4 in centimetres, converted to the units of the report.
                page.Width = HLRPcm(21);
                page.Height = HLRPcm(29.7);
                THLRPDrawItem item;
                item.Kind = THLRPDrawKind::Text;
                item.X = 50;
                item.Y = 50;
                item.W = 400;
                item.H = 30;
                // The page number in the text lets a test look for the last page: Sample(2) ends
                // with "Seite 2 der Liste", and finding it shows that the output did not stop
                // after page one.
                item.Text = "Seite " + std::to_string(i + 1) + " der Liste";
                page.Items.push_back(item);
                p.Pages.push_back(page);
            }
            return p;
        };
    }
    std::string Param(const std::string& section, const std::string& key) {
        return HLReadUserParam(section, key, Variant(std::string("<none>"))).AsString();
    }

    // The logged-in user's settings as his settings dialog writes them; the program reads them again.
    void WriteUser(const std::function<void(TConfiguration&)>& change) { fStart->WriteUserSettings(Id(1), change); }
    // The settings of the logged-in user as the program holds them (what the print dialog remembered).
    const TConfiguration& Settings() const { return *HLContextUserSettings(&*fContext); }

    // Empty until SetUp has inserted the user, because the context is made for his key. Settings()
    // dereferences it and so needs a SetUp that ran through.
    std::optional<THLDesktopContext> fContext;
    THLFakeShellOpen fShell;
};

TEST_P(PrintDialog, FileOutputIsWrittenAndTheChoicesAreRemembered) {
    THLPrintOptions o;
    o.reporttitle = "Projektliste";
    o.FileName = "Projektliste 2026.11";
    TFrmPrint dialog(nullptr, &*fContext, Sample(2), o);
    EXPECT_EQ(dialog.PrintFile(), AddTrailingBackslash(GetTempDir()) + "Projektliste 2026_11");
    // The folder comes from the remembered "Export" path, the name from the cleaned file name:
    // "2026.11" has become "2026_11" before ".pdf" is added.
    EXPECT_EQ(dialog.edFile->text().toStdString(), Out() + "/Projektliste 2026_11.pdf");
    EXPECT_EQ(dialog.cbSubject->currentText(), "Projektliste");
    dialog.SetMode(omFile);
    // The dialog is not shown in this test, so isVisible() would be false for every control.
    // isVisibleTo() asks whether the control would be visible if the dialog were.
    EXPECT_TRUE(dialog.gbFile->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.gbPrinter->isVisibleTo(&dialog));
    dialog.cbCompressed->setChecked(false);
    dialog.cbOptimized->setChecked(true);
    dialog.cbShowPDF->setChecked(true);
    dialog.cbPrintOptions->setCurrentIndex(2);
    dialog.edFtpPath->setText("berichte");
    // click() runs the connected slots before it returns, so the result, the file and the settings
    // can be checked right after it.
    dialog.btnOutput->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const fs::path pdf = fs::path(Out()) / "Projektliste 2026_11.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_NE(Shell("pdftotext '" + pdf.string() + "' -").find("Seite 2 der Liste"), std::string::npos);
    // The file is opened once because the box was ticked above, against the setting written in
    // SetUp.
    EXPECT_EQ(fShell.FOpened, std::vector<std::string>{pdf.string()});
    EXPECT_EQ(Settings().OutputMode, omFile);
    EXPECT_EQ(Settings().OutputFile, pdf.string());
    EXPECT_FALSE(Settings().OutputPDFCompressed);
    EXPECT_TRUE(Settings().OutputPDFOptimized);
    EXPECT_TRUE(Settings().OutputShowPDF);
    EXPECT_EQ(Settings().OutputFTPPath, "berichte");
    EXPECT_FALSE(Settings().DirectPrint);
    // The choices go to two stores: most of them to the user's settings, the entry of
    // cbPrintOptions and the window width to the user parameters of the section "Print". A new
    // choice has to be read back from the store it is written to.
    EXPECT_EQ(Param("Print", "cbPrintOptions"), "2");
    EXPECT_EQ(Param("Print", "width"), std::to_string(dialog.width()));
    // The next dialog opens on the remembered mode and options.
    TFrmPrint next(nullptr, &*fContext, Sample(1), o);
    EXPECT_EQ(next.Mode(), omFile);
    EXPECT_FALSE(next.cbCompressed->isChecked());
    EXPECT_EQ(next.cbPrintOptions->currentIndex(), 2);
}

// A window whose context carries other user settings than the program's (as one on another database does): the
// dialog proposes the folder and mode remembered there and keeps the new choice there, the program's stay.
TEST_P(PrintDialog, TheDialogRemembersInTheSettingsOfItsContext) {
    TConfiguration other;
    // Starts as a copy of the stored settings of the same user and then differs in memory. Being
    // declared before the window context and the dialog, it outlives both, which hold pointers to
    // it.
    other.ReadConfig(Id(1), C());
    other.OutputFile = Out() + "/Andere/Export";
    other.OutputMode = omFile;
    other.OutputPDFCompressed = false;
    THLDesktopContext window = *fContext;
    // The context leads to the user settings by two ways, directly and through its user. Both are
    // turned to the other object, or parts of the dialog could still read the program's settings.
    window.Settings.User = &other;
    window.User.Context().UserSettings = &other;
    THLPrintOptions o;
    o.FileName = "Liste";
    TFrmPrint dialog(nullptr, &window, Sample(1), o);
    EXPECT_EQ(dialog.Mode(), omFile);
    EXPECT_EQ(dialog.edFile->text().toStdString(), Out() + "/Andere/Liste.pdf");
    EXPECT_FALSE(dialog.cbCompressed->isChecked());
    // The proposal above was made while this folder did not exist. It has to be there before the
    // output is written.
    fs::create_directories(Out() + "/Andere");
    dialog.cbDirectPrint->setChecked(true);
    dialog.btnOutput->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(fs::exists(Out() + "/Andere/Liste.pdf"));
    EXPECT_TRUE(other.DirectPrint) << "kept in the window's settings";
    EXPECT_EQ(other.OutputFile, Out() + "/Andere/Liste.pdf");
    EXPECT_FALSE(Settings().DirectPrint) << "the program's settings stay";
    // These are the values from before the dialog: the path that SetUp wrote and the mode that no
    // step of this test changed in the program's settings.
    EXPECT_EQ(Settings().OutputFile, Out() + "/Export");
    EXPECT_EQ(Settings().OutputMode, omPrinter);

    // The program's own window proposes what the program's settings remember.
    TFrmPrint program(nullptr, &*fContext, Sample(1), o);
    EXPECT_EQ(program.Mode(), omPrinter);
    EXPECT_EQ(program.edFile->text().toStdString(), Out() + "/Liste.pdf");
    EXPECT_TRUE(program.cbCompressed->isChecked());
}

// The report options of a window offer the default template of its context's system settings, from the template
// folder they name.
TEST_P(PrintDialog, TheReportOptionsOfferTheDefaultTemplateOfTheirContext) {
    const std::string folder = Out() + "/Vorlagen";
    fs::create_directories(folder);
    for (const char* name : {"HLBASE_Liste.json", "HLBASE_Quer.json"}) WriteFile(folder + "/" + name, "{}");
    // Must come before the second settings object is read below, which takes the template folder
    // from the stored settings. The two then differ in the default template alone.
    fStart->WriteSystemSettings([&folder](TSysConfiguration& s) {
        s.ReportPath = folder;
        s.Printtemplate = "HLBASE_Liste";
    });
    TSysConfiguration other;
    ASSERT_TRUE(other.ReadConfig(true, C()));
    other.Printtemplate = "HLBASE_Quer";
    THLDesktopContext window = *fContext;
    // As with the user settings, the system settings are reached directly and through the user, so
    // both pointers are changed.
    window.Settings.System = &other;
    window.User.Context().Settings = &other;
    THLQtDocumentPrintOutputs desktop;
    // Opens the options dialog for a context and returns the template selected in it.
    // ReportOptions blocks while its modal dialog runs, so a timer inside that event loop has to
    // read the box and press Cancel. Ticks before the dialog is active find no form and do
    // nothing. If no dialog comes up, the text "<not shown>" is returned and the comparison fails.
    const auto offered = [&desktop](const THLDesktopContext& context) {
        std::string chosen = "<not shown>";
        QTimer script;
        script.setInterval(5);
        QObject::connect(&script, &QTimer::timeout, [&script, &chosen] {
            auto* form = qobject_cast<TfrmReportOptions*>(QApplication::activeModalWidget());
            if (!form) return;
            // Stopped before the click, so that no further tick can act on a form that is closing.
            script.stop();
            chosen = form->cbTemplates->currentText().toStdString();
            form->btnCancel->click();
        });
        script.start();
        THLReportOptions o;
        InitReportOptions(o);
        o.reportname = "Projektliste";
        EXPECT_FALSE(desktop.ReportOptions(o, &context));
        return chosen;
    };
    EXPECT_EQ(offered(window), "HLBASE_Quer");
    EXPECT_EQ(offered(*fContext), "HLBASE_Liste");
}

TEST_P(PrintDialog, FileOutputAsRTF) {
    THLPrintOptions o;
    o.reporttitle = "Projektliste";
    o.FileName = "Projektliste";
    TFrmPrint dialog(nullptr, &*fContext, Sample(2), o);
    dialog.SetMode(omFile);
    EXPECT_EQ(dialog.rbFile->text(), "Datei (&PDF,RTF)");
    ASSERT_TRUE(dialog.rbRTF->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.cbEmbedFonts->isVisibleTo(&dialog));
    // A radio button reacts to clicks on its indicator and label, not on the empty space beside
    // them. In a wide button the centre may lie in that space, so the click goes near the left
    // edge.
    QTest::mouseClick(dialog.rbRTF, Qt::LeftButton, {}, QPoint(5, dialog.rbRTF->height() / 2));
    ASSERT_TRUE(dialog.rbRTF->isChecked());
    EXPECT_FALSE(dialog.cbEmbedFonts->isVisibleTo(&dialog)) << "fonts are embedded in PDF files only";
    // Changing the format exchanges the extension in the field at once, here ".pdf" for ".rtf".
    EXPECT_EQ(dialog.edFile->text().toStdString(), Out() + "/Projektliste.rtf");
    dialog.btnOutput->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const fs::path rtf = fs::path(Out()) / "Projektliste.rtf";
    ASSERT_TRUE(fs::exists(rtf));
    std::stringstream written;
    written << std::ifstream(rtf, std::ios::binary).rdbuf();
    const std::string text = written.str();
    // With start position 0, rfind can match at the very beginning only, so this checks that the
    // file starts with the RTF header.
    EXPECT_EQ(text.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(text.find("Seite 2 der Liste"), std::string::npos);
    EXPECT_EQ(Param("Print", "OutputRTF"), "1");
    // the next dialog proposes RTF again
    TFrmPrint next(nullptr, &*fContext, Sample(1), o);
    EXPECT_TRUE(next.rbRTF->isChecked());
    EXPECT_EQ(next.edFile->text().toStdString(), Out() + "/Projektliste.rtf");
}

TEST_P(PrintDialog, AnInvalidNameIsReplacedOnlyWhenTheUserAgrees) {
    fDialogs->ByCustomButton = false;
    THLPrintOptions o;
    o.FileName = "Liste";
    TFrmPrint dialog(nullptr, &*fContext, Sample(1), o);
    dialog.SetMode(omFile);
    // The colon and the question mark are both invalid in a name. The hint appears as a tooltip
    // while typing, before any output is tried.
    dialog.edFile->setText(QString::fromStdString(Out() + "/Liste:März?.pdf"));
    EXPECT_FALSE(dialog.edFile->toolTip().isEmpty());
    fDialogs->Answers = {HLDialogIdNo};
    // Answering No stops the output before a file is created, which the empty folder below
    // confirms.
    EXPECT_FALSE(dialog.Output());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Ungültiger Ausgabename|Dies ist kein gültiger Dateiname."), std::string::npos);
    EXPECT_TRUE(fs::is_empty(Out()));
    // After Yes each invalid character becomes an underscore and the umlaut stays:
    // "Liste:März?.pdf" is written as "Liste_März_.pdf".
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(dialog.Output());
    EXPECT_TRUE(fs::exists(fs::path(Out()) / "Liste_März_.pdf"));
}

TEST_P(PrintDialog, DirectPrintGoesToTheFilePrinter) {
    THLPrintOptions o;
    o.reporttitle = "Liste";
    TFrmPrint dialog(nullptr, &*fContext, Sample(3), o);
    dialog.SetMode(omPrinter);
    EXPECT_TRUE(dialog.gbPrinter->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.gbOptions->isVisibleTo(&dialog));
    dialog.cbPrintOptions->setCurrentIndex(0);
    ASSERT_TRUE(dialog.Output());
    ASSERT_TRUE(fs::exists(PrinterFile()));
    // The spaces are the column padding that pdfinfo prints, so they belong to the text searched
    // for.
    EXPECT_NE(Shell("pdfinfo '" + PrinterFile() + "'").find("Pages:           3"), std::string::npos);
    EXPECT_NE(Shell("pdftotext '" + PrinterFile() + "' -").find("Seite 3 der Liste"), std::string::npos);
    EXPECT_EQ(Settings().OutputMode, omPrinter);
}

TEST_P(PrintDialog, RecipientsOfUsersAndContacts) {
    // Users 51 and 52 have the same address in different letter case, and user 53 has none.
    for (const auto& [nr, shortcut, email] :
         {std::tuple{51, "AB", "a@example.test"}, std::tuple{52, "BB", "A@example.test"}, std::tuple{53, "CC", ""}})
        TDataBuilder(C()).User().Key(Id(nr)).Shortcut(shortcut).Email(email).Insert();
    std::vector<std::string> missing;
    // The list is split at semicolons, with or without a space after them. The equal addresses are
    // merged and the first spelling is kept. User 53 is reported by his shortcut; the last entry
    // is no user's key, so it matches nobody and is reported with an empty name.
    EXPECT_EQ(HLFRCollectUserEmails(Id(51) + "; " + Id(52) + ";" + Id(53) + ";x' or '1'='1", missing),
              "a@example.test");
    EXPECT_EQ(missing, (std::vector<std::string>{"CC", ""}));
    Exec("update users set email = 'b@example.test' where user_nr = :b", P({{"b", Variant(Id(52))}}));
    missing.clear();
    EXPECT_EQ(HLFRCollectUserEmails(Id(51) + ";" + Id(52), missing), "a@example.test ; b@example.test");

    // A project gives its main contact, a client its own; a given e-mail recipient opens the e-mail mode.
    Exec("update clients set maincontact_nr = :k", P({{"k", Variant(kContact)}}));
    THLPrintOptions o;
    o.client_nr = kClient;
    EXPECT_EQ(HLFRRecipientContact(o), kContact);
    o.emailrecepient = "chef@kunde.example";
    TFrmPrint dialog(nullptr, &*fContext, Sample(1), o);
    // The given recipient decides the mode here, although no e-mail mode was remembered.
    EXPECT_EQ(dialog.Mode(), omEmail);
    EXPECT_TRUE(dialog.rbClient->isChecked());
    EXPECT_EQ(dialog.pickContact->Guid(), kContact);
    EXPECT_EQ(dialog.cbEmail->currentText(), "chef@kunde.example");
    // Switching to the users and back fills the address box anew from the selected contact, so the
    // address handed in with the options gives way to the contact's own.
    dialog.rbUser->setChecked(true);
    dialog.rbClient->setChecked(true);
    EXPECT_EQ(dialog.cbEmail->currentText(), "einkauf@kunde.example");
}

TEST_P(PrintDialog, AnInvoicePrintTakesTheDirectPathOfTheDesktopOutputs) {
    THLQtDocumentPrintOutputs desktop;
    TestOutputs() = &desktop;
    // Both values are needed for the direct path to the printer. No timer answers a dialog in this
    // test, so a print dialog that opened here would wait for input.
    WriteUser([](TConfiguration& c) {
        c.DirectPrint = true;
        c.OutputMode = omPrinter;
    });
    HLWriteUserParam("Print", "cbPrintOptions", Variant(0));
    // A recipient would open the e-mail mode: the contact has no address.
    Exec("update contacts set email1 = ''", {});
    THLInvoicePrintOptions o;
    o.preview = false;
    o.templatename = "einfach";
    // the invoice is printed in the window of the logged-in user, whose settings hold the direct print
    ASSERT_TRUE(PrintInvoiceReport(kInvoice, o, fStart->Context(Id(1), {.Outputs = &desktop})))
        << ::testing::PrintToString(fDialogs->Shown);
    ASSERT_TRUE(fs::exists(PrinterFile()));
    const std::string text = Shell("pdftotext '" + PrinterFile() + "' -");
    // The amount is searched in German notation, with a point for thousands and a comma for
    // decimals.
    EXPECT_NE(text.find("4.760,00"), std::string::npos) << text;
    // Printing has to leave a date on the invoice: neither the text for a missing value nor an
    // empty one passes.
    EXPECT_NE(Value("select date_printed from invoices"), "<none>");
    EXPECT_NE(Value("select date_printed from invoices"), "");
}

// The TEST_P bodies above run only through this line. A further database kind in the list would
// repeat each PrintDialog test on it, with the kind's name as the last part of the test name.
INSTANTIATE_TEST_SUITE_P(Kinds, PrintDialog, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
