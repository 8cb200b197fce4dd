/*
 * Drives the task dialogs as real modal windows and checks their texts, their buttons and the
 * values the calls return. A showing call blocks until its dialog closes, so a test first arms a
 * step with OnNextDialog, then makes the call, and the step works on the open form from inside the
 * dialog's event loop. The input and memo dialogs are reached through the active modal widget from
 * a single-shot timer instead. The fixture installs a new backend before each test and takes it
 * out afterwards.
 */
#include "ui/dialogs/qdHLDialogsQt.h"

#include "core/HLClock.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdDialogsExt.h"
#include "core/qdHLDialogsExt.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdEdits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace hl {
namespace {

// The button-set dialogs show their common buttons with their modal results as identifiers.
constexpr int kYes = mrYes, kNo = mrNo;
// Key under which an answer is remembered. Passing it is what gives the question its "do not show
// again" box.
const std::string kGuid = "{6A0C6E0B-2F7E-4D7B-9E55-6C1D0B1E7A11}";

class QtDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because Qt needs the application object before any widget is created.
        test::HLTestApplication();
        fBackend = std::make_shared<THLQtDialogInteraction>("Horalog");
        HLSetDialogInteraction(fBackend);
        // The remembered-answer test also runs with no store set and still expects its second call
        // to be suppressed.
        HLSetDialogSettingsStore(nullptr);
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        HLSetDialogSettingsStore(nullptr);
    }
    // Runs the step on the next task dialog that opens (polls the event loop until one is modal).
    void OnNextDialog(std::function<void(TqdTaskDialogForm&)> step) {
        // Has to be called before the call that opens the dialog, as that call does not return
        // while the dialog is open. The timer is on the heap because it must outlive this method.
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [this, timer, step] {
            // The emptiness test guards back(). A form that is listed but not yet visible is left
            // for a later tick, so the step finds a dialog that can take clicks and keys.
            if (fBackend->OpenForms().empty() || !fBackend->OpenForms().back()->isVisible()) return;
            // Stopped before the step runs, because a step that handles events would otherwise be
            // entered again by the next tick. The timer is inside its own signal here, hence
            // deleteLater instead of delete.
            timer->stop();
            timer->deleteLater();
            ++fShown;
            // The step must bring the dialog to its end (a button, a key, a close); otherwise the
            // call under test keeps waiting.
            step(*fBackend->OpenForms().back());
        });
        timer->start();
    }
    std::shared_ptr<THLQtDialogInteraction> fBackend;
    // Number of dialogs on which an armed step has run.
    int fShown = 0;
};

TEST_F(QtDialogsTest, QuestionShowsTextsAndAnswersWithThePressedButton) {
    OnNextDialog([](TqdTaskDialogForm& form) {
        // The title is the name given to the backend. The caller passes only the question, so
        // "Frage" is the default heading.
        EXPECT_EQ(form.windowTitle(), "Horalog");
        EXPECT_EQ(form.InstructionLabel()->text(), "Frage");
        EXPECT_EQ(form.ContentLabel()->text(), "Wirklich löschen?");
        ASSERT_NE(form.Button(kYes), nullptr);
        EXPECT_EQ(form.Button(kYes)->text(), "&Ja");
        EXPECT_EQ(form.Button(kNo)->text(), "&Nein");
        EXPECT_EQ(form.VerificationBox(), nullptr); // no GUID: no box
        form.Button(kNo)->click();
    });
    EXPECT_FALSE(HLShowQuestion("Wirklich löschen?"));
    EXPECT_EQ(fShown, 1);
}

TEST_F(QtDialogsTest, RememberedAnswerSuppressesTheDialog) {
    OnNextDialog([](TqdTaskDialogForm& form) {
        QCheckBox* box = form.VerificationBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Dialog nicht wieder anzeigen");
        box->click();
        // Rule 1 remembers Yes only: No is greyed while the box is ticked, and back when it is cleared.
        EXPECT_FALSE(form.Button(kNo)->isEnabled());
        box->click();
        EXPECT_TRUE(form.Button(kNo)->isEnabled());
        // The three clicks leave the box on, off and on again, so it is ticked when Yes is pressed
        // and the answer is remembered.
        box->click();
        form.Button(kYes)->click();
    });
    EXPECT_TRUE(HLShowQuestion("Weiter?", "", kGuid, 1));
    EXPECT_EQ(fShown, 1);
    // Suppressed: answered without a window.
    EXPECT_TRUE(HLShowQuestion("Weiter?", "", kGuid, 1));
    // Still 1. No step was armed for the second call, so a window opened there would have had
    // nobody to press its button.
    EXPECT_EQ(fShown, 1);
}

TEST_F(QtDialogsTest, CountDownShowsTheRestInTheTitleAndPressesOK) {
    // Time stands still except for Advance, which makes the titles exact without real waiting.
    ScopedFixedClock clock(Clock::NowPoint());
    OnNextDialog([](TqdTaskDialogForm& form) {
        form.TimerTick();
        EXPECT_EQ(form.windowTitle(), "Horalog (00:10)");
        // The rest follows from the clock and not from the number of ticks: 10 s at the start, 10
        // - 4 = 6 at the second tick, 6 - 6 = 0 at the third.
        Clock::Advance(std::chrono::seconds(4));
        form.TimerTick();
        EXPECT_EQ(form.windowTitle(), "Horalog (00:06)");
        Clock::Advance(std::chrono::seconds(6));
        form.TimerTick(); // presses OK
    });
    // The final 10 is the countdown in seconds. The step presses nothing itself, so the call
    // returns because the last tick pressed OK.
    HLShowErrorMessage("Fehlgeschlagen", "", "", nullptr, 10);
    EXPECT_EQ(fShown, 1);
}

TEST_F(QtDialogsTest, CustomButtonsDefaultAndCommandLinks) {
    OnNextDialog([](TqdTaskDialogForm& form) {
        // Custom buttons get consecutive identifiers in list order, so "B" at index 1 is
        // HLDialogIdFirstCustom + 1.
        auto* b = qobject_cast<QPushButton*>(form.Button(HLDialogIdFirstCustom + 1));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), "B");
        EXPECT_TRUE(b->isDefault());
        form.Button(HLDialogIdFirstCustom)->click();
    });
    // The trailing 1 makes "B" the default, yet the result is the index of the pressed button: "A"
    // gives 0.
    EXPECT_EQ(HLShowButtonsDialog("Text", "Wahl", "icoInfo", {"A", "B"}, 1), 0);
    OnNextDialog([](TqdTaskDialogForm& form) {
        // Compares the exact class name, since a class derived from QPushButton would still pass a
        // qobject_cast. The std::string makes it a comparison of text and not of pointers.
        EXPECT_NE(form.Button(HLDialogIdFirstCustom)->metaObject()->className(), std::string("QPushButton"));
        form.Button(HLDialogIdFirstCustom + 2)->click();
    });
    EXPECT_EQ(HLShowSaveChangesDialog(), 2);
}

// Escape and the close box answer Cancel on every kind of question; a Yes/No question reads it as No, a
// message as read.
TEST_F(QtDialogsTest, EscapeAndTheCloseBoxAnswerCancel) {
    // Every call is brought to an int so that one expectation serves all rows. The bool questions
    // map false to mrCancel, which is how a Yes/No question without a Cancel button fits the
    // table.
    struct Row {
        const char* name;
        std::function<int()> call;
        // The flags are a bit set and carry no order, so the order belongs to the dialog: with OK,
        // Yes, No and Cancel the first group puts "&Ok" third, the library's dialogs put "OK"
        // first.
        std::vector<QString> row; // the buttons in row order
    } rows[] = {
        {"OK", [] { return HLShowButtonSetDialog("t", "", "", HLButtonOK); }, {"&Ok"}},
        {"OK/Cancel",
         [] { return HLShowButtonSetDialog("t", "", "", HLButtonOK | HLButtonCancel); },
         {"&Ok", "&Abbrechen"}},
        {"Yes/No", [] { return HLShowQuestion("t") ? mrYes : mrCancel; }, {"&Ja", "&Nein"}},
        {"Yes/No/Cancel", [] { return HLShowQuestionCancelOnForm(nullptr, "t"); }, {"&Ja", "&Nein", "&Abbrechen"}},
        {"confirmation", [] { return HLShowConfirmation(nullptr, "t"); }, {"&Ja", "&Nein", "&Abbrechen"}},
        {"warning question", [] { return HLShowWarningQuestionResult("t"); }, {"&Ja", "&Nein", "&Abbrechen"}},
        {"Retry/Cancel",
         [] { return HLShowButtonSetDialog("t", "", "", HLButtonRetry | HLButtonCancel); },
         {"&Wiederholen", "&Abbrechen"}},
        {"Yes/No/Close",
         [] { return HLShowButtonSetDialog("t", "", "", HLButtonYes | HLButtonNo | HLButtonClose); },
         {"&Ja", "&Nein", "Beenden"}},
        {"OK/Yes/No/Cancel",
         [] { return HLShowButtonSetDialog("t", "", "", HLButtonOK | HLButtonYes | HLButtonNo | HLButtonCancel); },
         {"&Ja", "&Nein", "&Ok", "&Abbrechen"}},
        // the library's dialogs, with their own table
        {"library OK", [] { return ShowDialog("t", "", "", HLButtonOK); }, {"OK"}},
        {"library Yes/No", [] { return ShowQuestionOnForm(nullptr, "t") ? mrYes : mrCancel; }, {"&Ja", "&Nein"}},
        {"library confirmation", [] { return ShowConfirmationIcon("t"); }, {"&Ja", "&Nein", "Abbrechen"}},
        {"library OK/Yes/No/Cancel",
         [] { return ShowDialog("t", "", "", HLButtonOK | HLButtonYes | HLButtonNo | HLButtonCancel); },
         {"OK", "&Ja", "&Nein", "Abbrechen"}},
        {"library Yes/No/Close",
         [] { return ShowDialog("t", "", "", HLButtonYes | HLButtonNo | HLButtonClose); },
         {"&Ja", "&Nein", "S&chließen"}},
    };
    for (const Row& row : rows) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (escape ? " / Escape" : " / close box"));
            std::vector<QString> shown;
            OnNextDialog([&shown, escape](TqdTaskDialogForm& form) {
                // Texts are collected while the form is open. The verification box is an abstract
                // button too and would otherwise count as one of the row.
                for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
                    if (b != form.VerificationBox()) shown.push_back(b->text());
                if (escape)
                    QTest::keyClick(&form, Qt::Key_Escape);
                else
                    form.close();
            });
            EXPECT_EQ(row.call(), mrCancel);
            EXPECT_EQ(shown, row.row);
        }
    }
    std::string text = "alt";
    // The timer fires once the input dialog's own event loop runs, when that dialog is the active
    // modal widget.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_FALSE(HLShowInputDialog("Menge", "Menge:", text, false, 0));
    EXPECT_EQ(text, "alt");
}

TEST_F(QtDialogsTest, EscapeAndClosingFromOutside) {
    OnNextDialog([](TqdTaskDialogForm& form) { QTest::keyClick(&form, Qt::Key_Escape); });
    // -1 lies outside the button indexes, so a dismissed dialog cannot be mistaken for the first
    // button, 0.
    EXPECT_EQ(HLShowButtonsDialog("Speichern?", "", "icoSave", {"Ja", "Nein"}), -1); // dismissed
    // The dialog below is opened with qdftCTI as its last argument. Being closed from outside
    // gives the same -1 as Escape.
    OnNextDialog([this](TqdTaskDialogForm&) { fBackend->CloseMessageDialogs(qdftCTI); });
    EXPECT_EQ(HLShowButtonsDialog("Anruf", "", "icoPhone", {"Annehmen", "Ablehnen"}, 0, "", 0, false, "", nullptr,
                                  THLTaskDialogIcon::None, 0, 0, qdftCTI),
              -1);
}

TEST_F(QtDialogsTest, InputDialogWritesTheTextBackOnOK) {
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // The fourth argument, true, asks for hidden input.
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        edit->setText("geheim");
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == "OK") b->click();
    });
    // Carries the initial text in and the typed text out.
    std::string text = "alt";
    EXPECT_TRUE(HLShowInputDialog("Kennwort", "Bitte eingeben:", text, true, 0));
    EXPECT_EQ(text, "geheim");
}

// The list of a most-recently-used box is edited in the memo dialog; where the box allows sorting, "Sortieren"
// sorts the lines before OK takes them over, and where it does not the button is not there.
TEST_F(QtDialogsTest, EditedRecentlyUsedListSortsWhereAllowed) {
    TqdMemIniFile store;
    // Registered by address, so the store has to be taken out again before this local goes out of
    // scope.
    SetHLUserParamStore(&store);
    store.WriteSectionValuesListUserParam("MRU_Orte", {"Werk", "Baustelle", "amt"}, 10);
    TqdHLMRUComboBox combo;
    combo.Section = "MRU_Orte";
    ASSERT_TRUE(combo.Open(false));
    for (const bool canSort : {true, false}) {
        SCOPED_TRACE(canSort);
        bool sortShown = false;
        // Capturing the locals by reference works because EditList blocks until the dialog is
        // closed, within the same round.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto* memo = dialog->findChild<QPlainTextEdit*>();
            ASSERT_NE(memo, nullptr);
            EXPECT_EQ(memo->toPlainText(), "Werk\nBaustelle\namt");
            QPushButton* ok = nullptr;
            for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                if (b->text() == "Sortieren") {
                    sortShown = true;
                    b->click();
                }
                if (b->text() == "OK") ok = b;
            }
            // OK is pressed only after the loop, so the sorting happens first whichever button is
            // found first.
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        EXPECT_TRUE(combo.EditList("Orte", canSort));
        EXPECT_EQ(sortShown, canSort);
        // Sorting ignores case: "amt" comes before "Baustelle", whereas plain byte order would put
        // the lower-case word last.
        const std::vector<std::string> expected = canSort ? std::vector<std::string>{"amt", "Baustelle", "Werk"}
                                                          : std::vector<std::string>{"Werk", "Baustelle", "amt"};
        EXPECT_EQ(combo.Entries(), expected);
        std::vector<std::string> stored;
        store.ReadSectionValuesListUserParam("MRU_Orte", stored, true, 10);
        EXPECT_EQ(stored, expected);
        combo.SetItemStrings("Werk\nBaustelle\namt"); // the stored order again for the next round
    }
    SetHLUserParamStore(nullptr);
}

} // namespace
} // namespace hl
