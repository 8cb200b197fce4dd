// The payment reminder dialog's rules without widgets.
#include "screens/invoices/HLInvoiceReminderEdit.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceTotals.h"

#include <algorithm>

namespace hl {

namespace {

// The fee and day tables below have four entries and are indexed with this result, so
// kHLLastReminderLevel must not exceed 3. Levels below 0 become 0, higher ones the last level.
int Clamped(int level) {
    return std::clamp(level, 0, kHLLastReminderLevel);
}

// Returns the first field of the first row, or an empty text when the query fails or finds
// nothing. The statement must name its parameter :nr.
std::string FirstText(THLADConnection& c, const std::string& sql, const std::string& nr) {
    THLDBQueryPtr q = HLDBOpenSql(&c, sql, THLDBParams::Texts({{"nr", nr}}), false);
    return q && !q->Eof() ? q->Fields(0).AsString() : std::string();
}

} // namespace

// Levels count from 0 but the settings from 1: level 0 takes invoicereminder_fee_level1, level 2
// takes invoicereminder_fee_level3.
Currency HLReminderLevelFee(const TSysConfiguration& s, int level) {
    const Currency fees[] = {s.invoicereminder_fee_level1, s.invoicereminder_fee_level2, s.invoicereminder_fee_level3,
                             s.invoicereminder_fee_level4};
    return fees[Clamped(level)];
}

int HLReminderLevelDays(const TSysConfiguration& s, int level) {
    const int days[] = {s.invoicereminder_days_level1, s.invoicereminder_days_level2, s.invoicereminder_days_level3,
                        s.invoicereminder_days_level4};
    return days[Clamped(level)];
}

// An empty number or a failed read returns the defaults, with Found not set here; callers can use
// the result without a null check.
THLReminderInvoiceFacts HLReadReminderInvoiceFacts(THLADConnection& connection, const std::string& invoiceNr) {
    THLReminderInvoiceFacts f;
    if (invoiceNr.empty()) return f;
    THLObjectInvoiceDB invoice(&connection);
    if (invoice.ReadFromDB(invoiceNr) != 0) return f;
    const THLInvoiceData& r = invoice.fields;
    f.Found = true;
    f.ClientNr = r.client_nr;
    f.ClientName = FirstText(connection, "select clientname from clients where client_nr = :nr", r.client_nr);
    f.InvoiceNumber = r.invoicenumber;
    f.Total = r.total;
    f.Vat = r.vat;
    f.Received = r.payment_received;
    f.DueDate = r.date_due;
    f.CurrencyLcid = r.currency_lcid;
    f.OutputType = r.invoiceoutputtype;
    return f;
}

// Worked out anew on each call from the amounts read earlier, so it reflects payments only up to
// the last read of the facts.
Currency THLReminderInvoiceFacts::Open() const {
    return HLInvoicePayable(Total, Vat, Received, HLGetCurrencyText(CurrencyLcid), OutputType).Due;
}

// Cancelled reminders (storniert set) don't count. The fallback of -1 makes the first reminder
// level 0; after a highest level of 1 comes 2, and after the last level the result stays there.
int HLNextReminderLevel(THLADConnection& connection, const std::string& invoiceNr) {
    const int highest = HLDBOpenSQLFieldValue<int>(
        &connection,
        "select max(reminderlevel) as reminderlevel from invoicereminders where invoice_nr = :nr and "
        "storniert is null",
        THLDBParams::Texts({{"nr", invoiceNr}}), std::string(), -1, false);
    return Clamped(highest + 1);
}

// Depends on its input alone, so the dialog has to call it again after each change. A due date of
// 0 or less means none is set.
THLReminderDialogState HLReminderDialogState(const THLReminderDialogInput& in) {
    THLReminderDialogState s;
    s.ReminderBellEnabled = in.DueDate > 0;
    s.OpenInvoiceEnabled = in.InvoiceChosen;
    s.OpenClientEnabled = in.ClientSet;
    // Compares whole days: a reminder due today is already red whatever the time, but only if it
    // has a sent date.
    s.DueDateRed = in.DueDate > 0 && DateOf(in.DueDate) <= DateOf(in.Today) && in.SentDate > 0;
    s.DueDateError = in.DueDate <= 0;
    s.OkEnabled = in.InvoiceChosen && in.Modified;
    s.SaveEnabled = in.Modified && s.OkEnabled;
    s.PreviewEnabled = in.InvoiceChosen && !in.NothingOpen;
    s.PDFExportEnabled = !in.NothingOpen;
    return s;
}

// fReminder is built on fRequest, so fRequest must be declared before it in the class; members are
// initialised in declaration order, not in the order written here.
THLInvoiceReminderEdit::THLInvoiceReminderEdit(THLADConnection& connection, const THLUserContext& user,
                                               const TSysConfiguration& settings)
    : fConnection(connection), fUser(user), fSettings(settings), fRequest(user, connection), fReminder(fRequest) {}

bool THLInvoiceReminderEdit::Open(const std::string& reminderNr) {
    if (reminderNr.empty() || fReminder.ReadFromDB(reminderNr) != 0) return false;
    // Snapshot of the record as stored, taken before anything can edit it. Save renews it after
    // writing.
    fReminder.UnmodifiedData = fReminder.ToJSONString();
    fNew = false;
    fInvoice = HLReadReminderInvoiceFacts(fConnection, Record().invoice_nr);
    return true;
}

// Nothing is written to the database here; the record gets its number now and is stored by Save.
// An empty invoice number is allowed and gives level 0.
void THLInvoiceReminderEdit::InitNew(const std::string& invoiceNr) {
    fReminder.Clear();
    fNew = true;
    THLInvoiceReminderData& r = Record();
    r.invoicereminder_nr = CreateGUIDString();
    r.invoice_nr = invoiceNr;
    // Must come before the due date and the fee, which are both derived from the level. With 10
    // days set for it, the reminder falls due ten days from today.
    r.reminderlevel = invoiceNr.empty() ? 0 : HLNextReminderLevel(fConnection, invoiceNr);
    r.date_sent = Date();
    r.date_due = Date() + HLReminderLevelDays(fSettings, r.reminderlevel);
    r.reminderfee = HLReminderLevelFee(fSettings, r.reminderlevel);
    r.templatename = fSettings.invoicereminder_template;
    r.datecreated = Now();
    r.creator_nr = fUser.UserNr;
    fInvoice = HLReadReminderInvoiceFacts(fConnection, invoiceNr);
    r.currency_lcid = fInvoice.CurrencyLcid;
}

// Adjusts the fee along with the level and overwrites one entered before. The due date stays as it
// is.
void THLInvoiceReminderEdit::ChooseLevel(int level) {
    Record().reminderlevel = Clamped(level);
    Record().reminderfee = HLReminderLevelFee(fSettings, Record().reminderlevel);
}

// Level, fee and due date are kept; only the currency follows the invoice. The returned reference
// points to the member, so its contents change with the next invoice chosen.
const THLReminderInvoiceFacts& THLInvoiceReminderEdit::ChooseInvoice(const std::string& invoiceNr) {
    Record().invoice_nr = invoiceNr;
    fInvoice = HLReadReminderInvoiceFacts(fConnection, invoiceNr);
    Record().currency_lcid = fInvoice.CurrencyLcid;
    return fInvoice;
}

bool THLInvoiceReminderEdit::IsModified() const {
    return fReminder.HasChanged();
}

// The due date is checked before anything is touched, so NoDueDate leaves record and database
// unchanged.
THLReminderSaveResult THLInvoiceReminderEdit::Save() {
    THLInvoiceReminderData& r = Record();
    if (r.date_due <= 0) return THLReminderSaveResult::NoDueDate;
    r.lastchangeby_nr = fUser.UserNr;
    if (fReminder.WriteToDB(true) != 0) return THLReminderSaveResult::Failed;
    // Done only after a successful write; on failure the old snapshot and the new flag remain, and
    // the user can save again.
    fReminder.UnmodifiedData = fReminder.ToJSONString();
    fNew = false;
    THLDBParams p = THLDBParams::Texts({{"r", r.invoicereminder_nr}});
    p.SetDateTime("now", Now());
    p.Add("i", Variant(r.invoice_nr));
    // Makes the invoice point to the reminder saved last, so saving an older one again moves the
    // link back to it.
    HLDBExecSql(&fConnection, "update invoices set invoicereminder_nr = :r, date_reminder = :now where invoice_nr = :i",
                p, false);
    // Sent last, so that whoever reloads on it finds both the reminder and the invoice already
    // updated.
    HLItemChanged(hlitInvoiceReminder, hlicsUpdateAndKeepSelection, r.invoicereminder_nr);
    return THLReminderSaveResult::Saved;
}

} // namespace hl
