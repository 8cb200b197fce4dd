// The hunspell checker over a small dictionary beside the program: words in it (with an affix and beyond ASCII) are
// correct, others are not and get suggestions; a missing dictionary or a language name that is a path opens no checker.
#include "platform/spelling/HLSpellChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The user's own words: two checkers open on one folder (two windows or programs) keep each other's words, a new
// checker knows them all; a link where the list or its temporary file would be changes nothing behind it, and the
// list is the user's alone.
TEST(UserDictionary, TwoCheckersKeepEachOthersWordsAndNoLinkIsWrittenThrough) {
    char name[] = "/tmp/hlspellXXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::filesystem::path folder = name;
    const std::filesystem::path victim = folder / "victim.txt";
    { std::ofstream(victim) << "secret"; }
    std::filesystem::create_symlink(victim, folder / "CustomDictionary.txt.new");
    std::filesystem::create_symlink(victim, folder / "CustomDictionaryIgnore.txt");
    {
        THLUserDictionarySpellChecker a(nullptr, folder.string()), b(nullptr, folder.string());
        a.AddWord("Zeiterfassung");
        b.AddWord("Projektleiterin");
        a.AddWord("Stundenzettel");
        b.IgnoreWord("xyz");
        EXPECT_TRUE(b.Correct("Zeiterfassung")) << "b read the list again when it added its word";
    }
    const THLUserDictionarySpellChecker later(nullptr, folder.string());
    for (const char* word : {"Zeiterfassung", "Projektleiterin", "Stundenzettel", "xyz"})
        EXPECT_TRUE(later.Correct(word)) << word;
    EXPECT_EQ(ReadAll(folder / "CustomDictionary.txt"), "Zeiterfassung\r\nProjektleiterin\r\nStundenzettel\r\n");
    EXPECT_EQ(ReadAll(victim), "secret");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "CustomDictionaryIgnore.txt"));
    const auto perms = std::filesystem::status(folder / "CustomDictionary.txt").permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // no temporary file is left
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += !entry.is_symlink() && entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3); // the two lists and the victim (the planted link stays as it was)
    std::filesystem::remove_all(folder);
}

} // namespace

} // namespace hl
