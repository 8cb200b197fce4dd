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
};

// The checker over the dictionary's two files; null when either cannot be read.
std::unique_ptr<IHLSpellChecker> HLOpenHunspellChecker(const std::string& affFile, const std::string& dicFile);
// The checker of the language ("de_DE"): its dictionary from the folder "Dictionaries" beside the program when it is
// there, else from the system's dictionaries (/usr/share/hunspell); null when none is installed.
std::unique_ptr<IHLSpellChecker> HLOpenSpellChecker(const std::string& programFolder,
                                                    const std::string& language = "de_DE");

} // namespace hl
