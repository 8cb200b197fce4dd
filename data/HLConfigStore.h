#pragma once
// Reading and writing one catalogue entry in a settings text, in the entry's stored form.
#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigTypes.h"

namespace hl {

// The value of the entry as the text holds it, the default for a missing key. Date and time texts that do not
// parse give badText (null: the field keeps its value, and the result is null).
Variant HLReadSettingValue(const TqdMemIniFile& ini, const char* section, const char* key, THLSettingType type,
                           const Variant& def, const Variant& badText = Variant());
// Writes the value in the entry's stored form.
void HLWriteSettingValue(TqdMemIniFile& ini, const char* section, const char* key, THLSettingType type,
                         const Variant& value);

// The key as the writer spells it, where that differs from the reader's spelling (the stored texts hold the
// writer's form); otherwise the key.
const char* HLSettingWriterKey(const char* key);

// The program's folder with one trailing separator.
std::string HLConfigProgramFolder();
// The locale identifier (Windows numbering) of the user's locale (LC_ALL, LC_MONETARY, LANG); 1031 when unknown.
int HLConfigThreadLocaleId();

template <class C>
void HLReadSetting(const TqdMemIniFile& ini, const THLSettingDef<C>& d, const Variant& def, C& obj,
                   const Variant& badText = Variant()) {
    const Variant v = HLReadSettingValue(ini, d.Section, d.Key, d.Type, def, badText);
    if (!v.IsNull()) d.Set(obj, v);
}
template <class C> void HLWriteSetting(TqdMemIniFile& ini, const THLSettingDef<C>& d, const C& obj) {
    HLWriteSettingValue(ini, d.Section, HLSettingWriterKey(d.Key), d.Type, d.Get(obj));
}

} // namespace hl
