// labels: ui
// The client list widget: the rows of the list through the item model, sorted by the client name at first, and the
// broadcast heard only while the widget is shown.
#include "screens/clients/widgets/qdHLTreeClients.h"

#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "screens/documents/HLDocumentsAdd.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestQt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QUrl>

namespace hl {
namespace {

// Feeds hand-built memory rows to the client list widget and checks what arrives in the item
// model, the view and the widget's callbacks, without a database. Each test prepares the context,
// the widget, its tree GUID and an in-memory store, sets grouping or options where it needs them,
// and only then calls Initialize and reads the rows inside the model's Change. Nr makes the client
// key that rows, callbacks and expected values share. It adds 10 so that the key ends in two
// digits, Nr(3) in 13, which holds for n from 0 to 89.
std::string Nr(int n) {
    return "{00000000-0000-4000-8000-0000000000" + std::to_string(10 + n) + "}";
}

// Three active clients: Zeta [1] of security level 3, Beta [2], Bach [3].
void FillClientRows(THLMemTable& rows) {
    using namespace readtypes;
    rows.AddFieldDef("client_nr", S);
    rows.AddFieldDef("clientname", S);
    rows.AddFieldDef("clientid", I);
    rows.AddFieldDef("active", I);
    rows.AddFieldDef("securitylevel", I);
    rows.CreateDataSet();
    // The rows go in as the exact reverse of their alphabetical order, so a list that shows them
    // as read, without sorting, is noticed.
    for (const auto& [n, name] : {std::pair{1, "Zeta"}, std::pair{2, "Beta"}, std::pair{3, "Bach"}}) {
        rows.Insert();
        rows.FieldByName("client_nr").SetValue(Variant(Nr(n)));
        rows.FieldByName("clientname").SetValue(Variant(std::string(name)));
        rows.FieldByName("clientid").SetValue(Variant(n));
        rows.FieldByName("active").SetValue(Variant(1));
        // One client at level 3 and two at level 0 make two groups of different size when the list
        // is grouped by level.
        rows.FieldByName("securitylevel").SetValue(Variant(n == 1 ? 3 : 0));
        rows.Post();
    }
}

// One widget goes through all steps, and later steps build on the state the earlier ones leave:
// the check mark on Bach is taken off again before the all-clients row comes in, so that exactly
// one mark is counted there.
TEST(TreeClientsWidget, RowsSortAndBroadcast) {
    test::HLTestApplication();
    THLClientsEnvironment env;
    env.Context = std::make_shared<THLDesktopContext>();
    TqdHLTreeClients widget(env);
    TqdMemIniFile store;
    widget.Core().SetTreeGUID("{3B7E9D21-64A8-4F0C-9E15-C2A7D84B6F30}");
    widget.Core().Store = &store;
    widget.Clients().SetGroupBy(hlgbclAlphabet);
    THLMemTable rows;
    FillClientRows(rows);
    widget.Tree().Initialize(0);
    EXPECT_EQ(widget.Core().Header().SortColumn, hlclClientname);
    // ReadRows replaces the nodes the model's indexes refer to, so it runs inside Change, and
    // indexes are fetched anew after each such read.
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
    // Bach and Beta share the group B, Bach first because "a" sorts before "e"; Zeta stands alone
    // under Z. The number in brackets is the clientid.
    EXPECT_EQ(HLClientsTreeDump(widget.Core().Nodes()), "G B\n  C Bach [3]\n  C Beta [2]\nG Z\n  C Zeta [1]\n");
    EXPECT_EQ(widget.Tree().Model().rowCount(QModelIndex()), 2);
    // Hidden: the broadcast does not select; shown: it does.
    THLItemChangedState state = hlicsGoto;
    widget.Receiver().ItemChanged(hlitClient, state, Nr(2), "", nullptr);
    EXPECT_EQ(widget.Binding().SelectedClient_Nr(widget.Core()), "");
    widget.show();
    widget.Receiver().ItemChanged(hlitClient, state, Nr(2), "", nullptr);
    EXPECT_EQ(widget.Binding().SelectedClient_Nr(widget.Core()), Nr(2));
    // A check mark through the model makes the client one of the list's checked clients.
    const QModelIndex group0 = widget.Tree().Model().index(0, 0, QModelIndex());
    // Row 0 of the first group is Bach, client 3, hence Nr(3) in the checked clients below.
    const QModelIndex bach = widget.Tree().Model().index(0, 0, group0);
    ASSERT_TRUE(widget.Tree().Model().setData(bach, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(widget.Clients().FilterGUIDS, std::vector<std::string>{Nr(3)});
    ASSERT_TRUE(widget.Tree().Model().setData(bach, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(widget.Clients().FilterGUIDS.empty());
    // Focusing the all-clients row clears the check marks.
    widget.Clients().OptionsExt.Include(hloeclAddItemAllClients);
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
    // The all-clients row now takes top-level row 0 and pushes group B to row 1.
    const QModelIndex firstGroup = widget.Tree().Model().index(1, 0, QModelIndex());
    // Bach gets the focus and a check mark first, so that moving to the all-clients row is a real
    // change of the current row and there is a mark to clear.
    widget.Tree().View()->setCurrentIndex(widget.Tree().Model().index(0, 0, firstGroup));
    ASSERT_TRUE(
        widget.Tree().Model().setData(widget.Tree().Model().index(0, 0, firstGroup), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(widget.Clients().FilterGUIDS.size(), 1u);
    const QModelIndex all = widget.Tree().Model().index(0, 0, QModelIndex());
    ASSERT_EQ(widget.Tree().Model().Node(all)->Kind, ntclAllClients);
    // neither the all-clients row nor a group row has a check box
    EXPECT_FALSE(all.data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(firstGroup.data(Qt::CheckStateRole).isValid());
    // The model has to refuse the check state itself, since setData can be called for a row that
    // shows no check box.
    EXPECT_FALSE(widget.Tree().Model().setData(all, Qt::Checked, Qt::CheckStateRole));
    widget.Tree().View()->setCurrentIndex(all);
    EXPECT_TRUE(widget.Clients().FilterGUIDS.empty());
    // The mark has to vanish from the client row as well as from the list of checked clients, or
    // the view would show a filter that no longer applies.
    EXPECT_EQ(widget.Tree().Model().index(0, 0, firstGroup).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Without the all-clients row the root's first child is a group again, which the access to
    // Children.front() below counts on.
    widget.Clients().OptionsExt.Exclude(hloeclAddItemAllClients);
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
    // A group row cannot be renamed; a client row without the right to edit neither.
    const THLTreeNode& group = *widget.Core().Nodes().Root().Children.front();
    EXPECT_EQ(widget.Core().EditColumn(group), -1);
    EXPECT_EQ(widget.Core().EditColumn(*group.Children.front()), -1);
}

// The security level's shield: in a client row's level cell (none for level 0), and before the caption of a group
// row while the list is grouped by the level.
TEST(TreeClientsWidget, SecurityLevelShields) {
    test::HLTestApplication();
    THLClientsEnvironment env;
    env.Context = std::make_shared<THLDesktopContext>();
    TqdHLTreeClients widget(env);
    TqdMemIniFile store;
    widget.Core().SetTreeGUID("{3B7E9D21-64A8-4F0C-9E15-C2A7D84B6F30}");
    widget.Core().Store = &store;
    widget.Clients().SetGroupBy(hlgbclSecuritylevel);
    THLMemTable rows;
    FillClientRows(rows);
    widget.Tree().Initialize(0);
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
    const TqdHLTreeModel& model = widget.Tree().Model();
    // Levels 3 and 0 give two groups: Zeta alone, and Bach with Beta.
    ASSERT_EQ(model.rowCount(QModelIndex()), 2);
    // A cell without a decoration yields an invalid QVariant, which converts to a null icon, so
    // isNull covers the missing shield.
    const auto icon = [](const QModelIndex& index) { return index.data(Qt::DecorationRole).value<QIcon>(); };
    // The order of the two groups is not assumed: the expected shield follows from the level in
    // each group's own record.
    for (int group = 0; group < 2; ++group) {
        const QModelIndex groupRow = model.index(group, 0, QModelIndex());
        const TClientRec* rec = HLClientRecOf(model.Node(groupRow));
        ASSERT_NE(rec, nullptr);
        // The clients of a group share its level, so the first one speaks for the rest.
        const QModelIndex client = model.index(0, hlclSecuritylevel, groupRow);
        SCOPED_TRACE(rec->groupbytext);
        // level 0 carries no shield, level 3 the red one
        EXPECT_EQ(icon(groupRow).isNull(), rec->Securitylevel == 0);
        EXPECT_EQ(icon(client).isNull(), rec->Securitylevel == 0);
        // The shield belongs to the level cell; the client's name cell stays without an icon even
        // at level 3.
        EXPECT_TRUE(icon(model.index(0, hlclClientname, groupRow)).isNull());
    }
    // ungrouped, the level cell keeps its shield
    widget.Clients().SetGroupBy(hlgbclNone);
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
    ASSERT_EQ(model.rowCount(QModelIndex()), 3);
    int shields = 0;
    // Counting over all rows keeps the check independent of the sort order; of the levels 3, 0 and
    // 0 only Zeta's brings a shield.
    for (int row = 0; row < 3; ++row)
        shields += icon(model.index(row, hlclSecuritylevel, QModelIndex())).isNull() ? 0 : 1;
    EXPECT_EQ(shields, 1);
}

// Enter on a client row opens the client as a double click does; on a group row it opens nothing.
TEST(TreeClientsWidget, EnterOpensTheFocusedClient) {
    test::HLTestApplication();
    THLClientsEnvironment env;
    env.Context = test::DesktopContextPtr();
    TqdHLTreeClients widget(env);
    TqdMemIniFile store;
    widget.Core().SetTreeGUID("{3B7E9D21-64A8-4F0C-9E15-C2A7D84B6F30}");
    widget.Core().Store = &store;
    widget.Clients().SetGroupBy(hlgbclAlphabet);
    std::vector<std::string> opened;
    // The callback records the key instead of opening a window. It runs within the key or mouse
    // event, so the vector can be compared right after each one.
    widget.Binding().OpenClient = [&opened](std::string& client_nr) {
        opened.push_back(client_nr);
        return false;
    };
    THLMemTable rows;
    FillClientRows(rows);
    widget.Tree().Initialize(0);
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
    widget.show();
    QTreeView* view = widget.Tree().View();
    view->setFocus();
    const QModelIndex groupB = widget.Tree().Model().index(0, 0, QModelIndex());
    const QModelIndex bach = widget.Tree().Model().index(0, 0, groupB);
    view->setCurrentIndex(bach);
    // Qt tells the main Return key from the Enter key of the number pad; the client row is tried
    // with the first, the group row below with the second.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(opened, std::vector<std::string>{Nr(3)});
    // Emitting the signal directly needs no mouse position and still runs the widget's own
    // double-click handling.
    emit view->doubleClicked(bach);
    EXPECT_EQ(opened, (std::vector<std::string>{Nr(3), Nr(3)})) << "as the double click";
    view->setCurrentIndex(groupB);
    QTest::keyClick(view, Qt::Key_Enter);
    EXPECT_EQ(opened.size(), 2u) << "a group row opens nothing";
}

// F2 renames the focused client in place only where the list may edit it: not read only, its edit command
// enabled, and with the right to edit clients.
TEST(TreeClientsWidget, F2RenamesOnlyWhereTheClientMayBeEdited) {
    test::HLTestApplication();
    struct Case {
        const char* name;
        bool readOnly, editCommand, editRight, edits;
    };
    // The last column is the expected result. Each case after the first changes a single condition
    // of the editable one, which shows that each condition alone is enough to block renaming.
    const Case cases[] = {
        {"editable", false, true, true, true},
        {"read only", true, true, true, false},
        {"edit command disabled", false, false, true, false},
        {"no right", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THLClientsEnvironment env;
        auto context = std::make_shared<THLDesktopContext>();
        const bool editRight = c.editRight;
        // Viewing clients is allowed in each case, so only the edit right varies. The flag is
        // captured by value, so the function kept in the user does not refer to the loop's case.
        context->User = THLDesktopUser(THLUserContext{}, [editRight](const std::string& r) {
            return r == hlrights::ViewClients || (editRight && r == hlrights::EditClient);
        });
        env.Context = context;
        TqdHLTreeClients widget(env);
        TqdMemIniFile store;
        widget.Core().SetTreeGUID("{3B7E9D21-64A8-4F0C-9E15-C2A7D84B6F30}");
        widget.Core().Store = &store;
        widget.Core().ReadOnly = c.readOnly;
        widget.Binding().OpenClient = [](std::string&) { return false; };
        // The option works the other way round from the flag: including it switches the edit
        // command off.
        if (!c.editCommand) widget.Core().Options.Include(hlopActionDisabledEdit);
        THLMemTable rows;
        FillClientRows(rows);
        widget.Tree().Initialize(0);
        widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
        widget.show();
        TqdHLTreeView* view = widget.Tree().View();
        view->setFocus();
        // No grouping is set here, so the clients stand at the top level and row 0 is a client,
        // not a group.
        view->setCurrentIndex(widget.Tree().Model().index(0, 0, QModelIndex()));
        test::HLTestKey(*view, Qt::Key_F2);
        EXPECT_EQ(view->Editing(), c.edits);
        if (c.edits) {
            // The focus was put on column 0, but the editor has to open in the name column.
            EXPECT_EQ(view->currentIndex().column(), hlclClientname);
        }
    }
}

// Files dropped from the desktop onto a client row are offered to the document dialog in turn until one is added;
// the project a drag from a project list carries is that list's focused project row.
TEST(TreeClientsWidget, FilesDroppedAndTheDraggedProject) {
    test::HLTestApplication();
    THLClientsEnvironment env;
    auto context = std::make_shared<THLDesktopContext>();
    // The right to new documents is the only one granted, so accepting the drop must not depend on
    // viewing or editing clients.
    context->User = THLDesktopUser(THLUserContext{}, [](const std::string& r) { return r == hlrights::NewDocument; });
    env.Context = context;
    TqdHLTreeClients widget(env);
    TqdMemIniFile store;
    widget.Core().SetTreeGUID("{3B7E9D21-64A8-4F0C-9E15-C2A7D84B6F30}");
    widget.Core().Store = &store;
    THLMemTable rows;
    using namespace readtypes;
    rows.AddFieldDef("client_nr", S);
    rows.AddFieldDef("clientname", S);
    rows.CreateDataSet();
    for (const auto& [n, name] : {std::pair{1, "Alpha"}, std::pair{2, "Beta"}}) {
        rows.Insert();
        rows.FieldByName("client_nr").SetValue(Variant(Nr(n)));
        rows.FieldByName("clientname").SetValue(Variant(std::string(name)));
        rows.Post();
    }
    widget.Tree().Initialize(0);
    widget.Tree().Model().Change([&] { widget.Core().ReadRows(rows); });
    widget.resize(400, 300);
    widget.show();
    // The row's rectangle is taken from the laid-out view, so the widget is sized and shown before
    // the drop position is computed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    std::vector<std::string> offered;
    // An empty result means cancelled, a key means added. The size is tested after push_back, so
    // the first call sees 1 and cancels, while the second returns "{D}".
    HLSetDocumentDialogOpener([&offered](const std::string& file, const THLDocumentPresets& presets) {
        offered.push_back(QFileInfo(QString::fromStdString(file)).fileName().toStdString() + " " + presets.Client_Nr);
        return offered.size() == 1 ? std::string() : std::string("{D}"); // the first one cancelled
    });
    QTreeView* view = widget.Tree().View();
    const QModelIndex beta = view->model()->index(1, hlclClientname, QModelIndex());
    ASSERT_EQ(beta.data().toString().toStdString(), "Beta");
    const QPoint at = view->visualRect(beta).center();
    // The drag events only point to the mime data, so it has to live until both have been sent.
    QMimeData mime;
    mime.setUrls(
        {QUrl::fromLocalFile("/tmp/a.pdf"), QUrl::fromLocalFile("/tmp/b.pdf"), QUrl::fromLocalFile("/tmp/c.pdf")});
    // Item views receive drag and drop on their viewport, and visualRect gives coordinates of that
    // same viewport.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    // The first file is cancelled, the second added, so c.pdf is not offered at all; both offers
    // carry the client under the mouse.
    EXPECT_EQ(offered, (std::vector<std::string>{"a.pdf " + Nr(2), "b.pdf " + Nr(2)}));
    // The drop also moves the focus to the client it landed on.
    EXPECT_EQ(widget.Core().FocusedKey(), Nr(2));
    // The opener is set globally and captures a local vector by reference, so it is taken back
    // before that vector goes out of scope.
    HLSetDocumentDialogOpener({});

    TqdHLListCore projects;
    THLTreeNode* node = projects.InsertNode(projects.Nodes().Root(), {"Bau"}, "{P1}");
    // The key is the same for each kind, so the node type alone decides: the three project kinds
    // give "{P1}", a user or client row gives an empty string.
    for (const auto& [kind, expected] :
         {std::pair{ntProject, "{P1}"}, std::pair{ntSubProject, "{P1}"}, std::pair{ntMainProject, "{P1}"},
          std::pair{ntUser, ""}, std::pair{ntClient, ""}}) {
        TProjectRec rec;
        rec.Nodetype = kind;
        rec.project_nr = "{P1}";
        node->Record = rec;
        projects.SetFocusedKey("{P1}");
        EXPECT_EQ(HLClientsDraggedProjectOf(projects), expected) << kind;
    }
    // With no focused row there is no project to carry, whatever the nodes hold.
    projects.SetFocusedKey("");
    EXPECT_EQ(HLClientsDraggedProjectOf(projects), "");
}

} // namespace
} // namespace hl
