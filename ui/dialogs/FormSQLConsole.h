#pragma once
// The SQL console: an administrator's window that runs typed SQL on the program's database and shows the result
// rows. Four SQL pages whose texts are kept per user, a menu of ready-made queries and of the SQL macros, the
// XML export and import of the data exchange (installed by the program), and a GUID generator. What may run and
// how is decided by ui/dialogs/FormSQLConsoleRules.h.
#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace hl {

class THLADConnection;
class TqdWizardheader;

// The XML export of a query's rows under a table name and the XML import of tables; the program that has the data
// exchange installs them (none: the menu items are disabled).
struct THLSQLConsoleXMLExchange {
    std::function<void(QWidget* owner, THLADConnection& connection, const std::string& sql, const std::string& table)>
        Export;
    std::function<void(QWidget* owner, THLADConnection& connection)> Import;
};
void HLSetSQLConsoleXMLExchange(THLSQLConsoleXMLExchange exchange);

class TfrmSQLConsole : public QDialog {
    Q_OBJECT
public:
    TfrmSQLConsole(QWidget* owner, bool readOnly, THLADConnection* connection);
    ~TfrmSQLConsole() override;

    TqdWizardheader* dialogheader;
    QGroupBox *gbSQL, *gbResult;
    QTabWidget* pcSQL;
    std::array<QPlainTextEdit*, 4> memSQL{};
    QPushButton *btnExecute, *btnQuery, *btnExportQueryXML, *btnCreateGUID;
    QSplitter* spSplitter;
    QTableView* dbgrResult;
    QPushButton *btnClose, *btnHelp;
    QMenu *pmQuery, *pmImportExport, *pmGrid;
    QAction *actExportXML, *actImportXML;
    std::function<void(const std::string& topic)> OnHelp;

    bool ReadOnly() const { return fReadOnly; }
    QPlainTextEdit* ActiveMemo() const;
    // Runs the active memo's text (tidied first).
    void Execute();
    // Puts the text into the active memo and runs it.
    void ExecuteText(const std::string& sql);
    void Displaystatus();
    int ResultRows() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void ReadSettings();
    void WriteSettings();
    THLADConnection& Connection() const;
    bool fReadOnly;
    THLADConnection* fConnection;
    QStandardItemModel* fModel;
    bool fSettingsWritten = false;
};

// Shows the console modally for the owner; with a text, that text is put into page 1 and run at once. Without a
// connection the program's database connection is used.
void ShowSQLConsole(QWidget* owner, const std::string& sql, bool readOnly, THLADConnection* connection = nullptr);

} // namespace hl
