/*
 * Reduces the HTML of memos to a small set of tags and blocks resource loading in the text
 * documents built from it. HLRPMemoHtml walks the input once with an index and writes a new
 * string, so a tag reaches the output only as a rewritten name, plus checked attributes for font.
 * FontAttributes parses what follows a font tag's name and lets IsPlainValue decide on each value.
 * THLRPTextDocument works independently of that filter: whatever the markup asks for, its loader
 * returns nothing.
 */
#include "reporting/engine/HLRPTextDocument.h"

#include <algorithm>
#include <cctype>

namespace hl {

namespace {

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which UTF-8
    // bytes would give as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A value of a kept attribute: a colour, a size or a font name, nothing that could name a resource.
bool IsPlainValue(std::string_view value) {
    // An empty value passes as well, so an attribute without a value is written as color="".
    return std::all_of(value.begin(), value.end(), [](unsigned char c) {
        return std::isalnum(c) || c == ' ' || c == '#' || c == ',' || c == '.' || c == '+' || c == '-';
    });
}

// The kept attributes of a font tag out of the text after its name.
std::string FontAttributes(std::string_view rest) {
    std::string out;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
    };
    while (i < rest.size()) {
        skipBlanks();
        const std::size_t nameStart = i;
        while (i < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[i])) || rest[i] == '-')) ++i;
        const std::string name = Lower(rest.substr(nameStart, i - nameStart));
        if (name.empty()) {
            // Steps over a character that cannot start a name, such as a stray "=" or "/"; without
            // it the loop would stay at the same place.
            ++i;
            continue;
        }
        skipBlanks();
        std::string_view value;
        if (i < rest.size() && rest[i] == '=') {
            ++i;
            skipBlanks();
            if (i < rest.size() && (rest[i] == '"' || rest[i] == '\'')) {
                const char quote = rest[i++];
                // Without a closing quote the value runs to the end of the text, and i then ends
                // one past it, which the loop condition accepts.
                const std::size_t close = std::min(rest.find(quote, i), rest.size());
                value = rest.substr(i, close - i);
                i = close + 1;
            } else {
                const std::size_t start = i;
                while (i < rest.size() && !std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
                value = rest.substr(start, i - start);
            }
        }
        if (IsOneOf(name, {"color", "size", "face"}) && IsPlainValue(value))
            out += " " + name + "=\"" + std::string(value) + "\"";
    }
    return out;
}

} // namespace

std::string HLRPMemoHtml(std::string_view html) {
    std::string out;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '>') {
            out += "&gt;";
            ++i;
            continue;
        }
        if (c != '<') {
            out += c;
            ++i;
            continue;
        }
        if (html.substr(i, 4) == "<!--") {
            const std::size_t close = html.find("-->", i + 4);
            i = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        const std::size_t end = html.find('>', i + 1);
        std::string_view tag = end == std::string_view::npos ? std::string_view() : html.substr(i + 1, end - i - 1);
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
        // Also catches a "<" with no ">" after it, since tag is then empty: in "a < b" only the
        // "<" is escaped and reading goes on right behind it.
        if (nameEnd == 0 || !std::isalpha(static_cast<unsigned char>(tag.front()))) {
            out += "&lt;";
            ++i;
            continue;
        }
        const std::string name = Lower(tag.substr(0, nameEnd));
        i = end + 1;
        if (IsOneOf(name, {"b", "strong", "i", "em", "u", "s", "strike", "sub", "sup", "br", "p"})) {
            out += (closing ? "</" : "<") + name + ">";
        } else if (name == "font") {
            out += closing ? "</font>" : "<font" + FontAttributes(tag.substr(nameEnd)) + ">";
        } else if (!closing && IsOneOf(name, {"script", "style", "head", "title"})) {
            // Lower keeps the length, so a position in the lowered copy is also valid in html from
            // i on. If the end tag is missing, the rest of the text is dropped.
            const std::size_t close = Lower(html.substr(i)).find("</" + name);
            const std::size_t after = close == std::string::npos ? html.size() : html.find('>', i + close);
            i = after == std::string_view::npos ? html.size() : after + 1;
        }
    }
    return out;
}

QVariant THLRPTextDocument::loadResource(int, const QUrl&) {
    return {};
}

} // namespace hl
