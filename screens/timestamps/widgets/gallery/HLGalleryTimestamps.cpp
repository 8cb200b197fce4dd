// The gallery pages of the time-entry lists: a week of fixture entries of two users in the list widget, grouped by
// project under the users, and by day; the entries that show the list's looks; the list with its toolbar from the
// commands table, its context menu, the comment menu and the grouping drop-down; the list with its pie beside it; the
// first page of the printed list grouped by project under the users.
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "reporting/engine/HLRPRender.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/HLTimestampsPrint.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "screens/timestamps/widgets/qdHLTimestampsDelegate.h"
#include "screens/timestamps/widgets/qdHLTimestampsDesktop.h"
#include "screens/timestamps/widgets/qdHLTimestampsOutputs.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>

#include <algorithm>
#include <memory>

namespace hl {

namespace {

// Everything one gallery list needs, held together because the parts point at each other: Core
// keeps a pointer to Store, and Binding and Commands are built on Core and List. Members are
// destroyed in reverse order, so Commands and Binding go before List and Core, and Core before
// Store; keep that order when adding members. Once Demo has wired an object it must stay at its
// address.
struct TTimestampsDemo {
    TqdMemIniFile Store;
    TqdHLListCore Core;
    TqdHLTreeTimestampsBase List;
    std::unique_ptr<THLTimestampsListBinding> Binding;
    std::unique_ptr<TqdHLTreeTimestampsCommands> Commands;
    // The list's context: Anna logged in with her rights group.
    std::shared_ptr<const THLDesktopContext> Context;
    THLMemTable Rows;
};

// The rows as the query sorts them: by user and start, or by start alone.
void FillRows(THLMemTable& t, bool byUser) {
    // The fields come from the list's own read columns, so the table has the names and types that
    // the binding reads. They must all be defined before CreateDataSet.
    for (const THLReadColumn& c : HLTimestampRowColumns()) t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    const std::string anna = kHLGalleryAnna, bert = kHLGalleryBen; // the memory pages' users
    // A main project names itself as its parent, as haus and hof do, while dach lies under haus. A
    // dach row therefore carries "Dach" as its project name and "Neubau Haus" as its main project
    // name.
    const std::string haus = "{00000000-0000-4000-8000-000000000021}", dach = "{00000000-0000-4000-8000-000000000022}",
                      hof = "{00000000-0000-4000-8000-000000000023}";
    // Minutes is the time worked without the pause; the end of the entry is reckoned from both.
    // Added marks an entry as entered by hand afterwards.
    struct TRow {
        std::string User, Project, Parent;
        int Day, Hour, Minute, Minutes, Pause;
        const char *Comment, *Location;
        int State;
        bool Added;
    };
    // Written in the order of the by-user query, which is used as it stands when byUser is set. A
    // new row must go in at its place by user and start.
    std::vector<TRow> rows = {
        {anna, haus, haus, 4, 8, 0, 150, 0, "Baubesprechung mit dem Bauherrn", "Büro", 0, false},
        {anna, dach, haus, 4, 10, 30, 90, 15, "Dachstuhl aufmessen", "Baustelle", 0, false},
        {anna, dach, haus, 5, 22, 0, 480, 0, "Nachtarbeit Abdichtung", "Baustelle", 0, true},
        {anna, hof, hof, 6, 9, 0, 45, 0, "Pflaster abnehmen", "Hof", 1, false},
        {bert, haus, haus, 4, 7, 30, 240, 30, "Rohbau Erdgeschoss", "Baustelle", 2, false},
        {bert, hof, hof, 7, 13, 0, 120, 0, "Zufahrt planen", "Büro", 0, false},
    };
    if (!byUser)
        std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
            // Packs day, hour and minute into one number that sorts by time: Bert's entry on the
            // 4th at 7:30 gives 40730 and comes before Anna's at 8:00 with 40800, although it is
            // listed after hers. Month and year are left out since all rows share them.
            return a.Day * 10000 + a.Hour * 100 + a.Minute < b.Day * 10000 + b.Hour * 100 + b.Minute;
        });
    // Numbered after the sort, so the entry numbers follow the row order: the first row ends in
    // 101, and the same entry can have another number in the other order. The counter must keep
    // three digits to fill up the last group of the GUID.
    int n = 100;
    for (const auto& r : rows) {
        t.Insert();
        const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
        set("user_nr", Variant(r.User));
        set("firstname", Variant(std::string(r.User == anna ? "Anna" : "Bert")));
        set("lastname", Variant(std::string(r.User == anna ? "Berger" : "Krämer")));
        set("times_nr", Variant("{00000000-0000-4000-8000-000000000" + std::to_string(++n) + "}"));
        set("project_nr", Variant(r.Project));
        set("parent_project_nr", Variant(r.Parent));
        set("projectname", Variant(std::string(r.Project == haus   ? "Neubau Haus"
                                               : r.Project == dach ? "Dach"
                                                                   : "Hof")));
        set("mainprojectname", Variant(std::string(r.Parent == haus ? "Neubau Haus" : "Hof")));
        set("projectnumber", Variant(std::string(r.Project == haus ? "2024-07" : "")));
        // Colours as the database keeps them (red in the low byte): light green, none, light orange.
        set("project_color", Variant(r.Project == haus ? 0xC9E6C8 : (r.Project == hof ? 0xB2E0FF : 0)));
        set("clientname", Variant(std::string("Familie Lindner")));
        set("comment", Variant(std::string(r.Comment)));
        set("location", Variant(std::string(r.Location)));
        const TDateTime from = EncodeDateTime(2024, 3, r.Day, r.Hour, r.Minute, 0);
        t.FieldByName("fromtime").SetAsDateTime(from);
        // A TDateTime counts in days, so minutes are divided by the 1440 of a day, as a
        // floating-point number because an integer division would give 0. The 10:30 entry with 90
        // minutes and a pause of 15 ends at 12:15; the one at 22:00 with 480 minutes ends at 6:00
        // the next day.
        t.FieldByName("tilltime").SetAsDateTime(from + (r.Minutes + r.Pause) / 1440.0);
        set("minutesneeded", Variant(r.Minutes));
        set("minutespause", Variant(r.Pause));
        set("manualentry", Variant(r.Added ? 1 : 0));
        set("accountmode", Variant(static_cast<int>(hlamInternalAndExternal)));
        set("getpricefrom", Variant(static_cast<int>(gpmProject)));
        set("billingunit", Variant(15));
        // The price is for one billing unit of 15 minutes, so 23.75 makes 95 an hour. The internal
        // price below is for a unit of 60 minutes.
        t.FieldByName("priceperbillingunit").SetAsCurrency(Currency::FromDouble(23.75));
        set("billingunituser", Variant(60));
        t.FieldByName("priceperbillingunitinternaluser").SetAsCurrency(Currency::FromInt(42));
        set("state", Variant(r.State));
        t.Post();
    }
}

// The entries that show the list's looks, of the logged-in user, by day: archived, adjacent (seams), overlapping,
// deleted, not to bill, billed, over ten hours across midnight, a two-line comment and the running entry.
void FillLookRows(THLMemTable& t) {
    for (const THLReadColumn& c : HLTimestampRowColumns()) t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    const std::string anna = kHLGalleryAnna, haus = "{00000000-0000-4000-8000-000000000021}";
    struct TRow {
        int Day, Hour, Minute, Minutes;
        const char* Comment;
        int State;
        bool Archived, Deleted, Running;
    };
    // The looks follow from the times, so a changed time can lose one. The 8:00 entry starts where
    // the first ends and ends at 10:00 where the third starts; the third runs to 11:30 and is
    // overlapped by the one from 11:00. The 2160 minutes are 36 hours, from the 12th at 20:00 to
    // the 14th at 8:00.
    const TRow rows[] = {
        {11, 7, 0, 60, "Archiviert (Buchungsarchiv)", 0, true, false, false},
        {11, 8, 0, 120, "Grenzt an beide Nachbarn", 0, false, false, false},
        {11, 10, 0, 90, "Grenzt an den vorigen", 0, false, false, false},
        {11, 11, 0, 90, "Überschneidet den vorigen", 0, false, false, false},
        {11, 13, 0, 60, "Gelöscht", 0, false, true, false},
        {11, 14, 0, 60, "Nicht verrechnen", 1, false, false, false},
        {11, 15, 0, 60, "Bereits verrechnet", 2, false, false, false},
        {12, 20, 0, 2160, "Über 10 Stunden und über Mitternacht", 0, false, false, false},
        {14, 9, 0, 45, "Zweizeiliger Kommentar:\nAbnahme vereinbart", 0, false, false, false},
        {15, 9, 0, 0, "Läuft", 0, false, false, true},
    };
    // These entries get 201 to 210, apart from the numbers that FillRows gives.
    int n = 200;
    for (const TRow& r : rows) {
        t.Insert();
        const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
        set("user_nr", Variant(anna));
        set("firstname", Variant(std::string("Anna")));
        set("lastname", Variant(std::string("Berger")));
        set("times_nr", Variant("{00000000-0000-4000-8000-000000000" + std::to_string(++n) + "}"));
        set("project_nr", Variant(haus));
        set("parent_project_nr", Variant(haus));
        set("projectname", Variant(std::string("Neubau Haus")));
        set("mainprojectname", Variant(std::string("Neubau Haus")));
        set("projectnumber", Variant(std::string("2024-07")));
        set("clientname", Variant(std::string("Familie Lindner")));
        set("comment", Variant(std::string(r.Comment)));
        set("location", Variant(std::string("Baustelle")));
        const TDateTime from = EncodeDateTime(2024, 3, r.Day, r.Hour, r.Minute, 0);
        t.FieldByName("fromtime").SetAsDateTime(from);
        // The running entry has no end: its field stays unset, and its minutes are 0.
        if (!r.Running) t.FieldByName("tilltime").SetAsDateTime(from + r.Minutes / 1440.0);
        set("minutesneeded", Variant(r.Minutes));
        set("minutespause", Variant(0));
        set("accountmode", Variant(static_cast<int>(hlamInternalAndExternal)));
        set("getpricefrom", Variant(static_cast<int>(gpmProject)));
        set("billingunit", Variant(15));
        t.FieldByName("priceperbillingunit").SetAsCurrency(Currency::FromDouble(23.75));
        set("state", Variant(r.State));
        if (r.Archived) set("bookingarchive_nr", Variant(std::string("{00000000-0000-4000-8000-000000000301}")));
        // An entry counts as deleted by having a deletion time, here one day after its start. The
        // field stays unset for the others, as the archive number above does for entries not
        // archived.
        if (r.Deleted) t.FieldByName("storniert").SetAsDateTime(from + 1);
        t.Post();
    }
}

// The list with its commands: the toolbar from the commands table, the menus from the item builders.
TTimestampsDemo& Demo(TqdHLTreeTimestampsGroupBy groupBy, bool byUser, bool commands, bool looks = false) {
    // The vector holds pointers, so when it grows the demos themselves stay where they are. The
    // references returned here, the lambdas that capture them and the pointer from Core to Store
    // rely on that.
    static std::vector<std::unique_ptr<TTimestampsDemo>> demos; // the lists live as long as the gallery
    demos.push_back(std::make_unique<TTimestampsDemo>());
    TTimestampsDemo& d = *demos.back();
    // the entries seen, changed, deleted, added afterwards, exported and billed, their projects opened, their prices;
    // started and stopped; grouped and filtered by what she may see; the other users' entries changed and deleted,
    // their times hidden from her
    if (THLADConnection* database = HLGalleryMemoryPagesDatabase())
        d.Context =
            HLGalleryLogIn(*database, kHLGalleryAnna,
                           {hlrights::ViewTimestamps, hlrights::EditTimestamps, hlrights::DeleteTimestamps,
                            hlrights::AddTimestamps, hlrights::ExportData, hlrights::ChangeAccountState,
                            hlrights::ViewProject, hlrights::PricesVisible, hlrights::ViewClients, hlrights::ViewTodos,
                            hlrights::ViewPricetables, hlrights::ViewActivities, hlrights::ViewInvoices,
                            hlrights::ViewProjectItems, hlrights::ViewBookingArchive, hlrights::EditTimestampsOfOthers,
                            hlrights::DeleteTimestampsOfOthers, hlrights::StartProjects, hlrights::AnonymizeUsers});
    d.List.Env.Context = d.Context;
    d.List.GroupBy = groupBy;
    d.List.GroupByUser = byUser;
    d.List.ColumnsAvailable.Include(hltsLocation);
    d.List.ColumnsAvailable.Exclude(hltsPricegroupname);
    d.List.ColumnsAvailable.Exclude(hltsActions);
    d.List.ColumnsAvailable.Exclude(hltsActivity);
    // Under user groups the name already stands in the group row, so the column would only repeat
    // it.
    if (byUser) d.List.ColumnsAvailable.Exclude(hltsUsername);
    // Every demo uses the same GUID but has its own Store, so what one list keeps there does not
    // reach another.
    d.Core.SetTreeGUID("{3C1E7A52-5B0D-4F7E-9D61-2A8E6C0B4D17}");
    d.Core.Store = &d.Store;
    d.Core.Toolbars.MainCaptions = true;
    d.Binding = std::make_unique<THLTimestampsListBinding>(d.Core, d.List);
    if (commands) {
        d.Core.Toolbars.HasFilter = true;
        d.Core.Toolbars.FilterCaptions = true;
        d.List.OptionsExt.Include(hltsShowFilterDate);
        d.Commands = std::make_unique<TqdHLTreeTimestampsCommands>(d.Core, d.List);
        d.Commands->ClassName = "TqdHLTreeTimestampsExt";
        d.Commands->DisplayDataWithoutMaster = true;
        // A fixed text in place of the machine's clipboard, so that what the menus offer for
        // pasting does not depend on what was last copied.
        d.Commands->Services.Clipboard.ClipboardText = [] {
            return std::string("Abnahme mit dem Bauherrn vereinbart, Termin folgt");
        };
        d.Commands->RegisterCommands();
    }
    // Only the table is filled here. The nodes come later, when Tree runs the binding's Fill, so
    // callers can still change columns and options in between.
    if (looks)
        FillLookRows(d.Rows);
    else
        FillRows(d.Rows, byUser);
    return d;
}

// Builds the widget over the demo's core and fills its nodes from Rows. The widget has no parent,
// so the caller must pass it on or delete it. Code that reads the nodes of the core has to run
// after this.
TqdHLCustomTree* Tree(TTimestampsDemo& d) {
    auto* tree = new TqdHLCustomTree(d.Core);
    HLTimestampsInstallDelegate(*tree);
    tree->Initialize(0);
    // Fill replaces the nodes that the model shows, so it runs inside the model's Change.
    tree->Model().Change([&d] { d.Binding->Fill(d.Rows); });
    tree->ShowState();
    return tree;
}

QWidget* TimestampList(TqdHLTreeTimestampsGroupBy groupBy, bool byUser) {
    return Tree(Demo(groupBy, byUser, false));
}

// The second entry of the first group focused and selected.
TqdHLCustomTree* SecondEntryFocused(TTimestampsDemo& d, TqdHLCustomTree* tree) {
    // Index 1 is the second entry. The tree must be filled and its first group must have at least
    // two entries, as at() throws on a shorter one.
    const THLTreeNode* entry = d.Core.Nodes().Root().Children.front()->Children.at(1).get();
    d.Core.SetNodeState(*entry, true, true);
    d.Core.SetFocusedKey(entry->Key);
    // Tree has already shown the state once, before this selection and focus were set in the core,
    // so the widget has to take it over again.
    tree->ShowState();
    return tree;
}

// The list of the looks fixture, the running entry's project running, the adjacent entry focused.
QWidget* TimestampListLooks() {
    TTimestampsDemo& d = Demo(hlgbtsDate, false, false, true);
    // Puts back the two columns that Demo takes out of every list.
    d.List.ColumnsAvailable.Include(hltsActions);
    d.List.ColumnsAvailable.Include(hltsActivity);
    d.List.OptionsExt.Include(hltsMultiline);
    d.List.OptionsExt.Include(hltsCanStartStopProject);
    THLTimestampCellContext& ctx = d.Binding->CellContext();
    ctx.LoggedInUser = d.Context->User.Context().UserNr;
    // The project must be the one that FillLookRows gives its entries, or the list would not find
    // its running project.
    ctx.RunningEntry = [] { return std::pair<std::string, std::string>("{00000000-0000-4000-8000-000000000021}", ""); };
    // Two hours after the running entry's start at 9:00 on the 15th. The fixed clock keeps the
    // picture the same on every day, and it is set before Tree fills and shows the list.
    HLGallerySetClock(EncodeDateTime(2024, 3, 15, 11, 0, 0));
    return SecondEntryFocused(d, Tree(d));
}

QWidget* TimestampListWithCommands() {
    TTimestampsDemo& d = Demo(hlgbtsProject, false, true);
    return SecondEntryFocused(d, Tree(d));
}

// The list grouped by project with the pie of its hours beside it.
QWidget* TimestampListWithChart() {
    TTimestampsDemo& d = Demo(hlgbtsProject, false, true);
    d.List.ChartMode = hlcmShowTimes;
    auto* splitter = new QSplitter(Qt::Horizontal);
    TqdHLCustomTree* tree = Tree(d);
    auto* chart = new TqdHLChart(splitter);
    // The chart is already in the splitter as its child, so the tree goes in at index 0 to stand
    // on its left. From here the splitter owns both.
    splitter->insertWidget(0, tree);
    // Replaces Demo's fixed clipboard text with the real clipboard and sets the window services.
    // DisplayStatus below is one of them, so it can only be called after this.
    HLTimestampsConnectWidget(*d.Commands, *tree);
    HLTimestampsConnectOutputs(*d.Commands, d.List, *tree, chart);
    // Needs the chart connected and ChartMode set, both done above.
    d.Commands->Area.CalcChart();
    d.Commands->Services.Window.DisplayStatus();
    // A larger minimum width of the tree or its toolbar would keep the splitter from giving the
    // list its share. The sizes below add up to 1280, the width this page has in TimestampEntries.
    tree->setMinimumWidth(0);
    tree->Toolbar()->setMinimumWidth(0);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({800, 480});
    return splitter;
}

// A menu of the list as a picture of its own.
QWidget* TimestampMenu(int which) {
    TTimestampsDemo& d = Demo(hlgbtsProject, false, true);
    TqdHLCustomTree* tree = Tree(d);
    const THLTreeNode* entry = d.Core.Nodes().Root().Children.front()->Children.front().get();
    d.Core.SetNodeState(*entry, true, true);
    // The entry is selected and focused before the items are built, so the menus are those of a
    // list with a current entry.
    d.Core.SetFocusedKey(entry->Key);
    const THLMenuItems items = which == 0 ? d.Core.BuildContextMenu(tscDate)
                               : which == 1
                                   ? d.Core.BuildContextMenu(tscComment)
                                   : THLTimestampsMenus(d.Commands->Context()).DropDownMenu(pmctsGroupByOpenPopupmenu);
    QMenu* menu = tree->BuildMenu(items, nullptr);
    // The menu takes over the tree that built it, so the tree lives as long as the menu and is
    // deleted with it. It is hidden so that it does not appear inside the menu's picture.
    tree->setParent(menu);
    tree->hide();
    // Lets Qt show and lay out the menu without a window appearing on the screen.
    menu->setAttribute(Qt::WA_DontShowOnScreen);
    return menu;
}

// The first page of the printed list, grouped by project under the users.
QWidget* TimestampsPrint() {
    TTimestampsDemo& d = Demo(hlgbtsProject, true, false);
    // The widget is built only because Tree fills the nodes of the core, which the report reads.
    // It is deleted on return, while the demo stays.
    std::unique_ptr<TqdHLCustomTree> tree(Tree(d));
    auto* label = new QLabel;
    label->setStyleSheet("background: #808080; padding: 8px;");
    THLTimestampsPrintContext ctx;
    ctx.SystemCurrency = 1031;
    THLTimestampsPrintHeader header;
    // A text for the page header only, written to fit the entries of FillRows, which start between
    // the 4th and the 7th.
    header.DateRange = "04.03.2024 - 08.03.2024";
    const auto report = HLTimestampsBuildReport(
        d.List, d.Core.Columns(), HLTimestampsPrintReportDataset(d.List, d.Core.Nodes(), {}),
        HLTimestampsReportOptions(d.List, d.Core.Columns(), ctx, ""), header, ctx, THLFRCreateSettings{});
    // Without a report or without pages the label is returned with no picture.
    if (report) {
        const THLRPPrepared pages = report->Prepare();
        if (!pages.Pages.empty()) label->setPixmap(QPixmap::fromImage(HLRPRenderPage(pages.Pages[0], 80)));
    }
    return label;
}

// Each entry holds a function, so its list is built when that function is called and not when this
// table is made. The menus and the printed page give no size of their own.
std::vector<THLGalleryEntry> TimestampEntries() {
    return {{"list_timestamps_projects", QSize(980, 420), [] { return TimestampList(hlgbtsProject, true); }},
            {"list_timestamps_days", QSize(980, 420), [] { return TimestampList(hlgbtsDate, false); }},
            {"list_timestamps_looks", QSize(1280, 460), [] { return TimestampListLooks(); }},
            {"list_timestamps_commands", QSize(1180, 420), [] { return TimestampListWithCommands(); }},
            {"list_timestamps_chart", QSize(1280, 460), [] { return TimestampListWithChart(); }},
            {"menu_timestamps_context", QSize(), [] { return TimestampMenu(0); }},
            {"menu_timestamps_comment", QSize(), [] { return TimestampMenu(1); }},
            {"menu_timestamps_grouping", QSize(), [] { return TimestampMenu(2); }},
            {"report_timestamps_projects", QSize(), [] { return TimestampsPrint(); }}};
}

// Constructed at program start, when there is no QApplication yet and no widget may be created. It
// is therefore given the address of the function and not its result.
const THLGalleryPages pages(&TimestampEntries);

} // namespace

} // namespace hl
