#pragma once
// Operations on the project tree as a whole: creating a project with defaults from its main project, moving a
// project under another main project or to another client, copying a project with its sub-projects, users,
// workgroups and tasks, making a project tree from a quote, and cancelling a project with everything that hangs
// on it.
//
// Every operation works on the caller's connection for an explicit acting user (THLOpsContext); each one that
// changes several rows runs in one transaction, so a failure leaves nothing half done and is reported as a
// failure. Keys are checked with the strict identifier test; every value is bound. Questions go through the
// interaction interface on the context's owner form.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLDBRightNames.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

// What the business operations act with.
struct THLOpsContext {
    THLADConnection& Connection;
    const THLUserContext& User;
    const TSysConfiguration& Sys;
    THLDialogOwner Owner = nullptr;
};

struct THLNewProject {
    std::string Name;       // empty: "Neues Projekt"
    std::string ClientNr;   // empty: none
    std::string ParentNr;   // the main project; empty: a main project
    std::string InchargeNr; // empty: the acting user
    std::string ProjecttypeNr, Projectnumber;
    int State = 0;
    int Subprojectorder = -1; // used when not negative
    bool IsInterrupt = false, Teamproject = false, HasTimeAccount = true;
    int AddTimestampMode = 0, AddHistoryMode = 0;
    bool PlainWrite = false; // never ask whether the main project's users join a new sub-project
};
// The new project's number; empty when nothing was created (no right, a name already used on the level, no main
// workgroup while workgroups are active, a failed write).
std::string CreateProject(const THLOpsContext& ctx, const THLNewProject& project);

// Moves the project under the main project (empty: it becomes a main project) and, with its sub-projects and
// document links, to the client. A main project with its own time account is asked to give it up (No: nothing
// moves); its time entries then move to the project. True when the project was moved.
bool MoveProjectToParent(const THLOpsContext& ctx, const std::string& projectNr, const std::string& mainNr,
                         const std::string& clientNr);

// Copies the project (a main project with its sub-projects) under the main project (empty: as a main project) for
// the client; the name is asked for when empty (proposal: the name with " - Kopie"). The new number; empty when
// stopped or failed (then nothing was copied).
std::string CopyProject(const THLOpsContext& ctx, const std::string& projectNr, const std::string& mainNr,
                        bool copyUsers, bool copyTasks, const std::string& name, const std::string& clientNr);
// Copies one project row with its settings; the new number, empty on failure. Raises on a database failure
// when called inside the caller's transaction.
std::string CopyProjectRecord(const THLOpsContext& ctx, const std::string& sourceNr, const std::string& clientNr,
                              const std::string& mainNr, bool copyWorkgroups, bool copyUsers, bool copyTasks,
                              bool keepNumber, const std::string& name);

// A main project from the quote with one sub-project per service item (item type 0). The main project's number,
// empty on failure (then nothing was stored).
std::string CreateProjectFromQuote(const THLOpsContext& ctx, const std::string& quoteNr, const std::string& name);

// Cancels the project, its sub-projects and what hangs on them (assignments, progress, time entries, items,
// invoices, quotes, tasks, history, document links, open reminders), all or nothing. True when done.
bool CancelProject(const THLOpsContext& ctx, const std::string& projectNr, bool broadcast);
bool CancelProjectAndNotify(const THLOpsContext& ctx, const std::string& projectNr);

} // namespace hl
