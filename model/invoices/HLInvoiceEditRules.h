#pragma once
// The rules of the invoice and quote dialogs without widgets: skonto and due date read from the payment terms,
// the header title's markers, the full-payment comparison, the quote's state changes and lock rules, and which
// control of the dialogs is enabled, visible or coloured in which state, computed from the dialog's values.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace hl {

struct THLQuoteData;

// --- payment terms ----------------------------------------------------------------------------------------------
// The first percentage of the text ("2 %", "2,5%", "2.5 %"; either separator is the decimal one, since a
// percentage has no thousands): 0 without one.
double HLGetPercentFromText(std::string_view text);
// The numbers of the day phrases of the text ("10 Tagen", "1 Tag"), in order.
std::vector<int> HLGetDaysFromText(std::string_view text);
// The first blank-separated word (double quotes keep words together) that reads as a number, as whole days (a
// decimal word gives 0), at most 365; 0 without one.
int HLDueDaysFromFirstNumber(std::string_view text, const TFormatSettings& fs = FormatSettings());
struct THLPaymentTerms {
    double SkontoPercentage = 0;
    int SkontoDays = 0;
    int DueDays = 0;
};
// With a percentage: skonto percentage and days from the first day phrase, due days from the second; without
// one: no skonto, due days from the first number.
THLPaymentTerms HLParsePaymentTerms(std::string_view text, const TFormatSettings& fs = FormatSettings());

// --- amounts and titles -----------------------------------------------------------------------------------------
// Fully paid: nothing is left of what the invoice asks (HLInvoicePayable: the rest in cents, on a QR bill in francs
// rounded to 0.05, so that 101.20 paid on 101.22 asked as 101.20 is paid).
bool HLInvoiceFullyPaid(Currency totalWithVat, Currency received, const std::string& currencyCode, int outputType);
// The title without earlier markers, then " - (<lockText>)" when locked and " (*)" when modified.
std::string HLEditHeaderTitle(std::string title, bool locked, bool modified, const std::string& lockText);

// The QR bill takes euros and Swiss francs only: the currency's ISO code is EUR or CHF.
bool HLQRBillCurrencyAllowed(const std::string& currencyCode);

// The QR reference of an invoice of a Swiss QR bill, without its check digit: the participant number, then the
// invoice number's letters (two digits each, A = 10 .. Z = 35) and digits in their order, zeros between them, in
// groups of five from the right. Invoices of two number series with the same digits get two references. Empty
// when the 26 digits have no room for them.
std::string HLInvoiceQRReference(std::string_view invoiceNumber, std::string_view participantNumber);

// --- quote states -----------------------------------------------------------------------------------------------
enum THLQuoteState : int { hlqsOffered = 0, hlqsAccepted = 1, hlqsDeclined = 2, hlqsFinished = 3, hlqsInProgress = 4 };
// Whether saving locks the quote: not stored locked, and a print date newly set, or a stored state "Angeboten"
// saved in a state other than "In Bearbeitung".
bool HLQuoteLocksOnSave(const THLQuoteData& stored, const THLQuoteData& current);
// The dates a changed state sets or clears at save (and the lock of "Abgeschlossen").
void HLApplyQuoteStateChange(THLQuoteData& quote, int storedState, TDateTime today);
// "Rechnung erzeugen" (states 0, 1, 3) and "Projektstruktur erzeugen" (states 4, 0), with rows in the list.
bool HLQuoteCanConvertToInvoice(int state, bool hasRows);
bool HLQuoteCanConvertToProject(int state, bool hasRows);

// --- the dialogs' controls -------------------------------------------------------------------------------------
// What both dialogs' states depend on.
struct THLEditHeadInput {
    bool MayEdit = true;   // "Rechnung bearbeiten" / "Angebot bearbeiten"
    bool Locked = false;   // the lock button is down
    bool Modified = false; // record, reminder or lines changed
    bool ClientSet = false, ProjectSet = false, ContactSet = false, TemplateSet = false;
    TDateTime PrintDate = 0;
    TDateTime Today = 0;
};
// The head values of a record: identifiers set when they are valid and no placeholder, today's date.
void HLFillEditHeadInput(THLEditHeadInput& in, bool mayEdit, bool locked, bool modified, const std::string& clientNr,
                         const std::string& projectNr, const std::string& contactNr, const std::string& templateName,
                         TDateTime printDate);
// A record identifier that is valid and neither the all-ones nor the all-zero placeholder.
bool HLIsSetNr(const std::string& nr);

struct THLInvoiceDialogInput : THLEditHeadInput {
    bool MayShowClients = false, MayShowProjects = false, MayShowContacts = false;
    std::string InvoiceNumber;
    TDateTime InvoiceDate = 0, DueDate = 0, PaidDate = 0;
    Currency Received;
    Currency TotalWithVat;
    std::string CurrencyCode;
    int OutputType = 0;
    bool RoundTotal = false;
    double DefaultVat = 0;
};
struct THLInvoiceDialogState {
    bool HeadEnabled = false; // every control of the head
    bool LockEnabled = false;
    bool ItemsReadOnly = true;
    bool NumberError = false, DateError = false, ContactError = false, ClientError = false;
    bool DueDateRed = false; // and the paid date with it
    bool ReceivedRed = false;
    bool XRechnungTypeVisible = false, XRechnungVersionVisible = false, ReferenceVisible = false;
    bool OpenClientEnabled = false, OpenProjectEnabled = false, EditContactEnabled = false;
    bool ReminderBellEnabled = false, EditTemplateEnabled = false;
    bool MarkPaidEnabled = false, PaymentReminderEnabled = false;
    bool OkEnabled = false, SaveEnabled = false;
    std::string LockHint;
    std::string VatHint;
};
THLInvoiceDialogState HLInvoiceDialogState(const THLInvoiceDialogInput& in,
                                           const TFormatSettings& fs = FormatSettings());

// --- the quote dialog's controls --------------------------------------------------------------------------------
struct THLQuoteDialogInput : THLEditHeadInput {
    std::string QuoteNumber;
    TDateTime QuoteDate = 0, ReminderDate = 0, AcceptedDate = 0;
    int State = hlqsInProgress;
    bool HasRows = false;
};
struct THLQuoteDialogState {
    bool HeadEnabled = false;
    bool LockEnabled = false;
    bool ItemsReadOnly = true;
    bool NumberError = false, DateError = false, ContactError = false, ClientError = false;
    bool ReminderDateRed = false; // and the acceptance date with it
    bool OpenClientEnabled = false, OpenProjectEnabled = false, EditContactEnabled = false;
    bool ReminderBellEnabled = false, EditTemplateEnabled = false;
    bool ToInvoiceEnabled = false, ToProjectEnabled = false;
    bool OkEnabled = false, SaveEnabled = false;
    std::string LockHint;
};
THLQuoteDialogState HLQuoteDialogState(const THLQuoteDialogInput& in);

} // namespace hl
