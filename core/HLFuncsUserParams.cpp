/*
 * Forwards parameter reads, writes and deletions to one installed store, and converts old column
 * keys in a store passed in. The store pointer and the user number source are shared state of the
 * whole program, set through the two setters. Reads and deletions test only the store; writes also
 * ask the source for a user number.
 */
#include "core/HLFuncsUserParams.h"

namespace hl {

namespace {

// Not owned: nothing here deletes it, so whoever installs a store must replace it or set null
// before destroying it.
TqdMemIniFile* userParamStore = nullptr;
THLLoggedInUserNumberSource userNumberSource;

// Asked anew at each write, so a login or logout counts at once. The test is needed because
// calling an empty std::function throws.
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

// Without a store the list keeps whatever the caller had in it; it is not cleared.
void HLReadUserParamSections(std::vector<std::string>& list) {
    if (userParamStore) userParamStore->ReadSectionsUserParam(list);
}

void HLDeleteUserParamKey(const std::string& section, const std::string& key) {
    if (userParamStore) userParamStore->DeleteKeyUserParam(section, key);
}

void HLConvertTreeOptionsColumnsIn(TqdMemIniFile& params) {
    std::vector<std::string> sections;
    params.ReadSections(sections);
    for (const std::string& section : sections) {
        if (section.find("TreeOptions_") == std::string::npos) continue;
        // Conversion deletes this key, so a second run skips sections already done.
        if (params.ReadInteger(section, "ColWidth0", -1) <= -1) continue;
        // Stops at the first number without a width; later columns keep their old keys.
        for (int n = 0; params.ReadInteger(section, "ColWidth" + std::to_string(n), -1) > -1; ++n) {
            const std::string i = std::to_string(n);
            const std::int64_t width = params.ReadInteger(section, "ColWidth" + i, -1);
            const std::int64_t visible = params.ReadInteger(section, "ColVisible" + i, -1);
            const std::int64_t position = params.ReadInteger(section, "ColPos" + i, -1);
            // Visible 1, width 120 and position 3 give "1;120;3"; without a position, "1;120".
            std::string value = std::to_string(visible) + ";" + std::to_string(width);
            if (position > -1) value += ";" + std::to_string(position);
            params.WriteString(section, "Col" + i, value);
            params.DeleteKey(section, "ColWidth" + i);
            params.DeleteKey(section, "ColVisible" + i);
            params.DeleteKey(section, "ColPos" + i);
        }
    }
}

} // namespace hl
