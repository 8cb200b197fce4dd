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
#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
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
        // a text shown again counts, even when it reads as before
        if (const auto* t = qobject_cast<const QTextEdit*>(w))
            out << t->toPlainText().toStdString() << t->document()->revision();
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

class Sweep;

// One window of the sweep: a list window, a dialog's buttons or the lists on one page of a dialog.
struct TSweepRow {
    std::string Window; // the window as the user names it
    std::string Page;   // the page of the dialog whose lists are swept; empty: the window itself
    // The window made afresh over the fixture, not yet shown; null when it cannot be opened (a failure).
    std::function<std::unique_ptr<QWidget>(Sweep&)> Open;
    int Least = 1; // entries at least triggered: what a user sees enabled on the fixture
};

// Focuses and selects the row of the key alone; false when it is not listed.
inline bool FocusRow(TqdHLCustomTree& tree, const std::string& key) {
    const THLTreeNode* row = tree.List().Nodes().Find(key);
    if (!row) return false;
    tree.List().ClearSelection(true);
    tree.List().SetNodeState(*row, true, true);
    tree.List().SetFocusedKey(row->Key);
    tree.ShowState();
    return true;
}

// The key of the first record row, a row without children before a group row; empty when the list has none.
inline std::string FirstRowKey(TqdHLCustomTree& tree) {
    std::string group;
    for (const THLTreeNode* node : tree.List().Nodes().All()) {
        if (node->Key.empty()) continue;
        if (node->Children.empty()) return node->Key;
        if (group.empty()) group = node->Key;
    }
    return group;
}

// The page of a tab widget of the window by its caption (without the mnemonic's ampersand); null when none has it.
inline QWidget* ShowPage(QWidget& window, const std::string& caption) {
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove('&').toStdString() == caption) {
                if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i)) return nullptr;
                if (QWidget* parent = tabs->parentWidget())
                    for (QTabWidget* outer : window.findChildren<QTabWidget*>())
                        if (outer != tabs && outer->indexOf(parent) >= 0) outer->setCurrentWidget(parent);
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                return tabs->widget(i);
            }
    return nullptr;
}

class Sweep : public DesktopLibrary {
public:
    // What the rows open their windows with.
    const std::shared_ptr<const THLDesktopContext>& Context() const { return fContext; }
    THLADConnection* Connection() { return C(); }
    TSysConfiguration& Sys() { return fSys; }
    TConfiguration& Settings() { return fSettings; }
    const THLUserContext& Me() const { return fMe; }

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
        // the chosen one of a group of choices is no command: choosing it again leaves the choice as it is
        if (action.isCheckable() && action.isChecked() && action.actionGroup() && action.actionGroup()->isExclusive())
            return;
        // a bar's button with a menu drops the menu down, as a user's click does
        QToolButton* dropDown = nullptr;
        if (auto* placed = qobject_cast<QWidgetAction*>(&action))
            if (auto* button = qobject_cast<QToolButton*>(placed->defaultWidget()); button && button->menu())
                dropDown = button;
        ++fTriggered;
        const TSeen before = Seen(shown);
        if (dropDown)
            dropDown->showMenu();
        else
            action.trigger();
        if (Seen(shown) == before && !Exceptions().count(name)) silent.push_back(name);
    }
    // Every enabled entry of the list's toolbars and of its context menu, each after prepare.
    std::vector<std::string> SweepList(const std::string& window, QWidget& shown, TqdHLCustomTree& tree,
                                       const std::function<void()>& prepare) {
        Watch(tree.List());
        std::vector<std::string> silent;
        std::vector<QPointer<QAction>> actions;
        for (QToolBar* bar : {tree.Toolbar(), tree.FilterToolbar()})
            if (bar && bar->isVisible())
                for (QAction* a : bar->actions())
                    if (!a->isSeparator()) actions.emplace_back(a);
        for (const QPointer<QAction>& a : actions)
            if (a) Trigger(window, shown, *a, prepare, silent);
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
            Click(window, *form, *b, silent);
        }
    }
    // Clicks the button as a user clicks it and says what it was when nothing showed.
    void Click(const std::string& window, QWidget& shown, QAbstractButton& b, std::vector<std::string>& silent) {
        ++fTriggered;
        QString caption = b.text().remove('&');
        if (!b.toolTip().isEmpty()) caption += " (" + b.toolTip() + ")";
        if (caption.isEmpty()) caption = b.objectName().isEmpty() ? b.metaObject()->className() : b.objectName();
        const std::string name = window + "|" + caption.toStdString();
        // the button of a line that takes what is typed (a quick entry) gets a line typed in first
        if (auto* line = qobject_cast<QLineEdit*>(b.parentWidget()); line && !line->isReadOnly()) {
            line->window()->activateWindow();
            line->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            line->selectAll();
            QTest::keyClicks(line, "Sweep 2");
        }
        const TSeen before = Seen(shown);
        // as a user clicks: some buttons answer the press itself; a box is ticked wherever its caption is
        if (b.isCheckable())
            b.click();
        else
            QTest::mouseClick(&b, Qt::LeftButton);
        if (Seen(shown) == before && !Exceptions().count(name)) silent.push_back(name);
    }

    // Sweeps the window of the row: the lists of its page, the list window's own lists, or the dialog's buttons;
    // every list on its first record row. Fails on a window that does not open, on fewer entries than the row's
    // least and on every entry that showed nothing.
    void SweepRow(const TSweepRow& row) {
        SCOPED_TRACE(row.Window + (row.Page.empty() ? std::string() : "|" + row.Page));
        fTriggered = 0;
        std::vector<std::string> silent;
        std::unique_ptr<QWidget> probe = row.Open(*this);
        ASSERT_TRUE(probe) << "the window does not open";
        auto* dialog = qobject_cast<QDialog*>(probe.get());
        if (row.Page.empty() && dialog) {
            probe.reset();
            SweepDialog(
                row.Window,
                [&]() -> std::unique_ptr<QDialog> {
                    std::unique_ptr<QWidget> w = row.Open(*this);
                    auto* d = qobject_cast<QDialog*>(w.get());
                    if (!d) return nullptr;
                    w.release();
                    return std::unique_ptr<QDialog>(d);
                },
                silent);
        } else {
            QWidget& window = *probe;
            window.resize(std::max(window.width(), 1100), std::max(window.height(), 600));
            window.show();
            QCoreApplication::processEvents();
            QWidget* page = row.Page.empty() ? &window : ShowPage(window, row.Page);
            ASSERT_NE(page, nullptr) << "the page is not shown";
            const std::string name = row.Page.empty() ? row.Window : row.Window + "|" + row.Page;
            std::vector<QPointer<TqdHLCustomTree>> trees;
            if (auto* self = qobject_cast<TqdHLCustomTree*>(page)) trees.emplace_back(self);
            for (TqdHLCustomTree* tree : page->findChildren<TqdHLCustomTree*>()) trees.emplace_back(tree);
            std::vector<const QToolBar*> listBars;
            for (const QPointer<TqdHLCustomTree>& tree : trees) {
                if (!tree || !tree->isVisible()) continue;
                listBars.push_back(tree->Toolbar());
                listBars.push_back(tree->FilterToolbar());
                const std::string key = FirstRowKey(*tree);
                const auto onRow = [&] {
                    if (key.empty()) return;
                    if (!tree->List().Nodes().Find(key)) tree->Read();
                    FocusRow(*tree, key);
                };
                for (std::string& s : SweepList(name, window, *tree, onRow)) silent.push_back(std::move(s));
            }
            // the page's own bars and buttons, beside its lists
            if (!row.Page.empty()) {
                const auto ofList = [&](const QWidget* w) {
                    for (const QWidget* up = w; up; up = up->parentWidget())
                        if (std::find(listBars.begin(), listBars.end(), up) != listBars.end() ||
                            qobject_cast<const TqdHLCustomTree*>(up))
                            return true;
                    return false;
                };
                // an entry may rebuild the page: what went with it is passed over
                std::vector<QPointer<QAction>> actions;
                for (QToolBar* bar : page->findChildren<QToolBar*>())
                    if (bar->isVisible() && !ofList(bar))
                        for (QAction* a : bar->actions())
                            if (!a->isSeparator()) actions.emplace_back(a);
                for (const QPointer<QAction>& a : actions)
                    if (a) Trigger(name, window, *a, [] {}, silent);
                std::vector<QPointer<QAbstractButton>> buttons;
                for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
                    if (!ofList(b) && !qobject_cast<QToolBar*>(b->parentWidget())) buttons.emplace_back(b);
                for (const QPointer<QAbstractButton>& b : buttons) {
                    if (!b || !b->isVisible() || !b->isEnabled() || (b->autoExclusive() && b->isChecked())) continue;
                    Click(name, window, *b, silent);
                }
            }
            EXPECT_GT(fTriggered, 0) << "nothing to trigger on the page";
        }
        EXPECT_GE(fTriggered, row.Least);
        std::cout << "[ SWEPT    ] " << row.Window << (row.Page.empty() ? "" : "|" + row.Page) << ": " << fTriggered
                  << " entries\n";
        EXPECT_EQ(silent, std::vector<std::string>());
    }

    std::unique_ptr<TModalScript> fModals;
    std::vector<THLConnection> fWatches;
    int fListEvents = 0;
    int fTriggered = 0;
};

} // namespace hl::test::library
