#pragma once
// The error dialog that the file, shell and system helpers of qdFuncs show. The desktop installs its dialog;
// until then (servers, tests) the text goes to the standard error output.
#include <functional>
#include <string>

namespace hl {

// Shows text under title ("Fehler" when empty) and returns when the user closed it.
using TFuncsErrorMessageHandler = std::function<void(const std::string& text, const std::string& title)>;

// Installs the handler; an empty function returns to the default. Start-up only.
void SetFuncsErrorMessageHandler(TFuncsErrorMessageHandler handler);

// Shows the error through the installed handler.
void HLShowFuncsErrorMessage(const std::string& text, const std::string& title = "");

} // namespace hl
