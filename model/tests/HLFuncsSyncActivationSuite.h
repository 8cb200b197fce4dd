/*
 * Takes a sync client through its activation: with the needed right, a row in syncclients is made
 * or switched on again, and the client gets a code or an activation file, which can then be
 * mailed. The fixture fills the user's row and builds a request whose mail hook only records the
 * messages. Dialogs are scripted, so answers have to be queued in the order in which
 * CreateSyncClientActivation asks. The parameterised tests need a database; the last test works on
 * texts alone.
 */
#pragma once
// Sync-client activation on a database at the program's level: the row, the code, the activation file and the
// mail hand-off.
#include "core/HLClock.h"
#include "core/HLFuncsPassword.h"
#include "data/HLConfigUserParamStore.h"
#include "data/HLDBRightNames.h"
#include "model/HLFuncsSyncActivation.h"
#include "model/tests/HLFuncsProjectOpsFixture.h"

#include <fstream>
#include <sstream>

namespace hl::test::timemeasure {

class SyncActivation : public ProjectOps {
protected:
    void SetUp() override {
        ProjectOps::SetUp();
        // An ASSERT or a skip in the base SetUp only leaves that function. Without this return the
        // statements below would run on a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        Grant({hlrights::SyncDatabase});
        Exec("update users set shortcut = 'anna', email = 'anna@example.org', password = '$2a$10$hash' where user_nr "
             "= :u",
             P({{"u", Variant(kAnna)}}));
    }
    // The connection text carries a password on purpose, so that a test can see it left out of the
    // file. The mail hook holds a pointer to the fixture, so a request must not outlive its test.
    THLSyncActivationRequest Request() {
        THLSyncActivationRequest r;
        r.UserNr = kAnna;
        r.Folder = *fDir / "";
        r.ConnectionParams = "DriverID=PG;Server=db.local;Database=horalog;User_Name=hl;Password=geheim;Port=5432";
        r.SenderName = "Ich Selbst";
        r.Mail = [this](const THLMailMessage& m) {
            Mails.push_back(m);
            return true;
        };
        return r;
    }
    // Mode 2 leads to a code without a file, modes 0 and 1 to a file. For mode 0 the scripted
    // answers begin with one more choice, a custom button.
    void LoginMode(int mode) {
        THLDBParams p = P({{"u", Variant(kAnna)}});
        p.Add("m", Variant(mode));
        Exec("update users set loginmode = :m where user_nr = :u", p);
    }
    // The keys of the file in their order, and the values by key.
    static std::vector<std::string> Keys(const std::string& file, std::map<std::string, std::string>& values) {
        std::ifstream in(file);
        std::vector<std::string> keys;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Splits at the first equals sign, so a value may contain more of them: a line
            // Connection=ab= gives the value ab=. Lines without one, such as a section heading,
            // are left out.
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            keys.push_back(line.substr(0, eq));
            values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return keys;
    }
    // A user without a fixed device kind, the folder proposed from the parameter and the one to choose.
    void TwoFolders(const std::filesystem::path& proposed, const std::filesystem::path& chosen, TqdMemIniFile& live) {
        LoginMode(1);
        std::filesystem::create_directories(proposed);
        std::filesystem::create_directories(chosen);
        ASSERT_TRUE(
            HLStoreUserParam(*C(), kMe, "Synchronisation", "ActivationPath", Variant(proposed.string()), &live));
    }
    std::vector<THLMailMessage> Mails;
};

TEST_P(SyncActivation, AnAndroidOnlyUserGetsACodeAndNoFile) {
    LoginMode(2);
    fDialogs->Answer = HLDialogIdYes;
    THLSyncActivationResult made;
    ASSERT_TRUE(CreateSyncClientActivation(Ops(), Request(), &made));
    EXPECT_TRUE(made.Android);
    EXPECT_TRUE(made.FileName.empty());
    ASSERT_EQ(made.Code.size(), 5u);
    EXPECT_EQ(made.Code.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_FALSE(fDialogs->Showed("Welches System wollen Sie anbinden?"));
    EXPECT_EQ(
        Text("select activationcode from syncclients where user_nr = :u and isactive = 1", P({{"u", Variant(kAnna)}})),
        made.Code);
    // The row key has one character, a brace, around the id on either side; the sync id is the 36
    // characters between.
    EXPECT_EQ(made.SyncId, made.SyncClientNr.substr(1, 36));
    ASSERT_EQ(Mails.size(), 1u);
    EXPECT_NE(Mails[0].Body.find(made.Code), std::string::npos);
    EXPECT_TRUE(Mails[0].Attachments.empty());
}

TEST_P(SyncActivation, AWindowsActivationFileHasItsKeysInOrderAndNoPassword) {
    LoginMode(0);
    // In order: the system to connect, a Yes, an OK that comes after the folder has been given,
    // and last the Yes that sends the mail.
    fDialogs->Answers = {HLDialogIdFirstCustom, HLDialogIdYes, HLDialogIdOK, HLDialogIdYes};
    fDialogs->Replies = {*fDir / ""};
    using namespace std::chrono;
    // Replaces the fixture's clock until the end of the test, so it has to exist before the
    // activation. 14:07:09 shows that LastChange drops the seconds.
    const ScopedFixedClock clock(sys_days{2026y / March / 5} + hours(14) + minutes(7) + seconds(9));
    THLSyncActivationResult made;
    ASSERT_TRUE(CreateSyncClientActivation(Ops(), Request(), &made));
    ASSERT_FALSE(made.Android);
    EXPECT_EQ(std::filesystem::path(made.FileName).filename(), "HLSyncActivate_ANNA.hla");
    std::map<std::string, std::string> values;
    const std::vector<std::string> keys = Keys(made.FileName, values);
    const std::vector<std::string> expected = {"Login",
                                               "Firstname",
                                               "Lastname",
                                               "password",
                                               "Persnr",
                                               "Loginmode",
                                               "Securitylevel",
                                               "Email",
                                               "Sendemailreportsto",
                                               "LastChange",
                                               "ServerDatabase_nr",
                                               "ClientDatabase_nr",
                                               "system_nr",
                                               "UsePassword",
                                               "user_nr",
                                               "SyncClient_nr",
                                               "Date",
                                               "SyncMode",
                                               "Connection"};
    // Comparing the whole list also catches an added, missing or moved key.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(values["Login"], "anna") << "only the file name is upper-cased";
    EXPECT_EQ(values["LastChange"], "05.03.2026 14:07") << "UTC, in the program's date and time format";
    EXPECT_EQ(values["SyncMode"], "1");
    EXPECT_EQ(values["SyncClient_nr"], made.SyncClientNr);
    EXPECT_EQ(values["password"], "$2a$10$hash") << "the stored hash, never a clear password";
    // The file holds this text encrypted. It has to be decrypted first to show that the password
    // was taken out before encryption; a search in the encrypted text would find nothing either
    // way.
    const std::string connection = HLDecryptPassword(values["Connection"]);
    EXPECT_NE(connection.find("Server=db.local"), std::string::npos);
    EXPECT_EQ(connection.find("geheim"), std::string::npos);
    ASSERT_EQ(Mails.size(), 1u);
    EXPECT_EQ(Mails[0].Recipient, "anna@example.org");
    EXPECT_EQ(Mails[0].Attachments, std::vector<std::string>{made.FileName});

    // With the sync server configured the file points there instead.
    System([&](TSysConfiguration& written) { written.WebserverUrl = "sync.example.org"; });
    System([&](TSysConfiguration& written) { written.WebserverPassword = "serverpass"; });
    // Builds the entries without dialogs or a file. With the server configured, SyncMode changes
    // from 1 to 2 and comes last, since the Connection entry that followed it is gone.
    const std::vector<THLActivationEntry> entries =
        HLSyncActivationEntries(*C(), Sys(), kAnna, made.SyncClientNr, Id(1), Id(2), "Password=x");
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.Key);
    EXPECT_EQ(names.back(), "SyncMode");
    EXPECT_EQ(entries.back().Value, "2");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Connection"), 0);
    for (const auto& e : entries) {
        if (e.Key == "WebserverPassword") {
            EXPECT_NE(e.Value, "serverpass");
        }
    }
}

TEST_P(SyncActivation, TheFolderIsProposedFromActivationPathAndStoredBack) {
    const std::filesystem::path proposed = *fDir / "vorher", chosen = *fDir / "gewählt";
    TqdMemIniFile live;
    // A failed ASSERT inside the helper only leaves the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(TwoFolders(proposed, chosen, live));
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdOK, HLDialogIdNo};
    fDialogs->Replies = {chosen.string()};
    THLSyncActivationRequest r = Request();
    // Without a folder in the request the call has to ask for one, and the stored ActivationPath
    // becomes the proposal.
    r.Folder.clear();
    r.UserParams = &live;
    THLSyncActivationResult made;
    ASSERT_TRUE(CreateSyncClientActivation(Ops(), r, &made));
    ASSERT_EQ(fDialogs->Presets.size(), 1u);
    EXPECT_EQ(fDialogs->Presets[0], proposed.string());
    EXPECT_EQ(std::filesystem::path(made.FileName).parent_path(), chosen);
    // The choice replaces the proposal in both places, the stored settings and the session's
    // store, and so becomes the next proposal.
    EXPECT_EQ(HLLoadUserParam(*C(), kMe, "Synchronisation", "ActivationPath", Variant(std::string())).AsString(),
              chosen.string());
    EXPECT_EQ(live.ReadUserParam("Synchronisation", "ActivationPath", Variant(std::string())).AsString(),
              chosen.string());
}

// A window gives its folder dialog: it gets the proposal, no text is asked, and its choice takes the file and is
// stored back; cancelled, nothing is written.
TEST_P(SyncActivation, TheWindowsFolderDialogChoosesTheFolder) {
    const std::filesystem::path proposed = *fDir / "vorher", chosen = *fDir / "gewählt";
    TqdMemIniFile live;
    ASSERT_NO_FATAL_FAILURE(TwoFolders(proposed, chosen, live));
    THLSyncActivationRequest r = Request();
    r.Folder.clear();
    r.UserParams = &live;
    std::vector<std::string> offered;
    bool choose = false;
    // folder comes in with the proposal and goes out with the choice; false means cancelled.
    // choose is captured by reference, so one request serves both runs.
    r.SelectFolder = [&](const THLOpsContext&, std::string& folder) {
        offered.push_back(folder);
        if (choose) folder = chosen.string();
        return choose;
    };
    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_FALSE(CreateSyncClientActivation(Ops(), r)) << "the folder dialog cancelled";
    EXPECT_FALSE(std::filesystem::exists(proposed / "HLSyncActivate_ANNA.hla"));
    choose = true;
    fDialogs->Answers = {HLDialogIdYes, HLDialogIdOK, HLDialogIdNo};
    THLSyncActivationResult made;
    ASSERT_TRUE(CreateSyncClientActivation(Ops(), r, &made));
    // The second run is offered the same folder, so the cancelled one did not touch
    // ActivationPath.
    EXPECT_EQ(offered, (std::vector<std::string>{proposed.string(), proposed.string()}));
    EXPECT_TRUE(fDialogs->Presets.empty()) << "no folder asked as a text";
    EXPECT_EQ(std::filesystem::path(made.FileName).parent_path(), chosen);
    EXPECT_TRUE(std::filesystem::exists(made.FileName));
    EXPECT_EQ(live.ReadUserParam("Synchronisation", "ActivationPath", Variant(std::string())).AsString(),
              chosen.string());
}

TEST_P(SyncActivation, ASwitchedOffClientIsReactivatedWithANewCode) {
    LoginMode(2);
    fDialogs->Answer = HLDialogIdNo;
    THLSyncActivationResult first, second;
    ASSERT_TRUE(CreateSyncClientActivation(Ops(), Request(), &first));
    THLSyncActivationRequest off = Request();
    off.Activate = false;
    // The result tells whether an activation was made, so switching off returns false although it
    // did its work: isactive is 0 afterwards.
    EXPECT_FALSE(CreateSyncClientActivation(Ops(), off));
    EXPECT_EQ(
        Count("select isactive from syncclients where syncclient_nr = :k", P({{"k", Variant(first.SyncClientNr)}})), 0);
    ASSERT_TRUE(CreateSyncClientActivation(Ops(), Request(), &second));
    // The switched-off row is used again, so the user does not gather a second one.
    EXPECT_EQ(second.SyncClientNr, first.SyncClientNr);
    EXPECT_EQ(Count("select count(*) from syncclients where user_nr = :u", P({{"u", Variant(kAnna)}})), 1);
    EXPECT_TRUE(Mails.empty()) << "the mail offer was declined";
}

TEST_P(SyncActivation, WithoutTheRightNothingIsActivated) {
    LoginMode(2);
    Withdraw({hlrights::SyncDatabase});
    EXPECT_FALSE(CreateSyncClientActivation(Ops(), Request()));
    EXPECT_TRUE(fDialogs->Showed("Rechtesystem"));
    EXPECT_EQ(Count("select count(*) from syncclients"), 0);
}

TEST_P(SyncActivation, WrongCodesAreLimitedPerClient) {
    LoginMode(2);
    fDialogs->Answer = HLDialogIdNo;
    THLSyncActivationResult made;
    ASSERT_TRUE(CreateSyncClientActivation(Ops(), Request(), &made));
    // The code is random, so the wrong one is picked to differ from it in any case.
    const std::string wrong = made.Code == "00000" ? "11111" : "00000";
    EXPECT_TRUE(HLCheckSyncActivationCode(*C(), made.SyncClientNr, made.Code));
    for (int i = 0; i < HLSyncCodeAttempts; ++i)
        EXPECT_FALSE(HLCheckSyncActivationCode(*C(), made.SyncClientNr, wrong));
    // After HLSyncCodeAttempts wrong codes even the right one is refused. The activation that
    // follows puts a code into made that counts again for the same client.
    EXPECT_FALSE(HLCheckSyncActivationCode(*C(), made.SyncClientNr, made.Code)) << "void after too many wrong codes";
    ASSERT_TRUE(CreateSyncClientActivation(Ops(), Request(), &made));
    EXPECT_TRUE(HLCheckSyncActivationCode(*C(), made.SyncClientNr, made.Code)) << "a new activation";
    // The whole text is compared: a code 12345 does not let 123450 pass.
    EXPECT_FALSE(HLCheckSyncActivationCode(*C(), made.SyncClientNr, made.Code + "0"));
}

TEST(SyncActivationTexts, ConnectionTextsLoseTheirPasswordAndCodesAreDigits) {
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"DriverID=PG;Server=h;Password=geheim;Port=5432", "DriverID=PG;Server=h;Port=5432"},
        {"Database=/x.sqlite", "Database=/x.sqlite"},
        {"password=a;PWD=b;User_Name=u", "User_Name=u"},
        {"", ""},
    };
    // Password, also in lower case, and PWD are dropped together with their separator, so no stray
    // semicolon is left at the front. A text without a password comes back unchanged.
    for (const auto& c : cases) EXPECT_EQ(HLConnectionParamsWithoutPassword(c.In), c.Out) << c.In;
    std::string digits;
    RandomDigits(2000, digits);
    ASSERT_EQ(digits.size(), 2000u);
    // 2000 digits give about 200 of each. The bound of 100 lies more than seven standard
    // deviations (about 13 each) below that, so an even generator has practically no chance of
    // failing here.
    for (char d = '0'; d <= '9'; ++d) EXPECT_GT(std::count(digits.begin(), digits.end(), d), 100) << d;
}

} // namespace hl::test::timemeasure
