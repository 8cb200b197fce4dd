// labels: unit
// The system page of the program information dialog: its lines from the facts of the computer and program.
#include "desktop/horasync/FormAboutWebserverRules.h"

#include "core/HLDateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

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
             f.UpdateCheckActive = true;
             f.ElevationState = 2;
             f.ProgramFolderWritable = false;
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
        THLSystemFacts f = Facts();
        r.change(f);
        EXPECT_EQ(HLSystemInfoLines(f), r.expected);
    }
}

} // namespace
} // namespace hl
