#pragma once
// "E-Mailreport senden": a report exported to a file goes out by e-mail. The recipient is completed from the
// contact (of the record, else the project's or the client's main contact), the salutation and the name of the
// sending window's user fill the text's placeholders, the dialog lets the user edit address, subject and text, and
// the mail goes over SMTP (the user's account of section "Email") or to the desktop's mail program. All of it acts
// in the context of the window that sends (its text phrases, rights and user); without one it acts for nobody.
#ifndef Q_MOC_RUN
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/HLFRPrintDialogRules.h"
#endif

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace hl {

class THLPickUser;
class TqdHLMRUComboBox;
class TqdWizardheader;

class TFrmEmailReport : public QDialog {
    Q_OBJECT
public:
    // The dialog keeps its own copy of the opener's context (none: no text phrases, nobody's rights).
    TFrmEmailReport(QWidget* owner, const THLDesktopContext* context, const THLPrintOptions& options);

    // The status of the buttons and pickers after every change.
    void UpdateStatus();
    // "&Ok": the text remembered (and stored as a text phrase when asked), "%CONTACTNAME%" replaced; closes.
    void Ok();
    // The record with the dialog's address, subject, text, client and contact.
    THLPrintOptions Result() const;

    TqdWizardheader* dialogheader;
    QRadioButton *rbUser, *rbClient;
    THLPickUser* pickUser;
    THLReportContactPicker* pickContact;
    TqdHLMRUComboBox *cbEmail, *cbSubject;
    QPlainTextEdit* memText;
    QCheckBox* cbAddTextphrase;
    QFrame* pnlAttachment;
    QLabel* lbAttachment;
    QPushButton* btnShowReport;
    QPushButton *btnCancel, *btnHelp, *btnOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillFromContact();
    void FillFromUsers();

    THLPrintOptions MyPrintOptions;
    std::string FileName, fText;
    std::shared_ptr<const THLDesktopContext> fContext; // the opener's, copied; null without one
};

// Completes and sends the mail; true when it was handed over. A contact without an address gets the question
// whether to add one: Yes opens the contact dialog of the context's services (EditContact) where it is installed and
// the address is read again; No, a cancelled dialog or a contact still without an address end the send.
// "%%username%%" and the sender's name are the name of the context's user (empty without a context).
bool SendReportEmail(QWidget* owner, const THLDesktopContext* context, THLPrintOptions options, bool showDialog);
bool ShowEmailReport(QWidget* owner, const THLDesktopContext* context, const std::string& fileName,
                     const std::string& recipient, const std::string& subject, const std::string& body, bool showDialog,
                     const std::string& contact_nr, const std::string& configSection);
// The subject gets "Horalog: " in front; the client's main contact is the recipient.
bool EmailReportToClient(QWidget* owner, const THLDesktopContext* context, const std::string& fileName,
                         const std::string& subject, const std::string& recipient, const std::string& body,
                         const std::string& unused, bool showDialog, const std::string& client_nr);
// The dialog; true on OK, with the record's recipient, subject, text, client and contact replaced.
bool ShowEmailReportDialog(QWidget* owner, const THLDesktopContext* context, THLPrintOptions& options);

} // namespace hl
