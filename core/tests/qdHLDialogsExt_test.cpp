/*
 * Checks the message, question and input dialogs without a window, by replacing the two global
 * services they depend on: the interaction that shows a dialog and the store that remembers
 * suppressed answers. A call builds a TqdTaskDialog, consults the store when a GUID is given,
 * hands the dialog to the interaction and turns the returned identifier into the caller's result.
 * DialogTest uses a scripted interaction that records what it was shown, while HeadlessTest uses
 * the headless one and reads its log file. The DialogRules tests call the rule functions directly
 * and need neither service. Because the services are global, the fixtures install them in SetUp
 * and take them out in TearDown, and table tests call SetUp again for a row that must start with
 * an empty record and store.
 */
#include "core/HLClock.h"
#include "core/HLException.h"
#include "core/HLFuncsLog.h"
#include "core/HLFuncsTranslate.h"
#include "core/qdDialogsExt.h"
#include "core/qdFuncsLog.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsExtHeadless.h"
#include "core/qdHLDialogsFailure.h"
#include "platform/HLFolders.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace hl;
namespace fs = std::filesystem;

namespace {

const std::string kGuid = "{2D324AC4-6F60-4C78-938B-313BA43E39F8}";

// A backend that plays the user: ticks the box when told, presses a given button and keeps a copy of every
// dialog it was shown.
class ScriptedInteraction : public THLDialogInteraction {
public:
    // Identifier returned as the pressed button, unless Act supplies one. It is not checked
    // against the row, so a test can also press a button that the dialog does not have or has
    // greyed.
    int Press = mrYes;
    bool TickBox = false;
    bool CancelFromOutside = false;
    bool ShiftDown = false;
    // Runs on the shown dialog before the answer (a user's actions); its result, when not 0, is the answer.
    std::function<int(TqdTaskDialog&)> Act;
    // Copies taken after the script has acted, so they hold the final title, box and button states
    // rather than those at opening.
    std::vector<TqdTaskDialog> Shown;
    // Enabled state of the buttons of the row while the box was ticked.
    std::vector<bool> EnabledWhileTicked;
    // Input dialogs
    bool InputOK = true;
    // Copied into the request only when InputOK is true; a cancelled dialog leaves the request's
    // text alone.
    std::string Typed;
    // Requests as they arrived, recorded before Typed replaces the text, so Text here is still the
    // caller's starting value.
    std::vector<THLInputDialogRequest> Inputs;
    std::vector<TqdTaskDialogFormType> Closed;

    // The order matters: Act runs first and may replace the answer, then the box is ticked, then
    // the outside close is marked, and the copy for Shown comes last so that it includes these
    // changes.
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        int id = Press;
        if (Act) {
            // A result of 0 means that Act did not decide, and Press stays the answer.
            if (const int acted = Act(dialog)) id = acted;
        }
        if (TickBox) {
            // The flag has to be set before the click handler runs, because the handler reads it
            // to choose between greying and restoring the buttons.
            dialog.VerifyChecked = true;
            HLDialogVerifyClick(dialog);
            EnabledWhileTicked.clear();
            // A dialog with custom buttons is judged by that row alone; the common buttons count
            // only when there are no custom ones.
            for (const auto& button : dialog.HasCustomButtons() ? dialog.CustomButtons : dialog.CommonButtons)
                EnabledWhileTicked.push_back(button.Enabled);
        }
        // Marks the dialog as closed by the program. The identifier is still returned, and the
        // caller of this method has to let the mark win over it.
        if (CancelFromOutside) dialog.Canceled = true;
        Shown.push_back(dialog);
        return id;
    }
    bool ExecuteInputDialog(THLInputDialogRequest& request) override {
        Inputs.push_back(request);
        if (InputOK) request.Text = Typed;
        return InputOK;
    }
    void CloseMessageDialogs(TqdTaskDialogFormType formType) override { Closed.push_back(formType); }
    bool IsLeftShiftDown() const override { return ShiftDown; }
    std::string ApplicationTitle() const override { return "horasync"; }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both objects are created anew, so calling SetUp inside a loop drops the recorded
        // dialogs, the script settings and the stored answers of the row before.
        fUi = std::make_shared<ScriptedInteraction>();
        fStore = std::make_shared<THLMemoryDialogSettingsStore>();
        HLSetDialogInteraction(fUi);
        HLSetDialogSettingsStore(fStore);
    }
    void TearDown() override {
        // The interaction is global, so leaving this one installed would let later tests run
        // against a finished test's script. Null brings back the default backend.
        HLSetDialogInteraction(nullptr);
        HLSetDialogSettingsStore(nullptr);
    }
    std::shared_ptr<ScriptedInteraction> fUi;
    std::shared_ptr<THLMemoryDialogSettingsStore> fStore;
};

// The captions of the row: the custom buttons, then the common ones.
std::vector<std::string> Captions(const TqdTaskDialog& dialog) {
    std::vector<std::string> captions;
    for (const auto& button : dialog.CustomButtons) captions.push_back(button.Caption);
    for (const auto& button : dialog.CommonButtons) captions.push_back(button.Caption);
    return captions;
}

} // namespace

// A button set shows its common buttons with their modal results as identifiers: the answer is the pressed
// button; Escape and the close box (2) and a close from outside answer Cancel, never a value a caller could
// take for another button.
TEST_F(DialogTest, ButtonSetAnswerTable) {
    const std::uint8_t ok = HLButtonOK, yesNo = HLButtonYes | HLButtonNo,
                       yesNoCancel = HLButtonYes | HLButtonNo | HLButtonCancel, okCancel = HLButtonOK | HLButtonCancel,
                       yesNoRetry = HLButtonYes | HLButtonNo | HLButtonRetry,
                       yesNoClose = HLButtonYes | HLButtonNo | HLButtonClose;
    // press is the identifier the backend returns, expected the result the caller sees. The two
    // differ where the dialog is closed from outside: Yes is returned there, yet the answer must
    // be Cancel.
    struct Row {
        std::uint8_t set;
        int press;
        bool fromOutside;
        int expected;
    } rows[] = {
        {yesNo, mrYes, false, mrYes},
        {yesNo, mrNo, false, mrNo},
        {yesNo, HLDialogIdCancel, false, mrCancel},
        {yesNo, mrYes, true, mrCancel},
        {yesNoCancel, mrYes, false, mrYes},
        {yesNoCancel, mrNo, false, mrNo},
        {yesNoCancel, mrCancel, false, mrCancel},
        {okCancel, mrOk, false, mrOk},
        {okCancel, mrCancel, false, mrCancel},
        {yesNoRetry, mrRetry, false, mrRetry},
        {yesNoClose, mrClose, false, 8},
        {ok, mrOk, false, mrOk},
        {ok, HLDialogIdCancel, false, mrCancel},
    };
    for (const Row& row : rows) {
        // The cast makes the set print as a number; an 8-bit unsigned value would go to the stream
        // as a character.
        SCOPED_TRACE(::testing::Message() << int(row.set) << "/" << row.press << "/" << row.fromOutside);
        SetUp();
        fUi->Press = row.press;
        fUi->CancelFromOutside = row.fromOutside;
        EXPECT_EQ(HLShowButtonSetDialog("t", "", "", row.set), row.expected);
        // ASSERT ends the test here if nothing was shown, so that the index 0 below is valid.
        ASSERT_EQ(fUi->Shown.size(), 1u);
        EXPECT_TRUE(fUi->Shown[0].CustomButtons.empty());
        EXPECT_TRUE(fUi->Shown[0].AllowCancel);
    }
    // The library's dialogs: the same answers, its Close answers 3.
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "library " << int(row.set) << "/" << row.press);
        SetUp();
        // The rows are shared with the product's dialogs, so the one differing identifier is
        // swapped: a row that presses mrClose and expects 8 presses mrLibraryClose here and
        // expects 3.
        const int press = row.press == mrClose ? mrLibraryClose : row.press;
        fUi->Press = press;
        fUi->CancelFromOutside = row.fromOutside;
        EXPECT_EQ(ShowDialog("t", "", "", row.set), row.expected == mrClose ? 3 : row.expected);
    }
}

// The product's questions and the library's dialogs each keep their own button table.
// A failing command ends in false and one error message: a sentence of ours before the engine's own words; a command
// that showed its failure itself gets no second message.
TEST_F(DialogTest, AFailedCommandIsReportedInWordsOfOurs) {
    // The return type is spelled out because the body only throws; it would otherwise be deduced
    // as void and not fit a command that returns bool.
    EXPECT_FALSE(HLRunReportingFailure([]() -> bool { throw std::runtime_error("no such table: times"); }));
    ASSERT_EQ(fUi->Shown.size(), 1u);
    EXPECT_EQ(fUi->Shown[0].Instruction, "Datenbankfehler");
    EXPECT_EQ(fUi->Shown[0].Content, "Der Vorgang konnte nicht ausgeführt werden.\r\n\r\nno such table: times");
    // This command shows its own message and then throws. The count goes from 1 to 2 for that
    // message alone, which proves that the wrapper added none, although the result is still false.
    EXPECT_FALSE(HLRunReportingFailure([]() -> bool {
        HLShowErrorMessage("Schon gemeldet", "Fehler");
        throw std::runtime_error("x");
    }));
    EXPECT_EQ(fUi->Shown.size(), 2u);
    EXPECT_TRUE(HLRunReportingFailure([] { return true; }));
    EXPECT_EQ(fUi->Shown.size(), 2u);
}

// Set 63 has all six bits on and so shows the complete order of a table. The product's row starts
// with Yes and has OK third, the library's starts with OK, and the last button is 8 in one and 3
// in the other. The order comes from the table, not from the bit values.
TEST(DialogRules, ButtonSetCaptionsInRowOrder) {
    struct Row {
        THLButtonTable Table;
        std::uint8_t Set;
        std::vector<std::string> Captions;
        std::vector<int> Ids;
    } rows[] = {
        {THLButtonTable::Product,
         63,
         {"&Ja", "&Nein", "&Ok", "&Wiederholen", "&Abbrechen", "Beenden"},
         {6, 7, 1, 4, 2, 8}},
        {THLButtonTable::Product, 14, {"&Ja", "&Nein", "&Abbrechen"}, {6, 7, 2}},
        {THLButtonTable::Product, 1, {"&Ok"}, {1}},
        {THLButtonTable::Library,
         63,
         {"OK", "&Ja", "&Nein", "Abbrechen", "&Wiederholen", "S&chließen"},
         {1, 6, 7, 2, 4, 3}},
        {THLButtonTable::Library, 14, {"&Ja", "&Nein", "Abbrechen"}, {6, 7, 2}},
        {THLButtonTable::Library, 1, {"OK"}, {1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << (row.Table == THLButtonTable::Product ? "product " : "library ") << int(row.Set));
        EXPECT_EQ(HLButtonSetCaptions(row.Set, row.Table), row.Captions);
        std::vector<int> ids;
        for (const TqdTaskDialogButton& b : HLButtonSetButtons(row.Set, row.Table)) ids.push_back(b.Id);
        EXPECT_EQ(ids, row.Ids);
    }
    EXPECT_EQ(HLButtonSetCaptions(14), HLButtonSetCaptions(14, THLButtonTable::Product)) << "the product's by default";
}

// Each family's wrappers show their own table's row.
TEST_F(DialogTest, EachFamilyShowsItsOwnRow) {
    // The OK and Cancel captions tell the families apart, by the ampersand and the letter case.
    // The two question rows read the same in both tables, so they cannot show which one was used.
    struct Row {
        const char* Name;
        std::function<void()> Call;
        std::vector<std::string> Captions;
    } rows[] = {
        {"product info", [] { HLShowInfoMessage("t"); }, {"&Ok"}},
        {"product error", [] { HLShowErrorMessage("t"); }, {"&Ok"}},
        {"product question", [] { HLShowQuestion("t"); }, {"&Ja", "&Nein"}},
        {"product confirmation", [] { HLShowConfirmation(nullptr, "t"); }, {"&Ja", "&Nein", "&Abbrechen"}},
        {"library info", [] { ShowInfoMessage("t"); }, {"OK"}},
        {"library error", [] { ShowErrorMessage("t"); }, {"OK"}},
        {"library question", [] { ShowQuestionOnForm(nullptr, "t"); }, {"&Ja", "&Nein"}},
        {"library confirmation", [] { ShowConfirmationIcon("t"); }, {"&Ja", "&Nein", "Abbrechen"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SetUp();
        row.Call();
        ASSERT_EQ(fUi->Shown.size(), 1u);
        EXPECT_EQ(Captions(fUi->Shown[0]), row.Captions);
    }
}

TEST(DialogRules, RememberAndGreyTable) {
    struct Row {
        // Rules 0 and 3 remember any of the listed answers and grey nothing. Rules 1 and 2 keep
        // the first or second button of either kind of row, and rules 4 to 6 keep a single custom
        // button.
        int rule;
        std::vector<int> remembered; // of 1, 2, 3, 6, 7, 100, 101, 102
        // Common buttons are named by their position from 1, custom ones by their identifier from
        // 100. Rule 2 therefore greys 1 and 3 in a common row and 100 and 102 in a custom one,
        // leaving the second button in both.
        std::vector<int> greyedCommon, greyedCustom;
    } rows[] = {
        {0, {1, 2, 3, 6, 7, 100, 101, 102}, {}, {}},
        {3, {1, 2, 3, 6, 7, 100, 101, 102}, {}, {}},
        {1, {1, 6, 100}, {2, 3}, {101, 102}},
        {2, {7, 101}, {1, 3}, {100, 102}},
        {4, {100}, {2, 3}, {101, 102}},
        {5, {101}, {1, 3}, {100, 102}},
        {6, {102}, {1, 2}, {100, 101}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        std::vector<int> remembered;
        for (const int id : {1, 2, 3, 6, 7, 100, 101, 102})
            if (HLDialogRuleRemembers(row.rule, id)) remembered.push_back(id);
        EXPECT_EQ(remembered, row.remembered);
        EXPECT_EQ(HLDialogRuleDisabledIds(row.rule, false), row.greyedCommon);
        EXPECT_EQ(HLDialogRuleDisabledIds(row.rule, true), row.greyedCustom);
    }
}

TEST(DialogRules, VerifyClickGreysAndRestores) {
    TqdTaskDialog custom, common;
    for (int i = 0; i < 3; ++i) custom.CustomButtons.push_back({"b", 100 + i});
    common.CommonButtons = HLButtonSetButtons(HLButtonYes | HLButtonNo | HLButtonCancel);
    for (TqdTaskDialog* dialog : {&custom, &common}) {
        SCOPED_TRACE(dialog == &custom ? "custom" : "common");
        // The click handler receives nothing but the dialog, so the rule travels in Tag. Rule 1 is
        // the one that leaves the first button.
        dialog->Tag = 1;
        // Captures by reference and builds a fresh list at each call, so the same lambda serves
        // before and after the box is cleared.
        auto enabled = [&] {
            std::vector<bool> e;
            for (const auto& b : dialog->HasCustomButtons() ? dialog->CustomButtons : dialog->CommonButtons)
                e.push_back(b.Enabled);
            return e;
        };
        dialog->VerifyChecked = true;
        HLDialogVerifyClick(*dialog);
        // In the common row the buttons are Yes (6), No (7) and Cancel (2). Greying by identifier
        // 2 and 3 would hit Cancel alone; the expected result needs 2 and 3 to be read as
        // positions.
        EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false})); // only the first can be pressed
        // Clearing the box has to enable the whole row again, since the handler works from the
        // current flag and not from a toggle.
        dialog->VerifyChecked = false;
        HLDialogVerifyClick(*dialog);
        EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    }
}

TEST(DialogRules, TimeOutAnswerTable) {
    TqdTaskDialog custom;
    for (int i = 0; i < 3; ++i) custom.CustomButtons.push_back({"b", 100 + i});
    TqdTaskDialog none, yesNo, ok;
    yesNo.CommonButtons = HLButtonSetButtons(HLButtonYes | HLButtonNo);
    ok.CommonButtons = HLButtonSetButtons(HLButtonOK);
    // Button 1 and 2 of the common row: a Yes/No question presses No for 7.
    struct Row {
        int answer;
        // A negative answer names a button by its magnitude: -101 gives 101 and -2 gives 2,
        // whatever the row holds. The exception is -1, which means the first custom button (100)
        // when there are custom ones. Of the others, 0, 1, 5 and 6 choose the first button of the
        // row and 2 and 7 the second; without a second button the result is 2.
        int withCustom, withoutButtons, withYesNo, withOK;
    } rows[] = {
        {6, 100, 1, mrYes, mrOk}, {1, 100, 1, mrYes, mrOk}, {0, 100, 1, mrYes, mrOk},   {5, 100, 1, mrYes, mrOk},
        {2, 2, 2, mrNo, 2},       {7, 2, 2, mrNo, 2},       {-101, 101, 101, 101, 101}, {-102, 102, 102, 102, 102},
        {-2, 2, 2, 2, 2},         {-1, 100, 1, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        // The four dialogs get the same answer, so the differences between the columns come from
        // their buttons alone.
        custom.TimeOutButton = none.TimeOutButton = yesNo.TimeOutButton = ok.TimeOutButton = row.answer;
        EXPECT_EQ(HLDialogTimeOutButtonId(custom), row.withCustom);
        EXPECT_EQ(HLDialogTimeOutButtonId(none), row.withoutButtons);
        EXPECT_EQ(HLDialogTimeOutButtonId(yesNo), row.withYesNo);
        EXPECT_EQ(HLDialogTimeOutButtonId(ok), row.withOK);
    }
}

// Each row asks the same question twice under one GUID. The first call may store an answer, and
// the second shows whether it was used. An unticked box still writes two values, as it has to
// record that the dialog is wanted, whereas Escape writes nothing even with the box ticked.
TEST_F(DialogTest, SuppressionTable) {
    struct Row {
        const char* name;
        std::uint8_t rule;
        int press;
        bool tick;
        int first;              // modal result of the first call
        bool secondShown;       // the second call shows the dialog
        int second;             // modal result of the second call
        // Two values are the flag and the remembered button. A ticked box with an answer that the
        // rule does not remember leaves one value, and the dialog appears again.
        std::size_t valuesKept; // values written to the store
    } rows[] = {
        {"Yes ticked, rule 0", 0, mrYes, true, mrYes, false, mrYes, 2},
        {"No ticked, rule 0", 0, mrNo, true, mrNo, false, mrNo, 2},
        {"Yes unticked", 0, mrYes, false, mrYes, true, mrYes, 2},
        {"rule 1 remembers Yes", 1, mrYes, true, mrYes, false, mrYes, 2},
        {"rule 1 does not remember No", 1, mrNo, true, mrNo, true, mrNo, 1},
        {"rule 2 remembers No", 2, mrNo, true, mrNo, false, mrNo, 2},
        {"rule 2 does not remember Yes", 2, mrYes, true, mrYes, true, mrYes, 1},
        {"rule 3 as rule 0", 3, mrNo, true, mrNo, false, mrNo, 2},
        {"Escape writes nothing", 0, HLDialogIdCancel, true, mrCancel, true, mrCancel, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without a fresh store the answer of an earlier row would suppress this one, as the rows
        // share the GUID.
        SetUp();
        fUi->Press = row.press;
        fUi->TickBox = row.tick;
        EXPECT_EQ(HLShowButtonSetDialog("Weiter?", "Frage", "icoQuestion", 6, kGuid, row.rule), row.first);
        EXPECT_EQ(fStore->Count(), row.valuesKept);
        EXPECT_EQ(fUi->Shown.size(), 1u);
        EXPECT_EQ(fUi->Shown[0].VerificationText, "Dialog nicht wieder anzeigen");
        // The second call keeps Press but not the tick. If it is answered from the store, the
        // script is not run and the record stays at one dialog.
        fUi->TickBox = false;
        EXPECT_EQ(HLShowButtonSetDialog("Weiter?", "Frage", "icoQuestion", 6, kGuid, row.rule), row.second);
        EXPECT_EQ(fUi->Shown.size(), row.secondShown ? 2u : 1u);
    }
}

// Rules 4 to 6 remember one custom button; the stored answer is its identifier, the result its position.
TEST_F(DialogTest, SuppressionOfCustomButtonsTable) {
    // For example, rule 5 with 101 stores that identifier and returns position 1, and the second
    // call returns 1 again without showing. Under rule 4 the same press is returned but not
    // remembered, so the dialog comes back.
    struct Row {
        std::uint8_t rule;
        int press;
        int result;
        bool secondShown;
    } rows[] = {
        {4, 100, 0, false}, {4, 101, 1, true}, {5, 101, 1, false}, {5, 100, 0, true}, {6, 102, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << int(row.rule) << "/" << row.press);
        SetUp();
        fUi->Press = row.press;
        fUi->TickBox = true;
        EXPECT_EQ(HLShowButtonsDialog("t", "", "", {"a", "b", "c"}, 0, kGuid, row.rule), row.result);
        fUi->TickBox = false;
        EXPECT_EQ(HLShowButtonsDialog("t", "", "", {"a", "b", "c"}, 0, kGuid, row.rule), row.result);
        EXPECT_EQ(fUi->Shown.size(), row.secondShown ? 2u : 1u);
    }
}

TEST_F(DialogTest, SuppressedQuestionAnswersUntilShiftIsHeld) {
    fUi->Press = mrYes;
    fUi->TickBox = true;
    EXPECT_TRUE(HLShowQuestion("Weiter?", "", kGuid));
    // The flag and the answer are kept in separate sections under the same GUID. The defaults
    // passed to the reads differ from the expected values, so a missing entry would fail the test.
    EXPECT_TRUE(fStore->ReadBool("DontShowGUIDS", kGuid, false));
    EXPECT_EQ(fStore->ReadInteger("DontShowButtons", kGuid, 0), mrYes);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(HLShowQuestion("Weiter?", "", kGuid));
    EXPECT_EQ(fUi->Shown.size(), 1u);
    // The left Shift key shows it again; this time No is pressed without the box.
    fUi->ShiftDown = true;
    // With Shift held the stored answer is bypassed, and the new answer replaces it: the flag
    // turns to false and the remembered button becomes No.
    fUi->TickBox = false;
    fUi->Press = mrNo;
    EXPECT_FALSE(HLShowQuestion("Weiter?", "", kGuid));
    EXPECT_EQ(fUi->Shown.size(), 2u);
    // The default is true here, so only a stored false passes; an entry that had merely been
    // deleted would not.
    EXPECT_FALSE(fStore->ReadBool("DontShowGUIDS", kGuid, true));
    // Names of the store compare without regard to letter case.
    EXPECT_EQ(fStore->ReadInteger("dontshowbuttons", kGuid, 0), mrNo);
}

// A position remembered by a button set before its buttons carried their modal results still names its button.
TEST_F(DialogTest, RememberedPositionOfAButtonSet) {
    // A stored 100 stands for the first button of the set and 102 for the third. In a Yes/No
    // question 100 therefore answers Yes, and with Cancel added 102 answers Cancel. Both are
    // answered without showing a dialog.
    fStore->WriteBool("DontShowGUIDS", kGuid, true);
    fStore->WriteInteger("DontShowButtons", kGuid, 100);
    EXPECT_TRUE(HLShowQuestion("Weiter?", "", kGuid));
    fStore->WriteInteger("DontShowButtons", kGuid, 102);
    EXPECT_EQ(HLShowQuestionCancelOnForm(nullptr, "Weiter?", "", kGuid), mrCancel);
    EXPECT_TRUE(fUi->Shown.empty());
}

TEST_F(DialogTest, FlagWithoutRememberedButtonAnswersNo) {
    fStore->WriteBool("DontShowGUIDS", kGuid, true);
    EXPECT_FALSE(HLShowQuestion("Weiter?", "", kGuid));
    EXPECT_EQ(HLShowButtonSetDialog("Weiter?", "", "", 14, kGuid), mrNo);
    // The fallback is the number 7, mrNo, here too, although this function otherwise returns
    // positions from 0 and the row has two buttons. A caller that passes a GUID must be ready for
    // a result outside its own list.
    EXPECT_EQ(HLShowButtonsDialog("Weiter?", "", "", {"a", "b"}, 0, kGuid), 7);
    EXPECT_TRUE(fUi->Shown.empty());
}

// An empty GUID leaves no key to store under, so the box gets no caption. The script ticks it all
// the same, and the store has to stay empty.
TEST_F(DialogTest, WithoutGuidNothingIsStoredOrOffered) {
    fUi->TickBox = true;
    EXPECT_TRUE(HLShowQuestion("Weiter?"));
    EXPECT_EQ(fStore->Count(), 0u);
    EXPECT_EQ(fUi->Shown[0].VerificationText, "");
}

TEST_F(DialogTest, ClosedFromOutsideGivesMinusOneAndWritesNothing) {
    fUi->CancelFromOutside = true;
    fUi->TickBox = true;
    // Custom buttons report an outside close as -1, since 0 and above are positions. The tick is
    // ignored as well: a dialog that nobody answered must not be suppressed next time.
    EXPECT_EQ(HLShowButtonsDialog("Anruf", "", "icoPhone", {"Annehmen"}, 0, kGuid, 0, false, "", nullptr,
                                  THLTaskDialogIcon::None, 0, 0, qdftCTI),
              -1);
    EXPECT_EQ(fStore->Count(), 0u);
    EXPECT_EQ(fUi->Shown[0].FormType, qdftCTI);
    HLCloseMessageDialogs(qdftCTI);
    EXPECT_EQ(fUi->Closed, (std::vector<TqdTaskDialogFormType>{qdftCTI}));
}

TEST_F(DialogTest, RuleOneGreysTheOtherButtonsWhileTicked) {
    fUi->TickBox = true;
    // Rule 1 on a Yes/No/Cancel row leaves only Yes enabled while the box is ticked, so that an
    // answer which would not be remembered cannot be chosen.
    HLShowConfirmation(nullptr, "Löschen?", "", kGuid, 1);
    EXPECT_EQ(fUi->EnabledWhileTicked, (std::vector<bool>{true, false, false}));
}

TEST_F(DialogTest, TimeOutCountsDownInTheTitleAndPressesItsButton) {
    // The count-down reads this clock, so ten seconds pass by advancing it and the test does not
    // wait. The object has to live until the dialog call has returned.
    ScopedFixedClock clock(std::chrono::sys_days{std::chrono::year{2026} / 5 / 4} + std::chrono::hours{10});
    std::vector<std::string> titles;
    fUi->Act = [&](TqdTaskDialog& dialog) {
        EXPECT_TRUE(dialog.TimerActive);
        // The title without the time is kept separately, because each tick builds the shown title
        // from it; appending to the current title would pile up the times.
        EXPECT_EQ(dialog.TimeOutTitleOriginal, "horasync");
        // The limit of 20 is above the ten ticks needed and keeps the test from hanging if the
        // count-down never ends.
        for (int second = 0; second < 20; ++second) {
            Clock::Advance(std::chrono::seconds(1));
            const int id = HLDialogTimeOutTick(dialog);
            titles.push_back(dialog.Title);
            if (id) return id;
        }
        return 0;
    };
    fUi->Press = mrNo; // never reached: the count-down answers
    // The last argument makes No the default button, yet the expired count-down answers Yes. The
    // time-out button and the default button are thus independent.
    EXPECT_TRUE(HLShowQuestion("Weiter?", "", "", 0, 10, 1));
    // Ten seconds give ten ticks: the first already shows 9 seconds left, and the tenth shows
    // 00:00 and returns the answer in the same call.
    ASSERT_EQ(titles.size(), 10u);
    EXPECT_EQ(titles[0], "horasync (00:09)");
    EXPECT_EQ(titles[8], "horasync (00:01)");
    EXPECT_EQ(titles[9], "horasync (00:00)");
}

TEST_F(DialogTest, LateTimerEventStillEndsTheCountDown) {
    ScopedFixedClock clock(std::chrono::sys_days{std::chrono::year{2026} / 5 / 4});
    int pressed = 0;
    fUi->Act = [&](TqdTaskDialog& dialog) {
        // A single tick after 75 seconds shows 125 - 75 = 50 seconds left, so the remainder comes
        // from the clock and not from the number of ticks.
        Clock::Advance(std::chrono::seconds(75));
        EXPECT_EQ(HLDialogTimeOutTick(dialog), 0); // 1:15 of 2:05 gone
        EXPECT_EQ(dialog.Title, "horasync (00:50)");
        Clock::Advance(std::chrono::seconds(55)); // the tick comes 5 seconds late
        // By now 75 + 55 = 130 of 125 seconds are gone. The title has to stop at 00:00 instead of
        // going negative, and the button is still pressed.
        pressed = HLDialogTimeOutTick(dialog);
        return pressed;
    };
    HLShowWarningMessage("Achtung", "", "", 125);
    EXPECT_EQ(pressed, mrOk);
    EXPECT_EQ(fUi->Shown[0].Title, "horasync (00:00)");
}

TEST_F(DialogTest, TimeOutLimit) {
    // 3599 seconds are 59:59, the last value that fits a title of minutes and seconds; one second
    // more is refused with an exception.
    EXPECT_NO_THROW(HLShowInfoMessageEx("x", "", "", "", nullptr, 3599));
    EXPECT_THROW(HLShowInfoMessageEx("x", "", "", "", nullptr, 3600), EConvertError);
}

TEST_F(DialogTest, WrapperDefaultsTable) {
    struct Row {
        const char* name;
        std::function<void()> call;
        std::string caption, icon;
        std::vector<std::string> buttons;
        // Set only where the call passes a time-out of 5: questions and confirmations then answer
        // 6 (Yes) and the information message 1 (OK). Without a time-out the field stays 0.
        int timeOutAnswer;
    } rows[] = {
        {"HLShowQuestionEx",
         [] { HLShowQuestionEx("t", "", "", 0, "", nullptr, 5); },
         "Frage",
         "icoQuestion",
         {"&Ja", "&Nein"},
         6},
        {"HLShowQuestionOnForm",
         [] { HLShowQuestionOnForm(nullptr, "t", "", "", 0, "icoKeys", 5); },
         "Frage",
         "icoKeys",
         {"&Ja", "&Nein"},
         6},
        {"HLShowQuestion",
         [] { HLShowQuestion("t", "Eigene", "", 0, 5); },
         "Eigene",
         "icoQuestion",
         {"&Ja", "&Nein"},
         6},
        {"HLShowQuestionCancelOnForm",
         [] { HLShowQuestionCancelOnForm(nullptr, "t"); },
         "Frage",
         "icoQuestion",
         {"&Ja", "&Nein", "&Abbrechen"},
         0},
        {"HLShowInfoMessage", [] { HLShowInfoMessage("t"); }, "Hinweis", "icoInfo", {"&Ok"}, 0},
        {"HLShowInfoMessageOnForm",
         [] { HLShowInfoMessageOnForm(nullptr, "t", "", "", "icoHint"); },
         "Hinweis",
         "icoHint",
         {"&Ok"},
         0},
        {"HLShowInfoMessageEx",
         [] { HLShowInfoMessageEx("t", "", "", "", nullptr, 5); },
         "Hinweis",
         "icoInfo",
         {"&Ok"},
         1},
        {"HLShowWarningMessage", [] { HLShowWarningMessage("t"); }, "Warnung", "icoWarning", {"&Ok"}, 0},
        {"HLShowWarningMessageOnForm",
         [] { HLShowWarningMessageOnForm(nullptr, "t"); },
         "Warnung",
         "icoWarning",
         {"&Ok"},
         0},
        {"HLShowErrorMessage", [] { HLShowErrorMessage("t"); }, "Fehler", "icoError", {"&Ok"}, 0},
        {"HLShowErrorMessageOnForm", [] { HLShowErrorMessageOnForm(nullptr, "t"); }, "Fehler", "icoError", {"&Ok"}, 0},
        {"HLShowConfirmation",
         [] { HLShowConfirmation(nullptr, "t", "", "", 0, "icoDelete", 5); },
         "Bestätigung",
         "icoDelete",
         {"&Ja", "&Nein", "&Abbrechen"},
         6},
        {"HLShowConfirmation without icon",
         [] { HLShowConfirmation(nullptr, "t"); },
         "Bestätigung",
         "",
         {"&Ja", "&Nein", "&Abbrechen"},
         0},
        {"HLShowWarningQuestion",
         [] { HLShowWarningQuestion("t"); },
         "Warnung",
         "icoWarning",
         {"&Ja", "&Nein", "&Abbrechen"},
         0},
        {"HLShowWarningQuestionResult",
         [] { HLShowWarningQuestionResult("t"); },
         "Warnung",
         "icoWarning",
         {"&Ja", "&Nein", "&Abbrechen"},
         0},
        {"HLShowErrorQuestion",
         [] { HLShowErrorQuestion("t"); },
         "Fehler",
         "icoError",
         {"&Ja", "&Nein", "&Abbrechen"},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        row.call();
        ASSERT_EQ(fUi->Shown.size(), 1u);
        const TqdTaskDialog& d = fUi->Shown[0];
        EXPECT_EQ(d.Instruction, row.caption);
        EXPECT_EQ(d.Content, "t");
        EXPECT_EQ(d.Title, "horasync");
        // The general icon is the same for errors, warnings and hints. What tells them apart is
        // the resource name in CustomIcon, which may be empty.
        EXPECT_EQ(d.Icon, THLTaskDialogIcon::Question);
        EXPECT_EQ(d.CustomIcon.ResourceName(), row.icon);
        EXPECT_EQ(Captions(d), row.buttons);
        EXPECT_EQ(d.DefaultButton, d.CommonButtons.front().Id); // the first of the row
        EXPECT_EQ(d.MinWidth, 400);
        EXPECT_FALSE(d.CommandLinks);
        EXPECT_EQ(d.FormType, qdftStandard);
        EXPECT_EQ(d.TimeOutButton, row.timeOutAnswer);
    }
}

TEST_F(DialogTest, SaveChangesTable) {
    // The result is the position of the button, identifier minus 100: 101 gives 1. Escape arrives
    // as 2 and becomes -1, so it is not mistaken for the third button, whose position is 2 as
    // well.
    struct Row {
        int press;
        int expected;
    } rows[] = {{100, 0}, {101, 1}, {102, 2}, {2, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.press);
        fUi->Press = row.press;
        // SetUp is not repeated in this loop, so the record grows by two dialogs a row, this one
        // first. Entries 0 and 1 are therefore the two kinds, as the checks below expect.
        EXPECT_EQ(HLShowSaveChangesDialog(), row.expected);
        EXPECT_EQ(HLShowSaveAndCloseDialog(), row.expected);
    }
    const TqdTaskDialog& changes = fUi->Shown[0];
    EXPECT_EQ(changes.Instruction, "Änderungen speichern");
    EXPECT_EQ(changes.Content, "Sie haben Änderungen vorgenommen, wollen Sie diese Änderungen speichern?");
    EXPECT_EQ(Captions(changes), (std::vector<std::string>{"&Speichern", "Zurück", "&Nicht speichern"}));
    EXPECT_EQ(changes.Footer, "Wenn Sie \"Nicht speichern\" wählen, werden Ihre Änderungen verworfen.");
    EXPECT_EQ(changes.FooterIcon, THLTaskDialogIcon::Warning);
    EXPECT_TRUE(changes.CommandLinks);
    EXPECT_EQ(changes.CustomIcon.ResourceName(), "icoSave");
    const TqdTaskDialog& close = fUi->Shown[1];
    EXPECT_EQ(close.Content, "Sie haben Ihre Änderungen noch nicht gespeichert.\r\n\r\nWollen Sie die Änderungen vor "
                             "dem Beenden noch speichern?");
    EXPECT_EQ(Captions(close),
              (std::vector<std::string>{"&Speichern und schließen", "Zurück", "Änderungen &verwerfen und schließen"}));
    EXPECT_EQ(close.Footer, "");
    EXPECT_EQ(close.FooterIcon, THLTaskDialogIcon::None);
}

// The hint follows the original text after two carriage returns. The second message also contains
// -340 and Driver ID but gets no hint, so those two parts alone are not enough.
TEST_F(DialogTest, DriverIdHintIsAppended) {
    HLShowErrorMessage("[Phys]-340. Driver ID is not defined. Set Driver ID");
    EXPECT_EQ(fUi->Shown[0].Content,
              "[Phys]-340. Driver ID is not defined. Set Driver ID\r\rDie Verbindung zur Datenbank konnte "
              "nicht hergestellt werden. Im Regelfall wird dies von der Firewall oder vom Virenscanner verursacht. "
              "Bitte prüfen Sie die entsprechenden Programme und nehmen ggf. den Horalog in deren Whitelist auf.");
    HLShowErrorMessage("-340 Driver ID");
    EXPECT_EQ(fUi->Shown[1].Content, "-340 Driver ID");
}

TEST_F(DialogTest, IconNames) {
    // The name is matched without regard to letter case and replaced by the known spelling. An
    // unknown name throws before the dialog reaches the backend, so the record still holds one
    // dialog.
    HLShowInfoMessage("t", "", "", "ICOLANGUAGE");
    EXPECT_EQ(fUi->Shown[0].CustomIcon.ResourceName(), "icoLanguage");
    EXPECT_THROW(HLShowInfoMessage("t", "", "", "icoNoSuchIcon"), Exception);
    EXPECT_EQ(fUi->Shown.size(), 1u);
}

TEST_F(DialogTest, TextsAreTranslatedWhenTheTranslationIsActive) {
    THLBusinessTranslationOptions options;
    options.BusinessTranslationsProject = btpAkte;
    // This flag and the options source below are global. Both are put back right after the call,
    // before the checks, so that other tests see their German texts unchanged.
    BusinessTranslationsAvailable = true;
    // The lambda holds its own copy of the options, as the source is kept beyond this statement.
    SetBusinessTranslationOptionsSource([options] { return std::optional(options); });
    HLShowButtonsDialog("Projekt wirklich löschen?", "Projekt löschen", "", {"&Projekt löschen", "&Abbrechen"}, 1, "",
                        0, false, "Projekt");
    BusinessTranslationsAvailable = false;
    SetBusinessTranslationOptionsSource({});
    const TqdTaskDialog& d = fUi->Shown[0];
    EXPECT_EQ(d.Content, "Akte wirklich löschen?");
    EXPECT_EQ(d.Instruction, "Akte löschen");
    // Translated button captions also lose their ampersand, even where no word changes: &Abbrechen
    // becomes Abbrechen. The default is given as position 1 and becomes identifier 101.
    EXPECT_EQ(Captions(d), (std::vector<std::string>{"Akte löschen", "Abbrechen"}));
    EXPECT_EQ(d.Footer, "Projekt"); // the footer is shown as given
    EXPECT_EQ(d.DefaultButton, 101);
}

TEST_F(DialogTest, InputDialogs) {
    struct Row {
        bool ok;
        std::string typed;
        bool expectedResult;
        std::string expectedText;
    } rows[] = {{true, "geheim", true, "geheim"}, {false, "verworfen", false, "alt"}};
    // The second row types a text and then cancels. The result is false and the caller's variable
    // keeps its old value, so the text is written back only after OK.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        fUi->InputOK = row.ok;
        fUi->Typed = row.typed;
        std::string text = "alt";
        EXPECT_EQ(HLShowInputDialog("Kennwort", "Bitte Kennwort eingeben:", text, true, 180), row.expectedResult);
        EXPECT_EQ(text, row.expectedText);
        std::string memo = "alt";
        EXPECT_EQ(HLShowMemoInputDialogOnForm(nullptr, "Notiz", "Text:", memo, 200, 80), row.expectedResult);
        EXPECT_EQ(memo, row.expectedText);
    }
    // The requests alternate between line and memo. Entries 0 and 1 come from the first row, and
    // Text still shows the starting value because the copy was made before the answer.
    const THLInputDialogRequest& line = fUi->Inputs[0];
    EXPECT_TRUE(line.Password);
    EXPECT_FALSE(line.Memo);
    EXPECT_EQ(line.Text, "alt");
    EXPECT_EQ(line.Width, 180);
    const THLInputDialogRequest& memo = fUi->Inputs[1];
    EXPECT_TRUE(memo.Memo);
    EXPECT_EQ(memo.MemoHeight, 80);
}

// --- the headless backend ------------------------------------------------------------------------

namespace {

// Runs the dialogs against the headless backend with a temporary folder as the log's home, so that
// the answers can be compared with the lines written.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log takes its name from the program file and its folder from the local application
        // data, which gives the horasyncsvc.log that LogTexts reads. The folders have to be in
        // place before the first dialog is logged.
        fFolders.FProgramFile = fRoot + "/horasyncsvc";
        fFolders.FLocalAppData = fRoot;
        fScoped = std::make_unique<THLScopedFolders>(fFolders);
        SetLogUserSettingReader({});
        HLSetDialogInteraction(std::make_shared<THLHeadlessDialogInteraction>("horasyncsvc"));
        fStore = std::make_shared<THLMemoryDialogSettingsStore>();
        HLSetDialogSettingsStore(fStore);
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        HLSetDialogSettingsStore(nullptr);
        fScoped.reset();
    }
    // The texts of the log lines (after the stamp).
    std::vector<std::string> LogTexts() const {
        // Binary mode keeps the carriage return at the end of each line, which is checked and then
        // removed.
        std::ifstream in(fRoot + "/horasyncsvc.log", std::ios::binary);
        std::vector<std::string> texts;
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.back(), '\r');
            line.pop_back();
            // Cuts at the first colon followed by a space, which ends the stamp. Later ones belong
            // to the message and stay, as in the texts after a dialog's caption.
            texts.push_back(line.substr(line.find(": ") + 2));
        }
        return texts;
    }
    hl::test::TempDir fDir{"hl_dialog_test_"};
    // Members are initialised in the order of declaration, so fDir has to stand above this line
    // for its path to exist.
    const std::string fRoot = fDir.Path();
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScoped;
    std::shared_ptr<THLMemoryDialogSettingsStore> fStore;
};

} // namespace

// Without a user the default button answers, unless a time-out is set, whose button then wins: a
// default of No with a time-out still answers Yes. A default position beyond the row, such as 5 of
// three buttons, falls back to the first. In the log, line breaks within the text become a single
// space.
TEST_F(HeadlessTest, DefaultAnswersTable) {
    struct Row {
        const char* name;
        std::function<int()> call;
        int expected;
        std::string logText;
    } rows[] = {
        {"question, default Yes", [] { return int(HLShowQuestion("Weiter?")); }, 1,
         "Dialog \"Frage\": Weiter? [&Ja | &Nein] -> &Ja"},
        {"question, default No", [] { return int(HLShowQuestion("Weiter?", "", "", 0, 0, 1)); }, 0,
         "Dialog \"Frage\": Weiter? [&Ja | &Nein] -> &Nein"},
        {"question with time-out answers Yes", [] { return int(HLShowQuestion("Weiter?", "", "", 0, 30, 1)); }, 1,
         "Dialog \"Frage\": Weiter? [&Ja | &Nein] -> &Ja"},
        {"warning question result", [] { return HLShowWarningQuestionResult("Kopie?\r\n\r\nJetzt"); }, mrYes,
         "Dialog \"Warnung\": Kopie? Jetzt [&Ja | &Nein | &Abbrechen] -> &Ja"},
        {"question with cancel, default beyond",
         [] { return HLShowButtonSetDialog("x", "", "", 14, "", 0, nullptr, 0, 0, 5); }, mrYes,
         "Dialog \"\": x [&Ja | &Nein | &Abbrechen] -> &Ja"},
        {"save changes", [] { return HLShowSaveChangesDialog(); }, 0,
         "Dialog \"Änderungen speichern\": Sie haben Änderungen vorgenommen, wollen Sie diese Änderungen speichern? "
         "[&Speichern | Zurück | &Nicht speichern] -> &Speichern"},
        {"info message",
         [] {
             HLShowInfoMessage("Fertig.");
             return 0;
         },
         0, "Dialog \"Hinweis\": Fertig. [&Ok] -> &Ok"},
        {"custom buttons, default 1",
         [] {
             return HLShowButtonsDialog("t", "c", "", {"a", "b"}, 1);
         },
         1, "Dialog \"c\": t [a | b] -> b"},
        {"custom buttons, time-out -101",
         [] {
             return HLShowButtonsDialog("t", "c", "", {"a", "b"}, 0, "", 0, false, "", nullptr, THLTaskDialogIcon::None,
                                        9, -101);
         },
         1, "Dialog \"c\": t [a | b] -> b"},
    };
    // The rows share one log file, since SetUp is not repeated. Comparing the whole list at the
    // end also proves the order and that each dialog wrote exactly one line.
    std::vector<std::string> expectedLog;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.call(), row.expected);
        expectedLog.push_back(row.logText);
    }
    EXPECT_EQ(LogTexts(), expectedLog);
}

// A stored answer is returned before the backend is asked, so no log line appears. The second
// question does reach the backend; its default No is stored along with a false flag, and the
// dialog is not suppressed next time.
TEST_F(HeadlessTest, SuppressedDialogIsNotLogged) {
    fStore->WriteBool("DontShowGUIDS", kGuid, true);
    fStore->WriteInteger("DontShowButtons", kGuid, mrYes);
    EXPECT_TRUE(HLShowQuestion("Weiter?", "", kGuid));
    EXPECT_TRUE(LogTexts().empty());
    // Shown headless, the untouched box is remembered as unticked.
    EXPECT_FALSE(HLShowQuestion("Weiter?", "", "{other}", 0, 0, 1));
    EXPECT_FALSE(fStore->ReadBool("DontShowGUIDS", "{other}", true));
    EXPECT_EQ(fStore->ReadInteger("DontShowButtons", "{other}", 0), mrNo);
}

// The headless backend confirms the dialog and leaves the preset text as it is. The log line
// carries caption, prompt and result but not the text, which matters because this is a password
// field.
TEST_F(HeadlessTest, InputDialogKeepsTheTextAndLogsNoInput) {
    std::string text = "secret";
    EXPECT_TRUE(HLShowInputDialog("Kennwort", "Kennwort eingeben:", text, true, 180));
    EXPECT_EQ(text, "secret");
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Input dialog \"Kennwort\": Kennwort eingeben: -> OK"}));
}

TEST_F(HeadlessTest, IsTheDefaultBackend) {
    HLSetDialogInteraction(nullptr);
    // The dynamic type is checked because null is replaced by a real backend. Callers can
    // therefore show dialogs without installing one first, and the message still ends up in the
    // log.
    EXPECT_NE(dynamic_cast<THLHeadlessDialogInteraction*>(HLDialogInteraction().get()), nullptr);
    HLShowErrorMessage("Fehlgeschlagen");
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Dialog \"Fehler\": Fehlgeschlagen [&Ok] -> &Ok"}));
}
