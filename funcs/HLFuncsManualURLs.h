#pragma once
// The two addresses of the product's online documentation: the release-notes page, opened after an update check,
// and the online manual of the program's major version, opened by the help commands. Both are settings of the
// product settings file (section "General"), with the product's own sites as defaults.
#include <functional>
#include <string>

namespace hl {

// Setting "ReleaseNotesURL": the address of the release-notes page.
inline constexpr const char* HLDefaultReleaseNotesURL = "https://www.horalog.de/releasenotes";
// Setting "ManualURL": the address of the manual site; "%s" stands for the program's major version.
inline constexpr const char* HLDefaultManualURL = "https://www.horalog.de/handbuch/v%s";

// The base address (the setting when empty) followed by "?language=de" while the interface language is German,
// else "?language=en".
std::string HLGetReleaseNotesURL(const std::string& baseURL);

// The manual site of the program's major version (the first character of its version text) followed by
// "/index.html?"; also stored in HLManualURL. Main thread.
std::string HLGetManualURL();
// The manual's page of a help topic: the manual site of HLGetManualURL (without its "/index.html?") + "/" + topic.
std::string HLGetManualPageURL(const std::string& topic);

// The program's help system: the help topic's page of the online manual, opened in the desktop's browser. It exists
// while the program's start has set the manual's address (HLManualURL).
void HLOpenManualPage(const std::string& topic);
bool HLManualHelpAvailable();
// Whether a help button with this handler is offered: a handler of its own always, the manual's page while the help
// system exists.
bool HLHelpOffered(const std::function<void(const std::string& topic)>& help);

} // namespace hl
