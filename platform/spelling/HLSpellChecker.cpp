#include "platform/spelling/HLSpellChecker.h"

#include <hunspell/hunspell.hxx>

#include <cctype>
#include <filesystem>

namespace hl {

namespace {

class THunspellChecker : public IHLSpellChecker {
public:
    THunspellChecker(const std::string& aff, const std::string& dic)
        : fHunspell(std::make_unique<Hunspell>(aff.c_str(), dic.c_str())) {}
    bool Correct(const std::string& word) const override { return fHunspell->spell(word); }
    std::vector<std::string> Suggestions(const std::string& word) const override { return fHunspell->suggest(word); }

private:
    std::unique_ptr<Hunspell> fHunspell; // its questions are not const
};

bool Readable(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

} // namespace

std::unique_ptr<IHLSpellChecker> HLOpenHunspellChecker(const std::string& affFile, const std::string& dicFile) {
    if (!Readable(affFile) || !Readable(dicFile)) return nullptr;
    return std::make_unique<THunspellChecker>(affFile, dicFile);
}

std::unique_ptr<IHLSpellChecker> HLOpenSpellChecker(const std::string& programFolder, const std::string& language) {
    // Only a plain language name finds a dictionary ("de_DE", not a path).
    for (const char c : language)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return nullptr;
    if (language.empty()) return nullptr;
    std::vector<std::filesystem::path> folders;
    if (!programFolder.empty()) folders.push_back(std::filesystem::path(programFolder) / "Dictionaries");
    folders.emplace_back("/usr/share/hunspell");
    for (const std::filesystem::path& folder : folders)
        if (auto checker =
                HLOpenHunspellChecker((folder / (language + ".aff")).string(), (folder / (language + ".dic")).string()))
            return checker;
    return nullptr;
}

} // namespace hl
