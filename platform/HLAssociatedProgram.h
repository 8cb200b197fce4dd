#pragma once
// The program the desktop associates with a file: the file's media type from the shared MIME database (the
// "globs2" files), the default application for it from the "mimeapps.list" files (else the first one that
// "mimeinfo.cache" lists) and the command line of that application's desktop entry. All folders follow the
// XDG base directories ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME, $XDG_DATA_DIRS).
#include <string>
#include <vector>

namespace hl {

// The media type of a file name by its name patterns ("text/plain" for "a.txt"); empty when none matches.
std::string HLFileMediaType(const std::string& file);

// The desktop entry id ("org.example.Editor.desktop") of the default application for a media type; empty for none.
std::string HLDefaultApplicationFor(const std::string& mediaType);

// The arguments of a desktop entry's Exec line with the file put in for the field codes %f, %F, %u and %U (at the
// end when the line has none); other field codes are dropped. Empty when the line is empty.
std::vector<std::string> HLDesktopEntryCommand(const std::string& execLine, const std::string& file);

// The applications for a media type, each once: the defaults of the "mimeapps.list" files, their added
// associations, then those "mimeinfo.cache" lists; installed ones only.
std::vector<std::string> HLApplicationsFor(const std::string& mediaType);
// The name a desktop entry shows ("Name="); the id when it has none.
std::string HLDesktopEntryName(const std::string& id);
// The command of a desktop entry with the file put in; empty when the entry has none.
std::vector<std::string> HLDesktopEntryCommandFor(const std::string& id, const std::string& file);

// The command that opens the file in its associated program (the program and its arguments, the file among
// them); the program for plain text when the file's own type has none; empty when there is no program at all.
std::vector<std::string> HLAssociatedProgramCommand(const std::string& file);

} // namespace hl
