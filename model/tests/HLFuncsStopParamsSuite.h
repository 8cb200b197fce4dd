/*
 * Stops a running entry and checks two side effects: the stop moment kept in the user's parameters
 * and the dialog shown when the worked minutes exceed the project's estimate. A test writes the
 * settings it needs, starts an entry, moves the test clock and stops. The parameter is then read
 * back both from the database and from the in-memory store the context points to.
 */
#pragma once
// What a stop leaves beside the entry: the moment of the last stop in the acting user's parameters (stored and in
// the session's store) and the warning of an exceeded project estimate.
#include "data/HLConfigUserParamStore.h"
#include "model/tests/HLFuncsTimeMeasureFixture.h"

namespace hl::test::timemeasure {

using StopParams = TimeMeasure;

TEST_P(StopParams, AStopStoresItsMomentAsLastClosed) {
    TqdMemIniFile live;
    THLTimeContext ctx = Ctx();
    ctx.UserParams = &live;
    THLStartRequest r;
    r.ProjectNr = kMain;
    ASSERT_TRUE(StartProject(ctx, r));
    Wait(minutes(50) + seconds(20));
    TDateTime stop = 0;
    // The clock has gone from 9:00:00 to 9:50:20 and stop is 0, so the call takes the moment from
    // the clock. 9:50:00 is stored; the tolerance below, 1/86400 of a day or one second, would not
    // let the 20 seconds pass.
    ASSERT_TRUE(HLBLProjectStop(ctx, stop, THLStopOptions()));
    const TDateTime expected = AddMinutes(50, EncodeDateTime(2026, 3, 2, 9, 0, 0));
    const TDateTime stored = HLLoadUserParam(*C(), kMe, "General", "LastClosed", Variant::FromDateTime(0)).AsDateTime();
    EXPECT_NEAR(stored, expected, 1.0 / 86400) << "in the stored settings, without seconds";
    EXPECT_NEAR(live.ReadUserParam("General", "LastClosed", Variant::FromDateTime(0)).AsDateTime(), expected,
                1.0 / 86400)
        << "and in the session's store";
    // Another parameter of the stored text stays.
    ASSERT_TRUE(HLStoreUserParam(*C(), kMe, "Synchronisation", "ActivationPath", Variant(std::string("/srv/a"))));
    EXPECT_NEAR(HLLoadUserParam(*C(), kMe, "General", "LastClosed", Variant::FromDateTime(0)).AsDateTime(), expected,
                1.0 / 86400);
    EXPECT_EQ(HLLoadUserParam(*C(), kMe, "Synchronisation", "ActivationPath", Variant(std::string())).AsString(),
              "/srv/a");
    EXPECT_FALSE(HLStoreUserParam(*C(), "kein Schlüssel", "General", "LastClosed", Variant(1)));
}

TEST_P(StopParams, TheStopWarnsOfAnExceededEstimate) {
    const struct {
        const char* Name;
        bool UserWarns, SystemWarns;
        int Estimate;
        bool SilentWithPauseProject;
        bool Warned;
    } cases[] = {
        {"the user's switch, 50 of 30 minutes", true, false, 30, false, true},
        {"the system's switch", false, true, 30, false, true},
        {"no switch", false, false, 30, false, false},
        {"within the estimate", true, false, 60, false, false},
        {"no estimate", true, false, 0, false, false},
        {"silent while a pause project is configured", true, false, 30, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Worked minutes of earlier cases have to go. Otherwise the fourth case would compare 4 x
        // 50 = 200 minutes with its estimate of 60 and warn.
        Exec("delete from times");
        Exec("update projects set minutesneeded = 0");
        THLDBParams p = P({{"p", Variant(kMain)}});
        p.Add("e", Variant(c.Estimate));
        Exec("update projects set minutesestimated = :e where project_nr = :p", p);
        UserSettings([&](TConfiguration& written) { written.ProjectWarnOnEstimation = c.UserWarns; });
        System([&](TSysConfiguration& written) { written.ProjectsWarnOnEstimation = c.SystemWarns; });
        UserSettings([&](TConfiguration& written) {
            written.ActionStartProjectOnPause = c.SilentWithPauseProject ? kStopProject : std::string();
        });
        // Showed looks through the collected captions, so a warning from an earlier case would
        // count for this one.
        fDialogs->Captions.clear();
        ASSERT_TRUE(Start(kMain));
        Wait(minutes(50));
        THLStopOptions o;
        // The dialog is held back when the stop is silent and a pause project is configured; the
        // last case sets both together.
        o.Silent = c.SilentWithPauseProject;
        o.NoFollowUp = true;
        TDateTime stop = 0;
        ASSERT_TRUE(HLBLProjectStop(Ctx(), stop, o));
        EXPECT_EQ(fDialogs->Showed("Projektschätzung überschritten"), c.Warned);
    }
}

} // namespace hl::test::timemeasure
