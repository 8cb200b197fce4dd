// labels: ui sqlite
// The columns of every list the sweep opens, for a user who lacks the rights that gate columns (prices, time sums,
// estimates, team totals, activities, price tables, calls, the booking archive): his rights come from his rights
// group in the database as the programs read them, with the library installed on the fixture database
// (HLDesktopLibrarySweep.h). No column his rights hide is shown, offered or filled, every column's menu opens and
// the hand shows where a click acts; each window is opened as the sweep's rows open it.
#include "screens/library/widgets/tests/HLDesktopLibrarySweepMailStore.h"

#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"

namespace hl::test::library {
namespace {

// Anna without the administrator's flag, the member of one rights group that holds every right but those that gate
// columns; her work time recorded, every module on, a record in each list.
class SweepWithheldRights : public SweepWorktime {
protected:
    void SetUp() override {
        SweepWorktime::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // the price table, the service template and the document the price and document dialogs open; the main
        // project priced by the table, its entries of its price group and of an activity: what the menus may not
        // offer him
        AddPrices();
        THLDBParams p =
            THLDBParams::Texts({{"table", Id(140)}, {"pricegroup", Id(141)}, {"activity", Id(145)}, {"main", Id(21)}});
        Exec("insert into activities (activity_nr, activityname, shortcut, color, active) values (:activity, "
             "'Montage', 'MO', 255, 1)",
             p);
        Exec("update projects set getpricefrom = 4, pricetable_id_nr = :table where project_nr = :main", p);
        Exec("update times set pricegroup_nr = :pricegroup, activity_nr = :activity where project_nr = :main", p);
        Commit();
        // the mail store the imports read
        fStore = std::make_unique<TSweepMailStore>(File("store"), *Connection());
    }
    void TearDown() override {
        fStore.reset();
        SweepWorktime::TearDown();
    }
    std::size_t StoredSettings() const override { return fStore ? fStore->Writes() : 0; }
    void BeforeInstall() override {
        SweepWorktime::BeforeInstall();
        // every module on as the program starts with it: the user dialog shows its workgroups' page
        ModulesOn();
        WithholdGatingRights();
    }
    // The columns of every list on each page of the window.
    void CheckPages(QWidget& window, std::initializer_list<const char*> pages, const std::string& name) {
        window.resize(1100, 600);
        window.show();
        for (const char* caption : pages) {
            SCOPED_TRACE(caption);
            QWidget* page = ShowPage(window, caption);
            ASSERT_NE(page, nullptr) << caption;
            QCoreApplication::processEvents();
            int lists = 0;
            for (TqdHLCustomTree* tree : page->findChildren<TqdHLCustomTree*>()) {
                if (!tree->isVisible()) continue;
                ++lists;
                const std::string key = FirstRowKey(*tree);
                if (!key.empty()) FocusRow(*tree, key);
                CheckColumns(name + "|" + caption, *tree);
            }
            EXPECT_GT(lists, 0) << caption << " shows no list";
        }
    }
    // Every visible list of every window of the sweep's rows as they open them, and of the project, user, sums and
    // profit lists, each on its first record row, handed to the check with the window's name ("window|page"); the
    // windows that do not open named in unopened.
    void EachSweptList(const std::function<void(const std::string& name, TqdHLCustomTree& tree)>& checkList,
                       std::vector<std::string>& unopened) {
        const auto check = [&](const std::string& name, QWidget& window, const std::string& caption) {
            window.resize(std::max(window.width(), 1100), std::max(window.height(), 600));
            window.show();
            QCoreApplication::processEvents();
            QWidget* page = caption.empty() ? &window : ShowPage(window, caption);
            if (!page) {
                unopened.push_back(name + " (the page is not shown)");
                return;
            }
            QList<TqdHLCustomTree*> trees = page->findChildren<TqdHLCustomTree*>();
            if (auto* self = qobject_cast<TqdHLCustomTree*>(page)) trees.push_back(self);
            for (TqdHLCustomTree* tree : trees) {
                if (!tree->isVisible()) continue;
                const std::string key = FirstRowKey(*tree);
                if (!key.empty()) FocusRow(*tree, key);
                checkList(name, *tree);
            }
        };
        // the windows of a call need the phone line their own sweep fakes (swept for this user there)
        const std::set<std::string> ownEdges = {"Anrufen", "Anruf Kontakt", "Anruf Projekt", "Anruf unbekannt",
                                                "CTI Logger"};
        for (const TSweepRows table : SweptRowTables())
            for (const TSweepRow& row : table()) {
                const std::string name = row.Page.empty() ? row.Window : row.Window + "|" + row.Page;
                if (ownEdges.count(row.Window)) continue;
                SCOPED_TRACE(name);
                if (SweepVerbose()) std::cout << "  " << name << std::endl;
                if (row.Modal) {
                    if (!InModal(row, [&](QWidget& window) { check(name, window, row.Page); }))
                        unopened.push_back(name);
                    continue;
                }
                std::unique_ptr<QWidget> window = row.Open(*this);
                if (!window) {
                    unopened.push_back(name);
                    continue;
                }
                check(name, *window, row.Page);
            }
        const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(Context(), C(), Id(21));
        check("Projekte", *projects, std::string());
        const std::unique_ptr<TqdHLTreeUsers> users = UserList(Context(), C(), Id(1));
        check("Mitarbeiter", *users, std::string());
        TSumsList sums(Context(), C());
        check("Summen", sums.Window, std::string());
        TAnalyticsList analytics(Context(), C());
        check("Gewinn/Verlust", analytics.Window, std::string());
    }
    // Whether the list of the page holds a column of the caption the user may see.
    static bool Allowed(QWidget& page, const std::string& caption) {
        for (TqdHLCustomTree* tree : page.findChildren<TqdHLCustomTree*>()) {
            const TqdHLListCore& core = tree->List();
            for (std::size_t i = 0; i < core.Columns().size(); ++i)
                if (core.Columns()[i].Caption == caption && core.ColumnAllowed(static_cast<int>(i))) return true;
        }
        return false;
    }

    std::unique_ptr<TSweepMailStore> fStore;
};

TEST_P(SweepWithheldRights, NoListShowsOffersOrFillsAColumnTheRightsHide) {
    ASSERT_FALSE(Context()->User.HasRight(hlrights::PricesVisible)) << "the context answers from the user's rights";
    ASSERT_TRUE(Context()->User.HasRight(hlrights::ViewUsers));
    {
        std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(true);
        ASSERT_TRUE(project);
        CheckPages(*project,
                   {"Zeiten", "Unterprojekte", "Mitarbeiter", "Aufgaben", "Leistungen", "Rechnungen", "Angebote"},
                   "Projekt");
        // the amounts of the invoices and the quotes, the booked and the estimated time of the sub-projects
        for (const auto& [page, caption] :
             std::vector<std::pair<const char*, const char*>>{{"Rechnungen", "Gesamt"},
                                                              {"Rechnungen", "Restbetrag"},
                                                              {"Angebote", "Betrag (netto)"},
                                                              {"Unterprojekte", "Geschätzt"},
                                                              {"Unterprojekte", "Zeitverbr. %"},
                                                              {"Zeiten", "Preis"}}) {
            QWidget* shown = ShowPage(*project, page);
            ASSERT_NE(shown, nullptr) << page;
            EXPECT_FALSE(Allowed(*shown, caption)) << page << ": " << caption;
        }
    }
    {
        std::unique_ptr<TfrmClientEdit> client = OpenClientDialog();
        ASSERT_TRUE(client);
        CheckPages(*client, {"Projekte", "Zeiten", "Rechnungen", "Angebote"}, "Kunde");
    }
}

// Every item a user can reach from a list's own menus on its focused row: the context menu's items (MenuItems), and
// the items of each shown drop-down button after the button's caption and a "/".
std::map<std::string, bool> AllMenuItems(const TqdHLListCore& core) {
    std::map<std::string, bool> shown = MenuItems(core.BuildContextMenu(-1));
    for (const THLListCommand& command : core.Commands) {
        if (!core.CommandVisible(command)) continue;
        std::string button = command.Text;
        button.erase(std::remove(button.begin(), button.end(), '&'), button.end());
        for (const auto& [caption, enabled] : MenuItems(command.Menu(core))) shown[button + "/" + caption] = enabled;
    }
    return shown;
}

// The commands the withheld rights gate, in the client dialog's time-entry and invoice lists on their first rows:
// no chart of prices, no grouping by activity or price group, no booking-archive filter; a new invoice greyed
// without the prices. What the rights leave is still there, so the menus were read.
TEST_P(SweepWithheldRights, NoListOffersACommandTheRightsWithhold) {
    for (const char* right : kGatingRights) ASSERT_FALSE(Context()->HasRight(right)) << right;
    std::unique_ptr<TfrmClientEdit> client = OpenClientDialog();
    ASSERT_TRUE(client);
    client->resize(1100, 600);
    client->show();
    const struct {
        const char* Page;
        std::vector<std::string> Hidden; // captions (the last part of a menu path) neither shown nor enabled
        std::vector<std::string> Greyed; // captions shown, greyed
        std::vector<std::string> Kept;   // captions the rights leave
    } cases[] = {
        {"Zeiten",
         {"Diagramm für Preis", "Tätigkeit", "Preisgruppe", "Buchungsarchiv", "Filter auf Buchungsarchiv"},
         {},
         {"Kommentar", "Zeitstempelstatus"}},
        {"Rechnungen", {}, {"Neue Rechnung"}, {"Bearbeiten"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        QWidget* page = ShowPage(*client, c.Page);
        ASSERT_NE(page, nullptr);
        TqdHLCustomTree* tree = page->findChild<TqdHLCustomTree*>();
        ASSERT_NE(tree, nullptr);
        // some lists read on a thread of their own
        for (int i = 0; i < 500 && FirstRowKey(*tree).empty(); ++i) QTest::qWait(10);
        ASSERT_TRUE(FocusRow(*tree, FirstRowKey(*tree)));
        const std::map<std::string, bool> shown = AllMenuItems(tree->List());
        const auto last = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
        const auto has = [&](const std::string& caption) {
            return std::any_of(shown.begin(), shown.end(),
                               [&](const auto& item) { return last(item.first) == caption; });
        };
        for (const std::string& kept : c.Kept) EXPECT_TRUE(has(kept)) << kept << " " << ::testing::PrintToString(shown);
        for (const std::string& caption : c.Greyed) {
            int found = 0;
            for (const auto& [path, enabled] : shown)
                if (last(path) == caption) {
                    ++found;
                    EXPECT_FALSE(enabled) << path;
                }
            EXPECT_GT(found, 0) << caption << " is not in the menus " << ::testing::PrintToString(shown);
        }
        for (const auto& [path, enabled] : shown)
            for (const std::string& caption : c.Hidden) EXPECT_NE(last(path), caption) << path;
    }
}

// In every list of the swept windows on its first row, its context menu, its drop-downs and the menu of each column
// declares (shown or not), with the menus its first rows' cells open on a click, offer no command the withheld rights
// forbid: no chart of prices, no grouping or filter by activity, price group or booking archive, no new invoice without
// the prices, none of the database's activities, price groups or price tables to pick.
TEST_P(SweepWithheldRights, NoMenuOfTheSweptListsOffersACommandTheRightsWithhold) {
    for (const char* right : kGatingRights) ASSERT_FALSE(Context()->HasRight(right)) << right;
    std::set<std::string> forbidden = {"Diagramm für Preis", "Tätigkeit", "Preisgruppe", "Buchungsarchiv",
                                       "Filter auf Buchungsarchiv", "Neue Rechnung", "Neue Rechnung für Kunde anlegen",
                                       // the fixture's activity, price group and price table
                                       "Montage", "Beratung", "Stammkunden"};
    const auto last = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
    int lists = 0;
    std::size_t items = 0;
    std::vector<std::string> unopened, offered;
    EachSweptList(
        [&](const std::string& name, TqdHLCustomTree& tree) {
            ++lists;
            const TqdHLListCore& core = tree.List();
            std::map<std::string, bool> shown = AllMenuItems(core);
            std::vector<const THLTreeNode*> rows;
            for (const THLTreeNode* node : core.Nodes().All())
                if (rows.size() < 6) rows.push_back(node);
            for (std::size_t i = 0; i < core.Columns().size(); ++i) {
                const int c = static_cast<int>(i);
                const std::string column = "[" + core.Columns()[i].Caption + "] ";
                for (const auto& [path, enabled] : MenuItems(core.BuildContextMenu(c))) shown[column + path] = enabled;
                for (const THLTreeNode* node : rows)
                    if (const std::optional<THLMenuItems> cell = core.CellClickMenu(*node, c))
                        for (const auto& [path, enabled] : MenuItems(*cell)) shown[column + "cell: " + path] = enabled;
            }
            items += shown.size();
            for (const auto& [path, enabled] : shown)
                if (enabled && forbidden.count(last(path))) offered.push_back(name + ": " + path);
        },
        unopened);
    EXPECT_EQ(offered, std::vector<std::string>());
    EXPECT_GT(lists, 60) << "lists checked";
    EXPECT_GT(items, 500U) << "menu items read";
}

// Every window of the sweep's rows as they open them, and the project, user, sums and profit lists: the columns of each
// list it shows.
TEST_P(SweepWithheldRights, NoListOfTheSweptWindowsShowsOffersOrFillsAColumnTheRightsHide) {
    ASSERT_FALSE(fMe.Admin);
    ASSERT_FALSE(Context()->User.HasRight(hlrights::ViewEstimates)) << "the context answers from the user's groups";
    int lists = 0;
    std::vector<std::string> unopened;
    std::set<std::string> hidden; // "window: column" of the columns the rights hide
    EachSweptList(
        [&](const std::string& name, TqdHLCustomTree& tree) {
            ++lists;
            for (std::size_t c = 0; c < tree.List().Columns().size(); ++c)
                if (!tree.List().ColumnAllowed(static_cast<int>(c)))
                    hidden.insert(name + ": " + tree.List().Columns()[c].Caption);
            CheckColumns(name, tree);
        },
        unopened);
    EXPECT_GT(lists, 60) << "lists checked";
    // the rights the group withholds hide columns in the lists that show prices, time sums and estimates: the
    // amounts of the invoices and quotes, the estimated, booked, remaining and team times and the prices of the
    // projects, the profit's share and the time used, the prices of the sums and the time entries
    for (const char* column :
         {"Projekt|Rechnungen: Gesamt", "Kunde|Rechnungen: Betrag (netto)", "Kunde|Rechnungen: Mwst.",
          "Kunde|Rechnungen: Gesamt", "Kunde|Rechnungen: Restbetrag", "Kunde|Angebote: Betrag (netto)",
          "Kunde|Angebote: Mwst.", "Kunde|Angebote: Gesamt", "Projekte: Geschätzt", "Projekte: Zeitverbr. %",
          "Projekte: Verbleibend", "Projekte: Zeit benötigt", "Projekte: Zeit benötigt (Team)", "Projekte: Pauschale",
          "Projekte: Pr./Einheit", "Gewinn/Verlust: Gewinn %", "Gewinn/Verlust: Zeitverbr.%", "Summen: Preis",
          "Kunde|Zeiten: Preis"})
        EXPECT_TRUE(hidden.count(column)) << column << " " << ::testing::PrintToString(hidden);
    // every window of the rows opens for him, every page shows; the workgroup pages only where the database works
    // in a workgroup mode (SQLite never does)
    std::vector<std::string> notShown;
    if (Sys().WorkgroupMode == hlwmOff)
        notShown = {"Projekt|Arbeitsgruppen (the page is not shown)",
                    "Mitarbeiter|Arbeitsgruppen (the page is not shown)",
                    "Arbeitsgruppe|Projekte (the page is not shown)"};
    EXPECT_EQ(unopened, notShown);
    std::cout << "[ RIGHTS   ] " << lists << " lists checked\n";
}

// The windows over the mail store as the lists' commands open them for this user: every enabled entry shows an
// effect, as for every right.
TEST_P(SweepWithheldRights, EveryEnabledEntryOverTheMailStoreShowsAnEffect) {
    for (const char* right : kGatingRights) ASSERT_FALSE(Context()->HasRight(right)) << right;
    for (const TSweepRow& row : MailStoreRows()) SweepRow(row);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepWithheldRights, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
