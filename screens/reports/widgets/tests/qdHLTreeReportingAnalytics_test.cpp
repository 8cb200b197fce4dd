/*
 * Runs the analytics list window end to end over two project rows held in memory. A fixture joins
 * settings, store, list core, list and table, and each test then builds its own window on them.
 * The tests share one order of calls: initialize the tree, choose the grouping, fill the rows
 * through the binding inside a model change, and call ShowState before toolbar buttons or the
 * chart are examined. What a command changes is checked twice, in the list's own field and in the
 * store the core writes to.
 */
#include "screens/reports/widgets/qdHLTreeReportingAnalytics.h"

#include "reporting/charts/widgets/qdHLChart.h"
#include "screens/reports/widgets/tests/HLRPListToolbarTesting.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace hl {
namespace {

// The core points to fStore and the context to fSys, so both are declared ahead of the objects
// that use them and are destroyed later. GoogleTest builds a new fixture for each test, so
// options, filters and toolbar flags set in one test do not reach the next.
class AnalyticsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is built, so this has to stay
        // ahead of everything else.
        test::HLTestApplication();
        fSys.currency_lcid = 1031;
        fList.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Settings = {.System = &fSys}});
        fList.Env.ModuleActive = [](const THLAnalyticsEnvironment&, const char*) { return true; };
        fList.Env.UseExcel = [](const THLAnalyticsEnvironment&) { return true; };
        fCore.SetTreeGUID("{5E2B7C19-0A4D-4F83-B6E1-9C3D2A7F0E51}");
        fStore.WriteString("General", "Created", "1"); // a store in use
        fCore.Store = &fStore;
        // The tests that compare button texts such as "Gruppierung" need the captions on; the
        // toolbar test switches them off near its end.
        fCore.Toolbars.MainCaptions = true;
        // The columns come from the analytics code's own list, so the field names set below must
        // be among them.
        for (const THLReadColumn& c : HLAnalyticsTimeColumns()) fRows.AddFieldDef(c.Name, c.Type);
        fRows.CreateDataSet();
        // A has 120 minutes spent against an estimate of 100, which gives the 120 % and the 2.0
        // chart value expected below. B has an estimate of 0 and covers the case where no
        // percentage can be formed.
        for (const auto& [project, minutes, estimate] : {std::tuple{"A", 120, 100}, {"B", 60, 0}}) {
            fRows.Append();
            fRows.FieldByName("TotalMinutesNeeded").SetValue(Variant(minutes));
            // Number and parent number are the same, and so are the two names, so each row is a
            // main project of its own.
            for (const char* field : {"project_nr", "parent_project_nr", "projectname", "mainprojectname"})
                fRows.FieldByName(field).SetValue(Variant(std::string(project)));
            fRows.FieldByName("client_nr").SetValue(Variant(std::string("{00000000-0000-4000-8000-000000000005}")));
            fRows.FieldByName("accountmode").SetValue(Variant(2));
            fRows.FieldByName("MinutesEstimated").SetValue(Variant(estimate));
            fRows.Post();
        }
    }
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    TSysConfiguration fSys; // the system currency
    TqdHLTreeReportingAnalytics fList;
    THLMemTable fRows;
};

TEST_F(AnalyticsWindow, MenusFollowTheSettingsAndTheChartTheRows) {
    TqdHLTreeReportingAnalyticsWindow window(fCore, fList);
    window.resize(1000, 400);
    window.Tree()->Initialize(0);
    fList.GroupBy = hlgbrpaNone;
    // The rows go in inside the model's Change, which gives the model the chance to tell its views
    // about them.
    window.Tree()->Model().Change([&] { window.Binding().Fill(fRows, nullptr); });
    window.Tree()->ShowState();
    ASSERT_EQ(window.Chart()->Data().Slices.size(), 2U);
    EXPECT_EQ(window.Chart()->Data().Slices[0].Caption, "A");
    // The chart counts in hours: A's 120 minutes make 2.0.
    EXPECT_DOUBLE_EQ(window.Chart()->Data().Slices[0].Value, 2.0);
    EXPECT_EQ(window.MenuButton(pmcrpaGroupByOpenPopupmenu)->text().toStdString(), "Gruppierung");
    EXPECT_EQ(window.MenuButton(pmcrpaSumUpOpenPopupmenu)->text().toStdString(), "S: Projekt");

    QMenu* menu = window.MenuButton(pmcrpaGroupByOpenPopupmenu)->menu();
    // The menu is never opened here. QMenu emits this signal just before it shows, so sending it
    // by hand runs whatever prepares the entries and their ticks.
    emit menu->aboutToShow();
    std::vector<std::string> ticked;
    for (QAction* a : menu->actions())
        if (a->isChecked()) ticked.push_back(a->text().toStdString());
    // The whole list is compared, so a second ticked entry fails the test just as a missing one
    // does.
    EXPECT_EQ(ticked, std::vector<std::string>{"Keine"});

    window.ExecuteCommand(pmcrpaShowChartOff);
    EXPECT_EQ(fList.ChartMode, hlcmNone);
    EXPECT_TRUE(window.Chart()->isHidden());
    // The value is read back under the core's own section; -1 is the answer when the key was never
    // written.
    EXPECT_EQ(fStore.ReadInteger(fCore.Section(), "ChartMode", -1), hlcmNone) << "stored after the command";
}

// The time spent against the estimate reaches the view as the progress role and the delegate's style: a full red
// bar for 120 %, none without an estimate and none in the footer; the model tester watches the fill.
TEST_F(AnalyticsWindow, TheProgressBarThroughTheModelsRoles) {
    TqdHLTreeReportingAnalyticsWindow window(fCore, fList);
    window.Tree()->Initialize(0);
    fList.GroupBy = hlgbrpaNone;
    fList.OptionsExt.Exclude(hloerpaOptionUseEstimateOfTask);
    TqdHLTreeModel& model = window.Tree()->Model();
    // The tester is attached before the fill so that it sees the rows arrive. In Fatal mode a
    // broken model rule ends the test program at once instead of only writing a warning.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Change([&] { window.Binding().Fill(fRows, nullptr); });
    // The indexes used below follow from this: row 0 is A, row 1 is B and row 2 is the footer.
    ASSERT_EQ(model.rowCount(), 3) << "two projects and the footer";
    const QModelIndex a = model.index(0, acProgress);
    EXPECT_EQ(a.data().toString(), "120%");
    // The text keeps the true 120 %, while the value for the bar stops at 100, a full cell.
    EXPECT_EQ(a.data(TqdHLTreeModel::ProgressRole).toInt(), 100);
    // The colour has red in its lowest byte, the order of a Windows COLORREF, so 0x0000FF is pure
    // red and not blue.
    EXPECT_EQ(a.data(TqdHLTreeModel::CellStyleRole).value<THLCellStyle>().ProgressColor, 0x0000FF) << "red";
    EXPECT_FALSE(model.index(1, acProgress).data(TqdHLTreeModel::ProgressRole).isValid()) << "no estimate";
    EXPECT_FALSE(model.index(2, acProgress).data(TqdHLTreeModel::ProgressRole).isValid()) << "the footer";
    EXPECT_TRUE(model.index(2, acMinutesNeeded).data(Qt::FontRole).value<QFont>().underline());
    // An alpha of 20 out of 255 is a faint tint, which leaves the text over it readable.
    EXPECT_EQ(model.index(0, acProfit).data(Qt::BackgroundRole).value<QBrush>().color().alpha(), 20);
    QImage image(200, 24, QImage::Format_RGB32);
    // On a black ground a pixel the delegate leaves unpainted has red 0 and fails the check on the
    // bar.
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(window.Tree()->View());
    option.rect = QRect(0, 0, 200, 24);
    // Only the enabled state is set, so no selection or focus colour mixes with the bar.
    option.state = QStyle::State_Enabled;
    window.Tree()->View()->itemDelegate()->paint(&painter, option, a);
    // The painter has to finish before the image's pixels are read.
    painter.end();
    // x = 190 of 200 lies at 95 % of the width, so the bar must reach almost to the right edge to
    // be found here.
    const QColor bar = image.pixelColor(190, 4);
    EXPECT_GT(bar.red(), 200) << "the red bar over the whole cell";
    // A light background would pass the test on red alone; the limit on green rules it out.
    EXPECT_LT(bar.green(), 200);
}

// Resting on a project row shows its name and the comment behind its corner mark; the estimate column tells which
// price group a price-list estimate takes.
TEST_F(AnalyticsWindow, HoveringARowShowsItsNameAndComment) {
    TqdHLTreeReportingAnalyticsWindow window(fCore, fList);
    window.resize(1000, 400);
    window.Tree()->Initialize(0);
    fList.GroupBy = hlgbrpaNone;
    TqdHLTreeModel& model = window.Tree()->Model();
    model.Change([&] { window.Binding().Fill(fRows, nullptr); });
    window.show();
    TReportItemAnalyticsRec* rec = nullptr;
    // The comment is written through ChangeRows on the changing nodes, since the nodes the core
    // hands out otherwise are for reading.
    fCore.ChangeRows([&] {
        // Without grouping the projects stand directly under the root, so the first child is the
        // row the model shows at index 0.
        rec = HLAnalyticsRecOf(fCore.ChangingNodes().Root().Children.front().get());
        if (rec) rec->nodecomment = "Festpreis vereinbart";
    });
    // An assertion and not an expectation, because the record is dereferenced in the hint check
    // below.
    ASSERT_NE(rec, nullptr);
    QTreeView* view = window.Tree()->View();
    const QModelIndex name = model.index(0, acName);
    EXPECT_TRUE(name.data(TqdHLTreeModel::CellStyleRole).value<THLCellStyle>().CornerMark);
    // The hint is the name, an empty line and then the comment.
    EXPECT_EQ(test::HoverHint(view, name), rec->reportitemname + "\n\nFestpreis vereinbart");
    EXPECT_EQ(test::HoverHint(view, model.index(1, acPriceEstimated)),
              "Wenn Berechnung nach Preisliste dann wird die Preisgruppe \"Standard\" verwendet.");
    // B has no comment, so its hint is the bare name without the empty line.
    EXPECT_EQ(test::HoverHint(view, model.index(1, acName)),
              HLAnalyticsRecOf(fCore.Nodes().Root().Children[1].get())->reportitemname);
}

// Checks the buttons, their captions and their menus as options and captions change. Each change
// of an option needs another ShowState before the buttons are looked at, since that call brings
// the toolbar in line with the list.
TEST_F(AnalyticsWindow, TheListsToolbarsCarryItsButtonsAndMenus) {
    TqdHLTreeReportingAnalyticsWindow window(fCore, fList);
    window.Tree()->Initialize(0);
    fList.GroupBy = hlgbrpaNone;
    window.Tree()->Model().Change([&] { window.Binding().Fill(fRows, nullptr); });
    window.Tree()->ShowState();
    // Only direct children are searched, so toolbars that belong to widgets inside the window do
    // not count.
    EXPECT_TRUE(window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly).empty()) << "no bar of the window's own";
    EXPECT_FALSE(window.MenuButton(pmcrpaFilterDateOpenPopupmenu)->isVisible()) << "the date filter by its option";
    fList.OptionsExt.Include(hloerpaShowFilterDate);
    window.Tree()->ShowState();
    const struct {
        int Command;
        const char* Caption;
    } buttons[] = {{pmcrpaOptionsOpenPopupmenu, "Optionen"},
                   {pmcrpaFilterDateOpenPopupmenu, "Projekt erstellt"},
                   {pmcrpaGroupByOpenPopupmenu, "Gruppierung"},
                   {pmcrpaSumUpOpenPopupmenu, "S: Projekt"},
                   {pmcrpaShowChartOpenPopupMenu, "Chart"},
                   {pmcrpaExportToExcel, "Export"},
                   {pmcrpaPrint, "Drucken"},
                   {pmcrpaNewTimestamp, "Nachtrag"}};
    for (const auto& b : buttons) {
        QAction* button = window.MenuButton(b.Command);
        // Stops the test at a missing button, since the next lines would call through a null
        // pointer; the caption says which one it was.
        ASSERT_NE(button, nullptr) << b.Caption;
        EXPECT_TRUE(button->isVisible()) << b.Caption;
        EXPECT_EQ(button->text().toStdString(), b.Caption);
    }
    // The account-mode filter by its option, with the current mode ticked.
    fList.OptionsExt.Include(hloerpaShowFilterAccountMode);
    fList.Filter.FilterAccountMode = static_cast<TFilterAccountmodes>(3);
    window.Tree()->ShowState();
    ASSERT_NE(window.MenuButton(pmcrpaFilterAccountmodeOpenPopupmenu), nullptr);
    EXPECT_TRUE(window.MenuButton(pmcrpaFilterAccountmodeOpenPopupmenu)->isVisible());
    const std::vector<std::string> modes = test::MenuCaptions(window.MenuButton(pmcrpaFilterAccountmodeOpenPopupmenu));
    ASSERT_EQ(modes.size(), 5u);
    EXPECT_EQ(modes[0], "Alle anzeigen");
    // The helper marks a ticked entry with a trailing '*'. With "Alle anzeigen" at index 0, filter
    // value 3 is expected to tick the entry at index 3.
    EXPECT_EQ(modes[3].back(), '*');
    EXPECT_EQ(test::MenuCaptions(window.MenuButton(pmcrpaSumUpOpenPopupmenu)),
              (std::vector<std::string>{"Kunde", "Hauptprojekt", "Projekt*"}));
    // A command of the grouping menu regroups the list and the button names the grouping.
    QAction* byClient = test::MenuEntry(window.MenuButton(pmcrpaGroupByOpenPopupmenu), "Kunde");
    ASSERT_NE(byClient, nullptr);
    // Triggering the entry takes the same path as a user's click: the command sets the grouping
    // and stores it.
    byClient->trigger();
    EXPECT_EQ(fList.GroupBy, hlgbrpaClient);
    EXPECT_EQ(fStore.ReadInteger(fCore.Section(), "GroupBy", -1), hlgbrpaClient) << "stored after the command";
    window.Tree()->ShowState();
    EXPECT_EQ(window.MenuButton(pmcrpaGroupByOpenPopupmenu)->text().toStdString(), "G: Kunde");
    // Without captions the menus open with their titles.
    fCore.Toolbars.MainCaptions = false;
    // With the captions off, the first entry of the menu is its title, "Kuchendiagramm".
    window.Tree()->ShowState();
    const std::vector<std::string> chart = test::MenuCaptions(window.MenuButton(pmcrpaShowChartOpenPopupMenu));
    ASSERT_FALSE(chart.empty());
    EXPECT_EQ(chart.front(), "Kuchendiagramm");
}

// With a main toolbar the context menu leaves out the grouping and the filters, because the
// toolbar has them; without one it lists them itself. "Datumsfilter" also needs its own option,
// which is the only difference between the second and third case.
TEST_F(AnalyticsWindow, TheContextMenuOffersTheGroupingOnlyWithoutAToolbar) {
    TqdHLTreeReportingAnalyticsWindow window(fCore, fList);
    window.Tree()->Initialize(0);
    fList.GroupBy = hlgbrpaNone;
    window.Tree()->Model().Change([&] { window.Binding().Fill(fRows, nullptr); });
    const struct {
        bool Toolbar, DateFilter;
        std::vector<std::string> Captions;
    } cases[] = {
        {true, true, {"Nachtrag\tIns", "Export nach Excel", "Liste &drucken\t\tCtrl+P"}},
        {false,
         false,
         {"Nachtrag\tIns", "Gruppierung", "Filter nach Status", "Filter auf Buchungsarchiv",
          "Filter auf Abrechnungsmodus", "Filter auf Projekttyp", "Filter auf Währung", "Export nach Excel",
          "Liste &drucken\t\tCtrl+P"}},
        {false,
         true,
         {"Nachtrag\tIns", "Gruppierung", "Filter nach Status", "Filter auf Buchungsarchiv", "Datumsfilter",
          "Filter auf Abrechnungsmodus", "Filter auf Projekttyp", "Filter auf Währung", "Export nach Excel",
          "Liste &drucken\t\tCtrl+P"}},
    };
    for (const auto& c : cases) {
        fCore.Toolbars.HasMain = c.Toolbar;
        if (c.DateFilter)
            fList.OptionsExt.Include(hloerpaShowFilterDate);
        else
            fList.OptionsExt.Exclude(hloerpaShowFilterDate);
        EXPECT_EQ(test::VisibleCaptions(fCore.BuildContextMenu()), c.Captions) << c.Toolbar << c.DateFilter;
    }
    // The currency submenu ends with "Runden", which switches rounding and stores it.
    const auto roundItem = [this] {
        // The menu is built afresh on each call, so the tick reflects the rounding mode at that
        // moment.
        const THLMenuItems menu = fCore.BuildContextMenu();
        const auto currency = std::find_if(menu.begin(), menu.end(),
                                           [](const THLMenuItem& i) { return i.Caption == "Filter auf Währung"; });
        // If the submenu is missing or empty, a blank item comes back and the caption check fails,
        // where back() on an empty list would be undefined behaviour.
        return currency == menu.end() || currency->Items.empty() ? THLMenuItem() : currency->Items.back();
    };
    // The last case above leaves the main toolbar off, which the currency submenu needs in order
    // to appear.
    THLMenuItem round = roundItem();
    EXPECT_EQ(round.Caption, "Runden");
    EXPECT_FALSE(round.Checked);
    window.ExecuteCommand(round.Command);
    EXPECT_EQ(fList.RoundMode, rtsmTimestamp);
    EXPECT_EQ(fStore.ReadInteger(fCore.Section(), "RoundMode", -1), rtsmTimestamp) << "stored after the command";
    round = roundItem();
    EXPECT_TRUE(round.Checked);
    // The same command a second time switches rounding off again.
    window.ExecuteCommand(round.Command);
    EXPECT_EQ(fList.RoundMode, rtsmNone);
}

// Ctrl+P in the list prints while the list is writable and is left alone on a read-only list; the chart beside the
// list counts as linked while the window lives, and its button is enabled only then.
TEST_F(AnalyticsWindow, CtrlPPrintsOnlyOnAWritableListAndTheChartIsLinked) {
    // Declared outside the inner block because that block ends the window's life early, so that
    // the last check can look at the list after the window has gone.
    int printed = 0;
    {
        TqdHLTreeReportingAnalyticsWindow window(fCore, fList);
        window.Tree()->Initialize(0);
        fList.GroupBy = hlgbrpaNone;
        window.Tree()->Model().Change([&] { window.Binding().Fill(fRows, nullptr); });
        window.Tree()->ShowState();
        EXPECT_TRUE(fList.ChartLinked);
        ASSERT_NE(window.MenuButton(pmcrpaShowChartOpenPopupMenu), nullptr);
        EXPECT_TRUE(window.MenuButton(pmcrpaShowChartOpenPopupMenu)->isEnabled());
        const auto print = std::find_if(fCore.Commands.begin(), fCore.Commands.end(),
                                        [](const THLListCommand& c) { return c.Id == pmcrpaPrint; });
        ASSERT_NE(print, fCore.Commands.end());
        // The print command's action is replaced by a counter, so the key's whole path is tested
        // without printing.
        print->Run = [&printed](TqdHLListCore&, const THLListCommand&, const std::string&) { ++printed; };
        for (const bool readOnly : {false, true}) {
            fCore.ReadOnly = readOnly;
            // Reset for each pass, so the read-only pass expects 0 and not the 1 left over from
            // the writable one.
            printed = 0;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, "p");
            // sendEvent delivers at once and returns after the handling, so the counter can be
            // read on the next line.
            QApplication::sendEvent(window.Tree()->View(), &press);
            EXPECT_EQ(printed, readOnly ? 0 : 1) << readOnly;
        }
    }
    EXPECT_FALSE(fList.ChartLinked) << "the chart went with the window";
}

} // namespace
} // namespace hl
