// labels: unit
#include "ui/qdLocalize.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsTranslate.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsManualURLs.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <map>

namespace hl {
namespace {

// Stands in for the translation files: a language can be loaded if its code is listed in
// Resources, and the loaded id is the only state. Codes are compared exactly, so tests list them
// in upper case.
class TFakeRuntime : public THLLanguageRuntime {
public:
    std::vector<std::string> Resources; // codes with a resource
    bool VersionMatches = true;
    std::vector<std::string> Loads;
    bool LoadResource(const std::string& code, const std::string&, bool) override {
        // The request is noted before the search, so failed attempts are listed too.
        Loads.push_back(code);
        // A three-letter code also accepts the resource of its first two letters: "ENU" finds
        // "EN".
        for (const std::string& r : Resources)
            if (r == code || (code.size() == 3 && r == code.substr(0, 2))) {
                // The id comes from the requested code and not from the resource found, so "ENU"
                // served by "EN" counts as 1033 and not as 9.
                fLoaded = HLLanguageIdOfCode(code);
                return true;
            }
        // A failed load leaves the language loaded before in place.
        return false;
    }
    void RestoreBuiltIn() override { fLoaded = 0; }
    // 0 means the built-in language, in which case the caller's fallback is the answer.
    int LoadedLanguage(int fallback) const override { return fLoaded ? fLoaded : fallback; }
    bool ResourceLoaded() const override { return fLoaded != 0; }
    bool ResourceVersionMatches() const override { return VersionMatches; }
    std::vector<std::string> AvailableCodes() const override { return Resources; }

private:
    int fLoaded = 0;
};

// Replaces command line, settings file, registry and system by plain members that a test sets
// before it calls the controller. By default nothing is stored and the system is German.
class TFakeEnvironment : public THLLanguageEnvironment {
public:
    std::vector<std::string> Params;
    std::string Switch;
    // An empty optional means that nothing was stored. That differs from a stored -1, which leaves
    // the choice to the system language.
    std::optional<int> Settings, Registry;
    std::map<std::string, std::string> Currency;
    int System = 1031;
    bool English = false;
    std::vector<std::string> Parameters() const override { return Params; }
    std::string LocalIdSwitch() const override { return Switch; }
    std::optional<int> SettingsLocalId() const override { return Settings; }
    std::optional<int> RegistryLocalId() const override { return Registry; }
    // A written id is returned by the next read, so a test can see that an answer is remembered.
    void WriteRegistryLocalId(int id) override { Registry = id; }
    std::string CurrencySetting(const std::string& key) const override {
        const auto it = Currency.find(key);
        // A missing key reads as an empty text, which leaves that format setting alone.
        return it == Currency.end() ? std::string() : it->second;
    }
    int SystemLanguage() const override { return System; }
    // This is independent of the runtime's Resources: a test can have a loadable language without
    // a file on disk, and the question about the language depends on the file.
    bool ResourceFileExists(const std::string& ext) const override { return ext == "en" && English; }
    std::string ProgramFileName() const override { return "/opt/horasync/horasync"; }
    std::string VersionText() const override { return "1.0.0.1"; }
    TFormatSettings User = TFormatSettings::German();
    TFormatSettings UserFormatSettings() const override { return User; }
};

class LocalizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The format settings and the two format modes are global, so they are put back in
        // TearDown; otherwise one test's currency or date format would leak into the next.
        fSaved = FormatSettings();
        // The scripted answer is the second button. With the choices {7, 9} that is English.
        fDialogs = std::make_shared<test::TScriptedDialogs>(HLDialogIdFirstCustom + 1); // the second button
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        // Removes the scripted dialogs again, so that later tests do not answer through them.
        HLSetDialogInteraction(nullptr);
        SetFormatSettings(fSaved);
        CurrencyFormatMode = 0;
        TimeFormatMode = 0;
    }
    TFakeRuntime runtime;
    TFakeEnvironment env;
    std::shared_ptr<test::TScriptedDialogs> fDialogs;
    TFormatSettings fSaved;
};

TEST(qdLocalizeCodes, CodesNamesAndIds) {
    // 7 and 9 are primary language ids with two-letter codes, while 1031 and 1033 name a language
    // with its country and have three letters.
    EXPECT_EQ(HLLanguageCode(7), "DE");
    EXPECT_EQ(HLLanguageCode(1031), "DEU");
    EXPECT_EQ(HLLanguageCode(9), "EN");
    EXPECT_EQ(HLLanguageCode(12345), "");
    // A file extension can be passed as it is: the leading dot and lower case are accepted. An
    // unknown code gives 0.
    EXPECT_EQ(HLLanguageIdOfCode(".en"), 9);
    EXPECT_EQ(HLLanguageIdOfCode("ENU"), 1033);
    EXPECT_EQ(HLLanguageIdOfCode("xx"), 0);
    EXPECT_EQ(HLLanguageDisplayName(1033), "English (United States)");
    // The primary language is in the low ten bits of a Windows language id: 1033 = 1024 + 9.
    EXPECT_EQ(HLPrimaryLanguage(1033), 9);
}

TEST_F(LocalizeTest, StartupChoiceTable) {
    // The rows show the order of the sources: developer start, settings file, switch, registry,
    // then German. The system language counts only when -1 is stored, which is why the first row
    // stays German on an English system.
    struct Case {
        const char* name;
        std::vector<std::string> params;
        std::string sw;
        std::optional<int> settings, registry;
        int system;
        int expected;
    } cases[] = {
        {"nothing stored: German", {}, "", std::nullopt, std::nullopt, 1033, 7},
        {"settings file wins over the switch", {}, "1031", 1033, std::nullopt, 1031, 1033},
        {"switch when the file has none", {}, "1033", std::nullopt, 7, 1031, 1033},
        {"registry after both", {}, "", std::nullopt, 9, 1031, 9},
        {"-1 lets an English system decide", {}, "", -1, -1, 1033, 9},
        {"-1 on a German system", {}, "", -1, -1, 1031, 7},
        {"developer start stays German", {"dev"}, "", 1033, 9, 1033, 7},
    };
    for (const Case& c : cases) {
        // Each row gets its own runtime and environment, so a language loaded for one row cannot
        // decide the next.
        TFakeRuntime r;
        r.Resources = {"EN"};
        TFakeEnvironment e;
        e.Params = c.params;
        e.Switch = c.sw;
        e.Settings = c.settings;
        e.Registry = c.registry;
        e.System = c.system;
        THLLanguageController controller(r, e);
        // Only the primary languages are compared, so 9 and 1033 both count as English.
        EXPECT_EQ(HLPrimaryLanguage(controller.SelectStartupLanguage()), HLPrimaryLanguage(c.expected)) << c.name;
    }
}

TEST_F(LocalizeTest, QuestionComesOnceWhenAnEnglishResourceExists) {
    runtime.Resources = {"EN"};
    THLLanguageController controller(runtime, env);
    EXPECT_EQ(controller.EnsureLanguageSelected({7, 9}), 7); // no ".en" file: no question
    EXPECT_TRUE(fDialogs->Captions.empty());

    env.English = true;
    // The stored -1 alone would give German on this German system, so the 9 below can only come
    // from the dialog's answer.
    env.Registry = -1;
    EXPECT_EQ(controller.EnsureLanguageSelected({7, 9}), 9);
    ASSERT_EQ(fDialogs->Captions.size(), 1u);
    EXPECT_EQ(fDialogs->Captions[0], kLanguageQuestion);
    EXPECT_EQ(env.Registry, 9); // stored: the question does not come again
    // This call finds the stored 9 and returns it without a dialog; the count of captions stays at
    // 1.
    EXPECT_EQ(controller.EnsureLanguageSelected({7, 9}), 9);
    EXPECT_EQ(fDialogs->Captions.size(), 1u);
}

TEST_F(LocalizeTest, OutdatedResourceIsRefusedWithTheBilingualMessage) {
    runtime.Resources = {"EN"};
    // The English resource exists and can be loaded, so only the version check can turn the stored
    // choice 9 into German.
    runtime.VersionMatches = false;
    env.Settings = 9;
    THLLanguageController controller(runtime, env);
    EXPECT_EQ(controller.SelectStartupLanguage(), 7);
    ASSERT_EQ(fDialogs->Captions.size(), 1u);
    EXPECT_EQ(fDialogs->Captions[0], kLanguageVersionCaption);
    const std::string& text = fDialogs->Texts[0];
    EXPECT_NE(text.find("Programm: /opt/horasync/horasync\r\n1.0.0.1"), std::string::npos);
    EXPECT_NE(text.find("Application: /opt/horasync/horasync\r\n1.0.0.1"), std::string::npos);
    // A line of forty equals signs separates the German part of the message from the English one.
    EXPECT_NE(text.find(std::string(40, '=')), std::string::npos);
}

TEST_F(LocalizeTest, CurrencyOverrides) {
    // Only these three settings are overridden. The thousand separator is left out to show that a
    // missing key keeps the present value.
    env.Currency = {{"CurrencyString", "CHF"}, {"DecimalSeparator", "."}, {"CurrencyDecimals", "3"}};
    THLLanguageController controller(runtime, env);
    controller.ApplyRegionalSettings();
    // Mode 2 marks a currency format that comes from the settings file.
    EXPECT_EQ(CurrencyFormatMode, 2);
    EXPECT_EQ(FormatSettings().CurrencyString, "CHF");
    EXPECT_EQ(FormatSettings().DecimalSeparator, '.');
    EXPECT_EQ(FormatSettings().ThousandSeparator, fSaved.ThousandSeparator); // kept
    EXPECT_EQ(FormatSettings().CurrencyDecimals, 3);
}

// The formats follow the time-format mode: the interface language's, the user's locale's, or as they are.
TEST_F(LocalizeTest, RegionalSettingsFollowTheTimeFormatMode) {
    // In the first two rows the interface language and the user's locale differ, so taking the
    // format from the wrong one of the two would show.
    struct Case {
        const char* Name;
        std::uint8_t Mode;
        bool EnglishLoaded, EnglishUser;
        std::string ShortDate;
    } cases[] = {
        {"the language's, English", 1, true, false, TFormatSettings::English().ShortDateFormat},
        {"the language's, German", 1, false, true, "dd.mm.yyyy"},
        {"the user's locale", 0, false, true, TFormatSettings::English().ShortDateFormat},
        {"as they are", 2, true, true, "yyyy-mm-dd"},
    };
    for (const Case& c : cases) {
        TFormatSettings start = TFormatSettings::German();
        // This format serves as a marker: if it is still there afterwards, the settings were not
        // touched, as mode 2 demands.
        start.ShortDateFormat = "yyyy-mm-dd";
        SetFormatSettings(start);
        TFakeRuntime r;
        r.Resources = {"EN"};
        TFakeEnvironment e;
        if (c.EnglishUser) e.User = TFormatSettings::English();
        THLLanguageController controller(r, e);
        // The language is loaded after the controller was built and without its help, so the
        // controller has to ask the runtime when the formats are applied.
        if (c.EnglishLoaded) r.LoadResource("EN", "", true);
        TimeFormatMode = c.Mode;
        controller.ApplyRegionalSettings();
        EXPECT_EQ(FormatSettings().ShortDateFormat, c.ShortDate) << c.Name;
    }
}

// A user's settings: his language unless the program's settings or the developer start fix one.
TEST_F(LocalizeTest, UserSettingsChooseTheLanguage) {
    // UserLanguage is what the callback answers. The value -1 is a mark of this table only: the
    // callback then returns the language it was offered.
    struct Case {
        const char* Name;
        std::vector<std::string> Params;
        std::optional<int> Settings;
        int UserLanguage, Expected;
    } cases[] = {
        {"the user's language", {}, std::nullopt, 9, 9},
        {"the user's default is the current one", {}, std::nullopt, -1, 7},
        {"the program's settings win", {}, 7, 9, 7},
        {"developer start", {"dev"}, std::nullopt, 9, 7},
    };
    for (const Case& c : cases) {
        TFakeRuntime r;
        r.Resources = {"EN"};
        TFakeEnvironment e;
        e.Params = c.Params;
        e.Settings = c.Settings;
        THLLanguageController controller(r, e);
        int askedDefault = 0;
        // The callback receives the current language as its default and returns the user's choice.
        // The two ones before it are the time and currency format modes, checked below through the
        // globals.
        controller.ApplyUserSettings(1, 1, [&](int current) {
            askedDefault = current;
            return c.UserLanguage == -1 ? current : c.UserLanguage;
        });
        EXPECT_EQ(HLPrimaryLanguage(controller.CurrentLanguage()), c.Expected) << c.Name;
        EXPECT_EQ(TimeFormatMode, 1) << c.Name;
        EXPECT_EQ(CurrencyFormatMode, 1) << c.Name;
        // The offered default is checked only in rows where neither the settings nor a developer
        // start fixes the language. There it is 7, as nothing has been loaded yet.
        if (!c.Settings && c.Params.empty()) {
            EXPECT_EQ(askedDefault, 7) << c.Name;
        }
    }
}

TEST_F(LocalizeTest, MenuLanguages) {
    runtime.Resources = {"EN", "FRA", "XX"};
    THLLanguageController controller(runtime, env);
    // German leads the list without having a resource, because it is built in. "XX" is dropped
    // since no language id belongs to it, and "FRA" becomes 1036.
    EXPECT_EQ(controller.MenuLanguages(), (std::vector<int>{7, 9, 1036}));
}

// The programs register their controller once: the manual's and release notes' addresses, the currency texts and the
// business terms then follow the interface language and the currency overrides of the settings file.
TEST_F(LocalizeTest, TheRegisteredLanguageReachesTheTextsBelowTheInterface) {
    struct Case {
        const char* name;
        std::optional<int> language; // the stored choice; none: German
        bool currencyOverride;
        const char* releaseNotesEnd;
        const char* country; // the country name of German Germany in the currency choice list
        int currencyMode;
        const char* term; // "Projekt" with projects called orders
    } cases[] = {
        {"German", std::nullopt, false, "?language=de", "Deutschland", 0, "Auftrag"},
        {"English", 1033, false, "?language=en", "Germany", 0, "Projekt"},
        {"English with the currency of the settings file", 1033, true, "?language=en", "Germany", 2, "Projekt"},
    };
    // This switch and the options source below are global and not covered by the fixture's
    // TearDown, so the test resets both at its end.
    BusinessTranslationsAvailable = true;
    THLBusinessTranslationOptions orders;
    // With this option "Projekt" is replaced by "Auftrag", but only while the interface is German;
    // the English rows expect the word unchanged.
    orders.BusinessTranslationsProject = btpAuftrag;
    SetBusinessTranslationOptionsSource([orders] { return std::optional(orders); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFakeRuntime languages;
        languages.Resources = {"EN"};
        TFakeEnvironment settings;
        settings.Settings = c.language;
        if (c.currencyOverride) settings.Currency["CurrencyString"] = "CHF";
        // The mode is global and the override row sets it to 2, so each row starts again from 0.
        CurrencyFormatMode = 0;
        THLLanguageController controller(languages, settings);
        controller.SelectStartupLanguage();
        HLRegisterInterfaceLanguage(controller);
        const std::string notes = HLGetReleaseNotesURL("https://example.org/notes");
        EXPECT_EQ(notes, std::string("https://example.org/notes") + c.releaseNotesEnd);
        // The locale asked for is the same in all rows; only the language of the answer follows
        // the interface.
        EXPECT_EQ(HLGetLocaleString(1031, LOCALE_SCOUNTRY), c.country);
        EXPECT_EQ(HLCurrencyFormatMode(), c.currencyMode);
        EXPECT_EQ(TranslateBusinessTerms("Projekt"), c.term);
        // The controller lives only for this pass of the loop. Both hooks are emptied before it
        // goes, so that no later call reaches a controller that no longer exists.
        HLSetCurrencyLanguageState({});
        SetBusinessTranslationGermanLanguageTest({});
    }
    BusinessTranslationsAvailable = false;
    SetBusinessTranslationOptionsSource({});
}

} // namespace
} // namespace hl
