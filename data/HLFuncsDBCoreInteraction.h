#pragma once
// What the choice and opening of the database connection needs of the program's user interface besides
// the message dialogs and the reconnect dialog (HLDBSetReconnectHandler): the connection dialog, the keyboard
// state at the call, the wait cursor, the "connecting" status and ending the program. The desktop program registers its
// own; servers and tests keep the headless one, which shows nothing and gives the answer nobody's input would give.
// Main thread only.
#include "core/qdHLDialogsExtInteraction.h"

#include <memory>
#include <string>

namespace hl {

class THLDBInteraction {
public:
    virtual ~THLDBInteraction() = default;

    // The database connection dialog: params is the connection parameter text shown (in) and chosen (out).
    // True on OK. Headless: confirms the text it was given; with no text to confirm it counts as cancelled.
    virtual bool ShowDBConnectionConfig(THLDialogOwner owner, const std::string& iniFileName, std::string& params,
                                        bool reconnect, const std::string& title, int configNumber,
                                        bool showIniFileName, bool checkPatchlevel, const std::string& headerTitle);
    // Keyboard state at the call. Headless: nothing held.
    virtual bool IsShiftDown() const { return false; }
    virtual bool IsCtrlAloneDown() const { return false; }
    // Wait cursor on and off. Headless: nothing.
    virtual void SetWaitCursor(bool /*on*/) {}
    // "Connecting" status: the start-up splash status when the splash window is open, else a hint window on
    // the main window with the header and the status text for timeoutMs. Headless: nothing.
    virtual void ShowConnectingStatus(const std::string& /*header*/, const std::string& /*status*/, int /*timeoutMs*/) {
    }
    virtual void HideConnectingStatus() {}
    // Brings the program's window to the front. Headless: nothing.
    virtual void BringApplicationToFront() {}
    // Tells the program to end (it ends once the current event is done). Headless: a debug-log line.
    virtual void TerminateApplication();
};

// The installed interaction; the headless one until another is installed.
std::shared_ptr<THLDBInteraction> HLDBInteraction();
// Installs an interaction (null: back to the headless one). Start-up and tests only.
void HLSetDBInteraction(std::shared_ptr<THLDBInteraction> interaction);

// The installed interaction's wait cursor while the object lives, or until End. With mainThreadOnly it is shown
// only when the object is made on the desktop's main thread (work that also runs on a server's threads).
class THLDBWaitCursor {
public:
    explicit THLDBWaitCursor(bool mainThreadOnly = false);
    ~THLDBWaitCursor() { End(); }
    // Restores the cursor now (once).
    void End();
    THLDBWaitCursor(const THLDBWaitCursor&) = delete;
    THLDBWaitCursor& operator=(const THLDBWaitCursor&) = delete;

private:
    bool fOn;
};

} // namespace hl
