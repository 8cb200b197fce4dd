/*
 * Checks the quick entry parsers, which look for a date, time, count, percentage or number of days
 * in a line of German text and can cut the match out of it. The fixture fixes the clock, the time
 * zone and the format settings, since words such as morgen and the weekday names depend on the
 * current day. The combined date and time parser is tested after the separate ones.
 */
#include "core/HLFuncsQuickEntry.h"

#include "core/HLException.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hl;

namespace {

// Today is Wednesday, 16 December 2026, 10:00 local time, with the German format settings.
class QuickEntry : public ::testing::Test {
protected:
    // fZone is declared first, so Berlin is already in force when the body turns 10:00 local time
    // into a time point. fFormats saves the old settings before the body replaces them.
    QuickEntry() : fZone("Europe/Berlin"), fFormats(FormatSettings()) {
        SetFormatSettings(TFormatSettings());
        Clock::SetFixed(LocalDateTimeToTimePoint(EncodeDateTime(2026, 12, 16, 10, 0, 0)));
    }
    // The body runs before the members are destroyed, so the clock and the formats go back while
    // the Berlin zone is still set.
    ~QuickEntry() override {
        Clock::Reset();
        SetFormatSettings(fFormats);
    }
    static TDateTime Today() { return EncodeDate(2026, 12, 16); }

private:
    hl::test::ScopedTimeZone fZone;
    TFormatSettings fFormats;
};

struct DateCase {
    std::string text;
    TDateTime expected; // 0: no date
    std::string rest;   // the text after cutting
};

TEST_F(QuickEntry, DateCases) {
    const TDateTime t = Today();
    const std::vector<DateCase> cases{
        {"Angebot schicken morgen", t + 1, "Angebot schicken "},
        {"Angebot schicken Morgen", t + 1, "Angebot schicken "},
        {"übermorgen anrufen", t + 2, " anrufen"},
        {"Gestern vergessen", t - 1, " vergessen"},
        {"heute erledigen", t, " erledigen"},
        {"Abgabe 24.12.", EncodeDate(2026, 12, 24), "Abgabe "},
        {"Abgabe 03.02.2027 fertig", EncodeDate(2027, 2, 3), "Abgabe  fertig"},
        {"Treffen Freitag", EncodeDate(2026, 12, 18), "Treffen"},
        {"Treffen Mittwoch", t, "Treffen"},
        {"Treffen montag früh", EncodeDate(2026, 12, 21), "Treffen früh"},
        // A long weekday name needs a blank before it; the short name then finds nothing either.
        {"Freitag Treffen", 0, "Freitag Treffen"},
        // The short name needs a letter or digit right after its dot.
        {"Treffen Fr.9 Uhr", EncodeDate(2026, 12, 18), "Treffen 9 Uhr"},
        {"Treffen Fr. 9 Uhr", 0, "Treffen Fr. 9 Uhr"},
        {"Bericht in 3 Tagen", t + 3, "Bericht "},
        {"Bericht in 2 Wochen", t + 14, "Bericht "},
        {"Bericht in 1 Woche", t + 7, "Bericht "},
        {"Morgen und morgen", t + 1, " und "},
        {"nichts davon", 0, "nichts davon"},
    };
    // The first call must leave the text as it was; the second must give the same date and also
    // cut the match.
    for (const auto& c : cases) {
        std::string kept = c.text;
        EXPECT_EQ(HLParseQuickEntryDate(kept, false), c.expected) << c.text;
        EXPECT_EQ(kept, c.text);
        std::string text = c.text;
        EXPECT_EQ(HLParseQuickEntryDate(text, true), c.expected) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

// The match is cut out before the date is converted, so a caller that catches the error already
// holds the shortened text.
TEST_F(QuickEntry, ImpossibleDateRaisesAfterCutting) {
    std::string text = "Abgabe 31.02.2027";
    EXPECT_THROW(HLParseQuickEntryDate(text, true), EConvertError);
    EXPECT_EQ(text, "Abgabe ");
}

struct TimeCase {
    std::string text;
    bool from; // the word "von" instead of "um"
    TDateTime expected;
    std::string rest;
};

TEST_F(QuickEntry, TimeCases) {
    const std::vector<TimeCase> cases{
        {"Termin um 9.15", false, EncodeTime(9, 15, 0), "Termin "},
        {"Termin um 14:30 heute", false, EncodeTime(14, 30, 0), "Termin  heute"},
        {"Termin 9 Uhr", false, EncodeTime(9, 0, 0), "Termin"},
        {"Termin um 23:59", false, EncodeTime(23, 59, 0), "Termin "},
        {"Termin ohne Zeit", false, 0, "Termin ohne Zeit"},
        {"Dienst von 8:00", true, EncodeTime(8, 0, 0), "Dienst "},
        {"Dienst von 7 Uhr", true, EncodeTime(7, 0, 0), "Dienst "},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        const TDateTime value = c.from ? HLParseQuickEntryTimeFrom(text, true) : HLParseQuickEntryTimeAt(text, true);
        // Times are fractions of a day (9:15 is about 0.3854), so they are compared within 1e-9
        // day, roughly 0.09 milliseconds.
        EXPECT_NEAR(value, c.expected, 1e-9) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

// A time without a date counts for today, and a date without a time means midnight. When both are
// missing the result is 0, not today. Unlike the separate parsers, the combined one also trims the
// blanks at the ends.
TEST_F(QuickEntry, DateTimeCombinesAndTrims) {
    const struct {
        std::string text;
        TDateTime expected;
        std::string rest;
    } cases[]{
        {"Angebot schicken morgen um 14:30", Today() + 1 + EncodeTime(14, 30, 0), "Angebot schicken"},
        {"Angebot schicken morgen", Today() + 1, "Angebot schicken"},
        {"  Anruf um 9.15", Today() + EncodeTime(9, 15, 0), "Anruf"},
        {"Anruf", 0, "Anruf"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_NEAR(HLParseQuickEntryDateTime(text, true), c.expected, 1e-9) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST_F(QuickEntry, CountPercentAndDays) {
    std::string text = "Kopien 3x drucken";
    EXPECT_EQ(HLParseQuickEntryCount(text, true), 3);
    // One of the two blanks around 3x remains, so the words stay apart.
    EXPECT_EQ(text, "Kopien drucken");
    text = "Kopien drucken";
    EXPECT_EQ(HLParseQuickEntryCount(text, true), 0);

    text = "Rabatt 12,5% gewährt";
    EXPECT_DOUBLE_EQ(HLParseQuickEntryPercent(text, true), 12.5);
    EXPECT_EQ(text, "Rabattgewährt"); // the blanks on both sides go with the match
    text = "fertig 10%";
    // With false the match is read but stays in the text.
    EXPECT_DOUBLE_EQ(HLParseQuickEntryPercent(text, false), 10.0);
    EXPECT_EQ(text, "fertig 10%");
    text = "ohne";
    EXPECT_EQ(HLParseQuickEntryPercent(text, true), 0.0);

    text = "Vorlauf 1 Tag dann 3 Tage Arbeit";
    // The last argument picks the match: 2 gives the 3 of "3 Tage", 1 and 0 both give the first
    // match, and 3 gives 0 because there are only two.
    EXPECT_EQ(HLParseQuickEntryDays(text, false, 2), 3);
    EXPECT_EQ(HLParseQuickEntryDays(text, false, 1), 1);
    EXPECT_EQ(HLParseQuickEntryDays(text, false, 0), 1);
    EXPECT_EQ(HLParseQuickEntryDays(text, false, 3), 0);
    // Cutting removes both matches with their blanks, although only the second one is returned.
    EXPECT_EQ(HLParseQuickEntryDays(text, true, 2), 3);
    EXPECT_EQ(text, "VorlaufdannArbeit");
}

} // namespace
