// labels: sqlite
// Resetting a user's password: who may, the question, the stored hash of the reset password with the change demanded
// at the next login, the failed REST logins cleared; the administrator's reset command.
#include "funcs/HLFuncsPasswordReset.h"

#include "core/HLFuncsPassword.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"

#include <regex>

namespace hl::test::passwordreset {

using patchlevel::Id;

// Each test starts with one user whose password is "alt" and one restapilog row for that user. A
// recording dialog object, installed for the length of a test, gives the preset Answer to
// questions and keeps the texts shown. The tests call the reset functions and then compare the
// return value, the recorded dialogs and the stored rows. Within a test the database is not
// restored between cases, so a case that changes the rows affects those after it.
class PasswordReset : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure in the call above only leaves that function, so without this
        // check the inserts would run without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        test::TDataBuilder data(C());
        // The user's key goes into the hash call along with the password, so later checks must
        // pass the same Id(1).
        data.User().Key(Id(1)).Set("password", HLHashPassword("alt", Id(1))).Insert();
        data.Row("restapilog", "restapilog_nr").Key(Id(100)).Set({{"user_nr", Id(1)}, {"errorcode", 6}}).Insert();
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        // Also runs when SetUp returned early; it takes the recorder out before the base class
        // tears down.
        HLSetDialogInteraction(nullptr);
        patchlevel::PatchlevelDatabase::TearDown();
    }
    // Reads Id(1) whichever user a case names, so the refused cases and the one for Id(9) also
    // prove this user untouched. The column name is pasted into the SQL, since a parameter can
    // only stand for a value.
    std::string Stored(const std::string& column) {
        THLDBParams p;
        p.Add("u", Variant(Id(1)));
        auto q = HLDBOpenSql(C(), "select " + column + " from users where user_nr = :u", p);
        return q->Fields(0).AsString();
    }
    std::shared_ptr<TRecordingHeadlessDialogs> fDialogs = std::make_shared<TRecordingHeadlessDialogs>();
};

TEST_P(PasswordReset, OnlyAnAdministratorResetsAnotherUsersPassword) {
    THLUserContext admin;
    admin.UserNr = HLAdminUserNr;
    admin.Admin = true;
    THLUserContext plain;
    plain.UserNr = Id(5);
    const struct {
        const char* name;
        const THLUserContext* current;
        std::string user;
        int answer;
        bool result, reset;
        const char* message; // part of the last dialog, empty: none
    } rows[] = {
        {"no user", &admin, "", HLDialogIdYes, false, false, ""},
        {"not an administrator", &plain, Id(1), HLDialogIdYes, false, false, "kann nur vom Systemadministrator"},
        {"built-in administrator", &admin, HLAdminUserNr2, HLDialogIdYes, false, false, "mit dieser Funktion nicht"},
        {"declined", &admin, Id(1), HLDialogIdNo, false, false, "zurücksetzen?"},
        {"no row", &admin, Id(9), HLDialogIdYes, true, false, "\"tulvenik\""},
        {"reset", &admin, Id(1), HLDialogIdYes, true, true, "muss bei der nächsten Anmeldung geändert werden."},
    };
    // The order matters: "reset" is the one case that changes the rows, so it comes last. For
    // Id(9) the result is true though no such user exists, so true does not mean that a row was
    // changed.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fDialogs->Shown.clear();
        fDialogs->Answer = row.answer;
        EXPECT_EQ(HLResetUserPassword(nullptr, *C(), *row.current, row.user), row.result);
        if (*row.message) {
            ASSERT_FALSE(fDialogs->Shown.empty());
            // Only the last dialog counts: after a No that is the question itself, after a Yes the
            // message that follows it.
            EXPECT_NE(fDialogs->Shown.back().Text.find(row.message), std::string::npos) << fDialogs->Shown.back().Text;
        } else {
            EXPECT_TRUE(fDialogs->Shown.empty());
        }
        EXPECT_EQ(HLCheckPassword("tulvenik", Stored("password"), Id(1)), row.reset);
        EXPECT_EQ(HLCheckPassword("alt", Stored("password"), Id(1)), !row.reset);
        EXPECT_EQ(Stored("changepwonlogin"), row.reset ? "1" : "0");
        EXPECT_EQ(Count("select count(*) from restapilog"), row.reset ? 0 : 1);
    }
}

TEST_P(PasswordReset, TheAdministratorsCommandHoldsTheHashOnly) {
    const std::string command = HLAdminPasswordResetCommand("pelworb");
    std::smatch m;
    // The match keeps iterators into command, so the text must stay in a named variable while m is
    // used.
    ASSERT_TRUE(std::regex_match(
        command, m,
        std::regex(R"(UPDATE users SET password = '([^']+)', lastchange = :utcnow WHERE user_nr = '(.+)')")))
        << command;
    EXPECT_EQ(command.find("pelworb"), std::string::npos);
    EXPECT_TRUE(HLCheckPassword("pelworb", m[1].str(), HLAdminUserNr));
    EXPECT_EQ(m[2].str(), HLAdminUserNr);

    bool copied = false;
    fDialogs->Shown.clear();
    EXPECT_EQ(HLShowAdminPasswordResetCommand(nullptr, [&](const std::string&) { copied = true; }), 0);
    // Stops here on any other number, because the next line indexes the first dialog.
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_NE(fDialogs->Shown[0].Text.find("nur von einem Horalog-Supportmitarbeiter"), std::string::npos);
    EXPECT_FALSE(copied) << "no command outside a developer's workstation";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PasswordReset, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::passwordreset
