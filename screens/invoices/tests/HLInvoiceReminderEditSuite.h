/*
 * Runs the reminder editing on a real database, with two invoices alike except for their number,
 * so that an effect on the wrong one shows. SetUp writes the rows, starts the program on them and
 * stores four reminder levels with different days and fees. The tests then drive a
 * THLInvoiceReminderEdit through InitNew or Open, changes to its record, and Save, and read the
 * tables back with Value. The suite is parameterised and holds no instantiation, so it runs for
 * the database kinds that an including source names.
 */
#pragma once
// The payment reminder rules on a database: the next level counts only live reminders and stops at the last one;
// a new reminder takes the level's fee, due date and the invoice's currency; the invoice's amounts; a level chosen
// changes the fee but not the due date; the save without a due date writes nothing, a save writes the reminder and
// marks its invoice; an opened reminder is unchanged until edited.
#include "screens/invoices/HLInvoiceReminderEdit.h"

#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::reminderedit {

using patchlevel::Id;

// kInvoice gets the reminders under test; kOther is there to stay untouched.
const std::string kClient = Id(20), kInvoice = Id(10), kOther = Id(11), kUser = Id(1);

// Holds the started program, the acting user and a counter for reminder keys. The settings are
// reachable through Sys() only after SetUp has started the program.
class InvoiceReminderEditDB : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // The base may have skipped or failed, and then there is no database to write to.
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder(C()).User().Key(kUser).FirstName("Anna").Insert();
        TDataBuilder(C()).Client().Key(kClient).Name("Kunde AG").Number(1).Insert();
        for (const std::string& nr : {kInvoice, kOther})
            TDataBuilder(C())
                .Invoice(kClient)
                .Key(nr)
                .Number(nr == kInvoice ? "RE-1" : "RE-2")
                .Set({{"total", Currency::FromInt(100)},
                      {"vat", Currency::FromInt(19)},
                      {"payment_received", Currency::FromInt(50)},
                      {"date_due", Variant::FromDateTime(EncodeDate(2026, 3, 16))},
                      {"currency_lcid", 2055}})
                .Insert();
        Commit();
        C()->HLUserNr = kUser;
        // the program started on the database; the reminder levels as its settings dialog writes them
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) {
            // No two levels share a value, so a wrong level shows in the check. The record counts
            // levels from 0 and the settings from 1: reminderlevel 2 reads level3, which is 7 days
            // and a fee of 10.
            const int days[] = {14, 10, 7, 5};
            const double fees[] = {0, 5, 10, 25};
            s.invoicereminder_days_level1 = days[0];
            s.invoicereminder_days_level2 = days[1];
            s.invoicereminder_days_level3 = days[2];
            s.invoicereminder_days_level4 = days[3];
            s.invoicereminder_fee_level1 = Currency::FromDouble(fees[0]);
            s.invoicereminder_fee_level2 = Currency::FromDouble(fees[1]);
            s.invoicereminder_fee_level3 = Currency::FromDouble(fees[2]);
            s.invoicereminder_fee_level4 = Currency::FromDouble(fees[3]);
            s.invoicereminder_template = "HL_REMINDER";
        });
        fUser = fStart->Context(kUser).User.Context(); // Anna, in no rights group
    }
    void TearDown() override {
        // The program was started on the base's connection, so it goes before the base gives that
        // up.
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The system settings the program read.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    // Inserts a reminder row directly, past the rules under test. The key counts on from Id(500)
    // and is not set back when a test empties the table, so it never repeats within a test.
    void AddReminder(int level, bool deleted, const std::string& invoice = kInvoice) {
        auto row = TDataBuilder(C()).Row("invoicereminders", "invoicereminder_nr");
        row.Key(Id(500 + fReminders++)).Set({{"invoice_nr", invoice}, {"reminderlevel", level}});
        // A deleted reminder keeps its row and only carries a date in storniert.
        if (deleted) row.Set("storniert", Variant::FromDateTime(EncodeDate(2026, 4, 1)));
        row.Insert();
    }
    std::string Value(const std::string& sql, const std::string& nr) {
        THLDBQueryPtr q = HLDBOpenSql(C(), sql, THLDBParams::Texts({{"nr", nr}}), false);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string("<none>");
    }
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
    int fReminders = 0;
};

// Each case lists the reminders that exist and the level expected next. InitNew must come to the
// same level as HLNextReminderLevel and take fee and days from it.
TEST_P(InvoiceReminderEditDB, NextLevelCountsLiveRemindersUpToTheLast) {
    const struct {
        const char* Name;
        std::vector<std::pair<int, bool>> Existing; // level, deleted
        int Expected;
    } cases[] = {
        {"first reminder", {}, 0},
        {"after the friendly one", {{0, false}}, 1},
        {"a deleted one does not count", {{0, false}, {1, true}}, 1},
        {"only deleted ones", {{2, true}}, 0},
        {"the fourth", {{0, false}, {1, false}, {2, false}}, 3},
        {"and every later one", {{0, false}, {1, false}, {2, false}, {3, false}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(HLDBExecSql(C(), "delete from invoicereminders", false));
        // If it were counted, this level 2 reminder would turn the expected 0 of the first case
        // into 3.
        AddReminder(2, false, kOther); // another invoice's reminder counts nowhere
        for (const auto& [level, deleted] : c.Existing) AddReminder(level, deleted);
        EXPECT_EQ(HLNextReminderLevel(*C(), kInvoice), c.Expected);
        THLInvoiceReminderEdit edit(*C(), fUser, Sys());
        edit.InitNew(kInvoice);
        EXPECT_EQ(edit.Record().reminderlevel, c.Expected);
        EXPECT_EQ(edit.Record().reminderfee, HLReminderLevelFee(Sys(), c.Expected));
        // The due date is today plus the level's days, for example today plus 10 for level 1.
        EXPECT_EQ(DateOf(edit.Record().date_due), DateOf(Date()) + HLReminderLevelDays(Sys(), c.Expected));
    }
}

TEST_P(InvoiceReminderEditDB, NewReminderTakesTheInvoiceAndTheLevelOnlyChangesTheFee) {
    THLInvoiceReminderEdit edit(*C(), fUser, Sys());
    edit.InitNew(kInvoice);
    // A reference into the edit object, so the checks after ChooseLevel see the changed values.
    const THLInvoiceReminderData& r = edit.Record();
    // A GUID in its text form has 36 characters, and the braces make it 38.
    EXPECT_EQ(r.invoicereminder_nr.size(), 38u);
    EXPECT_EQ(r.reminderlevel, 0);
    EXPECT_EQ(DateOf(r.date_due), DateOf(Date()) + 14);
    EXPECT_EQ(DateOf(r.date_sent), DateOf(Date()));
    EXPECT_EQ(r.templatename, "HL_REMINDER");
    EXPECT_EQ(r.currency_lcid, 2055);
    EXPECT_EQ(r.creator_nr, kUser);
    const THLReminderInvoiceFacts& f = edit.Invoice();
    EXPECT_TRUE(f.Found);
    EXPECT_EQ(f.ClientName, "Kunde AG");
    // The amount is total plus VAT, 100 + 19 = 119, and after the 50 received 69 are open.
    EXPECT_EQ(f.Amount(), Currency::FromInt(119));
    EXPECT_EQ(f.Received, Currency::FromInt(50));
    EXPECT_EQ(f.Open(), Currency::FromInt(69));
    EXPECT_EQ(DateOf(f.DueDate), EncodeDate(2026, 3, 16));

    const TDateTime due = r.date_due;
    // Level 2 has a fee of 10 and would have 7 days, but the due date stays at the 14 days of the
    // first level.
    edit.ChooseLevel(2);
    EXPECT_EQ(r.reminderfee, Currency::FromInt(10));
    EXPECT_EQ(r.date_due, due);
    // A level beyond the last one is cut to 3, which brings the fee of 25.
    edit.ChooseLevel(7);
    EXPECT_EQ(r.reminderlevel, 3);
    EXPECT_EQ(r.reminderfee, Currency::FromInt(25));
}

TEST_P(InvoiceReminderEditDB, SaveNeedsADueDateAndMarksTheInvoice) {
    THLInvoiceReminderEdit edit(*C(), fUser, Sys());
    edit.InitNew(kInvoice);
    // A date of 0 stands for no date.
    edit.Record().date_due = 0;
    EXPECT_EQ(edit.Save(), THLReminderSaveResult::NoDueDate);
    EXPECT_EQ(Value("select count(*) from invoicereminders where invoice_nr = :nr", kInvoice), "0");
    // The refused save must leave the invoice alone too, not just the reminder table.
    EXPECT_EQ(Value("select invoicereminder_nr from invoices where invoice_nr = :nr", kInvoice), "");

    // The same edit object is used again after the refusal; its record is still there to be
    // completed.
    edit.Record().date_due = EncodeDate(2026, 5, 4);
    edit.Record().comment = "Bitte zahlen";
    // A fee set by hand is saved as it is and not replaced by the level's fee, which is 0 here.
    edit.Record().reminderfee = Currency::FromDouble(2.5);
    ASSERT_EQ(edit.Save(), THLReminderSaveResult::Saved);
    const std::string nr = edit.Record().invoicereminder_nr;
    EXPECT_FALSE(edit.IsModified());
    EXPECT_EQ(Value("select comment from invoicereminders where invoicereminder_nr = :nr", nr), "Bitte zahlen");
    // The invoice points to its new reminder and gets a reminder date; the other invoice keeps its
    // empty field.
    EXPECT_EQ(Value("select invoicereminder_nr from invoices where invoice_nr = :nr", kInvoice), nr);
    EXPECT_NE(Value("select date_reminder from invoices where invoice_nr = :nr", kInvoice), "");
    EXPECT_EQ(Value("select invoicereminder_nr from invoices where invoice_nr = :nr", kOther), "");

    // A second object shows what the database holds and not what the first one still has in
    // memory.
    THLInvoiceReminderEdit opened(*C(), fUser, Sys());
    ASSERT_TRUE(opened.Open(nr));
    EXPECT_FALSE(opened.IsModified());
    EXPECT_EQ(opened.Record().comment, "Bitte zahlen");
    EXPECT_EQ(opened.Record().reminderfee, Currency::FromDouble(2.5));
    EXPECT_EQ(opened.Invoice().InvoiceNumber, "RE-1");
    // Writing to the record is enough to make the edit count as modified; no further call is
    // needed.
    opened.Record().comment = "Zweiter Text";
    EXPECT_TRUE(opened.IsModified());
    // A key without a row gives false.
    EXPECT_FALSE(opened.Open(Id(999)));
}

} // namespace hl::test::reminderedit
