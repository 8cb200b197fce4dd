// Project notifications, tasks from templates and invoice payment states.
#include "model/HLFuncsNotifications.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsCopies.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLItemChanged.h"

#include <cmath>

namespace hl {

using timedetail::IsKey;
using timedetail::Params;

namespace {

// Builds project mails and hands them to a callback, creates tasks from templates and keeps the
// payment, cancel and print data of invoices. A project notification starts in Notify, which reads
// the project's switch, recipients and text and then either fills a client report mail itself or
// goes on to SendProjectNotification for text and body. The invoice functions check the key, write
// by a bound update and, apart from the comment, announce the change with HLItemChanged once the
// write succeeded. Database work runs on the connection of the passed context.
constexpr const char* kPaid = "Rechnung bezahlt";

// Ends with one line break; callers that add another "\r\n" get a blank line after the entry,
// which separates the blocks of the mail.
std::string Line(const std::string& label, const std::string& value) {
    return label + ": " + value + "\r\n";
}

// Replaces each `%TEXT%` in the body, in upper or lower case. The result is collected apart from
// the body and the search goes on behind the marker, so a `%TEXT%` inside the inserted text is
// neither found nor replaced again. Example: body "A %text% B" with text "X" finds the marker at
// 2, goes on at 8 and gives "A X B".
std::string ReplaceTextMarker(const std::string& body, const std::string& text) {
    static const std::string marker = "%TEXT%";
    std::string out;
    std::size_t at = 0;
    for (;;) {
        std::size_t found = std::string::npos;
        // Written as a sum because the sizes are unsigned: `body.size() - marker.size()` would
        // wrap to a huge number for a body shorter than the marker.
        for (std::size_t i = at; i + marker.size() <= body.size(); ++i)
            if (SameText(std::string_view(body).substr(i, marker.size()), marker)) {
                found = i;
                break;
            }
        if (found == std::string::npos) break;
        out += body.substr(at, found - at) + text;
        at = found + marker.size();
    }
    // Adds what follows the last marker, or the whole body when there was none. With a marker at
    // the very end, `at` equals the size, which substr accepts and answers with an empty text.
    return out + body.substr(at);
}

// The three `projects` columns of one kind of notification. They are pasted into the select, so
// they must be constants; their order here is the order of fields 0 to 2 in Notify.
struct TNotifyColumns {
    const char* Flag;
    const char* Recipients;
    const char* Text;
};

// Shared by both kinds of notification. False covers several cases: a bad key, a missing project,
// a switch that is not 1, or a hand-off that is absent or answered false. A caller therefore
// cannot read it as an error alone.
bool Notify(const THLOpsContext& ctx, const TConfiguration& settings, const std::string& projectNr,
            const std::string& reportFile, const std::string& reason, const THLNotificationHandOff& handOff,
            const TNotifyColumns& cols) {
    if (!IsKey(projectNr)) return false;
    THLADConnection& c = ctx.Connection;
    THLDBQueryPtr q = HLDBOpenSql(&c,
                                  std::string("select ") + cols.Flag + ", " + cols.Recipients + ", " + cols.Text +
                                      ", client_nr from projects where project_nr = :p",
                                  Params({{"p", projectNr}}), true);
    q->First();
    if (q->Eof() || q->Fields(0).IsNull() || q->Fields(0).AsInteger() != 1) return false;
    const std::string recipients = q->Fields(1).IsNull() ? std::string() : q->Fields(1).AsString();
    const std::string text = q->Fields(2).IsNull() ? std::string() : q->Fields(2).AsString();
    const std::string client = q->Fields(3).IsNull() ? std::string() : q->Fields(3).AsString();
    // Without recipients of its own the project falls back to its client: the mail carries the
    // client's main contact, the reason as subject and the project's text exactly as stored, with
    // no marker replaced. Without a usable client the normal path below is taken, with empty
    // recipients.
    if (recipients.empty() && IsKey(client)) {
        THLNotificationMail mail;
        mail.ReportFile = reportFile;
        mail.ClientReport = true;
        mail.ClientNr = client;
        mail.ContactNr = HLDBOpenSQLFieldValue(&c, "select maincontact_nr from clients where client_nr = :c",
                                               Params({{"c", client}}), std::string(), std::string());
        mail.Subject = reason;
        mail.Body = text;
        // The hand-off is tested before the call, so an empty one gives false.
        return handOff && handOff(mail);
    }
    return SendProjectNotification(ctx, settings, projectNr, reportFile, recipients, text, reason, handOff);
}

// Sets one date column of an invoice; `column` goes into the SQL text and must be a constant. A
// date of 0 clears the column, which UncancelInvoice uses.
bool SetInvoiceDate(const THLOpsContext& ctx, const std::string& invoiceNr, const char* column, TDateTime date) {
    if (!IsKey(invoiceNr)) return false;
    THLDBParams p = Params({{"i", invoiceNr}});
    // The type is given explicitly because a null value carries none of its own.
    p.Add("d", date != 0 ? Variant::FromDateTime(date) : Variant::Null(), TFieldType::ftDateTime);
    const bool ok = HLDBExecSql(
        &ctx.Connection,
        std::string("update invoices set ") + column + " = :d, lastchange = :utcnow where invoice_nr = :i", p, true);
    if (ok) HLItemChanged(hlitInvoice, hlicsUpdateAndKeepSelection, invoiceNr);
    return ok;
}

} // namespace

// Returns an empty text when the project is missing, and SendProjectNotification uses that as its
// test for existence. The key is not checked here but only bound.
std::string HLProjectNotificationText(THLADConnection& c, const std::string& projectNr, const std::string& userName,
                                      const std::string& reason) {
    THLDBQueryPtr q = HLDBOpenSql(&c,
                                  "select client_nr, state, progress, startdate, enddate, minutesneeded, "
                                  "minutesestimated from projects where project_nr = :p",
                                  Params({{"p", projectNr}}), true);
    q->First();
    if (q->Eof()) return std::string();
    // The indexes follow the column order of the select above, so a column added in the middle
    // shifts them. Null reads as 0, and the lines below leave out a 0: progress 40 gives
    // "Fortschritt: 40%", while null and 0 give no line.
    auto integer = [&](int i) { return q->Fields(i).IsNull() ? 0 : q->Fields(i).AsInteger(); };
    auto date = [&](int i) { return q->Fields(i).IsNull() ? TDateTime(0) : q->Fields(i).AsDateTime(); };
    const std::string client = q->Fields(0).IsNull() ? std::string() : q->Fields(0).AsString();
    std::string text;
    if (IsKey(client)) text += Line("Kunde", HLGetClientname(client, false, &c));
    text += Line("Projekt", HLGetProjectname(projectNr, false, true, &c)) + "\r\n";
    text += Line("Status", HLGetProjectstateText(integer(1), true)) + "\r\n";
    if (integer(2) != 0) text += Line("Fortschritt", Format("%d%%", integer(2)));
    if (date(3) != 0) text += Line("Startdatum", DateToStr(date(3)));
    if (date(4) != 0) text += Line("Enddatum", DateToStr(date(4)));
    if (integer(5) != 0) text += Line("Benötigt", HLMinutesToHoursText(integer(5), false));
    if (integer(6) != 0) text += Line("Geschätzt", HLMinutesToHoursText(integer(6), false));
    text += Line("Benutzer", userName) + "\r\n";
    if (!reason.empty()) text += Line("Grund", reason);
    return text;
}

// The first text that is not empty wins: the project's template, then the text from the settings,
// then the bare marker, which makes the body the project text itself. A template without the
// marker is sent as it stands, without the project data.
std::string HLProjectNotificationBody(const std::string& text, const std::string& templateText,
                                      const TConfiguration& settings) {
    std::string body = templateText;
    if (body.empty()) body = settings.OutputEmailtext;
    if (body.empty()) body = "%TEXT%";
    return ReplaceTextMarker(body, text);
}

bool SendProjectNotification(const THLOpsContext& ctx, const TConfiguration& settings, const std::string& projectNr,
                             const std::string& reportFile, const std::string& recipients,
                             const std::string& templateText, const std::string& reason,
                             const THLNotificationHandOff& handOff) {
    if (!IsKey(projectNr)) return false;
    const std::string text = HLProjectNotificationText(ctx.Connection, projectNr, ctx.User.Username, reason);
    // Empty only when the project was not found, since an existing one gets at least its project,
    // state and user lines.
    if (text.empty()) return false;
    THLNotificationMail mail;
    mail.ReportFile = reportFile;
    mail.Recipients = recipients;
    // The contact comes from the project here, while the client report in Notify takes it from the
    // client. The empty default stands for no contact.
    mail.ContactNr = HLDBOpenSQLFieldValue(&ctx.Connection, "select maincontact_nr from projects where project_nr = :p",
                                           Params({{"p", projectNr}}), std::string(), std::string());
    mail.Subject = "Horalog Benachrichtigung";
    mail.Body = HLProjectNotificationBody(text, templateText, settings);
    return handOff && handOff(mail);
}

bool NotifyProjectStateChange(const THLOpsContext& ctx, const TConfiguration& settings, const std::string& projectNr,
                              const std::string& reportFile, const std::string& reason,
                              const THLNotificationHandOff& handOff) {
    return Notify(ctx, settings, projectNr, reportFile, reason, handOff,
                  {"notifyonstatechange", "notifyonstatechangerecepients", "notifyonstatechangetext"});
}

bool NotifyProjectProgress(const THLOpsContext& ctx, const TConfiguration& settings, const std::string& projectNr,
                           const std::string& reportFile, const std::string& reason,
                           const THLNotificationHandOff& handOff) {
    return Notify(ctx, settings, projectNr, reportFile, reason, handOff,
                  {"notifyonprogress", "notifyonprogressrecepients", "notifyonprogresstext"});
}

bool CreateTasksFromTemplate(const THLOpsContext& ctx, const std::string& groupOrTaskNr, const std::string& projectNr,
                             const std::string& userNr) {
    if (!IsKey(groupOrTaskNr)) return false;
    THLADConnection& c = ctx.Connection;
    std::vector<std::string> tasks;
    if (HLDBOpenSqlCheck(&c, "select todogroup_nr from todogroups where todogroup_nr = :g",
                         Params({{"g", groupOrTaskNr}}), true))
        tasks = rowcopy::Keys(c,
                              "select todo_nr from todo where todogroup_nr = :g and storniert is null and istemplate "
                              "= 1 order by todonumber",
                              Params({{"g", groupOrTaskNr}}));
    else
        tasks.push_back(groupOrTaskNr);
    // The keys were collected before the first copy, so the new tasks cannot enter this loop. Each
    // copy has its own transaction: one that fails leaves the earlier ones in place and the loop
    // goes on. The result below therefore confirms a valid key, not a number of tasks.
    for (const std::string& task : tasks) CopyTask(c, ctx.User, task, projectNr, userNr);
    return true;
}

bool SetInvoicePaymentReceived(const THLOpsContext& ctx, const std::string& invoiceNr, TDateTime presetDate,
                               Currency invoiceAmount, int currencyLcid, const THLPaymentInputs& inputs) {
    if (!IsKey(invoiceNr)) return false;
    // Rounds the suggested amount to whole cents: 119.996 becomes 11999.6, rounds to 12000 and
    // gives 120.00.
    Currency amount = Currency::FromDouble(static_cast<double>(std::llround(invoiceAmount.ToDouble() * 100)) / 100);
    // Asked before anything is written, so a refusal leaves the invoice unchanged.
    if (!inputs.Amount(kPaid, "Betrag bezahlt", amount, currencyLcid)) return false;
    THLDBParams p = Params({{"i", invoiceNr}});
    p.Add("a", Variant(amount));
    if (!HLDBExecSql(&ctx.Connection,
                     "update invoices set payment_received = :a, lastchange = :utcnow where invoice_nr = :i", p, true))
        return false;
    HLItemChanged(hlitInvoice, hlicsUpdateAndKeepSelection, invoiceNr);
    if (amount > invoiceAmount) return true;
    // The preset date wins; without one today is suggested.
    TDateTime paid = presetDate != 0 ? presetDate : Date();
    // The amount is already stored, so declining the date only leaves `date_payed` as it was, and
    // the result stays true.
    if (inputs.Date(kPaid, "Bezahlt am", paid)) SetInvoiceDate(ctx, invoiceNr, "date_payed", paid);
    return true;
}

// Both columns are reset in one statement, so neither can be left without the other. The date
// becomes null, the amount 0.
bool ClearInvoicePayment(const THLOpsContext& ctx, const std::string& invoiceNr) {
    if (!IsKey(invoiceNr)) return false;
    const bool ok = HLDBExecSql(&ctx.Connection,
                                "update invoices set date_payed = null, payment_received = 0, lastchange = :utcnow "
                                "where invoice_nr = :i",
                                Params({{"i", invoiceNr}}), true);
    if (ok) HLItemChanged(hlitInvoice, hlicsUpdateAndKeepSelection, invoiceNr);
    return ok;
}

bool CancelInvoice(const THLOpsContext& ctx, const std::string& invoiceNr, bool ask) {
    if (!IsKey(invoiceNr)) return false;
    // With `ask` false no question appears. Answering no gives the same false as a failed update.
    if (ask && !HLShowQuestionOnForm(ctx.Owner, "Wollen Sie die Rechnung wirklich stornieren?", "Rechnung stornieren",
                                     std::string(), 0, "icoDelete"))
        return false;
    return SetInvoiceDate(ctx, invoiceNr, "date_canceled", Date());
}

bool UncancelInvoice(const THLOpsContext& ctx, const std::string& invoiceNr, bool ask) {
    if (!IsKey(invoiceNr)) return false;
    if (ask && !HLShowQuestionOnForm(ctx.Owner, "Wollen Sie die Stornierung für die Rechnung wirklich aufheben?",
                                     "Storniertung aufheben", std::string(), 0, "icoDelete"))
        return false;
    // The 0 is turned into null by SetInvoiceDate, which removes the cancel date.
    return SetInvoiceDate(ctx, invoiceNr, "date_canceled", 0);
}

// Needs no key test of its own, as SetInvoiceDate makes it. A date of 0 takes the printed mark
// away again.
bool SetInvoicePrinted(const THLOpsContext& ctx, const std::string& invoiceNr, TDateTime date) {
    return SetInvoiceDate(ctx, invoiceNr, "date_printed", date);
}

// Stamps the invoice but sends no HLItemChanged, unlike the other invoice functions here.
bool SetInvoiceComment(const THLOpsContext& ctx, const std::string& invoiceNr, const std::string& comment) {
    if (!IsKey(invoiceNr)) return false;
    return HLDBExecSql(&ctx.Connection, "update invoices set comment = :c, lastchange = :utcnow where invoice_nr = :i",
                       Params({{"i", invoiceNr}, {"c", comment}}), true);
}

} // namespace hl
