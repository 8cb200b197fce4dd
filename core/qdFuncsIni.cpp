/*
 * Reads and changes single keys of ini files by splitting the whole text into lines, working on
 * line indexes and joining the lines again. ParseLines and JoinLines are the two ends of that
 * path; between them FindSection yields a range of indexes and FindKey searches it. Reads go
 * through ReadKey and end in a conversion chosen by the kind of the fallback; writes turn the
 * value into text first and reach the lines through SetKey. Nothing is kept between calls, so a
 * later call sees what the file holds by then.
 */
#include "core/qdFuncsIni.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "platform/HLFileContent.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

namespace hl {

namespace {

constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

// The lines of a settings file as they are, with what is needed to write them back the same way.
struct IniLines {
    // Without their line breaks; JoinLines adds LineEnd after each one.
    std::vector<std::string> Lines;
    bool Bom = false;
    std::string LineEnd = "\n";
};

// Takes the content by value because the byte order mark is cut off in place. Empty content gives
// no lines and leaves the defaults of IniLines.
void ParseLines(std::string content, IniLines& ini) {
    // Content shorter than three bytes simply compares unequal here. The mark has to go before the
    // lines are split, or a head on the first line would not begin with "[".
    if (content.compare(0, 3, kUtf8Bom) == 0) {
        ini.Bom = true;
        content.erase(0, 3);
    }
    // The first break decides for the whole file: if it is CR LF, all lines are written back with
    // CR LF, even where some ended in LF alone.
    const std::size_t firstBreak = content.find('\n');
    if (firstBreak != std::string::npos && firstBreak > 0 && content[firstBreak - 1] == '\r') ini.LineEnd = "\r\n";
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ini.Lines.push_back(std::move(line));
        // Steps over the break. Text ending in a break gives no extra empty line: "a\n" has size
        // 2, start becomes 2 and the loop ends with the one line "a".
        start = end + 1;
    }
}

// The last line gets a line end too, even when the text read had none there.
std::string JoinLines(const IniLines& ini) {
    std::string content = ini.Bom ? kUtf8Bom : "";
    for (const auto& line : ini.Lines) content += line + ini.LineEnd;
    return content;
}

// On failure ini is left as it came, so a caller passing a new IniLines goes on with no lines, no
// byte order mark and LF.
bool LoadLines(const std::string& file, IniLines& ini) {
    std::string content;
    if (!HLReadFileContent(file, content)) return false;
    ParseLines(std::move(content), ini);
    return true;
}

// The file replaced as a whole: written to a temporary file beside it (mode 0600), then renamed over it.
// A link is followed, so that its target is replaced and not the link.
bool SaveLines(const std::string& file, const IniLines& ini) {
    std::string target = file;
    char resolved[PATH_MAX];
    // realpath fails for a file that does not exist yet; the name is then used as given.
    if (::realpath(file.c_str(), resolved)) target = resolved;
    return HLWriteFileAtomically(target, JoinLines(ini), 0600);
}

// True for a section head; name is the text between the brackets without surrounding blanks.
bool SectionHead(const std::string& line, std::string& name) {
    const std::string text = Trim(line);
    if (text.size() < 2 || text.front() != '[') return false;
    // The first "]" closes the name and what follows is ignored: "[ Main ] ; note" gives "Main".
    // "[]" is a head with an empty name.
    const std::size_t close = text.find(']');
    if (close == std::string::npos) return false;
    name = Trim(std::string_view(text).substr(1, close - 1));
    return true;
}

// True for a key line; key and value without surrounding blanks. Comment lines (";") are no keys.
bool KeyLine(const std::string& line, std::string& key, std::string& value) {
    const std::string text = TrimLeft(line);
    if (text.empty() || text.front() == ';' || text.front() == '[') return false;
    // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c".
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return false;
    key = Trim(std::string_view(text).substr(0, equals));
    value = Trim(std::string_view(text).substr(equals + 1));
    // A line such as "=x" is no key line, yet key and value have been overwritten by then; callers
    // use them only after true.
    return !key.empty();
}

// The first section of that name: the index of its head and the index after its last line.
bool FindSection(const IniLines& ini, const std::string& section, std::size_t& head, std::size_t& end) {
    std::string name;
    for (std::size_t i = 0; i < ini.Lines.size(); ++i) {
        if (!SectionHead(ini.Lines[i], name) || !SettingNamesEqual(name, section)) continue;
        head = i;
        // The scan reuses name as scratch, which does no harm because the function returns right
        // after it.
        end = i + 1;
        while (end < ini.Lines.size() && !SectionHead(ini.Lines[end], name)) ++end;
        return true;
    }
    return false;
}

// Searches between head and end, head excluded; with duplicate keys the first one counts. The
// value is handed out only when the key is found, and still has its quotes.
std::optional<std::size_t> FindKey(const IniLines& ini, std::size_t head, std::size_t end, const std::string& key,
                                   std::string* value = nullptr) {
    std::string name, text;
    for (std::size_t i = head + 1; i < end; ++i) {
        if (KeyLine(ini.Lines[i], name, text) && SettingNamesEqual(name, key)) {
            if (value) *value = text;
            return i;
        }
    }
    return std::nullopt;
}

// The stored text of the key: one pair of enclosing quotes removed; none when file, section or key is missing.
std::optional<std::string> ReadKey(const std::string& file, const std::string& section, const std::string& key) {
    IniLines ini;
    if (!LoadLines(file, ini)) return std::nullopt;
    std::size_t head = 0, end = 0;
    if (!FindSection(ini, section, head, end)) return std::nullopt;
    std::string value;
    // A key with nothing after "=" is found and gives an empty text, which is different from no
    // result.
    if (!FindKey(ini, head, end, key, &value)) return std::nullopt;
    // The size check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Works on the lines alone, so that WriteKey and IniTextWithValue share the same rules for placing
// a key.
void SetKey(IniLines& ini, const std::string& section, const std::string& key, const std::string& value) {
    const std::string line = SettingOnOneLine(key) + "=" + SettingOnOneLine(value);
    std::size_t head = 0, end = 0;
    if (!FindSection(ini, section, head, end)) {
        ini.Lines.push_back("[" + SettingOnOneLine(section) + "]");
        ini.Lines.push_back(line);
    } else if (auto index = FindKey(ini, head, end, key)) {
        std::string storedKey, storedValue;
        // Parsed again to keep the key's stored spelling: setting "NAME" where the file has "Name
        // = 1" writes "Name=" and the new value. Blanks around key and value are not kept.
        KeyLine(ini.Lines[*index], storedKey, storedValue);
        ini.Lines[*index] = storedKey + "=" + SettingOnOneLine(value);
    } else {
        // After the section's last non-blank line.
        std::size_t at = end;
        while (at > head + 1 && Trim(ini.Lines[at - 1]).empty()) --at;
        ini.Lines.insert(ini.Lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    }
}

void WriteKey(const std::string& file, const std::string& section, const std::string& key, const std::string& value) {
    IniLines ini;
    LoadLines(file, ini); // a missing file is created
    SetKey(ini, section, key, value);
    if (!SaveLines(file, ini)) throw Exception("Unable to write to " + file);
}

} // namespace

// --- any settings file ---------------------------------------------------------------------------

TypedSettingValue IniReadVariant(const std::string& fileName, const std::string& section, const std::string& name,
                                 const TypedSettingValue& fallback) {
    // Starts as the fallback, so a branch that finds no usable text just leaves it.
    TypedSettingValue result = fallback;
    switch (fallback.Kind()) {
    case VariantKind::Integer: {
        if (auto text = ReadKey(fileName, section, name)) {
            std::int64_t value = 0;
            // With a fallback of 5, a stored "abc" gives 5.
            if (TryStrToInt64(*text, value)) result = Variant(value);
        }
        break;
    }
    case VariantKind::Float:
        if (auto text = ReadKey(fileName, section, name)) result = Variant(StrToFloat(*text, FormatSettings()));
        break;
    case VariantKind::DateTime:
        if (auto text = ReadKey(fileName, section, name))
            result = Variant::FromDateTime(StrToDateTime(*text, FormatSettings()));
        break;
    case VariantKind::Text:
        if (auto text = ReadKey(fileName, section, name)) result = Variant(*text);
        break;
    case VariantKind::Boolean: {
        if (auto text = ReadKey(fileName, section, name)) {
            std::int64_t value = 0;
            // Words such as "true" are no integers and leave the fallback; "2" gives true and "0"
            // false.
            if (TryStrToInt64(*text, value)) result = Variant(value != 0);
        }
        break;
    }
    case VariantKind::Currency:
    case VariantKind::Null:
        break;
    }
    return result;
}

void IniWriteVariant(const std::string& fileName, const std::string& section, const std::string& name,
                     const TypedSettingValue& value) {
    std::string text;
    switch (value.Kind()) {
    case VariantKind::Integer:
        text = IntToStr(value.AsInteger());
        break;
    case VariantKind::Float:
        text = FloatToStr(value.AsFloat(), FormatSettings());
        break;
    case VariantKind::DateTime:
        text = DateTimeToStr(value.AsDateTime(), FormatSettings());
        break;
    case VariantKind::Text:
        text = value.AsString();
        break;
    case VariantKind::Boolean:
        text = value.AsBoolean() ? "1" : "0";
        break;
    case VariantKind::Currency:
    case VariantKind::Null:
        // Leaves before the folder and the file are touched.
        return;
    }
    const std::string folder = ExtractFileDir(fileName);
    // A bare file name has no folder part and needs none made.
    if (!folder.empty()) ForceFolders(folder);
    WriteKey(fileName, section, name, text);
}

// Empty content with section "S", name "k" and value "v" gives "[S]\nk=v\n".
std::string IniTextWithValue(const std::string& content, const std::string& section, const std::string& name,
                             const std::string& value) {
    IniLines ini;
    ParseLines(content, ini);
    SetKey(ini, section, name, value);
    return JoinLines(ini);
}

void IniEraseSection(const std::string& fileName, const std::string& section) {
    IniLines ini;
    if (!LoadLines(fileName, ini)) return;
    std::size_t head = 0, end = 0;
    if (!FindSection(ini, section, head, end)) return;
    // Takes the head and everything up to the next head, comments and blank lines included.
    ini.Lines.erase(ini.Lines.begin() + static_cast<std::ptrdiff_t>(head),
                    ini.Lines.begin() + static_cast<std::ptrdiff_t>(end));
    if (!SaveLines(fileName, ini)) throw Exception("Unable to write to " + fileName);
}

// The head stays even when its last key goes; IniSectionExists is then false. The file is not
// rewritten when there is nothing to delete.
void IniDeleteKey(const std::string& fileName, const std::string& section, const std::string& key) {
    IniLines ini;
    if (!LoadLines(fileName, ini)) return;
    std::size_t head = 0, end = 0;
    if (!FindSection(ini, section, head, end)) return;
    auto index = FindKey(ini, head, end, key);
    if (!index) return;
    ini.Lines.erase(ini.Lines.begin() + static_cast<std::ptrdiff_t>(*index));
    if (!SaveLines(fileName, ini)) throw Exception("Unable to write to " + fileName);
}

bool IniSectionExists(const std::string& fileName, const std::string& section) {
    IniLines ini;
    if (!LoadLines(fileName, ini)) return false;
    std::size_t head = 0, end = 0;
    if (!FindSection(ini, section, head, end)) return false;
    std::string key, value;
    for (std::size_t i = head + 1; i < end; ++i)
        if (KeyLine(ini.Lines[i], key, value)) return true;
    return false;
}

// --- the program's own settings file -------------------------------------------------------------

std::string GetProgramIniFileName(bool createFolder) {
    const std::string program = GetProgramFileName();
    const std::string beside = ChangeFileExt(program, ".ini");
    // Decided anew on each call, so the answer can change once a file appears beside the program.
    if (FileExists(beside) && !IsFolderReadOnly(ExtractFileDir(beside))) return beside;
    const std::string iniName = ChangeFileExt(ExtractFileName(program), ".ini");
    const std::string folder = GetLocalAppDataDir() + "/" + ChangeFileExt(ExtractFileName(program), "");
    if (createFolder) ForceFolders(folder);
    return folder + "/" + iniName;
}

TypedSettingValue ReadProgramIniValue(const std::string& section, const std::string& name,
                                      const TypedSettingValue& fallback) {
    // A mere read creates no folder; while the file is missing the fallback comes back.
    return IniReadVariant(GetProgramIniFileName(false), section, name, fallback);
}

} // namespace hl
