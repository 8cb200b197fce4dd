// labels: ui sqlite
// The context menus of the gallery's lists on a row of each kind, each list in the window the sweep's rows open as the
// programs open it (HLDesktopLibrarySweep.h), once for Anna with every right and once for Anna as the member of a
// rights group without the rights that gate columns (prices, time sums, estimates, team totals, activities, price
// tables, calls, the booking archive): every item the list's menu gives for the row, enabled by its rule, and none of
// those the rights withhold.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "screens/prices/HLProjectItemsCommands.h"

namespace hl::test::library {
namespace {

// How an item of a menu shows for a user.
enum TShown { kOn, kGreyed, kGone };

struct TMenuItem {
    std::string Caption; // as MenuItems gives it: a submenu's items after its caption and a "/"
    TShown Full;         // every right held
    TShown Withheld;     // without the rights that gate columns
};

// A list's menu on a row of one kind: the list on the page of the sweep's row ("window|page"), its object name (empty:
// the page's only list), the row's key (empty: no row focused).
struct TListMenu {
    std::string Row;
    std::string List;
    std::string Key;
    std::vector<TMenuItem> Items;
    // What the user does in the list first, giving the key of the row to focus (empty: a row it focused itself);
    // empty: Key.
    std::function<std::string(TqdHLListCore&)> Pick = {};
};

// The sums and the analytics list in their windows on a summed row, by the sum-up mode: the dialogs of the row's
// client, project, task or user, and a new invoice of its client or project; each item the mode gives opens the window
// it names (the class of the window the user sees).
struct TReportMenu {
    int SumUp;
    std::vector<TMenuItem> Items;
    std::vector<std::pair<std::string, std::string>> Opens; // caption, the window it opens
};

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

// Every module on, a record in each of the lists the pages show with the price tables, service templates and phrases,
// Anna's work time with her month of work; the workbook export on.
class SweepListMenus : public SweepWorktime {
protected:
    // the modules before Anna logs in: her context reads them once, at login
    void BeforeInstall() override {
        SweepWorktime::BeforeInstall();
        ModulesOn();
    }
    void SetUp() override {
        SweepWorktime::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddPrices();
        SetUnstoredSetting([](TConfiguration& s) { s.UseExcel = true; });
    }
    virtual bool Withheld() const { return false; }

    // The sweep's row of the name.
    static const TSweepRow* FindRow(const std::string& name) {
        for (const TSweepRows table : SweptRowTables())
            for (const TSweepRow& row : table())
                if ((row.Page.empty() ? row.Window : row.Window + "|" + row.Page) == name) return &row;
        return nullptr;
    }
    // The list's context menu in the window of the row on its page, on the row of the key focused (some lists read
    // on a thread of their own).
    std::map<std::string, bool> Menu(const TListMenu& c) {
        const TSweepRow* row = FindRow(c.Row);
        EXPECT_NE(row, nullptr) << c.Row << " is no row of the sweep";
        if (!row) return {};
        std::map<std::string, bool> shown;
        const auto read = [&](QWidget& window) {
            window.resize(std::max(window.width(), 1100), std::max(window.height(), 600));
            window.show();
            QCoreApplication::processEvents();
            if (row->Settle > 0) QTest::qWait(row->Settle);
            QWidget* page = row->Page.empty() ? &window : ShowPage(window, row->Page);
            ASSERT_NE(page, nullptr) << "the page is not shown";
            QList<TqdHLCustomTree*> trees = page->findChildren<TqdHLCustomTree*>();
            if (auto* self = qobject_cast<TqdHLCustomTree*>(page)) trees.push_front(self);
            TqdHLCustomTree* list = nullptr;
            std::vector<std::string> names;
            for (TqdHLCustomTree* tree : trees) {
                if (!tree->isVisible()) continue;
                names.push_back(tree->List().Objectname);
                if (!list && (c.List.empty() || tree->List().Objectname == c.List)) list = tree;
            }
            ASSERT_NE(list, nullptr) << ::testing::PrintToString(names);
            std::string key = c.Key;
            if (c.Pick) {
                for (int i = 0; i < 500 && list->List().Nodes().Empty(); ++i) QTest::qWait(10);
                key = c.Pick(list->List());
            }
            if (!key.empty()) {
                for (int i = 0; i < 500 && !list->List().Nodes().Find(key); ++i) QTest::qWait(10);
                ASSERT_TRUE(FocusRow(*list, key)) << key << " is not listed";
            }
            shown = MenuItems(list->List().BuildContextMenu(-1));
        };
        if (row->Modal) {
            EXPECT_TRUE(InModal(*row, read)) << "the window does not open";
        } else {
            std::unique_ptr<QWidget> window = row->Open(*this);
            EXPECT_TRUE(window) << "the window does not open";
            if (window) read(*window);
        }
        return shown;
    }
    // Each list's menu against its table for this user.
    void ExpectMenus(const std::vector<TListMenu>& cases) {
        for (const TListMenu& c : cases) {
            SCOPED_TRACE(c.Row + " " + c.List + " " + c.Key);
            ExpectItems(Menu(c), c.Items);
        }
    }
    // The menu shown against the table for this user.
    void ExpectItems(const std::map<std::string, bool>& shown, const std::vector<TMenuItem>& table) const {
        if (std::getenv("HL_MENU_DUMP"))
            for (const auto& [caption, enabled] : shown) std::cout << "MENU " << caption << " = " << enabled << "\n";
        std::vector<std::pair<std::string, bool>> items;
        for (const TMenuItem& item : table) {
            const TShown expected = Withheld() ? item.Withheld : item.Full;
            if (expected == kGone)
                EXPECT_EQ(shown.count(item.Caption), 0U) << item.Caption << " " << ::testing::PrintToString(shown);
            else
                items.emplace_back(item.Caption, expected == kOn);
        }
        ExpectMenuItems(shown, items);
    }
    // The sums and the analytics list in their windows against their tables, by sum-up mode.
    void ExpectReportMenus() {
        {
            TSumsList sums(Context(), C());
            for (const TReportMenu& c : kSumsMenus) {
                SCOPED_TRACE("Summen " + std::to_string(c.SumUp));
                sums.List.Query.SumUpMode = static_cast<TqdHLTreeReportingSumUpMode>(c.SumUp);
                ExpectReportMenu(sums.Window.Tree(), ntrpReportItem, c);
            }
        }
        TAnalyticsList analytics(Context(), C());
        for (const TReportMenu& c : kAnalyticsMenus) {
            SCOPED_TRACE("Gewinn/Verlust " + std::to_string(c.SumUp));
            analytics.List.SumUpMode = static_cast<TqdHLTreeReportingAnalysisSumUpMode>(c.SumUp);
            ExpectReportMenu(*analytics.Window.Tree(), ntrpaReportItem, c);
        }
    }
    // The list's menu on its first summed row against the table; then each item that opens a window is clicked.
    void ExpectReportMenu(TqdHLCustomTree& tree, int summedKind, const TReportMenu& c) {
        tree.List().Read();
        const THLTreeNode* summed = nullptr;
        for (const THLTreeNode* node : tree.List().Nodes().All())
            if (!summed && node->Kind == summedKind) summed = node;
        ASSERT_NE(summed, nullptr) << "no summed row";
        ASSERT_TRUE(FocusRow(tree, summed->Key));
        const THLMenuItems menu = tree.List().BuildContextMenu(-1);
        ExpectItems(MenuItems(menu), c.Items);
        for (const auto& [caption, window] : c.Opens) {
            SCOPED_TRACE(caption);
            int command = -1;
            for (const THLMenuItem& item : menu)
                if (item.Caption == caption && item.Visible && item.Enabled) command = item.Command;
            ASSERT_GE(command, 0) << caption << " is not offered";
            fModals->Opened.clear();
            tree.List().ExecuteCommand(command);
            QCoreApplication::processEvents();
            std::vector<std::string> seen = fModals->Classes();
            // a window of its own (not modal) is closed here
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->inherits(window.c_str())) {
                    seen.emplace_back(top->metaObject()->className());
                    top->close();
                }
            EXPECT_NE(std::find(seen.begin(), seen.end(), window), seen.end()) << ::testing::PrintToString(seen);
        }
    }
    // The project list on the main project and the user list on Bert, as the programs make them, against their
    // tables.
    void ExpectProjectAndUserMenus(const std::vector<TMenuItem>& project, const std::vector<TMenuItem>& user) {
        const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(Context(), C(), Id(21));
        ASSERT_TRUE(FocusRow(*projects->Tree(), Id(21)));
        {
            SCOPED_TRACE("Projekte");
            ExpectItems(MenuItems(projects->Tree()->List().BuildContextMenu(-1)), project);
        }
        const std::unique_ptr<TqdHLTreeUsers> users = UserList(Context(), C(), Id(2));
        ASSERT_TRUE(FocusRow(users->Tree(), Id(2)));
        SCOPED_TRACE("Mitarbeiter");
        ExpectItems(MenuItems(users->Tree().List().BuildContextMenu(-1)), user);
    }
};

// The same for Anna as the only member of a rights group that holds every right but the gating ones.
class SweepListMenusWithheld : public SweepListMenus {
protected:
    void BeforeInstall() override {
        SweepListMenus::BeforeInstall();
        WithholdGatingRights();
    }
    bool Withheld() const override { return true; }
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
// repaired. The workgroups' window and the project dialog's workgroups on the workgroup "Bau": deleted only where
// the members are listed, made the default for new users in the window, the project's main workgroup in the dialog.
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
    std::vector<TMenuItem> windowGroup = workgroup, projectGroup = workgroup;
    windowGroup.push_back({"Als Standard-Arbeitsgruppe für neue Mitarbeiter festlegen", kOn, kOn});
    windowGroup.push_back({"Als Hauptarbeitsgruppe für dieses Projekt festlegen", kGone, kGone});
    projectGroup.push_back({"Als Standard-Arbeitsgruppe für neue Mitarbeiter festlegen", kGone, kGone});
    projectGroup.push_back({"Als Hauptarbeitsgruppe für dieses Projekt festlegen", kOn, kOn});
    return {
        {"Projekt|Dokumente", "", "", document, FirstRecord},
        {"Kunde|Dokumente", "", "", plan, FirstRecord},
        {"Arbeitsgruppen", "", Id(88), windowGroup},
        {"Projekt|Arbeitsgruppen", "", Id(88), projectGroup},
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

// The project dialog shows its workgroups page only where the database has a workgroup mode (never on SQLite).
std::vector<TListMenu> DocumentWorkgroupAndUserMenusOf(THLWorkgroupMode mode) {
    std::vector<TListMenu> menus = DocumentWorkgroupAndUserMenus();
    if (mode == hlwmOff) std::erase_if(menus, [](const TListMenu& c) { return c.Row == "Projekt|Arbeitsgruppen"; });
    return menus;
}

TEST_P(SweepListMenus, TheDocumentWorkgroupAndUserListsGiveEveryItemOfARow) {
    ExpectMenus(DocumentWorkgroupAndUserMenusOf(Sys().WorkgroupMode));
}
TEST_P(SweepListMenusWithheld, TheDocumentWorkgroupAndUserListsGiveEveryItemOfARow) {
    ExpectMenus(DocumentWorkgroupAndUserMenusOf(Sys().WorkgroupMode));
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
          {"Erinnerung hinzufügen", kOn, kOn}}},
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

TEST_P(SweepListMenus, TheSumsAndAnalyticsListsOpenTheRecordsAndTheInvoiceOfARow) {
    ExpectReportMenus();
}
TEST_P(SweepListMenusWithheld, TheSumsAndAnalyticsListsOpenTheRecordsAndTheInvoiceOfARow) {
    ExpectReportMenus();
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
