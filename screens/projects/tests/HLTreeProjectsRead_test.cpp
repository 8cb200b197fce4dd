// The notice after a slow read of the project list.
#include "screens/projects/HLTreeProjects.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl {

// Runs a table of cases through HLProjectsSlowReadText and compares the whole notice, line breaks
// included, with the expected text. Each case adjusts a new list, so no filter setting carries
// over to the next one. The project count stays at 40, while duration, user count, finished count
// and filters vary.
TEST(ProjectsRead, SlowReadNotice) {
    using L = TqdHLTreeProjectsBase;
    // Holds the literal 40 and 6, so it fits only cases whose seconds print as 6.
    const std::string head = "Eine Zeitmessung hat ergeben, dass das Einlesen der 40 Projekte vergleichsweise langsam "
                             "war. (6 Sek.)\r\n\r\nUm die Anzeigegeschwindigkeit zu erhöhen können Sie z.B. \r\n\r\n- "
                             "Vergangene Projekte die nicht mehr verwendet werden über die Archivierung von der "
                             "weiteren Verarbeitung ausschliessen.";
    const std::string limit = "\r\n\r\n- Die Datensätze über die Filterfunktion \"Anzahl einzulesende Datensätze\" "
                              "reduzieren.";
    const std::string visibility = "\r\n\r\nEinen großen Geschwindigkeitsvorteil bringt es auch wenn Sie über den "
                                   "Filter \"Sichtbarkeit\" nur die Ihnen zugeordneten Projekte anzeigen lassen.";
    // Even at 9 seconds these four settings together must give an empty notice.
    const auto narrowed = [](L& l) {
        l.FilterText = "x";
        l.FilterStatus.Include(0);
        l.Visibilitymode = hlvmOwn;
        l.LimitRecordCount = 100;
    };
    const struct {
        const char* Name;
        // Fractions are dropped: 5.9 gives no notice, while 6.2 gives one that says 6.
        double Seconds;
        int Users, Finished;
        std::function<void(L&)> Set;
        std::string Text;
    } cases[] = {
        {"five whole seconds", 5.9, 0, 0, {}, ""},
        {"six seconds, all visible", 6.2, 0, 0, {}, head + limit + visibility},
        {"own projects with a limit", 6.2, 0, 0,
         [](L& l) {
             // Own visibility and a limit remove both optional paragraphs; without a text or
             // status filter, the head remains.
             l.Visibilitymode = hlvmOwn;
             l.LimitRecordCount = 50;
         },
         head},
        {"narrowed in every way", 9, 0, 0, narrowed, ""},
        {"finished projects and users shown", 6, 12, 3,
         [](L& l) {
             l.Visibilitymode = hlvmOwn;
             l.LimitRecordCount = 50;
             // With users shown, the 12 assignments appear in the first sentence.
             l.SetOptionsExt({hlpoShowUsers});
         },
         "Eine Zeitmessung hat ergeben, dass das Einlesen der 40 Projekte (12 Projektzuordnungen) vergleichsweise "
         "langsam war. (6 Sek.)" +
             head.substr(head.find("\r\n")) +
             "\r\n\r\n- Die abgeschlossenen 3 Projekte über den Filter \"Status\" "
             "ausblenden"},
    };
    for (const auto& c : cases) {
        L list;
        // Calling an empty std::function would throw, so cases without a setter keep the list's
        // defaults.
        if (c.Set) c.Set(list);
        THLProjectsCounts counts;
        counts.Projects = 40;
        counts.Users = c.Users;
        EXPECT_EQ(HLProjectsSlowReadText(list, counts, c.Finished, c.Seconds), c.Text) << c.Name;
    }
}

} // namespace hl
