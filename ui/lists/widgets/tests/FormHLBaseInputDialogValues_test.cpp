// The input dialogs of two times, a text with history and a task state: OK gives the time parts, the text goes to
// the top of its history, each task state keeps its own history and only the state "Erledigt" returns a date;
// Cancel leaves every value unchanged.
#include "ui/lists/widgets/FormHLBaseInputDialog.h"

#include "core/HLFuncsUserParams.h"
#include "tests/support/HLTestQt.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/tests/qdHLTestInputDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace hl {

namespace {

using test::OnDialog;

// Each test gets a fresh fixture, so a history seeded by one test is not seen by the next.
class InputValueDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        // The store receives the address of a fixture member, so TearDown has to reset it to
        // nullptr before fStore is destroyed; otherwise the global setting would dangle.
        SetHLUserParamStore(&fStore);
    }
    void TearDown() override { SetHLUserParamStore(nullptr); }
    TqdMemIniFile fStore;
};

TEST_F(InputValueDialogs, TwoTimesGiveTheirTimeParts) {
    // from carries a day as well as a time while till is a bare time, so the OK run can show that
    // the day is dropped.
    TDateTime from = EncodeDate(2026, 3, 2) + EncodeTime(8, 0, 0, 0), till = EncodeTime(17, 0, 0, 0);
    // The handler is handed over before InputTimes is called, because that call returns only once
    // the dialog has been closed.
    OnDialog([](TFrmHLBaseInputDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lbTime2")->text().toStdString(), "Bis:");
        d.findChild<TqdHLDateTimeEdit*>("edTime2")->SetDatetime(EncodeTime(16, 30, 0, 0));
        d.btnCancel->click();
    });
    EXPECT_FALSE(InputTimes(nullptr, "Zeiten", "Von:", "Bis:", from, till));
    EXPECT_EQ(till, EncodeTime(17, 0, 0, 0));
    OnDialog([](TFrmHLBaseInputDialog& d) {
        d.findChild<TqdHLDateTimeEdit*>("edTime2")->SetDatetime(EncodeTime(16, 30, 0, 0));
        d.btnOk->click();
    });
    EXPECT_TRUE(InputTimes(nullptr, "Zeiten", "Von:", "Bis:", from, till));
    // A TDateTime counts days, so 1e-9 allows about 0.09 milliseconds of rounding. from came in as
    // 2 March 2026 08:00 and comes back as 08:00 without the day.
    EXPECT_NEAR(from, EncodeTime(8, 0, 0, 0), 1e-9); // the time part alone
    EXPECT_NEAR(till, EncodeTime(16, 30, 0, 0), 1e-9);
}

TEST_F(InputValueDialogs, TextWithHistory) {
    fStore.WriteSectionValuesListUserParam("MRU_Grund", {"Urlaub", "Krank"}, 10);
    std::string text = "Schulung";
    OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* combo = d.findChild<TqdHLMRUComboBox*>("edText");
        // The text passed in is shown but not yet part of the list: two seeded entries, while the
        // edit field holds a third text.
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentText().toStdString(), "Schulung");
        d.btnOk->click();
    });
    EXPECT_TRUE(InputMRUText(nullptr, "Grund", "Grund:", "MRU_Grund", text));
    EXPECT_EQ(text, "Schulung");
    std::vector<std::string> stored;
    fStore.ReadSectionValuesListUserParam("MRU_Grund", stored, true, 10);
    // The confirmed text is put in front and the older entries keep their order behind it.
    EXPECT_EQ(stored, (std::vector<std::string>{"Schulung", "Urlaub", "Krank"}));
}

TEST_F(InputValueDialogs, TaskStateKeepsAHistoryPerStateAndADateOnlyWhenDone) {
    // The section is cut at its first underscore and the state is appended: "a_b_c" with 0 gives
    // "a_0", and a name without an underscore just gets the suffix.
    EXPECT_EQ(HLTaskStateHistorySection("Taskstate_6", 2), "Taskstate_2");
    EXPECT_EQ(HLTaskStateHistorySection("Taskstate", 6), "Taskstate_6");
    EXPECT_EQ(HLTaskStateHistorySection("a_b_c", 0), "a_0");

    fStore.WriteSectionValuesListUserParam("Taskstate_6", {"fertig"}, 10);
    fStore.WriteSectionValuesListUserParam("Taskstate_2", {"angefangen", "läuft"}, 10);
    const THLInputTaskStatePrompts prompts{"Erledigt am:", "Status:", "Bemerkung:"};
    int state = 6;
    std::string text;
    TDateTime date = EncodeDate(2026, 3, 2);
    OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* states = d.findChild<QComboBox*>("cbTaskstate");
        auto* history = d.findChild<TqdHLMRUComboBox*>("EditText");
        EXPECT_EQ(states->currentData().toInt(), 6);
        EXPECT_FALSE(d.findChild<THLPickDate*>("edDate")->isHidden());
        EXPECT_EQ(history->count(), 1);
        // findData looks up the state stored with the item, not its position in the list. The
        // checks that follow run without an event loop pass, so the date field and the history
        // must switch within this call.
        states->setCurrentIndex(states->findData(2));
        EXPECT_TRUE(d.findChild<THLPickDate*>("edDate")->isHidden());
        EXPECT_EQ(history->Section, "Taskstate_2");
        EXPECT_EQ(history->count(), 2);
        history->setEditText("warte auf Teile");
        d.btnOk->click();
    });
    EXPECT_TRUE(InputTaskState(nullptr, "Status", prompts, "Taskstate_6", state, text, date));
    EXPECT_EQ(state, 2);
    EXPECT_EQ(text, "warte auf Teile");
    // The date passed in is overwritten with 0, not left alone, when the confirmed state is 2.
    EXPECT_EQ(date, 0); // shown before the state changed, yet not returned
    std::vector<std::string> stored;
    fStore.ReadSectionValuesListUserParam("Taskstate_2", stored, true, 10);
    EXPECT_EQ(stored.front(), "warte auf Teile");

    // The first run left state at 2 and date at 0, so the state is set back to 6 to get the date
    // field again.
    state = 6;
    OnDialog([](TFrmHLBaseInputDialog& d) {
        d.findChild<THLPickDate*>("edDate")->SetDate(EncodeDate(2026, 3, 5));
        d.btnOk->click();
    });
    // The section is given without a suffix here; by the rule checked at the top, "Taskstate" with
    // state 6 also means "Taskstate_6".
    EXPECT_TRUE(InputTaskState(nullptr, "Status", prompts, "Taskstate", state, text, date));
    EXPECT_EQ(state, 6);
    EXPECT_EQ(date, EncodeDate(2026, 3, 5));
}

} // namespace

} // namespace hl
