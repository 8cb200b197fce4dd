#pragma once
// The payment reminder dialog ("Zahlungserinnerung"): one reminder of an invoice with its level, fee, due and sent
// dates, template and comment, the invoice's amounts beside it, and the reminder's output (preview, PDF, print on
// closing). A saved reminder marks its invoice as reminded.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/invoices/HLInvoiceReminderEdit.h"
#include "screens/invoices/widgets/FormDocItemsPage.h"
#include "ui/components/qdEdits.h"
#endif

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace hl {

class TqdHLButtonReminder;

class THLADConnection;
class THLPickInvoice;
class THLUserContext;
struct THLDesktopContext;

class TfrmInvoiceReminderEdit : public QDialog {
    Q_OBJECT
public:
    // The connection, the user and the settings must outlive the dialog. The dialog, its invoice picker and its
    // outputs act in the opener's context narrowed to the user and the connection; an opener is required.
    TfrmInvoiceReminderEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings,
                            std::shared_ptr<const THLDesktopContext> opener, QWidget* parent = nullptr);
    ~TfrmInvoiceReminderEdit() override;

    // An existing reminder (false when it does not exist) or a new one of the invoice.
    bool OpenReminder(const std::string& reminderNr);
    void NewReminder(const std::string& invoiceNr);
    // The due-date check, the write and the invoice's mark; true when written.
    bool SaveReminder();
    void UpdateReminderDialogState();
    // The record or the bell's choice differs from what is stored.
    bool IsReminderModified() const;
    // The output after the save question; a reminder already sent keeps its sent date in the preview, else the sent
    // date becomes today and outside the preview the reminder is saved. True when put out.
    bool PrintInvoiceReminder(bool preview, bool email, bool pdfExport);

    // The client dialog; true when it may have changed. By default the program's client dialog (the open-dialog
    // broadcast).
    std::function<bool(const std::string& clientNr)> EditClient = &HLDocOpenClient;
    // The invoice dialog on the chosen invoice; by default the area's own.
    std::function<void(const std::string& invoiceNr)> EditInvoice = [this](const std::string& invoiceNr) {
        ShowInvoiceDialog(invoiceNr);
    };

    THLInvoiceReminderEdit& Presenter() { return fEdit; }
    const std::string& ReminderNr() const { return fEdit.Record().invoicereminder_nr; }

    QLabel* lbTitle = nullptr;
    QLabel* lbHeaderText = nullptr;
    THLPickInvoice* cbInvoice = nullptr;
    QLabel* lbClient = nullptr;
    QLabel* lbInvoiceAmount = nullptr;
    QLabel* lbPaid = nullptr;
    QLabel* lbOpenAmount = nullptr;
    QLabel* lbInvoiceDue = nullptr;
    QComboBox* cbReminderlevel = nullptr;
    TqdHLValueEdit* edReminderfee = nullptr;
    TqdHLValueEdit* edDueDate = nullptr;
    TqdHLButtonReminder* btnReminder = nullptr; // "Zahlungserinnerung fällig"
    TqdHLValueEdit* edDateSent = nullptr;
    QComboBox* cbTemplates = nullptr;
    QGroupBox* gbComment = nullptr;
    QPlainTextEdit* edComment = nullptr;
    QCheckBox* chkbxAddTextphrase = nullptr;
    QCheckBox* chkbxPrintOnClose = nullptr;
    QPushButton* btnOpenClient = nullptr;
    QPushButton* btnOpenInvoice = nullptr;
    QPushButton* btnEditTemplate = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnPDFExport = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr; // F1 as well

protected:
    // Every way of closing without OK (Esc, "Abbrechen", the close box) asks about unsaved changes first.
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowInvoiceDialog(const std::string& invoiceNr);
    void BuildWidgets();
    void FillTemplates();
    void RecordToForm();
    void FormToRecord();
    void ShowInvoice();
    void EditTemplate();

    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSettings;
    std::shared_ptr<const THLDesktopContext> fContext;
    THLInvoiceReminderEdit fEdit;
    bool fLoading = false;
    std::string fHeaderTitle;
    QString fShownTemplate;
};

// Opens the payment reminder dialog modally: the reminder reminderNr, or (empty) a new one of the invoice whose key
// goes into reminderNr. Needs "Preise sichtbar"; a reminder that does not exist opens nothing. True when closed
// with OK. The dialog's opener is the context given.
bool HLShowInvoiceReminderEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                               const TSysConfiguration& settings, std::string& reminderNr, const std::string& invoiceNr,
                               const std::shared_ptr<const THLDesktopContext>& opener);

} // namespace hl
