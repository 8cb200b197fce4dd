#pragma once
// The fields the history entry dialog and the note dialog build alike: the entry's date and time, and its text with
// the text phrases of its kind and the spell checker.
#include <memory>
#include <string>

class QGridLayout;
class QPlainTextEdit;
class QWidget;

namespace hl {

class THLADConnection;
class TqdHLDateTimeEdit;
struct THLDesktopContext;

// The entry's date (from 1900 to 2999, "Datum des Eintrages") and its time ("Uhrzeit").
TqdHLDateTimeEdit* HLEntryDateEdit(QWidget* parent);
TqdHLDateTimeEdit* HLEntryTimeEdit(QWidget* parent);
// The entry's text in the grid's next row ("&Text"), which takes the grid's spare height: the phrases of the group
// (through the connection, as the context's user) and the spelling under the memo kind's settings section.
QPlainTextEdit* HLAddEntryText(QWidget* parent, QGridLayout* grid, int& row, int textphraseGroup,
                               THLADConnection* connection, std::shared_ptr<const THLDesktopContext> context,
                               const std::string& spellingSection);

} // namespace hl
