// labels: unit
#include "ui/qdDateTimeEditRules.h"

#include "core/HLClock.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Checks the typing help, the completion on leaving and the arrow keys of an edit for dates and
// times. An edit state of text, caret, selection length and a mark for proposed text passes
// through the rules, which change it in place. Typing runs the key rule and then the change rule;
// leaving runs the commit, which completes short input. Input that cannot be completed stays as
// typed, so that the user's text is not lost.
class DateTimeEditRules : public ::testing::Test {
protected:
    // Supplies the parts a user leaves out: a lone "5" becomes 05.12.2026 under this clock.
    ScopedFixedClock clock{UTCDateTimeToTimePoint(EncodeDateTime(2026, 12, 16, 10, 0, 0))};
};

// Types the characters into the state as the edit does: the key rule first, else an insertion at the caret
// followed by the change rule.
TqdEditState Type(TqdEditState s, const std::string& keys, TDataType type, bool allow24 = false) {
    // The state is passed by value, so each call works on its own copy, and every key starts from
    // what the key before it left behind.
    for (char k : keys) {
        // The cast keeps bytes above 127 positive where char is signed. If the rule returns true
        // it has already changed the state itself, and inserting the key as well would enter it
        // twice.
        if (HLDateTimeKeyPress(s, static_cast<unsigned char>(k), type, HLDateTimeMaxLength(type, true), allow24))
            continue;
        // The selection starts at the caret and goes first, as in a real edit. After "15" the
        // state is "15:00" with caret 3 and two characters selected, so a 3 gives "15:3" and not
        // "15:300".
        s.Text.erase(static_cast<std::size_t>(s.Caret), static_cast<std::size_t>(s.SelLength));
        s.Text.insert(static_cast<std::size_t>(s.Caret), 1, k);
        s.Caret += 1;
        s.SelLength = 0;
        // Must be reset before the change rule runs, because that rule may propose minutes and set
        // the mark again.
        s.Proposed = false;
        HLDateTimeAfterChange(s, type, HLDateTimeMaxLength(type, true));
    }
    return s;
}

// Rows without a fourth value expect no proposal to be pending. In "15." the separator key accepts
// the proposed minutes: the text stays "15:00", but the caret moves to the end and the selection
// is gone.
TEST_F(DateTimeEditRules, TypingATime) {
    struct Case {
        const char* keys;
        TqdEditState result;
    } cases[] = {
        {"1", {"1", 1, 0}},
        {"15", {"15:00", 3, 2, true}}, // the minutes are proposed, selected to be typed over
        {"93", {"93:00", 3, 2, true}},
        {"1530", {"15:30", 5, 0}},
        {"9:", {"09:", 3, 0}},
        {"9:5 ", {"09:05", 5, 0}},
        {"15:30", {"15:30", 5, 0}},
        {"25:70", {"25:70", 5, 0}}, // kept as typed, answered on leaving
        // keys the help does not expect and keys past the form's length go in as typed, to be answered
        {"x", {"x", 1, 0}},
        {"15a", {"15a", 3, 0}}, // a key that is no digit drops the proposed minutes with their separator
        {"1a", {"1a", 2, 0}},   // only two digits get the separator
        {"ab:cd", {"ab:cd", 5, 0}},
        {"a:", {"a:", 2, 0}},
        {"15.", {"15:00", 5, 0}},
        {"15:a", {"15:a", 4, 0}},
        {"153045", {"15:3045", 7, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Type({}, c.keys, dtTime), c.result) << c.keys;
}

// A separator key pads the part before it, so "1." becomes "01."; a space works as a separator
// too. Two digits get their separator without any such key.
TEST_F(DateTimeEditRules, TypingADate) {
    struct Case {
        const char* keys;
        const char* text;
    } cases[] = {
        {"1.", "01."},
        {"1.2.", "01.02."},
        {"12", "12."},
        {"1203", "12.03."},
        {"12032026", "12.03.2026"},
        {"1 2 26", "01.02.26"},
        // only two digits get the separator: any other key is kept as typed, to be answered
        {"1a2", "1a2"},
        {"abc", "abc"},
        {"12ab", "12.ab"},
        {"12.ab3", "12.ab3"},
        {"1.a", "01.a"},
        {"12.03.2026x", "12.03.2026x"}, // no key is dropped
        {"5.3.26x", "05.03.26x"},
        {"12.03.20266", "12.03.20266"},
    };
    for (const Case& c : cases) EXPECT_EQ(Type({}, c.keys, dtDate).Text, c.text) << c.keys;
    // Digits alone run through both parts: the space follows the year, the colon follows the hour.
    EXPECT_EQ(Type({}, "1612202614", dtDatetime).Text, "16.12.2026 14:");
}

TEST_F(DateTimeEditRules, BackspaceOverASeparator) {
    TqdEditState date{"12.03.", 6, 0};
    EXPECT_TRUE(HLDateTimeKeyPress(date, 8, dtDate, 10, false));
    // The digit before the separator goes along with it, so the key has a visible effect.
    EXPECT_EQ(date.Text, "12.0");
    TqdEditState time{"15:", 3, 0};
    EXPECT_TRUE(HLDateTimeKeyPress(time, 8, dtTime, 5, false));
    // In a time the whole hour goes with its colon.
    EXPECT_EQ(time.Text, "");
    TqdEditState plain{"15:3", 4, 0};
    EXPECT_FALSE(HLDateTimeKeyPress(plain, 8, dtTime, 5, false)); // an ordinary Backspace
}

TEST_F(DateTimeEditRules, Commit) {
    const TDateTime jan1 = EncodeDate(2026, 1, 1), dec31 = EncodeDate(2026, 12, 31);
    // The texts show which parts are filled in, and the limits take part only where min and max
    // differ.
    struct Case {
        TDataType type;
        const char* text;
        bool allow24;
        TDateTime min, max;
        const char* shown;
        const char* message;
    } cases[] = {
        {dtDate, "1.2.", false, 0, 0, "01.02.2026", ""},
        {dtDate, "1.2.99", false, 0, 0, "01.02.2099", ""},
        {dtDate, "5", false, 0, 0, "05.12.2026", ""},
        {dtDate, "31.2.2026", false, 0, 0, "31.2.2026", ""},
        // completing never changes what was typed: such a text stays, to be answered
        {dtDate, "31.4.26", false, 0, 0, "31.4.26", ""},
        {dtDate, "31.4.", false, 0, 0, "31.4.", ""},
        {dtDate, "5.13.", false, 0, 0, "5.13.", ""},
        {dtDate, "05.03.26x", false, 0, 0, "05.03.26x", ""},
        {dtDate, "12.03.20266", false, 0, 0, "12.03.20266", ""},
        {dtDate, "1.2.3.4", false, 0, 0, "1.2.3.4", ""},
        {dtDate, "0.3.26", false, 0, 0, "0.3.26", ""},
        {dtDate, "15.12.2025", false, jan1, dec31, "alt", "Der Wert darf nicht kleiner sein als 01.01.2026"},
        {dtDate, "1.1.2027", false, jan1, dec31, "alt", "Der Wert darf nicht größer sein als 31.12.2026"},
        {dtDate, "15.12.2025", false, jan1, jan1, "15.12.2025", ""}, // equal limits: no check
        {dtTime, "24:00", false, 0, 0, "24:00", ""},                 // no time of day: kept as typed, to be answered
        {dtTime, "25:70", false, 0, 0, "25:70", ""},
        {dtTime, "24:00", true, 0, 0, "24:00", ""},
        {dtTime, "12:75", false, 0, 0, "12:75", ""},
        {dtTime, "9:5", false, 0, 0, "09:05", ""},
        {dtDatetime, "01.02.2026 24:00", false, 0, 0, "01.02.2026 24:00", ""}, // no time of day: to be answered
        {dtDatetime, "01.02.2026 24:00", true, 0, 0, "01.02.2026 24:00", ""},
        {dtDatetime, "01.02.2026 25", true, 0, 0, "01.02.2026 25", ""},
        {dtDatetime, "5.3.26 9", false, 0, 0, "05.03.2026 09:00", ""},
        {dtDatetime, "31.4.26 9", false, 0, 0, "31.4.26 9", ""},
        {dtDatetime, "05.03.26x 9", false, 0, 0, "05.03.26x 9", ""},
    };
    for (const Case& c : cases) {
        // "alt" is the text the field held before. It comes back only when a limit is broken,
        // together with a message; unreadable input comes back unchanged and without one.
        const TqdDateTimeCommit r = HLDateTimeCommit(c.text, "alt", c.type, c.allow24, c.min, c.max);
        EXPECT_EQ(r.Text, c.shown) << c.text;
        EXPECT_EQ(r.Message, c.message) << c.text;
        EXPECT_FALSE(r.Cleared);
    }
    // Blanks alone count as empty: the commit reports a cleared field and not a bad date.
    EXPECT_TRUE(HLDateTimeCommit("  ", "alt", dtDate, false, 0, 0).Cleared);
}

// The same value runs through all the calls, so each step starts from the result of the one
// before. A time replaces only the time of day and a date only the day: 1 March 8:30 becomes 1
// March 15:45, then 2 April 15:45.
TEST_F(DateTimeEditRules, LiveParseKeepsTheOtherPart) {
    TDateTime value = EncodeDateTime(2026, 3, 1, 8, 30, 0);
    EXPECT_TRUE(HLDateTimeLiveParse("15:45", dtTime, true, value));
    EXPECT_DOUBLE_EQ(value, EncodeDateTime(2026, 3, 1, 15, 45, 0));
    EXPECT_TRUE(HLDateTimeLiveParse("02.04.2026", dtDate, true, value));
    EXPECT_DOUBLE_EQ(value, EncodeDateTime(2026, 4, 2, 15, 45, 0));
    // Remembered to show that a failed parse leaves the value untouched.
    const TDateTime before = value;
    EXPECT_FALSE(HLDateTimeLiveParse("31.2.2026", dtDate, true, value));
    EXPECT_FALSE(HLDateTimeLiveParse("15:", dtTime, true, value)); // too short
    EXPECT_DOUBLE_EQ(value, before);
    // the end of a day is the start of the next
    EXPECT_TRUE(HLDateTimeLiveParse("01.02.2026 24:00", dtDatetime, true, value));
    EXPECT_DOUBLE_EQ(value, EncodeDate(2026, 2, 2));
    // 24:00 is the only time accepted in hour 24.
    EXPECT_FALSE(HLDateTimeLiveParse("01.02.2026 24:30", dtDatetime, true, value));
    EXPECT_DOUBLE_EQ(value, EncodeDate(2026, 2, 2));
}

// A step changes just the field at the caret, wraps inside it without a carry and leaves that
// field selected: 15:59 becomes 15:00, not 16:00. A new month may shorten the day, so 31.01. goes
// to 28.02.; the year wraps from 2099 to 1900. An empty date steps from today.
TEST_F(DateTimeEditRules, SteppingTheFieldUnderTheCaret) {
    struct Case {
        TDataType type;
        TqdEditState start;
        TqdNavKey key;
        TqdEditState result;
    } cases[] = {
        {dtTime, {"", 0, 0}, nkUp, {"00:01", 3, 2}},
        {dtTime, {"", 0, 0}, nkDown, {"23:58", 3, 2}},
        {dtTime, {"15:30", 1, 0}, nkUp, {"16:30", 0, 2}},
        {dtTime, {"23:30", 0, 0}, nkUp, {"00:30", 0, 2}},
        {dtTime, {"15:59", 4, 0}, nkUp, {"15:00", 3, 2}},
        {dtTime, {"15:30", 3, 2}, nkLeft, {"15:30", 0, 2}},
        {dtTime, {"15:30", 0, 2}, nkRight, {"15:30", 3, 2}},
        {dtDate, {"31.01.2026", 4, 0}, nkUp, {"28.02.2026", 3, 2}},
        {dtDate, {"31.12.2026", 1, 0}, nkUp, {"01.12.2026", 0, 2}},
        {dtDate, {"15.06.2099", 7, 0}, nkUp, {"15.06.1900", 6, 4}},
        {dtDate, {"", 0, 0}, nkDown, {"15.12.2026", 0, 2}},
    };
    for (const Case& c : cases) {
        TqdEditState s = c.start;
        TDateTime value = 0;
        EXPECT_TRUE(HLDateTimeNavigate(s, c.key, false, c.type, true, HLDateTimeMaxLength(c.type, true), value));
        EXPECT_EQ(s, c.result) << c.start.Text << " key " << c.key;
    }
    TqdEditState noSelection{"15:30", 4, 0};
    TDateTime value = 0;
    // Without a selection Left is not handled here, which leaves the key to the edit's normal
    // caret movement.
    EXPECT_FALSE(HLDateTimeNavigate(noSelection, nkLeft, false, dtTime, true, 5, value));
    EXPECT_TRUE(HLDateTimeNavigate(noSelection, nkEnd, true, dtTime, true, 5, value));
    // The whole text is selected, although the caret stood at 4.
    EXPECT_EQ(noSelection.SelLength, 5);
}

TEST_F(DateTimeEditRules, ShownTextsAndLengths) {
    const TDateTime v = EncodeDateTime(2026, 12, 16, 9, 5, 0);
    EXPECT_EQ(HLDateTimeShowText(v, dtDate, true), "16.12.2026");
    EXPECT_EQ(HLDateTimeShowText(v, dtTime, true), "09:05");
    EXPECT_EQ(HLDateTimeShowText(v, dtDatetime, true), "16.12.2026 09:05");
    EXPECT_EQ(HLDateTimeMaxLength(dtTime, true), 5);
    EXPECT_EQ(HLDateTimeMaxLength(dtTime, false), 8);
    // 10 characters for the date, 1 for the space and 5 for hours and minutes.
    EXPECT_EQ(HLDateTimeMaxLength(dtDatetime, true), 16);
}

} // namespace
} // namespace hl
