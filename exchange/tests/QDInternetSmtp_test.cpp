// labels: transfer
// Mail over SMTP against a local server that keeps what it receives (implicit TLS and STARTTLS on a test
// authority's certificate, or plain on loopback): recipients, headers and attachments, the login, the refused
// header injection, the developer switch, the copy into the IMAP sent folder and the helpers of the wrappers.
#include "exchange/QDInternet.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "core/qdFuncsErrors.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestLocalServers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace hl {
namespace {

using hl::test::ReadFile;
using hl::test::TLocalServer;
using hl::test::TTestAuthority;

// Each test starts its own local servers, while the certificate authority is shared by the whole
// suite. The trusted authority, the dialog sink and the developer switch are global to the
// program, so TearDown has to put them back or later tests would inherit them.
class SmtpMail : public ::testing::Test {
protected:
    // Runs once before the first test. SetUp and both server factories dereference fAuthority
    // without a check, so it has to exist before any of them is called.
    static void SetUpTestSuite() { fAuthority = std::make_unique<TTestAuthority>(); }
    static void TearDownTestSuite() { fAuthority.reset(); }
    void SetUp() override {
        // Has to come before the first send, because the test servers present certificates of this
        // authority.
        SetHLMailTrustedAuthorities(fAuthority->CAFile());
        fDialogs = std::make_shared<hl::test::TRecordingHeadlessDialogs>();
        HLSetDialogInteraction(fDialogs);
    }
    void TearDown() override {
        SetHLMailTrustedAuthorities("");
        HLSetDialogInteraction(nullptr);
        // Only the developer switch test sets this. Left on, it would redirect the wrapper mail of
        // later tests to the test address.
        HLDeveloperSwitch = false;
    }
    // The mode is "implicit", "starttls" or "plain", and the server knows the one login
    // mailer/s3cret. The caller owns the server. A fresh one per test means that its first
    // accepted mail is stored as 1.json and 1.eml.
    static std::unique_ptr<TLocalServer> Smtp(const std::string& mode) {
        return std::make_unique<TLocalServer>(
            "smtp", std::vector<std::string>{fAuthority->CertFile(), fAuthority->KeyFile(), mode, "mailer", "s3cret"});
    }
    // The folders are one comma-separated list. The login differs from the SMTP login on purpose
    // of the checks: a copy only arrives if the IMAP fields of the mail object are used.
    static std::unique_ptr<TLocalServer> Imap(const std::string& folders) {
        return std::make_unique<TLocalServer>(
            "imap", std::vector<std::string>{fAuthority->CertFile(), fAuthority->KeyFile(), "archiv", "pw", folders});
    }
    // Sets up a mail object that can deliver to an "implicit" server. Tests that need a failure or
    // another login type call this first and then overwrite single fields. The umlauts in the
    // sender name make the From header need encoding.
    static void Fill(TQDSmtp& smtp, const TLocalServer& server) {
        smtp.Provider = "127.0.0.1";
        smtp.Port = static_cast<std::uint32_t>(server.Port());
        smtp.AuthType = atSSL;
        smtp.PopUsername = "mailer";
        smtp.PopPassword = "s3cret";
        smtp.EmailSender = "buero@example.test";
        smtp.EmailSendername = "Büro Müller";
    }
    // For tests that call HLSmtpDeliver directly, where a failure arrives as an exception instead
    // of a dialog. Tls is StartTls in every account built here, and useTls alone decides whether
    // the test asks for encryption.
    static THLMailServer Account(const TLocalServer& server, const std::string& user, const std::string& password,
                                 bool useTls, const std::string& options) {
        THLMailServer account;
        account.Host = "127.0.0.1";
        account.Port = server.Port();
        account.Username = user;
        account.Password = password;
        account.Tls = THLMailTls::StartTls;
        account.UseTls = useTls;
        account.LoginOptions = options;
        return account;
    }
    // The server numbers accepted mails from 1: "1.json" holds the envelope and login, "1.eml" the
    // message as received.
    static std::string Received(const TLocalServer& server, const std::string& name) {
        return ReadFile(server.Folder() / name);
    }

    static std::unique_ptr<TTestAuthority> fAuthority;
    std::shared_ptr<hl::test::TRecordingHeadlessDialogs> fDialogs;
    hl::test::TempDir fDir{"hlsmtp"};
};
std::unique_ptr<TTestAuthority> SmtpMail::fAuthority;

TEST_F(SmtpMail, ImplicitTlsDeliversToEveryRecipientWithHeadersAndAttachments) {
    auto server = Smtp("implicit");
    // The explicit length 13 covers nine text characters, three non-text bytes and the literal's
    // closing zero byte, so the attachment is binary and a zero byte must not cut it short.
    hl::test::WriteFile(fDir / "bericht.pdf", std::string("%PDF-1.4 \x01\x02\xff", 13));
    hl::test::WriteFile(fDir / "liste.csv", "a;b\r\n");
    TQDSmtp smtp(nullptr);
    Fill(smtp, *server);
    // The semicolon after the second address must not produce an empty third recipient, and the
    // lone carriage return in the body has to become a full CRLF line break.
    ASSERT_TRUE(smtp.Send("a@example.test; b@example.test;", "c@example.test", "d@example.test", "Monatsbericht März",
                          "Guten Tag,\rim Anhang der Bericht.", {fDir / "bericht.pdf", fDir / "liste.csv"}))
        << smtp.LastErrorText;
    // The envelope lists To, Cc and Bcc recipients together in that order. This is the only place
    // where the blind copy address may show up.
    EXPECT_EQ(Received(*server, "1.json"),
              "{\"from\": \"buero@example.test\", \"to\": [\"a@example.test\", \"b@example.test\", "
              "\"c@example.test\", \"d@example.test\"], \"tls\": true, \"login\": \"mailer\"}");
    const std::string eml = Received(*server, "1.eml");
    // Only the display name becomes an encoded word; the address after it stays readable.
    EXPECT_NE(eml.find("From: =?UTF-8?B?QsO8cm8gTcO8bGxlcg==?= <buero@example.test>\r\n"), std::string::npos);
    EXPECT_NE(eml.find("To: a@example.test, b@example.test\r\n"), std::string::npos);
    EXPECT_NE(eml.find("Cc: c@example.test\r\n"), std::string::npos);
    EXPECT_EQ(eml.find("d@example.test"), std::string::npos); // blind copies stay out of the headers
    EXPECT_NE(eml.find("Subject: =?UTF-8?B?TW9uYXRzYmVyaWNodCBNw6Ryeg==?=\r\n"), std::string::npos);
    EXPECT_NE(eml.find("Guten Tag,\r\nim Anhang der Bericht.\r\n"), std::string::npos);
    EXPECT_NE(eml.find("filename=\"bericht.pdf\""), std::string::npos);
    // These 16 characters encode the first 12 bytes of the file. The thirteenth byte starts the
    // next Base64 group and is not part of the comparison.
    EXPECT_NE(eml.find("JVBERi0xLjQgAQL/"), std::string::npos); // the PDF bytes in Base64
    EXPECT_NE(eml.find("filename=\"liste.csv\""), std::string::npos);
    EXPECT_TRUE(fDialogs->Shown.empty());
}

TEST_F(SmtpMail, StartTlsWithLoginMechanism) {
    auto server = Smtp("starttls");
    // The login option pins the mechanism to LOGIN. The "tls": true in the envelope below then
    // shows that the connection was upgraded before the mail was taken.
    const THLMailServer account = Account(*server, "mailer", "s3cret", true, "AUTH=LOGIN");
    THLMailContent mail;
    mail.FromAddress = "buero@example.test";
    mail.To = {"a@example.test"};
    mail.Subject = "Hallo";
    mail.Body = "Text";
    HLSmtpDeliver(account, mail, HLBuildMailText(mail, HLMailDateNow(), "b1"));
    EXPECT_EQ(Received(*server, "1.json"), "{\"from\": \"buero@example.test\", \"to\": [\"a@example.test\"], "
                                           "\"tls\": true, \"login\": \"mailer\"}");
}

TEST_F(SmtpMail, FailuresAreReportedAndNothingIsDelivered) {
    auto server = Smtp("implicit");
    struct TCase {
        std::string Name, Subject, Password;
        std::vector<std::string> Attachments;
    };
    // Each case spoils one thing in a mail that would otherwise go out, so a refusal can be traced
    // to that one cause.
    const std::vector<TCase> cases = {
        {"injected header", "Hallo\r\nBcc: fremd@example.test", "s3cret", {}},
        {"line break in attachment name", "Hallo", "s3cret", {fDir / "a\nb.txt"}},
        {"missing attachment", "Hallo", "s3cret", {fDir / "fehlt.txt"}},
        {"wrong password", "Hallo", "falsch", {}},
    };
    // The file really exists under the name with the line break, so this case fails because of the
    // name and not because the attachment is missing.
    hl::test::WriteFile(fDir / "a\nb.txt", "x");
    for (const TCase& c : cases) {
        // Emptied per case, since the comparison below expects exactly one dialog for each
        // failure.
        fDialogs->Shown.clear();
        TQDSmtp smtp(nullptr);
        Fill(smtp, *server);
        smtp.PopPassword = c.Password;
        EXPECT_FALSE(smtp.Send("a@example.test", "", "", c.Subject, "Text", c.Attachments)) << c.Name;
        EXPECT_EQ(fDialogs->Captions(), std::vector<std::string>{"E-Mailversand (SMTP)"}) << c.Name;
    }
    // All cases share one server, so a single check after the loop is enough: any mail that
    // slipped through would have been stored as 1.eml.
    EXPECT_FALSE(std::filesystem::exists(server->Folder() / "1.eml"));
}

TEST_F(SmtpMail, CancelDuringTheTransferDropsTheConnection) {
    auto server = Smtp("implicit");
    // The factory replaces the progress window for the whole program. Its window is already
    // cancelled when the send receives it, which makes the moment of the cancel independent of
    // timing.
    HLSetProgressWindowFactory([](THLDialogOwner owner, const std::string&, int) {
        auto window = std::make_unique<THLHeadlessProgress>(owner);
        window->Cancel(); // pressed before the first byte went out
        return std::unique_ptr<TQDHLProgress>(std::move(window));
    });
    // Runs on every way out of the test. Without it, later sends would also get a cancelled
    // window.
    hl::test::ScopeExit reset([] { HLSetProgressWindowFactory({}); });
    TQDSmtp smtp(nullptr);
    Fill(smtp, *server);
    EXPECT_FALSE(smtp.Send("a@example.test", "", "", "Abbruch", "Text", {}));
    EXPECT_EQ(fDialogs->Captions(), std::vector<std::string>{"E-Mailversand (SMTP)"});
    EXPECT_FALSE(std::filesystem::exists(server->Folder() / "1.eml"));
}

TEST_F(SmtpMail, PopBeforeSmtpWithAnUnreachablePop3ServerSendsNothing) {
    // Port 995 is the standard port for POP3 over TLS. The test relies on nothing answering there,
    // so it is skipped when the port is taken.
    if (hl::test::PortInUse(995)) GTEST_SKIP() << "a POP3 server listens on this machine";
    auto server = Smtp("implicit");
    TQDSmtp smtp(nullptr);
    Fill(smtp, *server);
    smtp.AuthType = atPopBeforeSMTP;
    smtp.PopProvider = "127.0.0.1";
    EXPECT_FALSE(smtp.Send("a@example.test", "", "", "Hallo", "Text", {}));
    // Stops the test here if no dialog came, because the next lines index the first entry.
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0].Caption, "E-Mailversand (SMTP)");
    // rfind with start position 0 tests for a prefix. The text after the two carriage returns is
    // left open.
    EXPECT_EQ(fDialogs->Shown[0].Text.rfind("Fehler beim Verbinden zum E-Mailserver\r\r", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(server->Folder() / "1.eml"));
}

TEST_F(SmtpMail, PlainOnLoopbackWithoutTls) {
    auto server = Smtp("plain");
    THLMailServer account = Account(*server, "", "", false, "");
    THLMailContent mail;
    mail.FromAddress = "buero@example.test";
    mail.To = {"a@example.test"};
    mail.Subject = "Hallo";
    // The plain server wants a login, which is never sent without TLS: refused.
    EXPECT_THROW(HLSmtpDeliver(account, mail, HLBuildMailText(mail, HLMailDateNow(), "b1")), Exception);
    // The second attempt uses the correct login and must fail as well, which shows that the
    // missing encryption is the reason and not the credentials.
    account.Username = "mailer";
    account.Password = "s3cret";
    EXPECT_THROW(HLSmtpDeliver(account, mail, HLBuildMailText(mail, HLMailDateNow(), "b1")), Exception);
    EXPECT_FALSE(std::filesystem::exists(server->Folder() / "1.eml"));
}

TEST_F(SmtpMail, DeveloperSwitchSendsTheWrapperMailToTheTestAddress) {
    auto server = Smtp("implicit");
    HLDeveloperSwitch = true;
    ASSERT_TRUE(SendMailSMTPList(nullptr, {}, "kunde@example.test", "buero@example.test", "Büro", "127.0.0.1",
                                 "Test %D", "Body", "", "mailer", "s3cret", atSSL, server->Port()));
    EXPECT_EQ(Received(*server, "1.json"), "{\"from\": \"buero@example.test\", \"to\": [\"test@example.com\"], "
                                           "\"tls\": true, \"login\": \"mailer\"}");
    // The envelope alone would not be enough: the customer's address must not remain in the
    // headers either.
    EXPECT_EQ(Received(*server, "1.eml").find("kunde@example.test"), std::string::npos);
}

TEST_F(SmtpMail, WrapperWithoutRecipientShowsTheHint) {
    // No server is started here, so the hint has to come from the check of the recipients and not
    // from a delivery.
    EXPECT_FALSE(SendMailSMTPList(nullptr, {}, "", "buero@example.test", "Büro", "127.0.0.1", "Betreff", "Body", "",
                                  "mailer", "s3cret", atSSL, 465));
    EXPECT_TRUE(fDialogs->WasShown("Hinweis", "Sie haben keinen E-Mailempfänger angegeben."));
}

TEST_F(SmtpMail, CopyIntoTheSentFolderOfTheImapAccount) {
    auto server = Smtp("implicit");
    // Two folders could take sent mail. "Gesendet" is expected to win over "Sent Messages".
    auto imap = Imap("INBOX,Entwürfe,Gesendet,Sent Messages");
    TQDSmtp smtp(nullptr);
    Fill(smtp, *server);
    smtp.ImapProvider = "127.0.0.1";
    smtp.ImapPort = imap->Port();
    smtp.ImapUsername = "archiv";
    smtp.ImapPassword = "pw";
    ASSERT_TRUE(smtp.Send("a@example.test", "", "", "Kopie", "Text", {}));
    EXPECT_EQ(smtp.ImapErrorText, "");
    // The IMAP copy, the delivered mail and LastMessageText have to be the same text byte for
    // byte.
    EXPECT_EQ(ReadFile(imap->Folder() / "Gesendet-1.eml"), smtp.LastMessageText);
    EXPECT_EQ(Received(*server, "1.eml"), smtp.LastMessageText);

    // A copy that fails leaves the mail sent.
    smtp.ImapPassword = "falsch";
    // The same object sends again, so the server stores this mail as number 2. The failed copy is
    // reported through ImapErrorText only, without a dialog.
    EXPECT_TRUE(smtp.Send("a@example.test", "", "", "Kopie 2", "Text", {}));
    EXPECT_NE(smtp.ImapErrorText, "");
    EXPECT_TRUE(std::filesystem::exists(server->Folder() / "2.eml"));
    EXPECT_TRUE(fDialogs->Shown.empty());
}

TEST(SmtpMailTexts, AddressListsSentFolderAndMailText) {
    struct TCase {
        std::string Text, Separators;
        std::vector<std::string> Expected;
    };
    for (const TCase& c : std::vector<TCase>{{"a@x.test;b@x.test;", ";", {"a@x.test", "b@x.test"}},
                                             {" a@x.test , ,  b@x.test ", ",", {"a@x.test", "b@x.test"}},
                                             {"\"a@x.test\"", ";", {"a@x.test"}},
                                             {"", ";", {}}})
        EXPECT_EQ(HLSplitMailAddresses(c.Text, c.Separators), c.Expected) << c.Text;
    // The order of the folder list does not decide: "Sent Mail" comes last and is still chosen.
    // With no known folder at all the result is the name "Sent".
    EXPECT_EQ(HLImapSentFolder({"INBOX", "Gesendete Elemente", "Sent Mail"}), "Sent Mail");
    EXPECT_EQ(HLImapSentFolder({"INBOX"}), "Sent");
    // Directories are cut off and each name ends with a carriage return. The blank line in front
    // of the names appears only when there is a text before them.
    EXPECT_EQ(HLMailTextWithAttachmentNames("", {"/tmp/a.pdf", "/tmp/b.txt"}), "a.pdf\rb.txt\r");
    EXPECT_EQ(HLMailTextWithAttachmentNames("Hallo", {"/tmp/a.pdf"}), "Hallo\r\ra.pdf\r");
    // With the clock held still, the date computed here and the one put in by the replacement
    // cannot fall on different days.
    ScopedFixedClock fixed(LocalDateTimeToTimePoint(EncodeDateTime(2026, 3, 14, 10, 17, 45)));
    const std::string today = DateToStr(Now());
    EXPECT_EQ(HLReplaceMailDateTime("Stand %D / %d"), "Stand " + today + " / " + today);
}

} // namespace
} // namespace hl
