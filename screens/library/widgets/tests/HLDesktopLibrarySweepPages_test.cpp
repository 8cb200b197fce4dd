// labels: ui sqlite
// The sweep through the lists on the pages of the project and client dialogs, with the library installed on the
// fixture database (HLDesktopLibrarySweep.h): each page's lists get every enabled entry of their toolbars and
// context menus triggered on their first record row, each with an effect a user sees. One row per page; a helper
// completing a page's commands adds its row here.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"

namespace hl::test::library {
namespace {

// The project dialog of the main project with every module on.
std::unique_ptr<QWidget> ProjectDialog(Sweep& s) {
    return s.OpenProjectDialog(true);
}

// The client dialog of the fixture's client.
std::unique_ptr<QWidget> ClientDialog(Sweep& s) {
    return s.OpenClientDialog();
}

const std::vector<TSweepRow>& ProjectPages() {
    static const std::vector<TSweepRow> rows = {
        {"Projekt", "Mitarbeiter", ProjectDialog},   {"Projekt", "Arbeitsgruppen", ProjectDialog},
        {"Projekt", "Unterprojekte", ProjectDialog}, {"Projekt", "Historie", ProjectDialog},
        {"Projekt", "Notizen", ProjectDialog},       {"Projekt", "Dokumente", ProjectDialog},
        {"Projekt", "Leistungen", ProjectDialog},    {"Projekt", "Rechnungen", ProjectDialog},
        {"Projekt", "Angebote", ProjectDialog},      {"Projekt", "Übersicht", ProjectDialog},
    };
    return rows;
}
const TSwept kProjectPagesSwept(&ProjectPages);

const std::vector<TSweepRow>& ClientPages() {
    static const std::vector<TSweepRow> rows = {
        {"Kunde", "Projekte", ClientDialog},   {"Kunde", "Aufgaben", ClientDialog},
        {"Kunde", "Historie", ClientDialog},   {"Kunde", "Notizen", ClientDialog},
        {"Kunde", "Dokumente", ClientDialog},  {"Kunde", "Leistungen", ClientDialog},
        {"Kunde", "Rechnungen", ClientDialog}, {"Kunde", "Übersicht", ClientDialog},
        {"Kunde", "Angebote", ClientDialog},   {"Kunde", "Zeiten", ClientDialog},
    };
    return rows;
}
const TSwept kClientPagesSwept(&ClientPages);

class SweepPages : public SweepOnRecords {};

TEST_P(SweepPages, ProjectDialogPagesEveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : ProjectPages()) SweepRow(row);
}

TEST_P(SweepPages, ClientDialogPagesEveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : ClientPages()) SweepRow(row);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepPages, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
