// The gallery pages of the sums list: a month of fixture entries of two users on the projects of two clients,
// summed up per project and grouped by project (sub-projects under their main project, one row per rate, the
// projects' colours and pictures, a project priced below its costs), and summed up per month under the users.
#include "data/HLFuncsDBCoreMemTable.h"
#include "gallery/HLGallery.h"
#include "reporting/engine/HLRPRender.h"
#include "screens/reports/HLRPSumsListPrint.h"
#include "screens/reports/widgets/qdHLSumsListWindow.h"

#include <QLabel>
#include <QPixmap>

#include <memory>
#include <vector>

namespace hl {

namespace {

// Shows one month of invented time entries as a sums list, on screen or as a printed page.
// SumsList adds a demo to the shared Demos store, fills its Rows, and lets the Binding turn them
// into nodes of Core, which a window displays. SumsListPrint goes through the same path, then
// builds its report from that window's nodes and from LastList, so no other demo may be added in
// between.
struct TSumsDemo {
    TqdMemIniFile Store;
    TqdHLListCore Core;
    TqdHLTreeReporting List;
    // Created in SumsList from Core and List. Being declared after them, it is destroyed before
    // them.
    std::unique_ptr<THLSumsListBinding> Binding;
    THLMemTable Rows;
};

// The fixed part ends in ten zeros, so 10 + n must have two digits, which holds for n from 0 to
// 89. The values are distinct only within one column: user 1 and project 1 both end in 11.
std::string Guid(int n) {
    return "{00000000-0000-4000-8000-0000000000" + std::to_string(10 + n) + "}";
}

// The query's rows in its order: client, main project, sub-project, then start.
void FillRows(THLMemTable& t) {
    for (const THLReadColumn& c : HLSumsListRowColumns()) t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    // Nr equals Parent for a main project. Rate is the price of one Unit of minutes: 23.75 per 15
    // minutes makes 95 an hour, so 150 minutes are 10 units or 237.50.
    struct TProject {
        int Nr, Parent;
        const char *Client, *Name, *Number;
        int ClientId, Accountmode, From, Unit;
        double Rate;
        int Lcid, Icon;
        TColor Color;
    };
    // The yard is priced below its costs.
    const TProject lindner{1,    1,  "Familie Lindner", "Neubau Haus", "2024-07", 12, 2, gpmProject, 15, 23.75,
                           1031, 12, 0xB4E6C8};
    // The one sub-project, and the one with gpmUser. Its own rate is 0, while its rows carry the
    // rates of the users.
    const TProject dach{2, 1, "Familie Lindner", "Dach", "2024-07-2", 12, 2, gpmUser, 60, 0, 1031, 14, 0};
    const TProject hof{3,    3,  "Familie Lindner", "Hofpflaster", "2024-09", 12, 2, gpmProject, 60, 32,
                       1031, 17, 0xF0D2AA};
    const TProject buero{4, 4, "Eigene Firma", "Büroorganisation", "", 0, 1, gpmProject, 60, 0, 1031, 11, 0};
    // The only project with another currency_lcid, so the list holds amounts in two currencies.
    const TProject bern{5, 5, "Stadtwerke Bern", "Leitungsplan", "CH-3", 31, 2, gpmProject, 30, 60, 2055, 20, 0xC8C8F0};
    // Points at the project constants above, which is fine because the rows are used up before
    // this function returns.
    struct TRow {
        const TProject* Project;
        int User, Day, Minutes;
    };
    const std::vector<TRow> rows = {
        {&buero, 1, 4, 45},    {&buero, 2, 6, 30},  {&lindner, 1, 4, 150}, {&lindner, 2, 4, 240},
        {&lindner, 1, 11, 90}, {&dach, 1, 5, 480},  {&dach, 2, 12, 120},   {&hof, 1, 6, 45},
        {&hof, 2, 18, 120},    {&bern, 2, 20, 210}, {&bern, 1, 25, 60},
    };
    // Numbers the entries from 1. With 40 added, the eleven rows use 41 to 51, within the range
    // Guid can take.
    int n = 0;
    for (const TRow& r : rows) {
        const TProject& p = *r.Project;
        // Only project 1 has a sub-project, so each other project is its own parent. A sub-project
        // elsewhere would need another case, or it would show its own name as the main project's.
        const TProject& parent = p.Parent == 1 ? lindner : p;
        t.Insert();
        const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
        set("times_nr", Variant(Guid(++n + 40)));
        set("project_nr", Variant(Guid(p.Nr)));
        set("parent_project_nr", Variant(Guid(p.Parent)));
        set("client_nr", Variant(Guid(20 + p.ClientId)));
        set("clientname", Variant(std::string(p.Client)));
        set("clientid", Variant(p.ClientId));
        set("projectname", Variant(std::string(p.Name)));
        set("projectnumber", Variant(std::string(p.Number)));
        set("mainprojectname", Variant(std::string(parent.Name)));
        set("mainprojectnumber", Variant(std::string(parent.Number)));
        set("user_nr", Variant(Guid(r.User)));
        set("username", Variant(std::string(r.User == 1 ? "Anna Berger" : "Bert Krämer")));
        set("currency_lcid", Variant(p.Lcid));
        set("accountmode", Variant(p.Accountmode));
        set("timestampstate", Variant(0));
        set("GetPriceFromP", Variant(p.From));
        set("BillingUnitP", Variant(p.Unit));
        t.FieldByName("PricePerBillingUnitP").SetAsCurrency(Currency::FromDouble(p.Rate));
        set("BillingUnitUser", Variant(60));
        // User 1 is billed at 78 and costs 42 per 60 minutes, user 2 at 64 and 36. The yard's
        // price of 32 lies below both costs: 45 minutes of user 1 bring 24 and cost 31.50.
        t.FieldByName("PricePerBillingUnitUser").SetAsCurrency(Currency::FromInt(r.User == 1 ? 78 : 64));
        t.FieldByName("PricePerBillingUnitInternalUser").SetAsCurrency(Currency::FromInt(r.User == 1 ? 42 : 36));
        set("TotalMinutesNeeded", Variant(r.Minutes));
        set("icon", Variant(p.Icon));
        set("project_color", Variant(p.Color));
        // Day has to be a valid day of March, the month the printed header names.
        const TDateTime day = EncodeDate(2024, 3, r.Day);
        for (const char* f : {"itemdate", "daterange_from", "daterange_till"}) t.FieldByName(f).SetAsDateTime(day);
        // A TDateTime counts in days, so 8 / 24.0 is eight o'clock, and 150 minutes add 150 /
        // 1440.0, ending at 10:30. The divisors must be floating point, as integer division would
        // give 0. Each entry starts at eight, even two of one user on the same day.
        t.FieldByName("fromtime").SetAsDateTime(day + 8 / 24.0);
        t.FieldByName("tilltime").SetAsDateTime(day + 8 / 24.0 + r.Minutes / 1440.0);
        t.Post();
    }
}

// The store sits in a function so that SumsList and LastList reach the same vector. It holds
// pointers, so a demo keeps its address when others are added.
std::vector<std::unique_ptr<TSumsDemo>>& Demos() {
    static std::vector<std::unique_ptr<TSumsDemo>> demos; // the lists live as long as the gallery
    return demos;
}
// Needs at least one earlier SumsList call, since back() on an empty vector is undefined. The next
// such call changes the result.
TqdHLTreeReporting& LastList() {
    return Demos().back()->List;
}

QWidget* SumsList(TqdHLTreeReportingSumUpMode sumUp, TqdHLTreeReportingGroupBy groupBy) {
    auto& demos = Demos();
    demos.push_back(std::make_unique<TSumsDemo>());
    TSumsDemo& d = *demos.back();
    d.List.Env.Context = HLGalleryDesktopContext();
    d.List.Env.UseExcel = [](const THLSumsListEnvironment&) { return true; };
    d.List.Query.SumUpMode = sumUp;
    d.List.Query.GroupBy = groupBy;
    // Summed up per month, the list does without separate rows per billing unit; the other mode
    // leaves this option as it was.
    if (sumUp == hlsurpMonth) d.List.OptionsExt.Exclude(hloerpSeperateItemsPerBillingUnit);
    d.List.OptionsExt.Include(hloerpShowColorsGroupBy);
    d.Core.SetTreeGUID("{6D1F3A28-7C4E-4B95-A0D2-3E8B5F1C9A47}");
    d.Core.Store = &d.Store;
    d.Core.Toolbars.MainCaptions = true;
    // Must exist before the window, whose constructor takes it by reference.
    d.Binding = std::make_unique<THLSumsListBinding>(d.Core, d.List);
    FillRows(d.Rows);
    auto* window = new TqdHLSumsListWindow(d.Core, d.List, *d.Binding);
    window->Tree().Initialize(0);
    // Fill comes first because the loop walks the nodes it creates. Nodes with children are
    // opened, leaves are set to not expanded.
    window->Tree().Model().Change([&d] {
        d.Binding->Fill(d.Rows);
        for (const THLTreeNode* node : d.Core.Nodes().All()) d.Core.SetNodeExpanded(*node, !node->Children.empty());
    });
    window->Tree().ShowState();
    return window;
}

// The first page of the printed list, grouped by project.
QWidget* SumsListPrint() {
    // The cast holds because SumsList returns exactly this window type.
    auto* window = static_cast<TqdHLSumsListWindow*>(SumsList(hlsurpProject, hlgbrpProject));
    TqdHLListCore& core = window->Tree().List();
    auto* label = new QLabel;
    label->setStyleSheet("background: #808080; padding: 8px;");
    // Plain text, not derived from the rows; it has to be changed along with the month in
    // FillRows.
    THLSumsListPrintHeader header;
    header.DateRange = "01.03.2024 - 31.03.2024";
    const auto report = HLSumsListBuildReport(LastList(), core.Nodes(), core.Columns(),
                                              HLSumsListReportOptions(LastList(), ""), header, THLFRCreateSettings{});
    const THLRPPrepared pages = report->Prepare();
    if (!pages.Pages.empty()) label->setPixmap(QPixmap::fromImage(HLRPRenderPage(pages.Pages[0], 80)));
    // The window was given no parent and is not returned, so it is deleted here, after the report
    // has used its nodes and columns. The demo itself stays in Demos, and the label has its own
    // picture.
    delete window;
    return label;
}

// Two entries share SumsList and differ in mode and size; the third prints the list of the first.
std::vector<THLGalleryEntry> SumsListEntries() {
    return {{"list_sums_projects", QSize(1480, 620), [] { return SumsList(hlsurpProject, hlgbrpProject); }},
            {"list_sums_users_months", QSize(1480, 520), [] { return SumsList(hlsurpMonth, hlgbrpUser); }},
            {"report_sums_projects", QSize(), [] { return SumsListPrint(); }}};
}

const THLGalleryPages pages(&SumsListEntries);

} // namespace

} // namespace hl
