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
// The active phrases with a shortcut that are not cancelled, of the group or of no group, the user's own or global
// ones, in shortcut order.
std::vector<THLTextphraseShortcut> HLReadTextphraseShortcuts(int groupId, const std::string& userNr,
                                                             THLADConnection* connection = nullptr);

// The word characters of a shortcut: A-Z, a-z, 0-9, "_", "ß" and "ä", "ö", "ü" in either case.
bool HLIsTextphraseWordChar(char32_t c);

struct THLTextphraseCompletion {
    int Start = -1, Length = 0; // the replaced shortcut in characters of the text; Start -1: nothing to complete
    std::string Text;           // the phrase
};
// The phrase whose shortcut (letter case ignored) is the word that ends at the caret (a character position of
// the text).
THLTextphraseCompletion HLCompleteTextphrase(const std::u32string& text, int caret,
                                             const std::vector<THLTextphraseShortcut>& phrases);

} // namespace hl
