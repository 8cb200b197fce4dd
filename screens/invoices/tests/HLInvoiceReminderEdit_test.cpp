// The payment reminder dialog's enabling and colours by invoice, client, change and dates.
#include "screens/invoices/HLInvoiceReminderEdit.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// The state is worked out from the input alone, with today passed in, so fixed dates are enough
// and no clock or database is needed.
TEST(InvoiceReminderDialogState, FollowsInvoiceChangeAndDates) {
    const TDateTime today = EncodeDate(2026, 6, 10);
    // The input is invoice, client, changed, due date, date sent and today, with 0 for no date. OK
    // and Save need both an invoice and a change. The due date turns red once it is reached and
    // the reminder was sent: due today and sent 5 days ago is red, due yesterday but not sent is
    // not. A missing due date is an error and switches the bell off.
    const struct {
        const char* Name;
        THLReminderDialogInput In;
        bool Ok, Save, Preview, OpenInvoice, OpenClient, Red, Error, Bell;
    } cases[] = {
        {"nothing chosen", {false, false, false, 0, 0, today}, false, false, false, false, false, false, true, false},
        {"invoice, unchanged",
         {true, true, false, today + 3, today, today},
         false,
         false,
         true,
         true,
         true,
         false,
         false,
         true},
        {"invoice, changed", {true, true, true, today + 3, 0, today}, true, true, true, true, true, false, false, true},
        {"changed without invoice",
         {false, false, true, today + 3, 0, today},
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         true},
        {"due today and sent",
         {true, true, true, today, today - 5, today},
         true,
         true,
         true,
         true,
         true,
         true,
         false,
         true},
        {"overdue, not sent",
         {true, true, true, today - 1, 0, today},
         true,
         true,
         true,
         true,
         true,
         false,
         false,
         true},
        {"no due date", {true, false, true, 0, today, today}, true, true, true, true, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const THLReminderDialogState s = HLReminderDialogState(c.In);
        EXPECT_EQ(s.OkEnabled, c.Ok);
        EXPECT_EQ(s.SaveEnabled, c.Save);
        EXPECT_EQ(s.PreviewEnabled, c.Preview);
        EXPECT_EQ(s.OpenInvoiceEnabled, c.OpenInvoice);
        EXPECT_EQ(s.OpenClientEnabled, c.OpenClient);
        EXPECT_EQ(s.DueDateRed, c.Red);
        EXPECT_EQ(s.DueDateError, c.Error);
        EXPECT_EQ(s.ReminderBellEnabled, c.Bell);
        // PDF export is expected to be enabled in each case, even with nothing chosen.
        EXPECT_TRUE(s.PDFExportEnabled);
    }
}

// Levels outside 0 to 3 take the nearest end: 9 reads the fee of level4, and -1 the days of
// level1.
TEST(InvoiceReminderLevels, FeeAndDaysBySettingClamped) {
    TSysConfiguration s;
    // Only the first and the last level are set, as the calls below touch no other.
    s.invoicereminder_fee_level1 = Currency::FromInt(1);
    s.invoicereminder_fee_level4 = Currency::FromInt(4);
    s.invoicereminder_days_level1 = 14;
    s.invoicereminder_days_level4 = 3;
    EXPECT_EQ(HLReminderLevelFee(s, 0), Currency::FromInt(1));
    EXPECT_EQ(HLReminderLevelFee(s, 3), Currency::FromInt(4));
    EXPECT_EQ(HLReminderLevelFee(s, 9), Currency::FromInt(4));
    EXPECT_EQ(HLReminderLevelDays(s, -1), 14);
    EXPECT_EQ(HLReminderLevelDays(s, 3), 3);
}

} // namespace
} // namespace hl
