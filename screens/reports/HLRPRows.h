#pragma once
// What the rows of the sums list and of the project analytics list are built from alike. A row of either list's
// statement is one time entry with the same columns of its client, project, project type, price source and booking
// archive; both lists keep one summed row per key under its group row (the summed row is found by its key again
// for each entry and moved under the group it now belongs to) and a footer row "Gesamt:"; each summed row goes into
// its group, into the group above that one, and into the footer. What really differs stays in each list: the keys
// and groupings, the texts of the rows and groups, the currency filter, the nesting of subprojects' groups, the
// amounts beyond minutes and prices, and the percentages.
#include "core/HLCurrency.h"
#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "model/HLFuncsTimestampOps.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeNodes.h"

#include <any>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace hl {

class THLDataSet;

// The text of the footer row.
inline constexpr const char* kHLReportFooterText = "Gesamt:";

// The ten project user fields' columns, as the sums list's statement names them and as the analytics' does.
using THLReportUserFieldColumns = std::array<const char*, 10>;
inline constexpr THLReportUserFieldColumns kHLReportUserFieldColumns = {
    "userdefined1", "userdefined2", "userdefined3", "userdefined4", "userdefined5",
    "userdefined6", "userdefined7", "userdefined8", "userdefined9", "userdefined10"};
inline constexpr THLReportUserFieldColumns kHLReportProjectUserFieldColumns = {
    "p_userdefined1", "p_userdefined2", "p_userdefined3", "p_userdefined4", "p_userdefined5",
    "p_userdefined6", "p_userdefined7", "p_userdefined8", "p_userdefined9", "p_userdefined10"};

// The columns of the list's statement: those both statements select, then the list's own, then its ten user fields.
std::vector<THLReadColumn> HLReportRowColumns(const std::vector<THLReadColumn>& own,
                                              const THLReportUserFieldColumns& userFields);

// A column of the statement a list's mode (a sum-up mode or a grouping) reads a row's key from, as each list's tables
// of its modes hold them.
struct THLReportModeColumn {
    int Mode;
    const char* Column;
};
// The column of the mode in the table; null for a mode the table does not hold (its key is worked out otherwise).
const char* HLReportModeColumn(std::span<const THLReportModeColumn> table, int mode);

// The price settings of the entry's project, main project and user in the current row into the record (a
// THLPriceSettings or a TTimestampRec).
template <class Prices> void HLReadReportPrices(Prices& p, const THLColumnMap& columns, THLDataSet& row) {
    p.GetPriceFromP = static_cast<decltype(p.GetPriceFromP)>(columns.Integer(row, "GetPriceFromP"));
    p.BillingUnitP = columns.Integer(row, "BillingUnitP");
    p.PricePerBillingUnitP = columns.CurrencyValue(row, "PricePerBillingUnitP");
    p.GetPriceFromMP = static_cast<decltype(p.GetPriceFromMP)>(columns.Integer(row, "GetPriceFromMP"));
    p.BillingUnitMP = columns.Integer(row, "BillingUnitMP");
    p.PricePerBillingUnitMP = columns.CurrencyValue(row, "PricePerBillingUnitMP");
    p.BillingUnitUser = columns.Integer(row, "BillingUnitUser");
    p.PricePerBillingUnitUser = columns.CurrencyValue(row, "PricePerBillingUnitUser");
    p.PricePerBillingUnitInternalUser = columns.CurrencyValue(row, "PricePerBillingUnitInternalUser");
}
// The ten user fields of the current row.
std::array<std::string, 10> HLReportUserFields(const THLColumnMap& columns, THLDataSet& row,
                                               const THLReportUserFieldColumns& userFields);
// The name of the price group: "< ohne Preisgruppe >" without one, else the lookup's ("[unbekannt]" without a lookup).
std::string HLReportPricegroupName(const std::string& pricegroupNr,
                                   const std::function<std::string(const std::string& nr)>& name);
// The value as a group key; the empty identifier for an empty value.
std::string HLReportKeyOrEmptyGuid(std::string value);

// The record of that type a node holds; null for a null node or one without such a record.
template <class Rec> Rec* HLReportRecOf(THLTreeNode* node) {
    return node ? std::any_cast<Rec>(&node->Record) : nullptr;
}
template <class Rec> const Rec* HLReportRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<Rec>(&node->Record) : nullptr;
}

// The first node in tree order whose record of that type satisfies the predicate; null when none does.
template <class Rec, class Pred> THLTreeNode* HLFindReportNode(THLTreeNodes& nodes, Pred pred) {
    for (THLTreeNode* node : nodes.All())
        if (const Rec* rec = HLReportRecOf<Rec>(node); rec && pred(*rec, *node)) return node;
    return nullptr;
}

// The summed row of the key (the record's field keyField) among the nodes of the item kind: moved as the last child
// of target when it stands elsewhere (a group left empty goes), or new under target by make(target).
template <class Rec, class Make>
THLTreeNode* HLReportSummedRow(THLTreeNodes& nodes, int itemKind, std::string Rec::*keyField, const std::string& key,
                               THLTreeNode& target, Make make) {
    THLTreeNode* node = HLFindReportNode<Rec>(
        nodes, [&](const Rec& rec, const THLTreeNode&) { return rec.Nodetype == itemKind && rec.*keyField == key; });
    if (!node) return make(target);
    if (node->Parent != &target) HLMoveNodeTo(nodes, *node, target);
    return node;
}

// The names, numbers and colours of the entry's client, project, project type and workgroup, its picture and its
// account mode into a summed row's record.
template <class Rec> void HLReadReportRowNames(Rec& rec, const THLColumnMap& columns, THLDataSet& row) {
    rec.nodeimageindex = columns.Integer(row, "icon");
    rec.accountmode = static_cast<THLAccountMode>(columns.Integer(row, "accountmode"));
    rec.accountable = rec.accountmode == hlamInternalAndExternal;
    rec.parent_project_nr = columns.Text(row, "parent_project_nr");
    rec.client_nr = columns.Text(row, "client_nr");
    rec.clientid = columns.Integer(row, "clientid");
    rec.clientname = columns.Text(row, "clientname");
    rec.mainprojectname = columns.Text(row, "mainprojectname");
    rec.mainprojectnumber = columns.Text(row, "mainprojectnumber");
    rec.projectname = columns.Text(row, "projectname");
    rec.projectnumber = columns.Text(row, "projectnumber");
    rec.projecttype_nr = columns.Text(row, "projecttype_nr");
    rec.projecttypename = columns.Text(row, "typename");
    rec.client_color = columns.Integer(row, "client_color");
    rec.project_color = columns.Integer(row, "project_color");
    rec.created_workgroup_nr = columns.Text(row, "created_workgroup_nr");
}

// Appends the footer row of that kind with the record (its kind and text set here).
template <class Rec> THLTreeNode* HLAddReportFooter(THLTreeNodes& nodes, int kind, Rec rec) {
    THLTreeNode* node = nodes.Root().Add({});
    node->Kind = kind;
    rec.Nodetype = static_cast<decltype(rec.Nodetype)>(kind);
    rec.nodetext = kHLReportFooterText;
    node->Record = std::move(rec);
    return node;
}

// Adds a summed row's minutes and prices to a group (count: the group counts the row) or to the footer: the
// external price only of an accountable row; the currency is the sum's while all rows have the same.
template <class Rec> void HLAddReportAmounts(Rec& sum, const Rec& row, bool count) {
    HLCheckSameCurrency(row.currency_lcid, sum.currency_lcid, sum.issamecurrency);
    if (row.accountable) sum.TotalPriceExtern += row.TotalPriceExtern;
    sum.TotalPriceIntern += row.TotalPriceIntern;
    sum.TotalMinutesNeeded += row.TotalMinutesNeeded;
    if (count) ++sum.totalcount;
}

// The sums of the list's rows. recOf gives a node's record (null for none); reset empties a group's or the footer's
// sums (a group's count of rows is set to 0 here); prepare readies a summed row before it counts (its own profit and
// percentages); add adds a summed row to a group (count: the group counts the row) or to the footer. The footer is
// the first row of the footer kind; the footer's record is returned, null without one.
template <class Rec, class RecOf, class Reset, class Prepare, class Add>
Rec* HLSumUpReportRows(THLTreeNodes& nodes, int footerKind, int itemKind, RecOf recOf, Reset reset, Prepare prepare,
                       Add add) {
    Rec* footer = nullptr;
    for (THLTreeNode* node : nodes.All())
        if (Rec* rec = recOf(node); rec && rec->Nodetype == footerKind) {
            footer = rec;
            break;
        }
    if (footer) reset(*footer);
    for (THLTreeNode* node : nodes.All()) {
        Rec* rec = recOf(node);
        if (!rec || rec->Nodetype == footerKind) continue;
        if (rec->Nodetype != itemKind) {
            reset(*rec);
            rec->totalcount = 0;
            continue;
        }
        prepare(*rec);
        // Groups lie above the row (and above its group); the sums go to both.
        THLTreeNode* up = node->Parent;
        for (int level = 0; level < 2 && up && up != &nodes.Root(); ++level, up = up->Parent)
            if (Rec* group = recOf(up)) add(*group, *rec, true);
        if (footer) add(*footer, *rec, false);
    }
    return footer;
}

} // namespace hl
