// labels: ui sqlite
// The invoice, quote and payment-reminder dialogs with the library installed, as a user works in them: a text page
// typed with a phrase shortcut (F4) and a misspelt word put right from the spelling menu, kept as a phrase when
// "Als Textbaustein aufnehmen" is ticked; headings, free texts, subtotals and item texts edited again by a double click
// or F2 in their dialogs; a value that does not read opens its cell again and the focus stays in the grid; the reminder
// bells store their reminders with their texts; typed payment terms are offered again; the time entries behind a line
// print from their window. New documents and the invoice of a quote open in windows of their own under a modeless host.
#include "screens/library/widgets/tests/HLDesktopLibraryFixture.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLIncludesEnums.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "model/invoices/HLInvoiceItemRows.h"

#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormInvoiceReminderEdit.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "screens/invoices/widgets/qdHLQuoteTree.h"
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserParams.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl::test::library {
namespace {

const std::string kInvoice = Id(40);
const std::string kQuote = Id(45);

class LibraryDocuments : public DesktopLibrary {
protected:
    void SetUp() override {
        DesktopLibrary::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fUserParams.emplace(Id(1)); // the terms used last and the editors' settings are kept per user
        WriteSystem([&](TSysConfiguration& s) {
            s.ModuleActiveReminders = true;
            s.invoice_default_vat = 19;
        });
        const struct {
            const char *Nr, *Shortcut, *Text;
            int Group;
        } phrases[] = {
            {"{P1}", "mfg", "Mit freundlichen Grüßen", hltpInvoice},
            {"{P2}", "auftrag", "Wir freuen uns auf Ihren Auftrag.", hltpQuote},
        };
        for (const auto& r : phrases) {
            THLDBParams p;
            p.Add("n", Variant(r.Nr));
            p.Add("s", Variant(r.Shortcut));
            p.Add("t", Variant(r.Text));
            p.Add("g", Variant(static_cast<std::int64_t>(r.Group)));
            Exec("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, active, isglobal) values "
                 "(:n, :s, :t, :g, 1, 1)",
                 p);
        }
        TDataBuilder(C())
            .Invoice(Id(5))
            .Key(kInvoice)
            .Number("RE-40")
            .Name("Wartung")
            .Set({{"contact_nr", Id(6)},
                  {"invoicedate", Variant::FromDateTime(EncodeDate(2026, 3, 2))},
                  {"date_due", Variant::FromDateTime(EncodeDate(2026, 3, 16))},
                  {"currency_lcid", 1031}})
            .Insert();
        TDataBuilder(C())
            .Quote(Id(5))
            .Key(kQuote)
            .Set({{"contact_nr", Id(6)},
                  {"quotenumber", "A-45"},
                  {"quotename", "Dach"},
                  {"quotedate", Variant::FromDateTime(EncodeDate(2026, 3, 2))},
                  {"date_reminder", Variant::FromDateTime(EncodeDate(2026, 3, 30))},
                  {"currency_lcid", 1031}})
            .Insert();
        Commit();
    }
    void TearDown() override {
        fUserParams.reset();
        DesktopLibrary::TearDown();
    }
    std::string Value(const std::string& sql, const std::string& nr) {
        THLDBQueryPtr q = HLDBOpenSql(C(), sql, THLDBParams::Texts({{"nr", nr}}), false);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string("<none>");
    }
    static void Show(QWidget& form) {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // The bell's menu as it opens, its first lead time chosen.
    static void ChooseFirstLeadTime(TqdHLButtonReminder& bell) {
        ASSERT_TRUE(bell.isVisible() && bell.isEnabled());
        emit bell.List().aboutToShow();
        const QList<QAction*> entries = bell.List().actions();
        ASSERT_GT(entries.size(), 2);
        entries[2]->trigger(); // "< keine >", the separator, then the lead times
        ASSERT_TRUE(bell.Core().active);
    }
    // The cell of the row's column of the page's grid, and the grid.
    static QModelIndex Cell(TqdDocItemsPage& page, const std::string& key, int column) {
        return page.Tree->Model().IndexOf(page.Core.Nodes().Find(key), column);
    }
    static void DoubleClick(TqdDocItemsPage& page, const std::string& key, int column) {
        TqdHLTreeView* view = page.Tree->View();
        const QModelIndex cell = Cell(page, key, column);
        ASSERT_TRUE(cell.isValid());
        view->scrollTo(cell);
        const QPoint at = view->visualRect(cell).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    // The multi-line input dialog answered with the text (its title recorded).
    static TModalScript::TStep Memo(const QString& text) {
        return [text](QWidget& modal) {
            auto* memo = modal.findChild<QPlainTextEdit*>("edMemo");
            ASSERT_NE(memo, nullptr) << modal.windowTitle().toStdString();
            memo->setPlainText(text);
            static_cast<QDialog&>(modal).accept();
        };
    }
    std::optional<TInstalledUserParams> fUserParams;
};

// Each text page of both dialogs: a phrase typed by its shortcut and F4, a misspelt word put right from the spelling
// menu, the box "Als Textbaustein aufnehmen" ticked; the save stores the text and the new phrase of the dialog's group.
TEST_P(LibraryDocuments, TextPagesTakePhrasesAndSpellingAndKeepTheTextAsAPhrase) {
    struct TCase {
        const char* Dialog;
        const char* Shortcut;
        const char* Expanded;
        int Group;
        const char* StoredSql;
    };
    const TCase cases[] = {
        {"invoice", "mfg", "Mit freundlichen Grüßen", hltpInvoice,
         "select invoicecomment from invoices where invoice_nr = :nr"},
        {"quote", "auftrag", "Wir freuen uns auf Ihren Auftrag.", hltpQuote,
         "select quotecomment from quotes where quote_nr = :nr"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dialog);
        const bool invoice = c.Dialog == std::string("invoice");
        TfrmInvoiceEdit invoiceForm(*C(), fMe, Sys());
        TfrmQuoteEdit quoteForm(*C(), fMe, Sys());
        QDialog& form = invoice ? static_cast<QDialog&>(invoiceForm) : quoteForm;
        ASSERT_TRUE(invoice ? invoiceForm.OpenInvoice(kInvoice) : quoteForm.OpenQuote(kQuote));
        ASSERT_NO_FATAL_FAILURE(Show(form));
        TqdDocTextPage* page = invoice ? invoiceForm.edTextAfter : quoteForm.edTextAfter;
        QTabWidget* pages = invoice ? invoiceForm.pcItems : quoteForm.pcItems;
        pages->setCurrentWidget(page);
        TqdHLRichViewEdit* editor = page->Editor;
        ASSERT_TRUE(editor->isVisible() && editor->isEnabled());
        EXPECT_TRUE(editor->SpellCheckerActive());
        editor->setFocus();
        QTest::keyClicks(editor, QString("Das Fenstr"));
        std::unique_ptr<QMenu> menu(editor->BuildContextMenu());
        QAction* suggestion = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == "Fenster") suggestion = a;
        ASSERT_NE(suggestion, nullptr) << "the misspelt word gets its suggestion";
        suggestion->trigger();
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, QString(" ist neu. ") + c.Shortcut);
        QTest::keyClick(editor, Qt::Key_F4);
        const std::string expected = std::string("Das Fenster ist neu. ") + c.Expanded;
        EXPECT_EQ(editor->toPlainText().toStdString(), expected);
        ASSERT_NE(page->chkbxAddTextphrase, nullptr);
        ASSERT_TRUE(page->chkbxAddTextphrase->isVisible());
        page->chkbxAddTextphrase->click();

        QPushButton* save = form.findChild<QPushButton*>("btnSave");
        ASSERT_TRUE(save && save->isEnabled());
        save->click();
        EXPECT_EQ(Value(c.StoredSql, invoice ? kInvoice : kQuote), expected);
        THLDBParams p;
        p.Add("t", Variant(expected));
        p.Add("g", Variant(static_cast<std::int64_t>(c.Group)));
        EXPECT_EQ(Count("select count(*) from textphrases where textphrase = :t and groupid = :g", p), 1);
        EXPECT_FALSE(page->chkbxAddTextphrase->isChecked()) << "the phrase is kept once";
    }
}

// Opening a stored text changes nothing: a dialog whose texts were not touched closes without a question.
TEST_P(LibraryDocuments, StoredTextsShownUntouchedLeaveTheDocumentUnchanged) {
    Exec("update invoices set invoicecomment = :t, comment = :t",
         THLDBParams::Texts({{"t", "Zeile eins\nZeile zwei\r\nZeile drei"}}));
    Commit();
    TfrmInvoiceEdit form(*C(), fMe, Sys());
    ASSERT_TRUE(form.OpenInvoice(kInvoice));
    ASSERT_NO_FATAL_FAILURE(Show(form));
    EXPECT_EQ(form.edTextAfter->Editor->toPlainText(), "Zeile eins\nZeile zwei\nZeile drei");
    EXPECT_FALSE(form.lbTitle->text().endsWith("(*)")) << form.lbTitle->text().toStdString();
    EXPECT_EQ(form.lbHeaderText->text(), "Hier können Sie die Erfassungsdaten einer Rechnung ändern.");
    const std::size_t before = fDialogs->Shown.size();
    form.btnCancel->click();
    EXPECT_EQ(fDialogs->Shown.size(), before) << "no question";
    EXPECT_FALSE(form.isVisible());
}

// Headings, free texts and subtotals are edited in their dialogs (a double click or F2), an item's text in
// "Bezeichnung eingeben" on a double click on it; the free text keeps its line break in the database.
TEST_P(LibraryDocuments, LinesAreEditedAgainInTheirDialogs) {
    TInstalledDialogs<TQueuedDialogs> inputs;
    inputs->ScriptInput = true;
    TModalScript modals;
    for (const char* dialog : {"invoice", "quote"}) {
        SCOPED_TRACE(dialog);
        const bool invoice = dialog == std::string("invoice");
        TfrmInvoiceEdit invoiceForm(*C(), fMe, Sys());
        TfrmQuoteEdit quoteForm(*C(), fMe, Sys());
        QDialog& form = invoice ? static_cast<QDialog&>(invoiceForm) : quoteForm;
        ASSERT_TRUE(invoice ? invoiceForm.OpenInvoice(kInvoice) : quoteForm.OpenQuote(kQuote));
        ASSERT_NO_FATAL_FAILURE(Show(form));
        TqdDocItemsPage& page = invoice ? invoiceForm.ItemsPage() : quoteForm.ItemsPage();
        const auto button = [&page](const char* caption) -> QToolButton* {
            for (QToolButton* b : page.Buttons)
                if (b->text() == caption) return b;
            return nullptr;
        };
        inputs->InputText = "Kapitel 1";
        button("Überschrift")->click();
        const std::string heading = page.Core.FocusedKey();
        modals.Steps.push_back(Memo("Erste Zeile"));
        button("Freitext")->click();
        ASSERT_TRUE(HLTestWaitFor([&] { return page.Core.FocusedKey() != heading; }));
        const std::string text = page.Core.FocusedKey();
        button("Zwischensumme")->click();
        const std::string subtotal = page.Core.FocusedKey();
        button("Neuer Posten")->click();
        const std::string item = page.Core.FocusedKey();

        inputs->Shown.clear();
        inputs->InputText = "Kapitel 2";
        ASSERT_NO_FATAL_FAILURE(DoubleClick(page, heading, hliicPos));
        inputs->InputText = "Summe Dach";
        page.Tree->View()->setCurrentIndex(Cell(page, subtotal, hliicPos));
        QTest::keyClick(page.Tree->View(), Qt::Key_F2);
        EXPECT_FALSE(page.Tree->View()->Editing()) << "no editor in the cell";
        // the quote's inputs are 250 wide, the invoice's take their own width
        const std::string width = invoice ? "0" : "250";
        EXPECT_EQ(inputs->Shown, (std::vector<std::string>{"Text eingeben|Überschrift|Kapitel 1|" + width,
                                                           "Text eingeben|Zwischensumme|Zwischensumme|" + width}));
        modals.Opened.clear();
        modals.Steps.push_back(Memo("Erste Zeile\nZweite Zeile"));
        ASSERT_NO_FATAL_FAILURE(DoubleClick(page, text, hliicText));
        modals.Steps.push_back(Memo("Dachrinne\nmit Montage"));
        ASSERT_NO_FATAL_FAILURE(DoubleClick(page, item, hliicText));
        ASSERT_EQ(modals.Opened.size(), 2u);
        // the free text asks under "Freitext" in the invoice, under "Text eingeben" with the prompt "Freitext" in the
        // quote
        EXPECT_NE(modals.Opened[0].find(invoice ? "|Freitext" : "|Text eingeben"), std::string::npos)
            << modals.Opened[0];
        EXPECT_NE(modals.Opened[1].find("|Bezeichnung eingeben"), std::string::npos) << modals.Opened[1];

        ASSERT_TRUE(invoice ? invoiceForm.SaveInvoice() : quoteForm.SaveQuote());
        const std::string sql = invoice ? "select itemtext from invoiceitems where invoiceitem_nr = :nr"
                                        : "select itemtext from quoteitems where quoteitem_nr = :nr";
        EXPECT_EQ(Value(sql, heading), "Kapitel 2");
        EXPECT_EQ(Value(sql, subtotal), "Summe Dach");
        EXPECT_EQ(Value(sql, text), "Erste Zeile\nZweite Zeile");
        EXPECT_EQ(Value(sql, item), "Dachrinne\nmit Montage");
    }
}

// A quantity that does not read opens its cell again with the message under the grid; a value that reads ends the
// edit with the focus still in the grid.
TEST_P(LibraryDocuments, ACellThatDoesNotReadOpensAgainAndTheFocusStaysInTheGrid) {
    TfrmInvoiceEdit form(*C(), fMe, Sys());
    ASSERT_TRUE(form.OpenInvoice(kInvoice));
    ASSERT_NO_FATAL_FAILURE(Show(form));
    TqdDocItemsPage& page = form.ItemsPage();
    page.Buttons.front()->click(); // "Neuer Posten"
    const std::string item = page.Core.FocusedKey();
    TqdHLTreeView* view = page.Tree->View();
    view->setFocus();
    view->setCurrentIndex(Cell(page, item, hliicQuantity));
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_TRUE(view->Editing());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(HLTestWaitFor([&] { return view->Editing(); }, 5000)) << "the cell opens again";
    EXPECT_EQ(view->currentIndex().column(), hliicQuantity);
    EXPECT_EQ(page.lbInputMessage->text(), "\"abc\" ist keine gültige Zahl.");

    editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "3");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(HLTestWaitFor([&] { return !view->Editing() && page.lbInputMessage->isHidden(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), view) << "the focus stays in the grid";
    EXPECT_EQ(page.Binding.FocusedRow(page.Core)->quantity, 3);
}

// The bells of the invoice, the quote and the payment reminder store their reminders with the object's text and the
// purpose of the date.
TEST_P(LibraryDocuments, TheReminderBellsStoreTheirRemindersWithTheirTexts) {
    struct TCase {
        const char* Dialog;
        const char* Table;
        const char* Purpose;
    };
    const TCase cases[] = {
        {"invoice", "invoices", "Rechnung fällig"},
        {"quote", "quotes", "Angebot noch offen"},
        {"reminder", "invoicereminders", "Zahlungserinnerung fällig"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dialog);
        std::unique_ptr<QDialog> form;
        std::function<std::string()> objectNr;
        if (c.Dialog == std::string("invoice")) {
            auto invoice = std::make_unique<TfrmInvoiceEdit>(*C(), fMe, Sys());
            ASSERT_TRUE(invoice->OpenInvoice(kInvoice));
            objectNr = [] { return kInvoice; };
            form = std::move(invoice);
        } else if (c.Dialog == std::string("quote")) {
            auto quote = std::make_unique<TfrmQuoteEdit>(*C(), fMe, Sys());
            ASSERT_TRUE(quote->OpenQuote(kQuote));
            objectNr = [] { return kQuote; };
            form = std::move(quote);
        } else {
            auto reminder = std::make_unique<TfrmInvoiceReminderEdit>(*C(), fMe, Sys(), fContext);
            reminder->NewReminder(kInvoice);
            objectNr = [r = reminder.get()] { return r->ReminderNr(); };
            form = std::move(reminder);
        }
        ASSERT_NO_FATAL_FAILURE(Show(*form));
        auto* bell = form->findChild<TqdHLButtonReminder*>("btnReminder");
        ASSERT_NE(bell, nullptr);
        ASSERT_NO_FATAL_FAILURE(ChooseFirstLeadTime(*bell));
        QPushButton* save = form->findChild<QPushButton*>("btnSave");
        ASSERT_TRUE(save && save->isEnabled()) << "the bell's choice is a change";
        save->click();
        THLDBParams p = THLDBParams::Texts({{"nr", objectNr()}, {"t", c.Table}});
        THLDBQueryPtr q = HLDBOpenSql(
            C(),
            "select comment, objecttext from reminders where object_nr = :nr and tablename = :t and storniert is null",
            p, false);
        ASSERT_TRUE(q && !q->Eof()) << "a reminder of the " << c.Table;
        EXPECT_EQ(q->Fields(0).AsString(), c.Purpose);
        EXPECT_FALSE(q->Fields(1).AsString().empty());
    }
}

// Typed payment terms are offered first by the next invoice; "..." edits the list.
TEST_P(LibraryDocuments, TypedPaymentTermsAreOfferedAgain) {
    {
        TfrmInvoiceEdit form(*C(), fMe, Sys());
        ASSERT_TRUE(form.OpenInvoice(kInvoice));
        ASSERT_NO_FATAL_FAILURE(Show(form));
        EXPECT_NE(form.cbPaymentTerms->findText("Zahlbar innerhalb 30 Tagen"), -1) << "the designed terms at first";
        form.cbPaymentTerms->lineEdit()->selectAll();
        QTest::keyClicks(form.cbPaymentTerms->lineEdit(), "Zahlbar innerhalb 21 Tagen");
        EXPECT_EQ(form.edDueDate->text().toStdString(), DateToStr(EncodeDate(2026, 3, 23)));
        ASSERT_TRUE(form.SaveInvoice());
        EXPECT_EQ(Value("select paymentterms from invoices where invoice_nr = :nr", kInvoice),
                  "Zahlbar innerhalb 21 Tagen");
    }
    TfrmInvoiceEdit form(*C(), fMe, Sys());
    ASSERT_TRUE(form.OpenInvoice(kInvoice));
    ASSERT_NO_FATAL_FAILURE(Show(form));
    form.cbPaymentTerms->showPopup();
    form.cbPaymentTerms->hidePopup();
    ASSERT_GT(form.cbPaymentTerms->count(), 0);
    EXPECT_EQ(form.cbPaymentTerms->itemText(0), "Zahlbar innerhalb 21 Tagen");

    TInstalledDialogs<TQueuedDialogs> inputs;
    inputs->ScriptInput = true;
    inputs->InputText = "Sofort fällig\nZahlbar innerhalb 60 Tagen";
    ASSERT_TRUE(form.btnEditPaymentTerms->isEnabled());
    form.btnEditPaymentTerms->click();
    ASSERT_EQ(inputs->Shown.size(), 1u);
    EXPECT_EQ(inputs->Shown[0].substr(0, inputs->Shown[0].find('|')), "Zahlungsbedingungen");
    EXPECT_EQ(form.cbPaymentTerms->count(), 2);
    EXPECT_EQ(form.cbPaymentTerms->itemText(1), "Zahlbar innerhalb 60 Tagen");
    EXPECT_EQ(form.cbPaymentTerms->currentText(), "Zahlbar innerhalb 21 Tagen") << "the invoice's terms stay";
}

// The time-entry window that the invoice dialog opens, on an open-time row (a double click) and for the entries its
// billing-period line billed ("Zeitstempel ansehen"): "Drucken" puts the entries out through the desktop's outputs,
// without a message, and the window stays open.
TEST_P(LibraryDocuments, TheTimeEntriesOfTheInvoiceDialogPrintFromTheirWindow) {
    struct TCase {
        const char* Name;
        bool Billed; // a billing-period line of the invoice billed the hour
    };
    const TCase cases[] = {{"open-time row", false}, {"billed line", true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Billed) {
            THLDBParams p = THLDBParams::Texts({{"line", Id(41)},
                                                {"invoice", kInvoice},
                                                {"period", kHLBillingPeriodCatalogitemNr},
                                                {"main", Id(21)},
                                                {"times", Id(91)},
                                                {"hours", kHLItemUnitHoursNr},
                                                {"category", kHLItemCategoryTimesNr}});
            p.SetDateTime("day", EncodeDate(2026, 3, 2));
            Exec("insert into invoiceitems (invoiceitem_nr, invoice_nr, catalogitem_nr, itemtext, orderpos, quantity, "
                 "price, total, itemunit_nr, itemcategory_nr, daterange_from, daterange_till, daterange_minutesneeded, "
                 "daterange_project_nr) values (:line, :invoice, :period, 'Arbeitszeit', 1, 1, 60, 60, :hours, "
                 ":category, :day, :day, 60, :main)",
                 p);
            Exec("update times set invoiceitem_nr = :line where times_nr = :times", p);
        } else {
            // an hour of today's, not billed yet
            THLDBParams p = THLDBParams::Texts({{"times", Id(96)}, {"anna", Id(1)}, {"main", Id(21)}});
            p.SetDateTime("from", Date() + 8.0 / 24);
            p.SetDateTime("till", Date() + 9.0 / 24);
            Exec("insert into times (times_nr, user_nr, project_nr, fromtime, tilltime, minutesneeded, lastchange) "
                 "values (:times, :anna, :main, :from, :till, 60, :now)",
                 p);
        }
        Commit();
        fOutputs.Outputs.clear();
        std::vector<std::string> shown; // what the time-entry window showed, a message after "Drucken" too
        std::size_t listed = 0;
        TModalScript modals;
        // the invoice dialog as the program opens it: the user asks for the time entries
        modals.Steps.push_back([&](QWidget& modal) {
            auto* form = qobject_cast<TfrmInvoiceEdit*>(&modal);
            ASSERT_NE(form, nullptr) << modal.metaObject()->className();
            QTimer::singleShot(0, form, [form, billed = c.Billed] {
                // what the user clicks; the dialog closed when it is not there
                const auto ask = [form, billed] {
                    if (billed) {
                        if (!form->btnShowTimes->isVisible() || !form->btnShowTimes->isEnabled()) return false;
                        form->btnShowTimes->click();
                        return true;
                    }
                    if (!form->btnOpenTimes->isEnabled()) return false;
                    form->btnOpenTimes->click();
                    TqdDocItemsPage& page = form->ItemsPage();
                    std::string row;
                    for (const THLTreeNode* node : page.Core.Nodes().All())
                        if (node->Kind == THLInvoiceItemListBinding::KindOpenTimes && row.empty()) row = node->Key;
                    if (row.empty()) return false;
                    DoubleClick(page, row, hliicText);
                    return true;
                };
                const bool asked = ask();
                EXPECT_TRUE(asked) << (billed ? "\"Zeitstempel ansehen\" is not offered" : "no open-time row");
                if (!asked) TModalScript::Reject(*form);
            });
        });
        // the time-entry window: its entries read, "Drucken"
        modals.Steps.push_back([&](QWidget& modal) {
            auto* viewer = qobject_cast<TfrmTimestamps*>(&modal);
            if (viewer) {
                HLTestWaitFor([viewer] { return viewer->ListCore().Nodes().All().size() > 1; }, 10000);
                listed = viewer->ListCore().Nodes().All().size();
                QPushButton* print = viewer->btnOk;
                shown.push_back(print->text().toStdString() + (print->isEnabled() ? "" : " (disabled)"));
                const std::size_t before = fDialogs->Shown.size();
                print->click();
                shown.push_back(viewer->isVisible() ? "stays open" : "closed");
                for (std::size_t i = before; i < fDialogs->Shown.size(); ++i)
                    shown.push_back("message " + fDialogs->Shown[i].Caption);
            }
            TModalScript::Reject(modal);
        });
        // back in the invoice dialog: closed without saving
        modals.Steps.push_back([this](QWidget& modal) {
            fDialogs->Answer = HLDialogIdNo;
            TModalScript::Reject(modal);
        });
        fDialogs->Answer = HLDialogIdYes;
        HLOpenDialogOfItem(nullptr, hlitInvoice, kInvoice);
        ASSERT_GE(modals.Opened.size(), 2u);
        EXPECT_NE(modals.Opened[1].find("TfrmTimestamps"), std::string::npos) << modals.Opened[1];
        EXPECT_GT(listed, 1u) << "the hour is listed";
        EXPECT_EQ(shown, (std::vector<std::string>{"Drucken", "stays open"}));
        bool printed = false;
        for (const std::string& o : fOutputs.Outputs) printed = printed || o.rfind("print dialog|", 0) == 0;
        EXPECT_TRUE(printed) << ::testing::PrintToString(fOutputs.Outputs);
    }
}

} // namespace

// "Bearbeiten" of the project dialog's invoice and quote lists: the stored document opens in a window of its own and
// the command is over at once; the window outlives the project dialog, and closing it with changes asks and saves
// them. With "UseModalDialogs" the same command shows the dialog modally, and the program's opener (the open-dialog
// broadcast) shows it modally as before.
TEST_P(LibraryDocuments, StoredDocumentsOpenInWindowsOfTheirOwnUnlessDialogsAreModal) {
    Exec("update invoices set project_nr = :p", THLDBParams::Texts({{"p", Id(21)}}));
    Exec("update quotes set project_nr = :p", THLDBParams::Texts({{"p", Id(21)}}));
    Commit();
    WriteSystem([&](TSysConfiguration& s) {
        s.ModuleActiveInvoice = true;
    });                                       // the project dialog's tabs "Rechnungen" and "Angebote"
    fDialogs->Answer = HLDialogIdFirstCustom; // "Speichern und schließen"
    const struct {
        const char* Name;
        bool Invoice;
        bool ModalSetting;
        bool Opener; // the open-dialog broadcast instead of the list
    } cases[] = {
        {"invoice list", true, false, false},       {"quote list", false, false, false},
        {"invoice list, modal", true, true, false}, {"quote list, modal", false, true, false},
        {"invoice opener", true, false, true},      {"quote opener", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUnstoredSetting([&](TConfiguration& s) { s.UseModalDialogs = c.ModalSetting; });
        fDialogs->Shown.clear();
        const std::string key = c.Invoice ? kInvoice : kQuote;
        const char* const dialogClass = c.Invoice ? "hl::TfrmInvoiceEdit" : "hl::TfrmQuoteEdit";
        std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(false);
        ASSERT_TRUE(project);
        project->show();
        QWidget* tab = c.Invoice ? project->tsInvoices : project->tsQuotes;
        project->pcMain->setCurrentWidget(tab);
        ASSERT_TRUE(c.Invoice ? project->vtvInvoices != nullptr : project->vtvQuotes != nullptr);
        TqdHLCustomTree* tree = c.Invoice ? &project->vtvInvoices->Tree() : &project->vtvQuotes->Tree();
        for (int i = 0; i < 500 && !tree->List().Nodes().Find(key); ++i) QTest::qWait(10);
        ASSERT_TRUE(FocusRow(*tree, key));
        std::vector<std::string> modal;
        TModalScript modals;
        modals.Steps = {[&modal](QWidget& m) {
            modal.push_back(m.metaObject()->className());
            TModalScript::Reject(m);
        }};
        if (c.Opener)
            HLOpenDialogOfItem(project.get(), c.Invoice ? hlitInvoice : hlitQuote, key);
        else if (c.Invoice)
            project->vtvInvoices->Commands()->ExecutePopupmenuCommand(pmciEdit);
        else
            project->vtvQuotes->Commands()->ExecutePopupmenuCommand(pmcqEdit);
        QPointer<QDialog> window;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->metaObject()->className() == std::string(dialogClass))
                window = static_cast<QDialog*>(w);
        if (c.ModalSetting || c.Opener) {
            EXPECT_EQ(modal, std::vector<std::string>{dialogClass});
            EXPECT_FALSE(window);
            continue;
        }
        EXPECT_TRUE(modal.empty()) << ::testing::PrintToString(modal);
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->isModal());
        project.reset(); // the list and its dialog go; the window stays on its own context
        QCoreApplication::processEvents();
        ASSERT_TRUE(window && window->isVisible());
        auto* subject = window->findChild<QLineEdit*>(c.Invoice ? "edInvoicename" : "edQuotename");
        ASSERT_NE(subject, nullptr);
        subject->setFocus();
        subject->selectAll();
        QTest::keyClicks(subject, "Neues Dach");
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window) << "the window frees itself when closed";
        EXPECT_EQ(fDialogs->Shown.size(), 1U);
        EXPECT_EQ(Value(c.Invoice ? "select invoicename from invoices where invoice_nr = :nr"
                                  : "select quotename from quotes where quote_nr = :nr",
                        key),
                  "Neues Dach");
    }
}

// The visible window of the dialog class; null when none shows.
template <class TForm> TForm* VisibleWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TForm*>(w); form && form->isVisible()) return form;
    return nullptr;
}

// "Neu" of the project dialog's invoice and quote lists, the dialog shown modeless: the new document opens in a window
// of its own and the command is over at once; "Speichern & Schließen" stores it, the window goes and the list shows
// the new document.
TEST_P(LibraryDocuments, NewDocumentsOfAModelessListOpenInWindowsOfTheirOwn) {
    WriteSystem([&](TSysConfiguration& s) {
        s.ModuleActiveInvoice = true;
    }); // the project dialog's tabs "Rechnungen" and "Angebote"
    for (const bool invoice : {true, false}) {
        SCOPED_TRACE(invoice ? "invoice" : "quote");
        std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(false);
        ASSERT_TRUE(project);
        project->show();
        project->pcMain->setCurrentWidget(invoice ? project->tsInvoices : project->tsQuotes);
        ASSERT_TRUE(invoice ? project->vtvInvoices != nullptr : project->vtvQuotes != nullptr);
        TqdHLCustomTree& tree = invoice ? project->vtvInvoices->Tree() : project->vtvQuotes->Tree();
        for (int i = 0; i < 500 && !tree.List().IsInitialized(); ++i) QTest::qWait(10);
        TModalScript modals;
        modals.Steps = {[](QWidget& m) { TModalScript::Reject(m); }};
        if (invoice)
            project->vtvInvoices->Commands()->ExecutePopupmenuCommand(pmciNew);
        else
            project->vtvQuotes->Commands()->ExecutePopupmenuCommand(pmcqNew);
        EXPECT_TRUE(modals.Opened.empty()) << ::testing::PrintToString(modals.Opened);
        TfrmDocEdit* window =
            invoice ? static_cast<TfrmDocEdit*>(VisibleWindow<TfrmInvoiceEdit>()) : VisibleWindow<TfrmQuoteEdit>();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isModal());
        const std::string nr = invoice ? static_cast<TfrmInvoiceEdit*>(window)->InvoiceNr()
                                       : static_cast<TfrmQuoteEdit*>(window)->QuoteNr();
        EXPECT_EQ(tree.List().Nodes().Find(nr), nullptr) << "not stored yet";
        auto* subject = window->findChild<QLineEdit*>(invoice ? "edInvoicename" : "edQuotename");
        ASSERT_NE(subject, nullptr);
        subject->setFocus();
        QTest::keyClicks(subject, "Neue Gaube");
        window->chkbxPrintOnClose->setChecked(false);
        const QPointer<QDialog> guard(window);
        window->btnOK->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(guard) << "the window frees itself when closed";
        EXPECT_EQ(Value(invoice ? "select invoicename from invoices where invoice_nr = :nr"
                                : "select quotename from quotes where quote_nr = :nr",
                        nr),
                  "Neue Gaube");
        EXPECT_NE(tree.List().Nodes().Find(nr), nullptr) << "the list heard of the save";
    }
}

// "Rechnung erzeugen" of a quote in a window of its own opens the invoice in a window of its own too. The invoice's
// save finishes and locks the quote, which the quote window then holds as it is now, asking whether to finish it;
// closed, it changes nothing back.
TEST_P(LibraryDocuments, TheInvoiceOfAQuoteWindowOpensInAWindowOfItsOwn) {
    WriteSystem([&](TSysConfiguration& s) { s.ModuleActiveInvoice = true; });
    THLDBParams p = THLDBParams::Texts({{"p", Id(21)},
                                        {"nr", kQuote},
                                        {"item", Id(46)},
                                        {"unit", kHLItemUnitPieceNr},
                                        {"category", kHLItemCategoryTimesNr}});
    p.Add("type", Variant(static_cast<std::int64_t>(hliiElementInvoiceitem)));
    Exec("update quotes set project_nr = :p, state = 1 where quote_nr = :nr", p);
    Exec("insert into quoteitems (quoteitem_nr, quote_nr, itemtext, itemtype, orderpos, quantity, price, total, "
         "vatpercentage, itemunit_nr, itemcategory_nr) values (:item, :nr, 'Dachfenster', :type, 1, 2, 500, 1000, 19, "
         ":unit, :category)",
         p);
    Commit();
    std::unique_ptr<TfrmProjectEdit> project = OpenProjectDialog(false);
    ASSERT_TRUE(project);
    project->show();
    project->pcMain->setCurrentWidget(project->tsQuotes);
    ASSERT_NE(project->vtvQuotes, nullptr);
    TqdHLCustomTree& tree = project->vtvQuotes->Tree();
    for (int i = 0; i < 500 && !tree.List().Nodes().Find(kQuote); ++i) QTest::qWait(10);
    ASSERT_TRUE(FocusRow(tree, kQuote));
    TModalScript modals;
    modals.Steps = {[](QWidget& m) { TModalScript::Reject(m); }};
    project->vtvQuotes->Commands()->ExecutePopupmenuCommand(pmcqEdit);
    const QPointer<TfrmQuoteEdit> quote = VisibleWindow<TfrmQuoteEdit>();
    ASSERT_TRUE(quote);
    for (int i = 0; i < 100 && !quote->btnToInvoice->isEnabled(); ++i) QTest::qWait(10);
    ASSERT_TRUE(quote->btnToInvoice->isEnabled());
    fDialogs->Answer = HLDialogIdFirstCustom; // "&Speichern": the sums of the line go into the quote first
    quote->btnToInvoice->click();
    EXPECT_TRUE(modals.Opened.empty()) << ::testing::PrintToString(modals.Opened);
    const QPointer<TfrmInvoiceEdit> invoice = VisibleWindow<TfrmInvoiceEdit>();
    ASSERT_TRUE(invoice);
    EXPECT_FALSE(invoice->isModal());
    EXPECT_EQ(Value("select state from quotes where quote_nr = :nr", kQuote), "1") << "no invoice stored yet";

    fDialogs->Shown.clear();
    fDialogs->Answer = HLDialogIdNo; // "Wollen Sie das Angebot abschließen?"
    invoice->chkbxPrintOnClose->setChecked(false);
    const std::string invoiceNr = invoice->InvoiceNr();
    invoice->btnOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(invoice);
    EXPECT_EQ(Value("select invoicename from invoices where invoice_nr = :nr", invoiceNr), "Dach");
    const std::vector<std::string> captions = fDialogs->Captions();
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Angebot abschließen"), captions.end())
        << ::testing::PrintToString(captions);
    ASSERT_TRUE(quote && quote->isVisible());
    EXPECT_TRUE(quote->btnLock->isChecked()) << "the quote as the invoice's save left it";
    EXPECT_EQ(quote->cbState->currentText().toStdString(), HLGetQuoteStateText(hlqsFinished));
    fDialogs->Shown.clear();
    quote->close();
    EXPECT_TRUE(fDialogs->Shown.empty()) << "nothing changed: no question";
    EXPECT_EQ(Value("select state from quotes where quote_nr = :nr", kQuote), std::to_string(hlqsFinished));
    EXPECT_EQ(Value("select isreadonly from quotes where quote_nr = :nr", kQuote), "1");
}

INSTANTIATE_TEST_SUITE_P(Kinds, LibraryDocuments, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(patchlevel::KindName(param.param));
                         });

} // namespace hl::test::library
