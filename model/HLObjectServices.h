#pragma once
// Shared helpers of the record layer that the record twins call when they write: the minute totals of a time
// entry and the internal message to a user.
#include "core/HLDateTime.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

// Adds the signed minutes to the totals of the user's assignment to the project (while the given system settings use
// project assignments), of the project and of the task (when one is given), on the connection (null: the global
// one); the totals of minute counters (model/HLFuncsTotals.h) do the work. True when every statement that had to
// run ran.
bool HLAddMinutesToTotals(THLADConnection* connection, const std::string& projectNr, const std::string& todoNr,
                          int minutes, const std::string& userNr, const TSysConfiguration* settings);

// Writes one internal message row for the target user and answers its key; empty when none was written: the
// target is the sender (the acting user), or, on a developer workstation, the command is
// above 27 (shown as "HLMSGSendMessage(command=%d,...)" with the caption "Error sending internal message").
// `messagetype` 0, the command's low 7 bits, today's date as `date_created`, the object, parameter and user (NULL
// when empty) and the valid-till time when above 0 (else NULL), all bound.
std::string HLObjectSendMessage(THLADConnection* connection, const THLUserContext& sender, int command,
                                const std::string& targetUserNr, const std::string& notificationObjectNr,
                                const std::string& parameter, TDateTime validTill);

} // namespace hl
