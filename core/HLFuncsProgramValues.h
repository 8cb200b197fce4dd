#pragma once
// Small program values: membership in a list separated by semicolons and the running program's version text.
#include <string>
#include <string_view>

namespace hl {

// True when one of the fields of the list (separated by ";") equals the text, compared in upper case; an empty
// list gives false.
bool HLIsInList(std::string_view list, std::string_view text);

// The running program's version text, as GetFileVersionWithBuild gives it for the program file ("2.3.4 Build
// 056", with the words of the set flag bits in " [...]" when withFlags is set).
void HLGetVersionText(bool withFlags, std::string& text);

} // namespace hl
