#pragma once
// The parameter store of the logged-in user, reached without knowing where it lives. The global settings
// object of the program installs its store; while none is installed, reads give their defaults and the
// other operations do nothing. Writes also need a logged-in user.
//
// Main thread only.
#include "core/qdFuncsMemIni.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

// The store of the logged-in user; none when no settings object installed one.
TqdMemIniFile* HLUserParamStore();
void SetHLUserParamStore(TqdMemIniFile* store);

// The logged-in user's number (empty while nobody is logged in), as the login code keeps it. Until a source
// is installed nobody is logged in. An empty function returns to that.
using THLLoggedInUserNumberSource = std::function<std::string()>;
void SetHLUserParamUserNumberSource(THLLoggedInUserNumberSource source);

// ReadUserParam of the store; the default without a store. The form of the second form is ignored.
TypedSettingValue HLReadUserParam(const std::string& section, const std::string& ident,
                                  const TypedSettingValue& fallback);
TypedSettingValue HLReadUserParam(const void* form, const std::string& section, const std::string& ident,
                                  const TypedSettingValue& fallback);
// WriteUserParam of the store, only with a store and a logged-in user; otherwise nothing.
void HLWriteUserParam(const std::string& section, const std::string& ident, const TypedSettingValue& value);
void HLWriteUserParam(const void* form, const std::string& section, const std::string& ident,
                      const TypedSettingValue& value);
// The store's operation when there is a store (no test of the login); otherwise nothing.
void HLClearUserParamSection(const std::string& section);
void HLReadUserParamSections(std::vector<std::string>& list);
void HLDeleteUserParamKey(const std::string& section, const std::string& key);

// Old "ColWidth<n>", "ColVisible<n>", "ColPos<n>" keys of the "TreeOptions_" sections become "Col<n>" =
// "visible;width[;position]". Sections without "ColWidth0" are left alone.
void HLConvertTreeOptionsColumnsIn(TqdMemIniFile& params);

} // namespace hl
