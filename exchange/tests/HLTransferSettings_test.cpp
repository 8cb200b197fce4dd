// The transfer settings of the user parameters (defaults, round trip, scrambled passwords) and the rules of the
// e-mail settings dialog per choice.
#include "exchange/HLTransferSettings.h"

#include "core/HLFuncsUserParams.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "tests/support/HLTestUserParams.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Checks that FTP and e-mail settings survive the way through the stored user parameters, and
// which dialog parts each choice shows. The settings tests go through the HLRead and HLWrite
// functions and partly past them to single keys. GoogleTest builds a new fixture for each test, so
// fUserParams is set up again before each body. The dialog rules are plain functions of their
// arguments and need no fixture.
class TransferSettings : public ::testing::Test {
protected:
    test::TInstalledUserParams fUserParams;
};

TEST_F(TransferSettings, DefaultsRoundTripAndScrambledPasswords) {
    // The defaults have to be read first: after the writes below, the same calls return stored
    // values.
    const THLEmailSettings e = HLReadEmailSettings();
    EXPECT_FALSE(e.UseSMTP);
    EXPECT_EQ(e.SMTPAuth, 3);
    EXPECT_EQ(e.SMTPPort, "465");
    EXPECT_EQ(e.MAPIClient, 2);
    const THLFtpSettings f = HLReadFtpSettings();
    EXPECT_EQ(f.Port, 21);
    EXPECT_EQ(f.Timeout, 30);
    EXPECT_EQ(f.Retries, 3);
    EXPECT_EQ(f.RetryDelay, 1);

    THLFtpSettings ftp;
    ftp.Password = "ftp-geheim";
    ftp.FWPassword = "fw-geheim";
    ftp.FWType = 2;
    HLWriteFtpSettings(ftp);
    THLEmailSettings mail;
    mail.Password = "mail-geheim";
    // Differs from the default 465 checked above, so reading it back proves the write.
    mail.SMTPPort = "587";
    HLWriteEmailSettings(mail);
    for (const auto& [section, key, plain] :
         {std::tuple{"FTP", "Password", "ftp-geheim"}, std::tuple{"FTP", "FWPassword", "fw-geheim"},
          std::tuple{"Email", "Password", "mail-geheim"}}) {
        // Reads the raw parameter past the settings structs, which hand out the password in plain
        // form.
        const std::string stored = HLReadUserParam(section, key, Variant(std::string())).AsString();
        EXPECT_EQ(stored, HLDBEncodePassword(plain)) << key;
        EXPECT_EQ(stored.find(plain), std::string::npos) << key;
    }
    EXPECT_EQ(HLReadFtpSettings().FWPassword, "fw-geheim");
    EXPECT_EQ(HLReadFtpSettings().FWType, 2);
    EXPECT_EQ(HLReadEmailSettings().Password, "mail-geheim");
    EXPECT_EQ(HLReadEmailSettings().SMTPPort, "587");
}

// "RequireTLS": on for new settings, off for settings stored before it (a host, no key), and kept as written.
TEST_F(TransferSettings, TlsIsRequiredForNewSettings) {
    EXPECT_TRUE(HLReadFtpSettings().RequireTls) << "new settings";
    // Writes one key only, because HLWriteFtpSettings would store RequireTLS too and the settings
    // would no longer count as old ones.
    HLWriteUserParam("FTP", "Host", Variant(std::string("ftp.example.test")));
    EXPECT_FALSE(HLReadFtpSettings().RequireTls) << "settings of before, which worked without TLS";
    // RequireTls reads false here, so the first pass has to switch it on and the second has to
    // switch it off again; neither can succeed on an untouched value.
    for (const bool require : {true, false}) {
        THLFtpSettings s = HLReadFtpSettings();
        s.RequireTls = require;
        HLWriteFtpSettings(s);
        EXPECT_EQ(HLReadFtpSettings().RequireTls, require);
    }
}

TEST(TransferDialogRules, EmailDialogStatePerChoice) {
    struct TCase {
        bool Smtp;
        std::string Server;
        int Auth;
        bool OutlookChecked;
        bool SmtpGroup, Test, Account, SslNotices, Outlook, Options;
    };
    // With SMTP chosen, Test needs a server: row two has none and expects false, rows three and
    // four expect true. Auth 0 hides the account panel, 1 shows it, and 3 shows the SSL notices as
    // well.
    for (const TCase& c : std::vector<TCase>{
             {false, "", 3, false, false, true, false, false, false, false},
             {true, "", 3, false, true, false, true, true, true, false},
             {true, "smtp.example.test", 0, false, true, true, false, false, true, false},
             {true, "smtp.example.test", 1, false, true, true, true, false, true, false},
             {false, "", 0, true, false, true, false, false, false, true},
         }) {
        const THLEmailDialogState s = HLEmailDialogState(c.Smtp, c.Server, c.Auth, c.OutlookChecked, false);
        const std::string name = std::to_string(c.Smtp) + c.Server + std::to_string(c.Auth);
        EXPECT_EQ(s.SmtpGroupVisible, c.SmtpGroup) << name;
        EXPECT_EQ(s.MapiGroupVisible, !c.SmtpGroup) << name;
        EXPECT_EQ(s.TestEnabled, c.Test) << name;
        EXPECT_EQ(s.AccountPanelVisible, c.Account) << name;
        EXPECT_EQ(s.SslNoticesVisible, c.SslNotices) << name;
        EXPECT_EQ(s.OutlookEnabled, c.Outlook) << name;
        EXPECT_EQ(s.OptionsVisible, c.Options) << name;
    }
    const std::string noted = HLOutlookCaption("Outlook", false);
    EXPECT_EQ(noted, "Outlook (nicht gefunden oder nicht ansprechbar)");
    // A caption that already carries the note comes back unchanged, so repeated calls don't double
    // it.
    EXPECT_EQ(HLOutlookCaption(noted, false), noted);
    EXPECT_EQ(HLOutlookCaption(noted, true), "Outlook");
    std::string field;
    // The returned text is the message and field names the input to fill in; an empty text means
    // nothing is missing.
    EXPECT_EQ(HLFtpTestMissingValue("h", "", field), "Bitte geben Sie erst noch einen Benutzernamen ein.");
    EXPECT_EQ(field, "user");
    EXPECT_EQ(HLFtpTestMissingValue("h", "u", field), "");
}

} // namespace
} // namespace hl
