#pragma once
// The user-interface language: the start-up choice, the one-time question when an English resource lies beside
// the program, switching, the version test of a resource, the regional settings with the currency overrides of
// the settings file. German is built in; other languages are resource files named like the program with the
// language code as extension ("horasync.en"). The decisions are made here without a window system: the
// resources are loaded by an installed runtime (the desktop's one over Qt translations), the stored choices and
// settings come from an environment that tests replace. Main thread only.
#include "core/HLFormatSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

constexpr int HLLangGerman = 7;
constexpr int HLLangEnglish = 9;
inline int HLPrimaryLanguage(int id) {
    return id & 0x3FF;
}

// "DE" for 7, "DEU" for 1031, "EN" for 9, "ENU" for 1033; empty for an unknown id.
std::string HLLanguageCode(int id);
// The id of a code (a leading "." is ignored; not case-sensitive); 0 for an unknown code.
int HLLanguageIdOfCode(std::string code);
// "Deutsch", "English (United States)"; empty for an unknown id.
std::string HLLanguageDisplayName(int id);

// What loads language resources.
class THLLanguageRuntime {
public:
    virtual ~THLLanguageRuntime() = default;
    // Loads the resource of the code (or of the fallback code; a three-letter code also tries its first two
    // letters); true when one was loaded. skipFormats: the language's format settings are not applied.
    virtual bool LoadResource(const std::string& code, const std::string& fallbackCode, bool skipFormats) = 0;
    virtual void RestoreBuiltIn() = 0;
    // The id of the loaded language, or the default when none is loaded.
    virtual int LoadedLanguage(int fallback) const = 0;
    virtual bool ResourceLoaded() const = 0;
    // True when the loaded resource carries the program's version.
    virtual bool ResourceVersionMatches() const = 0;
    // The codes of the resources beside the program.
    virtual std::vector<std::string> AvailableCodes() const = 0;
};

// Where the choices and settings come from.
class THLLanguageEnvironment {
public:
    virtual ~THLLanguageEnvironment() = default;
    virtual std::vector<std::string> Parameters() const = 0;
    // The command-line switch "LocalID" (empty when not given).
    virtual std::string LocalIdSwitch() const = 0;
    // [General] "LocalID" of the program's settings file; nullopt when missing.
    virtual std::optional<int> SettingsLocalId() const = 0;
    // Configuration\LocalID of the per-user settings; nullopt when missing.
    virtual std::optional<int> RegistryLocalId() const = 0;
    virtual void WriteRegistryLocalId(int id) = 0;
    // [Currency] <key> of the program's settings file; empty when missing.
    virtual std::string CurrencySetting(const std::string& key) const = 0;
    virtual int SystemLanguage() const = 0;
    virtual bool ResourceFileExists(const std::string& extension) const = 0;
    virtual std::string ProgramFileName() const = 0;
    virtual std::string VersionText() const = 0;
    // The date, time and number formats of the user's own locale (the built-in German ones by default).
    virtual TFormatSettings UserFormatSettings() const { return TFormatSettings::German(); }
};

// The environment of the running program (command line, settings file, per-user settings, locale).
std::unique_ptr<THLLanguageEnvironment> HLProgramLanguageEnvironment();

// Where the date, time and number formats come from: 0 the user's system settings, 1 those of the interface
// language, other values: as the last switch left them.
extern std::uint8_t TimeFormatMode;
// 2 when the currency overrides of the settings file are in force.
extern std::uint8_t CurrencyFormatMode;

class THLLanguageController {
public:
    THLLanguageController(THLLanguageRuntime& runtime, THLLanguageEnvironment& environment);

    int SelectStartupLanguage();
    int EnsureLanguageSelected(const std::vector<int>& offered);
    bool SwitchLanguage(int id, int fallbackId = 0);
    bool SwitchLanguageByCode(const std::string& code, const std::string& fallbackCode);
    bool CheckLanguageResourceVersion();
    // Back to the built-in German.
    void RestoreBuiltIn() { fRuntime.RestoreBuiltIn(); }
    // The formats by TimeFormatMode (1: the interface language's, 0: the user's locale's, others: kept), then the
    // currency overrides of the settings file.
    void ApplyRegionalSettings();
    // A user's settings were read: his two format modes are taken, his language ("Sprache" of his settings, read
    // with the current language as default) is switched to unless the program's settings or command line fix one
    // (or the program runs with "dev"), and the regional settings are applied again.
    void ApplyUserSettings(std::uint8_t timeFormatMode, std::uint8_t currencyFormatMode,
                           const std::function<int(int currentId)>& userLanguage);
    int CurrentLanguage() const { return fRuntime.LoadedLanguage(HLLangGerman); }
    bool IsGermanLanguage() const { return HLPrimaryLanguage(CurrentLanguage()) == HLLangGerman; }
    bool IsEnglishLanguage() const { return HLPrimaryLanguage(CurrentLanguage()) == HLLangEnglish; }
    bool IsSystemLanguageEnglish() const { return HLPrimaryLanguage(fEnvironment.SystemLanguage()) == HLLangEnglish; }
    // The languages of the language menu: German, then one per resource beside the program.
    std::vector<int> MenuLanguages() const;
    // The bilingual text of the version error.
    std::string VersionErrorText() const;

private:
    int AskLanguage(const std::vector<int>& offered);
    int ConfiguredId() const;
    bool DeveloperStart() const;
    THLLanguageRuntime& fRuntime;
    THLLanguageEnvironment& fEnvironment;
};

// Makes the controller's language known to the layers below that cannot ask it: its German test to the currency and
// manual texts and to the business-term translation, and CurrencyFormatMode to the currency texts. The controller
// must outlive every use (the programs keep theirs for their whole run).
void HLRegisterInterfaceLanguage(const THLLanguageController& controller);

inline constexpr const char* kLanguageQuestion = "Welche Sprache wollen Sie verwenden?";
inline constexpr const char* kLanguageFooter =
    "Hiermit können Sie die Sprache der Bedienoberfläche einstellen. Sie können die Sprache nachträglich wieder "
    "jederzeit über das Menü \"Sprache\" im Hauptmenü ändern.";
inline constexpr const char* kLanguageVersionCaption = "Ungültige Sprachressource / Invalid Language Resource";

} // namespace hl
