#pragma once
// The list windows of the library's tests, made as the program makes them over the fixture's context and
// connection, shown, read, with the row of the key focused.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "screens/reports/widgets/qdHLSumsListWindow.h"
#include "screens/reports/widgets/qdHLTreeReportingAnalytics.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace hl::test::library {

// The project list; prepare sets it up before its first read.
inline std::unique_ptr<TqdHLProjectsList> ProjectList(const std::shared_ptr<const THLDesktopContext>& context,
                                                      THLADConnection* connection, const std::string& focus,
                                                      const std::function<void(TqdHLProjectsList&)>& prepare = {}) {
    auto list = std::make_unique<TqdHLProjectsList>(HLProjectsEnvironmentOf(context));
    list->Core().Connection = connection;
    if (prepare) prepare(*list);
    list->resize(1200, 500);
    list->show();
    list->Read(focus);
    return list;
}

// The user list, its dialogs connected by the library as it is made.
inline std::unique_ptr<TqdHLTreeUsers> UserList(const std::shared_ptr<const THLDesktopContext>& context,
                                                THLADConnection* connection, const std::string& focus) {
    auto list = std::make_unique<TqdHLTreeUsers>(HLUsersEnvironmentOf(context));
    list->Core().Connection = connection;
    list->resize(1000, 400);
    list->show();
    list->Tree().Initialize(0);
    list->Tree().Read(focus);
    FocusRow(list->Tree(), focus);
    return list;
}

// The sums list of the fixture's entries, summed per project, in its window with its chart.
struct TSumsList {
    explicit TSumsList(const std::shared_ptr<const THLDesktopContext>& context, THLADConnection* connection) {
        Store.WriteString("Fixture", "Filled", "1"); // an empty store is not used
        Core.Store = &Store;
        Core.Connection = connection;
        Core.SetTreeGUID("{3C8E1A52-9D47-4B60-8F2A-6E1D4C7B9A03}");
        Core.Toolbars.MainCaptions = true;
        List.Env.Context = context;
        List.Env.UseExcel = [](const THLSumsListEnvironment&) { return true; };
        List.Query.SumUpMode = hlsurpProject;
        List.Query.FilterAccountMode = hlfamAll;
        Window.resize(1100, 600);
        Window.show();
        Window.Tree().Initialize(0);
        Core.Read();
    }
    TqdMemIniFile Store;
    TqdHLListCore Core;
    TqdHLTreeReporting List;
    THLSumsListBinding Binding{Core, List};
    TqdHLSumsListWindow Window{Core, List, Binding};
};

// The project analytics of the fixture's entries in its window, read.
struct TAnalyticsList {
    explicit TAnalyticsList(const std::shared_ptr<const THLDesktopContext>& context, THLADConnection* connection) {
        Store.WriteString("Fixture", "Filled", "1");
        Core.Store = &Store;
        Core.Connection = connection;
        Core.SetTreeGUID("{7A4D2C61-3E95-4F18-B0C7-2D8E6A1F5B94}");
        Core.Toolbars.MainCaptions = true;
        List.Env.Context = context;
        List.Env.ModuleActive = [](const THLAnalyticsEnvironment&, const char*) { return true; };
        List.Env.UseExcel = [](const THLAnalyticsEnvironment&) { return true; };
        Window.resize(1100, 600);
        Window.show();
        Window.Tree()->Initialize(0);
        Core.Read();
    }
    TqdMemIniFile Store;
    TqdHLListCore Core;
    TqdHLTreeReportingAnalytics List;
    TqdHLTreeReportingAnalyticsWindow Window{Core, List};
};

// The user's row of the user list dragged as a user drags it (the drag begins with the press on the row); null when
// the user is not listed.
inline std::unique_ptr<QMimeData> DragUser(TqdHLTreeUsers& users, const std::string& user) {
    TqdHLCustomTree& from = users.Tree();
    const QModelIndex row = from.Model().IndexOf(from.List().Nodes().Find(user));
    if (!row.isValid()) return nullptr;
    const QPoint at = from.View()->visualRect(row).center();
    QTest::mousePress(from.View()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(from.View()->viewport(), Qt::LeftButton, {}, at);
    return std::unique_ptr<QMimeData>(from.Model().mimeData({row}));
}

// The entry of a menu (or one of its sub-menus) by its text, the shortcut left out.
inline QAction* MenuAction(QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) {
            if (QAction* found = MenuAction(*a->menu(), text)) return found;
        } else if (a->text().split('\t').front().remove('&').trimmed() == text) {
            return a;
        }
    }
    return nullptr;
}

// The project dialog on the fixture's main project with the library installed, and its tabs' lists driven as a user
// drives them.
class ProjectDialogLists : public DesktopLibrary {
protected:
    // The fixture's entry today, without a task ("no task" and the day as the program writes them).
    void EntryToday() {
        THLDBParams p = THLDBParams::Texts({{"none", std::string(HLEmptyGuid)}});
        p.SetDateTime("from", Date() + EncodeTime(8, 0, 0, 0));
        p.SetDateTime("till", Date() + EncodeTime(9, 0, 0, 0));
        p.SetDateTime("day", Date());
        Exec("update times set todo_nr = :none, fromtime = :from, tilltime = :till, itemdate = :day, state = 0, "
             "comment = 'Dachlatten'",
             p);
        Commit();
    }
    std::unique_ptr<TfrmProjectEdit> ProjectDialog() {
        WriteSystem([](TSysConfiguration& s) { s.ModuleActiveTodo = true; });
        auto form = OpenProjectDialog(false);
        if (!form) return nullptr;
        form->show();
        return form;
    }
    // The list of the dialog's tab, shown and read, the row of the key focused.
    static TqdHLCustomTree* TabList(TfrmProjectEdit& form, QWidget* tab, const std::string& key) {
        form.pcMain->setCurrentWidget(tab);
        auto* tree = tab->findChild<TqdHLCustomTree*>();
        if (!tree) return nullptr;
        if (!tree->List().Nodes().Find(key)) tree->Read(key);
        // some lists read on a thread of their own
        for (int i = 0; i < 500 && !tree->List().Nodes().Find(key); ++i) QTest::qWait(10);
        tree->List().ExpandParents(tree->List().Nodes().Find(key));
        return FocusRow(*tree, key) ? tree : nullptr;
    }
    // Runs the context menu's entry as a user clicks it; false when it is missing or disabled.
    static bool Click(TqdHLCustomTree& tree, const QString& text) {
        std::unique_ptr<QMenu> menu(tree.BuildMenu(tree.List().BuildContextMenu(-1), nullptr));
        QAction* action = MenuAction(*menu, text);
        if (!action || !action->isEnabled()) return false;
        action->trigger();
        QCoreApplication::processEvents();
        return true;
    }
};

} // namespace hl::test::library
