/*
 * Turns the rows of the task query into the tree of group, category and task nodes. For each row
 * ParentFor fills a record, finds or creates the nodes above it and parks the record, which
 * FillTodoNode then moves into the task's node; AddItem does both steps. The builder remembers the
 * current group and category from row to row, so rows have to arrive ordered by them, or the same
 * group appears more than once. Group sums and the footer are worked out afterwards over the
 * finished tree, and a separate pass marks the running task.
 */
#include "screens/tasks/HLTodoRows.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsRtf.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsStateTexts.h"

#include <cmath>

namespace hl {

namespace {

constexpr const char* kSeparator = " \xC2\xBB "; // " » "

// Drops leading blanks and dots, so ". Name" becomes "Name"; a text of nothing else becomes empty.
std::string Cleaned(std::string name) {
    std::size_t start = 0;
    while (start < name.size() && (name[start] == ' ' || name[start] == '.')) ++start;
    return name.substr(start);
}

// Category rows count as group rows too, so the summing resets and fills them like the others.
bool IsGroupRow(const TTodoRec& rec) {
    return rec.Nodetype != nttdTodo && rec.Nodetype != nttdFooter;
}

} // namespace

// The separator is added only once the path has content, so empty parts leave no gap: "A", "" and
// "B" give "A » B".
std::string HLTodoProjectPath(std::initializer_list<std::string> parts) {
    std::string path;
    for (const auto& part : parts)
        if (!part.empty()) path += (path.empty() ? "" : kSeparator) + part;
    return path;
}

// The pointer form of any_cast gives null instead of throwing when the node holds no task record,
// so callers can pass any node, null included. The result points into the node and is stale once
// its Record is replaced.
TTodoRec* HLTodoRecOf(THLTreeNode* node) {
    return node ? std::any_cast<TTodoRec>(&node->Record) : nullptr;
}
const TTodoRec* HLTodoRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TTodoRec>(&node->Record) : nullptr;
}

THLTodosTreeBuilder::THLTodosTreeBuilder(const TqdHLTreeTodoBase& list, THLTreeNodes& nodes,
                                         THLTodoRowServices services)
    : fList(list), fNodes(nodes), fServices(std::move(services)) {}

std::string THLTodosTreeBuilder::UserName(const std::string& userNr) const {
    return Cleaned(fServices.UserName(fList.User(), userNr));
}

void THLTodosTreeBuilder::FillTodo(TTodoRec& rec, THLDataSet& row) {
    const THLColumnMap& c = fColumns;
    // For columns the query may lack: the field is then empty and the column is not read.
    const auto text = [&](const char* name) { return c.Has(name) ? c.Text(row, name) : std::string(); };
    rec.Nodetype = nttdTodo;
    rec.todo_nr = c.Text(row, "todo_nr");
    rec.date_created = c.DateTime(row, "date_created");
    rec.subject = c.Text(row, "text");
    if (c.Has("comment")) {
        std::string comment = c.Text(row, "comment");
        // Only a comment that starts with the RTF mark is converted. Line breaks at the end are
        // cut in either case, so the text does not end in blank lines.
        if (comment.rfind("{\\rtf", 0) == 0) comment = RtfToPlainText(comment);
        while (!comment.empty() && (comment.back() == '\n' || comment.back() == '\r')) comment.pop_back();
        rec.text = comment;
    }
    rec.creator_nr = c.Text(row, "creator_nr");
    rec.creatorname = UserName(rec.creator_nr);
    rec.user_nr = c.Text(row, "user_nr");
    // Tasks of the pool have no user to look up and get a fixed text and image instead.
    if (rec.user_nr == HLEmptyGuid) {
        rec.username = "< Aufgabenpool >";
        rec.nodeimageindex = 100;
    } else {
        rec.username = UserName(rec.user_nr);
        rec.nodeimageindex = -1;
    }
    // Clamped before the cast, so a stored value out of range becomes the nearest valid priority
    // (-1 becomes 0). The group image is computed from this number.
    rec.priority = static_cast<THLPriority>(std::clamp(c.Integer(row, "priority"), 0, static_cast<int>(hlpriLowest)));
    rec.startdate = c.DateTime(row, "tobedonefrom");
    rec.duedate = c.DateTime(row, "tobedonetill");
    rec.donedate = c.DateTime(row, "donedate");
    rec.Readdate = c.DateTime(row, "readdate");
    const TDateTime lastchange = c.DateTime(row, "lastchange");
    // This time is converted from UTC to local time. 0 means no date and is kept out of the
    // conversion, which could shift it to a value that looks like a real time.
    rec.lastchange = lastchange != 0 ? UTCToLocal(lastchange) : 0;
    rec.minutesestimated = c.Integer(row, "minutesestimated");
    rec.minutesneeded = c.Integer(row, "minutesneeded");
    rec.todonumber = c.Integer(row, "todonumber");
    rec.Progress = c.Integer(row, "progress");
    rec.TaskState = static_cast<std::uint8_t>(c.Integer(row, "taskstate"));
    rec.TaskStateComment = c.Text(row, "taskstatecomment");
    rec.dependsontodo_nr = c.Text(row, "dependsontodo_nr");
    rec.todocategory_nr = c.Text(row, "todocategory_nr");
    if (!HLCheckGuidEmpty(rec.todocategory_nr)) {
        rec.categoryname = c.Text(row, "categoryname");
        rec.categorycolor = static_cast<TColor>(c.Integer(row, "categorycolor"));
    }
    rec.todogroup_nr = text("todogroup_nr");
    rec.todogroupname = text("todogroupname");
    rec.client_nr = c.Text(row, "client_nr");
    rec.project_nr = c.Text(row, "project_nr");
    rec.parent_project_nr = c.Text(row, "myparent_project_nr");
    rec.textformat = static_cast<TqdHLTreeTodoTextFormat>(std::clamp(c.Integer(row, "textformat"), 0, 3));
    rec.Notecount = c.Integer(row, "notecount");
    rec.attachmentcount = c.Integer(row, "attachmentcount");
    rec.clientid = c.Integer(row, "clientid");
    rec.client_color = static_cast<TColor>(c.Integer(row, "client_color"));
    rec.project_color = static_cast<TColor>(c.Integer(row, "project_color"));
    rec.projectnumber = c.Text(row, "projectnumber");
    rec.mainprojectnumber = c.Text(row, "mainprojectnumber");
    // The Print names always hold the full names. The names without that suffix, set further down,
    // leave out what the list's filter or grouping already shows.
    rec.clientnamePrint = c.Text(row, "clientname");
    rec.mainprojectnamePrint = c.Text(row, "mainprojectname");
    rec.projectnamePrint = c.Text(row, "projectname");
    rec.activetodo_nr = text("activetodo_nr");
    rec.userdef1 = text("userdefined1");
    rec.userdef2 = text("userdefined2");
    rec.userdef3 = text("userdefined3");
    rec.userdef4 = text("userdefined4");
    rec.userdef5 = text("userdefined5");

    // A master setting narrows the list to one client or project, and IgnoreMaster switches its
    // effect off. The three flags below decide which names would only repeat that setting.
    const bool ignoreProject = fList.IgnoreMaster.Contains(hltimProject);
    const bool masterClient = !fList.MasterClient_Nr.empty() && !fList.IgnoreMaster.Contains(hltimClient);
    const bool masterProject = !fList.MasterProject_Nr.empty() && !ignoreProject;
    const bool masterAnyProject =
        (!fList.MasterProject_Nr.empty() || !fList.MasterParentProject_Nr.empty()) && !ignoreProject;
    // The client is left out when the list is tied to a client or project or is grouped by client.
    if (!masterClient && !masterAnyProject && fList.GroupBy != hlgbtdClient) rec.clientname = rec.clientnamePrint;
    if (!masterProject && fList.MasterParentProject_Nr.empty() && fList.GroupBy != hlgbtdProject)
        rec.mainprojectname = rec.mainprojectnamePrint;
    // Only tasks of the master project itself lose the project name; those of other projects, such
    // as its sub-projects, still show theirs.
    if (rec.project_nr != fList.MasterProject_Nr || ignoreProject) rec.projectname = rec.projectnamePrint;
    // The project path of the names shown: a main project's own name is not repeated as its main project.
    rec.fullprojectname = HLBuildProjectname(rec.clientname, rec.mainprojectname, rec.projectname, std::string(), 0,
                                             std::string(), std::string(), std::string());
    // When all the shown names were left out, the path is built from the full names, so the field
    // still tells where the task belongs.
    if (rec.fullprojectname.empty())
        rec.fullprojectname = HLBuildProjectname(rec.clientnamePrint, rec.mainprojectnamePrint, rec.projectnamePrint,
                                                 std::string(), 0, std::string(), std::string(), std::string());

    // The running task counts the minutes of its running entry too.
    if (!fServices.RunningTodo_Nr.empty() && rec.todo_nr == fServices.RunningTodo_Nr && fServices.RunningStart > 0) {
        // Times are in days, hence the factor 1440. The tiny addition keeps a difference such as
        // 9.9999999 minutes, a rounding error of 10, from being cut to 9. With 45 minutes since
        // the start and 10 minutes of pause, 35 are added. This changes the record only, and the
        // group sums pick it up from there.
        const int running = static_cast<int>(std::floor((fList.Now() - fServices.RunningStart) * 1440.0 + 1e-6));
        rec.minutesneeded += running - fServices.RunningPauseMinutes;
    }
}

// Two rows belong to one group when their keys are equal as texts. Dates are cut to the day, so
// 45000.25 and 45000.75 both give "45000", and a missing date gives "0".
std::string THLTodosTreeBuilder::GroupKey(const TTodoRec& rec) const {
    const auto day = [](TDateTime value) { return std::to_string(static_cast<long long>(std::floor(value))); };
    switch (fList.GroupBy) {
    case hlgbtdUser:
        return rec.user_nr;
    case hlgbtdProject:
        return rec.project_nr;
    case hlgbtdClient:
        return rec.client_nr;
    case hlgbtdDateCreated:
        return day(rec.date_created);
    case hlgbtdDateStart:
        return day(rec.startdate);
    case hlgbtdDateDue:
        return day(rec.duedate);
    case hlgbtdDateDone:
        return day(rec.donedate);
    case hlgbtdPriority:
        return std::to_string(rec.priority);
    case hlgbtdCreator:
        return rec.creator_nr;
    case hlgbtdTaskstate:
        return std::to_string(rec.TaskState);
    case hlgbtdTodoGroup:
        return fColumns.Has("todogroup_nr") ? rec.todogroup_nr : std::string();
    case hlgbtdTaskstateComment:
        // Long comments are compared in their shortened form, so two that shorten to the same text
        // share a group.
        return TruncateTextMiddle(rec.TaskStateComment, 80);
    case hlgbtdUserdef1:
    case hlgbtdUserdef2:
    case hlgbtdUserdef3:
    case hlgbtdUserdef4:
    case hlgbtdUserdef5: {
        const std::string* values[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5};
        // The index is the distance from the first user field, so the five enum values must stay
        // consecutive: the third gives index 2. Blank contents share one named group.
        const std::string value = Trim(*values[fList.GroupBy - hlgbtdUserdef1]);
        return value.empty() ? "< ohne Inhalt >" : value;
    }
    default:
        return std::string();
    }
}

// Builds the group row from the first task that falls into it. fRow must already point to that
// task's row, because the project icon is read from there and not from the record.
THLTreeNode* THLTodosTreeBuilder::NewGroup(const TTodoRec& rec, const std::string& key, THLTreeNode& parent) {
    TTodoRec g;
    g.groupby = key;
    g.nodeimageindex = -1;
    // A date of 0 or less gets the text for "none" that the caller passes; due selects the wording
    // for end dates.
    const auto dateText = [](TDateTime value, const char* none, bool due) {
        if (value <= 0) return std::string(none);
        return due ? HLGetEndDateText(true, false, false, value, true)
                   : HLGetStartDateText(true, false, false, value, true);
    };
    switch (fList.GroupBy) {
    case hlgbtdUser:
        g.Nodetype = nttdUser;
        g.user_nr = rec.user_nr;
        g.username = rec.user_nr == HLEmptyGuid ? std::string(kHLTodoPoolGroupText) : UserName(rec.user_nr);
        g.nodeimageindex = rec.user_nr == HLEmptyGuid ? 100 : 28;
        g.groupbytext = g.username;
        break;
    case hlgbtdProject:
        g.Nodetype = nttdProject;
        g.clientname = rec.clientname;
        g.projectname = rec.projectnamePrint;
        g.projectnumber = rec.projectnumber;
        g.client_nr = rec.client_nr;
        g.project_nr = rec.project_nr;
        g.parent_project_nr = rec.parent_project_nr;
        g.nodecolor = rec.project_color;
        g.nodeimageindex = fColumns.Integer(*fRow, "icon");
        g.groupbytext = g.projectname;
        break;
    case hlgbtdClient:
        g.Nodetype = nttdClient;
        g.clientname = rec.clientnamePrint;
        g.client_nr = rec.client_nr;
        g.nodecolor = rec.client_color;
        g.nodeimageindex = 105;
        g.groupbytext = g.clientname;
        break;
    case hlgbtdDateCreated:
        g.Nodetype = nttdDate;
        g.date_created = rec.date_created;
        g.groupbytext = dateText(rec.date_created, "- kein Erstellungsdatum -", false);
        break;
    case hlgbtdDateStart:
        g.Nodetype = nttdDate;
        g.startdate = rec.startdate;
        g.groupbytext = dateText(rec.startdate, "- kein Starttermin -", false);
        break;
    case hlgbtdDateDue:
        g.Nodetype = nttdDate;
        g.duedate = rec.duedate;
        g.groupbytext = dateText(rec.duedate, "- kein Endtermin -", true);
        break;
    case hlgbtdDateDone:
        g.Nodetype = nttdDate;
        g.donedate = rec.donedate;
        g.groupbytext = dateText(rec.donedate, "- Offen -", false);
        break;
    case hlgbtdPriority:
        g.Nodetype = nttdPriority;
        g.priority = rec.priority;
        // The images run against the priorities: priority 0 gets image 93, priority 2 gets 91.
        g.nodeimageindex = 93 - rec.priority;
        g.groupbytext = HLGetPrioritytext(rec.priority);
        break;
    case hlgbtdCreator:
        g.Nodetype = nttdCreator;
        g.user_nr = g.creator_nr = rec.creator_nr;
        g.creatorname = rec.creatorname;
        g.nodeimageindex = 28;
        g.groupbytext = g.creatorname;
        break;
    case hlgbtdTaskstate:
        g.Nodetype = nttdTaskstate;
        g.TaskState = rec.TaskState;
        g.nodeimageindex = HLGetTaskstateImageIndex(rec.TaskState);
        g.groupbytext = HLGetTaskstateText(rec.TaskState, true);
        break;
    case hlgbtdTodoGroup:
        g.Nodetype = nttdTodogroup;
        g.todogroup_nr = rec.todogroup_nr;
        g.todogroupname = rec.todogroupname;
        g.nodeimageindex = 153;
        g.groupbytext = rec.todogroup_nr == HLEmptyGuid ? "< Ohne Aufgabenpaket >" : rec.todogroupname;
        break;
    case hlgbtdTaskstateComment:
        g.Nodetype = nttdTaskstateComment;
        g.TaskStateComment = rec.TaskStateComment;
        g.nodeimageindex = 36;
        // Shows the shortened key, while the record keeps the first task's full comment.
        g.groupbytext = key;
        break;
    default: { // the user fields
        g.Nodetype = nttdMastergroup;
        // Captions are numbered from 1, so the third user field asks for caption 3.
        const int field = fList.GroupBy - hlgbtdUserdef1 + 1;
        g.groupbytext = fServices.UserFieldCaption(field) + ": " + key;
        break;
    }
    }
    THLTreeNode* node = Child(parent);
    // Kind and image are taken from the record before it is moved into the node.
    node->Kind = g.Nodetype;
    node->ImageIndex = g.nodeimageindex;
    node->Record = std::move(g);
    return node;
}

THLTreeNode* THLTodosTreeBuilder::Child(THLTreeNode& parent) {
    return AddNode(parent);
}

// Used when a single row joins an existing tree and no previous row tells the current group. It
// takes the position from a task that already has the same key, and clears what was remembered
// before. With fParentRootNode cleared, a project group created after this goes to the top level.
void THLTodosTreeBuilder::SeekGroup(const TTodoRec& rec) {
    fGroupKey.clear();
    fCategoryKey.clear();
    fGroupNode = fCategoryNode = fParentRootNode = nullptr;
    THLTreeNode& root = fNodes.Root();
    const auto categoryRow = [](const THLTreeNode* n) {
        const TTodoRec* r = HLTodoRecOf(n);
        return r && r->Nodetype == nttdCategory;
    };
    for (THLTreeNode* n : fNodes.All()) {
        const TTodoRec* r = HLTodoRecOf(n);
        // Tasks with an empty key are skipped, as they say nothing about a group.
        if (!r || r->Nodetype != nttdTodo || r->groupby.empty() || r->groupby != rec.groupby) continue;
        THLTreeNode* parent = n->Parent.get();
        // A task may hang below a category row; the group is then one level higher.
        if (categoryRow(parent) && parent->Parent.get() != &root) parent = parent->Parent.get();
        if (parent && parent != &root) {
            fGroupNode = parent;
            fGroupKey = rec.groupby;
        }
        break;
    }
    if (!fList.GroupByCategory) return;
    // The same category can occur in several groups, so once a group is found only a category
    // directly below it will do. Setting the key as well as the node makes ParentFor reuse the row
    // instead of creating a second one.
    for (THLTreeNode* n : fNodes.All())
        if (categoryRow(n) && HLTodoRecOf(n)->groupbycategory == rec.categoryname &&
            (!fGroupNode || n->Parent.get() == fGroupNode)) {
            fCategoryNode = n;
            fCategoryKey = rec.categoryname;
            return;
        }
}

// The node's key is read from the parked record, so the node has to be added before FillTodoNode
// moves that record away.
THLTreeNode* THLTodosTreeBuilder::AddItem(THLDataSet& row) {
    THLTreeNode* parent = ParentFor(row);
    THLTreeNode* node = parent->Add({}, fPending.todo_nr);
    FillTodoNode(*node);
    return node;
}

void THLTodosTreeBuilder::FillTodoNode(THLTreeNode& node) {
    node.Kind = nttdTodo;
    node.ImageIndex = fPending.nodeimageindex;
    node.Record = std::move(fPending);
    // Leaves a fresh record behind, so nothing of this task carries over.
    fPending = TTodoRec();
}

// Finds or creates the place for the row and parks its record in fPending. FillTodoNode has to
// follow before the next call, which overwrites the parked record. The columns are resolved first,
// since filling the record looks them up.
THLTreeNode* THLTodosTreeBuilder::ParentFor(THLDataSet& row) {
    fColumns.Resolve(row);
    fRow = &row;
    TTodoRec rec;
    FillTodo(rec, row);
    const std::string key = GroupKey(rec);
    rec.groupby = key;
    THLTreeNode& root = fNodes.Root();
    if (Single) SeekGroup(rec);

    if (fList.GroupBy == hlgbtdNone || fList.GroupBy == hlgbtdCategory ||
        (fList.GroupBy == hlgbtdTodoGroup && !fColumns.Has("todogroup_nr"))) {
        // These groupings have no outer group: tasks or their category rows go straight below the
        // root. Category rows depend on GroupByCategory alone, further down.
        fGroupNode = nullptr;
    } else if (key != fGroupKey && !(fList.GroupBy == hlgbtdTaskstateComment && Trim(rec.TaskStateComment).empty())) {
        fGroupKey = key;
        // A new group needs its own category row even if the category's name is the same as in the
        // group before.
        fCategoryNode = nullptr;
        if (fList.GroupBy == hlgbtdProject) {
            // A main project is its own parent. A sub-project's group goes below the main
            // project's group if that one is still remembered, so the main project's rows have to
            // come first. In a list tied to a master project nothing is nested.
            const bool main = rec.project_nr == rec.parent_project_nr;
            const TTodoRec* mainRow = HLTodoRecOf(fParentRootNode);
            const bool nested =
                !main && mainRow && mainRow->project_nr == rec.parent_project_nr && fList.MasterProject_Nr.empty();
            fGroupNode = NewGroup(rec, key, nested ? *fParentRootNode : root);
            TTodoRec& g = *HLTodoRecOf(fGroupNode);
            // The main project's name is added only where no group above shows it.
            if (fList.MasterProject_Nr.empty() && !nested) g.mainprojectname = rec.mainprojectnamePrint;
            g.fullprojectname = HLBuildProjectname(
                std::string(), (nested || !fList.MasterProject_Nr.empty()) ? std::string() : g.mainprojectname,
                g.projectname, g.projectnumber, 0, std::string(), std::string(), std::string());
            // A main project becomes the place for the sub-projects that follow. A nested one
            // leaves that place as it is, so its siblings find it too, and one standing alone
            // clears it.
            if (main)
                fParentRootNode = fGroupNode;
            else if (!nested)
                fParentRootNode = nullptr;
        } else {
            fGroupNode = NewGroup(rec, key, root);
        }
    }

    if (fList.GroupByCategory) {
        // Tasks without a category sit directly in their group. Clearing the node makes the next
        // categorised task create a new row, even if its category is the one used last.
        if (HLCheckGuidEmpty(rec.todocategory_nr)) {
            fCategoryNode = nullptr;
        } else if (rec.categoryname != fCategoryKey || !fCategoryNode) {
            // Categories are compared by name, so neighbouring rows with the same category name
            // share one row.
            fCategoryKey = rec.categoryname;
            TTodoRec cat;
            cat.Nodetype = nttdCategory;
            cat.todocategory_nr = rec.todocategory_nr;
            cat.categoryname = rec.categoryname;
            cat.categorycolor = rec.categorycolor;
            cat.groupbycategory = cat.groupbytext = rec.categoryname;
            cat.nodeimageindex = -1;
            fCategoryNode = Child(fGroupNode ? *fGroupNode : root);
            fCategoryNode->Kind = nttdCategory;
            fCategoryNode->Record = std::move(cat);
        }
    } else {
        fCategoryNode = nullptr;
    }

    // An open task due today or before counts as overdue in its group and category.
    const TDateTime today = DateOf(fList.Now());
    if (rec.duedate > 0 && rec.donedate == 0 && rec.duedate <= today) {
        if (TTodoRec* g = HLTodoRecOf(fGroupNode)) ++g->duecount;
        if (TTodoRec* cat = HLTodoRecOf(fCategoryNode)) ++cat->duecount;
    }
    // Parked last, because the steps above still read rec. The task goes below the innermost node
    // there is: category, then group, then root.
    fPending = std::move(rec);
    return fCategoryNode ? fCategoryNode : (fGroupNode ? fGroupNode : &root);
}

// Recomputes all sums from the task rows and adds or removes the footer to match the visible
// columns. Without the columns it returns false and touches nothing. The two totals are written
// only when there is a footer; otherwise the caller's values stay.
bool HLTodoRecalcGroupSum(THLTreeNodes& nodes, const THLTodoSumColumns& columns, int& totalNeeded,
                          int& totalEstimated) {
    if (!columns.Exist) return false;
    THLTreeNode* footer = nullptr;
    for (auto& child : nodes.Root().Children)
        if (child->Kind == nttdFooter) footer = child.get();
    const bool visible = columns.NeededVisible || columns.EstimatedVisible;
    if (footer && !visible) {
        HLDeleteNodeAndFocusSibling(nodes, footer);
        // The node is gone after the deletion, so the pointer must not be used for the sums below.
        footer = nullptr;
    } else if (!footer && visible) {
        bool hasTask = false;
        // A list without tasks gets no footer. The footer is added after this loop, so the tree
        // does not change while it is walked.
        for (const THLTreeNode* node : std::as_const(nodes).All()) hasTask = hasTask || node->Kind == nttdTodo;
        if (hasTask) {
            TTodoRec rec;
            rec.Nodetype = nttdFooter;
            rec.nodeimageindex = -1;
            footer = nodes.Root().Add({});
            footer->Kind = nttdFooter;
            footer->Record = std::move(rec);
        }
    }
    TTodoRec* sum = HLTodoRecOf(footer);
    if (sum) sum->minutesneeded = sum->minutesestimated = 0;
    for (THLTreeNode* node : nodes.All()) {
        TTodoRec* rec = HLTodoRecOf(node);
        if (!rec) continue;
        if (IsGroupRow(*rec)) {
            // Group rows are reset when the walk reaches them and filled by the tasks below, so
            // this needs All() to deliver a parent before its children. The other order would wipe
            // sums already added.
            rec->minutesneeded = rec->minutesestimated = rec->totalcount = 0;
        } else if (rec->Nodetype == nttdTodo) {
            if (sum) {
                sum->minutesneeded += rec->minutesneeded;
                sum->minutesestimated += rec->minutesestimated;
            }
            THLTreeNode* up = node->Parent.get();
            // Climbs at most two levels, for example to the category and its group. A task with 30
            // minutes then adds 30 to both and raises both task counts by one.
            for (int level = 0; level < 2 && up && up != &nodes.Root(); ++level, up = up->Parent.get())
                if (TTodoRec* p = HLTodoRecOf(up)) {
                    p->minutesneeded += rec->minutesneeded;
                    p->minutesestimated += rec->minutesestimated;
                    ++p->totalcount;
                }
        }
    }
    if (sum) {
        totalNeeded = sum->minutesneeded;
        totalEstimated = sum->minutesestimated;
    }
    return true;
}

// Returns whether the running task is in the tree, and stops as soon as it is found. With
// blinkWhenRunning off it leaves the marks as they are.
bool HLTodoCheckItems(THLTreeNodes& nodes, bool blinkWhenRunning, const std::string& runningTodo_Nr) {
    if (!blinkWhenRunning) return false;
    for (THLTreeNode* node : nodes.All()) {
        TTodoRec* rec = HLTodoRecOf(node);
        if (!rec || rec->Nodetype != nttdTodo) continue;
        // The test for an empty number keeps a record without a number from matching when no task
        // is running.
        rec->nodeblinking = !runningTodo_Nr.empty() && rec->todo_nr == runningTodo_Nr;
        if (rec->nodeblinking) return true;
    }
    return false;
}

} // namespace hl
