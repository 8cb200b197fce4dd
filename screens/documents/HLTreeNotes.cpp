/*
 * Builds the statement that reads the notes list and turns its rows, one by one, into a tree of
 * group, category and note rows. The filter yields first the sort order and then the conditions,
 * their values bound as parameters. The tree builder compares a row only with the group it opened
 * last, so the sort order has to bring notes of one group together. Once the rows are in, the list
 * definition has the groups counted; it also supplies the columns, styles, hints and comparisons
 * from the record kept in each node.
 */
#include "screens/documents/HLTreeNotes.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <cmath>

namespace hl {

namespace {

// Tells a real link from the empty identifier that stands for "no client, project, task or
// category" in the rows.
bool Set(const std::string& nr) {
    return HLCheckGuidNotEmpty(nr);
}

// The ";"-separated valid identifiers as "(field = :name1 OR ...)", each a bound value.
void IdentifierList(THLListSQL& sql, const std::string& list, const std::string& field, const std::string& prefix) {
    // The field goes into the SQL text as it is and must be a name from the program; just the
    // identifiers are bound. The prefix must differ between two calls on one statement, or their
    // parameter names would collide.
    std::string condition;
    THLDBParams p;
    int n = 0;
    std::size_t start = 0;
    // An empty list still makes one pass, with an empty item that is skipped. "A;;B", with A and B
    // valid, gives the items A, empty and B.
    while (start <= list.size()) {
        const std::size_t end = list.find(';', start);
        const std::string item = Trim(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (IsValidGUID(item)) {
            // The counter moves on for valid items alone, so the names stay consecutive: for
            // "A;;B" and the prefix filtercategory they are filtercategory1 and filtercategory2.
            const std::string name = prefix + std::to_string(++n);
            condition += std::string(condition.empty() ? "" : " OR ") + " (" + field + " = :" + name + ") ";
            p.Add(name, Variant(item));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Without a valid identifier the statement gets no condition here, so the field does not limit
    // the list.
    if (!condition.empty()) HLListCondition(sql, "(" + condition + ")", p);
}

// The tables are joined by plain equality, so a note appears only when its creator, client,
// category, task, project, parent project and project type all have a row. A note without a task
// therefore needs a task row with the empty identifier. The conditions and sort fields below refer
// to these aliases, and the tree builder reads the columns by name, so a change here must be
// carried on there.
const char* const kNotesSQL =
    "select n.note_nr,n.creator_nr,c.clientid, c.clientname,c.color as client_color, p.projectname,"
    "p.parent_project_nr, p.state, pp.projectname as mainprojectname, p.color as project_color,pp.projectnumber as "
    "mainprojectnumber,p.projectnumber, pt.icon, u.firstname, u.lastname, u.title as user_title, u.nickname "
    ",n.notecategory_nr,nc.categoryname,nc.color as categorycolor ,n.client_nr ,n.project_nr ,n.todo_nr ,td.text "
    "as todosubject, td.todonumber ,n.date_created ,n.contactname ,n.subject ,n.text "
    " from notes n, users u, clients c ,notecategory nc ,todo td ,projects p, projects pp, projecttypes pt "
    " where n.storniert is null and u.user_nr = n.creator_nr and n.client_nr = c.client_nr "
    " and p.project_nr = n.project_nr  and p.parent_project_nr = pp.project_nr "
    " and p.projecttype_nr = pt.projecttype_nr  and nc.notecategory_nr = n.notecategory_nr "
    " and td.todo_nr = n.todo_nr ";

// With day the key has eight digits, without it six, so the days of one month share a key while
// the same month of another year gets its own.
std::string Yyyymmdd(TDateTime t, bool day) {
    return FormatDateTime(day ? "yyyymmdd" : "yyyymm", t);
}

// Takes blanks and dots off the front, as ". Meier" becomes "Meier". A name made of nothing else
// ends up empty, and the creator grouping then uses its placeholder caption.
std::string StripLeading(std::string name) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '.')) name.erase(name.begin());
    return name;
}

} // namespace

// A project list or project statement in the filter does not count as a master; BuildSQL shows no
// notes when this is false.
bool THLNotesFilter::HasMaster() const {
    return IsValidGUID(MasterClient_Nr) || IsValidGUID(MasterParentProject_Nr) || IsValidGUID(MasterProject_Nr) ||
           IsValidGUID(MasterTodo_Nr);
}

// Covers subject, text and date. A date choice other than "all" counts even while both dates are
// 0.
bool THLNotesFilter::HasFilter() const {
    return !FilterSubject.empty() || !FilterText.empty() || FilterDateFrom > 0 || FilterDateTill > 0 ||
           FilterDate != hlfdDateAll;
}

// The grouping's fields come first, then the category, then the clicked column. A new grouping
// needs both a case here and one in AddItem, since unsorted keys would open the same group several
// times.
std::string HLNotesSortOrder(const THLNotesFilter& f) {
    const int dir = f.SortDescending ? 1 : 0;
    std::string group;
    switch (f.GroupBy) {
    case hlgbnCreator:
        group = "n.creator_nr";
        break;
    case hlgbnContactname:
        group = "n.contactname";
        break;
    case hlgbnDate:
        group = "n.date_created";
        break;
    case hlgbnClient:
        group = "c.clientname, p.client_nr";
        break;
    // Client and parent project precede the project's own fields, which keeps a main project and
    // its subprojects together. AddItem can nest a subproject only under the main project whose
    // row it made last.
    case hlgbnProject:
        group = "c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.subprojectorder, p.projectname, "
                "p.project_nr";
        break;
    case hlgbnTodo:
        group = "td.text, td.todo_nr";
        break;
    // The year goes first so that equal months of different years do not run into one another.
    case hlgbnMonth:
        group = "{fn YEAR(n.date_created)}, {fn MONTH(n.date_created)}";
        break;
    default:
        break;
    }
    if (f.GroupByCategory)
        group += std::string(group.empty() ? "" : ",") + "nc.categoryname" +
                 (f.SortColumn == hlncCategory ? (dir ? " desc" : " asc") : "");
    std::string column;
    switch (f.SortColumn) {
    case hlncCreator:
        column = "u.lastname,u.firstname, n.creator_nr";
        break;
    case hlncContactname:
        column = "n.contactname";
        break;
    case hlncSubject:
        column = "n.subject";
        break;
    case hlncText:
        column = "{fn CONVERT(n.text,CHAR)}";
        break;
    case hlncCategory:
        column = "n.notecategory_nr";
        break;
    case hlncObjectname:
        column = "c.clientname, pp.projectname, p.projectname, td.text";
        break;
    default:
        column = "n.date_created";
        break;
    }
    std::string order = group.empty() ? std::string() : group;
    return AddOrderByField(order, column, dir);
}

// The filter is a copy because a named date period is resolved into its from and till fields
// below.
THLListSQL HLBuildNotesSQL(THLNotesFilter f, const THLUserContext& user, const std::string& note_nr) {
    THLListSQL sql;
    // The order is set before the conditions, so these must go in through the condition helpers;
    // text simply appended to the statement would land behind the ORDER BY.
    sql.SQL = SQLSetOrderBy(kNotesSQL, HLNotesSortOrder(f));
    // The projects of the list, else the master.
    const bool addProjects =
        !f.MasterProject_Nr.empty() ? f.IgnoreMasterProject : (f.MasterClient_Nr.empty() || f.IgnoreMasterProject);
    // A statement of the program that selects projects: the master always applies, the projects below.
    const bool projectList =
        f.FilterProjectsSQL.empty() && AddProjectFilterToSQL(sql, f.FilterProjectGUIDS, addProjects);
    // Notes of tasks stay in when the list groups by task or shows task notes; otherwise the
    // master conditions ask for the empty task as well.
    const bool withoutTasks = f.GroupBy != hlgbnTodo && !f.ShowTaskNotes;
    // A project statement in the filter short-circuits the test above: the project list is then
    // not added, and the master conditions here apply.
    if (!projectList) {
        const std::string empty(HLEmptyGuid);
        // The parentheses matter because "and" binds tighter than "or": in "a or b and no task"
        // the task part would restrict b alone, and task notes matching a would slip in.
        const auto noTasks = [&](const std::string& condition) {
            return withoutTasks ? "(" + condition + ") and n.todo_nr = :emptyguid" : condition;
        };
        THLDBParams e;
        e.Add("emptyguid", Variant(empty));
        // The narrowest master wins and only one of them is applied: task, parent project,
        // project, client. The task branch leaves out the empty-task part, which would contradict
        // it.
        if (!f.IgnoreMasterProject && Set(f.MasterTodo_Nr)) {
            HLListCondition(sql, "n.todo_nr = :mastertodo ", "mastertodo", Variant(f.MasterTodo_Nr));
        } else if (!f.IgnoreMasterProject && Set(f.MasterParentProject_Nr)) {
            THLDBParams p = e;
            p.Add("masterparent", Variant(f.MasterParentProject_Nr));
            // pp is the parent of the note's project, so this finds the notes of the project
            // itself and of its direct subprojects.
            HLListCondition(sql, noTasks("p.project_nr = :masterparent or pp.project_nr = :masterparent "), p);
        } else if (!f.IgnoreMasterProject && Set(f.MasterProject_Nr)) {
            THLDBParams p = e;
            p.Add("masterproject", Variant(f.MasterProject_Nr));
            HLListCondition(sql, noTasks("n.project_nr = :masterproject or pp.project_nr = :masterproject "), p);
        } else if (!f.IgnoreMasterClient && Set(f.MasterClient_Nr)) {
            THLDBParams p = e;
            p.Add("masterclient", Variant(f.MasterClient_Nr));
            HLListCondition(sql, noTasks("n.client_nr = :masterclient "), p);
        }
    }
    // Skipped for a master task, whose notes carry that task's number; both conditions together
    // would match nothing.
    if (!f.ShowTaskNotes && f.MasterTodo_Nr.empty())
        HLListCondition(sql, "n.todo_nr = :emptyguid ", "emptyguid", Variant(std::string(HLEmptyGuid)));
    // The list shows either archived or current projects, not a mixture.
    HLListCondition(sql, f.ShowArchivedProjectsOnly ? "p.archived is not null " : "p.archived is null ");
    const std::string subject = "{ucase(n.subject)} like {ucase(:filtersubject)}";
    const std::string text = "{ucase(n.text)} like {ucase(:filtertext)}";
    // Each search text is bound between percent signs, so "abc" becomes "%abc%" and is found
    // anywhere in the field. With both texts given, a hit in either field is enough.
    THLDBParams search;
    if (!f.FilterSubject.empty()) search.Add("filtersubject", Variant("%" + f.FilterSubject + "%"));
    if (!f.FilterText.empty()) search.Add("filtertext", Variant("%" + f.FilterText + "%"));
    if (!f.FilterSubject.empty() && !f.FilterText.empty())
        HLListCondition(sql, subject + " or " + text, search);
    else if (!f.FilterSubject.empty())
        HLListCondition(sql, subject, search);
    else if (!f.FilterText.empty())
        HLListCondition(sql, text, search);
    // The date range in whole days.
    if (f.FilterDate != hlfdDateUserdefined && f.FilterDate != hlfdDateAll)
        HLGetFilterDateRange(f.FilterDate, f.FilterDateFrom, f.FilterDateTill);
    // "All" wins over dates that are still in the filter.
    if (f.FilterDate == hlfdDateAll) f.FilterDateFrom = f.FilterDateTill = 0;
    // The last day is included whole by comparing with the day after it. From 45000.75 to 45001.3
    // becomes >= 45000 and < 45002, so a note late on day 45001 is found. A date of 0 leaves its
    // end open.
    const TDateTime from = std::trunc(f.FilterDateFrom), till = std::trunc(f.FilterDateTill);
    if (from > 0) HLListCondition(sql, "n.date_created >= :datefrom ", "datefrom", Variant::FromDateTime(from));
    if (till > 0) HLListCondition(sql, "n.date_created < :datetill ", "datetill", Variant::FromDateTime(till + 1));
    IdentifierList(sql, f.FilterNoteCategory_Nr, "n.notecategory_nr", "filtercategory");
    HLListSecurityConditions(sql, user, nullptr, true);
    // Whose notes the visibility mode shows.
    const TqdHLVisibilityMode mode = f.Visibilitymode;
    THLDBParams me;
    me.Add("listuser", Variant(user.UserNr));
    // A user with none of these four rights gets only the notes they created, whatever the
    // visibility mode: both workgroup branches below require a right, so the last branch applies.
    const bool anyRight = user.HoldsRight(hlrights::SeeNotesOfCompany) ||
                          user.HoldsRight(hlrights::SeeNotesOfAssignedWorkgroups) ||
                          user.HoldsRight(hlrights::ProjectLeaderSeesNotesOfStaff) ||
                          user.HoldsRight(hlrights::WorkgroupLeaderSeesNotesOfStaff);
    if (f.WorkgroupsActive && mode == hlvmWorkgroup && user.HoldsRight(hlrights::SeeNotesOfAssignedWorkgroups)) {
        const THLSQLWorkgroupCondition c =
            HLBuildSQLWorkgroupUsersFilter(user, "u", user.UserNr, std::string(), sql.Params);
        HLListCondition(sql, c.Condition, c.Params);
    } else if (f.WorkgroupsActive && f.MultiWorkgroup && mode == hlvmInChargeOfWorkgroup &&
               user.HoldsRight(hlrights::WorkgroupLeaderSeesNotesOfStaff)) {
        const THLSQLWorkgroupCondition c =
            HLBuildSQLInChargeOfWorkgroupFilter(user, "u", "p", user.UserNr, std::string(), sql.Params);
        HLListCondition(sql, c.Condition, c.Params);
    } else if (mode == hlvmOwn || !anyRight) {
        HLListCondition(sql, "n.creator_nr = :listuser", me);
    }
    // Matches the user as user_nr or secondincharge_nr of the project or its parent. It cannot
    // meet the own-notes condition above: the right tested here is one of the four and the mode is
    // not "own". So listuser is added by just one of the two.
    if (mode == hlvmInChargeOfProject && user.HoldsRight(hlrights::ProjectLeaderSeesNotesOfStaff))
        HLListCondition(sql,
                        "p.user_nr = :listuser or pp.user_nr = :listuser or p.secondincharge_nr = :listuser or "
                        "pp.secondincharge_nr = :listuser",
                        me);
    // Narrows the creators further; the visibility conditions above stay in force.
    IdentifierList(sql, f.FilterUser_Nr, "n.creator_nr", "filtercreator");
    // A single note is read under the same conditions as the list, so one that does not fit the
    // filter returns no row.
    if (!note_nr.empty()) HLListCondition(sql, "n.note_nr = :note_nr ", "note_nr", Variant(note_nr));
    // The statement becomes a subselect, so its order is removed and its field list cut down to
    // the one column that "in" can compare. It must use the alias p itself: otherwise p.project_nr
    // would refer to the outer project, and the condition would hold whenever the subselect
    // returns a row.
    if (!f.FilterProjectsSQL.empty() && f.MasterClient_Nr.empty())
        HLListCondition(sql, "p.project_nr in (" +
                                 SQLSetSelectFields(SQLSetOrderBy(f.FilterProjectsSQL, std::string()), "p.project_nr") +
                                 ")");
    return sql;
}

// The texts are indexed by the enumeration's value and must stay in its order; a value beyond them
// gives an empty text. Grouping by project and category gives "Kategorie/Projekt".
std::string HLNotesGroupByText(TqdHLTreeNotesGroupBy groupBy, bool groupByCategory) {
    static const char* const texts[] = {"",      "Mitarbeiter", "Gesprächspartner", "Datum",
                                        "Kunde", "Projekt",     "Aufgabe",          "Monat"};
    const std::string text = groupBy < std::size(texts) ? texts[groupBy] : "";
    if (!groupByCategory) return text;
    return text.empty() ? std::string("Kategorie") : "Kategorie/" + text;
}

// The pointer form of any_cast gives null instead of throwing when the node holds no record or one
// of another type; the callers test for that.
const TNoteRec* HLNoteRecord(const THLTreeNode& node) {
    return std::any_cast<TNoteRec>(&node.Record);
}

std::string HLNoteCellText(const TNoteRec& r, int column) {
    // Group and category rows carry their caption in the first column and nothing in the others.
    if (r.Nodetype != ntnNote) return column == 0 ? r.groupbytext : std::string();
    switch (column) {
    case hlncDate: {
        std::string text = DateToStr(r.date_created);
        // The fraction of the day is the time: 45000.5 shows the date and "12:00", while 45000
        // shows the date alone. In the format, nn stands for the minutes.
        if (r.date_created - std::floor(r.date_created) > 0) text += " " + FormatDateTime("hh:nn", r.date_created);
        return text;
    }
    case hlncCreator:
        return r.creatorname;
    case hlncContactname:
        return r.contactname.empty() ? std::string(" ") : r.contactname;
    case hlncSubject:
        return r.subject;
    case hlncText:
        // Line breaks become dots to keep the cell on one line; this concerns the pair of carriage
        // return and line feed, not a single line feed.
        return StringReplaceAll(r.text, "\r\n", ".");
    case hlncCategory:
        return r.categoryname.empty() ? std::string(" ") : r.categoryname;
    case hlncObjectname:
        return r.objectname;
    default:
        return std::string();
    }
}

// Puts the cell's own text before the note's text for contact, subject and object, so a cut-off
// cell can be read in full. Subject "Call" with text "Back at 3" gives two lines; the other
// columns give the note's text alone.
std::string HLNoteHint(const TNoteRec& r, int column) {
    std::string hint;
    if (column == hlncContactname || column == hlncSubject || column == hlncObjectname)
        hint = HLNoteCellText(r, column);
    if (!r.text.empty()) hint += (hint.empty() ? "" : "\r\n") + r.text;
    return TruncateText(hint, 1000);
}

// Rows must arrive in the query's order, as the open group, parent project and category are kept
// in members between calls. Each call opens a group and a category row where the key changes, then
// adds one note row and returns it.
THLTreeNode* THLNotesTreeBuilder::AddItem(THLDataSet& row) {
    const THLNotesFilter& f = fFilter;
    const std::string client = HLRowText(row, "client_nr"), project = HLRowText(row, "project_nr"),
                      todo = HLRowText(row, "todo_nr");
    const std::string parent = HLRowText(row, "parent_project_nr");
    const std::string clientname = HLRowText(row, "clientname"), mainprojectname = HLRowText(row, "mainprojectname"),
                      projectname = HLRowText(row, "projectname"), projectnumber = HLRowText(row, "projectnumber");
    // Filled when the list already hangs on a master client or, below, a master project; the
    // project captions then drop the name that would repeat in them.
    const std::string leaveClient = f.MasterClient_Nr.empty() ? std::string() : clientname;
    const std::string leaveMain = f.MasterProject_Nr.empty() ? std::string() : mainprojectname;
    const std::string projectPath = HLBuildProjectname(clientname, mainprojectname, projectname, projectnumber, 0,
                                                       HLRowText(row, "mainprojectnumber"), leaveClient, leaveMain);
    const std::string todoPath = HLBuildProjectnameWithTodo(clientname, mainprojectname, projectname, projectnumber, 0,
                                                            HLRowText(row, "mainprojectnumber"), leaveClient, leaveMain,
                                                            HLRowInt(row, "todonumber"), HLRowText(row, "todosubject"));
    const TDateTime created = HLRowDate(row, "date_created");
    const std::string creator = StripLeading(
        HLBuildUsername(fActing, HLRowText(row, "firstname"), HLRowText(row, "lastname"), HLRowText(row, "user_title"),
                        HLRowText(row, "nickname"), 0, HLRowText(row, "creator_nr"), false, false));
    // Opens a group row and makes it the current one. Its client, project, task and date are those
    // of the note that opened it. Project and task rows are added with their number as the node's
    // key, the other kinds with an empty one.
    const auto group = [&](THLNoteNodeType kind, const std::string& key, const std::string& caption,
                           THLTreeNode& under) {
        TNoteRec g;
        g.Nodetype = kind;
        g.groupby = key;
        g.groupbytext = caption;
        g.client_nr = client;
        g.project_nr = project;
        g.todo_nr = todo;
        g.date_created = created;
        g.nodeimageindex = -1;
        THLTreeNode* node = under.Add({caption}, kind == ntnProject || kind == ntnTodo ? key : std::string());
        node->Kind = kind;
        node->Record = std::move(g);
        fGroupKey = key;
        fGroupNode = node;
        // A new group has no category row yet. Without this reset, its first note with the same
        // category as the previous note would be hung under the old group.
        fCategoryNode = nullptr;
        fCategory.clear();
        return node;
    };
    switch (f.GroupBy) {
    case hlgbnCreator: {
        const std::string key = creator.empty() ? "< ohne Mitarbeiter >" : creator;
        if (key != fGroupKey || !fGroupNode) {
            THLTreeNode* n = group(ntnCreator, key, key, fNodes.Root());
            // The shared group code does not fill in the creator, so it is set here; the cast
            // cannot fail, as the record has just been stored.
            std::any_cast<TNoteRec>(&n->Record)->creator_nr = HLRowText(row, "creator_nr");
        }
        break;
    }
    case hlgbnContactname: {
        const std::string name = HLRowText(row, "contactname");
        const std::string key = name.empty() ? "< Ohne Gesprächspartner >" : name;
        if (key != fGroupKey || !fGroupNode) group(ntnContactname, key, key, fNodes.Root());
        break;
    }
    case hlgbnDate: {
        // The key leaves out the time, so notes of one day share a group; the caption uses the
        // display format.
        const std::string key = Yyyymmdd(created, true);
        if (key != fGroupKey || !fGroupNode) group(ntnDate, key, DateToStr(created), fNodes.Root());
        break;
    }
    case hlgbnMonth: {
        const std::string key = Yyyymmdd(created, false);
        if (key != fGroupKey || !fGroupNode) group(ntnMonth, key, FormatDateTime("mmmm yyyy", created), fNodes.Root());
        break;
    }
    case hlgbnClient:
        // The test for a missing node is needed for the first row: a client without a name equals
        // the initially empty key and would otherwise get no group.
        if (clientname != fGroupKey || !fGroupNode) group(ntnClient, clientname, clientname, fNodes.Root());
        break;
    case hlgbnProject:
        if (project != fLastProject || !fGroupNode) {
            std::string caption = HLBuildProjectname(leaveClient.empty() ? clientname : std::string(),
                                                     leaveMain.empty() ? mainprojectname : std::string(), projectname,
                                                     projectnumber, 0, std::string(), std::string(), std::string());
            if (projectname.empty()) caption = clientname.empty() ? "< Ohne Projekt >" : clientname;
            // A main project carries its own number as parent, so a differing number marks a
            // subproject.
            const bool sub = project != parent;
            // A subproject goes under its main project only if that row was made last. After A and
            // its subproject A1, a subproject B1 whose main project B has no row here finds A as
            // the last parent and goes to the root.
            THLTreeNode& under = sub && fParentNode && parent == fLastParentProject ? *fParentNode : fNodes.Root();
            THLTreeNode* n = group(ntnProject, project, caption, under);
            std::any_cast<TNoteRec>(&n->Record)->parent_project_nr = parent;
            // Only main projects move the parent node and its number, and both together, so
            // several subprojects in a row find the same parent.
            if (!sub) fParentNode = n;
            fLastProject = project;
            if (!sub) fLastParentProject = project;
        }
        break;
    case hlgbnTodo:
        if (todo != fGroupKey || !fGroupNode) {
            const std::string caption = Set(todo) ? todoPath : "< Ohne Aufgabe >";
            group(ntnTodo, todo, caption, fParentNode && f.GroupBy == hlgbnProject ? *fParentNode : fNodes.Root());
        }
        break;
    default:
        break;
    }
    const std::string category = HLRowText(row, "notecategory_nr"), categoryname = HLRowText(row, "categoryname");
    // Notes without a category open no category row. The comparison is by name, matching the sort
    // order, and the node test covers the first categorised note of a group.
    if (f.GroupByCategory && Set(category) && (categoryname != fCategory || !fCategoryNode)) {
        TNoteRec c;
        c.Nodetype = ntnCategory;
        c.nodeimageindex = -1;
        c.project_nr = project;
        c.parent_project_nr = parent;
        c.notecategory_nr = category;
        c.categoryname = categoryname;
        c.categorycolor = static_cast<TColor>(HLRowInt(row, "categorycolor"));
        c.groupbycategory = categoryname;
        c.groupbytext = categoryname;
        THLTreeNode& under = fGroupNode ? *fGroupNode : fNodes.Root();
        fCategoryNode = under.Add({categoryname}, std::string());
        fCategoryNode->Kind = ntnCategory;
        fCategoryNode->Record = std::move(c);
        fCategory = categoryname;
    }
    TNoteRec n;
    n.Nodetype = ntnNote;
    n.note_nr = HLRowText(row, "note_nr");
    n.date_created = created;
    n.subject = HLRowText(row, "subject");
    n.text = HLRowText(row, "text");
    n.nodecomment = n.text;
    n.creator_nr = HLRowText(row, "creator_nr");
    n.creatorname = creator;
    n.contactname = HLRowText(row, "contactname");
    n.categoryname = categoryname;
    n.notecategory_nr = category;
    n.categorycolor = static_cast<TColor>(HLRowInt(row, "categorycolor"));
    n.client_color = static_cast<TColor>(HLRowInt(row, "client_color"));
    n.project_color = static_cast<TColor>(HLRowInt(row, "project_color"));
    n.client_nr = client;
    n.project_nr = project;
    n.todo_nr = todo;
    // The joined rows also deliver names for the empty identifiers; these are kept out of the
    // record.
    if (Set(client)) n.clientname = clientname;
    if (Set(project)) n.projectname = projectPath;
    if (Set(todo)) n.todosubject = todoPath;
    // The most specific link names the object: the task, else the project, else the client.
    n.objectname = Set(todo) ? todoPath : Set(project) ? projectPath : clientname;
    // The category is tested again because the category node may still belong to an earlier note;
    // a note without one goes directly under the group, or under the root when the list is not
    // grouped.
    THLTreeNode& parentNode = f.GroupByCategory && Set(category) && fCategoryNode ? *fCategoryNode
                              : fGroupNode                                        ? *fGroupNode
                                                                                  : fNodes.Root();
    std::vector<std::string> values;
    // The texts are made in column order, and both they and the note number are taken before the
    // record is moved into the node.
    for (int c = 0; c < hlncCount; ++c) values.push_back(HLNoteCellText(n, c));
    THLTreeNode* node = parentNode.Add(std::move(values), n.note_nr);
    node->Kind = ntnNote;
    node->Record = std::move(n);
    return node;
}

// Shows the number of direct child rows, of whatever kind, behind a group's caption: three
// children give "(3)", none an empty text. The text is replaced each time, so it can run again
// after a change.
void HLRecalcNoteGroupCounts(THLTreeNodes& nodes) {
    for (THLTreeNode* node : nodes.All()) {
        const TNoteRec* r = HLNoteRecord(*node);
        if (!r || r->Nodetype == ntnNote || r->Nodetype == ntnCategory || r->groupby.empty()) continue;
        node->StaticTexts.resize(1);
        node->StaticTexts[0] =
            node->Children.empty() ? std::string() : Format("(%d)", static_cast<std::int64_t>(node->Children.size()));
    }
}

// Searches all nodes in their order and skips group rows. An empty number returns null at once;
// the pointer found belongs to the tree.
const THLTreeNode* HLFindNoteNode(const THLTreeNodes& nodes, const std::string& note_nr) {
    if (note_nr.empty()) return nullptr;
    for (const THLTreeNode* node : nodes.All())
        if (const TNoteRec* r = HLNoteRecord(*node); r && r->Nodetype == ntnNote && r->note_nr == note_nr) return node;
    return nullptr;
}

// Gives an empty text for no focus and for a group or category row, so the caller gets a number
// only for a note.
std::string HLSelectedNoteNr(const THLTreeNode* focused) {
    const TNoteRec* r = focused ? HLNoteRecord(*focused) : nullptr;
    return r && r->Nodetype == ntnNote ? r->note_nr : std::string();
}

// --- the list definition --------------------------------------------------------------------------------------------

void THLNotesListDefinition::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    // The entries stand in the order of the column indexes, because the loop's index is also used
    // as the column's. Here the maximum comes before the minimum, while the call below takes the
    // minimum first.
    const struct {
        const char* Caption;
        int Width, Max, Min;
    } defs[hlncCount] = {
        {"Datum", 80, 400, 80},       {"Ersteller", 100, 300, 50}, {"Gesprächspartner", 150, 200, 50},
        {"Betreff", 200, -1, 100},    {"Text", 400, -1, 100},      {"Kategorie", 100, 400, 40},
        {"Verknüpfung", 200, -1, 40},
    };
    // The contact column appears only in lists for all objects or for a client; ColumnListed
    // repeats this test, and the two must stay in step.
    const bool partner = Filter.AddForObject == hlobjAll || Filter.AddForObject == hlobjClient;
    for (std::size_t c = 0; c < std::size(defs); ++c) {
        const bool visible = ColumnsAvailable[c] && (c != hlncContactname || partner);
        HLAddColumn(columns, defs[c].Caption, defs[c].Width, defs[c].Min, defs[c].Max, visible, hlcaLeft, 0,
                    std::string(), core.Dpi);
    }
}

// The impossible condition keeps the statement valid with its usual columns, so the reading code
// needs no special case for an empty list.
THLListSQL THLNotesListDefinition::BuildSQL(const TqdHLListCore& core) {
    THLListSQL sql = HLBuildNotesSQL(SQLFilter(core), fUser);
    if (!Filter.HasMaster()) HLSQLAddCondition(sql, "1 = 0"); // without a master nothing is shown
    return sql;
}

// Runs after the rows are built, since a group's count is known only when its children are there.
void THLNotesListDefinition::RowsBuilt(THLTreeNodes& nodes) {
    HLRecalcNoteGroupCounts(nodes);
}

std::optional<THLCellStyle> THLNotesListDefinition::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                              int column) const {
    const TNoteRec* r = HLNoteRecord(node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    if (r->Nodetype != ntnNote) {
        style.FontStyle = THLFontStyles{fsBold};
        style.FontColor = 0x800000;
        return style;
    }
    // Marks the subject of a note that has a text while the text column is switched off; the hint
    // then shows that text.
    if (column == hlncSubject && !r->text.empty() && !ColumnsAvailable[hlncText]) style.CornerMark = true;
    return style;
}

// Nodes without a note record count as equal. Group and category rows have a record but leave
// creator, contact, subject, text and object empty, so in those columns they are equal among
// themselves.
int THLNotesListDefinition::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TNoteRec* x = HLNoteRecord(a);
    const TNoteRec* y = HLNoteRecord(b);
    if (!x || !y) return 0;
    switch (column) {
    case hlncDate: {
        const double days = std::trunc(x->date_created - y->date_created);
        return days < 0 ? -1 : days > 0 ? 1 : 0;
    }
    case hlncCreator:
        return HLCompareTextUserLocale(x->creatorname, y->creatorname);
    case hlncContactname:
        return HLCompareTextUserLocale(x->contactname, y->contactname);
    case hlncSubject:
        return HLCompareTextUserLocale(x->subject, y->subject);
    case hlncText:
        return HLCompareTextUserLocale(x->text, y->text);
    case hlncObjectname:
        return HLCompareTextUserLocale(x->objectname, y->objectname);
    default:
        return 0;
    }
}

// Group and category rows have no hint, and an empty text is turned into "none" rather than an
// empty hint.
std::optional<std::string> THLNotesListDefinition::Hint(const TqdHLListCore&, const THLTreeNode& node,
                                                        int column) const {
    const TNoteRec* r = HLNoteRecord(node);
    if (!r || r->Nodetype != ntnNote) return std::nullopt;
    const std::string hint = HLNoteHint(*r, column);
    if (hint.empty()) return std::nullopt;
    return hint;
}

bool THLNotesListDefinition::ColumnListed(const TqdHLListCore&, int column) const {
    return column != hlncContactname || Filter.AddForObject == hlobjAll || Filter.AddForObject == hlobjClient;
}

// The subject stays visible, and with it the cell that carries the mark for a hidden text.
bool THLNotesListDefinition::ColumnCanHide(const TqdHLListCore&, int column) const {
    return column != hlncSubject;
}

} // namespace hl
