#pragma once
// Internal messages: short notes for a user in the table `messaging` (a command number, the object it concerns and
// a parameter text), which the programs the user logs into pick up, e.g. to tell a user that a task was finished
// or a vacation request was decided.
//
// The sender is the acting user of the connection that writes the row (THLADConnection::HLUserNr), the caller's
// connection. Every value is a bound parameter.
#include "core/HLDateTime.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace hl {

class THLADConnection;

// Program-wide switch: messages are written only while it is on. Off by default; none of the programs of this
// system turns it on.
extern std::atomic<bool> InternalMessagingAvailable;

// The highest command number a message can carry.
inline constexpr int HLMSGMaxCommand = 27;

// Leaves the message of the command for the recipient (userNr) about the object (notificationObjectNr, empty: none)
// with the parameter text (empty: none). messagingNr is cleared first and receives the new `messaging_nr` when the
// row was written. Nothing is written while the switch is off, to an empty recipient, to the sending user himself or
// to a user whose login mode is hllmNoLogin. The command is taken as its low 7 bits; one above HLMSGMaxCommand is a
// programming error, shown in the error dialog ("Error sending internal message"), and writes nothing. A failed
// insert shows the database-error dialog. validTill and text are not used.
void HLMSGSendMessage(std::uint8_t command, const std::string& userNr, const std::string& notificationObjectNr,
                      const std::string& parameter, TDateTime validTill, const std::string& text,
                      THLADConnection& connection, std::string& messagingNr);

} // namespace hl
