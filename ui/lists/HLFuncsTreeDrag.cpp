/*
 * Turns dragged rows into text and back. HLListDragText escapes the kind and each key before it
 * joins them with line feeds, so HLListDragOfText can split at the raw line feeds first and
 * unescape each piece afterwards. The text carries no source list, so Rows gives nodes just for a
 * drag whose Source is set.
 */
#include "ui/lists/HLFuncsTreeDrag.h"

#include "ui/lists/HLFuncsTreeList.h"

namespace hl {

namespace {

void AppendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        if (c == '%')
            out += "%25";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
}

// Decodes the three codes the writer makes and leaves other percent signs as they stand. "%250D"
// gives "%0D", because a decoded percent sign is not looked at again.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string code = text.substr(i + 1, 2);
            if (code == "25" || code == "0D" || code == "0A") {
                out += code == "25" ? '%' : code == "0D" ? '\r' : '\n';
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

std::vector<const THLTreeNode*> THLListDrag::Rows() const {
    std::vector<const THLTreeNode*> rows;
    if (!Source) return rows;
    for (const std::string& key : Keys)
        if (const THLTreeNode* node = Source->Nodes().Find(key)) rows.push_back(node);
    return rows;
}

std::string HLListDragText(const THLListDrag& drag) {
    std::string text;
    AppendEscaped(text, drag.Kind);
    for (const std::string& key : drag.Keys) {
        text += '\n';
        AppendEscaped(text, key);
    }
    return text;
}

// "A\n\nB" gives the kind "A" and the keys "" and "B", so a row without a record keeps its place.
std::optional<THLListDrag> HLListDragOfText(const std::string& text) {
    THLListDrag drag;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string line = Unescaped(text.substr(start, end == std::string::npos ? end : end - start));
        if (first)
            drag.Kind = line;
        else
            drag.Keys.push_back(line);
        first = false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (drag.Kind.empty()) return std::nullopt;
    return drag;
}

} // namespace hl
