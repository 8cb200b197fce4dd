#pragma once
// The task's text between the record and a plain editor: the record keeps the formats 0 ("Formatierung + Bilder")
// and 1 ("Formatierung") as RTF and the format 2 ("Text") as it is; the plain editor shows and gives plain text with
// line feeds.
#include <string>
#include <vector>

namespace hl {

// The plain text of the stored text (RTF read as its text), line breaks as line feeds.
std::string HLTodoTextForEditor(const std::string& stored);
// The editor's plain text as the record keeps it in the format: RTF of one paragraph per line for 0 and 1 (Arial,
// characters beyond ASCII as Unicode escapes), the text itself for 2.
std::string HLTodoTextForRecord(const std::string& plain, int textformat);

// The links of files dropped into the text: "file://" and the path with its blanks as "%20", one a line.
std::string HLTodoFileLinks(const std::vector<std::string>& paths);

} // namespace hl
