#pragma once
// Two outward paths for tasks: the export to the desktop calendar as iCalendar task files (one VTODO file per
// task, named after the task's key, so that exporting again updates the same calendar task), and the post of a
// task to an external ticket script as a web form (only while the developer switch is on).
#include "model/HLFuncsProjectOps.h"

#include <string>
#include <vector>

namespace hl {

// The page name of the ticket script; the address in front of it is a setting.
inline constexpr const char* HLTicketScriptPage = "rn_addticket.php";

// The form lines of the task ("name=value", in the fixed order); empty when the task is missing.
std::vector<std::string> HLTicketFormLines(THLADConnection& c, const THLUserContext& acting, const std::string& todoNr);
// Posts the task to the ticket script at the address; true when the script answered exactly "OK" or "\nOK".
// Refused (false) while the developer switch is off, without an address or for a missing task.
bool SendTaskToTicketsystem(const THLOpsContext& ctx, const std::string& todoNr, bool ask, const std::string& url);
bool SendTaskToTicketsystem(THLADConnection& c, const THLUserContext& user, THLDialogOwner owner,
                            const std::string& todoNr, bool ask, const std::string& url);
// The ticket script's address of the logged-in user (user parameter "TicketSystem" / "Url"); empty when none is
// configured.
std::string HLTicketsystemUrl();

// The iCalendar text of the task as a VTODO (UID the task's key); a state without a calendar status keeps the
// status of `previous` (the task's earlier file, may be empty).
std::string HLTaskToVTodo(THLADConnection& c, const std::string& todoNr, const std::string& previous = std::string());
// The file a task is exported to in the folder.
std::string HLTaskCalendarFile(const std::string& folder, const std::string& todoNr);
// Exports the tasks (";"-separated keys; templates and tasks without a category row are left out) into the folder
// after the question; the number of files written.
int ExportTasksToCalendar(const THLOpsContext& ctx, const std::string& todoNrs, bool ask, const std::string& folder);

} // namespace hl
