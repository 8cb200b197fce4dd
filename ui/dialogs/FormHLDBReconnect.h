#pragma once
// TfrmHLDBReconnect: the window "Datenbankverbindung unterbrochen", which tries to reconnect a lost database
// connection on a timer and closes by itself once it works again. The rules are in ui/HLDBReconnectRules; this
// class shows and forwards. One window at a time.
#include "ui/HLDBReconnectRules.h"

#include <QDialog>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace hl {

class TqdWizardheader;

class TfrmHLDBReconnect : public QDialog {
    Q_OBJECT
public:
    TfrmHLDBReconnect(THLADConnection& connection, const std::string& serverIP, bool reconnect,
                      const std::string& statusText, QWidget* parent = nullptr);
    ~TfrmHLDBReconnect() override;
    THLDBReconnectSession& Session() { return *fSession; }
    void btnConnectClick();

    TqdWizardheader* Header = nullptr;
    QPlainTextEdit* memStatus = nullptr;
    QPushButton *btnConnect = nullptr, *btnMinimize = nullptr, *btnTerminate = nullptr;
    QTimer* TimerButtonClick = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Escape presses "Beenden".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowLines();
    std::unique_ptr<THLDBReconnectSession> fSession;
    bool fShown = false;
};

// Shows the window for the connection (null: the global connection) unless one is open already or the connection
// does not reconnect; true when the connection was restored.
bool ShowDBReconnect(const std::string& statusText, const std::string& title, const std::string& text, bool reconnect,
                     QWidget* owner, const std::string& serverIP, THLADConnection* connection);
// Installs the window as the database core's reconnect dialog.
void HLInstallDBReconnectDialog();

} // namespace hl
