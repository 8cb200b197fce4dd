#pragma once
// The plain tree of the dialogs (TqdTreeview): nodes that carry data items, three-state check boxes toggled by a
// click on the box or the space key, search and selection by identifier, sorting by text, and loading and saving
// the node texts as indented text. The rules without widgets are in ui/qdTreeviewRules.h.
#ifndef Q_MOC_RUN // the variant type is beyond what moc parses
#include "ui/qdTreeviewRules.h"
#endif

#include <QTreeWidget>

#include <functional>
#include <memory>

namespace hl {

class TqdTreeview;

class TqdTreeNode : public QTreeWidgetItem {
public:
    TqdTreeNode();
    TTreenodeDataItem& Data() { return *fData; }
    const TTreenodeDataItem& Data() const { return *fData; }
    void SetBezeichnung(const std::string& caption);
    void SetAktiv(bool active);
    void SetColor(int color);
    void SetFontStyle(int styleBits);
    // The check state (TqdTreeCheckState), written only when it differs.
    int State() const;
    void SetState(int state);
    int ImageIndex = -1;
    // Copies caption, active flag, node type, identifier, check state, colour, image index and the slots (not
    // the hint and the variants).
    void assign(const TqdTreeNode& source);

private:
    std::unique_ptr<TTreenodeDataItem> fData;
};

enum TqdTreeSortType { stNone, stData, stText, stBoth };

class TqdTreeview : public QTreeWidget {
    Q_OBJECT
public:
    explicit TqdTreeview(QWidget* parent = nullptr);

    bool TristateToggle = false;
    bool ToggleChilds = true;
    void SetSortType(TqdTreeSortType type);
    TqdTreeSortType SortType() const { return fSortType; }

    TqdTreeNode* AddDatatreenode(QTreeWidgetItem* parent, const std::string& caption, bool addFirst = false,
                                 int checkState = tcsNone, int imageIndex = -1, int nodeType = 0,
                                 const std::string& guid_nr = "");
    // The nodes in pre-order (the absolute index).
    std::vector<TqdTreeNode*> Nodes() const;
    int Checked(int index) const;
    void SetChecked(int index, int state);
    void CheckAll();
    void UncheckAll();
    int CheckCount() const;
    // Toggles the node (value 0) or sets the state, by the toggle rules, and fires Toggle.
    void ToggleNode(TqdTreeNode* node, int value = 0);

    std::string SelectedGuid() const;
    void SetSelectedGuid(const std::string& guid);
    TqdTreeNode* SelectedDatatreenode() const;
    void SetSelectedDatatreenode(TqdTreeNode* node);
    TqdTreeNode* FindDatatreenode(const std::string& guid_nr, const std::string& guid1 = "",
                                  const std::string& guid2 = "") const;
    TqdTreeNode* GetDatatreenode(int index) const;
    int IndexOfDatatreenode(const TqdTreeNode* node) const;
    void DeleteDatatreenode(TqdTreeNode* node);
    void Clear();
    bool IsExpanded() const;
    // Sorts every level by the node texts (the locale's case-sensitive order).
    void AlphaSort();
    // Sorts every level by a comparison (negative: a before b).
    using TCompare = std::function<int(const TqdTreeNode* a, const TqdTreeNode* b)>;
    void CustomSort(const TCompare& compare);
    // The comparison of the sort by data, used when the sort type is set to by-data; by default every node is
    // equal, so the nodes keep the order they were added in.
    TCompare OnCompare = [](const TqdTreeNode*, const TqdTreeNode*) { return 0; };

    // Raises hl::Exception "Invalid TreeNode Level" for a bad indentation; the nodes read so far stay.
    void SetItemList(const std::vector<std::string>& lines);
    std::vector<std::string> GetItemList() const;
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

signals:
    void Toggle(TqdTreeNode* node);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool fNoEvents = false;
    TqdTreeSortType fSortType = stNone;
};

} // namespace hl
