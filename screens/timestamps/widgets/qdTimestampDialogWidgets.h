#pragma once
// The small building blocks the time-entry dialogs share: labelled rows, edit buttons, date and time edits,
// message lines, the validation colours, the map link and the project and task pickers that go together.
#include "core/HLCurrency.h"
#include "funcs/HLFuncsDesktopContext.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class QGridLayout;
class QLabel;
class QObject;
class QToolButton;
class QWidget;

namespace hl {

class THLADConnection;
class THLPickProject;
class THLPickTodo;
class THLPickUser;
class THLUserContext;
class TqdHLListCore;
class TqdHLDateTimeEdit;
class TqdHLMRUComboBox;

namespace tsdialogs {

// The error colour (RGB 241, 176, 107), the warning colour (value 6604796) and red of impossible values.
inline constexpr const char* kErrorColor = "#f1b06b";
inline constexpr const char* kWarningColor = "#fcc764";
inline constexpr const char* kRedColor = "#ff4040";

QLabel* Label(QWidget* parent, const std::string& text);
// A label whose mnemonic moves the focus to the control (or to its first field that takes the focus).
QLabel* Label(QWidget* parent, const std::string& text, QWidget* buddy);
// The control itself when it takes the focus, else its first field that does (null: none).
QWidget* FocusField(QWidget* control);
// A hidden line for a message in bold dark red, wrapping.
QLabel* MessageLabel(QWidget* parent);
// Shows the text, hidden when empty.
void ShowMessage(QLabel* label, const std::string& text);
// A "..." button named by its hint (tooltip and accessible name).
QToolButton* EditButton(QWidget* parent, const std::string& hint);
// "Auf Karte anzeigen" beside a location: it reads "Karte", unlike the "..." that edits the locations.
QToolButton* MapButton(QWidget* parent);
// The widgets side by side in a panel of their own: the first stretches, or, without stretchFirst, the space
// after the last.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets, bool stretchFirst = true);
// The control with its buttons at the right.
QWidget* WithButtons(QWidget* parent, QWidget* control, std::initializer_list<QToolButton*> buttons);
// The caption's label in column 0 and the control in column 1; the mnemonic moves the focus to the control's
// first field. Answers the caption's label.
QLabel* AddRow(QGridLayout* grid, int row, const std::string& caption, QWidget* control);
// Shows or hides the control with the label of its row.
void SetRowVisible(QWidget* control, bool visible);
TqdHLDateTimeEdit* DateEdit(QWidget* parent);
TqdHLDateTimeEdit* TimeEdit(QWidget* parent);
// The location of an entry: the recent locations of the user parameters ("MRULocations", 100 kept), at most
// 160 characters.
TqdHLMRUComboBox* LocationCombo(QWidget* parent);
void SetValidation(QWidget* control, bool valid);
void SetWarning(QWidget* control, bool warn);
void SetRed(QWidget* control, bool red);
// "1.234,50" in the program's format.
std::string MoneyText(Currency value);
// Opens the web map search of the location (the text URL-encoded as the query parameter q).
void ShowOnMap(const QString& location);
// Stores the comment as a text phrase of the time entries, created by the user.
void AddTextphrase(THLADConnection& connection, const THLUserContext& user, const std::string& text);

// The project picker of the dialogs: client name, main project and number shown, filtered by client, only time
// accounts offered; and the task picker. Both on the connection (null: the context's) and acting as the context's
// user (empty: nobody).
THLPickProject* ProjectPicker(QWidget* parent, THLADConnection* connection,
                              std::shared_ptr<const THLDesktopContext> context);
THLPickTodo* TodoPicker(QWidget* parent, THLADConnection* connection, std::shared_ptr<const THLDesktopContext> context);
// The task picker offers the tasks of the project (for the user); a held task of another project, or any task
// when no project is picked, is cleared without a change notification. True when the task was cleared.
bool TodoFollowsProject(THLPickTodo& todo, const std::string& projectNr, const std::string& userNr);
// A picked task of another project than the project picker's takes the project picker (and the task picker's
// project) to the task's project, without a change notification. True when the project changed.
bool ProjectFollowsTodo(THLPickProject& project, THLPickTodo& todo);
// The pickers of a dialog go together: a project change clears a task of another project, a task of another
// project brings its project; then `changed` runs once. Nothing happens while `quiet` (the dialog fills its own
// controls). A change of the user runs `changed` too.
void ConnectProjectAndTodo(QObject* context, THLPickProject& project, THLPickTodo& todo, THLPickUser& user,
                           const std::function<bool()>& quiet, const std::function<void()>& changed);

// The context of a dialog opened with a user and a connection: its opener's context narrowed to them
// (HLNarrowContext), for the pickers, lists and text fields it makes. Without an opener (a dialog made alone) the
// program's context (HLDesktopContextOfProgram) for the user on the connection. The connection must outlive it.
std::shared_ptr<const THLDesktopContext> DialogContext(const std::shared_ptr<const THLDesktopContext>& opener,
                                                       const THLUserContext& user, THLADConnection& connection);
// A list connected for a user: it reads on the connection and, unless its owner gave it a context, acts in the
// opener's context narrowed to the user and the connection (DialogContext). The user and the connection outlive
// the list.
void ConnectListAs(TqdHLListCore& core, const std::shared_ptr<const THLDesktopContext>& opener,
                   const THLUserContext& user, THLADConnection& connection);

// Whether the context's services open the related records of an entry (its project, task and invoice): the buttons
// and commands that open one are disabled without.
bool OpensRelated(const std::shared_ptr<const THLDesktopContext>& context);
// The dialog of the related record (its item type and key) of another area, modal over the owner and acting in the
// context; false when the context's services open none or it was cancelled.
bool EditRelated(QWidget* owner, const std::shared_ptr<const THLDesktopContext>& context, THLItemType type,
                 const std::string& nr);
} // namespace tsdialogs
} // namespace hl
