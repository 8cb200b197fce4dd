#pragma once
// The order of the sub-projects of a main project, archiving, and the progress and state of a project (each change
// logged in `projectprogress` and told to the people in charge). On the caller's connection for an explicit acting
// user (THLOpsContext); a change of several rows runs in one transaction. Sub-project order numbers are handed out
// from 2 upwards; 0 means not yet ordered.
#include "model/HLFuncsProjectOps.h"

#include "core/HLDateTime.h"

#include <string>

namespace hl {

// Swaps the project with its next (down) or previous (up) active, not archived sibling, renumbering the siblings
// from 2 on the way; the project's new order number (the old one when it did not move).
int MoveSubprojectDown(const THLOpsContext& ctx, int current, const std::string& projectNr, const std::string& mainNr);
int MoveSubprojectUp(const THLOpsContext& ctx, int current, const std::string& projectNr, const std::string& mainNr);
// Puts the project at the order number; the ordered siblings make room. True when stored.
bool SetSubprojectOrder(const THLOpsContext& ctx, const std::string& mainNr, const std::string& projectNr, int order);
// Archives the project at the date (0: un-archives): a main project with all its sub-projects; with cascade a
// sub-project that was the last one left archives its main project too. All or nothing.
bool ArchiveProject(const THLOpsContext& ctx, const std::string& projectNr, bool cascade, const std::string& mainNr,
                    TDateTime date);
// Sets the progress (only when different), logs it and tells the leader and the second person in charge.
bool SetProjectProgress(const THLOpsContext& ctx, const std::string& projectNr, int progress);
// Sets the state after the confirmation of the change (only when different), logs it; state 2 (cancelled) rejects
// the project's active tasks and closes its reminders, in the same transaction. The user to notify (may be empty)
// is told.
bool SetProjectState(const THLOpsContext& ctx, const std::string& projectNr, int state,
                     const std::string& notifyUserNr = std::string());
// Asks, then sets the state of every active sub-project of the main project (with their leaders told when
// notifyLeaders is on). True when at least one was set.
bool SetSubprojectStates(const THLOpsContext& ctx, const std::string& mainNr, int state, bool notifyLeaders);

} // namespace hl
