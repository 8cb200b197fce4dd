#pragma once
// The invoice dialog ("Rechnung"): the head of one invoice (recipient, number, dates, payment terms, discount,
// skonto, paid amount, output type, texts before and after the lines, internal notes) over the invoices core's
// presenter, and the invoice's line grid with its row operations. The state refresh follows the core's dialog
// rules (colours, enabling, the lock, the modified marker); a locked invoice shows its lines read only.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/qdFuncsMemIni.h"
#include "model/invoices/HLInvoiceEdit.h"
#include "screens/invoices/HLInvoiceItemList.h"
#endif

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdHLCustomTree;

class TfrmInvoiceEdit : public QDialog {
    Q_OBJECT
public:
    // The connection, the user and the settings must outlive the dialog.
    TfrmInvoiceEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings,
                    QWidget* parent = nullptr);
    ~TfrmInvoiceEdit() override;

    // An existing invoice (false when it does not exist) or a new one of the client, project and recipient.
    bool OpenInvoice(const std::string& invoiceNr);
    void NewInvoice(const std::string& clientNr, const std::string& projectNr, const std::string& contactNr);
    // Saves head and lines (the core's checks first); true when written.
    bool SaveInvoice();
    // The state refresh: the record from the controls, then colours, enabling and the title's markers.
    void UpdateInvoiceDialogState();

    THLInvoiceEdit& Presenter() { return fEdit; }
    TqdHLListCore& Items() { return fItemsCore; }
    THLInvoiceItemListBinding& ItemsBinding() { return fItemsBinding; }
    TqdHLCustomTree& ItemsTree() { return *fItemsTree; }
    const std::string& InvoiceNr() const { return fEdit.Record().invoice_nr; }

    QLabel* lbTitle = nullptr;
    QLabel* lbClient = nullptr;
    QComboBox* cbRecepient = nullptr;
    QLineEdit* edInvoiceNumber = nullptr;
    QLineEdit* edInvoiceDate = nullptr;
    QLineEdit* edInvoicename = nullptr;
    QLineEdit* edDueDate = nullptr;
    QLineEdit* edPrintdate = nullptr;
    QLineEdit* edDatePayed = nullptr;
    QLineEdit* edInvoicePeriodStart = nullptr;
    QLineEdit* edInvoicePeriodEnd = nullptr;
    QCheckBox* chkbxHasVAT = nullptr;
    QComboBox* cbPaymentTerms = nullptr;
    QLineEdit* edDiscountpercentage = nullptr;
    QLineEdit* edSkontoPercentage = nullptr;
    QLineEdit* edSkontoDays = nullptr;
    QLineEdit* edInvoicePaymentReceived = nullptr;
    QLineEdit* edOrderNumber = nullptr;
    QComboBox* cbInvoiceOutputType = nullptr;
    QTabWidget* pcItems = nullptr;
    QPlainTextEdit* edTextBefore = nullptr;
    QPlainTextEdit* edTextAfter = nullptr;
    QPlainTextEdit* edComment = nullptr;
    QLabel* lbInputMessage = nullptr;
    std::vector<QToolButton*> ItemButtons; // the line grid's tool buttons
    QToolButton* btnLock = nullptr;
    QPushButton* btnMarkPaid = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWidgets();
    void InvoiceRecordToForm();
    void InvoiceFormToRecord();
    void FillRecipients();
    void PaymentTermsChanged();
    void MarkPaid();
    // The selected lines deleted after the question.
    void DeleteLines();
    void ShowLines(const std::string& focus = std::string());

    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSettings;
    THLInvoiceEdit fEdit;
    bool fLoading = false;
    std::string fHeaderTitle;
    THLInvoiceItemListBinding fItemsBinding;
    TqdMemIniFile fStore;
    TqdHLListCore fItemsCore;
    TqdHLCustomTree* fItemsTree = nullptr;
    THLConnections fEvents;
};

// Opens the invoice dialog modally: an existing invoice, or (invoiceNr empty) a new one of the client and project
// (the client taken from the project when empty), whose key goes into invoiceNr. Needs "Rechnungen anzeigen"; a
// client without an address gets the question and no dialog. True when closed with OK.
bool HLShowInvoiceEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                       const TSysConfiguration& settings, std::string& invoiceNr, const std::string& clientNr,
                       const std::string& projectNr);

} // namespace hl
