// The rules of the day entry list: the cell texts, the editable cells, the check of edited texts with their
// messages, and the overlap marking with the rows' colours.
#include "screens/prices/HLPricetableDaysRules.h"

#include "core/HLDateTime.h"
#include "core/qdGraphicFuncs.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// An entry from weekdays and times in hours (24 the end of the day).
TPricetableDayRec Day(const char* nr, int from, int till, double fromHour, double tillHour, bool active = true) {
    TPricetableDayRec r;
    r.Pricetableday_Nr = nr;
    r.weekday_start = from;
    r.weekday_end = till;
    // Times are fractions of a day: 18 hours become 0.75 and 24 become 1.0, which keeps the end of
    // the day apart from midnight at its start.
    r.date_fromtime = fromHour / 24.0;
    r.date_tilltime = tillHour / 24.0;
    r.factor = 1;
    r.active = active;
    return r;
}

// Walks through the columns of one ordinary row and then looks at a holiday row, which is marked
// by weekday 0.
TEST(PricetableDays, CellTextsAndEditableCells) {
    TPricetableDayRec r = Day("{1}", 1, 5, 0, 24);
    r.factor = 1.5f;
    r.date_created = EncodeDate(2026, 3, 5);
    // Indexed by the column number, so the order here must be that of the column constants, with
    // the first weekday as 0. A new column before the creation date needs its text at the same
    // place.
    const char* texts[] = {"Mo.", "Fr.", "00:00", "24:00", "1,50", "J", "05.03.2026"};
    for (int c = hlptdcWeekdayStart; c <= hlptdcDateCreated; ++c) {
        EXPECT_EQ(HLPricetableDayCellText(r, c), texts[c]) << c;
        // In a list that may be edited, each cell of an ordinary row is open except the creation
        // date; the read-only flag in the next check closes them all.
        EXPECT_EQ(HLPricetableDayEditable(r, c, false), c != hlptdcDateCreated) << c;
        EXPECT_FALSE(HLPricetableDayEditable(r, c, true)) << "read-only list, column " << c;
    }
    const TPricetableDayRec holiday = Day("{2}", 0, 0, 0, 24, false);
    EXPECT_EQ(HLPricetableDayCellText(holiday, hlptdcWeekdayStart), "Feiertag");
    EXPECT_EQ(HLPricetableDayCellText(holiday, hlptdcActive), "N");
    EXPECT_EQ(HLPricetableDayCellText(Day("{3}", 1, 1, 0, 24), hlptdcDateCreated), "");
    EXPECT_FALSE(HLPricetableDayEditable(holiday, hlptdcFactor, false)) << "holiday rows are read-only";
}

TEST(PricetableDays, EditedTexts) {
    // The cases fix the borders of what is accepted. An end equal to the start (06:00) passes, an
    // earlier one (05:00) does not; 24:00 is valid as an end but not as a start. Times may be
    // typed without the colon, so 1730 becomes 17:30, while 0875 fails on its 75 minutes. A factor
    // takes two decimals but not three, and zero is refused. A trailing line break is dropped from
    // a weekday.
    const struct {
        int Column;
        const char* Text;
        const char* Message;
        const char* Shown; // the cell's text afterwards
    } cases[] = {
        {hlptdcWeekdayStart, "Mi.", "", "Mi."},
        {hlptdcWeekdayEnd, "So.\r\n", "", "So."},
        {hlptdcWeekdayEnd, "Xy", "\"Xy\" ist kein bekannter Wochentag.", "Fr."},
        {hlptdcWeekdayStart, "1.200,50", "\"1.200,50\" ist kein bekannter Wochentag.", "Mo."},
        {hlptdcActive, "1.200,50", "\"1.200,50\": bitte geben Sie J oder N ein.", "J"},
        {hlptdcFromTime, "08:30", "", "08:30"},
        {hlptdcFromTime, "acht", "\"acht\" ist keine gültige Uhrzeit.", "06:00"},
        {hlptdcFromTime, "20:00", "Die Anfangszeit muss vor der Endezeit liegen!", "06:00"},
        {hlptdcTillTime, "24:00", "", "24:00"},
        {hlptdcTillTime, "25:00", "\"25:00\" ist keine gültige Uhrzeit.", "18:00"},
        {hlptdcTillTime, "05:00", "Die Anfangszeit muss vor der Endezeit liegen!", "18:00"},
        {hlptdcTillTime, "06:00", "", "06:00"},
        {hlptdcFactor, "1,25", "", "1,25"},
        {hlptdcFactor, "viel", "\"viel\" ist keine gültige Zahl.", "1,00"},
        {hlptdcFactor, "0", "Sie können hier keinen negativen Faktor eingeben.", "1,00"},
        {hlptdcActive, "n", "", "N"},
        {hlptdcActive, "j", "", "J"},
        {hlptdcFromTime, "25:70", "\"25:70\" ist keine gültige Uhrzeit.", "06:00"},
        {hlptdcFromTime, "0875", "\"0875\" ist keine gültige Uhrzeit.", "06:00"},
        {hlptdcFromTime, "", "\"\" ist keine gültige Uhrzeit.", "06:00"},
        {hlptdcFromTime, "24:00", "\"24:00\" ist keine gültige Uhrzeit.", "06:00"},
        {hlptdcTillTime, "1730", "", "17:30"},
        {hlptdcFactor, "1,255", "\"1,255\" ist keine gültige Zahl.", "1,00"},
    };
    for (const auto& c : cases) {
        // A fresh row for each case, Monday to Friday from 06:00 to 18:00, because an accepted
        // text changes the row. A refused one must leave it alone, which is why those cases expect
        // the starting values in Shown.
        TPricetableDayRec r = Day("{1}", 1, 5, 6, 18);
        EXPECT_EQ(HLPricetableDayAcceptText(r, c.Column, c.Text), c.Message) << c.Text;
        EXPECT_EQ(HLPricetableDayCellText(r, c.Column), c.Shown) << c.Text;
    }
}

// The mark is not symmetric: in the first case both rows share Wednesday from 20:00 to 22:00, yet
// just the narrower one is marked. Rows over the same weekdays mark each other.
TEST(PricetableDays, OverlapsAndColours) {
    const struct {
        const char* Name;
        std::vector<TPricetableDayRec> Rows;
        std::vector<bool> Overlapping;
    } cases[] = {
        {"a range inside another is marked, the enclosing one not",
         {Day("{1}", 1, 5, 18, 22), Day("{2}", 3, 3, 20, 23)},
         {false, true}},
        {"adjacent times do not overlap", {Day("{1}", 1, 5, 6, 18), Day("{2}", 1, 5, 18, 22)}, {false, false}},
        {"other days do not overlap", {Day("{1}", 1, 3, 0, 24), Day("{2}", 4, 5, 0, 24)}, {false, false}},
        {"the same range marks both", {Day("{1}", 1, 5, 8, 12), Day("{2}", 1, 5, 10, 14)}, {true, true}},
    };
    for (const auto& c : cases) {
        // The recount writes its marks into the rows, so it works on a copy of the constant case.
        std::vector<TPricetableDayRec> rows = c.Rows;
        HLPricetableDaysRecount(rows);
        std::vector<bool> marked;
        for (const auto& r : rows) marked.push_back(r.isoverlapping);
        EXPECT_EQ(marked, c.Overlapping) << c.Name;
    }
    // One row is changed step by step, so each expectation builds on the flags set before it.
    TPricetableDayRec r = Day("{1}", 1, 5, 0, 24);
    EXPECT_EQ(HLPricetableDayColor(r), clDefault);
    r.active = false;
    EXPECT_EQ(HLPricetableDayColor(r), clGray);
    r.isoverlapping = true;
    EXPECT_EQ(HLPricetableDayColor(r), kHLPricetableDayOverlapColor) << "red wins";
    // This holiday is active, so the grey comes from its weekday 0 and not from the inactive flag.
    EXPECT_EQ(HLPricetableDayColor(Day("{2}", 0, 0, 0, 24)), clGray) << "holiday";
}

} // namespace
} // namespace hl
