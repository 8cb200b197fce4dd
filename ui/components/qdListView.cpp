/*
 * Holds the rows in a vector, fRows, that defines their order and indexes, and treats the tree of
 * QTreeWidget as a view of it. PlaceRows rebuilds that tree from fRows and the group map whenever
 * groups or the sort order change. Each row owns a data item, and its setters write to the item
 * and to the cell, so the two stay in step only when changes go through them. Lookups compute an
 * index into fRows and pass it to Item or GetDataitem, which turn an index out of range into null.
 * fNoEvents silences Toggle while the list changes its own rows.
 */
#include "ui/components/qdListView.h"

#include "ui/components/qdListViewItemLook.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>
#include <numeric>

namespace hl {

// --- TqdListViewItem --------------------------------------------------------------------------------------------

TqdListViewItem::TqdListViewItem() : fData(std::make_unique<TListviewDataItem>()) {}

void TqdListViewItem::SetCaption(const std::string& caption) {
    fData->FCaption = caption;
    // Writing only a different text avoids a needless itemChanged signal.
    if (text(0) != HLQ(caption)) setText(0, HLQ(caption));
}

void TqdListViewItem::SetSubItem(int index, const std::string& text) {
    // Sub item 0 is column 1. The count follows the highest index written: setting index 3 on a
    // new row makes it 4, and the skipped ones read as empty.
    fSubItems = std::max(fSubItems, index + 1);
    setText(index + 1, HLQ(text));
}

std::string TqdListViewItem::SubItem(int index) const {
    return index < fSubItems ? text(index + 1).toStdString() : std::string();
}

// The icon is resolved at this moment, so the row must already be in the list and SmallImages must
// be set; otherwise only the number is stored.
void TqdListViewItem::SetImageIndex(int index) {
    fImageIndex = index;
    auto* list = dynamic_cast<TqdListView*>(treeWidget());
    if (list != nullptr && list->SmallImages != nullptr) setIcon(0, list->SmallImages->Icon(index));
}

void TqdListViewItem::SetChecked(bool checked) {
    setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

bool TqdListViewItem::Checked() const {
    // A row without a check box holds no value under this role and counts as unchecked.
    return data(0, Qt::CheckStateRole).isValid() && checkState(0) == Qt::Checked;
}

// The copy under the item role is what makes the view repaint; setting the field through Data()
// alone changes nothing on screen. The same holds for SetActive and SetFontStyle.
void TqdListViewItem::SetColor(int color) {
    fData->FColor = color;
    setData(0, kItemLookColorRole, color);
}

void TqdListViewItem::SetActive(bool active) {
    fData->FActive = active;
    setData(0, kItemLookActiveRole, active);
}

void TqdListViewItem::SetFontStyle(int styleBits) {
    fData->FFontStyle = styleBits;
    setData(0, kItemLookStyleRole, styleBits);
}

// --- TqdListView ------------------------------------------------------------------------------------------------

TqdListView::TqdListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setItemDelegate(new THLItemLookDelegate(this));
    header()->setSectionsClickable(true);
    // Mouse events of a header arrive at its viewport, so the filter has to sit there and not on
    // the header itself.
    header()->viewport()->installEventFilter(this);
    HLConnect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (ColumnSort) ColumnClick(column);
    });
    HLConnect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // sectionResized also comes when code or a layout changes a width; only changes with the
        // mouse button held down in the header count as a user's drag.
        if (!fMouseDown) return;
        if (!fTracking) {
            // The first change of a drag emits both signals, and BeginColumnResize already carries
            // the new width.
            fTracking = true;
            emit BeginColumnResize(column, width);
        }
        emit ColumnResize(column, width);
    });
    HLConnect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        auto* row = dynamic_cast<TqdListViewItem*>(item);
        // Group rows are plain tree items, so the cast gives null for them and they never emit
        // Toggle.
        if (fNoEvents || row == nullptr || column != 0 || !fCheckboxes) return;
        emit Toggle(row);
    });
}

TqdListView::~TqdListView() {
    // The rows go while fRows, fNoEvents and the other members still exist; the base destructor
    // runs after they are gone.
    Clear();
}

// Every row loses its mark, even when check boxes were already on. Switching off stores an invalid
// value, which removes the box rather than just unchecking it.
void TqdListView::SetCheckboxes(bool on) {
    fCheckboxes = on;
    fNoEvents = true;
    for (TqdListViewItem* row : fRows) {
        if (on)
            row->setCheckState(0, Qt::Unchecked);
        else
            row->setData(0, Qt::CheckStateRole, QVariant());
    }
    fNoEvents = false;
}

void TqdListView::SetColumns(const std::vector<std::string>& captions) {
    QStringList labels;
    for (const std::string& c : captions) labels << HLQ(c);
    setHeaderLabels(labels);
}

// The list owns the returned row; the pointer is dead after Delete or Clear. insertPos counts only
// together with insertOnTop.
TqdListViewItem* TqdListView::AddDataitem(const std::string& caption, const std::string& guid_nr, int insertPos,
                                          bool insertOnTop, int imageindex, int itemtype) {
    // The setters below write to column 0, which would otherwise reach the Toggle handler as if
    // the user had clicked.
    fNoEvents = true;
    auto* row = new TqdListViewItem;
    // With 5 rows, position 9 becomes 5 and -2 becomes 0, so the insertion into fRows is always
    // within bounds.
    const int at = insertOnTop ? std::clamp(insertPos, 0, Count()) : Count();
    fRows.insert(fRows.begin() + at, row);
    // A new row still has GroupId -1. To put it under another group, set GroupId afterwards and
    // call ArrangeGroups.
    if (fGroupView && fGroups.count(row->GroupId) != 0)
        fGroups[row->GroupId].Row->addChild(row);
    else
        insertTopLevelItem(insertOnTop ? std::min(at, topLevelItemCount()) : topLevelItemCount(), row);
    TListviewDataItem& d = row->Data();
    d.ClearSlots();
    d.FBackgroundColor = -1;
    d.ItemType = itemtype;
    d.guid_nr = guid_nr;
    row->SetCaption(caption);
    // This has to follow the insertion, because SetImageIndex finds the image list through the
    // tree the row belongs to.
    row->SetImageIndex(imageindex);
    row->SetColor(-1);
    row->SetActive(true);
    row->SetFontStyle(0);
    if (fCheckboxes) row->setCheckState(0, Qt::Unchecked);
    fNoEvents = false;
    return row;
}

TqdListViewItem* TqdListView::Item(int index) const {
    return index >= 0 && index < Count() ? fRows[static_cast<std::size_t>(index)] : nullptr;
}

TListviewDataItem* TqdListView::GetDataitem(int index) const {
    TqdListViewItem* row = Item(index);
    return row != nullptr ? &row->Data() : nullptr;
}

void TqdListView::AddGroup(const std::string& header, int groupId, int headerAlign) {
    // An id in use is replaced and loses its pointer to the old header row; with the group view
    // on, PlaceRows deletes that row and makes a new one.
    fGroups[groupId] = Group{header, headerAlign, nullptr};
    if (fGroupView) PlaceRows();
}

void TqdListView::RemoveGroup(int groupId) {
    // Only the definition goes here; PlaceRows then deletes the header row and moves its rows to
    // the top level. They keep their GroupId, so adding the same id again collects them.
    fGroups.erase(groupId);
    PlaceRows();
}

void TqdListView::RemoveAllGroups() {
    fGroups.clear();
    PlaceRows();
}

void TqdListView::SetGroupViewEnabled(bool on) {
    fGroupView = on;
    PlaceRows();
}

std::string TqdListView::GetGroupname(int groupId) const {
    const auto it = fGroups.find(groupId);
    return it != fGroups.end() ? it->second.Header : std::string();
}

void TqdListView::ArrangeGroups() {
    PlaceRows();
}

// Rebuilds the tree in three steps: take out all data rows, delete the header rows that remain,
// then insert everything anew. The first step must be complete before the second, since deleting a
// header row deletes its children too. Taking rows out also drops their selection, which Sort
// therefore saves and restores.
void TqdListView::PlaceRows() {
    fNoEvents = true;
    for (TqdListViewItem* row : fRows)
        if (row->parent() != nullptr)
            row->parent()->removeChild(row);
        else if (indexOfTopLevelItem(row) >= 0)
            takeTopLevelItem(indexOfTopLevelItem(row));
    while (topLevelItemCount() > 0) delete takeTopLevelItem(0); // the old group rows
    // The header rows have just been deleted, so these pointers must not outlive them.
    for (auto& [id, group] : fGroups) group.Row = nullptr;
    if (fGroupView) {
        // The map yields the groups in ascending id order, whatever order they were added in.
        for (auto& [id, group] : fGroups) {
            group.Row = new QTreeWidgetItem(this);
            group.Row->setText(0, HLQ(group.Header));
            group.Row->setFirstColumnSpanned(true);
            // Enabled alone: a header row can be neither selected nor checked.
            group.Row->setFlags(Qt::ItemIsEnabled);
            group.Row->setFont(0, HLFontWithStyle(font(), 1));
            group.Row->setTextAlignment(0, group.Align == 0   ? Qt::AlignLeft
                                           : group.Align == 2 ? Qt::AlignHCenter
                                                              : Qt::AlignRight);
            group.Row->setExpanded(true);
        }
    }
    // Going through fRows in order keeps the sort order within each group. Rows without a known
    // group end up at the top level below all the groups.
    for (TqdListViewItem* row : fRows) {
        const auto group = fGroups.find(row->GroupId);
        if (fGroupView && group != fGroups.end())
            group->second.Row->addChild(row);
        else
            addTopLevelItem(row);
    }
    setRootIsDecorated(false);
    if (fGroupView) expandAll();
    fNoEvents = false;
}

void TqdListView::CheckAll() {
    // fNoEvents stays off here, so with check boxes on each row whose mark really changes emits
    // Toggle.
    for (TqdListViewItem* row : fRows) row->SetChecked(true);
}

void TqdListView::UncheckAll() {
    for (TqdListViewItem* row : fRows) row->SetChecked(false);
}

int TqdListView::CheckCount() const {
    return static_cast<int>(std::count_if(fRows.begin(), fRows.end(), [](auto* r) { return r->Checked(); }));
}

void TqdListView::Clear() {
    fNoEvents = true;
    std::vector<TqdListViewItem*> rows = fRows;
    // Emptied before the rows are deleted, so a handler that runs meanwhile finds no dangling
    // pointers in fRows.
    fRows.clear();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) delete *it;
    QTreeWidget::clear();
    // The group definitions survive; QTreeWidget::clear deleted their header rows, which PlaceRows
    // creates again when the group view is on.
    for (auto& [id, group] : fGroups) group.Row = nullptr;
    fNoEvents = false;
}

void TqdListView::Delete(int index) {
    TqdListViewItem* row = Item(index);
    if (row == nullptr) return;
    fRows.erase(fRows.begin() + index);
    delete row;
}

void TqdListView::DeleteDataitem(TListviewDataItem* item) {
    // A null or foreign item gives index -1, which Delete ignores. After a hit the passed pointer
    // is dead, since the row owns the item.
    Delete(IndexOfDataitem(item));
}

void TqdListView::DeselectAll() {
    clearSelection();
}

TListviewDataItem* TqdListView::FindDataitem(const std::string& guid_nr, const std::string& guid1,
                                             const std::string& guid2) const {
    std::vector<const TqdDataSlots*> items;
    // Built in the order of fRows, so the index found is valid for GetDataitem.
    for (TqdListViewItem* row : fRows) items.push_back(&row->Data());
    return GetDataitem(HLFindDataitemIndex(items, guid_nr, guid1, guid2));
}

TListviewDataItem* TqdListView::FindDataitemByName(const std::string& mask) const {
    std::vector<std::string> captions;
    for (TqdListViewItem* row : fRows) captions.push_back(row->Caption());
    return GetDataitem(HLFindCaptionIndexFromEnd(captions, mask));
}

TqdListViewItem* TqdListView::FindItemByName(const std::string& mask, int start) const {
    std::vector<std::string> captions;
    for (TqdListViewItem* row : fRows) captions.push_back(row->Caption());
    return Item(HLFindCaptionIndex(captions, mask, start));
}

TListviewDataItem* TqdListView::SelectedDataitem() const {
    auto* row = dynamic_cast<TqdListViewItem*>(currentItem());
    // The current row can stay current after its selection was cleared, so both have to be tested.
    return row != nullptr && row->isSelected() ? &row->Data() : nullptr;
}

std::string TqdListView::SelectedGuid() const {
    const TListviewDataItem* item = SelectedDataitem();
    return item != nullptr ? item->guid_nr : std::string();
}

void TqdListView::SetSelectedGuid(const std::string& guid) {
    clearSelection();
    // An empty or unknown guid leaves nothing selected.
    SetSelectedDataitem(guid.empty() ? nullptr : FindDataitem(guid));
}

void TqdListView::SetSelectedDataitem(TListviewDataItem* item) {
    TqdListViewItem* row = RowOf(item);
    if (row == nullptr) {
        clearSelection();
        return;
    }
    setCurrentItem(row);
    row->setSelected(true);
    scrollToItem(row);
}

TqdListViewItem* TqdListView::RowOf(const TListviewDataItem* item) const {
    return Item(IndexOfDataitem(item));
}

int TqdListView::IndexOfDataitem(const TListviewDataItem* item) const {
    for (int i = 0; i < Count(); ++i)
        if (&fRows[static_cast<std::size_t>(i)]->Data() == item) return i;
    return -1;
}

int TqdListView::ColumnDirection(int column) const {
    const auto it = fDirections.find(column);
    return it != fDirections.end() ? it->second : 0;
}

void TqdListView::ColumnClick(int column) {
    // Must run before fSortColumn is overwritten, because the new direction depends on which
    // column was sorted until now.
    fDirections[column] = HLListColumnClickDirection(fSortColumn, column, ColumnDirection(column));
    fSortColumn = column;
    TDateTime probe = 0;
    // The text in the first row alone decides whether the whole column is compared as dates.
    // Column 0 is the caption, column 3 is sub item 2.
    const bool dateMode =
        Count() > 0 && HLListTextIsDate(column == 0 ? fRows[0]->Caption() : fRows[0]->SubItem(column - 1), probe);
    Sort(column, fDirections[column], dateMode, false);
}

void TqdListView::ShowSortMark() {
    header()->setSortIndicatorShown(ShowSortInHeader);
    if (ShowSortInHeader)
        header()->setSortIndicator(fSortColumn,
                                   ColumnDirection(fSortColumn) == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TqdListView::Sort(int column, int direction, bool textAsDate, bool objectAsInteger) {
    if (!ColumnSort) return;
    fSortColumn = column;
    fDirections[column] = direction;
    ShowSortMark();
    std::vector<TqdListRow> rows;
    for (TqdListViewItem* row : fRows) {
        TqdListRow r;
        r.Caption = row->Caption();
        for (int i = 0; i < row->SubItemCount(); ++i) r.SubItems.push_back(row->SubItem(i));
        r.ImageIndex = row->ImageIndex();
        r.Data = row->Data().Integer1;
        rows.push_back(r);
    }
    // Indexes are sorted instead of rows, so they keep pointing into the rows copied above.
    // Captions C, A, B in ascending order give 1, 2, 0, which is then read out as A, B, C.
    std::vector<std::size_t> order(fRows.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable sorting keeps equal rows in their former order, so sorting by one column and then by
    // another leaves the first order within equal values. Descending order flips the comparison
    // rather than the result, so this holds there as well.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = HLListCompareRows(rows[a], rows[b], column, textAsDate, objectAsInteger);
        return direction == 1 ? c > 0 : c < 0;
    });
    std::vector<TqdListViewItem*> sorted;
    for (std::size_t i : order) sorted.push_back(fRows[i]);
    fRows = sorted;
    // Must be read before PlaceRows takes the rows out of the tree. The selection is found again
    // by guid, so a row with an empty guid is not reselected.
    const QString current = HLQ(SelectedGuid());
    PlaceRows();
    if (!current.isEmpty()) SetSelectedGuid(current.toStdString());
}

bool TqdListView::SaveToHTML(const std::string& fileName, bool center, bool open) const {
    std::vector<std::string> columns;
    for (int c = 0; c < columnCount(); ++c) columns.push_back(headerItem()->text(c).toStdString());
    std::vector<TqdListRow> rows;
    // Writes the rows in their present sort order; group headers are not passed on.
    for (TqdListViewItem* row : fRows) {
        TqdListRow r;
        r.Caption = row->Caption();
        for (int i = 0; i < row->SubItemCount(); ++i) r.SubItems.push_back(row->SubItem(i));
        rows.push_back(r);
    }
    return HLListSaveToHTML(fileName, objectName().toStdString(), columns, rows, center, open);
}

bool TqdListView::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched == header()->viewport()) {
            if (event->type() == QEvent::MouseButtonPress) {
                fMouseDown = true;
                fTracking = false;
            } else if (event->type() == QEvent::MouseButtonRelease) {
                fMouseDown = false;
                // A plain click on a header changes no width, so it ends without EndColumnResize.
                if (fTracking) {
                    fTracking = false;
                    const int column = header()->logicalIndexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                    // A release outside all sections reports column -1 and width -1.
                    emit EndColumnResize(column, column >= 0 ? header()->sectionSize(column) : -1);
                }
            }
        }
        // The event is passed on, so the header still handles its own clicks and drags.
        return QTreeWidget::eventFilter(watched, event);
    });
}

void TqdListView::resizeEvent(QResizeEvent* event) {
    HLGuardHandler([&] {
        QTreeWidget::resizeEvent(event);
        // ShowSortInHeader is a plain field without a setter; a change to it becomes visible at
        // the next resize or sort.
        ShowSortMark();
    });
}

} // namespace hl
