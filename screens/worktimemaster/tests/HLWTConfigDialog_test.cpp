// The work-time settings dialog's rules without a database: pages, start page, holiday hint, panel enabling, the
// approval switches, the sizes and the settings carried into the configuration.
#include "data/HLDBRightNames.h"
#include "screens/worktimemaster/HLWTConfigDialog.h"

#include "data/HLConfigSys.h"

#include <gtest/gtest.h>

namespace hl::test::wtmaster {

// The last two entries, 10 and -1, are no pages: caption and help topic must answer with an empty
// text instead of reading past their tables.
TEST(WTConfigDialog, PagesAndHelpTopics) {
    const struct {
        int Page;
        const char* Caption;
        const char* Help;
        bool Always;
    } cases[] = {{wtcpWorkmodels, "Arbeitszeitmodelle", "wtconfig.htm", false},
                 {wtcpHolidays, "Feiertage", "holidays.htm", false},
                 {wtcpBreaktimerules, "Pausenregelungen", "breaktimerules.htm", false},
                 {wtcpOvertimerules, "Überstundenregelungen", "overtimerules.htm", false},
                 {wtcpAbsencetypes, "Abwesenheitsarten", "absencetypes.htm", true},
                 {wtcpCompanysites, "Standorte", "companysites.htm", false},
                 {wtcpDepartments, "Abteilungen", "departments.htm", false},
                 {wtcpWorkplaces, "Arbeitsplätze", "workplaces.htm", false},
                 {wtcpStampcards, "Stempelkarten", "stampcards.htm", false},
                 {wtcpGlobalSettings, "Systemeinstellungen", "wtsettings.htm", true},
                 {10, "", "", false},
                 {-1, "", "", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(WTConfigPageCaption(c.Page), c.Caption) << c.Page;
        EXPECT_EQ(WTConfigHelpTopic(c.Page), c.Help) << c.Page;
        // The right is asked only for real pages; for the two numbers outside the range the test
        // states no expectation.
        if (c.Page >= 0 && c.Page < wtcpCount) {
            // Always stands for a page that needs no right, shown by an empty right: the absence
            // types and the system settings.
            EXPECT_EQ(WTConfigPageRight(c.Page).empty(), c.Always) << c.Page;
        }
    }
    // The loop only tells empty from filled, so two pages are also held to their exact right.
    EXPECT_EQ(WTConfigPageRight(wtcpStampcards), "{67EC6DBE-B0A3-426E-9B09-8B09994F7006}");
    EXPECT_EQ(WTConfigPageRight(wtcpDepartments), hlrights::ViewDepartment);
}

TEST(WTConfigDialog, StartPageAndHolidayHint) {
    const std::vector<bool> all(wtcpCount, true);
    std::vector<bool> noModels = all;
    noModels[wtcpWorkmodels] = noModels[wtcpHolidays] = false;
    // A requested page wins over the stored one, and -1 requests none. With the first two pages
    // hidden, requesting 0 gives 2, the first page shown, and not the stored 3. A stored 42 lies
    // beyond the list of pages and falls back to 0.
    const struct {
        int Requested, Stored;
        const std::vector<bool>* Shown;
        int Expected;
    } cases[] = {{5, 0, &all, 5},      {-1, 6, &all, 6},  {-1, 0, &noModels, 2},
                 {0, 3, &noModels, 2}, {-1, 42, &all, 0}, {8, 0, &all, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(WTConfigStartPage(c.Requested, c.Stored, *c.Shown), c.Expected) << c.Requested << "/" << c.Stored;
    // The hint appears only for a real year other than the current one; 0 and negative years give
    // no text. The current year is passed in as 2026, so the result does not depend on the clock.
    const struct {
        int Year;
        const char* Text;
    } hints[] = {{0, ""}, {-3, ""}, {2026, ""}, {2025, "Sie haben nicht das aktuelle Jahr (2026) ausgewählt"}};
    for (const auto& h : hints) EXPECT_EQ(WTConfigHolidayMessage(h.Year, 2026), h.Text) << h.Year;
}

TEST(WTConfigDialog, PanelsFollowTheSwitches) {
    // Starts from the default settings and applies one change, so each case names only what
    // differs.
    const auto with = [](auto change) {
        TWTConfigSettings s;
        change(s);
        return s;
    };
    // The expected flags are positional and compared as a whole. Manual closing turns on the
    // third; approval adds the fourth, but only together with manual closing.
    const struct {
        const char* Name;
        TWTConfigSettings Settings;
        bool Right;
        TWTConfigEnabling Expected;
    } cases[] = {
        {"defaults: automatic closing disables its options",
         TWTConfigSettings(),
         true,
         {false, false, false, false, true, false, true}},
        {"manual closing without approval",
         with([](TWTConfigSettings& s) { s.MonthEndClosingMode = wtmecmManual; }),
         true,
         {false, false, true, false, true, false, true}},
        {"manual closing with approval",
         with([](TWTConfigSettings& s) {
             s.MonthEndClosingMode = wtmecmManual;
             s.UseApprovementWorkflow = true;
         }),
         true,
         {false, false, true, true, true, false, true}},
        {"approval with closing off",
         with([](TWTConfigSettings& s) {
             // The counterpart to the case above: approval is on here too, yet the fourth flag
             // stays off because the closing is off.
             s.MonthEndClosingMode = wtmecmOff;
             s.UseApprovementWorkflow = true;
         }),
         true,
         {false, false, false, false, true, false, true}},
        {"ranges, request off, final approver, no right",
         with([](TWTConfigSettings& s) {
             // Several switches at once: the two ranges turn on the first two flags, and the final
             // approver keeps the sixth on although requests are inactive.
             s.ManualEntryRangeActive = s.EditTimesRangeActive = true;
             s.VacationRequestActive = false;
             s.VacationRequestUseFinalApprover = true;
         }),
         false,
         {true, true, false, false, false, true, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(WTConfigEnabling(c.Settings, c.Right), c.Expected) << c.Name;
}

TEST(WTConfigDialog, ApprovalSwitchesSizesAndTheConfiguration) {
    const TWTConfigSettings loaded;
    // Each of the four switches is changed alone, so one that the comparison forgot would show.
    for (auto member : {&TWTConfigSettings::UseApprovementWorkflow, &TWTConfigSettings::UserHasToConfirmTimes,
                        &TWTConfigSettings::SupervisorHasToApproveTimes, &TWTConfigSettings::UserCanAccountOwnTimes}) {
        TWTConfigSettings changed = loaded;
        // Flipping the loaded value instead of setting true makes a real change whatever the
        // default is.
        changed.*member = !(loaded.*member);
        EXPECT_TRUE(WTConfigApprovalChanged(loaded, changed));
    }
    TWTConfigSettings other = loaded;
    other.AccountOnlyWhenNoErrors = false;
    other.MonthEndClosingMode = wtmecmOff;
    // Settings outside the four switches do not count as a change of the approval.
    EXPECT_FALSE(WTConfigApprovalChanged(loaded, other));

    // The arguments are size, minimum and maximum: 3000 is cut to 1920, 0 is raised to 800, and
    // 900 passes unchanged.
    EXPECT_EQ(WTConfigClampedSize(3000, 800, 1920), 1920);
    EXPECT_EQ(WTConfigClampedSize(0, 800, 1920), 800);
    EXPECT_EQ(WTConfigClampedSize(900, 800, 1920), 900);

    TWTConfigSettings s;
    s.ManualEntryRangeActive = true;
    // Chosen above the limit: 400 arrives in the configuration as 365, while the 12 below is
    // carried over as it is.
    s.ManualEntryRangeDays = 400;
    s.EditTimesRangeDays = 12;
    s.MonthEndClosingMode = wtmecmManual;
    s.VacationRequestUseFinalApprover = true;
    s.VacationRequestFinalApprover_nr = "{F}";
    s.VacationRequestNotify_nr = "{N}";
    s.VacationAccounttype = wtvaHours;
    TSysConfiguration sys;
    WTConfigSettingsInto(s, sys);
    EXPECT_EQ(sys.WTManualEntryRangeDays, 365U);
    EXPECT_EQ(sys.WTEditTimesRangeDays, 12U);
    // The final approver switch is stored as an approval type, not as a flag of its own, and has
    // to be read back from it.
    EXPECT_EQ(sys.WTVacationRequestApprovementtype, wtvratCheckApprove);
    EXPECT_EQ(sys.WTVacationAccounttype, wtvaHours);
    TWTConfigSettings back = WTConfigSettingsOf(sys);
    // The cap is the one expected difference, so it is applied to the source before the whole
    // records are compared. A field lost on the way is noticed only if the test gave it a value
    // other than its default.
    s.ManualEntryRangeDays = 365;
    EXPECT_EQ(back, s);
}

} // namespace hl::test::wtmaster
