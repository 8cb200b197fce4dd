#pragma once
// The services every screen area's commands reach beyond the list, grouped by what serves them: the input
// dialogs, the clipboard, the time measurement, the outputs and the list's window. The desktop fills them (or a test);
// until it does, an input answers "cancelled" and an output does nothing. An area's commands keep only their own seams
// beside these. Plain C++.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLHook.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <optional>
#include <string>

namespace hl {

// The input dialogs of the interaction.
struct THLInputServices {
    // The date-range dialog: caption, the two labels, the range (written back); true on OK.
    std::function<bool(const std::string& caption, const std::string& from, const std::string& till,
                       TDateTime& dateFrom, TDateTime& dateTill)>
        InputDateRange =
            [](const std::string&, const std::string&, const std::string&, TDateTime&, TDateTime&) { return false; };
    // One-line text: caption, prompt, width in dialog units, the text (written back).
    std::function<bool(const std::string& caption, const std::string& prompt, int width, std::string& text)> InputText =
        [](const std::string&, const std::string&, int, std::string&) { return false; };
    // A whole number: caption, prompt, the number (preset, written back), its minimum and maximum (each only above
    // 0) and the information line above the field.
    std::function<bool(const std::string& caption, const std::string& prompt, int& value, int minimum, int maximum,
                       const std::string& info)>
        InputNumber = [](const std::string&, const std::string&, int&, int, int, const std::string&) { return false; };
    // Whole minutes in the duration dialog: caption, prompt, the minutes (preset, written back).
    std::function<bool(const std::string& caption, const std::string& prompt, int& minutes)> InputDuration =
        [](const std::string&, const std::string&, int&) { return false; };
    // An amount in the amount dialog: caption, prompt, the amount (preset, written back), the currency's locale.
    std::function<bool(const std::string& caption, const std::string& prompt, Currency& amount, int lcid)> InputAmount =
        [](const std::string&, const std::string&, Currency&, int) { return false; };
    // A date: caption, prompt, the date (preset, written back).
    std::function<bool(const std::string& caption, const std::string& prompt, TDateTime& date)> InputDate =
        [](const std::string&, const std::string&, TDateTime&) { return false; };
    // Several lines: caption, label, the window-settings key, the text (preset, written back).
    std::function<bool(const std::string& caption, const std::string& label, const std::string& key, std::string& text)>
        InputMemo = [](const std::string&, const std::string&, const std::string&, std::string&) { return false; };
    // The text-phrase picker of group 3; the chosen text.
    std::function<bool(std::string& text)> PickTextphrase = [](std::string&) { return false; };
};

// The clipboard: the selected rows as text on it; its text; a text put on it.
struct THLClipboardServices {
    std::function<void()> CopyToClipboard = [] {};
    std::function<std::string()> ClipboardText = [] { return std::string(); };
    std::function<void(const std::string& text)> SetClipboardText = [](const std::string&) {};
};

// The logged-in user's running entry: its project, the entry and its task; each empty when nothing runs.
struct THLRunningEntry {
    std::string Project_Nr, Times_Nr, Todo_Nr;
};

// The time measurement: starting and stopping the logged-in user's project, and the running-entry operations (67
// discard, 68 rebook, 69 shorten) and ending another user's running entry (72): true when the list must be read
// again. Running tells what runs now; the list keeps what it was told without it. An operation that is not there is
// not offered.
struct THLTimeMeasurementServices {
    std::optional<THLHook<bool(const std::string& project_nr, const std::string& todo_nr, const std::string& comment,
                               bool retroactively)>>
        StartProject;
    std::optional<THLHook<void()>> StopProject;
    std::optional<THLHook<void(int command)>> RunningTimestamp;
    std::optional<THLHook<bool(const std::string& times_nr)>> EndTimestamp;
    std::optional<THLHook<THLRunningEntry()>> Running;
};

// The outputs: the Excel export (the written file, empty when nothing was written), opening a file or an address,
// the printed list, the progress window over many rows (each step's text and position; false when the user
// cancelled; none by default, the desktop shows its window). The export and the print are offered only when there.
struct THLOutputServices {
    std::optional<THLHook<std::string()>> ExportToExcel;
    std::function<void(const std::string& path)> OpenDocument = [](const std::string&) {};
    std::optional<THLHook<bool(const std::string& key, bool preview)>> Print;
    std::function<bool(const std::string& text, int position, int count)> Progress = [](const std::string&, int, int) {
        return true;
    };
};

// The list's window: its status display (the button faces and the enabled commands), a toolbar button that drops
// its menu down, whether the list's control and all its parents are enabled (always when empty), and reading the
// commands' list again with the key to select (the list core's Read).
struct THLListWindowServices {
    std::function<void()> DisplayStatus = [] {};
    std::function<void(int command)> DropDown = [](int) {};
    std::function<bool()> ControlEnabled = [] { return true; };
    std::function<bool(TqdHLListCore& list, const std::string& key)> Read =
        [](TqdHLListCore& list, const std::string& key) { return list.Read(key); };
};

struct THLScreenServices {
    THLInputServices Input;
    THLClipboardServices Clipboard;
    THLTimeMeasurementServices TimeMeasurement;
    THLOutputServices Outputs;
    THLListWindowServices Window;
};

} // namespace hl
