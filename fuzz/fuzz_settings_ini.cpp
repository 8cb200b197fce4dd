// links: hl_core
// The settings-file readers on any text: the ini text in memory, and the same text as a settings file read
// and written through the file functions. The first byte picks the section and key looked up (a name of the
// text or a fixed one); the rest is the file's text.
#include "core/HLCurrency.h"
#include "core/HLException.h"
#include "core/HLVariant.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsMemIni.h"
#include "fuzz/HLFuzzCheck.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace hl;

namespace {

const std::string& FileName() {
    static const std::string name =
        (std::filesystem::temp_directory_path() / ("hl_fuzz_settings_" + std::to_string(::getpid()) + ".ini")).string();
    return name;
}

void WriteFile(std::string_view text) {
    std::ofstream out(FileName(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A name or value that every reader keeps as written: no blanks or control characters at its ends, no line
// breaks, no enclosing quotes, and for names none of the characters that end or start a name.
bool Plain(const std::string& text, bool name) {
    if (text.empty()) return !name;
    if (static_cast<unsigned char>(text.front()) <= ' ' || static_cast<unsigned char>(text.back()) <= ' ') return false;
    for (char c : text)
        if (c == '\r' || c == '\n' || (name && (c == '=' || c == '[' || c == ']' || c == ';'))) return false;
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned pick = data[0];
    const std::string text(fuzz::Text(data + 1, size - 1));

    // In memory: the text it gives reads back as the same text.
    TqdMemIniFile ini;
    ini.SetText(text);
    const std::string normal = ini.Text();
    TqdMemIniFile again;
    again.SetText(normal);
    HL_FUZZ_CHECK(again.Text() == normal);

    std::vector<std::string> sections;
    ini.ReadSections(sections);
    std::string section = "Settings", key = "Value";
    if (!sections.empty()) {
        section = sections[pick % sections.size()];
        std::vector<std::string> lines;
        ini.ReadSectionValues(section, lines);
        if (!lines.empty())
            key = lines[(pick / 16) % lines.size()].substr(0, lines[(pick / 16) % lines.size()].find('='));
        std::vector<std::string> values;
        ini.ReadSectionValuesListUserParam(section, values, (pick & 1) != 0, 20);
    }
    HL_FUZZ_CHECK(ini.SectionExists(section) == !sections.empty());
    const std::string stored = ini.ReadString(section, key, "\x01");
    ini.ReadInteger(section, key, -1);
    // Every kind of default: the stored text converted by that kind.
    for (const Variant& fallback : {Variant(1.5), Variant(std::string("x")), Variant(true), Variant(7),
                                    Variant(Currency::FromRaw(12345)), Variant::FromDateTime(45000.5)})
        ini.ReadUserParam(section, key, fallback);
    ini.WriteString(section, key, text.substr(0, 64));
    ini.SetText(ini.Text());

    // As a file: what is written reads back, and the lines around it stay readable.
    WriteFile(text);
    const Variant read = IniReadVariant(FileName(), section, key, Variant(std::string("\x01")));
    IniReadVariant(FileName(), section, key, Variant(7));
    IniReadVariant(FileName(), section, key, Variant(false));
    // Floating point and date-time texts that do not convert raise EConvertError.
    for (const Variant& fallback : {Variant(1.5), Variant::FromDateTime(45000.5)}) {
        try {
            IniReadVariant(FileName(), section, key, fallback);
        } catch (const EConvertError&) {
        }
    }
    IniSectionExists(FileName(), section);
    (void)read;
    (void)stored;
    if (Plain(section, true) && Plain(key, true)) {
        const std::string value = text.substr(0, 32);
        if (Plain(value, false)) {
            IniWriteVariant(FileName(), section, key, Variant(value));
            HL_FUZZ_CHECK(IniReadVariant(FileName(), section, key, Variant(std::string("\x01"))).AsString() == value);
            IniDeleteKey(FileName(), section, key);
            IniEraseSection(FileName(), section);
        }
    }
    return 0;
}
