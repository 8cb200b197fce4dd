#pragma once
// Spelling in the text fields (the rich-text editor and the plain memos): the one checker every field shares, the
// red wavy marks under the words it does not know, and the context menu's suggestions with "&Hinzufügen zu
// Wörterbuch" and "&Ignorieren".
#include <memory>
#include <string>

class QMenu;
class QTextCursor;
class QTextDocument;

namespace hl {

class IHLSpellChecker;

// The checker every field shares (the program installs it with the user's own words; none: no marks and no
// suggestions). A new checker forgets the words accepted in this run.
void HLSetTextSpellChecker(std::shared_ptr<IHLSpellChecker> checker);
std::shared_ptr<IHLSpellChecker> HLTextSpellChecker();

// The user's switch "UseSpellChecker" of "Config" (on when never set): spelling at all.
bool HLUseSpellChecker();

// The checker does not know the word, and the user neither added nor ignored it in this run.
bool HLMisspelled(const std::string& word);

// Marks the misspelled words of the document as it is typed (on), or takes the marks away; marking again when on.
void HLSetLiveSpelling(QTextDocument* document, bool on);
bool HLLiveSpellingOn(const QTextDocument* document);

// The word at the caret: the last word of the caret's paragraph that starts before the caret, without the
// punctuation around it; its place in characters of the document.
struct THLSpellingWord {
    int Position = 0, Length = 0;
    std::string Word; // empty: none
};
THLSpellingWord HLSpellingWordAt(const QTextCursor& caret);

// For a misspelled word at the caret with suggestions: a separator, "&Hinzufügen zu Wörterbuch", "&Ignorieren", a
// separator and the suggestions, which replace the word; enabled when the text can be changed. Adding and ignoring
// keep the word in the user's dictionary or ignore list and mark every field again. False: nothing was added.
bool HLAddSpellingSuggestions(QMenu* menu, const QTextCursor& caret, bool enabled);

} // namespace hl
