/*
 * Chooses the interface language and the date, number and currency formats that go with it. The
 * controller takes an id from the settings file, command line, registry value, user settings or
 * system locale, maps it to a code by the language table and has the runtime load that resource. A
 * switch then applies the regional settings, which read the global TimeFormatMode, so that mode
 * must be set beforehand. The version test comes after the switch because it judges the resource
 * then loaded.
 */
#include "ui/qdLocalize.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsIni.h"
#include "core/qdFuncsRegistry.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsVersion.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace hl {

std::uint8_t TimeFormatMode = 0;
std::uint8_t CurrencyFormatMode = 0;

namespace {

// The low ten bits of an id are the primary language, the bits above the country form: 1031 = 1024
// + 7 is German. Code also serves as the extension of the resource file.
struct TLanguage {
    int Id;
    const char* Code;
    const char* Name;
};

// The languages the program knows by id: the primary languages and their common country forms.
const TLanguage kLanguages[] = {
    {7, "DE", "Deutsch"},
    {1031, "DEU", "Deutsch (Deutschland)"},
    {2055, "DES", "Deutsch (Schweiz)"},
    {3079, "DEA", "Deutsch (Österreich)"},
    {9, "EN", "English"},
    {1033, "ENU", "English (United States)"},
    {2057, "ENG", "English (United Kingdom)"},
    {12, "FR", "français"},
    {1036, "FRA", "français (France)"},
    {16, "IT", "italiano"},
    {1040, "ITA", "italiano (Italia)"},
    {10, "ES", "español"},
    {3082, "ESN", "español (España)"},
    {19, "NL", "Nederlands"},
    {1043, "NLD", "Nederlands (Nederland)"},
    {21, "PL", "polski"},
    {1045, "PLK", "polski (Polska)"},
    {5, "CS", "čeština"},
    {1029, "CSY", "čeština (Česko)"},
};

// Matches the whole id and does not fall back to the primary language: 5127 = 5 * 1024 + 7 has no
// entry and gives null, hence an empty code.
const TLanguage* Find(int id) {
    for (const TLanguage& l : kLanguages)
        if (l.Id == id) return &l;
    return nullptr;
}

// Empty text is nullopt (nothing given), other unreadable text -1, which the controller takes as
// no choice. The default -2 marks the unreadable case, and the text comparison lets a written "-2"
// pass as a number: "1031" gives 1031, "abc" gives -1.
std::optional<int> ToId(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const int value = StrToIntDef(text, -2);
    return value == -2 && text != "-2" ? std::optional<int>(-1) : std::optional<int>(value);
}

class TProgramEnvironment : public THLLanguageEnvironment {
public:
    std::vector<std::string> Parameters() const override { return GetProgramParameters(); }
    std::string LocalIdSwitch() const override { return GetCommandLineSwitch("LocalID"); }
    std::optional<int> SettingsLocalId() const override {
        const TypedSettingValue v = ReadProgramIniValue("General", "LocalID", TypedSettingValue(std::string()));
        return ToId(v.AsString());
    }
    std::optional<int> RegistryLocalId() const override {
        // -999999 marks a missing value, since the controller gives -1 and 0 meanings of their
        // own.
        const TypedSettingValue v = ReadRegistryValue("Configuration", "LocalID", TypedSettingValue(-999999));
        const std::int64_t id = v.AsInteger();
        return id == -999999 ? std::nullopt : std::optional<int>(static_cast<int>(id));
    }
    void WriteRegistryLocalId(int id) override {
        WriteRegistryValue("Configuration", "LocalID", TypedSettingValue(id));
    }
    std::string CurrencySetting(const std::string& key) const override {
        return ReadProgramIniValue("Currency", key, TypedSettingValue(std::string())).AsString();
    }
    int SystemLanguage() const override {
        // The user's locale: "de_DE.UTF-8" is German, anything else English.
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        // The first non-empty variable decides alone: LC_ALL=fr_FR with LANG=de_DE gives 1033, as
        // LANG is no longer read.
        for (const char* name : names)
            if (const char* value = std::getenv(name); value && *value)
                return std::string(value).rfind("de", 0) == 0 ? 1031 : 1033;
        return 1033;
    }
    bool ResourceFileExists(const std::string& extension) const override {
        // With the error_code overload a file system error counts as a missing file instead of
        // throwing.
        std::error_code error;
        return std::filesystem::exists(GetProgramFileName() + "." + extension, error);
    }
    std::string ProgramFileName() const override { return GetProgramFileName(); }
    std::string VersionText() const override { return GetProgramVersionText(false, true, false); }
    TFormatSettings UserFormatSettings() const override {
        // The locale of the formats: an English one gives the English rules; any other keeps the built-in German.
        const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};
        for (const char* name : names)
            if (const char* value = std::getenv(name); value && *value)
                return std::string(value).rfind("en", 0) == 0 ? TFormatSettings::English() : TFormatSettings::German();
        return TFormatSettings::German();
    }
};

} // namespace

std::string HLLanguageCode(int id) {
    const TLanguage* l = Find(id);
    return l ? l->Code : std::string();
}

int HLLanguageIdOfCode(std::string code) {
    if (!code.empty() && code.front() == '.') code.erase(0, 1);
    for (const TLanguage& l : kLanguages)
        if (SameText(l.Code, code)) return l.Id;
    return 0;
}

std::string HLLanguageDisplayName(int id) {
    const TLanguage* l = Find(id);
    return l ? l->Name : std::string();
}

std::unique_ptr<THLLanguageEnvironment> HLProgramLanguageEnvironment() {
    return std::make_unique<TProgramEnvironment>();
}

THLLanguageController::THLLanguageController(THLLanguageRuntime& runtime, THLLanguageEnvironment& environment)
    : fRuntime(runtime), fEnvironment(environment) {}

bool THLLanguageController::DeveloperStart() const {
    const std::vector<std::string> p = fEnvironment.Parameters();
    return !p.empty() && p.front() == "dev";
}

int THLLanguageController::ConfiguredId() const {
    // The settings file wins; the command-line switch is its default.
    const std::string sw = fEnvironment.LocalIdSwitch();
    const int fromSwitch = sw.empty() ? -1 : ToId(sw).value_or(-1);
    // Only a missing entry lets the switch through. An unreadable one arrives as -1, so "abc" in
    // the settings with switch "1033" gives -1.
    return fEnvironment.SettingsLocalId().value_or(fromSwitch);
}

int THLLanguageController::SelectStartupLanguage() {
    if (DeveloperStart()) return CurrentLanguage();
    int id = ConfiguredId();
    // A missing registry value becomes 0, which has no code: SwitchLanguage(0) loads nothing and
    // only applies the regional settings. A stored -1 stays -1 and leads to the choice by system
    // locale.
    if (id == -1) id = fEnvironment.RegistryLocalId().value_or(0);
    if (id != -1) {
        SwitchLanguage(id);
        if (HLPrimaryLanguage(id) != HLLangGerman) CheckLanguageResourceVersion();
    } else if (HLPrimaryLanguage(fEnvironment.SystemLanguage()) == HLLangGerman) {
        SwitchLanguageByCode("DE", "");
    } else {
        SwitchLanguageByCode("EN", "");
        CheckLanguageResourceVersion();
    }
    return CurrentLanguage();
}

int THLLanguageController::EnsureLanguageSelected(const std::vector<int>& offered) {
    if (!fEnvironment.ResourceFileExists("en")) return CurrentLanguage();
    int id = ConfiguredId();
    // A missing registry value is replaced by the configured id, so a configured 1033 suppresses
    // the question; a stored -1 asks even then.
    const int stored = fEnvironment.RegistryLocalId().value_or(id);
    if (stored == -1) {
        const int answer = AskLanguage(offered);
        // Stored whether or not the resource could be loaded, so the next start finds the id and
        // does not ask again.
        fEnvironment.WriteRegistryLocalId(answer);
        return CurrentLanguage();
    }
    if (DeveloperStart()) return CurrentLanguage();
    if (id == -1) id = fEnvironment.RegistryLocalId().value_or(0);
    if (!SwitchLanguage(id)) fRuntime.RestoreBuiltIn();
    CheckLanguageResourceVersion();
    return CurrentLanguage();
}

// Needs at least one offered id, with German first: for {7, 9} a German system preselects index 0,
// another one index 1. A dialog result outside the list takes the preselected entry; for an empty
// list at() throws.
int THLLanguageController::AskLanguage(const std::vector<int>& offered) {
    std::vector<std::string> captions;
    for (const int id : offered) captions.push_back(HLLanguageDisplayName(id) + " (" + HLLanguageCode(id) + ")");
    const bool germanSystem = HLPrimaryLanguage(fEnvironment.SystemLanguage()) == HLLangGerman;
    const int defaultIndex = germanSystem || offered.size() < 2 ? 0 : 1;
    const int pressed =
        HLShowButtonsDialog("", kLanguageQuestion, "icoLanguage", captions, defaultIndex, "", 0, true, kLanguageFooter);
    const int chosen = pressed >= 0 && pressed < static_cast<int>(offered.size())
                           ? offered[static_cast<std::size_t>(pressed)]
                           : offered.at(static_cast<std::size_t>(defaultIndex));
    if (!SwitchLanguageByCode(HLLanguageCode(chosen), "")) fRuntime.RestoreBuiltIn();
    CheckLanguageResourceVersion();
    return chosen;
}

// An id without a code loads nothing, does not try the fallback either, and leaves the previous
// language loaded until the caller restores the built-in one.
bool THLLanguageController::SwitchLanguage(int id, int fallbackId) {
    return SwitchLanguageByCode(HLLanguageCode(id), fallbackId ? HLLanguageCode(fallbackId) : std::string());
}

bool THLLanguageController::SwitchLanguageByCode(const std::string& code, const std::string& fallbackCode) {
    // In mode 0 the runtime is told to skip its formats, because the user's own are set right
    // after, even when the load failed.
    const bool loaded = !code.empty() && fRuntime.LoadResource(code, fallbackCode, TimeFormatMode == 0);
    ApplyRegionalSettings();
    return loaded;
}

std::string THLLanguageController::VersionErrorText() const {
    const std::string program = fEnvironment.ProgramFileName() + "\r\n" + fEnvironment.VersionText();
    return "Die Version der Sprachressource passt nicht zur Programmversion.\r\n\r\nProgramm: " + program + "\r\n\r\n" +
           std::string(40, '=') +
           "\r\n\r\nThe version of the language resource does not match the version of the "
           "application.\r\n\r\nApplication: " +
           program;
}

bool THLLanguageController::CheckLanguageResourceVersion() {
    if (!fRuntime.ResourceLoaded() || fRuntime.ResourceVersionMatches()) return true;
    if (IsGermanLanguage()) return false;
    // The resource is dropped before the dialog opens, so the dialog cannot draw texts from it.
    // Under a German id a mismatch is only reported by the return value.
    fRuntime.RestoreBuiltIn();
    HLShowErrorMessage(VersionErrorText(), kLanguageVersionCaption);
    return false;
}

void THLLanguageController::ApplyRegionalSettings() {
    if (TimeFormatMode == 1)
        SetFormatSettings(IsEnglishLanguage() ? TFormatSettings::English() : TFormatSettings::German());
    else if (TimeFormatMode == 0)
        SetFormatSettings(fEnvironment.UserFormatSettings());
    const std::string currency = fEnvironment.CurrencySetting("CurrencyString");
    // CurrencyString is the gate for all overrides: without it the other keys, separators
    // included, are not read and CurrencyFormatMode keeps its value.
    if (currency.empty()) return;
    CurrencyFormatMode = 2;
    TFormatSettings fs = FormatSettings();
    fs.CurrencyString = currency;
    // A missing or unreadable number keeps the value in force: with CurrencyDecimals absent and 2
    // set, the result is 2.
    const auto byteOf = [this](const char* key, std::uint8_t current) {
        return static_cast<std::uint8_t>(StrToIntDef(fEnvironment.CurrencySetting(key), current));
    };
    fs.CurrencyFormat = byteOf("CurrencyFormat", fs.CurrencyFormat);
    fs.NegCurrFormat = byteOf("NegCurrFormat", fs.NegCurrFormat);
    fs.CurrencyDecimals = byteOf("CurrencyDecimals", fs.CurrencyDecimals);
    const std::string thousand = fEnvironment.CurrencySetting("ThousandSeparator");
    if (!thousand.empty()) fs.ThousandSeparator = thousand.front();
    const std::string decimal = fEnvironment.CurrencySetting("DecimalSeparator");
    if (!decimal.empty()) fs.DecimalSeparator = decimal.front();
    SetFormatSettings(fs);
}

void THLLanguageController::ApplyUserSettings(std::uint8_t timeFormatMode, std::uint8_t currencyFormatMode,
                                              const std::function<int(int)>& userLanguage) {
    // Both modes are set first: the switch reads TimeFormatMode, and ApplyRegionalSettings may set
    // CurrencyFormatMode to 2, which a later assignment would overwrite.
    TimeFormatMode = timeFormatMode;
    CurrencyFormatMode = currencyFormatMode;
    if (!DeveloperStart()) {
        int id = ConfiguredId();
        // The callback gets the current id as its default, so a user without a choice of his own
        // returns it and no switch follows; -1 has the same effect.
        if (id == -1 && userLanguage) id = userLanguage(CurrentLanguage());
        if (id != -1 && id != CurrentLanguage()) {
            try {
                if (!SwitchLanguage(id)) fRuntime.RestoreBuiltIn();
            } catch (const std::exception&) {
                fRuntime.RestoreBuiltIn();
            }
            CheckLanguageResourceVersion();
        }
    }
    // Needed without a switch too, as the modes may have changed, and after a return to German,
    // which alters the formats of mode 1.
    ApplyRegionalSettings();
}

std::vector<int> THLLanguageController::MenuLanguages() const {
    std::vector<int> ids{HLLangGerman};
    for (const std::string& code : fRuntime.AvailableCodes())
        if (const int id = HLLanguageIdOfCode(code); id != 0 && id != HLLangGerman) ids.push_back(id);
    return ids;
}

// The lambdas ask the controller and the global at each call, so a later switch counts without
// registering again.
void HLRegisterInterfaceLanguage(const THLLanguageController& controller) {
    const auto german = [&controller] { return controller.IsGermanLanguage(); };
    HLSetCurrencyLanguageState(
        {.IsGermanLanguage = german, .CurrencyFormatMode = [] { return static_cast<int>(CurrencyFormatMode); }});
    SetBusinessTranslationGermanLanguageTest(german);
}

} // namespace hl
