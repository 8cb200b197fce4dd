#pragma once
// Handing a mail to the desktop's mail program: a new message with recipient, subject, body and attachments
// opens in the user's mail program (xdg-email of the freedesktop utilities), where the user sends it.
#include <string>
#include <vector>

namespace hl {

struct THLMailMessage {
    std::string Recipient;
    std::string Subject;
    std::string Body;
    std::vector<std::string> Attachments; // files
    bool ShowDialog = false;              // the composer is shown before sending (the desktop program always does)
};

// The argument vector of the mail program for the message. Empty when the message cannot be handed over safely:
// a recipient or attachment that would read as an option (a leading "-") or holds a line break.
std::vector<std::string> HLDesktopMailArguments(const THLMailMessage& message);

// Starts the mail program with the message; true when it ran and reported success.
bool HLDesktopMailSend(const THLMailMessage& message);

// The name of the desktop's mail program for "mailto" links (its desktop entry without ".desktop"); "xdg-email"
// when the desktop names none.
std::string HLDesktopMailClientName();

} // namespace hl
