// The transfer dialogs with their first-opening values and a filled-in SMTP account.
#include "gallery/HLGallery.h"

#include "ui/exchange/FormConfigTransfer.h"
#include "ui/exchange/FormEmailtextEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace hl {

namespace {

// Each entry pairs a name and a QSize with a function that builds the dialog. Making the list
// therefore creates no widget, and every call of an entry's function gives a new dialog.
std::vector<THLGalleryEntry> ExchangeEntries() {
    return {
        {"dialog_config_ftp", QSize(), [] { return new TfrmConfigFTP; }},
        {"dialog_config_email_mapi", QSize(), [] { return new TfrmConfigEmail; }},
        {"dialog_config_email_smtp", QSize(),
         [] {
             // The same class as in the MAPI entry above, which keeps its opening values; here the
             // SMTP button is checked and the account fields are filled before the dialog is
             // handed out.
             auto* dialog = new TfrmConfigEmail;
             dialog->rbSMTP->setChecked(true);
             dialog->edSMTPServer->setText("smtp.example.com");
             dialog->edSender->setText("buero@example.com");
             dialog->edUsername->setText("buero@example.com");
             dialog->edIMAPServer->setText("imap.example.com");
             return dialog;
         }},
        {"dialog_emailtext_edit", QSize(),
         [] {
             auto* dialog = new TFrmEmailtextEdit(nullptr, HLGalleryDesktopContext());
             dialog->memText->setPlainText("Sehr geehrte Damen und Herren,\n\nanbei erhalten Sie den Monatsbericht "
                                           "für März.\n\nMit freundlichen Grüßen\nBüro Müller");
             return dialog;
         }},
    };
}

// Constructed during static initialization, so only the function's address is passed and no widget
// is built here.
const THLGalleryPages pages(&ExchangeEntries);

} // namespace

} // namespace hl
