#include "platform/spelling/HLSpellChecker.h"

#include <hunspell/hunspell.hxx>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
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

// The whole list written to a new file of its own in the folder (made with O_EXCL: never through a link that
// stands there, readable by the user alone), synced, then put in the list's place; true when it is there. The old
// list stays whole until the new one is.
bool ReplaceWords(const std::string& file, const std::vector<std::string>& words) {
    std::string part = file + ".XXXXXX";
    const int fd = ::mkstemp(part.data());
    if (fd < 0) return false;
    std::string text;
    for (const std::string& word : words) text += word + "\r\n";
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(part.c_str(), file.c_str()) != 0) {
        ::unlink(part.c_str());
        return false;
    }
    return true;
}

// Adds the word to the list in the file: under a lock of the folder, the file is read again and the word added to
// what it holds now, so that another program or window that added words since keeps them. The words are then
// what the file holds. True when the list was saved.
bool AddToFile(const std::string& file, std::vector<std::string>& words, const std::string& word) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    std::vector<std::string> merged = ReadWords(file);
    for (const std::string& known : words)
        if (std::find(merged.begin(), merged.end(), known) == merged.end()) merged.push_back(known);
    if (std::find(merged.begin(), merged.end(), word) == merged.end()) merged.push_back(word);
    const bool saved = ReplaceWords(file, merged);
    if (lock >= 0) ::close(lock);
    words = std::move(merged);
    return saved;
}

// A word that may go into a list: not empty, one line.
bool Storable(const std::string& word) {
    return !word.empty() && word.find_first_of("\r\n") == std::string::npos;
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
    if (Storable(word) && std::find(fAdded.begin(), fAdded.end(), word) == fAdded.end())
        AddToFile(fDictionaryFile, fAdded, word);
}

void THLUserDictionarySpellChecker::IgnoreWord(const std::string& word) {
    if (Storable(word) && std::find(fIgnored.begin(), fIgnored.end(), word) == fIgnored.end())
        AddToFile(fIgnoreFile, fIgnored, word);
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
