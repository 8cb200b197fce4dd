#pragma once
// The product settings file "Horalog.ini": where it is found, and typed reads and writes of it through the
// process-wide path HLIniFileName (which the REST server points at its own settings file before it connects).
#include "core/qdFuncsSettingValue.h"

#include <string>

namespace hl {

// The path of the product settings file used by HLReadIniValue and HLWriteIniValue; empty at start.
// Written once (by the program, or on the first read) and read afterwards; safe from any thread.
std::string HLIniFileName();
void SetHLIniFileName(const std::string& fileName);

// The product settings file: in portable mode in HLDataPath; else the first that exists of the folder (the
// program's folder when empty), $HLDBCONFIGPATH, the home folder and the local application-data folder
// "Horalog"; else the roaming application-data folder "Horalog". With createIfMissing and a writable folder
// a file that exists nowhere is placed in the folder instead.
std::string HLGetIniFileName(const std::string& folder, bool createIfMissing);

// IniReadVariant and IniWriteVariant on HLIniFileName, which is first set to HLGetIniFileName("", false)
// when it is empty.
TypedSettingValue HLReadIniValue(const std::string& section, const std::string& name,
                                 const TypedSettingValue& fallback);
void HLWriteIniValue(const std::string& section, const std::string& name, const TypedSettingValue& value);

} // namespace hl
