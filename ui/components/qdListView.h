#pragma once
// The plain list of the dialogs (TqdListView): a report list whose rows carry data items, sorted by a click on
// a column in natural order with the sort mark in the header, optional group rows, check boxes with a toggle
// event, column-resize events and the export of the list as an HTML table. The rules without widgets are in
// ui/qdListViewRules.h.
#include "ui/qdListViewRules.h"

#include <QTreeWidget>

#include <map>
#include <memory>

namespace hl {

class TqdImageList;
class TqdListView;

// One row with its data item (owned by the row).
class TqdListViewItem : public QTreeWidgetItem {
public:
    TqdListViewItem();
    TListviewDataItem& Data() { return *fData; }
    const TListviewDataItem& Data() const { return *fData; }
    void SetCaption(const std::string& caption);
    std::string Caption() const { return fData->FCaption; }
    void SetSubItem(int index, const std::string& text);
    std::string SubItem(int index) const;
    int SubItemCount() const { return fSubItems; }
    void SetImageIndex(int index);
    int ImageIndex() const { return fImageIndex; }
    void SetChecked(bool checked);
    bool Checked() const;
    // Text colour (-1 the list's), active flag (inactive rows are silver) and font-style bits; each repaints.
    void SetColor(int color);
    void SetActive(bool active);
    void SetFontStyle(int styleBits);
    int GroupId = -1;

private:
    friend class TqdListView;
    std::unique_ptr<TListviewDataItem> fData;
    int fImageIndex = -1;
    int fSubItems = 0;
};

class TqdListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TqdListView(QWidget* parent = nullptr);
    ~TqdListView() override;

    bool ColumnSort = true;
    bool ShowSortInHeader = false;
    void SetCheckboxes(bool on);
    bool Checkboxes() const { return fCheckboxes; }
    const TqdImageList* SmallImages = nullptr;

    void SetColumns(const std::vector<std::string>& captions);
    TqdListViewItem* AddDataitem(const std::string& caption, const std::string& guid_nr, int insertPos = 0,
                                 bool insertOnTop = false, int imageindex = -1, int itemtype = 0);
    int Count() const { return static_cast<int>(fRows.size()); }
    TqdListViewItem* Item(int index) const;
    TListviewDataItem* GetDataitem(int index) const;

    // Group rows: header alignment 0 left, 2 centred, others right.
    void AddGroup(const std::string& header, int groupId, int headerAlign = 0);
    void RemoveGroup(int groupId);
    void RemoveAllGroups();
    void SetGroupViewEnabled(bool on);
    bool GroupViewEnabled() const { return fGroupView; }
    std::string GetGroupname(int groupId) const;
    // Puts the rows under their groups again after GroupId changes.
    void ArrangeGroups();

    void CheckAll();
    void UncheckAll();
    int CheckCount() const;

    void Clear();
    void Delete(int index);
    void DeleteDataitem(TListviewDataItem* item);
    void DeselectAll();

    TListviewDataItem* FindDataitem(const std::string& guid_nr, const std::string& guid1 = "",
                                    const std::string& guid2 = "") const;
    TListviewDataItem* FindDataitemByName(const std::string& mask) const;
    TqdListViewItem* FindItemByName(const std::string& mask, int start) const;
    TListviewDataItem* SelectedDataitem() const;
    std::string SelectedGuid() const;
    void SetSelectedGuid(const std::string& guid);
    void SetSelectedDataitem(TListviewDataItem* item);
    int IndexOfDataitem(const TListviewDataItem* item) const;

    // Object mode compares the rows' Integer1 slots.
    void Sort(int column, int direction, bool textAsDate, bool objectAsInteger);
    // The click on a column header as a user makes it.
    void ColumnClick(int column);
    int SortColumn() const { return fSortColumn; }
    int ColumnDirection(int column) const;

    bool SaveToHTML(const std::string& fileName, bool center, bool open) const;

signals:
    void Toggle(TqdListViewItem* item);
    void BeginColumnResize(int column, int width);
    void ColumnResize(int column, int width);
    void EndColumnResize(int column, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TqdListViewItem* RowOf(const TListviewDataItem* item) const;
    void PlaceRows();
    void ShowSortMark();
    std::vector<TqdListViewItem*> fRows;
    struct Group {
        std::string Header;
        int Align = 0;
        QTreeWidgetItem* Row = nullptr;
    };
    std::map<int, Group> fGroups;
    bool fGroupView = false;
    bool fCheckboxes = false;
    bool fNoEvents = false;
    int fSortColumn = 0;
    std::map<int, int> fDirections;
    bool fTracking = false;
    bool fMouseDown = false;
};

} // namespace hl
