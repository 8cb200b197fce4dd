/*
 * Gives lists edited in their cells the shared path of an edit. A derived kit passes the typed
 * text through a check, writes the one field and hands the changed record to Accept; a check that
 * fails leaves its message in InputMessage and returns false. A new row takes a detour: its key
 * waits in fPendingEdit until a finished read shows the row.
 */
#include "screens/worktimemaster/HLWTCellGridKit.h"

#include "core/HLFuncsTypedTexts.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <utility>

namespace hl {

THLWTCellGridKit::THLWTCellGridKit(TqdHLListCore& core, THLWTListDescriptor descriptor, const THLUserContext& user,
                                   int newRowColumn)
    : THLWTListKit(core, std::move(descriptor), user), fNewRowColumn(newRowColumn) {
    core.CellGrid = true; // several cells of a row are edited in place
    DisplayDataWithoutMaster = true;
    fEvents += core.ReadFinished.Connect([this] {
        // A new row: its first input is typed at once.
        if (fPendingEdit.empty()) return;
        // The key is cleared before the editor opens, so one creation opens at most one editor. If
        // the read does not show the row, the request is dropped, not kept for a later read.
        const std::string key = std::exchange(fPendingEdit, std::string());
        if (fCore.Nodes().Find(key)) EditCell(key, fNewRowColumn);
    });
}

void THLWTCellGridKit::SetMessage(const std::string& message) {
    InputMessage = message;
    if (InputMessageChanged) InputMessageChanged(message);
}

bool THLWTCellGridKit::ReadWholeNumber(const std::string& text, int& value) {
    double number = 0;
    // Blank text is refused here and never reaches HLReadNumberField.
    const std::string message =
        Trim(text).empty() ? HLNotANumberMessage(text) : HLReadNumberField(text, HLWholeNumberField(), number);
    if (!message.empty()) {
        SetMessage(message);
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool THLWTCellGridKit::ReadYesNo(const std::string& text, bool& value) {
    if (HLReadYesNoText(text, value)) return true;
    SetMessage(HLNotYesNoMessage(text));
    return false;
}

bool THLWTCellGridKit::CheckFilled(const std::string& text, const std::string& message) {
    if (!Trim(text).empty()) return true;
    SetMessage(message);
    return false;
}

bool THLWTCellGridKit::WriteField(const std::string& sql, const char* keyName, const std::string& key, const char* name,
                                  const Variant& value) {
    THLDBParams p;
    p.Add(keyName, Variant(key));
    p.Add(name, value);
    return HLDBExecSql(fCore.Connection, sql, p, true);
}

void THLWTCellGridKit::Accept(const THLTreeNode& node, std::any record, void (*setTexts)(THLTreeNode&)) {
    fCore.ChangeNode(node, [&record, setTexts](THLTreeNode& n) {
        // The record goes in first because setTexts works on the node alone.
        n.Record = std::move(record);
        setTexts(n);
    });
    IsModified = true;
    fCore.DisplayStatus();
}

} // namespace hl
