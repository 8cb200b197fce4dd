// The associated program of a file, read from the desktop's MIME and application databases.
#include "platform/HLAssociatedProgram.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hl {

namespace fs = std::filesystem;

namespace {

// Finds the program that opens a file by reading the desktop's own database files. The file name
// gives a media type through globs2, the type gives a desktop entry id through mimeapps.list and
// mimeinfo.cache, and the entry's Exec line becomes an argument vector. HLAssociatedProgramCommand
// runs the whole chain; nothing here starts a process. A step that finds nothing returns an empty
// string or vector, which the next step accepts and passes on. No result is cached, so each call
// reads the environment and the files again.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string Home() {
    const std::string home = Env("HOME");
    // The fallback keeps the folders derived from it absolute when HOME is unset or empty.
    return home.empty() ? std::string("/tmp") : home;
}

std::vector<std::string> SplitPaths(const std::string& list) {
    std::vector<std::string> paths;
    std::stringstream in(list);
    // Empty parts are dropped, so "/a::/b" gives two folders. An empty one would turn into a path
    // relative to the working directory.
    for (std::string part; std::getline(in, part, ':');)
        if (!part.empty()) paths.push_back(part);
    return paths;
}

// The user's folder first, then the system's.
std::vector<std::string> BaseDirs(const char* homeVar, const std::string& homeDefault, const char* dirsVar,
                                  const std::string& dirsDefault) {
    // The order is the precedence: callers take the first folder that has an answer. A variable
    // set to an empty string counts as unset.
    std::vector<std::string> dirs;
    const std::string home = Env(homeVar);
    dirs.push_back(home.empty() ? homeDefault : home);
    const std::string list = Env(dirsVar);
    for (const std::string& dir : SplitPaths(list.empty() ? dirsDefault : list)) dirs.push_back(dir);
    return dirs;
}

std::vector<std::string> DataDirs() {
    return BaseDirs("XDG_DATA_HOME", Home() + "/.local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

std::vector<std::string> ConfigDirs() {
    return BaseDirs("XDG_CONFIG_HOME", Home() + "/.config", "XDG_CONFIG_DIRS", "/etc/xdg");
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    // The second search cannot fail, because a character to keep was found above. Stripping \r
    // lets files with CRLF line ends parse too.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The value of key in [section] of a desktop-style key file; empty when absent.
std::string KeyFileValue(const std::string& path, const std::string& section, const std::string& key) {
    // A file that cannot be opened makes the loop end at once, so it reads like one without the
    // key.
    std::ifstream in(path);
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inSection = line == "[" + section + "]";
            continue;
        }
        if (!inSection) continue;
        // Only the first '=' splits, so a value may contain more of them. The whole key is
        // compared, so "Name[de]=" does not answer for "Name", and the first match in the file
        // wins.
        const auto eq = line.find('=');
        if (eq != std::string::npos && Trimmed(line.substr(0, eq)) == key) return Trimmed(line.substr(eq + 1));
    }
    return std::string();
}

// The file of a desktop entry id in the applications folders; empty when none exists.
std::string DesktopEntryFile(const std::string& id) {
    // A slash could lead the lookup out of the applications folders. The empty id of a failed
    // earlier step also stops here.
    if (id.empty() || id.find('/') != std::string::npos) return std::string();
    // With an error code the check does not throw; a folder that cannot be examined counts as
    // having no entry.
    std::error_code ec;
    for (const std::string& dir : DataDirs()) {
        const fs::path path = fs::path(dir) / "applications" / id;
        if (fs::is_regular_file(path, ec)) return path.string();
    }
    return std::string();
}

// The first id of a ';'-separated list whose desktop entry exists.
std::string FirstInstalled(const std::string& list) {
    // Lists may name programs that are no longer there: for "gone.desktop;kept.desktop;" with only
    // the second present, the result is "kept.desktop".
    std::stringstream in(list);
    for (std::string id; std::getline(in, id, ';');)
        if (!DesktopEntryFile(Trimmed(id)).empty()) return Trimmed(id);
    return std::string();
}

} // namespace

// Matches the last path component only, so the file is not opened and need not exist.
std::string HLFileMediaType(const std::string& file) {
    const std::string name = fs::path(file).filename().string();
    std::string best;
    // Starts below zero so that a pattern of weight 0 can still win.
    int bestWeight = -1;
    std::size_t bestLength = 0;
    for (const std::string& dir : DataDirs()) {
        std::ifstream in(fs::path(dir) / "mime" / "globs2");
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            // weight:type:pattern[:flags]
            std::stringstream fields(line);
            std::string weight, type, pattern, flags;
            if (!std::getline(fields, weight, ':') || !std::getline(fields, type, ':') ||
                !std::getline(fields, pattern, ':'))
                continue;
            // The flags field is optional; when it is missing the string stays empty and case is
            // ignored.
            std::getline(fields, flags);
            const bool caseSensitive = flags.find("cs") != std::string::npos;
            if (fnmatch(pattern.c_str(), name.c_str(), caseSensitive ? 0 : FNM_CASEFOLD) != 0) continue;
            const int w = std::atoi(weight.c_str());
            // At equal weight the longer pattern is the more specific one: for "a.tar.gz",
            // "*.tar.gz" with 8 characters beats "*.gz" with 4. On a full tie the earlier line
            // stays.
            if (w > bestWeight || (w == bestWeight && pattern.size() > bestLength)) {
                best = type;
                bestWeight = w;
                bestLength = pattern.size();
            }
        }
        if (!best.empty()) break; // the user's database overrides the system's
    }
    return best;
}

namespace {

std::vector<std::string> MimeAppsLists() {
    std::vector<std::string> lists;
    // Configuration folders come before data folders, so the user's choices are met first.
    for (const std::string& dir : ConfigDirs()) lists.push_back((fs::path(dir) / "mimeapps.list").string());
    for (const std::string& dir : DataDirs())
        lists.push_back((fs::path(dir) / "applications" / "mimeapps.list").string());
    return lists;
}

std::vector<std::string> MimeInfoCaches() {
    std::vector<std::string> caches;
    for (const std::string& dir : DataDirs())
        caches.push_back((fs::path(dir) / "applications" / "mimeinfo.cache").string());
    return caches;
}

} // namespace

std::string HLDefaultApplicationFor(const std::string& mediaType) {
    if (mediaType.empty()) return std::string();
    for (const std::string& list : MimeAppsLists()) {
        const std::string id = FirstInstalled(KeyFileValue(list, "Default Applications", mediaType));
        if (!id.empty()) return id;
    }
    // The caches are asked only when no default names an installed program.
    for (const std::string& cache : MimeInfoCaches()) {
        const std::string id = FirstInstalled(KeyFileValue(cache, "MIME Cache", mediaType));
        if (!id.empty()) return id;
    }
    return std::string();
}

std::vector<std::string> HLApplicationsFor(const std::string& mediaType) {
    std::vector<std::string> ids;
    if (mediaType.empty()) return ids;
    const auto add = [&ids](const std::string& file, const char* section, const std::string& type) {
        std::stringstream in(KeyFileValue(file, section, type));
        for (std::string id; std::getline(in, id, ';');) {
            id = Trimmed(id);
            // A repeated id keeps its first, highest place: defaults "a;b" and cache "b;c" give a,
            // b, c if all are installed.
            if (!id.empty() && !DesktopEntryFile(id).empty() && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    };
    for (const std::string& list : MimeAppsLists()) add(list, "Default Applications", mediaType);
    for (const std::string& list : MimeAppsLists()) add(list, "Added Associations", mediaType);
    for (const std::string& cache : MimeInfoCaches()) add(cache, "MIME Cache", mediaType);
    return ids;
}

std::string HLDesktopEntryName(const std::string& id) {
    const std::string name = KeyFileValue(DesktopEntryFile(id), "Desktop Entry", "Name");
    // An entry that is missing or has no name shows its id, so the result is empty only for an
    // empty id.
    return name.empty() ? id : name;
}

std::vector<std::string> HLDesktopEntryCommandFor(const std::string& id, const std::string& file) {
    const std::string entry = DesktopEntryFile(id);
    if (entry.empty()) return {};
    return HLDesktopEntryCommand(KeyFileValue(entry, "Desktop Entry", "Exec"), file);
}

// Splits first and puts the file in afterwards, so blanks, quotes or percent signs in the file
// name cannot break it into several arguments or be read as codes.
std::vector<std::string> HLDesktopEntryCommand(const std::string& execLine, const std::string& file) {
    // Words split at blanks; double quotes keep blanks, a backslash in quotes escapes the next character.
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < execLine.size(); ++i) {
        const char ch = execLine[i];
        if (quoted) {
            if (ch == '\\' && i + 1 < execLine.size())
                word += execLine[++i];
            else if (ch == '"')
                quoted = false;
            else
                word += ch;
        } else if (ch == '"') {
            // A quote also starts a word, and text touching it joins on: a"b c"d is the single
            // word ab cd.
            quoted = inWord = true;
        } else if (ch == ' ' || ch == '\t') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    // The last word has no blank after it to push it; an unclosed quote ends here too.
    if (inWord) words.push_back(word);

    std::vector<std::string> argv;
    bool fileGiven = false;
    for (const std::string& w : words) {
        if (w == "%f" || w == "%F" || w == "%u" || w == "%U") {
            argv.push_back(file);
            fileGiven = true;
            continue;
        }
        std::string out;
        for (std::size_t i = 0; i < w.size(); ++i) {
            // A percent sign at the very end of a word has no code after it and is kept as it is.
            if (w[i] != '%' || i + 1 >= w.size()) {
                out += w[i];
                continue;
            }
            const char code = w[++i];
            if (code == '%') out += '%';
            // any other field code (%i, %c, %k, deprecated ones) stands for nothing here
        }
        // A word made only of a dropped code, such as a lone %i, must not become an empty
        // argument.
        if (!out.empty()) argv.push_back(out);
    }
    // "app --new %i" with /tmp/a.txt gives app, --new, /tmp/a.txt. An empty Exec line must stay
    // empty, or the file itself would take the program's place.
    if (!argv.empty() && !fileGiven) argv.push_back(file);
    return argv;
}

std::vector<std::string> HLAssociatedProgramCommand(const std::string& file) {
    // Plain text is the second try, both for a name of unknown type and for a known type without
    // an installed program.
    for (const std::string& type : {HLFileMediaType(file), std::string("text/plain")}) {
        std::vector<std::string> argv = HLDesktopEntryCommandFor(HLDefaultApplicationFor(type), file);
        if (!argv.empty()) return argv;
    }
    return {};
}

} // namespace hl
