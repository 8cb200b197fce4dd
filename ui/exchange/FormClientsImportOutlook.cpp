#include "ui/exchange/FormClientsImportOutlook.h"

#include "core/qdHLDialogsExt.h"
#include "exchange/HLImportMailDialogs.h"
#include "ui/components/qdPanels.h"
#include "ui/exchange/HLImportMailWidgets.h"
#include "ui/qdFuncsQt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hl {

TfrmClientsImportOutlook::TfrmClientsImportOutlook(const THLMailImportContext& ctx, std::string folder, QWidget* parent)
    : QDialog(parent), fCtx(ctx), fFolder(std::move(folder)) {
    setWindowTitle("Kundenimport");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(640, 460);
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("Kundenimport aus den Outlook-Kontakten");
    dialogheader->SetText({"Bitte wählen Sie die Kontakte aus, die als Kunden übernommen werden sollen."});
    layout->addWidget(dialogheader);
    gbSuche = new QGroupBox("Suche", this);
    auto* search = new QHBoxLayout(gbSuche);
    auto* label = new QLabel("&Text", gbSuche);
    edFilterText = new QLineEdit(gbSuche);
    edFilterText->setClearButtonEnabled(true);
    label->setBuddy(edFilterText);
    search->addWidget(label);
    search->addWidget(edFilterText, 1);
    layout->addWidget(gbSuche);
    gbMain = new QGroupBox("Kontakte", this);
    auto* list = new QVBoxLayout(gbMain);
    auto* tools = new QHBoxLayout;
    btnSelectAll = new QPushButton("Alles &auswählen", gbMain);
    btnSelectNone = new QPushButton("Alles a&bwählen", gbMain);
    tools->addWidget(btnSelectAll);
    tools->addWidget(btnSelectNone);
    tools->addStretch();
    list->addLayout(tools);
    lvFields = HLMakeImportCheckList(gbMain, {"Name", "Firma", "Ort", "Telefon", "E-Mail"}, {200, 150, 150, 150, 0});
    list->addWidget(lvFields, 1);
    layout->addWidget(gbMain, 1);
    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton("&Importieren", this);
    btnCancel = new QPushButton("Schließen", this);
    btnHelp = new QPushButton("Hilfe", this);
    btnHelp->setEnabled(false); // the program has no help file to open
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons);
    HLConnectImportCheckList(lvFields, btnSelectAll, btnSelectNone, [this] { UpdateControls(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, [this] { Import(); });
    connect(edFilterText, &QLineEdit::returnPressed, this, [this] { ReadContacts(); });
    UpdateControls();
}

void TfrmClientsImportOutlook::ReadContacts() {
    lvFields->clear();
    Entries = HLListAddressBook(fFolder, edFilterText->text().toStdString());
    for (const THLAddressBookEntry& e : Entries) {
        auto* row =
            new QTreeWidgetItem(lvFields, {HLQ(e.Name), HLQ(e.Company), HLQ(e.City), HLQ(e.Phone), HLQ(e.Email)});
        row->setCheckState(0, Qt::Unchecked);
        row->setToolTip(0, HLQ(e.Error.empty() ? e.Path : e.Error));
    }
    HLFitImportColumns(lvFields, {200, 150, 150, 150});
    gbMain->setTitle(QString("Kontakte (%1)").arg(Entries.size()));
    UpdateControls();
}

void TfrmClientsImportOutlook::UpdateControls() {
    btnOk->setEnabled(HLTaskImportEnabled(lvFields->topLevelItemCount(), HLCheckedRows(lvFields)));
}

bool TfrmClientsImportOutlook::Import() {
    std::vector<THLAddressBookEntry> chosen;
    for (int r = 0; r < lvFields->topLevelItemCount(); ++r)
        if (lvFields->topLevelItem(r)->checkState(0) == Qt::Checked)
            chosen.push_back(Entries[static_cast<std::size_t>(r)]);
    if (chosen.empty() ||
        !HLShowQuestionOnForm(this, HLTaskImportQuestion(static_cast<int>(chosen.size())), "Kundenimport",
                              "{60C6B6CA-48C1-49F1-BC8A-3D4D2A466899}", 0, "icoQuestion")) {
        accept(); // the import button closes the dialog with OK also then
        return false;
    }
    THLImportSummary summary;
    {
        THLImportProgressWindow progress(this, "Kundenimport", static_cast<int>(chosen.size()), 0);
        summary = HLImportAddressBook(fCtx, chosen, [&progress](int index, int count, const std::string& name) {
            return progress.Step(index, count, name,
                                 "Datensatz " + std::to_string(index) + " / " + std::to_string(count));
        });
    }
    HLShowInfoMessageOnForm(this, summary.Text("Die Datensätze wurden importiert."), "Kundenimport", std::string(),
                            "icoOK");
    accept();
    return true;
}

bool ShowClientsImportOutlook(QWidget* owner, const THLMailImportContext& ctx, const std::string& folder) {
    if (folder.empty()) {
        HLShowErrorMessage(HLMailStoreNotAvailableMessage());
        return false;
    }
    TfrmClientsImportOutlook dialog(ctx, folder, owner);
    dialog.ReadContacts();
    return dialog.exec() == QDialog::Accepted;
}

} // namespace hl
