/*
 * Works the quote dialog as a user would, by typing, clicking and answering questions, and
 * compares the widgets, the presenter's rows and the stored columns. QuoteEditWidget supplies the
 * starting rows and the typing helpers; QuoteFromProject adds a project with sub-projects. Answers
 * to message boxes have to be queued before the click that asks, because the question is answered
 * while the click is still running. Several tests replace program-wide stores or handlers with
 * local objects and put them back at the end, since these would otherwise reach into the next
 * test.
 */
#pragma once
// The quote dialog on a database at the program's level: a new quote typed in (head, a line through the grid) and
// saved, editable in "In Bearbeitung" and locked when first saved as "Angeboten"; the state combo's dates and the rules
// of a saved state change; "Rechnung erzeugen" by rows and state, with the invoice hook and the closing question; the
// delete question of the lines; the opening without the right or without an address; the lines taken from a
// project (at the start of a quote made from a project and by "Neu aus Projekt"); the row commands of the grid; the
// key hints, the reminder bell and the print-on-close check. One test file per kind
// instantiates the suite.
#include "screens/invoices/widgets/FormQuoteEdit.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "platform/HLShellOpen.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/invoices/widgets/tests/FormDocEditFixture.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLIcons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>

namespace hl::test::quoteedit {

using patchlevel::Id;

// Client 5 with contact 6, the recipient in most tests, comes from DocEditFixture. The user starts
// without the rights to see projects, print quotes or add reminders; a test that needs one grants
// it before it builds the dialog.
class QuoteEditWidget : public docedit::DocEditFixture {
protected:
    void SetUp() override {
        // When the shared part could not start the database there is nothing to insert into, so
        // the rest is left out.
        if (!StartSetUp()) return;
        // A client with no address, for the test that opening a quote for it asks first.
        TDataBuilder(C()).Client().Key(Id(8)).Name("Ohne Anschrift").Number(8).Insert();
        // The one stored quote. Its state is "Angeboten" and it has no accepted, declined or due
        // date, so a test can watch these being filled; the stored state also decides whether the
        // next save locks it.
        TDataBuilder(C())
            .Quote(Id(5))
            .Key(Id(30))
            .Name("Angeboten")
            .Set({{"contact_nr", Id(6)},
                  {"quotenumber", "AN-30"},
                  {"quotedate", Variant::FromDateTime(EncodeDate(2026, 1, 15))},
                  {"state", hlqsOffered},
                  {"currency_lcid", 1031}})
            .Insert();
        FinishSetUp({hlrights::ViewQuotes, hlrights::EditQuote, hlrights::NewQuote, hlrights::PricesVisible});
    }
    std::string Value(const std::string& sql, const std::string& nr) {
        THLDBQueryPtr q = HLDBOpenSql(C(), sql, THLDBParams::Texts({{"nr", nr}}), false);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string("<none>");
    }
    // Finds the entry by the state kept as its item data, because the combo's order is not that of
    // the state numbers. The activated signal is sent by hand, since setCurrentIndex does not send
    // it and the dialog reacts to the user's choice.
    static void ChooseState(TfrmQuoteEdit& form, int state) {
        const int index = form.cbState->findData(state);
        form.cbState->setCurrentIndex(index);
        emit form.cbState->activated(index);
    }
    // A new quote on screen with the lines "Dachrinne" and "Fallrohr".
    static void ShowNewQuoteWithTwoLines(TfrmQuoteEdit& form) {
        // The arguments are client, project and contact; the empty project means a quote without
        // one.
        form.NewQuote(Id(5), std::string(), Id(6));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        TypeLine(form, "Dachrinne");
        TypeLine(form, "Fallrohr");
    }
    // A line typed into the grid: text, quantity 2, price 50.
    static void TypeLine(TfrmQuoteEdit& form, const char* text) {
        // The button adds the line and focuses it, and the cells below are found through that
        // focus. Two at 50 each make a line total of 100.
        Button(form, "Neuer Posten")->click();
        TqdHLListCore& core = form.ItemsPage().Core;
        QAbstractItemModel& m = form.ItemsPage().Tree->Model();
        // Looks the node up again for each cell instead of keeping an index, so that a row rebuilt
        // by the previous setData does no harm.
        const auto cell = [&](int column) {
            return form.ItemsPage().Tree->Model().IndexOf(core.Nodes().Find(core.FocusedKey()), column);
        };
        EXPECT_TRUE(m.setData(cell(hliicText), text, Qt::EditRole));
        EXPECT_TRUE(m.setData(cell(hliicQuantity), "2", Qt::EditRole));
        EXPECT_TRUE(m.setData(cell(hliicPrice), "50", Qt::EditRole));
    }
};

TEST_P(QuoteEditWidget, NewQuoteEditableInProgressAndLockedWhenFirstSavedOffered) {
    // Installed before the dialog is built; from here on questions are answered from Answers and
    // recorded in Shown, so that no message box waits for a user.
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmQuoteEdit form(*C(), fUser, Sys());
    form.NewQuote(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Angebot");
    EXPECT_EQ(form.cbRecepient->currentText(), "Kontakt");
    EXPECT_EQ(form.cbState->currentText().toStdString(), HLGetQuoteStateText(hlqsInProgress));
    EXPECT_EQ(form.cbState->itemData(0).toInt(), hlqsInProgress) << "the combo's order starts with 4";
    EXPECT_FALSE(form.btnToInvoice->isEnabled()) << "no rows";
    ASSERT_NE(Button(form, "Neuer Posten"), nullptr);
    TypeLine(form, "Dach decken");
    EXPECT_NE(form.lbTitle->text().toStdString().find("(*)"), std::string::npos);
    EXPECT_TRUE(form.btnSave->isEnabled());

    // Saved in "In Bearbeitung": the subject from the first line, the lines stored, still editable.
    ASSERT_TRUE(form.SaveQuote()) << (dialogs->Shown.empty() ? "" : dialogs->Shown.back());
    const std::string nr = form.QuoteNr();
    EXPECT_EQ(Value("select quotename from quotes where quote_nr = :nr", nr), "Dach decken");
    // Lines with storniert set are cancelled ones, so the condition leaves the live line.
    EXPECT_EQ(Value("select itemtext from quoteitems where quote_nr = :nr and storniert is null", nr), "Dach decken");
    // Compared as Currency and not as text, because database kinds may write 100 with a different
    // number of decimals.
    EXPECT_EQ(Currency::FromDouble(std::stod(Value("select total from quotes where quote_nr = :nr", nr))),
              Currency::FromDouble(100));
    EXPECT_FALSE(form.btnLock->isChecked());
    EXPECT_TRUE(form.edQuotename->isEnabled());
    EXPECT_FALSE(form.btnSave->isEnabled()) << "nothing left to save";

    // Saved again as "Angeboten" from "In Bearbeitung": the lock comes only from a stored "Angeboten".
    ChooseState(form, hlqsOffered);
    ASSERT_TRUE(form.SaveQuote());
    EXPECT_EQ(Value("select isreadonly from quotes where quote_nr = :nr", nr), "0");

    // A new quote saved as "Angeboten" right away: locked, the head and the lines take nothing more.
    TfrmQuoteEdit offered(*C(), fUser, Sys());
    offered.NewQuote(Id(5), std::string(), Id(6));
    // The grid's model takes the line although this dialog is not shown; typing through the model
    // needs no visible window.
    TypeLine(offered, "Schornstein");
    ChooseState(offered, hlqsOffered);
    ASSERT_TRUE(offered.SaveQuote());
    EXPECT_EQ(Value("select isreadonly from quotes where quote_nr = :nr", offered.QuoteNr()), "1");
    EXPECT_TRUE(offered.btnLock->isChecked());
    EXPECT_FALSE(offered.edQuotename->isEnabled());
    EXPECT_FALSE(Button(offered, "Neuer Posten")->isEnabled());
    EXPECT_NE(offered.lbTitle->text().toStdString().find("Angebot ist Schreibgeschützt"), std::string::npos);
}

TEST_P(QuoteEditWidget, StateCombosDatesAndTheSavedDecline) {
    TfrmQuoteEdit form(*C(), fUser, Sys());
    ASSERT_TRUE(form.OpenQuote(Id(30)));
    // Reading the lines must not mark them as changed, or opening a quote would already ask for a
    // save.
    EXPECT_FALSE(form.Presenter().Items.IsModified);
    EXPECT_EQ(form.lbTitle->text(), "Angebot bearbeiten");
    EXPECT_TRUE(form.edDateAccepted->text().isEmpty());
    ChooseState(form, hlqsAccepted);
    EXPECT_EQ(form.edDateAccepted->text().toStdString(), DateToStr(Date())) << "accepted today";
    // The accepted date was filled a moment ago, so the empty field afterwards shows that
    // declining removes it again.
    ChooseState(form, hlqsDeclined);
    EXPECT_TRUE(form.edDateAccepted->text().isEmpty()) << "declined clears it";
    ASSERT_TRUE(form.SaveQuote());
    EXPECT_EQ(Value("select state from quotes where quote_nr = :nr", Id(30)), std::to_string(hlqsDeclined));
    EXPECT_NE(Value("select date_declined from quotes where quote_nr = :nr", Id(30)), "");
    // The quote was stored as "Angeboten" before this save, which is what locks it; compare the
    // quote saved from "In Bearbeitung" above.
    EXPECT_EQ(Value("select isreadonly from quotes where quote_nr = :nr", Id(30)), "1") << "stored as offered";
    EXPECT_FALSE(form.OpenQuote(Id(99))) << "no such quote";
}

TEST_P(QuoteEditWidget, InvoiceFromTheQuoteAndTheQuoteFinished) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    Grant({hlrights::ViewProject});
    TfrmQuoteEdit form(*C(), fUser, Sys());
    std::vector<std::string> asked;
    // Stands in for the invoice dialog: it notes the quote's number and reports by true that an
    // invoice was made. Nothing is written to the quote here, so the finished state checked below
    // comes from the quote dialog itself.
    form.NewInvoiceFromQuote = [&](const std::string& nr) {
        asked.push_back(nr);
        return true;
    };
    form.NewQuote(Id(5), std::string(), Id(6));
    TypeLine(form, "Fenster");
    EXPECT_FALSE(form.btnToInvoice->isEnabled()) << "not while in progress";
    ChooseState(form, hlqsOffered);
    EXPECT_TRUE(form.btnToInvoice->isEnabled());

    dialogs->Answers = {HLDialogIdNo}; // "Zurück" in the save question: nothing made
    form.btnToInvoice->click();
    // The invoice needs a stored quote, so No in the save question stops before the hook is
    // called.
    EXPECT_TRUE(asked.empty());
    // The answers are used in the order of the questions: the first Yes saves the quote, the hook
    // runs, the second Yes finishes the quote.
    dialogs->Answers = {HLDialogIdYes, HLDialogIdYes}; // saved, then "abschließen" answered Yes
    dialogs->ByCustomButton = true;
    form.btnToInvoice->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front(), form.QuoteNr());
    EXPECT_EQ(Value("select state from quotes where quote_nr = :nr", form.QuoteNr()), std::to_string(hlqsFinished));
    EXPECT_EQ(form.cbState->currentText().toStdString(), HLGetQuoteStateText(hlqsFinished));
    // Finishing also fills the accepted date with today, although "Angenommen" was not chosen.
    EXPECT_EQ(form.edDateAccepted->text().toStdString(), DateToStr(Date()));
}

// The invoice's save finishes and locks its quote: the dialog then holds the quote as it is now, so that its next save
// keeps the lock, also when finishing is declined. The question is suppressible: once suppressed with Yes, a second
// invoice finishes the quote without asking.
TEST_P(QuoteEditWidget, AfterTheInvoiceTheDialogHoldsTheQuoteAsTheInvoiceLeftIt) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // Holds the suppressed questions in memory, so the test can set them and leaves nothing behind
    // in the user's settings.
    const auto store = std::make_shared<THLMemoryDialogSettingsStore>();
    HLSetDialogSettingsStore(store);
    TfrmQuoteEdit form(*C(), fUser, Sys());
    // Plays the invoice's save: it sets the finished state and the lock directly in the table,
    // behind the open dialog, which then has to read them.
    form.NewInvoiceFromQuote = [&](const std::string& nr) {
        THLDBParams p;
        p.Add("state", Variant(static_cast<int>(hlqsFinished)));
        p.Add("nr", Variant(nr));
        Exec("update quotes set state = :state, isreadonly = 1 where quote_nr = :nr", p);
        return true;
    };
    form.NewQuote(Id(5), std::string(), Id(6));
    TypeLine(form, "Fenster");
    ChooseState(form, hlqsOffered);
    dialogs->ByCustomButton = true;
    dialogs->Answers = {HLDialogIdYes, HLDialogIdNo}; // saved first, then "abschließen" answered No
    form.btnToInvoice->click();
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_NE(dialogs->Shown.back().find("Wollen Sie das Angebot abschließen?"), std::string::npos);
    EXPECT_TRUE(form.btnLock->isChecked());
    EXPECT_EQ(form.cbState->currentText().toStdString(), HLGetQuoteStateText(hlqsFinished));
    // The state and the lock were taken over from the table, so they do not count as changes made
    // in the dialog.
    EXPECT_FALSE(form.Presenter().IsModified());
    // This save would write the old state and no lock back if the dialog still held the quote as
    // it was before the invoice.
    ASSERT_TRUE(form.SaveQuote());
    EXPECT_EQ(Value("select isreadonly from quotes where quote_nr = :nr", form.QuoteNr()), "1");
    EXPECT_EQ(Value("select state from quotes where quote_nr = :nr", form.QuoteNr()), std::to_string(hlqsFinished));
    // Finishing was declined, so the accepted date stays empty even though the invoice had set the
    // finished state.
    EXPECT_EQ(Value("select count(*) from quotes where quote_nr = :nr and date_accepted is null", form.QuoteNr()), "1");

    // The id under which the closing question is suppressed. The first entry says that it is not
    // to be shown, the second which button then counts as pressed; it has to be the id the dialog
    // itself uses.
    const std::string id = "{CA9147D0-752B-4A57-9B57-C0CC5908A2DB}";
    store->WriteBool("DontShowGUIDS", id, true);
    store->WriteInteger("DontShowButtons", id, HLDialogIdYes);
    dialogs->Shown.clear();
    // Runs the hook a second time with no answers left in the queue. Shown stays empty, and the
    // stored Yes now fills the accepted date that was missing before.
    form.ConvertToInvoice();
    EXPECT_TRUE(dialogs->Shown.empty()) << ::testing::PrintToString(dialogs->Shown);
    EXPECT_EQ(form.edDateAccepted->text().toStdString(), DateToStr(Date()));
    EXPECT_EQ(Value("select count(*) from quotes where quote_nr = :nr and date_accepted is null", form.QuoteNr()), "0");
    EXPECT_EQ(Value("select isreadonly from quotes where quote_nr = :nr", form.QuoteNr()), "1");
    // The store is program-wide; without this the suppressed question would stay silent in later
    // tests.
    HLSetDialogSettingsStore(nullptr);
}

// A quote window changed while its invoice (a window of its own) was open keeps the changes when the invoice is
// stored: it takes the finished state and the lock, and its save stores them with the changes.
TEST_P(QuoteEditWidget, AQuoteChangedWhileItsInvoiceWasOpenKeepsTheChanges) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmQuoteEdit form(*C(), fUser, Sys());
    form.NewQuote(Id(5), std::string(), Id(6));
    TypeLine(form, "Fenster");
    // Saved first, so that the quote has a row for the update below to change and the new subject
    // is the one unsaved change.
    ASSERT_TRUE(form.SaveQuote());
    form.edQuotename->setText("Fenster neu");
    THLDBParams p;
    p.Add("state", Variant(static_cast<int>(hlqsFinished)));
    p.Add("nr", Variant(form.QuoteNr()));
    Exec("update quotes set state = :state, isreadonly = 1 where quote_nr = :nr", p); // the invoice's save
    dialogs->ByCustomButton = true;
    dialogs->Answers = {HLDialogIdNo}; // "Wollen Sie das Angebot abschließen?"
    // Called as after the invoice's save. It has to merge two sides: the state and lock from the
    // table, the subject from the form.
    form.QuoteInvoiced();
    EXPECT_EQ(form.edQuotename->text().toStdString(), "Fenster neu");
    EXPECT_TRUE(form.btnLock->isChecked());
    EXPECT_EQ(form.cbState->currentText().toStdString(), HLGetQuoteStateText(hlqsFinished));
    // One save writes both sides. Had the state not been taken over, this would put "In
    // Bearbeitung" back over the finished state.
    ASSERT_TRUE(form.SaveQuote());
    EXPECT_EQ(Value("select quotename from quotes where quote_nr = :nr", form.QuoteNr()), "Fenster neu");
    EXPECT_EQ(Value("select state from quotes where quote_nr = :nr", form.QuoteNr()), std::to_string(hlqsFinished));
    EXPECT_EQ(Value("select isreadonly from quotes where quote_nr = :nr", form.QuoteNr()), "1");
}

TEST_P(QuoteEditWidget, ProjectStructureFromTheQuote) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmQuoteEdit form(*C(), fUser, Sys());
    std::vector<std::string> opened;
    // The hook receives the number of the new project, which the test uses to read the project's
    // row.
    form.EditProject = [&](const std::string& nr) { opened.push_back(nr); };
    form.NewQuote(Id(5), std::string(), Id(6));
    EXPECT_FALSE(form.btnToProject->isEnabled()) << "no rows";
    TypeLine(form, "Gaube");
    EXPECT_TRUE(form.btnToProject->isEnabled()) << "in progress, with rows";
    ChooseState(form, hlqsAccepted);
    EXPECT_FALSE(form.btnToProject->isEnabled()) << "not once accepted";
    // Back to a state in which the command is offered; the test has now seen it on in progress,
    // off when accepted and on again when offered.
    ChooseState(form, hlqsOffered);
    dialogs->ByCustomButton = true;
    // The project is made from a stored quote, so the question about saving comes before it; one
    // Yes is enough, and the hook then runs once.
    dialogs->Answers = {HLDialogIdYes}; // saved first
    form.btnToProject->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(Value("select client_nr from projects where project_nr = :nr", opened.front()), Id(5));
}

TEST_P(QuoteEditWidget, LinesDeletedAfterTheQuestion) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmQuoteEdit form(*C(), fUser, Sys());
    form.NewQuote(Id(5), std::string(), Id(6));
    TypeLine(form, "Rinne");
    // The same click is tried with No and then with Yes, so the count goes from 1 to 1 to 0. The
    // answers are queued again because the first one is used up.
    dialogs->Answers = {HLDialogIdNo};
    Button(form, "Löschen")->click();
    ASSERT_FALSE(dialogs->Shown.empty());
    EXPECT_NE(dialogs->Shown.back().find("Wollen Sie den Angebotsposten"), std::string::npos) << dialogs->Shown.back();
    EXPECT_EQ(form.Presenter().Items.Count(), 1);
    dialogs->Answers = {HLDialogIdYes};
    Button(form, "Löschen")->click();
    EXPECT_EQ(form.Presenter().Items.Count(), 0);
}

TEST_P(QuoteEditWidget, OpeningNeedsTheRightAndAnAddress) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    std::string nr;
    LogIn({hlrights::ViewInvoices}); // editing quotes would imply viewing them
    EXPECT_FALSE(HLShowQuoteEdit(nullptr, *C(), fUser, Sys(), nr, Id(5), std::string()));
    LogIn(fRights);
    // Checked after logging in again but before the next call, so an empty list speaks for the
    // refused call alone.
    EXPECT_TRUE(dialogs->Shown.empty()) << "nothing shown without the right";
    dialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(HLShowQuoteEdit(nullptr, *C(), fUser, Sys(), nr, Id(8), std::string()));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_NE(dialogs->Shown.front().find("noch keine Anschrift"), std::string::npos);
    // The number would be filled by a stored quote; after a refused opening it is still empty.
    EXPECT_TRUE(nr.empty());

    // Without a client one is asked for; cancelled, nothing opens; the chosen one is checked for its address.
    std::vector<std::string> asked;
    // The picker below captures this by reference: empty it plays a cancelled choice, and setting
    // it to client 8 later changes the answer without a new picker.
    std::optional<std::string> chosen;
    HLSetDocClientPicker([&](const std::string& caption) {
        asked.push_back(caption);
        return chosen;
    });
    dialogs->Shown.clear();
    EXPECT_FALSE(HLShowQuoteEdit(nullptr, *C(), fUser, Sys(), nr, std::string(), std::string()));
    EXPECT_EQ(asked, std::vector<std::string>{"Angebotsempfänger wählen"});
    // Cancelling the client choice ends the opening quietly, before the address is looked at.
    EXPECT_TRUE(dialogs->Shown.empty());
    chosen = Id(8);
    dialogs->Answers = {HLDialogIdNo};
    EXPECT_FALSE(HLShowQuoteEdit(nullptr, *C(), fUser, Sys(), nr, std::string(), std::string()));
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_NE(dialogs->Shown.front().find("noch keine Anschrift"), std::string::npos);
    // The picker refers to local variables of this test, so it has to be taken out before they go.
    HLSetDocClientPicker(nullptr);
}

TEST_P(QuoteEditWidget, TemplateAndUserFieldsStored) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    ASSERT_TRUE(HLWriteUserdefFields({"Vertrieb"}, "userfields_quotes", *C()));
    QTemporaryDir reports;
    // A failed ASSERT in a helper ends the helper and not the test, which is why the call is
    // wrapped. HL_INVOICE.json is among the files to show that the quote's combo leaves it out.
    ASSERT_NO_FATAL_FAILURE(
        docedit::WriteTemplates(reports, {"HL_QUOTE.json", "ANGEBOT_KURZ.json", "HL_INVOICE.json"}));
    WriteSystem([&](TSysConfiguration& s) {
        s.ReportPath = reports.path().toStdString();
        s.quote_template = "HL_QUOTE";
    });
    TfrmQuoteEdit form(*C(), fUser, Sys());
    // Checks that the dialog was built without a message about the templates.
    EXPECT_TRUE(dialogs->Shown.empty()) << testing::PrintToString(dialogs->Shown);
    form.NewQuote(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_NO_FATAL_FAILURE(
        docedit::ExpectTemplatesAndUserFieldPage(form, "the quote templates only", "HL_QUOTE", "Vertrieb"));
    // The fields count from zero and the columns from one: edUserdefined[0] is stored in
    // userdefined1.
    QTest::keyClicks(form.edUserdefined[0], "Nord");
    const int kurz = form.cbTemplates->findText("ANGEBOT_KURZ");
    form.cbTemplates->setCurrentIndex(kurz);
    // The choice of a template reaches the dialog through activated, which setCurrentIndex does
    // not send.
    emit form.cbTemplates->activated(kurz);
    TypeLine(form, "Fenster");
    ASSERT_TRUE(form.SaveQuote()) << testing::PrintToString(dialogs->Shown);
    EXPECT_EQ(Value("select templatename from quotes where quote_nr = :nr", form.QuoteNr()), "ANGEBOT_KURZ");
    EXPECT_EQ(Value("select userdefined1 from quotes where quote_nr = :nr", form.QuoteNr()), "Nord");
}

TEST_P(QuoteEditWidget, ClientAndProjectOpenedFromTheHead) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    WriteSystem([](TSysConfiguration& s) { s.quote_template.clear(); }); // no template to start with
    TfrmQuoteEdit form(*C(), fUser, Sys());
    std::vector<std::string> opened;
    // Returning true means that the client was edited, after which the dialog reads the recipient
    // again; the combo has to come back with the same contact.
    form.EditClient = [&](const std::string& nr) {
        opened.push_back("client " + nr);
        return true;
    };
    form.EditProject = [&](const std::string& nr) { opened.push_back("project " + nr); };
    form.NewQuote(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.btnOpenClient->isEnabled());
    EXPECT_FALSE(form.btnOpenProject->isEnabled()) << "no project";
    EXPECT_FALSE(form.btnEditTemplate->isEnabled()) << "no template chosen";
    QTest::mouseClick(form.btnOpenClient, Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<std::string>{"client " + Id(5)});
    EXPECT_EQ(form.cbRecepient->currentText(), "Kontakt") << "the recipient read again";
    // Ctrl+Enter closes the dialog, and with the box checked closing would go on to print.
    form.chkbxPrintOnClose->setChecked(false);
    QTest::keyClick(form.edQuotename, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form.result(), QDialog::Accepted) << "Strg+Enter saves and closes";
    // The quote is stored although it has no line; saving does not depend on rows.
    EXPECT_EQ(Value("select quote_nr from quotes where quote_nr = :nr", form.QuoteNr()), form.QuoteNr());
}

TEST_P(QuoteEditWidget, DeliveryTermsUsedLastAreOffered) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TqdMemIniFile store;
    // The store is program-wide and the new one is local, so the old one is kept here and put back
    // in the last line of the test.
    TqdMemIniFile* before = HLUserParamStore();
    SetHLUserParamStore(&store);
    {
        TfrmQuoteEdit form(*C(), fUser, Sys());
        form.NewQuote(Id(5), std::string(), Id(6));
        form.chkbxPrintOnClose->setChecked(false);
        QTest::keyClicks(form.cbDeliveryTerms->lineEdit(), "4 Wochen ab Auftrag");
        TypeLine(form, "Gerüst");
        ASSERT_TRUE(form.SaveQuote()) << testing::PrintToString(dialogs->Shown);
    }
    TfrmQuoteEdit next(*C(), fUser, Sys());
    next.NewQuote(Id(5), std::string(), Id(6));
    EXPECT_GE(next.cbDeliveryTerms->findText("4 Wochen ab Auftrag"), 0) << "offered in the next quote";
    SetHLUserParamStore(before);
}

TEST_P(QuoteEditWidget, CatalogueItemTakenIntoALineKeepsTheLine) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // The item's values differ from those of a typed line, so it shows which are taken over: text
    // and price come from the item, the quantity 3.7 arrives cut to 3 and not rounded to 4, and
    // the item's VAT rate of 7 gives way to the line's 19.
    TDataBuilder(C())
        .Row("catalogitems", "catalogitem_nr")
        .Key(Id(70))
        .Set({{"itemname", "Ziegel"},
              {"itemnumber", 4711},
              {"itemunit_nr", kHLItemUnitHoursNr},
              {"itemcategory_nr", kHLItemCategoryTimesNr},
              {"price_accountable", Variant(Currency::FromInt(12))},
              {"quantity", 3.7},
              {"vatpercentage", 7},
              {"comment", "rot"}})
        .Insert();
    Commit();
    TfrmQuoteEdit form(*C(), fUser, Sys());
    form.NewQuote(Id(5), std::string(), Id(6));
    TypeLine(form, "Dach");
    ASSERT_TRUE(form.SaveQuote()) << testing::PrintToString(dialogs->Shown);
    TqdDocItemsPage& page = form.ItemsPage();
    // The key is kept to show that the catalogue item changes this line in place; a replaced line
    // would carry another number.
    const std::string line = form.Presenter().Items.Rows[0].invoiceitem_nr;
    page.Core.SetFocusedKey(line);
    QAbstractItemModel& m = page.Tree->Model();
    // Typing the number into the catalogue column is enough for the dialog to find the item and
    // fill the line.
    ASSERT_TRUE(
        m.setData(page.Tree->Model().IndexOf(page.Core.Nodes().Find(line), hliicCatalogNumber), "4711", Qt::EditRole));
    const TInvoiceItemRec& r = form.Presenter().Items.Rows[0];
    EXPECT_EQ(r.invoiceitem_nr, line) << "the same line, not a new one";
    EXPECT_EQ(r.invoiceitemname, "Ziegel");
    EXPECT_EQ(r.price, Currency::FromInt(12));
    EXPECT_DOUBLE_EQ(r.quantity, 3) << "a whole number";
    EXPECT_DOUBLE_EQ(r.vatpercentage, 19) << "the line's VAT rate stays";
    ASSERT_TRUE(form.SaveQuote()) << testing::PrintToString(dialogs->Shown);
    // One live row after the second save: the line was updated and not cancelled and inserted
    // anew.
    EXPECT_EQ(Value("select count(*) from quoteitems where quote_nr = :nr and storniert is null", form.QuoteNr()), "1");

    // F3 picks the item for the focused line.
    std::vector<std::string> presets;
    // Stands in for the catalogue window: it notes which item it was opened on and returns item 70
    // as chosen.
    page.PickCatalogItem = [&](const std::string& preset) -> std::optional<std::string> {
        presets.push_back(preset);
        return Id(70);
    };
    // The text is changed first, so that "Ziegel" at the end can come only from the pick.
    m.setData(page.Tree->Model().IndexOf(page.Core.Nodes().Find(line), hliicText), "anders", Qt::EditRole);
    page.Core.SetFocusedKey(line);
    ASSERT_TRUE(page.PickCatalogItemForFocused());
    EXPECT_EQ(presets, std::vector<std::string>{Id(70)}) << "preset with the line's item";
    EXPECT_EQ(form.Presenter().Items.Rows[0].invoiceitemname, "Ziegel");
}

// The lines of a project: flat rate, hours at the project's own unit, a 15-minute unit; a sub-project that is not
// billable is left out; a main project with sub-projects gives the subject, one without them its own line.
class QuoteFromProject : public QuoteEditWidget {
protected:
    void SetUp() override {
        QuoteEditWidget::SetUp();
        // The base SetUp may have stopped early, and returning there does not stop this function;
        // without the check the builder would work on a missing database.
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder d(C());
        d.Project(Id(5)).Key(Id(40)).Main().Name("Haus").Insert();
        // Shares what the sub-projects have in common; the order number fixes the sequence in
        // which their lines are expected.
        const auto sub = [&](int key, const char* name, int order) {
            return d.Project(Id(5)).Key(Id(key)).Parent(Id(40)).Name(name).Set("subprojectorder", order);
        };
        sub(41, "Pauschal", 1).Set({{"flatrateprice", Variant(Currency::FromInt(500))}, {"accountmode", 1}}).Insert();
        // 90 minutes at a unit of 60 give 1,5 hours, and 1,5 * 80 makes 120.
        sub(42, "Stunden", 2)
            .Set({{"minutesestimated", 90},
                  {"billingunit", 60},
                  {"priceperbillingunit", Variant(Currency::FromInt(80))},
                  {"getpricefrom", 0}})
            .Insert();
        // The same 90 minutes at a unit of 15 give 6 units, and 6 * 20 makes 120 again, so the
        // unit changes the quantity and the text but not the sum.
        sub(43, "Viertel", 3)
            .Set({{"minutesestimated", 90},
                  {"billingunit", 15},
                  {"priceperbillingunit", Variant(Currency::FromInt(20))},
                  {"getpricefrom", 0}})
            .Insert();
        // This one is not billable and has to be missing from the expected lines.
        sub(44, "Intern", 4).Set("accountmode", 0).Insert();
        // Has no sub-projects and no billing unit of its own; its 60 minutes come out as 1 hour at
        // 100.
        d.Project(Id(5))
            .Key(Id(45))
            .Main()
            .Name("Solo")
            .Set({{"minutesestimated", 60}, {"priceperbillingunit", Variant(Currency::FromInt(100))}})
            .Insert();
        // Rows added after the base SetUp are committed here, before a dialog reads them.
        Commit();
    }
    // Text, quantity, unit, price and category of the live lines, one text each.
    static std::vector<std::string> Lines(TfrmQuoteEdit& form) {
        std::vector<std::string> lines;
        // Rows also holds entries that are not live items, so these are passed over. A line
        // without a unit shows two blanks before the asterisk, as in "Pauschal 1  * 500,00".
        for (const TInvoiceItemRec& r : form.Presenter().Items.Rows)
            if (r.IsLiveItem())
                lines.push_back(r.invoiceitemname + " " + FormatFloat("0.##", r.quantity) + " " + r.itemunitname +
                                " * " + FormatFloat("0.00", r.price.ToDouble()) + " = " +
                                FormatFloat("0.00", r.total.ToDouble()) + " " + r.itemcategoryname);
        return lines;
    }
};

TEST_P(QuoteFromProject, NewFromProjectTakesClientAndLinesWhenShown) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmQuoteEdit form(*C(), fUser, Sys());
    // Client and contact are left empty so that they have to come from project 40; the last
    // argument asks for the project's lines to be taken at the start.
    form.NewQuote(std::string(), Id(40), std::string(), true);
    EXPECT_TRUE(form.StartFromProjectPending());
    EXPECT_TRUE(form.Presenter().Items.Rows.empty() || Lines(form).empty()) << "nothing before the dialog is shown";
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The lines are taken from the event loop after the dialog appears, so the test waits for the
    // pending flag instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.StartFromProjectPending(); }));
    EXPECT_EQ(Lines(form), (std::vector<std::string>{"Pauschal 1  * 500,00 = 500,00 Pauschalen",
                                                     "Stunden 1,5 Std. * 80,00 = 120,00 Zeiten",
                                                     "Viertel 6 15 min * 20,00 = 120,00 Zeiten"}));
    EXPECT_EQ(form.lbClient->text(), "Kunde") << "the client of the project";
    EXPECT_EQ(form.cbRecepient->currentText(), "Kontakt");
    EXPECT_EQ(form.lbProject->text(), "Haus");
    EXPECT_EQ(form.edQuotename->text(), "Haus") << "the main project's name";
    ASSERT_TRUE(form.SaveQuote()) << testing::PrintToString(dialogs->Shown);
    EXPECT_EQ(Value("select client_nr from quotes where quote_nr = :nr", form.QuoteNr()), Id(5));
    EXPECT_EQ(Value("select project_nr from quotes where quote_nr = :nr", form.QuoteNr()), Id(40));
    // Three of the four sub-projects are stored; "Intern" is left out.
    EXPECT_EQ(Value("select count(*) from quoteitems where quote_nr = :nr and storniert is null", form.QuoteNr()), "3");
}

TEST_P(QuoteFromProject, NewFromProjectEntryAsksForTheProject) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    Grant({hlrights::ViewProject});
    TfrmQuoteEdit form(*C(), fUser, Sys());
    std::vector<std::string> asked;
    std::optional<std::string> answer;
    // Stands in for the project choice. It returns answer, captured by reference, so the first
    // trigger is cancelled and the second one chooses project 45.
    form.SelectProject = [&](const std::string& client) {
        asked.push_back(client);
        return answer;
    };
    form.NewQuote(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QAction* entry = form.btnNewItems->menu()->findChild<QAction*>("actFromProject");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled()) << "with the rights to see projects and to make quotes";
    entry->trigger(); // cancelled
    EXPECT_EQ(asked, std::vector<std::string>{Id(5)}) << "preset with the quote's client";
    EXPECT_TRUE(Lines(form).empty());
    answer = Id(45);
    entry->trigger();
    EXPECT_EQ(Lines(form), std::vector<std::string>{"Solo 1 Std. * 100,00 = 100,00 Zeiten"}) << "the project itself";
    EXPECT_EQ(form.edQuotename->text(), "Solo");

    // Without the right to see prices: no flat rate, hours at 0.
    Withdraw({hlrights::PricesVisible});
    // A second dialog is built after the right is withdrawn; the first one was opened with prices.
    TfrmQuoteEdit plain(*C(), fUser, Sys());
    plain.NewQuote(Id(5), std::string(), Id(6));
    ASSERT_TRUE(plain.AddFromProject(Id(40)));
    // Without prices the lines are plain hours: "Viertel" turns from 6 units into 90 / 60 = 1,5
    // hours, and "Pauschal", which has no estimated minutes, gets 0.
    EXPECT_EQ(Lines(plain),
              (std::vector<std::string>{"Pauschal 0 Std. * 0,00 = 0,00 Zeiten", "Stunden 1,5 Std. * 0,00 = 0,00 Zeiten",
                                        "Viertel 1,5 Std. * 0,00 = 0,00 Zeiten"}));
}

TEST_P(QuoteEditWidget, RowCommandsOfTheGrid) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmQuoteEdit form(*C(), fUser, Sys());
    form.NewQuote(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The text holds a backslash and the letter r as two characters, not a line break; the subject
    // taken from it below has to lose the pair and read "Ziegelrot".
    TypeLine(form, "Ziegel\\rrot");
    EXPECT_EQ(MoveButtons(form),
              (std::vector<std::pair<std::string, std::string>>{{"Nach Unten", "Angebotsposten nach Unten schieben"},
                                                                {"Nach Oben", "Angebotsposten nach Oben schieben"}}));
    TqdDocItemsPage& page = form.ItemsPage();
    // The list is static so that the returned pointer still holds after the call. The next call
    // builds the menu anew, so a pointer must not be kept across two calls.
    const auto entry = [&](const std::string& caption) -> const THLMenuItem* {
        static THLMenuItems items;
        items = page.Core.BuildContextMenu();
        for (const THLMenuItem& i : items)
            if (i.Caption == caption) return &i;
        return nullptr;
    };
    ASSERT_NE(entry("Angebotsposten duplizieren"), nullptr);
    EXPECT_TRUE(entry("Angebotsposten duplizieren")->Enabled);
    EXPECT_FALSE(entry("Angebotsposten zusammenfassen")->Enabled) << "one line selected";
    EXPECT_EQ(entry("Kommentar zu Angebotsposten bearbeiten")->Shortcut, "Ctrl+K");
    // The entries' pictures.
    for (const auto& [caption, image] : std::vector<std::pair<std::string, int>>{{"&Löschen", 1},
                                                                                 {"Nach Oben", 21},
                                                                                 {"Nach Unten", 22},
                                                                                 {"Angebotsposten duplizieren", 43},
                                                                                 {"Angebotsposten zusammenfassen", 118},
                                                                                 {"Einfügen", 0}}) {
        ASSERT_NE(entry(caption), nullptr) << caption;
        EXPECT_EQ(entry(caption)->ImageIndex, image) << caption;
    }

    // Its text into the empty subject, without the backslash-r pairs.
    page.Core.ExecuteCommand(entry("Bezeichnung in Angebotsbetreff übernehmen")->Command);
    EXPECT_EQ(form.edQuotename->text(), "Ziegelrot");

    // Duplicated under the name typed, with the position label and the comment but no comment row; merged with
    // the copy after the question.
    form.Presenter().Items.Rows[0].itemposnumber = "A1";
    HLInvoiceItemSetComment(form.Presenter().Items, form.Presenter().Items.Rows[0].invoiceitem_nr, "gebrannt");
    // The duplicate command asks for a name; these two lines make the input box return "Ziegel
    // blau".
    dialogs->ScriptInput = true;
    dialogs->InputText = "Ziegel blau";
    page.Core.ExecuteCommand(entry("Angebotsposten duplizieren")->Command);
    ASSERT_FALSE(dialogs->Shown.empty());
    // Shown joins title, prompt and preset with bars. The preset is the old text with " - Kopie",
    // and here the backslash pair is kept.
    EXPECT_NE(dialogs->Shown.back().find("Duplizieren|Neuer Name|Ziegel\\rrot - Kopie"), std::string::npos)
        << dialogs->Shown.back();
    ASSERT_EQ(form.Presenter().Items.Count(), 2);
    EXPECT_EQ(form.Presenter().Items.Rows[1].invoiceitemname, "Ziegel blau") << "right after the source";
    EXPECT_EQ(form.Presenter().Items.Rows[1].itemposnumber, "A1");
    EXPECT_EQ(form.Presenter().Items.Rows[1].nodecomment, "gebrannt");
    EXPECT_TRUE(form.Presenter().Items.Rows[1].Children.empty()) << "no comment row";
    // Merging needs more than one selected line, so the item rows are selected and the comment
    // rows passed over.
    for (const THLTreeNode* n : page.Core.Nodes().All())
        if (n->Kind == THLInvoiceItemListBinding::KindItem) page.Core.SetNodeState(*n, true, false);
    dialogs->Answers = {HLDialogIdYes};
    page.Core.ExecuteCommand(entry("Angebotsposten zusammenfassen")->Command);
    EXPECT_NE(dialogs->Shown.back().find("2 gewählten Angebotsposten zu einem Posten mit Menge 4,00"),
              std::string::npos)
        << dialogs->Shown.back();
    ASSERT_EQ(form.Presenter().Items.Count(), 1);
    // The source and its copy have quantity 2 each, so the merged line has 4, as the question
    // announced.
    EXPECT_DOUBLE_EQ(form.Presenter().Items.Rows[0].quantity, 4);
    // "Einfügen" holds the new-line entries, each run as a command.
    ASSERT_NE(entry("Einfügen"), nullptr);
    std::vector<std::string> inserts;
    int separator = -1;
    for (const THLMenuItem& i : entry("Einfügen")->Items) {
        // The caption may carry its shortcut after a tab; the part before it is kept, and a
        // caption without a tab stays whole.
        if (!i.IsSeparator()) inserts.push_back(i.Caption.substr(0, i.Caption.find('\t')));
        if (i.Caption == "Trennlinie") separator = i.Command;
    }
    EXPECT_EQ(inserts,
              (std::vector<std::string>{"Freien Angebotsposten hinzufügen", "Posten aus Leistungskatalog hinzufügen",
                                        "Neu aus Projekt", "Überschrift", "Zwischensumme", "Freitext", "Trennlinie",
                                        "Seitenumbruch"}));
    // Counted on Rows and not with Count(), because the separator is a row of the list but not a
    // priced line.
    const int before = static_cast<int>(form.Presenter().Items.Rows.size());
    page.Core.ExecuteCommand(separator);
    EXPECT_EQ(static_cast<int>(form.Presenter().Items.Rows.size()), before + 1) << "a separator added";
}

// The line page's tool bar: the outputs first, then the view and row operations, delete and the new lines last; the
// new-line entries with their pictures, in the drop-down and in the context menu's "Einfügen".
TEST_P(QuoteEditWidget, ToolbarOrderAndThePicturesOfTheNewLines) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // The print button depends on this right; without it "Drucken" would be missing from the
    // expected captions.
    Grant({hlrights::PrintQuotes});
    TfrmQuoteEdit form(*C(), fUser, Sys());
    form.NewQuote(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(ToolbarCaptions(form),
              (std::vector<std::string>{"Drucken", "Per E-Mail", "PDF-Export", "Vorschau", "Nach Unten", "Nach Oben",
                                        "Gruppierung", "Löschen", "Neu"}));
    const TqdImageList* images = GetButtonImages(false);
    ASSERT_NE(images, nullptr);
    // QIcon has no comparison, so both icons are drawn at 16 by 16 and their pixels compared.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    // The expected entries in menu order with their index in the image list; -1 stands for an
    // entry without a picture.
    const std::vector<std::pair<std::string, int>> pictures{{"Freien Angebotsposten hinzufügen", 0},
                                                            {"Posten aus Leistungskatalog hinzufügen", 37},
                                                            {"Neu aus Projekt", 38},
                                                            {"Überschrift", -1},
                                                            {"Zwischensumme", -1},
                                                            {"Freitext", -1},
                                                            {"Trennlinie", -1},
                                                            {"Seitenumbruch", -1}};
    std::vector<std::string> captions;
    for (const QAction* a : form.btnNewItems->menu()->actions()) {
        if (a->isSeparator()) continue;
        const std::string caption = a->text().toStdString().substr(0, a->text().toStdString().find('\t'));
        captions.push_back(caption);
        const auto expected =
            std::find_if(pictures.begin(), pictures.end(), [&](const auto& p) { return p.first == caption; });
        ASSERT_NE(expected, pictures.end()) << caption;
        if (expected->second < 0)
            EXPECT_TRUE(a->icon().isNull()) << caption;
        else
            EXPECT_EQ(picture(a->icon()), picture(images->Icon(expected->second))) << caption;
    }
    // The loop proves that the entries found are known ones; the equal count shows that none is
    // missing.
    EXPECT_EQ(captions.size(), pictures.size());
    THLMenuItems items = form.ItemsPage().Core.BuildContextMenu();
    std::vector<std::pair<std::string, int>> inserts;
    for (const THLMenuItem& item : items)
        if (item.Caption == "Einfügen")
            for (const THLMenuItem& i : item.Items)
                if (!i.IsSeparator()) inserts.emplace_back(i.Caption.substr(0, i.Caption.find('\t')), i.ImageIndex);
    // The context menu is compared as a whole, so the order, the captions and the image numbers
    // have to match, including -1 for no picture.
    EXPECT_EQ(inserts, pictures);
}

// The tool bar's row buttons follow the focused line: the first one moves only down, the last one only up, and
// "Löschen" needs a focused line; F3 picks a catalogue item only from the line's catalogue number or text.
TEST_P(QuoteEditWidget, RowButtonsAndF3FollowTheFocusedCell) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmQuoteEdit form(*C(), fUser, Sys());
    ShowNewQuoteWithTwoLines(form);
    TqdDocItemsPage& page = form.ItemsPage();
    ASSERT_EQ(form.Presenter().Items.Count(), 2);
    const std::string first = form.Presenter().Items.Rows[0].invoiceitem_nr;
    const std::string last = form.Presenter().Items.Rows[1].invoiceitem_nr;
    TqdHLTreeView* view = page.Tree->View();
    // Moves the current cell through the view, the way a click does, so that the page hears of the
    // change by the view's own signals.
    const auto focus = [&](const std::string& key, int column) {
        view->setCurrentIndex(page.Tree->Model().IndexOf(page.Core.Nodes().Find(key), column));
    };
    // The order in the vectors below is up, down, delete.
    const auto buttons = [&] {
        return std::vector<bool>{Button(form, "Nach Oben")->isEnabled(), Button(form, "Nach Unten")->isEnabled(),
                                 Button(form, "Löschen")->isEnabled()};
    };
    focus(first, hliicText);
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, true})) << "the first line";
    focus(last, hliicText);
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, true})) << "the last line";
    // The focus is kept in two places, the core's key and the view's current index; both are
    // cleared to get a grid without a focused line.
    page.Core.SetFocusedKey(std::string());
    view->setCurrentIndex(QModelIndex());
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, false})) << "no focused line";

    // The context menu's "&Löschen" stays in the menu, enabled with a focused line only.
    const auto deleteEntry = [&] {
        for (const THLMenuItem& i : page.Core.BuildContextMenu())
            if (i.Caption == "&Löschen") return std::pair<bool, bool>{i.Visible, i.Enabled};
        return std::pair<bool, bool>{false, false};
    };
    EXPECT_EQ(deleteEntry(), (std::pair<bool, bool>{true, false}));
    focus(first, hliicQuantity);
    EXPECT_EQ(deleteEntry(), (std::pair<bool, bool>{true, true}));

    int picked = 0;
    // Counts the calls and returns nothing, as if the choice were cancelled, so the line stays the
    // same for the next column.
    page.PickCatalogItem = [&](const std::string&) -> std::optional<std::string> {
        ++picked;
        return std::nullopt;
    };
    QShortcut* f3 = nullptr;
    // The shortcut has no name to look it up by, so it is found among the tree's children by its
    // key.
    for (QShortcut* s : page.Tree->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_F3)) f3 = s;
    ASSERT_NE(f3, nullptr);
    const struct {
        int Column;
        int Picked;
    } cases[] = {{hliicQuantity, 0}, {hliicPrice, 0}, {hliicCatalogNumber, 1}, {hliicText, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Column);
        picked = 0;
        focus(first, c.Column);
        // Sent directly, because a pressed key reaches a shortcut only when its window is active,
        // which a test run cannot rely on.
        emit f3->activated();
        EXPECT_EQ(picked, c.Picked);
    }
}

// A number typed wrong shows its message and opens the cell again; the message stays while the cell keeps the focus
// and goes when the focus moves to another row or the lines are read again.
TEST_P(QuoteEditWidget, ARefusedNumbersMessageGoesWithTheFocus) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmQuoteEdit form(*C(), fUser, Sys());
    ShowNewQuoteWithTwoLines(form);
    TqdDocItemsPage& page = form.ItemsPage();
    TqdHLTreeView* view = page.Tree->View();
    const std::string first = form.Presenter().Items.Rows[0].invoiceitem_nr;
    // Types "abc" into the quantity of the first line, checks the message and the reopened cell,
    // and leaves with Escape. The message is still there afterwards, so the caller can test what
    // removes it.
    const auto typeWrong = [&] {
        view->setFocus();
        view->setCurrentIndex(page.Tree->Model().IndexOf(page.Core.Nodes().Find(first), hliicQuantity));
        // The first key opens the editor and is its first letter; the other two go to the editor,
        // which has the focus by then.
        QTest::keyClick(view, Qt::Key_A);
        ASSERT_TRUE(view->Editing());
        QTest::keyClicks(QApplication::focusWidget(), "bc");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The cell is opened again from the event loop; the second round takes up what the first
        // one may have posted.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(page.lbInputMessage->text().toStdString(), "\"abc\" ist keine gültige Zahl.");
        EXPECT_TRUE(view->Editing()) << "the cell is open again";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    };
    typeWrong();
    EXPECT_EQ(page.lbInputMessage->text().toStdString(), "\"abc\" ist keine gültige Zahl.") << "the same cell";
    // Escape has closed the editor, so the key moves the focus in the grid and does not go to the
    // cell.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_TRUE(page.lbInputMessage->text().isEmpty()) << "another row";
    typeWrong();
    page.Core.Read();
    EXPECT_TRUE(page.lbInputMessage->text().isEmpty()) << "read again";
    EXPECT_DOUBLE_EQ(form.Presenter().Items.Rows[0].quantity, 2) << "the line keeps its quantity";
}

// A line's comment row stands for the line when something is added: a new line goes right after that line, a
// heading right before it.
TEST_P(QuoteEditWidget, AddingOnAFocusedCommentRowPlacesByItsLine) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmQuoteEdit form(*C(), fUser, Sys());
    ShowNewQuoteWithTwoLines(form);
    TqdDocItemsPage& page = form.ItemsPage();
    THLItemList& items = form.Presenter().Items;
    const std::string gutter = items.Rows[0].invoiceitem_nr;
    // The comment is set on the row list alone; the Refresh after it is what gives the tree a
    // comment row to focus.
    HLInvoiceItemSetComment(items, gutter, "verzinkt");
    page.Binding.Refresh(page.Core, false, gutter);
    // There is one comment row in this quote, so the search can simply keep the last hit. Both the
    // view and the core are set to it, as the commands may ask either for the focused row.
    const auto focusComment = [&] {
        const THLTreeNode* comment = nullptr;
        for (const THLTreeNode* n : page.Core.Nodes().All())
            if (n->Kind == THLInvoiceItemListBinding::KindComment) comment = n;
        ASSERT_NE(comment, nullptr);
        page.Tree->View()->setCurrentIndex(page.Tree->Model().IndexOf(comment, hliicText));
        page.Core.SetFocusedKey(comment->Key);
    };
    // Lists the undeleted rows in their order. The heading is such a row as well, while the
    // comment is not.
    const auto texts = [&] {
        std::vector<std::string> t;
        for (const TInvoiceItemRec& r : items.Rows)
            if (r.Nodetype == ntiiInvoiceItem && !r.nodedeleted) t.push_back(r.invoiceitemname);
        return t;
    };
    focusComment();
    // The new line has no text yet, so it shows as the empty entry between "Dachrinne" and
    // "Fallrohr".
    Button(form, "Neuer Posten")->click();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Dachrinne", "", "Fallrohr"}));

    // Adding the line moved the focus to it, so the comment row has to be focused again before the
    // heading is tried.
    focusComment();
    dialogs->ScriptInput = true;
    dialogs->InputText = "Dach";
    QAction* heading = nullptr;
    for (QAction* a : form.btnNewItems->menu()->actions())
        if (a->text() == "Überschrift") heading = a;
    ASSERT_NE(heading, nullptr);
    heading->trigger();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Dach", "Dachrinne", "", "Fallrohr"}));
}

// Deleting a quote line asks "Angebotsposten löschen"; once suppressed with Yes it deletes without asking.
TEST_P(QuoteEditWidget, DeletingALineAsksUnlessSuppressed) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    const auto store = std::make_shared<THLMemoryDialogSettingsStore>();
    HLSetDialogSettingsStore(store);
    TfrmQuoteEdit form(*C(), fUser, Sys());
    form.NewQuote(Id(5), std::string(), Id(6));
    TypeLine(form, "Dachrinne");
    TypeLine(form, "Fallrohr");
    dialogs->Answers = {HLDialogIdNo};
    // The line typed last has the focus, so the question names "Fallrohr" and not "Dachrinne".
    form.ItemsPage().DeleteLines();
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0],
              "Angebotsposten löschen|Wollen Sie den Angebotsposten\n\n\"Fallrohr\"\n\nwirklich löschen?");
    EXPECT_EQ(form.Presenter().Items.Count(), 2) << "No keeps it";
    // The id of the delete question, which is not that of the closing question. With Yes stored
    // for it, the second call takes the count from 2 to 1 without asking.
    const std::string id = "{6EF841FB-569C-48E9-9798-CB9C47B3B663}";
    store->WriteBool("DontShowGUIDS", id, true);
    store->WriteInteger("DontShowButtons", id, HLDialogIdYes);
    dialogs->Shown.clear();
    form.ItemsPage().DeleteLines();
    EXPECT_TRUE(dialogs->Shown.empty()) << ::testing::PrintToString(dialogs->Shown);
    EXPECT_EQ(form.Presenter().Items.Count(), 1);
    HLSetDialogSettingsStore(nullptr);
}

// A free text, new or edited again, asks in the memo titled "Text eingeben" with the prompt "Freitext" and the quote
// lines' phrases.
TEST_P(QuoteEditWidget, AFreeTextAsksWithTheQuotePhrases) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TfrmQuoteEdit form(*C(), fUser, Sys());
    form.NewQuote(Id(5), std::string(), Id(6));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // What the memo looked like while it was open; it is gone by the time the test can check it.
    struct TSeen {
        std::string Caption, Preset;
        bool Prompt = false, Phrases = false;
    };
    // Has to be called before the command that opens the memo. The memo is modal and holds the
    // caller until it closes, but its own event loop runs the timer, which reads the window, fills
    // in the text and accepts it. The TSeen object is captured by reference and so must outlive
    // the memo.
    const auto answer = [](TSeen& seen, const char* text) {
        QTimer::singleShot(0, [&seen, text] {
            auto* memo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(memo, nullptr);
            seen.Caption = memo->windowTitle().toStdString();
            for (const QLabel* l : memo->findChildren<QLabel*>()) seen.Prompt = seen.Prompt || l->text() == "Freitext";
            seen.Phrases = memo->findChild<QCheckBox*>("cbAddTextphrase") != nullptr;
            auto* edit = memo->findChild<QPlainTextEdit*>("edMemo");
            ASSERT_NE(edit, nullptr);
            // Read before the text is replaced, since this is the preset that is checked.
            seen.Preset = edit->toPlainText().toStdString();
            edit->setPlainText(text);
            memo->accept();
        });
    };
    QAction* add = nullptr;
    for (QAction* a : form.btnNewItems->menu()->actions())
        if (a->text() == "Freitext") add = a;
    ASSERT_NE(add, nullptr);
    TSeen added, edited;
    answer(added, "Lieferung frei Baustelle");
    add->trigger();
    EXPECT_EQ(added.Caption, "Text eingeben");
    EXPECT_TRUE(added.Prompt);
    EXPECT_TRUE(added.Phrases);
    EXPECT_EQ(added.Preset, "Freitext");
    TqdDocItemsPage& page = form.ItemsPage();
    const THLTreeNode* row = nullptr;
    // RecordOf may give no record for a node, so the pointer is tested before the type is read.
    for (const THLTreeNode* n : page.Core.Nodes().All())
        if (const TInvoiceItemRec* r = THLInvoiceItemListBinding::RecordOf(*n); r && r->itemtype == hliiElementText)
            row = n;
    ASSERT_NE(row, nullptr);
    answer(edited, "Lieferung ab Werk");
    EXPECT_TRUE(page.EditLine(*row, hliicText));
    EXPECT_EQ(edited.Caption, "Text eingeben");
    EXPECT_TRUE(edited.Prompt);
    EXPECT_TRUE(edited.Phrases);
    // Editing again starts from the stored text, while a new free text starts with the word
    // "Freitext".
    EXPECT_EQ(edited.Preset, "Lieferung frei Baustelle");
    std::vector<std::string> texts;
    for (const TInvoiceItemRec& r : form.Presenter().Items.Rows)
        if (r.itemtype == hliiElementText) texts.push_back(r.invoiceitemname);
    // One entry is left, so the second text replaced the first and did not add a row.
    EXPECT_EQ(texts, std::vector<std::string>{"Lieferung ab Werk"});
}

TEST_P(QuoteEditWidget, KeyHintsBellAndPrintOnClose) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    // The reminder module is switched on first, so that the hidden bell below can be put down to
    // the missing right.
    WriteSystem([&](TSysConfiguration& s) { s.ModuleActiveReminders = true; });
    {
        TfrmQuoteEdit form(*C(), fUser, Sys());
        form.NewQuote(Id(5), std::string(), Id(6));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(form.chkbxPrintOnClose->isChecked()) << "never printed";
        EXPECT_FALSE(form.btnReminder->isVisible()) << "without the right to add reminders";
        TqdDocItemsPage& page = form.ItemsPage();
        page.SetKeyHintsWanted(true);
        EXPECT_TRUE(page.paKeyHints->isVisible());
        page.btnCloseKeyHints->click();
        EXPECT_FALSE(page.paKeyHints->isVisible()) << "closed by its button";
        page.SetKeyHintsWanted(true);
    }
    // The right is granted before a second dialog is built, and quote 30 has no due date, so the
    // bell is visible but still off.
    Grant({hlrights::NewReminder});
    TfrmQuoteEdit form(*C(), fUser, Sys());
    ASSERT_TRUE(form.OpenQuote(Id(30)));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.btnReminder->isVisible());
    EXPECT_FALSE(form.btnReminder->isEnabled()) << "no reminder date";
    QTest::keyClicks(form.edDueDate, "01.06.2026");
    EXPECT_TRUE(form.btnReminder->isEnabled());
    // The due date is still filled in, so it is the lock alone that switches the bell off.
    form.btnLock->setChecked(true);
    EXPECT_FALSE(form.btnReminder->isEnabled()) << "locked";
    EXPECT_FALSE(form.ItemsPage().paKeyHints->isVisible()) << "no key hints over read-only lines";
}

TEST_P(QuoteEditWidget, GroupingContactAndHelpTopics) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    TqdMemIniFile store;
    TqdMemIniFile* before = HLUserParamStore();
    SetHLUserParamStore(&store);
    // Parameters are kept per user, so a user number has to be given for the grouping to be stored
    // and found again.
    SetHLUserParamUserNumberSource([] { return Id(1); });
    std::vector<std::string> heard;
    HLSetItemChangedHandler(
        [&](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
            heard.push_back(std::to_string(type) + "/" + std::to_string(state) + " " + nr);
        });
    // A failed ASSERT returns early, so the handlers are taken out by a destructor. It is declared
    // after heard and therefore runs before heard is destroyed, to which the handler refers.
    struct TUninstall {
        ~TUninstall() {
            HLSetItemChangedHandler({});
            SetHLUserParamUserNumberSource({});
        }
    } uninstall;
    THLFakeShellOpen shell;
    const THLScopedShell scoped(shell);
    {
        TfrmQuoteEdit form(*C(), fUser, Sys());
        form.NewQuote(Id(5), std::string(), Id(6));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(form.edQuotename, Qt::Key_F1);
        // The help topic follows the page in front: with the text after the lines shown, the
        // button opens its own topic and not the one for the quote.
        form.pcItems->setCurrentWidget(form.edTextAfter);
        form.btnHelp->click();
        form.pcItems->setCurrentIndex(0);

        // "Kundenadresse bearbeiten" asks for the recipient's dialog through the broadcast.
        ASSERT_TRUE(form.btnEditContact->isEnabled());
        QTest::mouseClick(form.btnEditContact, Qt::LeftButton);
        EXPECT_EQ(heard, std::vector<std::string>{std::to_string(hlitContact) + "/" +
                                                  std::to_string(hlicsOpenDialogEdit) + " " + Id(6)});

        // "Angebot" groups by quote and is checked afterwards; the quote counts as modified.
        TypeLine(form, "Fenster");
        ASSERT_TRUE(form.SaveQuote()) << testing::PrintToString(dialogs->Shown);
        // The same key in the same field as at the start, but the quote is stored now, so the
        // topic changes from quote_new.htm to quote_edit.htm.
        QTest::keyClick(form.edQuotename, Qt::Key_F1);
        QMenu* menu = form.ItemsPage().btnGroupBy->menu();
        // The check marks are set when the menu is about to open. Sending the signal does that
        // without opening the menu, and it is sent again after the choice to bring them up to
        // date.
        emit menu->aboutToShow();
        QAction* quote = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == "Angebot") quote = a;
        ASSERT_NE(quote, nullptr);
        EXPECT_FALSE(quote->isChecked());
        quote->trigger();
        emit menu->aboutToShow();
        EXPECT_TRUE(quote->isChecked());
        EXPECT_EQ(form.ItemsPage().GroupBy(), 1);
        EXPECT_TRUE(form.btnSave->isEnabled()) << "modified";
    }
    const std::vector<std::string> topics = {"quote_new.htm", "quote_edit_text_after.htm", "quote_edit.htm"};
    // The count is asserted first, because the loop reads FOpened by the same index.
    ASSERT_EQ(shell.FOpened.size(), topics.size()) << testing::PrintToString(shell.FOpened);
    for (std::size_t i = 0; i < topics.size(); ++i)
        EXPECT_TRUE(shell.FOpened[i].ends_with("/" + topics[i])) << shell.FOpened[i];
    // The next quote reads its lines by quote.
    TfrmQuoteEdit next(*C(), fUser, Sys());
    ASSERT_TRUE(next.OpenQuote(Id(30)));
    // The first dialog is closed and its quote is a different one, so the grouping can have come
    // only from the user's stored parameters.
    EXPECT_EQ(next.Presenter().ItemsGroupBy, 1);
    SetHLUserParamStore(before);
}

} // namespace hl::test::quoteedit
