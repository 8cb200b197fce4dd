#pragma once
// "Import Html" of the task text: the text of an HTML file as the plain editor takes it.
#include <string>

namespace hl {

// The HTML document's text (nothing it refers to is loaded: pictures, style sheets).
std::string HLTodoHtmlImportText(const std::string& html, const std::string& folder);

} // namespace hl
