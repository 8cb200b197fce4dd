// labels: ui sqlite
// The sweep through the lists on the pages of the project and client dialogs, with the library installed on the
// fixture database (HLDesktopLibrarySweep.h): each page's lists get every enabled entry of their toolbars and
// context menus triggered on their first record row, each with an effect a user sees. One row per page; a helper
// completing a page's commands adds its row here.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"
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

// Every item the context menu's table gives for a focused row of the project and user lists, with every right and
// every module: the item is there, enabled by its rule (a reminder only for another user's row).
TEST_P(SweepPages, TheContextMenusOfTheProjectAndUserListsGiveEveryItemOfARow) {
    const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(fContext, C(), Id(21));
    const std::unique_ptr<TqdHLTreeUsers> users = UserList(fContext, C(), Id(1));
    const struct {
        const char* List;
        TqdHLCustomTree* Tree;
        std::string Row;
        std::vector<std::pair<std::string, bool>> Items; // caption, enabled
    } cases[] = {
        // the main project of the client, a team project
        {"Projekte",
         projects->Tree(),
         Id(21),
         {{"Bearbeiten", true},
          {"Neues Unterprojekt", true},
          {"Projekt löschen", true},
          {"Nachtrag", true},
          {"Neue Aufgabe", true},
          {"Neue Leistung", true},
          {"Neuer Hist.eintrag", true},
          {"Neue Notiz", true},
          {"Mitarbeiter zuordnen", true},
          {"Angebot erstellen", true},
          {"Projekt abrechnen", true},
          {"Projektstatus setzen", true},
          {"E-Mail schreiben", true},
          {"Statusreport per E-Mail", true},
          {"Erinnerung hinzufügen", true},
          {"Projekt duplizieren", true},
          {"Export nach Excel", true},
          {"Projekt drucken", true},
          {"Liste drucken", true}}},
        // Anna's own row, then Bert's
        {"Mitarbeiter",
         &users->Tree(),
         Id(1),
         {{"Bearbeiten", true},
          {"Neuer Mitarbeiter", true},
          {"Löschen", true},
          {"Erinnerung hinzufügen", false},
          {"Gruppierung", true},
          {"Gruppierung/Keine", true},
          {"Gruppierung/Alphabet", true},
          {"Export nach Excel", true},
          {"Liste drucken", true}}},
        {"Mitarbeiter", &users->Tree(), Id(2), {{"Erinnerung hinzufügen", true}, {"Löschen", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.List) + " " + c.Row);
        ASSERT_NE(c.Tree, nullptr);
        ASSERT_TRUE(FocusRow(*c.Tree, c.Row));
        const std::map<std::string, bool> shown = MenuItems(c.Tree->List().BuildContextMenu(0));
        for (const auto& [caption, enabled] : c.Items) {
            const auto it = shown.find(caption);
            ASSERT_NE(it, shown.end()) << caption << " is not in the menu " << ::testing::PrintToString(shown);
            EXPECT_EQ(it->second, enabled) << caption;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepPages, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
