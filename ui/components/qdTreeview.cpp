/*
 * A tree whose nodes carry a data record and an optional check box, addressed by object, by guid
 * or by index. An index is the node's position in a walk through the whole tree, parents before
 * children, which Nodes() rebuilds on each call. Space and clicks on a check box both end in
 * ToggleNode, which changes the states and then emits Toggle. Sorting happens when it is requested
 * and is not kept up while nodes are added. Text import and export turn the hierarchy into
 * indented lines and back.
 */
#include "ui/components/qdTreeview.h"

#include "core/HLException.h"
#include "platform/HLFileContent.h"
#include "ui/components/qdListViewItemLook.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace hl {
namespace {

// Appends the item before its children. Items of another class, such as the invisible root, are
// left out, but their children are still visited.
void PreOrder(QTreeWidgetItem* item, std::vector<TqdTreeNode*>& nodes) {
    if (auto* node = dynamic_cast<TqdTreeNode*>(item)) nodes.push_back(node);
    for (int i = 0; i < item->childCount(); ++i) PreOrder(item->child(i), nodes);
}

// Sorts one level, then each child's own level. The items must be TqdTreeNode objects, since
// others would reach compare as null.
void SortChildren(QTreeWidgetItem* parent, const TqdTreeview::TCompare& compare) {
    const auto before = [&compare](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return compare(dynamic_cast<TqdTreeNode*>(a), dynamic_cast<TqdTreeNode*>(b)) < 0;
    };
    QList<QTreeWidgetItem*> children;
    for (int i = 0; i < parent->childCount(); ++i) children.append(parent->child(i));
    // A level already in order stays in place (its selection and expanded nodes untouched).
    if (!std::is_sorted(children.begin(), children.end(), before)) {
        children = parent->takeChildren();
        // Stable, so nodes that compare equal keep their order.
        std::stable_sort(children.begin(), children.end(), before);
        parent->addChildren(children);
    }
    for (QTreeWidgetItem* child : children) SortChildren(child, compare);
}

} // namespace

// --- TqdTreeNode ------------------------------------------------------------------------------------------------

TqdTreeNode::TqdTreeNode() : fData(std::make_unique<TTreenodeDataItem>()) {
    // Look values are held twice, in fData and in the item's roles. The setters below write both;
    // changing a value through Data() alone does not reach the roles.
    setData(0, kItemLookColorRole, -1);
    setData(0, kItemLookActiveRole, true);
    setData(0, kItemLookStyleRole, 0);
}

void TqdTreeNode::SetBezeichnung(const std::string& caption) {
    fData->FBezeichnung = caption;
    setText(0, HLQ(caption));
}

void TqdTreeNode::SetAktiv(bool active) {
    fData->FAktiv = active;
    setData(0, kItemLookActiveRole, active);
}

void TqdTreeNode::SetColor(int color) {
    fData->FColor = color;
    setData(0, kItemLookColorRole, color);
}

void TqdTreeNode::SetFontStyle(int styleBits) {
    fData->FFontStyle = styleBits;
    setData(0, kItemLookStyleRole, styleBits);
}

// No value in the check state role means the node has no check box at all, which is different from
// an unchecked one.
int TqdTreeNode::State() const {
    const QVariant v = data(0, Qt::CheckStateRole);
    if (!v.isValid()) return tcsNone;
    switch (v.toInt()) {
    case Qt::Checked:
        return tcsChecked;
    case Qt::PartiallyChecked:
        return tcsGrey;
    default:
        return tcsUnchecked;
    }
}

void TqdTreeNode::SetState(int state) {
    // Avoids a change notification from the tree when nothing changes.
    if (state == State()) return;
    switch (state) {
    case tcsChecked:
        setCheckState(0, Qt::Checked);
        break;
    case tcsUnchecked:
        setCheckState(0, Qt::Unchecked);
        break;
    case tcsGrey:
        setCheckState(0, Qt::PartiallyChecked);
        break;
    default:
        // An invalid QVariant removes the check box instead of unchecking it.
        setData(0, Qt::CheckStateRole, QVariant());
    }
}

// Copies data, look and check state, but not the children. Hint, Variant1 and Variant2 are set
// aside first because the slot assignment would overwrite them; the target keeps its own.
void TqdTreeNode::assign(const TqdTreeNode& source) {
    const std::string hint = fData->Hint;
    const Variant v1 = fData->Variant1, v2 = fData->Variant2;
    static_cast<TqdDataSlots&>(*fData) = source.Data();
    fData->Hint = hint;
    fData->Variant1 = v1;
    fData->Variant2 = v2;
    fData->NodeType = source.Data().NodeType;
    // The slot assignment changed only the record, so the setters run again to bring the item's
    // text and roles in line.
    SetBezeichnung(source.Data().FBezeichnung);
    SetAktiv(source.Data().FAktiv);
    SetColor(source.Data().FColor);
    SetState(source.State());
    ImageIndex = source.ImageIndex;
}

// --- TqdTreeview ------------------------------------------------------------------------------------------------

TqdTreeview::TqdTreeview(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new THLItemLookDelegate(this));
}

// Sorts once, at the time of the call. stData without an OnCompare leaves the order alone, because
// CustomSort ignores an empty function.
void TqdTreeview::SetSortType(TqdTreeSortType type) {
    fSortType = type;
    if (type == stText || type == stBoth)
        AlphaSort();
    else if (type == stData)
        CustomSort(OnCompare);
}

// A null parent means the top level. The tree owns the new node, which is placed first or last
// among its siblings whatever the sort type.
TqdTreeNode* TqdTreeview::AddDatatreenode(QTreeWidgetItem* parent, const std::string& caption, bool addFirst,
                                          int checkState, int imageIndex, int nodeType, const std::string& guid_nr) {
    // The former value is put back at the end, so a call made while events are already off does
    // not turn them on.
    const bool noEvents = fNoEvents;
    fNoEvents = true;
    auto* node = new TqdTreeNode;
    QTreeWidgetItem* under = parent != nullptr ? parent : invisibleRootItem();
    if (addFirst)
        under->insertChild(0, node);
    else
        under->addChild(node);
    node->ImageIndex = imageIndex;
    node->SetBezeichnung(caption);
    node->Data().NodeType = nodeType;
    node->Data().guid_nr = guid_nr;
    node->SetState(checkState);
    fNoEvents = noEvents;
    return node;
}

// For A with the children B and C, followed by D, the order is A, B, C, D with the indexes 0 to 3,
// collapsed nodes included. Inserting, deleting or sorting shifts indexes, and each lookup by
// index walks the whole tree, so loops should use this list directly.
std::vector<TqdTreeNode*> TqdTreeview::Nodes() const {
    std::vector<TqdTreeNode*> nodes;
    PreOrder(invisibleRootItem(), nodes);
    return nodes;
}

int TqdTreeview::Checked(int index) const {
    const TqdTreeNode* node = GetDatatreenode(index);
    return node != nullptr ? node->State() : tcsNone;
}

void TqdTreeview::SetChecked(int index, int state) {
    if (TqdTreeNode* node = GetDatatreenode(index)) node->SetState(state);
}

// Nodes without a check box are passed over, here and in UncheckAll; they would otherwise gain
// one.
void TqdTreeview::CheckAll() {
    for (TqdTreeNode* node : Nodes())
        if (node->State() > tcsNone) node->SetState(tcsChecked);
}

void TqdTreeview::UncheckAll() {
    for (TqdTreeNode* node : Nodes())
        if (node->State() > tcsNone) node->SetState(tcsUnchecked);
}

// Grey nodes do not count as checked.
int TqdTreeview::CheckCount() const {
    const auto nodes = Nodes();
    return static_cast<int>(
        std::count_if(nodes.begin(), nodes.end(), [](auto* n) { return n->State() == tcsChecked; }));
}

// HLTreeToggle holds the rule and reaches the tree only through the three functions: read a state,
// write a state, list the children. The child list leaves out items of other classes, which the
// casts in the other two functions rely on. Toggle is emitted once, for the node passed in, even
// when children were changed too.
void TqdTreeview::ToggleNode(TqdTreeNode* node, int value) {
    if (node == nullptr) return;
    HLTreeToggle(
        static_cast<QTreeWidgetItem*>(node), value, TristateToggle, ToggleChilds,
        [](QTreeWidgetItem* n) { return dynamic_cast<TqdTreeNode*>(n)->State(); },
        [](QTreeWidgetItem* n, int state) { dynamic_cast<TqdTreeNode*>(n)->SetState(state); },
        [](QTreeWidgetItem* n) {
            std::vector<QTreeWidgetItem*> children;
            for (int i = 0; i < n->childCount(); ++i)
                if (dynamic_cast<TqdTreeNode*>(n->child(i)) != nullptr) children.push_back(n->child(i));
            return children;
        });
    emit Toggle(node);
}

// After clearSelection() Qt still has a current item, so being current is not enough; the node
// must also be selected.
TqdTreeNode* TqdTreeview::SelectedDatatreenode() const {
    auto* node = dynamic_cast<TqdTreeNode*>(currentItem());
    return node != nullptr && node->isSelected() ? node : nullptr;
}

std::string TqdTreeview::SelectedGuid() const {
    const TqdTreeNode* node = SelectedDatatreenode();
    return node != nullptr ? node->Data().guid_nr : std::string();
}

// An empty or unknown guid clears the selection.
void TqdTreeview::SetSelectedGuid(const std::string& guid) {
    TqdTreeNode* found = nullptr;
    if (!guid.empty())
        for (TqdTreeNode* node : Nodes())
            if (node->Data().guid_nr == guid) found = node; // the last one
    SetSelectedDatatreenode(found);
}

void TqdTreeview::SetSelectedDatatreenode(TqdTreeNode* node) {
    clearSelection();
    if (node == nullptr) return;
    setCurrentItem(node);
    node->setSelected(true);
    scrollToItem(node);
}

// items runs parallel to nodes, so the index found in one is valid in the other.
TqdTreeNode* TqdTreeview::FindDatatreenode(const std::string& guid_nr, const std::string& guid1,
                                           const std::string& guid2) const {
    const std::vector<TqdTreeNode*> nodes = Nodes();
    std::vector<const TqdDataSlots*> items;
    for (TqdTreeNode* node : nodes) items.push_back(&node->Data());
    const int index = HLFindDataitemIndex(items, guid_nr, guid1, guid2);
    return index >= 0 ? nodes[static_cast<std::size_t>(index)] : nullptr;
}

TqdTreeNode* TqdTreeview::GetDatatreenode(int index) const {
    const std::vector<TqdTreeNode*> nodes = Nodes();
    return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(index)] : nullptr;
}

int TqdTreeview::IndexOfDatatreenode(const TqdTreeNode* node) const {
    const std::vector<TqdTreeNode*> nodes = Nodes();
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    return it != nodes.end() ? static_cast<int>(it - nodes.begin()) : -1;
}

// The item's destructor takes it out of the tree and deletes its children with it, so pointers to
// any of them become invalid. Null is allowed.
void TqdTreeview::DeleteDatatreenode(TqdTreeNode* node) {
    delete node;
}

void TqdTreeview::Clear() {
    fNoEvents = true;
    clear();
    fNoEvents = false;
}

bool TqdTreeview::IsExpanded() const {
    const auto nodes = Nodes();
    return std::any_of(nodes.begin(), nodes.end(), [](auto* n) { return n->isExpanded(); });
}

void TqdTreeview::AlphaSort() {
    CustomSort([](const TqdTreeNode* a, const TqdTreeNode* b) {
        return HLLocaleCompare(a->text(0).toStdString(), b->text(0).toStdString());
    });
}

void TqdTreeview::CustomSort(const TCompare& compare) {
    if (compare) SortChildren(invisibleRootItem(), compare);
}

void TqdTreeview::SetItemList(const std::vector<std::string>& lines) {
    const TqdTreeSortType sortType = fSortType;
    fSortType = stNone;
    Clear();
    bool invalid = false;
    const std::vector<TqdIndentedNode> parsed = HLParseIndentedText(lines, invalid);
    std::vector<TqdTreeNode*> added;
    // Parent is an index into the nodes already added, negative for the top level: a node with
    // Parent 0 goes under added[0]. Parents must therefore come before their children in parsed.
    for (const TqdIndentedNode& n : parsed)
        added.push_back(AddDatatreenode(n.Parent >= 0 ? added[static_cast<std::size_t>(n.Parent)] : nullptr, n.Text));
    // Restores the sort type and sorts the finished tree once.
    SetSortType(sortType);
    // Raised last, so the nodes that were parsed are already in the tree when the caller gets the
    // error.
    if (invalid) throw Exception(kInvalidTreeNodeLevel);
}

std::vector<std::string> TqdTreeview::GetItemList() const {
    std::vector<std::pair<int, std::string>> nodes;
    for (TqdTreeNode* node : Nodes()) {
        int level = 0;
        // Counts the ancestors: 0 for a top-level node, 1 for its child.
        for (QTreeWidgetItem* p = node->parent(); p != nullptr; p = p->parent()) ++level;
        nodes.emplace_back(level, node->text(0).toStdString());
    }
    return HLIndentedLines(nodes);
}

void TqdTreeview::LoadFromFile(const std::string& fileName) {
    // Binary mode with a split at "\n" leaves the "\r" that SaveToFile writes at the end of each
    // line given to SetItemList.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw Exception("Cannot open file \"" + fileName + "\"");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    setUpdatesEnabled(false);
    // SetItemList raises an error for a bad level; without this the tree would stay frozen
    // afterwards.
    try {
        SetItemList(lines);
    } catch (...) {
        setUpdatesEnabled(true);
        throw;
    }
    setUpdatesEnabled(true);
}

void TqdTreeview::SaveToFile(const std::string& fileName) const {
    std::string text;
    // The whole text is built before the file is touched, and the write replaces it in one step.
    for (const std::string& line : GetItemList()) text += line + "\r\n";
    if (!HLWriteFileAtomically(fileName, text, HLUserFileMode()))
        throw Exception("Cannot write file \"" + fileName + "\": " + std::strerror(errno));
}

void TqdTreeview::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // With no node selected, Space keeps Qt's normal handling.
        if (event->key() == Qt::Key_Space && SelectedDatatreenode() != nullptr) {
            ToggleNode(SelectedDatatreenode());
            event->accept();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    });
}

void TqdTreeview::mouseReleaseEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        // Qt's own handling runs first, so the selection is up to date before the toggle changes
        // it.
        QTreeWidget::mouseReleaseEvent(event);
        auto* node = dynamic_cast<TqdTreeNode*>(itemAt(event->position().toPoint()));
        if (node == nullptr || node->State() == tcsNone) return;
        const QRect rect = visualItemRect(node);
        // Estimated width of the check box area from the left edge of the item: an indicator of 16
        // and a margin of 3 give 16 + 6 + 4 = 26, so offsets 0 to 25 toggle and a click further
        // right, on the caption, only selects.
        const int box = style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                        2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4;
        const int x = event->position().toPoint().x();
        if (x >= rect.left() && x < rect.left() + box) {
            SetSelectedDatatreenode(node);
            ToggleNode(node);
        }
    });
}

} // namespace hl
