/*
 * Asks for a database user name and password and either reconnects the global connection with them
 * or hands them back to the caller. Typing in the fields passes through the login-name filter and
 * UpdateControls, which decides whether "Ok" is usable; btnOkClick then connects or just closes,
 * depending on ConnectOnOk. ShowDBLogin keeps the connecting mode, while the handler set by
 * HLInstallDBLoginDialog switches it off before exec and copies the entries out after "Ok".
 */
#include "ui/dialogs/FormHLDBLogin.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsLogin.h"
#include "core/qdFuncsShell.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "data/schema/HLDBPatchlevel.h"
#include "funcs/HLFuncsManualURLs.h"
#include "ui/components/qdPanels.h"
#include "ui/qdHLConnect.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hl {

bool HLDBLoginOkEnabled(const std::string& userName) {
    return !userName.empty();
}

std::string HLDBLoginFilterName(const std::string& typed) {
    return HLCleanLoginname(typed);
}

TfrmHLDBLogin::TfrmHLDBLogin(const std::string& userName, const std::string& iniFileName, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Datenbank-Login");
    setMinimumWidth(380);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);
    auto* header = new TqdWizardheader;
    header->SetTitel("Datenbank-Login");
    header->SetText({"Bitte geben Sie Benutzername und Passwort ein um sich an der Datenbank anzumelden."});
    column->addWidget(header);
    auto* form = new QFormLayout;
    edBenutzer = new QLineEdit(QString::fromStdString(userName));
    edPassword = new QLineEdit;
    edPassword->setEchoMode(QLineEdit::Password);
    form->addRow("&Benutzername", edBenutzer);
    form->addRow("&Kennwort", edPassword);
    cbDatabase = new QComboBox;
    // The database list only informs: it is disabled and takes no focus, and btnOkClick does not
    // read it.
    cbDatabase->setEnabled(false);
    cbDatabase->setFocusPolicy(Qt::NoFocus);
    paDatabase = new QWidget;
    auto* row = new QHBoxLayout(paDatabase);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cbDatabase);
    auto* databaseLabel = new QLabel("&Datenbank");
    databaseLabel->setEnabled(false);
    form->addRow(databaseLabel, paDatabase);
    column->addLayout(form);
    THLDBConfigListBox list;
    HLDBFillConfigList(list, 0, iniFileName);
    for (const std::string& item : list.Items) cbDatabase->addItem(QString::fromStdString(item));
    const int current = HLDBConfigNumber.load();
    // An index outside the list selects nothing: with two entries 0 and 1 are taken, while 2 or a
    // negative number becomes -1, Qt's value for no selection.
    cbDatabase->setCurrentIndex(current >= 0 && current < cbDatabase->count() ? current : -1);
    paDatabase->setVisible(cbDatabase->count() > 1);
    databaseLabel->setVisible(cbDatabase->count() > 1);
    auto* buttons = new QHBoxLayout;
    btnHelp = new QPushButton("Hilfe");
    btnOk = new QPushButton("Ok");
    btnOk->setDefault(true);
    btnOk->setEnabled(false);
    btnCancel = new QPushButton("Abbruch");
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
    // textEdited is emitted for the user's own edits and not for setText, so writing the filtered
    // text back does not call this handler again.
    HLConnect(edBenutzer, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString clean = QString::fromStdString(HLDBLoginFilterName(text.toStdString()));
        if (clean != text) edBenutzer->setText(clean); // a character no login name holds is not taken
        UpdateControls();
    });
    HLConnect(edPassword, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    HLConnect(btnOk, &QPushButton::clicked, this, &TfrmHLDBLogin::btnOkClick);
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnHelp, &QPushButton::clicked, this, [] { OpenURL(HLGetManualPageURL("dblogin.htm")); });
    UpdateControls();
}

void TfrmHLDBLogin::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QDialog::showEvent(event);
        UpdateControls();
        // The cursor starts in the first field that still needs an entry; with a preset user name
        // that is the password.
        if (edBenutzer->text().isEmpty())
            edBenutzer->setFocus();
        else
            edPassword->setFocus();
    });
}

void TfrmHLDBLogin::UpdateControls() {
    edPassword->setEnabled(true);
    btnOk->setEnabled(HLDBLoginOkEnabled(edBenutzer->text().toStdString()));
}

bool TfrmHLDBLogin::btnOkClick() {
    if (!ConnectOnOk) {
        accept();
        return true;
    }
    // The new login goes out with the parameters of the present global connection; without one the
    // text is empty.
    const std::string params = adcMain ? adcMain->ParamsText() : std::string();
    if (HLDBConnect(params, nullptr, edBenutzer->text().toStdString(), edPassword->text().toStdString())) {
        accept();
        return true;
    }
    // After a failed connect the dialog stays open with both entries kept, so the user can correct
    // them and try again.
    edBenutzer->setFocus();
    return false;
}

bool ShowDBLogin(QWidget* owner, const std::string& userName, const std::string& /*password*/) {
    TfrmHLDBLogin dialog(userName, HLIniFileName(), owner);
    return dialog.exec() == QDialog::Accepted;
}

void HLInstallDBLoginDialog() {
    HLDBSetPatchLoginDialog([](THLDialogOwner owner, std::string& user, std::string& password) {
        // The cast checks nothing: whoever passes the owner must hand over a QWidget or null.
        TfrmHLDBLogin dialog(user, HLIniFileName(), static_cast<QWidget*>(owner));
        // Must be set before exec, because btnOkClick reads it at the click.
        dialog.ConnectOnOk = false;
        // On cancel the caller's user and password keep their values.
        if (dialog.exec() != QDialog::Accepted) return false;
        user = dialog.edBenutzer->text().toStdString();
        password = dialog.edPassword->text().toStdString();
        return true;
    });
}

} // namespace hl
