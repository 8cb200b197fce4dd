#pragma once
// What the lists edited in place share on screen: the input message of a refused edit in a label under the list,
// and the cell the list asks to edit (a new record's first input) made current and opened.
#include "screens/worktime/widgets/qdWTList.h"
#include "screens/worktimemaster/HLWTCellGridKit.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QLabel>
#include <QLayout>

namespace hl {

// The label is made under the list.
inline QLabel* HLWTWireCellEditing(TqdWTList& list, THLWTCellGridKit& kit) {
    auto* label = new QLabel(&list);
    label->setStyleSheet("color: #C00000");
    label->hide();
    list.layout()->addWidget(label);
    kit.InputMessageChanged = [label](const std::string& message) {
        label->setText(QString::fromStdString(message));
        label->setVisible(!message.empty());
    };
    TqdWTList* l = &list;
    kit.EditCell = [l](const std::string& key, int column) {
        const QModelIndex index = l->Tree().Model().IndexOf(l->Core().Nodes().Find(key), column);
        if (!index.isValid()) return;
        l->Tree().View()->setCurrentIndex(index);
        l->Tree().View()->edit(index);
    };
    return label;
}

} // namespace hl
