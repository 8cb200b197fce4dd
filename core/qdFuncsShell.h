#pragma once
// Opening files, folders and web or mail addresses with the desktop's programs, running another program
// and reading links.
#include <string>
#include <vector>

namespace hl {

// Opens a text holding "https:", "http:" or "mailto:" (any letter case), an existing file or an existing
// folder with the desktop's program; true when the desktop reported success. Anything else shows
// "Datei nicht gefunden \"...\"" in the error dialog and gives false. Program files are never started.
bool ShellOpen(const std::string& fileOrAddress);
// Opens only texts holding one of the three schemes; shows why not otherwise. True only on success.
bool OpenURL(const std::string& address);
// ShellOpen when the desktop has a program for PDF files; otherwise an error dialog and false.
bool OpenPDF(const std::string& file);

// The exit code reported while a program still runs.
constexpr int HLStillActive = 259;
// Runs the program argv[0] with the arguments argv[1...] (no shell is involved) and waits up to
// `milliseconds` (below 0: until it ends). Returns its exit code, HLStillActive when it still runs, -1 when
// it cannot be started.
int RunAndWait(const std::vector<std::string>& argv, int milliseconds);

// The content of a link.
struct TShellLinkInfo {
    std::string PathName;
    std::string Arguments;
    std::string Description;
    std::string WorkingDirectory;
    std::string IconLocation;
    int IconIndex = 0;
};
// Reads a symbolic link (its target as written) or a desktop launcher file (".desktop": Exec or URL,
// Path, Comment, Icon). Each text holds at most 260 characters; empty fields for anything else.
TShellLinkInfo ResolveShellLink(const std::string& linkFile);

} // namespace hl
