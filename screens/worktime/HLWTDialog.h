#pragma once
// The shape the work-time record dialogs share, without widgets: the conversions between stored values and
// controls, the state a dialog shows (caption with " (*)", inputs enabled, Save enabled, "Abbruch"/"Schließen"),
// the rights of its two entries, and the record under edit with its save: the name check that blocks the save,
// the question when the record is already in use, the write, the change broadcast and the hooks after it.
//
// THLWTRecordDialog<TTwin> holds one work-time SQL twin (worktime/records/) on the given connection; the dialog's
// controls read and write `Data()`, and Changed() compares the record's JSON form with its state as read or last
// saved. Messages go through the interaction interface.
#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLItemChanged.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// The empty key of the pick lists ("< kein >", "< ohne >").
inline constexpr const char* kWTEmptyKey = "{11111111-1111-1111-1111-111111111111}";

// --- conversions ------------------------------------------------------------------------------------------------
// Hours as whole minutes, rounded to the nearest minute (17 min stored as 0.28333 h show 17, not 16).
int WTHoursToMinutes(double hours);
double WTMinutesToHours(int minutes);
// The time of day of a date-time value (seconds and milliseconds kept), and the date cut to whole days.
TDateTime WTTimePart(TDateTime value);
TDateTime WTDatePart(TDateTime value);
// A stored key as a pick list holds it: empty becomes the empty key; and back (the empty key stays as stored).
std::string WTKeyToCombo(const std::string& key);
// The length of a time range in hours, over midnight when the end lies before the start; 0 when either is 0.
double WTTimeRangeHours(TDateTime from, TDateTime till);
// The format text with its first "%s" (or "%d") replaced by the value.
std::string WTFormat(const std::string& format, const std::string& value);
std::string WTFormat(const std::string& format, int value);

// --- rights and entries ---------------------------------------------------------------------------------------
struct TWTDialogRights {
    std::string View, Create, Edit;
};
// The edit entry: the view or the edit right, and a key.
bool WTMayOpenEdit(const THLUserContext& user, const TWTDialogRights& rights, const std::string& key);
// The new entry: the create right.
bool WTMayOpenNew(const THLUserContext& user, const TWTDialogRights& rights);

// --- the state a dialog shows ---------------------------------------------------------------------------------
struct TWTDialogStatus {
    std::string Caption;       // the title, with " (*)" while changed and editable
    bool InputsEnabled = true; // the record's inputs
    bool SaveEnabled = false;  // Save, Save-without-closing and Save and New
    std::string CancelCaption; // "Abbruch" while changed, else "Schließen"
    bool operator==(const TWTDialogStatus&) const = default;
};
// changed: the record differs from its state as read; editable: the user may change it; required: the required
// fields are filled.
TWTDialogStatus WTDialogStatus(const std::string& title, bool changed, bool editable, bool required);

// --- the record under edit ------------------------------------------------------------------------------------
// What a dialog's save adds to the write; by default nothing: no name check, no usage question, no guard.
struct TWTSaveSteps {
    // The name check: another live record with the name blocks the save with the message (its "%s" the name),
    // caption "Name bereits vorhanden".
    std::function<bool(const std::string& name, const std::string& key)> NameExists =
        [](const std::string&, const std::string&) { return false; };
    std::function<std::string()> Name = [] { return std::string(); };
    std::string NameExistsText;
    // The usage question, only for a changed record that is in use: its count replaces "%d"; No keeps the record
    // unsaved. After the write, UsedChanged runs (a recalculation).
    std::function<int(const std::string& key)> UsageCount = [](const std::string&) { return 0; };
    std::string UsageQuestion, UsageCaption;
    std::function<void()> UsedChanged = [] {};
    // Before the write, after the name check and the question: false keeps the record unsaved (the dialog took
    // another way, such as a copy of the record).
    std::function<bool()> Guard = [] { return true; };
    // After every successful write (caches read again).
    std::function<void()> AfterSave = [] {};
};

// The part of a record dialog that does not depend on the record type: what the Qt half calls.
class THLWTDialogCore {
public:
    THLWTDialogCore(THLADConnection& connection, const THLUserContext& user, TWTDialogRights rights,
                    THLItemType itemType, std::string title);
    virtual ~THLWTDialogCore() = default;

    THLADConnection& Connection() const { return fConnection; }
    const THLUserContext& User() const { return fUser; }
    const TWTDialogRights& Rights() const { return fRights; }
    const std::string& Title() const { return fTitle; }

    virtual std::string Key() const = 0;
    virtual std::string JSON() const = 0;
    // Reads the record; false when it is not found.
    virtual bool Load(const std::string& key) = 0;
    // A new record with the key (a new one when empty): the record's defaults, then Preset.
    virtual void New(const std::string& key) = 0;
    std::function<void()> Preset = [] {};

    bool IsNew() const { return fNew; }
    bool Changed() const { return JSON() != fUnmodified; }
    // The edit right; for a new record the create right is enough.
    bool MayEdit() const;
    TWTDialogStatus Status(bool required) const { return WTDialogStatus(fTitle, Changed(), MayEdit(), required); }

    // The save: refused without the right to change; the steps; the write with the change stamp; on success the
    // broadcast (the item type, hlicsUpdateAndKeepSelection, the key), the record's state as saved, the hooks.
    bool Save();
    TWTSaveSteps Steps;
    // The last save failed at the name check (the dialog focuses the name).
    bool NameRefused = false;
    // A save succeeded while the dialog was open: its entry answers true even after Cancel.
    bool AnySaved = false;
    THLDialogOwner Owner = nullptr;

protected:
    virtual bool Write() = 0; // the insert of a new row and the write; true when written
    void Unmodified() { fUnmodified = JSON(); }
    bool fNew = false;

private:
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    TWTDialogRights fRights;
    THLItemType fItemType;
    std::string fTitle;
    std::string fUnmodified;
};

template <class TTwin> class THLWTRecordDialog : public THLWTDialogCore {
public:
    THLWTRecordDialog(THLADConnection& connection, const THLUserContext& user, TWTDialogRights rights,
                      THLItemType itemType, std::string title)
        : THLWTDialogCore(connection, user, std::move(rights), itemType, std::move(title)), fRequest(user, connection),
          fTwin(fRequest) {}

    auto& Data() { return fTwin.fields; }
    const auto& Data() const { return fTwin.fields; }
    TTwin& Twin() { return fTwin; }

    std::string Key() const override { return fTwin.UUID(); }
    std::string JSON() const override { return fTwin.ToJSONString(); }
    bool Load(const std::string& key) override {
        if (key.empty() || fTwin.ReadFromDB(key) != 0) return false;
        fNew = false;
        Unmodified();
        return true;
    }
    void New(const std::string& key) override {
        fTwin.Clear();
        fTwin.SetUUID(key.empty() ? CreateGUIDString() : key);
        Preset();
        fNew = true;
        Unmodified();
    }

protected:
    bool Write() override {
        if (fNew && fTwin.AddToDB() != fTwin.UUID()) return false;
        if (fTwin.WriteToDB(true) != 0) return false;
        fNew = false;
        return true;
    }

private:
    THLUserRequest fRequest; // the record acts for the dialog's user
    TTwin fTwin;
};

} // namespace hl
