/*
 * Reads facts out of the task tree and decides how the list reacts to keys, clicks and edits,
 * without touching a widget or changing a row. The accessors walk all nodes and skip those without
 * a record. The decision functions take the current state as arguments and return a value for the
 * caller to act on. The preview functions build statements with bound parameters, and only the
 * lookup for the task dialog runs queries itself.
 */
#include "screens/tasks/HLTodoInteraction.h"

#include "data/HLFuncsDBCoreSQL.h"

#include "core/HLRunTime.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/tasks/HLTodoCommands.h"
#include "screens/tasks/HLTodoRows.h"
#include "ui/qdListViewNodeRecords.h"

namespace hl {

// Counts by key and not by node type, so the result can differ from HLTodoCountByNodeType for
// nttdTodo if a row of another kind carries a task key.
int HLTodoCount(const THLTreeNodes& nodes) {
    int count = 0;
    for (const THLTreeNode* n : nodes.All())
        if (const TTodoRec* rec = HLTodoRecOf(n); rec && !rec->todo_nr.empty()) ++count;
    return count;
}

// The returned node still belongs to the tree, so the pointer must not outlive it.
const THLTreeNode* HLTodoFindByNodeType(const THLTreeNodes& nodes, THLTodoNodeType kind) {
    for (const THLTreeNode* n : nodes.All())
        if (const TTodoRec* rec = HLTodoRecOf(n); rec && rec->Nodetype == kind) return n;
    return nullptr;
}

int HLTodoCountByNodeType(const THLTreeNodes& nodes, THLTodoNodeType kind) {
    int count = 0;
    for (const THLTreeNode* n : nodes.All())
        if (const TTodoRec* rec = HLTodoRecOf(n); rec && rec->Nodetype == kind) ++count;
    return count;
}

int HLTodoCountItemsDone(const THLTreeNodes& nodes) {
    int count = 0;
    for (const THLTreeNode* n : nodes.All())
        if (const TTodoRec* rec = HLTodoRecOf(n); rec && rec->Nodetype == nttdTodo && rec->donedate > 0) ++count;
    return count;
}

// One selected task is enough here, unlike in HLTodoOutputTasks, which needs two. The separator
// goes before every key but the first, so keys A and B give "A;B".
std::string HLTodoSelectedList(const THLTreeNodes& nodes) {
    std::string list;
    for (const THLTreeNode* n : nodes.All())
        if (const TTodoRec* rec = HLTodoRecOf(n); rec && n->Selected && rec->Nodetype == nttdTodo)
            list += (list.empty() ? "" : ";") + rec->todo_nr;
    return list;
}

std::string HLTodoObjectText(const TTodoRec& rec) {
    switch (rec.Nodetype) {
    case nttdTodo: {
        std::string project = rec.projectnamePrint;
        // The number is attached before the path is built, so it stands right behind the project
        // name: project "Umbau" with number 7 enters the path as "Umbau [7]".
        if (!rec.projectnumber.empty()) project += " [" + rec.projectnumber + "]";
        return "[" + std::to_string(rec.todonumber) + "] " + rec.subject + " (" +
               HLTodoProjectPath({rec.clientnamePrint, rec.mainprojectnamePrint, project}) + ")";
    }
    case nttdUser:
        return rec.username;
    case nttdCreator:
        return rec.creatorname;
    case nttdProject:
        return rec.fullprojectname;
    case nttdClient:
        return Trim(rec.clientname);
    default:
        return {};
    }
}

// The two flags are never both true, and with the preview switched off both are false.
THLTodoPreviewState HLTodoPreviewState(bool showPreview, bool emailFound) {
    return {showPreview && !emailFound, showPreview && emailFound};
}

bool HLTodoLooksForEmail(const TTodoRec& rec, bool emailPanel, bool previewDisabled) {
    return emailPanel && rec.attachmentcount > 0 && !previewDisabled;
}

THLListSQL HLTodoPreviewTextSQL(const std::string& todo_nr) {
    THLListSQL sql;
    sql.SQL = "select comment from todo where todo_nr = :todo_nr";
    sql.Params.Add("todo_nr", Variant(todo_nr));
    return sql;
}

THLListSQL HLTodoEmailDocumentSQL(const std::string& todo_nr) {
    THLListSQL sql;
    // The file name is raised to upper case for the comparison, so the pattern must be upper case
    // too; "mail.msg" matches "%.MSG".
    sql.SQL = "select dp.document_nr from documentprojects dp, documents d where dp.document_nr = d.document_nr and "
              "dp.todo_nr = :todo_nr and dp.storniert is null and {fn UCASE(d.filename)} like :pattern";
    sql.Params.Add("todo_nr", Variant(todo_nr));
    sql.Params.Add("pattern", Variant(std::string("%.MSG")));
    return sql;
}

// Works in two steps: the first link by documentproject_nr, then a check of that one document's
// file name. If the first link is a PDF and the second a message, the result is empty. What comes
// back is the document key, not the file name.
std::string HLTodoDialogEmailDocument(THLADConnection& connection, const std::string& todo_nr, int attachmentcount) {
    if (attachmentcount <= 0 || todo_nr.empty()) return {};
    try {
        THLDBParams task;
        task.Add("todo_nr", Variant(todo_nr));
        const std::string document =
            HLDBOpenSQLFieldValue(&connection,
                                  "select document_nr from documentprojects where todo_nr = :todo_nr and storniert is "
                                  "null order by documentproject_nr",
                                  task, std::string(), std::string(), true);
        if (document.empty()) return {};
        THLDBParams doc;
        doc.Add("document_nr", Variant(document));
        doc.Add("pattern", Variant(std::string("%.MSG")));
        const std::string file = HLDBOpenSQLFieldValue(&connection,
                                                       "select filename from documents where document_nr = "
                                                       ":document_nr and storniert is null and {fn UCASE(filename)} "
                                                       "like :pattern",
                                                       doc, std::string(), std::string(), true);
        return file.empty() ? std::string() : document;
    } catch (const std::exception&) {
        // To the caller a failed query looks the same as a task without an e-mail.
        return {};
    }
}

// The order of the tests matters. An open editor comes first and takes Enter and F2 for itself;
// start, stop and F2 come before the read-only test, which therefore holds back only the Ctrl
// commands below it.
THLTodoKeyAnswer HLTodoKeyAnswer(THLTodoKey key, bool ctrl, const THLTodoKeyFacts& facts) {
    // A disabled command gives the empty answer, so the key is not consumed.
    const auto run = [&facts](int command) {
        return facts.Enabled(command) ? THLTodoKeyAnswer{hltkaCommand, command} : THLTodoKeyAnswer{};
    };
    if (facts.Editing) return key == hltkEnter || key == hltkF2 ? THLTodoKeyAnswer{hltkaEndEdit} : THLTodoKeyAnswer{};
    const TTodoRec* rec = facts.Focused;
    if ((key == hltkEnter && ctrl) || (key == hltkSpace && !ctrl)) {
        if (!rec) return {};
        // The test for an empty key is needed when no task is running: a row without a key would
        // otherwise equal the empty running key and be answered with stop.
        return run(rec->todo_nr == facts.RunningTodo_Nr && !rec->todo_nr.empty() ? pmctStopTodo : pmctStartTodo);
    }
    if (key == hltkF2 && !ctrl) return rec ? THLTodoKeyAnswer{hltkaEditSubject} : THLTodoKeyAnswer{};
    if (!ctrl || facts.ReadOnly) return {};
    switch (key) {
    case hltkG:
        if (!rec) return {};
        // Toggles on the read date: a row that has one is marked unread, a row without one is
        // marked read.
        return rec->Readdate > 0 ? run(pmctMarkAsUnread) : run(pmctMarkAsRead);
    case hltkV:
        return run(pmctPreviewSwitch);
    case hltkM:
        return run(pmctSendToTicketsystem);
    case hltkT:
        return run(pmctTimeAdd);
    case hltkD:
        return run(pmctDuplicate);
    case hltkP:
        return run(pmctPrint);
    case hltkR:
        return run(pmctReminderAdd);
    default:
        return {};
    }
}

bool HLTodoCanEditInPlace(const TqdHLTreeTodoBase& list, const TTodoRec& rec, int column,
                          const THLTodoEditFacts& facts) {
    // A multi-line list rules out every in-place edit, including that of task packages.
    if (!facts.EditRight || list.OptionsExt.Contains(hloeMultiLine)) return false;
    if (rec.Nodetype == nttdTodogroup) return facts.EditGroupEnabled;
    const std::string& me = list.User().UserNr;
    // An open task can be edited only in its subject cell, and only by its assigned user or its
    // creator.
    return rec.Nodetype == nttdTodo && column == vtcSubject && rec.donedate <= 0 &&
           (rec.user_nr == me || rec.creator_nr == me) && facts.EditEnabled && facts.SubjectVisible;
}

THLTodoCellMenu HLTodoCellMenu(int column, const TTodoRec& rec, bool canEdit, const std::string& runningTodo_nr,
                               const std::function<bool(int command)>& enabled) {
    // An empty function counts as "everything enabled" here, whereas the default in
    // THLTodoKeyFacts enables nothing.
    const auto on = [&enabled](int command) { return !enabled || enabled(command); };
    // The actions column does not ask canEdit, so the start and running menus also open on rows
    // that the user may not change.
    if (column == vtcActions && (on(pmctStartTodo) || on(pmctStopTodo)))
        return !rec.todo_nr.empty() && rec.todo_nr == runningTodo_nr ? hltcmRunningTask : hltcmStart;
    if (column == vtcTaskstate && canEdit && on(pmctSetTaskstate)) return hltcmTaskstate;
    if (column == vtcPriority && canEdit && on(pmctSetPriority)) return hltcmPriority;
    return hltcmNone;
}

int HLTodoDoubleClickCommand(bool startOnDoubleClick) {
    return startOnDoubleClick ? pmctStartTodo : pmctEdit;
}

bool HLTodoDoneLeavesList(TqdHLTreeTodoFilterState state) {
    // Both ranges rely on the order of the enumerators. A state inserted between their ends is
    // included without any change here, so check this line when extending the enumeration.
    return (state >= hlfstdOpen && state <= hlfstdToBeDone7Days) || (state >= hlfstdTesting && state <= hlfstdProblem);
}

std::string HLTodoCopyText(const TTodoRec* focused) {
    return focused && focused->Nodetype == nttdTodo ? focused->subject : std::string();
}

} // namespace hl
