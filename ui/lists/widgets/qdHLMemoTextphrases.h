#pragma once
// The text phrases of a multi-line text field without widgets: the phrases of a group with their shortcuts, the
// completion of a typed shortcut (F4, or the space bar with automatic insertion) and storing a text as a new
// phrase of the group.
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

struct THLTextphraseShortcut {
    std::string Shortcut, Text;
};
// The phrases with a shortcut that are not cancelled and active (or without the flag), the user's own, creatorless
// or global ones; of every group for the general group (0), else of the group, the general group or no group; in
// shortcut order.
std::vector<THLTextphraseShortcut> HLReadTextphraseShortcuts(int groupId, const std::string& userNr,
                                                             THLADConnection* connection = nullptr);

// The phrases the memo's menu offers: a text that is not empty, not cancelled, active (or without the flag), the
// user's own, creatorless or global ones, in the group rule above; in text order.
std::vector<THLTextphraseShortcut> HLReadTextphraseMenu(int groupId, const std::string& userNr,
                                                        THLADConnection* connection = nullptr);
// A phrase's menu item: its number from 1 and ". ", the first 80 characters of the text without line breaks, "..."
// for a longer text, and " [SHORTCUT]" when it has one.
std::string HLTextphraseMenuCaption(int index, const THLTextphraseShortcut& phrase);

// The word characters of a shortcut: A-Z, a-z, 0-9, "_", "ß" and "ä", "ö", "ü" in either case.
bool HLIsTextphraseWordChar(char32_t c);

// The current word of a text (positions in characters from 0; a selection counts from its start): from the
// character after the caret or selection (at most the last one) back to the nearest word character, the word around
// it and the first non-word character after the word's first character as its separator (or up to the text's end).
struct THLTextphraseWord {
    int Start = 0, Length = 0; // the range, its separator included
    std::u32string Word;       // the range's text, trimmed
};
THLTextphraseWord HLCurrentTextphraseWord(const std::u32string& text, int caret, int selectionLength = 0);

struct THLTextphraseCompletion {
    int Start = -1, Length = 0; // the replaced range in characters of the text; Start -1: nothing to complete
    std::string Text;           // the phrase (a blank behind for the space bar)
    int Caret = 0;              // one character after the inserted text, at most at the text's end
};
// The phrase whose shortcut (letter case ignored) is the current word; the range replaced is the word with its
// separator.
THLTextphraseCompletion HLCompleteTextphrase(const std::u32string& text, int caret, int selectionLength,
                                             const std::vector<THLTextphraseShortcut>& phrases, bool space);

} // namespace hl
