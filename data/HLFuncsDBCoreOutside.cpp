/*
 * Decides from its text whether a statement may run as one from outside, and brackets its run on a
 * connection. The check reads the first two words to refuse transaction control, then scans the
 * text for a ";" with more statement text behind it. The Skip helpers share one convention: they
 * return the position after what they recognise, or the same position when nothing starts there.
 * The scope class pairs BeginOutsideStatement with EndOutsideStatement.
 */
#include "data/HLFuncsDBCoreOutside.h"

#include "data/HLFuncsDBCoreConnection.h"

#include <array>
#include <cctype>

namespace hl {

namespace {

bool IsBlank(char c) {
    // The cast is needed because isspace is undefined for negative char values.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The position after a comment that starts at i, or i when none starts there.
std::size_t SkipComment(std::string_view s, std::size_t i) {
    if (s.compare(i, 2, "--") == 0) {
        const std::size_t end = s.find('\n', i);
        return end == std::string_view::npos ? s.size() : end + 1;
    }
    if (s.compare(i, 2, "/*") == 0) {
        const std::size_t end = s.find("*/", i + 2);
        return end == std::string_view::npos ? s.size() : end + 2;
    }
    return i;
}

// The position after blanks and comments from i.
std::size_t SkipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size()) {
        if (IsBlank(s[i])) {
            ++i;
            continue;
        }
        const std::size_t after = SkipComment(s, i);
        // No progress means that neither a blank nor a comment starts here.
        if (after == i) break;
        i = after;
    }
    return i;
}

// The position after a quoted text, a quoted name or (dollars) a PostgreSQL dollar-quoted text that starts at i,
// or i. Where the kinds differ (backslash escapes, "#" comments) the text is read so that a ";" it hides counts:
// a statement is rather refused than let through.
std::size_t SkipQuoted(std::string_view s, std::size_t i, bool dollars) {
    const char q = s[i];
    if (q == '\'' || q == '"' || q == '`') {
        for (std::size_t j = i + 1; j < s.size(); ++j) {
            if (s[j] == q) {
                // A doubled quote stays inside the text: 'it''s' is one literal.
                if (j + 1 < s.size() && s[j + 1] == q) {
                    ++j;
                    continue;
                }
                return j + 1;
            }
        }
        return s.size();
    }
    // A "$" right after a word character belongs to a name such as a$b and opens nothing.
    if (q == '$' && dollars && (i == 0 || !IsWordChar(s[i - 1]))) {
        std::size_t j = i + 1;
        while (j < s.size() && IsWordChar(s[j])) ++j;
        if (j < s.size() && s[j] == '$') {
            // The tag includes both dollar signs, "$$" or "$fn$", and only the same tag closes the
            // text. A placeholder like $1 has no second "$" and is not taken as a quote.
            const std::string_view tag = s.substr(i, j - i + 1);
            const std::size_t end = s.find(tag, j + 1);
            return end == std::string_view::npos ? s.size() : end + tag.size();
        }
    }
    return i;
}

// Moves the caller's index behind the word; the word is empty when no word character stands at i.
std::string LowerWord(std::string_view s, std::size_t& i) {
    std::string word;
    while (i < s.size() && IsWordChar(s[i]))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++])));
    return word;
}

} // namespace

std::string HLDBOutsideStatementRefusal(std::string_view sql, THLDBKind kind) {
    std::size_t i = SkipBlanks(sql, 0);
    // A separate index reads the two words, so the scan below still starts at the beginning of the
    // statement.
    std::size_t at = i;
    const std::string first = LowerWord(sql, at);
    at = SkipBlanks(sql, at);
    const std::string second = LowerWord(sql, at);
    static constexpr std::array<std::string_view, 9> kTransactionWords = {
        "begin", "commit", "rollback", "savepoint", "release", "end", "abort", "xa", "start"};
    for (std::string_view word : kTransactionWords)
        if (first == word) return "Transaction control is not allowed in a statement of the report route";
    if ((first == "set" && (second == "autocommit" || second == "transaction")) ||
        (first == "prepare" && second == "transaction"))
        return "Transaction control is not allowed in a statement of the report route";
    while (i < sql.size()) {
        const std::size_t comment = SkipComment(sql, i);
        if (comment != i) {
            i = comment;
            continue;
        }
        // Quoted text is passed over as a whole, so a ";" inside it does not end the statement.
        const std::size_t quoted = SkipQuoted(sql, i, kind == hldbPostgreSQL);
        if (quoted != i) {
            i = quoted;
            continue;
        }
        if (sql[i] == ';') {
            // only blanks, comments and further ";" may follow
            std::size_t rest = i + 1;
            for (;;) {
                rest = SkipBlanks(sql, rest);
                if (rest < sql.size() && sql[rest] == ';') {
                    ++rest;
                    continue;
                }
                break;
            }
            // "SELECT 1; -- done" passes, "SELECT 1; SELECT 2" is refused.
            if (rest < sql.size()) return "Only one statement is allowed in a statement of the report route";
            break;
        }
        ++i;
    }
    return std::string();
}

// Only a reference is kept, so the connection must outlive the scope. If BeginOutsideStatement
// throws, the destructor does not run and EndOutsideStatement is not called.
THLDBOutsideStatementScope::THLDBOutsideStatementScope(THLADConnection& connection, int seconds)
    : fConnection(connection) {
    fConnection.BeginOutsideStatement(seconds);
}

THLDBOutsideStatementScope::~THLDBOutsideStatementScope() {
    // An exception leaving a destructor would end the program, so a failure here is swallowed.
    try {
        fConnection.EndOutsideStatement();
    } catch (...) {
    }
}

} // namespace hl
