#pragma once
// The SQL console: an administrator's window that runs typed SQL on the program's database and shows the result
// rows. Four SQL pages whose texts are kept per user, a menu of ready-made queries and of the SQL macros, the
// XML export of a query's rows under a table name and the XML import of tables (the data exchange's, each file
// chosen in its file dialog), and a GUID generator. What may run and
// how is decided by ui/dialogs/FormSQLConsoleRules.h.
#include "funcs/HLFuncsManualURLs.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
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

struct THLDesktopContext;
class THLADConnection;
class THLADQuery;
class TqdWizardheader;

class TfrmSQLConsole : public QDialog {
    Q_OBJECT
public:
    // The console works on the connection given, else on the context's; its XML import writes as the context's
    // user may (without a context: the program's logged-in user on the program's connection).
    TfrmSQLConsole(QWidget* owner, bool readOnly, THLADConnection* connection,
                   std::shared_ptr<const THLDesktopContext> context = {});
    ~TfrmSQLConsole() override;

    TqdWizardheader* dialogheader;
    QGroupBox *gbSQL, *gbResult;
    QTabWidget* pcSQL;
    std::array<QPlainTextEdit*, 4> memSQL{};
    QPushButton *btnExecute, *btnQuery, *btnExportQueryXML, *btnCreateGUID;
    QSplitter* spSplitter;
    QTableView* dbgrResult;
    // The navigator under the grid (hidden in the read-only mode): the result rows are edited in the grid.
    QWidget* paNavigator;
    QPushButton *btnAdd, *btnDelete, *btnPost, *btnCancel;
    QPushButton *btnClose, *btnHelp;
    QMenu *pmQuery, *pmImportExport, *pmGrid;
    QAction *actExportXML, *actImportXML, *actSetNull;
    // The program's help system ("Hilfe" and F1): the manual's page; "Hilfe" is disabled while it is not offered.
    std::function<void(const std::string& topic)> OnHelp = HLOpenManualPage;

    bool ReadOnly() const { return fReadOnly; }
    QPlainTextEdit* ActiveMemo() const;
    // Runs the active memo's text (tidied first).
    void Execute();
    // Puts the text into the active memo and runs it.
    void ExecuteText(const std::string& sql);
    void Displaystatus();
    int ResultRows() const;
    // The open result (null without one), which the grid edits.
    THLADQuery* ResultQuery() const { return fQuery.get(); }
    void Append();
    void Post();
    void CancelEdit();
    void DeleteRow();
    // "Feldwert auf NULL setzen": the grid's selected field becomes NULL.
    void SetFieldNull();
    // "Exportieren in XML": the active memo's query under the table name asked for, into the file chosen.
    void ExportXML();
    // "Importieren aus XML": the tables of the XML file chosen, written as the context's user may.
    void ImportXML();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void ReadSettings();
    void WriteSettings();
    THLADConnection& Connection() const;
    void CellEdited(int row, int column, const std::optional<std::string>& text);
    // The model's row from the query's current fields.
    void ShowQueryRow(int row);
    // Runs a step of editing; a database failure is shown as "SQL-Fehler". False on a failure.
    bool Try(const std::function<void()>& step);
    bool fReadOnly;
    THLADConnection* fConnection;
    std::shared_ptr<const THLDesktopContext> fContext;
    QStandardItemModel* fModel;
    std::unique_ptr<THLADQuery> fQuery;
    bool fFilling = false;
    bool fSettingsWritten = false;
};

// Shows the console modally for the owner; with a text, that text is put into page 1 and run at once. Without a
// connection the context's is used.
void ShowSQLConsole(QWidget* owner, const std::string& sql, bool readOnly, THLADConnection* connection,
                    std::shared_ptr<const THLDesktopContext> context = {});

} // namespace hl
