#pragma once
// The interaction interface of the message dialogs: the dialog object that the dialog functions build,
// the backend that shows it (the desktop installs one drawing real windows; servers and tests use the
// headless one), and the per-user store of the dialogs' "do not show again" choices.
#include "core/HLDateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hl {

// Marks dialogs that belong to a telephone call; HLCloseMessageDialogs closes them together.
enum TqdTaskDialogFormType : std::uint8_t { qdftStandard = 0, qdftCTI = 1 };

// The standard icons of a task dialog (main icon and footer icon).
enum class THLTaskDialogIcon { None, Warning, Error, Information, Shield, Question };

// The form a dialog belongs to (a window of the desktop); null for none. Opaque to the dialog functions.
using THLDialogOwner = void*;

// An icon of the program's icon resources, named like "icoQuestion". Empty: no icon.
class THLIcon {
public:
    // Loads the named icon resource (names are not case-sensitive). Raises hl::Exception
    // "Resource <name> not found" for a name that names no icon resource.
    void LoadFromResourceName(const std::string& name);
    void Clear() { fName.clear(); }
    bool Empty() const { return fName.empty(); }
    // The resource name in its own spelling ("icoQuestion").
    const std::string& ResourceName() const { return fName; }

private:
    std::string fName;
};

// The names of the program's icon resources.
const std::vector<std::string>& HLDialogIconResourceNames();

// Common buttons carry the numbers of the standard modal results; a custom button has the identifier
// 100 + its 0-based position. 2 is also the answer of a dialog closed by Escape or the close box.
constexpr int HLDialogIdOK = 1;
constexpr int HLDialogIdCancel = 2;
constexpr int HLDialogIdAbort = 3;
constexpr int HLDialogIdClose = 3; // "Schließen" answers like Abort
constexpr int HLDialogIdRetry = 4;
constexpr int HLDialogIdYes = 6;
constexpr int HLDialogIdNo = 7;
constexpr int HLDialogIdFirstCustom = 100;

struct TqdTaskDialogButton {
    std::string Caption;
    int Id = 0;
    bool Enabled = true;
};

// One message dialog as the dialog functions set it up; the backend shows it and reports the answer.
class TqdTaskDialog {
public:
    // --- the task dialog
    std::string Title;       // window title: the application title
    std::string Instruction; // main instruction: the caption
    std::string Content;     // the text
    std::string Footer;
    THLTaskDialogIcon Icon = THLTaskDialogIcon::Question;
    THLTaskDialogIcon FooterIcon = THLTaskDialogIcon::None;
    THLIcon CustomIcon; // replaces the picture of Icon when not empty
    std::vector<TqdTaskDialogButton> CustomButtons;
    // The common buttons in row order (OK, Yes, No, Cancel, Retry, Close), each with its modal result as
    // identifier; shown after the custom buttons.
    std::vector<TqdTaskDialogButton> CommonButtons;
    int DefaultButton = 0; // identifier
    bool CommandLinks = false;
    bool AllowCancel = true;      // Escape closes the dialog (answer 2)
    std::string VerificationText; // the box under the buttons; empty: no box
    bool VerifyChecked = false;   // the state of the box; the backend keeps it current
    int Tag = 0;                  // the remember rule of the dialog
    int MinWidth = 400;           // pixels
    THLDialogOwner Owner = nullptr;
    bool TimerActive = false; // the backend calls HLDialogTimeOutTick on every timer event
    // --- additions of the system's dialogs
    bool TimeOutActive = false;
    TDateTime TimeOut = 0;          // when the count-down ends
    std::int32_t TimeOutButton = 0; // the time-out answer
    std::string TimeOutTitleOriginal;
    std::string TimeOutMessagetext;
    TqdTaskDialogFormType FormType = qdftStandard;
    bool Canceled = false; // closed from outside (HLCloseMessageDialogs)

    bool HasCustomButtons() const { return !CustomButtons.empty(); }
    // The custom or common button of an identifier; null when there is none.
    TqdTaskDialogButton* ButtonById(int id);
    const TqdTaskDialogButton* ButtonById(int id) const;
};

// An input dialog: a prompt over one edit line or a memo, with "OK" and "Abbrechen".
struct THLInputDialogRequest {
    THLDialogOwner Owner = nullptr;
    std::string Caption;
    std::string Prompt;
    std::string Text;      // in and out
    bool Password = false; // shows an asterisk for every character
    bool Memo = false;
    int Width = 0;        // dialog units
    int MemoHeight = 0;   // dialog units
    bool CanSort = false; // the memo offers "Sortieren", which sorts its lines
};

// What shows the dialogs. Main thread only.
class THLDialogInteraction {
public:
    virtual ~THLDialogInteraction() = default;
    // Shows the dialog modally and returns the identifier of the pressed button (2 when dismissed).
    // Keeps VerifyChecked current, calls HLDialogVerifyClick on every click of the box and, while
    // TimerActive, HLDialogTimeOutTick on its timer events, pressing the button that it gives.
    virtual int ExecuteTaskDialog(TqdTaskDialog& dialog) = 0;
    // Shows an input dialog modally; true on OK, with the field's text written back to request.Text.
    virtual bool ExecuteInputDialog(THLInputDialogRequest& request) = 0;
    // Closes every open dialog of the form type: sets its Canceled and closes it.
    virtual void CloseMessageDialogs(TqdTaskDialogFormType formType) = 0;
    // True while the left Shift key is held down (shows suppressed dialogs again).
    virtual bool IsLeftShiftDown() const = 0;
    // The application title, the window title of every dialog.
    virtual std::string ApplicationTitle() const = 0;
};

// The installed backend; the headless one until the desktop installs another.
std::shared_ptr<THLDialogInteraction> HLDialogInteraction();
// Installs a backend (null: back to the headless one). Start-up and tests only.
void HLSetDialogInteraction(std::shared_ptr<THLDialogInteraction> interaction);

// The per-user values behind "Dialog nicht wieder anzeigen": section "DontShowGUIDS" (Boolean, by dialog
// GUID) and section "DontShowButtons" (integer, the remembered button identifier).
class THLDialogSettingsStore {
public:
    virtual ~THLDialogSettingsStore() = default;
    virtual bool ReadBool(const std::string& section, const std::string& name, bool fallback) = 0;
    virtual int ReadInteger(const std::string& section, const std::string& name, int fallback) = 0;
    virtual void WriteBool(const std::string& section, const std::string& name, bool value) = 0;
    virtual void WriteInteger(const std::string& section, const std::string& name, int value) = 0;
};

// Values kept in memory for the life of the process (the default store, and tests). Names compare without
// regard to letter case.
class THLMemoryDialogSettingsStore : public THLDialogSettingsStore {
public:
    bool ReadBool(const std::string& section, const std::string& name, bool fallback) override;
    int ReadInteger(const std::string& section, const std::string& name, int fallback) override;
    void WriteBool(const std::string& section, const std::string& name, bool value) override;
    void WriteInteger(const std::string& section, const std::string& name, int value) override;
    bool Exists(const std::string& section, const std::string& name) const;
    std::size_t Count() const { return fValues.size(); }

private:
    struct Entry {
        std::string Section, Name;
        int Value = 0; // Booleans as 1 or 0
    };
    const Entry* Find(const std::string& section, const std::string& name) const;
    void Write(const std::string& section, const std::string& name, int value);
    std::vector<Entry> fValues;
};

// The installed store; a memory store until the per-user settings store is registered.
std::shared_ptr<THLDialogSettingsStore> HLDialogSettingsStore();
// Installs a store (null: back to a fresh memory store). Start-up and tests only.
void HLSetDialogSettingsStore(std::shared_ptr<THLDialogSettingsStore> store);

} // namespace hl
