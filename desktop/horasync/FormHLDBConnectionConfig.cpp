/*
 * Builds and runs the dialog in which a database connection is entered, tested, saved and, where
 * needed, a new database is created. The widgets are kept in maps by field name and by database
 * kind, and two tables tie the field names to the members of fModel. ShowModel copies the model
 * into the widgets, TakeControls copies them back, and UpdateControls takes them and then sets
 * what is visible, enabled and coloured from the model's answer. fNoEvents must be set while code
 * fills widgets, because their signals lead back into UpdateControls. Connect and the creation of
 * databases share the connection fLocal, while Test uses one of its own. ShowDBConnectionConfig
 * runs the dialog modally and hands the result to the caller.
 */
#include "desktop/horasync/FormHLDBConnectionConfig.h"

#include "core/HLException.h"
#include "core/HLFuncsTypedTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsSystem.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreHandler.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreServers.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "data/schema/HLDBCreateDatabaseMSSQL.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBSQLLogins.h"
#include "funcs/HLFuncsManualURLs.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFilesQt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>

namespace hl {

namespace {

// The text fields of the pages and the model's members they show.
struct TEditField {
    // The key into Edits. It has to match a name given to Page(), which is where the widget is put
    // into that map.
    const char* Name;
    // Applied as Fields.*(Member), so one loop in ShowModel and one in TakeControls serve all text
    // fields.
    std::string THLDBConfigFields::*Member;
    // True switches the echo mode to hidden characters and adds the "(optional)" placeholder.
    bool Password;
};
// A new text field needs a row here and an entry in the Page() call of its database kind. Without
// the row it is shown but neither loaded nor read back, and its changes do not reach
// UpdateControls.
const TEditField kEdits[] = {
    {"edFilenameSQLite", &THLDBConfigFields::SQLiteFile, false},
    {"edUsernameSQLite", &THLDBConfigFields::SQLiteUser, false},
    {"edPasswordSQLite", &THLDBConfigFields::SQLitePassword, true},
    {"edFilenameAccess", &THLDBConfigFields::AccessFile, false},
    {"edUsernameAccess", &THLDBConfigFields::AccessUser, false},
    {"edPasswordAccess", &THLDBConfigFields::AccessPassword, true},
    {"cbServerMSSQL", &THLDBConfigFields::MSSQLServer, false},
    {"cbDatabasenameMSSQL", &THLDBConfigFields::MSSQLDatabase, false},
    {"edUsernameMSSQL", &THLDBConfigFields::MSSQLUser, false},
    {"edPasswordMSSQL", &THLDBConfigFields::MSSQLPassword, true},
    {"edServerMySQL", &THLDBConfigFields::MySQLServer, false},
    {"edPortMySQL", &THLDBConfigFields::MySQLPort, false},
    {"edUsernameMySQL", &THLDBConfigFields::MySQLUser, false},
    {"edPasswordMySQL", &THLDBConfigFields::MySQLPassword, true},
    {"cbDatabasenameMySQL", &THLDBConfigFields::MySQLDatabase, false},
    {"edServerPostgreSQL", &THLDBConfigFields::PGServer, false},
    {"edPortPostgreSQL", &THLDBConfigFields::PGPort, false},
    {"edUsernamePostgreSQL", &THLDBConfigFields::PGUser, false},
    {"edPasswordPostgreSQL", &THLDBConfigFields::PGPassword, true},
    {"cbDatabasenamePostgreSQL", &THLDBConfigFields::PGDatabase, false},
    {"cbServerFB", &THLDBConfigFields::FBServer, false},
    {"edPortFB", &THLDBConfigFields::FBPort, false},
    {"cbDatabasenameFB", &THLDBConfigFields::FBDatabase, false},
    {"edUsernameFB", &THLDBConfigFields::FBUser, false},
    {"edPasswordFB", &THLDBConfigFields::FBPassword, true},
};

// The boolean counterpart of TEditField. Two of the names belong to radio buttons, whose partners
// are kept in LoginRadios and are set separately by ShowModel.
struct TCheckField {
    const char* Name;
    bool THLDBConfigFields::*Member;
};
const TCheckField kChecks[] = {
    {"rbSecurityWindows", &THLDBConfigFields::MSSQLWindowsSecurity},
    {"chkbxMSSQLEncrypt", &THLDBConfigFields::MSSQLEncrypt},
    {"chkbxMSSQLMARS", &THLDBConfigFields::MSSQLMARS},
    {"chkKeepConnectionMySQL", &THLDBConfigFields::MySQLKeepConnection},
    {"chkbxIsUTF8MySQL", &THLDBConfigFields::MySQLUTF8},
    {"rbSecurityWindowsFB", &THLDBConfigFields::FBWindowsSecurity},
};

// A box whose drop-down first runs the page's action; with a false answer its own list stays closed.
class TDropDownCombo : public QComboBox {
public:
    std::function<bool()> OnDropDown;
    void showPopup() override {
        // Without an action the box opens as usual. The action runs before the list is shown, so
        // it can still fill the list that is about to open.
        if (!OnDropDown || OnDropDown()) QComboBox::showPopup();
    }
};

// Decides by name which fields become boxes with a drop-down action. cbServerFB and
// cbDatabasenameFB are not among them and are created by Page() as plain line edits.
bool IsListBox(const std::string& name) {
    return name == "cbServerMSSQL" || name == "cbDatabasenameMSSQL" || name == "cbDatabasenameMySQL" ||
           name == "cbDatabasenamePostgreSQL";
}

// These kinds get the test button, the light and the user menu. Firebird is not included, although
// its page has a server field too.
bool IsServerPage(THLDBKind kind) {
    return kind == kHLDBKindMSSQL || kind == kHLDBKindMySQL || kind == kHLDBKindPostgreSQL;
}

// The server field of a server page.
const char* ServerEditOf(THLDBKind kind) {
    // Null for the kinds without such a page, so callers have to check the result before they use
    // it as a key.
    switch (kind) {
    case kHLDBKindMSSQL:
        return "cbServerMSSQL";
    case kHLDBKindMySQL:
        return "edServerMySQL";
    case kHLDBKindPostgreSQL:
        return "edServerPostgreSQL";
    default:
        return nullptr;
    }
}

QPixmap LightPixmap(THLDBTestLight light) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Anything but green and red is drawn yellow, the colour for a connection not yet tested.
    const QColor colour = light == THLDBTestLight::Green ? QColor(46, 160, 67)
                          : light == THLDBTestLight::Red ? QColor(215, 38, 38)
                                                         : QColor(240, 190, 20);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    painter.drawEllipse(1, 1, 14, 14);
    return pixmap;
}

// Kinds outside the three cases give an empty list. A port that is empty or not a number falls
// back to the server's usual one, 3306 for MySQL and 5432 for PostgreSQL. The SQL Server call has
// no separate port.
std::vector<std::string> DatabasesOfServer(THLDBKind kind, const THLDBConfigFields& f) {
    std::vector<std::string> list;
    int port = 0;
    switch (kind) {
    case kHLDBKindMSSQL:
        HLDBListMSSQLDatabases(list, f.MSSQLServer, f.MSSQLWindowsSecurity, f.MSSQLUser, f.MSSQLPassword);
        break;
    case kHLDBKindMySQL:
        HLDBListMySQLDatabases(list, f.MySQLServer, f.MySQLUser, f.MySQLPassword,
                               TryStrToInt(Trim(f.MySQLPort), port) ? port : 3306);
        break;
    case kHLDBKindPostgreSQL:
        HLDBListPostgreSQLDatabases(list, f.PGServer, f.PGUser, f.PGPassword,
                                    TryStrToInt(Trim(f.PGPort), port) ? port : 5432);
        break;
    default:
        break;
    }
    return list;
}

const QString kValid = "background: #e8f5e9;";
const QString kError = "background: rgb(221, 68, 68); color: white;";

} // namespace

std::vector<std::string> TfrmDBConnectionConfig::NetworkMSSQLServers() {
    std::vector<std::string> servers;
    HLDBListMSSQLServers(servers);
    return servers;
}

std::vector<std::string> TfrmDBConnectionConfig::ServerDatabases(THLDBKind kind, const THLDBConfigFields& fields) {
    return DatabasesOfServer(kind, fields);
}

void TfrmDBConnectionConfig::OpenInBrowser(const std::string& address) {
    OpenURL(address);
}

// An empty result means that the user cancelled.
std::string TfrmDBConnectionConfig::AskNewSQLiteFileInDialog(const std::string& proposed) {
    std::string fileName = proposed;
    if (!ShowFileDialog("Neue SQLite-Datenbank anlegen", "SQLite-Datenbank (*.sqlite);;Alle Dateien (*)", fileName,
                        this, true))
        return std::string();
    return fileName;
}

// The order matters: first the model's basic data, then the widgets, then the signals that use the
// filled maps, and last the configuration that is shown in them.
TfrmDBConnectionConfig::TfrmDBConnectionConfig(const std::string& iniFileName, const std::string& params,
                                               bool checkPatchlevel, int configID, QWidget* parent,
                                               const std::string& title)
    : QDialog(parent), fLocal(std::make_unique<THLADConnection>()) {
    fModel.IniFileName = iniFileName;
    fModel.CheckPatchlevel = checkPatchlevel;
    fModel.ConfigID = configID;
    fLocal->Name = "adc_local";
    ChooseDatabaseFile = [this](THLDBKind kind, const std::string& current) {
        const bool sqlite = kind == kHLDBKindSQLite;
        // an empty name starts the dialog in the current folder
        std::error_code failed;
        // The error code form does not throw when the current folder cannot be found. The name is
        // then just "/", and the dialog still opens.
        std::string fileName = current.empty() ? std::filesystem::current_path(failed).string() + "/" : current;
        if (!ShowFileDialog("Datenbankdatei wählen",
                            sqlite ? "SQLite-Datenbank (*.sqlite);;Alle Dateien (*.*)"
                                   : "Access-Datenbank (*.mdb);;Alle Dateien (*.*)",
                            fileName, this, false))
            return std::string();
        // Only a name without an extension is completed: "kunden" becomes "kunden.sqlite" or
        // "kunden.mdb", while "kunden.db" stays as it is.
        if (std::filesystem::path(fileName).extension().empty()) fileName += sqlite ? ".sqlite" : ".mdb";
        return fileName;
    };
    setWindowTitle(kHLDBConnectionConfigCaption);
    auto* column = new QVBoxLayout(this);
    auto* header = new TqdWizardheader;
    header->SetTitel(kHLDBConnectionConfigCaption);
    header->SetText({"Bitte geben Sie die Verbindungsdaten zu Ihrer Datenbank ein."});
    fHeader = header;
    column->addWidget(header);
    auto* top = new QHBoxLayout;
    lbInifilename = new QLabel(QString::fromStdString(iniFileName));
    lbInifilename->setToolTip(QString::fromStdString(iniFileName));
    lbInifilename->setEnabled(false);
    cbConfigID = new QComboBox;
    cbConfigID->setToolTip(QString::fromStdString("Nummer der Datenbankkonfiguration\n" + iniFileName));
    top->addWidget(lbInifilename, 1);
    top->addWidget(cbConfigID);
    column->addLayout(top);

    auto* naming = new QGroupBox("Bezeichnung");
    auto* namingForm = new QFormLayout(naming);
    edTitle = new QLineEdit;
    edTitle->setPlaceholderText("Bitte geben Sie eine Bezeichnung zur Datenbank ein.");
    chkbxDefault = new QCheckBox("Standard");
    chkbxDefault->setToolTip("Diese Verbindung als Standardverbindung verwenden");
    edDescription = new QLineEdit;
    edDescription->setPlaceholderText("Bitte geben Sie eine nähere Beschreibung zur Datenbank ein. (Optional)");
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(edTitle, 1);
    titleRow->addWidget(chkbxDefault);
    namingForm->addRow(titleRow);
    namingForm->addRow(edDescription);
    column->addWidget(naming);

    auto* middle = new QHBoxLayout;
    auto* kinds = new QGroupBox("Datenbankzugriff über");
    auto* kindColumn = new QVBoxLayout(kinds);
    Pages = new QStackedWidget;
    const struct {
        THLDBKind Kind;
        const char* Radio;
        const char* Label;
    } kinds_[] = {{kHLDBKindSQLite, "SQLite", "nur für Einzelbenutzer"},
                  {kHLDBKindAccess, "Microsoft-Access", "für Arbeitsgruppen von 1 bis max. 5 Anwender"},
                  {kHLDBKindMSSQL, "MS-SQL-Server", "für Arbeitsgruppen ab 3 Anwendern."},
                  {kHLDBKindMySQL, "MySQL/MariaDB", "für Arbeitsgruppen ab 3 Anwendern."},
                  {kHLDBKindPostgreSQL, "PostgreSQL (32bit)", "für Arbeitsgruppen ab 3 Anwendern."},
                  {kHLDBKindFirebird, "Firebird", "für Einzel- und Mehrbenutzer"}};
    for (const auto& k : kinds_) {
        auto* radio = new QRadioButton(QString::fromUtf8(k.Radio));
        auto* label = new QLabel(QString::fromUtf8(k.Label));
        label->setIndent(20);
        label->setStyleSheet("color: #555;");
        kindColumn->addWidget(radio);
        kindColumn->addWidget(label);
        // A kind whose driver is not available stays in the list but cannot be chosen.
        radio->setEnabled(HLDBDriverAvailable(k.Kind));
        if (k.Kind == kHLDBKindFirebird) { // offered only for configurations that already use it
            // The radio button is hidden but still stored in Radios, and its page is built below.
            // ShowModel can therefore select a loaded Firebird configuration, and its page is
            // shown.
            radio->setVisible(false);
            label->setVisible(false);
        }
        Radios[k.Kind] = radio;
        const THLDBKind kind = k.Kind;
        // The clicked signal comes from the user and not from setChecked, so selecting the kind in
        // ShowModel does not run KindChosen. The kind is captured by value because the loop
        // variable is gone when the click arrives.
        HLConnect(radio, &QRadioButton::clicked, this, [this, kind] { KindChosen(kind); });
    }
    kindColumn->addStretch();
    middle->addWidget(kinds);

    // The stack's index is remembered by kind, so the order of the pages does not have to follow
    // the values of the enumeration.
    fPageOf[kHLDBKindSQLite] =
        Pages->addWidget(Page(kHLDBKindSQLite, "SQLite-Verbindungsdaten",
                              {{"edFilenameSQLite", "Dateiname der SQLite-Datenbankdatei (SQLITE)"},
                               {"edUsernameSQLite", "Benutzername"},
                               {"edPasswordSQLite", "Passwort"}},
                              {}));
    fPageOf[kHLDBKindAccess] = Pages->addWidget(Page(kHLDBKindAccess, "MS-Access-Verbindungsdaten",
                                                     {{"edFilenameAccess", "Dateiname der Access-Datenbankdatei (MDB)"},
                                                      {"edUsernameAccess", "Benutzername"},
                                                      {"edPasswordAccess", "Passwort"}},
                                                     {}));
    fPageOf[kHLDBKindMSSQL] = Pages->addWidget(Page(kHLDBKindMSSQL, "MS-SQL-Verbindungsdaten",
                                                    {{"cbServerMSSQL", "SQL-Servername (+Instanz)"},
                                                     {"cbDatabasenameMSSQL", "Name der Datenbank"},
                                                     {"edUsernameMSSQL", "Benutzername"},
                                                     {"edPasswordMSSQL", "Passwort"}},
                                                    {{"rbSecurityWindows", "integrierte Windowssicherheit verwenden"},
                                                     {"chkbxMSSQLEncrypt", "Verschlüsselt"},
                                                     {"chkbxMSSQLMARS", "MARS"}}));
    fPageOf[kHLDBKindMySQL] = Pages->addWidget(
        Page(kHLDBKindMySQL, "MySQL/MariaDB-Verbindungsdaten",
             {{"edServerMySQL", "Server/Host"},
              {"edPortMySQL", "Port"},
              {"edUsernameMySQL", "Benutzername"},
              {"edPasswordMySQL", "Passwort"},
              {"cbDatabasenameMySQL", "Datenbankname / Schema"}},
             {{"chkKeepConnectionMySQL", "Verbindung halten"}, {"chkbxIsUTF8MySQL", "UTF8 Kodierung verwenden"}}));
    fPageOf[kHLDBKindPostgreSQL] = Pages->addWidget(Page(kHLDBKindPostgreSQL, "PostgreSQL-Verbindungsdaten",
                                                         {{"edServerPostgreSQL", "Server/Host"},
                                                          {"edPortPostgreSQL", "Port"},
                                                          {"edUsernamePostgreSQL", "Benutzername"},
                                                          {"edPasswordPostgreSQL", "Passwort"},
                                                          {"cbDatabasenamePostgreSQL", "Datenbankname / Schema"}},
                                                         {}));
    fPageOf[kHLDBKindFirebird] =
        Pages->addWidget(Page(kHLDBKindFirebird, "Firebird",
                              {{"cbServerFB", "SQL-Servername"},
                               {"edPortFB", "Port"},
                               {"cbDatabasenameFB", "Dateiname und Pfad auf die Datenbank"},
                               {"edUsernameFB", "Benutzername"},
                               {"edPasswordFB", "Passwort"}},
                              {{"rbSecurityWindowsFB", "integrierte Windowssicherheit verwenden"}}));
    middle->addWidget(Pages, 1);
    column->addLayout(middle, 1);

    auto* footer = new QHBoxLayout;
    btnHelp = new QPushButton("Hilfe");
    btnHelp->setEnabled(!HLGetManualURL().empty()); // only with the program's manual set up
    HLConnect(btnHelp, &QPushButton::clicked, this, [this] { OpenAddress(HLGetManualPageURL("dbconnection.htm")); });
    footer->addWidget(btnHelp);
    footer->addStretch();
    btnOk = new QPushButton("Ok");
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Abbruch");
    footer->addWidget(btnOk);
    footer->addWidget(btnCancel);
    column->addLayout(footer);
    setMinimumSize(720, 480);
    HLApplyGUIModeToForm(this, true);

    // Runs after all pages are built, since Page() fills Edits. The textChanged signal also comes
    // when code sets a text, which is why UpdateControls first looks at fNoEvents.
    for (const TEditField& e : kEdits) {
        Edits[e.Name]->setEchoMode(e.Password ? QLineEdit::Password : QLineEdit::Normal);
        if (e.Password) Edits[e.Name]->setPlaceholderText("(optional)");
        HLConnect(Edits[e.Name], &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    }
    for (const auto& [name, box] : Checks)
        HLConnect(box, &QAbstractButton::toggled, this, [this] { UpdateControls(); });
    // The clicked signal keeps the warning away when a loaded configuration sets this box. It is
    // shown only when the box is switched on.
    HLConnect(Checks["chkbxIsUTF8MySQL"], &QAbstractButton::clicked, this, [this](bool checked) {
        if (!fNoEvents && checked)
            HLShowInfoMessageOnForm(this,
                                    "Die UTF8-Kodierung sollte nur zur Erstellung der Datenbank gesetzt sein, da dies "
                                    "sonst zu unerwünschten Nebenwirkungen führen kann.",
                                    std::string(), std::string(), "icoInfo");
    });
    // the hints of the MySQL fields
    const std::pair<const char*, const char*> hints[] = {
        {"edServerMySQL", "Name des Servers bzw. IP-Adresse"},
        {"edPortMySQL", "Netzwerk-Port für Serververbindung"},
        {"edUsernameMySQL", "Benutzername zur Anmeldung am SQL-Server"},
        {"edPasswordMySQL", "Passwort zur Anmeldung am SQL-Server"},
    };
    for (const auto& [name, hint] : hints) Edits[name]->setToolTip(QString::fromUtf8(hint));
    Checks["chkKeepConnectionMySQL"]->setToolTip(
        "Die Verbindung zum DB-Server wird ständig aufrecht erhalten. Dies wird benötigt wenn auf einen gehosteten "
        "Server im Internet zugegriffen wird.");
    Checks["chkbxIsUTF8MySQL"]->setToolTip(
        "Diese Einstellung sollte nur bei Einrichten der Datenbank verändert werden.");
    HLConnect(edTitle, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    HLConnect(btnOk, &QPushButton::clicked, this, [this] {
        // A failed save leaves the dialog open with the input as it is, so that the user can
        // correct it.
        if (Save()) accept();
    });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The position in the list is used as the configuration number. The -1 of an empty list is
    // ignored, and so are the changes made while the constructor fills the box.
    HLConnect(cbConfigID, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (fNoEvents || index < 0) return;
        fModel.ConfigID = index;
        fModel.LoadConfiguration(index, std::string());
        ShowModel();
    });

    // The first addItem already changes the current index. Without the flag that would load
    // configuration 0 before the one asked for by the caller.
    fNoEvents = true;
    fModel.Title = title; // a stored configuration's own title replaces it
    const std::vector<int> numbers = fModel.ConfigNumbers();
    for (int n : numbers) cbConfigID->addItem(QString::number(n));
    // Without numbered configurations there is nothing to switch between and no default to choose,
    // so both controls are hidden and the caller's parameter text is shown directly.
    cbConfigID->setVisible(!numbers.empty());
    chkbxDefault->setVisible(!numbers.empty());
    if (!numbers.empty()) {
        cbConfigID->setCurrentIndex(std::min(configID, static_cast<int>(numbers.size()) - 1));
        fModel.LoadConfiguration(configID, params);
    } else {
        fModel.ShowConnectionParams(params);
    }
    fNoEvents = false;
    // ShowModel raises and lowers the flag itself and ends in UpdateControls, which gives the
    // dialog its first complete state.
    ShowModel();
}

// Defined here because unique_ptr can delete fLocal only where THLADConnection is a complete type.
TfrmDBConnectionConfig::~TfrmDBConnectionConfig() = default;

void TfrmDBConnectionConfig::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        // The size is adapted before the window appears, and only the first time. A later show,
        // such as after minimising, keeps the size chosen by the user and does not repeat the
        // warning.
        if (!fShown) HLGrowToLayout(this);
        QDialog::showEvent(event);
        if (fShown) return;
        fShown = true;
        SetLight(kHLDBKindMSSQL, THLDBTestLight::Yellow);
        // Creating a database may need rights of the system's administrator (folders of other users, services).
        if (!IsUserAdmin())
            HLSingleShot(0, this, [] {
                HLShowWarningMessage(
                    "Sie haben keine Administratorrechte. Unter Umständen ist es Ihnen nicht möglich eine "
                    "neue Datenbank zu erstellen.");
            });
    });
}

// Builds the page of one kind and registers its widgets: fields by name in Edits, Combos and
// Checks, buttons and the light by kind. The constructor's signal loops and the two copy methods
// rely on these entries. The order of the names is the order of the rows.
QWidget* TfrmDBConnectionConfig::Page(THLDBKind kind, const char* group,
                                      const std::vector<std::pair<const char*, const char*>>& edits,
                                      const std::vector<std::pair<const char*, const char*>>& checks) {
    auto* box = new QGroupBox(QString::fromUtf8(group));
    auto* form = new QFormLayout(box);
    for (const auto& [name, label] : edits) {
        if (IsListBox(name)) {
            auto* combo = new TDropDownCombo;
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // Copied into a string so that the comparison in the action compares text and not
            // pointers.
            const std::string boxName = name;
            combo->OnDropDown = [this, kind, boxName] {
                // The servers found are offered in a menu of their own, which the search opens
                // itself, so the box must not open its list as well. The database names go into
                // the box's own list and need it to open.
                if (boxName == "cbServerMSSQL") {
                    SearchMSSQLServers();
                    return false;
                }
                FillDatabaseNames(kind);
                return true;
            };
            Combos[name] = combo;
            // The line edit inside the box is entered under the same name. Loading, reading and
            // colouring can then treat it like a plain field, and Combos is needed only for the
            // list.
            Edits[name] = combo->lineEdit();
            form->addRow(QString::fromUtf8(label), combo);
        } else if (std::string(name) == "edFilenameSQLite" || std::string(name) == "edFilenameAccess") {
            // the file edit with its chooser
            auto* edit = new QLineEdit;
            Edits[name] = edit;
            auto* row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(edit, 1);
            auto* choose = new QPushButton("...");
            choose->setObjectName(kind == kHLDBKindSQLite ? "btnFilenameSQLite" : "btnFilenameAccess");
            choose->setToolTip("Datenbankdatei wählen");
            row->addWidget(choose);
            FileButtons[kind] = choose;
            HLConnect(choose, &QPushButton::clicked, this, [this, kind, edit] {
                // The chooser is a replaceable function and may be empty. An empty answer from it
                // means cancelled and keeps the present text.
                if (!ChooseDatabaseFile) return;
                const std::string chosen = ChooseDatabaseFile(kind, edit->text().toStdString());
                if (!chosen.empty()) edit->setText(QString::fromStdString(chosen));
            });
            form->addRow(QString::fromUtf8(label), row);
        } else {
            auto* edit = new QLineEdit;
            Edits[name] = edit;
            form->addRow(QString::fromUtf8(label), edit);
        }
        // A typed change makes an earlier test result void, so the light returns to yellow. The
        // textEdited signal does not come from setText, so a server name corrected by
        // NormalizeServerName leaves the light alone.
        if (IsServerPage(kind))
            HLConnect(Edits[name], &QLineEdit::textEdited, this,
                      [this, kind] { SetLight(kind, THLDBTestLight::Yellow); });
    }
    for (const auto& [name, label] : checks) {
        // A test for the beginning of the name, which matches both rbSecurityWindows and
        // rbSecurityWindowsFB.
        if (std::string(name).rfind("rbSecurityWindows", 0) == 0) {
            // the Windows security or the server's own login
            auto* windows = new QRadioButton(QString::fromUtf8(label));
            auto* sql = new QRadioButton("SQL-Serveranmeldung verwenden");
            const std::string other = std::string(name) == "rbSecurityWindows" ? "rbSecuritySQL" : "rbSecuritySQLFB";
            sql->setObjectName(QString::fromStdString(other));
            // Only the Windows button goes into Checks, because it alone carries the stored value.
            // Its partner is needed to switch the pair the other way, since checking one button of
            // the group unchecks the other.
            Checks[name] = windows;
            LoginRadios[other] = sql;
            auto* logins = new QButtonGroup(box);
            logins->addButton(windows);
            logins->addButton(sql);
            form->addRow("", windows);
            form->addRow("", sql);
            // The rows are already added, so the plain check box below must be skipped.
            continue;
        }
        auto* check = new QCheckBox(QString::fromUtf8(label));
        Checks[name] = check;
        if (std::string(name) == "chkbxIsUTF8MySQL") {
            // the note stands right above its box
            lbUTF8NoteMySQL =
                new QLabel("Diese Einstellung ist experimentell und sollte nicht zusammen mit dem DMS genutzt werden!");
            lbUTF8NoteMySQL->setWordWrap(true);
            auto* noted = new QVBoxLayout;
            noted->setSpacing(1);
            noted->addWidget(lbUTF8NoteMySQL);
            noted->addWidget(check);
            form->addRow("", noted);
            continue;
        }
        form->addRow("", check);
    }
    // Starts as connect, new, stretch. The fixed insert positions further down count on this order
    // and on the test button being put in front of it.
    auto* buttons = new QHBoxLayout;
    auto* connectButton = new QPushButton("Verbinden");
    connectButton->setToolTip(kind == kHLDBKindMySQL || kind == kHLDBKindPostgreSQL
                                  ? "Verbindung zum SQL-Server testen"
                                  : "Verbindung zur Datenbank testen");
    auto* newButton = new QPushButton("Neue Datenbank anlegen");
    buttons->addWidget(connectButton);
    buttons->addWidget(newButton);
    buttons->addStretch();
    form->addRow(buttons);
    ConnectButtons[kind] = connectButton;
    NewDatabaseButtons[kind] = newButton;
    HLConnect(connectButton, &QPushButton::clicked, this, [this] { Connect(); });
    if (IsServerPage(kind)) {
        auto* testButton = new QPushButton("Test");
        buttons->insertWidget(0, testButton);
        TestButtons[kind] = testButton;
        HLConnect(testButton, &QPushButton::clicked, this, [this, kind] { Test(kind); });
        auto* light = new QLabel;
        Lights[kind] = light;
        buttons->addWidget(light);
        // Also sets the picture and the hint of the new label, so the label must be in Lights
        // before this call.
        SetLight(kind, THLDBTestLight::Yellow);
    }
    if (kind == kHLDBKindMSSQL) {
        cbProtocol = new QComboBox;
        cbProtocol->addItems({"< Standard >", "TCP", "Named Pipes"});
        // The buttons are the last row at this point, so inserting at the count minus one puts the
        // row right above them. With nine rows the protocol goes to index 8 and the buttons move
        // to 9. The driver row then goes to 9, below the protocol.
        form->insertRow(form->rowCount() - 1, "Protokoll", cbProtocol);
        HLConnect(cbProtocol, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
        cbMSSQLODBCDriver = new QComboBox;
        // Entry 0 stands for no fixed driver, and SelectedODBCDriver turns it into an empty name.
        cbMSSQLODBCDriver->addItem("< Auto >");
        for (const std::string& driver : HLDBMSSQLODBCDrivers())
            cbMSSQLODBCDriver->addItem(QString::fromStdString(driver));
        form->insertRow(form->rowCount() - 1, "Treiber", cbMSSQLODBCDriver);
        // Connected after the list is filled, so adding the entries does not ask the question
        // about the compatibility setting.
        HLConnect(cbMSSQLODBCDriver, &QComboBox::currentIndexChanged, this, [this] { ODBCDriverChosen(); });
        lbDrivernameMSSQL = new QLabel(QString::fromStdString(HLDBDriverLabelText(std::string())));
        form->addRow(lbDrivernameMSSQL);
    }
    if (kind == kHLDBKindPostgreSQL) {
        auto* note = new QPlainTextEdit(QString::fromUtf8("Bitte installieren Sie die PostgreSQL-Clientbibliothek\n"
                                                          "(Paket \"libpq5\") auf diesem Rechner:\n\n"
                                                          " - libpq.so.5"));
        note->setReadOnly(true);
        note->setMaximumHeight(90);
        // Stays hidden until a PostgreSQL test fails, and a successful test hides it again.
        note->setVisible(false);
        memPostgresDLLHint = note;
        form->addRow(note);
    }
    if (IsServerPage(kind)) {
        HLConnect(newButton, &QPushButton::clicked, this, [this, kind] { NewServerDatabase(kind); });
        auto* addUser = new QPushButton("Benutzer anlegen");
        // The row is now test, connect, new, stretch, light. Position 3 puts this button right
        // after the one for a new database and before the stretch.
        buttons->insertWidget(3, addUser);
        AddUserButtons[kind] = addUser;
        auto* menu = new QMenu(addUser);
        // The number given to AddSQLUser selects the kind of login: 1 for the central user, 2 for
        // the program updates and 3 for WINLOGON, which only the SQL Server page offers.
        HLConnect(menu->addAction("Zentralen SQL-Benutzer anlegen"), &QAction::triggered, this,
                  [this] { AddSQLUser(1); });
        HLConnect(menu->addAction("SQL-Benutzer für Programm-Updates anlegen"), &QAction::triggered, this,
                  [this] { AddSQLUser(2); });
        if (kind == kHLDBKindMSSQL)
            HLConnect(menu->addAction("SQL-Benutzer für WINLOGON anlegen"), &QAction::triggered, this,
                      [this] { AddSQLUser(3); });
        addUser->setMenu(menu);
    } else if (kind == kHLDBKindFirebird) {
        HLConnect(newButton, &QPushButton::clicked, this, [this] { NewFirebirdDatabase(); });
    }
    if (kind == kHLDBKindSQLite) {
        HLConnect(newButton, &QPushButton::clicked, this, [this] { NewSQLiteDatabase(); });
        fCompress = new QPushButton("Komprimieren / Reparieren");
        // This page has no test button, so its row is connect, new, stretch, and position 2 is the
        // place before the stretch.
        buttons->insertWidget(2, fCompress);
        HLConnect(fCompress, &QPushButton::clicked, this, [this] { CompressSQLite(); });
    } else if (kind == kHLDBKindAccess) {
        // No click handler is connected for this kind, and UpdateControls keeps the button
        // disabled. The hint tells the user why.
        newButton->setToolTip("Access-Datenbanken können auf diesem System nicht angelegt werden.");
    }
    return box;
}

// Copies the model into the widgets. Without the flag, setting the title would already run
// TakeControls, which would read the old description and fields back into the model before they
// were shown, and the loaded values would be lost.
void TfrmDBConnectionConfig::ShowModel() {
    fNoEvents = true;
    edTitle->setText(QString::fromStdString(fModel.Title));
    edDescription->setText(QString::fromStdString(fModel.Description));
    chkbxDefault->setChecked(fModel.Default);
    for (const TEditField& e : kEdits) Edits[e.Name]->setText(QString::fromStdString(fModel.Fields.*(e.Member)));
    for (const TCheckField& c : kChecks) Checks[c.Name]->setChecked(fModel.Fields.*(c.Member));
    // a radio button is unchecked by checking the other of its pair
    LoginRadios["rbSecuritySQL"]->setChecked(!fModel.Fields.MSSQLWindowsSecurity);
    // The same for the Firebird pair: with a stored false, only checking the partner takes the
    // mark away from the Windows button.
    LoginRadios["rbSecuritySQLFB"]->setChecked(!fModel.Fields.FBWindowsSecurity);
    if (cbProtocol) {
        const int protocol = fModel.Fields.MSSQLProtocol;
        // A stored number outside the list selects entry 0, the standard protocol.
        cbProtocol->setCurrentIndex(protocol >= 0 && protocol < cbProtocol->count() ? protocol : 0);
    }
    if (cbMSSQLODBCDriver) {
        const QString driver = QString::fromStdString(fModel.Fields.MSSQLODBCDriver);
        // An empty name selects the automatic entry. findText gives -1 for an unknown driver,
        // which is then added, so that saving does not silently change the configuration.
        int index = driver.isEmpty() ? 0 : cbMSSQLODBCDriver->findText(driver);
        if (index < 0) { // a driver of the configuration that is not installed here
            cbMSSQLODBCDriver->addItem(driver);
            index = cbMSSQLODBCDriver->count() - 1;
        }
        cbMSSQLODBCDriver->setCurrentIndex(index);
    }
    // The look-up first avoids creating an empty entry in Radios for a kind that has no button.
    if (Radios.count(fModel.Kind)) Radios[fModel.Kind]->setChecked(true);
    // Must be lowered before the call below, which returns at once while it is set.
    fNoEvents = false;
    UpdateControls();
}

// The question comes only from a change by the user, not from ShowModel. Agreeing checks the MARS
// box, refusing leaves it alone, and the controls are updated in both cases.
void TfrmDBConnectionConfig::ODBCDriverChosen() {
    if (fNoEvents) return;
    const std::string driver = SelectedODBCDriver();
    if (HLDBMARSRecommended(driver, Checks["chkbxMSSQLMARS"]->isChecked()) &&
        HLShowQuestionOnForm(this, HLDBMARSQuestionText(driver), "Kompatibilitätseinstellung"))
        Checks["chkbxMSSQLMARS"]->setChecked(true);
    UpdateControls();
}

std::string TfrmDBConnectionConfig::SelectedODBCDriver() const {
    // An index of 0 is the automatic choice and -1 is no choice. Both give an empty name, as does
    // a hidden box.
    if (!cbMSSQLODBCDriver || cbMSSQLODBCDriver->isHidden() || cbMSSQLODBCDriver->currentIndex() <= 0)
        return std::string();
    return cbMSSQLODBCDriver->currentText().toStdString();
}

// The reverse of ShowModel. It has to run before the model is asked for parameters, since the
// model does not see the widgets. The kind is not read here because KindChosen has already stored
// it.
void TfrmDBConnectionConfig::TakeControls() {
    fModel.Title = edTitle->text().toStdString();
    fModel.Description = edDescription->text().toStdString();
    fModel.Default = chkbxDefault->isChecked();
    for (const TEditField& e : kEdits) fModel.Fields.*(e.Member) = Edits[e.Name]->text().toStdString();
    for (const TCheckField& c : kChecks) fModel.Fields.*(c.Member) = Checks[c.Name]->isChecked();
    if (cbMSSQLODBCDriver) fModel.Fields.MSSQLODBCDriver = SelectedODBCDriver();
    // A box without a selection has index -1, which is stored as 0, the standard protocol.
    if (cbProtocol) fModel.Fields.MSSQLProtocol = std::max(0, cbProtocol->currentIndex());
    // The model does not hold the connection itself, so it is told the present state before
    // Controls() is asked.
    fModel.LocalConnected = fLocal->Connected();
}

// Runs after changes by the user and after actions. It reads the widgets first, so the model's
// answer fits what is on the screen. While fNoEvents is set it does nothing, and the code that set
// the flag has to call it afterwards.
void TfrmDBConnectionConfig::UpdateControls() {
    if (fNoEvents) return;
    TakeControls();
    if (fPageOf.count(fModel.Kind)) Pages->setCurrentIndex(fPageOf[fModel.Kind]);
    for (auto& [kind, radio] : Radios) {
        QFont f = radio->font();
        f.setBold(kind == fModel.Kind);
        radio->setFont(f);
    }
    const THLDBConfigControls c = fModel.Controls();
    if (ConnectButtons.count(fModel.Kind)) ConnectButtons[fModel.Kind]->setEnabled(c.ConnectEnabled);
    if (fCompress) fCompress->setEnabled(fModel.Kind == kHLDBKindSQLite && c.CompressEnabled);
    // The buttons of the pages that are not shown are disabled, so only those of the current kind
    // can act.
    for (auto& [kind, button] : TestButtons) button->setEnabled(kind == fModel.Kind && c.TestEnabled);
    for (auto& [kind, button] : NewDatabaseButtons) {
        button->setVisible(c.NewDatabaseVisible);
        // Access stays disabled whatever the model answers, because its button has no action here.
        button->setEnabled(kind == fModel.Kind && kind != kHLDBKindAccess && c.NewDatabaseEnabled);
    }
    for (auto& [kind, button] : AddUserButtons) {
        // The model decides about the visibility for SQL Server only. The other server pages show
        // the button, and it is merely enabled or disabled.
        button->setVisible(kind != kHLDBKindMSSQL || c.CreateUserVisible);
        button->setEnabled(kind == fModel.Kind && c.CreateUserEnabled);
    }
    QFont bold = chkbxDefault->font();
    bold.setBold(chkbxDefault->isChecked());
    chkbxDefault->setFont(bold);
    edTitle->setStyleSheet(c.TitleValid ? kValid : kError);
    // The names of the fields that are coloured by validity. The file kinds have only the first
    // one, and for Firebird both stay null, so its fields are not coloured.
    const char* server = nullptr;
    const char* database = nullptr;
    switch (fModel.Kind) {
    case kHLDBKindSQLite:
        server = "edFilenameSQLite";
        break;
    case kHLDBKindAccess:
        server = "edFilenameAccess";
        break;
    case kHLDBKindMSSQL:
        server = "cbServerMSSQL";
        database = "cbDatabasenameMSSQL";
        break;
    case kHLDBKindMySQL:
        server = "edServerMySQL";
        database = "cbDatabasenameMySQL";
        break;
    case kHLDBKindPostgreSQL:
        server = "edServerPostgreSQL";
        database = "cbDatabasenamePostgreSQL";
        break;
    default:
        break;
    }
    if (server) Edits[server]->setStyleSheet(c.ServerOrFileValid ? kValid : kError);
    if (database) Edits[database]->setStyleSheet(c.DatabaseNameValid ? kValid : kError);
}

// Opens fLocal with the values from the dialog and reports the outcome. The result is the state of
// the connection and not whether a message was shown. With CheckPatchlevel set, a database that is
// not brought up to the program's level gives false.
bool TfrmDBConnectionConfig::Connect() {
    if (!PortReads(fModel.Kind)) return false;
    TakeControls();
    const THLDBKind kind = fModel.Kind;
    // The methods that create a database call this directly, so the button's state is checked here
    // as well. They run UpdateControls first, because the button may still be disabled from before
    // the database existed.
    if (ConnectButtons.count(kind) && !ConnectButtons[kind]->isEnabled()) return false;
    BeginWaitCursor();
    // Declared outside the try block because the error text for Access needs it.
    std::string params;
    try {
        params = fModel.BuildParams();
        // The connection may still be open from an earlier attempt, so it is closed before it gets
        // new parameters.
        fLocal->Close();
        fLocal->SetParamsText(params);
        fLocal->Open();
        // A database below the program's level is brought up to it (after the question) before it counts as
        // connected; a refused or failed upgrade ends here without a message.
        if (fModel.CheckPatchlevel && fLocal->Connected() &&
            !HLDBApplyPatchLevels(fLocal.get(), nullptr, true, this, false, false)) {
            EndWaitCursor();
            return false;
        }
        if (fLocal->Connected()) {
            const bool files = kind == kHLDBKindAccess || kind == kHLDBKindSQLite;
            // The right to create tables and alter them is asked of a server only. For the file
            // kinds it is left out and stays false.
            const bool rights =
                !files && CheckDDLRights(fLocal.get(), hlddlCreateTable | hlddlAlterPatchlog, false, true);
            if (lbDrivernameMSSQL && kind == kHLDBKindMSSQL)
                lbDrivernameMSSQL->setText(QString::fromStdString(HLDBDriverLabelText(fLocal->DriverDLLname())));
            // The wait cursor is taken away while the message waits for an answer and is set again
            // afterwards, so that the single end below the try block still has its partner. The
            // error branch does the same.
            EndWaitCursor();
            HLShowInfoMessageOnForm(
                this, HLDBConnectSucceededText(kind, fModel.ConnectTarget(), fLocal->DriverDLLname(), rights),
                kHLDBConnectedCaption, std::string(), "icoOK");
            BeginWaitCursor();
        }
    } catch (const std::exception& e) {
        EndWaitCursor();
        if (kind == kHLDBKindAccess) {
            // For Access an error is reported only when no connection came about. The other kinds
            // report any exception.
            if (!fLocal->Connected())
                HLShowErrorMessageOnForm(this, HLDBConnectionErrorText(e.what(), params), kHLDBConnectFailedCaption);
        } else {
            HLShowErrorMessageOnForm(this, HLDBConnectFailedText(fLocal->ParamsText(), e.what()),
                                     kHLDBConnectFailedCaption);
        }
        BeginWaitCursor();
    }
    // Repeated here so that the label also names the driver after a failed attempt, which did not
    // reach the line inside the try block.
    if (lbDrivernameMSSQL && kind == kHLDBKindMSSQL)
        lbDrivernameMSSQL->setText(QString::fromStdString(HLDBDriverLabelText(fLocal->DriverDLLname())));
    EndWaitCursor();
    UpdateControls();
    return fLocal->Connected();
}

// A kind that has not been set yet counts as yellow. The look-up does not add an entry, so the
// method can stay const.
THLDBTestLight TfrmDBConnectionConfig::Light(THLDBKind kind) const {
    const auto it = fLights.find(kind);
    return it == fLights.end() ? THLDBTestLight::Yellow : it->second;
}

// The state is stored even when the kind has no label, so Light() can be asked in any case. The
// hint belongs to yellow only and is cleared for the results.
void TfrmDBConnectionConfig::SetLight(THLDBKind kind, THLDBTestLight light) {
    fLights[kind] = light;
    if (!Lights.count(kind)) return;
    Lights[kind]->setPixmap(LightPixmap(light));
    Lights[kind]->setToolTip(light == THLDBTestLight::Yellow ? QString::fromUtf8(kHLDBTestLightHint) : QString());
}

// The model corrects the name, and the field is written only when the text differs. That saves a
// needless textChanged and leaves the cursor where the user has it.
void TfrmDBConnectionConfig::NormalizeServerName() {
    TakeControls();
    fModel.NormalizeServerName();
    if (const char* edit = ServerEditOf(fModel.Kind)) {
        const QString server = QString::fromStdString(fModel.Server());
        if (Edits[edit]->text() != server) Edits[edit]->setText(server);
    }
}

// Tries the server with a connection of its own, so fLocal and its database stay as they are. The
// light turns yellow at the start and ends red or green. Calls for a page that is not the current
// one give false without a message.
bool TfrmDBConnectionConfig::Test(THLDBKind kind) {
    if (kind != fModel.Kind || !IsServerPage(kind)) return false;
    BeginWaitCursor();
    SetLight(kind, THLDBTestLight::Yellow);
    // Opening the connection blocks the event loop, so the yellow light has to be painted at once.
    repaint();
    // Must come before the parameters are built, so that the server tested is the one shown in the
    // field and named in the messages.
    NormalizeServerName();
    const std::string server = fModel.Server();
    const char* const names[] = {"adcMSSQLConnection", "adcMySQLConnection", "adcPostgreSQLConnection"};
    THLADConnection test;
    test.Name = names[kind == kHLDBKindMSSQL ? 0 : kind == kHLDBKindMySQL ? 1 : 2];
    test.SetCheckCreateRightsAfterConnect(false);
    std::string error;
    try {
        const std::string params = fModel.TestParams(GetProgramFileName());
        // Empty parameters stand for a port that is not a number. Throwing sends this case down
        // the same path as a failed connection, with the red light and the same message box.
        if (params.empty()) throw Exception("Die Portnummer ist keine Zahl.");
        test.SetParamsText(params);
        test.Open();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (kind == kHLDBKindMSSQL && lbDrivernameMSSQL)
        lbDrivernameMSSQL->setText(QString::fromStdString(HLDBDriverLabelText(test.DriverDLLname())));
    // The state of the connection decides, not the error text, which only explains the failure.
    if (!test.Connected()) {
        SetLight(kind, THLDBTestLight::Red);
        if (kind == kHLDBKindPostgreSQL) memPostgresDLLHint->setVisible(true);
        EndWaitCursor();
        HLShowErrorMessageOnForm(this, HLDBTestFailedText(kind, server, error), kHLDBTestFailedCaption);
        return false;
    }
    std::string version;
    if (kind == kHLDBKindMySQL) {
        HLDBCheckMySQLPasswordLifetime(this, &test);
        version = HLDBMySQLVersionText(&test, false);
    }
    SetLight(kind, THLDBTestLight::Green);
    const bool rights = CheckDDLRights(&test, hlddlCreateDatabase, false, true);
    if (kind == kHLDBKindPostgreSQL) memPostgresDLLHint->setVisible(false);
    // The text is put together while the connection is still open, and the connection is closed
    // before the message waits for the user.
    const std::string text = HLDBTestSucceededText(kind, server, test.DriverDLLname(), version, rights);
    test.Close();
    EndWaitCursor();
    HLShowInfoMessageOnForm(this, text, kHLDBConnectedCaption, std::string(), "icoOK");
    return true;
}

// Runs each time one of the database boxes is opened. It does nothing for a page that is not shown
// or for a port that cannot be read.
void TfrmDBConnectionConfig::FillDatabaseNames(THLDBKind kind) {
    static const std::map<THLDBKind, const char*> kBoxes = {{kHLDBKindMSSQL, "cbDatabasenameMSSQL"},
                                                            {kHLDBKindMySQL, "cbDatabasenameMySQL"},
                                                            {kHLDBKindPostgreSQL, "cbDatabasenamePostgreSQL"}};
    if (!kBoxes.count(kind) || kind != fModel.Kind || !PortReads(kind)) return;
    NormalizeServerName();
    QComboBox* box = Combos[kBoxes.at(kind)];
    // The list is built anew, so the typed name is kept here and put back below, even when the
    // server does not list it.
    const QString current = box->currentText();
    const std::vector<std::string> names = ListDatabases(kind, fModel.Fields);
    // Clearing and filling change the text of the box. The flag keeps these steps from copying an
    // empty or wrong database name into the model.
    fNoEvents = true;
    box->clear();
    for (const std::string& name : names) box->addItem(QString::fromStdString(name));
    // Adding to an empty box selects the first entry, which would replace the user's text with the
    // first database of the server. The selection is removed before the text is restored.
    box->setCurrentIndex(-1);
    box->setEditText(current);
    fNoEvents = false;
    UpdateControls();
}

void TfrmDBConnectionConfig::SearchMSSQLServers() {
    QComboBox* box = Combos["cbServerMSSQL"];
    BeginWaitCursor();
    QToolTip::showText(mapToGlobal(rect().center()), "Suche MS-SQL Datenbankserver. Bitte warten ...", this);
    const std::vector<std::string> servers = FindMSSQLServers();
    // The menu is made once and emptied on later searches. Emptying also deletes the old entries
    // that the menu owns, so they do not pile up.
    if (!pmSQLServer) pmSQLServer = new QMenu(this);
    pmSQLServer->clear();
    for (const std::string& server : servers) {
        QAction* item = pmSQLServer->addAction(QString::fromStdString(server));
        item->setToolTip(item->text());
        // The entry may be captured as a pointer because its handler lives only as long as the
        // entry itself.
        HLConnect(item, &QAction::triggered, this, [this, box, item] {
            box->setEditText(item->text());
            box->lineEdit()->selectAll();
            box->hidePopup();
            UpdateControls();
        });
    }
    QToolTip::hideText();
    EndWaitCursor();
    // Opened below the box, in the place of its own list, and only after the hint and the wait
    // cursor are gone.
    pmSQLServer->popup(box->mapToGlobal(QPoint(0, box->height())));
}

// The question comes before any work on the file. The size is read before and after, and it is
// reported only when the compaction succeeded. A failure gives no message here.
void TfrmDBConnectionConfig::CompressSQLite() {
    TakeControls();
    const std::string file = fModel.Fields.SQLiteFile;
    if (!HLShowQuestionOnForm(this, "Wollen Sie die Datenbank jetzt reparieren und komprimieren?",
                              "Datenbank komprimieren"))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::int64_t before = GetFileSize64(file);
    const bool ok = CompactSQLiteDatabase(this, file);
    QApplication::restoreOverrideCursor();
    UpdateControls();
    if (ok)
        HLShowInfoMessageOnForm(this,
                                Format("Datenbank \"%s\" wurde repariert und komprimiert.\r\n\r\nAlte Größe der "
                                       "Datenbank %s\r\nNeue Größe der Datenbank %s",
                                       file, FormatByteSize(before), FormatByteSize(GetFileSize64(file))),
                                "Datenbank komprimieren");
}

// Settles the file name, asks, removes an existing file after a second question, creates the
// database and connects to it. An exception during creation and a false answer lead to the same
// error message.
void TfrmDBConnectionConfig::NewSQLiteDatabase() {
    static const char* const kCaption = "SQLite-Datenbank erstellen";
    static const char* const kDefaultName = "hl.sqlite";
    TakeControls();
    std::string file = fModel.Fields.SQLiteFile;
    if (file.empty()) {
        file = AskNewSQLiteFile(std::filesystem::current_path().string() + "/" + kDefaultName);
        if (file.empty()) return;
    }
    // With "/daten/kunden" or "/daten/kunden/" the file becomes "/daten/kunden/hl.sqlite". A name
    // such as "/daten/kunden.sqlite" is used as it stands.
    if (std::filesystem::path(file).extension().empty()) // a name without extension names a folder
        file = (file.back() == '/' ? file : file + "/") + kDefaultName;
    // The completed name is shown before the question, so the user sees the full path in the
    // field. It stays there when the answer is no.
    fModel.Fields.SQLiteFile = file;
    ShowModel();
    if (!HLShowQuestionOnForm(this,
                              Format("Wollen Sie jetzt die neue SQLite-Datenbank\r\n\r\n\"%s\"\r\n\r\nerzeugen?", file),
                              kCaption, std::string(), 0, "icoDBPatch"))
        return;
    if (FileExists(file)) {
        if (!HLShowQuestionOnForm(
                this,
                Format("Datenbank \"%s\" ist bereits vorhanden.\r\rWollen Sie die bestehende Datenbank löschen?", file),
                "Datenbank besteht bereits", std::string(), 0, "icoDelete"))
            return;
        // The program's main connection may be using this very file. It is closed before the file
        // is deleted, and so is the dialog's own connection.
        if (adcMain && SameText(HLDBParamsValue(adcMain->ParamsText(), "Database"), file)) adcMain->Close();
        fLocal->Close();
        std::error_code ignored;
        // A failed deletion does not throw. Whether the database could be made is decided by the
        // creation that follows.
        std::filesystem::remove(file, ignored);
    }
    bool created = false;
    try {
        created = CreateSQLiteDatabase(this, file, fModel.Fields.SQLiteUser, fModel.Fields.SQLitePassword);
    } catch (const std::exception&) {
        created = false;
    }
    if (created) {
        UpdateControls(); // the file exists now: "Verbinden" is enabled
        Connect();
    } else
        HLShowErrorMessageOnForm(this, Format("Die Datenbank \"%s\" konnte nicht erstellt werden.", file), kCaption);
    UpdateControls();
}

// Connects to the server without naming a database, since the new one does not exist yet. SQL
// Server then has its own path with a folder for the files, while MySQL and PostgreSQL share the
// rest. After success the dialog connects to the new database and reports it through Connect().
void TfrmDBConnectionConfig::NewServerDatabase(THLDBKind kind) {
    if (!PortReads(kind)) return;
    TakeControls();
    if (kind != fModel.Kind) return;
    static const std::map<THLDBKind, const char*> kCaptions = {{kHLDBKindMSSQL, "MS-SQL-Datenbank erstellen"},
                                                               {kHLDBKindMySQL, "MySQL-Datenbank erstellen"},
                                                               {kHLDBKindPostgreSQL, "PostgreSQL-Datenbank erstellen"}};
    const std::string database = fModel.DatabaseName();
    // The check comes before the first question and before fLocal is closed, so an invalid name
    // changes nothing.
    if (!HLDBIsValidDatabaseName(database, true)) return;
    if (!HLShowQuestionOnForm(this, HLDBNewServerDatabaseQuestion(kind, database, fModel.Server()), kCaptions.at(kind),
                              std::string(), 0, "icoDBPatch"))
        return;
    const auto finish = [this] { UpdateControls(); };
    fLocal->Close();
    if (!HLDBConnect(fModel.NewDatabaseParams(std::string()), fLocal.get())) return finish();
    if (kind == kHLDBKindMSSQL) {
        if (HLDBDatabaseExists(database, fLocal.get())) {
            if (!HLShowQuestionOnForm(this, HLDBDatabaseExistsText(kind, database), "Datenbank besteht bereits",
                                      std::string(), 0, "icoDelete"))
                return;
            // The statement comes with separate parameters, and both are passed on to the
            // execution. This point is reached only after the user agreed to delete the existing
            // database.
            const THLDBMSSQLStatement drop = HLDBMSSQLDropDatabaseStatement(database);
            BeginWaitCursor();
            HLDBExecSql(fLocal.get(), drop.SQL, drop.Params, true, nullptr);
            EndWaitCursor();
        }
        // The folder of the master database's file (a path on the server) holds the new database's files.
        std::string folder;
        try {
            // The folder is optional. When the query fails or gives no row, it stays empty and the
            // creation goes on without it.
            if (THLDBQueryPtr q = HLDBOpenSql(
                    fLocal.get(), "SELECT filename FROM master..sysdatabases WHERE name LIKE 'master'", false);
                q && !q->Eof())
                folder = Trim(q->FieldByName("filename").AsString());
        } catch (const std::exception&) {
            folder.clear();
        }
        // Both separators are searched for, because the path is in the form of the server's
        // system. "C:\Data\master.mdf" gives "C:\Data", and a text without a separator gives an
        // empty folder.
        const std::size_t slash = folder.find_last_of("\\/");
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
        // Built before the connection is closed and handed over as text, because the creation does
        // not get fLocal.
        const std::string server = fModel.NewDatabaseParams(std::string());
        fLocal->Close();
        if (HLDBCreateDatabaseMSSQL(this, database, folder, server) &&
            HLDBConnect(fModel.NewDatabaseParams(database), fLocal.get())) {
            UpdateControls();
            Connect();
        }
        return finish();
    }
    // Checked before the question about an existing database, so nothing is dropped on a server
    // where a new one could not be created.
    if (!CheckDDLRights(fLocal.get(), hlddlCreateDatabase, false, true)) {
        // The result is the position of the button: 0 is the help entry, and only this one opens
        // the page.
        if (HLShowButtonsDialog("Sie haben nicht die notwendigen Datenbankzugangsrechte um die Datenbank zu "
                                "erstellen.\r\rBitte melden Sie sich mit erhöhten Rechten am SQL-Server an.",
                                "Datenbank erstellen", "icoDBPatch",
                                {"Weiterführende Informationen anzeigen", "Abbruch"}, 0, std::string(), 0, false,
                                std::string(), this) == 0)
            OpenAddress(HLDBGiveDBRightsHelpPage);
        return finish();
    }
    bool create = true;
    if (HLDBDatabaseExists(database, fLocal.get())) {
        const int answer = HLShowButtonsDialogIcon(
            HLDBDatabaseExistsText(kind, database), "Datenbank besteht bereits", THLTaskDialogIcon::Warning,
            {"Bestehende Datenbank verwenden", "Bestehende Datenbank löschen", "&Abbrechen"}, 0, std::string(), 0,
            false,
            "Hier sollten Sie nur dann über eine bestehende Datenbank installieren wenn Sie keine CREATE-Rechte für "
            "den "
            "Server haben. z.B. auf einem gehosteten Remote-Server.",
            nullptr, this);
        // The answers follow the order of the buttons: 0 keeps the existing database and skips the
        // creation, 1 drops it and creates it anew, and 2 ends without a change to the server.
        if (answer == 2) return;
        if (answer == 0) create = false;
        if (answer == 1) HLDBExecSql(fLocal.get(), HLDBDropServerDatabaseSQL(kind, database), true);
    }
    if (create && !HLDBExecSql(fLocal.get(), HLDBCreateServerDatabaseSQL(kind, database), true)) return finish();
    fLocal->Close();
    // The upgrade also runs for a database that was kept, so an older one reaches the program's
    // level. Only then are the logins offered and the connection reported.
    if (HLDBConnect(fModel.NewDatabaseParams(database), fLocal.get()) &&
        HLDBApplyPatchLevels(fLocal.get(), nullptr, false, this, false, false)) {
        const THLDBSQLLoginSettings logins = HLDBSQLLoginSettings();
        // The login for updates is offered only when the offer of the central one returned true.
        if (HLDBOfferSQLLogin(fLocal.get(), this, logins.CentralUser, logins.CentralPassword, database, false))
            HLDBOfferSQLLogin(fLocal.get(), this, logins.UpdateUser, logins.UpdatePassword, database, true);
        UpdateControls();
        Connect();
    }
    finish();
}

// An empty or unreadable port becomes 3050, the usual port of Firebird. fLocal is closed only
// after the creation succeeded, so a failed attempt leaves the present connection alone.
void TfrmDBConnectionConfig::NewFirebirdDatabase() {
    if (!PortReads(kHLDBKindFirebird)) return;
    TakeControls();
    const THLDBConfigFields& f = fModel.Fields;
    int port = 0;
    if (!TryStrToInt(Trim(f.FBPort), port)) port = 3050;
    if (CreateFirebirdDatabase(this, f.FBServer, f.FBDatabase, f.FBUser, f.FBPassword, !f.FBWindowsSecurity, port)) {
        fLocal->Close();
        if (HLDBConnect(fModel.BuildParams(), fLocal.get())) {
            UpdateControls();
            Connect();
        }
    }
    UpdateControls();
}

// Needs the open connection of the dialog, so the user has to connect first. Cancelling one of the
// input boxes ends the method before a login is created.
void TfrmDBConnectionConfig::AddSQLUser(int entry) {
    TakeControls();
    if (!fLocal->Connected()) {
        HLShowInfoMessageOnForm(this, "Sie müssen sich erst mit der Datenbank verbinden.",
                                "Datenbankverbindung nicht hergestellt", std::string(), "icoInfo");
        return;
    }
    const std::string database = fModel.DatabaseName();
    // WINLOGON takes the name of a Windows account, so there is no question for a password and an
    // empty one is passed on.
    if (entry == 3) {
        std::string account;
        if (HLShowInputDialogOnForm(this, "SQL-Benutzer für WINLOGON anlegen", "Domain\\Loginname", account, false,
                                    250))
            CreateSQLLogin(fLocal.get(), this, account, std::string(), database, true, true, false);
        return;
    }
    // The proposed name depends on the entry, "hluser" for 1 and "hlupdate" for 2, and can be
    // changed in the box. The entry decides again in the last argument of the call below, whatever
    // name was typed.
    std::string login = entry == 1 ? "hluser" : "hlupdate";
    if (!HLShowInputDialogOnForm(this, "Zentralen SQL-Benutzer anlegen", "Benutzername", login, false, 250)) return;
    std::string password;
    if (!HLShowInputDialogOnForm(this, "Zentralen SQL-Benutzer anlegen", "Passwort", password, true, 250)) return;
    CreateSQLLogin(fLocal.get(), this, login, password, database, false, true, entry == 2);
}

// The model gets the new kind before the update, which shows the matching page and sets its
// buttons. The focus comes after that, because it needs a field that is visible and enabled.
void TfrmDBConnectionConfig::KindChosen(THLDBKind kind) {
    fModel.Kind = kind;
    UpdateControls();
    const char* first = kind == kHLDBKindSQLite     ? "edFilenameSQLite"
                        : kind == kHLDBKindAccess   ? "edFilenameAccess"
                        : kind == kHLDBKindFirebird ? "cbServerFB"
                                                    : ServerEditOf(kind);
    if (first && Edits.count(first) && Edits[first]->isEnabled()) Edits[first]->setFocus();
    for (const auto& [k, radio] : Radios) {
        QFont font = radio->font();
        font.setBold(k == kind);
        radio->setFont(font);
    }
}

// Checks the port field of the given kind and answers true when the action may go on. Kinds
// without a port field pass, and so does an empty field, for which the default port is used. On a
// bad value the message is shown at the field.
bool TfrmDBConnectionConfig::PortReads(THLDBKind kind) {
    const char* name = kind == kHLDBKindMySQL        ? "edPortMySQL"
                       : kind == kHLDBKindPostgreSQL ? "edPortPostgreSQL"
                       : kind == kHLDBKindFirebird   ? "edPortFB"
                                                     : nullptr;
    if (!name || !Edits.count(name)) return true;
    QLineEdit* edit = Edits[name];
    const std::string text = Trim(edit->text().toStdString());
    if (text.empty()) return true;
    double port = 0;
    // An empty message means that the text was read as a whole number from 1 to 65535. With
    // "70000" the message is filled and the field keeps its text.
    const std::string message = HLReadNumberField(text, HLWholeNumberField(1, 65535), port);
    if (!message.empty()) {
        HLAnswerTypedInput(edit, message);
        return false;
    }
    // The number read is written back in plain digits, so the field shows exactly the value that
    // will be used.
    edit->setText(QString::number(static_cast<int>(port)));
    return true;
}

// Lets the model check and store the configuration. fResult is set only on success, so after a
// failure it does not hold parameters that were refused.
bool TfrmDBConnectionConfig::Save() {
    if (!PortReads(fModel.Kind)) return false;
    TakeControls();
    // With numbered configurations the selected position is the number to save under. When the box
    // is not visible, the number the model already has is kept.
    fModel.ConfigID = cbConfigID->isVisible() ? cbConfigID->currentIndex() : fModel.ConfigID;
    std::string params;
    const std::string error = fModel.Save(params);
    if (!error.empty()) {
        const THLDBKind kind = HLDBGetDatabaseTypeFromParams(params);
        // Separates the case where only the file or database name is missing. That case gets its
        // own caption, and the focus moves to the field to be filled in. Empty parameters and
        // other errors are shown as plain information.
        const bool noFile = !params.empty() && HLDBParamsValue(params, "Database").empty() &&
                            (kind == kHLDBKindAccess || kind == kHLDBKindSQLite || kind == kHLDBKindPostgreSQL);
        if (noFile) {
            HLShowInfoMessageOnForm(this, error, "Datenbank-Konfiguration unvollständig", std::string(), "icoShield");
            const char* field = kind == kHLDBKindAccess   ? "edFilenameAccess"
                                : kind == kHLDBKindSQLite ? "edFilenameSQLite"
                                                          : "cbDatabasenamePostgreSQL";
            Edits[field]->setFocus();
        } else {
            HLShowInfoMessageOnForm(this, error, std::string(), std::string(), "icoInfo");
        }
        return false;
    }
    fResult = params;
    return true;
}

// Runs the dialog and returns whether it was confirmed. The title names the configuration, while
// headerTitle replaces the heading of the dialog only when it is not empty.
bool ShowDBConnectionConfig(QWidget* owner, const std::string& iniFileName, std::string& params, bool reconnect,
                            const std::string& title, int configID, bool showIniFile, bool checkPatchlevel,
                            const std::string& headerTitle) {
    TfrmDBConnectionConfig dialog(iniFileName, params, checkPatchlevel, configID, owner, title);
    if (!headerTitle.empty()) dialog.Header()->SetTitel(QString::fromStdString(headerTitle));
    dialog.lbInifilename->setVisible(showIniFile);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok) {
        params = dialog.ResultParams();
        // The main connection is closed and gets the new parameters, but it is not opened here.
        // The global database type is set together with them so that both fit each other.
        if (reconnect && adcMain) {
            adcMain->Close();
            adcMain->SetParamsText(params);
            HLDBDatabaseType = HLDBGetDatabaseTypeFromParams(params);
        }
    }
    // Also runs after a cancel, and then works on the parameters the caller passed in.
    params = HLDBConnectionConfigResult(params);
    return ok;
}

} // namespace hl
