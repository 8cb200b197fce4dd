/*
 * Runs two parameterised tests against a database at the program's level, each writing rows into
 * reminders and reading them back through THLObjectReminderDB. One drives THLReminderButton, the
 * other THLReminderEdit. Within a test the steps build on each other: later objects load the row
 * which earlier ones saved, so their order matters. The fixture supplies the logged-in writer and
 * buttons that start out alike. As the tests are TEST_P, they run only where an including file
 * instantiates the suite.
 */
#pragma once
// The reminder of a record's date on a database: a button switched off with nothing stored writes nothing, one
// switched on writes the reminder with its lead time and remind-again time, the record's button loads it back
// unmodified, switched off or without a date it soft-deletes it; its list and hint.
#include "screens/documents/HLReminderButton.h"
#include "screens/documents/HLReminderEdit.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"

#include "core/datefuncCalendar.h"
#include "model/HLObjectsNotes.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestUserRights.h"

#include <cmath>

namespace hl::test::documents {

class ReminderButtonDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kTask = "{D0000000-0000-0000-0000-000000000031}";
    // A skip or fatal failure inside SetUpAtProgramLevel() only leaves that function, so it is
    // asked for here; otherwise the login would go on against a database that was not set up.
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fMe = LoginWithOwnRights(*C(), "{A0000000-0000-0000-0000-000000000002}", {});
    }
    // the writer of the reminders, logged in with no right of his own
    THLUserContext fMe;
    // The object number is left to the test because SetObjectNr comes last: which stored reminder
    // is found depends on the ID as well as on the object.
    THLReminderButton Button() {
        THLReminderButton b(C(), &fMe);
        b.Tablename = "todo";
        b.ID = 2;
        b.Purpose = "Aufgabe fällig";
        b.objecttext = "Dach prüfen";
        return b;
    }
};

TEST_P(ReminderButtonDB, WrittenLoadedAndDeleted) {
    if (IsSkipped() || HasFatalFailure()) return;
    const TDateTime due = EncodeDateTime(2026, 5, 4, 10, 0, 0);
    THLReminderButton off = Button();
    off.SetObjectNr(kTask);
    EXPECT_FALSE(off.active);
    EXPECT_EQ(off.Hint(), "Keine Erinnerung");
    EXPECT_FALSE(off.WriteToDB()) << "nothing stored, nothing to delete";
    EXPECT_EQ(Count("select count(*) from reminders"), 0);

    THLReminderButton on = Button();
    on.SetObjectNr(kTask);
    on.date_due = due;
    // Choose takes the value of a list line as text, here the lead time in minutes.
    on.Choose("60");
    EXPECT_TRUE(on.IsModified());
    EXPECT_EQ(on.Hint(), "Erinnerung\n" + HLReminderLeadTimeText(60));
    ASSERT_TRUE(on.WriteToDB());
    EXPECT_FALSE(on.IsModified());
    THLObjectReminderDB stored(C());
    ASSERT_EQ(stored.ReadFromDB(on.reminder_nr()), 0);
    EXPECT_EQ(stored.fields.comment, "Aufgabe fällig");
    EXPECT_EQ(stored.fields.id, 2);
    EXPECT_EQ(DateTimeToMinutes(stored.fields.leadtime), 60);
    // A TDateTime counts in days, so one hour is 1/24: due at 10:00 with 60 minutes of lead gives
    // 09:00. The tolerance of 1e-6 days is under a tenth of a second.
    EXPECT_NEAR(stored.fields.date_remind_again, due - 1.0 / 24, 1e-6);

    THLReminderButton loaded = Button();
    loaded.SetObjectNr(kTask);
    EXPECT_EQ(loaded.reminder_nr(), on.reminder_nr());
    EXPECT_TRUE(loaded.active);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.ListLines()[0], "< keine >;-1;1;-1;0;0");
    // The fifth field marks the current choice: 1 on the line for 60 minutes, 0 on "< keine >"
    // above.
    EXPECT_EQ(loaded.ListLines()[6], HLReminderLeadTimeText(60) + ";60;1;-1;1;0");
    THLReminderButton otherDate = Button();
    // Same table and same object; only the ID differs, and that alone must keep the reminder from
    // being found.
    otherDate.ID = 1;
    otherDate.SetObjectNr(kTask);
    EXPECT_TRUE(otherDate.reminder_nr().empty()) << "the reminder of the other date";

    loaded.date_due = 0; // switched on, but the date was removed
    // True this time, unlike the first button's write, because a stored reminder exists that has
    // to be cancelled.
    EXPECT_TRUE(loaded.WriteToDB());
    EXPECT_EQ(Count("select count(*) from reminders where storniert is null"), 0);
    EXPECT_EQ(loaded.reminder_nr(), on.reminder_nr()) << "the key stays";
}

TEST_P(ReminderButtonDB, TheDialogsNewAndEditedReminder) {
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string anna = "{A0000000-0000-0000-0000-000000000001}";
    // One and the same user logs in three times in this test, so the cases differ only in the
    // rights granted.
    const THLUserContext nobody = LoginWithOwnRights(*C(), anna, {});
    std::string nr;
    EXPECT_FALSE(THLReminderEdit(nobody, C()).Open(nr, "Dach", "todo", kTask, "", 0, "")) << "no right, no dialog";
    EXPECT_TRUE(nr.empty());

    const THLUserContext me = LoginWithOwnRights(*C(), anna, {hlrights::NewReminder});
    THLReminderEdit add(me, C());
    // An empty number asks for a new reminder. Open fills nr before anything is saved, and the
    // rest of the test finds the row by it.
    ASSERT_TRUE(add.Open(nr, "Dach prüfen", "todo", kTask, "", 0, "Bitte anrufen"));
    EXPECT_EQ(add.Title, "Erinnerung anlegen");
    EXPECT_FALSE(nr.empty());
    EXPECT_FALSE(add.AddTextphraseVisible);
    EXPECT_EQ(add.UserNr, me.UserNr) << "the logged-in user when none is given";
    EXPECT_EQ(add.LeadMinutes, 5);
    EXPECT_FALSE(add.SignalPanelEnabled()) << "no date yet";
    add.Date = EncodeDate(2026, 5, 4);
    add.Time = EncodeTime(10, 0, 0);
    EXPECT_TRUE(add.SignalPanelEnabled());
    add.LeadMinutes = 0; // "Exakter Zeitpunkt"
    ASSERT_TRUE(add.Save());

    std::string again = nr;
    THLReminderEdit edit(me, C());
    ASSERT_TRUE(edit.Open(again, "", "", "", "", 0, ""));
    EXPECT_EQ(edit.Title, "Erinnerung bearbeiten");
    EXPECT_EQ(edit.Comment, "Bitte anrufen");
    // Date holds the whole days and Time the fraction, so their sum is the due moment.
    EXPECT_NEAR(edit.Date + edit.Time, EncodeDateTime(2026, 5, 4, 10, 0, 0), 1e-6);
    EXPECT_EQ(edit.LeadMinutes, 0);
    // A postponed reminder keeps its later time; a later due date moves it on.
    THLDBParams later;
    later.Add("nr", Variant(nr));
    later.Add("d", Variant::FromDateTime(EncodeDateTime(2026, 5, 4, 12, 0, 0)), TFieldType::ftDateTime);
    // Plays the postponing directly in the table: remind again at 12:00, two hours after the due
    // time.
    Exec("update reminders set date_remind_again = :d where reminder_nr = :nr", later);
    THLReminderEdit postponed(me, C());
    ASSERT_TRUE(postponed.Open(again, "", "", "", "", 0, ""));
    // An hour before 10:00 would be 09:00, earlier than the stored 12:00, so saving must leave
    // 12:00 alone.
    postponed.LeadMinutes = 60;
    ASSERT_TRUE(postponed.Save());
    THLObjectReminderDB stored(C());
    ASSERT_EQ(stored.ReadFromDB(nr), 0);
    EXPECT_NEAR(stored.fields.date_remind_again, EncodeDateTime(2026, 5, 4, 12, 0, 0), 1e-6);
    // Now 10:00 on 6 May less 60 minutes is 09:00 that day, later than the stored 12:00 of 4 May,
    // so the new time wins.
    postponed.Date = EncodeDate(2026, 5, 6);
    ASSERT_TRUE(postponed.Save());
    ASSERT_EQ(stored.ReadFromDB(nr), 0);
    EXPECT_NEAR(stored.fields.date_remind_again, EncodeDateTime(2026, 5, 6, 9, 0, 0), 1e-6);
    std::string missing = "{E0000000-0000-0000-0000-000000000099}";
    EXPECT_FALSE(THLReminderEdit(me, C()).Open(missing, "", "", "", "", 0, ""));

    // "Erinnerung bearbeiten" alone opens the dialog as well.
    const THLUserContext editor = LoginWithOwnRights(*C(), anna, {hlrights::EditReminder});
    THLReminderEdit edited(editor, C());
    ASSERT_TRUE(edited.Open(again, "", "", "", "", 0, ""));
    EXPECT_EQ(edited.Title, "Erinnerung bearbeiten");
    edited.LeadMinutes = 15;
    ASSERT_TRUE(edited.Save());
    ASSERT_EQ(stored.ReadFromDB(nr), 0);
    EXPECT_EQ(DateTimeToMinutes(stored.fields.leadtime), 15);
}

} // namespace hl::test::documents
