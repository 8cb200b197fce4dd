#pragma once
// The fixture of the document print runs: a new SQLite database with a client, project and contact, an invoice
// of 40 lines with its totals and a GiroCode, a reminder of it and a quote; the program started on it with the
// company's data written as the settings dialog writes them; outputs that save PDFs into the test folder and
// confirm the print dialog; scripted questions.
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/invoices/HLInvoiceItemsDB.h"
#include "model/invoices/tests/HLEInvoiceTestCompany.h"
#include "platform/HLFolders.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace hl::test::documentprint {

// The outputs the running test prints on (the fixture's fakes unless a test puts others in place).
inline THLDocumentPrintOutputs*& TestOutputs() {
    static THLDocumentPrintOutputs* outputs = nullptr;
    return outputs;
}

namespace fs = std::filesystem;
using patchlevel::Id;

const std::string kInvoice = Id(10);
const std::string kClient = Id(20);
const std::string kContact = Id(21);
const std::string kProject = Id(22);
const std::string kReminder = Id(30);
const std::string kQuote = Id(40);
const std::string kPrinter = Id(50); // the user who logged in and prints

// The save dialog answers with the proposed name in the test folder (or is cancelled); the print dialog is
// confirmed.
class TFakeOutputs : public THLDocumentPrintOutputs {
public:
    std::optional<std::string> ChoosePDFFile(const std::string& proposed) override {
        Proposed.push_back(proposed);
        if (Cancel) return std::nullopt;
        return (fs::path(Folder) / fs::path(proposed).filename()).string();
    }
    // Records the mail with its attachments as they were when it was sent (name and whether it was a file).
    bool Email(const THLDesktopContext*, const std::vector<std::string>& attachments, const std::string& recipient,
               const std::string& subject, bool showDialog, const std::string& contactNr,
               const std::string& section) override {
        std::string mail =
            recipient + "|" + subject + "|" + (showDialog ? "dialog" : "direct") + "|" + contactNr + "|" + section;
        for (const std::string& a : attachments)
            mail += "|" + fs::path(a).filename().string() + (fs::is_regular_file(a) ? "" : " (missing)");
        Mails.push_back(mail);
        Attached.insert(Attached.end(), attachments.begin(), attachments.end());
        return true;
    }
    bool ReportOptions(THLReportOptions& options, const THLDesktopContext*) override {
        OptionsAsked.push_back(options.reportname + "|" + options.templatename);
        if (!OptionsTemplate.empty()) options.templatename = OptionsTemplate;
        return !CancelOptions;
    }
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
        Printed.push_back(info.Title + "|" + info.FileName + "|" + std::to_string(pages.Pages.size()));
        LastPrinted = pages;
        return true;
    }
    std::string Folder;
    bool Cancel = false, CancelOptions = false;
    std::string OptionsTemplate;
    std::vector<std::string> Proposed, Printed, OptionsAsked, Mails, Attached;
    THLRPPrepared LastPrinted;
};

class DocumentPrint : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fTemp = std::make_unique<TempDir>("hlinvprint");
        fFolders.FTemp = fTemp->Path();
        fs::create_directories(Out());
        HLSetFolders(&fFolders);
        fDialogs = std::make_shared<TQueuedDialogs>();
        fDialogs->ByCustomButton = true;
        HLSetDialogInteraction(fDialogs);
        fOutputs = std::make_shared<TFakeOutputs>();
        fOutputs->Folder = Out();
        TestOutputs() = fOutputs.get();
        fStart = std::make_unique<TProgramStart>(*C());
        WriteSystem([](TSysConfiguration& s) {
            einvoice::SetSampleCompany(s);
            s.ModuleActiveDMS = true;
            s.invoice_template = "HL_INVOICE";
        });
        if (HasFatalFailure()) return;
        TDataBuilder data(C());
        data.User().Key(kPrinter).Shortcut("DD").FirstName("Dora").LastName("Druck").Set("active", 1).Insert();
        data.Client().Key(kClient).Name("Kunde AG").Number(4711).Set("vatid", "").Insert();
        data.Project(kClient).Key(kProject).Name("Umbau").Number("P1").Insert();
        data.Contact(kClient)
            .Key(kContact)
            .Name("Max Kunde")
            .Set({{"description", "Einkauf"},
                  {"address1", "Marktplatz 5"},
                  {"city", "München"},
                  {"zip", "80331"},
                  {"country", "Deutschland"},
                  {"email1", "einkauf@kunde.example"},
                  {"phone1", "+49 89 555"}})
            .Insert();
        data.Invoice(kClient)
            .Key(kInvoice)
            .Set({{"contact_nr", kContact},
                  {"project_nr", kProject},
                  {"invoicenumber", "RE/2026:42"},
                  {"ordernumber", "PO-1"},
                  {"invoicedate", Variant::FromDateTime(EncodeDate(2026, 3, 2))},
                  {"date_due", Variant::FromDateTime(EncodeDate(2026, 3, 16))},
                  {"date_invoiceperiod_start", Variant::FromDateTime(EncodeDate(2026, 2, 1))},
                  {"xrechnungversion", 3},
                  {"hasvat", 1},
                  {"discountpercentage", 0},
                  {"paymentterms", "Zahlbar in 14 Tagen"},
                  {"invoiceoutputtype", 2},
                  {"total", 4000},
                  {"vat", 760},
                  {"totalbeforediscount", 4000},
                  {"currency_lcid", 1031}})
            .Insert();
        THLItemList list;
        for (int n = 1; n <= 40; ++n) {
            TInvoiceItemRec r;
            r.invoiceitemname = "Beratung " + std::to_string(n);
            r.price = Currency::FromInt(100);
            r.quantity = 1;
            r.vatpercentage = 19;
            r.itemunit_nr = kHLItemUnitHoursNr;
            list.Rows.push_back(r);
        }
        HLRecalcGroupSum(list, {}, true);
        THLUserContext user;
        user.UserNr = Id(1);
        ASSERT_TRUE(HLPostItems(*C(), user, list, kInvoice));
        data.Row("invoicereminders", "invoicereminder_nr")
            .Key(kReminder)
            .Set({{"invoice_nr", kInvoice}, {"reminderlevel", 3}})
            .Insert();
        data.Quote(kClient)
            .Key(kQuote)
            .Set({{"contact_nr", kContact},
                  {"project_nr", kProject},
                  {"quotenumber", "A-7"},
                  {"quotedate", Variant::FromDateTime(EncodeDate(2026, 2, 20))},
                  {"total", 500},
                  {"vat", 95},
                  {"hasvat", 1},
                  {"discountpercentage", -5}})
            .Insert();
    }
    // A template of our format in the template folder.
    void WriteTemplate(const std::string& name, const std::string& json) {
        fs::create_directories(Templates());
        WriteFile((fs::path(Templates()) / name).string(), json);
    }
    std::string Templates() const { return (fs::path(fTemp->Path()) / "templates").string(); }
    void TearDown() override {
        fStart.reset();
        TestOutputs() = nullptr;
        HLSetDialogInteraction(nullptr);
        HLSetFolders(nullptr);
        PatchlevelDatabase::TearDown();
    }
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, value);
        return p;
    }
    std::string Out() const { return (fs::path(fTemp->Path()) / "out").string(); }
    std::string Value(const std::string& sql) {
        THLADQuery q(C());
        q.SQL = sql;
        q.Open();
        return q.Eof() ? std::string("<none>") : q.Fields(0).AsString();
    }
    static THLInvoicePrintOptions PdfFile() {
        THLInvoicePrintOptions o;
        o.preview = false;
        o.PDFExport = true;
        return o;
    }

    // The system settings as the settings dialog writes them; the program reads them again.
    void WriteSystem(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    // The printing user's own settings as his settings dialog writes them.
    void WritePrinter(const std::function<void(TConfiguration&)>& change) {
        fStart->WriteUserSettings(kPrinter, change);
    }
    // A user's own SMTP account on the local server at the port (implicit TLS, "mailer" with "s3cret") with his sender
    // address, stored in his settings as his mail settings dialog keeps it.
    void StoreMailAccount(const std::string& userNr, int port, const std::string& sender) {
        fStart->WriteUserSettings(userNr, [port, &sender](TConfiguration& his) {
            TqdMemIniFile& p = his.userparamsini;
            p.WriteUserParam("Email", "UseSMTP", Variant(true));
            p.WriteUserParam("Email", "SMTPServer", Variant(std::string("127.0.0.1")));
            p.WriteUserParam("Email", "SMTPPort", Variant(std::to_string(port)));
            p.WriteUserParam("Email", "SMTPAuth", Variant(3)); // implicit TLS
            p.WriteUserParam("Email", "Username", Variant(std::string("mailer")));
            p.WriteUserParam("Email", "Password", Variant(HLDBEncodePassword("s3cret")));
            p.WriteUserParam("Email", "Absender", Variant(sender));
        });
    }
    // The context of the windows that print: the program's after the printing user logged in (his row, the rights
    // of his groups, his settings and the system settings the program read) on the test's connection, with the
    // test's outputs.
    THLDesktopContext PrintContext() { return fStart->Context(kPrinter, {.Outputs = TestOutputs()}); }
    // The system settings the program read, as its windows carry them.
    const TSysConfiguration& Sys() { return *PrintContext().Settings.System; }

    std::unique_ptr<TProgramStart> fStart;
    std::unique_ptr<TempDir> fTemp;
    THLFakeFolders fFolders;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::shared_ptr<TFakeOutputs> fOutputs;
};

} // namespace hl::test::documentprint
