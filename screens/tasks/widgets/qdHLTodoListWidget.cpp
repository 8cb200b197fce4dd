/*
 * Connects the task list's commands and binding to Qt widgets: the tree, the input dialogs, the
 * progress window, the chart and the preview. Key and drop events pass through event filters that
 * ask the list's rules, run a command and then bring the Core's state back to the tree with
 * HLTodoShowState. Dialogs, chart and preview hook into callbacks of the commands; where a
 * callback may already be in use, the earlier one is kept and called too, so several connections
 * can stack. Most objects are held by reference or plain pointer, so commands, core and list must
 * outlive the widgets' use of them.
 */
#include "screens/tasks/widgets/qdHLTodoListWidget.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "screens/tasks/HLTodoChart.h"
#include "screens/tasks/HLTodoInteraction.h"
#include "screens/tasks/HLTodoRows.h"
#include "screens/tasks/HLTodoText.h"
#include "screens/tasks/HLTodoToolbar.h"
#include "ui/components/qdPreviewHost.h"
#include "ui/dialogs/FormQDHLProgress.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/qdHLConnect.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTextEdit>

#include <QDropEvent>

#include <cstdlib>
#include <map>
#include <optional>

namespace hl {

namespace {

// Both Enter keys give the same answer. A key without an entry gives nullopt, and the key filter
// then leaves it to the view.
std::optional<THLTodoKey> TodoKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return hltkEnter;
    case Qt::Key_Space:
        return hltkSpace;
    case Qt::Key_F2:
        return hltkF2;
    case Qt::Key_G:
        return hltkG;
    case Qt::Key_V:
        return hltkV;
    case Qt::Key_M:
        return hltkM;
    case Qt::Key_T:
        return hltkT;
    case Qt::Key_D:
        return hltkD;
    case Qt::Key_P:
        return hltkP;
    case Qt::Key_R:
        return hltkR;
    default:
        return std::nullopt;
    }
}

// The task lists on their views, the sources a template list takes rows from.
std::map<const QObject*, THLTodoListCommands*>& TaskLists() {
    // Holds plain pointers and owns nothing. HLTodoConnectWidget adds a view and removes it again
    // when the view is destroyed, so a lookup never meets a view that is gone.
    static std::map<const QObject*, THLTodoListCommands*> lists;
    return lists;
}

// An event filter of a task list's view, living as long as the view's tree.
class TTodoTreeFilter : public QObject {
public:
    // The tree is the QObject parent, so it deletes the filter; nobody else has to.
    TTodoTreeFilter(THLTodoListCommands& commands, TqdHLCustomTree& tree)
        : QObject(&tree), fCommands(commands), fTree(tree) {}

protected:
    THLTodoListCommands& fCommands;
    TqdHLCustomTree& fTree;
};

// Rows dragged from another task list onto a template list: copied as templates there (the list core sees only
// the source's class name, which both lists share).
class TTodoTemplateDropFilter : public TTodoTreeFilter {
public:
    using TTodoTreeFilter::TTodoTreeFilter;

protected:
    // Returning false lets the list's own drop handling go on, returning true ends the event here.
    // Only a drag from another registered task list onto a list showing templates is handled;
    // everything else passes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return QObject::eventFilter(watched, event);
        // Drag enter and drag move events derive from QDropEvent, so the cast holds for all three
        // types let through above.
        auto* drop = static_cast<QDropEvent*>(event);
        THLTodoListCommands* source = Source(drop->source());
        if (!source || !fCommands.ShowsTemplates()) return false;
        // A refused drag is ignored but still consumed, otherwise the list's own handling could
        // accept it after all.
        if (!fCommands.CanDropFromOtherList() || !source->Binding) {
            drop->ignore();
            return true;
        }
        // Needed for enter and move as well as for the drop, since Qt delivers no drop where the
        // drag was not accepted before.
        drop->acceptProposedAction();
        if (type == QEvent::Drop) {
            // indexAt expects viewport coordinates, and the position has them because this filter
            // sits on the viewport. On the view itself it could hit the wrong row.
            const THLTreeNode* target = fTree.Model().Node(fTree.View()->indexAt(drop->position().toPoint()));
            fCommands.DropFromOtherList(*source->Binding, target);
            HLTodoShowState(fTree);
        }
        return true;
    }

private:
    // Another task list's view; null for this list and anything else.
    THLTodoListCommands* Source(const QObject* from) const {
        // Drags within the same list, and those from other programs, which have no source object,
        // are left to the normal handling.
        if (!from || from == fTree.View()) return nullptr;
        const auto it = TaskLists().find(from);
        return it == TaskLists().end() ? nullptr : it->second;
    }
};

// Ctrl+C is answered on key press, the list's other keys on release. Both work on the task the
// Core has as focused, not on the selection.
class TTodoKeyFilter : public TTodoTreeFilter {
public:
    using TTodoTreeFilter::TTodoTreeFilter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* typed = static_cast<QKeyEvent*>(event);
            // The modifiers must be exactly Ctrl: Ctrl+Shift+C and a plain C go on to the view.
            if (typed->key() != Qt::Key_C || typed->modifiers() != Qt::ControlModifier) return false;
            TqdHLListCore& core = fTree.List();
            const std::string text = HLTodoCopyText(HLTodoRecOf(core.Nodes().Find(core.FocusedKey())));
            // With nothing to copy the clipboard keeps its content, but the key still counts as
            // handled, so the view does not run a copy of its own.
            if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
            return true;
        }
        if (event->type() != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<THLTodoKey> k = TodoKey(key->key());
        if (!k) return false;
        TqdHLListCore& core = fTree.List();
        THLTodoKeyFacts facts;
        facts.Editing = false; // while a cell is edited its editor has the keys
        facts.ReadOnly = core.ReadOnly;
        facts.Focused = HLTodoRecOf(core.Nodes().Find(core.FocusedKey()));
        facts.RunningTodo_Nr = fCommands.Facts.RunningTodo_Nr;
        // Passed as a function, so the key rules can ask about whichever command they arrive at
        // without knowing the commands object.
        facts.Enabled = [this](int command) { return fCommands.CheckEnabled(command); };
        const THLTodoKeyAnswer answer = HLTodoKeyAnswer(*k, (key->modifiers() & Qt::ControlModifier) != 0, facts);
        switch (answer.Action) {
        case hltkaNone:
            return false;
        case hltkaCommand:
            // The command may change rows, focus or status, so the tree is refreshed right after
            // it.
            fCommands.ExecutePopupmenuCommand(answer.Command);
            HLTodoShowState(fTree);
            return true;
        case hltkaEditSubject:
        case hltkaEndEdit:
            return false; // the view's own edit keys
        }
        return false;
    }
};

} // namespace

// To be called after each change made on the Core directly. Arrows and expanding follow the same
// flag, so a list with nothing to open shows no arrows and cannot be expanded by the user.
void HLTodoShowState(TqdHLCustomTree& tree) {
    tree.ShowState();
    const bool buttons = HLTodoShowTreeButtons(tree.List().Nodes());
    tree.View()->setRootIsDecorated(buttons);
    tree.View()->setItemsExpandable(buttons);
}

void HLTodoConnectWidget(THLTodoListCommands& commands, TqdHLCustomTree& tree) {
    // Key events arrive at the view but drag events at its viewport, so the two filters are
    // installed on different objects.
    tree.View()->installEventFilter(new TTodoKeyFilter(commands, tree));
    TaskLists()[tree.View()] = &commands;
    // The captured pointer serves only as the map's key; at this point the view is already being
    // destroyed and must not be used.
    HLConnect(tree.View(), &QObject::destroyed, [view = tree.View()] { TaskLists().erase(view); });
    tree.View()->viewport()->installEventFilter(new TTodoTemplateDropFilter(commands, tree));
}

void HLTodoConnectInputs(THLTodoListCommands& commands, THLTodoListBinding& binding, QWidget* owner) {
    // Gives every state its own list of recent comments: state 4 uses "MRUTaskStateComment_4".
    const auto section = [](int state) { return "MRUTaskStateComment_" + std::to_string(state); };
    commands.AskStartComment = [owner, &binding](std::string& comment) {
        THLInputMemoOptions options;
        options.Context = binding.List().Env.Context; // the phrases of the list's user
        options.PositionKey = "Memo_TqdHLTreeTimestampsBase_Comment";
        options.Width = 450;
        options.Height = 250;
        return InputMemo(owner, "Aufgabe mit Kommentar starten", "Kommentar", comment, options);
    };
    binding.AskStateComment = [owner, section](int state, std::string& comment) {
        return InputMRUText(owner, "Kommentar eingeben", "Bemerkung:", section(state), comment);
    };
    // The capture moves the earlier handler out before the new one is assigned, so it is not lost.
    // Commands not listed here go to it without a check, so it has to be set before this function
    // is called.
    commands.RunOther = [&commands, &binding, owner, section,
                         before = std::move(commands.RunOther)](THLTodoCommandCall& call) {
        // Returns true even when the dialog is cancelled: the command is dealt with, nothing is
        // written, and the earlier handler is not asked.
        const auto date = [&](THLTodoBulkField field, const char* caption) {
            // The value carries the date as a number in text form: "45000.75" becomes 45000.75,
            // while an empty value starts the dialog at 0.
            TDateTime value = call.Value.empty() ? 0 : std::strtod(call.Value.c_str(), nullptr);
            if (InputDate(owner, caption, "Datum", value)) binding.SetForSelectedItems(field, {0, value, {}});
            return true;
        };
        switch (call.Command) {
        case pmctSetDateDone:
            return date(hltbfDateDone, "Erledigt am");
        case pmctSetDateDue:
            return date(hltbfDateDue, "Fällig am");
        case pmctSetDateStart:
            return date(hltbfDateStart, "Erledigen ab");
        case pmctSetTaskstateComment: {
            // The recent comments come from the focused task's state, or from state 0 without a
            // focused task, but the text is written to all selected tasks.
            const TTodoRec* focused = commands.State().Focused;
            std::string text = call.Value;
            // The dialog puts the text on top of the state's recent comments.
            if (InputMRUText(owner, "Bemerkung", "Text", section(focused ? focused->TaskState : 0), text))
                binding.SetForSelectedItems(hltbfTaskstateComment, {0, 0, text});
            return true;
        }
        default:
            return before(call);
        }
    };
}

// Both functions come from a single HLProgressWindowSteps call and belong together; do not take
// them from separate calls.
void HLTodoConnectMoveProgress(THLTodoListBinding& binding) {
    THLProgressSteps steps = HLProgressWindowSteps();
    binding.MoveProgress = std::move(steps.Step);
    binding.MoveProgressDone = std::move(steps.Done);
}

void HLTodoConnectChart(THLTodoListCommands& commands, TqdHLListCore& core, const TqdHLTreeTodoBase& list,
                        TqdHLChart* chart) {
    // Also set for a null chart, so the commands know there is none; in that case no callback is
    // changed.
    commands.Facts.ChartAttached = chart != nullptr;
    if (!chart) return;
    // Becomes null when the chart is destroyed. The refresh stays in the commands' callback after
    // that and then does nothing.
    QPointer<TqdHLChart> c(chart);
    const auto refresh = [c, &core, &list] {
        if (!c) return;
        c->setVisible(HLTodoChartVisible(list));
        // The data is worked out only for a visible chart. When the chart mode is switched on, the
        // next refresh fills it.
        if (HLTodoChartVisible(list)) c->SetData(HLTodoChartData(list, core.Nodes()));
    };
    // The callback set before runs first, so a chart and a preview can both be connected, in
    // either order.
    commands.AfterDisplayStatus = [refresh, before = std::move(commands.AfterDisplayStatus)] {
        if (before) before();
        refresh();
    };
    // The subscription lives with the chart.
    auto connection = std::make_shared<THLConnection>(core.RowsReplaced.Connect(refresh));
    HLConnect(chart, &QObject::destroyed, [connection]() mutable { connection.reset(); });
    // Fills the chart at once instead of waiting for the next read or status change.
    refresh();
}

void HLTodoConnectPreview(THLTodoListCommands& commands, TqdHLCustomTree& tree, const TqdHLTreeTodoBase& list,
                          QTextEdit* preview, TqdHLHostPreviewHandler* emailPanel, bool emailPreviewDisabled) {
    commands.Facts.PreviewControl = preview != nullptr;
    if (!preview) return;
    preview->setReadOnly(true);
    QPointer<QTextEdit> p(preview);
    QPointer<TqdHLHostPreviewHandler> panel(emailPanel);
    TqdHLListCore& core = tree.List();
    // A failed query gives an empty string, so the preview goes on as if there were no text or no
    // e-mail.
    const auto value = [&core](const THLListSQL& sql) {
        try {
            return HLDBOpenSQLFieldValue(core.Connection, sql.SQL, sql.Params, std::string(), std::string(), true);
        } catch (const std::exception&) {
            return std::string(); // shown by the database core
        }
    };
    const auto show = [p, panel, &core, &list, value, emailPreviewDisabled] {
        if (!p) return;
        const TTodoRec* rec = HLTodoRecOf(core.Nodes().Find(core.FocusedKey()));
        // Group rows and a missing focus give an empty number, which skips all queries below and
        // leaves the editor empty.
        const std::string todo_nr = rec && rec->Nodetype == nttdTodo ? rec->todo_nr : std::string();
        std::string email;
        // The conditions that need no database come first, so moving the focus with the preview
        // off costs no query. A number that is not empty also means rec is not null, which the
        // call with *rec relies on.
        if (list.ShowPreviewHint && !todo_nr.empty() && core.Connection &&
            HLTodoLooksForEmail(*rec, panel != nullptr, emailPreviewDisabled))
            email = value(HLTodoEmailDocumentSQL(todo_nr));
        const THLTodoPreviewState state = HLTodoPreviewState(list.ShowPreviewHint, !email.empty());
        p->setVisible(state.EditorVisible);
        // Cleared before the early return below, otherwise the previous task's text would stay on
        // a group row.
        p->clear();
        if (panel) {
            panel->setVisible(state.EmailVisible);
            try {
                // Called on every refresh, with an empty number when the task has no e-mail, so
                // the panel is told about each change of focus.
                panel->SetDocument_Nr(email, core.Connection);
            } catch (const std::exception&) {
                // the panel stays empty; the database core has told the user
            }
        }
        if (todo_nr.empty() || !state.EditorVisible || !core.Connection) return;
        p->setPlainText(QString::fromStdString(HLTodoTextForEditor(value(HLTodoPreviewTextSQL(todo_nr)))));
        // Puts the cursor at the top, so a long description shows its beginning.
        p->moveCursor(QTextCursor::Start);
    };
    commands.AfterDisplayStatus = [show, before = std::move(commands.AfterDisplayStatus)] {
        if (before) before();
        show();
    };
    // Bound to the view's present selection model, so the tree needs its model before this call; a
    // model set later brings a new selection model that is not connected.
    HLConnect(tree.View()->selectionModel(), &QItemSelectionModel::currentChanged, preview, [show] { show(); });
    show();
}

} // namespace hl
