/*
 * Drives the catalogue windows as a user would: each test sets widgets, sends clicks and keys or
 * ticks nodes in the list core, then checks what the widgets, the core or the database hold. The
 * fixture seeds one user, one category and four templates, commits them and logs the user in; the
 * tests share that connection, user and program start. Events are processed after showing a
 * window, searching or moving the focus, so that pending work is done before the checks. The
 * numbers the tests expect follow from the seeded rows, so a change to the seed changes them too.
 */
#pragma once
// The catalogue windows through their widgets on a database at the program's level: the template dialog of a new
// template with its proposals, the totals of the percentage unit and the disabled sales price of a template that
// is not billed; the selection dialog whose ticks survive a new search and come back in their order, and whose
// single mode gives no choice on a category row. One test file per kind instantiates the suite.
#include "screens/prices/widgets/FormCatalogItemEdit.h"
#include "screens/prices/widgets/FormCatalogItems.h"
#include "screens/prices/widgets/qdHLTreeCatalogItems.h"

#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <string>

namespace hl::test::prices {

using patchlevel::Id;

class CatalogItemsWidget : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kCategory = Id(20);
    // The order matters: application, database, rows, commit, login, program start. A fatal
    // failure inside the base's set-up returns only from that function, so it is asked for here;
    // on the early return fStart stays null, which TearDown's reset accepts.
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder(C()).User().Key(Id(1)).FirstName("Anna").LastName("Alt").Insert();
        const std::string empty{HLEmptyGuid};
        THLDBParams e;
        e.Add("nr", Variant(empty));
        // The seeded templates name this unit, so it has to exist. It is counted first because the
        // database may already hold the row; the same holds for the category and the percentage
        // unit below.
        if (Count("select count(*) from itemunits where itemunit_nr = :nr", e) == 0)
            Exec("insert into itemunits (itemunit_nr, itemunitname, shortcut, active) values (:nr, 'Keine', '', 1)", e);
        if (Count("select count(*) from itemcategory where itemcategory_nr = :nr", e) == 0)
            Exec("insert into itemcategory (itemcategory_nr, itemcategoryname) values (:nr, '')", e);
        THLDBParams pc;
        pc.Add("nr", Variant(std::string(kHLItemUnitPercent)));
        // The dialog test picks this unit by its key in the unit box.
        if (Count("select count(*) from itemunits where itemunit_nr = :nr", pc) == 0)
            Exec("insert into itemunits (itemunit_nr, itemunitname, shortcut, active) values (:nr, 'Prozent', '%', 1)",
                 pc);
        Exec("insert into itemcategory (itemcategory_nr, itemcategoryname) values (:c, 'Hardware')",
             THLDBParams::Texts({{"c", kCategory}}));
        // Gives "Teil 31" to "Teil 34" with the numbers 1031 to 1034. The tests build on them: the
        // next number proposed is 1035, and a search for "1034" finds the last one.
        for (int n = 31; n <= 34; ++n) {
            THLDBParams p = THLDBParams::Texts({{"nr", Id(n)}, {"c", kCategory}, {"u", empty}});
            p.Add("name", Variant("Teil " + std::to_string(n)));
            p.Add("num", Variant(1000 + n));
            Exec("insert into catalogitems (catalogitem_nr, itemname, itemnumber, itemcategory_nr, itemunit_nr, "
                 "quantity, active, accountable) values (:nr, :name, :num, :c, :u, 1, 1, 1)",
                 p);
        }
        Commit();
        C()->HLUserNr = Id(1);
        // The right to view the templates is left out on purpose: the manager test needs a first
        // pass without it and grants it later.
        fUser = LoginWithOwnRights(*C(), Id(1),
                                   {hlrights::NewCatalogItems, hlrights::EditCatalogItems, hlrights::PricesVisible});
        fStart = std::make_unique<TProgramStart>(*C());
    }
    void TearDown() override {
        // The program start was built on the fixture's connection, so it goes before the base
        // tears down.
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The context of the program in which Anna logged in, which the openers of the windows give them.
    std::shared_ptr<const THLDesktopContext> Opener() { return fStart->ContextPtr(Id(1)); }
    // The template must be in the list as currently searched. The assertion needs a void function
    // and ends only this helper, not the test that calls it.
    static void Tick(TfrmCatalogItems& form, const std::string& nr) {
        TqdHLListCore& core = form.vtvCatalogitems->Core();
        const THLTreeNode* node = core.Nodes().Find(nr);
        ASSERT_NE(node, nullptr) << nr;
        core.UserChecked(*node, csCheckedNormal);
        core.SetChecked(*node, csCheckedNormal);
    }
    // Setting the text does not press the edit's button, so its signal is emitted by hand. An
    // empty text brings the whole list back.
    static void Search(TfrmCatalogItems& form, const char* text) {
        form.edSearch->setText(text);
        emit form.edSearch->ButtonClicked();
        QCoreApplication::processEvents();
    }
    // Member initialisers run before SetUp and the test body, and Qt allows no widget before the
    // application exists.
    QApplication& fApp = HLTestApplication(); // before the first widget
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
};

TEST_P(CatalogItemsWidget, TheTemplateDialog) {
    if (IsSkipped()) GTEST_SKIP();
    TFrmCatalogItemEdit form(nullptr, *C(), fUser, 19);
    std::string nr;
    // The number goes in empty for a new template; after OK it identifies the saved row in the
    // query at the end.
    ASSERT_TRUE(form.Open(nr));
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.edItemname->text().toStdString(), "Neue Leistungsvorlage");
    EXPECT_EQ(form.edItemnumber->value(), 1035);
    EXPECT_EQ(form.edQuantity->value(), 1);
    EXPECT_TRUE(form.chkbxActive->isChecked() && form.chkbxAccountable->isChecked());
    EXPECT_TRUE(form.btnOk->isEnabled());
    form.edQuantity->setValue(10);
    form.cbItemunit->setCurrentIndex(form.cbItemunit->findData(QString::fromLatin1(kHLItemUnitPercent)));
    form.edPriceAccountable->setText("300,00");
    // The percentage unit takes the quantity as a share of the price: 10 % of 300,00 is 30,00,
    // where a plain unit would give 3000,00.
    EXPECT_EQ(form.edTotalAccountable->text().toStdString(), "30,00");
    form.chkbxAccountable->setChecked(false);
    EXPECT_FALSE(form.edPriceAccountable->isEnabled()) << "not billed";
    for (const QLabel* label : {form.lbPriceAccountable, form.lbTotalAccountable})
        EXPECT_FALSE(label->isEnabled()) << label->text().toStdString();
    // Switched on again to see that the labels follow in both directions, then off for good, since
    // the saved row is expected with accountable = 0.
    form.chkbxAccountable->setChecked(true);
    for (const QLabel* label : {form.lbPriceAccountable, form.lbTotalAccountable})
        EXPECT_TRUE(label->isEnabled()) << label->text().toStdString();
    form.chkbxAccountable->setChecked(false);
    form.edItemname->clear();
    EXPECT_FALSE(form.btnOk->isEnabled()) << "no name";
    // The button needs a name again, as a click on a disabled button does nothing.
    form.edItemname->setText("Wartung");
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    THLDBParams p = THLDBParams::Texts({{"nr", nr}, {"n", "Wartung"}});
    EXPECT_EQ(Count("select count(*) from catalogitems where catalogitem_nr = :nr and itemname = :n and accountable "
                    "= 0 and quantity = 10",
                    p),
              1);
}

TEST_P(CatalogItemsWidget, TheSelectionKeepsItsTicksOverSearches) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmCatalogItems form(nullptr, *C(), fUser, true, Opener());
    form.show();
    QCoreApplication::processEvents();
    for (int n : {31, 32, 33}) Tick(form, Id(n));
    EXPECT_EQ(form.lbCount->text().toStdString(), "Gewählte Leistungen: 3");
    // Only template 34 stays listed, so the ticks of 31 to 33 have to be kept apart from the
    // visible rows.
    Search(form, "1034");
    ASSERT_NE(form.vtvCatalogitems->Core().Nodes().Find(Id(34)), nullptr);
    EXPECT_EQ(form.vtvCatalogitems->Core().Nodes().Find(Id(31)), nullptr) << "searched away";
    Tick(form, Id(34));
    Search(form, "");
    EXPECT_EQ(form.vtvCatalogitems->Core().Nodes().Find(Id(32))->CheckState, csCheckedNormal) << "ticked again";
    EXPECT_TRUE(form.btnOk->isEnabled());
    // The numbers come joined by ";" in the order of ticking, including 34, which was ticked while
    // the others were not listed.
    EXPECT_EQ(form.Selection().Accept(), Id(31) + ";" + Id(32) + ";" + Id(33) + ";" + Id(34));
}

TEST_P(CatalogItemsWidget, SingleModeGivesNoChoiceOnACategoryRow) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmCatalogItems form(nullptr, *C(), fUser, false, Opener());
    form.vtvCatalogitems->Binding().GroupByCategory = true;
    form.show();
    QCoreApplication::processEvents();
    TqdHLTreeView* view = form.vtvCatalogitems->Tree().View();
    QModelIndex group;
    // A category row is recognised by having children; the first such row at the top level is
    // taken.
    for (int row = 0; row < view->model()->rowCount() && !group.isValid(); ++row)
        if (view->model()->rowCount(view->model()->index(row, 0)) > 0) group = view->model()->index(row, 0);
    ASSERT_TRUE(group.isValid());
    view->setCurrentIndex(group);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.vtvCatalogitems->FocusedTemplate().empty()) << "a category row";
    EXPECT_FALSE(form.btnOk->isEnabled());
    view->setCurrentIndex(view->model()->index(0, 0, group));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.vtvCatalogitems->FocusedTemplate().empty());
    EXPECT_TRUE(form.btnOk->isEnabled());
}

TEST_P(CatalogItemsWidget, EnterInTheListChoosesTheFocusedTemplate) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmCatalogItems form(nullptr, *C(), fUser, false, Opener());
    form.show();
    QCoreApplication::processEvents();
    TqdHLTreeView* view = form.vtvCatalogitems->Tree().View();
    const QModelIndex first = view->model()->index(0, 0);
    ASSERT_TRUE(first.isValid());
    view->setCurrentIndex(first);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.btnOk->isEnabled());
    // The key goes to the list, not to the button. It is handled before keyClick returns, so the
    // result can be read at once.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.Selection().Accept().empty());
}

TEST_P(CatalogItemsWidget, TheTicksOfAReadOnlyListAllOrNone) {
    if (IsSkipped()) GTEST_SKIP();
    TqdHLTreeCatalogItems list("{0C6E1B55-7E2A-4C1B-9A7D-3F5E2B1D8C90}");
    list.Binding().CheckBoxes = true;
    list.Binding().ReadOnly = true;
    list.Connect(fUser, *C());
    ASSERT_TRUE(list.Read());
    // Counts over all nodes, so a ticked row that is no template would push the number above that
    // of the templates.
    const auto ticked = [&list] {
        int n = 0;
        for (const THLTreeNode* node : list.Core().Nodes().All()) n += node->CheckState == csCheckedNormal;
        return n;
    };
    int checks = 0;
    // Declared after the counter, so it is destroyed before the variable its lambda refers to.
    THLConnection counting = list.Core().Checked.Connect([&checks] { ++checks; });
    int templates = 0;
    // Rows without a template, for which TemplateOf gives null, are not counted.
    for (const THLTreeNode* node : list.Core().Nodes().All())
        templates += THLCatalogItemsBinding::TemplateOf(*node) != nullptr;
    ASSERT_GT(templates, 3);
    // The command ticks at least the four seeded templates although the list is read-only, yet
    // Checked fires once and not once per row.
    list.Tree().ExecuteCommand(pmcciCheckAll);
    EXPECT_EQ(ticked(), templates);
    EXPECT_EQ(checks, 1) << "the choice is told once";
    list.Tree().ExecuteCommand(pmcciUncheckAll);
    EXPECT_EQ(ticked(), 0);
}

// The manager's print of the list needs the right to see the templates: creating and editing them alone shows no
// "Drucken" and Ctrl+P prints nothing.
TEST_P(CatalogItemsWidget, TheManagerPrintsOnlyWithTheRightToSeeTemplates) {
    if (IsSkipped()) GTEST_SKIP();
    // The pass without the right has to come first: the grant changes fUser and is not taken back.
    // The window is built anew in each pass, after the rights are settled.
    for (const bool view : {false, true}) {
        SCOPED_TRACE(view);
        if (view) GrantAndLogIn(*C(), fUser, {hlrights::ViewCatalogItems});
        TfrmCatalogItemManager form(nullptr, *C(), fUser, Opener());
        form.show();
        QCoreApplication::processEvents();
        TqdHLListCore& core = form.vtvCatalogitems->Core();
        ASSERT_NE(core.Nodes().Find(Id(31)), nullptr);
        // Stays null without a toolbar or without such a button; a missing and a hidden button
        // both count as not offered.
        QAction* print = nullptr;
        if (QToolBar* bar = form.vtvCatalogitems->Tree().Toolbar())
            for (QAction* a : bar->actions())
                if (a->text() == "Drucken") print = a;
        EXPECT_EQ(print != nullptr && print->isVisible(), view);
        // The command itself exists in both passes; only whether it is enabled depends on the
        // right.
        const THLListCommand* command = core.FindCommand(pmcciPrint);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(core.CommandEnabled(*command), view) << "Ctrl+P follows the button";
    }
}

} // namespace hl::test::prices
