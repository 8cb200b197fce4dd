// The sums list window hands the chart its series after every fill and shows it only while a chart is chosen; its
// toolbars are built from the list's commands: the drop-down menus, their commands and the rounding button.
#include "screens/reports/widgets/qdHLSumsListWindow.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsEnumTexts.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "screens/reports/widgets/tests/HLRPListToolbarTesting.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace hl::test::reporting {
namespace {

// Fills an in-memory table with two records in place of a database read. They differ in project
// and in user, so grouping by user gives two groups of one record each, which the expected row
// counts below rely on.
void Rows(THLMemTable& t) {
    // The columns come from the list's own definition, so the table has every field the list
    // declares, also those that no record sets here.
    for (const THLReadColumn& c : HLSumsListRowColumns()) t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    const struct {
        const char *Nr, *Project, *Name;
        int Minutes;
        const char *User, *Username;
    } rows[] = {{"{00000000-0000-4000-8000-000000000061}", "{00000000-0000-4000-8000-000000000021}", "Haus", 90,
                 "{00000000-0000-4000-8000-000000000031}", "Anna"},
                {"{00000000-0000-4000-8000-000000000062}", "{00000000-0000-4000-8000-000000000022}", "Hof", 30,
                 "{00000000-0000-4000-8000-000000000032}", "Bert"}};
    for (const auto& r : rows) {
        t.Insert();
        t.FieldByName("times_nr").SetValue(Variant(std::string(r.Nr)));
        t.FieldByName("project_nr").SetValue(Variant(std::string(r.Project)));
        // Each project is entered as its own parent, so main project and project are the same in
        // these records.
        t.FieldByName("parent_project_nr").SetValue(Variant(std::string(r.Project)));
        t.FieldByName("projectname").SetValue(Variant(std::string(r.Name)));
        t.FieldByName("user_nr").SetValue(Variant(std::string(r.User)));
        t.FieldByName("username").SetValue(Variant(std::string(r.Username)));
        t.FieldByName("accountmode").SetValue(Variant(2));
        t.FieldByName("TotalMinutesNeeded").SetValue(Variant(r.Minutes));
        t.Post();
    }
}

// A sums list with every right in its window, with a store of its own.
struct TSumsListInWindow {
    // The members are already built when this body runs, the window included; store, context and
    // grouping are therefore set on live objects, and a test calls Initialize only afterwards.
    explicit TSumsListInWindow(TqdHLTreeReportingGroupBy groupBy) {
        Core.Store = &Store;
        Core.SetTreeGUID("{0B7E4C2A-6D19-4F83-A5C1-9E2D7B3F6A05}");
        List.Env.Context = test::DesktopContextPtr({.User = THLUserContext()});
        List.Query.GroupBy = groupBy;
    }
    // Members are built in this order and destroyed in reverse. The binding refers to core and
    // list and the window to all three, so the window must come last; its destructor still writes
    // to the list.
    QApplication& App = HLTestApplication(); // before the window
    TqdMemIniFile Store;
    TqdHLListCore Core;
    TqdHLTreeReporting List;
    THLSumsListBinding Binding{Core, List};
    TqdHLSumsListWindow Window{Core, List, Binding};
};

// Swaps the window's pie for a plain widget with a recording fill function, then checks what
// arrives after a fill and that nothing arrives while the chart mode is none.
TEST(SumsListWindow, TheChartGetsTheSeriesAfterEveryFill) {
    TSumsListInWindow sums(hlgbrpNone);
    TqdHLTreeReporting& list = sums.List;
    THLSumsListBinding& binding = sums.Binding;
    TqdHLSumsListWindow& window = sums.Window;
    std::vector<THLSumsListChartSeries> filled;
    // Made without a parent; the splitter takes ownership in SetChart, so the test does not delete
    // it.
    auto* chart = new QWidget;
    // SetChart runs CalcChart at once, so a series may be recorded before there are rows. That is
    // why the checks below look at the last entry and not at a fixed count.
    window.SetChart(chart, [&filled](const THLSumsListChartSeries& s) { filled.push_back(s); });
    window.Tree().Initialize(0);
    THLMemTable rows;
    Rows(rows);
    binding.Fill(rows);
    ASSERT_FALSE(filled.empty());
    EXPECT_EQ(filled.back().Caption, "Zeit benötigt");
    ASSERT_EQ(filled.back().Slices.size(), 2u);
    // The slices are in hours: 90 minutes are 1.5 and 30 minutes are 0.5, together 2.0. Checking
    // the sum leaves the order of the slices open.
    EXPECT_DOUBLE_EQ(filled.back().Slices[0].Value + filled.back().Slices[1].Value, 2.0);
    // The window is never shown in this test, so isVisible would be false in either case; isHidden
    // tells whether the chart itself was hidden.
    EXPECT_FALSE(chart->isHidden());
    list.ChartMode = hlcmNone;
    const std::size_t before = filled.size();
    window.CalcChart();
    EXPECT_TRUE(chart->isHidden());
    // With mode none CalcChart hides the chart and skips the fill function, so the count stands
    // still.
    EXPECT_EQ(filled.size(), before);
}

// The list's looks reach the view through the model's roles: grouped by user, the group rows bold and navy with
// their sums grey and the static text of their count, the footer's sums underlined, the tinted time column, the
// months' date pictures; the model tester watches.
TEST(SumsListWindow, TheCellsLooksThroughTheModelsRoles) {
    TSumsListInWindow sums(hlgbrpUser);
    TqdHLTreeReporting& list = sums.List;
    THLSumsListBinding& binding = sums.Binding;
    TqdHLSumsListWindow& window = sums.Window;
    list.Query.SumUpMode = hlsurpMonth;
    window.Tree().Initialize(0);
    // With the chart off the time column carries its base tint only, which the alpha check of 20
    // needs; the chart command at the end of the test adds the second tint.
    list.ChartMode = hlcmNone;
    TqdHLTreeModel& model = window.Tree().Model();
    // The tester checks the model when the model signals a change, so it has to be attached before
    // the fill. In Fatal mode a broken model rule aborts the test run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    THLMemTable rows;
    Rows(rows);
    model.Change([&] { binding.Fill(rows); });
    ASSERT_EQ(model.rowCount(), 3) << "two users and the footer";
    const QModelIndex anna = model.index(0, rpcReportitemname);
    EXPECT_EQ(anna.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0x80)) << "navy";
    EXPECT_TRUE(anna.data(Qt::FontRole).value<QFont>().bold());
    // Anna has one record and therefore one month below her, hence the 1.
    EXPECT_EQ(anna.data(TqdHLTreeModel::CellStyleRole).value<THLCellStyle>().StaticText, "/ 1");
    // The static text is also part of the display text, so it shows up in the plain DisplayRole.
    EXPECT_TRUE(anna.data().toString().endsWith("/ 1"));
    EXPECT_EQ(model.index(0, rpcMinutesNeeded).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0x80, 0x80, 0x80));
    const QColor tint = model.index(0, rpcMinutesNeeded).data(Qt::BackgroundRole).value<QBrush>().color();
    // QColor::rgb reports the colour as opaque, so this compares the hue only and the alpha is
    // checked on its own.
    EXPECT_EQ(tint.rgb(), QColor(0, 0x99, 0xCC).rgb());
    EXPECT_EQ(tint.alpha(), 20);
    // An untinted column answers with an invalid variant, not with a transparent brush.
    EXPECT_FALSE(model.index(0, rpcAccountmode).data(Qt::BackgroundRole).isValid());
    // The month row is a child of the user's row, hence the parent index; without it row 0 would
    // be Anna again.
    const QModelIndex month = model.index(0, rpcReportitemname, anna);
    EXPECT_FALSE(month.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(month.data(Qt::DecorationRole).value<QIcon>().isNull()) << "the date picture";
    // Rows 0 and 1 are the users, so the footer is top-level row 2.
    const QModelIndex footer = model.index(2, rpcMinutesNeeded);
    EXPECT_TRUE(footer.data(Qt::FontRole).value<QFont>().underline());
    EXPECT_FALSE(model.index(2, rpcReportitemname).data(Qt::FontRole).value<QFont>().underline());
    EXPECT_FALSE(footer.data(TqdHLTreeModel::ProgressRole).isValid());
    window.Tree().ExecuteCommand(pmcrpChartTimes);
    // Two layers of alpha 20 over each other give 20 + 20 - 20 * 20 / 255 = 38.4, so 38.
    EXPECT_EQ(model.index(0, rpcMinutesNeeded).data(Qt::BackgroundRole).value<QBrush>().color().alpha(), 38)
        << "the charted column is tinted once more, without a new read";
}

// Resting on a summed row shows its name, the comment behind its corner mark with the row's date, and in the
// rate columns where the rate comes from.
TEST(SumsListWindow, HoveringARowShowsItsNameAndComment) {
    TSumsListInWindow sums(hlgbrpNone);
    TqdHLSumsListWindow& window = sums.Window;
    window.resize(1000, 300);
    window.Tree().Initialize(0);
    sums.List.ChartMode = hlcmNone;
    THLMemTable rows;
    Rows(rows);
    TqdHLTreeModel& model = window.Tree().Model();
    model.Change([&] { sums.Binding.Fill(rows); });
    window.show();
    // Rows 0 and 1 are both hovered below; the footer is of no interest here.
    ASSERT_GE(model.rowCount(), 2);
    TReportItemRec* rec = nullptr;
    // The comment and date are written straight into the first record's node, as the table rows
    // carry neither. The pointer stays in use after the change, which holds because the list is
    // not filled again.
    sums.Core.ChangeRows([&] {
        rec = HLReportItemRecOf(sums.Core.ChangingNodes().Root().Children.front().get());
        // A failing ASSERT leaves only the lambda, not the test, so the pointer is checked once
        // more outside before it is used.
        ASSERT_TRUE(rec && rec->Nodetype == ntrpReportItem);
        // The blanks around the text are deliberate: the hints expected below show it trimmed.
        rec->nodecomment = "  Mit Anfahrt  ";
        rec->itemdate = EncodeDate(2026, 3, 2);
    });
    ASSERT_NE(rec, nullptr);
    QTreeView* view = window.Tree().View();
    const QModelIndex name = model.index(0, rpcReportitemname);
    EXPECT_TRUE(name.data(TqdHLTreeModel::CellStyleRole).value<THLCellStyle>().CornerMark);
    // Name, an empty line, then the comment followed by the row's date, 2 March 2026 as
    // 02.03.2026.
    EXPECT_EQ(HoverHint(view, name), rec->reportitemname + "\n\nMit Anfahrt 02.03.2026");
    // In a rate column the comment comes first and the origin of the rate takes the second
    // paragraph; the name is left out.
    EXPECT_EQ(HoverHint(view, model.index(0, rpcPricePerBillingUnit)),
              "Mit Anfahrt 02.03.2026\n\nAbrechnungssatz aus: " + HLGetPriceFromModeText(rec->GetPriceFrom));
    // A row without a comment shows its name only; other cells their text.
    const QModelIndex other = model.index(1, rpcReportitemname);
    // Without a comment there is no trailing empty line either, since the whole hint must equal
    // the name.
    EXPECT_EQ(HoverHint(view, other), HLReportItemRecOf(sums.Core.Nodes().Root().Children[1].get())->reportitemname);
    EXPECT_EQ(HoverHint(view, model.index(1, rpcMinutesNeeded)),
              model.index(1, rpcMinutesNeeded).data().toString().toStdString());
}

// Fixture with a filled, ungrouped list summed by project and captions on its toolbars. As in the
// struct above, the member order matters: store, core and list outlive the binding, and the
// binding outlives the window.
class SumsListToolbar : public ::testing::Test {
protected:
    void SetUp() override {
        fStore.WriteString("General", "Created", "1"); // a store in use
        fCore.Store = &fStore;
        fCore.Toolbars.MainCaptions = true;
        fCore.SetTreeGUID("{4C1D8E2B-7A35-4F96-B0E2-1D9C6A3F5E72}");
        fList.Env.Context = test::DesktopContextPtr({.User = THLUserContext()});
        // A fixed answer keeps the tests independent of whether Excel is installed.
        fList.Env.UseExcel = [](const THLSumsListEnvironment&) { return true; };
        fList.Query.GroupBy = hlgbrpNone;
        fList.Query.SumUpMode = hlsurpProject;
        fWindow.Tree().Initialize(0);
        Rows(fRows);
        fWindow.Tree().Model().Change([&] { fBinding.Fill(fRows); });
        // Brings the buttons in line with the state set above. Tests that change options, grouping
        // or the enabled state call it again before they look at a button.
        fWindow.Tree().ShowState();
    }
    // The comma expression is there for its side effect: as a member initializer it creates the
    // application ahead of fWindow, which SetUp would be too late for.
    bool fApplication = (HLTestApplication(), true); // before the first widget
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    TqdHLTreeReporting fList;
    THLSumsListBinding fBinding{fCore, fList};
    TqdHLSumsListWindow fWindow{fCore, fList, fBinding};
    THLMemTable fRows;
};

TEST_F(SumsListToolbar, ShowsTheButtonsOfTheCommandsTable) {
    const struct {
        int Command;
        // The sum-up caption names the current choice, here S: Projekt, while the grouping button
        // shows its plain title as long as nothing is grouped; once grouped by user it reads G:
        // Mitarbeiter.
        const char* Caption;
    } buttons[] = {{pmcrpOptionsOpenPopupmenu, "Optionen"}, {pmcrpGroupByOpenPopupmenu, "Gruppierung"},
                   {pmcrpSumUpOpenPopupmenu, "S: Projekt"}, {pmcrpShowChartOpenPopupmenu, "Chart"},
                   {pmcrpRoundModeToggle, "Runden"},        {pmcrpPrint, "Drucken"}};
    for (const auto& b : buttons) {
        QAction* button = ListToolbarButton(fWindow.Tree(), b.Command);
        ASSERT_NE(button, nullptr) << b.Caption;
        EXPECT_TRUE(button->isVisible()) << b.Caption;
        EXPECT_EQ(button->text().toStdString(), b.Caption);
    }
    // A filter button shows by the list's options.
    const auto shown = [this](int command) {
        QAction* button = ListToolbarButton(fWindow.Tree(), command);
        return button && button->isVisible();
    };
    EXPECT_TRUE(shown(pmcrpFilterAccountmodeOpenPopupmenu));
    EXPECT_FALSE(shown(pmcrpFilterTimestampStateOpenPopupmenu));
    // Swaps the two options, so that one button must vanish and the other appear in the same pass.
    fList.OptionsExt.Exclude(hloerpShowFilterAccountMode);
    fList.OptionsExt.Include(hloerpShowFilterTimestampState);
    fWindow.Tree().ShowState();
    EXPECT_FALSE(shown(pmcrpFilterAccountmodeOpenPopupmenu));
    EXPECT_TRUE(shown(pmcrpFilterTimestampStateOpenPopupmenu));
}

TEST_F(SumsListToolbar, DropDownMenusOfferTheirItemsWithTheCurrentOneTicked) {
    const std::vector<std::string> grouping =
        MenuCaptions(ListToolbarButton(fWindow.Tree(), pmcrpGroupByOpenPopupmenu));
    // The whole list is compared, so order, wording and the single tick on Keine, the fixture's
    // grouping, are all fixed.
    EXPECT_EQ(grouping, (std::vector<std::string>{"Keine*", "Mitarbeiter", "Kunde", "Hauptprojekt", "Projekt",
                                                  "Aufgabe", "Währung", "Kalenderwoche", "Monat/Jahr", "Jahr"}));
    const std::vector<std::string> sumUp = MenuCaptions(ListToolbarButton(fWindow.Tree(), pmcrpSumUpOpenPopupmenu));
    ASSERT_FALSE(sumUp.empty());
    // Only the ticked entry is looked for; the other entries of this menu may change without
    // breaking the test.
    EXPECT_NE(std::find(sumUp.begin(), sumUp.end(), "Projekt*"), sumUp.end());
    // Without captions on the toolbar a menu opens with its title.
    fCore.Toolbars.MainCaptions = false;
    fWindow.Tree().ShowState();
    const std::vector<std::string> chart = MenuCaptions(ListToolbarButton(fWindow.Tree(), pmcrpShowChartOpenPopupmenu));
    ASSERT_FALSE(chart.empty());
    // The title carries no tick mark, so it compares equal without the asterisk.
    EXPECT_EQ(chart.front(), "Kuchendiagramm");
}

TEST_F(SumsListToolbar, AMenuCommandRegroupsTheList) {
    QAction* byUser = MenuEntry(ListToolbarButton(fWindow.Tree(), pmcrpGroupByOpenPopupmenu), "Mitarbeiter");
    ASSERT_NE(byUser, nullptr);
    byUser->trigger();
    EXPECT_EQ(fList.Query.GroupBy, hlgbrpUser);
    // The default of -1 makes a missing key fail the check instead of passing for a stored value.
    EXPECT_EQ(fStore.ReadInteger(fCore.Section(), "GroupBy", -1), hlgbrpUser) << "stored after the command";
    // The test supplies the rows for the new grouping itself, by filling the same table again.
    fWindow.Tree().Model().Change([&] { fBinding.Fill(fRows); });
    fWindow.Tree().ShowState();
    EXPECT_EQ(ListToolbarButton(fWindow.Tree(), pmcrpGroupByOpenPopupmenu)->text().toStdString(), "G: Mitarbeiter");
    ASSERT_EQ(fCore.Nodes().Root().Children.size(), 3u) << "two users and the footer";
    const TReportItemRec* group = HLReportItemRecOf(fCore.Nodes().Root().Children.front().get());
    ASSERT_NE(group, nullptr);
    // The first top-level row is now a group and no longer a summed item.
    EXPECT_NE(group->Nodetype, ntrpReportItem);
}

// Toggles twice and checks the button after each ShowState, so both directions are covered: off at
// the start, rounding per timestamp after the first command, off again after the second.
TEST_F(SumsListToolbar, TheRoundingButtonIsDownWhileEntriesAreRounded) {
    QAction* round = ListToolbarButton(fWindow.Tree(), pmcrpRoundModeToggle);
    ASSERT_NE(round, nullptr);
    EXPECT_TRUE(round->isCheckable());
    EXPECT_FALSE(round->isChecked());
    fWindow.Tree().ExecuteCommand(pmcrpRoundModeToggle);
    EXPECT_EQ(fList.RoundMode, rtsmTimestamp);
    fWindow.Tree().ShowState();
    EXPECT_TRUE(ListToolbarButton(fWindow.Tree(), pmcrpRoundModeToggle)->isChecked());
    fWindow.Tree().ExecuteCommand(pmcrpRoundModeToggle);
    fWindow.Tree().ShowState();
    EXPECT_FALSE(ListToolbarButton(fWindow.Tree(), pmcrpRoundModeToggle)->isChecked());
}

TEST_F(SumsListToolbar, TheContextMenuOffersTheFilterMenusOnlyWithoutAToolbar) {
    const struct {
        bool Toolbar;
        std::vector<std::string> Captions;
    } cases[] = {
        {true, {"Nachtrag\tIns", "Export nach Excel", "Liste &drucken\t\tCtrl+P"}},
        {false,
         {"Nachtrag\tIns", "Gruppierung", "Filter nach Status", "Datumsfilter", "Filter auf Abrechnungsmodus",
          "Filter auf Zeitstempelstatus", "Filter auf Projekttyp", "Filter auf Währung", "Export nach Excel",
          "Liste &drucken\t\tCtrl+P"}},
    };
    for (const auto& c : cases) {
        fCore.Toolbars.HasMain = c.Toolbar;
        const THLMenuItems menu = fCore.BuildContextMenu();
        EXPECT_EQ(VisibleCaptions(menu), c.Captions) << c.Toolbar;
        EXPECT_FALSE(menu.empty() || menu.front().IsSeparator()) << "no leading separator";
    }
    // A grouping entry of the submenu regroups the list.
    const THLMenuItems menu = fCore.BuildContextMenu();
    const auto grouping =
        std::find_if(menu.begin(), menu.end(), [](const THLMenuItem& i) { return i.Caption == "Gruppierung"; });
    ASSERT_NE(grouping, menu.end());
    const auto& entries = grouping->Items;
    const auto byUser =
        std::find_if(entries.begin(), entries.end(), [](const THLMenuItem& i) { return i.Caption == "Mitarbeiter"; });
    ASSERT_NE(byUser, entries.end());
    // Command and String1 are passed together, as the entry's data belongs to its command.
    fWindow.Tree().ExecuteCommand(byUser->Command, byUser->String1);
    EXPECT_EQ(fList.Query.GroupBy, hlgbrpUser);
}

// "Nachtrag" sits last on the main toolbar; the window gives the binding the add-afterwards dialog and the list's
// enabled state, and the button runs the action with the list's presets.
TEST_F(SumsListToolbar, TheNewEntryButtonOpensTheAddAfterwardsDialog) {
    // Both callbacks are checked before the next step replaces the dialog, since afterwards they
    // would no longer prove that the window set them.
    EXPECT_TRUE(static_cast<bool>(fBinding.NewEntry.ShowTimeAdd)) << "the window's dialog";
    EXPECT_TRUE(static_cast<bool>(fBinding.NewEntry.ListActive));
    std::vector<THLReportListNewPresets> opened;
    // Records the presets instead of opening a dialog, which would wait for a user.
    fBinding.NewEntry.ShowTimeAdd = [&opened](const THLReportListNewPresets& p) {
        opened.push_back(p);
        return false;
    };
    // The list's master client is what the entry should hand on as the client of the new time.
    fList.Query.MasterClient_Nr = "{00000000-0000-4000-8000-000000000005}";
    fWindow.Tree().ShowState();
    QAction* button = ListToolbarButton(fWindow.Tree(), pmcrpNewTimestamp);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text().toStdString(), "Nachtrag");
    QAction* last = nullptr;
    // Hidden actions and separators are skipped, so last ends up as the rightmost button a user
    // sees.
    for (QAction* a : fWindow.Tree().Toolbar()->actions())
        if (a->isVisible() && !a->isSeparator()) last = a;
    EXPECT_EQ(last, button) << (last ? last->text().toStdString() : "");
    ASSERT_TRUE(button->isEnabled());
    button->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Client_Nr, "{00000000-0000-4000-8000-000000000005}");
    // A disabled window disables the action.
    fWindow.setEnabled(false);
    fWindow.Tree().ShowState();
    button = ListToolbarButton(fWindow.Tree(), pmcrpNewTimestamp);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    // The action is also called directly, past the greyed button, and must still open nothing: the
    // count stays at 1.
    fBinding.ExecuteActionNew();
    EXPECT_EQ(opened.size(), 1u);
}

// Ctrl+P in the list prints while the list is writable and is left alone on a read-only list; the window's chart
// makes the chart button enabled.
TEST_F(SumsListToolbar, CtrlPPrintsOnlyOnAWritableList) {
    int printed = 0;
    // Counts the calls and returns true, since the counter is at least 1 after the increment.
    fBinding.Print = [&printed] { return ++printed > 0; };
    for (const bool readOnly : {false, true}) {
        fCore.ReadOnly = readOnly;
        printed = 0;
        // Sent straight to the view, where the filter sits. sendEvent produces no ShortcutOverride
        // beforehand, so this covers the key press branch alone.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, "p");
        QApplication::sendEvent(fWindow.Tree().View(), &press);
        EXPECT_EQ(printed, readOnly ? 0 : 1) << readOnly;
        // Qt passes an ignored key press up to the parent widgets, so an unaccepted event also
        // means that none of them took it.
        EXPECT_EQ(press.isAccepted(), !readOnly) << "consumed only when it prints";
    }
    // Set by the constructor's own SetChart call; no test code links a chart here.
    EXPECT_TRUE(fList.ChartLinked);
    QAction* chart = ListToolbarButton(fWindow.Tree(), pmcrpShowChartOpenPopupmenu);
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isEnabled());
}

// Enter and a double click open what the focused row stands for: grouped by user and summed by project, a user's
// group row opens the user, a summed row its project; the footer opens nothing, nor does a read-only list.
TEST(SumsListWindow, EnterAndDoubleClickOpenWhatTheRowStandsFor) {
    TSumsListInWindow sums(hlgbrpUser);
    sums.List.Query.SumUpMode = hlsurpProject;
    std::vector<std::string> opened;
    // Records table and number of each opened record in place of the desktop's own window, which
    // makes the order of the calls checkable.
    sums.List.Env.Context->Services->OpenRecord = [&opened](const std::string& table, const std::string& nr) {
        opened.push_back(table + " " + nr);
    };
    sums.Window.Tree().Initialize(0);
    TqdHLTreeModel& model = sums.Window.Tree().Model();
    THLMemTable rows;
    Rows(rows);
    model.Change([&] { sums.Binding.Fill(rows); });
    ASSERT_EQ(model.rowCount(), 3) << "two users and the footer";
    TqdHLTreeView* view = sums.Window.Tree().View();
    const QModelIndex anna = model.index(0, rpcReportitemname);
    const QModelIndex house = model.index(0, rpcReportitemname, anna);
    const QModelIndex footer = model.index(2, rpcReportitemname);
    const auto doubleClick = [&](const QModelIndex& index) {
        // The row is made current first, because what opens is decided by the focused row; the
        // signal then stands in for a real mouse double click.
        view->setCurrentIndex(index);
        emit view->doubleClicked(index);
    };
    doubleClick(anna);
    doubleClick(house);
    view->setCurrentIndex(house);
    QTest::keyClick(view, Qt::Key_Return);
    doubleClick(footer);
    // Four actions but three records: Anna's group row opens her user, the project row opens its
    // project once by double click and once by Return, and the footer adds nothing.
    EXPECT_EQ(opened, (std::vector<std::string>{"users {00000000-0000-4000-8000-000000000031}",
                                                "projects {00000000-0000-4000-8000-000000000021}",
                                                "projects {00000000-0000-4000-8000-000000000021}"}));
    // Cleared so that any entry found at the end comes from the read-only attempts.
    opened.clear();
    sums.Core.ReadOnly = true;
    doubleClick(house);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(opened.empty()) << testing::PrintToString(opened);
}

} // namespace
} // namespace hl::test::reporting
