#pragma once
// The sweep through the windows with the library installed (HLDesktopLibraryFixture.h): what a user can see of a
// window and of the program around it, compared before and after each entry, and the table of the entries that
// show nothing on purpose.
#include "screens/library/widgets/tests/HLDesktopLibraryFixture.h"

#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace hl::test::library {

// The entries that show nothing on purpose: "window|entry" and why.
inline const std::map<std::string, std::string>& Exceptions() {
    // none yet: every entry of the windows swept shows its effect
    static const std::map<std::string, std::string> exceptions;
    return exceptions;
}

// The state a user can see, to compare before and after an entry.
struct TSeen {
    std::size_t Questions = 0, Windows = 0, Opened = 0;
    long long Changes = 0;
    int ListEvents = 0;
    std::string Clipboard, Window;
    bool Popup = false;
    bool operator==(const TSeen&) const = default;
};

// The visible texts, states and rows of the widget and its children.
inline std::string Snapshot(const QWidget& root) {
    std::ostringstream out;
    for (const QWidget* w : root.findChildren<const QWidget*>()) {
        if (!w->isVisible()) continue;
        out << w->metaObject()->className() << ':' << w->isEnabled();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) out << b->text().toStdString() << b->isChecked();
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) out << e->text().toStdString();
        if (const auto* l = qobject_cast<const QLabel*>(w)) out << l->text().toStdString();
        if (const auto* c = qobject_cast<const QComboBox*>(w)) out << c->currentText().toStdString();
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel& m = *view->model();
            std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
                for (int r = 0; r < m.rowCount(parent); ++r) {
                    for (int c = 0; c < m.columnCount(parent); ++c)
                        out << m.index(r, c, parent).data().toString().toStdString();
                    walk(m.index(r, 0, parent));
                }
            };
            walk(QModelIndex());
            for (int c = 0; c < m.columnCount(); ++c) out << m.headerData(c, Qt::Horizontal).toString().toStdString();
        }
        out << ';';
    }
    for (const QAction* a : root.findChildren<const QAction*>())
        out << a->isEnabled() << a->isVisible() << a->isChecked();
    return out.str();
}

class Sweep : public DesktopLibrary {
protected:
    void SetUp() override {
        DesktopLibrary::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fDialogs->Answer = HLDialogIdNo;
        fModals = std::make_unique<TModalScript>(); // its timer needs the application
    }
    void TearDown() override {
        fModals.reset();
        DesktopLibrary::TearDown();
    }
    TSeen Seen(const QWidget& window) {
        QCoreApplication::processEvents();
        TSeen s;
        s.Questions = fDialogs->Shown.size() + fDialogs->Inputs;
        s.Windows = fModals->Opened.size();
        s.Opened = fShellOpen.FOpened.size();
        s.Changes = Count("select total_changes()");
        s.ListEvents = fListEvents;
        if (QClipboard* clipboard = QGuiApplication::clipboard()) s.Clipboard = clipboard->text().toStdString();
        s.Window = window.isVisible() ? Snapshot(window) : std::string("closed");
        s.Popup = QApplication::activePopupWidget() != nullptr; // a menu or palette dropped down
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        return s;
    }
    // Counts the list's announcements of a read, a change of its rows or of what it shows.
    void Watch(TqdHLListCore& core) {
        const auto count = [this] { ++fListEvents; };
        fWatches.push_back(core.ReadFinished.Connect(count));
        fWatches.push_back(core.DisplayChanged.Connect(count));
        fWatches.push_back(core.VisibilityChanged.Connect(count));
        fWatches.push_back(core.RowsRemoved.Connect(count));
        fWatches.push_back(core.RowsInserted.Connect(count));
        fWatches.push_back(core.LayoutChanged.Connect(count));
        fWatches.push_back(core.LegendRequested.Connect(count));
        fWatches.push_back(core.OpenInWindowRequested.Connect(count));
        fWatches.push_back(core.RowChanged.Connect([this](const THLTreeNode&) { ++fListEvents; }));
        fWatches.push_back(core.DropDownRequested.Connect([this](int) { ++fListEvents; }));
        fWatches.push_back(core.HelpRequested.Connect([this](const std::string&) { ++fListEvents; }));
    }
    // Triggers the action after prepare and says what it was when nothing showed.
    void Trigger(const std::string& window, QWidget& shown, QAction& action, const std::function<void()>& prepare,
                 std::vector<std::string>& silent) {
        const std::string name = window + "|" + action.text().split('\t').front().remove('&').toStdString();
        prepare();
        if (!action.isEnabled() || !action.isVisible()) return;
        ++fTriggered;
        const TSeen before = Seen(shown);
        action.trigger();
        if (Seen(shown) == before && !Exceptions().count(name)) silent.push_back(name);
    }
    // Every enabled entry of the list's toolbars and of its context menu, each after prepare.
    std::vector<std::string> SweepList(const std::string& window, QWidget& shown, TqdHLCustomTree& tree,
                                       const std::function<void()>& prepare) {
        Watch(tree.List());
        std::vector<std::string> silent;
        std::vector<QAction*> actions;
        for (QToolBar* bar : {tree.Toolbar(), tree.FilterToolbar()})
            if (bar && bar->isVisible())
                for (QAction* a : bar->actions())
                    if (!a->isSeparator()) actions.push_back(a);
        for (QAction* a : actions) Trigger(window, shown, *a, prepare, silent);
        prepare();
        std::unique_ptr<QMenu> menu(tree.BuildMenu(tree.List().BuildContextMenu(-1), nullptr));
        std::function<void(QMenu&)> walk = [&](QMenu& m) {
            for (QAction* a : m.actions()) {
                if (a->isSeparator()) continue;
                if (a->menu())
                    walk(*a->menu());
                else
                    Trigger(window, shown, *a, prepare, silent);
            }
        };
        walk(*menu);
        return silent;
    }

    // Every enabled button of the dialog, each clicked in a dialog made afresh (the buttons by their place among
    // the dialog's buttons, the same in every one made).
    void SweepDialog(const std::string& window, const std::function<std::unique_ptr<QDialog>()>& make,
                     std::vector<std::string>& silent) {
        std::unique_ptr<QDialog> probe = make();
        ASSERT_TRUE(probe) << window;
        probe->show();
        const QList<QAbstractButton*> buttons = probe->findChildren<QAbstractButton*>();
        std::vector<int> places;
        // a radio button already chosen is no command: clicking it leaves the choice as it is
        const auto chosen = [](const QAbstractButton& b) { return b.autoExclusive() && b.isChecked(); };
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isVisible() && buttons[i]->isEnabled() && !chosen(*buttons[i])) places.push_back(i);
        probe.reset();
        for (const int place : places) {
            std::unique_ptr<QDialog> form = make();
            form->show();
            const QList<QAbstractButton*> now = form->findChildren<QAbstractButton*>();
            if (place >= now.size()) continue;
            QAbstractButton* b = now[place];
            if (!b->isEnabled() || !b->isVisible()) continue;
            ++fTriggered;
            QString caption = b->text().remove('&');
            if (!b->toolTip().isEmpty()) caption += " (" + b->toolTip() + ")";
            if (caption.isEmpty()) caption = b->objectName().isEmpty() ? b->metaObject()->className() : b->objectName();
            const std::string name = window + "|" + caption.toStdString();
            const TSeen before = Seen(*form);
            // as a user clicks: some buttons answer the press itself; a box is ticked wherever its caption is
            if (b->isCheckable())
                b->click();
            else
                QTest::mouseClick(b, Qt::LeftButton);
            if (Seen(*form) == before && !Exceptions().count(name)) silent.push_back(name);
        }
    }

    std::unique_ptr<TModalScript> fModals;
    std::vector<THLConnection> fWatches;
    int fListEvents = 0;
    int fTriggered = 0;
};

} // namespace hl::test::library
