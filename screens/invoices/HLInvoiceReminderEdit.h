#pragma once
// The payment reminder dialog's rules without widgets: a new reminder's level, fee and due date from the system
// settings, the invoice's amounts, the change detection against the stored record, the dialog's enabling and
// colours, and the save that marks the invoice as reminded.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsInvoices.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// The highest reminder level ("Letzte Mahnung").
inline constexpr int kHLLastReminderLevel = 3;

// The level's fee and due-date days from the system settings (levels outside 0..3 are clamped).
Currency HLReminderLevelFee(const TSysConfiguration& settings, int level);
int HLReminderLevelDays(const TSysConfiguration& settings, int level);

// What the dialog shows of the invoice.
struct THLReminderInvoiceFacts {
    bool Found = false;
    std::string ClientNr, ClientName, InvoiceNumber;
    Currency Total, Vat, Received;
    TDateTime DueDate = 0;
    int CurrencyLcid = 0, OutputType = 0;
    Currency Amount() const { return Total + Vat; }
    // what is left of what the invoice asks (a QR bill in francs asks its rest rounded to 0.05)
    Currency Open() const;
};
// The invoice's amounts, client and due date read with the bound key; Found false when there is no such invoice.
THLReminderInvoiceFacts HLReadReminderInvoiceFacts(THLADConnection& connection, const std::string& invoiceNr);
// The next level of the invoice: one above its highest live reminder (0 without one), at most the last level.
int HLNextReminderLevel(THLADConnection& connection, const std::string& invoiceNr);

struct THLReminderDialogInput {
    bool InvoiceChosen = false, ClientSet = false, Modified = false;
    TDateTime DueDate = 0, SentDate = 0, Today = 0;
    bool NothingOpen = false; // the invoice is paid in full: no reminder is put out
};
struct THLReminderDialogState {
    bool ReminderBellEnabled = false, OpenInvoiceEnabled = false, OpenClientEnabled = false;
    bool DueDateRed = false, DueDateError = false;
    bool OkEnabled = false, SaveEnabled = false, PreviewEnabled = false, PDFExportEnabled = true;
};
THLReminderDialogState HLReminderDialogState(const THLReminderDialogInput& in);

enum class THLReminderSaveResult { Saved, NoDueDate, Failed };

class THLInvoiceReminderEdit {
public:
    THLInvoiceReminderEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings);

    // The stored reminder; false when it does not exist.
    bool Open(const std::string& reminderNr);
    // A new reminder of the invoice: new key, the next level with its fee and due date, sent today, the system's
    // template, the invoice's currency, created now by the user.
    void InitNew(const std::string& invoiceNr);
    // The level chosen in the dialog: the fee follows it, the due date stays.
    void ChooseLevel(int level);
    // The invoice chosen: its facts, and the reminder takes its currency.
    const THLReminderInvoiceFacts& ChooseInvoice(const std::string& invoiceNr);
    const THLReminderInvoiceFacts& Invoice() const { return fInvoice; }

    // Writes the record with a new change stamp, then marks the invoice (its reminder and reminder date) and
    // broadcasts the change; a record without due date is not written, a failed write leaves it modified.
    THLReminderSaveResult Save();
    bool IsModified() const;
    bool IsNew() const { return fNew; }

    THLInvoiceReminderData& Record() { return fReminder.fields; }
    const THLInvoiceReminderData& Record() const { return fReminder.fields; }

private:
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSettings;
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectInvoiceReminderDB fReminder;
    THLReminderInvoiceFacts fInvoice;
    bool fNew = false;
};

} // namespace hl
