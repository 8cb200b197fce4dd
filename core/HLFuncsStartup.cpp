#include "core/HLFuncsStartup.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsNet.h"
#include "core/qdFuncsSystem.h"

namespace hl {

std::string HLU3AppDataPath;
std::string HLU3HostExecPath;
std::string HLU3DeviceExecPath;
std::string HLU3DeviceDocumentPath;
std::string HLU3DeviceSerial;
bool HLU3Mode = false;
bool HLPortableMode = false;
bool HLNoRedrawSuspend = false;
std::string HLDataPath;
std::string HLHelpPath;
bool HLOutlookInstalled = false;
bool HLExcelInstalled = false;
bool HLSmallScreen = false;
std::string HLOutlookNoDateText;
std::string HLProgramTitle;
std::string HLManualURL;
bool HLIsAdminProgram = false;

namespace {

// The wait for a folder that may lie on a network share that does not answer.
constexpr int kFolderTestTimeoutMs = 2000;
// A work area this high or lower is a small screen.
constexpr int kSmallScreenHeight = 600;

bool HasSwitch(const THLStartupInputs& inputs, const std::string& name) {
    return !GetCommandLineSwitchOf(name, inputs.Parameters).empty();
}

bool Installed(const std::function<std::string()>& probe) {
    if (!probe) return false;
    try {
        return !probe().empty();
    } catch (...) {
        return false; // a failed probe counts as not installed
    }
}

} // namespace

std::map<std::string, THLHotkey>& HLHotkeys() {
    static std::map<std::string, THLHotkey> hotkeys;
    return hotkeys;
}

THLStartupInputs HLDefaultStartupInputs() {
    THLStartupInputs inputs;
    inputs.Environment = [](const std::string& name) { return GetEnvironmentVariableText(name); };
    inputs.Parameters = GetProgramParameters();
    inputs.ProgramFile = GetProgramFileName();
    inputs.FolderExists = [](const std::string& folder) {
        try {
            return NetDirectoryExists(folder, kFolderTestTimeoutMs);
        } catch (...) {
            return false;
        }
    };
    inputs.InitTimeFormats = [] { HLInitTimeFormats(); };
    return inputs;
}

void HLInitStartupState(const THLStartupInputs& inputs) {
    // 1. The unit's caches, empty.
    HLHotkeys().clear();

    // 2. U3 device.
    auto env = [&](const char* name) { return inputs.Environment(name); };
    HLU3AppDataPath = env("U3_APP_DATA_PATH");
    HLU3HostExecPath = env("U3_HOST_EXEC_PATH");
    HLU3DeviceExecPath = env("U3_DEVICE_EXEC_PATH");
    HLU3DeviceDocumentPath = env("U3_DEVICE_DOCUMENT_PATH");
    HLU3DeviceSerial = env("U3_DEVICE_SERIAL");
    HLU3Mode = !HLU3DeviceSerial.empty();

    // 3. Switches.
    HLPortableMode = HasSwitch(inputs, "pa");
    HLNoRedrawSuspend = HasSwitch(inputs, "nsr");

    // 4. Portable folder layout: the program in X/App/ beside X/Data, or App/ and Data/ beside the program.
    HLDataPath.clear();
    HLHelpPath.clear();
    const std::string d = ExtractFilePath(inputs.ProgramFile);
    auto exists = [&](const std::string& folder) {
        try {
            return inputs.FolderExists(folder);
        } catch (...) {
            return false;
        }
    };
    if (!d.empty()) {
        if (exists(d + "../App") && exists(d + "../Data")) {
            const std::string p = ExtractFilePath(d.substr(0, d.size() - 1));
            HLDataPath = p + "Data";
            HLHelpPath = p + "Other/Help";
            HLPortableMode = true;
        } else if (exists(d + "App") && exists(d + "Data")) {
            HLDataPath = d + "Data";
            HLHelpPath = d + "Other/Help";
            HLPortableMode = true;
        }
    }

    // 5. Office programs.
    HLOutlookInstalled = Installed(inputs.OutlookVersions);
    HLExcelInstalled = Installed(inputs.ExcelVersions);

    // 6. Small screen.
    HLSmallScreen = inputs.WorkAreaHeight >= 0 && inputs.WorkAreaHeight <= kSmallScreenHeight;

    // 7. "No date" of the e-mail import.
    HLOutlookNoDateText =
        StringReplaceAll(FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2000, 1, 1)), "2000", "4501");

    // 8. Time formats.
    inputs.InitTimeFormats();

    // 9. Title.
    HLProgramTitle = std::string("Horalog") + (HLU3Mode ? " U3" : "") + (HLPortableMode ? " Portable" : "");

    // 10. Manual.
    HLManualURL = inputs.ManualURL();

    // 11. Admin program (program names carry no extension here).
    HLIsAdminProgram = LowerCase(ExtractFileName(inputs.ProgramFile)) == "hladmin";
}

void HLInitStartupState() {
    HLInitStartupState(HLDefaultStartupInputs());
    HLInstallPerUserStores();
}

} // namespace hl
