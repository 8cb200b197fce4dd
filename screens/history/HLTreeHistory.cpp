/*
 * Builds the query of the activity history and turns its rows into a tree of days, projects and
 * entries. For a read, the list definition combines its filter with the sort direction and
 * visibility mode of the list core, and the core then passes the rows on one by one. A builder
 * that lives from BeginRows to EndRows places each row by comparing it with the one before. It
 * never searches for an existing group, so the tree depends on the query's order by date and
 * project. The record stored on each node later serves the sort and the continuing of a group.
 */
#include "screens/history/HLTreeHistory.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBRights.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <cmath>

namespace hl {

namespace {

// The history rows' day and project group rows, and the entry rows.
constexpr int kDayRow = nthDate, kProjectRow = nthProjekt, kEntryRow = nthHistory;

void AddParams(THLDBParams& to, const THLDBParams& from) {
    for (const THLDBParam& p : from.Items()) to.Add(p.Name, p.Value, p.DataType);
}

// The parameters may be left out when the condition uses a name that an earlier one has already
// bound, as the repeated :seclevel and :filterworkgroup do.
void Condition(THLListSQL& sql, const std::string& condition, const THLDBParams& params = THLDBParams()) {
    if (condition.empty()) return;
    HLSQLAddCondition(sql, condition);
    AddParams(sql.Params, params);
}

// A column that is missing from the query and one that is null both read as an empty string.
std::string Text(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

const THistoryRec* RecordOf(const THLTreeNode& node) {
    return std::any_cast<THistoryRec>(&node.Record);
}

// For "abc" followed by a blank and a line break the last kept position is 2, so erasing starts at
// 3. A text of nothing but blanks erases from 0 and becomes empty.
std::string TrimRight(std::string text) {
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

} // namespace

THLListSQL HLBuildHistorySQL(const THLHistoryFilter& f, const THLUserContext& user, const std::string& history_nr) {
    THLListSQL sql;
    sql.SQL = "select h.*,p.projectname,pp.projectname as mainprojectname, p.projectnumber, pp.projectnumber as "
              "mainprojectnumber,c.clientid, pt.icon, p.client_nr, c.clientname, u.firstname, u.lastname, u.title, "
              "u.nickname  from history h, projects p, projects pp,projecttypes pt, clients c, users u  where "
              "h.user_nr = u.user_nr  and pt.projecttype_nr = p.projecttype_nr  and p.parent_project_nr = "
              "pp.project_nr and h.project_nr = p.project_nr and p.client_nr = c.client_nr and p.storniert is null";
    const bool seeOthers = HLUserCanViewHistory(user);
    // The first condition: the entries that are not deleted, of the chosen user, in the date range, with the text,
    // of the workgroup's members.
    std::string first = "h.storniert is null ";
    THLDBParams params;
    // A chosen user counts only when the acting user may see others and the filter shows all. In
    // every other case the acting user's own number is bound under the same name, so exactly one
    // branch can add :filteruser.
    if (seeOthers && f.FilterState == hlfshAll) {
        if (!f.FilterUser_Nr.empty()) {
            first += "and (h.user_nr = :filteruser) ";
            params.Add("filteruser", Variant(f.FilterUser_Nr));
        }
    } else {
        first += "and (h.user_nr = :filteruser) ";
        params.Add("filteruser", Variant(user.UserNr));
    }
    // The time of day is cut off, so the range starts at midnight of the first day.
    if (f.FilterDateFrom != 0) {
        first += "and (h.itemdate >= :datefrom ) ";
        params.Add("datefrom", Variant::FromDateTime(std::trunc(f.FilterDateFrom)));
    }
    // The last day is included in full: a date of 45000.6 becomes "before 45001", which still
    // takes an entry at 45000.99.
    if (f.FilterDateTill != 0) {
        first += "and (h.itemdate < :datetill ) ";
        params.Add("datetill", Variant::FromDateTime(std::trunc(f.FilterDateTill) + 1));
    }
    if (!f.FilterText.empty()) {
        first += "and ({ucase(h.text)} like {ucase(:filtertext)}) ";
        params.Add("filtertext", Variant("%" + f.FilterText + "%"));
    }
    if (!f.FilterWorkgroup_Nr.empty()) {
        first += " AND (exists (select user_nr from workgroupusers where user_nr = h.user_nr and workgroup_nr = "
                 ":filterworkgroup and storniert is null)) ";
        params.Add("filterworkgroup", Variant(f.FilterWorkgroup_Nr));
    }
    Condition(sql, first, params);

    // The projects: the project list of the filter, else the hosting dialog's client or project.
    const bool masters = !f.MasterClient_Nr.empty() || !f.MasterProject_Nr.empty();
    // A client or project given by the hosting dialog wins: the filter's project list is then not
    // even tried.
    const bool projectList = !masters && AddProjectFilterToSQL(sql, f.FilterProjectGUIDS, true);
    if (!projectList) {
        if (!f.MasterClient_Nr.empty() && f.MasterClient_Nr != HLAllZeroGuid) {
            THLDBParams p;
            p.Add("masterclient", Variant(f.MasterClient_Nr));
            Condition(sql, "((p.client_nr = :masterclient) or (pp.client_nr = :masterclient))", p);
        }
        // Takes in the entries of the project itself and those of its direct subprojects.
        if (!f.MasterProject_Nr.empty()) {
            THLDBParams p;
            p.Add("masterproject", Variant(f.MasterProject_Nr));
            Condition(sql, "(p.project_nr = :masterproject or p.parent_project_nr = :masterproject) ", p);
        }
    }
    Condition(sql, f.ShowArchivedProjectsOnly ? "p.archived is not null " : "p.archived is null ");
    // The tree builder relies on this order. Only the date follows the chosen direction; the
    // projects stay ascending. Conditions are still added further down, so HLSQLAddCondition has
    // to put them in front of the order clause.
    sql.SQL = SQLSetOrderBy(sql.SQL, std::string("h.itemdate ") + (f.SortDescending ? "desc" : "asc") +
                                         ",p.parent_project_nr,h.project_nr ");
    // The project, its parent project and the client must each pass. With level 3, records of
    // level 3 or without a level are listed and those of level 4 are not. The level is bound once,
    // with the first of the three conditions.
    if (!HLIsAdminUser(user)) {
        THLDBParams p;
        p.Add("seclevel", Variant(user.Securitylevel));
        Condition(sql, "(p.securitylevel <= :seclevel or p.securitylevel is null) ", p);
        Condition(sql, "(pp.securitylevel <= :seclevel or pp.securitylevel is null) ");
        Condition(sql, "(c.securitylevel <= :seclevel or c.securitylevel is null) ");
    }

    // Whose entries the visibility mode shows.
    const TqdHLVisibilityMode mode = f.Visibilitymode;
    const std::string projectsRight(HLRightHistoryVisibilityUnwritten);
    // Needs both the mode and the right. It is worked out ahead because it also keeps the
    // workgroup branch below from falling back to the user's own entries.
    const bool inChargeOfProject =
        mode == hlvmInChargeOfProject && user.HoldsRight(hlrights::ProjectLeaderSeesHistoryOfStaff);
    THLDBParams me;
    me.Add("listuser", Variant(user.UserNr));
    if (f.WorkgroupsActive) {
        if (mode == hlvmWorkgroup && user.HoldsRight(hlrights::SeeHistoryOfAssignedWorkgroups)) {
            // With several workgroups per user the shared workgroup filter decides over entries
            // and projects. In single-workgroup mode the projects created in the user's main
            // workgroup are taken.
            if (f.MultiWorkgroup) {
                const THLSQLWorkgroupCondition c = HLBuildSQLWorkgroupVisibilityFilter(
                    user, "h", "p", user.UserNr, f.FilterWorkgroup_Nr, hlrights::WorkgroupLeaderSeesHistoryOfStaff,
                    projectsRight, sql.Params);
                Condition(sql, c.Condition, c.Params);
            } else if (!user.MainWorkgroupNr.empty()) {
                THLDBParams p;
                p.Add("mainworkgroup", Variant(user.MainWorkgroupNr));
                Condition(sql, "p.created_workgroup_nr = :mainworkgroup", p);
            }
        } else if (f.MultiWorkgroup && mode == hlvmInChargeOfWorkgroup &&
                   (user.HoldsRight(hlrights::WorkgroupLeaderSeesHistoryOfStaff) || user.HoldsRight(projectsRight))) {
            // Each table alias is passed only when its right is held, otherwise an empty string:
            // "h" for the entries of the staff, "p" for the projects. The test above makes sure
            // that at least one of them is given.
            const THLSQLWorkgroupCondition c = HLBuildSQLInChargeOfWorkgroupFilter(
                user, user.HoldsRight(hlrights::WorkgroupLeaderSeesHistoryOfStaff) ? "h" : "",
                user.HoldsRight(projectsRight) ? "p" : "", user.UserNr, f.FilterWorkgroup_Nr, sql.Params);
            Condition(sql, c.Condition, c.Params);
        } else if (!inChargeOfProject && !(mode == hlvmAll && user.HoldsRight(hlrights::SeeHistoryOfCompany)) &&
                   (!seeOthers || f.FilterState == hlfshOwn)) {
            // The fallback when neither workgroup branch applied: own entries only. It is left out
            // for those in charge of projects, for the mode hlvmAll with the company right, and
            // for users who may see others and have chosen to show all.
            Condition(sql, "h.user_nr = :listuser", me);
        }
    } else if (f.FilterState == hlfshOwn || (mode == hlvmOwn && !seeOthers)) {
        Condition(sql, "h.user_nr = :listuser", me);
    }
    if (inChargeOfProject)
        Condition(sql,
                  "p.user_nr = :listuser or pp.user_nr = :listuser or p.secondincharge_nr = :listuser or "
                  "pp.secondincharge_nr = :listuser",
                  me);
    // Besides the member test in the first condition, the project itself must belong to the
    // workgroup. The parameter was bound there under the same test, so none is added here.
    if (!f.FilterWorkgroup_Nr.empty())
        Condition(sql, "exists (select project_nr from workgroupprojects where project_nr = p.project_nr and "
                       "workgroup_nr = :filterworkgroup and storniert is null) ");
    // The single entry is looked up with all the filters above still in place, so an entry that
    // the list would not show gives no row.
    if (!history_nr.empty()) {
        THLDBParams p;
        p.Add("history_nr", Variant(history_nr));
        Condition(sql, "h.history_nr = :history_nr ", p);
    }
    return sql;
}

// With all options on, 9:30, the text "Call", user "AB" and place "Office" give "09:30 - Call (AB)
// (Office)". A blank text returns empty before anything is added, which tells AddItem to make no
// entry row.
std::string HLHistoryEntryText(TDateTime itemdate, const std::string& text, const std::string& user,
                               const std::string& location, const THLHistoryTextOptions& options) {
    const std::string body = TrimRight(text);
    if (body.find_first_not_of(" \t\r\n") == std::string::npos) return std::string();
    std::string result;
    // A date without a fraction counts as having no time, so an entry at exactly midnight shows
    // none.
    if (options.ShowTime && itemdate - std::trunc(itemdate) != 0) result = FormatDateTime("hh:nn", itemdate) + " - ";
    result += body;
    if (!user.empty() && options.ShowUser) result += " (" + user + ")";
    if (options.ShowLocation && !location.empty()) result += " (" + location + ")";
    return result;
}

// A text of exactly 1000 characters is left whole; one of 1001 becomes 997 characters plus three
// dots, 1000 again.
std::string HLHistoryHint(const std::string& text) {
    return Utf8Length(text) > 1000 ? Utf8Copy(text, 1, 997) + "..." : text;
}

// Works because AddItem stores on a project row a copy of the record that opened it, with its date
// and project number. Without such a record all the state is reset, and the missing day node makes
// the next row open a new day.
void THLHistoryTreeBuilder::Continue(THLTreeNode* projectNode) {
    const THistoryRec* rec = projectNode ? RecordOf(*projectNode) : nullptr;
    fProjectNode = rec ? projectNode : nullptr;
    fDayNode = rec ? projectNode->Parent.get() : nullptr;
    fLastDate = rec ? std::trunc(rec->itemdate) : 0;
    fLastProject_Nr = rec ? rec->Project_Nr : std::string();
}

// Call it once per row, in the query's order. The day and project rows are settled first, since
// the entry hangs below them, and the text is checked last.
THLTreeNode* THLHistoryTreeBuilder::AddItem(THLDataSet& row) {
    THistoryRec rec;
    rec.Project_Nr = Text(row, "project_nr");
    rec.User_Nr = Text(row, "user_nr");
    rec.Projectname = Text(row, "projectname");
    THLDBField* date = row.FindField("itemdate");
    rec.itemdate = date && !date->IsNull() ? date->AsDateTime() : 0;
    // Left empty when users are not shown, which also keeps the brackets out of the entry text.
    rec.Username = fOptions.ShowUser
                       ? HLBuildUsername(fActing, Text(row, "firstname"), Text(row, "lastname"), Text(row, "title"),
                                         Text(row, "nickname"), 0, rec.User_Nr, false, false)
                       : std::string();
    const TDateTime day = std::trunc(rec.itemdate);
    // The node test is needed for the first row: an entry without a date has day 0, which equals
    // the starting value of the last date.
    const bool newDay = day != fLastDate || !fDayNode;
    if (newDay) {
        THistoryRec dayRec = rec;
        dayRec.nodetype = nthDate;
        dayRec.nodeImageIndex = -1;
        dayRec.Text = DateToStr(day) + " " + FormatDateTime("dddd", day);
        fDayNode = fNodes.Root().Add({dayRec.Text});
        fDayNode->Kind = kDayRow;
        fDayNode->Record = std::move(dayRec);
    }
    // A new day always opens a project row, even for the same project, because the old one hangs
    // under the previous day. Within a day only neighbouring rows are compared: projects A, B, A
    // in that order give three project rows.
    if (newDay || rec.Project_Nr != fLastProject_Nr) {
        THistoryRec projectRec = rec;
        projectRec.nodetype = nthProjekt;
        // Under a given client the name would be the same on every project row, so it is left out.
        const std::string clientname = fOptions.HasMasterClient ? std::string() : Text(row, "clientname");
        THLDBField* clientid = row.FindField("clientid");
        projectRec.Text = HLBuildProjectname(
            clientname, Text(row, "mainprojectname"), rec.Projectname, Text(row, "projectnumber"),
            clientid && !clientid->IsNull() ? clientid->AsInteger() : 0, std::string(), std::string(), std::string());
        THLDBField* icon = row.FindField("icon");
        const int image = icon && !icon->IsNull() ? icon->AsInteger() : -1;
        // Only icon numbers above 10 are used: 11 stays 11, while 10 or a missing icon gives -1.
        projectRec.nodeImageIndex = image > 10 ? image : -1;
        fProjectNode = fDayNode->Add({projectRec.Text});
        fProjectNode->Kind = kProjectRow;
        fProjectNode->ImageIndex = projectRec.nodeImageIndex;
        fProjectNode->Record = std::move(projectRec);
    }
    // Remembered before the text is checked, so that after a blank entry the next row of the same
    // day and project goes under the groups already opened.
    fLastDate = day;
    fLastProject_Nr = rec.Project_Nr;
    rec.location = Trim(Text(row, "location"));
    rec.Text = HLHistoryEntryText(rec.itemdate, Text(row, "text"), rec.Username, rec.location, fOptions);
    if (rec.Text.empty()) return nullptr;
    rec.nodetype = nthHistory;
    rec.nodeImageIndex = -1;
    // Set only after the group records were copied, so day and project rows carry no entry number.
    rec.History_Nr = Text(row, "history_nr");
    rec.clientname = Text(row, "clientname");
    // The text and number are read from the record here, before it is moved into the node below.
    THLTreeNode* entry = fProjectNode->Add({rec.Text}, rec.History_Nr);
    entry->Kind = kEntryRow;
    entry->Record = std::move(rec);
    return entry;
}

void THLHistoryListDefinition::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    HLAddColumn(columns, "Tätigkeit", 400, 0, -1, true, hlcaLeft, 0, std::string(), core.Dpi);
}

THLListSQL THLHistoryListDefinition::BuildSQL(const TqdHLListCore& core) {
    LastSQL = BuildEntrySQL(core, std::string());
    return LastSQL;
}

// Works on a copy, so the definition's own filter stays as it was set. The sort direction and
// visibility mode stored in it are overridden by those of the core.
THLListSQL THLHistoryListDefinition::BuildEntrySQL(const TqdHLListCore& core, const std::string& history_nr) const {
    THLHistoryFilter filter = Filter;
    filter.SortDescending = core.Header().SortDirection == 1;
    filter.Visibilitymode = core.Visibilitymode();
    return HLBuildHistorySQL(filter, fUser, history_nr);
}

// The user and client options follow the filter alone; values set for them in TextOptions have no
// effect on the rows.
THLHistoryTextOptions THLHistoryListDefinition::RowTextOptions() const {
    THLHistoryTextOptions options = TextOptions;
    options.ShowUser = Filter.FilterState == hlfshAll;
    options.HasMasterClient = !Filter.MasterClient_Nr.empty();
    return options;
}

// A new builder for each read starts without a last day, so nothing carries over from the previous
// read. The text options are fixed here for the whole read.
void THLHistoryListDefinition::BeginRows(TqdHLListCore& core) {
    fBuilder = std::make_unique<THLHistoryTreeBuilder>(core.ChangingNodes(), RowTextOptions(), fUser);
}

// The core adds a node per query row; the builder places the rows itself (a row may open a day and a project row
// and makes no entry row for a blank text), so the core's nodes go to a scratch parent that each row empties again.
THLTreeNode* THLHistoryListDefinition::ParentOfRow(TqdHLListCore&, THLDataSet&) {
    fScratch.Children.clear();
    return &fScratch;
}

// The core's node is left unused, as it belongs to the scratch parent. Without a builder, outside
// BeginRows and EndRows, the row is ignored.
void THLHistoryListDefinition::FillNode(TqdHLListCore&, THLTreeNode&, THLDataSet& row) {
    if (fBuilder) fBuilder->AddItem(row);
}

void THLHistoryListDefinition::EndRows(TqdHLListCore& core) {
    // The node of the last row is still in the scratch parent, as no further row came to clear it.
    fScratch.Children.clear();
    fBuilder.reset();
    // Opens the day and project rows, so the list shows its entries after each read.
    for (const THLTreeNode* node : core.Nodes().All())
        if (!node->Children.empty()) core.SetNodeExpanded(*node, true);
}

std::optional<THLCellStyle> THLHistoryListDefinition::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                                int) const {
    // Rows without children, such as the entries, keep the list's normal style.
    if (node.Children.empty()) return std::nullopt;
    THLCellStyle style;
    style.FontStyle = THLFontStyles{fsBold};
    // a day row: its first child has children
    if (!node.Children.front()->Children.empty()) style.FontColor = 0x800000;
    return style;
}

// Dates of 102.5 and 100.25 differ by 2.25, cut to 2, so the result is 1. Entries of the same day
// differ by less than one day and compare as equal. Another column or a node without a history
// record also gives 0.
int THLHistoryListDefinition::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const THistoryRec *x = RecordOf(a), *y = RecordOf(b);
    if (column != 0 || !x || !y) return 0;
    const double days = std::trunc(x->itemdate - y->itemdate);
    return (days > 0) - (days < 0);
}

std::optional<std::string> THLHistoryListDefinition::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    return HLHistoryHint(node.Value(0));
}

} // namespace hl
