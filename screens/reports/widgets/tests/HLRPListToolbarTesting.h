#pragma once
// The buttons and drop-down menus of a list widget's toolbars, as the list tests look at them.
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>

#include <string>
#include <vector>

namespace hl::test {

// The button of a command on the main or the filter toolbar; null when there is none.
inline QAction* ListToolbarButton(TqdHLCustomTree& tree, int command) {
    QAction* button = HLFindToolbutton(tree.Toolbar(), command);
    return button ? button : HLFindToolbutton(tree.FilterToolbar(), command);
}

// The hint the view shows when the mouse rests on the cell (the view must be shown).
inline std::string HoverHint(QTreeView* view, const QModelIndex& index) {
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    const std::string text = QToolTip::text().toStdString();
    QToolTip::hideText();
    return text;
}

// The captions of a drop-down button's menu as it opens, the ticked ones marked with "*".
inline std::vector<std::string> MenuCaptions(QAction* button) {
    std::vector<std::string> captions;
    if (!button || !button->menu()) return captions;
    emit button->menu()->aboutToShow();
    for (QAction* a : button->menu()->actions())
        if (!a->isSeparator()) captions.push_back(a->text().toStdString() + (a->isChecked() ? "*" : ""));
    return captions;
}

// The entry of that caption in a drop-down button's menu, filled as it opens; null when there is none.
inline QAction* MenuEntry(QAction* button, const std::string& caption) {
    MenuCaptions(button);
    if (button && button->menu())
        for (QAction* a : button->menu()->actions())
            if (a->text().toStdString() == caption) return a;
    return nullptr;
}

// The captions of the visible entries of a menu, separators left out, the disabled ones marked with "-".
inline std::vector<std::string> VisibleCaptions(const THLMenuItems& items) {
    std::vector<std::string> captions;
    for (const THLMenuItem& item : items)
        if (item.Visible && !item.IsSeparator()) captions.push_back(item.Caption + (item.Enabled ? "" : "-"));
    return captions;
}

} // namespace hl::test
