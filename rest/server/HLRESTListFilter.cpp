/*
 * Turns the filter text of a list request into an SQL condition plus the parameters it binds. The
 * scanner first splits the whole text into tokens; the parser then walks them by recursive descent
 * and writes the condition anew from what it recognises. Column names come from the record type,
 * macros from the known list, and constants become parameters, so no free text of the client
 * reaches the SQL. Anything outside this small grammar ends in Refuse, which throws with the
 * position and the offending token.
 */
#include "rest/server/HLRESTListFilter.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreLike.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "rest/server/HLRESTIdentifiers.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace hl {

namespace {

enum class TTokenKind { End, Word, Text, Integer, Float, DateTime, Macro, LParen, RParen, Comma, Operator };

// Integer, Float and DateTime are filled only for the kind of the same name; the parser has to
// check Kind before it reads them.
struct TToken {
    TTokenKind Kind = TTokenKind::End;
    std::size_t Pos = 0;  // 0-based offset in the input
    std::string Spelling; // the token as the input writes it (for messages)
    std::string Value;    // a text's value, a macro or operator as written to the condition
    std::int64_t Integer = 0;
    double Float = 0;
    TDateTime DateTime = 0;
};

// Takes the 0-based offset and reports it 1-based, so a fault at the first character is "position
// 1". A long token is cut to 40 bytes and "..." so that a whole unclosed text does not fill the
// message.
[[noreturn]] void Refuse(std::size_t pos, std::string_view token, std::string_view what) {
    constexpr std::size_t kShown = 40;
    std::string shown(token.substr(0, kShown));
    if (token.size() > kShown) shown += "...";
    throw Exception("List filter refused at position " + std::to_string(pos + 1) + " (\"" + shown +
                    "\"): " + std::string(what));
}

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}
// Compares ASCII ranges directly and so does not depend on the locale. The bytes of an accented
// letter in UTF-8 start no word and are refused outside a quoted text.
bool IsWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsWordChar(char c) {
    return IsWordStart(c) || IsDigitChar(c);
}

// --- date-time escapes ---------------------------------------------------------------------------------------------

// Reads exactly `digits` digits (minDigits..maxDigits) at i.
bool ReadDigits(std::string_view s, std::size_t& i, int minDigits, int maxDigits, int& value) {
    // A digit beyond maxDigits fails the read: "20245" as a four-digit year stops after 2024 and
    // returns false. The limit also keeps value far from overflowing. On failure i may already
    // have moved, so callers give up and do not try another reading.
    int n = 0;
    value = 0;
    while (i < s.size() && IsDigitChar(s[i]) && n < maxDigits) {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++n;
    }
    return n >= minDigits && !(i < s.size() && IsDigitChar(s[i]));
}

// Moves i only on a match, which lets the date-time parser use it to probe for the optional
// seconds and milliseconds.
bool ReadSeparator(std::string_view s, std::size_t& i, char separator) {
    if (i >= s.size() || s[i] != separator) return false;
    ++i;
    return true;
}

// "yyyy-mm-dd[ hh:nn[:ss[.zzz]]]" (dateOnly: no time part).
bool ParseDateTimeText(std::string_view s, bool dateOnly, TDateTime& result) {
    std::size_t i = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    if (!ReadDigits(s, i, 4, 4, year) || !ReadSeparator(s, i, '-') || !ReadDigits(s, i, 1, 2, month) ||
        !ReadSeparator(s, i, '-') || !ReadDigits(s, i, 1, 2, day))
        return false;
    if (i < s.size()) {
        // The time part needs at least one blank before it, so the "T" of "2024-05-01T10:00" is
        // refused.
        if (dateOnly || !IsBlankChar(s[i])) return false;
        while (i < s.size() && IsBlankChar(s[i])) ++i;
        if (!ReadDigits(s, i, 1, 2, hour) || !ReadSeparator(s, i, ':') || !ReadDigits(s, i, 2, 2, minute)) return false;
        if (ReadSeparator(s, i, ':')) {
            if (!ReadDigits(s, i, 2, 2, second)) return false;
            if (ReadSeparator(s, i, '.')) {
                const std::size_t start = i;
                if (!ReadDigits(s, i, 1, 3, msec)) return false;
                // The digits are a fraction, so missing places are filled on the right: ".25"
                // reads 25 and becomes 250 ms, ".05" reads 5 and becomes 50 ms.
                for (std::size_t n = i - start; n < 3; ++n) msec *= 10; // ".5" is 500 ms
            }
        }
        // Catches leftovers after a complete time, such as the "pm" in "10:30 pm".
        if (i != s.size()) return false;
    }
    // So far only the number of digits was checked; whether the month, day and time exist is
    // decided here.
    return TryEncodeDateTime(year, month, day, hour, minute, second, msec, result);
}

std::string_view Trimmed(std::string_view s) {
    return TrimCharsView(s, " \t\r\n");
}

// --- the scanner ---------------------------------------------------------------------------------------------------

class TScanner {
public:
    // Keeps only a view, so the text must live until Run has returned; the tokens own their
    // strings and may outlive it.
    explicit TScanner(std::string_view text) : fText(text) {}

    // The list always closes with an End token. The parser relies on it for looking one token
    // ahead without a bounds check.
    std::vector<TToken> Run() {
        std::vector<TToken> tokens;
        for (;;) {
            while (fPos < fText.size() && IsBlankChar(fText[fPos])) ++fPos;
            TToken t = Next();
            const bool end = t.Kind == TTokenKind::End;
            tokens.push_back(std::move(t));
            if (end) return tokens;
        }
    }

private:
    // Past the end it gives a zero character, which belongs to no character class here, so
    // look-ahead and the digit and word loops stop by themselves.
    char At(std::size_t i) const { return i < fText.size() ? fText[i] : '\0'; }

    // Call it after fPos has passed the token, because the spelling is cut from start up to fPos.
    // An empty value means that the spelling is used in its place.
    TToken Make(TTokenKind kind, std::size_t start, std::string value = {}) {
        TToken t;
        t.Kind = kind;
        t.Pos = start;
        t.Spelling = std::string(fText.substr(start, fPos - start));
        t.Value = value.empty() ? t.Spelling : std::move(value);
        return t;
    }

    TToken Next() {
        const std::size_t start = fPos;
        if (fPos >= fText.size()) return Make(TTokenKind::End, start);
        const char c = fText[fPos];
        const char n = At(fPos + 1);
        switch (c) {
        case '(':
            ++fPos;
            return Make(TTokenKind::LParen, start);
        case ')':
            ++fPos;
            return Make(TTokenKind::RParen, start);
        case ',':
            ++fPos;
            return Make(TTokenKind::Comma, start);
        case '=':
            ++fPos;
            return Make(TTokenKind::Operator, start);
        case '<':
            fPos += (n == '=' || n == '>') ? 2 : 1;
            return Make(TTokenKind::Operator, start);
        case '>':
            fPos += n == '=' ? 2 : 1;
            return Make(TTokenKind::Operator, start);
        case '!':
            // Only "!=" is accepted, and it is written as the standard "<>"; a lone "!" is
            // refused.
            if (n != '=') Refuse(start, "!", "this character is not allowed");
            fPos += 2;
            return Make(TTokenKind::Operator, start, "<>");
        case '\'':
            return ScanText();
        case ':':
            return ScanMacro();
        case '{':
            return ScanEscape();
        case ';':
            Refuse(start, ";", "a second statement is not allowed");
        case '"':
        case '`':
        case '[':
            Refuse(start, std::string(1, c), "quoted names are not allowed");
        default:
            break;
        }
        // Has to come before the number test: "--" opens a comment, while "-5" is a signed number.
        // A minus followed by neither falls through to the refusal at the end.
        if ((c == '-' && n == '-') || (c == '/' && n == '*') || c == '#')
            Refuse(start, fText.substr(start, c == '#' ? 1 : 2), "comments are not allowed");
        // The grammar knows no arithmetic, so a sign directly before a digit can only belong to
        // the number.
        if (IsDigitChar(c) || ((c == '+' || c == '-') && IsDigitChar(n))) return ScanNumber();
        if (IsWordStart(c)) {
            while (IsWordChar(At(fPos))) ++fPos;
            return Make(TTokenKind::Word, start);
        }
        Refuse(start, fText.substr(start, 1), "this character is not allowed");
    }

    TToken ScanText() {
        // A doubled quote stands for one quote: 'O''Brien' gives the value O'Brien. A backslash
        // has no special meaning and is kept as a character.
        const std::size_t start = fPos++;
        std::string value;
        for (;;) {
            if (fPos >= fText.size()) Refuse(start, fText.substr(start), "the text has no closing quote");
            const char c = fText[fPos++];
            if (c != '\'') {
                value += c;
            } else if (At(fPos) == '\'') {
                value += '\'';
                ++fPos;
            } else {
                break;
            }
        }
        TToken t = Make(TTokenKind::Text, start);
        // Set afterwards and not passed to Make, which would take the empty value of '' for a
        // missing one and use the two quotes instead.
        t.Value = std::move(value);
        return t;
    }

    TToken ScanMacro() {
        const std::size_t start = fPos++;
        if (!IsWordStart(At(fPos))) Refuse(start, ":", "this character is not allowed");
        while (IsWordChar(At(fPos))) ++fPos;
        const std::string_view name = fText.substr(start + 1, fPos - start - 1);
        // The condition receives the name as HLDBMacroName returns it, not as the client spelled
        // it. A name it does not know is refused, so other parameters of the query cannot be
        // reached this way.
        const std::string_view macro = HLDBMacroName(name);
        if (!macro.empty()) return Make(TTokenKind::Macro, start, ":" + std::string(macro));
        Refuse(start, fText.substr(start, fPos - start), "unknown macro");
    }

    TToken ScanEscape() {
        const std::size_t start = fPos;
        const std::size_t close = fText.find('}', start);
        if (close == std::string_view::npos) Refuse(start, fText.substr(start), "the escape has no closing brace");
        // Moved past the brace before the spelling is cut, so that messages show the escape as a
        // whole.
        fPos = close + 1;
        const std::string_view spelling = fText.substr(start, fPos - start);
        std::string_view body = Trimmed(fText.substr(start + 1, close - start - 1));
        std::size_t k = 0;
        while (k < body.size() && IsWordChar(body[k])) ++k;
        const std::string_view kind = body.substr(0, k);
        const bool dateOnly = SameText(kind, "d");
        if (!dateOnly && !SameText(kind, "dt") && !SameText(kind, "ts"))
            Refuse(start, spelling, "only the date-time escapes {dt ...}, {ts ...} and {d ...} are allowed");
        std::string_view value = Trimmed(body.substr(k));
        // The quotes are optional: {d '2024-05-01'} and {d 2024-05-01} give the same value.
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            value = Trimmed(value.substr(1, value.size() - 2));
        TToken t = Make(TTokenKind::DateTime, start);
        if (!ParseDateTimeText(value, dateOnly, t.DateTime)) Refuse(start, spelling, "invalid date-time");
        return t;
    }

    TToken ScanNumber() {
        const std::size_t start = fPos;
        if (fText[fPos] == '+' || fText[fPos] == '-') ++fPos;
        while (IsDigitChar(At(fPos))) ++fPos;
        bool isFloat = false;
        // A point belongs to the number only with a digit after it, so "1.5" is a float while "1."
        // ends in the refusal below.
        if (At(fPos) == '.' && IsDigitChar(At(fPos + 1))) {
            isFloat = true;
            ++fPos;
            while (IsDigitChar(At(fPos))) ++fPos;
        }
        // Takes the rest of the malformed number along so that the message shows it whole:
        // "12abc", "1.2.3" and also "1e5", as exponents are not part of the grammar.
        if (IsWordChar(At(fPos)) || At(fPos) == '.') {
            while (IsWordChar(At(fPos)) || At(fPos) == '.') ++fPos;
            Refuse(start, fText.substr(start, fPos - start), "invalid number");
        }
        TToken t = Make(isFloat ? TTokenKind::Float : TTokenKind::Integer, start);
        std::string_view digits = t.Spelling;
        // std::from_chars accepts a leading minus but no plus.
        if (digits.front() == '+') digits.remove_prefix(1);
        const char* first = digits.data();
        const char* last = first + digits.size();
        const std::from_chars_result r =
            isFloat ? std::from_chars(first, last, t.Float) : std::from_chars(first, last, t.Integer);
        // 9223372036854775807 is the largest integer that passes; one more no longer fits 64 bits
        // and is refused instead of wrapping round.
        if (r.ec != std::errc() || r.ptr != last) Refuse(start, t.Spelling, "the number is out of range");
        return t;
    }

    std::string_view fText;
    std::size_t fPos = 0;
};

// --- the parser ----------------------------------------------------------------------------------------------------

bool IsKeyword(const TToken& t, std::string_view keyword) {
    // Only a bare word counts as a keyword, so the quoted text 'and' stays a value.
    return t.Kind == TTokenKind::Word && SameText(t.Spelling, keyword);
}

bool IsAnyKeyword(const TToken& t) {
    for (std::string_view k : {"and", "or", "not", "like", "is", "null", "in"})
        if (IsKeyword(t, k)) return true;
    return false;
}

class TParser {
public:
    // The record type, the used parameters and the hidden test are held by reference and must
    // outlive the parser.
    TParser(std::vector<TToken> tokens, const THLRecordType& type, const THLDBParams& usedParams,
            const std::function<bool(std::string_view)>& hidden, THLDBKind kind)
        : fTokens(std::move(tokens)), fType(type), fUsed(usedParams), fHidden(hidden), fKind(kind) {}

    THLRESTListFilter Run() {
        fResult.Condition = Expression(0);
        // Reached with a complete condition in front and something left behind it, such as a
        // surplus ")" or the second column in "a = 1 b = 2".
        if (Peek().Kind != TTokenKind::End) Fail(Peek(), "unexpected token after the end of the condition");
        // Moves the result out, so a parser object serves for one run only.
        return std::move(fResult);
    }

private:
    // A factor as written: Grouped when it stands in parentheses of its own.
    struct TFactor {
        std::string Text;
        bool Grouped = false;
    };

    const TToken& Peek() const { return fTokens[fIndex]; }
    // Never steps beyond the End token, so Peek is valid at any time. The returned reference stays
    // good after the step, because the token list does not change while parsing.
    const TToken& Take() { return fTokens[fIndex < fTokens.size() - 1 ? fIndex++ : fIndex]; }

    [[noreturn]] static void Fail(const TToken& t, std::string_view what) {
        Refuse(t.Pos, t.Kind == TTokenKind::End ? std::string_view("end of text") : std::string_view(t.Spelling), what);
    }

    // The three levels give the usual SQL precedence: OR binds weakest, then AND, then NOT. "a=1
    // or b=2 and not c=3" becomes "a = :hlf1 OR b = :hlf2 AND NOT (c = :hlf3)".
    std::string Expression(int depth) {
        std::string text = Term(depth);
        while (IsKeyword(Peek(), "or")) {
            Take();
            text += " OR " + Term(depth);
        }
        return text;
    }

    std::string Term(int depth) {
        std::string text = Factor(depth).Text;
        while (IsKeyword(Peek(), "and")) {
            Take();
            text += " AND " + Factor(depth).Text;
        }
        return text;
    }

    TFactor Factor(int depth) {
        const TToken& t = Peek();
        if (IsKeyword(t, "not") || t.Kind == TTokenKind::LParen) {
            // Each NOT and each parenthesis costs one level, which bounds the recursion and with
            // it the stack. Long chains of AND or OR are loops and cost none.
            if (depth >= HLRESTListFilterMaxDepth)
                Fail(t, "nested deeper than " + std::to_string(HLRESTListFilterMaxDepth) + " levels");
        }
        if (IsKeyword(t, "not")) {
            Take();
            const TFactor inner = Factor(depth + 1);
            // NOT always gets an operand in parentheses, but not a second pair: "not (a = 1)"
            // keeps its own, "not a = 1" gains them.
            return {"NOT " + (inner.Grouped ? inner.Text : "(" + inner.Text + ")"), false};
        }
        if (t.Kind == TTokenKind::LParen) {
            Take();
            // Checked before the expression is read, so that "(select" is reported as a subquery
            // and not as an unknown column.
            RefuseSubquery();
            std::string text = "(" + Expression(depth + 1) + ")";
            Expect(TTokenKind::RParen, "\")\" was expected");
            return {std::move(text), true};
        }
        return {Predicate(), false};
    }

    void RefuseSubquery() const {
        if (IsKeyword(Peek(), "select") || IsKeyword(Peek(), "with") || IsKeyword(Peek(), "values"))
            Fail(Peek(), "subqueries are not allowed");
    }

    void Expect(TTokenKind kind, std::string_view what) {
        if (Peek().Kind != kind) Fail(Peek(), what);
        Take();
    }

    // The column's name as the condition writes it; field, the column's field.
    std::string Column(const THLFieldDef*& field) {
        const TToken& t = Peek();
        if (t.Kind != TTokenKind::Word || IsAnyKeyword(t)) Fail(t, "a column was expected");
        // The token after a word always exists, since the list ends with End and a word is never
        // last.
        if (fTokens[fIndex + 1].Kind == TTokenKind::LParen) Fail(t, "function calls are not allowed");
        for (const THLFieldDef& f : fType.Fields) {
            // Local fields are passed over and so end as unknown columns. The name is matched in
            // any letter case but written as the record type has it.
            if (f.IsLocal() || !SameText(f.ColumnName(), t.Spelling)) continue;
            // Filtering by such a member would tell its value through the rows that come back, so
            // it is refused and not ignored. An empty function hides nothing.
            if (fHidden && fHidden(f.Name))
                Fail(t, "the member \"" + std::string(f.Name) + "\" reads blank for this user and filters nothing");
            Take();
            field = &f;
            return std::string(f.ColumnName());
        }
        Fail(t, "unknown column");
    }

    std::string Predicate() {
        const THLFieldDef* field = nullptr;
        const std::string column = Column(field);
        // Identifiers compared with an identifier column are bound in the system's own form.
        fIdentifierColumn = HLRESTIsIdentifierColumn(column);
        const TToken& t = Peek();
        if (t.Kind == TTokenKind::Operator) {
            const std::string op = Take().Value;
            // The right side can only be a constant or a macro; comparing two columns is refused
            // as a missing literal.
            return column + " " + op + " " + Literal();
        }
        if (IsKeyword(t, "is")) {
            Take();
            const bool negated = IsKeyword(Peek(), "not");
            if (negated) Take();
            if (!IsKeyword(Peek(), "null")) Fail(Peek(), "NULL was expected");
            Take();
            return column + (negated ? " IS NOT NULL" : " IS NULL");
        }
        // This NOT belongs to the operator, as in "name not like 'a%'" or "id not in (1,2)"; the
        // one in "is not null" was handled above.
        const bool negated = IsKeyword(t, "not");
        if (negated) Take();
        const std::string prefix = column + (negated ? " NOT " : " ");
        if (IsKeyword(Peek(), "like")) {
            Take();
            // Only a plain LIKE on SQLite takes the special form; NOT LIKE is written the ordinary
            // way there too.
            if (negated || fKind != hldbSQLite) return prefix + "LIKE " + Literal();
            return SQLiteLike(column, *field);
        }
        if (IsKeyword(Peek(), "in")) {
            Take();
            return prefix + "IN (" + LiteralList() + ")";
        }
        Fail(Peek(), negated ? "LIKE or IN was expected" : "an operator was expected");
    }

    // A LIKE on SQLite in the form whose plan holds for every pattern; the range of a text pattern's fixed
    // beginning is bound beside it for a text column (the values of other columns may be numbers), in place of
    // the pattern when it holds just the texts the pattern matches.
    std::string SQLiteLike(const std::string& column, const THLFieldDef& field) {
        // Looks at the pattern without taking it. Identifier columns are left out because Literal
        // may rewrite their text, and a range made from the unchanged text would not fit the
        // rewritten one.
        const bool text = Peek().Kind == TTokenKind::Text && field.Kind == THLFieldKind::Text && !fIdentifierColumn;
        const std::optional<THLDBLikeRange> range = text ? HLDBSQLiteLikeRange(Peek().Value) : std::nullopt;
        if (!range) return HLDBSQLiteLikeCondition(column, Literal());
        std::string pattern;
        // The range alone is enough, so the literal is skipped without being bound and the pattern
        // stays empty.
        if (range->Whole)
            Take();
        else
            pattern = Literal();
        // Bound in a statement of its own because the order in which arguments are evaluated is
        // not fixed. With a pattern the names run hlf1 for the pattern, hlf2 for the beginning and
        // hlf3 for the end of the range.
        const std::string from = Bind(Variant(range->From));
        return HLDBSQLiteLikeCondition(column, pattern, from, Bind(Variant(range->Below)));
    }

    std::string LiteralList() {
        Expect(TTokenKind::LParen, "\"(\" was expected");
        RefuseSubquery();
        // An empty list gets its own message, where Literal would only report a missing literal.
        if (Peek().Kind == TTokenKind::RParen) Fail(Peek(), "the IN list is empty");
        std::string text = Literal();
        while (Peek().Kind == TTokenKind::Comma) {
            Take();
            // Each element is bound on its own: "in (1,2,3)" becomes "IN (:hlf1,:hlf2,:hlf3)".
            text += "," + Literal();
        }
        Expect(TTokenKind::RParen, "\")\" was expected");
        return text;
    }

    // Returns what the condition shows in place of the constant: a macro by its name, anything
    // else as a new parameter that carries the value.
    std::string Literal() {
        const TToken& t = Peek();
        switch (t.Kind) {
        case TTokenKind::Macro:
            return Take().Value;
        case TTokenKind::Text:
            return Bind(Variant(fIdentifierColumn ? HLRESTSystemIdentifier(Take().Value) : Take().Value));
        case TTokenKind::Integer:
            return Bind(Variant(Take().Integer));
        case TTokenKind::Float:
            return Bind(Variant(Take().Float));
        case TTokenKind::DateTime: {
            const std::string name = NextName();
            fResult.Params.SetDateTime(name, Take().DateTime);
            return ":" + name;
        }
        case TTokenKind::LParen:
            Take();
            // Looks behind the parenthesis only to name a subquery as such; any other
            // parenthesised value is refused below, with t still pointing at the "(".
            RefuseSubquery();
            break;
        default:
            break;
        }
        if (t.Kind == TTokenKind::Word && !IsAnyKeyword(t) && fTokens[fIndex + 1].Kind == TTokenKind::LParen)
            Fail(t, "function calls are not allowed");
        Fail(t, "a literal was expected");
    }

    std::string Bind(const Variant& value) {
        const std::string name = NextName();
        fResult.Params.Add(name, value);
        return ":" + name;
    }

    // Skips names that the surrounding query already uses, as both sets of parameters meet in one
    // statement: if hlf1 is taken there, the first value here becomes hlf2.
    std::string NextName() {
        for (;;) {
            std::string name = "hlf" + std::to_string(++fLastNumber);
            if (!fUsed.FindParam(name) && !fResult.Params.FindParam(name)) return name;
        }
    }

    std::vector<TToken> fTokens;
    std::size_t fIndex = 0;
    const THLRecordType& fType;
    const THLDBParams& fUsed;
    const std::function<bool(std::string_view)>& fHidden;
    THLDBKind fKind;
    THLRESTListFilter fResult;
    int fLastNumber = 0;
    bool fIdentifierColumn = false; // the predicate being read compares an identifier column
};

} // namespace

THLRESTListFilter HLParseRESTListFilter(std::string_view filter, const THLRecordType& type,
                                        const THLDBParams& usedParams,
                                        const std::function<bool(std::string_view)>& hidden, THLDBKind kind) {
    // Measured in bytes and before scanning, so an oversized text costs no work.
    if (filter.size() > HLRESTListFilterMaxLength)
        throw Exception("List filter refused: longer than " + std::to_string(HLRESTListFilterMaxLength) + " bytes");
    // A blank filter is no error; it yields an empty condition without parameters.
    if (Trimmed(filter).empty()) return {};
    // The whole text is scanned before parsing begins, so a forbidden character near the end is
    // reported ahead of a grammar fault near the start.
    return TParser(TScanner(filter).Run(), type, usedParams, hidden, kind).Run();
}

} // namespace hl
