/*
 * Drives the invoice dialog on a prepared database and checks both what its widgets show and what
 * reaches the invoice tables. Tests build a dialog from the shared connection, the logged-in user
 * and the current system settings, enter data by keys, clicks or model calls, then read the result
 * from the presenter or by SQL. Questions go to a queue of scripted dialogs or to function members
 * of the form that a test replaces, so no modal box waits for a person. Changed rights, settings
 * and user-field definitions are written before the dialog concerned is constructed. Several tests
 * also replace program-wide hooks, and these are put back at the end because they refer to locals
 * of the test.
 */
#pragma once
// The invoice dialog on a database at the program's level: a new invoice typed in (head, lines through the grid's
// cells and tool buttons, a number that does not read) and saved with its lines; the payment terms giving skonto and
// due date; a locked invoice whose head and lines take nothing; the block of open time entries with its menus and its
// take-over, the hidden hours of a line, and the start action of a new invoice. One test file per kind instantiates
// the suite.
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsPaymentCodes.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "platform/HLShellOpen.h"
#include "screens/invoices/widgets/tests/FormDocEditFixture.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QCheckBox>
#include <QMenu>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <tuple>

namespace hl::test::invoiceedit {

using patchlevel::Id;

// Adds to the shared fixture the one invoice that is there before a test starts, Id(20), and a
// short way to read a single value back from the database. Client Id(5) and its contact Id(6) come
// from the base class, and the tests build their new invoices on them.
class InvoiceEditWidget : public docedit::DocEditFixture {
protected:
    // The invoice row has to go in between StartSetUp and FinishSetUp: the first creates the
    // client and the contact it refers to, the second commits and starts the program on the
    // result. When StartSetUp returns false the test is skipped or has already failed, so nothing
    // more is written.
    void SetUp() override {
        if (!StartSetUp()) return;
        // isreadonly = 1 is what makes this the locked invoice. It has no print date and no lines,
        // which StartActionAndPrintOnClose relies on when it expects the print box of this invoice
        // to be ticked.
        TDataBuilder(C())
            .Invoice(Id(5))
            .Key(Id(20))
            .Number("RE-20")
            .Name("Gesperrt")
            .Set({{"contact_nr", Id(6)},
                  {"invoicedate", Variant::FromDateTime(EncodeDate(2026, 1, 15))},
                  {"isreadonly", 1},
                  {"currency_lcid", 1031}})
            .Insert();
        // The basic rights leave out printing, viewing contacts and adding project items. Tests
        // that need one of these call Grant first, which also renews fUser, so a dialog built
        // before the call would still have the former user context.
        FinishSetUp({hlrights::ViewInvoices, hlrights::EditInvoice, hlrights::NewInvoice, hlrights::PricesVisible});
    }
    std::string Value(const std::string& sql, const THLDBParams& params = THLDBParams()) {
        THLDBQueryPtr q = HLDBOpenSql(C(), sql, params, false);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string("<none>");
    }
};

// Enters the cells through the model's setData, without an editor, which tests the parsing and the
// totals apart from the keyboard handling. The next test goes the way of the keys.
TEST_P(InvoiceEditWidget, NewInvoiceTypedInAndSaved) {
    // Declared before the form, so it outlives it: a message the form shows while it is being
    // built or destroyed still reaches the queue instead of opening a box.
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.cbRecepient->currentText(), "Kontakt");
    QTest::keyClicks(form.edInvoicename, "Wartung Januar");

    // A new line through the tool button, its cells typed through the grid's model.
    ASSERT_NE(Button(form, "Neuer Posten"), nullptr);
    // The new line becomes the focused one, which is how the test learns its key. The key is what
    // the test holds on to, as it stays the same when the line changes its place.
    Button(form, "Neuer Posten")->click();
    const std::string line = form.Items().FocusedKey();
    const THLTreeNode* node = form.Items().Nodes().Find(line);
    ASSERT_NE(node, nullptr);
    QAbstractItemModel& m = form.ItemsTree().Model();
    // Finds the node by its key on every call rather than keeping a model index, so that the index
    // fits the rows as they are after the preceding edit or move.
    const auto cell = [&](int column) {
        return form.ItemsTree().Model().IndexOf(form.Items().Nodes().Find(line), column);
    };
    // The total is derived from quantity and price, so its cell must refuse editing while the text
    // cell allows it.
    EXPECT_TRUE(m.flags(cell(hliicText)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.flags(cell(hliicTotal)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.setData(cell(hliicText), "Heizung warten", Qt::EditRole));
    EXPECT_TRUE(m.setData(cell(hliicQuantity), "2", Qt::EditRole));
    EXPECT_TRUE(m.setData(cell(hliicPrice), "50", Qt::EditRole));
    // A refused value must leave the former one in place. The total two checks below proves it:
    // the quantity is still 2, so 2 x 50 gives "100,00", written with the German decimal comma.
    EXPECT_FALSE(m.setData(cell(hliicQuantity), "abc", Qt::EditRole));
    EXPECT_EQ(form.ItemsPage().lbInputMessage->text(), "\"abc\" ist keine gültige Zahl.");
    EXPECT_TRUE(form.ItemsPage().lbInputMessage->isVisibleTo(&form));
    EXPECT_EQ(m.data(cell(hliicTotal)).toString(), "100,00");
    EXPECT_TRUE(form.btnSave->isEnabled());
    EXPECT_NE(form.lbTitle->text().toStdString().find("(*)"), std::string::npos);

    // A second line moved above the first with Strg+Hoch.
    Button(form, "Neuer Posten")->click();
    const std::string second = form.Items().FocusedKey();
    ASSERT_NE(second, line);
    TqdHLTreeView* view = form.ItemsTree().View();
    // Starts from the first line's text cell and goes to the row of the second line in the same
    // column. This works because both lines are top-level rows and therefore siblings. The key
    // press that follows acts on the current cell, so without this step it could move the wrong
    // line.
    view->setCurrentIndex(cell(hliicText).siblingAtRow(form.Items().Nodes().Find(second)->Index()));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(form.Items().Nodes().Root().Children.front()->Key, second);
    // The positions are renumbered by the move: the line added last now shows "1".
    EXPECT_EQ(form.Items().Nodes().Find(second)->Value(hliicPos), "1");
    // The moved line is still the selected one, so this deletes the second line and not the first.
    // With only "Heizung warten" left, the saved total is 100 and the query on the invoice's lines
    // finds one row.
    form.ItemsBinding().DeleteSelected(form.Items());
    EXPECT_EQ(form.Items().Nodes().Root().Children.front()->Key, line);

    // The failure text shows the last message the dialog gave, usually the reason why the save was
    // refused. The check for an empty list is needed because back() on an empty vector is
    // undefined.
    ASSERT_TRUE(form.SaveInvoice()) << (dialogs->Shown.empty() ? "" : dialogs->Shown.back());
    const std::string nr = form.InvoiceNr();
    EXPECT_EQ(Value("select invoicename from invoices where invoice_nr = '" + nr + "'"), "Wartung Januar");
    EXPECT_EQ(Value("select contact_nr from invoices where invoice_nr = '" + nr + "'"), Id(6));
    // Compared as Currency and not as text, so that the way a database writes the number, such as
    // 100 or 100.00, makes no difference.
    EXPECT_EQ(Currency::FromDouble(std::stod(Value("select total from invoices where invoice_nr = '" + nr + "'"))),
              Currency::FromDouble(100));
    EXPECT_EQ(Value("select itemtext from invoiceitems where invoice_nr = '" + nr + "' and storniert is null"),
              "Heizung warten");
    EXPECT_FALSE(form.btnSave->isEnabled()) << "nothing left to save";
    EXPECT_EQ(form.lbTitle->text().toStdString().find("(*)"), std::string::npos);
}

// The grid filled by the keyboard alone: Einfg makes the line with its text open for typing, the cursor keys go to
// its cells, typing edits a cell and Enter takes the value; "Einheit" chooses from the units and refuses a name that
// names none, keeping the line's unit; Strg+S saves, and the saved line holds what was typed.
TEST_P(InvoiceEditWidget, ItemsAreTypedIntoTheGridByKeys) {
    // Unlike the test before, this one sends its input to whichever widget has the focus, so it
    // also fails when the focus or the opening of an editor goes wrong.
    TInstalledDialogs<TQueuedDialogs> dialogs;
    THLDBParams unit;
    unit.Add("nr", Variant(Id(70)));
    // The unit has both a name and a short name because the test later types "Ki" and expects the
    // cell to show "Kiste". It is inserted and committed before the dialog is built.
    Exec("insert into itemunits (itemunit_nr, itemunitname, shortcut, active, lastchange) "
         "values (:nr, 'Kiste', 'Ki', 1, :utcnow)",
         unit);
    Commit();
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TqdHLTreeView* view = form.ItemsTree().View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Insert);
    // Lets pending events run, so that the editor of the new line is open before Editing() is
    // asked.
    QCoreApplication::processEvents();
    const std::string line = form.Items().FocusedKey();
    ASSERT_NE(form.Items().Nodes().Find(line), nullptr);
    // what is typed at once is the line's text, not its position
    EXPECT_TRUE(view->Editing());
    EXPECT_EQ(view->currentIndex().column(), hliicText);
    // The text below is typed into the focus widget. If that were still the grid, no editor would
    // be there to take "Zwei", so the test stops here.
    ASSERT_NE(QApplication::focusWidget(), view);
    QTest::keyClicks(QApplication::focusWidget(), "Zwei");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->Editing());
    // Walks to a column with the cursor keys as a user does. The direction comes from the visual
    // indexes, since Left and Right follow the columns as displayed, which may differ from their
    // logical numbers: from visual place 2 to 5 it presses Right three times. The limit of 30
    // steps ends the loop when the cursor gets stuck, and the result is then false.
    const auto moveTo = [&](int column) {
        for (int step = 0; step < 30 && view->currentIndex().column() != column; ++step) {
            const bool right =
                view->header()->visualIndex(column) > view->header()->visualIndex(view->currentIndex().column());
            QTest::keyClick(view, right ? Qt::Key_Right : Qt::Key_Left);
        }
        return view->currentIndex().column() == column;
    };
    // Sends the first character to the grid, which opens the editor with it, and the rest to the
    // editor: for "50" the grid gets the 5 and the editor the 0. The text must not be empty, as
    // its first character is read unchecked. A failed ASSERT leaves only this lambda, and the test
    // goes on with its next statement.
    const auto type = [&](int column, const QString& text) {
        ASSERT_TRUE(moveTo(column)) << column;
        QTest::keyClick(view, text.at(0).toLatin1());
        ASSERT_TRUE(view->Editing()) << "typing edits the cell " << column;
        auto* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // The text as the grid shows it, again found by the line's key, so it can be asked after every
    // edit.
    const auto cell = [&](int column) {
        return form.ItemsTree().Model().IndexOf(form.Items().Nodes().Find(line), column).data().toString();
    };
    type(hliicQuantity, "2");
    EXPECT_FALSE(view->Editing());
    EXPECT_EQ(QApplication::focusWidget(), view) << "the focus stays in the grid";
    type(hliicPrice, "50");
    // 2 x 50, computed as soon as the price editor has closed and without a save.
    EXPECT_EQ(cell(hliicTotal), "100,00");
    // the unit cell is a choice of the units; a name of none is refused with a message and the cell opened again
    type(hliicUnit, "Unsinn");
    QCoreApplication::processEvents(); // the refused cell opens again once its editor has closed
    EXPECT_EQ(form.ItemsPage().lbInputMessage->text(), "\"Unsinn\" ist keine bekannte Einheit.");
    EXPECT_TRUE(view->Editing()) << "the cell is open again";
    // The focus may be on the combo box itself or on the line edit inside it, whose parent is the
    // combo box. Both cases are accepted.
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!combo && QApplication::focusWidget()) combo = qobject_cast<QComboBox*>(QApplication::focusWidget()->parent());
    ASSERT_NE(combo, nullptr) << "the unit is chosen in a combo box";
    EXPECT_NE(combo->findText("Kiste"), -1);
    EXPECT_EQ(cell(hliicUnit).trimmed(), "") << "the line keeps its unit";
    // Replaces the whole refused text at once; typed keys would be added to whatever the reopened
    // editor holds. Return then goes to the focus widget as before.
    combo->setEditText("Ki"); // a unit is found by its short name too
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // the line is shown again once the editor has closed
    EXPECT_EQ(cell(hliicUnit), "Kiste");
    EXPECT_EQ(form.ItemsPage().lbInputMessage->text(), "");
    // Strg+S saves and keeps the dialog open
    form.activateWindow();
    // Qt matches a shortcut only in the active window, so Strg+S would be lost if it were sent
    // before the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    // A key press returns no result as SaveInvoice does, so the number of the invoice serves as
    // the sign that the save took place. The last message is added to the failure text if there is
    // one.
    const std::string nr = form.InvoiceNr();
    ASSERT_FALSE(nr.empty()) << (dialogs->Shown.empty() ? "" : dialogs->Shown.back());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.btnSave->isEnabled()) << "nothing left to save";
    const std::string where = " from invoiceitems where invoice_nr = '" + nr + "' and storniert is null";
    EXPECT_EQ(Value("select itemtext" + where), "Zwei");
    // The counterpart in the database to the check of the editor's column: the typed text went
    // into the line's text and not into its position number.
    EXPECT_NE(Value("select itemposnumber" + where), "Zwei");
    EXPECT_EQ(Value("select itemunit_nr" + where), Id(70));
    EXPECT_EQ(Currency::FromDouble(std::stod(Value("select total from invoices where invoice_nr = '" + nr + "'"))),
              Currency::FromDouble(100));
}

// The terms are read from the free text of the combo box. From an invoice date of 01.03.2026, 30
// days net give 31.03.2026 as the due date, while the 2 % and the 10 days go to the two skonto
// fields. The date is set first, as the due date counts from it.
TEST_P(InvoiceEditWidget, PaymentTermsGiveSkontoAndDueDate) {
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.edInvoiceDate->setText("01.03.2026");
    form.cbPaymentTerms->lineEdit()->clear();
    // Typed key by key into the cleared field, so the dialog sees the text grow as it does with a
    // user. What counts is the state after the last character, when both periods and the
    // percentage are complete.
    QTest::keyClicks(form.cbPaymentTerms->lineEdit(), "Zahlbar innerhalb 10 Tagen mit 2% Skonto, 30 Tagen netto");
    EXPECT_EQ(form.edSkontoPercentage->text(), "2");
    EXPECT_EQ(form.edSkontoDays->text(), "10");
    EXPECT_EQ(form.edDueDate->text(), "31.03.2026");
}

// Checks the lock on several levels: the title names it, the head's field and the line button are
// disabled, and the layer below the buttons refuses as well.
TEST_P(InvoiceEditWidget, LockedInvoiceTakesNothing) {
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    ASSERT_TRUE(form.OpenInvoice(Id(20)));
    EXPECT_NE(form.lbTitle->text().toStdString().find("Rechnung ist schreibgeschützt"), std::string::npos);
    EXPECT_FALSE(form.edInvoicename->isEnabled());
    EXPECT_TRUE(form.btnLock->isEnabled()) << "the lock opens it again";
    EXPECT_FALSE(form.btnOK->isEnabled());
    ASSERT_NE(Button(form, "Neuer Posten"), nullptr);
    EXPECT_FALSE(Button(form, "Neuer Posten")->isEnabled());
    // Calls the binding directly, past the disabled button. The empty key means that no line was
    // made, so the lock does not depend on the button's state alone.
    EXPECT_TRUE(form.ItemsBinding().AddLine(form.Items(), hliiElementInvoiceitem, "x").empty());
    // Opening reports an unknown number by its result, so callers have to check it before they use
    // the dialog.
    EXPECT_FALSE(form.OpenInvoice(Id(99))) << "no such invoice";
}

TEST_P(InvoiceEditWidget, LinesFromTheCatalogueTheClipboardAndThePrintOption) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // The item the catalogue choice refers to. Id(41), named beside it further down, gets no row,
    // so that one of the two chosen keys leads nowhere.
    TDataBuilder(C())
        .CatalogItem()
        .Key(Id(40))
        .Name("Wartung")
        .Set({{"itemnumber", 17},
              {"itemunit_nr", std::string(kHLItemUnitHoursNr)},
              {"itemcategory_nr", GetSpecialGUID(1)},
              {"quantity", 2},
              {"price_accountable", 45.5}})
        .Insert();
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.btnNewItems->isEnabled());
    EXPECT_FALSE(form.btnShowTimes->isVisible()) << "no billing-period lines";

    // The catalogue: cancelled adds nothing, a chosen item its line.
    form.SelectCatalogItems = [] { return std::optional<std::string>(); };
    // The replaced selection stands for the catalogue dialog: an empty optional means cancelled,
    // otherwise it gives the chosen keys separated by semicolons. The result tells whether a line
    // was added, so it is false here and true below, although one of the two keys is unknown.
    EXPECT_FALSE(form.AddFromCatalog());
    form.SelectCatalogItems = [] { return std::optional<std::string>(Id(40) + ";" + Id(41)); };
    EXPECT_TRUE(form.AddFromCatalog()) << "the unknown one is skipped";
    ASSERT_EQ(form.Presenter().Items.Count(), 1);
    EXPECT_EQ(form.Presenter().Items.Rows[0].invoiceitemname, "Wartung");
    EXPECT_EQ(form.Presenter().Items.Rows[0].price, Currency::FromDouble(45.5));

    // The clipboard: the paste entry follows its text; a valid line added after the question.
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A text without tab-separated fields cannot be read as a line. The events have to run before
    // the action is looked at, as its state follows the clipboard's change. The direct call then
    // shows that the method itself also refuses, with a message.
    clipboard->setText("kein Posten");
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.actPaste->isEnabled());
    EXPECT_FALSE(form.PasteFromClipboard());
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_NE(dialogs->Shown.back().find("Es wurden keine gültigen Rechnungsposten"), std::string::npos);
    // Copied lines are offered at once (declined here).
    dialogs->Shown.clear();
    // The fields are date, text, quantity, price and unit, separated by tabs. The values carry
    // German notation: "1,5" becomes 1.5, "80,00" becomes 80, and "h" is resolved to the unit
    // "Stunden".
    clipboard->setText("12.03.2024\tBeratung\t1,5\t80,00\th");
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.actPaste->isEnabled());
    // Exactly one question, because Shown was cleared just before. No answer is queued, which
    // counts as No, so the line count stays at 1.
    ASSERT_EQ(dialogs->Shown.size(), 1u) << "the question of the watched clipboard";
    EXPECT_EQ(form.Presenter().Items.Count(), 1);
    // The answer is set before the call, as the question is asked and answered inside
    // PasteFromClipboard. Declined, the method returns false and leaves the lines alone.
    dialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(form.PasteFromClipboard());
    EXPECT_EQ(form.Presenter().Items.Count(), 1);
    dialogs->Answers = {HLDialogIdYes};
    // Still reads the question of the declined call above, as the accepted paste comes only
    // afterwards. The number in the text is that of the lines found in the clipboard.
    EXPECT_NE(dialogs->Shown.back().find("Wollen Sie 1 Rechnungsposten aus der Zwischenablage einfügen?"),
              std::string::npos);
    EXPECT_TRUE(form.PasteFromClipboard());
    ASSERT_EQ(form.Presenter().Items.Count(), 2);
    const TInvoiceItemRec& pasted = form.Presenter().Items.Rows[1];
    EXPECT_EQ(pasted.invoiceitemname, "Beratung");
    EXPECT_DOUBLE_EQ(pasted.quantity, 1.5);
    EXPECT_EQ(pasted.price, Currency::FromInt(80));
    EXPECT_EQ(pasted.itemunitname, "Stunden");
    EXPECT_EQ(DateOf(pasted.itemdate), EncodeDate(2024, 3, 12));
    EXPECT_NE(form.lbTitle->text().indexOf("(*)"), -1);

    // Copied while shown and accepted: pasted once, the same text copied again is not offered again.
    dialogs->Answers = {HLDialogIdYes};
    // Four fields this time, the unit is left out, and the line is accepted all the same. With Yes
    // queued, the watching of the clipboard alone adds it, without a call of the paste method.
    clipboard->setText("13.03.2024\tPrüfung\t2\t10");
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Presenter().Items.Count(), 3);
    // Remembers the number of dialogs so far. Comparing the lines alone would not do: a second
    // question answered with No would also leave them at 3.
    const std::size_t asked = dialogs->Shown.size();
    clipboard->setText("13.03.2024\tPrüfung\t2\t10");
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Presenter().Items.Count(), 3);
    EXPECT_EQ(dialogs->Shown.size(), asked);

    // "Zeitstempelliste drucken" in the print options.
    EXPECT_FALSE(form.PrintTimestampList);
    // The action and the form's flag go together: triggered once, the flag turns from false to
    // true.
    form.actPrintTimestampList->trigger();
    EXPECT_TRUE(form.PrintTimestampList);

    // A locked invoice offers no new lines.
    TfrmInvoiceEdit locked(*C(), fUser, Sys());
    // Both ways are closed on a locked invoice: the button is disabled, and AddFromCatalog called
    // directly returns false although the selection on this form was not replaced.
    ASSERT_TRUE(locked.OpenInvoice(Id(20)));
    EXPECT_FALSE(locked.btnNewItems->isEnabled());
    EXPECT_FALSE(locked.AddFromCatalog());
}

// The layout lines of "Einfügen": a heading and a subtotal ask for their text in one line, a free text in the memo,
// each preset with its name; cancelled, nothing is added.
TEST_P(InvoiceEditWidget, LayoutLinesAskForTheirText) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // Makes the queue answer text questions as well: InputOk says whether the input is confirmed,
    // InputText what was entered.
    dialogs->ScriptInput = true;
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Finds a menu entry by its caption. The caption is converted from UTF-8 explicitly because of
    // the umlaut in "Überschrift"; null means there is no such entry, which the callers assert
    // before they trigger it.
    const auto entry = [&form](const char* caption) {
        for (QAction* a : form.btnNewItems->menu()->actions())
            if (a->text() == QString::fromUtf8(caption)) return a;
        return static_cast<QAction*>(nullptr);
    };
    // The texts of all lines of one type in their order, so a comparison also reveals a line too
    // many.
    const auto texts = [&form](THLInvoiceItemType kind) {
        std::vector<std::string> found;
        for (const TInvoiceItemRec& r : form.Presenter().Items.Rows)
            if (r.itemtype == kind) found.push_back(r.invoiceitemname);
        return found;
    };
    const struct {
        const char* Entry;
        THLInvoiceItemType Kind;
    } oneLine[] = {{"Überschrift", hliiElementTitle}, {"Zwischensumme", hliiElementSubTotal}};
    for (const auto& c : oneLine) {
        SCOPED_TRACE(c.Entry);
        ASSERT_NE(entry(c.Entry), nullptr);
        dialogs->Shown.clear();
        dialogs->InputOk = false;
        entry(c.Entry)->trigger();
        // Shown was cleared before the trigger, so equality with a list of one proves that exactly
        // one question came. Its record holds the dialog's caption and then the entry's name
        // twice, for example "Text eingeben|Überschrift|Überschrift|0".
        EXPECT_EQ(dialogs->Shown,
                  std::vector<std::string>{std::string("Text eingeben|") + c.Entry + "|" + c.Entry + "|0"});
        EXPECT_TRUE(texts(c.Kind).empty()) << "cancelled";
        dialogs->InputOk = true;
        dialogs->InputText = std::string(c.Entry) + " Mai";
        entry(c.Entry)->trigger();
        // The cancelled run came first and left no line, so exactly one line of the type is
        // expected, with the entered text and not the preset name.
        EXPECT_EQ(texts(c.Kind), std::vector<std::string>{std::string(c.Entry) + " Mai"});
    }
    // The free text: the memo asks, preset with "Freitext".
    std::string caption, preset;
    // The memo is modal, so trigger() returns only after it is closed. The timer is therefore set
    // up beforehand and fires inside the memo's own event loop, where it reads the caption and the
    // preset text, enters the new one and accepts. The two strings are captured by reference and
    // checked once the memo is gone.
    QTimer::singleShot(0, [&] {
        auto* memo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(memo, nullptr);
        caption = memo->windowTitle().toStdString();
        auto* edit = memo->findChild<QPlainTextEdit*>("edMemo");
        ASSERT_NE(edit, nullptr);
        preset = edit->toPlainText().toStdString();
        edit->setPlainText("Leistungen im Mai");
        memo->accept();
    });
    ASSERT_NE(entry("Freitext"), nullptr);
    entry("Freitext")->trigger();
    EXPECT_EQ(caption, "Text eingeben");
    EXPECT_EQ(preset, "Freitext");
    EXPECT_EQ(texts(hliiElementText), std::vector<std::string>{"Leistungen im Mai"});
}

// "Abzurechnende Projektleistungen hinzufügen" is offered with the project-item module and the right to add project
// items.
TEST_P(InvoiceEditWidget, ProjectItemsToBillNeedTheirModuleAndRight) {
    // All four combinations of module and right, so that neither of the two alone can enable the
    // entry without being noticed.
    const struct {
        bool Module, Right, Offered;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "module " << c.Module << ", right " << c.Right);
        // Setting and right are written before the form of the round is built, as Sys() and fUser
        // are handed to its constructor. The else branch withdraws the right explicitly, so a
        // round does not depend on what the one before granted.
        WriteSystem([&](TSysConfiguration& s) { s.ModuleActiveProjectItems = c.Module; });
        if (c.Right)
            Grant({hlrights::NewProjectItem});
        else
            Withdraw({hlrights::NewProjectItem});
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        form.NewInvoice(Id(5), std::string(), Id(6));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The entry is looked up by its object name and must be there in all four rounds. What
        // changes is whether it is enabled, not whether it exists.
        QAction* entry = form.btnNewItems->menu()->findChild<QAction*>("actProjectItems");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->isEnabled(), c.Offered);
    }
}

TEST_P(InvoiceEditWidget, TemplateEInvoiceControlsReferenceAndUserFields) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // The definitions have to exist before the dialog is built. The underscore in front of the
    // second name marks a hidden field; the third field has no definition here and is still shown,
    // as the checks further down confirm.
    ASSERT_TRUE(HLWriteUserdefFields({"Kostenstelle", "_Intern"}, "userfields_invoices", *C()));
    QTemporaryDir reports;
    // An ASSERT inside a helper leaves only the helper. The wrapper turns its failure into a stop
    // of the test, which would otherwise go on without templates. The third file is not an invoice
    // template, so the combo box has to offer two of the three.
    ASSERT_NO_FATAL_FAILURE(
        docedit::WriteTemplates(reports, {"HL_INVOICE.json", "RECHNUNG_KURZ.json", "HL_ANGEBOT.json"}));
    WriteSystem([&](TSysConfiguration& s) {
        s.ReportPath = reports.path().toStdString();
        s.invoice_template = "HL_INVOICE";
        s.company_besr = "123456";
    });
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    EXPECT_TRUE(dialogs->Shown.empty()) << testing::PrintToString(dialogs->Shown);
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The invoice templates only; the user-field page with the captions of the invoices' definitions.
    ASSERT_NO_FATAL_FAILURE(
        docedit::ExpectTemplatesAndUserFieldPage(form, "the invoice templates only", "HL_INVOICE", "Kostenstelle"));
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user.
    // The signal is sent by hand so that the dialog reacts as to a click.
    const auto choose = [&](QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    // Which fields belong to which output. The type is used directly as the index of the combo
    // box, so its entries have to stand in the order of the enum values.
    const struct {
        int Type;
        bool EType, Version, Reference;
    } visibility[] = {{hliotPrint, false, false, false},
                      {hliotSwissInvoice, false, false, true},
                      {hliotGiroCode, false, false, false},
                      {hliotXRechnung, true, true, false},
                      {hliotZugferd, true, false, false}};
    for (const auto& v : visibility) {
        choose(form.cbInvoiceOutputType, v.Type);
        EXPECT_EQ(form.cbXRechnungType->isVisibleTo(&form), v.EType) << v.Type;
        EXPECT_EQ(form.cbXRechnungVersion->isVisibleTo(&form), v.Version) << v.Type;
        EXPECT_EQ(form.edReferencenumber->isVisibleTo(&form), v.Reference) << v.Type;
    }

    // A hidden user field is not shown.
    EXPECT_TRUE(form.edUserdefined[1]->isHidden());
    EXPECT_FALSE(form.edUserdefined[2]->isHidden());
    QTest::keyClicks(form.edUserdefined[0], "KST-4711");

    // XRechnung 2.3.1 as partial invoice with the second template.
    choose(form.cbInvoiceOutputType, hliotXRechnung);
    // Index 1 stands for different things in the two boxes. The checks after the save compare with
    // the enum values, so what is stored is the meaning of the entry and not simply its place in
    // the list.
    choose(form.cbXRechnungVersion, 1);
    choose(form.cbXRechnungType, 1);
    choose(form.cbTemplates, form.cbTemplates->findText("RECHNUNG_KURZ"));
    ASSERT_TRUE(form.SaveInvoice()) << testing::PrintToString(dialogs->Shown);
    const std::string nr = form.InvoiceNr();
    const auto stored = [&](const char* column) {
        return Value(std::string("select ") + column + " from invoices where invoice_nr = '" + nr + "'");
    };
    // The template is stored by its name without the ".json" of its file, just as the combo box
    // lists it.
    EXPECT_EQ(stored("templatename"), "RECHNUNG_KURZ");
    EXPECT_EQ(stored("xrechnungversion"), std::to_string(hlxv2_x));
    EXPECT_EQ(stored("xrechnungtype"), std::to_string(hlxrtPartialInvoice));
    EXPECT_EQ(stored("userdefined1"), "KST-4711");

    // ZUGFeRD stores its own version.
    choose(form.cbInvoiceOutputType, hliotZugferd);
    // The second save goes to the same invoice, so stored() can keep using the number taken after
    // the first one. The version chosen earlier for XRechnung must now be replaced.
    ASSERT_TRUE(form.SaveInvoice());
    EXPECT_EQ(stored("xrechnungversion"), std::to_string(hlxvZugferd));

    // The QR reference from the invoice number (its letters count, as at the save) and the BESR number, in groups
    // of five.
    choose(form.cbInvoiceOutputType, hliotSwissInvoice);
    // The reference is built from the number as it stands in the field, without a save before it.
    form.edInvoiceNumber->setText("RE-2026-17");
    form.btnBuildReference->click();
    const std::string reference = HLDocS(form.edReferencenumber->text());
    EXPECT_EQ(reference, HLInvoiceQRReference("RE-2026-17", "123456"));
    // With the digits alone, "RE-2026-17" would be reduced to "202617". The check makes sure that
    // the letters have an influence; comparing with HLInvoiceQRReference alone would not show it,
    // as the button might share that function's result.
    EXPECT_NE(reference, HLFormatQRReferenceESR("202617", false, true, "123456")) << "not the digits alone";
    EXPECT_NE(reference.find(' '), std::string::npos);

    // Without invoice templates (the normal state) the built-in layout prints: the dialog opens without a word.
    QTemporaryDir none;
    // Points the program to an empty folder. The form already open is left as it is; what matters
    // is the new one, which is built with the changed settings.
    WriteSystem([&](TSysConfiguration& s) { s.ReportPath = none.path().toStdString(); });
    dialogs->Shown.clear();
    TfrmInvoiceEdit empty(*C(), fUser, Sys());
    EXPECT_TRUE(dialogs->Shown.empty()) << dialogs->Shown[0];
}

TEST_P(InvoiceEditWidget, OpenTimesShownSummedAndTakenOver) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    // Collects what the dialog asks of the source, so that the later checks can tell both how
    // often it read and with which filter.
    std::vector<THLOpenTimesRequest> requests;
    // Stands in for the reading from the database and gives the same two sums whatever is asked:
    // 90 + 30 = 120 minutes and 150 + 50 = 200 in price. Read = true reports a successful reading.
    // The second row has no user, so its text must come out without a name behind it.
    form.OpenTimesSource = [&](const THLOpenTimesRequest& request) {
        requests.push_back(request);
        THLOpenTimesSums sums;
        sums.Read = true;
        sums.TotalMinutes = 120;
        for (const auto& [name, user, minutes, amount] :
             {std::tuple{"Projekt X", "A. Berg", 90, 150}, std::tuple{"Projekt Y", "", 30, 50}}) {
            TReportItemRec r;
            r.Nodetype = ntrpReportItem;
            r.reportitemname = name;
            r.username = user;
            r.user_nr = *user ? Id(7) : std::string();
            r.client_nr = Id(5);
            r.TotalMinutesNeeded = minutes;
            r.TotalPriceExtern = Currency::FromInt(amount);
            r.daterange_min = EncodeDate(2026, 3, 2);
            r.daterange_max = EncodeDate(2026, 3, 20);
            sums.Rows.push_back(r);
        }
        return sums;
    };
    std::vector<std::string> offered;
    // Keeps the question and the buttons in one list, the question in front, and answers 0, the
    // first button offered. Which action that is depends on the number of sums, so the list is
    // checked as well.
    form.AskOpenTimes = [&](const std::string& text, const std::vector<std::string>& buttons) {
        offered = buttons;
        offered.insert(offered.begin(), text);
        return 0;
    };
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(form.btnOpenTimesSumUp->isEnabled()) << "the block is off";
    form.btnOpenTimes->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].MasterClient_Nr, Id(5));
    EXPECT_EQ(requests[0].SumUpMode, hlsurpProject);
    // The block is one top-level entry with a child per sum. The pointer is used only until the
    // menus below read the block again, and the later checks search for it anew.
    const TInvoiceItemRec* block = form.Presenter().Items.FindByNodeType(ntiiTimestampGrandTotal);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->Children.size(), 2u);
    // Summed per user by default: the user follows the text once.
    EXPECT_EQ(block->Children[0].invoiceitemname, "Projekt X - A. Berg");
    EXPECT_EQ(block->Children[1].invoiceitemname, "Projekt Y");
    EXPECT_EQ(form.Presenter().Items.Totals.TotalPrice, Currency::FromInt(200)) << "the block counts in the totals";
    EXPECT_TRUE(form.btnOpenTimesSumUp->isEnabled());
    EXPECT_NE(form.lbTitle->text().toStdString().find("(*)"), std::string::npos) << "the invoice is modified";

    // The sum-up and date menus read the block again with their choice.
    QMenu* sumUp = form.btnOpenTimesSumUp->menu();
    // The menu is not opened in the test, so the signal it would send on opening is emitted by
    // hand before its entries are used.
    emit sumUp->aboutToShow();
    for (QAction* a : sumUp->actions())
        if (a->text() == "Monat") a->trigger();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].SumUpMode, hlsurpMonth);
    for (QAction* a : form.btnOpenTimesDate->menu()->actions())
        if (a->text() == "Letzter Monat") a->trigger();
    ASSERT_EQ(requests.size(), 3u);
    TDateTime from = 0, till = 0;
    // The expected range comes from the program's own date function, because "Letzter Monat"
    // depends on the day the test runs and cannot be written as fixed dates.
    HLGetFilterDateRange(hlfdDateLastMonth, from, till);
    EXPECT_EQ(requests[2].From, from);
    EXPECT_EQ(requests[2].Till, till);

    // Taken over as one sum: one line with the summed hours, the block's buttons gone.
    ASSERT_TRUE(form.TakeOverOpenTimes());
    // With two sums the grand sum is offered first, so the answer 0 takes it. The block disappears
    // and a single ordinary line takes its place.
    EXPECT_EQ(offered, (std::vector<std::string>{"Was wollen Sie tun?", "Gesamtsumme in Rechnung übernehmen",
                                                 "Einzelsummen in Rechnung übernehmen", "Abbruch"}));
    EXPECT_EQ(form.Presenter().Items.FindByNodeType(ntiiTimestampGrandTotal), nullptr);
    ASSERT_EQ(form.Presenter().Items.Count(), 1);
    const TInvoiceItemRec& line = form.Presenter().Items.Rows[0];
    // 90 + 30 minutes of the two sums, now held by the line itself. The check after it only tests
    // how the name begins, as rfind with position 0 looks nowhere else, and the period following
    // it may vary.
    EXPECT_EQ(line.daterange_minutesneeded, 120);
    EXPECT_EQ(line.invoiceitemname.rfind("Abrechnungszeitraum", 0), 0u) << line.invoiceitemname;
    EXPECT_FALSE(form.btnOpenTimes->isVisible()) << "until the lines are read again";

    // The line's hours hidden through the context menu entry, which shows its state.
    TqdDocItemsPage& page = form.ItemsPage();
    page.Core.SetFocusedKey(line.invoiceitem_nr);
    // Builds the context menu anew on each call, so that visibility and command belong to the
    // current state of the focused line. Without the focus set just before, the entry would have
    // no line to refer to.
    const auto hideEntry = [&]() -> std::optional<THLMenuItem> {
        for (const THLMenuItem& i : page.Core.BuildContextMenu())
            if (i.Caption == "Abzurechnende Stunden ausblenden") return i;
        return std::nullopt;
    };
    ASSERT_TRUE(hideEntry());
    EXPECT_TRUE(hideEntry()->Visible) << "a line with minutes";
    // Runs the entry's command the way the menu does. The row is read again afterwards through the
    // presenter rather than through the earlier reference.
    page.Core.ExecuteCommand(hideEntry()->Command);
    EXPECT_TRUE(form.Presenter().Items.Rows[0].daterange_hidehours);

    // The line's own entries stand between "&Löschen" and the move entries; on a locked invoice they are gone.
    const auto captions = [&] {
        std::vector<std::string> shown;
        for (const THLMenuItem& i : page.Core.BuildContextMenu()) shown.push_back(i.IsSeparator() ? "-" : i.Caption);
        return shown;
    };
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"Einfügen", "&Löschen", "-", "Abzurechnende Stunden ausblenden", "-",
                                        "Nach Oben", "Nach Unten", "-", "Kommentar zu Rechnungsposten bearbeiten", "-",
                                        "Bezeichnung in Rechnungsbetreff übernehmen", "-",
                                        "Rechnungsposten duplizieren", "-", "Rechnungsposten zusammenfassen"}));
    // Clicking the lock makes the list read-only. That is asserted before the menu is compared, so
    // an empty menu cannot be put down to something else.
    form.btnLock->click();
    ASSERT_TRUE(page.Binding.Facts.ReadOnly);
    EXPECT_EQ(captions(), std::vector<std::string>{}) << "no row entries on a read-only list";
}

// Here the source is not replaced, so the click goes through the real query on a database without
// any time entries.
TEST_P(InvoiceEditWidget, OpenTimesOfAClientWithoutEntriesAddNothing) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const Currency before = form.Presenter().Items.Totals.TotalPrice;
    form.btnOpenTimes->click(); // the sums list on the dialog's database
    // True although nothing was found: the result tells that the reading worked, not that there
    // was something to show. The absence of entries shows in the missing block and the unchanged
    // total.
    EXPECT_TRUE(form.ShowOpenTimes());
    EXPECT_EQ(form.Presenter().Items.FindByNodeType(ntiiTimestampGrandTotal), nullptr);
    EXPECT_EQ(form.Presenter().Items.Totals.TotalPrice, before);
    EXPECT_FALSE(form.TakeOverOpenTimes()) << "nothing to take over";
    // A failed query would leave the block missing as well and could pass for an empty result.
    // Looking through the messages for a database error rules that out.
    for (const std::string& shown : dialogs->Shown)
        EXPECT_EQ(shown.find("Datenbankfehler"), std::string::npos) << shown;
}

TEST_P(InvoiceEditWidget, OpenTimeEntriesOfTheClientTakenOverAndSaved) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // Priced by the project itself: a billing unit of 60 minutes at 100. The open entry of 90
    // minutes is 1.5 units and so comes to 150.
    TDataBuilder(C())
        .Project(Id(5))
        .Key(Id(50))
        .Main()
        .Name("Wartung")
        .Set({{"accountmode", 2},
              {"getpricefrom", 0},
              {"billingunit", 60},
              {"priceperbillingunit", Variant(Currency::FromInt(100))}})
        .Insert();
    // Two entries on the same day, 90 minutes in state 0 and 30 minutes in state 2. Only the first
    // counts as open; if both did, the block would show 120 minutes. Start and end are the same
    // time on purpose of the insert, so the duration comes from minutesneeded alone.
    for (const auto& [nr, minutes, state] : {std::tuple{61, 90, 0}, std::tuple{62, 30, 2}}) {
        THLDBParams p = THLDBParams::Texts({{"nr", Id(nr)}, {"u", Id(1)}, {"p", Id(50)}});
        p.Add("m", Variant(minutes));
        p.Add("s", Variant(state));
        p.SetDateTime("day", EncodeDate(2026, 3, 2));
        p.SetDateTime("from", EncodeDateTime(2026, 3, 2, 8, 0, 0));
        ASSERT_TRUE(HLDBExecSql(C(),
                                "insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                                "minutesneeded, state) values (:nr, :u, :p, :day, :from, :from, :m, :s)",
                                p, false));
    }
    Commit();
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    // With a single sum the button for the grand sum is left out, so the answer 0 now means the
    // single sums, unlike in the test with two projects.
    form.AskOpenTimes = [](const std::string&, const std::vector<std::string>& buttons) {
        EXPECT_EQ(buttons.front(), "Einzelsummen in Rechnung übernehmen") << "one sum: no grand sum offered";
        return 0;
    };
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.btnOpenTimes->click();
    const TInvoiceItemRec* block = form.Presenter().Items.FindByNodeType(ntiiTimestampGrandTotal);
    ASSERT_NE(block, nullptr) << testing::PrintToString(dialogs->Shown);
    ASSERT_EQ(block->Children.size(), 1u);
    EXPECT_EQ(block->Children[0].daterange_minutesneeded, 90) << "the accounted entry is left out";
    EXPECT_EQ(block->Children[0].total, Currency::FromInt(150));
    ASSERT_TRUE(form.TakeOverOpenTimes());
    ASSERT_TRUE(form.SaveInvoice(true)) << testing::PrintToString(dialogs->Shown);
    THLDBParams invoice;
    invoice.Add("invoice_nr", Variant(form.InvoiceNr()));
    // Reads the saved line back by its minutes and expects exactly one, which shows that the
    // duration was stored and that the take-over was not saved twice.
    EXPECT_EQ(Value("select count(*) from invoiceitems where invoice_nr = :invoice_nr and storniert is null and "
                    "daterange_minutesneeded = 90",
                    invoice),
              "1");
}

TEST_P(InvoiceEditWidget, StartActionAndPrintOnClose) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    std::vector<std::string> asked;
    // Replaces the choice of project items, notes the client it is asked for and cancels, so that
    // the start action ends without adding a line.
    form.SelectProjectItems = [&](const std::string& client, const std::string&) -> std::optional<std::string> {
        asked.push_back(client);
        return std::nullopt;
    };
    form.NewInvoice(Id(5), std::string(), Id(6), THLInvoiceStartAction::OpenProjectItems);
    EXPECT_TRUE(form.chkbxPrintOnClose->isChecked()) << "a new invoice has no print date";
    EXPECT_EQ(form.chkbxPrintOnClose->text(), "Rechnung drucken beim Schließen");
    // NewInvoice only notes the start action. It has to stay pending until the dialog is visible,
    // so nothing has been asked yet.
    EXPECT_TRUE(form.StartActionPending());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The action runs from the event loop some time after show(), so the test waits for the
    // pending state to end. The list compared next also shows that it ran once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.StartActionPending(); }));
    EXPECT_EQ(asked, std::vector<std::string>{Id(5)}) << "the project items offered once the dialog is shown";
    TfrmInvoiceEdit locked(*C(), fUser, Sys());
    ASSERT_TRUE(locked.OpenInvoice(Id(20)));
    EXPECT_TRUE(locked.chkbxPrintOnClose->isChecked()) << "never printed";
    EXPECT_FALSE(locked.btnOpenTimes->isEnabled()) << "a locked invoice takes no open times";
}

// The dialog as the invoice list opens a new invoice: at least at its layout's size, so that no caption of a button
// is cut, and within the screen's work area where the layout fits it.
TEST_P(InvoiceEditWidget, OpensAtItsLayoutsSizeWithEveryCaptionWhole) {
    // HLShowInvoiceEdit builds the dialog itself and returns only after it is closed. The
    // measuring is therefore done by a timer that was started before and fires in the dialog's
    // event loop; the results are kept in locals and checked afterwards.
    TInstalledDialogs<TQueuedDialogs> dialogs;
    QSize opened, layout;
    QRect area;
    std::vector<std::string> cut;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* form = qobject_cast<TfrmInvoiceEdit*>(QApplication::activeModalWidget());
        // The first ticks may come before the dialog is there or visible. They return without
        // stopping the timer, so the next one tries again after 5 ms.
        if (!form || !form->isVisible()) return;
        timer.stop();
        opened = form->size();
        layout = form->minimumSizeHint();
        area = HLWorkAreaOf(form);
        // A button counts as cut when it is narrower than its size hint. Hidden buttons and those
        // without text are passed over, as no caption can be cut there.
        for (const QAbstractButton* b : form->findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty() && b->width() < b->sizeHint().width())
                cut.push_back(b->text().toStdString());
        // The qualified name calls the base class directly and so goes past an override in the
        // form.
        form->QDialog::done(QDialog::Rejected); // closed without the question on the new invoice
    });
    timer.start();
    // An empty invoice number together with a client asks for a new invoice.
    std::string invoiceNr;
    HLShowInvoiceEdit(nullptr, *C(), fUser, Sys(), invoiceNr, Id(5), std::string());
    // A default QSize is invalid, so this fails when the timer found no dialog to measure, and the
    // comparisons below do not run on meaningless sizes.
    ASSERT_TRUE(opened.isValid()) << "the dialog was not shown";
    EXPECT_GE(opened.width(), layout.width());
    EXPECT_GE(opened.height(), layout.height());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(cut.empty()) << cut.front();
    // On a screen narrower than the layout both demands cannot be met, and the layout's size goes
    // first. The limit is then not checked.
    if (layout.width() <= area.width()) {
        EXPECT_LE(opened.width(), area.width());
    }
}

TEST_P(InvoiceEditWidget, GroupingOfTheLinesTakenByTheNextRead) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TqdMemIniFile store;
    // The user parameters are kept in a program-wide store. The test puts an empty one of its own
    // in its place and names user 1 as its owner, so nothing from earlier tests plays in; the
    // former store is remembered for the end.
    TqdMemIniFile* before = HLUserParamStore();
    SetHLUserParamStore(&store);
    SetHLUserParamUserNumberSource([] { return Id(1); });
    std::string nr;
    {
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        form.NewInvoice(Id(5), std::string(), Id(6));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        TqdDocItemsPage& page = form.ItemsPage();
        // Lines of March, January and February, in that order.
        for (const auto& [text, month] : {std::pair{"Maerz", 3}, std::pair{"Januar", 1}, std::pair{"Februar", 2}}) {
            // AddLine takes only the text, so the date is set on the record itself, found by the
            // new key. The months 3, 1, 2 are out of order on purpose of the check: sorted and
            // unsorted lines can be told apart later.
            const std::string key = page.Binding.AddLine(page.Core, hliiElementInvoiceitem, text);
            ASSERT_NE(form.Presenter().Items.FindByNr(key), nullptr);
            form.Presenter().Items.FindByNr(key)->itemdate = EncodeDate(2026, month, 10);
        }
        // Saved before the grouping is touched, so that the title loses its "(*)". When the mark
        // comes back further down, it can only stem from the choice in the menu.
        ASSERT_TRUE(form.SaveInvoice()) << testing::PrintToString(dialogs->Shown);
        nr = form.InvoiceNr();
        EXPECT_EQ(form.lbTitle->text().toStdString().find("(*)"), std::string::npos);

        QMenu* menu = page.btnGroupBy->menu();
        ASSERT_NE(menu, nullptr);
        // Sends aboutToShow first, which brings the check marks up to date, and then writes the
        // menu as texts: "-" for a separator and " *" behind a checked entry. Separators count, so
        // "Rechnung" has index 3.
        const auto entries = [menu] {
            emit menu->aboutToShow();
            std::vector<std::string> shown;
            for (const QAction* a : menu->actions())
                shown.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->isChecked() ? " *" : ""));
            return shown;
        };
        EXPECT_EQ(entries(),
                  (std::vector<std::string>{"Keine *", "-", "Projekt", "Rechnung", "Monat/Jahr", "-", "Kategorie"}));
        const auto choose = [menu](const char* caption) {
            for (QAction* a : menu->actions())
                if (a->text() == caption) a->trigger();
        };
        choose("Rechnung");
        EXPECT_EQ(page.GroupBy(), 1);
        EXPECT_EQ(entries()[3], "Rechnung *") << "checked afterwards";
        EXPECT_NE(form.lbTitle->text().toStdString().find("(*)"), std::string::npos) << "the invoice is modified";
        choose("Monat/Jahr");
        choose("Kategorie");
        // "Monat/Jahr" takes the place of "Rechnung", while "Kategorie" is a switch of its own
        // that can be checked along with any of them.
        EXPECT_EQ(entries(),
                  (std::vector<std::string>{"Keine", "-", "Projekt", "Rechnung", "Monat/Jahr *", "-", "Kategorie *"}));
        EXPECT_EQ(form.Presenter().Items.Rows[0].invoiceitemname, "Maerz") << "the shown lines stay as they are";
    }
    // The choice is kept for the user and not with the invoice: 3 stands for "Monat/Jahr", as 1
    // did for "Rechnung", and the category has its own flag. By now the first form is destroyed,
    // as its block has ended.
    EXPECT_EQ(HLReadUserParam("TqdHLTreeInvoiceItems", "GroupBy", Variant(0)).AsInteger(), 3);
    EXPECT_TRUE(HLReadUserParam("TqdHLTreeInvoiceItems", "GroupByCategory", Variant(false)).AsBoolean());

    // The next invoice opened reads its lines by month (the category being the same for all).
    TfrmInvoiceEdit next(*C(), fUser, Sys());
    ASSERT_TRUE(next.OpenInvoice(nr));
    EXPECT_EQ(next.ItemsPage().GroupBy(), 3);
    std::vector<std::string> order;
    for (const TInvoiceItemRec& r : next.Presenter().Items.Rows)
        if (r.Nodetype == ntiiInvoiceItem) order.push_back(r.invoiceitemname + " " + std::to_string(r.orderpos_intern));
    // The lines were entered as March, January, February and come back by month, with their
    // internal positions numbered 1 to 3 in the new order. Rows of another node type are passed
    // over when the list is built.
    EXPECT_EQ(order, (std::vector<std::string>{"Januar 1", "Februar 2", "Maerz 3"}));
    // The store is a local of this test, so the program must not keep pointing to it after the
    // end. The user source is cleared and the former store put back.
    SetHLUserParamUserNumberSource({});
    SetHLUserParamStore(before);
}

// The hint holds the full text of an entry that may be too long for the box. It has to be right at
// once for the preset contact and to follow a later choice.
TEST_P(InvoiceEditWidget, RecipientHintShowsTheChosenEntryWhole) {
    TDataBuilder(C())
        .Contact(Id(5))
        .Key(Id(9))
        .Name("Buchhaltung der Hauptverwaltung Nord")
        .Set({{"firstname", "Sabine"}, {"contacttype", 2}})
        .Insert();
    Commit();
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.cbRecepient->toolTip(), "Kontakt");
    // The entries carry the contact's key as their data, so the contact is found without relying
    // on its place in the list. findData gives -1 if it is missing.
    const int other = form.cbRecepient->findData(QString::fromStdString(Id(9)));
    ASSERT_GE(other, 0);
    form.cbRecepient->setCurrentIndex(other);
    // Sent by hand as the user's choice, since setting the index does not emit it. The expected
    // hint joins the name and the first name with a comma.
    emit form.cbRecepient->activated(other);
    EXPECT_EQ(form.cbRecepient->toolTip(), "Buchhaltung der Hauptverwaltung Nord, Sabine");
}

TEST_P(InvoiceEditWidget, RecipientContactAndANewAddressAskedByBroadcast) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    std::vector<std::string> heard;
    // The dialog does not open the contact itself but broadcasts a request. The handler takes the
    // place of whoever would answer it and writes down the type, the state and the number; it
    // opens nothing and saves nothing.
    HLSetItemChangedHandler(
        [&](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
            heard.push_back(std::to_string(type) + "/" + std::to_string(state) + " " + nr);
        });
    // Removes the handler on every way out of the test, also when an ASSERT returns early. The
    // handler holds a reference to heard, and because this guard is declared later it is destroyed
    // first, while heard still exists.
    struct TUninstall {
        ~TUninstall() { HLSetItemChangedHandler({}); }
    } uninstall;
    // Builds the expected entry in the same form as the handler writes it, for example for an edit
    // request on contact Id(6).
    const auto contact = [](THLItemChangedState state, const std::string& nr) {
        return std::to_string(hlitContact) + "/" + std::to_string(state) + " " + nr;
    };
    Grant({hlrights::ViewContacts});
    {
        TfrmInvoiceEdit form(*C(), fUser, Sys());
        form.NewInvoice(Id(5), std::string(), Id(6));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(form.btnEditContact->isEnabled());
        EXPECT_EQ(form.btnEditContact->text(), "Kundenadresse bearbeiten");
        // The click asks for the editing of the chosen recipient, Id(6). Afterwards the list is
        // read again, and the same contact must still be selected.
        QTest::mouseClick(form.btnEditContact, Qt::LeftButton);
        EXPECT_EQ(heard, std::vector<std::string>{contact(hlicsOpenDialogEdit, Id(6))});
        EXPECT_EQ(form.cbRecepient->currentText(), "Kontakt") << "the recipient list read again";
    }

    // A client without an address: "No" asks for nothing; "Yes" asks for a new contact of the client, and without
    // one saved there is no invoice.
    TDataBuilder(C()).Client().Key(Id(8)).Name("Ohne Adresse").Number(8).Insert();
    Commit();
    heard.clear();
    std::string invoiceNr;
    dialogs->Shown.clear();
    dialogs->Answers.clear(); // every dialog answered with No
    // The client has no contact, so a question comes up before any invoice. Declined, it ends the
    // call with false and without a broadcast.
    EXPECT_FALSE(HLShowInvoiceEdit(nullptr, *C(), fUser, Sys(), invoiceNr, Id(8), std::string()));
    EXPECT_TRUE(heard.empty());
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_EQ(dialogs->Shown.back().rfind("Keine Kundenanschrift|Sie haben dem Kunden noch keine Anschrift", 0), 0u)
        << dialogs->Shown.back();
    // The same dialogs again, the question answered with Yes.
    dialogs->Answers.assign(dialogs->Shown.size() - 1, HLDialogIdNo);
    // The run before showed how many dialogs come and that the question is the last of them. The
    // queue therefore gets a No for each one ahead of it and the Yes at the end: with three
    // dialogs that would be No, No, Yes.
    dialogs->Answers.push_back(HLDialogIdYes);
    EXPECT_FALSE(HLShowInvoiceEdit(nullptr, *C(), fUser, Sys(), invoiceNr, Id(8), std::string()));
    // The request for a new contact carries the number of the client, as there is no contact
    // number yet. The handler creates none, so the call again returns false.
    EXPECT_EQ(heard, std::vector<std::string>{contact(hlicsOpenDialogNew, Id(8))});
}

TEST_P(InvoiceEditWidget, HelpTopicsOfTheStateAndThePage) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // Takes the calls that would open a help page and records them in FOpened. The scoped object
    // installs it for the length of the test, so no browser starts.
    THLFakeShellOpen shell;
    const THLScopedShell scoped(shell);
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The topic depends on the current page and on whether the invoice has been saved. F1 and the
    // help button are used in turn, so both ways are covered, and the order of the calls is that
    // of the list of topics below.
    form.pcItems->setCurrentIndex(0);
    QTest::keyClick(form.edInvoicename, Qt::Key_F1);
    form.pcItems->setCurrentWidget(form.edTextBefore);
    form.btnHelp->click();
    form.pcItems->setCurrentWidget(form.edTextAfter);
    form.btnHelp->click();
    form.pcItems->setCurrentWidget(form.tsUserDefs);
    form.btnHelp->click();
    form.pcItems->setCurrentIndex(0);
    // A line is added so that the invoice can be saved. On the same page as at the start, the
    // topic then changes from "invoice_new.htm" to "invoice_edit.htm".
    Button(form, "Neuer Posten")->click();
    ASSERT_TRUE(form.SaveInvoice()) << testing::PrintToString(dialogs->Shown);
    QTest::keyClick(form.edInvoicename, Qt::Key_F1);
    const std::vector<std::string> topics = {"invoice_new.htm", "invoice_edit_text_before.htm",
                                             "invoice_edit_text_after.htm", "invoice_edit_userdefined_fields.htm",
                                             "invoice_edit.htm"};
    // An ASSERT, because the loop below uses one index for both lists. It also notices a help call
    // that opened nothing or opened twice.
    ASSERT_EQ(shell.FOpened.size(), topics.size()) << testing::PrintToString(shell.FOpened);
    for (std::size_t i = 0; i < topics.size(); ++i)
        EXPECT_TRUE(shell.FOpened[i].ends_with("/" + topics[i])) << shell.FOpened[i];
}

// Works without showing the form, as the helper reads the page's list of buttons and not their
// places on the screen. "Nach Unten" comes first in it.
TEST_P(InvoiceEditWidget, MoveButtonsNameTheInvoiceLines) {
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    EXPECT_EQ(MoveButtons(form),
              (std::vector<std::pair<std::string, std::string>>{{"Nach Unten", "Rechnungsposten nach Unten schieben"},
                                                                {"Nach Oben", "Rechnungsposten nach Oben schieben"}}));
}

// The line page's tool bar: the times and print options, the outputs, the view and row operations, the open times,
// then delete and the new lines.
TEST_P(InvoiceEditWidget, ToolbarOrder) {
    // The captions are sorted by the geometry of the buttons, so the form must be shown and laid
    // out before they are read.
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // Without this right the output commands would not be complete, since the basic rights of the
    // suite do not include printing. It has to be granted before the form is built.
    Grant({hlrights::PrintInvoice});
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The part of the bar that is the same for all three output types. What varies stands between
    // "Optionen" and "Vorschau": XRechnung puts its own button in front, and ZUGFeRD does so too
    // but has no "PDF-Export".
    const std::vector<std::string> after{"Vorschau", "Nach Unten", "Nach Oben",     "Zeitraum", "Gruppierung",
                                         "Datum",    "Summierung", "Offene Zeiten", "&Löschen", "&Neu"};
    const struct {
        int Type;
        std::vector<std::string> Outputs; // before "Vorschau"
    } cases[] = {{hliotPrint, {"&Drucken", "Per E-Mail", "PDF-Export"}},
                 {hliotXRechnung, {"&XRechnung", "&Drucken", "Per E-Mail", "PDF-Export"}},
                 {hliotZugferd, {"ZUGFeRD", "&Drucken", "Per E-Mail"}}};
    for (const auto& c : cases) {
        form.cbInvoiceOutputType->setCurrentIndex(c.Type);
        emit form.cbInvoiceOutputType->activated(c.Type);
        // The change of type shows and hides buttons. The events are processed so that the layout
        // has placed them before their positions are compared.
        QCoreApplication::processEvents();
        std::vector<std::string> expected{"Optionen"};
        expected.insert(expected.end(), c.Outputs.begin(), c.Outputs.end());
        expected.insert(expected.end(), after.begin(), after.end());
        EXPECT_EQ(ToolbarCaptions(form), expected) << c.Type;
    }
}

// Follows the two buttons through their states: hidden while no line has anything below it,
// visible once one has, and the collapse button enabled only while something is open.
TEST_P(InvoiceEditWidget, CollapseAndExpandAllFollowTheRows) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmInvoiceEdit form(*C(), fUser, Sys());
    form.NewInvoice(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TqdDocItemsPage& page = form.ItemsPage();
    const std::string key = page.Binding.AddLine(page.Core, hliiElementInvoiceitem, "Heizung");
    EXPECT_FALSE(page.btnCollapseAll->isVisible()) << "no line has rows below it";
    // The comment becomes a row below its line. It is set on the records directly, so the page has
    // to be refreshed before the tree and the buttons know about it.
    HLInvoiceItemSetComment(form.Presenter().Items, key, "Notiz");
    page.Binding.Refresh(page.Core, false, key);
    ASSERT_TRUE(page.btnCollapseAll->isVisible());
    EXPECT_EQ(page.btnCollapseAll->toolTip(), "Alles zuklappen");
    EXPECT_EQ(page.btnExpandAll->toolTip(), "Alles aufklappen");
    // Asks the tree for the line's state by its key, with the index taken from column 0, where the
    // tree keeps the expansion of a row.
    const auto expanded = [&] {
        return form.ItemsTree().View()->isExpanded(form.ItemsTree().Model().IndexOf(page.Core.Nodes().Find(key), 0));
    };
    page.btnExpandAll->click();
    EXPECT_TRUE(expanded());
    EXPECT_TRUE(page.btnCollapseAll->isEnabled());
    page.btnCollapseAll->click();
    EXPECT_FALSE(expanded());
    EXPECT_FALSE(page.btnCollapseAll->isEnabled()) << "nothing left to collapse";
    // Opens once more from a state known to be collapsed. The first expansion alone would also
    // pass if the line had been open from the start.
    page.btnExpandAll->click();
    EXPECT_TRUE(expanded());
}

} // namespace hl::test::invoiceedit
