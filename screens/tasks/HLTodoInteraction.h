#pragma once
// What the task list answers to the user's direct actions and how other screens read its selection, without
// widgets: the selection accessors, the preview editor's and the e-mail panel's visibility with the statements
// that fill them, the keys, the in-place edit rule, the menus a cell click opens, the double click and the rows a
// completion removes. The widget maps its events onto these.
#include "screens/tasks/HLTreeTodoBase.h"
#include "ui/lists/HLFuncsTreeNodes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

struct TTodoRec;
class THLADConnection;

// Rows at any depth, collapsed or not, with a task key.
int HLTodoCount(const THLTreeNodes& nodes);
// The first row of the kind in tree order (none without one), the number of such rows, the task rows with a done
// date.
const THLTreeNode* HLTodoFindByNodeType(const THLTreeNodes& nodes, THLTodoNodeType kind);
int HLTodoCountByNodeType(const THLTreeNodes& nodes, THLTodoNodeType kind);
int HLTodoCountItemsDone(const THLTreeNodes& nodes);
// The keys of the selected task rows in tree order, joined by ";".
std::string HLTodoSelectedList(const THLTreeNodes& nodes);
// A task row "[number] subject (project path with the project's number)", a user row its user, a creator row its
// creator, a project row its path, a client row its trimmed name; empty for other rows.
std::string HLTodoObjectText(const TTodoRec& rec);

// The preview editor shows while the preview is switched on and the task has no e-mail to show in the e-mail
// panel, which shows instead.
struct THLTodoPreviewState {
    bool EditorVisible = false, EmailVisible = false;
    friend bool operator==(const THLTodoPreviewState&, const THLTodoPreviewState&) = default;
};
THLTodoPreviewState HLTodoPreviewState(bool showPreview, bool emailFound);
// An e-mail is looked for only with an e-mail panel, attachments and the e-mail preview not switched off.
bool HLTodoLooksForEmail(const TTodoRec& rec, bool emailPanel, bool previewDisabled);
// The task's description for the preview editor.
THLListSQL HLTodoPreviewTextSQL(const std::string& todo_nr);
// The task's first attached message file (".msg", any case).
THLListSQL HLTodoEmailDocumentSQL(const std::string& todo_nr);
// The task dialog's e-mail: with attachments, the task's first document link when it is a message file (".msg",
// any case); empty otherwise. A failing statement reports itself and gives none.
std::string HLTodoDialogEmailDocument(THLADConnection& connection, const std::string& todo_nr, int attachmentcount);

// The keys the list answers, as the widget maps them.
enum THLTodoKey : std::uint8_t { hltkEnter, hltkSpace, hltkF2, hltkG, hltkV, hltkM, hltkT, hltkD, hltkP, hltkR };
enum THLTodoKeyAction : std::uint8_t { hltkaNone, hltkaCommand, hltkaEditSubject, hltkaEndEdit };
struct THLTodoKeyAnswer {
    THLTodoKeyAction Action = hltkaNone;
    int Command = -1;
    friend bool operator==(const THLTodoKeyAnswer&, const THLTodoKeyAnswer&) = default;
};
struct THLTodoKeyFacts {
    bool Editing = false, ReadOnly = false;
    const TTodoRec* Focused = nullptr;
    std::string RunningTodo_Nr;
    // CheckEnabled of the command; by default none is enabled (the list gives its commands').
    std::function<bool(int command)> Enabled = [](int) { return false; };
};
// What a key released with or without Ctrl does; a command answer consumes the key.
THLTodoKeyAnswer HLTodoKeyAnswer(THLTodoKey key, bool ctrl, const THLTodoKeyFacts& facts);

// The subject of a task row, or any cell of a task package row, may be edited in place.
struct THLTodoEditFacts {
    bool EditRight = false;        // "Aufgaben bearbeiten"
    bool EditEnabled = false;      // pmctEdit enabled for the row
    bool EditGroupEnabled = false; // pmctEditTodoGroup enabled for the row
    bool SubjectVisible = false;
};
bool HLTodoCanEditInPlace(const TqdHLTreeTodoBase& list, const TTodoRec& rec, int column,
                          const THLTodoEditFacts& facts);

// The menu a click into a cell opens.
enum THLTodoCellMenu : std::uint8_t { hltcmNone, hltcmRunningTask, hltcmStart, hltcmTaskstate, hltcmPriority };
// canEdit: a task row, the list not read-only, the edit right, editing not switched off and the user may change
// the task.
THLTodoCellMenu HLTodoCellMenu(int column, const TTodoRec& rec, bool canEdit, const std::string& runningTodo_nr,
                               const std::function<bool(int command)>& enabled);
// The command of a double click on a task row.
int HLTodoDoubleClickCommand(bool startOnDoubleClick);
// A task ticked done leaves the list under this filter state (the open, due and to-be-done filters and the
// testing states; not all, done, the created filters or ready).
bool HLTodoDoneLeavesList(TqdHLTreeTodoFilterState state);
// What Ctrl+C puts on the clipboard: the subject of a focused task row; empty (nothing copied) for other rows, no row
// or an empty subject.
std::string HLTodoCopyText(const TTodoRec* focused);

} // namespace hl
