// labels: ui
// The page "Arbeitszeiterfassung" over stand-in lists: "Arbeitszeiten" reads the clock stamps and then the daily
// totals for the chosen month (next, previous, current month, the leap day, the search text); the vacation tab reads
// the vacation taken in the selected account's year, else this year, and shows the box only with entries.
#include "screens/users/widgets/FormUserEditWorktime.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "tests/support/HLTestQt.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl::test {
namespace {

// Runs the worktime page over lists that record their reads instead of querying a database. Fake
// builds a factory whose list appends one TRead per read to fReads, so the order of the entries is
// the order in which the page read its lists. The tests act on the page through its buttons, boxes
// and tabs or through the stored selection callback, then compare fReads with what they expect.
// fReads keeps growing, so it is cleared before each step whose reads are counted anew.
struct TRead {
    std::string List, User;
    TDateTime From = 0, Till = 0;
    std::string Text;
    int AbsenceYear = 0;
};

class UserEditWorktimePage : public ::testing::Test {
protected:
    // A stand-in list that notes each read.
    THLUserEditListFactory Fake(const std::string& name) {
        THLUserEditListFactory f;
        // The lambdas capture the fixture by pointer, so a page must not outlive the test; the
        // tests keep theirs as locals.
        f.Create = [this, name](const THLUserEditListArgs& a) {
            THLUserEditEmbeddedList l;
            l.Widget = new QLabel(QString::fromStdString(name), a.Parent);
            l.Read = [this, name](const THLUserEditListFilter& filter) {
                // The braces fill TRead by position: a field added or moved there must be moved
                // here too.
                fReads.push_back({name, filter.User_nr, filter.From, filter.Till, filter.Text, filter.AbsenceYear});
            };
            // The name is more than a label: "vacation" gets the selection hooks and "absences"
            // the entry count.
            if (name == "vacation") {
                l.SelectedYear = [this] { return fSelectedYear; };
                l.OnSelectionChanged = [this](std::function<void()> changed) {
                    // Keeps the handler the page registers, so a test can play a changed selection
                    // by calling it.
                    fSelectionChanged = std::move(changed);
                };
            }
            // Reads fAbsences at the time of the call, so a test may change the count between two
            // reads.
            if (name == "absences") l.EntryCount = [this] { return fAbsences; };
            return l;
        };
        return f;
    }
    THLUserEditWorktimeRules Rules() const {
        THLUserEditWorktimeFacts f;
        f.WorktimeModule = f.ViewerHasWorktime = true;
        f.ViewDayTotals = f.ViewEmployments = f.ViewOvertimes = f.ViewVacation = true;
        return THLUserEditWorktimeRules(f);
    }
    // Members are initialised in declaration order, so the application exists before the rest of
    // the fixture and before the widgets.
    QApplication& fApp = HLTestApplication();
    // Pins today to 10 December 2024: the "current" month is fixed and one step forward crosses
    // into 2025.
    ScopedFixedClock fClock{LocalDateTimeToTimePoint(EncodeDateTime(2024, 12, 10, 9, 0, 0))};
    std::vector<TRead> fReads;
    // A year of 0 stands for no selected account.
    int fSelectedYear = 0, fAbsences = 0;
    std::function<void()> fSelectionChanged;
};

TEST_F(UserEditWorktimePage, MonthFilterReadsStampsThenTotals) {
    THLUserEditEmbeddedLists lists;
    lists.DayTotals = Fake("totals");
    lists.Worktimestamps = Fake("stamps");
    lists.Employments = Fake("employments");
    TFrmUserEditWorktime page(Rules(), THLUserEditListArgs{}, lists);
    ASSERT_TRUE(page.HasTabs());
    // Three lists give two outer tabs, since daily totals and clock stamps are inner tabs of
    // "Arbeitszeiten".
    ASSERT_EQ(page.pcWorktime->count(), 2);
    EXPECT_EQ(page.pcWorktime->tabText(0), "Arbeitszeiten");
    EXPECT_EQ(page.pcWorktime->tabText(1), "Beschäftigungen");
    EXPECT_EQ(page.pcWorktimestamps->tabText(0), "Tagessummen");
    EXPECT_EQ(page.pcWorktimestamps->tabText(1), "Zeitstempel");
    EXPECT_EQ(page.Month(), (THLUserEditMonth{2024, 12})) << "the current month at first";
    page.SetUser("{B}");
    page.show();

    struct TStep {
        const char* Action;
        TDateTime From, Till;
    };
    // The steps build on each other: each starts from the month the one before left. February is
    // picked in 2024, hence the 29th, and two steps back from it reach December 2023.
    const TStep steps[] = {
        {"read", EncodeDate(2024, 12, 1), EncodeDate(2024, 12, 31)},
        {"next", EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 31)},
        {"previous", EncodeDate(2024, 12, 1), EncodeDate(2024, 12, 31)},
        {"february", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)},
        {"previous", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31)},
        {"previous", EncodeDate(2023, 12, 1), EncodeDate(2023, 12, 31)},
        {"current", EncodeDate(2024, 12, 1), EncodeDate(2024, 12, 31)},
    };
    for (const TStep& s : steps) {
        fReads.clear();
        const std::string action = s.Action;
        if (action == "read") page.ReadActive();
        if (action == "next") page.btnMonthNextWorktimeTotals->click();
        if (action == "previous") page.btnMonthPrevWorktimeTotals->click();
        if (action == "current") page.btnCurrentMonthWorktimeTotals->click();
        if (action == "february") {
            // Index 1 is February. Setting the index in code does not emit activated, so the
            // user's choice is emitted by hand.
            page.cbMonthWorktimeTotals->setCurrentIndex(1);
            emit page.cbMonthWorktimeTotals->activated(1);
        }
        ASSERT_EQ(fReads.size(), 2U) << action;
        EXPECT_EQ(fReads[0].List, "stamps") << action;
        EXPECT_EQ(fReads[1].List, "totals") << action;
        for (const TRead& r : fReads) {
            EXPECT_EQ(r.User, "{B}");
            EXPECT_EQ(r.From, s.From) << action << " " << r.List;
            EXPECT_EQ(r.Till, s.Till) << action << " " << r.List;
        }
    }
    // Each list's search text goes to its own read.
    fReads.clear();
    page.edFindTextWorktimeTotals->setText("Urlaub");
    // Typing and Return together may cause only one round of two reads.
    QTest::keyClick(page.edFindTextWorktimeTotals, Qt::Key_Return);
    ASSERT_EQ(fReads.size(), 2U);
    EXPECT_EQ(fReads[0].Text, "");
    EXPECT_EQ(fReads[1].Text, "Urlaub");
    // Another tab reads its list only.
    fReads.clear();
    // The tab change itself triggers the read; ReadActive is not called.
    page.pcWorktime->setCurrentIndex(1);
    ASSERT_EQ(fReads.size(), 1U);
    EXPECT_EQ(fReads[0].List, "employments");
}

TEST_F(UserEditWorktimePage, VacationTakenFollowsTheSelectedAccount) {
    THLUserEditEmbeddedLists lists;
    lists.Vacationaccounts = Fake("vacation");
    lists.Absences = Fake("absences");
    TFrmUserEditWorktime page(Rules(), THLUserEditListArgs{}, lists);
    // The absences list gets no tab of its own; it sits in the box on the vacation tab.
    ASSERT_EQ(page.pcWorktime->count(), 1);
    EXPECT_EQ(page.pcWorktime->tabText(0), "Urlaubskonto");
    page.SetUser("{B}");
    page.show();
    page.ReadActive();
    ASSERT_EQ(fReads.size(), 2U);
    EXPECT_EQ(fReads[0].List, "vacation");
    EXPECT_EQ(fReads[1].AbsenceYear, 2024) << "no account selected: this year";
    EXPECT_FALSE(page.gbAbsences->isVisible()) << "no entries";
    EXPECT_EQ(page.gbAbsences->title(), "Genommene Urlaubstage 2024");

    fReads.clear();
    fSelectedYear = 2023;
    fAbsences = 3;
    // Calling an empty std::function would throw, so the registration is checked first.
    ASSERT_TRUE(fSelectionChanged);
    fSelectionChanged();
    ASSERT_EQ(fReads.size(), 1U);
    EXPECT_EQ(fReads[0].List, "absences");
    EXPECT_EQ(fReads[0].AbsenceYear, 2023);
    EXPECT_TRUE(page.gbAbsences->isVisible());
    EXPECT_EQ(page.gbAbsences->title(), "Genommene Urlaubstage 2023");
}

TEST_F(UserEditWorktimePage, NoInstalledListNoTab) {
    THLUserEditEmbeddedLists lists;
    // The rules grant every view set in Rules(), yet without a factory no tab appears.
    TFrmUserEditWorktime page(Rules(), THLUserEditListArgs{}, lists);
    EXPECT_FALSE(page.HasTabs());
    lists.Worktimestamps = Fake("stamps");
    TFrmUserEditWorktime stamps(Rules(), THLUserEditListArgs{}, lists);
    ASSERT_EQ(stamps.pcWorktimestamps->count(), 1) << "without the daily totals only the clock stamps";
    EXPECT_EQ(stamps.pcWorktimestamps->tabText(0), "Zeitstempel");
}

} // namespace
} // namespace hl::test
