#pragma once
// A language runtime and a language environment for the windows' language menus: the runtime offers the codes in
// Codes and loads each on request; the environment has no stored choice, a German system and a program file.
#include "ui/qdLocalize.h"

#include <optional>
#include <string>
#include <vector>

namespace hl::test {

// The languages beside the program, loading each on request.
class THLTestLanguages : public THLLanguageRuntime {
public:
    std::vector<std::string> Codes;
    bool LoadResource(const std::string& code, const std::string&, bool) override {
        for (const std::string& c : Codes)
            if (HLLanguageIdOfCode(c) == HLLanguageIdOfCode(code)) {
                fLoaded = HLLanguageIdOfCode(code);
                return true;
            }
        return false;
    }
    void RestoreBuiltIn() override { fLoaded = 0; }
    int LoadedLanguage(int fallback) const override { return fLoaded ? fLoaded : fallback; }
    bool ResourceLoaded() const override { return fLoaded != 0; }
    bool ResourceVersionMatches() const override { return true; }
    std::vector<std::string> AvailableCodes() const override { return Codes; }

private:
    int fLoaded = 0;
};

class THLTestLanguageSettings : public THLLanguageEnvironment {
public:
    std::vector<std::string> Parameters() const override { return {}; }
    std::string LocalIdSwitch() const override { return {}; }
    std::optional<int> SettingsLocalId() const override { return std::nullopt; }
    std::optional<int> RegistryLocalId() const override { return std::nullopt; }
    void WriteRegistryLocalId(int) override {}
    std::string CurrencySetting(const std::string&) const override { return {}; }
    int SystemLanguage() const override { return 1031; }
    bool ResourceFileExists(const std::string&) const override { return false; }
    std::string ProgramFileName() const override { return "/opt/horasync/horasyncctl"; }
    std::string VersionText() const override { return "1.0.0.1"; }
};

} // namespace hl::test
