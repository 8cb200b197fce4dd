#pragma once
// The service's word to the service manager that started it: a status text sent to systemd's notification
// socket (the path or abstract name in NOTIFY_SOCKET). The service says "Running" once it serves and "Paused"
// while it is paused, which is how the control program learns that it is paused.
#include <string>

namespace hl {

// Sends "STATUS=" + text; true when sent. Nothing happens (false) without NOTIFY_SOCKET, for a socket name
// that is neither absolute nor abstract, or for a text with a line break.
bool HLServiceNotifyStatus(const std::string& text);

} // namespace hl
