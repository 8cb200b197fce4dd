// labels: unit
#include "ui/qdFuncsForms.h"

#include <gtest/gtest.h>

#include <map>

namespace hl {
namespace {

// Centring halves the free space and drops the fraction: (101 - 50) / 2 is 25.5 and gives 25.
TEST(qdFuncsForms, CentringAndKeepingOnTheArea) {
    EXPECT_EQ(CenterPos(101, 50), 25);
    const THLRect area{0, 0, 1920, 1040};
    // The outer rectangle's origin counts: left is 100 + (600 - 200) / 2 = 300, top is 100 + (400
    // - 100) / 2 = 250.
    EXPECT_EQ(HLCenterOver({0, 0, 200, 100}, {100, 100, 600, 400}), (THLRect{300, 250, 200, 100}));
    // A second monitor's work area starts at 1920, so left is 1920 + (1280 - 200) / 2 = 2460.
    EXPECT_EQ(HLCenterOnWorkArea({0, 0, 200, 100}, {1920, 0, 1280, 1000}), (THLRect{2460, 450, 200, 100}));
    struct Case {
        THLRect in, out;
    } cases[] = {
        {{-50, 10, 200, 100}, {0, 10, 200, 100}},
        {{1800, 1000, 200, 100}, {1720, 940, 200, 100}},
        {{10, 10, 3000, 100}, {0, 10, 1920, 100}},
        {{100, 100, 200, 100}, {100, 100, 200, 100}},
    };
    // A rectangle is moved before it is cut: 1800 + 200 passes 1920, so left becomes 1720 with the
    // width kept. Only the 3000 wide one shrinks, to 1920 at left 0.
    for (const Case& c : cases) EXPECT_EQ(HLKeepOnArea(c.in, area), c.out) << c.in.Left;
}

// At 120 dpi the value stays as it is unless alsoSmall is set. Halves round away from zero: 10 *
// 120 / 96 = 12.5 gives 13, and -10 gives -13.
TEST(qdFuncsForms, ScreenScaling) {
    struct Case {
        int value, dpi;
        bool alsoSmall;
        int expected;
    } cases[] = {
        {10, 120, false, 10}, {10, 144, false, 15}, {10, 120, true, 13}, {10, 96, true, 10}, {-10, 120, true, -13}};
    for (const Case& c : cases) EXPECT_EQ(HLScaleByDpi(c.value, c.dpi, c.alsoSmall), c.expected) << c.dpi;
    EXPECT_EQ(HLUnscaleByDpi(15, 144), 10);
    EXPECT_EQ(HLUnscaleByDpi(15, 96), 15);
    // Form and monitor scaling: every dpi but 96, also below it.
    const int toDpi[][3] = {{10, 96, 10}, {10, 120, 13}, {10, 144, 15}, {10, 72, 8}, {-10, 120, -13}};
    for (const auto& c : toDpi) EXPECT_EQ(HLScaleToDpi(c[0], c[1]), c[2]) << c[1];
}

TEST(qdFuncsForms, WaitCursorNests) {
    std::vector<bool> calls;
    THLWaitCursorCounter counter;
    // The callback records each cursor change, so the vector shows how many calls got through and
    // not just the last state.
    counter.SetCursor = [&calls](bool wait) { calls.push_back(wait); };
    counter.End(); // nothing open: nothing happens
    counter.Begin();
    counter.Begin();
    counter.End();
    // One entry proves three things: the early End left no negative count, the second Begin made
    // no call, and the inner End did not switch the cursor back.
    EXPECT_EQ(calls, std::vector<bool>{true});
    counter.End();
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    counter.Begin();
    counter.Begin();
    // Reset closes both open levels at once and still reports the switch back to the normal
    // cursor.
    counter.Reset();
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(calls.back(), false);
}

TEST(qdFuncsForms, SectionNames) {
    // A position is stored just for number 2. The lookup answers -1 for an unknown section, which
    // is how number 3 is found to have nothing of its own.
    std::map<std::string, int> stored = {{"frmMainPC1_2", 10}};
    const auto left = [&stored](const std::string& s) {
        const auto it = stored.find(s);
        return it == stored.end() ? -1 : it->second;
    };
    EXPECT_EQ(HLGetFormSectionName("frmMain", "PC1", 1, true, true, true, left), "frmMainPC1");
    EXPECT_EQ(HLGetFormSectionName("frmMain", "PC1", 2, true, true, true, left), "frmMainPC1_2");
    EXPECT_EQ(HLGetFormSectionName("frmMain", "PC1", 3, true, true, true, left), "frmMainPC1"); // falls back
    // Same call as before with the last flag off: the numbered name is kept although nothing is
    // stored under it.
    EXPECT_EQ(HLGetFormSectionName("frmMain", "PC1", 3, true, true, false, left), "frmMainPC1_3");
    EXPECT_EQ(HLGetFormSectionName("frmMain", "PC1", 3, false, false, false, left), "frmMain");
}

TEST(qdFuncsForms, GeometryStoredAndRestored) {
    // The map stands in for the settings, with section and key joined as in "f/width", so the test
    // can read and change single values.
    std::map<std::string, int> values;
    const THLGeometryStore store{
        [&values](const std::string& s, const std::string& k, int fallback) {
            const auto it = values.find(s + "/" + k);
            return it == values.end() ? fallback : it->second;
        },
        [&values](const std::string& s, const std::string& k, int v) { values[s + "/" + k] = v; }};
    const THLRect area{0, 0, 1280, 1000};
    HLWriteFormGeometry(store, "f", {{10, 20, 600, 400}, 0}, true, true);
    EXPECT_EQ(values.size(), 5u);
    // Maximised: only the state is written, the normal size stays.
    HLWriteFormGeometry(store, "f", {{0, 0, 1280, 1000}, 2}, true, true);
    EXPECT_EQ(values["f/width"], 600);
    EXPECT_EQ(values["f/WindowState"], 2);
    // The stored place wins over the default place 5, 5, and the stored state 2 comes back
    // together with the normal size.
    const THLFormGeometry read = HLReadFormGeometry(store, "f", {{0, 0, 300, 200}, 0}, true, area, true, {5, 5, 0, 0});
    EXPECT_EQ(read.Rect, (THLRect{10, 20, 600, 400}));
    EXPECT_EQ(read.WindowState, 2);
    // A stored width beyond the work area is cut to it; a form that is not sizeable keeps its size.
    values["f/width"] = 5000;
    EXPECT_EQ(HLReadFormGeometry(store, "f", {{0, 0, 300, 200}, 0}, true, area, false, {}).Rect.Width, 1280);
    EXPECT_EQ(HLReadFormGeometry(store, "f", {{0, 0, 300, 200}, 0}, false, area, false, {}).Rect.Width, 300);
    // Nothing stored: the default place.
    EXPECT_EQ(HLReadFormGeometry(store, "g", {{0, 0, 300, 200}, 0}, true, area, true, {40, 50, 0, 0}).Rect,
              (THLRect{40, 50, 300, 200}));
    // Forms that are not sizeable store nothing.
    values.clear();
    // The map was emptied just before, so an empty map afterwards shows that nothing was written.
    HLWriteFormGeometry(store, "h", {{1, 2, 3, 4}, 0}, false, true);
    EXPECT_TRUE(values.empty());
}

TEST(qdFuncsForms, ListsToolWindowsAndVersion) {
    // Entries are compared whole and without regard to case, umlauts included; an empty text is
    // not found even in an empty list.
    EXPECT_TRUE(HLIsInList("alpha;Beta;gamma", "BETA"));
    EXPECT_TRUE(HLIsInList("äpfel;birnen", "ÄPFEL"));
    EXPECT_FALSE(HLIsInList("", ""));
    EXPECT_FALSE(HLIsInList("alpha;beta", "alp"));
    EXPECT_TRUE(HLIsSmallToolWindow("TfrmTimePanel"));
    EXPECT_FALSE(HLIsSmallToolWindow("TfrmMain"));
}

} // namespace
} // namespace hl
