#pragma once
// The fixture of the document print runs: a new SQLite database with a client, project and contact, an invoice
// of 40 lines with its totals and a GiroCode, a reminder of it and a quote; outputs that save PDFs into the test
// folder and confirm the print dialog; scripted questions.
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/invoices/HLInvoiceItemsDB.h"
#include "model/invoices/tests/HLEInvoiceTestCompany.h"
#include "platform/HLFolders.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hl::test::documentprint {

// The desktop context of the print runs: the thread's logged-in user, the test's connection and the outputs the
// test installed.
inline THLDesktopContext PrintContext(THLADConnection* connection) {
    return test::DesktopContext(
        {.User = HLCurrentUser(), .Connection = connection, .Outputs = &HLDocumentPrintOutputs()});
}

namespace fs = std::filesystem;
using patchlevel::Id;

const std::string kInvoice = Id(10);
const std::string kClient = Id(20);
const std::string kContact = Id(21);
const std::string kProject = Id(22);
const std::string kReminder = Id(30);
const std::string kQuote = Id(40);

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
    bool Email(const std::vector<std::string>& attachments, const std::string& recipient, const std::string& subject,
               bool showDialog, const std::string& contactNr, const std::string& section) override {
        std::string mail =
            recipient + "|" + subject + "|" + (showDialog ? "dialog" : "direct") + "|" + contactNr + "|" + section;
        for (const std::string& a : attachments)
            mail += "|" + fs::path(a).filename().string() + (fs::is_regular_file(a) ? "" : " (missing)");
        Mails.push_back(mail);
        Attached.insert(Attached.end(), attachments.begin(), attachments.end());
        return true;
    }
    bool ReportOptions(THLReportOptions& options) override {
        OptionsAsked.push_back(options.reportname + "|" + options.templatename);
        if (!OptionsTemplate.empty()) options.templatename = OptionsTemplate;
        return !CancelOptions;
    }
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
        Printed.push_back(info.Title + "|" + info.FileName + "|" + std::to_string(pages.Pages.size()));
        return true;
    }
    std::string Folder;
    bool Cancel = false, CancelOptions = false;
    std::string OptionsTemplate;
    std::vector<std::string> Proposed, Printed, OptionsAsked, Mails, Attached;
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
        HLSetDocumentPrintOutputs(fOutputs);
        einvoice::SetSampleCompany(s);
        s.ModuleActiveDMS = true;
        s.invoice_template = "HL_INVOICE";
        fOldSys = SysConfiguration;
        SysConfiguration = &s;
        Exec("insert into clients (client_nr, clientname, clientid, vatid) values (:c, 'Kunde AG', 4711, '')",
             P({{"c", Variant(kClient)}}));
        Exec("insert into projects (project_nr, client_nr, projectname, projectnumber) values (:p, :c, 'Umbau', 'P1')",
             P({{"p", Variant(kProject)}, {"c", Variant(kClient)}}));
        Exec("insert into contacts (contact_nr, client_nr, name, description, address1, city, zip, country, email1,"
             " phone1) values (:k, :c, 'Max Kunde', 'Einkauf', 'Marktplatz 5', 'München', '80331', 'Deutschland',"
             " 'einkauf@kunde.example', '+49 89 555')",
             P({{"k", Variant(kContact)}, {"c", Variant(kClient)}}));
        THLDBParams p =
            P({{"i", Variant(kInvoice)}, {"c", Variant(kClient)}, {"k", Variant(kContact)}, {"p", Variant(kProject)}});
        p.SetDateTime("idate", EncodeDate(2026, 3, 2));
        p.SetDateTime("due", EncodeDate(2026, 3, 16));
        p.SetDateTime("start", EncodeDate(2026, 2, 1));
        Exec("insert into invoices (invoice_nr, client_nr, contact_nr, project_nr, invoicenumber, ordernumber, "
             "invoicedate, date_due, date_invoiceperiod_start, xrechnungversion, hasvat, discountpercentage, "
             "paymentterms, invoiceoutputtype, total, vat, totalbeforediscount, currency_lcid) values (:i, :c, :k, :p, "
             "'RE/2026:42', 'PO-1', :idate, :due, :start, 3, 1, 0, 'Zahlbar in 14 Tagen', 2, 4000, 760, 4000, 1031)",
             p);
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
        Exec("insert into invoicereminders (invoicereminder_nr, invoice_nr, reminderlevel) values (:r, :i, 3)",
             P({{"r", Variant(kReminder)}, {"i", Variant(kInvoice)}}));
        THLDBParams q =
            P({{"q", Variant(kQuote)}, {"c", Variant(kClient)}, {"k", Variant(kContact)}, {"p", Variant(kProject)}});
        q.SetDateTime("qdate", EncodeDate(2026, 2, 20));
        Exec("insert into quotes (quote_nr, client_nr, contact_nr, project_nr, quotenumber, quotedate, total, vat, "
             "hasvat, discountpercentage) values (:q, :c, :k, :p, 'A-7', :qdate, 500, 95, 1, -5)",
             q);
    }
    // A template of our format in the template folder.
    void WriteTemplate(const std::string& name, const std::string& json) {
        fs::create_directories(Templates());
        WriteFile((fs::path(Templates()) / name).string(), json);
    }
    std::string Templates() const { return (fs::path(fTemp->Path()) / "templates").string(); }
    void TearDown() override {
        SysConfiguration = fOldSys;
        HLSetDocumentPrintOutputs(nullptr);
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

    TSysConfiguration s;
    TSysConfiguration* fOldSys = nullptr;
    std::unique_ptr<TempDir> fTemp;
    THLFakeFolders fFolders;
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::shared_ptr<TFakeOutputs> fOutputs;
};

} // namespace hl::test::documentprint
