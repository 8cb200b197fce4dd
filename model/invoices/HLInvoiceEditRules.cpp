// The rules of the invoice and quote dialogs.
#include "model/invoices/HLInvoiceEditRules.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "model/HLObjectsInvoices.h"
#include "model/invoices/HLInvoiceTotals.h"

#include <cmath>
#include <regex>

namespace hl {

// The first match in the text wins. The pattern takes no minus and at most one blank before the
// percent character, so "-2 %" gives 2, while a number two blanks away from it is not found.
double HLGetPercentFromText(std::string_view text) {
    // Either separator is the decimal one, a blank may stand before the sign.
    static const std::regex pattern(R"((\d+(?:[.,]\d+)?)\s?%)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(text.begin(), text.end(), m, pattern)) return 0;
    return StrToFloatAnySeparator(m[1].str(), 0);
}

std::vector<int> HLGetDaysFromText(std::string_view text) {
    // The trailing \b keeps out longer words such as "Tagessatz". Each number needs its own day
    // word: "10-30 Tagen" gives only 30.
    static const std::regex pattern(R"((^|[^\d])(\d+)\s(Tage?n?)\b)", std::regex::icase);
    std::vector<int> days;
    // The iterator refers to this copy during the whole loop, so the copy has to outlive it.
    const std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), pattern); it != std::sregex_iterator(); ++it)
        days.push_back(std::atoi((*it)[2].str().c_str()));
    return days;
}

int HLDueDaysFromFirstNumber(std::string_view text, const TFormatSettings& fs) {
    std::string word;
    bool quoted = false;
    // Returns -1 for "no number, go on with the next word"; 0 or more ends the search. An empty
    // word, as between two blanks, also gives -1.
    auto check = [&](const std::string& w) -> int {
        double v = 0;
        if (w.empty() || !TryStrToFloat(w, v, fs)) return -1;
        if (v != std::floor(v)) return 0;
        // Limited before the cast, so the int cannot overflow: -5 gives 0, 400 gives 365.
        return static_cast<int>(std::min(365.0, std::max(0.0, v)));
    };
    // Runs one step past the end and reads a blank there, so that the last word is checked like
    // the others.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        // The quote itself is dropped from the word, so a quoted 14 still reads as 14.
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == ' ' && !quoted) {
            const int days = check(word);
            if (days >= 0) return days;
            word.clear();
            continue;
        }
        word += c;
    }
    return 0;
}

// "2 % Skonto bei 10 Tagen, 30 Tage netto" gives 2, 10 and 30. "Zahlbar in 14 Tagen" has no
// percentage, so its words are tried in turn and 14 becomes the due days.
THLPaymentTerms HLParsePaymentTerms(std::string_view text, const TFormatSettings& fs) {
    THLPaymentTerms t;
    const double percent = HLGetPercentFromText(text);
    if (percent > 0) {
        const std::vector<int> days = HLGetDaysFromText(text);
        t.SkontoPercentage = percent;
        t.SkontoDays = days.empty() ? 0 : days[0];
        t.DueDays = days.size() > 1 ? days[1] : 0;
    } else {
        t.DueDays = HLDueDaysFromFirstNumber(text, fs);
    }
    return t;
}

bool HLInvoiceFullyPaid(Currency totalWithVat, Currency received, const std::string& currencyCode, int outputType) {
    // An overpaid invoice, with a rest below zero, counts as paid too.
    return HLInvoicePayable(totalWithVat, Currency(), received, currencyCode, outputType).Due <= Currency();
}

std::string HLEditHeaderTitle(std::string title, bool locked, bool modified, const std::string& lockText) {
    const std::string lockMarker = " - (" + lockText + ")";
    // Both markers are removed before any is added, so repeated calls don't pile them up. The lock
    // marker is found only with the same lockText it was set with.
    for (const std::string& marker : {std::string(" (*)"), lockMarker}) {
        size_t at;
        while ((at = title.find(marker)) != std::string::npos) title.erase(at, marker.size());
    }
    if (locked) title += lockMarker;
    if (modified) title += " (*)";
    return title;
}

// Participant 123456 and invoice RE-2024-7 (R = 27, E = 14) give 6 and 9 digits, with 11 zeros
// between: "1 23456 00000 00000 02714 20247".
std::string HLInvoiceQRReference(std::string_view invoiceNumber, std::string_view participantNumber) {
    std::string prefix, number;
    for (char c : participantNumber)
        if (c >= '0' && c <= '9') prefix += c;
    for (char c : invoiceNumber) {
        // Small letters count as capitals. Characters other than ASCII letters and digits, such as
        // a hyphen, are left out.
        const char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (u >= '0' && u <= '9')
            number += u;
        else if (u >= 'A' && u <= 'Z')
            number += std::to_string(u - 'A' + 10);
    }
    // Has to come before the padding: its length is unsigned and would wrap to a huge value if the
    // digits exceeded 26.
    if (number.empty() || prefix.size() + number.size() > 26) return {};
    const std::string digits = prefix + std::string(26 - prefix.size() - number.size(), '0') + number;
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 5 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

bool HLQRBillCurrencyAllowed(const std::string& currencyCode) {
    // Blanks around the code and its case don't matter, and "EURO" passes besides the ISO code.
    const std::string code = AnsiUpperCase(Trim(currencyCode));
    return code == "EUR" || code == "EURO" || code == "CHF";
}

bool HLQuoteLocksOnSave(const THLQuoteData& stored, const THLQuoteData& current) {
    if (stored.isreadonly) return false;
    if (stored.date_printed == 0 && current.date_printed != 0) return true;
    // The stored state decides: a quote first saved as offered stays open, and the next save locks
    // it unless it goes back to in progress.
    return stored.state == hlqsOffered && current.state != hlqsInProgress;
}

void HLApplyQuoteStateChange(THLQuoteData& q, int storedState, TDateTime today) {
    // Without a change the dates stay, so saving an accepted quote again doesn't move its
    // acceptance to a later day.
    if (q.state == storedState) return;
    switch (q.state) {
    case hlqsOffered:
        q.date_accepted = 0;
        q.date_declined = 0;
        break;
    case hlqsAccepted:
        q.date_accepted = today;
        q.date_declined = 0;
        break;
    case hlqsDeclined:
        q.date_accepted = 0;
        q.date_reminder = 0;
        q.date_declined = today;
        break;
    case hlqsFinished:
        q.date_declined = 0;
        q.date_reminder = 0;
        // The finished state locks the quote by itself and keeps the acceptance date.
        q.isreadonly = true;
        break;
    case hlqsInProgress:
        q.date_declined = 0;
        break;
    default:
        break;
    }
}

bool HLQuoteCanConvertToInvoice(int state, bool hasRows) {
    // An offered quote can become either an invoice or a project; an accepted one only an invoice,
    // one in progress only a project.
    return hasRows && (state == hlqsOffered || state == hlqsAccepted || state == hlqsFinished);
}

bool HLQuoteCanConvertToProject(int state, bool hasRows) {
    return hasRows && (state == hlqsInProgress || state == hlqsOffered);
}

bool HLIsSetNr(const std::string& nr) {
    return IsValidGUID(nr) && nr != GetSpecialGUID(1) && nr != GetSpecialGUID(0);
}

void HLFillEditHeadInput(THLEditHeadInput& in, bool mayEdit, bool locked, bool modified, const std::string& clientNr,
                         const std::string& projectNr, const std::string& contactNr, const std::string& templateName,
                         TDateTime printDate) {
    in.MayEdit = mayEdit;
    in.Locked = locked;
    in.Modified = modified;
    in.ClientSet = HLIsSetNr(clientNr);
    in.ProjectSet = HLIsSetNr(projectNr);
    in.ContactSet = HLIsSetNr(contactNr);
    in.TemplateSet = !templateName.empty();
    in.PrintDate = printDate;
    // The clock is read here; the dialog state functions compare with in.Today and so depend on
    // their input alone.
    in.Today = Date();
}

THLInvoiceDialogState HLInvoiceDialogState(const THLInvoiceDialogInput& in, const TFormatSettings& fs) {
    THLInvoiceDialogState s;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", in.DefaultVat);
    std::string vat = buf;
    // The hint shows the number with the user's decimal separator, 19.00 as 19,00 with a comma.
    for (char& c : vat)
        if (c == '.') c = fs.DecimalSeparator;
    s.VatHint = in.RoundTotal ? "Umsatzsteuersatz: " + vat + "%" : "Umsatzsteuersatz: Aus Rechnungsposten";
    s.LockEnabled = in.MayEdit;
    s.NumberError = Trim(in.InvoiceNumber).empty();
    s.DateError = in.InvoiceDate == 0;
    s.ContactError = !in.ContactSet;
    s.ClientError = !in.ClientSet;
    // A due date of today is already red. The paid date switches the colour off here, not the
    // received amount.
    s.DueDateRed = in.PaidDate == 0 && in.DueDate != 0 && DateOf(in.DueDate) <= DateOf(in.Today) && in.PrintDate != 0;
    const bool fullyPaid = HLInvoiceFullyPaid(in.TotalWithVat, in.Received, in.CurrencyCode, in.OutputType);
    // Red marks a part payment: something was received, but not enough.
    s.ReceivedRed = in.Received > Currency() && !fullyPaid;
    s.XRechnungTypeVisible = in.OutputType == 3 || in.OutputType == 4;
    s.XRechnungVersionVisible = in.OutputType == 3;
    s.ReferenceVisible = in.OutputType == 1;
    s.HeadEnabled = in.MayEdit && !in.Locked;
    s.LockHint = in.Locked ? "Rechnung ist schreibgeschützt" : "Rechnung ist nicht schreibgeschützt";
    s.OpenClientEnabled = in.ClientSet && in.MayShowClients;
    s.OpenProjectEnabled = in.ProjectSet && in.MayShowProjects;
    s.EditContactEnabled = in.ContactSet && in.MayShowContacts;
    s.ReminderBellEnabled = in.DueDate > 0 && !in.Locked && in.MayEdit;
    s.EditTemplateEnabled = in.TemplateSet;
    s.ItemsReadOnly = in.Locked || !in.MayEdit;
    s.MarkPaidEnabled = !fullyPaid;
    // nothing to remind of on an invoice paid in full
    s.PaymentReminderEnabled = DateOf(in.DueDate) <= DateOf(in.Today) && in.MayEdit && !fullyPaid;
    // Only the number and the date block OK. A missing client or contact is flagged, yet the
    // invoice can still be saved.
    s.OkEnabled = in.Modified && in.MayEdit && !s.NumberError && !s.DateError;
    s.SaveEnabled = in.Modified && s.OkEnabled;
    return s;
}

THLQuoteDialogState HLQuoteDialogState(const THLQuoteDialogInput& in) {
    THLQuoteDialogState s;
    s.LockEnabled = in.MayEdit;
    s.NumberError = Trim(in.QuoteNumber).empty();
    s.DateError = in.QuoteDate == 0;
    s.ContactError = !in.ContactSet;
    s.ClientError = !in.ClientSet;
    // Red from the reminder day on, until the quote has an acceptance date; an unprinted quote is
    // not flagged.
    s.ReminderDateRed = in.AcceptedDate == 0 && in.ReminderDate != 0 && DateOf(in.ReminderDate) <= DateOf(in.Today) &&
                        in.PrintDate != 0;
    s.HeadEnabled = in.MayEdit && !in.Locked;
    s.LockHint = in.Locked ? "Angebot ist Schreibgeschützt" : "Angebot ist nicht Schreibgeschützt";
    s.OpenClientEnabled = in.ClientSet;
    s.OpenProjectEnabled = in.ProjectSet;
    s.EditContactEnabled = in.ContactSet;
    s.ReminderBellEnabled = in.ReminderDate > 0 && !in.Locked && in.MayEdit;
    s.EditTemplateEnabled = in.TemplateSet;
    s.ItemsReadOnly = in.Locked || !in.MayEdit;
    // Conversion hangs on state and rows alone, so a locked quote can still be converted.
    s.ToInvoiceEnabled = HLQuoteCanConvertToInvoice(in.State, in.HasRows);
    s.ToProjectEnabled = HLQuoteCanConvertToProject(in.State, in.HasRows);
    // Unlike the invoice's OK, this one doesn't need a change; only saving does.
    s.OkEnabled = in.MayEdit && !s.NumberError && !s.DateError;
    s.SaveEnabled = in.Modified && s.OkEnabled;
    return s;
}

} // namespace hl
