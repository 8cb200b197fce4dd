// labels: ui sqlite
// The sweep through the lists on the pages of the project and client dialogs, with the library installed on the
// fixture database (HLDesktopLibrarySweep.h): each page's lists get every enabled entry of their toolbars and
// context menus triggered on their first record row, each with an effect a user sees. One row per page; a helper
// completing a page's commands adds its row here.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/qdHLTreeClients.h"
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
        ExpectMenuItems(shown, c.Items);
    }
}

// The list on the shown page that lists the row of the key (some lists read on a thread of their own), the row
// focused; null when none lists it.
TqdHLCustomTree* PageList(QWidget& window, const std::string& page, const std::string& key) {
    QWidget* shown = ShowPage(window, page);
    if (!shown) return nullptr;
    for (int i = 0; i < 500; ++i) {
        for (TqdHLCustomTree* tree : shown->findChildren<TqdHLCustomTree*>())
            if (tree->List().Nodes().Find(key) && FocusRow(*tree, key)) return tree;
        QTest::qWait(10);
    }
    return nullptr;
}

// Every item the context menu's table gives for a focused row of the time-entry, task, client and invoice lists,
// with every right and every module, where the program shows them: the item is there, enabled by its rule.
TEST_P(SweepPages, TheContextMenusOfTheTimeTaskClientAndInvoiceListsGiveEveryItemOfARow) {
    // Anna's hour of today with its day, as the time-entry dialog writes it; the workbook export switched on
    THLDBParams day;
    day.SetDateTime("day", Date());
    Exec("update times set itemdate = :day", day);
    Commit();
    SetUnstoredSetting([](TConfiguration& s) { s.UseExcel = true; });
    const std::unique_ptr<TfrmClientEdit> dialog = OpenClientDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    THLClientsEnvironment env;
    env.Context = fContext;
    TqdHLTreeClients clients(env);
    clients.Core().Connection = C();
    clients.resize(1000, 400);
    clients.show();
    clients.Tree().Initialize(0);
    ASSERT_TRUE(clients.Tree().Read());
    const struct {
        const char* Page; // of the client dialog; empty: the client list
        std::string Row;
        std::vector<std::pair<std::string, bool>> Items; // caption, enabled
    } cases[] = {
        // Anna's hour on the main project, on the dialog's page of the client's times
        {"Zeiten",
         Id(93),
         {{"Bearbeiten", true},
          {"Nachtrag", true},
          {"Löschen", true},
          {"Projekt öffnen", true},
          {"Tag duplizieren", true},
          {"Duplizieren", true},
          {"Aufteilen", true},
          {"Abrechnungsstatus setzen", true},
          {"Abrechnungsstatus setzen/Nicht verrechnen", true},
          {"Abrechnungsstatus setzen/Verrechnen", true},
          {"Abrechnungsstatus setzen/Bereits verrechnet", true},
          {"Filter auf Projekttyp", true},
          {"Filter auf Projekttyp/Alle Anzeigen", true},
          {"Ansicht", true},
          {"Ansicht/Überschneidungsmarker maximieren", true},
          {"Ansicht/Jeden Zeitstempel bei Anzeige auf volle Abrechnungseinheit aufrunden", true},
          {"Ansicht/Uhrzeit ausblenden", true},
          {"Kommentarspalte umbrechen", true},
          {"Export nach Excel", true},
          {"Liste drucken", true}}},
        // Anna's task on the main project, unread: she holds it already, so it is not hers to take or hand to
        // herself; one task is no package
        {"Aufgaben",
         Id(70),
         {{"Bearbeiten", true},
          {"Projekt öffnen", true},
          {"Neue Aufgabe", true},
          {"Löschen", true},
          {"Neue Aufgabe aus Vorlage", true},
          {"Aufgabe starten", true},
          {"Nachtrag", true},
          {"Als gelesen markieren", true},
          {"Aufgabenstatus setzen", true},
          {"Aufgabenstatus setzen/Erledigt", true},
          {"Aufgabenstatus setzen/Nicht begonnen", false},
          {"Priorität setzen", true},
          {"Kategorie setzen", true},
          {"Aufgabe übernehmen", false},
          {"Aufgabe übergeben", true},
          {"Aufgabe übergeben/Anna Berger", false},
          {"E-Mail schreiben", true},
          {"Als Aufgabenpaket zusammenfassen", false},
          {"Vorschau anzeigen", true},
          {"Betreffspalte umbrechen", true},
          {"Erinnerung hinzufügen", true},
          {"Aufgabe duplizieren", true},
          {"Export nach Excel", true},
          {"Aufgabe drucken", true},
          {"Liste drucken", true}}},
        // the client in the client list, with its check boxes
        {"",
         Id(5),
         {{"Bearbeiten", true},
          {"Neuer Kunde", true},
          {"Löschen", true},
          {"Alle auswählen", true},
          {"Alle abwählen", false},
          {"Erinnerung hinzufügen", true}}},
        // the client's invoice, unpaid and not yet due: a payment reminder is offered, greyed
        {"Rechnungen",
         Id(86),
         {{"Bearbeiten", true},
          {"Anzeigen", true},
          {"Per E-Mail senden", true},
          {"Rechnung drucken", true},
          {"Neue Rechnung", true},
          {"Löschen", true},
          {"Als Bezahlt markieren", true},
          {"Zahlungserinnerung verschicken", false},
          {"Stornieren", true},
          {"Interne Notiz ändern", true},
          {"Erinnerung hinzufügen", true},
          {"Rechnung duplizieren", true},
          {"Export nach Excel", true},
          {"Liste drucken", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Page) + " " + c.Row);
        TqdHLCustomTree* tree = nullptr;
        if (*c.Page)
            tree = PageList(*dialog, c.Page, c.Row);
        else if (FocusRow(clients.Tree(), c.Row))
            tree = &clients.Tree();
        ASSERT_NE(tree, nullptr);
        const std::map<std::string, bool> shown = MenuItems(tree->List().BuildContextMenu(-1));
        ExpectMenuItems(shown, c.Items);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepPages, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
