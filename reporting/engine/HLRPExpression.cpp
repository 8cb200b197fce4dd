/*
 * Parses report expressions into trees and evaluates them against a context that supplies fields,
 * variables, properties and aggregates. The text passes through Lexer and Parser, which leave an
 * immutable node tree and a list of the aggregates found; Evaluator then walks the tree for each
 * value wanted. Functions are looked up by name at evaluation, in one table shared by the program
 * and guarded by a lock. Memo texts build on this: they are cut into literal pieces and bracketed
 * expressions, and each result is formatted as it is put into the output.
 */
#include "reporting/engine/HLRPExpression.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

namespace hl {

// A node is not changed once the parser has made it, so subtrees can be shared between an
// expression and its aggregates. A node left at its defaults is the literal null.
struct THLRPNode {
    enum Kind { Literal, Field, Variable, Property, Unary, Binary, Call, Array, Aggregate } kind = Literal;
    Variant value;    // Literal
    std::string a, b; // Field: dataset, field; Variable: name; Property: object, property; op; call name
    std::vector<std::shared_ptr<const THLRPNode>> args; // operands, call arguments, array elements
    // The position in the list of the expression that was parsed, so it has a meaning only
    // together with that list; it is not the aggregate's Id.
    int aggregateIndex = -1;
};

namespace {

using NodePtr = std::shared_ptr<const THLRPNode>;

// --- functions -----------------------------------------------------------------------------------

struct FunctionTable {
    std::mutex lock;
    std::map<std::string, THLRPContextFunction> functions;
};
FunctionTable& Functions() {
    // Created at first use, so that functions can be registered even while other static objects
    // are being set up.
    static FunctionTable table;
    return table;
}

// Counts through the whole program, so aggregates of different expressions get different ids even
// when parsed on several threads.
std::atomic<int> gNextAggregateId{0};

const TFormatSettings& InvariantFormatSettings() {
    static const TFormatSettings fs = TFormatSettings::Invariant();
    return fs;
}

// --- values ----------------------------------------------------------------------------------------

bool IsNumberKind(VariantKind k) {
    return k == VariantKind::Integer || k == VariantKind::Float || k == VariantKind::Currency ||
           k == VariantKind::Boolean || k == VariantKind::DateTime;
}

// Null counts as 0, but empty text is no number. Text is tried with the current format settings
// first and then with the invariant ones, so "12.5" is still understood where the decimal
// separator is a comma.
bool TryNumber(const Variant& v, double& result) {
    if (v.IsNull()) {
        result = 0;
        return true;
    }
    if (IsNumberKind(v.Kind())) {
        result = v.AsFloat();
        return true;
    }
    const std::string text = Trim(v.AsString());
    return !text.empty() && (TryStrToFloat(text, result) || TryStrToFloat(text, result, InvariantFormatSettings()));
}

double NumberOf(const Variant& v) {
    double d = 0;
    if (!TryNumber(v, d)) throw EReportExpression("'" + v.AsString() + "' is no number");
    return d;
}

Variant Arithmetic(const std::string& op, const Variant& l, const Variant& r) {
    const VariantKind lk = l.Kind(), rk = r.Kind();
    // Text on either side turns + into joining: '1' + 2 gives "12", not 3. The other operators try
    // to read the text as a number.
    if (op == "+" && (lk == VariantKind::Text || rk == VariantKind::Text)) return Variant(l.AsString() + r.AsString());
    // Null and booleans take part in whole-number arithmetic; null is 0 there.
    const bool ints = (lk == VariantKind::Integer || lk == VariantKind::Null || lk == VariantKind::Boolean) &&
                      (rk == VariantKind::Integer || rk == VariantKind::Null || rk == VariantKind::Boolean);
    if (op == "div" || op == "mod") {
        // whole numbers only: a number beyond the integers' range has none
        const auto whole = [](double x) {
            x = std::trunc(x);
            // The limits lie just inside the 64-bit range, so the cast below is defined. The
            // condition is written as a negation because NaN fails every comparison and must be
            // refused too.
            if (!(x > -9.2e18 && x < 9.2e18)) throw EReportExpression("Integer overflow");
            return static_cast<std::int64_t>(x);
        };
        // Fractions are cut off before dividing: 7.9 div 2 is 7 div 2 = 3. The result is cut
        // towards zero as well, so -7 div 2 is -3 and -7 mod 2 is -1.
        const std::int64_t a = whole(NumberOf(l)), b = whole(NumberOf(r));
        if (b == 0) throw EReportExpression("Division by zero");
        if (b == -1) return Variant(op == "div" ? -a : std::int64_t(0));
        return Variant(op == "div" ? a / b : a % b);
    }
    // The slash is left out because it always gives a fraction: 7 / 2 is 3.5, while 7 div 2 is 3.
    if (ints && op != "/") {
        const std::int64_t a = l.IsNull() ? 0 : l.AsInteger(), b = r.IsNull() ? 0 : r.AsInteger();
        std::int64_t exact = 0;
        const bool overflow = op == "+"   ? __builtin_add_overflow(a, b, &exact)
                              : op == "-" ? __builtin_sub_overflow(a, b, &exact)
                                          : __builtin_mul_overflow(a, b, &exact);
        // beyond the integers' range the result is computed as a number with a fraction, below
        if (!overflow) return Variant(exact);
    }
    const bool currency = lk == VariantKind::Currency || rk == VariantKind::Currency;
    // Sums and differences with a currency stay in that type and do not go through a
    // floating-point number.
    if (currency && (op == "+" || op == "-")) {
        const Currency a = l.IsNull() ? Currency() : l.AsCurrency(), b = r.IsNull() ? Currency() : r.AsCurrency();
        return Variant(op == "+" ? a + b : a - b);
    }
    const double a = NumberOf(l), b = NumberOf(r);
    double result = 0;
    if (op == "+")
        result = a + b;
    else if (op == "-")
        result = a - b;
    else if (op == "*")
        result = a * b;
    else {
        if (b == 0) throw EReportExpression("Division by zero");
        result = a / b;
    }
    // With a date on exactly one side the result is a date again, as in date + 7. With dates on
    // both sides the difference is a plain number of days.
    if ((lk == VariantKind::DateTime) != (rk == VariantKind::DateTime) && (op == "+" || op == "-"))
        return Variant::FromDateTime(result);
    // A price times a quantity remains a currency; a quotient becomes a plain number.
    if (currency && op == "*") return Variant(Currency::FromDouble(result));
    return Variant(result);
}

// Two texts are compared byte by byte, so '10' < '9' holds and upper and lower case differ. A text
// beside a number is read as a number if possible, so '10' > 9 holds too. Null counts as 0 against
// a number, but against a text the comparison is one of texts.
int CompareValues(const Variant& l, const Variant& r) {
    double a = 0, b = 0;
    const bool textL = l.Kind() == VariantKind::Text, textR = r.Kind() == VariantKind::Text;
    if (!(textL && textR) && TryNumber(l, a) && TryNumber(r, b) && !(l.IsNull() && textR) && !(r.IsNull() && textL))
        return a < b ? -1 : (a > b ? 1 : 0);
    const std::string sa = l.AsString(), sb = r.AsString();
    return sa < sb ? -1 : (sa > sb ? 1 : 0);
}

// --- tokens ----------------------------------------------------------------------------------------

struct Token {
    enum Kind { End, Number, String, Reference, Identifier, Operator } kind = End;
    std::string text;
    Variant value;
    std::size_t pos = 0;
};

bool IsIdentStart(char c) {
    // Bytes from 0x80 on belong to UTF-8 sequences; accepting them all allows names with umlauts
    // without decoding them.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : fText(text) {}

    // The list always closes with an End token. The parser relies on it to look at the current
    // token without checking the range.
    std::vector<Token> Run() {
        std::vector<Token> tokens;
        for (;;) {
            Token t = Next();
            tokens.push_back(t);
            if (t.kind == Token::End) break;
        }
        return tokens;
    }

private:
    [[noreturn]] void Fail(const std::string& what, std::size_t at) const {
        // Positions are counted in bytes from 0 and reported from 1.
        throw EReportExpression(what + " at position " + IntToStr(static_cast<std::int64_t>(at + 1)) + " of \"" +
                                std::string(fText) + "\"");
    }

    Token Next() {
        while (fAt < fText.size() &&
               (fText[fAt] == ' ' || fText[fAt] == '\t' || fText[fAt] == '\r' || fText[fAt] == '\n'))
            ++fAt;
        Token t;
        t.pos = fAt;
        if (fAt >= fText.size()) return t;
        const char c = fText[fAt];
        if (c == '\'' || c == '#') return StringLiteral();
        if (c >= '0' && c <= '9') return NumberLiteral();
        // The sign opens a reference or is a comparison. A reference is tried first, and if the
        // text does not look like one, fAt is unchanged and the operators below get their turn.
        if (c == '<') {
            if (Token ref; TryReference(ref)) return ref;
        }
        if (IsIdentStart(c)) {
            // Dots and # belong to the word, so Object.Property arrives as one token and is split
            // only by the parser.
            std::size_t end = fAt;
            while (end < fText.size() && (IsIdentChar(fText[end]) || fText[end] == '.' || fText[end] == '#')) ++end;
            t.kind = Token::Identifier;
            t.text = std::string(fText.substr(fAt, end - fAt));
            // ds."field" without angle brackets, as memo texts write it
            if (t.text.back() == '.' && end < fText.size() && fText[end] == '"') {
                // The closing quote is searched at once, so the field name may contain blanks or
                // operator signs. The token keeps its quotes, by which Parser::Reference
                // recognises it.
                const std::size_t close = fText.find('"', end + 1);
                if (close == std::string_view::npos) Fail("Unterminated field name", end);
                t.kind = Token::Reference;
                t.text = std::string(fText.substr(fAt, close + 1 - fAt));
                fAt = close + 1;
                return t;
            }
            fAt = end;
            return t;
        }
        // The two-character operators come first; otherwise "<=" would be read as "<" followed by
        // "=".
        static const char* const kOps[] = {"<>", "<=", ">=", "+", "-", "*", "/", "=",
                                           "<",  ">",  "(",  ")", ",", "[", "]"};
        for (const char* op : kOps) {
            const std::string_view o(op);
            if (fText.substr(fAt, o.size()) == o) {
                t.kind = Token::Operator;
                t.text = std::string(o);
                fAt += o.size();
                return t;
            }
        }
        Fail(std::string("Unexpected character '") + c + "'", fAt);
    }

    // For example, 'It''s'#33 gives It's! as one text: the doubled quote stands for a single one,
    // and 33 is the code of the exclamation mark.
    Token StringLiteral() {
        Token t;
        t.pos = fAt;
        t.kind = Token::String;
        std::string value;
        // Pascal-style: quoted pieces and #nn character codes written next to each other form one text.
        while (fAt < fText.size() && (fText[fAt] == '\'' || fText[fAt] == '#')) {
            if (fText[fAt] == '#') {
                std::size_t end = fAt + 1;
                while (end < fText.size() && fText[end] >= '0' && fText[end] <= '9') ++end;
                if (end == fAt + 1) Fail("Character code expected", fAt);
                // At most three digits reach StrToInt, so the number cannot overflow; leading
                // zeros count as digits, and #0065 is refused.
                if (end - fAt - 1 > 3) Fail("Character code out of range", fAt);
                const int code = StrToInt(fText.substr(fAt + 1, end - fAt - 1));
                if (code > 255) Fail("Character code out of range", fAt);
                // The code is a Latin-1 character and is stored as UTF-8, so #228 becomes the two
                // bytes of "ä".
                value += Latin1ToUtf8(std::string(1, static_cast<char>(code)));
                fAt = end;
                continue;
            }
            ++fAt;
            for (;;) {
                if (fAt >= fText.size()) Fail("Unterminated text", t.pos);
                if (fText[fAt] == '\'') {
                    if (fAt + 1 < fText.size() && fText[fAt + 1] == '\'') {
                        value += '\'';
                        fAt += 2;
                        continue;
                    }
                    ++fAt;
                    break;
                }
                value += fText[fAt++];
            }
        }
        t.value = Variant(value);
        return t;
    }

    Token NumberLiteral() {
        Token t;
        t.pos = fAt;
        t.kind = Token::Number;
        std::size_t end = fAt;
        while (end < fText.size() && fText[end] >= '0' && fText[end] <= '9') ++end;
        bool fraction = false;
        // The dot belongs to the number only if a digit follows. Signs are not read here; they are
        // unary operators of the parser.
        if (end + 1 < fText.size() && fText[end] == '.' && fText[end + 1] >= '0' && fText[end + 1] <= '9') {
            fraction = true;
            ++end;
            while (end < fText.size() && fText[end] >= '0' && fText[end] <= '9') ++end;
        }
        const std::string text(fText.substr(fAt, end - fAt));
        // The decimal point is a dot in expressions whatever the user's settings say. Without a
        // fraction the value is an integer, which keeps later arithmetic exact.
        t.value = fraction ? Variant(StrToFloat(text, InvariantFormatSettings())) : Variant(StrToInt64(text));
        fAt = end;
        return t;
    }

    // <name>, <ds."field">, <ds.field>: a reference when the text up to the next '>' looks like one.
    bool TryReference(Token& t) {
        // Blanks make the difference: in "a < b and c > d" the text after the sign starts with a
        // blank and is no reference, but in "a <b and c> d" the part "b and c" is taken as one.
        // For "<=" and "<>" the first character or the empty text rules it out.
        const std::size_t close = fText.find('>', fAt + 1);
        if (close == std::string_view::npos) return false;
        const std::string_view inner = fText.substr(fAt + 1, close - fAt - 1);
        if (inner.empty() || !IsIdentStart(inner[0])) return false;
        for (char c : inner)
            if (!(IsIdentChar(c) || c == '.' || c == '"' || c == ' ' || c == '#' || c == '-')) return false;
        t.kind = Token::Reference;
        t.text = std::string(inner);
        t.pos = fAt;
        fAt = close + 1;
        return true;
    }

    std::string_view fText;
    std::size_t fAt = 0;
};

// --- parser ----------------------------------------------------------------------------------------

class Parser {
public:
    Parser(std::string_view text, std::vector<THLRPAggregate>& aggregates)
        : fText(text), fTokens(Lexer(text).Run()), fAggregates(aggregates) {}

    NodePtr Run() {
        NodePtr root = Or();
        // Tokens left over mean that the text goes on after a complete expression, as in "1 2".
        if (Peek().kind != Token::End) Fail("Unexpected '" + Peek().text + "'");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw EReportExpression(what + " at position " + IntToStr(static_cast<std::int64_t>(Peek().pos + 1)) +
                                " of \"" + std::string(fText) + "\"");
    }
    const Token& Peek() const { return fTokens[fAt]; }
    // This may also step past the End token; Primary then steps back before it fails, because Fail
    // reads the current token's position.
    Token Take() { return fTokens[fAt++]; }
    bool IsOp(std::string_view op) const { return Peek().kind == Token::Operator && Peek().text == op; }
    bool IsWord(std::string_view word) const { return Peek().kind == Token::Identifier && SameText(Peek().text, word); }
    void Expect(std::string_view op) {
        if (!IsOp(op)) Fail("'" + std::string(op) + "' expected");
        ++fAt;
    }

    static NodePtr Make(THLRPNode node) { return std::make_shared<const THLRPNode>(std::move(node)); }
    static NodePtr Binary(std::string op, NodePtr l, NodePtr r) {
        THLRPNode n;
        n.kind = THLRPNode::Binary;
        n.a = std::move(op);
        n.args = {std::move(l), std::move(r)};
        return Make(std::move(n));
    }

    // Each level calls the next tighter one: or, and, comparison, sum, product, sign. So "a = 1
    // and b = 2" needs no parentheses. The loops join to the left, which makes 10 - 3 - 2 give 5.
    NodePtr Or() {
        // Nesting is bounded, so that no text runs the parser out of stack.
        struct Depth {
            int& d;
            explicit Depth(int& depth) : d(++depth) {}
            ~Depth() { --d; }
        } depth(fDepth);
        // The counter falls again when a level is left, also by exception, so many groups side by
        // side do not add up. Groups, lists and call arguments come back here and are counted.
        if (fDepth > 200) Fail("Expression nested too deeply");
        NodePtr l = And();
        while (IsWord("or")) {
            ++fAt;
            l = Binary("or", l, And());
        }
        return l;
    }
    NodePtr And() {
        NodePtr l = Comparison();
        while (IsWord("and")) {
            ++fAt;
            l = Binary("and", l, Comparison());
        }
        return l;
    }
    NodePtr Comparison() {
        NodePtr l = Additive();
        while (IsOp("=") || IsOp("<>") || IsOp("<") || IsOp(">") || IsOp("<=") || IsOp(">=")) {
            const std::string op = Take().text;
            l = Binary(op, l, Additive());
        }
        return l;
    }
    NodePtr Additive() {
        NodePtr l = Multiplicative();
        while (IsOp("+") || IsOp("-")) {
            const std::string op = Take().text;
            l = Binary(op, l, Multiplicative());
        }
        return l;
    }
    NodePtr Multiplicative() {
        NodePtr l = Unary();
        while (IsOp("*") || IsOp("/") || IsWord("div") || IsWord("mod")) {
            // In lower case, as Arithmetic compares the words exactly.
            const std::string op = LowerCase(Take().text);
            l = Binary(op, l, Unary());
        }
        return l;
    }
    NodePtr Unary() {
        if (IsOp("-") || IsOp("+") || IsWord("not")) {
            // Signs in a row call this method directly and never pass Or, so they need a limit of
            // their own. The counter is not lowered again: it limits the signs and nots of the
            // entire expression to 200.
            if (++fUnary > 200) Fail("Expression nested too deeply");
            THLRPNode n;
            n.kind = THLRPNode::Unary;
            n.a = LowerCase(Take().text);
            // The operand is again a unary one, so the operator binds tighter than all binary
            // ones: "not a = b" means "(not a) = b".
            n.args = {Unary()};
            return Make(std::move(n));
        }
        return Primary();
    }

    NodePtr Reference(const std::string& text) {
        THLRPNode n;
        // For Orders."Total" the quote is found at 6 in 14 characters, so the field is the 14 - 6
        // - 3 = 5 characters from position 8 on.
        const std::size_t quote = text.find(".\"");
        if (quote != std::string::npos && text.size() > quote + 2 && text.back() == '"') {
            n.kind = THLRPNode::Field;
            n.a = text.substr(0, quote);
            n.b = text.substr(quote + 2, text.size() - quote - 3);
        } else if (const std::size_t dot = text.find('.'); dot != std::string::npos) {
            n.kind = THLRPNode::Field;
            n.a = text.substr(0, dot);
            n.b = text.substr(dot + 1);
        } else {
            n.kind = THLRPNode::Variable;
            n.a = text;
        }
        return Make(std::move(n));
    }

    NodePtr Primary() {
        const Token t = Take();
        THLRPNode n;
        switch (t.kind) {
        case Token::Number:
        case Token::String:
            // The kind stays at its default, Literal.
            n.value = t.value;
            return Make(std::move(n));
        case Token::Reference:
            return Reference(t.text);
        case Token::Operator:
            if (t.text == "(") {
                NodePtr inner = Or();
                Expect(")");
                return inner;
            }
            if (t.text == "[") {
                n.kind = THLRPNode::Array;
                // An empty list is allowed.
                if (!IsOp("]"))
                    for (;;) {
                        n.args.push_back(Or());
                        if (!IsOp(",")) break;
                        ++fAt;
                    }
                Expect("]");
                return Make(std::move(n));
            }
            // Goes back to the offending token, so that the message gives its position and not
            // that of the next one.
            --fAt;
            Fail("Unexpected '" + t.text + "'");
        case Token::Identifier:
            return Identifier(t);
        case Token::End:
            break;
        }
        --fAt;
        Fail("Unexpected end");
    }

    NodePtr Identifier(const Token& t) {
        THLRPNode n;
        if (SameText(t.text, "true") || SameText(t.text, "false")) {
            n.value = Variant(SameText(t.text, "true"));
            return Make(std::move(n));
        }
        // The untouched node is the null literal.
        if (SameText(t.text, "nil") || SameText(t.text, "null")) return Make(std::move(n));
        if (IsOp("(")) {
            ++fAt;
            std::vector<NodePtr> args;
            if (!IsOp(")"))
                for (;;) {
                    args.push_back(Or());
                    if (!IsOp(",")) break;
                    ++fAt;
                }
            Expect(")");
            // These five names are aggregates in any letter case and are taken before functions
            // are considered; every other name becomes a call that is checked only at evaluation.
            const std::string upper = UpperCase(t.text);
            if (upper == "SUM" || upper == "COUNT" || upper == "AVG" || upper == "MIN" || upper == "MAX")
                return AggregateCall(upper, args);
            n.kind = THLRPNode::Call;
            n.a = t.text;
            n.args = std::move(args);
            return Make(std::move(n));
        }
        const std::size_t dot = t.text.find('.');
        // A dot inside the word makes a property; the evaluator also tries it as dataset and
        // field.
        if (dot != std::string::npos && dot > 0 && dot + 1 < t.text.size()) {
            n.kind = THLRPNode::Property;
            n.a = t.text.substr(0, dot);
            n.b = t.text.substr(dot + 1);
            return Make(std::move(n));
        }
        n.kind = THLRPNode::Variable;
        n.a = t.text;
        return Make(std::move(n));
    }

    // The band argument is a band name written as a bare word; it names, it is not evaluated.
    static std::string BandName(const NodePtr& node) {
        if (node->kind == THLRPNode::Variable) return node->a;
        if (node->kind == THLRPNode::Literal) return node->value.AsString();
        return {};
    }

    NodePtr AggregateCall(const std::string& function, const std::vector<NodePtr>& args) {
        THLRPAggregate agg;
        agg.Function = function;
        // COUNT may leave out the expression. COUNT(Band1) and COUNT(Band1, 2) have the band
        // first, the latter with flags 2. In COUNT(<ds."x">, Band1) the first argument gives no
        // band name, so the band is the second one and the first becomes the argument.
        std::size_t bandAt = 1;
        if (function == "COUNT") {
            if (args.empty()) Fail("COUNT needs a band");
            bandAt = 0;
            if (args.size() >= 2 && BandName(args[0]).empty()) bandAt = 1;
            if (bandAt == 1) agg.Argument = args[0];
        } else {
            if (args.size() < 2) Fail(function + " needs an expression and a band");
            agg.Argument = args[0];
        }
        agg.Band = BandName(args[bandAt]);
        if (agg.Band.empty()) Fail(function + ": band name expected");
        if (args.size() > bandAt + 1) {
            const NodePtr& flags = args[bandAt + 1];
            // The flags are needed while parsing, before any context exists, so only a literal
            // will do.
            if (flags->kind != THLRPNode::Literal) Fail(function + ": flags must be a number");
            agg.Flags = static_cast<int>(flags->value.AsInteger());
        }
        agg.Id = gNextAggregateId++;
        THLRPNode n;
        n.kind = THLRPNode::Aggregate;
        // Taken before the push, so it is the position the new aggregate is about to get.
        n.aggregateIndex = static_cast<int>(fAggregates.size());
        fAggregates.push_back(std::move(agg));
        return Make(std::move(n));
    }

    std::string_view fText;
    std::vector<Token> fTokens;
    std::size_t fAt = 0;
    std::vector<THLRPAggregate>& fAggregates;
    int fDepth = 0, fUnary = 0;
};

// --- evaluation ------------------------------------------------------------------------------------

struct Evaluator {
    const THLRPContext& context;
    // Null when a single node is evaluated through EvaluateNode; an aggregate inside such a node
    // is then refused.
    const std::vector<THLRPAggregate>* aggregates;

    Variant Eval(const THLRPNode& n) const {
        switch (n.kind) {
        case THLRPNode::Literal:
            return n.value;
        case THLRPNode::Field: {
            Variant v;
            if (!context.FieldValue(n.a, n.b, v)) throw EReportExpression("Unknown field " + n.a + ".\"" + n.b + "\"");
            return v;
        }
        case THLRPNode::Variable: {
            Variant v;
            if (context.VariableValue(n.a, v)) return v;
            throw EReportExpression("Unknown variable " + n.a);
        }
        case THLRPNode::Property: {
            Variant v;
            if (context.PropertyValue(n.a, n.b, v)) return v;
            // A property that the context does not know may be a field written without quotes,
            // such as ds.field.
            if (context.FieldValue(n.a, n.b, v)) return v;
            throw EReportExpression("Unknown property " + n.a + "." + n.b);
        }
        case THLRPNode::Unary: {
            const Variant v = Eval(*n.args[0]);
            if (n.a == "not") return Variant(!HLRPIsTrue(v));
            if (n.a == "+") return v;
            // Integers and currencies keep their type; anything else must be readable as a number.
            if (v.Kind() == VariantKind::Integer) return Variant(-v.AsInteger());
            if (v.Kind() == VariantKind::Currency) return Variant(-v.AsCurrency());
            return Variant(-NumberOf(v));
        }
        case THLRPNode::Binary:
            return EvalBinary(n);
        case THLRPNode::Call:
            return EvalCall(n);
        case THLRPNode::Array:
            throw EReportExpression("A list [...] is only allowed as an argument of format");
        case THLRPNode::Aggregate:
            if (!aggregates) throw EReportExpression("Aggregate outside its expression");
            return context.AggregateValue((*aggregates)[static_cast<std::size_t>(n.aggregateIndex)]);
        }
        return {};
    }

    Variant EvalBinary(const THLRPNode& n) const {
        const std::string& op = n.a;
        // The right side is not evaluated when the left one decides, so an unknown field there
        // raises no error in that case.
        if (op == "and") return Variant(HLRPIsTrue(Eval(*n.args[0])) && HLRPIsTrue(Eval(*n.args[1])));
        if (op == "or") return Variant(HLRPIsTrue(Eval(*n.args[0])) || HLRPIsTrue(Eval(*n.args[1])));
        const Variant l = Eval(*n.args[0]), r = Eval(*n.args[1]);
        if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
            const int c = CompareValues(l, r);
            const bool result = op == "="    ? c == 0
                                : op == "<>" ? c != 0
                                : op == "<"  ? c < 0
                                : op == ">"  ? c > 0
                                : op == "<=" ? c <= 0
                                             : c >= 0;
            return Variant(result);
        }
        return Arithmetic(op, l, r);
    }

    Variant EvalCall(const THLRPNode& n) const {
        const std::string name = LowerCase(n.a);
        if (name == "iif") {
            if (n.args.size() != 3) throw EReportExpression("iif needs three arguments");
            // Only the chosen branch is evaluated, so iif(x = 0, 0, 10 / x) does not divide by
            // zero.
            return HLRPIsTrue(Eval(*n.args[0])) ? Eval(*n.args[1]) : Eval(*n.args[2]);
        }
        if (name == "format") {
            if (n.args.empty()) throw EReportExpression("format needs a format text");
            const std::string format = Eval(*n.args[0]).AsString();
            std::vector<Variant> values;
            for (std::size_t i = 1; i < n.args.size(); ++i) {
                // The elements of a list are added one by one, so format('%d %d', [1, 2]) and
                // format('%d %d', 1, 2) are the same.
                if (n.args[i]->kind == THLRPNode::Array)
                    for (const NodePtr& e : n.args[i]->args) values.push_back(Eval(*e));
                else
                    values.push_back(Eval(*n.args[i]));
            }
            return Variant(FormatValues(format, values));
        }
        std::vector<Variant> args;
        args.reserve(n.args.size());
        for (const NodePtr& a : n.args) args.push_back(Eval(*a));
        // The function is copied under the lock and called after it is released. It may evaluate
        // further expressions or register functions, and taking the same mutex again would block.
        THLRPContextFunction fn;
        {
            FunctionTable& table = Functions();
            std::lock_guard<std::mutex> guard(table.lock);
            const auto it = table.functions.find(name);
            if (it == table.functions.end()) throw EReportExpression("Unknown function " + n.a);
            fn = it->second;
        }
        return fn(args, context);
    }

    static std::string FormatValues(const std::string& format, const std::vector<Variant>& values) {
        std::vector<std::string> texts;
        // Reserved for the largest possible number, so that adding a text never moves the earlier
        // ones while the arguments may still refer to them.
        texts.reserve(values.size());
        std::vector<FormatArg> args;
        args.reserve(values.size());
        for (const Variant& v : values) {
            switch (v.Kind()) {
            case VariantKind::Integer:
            case VariantKind::Boolean:
                args.emplace_back(static_cast<long long>(v.AsInteger()));
                break;
            case VariantKind::Float:
            case VariantKind::Currency:
            case VariantKind::DateTime:
                args.emplace_back(v.AsFloat());
                break;
            default:
                texts.push_back(v.AsString());
                args.emplace_back(texts.back());
            }
        }
        return FormatV(format, args.data(), args.size());
    }
};

// --- built-in functions ----------------------------------------------------------------------------

const Variant& Arg(const std::vector<Variant>& args, std::size_t i) {
    static const Variant kNull;
    return i < args.size() ? args[i] : kNull;
}

void RegisterBuiltIns() {
    auto reg = [](const char* name, THLRPFunction fn) { HLRPRegisterFunction(name, std::move(fn)); };
    reg("length", [](const auto& a) { return Variant(static_cast<std::int64_t>(Utf8Length(Arg(a, 0).AsString()))); });
    reg("trim", [](const auto& a) { return Variant(Trim(Arg(a, 0).AsString())); });
    reg("uppercase", [](const auto& a) { return Variant(AnsiUpperCase(Arg(a, 0).AsString())); });
    reg("lowercase", [](const auto& a) { return Variant(AnsiLowerCase(Arg(a, 0).AsString())); });
    reg("copy", [](const auto& a) {
        return Variant(Utf8Copy(Arg(a, 0).AsString(), static_cast<int>(Arg(a, 1).AsInteger()),
                                static_cast<int>(Arg(a, 2).AsInteger())));
    });
    reg("pos", [](const auto& a) {
        return Variant(static_cast<std::int64_t>(Pos(Arg(a, 0).AsString(), Arg(a, 1).AsString())));
    });
    reg("abs", [](const auto& a) {
        const Variant& v = Arg(a, 0);
        // Keeps integer and currency values in their type instead of turning them into
        // floating-point numbers.
        if (v.Kind() == VariantKind::Integer) return Variant(v.AsInteger() < 0 ? -v.AsInteger() : v.AsInteger());
        if (v.Kind() == VariantKind::Currency)
            return Variant(v.AsCurrency() < Currency() ? -v.AsCurrency() : v.AsCurrency());
        return Variant(std::fabs(NumberOf(v)));
    });
    reg("trunc", [](const auto& a) { return Variant(static_cast<std::int64_t>(std::trunc(NumberOf(Arg(a, 0))))); });
    // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2, and 3.5 gives
    // 4.
    reg("round", [](const auto& a) { return Variant(static_cast<std::int64_t>(std::nearbyint(NumberOf(Arg(a, 0))))); });
    reg("frac", [](const auto& a) {
        const double d = NumberOf(Arg(a, 0));
        // The sign stays: -1.25 gives -0.25.
        return Variant(d - std::trunc(d));
    });
    reg("vartostr", [](const auto& a) { return Variant(Arg(a, 0).AsString()); });
    reg("inttostr", [](const auto& a) { return Variant(IntToStr(Arg(a, 0).AsInteger())); });
    reg("floattostr", [](const auto& a) { return Variant(FloatToStr(NumberOf(Arg(a, 0)))); });
    reg("strtoint", [](const auto& a) { return Variant(StrToInt64(Trim(Arg(a, 0).AsString()))); });
    reg("strtofloat", [](const auto& a) { return Variant(StrToFloat(Trim(Arg(a, 0).AsString()))); });
    reg("formatfloat", [](const auto& a) { return Variant(FormatFloat(Arg(a, 0).AsString(), NumberOf(Arg(a, 1)))); });
    reg("formatdatetime", [](const auto& a) {
        return Variant(FormatDateTime(Arg(a, 0).AsString(), Arg(a, 1).IsNull() ? 0.0 : Arg(a, 1).AsDateTime()));
    });
    reg("datetostr", [](const auto& a) { return Variant(DateToStr(Arg(a, 0).AsDateTime())); });
    reg("timetostr", [](const auto& a) { return Variant(TimeToStr(Arg(a, 0).AsDateTime())); });
    reg("encodedate", [](const auto& a) {
        return Variant::FromDateTime(EncodeDate(static_cast<int>(Arg(a, 0).AsInteger()),
                                                static_cast<int>(Arg(a, 1).AsInteger()),
                                                static_cast<int>(Arg(a, 2).AsInteger())));
    });
    reg("encodetime", [](const auto& a) {
        return Variant::FromDateTime(
            EncodeTime(static_cast<int>(Arg(a, 0).AsInteger()), static_cast<int>(Arg(a, 1).AsInteger()),
                       static_cast<int>(Arg(a, 2).AsInteger()), static_cast<int>(Arg(a, 3).AsInteger())));
    });
    // Makes one function for each part of a date; part is captured by value, because the function
    // outlives this call.
    auto datePart = [](int part) {
        return [part](const std::vector<Variant>& a) {
            int y = 0, m = 0, d = 0;
            DecodeDate(Arg(a, 0).AsDateTime(), y, m, d);
            return Variant(static_cast<std::int64_t>(part == 0 ? y : part == 1 ? m : d));
        };
    };
    reg("yearof", datePart(0));
    reg("monthof", datePart(1));
    reg("dayof", datePart(2));
    reg("date", [](const auto&) { return Variant::FromDateTime(Date()); });
    reg("now", [](const auto&) { return Variant::FromDateTime(Now()); });
    reg("min", [](const auto& a) { return CompareValues(Arg(a, 0), Arg(a, 1)) <= 0 ? Arg(a, 0) : Arg(a, 1); });
    reg("max", [](const auto& a) { return CompareValues(Arg(a, 0), Arg(a, 1)) >= 0 ? Arg(a, 0) : Arg(a, 1); });
}

// Runs at the first parse or the first question for a function. Registering replaces an entry of
// the same name, so a function meant to take the place of a built-in one has to be registered
// after that.
void EnsureBuiltIns() {
    static std::once_flag once;
    std::call_once(once, RegisterBuiltIns);
}

} // namespace

// --- public ----------------------------------------------------------------------------------------

bool THLRPContext::PropertyValue(std::string_view, std::string_view, Variant&) const {
    // The default for contexts without properties; the evaluator then tries the name as a field.
    return false;
}
Variant THLRPContext::AggregateValue(const THLRPAggregate&) const {
    return Variant();
}

void HLRPRegisterContextFunction(std::string_view name, THLRPContextFunction function) {
    FunctionTable& table = Functions();
    std::lock_guard<std::mutex> guard(table.lock);
    table.functions[LowerCase(name)] = std::move(function);
}

void HLRPRegisterFunction(std::string_view name, THLRPFunction function) {
    // Wraps a function that needs no context in the common form, so that the table holds a single
    // kind.
    HLRPRegisterContextFunction(name, [function = std::move(function)](const std::vector<Variant>& args,
                                                                       const THLRPContext&) { return function(args); });
}

bool HLRPHasFunction(std::string_view name) {
    // Has to come before the lock, as registering the built-in functions takes the same mutex.
    EnsureBuiltIns();
    FunctionTable& table = Functions();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.functions.count(LowerCase(name)) > 0;
}

THLRPExpression THLRPExpression::Parse(std::string_view text) {
    EnsureBuiltIns();
    THLRPExpression e;
    e.fText = std::string(text);
    // The parser adds the aggregates to this expression's own list, to which the indexes in the
    // tree refer. On a syntax error the exception leaves and no half-built expression is returned.
    e.fRoot = Parser(text, e.fAggregates).Run();
    return e;
}

Variant THLRPExpression::Evaluate(const THLRPContext& context) const {
    if (!fRoot) return Variant();
    return Evaluator{context, &fAggregates}.Eval(*fRoot);
}

Variant THLRPExpression::EvaluateNode(const THLRPNode& node, const THLRPContext& context) {
    return Evaluator{context, nullptr}.Eval(node);
}

// Text is true only as "true" in any letter case, "1" or "-1", so "2" and "yes" are false. Numbers
// are true unless they are 0.
bool HLRPIsTrue(const Variant& value) {
    switch (value.Kind()) {
    case VariantKind::Null:
        return false;
    case VariantKind::Boolean:
        return value.AsBoolean();
    case VariantKind::Text: {
        const std::string t = Trim(value.AsString());
        return SameText(t, "true") || t == "1" || t == "-1";
    }
    default:
        return value.AsFloat() != 0;
    }
}

// The counterpart of the lexer's text literals: It's becomes 'It''s' and is read back unchanged.
std::string HLRPQuote(std::string_view text) {
    return "'" + StringReplaceAll(text, "'", "''") + "'";
}

// --- memo texts ------------------------------------------------------------------------------------

THLRPMemoText::THLRPMemoText(std::string_view text, bool allowExpressions) {
    // Collects plain characters until an expression is found. "Sum: [1 + 2] EUR" gives three
    // pieces: "Sum: ", the expression 1 + 2, and " EUR".
    std::string literal;
    std::size_t at = 0;
    while (at < text.size()) {
        if (allowExpressions && text[at] == '[') {
            // The matching ']' outside quotes and nested brackets.
            int depth = 0;
            bool quoted = false;
            std::size_t end = std::string_view::npos;
            for (std::size_t i = at; i < text.size(); ++i) {
                const char c = text[i];
                // A doubled quote switches twice and so leaves the state as it was. Brackets
                // inside quotes are not counted, while nested lists such as format('%d', [x]) are.
                if (c == '\'') quoted = !quoted;
                if (quoted) continue;
                if (c == '[') ++depth;
                if (c == ']' && --depth == 0) {
                    end = i;
                    break;
                }
            }
            if (end != std::string_view::npos) {
                try {
                    THLRPExpression e = THLRPExpression::Parse(text.substr(at + 1, end - at - 1));
                    // The literal is moved out only after the parse has succeeded; if it throws,
                    // the text collected so far is still complete. Clearing it gives the
                    // moved-from string a defined content.
                    if (!literal.empty()) fPieces.push_back({std::move(literal), {}});
                    literal.clear();
                    fPieces.push_back({{}, std::move(e)});
                    at = end + 1;
                    continue;
                } catch (const EReportExpression&) {
                    // not an expression: the bracket is printed as it stands
                }
            }
        }
        // Also reached with a bracket that is no expression. Only this one character is copied, so
        // inner brackets get their own try: in "[see [Total]]" the outer text does not parse, but
        // Total is still evaluated.
        literal += text[at++];
    }
    if (!literal.empty()) fPieces.push_back({std::move(literal), {}});
}

std::string THLRPMemoText::Evaluate(const THLRPContext& context, std::string_view displayFormat, int formatKind,
                                    bool hideZeros) const {
    std::string out;
    for (const Piece& p : fPieces) {
        // An empty expression marks a literal piece.
        if (p.Expression.Empty())
            out += p.Literal;
        else
            out += HLRPFormatValue(p.Expression.Evaluate(context), displayFormat, formatKind, hideZeros);
    }
    return out;
}

std::vector<THLRPAggregate> THLRPMemoText::Aggregates() const {
    std::vector<THLRPAggregate> all;
    for (const Piece& p : fPieces)
        for (const THLRPAggregate& a : p.Expression.Aggregates()) all.push_back(a);
    return all;
}

std::string HLRPFormatValue(const Variant& value, std::string_view format, int kind, bool hideZeros) {
    if (hideZeros) {
        double d = 0;
        // Hides null, a number equal to 0 and blank text; the test below adds text that reads as
        // 0, such as "0".
        if (value.IsNull() || (value.Kind() != VariantKind::Text && TryNumber(value, d) && d == 0) ||
            (value.Kind() == VariantKind::Text && Trim(value.AsString()).empty()))
            return {};
        if (value.Kind() == VariantKind::Text && TryNumber(value, d) && d == 0) return {};
    }
    if (value.IsNull()) return {};
    if (format.empty() || kind == 0) {
        if (value.Kind() == VariantKind::DateTime) {
            // A date is a number of days with the time as its fraction, so a whole number has no
            // time to show.
            const TDateTime d = value.AsDateTime();
            if (d == std::trunc(d)) return DateToStr(d);
        }
        if (value.Kind() == VariantKind::Boolean) return value.AsBoolean() ? "True" : "False";
        return value.AsString();
    }
    if (kind == 2) {
        if (value.Kind() == VariantKind::Text) {
            TDateTime d = 0;
            // Text that is no date is printed unchanged.
            if (!TryStrToDateTime(value.AsString(), d)) return value.AsString();
            return FormatDateTime(format, d);
        }
        return FormatDateTime(format, value.AsDateTime());
    }
    double d = 0;
    if (!TryNumber(value, d)) return value.AsString();
    try {
        // These letters ask for a whole number, so the value is rounded, with halves going away
        // from zero: 2.5 with "%d" prints 3.
        if (format.find('d') != std::string_view::npos || format.find('x') != std::string_view::npos)
            return Format(format, static_cast<long long>(std::llround(d)));
        return Format(format, d);
    } catch (const EConvertError&) {
        // A format that does not fit the value must not stop the print; the value then appears
        // unformatted.
        return value.AsString();
    }
}

} // namespace hl
