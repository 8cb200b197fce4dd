// The quote dialog's rules without widgets.
#include "model/invoices/HLQuoteEdit.h"

#include "core/HLFuncsTimeSettings.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceEdit.h"

namespace hl {

namespace {

// Stands in project_nr when a new quote is given no project.
const std::string kNone = "{11111111-1111-1111-1111-111111111111}";

} // namespace

// The connection, user and settings are held by reference and must outlive this object.
// TotalsSettings is filled once here, so later changes to the settings do not reach the totals by
// themselves.
THLQuoteEdit::THLQuoteEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings)
    : fConnection(connection), fUser(user), fSettings(settings), fRequest(user, connection, &settings),
      fQuote(fRequest) {
    Items.IsQuote = true;
    TotalsSettings.RoundMode = settings.invoice_roundmode;
    TotalsSettings.DefaultVat = settings.invoice_default_vat;
    TotalsSettings.TimesDecimalDigits = HLTimeSettings()->TimesDecimalDigits(); // the hours as the user shows them
}

// Loads the head, then the lines. A failed head read returns before Items is touched; if reading
// the lines fails, the new head is already in place.
bool THLQuoteEdit::Open(const std::string& quoteNr) {
    if (fQuote.ReadFromDB(quoteNr) != 0) return false;
    // A quote stored without its currency takes it now, and keeps it with its next save.
    THLQuoteData& stored = Record();
    stored.currency_lcid =
        HLResolveDocumentCurrency(stored.currency_lcid, stored.project_nr, stored.client_nr, &fSettings, &fConnection);
    // Taken after the currency was filled in, so that step alone does not make the quote count as
    // modified.
    fQuote.UnmodifiedData = fQuote.ToJSONString();
    fStored = Record();
    Items = THLItemList();
    // A fresh THLItemList has to be marked as a quote again, otherwise prepayments, partial
    // payments and open time would be reckoned as on an invoice.
    Items.IsQuote = true;
    Items.DiscountPercentage = Record().discountpercentage;
    Items.ShowVAT = Record().hasvat;
    THLItemReadOptions o;
    o.MasterClient_Nr = Record().client_nr;
    o.MasterProject_Nr = Record().project_nr;
    o.GroupBy = ItemsGroupBy;
    o.GroupByCategory = ItemsGroupByCategory;
    return HLReadItems(fConnection, Items, quoteNr, o, TotalsSettings);
}

// Fills a new quote in memory from the client's defaults and the settings.
void THLQuoteEdit::InitNew(const std::string& clientNr, const std::string& projectNr, const std::string& contactNr) {
    fQuote.Clear();
    fStored = THLQuoteData();
    THLQuoteData& r = Record();
    r.quote_nr = CreateGUIDString();
    r.client_nr = clientNr;
    r.project_nr = HLIsSetNr(projectNr) ? projectNr : kNone;
    r.contact_nr = !contactNr.empty() ? contactNr : HLInvoiceRecipientFor(fConnection, clientNr, projectNr, false);
    // The number is just a proposal at this point: Save checks it again, and the counter is
    // advanced through the callback passed there.
    r.quotenumber = HLGetNextQuotenumber(fConnection, &fSettings);
    r.quotedate = Date();
    r.templatename = fSettings.quote_template;
    r.vatpercentage = fSettings.invoice_default_vat;
    r.state = hlqsInProgress;
    const THLClientBillingDefaults client = HLClientBillingDefaults(fConnection, clientNr);
    r.hasvat = client.HasVat;
    r.paymentterms = client.PaymentTerms;
    r.discountpercentage = client.DiscountPercentage;
    r.currency_lcid = HLResolveDocumentCurrency(0, r.project_nr, clientNr, &fSettings, &fConnection);
    r.creator_nr = fUser.UserNr;
    r.datecreated = Now();
    Items = THLItemList();
    Items.IsQuote = true;
    Items.DiscountPercentage = r.discountpercentage;
    Items.ShowVAT = r.hasvat;
    // With no lines yet, this still creates the summary rows, so the grid starts with "Summe:" and
    // "Gesamt:".
    HLRecalcGroupSum(Items, TotalsSettings, true);
}

// Choosing the accepted state again keeps the first acceptance date, and states other than
// accepted and declined leave the date alone.
void THLQuoteEdit::ChooseState(int state) {
    THLQuoteData& r = Record();
    r.state = state;
    if (state == hlqsAccepted && r.date_accepted == 0) r.date_accepted = Date();
    if (state == hlqsDeclined && r.date_accepted != 0) r.date_accepted = 0;
}

void THLQuoteEdit::FinishAfterConversion() {
    THLQuoteData& r = Record();
    if (r.date_accepted == 0) r.date_accepted = Date();
    r.state = hlqsFinished;
}

// Returns the first rule that fails, or an empty text when the quote may be saved. The database is
// asked for the number last, and an empty number is let through. The caption differs from the
// general one just for a number already taken.
std::string THLQuoteEdit::ValidationMessage(std::string* caption) const {
    const THLQuoteData& r = Record();
    if (caption) *caption = "Eingabeprüfung";
    if (!HLIsSetNr(r.client_nr)) return "Bitte geben Sie erst noch einen Kunden an.";
    if (!HLIsSetNr(r.contact_nr)) return "Bitte geben Sie erst noch einen Empfänger an.";
    if (const std::string why = HLDocumentRateMessage(r.discountpercentage, "Der Rabatt"); !why.empty()) return why;
    const std::string number = Trim(r.quotenumber);
    if (!number.empty() && HLQuotenumberExists(number, r.quote_nr, fConnection)) {
        if (caption) *caption = "Angebotsnummer bereits vergeben";
        return "Die Angebotsnummer \"" + number + "\" wurde bereits vergeben. Bitte wählen Sie eine andere.";
    }
    return {};
}

void THLQuoteEdit::RecordFromItems() {
    THLQuoteData& r = Record();
    // The head may have been edited since the lines were read, so its discount and VAT flag are
    // copied to the list before the sums are made.
    Items.DiscountPercentage = r.discountpercentage;
    Items.ShowVAT = r.hasvat;
    HLRecalcGroupSum(Items, TotalsSettings, false);
    // For lines of 200.00 with a 10 percent discount and 19 percent VAT, this stores 200.00 before
    // the discount, 180.00 as the total and 34.20 as the VAT; total is a net amount.
    r.totalbeforediscount = Items.Totals.TotalPrice;
    r.total = Items.Totals.TotalPriceWithDiscount;
    r.vat = Items.Totals.TotalVAT;
    if (r.vatpercentage == 0 && r.hasvat) r.vatpercentage = fSettings.invoice_default_vat;
}

bool THLQuoteEdit::IsModified() const {
    return Items.IsModified || fQuote.HasChanged();
}

THLQuoteDialogInput THLQuoteEdit::DialogInput(bool mayEdit) const {
    const THLQuoteData& r = Record();
    THLQuoteDialogInput in;
    HLFillEditHeadInput(in, mayEdit, r.isreadonly, IsModified(), r.client_nr, r.project_nr, r.contact_nr,
                        r.templatename, r.date_printed);
    in.QuoteNumber = r.quotenumber;
    in.QuoteDate = r.quotedate;
    in.ReminderDate = r.date_reminder;
    in.AcceptedDate = r.date_accepted;
    in.State = r.state;
    in.HasRows = Items.Count() > 0;
    return in;
}

// Validates, completes the record, then writes head and lines together. The dialog's record is
// either stored with all its adjustments or put back as it was.
bool THLQuoteEdit::Save() {
    std::string caption;
    const std::string message = ValidationMessage(&caption);
    if (!HLPassesValidation(message, caption)) return false;
    THLQuoteData& r = Record();
    // Copied before the first adjustment, so a failed save also undoes the trimmed texts, the lock
    // and the state change.
    const THLQuoteData before = r;
    if (Trim(r.quotename).empty()) r.quotename = HLSubjectFromFirstItem(Items, true);
    r.quotename = Trim(r.quotename);
    r.quotenumber = Trim(r.quotenumber);
    // Both this and the state change compare with fStored, the last saved state, which is why
    // fStored is not renewed until the write has succeeded.
    if (HLQuoteLocksOnSave(fStored, r)) r.isreadonly = true;
    HLApplyQuoteStateChange(r, fStored.state, Date());
    RecordFromItems();
    r.lastchangeby_nr = fUser.UserNr;
    const bool ok = HLSaveHeadInTransaction(
        fConnection, [&] { return HLUpdateQuoteNextNumber(fConnection, &fSettings); },
        [&] { return HLQuotenumberExists(r.quotenumber, r.quote_nr, fConnection); },
        "Die Angebotsnummer \"" + r.quotenumber + "\" wurde bereits vergeben. Bitte wählen Sie eine andere.",
        "Angebotsnummer bereits vergeben",
        [&] {
            // The lines are posted only after the head was written; either failure makes the
            // callback return false.
            const bool written = fQuote.WriteToDB(true) == 0;
            return written && HLPostItems(fConnection, fUser, Items, r.quote_nr);
        });
    if (!ok) {
        r = before;
        return false;
    }
    // The saved record becomes the new base for IsModified and for the comparisons of the next
    // save.
    fQuote.UnmodifiedData = fQuote.ToJSONString();
    fStored = r;
    HLItemChanged(hlitQuote, hlicsUpdateAndKeepSelection, r.quote_nr);
    return true;
}

} // namespace hl
