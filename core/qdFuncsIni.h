#pragma once
// Settings files: plain ini texts of bracketed section heads and "key=value" lines. Names of sections and
// keys compare without regard to letter case; values are read without surrounding blanks and without one
// pair of enclosing quotes. Paths keep their letter case.
//
// Stored forms: integers as decimal digits, floating point and date-time as their texts in the program's
// format settings ("1,5" with German settings), Booleans as 1 or 0, texts unchanged (line breaks become
// blanks, so that a value cannot add lines to the file). Currency has no stored form in a settings file.
//
// A file is rewritten as a whole through a temporary file that replaces it, readable by its owner only
// (settings files hold scrambled passwords); lines of other sections, comments and blank lines stay as they
// were.
#include "core/qdFuncsSettingValue.h"

#include <string>

namespace hl {

// --- any settings file ---------------------------------------------------------------------------
// The key's value by the kind of the default; the default when the file, the section or the key is missing.
// Integer: a text that is no integer gives the default; Boolean: an integer, not 0 meaning true; floating
// point and date-time: a stored text that does not convert raises EConvertError; currency and null: the
// default.
TypedSettingValue IniReadVariant(const std::string& fileName, const std::string& section, const std::string& name,
                                 const TypedSettingValue& fallback);
// Writes the value in its stored form, creating the file and its folder when missing; currency and null
// write nothing. Raises hl::Exception "Unable to write to <file>" when the file cannot be written.
void IniWriteVariant(const std::string& fileName, const std::string& section, const std::string& name,
                     const TypedSettingValue& value);
// The text of a settings file with the key set to the text as IniWriteVariant sets it in a file, for callers that
// read and replace the file themselves.
std::string IniTextWithValue(const std::string& content, const std::string& section, const std::string& name,
                             const std::string& value);
// Remove a whole section or one key; nothing happens when the file does not exist.
void IniEraseSection(const std::string& fileName, const std::string& section);
void IniDeleteKey(const std::string& fileName, const std::string& section, const std::string& key);
// True when the section holds at least one key.
bool IniSectionExists(const std::string& fileName, const std::string& section);

// --- the program's own settings file -------------------------------------------------------------
// The program's path with ".ini" when that file exists in a folder the user can write; otherwise the
// user's local application-data folder, "/", the program's file name, "/" and the file name with ".ini"
// (the folder created when createFolder is set; a failure to create it is ignored).
std::string GetProgramIniFileName(bool createFolder);
// IniReadVariant on GetProgramIniFileName(false).
TypedSettingValue ReadProgramIniValue(const std::string& section, const std::string& name,
                                      const TypedSettingValue& fallback);

} // namespace hl
