#pragma once
// The application-usage log: how long the logged-in user works in which program. A host calls StartLog with the
// foreground window when it comes to the front and StopLog when the foreground changes; an interval (program,
// start, end, whole seconds) is then written into `applog`, a program not seen before is registered in
// `applogapps` and the user for each program in `applogusers`, by the recording mode and the per-program switches
// (active, black list, white list, minimum duration). The three programs of this system never start it; one
// instance lives for the whole program (HLApplogInstance).
//
// On Linux a "window" is the process id of the program that owns the foreground window, as the host found it;
// the application name is the process name (there is no file-details column to ask).
//
// Main thread only: it writes on the global connection and shows its messages and desktop alerts there.
#include "core/HLDateTime.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

using THLApplogWindow = std::int64_t;

// The project, task and time entry that the program is timing now (empty: none).
struct THLApplogTiming {
    std::string ProjectNr, TodoNr, TimesNr;
};

class THLApplog {
public:
    THLApplog();
    virtual ~THLApplog() = default;
    THLApplog(const THLApplog&) = delete;
    THLApplog& operator=(const THLApplog&) = delete;

    // Sets the initialised mark once; true the first time.
    bool Initialize();
    bool StartLog(THLApplogWindow window);
    bool StopLog(THLApplogWindow window);
    bool IsLogging() const { return FStartTime != 0; }
    // Writes one interval from StartTime to now (see the file comment); true when the caller may close the
    // interval (written, or nothing to write), false on a failure (the interval stays open).
    bool AddEntry(const std::string& processname, const std::string& applicationname, const std::string& windowtitle,
                  const std::string& url, const std::string& documentname, TDateTime StartTime);
    // Empties `applog` after a question; true when it was emptied.
    bool ClearLogbook();
    virtual bool GetProcessProperties(THLApplogWindow window, std::string& processname, std::string& applicationname,
                                      std::string& windowtitle);
    // URL and document of the foreground program are not determined: false at once, outputs unchanged.
    virtual bool GetAdditionalProcessProperties(THLApplogWindow window, std::string& url, std::string& documentname);

    // The connection written on (null: the global connection).
    THLADConnection* Connection = nullptr;
    // The user the intervals are written for (the program's logged-in user; null: nobody).
    const THLUserContext* User = nullptr;
    // The running timer of the program: by default the user's running time entry on the log's connection.
    std::function<THLApplogTiming()> Timing = [this] { return RunningOfUser(); };
    // A desktop alert for the milliseconds: by default the one of the installed task services (HLTaskServices).
    std::function<void(const std::string& text, int ms)> ShowAlert = DesktopAlert;

private:
    THLApplogTiming RunningOfUser() const;
    static void DesktopAlert(const std::string& text, int ms);
    bool Ready() const;
    THLADConnection* DB() const;
    void CloseInterval();

    bool FInitialized = false;
    bool FEnabled = true;
    THLApplogWindow FWindow = 0;
    std::string FProcessName, FApplicationName, FWindowTitle, FURL, FDocumentName;
    TDateTime FStartTime = 0;
};

// Whole seconds from start to end (0 when end is not after start).
int HLApplogSeconds(TDateTime start, TDateTime end);

// The program's instance.
THLApplog& HLApplogInstance();

} // namespace hl
