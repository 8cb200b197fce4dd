/*
 * Works out, without widgets, what the information window and the about window show. The update
 * check sits behind one process-wide pointer that can be exchanged, and its result goes through
 * HLAboutUpdateView, which turns it into a text and visibility flags. The system page takes two
 * steps: HLCurrentSystemFacts collects the facts and HLSystemInfoLines formats them, so the
 * formatting also works on facts from another source.
 */
#include "desktop/horasync/FormAboutWebserverRules.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsRegistry.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsText.h"
#include "core/qdFuncsVersion.h"

#include <sys/utsname.h>

namespace hl {

namespace {

// The stand-in until the exchange subsystem brings the real check: it reports that no check is available.
class THLNoUpdateCheck final : public THLUpdateCheck {
public:
    // Calls done before it returns, so a caller must have everything its callback uses ready
    // before it starts the check.
    bool Check(const THLUpdateCheckRequest&, std::function<void(const THLUpdateResult&)> done) override {
        THLUpdateResult result;
        // Failed alone hides the panel, the "up to date" mark and the buttons in HLAboutUpdateView
        // and leaves the banner visible.
        result.Failed = true;
        result.ErrorText = "Die Updateprüfung ist in dieser Version nicht verfügbar.";
        done(result);
        return true;
    }
};

std::shared_ptr<THLUpdateCheck>& Check() {
    // Created on the first call and returned by reference, so HLSetUpdateCheck replaces the
    // pointer that HLUpdateCheck reads.
    static std::shared_ptr<THLUpdateCheck> check = std::make_shared<THLNoUpdateCheck>();
    return check;
}

std::string Detail(const std::string& label, const std::string& value) {
    return "  " + label + " " + value;
}

} // namespace

THLCheckUpdateApplication HLCheckUpdateApplicationOf(const std::string& programFile) {
    std::string name = LowerCase(ExtractFileName(programFile));
    // "HoraSync.EXE" becomes "horasync.exe" (12 characters) and is cut to the 8 of "horasync". The
    // size test keeps the start position from wrapping below zero for short names.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return name == "horasync" ? cuaHLZodaZuravi : cuaHLZodaZuraviService;
}

THLUpdateCheck& HLUpdateCheck() {
    return *Check();
}

void HLSetUpdateCheck(std::shared_ptr<THLUpdateCheck> check) {
    Check() = check ? std::move(check) : std::make_shared<THLNoUpdateCheck>();
}

THLAboutUpdateView HLAboutUpdateView(const THLUpdateResult& r, int installedPatchlevel, bool isAdmin) {
    THLAboutUpdateView v;
    v.Text = r.UpdateAvailable ? std::string("Es ist eine neuere Programmversion verfügbar.") + " " +
                                     Format("v%s (PL%d) vom %s", r.Version, static_cast<std::int64_t>(r.Patchlevel),
                                            DateToStr(r.Date))
                               : std::string("Sie sind auf dem aktuellen Stand.");
    v.PanelVisible = r.UpdateAvailable && !r.Failed;
    v.VersionOkVisible = !r.UpdateAvailable && !r.Failed;
    // News and release notes exclude each other. With patch level 3 installed and 5 offered, an
    // InfoLink shows the news button; with 5 installed and 5 offered, the release notes button
    // appears if it has a link.
    v.WhatsNewVisible = r.UpdateAvailable && !r.InfoLink.empty() && !r.Failed && installedPatchlevel < r.Patchlevel;
    v.ReleaseNotesVisible = !v.WhatsNewVisible && r.UpdateAvailable && !r.ReleaseNotesLink.empty() && !r.Failed;
    v.InstallVisible = isAdmin && r.RequirementsMet && v.PanelVisible;
    v.BannerVisible = !v.PanelVisible;
    return v;
}

THLSystemFacts HLCurrentSystemFacts() {
    THLSystemFacts f;
    f.ApplicationTitle = kHLHorasyncTitle;
    f.ProgramVersion = GetFileVersionWithBuild(std::string(), true, false);
    f.ProgramFile = GetProgramFileName();
    // A missing date reads as 0, and HLSystemInfoLines then leaves its line out.
    f.LastUpdateCheck = ReadRegistryValue("General", "LastUpdateCheck", Variant(0.0)).AsFloat();
    f.NextUpdateCheck = ReadRegistryValue("General", "NextUpdateCheck", Variant(0.0)).AsFloat();
    f.UpdateCheckActive = ReadRegistryValue("General", "UpdateCheckActive", Variant(false)).AsBoolean();
    utsname name{};
    // If uname fails the text stays empty, and the system line consists of its indent only.
    if (uname(&name) == 0) f.OperatingSystem = std::string(name.sysname) + " " + name.release + " " + name.machine;
    f.Language = GetSystemLanguageName();
    f.LanguageId = GetSystemLanguageId();
    f.UserName = GetWindowsUserName();
    f.ElevationState = GetAdminElevationState();
    f.ProgramFolderWritable = !IsFolderReadOnly(ExtractFilePath(f.ProgramFile));
    return f;
}

std::vector<std::string> HLSystemInfoLines(const THLSystemFacts& f) {
    std::vector<std::string> lines;
    lines.push_back("PROGRAMM");
    lines.push_back(Detail("Programmname:", f.ApplicationTitle));
    lines.push_back(Detail("Programmversion:", f.ProgramVersion));
    lines.push_back(Detail("Programmpfad:", f.ProgramFile));
    if (f.LastUpdateCheck > 0) lines.push_back(Detail("Letzter Updatecheck:", DateToStr(f.LastUpdateCheck)));
    if (f.NextUpdateCheck > 0 && f.UpdateCheckActive)
        lines.push_back(Detail("Nächster Updatecheck:", DateToStr(f.NextUpdateCheck)));
    lines.push_back("  ");
    lines.push_back("SYSTEMINFO");
    lines.push_back("  " + f.OperatingSystem);
    lines.push_back(Detail("Betriebssystemsprache:", f.Language + " (" + std::to_string(f.LanguageId) + ")"));
    lines.push_back(Detail("Benutzername:", f.UserName));
    static const char* const rights[] = {"Benutzer (Eingeschränkt)", "Administrator (Eingeschränkt)",
                                         "Administrator (Uneingeschränkt)"};
    // A state outside 0 to 2, such as 3 or -1, would index past the array; it is shown as the
    // lowest rights.
    const int state = f.ElevationState >= 0 && f.ElevationState <= 2 ? f.ElevationState : 0;
    lines.push_back(std::string("  ") + "Benutzerrechte: " + rights[state]);
    lines.push_back(
        Detail("Schreibrechte in Programmverzeichnis:", f.ProgramFolderWritable ? "vorhanden" : "nicht vorhanden"));
    return lines;
}

std::string HLHistoryFile(const std::string& programFolder) {
    const std::string file = AddTrailingBackslash(programFolder) + "History.txt";
    // An empty result means that there is no history to show.
    return FileExists(file) ? file : std::string();
}

} // namespace hl
