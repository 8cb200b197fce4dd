/*
 * Runs SQL typed on four pages and shows the resulting rows in a grid where they can be edited.
 * The constructor builds and wires the widgets and restores the saved texts; Execute passes the
 * active page's text to HLSQLConsoleRun, copies the returned texts into fModel and keeps the open
 * query in fQuery. Grid row r then stands for the query's record r + 1: a changed cell goes
 * through CellEdited into the query, and ShowQueryRow brings the stored values back into the
 * cells. fFilling is raised while code writes cells, so that these writes are not taken for
 * typing. Displaystatus derives the state of the buttons and menu entries from the text, the mode
 * and the query.
 */
#include "ui/dialogs/FormSQLConsole.h"

#include "core/HLException.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsRegistry.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "exchange/qdXMLTables.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/dialogs/FormSQLConsoleRules.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace hl {

namespace {

// Registry section of the four SQL texts. The height of the SQL box is stored elsewhere, as a user
// parameter under kFormSection.
constexpr const char* kSection = "SQLConsole";
constexpr const char* kFormSection = "frmSQLConsole";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QPushButton* ToolButton(QWidget* parent, const char* caption, const char* hint) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setToolTip(QString::fromUtf8(hint));
    // In a QDialog a push button is an auto default button unless told otherwise, and Enter would
    // then click it while the user means to post a row.
    button->setAutoDefault(false);
    return button;
}

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter. Further
// modifiers do not matter, so Ctrl+Shift+Enter counts too.
bool IsCtrlEnter(const QKeyEvent* event) {
    return (event->modifiers() & Qt::ControlModifier) &&
           (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

} // namespace

TfrmSQLConsole::TfrmSQLConsole(QWidget* owner, bool readOnly, THLADConnection* connection,
                               std::shared_ptr<const THLDesktopContext> context)
    : QDialog(owner), fReadOnly(readOnly), fConnection(connection), fContext(std::move(context)) {
    setObjectName("frmSQLConsole");
    setWindowTitle("SQL-Konsole");
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTyp(itInfo);
    dialogheader->SetTitel("SQL-Konsole");
    dialogheader->SetText({"Hier können Sie SQL-Abfragen oder SQL-Kommandos auf die Datenbank ausführen."});
    layout->addWidget(dialogheader);

    spSplitter = new QSplitter(Qt::Vertical, this);
    gbSQL = new QGroupBox("&SQL-Kommando", spSplitter);
    gbSQL->setMinimumHeight(60);
    auto* sqlLayout = new QHBoxLayout(gbSQL);
    pcSQL = new QTabWidget(gbSQL);
    for (int i = 0; i < 4; ++i) {
        memSQL[i] = new QPlainTextEdit(pcSQL);
        memSQL[i]->setObjectName(QString("memSQL%1").arg(i + 1));
        memSQL[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The filter sees a key before the memo does, which lets Ctrl+Enter, F5 and Escape act on
        // the window instead of on the text.
        memSQL[i]->installEventFilter(this);
        memSQL[i]->setProperty("hlTabIsText", true); // statements are indented with Tab: no form field
        pcSQL->addTab(memSQL[i], QString("SQL %1").arg(i + 1));
        HLConnect(memSQL[i], &QPlainTextEdit::textChanged, this, &TfrmSQLConsole::Displaystatus);
    }
    // Connected after the pages are added: the first addTab already changes the current page, and
    // Displaystatus would then use buttons and actions that do not exist yet.
    HLConnect(pcSQL, &QTabWidget::currentChanged, this, &TfrmSQLConsole::Displaystatus);
    sqlLayout->addWidget(pcSQL, 1);
    auto* paToolbar = new QWidget(gbSQL);
    auto* tools = new QVBoxLayout(paToolbar);
    tools->setContentsMargins(0, 0, 0, 0);
    btnExecute = ToolButton(paToolbar, "&Ausführen", "Ausführen (Strg+Enter)");
    btnExecute->setEnabled(false);
    btnQuery = ToolButton(paToolbar, "Abfragen", "Standard SQL-Abfragen ausführen");
    btnExportQueryXML = ToolButton(paToolbar, "Import/Export", "Abfrage in XML exportieren");
    btnCreateGUID = ToolButton(paToolbar, "GUID erzeugen", "GUID erzeugen und in die Zwischenablage kopieren");
    for (QPushButton* b : {btnExecute, btnQuery, btnExportQueryXML, btnCreateGUID}) tools->addWidget(b);
    tools->addWidget(new QLabel("Ausführen = Strg+Enter", paToolbar));
    tools->addStretch(1);
    sqlLayout->addWidget(paToolbar);

    gbResult = new QGroupBox("&Ergebnismenge", spSplitter);
    auto* resultLayout = new QVBoxLayout(gbResult);
    dbgrResult = new QTableView(gbResult);
    fModel = new QStandardItemModel(dbgrResult);
    dbgrResult->setModel(fModel);
    dbgrResult->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                         : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed);
    dbgrResult->installEventFilter(this);
    dbgrResult->setWordWrap(true);
    dbgrResult->setCornerButtonEnabled(false); // the grid edits a row at a time: no selection of every cell
    dbgrResult->verticalHeader()->setDefaultSectionSize(19);
    // Limits how many rows are measured for a column's width, so that resizeColumnsToContents in
    // Execute stays quick on longer results.
    dbgrResult->horizontalHeader()->setResizeContentsPrecision(40);
    dbgrResult->setContextMenuPolicy(Qt::CustomContextMenu);
    resultLayout->addWidget(dbgrResult);
    paNavigator = new QWidget(gbResult);
    auto* navigator = new QHBoxLayout(paNavigator);
    navigator->setContentsMargins(0, 0, 0, 0);
    btnAdd = ToolButton(paNavigator, "Neu", "Neuen Datensatz hinzufügen");
    btnDelete = ToolButton(paNavigator, "Löschen", "Datensatz löschen");
    btnPost = ToolButton(paNavigator, "&Speichern", "Änderungen speichern");
    btnCancel = ToolButton(paNavigator, "Verwerfen", "Änderungen verwerfen");
    for (QPushButton* b : {btnAdd, btnDelete, btnPost, btnCancel}) navigator->addWidget(b);
    navigator->addStretch(1);
    paNavigator->setVisible(!readOnly);
    resultLayout->addWidget(paNavigator);
    spSplitter->addWidget(gbSQL);
    spSplitter->addWidget(gbResult);
    // Index 1 is the result box. It takes the height gained when the window grows, while the SQL
    // box keeps its own.
    spSplitter->setStretchFactor(1, 1);
    layout->addWidget(spSplitter, 1);

    auto* paButtons = new QWidget(this);
    auto* buttons = new QHBoxLayout(paButtons);
    buttons->addStretch(1);
    btnClose = ToolButton(paButtons, "Schließen", "");
    btnHelp = ToolButton(paButtons, "Hilfe", "");
    buttons->addWidget(btnClose);
    buttons->addWidget(btnHelp);
    layout->addWidget(paButtons);

    // Has to come before ReadSettings: filling the memos raises textChanged, and Displaystatus
    // then uses the actions created here.
    BuildMenus();
    HLConnect(btnExecute, &QPushButton::clicked, this, &TfrmSQLConsole::Execute);
    HLConnect(btnQuery, &QPushButton::clicked, this,
              [this] { pmQuery->popup(btnQuery->mapToGlobal(QPoint(0, btnQuery->height()))); });
    HLConnect(btnExportQueryXML, &QPushButton::clicked, this, [this] {
        pmImportExport->popup(btnExportQueryXML->mapToGlobal(QPoint(0, btnExportQueryXML->height())));
    });
    HLConnect(btnCreateGUID, &QPushButton::clicked, this,
              [] { QApplication::clipboard()->setText(Q(CreateGUIDString())); });
    HLConnect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnHelp, &QPushButton::clicked, this, [this] {
        if (HLHelpOffered(OnHelp)) OnHelp("sqlconsole");
    });
    HLConnect(btnAdd, &QPushButton::clicked, this, &TfrmSQLConsole::Append);
    HLConnect(btnDelete, &QPushButton::clicked, this, &TfrmSQLConsole::DeleteRow);
    HLConnect(btnPost, &QPushButton::clicked, this, &TfrmSQLConsole::Post);
    HLConnect(btnCancel, &QPushButton::clicked, this, &TfrmSQLConsole::CancelEdit);
    // The model raises itemChanged for text and colour set by code as well as for typing. Without
    // the test on fFilling, filling the grid would write every cell back into the query.
    HLConnect(fModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!fFilling) CellEdited(item->row(), item->column(), item->text().toStdString());
    });
    // The delegate commits the text before it closes the editor, so a changed value has already
    // passed through CellEdited when the row is posted here. Tab closes the editor with a
    // different hint and leaves the row open for its other fields.
    HLConnect(dbgrResult->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
              [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                  // Enter ends the cell's edit and posts the row
                  if (hint == QAbstractItemDelegate::SubmitModelCache && HLSQLConsoleNavigatorState(fQuery.get()).Post)
                      Post();
              });
    // The selection model belongs to the model set above, so this connection has to follow
    // setModel. Moving between cells of one row does not post; going from row 2 to row 3 does, if
    // an edit is pending.
    HLConnect(dbgrResult->selectionModel(), &QItemSelectionModel::currentChanged, this,
              [this](const QModelIndex& current, const QModelIndex& previous) {
                  // leaving an edited row posts it, as a data grid does
                  if (!fFilling && previous.isValid() && current.row() != previous.row() &&
                      HLSQLConsoleNavigatorState(fQuery.get()).Post)
                      Post();
                  Displaystatus();
              });
    HLConnect(dbgrResult, &QWidget::customContextMenuRequested, this,
              [this](const QPoint& at) { pmGrid->popup(dbgrResult->viewport()->mapToGlobal(at)); });
    ReadSettings();
    memSQL[0]->setFocus();
    Displaystatus();
}

// Covers a console that ends without a close event. If there was one, fSettingsWritten makes this
// call do nothing.
TfrmSQLConsole::~TfrmSQLConsole() {
    WriteSettings();
}

void TfrmSQLConsole::BuildMenus() {
    pmQuery = new QMenu(this);
    // The statement is built when the entry is chosen, not when the menu is. Connection() throws
    // without a database, so the window can still be created and the error comes up inside the
    // guarded handler.
    const auto query = [this](const char* caption, std::function<std::string()> sql) {
        pmQuery->addAction(QString::fromUtf8(caption), this, HLGuarded([this, sql] { ExecuteText(sql()); }));
    };
    query("Tabellennamen", [this] { return HLSQLConsoleTableNamesSQL(Connection().GetDatabaseType()); });
    query("Tabelleninfos", [this] { return HLSQLConsoleTableInfosSQL(Connection().GetDatabaseType()); });
    pmQuery->addSeparator();
    for (const char* table : {"USERS", "CLIENTS", "PROJECTS", "TIMES", "HISTORY"}) {
        // The statement is captured by value because it lives for one pass of the loop; "USERS"
        // gives "Select * from users".
        const std::string sql = "Select * from " + LowerCase(table);
        query(table, [sql] { return sql; });
    }
    pmQuery->addSeparator();
    query("MSSQL: DATABASE/USER/HOST", [] { return HLSQLConsoleMSSQLInfoSQL(); });
    pmQuery->addSeparator();
    QMenu* macros = pmQuery->addMenu("Variable einfügen");
    const struct {
        const char *Caption, *Macro;
    } items[] = {{"Heute", ":date"},
                 {"Gestern", ":yesterday"},
                 {"Diese Woche", ":thisweek"},
                 {"Dieser Monat", ":thismonth"},
                 {"Dieses Jahr", ":thisyear"},
                 {"Letzte Woche", ":lastweek"},
                 {"Letzten Monat", ":lastmonth"},
                 {"Letztes Jahr", ":lastyear"},
                 {nullptr, nullptr},
                 {"Angemeldeter Mitarbeiter", ":hluser_nr"},
                 {"Leere GUID (EmptyGuid)", ":emptyguid"}};
    for (const auto& item : items) {
        // The entry with null pointers stands for the separator between the time spans and the
        // remaining macros.
        if (!item.Caption) {
            macros->addSeparator();
            continue;
        }
        const QString macro = item.Macro;
        // The macro goes in at the cursor of the page active at the time of the click and replaces
        // a selection there.
        macros->addAction(QString::fromUtf8(item.Caption), this,
                          HLGuarded([this, macro] { ActiveMemo()->textCursor().insertText(macro); }));
    }

    pmImportExport = new QMenu(this);
    actImportXML = pmImportExport->addAction("Importieren aus XML", this, HLGuarded(this, &TfrmSQLConsole::ImportXML));
    actExportXML = pmImportExport->addAction("Exportieren in XML", this, HLGuarded(this, &TfrmSQLConsole::ExportXML));

    pmGrid = new QMenu(this);
    actSetNull = pmGrid->addAction("Feldwert auf NULL setzen", this, HLGuarded(this, &TfrmSQLConsole::SetFieldNull));
    pmGrid->addSeparator();
    QAction* copy = pmGrid->addAction("Kopieren", this, HLGuarded([this] {
                                          const QModelIndex index = dbgrResult->currentIndex();
                                          if (index.isValid())
                                              QApplication::clipboard()->setText(index.data().toString());
                                      }));
    copy->setShortcut(QKeySequence::Copy);
    // The grid gets the action as well, so that the copy shortcut works without opening the
    // context menu.
    dbgrResult->addAction(copy);
}

// Resolved anew at each use instead of being stored. It throws rather than returning nothing, so
// callers can use the reference without a test.
THLADConnection& TfrmSQLConsole::Connection() const {
    THLADConnection* c = HLContextConnection(fContext, fConnection);
    if (!c) throw Exception("Keine Datenbankverbindung");
    return *c;
}

// A tab widget without a current page reports -1; the first memo then stands in, so callers need
// no null test once the constructor has filled the array.
QPlainTextEdit* TfrmSQLConsole::ActiveMemo() const {
    const int page = pcSQL->currentIndex();
    return page >= 0 && page < 4 ? memSQL[page] : memSQL[0];
}

int TfrmSQLConsole::ResultRows() const {
    return fModel->rowCount();
}

// Must be called after changes that no signal reports, such as a post or a cancelled edit. fQuery
// is null before the first run, after a command, after a failure and in the read-only mode, and
// the navigator state is then asked for with null.
void TfrmSQLConsole::Displaystatus() {
    const std::string text = ActiveMemo()->toPlainText().toStdString();
    btnExecute->setEnabled(HLSQLConsoleCanExecute(text, fReadOnly));
    actExportXML->setEnabled(UpperCase(text).find("SELECT") != std::string::npos);
    actImportXML->setEnabled(!fReadOnly);
    const THLSQLConsoleNavigatorState state = HLSQLConsoleNavigatorState(fQuery.get());
    btnAdd->setEnabled(state.Add);
    btnDelete->setEnabled(state.Delete);
    btnPost->setEnabled(state.Post);
    btnCancel->setEnabled(state.Cancel);
    btnHelp->setEnabled(HLHelpOffered(OnHelp)); // the program's help system, when it has one
    actSetNull->setEnabled(fQuery != nullptr && dbgrResult->currentIndex().isValid());
}

// The status is refreshed on failure as well, because a failed step may have moved the query into
// another state: HLSQLConsoleSetField calls Edit before it converts the typed text. Exceptions not
// derived from std::exception pass through.
bool TfrmSQLConsole::Try(const std::function<void()>& step) {
    bool ok = true;
    try {
        step();
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(this, e.what(), "SQL-Fehler");
        ok = false;
    }
    Displaystatus();
    return ok;
}

// Reads the query's current record and does not move to it: the caller must have the query on the
// record that belongs to the row. It leaves with fFilling lowered, so a caller that goes on
// writing cells has to raise it again.
void TfrmSQLConsole::ShowQueryRow(int row) {
    if (!fQuery || row < 0 || row >= fModel->rowCount()) return;
    fFilling = true;
    for (int c = 0; c < fQuery->FieldCount() && c < fModel->columnCount(); ++c) {
        const THLDBField& field = fQuery->Fields(c);
        QStandardItem* cell = fModel->item(row, c);
        if (!cell) fModel->setItem(row, c, cell = new QStandardItem);
        cell->setText(Q(HLSQLConsoleCellText(field)));
        // NULL and an empty text both show as an empty cell; the colour is set on each refresh so
        // that it follows a field that changes from one to the other.
        cell->setForeground(palette().color(field.IsNull() ? QPalette::Disabled : QPalette::Active, QPalette::Text));
    }
    fFilling = false;
}

// A text without a value stands for NULL, while an empty string is a typed value and goes through
// the conversion for the column's type.
void TfrmSQLConsole::CellEdited(int row, int column, const std::optional<std::string>& text) {
    if (!fQuery) return;
    if (!Try([&] { HLSQLConsoleSetField(*fQuery, row, column, text); })) {
        // Cancel gives up the pending record and not just this field, so the cells are read back
        // from the query before the refused text is put into its cell again.
        fQuery->Cancel();
        ShowQueryRow(row);
        // The typed text stays in its cell to be corrected; nothing of it was written.
        if (QStandardItem* cell = text ? fModel->item(row, column) : nullptr) {
            fFilling = true;
            cell->setText(Q(*text));
            fFilling = false;
        }
        Displaystatus();
        return;
    }
    // The stored value is shown in the field's own format, which can differ from the text as it
    // was typed.
    ShowQueryRow(row);
}

void TfrmSQLConsole::ExportXML() {
    std::string table;
    if (!HLShowInputDialogOnForm(this, "Tablename for XML-Header", "Table:", table, false, 0) || Trim(table).empty())
        return;
    std::string fileName;
    // The text now in the memo is exported, not the rows in the grid. If the statement was changed
    // since the last run, the export follows the changed one.
    ExportTableToXML(Connection(), this, Trim(table), ActiveMemo()->toPlainText().toStdString(), true, false, true,
                     std::string(), {}, false, fileName);
}

void TfrmSQLConsole::ImportXML() {
    // Repeats the condition that disables the menu entry, because the method is public and can be
    // called without the menu.
    if (fReadOnly) return;
    THLXMLImportRights rights;
    rights.Administrator = HLContextUser(fContext).Admin;
    ImportXMLFile(Connection(), std::string(), {}, true, false, rights);
    Displaystatus();
}

void TfrmSQLConsole::SetFieldNull() {
    const QModelIndex index = dbgrResult->currentIndex();
    if (!fQuery || !index.isValid()) return;
    // Takes the same path as a typed value, so a refused NULL is reported and cancelled in the
    // same way.
    CellEdited(index.row(), index.column(), std::nullopt);
}

void TfrmSQLConsole::Append() {
    // The query goes first: if it refuses the new record, the grid does not get a row that has no
    // record behind it.
    if (!fQuery || !Try([this] { fQuery->Append(); })) return;
    fFilling = true;
    QList<QStandardItem*> cells;
    for (int c = 0; c < fModel->columnCount(); ++c) cells << new QStandardItem;
    fModel->appendRow(cells);
    fFilling = false;
    // The cells are empty up to here; this shows whatever values the new record already carries.
    ShowQueryRow(fModel->rowCount() - 1);
    // Selecting the new row changes the current row while the query is in dsInsert. Without the
    // flag the currentChanged handler would take that for leaving an edited row and post the new
    // record before anything was typed.
    fFilling = true;
    dbgrResult->setCurrentIndex(fModel->index(fModel->rowCount() - 1, 0));
    fFilling = false;
    Displaystatus();
}

void TfrmSQLConsole::Post() {
    if (!fQuery) return;
    // RecNo counts from 1 and grid rows from 0, so record 3 refreshes row 2. After a failed post
    // the cells keep what they show, so the input can be corrected.
    if (Try([this] { fQuery->Post(); })) ShowQueryRow(fQuery->RecNo() - 1);
}

void TfrmSQLConsole::CancelEdit() {
    if (!fQuery) return;
    // The state has to be read before Cancel, which ends the insertion. An added row is the last
    // one in the grid because Append puts it there, so that is the row to remove.
    const bool adding = fQuery->State() == TDataSetState::dsInsert;
    fQuery->Cancel();
    if (adding)
        fModel->removeRow(fModel->rowCount() - 1);
    else
        ShowQueryRow(fQuery->RecNo() - 1);
    Displaystatus();
}

void TfrmSQLConsole::DeleteRow() {
    const QModelIndex index = dbgrResult->currentIndex();
    if (!fQuery || fQuery->IsEmpty() || !index.isValid() ||
        !HLShowQuestionOnForm(this, "Aktuellen Datensatz wirklich löschen?", "Datensatz löschen", std::string(), 0,
                              "icoDelete"))
        return;
    const bool adding = fQuery->State() == TDataSetState::dsInsert;
    if (!Try([&] {
            // Row 4 of the grid is record 5. A record still being added is already the current
            // one, and moving to another position would leave it.
            if (!adding) fQuery->SetRecNo(index.row() + 1);
            fQuery->Delete();
        }))
        return;
    // Reached after the query has deleted the record; a refused delete therefore leaves the row on
    // view.
    fModel->removeRow(adding ? fModel->rowCount() - 1 : index.row());
    Displaystatus();
}

void TfrmSQLConsole::ExecuteText(const std::string& sql) {
    // Replaces the page's text. textChanged calls Displaystatus before this line is done, so the
    // test below already sees the button's state for the new text; an empty statement, as for a
    // database kind without a table list, runs nothing.
    ActiveMemo()->setPlainText(Q(sql));
    if (btnExecute->isEnabled()) Execute();
}

void TfrmSQLConsole::Execute() {
    gbResult->setTitle("&Ergebnismenge");
    QPlainTextEdit* memo = ActiveMemo();
    const std::string sql = HLSQLConsoleTidy(memo->toPlainText().toStdString());
    // Written back only if tidying changed something, since setPlainText resets the cursor and the
    // undo history.
    if (memo->toPlainText().toStdString() != sql) memo->setPlainText(Q(sql));
    // The old rows and their query are given up before the new statement runs. After a failure the
    // grid is empty and fQuery is null, so no row on view lacks its query.
    fModel->clear();
    fQuery.reset();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto start = std::chrono::steady_clock::now();
    THLSQLConsoleResult result = HLSQLConsoleRun(Connection(), sql, fReadOnly);
    // The time includes fetching, because HLSQLConsoleRun reads all rows before it returns.
    // Filling the grid is not counted.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (result.Ok && result.IsQuery) {
        QStringList headers;
        for (const std::string& column : result.Columns) headers << Q(column);
        fFilling = true;
        fModel->setHorizontalHeaderLabels(headers);
        for (std::size_t r = 0; r < result.Rows.size(); ++r) {
            QList<QStandardItem*> cells;
            for (std::size_t c = 0; c < result.Rows[r].size(); ++c) {
                auto* cell = new QStandardItem(Q(result.Rows[r][c]));
                // Rows and Nulls have the same shape, so r and c address the same field in both.
                if (result.Nulls[r][c]) cell->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
                cells << cell;
            }
            fModel->appendRow(cells);
        }
        fFilling = false;
        // In the read-only mode the result carries no query, so fQuery stays null and the editing
        // functions have nothing to work on.
        fQuery = std::move(result.Query);
        // Column widths are fitted up to 999 rows; from 1000 on the default widths stay.
        if (result.Rows.size() < 1000) dbgrResult->resizeColumnsToContents();
    }
    // The wait cursor ends before a message box can open, since the box waits for the user.
    QApplication::restoreOverrideCursor();
    // Three outcomes in order: an error, a notice such as the refusal in the read-only mode (not
    // Ok, yet without an error text), or the caption with the count and the time.
    if (!result.Ok && !result.Error.empty())
        HLShowErrorMessageOnForm(this, result.Error, "SQL-Fehler");
    else if (!result.Info.empty())
        HLShowInfoMessageOnForm(this, result.Info, std::string(), std::string(), "icoInfo");
    else
        gbResult->setTitle(Q(HLSQLConsoleResultCaption(result, elapsed)));
    Displaystatus();
}

// The buttons refreshed as the window shows, its help system given by then.
void TfrmSQLConsole::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QDialog::showEvent(event);
        Displaystatus();
    });
}

void TfrmSQLConsole::keyPressEvent(QKeyEvent* event) {
    // Sees keys that the focused child left unhandled. Ctrl+Enter is accepted without running
    // anything; the run is started by eventFilter when the key is released.
    HLGuardHandler([&] {
        if (IsCtrlEnter(event)) { // the selection is not replaced by a line break
            QTextCursor cursor = ActiveMemo()->textCursor();
            cursor.clearSelection();
            ActiveMemo()->setTextCursor(cursor);
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

void TfrmSQLConsole::keyReleaseEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (event->key() == Qt::Key_F1) {
            // click() has no effect on a disabled button, so F1 follows the same condition as the
            // help button.
            btnHelp->click();
            return;
        }
        QDialog::keyReleaseEvent(event);
    });
}

// Installed on the grid and on the four memos. The grid branch returns early, so the keys handled
// below it concern the memos.
bool TfrmSQLConsole::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched == dbgrResult) {
            // Enter in the grid posts the edited row
            if (event->type() == QEvent::KeyPress && !IsCtrlEnter(static_cast<QKeyEvent*>(event))) {
                // This is Enter on the grid itself. While a cell's editor is open the editor gets
                // the key, and the row is posted through the closeEditor connection.
                const int key = static_cast<QKeyEvent*>(event)->key();
                if ((key == Qt::Key_Return || key == Qt::Key_Enter) && HLSQLConsoleNavigatorState(fQuery.get()).Post) {
                    Post();
                    return true;
                }
            }
            return QDialog::eventFilter(watched, event);
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Passed on, the press would put a line break into the statement.
            if (IsCtrlEnter(key)) return true; // runs on key up
            if (key->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
        }
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsCtrlEnter(key) || key->key() == Qt::Key_F5) {
                // A blank or forbidden statement has the button disabled and does not run, but the
                // key is still consumed.
                if (btnExecute->isEnabled()) Execute();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    });
}

void TfrmSQLConsole::closeEvent(QCloseEvent* event) {
    HLGuardHandler([&] {
        // Saved before the base class handles the close, while the window still has its geometry
        // on screen.
        WriteSettings();
        QDialog::closeEvent(event);
    });
}

void TfrmSQLConsole::ReadSettings() {
    HLReadFormPosition(this);
    for (int i = 0; i < 4; ++i)
        memSQL[i]->setPlainText(
            Q(ReadRegistryValue(kSection, "sql" + std::to_string(i + 1), Variant(std::string())).AsString()));
    const int height = static_cast<int>(HLReadUserParam(kFormSection, "gbSQL.Height", Variant(0)).AsInteger());
    // 60 is the minimum height of the SQL box. A stored 200 is used as it is; a missing value (0)
    // or 45 gives 170. The splitter scales both numbers to the height it really has.
    spSplitter->setSizes({height >= 60 ? height : 170, 320});
}

void TfrmSQLConsole::WriteSettings() {
    // Both closeEvent and the destructor come here. The flag is set before the writing starts, so
    // a failure on the way is not followed by a second attempt.
    if (fSettingsWritten) return;
    fSettingsWritten = true;
    HLWriteFormPosition(this);
    HLWriteUserParam(kFormSection, "gbSQL.Height", Variant(gbSQL->height()));
    for (int i = 0; i < 4; ++i)
        WriteRegistryValue(kSection, "sql" + std::to_string(i + 1), Variant(memSQL[i]->toPlainText().toStdString()));
}

void ShowSQLConsole(QWidget* owner, const std::string& sql, bool readOnly, THLADConnection* connection,
                    std::shared_ptr<const THLDesktopContext> context) {
    // Without an owner the active window becomes the parent, but centring is done for a given
    // owner alone. The console lives until exec returns, so the connection has to stay valid for
    // that long.
    TfrmSQLConsole console(owner ? owner : QApplication::activeWindow(), readOnly, connection, std::move(context));
    if (owner) CenterFormOnOwner(&console, owner->window());
    // Runs before exec, so the rows are there when the window opens, and an error message comes
    // before it. The text replaces what page 1 held and is saved with the page at the end.
    if (!sql.empty()) {
        console.pcSQL->setCurrentIndex(0);
        console.ExecuteText(sql);
    }
    console.exec();
}

} // namespace hl
