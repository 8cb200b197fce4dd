#pragma once
// Spell checking in the task's text editor: misspelled words get the red wavy underline as the text is typed, and
// the editor's context menu offers the checker's suggestions for the word under the mouse first.
#include "platform/spelling/HLSpellChecker.h"

#include <memory>

class QTextEdit;

namespace hl {

// The checker of the program's German dictionary, opened once ("Dictionaries" beside the program, else the
// system's); null when none is installed.
std::shared_ptr<const IHLSpellChecker> HLTodoSpellChecker();
// Checks the editor's text with the checker while both live (a null checker checks nothing).
void HLTodoAttachSpelling(QTextEdit* edit, std::shared_ptr<const IHLSpellChecker> checker);

} // namespace hl
