/*
 * Runs the invoice and quote editors against a test database and checks what they keep in memory,
 * what they store and what they ask the user. The fixture prepares the database, one client and
 * its contacts, and hands its connection, user and settings to the editors. A typical test calls
 * InitNew or Open, changes the record, the rows or the state, calls Save and then reads the result
 * back by SQL or through a second editor. Messages go to a recorded dialog list, whose preset
 * answer decides questions. The tests are parameterised, so they run only where a source that
 * includes this header instantiates the suite.
 */
#pragma once
// The invoice and quote heads: a new invoice's defaults, the validation messages in
// their order, saving head and lines twice, the lock rules, the paid date, the copy from a quote and the
// quote's state at the invoice's save, and the quote's own save with its state changes.
#include "model/invoices/HLInvoiceEdit.h"
#include "model/invoices/HLQuoteEdit.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::invoiceedit {

using patchlevel::Id;

// Fixed keys let the rows of SetUp and of the tests refer to one another. The project's row is
// inserted only by the currency test.
const std::string kClient = Id(20);
const std::string kContact = Id(21);
const std::string kDelivery = Id(22);
const std::string kProject = Id(30);

Currency M(double v) {
    return Currency::FromDouble(v);
}

// Holds the user and the settings that the editors are built with. The settings here are set by
// hand; tests about the program's own settings use TProgramStart instead.
class InvoiceEdit : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the call above leaves only that function. Without this
        // check the inserts below would run against a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        fUser.UserNr = Id(1);
        s.invoice_default_vat = 19;
        s.invoicereminder_days_level1 = 14;
        TDataBuilder data(C());
        // The client is without VAT and has a 5 % discount. Tests that expect VAT or round totals
        // therefore override hasvat and discountpercentage on the record.
        data.Client()
            .Key(kClient)
            .Name("Kunde")
            .Number(1)
            .Set({{"hasvat", 0},
                  {"paymentterms", "Zahlbar innerhalb 10 Tagen mit 2% Skonto, 30 Tagen netto"},
                  {"discountpercentage", 5}})
            .Insert();
        // The delivery address goes in before the invoice address, so a lookup that simply takes
        // the first contact would tend to pick the wrong one.
        data.Contact(kClient).Key(kDelivery).Name("Lager").Set({{"contacttype", 2}, {"active", 1}}).Insert();
        data.Contact(kClient).Key(kContact).Name("Buchhaltung").Set({{"contacttype", 1}, {"active", 1}}).Insert();
    }
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, value);
        return p;
    }
    // The price comes before the quantity here, but HLNewItemRow takes them the other way round.
    static TInvoiceItemRec Line(const char* text, double price, double quantity) {
        return HLNewItemRow("", text, "", 19, quantity, M(price), Date(), 19);
    }
    // Gives an empty text when no dialog was shown, because back() on an empty list is undefined.
    std::string LastMessage() { return fDialogs->Shown.empty() ? std::string() : fDialogs->Shown.back().Text; }

    THLUserContext fUser;
    TSysConfiguration s;
};

TEST_P(InvoiceEdit, NewInvoiceTakesTheClientsDefaults) {
    THLInvoiceEdit e(*C(), fUser, s);
    e.InitNew(kClient, "", "");
    const THLInvoiceData& r = e.Record();
    EXPECT_EQ(r.contact_nr, kContact) << "the invoice address, not the delivery address";
    EXPECT_FALSE(r.hasvat);
    EXPECT_DOUBLE_EQ(r.discountpercentage, 5);
    // The client stores its terms only as text. The percentage, the 10 days and the 30 days up to
    // the due date are parsed out of it.
    EXPECT_DOUBLE_EQ(r.skontopercentage, 2);
    EXPECT_EQ(r.skontodays, 10);
    EXPECT_EQ(r.date_due, Date() + 30);
    EXPECT_EQ(r.xrechnungversion, hlxv3_x);
    // Without a project the record gets a special key and not an empty one.
    EXPECT_EQ(r.project_nr, GetSpecialGUID(1));
    // The number is already assigned by InitNew, before anything is saved.
    EXPECT_FALSE(r.invoicenumber.empty());
    EXPECT_EQ(r.creator_nr, fUser.UserNr);
}

TEST_P(InvoiceEdit, ValidationMessagesInTheirOrder) {
    THLInvoiceEdit e(*C(), fUser, s);
    e.InitNew("", "", "");
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(LastMessage(), "Bitte geben Sie erst noch einen Kunden an.");
    // Setting the key directly does not fill in the client's contact as InitNew does, so the next
    // check, for the recipient, is the one that fails.
    e.Record().client_nr = kClient;
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(LastMessage(), "Bitte geben Sie erst noch einen Empfänger an.");
    e.Record().contact_nr = kContact;
    e.Record().invoicenumber = "RE-7";
    // This stored invoice takes the number first, so the save below runs into a duplicate.
    TDataBuilder(C()).Invoice(kClient).Key(Id(90)).Number("RE-7").Insert();
    EXPECT_FALSE(e.Save());
    EXPECT_EQ(LastMessage(), "Die Rechnungsnummer \"RE-7\" wurde bereits vergeben. Bitte wählen Sie eine andere.");
    EXPECT_EQ(fDialogs->Shown.back().Caption, "Rechnungsnummer bereits vergeben");
    THLDBParams gone;
    gone.SetDateTime("gone", EncodeDate(2026, 1, 1));
    // A date in storniert marks a row as deleted. The invoice being edited is not stored yet, so
    // the update does not touch it.
    Exec("update invoices set storniert = :gone", gone);
    EXPECT_TRUE(e.Save()) << "a deleted invoice's number does not count";
    EXPECT_EQ(Count("select count(*) from invoices where invoicenumber = 'RE-7' and storniert is null"), 1);
}

TEST_P(InvoiceEdit, SavingHeadAndLinesTwice) {
    THLInvoiceEdit e(*C(), fUser, s);
    e.InitNew(kClient, "", "");
    e.Record().hasvat = true;
    e.Items.Rows = {Line("Beratung", 100, 2), Line("Fahrt", 10, 1)};
    EXPECT_TRUE(e.IsModified());
    ASSERT_TRUE(e.Save());
    EXPECT_FALSE(e.IsModified());
    // The second save has to update the stored rows. If it inserted again, the counts below would
    // be 2 invoices and 4 lines.
    ASSERT_TRUE(e.Save());
    const std::string nr = e.Record().invoice_nr;
    EXPECT_EQ(Count("select count(*) from invoices where invoice_nr = :i", P({{"i", Variant(nr)}})), 1);
    EXPECT_EQ(
        Count("select count(*) from invoiceitems where invoice_nr = :i and storniert is null", P({{"i", Variant(nr)}})),
        2);
    EXPECT_EQ(e.Record().invoicename, "Beratung") << "the subject from the first line";
    // A second editor starts without the first one's memory, so the amounts it shows come from the
    // database.
    THLInvoiceEdit read(*C(), fUser, s);
    ASSERT_TRUE(read.Open(nr));
    // 2 times 100 plus 10 is 210. The 5 % discount takes off 10.50 and leaves 199.50, and 19 % of
    // that is 37.905, rounded to 37.91.
    EXPECT_EQ(read.Record().totalbeforediscount, M(210));
    EXPECT_EQ(read.Record().total, M(199.5)) << "after the client's 5 % discount";
    EXPECT_EQ(read.Record().vat, M(37.91));
    EXPECT_EQ(read.Items.Count(), 2);
    EXPECT_FALSE(read.IsModified());
}

TEST_P(InvoiceEdit, LockRulesAndThePaidDate) {
    THLInvoiceEdit e(*C(), fUser, s);
    e.InitNew(kClient, "", "");
    // With neither discount nor VAT the total is exactly 100, so the 100 received further down is
    // the full payment.
    e.Record().discountpercentage = 0;
    e.Items.Rows = {Line("Beratung", 100, 1)};
    ASSERT_TRUE(e.Save());
    EXPECT_FALSE(e.IsLocked());
    // Fully paid by the received amount: the paid date is set by the save and does not lock.
    e.Record().payment_received = M(100);
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(e.Record().date_payed, Date());
    EXPECT_FALSE(e.IsLocked());
    ASSERT_TRUE(e.Save());
    EXPECT_FALSE(e.IsLocked()) << "the stored paid date is no longer new";
    // A print date newly set locks.
    e.Record().date_printed = Date();
    ASSERT_TRUE(e.Save());
    EXPECT_TRUE(e.IsLocked());
    // The flag is read by SQL to show that the lock was stored and not just set in the editor.
    EXPECT_EQ(Text("select isreadonly from invoices where invoice_nr = :i", P({{"i", Variant(e.Record().invoice_nr)}})),
              "1");
}

TEST_P(InvoiceEdit, MarkingPaidAndTheQRBillCurrency) {
    THLInvoiceEdit e(*C(), fUser, s);
    e.InitNew(kClient, "", "");
    e.Record().discountpercentage = 0;
    e.Record().hasvat = true;
    e.Items.Rows = {Line("Beratung", 100, 1)};
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(e.MarkPaidProposal(), Date());
    e.MarkPaid(EncodeDate(2026, 3, 1));
    // Marking as paid also fills in the received amount, here the full 100 plus 19 % VAT.
    EXPECT_EQ(e.Record().payment_received, M(119));
    ASSERT_TRUE(e.Save());
    // In the test before, a paid date that the save derived from the received amount did not lock;
    // one entered by the user does.
    EXPECT_TRUE(e.IsLocked()) << "a paid date entered by marking locks at the next save";
    EXPECT_EQ(e.Record().date_payed, EncodeDate(2026, 3, 1));

    e.Record().currency_lcid = 1033; // US dollars
    EXPECT_FALSE(e.ChooseOutputType(hliotSwissInvoice));
    // The refused choice leaves the output type as it was.
    EXPECT_EQ(e.Record().invoiceoutputtype, hliotPrint);
    EXPECT_EQ(LastMessage(), "QR-Rechnung nur möglich wenn Währung in EURO oder CHF!");
    e.Record().currency_lcid = 2055; // Swiss francs
    EXPECT_TRUE(e.ChooseOutputType(hliotSwissInvoice));
    EXPECT_EQ(e.Record().invoiceoutputtype, hliotSwissInvoice);
}

// The currency of a new invoice and quote: the project's, else the client's, else the company's; stored with the
// record, and given to a stored record that lacks one without counting as a change.
TEST_P(InvoiceEdit, TheCurrencyIsTheProjectsElseTheClientsElseTheCompanys) {
    TProgramStart start(*C());
    // The settings are written to the database first, and SysConfiguration then holds what the
    // program read from there.
    start.WriteSystemSettings([](TSysConfiguration& settings) {
        settings.ModuleActiveClients = true;
        settings.currency_lcid = 1031;
    });
    const TSysConfiguration& sys = *SysConfiguration; // what the program read
    TDataBuilder data(C());
    const std::string swiss = Id(40), none = Id(41);
    data.Client().Key(swiss).Name("Schweizer").Number(2).Set({{"currency_lcid", 2055}}).Insert();
    // A currency of 0 means that the client has none, so the company's applies.
    data.Client().Key(none).Name("Ohne").Number(3).Set({{"currency_lcid", 0}}).Insert();
    data.Project(swiss).Key(kProject).Name("Projekt").Number("P1").Insert();
    // a window acting in other settings: the clients module off, another company currency
    TSysConfiguration theirs;
    // Starts from the stored settings and then changes two of them in this object alone, so that
    // sys and theirs disagree.
    ASSERT_TRUE(theirs.ReadConfig(true, C()));
    theirs.ModuleActiveClients = false;
    theirs.currency_lcid = 1040;
    struct TCase {
        // A reference, so the cases use the two settings objects above without copying them.
        const TSysConfiguration& Settings;
        std::string Client, Project;
        int Expected;
        const char* What;
    };
    // With the clients module off the client's currency is skipped and the company's 1040 applies,
    // but a project's currency still counts.
    for (const TCase& c :
         {TCase{sys, swiss, "", 2055, "the client's"}, TCase{sys, swiss, kProject, 2055, "the project's"},
          TCase{sys, none, "", 1031, "the company's"},
          TCase{theirs, swiss, "", 1040, "clients module off: their company's"},
          TCase{theirs, swiss, kProject, 2055, "clients module off: still the project's"},
          TCase{theirs, none, "", 1040, "their company's"}}) {
        SCOPED_TRACE(c.What);
        THLInvoiceEdit e(*C(), fUser, c.Settings);
        e.InitNew(c.Client, c.Project, "");
        EXPECT_EQ(e.Record().currency_lcid, c.Expected);
        THLQuoteEdit q(*C(), fUser, c.Settings);
        q.InitNew(c.Client, c.Project, "");
        EXPECT_EQ(q.Record().currency_lcid, c.Expected);
    }
    THLInvoiceEdit e(*C(), fUser, sys);
    e.InitNew(swiss, "", "");
    // The Swiss client has no contact of its own here, and Save refuses an invoice without a
    // recipient.
    e.Record().contact_nr = kContact;
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(HLGetInvoiceOutputCurrency(e.Record().invoice_nr, &sys, C()), 2055);
    // Makes the stored record lack a currency. Open then fills in the client's 2055, and the
    // editor must still count as unmodified, or merely opening an old invoice would ask to be
    // saved.
    Exec("update invoices set currency_lcid = 0");
    THLInvoiceEdit stored(*C(), fUser, sys);
    ASSERT_TRUE(stored.Open(e.Record().invoice_nr));
    EXPECT_EQ(stored.Record().currency_lcid, 2055);
    EXPECT_FALSE(stored.IsModified());
    // Client and invoice now differ, so a result of 2055 can only come from the invoice.
    Exec("update clients set currency_lcid = 1033 where client_nr = :c", P({{"c", Variant(swiss)}}));
    Exec("update invoices set currency_lcid = 2055");
    EXPECT_EQ(HLGetInvoiceOutputCurrency(e.Record().invoice_nr, &sys, C()), 2055) << "the stored one wins";
}

// A new invoice of a window of Ben's, while the program is logged in as me: its defaults come from Ben's settings and
// its stamps name him.
TEST_P(InvoiceEdit, ANewInvoiceIsTheEditingUsersInHisSettings) {
    TProgramStart start(*C());
    start.WriteSystemSettings([](TSysConfiguration& settings) { settings.invoice_outputtype = hliotGiroCode; });
    const std::string me = Id(2), ben = Id(3);
    TDataBuilder data(C());
    data.User().Key(me).LastName("Ich").Set({{"active", 1}}).Insert();
    data.User().Key(ben).LastName("Ben").Set({{"active", 1}}).Insert();
    // Only this context is passed to the editors. The other user's context exists so that a stamp
    // taken from the program's login would show up as the wrong key.
    const THLDesktopContext window = start.Context(ben);
    const THLDesktopContext program = start.Context(me);
    THLInvoiceEdit e(*C(), window.User.Context(), *SysConfiguration);
    e.InitNew(kClient, "", "");
    EXPECT_EQ(e.Record().invoiceoutputtype, hliotGiroCode) << "Ben's settings";
    e.Record().invoiceoutputtype = hliotPrint;
    ASSERT_TRUE(e.Save());
    const THLDBParams key = P({{"i", Variant(e.Record().invoice_nr)}});
    // Creator and last change are checked separately, since both are stamped when a new record is
    // saved.
    EXPECT_EQ(Text("select creator_nr from invoices where invoice_nr = :i", key), ben);
    EXPECT_EQ(Text("select lastchangeby_nr from invoices where invoice_nr = :i", key), ben);
    THLQuoteEdit q(*C(), window.User.Context(), *SysConfiguration);
    q.InitNew(kClient, "", "");
    EXPECT_EQ(q.Record().creator_nr, ben);
    ASSERT_TRUE(q.Save());
    EXPECT_EQ(Text("select lastchangeby_nr from quotes where quote_nr = :q", P({{"q", Variant(q.Record().quote_nr)}})),
              ben);
}

// VAT charged to a buyer whose VAT identifier is of another country is asked for before the save: No saves nothing.
TEST_P(InvoiceEdit, VatChargedToAForeignBuyerIsAskedFor) {
    s.company_vatid = "DE123456789";
    struct TCase {
        const char* BuyerVat;
        bool HasVat;
        const char* Asked; // a part of the question; empty: none
    };
    // A buyer of another EU country brings up the reverse charge text and a Swiss one the text on
    // supplies not taxable at home. A buyer of the company's own country, an invoice without VAT
    // and a buyer without an identifier bring up no question.
    for (const TCase& c : {TCase{"ATU12345678", true, "Steuerschuldnerschaft des Leistungsempfängers"},
                           TCase{"CHE123456789", true, "nicht im Inland steuerbar"}, TCase{"DE999999999", true, ""},
                           TCase{"ATU12345678", false, ""}, TCase{"", true, ""}}) {
        SCOPED_TRACE(c.BuyerVat);
        // This has to happen before the editor is built and saved, as the identifier is stored
        // with the contact and not with the invoice record.
        Exec("update contacts set vatid = :v", P({{"v", Variant(std::string(c.BuyerVat))}}));
        THLInvoiceEdit e(*C(), fUser, s);
        e.InitNew(kClient, "", kContact);
        e.Record().hasvat = c.HasVat;
        e.Items.Rows = {Line("Beratung", 100, 1)};
        fDialogs->Shown.clear();
        // With No as the answer, a save that succeeds in the cases without a question shows that
        // nothing was asked.
        fDialogs->Answer = HLDialogIdNo;
        const bool saved = e.Save();
        if (!*c.Asked) {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(fDialogs->Shown.empty()) << LastMessage();
            continue;
        }
        EXPECT_FALSE(saved) << "No keeps the invoice unsaved";
        // Exactly one dialog is required before its caption is read by index.
        ASSERT_EQ(fDialogs->Shown.size(), 1u);
        EXPECT_EQ(fDialogs->Shown[0].Caption, "Umsatzsteuer prüfen");
        EXPECT_NE(LastMessage().find(c.Asked), std::string::npos) << LastMessage();
        EXPECT_NE(LastMessage().find(c.BuyerVat), std::string::npos) << LastMessage();
        fDialogs->Answer = HLDialogIdYes;
        ASSERT_TRUE(e.Save());
        // The list is emptied after the confirmed save, so a second question from the same editor
        // would be seen.
        fDialogs->Shown.clear();
        ASSERT_TRUE(e.Save());
        EXPECT_TRUE(fDialogs->Shown.empty()) << "asked once";
    }
    fDialogs->Answer = 0;
}

TEST_P(InvoiceEdit, ZugferdOutputStoresItsVersion) {
    THLInvoiceEdit e(*C(), fUser, s);
    e.InitNew(kClient, "", "");
    // A new invoice starts with hlxv3_x, so the ZUGFeRD version found afterwards was set by the
    // save.
    e.Record().invoiceoutputtype = hliotZugferd;
    ASSERT_TRUE(e.Save());
    EXPECT_EQ(e.Record().xrechnungversion, hlxvZugferd);
}

TEST_P(InvoiceEdit, QuoteSavedConvertedIntoAnInvoice) {
    THLQuoteEdit q(*C(), fUser, s);
    q.InitNew(kClient, "", "");
    EXPECT_EQ(q.Record().state, hlqsInProgress);
    q.Record().hasvat = true;
    q.Record().discountpercentage = 0;
    // The heading counts as a row but adds nothing to the total: two rows are copied later, with a
    // total of 2500.
    TInvoiceItemRec heading = HLNewElementRow(hliiElementTitle, "", "Leistungen", "");
    q.Items.Rows = {heading, Line("Pauschale", 2500, 1)};
    ASSERT_TRUE(q.Save());
    EXPECT_FALSE(q.Record().isreadonly) << "saved in progress: editable";
    // Leaving the in-progress state does not lock. The quote created below is offered at its very
    // first save, and that does.
    q.ChooseState(hlqsOffered);
    ASSERT_TRUE(q.Save());
    EXPECT_FALSE(q.Record().isreadonly) << "from in progress to offered: still editable";
    THLQuoteEdit offered(*C(), fUser, s);
    offered.InitNew(kClient, "", "");
    offered.ChooseState(hlqsOffered);
    ASSERT_TRUE(offered.Save());
    EXPECT_TRUE(offered.Record().isreadonly) << "a new quote saved as offered: locked";
    const std::string quoteNr = q.Record().quote_nr;

    {
        // This editor copies the quote and goes out of scope without a save, as if the user had
        // cancelled the dialog.
        THLInvoiceEdit cancelled(*C(), fUser, s);
        cancelled.InitNew(kClient, "", "");
        ASSERT_TRUE(cancelled.CopyFromQuote(quoteNr));
    }
    // The offered state is stored as 0. Copying alone must not write to the quote.
    EXPECT_EQ(Text("select state from quotes where quote_nr = :q", P({{"q", Variant(quoteNr)}})), "0")
        << "an invoice not saved leaves the quote";

    THLInvoiceEdit e(*C(), fUser, s);
    e.InitNew(kClient, "", "");
    ASSERT_TRUE(e.CopyFromQuote(quoteNr));
    EXPECT_EQ(e.Items.Count(), 2);
    EXPECT_EQ(e.Items.Totals.TotalPrice, M(2500));
    ASSERT_TRUE(e.Save());
    // Only the invoice's save moves the quote to state 3 and locks it.
    EXPECT_EQ(Text("select state from quotes where quote_nr = :q", P({{"q", Variant(quoteNr)}})), "3");
    EXPECT_EQ(Text("select isreadonly from quotes where quote_nr = :q", P({{"q", Variant(quoteNr)}})), "1");
    EXPECT_EQ(Count("select count(*) from invoiceitems where invoice_nr = :i and storniert is null",
                    P({{"i", Variant(e.Record().invoice_nr)}})),
              2);
    // A key that matches no quote makes the copy report failure.
    EXPECT_FALSE(THLInvoiceEdit(*C(), fUser, s).CopyFromQuote(Id(999)));
}

TEST_P(InvoiceEdit, QuoteValidationAndDeclining) {
    THLQuoteEdit q(*C(), fUser, s);
    q.InitNew("", "", "");
    EXPECT_FALSE(q.Save());
    EXPECT_EQ(LastMessage(), "Bitte geben Sie erst noch einen Kunden an.");
    q.Record().client_nr = kClient;
    q.Record().contact_nr = kContact;
    q.ChooseState(hlqsOffered);
    ASSERT_TRUE(q.Save());
    THLQuoteEdit again(*C(), fUser, s);
    ASSERT_TRUE(again.Open(q.Record().quote_nr));
    // The first save as offered locked the quote, so the record is unlocked before it is edited.
    again.Record().isreadonly = false;
    // The reminder is set so that the check below can see declining clear it.
    again.Record().date_reminder = 46000;
    again.ChooseState(hlqsDeclined);
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(again.Record().date_declined, Date());
    EXPECT_EQ(again.Record().date_reminder, 0);

    THLQuoteEdit other(*C(), fUser, s);
    other.InitNew(kClient, "", "");
    // The client and its default contact are filled in, so the duplicate number is what stops this
    // save.
    other.Record().quotenumber = q.Record().quotenumber;
    EXPECT_FALSE(other.Save());
    EXPECT_EQ(fDialogs->Shown.back().Caption, "Angebotsnummer bereits vergeben");
}

} // namespace hl::test::invoiceedit
