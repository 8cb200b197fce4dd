// The dialogs' rules without widgets: payment terms, titles, full payment, the controls' states of the invoice
// and quote dialogs, and the quote's state changes and lock rules.
#include "model/invoices/HLInvoiceEditRules.h"

#include "core/HLIncludesEnums.h"
#include "model/HLObjectsInvoices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hl {
namespace {

Currency M(double v) {
    return Currency::FromDouble(v);
}

TEST(InvoiceEditRules, PaymentTerms) {
    struct TCase {
        const char* Text;
        double Percent;
        int SkontoDays;
        int DueDays;
    };
    // A day count next to a percentage is the Skonto period, and one without it is the due period,
    // so "2,5 % Skonto bei Zahlung innerhalb 8 Tagen" leaves DueDays at 0. Periods are capped at
    // 365 days, and a fraction such as 7,5 or a quoted "30 Tage" gives no days at all. The
    // percentage is taken even without the word Skonto and may have a point as its decimal sign in
    // spite of the German settings.
    const std::vector<TCase> cases = {
        {"Zahlbar innerhalb 10 Tagen mit 2% Skonto, 30 Tagen netto", 2, 10, 30},
        {"Zahlbar innerhalb 30 Tagen", 0, 0, 30},
        {"siehe Bemerkung", 0, 0, 0},
        {"Zahlbar innerhalb 400 Tagen", 0, 0, 365},
        {"Zahlbar innerhalb 7,5 Tagen", 0, 0, 0},
        {"2,5 % Skonto bei Zahlung innerhalb 8 Tagen", 2.5, 8, 0},
        {"2.5% Skonto innerhalb 1 Tag, netto 14 Tage", 2.5, 1, 14},
        {"Sofort fällig ohne Abzug ", 0, 0, 0},
        {"\"30 Tage\" netto", 0, 0, 0},
        {"12,5% Rabatt", 12.5, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const THLPaymentTerms t = HLParsePaymentTerms(c.Text, TFormatSettings::German());
        EXPECT_DOUBLE_EQ(t.SkontoPercentage, c.Percent);
        EXPECT_EQ(t.SkontoDays, c.SkontoDays);
        EXPECT_EQ(t.DueDays, c.DueDays);
    }
}

TEST(InvoiceEditRules, FullPaymentAndTitles) {
    // The total comes first, then the amount received. Half a cent missing still counts as paid, a
    // whole cent does not, and an overpayment does.
    EXPECT_TRUE(HLInvoiceFullyPaid(M(119), M(119), "EUR", hliotPrint));
    EXPECT_TRUE(HLInvoiceFullyPaid(M(119), M(118.995), "EUR", hliotPrint));
    EXPECT_FALSE(HLInvoiceFullyPaid(M(119), M(118.99), "EUR", hliotPrint));
    EXPECT_TRUE(HLInvoiceFullyPaid(M(119), M(200), "EUR", hliotPrint));
    // a QR bill in francs asks its rest rounded to 0.05
    EXPECT_TRUE(HLInvoiceFullyPaid(M(101.22), M(101.20), "CHF", hliotSwissInvoice));
    // 101.23 rounds to 101.25, so 101.20 leaves five cents open, whereas 101.22 rounds to 101.20.
    // The two lines after this show that the rounding needs both the francs and the QR bill.
    EXPECT_FALSE(HLInvoiceFullyPaid(M(101.23), M(101.20), "CHF", hliotSwissInvoice));
    EXPECT_FALSE(HLInvoiceFullyPaid(M(101.22), M(101.20), "CHF", hliotPrint));
    EXPECT_FALSE(HLInvoiceFullyPaid(M(101.22), M(101.20), "EUR", hliotSwissInvoice));
    const std::string lock = "Rechnung ist schreibgeschützt";
    EXPECT_EQ(HLEditHeaderTitle("Rechnung bearbeiten", true, true, lock),
              "Rechnung bearbeiten - (Rechnung ist schreibgeschützt) (*)");
    // The title passed in may already carry the marks of an earlier call. They are removed before
    // the new ones are added, so repeated updates do not pile them up.
    EXPECT_EQ(HLEditHeaderTitle("Rechnung bearbeiten - (Rechnung ist schreibgeschützt) (*)", false, true, lock),
              "Rechnung bearbeiten (*)");
    EXPECT_EQ(HLEditHeaderTitle("Rechnung bearbeiten (*)", false, false, lock), "Rechnung bearbeiten");
}

TEST(InvoiceEditRules, InvoiceDialogStates) {
    // A complete, unmodified and unpaid invoice; each case below changes only what its name says.
    // Dates are day numbers, so 46001 is tomorrow as seen from Today.
    THLInvoiceDialogInput base;
    base.ClientSet = base.ContactSet = true;
    base.InvoiceNumber = "RE-1";
    base.InvoiceDate = base.Today = 46000;
    base.TotalWithVat = M(119);
    struct TCase {
        const char* Name;
        // Set alters a copy of the base input and Expect judges the resulting state, so a case can
        // check just the controls it is about.
        std::function<void(THLInvoiceDialogInput&)> Set;
        std::function<bool(const THLInvoiceDialogState&)> Expect;
    };
    const std::vector<TCase> cases = {
        {"unmodified: no OK", [](auto&) {},
         [](const auto& s) { return !s.OkEnabled && !s.SaveEnabled && s.HeadEnabled; }},
        {"modified: OK and Save", [](auto& i) { i.Modified = true; },
         [](const auto& s) { return s.OkEnabled && s.SaveEnabled; }},
        {"no number: no OK",
         [](auto& i) {
             i.Modified = true;
             // A number made of blanks counts as missing.
             i.InvoiceNumber = " ";
         },
         [](const auto& s) { return !s.OkEnabled && s.NumberError; }},
        {"locked: head off, list read-only", [](auto& i) { i.Locked = true; },
         [](const auto& s) {
             // The lock switch stays enabled on a locked invoice; otherwise the user could not
             // unlock it here.
             return !s.HeadEnabled && s.ItemsReadOnly && s.LockEnabled && s.LockHint == "Rechnung ist schreibgeschützt";
         }},
        {"no right: nothing",
         [](auto& i) {
             // Without the right to edit, the lock switch is off too, and a modification no longer
             // enables OK.
             i.MayEdit = false;
             i.Modified = true;
         },
         [](const auto& s) { return !s.HeadEnabled && !s.LockEnabled && !s.OkEnabled && s.ItemsReadOnly; }},
        {"due today, printed, unpaid: red",
         [](auto& i) {
             // The due day itself already counts as due, but the date turns red only when the
             // invoice is also printed and unpaid, as the next two cases show.
             i.DueDate = 46000;
             i.PrintDate = 45990;
         },
         [](const auto& s) { return s.DueDateRed; }},
        {"due today, not printed: not red", [](auto& i) { i.DueDate = 46000; },
         [](const auto& s) { return !s.DueDateRed; }},
        {"due, printed, paid: not red",
         [](auto& i) {
             i.DueDate = 45999;
             i.PrintDate = 45990;
             i.PaidDate = 46000;
         },
         [](const auto& s) { return !s.DueDateRed; }},
        {"partly paid: received red", [](auto& i) { i.Received = M(50); },
         [](const auto& s) { return s.ReceivedRed && s.MarkPaidEnabled; }},
        {"fully paid: not red, no marking", [](auto& i) { i.Received = M(119); },
         [](const auto& s) { return !s.ReceivedRed && !s.MarkPaidEnabled; }},
        {"XRechnung: type and version", [](auto& i) { i.OutputType = 3; },
         [](const auto& s) { return s.XRechnungTypeVisible && s.XRechnungVersionVisible && !s.ReferenceVisible; }},
        {"ZUGFeRD: type only", [](auto& i) { i.OutputType = 4; },
         [](const auto& s) { return s.XRechnungTypeVisible && !s.XRechnungVersionVisible; }},
        {"QR bill: reference", [](auto& i) { i.OutputType = 1; }, [](const auto& s) { return s.ReferenceVisible; }},
        {"open buttons need rights", [](auto& i) { i.MayShowClients = true; },
         [](const auto& s) { return s.OpenClientEnabled && !s.EditContactEnabled; }},
        {"payment reminder when due", [](auto& i) { i.DueDate = 46001; },
         [](const auto& s) { return !s.PaymentReminderEnabled; }},
        {"round total hint",
         [](auto& i) {
             i.RoundTotal = true;
             i.DefaultVat = 19;
         },
         [](const auto& s) { return s.VatHint == "Umsatzsteuersatz: 19,00%"; }},
    };
    for (const TCase& c : cases) {
        // A fresh copy for each case keeps one case's settings out of the next.
        THLInvoiceDialogInput in = base;
        c.Set(in);
        EXPECT_TRUE(c.Expect(HLInvoiceDialogState(in, TFormatSettings::German()))) << c.Name;
    }
}

TEST(InvoiceEditRules, QuoteDialogStatesAndConversions) {
    THLQuoteDialogInput in;
    in.ClientSet = in.ContactSet = true;
    in.QuoteNumber = "AN-1";
    in.QuoteDate = in.Today = 46000;
    in.HasRows = true;
    for (int state = 0; state <= 4; ++state) {
        in.State = state;
        const THLQuoteDialogState s = HLQuoteDialogState(in);
        // State 0 allows both conversions, states 1 and 3 only the invoice, state 4 only the
        // project, and state 2 neither.
        EXPECT_EQ(s.ToInvoiceEnabled, state == 0 || state == 1 || state == 3) << state;
        EXPECT_EQ(s.ToProjectEnabled, state == 4 || state == 0) << state;
    }
    in.HasRows = false;
    in.State = 0;
    // State 0 allowed the conversion in the loop above, so here it is the lack of rows that
    // forbids it.
    EXPECT_FALSE(HLQuoteDialogState(in).ToInvoiceEnabled);
    // This differs from the invoice dialog, where OK stays off until something is modified.
    EXPECT_TRUE(HLQuoteDialogState(in).OkEnabled) << "OK needs no change";
    EXPECT_FALSE(HLQuoteDialogState(in).SaveEnabled);
    in.Locked = true;
    EXPECT_EQ(HLQuoteDialogState(in).LockHint, "Angebot ist Schreibgeschützt");
}

TEST(InvoiceEditRules, QuoteStateChangesAndLocks) {
    struct TCase {
        int Stored;
        int Chosen;
        bool Locks;
        // These tell which dates are set after the change, and whether the change itself makes the
        // quote read-only.
        bool Accepted, Declined, Reminder, ReadOnly;
    };
    // Only the step from offered to declined locks on save. Finishing a quote reports no such
    // lock, yet the state change sets the read-only flag itself. Going back to offered drops the
    // accepted date, and declining or finishing drops the reminder.
    const std::vector<TCase> cases = {
        {hlqsOffered, hlqsDeclined, true, false, true, false, false},
        {hlqsInProgress, hlqsDeclined, false, false, true, false, false},
        {hlqsInProgress, hlqsAccepted, false, true, false, true, false},
        {hlqsOffered, hlqsInProgress, false, true, false, true, false},
        {hlqsInProgress, hlqsFinished, false, true, false, false, true},
        {hlqsInProgress, hlqsOffered, false, false, false, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Stored) + " -> " + std::to_string(c.Chosen));
        THLQuoteData stored;
        stored.state = c.Stored;
        THLQuoteData q = stored;
        q.state = c.Chosen;
        // Both dates are filled beforehand so that the checks can see which of them the change
        // clears. The declined date is left empty, so a value found there comes from the change.
        q.date_accepted = 45000;
        q.date_reminder = 45001;
        // The lock has to be asked for first, because the call after it alters q, including its
        // read-only flag.
        EXPECT_EQ(HLQuoteLocksOnSave(stored, q), c.Locks);
        HLApplyQuoteStateChange(q, c.Stored, 46000);
        EXPECT_EQ(q.date_accepted != 0, c.Accepted);
        EXPECT_EQ(q.date_declined != 0, c.Declined);
        EXPECT_EQ(q.date_reminder != 0, c.Reminder);
        EXPECT_EQ(q.isreadonly, c.ReadOnly);
    }
    THLQuoteData stored;
    THLQuoteData printed;
    printed.date_printed = 46000;
    EXPECT_TRUE(HLQuoteLocksOnSave(stored, printed)) << "a new quote printed";
    stored.isreadonly = true;
    // The print date is just as new as above, but a quote stored as locked is not reported for
    // locking again.
    EXPECT_FALSE(HLQuoteLocksOnSave(stored, printed));
}

} // namespace
} // namespace hl
