// The reminder's lead-time texts and list, the choice of a list value, and the quick date choices across midnight
// and month ends.
#include "screens/documents/HLReminderButton.h"

#include "core/datefuncCalendar.h"

#include <gtest/gtest.h>

namespace hl {

TEST(ReminderButton, ListChoicesAndTexts) {
    EXPECT_EQ(HLReminderLeadTimeText(0), "Exakter Zeitpunkt");
    EXPECT_EQ(HLReminderLeadTimeText(30), "30 Minuten vorher");
    // Choosing, texts and list need neither connection nor user, so null is enough as long as
    // nothing is loaded or written.
    THLReminderButton b(nullptr, nullptr);
    b.ShowCaption = true;
    EXPECT_EQ(b.Caption(), "Aus");
    EXPECT_EQ(b.Glyph(true), "bmpButtonReminderBellOff_Modern");
    const std::vector<std::string> lines = b.ListLines();
    ASSERT_EQ(lines.size(), 12u);
    // With nothing chosen the fifth field is 1 on this line; after Choose("0") it is 1 on the line
    // of the exact time instead.
    EXPECT_EQ(lines[0], "< keine >;-1;1;-1;1;0");
    EXPECT_EQ(lines[1], "-");
    EXPECT_EQ(lines[2], "Exakter Zeitpunkt;0;1;-1;0;0");
    b.Choose("0");
    EXPECT_TRUE(b.active);
    EXPECT_EQ(b.Hint(), "Erinnerung\nExakter Zeitpunkt");
    EXPECT_EQ(b.Caption(), "An");
    EXPECT_EQ(b.Glyph(false), "bmpButtonReminderBell");
    EXPECT_EQ(b.ListLines()[2], "Exakter Zeitpunkt;0;1;-1;1;0");
    for (const char* off : {"-1", "x", "15x"}) {
        // Switched on first, so that each value has something to switch off. "15x" shows that the
        // whole text must be a number: reading only its leading digits would leave 15 minutes
        // active.
        b.Choose("15");
        b.Choose(off);
        EXPECT_FALSE(b.active) << off;
        EXPECT_EQ(b.leadtime, 0) << off;
    }
}

TEST(ReminderButton, QuickDateChoices) {
    const struct {
        TDateTime Now;
        int Index;
        TDateTime Date, Time;
    } cases[] = {
        // an hour after 23:30 is 00:30 of the next day, never earlier the same day
        {EncodeDateTime(2026, 3, 2, 23, 30, 0), 1, EncodeDate(2026, 3, 3), EncodeTime(0, 30, 0, 0)},
        {EncodeDateTime(2026, 3, 2, 9, 15, 0), 3, EncodeDate(2026, 3, 2), EncodeTime(15, 15, 0, 0)},
        {EncodeDateTime(2026, 12, 31, 20, 0, 0), 3, EncodeDate(2027, 1, 1), EncodeTime(2, 0, 0, 0)},
        {EncodeDateTime(2026, 3, 2, 22, 0, 0), 2, EncodeDate(2026, 3, 3), 0},
        {EncodeDateTime(2026, 3, 2, 9, 15, 0), 6, EncodeDate(2026, 3, 4), -1},
        {EncodeDateTime(2026, 1, 31, 8, 0, 0), 11, EncodeDate(2026, 2, 28), -1},
        {EncodeDateTime(2026, 11, 30, 8, 0, 0), 12, EncodeDate(2027, 2, 28), -1},
        {EncodeDateTime(2028, 2, 29, 8, 0, 0), 14, EncodeDate(2029, 2, 28), -1},
        {EncodeDateTime(2026, 3, 2, 8, 0, 0), 0, -1, -1},
    };
    // Both values start at -1, which makes an untouched one visible: index 6 sets only the date,
    // index 0 neither. A time of 0 is real, midnight: 22:00 with index 2 gives 00:00 of the next
    // day. Month choices stop at the last day, so 31 January becomes 28 February.
    for (const auto& c : cases) {
        TDateTime date = -1, time = -1;
        HLReminderApplyDateMode(c.Index, c.Now, date, time);
        EXPECT_NEAR(date, c.Date, 1e-6) << c.Index;
        EXPECT_NEAR(time, c.Time, 1e-6) << c.Index;
    }
    // Fifteen modes, so the valid indexes are 0 to 14; the table above goes up to the last one.
    EXPECT_EQ(HLReminderDateModes().size(), 15u);
}

} // namespace hl
