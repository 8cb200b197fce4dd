/*
 * Turns item lists into combo box entries and client categories into a check list, and reads that
 * check list back for storing. The combo functions differ only in the items and pictures they hand
 * to HLFillCombobox. Loading and saving the categories share one row layout, the caption as text
 * and the identifier under Qt::UserRole, so the two must change together.
 */
#include "ui/lists/widgets/qdHLPickListFills.h"

#include "funcs/HLFuncsCategories.h"
#include "ui/qdHLIconsLists.h"

#include <QComboBox>
#include <QListWidget>

namespace hl {

void HLFillCombobox(QComboBox* combo, const std::vector<THLPickItem>& items, const TqdImageList* images) {
    if (!combo) return;
    combo->clear();
    for (const THLPickItem& item : items)
        combo->addItem(images && item.ImageIndex >= 0 ? images->Icon(item.ImageIndex) : QIcon(),
                       QString::fromStdString(item.Caption), item.Object);
}

void HLTaskstateReadToCombobox(QComboBox* combo, const TqdImageList* images) {
    HLFillCombobox(combo, HLTaskstateItems(), images);
}

void HLQuotestateReadToCombobox(QComboBox* combo, const TqdImageList* images) {
    HLFillCombobox(combo, HLQuotestateItems(), images);
}

void HLDocumenttypeReadToCombobox(QComboBox* combo, unsigned mask) {
    HLFillCombobox(combo, HLDocumenttypeItems(mask));
}

void HLProjectStatusFilterReadToCombobox(QComboBox* combo) {
    if (!combo) return;
    // Read before the refill, because clearing the box drops its selection.
    const int selected = combo->currentIndex();
    HLFillCombobox(combo, HLProjectStatusFilterItems(), GetProjectStateImages());
    // Position 5 in a box that now has 4 entries becomes -1, no selection; a box without a
    // selection stays so.
    combo->setCurrentIndex(selected < combo->count() ? selected : -1);
}

void HLClientCategoriesReadToListView(THLADConnection& c, QListWidget* list, const std::string& clientNr,
                                      bool onlyChecked) {
    if (!list) return;
    // Read before the list is cleared, so the old rows remain if the query throws.
    const std::vector<THLCategoryCheck> rows = HLClientCategoriesRead(c, clientNr, onlyChecked);
    list->setUpdatesEnabled(false);
    list->clear();
    for (const THLCategoryCheck& row : rows) {
        // Passing the list to the constructor appends the row and makes the list its owner.
        auto* item = new QListWidgetItem(QString::fromStdString(row.Caption), list);
        item->setData(Qt::UserRole, QString::fromStdString(row.Id));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.Checked ? Qt::Checked : Qt::Unchecked);
    }
    list->setUpdatesEnabled(true);
}

void HLSaveClientCategories(THLADConnection& c, const QListWidget* list, const std::string& clientNr) {
    if (!list) return;
    std::vector<THLCategoryCheck> rows;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        // Unchecked rows are passed on as well, with their check state.
        rows.push_back({item->text().toStdString(), item->data(Qt::UserRole).toString().toStdString(),
                        item->checkState() == Qt::Checked});
    }
    // The vector selects the other overload, so this is not a recursion.
    HLSaveClientCategories(c, rows, clientNr);
}

} // namespace hl
