// What a time-entry list hands on beside its rows: the selection sums and their hint, the pie of its groups, the
// print table with its order and prices, the workbook export and the clipboard text.
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsChart.h"
#include "screens/timestamps/HLTimestampsCommands.h"
#include "screens/timestamps/HLTimestampsExport.h"
#include "screens/timestamps/HLTimestampsSums.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsTimeFormats.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <regex>

namespace hl {

namespace {

// Appends one row of the given type under parent and returns it, so calls can nest: the result of
// one Add serves as the parent of the next. Currency and account mode are the same on each row,
// and a test that needs others changes them afterwards through Rec.
THLTreeNode* Add(THLTreeNode& parent, THLTimestampNodeType type, int minutes = 0, double extern_ = 0,
                 const std::string& text = std::string()) {
    THLTreeNode* node = parent.Add({});
    TTimestampRec rec;
    rec.node = node;
    rec.nodetype = type;
    rec.groupbytext = text;
    rec.MinutesNeeded = minutes;
    rec.PriceExtern = Currency::FromDouble(extern_);
    // The internal price is derived from the minutes, half a unit per minute, so expected internal
    // sums follow from the durations: 120 minutes give 60.
    rec.PriceIntern = Currency::FromDouble(minutes / 2.0);
    rec.currency_lcid = 1031;
    rec.Accountmode = hlamInternalAndExternal;
    // The node keeps a copy of rec, so later changes to a row have to go through Rec(node).
    node->Record = rec;
    return node;
}
// Gives access to the stored record itself, not a copy. The pointer form of any_cast yields null
// for another type, so the node must be one that Add has filled; the root of a tree does not
// qualify.
TTimestampRec& Rec(THLTreeNode* node) {
    return *std::any_cast<TTimestampRec>(&node->Record);
}
TDateTime At(int day, int hour, int minute = 0) {
    return EncodeDateTime(2024, 3, day, hour, minute, 0);
}
// Adds an entry that starts and ends on full hours of one day. The minutes come from the hours: 8
// to 10 gives 120 minutes and, through Add, an internal price of 60.
THLTreeNode* Entry(THLTreeNode& parent, const std::string& key, int day, int from, int till, double extern_ = 0) {
    THLTreeNode* node = Add(parent, nttsTimestamp, (till - from) * 60, extern_);
    TTimestampRec& rec = Rec(node);
    rec.times_nr = key;
    rec.itemdate = At(day, 0);
    rec.FromTime = At(day, from);
    rec.TillTime = At(day, till);
    rec.username = "Meier";
    // Project and main project carry the same name, which makes the project its own main project.
    // PrintDataset relies on this for its empty main project name and overrides it for one row.
    rec.projectname = rec.mainprojectname = "Alpha";
    rec.fullprojectname = "Kunde » Alpha";
    return node;
}
// Builds a list whose user has every right, except the one to see prices when prices is false. The
// flag is captured by value because the callback outlives this call.
TqdHLTreeTimestampsBase List(bool prices = true) {
    TqdHLTreeTimestampsBase list;
    list.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Rights = [prices](const std::string& right) {
                                                    return prices || right != hlrights::PricesVisible;
                                                }});
    return list;
}

} // namespace

// The sums of the selection and their hint: none for a single entry, prices only with the right.
TEST(TimestampsOutputs, SelectionHint) {
    THLTreeNodes nodes;
    THLTreeNode* group = Add(nodes.Root(), nttsProjekt, 0, 0, "Alpha");
    THLTreeNode* a = Add(*group, nttsTimestamp, 90, 100);
    THLTreeNode* b = Add(*group, nttsTimestamp, 30, 20);
    Rec(b).MinutesPause = 15;
    Rec(b).Flatrateprice = Currency::FromInt(5); // a flat-rate entry adds no external price
    group->Selected = true;                      // group rows never count
    a->Selected = true;
    // Two rows are selected here, the group and one entry, yet the count is 1 and the hint stays
    // empty.
    THLTimestampSelectionSums one = HLTimestampsSumSelected(nodes);
    EXPECT_EQ(one.Count, 1);
    EXPECT_EQ(HLTimestampsSelectionHint(one, true), "");

    b->Selected = true;
    // Minutes are 90 + 30 = 120 and internal prices 45 + 15 = 60. The external sum stays at 100
    // because the 20 of the flat-rate entry is left out.
    const THLTimestampSelectionSums two = HLTimestampsSumSelected(nodes);
    EXPECT_EQ(two.MinutesNeeded, 120);
    EXPECT_EQ(two.PriceExtern, Currency::FromInt(100));
    EXPECT_EQ(two.PriceIntern, Currency::FromInt(60));
    EXPECT_EQ(two.Currency_Lcid, 1031);
    const std::string withPrices = HLTimestampsSelectionHint(two, true);
    // Searching backwards from position 0 can only match at the very start, so this tests a
    // prefix.
    EXPECT_EQ(withPrices.rfind("\\hsSumme\\heZeit: ", 0), 0U) << withPrices;
    EXPECT_NE(withPrices.find("h\r\nPause: "), std::string::npos);
    EXPECT_NE(withPrices.find("\r\nPreis: "), std::string::npos);
    EXPECT_NE(withPrices.find("\r\nIntern: "), std::string::npos);
    // The same sums are used again; only the second argument takes both price lines out of the
    // hint.
    const std::string noPrices = HLTimestampsSelectionHint(two, false);
    EXPECT_EQ(noPrices.find("Preis"), std::string::npos);
    EXPECT_EQ(noPrices.find("Intern"), std::string::npos);

    // Two currencies: no prices even with the right.
    Rec(b).currency_lcid = 2055;
    // The sums are taken anew because two still holds the state before the change. The flat-rate
    // entry adds nothing to the external price, but its currency is enough to make the selection
    // mixed.
    EXPECT_EQ(HLTimestampsSelectionHint(HLTimestampsSumSelected(nodes), true).find("Preis"), std::string::npos);
}

// The pie: twelve equal groups give nine slices and "Weitere" holding three; money mode without the prices right
// shows hours; a list grouped by user takes its user rows.
TEST(TimestampsOutputs, Chart) {
    TqdHLTreeTimestampsBase list = List(false);
    list.GroupBy = hlgbtsProject;
    list.GroupByUser = false;
    list.ChartMode = hlcmShowMoney;
    THLTreeNodes nodes;
    // Each group is worth 60 minutes, one hour in the chart. Its child entry carries the same
    // values, so a chart that also added the children would miss the expected 3.0 of the rest
    // slice.
    for (int n = 0; n < 12; ++n) {
        THLTreeNode* group = Add(nodes.Root(), nttsProjekt, 60, 10, "P" + std::to_string(n));
        Add(*group, nttsTimestamp, 60, 10, "entry");
    }
    Add(nodes.Root(), nttsProjekt, 0, 0, "empty"); // no value: no slice
    // A sub-project's group inside a main project's adds no slice of its own.
    Add(*nodes.Root().Children.front(), nttsTeilprojekt, 60, 10, "sub");
    // The right is handed over as an argument. It is false here, so the requested money mode gives
    // way to hours, which the caption and the value format confirm.
    THLChartData chart = HLTimestampsChartData(list, nodes, list.HasRight(hlrights::PricesVisible));
    EXPECT_EQ(chart.SeriesCaption, "Zeit benötigt");
    EXPECT_EQ(chart.ValueFormat, "%0.2fh");
    // Nine slices of their own plus the rest slice make ten; the group without a value and the
    // nested sub-project group must not raise the number.
    ASSERT_EQ(chart.Slices.size(), 10U);
    int rest = 0;
    for (const THLChartSlice& s : chart.Slices)
        if (s.Caption == kHLChartRestCaption) {
            ++rest;
            EXPECT_DOUBLE_EQ(s.Value, 3.0);
        }
    // Without this count the loop above would also pass if no rest slice existed at all.
    EXPECT_EQ(rest, 1);
    for (const THLChartSlice& s : chart.Slices) EXPECT_NE(s.Caption, "sub");

    TqdHLTreeTimestampsBase byUser = List(true);
    byUser.GroupByUser = true;
    byUser.ChartMode = hlcmShowMoney;
    THLTreeNodes users;
    THLTreeNode* meier = Add(users.Root(), nttsUser, 60, 50, "Meier");
    // The user row, the project group and the entry below it each carry 50. The slice must show 50
    // and not a multiple, so only the user row may be counted.
    Add(*Add(*meier, nttsProjekt, 60, 50, "Alpha"), nttsTimestamp, 60, 50);
    Add(users.Root(), nttsUser, 30, 25, "Huber");
    chart = HLTimestampsChartData(byUser, users, true);
    EXPECT_EQ(chart.SeriesCaption, "Preis");
    ASSERT_EQ(chart.Slices.size(), 2U);
    EXPECT_EQ(chart.Slices[0].Caption, "Meier");
    EXPECT_DOUBLE_EQ(chart.Slices[0].Value, 50);
}

// The width passed in, 123, comes back unchanged for the flat, ungrouped list. Grouping by date
// gives 190 and grouping by project 250, which drops to 190 once the entries are rounded. The
// second half checks that tree lines depend on there being a grouping.
TEST(TimestampsOutputs, DateColumnAndTreeLines) {
    THLTreeNodes flat, grouped;
    Add(flat.Root(), nttsTimestamp, 60);
    Add(*Add(grouped.Root(), nttsProjekt), nttsTimestamp, 60);
    const struct {
        TqdHLTreeTimestampsGroupBy GroupBy;
        THLRoundTimestampMode Round;
        THLTreeNodes* Nodes;
        int Width;
    } cases[] = {
        {hlgbtsDate, rtsmNone, &flat, 190},
        {hlgbtsNone, rtsmNone, &flat, 123},
        {hlgbtsProject, rtsmNone, &grouped, 250},
        {hlgbtsProject, rtsmTimestamp, &grouped, 190},
    };
    for (const auto& c : cases) {
        TqdHLTreeTimestampsBase list;
        list.GroupBy = c.GroupBy;
        list.RoundMode = c.Round;
        EXPECT_EQ(HLTimestampsDateColumnWidth(list, *c.Nodes, 123), c.Width) << c.GroupBy;
    }
    TqdHLTreeTimestampsBase list;
    // A new list groups by user, as the "by user only" case of ButtonFaces shows, so this has to
    // be switched off before the list counts as ungrouped.
    list.GroupByUser = false;
    EXPECT_FALSE(HLTimestampsShowTreeLines(list));
    list.GroupBy = hlgbtsClient;
    EXPECT_TRUE(HLTimestampsShowTreeLines(list));
}

// The grouping and record-limit buttons name their state; the filter buttons show whether they filter.
TEST(TimestampsOutputs, ButtonFaces) {
    // Each case names a change to a new list, the button it affects and the face expected from it.
    // An empty Set function tests the defaults: grouped by user, no record limit and no archive
    // filter.
    const struct {
        const char* Name;
        std::function<void(TqdHLTreeTimestampsBase&)> Set;
        int Command;
        const char* Text; // null: unchanged
        int Image;
    } cases[] = {
        {"no grouping", [](TqdHLTreeTimestampsBase& l) { l.GroupByUser = false; }, pmctsGroupByOpenPopupmenu,
         "Gruppierung", 65},
        {"by user only", [](TqdHLTreeTimestampsBase&) {}, pmctsGroupByOpenPopupmenu, "G:Bearbeiter", 65},
        {"no limit", [](TqdHLTreeTimestampsBase&) {}, pmctsFilterRecordLimitOpenPopupMenu, "< Alle >", 315},
        {"limit", [](TqdHLTreeTimestampsBase& l) { l.LimitRecordCount = 50; }, pmctsFilterRecordLimitOpenPopupMenu,
         "Anzahl: 50", 323},
        {"all dates", [](TqdHLTreeTimestampsBase& l) { l.SetFilterDate(hlfdDateAll); }, pmctsFilterDateOpenPopupmenu,
         nullptr, 16},
        {"this week", [](TqdHLTreeTimestampsBase& l) { l.SetFilterDate(hlfdDateThisWeek); },
         pmctsFilterDateOpenPopupmenu, nullptr, 109},
        {"last week", [](TqdHLTreeTimestampsBase& l) { l.SetFilterDate(hlfdDateLastWeek); },
         pmctsFilterDateOpenPopupmenu, nullptr, 123},
        {"status", [](TqdHLTreeTimestampsBase& l) { l.FilterStatus = hlfstsAccounted; }, pmctsFilterStatusOpenPopupmenu,
         nullptr, 124},
        {"archive key", [](TqdHLTreeTimestampsBase& l) { l.FilterBookingArchive_Nr = "x"; },
         pmctsFilterBookingArchiveOpenPopupMenu, nullptr, 268},
        {"no archive filter", [](TqdHLTreeTimestampsBase&) {}, pmctsFilterBookingArchiveOpenPopupMenu, nullptr, 267},
    };
    // List and command are created anew for each case, so no filter carries over. The text
    // "vorher" is a marker: if it survives, the call has left the caption alone and changed only
    // the image.
    for (const auto& c : cases) {
        TqdHLTreeTimestampsBase list;
        c.Set(list);
        THLListCommands commands(1);
        commands[0].Id = c.Command;
        commands[0].Text = "vorher";
        HLTimestampsButtonFaces(list, commands);
        EXPECT_EQ(commands[0].Text, c.Text ? c.Text : "vorher") << c.Name;
        EXPECT_EQ(commands[0].ImageIndex, c.Image) << c.Name;
    }
}

// The sort fields are put together from the outside in: the user when grouped by user, then the
// fields of the group, then the chosen column. In the first case minutesneeded comes last and
// alone is descending, so the groups keep their ascending order. Without a sort column, -1, the
// start time orders the entries.
TEST(TimestampsOutputs, PrintIndex) {
    const struct {
        TqdHLTreeTimestampsGroupBy GroupBy;
        bool ByUser;
        int SortColumn;
        bool Descending;
        const char *Name, *Fields, *Desc;
    } cases[] = {
        {hlgbtsProject, true, 2, true, "idxProjectname",
         "Username;clientname;mainprojectname;projectname;minutesneeded", "minutesneeded"},
        {hlgbtsNone, false, -1, false, "idxItemdate", "fromtime", ""},
        {hlgbtsNone, true, 9, true, "idxUsername", "Username;username", ""},
        {hlgbtsWeek, false, 0, false, "idxItemdate", "itemdate;fromtime", ""},
        {hlgbtsTodo, false, 13, false, "idxTodosubject",
         "clientname;mainprojectname;projectname;todosubject;Activityname", ""},
    };
    for (const auto& c : cases) {
        TqdHLTreeTimestampsBase list;
        list.GroupBy = c.GroupBy;
        list.GroupByUser = c.ByUser;
        const THLTimestampsPrintIndex index = HLTimestampsPrintIndex(list, c.SortColumn, c.Descending);
        // The strings are compared exactly, so the order of the fields and their upper and lower
        // case matter.
        EXPECT_EQ(index.Name, c.Name);
        EXPECT_EQ(index.Fields, c.Fields);
        EXPECT_EQ(index.DescFields, c.Desc);
    }
}

// One selected entry prints the whole list, two print only themselves; the user comes from the user row; a
// project that is its own main project prints no main project; a booking-archive price is the frozen one unless
// the list rounds.
TEST(TimestampsOutputs, PrintDataset) {
    TqdHLTreeTimestampsBase list = List();
    list.GroupByUser = true;
    THLTreeNodes nodes;
    THLTreeNode* user = Add(nodes.Root(), nttsUser);
    // The entries below were given the name "Meier" by Entry. The table is expected to show
    // "Huber", which proves that the user row wins over the entry's own name.
    Rec(user).user_nr = "U1";
    Rec(user).username = "Huber";
    THLTreeNode* a = Entry(*user, "A", 4, 8, 10, 100);
    THLTreeNode* b = Entry(*user, "B", 5, 8, 9, 50);
    Rec(b).mainprojectname = "Haupt";
    // The row now has two external prices, the 50 passed to Entry and the frozen 42 in another
    // currency, so the checks below can tell which one was printed.
    Rec(b).GetPriceFrom = gpmBookingArchive;
    Rec(b).bookingarchive_nr = "BA";
    Rec(b).ba_totalprice_extern = Currency::FromInt(42);
    Rec(b).ba_currency_lcid_extern = 2055;
    Entry(*user, "C", 6, 8, 9);
    a->Selected = true;
    std::unique_ptr<THLMemTable> t = HLTimestampsPrintDataset(list, nodes, {});
    EXPECT_EQ(t->RecordCount(), 3);
    // The new table stands on its first record, entry A, so its fields can be read without moving.
    EXPECT_EQ(t->FieldByName("username").AsString(), "Huber");
    EXPECT_EQ(t->FieldByName("user_nr").AsString(), "U1");
    EXPECT_EQ(t->FieldByName("mainprojectname").AsString(), "");
    EXPECT_EQ(t->FieldByName("MinutesNeeded").AsInteger(), 120);

    b->Selected = true;
    t = HLTimestampsPrintDataset(list, nodes, {});
    ASSERT_EQ(t->RecordCount(), 2);
    // Rows follow the order of the tree, so one step leads from A to B.
    t->Next();
    EXPECT_EQ(t->FieldByName("times_nr").AsString(), "B");
    EXPECT_EQ(t->FieldByName("mainprojectname").AsString(), "Haupt");
    EXPECT_EQ(t->FieldByName("bookingarchive_nr").AsString(), "BA");
    // The frozen amount brings its own currency with it: 42 in 2055, not 50 in 1031.
    EXPECT_EQ(t->FieldByName("PriceExtern").AsCurrency(), Currency::FromInt(42));
    EXPECT_EQ(t->FieldByName("currency_lcid").AsInteger(), 2055);
    // With a rounding mode set, the frozen price no longer applies and the row's own 50 is
    // printed.
    list.RoundMode = rtsmPriceExtern;
    t = HLTimestampsPrintDataset(list, nodes, {});
    t->Next();
    EXPECT_EQ(t->FieldByName("PriceExtern").AsCurrency(), Currency::FromInt(50));

    // Without a user row the user filter's first user names an entry without a user name.
    TqdHLTreeTimestampsBase flat = List();
    flat.GroupByUser = false;
    flat.FilterUser_Nr = "{11111111-1111-1111-1111-111111111111}";
    THLTreeNodes rows;
    Rec(Entry(rows.Root(), "D", 4, 8, 9)).username.clear();
    // The lookup receives the filter's key with its braces; skipping the first character and
    // taking four gives "1111".
    t = HLTimestampsPrintDataset(flat, rows, [](const std::string& guid) { return "Name of " + guid.substr(1, 4); });
    EXPECT_EQ(t->FieldByName("username").AsString(), "Name of 1111");
}

TEST(TimestampsOutputs, ExportColumns) {
    TqdHLTreeTimestampsBase list = List(false);
    THLTimestampsExportContext context;
    context.AnonymousUsernames = true;
    THLExportOptions options;
    // Two reasons remove columns here: anonymous user names drop the user name and the personnel
    // number, and the missing prices right drops the external price. The task subject is affected
    // by neither and stays.
    HLTimestampsExportColumns(list, context, options);
    EXPECT_EQ(options.Columns.count("USERNAME"), 0U);
    EXPECT_EQ(options.Columns.count("PERSNR"), 0U);
    EXPECT_EQ(options.Columns.count("PRICEEXTERN"), 0U);
    EXPECT_EQ(options.Columns.count("TODOSUBJECT"), 1U);
    const std::vector<std::string> order = options.ColumnListByOrder();
    // Stops the test before order[0] is read from a list that is too short.
    ASSERT_GE(order.size(), 3U);
    EXPECT_EQ(order[0], "ITEMDATE");
    EXPECT_EQ(options.Columns.at("MINUTESNEEDED")->SumUpInFooter, true);
}

// The written workbook: the cleaned name in the chosen folder, the visible columns' headings and the rows.
TEST(TimestampsOutputs, ExcelExport) {
    TqdHLTreeTimestampsBase list = List(false);
    THLTreeNodes nodes;
    Rec(Entry(nodes.Root(), "A", 4, 8, 10)).nodecomment = "Planung";
    Rec(Entry(nodes.Root(), "B", 5, 8, 9)).nodecomment = "Test";
    THLADConnection connection;
    test::TempDir dir("hltsexport");
    THLTimestampsExportContext context;
    context.AnonymousUsernames = true;
    context.Folder = dir.Path();
    std::string file;
    EXPECT_FALSE(HLTimestampsExportToExcel(list, nodes, false, connection, context, file)); // never read
    THLTreeNodes empty;
    EXPECT_FALSE(HLTimestampsExportToExcel(list, empty, true, connection, context, file));
    // A dialog that returns false stands for a user who cancels, and the export then reports that
    // nothing was written.
    context.ShowOptions = [](THLExportOptions&) { return false; };
    EXPECT_FALSE(HLTimestampsExportToExcel(list, nodes, true, connection, context, file));
    context.ShowOptions = THLTimestampsExportContext().ShowOptions; // without a dialog the options stand
    ASSERT_TRUE(HLTimestampsExportToExcel(list, nodes, true, connection, context, file));
    EXPECT_EQ(file, dir / "Zeiten.xlsx");

    int error = 0;
    // An xlsx workbook is a zip archive. The cell texts are looked up in its shared string table,
    // which avoids the need for a spreadsheet reader.
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    zip_stat_t st;
    // The size reported is the uncompressed one, so the buffer below holds the whole table in a
    // single read.
    ASSERT_EQ(zip_stat(archive, "xl/sharedStrings.xml", 0, &st), 0);
    std::string strings(st.size, '\0');
    zip_file_t* f = zip_fopen(archive, "xl/sharedStrings.xml", 0);
    zip_fread(f, strings.data(), st.size);
    zip_fclose(f);
    zip_close(archive);
    std::vector<std::string> shared;
    // Captures the first text element of each shared string. The dot does not match line breaks in
    // this regex dialect, so an item has to stand on one line to be found.
    const std::regex si("<si>.*?<t[^>]*>([^<]*)</t>.*?</si>");
    for (auto it = std::sregex_iterator(strings.begin(), strings.end(), si); it != std::sregex_iterator(); ++it)
        shared.push_back((*it)[1]);
    for (const char* text :
         {"Datum", "Von", "Bis", "Stunden", "Kommentar", "Projekt", "Planung", "Test", "Alpha", "Kunde", "Währung"})
        EXPECT_NE(std::find(shared.begin(), shared.end(), text), shared.end()) << text;
    // Whole strings are compared, so "Preis" is only found as a complete cell text. The user
    // column is missing because of the anonymous names, the price column because the list lacks
    // the right.
    for (const char* text : {"Bearbeiter", "Meier", "Preis", "Ort"})
        EXPECT_EQ(std::find(shared.begin(), shared.end(), text), shared.end()) << text;
}

// The clipboard text of the selection, with every column and with the optional ones hidden.
TEST(TimestampsOutputs, ClipboardText) {
    // The expected times such as "08:00-10:00" depend on this format, so it has to be set before
    // any text is built.
    SetHLTimeFormat("hh:nn");
    THLTreeNodes nodes;
    THLTreeNode* group = Add(nodes.Root(), nttsProjekt, 0, 0, "Alpha");
    THLTreeNode* a = Entry(*group, "A", 4, 8, 10, 100);
    Rec(a).nodecomment = "Planung";
    THLTreeNode* b = Entry(*group, "B", 5, 13, 14);
    Rec(b).fulltodosubject = "Aufgabe 1";
    Entry(*group, "C", 6, 8, 9); // not selected
    // The group is selected as well, but the count of 2 shows that only entries are copied.
    group->Selected = a->Selected = b->Selected = true;
    int count = 0;
    const std::string all = HLTimestampsClipboardText(nodes, {}, 1031, count);
    EXPECT_EQ(count, 2);
    // With only date and comment visible, the times still follow the date. The second entry has no
    // comment and its line ends without a trailing comma. The sum, 120 + 60 = 180 minutes, is
    // written even though the minutes column is hidden.
    const std::string none = HLTimestampsClipboardText(
        nodes, [](int column) { return column == tscDate || column == tscComment; }, 1031, count);
    EXPECT_EQ(none, "Zeiten\r\n04.03.2024, 08:00-10:00, Planung\r\n05.03.2024, 13:00-14:00\r\nSumme: " +
                        HLMinutesToTimeString(180, false) + "h");
    // "Zeiten" and its line break take up eight characters, so searching from there finds the end
    // of the first entry's line. With all columns shown, the missing task leaves an empty place
    // between two commas.
    EXPECT_EQ(all.substr(0, all.find("\r\n", 8)),
              "Zeiten\r\n04.03.2024, 08:00-10:00, " + HLMinutesToTimeString(120, false) + "h, " +
                  HLMinutesToTimeString(0, false) + "h, " +
                  HLFormatCurrencyTwoDecimals(1031, true, Currency::FromInt(60)) + ", " +
                  HLFormatCurrencyTwoDecimals(1031, true, Currency::FromInt(100)) +
                  ", Meier, Kunde » Alpha, , Planung");
    EXPECT_NE(all.find("Kunde » Alpha, Aufgabe 1\r\n"), std::string::npos);
}

} // namespace hl
