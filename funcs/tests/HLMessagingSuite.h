/*
 * Drives HLMSGSendMessage against a real database and judges each send by three traces: the key in
 * its out argument, the rows in `messaging` and the dialogs recorded in fDialogs. The fixture
 * creates three users, makes one of them the acting user of the connection and turns on the global
 * messaging switch. The tests then vary the switch, the acting user, the recipient or the command
 * and read the table back. Switch, acting user and dialog list outlive a single send, so the
 * table-driven tests set what they depend on anew for each case.
 */
#pragma once
// Internal messages on a database raised to the program's level: the rows written into `messaging` and the cases
// that write none. One test file per database kind instantiates the suite.
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "funcs/HLMessaging.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test::messaging {

using hl::test::patchlevel::PatchlevelDatabase;

using hl::test::patchlevel::Id;
const std::string kSender = Id(1), kAnna = Id(2), kNoLogin = Id(3), kTask = Id(50);

class Messaging : public PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside SetUpAtProgramLevel ends only that function, so without
        // this check the inserts below would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        AddUser(kSender, "SEN", 0);
        AddUser(kAnna, "ANB", 0);
        AddUser(kNoLogin, "NOL", 1);
        C()->HLUserNr = kSender;
        InternalMessagingAvailable = true;
        // Dialogs shown during the setup must not count towards what a test expects.
        fDialogs->Shown.clear();
    }
    // The switch is global and would otherwise stay on for tests that run later in the same
    // process.
    void TearDown() override {
        InternalMessagingAvailable = false;
        PatchlevelDatabase::TearDown();
    }

    // The shortcut doubles as first and last name. Of the login modes used here, 1 keeps a user
    // from receiving messages, while 0 and 4 let them through.
    void AddUser(const std::string& nr, const std::string& shortcut, int loginmode) {
        TDataBuilder(C())
            .User()
            .Key(nr)
            .Shortcut(shortcut)
            .LastName(shortcut)
            .FirstName(shortcut)
            .Set("loginmode", loginmode)
            .Insert();
    }

    int Messages() { return Count("select count(*) from messaging"); }
};

// Sends that write nothing: the out argument stays empty, no row and (but for the command above the range) no dialog.
TEST_P(Messaging, CasesThatWriteNothing) {
    struct TCase {
        const char* Name;
        bool Switch;
        int Command;
        std::string Recipient;
        std::string Sender;
        bool DeveloperMessage;
    };
    // Each case departs in one point from a send that would succeed: command 7 from kSender to
    // kAnna with the switch on. Command 28 is the first one refused, as RowsWritten stores 27.
    const std::vector<TCase> cases = {
        {"switch off", false, 7, kAnna, kSender, false},
        {"no recipient", true, 7, "", kSender, false},
        {"empty identifier as recipient", true, 7, std::string(HLEmptyGuid), kSender, false},
        {"to the sender himself", true, 7, kSender, kSender, false},
        {"recipient without login", true, 7, kNoLogin, kSender, false},
        {"command 28", true, 28, kAnna, kSender, true},
        {"command 127", true, 127, kAnna, kSender, true},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        fDialogs->Shown.clear();
        InternalMessagingAvailable = t.Switch;
        C()->HLUserNr = t.Sender;
        // Starts filled, so the check for "" proves that the call clears it even when it sends
        // nothing.
        std::string nr = "old value";
        HLMSGSendMessage(static_cast<std::uint8_t>(t.Command), t.Recipient, kTask, "todo", 0, "", *C(), nr);
        EXPECT_EQ(nr, "");
        EXPECT_EQ(Messages(), 0);
        if (t.DeveloperMessage) {
            // Asserts rather than expects, because the next lines index the first entry.
            ASSERT_EQ(fDialogs->Shown.size(), 1u);
            EXPECT_EQ(fDialogs->Shown[0].Caption, "Error sending internal message");
            EXPECT_EQ(fDialogs->Shown[0].Text, "Nachricht für den Entwickler:\r\n\r\nHLMSGSendMessage(command=" +
                                                   std::to_string(t.Command) + ",...)");
        } else {
            EXPECT_TRUE(fDialogs->Shown.empty());
        }
    }
}

// Sends that write one row: its columns as stored.
TEST_P(Messaging, RowsWritten) {
    struct TCase {
        const char* Name;
        int Command;        // as passed
        int StoredCommand;  // its low 7 bits
        std::string Object; // "" is stored as null
        std::string Parameter;
        std::string Sender;  // the connection's acting user
        std::string Creator; // as stored
    };
    // The high bit is cut off before storing: 128 + 27 = 155 is written as 27, whereas 127 has no
    // high bit to lose and is refused above. An empty acting user is stored as HLEmptyGuid, not as
    // null.
    const std::vector<TCase> cases = {
        {"task finished", 7, 7, kTask, "todo", kSender, kSender},
        {"without object and parameter", 1, 1, "", "", kSender, kSender},
        {"high bit dropped", 128 + 27, 27, kTask, "Text mit Ümlaut", kSender, kSender},
        {"command 0", 0, 0, kTask, "x", kSender, kSender},
        {"nobody logged in", 14, 14, kTask, "projects", "", std::string(HLEmptyGuid)},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        // Leaves exactly the row of this case for the count below.
        Exec("delete from messaging");
        C()->HLUserNr = t.Sender;
        std::string nr;
        HLMSGSendMessage(static_cast<std::uint8_t>(t.Command), kAnna, t.Object, t.Parameter, 46000, "ignored", *C(),
                         nr);
        ASSERT_TRUE(HLIsStrictGUID(nr)) << nr;
        EXPECT_TRUE(fDialogs->Shown.empty());
        ASSERT_EQ(Messages(), 1);
        THLDBParams p;
        p.Add("nr", Variant(nr));
        THLDBQueryPtr q = HLDBOpenSql(C(), "select * from messaging where messaging_nr = :nr", p, true);
        q->First();
        ASSERT_FALSE(q->Eof());
        EXPECT_EQ(q->FieldByName("messagetype").AsInteger(), 0);
        EXPECT_EQ(q->FieldByName("command").AsInteger(), t.StoredCommand);
        EXPECT_EQ(q->FieldByName("user_nr").AsString(), kAnna);
        EXPECT_EQ(q->FieldByName("creator_nr").AsString(), t.Creator);
        // Stays null although the send is given 46000.
        EXPECT_TRUE(q->FieldByName("date_valid_till").IsNull());
        EXPECT_TRUE(q->FieldByName("date_done").IsNull());
        EXPECT_FALSE(q->FieldByName("date_created").IsNull());
        // AsString gives "" for null too, so only IsNull tells a null column from an empty string.
        EXPECT_EQ(q->FieldByName("notificationobject_nr").IsNull(), t.Object.empty());
        EXPECT_EQ(q->FieldByName("notificationobject_nr").AsString(), t.Object);
        EXPECT_EQ(q->FieldByName("parameter").IsNull(), t.Parameter.empty());
        EXPECT_EQ(q->FieldByName("parameter").AsString(), t.Parameter);
    }
}

// Messages to several recipients: one row each, each with its own key; the read state (date_done) starts unset.
TEST_P(Messaging, OneRowPerRecipient) {
    // Two of the four get a row: kNoLogin is dropped for login mode 1 and kSender because he is
    // the acting user, which leaves kAnna and Id(4).
    const std::vector<std::string> recipients = {kAnna, kNoLogin, kSender, Id(4)};
    AddUser(Id(4), "CAR", 4);
    std::vector<std::string> keys;
    for (const std::string& r : recipients) {
        std::string nr;
        HLMSGSendMessage(26, r, kTask, "vacation", 0, "", *C(), nr);
        if (!nr.empty()) keys.push_back(nr);
    }
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(Count("select count(*) from messaging where command = 26 and date_done is null"), 2);
    THLDBParams p;
    p.Add("a", Variant(kAnna));
    p.Add("c", Variant(Id(4)));
    EXPECT_EQ(Count("select count(*) from messaging where user_nr in (:a, :c)", p), 2);
}

// A failed insert (the table is gone) shows the database error and leaves the out argument empty.
TEST_P(Messaging, FailedInsertLeavesNoKey) {
    Exec("drop table messaging");
    // Committed first, so that undoing the failed insert cannot bring the table back.
    Commit();
    std::string nr = "old value";
    HLMSGSendMessage(7, kAnna, kTask, "todo", 0, "", *C(), nr);
    EXPECT_EQ(nr, "");
    ASSERT_FALSE(fDialogs->Shown.empty());
    EXPECT_EQ(fDialogs->Shown.back().Caption, "Datenbankfehler");
}

} // namespace hl::test::messaging

using hl::test::messaging::Messaging;
