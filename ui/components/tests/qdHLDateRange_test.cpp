/*
 * Drives the date range panel and the filter combo as a user would, through their choosers,
 * buttons and key presses, and compares the dates that come out. The fixture freezes the clock at
 * 16 December 2026, 10:00, so results that depend on today can be written as literals. It also
 * installs user parameters whose in-memory store shows what a panel has saved. Each test builds
 * its own widgets, so nothing carries over between them.
 */
#include "ui/components/qdHLDateRange.h"

#include "core/HLClock.h"
#include "core/HLFuncsUserParams.h"
#include "data/HLDBRightNames.h"
#include "tests/support/HLTestDates.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

using test::D;

class DateRangeTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
    // As a member it takes effect before SetUp and before a test body builds a widget, so a panel
    // that reads the date while it is constructed already gets the fixed day.
    ScopedFixedClock clock{LocalDateTimeToTimePoint(EncodeDateTime(2026, 12, 16, 10, 0, 0))};
    test::TInstalledUserParams fUserParams;
    // Bound to the store inside fUserParams, which therefore has to be declared first.
    TqdMemIniFile& fStore = fUserParams.Store;
};

TEST_F(DateRangeTest, MonthRangeShowsMonthAndYearChoosers) {
    TqdHLDateRangeEdit panel;
    QSignalSpy changes(&panel, &TqdHLDateRangeEdit::DateChanged);
    panel.edYear->setValue(2028);
    // The month index counts from 0, so 1 is February; 2028 is a leap year, hence the 29th as the
    // last day.
    panel.cbMonth->setCurrentIndex(1);
    panel.cbRange->setCurrentIndex(hldrMonth);
    EXPECT_EQ(panel.Range(), hldrMonth);
    EXPECT_DOUBLE_EQ(panel.DateFrom(), D(2028, 2, 1));
    EXPECT_DOUBLE_EQ(panel.DateTill(), D(2028, 2, 29));
    EXPECT_EQ(panel.edDateFrom->text(), "01.02.2028");
    // The panel is never shown, so isVisible() would be false for every child; isHidden() reports
    // what the panel itself has hidden.
    EXPECT_FALSE(panel.cbMonth->isHidden());
    EXPECT_FALSE(panel.edYear->isHidden());
    EXPECT_TRUE(panel.edWeek->isHidden());
    EXPECT_TRUE(panel.paButtonsDay->isHidden());
    EXPECT_FALSE(panel.edDateFrom->isEnabled());
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(panel.DateText(), "Februar 2028");
}

TEST_F(DateRangeTest, DayRangeAndDayButtons) {
    TqdHLDateRangeEdit panel;
    panel.cbRange->setCurrentIndex(hldrDay);
    EXPECT_DOUBLE_EQ(panel.DateFrom(), D(2026, 12, 16));
    EXPECT_DOUBLE_EQ(panel.DateTill(), D(2026, 12, 16));
    EXPECT_FALSE(panel.paButtonsDay->isHidden());
    // The spy starts after the switch to the day range and so counts the button click alone: it
    // moves both dates by a day without emitting DateChanged.
    QSignalSpy changes(&panel, &TqdHLDateRangeEdit::DateChanged);
    panel.btnDayAdd->click();
    EXPECT_DOUBLE_EQ(panel.DateFrom(), D(2026, 12, 17));
    EXPECT_DOUBLE_EQ(panel.DateTill(), D(2026, 12, 17));
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(DateRangeTest, TypedFromDateWithEnterInAWeekRange) {
    TqdHLDateRangeEdit panel;
    panel.SetRange(hldrFree);
    panel.cbRange->setCurrentIndex(hldrWeek);
    // 4 March 2026 is a Wednesday. Enter makes the week range take over the date: week 10, widened
    // to Monday the 2nd through Sunday the 8th.
    panel.SetDateFrom(D(2026, 3, 4));
    QTest::keyClick(panel.edDateFrom, Qt::Key_Return);
    EXPECT_EQ(panel.edWeek->value(), 10);
    EXPECT_DOUBLE_EQ(panel.DateFrom(), D(2026, 3, 2));
    EXPECT_DOUBLE_EQ(panel.DateTill(), D(2026, 3, 8));
}

TEST_F(DateRangeTest, ChoiceIsStoredAndReadBack) {
    {
        // The inner block destroys this panel before the store is read, so the test accepts a
        // choice written as late as the destructor.
        TqdHLDateRangeEdit panel;
        panel.SetGUID("{PANEL}");
        panel.edYear->setValue(2026);
        panel.cbRange->setCurrentIndex(hldrQuartal4);
        EXPECT_DOUBLE_EQ(panel.DateFrom(), D(2026, 10, 1));
    }
    EXPECT_EQ(fStore.ReadString("{PANEL}", "Range", ""), "8");
    TqdHLDateRangeEdit again;
    // The GUID names the section in the store, so it has to be set before ReadSettings.
    again.SetGUID("{PANEL}");
    again.SetOptions({hldroTriggerOnChangeAfterReadSettings});
    again.ReadSettings();
    EXPECT_EQ(again.Range(), hldrQuartal4);
    EXPECT_DOUBLE_EQ(again.DateTill(), D(2026, 12, 31));
}

TEST_F(DateRangeTest, WithoutRangeAllAndWithoutRights) {
    TqdHLDateRangeEdit panel;
    panel.SetShowRangeAll(false);
    EXPECT_EQ(panel.cbRange->count(), 9);
    // No rights are granted here, which leaves the own entries as the single choice; the chooser
    // stays hidden until the option asks for it.
    EXPECT_EQ(panel.cbVisibility->count(), 1);
    EXPECT_EQ(panel.cbVisibility->itemText(0), "Nur Eigene");
    EXPECT_EQ(panel.Visibilitymode(), hlvmOwn);
    EXPECT_TRUE(panel.cbVisibility->isHidden());
    panel.SetOptions({hldroShowVisibilitymode});
    EXPECT_FALSE(panel.cbVisibility->isHidden());
}

// The visibility chooser offers what the rights test of the panel's context allows, not what the process-wide user
// may (nobody: the programs set none).
TEST_F(DateRangeTest, TheVisibilityChooserFollowsTheContextsUser) {
    const struct {
        const char* Name;
        bool SeesAll;
        std::vector<std::string> Items;
    } cases[] = {
        {"the context's user sees his own only", false, {"Nur Eigene"}},
        {"the context's user sees the company's", true, {"Alle anzeigen", "Nur Eigene"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Grants at most the one right to see the company's times and denies every other. The
        // context is declared before the panel and so outlives it.
        const auto context = test::DesktopContextPtr(
            {.Rights = [&c](const std::string& right) { return c.SeesAll && right == hlrights::SeeTimesOfCompany; }});
        TqdHLDateRangeEdit panel(nullptr, context);
        std::vector<std::string> items;
        for (int i = 0; i < panel.cbVisibility->count(); ++i)
            items.push_back(panel.cbVisibility->itemText(i).toStdString());
        EXPECT_EQ(items, c.Items);
    }
}

TEST_F(DateRangeTest, FilterComboFillsTheLinkedEdits) {
    // The combo is handed the addresses of both edits; declared first, they are destroyed after
    // it.
    TqdHLDateTimeEdit from, till;
    from.SetDataType(dtDate);
    till.SetDataType(dtDate);
    TqdHLDateRangeCombo combo;
    combo.SetDateEdits(&from, &till);
    // The order given here fixes the indexes used below: 0 is all, 1 the last seven days, 2 the
    // free entry.
    combo.SetDropdownItems({hlfdDateAll, hlfdDateLast7Days, hlfdDateUserdefined});
    ASSERT_EQ(combo.count(), 3);
    QSignalSpy changes(&combo, &TqdHLDateRangeCombo::FilterDateChanged);
    combo.setCurrentIndex(1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(combo.FilterDate(), hlfdDateLast7Days);
    // Seven days back from the 16th is the 9th, and today is included as the end.
    EXPECT_EQ(from.text(), "09.12.2026");
    EXPECT_EQ(till.text(), "16.12.2026");
    combo.setCurrentIndex(2); // free entry: the edits stay
    EXPECT_EQ(from.text(), "09.12.2026");
    combo.SetFilterDate(hlfdDateAll);
    // Choosing the free entry and the SetFilterDate call together add just one signal to the
    // first.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(from.text(), "");
}

} // namespace
} // namespace hl
