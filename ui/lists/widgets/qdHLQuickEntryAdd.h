#pragma once
// What the quick-entry edits create, without widgets: from one typed line a task, a project, a project item, a
// history entry or a note for the targets the hosting screen set, and the preview texts of the hint. The line may
// carry a date, a time and a count (core/HLFuncsQuickEntry.h), which are taken out of the text. Messages go through
// the interaction interface; every value is bound.
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDesktopContext.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace hl {

class THLADConnection;

inline constexpr const char* HLQuickEntryPlaceholder = "< Schnellerfassung >";

// The targets an edit writes for; the hosting screen sets them. The edit acts as the user of the owner's context,
// with its rights, settings and connection.
struct THLQuickEntryTarget {
    std::string User_Nr, Project_Nr, Client_Nr, Todo_Nr;
    std::string Parent_Project_Nr; // project
    std::string Category_Nr;       // task: the task category; note: the note category
    THLPriority Priority = hlpriNormal;
    int TaskState = 0;
    TDateTime DateDue = 0;  // task
    TDateTime Itemdate = 0; // history, note: set from the line
    bool Teamproject = true;
    THLADConnection* Connection = nullptr; // null: the context's connection
    // The owner's context; null: nobody, the program's settings and no connection.
    std::shared_ptr<const THLDesktopContext> Context;
    THLDialogOwner Owner = nullptr;
};

// What an add made: the new record's number (empty: nothing was made) and whether it is to be started.
struct THLQuickEntryAdded {
    std::string Nr;
    bool AutoStart = false;
};

// True when the context's user has one of the rights: its rights test where a context is given, else the rules on
// the program's logged-in user.
bool HLQuickEntryHasRight(const std::shared_ptr<const THLDesktopContext>& context,
                          std::initializer_list<const char*> rights);

// True when the line is worth an add: not blank and not the placeholder.
bool HLQuickEntryHasText(const std::string& line);

// autoStart: the entry was confirmed with Ctrl+Enter; it stays only with a project and the right to start.
THLQuickEntryAdded HLQuickAddTask(const std::string& line, bool useAutoReplace, THLQuickEntryTarget& target,
                                  bool autoStart);
THLQuickEntryAdded HLQuickAddProject(const std::string& line, THLQuickEntryTarget& target, bool autoStart);
THLQuickEntryAdded HLQuickAddHistory(const std::string& line, bool useAutoReplace, THLQuickEntryTarget& target);
THLQuickEntryAdded HLQuickAddNote(const std::string& line, bool useAutoReplace, THLQuickEntryTarget& target);
THLQuickEntryAdded HLQuickAddProjectItem(const std::string& line, bool useAutoReplace, THLQuickEntryTarget& target);

// The preview texts of the hint window.
std::string HLQuickTaskPreview(const std::string& line, bool useAutoReplace, const THLQuickEntryTarget& target);
std::string HLQuickProjectPreview(const THLQuickEntryTarget& target);
std::string HLQuickHistoryPreview(const std::string& line, bool useAutoReplace, const THLQuickEntryTarget& target);
std::string HLQuickNotePreview(const std::string& line, bool useAutoReplace, const THLQuickEntryTarget& target);
// catalogItemNr: the first matching catalogue item (emptied when none matches).
std::string HLQuickProjectItemPreview(const std::string& line, bool useAutoReplace, const THLQuickEntryTarget& target,
                                      std::string& catalogItemNr);

} // namespace hl
