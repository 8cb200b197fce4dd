#pragma once
// The rows a user drags out of a list: the kind of the list they come from (its class name), the record keys of the
// rows from top to bottom, and while the drag stays inside the program the list itself, so that a list they drop on
// reads the rows it needs without knowing the widget that carries them. Rows travel as text (HLListDragText): a
// line with the kind, then a line per key. Plain C++.
#include <optional>
#include <string>
#include <vector>

namespace hl {

class TqdHLListCore;
struct THLTreeNode;

struct THLListDrag {
    std::string Kind;
    std::vector<std::string> Keys; // an empty key for a row without a record (a group row)
    // The list the rows come from while it shows them in this program; null for rows from elsewhere.
    const TqdHLListCore* Source = nullptr;
    // The source list's rows of the keys that it holds, in the drag's order; none without the source list.
    std::vector<const THLTreeNode*> Rows() const;
};

// The kind and the keys, each on a line of its own ("%" written "%25", line ends "%0D" and "%0A").
std::string HLListDragText(const THLListDrag& drag);
// The drag of such a text (without its source list); none for a text without a kind.
std::optional<THLListDrag> HLListDragOfText(const std::string& text);

} // namespace hl
