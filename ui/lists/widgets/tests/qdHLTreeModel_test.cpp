// The item model over a list core, checked by Qt's model tester while nodes are read, grouped, checked and
// removed; and the list widget built from the commands table.
#include "ui/lists/widgets/qdHLCustomTree.h"

#include "tests/support/HLTestQt.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/components/qdToolbarLegende.h"
#include "ui/lists/HLFuncsTreeListRead.h"
#include "ui/lists/tests/HLFuncsTreeListTestSupport.h"
#include "ui/lists/widgets/qdHLTreeDelegate.h"
#include "ui/qdHLIconsLists.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace hl::test::lists {

namespace {

// Two groups of clients.
void Fill(TqdHLListCore& list) {
    list.ChangeRows([&] {
        THLTreeNodes& nodes = list.ChangingNodes();
        nodes.Clear();
        THLTreeNode* a = nodes.Root().Add({"A", "", "", ""});
        a->Add({"Anker GmbH", "7", "Hafen", "x"}, "{1}");
        a->Add({"Alt AG", "1", "", ""}, "{2}")->CheckState = csCheckedPressed;
        THLTreeNode* m = nodes.Root().Add({"M", "", "", ""});
        m->Add({"Mahler KG", "9", "", ""}, "{3}")->FontStyle.Include(fsBold);
    });
}

class TreeModel : public ::testing::Test {
protected:
    void SetUp() override {
        HLTestApplication();
        fList = MakeList(fStore);
        fList->Options.Include(hlopCheckboxSupport);
        fList->Options.Include(hlopRecurseCheckstate);
        fList->Initialize();
    }
    TqdMemIniFile fStore;
    std::unique_ptr<TTestList> fList;
};

} // namespace

TEST_F(TreeModel, PassesTheModelTester) {
    TqdHLTreeModel model(*fList);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Change([&] { Fill(*fList); });
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 4);
    const QModelIndex a = model.index(0, 0);
    ASSERT_EQ(model.rowCount(a), 2);
    const QModelIndex anker = model.index(0, 1, a);
    EXPECT_EQ(anker.data().toString(), "7");
    EXPECT_EQ(anker.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(model.parent(anker), a);
    EXPECT_EQ(model.index(0, 0, a).data(TqdHLTreeModel::KeyRole).toString(), "{1}");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Stichworte");
    EXPECT_TRUE(model.index(0, 0, model.index(1, 0)).data(Qt::FontRole).value<QFont>().bold());

    // Check marks live in the main column; a disabled mark cannot be changed; checking a group checks its rows.
    EXPECT_EQ(model.index(1, 0, a).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(model.index(1, 0, a).data(TqdHLTreeModel::CheckPressedRole).toBool());
    EXPECT_FALSE(model.flags(model.index(1, 0, a)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.setData(model.index(1, 0, a), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(model.index(0, 1, a).data(Qt::CheckStateRole).isValid());
    int checked = 0;
    fList->Subscriptions += fList->Checked.Connect([&] { ++checked; });
    EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(model.index(0, 0, model.index(1, 0)).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // A hidden first column moves the check marks to the next visible one.
    model.Change([&] { fList->SetColumnVisible(0, false); });
    EXPECT_TRUE(model.index(0, 1, a).data(Qt::CheckStateRole).isValid());
    model.Change([&] {
        fList->RemoveNodeAndFocusNext(*fList->Nodes().Find("{3}"));
        fList->SetColumnVisible(0, true);
    });
    EXPECT_EQ(model.rowCount(), 1) << "the emptied group is gone";
    fList->ChangeRows([&] { fList->ChangingNodes().Clear(); });
    EXPECT_EQ(model.rowCount(), 0);
}

// A list with cell styles: the model hands them to the view through Qt's roles and the progress role, still
// passing the model tester; a list without keeps the node's font and picture.
// The core's row operations reach the views as Qt's row signals, never as a reset; only a new read resets. The
// tester checks every step; a persistent index (the selection's) follows its row through a new order.
TEST_F(TreeModel, RowOperationsBecomeRowSignals) {
    TqdHLTreeModel model(*fList);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Change([&] { Fill(*fList); });
    std::vector<std::string> seen;
    const auto record = [&](const char* name) { return [&seen, name] { seen.emplace_back(name); }; };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, record("inserted"));
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, record("removed"));
    QObject::connect(&model, &QAbstractItemModel::dataChanged, record("changed"));
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, record("layout"));
    QObject::connect(&model, &QAbstractItemModel::modelReset, record("reset"));
    const THLTreeNode& a = *fList->Nodes().Root().Children[0];
    const QPersistentModelIndex anker = model.index(0, 1, model.index(0, 0));
    THLListRows none;
    const struct {
        const char* Name;
        std::function<void()> Operation;
        std::vector<std::string> Seen;
        std::vector<std::string> Top; // the first column of the top-level rows afterwards
    } cases[] = {
        {"insert",
         [&] {
             fList->InsertNode(fList->Nodes().Root(), {"Z", "", "", ""});
         },
         {"inserted"},
         {"A", "M", "Z"}},
        {"insert below a group",
         [&] {
             fList->InsertNode(a, {"Auer", "3", "", ""}, "{4}");
         },
         {"inserted"},
         {"A", "M", "Z"}},
        {"change", [&] { fList->NodeChanged(*a.Children[1]); }, {"changed"}, {"A", "M", "Z"}},
        {"remove", [&] { fList->RemoveNode(*fList->Nodes().Root().Children[1]); }, {"removed"}, {"A", "Z"}},
        {"sort descending",
         [&] {
             fList->SetSort(0, 1);
             fList->SortLoaded();
         },
         {"layout"},
         {"Z", "A"}},
        {"a header click sorts what is loaded", [&] { fList->HeaderClick(0); }, {"layout"}, {"A", "Z"}},
        {"move under another group",
         [&] { fList->MoveNode(*a.Children.back(), *fList->Nodes().Root().Children[1]); },
         {"removed", "inserted"},
         {"A", "Z"}},
        {"change a node's values",
         [&] {
             fList->ChangeNode(*fList->Nodes().Root().Children[1]->Children[0],
                               [](THLTreeNode& node) { node.Values[1] = "4"; });
         },
         {"changed"},
         {"A", "Z"}},
        {"move back: the emptied group goes",
         [&] { fList->MoveNode(*fList->Nodes().Root().Children[1]->Children[0], a); },
         {"removed", "inserted", "removed"},
         {"A"}},
        {"a new read", [&] { fList->ReadRows(none); }, {"reset"}, {}},
    };
    for (const auto& c : cases) {
        seen.clear();
        c.Operation();
        EXPECT_EQ(seen, c.Seen) << c.Name;
        std::vector<std::string> top;
        for (int row = 0; row < model.rowCount(); ++row)
            top.push_back(model.index(row, 0).data().toString().toStdString());
        EXPECT_EQ(top, c.Top) << c.Name;
        if (std::string(c.Name) == "a header click sorts what is loaded") {
            ASSERT_TRUE(anker.isValid());
            EXPECT_EQ(anker.data().toString(), "7") << "the persistent index follows its row";
            EXPECT_EQ(anker.parent().row(), 0);
        }
    }
    EXPECT_FALSE(anker.isValid()) << "gone with the read";
}

// Removing the last child of a group takes the group with it in one removal; the next node is focused.
TEST_F(TreeModel, RemovingTheLastChildTakesItsGroup) {
    TqdHLTreeModel model(*fList);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Change([&] { Fill(*fList); });
    int removed = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex& parent, int first, int last) {
        EXPECT_FALSE(parent.isValid());
        EXPECT_EQ(first, 1);
        EXPECT_EQ(last, 1);
        ++removed;
    });
    const THLTreeNode& mahler = *fList->Nodes().Root().Children[1]->Children[0];
    const THLTreeNode* next = fList->RemoveNodeAndFocusNext(mahler);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(model.rowCount(), 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Key, "{2}") << "the last node of the list";
}

// Silver text (an inactive record) on a selected row stays readable on the selection, active or not, and apart from
// the selection's own text.
TEST_F(TreeModel, SilverTextOnASelectedRowStaysReadable) {
    TqdHLTreeModel model(*fList);
    model.Change([&] { Fill(*fList); });
    model.Change([&] {
        fList->Def.OnCellStyle = [](const TqdHLListCore&, const THLTreeNode&, int) {
            THLCellStyle style;
            style.FontColor = 0xC0C0C0;
            return style;
        };
    });
    struct TDelegate : TqdHLTreeDelegate {
        using TqdHLTreeDelegate::initStyleOption;
    };
    TDelegate delegate;
    QTreeView view;
    view.setModel(&model);
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        option.state |= QStyle::State_Selected;
        if (active)
            option.state |= QStyle::State_Active;
        else
            option.state &= ~QStyle::State_Active;
        delegate.initStyleOption(&option, model.index(0, 0));
        const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
        const QColor text = option.palette.color(group, QPalette::HighlightedText);
        const QColor back = option.palette.color(group, QPalette::Highlight);
        const double lt = luminance(text), lb = luminance(back);
        EXPECT_GE((std::max(lt, lb) + 0.05) / (std::min(lt, lb) + 0.05), 2.5)
            << text.name().toStdString() << " on " << back.name().toStdString();
        EXPECT_NE(text, view.palette().color(group, QPalette::HighlightedText)) << "apart from an active row's text";
    }
}

TEST_F(TreeModel, CellStylesThroughTheRoles) {
    TqdHLTreeModel model(*fList);
    model.Images = GetProjectTreeImages();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Change([&] { Fill(*fList); });
    const QModelIndex a = model.index(0, 0);
    EXPECT_FALSE(model.index(0, 1, a).data(Qt::ForegroundRole).isValid()) << "no styles yet";
    EXPECT_FALSE(model.index(0, 1, a).data(TqdHLTreeModel::CellStyleRole).isValid());
    model.Change([&] {
        fList->Def.OnCellStyle = [](const TqdHLListCore&, const THLTreeNode& node, int column) {
            THLCellStyle style;
            if (node.Key.empty()) {
                style.FontStyle = THLFontStyles();
                style.FontStyle->Include(fsItalic); // replaces the node's own
                style.FontColor = 0x800000;
                style.ImageList = column == 0 ? hlciButtons : hlciNone;
                style.ImageIndex = 29;
            }
            if (column == 1) style.Blend(0xCC9900, 20);
            if (column == 3 && !node.Key.empty()) style.SetProgress(node.Key == "{1}" ? 150 : 40, 0x41CE9D);
            if (node.Key == "{2}") style.ImageList = hlciProjectTree, style.ImageIndex = 12;
            return style;
        };
    });
    const QModelIndex group = model.index(0, 0);
    EXPECT_EQ(group.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0x80)) << "navy";
    EXPECT_TRUE(group.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(group.data(Qt::DecorationRole).value<QIcon>().isNull()) << "the client picture";
    EXPECT_FALSE(model.index(0, 1).data(Qt::DecorationRole).isValid());
    const QModelIndex mahler = model.index(0, 0, model.index(1, 0));
    EXPECT_TRUE(mahler.data(Qt::FontRole).value<QFont>().bold()) << "a style without a font keeps the node's";
    EXPECT_FALSE(mahler.data(Qt::ForegroundRole).isValid());
    const QColor tint = model.index(0, 1, a).data(Qt::BackgroundRole).value<QBrush>().color();
    EXPECT_EQ(tint.rgb(), QColor(0, 0x99, 0xCC).rgb());
    EXPECT_EQ(tint.alpha(), 20);
    EXPECT_EQ(model.index(0, 3, a).data(TqdHLTreeModel::ProgressRole).toInt(), 100) << "clamped";
    EXPECT_EQ(model.index(1, 3, a).data(TqdHLTreeModel::ProgressRole).toInt(), 40);
    EXPECT_FALSE(model.index(0, 2, a).data(TqdHLTreeModel::ProgressRole).isValid());
    EXPECT_EQ(model.index(1, 3, a).data(TqdHLTreeModel::CellStyleRole).value<THLCellStyle>().ProgressColor, 0x41CE9D);
    EXPECT_FALSE(model.index(1, 0, a).data(Qt::DecorationRole).value<QIcon>().isNull()) << "a project type";
    fList->ChangeRows([&] { fList->ChangingNodes().Clear(); });
}

// The delegate's cell as it will be drawn.
class TDrawnCell : public TqdHLTreeDelegate {
public:
    using TqdHLTreeDelegate::TqdHLTreeDelegate;
    QStyleOptionViewItem Option(const QModelIndex& index) const {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option;
    }
};

// A column whose header is a picture (the priority of the task and project lists, 20-24 px wide) shows the picture
// of a cell alone, never the text beside it cut to "…"; its cells without a picture, and columns with a caption,
// keep their texts; the text stays the cell's value.
TEST_F(TreeModel, PictureColumnsShowThePictureWithoutTheText) {
    fList->Def.OnDeclareColumns = [](const TqdHLListCore& list, THLTreeColumns& columns) {
        DeclareFourColumns(list, columns);
        columns[1].ImageIndex = 105; // "Nummer" as the priority column: a picture header
    };
    fList->ReInitialize(0);
    TqdHLTreeModel model(*fList);
    model.Change([&] {
        Fill(*fList);
        fList->Def.OnCellStyle = [](const TqdHLListCore&, const THLTreeNode& node, int column) {
            THLCellStyle style;
            style.ImageList = column <= 2 && node.Key != "{2}" ? hlciButtons : hlciNone;
            style.ImageIndex = 92;
            return style;
        };
    });
    ASSERT_TRUE(model.headerData(1, Qt::Horizontal).toString().isEmpty());
    const QModelIndex a = model.index(0, 0);
    const TDrawnCell delegate;
    const struct {
        QModelIndex Cell;
        QString Drawn;
        const char* Why;
    } cases[] = {
        {model.index(0, 1, a), "", "picture column, cell with a picture"},
        {model.index(1, 1, a), "1", "picture column, cell without a picture"},
        {model.index(0, 2, a), "Hafen", "column with a caption, cell with a picture"},
    };
    for (const auto& c : cases) {
        const QStyleOptionViewItem option = delegate.Option(c.Cell);
        EXPECT_EQ(option.text, c.Drawn) << c.Why;
        EXPECT_EQ(option.icon.isNull(), c.Cell.row() == 1) << c.Why;
    }
    EXPECT_EQ(model.index(0, 1, a).data().toString(), "7") << "the value stays";
    fList->ChangeRows([&] { fList->ChangingNodes().Clear(); });
}

// The progress bar: the white box with its border, the bar over its share of the width, nothing for 0.
TEST(TreePaint, ProgressBar) {
    HLTestApplication();
    const struct {
        int Percent;
        bool Box;
        int BarEnd; // the last pixel column of the bar; -1: none
    } cases[] = {{0, false, -1}, {50, true, 49}, {100, true, 97}, {150, true, 97}};
    for (const auto& c : cases) {
        QImage image(100, 12, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        HLPaintProgressBar(painter, QRect(0, 0, 100, 12), c.Percent, 0x41CE9D);
        painter.end();
        EXPECT_EQ(image.pixelColor(1, 1) != QColor(Qt::black), c.Box) << c.Percent << ": the border";
        EXPECT_EQ(image.pixelColor(0, 6), QColor(Qt::black)) << "the cell's own first pixel stays";
        if (c.BarEnd < 0) continue;
        const QColor bar = image.pixelColor(3, 6);
        EXPECT_GT(bar.green(), bar.red()) << "green";
        EXPECT_EQ(image.pixelColor(c.BarEnd, 6), bar) << c.Percent;
        if (c.BarEnd < 97) {
            EXPECT_EQ(image.pixelColor(c.BarEnd + 2, 6), QColor(Qt::white)) << c.Percent;
        }
    }
}

// The toolbar comes from the commands table: the buttons in table order, hidden by the user's choice, disabled
// by the enable rule; the column layout of the core is shown in the header.
TEST_F(TreeModel, WidgetFromCommandsTable) {
    bool canEdit = false;
    THLListCommand add;
    add.Id = 1;
    add.Text = "Neu";
    add.ImageIndex = 1;
    THLListCommand edit = add;
    edit.Id = 2;
    edit.Text = "Bearbeiten";
    edit.Enabled = [&](const TqdHLListCore&) { return canEdit; };
    fList->Commands = {add, edit};
    fList->ReInitialize(0); // again, with the commands
    TqdHLCustomTree tree(*fList);
    tree.Initialize(0);
    tree.ExecuteCommand(hlcmdToggleButton, "1");
    QAction* neu = HLFindToolbutton(tree.Toolbar(), 1);
    ASSERT_NE(neu, nullptr);
    EXPECT_FALSE(neu->isVisible()) << "hidden by the user";
    QAction* bearbeiten = HLFindToolbutton(tree.Toolbar(), 2);
    ASSERT_NE(bearbeiten, nullptr);
    EXPECT_FALSE(bearbeiten->isEnabled());
    canEdit = true;
    tree.ShowState();
    EXPECT_TRUE(HLFindToolbutton(tree.Toolbar(), 2)->isEnabled());
    EXPECT_NE(HLFindToolbutton(tree.Toolbar(), hlcmdViews), nullptr);
    tree.ExecuteCommand(hlcmdToggleColumn, "1");
    EXPECT_FALSE(fList->Columns()[1].Visible);
    EXPECT_TRUE(tree.View()->isColumnHidden(1));
    tree.List().ColumnMoved(3, 0);
    tree.ShowState();
    EXPECT_EQ(tree.View()->header()->logicalIndex(0), 3);
}

// A button shows its command's text and picture unless it makes them follow the list's state; a drop-down button
// opens its own menu (none unless it has one), the views and visibility buttons the list base's menus.
TEST_F(TreeModel, ButtonFacesAndMenus) {
    bool grouped = false;
    THLListCommand group = HLListCommand({}, 2, "Gruppierung", "", 65, hlcpMainToolbar);
    group.Style = hlcsDropDown;
    group.Caption = [&](const TqdHLListCore&, const THLListCommand& c) { return grouped ? "G:Ort" : c.Text; };
    group.Image = [&](const TqdHLListCore&, const THLListCommand& c) { return grouped ? 106 : c.ImageIndex; };
    group.Menu = [](const TqdHLListCore&) { return THLMenuItems{HLMenuItem("Ort", 3)}; };
    THLListCommand options = HLListCommand({}, 4, "Optionen", "", 172, hlcpMainToolbar);
    options.Style = hlcsDropDown;
    fList->Options.Include(hlopShowFilterVisibility);
    fList->Commands = {HLListCommand({}, 1, "Neu", "", 1, hlcpMainToolbar), group, options};
    fList->ReInitialize(0);
    TqdHLCustomTree tree(*fList);
    tree.Initialize(0);
    const auto button = [&](int command) {
        QAction* b = HLFindToolbutton(tree.Toolbar(), command);
        return b ? b : HLFindToolbutton(tree.FilterToolbar(), command);
    };
    const auto menu = [&](int command) {
        std::vector<std::string> captions;
        QAction* b = button(command);
        if (!b || !b->menu()) return captions;
        emit b->menu()->aboutToShow();
        for (const QAction* a : b->menu()->actions())
            if (!a->isSeparator()) captions.push_back(a->text().toStdString());
        return captions;
    };
    const auto captions = [](const THLMenuItems& items) {
        std::vector<std::string> texts;
        for (const THLMenuItem& item : items)
            if (!item.IsSeparator()) texts.push_back(item.Caption);
        return texts;
    };
    const struct {
        bool Grouped;
        int Command;
        const char* Text;
        int Image;
    } faces[] = {
        {false, 1, "Neu", 1}, {false, 2, "Gruppierung", 65}, {true, 2, "G:Ort", 106}, {true, 4, "Optionen", 172}};
    for (const auto& f : faces) {
        grouped = f.Grouped;
        tree.ShowState();
        QAction* b = button(f.Command);
        ASSERT_NE(b, nullptr) << f.Command;
        EXPECT_EQ(b->text().toStdString(), f.Text) << f.Command;
        EXPECT_EQ(b->property("hlImageIndex").toInt(), f.Image) << f.Command;
    }
    EXPECT_EQ(menu(2), std::vector<std::string>{"Ort"});
    EXPECT_TRUE(menu(4).empty());
    EXPECT_EQ(button(1)->menu(), nullptr) << "a button drops no menu";
    EXPECT_FALSE(menu(hlcmdViews).empty());
    EXPECT_EQ(menu(hlcmdViews), captions(fList->BuildViewsMenu()));
    EXPECT_FALSE(menu(hlcmdVisibility).empty());
    EXPECT_EQ(menu(hlcmdVisibility), captions(fList->BuildVisibilityMenu()));
}

// Command 205 shows the legend of the toolbars in a window under the main toolbar.
TEST_F(TreeModel, CommandShowsTheToolbarLegend) {
    THLListCommand add;
    add.Id = 1;
    add.Text = "Neu";
    add.Hint = "Neuen Kunden anlegen";
    add.ImageIndex = 1;
    fList->Commands = {add};
    fList->ReInitialize(0);
    TqdHLCustomTree tree(*fList);
    tree.Initialize(0);
    tree.resize(500, 300);
    tree.show();
    tree.ExecuteCommand(hlcmdShowLegend, "");
    TqdToolbarLegende* legend = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !legend) legend = w->findChild<TqdToolbarLegende*>();
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->EntryTexts().contains("Neuen Kunden anlegen"));
    const QPoint below = tree.Toolbar()->mapToGlobal(QPoint(0, tree.Toolbar()->height()));
    EXPECT_GE(legend->window()->geometry().top(), below.y());
    delete legend->window();
}

// A list kind that makes new lists opens in a window of its own under the given tree GUID; another opens none.
TEST_F(TreeModel, OpenInWindow) {
    TqdHLCustomTree tree(*fList);
    tree.Initialize(0);
    EXPECT_EQ(tree.OpenInWindow(nullptr, "Kunden", "", "{B}"), nullptr);
    fList->Def.OnCreateNewTreeView = [this] {
        auto list = MakeList(fStore);
        list->Options = TqdHLTreeOptions();
        return list;
    };
    QWidget* window = tree.OpenInWindow(nullptr, "Kunden", "", "{B}");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Kunden");
    EXPECT_TRUE(window->objectName().startsWith("TqdHLCustomTreeWindow0A0B0C0D11112222333344445555666"));
    auto* inner = window->findChild<TqdHLCustomTree*>();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->List().TreeGUID(), "{B}");
    EXPECT_TRUE(inner->List().HasOption(hlopCheckboxSupport)) << "this list's options";
    EXPECT_TRUE(inner->List().IsInitialized());
    delete window;
}

// The colour box: the square's place, its border and fill, and the rectangle left for the text.
TEST(TreePaint, ColorBox) {
    HLTestApplication();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QRect rect(0, 0, 40, 20);
    HLPaintColorBox(painter, rect, false, 0x0000FF); // red
    painter.end();
    EXPECT_EQ(rect, QRect(18, 0, 22, 20));
    EXPECT_EQ(image.pixelColor(9, 10), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(2, 3), QColor(255, 0, 0)) << "the border";
    EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::black)) << "outside the box";
    EXPECT_EQ(image.pixelColor(9, 1), QColor(Qt::black));
}

} // namespace hl::test::lists
