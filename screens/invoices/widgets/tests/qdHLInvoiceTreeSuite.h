#pragma once
// The invoice list through its widget on a database at the program's level: the rows and cells the view shows, the
// hint, the double click that opens the invoice dialog, the context menu, Delete with its question, and a grouping
// of the drop-down kept in the user parameters. One test file per kind instantiates the suite.
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "screens/invoices/widgets/tests/HLInvoiceTestContext.h"

#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestListWidget.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdLabel.h"
#include "ui/lists/HLFuncsTreeSettings.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::invoicetree {

using patchlevel::Id;

class InvoiceTreeWidget : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder(C()).User().Key(Id(1)).FirstName("Anna").Insert();
        TDataBuilder(C()).Client().Key(Id(5)).Name("Kunde").Number(7).Insert();
        TDataBuilder(C()).Contact(Id(5)).Key(Id(6)).Name("Kontakt").Insert();
        const TDateTime day = EncodeDate(2026, 1, 15);
        for (const auto& [nr, number, comment, canceled] :
             {std::tuple{11, "RE-11", "", 0.0}, std::tuple{12, "RE-12", "Bitte anrufen", 0.0},
              std::tuple{13, "RE-13", "Doppelt", EncodeDate(2026, 1, 16)}})
            TDataBuilder(C())
                .Invoice(Id(5))
                .Key(Id(nr))
                .Number(number)
                .Name("Wartung")
                .Set({{"contact_nr", Id(6)},
                      {"invoicedate", Variant::FromDateTime(day)},
                      {"total", Currency::FromDouble(100)},
                      {"vat", Currency::FromDouble(19)},
                      {"currency_lcid", 1031},
                      {"comment", std::string(comment)},
                      {"date_canceled", canceled == 0 ? Variant() : Variant::FromDateTime(canceled)}})
                .Insert();
        Commit();
        C()->HLUserNr = Id(1);
        // the program started on the database; Anna logs in with the rights of her own group
        fStart = std::make_unique<TProgramStart>(*C());
        fUser = ProgramUserWithRights(*fStart, Id(1),
                                      {hlrights::NewInvoice, hlrights::EditInvoice, hlrights::ViewInvoices,
                                       hlrights::DeleteInvoice, hlrights::PricesVisible, hlrights::ViewClients});
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    // The system settings the program read.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    // The context of the window that shows the list (the client's or the project's page), Anna's in the program.
    std::shared_ptr<const THLDesktopContext> HostContext() { return InvoiceOpenerContext(*fStart, Id(1)); }
    std::string Field(const char* column, int nr) {
        THLDBQueryPtr q = HLDBOpenSql(
            C(), std::string("select ") + column + " from invoices where invoice_nr = '" + Id(nr) + "'", false);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string("<none>");
    }
    static void Focus(TqdHLInvoiceTree& tree, const std::string& key) {
        const THLTreeNode* node = tree.Core().Nodes().Find(key);
        ASSERT_NE(node, nullptr);
        tree.Tree().View()->setCurrentIndex(tree.Tree().Model().IndexOf(node, 0));
    }
    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fUser;
};

TEST_P(InvoiceTreeWidget, CellsHintsAndCommandsThroughTheWidget) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TqdMemIniFile store; // outlives the list, which writes it when it closes
    store.WriteUserParam("Start", "Opened", Variant(1));
    TqdHLInvoiceTree tree;
    tree.Core().Store = &store;
    tree.Core().Context = HostContext();
    THLInvoiceListCommands& commands = tree.Connect(fUser, *C(), Sys());
    std::vector<std::string> opened;
    commands.Services.EditInvoice = [&](const std::string& nr) {
        opened.push_back(nr);
        return false;
    };
    THLInvoiceListFilter f;
    f.DisplayDataWithoutMaster = true;
    ASSERT_TRUE(tree.Read(*C(), f));
    tree.resize(1200, 400);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    TqdHLTreeView* view = tree.Tree().View();
    view->setFocus();
    const QAbstractItemModel& m = tree.Tree().Model();

    // The invoices and the sum row; a cancelled invoice is listed only by its status filter.
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.index(0, hlilcInvoicenumber).data().toString(), "RE-11");
    EXPECT_EQ(m.index(2, hlilcInvoicedate).data().toString(), "Gesamt:");
    EXPECT_NE(m.index(2, hlilcTotal).data().toString().toStdString().find("200,00"), std::string::npos)
        << m.index(2, hlilcTotal).data().toString().toStdString();
    EXPECT_EQ(HLTestHoverText(*view, m.index(1, hlilcInvoicename)), "Bitte anrufen");

    // A double click opens the invoice dialog on the invoice.
    HLTestDoubleClick(*view, m.index(0, hlilcInvoicename));
    EXPECT_EQ(opened, std::vector<std::string>{Id(11)});

    // Delete asks with the number and subject, then the invoice goes and the next row is focused.
    Focus(tree, Id(11));
    dialogs->Answers = {HLDialogIdNo, HLDialogIdYes};
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_TRUE(Field("storniert", 11).empty()) << "No keeps the invoice";
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(dialogs->Shown.size(), 2u);
    EXPECT_EQ(dialogs->Shown[1],
              "Rechnung löschen|Wollen Sie die Rechnung\n\n\"RE-11 - Wartung\"\n\nwirklich löschen?");
    EXPECT_FALSE(Field("storniert", 11).empty());
    EXPECT_EQ(tree.Core().Nodes().Find(Id(11)), nullptr);
    EXPECT_EQ(tree.Core().FocusedKey(), Id(12));
    EXPECT_NE(m.index(1, hlilcTotal).data().toString().toStdString().find("100,00"), std::string::npos);

    // Strg+P prints the list's invoices.
    std::size_t printed = 0;
    commands.Services.Print = [&](const THLInvoiceListPrintArgs&, const std::vector<THLDocListRec>& invoices) {
        printed = invoices.size();
        return true;
    };
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1u);

    // "Stornierte" lists the cancelled invoice, whose hint names the cancel date and whose context menu offers to
    // lift the cancellation, not to cancel.
    tree.Tree().ExecuteCommand(pmciFilterStatusCanceled);
    ASSERT_NE(tree.Core().Nodes().Find(Id(13)), nullptr);
    EXPECT_EQ(HLTestHoverText(*view, m.index(0, hlilcInvoicename)), "Doppelt\n\nStorniert am 16.01.2026.");
    Focus(tree, Id(13));
    const QModelIndex cell = m.index(0, 0);
    emit view->customContextMenuRequested(view->visualRect(cell).center());
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMenu*>(w); candidate && candidate->isVisible()) menu = candidate;
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> captions;
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) captions.push_back(a->text().toStdString());
    menu->close();
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Stornierung aufheben"), captions.end());
    EXPECT_EQ(std::find(captions.begin(), captions.end(), "Stornieren"), captions.end());
    tree.Tree().ExecuteCommand(pmciFilterStatusShowAll);

    // A grouping of the drop-down reads again and is kept in the user parameters.
    tree.Tree().ExecuteCommand(pmciGroupByClient);
    ASSERT_EQ(m.rowCount(), 2); // the group and the sum row
    EXPECT_EQ(m.index(0, 0).data().toString().toStdString().rfind("Kunde", 0), 0u)
        << m.index(0, 0).data().toString().toStdString();
    tree.Core().Close();
    EXPECT_EQ(store.ReadInteger(HLTreeBaseSection(tree.Core().TreeGUID()), "GroupBy", -1), hlgbivClient);

    // The next list reads the stored grouping.
    TqdHLInvoiceTree again;
    again.Core().Store = &store;
    again.Core().Context = HostContext();
    again.Connect(fUser, *C(), Sys());
    ASSERT_TRUE(again.Read(*C(), f));
    EXPECT_EQ(again.Binding().Filter.GroupBy, hlgbivClient);
    EXPECT_EQ(again.Core().Nodes().Root().Children.front()->Kind, THLInvoiceListBinding::KindClient);
}

// "Als Bezahlt markieren" asks the amount with the amount input in the invoice's currency, preset with what it asks,
// then the day with the date input; what is typed is stored as typed.
TEST_P(InvoiceTreeWidget, MarkedPaidAsksTheAmountAndTheDayWithTheirInputs) {
    TqdMemIniFile store;
    TqdHLInvoiceTree tree;
    tree.Core().Store = &store;
    tree.Core().Context = HostContext();
    tree.Connect(fUser, *C(), Sys());
    THLInvoiceListFilter f;
    f.DisplayDataWithoutMaster = true;
    ASSERT_TRUE(tree.Read(*C(), f));
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    Focus(tree, Id(12));

    // each shown input dialog in turn: what it shows, then what the user does
    std::vector<std::function<void(TFrmHLBaseInputDialog&)>> steps = {
        [](TFrmHLBaseInputDialog& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), "Rechnung bezahlt");
            auto* amount = d.findChild<QLineEdit*>("edAmount");
            ASSERT_NE(amount, nullptr) << "an amount input";
            EXPECT_EQ(amount->text().toStdString(), "119,00");
            auto* currency = d.findChild<TqdLabelCurrency*>();
            ASSERT_NE(currency, nullptr);
            EXPECT_EQ(currency->CurrencyLcid(), 1031);
            amount->setText("80,5");
            QTest::keyClick(amount, Qt::Key_Return);
        },
        [](TFrmHLBaseInputDialog& d) {
            auto* day = d.findChild<QDateEdit*>("edDate");
            ASSERT_NE(day, nullptr) << "a date input";
            day->setDate(QDate(2026, 2, 20));
            d.btnOk->click();
        }};
    std::size_t next = 0;
    const TFrmHLBaseInputDialog* handled = nullptr;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFrmHLBaseInputDialog*>(w);
                d && d->isVisible() && d != handled && next < steps.size()) {
                handled = d;
                steps[next++](*d);
                if (d->isVisible()) d->reject(); // a failed step leaves no dialog open
                return;
            }
    });
    driver.start(20);
    tree.Tree().ExecuteCommand(pmciMarkPayed);
    driver.stop();
    EXPECT_EQ(next, steps.size());
    THLDBParams p;
    p.Add("i", Variant(Id(12)));
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select payment_received from invoices where invoice_nr = :i", p,
                                    std::string(), Currency(), true),
              Currency::FromDouble(80.5));
    EXPECT_EQ(HLDBOpenSQLFieldValue(C(), "select date_payed from invoices where invoice_nr = :i", p, std::string(),
                                    TDateTime(0), true),
              EncodeDate(2026, 2, 20));
}

} // namespace hl::test::invoicetree
