#pragma once
// Per-user registry settings: typed values below the key "Software\<program>\<section>" of the current
// user's store (platform/HLRegistryStore.h). A registry path is a key path, a backslash and a value name; it
// is split at its last backslash, a path without one being a value name with an empty key path. A slash is
// an ordinary character of a name.
//
// Stored forms: integers as integer values, Booleans as Boolean values (1 or 0), floating point, date-time
// and currency (the amount times 10000) as their own 8-byte kinds, texts as text values. A read is typed by
// its default; a stored value of another type raises ERegistryException "Invalid data type for '<name>'".
// Integers and Booleans read each other (both are numbers), so do floating point and date-time (both are
// doubles); currency reads only currency.
#include "core/HLException.h"
#include "core/qdFuncsSettingValue.h"
#include "platform/HLRegistryStore.h"

#include <string>
#include <vector>

namespace hl {

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// The per-user setting "Software\<program>\<section>\<name>", <program> being the running program's file
// name without folder and extension.
TypedSettingValue ReadRegistryValue(const std::string& section, const std::string& name,
                                    const TypedSettingValue& fallback);
void WriteRegistryValue(const std::string& section, const std::string& name, const TypedSettingValue& value);

// The value by the kind of the default; the default when the key or the value is missing, or the default is
// null.
TypedSettingValue RegReadVariant(THLRegistryRoot root, const std::string& path, const TypedSettingValue& fallback);
// Creates the key when missing and writes the value; false when the key cannot be created or the value not
// written, true otherwise (also for a null value, which writes nothing).
bool RegWriteVariant(THLRegistryRoot root, const std::string& path, const TypedSettingValue& value);
// The text value; empty when key or value is missing; raises ERegistryException for a value of another type.
std::string RegReadString(THLRegistryRoot root, const std::string& path);
// Clears the list and fills it with the entries of a multi-text value. A missing key leaves it empty; a
// missing value raises "Cannot Read MULTI_SZ Value from Registry/..." with the error code, a value of
// another type "Stringlist expected/ String Liste erwartet...".
void RegReadMultiString(THLRegistryRoot root, const std::string& keyPath, const std::string& valueName,
                        std::vector<std::string>& list);
// The text value of that name below the machine key "Software\Microsoft\Windows NT\CurrentVersion"; empty
// when the key is missing (always on Linux, which has no machine-wide store).
std::string ReadWindowsNTValue(const std::string& valueName);

} // namespace hl
