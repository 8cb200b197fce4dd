/*
 * Works out the check states of tree nodes and converts between indented lines and nodes that name
 * their parent by index. When reading, HLIndentLevel gives the depth of a line, and the chain of
 * open ancestors then supplies its parent. Writing needs no such chain, because the level comes
 * with each text.
 */
#include "ui/qdTreeviewRules.h"

namespace hl {

int HLTreeToggledState(int state, int value, bool tristate) {
    if (state == tcsNone) return state;
    if (value != 0) return value;
    if (tristate && state == tcsChecked) return tcsGrey;
    return state == tcsUnchecked ? tcsChecked : tcsUnchecked;
}

int HLIndentLevel(const std::string& line) {
    int level = 0;
    while (level < static_cast<int>(line.size()) &&
           (line[static_cast<std::size_t>(level)] == ' ' || line[static_cast<std::size_t>(level)] == '\t'))
        ++level;
    return level;
}

std::vector<TqdIndentedNode> HLParseIndentedText(const std::vector<std::string>& lines, bool& invalid) {
    invalid = false;
    std::vector<TqdIndentedNode> nodes;
    struct Step {
        int Level, Node;
    };
    std::vector<Step> path; // from the top level down to the previous node
    for (std::string line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "\x1A") break;
        const int level = HLIndentLevel(line);
        const std::string text = line.substr(static_cast<std::size_t>(level));
        int parent = -1;
        const int previous = path.empty() ? 0 : path.back().Level;
        if (level > previous + 1) {
            invalid = true;
            break;
        }
        // Levels in the path rise by exactly one per entry, since a deeper line is let in only at
        // the next level. After levels 0, 1, 2, a line at 1 drops the entry at 2, then its sibling
        // at 1, and finds its parent at 0.
        if (!path.empty() && level == previous + 1) {
            parent = path.back().Node;
        } else if (!path.empty()) {
            while (!path.empty() && path.back().Level > level) path.pop_back();
            // This happens when the first line stood at level 1, which is accepted, and a later
            // one stands at 0.
            if (path.empty()) {
                invalid = true;
                break;
            }
            path.pop_back(); // the sibling
            parent = path.empty() ? -1 : path.back().Node;
        }
        nodes.push_back({text, parent});
        path.push_back({level, static_cast<int>(nodes.size()) - 1});
    }
    return nodes;
}

std::vector<std::string> HLIndentedLines(const std::vector<std::pair<int, std::string>>& nodes) {
    std::vector<std::string> lines;
    lines.reserve(nodes.size());
    for (const auto& [level, text] : nodes) lines.push_back(std::string(static_cast<std::size_t>(level), ' ') + text);
    return lines;
}

} // namespace hl
