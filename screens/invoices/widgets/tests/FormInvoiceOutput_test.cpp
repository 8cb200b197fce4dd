// labels: sqlite ui transfer
// The invoice dialog's output on a new SQLite database with the desktop's outputs and a local SMTP server: an
// invoice typed into the dialog, saved, exported as a PDF with its embedded e-invoice (which passes the EN 16931
// rules), stamped, write-protected and filed, then mailed; the output buttons by output type; a preview that sets an
// empty print date without saving; the list's output items and its export menu; the quote list through its widget.
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/tests/HLInvoiceTestContext.h"

#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "exchange/HLMailSmtp.h"
#include "exchange/QDInternet.h"
#include "model/invoices/tests/HLEInvoiceValidator.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "reporting/widgets/tests/HLFRDesktopPrintFixture.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "screens/invoices/widgets/qdHLQuoteTree.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestLocalServers.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace hl::test::documentprint {

namespace {

// The desktop's outputs with the save dialog answered by a file in the test folder and the mail sent without its
// dialog; previews are recorded.
class TDesktopOutputs : public THLQtDocumentPrintOutputs {
public:
    // Keeps only the file name of the proposal and puts it under Folder, so a proposal such as
    // "/home/x/Rechnung_1.pdf" ends up as Rechnung_1.pdf in the test folder. The result is never
    // empty, so the path of a cancelled save dialog is not taken in these tests.
    std::optional<std::string> ChoosePDFFile(const std::string& proposed) override {
        return (fs::path(Folder) / fs::path(proposed).filename()).string();
    }
    // The unnamed bool is ignored and false is passed on in its place. Everything else goes to the
    // desktop's own Email, so a mail in these tests is really built and sent over SMTP.
    bool Email(const THLDesktopContext* context, const std::vector<std::string>& attachments,
               const std::string& recipient, const std::string& subject, bool, const std::string& contactNr,
               const std::string& section) override {
        return THLQtDocumentPrintOutputs::Email(context, attachments, recipient, subject, false, contactNr, section);
    }
    // Returns true as if the preview had been shown; callers take that as success. Only the title
    // is kept, so the tests can check which document arrived but not its pages.
    bool Preview(const THLRPPrepared&, const THLDocumentPrintInfo& info) override {
        Previews.push_back(info.Title);
        return true;
    }
    // DirectPrint and PrintDialog append to the same list, so a count of Printed covers both ways
    // of printing and does not tell them apart.
    bool DirectPrint(const THLRPPrepared&, const THLDocumentPrintInfo& info) override {
        Printed.push_back(info.Title);
        return true;
    }
    bool PrintDialog(const THLRPPrepared&, const THLDocumentPrintInfo& info) override {
        Printed.push_back(info.Title);
        return true;
    }
    // Records the template without folder and extension: "<folder>/HL_QUOTE.json" becomes
    // "HL_QUOTE", the form in which the system settings name it.
    bool Design(THLReport&, const std::string& templateFile) override {
        Designed.push_back(fs::path(templateFile).stem().string());
        return true;
    }
    // Must be set before the first PDF export; SetUp does this with the fixture's output folder.
    std::string Folder;
    std::vector<std::string> Previews, Printed, Designed;
};

} // namespace

// Fixture for the dialogs and lists: it installs the recording outputs, a user with invoice rights
// and a certificate authority for the local mail server. The test bodies create their dialogs and
// lists as locals, so these are gone before the outputs they point to.
class InvoiceDialogOutput : public DesktopPrint {
protected:
    // The authority is created once and shared by the tests of the suite. Each server started by
    // Smtp() takes its certificate and key from it, so it has to exist until the last test is
    // done.
    static void SetUpTestSuite() { fAuthority = std::make_unique<TTestAuthority>(); }
    static void TearDownTestSuite() { fAuthority.reset(); }
    void SetUp() override {
        DesktopPrint::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the lines below would go on with a database and a program start that may not
        // be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // Lets the mail client accept the certificate of the local server, which is issued by the
        // suite's own authority. The setting is made through a free function and not held by the
        // fixture, so TearDown has to set it again.
        SetHLMailTrustedAuthorities(fAuthority->CAFile());
        fOutputsDesktop.Folder = Out();
        // Stores a pointer to a member of this fixture, so it may be used only while the test
        // object exists.
        TestOutputs() = &fOutputsDesktop;
        C()->HLUserNr = Id(1);
        // Leaves out the rights for templates, data export, opening invoice PDFs and quotes. The
        // tests that need them add them, which also lets a test check a command before and after
        // the grant.
        fUser = test::ProgramUserWithRights(*fStart, Id(1),
                                            {hlrights::ViewInvoices, hlrights::EditInvoice, hlrights::NewInvoice,
                                             hlrights::PricesVisible, hlrights::PrintInvoice, hlrights::NewDocument});
        // The totals checked later rest on this rate: 3 x 120,00 = 360,00 net, 19 % of it is
        // 68,40, which makes 428,40 gross.
        WriteSystem([&](TSysConfiguration& s) { s.invoice_default_vat = 19; });
    }
    // GoogleTest calls TearDown even after a SetUp that failed or skipped, so nothing here may
    // rely on the lines after the early return.
    void TearDown() override {
        SetHLMailTrustedAuthorities("");
        DesktopPrint::TearDown();
    }
    // Starts a TLS server and stores a mail account for the user that fUser holds at the time of
    // the call, so fUser has to be set first. The caller owns the server and must keep it until
    // the received mail has been read from its folder.
    std::unique_ptr<TLocalServer> Smtp() {
        auto server = std::make_unique<TLocalServer>(
            "smtp",
            std::vector<std::string>{fAuthority->CertFile(), fAuthority->KeyFile(), "implicit", "mailer", "s3cret"});
        // The port is known only once the server object exists, so the account is stored after it.
        StoreMailAccount(fUser.UserNr, server->Port(), "buero@example.test");
        return server;
    }
    // A new invoice of the fixture's client typed into the dialog with one line of 3 x 120,00.
    void TypeInvoice(TfrmInvoiceEdit& form, int outputType) {
        // Output runs as fUser from here on. A test that wants another user to print must replace
        // OutputContext after calling TypeInvoice, or this line overwrites it.
        form.OutputContext = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsDesktop);
        form.NewInvoice(kClient, kProject, kContact);
        QTest::keyClicks(form.edInvoicename, "Wartung April");
        QTest::keyClicks(form.edOrderNumber, "PO-7");
        // The button is found by its caption. If the caption changes, nothing is clicked and no
        // line is added here.
        for (QToolButton* b : form.ItemsPage().Buttons)
            if (b->text() == "Neuer Posten") b->click();
        // Relies on the new line having the focus after the click. Its key is kept rather than its
        // row, because the key still names the line when rows move.
        const std::string line = form.Items().FocusedKey();
        QAbstractItemModel& m = form.ItemsTree().Model();
        // Looks the index up by key for each write, so no QModelIndex is held across a setData
        // that might rebuild the model.
        const auto cell = [&](int column) {
            return form.ItemsTree().Model().IndexOf(form.Items().Nodes().Find(line), column);
        };
        ASSERT_TRUE(m.setData(cell(hliicText), "Heizung warten", Qt::EditRole));
        ASSERT_TRUE(m.setData(cell(hliicQuantity), "3", Qt::EditRole));
        ASSERT_TRUE(m.setData(cell(hliicPrice), "120", Qt::EditRole));
        // Setting the index from code does not emit QComboBox::activated, which Qt sends only for
        // a user's choice. The presenter is therefore told directly; the type constant serves as
        // combo index and as presenter value alike.
        form.cbInvoiceOutputType->setCurrentIndex(outputType);
        form.Presenter().ChooseOutputType(outputType);
        // A failed ASSERT leaves only this helper and not the calling test, which then goes on
        // with an unsaved invoice. The dialogs shown so far are printed because an unexpected
        // question is a likely cause.
        ASSERT_TRUE(form.SaveInvoice()) << testing::PrintToString(fDialogs->Shown);
    }
    // Reads one column of the stored invoice as text, so the tests compare the database and not
    // the dialog. A print date that is not set is expected as an empty string. The column goes
    // into the SQL as it stands, so pass only fixed column names.
    std::string Invoice(const std::string& column, const std::string& nr) {
        return Value("select " + column + " from invoices where invoice_nr = '" + nr + "'");
    }

    // The user the dialogs and lists work for. Smtp() and TypeInvoice() read it when called, so a
    // test that replaces it must do so before.
    THLUserContext fUser;
    TDesktopOutputs fOutputsDesktop;
    static std::unique_ptr<TTestAuthority> fAuthority;
};
std::unique_ptr<TTestAuthority> InvoiceDialogOutput::fAuthority;

// The steps build on each other: saving gives the number, the export stamps, protects and files
// the invoice, and the mail is then sent from the already protected invoice.
TEST_P(InvoiceDialogOutput, AnInvoiceCreatedPrintedFiledAndMailed) {
    auto server = Smtp();
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    TypeInvoice(form, hliotZugferd);
    const std::string nr = form.InvoiceNr();
    const std::string number = Invoice("invoicenumber", nr);
    ASSERT_FALSE(number.empty());
    // The dialog is never shown, so isVisible() would be false for each button. isVisibleTo tells
    // whether the button would appear if the dialog were shown.
    EXPECT_TRUE(form.btnZugferd->isVisibleTo(&form));
    EXPECT_FALSE(form.btnPDFExport->isVisibleTo(&form)) << "ZUGFeRD takes the place of the plain PDF";
    EXPECT_FALSE(form.btnXRechnung->isVisibleTo(&form));

    // The PDF with the embedded e-invoice, filed after the question.
    fDialogs->Shown.clear();
    // One Yes for the filing question. The check below that exactly one dialog was shown proves
    // that the export asked nothing else.
    fDialogs->Answers = {HLDialogIdYes};
    form.btnZugferd->click();
    // The number may hold characters that do not belong in a file name, as in the fixture's
    // "RE/2026:42", so the expected name goes through the same cleaning function.
    const fs::path pdf = fs::path(Out()) / HLFRCleanFileName("Rechnung_" + number + ".pdf");
    ASSERT_TRUE(fs::exists(pdf)) << testing::PrintToString(fDialogs->Shown);
    EXPECT_EQ(fDialogs->Shown.size(), 1u) << testing::PrintToString(fDialogs->Shown);
    EXPECT_NE(Invoice("date_printed", nr), "");
    EXPECT_EQ(Invoice("isreadonly", nr), "1") << "a printed invoice is write-protected";
    // Unlike the preview, the export stores its print date: the date is in the database and the
    // dialog has no open changes.
    EXPECT_FALSE(form.Presenter().IsModified());
    EXPECT_NE(form.lbTitle->text().toStdString().find("Rechnung ist schreibgeschützt"), std::string::npos);
    // Exactly one row, so the export filed the invoice once and under its title with the number.
    EXPECT_EQ(Value("select count(*) from documents where documentfolder_nr = '{26FAD0CB-B65C-440F-906B-284DD9F62208}'"
                    " and title = 'Rechnung " +
                    number + "'"),
              "1");
    // Needs pdftotext on the machine; the "-" sends the text to standard output. The printed page
    // has the amount with a decimal comma, the XML further down with a point.
    const std::string text = Shell("pdftotext '" + pdf.string() + "' - 2>/dev/null");
    EXPECT_NE(text.find("Heizung warten"), std::string::npos) << text;
    EXPECT_NE(text.find("428,40"), std::string::npos) << "gross of 360,00 net at 19 %";
    const fs::path xmlDir = fs::path(fTemp->Path()) / "xml";
    // The folder must exist before pdfdetach writes into it. It holds nothing but this XML,
    // because RunRules is given the whole folder.
    fs::create_directories(xmlDir);
    Shell("pdfdetach -save 1 -o '" + (xmlDir / "invoice.xml").string() + "' '" + pdf.string() + "' 2>&1");
    const std::string xml = einvoice::ReadAll(xmlDir / "invoice.xml");
    EXPECT_NE(xml.find("<rsm:CrossIndustryInvoice"), std::string::npos);
    EXPECT_NE(xml.find("<ram:DuePayableAmount>428.40</"), std::string::npos) << xml;
    // MissingValidation returns what the machine lacks, or an empty string if the rules can run.
    // If something is missing, the test only prints a note and can still pass, so a green run
    // alone does not prove that the rules were applied.
    if (const std::string missing = einvoice::MissingValidation(); missing.empty()) {
        const auto fatal = einvoice::RunRules(einvoice::CIIRules(), xmlDir, fs::path(fTemp->Path()) / "rules");
        EXPECT_TRUE(fatal.empty()) << einvoice::Describe(fatal);
    } else {
        std::cout << "EN 16931 rules not run: " << missing << "\n";
    }

    // Mailed to the contact through the local SMTP server, with the PDF.
    fDialogs->Shown.clear();
    // No answer is prepared, and the check that follows demands that no dialog appears: mailing a
    // saved, already printed invoice asks nothing.
    form.btnEmail->click();
    EXPECT_TRUE(fDialogs->Shown.empty()) << testing::PrintToString(fDialogs->Shown);
    const std::string eml = ReadFile(fs::path(server->Folder().Path()) / "1.eml");
    EXPECT_NE(eml.find("filename=\"" + HLFRCleanFileName("Rechnung_" + number + ".pdf") + "\""), std::string::npos)
        << eml.substr(0, 2000);
    // Compared as one whole string, so the order of the keys and the spaces count as well. The
    // login is the one handed to the server in Smtp().
    EXPECT_EQ(ReadFile(fs::path(server->Folder().Path()) / "1.json"),
              "{\"from\": \"buero@example.test\", \"to\": [\"einkauf@kunde.example\"], \"tls\": true, "
              "\"login\": \"mailer\"}");
}

// Two users in one program: the mail of an invoice goes out from the mail account of the user whose window prints it
// (his settings), not from the one of the program's logged-in user.
TEST_P(InvoiceDialogOutput, TheMailGoesOutFromTheAccountOfThePrintingUser) {
    // Creating this user comes before fUser is set again, since the program's logged-in user has
    // to be the first one when the mail goes out.
    const THLUserContext anna =
        test::ProgramUserWithRights(*fStart, Id(2),
                                    {hlrights::ViewInvoices, hlrights::EditInvoice, hlrights::NewInvoice,
                                     hlrights::PricesVisible, hlrights::PrintInvoice});
    fUser = test::ProgramUser(*fStart, Id(1)); // the program is mine again
    auto server = Smtp();                      // my account: buero@example.test
    // Both accounts use the same server and differ in the sender address, so the "from" in 1.json
    // shows which account was used.
    StoreMailAccount(Id(2), server->Port(), "anna@example.test");
    // The window's context keeps a pointer to these settings, so they are declared before it and
    // live longer.
    TConfiguration hers;
    ASSERT_TRUE(hers.ReadConfig(Id(2), C()));
    const auto window = std::make_shared<const THLDesktopContext>(test::DesktopContext({.User = anna,
                                                                                        .ProgramRights = true,
                                                                                        .Settings = {&Sys(), &hers},
                                                                                        .Connection = C(),
                                                                                        .Outputs = &fOutputsDesktop}));
    TfrmInvoiceEdit form(*C(), anna, Sys());
    TypeInvoice(form, hliotPrint);
    // Has to follow TypeInvoice, which sets a context for fUser. With the order reversed the mail
    // would go out as the logged-in user and the test would lose its point.
    form.OutputContext = window;
    fDialogs->Shown.clear();
    form.btnEmail->click();
    EXPECT_TRUE(fDialogs->Shown.empty()) << testing::PrintToString(fDialogs->Shown);
    EXPECT_EQ(ReadFile(fs::path(server->Folder().Path()) / "1.json"),
              "{\"from\": \"anna@example.test\", \"to\": [\"einkauf@kunde.example\"], \"tls\": true, "
              "\"login\": \"mailer\"}");
}

TEST_P(InvoiceDialogOutput, ButtonsByOutputTypeAndAPreviewThatSavesNothing) {
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    TypeInvoice(form, hliotPrint);
    const std::string nr = form.InvoiceNr();
    // An XRechnung has its own button and keeps the plain PDF beside it, while ZUGFeRD replaces
    // the plain PDF with its own button.
    const struct {
        int Type;
        bool XRechnung, Zugferd, Pdf;
    } cases[] = {
        {hliotPrint, false, false, true},
        {hliotXRechnung, true, false, true},
        {hliotZugferd, false, true, false},
    };
    for (const auto& c : cases) {
        form.cbInvoiceOutputType->setCurrentIndex(c.Type);
        // Called directly so that the buttons are brought up to date with the new index before
        // they are checked.
        form.UpdateInvoiceDialogState();
        EXPECT_EQ(form.btnXRechnung->isVisibleTo(&form), c.XRechnung) << c.Type;
        EXPECT_EQ(form.btnZugferd->isVisibleTo(&form), c.Zugferd) << c.Type;
        EXPECT_EQ(form.btnPDFExport->isVisibleTo(&form), c.Pdf) << c.Type;
        EXPECT_TRUE(form.btnPreview->isEnabled());
        EXPECT_FALSE(form.btnDatev->isVisibleTo(&form)) << "no upload address";
    }
    // Saved with the print type again, so that the only open change below is the typed name.
    form.cbInvoiceOutputType->setCurrentIndex(hliotPrint);
    ASSERT_TRUE(form.SaveInvoice());

    // Modified: the save question; "Zurück" puts nothing out.
    fDialogs->Shown.clear();
    QTest::keyClicks(form.edInvoicename, " 2");
    // With this set, the answers pick a button of the save question: 1 goes back, 0 saves and
    // carries on.
    fDialogs->ByCustomButton = false;
    fDialogs->Answers = {1};
    // The first argument asks for a preview. Going back makes the call return false before any
    // output is reached.
    EXPECT_FALSE(form.PrintInvoice(true, false, false, false));
    EXPECT_TRUE(fOutputsDesktop.Previews.empty());
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].find("Um die Rechnungsvorschau ansehen zu können"), std::string::npos);
    fDialogs->Answers = {0};
    EXPECT_TRUE(form.PrintInvoice(true, false, false, false));
    EXPECT_EQ(fOutputsDesktop.Previews.size(), 1u);
    // The order shows in the values: the question saved the new name first, then the preview put a
    // date into the edit. So the database has "Wartung April 2" but still no print date, and the
    // dialog counts as modified.
    EXPECT_FALSE(form.edPrintdate->text().isEmpty()) << "the preview sets an empty print date";
    EXPECT_TRUE(form.Presenter().IsModified()) << "and does not save it";
    EXPECT_EQ(Invoice("date_printed", nr), "");
    EXPECT_EQ(Invoice("invoicename", nr), "Wartung April 2");
}

// Covers printing on closing, with and without the check box, and then the template command of
// both lists. The tests on Printed and Designed count entries across these parts, so their order
// matters.
TEST_P(InvoiceDialogOutput, PrintedOnCloseAndTemplatesEdited) {
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    TypeInvoice(form, hliotPrint);
    ASSERT_TRUE(form.chkbxPrintOnClose->isChecked()) << "not printed yet";
    fDialogs->Answers = {HLDialogIdNo}; // no time-entry list
    // Gives the saved invoice an open change, so that there is something to store when OK is
    // clicked.
    QTest::keyClicks(form.edOrderNumber, "-2");
    ASSERT_TRUE(form.btnOK->isEnabled());
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << testing::PrintToString(fDialogs->Shown);
    ASSERT_EQ(fOutputsDesktop.Printed.size(), 1u) << "printed on closing";
    EXPECT_EQ(fOutputsDesktop.Printed[0], "Rechnung " + Invoice("invoicenumber", form.InvoiceNr()));
    EXPECT_NE(Invoice("date_printed", form.InvoiceNr()), "");

    TfrmQuoteEdit quote(*C(), fUser, Sys());
    quote.OutputContext = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsDesktop);
    test::GrantInProgram(*fStart, fUser, {hlrights::EditQuote, hlrights::ViewQuotes});
    ASSERT_TRUE(quote.OpenQuote(kQuote));
    // The box is cleared before OK, so Printed must stay at the one entry left by the invoice
    // above.
    quote.chkbxPrintOnClose->setChecked(false);
    quote.btnOK->click();
    EXPECT_EQ(fOutputsDesktop.Printed.size(), 1u) << "not printed without the check";

    // The lists' "Vorlage bearb.": the system's template in the designer, with the print-template right only.
    WriteTemplate("HL_INVOICE.json", "{}");
    WriteTemplate("HL_QUOTE.json", "{}");
    // The settings name the templates without the extension, while the files written above carry
    // .json.
    WriteSystem([&](TSysConfiguration& s) {
        s.ReportPath = Templates();
        s.invoice_template = "HL_INVOICE";
        s.quote_template = "HL_QUOTE";
    });
    TqdHLInvoiceTree invoices;
    THLInvoiceListCommands& commands = invoices.Connect(fUser, *C(), Sys());
    commands.Services.Output = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsDesktop);
    // Checked on the same commands object before and after the grant, so the right has to be
    // looked up on each call and not fixed in Connect.
    EXPECT_FALSE(commands.CheckEnabled(pmciEditTemplate)) << "without the right";
    test::GrantInProgram(*fStart, fUser, {hlrights::EditPrintTemplates});
    ASSERT_TRUE(commands.CheckEnabled(pmciEditTemplate));
    commands.ExecutePopupmenuCommand(pmciEditTemplate);
    TqdHLQuoteTree quotes;
    THLQuoteListCommands& quoteCommands = quotes.Connect(fUser, *C(), Sys());
    quoteCommands.Services.Output = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsDesktop);
    ASSERT_TRUE(quoteCommands.CheckEnabled(pmcqEditTemplate));
    quoteCommands.ExecutePopupmenuCommand(pmcqEditTemplate);
    // Compares the order as well: the invoice template was edited first, then the quote template.
    EXPECT_EQ(fOutputsDesktop.Designed, (std::vector<std::string>{"HL_INVOICE", "HL_QUOTE"}));
    EXPECT_TRUE(commands.CheckEnabled(pmciEditTemplate)) << "enabled again after the designer";
}

TEST_P(InvoiceDialogOutput, TheListOffersTheOutputAndTheExport) {
    Exec("update projects set parent_project_nr = project_nr", {});
    WriteSystem([](TSysConfiguration& s) { s.ModuleActiveProjectItems = false; });
    test::GrantInProgram(*fStart, fUser, {hlrights::OpenInvoicePDF, hlrights::ExportData});
    TqdHLInvoiceTree tree;
    THLInvoiceListCommands& commands = tree.Connect(fUser, *C(), Sys());
    commands.Services.Output = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsDesktop);
    std::vector<std::string> opened;
    // Takes the place of opening the exported file in a program; the path is kept so that the file
    // can be read below.
    commands.Services.OpenFile = [&](const std::string& file) { opened.push_back(file); };
    THLInvoiceListFilter filter;
    filter.MasterClient_Nr = kClient;
    ASSERT_TRUE(tree.Read(*C(), filter));
    // The menu and the preview work on the focused row, so the focus is set before either is used.
    tree.Core().SetFocusedKey(kInvoice);
    std::vector<std::string> captions;
    // Entries with a negative command or hidden ones are left out. The captions are then looked
    // for one by one, so further entries in the menu do not fail the test.
    for (const THLMenuItem& item : tree.Core().BuildContextMenu())
        if (item.Visible && item.Command >= 0) captions.push_back(item.Caption);
    for (const char* c : {"&Anzeigen", "Per E-Mail senden", "Rechnung drucken"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), c), captions.end()) << c;
    EXPECT_TRUE(commands.CheckEnabled(pmciPreview));
    commands.ExecutePopupmenuCommand(pmciPreview);
    // The title carries the number as it is, with slash and colon; only file names are cleaned.
    EXPECT_EQ(fOutputsDesktop.Previews, std::vector<std::string>{"Rechnung RE/2026:42"});

    std::vector<std::string> news;
    for (const THLMenuItem& item : commands.DropDownMenu(pmciNewOpenPopupmenu)) news.push_back(item.Caption);
    EXPECT_EQ(news, (std::vector<std::string>{"&Neue Rechnung", "Neu aus Abrechnungszeitraum"}))
        << "the widget's dialog makes invoices from a billing period (project items only with their module)";

    THLMenuItems menu = commands.DropDownMenu(pmciExportOpenPopupmenu);
    std::vector<std::string> exports;
    for (const THLMenuItem& item : menu)
        if (item.Command >= 0) exports.push_back(item.Caption);
    // the workbook as well: the program reads every user's settings with it on
    EXPECT_EQ(exports, (std::vector<std::string>{"Textdatei (.csv)", "XML-Datei (.xml)", "Excel (.xls)"}));
    // Answers the export's file dialog with a fixed name, whatever is proposed. The function is
    // taken away again right after the export, because it refers to this test and would outlast
    // it.
    HLSetExportFileDialog([&](const THLExportFileDialogRequest&, std::string& file) {
        file = (fs::path(Out()) / "liste.csv").string();
        return true;
    });
    commands.ExecutePopupmenuCommand(pmciExportToCSV);
    HLSetExportFileDialog(nullptr);
    // Fatal, since the next line reads the first entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(ReadFile(opened[0]).find("RE/2026:42"), std::string::npos);
}

TEST_P(InvoiceDialogOutput, TheQuoteListThroughItsWidget) {
    // Replaces the invoice user of SetUp with one that has quote rights, before the list is
    // connected with it.
    fUser = test::ProgramUserWithRights(*fStart, Id(1),
                                        {hlrights::NewQuote, hlrights::EditQuote, hlrights::ViewQuotes,
                                         hlrights::DeleteQuote, hlrights::PricesVisible});
    // quotes print on the simple layout (a new database names a template file that this program folder lacks)
    WriteSystem([](TSysConfiguration& s) { s.quote_template.clear(); });
    TqdHLQuoteTree tree;
    THLQuoteListCommands& commands = tree.Connect(fUser, *C(), Sys());
    commands.Services.Output = test::InvoiceOpenerContext(*fStart, fUser.UserNr, &fOutputsDesktop);
    std::vector<std::string> opened;
    // Records the quote number instead of opening the dialog; the false it returns reports no edit
    // to the list.
    commands.Services.EditQuote = [&](const std::string& nr) {
        opened.push_back(nr);
        return false;
    };
    THLQuoteListFilter filter;
    filter.DisplayDataWithoutMaster = true;
    ASSERT_TRUE(tree.Read(*C(), filter));
    tree.resize(1200, 300);
    // The double click and the Delete key below are sent to the real view, so the widget must be
    // shown and laid out before positions in it mean anything.
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    TqdHLTreeView* view = tree.Tree().View();
    view->setFocus();
    const QAbstractItemModel& m = tree.Tree().Model();
    ASSERT_EQ(m.rowCount(), 2); // the quote and the sum row
    EXPECT_EQ(m.index(0, hlqlcQuotenumber).data().toString(), "A-7");
    EXPECT_EQ(m.index(0, hlqlcState).data().toString(), "Angeboten");
    EXPECT_EQ(m.index(1, hlqlcQuotedate).data().toString(), "Summe:");

    HLTestDoubleClick(*view, m.index(0, hlqlcQuotename));
    EXPECT_EQ(opened, std::vector<std::string>{kQuote});

    // The context menu's state sub-menu offers what the state allows; the preview goes to the outputs.
    view->setCurrentIndex(m.index(0, 0));
    THLMenuItems menu = tree.Core().BuildContextMenu();
    // The states sit in a nested menu that is found by its caption. The fatal check has to come
    // before states is dereferenced.
    const auto states =
        std::find_if(menu.begin(), menu.end(), [](const THLMenuItem& i) { return i.Caption == "Status setzen"; });
    ASSERT_NE(states, menu.end());
    std::vector<std::string> enabled;
    for (const THLMenuItem& item : states->Items)
        if (item.Enabled) enabled.push_back(item.Caption);
    // The quote is in the state "Angeboten", which is not among the enabled entries: only the four
    // other states can be chosen.
    EXPECT_EQ(enabled, (std::vector<std::string>{"In Bearbeitung", "Angenommen", "Abgelehnt", "Abgeschlossen"}));
    tree.Tree().ExecuteCommand(pmcqPreview);
    ASSERT_EQ(fOutputsDesktop.Previews.size(), 1u);
    EXPECT_NE(fOutputsDesktop.Previews[0].find("A-7"), std::string::npos) << fOutputsDesktop.Previews[0];

    // Delete asks with the number, then the quote goes with its sum row.
    fDialogs->ByCustomButton = false;
    fDialogs->Answers = {HLDialogIdYes};
    // Sent to the view as a key and not run as a command, so it also tests the shortcut. It acts
    // on the current row, set above to the quote and not to the sum row.
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_FALSE(fDialogs->Shown.empty());
    // rfind with position 0 is a prefix test: it gives 0 only if the text starts this way. The
    // recorded entry holds the title, a bar and then the message.
    EXPECT_EQ(fDialogs->Shown.back().rfind("Angebot löschen|Wollen Sie das Angebot\r\n\r\n\"A-7", 0), 0u)
        << fDialogs->Shown.back();
    // Deleting only marks the quote: the row is still in the table with storniert filled, and the
    // list no longer shows it.
    EXPECT_NE(Value("select storniert from quotes where quote_nr = '" + kQuote + "'"), "");
    EXPECT_EQ(m.rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceDialogOutput, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             // GoogleTest accepts only letters, digits and underscores in this
                             // name, so KindName must return nothing else for a kind added to the
                             // values.
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
