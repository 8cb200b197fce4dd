/*
 * Lets the user pick contacts from a folder of the mail store and imports the ticked ones as
 * clients. ShowClientsImportOutlook builds the dialog, restores the saved filter, reads the
 * contacts and runs it modally. Each change of filter or folder goes through ReadContacts, which
 * refills the entries and the list together. Import relies on both having the same order, and
 * UpdateControls brings the import button and the date panel in line with the current state.
 */
#include "ui/exchange/FormClientsImportOutlook.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "exchange/HLImportMailDialogs.h"
#include "funcs/HLFuncsManualURLs.h"
#include "platform/HLRegistryStore.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFilesQt.h"
#include "ui/components/qdPanels.h"
#include "ui/exchange/HLImportMailWidgets.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hl {

namespace {

// One width per column, in the order of the list's headings. Used when the list is made and again
// when the columns are fitted after each read.
const std::vector<int> kColumnWidths{200, 120, 150, 80, 150, 150, 200};

} // namespace

// An empty reader falls back to HLListAddressBook; passing one replaces the source of the
// contacts. The constructor only builds and connects the controls and reads no contacts, so the
// caller must call ReadContacts before showing the dialog.
TfrmClientsImportOutlook::TfrmClientsImportOutlook(const THLMailImportContext& ctx, std::string folder, QWidget* parent,
                                                   THLAddressBookReader reader)
    : QDialog(parent), fCtx(ctx), fFolder(std::move(folder)),
      fReader(reader ? std::move(reader) : THLAddressBookReader(HLListAddressBook)) {
    setWindowTitle("Kundenimport");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(720, 520);
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("Kundenimport aus den Kontakten der Mailablage");
    dialogheader->SetText({"Bitte wählen Sie die Kontakte aus, die als Kunden übernommen werden sollen."});
    layout->addWidget(dialogheader);
    chkbxSaveBackClientIdToOutlook = new QCheckBox("Kundennr. in die Mailablage zurückschreiben", this);
    chkbxSaveBackClientIdToOutlook->setToolTip(
        "Der Kontakt der Mailablage erhält die interne Kundennummer des Horalog um ein "
        "späteres Aktualisieren zu ermöglichen");
    chkbxSaveBackClientIdToOutlook->setChecked(true);
    layout->addWidget(chkbxSaveBackClientIdToOutlook);

    gbSuche = new QGroupBox("Suche", this);
    auto* filters = new QGridLayout(gbSuche);
    edFilterText = new QLineEdit(gbSuche);
    edFilterText->setClearButtonEnabled(true);
    cbFilterDateRange = HLMakeImportDateRangeCombo(gbSuche);
    // Also creates the two date edits and sets both members, so it has to run before they are
    // connected below.
    paDateFilter = HLMakeImportDatePanel(gbSuche, edFilterDatumVon, edFilterDatumBis);
    int column = 0;
    for (const auto& [caption, control] :
         {std::pair<const char*, QWidget*>{"&Text", edFilterText}, {"&Erstellt", cbFilterDateRange}}) {
        auto* label = new QLabel(caption, gbSuche);
        // The buddy makes the caption's Alt shortcut move the focus to the control.
        label->setBuddy(control);
        filters->addWidget(label, 0, column);
        filters->addWidget(control, 1, column++);
    }
    // The loop has left column at 2 (text in 0, creation date in 1), so the panel stands to the
    // right of the date range.
    filters->addWidget(paDateFilter, 1, column);
    filters->setColumnStretch(0, 1);
    layout->addWidget(gbSuche);

    gbFolder = new QGroupBox("Lesen aus Ordner der Mailablage", this);
    auto* folderRow = new QHBoxLayout(gbFolder);
    cbOutlookFolder = new QLineEdit(gbFolder);
    // Read-only because the folder changes through PickFolder, which also saves it and reads the
    // contacts again.
    cbOutlookFolder->setReadOnly(true);
    cbOutlookFolder->setPlaceholderText("Ordner wählen");
    cbOutlookFolder->setToolTip("Ordner wählen");
    btnFolder = new QToolButton(gbFolder);
    btnFolder->setText("...");
    btnFolder->setToolTip("Ordner wählen");
    folderRow->addWidget(cbOutlookFolder, 1);
    folderRow->addWidget(btnFolder);
    layout->addWidget(gbFolder);

    gbMain = new QGroupBox("Kontakte", this);
    auto* list = new QVBoxLayout(gbMain);
    auto* tools = new QHBoxLayout;
    btnSelectAll = new QPushButton("Alles &auswählen", gbMain);
    btnSelectNone = new QPushButton("Alles a&bwählen", gbMain);
    tools->addWidget(btnSelectAll);
    tools->addWidget(btnSelectNone);
    tools->addStretch();
    list->addLayout(tools);
    lvFields = HLMakeImportCheckList(gbMain, {"Name", "Erstellt", "Firma", "Kundennr.", "Ort", "Telefon", "E-Mail"},
                                     kColumnWidths);
    // Column 3 is the client number; ReadContacts aligns its cells the same way.
    lvFields->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    list->addWidget(lvFields, 1);
    layout->addWidget(gbMain, 1);
    auto* buttons = new QHBoxLayout;
    btnHelp = new QPushButton("Hilfe", this);
    btnOk = new QPushButton("&Importieren", this);
    btnCancel = new QPushButton("Abbruch", this);
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    HLConnectImportCheckList(lvFields, btnSelectAll, btnSelectNone, [this] { UpdateControls(); });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnOk, &QPushButton::clicked, this, [this] { Import(); });
    HLConnect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    HLConnect(btnFolder, &QToolButton::clicked, this, [this] { PickFolder(); });
    // The text filter takes effect on Enter, not with each typed character, since every read goes
    // through the whole reader.
    HLConnect(edFilterText, &QLineEdit::returnPressed, this, [this] { ReadContacts(); });
    // activated is sent for a choice by the user and not when the program sets the index, so
    // restoring the saved filter does not start a read. The panel is updated first so that the
    // date fields fit the new range.
    HLConnect(cbFilterDateRange, &QComboBox::activated, this, [this] {
        UpdateControls();
        ReadContacts();
    });
    HLConnectImportDates(edFilterDatumVon, edFilterDatumBis, this, [this] { ReadContacts(); });
    cbOutlookFolder->setText(HLQ(fFolder));
    UpdateControls();
}

// Has to run before ReadContacts, because the restored date range decides which contacts are read.
// With nothing stored, writing back the client number is switched on.
void TfrmClientsImportOutlook::ReadUserparams() {
    chkbxSaveBackClientIdToOutlook->setChecked(
        HLReadUserParam(kHLClientsImportOutlookSection, "chkbxSaveBackClientIdToOutlook", Variant(true)).AsBoolean());
    HLReadImportFilterParams(kHLClientsImportOutlookSection, cbFilterDateRange, edFilterDatumVon, edFilterDatumBis);
    UpdateControls();
}

void TfrmClientsImportOutlook::WriteUserparams() const {
    HLWriteUserParam(kHLClientsImportOutlookSection, "chkbxSaveBackClientIdToOutlook",
                     Variant(chkbxSaveBackClientIdToOutlook->isChecked()));
    HLWriteImportFilterParams(kHLClientsImportOutlookSection, cbFilterDateRange, edFilterDatumVon, edFilterDatumBis);
}

// Entries and rows are rebuilt together, one row per entry in the same order. Import finds the
// entry of row r as Entries[r], so sorting, inserting or removing rows on their own would import
// the wrong contacts.
void TfrmClientsImportOutlook::ReadContacts() {
    lvFields->clear();
    const THLMailFilter range = HLEmailImportStoreFilter(
        0, 0, HLImportDateRange(cbFilterDateRange), HLDateOfEdit(edFilterDatumVon), HLDateOfEdit(edFilterDatumBis));
    Entries = fReader(fFolder, edFilterText->text().toStdString(), range.From, range.Till);
    for (const THLAddressBookEntry& e : Entries) {
        auto* row = new QTreeWidgetItem(lvFields, {HLQ(e.Name), HLImportDateText(e.Created), HLQ(e.Company), HLQ(e.UID),
                                                   HLQ(e.City), HLQ(e.Phone), HLQ(e.Email)});
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        // Qt draws a check box only for an item whose check state has been set. Starting unticked
        // means that only contacts the user picks are imported.
        row->setCheckState(0, Qt::Unchecked);
        // An entry with an error stays in the list and shows the error as its tooltip; otherwise
        // the tooltip is its path.
        row->setToolTip(0, HLQ(e.Error.empty() ? e.Path : e.Error));
    }
    HLFitImportColumns(lvFields, kColumnWidths);
    gbMain->setTitle(QString("Kontakte (%1)").arg(Entries.size()));
    // The new rows are all unticked, so the state of the import button has to be worked out again.
    UpdateControls();
}

void TfrmClientsImportOutlook::UpdateControls() {
    // The two date fields are shown only when the user-defined range is chosen.
    paDateFilter->setVisible(HLImportDateRange(cbFilterDateRange) == hlfdDateUserdefined);
    btnOk->setEnabled(HLTaskImportEnabled(lvFields->topLevelItemCount(), HLCheckedRows(lvFields)));
}

void TfrmClientsImportOutlook::PickFolder() {
    // A copy is handed to the selection, so cancelling leaves fFolder as it was.
    std::string folder = fFolder;
    if (!SelectFolder("Bitte wählen Sie einen Ordner der Mailablage, aus dem Sie die Kontakte einlesen wollen.", folder,
                      this))
        return;
    // The settings are read as a whole and only the folder is replaced, so the other values are
    // written back as read.
    THLMailStoreSettings settings = HLReadUserMailStoreSettings();
    settings.AddressBookFolder = folder;
    HLWriteMailStoreSettings(HLRegistryStore(), kHLMailStoreSettingsKey, settings);
    fFolder = folder;
    cbOutlookFolder->setText(HLQ(fFolder));
    ReadContacts();
}

void TfrmClientsImportOutlook::ShowHelp() {
    OpenURL(HLGetManualPageURL("import_outlook.htm"));
}

void TfrmClientsImportOutlook::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // F1 counts only without modifier keys. Everything else goes on to QDialog, which handles
        // Escape among others.
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
            ShowHelp();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

// Has three outcomes: invalid input returns false and leaves the dialog open, nothing chosen or a
// declined question returns false and closes it, and a finished import returns true and closes it.
bool TfrmClientsImportOutlook::Import() {
    if (!HLCheckTypedInput(this)) return false; // a filter date that names no day is answered first
    std::vector<THLAddressBookEntry> chosen;
    for (int r = 0; r < lvFields->topLevelItemCount(); ++r)
        if (lvFields->topLevelItem(r)->checkState(0) == Qt::Checked)
            chosen.push_back(Entries[static_cast<std::size_t>(r)]);
    // An empty choice is tested first, so no question about zero contacts is asked.
    if (chosen.empty() ||
        !HLShowQuestionOnForm(this, HLTaskImportQuestion(static_cast<int>(chosen.size())), "Kundenimport",
                              "{60C6B6CA-48C1-49F1-BC8A-3D4D2A466899}", 0, "icoQuestion")) {
        accept(); // the import button closes the dialog with OK also then
        return false;
    }
    THLImportSummary summary;
    {
        // The inner block destroys the progress window before the result message appears.
        THLImportProgressWindow progress(this, "Kundenimport", static_cast<int>(chosen.size()), 0);
        summary = HLImportAddressBook(
            fCtx, chosen,
            [&progress](int index, int count, const std::string& name) {
                // The result of Step goes back to the importer. For index 3 of 12 the line reads
                // "Datensatz 3 / 12".
                return progress.Step(index, count, name,
                                     "Datensatz " + std::to_string(index) + " / " + std::to_string(count));
            },
            chkbxSaveBackClientIdToOutlook->isChecked());
    }
    HLShowInfoMessageOnForm(this, summary.Text("Die Datensätze wurden importiert."), "Kundenimport", std::string(),
                            "icoOK");
    accept();
    return true;
}

// Returns true whenever the dialog was closed with OK, which includes a declined import question,
// so true does not prove that contacts were imported. An empty folder gives an error message and
// false without opening the dialog.
bool ShowClientsImportOutlook(QWidget* owner, const THLMailImportContext& ctx, const std::string& folder) {
    if (folder.empty()) {
        HLShowErrorMessage(HLMailStoreNotAvailableMessage());
        return false;
    }
    TfrmClientsImportOutlook dialog(ctx, folder, owner);
    dialog.ReadUserparams();
    dialog.ReadContacts();
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Runs after every outcome, so the filter is kept even when the dialog was cancelled.
    dialog.WriteUserparams();
    return ok;
}

} // namespace hl
