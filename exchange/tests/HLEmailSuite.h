/*
 * Queues mails in a test database, lets the sender deliver them to a local SMTP server, and
 * compares the database rows with the files that server wrote. The certificate authority lives for
 * the whole suite, while server, account and sender are new for each test. The sender fetches its
 * account through a callback, so a test can change fAccount after SetUp and still affect the next
 * run. Trusted authorities and the developer switch are global state, which TearDown puts back.
 */
#pragma once
// The e-mail outbox on a new database, delivering to a local SMTP server with STARTTLS on a test authority's
// certificate: queueing, the send run with failures and retries (at most five tries), the log rows, the skipped run
// of an incomplete account, the developer test address, the background run on a connection of its own and the log
// export with its bound date range.
#include "exchange/HLEmail.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsErrors.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestLocalServers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::outbox {

using patchlevel::Id;

// SetUp makes this the connection's user. Mails queued with an empty user go out in this user's
// run, those of kOther do not.
const std::string kMe = Id(5);
const std::string kOther = Id(6);

class Outbox : public patchlevel::PatchlevelDatabase {
protected:
    static void SetUpTestSuite() { fAuthority = std::make_unique<TTestAuthority>(); }
    static void TearDownTestSuite() { fAuthority.reset(); }
    void SetUp() override {
        SetUpAtProgramLevel();
        // A fatal failure or a skip inside SetUpAtProgramLevel only leaves that function, so it
        // has to be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        SetHLMailTrustedAuthorities(fAuthority->CAFile());
        // Started before the account is filled in, because the account needs the port the server
        // got. The last two arguments are the login the server expects and must match the account
        // below.
        fServer = std::make_unique<TLocalServer>(
            "smtp",
            std::vector<std::string>{fAuthority->CertFile(), fAuthority->KeyFile(), "starttls", "mailer", "s3cret"});
        fAccount = {true, "127.0.0.1", fServer->Port(), "mailer", "s3cret", true, "Horalog", "noreply@example.test"};
        // Captures this and copies fAccount at the time of the call, not now.
        fSender.AccountSource = [this] { return fAccount; };
        C()->HLUserNr = kMe;
    }
    // GoogleTest calls this after a skipped or failed SetUp too, so it must not rely on fServer
    // being there.
    void TearDown() override {
        SetHLMailTrustedAuthorities("");
        HLDeveloperSwitch = false;
        PatchlevelDatabase::TearDown();
    }
    // The ASSERT leaves only this helper when it fails; the test itself goes on.
    void Queue(const std::string& to, const std::string& subject, const std::string& user = "") {
        ASSERT_TRUE(fSender.AddEmail(*C(), user, to, "", "", subject, "Text", false));
    }
    // The server numbers accepted mails from 1. The .json file holds sender, recipients, TLS and
    // login, the .eml file the message itself.
    std::string Received(int n, const std::string& ext = ".json") const {
        return ReadFile(fServer->Folder() / (std::to_string(n) + ext));
    }
    int Sent() { return Count("select count(*) from emails where date_sent is not null"); }
    int Logged() { return Count("select count(*) from emaillog"); }

    static std::unique_ptr<TTestAuthority> fAuthority;
    std::unique_ptr<TLocalServer> fServer;
    THLEmailAccount fAccount;
    // Declared last and so destroyed first, while the fAccount its callback reads still exists.
    THLEmailSender fSender;
};
// Inline, so that several source files can include this header without defining the member twice.
inline std::unique_ptr<TTestAuthority> Outbox::fAuthority;

TEST_P(Outbox, SendRunDeliversCountsFailuresAndLogsThem) {
    // The blank entry between the commas is dropped. To, copy and blind copy recipients end up in
    // one envelope list, so the server reports four addresses for this mail.
    ASSERT_TRUE(fSender.AddEmail(*C(), "", "a@example.test, ,b@example.test", "c@example.test", "d@example.test",
                                 "Urlaubsantrag", "Bitte prüfen", false));
    Queue("niemand@reject.test", "Kaputt");
    Queue("e@example.test", "Zweiter", kOther); // of another user: not this user's run
    Queue("f@example.test", "Dritter");
    EXPECT_EQ(Text("select email_sender from emails where subject = 'Dritter'"), "noreply@example.test");

    // One refused mail makes the whole run essError, although the two others were sent. The run
    // does not stop at the failure: "Dritter" was queued after "Kaputt" and still arrives as
    // number 2, since a refused mail takes no number.
    EXPECT_EQ(fSender.SendEmailsSilent(*C(), kMe), essError);
    EXPECT_EQ(fSender.SendCount, 2);
    EXPECT_EQ(fSender.ErrorCount, 1u);
    ASSERT_EQ(fSender.Failures.size(), 1u);
    EXPECT_EQ(fSender.Failures[0].Subject, "Kaputt");
    EXPECT_EQ(Received(1), "{\"from\": \"noreply@example.test\", \"to\": [\"a@example.test\", \"b@example.test\", "
                           "\"c@example.test\", \"d@example.test\"], \"tls\": true, \"login\": \"mailer\"}");
    EXPECT_NE(Received(1, ".eml").find("From: Horalog <noreply@example.test>"), std::string::npos);
    EXPECT_NE(Received(2).find("[\"f@example.test\"]"), std::string::npos);
    EXPECT_EQ(Sent(), 2);
    EXPECT_EQ(Count("select failcounter from emails where subject = 'Kaputt'"), 1);
    EXPECT_EQ(Count("select count(*) from emails where subject = 'Kaputt' and date_send_failed is not null"), 1);
    EXPECT_EQ(Count("select count(*) from emaillog el, emails e where e.email_nr = el.email_nr and e.subject = "
                    "'Kaputt' and el.errorcode = 0"),
              1);

    // The message names the failure although a later mail went out.
    fDialogs->Shown.clear();
    // Only "Kaputt" is left for this user, and with a failcounter of 1 it is tried again. The text
    // is compared by its start, as the reason that follows is not fixed here.
    EXPECT_EQ(fSender.SendEmailsMessage(*C(), kMe), essError);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0].Text.rfind("Fehler: E-Mails nicht verschickt\r\nKaputt: ", 0), 0u);
}

TEST_P(Outbox, AFailingMailIsTriedFiveTimesThenLeftAlone) {
    Queue("niemand@reject.test", "Kaputt");
    for (int run = 1; run <= 5; ++run) EXPECT_EQ(fSender.SendEmailsSilent(*C(), kMe), essError) << run;
    // The counter stands at 5, so the sixth run passes the mail over: no error, no further log
    // row, and ErrorCount starts again from 0.
    EXPECT_EQ(fSender.SendEmailsSilent(*C(), kMe), essNone);
    EXPECT_EQ(fSender.ErrorCount, 0u);
    EXPECT_EQ(Count("select failcounter from emails"), 5);
    EXPECT_EQ(Logged(), 5);
}

TEST_P(Outbox, IncompleteAccountOrEmptyQueueSendsNothing) {
    fDialogs->Shown.clear();
    EXPECT_EQ(fSender.SendEmailsMessage(*C(), kMe), essNone);
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0].Text, "Fehler: E-Mails nicht verschickt");
    Queue("a@example.test", "Wartet");
    // An incomplete account ends the run before any mail is tried. The failcounter stays at 0, so
    // waiting for a complete account uses up none of the five tries.
    fAccount.Password.clear();
    EXPECT_EQ(fSender.SendEmailsSilent(*C(), kMe), essNone);
    EXPECT_EQ(fSender.SendCount + static_cast<int>(fSender.ErrorCount), 0);
    EXPECT_EQ(Count("select failcounter from emails"), 0);
    EXPECT_EQ(Sent(), 0);
    EXPECT_FALSE(std::filesystem::exists(fServer->Folder() / "1.eml"));
}

TEST_P(Outbox, DeveloperSwitchSendsEveryRecipientToTheTestAddress) {
    ASSERT_TRUE(fSender.AddEmail(*C(), "", "a@example.test", "c@example.test", "d@example.test", "Test", "Text", true));
    // Set only after queueing: the addresses are replaced when sending, and the row keeps the real
    // ones. Three recipients become a single one, and the sender is replaced as well.
    HLDeveloperSwitch = true;
    EXPECT_EQ(fSender.SendEmailsSilent(*C(), kMe), essSent);
    EXPECT_EQ(Received(1), "{\"from\": \"test@example.com\", \"to\": [\"test@example.com\"], \"tls\": true, "
                           "\"login\": \"mailer\"}");
    const std::string eml = Received(1, ".eml");
    // Searches the whole message, so a queued address left in a header would be found too.
    EXPECT_EQ(eml.find("example.test"), std::string::npos);
    EXPECT_NE(eml.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
}

TEST_P(Outbox, BackgroundRunUsesItsOwnConnectionAndReportsThroughTheMainThread) {
    Queue("a@example.test", "Hintergrund");
    // The background run has its own connection, which sees only committed rows.
    Commit();
    std::vector<std::function<void()>> mainThread;
    std::mutex lock;
    std::vector<TEmailSendStatus> results;
    ASSERT_TRUE(fSender.SendEmailsInBackground(
        [this] {
            std::unique_ptr<THLADConnection> own = Open(fParams);
            // On PostgreSQL the tables lie in the test's own schema, which a new connection does
            // not search by itself.
            if (fKind == hldbPostgreSQL) own->ExecuteDirect("set search_path to " + fOwnName);
            return own;
        },
        kMe, [&](TEmailSendStatus s) { results.push_back(s); },
        [&](std::function<void()> f) {
            // Called from the background thread, hence the lock. After WaitForBackgroundRun the
            // vector can be read without it.
            std::lock_guard<std::mutex> l(lock);
            mainThread.push_back(std::move(f));
        }));
    fSender.WaitForBackgroundRun();
    EXPECT_TRUE(results.empty()); // nothing ran before the main thread took it
    ASSERT_EQ(mainThread.size(), 1u);
    mainThread[0]();
    EXPECT_EQ(results, std::vector<TEmailSendStatus>{essSent});
    EXPECT_EQ(Sent(), 1);
}

TEST_P(Outbox, LogExportCoversTheBoundDaysNewestFirst) {
    Queue("a@example.test", "Monatsabschluss");
    const std::string email = Text("select email_nr from emails");
    struct TRow {
        std::string Nr, Error;
        TDateTime When;
        bool Cancelled;
    };
    // The rows sit on the edges of the range 14 to 15 March: one minute before it, late on its
    // last day, and midnight right after it. The end day therefore counts in full, although it is
    // passed as a plain date. The cancelled row lies inside the range and must still be absent.
    const std::vector<TRow> rows = {{Id(101), "vorher", EncodeDateTime(2024, 3, 13, 23, 59, 0), false},
                                    {Id(102), "erster", EncodeDateTime(2024, 3, 14, 10, 0, 0), false},
                                    {Id(103), "storniert", EncodeDateTime(2024, 3, 14, 11, 0, 0), true},
                                    {Id(104), "zweiter", EncodeDateTime(2024, 3, 15, 23, 30, 0), false},
                                    {Id(105), "danach", EncodeDateTime(2024, 3, 16, 0, 0, 0), false}};
    for (const TRow& r : rows)
        TDataBuilder(C())
            .Row("emaillog", "emaillog_nr")
            .Key(r.Nr)
            .Set({{"email_nr", email}, {"errormessage", r.Error}, {"errorcode", 0}})
            .Cancelled(r.Cancelled ? r.When : 0)
            .Date("date_created", r.When)
            .Insert();
    const std::string file = *fDir / "log.txt";
    fSender.ErrorlogExport(*C(), file, false, "", EncodeDate(2024, 3, 14), EncodeDate(2024, 3, 15));
    const std::string text = ReadFile(file);
    const std::string separator(120, '=');
    const std::string expectedBody = "15.03.2024 23:30:00 - zweiter (0) : noreply@example.test - Monatsabschluss\r\n"
                                     "\r\n" +
                                     separator + "\r\n\r\n" +
                                     "14.03.2024 10:00:00 - erster (0) : noreply@example.test - Monatsabschluss\r\n"
                                     "\r\n" +
                                     separator + "\r\n";
    // Checked first, because with a shorter text the unsigned subtraction below would wrap and
    // substr would throw.
    ASSERT_GT(text.size(), expectedBody.size());
    EXPECT_EQ(text.substr(text.size() - expectedBody.size()), expectedBody);
    EXPECT_EQ(text.rfind(separator + "\r\nHoralog E-Mail-Logbuch ", 0), 0u);
    EXPECT_TRUE(fSender.ErrorlogClear(*C()));
    // Logged counts without any filter, so the cancelled row and those outside the exported days
    // are gone too.
    EXPECT_EQ(Logged(), 0);
}

TEST_P(Outbox, QueueingToAUserNeedsAnAddressAndASubject) {
    // The user exists but has an empty address: the call returns false and leaves no row in the
    // queue.
    TDataBuilder(C()).User().Key(kOther).LastName("Ohne").Email("").Insert();
    EXPECT_FALSE(QueueEmailToUser(*C(), kOther, "Betreff", "Text", false));
    EXPECT_EQ(Count("select count(*) from emails"), 0);
}

} // namespace hl::test::outbox
