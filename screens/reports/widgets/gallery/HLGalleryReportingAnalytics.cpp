// The gallery pages of the analytics list (a building firm's projects grouped by main project, with their colours,
// pictures, a loss and the bars of the time spent against the estimates, and the pie of the time spent) and of the
// chart kinds (the pie with its pulled-out slice, the progress area, the hours per month).
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "gallery/HLGallery.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "reporting/engine/HLRPRender.h"
#include "screens/reports/HLRPAnalyticsPrint.h"
#include "screens/reports/widgets/qdHLTreeReportingAnalytics.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QLabel>
#include <QPixmap>

#include <memory>
#include <vector>

namespace hl {

namespace {

// Turns a small set of invented projects into widgets for the gallery. NewDemo creates a demo,
// sets its rights and options and fills its Times table; AnalyticsWindow binds those rows to a
// live list window, while AnalyticsReport binds them without a window and keeps a picture of the
// first printed page. ChartPicture needs no demo and builds its chart from values written in
// place. In both list paths the grouping and options are set before Fill, and the demo has to
// outlive the widget because Core and List are handed over by reference.
struct TAnalyticsDemo {
    // Declared before Core, so it is destroyed after it; AnalyticsWindow gives Core the address of
    // this member.
    TqdMemIniFile Store;
    TqdHLListCore Core;
    TqdHLTreeReportingAnalytics List;
    THLMemTable Times, Items;
};

// Pads the number to the twelve digits of the last group, so 21 gives a GUID ending in
// 000000000021. An int prints as at most eleven characters, so the count of zeros can't go below
// zero. Equal numbers give equal GUIDs, which is how a row's parent_project_nr matches the
// project_nr of its main project.
std::string Guid(int n) {
    const std::string digits = std::to_string(n);
    return "{00000000-0000-4000-8000-" + std::string(12 - digits.size(), '0') + digits + "}";
}

// Expects a table without fields: the columns are defined first, then the data set is created,
// then the rows are added. Each name passed to set below has to be among HLAnalyticsTimeColumns.
void FillTimes(THLMemTable& t) {
    for (const THLReadColumn& c : HLAnalyticsTimeColumns()) t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    // A row whose Project equals its Parent is a main project. Minutes and Estimate are in
    // minutes, Hourly and Cost are per 60 minutes, as the billing units below say. For the facade,
    // 780 minutes are 13 units: 520 at the price of 40 against 578.50 at the cost of 44.5, a loss
    // of 58.50.
    const struct {
        int Project, Parent;
        const char *Name, *Number;
        int Minutes, Estimate, Flatrate;
        double Hourly, Cost;
        int Icon;
        TColor Color;
    } rows[] = {
        // The facade is priced below its costs.
        {21, 21, "Neubau Haus", "2024-07", 2460, 3000, 0, 78.5, 41, 12, 0xB4E6C8},
        {22, 21, "Dachstuhl", "2024-08", 1320, 1200, 0, 78.5, 41, 14, 0},
        {23, 21, "Außenanlagen", "2024-09", 540, 0, 4500, 65, 38, 17, 0},
        {31, 31, "Sanierung Hof", "2024-11", 1890, 2400, 0, 72, 41, 13, 0xF0D2AA},
        {32, 31, "Fassade", "2024-12", 780, 600, 0, 40, 44.5, 15, 0},
        {41, 41, "Wartung Heizung", "W-3", 360, 480, 1200, 0, 39, 20, 0xC8C8F0},
    };
    for (const auto& r : rows) {
        t.Append();
        // Writes to the current record of t, so it may be used only between Append and Post.
        const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
        set("TotalMinutesNeeded", Variant(r.Minutes));
        set("project_nr", Variant(Guid(r.Project)));
        set("parent_project_nr", Variant(Guid(r.Parent)));
        set("client_nr", Variant(Guid(5)));
        set("projectname", Variant(std::string(r.Name)));
        set("projectnumber", Variant(std::string(r.Number)));
        // Main projects supply their own name and number. A sub-project gets them from its parent
        // number: 21 gives the first main project, any other parent the second, as for row 32 with
        // parent 31. Sub-projects under a further main project would need a case of their own
        // here.
        const bool main = r.Project == r.Parent;
        set("mainprojectname", Variant(std::string(main ? r.Name : r.Parent == 21 ? "Neubau Haus" : "Sanierung Hof")));
        set("mainprojectnumber", Variant(std::string(main ? r.Number : r.Parent == 21 ? "2024-07" : "2024-11")));
        set("clientname", Variant(std::string("Familie Lindner")));
        set("accountmode", Variant(2));
        set("MinutesEstimated", Variant(r.Estimate));
        set("FlatratePriceP", Variant(Currency::FromInt(r.Flatrate)));
        set("GetPriceFromP", Variant(0));
        set("BillingUnitP", Variant(60));
        set("PricePerBillingUnitP", Variant(Currency::FromDouble(r.Hourly)));
        set("BillingUnitUser", Variant(60));
        set("PricePerBillingUnitInternalUser", Variant(Currency::FromDouble(r.Cost)));
        set("currency_lcid", Variant(1031));
        set("icon", Variant(r.Icon));
        set("project_color", Variant(r.Color));
        t.Post();
    }
}

// A new demo list with every right, without project items, with profit percentages and no price estimates.
TAnalyticsDemo& NewDemo() {
    // Holding pointers keeps each demo at its address when the vector grows, so references
    // returned earlier stay valid.
    static std::vector<std::unique_ptr<TAnalyticsDemo>> demos; // the lists live as long as the gallery
    demos.push_back(std::make_unique<TAnalyticsDemo>());
    TAnalyticsDemo& d = *demos.back();
    // the gallery's context with a system currency
    static TSysConfiguration sys;
    // One static object serves all demos, because each context stores only its address. The value
    // equals the currency_lcid of the fixture rows.
    sys.currency_lcid = 1031;
    // Works on a copy of the gallery's context, which then receives the System pointer.
    auto context = std::make_shared<THLDesktopContext>(*HLGalleryDesktopContext());
    context->Settings.System = &sys;
    d.List.Env.Context = std::move(context);
    d.List.Env.UseExcel = [](const THLAnalyticsEnvironment&) { return true; };
    // Compares as std::string, so the text counts and not the pointer. Each module but this one is
    // reported as active.
    d.List.Env.ModuleActive = [](const THLAnalyticsEnvironment&, const char* module) {
        return std::string(module) != "ProjectItems";
    };
    d.List.OptionsExt.Exclude(hloerpaOptionUseEstimateOfTask);
    d.List.ColumnsAvailable.Include(hlrpaProfitPercentage);
    d.List.ColumnsAvailable.Exclude(hlrpaTotalPriceEstimated);
    // Only Times is filled; both callers pass nullptr as the second argument of Fill.
    FillTimes(d.Times);
    return d;
}

QWidget* AnalyticsWindow() {
    TAnalyticsDemo& d = NewDemo();
    d.List.ColumnsAvailable.Include(hlrpaProgress);
    d.List.OptionsExt.Include(hloerpaShowColorsSumBy);
    // The tree's GUID, the store and the toolbar switches are set before the window is constructed
    // from Core.
    d.Core.SetTreeGUID("{7A0C2E4B-91D3-4C6F-8E25-3B9D1F6A0C48}");
    d.Core.Store = &d.Store;
    d.Core.Toolbars.MainCaptions = true;
    // The filters on a bar of their own, so that both bars fit beside the chart.
    d.Core.Toolbars.HasFilter = true;
    d.Core.Toolbars.FilterCaptions = true;
    auto* window = new TqdHLTreeReportingAnalyticsWindow(d.Core, d.List);
    window->Tree()->Initialize(0);
    // Set after Initialize, so these values stand when Fill runs, whatever Initialize did to them.
    d.List.GroupBy = hlgbrpaMainProject;
    d.List.OptionsExt.Exclude(hloerpaOptionDisplayTimesDecimal);
    d.List.OptionsExt.Include(hloerpaShowFilterDate);
    // Widths and rows are set inside one Change call, the widths first: 220 for the name column,
    // 98 for each other one.
    window->Tree()->Model().Change([window, &d] {
        // Narrower names and prices, so that the picture shows every column up to the bars.
        for (int c = 0; c < static_cast<int>(d.Core.Columns().size()); ++c)
            d.Core.ColumnResized(c, c == acName ? 220 : 98);
        window->Binding().Fill(d.Times, nullptr);
    });
    // Both calls follow the fill, when the list has its rows.
    window->Tree()->ShowState();
    window->DisplayStatus();
    return window;
}

// The printed report of the same rows, grouped by main project, in landscape.
QWidget* AnalyticsReport() {
    TAnalyticsDemo& d = NewDemo();
    d.List.OptionsExt.Exclude(hloerpaOptionDisplayTimesDecimal);
    d.List.GroupBy = hlgbrpaMainProject;
    // The binding lives only for this call. That is enough, since the label ends up with a
    // rendered picture and not with the list.
    THLAnalyticsListBinding binding(d.Core, d.List);
    // There is no window in this path, so the header is created explicitly, before the rows are
    // filled in.
    d.Core.CreateHeader();
    binding.Fill(d.Times, nullptr);
    THLReportOptions options;
    // Has to come before the assignments below, which replace some of the values it sets.
    InitReportOptions(options);
    options.reporttitle = "Gewinn/Verlust";
    options.templatename = "Einfach";
    options.showheader = true;
    options.orientation = 1;
    auto* label = new QLabel;
    label->setStyleSheet("background: #808080; padding: 8px;");
    // If no report is built, or it has no pages, the label is returned with its grey background
    // and no picture.
    if (std::unique_ptr<THLReport> report = HLAnalyticsBuildReport(d.List, d.Core, options, THLFRCreateSettings{})) {
        const THLRPPrepared pages = report->Prepare();
        if (!pages.Pages.empty()) label->setPixmap(QPixmap::fromImage(HLRPRenderPage(pages.Pages[0], 96)));
    }
    return label;
}

QWidget* ChartPicture(THLChartKind kind) {
    THLChartData data;
    data.Kind = kind;
    if (kind == hlckPie) {
        data.Title = "Zeit benötigt";
        data.ValueFormat = "%0.2fh";
        // The hours add up to 123.75, so the last two entries are only about 0.4 and 0.6 percent
        // of the whole. The temporary vector lives until the loop ends.
        for (const auto& [name, hours] : std::vector<std::pair<const char*, double>>{{"Neubau Haus", 41},
                                                                                     {"Dachstuhl", 22},
                                                                                     {"Sanierung Hof", 31.5},
                                                                                     {"Fassade", 13},
                                                                                     {"Außenanlagen", 9},
                                                                                     {"Wartung Heizung", 6},
                                                                                     {"Gutachten", 0.5},
                                                                                     {"Fahrten", 0.75}})
            AddChartValue(data, hours, name);
        // Stripping comes before sorting, so the sort sees only what the stripping left.
        StripChartValues(data, 2, 10);
        SortChartValues(data, 20);
    } else if (kind == hlckArea) {
        data.Title = "Projekt: Familie Lindner » Neubau Haus";
        // The dates are passed as plain text and nothing here sorts them, so the points must be
        // listed in order of time.
        const std::pair<const char*, double> points[] = {{"04.03.2024", 5},  {"18.03.2024", 15}, {"02.04.2024", 30},
                                                         {"16.04.2024", 42}, {"30.04.2024", 55}, {"14.05.2024", 70},
                                                         {"28.05.2024", 82}};
        for (const auto& [day, progress] : points) AddChartValue(data, progress, day);
    } else {
        // Reached for the bar chart and for any kind other than pie and area.
        data.Title = "Zeitverbrauch pro Monat";
        const std::pair<const char*, double> months[] = {{"1/2024", 61.5},  {"2/2024", 74.25}, {"3/2024", 88},
                                                         {"4/2024", 52.75}, {"5/2024", 95.5},  {"6/2024", 40}};
        for (const auto& [month, hours] : months) AddChartValue(data, hours, month);
    }
    // Style and colours are applied after the branches, when the values of whichever kind was
    // chosen are in place.
    SetStyle(data, {hlctShowLegend, hlctShow3D});
    SetColors(data);
    auto* chart = new TqdHLChart();
    chart->SetData(data);
    return chart;
}

// Each entry holds a function, so a widget is built when that function is called and not when this
// list is made. The default QSize is an invalid size, used for the report, whose label carries a
// picture.
std::vector<THLGalleryEntry> AnalyticsEntries() {
    return {{"list_analytics", QSize(1640, 460), [] { return AnalyticsWindow(); }},
            {"report_analytics", QSize(), [] { return AnalyticsReport(); }},
            {"chart_pie", QSize(620, 400), [] { return ChartPicture(hlckPie); }},
            {"chart_area", QSize(620, 400), [] { return ChartPicture(hlckArea); }},
            {"chart_bar", QSize(620, 400), [] { return ChartPicture(hlckBar); }}};
}

// Built during static initialization from the address of the function. The unnamed namespace lets
// the other gallery source use the same name.
const THLGalleryPages pages(&AnalyticsEntries);

} // namespace

} // namespace hl
