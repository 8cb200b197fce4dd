#pragma once
// What the master lists edited in their cells share (absence types, stamp cards): the kit on a grid of cells that
// shows its rows without a master, the input message of a refused edit and its announcement, the mark of an
// accepted change for the host, the cell of a new row opened for typing after the read that shows it, the checks
// of typed numbers and texts, the write of one field, and an accepted edit taken into its row. Plain C++.
#include "core/HLEvent.h"
#include "core/HLVariant.h"
#include "screens/worktime/HLWTList.h"

#include <any>
#include <functional>
#include <string>

namespace hl {

class THLWTCellGridKit : public THLWTListKit {
public:
    // newRowColumn: the cell opened after a new row was created.
    THLWTCellGridKit(TqdHLListCore& core, THLWTListDescriptor descriptor, const THLUserContext& user, int newRowColumn);

    // Set by every accepted cell edit; the host reloads what depends on the list when set.
    bool IsModified = false;
    // The input message of the last refused cell edit (empty after an accepted one), and its announcement.
    std::string InputMessage;
    THLEvent<void(const std::string&)> InputMessageChanged;
    // The cell to edit after a new row was created (the widget opens its editor; none without one).
    std::function<void(const std::string& key, int column)> EditCell = [](const std::string&, int) {};

protected:
    void SetMessage(const std::string& message);
    // The new row of the key: its cell is opened once the next read shows it.
    void EditAfterRead(const std::string& key) { fPendingEdit = key; }
    // The typed text a whole number as the cell shows it (else the message "\"<text>\" ist keine gültige Zahl."
    // and false, the value unchanged).
    bool ReadWholeNumber(const std::string& text, int& value);
    // The typed text "J" or "N" (else the message "\"<text>\": bitte geben Sie J oder N ein." and false).
    bool ReadYesNo(const std::string& text, bool& value);
    // The typed text not blank (else the message and false).
    bool CheckFilled(const std::string& text, const std::string& message);
    // One field written with the statement: the key bound as keyName, the value as name; errors shown.
    bool WriteField(const std::string& sql, const char* keyName, const std::string& key, const char* name,
                    const Variant& value);
    // The edited record taken into its row and its texts set anew; the list marked modified, its status shown.
    void Accept(const THLTreeNode& node, std::any record, void (*setTexts)(THLTreeNode&));

private:
    int fNewRowColumn;
    std::string fPendingEdit;
};

} // namespace hl
