#include "server/HLRESTLogMask.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace hl {

namespace json = boost::json;

namespace {

bool Contains(const std::string& lower, std::string_view part) {
    return lower.find(part) != std::string::npos;
}

bool IsBCryptChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '/';
}

// The length of one character of a bcrypt hash at the position: a letter, a digit, "." or "/", and a "/" also as
// the JSON escapes "\/" and "\u002f"; 0 when none stands there.
std::size_t BCryptCharAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (IsBCryptChar(text[at])) return 1;
    if (text.compare(at, 2, "\\/") == 0) return 2;
    if (text.size() - at >= 6 && text.compare(at, 4, "\\u00") == 0 && text[at + 4] == '2' &&
        (text[at + 5] == 'f' || text[at + 5] == 'F'))
        return 6;
    return 0;
}

// The length of the bcrypt hash that begins at the position ("$2", an optional "a", "b" or "y", "$", one or two
// digits, "$" and 53 hash characters); 0 when none begins there. What follows does not matter: a hash glued to
// other text is masked too.
std::size_t BCryptHashAt(std::string_view text, std::size_t at) {
    std::size_t i = at;
    if (text.compare(i, 2, "$2") != 0) return 0;
    i += 2;
    if (i < text.size() && (text[i] == 'a' || text[i] == 'b' || text[i] == 'y')) ++i;
    if (i >= text.size() || text[i] != '$') return 0;
    ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 3) ++i, ++digits;
    if (digits < 1 || digits > 2 || i >= text.size() || text[i] != '$') return 0;
    ++i;
    for (int n = 0; n < 53; ++n) {
        const std::size_t length = BCryptCharAt(text, i);
        if (length == 0) return 0;
        i += length;
    }
    return i - at;
}

// Every bcrypt hash in a free text replaced by 60 stars.
std::string MaskBCryptHashes(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = text.find("$2", i);
        if (at == std::string_view::npos) break;
        out.append(text.substr(i, at - i));
        if (const std::size_t length = BCryptHashAt(text, at); length > 0) {
            out.append(60, '*');
            i = at + length;
        } else {
            out.append(text.substr(at, 2));
            i = at + 2;
        }
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
std::string LowerText(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The identifier that the value at the position is assigned to or compared with (blanks, a "=", quotes and the
// calls the value is an argument of aside: "password = lower('...')"), lower case; empty when no "=" stands before.
std::string IdentifierBefore(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end > 0 && IsBlank(text[end - 1])) --end;
    while (end > 0 && text[end - 1] == '(') {
        --end;
        while (end > 0 && IsBlank(text[end - 1])) --end;
        while (end > 0 && IsNameChar(text[end - 1])) --end;
        while (end > 0 && IsBlank(text[end - 1])) --end;
    }
    if (end == 0 || text[end - 1] != '=') return std::string();
    --end;
    while (end > 0 && IsBlank(text[end - 1])) --end;
    while (end > 0 && (text[end - 1] == '"' || text[end - 1] == '`' || text[end - 1] == ']')) --end;
    std::size_t begin = end;
    while (begin > 0 && IsNameChar(text[begin - 1])) --begin;
    return LowerText(text.substr(begin, end - begin));
}

// The position of the quote that closes the literal opened at the position (a doubled quote stands for one); the
// text's size when it is not closed. A quote escaped with a backslash (a statement inside JSON) opens and closes
// with its backslash.
std::size_t LiteralEnd(std::string_view text, std::size_t open) {
    const char quote = text[open];
    const bool escaped = open > 0 && text[open - 1] == '\\' && quote == '"';
    std::size_t close = open + 1;
    while (close < text.size()) {
        if (escaped) {
            if (text[close] == '\\' && close + 1 < text.size() && text[close + 1] == '"') return close;
            ++close;
            continue;
        }
        if (text[close] == quote && close + 1 < text.size() && text[close + 1] == quote) {
            close += 2;
            continue;
        }
        if (text[close] == quote) return close;
        ++close;
    }
    return text.size();
}

// The length of a concatenation operator at the position, blanks before it included; 0 when none stands there.
std::size_t ConcatenationAt(std::string_view text, std::size_t at) {
    std::size_t i = at;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) return 0;
    if (text.compare(i, 2, "||") == 0) return i + 2 - at;
    if (text[i] == '+' || text[i] == ',') return i + 1 - at;
    return 0;
}

// The name the value that closes at the position is selected as ("'...' as password", "'a'||'b' password"), past the
// literals concatenated to it; lower case, empty when none follows.
std::string AliasAfter(std::string_view text, std::size_t close) {
    std::size_t i = close + 1;
    while (i < text.size()) {
        const std::size_t op = ConcatenationAt(text, i);
        if (op == 0 || text[i + op - 1] == ',') break;
        std::size_t next = i + op;
        while (next < text.size() && IsBlank(text[next])) ++next;
        if (next >= text.size() || text[next] != '\'') break;
        // a literal left open runs to the end: nothing follows it
        const std::size_t end = LiteralEnd(text, next);
        if (end >= text.size()) return std::string();
        i = end + 1;
    }
    if (i >= text.size()) return std::string();
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i + 2 < text.size() && LowerText(text.substr(i, 2)) == "as" && IsBlank(text[i + 2])) i += 3;
    while (i < text.size() && (IsBlank(text[i]) || text[i] == '"' || text[i] == '`' || text[i] == '[')) ++i;
    std::size_t end = i;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    return LowerText(text.substr(i, end - i));
}

// A statement's quoted values that go to columns named as secrets ("set password = '...'", "where pwd = '...'",
// "password = lower('...')", "password=\"...\""), that are selected as such ("select '...' as password"), the
// literals concatenated to such a value, and every quoted value of an insert that names such a column, replaced by
// stars.
std::string MaskSQLSecrets(std::string_view text) {
    if (text.find('\'') == std::string_view::npos && text.find('"') == std::string_view::npos) return std::string(text);
    const std::string lower = LowerText(text);
    bool insertOfSecret = false;
    if (lower.find("insert") != std::string::npos) {
        const std::size_t values = lower.find("values");
        const std::string_view columns = std::string_view(lower).substr(0, values);
        std::size_t i = 0;
        while (i < columns.size() && !insertOfSecret) {
            while (i < columns.size() && !IsNameChar(columns[i])) ++i;
            std::size_t j = i;
            while (j < columns.size() && IsNameChar(columns[j])) ++j;
            if (j > i && HLIsSecretLogName(columns.substr(i, j - i))) insertOfSecret = true;
            i = j;
        }
    }
    std::string out;
    std::size_t i = 0;
    // The end of the last literal and whether it was masked: a literal concatenated to it is part of its value.
    std::size_t lastClose = std::string_view::npos;
    bool lastSecret = false;
    while (i < text.size()) {
        const std::size_t open = text.find_first_of("'\"", i);
        if (open == std::string_view::npos) break;
        const bool escaped = open > 0 && text[open - 1] == '\\';
        const std::string before = IdentifierBefore(text, escaped ? open - 1 : open);
        // A double quote opens a value only where it is assigned to a secret; elsewhere it quotes a name or JSON.
        if (text[open] == '"' && !HLIsSecretLogName(before)) {
            out.append(text.substr(i, open + 1 - i));
            i = open + 1;
            continue;
        }
        const std::size_t close = LiteralEnd(text, open);
        const std::size_t closeQuote = escaped && close < text.size() ? close + 1 : close;
        const bool chained = before.empty() && lastSecret && lastClose != std::string_view::npos &&
                             ConcatenationAt(text, lastClose + 1) == open - lastClose - 1;
        const bool secret = insertOfSecret || HLIsSecretLogName(before) || chained ||
                            (close < text.size() && HLIsSecretLogName(AliasAfter(text, closeQuote)));
        out.append(text.substr(i, open + 1 - i));
        const std::string_view literal = text.substr(open + 1, std::min(close, text.size()) - open - 1);
        out.append(secret && !literal.empty() ? HLLogStars(literal) : std::string(literal));
        if (close >= text.size()) return out;
        out.append(text.substr(close, closeQuote + 1 - close));
        i = closeQuote + 1;
        lastClose = closeQuote;
        lastSecret = secret;
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

// The position of the closing quote of the JSON string whose opening quote stands at the position; the text's size
// when it is not closed.
std::size_t JSONStringEnd(std::string_view text, std::size_t open) {
    std::size_t i = open + 1;
    while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    return std::min(i, text.size());
}

// A JSON string's content with its escapes of ASCII characters read ("\u0070" is "p"), as far as a member's name
// needs it.
std::string JSONNameText(std::string_view raw) {
    std::string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 >= raw.size()) {
            name += raw[i];
        } else if (raw[i + 1] == 'u' && i + 5 < raw.size() && raw.compare(i + 2, 2, "00") == 0 &&
                   std::isxdigit(static_cast<unsigned char>(raw[i + 4])) != 0 &&
                   std::isxdigit(static_cast<unsigned char>(raw[i + 5])) != 0) {
            name += static_cast<char>(std::stoi(std::string(raw.substr(i + 4, 2)), nullptr, 16));
            i += 5;
        } else {
            name += raw[++i];
        }
    }
    return name;
}

// The end of the JSON value that begins at the position: the "," or closing bracket after it at its own depth, or the
// text's end.
std::size_t JSONValueEnd(std::string_view text, std::size_t at) {
    int depth = 0;
    std::size_t i = at;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            i = JSONStringEnd(text, i) + 1;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']' || c == ',') {
            if (depth == 0) break;
            if (c != ',') --depth;
        }
        ++i;
    }
    return std::min(i, text.size());
}

// The values of members named as secrets in a text that looks like JSON but does not parse (cut off, a character
// JSON does not allow): a string's content, or the whole of another value, replaced by stars.
std::string MaskJSONLikeMembers(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    std::size_t copied = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            ++i;
            continue;
        }
        const std::size_t close = JSONStringEnd(text, i);
        if (close >= text.size()) break;
        std::size_t colon = close + 1;
        while (colon < text.size() && std::isspace(static_cast<unsigned char>(text[colon]))) ++colon;
        if (colon >= text.size() || text[colon] != ':' ||
            !HLIsSecretLogName(JSONNameText(text.substr(i + 1, close - i - 1)))) {
            i = close + 1;
            continue;
        }
        std::size_t value = colon + 1;
        while (value < text.size() && std::isspace(static_cast<unsigned char>(text[value]))) ++value;
        std::size_t begin = value;
        std::size_t end = 0;
        if (value < text.size() && text[value] == '"') {
            begin = value + 1;
            end = JSONStringEnd(text, value);
        } else {
            end = JSONValueEnd(text, value);
            while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
        }
        out.append(text.substr(copied, begin - copied));
        const std::string_view secret = text.substr(begin, end - begin);
        if (secret != "null")
            out.append(HLLogStars(secret));
        else
            out.append(secret);
        copied = end;
        i = std::max(end, begin) + (end < text.size() && text[end] == '"' ? 1 : 0);
    }
    out.append(text.substr(std::min(copied, text.size())));
    return out;
}

// A piece of a statement, as far as its comparisons and assignments need it.
struct TSQLToken {
    enum TKind : std::uint8_t { Literal, Number, Name, Open, Close, Comma, Equals, Other } Kind = Other;
    std::size_t Begin = 0, End = 0; // the masked part: a literal's content, a number's digits
    std::string Word;               // a name in lower case (quoted names without their quotes)
};

std::vector<TSQLToken> SQLTokens(std::string_view text) {
    std::vector<TSQLToken> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        TSQLToken t;
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == '\'') {
            const std::size_t close = LiteralEnd(text, i);
            t.Kind = TSQLToken::Literal;
            t.Begin = i + 1;
            t.End = std::min(close, text.size());
            i = close + 1;
        } else if (c == '"' || c == '`' || c == '[') {
            const char closing = c == '[' ? ']' : c;
            const std::size_t close = std::min(text.find(closing, i + 1), text.size());
            t.Kind = TSQLToken::Name;
            t.Word = LowerText(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            std::size_t end = i;
            while (end < text.size() && (IsNameChar(text[end]) || text[end] == '.')) ++end;
            t.Kind = TSQLToken::Number;
            t.Begin = i;
            t.End = end;
            i = end;
        } else if (IsNameChar(c)) {
            std::size_t end = i;
            while (end < text.size() && IsNameChar(text[end])) ++end;
            t.Kind = TSQLToken::Name;
            t.Word = LowerText(text.substr(i, end - i));
            if (t.Word == "like") t.Kind = TSQLToken::Equals;
            i = end;
        } else {
            t.Kind = c == '(' ? TSQLToken::Open : c == ')' ? TSQLToken::Close : c == ',' ? TSQLToken::Comma : t.Kind;
            if (c == '=' || ((c == '<' || c == '!') && i + 1 < text.size() && text[i + 1] == '=') ||
                (c == '<' && i + 1 < text.size() && text[i + 1] == '>'))
                t.Kind = TSQLToken::Equals;
            i += t.Kind == TSQLToken::Equals && c != '=' ? 2 : 1;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// The words that end an operand of a comparison or assignment where they stand outside brackets.
bool EndsOperand(const std::string& word) {
    static constexpr std::string_view kWords[] = {"where", "and",   "or",    "set",   "select", "from",
                                                  "on",    "when",  "then",  "else",  "not",    "having",
                                                  "order", "group", "limit", "union", "values", "returning"};
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// The tokens of the operand next to the comparison at the position, towards the step (-1 before it, +1 after it):
// up to a comma, an unmatched bracket, or a word that ends it, outside brackets and "case ... end"; no further than
// a statement's operand reaches, so that a text of many brackets is read in time.
std::pair<std::size_t, std::size_t> Operand(const std::vector<TSQLToken>& tokens, std::size_t at, int step) {
    constexpr std::size_t kLongestOperand = 4096;
    int depth = 0;
    std::size_t first = at, last = at;
    for (std::size_t i = at, n = 0; n < kLongestOperand; ++n) {
        if (step < 0 ? i == 0 : i + 1 >= tokens.size()) break;
        i = step < 0 ? i - 1 : i + 1;
        const TSQLToken& t = tokens[i];
        const bool opens = (step > 0 ? t.Kind == TSQLToken::Open : t.Kind == TSQLToken::Close) ||
                           (t.Kind == TSQLToken::Name && t.Word == (step > 0 ? "case" : "end"));
        const bool closes = (step > 0 ? t.Kind == TSQLToken::Close : t.Kind == TSQLToken::Open) ||
                            (t.Kind == TSQLToken::Name && t.Word == (step > 0 ? "end" : "case"));
        if (opens) {
            ++depth;
        } else if (closes) {
            if (depth == 0) break;
            --depth;
        } else if (depth == 0 && (t.Kind == TSQLToken::Comma || t.Kind == TSQLToken::Equals ||
                                  (t.Kind == TSQLToken::Name && EndsOperand(t.Word)))) {
            break;
        }
        (step < 0 ? first : last) = i;
    }
    return step < 0 ? std::pair{first, at} : std::pair{at + 1, last + 1};
}

bool NamesSecret(const std::vector<TSQLToken>& tokens, std::pair<std::size_t, std::size_t> range) {
    for (std::size_t i = range.first; i < range.second; ++i)
        if (tokens[i].Kind == TSQLToken::Name && HLIsSecretLogName(tokens[i].Word)) return true;
    return false;
}

// Every value that a statement assigns to or compares with a column named as a secret, whatever builds it (a
// literal, a function of literals, a hexadecimal literal, character codes, a sub-select, a "case"): the literals
// and numbers of the other side of such a comparison or assignment replaced by stars.
std::string MaskSQLSecretComparisons(std::string_view text) {
    if (text.find('=') == std::string_view::npos && LowerText(text).find("like") == std::string::npos)
        return std::string(text);
    const std::vector<TSQLToken> tokens = SQLTokens(text);
    std::vector<bool> masked(text.size(), false);
    bool any = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].Kind != TSQLToken::Equals) continue;
        const auto left = Operand(tokens, k, -1), right = Operand(tokens, k, +1);
        for (const auto& [named, values] : {std::pair{left, right}, std::pair{right, left}}) {
            if (!NamesSecret(tokens, named)) continue;
            for (std::size_t i = values.first; i < values.second; ++i)
                if (tokens[i].Kind == TSQLToken::Literal || tokens[i].Kind == TSQLToken::Number)
                    for (std::size_t c = tokens[i].Begin; c < tokens[i].End && c < text.size(); ++c)
                        masked[c] = any = true;
        }
    }
    if (!any) return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!masked[i]) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && masked[end]) ++end;
        out += HLLogStars(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// A free text with its password hashes, the secret members of what looks like JSON and the secrets of statements
// masked.
std::string MaskFreeText(std::string_view text) {
    return MaskSQLSecretComparisons(MaskSQLSecrets(MaskBCryptHashes(MaskJSONLikeMembers(text))));
}

// A string value with its password hashes masked; true when something was masked.
bool MaskString(json::value& value) {
    const std::string_view text(value.get_string());
    if (HLIsPasswordHash(text)) {
        value = HLLogStars(text);
        return true;
    }
    std::string masked = MaskFreeText(text);
    if (masked == text) return false;
    value = std::move(masked);
    return true;
}

// Masks the secret members below the value; true when something was masked.
bool MaskValue(json::value& value) {
    bool masked = false;
    if (json::object* object = value.if_object()) {
        for (auto& member : *object) {
            json::value& inner = member.value();
            if (HLIsSecretLogName(std::string_view(member.key().data(), member.key().size()))) {
                if (inner.is_null()) continue;
                const std::string text =
                    inner.is_string() ? std::string(inner.get_string().c_str()) : json::serialize(inner);
                inner = HLLogStars(text);
                masked = true;
            } else if (inner.is_string()) {
                masked = MaskString(inner) || masked;
            } else {
                masked = MaskValue(inner) || masked;
            }
        }
    } else if (json::array* array = value.if_array()) {
        for (json::value& element : *array) {
            if (element.is_string()) {
                masked = MaskString(element) || masked;
            } else {
                masked = MaskValue(element) || masked;
            }
        }
    }
    return masked;
}

} // namespace

bool HLIsSecretLogName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "usepassword") return false;
    return Contains(lower, "pass") || Contains(lower, "pwd") || Contains(lower, "kennwort") ||
           Contains(lower, "token") || Contains(lower, "secret") || Contains(lower, "apikey") ||
           Contains(lower, "api_key");
}

std::string HLLogTokenHint(std::string_view token) {
    std::string hint;
    for (std::size_t i = 0; i < token.size() && i < 4; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        hint += std::isalnum(c) != 0 || c == '{' || c == '-' ? static_cast<char>(c) : '?';
    }
    return token.size() > 4 ? hint + "..." : hint;
}

std::string HLLogValue(std::string_view value, std::size_t limit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const std::size_t n = std::min(value.size(), limit);
    out.reserve(n + 8);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (value.size() > limit) out += "...";
    return out;
}

std::string HLLogStars(std::string_view value) {
    return std::string(static_cast<std::size_t>(Utf8Length(value)), '*');
}

namespace {

// One round of masking.
std::string MaskOnce(std::string_view text) {
    if (HLIsPasswordHash(text)) return HLLogStars(text);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || (text[first] != '{' && text[first] != '[')) return MaskFreeText(text);
    boost::system::error_code error;
    json::value parsed = json::parse(text, error);
    if (error) return MaskFreeText(text);
    if (!MaskValue(parsed)) return std::string(text);
    return json::serialize(parsed);
}

} // namespace

// Masking can make a broken text whole (a masked value held the character JSON does not allow), and the whole text
// can show more secrets, so the rounds go on until one masks nothing more. Each round that changes the text turns
// characters into stars, so there are few; one that would never end gives stars for everything.
std::string HLMaskSecretsInLogText(std::string_view text) {
    std::string masked = MaskOnce(text);
    for (int round = 0; round < 8; ++round) {
        std::string again = MaskOnce(masked);
        if (again == masked) return masked;
        masked = std::move(again);
    }
    return HLLogStars(text);
}

std::string HLMaskSecretsInLogPath(std::string_view path, std::string_view decodedParams) {
    const std::string masked = HLMaskSecretsInLogText(decodedParams);
    if (masked == decodedParams) return MaskFreeText(path);
    const std::size_t first = path.find('/');
    if (first == std::string_view::npos) return MaskFreeText(path);
    const std::size_t second = path.find('/', first + 1);
    // Without a block of its own the parameters stand in the identifier's place.
    const std::size_t keep = second == std::string_view::npos ? first + 1 : second + 1;
    return MaskFreeText(path.substr(0, keep)) + masked;
}

} // namespace hl
