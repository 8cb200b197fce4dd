#include "screens/clients/widgets/FormClientsImportCSV.h"

#include "core/qdFuncsGUID.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCategories.h"
#include "screens/clients/HLClientDialog.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLTreeDelegate.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hl {

namespace {

const char* const kSeparators[] = {" ", "/", "-", "|", ";", ",", ".", ":"};

// The function and its two parameters of a processing command ("<function>;<a>;<b>").
struct TCommand {
    int Function = 0, A = 1, B = 255;
};
TCommand ParseCommand(const std::string& text) {
    TCommand c;
    if (text.empty()) return c;
    int values[3] = {0, 1, 255};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = text.find(';', start);
        const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        try {
            values[i] = std::stoi(part);
        } catch (const std::exception&) {
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    c.Function = values[0];
    c.A = values[1];
    c.B = values[2];
    if (c.Function == 2 && text.find(';') != std::string::npos && values[2] == 255) c.B = 32;
    return c;
}

QPushButton* Button(QWidget* parent, const char* text, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

} // namespace

std::string HLClientsImportCSVPickFile(QWidget* owner, const std::string& current) {
    return QFileDialog::getOpenFileName(owner, "Importdatei", QString::fromStdString(current),
                                        "Textdateien (*.csv *.txt);;Alle Dateien (*)")
        .toStdString();
}

TfrmImportCSV::TfrmImportCSV(THLClientsImportCSVEnvironment env, QWidget* owner)
    : TfrmHLBaseDialog(owner), fEnv(std::move(env)) {
    setObjectName("frmImportCSV");
    setWindowTitle("Kundenimport");
    HelpTopic = "import_csv.htm";
    setMinimumSize(760, 560);
    resize(860, 640);
    dialogheader->SetTitel("Kundenimport aus Textdatei (CSV)");
    dialogheader->SetText({QString::fromUtf8("Kunden und je einen Kontakt aus einer Textdatei übernehmen.")});
    btnOk->setText("&Importieren");
    btnCancel->setText(QString::fromUtf8("Schließen"));
    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);

    auto* file = new QGroupBox("Importdatei", paMain);
    auto* fg = new QGridLayout(file);
    edFilename = new QLineEdit(file);
    btnPickFile = new QToolButton(file);
    btnPickFile->setText("...");
    btnOpen = Button(file, "Öffnen", "Import Datei ansehen");
    btnRefresh = Button(file, "&Aktualisieren", "Inhalt der Importdatei neu einlesen");
    btnSaveSettings = Button(file, "Einstellungen speichern", "Einstellungen speichern");
    cbDelimiter = new QComboBox(file);
    for (const char* d : {"Semikolon \";\"", "Komma \",\"", "Tabulator"}) cbDelimiter->addItem(QString::fromUtf8(d));
    chFieldnames = new QCheckBox("Spaltennamen in erster Zeile", file);
    chMultipleContacts = new QCheckBox("Mehrere Kontakteinträge pro Kunde erlauben", file);
    lbRecordcount = new QLabel(file);
    fg->addWidget(new QLabel("Datei", file), 0, 0);
    fg->addWidget(edFilename, 0, 1, 1, 3);
    fg->addWidget(btnPickFile, 0, 4);
    fg->addWidget(btnOpen, 0, 5);
    fg->addWidget(btnRefresh, 0, 6);
    fg->addWidget(new QLabel("Trennzeichen", file), 1, 0);
    fg->addWidget(cbDelimiter, 1, 1);
    fg->addWidget(chFieldnames, 1, 2);
    fg->addWidget(chMultipleContacts, 2, 1, 1, 3);
    fg->addWidget(lbRecordcount, 1, 4, 1, 2);
    fg->addWidget(btnSaveSettings, 1, 6);
    fg->setColumnStretch(3, 1);
    main->addWidget(file);

    auto* middle = new QHBoxLayout;
    lvFields = new QTreeWidget(paMain);
    HLUseListRowHeight(lvFields);
    lvFields->setHeaderLabels({"Feldname Datenbank", "Spaltenname Importdatei", "Vorschau"});
    lvFields->setRootIsDecorated(false);
    lvFields->header()->resizeSection(0, 150);
    lvFields->header()->resizeSection(1, 170);
    lvFields->setMinimumHeight(120);
    lvFields->header()->setStretchLastSection(true);
    middle->addWidget(lvFields, 3);
    auto* side = new QVBoxLayout;
    auto* mapping = new QGroupBox("Zuordnung", paMain);
    auto* mf = new QFormLayout(mapping);
    edField = new QLineEdit(mapping);
    edField->setReadOnly(true);
    cbFields = new QComboBox(mapping);
    cbFunction = new QComboBox(mapping);
    for (const char* f : {"< keine >", "Kopiere Zeichen", "Kopiere Wort"}) cbFunction->addItem(QString::fromUtf8(f));
    paCopyChars = new QWidget(mapping);
    auto* chars = new QHBoxLayout(paCopyChars);
    chars->setContentsMargins(0, 0, 0, 0);
    edFrom = new TqdHLSpinBox(paCopyChars);
    edFrom->setRange(1, 9999);
    edCount = new TqdHLSpinBox(paCopyChars);
    edCount->setRange(1, 9999);
    chars->addWidget(new QLabel("Von", paCopyChars));
    chars->addWidget(edFrom);
    chars->addWidget(new QLabel("Bis", paCopyChars));
    chars->addWidget(edCount);
    paCopyWord = new QWidget(mapping);
    auto* word = new QHBoxLayout(paCopyWord);
    word->setContentsMargins(0, 0, 0, 0);
    edWord = new TqdHLSpinBox(paCopyWord);
    edWord->setRange(1, 999);
    cbWordSeparator = new QComboBox(paCopyWord);
    for (const char* s : kSeparators) cbWordSeparator->addItem(QString::fromUtf8(s));
    word->addWidget(new QLabel("Nummer", paCopyWord));
    word->addWidget(edWord);
    word->addWidget(new QLabel("Trenn.", paCopyWord));
    word->addWidget(cbWordSeparator);
    mf->addRow("Feld", edField);
    mf->addRow("Spalte", cbFields);
    mf->addRow("Funktion", cbFunction);
    mf->addRow(paCopyChars);
    mf->addRow(paCopyWord);
    side->addWidget(mapping);
    auto* filter = new QGroupBox("Filter", paMain);
    auto* ff = new QFormLayout(filter);
    cbFilterField = new QComboBox(filter);
    edFilterText = new QLineEdit(filter);
    ff->addRow("Suchfeld", cbFilterField);
    ff->addRow("&Text", edFilterText);
    side->addWidget(filter);
    auto* categories = new QGroupBox("Ziel&kategorien", paMain);
    auto* cg = new QVBoxLayout(categories);
    lbCategories = new QListWidget(categories);
    lbCategories->setMinimumHeight(50);
    cg->addWidget(lbCategories, 1);
    auto* cbar = new QHBoxLayout;
    btnCategoryNew = Button(categories, "Neu", "Neue Kundenkategorie anlegen");
    btnCategoryEdit = Button(categories, "Ändern", "Kategorie ändern");
    btnCategoryDelete = Button(categories, "Löschen", "Kundenkategorie löschen");
    cbar->addWidget(btnCategoryNew);
    cbar->addWidget(btnCategoryEdit);
    cbar->addWidget(btnCategoryDelete);
    cbar->addStretch(1);
    cg->addLayout(cbar);
    side->addWidget(categories, 1);
    middle->addLayout(side, 2);
    main->addLayout(middle, 1);

    for (const THLCSVImportField& f : fEngine.Fields) {
        auto* item = new QTreeWidgetItem(lvFields, {HLQ(f.Caption), QString(), QString()});
        if (f.Id == fEngine.Fields.back().Id) item->setToolTip(0, QString::fromUtf8("Programminterne Kundennummer"));
    }
    if (fEnv.UseStoredSettings) fEngine.LoadSettings();
    ReadCategories();

    HLConnect(edFilename, &QLineEdit::editingFinished, this, [this] { Reload(); });
    HLConnect(cbDelimiter, &QComboBox::currentIndexChanged, this, [this] { Reload(); });
    HLConnect(chFieldnames, &QCheckBox::toggled, this, [this] { Reload(); });
    HLConnect(chMultipleContacts, &QCheckBox::toggled, this, [this] { TakeControls(); });
    HLConnect(btnRefresh, &QPushButton::clicked, this, [this] { Reload(); });
    HLConnect(btnOpen, &QPushButton::clicked, this, [this] {
        if (QFileInfo::exists(edFilename->text())) ShellOpen(edFilename->text().toStdString());
    });
    HLConnect(btnPickFile, &QToolButton::clicked, this, [this] {
        std::string picked = fEnv.PickFile(this, edFilename->text().toStdString());
        if (picked.empty()) return;
        edFilename->setText(HLQ(picked));
        Reload();
    });
    HLConnect(btnSaveSettings, &QPushButton::clicked, this, [this] {
        TakeControls();
        BeginWaitCursor();
        fEngine.SaveSettings();
        EndWaitCursor();
    });
    const auto filterChanged = [this] {
        if (fNoEvents) return;
        TakeControls();
        BeginWaitCursor();
        lbRecordcount->setText(HLQ(fEngine.RecordCountText()));
        EndWaitCursor();
    };
    HLConnect(edFilterText, &QLineEdit::editingFinished, this, filterChanged);
    HLConnect(cbFilterField, &QComboBox::currentIndexChanged, this, filterChanged);
    HLConnect(lvFields, &QTreeWidget::currentItemChanged, this, [this] { FieldSelected(); });
    HLConnect(cbFields, &QComboBox::currentIndexChanged, this, [this] { FieldChanged(); });
    HLConnect(cbFunction, &QComboBox::currentIndexChanged, this, [this] { FieldChanged(); });
    HLConnect(cbWordSeparator, &QComboBox::currentIndexChanged, this, [this] { FieldChanged(); });
    for (QSpinBox* s : {edFrom, edCount, edWord})
        HLConnect(s, &QSpinBox::valueChanged, this, [this] { FieldChanged(); });
    HLConnect(btnCategoryNew, &QPushButton::clicked, this, [this] { CategoryCommand(true); });
    HLConnect(btnCategoryEdit, &QPushButton::clicked, this, [this] { CategoryCommand(false); });
    HLConnect(btnCategoryDelete, &QPushButton::clicked, this, [this] { DeleteCategory(); });
    HLConnect(lbCategories, &QListWidget::currentRowChanged, this, [this] { Displaystatus(); });
    // Delete unmaps the selected field; a right click selects the field under the mouse and drops down the columns.
    lvFields->installEventFilter(this);
    lvFields->viewport()->installEventFilter(this);
    disconnect(btnOk, nullptr, this, nullptr);
    HLConnect(btnOk, &QPushButton::clicked, this, [this] { RunImport(); });
    ShowSettings();
}

TfrmImportCSV::~TfrmImportCSV() {
    // The edits report their last focus change while the window's children go: nothing reads then.
    fNoEvents = true;
    for (QObject* sender : {static_cast<QObject*>(edFilename), static_cast<QObject*>(edFilterText)})
        disconnect(sender, nullptr, this, nullptr);
}

void TfrmImportCSV::ShowSettings() {
    fNoEvents = true;
    edFilename->setText(HLQ(fEngine.Filename));
    cbDelimiter->setCurrentIndex(fEngine.Delimiter);
    chFieldnames->setChecked(fEngine.FieldnamesIncluded);
    chMultipleContacts->setChecked(fEngine.DontDeleteExistingContacts);
    edFilterText->setText(HLQ(fEngine.FilterText));
    fNoEvents = false;
    if (!fEngine.Filename.empty()) Reload();
    ShowLines();
}

void TfrmImportCSV::TakeControls() {
    if (fNoEvents) return;
    fEngine.Filename = edFilename->text().toStdString();
    fEngine.Delimiter = cbDelimiter->currentIndex();
    fEngine.FieldnamesIncluded = chFieldnames->isChecked();
    fEngine.DontDeleteExistingContacts = chMultipleContacts->isChecked();
    fEngine.FilterText = edFilterText->text().toStdString();
    fEngine.Filtername = cbFilterField->currentIndex();
    fEngine.CategoryNrs.clear();
    for (int i = 0; i < lbCategories->count(); ++i)
        if (lbCategories->item(i)->checkState() == Qt::Checked)
            fEngine.CategoryNrs.push_back(lbCategories->item(i)->data(Qt::UserRole).toString().toStdString());
}

void TfrmImportCSV::Reload() {
    if (fNoEvents) return;
    TakeControls();
    if (!fEngine.Filename.empty() && QFileInfo::exists(HLQ(fEngine.Filename))) fEngine.LoadFile();
    ShowLines();
}

void TfrmImportCSV::ShowLines() {
    if (fNoEvents) return;
    const int filter = fEngine.Filtername;
    fNoEvents = true;
    const std::vector<std::string> names = fEngine.ColumnNames();
    cbFields->clear();
    cbFields->addItem("< Leer >");
    cbFilterField->clear();
    for (const std::string& n : names) {
        cbFields->addItem(HLQ(n));
        cbFilterField->addItem(HLQ(n));
    }
    cbFilterField->setCurrentIndex(filter < static_cast<int>(names.size()) ? filter : -1);
    fNoEvents = false;
    TakeControls();
    BeginWaitCursor();
    lbRecordcount->setText(HLQ(fEngine.RecordCountText()));
    EndWaitCursor();
    ShowFields();
    if (!lvFields->currentItem() && lvFields->topLevelItemCount() > 0)
        lvFields->setCurrentItem(lvFields->topLevelItem(0));
    Displaystatus();
}

void TfrmImportCSV::ShowFields() {
    const std::vector<std::string> names = fEngine.ColumnNames();
    const std::vector<std::string> preview = fEngine.Preview();
    const std::string first = fEngine.Lines.size() > static_cast<std::size_t>(fEngine.FirstDataLine())
                                  ? fEngine.Lines[static_cast<std::size_t>(fEngine.FirstDataLine())]
                                  : std::string();
    for (int i = 0; i < lvFields->topLevelItemCount() && i < static_cast<int>(fEngine.Fields.size()); ++i) {
        const THLCSVImportField& f = fEngine.Fields[static_cast<std::size_t>(i)];
        QTreeWidgetItem* item = lvFields->topLevelItem(i);
        if (f.Column < 0) {
            item->setText(1, QString::fromUtf8("< Bitte auswählen >"));
            item->setText(2, QString());
            continue;
        }
        item->setText(1, f.Column < static_cast<int>(names.size()) ? HLQ(names[static_cast<std::size_t>(f.Column)])
                                                                   : QString());
        item->setText(2, f.Column < static_cast<int>(preview.size()) ? HLQ(fEngine.Value(first, i)) : QString());
    }
}

void TfrmImportCSV::FieldSelected() {
    const int row = lvFields->indexOfTopLevelItem(lvFields->currentItem());
    fNoEvents = true;
    cbFields->setEnabled(row >= 0);
    if (row >= 0 && row < static_cast<int>(fEngine.Fields.size())) {
        const THLCSVImportField& f = fEngine.Fields[static_cast<std::size_t>(row)];
        edField->setText(HLQ(f.Caption));
        cbFields->setCurrentIndex(f.Column < 0 || f.Column + 1 >= cbFields->count() ? 0 : f.Column + 1);
        const TCommand c = ParseCommand(f.Command);
        cbFunction->setCurrentIndex(c.Function >= 0 && c.Function <= 2 ? c.Function : 0);
        edFrom->setValue(c.Function == 1 ? c.A : 1);
        edCount->setValue(c.Function == 1 ? c.B : 255);
        edWord->setValue(c.Function == 2 ? c.A : 1);
        int separator = 0;
        for (int i = 0; i < 8; ++i)
            if (c.Function == 2 && static_cast<unsigned char>(kSeparators[i][0]) == c.B) separator = i;
        cbWordSeparator->setCurrentIndex(separator);
    }
    fNoEvents = false;
    Displaystatus();
}

void TfrmImportCSV::FieldChanged() {
    if (fNoEvents) return;
    const int row = lvFields->indexOfTopLevelItem(lvFields->currentItem());
    if (row < 0 || row >= static_cast<int>(fEngine.Fields.size())) return;
    THLCSVImportField& f = fEngine.Fields[static_cast<std::size_t>(row)];
    f.Column = cbFields->currentIndex() - 1;
    switch (cbFunction->currentIndex()) {
    case 1:
        f.Command = "1;" + std::to_string(edFrom->value()) + ";" + std::to_string(edCount->value());
        break;
    case 2:
        f.Command = "2;" + std::to_string(edWord->value()) + ";" +
                    std::to_string(static_cast<unsigned char>(kSeparators[cbWordSeparator->currentIndex()][0]));
        break;
    default:
        f.Command.clear();
        break;
    }
    if (fEnv.UseStoredSettings) fEngine.SaveSettings();
    ShowFields();
    Displaystatus();
}

void TfrmImportCSV::Displaystatus() {
    paCopyChars->setVisible(cbFunction->currentIndex() == 1);
    paCopyWord->setVisible(cbFunction->currentIndex() == 2);
    const bool exists = !fEngine.Filename.empty() && QFileInfo::exists(HLQ(fEngine.Filename));
    btnOpen->setEnabled(exists);
    btnOk->setEnabled(fEngine.CanImport() && fEnv.Connection);
    btnCategoryEdit->setEnabled(lbCategories->currentRow() >= 0);
    btnCategoryDelete->setEnabled(lbCategories->currentRow() >= 0);
}

bool TfrmImportCSV::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched == lvFields && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && lvFields->currentItem()) {
            cbFields->setCurrentIndex(0);
            return true;
        }
        if (watched == lvFields->viewport() && event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (QTreeWidgetItem* item = lvFields->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                lvFields->setCurrentItem(item);
                if (cbFields->isEnabled()) cbFields->showPopup();
            }
            return true;
        }
        return TfrmHLBaseDialog::eventFilter(watched, event);
    });
}

void TfrmImportCSV::DeleteCategory() {
    QListWidgetItem* current = lbCategories->currentItem();
    if (!fEnv.Connection || !current) return;
    if (HLDeleteClientCategory(this, *fEnv.Connection, current->data(Qt::UserRole).toString().toStdString(), true))
        ReadCategories();
    Displaystatus();
}

void TfrmImportCSV::ReadCategories() {
    lbCategories->clear();
    if (!fEnv.Connection) return;
    for (const THLCategoryCheck& c : HLClientCategoriesRead(*fEnv.Connection, std::string(), false)) {
        auto* item = new QListWidgetItem(HLQ(c.Caption), lbCategories);
        item->setData(Qt::UserRole, HLQ(c.Id));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TfrmImportCSV::CategoryCommand(bool create) {
    if (!fEnv.Connection) return;
    QListWidgetItem* current = lbCategories->currentItem();
    if (!create && !current) return;
    std::string name = create ? "Neue Kategorie" : current->text().toStdString();
    if (!HLShowInputDialogOnForm(this, create ? "Neue Kategorie anlegen" : "Kategorie ändern", "Bezeichnung", name,
                                 false, 0))
        return;
    if (!HLClientCategoryWrite(*fEnv.Connection,
                               create ? std::string() : current->data(Qt::UserRole).toString().toStdString(), name))
        return;
    ReadCategories();
}

bool TfrmImportCSV::RunImport() {
    if (!fEnv.Connection || !fEngine.CanImport()) return false;
    TakeControls();
    QProgressDialog progress("Kundenimport", "Abbrechen", 0, 1, this);
    progress.setWindowTitle("Kundenimport");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    BeginWaitCursor();
    const bool ran = fEngine.Execute(*fEnv.Connection, [&progress](int line, int last, const std::string& name) {
        progress.setMaximum(last);
        progress.setValue(line);
        progress.setLabelText(HLQ(name + "\n" + "Datensatz " + std::to_string(line) + " / " + std::to_string(last)));
        return !progress.wasCanceled();
    });
    EndWaitCursor();
    return ran;
}

void TfrmImportCSV::hideEvent(QHideEvent* event) {
    HLGuardHandler([&] {
        TakeControls();
        if (fEnv.UseStoredSettings) fEngine.SaveSettings();
        TfrmHLBaseDialog::hideEvent(event);
    });
}

bool ShowClientsImportCSV(QWidget* owner, THLClientsImportCSVEnvironment env) {
    TfrmImportCSV form(std::move(env), owner);
    return form.exec() == QDialog::Accepted;
}

} // namespace hl
