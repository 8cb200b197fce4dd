/*
 * Turns the document tables into a grouped tree and answers what the list asks about its rows.
 * HLBuildDocumentsSQL makes the statement from the filter, ordered by HLDocumentsSortOrder.
 * THLDocumentsTreeBuilder takes the rows in that order and opens a new group or folder row
 * whenever the key changes, so the rows must arrive sorted by group and then by folder. The nodes
 * it adds carry a TDocumentRec, from which texts, hints, styles, comparisons and the selection
 * getters are served. THLDocumentsListDefinition ties these steps to the list and carries the open
 * groups from one read to the next in fExpandedGroups.
 */
#include "screens/documents/HLTreeDocuments.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsRowVisibility.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLItemChanged.h"
#include "model/documents/HLFuncsDMS.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace hl {

namespace {

bool Has(THLDataSet& row, const char* name) {
    return row.FindField(name) != nullptr;
}

TColor Color(THLDataSet& row, const char* name) {
    return static_cast<TColor>(HLRowInt(row, name));
}

// For these types the row supplies only the file name; AddItem asks the file system for size and
// date instead of taking them from the database.
bool IsLinked(THLDocumentType type) {
    return type == dtLink || type == dtLinkServer || type == dtLinkServerHierarchic;
}

// Used for the cells of document rows, which therefore hold at least one space; group and folder
// rows return a truly empty text for their other columns.
std::string NonEmpty(std::string text) {
    return text.empty() ? std::string(" ") : text;
}

std::string ShortDate(TDateTime value) {
    return value == 0 ? std::string(" ") : DateToStr(value);
}

// Documents attached to any record by table name and object key. This form has no client, project
// or task tables, so conditions and sort fields on c, p, pp or t can only be used with the other
// statement.
const char* const kDocumentLinksSQL =
    "SELECT d.document_nr,d.title,d.filename,d.filesize,d.filedate,d.creator_nr,d.state,d.type,d.documentnumber,"
    "d.date_created, d.securitylevel,d.documentfolder_nr, d.CheckedOutBy_Nr, d.comment, d.checkedoutdate, "
    "d.lastchange, d.lastchangeby_nr,  df.foldername, df.comment as documentfoldercomment,  u.lastname, "
    "u.firstname,  u.title as user_title, dl.documentlink_nr  FROM documents d, documentfolders df, users u, "
    "documentlinks dl  WHERE d.storniert is null and dl.storniert is null    and d.documentfolder_nr = "
    "df.documentfolder_nr   and d.document_nr = dl.document_nr   and d.creator_nr = u.user_nr ";

const char* const kDocumentProjectsSQL =
    "SELECT d.document_nr,d.title,d.filename,d.filesize,d.filedate,d.state,d.type,d.documentnumber,"
    "d.date_created, d.securitylevel,d.documentfolder_nr, d.CheckedOutBy_Nr, d.comment, d.checkedoutdate, "
    "d.lastchange, d.lastchangeby_nr,  df.foldername, df.comment as documentfoldercomment,  c.clientid,"
    "c.clientname,p.projectname,pp.projectname as mainprojectname,  c.color as client_color, p.color as "
    "project_color,  d.creator_nr, u.lastname, u.firstname,  u.title as user_title,u.nickname, dp.todo_nr, t.text "
    "as todosubject,t.todonumber,  dp.client_nr, dp.project_nr, dp.documentproject_nr  FROM documents d, "
    "documentfolders df, clients c, projects p, projects pp, users u,documentprojects dp  ,todo t  WHERE "
    "d.storniert is null and dp.storniert is null    and d.documentfolder_nr = df.documentfolder_nr   and "
    "d.document_nr = dp.document_nr   and dp.todo_nr = t.todo_nr   and d.creator_nr = u.user_nr   and "
    "dp.client_nr = c.client_nr   and dp.project_nr = p.project_nr   and pp.project_nr = p.parent_project_nr ";

} // namespace

// Copies the general master object into the key that fits its table; for other tables the object
// key alone serves as the master. Calling it twice gives the same result, which matters because
// BuildSQL resolves its own copy and HLBuildDocumentsSQL resolves again.
void THLDocumentsFilter::ResolveMasterTable() {
    if (MasterTablename == "clients")
        MasterClient_Nr = MasterObject_Nr;
    else if (MasterTablename == "projects")
        MasterProject_Nr = MasterObject_Nr;
    else if (MasterTablename == "todo")
        MasterTodo_Nr = MasterObject_Nr;
}

// An object key without a table name counts as a master too, although HLBuildDocumentsSQL then
// answers with no rows.
bool THLDocumentsFilter::HasMaster() const {
    return IsValidGUID(MasterClient_Nr) || IsValidGUID(MasterProject_Nr) || IsValidGUID(MasterTodo_Nr) ||
           IsValidGUID(MasterObject_Nr);
}

std::string HLDocumentsSortOrder(const THLDocumentsFilter& f) {
    std::string order;
    switch (f.GroupBy) {
    case hlgbdClient:
        order = "c.clientname";
        break;
    case hlgbdSecuritylevel:
        order = "d.securitylevel";
        break;
    case hlgbdProject:
        // The project keys behind the names keep the rows of two equally named projects from being
        // mixed.
        order = "c.clientname,pp.projectname,p.projectname,pp.project_nr,p.project_nr";
        break;
    case hlgbdTodo:
        order = "c.clientname,pp.projectname,p.projectname,pp.project_nr,p.project_nr,t.todo_nr";
        break;
    case hlgbdCreator:
        // Creator groups are ordered by key, not by name, matching the key GroupOf compares.
        order = "d.creator_nr";
        break;
    case hlgbdNone:
        break;
    }
    const char* direction = f.SortDescending ? " desc" : " asc";
    if (f.GroupByFolder) {
        order += std::string(order.empty() ? "" : ",") + "df.foldername, d.documentfolder_nr";
        if (f.SortColumn == hldcFolder) order += direction;
    }
    // Under these groupings the order already begins with c.clientname, so the client and project
    // columns add no further field, and the sort direction has no effect for them.
    const bool groupedByClient = f.GroupBy == hlgbdClient || f.GroupBy == hlgbdProject || f.GroupBy == hlgbdTodo;
    std::string field;
    switch (f.SortColumn) {
    case hldcDocumentNumber:
        field = "d.documentnumber";
        break;
    case hldcDocumenttype:
        field = "d.type";
        break;
    case hldcDocumentstate:
        field = "d.state";
        break;
    case hldcSecuritylevel:
        field = "d.securitylevel";
        break;
    case hldcFiledate:
        field = "d.lastchange";
        break;
    case hldcFilesize:
        field = "d.filesize";
        break;
    case hldcClientname:
        field = groupedByClient ? "" : "c.clientname";
        break;
    case hldcProjectname:
        field = groupedByClient ? "" : "c.clientname, pp.projectname, p.projectname";
        break;
    case hldcCreator:
        field = "u.lastname, u.firstname";
        break;
    case hldcTodo:
        field = "t.text";
        break;
    case hldcDateCreated:
        field = "d.date_created";
        break;
    // Columns without a case of their own, the title among them, sort by title.
    default:
        field = "d.title";
        break;
    }
    if (field.empty() || (f.GroupByFolder && f.SortColumn == hldcFolder)) return order;
    return AddOrderByField(order, field, f.SortDescending ? 1 : 0);
}

// Builds the statement of the whole list, or with document_nr the same statement narrowed to one
// document, so that a single row read this way passes the same filter and security conditions as
// the list. The filter is taken by value because resolving the master changes it.
THLListSQL HLBuildDocumentsSQL(THLDocumentsFilter f, const THLUserContext& user, const std::string& document_nr) {
    f.ResolveMasterTable();
    // The table name alone picks the form: with one, rows come from documentlinks by table and
    // object; without one, from documentprojects by client, project or task key.
    const bool links = !f.MasterTablename.empty();
    THLListSQL sql;
    sql.SQL = SQLSetOrderBy(links ? kDocumentLinksSQL : kDocumentProjectsSQL, HLDocumentsSortOrder(f));

    // The master.
    if (links) {
        HLListCondition(sql, "dl.tablename = :mastertable ", "mastertable", Variant(f.MasterTablename));
        HLListCondition(sql, "dl.object_nr = :masterobject ", "masterobject", Variant(f.MasterObject_Nr));
    } else {
        if (!f.ShowTaskDocuments && f.MasterTodo_Nr.empty())
            HLListCondition(sql, "dp.todo_nr = :emptyguid ", "emptyguid", Variant(std::string(HLEmptyGuid)));
        // The narrowest master wins: a task before a project before a client, so with both a
        // project and a client key only the project counts. A project also brings the documents of
        // its direct subprojects, through parent_project_nr.
        if (!f.MasterTodo_Nr.empty())
            HLListCondition(sql, "dp.todo_nr = :mastertodo ", "mastertodo", Variant(f.MasterTodo_Nr));
        else if (!f.MasterProject_Nr.empty())
            HLListCondition(sql, "dp.project_nr = :masterproject or p.parent_project_nr = :masterproject",
                            "masterproject", Variant(f.MasterProject_Nr));
        else if (!f.MasterClient_Nr.empty())
            HLListCondition(sql, "dp.client_nr = :masterclient ", "masterclient", Variant(f.MasterClient_Nr));
        else if (!f.MasterObject_Nr.empty())
            // an object without its table: no documentprojects row answers it
            HLListCondition(sql, "1 = 0");
    }
    // Documents whose creator is the empty key pass the filter for every chosen creator.
    if (!f.FilterCreator_Nr.empty()) {
        THLDBParams p;
        p.Add("filtercreator", Variant(f.FilterCreator_Nr));
        p.Add("emptycreator", Variant(std::string(HLEmptyGuid)));
        HLListCondition(sql, "d.creator_nr = :filtercreator or d.creator_nr = :emptycreator", p);
    }
    // The text may stand anywhere in one of the four fields, and ucase on both sides ignores the
    // case: "plan" finds the title "Bauplan 2".
    if (!f.FilterText.empty())
        HLListCondition(
            sql,
            "{ucase(d.title)} like {ucase(:filtertext)} or {ucase(d.keywords)} like {ucase(:filtertext)} or "
            "{ucase(d.comment)} like {ucase(:filtertext)} or {ucase(d.filename)} like {ucase(:filtertext)}",
            "filtertext", Variant("%" + f.FilterText + "%"));
    // Text that is not a number turns into 0, so the filter then asks for document number 0 and is
    // not dropped.
    if (!f.FilterDocumentnumber.empty())
        HLListCondition(sql, "d.documentnumber = :filternumber", "filternumber",
                        Variant(StrToIntDef(Trim(f.FilterDocumentnumber), 0)));

    // The date range in whole days.
    const TDateTime from = std::trunc(f.FilterDateFrom), till = std::trunc(f.FilterDateTill);
    const auto range = [&](const std::string& field, bool notNull) {
        if (from != 0) HLListCondition(sql, field + " >= :datefrom ", "datefrom", Variant::FromDateTime(from));
        // The last day is included whole: with a till date of 5 March the condition is before 6
        // March 00:00, so a document of 5 March 17:30 is found.
        if (till != 0)
            HLListCondition(sql, field + " < :datetill " + (notNull ? "and " + field + " is not null" : std::string()),
                            "datetill", Variant::FromDateTime(till + 1));
    };
    // A file date filter over all types or over plain links adds no condition here, because the
    // dates of links come from the file system; AddItem applies it to each row instead.
    if (f.FilterDatefield == hlfdfCreated)
        range("d.date_created", false);
    else if (f.FilterDatefield == hlfdfModified)
        range("d.lastchange", true);
    else if (f.FilterFiletype != hldsAll && f.FilterFiletype != hldsLink)
        range("d.filedate", true);

    // Shows either archived or unarchived projects, never both together. The links form has no
    // project table to ask.
    if (!links) HLListCondition(sql, f.ShowArchivedProjectsOnly ? "p.archived is not null " : "p.archived is null ");
    // -1 stands for no type filter, which lets the test below accept 0 as a type. File types
    // without a case, such as hldsAll, leave it so.
    int type = -1;
    switch (f.FilterFiletype) {
    case hldsDatabase:
        type = dtDatabase;
        break;
    case hldsDatabaseReadOnly:
        type = dtDatabaseReadOnly;
        break;
    case hldsLink:
        type = dtLink;
        break;
    case hldsLinkServer:
        type = dtLinkServer;
        break;
    case hldsLinkServerHierarchic:
        type = dtLinkServerHierarchic;
        break;
    default:
        break;
    }
    if (type >= 0) HLListCondition(sql, "d.type = :filtertype", "filtertype", Variant(type));

    HLListSecurityConditions(sql, user, "d", !links);

    // Whose documents the visibility mode shows (the project conditions need the documentprojects form).
    if (!links) {
        const THLSQLWorkgroupCondition c = HLBuildSQLDocumentVisibilityFilter(
            user, f.Visibilitymode, f.WorkgroupsActive, f.MultiWorkgroup, f.FilterWorkgroup_Nr, sql.Params);
        HLListCondition(sql, c.Condition, c.Params);
        if (!f.FilterWorkgroup_Nr.empty())
            HLListCondition(sql,
                            "exists (select project_nr from workgroupprojects where project_nr = p.project_nr and "
                            "workgroup_nr = :filterworkgroup and storniert is null) ",
                            "filterworkgroup", Variant(f.FilterWorkgroup_Nr));
    }
    if (!document_nr.empty())
        HLListCondition(sql, "d.document_nr = :document_nr ", "document_nr", Variant(document_nr));
    // A statement of the program that selects projects: their documents (with a master client also those of no
    // project), without one also the documents of their clients.
    if (!f.FilterProjectsSQL.empty()) {
        // The statement becomes a subselect, so its order is cleared and its field list replaced
        // by the single key compared. It has to name the projects table p for this to work.
        const std::string projects = SQLSetOrderBy(f.FilterProjectsSQL, std::string());
        if (!f.MasterClient_Nr.empty())
            HLListCondition(sql,
                            "(dp.project_nr = :projectsempty) or (p.project_nr in (" +
                                SQLSetSelectFields(projects, "p.project_nr") + "))",
                            "projectsempty", Variant(std::string(HLEmptyGuid)));
        else
            HLListCondition(sql, "(p.project_nr in (" + SQLSetSelectFields(projects, "p.project_nr") +
                                     ") or p.client_nr in (" + SQLSetSelectFields(projects, "p.client_nr") + "))");
    }
    return sql;
}

std::string HLDocumentsGroupByText(TqdHLTreeDocumentsGroupBy groupBy, bool groupByFolder) {
    std::string text;
    switch (groupBy) {
    case hlgbdClient:
        text = "Kunde";
        break;
    case hlgbdSecuritylevel:
        text = "Sicherheitsst.";
        break;
    case hlgbdProject:
        text = "Projekt";
        break;
    case hlgbdTodo:
        text = "Aufgabe";
        break;
    case hlgbdCreator:
        text = "Ersteller";
        break;
    case hlgbdNone:
        break;
    }
    // A client grouping with folders reads "Ordner/Kunde", and folders alone read "Ordner".
    if (groupByFolder) text = text.empty() ? std::string("Ordner") : "Ordner/" + text;
    std::erase(text, '&');
    return text;
}

// Gives null for a node that holds no record or one of another type, because the pointer form of
// any_cast does not throw. Callers have to test the result.
const TDocumentRec* HLDocumentRecord(const THLTreeNode& node) {
    return std::any_cast<TDocumentRec>(&node.Record);
}
TDocumentRec* HLDocumentRecord(THLTreeNode& node) {
    return std::any_cast<TDocumentRec>(&node.Record);
}

std::string HLDocumentCellText(const TDocumentRec& r, int column) {
    // Folder and group rows have text in the first column only; the number of documents beside it
    // is a static text set by HLRecalcDocumentGroupSum.
    if (r.Nodetype == ntdDocumentFolder) return column == 0 ? r.documentfoldername : std::string();
    if (r.Nodetype != ntdDocument) return column == 0 ? r.groupbytext : std::string();
    switch (column) {
    case hldcTitle:
        return NonEmpty(r.title);
    case hldcDocumentNumber:
        return r.documentnumber > 0 ? std::to_string(r.documentnumber) : std::string(" ");
    case hldcDocumenttype:
        return NonEmpty(HLGetDocumenttypetext(r.documenttype));
    case hldcDocumentstate:
        return "    " + r.CheckedOutBy;
    case hldcSecuritylevel:
        return NonEmpty(HLGetSecuritytext(r.Securitylevel));
    case hldcFiledate:
        return ShortDate(r.filedate);
    case hldcFilesize:
        return r.filesize > 0 ? FormatByteSize(r.filesize) : std::string(" ");
    case hldcFilename:
        return NonEmpty(r.filename);
    case hldcClientname:
        return NonEmpty(r.clientname);
    case hldcProjectname:
        return NonEmpty(r.fullprojectname);
    case hldcFolder:
        return NonEmpty(r.foldername);
    case hldcCreator:
        return NonEmpty(r.creatorname);
    case hldcTodo:
        return NonEmpty(r.todosubject);
    case hldcDateCreated:
        return ShortDate(r.date_created);
    case hldcComment: {
        // Flattens the description for the cell: a line break becomes a full stop, so "a\r\nb"
        // shows as "a.b", and a tab becomes a space.
        std::string text = StringReplaceAll(r.nodecomment, "\r\n", ".");
        std::replace(text.begin(), text.end(), '\t', ' ');
        return NonEmpty(text);
    }
    default:
        return std::string(" ");
    }
}

std::string HLDocumentHint(const TDocumentRec& r, int column,
                           const std::function<std::string(const std::string&)>& userName) {
    std::string hint;
    if (column == hldcTitle || column == hldcComment) {
        if (r.Nodetype == ntdDocument) {
            hint = "Dokumentname: " + r.title;
            if (IsLinked(r.documenttype)) hint += "\n\nDateiname: " + r.filename;
            if (!r.nodecomment.empty()) hint += "\n\nBeschreibung: " + r.nodecomment;
        } else if (r.Nodetype == ntdDocumentFolder && !r.nodecomment.empty()) {
            hint = "Ablagekategorie: " + r.documentfoldername + "\n\n" + r.nodecomment;
        }
        // Without a lookup function or a change key, or when the name comes back empty, the line
        // about the last change is left out. Otherwise it goes in front of the rest of the hint.
        const std::string by = !r.LastChangeBy_Nr.empty() && userName ? userName(r.LastChangeBy_Nr) : std::string();
        if (!by.empty() && r.Nodetype == ntdDocument) {
            const std::string changed = "Letzte Änderung am " + DateTimeToStr(r.LastChange) + " von " + by;
            hint = hint.empty() ? changed : changed + "\n\n" + hint;
        }
    } else if (column == hldcDocumentstate && r.Nodetype == ntdDocument && r.documentstate == dsCheckedOut) {
        hint = "Ausgecheckt von: " + r.CheckedOutBy + "\nam " + DateTimeToStr(r.CheckedOutDate);
    }
    return TruncateText(hint, 1000);
}

// Works out the group a row belongs to: the returned record describes the group row, and key
// decides whether the row still belongs to the current group. Nothing is added to the tree, so
// AddItem and Continue can both use it. Without a grouping the key stays empty.
TDocumentRec THLDocumentsTreeBuilder::GroupOf(THLDataSet& row, std::string& key) const {
    const std::string clientname = HLRowText(row, "clientname"), projectname = HLRowText(row, "projectname"),
                      mainprojectname = HLRowText(row, "mainprojectname"), todosubject = HLRowText(row, "todosubject");
    const std::string project_nr = HLRowText(row, "project_nr"), todo_nr = HLRowText(row, "todo_nr"),
                      client_nr = HLRowText(row, "client_nr");
    const bool noProject = HLCheckGuidEmpty(project_nr), noTodo = HLCheckGuidEmpty(todo_nr);

    // The group.
    TDocumentRec group;
    group.nodeimageindex = -1;
    key.clear();
    switch (fFilter.GroupBy) {
    case hlgbdClient:
        // Clients are compared by name, which is also what the statement sorts by; the record
        // keeps the client's key for the selection getters.
        key = group.groupbytext = clientname;
        group.Nodetype = ntdClient;
        group.client_Nr = client_nr;
        group.nodecolor = Color(row, "client_color");
        break;
    case hlgbdSecuritylevel:
        key = std::to_string(HLRowInt(row, "securitylevel"));
        group.groupbytext = HLGetSecuritytext(HLRowInt(row, "securitylevel"));
        group.Nodetype = ntdSecuritylevel;
        group.Securitylevel = HLRowInt(row, "securitylevel");
        break;
    case hlgbdProject:
    case hlgbdTodo: {
        const std::string projectText = HLBuildProjectname(clientname, mainprojectname, projectname, std::string(), 0,
                                                           std::string(), std::string(), std::string());
        group.clientname = clientname;
        group.projectname = projectname;
        group.mainprojectname = mainprojectname;
        group.fullprojectname = projectText;
        group.project_nr = project_nr;
        group.client_Nr = client_nr;
        if (fFilter.GroupBy == hlgbdProject) {
            key = group.groupbytext = projectText;
            // Documents filed directly under a client have the empty project key; their group is
            // then shown as a client row in the client's colour.
            group.Nodetype = noProject ? ntdClient : ntdProject;
            group.nodecolor = noProject ? Color(row, "client_color") : Color(row, "project_color");
        } else {
            // The separator keeps different pairs apart: without it, project "A" with task "BC"
            // and project "AB" with task "C" would share one key.
            key = projectText + "\xC2\xBB" + todosubject;
            group.groupbytext =
                HLBuildProjectnameWithTodo(clientname, mainprojectname, projectname, std::string(), 0, std::string(),
                                           std::string(), std::string(), HLRowInt(row, "todonumber"), todosubject);
            group.todo_nr = todo_nr;
            group.todosubject = todosubject;
            // The kind falls back to the narrowest level present: no project gives a client row, a
            // project without a task gives a project row, and only a real task gives a task row.
            // The colour follows the same order, with none for a task.
            group.Nodetype = noProject ? ntdClient : noTodo ? ntdProject : ntdTodo;
            group.nodecolor = noProject ? Color(row, "client_color") : noTodo ? Color(row, "project_color") : 0;
        }
        break;
    }
    case hlgbdCreator: {
        // The key is the user's number and not the name, so two creators with the same name keep
        // separate groups. It is also passed on to HLBuildUsername below, so it has to be set
        // first.
        key = group.creator_nr = HLRowText(row, "creator_nr");
        group.groupbytext =
            HLBuildUsername(fActing, HLRowText(row, "firstname"), HLRowText(row, "lastname"),
                            HLRowText(row, "user_title"), HLRowText(row, "nickname"), 0, key, false, false);
        if (group.groupbytext.empty()) group.groupbytext = "< unbekannt >";
        group.creatorname = group.groupbytext;
        group.Nodetype = ntdCreator;
        break;
    }
    case hlgbdNone:
        break;
    }
    return group;
}

// Prepares the builder to add a row to a tree that already exists. It looks for the group and
// folder the row belongs to and sets the builder's state as if AddItem had just opened them, so
// that the next AddItem appends there and does not open a second group of the same key.
void THLDocumentsTreeBuilder::Continue(THLDataSet& row) {
    std::string key;
    GroupOf(row, key);
    const std::string folder_nr = HLRowText(row, "documentfolder_nr");
    fGroupNode = fFolderNode = nullptr;
    fGroupKey.clear();
    fLastFolder.clear();
    for (THLTreeNode* node : fNodes.All()) {
        const TDocumentRec* r = HLDocumentRecord(*node);
        // Only document rows are compared, through the group key AddItem stored in each of them.
        if (!r || r->Nodetype != ntdDocument || r->groupby != key) continue;
        THLTreeNode* parent = node->Parent.get();
        // A document lies below a folder row when folders are grouped, and the group is then one
        // level higher; a document directly under the root has neither.
        const bool inFolder = fFilter.GroupByFolder && parent != &fNodes.Root();
        THLTreeNode* group = inFolder ? parent->Parent.get() : parent;
        // With a grouping in force the root cannot serve as a group row, so such a match is passed
        // over.
        if (fFilter.GroupBy != hlgbdNone && group == &fNodes.Root()) continue;
        // The first match settles the group, but the search goes on for a document in the same
        // folder. If there is none, fFolderNode stays null and AddItem opens a new folder row
        // inside the group found.
        if (!fGroupNode) {
            fGroupNode = fFilter.GroupBy == hlgbdNone ? nullptr : group;
            fGroupKey = key;
        }
        if (inFolder && r->documentfolder_nr == folder_nr) {
            fFolderNode = parent;
            fLastFolder = folder_nr;
            return;
        }
    }
}

// Adds one row of the dataset and returns its node, or null when the file date filter rejects it.
// Group, folder and document are handled in this order because each one becomes the parent of the
// next.
THLTreeNode* THLDocumentsTreeBuilder::AddItem(THLDataSet& row) {
    const std::string clientname = HLRowText(row, "clientname"), projectname = HLRowText(row, "projectname"),
                      mainprojectname = HLRowText(row, "mainprojectname"), todosubject = HLRowText(row, "todosubject");
    const std::string project_nr = HLRowText(row, "project_nr"), todo_nr = HLRowText(row, "todo_nr"),
                      client_nr = HLRowText(row, "client_nr");
    std::string key;
    TDocumentRec group = GroupOf(row, key);
    // The key is compared with the last group only, so unsorted rows would open the same group
    // several times. The null test opens the first group even if its key is empty.
    if (fFilter.GroupBy != hlgbdNone && (key != fGroupKey || !fGroupNode)) {
        group.groupby = key;
        fGroupNode = fNodes.Root().Add({group.groupbytext});
        fGroupNode->Kind = group.Nodetype;
        fGroupNode->Record = std::move(group);
        fGroupKey = key;
        // Forgetting the folder makes the new group open its own folder row, even when its first
        // document lies in the same folder as the last one of the group before.
        fFolderNode = nullptr;
        fLastFolder.clear();
    }

    // The folder.
    const std::string folder_nr = HLRowText(row, "documentfolder_nr");
    if (fFilter.GroupByFolder && (folder_nr != fLastFolder || !fFolderNode)) {
        TDocumentRec folder;
        folder.nodeimageindex = -1;
        folder.Nodetype = ntdDocumentFolder;
        folder.groupby = fGroupKey;
        folder.documentfoldername = HLRowText(row, "foldername");
        folder.documentfolder_nr = folder_nr;
        folder.nodecomment = HLRowText(row, "documentfoldercomment");
        folder.client_Nr = client_nr;
        folder.project_nr = project_nr;
        THLTreeNode& parent = fGroupNode ? *fGroupNode : fNodes.Root();
        fFolderNode = parent.Add({folder.documentfoldername});
        fFolderNode->Kind = ntdDocumentFolder;
        fFolderNode->Record = std::move(folder);
        fLastFolder = folder_nr;
    }

    // The document.
    TDocumentRec d;
    d.Nodetype = ntdDocument;
    d.groupby = fGroupKey;
    d.document_nr = HLRowText(row, "document_nr");
    d.title = HLRowText(row, "title");
    d.filename = HLRowText(row, "filename");
    d.Securitylevel = HLRowInt(row, "securitylevel");
    d.documenttype = static_cast<THLDocumentType>(HLRowInt(row, "type"));
    d.documentstate = static_cast<THLDocumentState>(HLRowInt(row, "state"));
    d.CheckedOutBy_Nr = HLRowText(row, "checkedoutby_nr");
    d.CheckedOutDate = HLRowDate(row, "checkedoutdate");
    d.nodecomment = HLRowText(row, "comment");
    d.documentnumber = HLRowInt(row, "documentnumber");
    d.todosubject = todosubject;
    d.creator_nr = HLRowText(row, "creator_nr");
    d.creatorname =
        HLBuildUsername(fActing, HLRowText(row, "firstname"), HLRowText(row, "lastname"), HLRowText(row, "user_title"),
                        HLRowText(row, "nickname"), 0, d.creator_nr, false, false);
    d.client_Nr = client_nr;
    d.todo_nr = todo_nr;
    d.project_nr = project_nr;
    d.documentfolder_nr = folder_nr;
    d.documentproject_nr = HLRowText(row, "documentproject_nr");
    d.documentlink_nr = HLRowText(row, "documentlink_nr");
    d.foldername = HLRowText(row, "foldername");
    d.date_created = HLRowDate(row, "date_created");
    // The stored moment is UTC and is shown in local time. 0 means no date and must skip the
    // conversion, which would turn it into a real moment.
    d.LastChange = Has(row, "lastchange") && HLRowDate(row, "lastchange") != 0
                       ? UTCToLocalDateTime(HLRowDate(row, "lastchange"))
                       : 0;
    d.LastChangeBy_Nr = HLRowText(row, "lastchangeby_nr");
    d.CheckedOutBy = " ";
    // UserName has to be set before rows are added, which BuilderMade does. The lookup runs only
    // for a checked-out document with a valid user key; other rows keep the single space.
    if (d.documentstate == dsCheckedOut && IsValidGUID(d.CheckedOutBy_Nr)) d.CheckedOutBy = UserName(d.CheckedOutBy_Nr);
    // Stored documents count as existing and take size and date from the row. Links are looked up
    // on disk only with FollowServerFileLinks, since that costs file system access for each row;
    // otherwise they keep the record's initial values.
    if (!IsLinked(d.documenttype)) {
        d.FileExists = true;
        d.filesize = std::int64_t{HLRowInt(row, "filesize")};
        d.filedate = HLRowDate(row, "filedate");
    } else if (fFilter.FollowServerFileLinks && !d.filename.empty()) {
        std::error_code ec;
        const std::filesystem::path path = std::filesystem::u8path(d.filename);
        // The overloads with an error code do not throw for a path that cannot be reached; both
        // tests then yield false and the document counts as missing, which CellStyle shows by the
        // font colour.
        d.IsFolder = std::filesystem::is_directory(path, ec);
        d.FileExists = d.IsFolder || std::filesystem::is_regular_file(path, ec);
        if (d.FileExists && !d.IsFolder) {
            const auto size = std::filesystem::file_size(path, ec);
            // A size that cannot be read becomes 0, because file_size returns a huge value on
            // failure.
            d.filesize = ec ? 0 : static_cast<std::int64_t>(size);
            d.filedate = FileDateTime(d.filename);
        }
    }
    d.clientname = clientname;
    d.projectname = projectname;
    d.mainprojectname = mainprojectname;
    // The client name is passed empty here, whereas the group text built in GroupOf includes it.
    d.fullprojectname = HLBuildProjectname(std::string(), mainprojectname, projectname, std::string(), 0, std::string(),
                                           std::string(), std::string());

    // The in-memory file-date filter (the query cannot see the file dates of links).
    const bool fileDateFilter =
        fFilter.FilterDatefield == hlfdfFileDate &&
        (fFilter.FilterFiletype == hldsAll || fFilter.FilterFiletype == hldsLink ||
         fFilter.FilterFiletype == hldsLinkServer || fFilter.FilterFiletype == hldsLinkServerHierarchic);
    // Both ends count as whole days: with a till date of 5 March a file of 5 March 17:30 is cut to
    // 5 March and stays, and one of 6 March is dropped. A document without a file date passes.
    if (fileDateFilter && d.filedate != 0) {
        const TDateTime day = std::trunc(d.filedate);
        if ((fFilter.FilterDateFrom != 0 && day < std::trunc(fFilter.FilterDateFrom)) ||
            (fFilter.FilterDateTill != 0 && day > std::trunc(fFilter.FilterDateTill)))
            return nullptr;
    }

    // The deepest open row takes the document: the folder, else the group, else the root.
    THLTreeNode& parent = fFolderNode ? *fFolderNode : fGroupNode ? *fGroupNode : fNodes.Root();
    std::vector<std::string> values;
    // The texts and the node's key must be taken before d is moved into the node, as its strings
    // are unspecified afterwards.
    for (int c = 0; c < hldcCount; ++c) values.push_back(HLDocumentCellText(d, c));
    THLTreeNode* node = parent.Add(std::move(values), d.document_nr);
    node->Kind = ntdDocument;
    node->Record = std::move(d);
    return node;
}

// Recounts in three passes: set the group and folder counts to 0, add each document to its
// ancestors, then write the texts. Starting from 0 lets it run again after any change. A group
// with two folders of 3 and 2 documents shows "/ 5", and the folders "/ 3" and "/ 2".
void HLRecalcDocumentGroupSum(THLTreeNodes& nodes) {
    const std::vector<THLTreeNode*> all = nodes.All();
    for (THLTreeNode* node : all)
        if (TDocumentRec* r = HLDocumentRecord(*node); r && r->Nodetype != ntdDocument) r->totalcount = 0;
    for (THLTreeNode* node : all) {
        const TDocumentRec* r = HLDocumentRecord(*node);
        if (!r || r->Nodetype != ntdDocument) continue;
        THLTreeNode* parent = node->Parent.get();
        // Two levels are enough, since a document has at most a folder and a group above it; the
        // root is not counted.
        for (int level = 0; level < 2 && parent && parent != &nodes.Root(); ++level, parent = parent->Parent.get())
            if (TDocumentRec* p = HLDocumentRecord(*parent)) ++p->totalcount;
    }
    for (THLTreeNode* node : all) {
        const TDocumentRec* r = HLDocumentRecord(*node);
        if (!r || r->Nodetype == ntdDocument) continue;
        // Keeping exactly one static text makes a second run replace the count and not append
        // another.
        node->StaticTexts.resize(1);
        node->StaticTexts[0] = "/ " + std::to_string(r->totalcount);
    }
}

THLTreeNode* HLFindDocumentNode(THLTreeNodes& nodes, const std::string& document_nr) {
    // Group and folder records have no document number, so an empty key would match the first of
    // them.
    if (document_nr.empty()) return nullptr;
    for (THLTreeNode* node : nodes.All())
        if (const TDocumentRec* r = HLDocumentRecord(*node); r && r->document_nr == document_nr) return node;
    return nullptr;
}

bool HLDeleteDocumentNodesOfProject(THLTreeNodes& nodes, const std::string& project_nr) {
    // A removal can take emptied group rows with it, so the rows are looked up afresh after each one.
    const auto of_project = [&]() -> THLTreeNode* {
        for (THLTreeNode* node : nodes.All())
            if (const TDocumentRec* r = HLDocumentRecord(*node);
                r && r->Nodetype == ntdDocument && r->project_nr == project_nr)
                return node;
        return nullptr;
    };
    bool removed = false;
    // Ends because each turn deletes the row it found. Several rows can belong to the project, one
    // for each of its documents.
    while (THLTreeNode* node = of_project()) {
        HLDeleteNodeAndFocusNext(nodes, node);
        removed = true;
    }
    // The counts are renewed once after the last removal, not after each one.
    if (removed) HLRecalcDocumentGroupSum(nodes);
    return removed;
}

namespace {

// The walk of the selection getters: a document with an empty value asks its parent row.
const TDocumentRec* SelectionRecord(const THLTreeNode* focused, std::string TDocumentRec::*field) {
    const TDocumentRec* r = focused ? HLDocumentRecord(*focused) : nullptr;
    // Only a document whose own key is empty defers to its parent. A focused group or folder row
    // answers for itself, and if the parent carries no record the document's own is returned.
    if (r && r->Nodetype == ntdDocument && HLCheckGuidEmpty(r->*field) && focused->Parent)
        if (const TDocumentRec* parent = HLDocumentRecord(*focused->Parent)) return parent;
    return r;
}

std::string Selected(const THLTreeNode* focused, std::string TDocumentRec::*field, THLDocumentNodeType kind) {
    const TDocumentRec* r = SelectionRecord(focused, field);
    if (!r) return std::string();
    // A row of the asked kind returns its key as it is, even an empty GUID; from other rows an
    // empty GUID comes back as an empty string.
    return r->Nodetype == kind || HLCheckGuidNotEmpty(r->*field) ? r->*field : std::string();
}

} // namespace

std::string HLSelectedDocumentNr(const THLTreeNode* focused) {
    const TDocumentRec* r = focused ? HLDocumentRecord(*focused) : nullptr;
    return r && r->Nodetype == ntdDocument ? r->document_nr : std::string();
}

std::string HLSelectedDocumentFolderNr(const THLTreeNode* focused) {
    const TDocumentRec* r = SelectionRecord(focused, &TDocumentRec::documentfolder_nr);
    // The folder key comes from a folder row only; for a document that has a folder key of its own
    // the result is empty.
    return r && r->Nodetype == ntdDocumentFolder ? r->documentfolder_nr : std::string();
}

std::string HLSelectedClientNr(const THLTreeNode* f) {
    return Selected(f, &TDocumentRec::client_Nr, ntdClient);
}
std::string HLSelectedProjectNr(const THLTreeNode* f) {
    return Selected(f, &TDocumentRec::project_nr, ntdProject);
}
std::string HLSelectedTodoNr(const THLTreeNode* f) {
    return Selected(f, &TDocumentRec::todo_nr, ntdTodo);
}

// Reads the focused row alone, without asking the parent. Among the group rows only those of the
// creator grouping have a creator key.
std::string HLSelectedCreatorNr(const THLTreeNode* focused) {
    const TDocumentRec* r = focused ? HLDocumentRecord(*focused) : nullptr;
    return r ? r->creator_nr : std::string();
}

// --- the list definition --------------------------------------------------------------------------------------------

void THLDocumentsListDefinition::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    // If the owner has switched on no column, seven standard ones are offered. ColumnsAvailable
    // therefore has to be set before the columns are declared.
    if (std::none_of(ColumnsAvailable.begin(), ColumnsAvailable.end(), [](bool v) { return v; }))
        for (int c : {hldcTitle, hldcDocumenttype, hldcDocumentstate, hldcSecuritylevel, hldcFiledate, hldcFilesize,
                      hldcFilename})
            ColumnsAvailable[static_cast<std::size_t>(c)] = true;
    // The entries must stand in the order of the hldc column numbers, because the same index picks
    // the flag in ColumnsAvailable and later the cell text. A new column needs its entry at the
    // matching place; a missing one would leave a null caption at the end.
    const struct {
        const char* Caption;
        int Width, Min, Max;
        THLColumnAlignment Alignment;
    } defs[hldcCount] = {
        {"Titel", 250, 100, -1, hlcaLeft},
        {"Dok.Nr.", 60, 40, -1, hlcaRight},
        {"Typ", 120, 80, -1, hlcaLeft},
        {"Status", 100, 80, -1, hlcaLeft},
        {"Sicherheitsst.", 100, 50, -1, hlcaLeft},
        {"Dateidatum", 100, 40, 100, hlcaLeft},
        {"Größe", 60, 60, -1, hlcaRight},
        {"Dateiname", 250, 80, -1, hlcaLeft},
        {"Kunde", 150, 40, -1, hlcaLeft},
        {"Projekt", 150, 40, -1, hlcaLeft},
        {"Ordner", 150, 40, -1, hlcaLeft},
        {"Ersteller", 150, 40, -1, hlcaLeft},
        {"Aufgabe", 150, 40, -1, hlcaLeft},
        {"Erstellt", 80, 40, 120, hlcaLeft},
        {"Beschreibung", 400, 100, -1, hlcaLeft},
    };
    for (std::size_t c = 0; c < std::size(defs); ++c)
        HLAddColumn(columns, defs[c].Caption, defs[c].Width, defs[c].Min, defs[c].Max, ColumnsAvailable[c],
                    defs[c].Alignment, 0, std::string(), core.Dpi);
}

std::string HLDocumentsUserName(const THLUserContext& viewer, const std::string& user_nr, THLADConnection* connection) {
    return HLGetUsername(viewer, user_nr, false, false, true, connection);
}

// The returned function copies UserName but keeps a reference to the user and the bare connection
// pointer, so it must not outlive either of them.
std::function<std::string(const std::string&)> THLDocumentsListDefinition::NameLookup(const TqdHLListCore& core) const {
    THLADConnection* connection = core.Connection;
    const THLUserContext& user = fUser;
    return [name = UserName, &user, connection](const std::string& nr) { return name(user, nr, connection); };
}

namespace {

// A group or folder row's keys in the order they are looked at: folder, client, project, creator, group.
std::vector<const std::string*> GroupKeysOf(const TDocumentRec& r) {
    return {&r.documentfolder_nr, &r.client_Nr, &r.project_nr, &r.creator_nr, &r.groupby};
}

} // namespace

int HLDocumentFileImage(const std::string& fileName, bool isFolder) {
    if (isFolder) return 0;
    // Lower case lets "PLAN.PDF" match. A name without an extension, or with one not listed, gets
    // picture 1.
    const std::string ext = LowerCase(std::filesystem::path(fileName).extension().string());
    if (ext == ".pdf") return 3;
    for (const char* text : {".txt", ".rtf", ".doc", ".docx", ".odt", ".md", ".log", ".eml", ".msg"})
        if (ext == text) return 2;
    for (const char* sheet : {".xls", ".xlsx", ".ods", ".csv"})
        if (ext == sheet) return 4;
    return 1;
}

// Collects one key for each open group or folder row, the first that is not empty: a folder row
// gives its folder key, a client row, which has no folder, its client key. The order in
// GroupKeysOf decides which key is taken.
std::vector<std::string> HLDocumentsExpandedGroupKeys(const THLTreeNodes& nodes) {
    std::vector<std::string> keys;
    for (const THLTreeNode* node : nodes.All()) {
        const TDocumentRec* r = HLDocumentRecord(*node);
        if (!r || r->Nodetype == ntdDocument || !node->Expanded) continue;
        for (const std::string* key : GroupKeysOf(*r))
            if (!key->empty()) {
                keys.push_back(*key);
                break;
            }
    }
    return keys;
}

void HLExpandDocumentGroups(THLTreeNodes& nodes, const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    for (THLTreeNode* node : nodes.All()) {
        const TDocumentRec* r = HLDocumentRecord(*node);
        if (!r || r->Nodetype == ntdDocument || node->Children.empty()) continue;
        const auto listed = [&keys](const std::string& key) {
            // An empty key never counts as listed, because many rows leave some of their keys
            // empty.
            return !key.empty() && std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        // Its keys, or its caption as the list's own expansion state names a row without a record number.
        bool open = listed(node->Value(0));
        for (const std::string* key : GroupKeysOf(*r)) open = open || listed(*key);
        // Rows are only opened, never closed, so a row already open for another reason stays open.
        if (open) node->Expanded = true;
    }
}

// Besides building the statement, this notes which groups are open, so it has to run while the old
// rows are still in the tree. RowsBuilt later applies the noted keys to the new rows.
THLListSQL THLDocumentsListDefinition::BuildSQL(const TqdHLListCore& core) {
    // The groups and folders open now open again after the read.
    if (!core.Nodes().Empty()) {
        fExpandedGroups = HLDocumentsExpandedGroupKeys(core.Nodes());
    } else if (!fExpandLoaded) {
        // The first read opens the groups and folders open when the list was last closed.
        const TqdMemIniFile* store = core.Store ? core.Store : HLUserParamStore();
        if (store && !core.TreeGUID().empty())
            HLDecodeExpandState(store->ReadString(HLTreeBaseSection(core.TreeGUID()), "ExpandState", ""),
                                fExpandedGroups);
    }
    // Set after the first call in any case, so the stored state is read once at most; a list that
    // is empty later keeps the last keys noted and does not go back to the stored ones.
    fExpandLoaded = true;
    THLDocumentsFilter filter = Filter;
    filter.ResolveMasterTable();
    if (!filter.HasMaster()) {
        // without a master nothing is shown
        THLListSQL none = HLBuildDocumentsSQL(SQLFilter(core), fUser);
        // The normal statement with an impossible condition gives a dataset with the usual columns
        // and no rows.
        HLSQLAddCondition(none, "1 = 0");
        return none;
    }
    return BuildDocumentSQL(core, std::string());
}

THLListSQL THLDocumentsListDefinition::BuildDocumentSQL(const TqdHLListCore& core,
                                                        const std::string& document_nr) const {
    return HLBuildDocumentsSQL(SQLFilter(core), fUser, document_nr);
}

void THLDocumentsListDefinition::BuilderMade(TqdHLListCore& core, THLDocumentsTreeBuilder& builder) {
    builder.UserName = NameLookup(core);
}

void THLDocumentsListDefinition::RowsBuilt(THLTreeNodes& nodes) {
    // Counts are written before the groups open, on the complete tree; both steps need all rows to
    // be in place.
    HLRecalcDocumentGroupSum(nodes);
    HLExpandDocumentGroups(nodes, fExpandedGroups);
}

std::optional<THLCellStyle> THLDocumentsListDefinition::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                                  int column) const {
    const TDocumentRec* r = HLDocumentRecord(node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    const auto picture = [&](int index) {
        style.ImageList = hlciProjectTree; // the list's pictures
        style.ImageIndex = index;
    };
    const auto shown = [&core](int c) {
        // The size test comes first because the index is only valid once that many columns exist.
        return static_cast<int>(core.Columns().size()) > c && core.Columns()[static_cast<std::size_t>(c)].Visible;
    };
    if (column == hldcTitle) {
        switch (r->Nodetype) {
        case ntdDocumentFolder:
            picture(0);
            break;
        case ntdClient:
            picture(5);
            break;
        case ntdProject:
        case ntdTodo:
            picture(1);
            break;
        case ntdCreator:
            picture(6);
            break;
        case ntdSecuritylevel:
            // The pictures of the security levels lie in sequence: level 2 is the base index plus
            // 2. The same sum is used for the security column below.
            picture(kHLDocumentsSecurityImages + r->Securitylevel);
            break;
        case ntdDocument:
            picture(HLDocumentFileImage(r->filename, r->IsFolder));
            break;
        }
    }
    // Document and folder rows return inside this switch, so only group rows reach the background
    // colour at the end.
    switch (r->Nodetype) {
    case ntdClient:
        style.FontStyle = THLFontStyles{fsBold};
        style.FontColor = 0x800000;
        break;
    case ntdSecuritylevel:
    case ntdProject:
    case ntdCreator:
    case ntdTodo:
        style.FontStyle = THLFontStyles{fsBold};
        break;
    case ntdDocument:
        if (!r->FileExists) style.FontColor = 0x808080;
        // The status: a checked-out document red with its picture, a checked-in one with its own.
        if (column == hldcDocumentstate && r->documentstate == dsCheckedOut) {
            style.Background = 0x4444DD;
            style.BackgroundOpacity = 255;
            picture(kHLDocumentsCheckedOutImage);
        } else if (column == hldcDocumentstate && r->documentstate == dsCheckedIn) {
            picture(kHLDocumentsCheckedInImage);
        }
        if (column == hldcSecuritylevel) picture(kHLDocumentsSecurityImages + r->Securitylevel);
        if ((column == hldcTitle || column == hldcComment) && !Trim(r->Description).empty()) style.CornerMark = true;
        // With the description shown the title and the description wrap, the row taking their lines.
        if ((column == hldcTitle || column == hldcComment) && shown(hldcComment)) style.Wrap = true;
        return style;
    case ntdDocumentFolder:
        return style;
    }
    // Only client and project groups show their own colour, in the first column. A colour of 0 or
    // kHLCellNoColor counts as none given.
    if (column == 0 && (r->Nodetype == ntdClient || r->Nodetype == ntdProject) && r->nodecolor > 0 &&
        r->nodecolor != kHLCellNoColor) {
        style.Background = r->nodecolor;
        style.BackgroundOpacity = 145;
    }
    return style;
}

int THLDocumentsListDefinition::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TDocumentRec *x = HLDocumentRecord(a), *y = HLDocumentRecord(b);
    if (!x || !y) return 0;
    // Reduces a difference of any number type to -1, 0 or 1. Returning the difference itself would
    // cut a 64-bit file size or a fraction of a day when turned into int.
    const auto sign = [](auto d) { return (d > 0) - (d < 0); };
    switch (column) {
    case hldcTitle:
        // Group and folder records have no title, so two of them compare as equal here.
        return HLCompareTextUserLocale(x->title, y->title);
    case hldcDocumentstate:
        return HLCompareTextUserLocale(x->CheckedOutBy, y->CheckedOutBy);
    case hldcFilename:
        return HLCompareTextUserLocale(x->filename, y->filename);
    case hldcClientname:
        return HLCompareTextUserLocale(x->clientname, y->clientname);
    case hldcProjectname:
        return HLCompareTextUserLocale(x->fullprojectname, y->fullprojectname);
    case hldcFolder:
        return HLCompareTextUserLocale(x->foldername, y->foldername);
    case hldcComment:
        return HLCompareTextUserLocale(x->nodecomment, y->nodecomment);
    case hldcDocumentNumber:
        return sign(x->documentnumber - y->documentnumber);
    case hldcDocumenttype:
        return sign(int(x->documenttype) - int(y->documenttype));
    case hldcSecuritylevel:
        return sign(x->Securitylevel - y->Securitylevel);
    case hldcFilesize:
        return sign(x->filesize - y->filesize);
    case hldcFiledate:
        return sign(std::trunc(x->filedate - y->filedate));
    case hldcDateCreated:
        return sign(std::trunc(x->date_created - y->date_created));
    default:
        return 0;
    }
}

std::optional<std::string> THLDocumentsListDefinition::Hint(const TqdHLListCore& core, const THLTreeNode& node,
                                                            int column) const {
    const TDocumentRec* r = HLDocumentRecord(node);
    if (!r) return std::nullopt;
    const std::string hint = HLDocumentHint(*r, column, NameLookup(core));
    // An empty text is turned into no value, so the caller can tell that the row has no hint for
    // this column.
    if (hint.empty()) return std::nullopt;
    return hint;
}

int THLDocumentsListDefinition::EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const {
    const TDocumentRec* r = HLDocumentRecord(node);
    // Testing for an empty list is enough because the title is the first column declared.
    const bool titleShown = !core.Columns().empty() && core.Columns()[hldcTitle].Visible;
    // The title can be edited only in a document row, in a list that is not read-only, with the
    // column visible and the right to edit documents; otherwise -1 means no editable column.
    return r && r->Nodetype == ntdDocument && !core.ReadOnly && titleShown &&
                   HLUserHasRightByRules(fUser, hlrights::EditDocument)
               ? static_cast<int>(hldcTitle)
               : -1;
}

bool THLDocumentsListDefinition::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    const TDocumentRec* r = HLDocumentRecord(node);
    if (column != hldcTitle || !r || r->Nodetype != ntdDocument) return false;
    // A title is a single line, so of a pasted text with several lines only the first is kept.
    const std::string title = GetFirstLine(text);
    // A failed rename returns false before anything is announced, so other lists are not told of a
    // change that did not happen.
    if (!RenameDocument(r->document_nr, title, Connection)) return false;
    // The key is copied because r points into the node, and would dangle if the announcement led
    // to a rebuild of the tree.
    const std::string nr = r->document_nr;
    HLItemChanged(hlitDocument, hlicsUpdateAndKeepSelection, nr, "TqdHLTreeDocuments");
    return true;
}

} // namespace hl
