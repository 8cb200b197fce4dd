#pragma once
// The context menu of a multi-line text field with text phrases (HLAttachMemoTextphrases) or spelling
// (HLAttachMemoSpelling): the spelling suggestions, "Textbaustein einfügen" with the phrase picker and the phrases
// of the field's group, the clipboard commands, the user name, the date and the time, and the switches of the
// automatic insertion and of the live spelling.
#include <functional>
#include <string>

class QMenu;
class QPlainTextEdit;
class QWidget;

namespace hl {

// The phrase picker "&Suchen" opens (the program sets it); true with the chosen text. Without one the item is not
// offered.
using THLTextphrasePickerOpener = std::function<bool(QWidget* owner, int group, std::string& text)>;
void HLSetTextphrasePickerOpener(THLTextphrasePickerOpener opener);
bool HLTextphrasePickerInstalled();
// The installed picker over the owner for the group's phrases; false without one or when cancelled.
bool HLPickTextphrase(QWidget* owner, int group, std::string& text);

// The menu the field shows, built now (the caller frees it); null for a field without phrases and spelling.
QMenu* HLMemoTextphraseMenu(QPlainTextEdit* memo);

} // namespace hl
