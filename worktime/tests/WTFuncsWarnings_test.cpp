// The stored form, classes, image index and texts of the warnings of a day, and the other enumeration texts.
#include "worktime/WTFuncsWarnings.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Converts sets of warnings to their stored number lists and back, and checks their classes,
// images and texts. The first table writes a set and reads the result again, so both directions
// are tied together; the next tests give the reader untidy text and numbers beyond the known
// types. The text functions write into a string passed in, and the tests reuse one string to show
// whether an old value is cleared or kept.
TEST(WTFuncsWarnings, SetsOfWarnings) {
    struct Case {
        TWTWarningTypes set;
        const char* tags;
        bool error, warning, info;
        // An error beside a warning gives 198, an error beside an info 200. A holiday gives -1
        // even with an info in the set, and the empty set shares 174 with a set of infos.
        int image;
    };
    const Case cases[] = {
        {{}, "", false, false, false, 174},
        {{wtwtCoreTimeStart, wtwtNotStampedOut}, "0;15", true, true, false, 198},
        {{wtwtHoliday, wtwtExtraChargeHolidayWeekend}, "14;20", false, false, true, -1},
        {{wtwtExtraChargeLate, wtwtNotStampedAtAll}, "16;19", true, false, true, 200},
        {{wtwtCoreTimeStart, wtwtBreakTimeToLow, wtwtNotStampedOut}, "0;11;15", true, true, false, 198},
        {{wtwtSickWithoutDoctor, wtwtSickDoctorLater}, "13;23", false, false, true, 174},
        {{wtwtHolidayHalfday}, "24", false, false, false, -1},
    };
    for (const Case& c : cases) {
        std::string tags;
        WTWarningsToTags(c.set, tags);
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(WTTagsToWarnings(tags), c.set) << c.tags;
        EXPECT_EQ(WTWarningsContainError(c.set), c.error) << c.tags;
        EXPECT_EQ(WTWarningsContainWarning(c.set), c.warning) << c.tags;
        EXPECT_EQ(WTWarningsContainInfo(c.set), c.info) << c.tags;
        EXPECT_EQ(WTGetWarningsImageIndex(c.set), c.image) << c.tags;
    }
}

TEST(WTFuncsWarnings, StoredTextsAreReadTolerantly) {
    struct Case {
        const char* text;
        TWTWarningTypes expected;
    };
    // A bad part costs only itself: empty, non-numeric and overlarge entries are skipped and the
    // numbers after them are still read. Blanks around a number do no harm.
    const Case cases[] = {
        {"15; 16", {wtwtNotStampedOut, wtwtNotStampedAtAll}},
        {"15;;16", {wtwtNotStampedOut, wtwtNotStampedAtAll}},
        {"15;x;16;", {wtwtNotStampedOut, wtwtNotStampedAtAll}},
        {"", {}},
        {" 3 ", {wtwtFrameTimeEnd}},
        {"99999999999999;2", {wtwtFrameTimeStart}},
        {"31", TWTWarningTypes::FromBits(1u << 31)},
        {"32;256", {wtwtCoreTimeStart}}, // a one-byte type: 256 counts as 0, 32 is no member
    };
    for (const Case& c : cases) EXPECT_EQ(WTTagsToWarnings(c.text), c.expected) << '"' << c.text << '"';
}

TEST(WTFuncsWarnings, MembersAbove24AreIgnored) {
    // Both bits are in the set, as the reader accepts numbers up to 31, but the writers leave them
    // out. Reading and writing again would therefore lose them.
    const TWTWarningTypes s = WTTagsToWarnings("25;31");
    // The preset "x" proves that the functions clear the strings rather than leave them alone.
    std::string text = "x", tags = "x";
    WTGetWarningsText(s, text);
    WTWarningsToTags(s, tags);
    EXPECT_EQ(text, "");
    EXPECT_EQ(tags, "");
    EXPECT_EQ(WTGetWarningsImageIndex(s), 174);
    EXPECT_FALSE(WTWarningTypeIsInfo(25));
}

TEST(WTFuncsWarnings, Texts) {
    std::string text;
    WTGetWarningsText({wtwtCoreTimeStart, wtwtHolidayHalfday}, text);
    EXPECT_EQ(text, "Kernzeitanfang, Feiertag ½");
    WTGetWarningTypeText(wtwtBreakTimeToLow, text);
    EXPECT_EQ(text, "Gesetzliche Pflichtpause nicht erreicht");
    WTGetWarningTypeText(25, text);
    EXPECT_EQ(text, "");
    // Plain work time has no text, so the warning text from before must be cleared.
    WTGetStampModeText(wtsmWorktime, text);
    EXPECT_EQ(text, "");
    WTGetStampModeText(wtsmDienstgang, text);
    EXPECT_EQ(text, "Dienstgang");
    WTGetStampDeviceText(wtsdManualEntry, text);
    EXPECT_EQ(text, "Nachtrag");
    WTGetCuthoursModeText(wtcm6month, text);
    EXPECT_EQ(text, "Halbjahr");
    WTGetNotifyhoursModeText(wtnmManagementHint, text);
    EXPECT_EQ(text, "Hinweis an Verwaltung");
    WTGetApprovalstateText(wtwtasAccounted, text);
    EXPECT_EQ(text, "Abgeschlossen");
    WTGetApprovalstateText(9, text);
    EXPECT_EQ(text, "");
    WTGetOvertimeAccounttypeName(wtotGleitzeit, text);
    EXPECT_EQ(text, "Gleitzeit");
    WTGetVacationaccountTypeText(wtvaDays, text);
    EXPECT_EQ(text, "Tage");
    // The flag decides whether the unknown state is named or left blank.
    WTGetPresenceStateText(wtpsUnknown, false, text);
    EXPECT_EQ(text, "");
    WTGetPresenceStateText(wtpsUnknown, true, text);
    EXPECT_EQ(text, "unbekannt");
    // An unknown number behaves differently here: the old text is kept, whereas the approval state
    // 9 above cleared it. A caller has to preset the string.
    text = "bleibt";
    WTGetPresenceStateText(7, true, text);
    EXPECT_EQ(text, "bleibt");
}

TEST(WTFuncsWarnings, ClassesOfEveryType) {
    for (int t = 0; t <= WTWarningTypeLast; ++t) {
        // The three answers add up as 0 or 1 each, so a sum of 1 proves that the classes do not
        // overlap and leave no gap. The two holiday types belong to none.
        const int classes = WTWarningTypeIsError(t) + WTWarningTypeIsWarning(t) + WTWarningTypeIsInfo(t);
        EXPECT_EQ(classes, (t == wtwtHoliday || t == wtwtHolidayHalfday) ? 0 : 1) << t;
    }
    EXPECT_EQ(WTGetWarningTypeImageIndex(wtwtHasNoEmployment), 200);
    EXPECT_EQ(WTGetWarningTypeImageIndex(wtwtWorksOnVacation), 198);
    EXPECT_EQ(WTGetWarningTypeImageIndex(wtwtExtraChargeLate), 174);
    EXPECT_EQ(WTGetWarningTypeImageIndex(wtwtHoliday), -1);
}

} // namespace
} // namespace hl
