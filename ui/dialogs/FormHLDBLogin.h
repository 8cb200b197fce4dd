#pragma once
// TfrmHLDBLogin: the dialog "Datenbank-Login", which reconnects the program's global connection with another
// database user and password (the schema upgrade offers it when the login in use may not change the structure).
#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace hl {

// "Ok" is usable with a user name; characters that no login name may hold are not taken.
bool HLDBLoginOkEnabled(const std::string& userName);
std::string HLDBLoginFilterName(const std::string& typed);

class TfrmHLDBLogin : public QDialog {
    Q_OBJECT
public:
    // The configurations of the settings file are listed (the row shown only with more than one).
    TfrmHLDBLogin(const std::string& userName, const std::string& iniFileName, QWidget* parent = nullptr);
    void UpdateControls();
    // Connects the global connection with the entered login; true (and closed) when it is open.
    bool btnOkClick();

    // Off: "Ok" only closes the dialog, the caller opens the connection with the entered login.
    bool ConnectOnOk = true;
    QLineEdit *edBenutzer = nullptr, *edPassword = nullptr;
    QComboBox* cbDatabase = nullptr;
    QWidget* paDatabase = nullptr;
    QPushButton *btnOk = nullptr, *btnCancel = nullptr, *btnHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the dialog; true when the global connection was opened with the entered login. Password does not preset
// the dialog.
bool ShowDBLogin(QWidget* owner, const std::string& userName, const std::string& password);
// Installs the dialog as the schema upgrade's login dialog (it hands the entered login back).
void HLInstallDBLoginDialog();

} // namespace hl
