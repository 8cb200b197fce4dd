#pragma once
// Spell checking: the checker the editors ask whether a word is spelled right and what it could be instead, and the
// checker over a hunspell dictionary (the .aff and .dic files of one language, UTF-8).
#include <memory>
#include <string>
#include <vector>

namespace hl {

class IHLSpellChecker {
public:
    virtual ~IHLSpellChecker() = default;
    // The word (UTF-8) is in the dictionary.
    virtual bool Correct(const std::string& word) const = 0;
    // Words of the dictionary near the word, best first.
    virtual std::vector<std::string> Suggestions(const std::string& word) const = 0;
    // The word taken into the user's own dictionary, or ignored from now on; a checker without a dictionary of the
    // user's keeps neither.
    virtual void AddWord(const std::string& word) { (void)word; }
    virtual void IgnoreWord(const std::string& word) { (void)word; }
};

// The checker over the dictionary's two files; null when either cannot be read.
std::unique_ptr<IHLSpellChecker> HLOpenHunspellChecker(const std::string& affFile, const std::string& dicFile);
// The checker of the language ("de_DE"): its dictionary from the folder "Dictionaries" beside the program when it is
// there, else from the system's dictionaries (/usr/share/hunspell); null when none is installed.
std::unique_ptr<IHLSpellChecker> HLOpenSpellChecker(const std::string& programFolder,
                                                    const std::string& language = "de_DE");

// The user's own words in front of a checker: the words he added ("CustomDictionary.txt") and those he chose to
// ignore ("CustomDictionaryIgnore.txt") in the folder, one a line (UTF-8). Both files are read when the checker is
// made and written again whenever a word is added, so the words stay across runs; the folder is made when missing.
// A new word is added to what the file holds at that moment (two open checkers keep each other's words); the file
// is replaced by a new one of the user's alone, never written through a link. A file that cannot be written keeps
// its words for this run.
class THLUserDictionarySpellChecker : public IHLSpellChecker {
public:
    THLUserDictionarySpellChecker(std::shared_ptr<IHLSpellChecker> base, std::string folder);
    bool Correct(const std::string& word) const override;
    std::vector<std::string> Suggestions(const std::string& word) const override;
    void AddWord(const std::string& word) override;
    void IgnoreWord(const std::string& word) override;
    const std::string& DictionaryFile() const { return fDictionaryFile; }
    const std::string& IgnoreFile() const { return fIgnoreFile; }

private:
    std::shared_ptr<IHLSpellChecker> fBase;
    std::string fDictionaryFile, fIgnoreFile;
    std::vector<std::string> fAdded, fIgnored;
};

} // namespace hl
