/*
 * Gives the list core its workplaces: a statement built from the filters, one node with a typed
 * record for each row, and group nodes by site or department when grouping is on. The kit struct
 * at the end ties definition and kit to one core, and GroupBy() reads the kit's setting, so sort
 * order and parent nodes follow the same switch. BuildSQL supplies the rows, ParentOfRow and
 * FillNode turn them into nodes, and EndRows writes the group texts afterwards. Comparing, styling
 * and the dump work from the record stored on the node, not from its cell texts.
 */
#include "screens/worktimemaster/HLWTWorkplaceList.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/worktimemaster/HLWTMasterTexts.h"
#include "screens/worktimemaster/HLWTOrgLists.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "worktime/WTFuncsCaches.h"

namespace hl {

namespace {

// These texts are at once caption, group key and sort text of the group that collects rows without
// a usable site or department.
const char* const kWithoutSite = "< ohne Standort >";
const char* const kWithoutDepartment = "< ohne Abteilung >";

} // namespace

const TWTWorkplaceNodeRec* HLWorkplaceRecOf(const THLTreeNode* node) {
    return HLWTRecOf<TWTWorkplaceNodeRec>(node);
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
    // The ids are positional, so each must keep its place. The -1 in the sixth slot matches no
    // command of this list, as the enum starts at 0.
    d.Ids = {pmcwpNew,       pmcwpEdit,        pmcwpDelete,
             pmcwpPrint,     pmcwpRefresh,     -1,
             pmcwpExpandAll, pmcwpCollapseAll, pmcwpGroupByOpenPopupmenu};
    // Each entry links a menu command to the value that GroupBy() later compares; the constants of
    // the enum and these pairs must stay in step.
    d.Groupings = {{pmcwpGroupByNone, wtgbwpNone, "&Keine"},
                   {pmcwpGroupByCompanysite, wtgbwpCompanysite, "Standort", HLWTGroupingAlwaysOffered, true},
                   {pmcwpGroupByDepartment, wtgbwpDepartment, "Abteilung"}};
    d.RecordKinds = {ntwpWorkplace};
    d.PrintViewsMenu = true;
    d.ExpandAllBelow = 3;
    return d;
}

THLWTWorkplacesList::THLWTWorkplacesList(TqdHLListCore& core) : THLWTOrgListDefinition(core, 2, true) {
    fCore.Objectname = "Arbeitsplätze";
    fCore.ClassName = "TqdWTTreeWorkplaces";
    // Must match the column alias in BuildSQL, the same value FillNode uses as the node key.
    fCore.KeyField = "workplace_nr";
    fCore.SetTreeGUID("{49529687-AF69-4A15-A31E-A39605AE8196}");
}

std::string THLWTWorkplacesList::GetSQLSortOrder() const {
    const std::string group = GroupBy() == wtgbwpCompanysite  ? "cs.sitename"
                              : GroupBy() == wtgbwpDepartment ? "dp.departmentname"
                                                              : "";
    // The numbers are column positions from DeclareColumns (2 date, 4 site, 5 department), so
    // inserting or moving a column there means changing them here, in CompareNodes and in the
    // order of the values in FillNode.
    return HLWTSortOrder(fCore, group, {{2, "wp.date_opened"}, {4, "cs.sitename"}, {5, "dp.departmentname"}},
                         "wp.workplacename");
}

THLListSQL THLWTWorkplacesList::BuildSQL(const std::string& workplace_nr) const {
    // Both joins are inner ones: a workplace appears only if its site and its department each have
    // a row, so one stored with the empty key needs a matching row under that key. The list read
    // passes an empty workplace_nr; a filled one is for a single workplace.
    return HLWTOrgListSQL(
        {.Select = "select wp.workplace_Nr as workplace_nr, wp.workplacename, wp.department_nr, wp.companysite_nr, "
                   "wp.comment, wp.active, cs.sitename, dp.departmentname, wp.date_opened, wp.date_closed from "
                   "workplaces wp, companysites cs, departments dp where wp.companysite_nr = cs.companysite_nr and "
                   "wp.department_nr = dp.department_nr and wp.storniert is null and wp.workplace_nr <> :emptyguid ",
         .OrderBy = GetSQLSortOrder(),
         .Alias = "wp",
         .SiteColumn = "wp.companysite_nr",
         .MasterSite = MasterCompanysite_nr,
         .SiteList = FilterCompanysite_Nr,
         .Contains = {{"wp.workplacename", "wpname", FilterWorkplacename},
                      {"dp.departmentname", "wpdep", FilterDepartmentname},
                      {"cs.sitename", "wpsite", FilterCompanysitename}},
         .KeyColumn = "wp.workplace_Nr",
         .Key = workplace_nr});
}

void THLWTWorkplacesList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    HLWTDeclareColumns(core, columns,
                       {{"Arbeitsplatzname", 150, 50, 300},
                        {"Aktiv", 60, 40, -1},
                        {"Datum", 140, 80, 400, false},
                        {"Kommentar", 200, 40, -1},
                        {"Standort", 150, 40, -1},
                        {"Abteilung", 150, 40, -1}});
}

THLTreeNode* THLWTWorkplacesList::ParentOfRow(TqdHLListCore& core, THLDataSet& row) {
    if (GroupBy() == wtgbwpNone) return nullptr;
    THLColumnMap columns(row);
    const bool bySite = GroupBy() == wtgbwpCompanysite;
    const std::string nr = columns.Text(row, bySite ? "companysite_nr" : "department_nr");
    std::string name = Trim(columns.Text(row, bySite ? "sitename" : "departmentname"));
    // A blank name and an empty key end in the same group. A department named "  " trims to "" and
    // its workplaces go under "< ohne Abteilung >".
    if (name.empty() || HLCheckGuidEmpty(nr)) name = bySite ? kWithoutSite : kWithoutDepartment;
    THLTreeNodes& nodes = core.ChangingNodes();
    const int kind = bySite ? ntwpCompanysite : ntwpDepartment;
    // The group is found by its name, not its key, so two sites with the same name share one node.
    THLTreeNode* group = HLWTGroupNode(nodes, HLWTGroupKey(name), name, kind);
    // Only the row that first needs the group fills its record; later rows find it filled. A group
    // shared by several keys therefore keeps the key of the first row.
    if (!group->Record.has_value()) {
        TWTWorkplaceNodeRec rec;
        rec.Nodetype = static_cast<TWTWorkplaceNodeType>(kind);
        // A filled groupby is what marks a group record for EndRows and CompareNodes; FillNode
        // leaves it empty on workplaces.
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
    // The name comes from the department cache first. The joined name from the query steps in only
    // if the cache has none and the key is a real one.
    rec.departmentname = WTGetDepartmentName(rec.department_nr);
    if (rec.departmentname.empty() && HLCheckGuidNotEmpty(rec.department_nr))
        rec.departmentname = columns.Text(row, "departmentname");
    // The order must be that of the six columns in DeclareColumns.
    node.Values = {
        HLWTBlank(rec.workplacename), rec.active ? "Ja" : "Nein", HLWTDateRangeText(rec.date_opened, rec.date_closed),
        HLWTBlank(rec.comment),       HLWTBlank(rec.sitename),    HLWTBlank(rec.departmentname)};
    node.Key = rec.workplace_nr;
    node.Kind = ntwpWorkplace;
    node.Record = rec;
}

void THLWTWorkplacesList::EndRows(TqdHLListCore& core) {
    const int first = HLWTFirstVisibleColumn(core);
    for (THLTreeNode* node : core.ChangingNodes().All()) {
        const TWTWorkplaceNodeRec* r = HLWorkplaceRecOf(node);
        // The 6 is the number of declared columns. The text starts at the first visible column, so
        // hiding column 0 does not hide the group's name.
        if (r && !r->groupby.empty()) HLWTSpanningTexts(*node, 6, first, r->groupbytext);
    }
}

int THLWTWorkplacesList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TWTWorkplaceNodeRec* ra = HLWorkplaceRecOf(&a);
    const TWTWorkplaceNodeRec* rb = HLWorkplaceRecOf(&b);
    if (!ra || !rb) return HLCompareNodeValues(a, b, column);
    // Groups sort by name whichever column is clicked.
    if (!ra->groupby.empty() || !rb->groupby.empty()) return HLCompareTextUserLocale(ra->groupby, rb->groupby);
    switch (column) {
    case 0:
        return HLCompareTextUserLocale(ra->workplacename, rb->workplacename);
    case 4:
        return HLCompareTextUserLocale(ra->sitename, rb->sitename);
    case 2:
        // Only the opening day counts, although the cell shows the whole range.
        return HLWTCompareDays(ra->date_opened, rb->date_opened);
    default:
        return 0;
    }
}

std::optional<THLCellStyle> THLWTWorkplacesList::CellStyle(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TWTWorkplaceNodeRec* r = HLWorkplaceRecOf(&node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    // The record kind decides, so both sorts of group look alike.
    if (r->Nodetype != ntwpWorkplace) HLWTGroupStyle(style);
    HLWTCheckedGradient(node, style);
    return style;
}

std::string THLWTWorkplacesList::SelectedWorkplace_Nr() const {
    // Empty when no record is focused, and also on a group row, whose record has no workplace_nr.
    const TWTWorkplaceNodeRec* r = HLWTFocusedRec<TWTWorkplaceNodeRec>(fCore);
    return r ? r->workplace_nr : std::string();
}

bool THLWTWorkplacesList::DeleteByNrInDB(const std::string& workplace_nr) {
    // Without a connection the answer is false and nothing is dereferenced. The row stays in the
    // table, and BuildSQL leaves it out by its "storniert is null" condition.
    return fCore.Connection && WTSoftDeleteRow(*fCore.Connection, "workplaces", "workplace_nr", workplace_nr);
}

THLWTWorkplacesListKit::THLWTWorkplacesListKit(TqdHLListCore& core, const THLUserContext& user)
    : List(core), Kit(core, HLWTWorkplacesDescriptor(), user) {
    // Until this is set GroupBy() answers wtgbwpNone, so it has to come before the first read. The
    // pointers to List and Kit and the captured this mean the struct must stay at its address: do
    // not copy or move it.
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
    return HLWTTreeDump(nodes, [](const THLTreeNode& node) {
        // Indexed by Nodetype, which starts at 1, so the '?' only fills place 0. A new node type
        // needs a letter here, or the index runs past the end.
        static const char kinds[] = {'?', 'W', 'S', 'D'};
        const TWTWorkplaceNodeRec* r = HLWorkplaceRecOf(&node);
        return r ? kinds[r->Nodetype] : '\0';
    });
}

} // namespace hl
