/*
 * Runs the catalogue list, its commands, the template dialog's presenter and the printed report
 * against a freshly seeded database. The fixture fills the tables and then attaches the list core
 * to the binding, which holds the filter, grouping and visibility settings. Tests change those
 * settings, call Read again and look at the resulting nodes, because a changed filter or grouping
 * shows in the nodes only after a read. Changes made by commands, moves and saves are also checked
 * with SQL counts, so that a list which merely looks right does not pass.
 */
#pragma once
// The catalogue list on a database at the program's level: the templates by search text (name or number, bound),
// state, currency and categories, the built-in ones only on request; the grouping by currency and category with
// the count of each group; the cells with the percentage unit and its totals; the delete with its question for one
// and several templates, the copy under a new name and the move to another category. One test file per kind
// instantiates the suite.
#include "data/HLConfigSys.h"
#include "screens/prices/HLCatalogItemEdit.h"
#include "screens/prices/HLCatalogItemsCommands.h"
#include "screens/prices/HLPricesPrint.h"
#include "screens/prices/HLTreeCatalogItems.h"

#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "screens/prices/tests/HLPricesListFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include "core/qdHLProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test::prices {

using patchlevel::Id;

// The test parameter ends up in fBinding.Kind, so the same expectations hold for each kind the
// suite is instantiated with.
class CatalogItemsDB : public PricesListDB {
protected:
    // Fixed keys let the tests find a node or a table row directly, without reading generated keys
    // back first.
    const std::string kHardware = Id(20), kService = Id(21), kHours = Id(22);
    const std::string kServer = Id(31), kMaintenance = Id(32), kOld = Id(33), kTravel = Id(34), kBuiltIn = Id(35);
    // The key for "no unit" and "no category". Rows with this key are seeded too, and templates
    // such as kTravel refer to them.
    const std::string kEmpty{HLEmptyGuid};

    // Inserts the row only if its key is not there yet; an existing row keeps its contents, even
    // where they differ from the insert. The table and column names are joined into the SQL
    // because names cannot be bound, while the key is bound as :nr in both statements, so the
    // insert text has to use that name.
    void EnsureRow(const char* table, const char* key, const std::string& nr, const std::string& insert) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        if (Count(std::string("select count(*) from ") + table + " where " + key + " = :nr", p) == 0) Exec(insert, p);
    }
    void SetUp() override {
        if (!SetUpWithCreator()) return;
        // The delete below takes only rows with storniert set, so rows without it are given a
        // value first. The tests compare complete row lists, and templates left over from
        // elsewhere would break them.
        Exec("update catalogitems set storniert = lastchange where storniert is null");
        THLDBParams none;
        Exec("delete from catalogitems where storniert is not null", none);
        // Units and categories come before the templates, whose rows refer to them by key.
        EnsureRow("itemunits", "itemunit_nr", kEmpty,
                  "insert into itemunits (itemunit_nr, itemunitname, shortcut, active) values (:nr, 'Keine', '', 1)");
        EnsureRow(
            "itemunits", "itemunit_nr", kHLItemUnitPercent,
            "insert into itemunits (itemunit_nr, itemunitname, shortcut, active) values (:nr, 'Prozent', '%', 1)");
        EnsureRow("itemunits", "itemunit_nr", kHours,
                  "insert into itemunits (itemunit_nr, itemunitname, shortcut, active) values (:nr, 'Stunden', 'Std.', "
                  "1)");
        EnsureRow("itemcategory", "itemcategory_nr", kEmpty,
                  "insert into itemcategory (itemcategory_nr, itemcategoryname) values (:nr, '')");
        // Membership in this category is what makes kBuiltIn a built-in template for the list: it
        // is hidden unless ShowSystemRecords is set.
        EnsureRow("itemcategory", "itemcategory_nr", kHLCatalogSystemCategory,
                  "insert into itemcategory (itemcategory_nr, itemcategoryname) values (:nr, 'SYSTEM')");
        // The only category seeded here with a colour; the test of the colour squares looks for
        // this 255.
        EnsureRow("itemcategory", "itemcategory_nr", kHardware,
                  "insert into itemcategory (itemcategory_nr, itemcategoryname, color) values (:nr, 'Hardware', 255)");
        EnsureRow("itemcategory", "itemcategory_nr", kService,
                  "insert into itemcategory (itemcategory_nr, itemcategoryname) values (:nr, 'Service')");
        // Raw money values have four decimal places: 10000000 is 1.000,00 and 2000000 is 200,00.
        // The rows are chosen to tell the filters apart: "12" occurs once in a name and once as a
        // number, one template is inactive and in another currency, and one has neither category
        // nor currency.
        const struct {
            std::string Nr, Name;
            int Number;
            std::string Category, Unit;
            std::int64_t Payable, Accountable;
            double Quantity;
            int Currency, Active;
        } items[] = {
            {kServer, "Server 12", 1, kHardware, kHours, 10000000, 15000000, 2, 1031, 1},
            {kMaintenance, "Wartung", 12, kService, kHLItemUnitPercent, 0, 2000000, 50, 1031, 1},
            {kOld, "Altgerät", 3, kHardware, kEmpty, 1000000, 500000, 1, 2057, 0},
            {kTravel, "Reise", 4, kEmpty, kEmpty, 0, 300000, 1, 0, 1},
            {kBuiltIn, "Intern", 5, std::string(kHLCatalogSystemCategory), kEmpty, 0, 0, 1, 0, 1},
        };
        // Billing and a VAT rate of 19 are the same for all templates and therefore stand in the
        // SQL text; what differs is bound.
        for (const auto& i : items) {
            THLDBParams p =
                THLDBParams::Texts({{"nr", i.Nr}, {"n", i.Name}, {"c", i.Category}, {"u", i.Unit}, {"me", kMe}});
            p.Add("num", Variant(i.Number));
            p.Add("ek", Variant(Currency::FromRaw(i.Payable)));
            p.Add("vk", Variant(Currency::FromRaw(i.Accountable)));
            p.Add("q", Variant(i.Quantity));
            p.Add("cur", Variant(i.Currency));
            p.Add("a", Variant(i.Active));
            Exec("insert into catalogitems (catalogitem_nr, itemname, itemnumber, itemcategory_nr, itemunit_nr, "
                 "price_payable, price_accountable, quantity, currency_lcid, active, accountable, vatpercentage, "
                 "creator_nr) values (:nr, :n, :num, :c, :u, :ek, :vk, :q, :cur, :a, 1, 19, :me)",
                 p);
        }
        Commit();
        // The kind is set before the core is given the binding.
        fBinding.Kind = GetParam();
        AttachCore(fCore, fBinding);
    }
    // The rows in tree order: a group as "[caption / count]", a template as "number name".
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (const THLTreeNode* node : fCore.Nodes().All()) {
            // A null from TemplateOf marks a group row. Its caption is the value of column 0 and
            // its count the static text beside it, so "Hardware" and "/ 2" become "[Hardware /
            // 2]".
            if (THLCatalogItemsBinding::TemplateOf(*node))
                out.push_back(node->Values[hlcicItemnumber] + " " + node->Values[hlcicItemname]);
            else
                out.push_back("[" + node->Values[0] + " " + node->StaticText(0) + "]");
        }
        return out;
    }
    // Declared before fCore and therefore destroyed after it, so the core never outlives the
    // binding it was attached to.
    THLCatalogItemsBinding fBinding;
    TqdHLListCore fCore;
};

TEST_P(CatalogItemsDB, TheTemplatesByTheFiltersAndGroups) {
    if (IsSkipped()) GTEST_SKIP();
    // The expected rows also fix the order: numbers sort as numbers, so 12 comes after 5, and
    // templates without a category stand before the category groups. With both groupings a
    // category appears once under each currency that uses it, as Hardware does with a count of 1
    // each.
    const struct {
        const char* Name;
        std::string Text, Categories;
        THLCatalogItemsFilterStatus Status;
        int Currency;
        THLCatalogItemsGroupBy GroupBy;
        bool ByCategory, System;
        std::vector<std::string> Rows;
    } cases[] = {
        {"all by number",
         "",
         "",
         hlfsciAll,
         0,
         hlgbciNone,
         false,
         false,
         {"1 Server 12", "3 Altgerät", "4 Reise", "12 Wartung"}},
        {"the built-in ones on request",
         "",
         "",
         hlfsciAll,
         0,
         hlgbciNone,
         false,
         true,
         {"1 Server 12", "3 Altgerät", "4 Reise", "5 Intern", "12 Wartung"}},
        {"name or number", "12", "", hlfsciAll, 0, hlgbciNone, false, false, {"1 Server 12", "12 Wartung"}},
        {"a search text is bound", "' or 1=1 --", "", hlfsciAll, 0, hlgbciNone, false, false, {}},
        {"active", "", "", hlfsciActiveOnly, 0, hlgbciNone, false, false, {"1 Server 12", "4 Reise", "12 Wartung"}},
        {"inactive", "", "", hlfsciInactiveOnly, 0, hlgbciNone, false, false, {"3 Altgerät"}},
        {"a currency", "", "", hlfsciAll, 2057, hlgbciNone, false, false, {"3 Altgerät"}},
        {"two categories",
         "",
         kHardware + ";" + kService,
         hlfsciAll,
         0,
         hlgbciNone,
         false,
         false,
         {"1 Server 12", "3 Altgerät", "12 Wartung"}},
        {"by category, without category at the top level",
         "",
         "",
         hlfsciAll,
         0,
         hlgbciNone,
         true,
         false,
         {"4 Reise", "[Hardware / 2]", "1 Server 12", "3 Altgerät", "[Service / 1]", "12 Wartung"}},
        {"by currency and category",
         "",
         "",
         hlfsciAll,
         0,
         hlgbciCurrency,
         true,
         false,
         {"[< Ohne Währung > / 1]", "4 Reise", "[€ / 2]", "[Hardware / 1]", "1 Server 12", "[Service / 1]",
          "12 Wartung", "[£ / 1]", "[Hardware / 1]", "3 Altgerät"}},
    };
    for (const auto& c : cases) {
        // Each round sets all the filter fields, because the binding is shared by the cases and
        // would otherwise carry a value over from the round before.
        fBinding.FilterText = c.Text;
        fBinding.FilterItemCategory_Nr = c.Categories;
        fBinding.FilterStatus = c.Status;
        fBinding.FilterCurrency = c.Currency;
        fBinding.GroupBy = c.GroupBy;
        fBinding.GroupByCategory = c.ByCategory;
        fBinding.ShowSystemRecords = c.System;
        // A failed read ends the test, since the rows compared next would not belong to this case.
        ASSERT_TRUE(fCore.Read()) << c.Name;
        EXPECT_EQ(Rows(), c.Rows) << c.Name;
    }
}

TEST_P(CatalogItemsDB, CellsWithThePercentageUnit) {
    if (IsSkipped()) GTEST_SKIP();
    // Needed for kBuiltIn to be in the list at all; its node is looked up and used further down.
    fBinding.ShowSystemRecords = true;
    ASSERT_TRUE(fCore.Read());
    const THLTreeNode* maintenance = fCore.Nodes().Find(kMaintenance);
    ASSERT_NE(maintenance, nullptr);
    // The percent sign is part of the value here, whereas the hours of the server template stand
    // apart as static text.
    EXPECT_EQ(maintenance->Values[hlcicQuantity], "50,00%");
    EXPECT_NE(maintenance->Values[hlcicTotalAccountable].find("100,00"), std::string::npos)
        << maintenance->Values[hlcicTotalAccountable] << ": 50 % of 200";
    const THLTreeNode* server = fCore.Nodes().Find(kServer);
    EXPECT_EQ(server->Values[hlcicQuantity], "2,00");
    EXPECT_EQ(server->StaticText(hlcicQuantity), "Std.");
    // 2 hours x 1.000,00. The margin below stays per unit, 1.500,00 - 1.000,00 = 500,00, and is
    // not doubled.
    EXPECT_NE(server->Values[hlcicTotalPayable].find("2.000,00"), std::string::npos) << server->Values[8];
    EXPECT_NE(server->Values[hlcicMargin].find("500,00"), std::string::npos) << "the margin per unit";
    const THLTreeNode* builtIn = fCore.Nodes().Find(kBuiltIn);
    EXPECT_EQ(builtIn->Values[hlcicPricePayable], " ") << "no prices for the built-in templates";
    // A second list with its own binding, so that the prices are hidden before the definition is
    // set and the columns are initialised. It shares the connection and the context with fCore,
    // which keeps its visible prices.
    THLCatalogItemsBinding hidden;
    hidden.PricesVisible = false;
    TqdHLListCore list;
    list.Connection = C();
    list.Context = fCore.Context;
    list.SetDefinition(&hidden);
    list.Initialize();
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Nodes().Find(kServer)->Values[hlcicPriceAccountable], " ") << "without \"Preise sichtbar\"";
    EXPECT_FALSE(list.Columns()[hlcicPricePayable].Visible);
    // A percentage unit takes a share of the price: 10 % of 300 is 30, not 10 x 300.
    EXPECT_EQ(HLCatalogItemTotal(Currency::FromInt(300), 10, kHLItemUnitPercent), Currency::FromInt(30));
}

TEST_P(CatalogItemsDB, DeleteDuplicateAndMove) {
    if (IsSkipped()) GTEST_SKIP();
    // Captured by reference in HasRight, so setting it to false near the end takes the right away
    // without building the commands anew.
    bool editable = true;
    THLCatalogItemsServices services;
    services.HasRight = [&](const std::string&) { return editable; };
    // Answers the name question with the proposal itself, which is why the copy is called "Server
    // 12 - Kopie".
    services.InputName = [](const std::string& preset) -> std::optional<std::string> { return preset; };
    fCore.Commands = HLCatalogItemsCommands(fBinding, services);
    fBinding.ShowSystemRecords = true;
    ASSERT_TRUE(fCore.Read());
    // The right is granted at this point, so it is the built-in template alone that disables both
    // commands.
    fCore.SetFocusedKey(kBuiltIn);
    EXPECT_FALSE(fCore.CommandEnabled(*fCore.FindCommand(pmcciDelete))) << "built-in";
    EXPECT_FALSE(fCore.CommandEnabled(*fCore.FindCommand(pmcciEdit))) << "built-in";
    fCore.SetFocusedKey(kServer);
    EXPECT_TRUE(fCore.CommandEnabled(*fCore.FindCommand(pmcciDelete)));

    // The copy takes over the number of its source: the count below looks for itemnumber 1 under
    // the new name.
    fCore.ExecuteCommand(pmcciDuplicate);
    THLDBParams copy;
    copy.Add("n", Variant(std::string("Server 12 - Kopie")));
    EXPECT_EQ(
        Count("select count(*) from catalogitems where itemname = :n and storniert is null and itemnumber = 1", copy),
        1);
    EXPECT_NE(fCore.FocusedKey(), kServer) << "the copy is selected";

    // The shared pointer is kept so that the question asked can be read afterwards.
    auto dialogs = std::make_shared<TScriptedDialogs>(HLDialogIdNo);
    HLSetDialogInteraction(dialogs);
    // Duplicating has moved the focus to the copy, so it is put back on the server template.
    fCore.SetFocusedKey(kServer);
    // All() hands out const nodes; the cast sets the selection directly, in place of a user
    // picking three rows.
    for (const THLTreeNode* node : fCore.Nodes().All())
        const_cast<THLTreeNode*>(node)->Selected = node->Key == kServer || node->Key == kOld || node->Key == kTravel;
    fCore.ExecuteCommand(pmcciDelete);
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_EQ(dialogs->Texts.front(), "Wollen Sie die 3 Leistungsvorlagen wirklich löschen?");
    EXPECT_NE(fCore.Nodes().Find(kServer), nullptr) << "No keeps them";
    // A single template is named in the question, several are only counted.
    EXPECT_EQ(HLCatalogItemDeleteQuestion({"Reise"}),
              "Wollen Sie die Leistungsvorlage\r\n\r\n\"Reise\"\r\n\r\nwirklich löschen?");
    // The three rows are still selected after the "No", so the command can simply run again. No
    // Read is called before the nodes are checked: the command has to update the list itself.
    HLSetDialogInteraction(std::make_shared<TScriptedDialogs>(HLDialogIdYes));
    fCore.ExecuteCommand(pmcciDelete);
    EXPECT_EQ(fCore.Nodes().Find(kServer), nullptr);
    EXPECT_EQ(fCore.Nodes().Find(kOld), nullptr);

    ASSERT_TRUE(fBinding.MoveToCategory(fCore, {kMaintenance}, kHardware));
    THLDBParams moved = THLDBParams::Texts({{"nr", kMaintenance}, {"c", kHardware}});
    EXPECT_EQ(Count("select count(*) from catalogitems where catalogitem_nr = :nr and itemcategory_nr = :c", moved), 1);
    // The filter is a list of keys joined with ";" in the order they were added. Taking out the
    // first one must also remove its separator, leaving just the service key.
    fBinding.ToggleCategoryFilter(kHardware);
    fBinding.ToggleCategoryFilter(kService);
    EXPECT_EQ(fBinding.FilterItemCategory_Nr, kHardware + ";" + kService);
    fBinding.ToggleCategoryFilter(kHardware);
    EXPECT_EQ(fBinding.FilterItemCategory_Nr, kService) << "a second toggle removes it";
    // Without the right the command disappears altogether, which is more than being disabled.
    editable = false;
    EXPECT_FALSE(fCore.CommandVisible(*fCore.FindCommand(pmcciNew)));
}

// A drop with Ctrl held duplicates the focused template, also without category grouping; more than ten moves show
// the progress window, whose cancel stops before the next template; the column chooser keeps the name and hides the
// prices without "Preise sichtbar"; the category's colour square.
TEST_P(CatalogItemsDB, CtrlDropProgressColumnsAndColours) {
    if (IsSkipped()) GTEST_SKIP();
    THLCatalogItemsServices services;
    services.HasRight = [](const std::string&) { return true; };
    services.InputName = [](const std::string& preset) -> std::optional<std::string> { return preset; };
    fCore.Commands = HLCatalogItemsCommands(fBinding, services);
    // Without category groups a plain drop has no category to move to, so only the copy with Ctrl
    // remains possible.
    fBinding.GroupByCategory = false;
    // CanDrop is handed the core, but Drop is not, so the binding needs its own pointer before a
    // drop.
    fBinding.Core = &fCore;
    ASSERT_TRUE(fCore.Read());
    bool ctrl = false;
    // Replaces the keyboard query; the reference lets the test press and release Ctrl by changing
    // the variable.
    fBinding.CtrlHeld = [&ctrl] { return ctrl; };
    const THLTreeNode* server = fCore.Nodes().Find(kServer);
    ASSERT_NE(server, nullptr);
    EXPECT_FALSE(fBinding.CanDrop(fCore, "TqdHLTreeCatalogItems", *server)) << "no category grouping, no Ctrl";
    ctrl = true;
    EXPECT_TRUE(fBinding.CanDrop(fCore, "TqdHLTreeCatalogItems", *server));
    EXPECT_FALSE(fBinding.CanDrop(fCore, "TqdHLTreeProjectItems", *server)) << "only templates";
    // A drop copies the focused template. The node passed to Drop is only the target, here the
    // travel template.
    fCore.SetFocusedKey(kServer);
    ASSERT_TRUE(fBinding.Drop("TqdHLTreeCatalogItems", *fCore.Nodes().Find(kTravel)));
    THLDBParams copy;
    copy.Add("n", Variant(std::string("Server 12 - Kopie")));
    EXPECT_EQ(Count("select count(*) from catalogitems where itemname = :n and storniert is null", copy), 1);

    // Twelve moves: the window counts them; a cancelled window stops before the first.
    struct TSeen {
        std::string Caption, Text;
        int Position = -1;
    } seen;
    struct TRecording : THLHeadlessProgress {
        TSeen& Seen;
        explicit TRecording(TSeen& s) : Seen(s) {}
        // The base part still exists while this destructor runs, so caption, text and position can
        // be read here for the last time.
        ~TRecording() override { Seen = {Caption(), Text1(), Position()}; }
    };
    bool cancel = false;
    // The flag is read when the window is made, so with cancel set the window is already cancelled
    // before the first template is moved.
    HLSetProgressWindowFactory([&seen, &cancel](THLDialogOwner, const std::string& caption, int max) {
        auto w = std::make_unique<TRecording>(seen);
        w->SetCaption(caption);
        w->SetMax(max);
        if (cancel) w->Cancel();
        // Converts to the base type explicitly, because the lambda's return type is deduced from
        // this expression.
        return std::unique_ptr<TQDHLProgress>(std::move(w));
    });
    // The same key twelve times is enough to pass the limit of ten without seeding more templates.
    // Repeating the move does no harm, as the target category stays the same.
    std::vector<std::string> nrs(12, kServer);
    fBinding.MoveToCategory(fCore, nrs, kHardware);
    EXPECT_EQ(seen.Caption, "Fortschritt") << "more than ten";
    EXPECT_EQ(seen.Text, "Verschiebe Leistungsvorlage 12 / 12 ...");
    EXPECT_EQ(seen.Position, 12);
    cancel = true;
    // Now the target is another category. One completed move would already put the server template
    // under Service, so finding it under Hardware shows that none took place.
    fBinding.MoveToCategory(fCore, nrs, kService);
    // The factory refers to the local variables seen and cancel, so it has to be removed before
    // they go out of scope.
    HLSetProgressWindowFactory(nullptr);
    THLDBParams moved = THLDBParams::Texts({{"nr", kServer}, {"c", kHardware}});
    EXPECT_EQ(Count("select count(*) from catalogitems where catalogitem_nr = :nr and itemcategory_nr = :c", moved), 1)
        << "cancelled before the first";

    EXPECT_FALSE(fBinding.ColumnCanHide(fCore, hlcicItemname));
    EXPECT_TRUE(fBinding.ColumnCanHide(fCore, hlcicComment));
    EXPECT_TRUE(fBinding.ColumnListed(fCore, hlcicMargin));
    // The column chooser follows this setting at once, without another read. The five money
    // columns drop out and the quantity stays.
    fBinding.PricesVisible = false;
    for (int c : {hlcicPricePayable, hlcicPriceAccountable, hlcicTotalPayable, hlcicTotalAccountable, hlcicMargin})
        EXPECT_FALSE(fBinding.ColumnListed(fCore, c)) << c;
    EXPECT_TRUE(fBinding.ColumnListed(fCore, hlcicQuantity));

    fBinding.PricesVisible = true;
    // The square for a category is looked for on a group row, and those exist only with this
    // grouping and after a new read.
    fBinding.GroupByCategory = true;
    ASSERT_TRUE(fCore.Read());
    bool categorySquare = false, templateSquare = false;
    for (const THLTreeNode* node : fCore.Nodes().All()) {
        // Gives null for a node whose record has another type; such nodes are skipped, as are
        // those without the seeded colour.
        const auto* r = std::any_cast<TCatalogItemRec>(&node->Record);
        if (!r || r->categorycolor != 255) continue;
        // A group row carries the square in the first visible column, whichever that is, while a
        // template carries it in its category column.
        const std::optional<THLCellStyle> first =
            fBinding.CellStyle(fCore, *node, HLFirstVisibleColumn(fCore.Columns()));
        const std::optional<THLCellStyle> category = fBinding.CellStyle(fCore, *node, hlcicCategory);
        if (r->Nodetype == ntciCategory) categorySquare = categorySquare || (first && first->ColorBox == 255u);
        if (THLCatalogItemsBinding::TemplateOf(*node))
            templateSquare = templateSquare || (category && category->ColorBox == 255u);
    }
    EXPECT_TRUE(categorySquare) << "the red hardware category";
    EXPECT_TRUE(templateSquare);
}

TEST_P(CatalogItemsDB, TheTemplateDialogsProposalsTotalsAndSave) {
    if (IsSkipped()) GTEST_SKIP();
    // The first user has the price right and may open the dialog. The second one holds the right
    // for new templates but not the one for prices, and is refused.
    const THLUserContext user =
        LoginWithOwnRights(*C(), kMe, {hlrights::NewCatalogItems, hlrights::EditCatalogItems, hlrights::PricesVisible});
    EXPECT_TRUE(THLCatalogItemEditPresenter::MayOpen(user));
    const THLUserContext noPrices = LoginWithOwnRights(*C(), patchlevel::Id(2), {hlrights::NewCatalogItems});
    EXPECT_FALSE(THLCatalogItemEditPresenter::MayOpen(noPrices)) << "without \"Preise sichtbar\"";

    THLCatalogItemEditPresenter p(*C(), user, 19);
    // An empty key asks for a new template, and Open fills in the key it will be saved under. With
    // an existing key, as further down, Open loads that template for editing.
    std::string nr;
    ASSERT_TRUE(p.Open(nr));
    EXPECT_FALSE(nr.empty());
    EXPECT_EQ(p.Title(), "Leistungsvorlage erfassen");
    EXPECT_EQ(p.Name, "Neue Leistungsvorlage");
    // The highest seeded number is 12, that of "Wartung".
    EXPECT_EQ(p.Number, 13) << "one above the highest number";
    EXPECT_EQ(p.Quantity, 1);
    EXPECT_EQ(p.Vat, 19);
    EXPECT_TRUE(p.Active && p.Billable);
    // In raw values with four decimals: 10 % of 300,00 is 30,00, and 3 x 12,50 is 37,50.
    const struct {
        double Quantity;
        std::string Unit;
        std::int64_t Price;
        std::int64_t Total;
    } totals[] = {{10, kHLItemUnitPercent, 3000000, 300000}, {3, kHours, 125000, 375000}};
    for (const auto& t : totals) {
        p.Quantity = t.Quantity;
        p.UnitNr = t.Unit;
        p.Accountable = Currency::FromRaw(t.Price);
        EXPECT_EQ(p.TotalAccountable(), Currency::FromRaw(t.Total)) << t.Quantity;
    }
    // Billable is still true from the defaults, so a price of zero counts as missing until billing
    // is switched off.
    p.Accountable = Currency();
    EXPECT_TRUE(p.AccountableMissing());
    p.Billable = false;
    EXPECT_FALSE(p.AccountableMissing()) << "not billed: a sales price of 0 is no longer marked";
    // A name of blanks counts as empty.
    p.Name = "  ";
    EXPECT_FALSE(p.SaveEnabled());
    p.Name = "  Montage  ";
    // The name is valid by now, so the quantity alone blocks saving.
    p.Quantity = 0;
    EXPECT_FALSE(p.SaveEnabled()) << "quantity 0";
    p.Quantity = 2;
    // The blanks around the name and the line breaks at the end of the comment are cut off on
    // saving; the query below looks for "Montage" and "Vor Ort".
    p.Comment = "Vor Ort\r\n\r\n";
    ASSERT_TRUE(p.Save());
    THLDBParams saved = THLDBParams::Texts({{"nr", nr}, {"n", "Montage"}, {"c", "Vor Ort"}});
    EXPECT_EQ(Count("select count(*) from catalogitems where catalogitem_nr = :nr and itemname = :n and comment = :c "
                    "and itemnumber = 13",
                    saved),
              1);
    // A second presenter reads the template back from the database. Untouched, it has nothing to
    // save and its cancel button only closes; a single changed field is enough to enable saving.
    THLCatalogItemEditPresenter again(*C(), user, 19);
    ASSERT_TRUE(again.Open(nr));
    EXPECT_EQ(again.Title(), "Leistungsvorlage bearbeiten");
    EXPECT_FALSE(again.Changed());
    EXPECT_EQ(again.CancelCaption(), "Schließen");
    again.Active = false;
    EXPECT_TRUE(again.SaveEnabled());
    ASSERT_TRUE(again.Save());
    // the template is mine and so is the change, whichever user the program's main thread has
    EXPECT_EQ(Text("select creator_nr from catalogitems where catalogitem_nr = :nr", saved), kMe);
    EXPECT_EQ(Text("select lastchangeby_nr from catalogitems where catalogitem_nr = :nr", saved), kMe);
}

TEST_P(CatalogItemsDB, ThePrintedCatalogueInItsGroups) {
    if (IsSkipped()) GTEST_SKIP();
    // The report takes its columns and rows from the list as last read, so the grouping is set and
    // read before either is collected.
    fBinding.GroupBy = hlgbciCurrency;
    fBinding.GroupByCategory = true;
    ASSERT_TRUE(fCore.Read());
    const std::vector<int> columns = HLPricesPrintColumns(fCore);
    std::unique_ptr<THLReport> report =
        HLCatalogItemsBuildReport(columns, HLCatalogItemsPrintDataset(HLCatalogItemsPrintRows(fCore)), true, true,
                                  HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Template().Name, "Catalogitems");
    test::TempDir dir("hlcatalogprint");
    ASSERT_TRUE(HLRPExportPDF(report->Prepare(), dir / "catalog.pdf", {"Leistungsvorlagen", " "}));
    // The PDF is turned back into text to check what is printed. If pdftotext is not installed,
    // its error output is dropped and the text is empty, so every expected word is then reported
    // as not found.
    const std::string pdf = test::Shell("pdftotext -layout '" + (dir / "catalog.pdf") + "' - 2>/dev/null");
    // "3.000,00" is the sales total of the server template, 2 x 1.500,00, and "100,00" that of the
    // maintenance, 50 % of 200,00.
    for (const char* expected : {"Leistungsvorlagen", "Leistung", "Gesamt(VK)", "Gewinn", "Hardware", "Service",
                                 "Server 12", "< Ohne Währung >", "3.000,00", "100,00"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
    EXPECT_EQ(pdf.find("Kommentar"), std::string::npos) << "the comment column is not printed";
    // With no rows there is nothing to print, and the builder returns null instead of an empty
    // report.
    EXPECT_FALSE(HLCatalogItemsBuildReport(columns, HLCatalogItemsPrintDataset({}), false, false,
                                           HLFRSettingsOf(SysConfiguration)));
}

} // namespace hl::test::prices
