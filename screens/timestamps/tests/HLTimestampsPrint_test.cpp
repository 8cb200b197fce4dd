// The printed time-entry list: the report options, the columns and their layout across the page, the groups with
// their sums (minutes of unbilled projects left out, prices of mixed currencies not added), the PDF's text and the
// proposed file name.
#include "screens/timestamps/HLTimestampsPrint.h"

#include "data/HLFuncsDBCoreMemTable.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "screens/timestamps/tests/HLTimestampsTestRows.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QColor>
#include <QImage>

namespace hl {

namespace {

constexpr const char* kUserA = "{00000000-0000-4000-8000-0000000000A1}";

struct TEntry {
    int Day, FromHour, Minutes;
    const char *Project, *Client, *Comment;
    THLAccountMode Accountmode;
    double PriceExtern;
    int Lcid;
};

class TimestampsPrint : public ::testing::Test {
protected:
    void SetUp() override {
        HLRPEnsureGuiApplication();
        fList.Env.Context = test::DesktopContextPtr({.User = THLUserContext()});
        fList.GroupByUser = false;
        fList.SetFilterDate(hlfdDateAll);
        fCtx.SystemCurrency = 1031;
    }

    // The entries as rows of the list's tree (no groups).
    void Fill(const std::vector<TEntry>& entries) {
        fNodes.Clear();
        for (const TEntry& e : entries) {
            THLTreeNode* node = fNodes.Root().Add({});
            TTimestampRec r;
            r.node = node;
            r.nodetype = nttsTimestamp;
            r.times_nr = "{T" + std::to_string(fNodes.Root().Children.size()) + "}";
            r.user_nr = kUserA;
            r.username = "Anna Berg";
            r.itemdate = EncodeDate(2024, 3, e.Day);
            r.FromTime = EncodeDateTime(2024, 3, e.Day, e.FromHour, 0, 0);
            r.TillTime = r.FromTime + e.Minutes / 1440.0;
            r.MinutesNeeded = e.Minutes;
            r.project_nr = r.parent_project_nr = std::string("{P-") + e.Project + "}";
            r.projectname = r.mainprojectname = e.Project;
            r.clientname = e.Client;
            r.client_nr = std::string("{C-") + e.Client + "}";
            r.nodecomment = e.Comment;
            r.Accountmode = e.Accountmode;
            r.PriceExtern = Currency::FromDouble(e.PriceExtern);
            r.PriceIntern = Currency::FromDouble(e.Minutes);
            r.currency_lcid = e.Lcid;
            node->Record = r;
        }
    }
    TTimestampRec& Rec(std::size_t i) { return *std::any_cast<TTimestampRec>(&fNodes.Root().Children.at(i)->Record); }
    // The print dataset of the tree's rows.
    std::shared_ptr<THLRPDataset> Rows() { return HLTimestampsPrintReportDataset(fList, fNodes, {}); }
    std::shared_ptr<THLRPDataset> Rows(const std::vector<TEntry>& entries) {
        Fill(entries);
        return Rows();
    }

    THLTreeColumns Columns(std::initializer_list<int> shown) {
        THLTreeColumns columns;
        HLTimestampsDeclareColumns(fList, columns);
        for (THLTreeColumn& c : columns) c.Visible = false;
        for (int c : shown) columns[static_cast<std::size_t>(c)].Visible = true;
        return columns;
    }

    std::unique_ptr<THLReport> Build(const THLTreeColumns& columns, std::shared_ptr<THLRPDataset> rows,
                                     const THLTimestampsPrintHeader& header = {}) {
        const THLReportOptions options = HLTimestampsReportOptions(fList, columns, fCtx, "");
        return HLTimestampsBuildReport(fList, columns, std::move(rows), options, header, fCtx, THLFRCreateSettings{});
    }

    static const THLRPObject* Find(THLReport& report, const std::string& name) {
        for (const THLRPBand& b : GetReportPage(report)->Bands)
            for (const THLRPObject& o : b.Objects)
                if (o.Name == name) return &o;
        return nullptr;
    }

    TqdHLTreeTimestampsBase fList;
    THLTimestampsPrintContext fCtx;
    THLTreeNodes fNodes;
};

const std::vector<TEntry> kEntries = {
    {4, 8, 60, "Dach", "Alpha", "Ziegel", hlamInternalAndExternal, 80, 1031},
    {5, 9, 90, "Dach", "Alpha", "Rinne", hlamInternalAndExternal, 120, 1031},
    {5, 13, 30, "Keller", "Beta", "Prüfung", hlamNone, 0, 1031},
    {6, 8, 45, "Garten", "Beta", "Hecke", hlamInternalAndExternal, 50, 1031},
    {6, 10, 15, "Garten", "Beta", "Zaun", hlamInternalAndExternal, 20, 2055},
};

} // namespace

// Grouped by project: the groups' captions and sums, the grand totals, the PDF's text.
TEST_F(TimestampsPrint, GroupedByProjectAsPDF) {
    fList.GroupBy = hlgbtsProject;
    const auto report = Build(Columns({tscDate, tscMinutes, tscPriceExtern, tscComment, tscProject}), Rows(kEntries));
    ASSERT_NE(report, nullptr);
    const THLRPPrepared pages = report->Prepare();
    test::TempDir dir("hltsprint");
    ASSERT_TRUE(HLRPExportPDF(pages, dir / "times.pdf", {"Erfasste Zeiten", " "}));
    const std::string text = test::Shell("pdftotext -layout '" + (dir / "times.pdf") + "' - 2>/dev/null");
    for (const char* expected :
         {"Erfasste Zeiten", "Datum", "Von", "Bis", "Stunden", "Preis", "Kommentar", "Alpha » Dach", "Beta » Keller",
          "Beta » Garten", "Ziegel", "Hecke", "Summe:", "Gesamt:", "2:30", "200,00 €", "04.03.2024", "08:00", "09:00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The project column is left out under a grouping by project; the minutes of the unbilled project are not
    // summed (the grand total is 3:30, not 4:00), its own row still prints them.
    EXPECT_EQ(text.find("Projektname"), std::string::npos) << text;
    EXPECT_NE(text.find("3:30"), std::string::npos) << text;
    EXPECT_EQ(text.find("4:00"), std::string::npos) << text;
    EXPECT_NE(text.find("0:30"), std::string::npos) << text;
    // The garden group mixes euros and francs: its external sum and the report's stay empty.
    EXPECT_EQ(text.find("70,00"), std::string::npos) << text;
    EXPECT_EQ(text.find("270,00"), std::string::npos) << text;
    // The minutes of the unbilled project print in grey, the others in black.
    std::map<std::string, std::uint32_t> minuteColors;
    for (const THLRPDrawItem& item : pages.Pages.front().Items)
        if (item.Name == "memMinutesNeeded") minuteColors[item.Text] = item.Font.Color;
    EXPECT_EQ(minuteColors["0:30"], kHLFRGray);
    EXPECT_EQ(minuteColors["1:30"], 0U);
    const QImage first = HLRPRenderPage(pages.Pages.front(), 60);
    EXPECT_FALSE(first.isNull());
}

// Each "Summe:" and "Gesamt:" is the sum of the billed hours and prices printed above it: with entries of a hundred
// hours, prices in the millions and a comment that wraps, grouped by project and not grouped; every word in its
// cell.
TEST_F(TimestampsPrint, EverySumIsTheSumOfItsColumn) {
    Fill({{4, 8, 6000, "Dach", "Alpha", "kurz", hlamInternalAndExternal, 1234567.89, 1031},
          {5, 9, 45, "Dach", "Alpha", "Dachrinne gereinigt, Fallrohr geprüft und die Halterungen nachgezogen",
           hlamInternalAndExternal, 0.01, 1031},
          {6, 8, 1, "Garten", "Beta", "Hecke", hlamInternalAndExternal, 98765.43, 1031}});
    for (const auto groupBy : {hlgbtsProject, hlgbtsNone}) {
        SCOPED_TRACE(static_cast<int>(groupBy));
        fList.GroupBy = groupBy;
        const auto report = Build(Columns({tscDate, tscMinutes, tscPriceExtern, tscComment}), Rows());
        ASSERT_NE(report, nullptr);
        const THLRPPrepared pages = report->Prepare();
        EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
        for (const auto& [column, sums] :
             {std::pair{"memMinutesNeeded", std::vector<std::string>{"memoSubTotal", "memoSubTotalSummary"}},
              {"memPriceExtern", {"memoSubTotalPriceExtern", "memoSubTotalPriceExternSummary"}}})
            for (const std::string& sum : sums) {
                if (groupBy == hlgbtsNone && sum.find("Summary") == std::string::npos) continue;
                EXPECT_EQ(test::SumsThatAreNotTheirColumns(pages, column, sum), std::vector<std::string>{}) << sum;
            }
    }
}

// Which columns print: no date column under a grouping by day, no end with rounding, no user column for one
// named user, the start and end anonymised.
TEST_F(TimestampsPrint, ColumnsByListState) {
    const struct {
        TqdHLTreeTimestampsGroupBy GroupBy;
        THLRoundTimestampMode Round;
        const char* Users;
        bool Anonymised;
        std::vector<const char*> Present, Absent;
    } cases[] = {
        {hlgbtsNone, rtsmNone, "", false, {"memDate", "memFromTime", "memTillTime", "memUsername"}, {}},
        {hlgbtsDate, rtsmNone, "", false, {"memFromTime", "memTillTime"}, {"memDate"}},
        {hlgbtsNone, rtsmTimestamp, "", false, {"memDate", "memFromTime"}, {"memTillTime"}},
        {hlgbtsNone, rtsmNone, kUserA, false, {"memDate"}, {"memUsername"}},
    };
    for (const auto& c : cases) {
        fList.GroupBy = c.GroupBy;
        fList.RoundMode = c.Round;
        fList.FilterUser_Nr = c.Users;
        const auto report = Build(Columns({tscDate, tscMinutes, tscUser}), Rows(kEntries));
        ASSERT_NE(report, nullptr);
        for (const char* name : c.Present) EXPECT_NE(Find(*report, name), nullptr) << name << " " << c.GroupBy;
        for (const char* name : c.Absent) EXPECT_EQ(Find(*report, name), nullptr) << name << " " << c.GroupBy;
        // Each data memo has its header memo.
        EXPECT_NE(Find(*report, "memLabelMinutesNeeded"), nullptr);
    }
    fCtx.Anonymised = true;
    fList.RoundMode = rtsmNone;
    const std::string text = Build(Columns({tscDate, tscMinutes}), Rows(kEntries))->Prepare().PlainText();
    EXPECT_NE(text.find("xx:xx"), std::string::npos) << text;
    EXPECT_EQ(text.find("08:00"), std::string::npos) << text;
}

// Across the page: without task, comment or location the last column reaches the right margin; with a comment
// the columns after it are packed against the right margin and the comment takes what is left.
TEST_F(TimestampsPrint, ColumnLayout) {
    fList.GroupBy = hlgbtsNone;
    auto report = Build(Columns({tscDate, tscMinutes, tscState}), Rows(kEntries));
    const double width = (GetReportPage(*report)->PageWidthMM() - GetReportPage(*report)->LeftMargin -
                          GetReportPage(*report)->RightMargin) /
                         10.0 * HLRPcm(1);
    const THLRPObject* state = Find(*report, "memTimestampstate");
    ASSERT_NE(state, nullptr);
    EXPECT_NEAR(state->Left + state->Width, width, 1);
    EXPECT_NEAR(Find(*report, "memDate")->Left, 0, 0.01);

    THLTreeColumns columns = Columns({tscDate, tscMinutes, tscComment, tscActivity, tscProjectnumber});
    report = Build(columns, Rows(kEntries));
    const THLRPObject* comment = Find(*report, "memComment");
    const THLRPObject* activity = Find(*report, "memActivity");
    const THLRPObject* number = Find(*report, "memProjectnumber");
    ASSERT_TRUE(comment && activity && number);
    EXPECT_NEAR(number->Left + number->Width, width, 1);
    EXPECT_NEAR(activity->Left + activity->Width, number->Left, 1);
    EXPECT_NEAR(comment->Left + comment->Width, activity->Left, 1);
    EXPECT_GT(comment->Width, HLRPcm(6));
    // The minutes' sums stand under the minutes column.
    const THLRPObject* minutes = Find(*report, "memMinutesNeeded");
    const THLRPObject* total = Find(*report, "memoSubTotalSummary");
    ASSERT_TRUE(minutes && total);
    EXPECT_NEAR(total->Left, minutes->Left, 0.01);
    EXPECT_NEAR(total->Width, minutes->Width, 0.01);
    // "Gesamt:" only when the date column stands first.
    EXPECT_NE(Find(*report, "memoLabelGesamt"), nullptr);
    HLMoveColumn(columns, tscMinutes, 0);
    EXPECT_EQ(Find(*Build(columns, Rows(kEntries)), "memoLabelGesamt"), nullptr);
}

TEST_F(TimestampsPrint, OptionsAndNothingToPrint) {
    fList.MasterClient_Nr = "{C-Alpha}";
    THLReportOptions o = HLTimestampsReportOptions(fList, Columns({tscComment, tscProject}), fCtx, "");
    EXPECT_EQ(o.reportname, "times");
    EXPECT_EQ(o.reporttitle, "Erfasste Zeiten");
    EXPECT_EQ(o.orientation, 1);
    EXPECT_FALSE(o.hideshowheaderclientname);
    EXPECT_TRUE(o.hideshowheaderusername);
    EXPECT_TRUE(o.hideshowheaderprojectname);
    EXPECT_EQ(o.arrOptionalParameter[tspoNewPagePerGroup], ""); // not grouped
    EXPECT_EQ(o.arrOptionalParameter[tspoDescription], "");     // no master project
    EXPECT_EQ(o.arrOptionalParameter[tspoProjectNumbers], "Projektnummern anzeigen");
    fList.IgnoreMaster.Include(hlimClient);
    fList.GroupBy = hlgbtsWeek;
    o = HLTimestampsReportOptions(fList, Columns({tscComment}), fCtx, "");
    EXPECT_TRUE(o.hideshowheaderclientname);
    EXPECT_EQ(o.orientation, 0);
    EXPECT_EQ(o.arrOptionalParameter[tspoNewPagePerGroup], "Neue Seite pro Gruppe anfangen");
    EXPECT_FALSE(o.arrOptionalParameterValue[tspoNewPagePerGroup].AsBoolean());

    EXPECT_EQ(Build(Columns({tscDate}), Rows({})), nullptr);
}

// Grouping by week: 30 December 2024 falls in week 1 and keeps its calendar year.
TEST_F(TimestampsPrint, WeekCaption) {
    fList.GroupBy = hlgbtsWeek;
    Fill({{4, 8, 60, "Dach", "Alpha", "", hlamInternalAndExternal, 0, 1031}});
    Rec(0).itemdate = EncodeDate(2024, 12, 30);
    Rec(0).FromTime = EncodeDateTime(2024, 12, 30, 8, 0, 0);
    const std::string text = Build(Columns({tscDate, tscMinutes}), Rows())->Prepare().PlainText();
    EXPECT_NE(text.find("KW 1 / 2024"), std::string::npos) << text;
}

// The texts of the named memos in print order.
static std::vector<std::string> Texts(const THLRPPrepared& pages, const std::string& name) {
    std::vector<std::string> texts;
    for (const THLRPPreparedPage& page : pages.Pages)
        for (const THLRPDrawItem& item : page.Items)
            if (item.Name == name) texts.push_back(item.Text);
    return texts;
}

// The print takes the list's print table: rows in the tree's order, the frozen booking-archive price unless the
// list rounds, the user filter's name for entries without a user name.
TEST_F(TimestampsPrint, PrintTableOrderPricesAndUser) {
    fList.GroupBy = hlgbtsProject;
    Fill({{5, 9, 90, "Dach", "Alpha", "D2", hlamInternalAndExternal, 120, 1031},
          {4, 8, 60, "Dach", "Alpha", "D1", hlamInternalAndExternal, 80, 1031},
          {6, 8, 45, "Garten", "Beta", "G", hlamInternalAndExternal, 50, 1031},
          {5, 13, 30, "Keller", "Beta", "K", hlamInternalAndExternal, 0, 1031}});
    const THLTreeColumns columns = Columns({tscDate, tscMinutes, tscPriceExtern, tscUser, tscComment});
    THLRPPrepared pages = Build(columns, Rows())->Prepare();
    EXPECT_EQ(Texts(pages, "memGroup"), (std::vector<std::string>{"Alpha » Dach", "Beta » Garten", "Beta » Keller"}));
    EXPECT_EQ(Texts(pages, "memComment"), (std::vector<std::string>{"D2", "D1", "G", "K"}));

    Rec(2).GetPriceFrom = gpmBookingArchive;
    Rec(2).bookingarchive_nr = "{BA}";
    Rec(2).ba_totalprice_extern = Currency::FromInt(42);
    Rec(2).ba_currency_lcid_extern = 1031;
    pages = Build(columns, Rows())->Prepare();
    std::vector<std::string> prices = Texts(pages, "memPriceExtern");
    EXPECT_NE(std::find(prices.begin(), prices.end(), "42,00 €"), prices.end()) << pages.PlainText();
    EXPECT_EQ(std::find(prices.begin(), prices.end(), "50,00 €"), prices.end()) << pages.PlainText();
    fList.RoundMode = rtsmPriceExtern;
    prices = Texts(Build(columns, Rows())->Prepare(), "memPriceExtern");
    EXPECT_NE(std::find(prices.begin(), prices.end(), "50,00 €"), prices.end());
    fList.RoundMode = rtsmNone;

    fList.FilterUser_Nr = std::string(kUserA) + ";{00000000-0000-4000-8000-0000000000B2}";
    Rec(0).username.clear();
    const auto rows = HLTimestampsPrintReportDataset(
        fList, fNodes, [](const std::string& userNr) { return userNr == kUserA ? "Anna Berg (Filter)" : "?"; });
    const std::vector<std::string> users = Texts(Build(columns, rows)->Prepare(), "memUsername");
    EXPECT_EQ(std::count(users.begin(), users.end(), "Anna Berg (Filter)"), 1) << users.size();
    EXPECT_EQ(std::count(users.begin(), users.end(), "Anna Berg"), 3);
}

// Alternate rows: the first row after each group header prints plain, the second takes the alternate colour.
// Prices of two locales with one currency symbol are added up; of two symbols not.
TEST_F(TimestampsPrint, AlternateRowsAndCurrencySymbols) {
    fList.GroupBy = hlgbtsProject;
    Fill({{4, 8, 60, "Dach", "Alpha", "D1", hlamInternalAndExternal, 80, 1031},
          {4, 9, 60, "Dach", "Alpha", "D2", hlamInternalAndExternal, 20, 3079},
          {4, 10, 60, "Dach", "Alpha", "D3", hlamInternalAndExternal, 10, 1031},
          {5, 8, 60, "Keller", "Beta", "K1", hlamInternalAndExternal, 50, 1031},
          {5, 9, 60, "Keller", "Beta", "K2", hlamInternalAndExternal, 5, 2055}});
    const THLRPPrepared pages =
        Build(Columns({tscDate, tscMinutes, tscPriceIntern, tscPriceExtern, tscComment}), Rows())->Prepare();
    std::string pattern;
    for (const THLRPDrawItem& item : pages.Pages.front().Items)
        if (item.Name == "memComment") pattern += item.Fill == kHLFRAlternateRow ? 'T' : 'p';
    EXPECT_EQ(pattern, "pTppT");
    EXPECT_EQ(Texts(pages, "memoSubTotalPriceExtern"), (std::vector<std::string>{"110,00 €", ""}));
    EXPECT_EQ(Texts(pages, "memoSubTotalPriceExternSummary"), std::vector<std::string>{""});
    EXPECT_EQ(Texts(pages, "memoSubTotalPriceIntern"), (std::vector<std::string>{"180,00 €", "120,00 €"}));
}

// A comment of several lines, by its line breaks and by its length: its row grows to hold it whole, and the next
// row and the sums stand below it.
TEST_F(TimestampsPrint, LongCommentsGrowTheirRow) {
    const std::string wrapping = "Dachrinne gereinigt, Fallrohr geprüft und die Halterungen an der Nordseite "
                                 "nachgezogen; Ziegel über dem Eingang ersetzt, Reste entsorgt, Baustelle geräumt";
    Fill({{4, 8, 60, "Dach", "Alpha", "Erste Zeile\nzweite Zeile\ndritte Zeile", hlamInternalAndExternal, 80, 1031},
          {4, 9, 60, "Dach", "Alpha", wrapping.c_str(), hlamInternalAndExternal, 20, 1031},
          {4, 10, 60, "Dach", "Alpha", "kurz", hlamInternalAndExternal, 10, 1031}});
    const THLRPPrepared pages = Build(Columns({tscDate, tscMinutes, tscProject, tscComment}), Rows())->Prepare();
    EXPECT_EQ(test::TextsOutsideTheirBoxes(pages), std::vector<std::string>{});
    EXPECT_EQ(test::OverlappingTexts(pages), std::vector<std::string>{});
    EXPECT_EQ(Texts(pages, "memComment").size(), 3u);
}

// A user name that wraps in its column makes its row higher: on the rendered page every word lies inside its cell
// and nothing runs into the next row.
TEST_F(TimestampsPrint, AWrappedUserNameGrowsItsRow) {
    Fill({{4, 8, 60, "Dach", "Alpha", "kurz", hlamInternalAndExternal, 80, 1031},
          {4, 9, 6000, "Dach", "Alpha", "kurz", hlamInternalAndExternal, 20, 1031},
          {4, 10, 60, "Dach", "Alpha", "kurz", hlamInternalAndExternal, 10, 1031}});
    for (std::size_t i = 0; i < 3; ++i) Rec(i).username = "Jörg Ähnlich-Großmann von Hohenstein";
    Rec(1).user_nr = "{U-B}";
    const THLRPPrepared pages = Build(Columns({tscDate, tscMinutes, tscUser, tscComment}), Rows())->Prepare();
    EXPECT_EQ(Texts(pages, "memUsername").size(), 3u);
    EXPECT_EQ(test::RenderFaults(pages), std::vector<std::string>{});
}

// Columns wider than the paper: the headers past its edge print red, the external-price sums are left out, the
// prepared report warns; the report still prints. Columns that fit stay black and keep their sums.
TEST_F(TimestampsPrint, ColumnHeadersTooWide) {
    fList.GroupBy = hlgbtsProject;
    const struct {
        std::initializer_list<int> Shown;
        bool TooWide;
    } cases[] = {
        {{tscDate, tscMinutes, tscPriceExtern}, false},
        {{tscDate, tscMinutes, tscPause, tscPriceIntern, tscPriceExtern, tscPricePerUnit, tscBillingUnit, tscState,
          tscUser},
         true},
    };
    for (const auto& c : cases) {
        const THLRPPrepared pages = Build(Columns(c.Shown), Rows(kEntries))->Prepare();
        int red = 0;
        for (const THLRPDrawItem& item : pages.Pages.front().Items)
            if (item.Name.rfind("memLabel", 0) == 0 && item.Font.Color == 0xFF0000U) ++red;
        EXPECT_EQ(red > 0, c.TooWide) << red;
        EXPECT_EQ(pages.Warnings.empty(), !c.TooWide);
        EXPECT_EQ(Texts(pages, "memoSubTotalPriceExternSummary").empty(), c.TooWide);
        EXPECT_EQ(Texts(pages, "memoSubTotalPriceExtern").empty(), c.TooWide);
        EXPECT_FALSE(Texts(pages, "memoSubTotalSummary").empty());
    }
}

// Grouped by main project: a project that is its own main project heads its group with its own name (the print
// table names no main project for it), together with its sub-projects.
TEST_F(TimestampsPrint, MainProjectGroupOfAnOwnMainProject) {
    fList.GroupBy = hlgbtsParentProject;
    Fill({{4, 8, 60, "Dach", "Alpha", "eigen", hlamInternalAndExternal, 0, 1031},
          {5, 8, 60, "Rinne", "Alpha", "unter", hlamInternalAndExternal, 0, 1031}});
    Rec(1).mainprojectname = "Dach";
    Rec(1).parent_project_nr = Rec(0).project_nr;
    const THLRPPrepared pages = Build(Columns({tscDate, tscMinutes, tscComment}), Rows())->Prepare();
    EXPECT_EQ(Texts(pages, "memGroup"), std::vector<std::string>{"Alpha » Dach"}) << pages.PlainText();
    EXPECT_EQ(Texts(pages, "memoSubTotal"), std::vector<std::string>{"2:00"});
}

// The print colours: grouped by client or project, each group caption takes the client's or project's colour
// (stored with red in the low byte), the usual shading where it has none; not without the option, nor for other
// groupings. Checked on the prepared page and on the PDF's page as a picture.
TEST_F(TimestampsPrint, PrintColorsFillTheGroupCaptions) {
    constexpr std::uint32_t kShade = 0xF9F9F9;
    const struct {
        TqdHLTreeTimestampsGroupBy GroupBy;
        bool PrintColors;
        std::vector<std::uint32_t> Fills; // of the captions, in print order
    } cases[] = {
        {hlgbtsClient, true, {0xFF0000, kShade}},
        {hlgbtsProject, true, {0x00FF00, 0x0000FF}},
        {hlgbtsProject, false, {kShade, kShade}},
        {hlgbtsParentProject, true, {kShade, kShade}},
    };
    Fill({{4, 8, 60, "Dach", "Alpha", "D", hlamInternalAndExternal, 80, 1031},
          {5, 8, 60, "Keller", "Beta", "K", hlamInternalAndExternal, 80, 1031}});
    Rec(0).client_color = 0x0000FF; // red
    Rec(0).project_color = 0x00FF00;
    Rec(1).project_color = 0xFF0000; // blue
    const THLTreeColumns columns = Columns({tscDate, tscMinutes, tscComment});
    for (const auto& c : cases) {
        fList.GroupBy = c.GroupBy;
        THLReportOptions options = HLTimestampsReportOptions(fList, columns, fCtx, "");
        EXPECT_TRUE(options.arrOptionalParameterValue[tspoPrintColors].AsBoolean()); // the preset
        options.arrOptionalParameterValue[tspoPrintColors] = Variant(c.PrintColors);
        const auto report = HLTimestampsBuildReport(fList, columns, Rows(), options, {}, fCtx, THLFRCreateSettings{});
        ASSERT_NE(report, nullptr);
        const THLRPPrepared pages = report->Prepare();
        std::vector<THLRPDrawItem> captions;
        for (const THLRPDrawItem& item : pages.Pages.front().Items)
            if (item.Name == "memGroup") captions.push_back(item);
        ASSERT_EQ(captions.size(), c.Fills.size()) << c.GroupBy;
        test::TempDir dir("hltscolors");
        ASSERT_TRUE(HLRPExportPDF(pages, dir / "times.pdf", {"Erfasste Zeiten", " "}));
        test::Shell("pdftoppm -r 96 -png -f 1 -l 1 -singlefile '" + (dir / "times.pdf") + "' '" + (dir / "page") + "'");
        const QImage page(QString::fromStdString(dir / "page.png"));
        ASSERT_FALSE(page.isNull());
        for (std::size_t i = 0; i < captions.size(); ++i) {
            EXPECT_EQ(captions[i].Fill.value_or(0), c.Fills[i]) << c.GroupBy << " " << captions[i].Text;
            // Right of the caption's text, inside its frame.
            const QColor pixel = page.pixelColor(static_cast<int>(captions[i].X + captions[i].W - 6),
                                                 static_cast<int>(captions[i].Y + captions[i].H / 2));
            EXPECT_NEAR(pixel.red(), static_cast<int>(c.Fills[i] >> 16), 8) << c.GroupBy << " " << i;
            EXPECT_NEAR(pixel.green(), static_cast<int>((c.Fills[i] >> 8) & 0xFF), 8) << c.GroupBy << " " << i;
            EXPECT_NEAR(pixel.blue(), static_cast<int>(c.Fills[i] & 0xFF), 8) << c.GroupBy << " " << i;
        }
        // The captions' texts are the same with and without colours.
        const std::string text = test::Shell("pdftotext -layout '" + (dir / "times.pdf") + "' - 2>/dev/null");
        for (const char* expected : {"Alpha", "Beta", "Summe:", "Gesamt:", "2:00"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

// An invoice's entries are listed without a date filter: the header's range spans the listed entries, from the
// first start to the last end; a list without any date filter and no invoice names no range.
TEST_F(TimestampsPrint, AnInvoicesListNamesTheSpanOfItsEntries) {
    Fill(kEntries);
    const THLReportOptions options = HLTimestampsReportOptions(fList, Columns({tscDate}), fCtx, "");
    EXPECT_EQ(HLTimestampsPrintHeaderOf(fList, options, nullptr, &fNodes).DateRange, "");
    fList.FilterInvoice_Nr = "{I-1}";
    const std::string range = HLTimestampsPrintHeaderOf(fList, options, nullptr, &fNodes).DateRange;
    EXPECT_EQ(range, BuildDaterangeText(false, drdmStandard, true, EncodeDateTime(2024, 3, 4, 8, 0, 0),
                                        EncodeDateTime(2024, 3, 6, 10, 15, 0)));
    EXPECT_NE(range.find(FormatDateTime("ddddd", EncodeDate(2024, 3, 4))), std::string::npos) << range;
    EXPECT_NE(range.find(FormatDateTime("ddddd", EncodeDate(2024, 3, 6))), std::string::npos) << range;
    // A date filter of its own wins.
    fList.FilterDateFrom = EncodeDate(2024, 3, 1);
    fList.FilterDateTill = EncodeDate(2024, 3, 31);
    EXPECT_EQ(HLTimestampsPrintHeaderOf(fList, options, nullptr, &fNodes).DateRange,
              BuildDaterangeText(false, drdmStandard, true, fList.FilterDateFrom, fList.FilterDateTill));
}

TEST(TimestampsPrintFileName, Parts) {
    THLTimestampsPrintHeader h;
    EXPECT_EQ(HLTimestampsPrintFileName(h, 0, 0), "");
    h.ClientName = "Alpha";
    h.UserName = "Anna Berg";
    EXPECT_EQ(HLTimestampsPrintFileName(h, 0, 0), "Alpha_Anna Berg");
    const std::string name = HLTimestampsPrintFileName(h, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    EXPECT_EQ(name.rfind("Alpha_Anna Berg_", 0), 0U) << name;
    EXPECT_EQ(name.find('.'), std::string::npos) << name;
    EXPECT_NE(name.find('-'), std::string::npos) << name;
}

} // namespace hl

namespace hl {

namespace {

// Outputs that answer the options dialog as told and keep what the print dialog was given.
class TRecordingOutputs : public THLDocumentPrintOutputs {
public:
    bool Accept = true;
    int OptionsShown = 0;
    std::string Text, FileName, Title;
    bool ReportOptions(THLReportOptions& options, const THLDesktopContext*) override {
        ++OptionsShown;
        EXPECT_EQ(options.reportname, "times");
        return Accept;
    }
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
        Text = pages.PlainText();
        FileName = info.FileName;
        Title = info.Title;
        return true;
    }
};

} // namespace

// The list's print command: nothing without entries, nothing when the options are cancelled, else the report of
// the listed entries (or the selected ones, when at least two are) in the print dialog.
TEST(TimestampsPrintCommand, FromTheList) {
    HLRPEnsureGuiApplication();
    auto outputs = std::make_shared<TRecordingOutputs>();
    TqdHLListCore core;
    TqdHLTreeTimestampsBase list;
    list.Env.Context = test::DesktopContextPtr({.User = THLUserContext(), .Outputs = outputs.get()});
    list.GroupByUser = false;
    list.SetFilterDate(hlfdDateAll);
    THLTimestampsListBinding binding(core, list);
    core.Initialize();
    EXPECT_FALSE(HLTimestampsPrint(list, core, nullptr));
    EXPECT_EQ(outputs->OptionsShown, 0);

    THLMemTable rows;
    test::timestamps::HourRows(rows, kUserA, {4, 5, 6}, hlamInternalAndExternal);
    binding.Fill(rows);
    ASSERT_FALSE(core.Columns().empty());

    outputs->Accept = false;
    EXPECT_FALSE(HLTimestampsPrint(list, core, nullptr));
    EXPECT_EQ(outputs->OptionsShown, 1);
    EXPECT_TRUE(outputs->Text.empty());

    outputs->Accept = true;
    EXPECT_TRUE(HLTimestampsPrint(list, core, nullptr));
    EXPECT_EQ(outputs->Title, "Erfasste Zeiten");
    // (the comment column left on the portrait page is narrow: its words break at its edge, none is cut)
    const auto printed = [&outputs] {
        std::string joined = outputs->Text;
        joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
        return joined;
    };
    for (const char* expected : {"Tag 4", "Tag 5", "Tag 6", "3:00"})
        EXPECT_NE(printed().find(expected), std::string::npos) << expected << "\n" << outputs->Text;

    // Two selected entries: only they print.
    for (const THLTreeNode* n : core.Nodes().All())
        core.SetNodeState(*n, n->Key == "{T4}" || n->Key == "{T6}", n->Focused);
    EXPECT_TRUE(HLTimestampsPrint(list, core, nullptr));
    EXPECT_EQ(printed().find("Tag 5"), std::string::npos) << outputs->Text;
    EXPECT_NE(printed().find("2:00"), std::string::npos) << outputs->Text;
    // One selected entry: the whole list.
    for (const THLTreeNode* n : core.Nodes().All()) core.SetNodeState(*n, n->Key == "{T4}", n->Focused);
    EXPECT_TRUE(HLTimestampsPrint(list, core, nullptr));
    EXPECT_NE(printed().find("Tag 5"), std::string::npos) << outputs->Text;
}

} // namespace hl
