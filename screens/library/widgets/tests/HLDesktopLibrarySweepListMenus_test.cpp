// labels: ui sqlite
// The context menus of the gallery's lists on a row of each kind, each list in the window the sweep's rows open as the
// programs open it (HLDesktopLibrarySweep.h), once for Anna with every right and once for Anna as the member of a
// rights group without the rights that gate columns (prices, time sums, estimates, team totals, activities, price
// tables, calls, the booking archive): every item the list's menu gives for the row, enabled by its rule, and none of
// those the rights withhold.
#include "screens/library/widgets/tests/HLDesktopLibrarySweepListMenus.h"

#include "screens/clients/HLClientsRecordCommands.h"
#include "screens/clients/widgets/qdHLTreeClients.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/prices/HLProjectItemsCommands.h"
#include "ui/components/HLFuncsToolbar.h"

namespace hl::test::library {
namespace {

// The windows only these tables read: the client dialog's contact cards, the client's invoice and quote opened by
// their record type, as the client dialog's lists open them.
std::unique_ptr<QWidget> ClientDialogOf(Sweep& s) {
    return s.OpenClientDialog();
}
const std::vector<TSweepRow>& MenuRows() {
    static const std::vector<TSweepRow> rows = {
        {"Kunde", "Kontakte", ClientDialogOf},
        {"Rechnung", "Rechnungsposten", {}, 1, [](Sweep&) { HLOpenDialogOfItem(nullptr, hlitInvoice, Id(86)); }},
        {"Angebot", "Angebotsposten", {}, 1, [](Sweep&) { HLOpenDialogOfItem(nullptr, hlitQuote, Id(87)); }},
    };
    return rows;
}
const TMenuRows kMenuRows(&MenuRows);

std::vector<TMenuItem> With(std::vector<TMenuItem> items, TMenuItem more) {
    items.push_back(std::move(more));
    return items;
}

// A row summed by project (both lists), by client (the sums list: no project of its own).
const TReportMenu kProjectRow = {0,
                                 {{"Kunde öffnen", kOn, kOn},
                                  {"Projekt öffnen", kOn, kOn},
                                  {"Aufgabe öffnen", kGone, kGone},
                                  {"Mitarbeiter öffnen", kGone, kGone},
                                  {"Rechnung schreiben", kGone, kGone},
                                  {"Projekt abrechnen", kOn, kOn}},
                                 {{"Kunde öffnen", "hl::TfrmClientEdit"},
                                  {"Projekt öffnen", "hl::TfrmProjectEdit"},
                                  {"Projekt abrechnen", "hl::TfrmInvoiceEdit"}}};
const TReportMenu kClientRow = {
    0,
    {{"Kunde öffnen", kOn, kOn},
     {"Mitarbeiter öffnen", kGone, kGone},
     {"Rechnung schreiben", kOn, kOn},
     {"Projekt abrechnen", kGone, kGone}},
    {{"Kunde öffnen", "hl::TfrmClientEdit"}, {"Rechnung schreiben", "hl::TfrmInvoiceEdit"}}};

const std::vector<TReportMenu> kSumsMenus = {
    {hlsurpProject, kProjectRow.Items, kProjectRow.Opens},
    {hlsurpClient, With(kClientRow.Items, {"Projekt öffnen", kGone, kGone}), kClientRow.Opens},
    {hlsurpTodo,
     {{"Kunde öffnen", kOn, kOn},
      {"Projekt öffnen", kOn, kOn},
      {"Aufgabe öffnen", kOn, kOn},
      {"Rechnung schreiben", kGone, kGone},
      {"Projekt abrechnen", kGone, kGone}},
     {{"Projekt öffnen", "hl::TfrmProjectEdit"}, {"Aufgabe öffnen", "hl::TfrmTodoEdit"}}},
    {hlsurpUser,
     {{"Kunde öffnen", kGone, kGone},
      {"Projekt öffnen", kGone, kGone},
      {"Mitarbeiter öffnen", kOn, kOn},
      {"Rechnung schreiben", kGone, kGone},
      {"Projekt abrechnen", kGone, kGone}},
     {{"Mitarbeiter öffnen", "hl::TFrmUserEdit"}}},
};

const std::vector<TReportMenu> kAnalyticsMenus = {
    {hlrpasuProject, kProjectRow.Items, kProjectRow.Opens},
    // a summed row offers its project whatever it is summed by
    {hlrpasuClient, With(kClientRow.Items, {"Projekt öffnen", kOn, kOn}), kClientRow.Opens},
};

// The quote lists of the client and the project dialogs on the client's quote, offered and not accepted yet: it may be
// set in progress, accepted, declined and closed, turned into an invoice and a project, its order confirmation printed;
// it is shown and printed only with the prices visible.
std::vector<TListMenu> QuoteMenus() {
    const std::vector<TMenuItem> quote = {
        {"Bearbeiten", kOn, kOn},
        {"Anzeigen", kOn, kGreyed},
        {"Angebot drucken", kOn, kGreyed},
        {"Neues Angebot", kOn, kOn},
        {"Löschen", kOn, kOn},
        {"Status setzen", kOn, kOn},
        {"Status setzen/In Bearbeitung", kOn, kOn},
        {"Status setzen/Angeboten", kGreyed, kGreyed},
        {"Status setzen/Angenommen", kOn, kOn},
        {"Status setzen/Abgelehnt", kOn, kOn},
        {"Status setzen/Abgeschlossen", kOn, kOn},
        {"Rechnung erzeugen", kOn, kOn},
        {"Projektstruktur erzeugen", kOn, kOn},
        {"Auftragsbestätigung drucken", kOn, kOn},
        {"Erinnerung hinzufügen", kOn, kOn},
        {"Angebot duplizieren", kOn, kOn},
        {"Export nach Excel", kOn, kOn},
        {"Liste drucken", kOn, kOn},
    };
    return {{"Kunde|Angebote", "", Id(87), quote}, {"Projekt|Angebote", "", Id(87), quote}};
}

TEST_P(SweepListMenus, TheQuoteListsGiveEveryItemOfAQuote) {
    ExpectMenus(QuoteMenus());
}
TEST_P(SweepListMenusWithheld, TheQuoteListsGiveEveryItemOfAQuote) {
    ExpectMenus(QuoteMenus());
}

// The project items of the project and the client dialogs on Anna's item, neither billed nor marked as billed: the
// client, project and user are opened from the rows of the times not yet booked, not from an item; one item is not
// merged.
std::vector<TListMenu> ProjectItemMenus() {
    const std::vector<TMenuItem> item = {
        {"Bearbeiten", kOn, kOn},
        {"Neue Projektleistung", kOn, kOn},
        {"Löschen", kOn, kOn},
        {"Erinnerung hinzufügen", kOn, kOn},
        {"Leistung duplizieren", kOn, kOn},
        {"Leistungen zusammenfassen", kGreyed, kGreyed},
        {"Als abgerechnet markieren", kOn, kOn},
        {"Als nicht abgerechnet markieren", kGone, kGone},
        {"Export nach Excel", kOn, kOn},
        {"Liste drucken", kOn, kOn},
        {"Kunde öffnen", kGone, kGone},
        {"Projekt öffnen", kGone, kGone},
        {"Mitarbeiter öffnen", kGone, kGone},
        {"Offene Zeiten als Leistungsposten verbuchen", kGone, kGone},
    };
    // the row of Anna's times not yet booked on the main project (a row without a key), the times shown
    const auto openTimes = [](TqdHLListCore& core) {
        core.ExecuteCommand(pmcpiShowTimesToggle);
        // no item stays focused, also where there is no such row
        core.ClearSelection(true);
        core.SetFocusedKey(std::string());
        for (const THLTreeNode* node : core.Nodes().All())
            if (node->Kind == ntpiTimestampTotal) {
                core.SetNodeState(*node, true, true);
                break;
            }
        return std::string();
    };
    // (shown only with the prices visible: without them no such row, and none of its items)
    const std::vector<TMenuItem> times = {
        {"Kunde öffnen", kOn, kGone},
        {"Projekt öffnen", kOn, kGone},
        {"Mitarbeiter öffnen", kOn, kGone},
        {"Offene Zeiten als Leistungsposten verbuchen", kOn, kGone},
        {"Leistung duplizieren", kGone, kGone},
        {"Erinnerung hinzufügen", kGone, kGone},
        {"Als abgerechnet markieren", kGone, kGone},
        {"Liste drucken", kOn, kOn},
    };
    return {{"Projekt|Leistungen", "", Id(85), item},
            {"Kunde|Leistungen", "", Id(85), item},
            {"Projekt|Leistungen", "", "", times, openTimes}};
}

TEST_P(SweepListMenus, TheProjectItemListsGiveEveryItemOfAnItem) {
    ExpectMenus(ProjectItemMenus());
}
TEST_P(SweepListMenusWithheld, TheProjectItemListsGiveEveryItemOfAnItem) {
    ExpectMenus(ProjectItemMenus());
}

// The client's notes on the main project's note, of no category (which it cannot be set to again); the project's
// history on its entry; the contact list on the client's contact, with a number and an address to write to but no
// postal address; the call log on the contact's call, which took no time: the call is made only by who may see the
// calls, and printed only by him.
std::vector<TListMenu> NoteHistoryContactAndCallMenus() {
    return {
        {"Kunde|Notizen",
         "",
         Id(81),
         {{"Bearbeiten", kOn, kOn},
          {"Öffnen", kGone, kGone},
          {"Neue Notiz", kOn, kOn},
          {"Löschen", kOn, kOn},
          {"Kategorie setzen", kOn, kOn},
          {"Kategorie setzen/< Keine >", kGreyed, kGreyed},
          {"Kategorie setzen/Wichtig", kOn, kOn},
          {"Erinnerung hinzufügen", kOn, kOn},
          {"Liste drucken", kOn, kOn}}},
        {"Projekt|Historie",
         "",
         Id(84),
         {{"Bearbeiten", kOn, kOn},
          {"Neuer Eintrag", kOn, kOn},
          {"Löschen", kOn, kOn},
          {"Export nach Excel", kOn, kOn},
          {"Liste drucken", kOn, kOn},
          {"Uhrzeit anzeigen", kOn, kOn},
          {"Ort anzeigen", kOn, kOn}}},
        {"Kontakte",
         "",
         Id(6),
         {{"Bearbeiten", kOn, kOn},
          {"Neu", kOn, kOn},
          {"Löschen", kOn, kOn},
          {"Kunde öffnen", kOn, kOn},
          {"Kontakt öffnen", kOn, kOn},
          {"Kontakt duplizieren", kOn, kOn},
          {"Anrufen \"+49 30 1234\"", kOn, kOn},
          {"Brief schreiben", kGone, kGone},
          {"E-Mail schreiben \"lea@example.de\"", kOn, kOn},
          {"Auf Karte anzeigen", kGreyed, kGreyed},
          {"Adresse in die Zwischenablage kopieren", kOn, kOn},
          {"Erinnerung hinzufügen", kOn, kOn},
          {"Export nach Excel", kOn, kOn},
          {"Liste drucken", kOn, kOn}}},
        {"Telefonliste",
         "",
         Id(92),
         {{"Löschen", kOn, kOn},
          {"Kommentar bearbeiten", kOn, kOn},
          {"Anrufen", kOn, kGone},
          {"In die Kundendatei aufnehmen", kGreyed, kGreyed},
          {"Zeitstempel erstellen", kGone, kGone},
          {"Kunde öffnen", kOn, kOn},
          {"Kontakt öffnen", kOn, kOn},
          {"Projekt öffnen", kOn, kOn},
          {"Mitarbeiter öffnen", kGone, kGone},
          // a new user's call list is not grouped: nothing to collapse or expand
          {"Alles zuklappen", kGone, kGone},
          {"Alles aufklappen", kGone, kGone},
          {"Liste drucken", kOn, kGreyed}}},
    };
}

TEST_P(SweepListMenus, TheNoteHistoryContactAndCallListsGiveEveryItemOfARow) {
    ExpectMenus(NoteHistoryContactAndCallMenus());
}
TEST_P(SweepListMenusWithheld, TheNoteHistoryContactAndCallListsGiveEveryItemOfARow) {
    ExpectMenus(NoteHistoryContactAndCallMenus());
}

// The price table's rates and day factors on the table's rate of its price group and on its evening factor, the service
// templates on the template: the status filter stays on the toolbar's side (the windows' lists have their toolbars);
// rates and factors made, edited, deleted and printed only with the price-table rights.
std::vector<TListMenu> PricetableMenus() {
    const std::vector<TMenuItem> common = {
        {"Löschen", kOn, kGone},      {"Liste drucken", kOn, kGreyed}, {"Alle anzeigen", kGone, kGone},
        {"Nur Aktive", kGone, kGone}, {"Nur Inaktive", kGone, kGone},
    };
    std::vector<TMenuItem> days = common;
    days.push_back({"Neuer Tagesfaktor", kOn, kGone});
    days.push_back({"Bearbeiten", kOn, kGone});
    return {{"Preisliste|Abrechnungssätze", "", Id(142), common},
            {"Preisliste|Tages-/ Uhrzeitabhängige Tarife", "", Id(143), days},
            // the service templates' window on its template, with its toolbar
            {"Leistungsvorlagen",
             "",
             Id(171),
             {{"Bearbeiten", kOn, kOn},
              {"Neue Leistungsvorlage", kOn, kOn},
              {"Löschen", kOn, kOn},
              {"Leistungsvorlage duplizieren", kOn, kOn},
              {"Liste drucken", kOn, kOn},
              {"Alle anzeigen", kGone, kGone},
              {"Alle auswählen", kGone, kGone}}}};
}

TEST_P(SweepListMenus, ThePriceListsGiveEveryItemOfARow) {
    ExpectMenus(PricetableMenus());
}
TEST_P(SweepListMenusWithheld, ThePriceListsGiveEveryItemOfARow) {
    ExpectMenus(PricetableMenus());
}

// The first record row of the list (below its group rows).
std::string FirstRecord(TqdHLListCore& core) {
    for (const THLTreeNode* node : core.Nodes().All())
        if (!node->Key.empty() && node->Children.empty()) return node->Key;
    return std::string();
}

// The document lists of the project and the client dialogs on their first document, stored in the database: opened,
// edited, checked out, mailed and saved, not sent to the file stores (none is set up); the client's plan, a PDF, may be
// repaired. The workgroups' window on the workgroup "Bau": deleted only where the members are listed, made the default
// for new users (the project dialog's and the user dialog's workgroups: HLDesktopLibrarySweepListMenusWorkgroups_test).
// The rights groups of the user dialog on the built-in group, which is neither renamed nor deleted. The project's
// users on Anna.
std::vector<TListMenu> DocumentWorkgroupAndUserMenus() {
    const std::vector<TMenuItem> document = {
        {"Bearbeiten", kOn, kOn},
        {"Dokument hinzufügen", kOn, kOn},
        {"Ordner hinzufügen", kOn, kOn},
        {"Dokument einscannen", kOn, kOn},
        {"Leere Textdatei", kOn, kOn},
        {"Löschen", kOn, kOn},
        {"Öffnen", kOn, kOn},
        {"Öffnen mit ...", kGone, kGone},
        {"Öffnen zur Bearbeitung", kOn, kOn},
        {"Datei auf Festplatte finden", kGone, kGone},
        {"Per E-Mail versenden", kOn, kOn},
        {"Speichern unter ...", kOn, kOn},
        {"Dokument in Datensafe schicken", kGone, kGone},
        {"Dokument in zentrale Ablage schicken", kGreyed, kGreyed},
        {"Dokument in zentrale Ablage (Projektstruktur) schicken", kGreyed, kGreyed},
        {"Auschecken (Sperren)", kOn, kOn},
        {"Einchecken (Entsperren)", kGone, kGone},
        {"Dateiattribute", kGone, kGone},
        {"Vorschau anzeigen", kOn, kOn},
        {"Erinnerung hinzufügen", kOn, kOn},
        {"Liste drucken", kOn, kOn},
    };
    std::vector<TMenuItem> plan = document;
    plan.push_back({"Synchronisierte Datei reparieren", kOn, kOn});
    const std::vector<TMenuItem> workgroup = {
        {"Bearbeiten", kOn, kOn},
        {"Neue Arbeitsgruppe", kOn, kOn},
        {"Löschen", kGreyed, kGreyed},
        {"Beschreibung ändern", kOn, kOn},
        {"Als Hauptarbeitsgruppe für diesen Mitarbeiter festlegen", kGone, kGone},
    };
    std::vector<TMenuItem> windowGroup = workgroup;
    windowGroup.push_back({"Als Standard-Arbeitsgruppe für neue Mitarbeiter festlegen", kOn, kOn});
    windowGroup.push_back({"Als Hauptarbeitsgruppe für dieses Projekt festlegen", kGone, kGone});
    return {
        {"Projekt|Dokumente", "", "", document, FirstRecord},
        {"Kunde|Dokumente", "", "", plan, FirstRecord},
        {"Arbeitsgruppen", "", Id(88), windowGroup},
        {"Mitarbeiter|Rechtegruppen",
         "",
         "{D57E371C-56A4-4EA4-8C6F-069A0C94F217}",
         {{"Umbenennen", kGreyed, kGreyed},
          {"Neue Rechtegruppe", kOn, kOn},
          {"Löschen", kGreyed, kGreyed},
          {"Duplizieren", kOn, kOn},
          {"Beschreibung ändern", kOn, kOn},
          {"Als Standard-Rechtegruppe festlegen", kOn, kOn}}},
        {"Projekt|Mitarbeiter",
         "",
         Id(1),
         {{"Mitarbeiter öffnen", kOn, kOn},
          {"Mitarbeiter zuordnen", kOn, kOn},
          {"Mitarbeiterzuordnung löschen", kOn, kOn},
          {"Nachtrag", kOn, kOn},
          {"Neue Aufgabe", kOn, kOn}}},
    };
}

TEST_P(SweepListMenus, TheDocumentWorkgroupAndUserListsGiveEveryItemOfARow) {
    ExpectMenus(DocumentWorkgroupAndUserMenus());
}
TEST_P(SweepListMenusWithheld, TheDocumentWorkgroupAndUserListsGiveEveryItemOfARow) {
    ExpectMenus(DocumentWorkgroupAndUserMenus());
}

// The work-time lists of Anna's user dialog on their first rows (her day totals, her clock stamps; in the daily total's
// dialog the stamps open the employee, in her own dialog they do not) and the bookings of her overtime account, which
// the account's dialog does not print.
std::vector<TListMenu> WorktimeMenus() {
    const std::vector<TMenuItem> totals = {
        {"Bearbeiten", kOn, kOn},
        {"Nachtrag", kOn, kOn},
        {"Löschen", kOn, kOn},
        {"Einlesen aus Projektzeiten", kOn, kOn},
        {"Abwesenheit setzen", kOn, kOn},
        {"Abwesenheit setzen/Urlaub (U)", kOn, kOn},
        {"Tag neu berechnen", kOn, kOn},
        {"Monat neu berechnen", kOn, kOn},
        {"Mitarbeiter öffnen", kGreyed, kGreyed},
        {"Export nach Excel", kOn, kOn},
        {"Liste drucken", kOn, kOn},
    };
    std::vector<TMenuItem> stamps = {
        {"Bearbeiten", kOn, kOn},    {"Neuer Arbeitszeitstempel", kOn, kOn}, {"Pause nachtragen", kOn, kOn},
        {"Löschen", kOn, kOn},       {"Tagessumme neu berechnen", kOn, kOn}, {"Export nach Excel", kOn, kOn},
        {"Liste drucken", kOn, kOn},
    };
    std::vector<TMenuItem> ownStamps = stamps, dayStamps = stamps;
    ownStamps.push_back({"Mitarbeiter öffnen", kGreyed, kGreyed});
    dayStamps.push_back({"Mitarbeiter öffnen", kOn, kOn});
    return {{"Mitarbeiter|Tagessummen", "", "", totals, FirstRecord},
            {"Mitarbeiter|Zeitstempel", "", "", ownStamps, FirstRecord},
            {"Tagessumme|Zeitstempel", "", "", dayStamps, FirstRecord},
            {"Überstundenkonto",
             "",
             Id(187),
             {{"Bearbeiten", kOn, kOn},
              {"Neuen Überstundeneintrag", kOn, kOn},
              {"Löschen", kOn, kOn},
              {"Liste drucken", kGone, kGone}}}};
}

TEST_P(SweepListMenus, TheWorkTimeListsGiveEveryItemOfARow) {
    ExpectMenus(WorktimeMenus());
}
TEST_P(SweepListMenusWithheld, TheWorkTimeListsGiveEveryItemOfARow) {
    ExpectMenus(WorktimeMenus());
}

// The client dialog's time entries, tasks and invoices, the client list and Anna's vacation requests on the rows their
// full tables (the sweep of the pages and of the work time) read for every right, here for both users: an invoice is
// shown, mailed, printed and made only with the prices visible; the rest is the same for both.
std::vector<TListMenu> TimeTaskClientInvoiceAndRequestMenus() {
    return {
        {"Kunde|Zeiten",
         "",
         Id(93),
         {{"Bearbeiten", kOn, kOn},
          {"Nachtrag", kOn, kOn},
          {"Löschen", kOn, kOn},
          {"Projekt öffnen", kOn, kOn},
          {"Aufteilen", kOn, kOn},
          {"Abrechnungsstatus setzen/Verrechnen", kOn, kOn},
          {"Export nach Excel", kOn, kOn},
          {"Liste drucken", kOn, kOn}}},
        {"Kunde|Aufgaben",
         "",
         Id(70),
         {{"Bearbeiten", kOn, kOn},
          {"Neue Aufgabe", kOn, kOn},
          {"Aufgabe starten", kOn, kOn},
          {"Aufgabenstatus setzen/Erledigt", kOn, kOn},
          {"Aufgabe übernehmen", kGreyed, kGreyed},
          {"Export nach Excel", kOn, kOn},
          {"Liste drucken", kOn, kOn}}},
        {"Kunden",
         "",
         Id(5),
         {{"Bearbeiten", kOn, kOn},
          {"Neuer Kunde", kOn, kOn},
          {"Löschen", kOn, kOn},
          {"Alle auswählen", kOn, kOn},
          {"Erinnerung hinzufügen", kOn, kOn},
          {"Liste drucken", kGone, kGone}}},
        {"Kunde|Rechnungen",
         "",
         Id(86),
         {{"Bearbeiten", kOn, kOn},
          {"Anzeigen", kOn, kGreyed},
          {"Per E-Mail senden", kOn, kGreyed},
          {"Rechnung drucken", kOn, kGreyed},
          {"Neue Rechnung", kOn, kGreyed},
          {"Als Bezahlt markieren", kOn, kOn},
          {"Zahlungserinnerung verschicken", kGreyed, kGreyed},
          {"Stornieren", kOn, kOn},
          {"Export nach Excel", kOn, kOn},
          {"Liste drucken", kOn, kOn}}},
        {"Mitarbeiter|Urlaubsanträge",
         "",
         Id(160),
         {{"Bearbeiten", kOn, kOn},
          {"Neuer Antrag", kOn, kOn},
          {"Löschen", kOn, kOn},
          {"Mitarbeiter öffnen", kOn, kOn},
          {"Urlaubskonto öffnen", kOn, kOn},
          {"Erinnerung hinzufügen", kOn, kOn},
          {"Export nach Excel", kOn, kOn},
          {"Liste drucken", kOn, kOn}}},
    };
}

TEST_P(SweepListMenus, TheTimeTaskClientInvoiceAndRequestListsGiveEveryItemOfARow) {
    ExpectMenus(TimeTaskClientInvoiceAndRequestMenus());
}
TEST_P(SweepListMenusWithheld, TheTimeTaskClientInvoiceAndRequestListsGiveEveryItemOfARow) {
    ExpectMenus(TimeTaskClientInvoiceAndRequestMenus());
}

// The client list has no printout of its own: it prints through its holding form's print, given the focused client.
// Without one (as above) it offers no print; with one (the printer faked) "Liste drucken", the button "Drucken" and
// Ctrl+P print, for either user; a read-only list prints by the item and the button, not by Ctrl+P.
void ExpectTheClientListPrintsThroughItsHost(const std::shared_ptr<const THLDesktopContext>& context,
                                             THLADConnection* connection) {
    std::vector<std::string> printed;
    THLClientsEnvironment env;
    env.Context = context;
    {
        TqdHLTreeClients plain(env);
        plain.Core().Connection = connection;
        plain.Tree().Initialize(0);
        ASSERT_TRUE(plain.Tree().Read());
        EXPECT_EQ(HLFindToolbutton(plain.Tree().Toolbar(), pmcclPrint), nullptr) << "a button without the print";
        EXPECT_EQ(plain.Core().CommandOfShortcut("Ctrl+P"), std::nullopt);
    }
    // A read-only list still offers the menu item and the button; Ctrl+P then is left to the window.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        printed.clear();
        TqdHLTreeClients list(env, nullptr, [&printed](const std::string& client_nr) {
            printed.push_back(client_nr);
            return true;
        });
        list.Core().Connection = connection;
        list.Core().ReadOnly = readOnly;
        list.resize(1100, 600);
        list.show();
        list.Tree().Initialize(0);
        ASSERT_TRUE(list.Tree().Read());
        ASSERT_TRUE(FocusRow(list.Tree(), Id(5)));
        const THLMenuItems menu = list.Core().BuildContextMenu(-1);
        ExpectMenuItems(MenuItems(menu), {{"Liste drucken", true}});
        for (const THLMenuItem& item : menu)
            if (item.Caption.rfind("Liste &drucken", 0) == 0) {
                EXPECT_EQ(item.Shortcut, "Ctrl+P");
                list.Tree().ExecuteCommand(item.Command);
            }
        EXPECT_EQ(printed, std::vector<std::string>{Id(5)}) << "the menu item";
        QAction* button = HLFindToolbutton(list.Tree().Toolbar(), pmcclPrint);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible() && button->isEnabled());
        EXPECT_EQ(button->toolTip().toStdString(), "Kundenliste drucken");
        button->trigger();
        EXPECT_EQ(printed.size(), 2U) << "the button";
        list.Tree().View()->setFocus();
        QTest::keyClick(list.Tree().View(), Qt::Key_P, Qt::ControlModifier);
        const std::vector<std::string> byKey(readOnly ? 2 : 3, Id(5));
        EXPECT_EQ(printed, byKey) << "Ctrl+P";
    }
}

TEST_P(SweepListMenus, TheClientListPrintsThroughItsHost) {
    ExpectTheClientListPrintsThroughItsHost(Context(), C());
}
TEST_P(SweepListMenusWithheld, TheClientListPrintsThroughItsHost) {
    ExpectTheClientListPrintsThroughItsHost(Context(), C());
}

// The project list on the main project and the user list on Bert: the same items for both users (the project is billed
// and quoted by the invoice and quote rights).
const std::vector<TMenuItem> kProjectMenu = {
    {"Bearbeiten", kOn, kOn},
    {"Neues Unterprojekt", kOn, kOn},
    {"Projekt löschen", kOn, kOn},
    {"Nachtrag", kOn, kOn},
    {"Neue Aufgabe", kOn, kOn},
    {"Neue Leistung", kOn, kOn},
    {"Mitarbeiter zuordnen", kOn, kOn},
    {"Angebot erstellen", kOn, kOn},
    {"Projekt abrechnen", kOn, kOn},
    {"Projektstatus setzen", kOn, kOn},
    {"Priorität setzen/Normal", kGreyed, kGreyed},
    {"Erinnerung hinzufügen", kOn, kOn},
    {"Export nach Excel", kOn, kOn},
    {"Liste drucken", kOn, kOn},
};
const std::vector<TMenuItem> kUserMenu = {
    {"Bearbeiten", kOn, kOn},
    {"Neuer Mitarbeiter", kOn, kOn},
    {"Löschen", kOn, kOn},
    {"Erinnerung hinzufügen", kOn, kOn},
    {"Gruppierung/Alphabet", kOn, kOn},
    {"Export nach Excel", kOn, kOn},
    {"Liste drucken", kOn, kOn},
};

TEST_P(SweepListMenus, TheProjectAndUserListsGiveEveryItemOfARow) {
    ExpectProjectAndUserMenus(kProjectMenu, kUserMenu);
}
TEST_P(SweepListMenusWithheld, TheProjectAndUserListsGiveEveryItemOfARow) {
    ExpectProjectAndUserMenus(kProjectMenu, kUserMenu);
}

// Anna's dialog's projects on the main project: the assignment list ticks projects and has no context menu, for
// either user.
const TListMenu kUserProjects = {"Mitarbeiter|Projekte", "", Id(21), {}};

TEST_P(SweepListMenus, TheUserDialogsProjectsGiveNoMenu) {
    EXPECT_EQ(Menu(kUserProjects), (std::map<std::string, bool>()));
}
TEST_P(SweepListMenusWithheld, TheUserDialogsProjectsGiveNoMenu) {
    EXPECT_EQ(Menu(kUserProjects), (std::map<std::string, bool>()));
}

TEST_P(SweepListMenus, TheSumsAndAnalyticsListsOpenTheRecordsAndTheInvoiceOfARow) {
    ExpectReportMenus(kSumsMenus, kAnalyticsMenus);
}
TEST_P(SweepListMenusWithheld, TheSumsAndAnalyticsListsOpenTheRecordsAndTheInvoiceOfARow) {
    ExpectReportMenus(kSumsMenus, kAnalyticsMenus);
}

// The client dialog's contact cards on the client's contact, with a number and an address to write to but no postal
// address, its card open (nothing left to expand); the items of the client's invoice and quote, a heading and below it
// the last item: the heading moves only down, the item only up; one row is not merged; the open-time and billing-period
// items are absent. The same for both users (the lines are edited with "Rechnung bearbeiten" and "Angebot bearbeiten").
std::vector<TListMenu> CardAndDocumentItemMenus() {
    const std::vector<TMenuItem> card = {
        {"Bearbeiten", kOn, kOn},
        {"Neuer Kontakt", kOn, kOn},
        {"Löschen", kOn, kOn},
        {"Kontakt duplizieren", kOn, kOn},
        {"Anrufen \"+49 30 1234\"", kOn, kOn},
        {"Brief schreiben", kGone, kGone},
        {"E-Mail schreiben \"lea@example.de\"", kOn, kOn},
        {"Webseite öffnen", kGone, kGone},
        {"Auf Karte anzeigen", kGreyed, kGreyed},
        {"Adresse in die Zwischenablage kopieren", kOn, kOn},
        {"Alles zuklappen", kOn, kOn},
        {"Alles aufklappen", kGreyed, kGreyed},
        {"Liste drucken", kOn, kOn},
    };
    const auto lines = [](bool invoice, bool heading) {
        const std::string noun = invoice ? "Rechnungsposten" : "Angebotsposten";
        std::vector<TMenuItem> items = {
            {"Einfügen", kOn, kOn},
            {"Einfügen/Freien " + noun + " hinzufügen", kOn, kOn},
            {"Einfügen/Posten aus Leistungskatalog hinzufügen", kOn, kOn},
            {"Einfügen/Überschrift", kOn, kOn},
            {"Löschen", kOn, kOn},
            {"Nach Oben", heading ? kGreyed : kOn, heading ? kGreyed : kOn},
            {"Nach Unten", heading ? kOn : kGreyed, heading ? kOn : kGreyed},
            {"Kommentar zu " + noun + " bearbeiten", kOn, kOn},
            {"Bezeichnung in " + std::string(invoice ? "Rechnungsbetreff" : "Angebotsbetreff") + " übernehmen", kOn,
             kOn},
            {noun + " duplizieren", kOn, kOn},
            {noun + " zusammenfassen", kGreyed, kGreyed},
        };
        if (invoice)
            for (const char* absent :
                 {"Offene Zeiten als Rechnungsposten einfügen", "Zeitstempel ansehen", "Abrechnungszeitraum bearbeiten",
                  "Verknüpfte Projektleistung öffnen", "Abzurechnende Stunden ausblenden"})
                items.push_back({absent, kGone, kGone});
        return items;
    };
    return {{"Kunde|Kontakte", "", Id(6), card},
            {"Rechnung|Rechnungsposten", "", Id(181), lines(true, true)},
            {"Rechnung|Rechnungsposten", "", Id(182), lines(true, false)},
            {"Angebot|Angebotsposten", "", Id(183), lines(false, true)},
            {"Angebot|Angebotsposten", "", Id(184), lines(false, false)}};
}

TEST_P(SweepListMenus, TheContactCardsAndTheDocumentItemsGiveEveryItemOfARow) {
    ExpectMenus(CardAndDocumentItemMenus());
}
TEST_P(SweepListMenusWithheld, TheContactCardsAndTheDocumentItemsGiveEveryItemOfARow) {
    ExpectMenus(CardAndDocumentItemMenus());
}

// The profit list of the project dialog's "Abrechnung" page, the dialog opened as the program opens it: "Projekt
// abrechnen" on a summed row of the project opens its new invoice through the list's context. Without the prices
// visible the page is not shown.
const TReportMenu kProfitInvoice = {
    hlrpasuProject, {{"Projekt abrechnen", kOn, kOn}}, {{"Projekt abrechnen", "hl::TfrmInvoiceEdit"}}};

TqdHLCustomTree* ProfitList(QWidget* page) {
    if (!page) return nullptr;
    for (TqdHLCustomTree* tree : page->findChildren<TqdHLCustomTree*>())
        if (tree->isVisible() && tree->List().Objectname == "Summen") return tree;
    return nullptr;
}

TEST_P(SweepListMenus, TheProjectDialogsProfitListWritesTheProjectsInvoice) {
    std::unique_ptr<TfrmProjectEdit> dialog = OpenProjectDialog(true);
    ASSERT_TRUE(dialog);
    dialog->resize(1100, 700);
    dialog->show();
    TqdHLCustomTree* profit = ProfitList(ShowPage(*dialog, "Abrechnung"));
    ASSERT_NE(profit, nullptr) << "no profit list on the page";
    ExpectReportMenu(*profit, ntrpaReportItem, kProfitInvoice);
}
TEST_P(SweepListMenusWithheld, TheProjectDialogsProfitListWritesTheProjectsInvoice) {
    std::unique_ptr<TfrmProjectEdit> dialog = OpenProjectDialog(true);
    ASSERT_TRUE(dialog);
    dialog->show();
    EXPECT_EQ(ShowPage(*dialog, "Abrechnung"), nullptr) << "the page shows without the prices visible";
}

// The text-phrase picker prints the phrases it lists from its context menu; a double click still chooses one.
const std::vector<TListMenu> kPhrasePickerMenus = {{"Textbausteine", "", "", {{"Liste drucken", kOn, kOn}}}};

TEST_P(SweepListMenus, ThePhrasePickerPrintsItsList) {
    ExpectMenus(kPhrasePickerMenus);
}
TEST_P(SweepListMenusWithheld, ThePhrasePickerPrintsItsList) {
    ExpectMenus(kPhrasePickerMenus);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepListMenus, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, SweepListMenusWithheld, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
