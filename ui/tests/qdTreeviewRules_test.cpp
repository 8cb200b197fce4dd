// labels: unit
#include "ui/qdTreeviewRules.h"

#include <gtest/gtest.h>

#include <map>

namespace hl {
namespace {

TEST(qdTreeviewRules, ToggleCycles) {
    struct Case {
        int state, value;
        bool tristate;
        int result;
    } cases[] = {
        {tcsUnchecked, 0, false, tcsChecked},  {tcsChecked, 0, false, tcsUnchecked},
        {tcsGrey, 0, false, tcsUnchecked},     {tcsUnchecked, 0, true, tcsChecked},
        {tcsChecked, 0, true, tcsGrey},        {tcsGrey, 0, true, tcsUnchecked},
        {tcsNone, 0, true, tcsNone},           {tcsNone, tcsChecked, false, tcsNone},
        {tcsChecked, tcsGrey, false, tcsGrey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLTreeToggledState(c.state, c.value, c.tristate), c.result) << c.state << "/" << c.value;
}

// A small tree of states: node -> children.
struct Tree {
    std::map<int, int> state;
    std::map<int, std::vector<int>> children;
    void Toggle(int node, bool toggleChilds) {
        HLTreeToggle(
            node, 0, false, toggleChilds, [this](int n) { return state[n]; }, [this](int n, int s) { state[n] = s; },
            [this](int n) { return children[n]; });
    }
};

TEST(qdTreeviewRules, ToggleHandsTheStateToTheDescendants) {
    Tree t;
    t.state = {{1, tcsUnchecked}, {2, tcsChecked}, {3, tcsNone}, {4, tcsUnchecked}};
    t.children = {{1, {2, 3}}, {3, {4}}};
    t.Toggle(1, true);
    EXPECT_EQ(t.state[1], tcsChecked);
    EXPECT_EQ(t.state[2], tcsChecked);
    EXPECT_EQ(t.state[3], tcsNone); // stays without a check box, and hands nothing on
    EXPECT_EQ(t.state[4], tcsUnchecked);
    t.Toggle(3, true); // no check box: each child toggles by itself
    EXPECT_EQ(t.state[4], tcsChecked);
    t.Toggle(1, false);
    EXPECT_EQ(t.state[1], tcsUnchecked);
    EXPECT_EQ(t.state[2], tcsChecked);
}

TEST(qdTreeviewRules, IndentedTextRoundTrip) {
    bool invalid = true;
    const auto nodes = HLParseIndentedText({"A", " B", "  C", " D", "E", "\x1A", "F"}, invalid);
    EXPECT_FALSE(invalid);
    EXPECT_EQ(nodes, (std::vector<TqdIndentedNode>{{"A", -1}, {"B", 0}, {"C", 1}, {"D", 0}, {"E", -1}}));
    EXPECT_EQ(HLIndentedLines({{0, "A"}, {1, "B"}, {2, "C"}, {1, "D"}, {0, "E"}}),
              (std::vector<std::string>{"A", " B", "  C", " D", "E"}));
    const auto tabs = HLParseIndentedText({"A\r", "\tB", "\t C", "\tD"}, invalid);
    EXPECT_FALSE(invalid);
    EXPECT_EQ(tabs, (std::vector<TqdIndentedNode>{{"A", -1}, {"B", 0}, {"C", 1}, {"D", 0}}));
}

TEST(qdTreeviewRules, InvalidLevels) {
    struct Case {
        std::vector<std::string> lines;
        std::size_t kept;
    } cases[] = {
        {{"  A"}, 0},             // a first line two levels deep
        {{"A", "   B"}, 1},       // two levels deeper than the line before
        {{" A", "B"}, 1},         // climbs above the top level
        {{" A", " B", "  C"}, 3}, // one level deep at the start is the top level
    };
    for (const Case& c : cases) {
        bool invalid = false;
        const auto nodes = HLParseIndentedText(c.lines, invalid);
        EXPECT_EQ(nodes.size(), c.kept) << c.lines.front();
        EXPECT_EQ(invalid, c.kept != c.lines.size()) << c.lines.front();
    }
}

} // namespace
} // namespace hl
