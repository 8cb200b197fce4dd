/*
 * The picker turns the flat folder list of a mail store into a tree and returns the chosen folder
 * as a pair of entry and store identifier. Fill builds the items and keeps both identifiers in
 * each item's data. A change of the current item copies them into the SelectedFolder fields, and
 * Displaystatus then derives the count and the state of OK from the tree and those fields.
 * ShowOutlookFolderPicker runs the dialog and copies the fields to the caller's strings after an
 * accepted run.
 */
#include "ui/exchange/FormQDHLPickerOutlookFolder.h"

#include "core/qdHLDialogsExt.h"
#include "exchange/HLImportMailDialogs.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace hl {

namespace {
constexpr int kEntryRole = Qt::UserRole + 1, kStoreRole = Qt::UserRole + 2;
}

TFrmQDHLPickerOutlookFolder::TFrmQDHLPickerOutlookFolder(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Auswahl");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(360, 420);
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("Ordner der Mailablage wählen");
    dialogheader->SetText({"Bitte wählen Sie einen Ordner der Mailablage aus."});
    layout->addWidget(dialogheader);
    tv = new QTreeWidget(this);
    tv->setHeaderHidden(true);
    tv->setIndentation(19);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(tv, 1);
    lbCount = new QLabel("Anzahl: 0", this);
    layout->addWidget(lbCount);
    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton("&Ok", this);
    btnCancel = new QPushButton("Abbruch", this);
    btnHelp = new QPushButton("Hilfe", this);
    btnHelp->setEnabled(false); // the program has no help file to open
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons);
    btnOk->setDefault(true);
    HLConnect(btnOk, &QPushButton::clicked, this, [this] {
        if (btnOk->isEnabled()) accept();
    });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The fields are set before Displaystatus because it reads the store identifier to enable OK.
    // A null item, meaning no current one, empties both.
    HLConnect(tv, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        SelectedFolder_EntryID = item ? item->data(0, kEntryRole).toString().toStdString() : std::string();
        SelectedFolder_StoreID = item ? item->data(0, kStoreRole).toString().toStdString() : std::string();
        Displaystatus();
    });
    // Activating an item goes through the button instead of calling accept, since click does
    // nothing while OK is disabled.
    HLConnect(tv, &QTreeWidget::itemActivated, this, [this] { btnOk->click(); });
    Displaystatus();
}

void TFrmQDHLPickerOutlookFolder::Fill(const THLMailStore& store, const std::string& entryId,
                                       const std::string& storeId) {
    tv->clear();
    // Items are found by store and entry identifier together, so equal entry identifiers in two
    // stores do not mix up their branches.
    std::map<std::pair<std::string, std::string>, QTreeWidgetItem*> items;
    QTreeWidgetItem* selected = nullptr;
    for (const THLMailFolder& f : store.Folders()) {
        QTreeWidgetItem* item = nullptr;
        if (f.Level == 0) {
            item = new QTreeWidgetItem(tv);
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        } else {
            // The parent's identifier is the part before the last slash: "a/b/c" looks for "a/b",
            // while "a" has no slash and looks for the empty identifier in the same store. A
            // parent must come earlier in the list than its children; a folder whose parent is not
            // in the map yet is placed at the top level instead of being dropped.
            const std::size_t slash = f.EntryID.rfind('/');
            const std::string parent = slash == std::string::npos ? std::string() : f.EntryID.substr(0, slash);
            const auto it = items.find({f.StoreID, parent});
            item = it == items.end() ? new QTreeWidgetItem(tv) : new QTreeWidgetItem(it->second);
        }
        item->setText(0, HLQ(f.Name));
        item->setToolTip(0, HLQ(f.Path));
        item->setData(0, kEntryRole, HLQ(f.EntryID));
        item->setData(0, kStoreRole, HLQ(f.StoreID));
        items[{f.StoreID, f.EntryID}] = item;
        if (f.EntryID == entryId && f.StoreID == storeId) selected = item;
    }
    tv->expandAll();
    // This comes after the loop so that the whole tree exists; the change of the current item
    // fills the SelectedFolder fields. Without a match no item is made current here, and the call
    // below still updates the count.
    if (selected) tv->setCurrentItem(selected);
    Displaystatus();
}

void TFrmQDHLPickerOutlookFolder::Displaystatus() {
    int count = 0;
    // The iterator walks nested items too, so a root with two subfolders counts as 3.
    for (QTreeWidgetItemIterator it(tv); *it; ++it) ++count;
    lbCount->setText(QString("Gefundene Ordner: %1").arg(count));
    lbCount->setVisible(count > 0);
    // The entry identifier is not tested, so an item with an empty one can be chosen as long as
    // its store identifier is set.
    btnOk->setEnabled(tv->currentItem() != nullptr && !SelectedFolder_StoreID.empty());
}

bool ShowOutlookFolderPicker(QWidget* owner, const THLMailStore& store, std::string& entryId, std::string& storeId,
                             const std::string& headerText, const std::string& title) {
    if (!store.Available()) {
        HLShowErrorMessage(HLMailStoreNotAvailableMessage());
        return false;
    }
    TFrmQDHLPickerOutlookFolder dialog(owner);
    if (!title.empty()) dialog.dialogheader->SetTitel(HLQ(title));
    if (!headerText.empty()) dialog.dialogheader->SetText({HLQ(headerText)});
    // The caller's strings serve as the preselection here and are overwritten only after OK; on
    // either false return they keep their values.
    dialog.Fill(store, entryId, storeId);
    dialog.tv->setFocus();
    if (dialog.exec() != QDialog::Accepted) return false;
    entryId = dialog.SelectedFolder_EntryID;
    storeId = dialog.SelectedFolder_StoreID;
    return true;
}

} // namespace hl
