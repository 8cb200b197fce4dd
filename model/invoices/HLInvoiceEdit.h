#pragma once
// The invoice dialog's rules without widgets: a new invoice's defaults, its recipient, the copy from a quote,
// the validation messages and the save of the head and its lines in one transaction (numbering, the lock rules,
// the paid date, the open time entries, the source quote's state).
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsInvoices.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "model/invoices/HLInvoiceItemsAdd.h"
#include "model/invoices/HLInvoiceItemsDB.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// The recipient of a new invoice or quote: the project's main contact when it is an invoice address, else the
// client's first active invoice address, else its first active contact; empty when there is none.
std::string HLInvoiceRecipientFor(THLADConnection& connection, const std::string& clientNr,
                                  const std::string& projectNr, bool activeOnly = true);

// --- shared by the invoice and the quote head -------------------------------------------------------------------
struct THLClientBillingDefaults {
    bool HasVat = true;
    std::string PaymentTerms;
    double DiscountPercentage = 0;
};
// The client's VAT flag (true when none), payment terms and discount.
THLClientBillingDefaults HLClientBillingDefaults(THLADConnection& connection, const std::string& clientNr);
// The subject taken from the first row when it is an item: its text without the two characters "\r" (with
// anyCase also "\R").
std::string HLSubjectFromFirstItem(const THLItemList& items, bool anyCase);
// The refusal of a document's discount or skonto rate outside -100 to 100 % (what names it: "Der Rabatt"), empty when
// the rate may be saved.
std::string HLDocumentRateMessage(double rate, const std::string& what);
// Shows the message of a failed check (caption, icon "icoInfo"); true when there is none.
bool HLPassesValidation(const std::string& message, const std::string& caption);
// One save of a head: in one transaction the number counter is stored first (its row lock makes the saves take
// turns), the number is checked again (taken: the message shown, nothing written, false) and write runs (false:
// rolled back). Errors roll back and raise.
bool HLSaveHeadInTransaction(THLADConnection& connection, const std::function<bool()>& storeCounter,
                             const std::function<bool()>& numberTaken, const std::string& takenMessage,
                             const std::string& takenCaption, const std::function<bool()>& write);

class THLInvoiceEdit {
public:
    THLInvoiceEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings);

    // Reads the invoice and its lines; false when it does not exist.
    bool Open(const std::string& invoiceNr);
    // A new invoice with the defaults of the settings and the client.
    void InitNew(const std::string& clientNr, const std::string& projectNr, const std::string& contactNr);
    // The head and the lines of the quote copied into the invoice; false (nothing copied) when it does not exist.
    bool CopyFromQuote(const std::string& quoteNr);
    // Skonto and due date from the record's payment terms.
    void ApplyPaymentTerms();
    // "Rechnung als bezahlt kennzeichnen": the date proposed (the paid date shown, else today), and the marking:
    // the paid date and the received amount := the stored total with VAT (saved with the next save).
    TDateTime MarkPaidProposal() const;
    void MarkPaid(TDateTime paidDate);
    // A chosen output type; the QR bill only in euros or Swiss francs (else the information message, the output
    // type back to print, false).
    bool ChooseOutputType(int outputType);

    // The first message of the checks before saving (with its caption), empty when the invoice may be saved.
    std::string ValidationMessage(std::string* caption = nullptr) const;
    // The question asked before saving an invoice that charges VAT to a buyer whose VAT identifier is of another
    // country than the company's (reverse charge in the EU, not taxable at home outside it); empty when there is
    // nothing to ask. Save asks it (caption "Umsatzsteuer prüfen") and writes nothing on No.
    std::string ForeignBuyerVatQuestion() const;
    // Saves head and lines in one transaction. The validation message is shown and nothing written when a check
    // fails; the open time entries still shown are offered through askOpenTimes (unset: not taken over) unless
    // skipOpenTimes. True when everything was written.
    using TAskOpenTimes = std::function<THLOpenTimesTakeOver(int sums)>;
    bool Save(bool skipOpenTimes = false, const TAskOpenTimes& askOpenTimes = {},
              const THLAskMarkBilled& askMarkBilled = {});

    bool IsModified() const;
    bool IsLocked() const { return Record().isreadonly; }
    bool FullyPaid() const;
    // A creditor reference typed for a QR bill of the creditor-reference kind.
    bool CreditorReferenceTyped() const;
    THLInvoiceDialogInput DialogInput(bool mayEdit) const;

    THLInvoiceData& Record() { return fInvoice.fields; }
    const THLInvoiceData& Record() const { return fInvoice.fields; }
    const THLInvoiceData& Stored() const { return fStored; }
    THLItemList Items;
    // The grouping of the line grid (THLItemReadOptions::GroupBy, GroupByCategory), taken by the next read.
    int ItemsGroupBy = 0;
    bool ItemsGroupByCategory = false;
    THLItemTotalsSettings TotalsSettings;
    std::string SourceQuote_Nr;

private:
    bool ConfirmVatForForeignBuyer() const;
    void ItemsFromRecord();
    void RecordFromItems();

    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSettings;
    THLUserRequest fRequest; // the record acts for the edit's user, in its settings
    THLObjectInvoiceDB fInvoice;
    THLInvoiceData fStored;
};

} // namespace hl
