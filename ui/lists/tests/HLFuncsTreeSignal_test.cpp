#include "ui/lists/HLFuncsTreeSignal.h"

#include "data/HLFuncsDBCoreDataSet.h"
#include "ui/lists/HLFuncsTreeListRead.h"
#include "ui/lists/tests/HLFuncsTreeListTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hl {
namespace {

using test::lists::TTestList;

// Subscribers hear an emission in the order they subscribed, and only while their connection lives.
TEST(TreeSignal, SubscribersEndWithTheirConnection) {
    THLSignal<int> signal;
    std::vector<std::string> heard;
    THLConnection first = signal.Connect([&](int v) { heard.push_back("a" + std::to_string(v)); });
    {
        const THLConnection second = signal.Connect([&](int v) { heard.push_back("b" + std::to_string(v)); });
        signal(1);
    }
    signal(2);
    THLConnection moved = std::move(first);
    EXPECT_FALSE(first.Connected()); // NOLINT(bugprone-use-after-move): a moved connection is empty
    signal(3);
    moved.Disconnect();
    signal(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
    EXPECT_TRUE(signal.Empty());
}

// A subscriber that ends another's connection during an emission stops it from being called; one that subscribes
// then is first called by the next emission; a connection that outlives its signal ends nothing.
TEST(TreeSignal, ChangesDuringAnEmissionAndAConnectionThatOutlivesItsSignal) {
    THLSignal<> signal;
    std::vector<std::string> heard;
    THLConnection second, late;
    const THLConnection first = signal.Connect([&] {
        heard.push_back("a");
        second.Disconnect();
        if (!late.Connected()) late = signal.Connect([&] { heard.push_back("late"); });
    });
    second = signal.Connect([&] { heard.push_back("b"); });
    signal();
    signal();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a", "late"}));

    std::optional<THLSignal<>> gone;
    gone.emplace();
    THLConnection outlives = gone->Connect([] {});
    gone.reset();
    outlives.Disconnect(); // nothing left to end
    EXPECT_FALSE(outlives.Connected());
}

// A read announces itself once, also when the screen's own read runs the rows through ReadRows; a read that the
// screen's rules refuse is announced and ends nothing; the rows-replaced event comes between start and end.
TEST(TreeSignal, EveryReadStartsOnceAndEndsOnce) {
    THLListRows rows; // no fields, no rows
    const struct {
        const char* Name;
        bool ScreenRead, Refused;
        std::vector<std::string> Events;
    } cases[] = {
        {"rows without a screen's read", false, false, {"started", "replaced", "finished"}},
        {"the screen's read", true, false, {"started", "screen", "replaced", "finished"}},
        {"refused by the screen's rules", true, true, {"started", "screen"}},
    };
    for (const auto& c : cases) {
        TTestList list;
        std::vector<std::string> events;
        list.Subscriptions += list.ReadStarted.Connect([&] { events.push_back("started"); });
        list.Subscriptions += list.RowsReplaced.Connect([&] { events.push_back("replaced"); });
        list.Subscriptions += list.ReadFinished.Connect([&] { events.push_back("finished"); });
        list.Def.OnRead = [&](TqdHLListCore& core, const std::string& guid) {
            if (!c.ScreenRead) return core.ReadRows(rows, guid);
            events.push_back("screen");
            return !c.Refused && core.ReadRows(rows, guid);
        };
        list.Read();
        EXPECT_EQ(events, c.Events) << c.Name;
        events.clear();
        list.ReadRows(rows); // a read of its own, straight to the rows
        EXPECT_EQ(events, (std::vector<std::string>{"started", "replaced", "finished"})) << c.Name;
    }
}

} // namespace
} // namespace hl
