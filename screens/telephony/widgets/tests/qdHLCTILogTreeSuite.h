#pragma once
// The call log tree on a database at the program's level: groups with their sums over the calls below, the cells
// of the visible columns and the comment as the hint; its commands through the widget (keys, tool buttons, the
// context menu, the comment cell, the drop-down items). One test file per kind instantiates the suite.
#include "screens/telephony/widgets/qdHLCTILogTree.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/lists/HLFuncsTreeSettings.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <string>

namespace hl::test::cti {

using patchlevel::Id;

class CTILogTreeWidget : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder data(C());
        data.User().Key(Id(1)).FirstName("Anna").LastName("Alt").Set("active", 1).Insert();
        data.Client().Key(Id(5)).Name("Kunde").Number(7).Insert();
        const std::string e{HLEmptyGuid};
        const struct {
            int N, Type, Minutes;
            std::string Client;
            const char* Comment;
        } calls[] = {{31, 0, 10, Id(5), "Angebot"}, {32, 0, 5, e, ""}, {33, 1, 20, Id(5), ""}};
        for (const auto& c : calls) InsertCall(c.N, c.Type, c.Minutes, c.Client, c.Comment);
        data.Project(Id(5)).Key(Id(7)).Name("Wartung").Main().Insert();
        Commit();
        C()->HLUserNr = Id(1);
        fStart = std::make_unique<TProgramStart>(*C());
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    std::unique_ptr<TProgramStart> fStart;

    void InsertCall(int n, int type, int minutes, const std::string& client, const char* comment) {
        const std::string e{HLEmptyGuid};
        THLDBParams p = THLDBParams::Texts({{"nr", Id(n)}, {"u", Id(1)}, {"c", client}, {"e", e}, {"cm", comment}});
        p.Add("t", Variant(type));
        const TDateTime from = EncodeDateTime(2024, 3, 20, 9, n - 30, 0);
        p.SetDateTime("f", from);
        p.SetDateTime("ti", from + minutes / 1440.0);
        Exec("insert into ctilog (ctilog_nr, creator_nr, phonenumber, client_nr, contact_nr, project_nr, calltype, "
             "fromtime, tilltime, comment) values (:nr, :u, '0301', :c, :e, :e, :t, :f, :ti, :cm)",
             p);
    }
    // The context the call log's window gives it: Anna logged in with the rights of her own group, on the fixture's
    // connection, asking through the installed dialogs. Changed in place when her rights change (LogInAgain).
    std::shared_ptr<THLDesktopContext> Opener(const std::vector<std::string>& rights = {}) {
        SetOwnRights(C(), Id(1), rights);
        return std::make_shared<THLDesktopContext>(fStart->Context(Id(1)));
    }
    // Her next login after a right was granted, read into the window's context.
    void LogInAgain(THLDesktopContext& context) { context.User = fStart->Context(Id(1)).User; }
    // The call row focused and selected alone, as a click leaves it.
    static void Focus(TqdHLCTILogTree& tree, const std::string& key) {
        TqdHLListCore& core = tree.Core();
        core.ClearSelection(true);
        core.SetNodeState(*core.Nodes().Find(key), true, true);
        core.SetFocusedKey(key);
        tree.Tree().ShowState();
    }
    std::string Field(const std::string& column, int call) {
        THLDBParams p;
        p.Add("nr", Variant(Id(call)));
        return HLDBOpenSQLFieldValue<std::string>(C(), "select " + column + " from ctilog where ctilog_nr = :nr", p,
                                                  std::string(), std::string(), false);
    }
};

// The calls of a client above the user's security level are not listed to him; an administrator sees them all. The
// list is connected as its window opens it: whose calls it shows are the facts of the opener's user.
TEST_P(CTILogTreeWidget, AClientAboveTheUsersSecurityLevelKeepsItsCallsFromHim) {
    Exec("update clients set securitylevel = 3 where client_nr = :c", THLDBParams::Texts({{"c", Id(5)}}));
    const struct {
        const char* Name;
        int Level, Admin, Calls;
    } cases[] = {{"below the client's level", 2, 0, 1}, {"at its level", 3, 0, 3}, {"an administrator", 0, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // his level and flag as the user dialog writes them; he logs in
        THLDBParams p = THLDBParams::Texts({{"u", Id(1)}});
        p.Add("l", Variant(c.Level));
        p.Add("a", Variant(c.Admin));
        Exec("update users set securitylevel = :l, {id admin} = :a where user_nr = :u", p);
        Commit();
        TqdHLCTILogTree tree;
        const auto context = Opener();
        tree.Connect(context, context->User.Context(), *C());
        THLCTILogFilter f;
        f.GroupBy = hlgbctiNone;
        ASSERT_TRUE(tree.Read(*C(), f));
        EXPECT_EQ(tree.Tree().Model().rowCount(), c.Calls);
    }
}

TEST_P(CTILogTreeWidget, GroupsSumsAndCells) {
    TqdHLCTILogTree tree;
    Exec("update users set admin = 1 where user_nr = :u", THLDBParams::Texts({{"u", Id(1)}})); // an administrator
    tree.Core().Context = Opener();
    THLCTILogFilter f;
    f.Admin = true;
    f.GroupBy = hlgbctiCalltype;
    ASSERT_TRUE(tree.Read(*C(), f));
    const QAbstractItemModel& m = tree.Tree().Model();
    const auto text = [&](const QModelIndex& i, int role = Qt::DisplayRole) {
        return m.data(i, role).toString().toStdString();
    };
    ASSERT_EQ(m.rowCount(), 2);
    const QModelIndex incoming = m.index(0, 0);
    EXPECT_EQ(text(incoming), "Eingegangen  / 2 Anrufe / Dauer: 15 min.");
    EXPECT_EQ(m.rowCount(m.index(1, 0)), 1);
    EXPECT_EQ(m.headerData(hlcolCalltype, Qt::Horizontal).toString().toStdString(), "Typ");
    EXPECT_EQ(text(m.index(1, hlcolPhonenumber, incoming)), "0301");
    EXPECT_EQ(text(m.index(1, hlcolDuration, incoming)), "10 min.");
    EXPECT_EQ(text(m.index(1, 0, incoming), Qt::ToolTipRole), "Angebot");
    EXPECT_FALSE(tree.Tree().View()->isExpanded(incoming)) << "groups open only as stored or opened before";
    tree.Tree().View()->expand(incoming);
    ASSERT_TRUE(tree.Read(*C(), f));
    EXPECT_TRUE(tree.Tree().View()->isExpanded(m.index(0, 0))) << "an opened group stays open over a read";
    EXPECT_FALSE(tree.Tree().View()->isExpanded(m.index(1, 0)));
    EXPECT_TRUE(tree.Tree().View()->isFirstColumnSpanned(0, QModelIndex())) << "a group row spans the row";
    EXPECT_TRUE(tree.Tree().View()->isColumnHidden(hlcolComment)) << "the comment is hidden until shown";
    EXPECT_EQ(tree.Groups().size(), 2u);
    // A click on the duration's header reads the calls in that order within their groups (descending as before).
    tree.resize(1100, 300);
    tree.show();
    QHeaderView* header = tree.Tree().View()->header();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(hlcolDuration) + 10, header->height() / 2));
    EXPECT_EQ(tree.Core().Header().SortColumn, hlcolDuration);
    EXPECT_EQ(text(m.index(0, hlcolDuration, m.index(0, 0))), "10 min.");
    EXPECT_EQ(text(m.index(1, hlcolDuration, m.index(0, 0))), "5 min.");
    f.GroupBy = hlgbctiNone;
    ASSERT_TRUE(tree.Read(*C(), f));
    EXPECT_EQ(m.rowCount(), 3) << "without grouping the calls stand at the top";
}

// A call that the broadcast announces is read again alone: it joins its client's group, moves to another group when
// its client changes and goes when deleted, and the group rows' sums follow each time.
TEST_P(CTILogTreeWidget, ABroadcastCallIsReadAlone) {
    const auto context = Opener();
    const THLUserContext& user = context->User.Context();
    TqdMemIniFile store; // nothing stored yet: the filter's grouping holds
    TqdHLCTILogTree tree;
    tree.Core().Store = &store;
    THLCTILogListCommands& commands = tree.Connect(context, user, *C());
    THLCTILogFilter f;
    f.Admin = true;
    f.GroupBy = hlgbctiClient;
    ASSERT_TRUE(tree.Read(*C(), f));
    const QAbstractItemModel& m = tree.Tree().Model();
    const auto sums = [&] {
        std::vector<std::string> texts;
        for (const THLCTILogGroup& g : tree.Groups())
            texts.push_back(g.Key + " " + std::to_string(g.Count) + " " + std::to_string(g.Duration));
        std::sort(texts.begin(), texts.end()); // the order of the client names is the kind's
        return texts;
    };
    const std::string client = Id(5), none{HLEmptyGuid};
    ASSERT_EQ(sums(), (std::vector<std::string>{client + " 2 30", none + " 1 5"}));
    const auto announce = [&](THLItemChangedState state) {
        commands.ItemChanged(hlitCTILog, state, Id(34), std::string(), nullptr);
    };
    InsertCall(34, 0, 7, client, "");
    Commit();
    announce(hlicsNew);
    EXPECT_EQ(sums(), (std::vector<std::string>{client + " 3 37", none + " 1 5"})) << "no second client group";
    ASSERT_EQ(m.rowCount(), 2);
    const int row = m.rowCount(m.index(0, 0)) == 3 ? 0 : 1;
    EXPECT_NE(m.index(row, 0).data().toString().toStdString().find("/ 3 Anrufe / Dauer: 37 min."), std::string::npos);
    EXPECT_EQ(m.rowCount(m.index(row, 0)), 3);

    Exec("update ctilog set client_nr = :c where ctilog_nr = :nr", THLDBParams::Texts({{"c", none}, {"nr", Id(34)}}));
    Commit();
    announce(hlicsRereadItem);
    EXPECT_EQ(sums(), (std::vector<std::string>{client + " 2 30", none + " 2 12"}));
    EXPECT_EQ(m.rowCount(m.index(1 - row, 0)), 2);

    THLDBParams gone = THLDBParams::Texts({{"nr", Id(34)}});
    gone.SetDateTime("now", EncodeDate(2024, 3, 21));
    Exec("update ctilog set storniert = :now where ctilog_nr = :nr", gone);
    Commit();
    announce(hlicsDelete);
    EXPECT_EQ(sums(), (std::vector<std::string>{client + " 2 30", none + " 1 5"}));
}

// The stored expansion opens the groups of its keys at the first read; a single group or a search opens all; a goto
// selects the call alone and opens its group.
TEST_P(CTILogTreeWidget, ExpansionAndGoto) {
    const auto context = Opener();
    const THLUserContext& user = context->User.Context();
    TqdHLCTILogTree tree;
    THLCTILogListCommands& commands = tree.Connect(context, user, *C());
    TqdHLListCore& core = tree.Core();
    TqdMemIniFile* store = core.Store ? core.Store : HLUserParamStore();
    ASSERT_NE(store, nullptr);
    // Stored settings win on the first read: the grouping with the expansion.
    const std::string section = HLTreeBaseSection(core.TreeGUID());
    store->WriteUserParam(section, "ExpandState", Variant(HLEncodeExpandState({Id(5)})));
    store->WriteUserParam(section, "GroupBy", Variant(int(hlgbctiClient)));
    THLCTILogFilter f;
    f.Admin = true;
    f.GroupBy = hlgbctiClient;
    ASSERT_TRUE(tree.Read(*C(), f));
    const QTreeView& view = *tree.Tree().View();
    const auto groupIndex = [&](const std::string& key) {
        const THLTreeNode* group = core.Nodes().Find(key);
        EXPECT_NE(group, nullptr) << key;
        return group ? tree.Tree().Model().index(group->Index(), 0) : QModelIndex();
    };
    const std::string none{HLEmptyGuid};
    EXPECT_TRUE(view.isExpanded(groupIndex(Id(5)))) << "the stored group";
    EXPECT_FALSE(view.isExpanded(groupIndex(none)));

    THLItemChangedState gotoCall = hlicsGoto;
    commands.ItemChanged(hlitCTILog, gotoCall, Id(32), std::string(), nullptr);
    std::vector<std::string> selected;
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Selected) selected.push_back(node->Key);
    EXPECT_EQ(selected, std::vector<std::string>{Id(32)});
    EXPECT_EQ(core.FocusedKey(), Id(32));
    EXPECT_TRUE(view.isExpanded(groupIndex(none))) << "the call's group opened";
    EXPECT_EQ(view.currentIndex().parent(), groupIndex(none)) << "the view shows the call current";
    ASSERT_NE(core.Nodes().Find(Id(32)), nullptr);
    EXPECT_EQ(view.currentIndex().row(), core.Nodes().Find(Id(32))->Index());

    const struct {
        const char* name;
        THLCTILogGroupBy groupBy;
        const char* search;
    } opens[] = {{"one group", hlgbctiCalltype, ""}, {"a search", hlgbctiClient, "030"}};
    for (const auto& o : opens) {
        f.GroupBy = o.groupBy;
        f.SearchText = o.search;
        f.State = o.groupBy == hlgbctiCalltype ? hlclfsOutgoing : hlclfsAll;
        ASSERT_TRUE(tree.Read(*C(), f)) << o.name;
        EXPECT_EQ(core.Nodes().Root().Children.size(), o.groupBy == hlgbctiCalltype ? 1u : 2u) << o.name;
        for (const auto& group : core.Nodes().Root().Children)
            EXPECT_TRUE(view.isExpanded(groupIndex(group->Key))) << o.name;
    }
}

TEST_P(CTILogTreeWidget, CommandsThroughTheWidget) {
    const auto context = Opener({hlrights::ViewCalls, hlrights::EditCalls, hlrights::DeleteCalls,
                                 hlrights::AddTimestamps, hlrights::ViewClients, hlrights::SeeCallsOfCompany});
    const THLUserContext& user = context->User.Context();
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TqdMemIniFile store; // outlives the list, which writes it when it closes
    store.WriteUserParam("Start", "Opened", Variant(1));
    TqdHLCTILogTree tree;
    tree.Core().Store = &store;
    THLCTILogListCommands& commands = tree.Connect(context, user, *C());
    std::vector<std::string> log;
    // the line and the other areas' dialogs, as the desktop installs them on the opener's context
    THLDesktopServices& services = *context->Services;
    services.DialContact = [&](const std::string&, const std::string&, const std::string& number, bool automatic) {
        log.push_back("dial " + number + (automatic ? " automatic" : ""));
    };
    services.PickProjectOfUser = [&](QWidget* owner, const std::shared_ptr<const THLDesktopContext>& on,
                                     const std::string& user_nr) {
        log.push_back(std::string("pick ") + (owner == &tree.Tree() ? "over the list " : "elsewhere ") +
                      (on == context ? "" : "in another context ") + user_nr);
        return std::optional<std::string>(Id(7));
    };
    services.NewTimeEntryOfCall = [&](QWidget* owner, const std::shared_ptr<const THLDesktopContext>& on,
                                      const THLCTILogTimeEntry& e) {
        log.push_back("time " + e.ProjectNr + " " + e.ClientNr + " " + e.CtilogNr +
                      (owner == &tree.Tree() ? " over the list" : " elsewhere") +
                      (on == context ? "" : " in another context"));
    };
    commands.Services.ItemChanged = [&](THLItemType, THLItemChangedState state, const std::string& nr) {
        log.push_back("changed " + std::to_string(state) + " " + nr);
    };
    THLCTILogFilter f;
    f.Admin = true;
    ASSERT_TRUE(tree.Read(*C(), f));
    tree.resize(1100, 400);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    TqdHLTreeView* view = tree.Tree().View();
    view->setFocus();

    // Enter on a call dials its number; Insert needs the right to add calls, then the program's handler.
    Focus(tree, Id(32));
    EXPECT_EQ(commands.SelectedClientNr(), std::string(HLEmptyGuid));
    EXPECT_EQ(commands.SelectedUserNr(), Id(1));
    QTest::keyClick(view, Qt::Key_Return);
    commands.Services.NewCall = [&] {
        log.push_back("new");
        return std::string();
    };
    QTest::keyClick(view, Qt::Key_Insert);
    ASSERT_EQ(log, std::vector<std::string>{"dial 0301 automatic"});
    GrantRights(C(), Id(1), {hlrights::AddCalls});
    LogInAgain(*context);
    QTest::keyClick(view, Qt::Key_Insert);
    ASSERT_EQ(log, (std::vector<std::string>{"dial 0301 automatic", "new"}));
    log.pop_back();

    // "Zeitstempel erstellen" on the tool bar: the call without client takes the picked project and its client, the
    // time entry gets the call's presets; a call with a project has no second one.
    QAction* add = HLFindToolbutton(tree.Tree().Toolbar(), pmcctiAddTimestamp);
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isEnabled());
    add->trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"dial 0301 automatic", "pick over the list " + Id(1),
                                             "time " + Id(7) + " " + Id(5) + " " + Id(32) + " over the list",
                                             "changed " + std::to_string(hlicsRereadItem) + " " + Id(32)}));
    EXPECT_EQ(Field("project_nr", 32), Id(7));
    EXPECT_EQ(Field("client_nr", 32), Id(5));
    Focus(tree, Id(32));
    EXPECT_FALSE(HLFindToolbutton(tree.Tree().Toolbar(), pmcctiAddTimestamp)->isEnabled());

    // The context menu of a call: "Kommentar bearbeiten" with the comment column shown edits the cell in place.
    tree.Core().SetColumnVisible(hlcolComment, true);
    tree.Tree().ShowState();
    Focus(tree, Id(32));
    const QModelIndex call = tree.Tree().Model().IndexOf(tree.Core().Nodes().Find(Id(32)), hlcolComment);
    view->setCurrentIndex(call);
    emit view->customContextMenuRequested(view->visualRect(call).center());
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* edit = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().contains("Kommentar bearbeiten")) edit = a;
    ASSERT_NE(edit, nullptr);
    edit->trigger();
    menu->close();
    ASSERT_TRUE(view->Editing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Rueckruf");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Field("comment", 32), "Rueckruf");
    EXPECT_EQ(log.back(), "changed " + std::to_string(hlicsRereadItem) + " " + Id(32));

    // Delete on two selected calls asks once with the count and soft-deletes both.
    Focus(tree, Id(31));
    tree.Core().SetNodeState(*tree.Core().Nodes().Find(Id(33)), true, false);
    dialogs->Answers = {HLDialogIdYes};
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0], "Anruf löschen|Wollen Sie die 2 Anrufe wirklich löschen?");
    EXPECT_FALSE(Field("storniert", 31).empty());
    EXPECT_FALSE(Field("storniert", 33).empty());
    EXPECT_TRUE(Field("storniert", 32).empty()) << "the focused call alone is not selected";
    EXPECT_EQ(tree.Core().Nodes().Find(Id(31)), nullptr);
    EXPECT_NE(tree.Core().Nodes().Find(Id(32)), nullptr);

    // A grouping of the drop-down reads again and is kept in the user parameters.
    tree.Tree().ExecuteCommand(pmcctiGroupByNone + 2); // project
    const QAbstractItemModel& m = tree.Tree().Model();
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_NE(m.data(m.index(0, 0)).toString().toStdString().find("Kunde » Wartung  / 1 Anruf /"), std::string::npos)
        << m.data(m.index(0, 0)).toString().toStdString();
    ASSERT_NE(tree.Core().Store, nullptr);
    EXPECT_EQ(tree.Core().Store->ReadInteger(HLTreeBaseSection(tree.Core().TreeGUID()), "GroupBy", -1), hlgbctiProject);

    // The pie of the group durations beside the list, until "Kein Diagramm".
    EXPECT_TRUE(tree.Chart().isVisible());
    ASSERT_EQ(tree.Chart().Data().Slices.size(), 1u);
    EXPECT_NE(tree.Chart().Data().Slices[0].Caption.find("Wartung"), std::string::npos);
    tree.Tree().ExecuteCommand(pmcctiChartNone);
    EXPECT_FALSE(tree.Chart().isVisible());
    EXPECT_EQ(store.ReadInteger(HLTreeBaseSection(tree.Core().TreeGUID()), "ChartMode", -1), 2);

    // The next call log reads the stored grouping.
    tree.Core().Close();
    TqdHLCTILogTree again;
    again.Core().Store = &store;
    again.Connect(context, user, *C());
    ASSERT_TRUE(again.Read(*C(), f));
    ASSERT_EQ(again.Groups().size(), 1u) << "the stored grouping wins over the filter's";
    EXPECT_NE(again.Groups()[0].Caption.find("Wartung"), std::string::npos);
}

} // namespace hl::test::cti
