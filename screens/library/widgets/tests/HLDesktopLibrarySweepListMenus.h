#pragma once
// The menu tables of the gallery's lists: each list opened in the window of a sweep's row as the programs open it,
// its context menu on a row of one kind against a table of every item, once for Anna with every right and once for
// Anna as the member of a rights group without the rights that gate columns.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "model/invoices/HLInvoiceItemRows.h"

#include <tuple>

namespace hl::test::library {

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

// The rows of the windows only the menu tables open (the sweep does not trigger their entries), by the files that
// name them.
inline std::vector<TSweepRows>& MenuRowTables() {
    static std::vector<TSweepRows> tables;
    return tables;
}
struct TMenuRows {
    explicit TMenuRows(TSweepRows rows) { MenuRowTables().push_back(rows); }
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
        AddDocumentLines();
        SetUnstoredSetting([](TConfiguration& s) { s.UseExcel = true; });
    }
    virtual bool Withheld() const { return false; }
    // A heading and an item with its comment on the client's invoice and on its quote.
    void AddDocumentLines() {
        struct TLine {
            const char* Table;
            const char* Of;
            int Nr;
            THLInvoiceItemType Type;
            const char* Text;
        };
        for (const TLine& l : {TLine{"invoiceitems", "invoice", 181, hliiElementTitle, "Dach"},
                               TLine{"invoiceitems", "invoice", 182, hliiElementInvoiceitem, "Ziegel"},
                               TLine{"quoteitems", "quote", 183, hliiElementTitle, "Dach"},
                               TLine{"quoteitems", "quote", 184, hliiElementInvoiceitem, "Ziegel"}}) {
            THLDBParams p = THLDBParams::Texts({{"nr", Id(l.Nr)},
                                                {"of", Id(l.Of == std::string("quote") ? 87 : 86)},
                                                {"text", l.Text},
                                                {"comment", l.Type == hliiElementTitle ? "" : "rot"},
                                                {"unit", kHLItemUnitPieceNr},
                                                {"category", kHLItemCategoryTimesNr}});
            p.Add("type", Variant(static_cast<std::int64_t>(l.Type)));
            p.Add("pos", Variant(static_cast<std::int64_t>(l.Nr % 2 == 0 ? 2 : 1)));
            Exec(std::string("insert into ") + l.Table + " (" + l.Of + "item_nr, " + l.Of +
                     "_nr, itemtext, itemtype, orderpos, quantity, price, total, vatpercentage, itemunit_nr, "
                     "itemcategory_nr, comment) values (:nr, :of, :text, :type, :pos, 2, 15, 30, 19, :unit, :category, "
                     ":comment)",
                 p);
        }
        Commit();
    }

    // The sweep's row of the name.
    static const TSweepRow* FindRow(const std::string& name) {
        for (const std::vector<TSweepRows>* tables : {&MenuRowTables(), &SweptRowTables()})
            for (const TSweepRows table : *tables)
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
    void ExpectReportMenus(const std::vector<TReportMenu>& sumsMenus, const std::vector<TReportMenu>& analyticsMenus) {
        {
            TSumsList sums(Context(), C());
            for (const TReportMenu& c : sumsMenus) {
                SCOPED_TRACE("Summen " + std::to_string(c.SumUp));
                sums.List.Query.SumUpMode = static_cast<TqdHLTreeReportingSumUpMode>(c.SumUp);
                ExpectReportMenu(sums.Window.Tree(), ntrpReportItem, c);
            }
        }
        TAnalyticsList analytics(Context(), C());
        for (const TReportMenu& c : analyticsMenus) {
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

} // namespace hl::test::library
