/*
 * Keeps ini data in memory as an ordered list of sections, each with an ordered list of entries,
 * and converts it from and to text. SetText replaces everything held and Text writes it out; the
 * methods here touch no file. Nearly all access by name goes through Find, which hands out
 * pointers into fSections that hold only until sections are added or removed. TqdMemIniFile builds
 * typed values and numbered value lists on the string methods.
 */
#include "core/qdFuncsMemIni.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"

#include <algorithm>

namespace hl {

namespace {

// The value of a "key=value" line: after the first "=", up to a further "=" or a line break, without
// surrounding blanks and one pair of enclosing quotes.
std::string ListValue(const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return {};
    // For "1=ab=c" equals is 1 and end is 4, so the two characters "ab" are taken.
    const std::size_t end = line.find_first_of("=\r\n", equals + 1);
    std::string value = Trim(
        std::string_view(line).substr(equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Compares as setting names do, without regard to letter case, so "Abc" and "ABC" count as the
// same entry.
bool ListContains(const std::vector<std::string>& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& entry) { return SettingNamesEqual(entry, text); });
}

} // namespace

// --- TMemIniFile -----------------------------------------------------------------------------------

TMemIniFile::Section* TMemIniFile::Find(const std::string& section) {
    // By reference, since the address of the element itself is returned; a copy would be gone
    // after the loop.
    for (auto& s : fSections)
        if (SettingNamesEqual(s.Name, section)) return &s;
    return nullptr;
}

const TMemIniFile::Section* TMemIniFile::Find(const std::string& section) const {
    for (const auto& s : fSections)
        if (SettingNamesEqual(s.Name, section)) return &s;
    return nullptr;
}

// Comments, blank lines and lines ahead of the first section do not come back, as SetText does not
// store them. An entry that was read without "=" comes out with one.
std::string TMemIniFile::Text() const {
    std::string text;
    for (const auto& section : fSections) {
        text += "[" + section.Name + "]\r\n";
        for (const auto& entry : section.Entries) text += entry.Key + "=" + entry.Value + "\r\n";
    }
    return text;
}

void TMemIniFile::SetText(const std::string& text) {
    fSections.clear();
    // The section that takes the next entries. It is set again right after each push_back, because
    // growing the vector may move the sections.
    Section* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(std::string_view(text).substr(start, end - start));
        start = end + 1;
        // CR LF counts as one break; a lone CR or a lone LF ends a line as well.
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
        if (line.empty() || line.front() == ';') continue;
        // The bracket must end the line here, so "[a] ; note" is taken as an entry, other than in
        // qdFuncsIni.cpp. Both tests together also mean at least two characters, which keeps size
        // - 2 from wrapping.
        if (line.front() == '[' && line.back() == ']') {
            const std::string name = Trim(std::string_view(line).substr(1, line.size() - 2));
            current = Find(name);
            // A section that appears twice is merged into its first place: "[A] x=1 [B] [a] y=2",
            // each on its own line, gives A with x and y, then B.
            if (!current) {
                fSections.push_back(Section{name, {}});
                current = &fSections.back();
            }
            continue;
        }
        // Entries ahead of the first section have no place to go and are dropped.
        if (!current) continue;
        // The first "=" divides the line. Duplicate keys are all stored, and enclosing quotes stay
        // part of the value.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            current->Entries.push_back(Entry{line, ""});
        } else {
            current->Entries.push_back(
                Entry{Trim(std::string_view(line).substr(0, equals)), Trim(std::string_view(line).substr(equals + 1))});
        }
    }
}

// True for a section without entries too, whereas IniSectionExists asks for at least one key.
bool TMemIniFile::SectionExists(const std::string& section) const {
    return Find(section) != nullptr;
}

// A key with an empty value exists.
bool TMemIniFile::ValueExists(const std::string& section, const std::string& ident) const {
    const Section* s = Find(section);
    if (!s) return false;
    return std::any_of(s->Entries.begin(), s->Entries.end(),
                       [&](const Entry& entry) { return SettingNamesEqual(entry.Key, ident); });
}

// The first of several equal keys wins. An empty stored value is returned as such; the fallback is
// only for a missing section or key.
std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& fallback) const {
    if (const Section* s = Find(section))
        for (const auto& entry : s->Entries)
            if (SettingNamesEqual(entry.Key, ident)) return entry.Value;
    return fallback;
}

std::int64_t TMemIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                      std::int64_t fallback) const {
    if (!ValueExists(section, ident)) return fallback;
    std::int64_t value = 0;
    // A text that is no integer gives the fallback, just as a missing key does.
    return TryStrToInt64(ReadString(section, ident, ""), value) ? value : fallback;
}

// An existing entry keeps its place and its spelling of the key, and only its value changes; a new
// section or key goes to the end.
void TMemIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
    Section* s = Find(section);
    if (!s) {
        fSections.push_back(Section{SettingOnOneLine(section), {}});
        // Taken after the push_back, which may have moved the sections.
        s = &fSections.back();
    }
    for (auto& entry : s->Entries) {
        if (SettingNamesEqual(entry.Key, ident)) {
            entry.Value = SettingOnOneLine(value);
            return;
        }
    }
    s->Entries.push_back(Entry{SettingOnOneLine(ident), SettingOnOneLine(value)});
}

void TMemIniFile::EraseSection(const std::string& section) {
    // remove_if moves the sections to keep to the front in their old order, and erase then cuts
    // off the rest.
    fSections.erase(std::remove_if(fSections.begin(), fSections.end(),
                                   [&](const Section& s) { return SettingNamesEqual(s.Name, section); }),
                    fSections.end());
}

// Removes the first entry of that key; the section stays even when it becomes empty.
void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    Section* s = Find(section);
    if (!s) return;
    auto it = std::find_if(s->Entries.begin(), s->Entries.end(),
                           [&](const Entry& entry) { return SettingNamesEqual(entry.Key, ident); });
    if (it != s->Entries.end()) s->Entries.erase(it);
}

void TMemIniFile::ReadSections(std::vector<std::string>& list) const {
    list.clear();
    for (const auto& s : fSections) list.push_back(s.Name);
}

// Gives "key=value" lines in stored order, the form ListValue takes apart; a missing section
// leaves the list empty.
void TMemIniFile::ReadSectionValues(const std::string& section, std::vector<std::string>& lines) const {
    lines.clear();
    if (const Section* s = Find(section))
        for (const auto& entry : s->Entries) lines.push_back(entry.Key + "=" + entry.Value);
}

// --- TqdMemIniFile ---------------------------------------------------------------------------------

TypedSettingValue TqdMemIniFile::ReadUserParam(const std::string& section, const std::string& ident,
                                               const TypedSettingValue& fallback) const {
    TypedSettingValue result = fallback;
    switch (fallback.Kind()) {
    case VariantKind::Integer:
        result = Variant(ReadInteger(section, ident, fallback.AsInteger()));
        break;
    case VariantKind::Float:
        // The check keeps the fallback for a missing key. Once the key exists, the fallback has no
        // part in the result.
        if (ValueExists(section, ident)) result = Variant(StrToFloatAnySeparator(ReadString(section, ident, ""), 0));
        break;
    case VariantKind::Currency:
        if (ValueExists(section, ident))
            result = Variant(Currency::FromDouble(StrToFloatAnySeparator(ReadString(section, ident, ""), 0)));
        break;
    case VariantKind::DateTime: {
        TDateTime value = 0;
        // A stored text that does not convert keeps the fallback, where IniReadVariant would
        // raise.
        if (ValueExists(section, ident) && TryStrToDateTime(ReadString(section, ident, ""), value, FormatSettings()))
            result = Variant::FromDateTime(value);
        break;
    }
    case VariantKind::Boolean:
        // The fallback travels through ReadInteger as 1 or 0, so a missing key or a text that is
        // no integer ends up as the fallback again.
        result = Variant(ReadInteger(section, ident, fallback.AsBoolean() ? 1 : 0) != 0);
        break;
    case VariantKind::Text:
        result = Variant(ReadString(section, ident, fallback.AsString()));
        break;
    case VariantKind::Null:
        // Null names no type to convert to; after the message the Null fallback is returned.
        HLShowErrorMessage(Format("ReadUserParams: Feld \"%s\" - Datentyp %d wird nicht unterst\xC3\xBCtzt!", ident,
                                  static_cast<int>(fallback.Kind())));
        break;
    }
    return result;
}

void TqdMemIniFile::WriteUserParam(const std::string& section, const std::string& ident,
                                   const TypedSettingValue& value) {
    // Because the old entry goes first, a key held once moves to the end of its section and takes
    // the spelling of ident. With a Null value nothing is written after this, so the entry is
    // gone.
    DeleteKey(section, ident);
    const TFormatSettings& fs = FormatSettings();
    switch (value.Kind()) {
    case VariantKind::Integer:
        WriteString(section, ident, IntToStr(value.AsInteger()));
        break;
    case VariantKind::Float:
        WriteString(section, ident, FloatToStr(value.AsFloat(), fs));
        break;
    case VariantKind::Currency:
        WriteString(section, ident, CurrToStr(value.AsCurrency(), fs));
        break;
    case VariantKind::DateTime:
        WriteString(section, ident, DateTimeToStr(value.AsDateTime(), fs));
        break;
    case VariantKind::Boolean:
        WriteString(section, ident, value.AsBoolean() ? "1" : "0");
        break;
    case VariantKind::Text:
        WriteString(section, ident, value.AsString());
        break;
    case VariantKind::Null:
        HLShowErrorMessage(Format("WriteUserParams: Feld \"%s\" - Datentyp %d wird nicht unterst\xC3\xBCtzt!", ident,
                                  static_cast<int>(value.Kind())));
        break;
    }
}

void TqdMemIniFile::ReadSectionValuesListUserParam(const std::string& section, std::vector<std::string>& values,
                                                   bool noDuplicates, int maxValues) const {
    values.clear();
    std::vector<std::string> lines;
    ReadSectionValues(section, lines);
    // A negative maxValues becomes 0 before the cast, which would otherwise turn it into a huge
    // count. The limit counts lines read, not values returned: lines with "a", "A" and "b", a
    // limit of 2 and noDuplicates give just "a".
    const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(std::max(maxValues, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        std::string value = ListValue(lines[i]);
        if (noDuplicates && ListContains(values, value)) continue;
        values.push_back(std::move(value));
    }
}

void TqdMemIniFile::WriteSectionValuesListUserParam(const std::string& section, const std::vector<std::string>& values,
                                                    int maxValues) {
    // The whole section goes first, or higher numbers of a longer old list would stay behind. If
    // there is nothing to write, the section is not created again.
    EraseSection(section);
    const std::size_t count = std::min(values.size(), static_cast<std::size_t>(std::max(maxValues, 0)));
    // Keys count from 1, so two values are stored under "1" and "2".
    for (std::size_t i = 0; i < count; ++i) WriteString(section, IntToStr(static_cast<std::int64_t>(i + 1)), values[i]);
}

void TqdMemIniFile::AddSectionValuesListUserParam(const std::string& section, const std::string& text, int maxValues) {
    std::vector<std::string> values;
    ReadSectionValuesListUserParam(section, values, true, maxValues);
    // A text already in the list does not move to the front, and the section is left as it is.
    if (ListContains(values, text)) return;
    // The newest goes first and the limit cuts at the end: adding "a" to "b", "c" with maxValues 2
    // stores 1=a and 2=b, and "c" drops out.
    values.insert(values.begin(), text);
    WriteSectionValuesListUserParam(section, values, maxValues);
}

} // namespace hl
