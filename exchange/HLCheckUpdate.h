#pragma once
// One update check in the background: the thread runs the updater's check (HLUpdate.h) and hands the result to the
// caller's handlers, which run on the main thread (through the caller's dispatcher, which waits for each of them).
// On request it also tells the user itself, as a desktop alert (through the desktop's alert hook) or as a dialog.
// A thread started with Start runs once at lower priority and frees itself.
#include "core/HLEvent.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLConfigUser.h"
#include "exchange/HLUpdate.h"

#include <functional>
#include <memory>
#include <string>

namespace hl {

enum TCheckUpdateInterval { ciDay, ciWeek, ciMonth, ciYear };
int HLCheckUpdateIntervalDays(TCheckUpdateInterval interval);

// A desktop alert of the check: its text, how long it stays (0: until closed), its image and whether it is the
// update alert with the release-notes link and the two buttons.
struct THLUpdateAlert {
    std::string Text;
    int DurationMs = 5000;
    int Image = -1;
    bool IsUpdate = false;
    std::string Link;
};

// The switch of the program's settings file, section "Update", key "CheckActive" (default on): off, no check asks
// the update host.
bool HLUpdateCheckActive();

// The texts of the check: before it (by mode) and after it (error, update or current).
std::string HLUpdateBeforeCheckText(THLCheckUpdateMode mode);
std::string HLUpdateResultText(const THLUpdater& updater);

class TCheckUpdateThread {
public:
    using TShowUpdateStatusEvent = THLEvent<void(THLUpdater&)>; // a notice as the status is shown
    using TMainThreadCall = std::function<void(const std::function<void()>&)>;

    // Starts the thread; it frees itself when done.
    static void Start(std::unique_ptr<TCheckUpdateThread> thread);
    // The thread body (tests run it on their own thread).
    void Execute();

    THLCheckUpdateApplication CheckUpdateApplication = cuaHoralog;
    THLCheckUpdateMode CheckUpdateMode = cumDefault;
    TCheckUpdateInterval UpdateInterval = ciWeek;
    bool UseUpdateInterval = false;
    bool ForceCheck = false;
    int DelaySeconds = 0;
    bool ShowMessageBeforeCheck = false;
    bool ShowMessageAfterCheck = false;
    bool ShowDialogAfterCheck = false;
    THLDialogOwner parentform = nullptr;
    TShowUpdateStatusEvent OnShowStatus;
    THLEvent<void(THLUpdater&)> OnBeforeCheck, OnAfterCheck; // notices around the check

    THLADConnection* adc = nullptr; // used on the thread only; no other thread may use it meanwhile
    bool DoNotUseDatabase = false;
    THLUpdateInfo updateinfo;

    // Runs a function on the main thread and waits for it; default: on the calling thread.
    TMainThreadCall Synchronize = [](const std::function<void()>& f) { f(); };
    // The desktop alert; by default no alert is shown.
    std::function<void(const THLUpdateAlert&)> ShowAlert = [](const THLUpdateAlert&) {};
    // Opens a link (only http and https links reach it); by default nothing opens.
    std::function<void(const std::string&)> OpenLink = [](const std::string&) {};
    // The date of the last check (default: CheckUpdateLastCheck of the global configuration).
    std::function<TDateTime()> ReadLastCheck = [] { return Configuration ? Configuration->CheckUpdateLastCheck : 0; };
    std::function<void(TDateTime)> WriteLastCheck = [](TDateTime date) {
        if (Configuration) Configuration->CheckUpdateLastCheck = date;
    };
    // Sets up the updater before its check (tests point it at their folders); by default nothing more.
    std::function<void(THLUpdater&)> PrepareUpdater = [](THLUpdater&) {};

private:
    void OnMain(const std::function<void()>& f);
    void BeforeCheck(THLUpdater& updater);
    void ShowStatus(THLUpdater& updater);
    TDateTime LastCheck() const;
    void StoreLastCheck(TDateTime date);
};

} // namespace hl
