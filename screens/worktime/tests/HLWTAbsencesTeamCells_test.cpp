// The team absence calendar's cells as tables: day captions and hidden columns, cell texts, tints, fonts, hints
// and the order of the rows.
#include "screens/worktime/HLWTAbsencesTeamCells.h"

#include "core/qdGraphicFuncs.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::wtabscells {
namespace {

const std::string kUrlaub(WTAbsencetypeUrlaubNr), kUrlaubHalf(WTAbsencetypeUrlaubHalfNr);

// Builds one employee row for March 2026 by hand, without a database. The 31 slots start with
// nothing but their date, so a test marks just the days it is about. GoogleTest makes a new
// fixture object per test, so the marks of one test never reach the next.
class WTAbsenceCells : public ::testing::Test {
protected:
    void SetUp() override {
        fFilter.ViewMode = wtabtvmMonth;
        fFilter.FilterYear = 2026;
        fFilter.FilterMonth = 3;
        HLWTAbsencesTeamSetPeriod(fFilter);
        // The context holds a pointer to the filter, so a later change of fFilter, such as
        // ShowHours in Texts, takes effect without building the context again.
        fContext.Filter = &fFilter;
        fContext.Today = EncodeDate(2026, 3, 19);
        fContext.TypeColor = [](const std::string& type) {
            return type == kUrlaub ? TColor(0x00FF00) : TColor(0x0000FF);
        };
        fContext.ActualHours = [](const std::string&, TDateTime day) {
            return day == EncodeDate(2026, 3, 5) ? 7.5 : 0.0;
        };
        fRow.user_nr = "{U}";
        fRow.username = "Anna Berger";
        fRow.rowsumvacation = 2.5;
        fRow.Absences.resize(31);
        // Needs the FilterDateFrom that HLWTAbsencesTeamSetPeriod worked out above; slot k is k
        // days later, so slot 4 is 5 March.
        for (int k = 0; k < 31; ++k) fRow.Absences[k].itemdate = fFilter.FilterDateFrom + k;
    }
    TAbsenceDayRec& Day(int day) { return fRow.Absences[day - 1]; }
    // The name and two sums take columns 0 to 2, so day 1 stands in column 3 and day 5 in column
    // 7.
    int Column(int day) const { return day + 2; }
    THLWTAbsencesTeamFilter fFilter;
    THLWTAbsenceCellContext fContext;
    TAbsenceTeamRec fRow;
};

TEST_F(WTAbsenceCells, Texts) {
    Day(2).absencetype.shortcut = "U";
    // This shortcut already ends in ½, so the half-day flag must not add a second one; "ZA" on day
    // 10 has none and becomes "ZA½".
    Day(3).absencetype.shortcut = "U½";
    Day(3).isabsencehalfday = true;
    Day(4).isvacationrequest = true;
    Day(4).isvacationrequesthalfday_begin = true;
    Day(6).isvacationrequest = true;
    Day(9).isholiday = true;
    Day(9).isholidayhalfday = true;
    Day(10).absencetype.shortcut = "ZA";
    Day(10).isabsencehalfday = true;
    const struct {
        int Column;
        std::string Text;
    } cases[] = {{0, "Anna Berger"},   {1, "2,5"},          {2, "0"},          {Column(2), "U"},    {Column(3), "U½"},
                 {Column(4), "[½UA]"}, {Column(6), "[UA]"}, {Column(9), "F½"}, {Column(10), "ZA½"}, {Column(5), "7,50"},
                 {Column(11), " "}};
    for (const auto& c : cases) EXPECT_EQ(HLWTAbsenceCellText(fRow, c.Column, fContext), c.Text) << c.Column;
    fFilter.ShowHours = false;
    EXPECT_EQ(HLWTAbsenceCellText(fRow, Column(5), fContext), " ");
    EXPECT_EQ(HLWTAbsenceDayCaption(fFilter, 0), "So\r01.");
    EXPECT_TRUE(HLWTAbsenceDayHidden(fFilter, 0)) << "a Sunday with weekends hidden";
    EXPECT_FALSE(HLWTAbsenceDayHidden(fFilter, 1));
    // Index 31 would be Wednesday 1 April: it is hidden because March has only the indexes 0 to
    // 30, not because of a weekend.
    EXPECT_TRUE(HLWTAbsenceDayHidden(fFilter, 31));
}

TEST_F(WTAbsenceCells, TintsFontsAndHints) {
    Day(2).absencetype_nr = kUrlaub;
    Day(2).isworkday = true;
    // The expected colour is mixed with the same two Blend calls in the same order, since swapping
    // the layers would give another result.
    THLCellStyle plain;
    plain.Blend(0x00FF00, 255);
    plain.Blend(static_cast<TColor>(228 | (218 << 8) | (206 << 16)), 100);
    const THLCellStyle absence = HLWTAbsenceCellStyle(fRow, Column(2), fContext);
    EXPECT_EQ(absence.Background, plain.Background) << "the type's colour with the work-day tint over it";
    EXPECT_NE(HLWTAbsenceCellStyle(fRow, Column(19), fContext).Background, kHLCellNoColor) << "today is yellow";
    EXPECT_EQ(HLWTAbsenceCellStyle(fRow, Column(11), fContext).Background, kHLCellNoColor);
    Day(12).hasnoemployment = true;
    EXPECT_EQ(HLWTAbsenceCellStyle(fRow, Column(12), fContext).FontColor, clGray);
    Day(13).isvacationrequest = true;
    Day(13).vacationrequestapprovementstate = wtasRejected;
    fContext.VacationRequestsActive = true;
    EXPECT_TRUE(HLWTAbsenceCellStyle(fRow, Column(13), fContext).FontStyle->Contains(fsStrikeOut));
    Day(5).isworkday = true;
    Day(5).daymodelname = "Normaltag";
    Day(5).absencetype.absencetypename = "Urlaub ½";
    Day(5).absencetype.halfday = true;
    // The parts are separated by blank lines. The 7.5 hours read 7:30 here, while the cell text of
    // the same day shows 7,50.
    EXPECT_EQ(HLWTAbsenceCellHint(fRow, Column(5), fContext),
              "Donnerstag 05.03.2026\r\n\r\nUrlaub ½ (½ Tag)\r\n\r\nIst-Zeit: 7:30\r\n\r\nArbeitstag: Normaltag");
    EXPECT_EQ(HLWTAbsenceCellHint(fRow, 1, fContext), "") << "the sum columns have no hint";
    // The limit of 1000 includes the dots: 997 characters of text and three dots.
    fRow.nodecomment = std::string(1200, 'x');
    const std::string cut = HLWTAbsenceCellHint(fRow, 0, fContext);
    EXPECT_EQ(cut.size(), 1000u);
    EXPECT_EQ(cut.substr(997), "...");
    EXPECT_TRUE(HLWTAbsenceCellStyle(fRow, 0, fContext).CornerMark);
}

TEST_F(WTAbsenceCells, Order) {
    TAbsenceTeamRec a = fRow, b = fRow;
    a.rowsumvacation = 2.5;
    b.rowsumvacation = 2;
    // 2.5 and 2 days tie, while 3 against 2 below gives 1, so the half day does not decide the
    // order here.
    EXPECT_EQ(HLWTAbsenceCompare(a, b, 1), 0);
    a.rowsumvacation = 3;
    EXPECT_EQ(HLWTAbsenceCompare(a, b, 1), 1);
    b.username = "anna berger";
    EXPECT_EQ(HLWTAbsenceCompare(a, b, 0), 0);
    EXPECT_EQ(HLWTAbsenceCompare(a, b, 5), 0);
}

} // namespace
} // namespace hl::test::wtabscells
