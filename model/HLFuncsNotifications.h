#pragma once
// Small operations of the project, task and invoice screens: the mail notification of a project's state change or
// progress, tasks from templates, and an invoice's payment, cancellation, print date and comment. On the caller's
// connection for an explicit acting user; questions and inputs go through the interaction interface.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "model/HLFuncsProjectOps.h"

#include <functional>
#include <string>

namespace hl {

class TConfiguration;

// A notification as it is handed to the mail layer (the report mail of the reporting layer on the desktop).
struct THLNotificationMail {
    std::string ReportFile, Recipients, ContactNr, Subject, Body;
    bool ClientReport = false; // no recipients: the report goes to the main contact of the client
    std::string ClientNr;      // the project's client
};
using THLNotificationHandOff = std::function<bool(const THLNotificationMail&)>;

// The notification text of the project (client, project, state, progress, dates, minutes, user, reason), each line
// "label: value".
std::string HLProjectNotificationText(THLADConnection& c, const std::string& projectNr, const std::string& userName,
                                      const std::string& reason);
// The body: every "%TEXT%" of the template (empty: the user's template, else "%TEXT%") replaced by the text.
std::string HLProjectNotificationBody(const std::string& text, const std::string& templateText,
                                      const TConfiguration& settings);
// Composes the notification and hands it over; false when the project is missing, else the hand-off's answer.
bool SendProjectNotification(const THLOpsContext& ctx, const TConfiguration& settings, const std::string& projectNr,
                             const std::string& reportFile, const std::string& recipients,
                             const std::string& templateText, const std::string& reason,
                             const THLNotificationHandOff& handOff);
// The notification of a state change / progress, when the project asks for it (false otherwise).
bool NotifyProjectStateChange(const THLOpsContext& ctx, const TConfiguration& settings, const std::string& projectNr,
                              const std::string& reportFile, const std::string& reason,
                              const THLNotificationHandOff& handOff);
bool NotifyProjectProgress(const THLOpsContext& ctx, const TConfiguration& settings, const std::string& projectNr,
                           const std::string& reportFile, const std::string& reason,
                           const THLNotificationHandOff& handOff);

// Copies the template tasks of the task group (or the single task) to the project and user. False only for an
// identifier that is no key.
bool CreateTasksFromTemplate(const THLOpsContext& ctx, const std::string& groupOrTaskNr, const std::string& projectNr,
                             const std::string& userNr);

// The typed inputs a payment is asked with: the amount input (caption, label, the amount as preset and result, the
// currency's locale identifier) and the date input (caption, label, the date as preset and result); each true on
// OK. One its window does not give answers "cancelled".
struct THLPaymentInputs {
    std::function<bool(const std::string& caption, const std::string& prompt, Currency& amount, int currencyLcid)>
        Amount = [](const std::string&, const std::string&, Currency&, int) { return false; };
    std::function<bool(const std::string& caption, const std::string& prompt, TDateTime& date)> Date =
        [](const std::string&, const std::string&, TDateTime&) { return false; };
};

// Asks the amount paid in the invoice's currency (preset: the invoice amount) and, when it does not exceed the
// invoice amount, the payment date; true when the amount was written.
bool SetInvoicePaymentReceived(const THLOpsContext& ctx, const std::string& invoiceNr, TDateTime presetDate,
                               Currency invoiceAmount, int currencyLcid, const THLPaymentInputs& inputs);
bool ClearInvoicePayment(const THLOpsContext& ctx, const std::string& invoiceNr);
bool CancelInvoice(const THLOpsContext& ctx, const std::string& invoiceNr, bool ask);
bool UncancelInvoice(const THLOpsContext& ctx, const std::string& invoiceNr, bool ask);
bool SetInvoicePrinted(const THLOpsContext& ctx, const std::string& invoiceNr, TDateTime date);
bool SetInvoiceComment(const THLOpsContext& ctx, const std::string& invoiceNr, const std::string& comment);

} // namespace hl
