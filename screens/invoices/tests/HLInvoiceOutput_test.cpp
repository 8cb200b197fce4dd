// labels: sqlite
// Putting invoices out on a new SQLite database with recording outputs: one invoice by its output type (print
// dialog, direct print, mail, the e-invoice file opened, filed and mailed to the upload address), the selected
// invoices after the question, the preview, the dialog's output flags, the print columns and the export of the
// listed invoices to CSV, XML and a workbook.
#include "screens/invoices/HLInvoiceOutput.h"

#include "core/HLIncludesRecords.h"
#include "platform/HLShellOpen.h"
#include "reporting/tests/HLFRDocumentPrintFixture.h"
#include "screens/invoices/HLInvoiceExport.h"
#include "tests/support/HLTestUserRights.h"

namespace hl::test::documentprint {

namespace {

// The fixture's outputs, recording the previews and the prints without a dialog too.
class TRecordingOutputs : public TFakeOutputs {
public:
    // Returning true tells the caller that the preview succeeded, so the output code runs on to
    // its end without a window.
    bool Preview(const THLRPPrepared&, const THLDocumentPrintInfo& info) override {
        Previews.push_back(info.Title);
        return true;
    }
    // Direct prints go into a list of their own, apart from the fixture's Printed, so a test can
    // tell them from prints through the dialog.
    bool DirectPrint(const THLRPPrepared&, const THLDocumentPrintInfo& info) override {
        Direct.push_back(info.Title);
        return true;
    }
    std::vector<std::string> Previews, Direct;
};

// The second invoice is inserted in SetUp; the first one, kInvoice, already comes with the
// fixture.
const std::string kSecond = Id(11);
const std::string kAnna = Id(1);

} // namespace

// Adds to the document print fixture what an invoice output can reach: recording outputs, a fake
// shell that collects opened files, an upload address, a logged in user and a second invoice. Each
// test gets a fresh set through SetUp.
class InvoiceOutput : public DocumentPrint {
protected:
    void SetUp() override {
        DocumentPrint::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked here before its connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        fRecording = std::make_shared<TRecordingOutputs>();
        fRecording->Folder = Out();
        // Only the raw pointer is handed over. fRecording keeps the ownership and has to live as
        // long as a context prints on these outputs.
        TestOutputs() = fRecording.get();
        // From here on, files that the program opens are noted in fOpened.FOpened.
        fShell.emplace(fOpened);
        WriteSystem([&](TSysConfiguration& s) { s.company_datev_email = "upload@datev.example"; });
        // Anna, who may file the outputs as documents, logs in
        (void)LoginWithOwnRights(*C(), kAnna, {hlrights::NewDocument});
        TDataBuilder(C())
            .Invoice(kClient)
            .Key(kSecond)
            .Set({{"contact_nr", kContact},
                  {"project_nr", kProject},
                  {"invoicenumber", "RE-2"},
                  {"invoicedate", Variant::FromDateTime(EncodeDate(2026, 3, 3))},
                  {"invoiceoutputtype", 0},
                  {"currency_lcid", 1031}})
            .Insert();
    }
    void TearDown() override {
        // The fake shell is taken out before the base tears down what the program ran on.
        fShell.reset();
        DocumentPrint::TearDown();
    }
    // The program's context in which Anna logged in, printing on the test's outputs.
    THLDesktopContext Context() { return fStart->Context(kAnna, {.Outputs = TestOutputs()}); }
    // Writes the output type straight into the invoice's row. HLOutputInvoice gets no type as an
    // argument, so the row is where a case sets it.
    void SetType(int type, const std::string& nr = kInvoice) {
        Exec("update invoices set invoiceoutputtype = :t where invoice_nr = :nr",
             P({{"t", Variant(type)}, {"nr", Variant(nr)}}));
    }

    std::shared_ptr<TRecordingOutputs> fRecording;
    // Declared before fShell, which refers to it, so that it is destroyed after it.
    THLFakeShellOpen fOpened;
    std::optional<THLScopedShell> fShell;
};

TEST_P(InvoiceOutput, OneInvoiceByItsOutputType) {
    // One row is the stored type, the three flags of the call, its result and the traces it should
    // leave. Printed is compared as a prefix only, and an empty Printed means that nothing at all
    // was put out.
    struct TCase {
        const char* Name;
        int Type;
        bool Batch, Datev, Email, Result;
        const char* Printed; // the print dialog's record, the direct print's or the mail's
        bool Opened, Uploaded, Stamped;
    };
    // The batch flag moves a print from the dialog to the direct print, and the mail flag turns
    // the same call into a mail. XRechnung opens its file without the upload flag and mails it
    // with the flag. Type 7 matches no output and gives false.
    const TCase cases[] = {
        {"print dialog", hliotPrint, false, false, false, true, "Rechnung RE/2026:42|Rechnung_RE/2026:42|", false,
         false, true},
        {"batch prints directly", hliotGiroCode, true, false, false, true, "direct:Rechnung RE/2026:42", false, false,
         false},
        {"mailed", hliotZugferd, true, false, true, true, "mail:einkauf@kunde.example|Rechnung RE/2026:42|dialog|",
         false, false, false},
        {"e-invoice opened", hliotXRechnung, false, false, false, true, "", true, false, false},
        {"e-invoice uploaded", hliotXRechnung, true, true, false, true, "mail:upload@datev.example|XRechnung_", false,
         true, false},
        {"unknown type", 7, false, false, false, false, "", false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetType(c.Type);
        // Both dates are emptied on all invoices, so a date found after the call was written by
        // this case and not by an earlier one.
        Exec("update invoices set date_printed = null, date_datev_upload = null", {});
        fRecording->Printed.clear();
        fRecording->Direct.clear();
        fRecording->Mails.clear();
        fOpened.FOpened.clear();
        fDialogs->Shown.clear();
        // One No is queued for a question that a case may ask, such as whether to file the
        // e-invoice as a document.
        fDialogs->Answers = {HLDialogIdNo};
        EXPECT_EQ(HLOutputInvoice(Context(), kInvoice, c.Batch, c.Datev, c.Email), c.Result);
        // The three recordings are joined into one text with a tag for direct prints and mails.
        // One comparison then also notices an output that went the wrong way, because its tag or
        // text would stand at the front.
        std::string out;
        for (const std::string& p : fRecording->Printed) out += p;
        for (const std::string& p : fRecording->Direct) out += "direct:" + p;
        for (const std::string& m : fRecording->Mails) out += "mail:" + m;
        // Only as many characters as expected are compared. For the upload the text ends at
        // "XRechnung_", so the rest of the file name and the fields behind it stay open.
        EXPECT_EQ(out.substr(0, std::string(c.Printed).size()), c.Printed) << out;
        // An empty prefix matches any text, so the cases without output need this check of the
        // whole text.
        if (!*c.Printed) {
            EXPECT_EQ(out, "");
        }
        // A fatal check, because the next lines read the first entry.
        ASSERT_EQ(fOpened.FOpened.size(), c.Opened ? 1u : 0u);
        if (c.Opened) {
            // The slash and the colon of the number RE/2026:42 become underscores in the file
            // name, as neither can stand in a file name on each platform.
            EXPECT_NE(fOpened.FOpened[0].find("/XRechnung_RE_2026_42.xml"), std::string::npos) << fOpened.FOpened[0];
            EXPECT_TRUE(fs::exists(fOpened.FOpened[0])) << "the opened file is kept";
            // The output leaves the opened file on the disk for the viewing program, so the test
            // has to clear it away.
            fs::remove(fOpened.FOpened[0]);
        }
        if (c.Uploaded) {
            // The list of attachments is not cleared between the cases, so the last entry is the
            // one of this upload. The check keeps back() off an empty list.
            ASSERT_EQ(fRecording->Attached.size() > 0, true);
            EXPECT_FALSE(fs::exists(fRecording->Attached.back())) << "the uploaded file is removed";
        }
        // An empty date reads as an empty text, so the comparison says whether the invoice was
        // stamped as uploaded.
        EXPECT_EQ(Value("select date_datev_upload from invoices where invoice_nr = '" + kInvoice + "'") != "",
                  c.Uploaded);
        // Only the print through the dialog stamps the print date here; the direct print and the
        // mail leave it empty.
        EXPECT_EQ(Value("select date_printed from invoices where invoice_nr = '" + kInvoice + "'") != "", c.Stamped);
    }
}

// Follows one e-invoice file through the question, the filing and the mail, and then repeats the
// call for a user who lost the right to file documents.
TEST_P(InvoiceOutput, TheEInvoiceFileIsFiledAndMailedAfterAsking) {
    SetType(hliotXRechnung);
    fDialogs->Answers = {HLDialogIdYes};
    const std::string file = HLWriteInvoiceEInvoiceFile(Context(), kInvoice, true);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(fs::exists(file));
    // One question covers the filing; the mail is sent without a further one.
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Rechnung in Dokumentenverwaltung|Wollen Sie die Rechnung als XML-Dokument\r\n\r\n"
                                  "\"XRechnung RE/2026:42\"\r\n\r\nin der Dokumentenverwaltung ablegen?");
    // Filed once, under the title with the unchanged invoice number and in the folder with this
    // fixed key.
    EXPECT_EQ(Value("select count(*) from documents where title = 'Rechnung RE/2026:42' and documentfolder_nr = "
                    "'{26FAD0CB-B65C-440F-906B-284DD9F62208}'"),
              "1");
    ASSERT_EQ(fRecording->Mails.size(), 1u);
    // The last field is the bare name of the returned path, which ties the attachment to the file
    // that was written.
    EXPECT_EQ(fRecording->Mails[0], "einkauf@kunde.example|Rechnung RE/2026:42|dialog|" + kContact + "|Invoice|" +
                                        fs::path(file).filename().string());
    // The returned file still exists after filing and mailing, and removing it is left to the
    // caller.
    fs::remove(file);

    // Without the right to create documents nothing is asked.
    WithdrawRightsByRules(C(), kAnna, {hlrights::NewDocument});
    // The question of the first call has to go, or the check below would find it.
    fDialogs->Shown.clear();
    // Context() is built anew for this call, after the right was withdrawn.
    const std::string again = HLWriteInvoiceEInvoiceFile(Context(), kInvoice, false);
    EXPECT_TRUE(fDialogs->Shown.empty());
    // fs::remove only returns false when the path does not exist, so this line cannot fail the
    // test on an absent file.
    fs::remove(again);
}

// A batch asks once for all invoices and then puts out each of them. A single invoice skips the
// question, and an empty list does nothing.
TEST_P(InvoiceOutput, SeveralInvoicesAfterTheQuestion) {
    struct TCase {
        THLInvoiceBatchOutput Kind;
        int Answer;
        const char* Question;
        std::size_t Direct, Mails;
        bool Result;
    };
    // A No gives false and no output. The upload counts under Mails, since it is sent as a mail:
    // two invoices make two mails and no direct print.
    const TCase cases[] = {
        {THLInvoiceBatchOutput::Print, HLDialogIdNo, "Rechnungen drucken|Wollen Sie wirklich die 2 Rechnungen drucken?",
         0, 0, false},
        {THLInvoiceBatchOutput::Print, HLDialogIdYes,
         "Rechnungen drucken|Wollen Sie wirklich die 2 Rechnungen drucken?", 2, 0, true},
        {THLInvoiceBatchOutput::Email, HLDialogIdYes,
         "Rechnungen drucken|Wollen Sie wirklich die 2 Rechnungen per E-Mail versenden?", 0, 2, true},
        {THLInvoiceBatchOutput::Datev, HLDialogIdYes,
         "DATEV-Upload|Wollen Sie wirklich die 2 Rechnungen per E-Mail an DATEV-Upload versenden?", 0, 2, true},
    };
    SetType(hliotPrint);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Question);
        fRecording->Direct.clear();
        fRecording->Mails.clear();
        fDialogs->Shown.clear();
        // A single answer is enough for two invoices because the question is asked for the batch
        // and not for each invoice.
        fDialogs->Answers = {c.Answer};
        // Emptied for each case, so the count of upload dates at the end belongs to this kind of
        // output alone.
        Exec("update invoices set date_datev_upload = null", {});
        EXPECT_EQ(HLOutputInvoices(Context(), {kInvoice, kSecond}, c.Kind), c.Result);
        ASSERT_FALSE(fDialogs->Shown.empty());
        EXPECT_EQ(fDialogs->Shown[0], c.Question);
        EXPECT_EQ(fRecording->Direct.size(), c.Direct);
        EXPECT_EQ(fRecording->Mails.size(), c.Mails);
        // Only the upload stamps the date: 2 invoices after Datev, 0 after printing or the plain
        // mail.
        EXPECT_EQ(Value("select count(*) from invoices where date_datev_upload is not null"),
                  c.Kind == THLInvoiceBatchOutput::Datev ? "2" : "0");
    }
    // One invoice: no question, printed through the print dialog.
    fDialogs->Shown.clear();
    fRecording->Printed.clear();
    // The lone invoice lands in Printed, the list of the print dialog, whereas the batches above
    // landed in Direct.
    EXPECT_TRUE(HLOutputInvoices(Context(), {kSecond}, THLInvoiceBatchOutput::Print));
    EXPECT_TRUE(fDialogs->Shown.empty());
    EXPECT_EQ(fRecording->Printed.size(), 1u);
    // Without invoices there is nothing to put out, and the result is false.
    EXPECT_FALSE(HLOutputInvoices(Context(), {}, THLInvoiceBatchOutput::Print));
}

// Runs the preview and then the dialog's output with one flag at a time, with no flag, and with a
// type that does not exist.
TEST_P(InvoiceOutput, ThePreviewAndTheDialogsOutput) {
    EXPECT_TRUE(HLPreviewInvoice(Context(), kInvoice));
    EXPECT_EQ(fRecording->Previews, std::vector<std::string>{"Rechnung RE/2026:42"});
    // A preview is no print, so the print date stays empty.
    EXPECT_EQ(Value("select date_printed from invoices where invoice_nr = '" + kInvoice + "'"), "");

    THLInvoiceDialogOutput pdf;
    pdf.PDFExport = true;
    fDialogs->Answers = {HLDialogIdYes}; // filed
    // The output type is passed as an argument here, so the stored type of the invoice does not
    // have to be set first.
    EXPECT_TRUE(HLInvoiceDialogOutput(Context(), kInvoice, hliotZugferd, pdf));
    const fs::path file = fs::path(Out()) / "Rechnung_RE_2026_42.pdf";
    ASSERT_TRUE(fs::exists(file));
    // The embedded file is the e-invoice's XML inside the PDF. The path stands in single quotes
    // for the shell, and 2>&1 brings error messages into the text that is searched.
    EXPECT_NE(Shell("pdfdetach -list '" + file.string() + "' 2>&1").find("1 embedded files"), std::string::npos);
    // The Yes queued above files the exported PDF as one document.
    EXPECT_EQ(Value("select count(*) from documents where title = 'Rechnung RE/2026:42'"), "1");

    THLInvoiceDialogOutput datev;
    datev.SendToDatev = true;
    EXPECT_TRUE(HLInvoiceDialogOutput(Context(), kInvoice, hliotPrint, datev));
    ASSERT_FALSE(fRecording->Mails.empty());
    // The 42 characters are 20 for the address, 19 for the document's name, two bars and the first
    // letter of the next field.
    EXPECT_EQ(fRecording->Mails.back().substr(0, 42), "upload@datev.example|Rechnung_RE/2026:42|d");
    EXPECT_NE(Value("select date_datev_upload from invoices where invoice_nr = '" + kInvoice + "'"), "");

    fOpened.FOpened.clear();
    // With no flag set, the XRechnung is written and opened like the single output of that type.
    EXPECT_TRUE(HLInvoiceDialogOutput(Context(), kInvoice, hliotXRechnung, THLInvoiceDialogOutput{}));
    ASSERT_EQ(fOpened.FOpened.size(), 1u) << "the e-invoice file opened";
    fs::remove(fOpened.FOpened[0]);
    // Type 9 is no known output and gives false.
    EXPECT_FALSE(HLInvoiceDialogOutput(Context(), kInvoice, 9, THLInvoiceDialogOutput{}));
}

TEST_P(InvoiceOutput, PrintColumns) {
    // An empty setting stands for the default columns, 11 lines of the form name=true.
    const std::vector<std::string> defaults = HLInvoicePrintColumns("");
    ASSERT_EQ(defaults.size(), 11u);
    EXPECT_EQ(defaults.front(), "memItemDateCol_Visible=true");
    EXPECT_EQ(defaults.back(), "memVATPriceCol_Visible=true");
    // A setting with content replaces the defaults and is not merged with them: two lines go in
    // and two come out, and the empty line between them is dropped.
    EXPECT_EQ(HLInvoicePrintColumns("memItemDateCol_Visible=false\r\n\r\nmemPriceCol_Visible=true\r\n"),
              (std::vector<std::string>{"memItemDateCol_Visible=false", "memPriceCol_Visible=true"}));
}

TEST_P(InvoiceOutput, TheListedInvoicesExported) {
    // Each project becomes its own main project, because the export leaves out invoices whose
    // project has none.
    Exec("update projects set parent_project_nr = project_nr", {});
    THLInvoiceExportSettings settings;
    const THLListSQL sql = HLInvoiceExportSQL({kInvoice, kSecond}, settings);
    EXPECT_EQ(sql.SQL.find(kInvoice), std::string::npos) << "the invoices are bound";
    settings.PricesVisible = false;
    // Hidden prices are already missing from the statement, so the total is not even read.
    EXPECT_EQ(HLInvoiceExportSQL({kInvoice}, settings).SQL.find("iv.total"), std::string::npos);
    // No invoices give an empty statement and not one without a restriction.
    EXPECT_TRUE(HLInvoiceExportSQL({}, settings).SQL.empty());
    // Switched on again, as the same settings go into the exports below.
    settings.PricesVisible = true;

    struct TCase {
        THLExportmode Mode;
        const char* File;
        const char* Holds;
    };
    // A workbook is a ZIP archive, which starts with the letters PK. Its content may be
    // compressed, so the test does not look for an invoice number there.
    const TCase cases[] = {
        {exCSV, "rechnungen.csv", "RE/2026:42"},
        {exXML, "rechnungen.xml", "RE-2"},
        {exExcel, "rechnungen.xlsx", "PK"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        std::string file = (fs::path(Out()) / c.File).string();
        ASSERT_TRUE(HLInvoiceExportToFile(*C(), {kInvoice, kSecond}, c.Mode, file, settings));
        const std::string text = ReadFile(file);
        EXPECT_NE(text.find(c.Holds), std::string::npos) << text.substr(0, 400);
        if (c.Mode == exCSV) {
            EXPECT_NE(text.find("RE-2"), std::string::npos);
            // The first 24 characters are the first two column names with their commas. The
            // comparison also shows that no byte order mark stands before them.
            EXPECT_EQ(text.substr(0, 24), "CLIENTNUMBER,CLIENTNAME,");
        }
    }
    // An invoice whose project has no main project is left out; nothing left: the message.
    Exec("update projects set parent_project_nr = :none", P({{"none", Variant(Id(99))}}));
    fDialogs->Shown.clear();
    std::string file = (fs::path(Out()) / "leer.csv").string();
    // Id(99) is no project, so neither invoice has a main project and the export ends with false
    // and one message.
    EXPECT_FALSE(HLInvoiceExportToFile(*C(), {kInvoice, kSecond}, exCSV, file, settings));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Rechnungsexport|Es wurden keine Rechnungen gefunden.");
}

// Invoices and quotes export through one code: each kind's CSV keeps its columns in their order, and a quote that
// the export does not find gives the quote's message.
TEST_P(InvoiceOutput, EachKindOfDocumentExportsItsColumnsInTheirOrder) {
    Exec("update projects set parent_project_nr = project_nr", {});
    const THLInvoiceExportSettings settings;
    // Cuts the text at the first carriage return or line feed, so it works for either line end. A
    // file with a single unended line is returned whole.
    const auto header = [](const std::string& file) {
        const std::string text = ReadFile(file);
        return text.substr(0, text.find_first_of("\r\n"));
    };
    std::string invoices = (fs::path(Out()) / "rechnungen.csv").string();
    ASSERT_TRUE(HLInvoiceExportToFile(*C(), {kInvoice}, exCSV, invoices, settings));
    // The order is part of the file format. Invoices put PHONE2 and EMAIL2 behind EMAIL1, while
    // the quotes below keep each pair together.
    EXPECT_EQ(header(invoices),
              "CLIENTNUMBER,CLIENTNAME,PROJECTNAME,MAINPROJECTNAME,MAINPROJECTNUMBER,PROJECTNUMBER,INVOICEDATE,"
              "INVOICENUMBER,INVOICENAME,DATE_CREATED,DATE_DUE,DATE_PRINTED,DATE_REMINDER,DATE_PAYED,TOTAL,VAT,HASVAT,"
              "PAYMENTTERMS,USERDEFINED1,USERDEFINED2,USERDEFINED3,USERDEFINED4,USERDEFINED5,USERDEFINED6,USERDEFINED7,"
              "USERDEFINED8,USERDEFINED9,USERDEFINED10,DESCRIPTION,NAME,FIRSTNAME,PHONE1,FAX,MOBILE,EMAIL1,PHONE2,"
              "EMAIL2,ADDRESS1,ADDRESS2,ZIP,CITY,COUNTRY");
    std::string quotes = (fs::path(Out()) / "angebote.csv").string();
    ASSERT_TRUE(HLQuoteExportToFile(*C(), {kQuote}, exCSV, quotes, settings));
    EXPECT_NE(ReadFile(quotes).find("A-7"), std::string::npos);
    EXPECT_EQ(header(quotes),
              "CLIENTNUMBER,CLIENTNAME,PROJECTNAME,MAINPROJECTNAME,MAINPROJECTNUMBER,PROJECTNUMBER,QUOTEDATE,"
              "QUOTENUMBER,QUOTENAME,DATE_CREATED,STATE,DATE_ACCEPTED,DATE_DECLINED,DATE_PRINTED,TOTAL,VAT,"
              "DISCOUNTPERCENTAGE,HASVAT,DELIVERYTERMS,USERDEFINED1,USERDEFINED2,USERDEFINED3,USERDEFINED4,"
              "USERDEFINED5,USERDEFINED6,USERDEFINED7,USERDEFINED8,USERDEFINED9,USERDEFINED10,DESCRIPTION,NAME,"
              "FIRSTNAME,PHONE1,PHONE2,FAX,MOBILE,EMAIL1,EMAIL2,ADDRESS1,ADDRESS2,ZIP,CITY,COUNTRY");
    THLExportOptions options;
    // The column list for the options differs from the CSV header above: it has CLIENTNAMEADDRESS,
    // lacks HASVAT and DESCRIPTION, and follows its own order.
    HLQuoteExportColumns(settings, options);
    std::string fields;
    for (const std::string& c : options.ColumnListByOrder()) fields += c + ",";
    EXPECT_EQ(fields, "CLIENTNUMBER,CLIENTNAME,CLIENTNAMEADDRESS,QUOTENUMBER,QUOTENAME,QUOTEDATE,DATE_CREATED,DATE_"
                      "PRINTED,DATE_ACCEPTED,DATE_DECLINED,DELIVERYTERMS,DISCOUNTPERCENTAGE,VAT,TOTAL,FIRSTNAME,NAME,"
                      "ADDRESS1,ADDRESS2,ZIP,CITY,STATE,COUNTRY,PHONE1,PHONE2,FAX,MOBILE,EMAIL1,EMAIL2,MAINPROJECTNAME,"
                      "PROJECTNAME,MAINPROJECTNUMBER,PROJECTNUMBER,USERDEFINED1,USERDEFINED2,USERDEFINED3,USERDEFINED4,"
                      "USERDEFINED5,USERDEFINED6,USERDEFINED7,USERDEFINED8,USERDEFINED9,USERDEFINED10,");

    Exec("update projects set parent_project_nr = :none", P({{"none", Variant(Id(99))}}));
    fDialogs->Shown.clear();
    // The path still names the file of the successful export above; the result is false all the
    // same when no quote is found.
    EXPECT_FALSE(HLQuoteExportToFile(*C(), {kQuote}, exCSV, quotes, settings));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Angebotsexport|Es wurden keine Angebote gefunden.");
}

// The kind of database is the parameter of the suite, and its name becomes the end of each test's
// name.
INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceOutput, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::documentprint
