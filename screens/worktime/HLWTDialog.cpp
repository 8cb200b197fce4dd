/*
 * Converts and formats working-time values, decides who may open a dialog and what its caption and
 * buttons show, and runs the common save sequence. THLWTDialogCore leaves what differs between
 * dialogs to the callbacks in Steps. A save passes through right, name, usage and guard before it
 * writes, and stops at the first refusal.
 */
#include "screens/worktime/HLWTDialog.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTWorktimestampEdits.h"

#include <cmath>

namespace hl {

int WTHoursToMinutes(double hours) {
    return static_cast<int>(std::lround(hours * 60.0));
}

double WTMinutesToHours(int minutes) {
    return minutes / 60.0; // no single-precision noise in the hours stored (1,2 stays 1,2)
}

TDateTime WTTimePart(TDateTime value) {
    return TimeOf(value);
}

TDateTime WTDatePart(TDateTime value) {
    return DateOf(value);
}

std::string WTKeyToCombo(const std::string& key) {
    return key.empty() ? std::string(kWTEmptyKey) : key;
}

// Only the times count, so an end before the start falls on the next day: 22:00 to 06:00 gives 8
// hours. Equal times give 0, not 24. The value 0 stands for a missing time, while midnight with a
// date is accepted.
double WTTimeRangeHours(TDateTime from, TDateTime till) {
    if (from == 0 || till == 0) return 0;
    const TDateTime f = TimeOf(from), t = TimeOf(till);
    const TDateTime length = f <= t ? t - f : t + 1 - f;
    return HLTimeToMinutes(length) / 60.0;
}

namespace {
// Placeholders must be two characters long. The inserted value is not searched again, so a "%s"
// within a name stays as text.
std::string ReplaceFirst(const std::string& format, const char* placeholder, const std::string& value) {
    std::string result = format;
    if (const std::size_t at = result.find(placeholder); at != std::string::npos) result.replace(at, 2, value);
    return result;
}
} // namespace

std::string WTFormat(const std::string& format, const std::string& value) {
    return ReplaceFirst(format, "%s", value);
}

std::string WTFormat(const std::string& format, int value) {
    return ReplaceFirst(format, "%d", std::to_string(value));
}

bool WTMayOpenEdit(const THLUserContext& user, const TWTDialogRights& rights, const std::string& key) {
    return !key.empty() && HLUserHasAnyRight(user, {rights.View, rights.Edit});
}

bool WTMayOpenNew(const THLUserContext& user, const TWTDialogRights& rights) {
    return HLUserHasRight(user, rights.Create);
}

// The star needs an editable dialog, but the cancel caption follows the change alone.
TWTDialogStatus WTDialogStatus(const std::string& title, bool changed, bool editable, bool required) {
    TWTDialogStatus s;
    s.Caption = changed && editable ? title + " (*)" : title;
    s.InputsEnabled = editable;
    s.SaveEnabled = editable && required && changed;
    s.CancelCaption = changed ? "Abbruch" : "Schließen";
    return s;
}

THLWTDialogCore::THLWTDialogCore(THLADConnection& connection, const THLUserContext& user, TWTDialogRights rights,
                                 THLItemType itemType, std::string title)
    : fConnection(connection), fUser(user), fRights(std::move(rights)), fItemType(itemType), fTitle(std::move(title)) {}

// The create right alone is enough only while the entry is new.
bool THLWTDialogCore::MayEdit() const {
    return HLUserHasRight(fUser, fRights.Edit) || (fNew && HLUserHasRight(fUser, fRights.Create));
}

bool THLWTDialogCore::Save() {
    // Reset on each attempt, so that after a false result the caller can tell a taken name from
    // other refusals.
    NameRefused = false;
    if (!MayEdit()) return false;
    const std::string key = Key();
    if (const std::string name = Steps.Name(); Steps.NameExists(name, key)) {
        HLShowInfoMessageOnForm(Owner, WTFormat(Steps.NameExistsText, name), "Name bereits vorhanden", std::string(),
                                "icoInfo");
        NameRefused = true;
        return false;
    }
    bool usedChanged = false;
    // Asked only for changed existing entries that are in use; declining ends the save before
    // anything is written.
    if (!fNew && Changed()) {
        if (const int count = Steps.UsageCount(key); count > 0) {
            if (!HLShowQuestionOnForm(Owner, WTFormat(Steps.UsageQuestion, count), Steps.UsageCaption)) return false;
            usedChanged = true;
        }
    }
    if (!Steps.Guard()) return false;
    // A failed write leaves the modified state and AnySaved untouched, and no change is announced.
    if (!Write()) return false;
    WTItemChanged(fItemType, hlicsUpdateAndKeepSelection, key);
    Unmodified();
    AnySaved = true;
    if (usedChanged) Steps.UsedChanged();
    Steps.AfterSave();
    return true;
}

} // namespace hl
