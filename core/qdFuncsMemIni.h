#pragma once
// Ini texts in memory: sections of "key=value" lines whose names compare without regard to letter case.
// TMemIniFile keeps the text; TqdMemIniFile adds the typed reads and writes of user parameters and the
// value lists (sections whose keys "1", "2", ... hold the entries in order).
//
// Main thread only; no locks.
#include "core/qdFuncsSettingValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hl {

class TMemIniFile {
public:
    // The whole content as ini text: one line per section head or key, each ended by CR LF. Setting it
    // replaces the content; blank lines and comment lines (";") are dropped, keys and values lose their
    // surrounding blanks, lines before the first section head are ignored.
    std::string Text() const;
    void SetText(const std::string& text);
    void Clear() { fSections.clear(); }

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;
    // The stored text; the default when the key is missing.
    std::string ReadString(const std::string& section, const std::string& ident, const std::string& fallback) const;
    // The stored integer; the default when the key is missing or holds no integer.
    std::int64_t ReadInteger(const std::string& section, const std::string& ident, std::int64_t fallback) const;
    // Replaces the value of an existing key in place, else adds the key at the end of the section (the section
    // at the end of the content). Line breaks in the value become blanks.
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& ident);
    // The section names, or the lines "key=value" of one section, in their order.
    void ReadSections(std::vector<std::string>& list) const;
    void ReadSectionValues(const std::string& section, std::vector<std::string>& lines) const;

private:
    struct Entry {
        std::string Key, Value;
    };
    struct Section {
        std::string Name;
        std::vector<Entry> Entries;
    };
    Section* Find(const std::string& section);
    const Section* Find(const std::string& section) const;
    std::vector<Section> fSections;
};

class TqdMemIniFile : public TMemIniFile {
public:
    // The parameter by the kind of the default. Integer and Boolean: an integer (not 0 meaning true), the
    // default when missing or no integer. Floating point and currency: either "," or "." as decimal separator,
    // 0 for a text that is no number, the default when missing. Date-time: the default when missing or not
    // convertible. Text: the default when missing. Null: an error message, and the default.
    TypedSettingValue ReadUserParam(const std::string& section, const std::string& ident,
                                    const TypedSettingValue& fallback) const;
    // Removes the key, then writes the value at the end of the section in its stored form (floating point and
    // currency in the program's format settings without thousands separators, date-time as its text, Boolean
    // as 1 or 0). Null: an error message, and the key stays removed.
    void WriteUserParam(const std::string& section, const std::string& ident, const TypedSettingValue& value);

    // The values of the first maxValues lines of the section: the text after the first "=", up to a further
    // "=", without surrounding blanks and one pair of enclosing quotes; with noDuplicates a value met before
    // (in any letter case) is skipped. The list is replaced.
    void ReadSectionValuesListUserParam(const std::string& section, std::vector<std::string>& values, bool noDuplicates,
                                        int maxValues) const;
    // Replaces the section by the first maxValues entries under the keys "1", "2", ...
    void WriteSectionValuesListUserParam(const std::string& section, const std::vector<std::string>& values,
                                         int maxValues);
    // Puts the text in front of the list when it is not in it yet (in any letter case), keeping at most
    // maxValues entries; a text already in the list stays where it is.
    void AddSectionValuesListUserParam(const std::string& section, const std::string& text, int maxValues);

    void ClearSectionUserParam(const std::string& section) { EraseSection(section); }
    void DeleteKeyUserParam(const std::string& section, const std::string& key) { DeleteKey(section, key); }
    void ReadSectionsUserParam(std::vector<std::string>& list) const { ReadSections(list); }
};

} // namespace hl
