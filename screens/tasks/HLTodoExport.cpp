/*
 * Turns the rows of a task tree into a table for printing, a CSV or XML file, or a workbook. The
 * export first builds the table from the output rows and stops when it is empty; it then either
 * runs the joined statement for CSV or XML, or collects the workbook options and hands them over
 * together with the table. The print order is worked out separately, from the list's grouping and
 * the sorted column. User names and the client name depend on the same conditions in the statement
 * and in the column list, so the two must change together.
 */
#include "screens/tasks/HLTodoExport.h"

#include "core/HLRunTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "exchange/qdXMLTables.h"
#include "screens/tasks/HLTodoRows.h"
#include "ui/qdListViewNodeRecords.h"

namespace hl {

namespace {

// One column of the task table. Size matters for the string fields; the date and integer entries
// carry 0.
struct TField {
    const char* Name;
    TFieldType Type;
    int Size;
};
constexpr TFieldType S = TFieldType::ftString, D = TFieldType::ftDateTime, I = TFieldType::ftInteger;
// AppendRecord looks these names up again through FieldByName, so a field that is added, renamed
// or dropped has to change in both places, and in GroupIndex or SortField as well when it orders
// the print.
constexpr TField kFields[] = {
    {"todo_nr", S, 38},
    {"subject", S, 200},
    {"text", S, 5000},
    {"date_created", D, 0},
    {"tobedonefrom", D, 0},
    {"tobedonetill", D, 0},
    {"donedate", D, 0},
    {"lastchange", D, 0},
    {"priority", I, 0},
    {"todonumber", I, 0},
    {"client_nr", S, 38},
    {"parent_project_nr", S, 38},
    {"project_nr", S, 38},
    {"creator_nr", S, 38},
    {"user_nr", S, 38},
    {"username", S, 200},
    {"creatorname", S, 200},
    {"clientname", S, 200},
    {"mainprojectname", S, 200},
    {"projectname", S, 200},
    {"projectnumber", S, 200},
    {"mainprojectnumber", S, 200},
    {"clientnumber", I, 0},
    {"fullprojectname", S, 200},
    {"client_color", I, 0},
    {"project_color", I, 0},
    {"color", I, 0},
    {"categorycolor", I, 0},
    {"MinutesNeeded", I, 0},
    {"MinutesEstimated", I, 0},
    {"MinutesLeft", I, 0},
    {"TaskState", I, 0},
    {"TaskStateComment", S, 200},
    {"todogroup_nr", S, 200},
    {"todogroupname", S, 200},
    {"todocategory_nr", S, 200},
    {"categoryname", S, 200},
    {"Progress", I, 0},
    {"Notecount", I, 0},
    {"attachmentcount", I, 0},
    {"textformat", I, 0},
    {"userdefined1", S, 200},
    {"userdefined2", S, 200},
    {"userdefined3", S, 200},
    {"userdefined4", S, 200},
    {"userdefined5", S, 200},
};

// The index of a grouping: its name and fields.
std::pair<const char*, const char*> GroupIndex(const TqdHLTreeTodoBase& list) {
    // Both halves of a pair are string literals, so the pointers stay valid after the return.
    // There is no default label: a grouping value without a case of its own drops to the fallback
    // below the switch, just as hlgbtdNone does.
    switch (list.GroupBy) {
    case hlgbtdUser:
        return {"idxUsername", "username"};
    case hlgbtdProject:
        // Client and main project come first so that related projects stay together; by
        // projectname alone, equally named projects of different clients would mix.
        return {"idxProjectname", "clientname;mainprojectname;projectname"};
    case hlgbtdClient:
        return {"idxClientname", "clientname"};
    case hlgbtdDateCreated:
        return {"idxDateCreated", "date_created"};
    case hlgbtdDateStart:
        return {"idxTobedonefrom", "tobedonefrom"};
    case hlgbtdDateDue:
        return {"idxTobedonetill", "tobedonetill"};
    case hlgbtdDateDone:
        return {"idxDonedate", "donedate"};
    case hlgbtdPriority:
        return {"idxPriority", "priority"};
    case hlgbtdCreator:
        return {"idxCreatorname", "creatorname"};
    case hlgbtdTaskstate:
        return {"idxTaskstate", "taskstate"};
    case hlgbtdCategory:
        return {"idxCategoryname", "categoryname"};
    case hlgbtdTodoGroup:
        return {"idxTodogroupname", "todogroupname"};
    case hlgbtdTaskstateComment:
        return {"idxTaskstateComment", "taskstatecomment"};
    case hlgbtdUserdef1:
        return {"idxUserdef1", "userdefined1"};
    case hlgbtdUserdef2:
        return {"idxUserdef2", "userdefined2"};
    case hlgbtdUserdef3:
        return {"idxUserdef3", "userdefined3"};
    case hlgbtdUserdef4:
        return {"idxUserdef4", "userdefined4"};
    case hlgbtdUserdef5:
        return {"idxUserdef5", "userdefined5"};
    case hlgbtdNone:
        break;
    }
    // Without a grouping the category decides the order if it is switched on, else the creation
    // date. std::pair deduces plain const char* from the literals, which gives both branches the
    // same type despite their different lengths.
    return list.GroupByCategory ? std::pair{"idxCategoryname", "categoryname"}
                                : std::pair{"idxDatecreated", "date_created"};
}

// Only the columns listed here bring an order of their own. For the others the empty string tells
// HLTodoPrintIndex to keep the grouping order alone.
const char* SortField(int column) {
    switch (column) {
    case vtcCategory:
        return "categoryname";
    case vtcUser:
        return "username";
    case vtcCreator:
        return "creatorname";
    case vtcTaskstate:
        return "taskstate";
    case vtcProgress:
        return "progress";
    case vtcPriority:
        return "priority";
    default:
        return "";
    }
}

// Adds one record for a task row. The record pointer is dereferenced without a test, so the node
// must carry a TTodoRec; HLTodoOutputTasks passes on only such nodes. The field writes have to
// stay between Insert and Post.
void AppendRecord(THLMemTable& t, const TqdHLTreeTodoBase& list, const THLTreeNode& node) {
    const TTodoRec& rec = *HLTodoRecOf(&node);
    t.Insert();
    const auto text = [&t](const char* name, const std::string& value) { t.FieldByName(name).SetAsString(value); };
    const auto integer = [&t](const char* name, std::int64_t value) { t.FieldByName(name).SetAsInteger(value); };
    // A date of 0 or less means "not set" and leaves the field untouched, so that no bogus day
    // shows up in the output.
    const auto date = [&t](const char* name, TDateTime value) {
        if (value > 0) t.FieldByName(name).SetAsDateTime(value);
    };
    text("todo_nr", rec.todo_nr);
    text("subject", rec.subject);
    text("text", rec.text);
    date("date_created", rec.date_created);
    date("tobedonefrom", rec.startdate);
    date("tobedonetill", rec.duedate);
    date("donedate", rec.donedate);
    t.FieldByName("lastchange").SetAsDateTime(rec.lastchange);
    integer("priority", rec.priority);
    integer("todonumber", rec.todonumber);
    text("client_nr", rec.client_nr);
    text("parent_project_nr", rec.parent_project_nr);
    text("project_nr", rec.project_nr);
    text("creator_nr", rec.creator_nr);
    text("user_nr", rec.user_nr);
    text("username", rec.username);
    text("creatorname", rec.creatorname);
    text("clientname", rec.clientname);
    text("mainprojectname", rec.mainprojectname);
    text("projectname", rec.projectname);
    text("projectnumber", rec.projectnumber);
    text("mainprojectnumber", rec.mainprojectnumber);
    integer("clientnumber", rec.clientid);
    text("fullprojectname", rec.fullprojectname);
    integer("client_color", rec.client_color);
    integer("project_color", rec.project_color);
    integer("color", rec.color);
    integer("categorycolor", rec.categorycolor);
    integer("MinutesNeeded", rec.minutesneeded);
    integer("MinutesEstimated", rec.minutesestimated);
    // Without an estimate nothing can be left, so the value is 0 rather than a negative count.
    // With 120 estimated and 45 needed it is 75; with 120 and 150 it is -30, which shows the
    // overrun.
    integer("MinutesLeft", rec.minutesestimated != 0 ? rec.minutesestimated - rec.minutesneeded : 0);
    integer("TaskState", rec.TaskState);
    text("TaskStateComment", rec.TaskStateComment);
    text("todogroup_nr", rec.todogroup_nr);
    text("todogroupname", rec.todogroupname);
    text("todocategory_nr", rec.todocategory_nr);
    text("categoryname", rec.categoryname);
    // Under a category row of the grouping the task takes that row's category.
    if (const TTodoRec* parent = HLTodoRecOf(node.Parent.get());
        list.GroupByCategory && parent && parent->Nodetype == nttdCategory) {
        // These writes must follow the task's own category above, because they replace it. A task
        // of category A listed under the row of category B is stored with B's key and name; if
        // that row has no name, the task's own name stays.
        text("todocategory_nr", parent->todocategory_nr);
        text("categoryname", parent->categoryname.empty() ? rec.categoryname : parent->categoryname);
    }
    integer("Progress", rec.Progress);
    integer("Notecount", rec.Notecount);
    integer("attachmentcount", rec.attachmentcount);
    integer("textformat", rec.textformat);
    const std::string* userdefs[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5};
    // The array counts from 0 and the field names from 1, so entry 0 goes to userdefined1 and
    // entry 4 to userdefined5.
    for (int i = 0; i < 5; ++i) text(("userdefined" + std::to_string(i + 1)).c_str(), *userdefs[i]);
    t.Post();
}

// Decides whether names of users may appear at all: it takes a multi-user setup, no anonymisation
// in the context, and a list without the AnonymizeUsers right. Note that holding this right takes
// the names away. The statement and the column list both ask here, which keeps them in step.
bool UserNames(const TqdHLTreeTodoBase& list, const THLTodoExportContext& context) {
    return context.MultiUser && !context.AnonymousUsernames && !list.HasRight(hlrights::AnonymizeUsers);
}

} // namespace

// Builds the order from the outside in: category, grouping, sorted column. Grouped by user with
// categories on and sorted by priority descending, the result is idxUsername with
// "Categoryname;username;priority" and "priority" as descending field. The name depends on the
// grouping alone, so equal names do not imply equal fields.
THLTodoPrintIndex HLTodoPrintIndex(const TqdHLTreeTodoBase& list, int sortColumn, bool descending) {
    const auto [name, fields] = GroupIndex(list);
    THLTodoPrintIndex index{name, fields, {}};
    if (list.GroupByCategory) index.Fields = "Categoryname;" + index.Fields;
    if (const std::string sort = SortField(sortColumn); !sort.empty()) {
        index.Fields += ";" + sort;
        // Only the sorted column is turned round; category and grouping fields keep their
        // ascending order. A column without a sort field leaves DescFields empty even when
        // descending is set.
        if (descending) index.DescFields = sort;
    }
    return index;
}

// A single selected row is taken as mere focus, not as a choice: with 1 of 40 tasks selected all
// 40 are returned, with 2 selected just those 2. Selected rows of other kinds do not count towards
// the two. The pointers belong to the tree and are valid only as long as its nodes.
std::vector<const THLTreeNode*> HLTodoOutputTasks(const THLTreeNodes& nodes) {
    std::vector<const THLTreeNode*> all, selected;
    for (const THLTreeNode* n : nodes.All())
        if (const TTodoRec* rec = HLTodoRecOf(n); rec && rec->Nodetype == nttdTodo) {
            all.push_back(n);
            if (n->Selected) selected.push_back(n);
        }
    return selected.size() >= 2 ? selected : all;
}

std::unique_ptr<THLMemTable> HLTodoTaskDataset(const TqdHLTreeTodoBase& list, const THLTreeNodes& nodes) {
    auto t = std::make_unique<THLMemTable>();
    // The field definitions have to be complete before CreateDataSet, and the data set must exist
    // before the first record goes in.
    for (const TField& f : kFields) t->AddFieldDef(f.Name, f.Type, f.Size);
    t->CreateDataSet();
    for (const THLTreeNode* node : HLTodoOutputTasks(nodes)) AppendRecord(*t, list, *node);
    // Filling moves the cursor, so it is set back for a caller that reads from the top.
    t->First();
    return t;
}

// Each optional fragment ends in a comma, so fragments can be left out freely and a single
// clean-up at the end suffices. The task's title is stored in the column TEXT and its description
// in COMMENT, hence the aliases.
std::string HLTodoExportSQL(const TqdHLTreeTodoBase& list, const THLTodoExportContext& context, THLDBKind kind) {
    std::string select = "t.DONEDATE,t.TOBEDONEFROM ,t.TOBEDONETILL ,t.DATE_CREATED ,tdc.CATEGORYNAME ,t.TODONUMBER "
                         ",t.TASKSTATE ,t.PRIORITY ,t.PROGRESS ,t.MINUTESESTIMATED ,t.MINUTESNEEDED ,"
                         "t.MINUTESESTIMATED - t.MINUTESNEEDED as MINUTESLEFT,t.TEXT as SUBJECT,t.COMMENT as "
                         "DESCRIPTION,t.TASKSTATECOMMENT as TASKSTATECOMMENT,";
    // Only the column depends on the module; the join to clients below stays in either case.
    if (list.ModuleActive("Clients")) select += "c.clientname as CLIENTNAME, ";
    select += "p.projectname AS PROJECTNAME, pp.projectname as MAINPROJECTNAME, ";
    if (UserNames(list, context)) {
        // u1 is the creator and u2 the assigned user, as the where clause joins them. Swapping the
        // aliases would exchange the two names without an error.
        select += SQLUserNameExpressionForKind(kind, "u1.firstname", "u1.lastname", "u1.title", "u1.nickname", false) +
                  " as CREATORNAME, " +
                  SQLUserNameExpressionForKind(kind, "u2.firstname", "u2.lastname", "u2.title", "u2.nickname", false) +
                  " as USERNAME, ";
    }
    // Trim has to come first: the text ends in a comma and a blank, and only after the blank is
    // gone is the comma the last character that pop_back removes.
    select = Trim(select);
    if (!select.empty() && select.back() == ',') select.pop_back();
    // The projects table is joined twice, as p for the task's project and pp for its parent. All
    // joins are inner ones, so a task without a match in one of the tables drops out.
    return "select " + select +
           " from todo t, users u1, users u2, projects p, projects pp, clients c, todocategory tdc "
           " where t.storniert is null and u1.user_nr = t.creator_nr and u2.user_nr = t.user_nr "
           " and t.todocategory_nr = tdc.todocategory_nr "
           " and t.project_nr = p.project_nr and p.parent_project_nr = pp.project_nr and p.client_nr = c.client_nr";
}

void HLTodoExportColumns(const TqdHLTreeTodoBase& list, const THLTodoExportContext& context,
                         THLExportOptions& options) {
    const bool estimates = list.HasRight(hlrights::ViewEstimates);
    const bool users = UserNames(list, context);
    const bool clients = list.ModuleActive("Clients");
    // Offered decides whether a column is added at all, Visible whether it starts switched on.
    // With the Clients module active, CLIENTNUMBER is offered but hidden at first; without the
    // ViewEstimates right, MINUTESESTIMATED and MINUTESLEFT are not added.
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
        bool Sum, Visible, Offered;
    } columns[] = {
        {"TODONUMBER", "Nr.", hlftInteger, 5, false, true, true},
        {"SUBJECT", "Betreff", hlftString, 20, false, true, true},
        {"DESCRIPTION", "Text", hlftString, 20, false, false, true},
        {"DATE_CREATED", "Erstellt am", hlftDate, 10, false, true, true},
        {"DONEDATE", "Erledigt am", hlftDate, 10, false, true, true},
        {"TOBEDONEFROM", "Erledigen ab", hlftDatetime, 10, false, true, true},
        {"TOBEDONETILL", "Fällig am", hlftDatetime, 10, false, true, true},
        {"MINUTESNEEDED", "Benötigt", hlftHoursDecimal, 7, true, true, true},
        {"MINUTESESTIMATED", "Geschätzt", hlftHoursDecimal, 6, true, true, estimates},
        {"MINUTESLEFT", "Verbleibend", hlftHoursDecimal, 6, true, true, estimates},
        {"CATEGORYNAME", "Kategorie", hlftString, 10, false, true, true},
        {"PRIORITY", "Priorität", hlftInteger, 5, false, true, true},
        {"PROGRESS", "Fortschritt", hlftPercentage, 5, false, true, true},
        {"TASKSTATE", "Status", hlftInteger, 5, false, true, true},
        {"TASKSTATECOMMENT", "Kommentar", hlftString, 20, false, true, true},
        {"USERNAME", "Bearbeiter", hlftString, 15, false, true, users},
        {"CREATORNAME", "Ersteller", hlftString, 15, false, true, users},
        {"CLIENTNAME", "Kunde", hlftString, 20, false, true, clients},
        {"CLIENTNUMBER", "Kundennummer", hlftString, 10, false, false, clients},
        {"MAINPROJECTNAME", "Hauptprojekt", hlftString, 20, false, true, true},
        {"MAINPROJECTNUMBER", "Hauptprojektnummer", hlftString, 20, false, false, true},
        {"PROJECTNAME", "Projekt", hlftString, 20, false, true, true},
        {"PROJECTNUMBER", "Projektnummer", hlftString, 20, false, false, true},
        {"USERDEFINED1", "Benutzerdefiniert1", hlftString, 20, false, false, true},
        {"USERDEFINED2", "Benutzerdefiniert2", hlftString, 20, false, false, true},
        {"USERDEFINED3", "Benutzerdefiniert3", hlftString, 20, false, false, true},
        {"USERDEFINED4", "Benutzerdefiniert4", hlftString, 20, false, false, true},
        {"USERDEFINED5", "Benutzerdefiniert5", hlftString, 20, false, false, true},
    };
    // Columns are added in the order of the array, so moving an entry changes the order in which
    // they are offered.
    for (const auto& c : columns)
        if (c.Offered) options.AddColumn(c.Field, c.Caption, c.Visible, c.Sum, c.Width, c.Type);
}

bool HLTodoExportToFile(const TqdHLTreeTodoBase& list, const THLTreeNodes& nodes, bool queried, THLExportmode mode,
                        THLADConnection& connection, const THLTodoExportContext& context, std::string& fileName,
                        bool exportGuids) {
    // Refused before any work is done: an unread list has no rows to judge by, and the clipboard
    // is no file.
    if (!queried || mode == exClipboard) return false;
    std::unique_ptr<THLMemTable> rows = HLTodoTaskDataset(list, nodes);
    if (rows->IsEmpty()) return false;
    const std::string sql = HLTodoExportSQL(list, context, list.Env.Kind);
    // CSV and XML return from here and below without asking ShowOptions; exportGuids reaches only
    // the CSV call. Every mode other than these two and the clipboard ends up as a workbook.
    if (mode == exCSV)
        return ExportSQLToCSV(connection, nullptr, "todos", sql, fileName, ";", true, exportGuids, false);
    if (mode == exXML)
        return ExportTableToXML(connection, nullptr, "todos", sql, false, false, true, context.Folder, {}, false,
                                fileName);
    THLExportOptions options;
    options.sqlselect = sql;
    options.SettingsGUID = context.TreeGuid;
    options.exporttitle = "Aufgaben";
    options.exportfilename = "Aufgaben.xlsx";
    options.exportobject = hleoTodos;
    options.exporttype = hletExcel;
    // An empty folder leaves the path that the options start with.
    if (!context.Folder.empty()) options.exportpath = context.Folder;
    HLTodoExportColumns(list, context, options);
    // Called after the options are filled, so the dialog starts from complete values and its
    // changes reach the export. ShowOptions must hold a callable, because calling an empty
    // std::function throws.
    if (!context.ShowOptions(options)) return false;
    // The table is only lent to the export; rows keeps ownership and frees it when this function
    // returns.
    return ExportToExcel(connection, nullptr, "todo", options, fileName, false, rows.get());
}

} // namespace hl
