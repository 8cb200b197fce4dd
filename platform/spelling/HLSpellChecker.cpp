#include "platform/spelling/HLSpellChecker.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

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

std::vector<std::string> ReadWords(const std::string& file) {
    std::vector<std::string> words;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && std::find(words.begin(), words.end(), line) == words.end()) words.push_back(line);
    }
    return words;
}

void WriteWords(const std::string& file, const std::vector<std::string>& words) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    const std::string part = file + ".new";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        for (const std::string& word : words) out << word << "\r\n";
        if (!out.flush()) return;
    }
    std::filesystem::rename(part, file, error); // the old list stays whole until the new one is written
}

// Adds the word once; true when it was new.
bool Keep(std::vector<std::string>& words, const std::string& word) {
    if (word.empty() || word.find_first_of("\r\n") != std::string::npos ||
        std::find(words.begin(), words.end(), word) != words.end())
        return false;
    words.push_back(word);
    return true;
}

} // namespace

THLUserDictionarySpellChecker::THLUserDictionarySpellChecker(std::shared_ptr<IHLSpellChecker> base, std::string folder)
    : fBase(std::move(base)), fDictionaryFile((std::filesystem::path(folder) / "CustomDictionary.txt").string()),
      fIgnoreFile((std::filesystem::path(folder) / "CustomDictionaryIgnore.txt").string()),
      fAdded(ReadWords(fDictionaryFile)), fIgnored(ReadWords(fIgnoreFile)) {}

bool THLUserDictionarySpellChecker::Correct(const std::string& word) const {
    if (std::find(fAdded.begin(), fAdded.end(), word) != fAdded.end() ||
        std::find(fIgnored.begin(), fIgnored.end(), word) != fIgnored.end())
        return true;
    return !fBase || fBase->Correct(word);
}

std::vector<std::string> THLUserDictionarySpellChecker::Suggestions(const std::string& word) const {
    return fBase ? fBase->Suggestions(word) : std::vector<std::string>();
}

void THLUserDictionarySpellChecker::AddWord(const std::string& word) {
    if (Keep(fAdded, word)) WriteWords(fDictionaryFile, fAdded);
}

void THLUserDictionarySpellChecker::IgnoreWord(const std::string& word) {
    if (Keep(fIgnored, word)) WriteWords(fIgnoreFile, fIgnored);
}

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
