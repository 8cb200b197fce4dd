/*
 * Runs one update check from the wait at its start to storing its date, and words the texts the
 * user sees. Start moves the object into a detached thread that calls Execute; Execute builds a
 * local updater, sets it up, runs its check and passes it to the handlers. Whatever touches
 * handlers, alerts or dialogs goes through OnMain, so the caller's Synchronize decides which
 * thread it runs on. BeforeCheck precedes the check, ShowStatus follows it, and the after-check
 * notice ends the run.
 */
#include "exchange/HLCheckUpdate.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsLog.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace hl {

// Fixed day counts, not calendar steps: a month is 30 days and a year 365.
int HLCheckUpdateIntervalDays(TCheckUpdateInterval interval) {
    switch (interval) {
    case ciDay:
        return 1;
    case ciWeek:
        return 7;
    case ciMonth:
        return 30;
    case ciYear:
        return 365;
    }
    // Reached only by a value outside the enumeration, which counts as a week.
    return 7;
}

std::string HLUpdateBeforeCheckText(THLCheckUpdateMode mode) {
    const char* what = mode == cumBetaOnly           ? "Neue Betaversionen."
                       : mode == cumMainRevisionOnly ? "Neue Funktionserweiterungen."
                                                     : "Neue Fehlerbehebungen und Funktionserweiterungen.";
    return std::string("Prüfe auf neue Programmversion ...") + "\r" + "Suche" + ": " + what;
}

// An error goes first: UpdateAvailable is looked at only when the check ended without one.
std::string HLUpdateResultText(const THLUpdater& updater) {
    const THLUpdateInfo& i = updater.updateinfo;
    if (updater.LastError != ueNone)
        return "Es ist ein Fehler bei der Updateprüfung aufgetreten:\r\r" + updater.GetErrorText(updater.LastError);
    if (i.UpdateAvailable != uvNone)
        return "Es ist eine neuere Programmversion verfügbar.\r" +
               HLUpdateVersionLine(i.newversion, i.newpl, i.newdate) + (i.isbeta ? " [BETA]" : "");
    return "Sie sind auf dem aktuellen Stand.\r\r" + HLUpdateVersionLine(i.oldversion, i.oldpl, i.olddate);
}

void TCheckUpdateThread::Start(std::unique_ptr<TCheckUpdateThread> thread) {
    // The closure owns the object, so it is destroyed when the thread function ends. The thread is
    // detached and nobody can join it, so what the handlers refer to must outlive the check.
    std::thread([t = std::move(thread)] {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 5); // the lower thread priority
        t->Execute();
    }).detach();
}

void TCheckUpdateThread::OnMain(const std::function<void()>& f) {
    Synchronize(f);
}

TDateTime TCheckUpdateThread::LastCheck() const {
    return ReadLastCheck();
}

void TCheckUpdateThread::StoreLastCheck(TDateTime date) {
    WriteLastCheck(date);
}

bool HLUpdateCheckActive() {
    return HLReadIniValue("Update", "CheckActive", Variant(true)).AsBoolean();
}

void TCheckUpdateThread::Execute() {
    // Returns before the end notice is set up: with the check switched off no handler runs, not
    // even for a forced check.
    if (!HLUpdateCheckActive()) return;
    if (DelaySeconds > 0) std::this_thread::sleep_for(std::chrono::seconds(DelaySeconds));
    HLLog("TCheckUpdateThread - Execute - START");
    THLUpdater updater;
    // Gives the after-check notice on every later return, also when the interval has not passed.
    // It is declared after the updater and therefore destroyed before it, so OnAfterCheck still
    // gets a living updater.
    struct TEnd {
        TCheckUpdateThread* t;
        THLUpdater* u;
        ~TEnd() {
            t->OnMain([this] {
                HLLog("TCheckUpdateThread - AfterCheck - START");
                if (t->OnAfterCheck) t->OnAfterCheck(*u);
                HLLog("TCheckUpdateThread - AfterCheck - END");
            });
            HLLog("TCheckUpdateThread - Execute - END");
        }
    } end{this, &updater};
    // Whole days are compared: with a weekly interval and a last check on day 100, days 100 to 106
    // return here and day 107 checks again. ForceCheck ignores the interval.
    if (UseUpdateInterval && !ForceCheck && Date() < DateOf(LastCheck()) + HLCheckUpdateIntervalDays(UpdateInterval))
        return;
    OnMain([this, &updater] { BeforeCheck(updater); });
    updater.DoNotUseDatabase = DoNotUseDatabase;
    updater.adc = DoNotUseDatabase ? nullptr : adc;
    updater.Initialize();
    updater.CheckUpdateMode = CheckUpdateMode;
    updater.SetCheckUpdateApplication(CheckUpdateApplication);
    updater.ShowWaitCursor = ForceCheck;
    // Called after the settings above, so what it changes in the updater wins over them.
    PrepareUpdater(updater);
    updater.CheckUpdate();
    // The updater is local to this method; the copy keeps its result in the thread object.
    updateinfo = updater.updateinfo;
    OnMain([this, &updater] { ShowStatus(updater); });
}

void TCheckUpdateThread::BeforeCheck(THLUpdater& updater) {
    HLLog("TCheckUpdateThread - BeforeCheck - START");
    if (OnBeforeCheck) OnBeforeCheck(updater);
    if (ShowMessageBeforeCheck) ShowAlert({HLUpdateBeforeCheckText(CheckUpdateMode), 5000, -1, false, ""});
    HLLog("TCheckUpdateThread - BeforeCheck - END");
}

void TCheckUpdateThread::ShowStatus(THLUpdater& updater) {
    HLLog("TCheckUpdateThread - ShowStatus - START");
    struct TEnd {
        ~TEnd() { HLLog("TCheckUpdateThread - ShowStatus - END"); }
    } end;
    if (OnShowStatus) OnShowStatus(updater);
    const bool error = updater.LastError != ueNone;
    const bool update = !error && updater.updateinfo.UpdateAvailable != uvNone;
    auto open = [this](const std::string& link) {
        if (HLUpdateLinkMayOpen(link)) OpenLink(link);
    };
    if (ShowMessageAfterCheck || ShowDialogAfterCheck) {
        const std::string text = HLUpdateResultText(updater);
        HLLog(text);
        // The alert takes precedence when both alert and dialog are requested. In either form, an
        // error or an up-to-date result is shown only for a forced check, so a background check
        // speaks up only for an update.
        if (ShowMessageAfterCheck) {
            if (update)
                ShowAlert({text, 0, -1, true, updater.updateinfo.releasenoteslink});
            else if (ForceCheck)
                ShowAlert({text, 5000, error ? 131 : 11, false, ""});
        } else if (update) {
            const int answer = HLShowButtonsDialog(text, "Updateprüfung", "icoQuestion",
                                                   {"Änderungshistorie ansehen", "Downloadseite öffnen", "Abbruch"}, 0,
                                                   "", 0, false, "", parentform);
            if (answer == 0) open(updater.updateinfo.releasenoteslink);
            if (answer == 1) open(HLUpdateDownloadPageURL());
            if (answer != 0 && answer != 1) return; // "Abbruch": the date of this check is not kept
        } else if (ForceCheck) {
            if (error)
                HLShowErrorMessageOnForm(parentform, text, "Updateprüfung");
            else
                HLShowInfoMessageOnForm(parentform, text, "Updateprüfung", "", "icoOK");
        }
    }
    // Keeps the day that Execute compares with; a forced check restarts the interval too, provided
    // the interval is in use.
    if (UseUpdateInterval) StoreLastCheck(Date());
}

} // namespace hl
