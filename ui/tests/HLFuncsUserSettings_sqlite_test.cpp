// labels: sqlite
// The stored settings texts of users in a database of the full schema.
#include "ui/HLFuncsUserSettings.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsTimeSettings.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/HLConfigDesktop.h"
#include "ui/qdLocalize.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace hl {
namespace {

using test::patchlevel::Id;

const std::string kMe = Id(1), kAnna = Id(2), kBernd = Id(3), kCarla = Id(4);
// Lines end in a bare carriage return. LocalID=7 and width=800 are the marks by which the tests
// recognise this text when it is read back.
const std::string kSettings = "[General]\rLocalID=7\r[frmMain]\rwidth=800\r";

// Gives each test a fresh set of four users and a scripted dialog that answers questions and
// records their texts. The acting user and Bernd are marked as logged in, Anna and Carla are not,
// which decides who may receive settings. Only the acting user starts with the copy right.
class UserSettingsDB : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure in the called setup ends only that function, so without this
        // check the inserts would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const auto& [nr, last, shortcut, loggedIn] :
             {std::tuple{kMe, "Ich", "ICH", 1}, std::tuple{kAnna, "Anna", "AN", 0},
              std::tuple{kBernd, "Bernd", "BE", 1}, std::tuple{kCarla, "Carla", "CA", 0}})
            test::TDataBuilder(C())
                .User()
                .Key(nr)
                .LastName(last)
                .Shortcut(shortcut)
                .Set({{"active", 1}, {"isloggedin", loggedIn}})
                .Insert();
        // The acting user is the one the functions are given, read as the login reads him with the copy right of
        // his group.
        test::GrantRights(C(), kMe, {kCopySettingsRight});
        // The login has to follow the grant, because it reads the rights once: a later change in
        // the database does not reach a context already read.
        fMe = test::LoginUser(*C(), kMe);
        fDialogs = std::make_shared<test::TScriptedDialogs>(HLDialogIdFirstCustom); // Yes, OK
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        // The dialog interaction is set outside the fixture, so it is taken back here and later
        // tests do not write into this one's records.
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams params;
        for (const auto& [name, value] : values) params.Add(name, value);
        return params;
    }
    THLUserContext fMe;
    std::shared_ptr<test::TScriptedDialogs> fDialogs;
};

TEST_P(UserSettingsDB, PasteAndReadBack) {
    EXPECT_EQ(HLGetUserSettingsText(fMe, kAnna, false, *C()), "");
    // The true asks for confirmation, which accounts for the one recorded text. The other tests
    // pass false and then see only refusals or failures in the dialog.
    ASSERT_TRUE(HLPasteUserSettings(nullptr, fMe, kAnna, kSettings, true, false, *C()));
    ASSERT_EQ(fDialogs->Texts.size(), 1u); // the question
    EXPECT_NE(fDialogs->Texts[0].find("\"Anna\""), std::string::npos);
    const std::string text = HLGetUserSettingsText(fMe, kAnna, false, *C());
    EXPECT_NE(text.find("LocalID=7"), std::string::npos);
    EXPECT_NE(text.find("[frmMain]"), std::string::npos);
    // A paste for a user who had no settings creates exactly one row of type 0.
    EXPECT_EQ(Count("select count(*) from usersettings where user_nr = :n and type = 0", P({{"n", kAnna}})), 1);
    // Reset: the stored text becomes NULL.
    const THLDesktopContext window = test::DesktopContext({.User = fMe, .ProgramRights = true, .Connection = C()});
    ASSERT_TRUE(HLResetUserSettings(nullptr, &window, kAnna, false, *C()));
    // The row itself stays after the reset; only its settings column is emptied, so the count is
    // still 1.
    EXPECT_EQ(Count("select count(*) from usersettings where user_nr = :n and settings is null", P({{"n", kAnna}})), 1);
    EXPECT_EQ(HLGetUserSettingsText(fMe, kAnna, false, *C()).find("LocalID"), std::string::npos);
}

// A user's own text is the one of the settings he acts in as they are now, whatever the program's settings object
// holds; another user's is his stored one.
TEST_P(UserSettingsDB, TheOwnTextIsTheOneOfTheSettingsTheUserActsIn) {
    ASSERT_TRUE(HLPasteUserSettings(nullptr, fMe, kAnna, kSettings, false, false, *C()));
    TConfiguration mine;
    mine.ReadConfig(kMe, C());
    // Three widths tell the sources apart: 900 is only in memory for the acting user, 800 is
    // stored for Anna, and 640 belongs to the program's settings and must turn up in neither text.
    mine.userparamsini.WriteString("frmMain", "width", "900"); // a window moved, not stored yet
    // the program runs for another user, whose window is narrower
    test::TProgramStart start(*C());
    (void)start.Context(kCarla);
    ASSERT_NE(Configuration, nullptr);
    Configuration->userparamsini.WriteString("frmMain", "width", "640");
    THLUserContext me = fMe;
    // The context only points to these settings, so mine has to outlive it.
    me.UserSettings = &mine;
    const struct {
        const char* Name;
        std::string User;
        const char* Width;
    } cases[] = {{"his own", kMe, "width=900"}, {"another's stored", kAnna, "width=800"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text = HLGetUserSettingsText(me, c.User, false, *C());
        EXPECT_NE(text.find(c.Width), std::string::npos) << text;
        EXPECT_EQ(text.find("width=640"), std::string::npos) << text;
    }
}

// A reset in a window of mine changes the settings of that window's context, which the window reads from then on,
// and stores them as mine; the program, which runs for another user, keeps its settings and she keeps hers.
TEST_P(UserSettingsDB, AResetChangesTheSettingsOfTheWindowsUser) {
    // Holds one part for each reset to remove, and TimesDecimal=1 as a setting that only the full
    // reset may take away.
    const std::string kStored = "[Config]\rTimesDecimal=1\r[frmMain]\rwidth=900\r[DontShowGUIDS]\r{A}=1\r";
    // Writes through a temporary configuration, so that neither the window's settings nor the
    // program's are touched by the preparation.
    const auto store = [this, &kStored](const std::string& userNr) {
        TConfiguration settings;
        settings.userparamsini.SetText(kStored);
        ASSERT_TRUE(settings.WriteUserParamsToDB(userNr, false, C()));
    };
    // Reads into a new configuration each time, so the result shows what the database holds and
    // not what some object still has in memory. The check inside is an EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    const auto storedText = [this](const std::string& userNr) {
        TConfiguration settings;
        EXPECT_TRUE(settings.ReadUserParamsFromDB(userNr, false, C()));
        return settings.userparamsini.Text();
    };
    // The first two resets remove their own sections and leave [Config] alone, so TimesDecimal
    // stays true. The full one clears that too, and the window then reads false.
    const struct {
        const char* Name;
        std::function<bool(const THLDesktopContext&)> Reset;
        const char* Gone;  // what the reset takes away
        bool TimesDecimal; // the setting the window then reads
    } cases[] = {
        {"window sections",
         [](const THLDesktopContext& w) { return HLResetUserWindowSettings(nullptr, &w, kMe, nullptr); }, "[frmMain]",
         true},
        {"questions", [](const THLDesktopContext& w) { return HLResetUserDontShowSettings(nullptr, &w, kMe); },
         "[DontShowGUIDS]", true},
        {"everything",
         [this](const THLDesktopContext& w) { return HLResetUserSettings(nullptr, &w, kMe, false, *C()); },
         "TimesDecimal", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both users are stored anew for each case, since the case before has removed parts of the
        // text. This must come before the program start and ReadConfig, which load what is stored
        // at that moment.
        store(kMe);
        store(kCarla);
        test::TProgramStart start(*C());
        (void)start.Context(kCarla);
        ASSERT_NE(Configuration, nullptr);
        TConfiguration mine;
        mine.ReadConfig(kMe, C());
        ASSERT_TRUE(mine.TimesDecimal);
        // The window gets mine as its user settings while the global Configuration belongs to
        // Carla, so a reset that reached for the global object would be noticed.
        const THLDesktopContext window = test::DesktopContext(
            {.User = fMe, .ProgramRights = true, .Settings = {SysConfiguration, &mine}, .Connection = C()});
        ASSERT_TRUE(c.Reset(window));
        // The removed part must be gone in the window's settings and in the stored row of the
        // acting user, yet still be there in the program's settings and in Carla's row.
        EXPECT_EQ(HLGetUserSettingsText(window.User.Context(), kMe, false, *C()).find(c.Gone), std::string::npos);
        EXPECT_EQ(window.Settings.User->TimesDecimal, c.TimesDecimal);
        EXPECT_EQ(storedText(kMe).find(c.Gone), std::string::npos) << storedText(kMe);
        EXPECT_NE(Configuration->userparamsini.Text().find(c.Gone), std::string::npos) << "the program's settings";
        EXPECT_NE(storedText(kCarla).find(c.Gone), std::string::npos) << "hers";
    }
}

// A reset the database refuses says so and stores nothing.
TEST_P(UserSettingsDB, AFailedResetSaysSo) {
    ASSERT_TRUE(HLPasteUserSettings(nullptr, fMe, kAnna, kSettings, false, false, *C()));
    // With the table renamed the write must fail. It is renamed back at the end so that the text
    // pasted before can be read and shown to be unchanged.
    Exec("alter table usersettings rename to usersettings_gone");
    fDialogs->Captions.clear();
    fDialogs->Texts.clear();
    const THLDesktopContext window = test::DesktopContext({.User = fMe, .ProgramRights = true, .Connection = C()});
    EXPECT_FALSE(HLResetUserSettings(nullptr, &window, kAnna, false, *C()));
    ASSERT_EQ(fDialogs->Captions.size(), 2u); // the question, then the failure
    EXPECT_EQ(fDialogs->Captions[1], "Datenbankfehler");
    // The failure text has to name the table, so that the user sees the cause reported by the
    // database.
    EXPECT_NE(fDialogs->Texts[1].find("usersettings"), std::string::npos) << fDialogs->Texts[1];
    Exec("alter table usersettings_gone rename to usersettings");
    EXPECT_NE(HLGetUserSettingsText(fMe, kAnna, false, *C()).find("LocalID=7"), std::string::npos);
}

// Each case breaks one condition: the target is the acting user himself, the target is logged in,
// the text has no section, or the text is empty.
TEST_P(UserSettingsDB, PasteRefusals) {
    struct Case {
        std::string user, text, message;
    } cases[] = {
        {kMe, kSettings, "Sie können die eigenen Benutzereinstellungen nicht überschreiben."},
        {kBernd, kSettings, "Der Benutzer 'Bernd' darf nicht im Horalog eingeloggt sein"},
        {kAnna, "width=800", "Die Zwischenablage enthält keine gültigen Benutzereinstellungen."},
        {kAnna, "", "Die Zwischenablage enthält keine gültigen Benutzereinstellungen."},
    };
    for (const Case& c : cases) {
        fDialogs->Texts.clear();
        EXPECT_FALSE(HLPasteUserSettings(nullptr, fMe, c.user, c.text, false, false, *C())) << c.message;
        ASSERT_EQ(fDialogs->Texts.size(), 1u) << c.message;
        // Searching from position 0 only means the message must begin with the expected words;
        // more text may follow them.
        EXPECT_EQ(fDialogs->Texts[0].rfind(c.message, 0), 0u) << fDialogs->Texts[0];
    }
    // An empty user number is refused too, and the count below proves that none of the refused
    // pastes left a row behind.
    EXPECT_FALSE(HLPasteUserSettings(nullptr, fMe, "", kSettings, false, false, *C()));
    EXPECT_EQ(Count("select count(*) from usersettings"), 0);
}

TEST_P(UserSettingsDB, CopyStopsAtTheFirstRefusal) {
    ASSERT_TRUE(HLPasteUserSettings(nullptr, fMe, kAnna, kSettings, false, false, *C()));
    fDialogs->Texts.clear();
    // Carla, Bernd (logged in), Anna: Carla gets them, Bernd refuses, Anna stays as she is.
    const std::string before = HLGetUserSettingsText(fMe, kAnna, false, *C());
    // The chosen users come back as one string separated by semicolons and are served in that
    // order. The result is true although Bernd refuses, because Carla had already been given the
    // settings.
    EXPECT_TRUE(HLCopyUserSettings(
        nullptr, THLDesktopUser(fMe), kAnna, [](const std::string&) { return kCarla + ";" + kBernd + ";" + kAnna; },
        *C()));
    EXPECT_NE(HLGetUserSettingsText(fMe, kCarla, false, *C()).find("LocalID=7"), std::string::npos);
    ASSERT_FALSE(fDialogs->Texts.empty());
    // The count of 1 shows that Anna, who follows Bernd, was not reached. As the source of the
    // copy she would have the same text either way.
    EXPECT_EQ(fDialogs->Texts.back(), "Die Einstellungen wurden zu 1 Mitarbeitern kopiert.");
    EXPECT_EQ(HLGetUserSettingsText(fMe, kAnna, false, *C()), before);
    // Cancelled choice or missing right: nothing.
    EXPECT_FALSE(HLCopyUserSettings(
        nullptr, THLDesktopUser(fMe), kAnna, [](const std::string&) { return std::string(); }, *C()));
    test::WithdrawRights(C(), kMe, {kCopySettingsRight});
    // The user is read again because the old context would still carry the withdrawn right.
    fMe = test::LoginUser(*C(), kMe);
    EXPECT_FALSE(HLCopyUserSettings(
        nullptr, THLDesktopUser(fMe), kAnna, [](const std::string&) { return kCarla; }, *C()));
}

// Reading the logged-in user's settings applies his time-format mode, his currency-format mode and his language.
TEST_P(UserSettingsDB, ReadingTheSettingsAppliesTheUsersLanguageAndFormats) {
    // Stands in for the language resources: loading succeeds for the English code alone, and any
    // other code leaves nothing loaded, so the caller's fallback applies.
    struct TRuntime : THLLanguageRuntime {
        int Loaded = 0;
        bool LoadResource(const std::string& code, const std::string&, bool) override {
            Loaded = HLLanguageIdOfCode(code) == HLLangEnglish ? HLLangEnglish : 0;
            return Loaded != 0;
        }
        void RestoreBuiltIn() override { Loaded = 0; }
        int LoadedLanguage(int fallback) const override { return Loaded ? Loaded : fallback; }
        bool ResourceLoaded() const override { return Loaded != 0; }
        bool ResourceVersionMatches() const override { return true; }
        std::vector<std::string> AvailableCodes() const override { return {"EN"}; }
    } runtime;
    // Leaves the other sources of a language empty and reports 1031 as the system's, so the
    // English expected below has to come from the Sprache=9 in Anna's settings.
    struct TEnvironment : THLLanguageEnvironment {
        std::vector<std::string> Parameters() const override { return {}; }
        std::string LocalIdSwitch() const override { return ""; }
        std::optional<int> SettingsLocalId() const override { return std::nullopt; }
        std::optional<int> RegistryLocalId() const override { return std::nullopt; }
        void WriteRegistryLocalId(int) override {}
        std::string CurrencySetting(const std::string&) const override { return ""; }
        int SystemLanguage() const override { return 1031; }
        bool ResourceFileExists(const std::string&) const override { return true; }
        std::string ProgramFileName() const override { return "horasync"; }
        std::string VersionText() const override { return "1"; }
    } environment;
    THLLanguageController controller(runtime, environment);
    // The formats and both modes are global, so they are put back at the end; otherwise later
    // tests would run with Anna's.
    const TFormatSettings saved = FormatSettings();
    ASSERT_TRUE(HLPasteUserSettings(nullptr, fMe, kAnna,
                                    "[Config]\rTimeformatSetting=1\rCurrencyformatSetting=1\rSprache=9\r", false, false,
                                    *C()));
    {
        // the program starts, installs its desktop hooks and Anna logs in: her settings are read
        test::TProgramStart start(*C());
        // The hooks must be in place before Context reads Anna's settings, since the reading is
        // what applies them. They are cleared right afterwards because the controller they were
        // made with lives only in this test.
        HLInstallConfigDesktopHooks(controller);
        const THLDesktopContext context = start.Context(kAnna);
        HLConfigSetDesktopHooks({});
        EXPECT_EQ(HLContextUserSettings(&context), Configuration);
        EXPECT_EQ(TimeFormatMode, 1);
        EXPECT_EQ(CurrencyFormatMode, 1);
        EXPECT_EQ(controller.CurrentLanguage(), HLLangEnglish);
        EXPECT_EQ(FormatSettings().ShortDateFormat, TFormatSettings::English().ShortDateFormat); // the language's
    }
    SetFormatSettings(saved);
    TimeFormatMode = 0;
    CurrencyFormatMode = 0;
}

// The functions act as the user they are given, not as the one logged in to the program: "the own settings" and
// the copy right are the acting user's.
TEST_P(UserSettingsDB, TheGivenUserActsNotTheLoggedInOne) {
    // Anna gets the right as well, so that a function asking the logged-in user instead of the
    // given one would allow the copy and fail the last case.
    test::GrantRights(C(), kAnna, {kCopySettingsRight});
    // the program starts and Anna, who may copy, logs in to it
    test::TProgramStart start(*C());
    const THLDesktopContext anna = start.Context(kAnna);
    ASSERT_TRUE(anna.HasRight(kCopySettingsRight));
    fDialogs->Texts.clear();
    EXPECT_TRUE(HLPasteUserSettings(nullptr, fMe, kAnna, kSettings, false, false, *C()))
        << "Anna's settings are not the acting user's own";
    // Here the target is the acting user, so the paste is refused although Anna is the one logged
    // in. The earlier paste showed no dialog, which leaves this refusal as the only text.
    EXPECT_FALSE(HLPasteUserSettings(nullptr, fMe, kMe, kSettings, false, false, *C()));
    ASSERT_EQ(fDialogs->Texts.size(), 1u);
    EXPECT_EQ(fDialogs->Texts[0], "Sie können die eigenen Benutzereinstellungen nicht überschreiben.");
    const auto carla = [](const std::string&) { return kCarla; };
    test::WithdrawRights(C(), kMe, {kCopySettingsRight}); // my next login reads no copy right
    const THLUserContext without = test::LoginUser(*C(), kMe);
    // fMe was read before the right was withdrawn and still holds it, while without was read
    // afterwards. In the first case the rights test handed in outweighs the right that fMe holds.
    const struct {
        const char* Name;
        THLDesktopUser Me;
        bool Copied;
    } cases[] = {
        {"the rights test of the acting user refuses", THLDesktopUser(fMe, [](const std::string&) { return false; }),
         false},
        {"the acting user holds the right", THLDesktopUser(fMe), true},
        {"the acting user lacks it, Anna's right is not his", THLDesktopUser(without), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Carla's row is removed before each case, or the text copied in the second would still be
        // found in the third.
        Exec("delete from usersettings where user_nr = :n", P({{"n", kCarla}}));
        EXPECT_EQ(HLCopyUserSettings(nullptr, c.Me, kAnna, carla, *C()), c.Copied);
        EXPECT_EQ(HLGetUserSettingsText(fMe, kCarla, false, *C()).find("LocalID=7") != std::string::npos, c.Copied);
    }
}

// Tests written with TEST_P run only for the kinds listed here, and the kind's name becomes part
// of the test name.
INSTANTIATE_TEST_SUITE_P(Kinds, UserSettingsDB, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& kind) {
                             return std::string(test::patchlevel::KindName(kind.param));
                         });

} // namespace
} // namespace hl
