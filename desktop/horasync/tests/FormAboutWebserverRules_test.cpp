// labels: unit
// The program information dialog and the about dialog on it: the lines of the system page from the facts of the
// computer and program, the update display for each outcome of a check, the application a program asks for and
// the history file.
#include "desktop/horasync/FormAboutWebserverRules.h"

#include "core/HLDateTime.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

// Checks the rules behind the information dialogs without opening a window: each test fills plain
// facts or an update result, calls the rule function and compares the lines, flags or path it
// returns. The base record made here is altered by each row of the system page test through its
// change function, so a row states only what differs. The update cases do the same with copies of
// one available update. The last two tests go from a program file to the application it asks for,
// and from a temporary folder to its history file.
THLSystemFacts Facts() {
    THLSystemFacts f;
    f.ApplicationTitle = "HLZodaZuravi";
    f.ProgramVersion = "1.0.0.1";
    f.ProgramFile = "/opt/horasync/horasync";
    f.OperatingSystem = "Linux 6.1.0 x86_64";
    f.Language = "Deutsch (Deutschland)";
    f.LanguageId = 1031;
    f.UserName = "anna";
    return f;
}

// The lines are compared as a whole, so order, indentation and the line of two blanks between the
// blocks count as much as the words. Without update dates the lines about update checks are left
// out, not printed empty.
TEST(FormAboutWebserverRules, SystemInfoLines) {
    struct Row {
        const char* name;
        void (*change)(THLSystemFacts&);
        std::vector<std::string> expected;
    } rows[] = {
        {"plain",
         [](THLSystemFacts&) {},
         {"PROGRAMM", "  Programmname: HLZodaZuravi", "  Programmversion: 1.0.0.1",
          "  Programmpfad: /opt/horasync/horasync", "  ", "SYSTEMINFO", "  Linux 6.1.0 x86_64",
          "  Betriebssystemsprache: Deutsch (Deutschland) (1031)", "  Benutzername: anna",
          "  Benutzerrechte: Benutzer (Eingeschränkt)", "  Schreibrechte in Programmverzeichnis: vorhanden"}},
        {"update checks, administrator, read-only folder",
         [](THLSystemFacts& f) {
             f.LastUpdateCheck = EncodeDate(2026, 3, 5);
             f.NextUpdateCheck = EncodeDate(2026, 3, 12);
             // The date of the next check needs this flag too: the third row sets the same date
             // without it and gets no such line.
             f.UpdateCheckActive = true;
             // State 2 reads as administrator, while the value the base record leaves in place
             // reads as a restricted user.
             f.ElevationState = 2;
             f.ProgramFolderWritable = false;
             // An empty language keeps its line: the label is followed by two blanks and the id,
             // here (0).
             f.Language.clear();
             f.LanguageId = 0;
         },
         {"PROGRAMM", "  Programmname: HLZodaZuravi", "  Programmversion: 1.0.0.1",
          "  Programmpfad: /opt/horasync/horasync", "  Letzter Updatecheck: 05.03.2026",
          "  Nächster Updatecheck: 12.03.2026", "  ", "SYSTEMINFO", "  Linux 6.1.0 x86_64",
          "  Betriebssystemsprache:  (0)", "  Benutzername: anna", "  Benutzerrechte: Administrator (Uneingeschränkt)",
          "  Schreibrechte in Programmverzeichnis: nicht vorhanden"}},
        {"next check only while checks are on",
         [](THLSystemFacts& f) { f.NextUpdateCheck = EncodeDate(2026, 3, 12); },
         {"PROGRAMM", "  Programmname: HLZodaZuravi", "  Programmversion: 1.0.0.1",
          "  Programmpfad: /opt/horasync/horasync", "  ", "SYSTEMINFO", "  Linux 6.1.0 x86_64",
          "  Betriebssystemsprache: Deutsch (Deutschland) (1031)", "  Benutzername: anna",
          "  Benutzerrechte: Benutzer (Eingeschränkt)", "  Schreibrechte in Programmverzeichnis: vorhanden"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh record for each row, so what one row sets or clears cannot reach the next.
        THLSystemFacts f = Facts();
        r.change(f);
        EXPECT_EQ(HLSystemInfoLines(f), r.expected);
    }
}

TEST(FormAboutWebserverRules, TheUpdateDisplayFollowsTheCheck) {
    THLUpdateResult update;
    update.UpdateAvailable = true;
    update.Version = "1.1.0";
    update.Patchlevel = 94;
    update.Date = EncodeDate(2026, 4, 1);
    update.InfoLink = "https://example.org/neu";
    update.ReleaseNotesLink = "https://example.org/aenderungen";
    struct Case {
        const char* name;
        THLUpdateResult result;
        int installed;
        bool admin;
        bool panel, ok, whatsNew, notes, install, banner;
    };
    // Works on a copy, so each case starts from the full update and the original stays intact for
    // the text check at the end.
    const auto with = [&](auto change) {
        THLUpdateResult r = update;
        change(r);
        return r;
    };
    // With 93 installed the result's patch level 94 is newer and the news link shows; with 94
    // installed the release notes take its place, as they do when the information link is empty.
    // Installing needs an administrator and met requirements. A failed check hides the panel even
    // if the result carries an update, and shows the banner without claiming that the version is
    // current.
    const Case cases[] = {
        {"a newer patch level", update, 93, true, true, false, true, false, true, false},
        {"the same patch level: the release notes", update, 94, true, true, false, false, true, true, false},
        {"no information link", with([](THLUpdateResult& r) { r.InfoLink.clear(); }), 93, false, true, false, false,
         true, false, false},
        {"no links", with([](THLUpdateResult& r) { r.InfoLink = r.ReleaseNotesLink = ""; }), 94, true, true, false,
         false, false, true, false},
        {"requirements not met", with([](THLUpdateResult& r) { r.RequirementsMet = false; }), 93, true, true, false,
         true, false, false, false},
        {"up to date", THLUpdateResult(), 94, true, false, true, false, false, false, true},
        {"the check failed", with([](THLUpdateResult& r) { r.Failed = true; }), 93, true, false, false, false, false,
         false, true},
        {"failed without an update", with([](THLUpdateResult& r) { r = THLUpdateResult(), r.Failed = true; }), 93, true,
         false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const THLAboutUpdateView v = HLAboutUpdateView(c.result, c.installed, c.admin);
        EXPECT_EQ(v.PanelVisible, c.panel);
        EXPECT_EQ(v.VersionOkVisible, c.ok);
        EXPECT_EQ(v.WhatsNewVisible, c.whatsNew);
        EXPECT_EQ(v.ReleaseNotesVisible, c.notes);
        EXPECT_EQ(v.InstallVisible, c.install);
        EXPECT_EQ(v.BannerVisible, c.banner);
    }
    // The text joins version, patch level and date: 1.1.0, 94 and 1 April 2026 become v1.1.0
    // (PL94) vom 01.04.2026.
    EXPECT_EQ(HLAboutUpdateView(update, 93, true).Text,
              "Es ist eine neuere Programmversion verfügbar. v1.1.0 (PL94) vom 01.04.2026");
    EXPECT_EQ(HLAboutUpdateView(THLUpdateResult(), 94, true).Text, "Sie sind auf dem aktuellen Stand.");
}

TEST(FormAboutWebserverRules, TheDesktopServerAsksForItselfEveryOtherProgramForTheService) {
    // The whole file name decides, without folder, case or .exe: HoraSync.exe is the desktop
    // server, while horasyncctl and horasync2 only begin with its name and get the service.
    const std::pair<const char*, THLCheckUpdateApplication> cases[] = {
        {"/opt/horasync/horasync", cuaHLZodaZuravi},
        {"/opt/horasync/HoraSync.exe", cuaHLZodaZuravi},
        {"/opt/horasync/horasyncctl", cuaHLZodaZuraviService},
        {"/opt/horasync/horasyncsvc", cuaHLZodaZuraviService},
        {"horasync2", cuaHLZodaZuraviService},
    };
    for (const auto& [file, application] : cases) EXPECT_EQ(HLCheckUpdateApplicationOf(file), application) << file;
}

TEST(FormAboutWebserverRules, TheHistoryPageShowsTheHistoryFileWhenItExists) {
    test::TempDir dir{"hlabout"};
    // An existing folder without the file gives an empty path, so a caller can tell that there is
    // nothing to show.
    EXPECT_EQ(HLHistoryFile(dir.Path()), "");
    test::WriteFile(dir / "History.txt", "v1.0.0");
    EXPECT_EQ(HLHistoryFile(dir.Path()), dir / "History.txt");
    // A trailing slash must not lead to a doubled one; both spellings give the same path.
    EXPECT_EQ(HLHistoryFile(dir.Path() + "/"), dir / "History.txt");
}

} // namespace
} // namespace hl
