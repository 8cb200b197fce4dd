/*
 * Sums up time entries that are not yet booked, shows them as a group in the project items list
 * and turns them into project items on request. HLReadOpenTimesSums runs a hidden sums list and
 * copies its rows; HLProjectItemsPlaceOpenTimes builds tree rows from them, which carry the
 * numbers of the included time entries along. BookOpenTimes later reads these rows back, has
 * CreateOpenTimesItem write an item per chosen sum and MarkTimesAsBooked tie the time entries to
 * it. The chart data is built separately, from the group rows already in the tree.
 */
#include "screens/prices/HLProjectItemsOpenTimes.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsInvoices.h"
#include "reporting/HLFRReportCreation.h"
#include "screens/prices/HLProjectItemEdit.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/HLTreeProjectItems.h"
#include "screens/reports/HLRPSumsList.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace hl {

namespace {

const char* const kOpenTimesListGuid = "{3E7B9C14-52D8-4A61-B0F3-8C2D6A9E1F75}";
const char* const kMarkTimesGuid = "{14ECF79E-7C51-4C62-99CB-14C4F455FAA8}";

// Only both bounds at 0 count as no range; with one bound set, the text is still built from the
// pair.
std::string RangeText(const TProjectItemRec& r) {
    if (r.daterange_from == 0 && r.daterange_till == 0) return "Abrechnungszeitraum";
    return "Abrechnungszeitraum: " + BuildDaterangeText(false, drdmStandard, true, r.daterange_from, r.daterange_till);
}

} // namespace

// The sums list, its core and its settings live only for this call, so everything the caller needs
// is copied into the result.
THLOpenTimesSums HLReadOpenTimesSums(THLADConnection& connection, const THLUserContext& user,
                                     const THLOpenTimesRequest& request) {
    THLOpenTimesSums out;
    TqdHLTreeReporting list;
    auto context = std::make_shared<THLDesktopContext>();
    // The sums are the prices the items are booked at, whether the user may see prices or not (the lists and the
    // dialog hide them by their own rule).
    context->User = THLDesktopUser(user, [user](const std::string& right) {
        return right == hlrights::PricesVisible || HLUserHasRightByRules(user, right);
    });
    context->Connections.Main = &connection; // what the list reads besides its rows comes from the same database
    context->Settings.System = request.Sys;

    list.Env.Context = context;
    // The core keeps a plain pointer to this store. Declared ahead of the core, the store is
    // destroyed after it.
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
    // The user-defined date filter makes the list use the From and Till of the request rather than
    // a named period.
    q.FilterDate = hlfdDateUserdefined;
    q.FilterDateFrom = request.From;
    q.FilterDateTill = request.Till;
    q.FilterBookingArchive = hlfbaOnlyWhenNotArchived;
    // OpenOnly widens only the state filter. Entries in a booking archive stay out in both cases
    // because of the filter above.
    q.FilterTimestampState = request.OpenOnly ? hlrpfsNotAccounted : hlrpfsAll;
    if (HLCheckGuidNotEmpty(request.User_Nr)) q.FilterUser_Nr = request.User_Nr;
    q.FilterAccountMode = hlfamInternalAndExternal;
    q.SumUpMode = request.SumUpMode;
    q.GroupBy = hlgbrpNone;
    q.Kind = connection.GetDatabaseType();
    list.SumUpByUser = request.SumUpByUser;
    list.DisplayDataWithoutMaster = request.WithoutMaster;
    list.OptionsExt = {hloerpShowFooter, hloerpSeperateItemsPerBillingUnit, hloerpDisplayTimesDecimal};
    // A refused read and an exception both end with Read still false. The caller can so tell a
    // failed read from one that found nothing, where Read is true and Rows is empty.
    try {
        if (!core.Read()) return out;
    } catch (const std::exception&) {
        return out;
    }
    out.Read = true;
    out.TotalMinutes = list.TotalMinutesNeeded;
    // Group and footer rows of the sums list are passed over; taking them along would count the
    // same minutes and prices twice.
    for (const THLTreeNode* node : core.Nodes().All())
        if (const TReportItemRec* rec = HLReportItemRecOf(node); rec && rec->Nodetype == ntrpReportItem)
            out.Rows.push_back(*rec);
    return out;
}

// With the name "Umbau" and the user "mm " the text is "Umbau - mm". When the rows are summed by
// user as their main mode, the user is not appended. A row without a name shows the user alone,
// without the dash.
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
    // The old group goes before the checks below, so sums that were not read or that hold no
    // minutes also clear what an earlier call inserted.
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
    // The group is built outside the tree and put in at the very end, so its parent has to be set
    // by hand.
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
        // Minutes become decimal hours: 90 minutes give a quantity of 1.5.
        t.quantity = static_cast<float>(s.TotalMinutesNeeded / 60.0);
        t.daterange_minutesneeded = s.TotalMinutesNeeded;
        t.PricePayable = s.TotalPriceIntern;
        t.PriceAccountable = s.TotalPriceExtern;
        t.accountable = t.IsSameCurrency = true;
        // The internal hourly price is derived from the total, for example 60.00 for 1.5 hours
        // gives 40.00. Without a quantity there is nothing to divide by and the price keeps its
        // initial value.
        if (t.quantity > 0) t.daterange_priceperhour_intern = s.TotalPriceIntern / static_cast<double>(t.quantity);
        // The external price is kept per billing unit and converted to an hour here: 20.00 per 15
        // minutes gives 20.00 * 60 / 15 = 80.00. A unit of 60 minutes, or one that is not set,
        // takes the price as it is, which also keeps the division away from 0.
        t.daterange_priceperhour_extern = s.BillingUnit == 60 || s.BillingUnit <= 0
                                              ? s.PricePerBillingUnit
                                              : s.PricePerBillingUnit * 60.0 / static_cast<double>(s.BillingUnit);
        t.daterange_priceperbillingunit_extern = s.PricePerBillingUnit;
        t.daterange_BillingUnit_Extern = s.BillingUnit;
        // A bound given in the request wins; an open one is filled with the earliest or latest
        // date found in the summed entries.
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

        // The group record collects its totals from the rows here, so a new summed field needs a
        // line in this block as well.
        g.quantity += t.quantity;
        g.daterange_minutesneeded += t.daterange_minutesneeded;
        g.PricePayable += t.PricePayable;
        g.PriceAccountable += t.PriceAccountable;
        g.currency_lcid = t.currency_lcid;
        // A start of 0 means not known and must not win as the earliest date. The end needs no
        // such check, since std::max prefers a known date to 0.
        if (t.daterange_from != 0 && (g.daterange_from == 0 || t.daterange_from < g.daterange_from))
            g.daterange_from = t.daterange_from;
        g.daterange_till = std::max(g.daterange_till, t.daterange_till);
        // The numbers are joined with commas, one of the two separators at which MarkTimesAsBooked
        // splits them again.
        if (!t.included_timestamps.empty())
            g.included_timestamps += (g.included_timestamps.empty() ? "" : ",") + t.included_timestamps;

        THLTreeNode* row = group->Add({}, std::string());
        row->Kind = ntpiTimestampTotal;
        row->ImageIndex = 61;
        row->Record = t;
    }
    if (group->Children.empty()) return false;
    // Record takes a copy, so the group record is stored only now that the loop has completed its
    // totals.
    group->Record = g;
    top.insert(top.begin(), std::move(owner));
    return true;
}

THLChartData HLProjectItemsChartData(const THLTreeNodes& nodes, bool grouped, bool groupByCategory,
                                     TqdHLChartOptions options) {
    THLChartData chart;
    chart.SeriesCaption = "Preis";
    chart.ValueFormat = "%0.2m";
    // Category rows feed the chart only when no other grouping is on; otherwise the rows of the
    // other group kinds do.
    const bool categories = groupByCategory && !grouped;
    for (const THLTreeNode* node : nodes.All()) {
        // The pointer form of any_cast gives null for a row that holds another record type or
        // none, and such rows are skipped. Amounts of 0 or less are skipped too, as a pie has no
        // slice for them.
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
    // Category slices already brought their own colour with them above; the other groups have none
    // and get theirs here.
    if (!categories) SetColors(chart);
    if (chart.Slices.empty()) {
        chart.SeriesCaption.clear();
        chart.ShowLegend = false;
    }
    return chart;
}

// --- booking the open times --------------------------------------------------------------------------------------

std::string THLProjectItemsBinding::CreateOpenTimesItem(TqdHLListCore& list, const TProjectItemRec& row,
                                                        const std::string& project, Currency accountable,
                                                        Currency payable) {
    // An empty string stands for every kind of failure here: no connection, no user, no project, a
    // project that takes no items, or a failed write. BookOpenTimes relies on it and marks no time
    // entries for such a row.
    if (!list.Connection || !User || project.empty() ||
        !CheckProjectOpenForProjectItems(nullptr, project, true, *list.Connection))
        return std::string();
    THLUserRequest request(*User, *list.Connection);
    THLObjectProjectItemDB item(request);
    THLProjectItemData& d = item.fields;
    d.projectitem_nr = CreateGUIDString();
    d.project_nr = project;
    // A sum over several users carries no user number, so the item then goes to the user who books
    // it.
    d.user_nr = HLCheckGuidNotEmpty(row.user_nr) ? row.user_nr : User->UserNr;
    // The item date is the first day of the period, or today when the period has no start.
    // std::floor cuts off the time of day, so 45292.75 becomes 45292.
    d.itemdate = std::floor(row.daterange_from != 0 ? row.daterange_from : Now());
    d.comment = row.daterange_from == 0 && row.daterange_till == 0 ? std::string() : RangeText(row);
    d.currency_lcid = row.currency_lcid;
    d.accountable = true;
    d.itemcategory_nr = kHLItemCategoryTimes;
    d.itemunit_nr = kHLItemUnitHours;
    d.catalogitem_nr = kHLProjectItemsEmptyGuid;
    d.projectitemname = row.projectitemname;
    d.quantity = row.quantity;
    // Both prices are per hour, since the quantity holds the hours. Callers must pass unit prices,
    // not the totals of the row.
    d.price_accountable = accountable;
    d.price_payable = payable;
    if (item.WriteToDB(true) != 0) return std::string();
    // The broadcast comes after the write, because a list that answers it reads the new item from
    // the database. That reading can free the nodes the caller took its rows from.
    HLItemChanged(hlitProjectItem, hlicsNew, d.projectitem_nr, "TqdHLTreeProjectItems");
    return d.projectitem_nr;
}

// The asked value belongs to the caller and is shared by the calls of one booking: 0 is not asked
// yet, 1 is yes, 2 is no. The question so appears at most once, however many items are booked.
bool THLProjectItemsBinding::MarkTimesAsBooked(TqdHLListCore& list, const std::string& itemNr, const std::string& times,
                                               int& asked) {
    if (!IsValidGUID(itemNr) || times.empty() || !list.Connection) return false;
    std::vector<std::string> nrs;
    std::string nr;
    // The appended separator closes the last number, which would otherwise stay in nr and be lost.
    // Parts that are not a valid GUID, such as the empty one between two separators, are dropped.
    for (char c : times + ";") {
        if (c == ';' || c == ',') {
            if (IsValidGUID(Trim(nr))) nrs.push_back(Trim(nr));
            nr.clear();
        } else {
            nr += c;
        }
    }
    if (nrs.empty()) return false;
    if (asked == 0)
        asked = HLShowQuestionEx("Sollen die in der Projektleistung enthaltenen Zeitstempel als\r\n\r\n\"abgerechnet\" "
                                 "(=Grün)\r\n\r\nmarkiert werden?",
                                 "Zeitstempel markieren", kMarkTimesGuid)
                    ? 1
                    : 2;
    // After a no the time entries are not tied to the item either, as the link and the state are
    // written by the same statement.
    if (asked != 1) return false;
    bool ok = true;
    // The numbers go out in batches of 50 to keep each statement short: 120 numbers give batches
    // of 50, 50 and 20. The parameter names start again at t0 in each batch, which works because p
    // is new each time.
    for (std::size_t at = 0; at < nrs.size(); at += 50) {
        THLDBParams p;
        p.Add("item", Variant(itemNr));
        p.Add("state", Variant(2));
        std::string where;
        for (std::size_t i = at; i < std::min(nrs.size(), at + 50); ++i) {
            const std::string name = "t" + std::to_string(i - at);
            p.Add(name, Variant(nrs[i]));
            where += std::string(where.empty() ? "" : " OR ") + "(times_nr = :" + name + ")";
        }
        // Every batch is written; one that fails makes the whole marking fail.
        if (!HLDBExecSql(list.Connection,
                         "update times set projectitem_nr = :item, lastchange = :utcnow, state = :state where "
                         "times.storniert is null and (" +
                             where + ")",
                         p, true))
            ok = false;
    }
    return ok;
}

bool THLProjectItemsBinding::BookOpenTimes(TqdHLListCore& list, const THLTreeNode* row) {
    if (!ShowTimestamps) return false;
    const THLTreeNode* group = nullptr;
    int timeRows = 0;
    for (const THLTreeNode* n : list.Nodes().All()) {
        if (n->Kind == ntpiTimestampGrandTotal && !group) group = n;
        // The number of time rows decides which dialog appears: with fewer than two, the total
        // would equal the single sum and is not offered.
        if (n->Kind == ntpiTimestampTotal) ++timeRows;
    }
    if (!group) return false;
    // A row of another kind counts as no row, so the command then applies to the whole group.
    if (row && row->Kind != ntpiTimestampTotal) row = nullptr;
    enum { kSingle, kTotal, kEach, kCancel } choice = kCancel;
    const char* caption = "Offene Zeiten übernehmen";
    if (row) {
        choice = HLShowButtonsDialog("Was wollen Sie tun?", caption, "icoQuestion",
                                     {"Einzelsumme als Leistung übernehmen", "Abbruch"}) == 0
                     ? kSingle
                     : kCancel;
    } else if (timeRows < 2) {
        choice = HLShowButtonsDialog("Was wollen Sie tun?", caption, "icoQuestion",
                                     {"Einzelsummen als Leistungen übernehmen", "Abbruch"}) == 0
                     ? kEach
                     : kCancel;
    } else {
        switch (HLShowButtonsDialog(
            "Was wollen Sie tun?", caption, "icoQuestion",
            {"Gesamtsumme als Leistung übernehmen", "Einzelsummen als Leistungen übernehmen", "Abbruch"})) {
        case 0:
            choice = kTotal;
            break;
        case 1:
            choice = kEach;
            break;
        default:
            break;
        }
    }
    if (choice == kCancel) return false;
    const auto projectOf = [this](const TProjectItemRec& r) {
        // A sum without a project of its own falls back to the project the list is shown for. If
        // that is empty too, CreateOpenTimesItem refuses the row.
        return HLCheckGuidNotEmpty(r.project_nr) ? r.project_nr : MasterProject_Nr;
    };
    int asked = 0;
    if (choice == kSingle || choice == kTotal) {
        // This is a copy on purpose: creating the item broadcasts a change that can make the list
        // read again and free the node, while the record is still needed for marking the time
        // entries.
        TProjectItemRec r = *RecOf(choice == kSingle ? *row : *group);
        if (choice == kTotal) r.projectitemname = RangeText(r);
        // The row holds totals, the item needs unit prices. With a factor of 1.5, an amount of
        // 120.00 becomes 80.00; a factor of 0 gives a price of 0 instead of a division by zero.
        const double factor = HLProjectItemQuantityFactor(&r);
        const Currency accountable = factor != 0 ? r.PriceAccountable / factor : Currency();
        const Currency payable = factor != 0 ? r.PricePayable / factor : Currency();
        const std::string nr = CreateOpenTimesItem(list, r, projectOf(r), accountable, payable);
        if (nr.empty()) return false;
        MarkTimesAsBooked(list, nr, r.included_timestamps, asked);
    } else {
        // All rows are copied before the first item is created, for the same reason as above. Rows
        // whose state says they are not to be accounted are left out.
        std::vector<TProjectItemRec> rows;
        for (const THLTreeNode* n : list.Nodes().All())
            if (n->Kind == ntpiTimestampTotal && n->Parent.get() == group)
                if (const TProjectItemRec* r = RecOf(*n); r && r->daterange_timestampstate != hltssDontAccount)
                    rows.push_back(*r);
        for (const TProjectItemRec& r : rows) {
            // The hourly prices are already in the row, so nothing is divided here. A row that
            // cannot be created is skipped and the others are still booked.
            const std::string nr = CreateOpenTimesItem(list, r, projectOf(r), r.daterange_priceperhour_extern,
                                                       r.daterange_priceperhour_intern);
            if (!nr.empty()) MarkTimesAsBooked(list, nr, r.included_timestamps, asked);
        }
    }
    RecalcGroupSum(list);
    return true;
}

} // namespace hl
