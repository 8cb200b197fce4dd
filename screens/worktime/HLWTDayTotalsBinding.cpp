#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "funcs/HLFuncsRights.h"

#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "screens/worktime/HLWTDayTotalsKit.h"
#include "worktime/WTWorktimestampEdits.h"

#include <algorithm>
#include <any>
#include <initializer_list>
#include <vector>

namespace hl {

THLWTListDescriptor HLWTDayTotalsDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitWorktimetotal;
    d.ObjectName = "Tagesumme";
    d.Article = "die";
    d.ObjectNamePlural = "Tagessummen";
    d.NewMenuCaption = "&Nachtrag";
    d.RightView = hlrights::ViewDayTotals;
    d.RightCreate = hlrights::AddWorktime;
    d.RightEdit = hlrights::EditDayTotals;
    d.RightDelete = hlrights::DeleteDayTotals;
    d.RightExport = hlrights::ExportData;
    d.ExportButton = true;
    d.Ids = {pmcwttNew,       pmcwttEdit,        pmcwttDelete,
             pmcwttPrint,     pmcwttRefresh,     pmcwttExportToExcel,
             pmcwttExpandAll, pmcwttCollapseAll, pmcwttGroupByOpenPopupmenu};
    // the groupings the view mode can show (a week is not grouped by weeks, a month not by years); the month
    // closing only with the workflow
    const auto inModes = [](std::initializer_list<TqdWTTreeWorktimeTotalsViewMode> modes, bool workflow = false) {
        return [modes = std::vector<TqdWTTreeWorktimeTotalsViewMode>(modes), workflow](const THLWTListKit& kit) {
            const auto* days = dynamic_cast<const THLWTDayTotalsKit*>(&kit);
            if (!days) return true;
            if (workflow && !days->Workflow) return false;
            return std::find(modes.begin(), modes.end(), days->Binding().Args.Filter.ViewMode) != modes.end();
        };
    };
    d.Groupings = {{pmcwttGroupByNone, wtgbwttNone, "&Keine"},
                   {pmcwttGroupByUser, wtgbwttUser, "Mitarbeiter", HLWTGroupingAlwaysOffered, true},
                   {pmcwttGroupByWeek, wtgbwttWeek, "Kalenderwoche", inModes({wtvmAll, wtvmMonth, wtvmYear})},
                   {pmcwttGroupByMonth, wtgbwttMonth, "Monat/Jahr", inModes({wtvmAll, wtvmMonth, wtvmYear})},
                   {pmcwttGroupByYear, wtgbwttYear, "Jahr", inModes({wtvmAll, wtvmYear})},
                   {pmcwttGroupByMonthtotalRequest, wtgbwttMonthtotalRequest, "Monatsabschluss",
                    inModes({wtvmAll, wtvmMonth, wtvmYear}, true)}};
    d.RecordKinds = {THLWTDayTotalsListBinding::KindBase + ntwttWorktimetotal};
    return d;
}

void HLWTDayTotalsConnectKit(THLWTListKit& kit, THLWTDayTotalsListBinding& binding, THLADConnection& connection,
                             const THLUserContext& acting) {
    kit.DeleteEntryText = [](const THLTreeNode& node) { return node.Value(wtdtcDate); };
    kit.DeleteInDB = [&binding, &connection, &acting](const std::string& key) {
        const TWorktimetotalRec* day = binding.Model.FindByNr(key);
        if (!day || day->InClosedMonth()) return false;
        if (day->user_nr != acting.UserNr && binding.Args.Filter.MasterUser_Nr != acting.UserNr &&
            !HLUserHasRightByRules(acting, hlrights::DeleteWorktimeOfOthers))
            return false;
        if (!WTCancelDayTotal(connection, acting, key)) return false;
        binding.Model.RemoveDay(key);
        binding.Model.RecalcGroupSum(Date());
        return true;
    };
}

const TWorktimetotalRec* THLWTDayTotalsListBinding::RecordOf(const THLTreeNode& node) {
    return std::any_cast<TWorktimetotalRec>(&node.Record);
}

THLWTDayTotalsCellContext THLWTDayTotalsListBinding::CellContext(const TqdHLListCore& list) const {
    THLWTDayTotalsCellContext ctx;
    ctx.Decimal = HLWTHasOption(Args.Filter.OptionsExt, wtoewttDisplayTimesDecimal);
    ctx.Today = Date();
    ctx.FirstVisibleColumn = std::max(HLFirstVisibleColumn(list.Columns()), 0);
    ctx.Lookups = Args.Lookups;
    return ctx;
}

void THLWTDayTotalsListBinding::DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) {
    for (int c = 0; c < wtdtcColumnCount; ++c) {
        const THLWTDayTotalsColumnDef& d = HLWTDayTotalsColumn(c);
        HLAddColumn(columns, d.Caption, d.Width, d.MinWidth, d.MaxWidth > 0 ? d.MaxWidth : -1,
                    HLWTDayTotalsColumnVisible(c, Available, Workflow), hlcaLeft, 0, std::string(), list.Dpi);
    }
}

void THLWTDayTotalsListBinding::TakeWorkgroupSwitches(const TqdHLListCore& list) {
    const THLWorkgroupSettings workgroups = HLWorkgroupSettingsOf(HLContextSystemSettings(list.UsedContext()));
    Args.Filter.WorkgroupsActive = workgroups.Active;
    Args.Filter.MultiWorkgroup = workgroups.Multi();
}

THLListSQL THLWTDayTotalsListBinding::BuildSQL(const TqdHLListCore& list) {
    TakeWorkgroupSwitches(list);
    TDateTime from = 0, till = 0;
    static const THLUserContext nobody;
    return HLWTDayTotalsBuildSQL(Args.Filter, Args.User ? *Args.User : nobody, std::string(), from, till,
                                 list.Connection ? list.Connection->GetDatabaseType() : HLDBMainKind());
}

bool THLWTDayTotalsListBinding::Read(TqdHLListCore& list, const std::string& guid) {
    TakeWorkgroupSwitches(list);
    if (!list.Connection || !HLWTDayTotalsRead(*list.Connection, Args, Model, &LastSQL)) return false;
    return Show(list, guid);
}

bool THLWTDayTotalsListBinding::Show(TqdHLListCore& list, const std::string& guid) {
    // One row a node in tree order: the group row, its shown days; the total row last.
    fOrder.clear();
    for (const THLWTDayTotals::Group& g : Model.Groups) {
        const bool grouped = g.Row.Nodetype != ntwttWorktimetotal;
        if (grouped) fOrder.push_back(&g.Row);
        for (const TWorktimetotalRec& d : g.Days)
            if (!d.filtered) fOrder.push_back(&d);
    }
    if (Model.HasFooter) fOrder.push_back(&Model.Footer);
    THLMemTable rows;
    rows.AddFieldDef("n", TFieldType::ftInteger);
    rows.CreateDataSet();
    for (std::size_t i = 0; i < fOrder.size(); ++i) {
        rows.Append();
        rows.FieldByName("n").SetValue(Variant(static_cast<std::int64_t>(i)));
        rows.Post();
    }
    rows.First();
    return list.ReadRows(rows, guid);
}

void THLWTDayTotalsListBinding::BeginRows(TqdHLListCore&) {
    fGroup = nullptr;
    fRow = nullptr;
}

THLTreeNode* THLWTDayTotalsListBinding::ParentOfRow(TqdHLListCore&, THLDataSet& row) {
    const auto n = static_cast<std::size_t>(row.FieldByName("n").AsInteger());
    fRow = n < fOrder.size() ? fOrder[n] : nullptr;
    if (!fRow || !fRow->IsDay()) return nullptr;
    return fGroup;
}

void THLWTDayTotalsListBinding::FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet&) {
    if (!fRow) return;
    const TWorktimetotalRec& r = *fRow;
    node.Kind = KindBase + r.Nodetype;
    node.Key = r.IsDay() ? r.worktimetotal_nr : r.Nodetype == ntwttFooter ? std::string() : "grp:" + r.groupby;
    node.ImageIndex = r.nodeimageindex;
    const THLWTDayTotalsCellContext ctx = CellContext(list);
    node.Values.resize(wtdtcColumnCount);
    node.StaticTexts.resize(wtdtcColumnCount);
    for (int c = 0; c < wtdtcColumnCount; ++c) {
        node.Values[c] = HLWTDayTotalsCellText(r, c, ctx);
        node.StaticTexts[c] = HLWTDayTotalsStaticText(r, c, ctx);
    }
    node.Record = r;
    if (r.Nodetype == ntwttFooter)
        fGroup = nullptr;
    else if (!r.IsDay())
        fGroup = &node;
}

void THLWTDayTotalsListBinding::EndRows(TqdHLListCore& list) {
    // Few groups or a search: every group open.
    auto& top = list.ChangingNodes().Root().Children;
    int groups = 0;
    for (auto& n : top) groups += !n->Children.empty();
    if (groups < 3 || !Args.Filter.FilterText.empty())
        for (auto& n : top) n->Expanded = !n->Children.empty();
    fOrder.clear();
    fRow = nullptr;
    fGroup = nullptr;
}

std::optional<THLCellStyle> THLWTDayTotalsListBinding::CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                                                 int column) const {
    const TWorktimetotalRec* r = RecordOf(node);
    if (!r) return std::nullopt;
    THLWTDayTotalsLookContext ctx;
    ctx.Options = Args.Filter.OptionsExt;
    ctx.Today = Date();
    ctx.Focused = node.Focused;
    ctx.ReadOnly = list.ReadOnly;
    ctx.MayEditAbsence = MayEditAbsence;
    THLCellStyle style = HLWTDayTotalsCellStyle(HLWTDayTotalsLook(*r, column, ctx), node.StaticText(column));
    // The row's picture is a button picture, shown only in the first visible column.
    const bool picture = node.ImageIndex >= 0 && column == HLFirstVisibleColumn(list.Columns());
    style.ImageList = picture ? hlciButtons : hlciNone;
    style.ImageIndex = picture ? node.ImageIndex : -1;
    return style;
}

std::optional<std::string> THLWTDayTotalsListBinding::Hint(const TqdHLListCore& list, const THLTreeNode& node,
                                                           int column) const {
    const TWorktimetotalRec* r = RecordOf(node);
    if (!r) return std::nullopt;
    return HLWTDayTotalsHint(*r, column, CellContext(list), nullptr);
}

int THLWTDayTotalsListBinding::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TWorktimetotalRec *ra = RecordOf(a), *rb = RecordOf(b);
    if (!ra || !rb) return HLCompareNodeValues(a, b, column);
    return HLWTDayTotalsCompare(*ra, *rb, column, false);
}

bool THLWTDayTotalsListBinding::HasFilter() const {
    const THLWTDayTotalsFilter& f = Args.Filter;
    return !f.FilterText.empty() || f.FilterStatus != wtfswttAll || f.FilterDate != hlfdDateAll;
}

} // namespace hl
