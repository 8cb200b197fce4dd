#pragma once
// TfrmDBConnectionConfig: the database connection dialog ("Datenbankverbindung herstellen"): the database kind
// and the connection data of one numbered configuration, its connection test and, for SQLite, a new database. The
// rules are in FormHLDBConnectionConfigRules; this class shows and forwards.
#include "desktop/horasync/FormHLDBConnectionConfigRules.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace hl {

class THLADConnection;
class TqdWizardheader;

class TfrmDBConnectionConfig : public QDialog {
    Q_OBJECT
public:
    // title is the configuration's name until a stored configuration is loaded over it.
    TfrmDBConnectionConfig(const std::string& iniFileName, const std::string& params, bool checkPatchlevel,
                           int configID, QWidget* parent = nullptr, const std::string& title = std::string());
    ~TfrmDBConnectionConfig() override;

    THLDBConnectionConfigModel& Model() { return fModel; }
    // Shows the model in the controls and the controls' state.
    void ShowModel();
    void UpdateControls();
    // "Verbinden": opens the dialog's own connection with the built text and, with the patch-level check, brings the
    // database to the program's level; true when connected (and upgraded).
    bool Connect();
    // "Test" of a server page: a short-lived connection to the server alone; true when it opened. Sets the light.
    bool Test(THLDBKind kind);
    THLDBTestLight Light(THLDBKind kind) const;
    // The drop-down of a database-name box: the server's databases with the page's login.
    void FillDatabaseNames(THLDBKind kind);
    // The drop-down of the MS SQL Server box: the servers found, offered as a menu below the box.
    void SearchMSSQLServers();
    // "Neue Datenbank anlegen" of the server pages: the database on the server, its schema, the offered logins.
    void NewServerDatabase(THLDBKind kind);
    void NewFirebirdDatabase();
    // "Benutzer anlegen": entry 1 the central login, 2 the update login, 3 (MS SQL Server) a Windows account.
    void AddSQLUser(int entry);
    // "Ok": false (with the message shown) when the dialog stays open.
    bool Save();
    // The port of the kind's page as typed: empty for the kind's own port, else a port number (shown as the number
    // read). False when the text is none: it is answered in its field with the text kept.
    bool PortReads(THLDBKind kind);
    const std::string& ResultParams() const { return fResult; }
    THLADConnection* Local() const { return fLocal.get(); } // the dialog's own connection
    TqdWizardheader* Header() const { return fHeader; }

    // The save-file dialog of "Neue Datenbank anlegen" without a file name: the chosen name, empty when cancelled.
    std::function<std::string(const std::string& proposed)> AskNewSQLiteFile = [this](const std::string& proposed) {
        return AskNewSQLiteFileInDialog(proposed);
    };
    // The file dialog of the SQLite or Access file edit ("Datenbankdatei wählen"): the chosen name, empty when
    // cancelled; it starts at the edit's name, an empty one in the current folder (the dialog's constructor installs
    // the file dialog).
    std::function<std::string(THLDBKind kind, const std::string& current)> ChooseDatabaseFile =
        [](THLDBKind, const std::string&) { return std::string(); };
    // The server search and the database lists (the network's and the server's by default).
    static std::vector<std::string> NetworkMSSQLServers();
    static std::vector<std::string> ServerDatabases(THLDBKind kind, const THLDBConfigFields& fields);
    std::function<std::vector<std::string>()> FindMSSQLServers = NetworkMSSQLServers;
    std::function<std::vector<std::string>(THLDBKind kind, const THLDBConfigFields& fields)> ListDatabases =
        ServerDatabases;
    // Opens an address in the default browser.
    static void OpenInBrowser(const std::string& address);
    std::function<void(const std::string& address)> OpenAddress = OpenInBrowser;
    QLabel* lbInifilename = nullptr; // the settings file's name
    QComboBox* cbConfigID = nullptr;
    QLineEdit *edTitle = nullptr, *edDescription = nullptr;
    QCheckBox* chkbxDefault = nullptr;
    std::map<THLDBKind, QRadioButton*> Radios;
    QStackedWidget* Pages = nullptr;
    // The fields by name ("edFilenameSQLite", "edServerPostgreSQL" ...).
    std::map<std::string, QLineEdit*> Edits;
    // The check boxes and, for the logins, the radio button of the Windows security by name.
    std::map<std::string, QAbstractButton*> Checks;
    // The radio buttons of the server's own login beside the Windows security ("rbSecuritySQL", "rbSecuritySQLFB").
    std::map<std::string, QRadioButton*> LoginRadios;
    std::map<THLDBKind, QPushButton*> FileButtons; // the file choosers beside the SQLite and Access file edits
    QLabel* lbUTF8NoteMySQL = nullptr;             // the note above the UTF-8 box
    std::map<THLDBKind, QPushButton*> ConnectButtons, NewDatabaseButtons, TestButtons, AddUserButtons;
    std::map<THLDBKind, QLabel*> Lights;      // the traffic light of a server page
    std::map<std::string, QComboBox*> Combos; // the server and database-name boxes with a list
    QLabel* lbDrivernameMSSQL = nullptr;
    QComboBox* cbProtocol = nullptr;        // "< Standard >", TCP or named pipes: the server name's prefix
    QComboBox* cbMSSQLODBCDriver = nullptr; // "< Auto >" and the installed drivers
    QWidget* memPostgresDLLHint = nullptr;
    QMenu* pmSQLServer = nullptr;
    QPushButton *btnOk = nullptr, *btnCancel = nullptr, *btnHelp = nullptr;

protected:
    // The first showing: the MS SQL Server light yellow, and the warning for a user without the system's
    // administrator rights.
    void showEvent(QShowEvent* event) override;

private:
    // The default of AskNewSQLiteFile.
    std::string AskNewSQLiteFileInDialog(const std::string& proposed);
    QWidget* Page(THLDBKind kind, const char* group, const std::vector<std::pair<const char*, const char*>>& edits,
                  const std::vector<std::pair<const char*, const char*>>& checks);
    void TakeControls();
    // A kind chosen: its page, the focus on its first field, its caption bold.
    void KindChosen(THLDBKind kind);
    // The chosen ODBC driver of MS SQL Server: empty for "< Auto >" (or a hidden box).
    std::string SelectedODBCDriver() const;
    // The driver choice: offers "MARS" for the newer drivers.
    void ODBCDriverChosen();
    void NewSQLiteDatabase();
    // "Komprimieren / Reparieren" of the SQLite file.
    void CompressSQLite();
    void SetLight(THLDBKind kind, THLDBTestLight light);
    // The server field of the page rewritten with backslashes.
    void NormalizeServerName();

    THLDBConnectionConfigModel fModel;
    std::unique_ptr<THLADConnection> fLocal;
    std::map<THLDBKind, int> fPageOf;
    std::map<THLDBKind, THLDBTestLight> fLights;
    bool fNoEvents = false;
    bool fShown = false;
    std::string fResult;
    TqdWizardheader* fHeader = nullptr;
    QPushButton* fCompress = nullptr;
};

// Shows the dialog on the settings file; params in and out (with "LoginTimeout" completed in every case). With
// reconnect the program's global connection takes the new text. The settings file's name is shown with showIniFile,
// which the opener decides from its own user (whoever is logged in elsewhere in the process has no say). True when
// closed with "Ok".
bool ShowDBConnectionConfig(QWidget* owner, const std::string& iniFileName, std::string& params, bool reconnect,
                            const std::string& title, int configID, bool showIniFile, bool checkPatchlevel,
                            const std::string& headerTitle);

} // namespace hl
