#pragma once
// The rules of the program information dialog and of the about dialog built on it, without widgets: the lines of
// the system page, which pages show, and what the update display shows for the result of an update check. The
// update check itself is behind THLUpdateCheck: the programs install the exchange subsystem's check
// (HLUpdateCheckExchange.h); without one, a check that reports "not available" stands in (tests install a fake).
#include "desktop/horasync/FormMainHorasyncRules.h"
#include "exchange/HLUpdate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

inline constexpr char kHLAboutCaption[] = "Über HLZodaZuravi ...";
inline constexpr char kHLInfoCaption[] = "Information";

// "horasync" (without ".exe", compared lower-cased) asks as the desktop server.
THLCheckUpdateApplication HLCheckUpdateApplicationOf(const std::string& programFile);

// What a check is asked for: the application, and the connection text of the server's database whose patch level
// enters the check (empty: the check reads no database).
struct THLUpdateCheckRequest {
    THLCheckUpdateApplication Application = cuaHLZodaZuraviService;
    std::string DatabaseParams;
};

class THLUpdateCheck {
public:
    virtual ~THLUpdateCheck() = default;
    // Starts the check and reports its result on the main thread; false when no check runs (the settings switched
    // it off): then done is never called.
    virtual bool Check(const THLUpdateCheckRequest& request, std::function<void(const THLUpdateResult&)> done) = 0;
};
// The process-wide check (never null).
THLUpdateCheck& HLUpdateCheck();
void HLSetUpdateCheck(std::shared_ptr<THLUpdateCheck> check);

// What the update panel of the about dialog shows.
struct THLAboutUpdateView {
    std::string Text;
    bool PanelVisible = false;
    bool VersionOkVisible = false;
    bool WhatsNewVisible = false;
    bool ReleaseNotesVisible = false;
    bool InstallVisible = false;
    bool BannerVisible = true;
};
THLAboutUpdateView HLAboutUpdateView(const THLUpdateResult& result, int installedPatchlevel, bool isAdmin);

// The facts of the system page.
struct THLSystemFacts {
    std::string ApplicationTitle;
    std::string ProgramVersion;
    std::string ProgramFile;
    TDateTime LastUpdateCheck = 0;
    TDateTime NextUpdateCheck = 0;
    bool UpdateCheckActive = false;
    std::string OperatingSystem;
    std::string Language; // its name
    int LanguageId = 0;
    std::string UserName;
    int ElevationState = 0; // 0 user, 1 administrator restricted, 2 administrator
    bool ProgramFolderWritable = true;
};
// The facts of this computer and program.
THLSystemFacts HLCurrentSystemFacts();
std::vector<std::string> HLSystemInfoLines(const THLSystemFacts& facts);

// The "Historie" page shows History.txt of the program folder when it exists.
std::string HLHistoryFile(const std::string& programFolder);

} // namespace hl
