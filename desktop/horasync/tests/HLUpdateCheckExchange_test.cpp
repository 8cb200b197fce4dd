// labels: unit
// What the windows show of the updater's outcome: a failure with its text, a newer version with its links, or the
// current state.
#include "desktop/horasync/HLUpdateCheckExchange.h"

#include "core/HLDateTime.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(UpdateCheckExchange, TheUpdatersOutcomeBecomesTheWindowsResult) {
    THLUpdater updater;
    updater.LastError = ueNoInternet;
    THLUpdateResult failed = HLUpdateResultOf(updater);
    EXPECT_TRUE(failed.Failed);
    EXPECT_EQ(failed.ErrorText, updater.GetErrorText(ueNoInternet));
    EXPECT_FALSE(failed.UpdateAvailable);
    EXPECT_EQ(HLUpdateHintText(failed).rfind("Es ist ein Fehler bei der Updateprüfung aufgetreten:", 0), 0u);

    updater.LastError = ueNone;
    updater.updateinfo.UpdateAvailable = uvUpdateNoCharge;
    updater.updateinfo.newversion = "1.1.0";
    updater.updateinfo.newpl = 94;
    updater.updateinfo.newdate = EncodeDate(2026, 4, 1);
    updater.updateinfo.infolink = "https://example.org/neu";
    updater.updateinfo.releasenoteslink = "https://example.org/notes";
    const THLUpdateResult found = HLUpdateResultOf(updater);
    EXPECT_FALSE(found.Failed);
    EXPECT_TRUE(found.UpdateAvailable);
    EXPECT_EQ(found.Version, "1.1.0");
    EXPECT_EQ(found.Patchlevel, 94);
    EXPECT_EQ(found.Date, EncodeDate(2026, 4, 1));
    EXPECT_EQ(found.InfoLink, "https://example.org/neu");
    EXPECT_EQ(found.ReleaseNotesLink, "https://example.org/notes");
    EXPECT_EQ(HLUpdateHintText(found), "Es ist eine neuere Programmversion verfügbar. v1.1.0 (PL94) vom 01.04.2026");

    updater.updateinfo.UpdateAvailable = uvNone;
    EXPECT_EQ(HLUpdateHintText(HLUpdateResultOf(updater)), "Sie sind auf dem aktuellen Stand.");
    // a failure never counts as an update, whatever the page said before it
    updater.updateinfo.UpdateAvailable = uvUpdateNoCharge;
    updater.LastError = ueInvalidUpdateInfo;
    EXPECT_FALSE(HLUpdateResultOf(updater).UpdateAvailable);
}

} // namespace
} // namespace hl
