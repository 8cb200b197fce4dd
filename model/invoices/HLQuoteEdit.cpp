// The quote dialog's rules without widgets.
#include "model/invoices/HLQuoteEdit.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceEdit.h"

namespace hl {

namespace {

const std::string kNone = "{11111111-1111-1111-1111-111111111111}";

bool IsSet(const std::string& nr) {
    return IsValidGUID(nr) && nr != kNone && nr != "{00000000-0000-0000-0000-000000000000}";
}

} // namespace

THLQuoteEdit::THLQuoteEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings)
    : fConnection(connection), fUser(user), fSettings(settings), fQuote(&connection) {
    Items.IsQuote = true;
    TotalsSettings.RoundMode = settings.invoice_roundmode;
    TotalsSettings.DefaultVat = settings.invoice_default_vat;
}

bool THLQuoteEdit::Open(const std::string& quoteNr) {
    if (fQuote.ReadFromDB(quoteNr) != 0) return false;
    fQuote.UnmodifiedData = fQuote.ToJSONString();
    fStored = Record();
    Items = THLItemList();
    Items.IsQuote = true;
    Items.DiscountPercentage = Record().discountpercentage;
    Items.ShowVAT = Record().hasvat;
    THLItemReadOptions o;
    o.MasterClient_Nr = Record().client_nr;
    o.MasterProject_Nr = Record().project_nr;
    return HLReadItems(fConnection, Items, quoteNr, o, TotalsSettings);
}

void THLQuoteEdit::InitNew(const std::string& clientNr, const std::string& projectNr, const std::string& contactNr) {
    fQuote.Clear();
    fStored = THLQuoteData();
    THLQuoteData& r = Record();
    r.quote_nr = CreateGUIDString();
    r.client_nr = clientNr;
    r.project_nr = IsSet(projectNr) ? projectNr : kNone;
    r.contact_nr = !contactNr.empty() ? contactNr : HLInvoiceRecipientFor(fConnection, clientNr, projectNr, false);
    r.quotenumber = HLGetNextQuotenumber(&fConnection, &fSettings);
    r.quotedate = Date();
    r.templatename = fSettings.quote_template;
    r.vatpercentage = fSettings.invoice_default_vat;
    r.hasvat = true;
    r.state = hlqsInProgress;
    if (IsSet(clientNr)) {
        THLADQuery q(&fConnection);
        q.SQL = "select hasvat, paymentterms, discountpercentage from clients where client_nr = :nr";
        q.Params.Add("nr", Variant(clientNr));
        q.Open();
        if (!q.Eof()) {
            r.hasvat = q.FieldByName("hasvat").IsNull() || q.FieldByName("hasvat").AsInteger() != 0;
            r.paymentterms = q.FieldByName("paymentterms").AsString();
            r.discountpercentage = q.FieldByName("discountpercentage").AsFloat();
        }
    }
    r.creator_nr = fUser.UserNr;
    r.datecreated = Now();
    Items = THLItemList();
    Items.IsQuote = true;
    Items.DiscountPercentage = r.discountpercentage;
    Items.ShowVAT = r.hasvat;
    HLRecalcGroupSum(Items, TotalsSettings, true);
}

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

std::string THLQuoteEdit::ValidationMessage(std::string* caption) const {
    const THLQuoteData& r = Record();
    if (caption) *caption = "Eingabeprüfung";
    if (!IsSet(r.client_nr)) return "Bitte geben Sie erst noch einen Kunden an.";
    if (!IsSet(r.contact_nr)) return "Bitte geben Sie erst noch einen Empfänger an.";
    const std::string number = Trim(r.quotenumber);
    if (!number.empty() && HLQuotenumberExists(number, r.quote_nr, &fConnection)) {
        if (caption) *caption = "Angebotsnummer bereits vergeben";
        return "Die Angebotsnummer \"" + number + "\" wurde bereits vergeben. Bitte wählen Sie eine andere.";
    }
    return {};
}

void THLQuoteEdit::RecordFromItems() {
    THLQuoteData& r = Record();
    Items.DiscountPercentage = r.discountpercentage;
    Items.ShowVAT = r.hasvat;
    HLRecalcGroupSum(Items, TotalsSettings, false);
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
    in.MayEdit = mayEdit;
    in.Locked = r.isreadonly;
    in.Modified = IsModified();
    in.ClientSet = IsSet(r.client_nr);
    in.ProjectSet = IsSet(r.project_nr);
    in.ContactSet = IsSet(r.contact_nr);
    in.TemplateSet = !r.templatename.empty();
    in.QuoteNumber = r.quotenumber;
    in.QuoteDate = r.quotedate;
    in.ReminderDate = r.date_reminder;
    in.AcceptedDate = r.date_accepted;
    in.PrintDate = r.date_printed;
    in.Today = Date();
    in.State = r.state;
    in.HasRows = Items.Count() > 0;
    return in;
}

bool THLQuoteEdit::Save() {
    std::string caption;
    const std::string message = ValidationMessage(&caption);
    if (!message.empty()) {
        HLShowInfoMessage(message, caption, "", "icoInfo");
        return false;
    }
    THLQuoteData& r = Record();
    const THLQuoteData before = r;
    if (Trim(r.quotename).empty() && !Items.Rows.empty() && Items.Rows.front().Nodetype == ntiiInvoiceItem) {
        std::string text = Items.Rows.front().invoiceitemname;
        for (size_t at; (at = AnsiUpperCase(text).find("\\R")) != std::string::npos;) text.erase(at, 2);
        r.quotename = text;
    }
    r.quotename = Trim(r.quotename);
    r.quotenumber = Trim(r.quotenumber);
    if (HLQuoteLocksOnSave(fStored, r)) r.isreadonly = true;
    HLApplyQuoteStateChange(r, fStored.state, Date());
    RecordFromItems();
    r.lastchangeby_nr = fUser.UserNr;
    bool ok = false;
    fConnection.StartTransaction();
    try {
        // The counter's row lock makes the saves of quotes take turns (see the invoice's save).
        if (!HLUpdateQuoteNextNumber(&fConnection, &fSettings)) throw Exception("quote counter not stored");
        if (HLQuotenumberExists(r.quotenumber, r.quote_nr, &fConnection)) {
            fConnection.Rollback();
            r = before;
            HLShowInfoMessage("Die Angebotsnummer \"" + Trim(before.quotenumber) +
                                  "\" wurde bereits vergeben. Bitte wählen Sie eine andere.",
                              "Angebotsnummer bereits vergeben", "", "icoInfo");
            return false;
        }
        {
            THLUserContextScope scope(fUser);
            ok = fQuote.WriteToDB(true) == 0;
        }
        ok = ok && HLPostItems(fConnection, fUser, Items, r.quote_nr);
        if (ok)
            fConnection.Commit();
        else
            fConnection.Rollback();
    } catch (...) {
        if (fConnection.InTransaction()) fConnection.Rollback();
        throw;
    }
    if (!ok) {
        r = before;
        return false;
    }
    fQuote.UnmodifiedData = fQuote.ToJSONString();
    fStored = r;
    HLItemChanged(hlitQuote, hlicsUpdateAndKeepSelection, r.quote_nr);
    return true;
}

} // namespace hl
