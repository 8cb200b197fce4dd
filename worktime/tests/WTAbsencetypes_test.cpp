// The absence-type tests that need no database: categories and their texts, the key tests, an empty cache.
#include "worktime/WTAbsencetypes.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Pins the category names and their case-insensitive reverse lookup, then shows that tests on
// fixed keys answer from an empty cache while the vacation test needs a category from it. The key
// tests share the global gWTAbsencetypeCache, which is freed midway and created again at the end
// so that later tests find one.
TEST(WTAbsencetypes, CategoryTexts) {
    const char* names[] = {"", "Urlaub", "Krank", "Sonderurlaub", "Fortbildung", "Zeitausgleich", "Kurzarbeit", ""};
    // Codes 0 and 7 share the empty text with the out-of-range -1, so an empty name does not
    // identify a code.
    for (int c = 0; c <= 7; ++c) EXPECT_EQ(GetAbsencetypeCategoryName(c), names[c]) << c;
    EXPECT_EQ(GetAbsencetypeCategoryName(-1), "");
    EXPECT_EQ(GetAbsencetypeCategoryByName("KRANK"), wtatcSick);
    EXPECT_EQ(GetAbsencetypeCategoryByName("kurzarbeit"), wtatcShortwork);
    EXPECT_EQ(GetAbsencetypeCategoryByName("Kurzarbeit ½"), wtatcNone);
    EXPECT_EQ(GetAbsencetypeCategoryByName(""), wtatcNone);
}

TEST(WTAbsencetypes, KeyTestsNeedNoCache) {
    gWTAbsencetypeCache.Create();
    EXPECT_TRUE(IsAbsencetypeHoliday(std::string(WTAbsencetypeFeiertagNr)));
    EXPECT_FALSE(IsAbsencetypeHoliday(std::string(WTAbsencetypeFeiertagHalfNr)));
    EXPECT_TRUE(IsAbsencetypeAnyHoliday(std::string(WTAbsencetypeFeiertagHalfNr)));
    EXPECT_TRUE(IsAbsencetypeZeitausgleich(std::string(WTAbsencetypeZeitausgleichNr)));
    EXPECT_TRUE(IsAbsencetypeProtected(std::string(WTAbsencetypeZeitausgleichNr)));
    EXPECT_TRUE(IsAbsencetypeVerfuegungstag(std::string(WTAbsencetypeVerfuegungstagNr)));
    EXPECT_TRUE(IsAbsencetypeShortwork(std::string(WTAbsencetypeKurzarbeitHalfNr)));
    EXPECT_FALSE(IsAbsencetypeShortwork("{2db225fd-085e-4839-9209-ec6f66bfaede}")) << "keys compare exactly";
    EXPECT_FALSE(IsAbsencetypeVacation(std::string(WTAbsencetypeUrlaubNr))) << "the empty cache knows no category";
    EXPECT_EQ(GetAbsencetypeName("", false), "< Keine >");
    gWTAbsencetypeCache.Free();
    // Same call as before Free: the placeholder depends on the cache existing, not on its holding
    // entries.
    EXPECT_EQ(GetAbsencetypeName("", false), "") << "no cache";
    gWTAbsencetypeCache.Create();
}

} // namespace
} // namespace hl
