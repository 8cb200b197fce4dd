#pragma once
// Process-wide facts fixed once when the program starts, before any window or other thread exists, and only
// read afterwards (from any thread, without locks, since they no longer change): portable and U3 operation
// and their folders, the product title, the small-screen flag, installed office programs, the text of "no
// date" in e-mail imports and whether the running program is the admin program.
//
// Texts are empty and flags false until HLInitStartupState runs.
#include "core/qdFuncsFiles.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hl {

extern std::string HLU3AppDataPath;        // "U3_APP_DATA_PATH"
extern std::string HLU3HostExecPath;       // "U3_HOST_EXEC_PATH"
extern std::string HLU3DeviceExecPath;     // "U3_DEVICE_EXEC_PATH"
extern std::string HLU3DeviceDocumentPath; // "U3_DEVICE_DOCUMENT_PATH"
extern std::string HLU3DeviceSerial;       // "U3_DEVICE_SERIAL"
extern bool HLU3Mode;                      // the device serial is not empty
extern bool HLPortableMode;                // switch "pa", or a portable folder layout
extern bool HLNoRedrawSuspend;             // switch "nsr"
extern std::string HLDataPath;             // data folder of the portable layout, else empty
extern std::string HLHelpPath;             // help folder of the portable layout, else empty
extern bool HLOutlookInstalled;
extern bool HLExcelInstalled;
extern bool HLSmallScreen;              // the work area is at most 600 pixels high
extern std::string HLOutlookNoDateText; // 1 January 4501 in the short date format
extern std::string HLProgramTitle;      // "Horalog", then " U3", then " Portable"
extern std::string HLManualURL;         // the online manual's address
extern bool HLIsAdminProgram;           // the running program is "hladmin"

// A system-wide hotkey of the desktop program.
struct THLHotkey {
    std::string description;
    std::uint32_t key = 0; // key code with modifier bits
    std::string keytext;
    std::uint16_t atom = 0; // of the hotkey registration
    std::string id;
    bool Active = false;
    bool registrationok = false;
};
// The hotkeys by name; created empty at start, main thread only.
std::map<std::string, THLHotkey>& HLHotkeys();

// What the start-up reads from its surroundings; HLDefaultStartupInputs gives those of this process. Made plainly,
// they are empty surroundings: no variable, the local folder test, no manual and the time formats left as they are.
struct THLStartupInputs {
    // A variable's value, empty when unset.
    std::function<std::string(const std::string&)> Environment = [](const std::string&) { return std::string(); };
    std::vector<std::string> Parameters; // the program's parameters
    std::string ProgramFile;             // the running program's full path
    int WorkAreaHeight = -1;             // pixels; below 0: no screen known
    // The folder test, bounded in time (a folder that does not answer counts as missing).
    std::function<bool(const std::string&)> FolderExists = IsDirectory;
    // The installed versions of the two office programs; empty when not installed (the default).
    std::function<std::string()> OutlookVersions = [] { return std::string(); };
    std::function<std::string()> ExcelVersions = [] { return std::string(); };
    // The manual's address (HLManualURL).
    std::function<std::string()> ManualURL = [] { return std::string(); };
    // Runs the time-format start-up.
    std::function<void()> InitTimeFormats = [] {};
};

// The process environment and parameters, the program file, no screen (the desktop sets WorkAreaHeight), the
// network-safe folder test with a time-out of 2000 milliseconds and the program-wide time formats.
THLStartupInputs HLDefaultStartupInputs();

// Fixes the values above from the inputs. Reports nothing; may run again (tests).
void HLInitStartupState(const THLStartupInputs& inputs);
// The start-up of this process: the values from HLDefaultStartupInputs, then HLInstallPerUserStores.
void HLInitStartupState();

// Lets the debug log read its folder ("Configuration", "Logfilepath") and the message dialogs keep their
// "don't show again" answers in the per-user registry settings of the running program.
void HLInstallPerUserStores();

} // namespace hl
