#pragma once
// The statements of the start, stop and pause commands on a user's running time entry (the entry without an
// end): they work on the connection they are given, with every value a bound parameter, each command in one
// transaction.
#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;

// Starts the project for the user: a running entry of the user is stopped first (its non-zero result is the
// answer); 1 when project assignments are in use and the user is not assigned to the project, or when the new
// running entry could not be written; otherwise the new entry is written (with the comment when given), the
// assignment marked as started and the project made the user's active one, and the answer is 0. The identifiers
// are valid GUIDs. Whether project assignments are in use is the settings' (those of the context the command acts
// in; null: the default, on).
int HLCommandStartProject(THLADConnection& connection, const TSysConfiguration* settings, const std::string& userNr,
                          const std::string& projectNr, const std::string& comment);

// Stops the user's running entry: the comment (when given) stored in it, its end set to the current minute and
// its minutes booked to the project and, with project assignments, to the user's assignment; an entry of less
// than a minute is removed instead; the user's active project is cleared. 0, also when there is no running
// entry (then nothing changes). The identifier is a valid GUID.
int HLCommandStopRunningProject(THLADConnection& connection, const TSysConfiguration* settings,
                                const std::string& userNr, const std::string& comment);

} // namespace hl
