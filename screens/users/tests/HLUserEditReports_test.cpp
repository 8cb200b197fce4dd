// The user dialog's report page: the month choice of the attendance overview, the viewer's right to see the user's
// times, and the proposed file name.
#include "screens/users/HLUserEditReports.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// The month list is hidden for the month overview and shown for the in/out report.
TEST(UserEditReports, MonthChoiceRightAndFileName) {
    EXPECT_FALSE(HLUserReportsMonthVisible(hlurMonthOverview));
    EXPECT_TRUE(HLUserReportsMonthVisible(hlurInOut));

    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    THLDesktopContext context;
    THLUserContext viewer;
    viewer.UserNr = "{A}";
    context.User = THLDesktopUser(viewer, [](const std::string&) { return false; });
    // The callback refuses the right here, so the yes can only come from {A} being the viewer's
    // own number; no message may appear either.
    EXPECT_TRUE(HLUserReportsAllowed(&context, "{A}", true)); // his own times
    EXPECT_TRUE(dialogs->Shown.empty());
    EXPECT_FALSE(HLUserReportsAllowed(&context, "{B}", true));
    EXPECT_TRUE(
        dialogs->WasShown("Rechtesystem", "Sie haben keine Berechtigung die Zeiten dieses Mitarbeiters zu sehen."));
    // Now the callback grants the right, and that alone opens another user's times.
    context.User = THLDesktopUser(viewer, [](const std::string&) { return true; });
    EXPECT_TRUE(HLUserReportsAllowed(&context, "{B}", false));

    const struct {
        std::string Caption, User;
        int Year, Month;
        std::string Expected;
    } cases[] = {
        {"Übersicht Kommt / Geht", "Lindner, Carla", 2026, 3, "Übersicht Kommt   Geht_Lindner, Carla_2026-März"},
        {"Erfasste Zeiten 2026", "Lindner, Carla", 2026, 0, "Erfasste Zeiten 2026_Lindner, Carla_2026-"},
        {"", "", 2025, 12, "2025-Dezember"},
        {"Bericht: A/B", "x?y", 2024, 1, "Bericht  A B_x y_2024-Januar"},
    };
    // A character that cannot stand in a file name becomes one blank, so " / " ends up as three.
    // Month 0 leaves the part after the dash empty ("2026-"), and an empty caption or user also
    // drops its underscore, as in "2025-Dezember".
    for (const auto& c : cases) EXPECT_EQ(HLUserReportsFileName(c.Caption, c.User, c.Year, c.Month), c.Expected);
}

} // namespace
} // namespace hl
