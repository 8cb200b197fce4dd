#include "screens/worktimemaster/HLWTWorkplaceList.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/worktimemaster/HLWTOrgLists.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "worktime/WTFuncsCaches.h"

#include <functional>

namespace hl {

namespace {

const char* const kWithoutSite = "< ohne Standort >";
const char* const kWithoutDepartment = "< ohne Abteilung >";

} // namespace

const TWTWorkplaceNodeRec* HLWorkplaceRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TWTWorkplaceNodeRec>(&node->Record) : nullptr;
}

THLWTListDescriptor HLWTWorkplacesDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitWorkplace;
    d.ObjectName = "Arbeitsplatz";
    d.Article = "den";
    d.ObjectNamePlural = "Arbeitsplätze";
    d.NewMenuCaption = "&Neuer Arbeitsplatz";
    d.RightView = hlrights::ViewWorkplace;
    d.RightCreate = hlrights::NewWorkplace;
    d.RightEdit = hlrights::EditWorkplace;
    d.RightDelete = hlrights::DeleteWorkplace;
    d.Ids = {pmcwpNew,       pmcwpEdit,        pmcwpDelete,
             pmcwpPrint,     pmcwpRefresh,     -1,
             pmcwpExpandAll, pmcwpCollapseAll, pmcwpGroupByOpenPopupmenu};
    d.Groupings = {{pmcwpGroupByNone, wtgbwpNone, "&Keine", nullptr},
                   {pmcwpGroupByCompanysite, wtgbwpCompanysite, "Standort", nullptr, true},
                   {pmcwpGroupByDepartment, wtgbwpDepartment, "Abteilung", nullptr}};
    d.RecordKinds = {ntwpWorkplace};
    d.PrintViewsMenu = true;
    d.ExpandAllBelow = 3;
    return d;
}

THLWTWorkplacesList::THLWTWorkplacesList(TqdHLListCore& core) : fCore(core) {
    fCore.Objectname = "Arbeitsplätze";
    fCore.ClassName = "TqdWTTreeWorkplaces";
    fCore.KeyField = "workplace_nr";
    fCore.SetTreeGUID("{49529687-AF69-4A15-A31E-A39605AE8196}");
}

std::string THLWTWorkplacesList::GetSQLSortOrder() const {
    const std::string group = GroupBy() == wtgbwpCompanysite  ? "cs.sitename"
                              : GroupBy() == wtgbwpDepartment ? "dp.departmentname"
                                                              : "";
    std::string field;
    switch (fCore.Header().SortColumn) {
    case 2:
        field = "wp.date_opened";
        break;
    case 4:
        field = "cs.sitename";
        break;
    case 5:
        field = "dp.departmentname";
        break;
    default:
        field = "wp.workplacename";
        break;
    }
    return AddOrderByField(group, field, fCore.Header().SortDirection);
}

THLListSQL THLWTWorkplacesList::BuildSQL(const std::string& workplace_nr) const {
    THLListSQL sql;
    sql.SQL = SQLSetOrderBy(
        "select wp.workplace_Nr as workplace_nr, wp.workplacename, wp.department_nr, wp.companysite_nr, wp.comment, "
        "wp.active, cs.sitename, dp.departmentname, wp.date_opened, wp.date_closed from workplaces wp, companysites "
        "cs, departments dp where wp.companysite_nr = cs.companysite_nr and wp.department_nr = dp.department_nr and "
        "wp.storniert is null and wp.workplace_nr <> :emptyguid ",
        GetSQLSortOrder());
    THLDBParams& p = sql.Params;
    if (HLCheckGuidNotEmpty(MasterCompanysite_nr)) {
        p.Add("wpmaster", Variant(MasterCompanysite_nr));
        HLSQLAddCondition(sql, "wp.companysite_nr = :wpmaster ");
    }
    HLWTAddContains(sql, "wp.workplacename", "wpname", FilterWorkplacename);
    HLWTAddContains(sql, "dp.departmentname", "wpdep", FilterDepartmentname);
    HLWTAddContains(sql, "cs.sitename", "wpsite", FilterCompanysitename);
    if (!FilterCompanysite_Nr.empty())
        HLSQLAddCondition(sql, HLSQLGuidListCondition("wp.companysite_nr", FilterCompanysite_Nr, "wpsites", p));
    HLWTAddBoundCondition(sql, "wp.workplace_Nr = :wpone ", "wpone", workplace_nr);
    return sql;
}

void THLWTWorkplacesList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    columns.clear();
    HLAddColumn(columns, "Arbeitsplatzname", 150, 50, 300, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Aktiv", 60, 40, -1, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Datum", 140, 80, 400, false, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Kommentar", 200, 40, -1, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Standort", 150, 40, -1, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Abteilung", 150, 40, -1, true, hlcaLeft, 0, "", core.Dpi);
}

THLTreeNode* THLWTWorkplacesList::ParentOfRow(TqdHLListCore& core, THLDataSet& row) {
    if (GroupBy() == wtgbwpNone) return nullptr;
    THLColumnMap columns(row);
    const bool bySite = GroupBy() == wtgbwpCompanysite;
    const std::string nr = columns.Text(row, bySite ? "companysite_nr" : "department_nr");
    std::string name = Trim(columns.Text(row, bySite ? "sitename" : "departmentname"));
    if (name.empty() || HLCheckGuidEmpty(nr)) name = bySite ? kWithoutSite : kWithoutDepartment;
    THLTreeNodes& nodes = core.ChangingNodes();
    const int kind = bySite ? ntwpCompanysite : ntwpDepartment;
    THLTreeNode* group = HLWTGroupNode(nodes, HLWTGroupKey(name), name, kind);
    if (!group->Record.has_value()) {
        TWTWorkplaceNodeRec rec;
        rec.Nodetype = static_cast<TWTWorkplaceNodeType>(kind);
        rec.groupby = rec.groupbytext = name;
        (bySite ? rec.companysite_nr : rec.department_nr) = nr;
        (bySite ? rec.sitename : rec.departmentname) = name;
        group->Record = rec;
    }
    return group;
}

void THLWTWorkplacesList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    THLColumnMap columns(row);
    TWTWorkplaceNodeRec rec;
    rec.workplace_nr = columns.Text(row, "workplace_nr");
    rec.workplacename = columns.Text(row, "workplacename");
    rec.date_opened = columns.Field(row, "date_opened").AsDateTime();
    rec.date_closed = columns.Field(row, "date_closed").AsDateTime();
    rec.comment = columns.Text(row, "comment");
    rec.companysite_nr = columns.Text(row, "companysite_nr");
    rec.sitename = columns.Text(row, "sitename");
    rec.department_nr = columns.Text(row, "department_nr");
    rec.active = columns.Integer(row, "active") == 1;
    rec.departmentname = WTGetDepartmentName(rec.department_nr);
    if (rec.departmentname.empty() && HLCheckGuidNotEmpty(rec.department_nr))
        rec.departmentname = columns.Text(row, "departmentname");
    const auto blank = [](const std::string& s) { return s.empty() ? std::string(" ") : s; };
    node.Values = {
        blank(rec.workplacename), rec.active ? "Ja" : "Nein", HLWTDateRangeText(rec.date_opened, rec.date_closed),
        blank(rec.comment),       blank(rec.sitename),        blank(rec.departmentname)};
    node.Key = rec.workplace_nr;
    node.Kind = ntwpWorkplace;
    node.Record = rec;
}

void THLWTWorkplacesList::EndRows(TqdHLListCore& core) {
    const int first = HLWTFirstVisibleColumn(core);
    for (THLTreeNode* node : core.ChangingNodes().All()) {
        const TWTWorkplaceNodeRec* r = HLWorkplaceRecOf(node);
        if (!r || r->groupby.empty()) continue;
        node->Values.assign(6, std::string());
        node->Values[static_cast<std::size_t>(first)] = r->groupbytext;
        node->StaticTexts.assign(6, std::string());
        if (!node->Children.empty())
            node->StaticTexts[static_cast<std::size_t>(first)] = "(" + std::to_string(node->Children.size()) + ")";
    }
}

int THLWTWorkplacesList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TWTWorkplaceNodeRec* ra = HLWorkplaceRecOf(&a);
    const TWTWorkplaceNodeRec* rb = HLWorkplaceRecOf(&b);
    if (!ra || !rb) return HLCompareNodeValues(a, b, column);
    if (!ra->groupby.empty() || !rb->groupby.empty()) return HLCompareTextUserLocale(ra->groupby, rb->groupby);
    switch (column) {
    case 0:
        return HLCompareTextUserLocale(ra->workplacename, rb->workplacename);
    case 4:
        return HLCompareTextUserLocale(ra->sitename, rb->sitename);
    case 2:
        return HLWTCompareDays(ra->date_opened, rb->date_opened);
    default:
        return 0;
    }
}

std::optional<THLCellStyle> THLWTWorkplacesList::CellStyle(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TWTWorkplaceNodeRec* r = HLWorkplaceRecOf(&node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    if (r->Nodetype != ntwpWorkplace) {
        style.FontColor = kHLWTGroupColor;
        style.FontStyle = THLFontStyles{fsBold};
    }
    HLWTCheckedGradient(node, style);
    return style;
}

std::optional<std::string> THLWTWorkplacesList::Hint(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    return TruncateText(node.Value(static_cast<std::size_t>(column < 0 ? 0 : column)), 1000);
}

std::string THLWTWorkplacesList::SelectedWorkplace_Nr() const {
    const TWTWorkplaceNodeRec* r =
        HLWorkplaceRecOf(fCore.FocusedKey().empty() ? nullptr : fCore.Nodes().Find(fCore.FocusedKey()));
    return r ? r->workplace_nr : std::string();
}

bool THLWTWorkplacesList::DeleteByNrInDB(const std::string& workplace_nr) {
    THLDBParams p;
    p.Add("wp", Variant(workplace_nr));
    return HLDBExecSql(fCore.Connection,
                       "update workplaces set storniert = :now , lastchange = :utcnow  , storniertvon_nr = :hluser_nr "
                       "where workplace_nr = :wp and storniert is null",
                       p, true);
}

THLWTWorkplacesListKit::THLWTWorkplacesListKit(TqdHLListCore& core, const THLUserContext& user)
    : List(core), Kit(core, HLWTWorkplacesDescriptor(), user) {
    List.Kit = &Kit;
    core.SetDefinition(&List);
    Kit.DisplayDataWithoutMaster = true;
    Kit.DeleteInDB = [this](const std::string& nr) { return List.DeleteByNrInDB(nr); };
    Kit.DeleteEntryText = [](const THLTreeNode& node) {
        const TWTWorkplaceNodeRec* r = HLWorkplaceRecOf(&node);
        return r ? r->workplacename : std::string();
    };
    Kit.Register();
}

std::string HLWTWorkplacesTreeDump(const THLTreeNodes& nodes) {
    std::string out;
    const std::function<void(const THLTreeNode&, int)> walk = [&](const THLTreeNode& parent, int depth) {
        for (const auto& child : parent.Children) {
            const TWTWorkplaceNodeRec* r = HLWorkplaceRecOf(child.get());
            if (!r) continue;
            static const char kinds[] = {'?', 'W', 'S', 'D'};
            std::string first, stat;
            for (const std::string& v : child->Values)
                if (!v.empty()) {
                    first = v;
                    break;
                }
            for (const std::string& s : child->StaticTexts)
                if (!s.empty()) stat = " " + s;
            out +=
                std::string(static_cast<std::size_t>(depth) * 2, ' ') + kinds[r->Nodetype] + " " + first + stat + "\n";
            walk(*child, depth + 1);
        }
    };
    walk(nodes.Root(), 0);
    return out;
}

} // namespace hl
