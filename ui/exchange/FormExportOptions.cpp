#include "ui/exchange/FormExportOptions.h"
#include "ui/components/qdEdits.h"

#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/dialogs/qdHLDialogsQt.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <filesystem>

namespace hl {

namespace {

// A folder shown from its start (a long one is cut at its end, not at its root) and whole as the hint.
void ShowFolder(QLineEdit* edit, const QString& folder) {
    edit->setText(folder);
    edit->setCursorPosition(0);
    edit->setToolTip(folder);
}

const char* const kExportTypeNames[] = {"Excel", "CSV", "XML"};

QLineEdit* AddEdit(QVBoxLayout* layout, QWidget* parent, const char* caption, const std::string& name) {
    auto* group = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(group);
    auto* edit = new QLineEdit(group);
    edit->setObjectName(HLQ(name));
    row->addWidget(edit);
    layout->addWidget(group);
    return edit;
}

} // namespace

std::optional<std::uint32_t> TfrmExportOptions::PickColorInDialog(const QString& caption, std::uint32_t current) {
    const QColor c = QColorDialog::getColor(HLQColor(static_cast<TColor>(current)), this, caption);
    if (!c.isValid()) return std::nullopt;
    return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

TfrmExportOptions::TfrmExportOptions(QWidget* owner, TfrmExportOptionsPresenter& presenter)
    : QDialog(owner), fPresenter(presenter) {
    setObjectName("frmExportOptions");
    setWindowTitle("Exportoptionen");
    const THLExportOptions& o = presenter.Options();
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel(
        QString("Exportoptionen (%1)").arg(kExportTypeNames[o.exporttype <= hletXML ? o.exporttype : 0]));
    dialogheader->SetText({"Legen Sie fest, wie die Liste exportiert wird."});
    layout->addWidget(dialogheader);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    auto* general = new QVBoxLayout;
    body->addLayout(general, 1);
    auto* templateGroup = new QGroupBox("Export&vorlage", this);
    auto* templateRow = new QHBoxLayout(templateGroup);
    cbTemplates = new QComboBox(templateGroup);
    cbTemplates->setObjectName("cbTemplates");
    for (const std::string& file : presenter.Templates())
        cbTemplates->addItem(HLQ(std::filesystem::path(file).filename().string()));
    templateRow->addWidget(cbTemplates);
    general->addWidget(templateGroup);
    edDirectory = AddEdit(general, this, "&Zielpfad", "edDirectory");
    btnFilenameDesktop = new QPushButton("Arbeitsplatz", this);
    btnFilenameDesktop->setToolTip("Datei auf dem Arbeitsplatz erstellen");
    edDirectory->parentWidget()->layout()->addWidget(btnFilenameDesktop);
    HLConnect(btnFilenameDesktop, &QPushButton::clicked, this, [this] {
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        ShowFolder(edDirectory, desktop.endsWith('/') ? desktop : desktop + '/');
    });
    edFilename = AddEdit(general, this, "Datei&name", "edFilename");
    edExporttitle = AddEdit(general, this, "Export&titel (in Kopfzeile)", "edExporttitle");
    chkbxAlternateRowColor = new QCheckBox("Wechselnde Zeilenfarbe", this);
    chkbxShowHeader = new QCheckBox("Spaltenüberschriften anzeigen", this);
    chkbxShowFooter = new QCheckBox("Tabellenfußzeile anzeigen", this);
    for (QCheckBox* box : {chkbxAlternateRowColor, chkbxShowHeader, chkbxShowFooter}) general->addWidget(box);
    general->addStretch();

    auto* columns = new QGroupBox("Spalten", this);
    auto* columnLayout = new QHBoxLayout(columns);
    auto* listColumn = new QVBoxLayout;
    lbxColumns = new QListWidget(columns);
    lbxColumns->setObjectName("lbxColumns");
    listColumn->addWidget(lbxColumns, 1);
    auto* moves = new QHBoxLayout;
    btnMoveUp = new QPushButton("▲", columns);
    btnMoveUp->setToolTip("Spalte nach Oben schieben");
    btnMoveDown = new QPushButton("▼", columns);
    btnMoveDown->setToolTip("Spalte nach Unten schieben");
    moves->addWidget(btnMoveUp);
    moves->addWidget(btnMoveDown);
    moves->addStretch();
    listColumn->addLayout(moves);
    columnLayout->addLayout(listColumn, 1);
    auto* editors = new QFormLayout;
    edColumnDisplayname = new QLineEdit(columns);
    edColumnWidth = new TqdHLSpinBox(columns);
    edColumnWidth->setRange(0, 255);
    cbColumnDatatype = new QComboBox(columns);
    for (const std::string& name : fPresenter.FormatLabels()) cbColumnDatatype->addItem(HLQ(name));
    cbColumnFontStyle = new QComboBox(columns);
    cbColumnFontStyle->addItems({"Normal", "Fett", "Kursiv", "Unterstrichen"});
    chkbxColumnSumUpInFooter = new QCheckBox("&Summierung in Tabellenfußzeile", columns);
    chkbxColumnHideZeroes = new QCheckBox("0er unterdrücken", columns);
    lbColumnColorFont = new QPushButton("Schriftfarbe", columns);
    lbColumnColorFont->setToolTip("Farbe der Schrift");
    lbColumnColorBG = new QPushButton("Hintergrund", columns);
    lbColumnColorBG->setToolTip("Hintergrundfarbe");
    editors->addRow("Spaltenüberschrift", edColumnDisplayname);
    editors->addRow("Spaltenbreite in Zeichen", edColumnWidth);
    editors->addRow("Format", cbColumnDatatype);
    editors->addRow("Schriftstil", cbColumnFontStyle);
    editors->addRow(chkbxColumnSumUpInFooter);
    editors->addRow(chkbxColumnHideZeroes);
    auto* colors = new QHBoxLayout;
    colors->addWidget(lbColumnColorFont);
    colors->addWidget(lbColumnColorBG);
    editors->addRow(colors);
    columnLayout->addLayout(editors, 1);
    body->addWidget(columns, 2);

    auto* buttons = new QHBoxLayout;
    chkbxDontShow = new QCheckBox("Dialog nicht mehr anzeigen", this);
    chkbxDontShow->setToolTip("Diesen Dialog in Zukunft überspringen. Halten Sie beim öffnen die Umschalttaste "
                              "(Shift) gedrückt um den Dialog wieder anzuzeigen.");
    chkbxDontShow->setVisible(presenter.HasSettingsGuid());
    btnConfig = new QPushButton("Konfig.", this);
    btnConfig->setObjectName("btnConfig");
    pmConfig = new QMenu(btnConfig);
    miLoad = pmConfig->addMenu("Laden");
    QAction* save = pmConfig->addAction("Speichern ...");
    pmConfig->addSeparator();
    miDelete = pmConfig->addMenu("Löschen");
    btnConfig->setMenu(pmConfig);
    HLConnect(pmConfig, &QMenu::aboutToShow, this, &TfrmExportOptions::RebuildConfigMenu);
    HLConnect(save, &QAction::triggered, this, &TfrmExportOptions::SaveConfiguration);
    buttons->addWidget(btnConfig);
    buttons->addWidget(chkbxDontShow);
    buttons->addStretch();
    btnOk = new QPushButton("OK", this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Abbrechen", this);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    HLConnect(btnOk, &QPushButton::clicked, this, [this] {
        TakeColumn();
        TakeControls();
        accept();
    });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    ShowControls();
    for (QPushButton* b : {lbColumnColorFont, lbColumnColorBG})
        HLConnect(b, &QPushButton::clicked, this, [this, b] {
            std::uint32_t& color = b == lbColumnColorFont ? fFontColor : fBackgroundColor;
            const std::optional<std::uint32_t> picked = PickColor(b->text(), color);
            if (!picked) return;
            color = *picked;
            ShowColor(b, color);
            TakeColumn();
        });

    HLConnect(lbxColumns, &QListWidget::currentRowChanged, this, [this] { ShowColumn(); });
    HLConnect(lbxColumns, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (fNoEvents) return;
        const std::vector<THLExportField*> list = fPresenter.ColumnList();
        const int row = lbxColumns->row(item);
        if (row >= 0 && row < static_cast<int>(list.size()))
            list[static_cast<std::size_t>(row)]->Visible = item->checkState() == Qt::Checked;
    });
    HLConnect(edColumnDisplayname, &QLineEdit::editingFinished, this, &TfrmExportOptions::TakeColumn);
    HLConnect(edColumnWidth, &QSpinBox::editingFinished, this, &TfrmExportOptions::TakeColumn);
    for (QComboBox* combo : {cbColumnDatatype, cbColumnFontStyle})
        HLConnect(combo, &QComboBox::activated, this, &TfrmExportOptions::TakeColumn);
    for (QCheckBox* box : {chkbxColumnSumUpInFooter, chkbxColumnHideZeroes})
        HLConnect(box, &QCheckBox::clicked, this, &TfrmExportOptions::TakeColumn);
    HLConnect(btnMoveUp, &QPushButton::clicked, this, [this] { Move(-1); });
    HLConnect(btnMoveDown, &QPushButton::clicked, this, [this] { Move(1); });
    FillColumnList(0);
    fNoEvents = false;
    ShowColumn();
}

// The controls from the presenter's state.
void TfrmExportOptions::ShowControls() {
    const TExportOptionsControls& c = fPresenter.Controls;
    edFilename->setText(HLQ(c.FileName));
    edExporttitle->setText(HLQ(c.Title));
    ShowFolder(edDirectory, HLQ(c.Folder));
    chkbxShowHeader->setChecked(c.ShowHeader);
    chkbxShowFooter->setChecked(c.ShowFooter);
    chkbxAlternateRowColor->setChecked(c.AlternateRowColors);
    chkbxDontShow->setChecked(c.DontShow);
    cbTemplates->setCurrentIndex(c.TemplateIndex >= 0 && c.TemplateIndex < cbTemplates->count() ? c.TemplateIndex : 0);
}

void TfrmExportOptions::ShowColor(QPushButton* button, std::uint32_t color) {
    const QColor c = HLQColor(static_cast<TColor>(color));
    button->setStyleSheet(QString("border-left: 12px solid %1;").arg(c.name()));
    button->setProperty("color", static_cast<qulonglong>(color));
}

void TfrmExportOptions::RebuildConfigMenu() {
    miLoad->clear();
    miDelete->clear();
    for (const auto& [slot, name] : fPresenter.NamedConfigurations()) {
        const QString caption = QString("%1. %2").arg(slot).arg(HLQ(name));
        HLConnect(miLoad->addAction(caption), &QAction::triggered, this, [this, slot] { LoadConfiguration(slot); });
        HLConnect(miDelete->addAction(caption), &QAction::triggered, this,
                  [this, slot, name] { DeleteConfiguration(slot, name); });
    }
    miLoad->setEnabled(!miLoad->isEmpty());
    miDelete->setEnabled(!miDelete->isEmpty());
}

void TfrmExportOptions::LoadConfiguration(int slot) {
    fPresenter.ReadExportSettings(slot);
    fPresenter.ApplySettingsToControls();
    ShowControls();
    FillColumnList(0);
    ShowColumn();
}

void TfrmExportOptions::SaveConfiguration() {
    TakeColumn();
    TakeControls();
    std::string name = fPresenter.CurrentSlotname();
    if (!HLShowInputDialogOnForm(this, "Speichern als", "Name", name, false, 250) || Trim(name).empty()) return;
    if (fPresenter.SaveConfiguration(Trim(name)) == 0)
        HLShowInfoMessageOnForm(this,
                                "Es sind bereits zehn Exportkonfigurationen gespeichert. Bitte löschen Sie zuerst eine "
                                "davon.",
                                "Speichern als");
    RebuildConfigMenu();
}

void TfrmExportOptions::DeleteConfiguration(int slot, const std::string& name) {
    if (!HLShowQuestionOnForm(this, "Wollen Sie die Exportkonfiguration \"" + name + "\" wirklich löschen?",
                              "Exportkonfiguration löschen"))
        return;
    fPresenter.DeleteConfiguration(slot);
    RebuildConfigMenu();
}

void TfrmExportOptions::FillColumnList(int select) {
    const bool old = fNoEvents;
    fNoEvents = true;
    lbxColumns->clear();
    for (const THLExportField* column : fPresenter.ColumnList()) {
        // the column by its heading (its field's name only for a column without one)
        auto* item =
            new QListWidgetItem(HLQ(column->DisplayName.empty() ? column->FieldName : column->DisplayName), lbxColumns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(column->Visible ? Qt::Checked : Qt::Unchecked);
    }
    if (lbxColumns->count() > 0) lbxColumns->setCurrentRow(std::min(select, lbxColumns->count() - 1));
    fNoEvents = old;
}

void TfrmExportOptions::ShowColumn() {
    if (fNoEvents) return;
    const std::vector<THLExportField*> list = fPresenter.ColumnList();
    const int row = lbxColumns->currentRow();
    if (row >= 0 && row < static_cast<int>(list.size())) {
        fNoEvents = true;
        const THLExportField& column = *list[static_cast<std::size_t>(row)];
        edColumnDisplayname->setText(HLQ(column.DisplayName));
        edColumnWidth->setValue(column.ColumnWidth);
        cbColumnDatatype->setCurrentIndex(column.FieldType);
        cbColumnFontStyle->setCurrentIndex(column.FontStyle >= 0 && column.FontStyle < 4 ? column.FontStyle : 0);
        chkbxColumnSumUpInFooter->setChecked(column.SumUpInFooter);
        chkbxColumnHideZeroes->setChecked(column.HideZeroes);
        fFontColor = column.FontColor;
        fBackgroundColor = column.ColorBackground;
        ShowColor(lbColumnColorFont, fFontColor);
        ShowColor(lbColumnColorBG, fBackgroundColor);
        fNoEvents = false;
    }
    Displaystatus();
}

void TfrmExportOptions::TakeColumn() {
    if (fNoEvents) return;
    const int row = lbxColumns->currentRow();
    if (row < 0 || row >= static_cast<int>(fPresenter.ColumnList().size())) return;
    THLExportField editors = *fPresenter.ColumnList()[static_cast<std::size_t>(row)];
    editors.DisplayName = edColumnDisplayname->text().toStdString();
    editors.ColumnWidth = edColumnWidth->value();
    editors.FieldType = static_cast<THLEXFieldtype>(cbColumnDatatype->currentIndex());
    editors.FontStyle = cbColumnFontStyle->currentIndex();
    editors.SumUpInFooter = chkbxColumnSumUpInFooter->isChecked();
    editors.HideZeroes = chkbxColumnHideZeroes->isChecked();
    editors.FontColor = fFontColor;
    editors.ColorBackground = fBackgroundColor;
    fPresenter.TakeColumnEditors(row, editors);
    if (QListWidgetItem* item = lbxColumns->item(row); item && !editors.DisplayName.empty())
        item->setText(HLQ(fPresenter.ColumnList()[static_cast<std::size_t>(row)]->DisplayName));
    Displaystatus();
}

void TfrmExportOptions::Move(int delta) {
    TakeColumn(); // an edit not left yet
    const int row = lbxColumns->currentRow();
    if (fPresenter.MoveColumn(row, delta)) FillColumnList(row + delta);
    ShowColumn();
}

void TfrmExportOptions::TakeControls() {
    TExportOptionsControls& c = fPresenter.Controls;
    c.FileName = edFilename->text().toStdString();
    c.Title = edExporttitle->text().toStdString();
    c.Folder = edDirectory->text().toStdString();
    c.ShowHeader = chkbxShowHeader->isChecked();
    c.ShowFooter = chkbxShowFooter->isChecked();
    c.AlternateRowColors = chkbxAlternateRowColor->isChecked();
    c.DontShow = chkbxDontShow->isChecked();
    c.TemplateIndex = cbTemplates->currentIndex() < 0 ? 0 : cbTemplates->currentIndex();
}

void TfrmExportOptions::Displaystatus() {
    const int row = lbxColumns->currentRow();
    const std::vector<THLExportField*> list = fPresenter.ColumnList();
    const bool selected = row >= 0 && row < static_cast<int>(list.size());
    for (QWidget* w :
         std::initializer_list<QWidget*>{edColumnDisplayname, edColumnWidth, cbColumnDatatype, cbColumnFontStyle,
                                         chkbxColumnHideZeroes, lbColumnColorFont, lbColumnColorBG})
        w->setEnabled(selected);
    chkbxColumnSumUpInFooter->setEnabled(selected && TfrmExportOptionsPresenter::CanSumUp(static_cast<THLEXFieldtype>(
                                                         cbColumnDatatype->currentIndex())));
    btnMoveUp->setEnabled(selected && fPresenter.CanMoveUp(row));
    btnMoveDown->setEnabled(selected && fPresenter.CanMoveDown(row));
}

void TfrmExportOptions::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & Qt::ControlModifier)) {
            if (btnOk->isEnabled()) btnOk->click();
            return event->accept();
        }
        QDialog::keyPressEvent(event);
    });
}

void HLInstallExportOptionsDialog() {
    HLSetExportOptionsDialog([](THLDialogOwner owner, TfrmExportOptionsPresenter& presenter) {
        QWidget* parent = HLOwnerWidget(owner);
        TfrmExportOptions form(parent ? parent->window() : nullptr, presenter);
        return form.exec() == QDialog::Accepted;
    });
    HLSetExportOptionsShiftTest([] { return IsShiftPressed(); });
}

} // namespace hl
