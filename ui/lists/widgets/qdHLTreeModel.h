#pragma once
// The one item model of every list: it shows the node tree of a list core (ui/lists/HLFuncsTreeList.h) with the
// core's declared columns: the column texts, the alignment, the font style, the picture of the first column, the
// check marks of the main column (the disabled marks in a role of their own) and the column captions in the header.
// A change of the check mark goes back to the core. The model does not own the core.
#include "ui/lists/HLFuncsTreeList.h"

#include <QAbstractItemModel>

#include <functional>

namespace hl {

class TqdImageList;

class TqdHLTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The role of the disabled ("pressed") check marks: true for csCheckedPressed, csMixedPressed and
    // csUncheckedPressed.
    static constexpr int CheckPressedRole = Qt::UserRole + 1;
    // The record key of a node.
    static constexpr int KeyRole = Qt::UserRole + 2;

    explicit TqdHLTreeModel(TqdHLListCore& list, QObject* parent = nullptr);

    TqdHLListCore& List() { return fList; }
    // The node pictures (none: no pictures).
    const TqdImageList* Images = nullptr;

    // Runs a change of the nodes or columns (a read, a view switch) between the model's reset signals.
    void Change(const std::function<void()>& change);
    THLTreeNode* Node(const QModelIndex& index) const;
    QModelIndex IndexOf(const THLTreeNode* node, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool HasCheckBox(const QModelIndex& index) const;
    void EmitBranchChanged(const THLTreeNode* node);
    const THLTreeNode* ParentNode(const QModelIndex& parent) const;
    TqdHLListCore& fList;
};

} // namespace hl
