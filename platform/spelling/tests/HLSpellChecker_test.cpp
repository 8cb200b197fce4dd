// The hunspell checker over a small dictionary beside the program: words in it (with an affix and beyond ASCII) are
// correct, others are not and get suggestions; a missing dictionary or a language name that is a path opens no checker.
#include "platform/spelling/HLSpellChecker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hl {

namespace {

const std::string kFixtures = HL_SPELLING_FIXTURES;

TEST(SpellChecker, WordsOfTheDictionary) {
    const auto checker = HLOpenSpellChecker(kFixtures, "de_TEST");
    ASSERT_NE(checker, nullptr);
    const struct {
        const char* Word;
        bool Correct;
    } cases[] = {{"Dach", true},  {"Dache", true},   {"Fenster", true}, {"Maß", true},   {"Tür", true},
                 {"Dahc", false}, {"Fenstr", false}, {"Mass", false},   {"Tuer", false}, {"Ziegle", false}};
    for (const auto& c : cases) EXPECT_EQ(checker->Correct(c.Word), c.Correct) << c.Word;
    const std::vector<std::string> near = checker->Suggestions("Fenstr");
    EXPECT_NE(std::ranges::find(near, "Fenster"), near.end());
}

TEST(SpellChecker, OpeningTheDictionaryOfALanguage) {
    EXPECT_EQ(HLOpenHunspellChecker(kFixtures + "/none.aff", kFixtures + "/none.dic"), nullptr);
    EXPECT_EQ(HLOpenSpellChecker("", "../de_DE"), nullptr);
    EXPECT_EQ(HLOpenSpellChecker("", ""), nullptr);
    EXPECT_EQ(HLOpenSpellChecker("", "xx_NONE"), nullptr);
    EXPECT_NE(HLOpenHunspellChecker(kFixtures + "/Dictionaries/de_TEST.aff", kFixtures + "/Dictionaries/de_TEST.dic"),
              nullptr);
}

} // namespace

} // namespace hl
