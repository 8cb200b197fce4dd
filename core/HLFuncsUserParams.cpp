#include "core/HLFuncsUserParams.h"

namespace hl {

namespace {

TqdMemIniFile* userParamStore = nullptr;
THLLoggedInUserNumberSource userNumberSource;

std::string LoggedInUserNumber() {
    return userNumberSource ? userNumberSource() : std::string();
}

} // namespace

TqdMemIniFile* HLUserParamStore() {
    return userParamStore;
}

void SetHLUserParamStore(TqdMemIniFile* store) {
    userParamStore = store;
}

void SetHLUserParamUserNumberSource(THLLoggedInUserNumberSource source) {
    userNumberSource = std::move(source);
}

TypedSettingValue HLReadUserParam(const std::string& section, const std::string& ident,
                                  const TypedSettingValue& fallback) {
    if (!userParamStore) return fallback;
    return userParamStore->ReadUserParam(section, ident, fallback);
}

TypedSettingValue HLReadUserParam(const void*, const std::string& section, const std::string& ident,
                                  const TypedSettingValue& fallback) {
    return HLReadUserParam(section, ident, fallback);
}

void HLWriteUserParam(const std::string& section, const std::string& ident, const TypedSettingValue& value) {
    if (!userParamStore || LoggedInUserNumber().empty()) return;
    userParamStore->WriteUserParam(section, ident, value);
}

void HLWriteUserParam(const void*, const std::string& section, const std::string& ident,
                      const TypedSettingValue& value) {
    HLWriteUserParam(section, ident, value);
}

void HLClearUserParamSection(const std::string& section) {
    if (userParamStore) userParamStore->ClearSectionUserParam(section);
}

void HLReadUserParamSections(std::vector<std::string>& list) {
    if (userParamStore) userParamStore->ReadSectionsUserParam(list);
}

void HLDeleteUserParamKey(const std::string& section, const std::string& key) {
    if (userParamStore) userParamStore->DeleteKeyUserParam(section, key);
}

} // namespace hl
