#include "screens/prices/HLProjectItemsOpenTimes.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRReportCreation.h"
#include "screens/prices/HLProjectItemEdit.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/reports/HLRPSumsList.h"

#include <algorithm>
#include <memory>

namespace hl {

namespace {

const char* const kOpenTimesListGuid = "{3E7B9C14-52D8-4A61-B0F3-8C2D6A9E1F75}";

} // namespace

THLOpenTimesSums HLReadOpenTimesSums(THLADConnection& connection, const THLUserContext& user,
                                     const THLOpenTimesRequest& request) {
    THLOpenTimesSums out;
    TqdHLTreeReporting list;
    auto context = std::make_shared<THLDesktopContext>();
    context->User = THLDesktopUser(user, [user](const std::string& right) { return user.HoldsRight(right); });
    list.Env.Context = context;
    TqdMemIniFile store;
    store.WriteString("OpenTimes", "Filled", "1"); // the list's own settings, not the user's
    TqdHLListCore core;
    core.Store = &store;
    core.Connection = &connection;
    core.SetTreeGUID(kOpenTimesListGuid);
    THLSumsListBinding binding(core, list);
    core.Initialize(0);
    core.SetVisibilitymode(hlvmAll);
    THLSumsListQuery& q = list.Query;
    q.MasterClient_Nr = request.MasterClient_Nr;
    q.MasterProject_Nr = request.MasterProject_Nr;
    q.FilterDate = hlfdDateUserdefined;
    q.FilterDateFrom = request.From;
    q.FilterDateTill = request.Till;
    q.FilterBookingArchive = hlfbaOnlyWhenNotArchived;
    q.FilterTimestampState = hlrpfsNotAccounted;
    q.FilterAccountMode = hlfamInternalAndExternal;
    q.SumUpMode = request.SumUpMode;
    q.GroupBy = hlgbrpNone;
    q.Kind = connection.GetDatabaseType();
    if (const TSysConfiguration* sys = SysConfiguration) {
        q.PriceTablesActive = sys->ModuleActivePricetables;
        q.BookingArchiveActive = sys->ModuleActiveBookingArchive;
        q.SystemCurrency = sys->currency_lcid;
    }
    list.SumUpByUser = request.SumUpByUser;
    list.DisplayDataWithoutMaster = request.WithoutMaster;
    list.OptionsExt = {hloerpShowFooter, hloerpSeperateItemsPerBillingUnit, hloerpDisplayTimesDecimal};
    try {
        if (!core.Read()) return out;
    } catch (const std::exception&) {
        return out;
    }
    out.Read = true;
    out.TotalMinutes = list.TotalMinutesNeeded;
    for (const THLTreeNode* node : core.Nodes().All())
        if (const TReportItemRec* rec = HLReportItemRecOf(node); rec && rec->Nodetype == ntrpReportItem)
            out.Rows.push_back(*rec);
    return out;
}

std::string HLOpenTimesRowText(const TReportItemRec& row, const THLOpenTimesRequest& request) {
    std::string text = row.reportitemname;
    if (request.SumUpByUser && request.SumUpMode != hlsurpUser) {
        const std::string user = Trim(row.username);
        if (!text.empty() && !user.empty()) text += " - ";
        text += user;
    }
    return text.empty() ? std::string("Aufwand") : text;
}

bool HLProjectItemsPlaceOpenTimes(THLTreeNodes& nodes, const THLOpenTimesRequest& request, const THLOpenTimesSums& sums,
                                  TColor categoryColor) {
    auto& top = nodes.Root().Children;
    std::erase_if(top, [](const THLTreeNodeOwner& n) { return n->Kind == ntpiTimestampGrandTotal; });
    if (!sums.Read || sums.TotalMinutes <= 0) return false;

    TProjectItemRec g;
    g.Nodetype = ntpiTimestampGrandTotal;
    g.nodetext = g.projectitemname = "Noch nicht verbuchte Zeiten";
    g.nodecomment = "Hier sind sämtliche noch nicht in der Leistungserfassung verbuchten Zeiten enthalten.\r\nUm "
                    "diese endgültig abzurechnen müssen sie als Leistungsposten verbucht werden.";
    g.nodeimageindex = 135;
    g.itemunitname = "Stunden";
    g.itemunit_nr = kHLItemUnitHours;
    g.catalogitem_nr = kHLCatalogBillingPeriodItem;
    g.itemcategory_nr = kHLItemCategoryTimes;
    g.itemcategoryname = "Zeiten";
    g.categorycolor = categoryColor;
    g.accountable = true;
    g.currency_lcid = -1;
    g.IsSameCurrency = true;
    auto owner = std::make_unique<THLTreeNode>();
    THLTreeNode* group = owner.get();
    group->Parent = &nodes.Root();
    group->Kind = ntpiTimestampGrandTotal;
    group->ImageIndex = 135;
    group->FontStyle.Include(fsBold);
    group->Expanded = true;

    for (const TReportItemRec& s : sums.Rows) {
        TProjectItemRec t;
        t.Nodetype = ntpiTimestampTotal;
        t.nodetext = t.projectitemname = HLOpenTimesRowText(s, request);
        t.nodeimageindex = 61;
        t.client_nr = s.client_nr;
        t.project_nr = t.daterange_project_nr = s.project_nr;
        t.user_nr = s.user_nr;
        t.username = Trim(s.username);
        t.currency_lcid = s.currency_lcid;
        t.quantity = static_cast<float>(s.TotalMinutesNeeded / 60.0);
        t.daterange_minutesneeded = s.TotalMinutesNeeded;
        t.PricePayable = s.TotalPriceIntern;
        t.PriceAccountable = s.TotalPriceExtern;
        t.accountable = t.IsSameCurrency = true;
        if (t.quantity > 0) t.daterange_priceperhour_intern = s.TotalPriceIntern / static_cast<double>(t.quantity);
        t.daterange_priceperhour_extern = s.BillingUnit == 60 || s.BillingUnit <= 0
                                              ? s.PricePerBillingUnit
                                              : s.PricePerBillingUnit * 60.0 / static_cast<double>(s.BillingUnit);
        t.daterange_priceperbillingunit_extern = s.PricePerBillingUnit;
        t.daterange_BillingUnit_Extern = s.BillingUnit;
        t.daterange_from = request.From != 0 ? request.From : s.daterange_min;
        t.daterange_till = request.Till != 0 ? request.Till : s.daterange_max;
        if (HLCheckGuidNotEmpty(s.bookingarchive_nr)) t.bookingarchive_nr = s.bookingarchive_nr;
        t.itemunitname = "Std.";
        t.itemunit_nr = kHLItemUnitHours;
        t.catalogitem_nr = kHLCatalogBillingPeriodItem;
        t.itemcategory_nr = g.itemcategory_nr;
        t.itemcategoryname = g.itemcategoryname;
        t.categorycolor = g.categorycolor;
        if (t.daterange_from != 0 || t.daterange_till != 0)
            t.nodecomment = "Abrechnungszeitraum: " +
                            BuildDaterangeText(false, drdmStandard, true, t.daterange_from, t.daterange_till);
        t.included_timestamps = s.included_timestamps;

        g.quantity += t.quantity;
        g.daterange_minutesneeded += t.daterange_minutesneeded;
        g.PricePayable += t.PricePayable;
        g.PriceAccountable += t.PriceAccountable;
        g.currency_lcid = t.currency_lcid;
        if (t.daterange_from != 0 && (g.daterange_from == 0 || t.daterange_from < g.daterange_from))
            g.daterange_from = t.daterange_from;
        g.daterange_till = std::max(g.daterange_till, t.daterange_till);
        if (!t.included_timestamps.empty())
            g.included_timestamps += (g.included_timestamps.empty() ? "" : ",") + t.included_timestamps;

        THLTreeNode* row = group->Add({}, std::string());
        row->Kind = ntpiTimestampTotal;
        row->ImageIndex = 61;
        row->Record = t;
    }
    if (group->Children.empty()) return false;
    group->Record = g;
    top.insert(top.begin(), std::move(owner));
    return true;
}

THLChartData HLProjectItemsChartData(const THLTreeNodes& nodes, bool grouped, bool groupByCategory,
                                     TqdHLChartOptions options) {
    THLChartData chart;
    chart.SeriesCaption = "Preis";
    chart.ValueFormat = "%0.2m";
    const bool categories = groupByCategory && !grouped;
    for (const THLTreeNode* node : nodes.All()) {
        const TProjectItemRec* r = std::any_cast<TProjectItemRec>(&node->Record);
        if (!r || r->PriceAccountable <= Currency()) continue;
        const double value = r->PriceAccountable.ToDouble();
        if (categories) {
            if (r->Nodetype == ntpiCategory) AddChartValue(chart, value, r->groupbytext, r->categorycolor);
        } else if (r->Nodetype == ntpiMasterGroup || r->Nodetype == ntpiUser || r->Nodetype == ntpiClient ||
                   r->Nodetype == ntpiProject || r->Nodetype == ntpiCurrency) {
            AddChartValue(chart, value, r->groupbytext);
        }
    }
    StripChartValues(chart, 2, 10);
    SortChartValues(chart, 20);
    SetStyle(chart, options);
    if (!categories) SetColors(chart);
    if (chart.Slices.empty()) {
        chart.SeriesCaption.clear();
        chart.ShowLegend = false;
    }
    return chart;
}

} // namespace hl
