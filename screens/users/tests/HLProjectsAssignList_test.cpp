// The assignment list's progress text: position and maximum, or the truncated percentage.
#include "screens/users/HLProjectsAssignList.h"

#include <gtest/gtest.h>

namespace hl::test::users {

// 2 of 3 is 66.67 percent and is cut to 66, where rounding would give 67. With a maximum of 0
// there is nothing to divide by: 5 of 0 must give 0%, while the figures are printed as they are.
TEST(ProjectsAssignProgress, TextWithFiguresOrPercentage) {
    const struct {
        int Position, Maximum;
        bool Percentage;
        const char* Expected;
    } rows[] = {
        {3, 120, false, "Lese Projekte ... 3 / 120"}, {0, 0, false, "Lese Projekte ... 0 / 0"},
        {2, 3, true, "Lese Projekte ... 66%"},        {120, 120, true, "Lese Projekte ... 100%"},
        {5, 0, true, "Lese Projekte ... 0%"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(HLProjectsAssignProgressText("Lese Projekte ...", r.Position, r.Maximum, r.Percentage), r.Expected)
            << r.Position << "/" << r.Maximum;
}

} // namespace hl::test::users
