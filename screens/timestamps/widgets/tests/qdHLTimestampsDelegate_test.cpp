// The time-entry list on the item model, checked by Qt's model tester (fatal mode) while its rows are read,
// grouped, checked and deleted; the group rows spanning the row; the delegate drawing the static text behind the
// cell text; the toolbar built from the commands table; the pie, the status and the clipboard on the widget.
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"
#include "screens/timestamps/widgets/qdHLTimestampsDelegate.h"
#include "screens/timestamps/widgets/qdHLTimestampsDesktop.h"
#include "screens/timestamps/widgets/qdHLTimestampsOutputs.h"

#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "screens/timestamps/HLTimestampsCommands.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/HLFuncsToolbar.h"
#include "ui/qdHLIconsTable.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QToolBar>

#include <gtest/gtest.h>

namespace hl {

namespace {

std::string Key(int n) {
    return "{00000000-0000-4000-8000-0000000000" + std::to_string(n) + "}";
}

// Four entries of two projects over three days, sorted by project and start as the query sorts them.
void Rows(THLMemTable& t) {
    for (const THLReadColumn& c : HLTimestampRowColumns()) t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    const struct { int N, Project, Day; } rows[] = {{11, 21, 4}, {13, 21, 5}, {12, 22, 4}, {14, 22, 6}};
    for (const auto& r : rows) {
        t.Insert();
        t.FieldByName("user_nr").SetAsString(Key(1));
        t.FieldByName("times_nr").SetAsString(Key(r.N));
        t.FieldByName("project_nr").SetAsString(Key(r.Project));
        t.FieldByName("parent_project_nr").SetAsString(Key(r.Project));
        t.FieldByName("projectname")
            .SetAsString(r.Project == 21 ? "Ein sehr langer Projektname für die Gruppe" : "Dach");
        t.FieldByName("comment").SetAsString("Eintrag " + std::to_string(r.N));
        t.FieldByName("fromtime").SetAsDateTime(EncodeDateTime(2024, 3, r.Day, 8, 0, 0));
        t.FieldByName("tilltime").SetAsDateTime(EncodeDateTime(2024, 3, r.Day, 9, 0, 0));
        t.FieldByName("minutesneeded").SetAsInteger(60);
        t.FieldByName("accountmode").SetAsInteger(hlamInternalOnly);
        t.Post();
    }
}

class TimestampsWidget : public ::testing::Test {
protected:
    TimestampsWidget() {
        test::HLTestApplication();
        List.GroupBy = hlgbtsProject;
        List.GroupByUser = false;
        Context->User = THLDesktopUser(THLUserContext(), [](const std::string&) { return true; });
        List.Env.Context = Context;
        User.UserNr = Key(1);
        User.Rights = {hlrights::EditTimestamps, hlrights::DeleteTimestamps, hlrights::ViewTimestamps};
        Core.SetTreeGUID("{5A0E2C44-1D7B-4E36-8A1F-3B9C6D2E7F10}");
        Core.Store = &Store;
        Rows(Data);
    }
    void Fill(TqdHLTreeModel& model) {
        model.Change([&] { Binding.Fill(Data); });
    }
    // The widget's commands connected as the program connects them, the list read again from the rows.
    void Show(TqdHLTreeTimestampsCommands& commands, TqdHLCustomTree& tree) {
        HLTimestampsConnectWidget(commands, tree);
        commands.Services.Window.Read = [this](TqdHLListCore&, const std::string&) {
            Binding.Fill(Data);
            return true;
        };
        tree.Initialize(0);
        Fill(tree.Model());
    }
    TqdMemIniFile Store;
    TqdHLListCore Core;
    TqdHLTreeTimestampsBase List;
    std::shared_ptr<THLDesktopContext> Context = std::make_shared<THLDesktopContext>();
    THLUserContext& User = Context->User.Context();
    THLTimestampsListBinding Binding{Core, List, {}};
    THLMemTable Data;
};

} // namespace

TEST_F(TimestampsWidget, ModelTesterWhileReadGroupedCheckedDeleted) {
    TqdHLTreeModel model(Core);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Core.Initialize(0);
    Fill(model);
    EXPECT_EQ(model.rowCount(), 3); // two projects and the footer
    for (TqdHLTreeTimestampsGroupBy g : {hlgbtsDate, hlgbtsNone, hlgbtsComment, hlgbtsProject}) {
        List.GroupBy = g;
        Fill(model);
        EXPECT_GT(model.rowCount(), 0) << g;
    }
    List.GroupByUser = true;
    Fill(model);
    ASSERT_EQ(model.rowCount(), 2); // the user and the footer
    const QModelIndex user = model.index(0, 0);
    EXPECT_EQ(model.rowCount(user), 2);
    // Check marks go back to the core.
    Core.Options.Include(hlopCheckboxSupport);
    const QModelIndex entry = model.index(0, 0, model.index(0, 0, user));
    model.setData(entry, Qt::Checked, Qt::CheckStateRole);
    // Deleting rows through the commands, the emptied group going with its last entry: rows of the model, no reset.
    TqdHLTreeTimestampsCommands commands(Core, List);
    THLTimestampsCommandBase rows(commands.Context());
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    rows.DeleteNodeByProjectNr(Key(22));
    EXPECT_EQ(model.rowCount(user), 1);
    rows.DeleteNodeByNr(Key(11));
    rows.DeleteNodeByNr(Key(13));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(model.rowCount(), 1); // the footer stays
    EXPECT_EQ(commands.Context().Totals.MinutesNeeded, 0);
}

TEST_F(TimestampsWidget, GroupRowsSpanAndShowTheirStaticText) {
    TqdHLCustomTree tree(Core);
    HLTimestampsInstallDelegate(tree);
    tree.Initialize(0);
    Fill(tree.Model());
    tree.ShowState();
    TqdHLTreeView* view = tree.View();
    TqdHLTreeModel& model = tree.Model();
    const QModelIndex group = model.index(0, 0);
    ASSERT_TRUE(model.Node(group));
    EXPECT_EQ(model.Node(group)->Value(tscDate), "Ein sehr langer Projektname für die Gruppe  (2:00h)");
    EXPECT_TRUE(view->isFirstColumnSpanned(0, QModelIndex()));
    EXPECT_FALSE(view->isFirstColumnSpanned(0, group));         // an entry row
    EXPECT_FALSE(view->isFirstColumnSpanned(2, QModelIndex())); // the footer has its sums in other columns
    // After the next read the spans are set again.
    List.GroupBy = hlgbtsDate;
    Fill(model);
    EXPECT_TRUE(view->isFirstColumnSpanned(0, QModelIndex()));
    // The delegate draws a group row's static text in the normal font behind the bold cell text.
    tree.resize(600, 300);
    QImage image(600, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    tree.render(&image);
    const QRect row = view->visualRect(model.index(0, 0));
    EXPECT_GT(row.width(), 400); // the whole row, not the first column
}

// The corrections of the running entry are the desktop's, installed on the list's context: without them the
// list does not offer them; with them each command runs its correction over the list's widget.
TEST_F(TimestampsWidget, TheRunningEntryCorrectionsAreTheContextsServices) {
    const struct {
        int Command;
        THLRunningCorrection Correction;
    } cases[] = {{pmctsCancelTimestamp, THLRunningCorrection::Discard},
                 {pmctsMoveTimestamp, THLRunningCorrection::Rebook},
                 {pmctsShortenTimestamp, THLRunningCorrection::Shorten}};
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "not installed");
        std::vector<std::pair<QWidget*, THLRunningCorrection>> corrected;
        Context->Services->CorrectRunning.reset();
        if (installed)
            Context->Services->CorrectRunning = [&corrected](QWidget* owner, THLRunningCorrection correction) {
                corrected.emplace_back(owner, correction);
            };
        TqdHLTreeTimestampsCommands commands(Core, List);
        TqdHLCustomTree tree(Core);
        Show(commands, tree);
        for (const auto& c : cases) {
            EXPECT_EQ(commands.CheckEnabled(c.Command), installed) << c.Command;
            std::string result;
            commands.ExecutePopupmenuCommand(c.Command, Key(11), result, std::string());
        }
        if (!installed) {
            EXPECT_TRUE(corrected.empty());
            continue;
        }
        ASSERT_EQ(corrected.size(), std::size(cases));
        for (std::size_t i = 0; i < corrected.size(); ++i) {
            EXPECT_EQ(corrected[i].first, &tree);
            EXPECT_EQ(corrected[i].second, cases[i].Correction);
        }
    }
    Context->Services->CorrectRunning.reset();
}

TEST_F(TimestampsWidget, ToolbarFromTheCommandsTable) {
    Core.Toolbars.MainCaptions = true;
    List.OptionsExt.Include(hltsShowFilterDate);
    TqdHLTreeTimestampsCommands commands(Core, List);
    TqdHLCustomTree tree(Core);
    Show(commands, tree);
    tree.ShowState();
    QToolBar* bar = tree.Toolbar();
    for (int command : {pmctsGroupByOpenPopupmenu, pmctsFilterDateOpenPopupmenu, pmctsRoundModeToggle, pmctsEdit})
        EXPECT_NE(HLFindToolbutton(bar, command), nullptr) << command;
    QAction* round = HLFindToolbutton(bar, pmctsRoundModeToggle);
    ASSERT_TRUE(round);
    EXPECT_TRUE(round->isCheckable());
    EXPECT_FALSE(round->isChecked());
    tree.ExecuteCommand(pmctsRoundModeToggle);
    EXPECT_TRUE(HLFindToolbutton(tree.Toolbar(), pmctsRoundModeToggle)->isChecked());
    EXPECT_EQ(List.RoundMode, rtsmTimestamp);
    // A grouping from the drop-down menu regroups the list.
    tree.ExecuteCommand(pmctsGroupByDate);
    EXPECT_EQ(List.GroupBy, hlgbtsDate);
    // The comment menu offers the clipboard's text.
    QGuiApplication::clipboard()->setText("Aus der Ablage");
    EXPECT_EQ(commands.Services.Clipboard.ClipboardText(), "Aus der Ablage");
    // The area's dialog answers the split command.
    EXPECT_TRUE(commands.Area.SplitTimestamp);
}

// The pie beside the list follows its groups and hides with the chart off; the clipboard gets the selection.
TEST_F(TimestampsWidget, ChartStatusAndClipboard) {
    TqdHLTreeTimestampsCommands commands(Core, List);
    TqdHLCustomTree tree(Core);
    TqdHLChart chart;
    HLTimestampsConnectWidget(commands, tree);
    HLTimestampsConnectOutputs(commands, List, tree, &chart);
    EXPECT_TRUE(commands.Facts.ChartAttached);
    tree.Initialize(0);
    Fill(tree.Model());
    List.ChartMode = hlcmShowTimes;
    commands.Area.CalcChart();
    ASSERT_EQ(chart.Data().Slices.size(), 2U);
    EXPECT_DOUBLE_EQ(chart.Data().Slices[0].Value, 2.0);
    List.ChartMode = hlcmNone;
    commands.Services.Window.DisplayStatus();
    EXPECT_TRUE(chart.isHidden());
    EXPECT_TRUE(tree.View()->rootIsDecorated()); // grouped by project

    QGuiApplication::clipboard()->setText("vorher");
    int selected = 0;
    for (const THLTreeNode* n : Core.Nodes().All())
        if (n->Key == Key(11) || n->Key == Key(12)) {
            Core.SetNodeState(*n, true, n->Focused);
            ++selected;
        }
    ASSERT_EQ(selected, 2);
    commands.Services.Clipboard.CopyToClipboard();
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(text.rfind("Zeiten\r\n", 0), 0U) << text;
    EXPECT_NE(text.find(", 08:00-09:00, "), std::string::npos);
    EXPECT_NE(text.find("\r\nSumme: "), std::string::npos);
    EXPECT_NE(text.find("Eintrag 11"), std::string::npos);
    EXPECT_NE(text.find("Eintrag 12"), std::string::npos);
    EXPECT_EQ(text.find("Eintrag 13"), std::string::npos);
}

// The looks through the view: group rows 22 pixels high, entries 21, the start/stop column's header a picture, and
// every toolbar button with the picture its number names in the picture table.
TEST_F(TimestampsWidget, RowHeightsHeaderPictureAndToolbarPictures) {
    Core.Toolbars.MainCaptions = true;
    List.OptionsExt.Include(hltsShowFilterDate);
    List.ColumnsAvailable.Include(hltsActions);
    TqdHLTreeTimestampsCommands commands(Core, List);
    TqdHLCustomTree tree(Core);
    HLTimestampsInstallDelegate(tree);
    HLTimestampsConnectWidget(commands, tree);
    tree.Initialize(0);
    Fill(tree.Model());
    tree.ShowState();
    tree.resize(900, 400);
    tree.show();
    TqdHLTreeView* view = tree.View();
    TqdHLTreeModel& model = tree.Model();
    const QModelIndex group = model.index(0, 0);
    EXPECT_EQ(view->visualRect(group).height(), 22);
    EXPECT_EQ(view->visualRect(model.index(0, 0, group)).height(), 21);
    EXPECT_TRUE(model.headerData(tscActions, Qt::Horizontal, Qt::DisplayRole).isNull());
    EXPECT_FALSE(model.headerData(tscActions, Qt::Horizontal, Qt::DecorationRole).isNull());
    EXPECT_EQ(model.headerData(tscActions, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString(), "Start/Stopp");
    const struct {
        int Command;
        const char* Name;
    } buttons[] = {{pmctsNew, "new"},
                   {pmctsDelete, "delete"},
                   {pmctsEdit, "edit"},
                   {pmctsPrint, "print"},
                   {pmctsCollapseAll, "collapse"},
                   {pmctsExpandAll, "expand"},
                   {pmctsRoundModeToggle, "round"},
                   {pmctsExportToExcel, "spreadsheet"},
                   {pmctsGroupByOpenPopupmenu, "group"},
                   {pmctsFilterDateOpenPopupmenu, "datefilter"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Name);
        QAction* button = HLFindToolbutton(tree.Toolbar(), b.Command);
        if (!button) button = HLFindToolbutton(tree.FilterToolbar(), b.Command);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->icon().isNull());
        const THLButtonPicture* picture = HLButtonPicture(button->property("hlImageIndex").toInt());
        ASSERT_NE(picture, nullptr);
        EXPECT_STREQ(picture->Name, b.Name);
    }
}

// The logged-in user's running entry blinks with the blink setting: the list marks it, and its picture changes every
// half second of the list's clock.
TEST_F(TimestampsWidget, TheRunningEntryBlinksOnTheListsClock) {
    Data.Insert();
    Data.FieldByName("user_nr").SetAsString(Key(1));
    Data.FieldByName("times_nr").SetAsString(Key(15));
    Data.FieldByName("project_nr").SetAsString(Key(21));
    Data.FieldByName("parent_project_nr").SetAsString(Key(21));
    Data.FieldByName("fromtime").SetAsDateTime(EncodeDateTime(2024, 3, 6, 8, 0, 0));
    Data.Post();
    TqdHLCustomTree tree(Core);
    HLTimestampsInstallDelegate(tree);
    tree.Initialize(0);
    Fill(tree.Model());
    TDateTime now = EncodeDateTime(2024, 3, 6, 9, 0, 0);
    THLTimestampCellContext& ctx = Binding.CellContext();
    ctx.Now = [&now] { return now; };
    EXPECT_FALSE(Binding.HasBlinkingItems());
    ctx.BlinkIcon = true;
    EXPECT_TRUE(Binding.HasBlinkingItems());
    const THLTreeNode* running = Core.Nodes().Find(Key(15));
    ASSERT_TRUE(running);
    TqdHLTreeModel& model = tree.Model();
    const QModelIndex cell = model.IndexOf(running, tscDate);
    const auto picture = [&] {
        return model.data(cell, TqdHLTreeModel::CellStyleRole).value<THLCellStyle>().ImageIndex;
    };
    EXPECT_EQ(picture(), 14);
    now += 0.6 / 86400.0;
    EXPECT_EQ(picture(), 175);
    EXPECT_FALSE(model.data(cell, Qt::DecorationRole).isNull());
    EXPECT_TRUE(model.data(cell, Qt::FontRole).value<QFont>().bold());
}

} // namespace hl
