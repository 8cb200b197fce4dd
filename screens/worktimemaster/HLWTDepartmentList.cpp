/*
 * Reads departments with their sites from the database and keeps them as a tree: optional site
 * groups, departments below them, and optional employee rows below those. Each node carries a
 * TWTDepartmentNodeRec, from which texts, sorting, styles and the selection getters are derived. A
 * full read goes through ParentOfRow, FillNode and EndRows, while AddDepartmentEntry refreshes one
 * department by the same GroupRow and Fill. Column positions are shared by DeclareColumns,
 * SetTexts, CompareNodes and GetSQLSortOrder, so they have to be changed together. Employee rows
 * hold their department's number as well, which matters for every search by number.
 */
#include "screens/worktimemaster/HLWTDepartmentList.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "screens/worktimemaster/HLWTMasterTexts.h"
#include "screens/worktimemaster/HLWTOrgLists.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"

namespace hl {

// Null for a null node and also for a node whose record is of another type, because the pointer
// form of any_cast does not throw. Callers test the result.
TWTDepartmentNodeRec* HLDepartmentRecOf(THLTreeNode* node) {
    return node ? std::any_cast<TWTDepartmentNodeRec>(&node->Record) : nullptr;
}
const TWTDepartmentNodeRec* HLDepartmentRecOf(const THLTreeNode* node) {
    return HLWTRecOf<TWTDepartmentNodeRec>(node);
}

THLWTDepartmentsList::THLWTDepartmentsList(TqdHLListCore& core, std::shared_ptr<const THLDesktopContext> context)
    : THLWTOrgListDefinition(core, 3, true), fContext(std::move(context)) {
    fCore.Objectname = "Abteilungen";
    fCore.ClassName = "TqdWTTreeDepartments";
    fCore.KeyField = "department_nr";
    // The GUID names the section in which grouping and employee display are stored per user;
    // another value would leave the saved settings unread.
    fCore.SetTreeGUID("{79A0E736-51ED-48BC-B867-E5707D2FFEBC}");
}

bool THLWTDepartmentsList::HasRight(const std::string& right) const {
    return HLContextHasRight(fContext, right);
}
THLADConnection* THLWTDepartmentsList::C() const {
    return HLContextConnection(fContext, fCore.Connection);
}
// The day against which employments are tested. The count and the employee rows both take it from
// here, so they use the same notion of current.
TDateTime THLWTDepartmentsList::TodayDate() const {
    return Today();
}

// When grouped, the site name is handed over as the leading order so that departments of one site
// arrive together. The numbers are column positions: 3 is the date column, 5 the site.
std::string THLWTDepartmentsList::GetSQLSortOrder() const {
    return HLWTSortOrder(fCore, Grouped() ? "cs.sitename" : "", {{3, "dp.date_opened"}, {5, "cs.sitename"}},
                         "dp.departmentname");
}

// With an empty number this is the statement of the whole list, with a number that of one
// department. The join on the site drops a department whose site row does not exist. Every column
// that Fill and GroupRow read must be in the select list.
THLListSQL THLWTDepartmentsList::BuildSQL(const std::string& department_nr) const {
    return HLWTOrgListSQL(
        {.Select = "select dp.department_nr, dp.companysite_nr, dp.comment, dp.departmentname, dp.supervisor_nr, "
                   "dp.supervisor2_nr, dp.active, cs.sitename ,dp.date_opened,dp.date_closed from departments dp, "
                   "companysites cs  where dp.storniert is null and dp.companysite_nr = cs.companysite_nr and "
                   "dp.department_nr <> :emptyguid ",
         .OrderBy = GetSQLSortOrder(),
         .Alias = "dp",
         .SiteColumn = "dp.companysite_nr",
         .MasterSite = MasterCompanysite_nr,
         .SiteList = FilterCompanysite_Nr,
         .Contains = {{"dp.departmentname", "dpname", FilterDepartmentname},
                      {"cs.sitename", "dpsite", FilterCompanysitename}},
         .KeyColumn = "dp.department_nr",
         .Key = department_nr});
}

// The order here defines the column numbers used elsewhere, 0 for the name up to 6 for the
// employee count. The date column is declared with a fixed false instead of depending on
// ColumnsAvailable.
void THLWTDepartmentsList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    HLWTDeclareColumns(core, columns,
                       {{"Abteilungsname", 150, 50, 300, ColumnsAvailable.Contains(wtdpcDepartmentname)},
                        {"Vorgesetzter", 120, 40, -1, ColumnsAvailable.Contains(wtdpcSupervisor)},
                        {"Aktiv", 60, 40, -1, ColumnsAvailable.Contains(wtdpcActive)},
                        {"Datum", 140, 80, 400, false},
                        {"Kommentar", 200, 40, -1, ColumnsAvailable.Contains(wtdpcComment)},
                        {"Standort", 150, 40, -1, ColumnsAvailable.Contains(wtdpcCompanysite)},
                        {"Mitarbeiter", 80, 40, 100, ColumnsAvailable.Contains(wtdpcUsercount)}});
}

bool THLWTDepartmentsList::Read(TqdHLListCore& core, const std::string& guid) {
    // Without a master site the list stays empty unless it may show data without one; old rows are
    // cleared so that those of a former site do not remain.
    if (!HLCheckGuidNotEmpty(MasterCompanysite_nr) && !DisplayDataWithoutMaster) {
        HLWTClearList(core);
        return false;
    }
    // The focused department is remembered before the read, which rebuilds the rows.
    const std::string key = guid.empty() ? SelectedDepartment_Nr() : guid;
    const bool ok = core.ReadPlain(key);
    HLWTExpandAfterRead(core, 2, !FilterDepartmentname.empty());
    if (!key.empty()) SetSelectedDepartment_Nr(key);
    // When nothing has the focus and Count() is 1, the first top-level row gets it; in a grouped
    // list that is the site row.
    if (core.FocusedKey().empty() && Count() == 1 && !core.Nodes().Empty())
        core.SetFocusedKey(core.Nodes().Root().Children.front()->Key);
    return ok;
}

// Nothing to prepare: GroupRow creates each site group when the first department needs it.
void THLWTDepartmentsList::BeginRows(TqdHLListCore&) {}

// Finds or creates the site group of a row; null when the list is not grouped. Groups are matched
// by name, not number, so two sites of the same name share one group, which keeps the site number
// of the row that created it. Departments with an empty site number or name gather under the text
// for no site.
THLTreeNode* THLWTDepartmentsList::GroupRow(THLTreeNodes& nodes, const std::string& companysite_nr,
                                            const std::string& sitename) {
    if (!Grouped()) return nullptr;
    const bool none = HLCheckGuidEmpty(companysite_nr);
    const std::string group = sitename.empty() || none ? std::string(kWTWithoutSite) : sitename;
    for (auto& child : nodes.Root().Children)
        if (const TWTDepartmentNodeRec* r = HLDepartmentRecOf(child.get());
            r && r->Nodetype != ntdpDepartment && r->Nodetype != ntdpUser && r->groupby == group)
            return child.get();
    THLTreeNode* node = nodes.Root().Add({}, HLWTGroupKey(group));
    TWTDepartmentNodeRec rec;
    rec.Nodetype = ntdpCompanysite;
    rec.companysite_nr = companysite_nr;
    rec.sitename = none ? std::string(kWTWithoutSite) : group;
    rec.groupbytext = rec.sitename;
    rec.groupby = group;
    node->Kind = ntdpCompanysite;
    node->Record = rec;
    // Gives the new group a text at once; EndRows sets it again when its children are known.
    SetTexts(*node);
    return node;
}

// A null result stands for the top level in an ungrouped list. The group is looked up in the nodes
// being changed, as it may have to be added there.
THLTreeNode* THLWTDepartmentsList::ParentOfRow(TqdHLListCore& core, THLDataSet& row) {
    THLColumnMap columns(row);
    return GroupRow(core.ChangingNodes(), columns.Text(row, "companysite_nr"), columns.Text(row, "sitename"));
}

void THLWTDepartmentsList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    Fill(node, row);
}

// Builds a department's record from the query row, for the full read and the single refresh alike.
// It runs further queries per row, so the cost of a read grows with the number of departments.
void THLWTDepartmentsList::Fill(THLTreeNode& node, THLDataSet& row) {
    THLColumnMap columns(row);
    const auto text = [&](const char* name) { return columns.Text(row, name); };
    TWTDepartmentNodeRec rec;
    rec.Nodetype = ntdpDepartment;
    rec.department_nr = text("department_nr");
    rec.departmentname = text("departmentname");
    rec.date_opened = columns.Field(row, "date_opened").AsDateTime();
    rec.date_closed = columns.Field(row, "date_closed").AsDateTime();
    rec.active = columns.Integer(row, "active") == 1;
    rec.companysite_nr = text("companysite_nr");
    rec.sitename = text("sitename");
    rec.supervisor_nr = text("supervisor_nr");
    rec.supervisor2_nr = text("supervisor2_nr");
    rec.comment = text("comment");
    THLADConnection* c = C();
    rec.supervisorname =
        HLWTSupervisorNames(HLContextUser(fCore.UsedContext()), rec.supervisor_nr, rec.supervisor2_nr, c);
    // Without a connection the count keeps the record's initial value.
    if (c) {
        THLDBParams p;
        p.Add("dp", Variant(rec.department_nr));
        p.SetDateTime("dpday", TodayDate());
        // Counts employments, not people, with both ends inclusive: one from 1 March to 31 March
        // counts on 31 March and no longer on 1 April. A user with two current employments here
        // counts twice.
        rec.usercount = HLDBOpenSQLFieldValue<int>(
            c,
            "select count(*) from employments em where storniert is null and department_nr = :dp and em.date_start "
            "<= :dpday and (em.date_end is null or em.date_end >= :dpday)",
            p, std::string(), 0, true);
    }
    node.Key = rec.department_nr;
    node.Kind = ntdpDepartment;
    node.Record = rec;
    // Old employee rows go first, otherwise refreshing an existing node would list them twice. The
    // record must already be stored, because AddEmployees takes the department number from it.
    node.Children.clear();
    if (OptionsExt.Contains(wtoedpShowUsers)) AddEmployees(node);
    SetTexts(node);
}

// Adds the employee rows below a filled department. Unlike the employee count, it skips inactive
// and cancelled users and lists each user once, so the two numbers can differ.
void THLWTDepartmentsList::AddEmployees(THLTreeNode& department) {
    THLADConnection* c = C();
    const TWTDepartmentNodeRec* dep = HLDepartmentRecOf(&department);
    if (!c || !dep) return;
    // Every user with a current employment in the department, once: on MS SQL Server only the one with the
    // latest start, as that kind's selection keeps it.
    const bool mssql = c->GetDatabaseType() == hldbMSSQL;
    const std::string current = " em.storniert is null and em.department_nr = :dp and em.date_start <= :dpday and "
                                "(em.date_end is null or em.date_end >= :dpday)";
    // The text goes into an "in (...)" subquery; SQL Server accepts an "order by" there only
    // together with "top".
    const std::string sub =
        mssql ? "select top 1 em.user_nr from employments em where" + current + " order by em.date_start desc"
              : "select distinct em.user_nr from employments em where" + current;
    THLDBParams p;
    p.Add("dp", Variant(dep->department_nr));
    p.SetDateTime("dpday", TodayDate());
    const std::string department_nr = dep->department_nr;
    THLDBQueryPtr q = HLDBOpenSql(c,
                                  "select u.user_nr, u.firstname,u.lastname, u.persnr,  u.nickname,u.title from users "
                                  "u where u.active <> 0 and u.storniert is null and u.user_nr in (" +
                                      sub + ") order by u.lastname, u.firstname",
                                  p, true);
    // The query pointer is tested on each pass, so a missing result simply adds no rows.
    for (; q && !q->Eof(); q->Next()) {
        TWTDepartmentNodeRec rec;
        rec.Nodetype = ntdpUser;
        rec.department_nr = department_nr;
        rec.user_nr = q->FieldByName("user_nr").AsString();
        rec.username = HLBuildUsername(HLContextUser(fCore.UsedContext()), q->FieldByName("firstname").AsString(),
                                       q->FieldByName("lastname").AsString(), q->FieldByName("title").AsString(),
                                       q->FieldByName("nickname").AsString(), q->FieldByName("persnr").AsInteger(),
                                       rec.user_nr, false, false);
        // The key joins both numbers so that it stays unique when a user works in two departments:
        // user U in D1 and D2 gives "D1/U" and "D2/U". The texts are left to the SetTexts pass of
        // the caller.
        THLTreeNode* node = department.Add({}, department_nr + "/" + rec.user_nr);
        node->Kind = ntdpUser;
        node->Record = rec;
    }
}

// Derives the shown texts from the record, the children and the first visible column. It can be
// repeated at will and has to be whenever one of these changes.
void THLWTDepartmentsList::SetTexts(THLTreeNode& node) const {
    const TWTDepartmentNodeRec* r = HLDepartmentRecOf(&node);
    if (!r) return;
    const int first = HLWTFirstVisibleColumn(fCore);
    switch (r->Nodetype) {
    case ntdpCompanysite:
    case ntdpMasterGroup:
        HLWTSpanningTexts(node, 7, first, r->groupbytext);
        break;
    case ntdpUser:
        HLWTSpanningTexts(node, 7, first, r->username);
        break;
    case ntdpDepartment:
        node.Values = {r->departmentname,
                       HLWTBlank(r->supervisorname),
                       r->active ? "Ja" : "Nein",
                       HLWTDateRangeText(r->date_opened, r->date_closed),
                       HLWTBlank(r->comment),
                       HLWTBlank(r->sitename),
                       r->usercount == 0 ? " " : std::to_string(r->usercount)};
        // Must follow the assignment above, which replaces all values of the row.
        HLWTChildCountText(node, 7, first);
        break;
    }
}

// Texts are set again for all nodes because the number of children is only final after the last
// row; the employee rows get theirs here for the first time.
void THLWTDepartmentsList::EndRows(TqdHLListCore& core) {
    for (THLTreeNode* node : core.ChangingNodes().All()) SetTexts(*node);
}

// Compares by the record where the text would sort wrongly: as text "10" comes before "9", and
// dates would go by their first digits. Columns 1, 2 and 4 compare as equal, so sorting by them
// sets no order between rows.
int THLWTDepartmentsList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TWTDepartmentNodeRec* ra = HLDepartmentRecOf(&a);
    const TWTDepartmentNodeRec* rb = HLDepartmentRecOf(&b);
    if (!ra || !rb) return HLCompareNodeValues(a, b, column);
    switch (column) {
    case 0:
    case 5:
        return HLCompareTextUserLocale(a.Value(static_cast<std::size_t>(column)),
                                       b.Value(static_cast<std::size_t>(column)));
    case 3:
        // Only the opening date counts; the closing date shown in the same cell is ignored.
        return HLWTCompareDays(ra->date_opened, rb->date_opened);
    case 6:
        return ra->usercount < rb->usercount ? -1 : ra->usercount > rb->usercount ? 1 : 0;
    default:
        return 0;
    }
}

// Departments turn bold only while employee rows are shown, to stand out from them. The gradient
// for checked rows comes last, on top of the row type's style.
std::optional<THLCellStyle> THLWTDepartmentsList::CellStyle(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TWTDepartmentNodeRec* r = HLDepartmentRecOf(&node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    if (r->Nodetype == ntdpCompanysite || r->Nodetype == ntdpMasterGroup)
        HLWTGroupStyle(style);
    else if (r->Nodetype == ntdpDepartment && OptionsExt.Contains(wtoedpShowUsers)) {
        style.FontStyle = THLFontStyles{fsBold};
    }
    HLWTCheckedGradient(node, style);
    return style;
}

// Has to agree with SetTexts, which gives just these rows one spanning text in place of column
// values.
bool THLWTDepartmentsList::SpansRow(const THLTreeNode& node) const {
    const TWTDepartmentNodeRec* r = HLDepartmentRecOf(&node);
    return r && r->Nodetype != ntdpDepartment;
}

// Counts rows with a department number. Site groups have none, but employee rows do: one
// department with three employees shown gives 4.
int THLWTDepartmentsList::Count() const {
    int n = 0;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TWTDepartmentNodeRec* r = HLDepartmentRecOf(node); r && !r->department_nr.empty()) ++n;
    return n;
}

// Null when no row with a record is focused. Do not keep the pointer across a read, which rebuilds
// the rows.
const TWTDepartmentNodeRec* THLWTDepartmentsList::SelectedData() const {
    return HLWTFocusedRec<TWTDepartmentNodeRec>(fCore);
}
// An employee row answers with its department, a site group with an empty string.
std::string THLWTDepartmentsList::SelectedDepartment_Nr() const {
    const TWTDepartmentNodeRec* r = SelectedData();
    return r ? r->department_nr : std::string();
}
// Works on site groups and departments; for an employee row it is empty, as such a record holds no
// site number.
std::string THLWTDepartmentsList::SelectedCompanysite_Nr() const {
    const TWTDepartmentNodeRec* r = SelectedData();
    return r && r->Nodetype != ntdpUser ? r->companysite_nr : std::string();
}
std::string THLWTDepartmentsList::SelectedUser_Nr() const {
    const TWTDepartmentNodeRec* r = SelectedData();
    return r && r->Nodetype == ntdpUser ? r->user_nr : std::string();
}

// Goes by the multiple selection, not the focus, and joins the numbers with semicolons, such as
// "D1;D2"; selected site and employee rows are left out.
std::string THLWTDepartmentsList::SelectedListDepartment_Nr() const {
    std::string out;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TWTDepartmentNodeRec* r = HLDepartmentRecOf(node);
            node->Selected && r && r->Nodetype == ntdpDepartment)
            out += (out.empty() ? "" : ";") + r->department_nr;
    return out;
}

// Uses the same test as SelectedListDepartment_Nr, so the count matches the number of entries in
// that list.
int THLWTDepartmentsList::SelectedDepartmentsCount() const {
    int n = 0;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TWTDepartmentNodeRec* r = HLDepartmentRecOf(node);
            node->Selected && r && r->Nodetype == ntdpDepartment)
            ++n;
    return n;
}

// Employee rows match too, since they hold the same number; the department is found only because
// the search stops at the first hit and relies on parents coming before their children.
const THLTreeNode* THLWTDepartmentsList::FindByNr(const std::string& department_nr) const {
    if (department_nr.empty()) return nullptr;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TWTDepartmentNodeRec* r = HLDepartmentRecOf(node); r && r->department_nr == department_nr)
            return node;
    return nullptr;
}

// A user employed in several departments has several rows; the first one is returned.
const THLTreeNode* THLWTDepartmentsList::FindUserByNr(const std::string& user_nr) const {
    if (user_nr.empty()) return nullptr;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TWTDepartmentNodeRec* r = HLDepartmentRecOf(node);
            r && r->Nodetype == ntdpUser && r->user_nr == user_nr)
            return node;
    return nullptr;
}

void THLWTDepartmentsList::SetSelectedDepartment_Nr(const std::string& department_nr) {
    HLWTFocusNode(fCore, FindByNr(department_nr));
}

// Brings one department up to date without a full read: its row is added, refilled, moved to
// another group or removed. Returns its node, or null when the number is empty, the query failed
// or the department is gone.
const THLTreeNode* THLWTDepartmentsList::AddDepartmentEntry(const std::string& department_nr, bool ReSort,
                                                            bool ClearSelection, bool SelectItem) {
    if (department_nr.empty()) return nullptr;
    // From here on every path has to reach ReadFinished below, which is why a failing query is
    // caught instead of leaving the method.
    fCore.ReadStarted();
    const THLListSQL sql = BuildSQL(department_nr);
    THLDBQueryPtr q;
    try {
        q = HLDBOpenSql(C(), sql.SQL, sql.Params, true);
    } catch (const std::exception&) {
        q.reset(); // shown by the database core; the list stays as it was
    }
    const THLTreeNode* result = nullptr;
    if (q) {
        q->First();
        if (q->Eof()) {
            // No row means the department no longer belongs to the list, for example because it
            // was cancelled, so its node goes too.
            DeleteNodeByNr(department_nr);
        } else {
            fCore.ChangeRows([&] {
                THLTreeNodes& nodes = fCore.ChangingNodes();
                THLColumnMap columns(*q);
                THLTreeNode* parent = GroupRow(nodes, columns.Text(*q, "companysite_nr"), columns.Text(*q, "sitename"));
                if (!parent) parent = &nodes.Root();
                // Searching by key finds department rows only, as employee keys have the user
                // number appended.
                THLTreeNode* node = nodes.Find(department_nr);
                if (!node)
                    node = parent->Add({}, department_nr);
                else if (node->Parent.get() != parent)
                    HLMoveNodeTo(nodes, *node, *parent);
                Fill(*node, *q);
                // All texts are renewed, not just this node's, because a move alters the child
                // counts of two groups.
                for (THLTreeNode* n : nodes.All()) SetTexts(*n);
                result = node;
            });
        }
    }
    if (ReSort && fCore.HasSortColumn()) fCore.SortLoaded();
    if (ClearSelection) fCore.ClearSelection();
    // Selecting comes after sorting and clearing, so the clearing cannot undo it.
    if (SelectItem && result) SetSelectedDepartment_Nr(department_nr);
    fCore.DisplayStatus();
    fCore.ReadFinished();
    return result;
}

// Removes the row from the tree only; the database is not touched. False when the department is
// not listed.
bool THLWTDepartmentsList::DeleteNodeByNr(const std::string& department_nr) {
    const THLTreeNode* node = FindByNr(department_nr);
    if (!node) return false;
    const THLTreeNode* next = fCore.RemoveNodeAndFocusNext(*node);
    // With no row left to follow, the empty key clears the focus.
    fCore.SetFocusedKey(next ? next->Key : std::string());
    // The group that lost a child shows a child count, so the texts are set again.
    fCore.ChangeRows([&] {
        for (THLTreeNode* n : fCore.ChangingNodes().All()) SetTexts(*n);
    });
    return true;
}

// The counterpart of DeleteNodeByNr for the database; the tree stays as it is. Without a
// connection it returns false.
bool THLWTDepartmentsList::DeleteByNrInDB(const std::string& department_nr) {
    THLADConnection* c = C();
    return c && WTSoftDeleteRow(*c, "departments", "department_nr", department_nr);
}

std::string HLWTDepartmentsTreeDump(const THLTreeNodes& nodes) {
    return HLWTTreeDump(nodes, [](const THLTreeNode& node) {
        // Indexed by Nodetype, so the letters must follow the order of that enum, and a new node
        // type needs a letter here or the access runs past the array.
        static const char kinds[] = {'D', 'S', 'M', 'U'};
        const TWTDepartmentNodeRec* r = HLDepartmentRecOf(&node);
        return r ? kinds[r->Nodetype] : '\0';
    });
}

} // namespace hl
