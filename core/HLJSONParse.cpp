/*
 * Reads JSON text in two ways: into a Boost.JSON value tree, or, for a flat object, straight into
 * calls that hand over one member after another. The tree way lets Boost's parser drive a handler
 * that stacks finished values and takes them off as one value at the end. The flat way walks a
 * single pointer forward and gives up at the first byte it does not take, so members may already
 * have been handed over when it answers false. Both convert floating numbers with from_chars,
 * which keeps their doubles equal.
 */
#include "core/HLJSONParse.h"

#include "core/HLJSONWriter.h"
#include "core/HLRunTime.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace hl {

namespace {

using boost::json::string_view;
using boost::system::error_code;

// The limits and the exact doubles of both handlers: a double is taken from its own digits.
struct TExactNumbers {
    // The largest std::size_t, so in practice no length is refused by these four limits.
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);

    // Text of the number being read, gathered from its parts. It must be empty again when the next
    // number starts.
    std::string Number;

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_number_part(string_view s, error_code&) {
        Number.append(s.data(), s.size());
        return true;
    }
    // Joins the last part to the gathered ones and converts the whole. When from_chars does not
    // take all of it, as with a number outside the double range, the parser's own d is kept.
    double Exact(double d, string_view s) {
        Number.append(s.data(), s.size());
        double exact = 0;
        const auto [ptr, ec] = std::from_chars(Number.data(), Number.data() + Number.size(), exact);
        if (ec == std::errc() && ptr == Number.data() + Number.size()) d = exact;
        Number.clear();
        return d;
    }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }
};

// Builds the value as Boost.JSON's own parser does; only doubles are taken from their text.
struct TPreciseHandler : TExactNumbers {
    // Finished values wait here until the end of their array or object takes them off again.
    boost::json::value_stack Stack;

    bool on_array_begin(error_code&) { return true; }
    bool on_array_end(std::size_t n, error_code&) {
        // Replaces the top n values by one array holding them: for [1,2] the stack holds 1 and 2,
        // and n is 2.
        Stack.push_array(n);
        return true;
    }
    bool on_object_begin(error_code&) { return true; }
    bool on_object_end(std::size_t n, error_code&) {
        // Here n counts members, each a key and a value on the stack. Of equal keys the last one
        // wins.
        Stack.push_object(n);
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code&) {
        // Parts collect on the stack until push_string or push_key adds the last one and closes
        // the text.
        Stack.push_chars(s);
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code&) {
        Stack.push_string(s);
        return true;
    }
    bool on_key_part(string_view s, std::size_t, error_code&) {
        Stack.push_chars(s);
        return true;
    }
    bool on_key(string_view s, std::size_t, error_code&) {
        Stack.push_key(s);
        return true;
    }
    bool on_int64(std::int64_t i, string_view, error_code&) {
        // An integer comes ready from the parser, but its gathered digits must go, or they would
        // stand in front of those of the next double.
        Number.clear();
        Stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, string_view, error_code&) {
        Number.clear();
        Stack.push_uint64(u);
        return true;
    }
    bool on_double(double d, string_view s, error_code&) {
        Stack.push_double(Exact(d, s));
        return true;
    }
    bool on_bool(bool b, error_code&) {
        Stack.push_bool(b);
        return true;
    }
    bool on_null(error_code&) {
        Stack.push_null();
        return true;
    }
};

// Runs the parser over the whole text: false when it is no JSON. Blanks may follow the value, nothing else.
template <class THandler> bool Parse(std::string_view text, boost::json::basic_parser<THandler>& parser) {
    error_code ec;
    // The false says that no more text follows, so a value cut off at the end is an error and not
    // a pause.
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    const bool trailing = text.substr(used).find_first_not_of(" \t\r\n") != std::string_view::npos;
    return !ec && parser.done() && !trailing;
}

} // namespace

bool HLParseJSON(std::string_view text, boost::json::value& value) {
    boost::json::basic_parser<TPreciseHandler> parser{boost::json::parse_options()};
    // The stack has to be reset before the first push of a document. The default parse options
    // keep to standard JSON, without comments or trailing commas.
    parser.handler().Stack.reset();
    if (!Parse(text, parser)) {
        value = nullptr;
        return false;
    }
    value = parser.handler().Stack.release();
    return true;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of every hex digit; 16 for every other byte.
constexpr auto kHexValues = [] {
    std::array<unsigned char, 256> values{};
    // Digit values fill bits 0 to 3 only, so 16 is a separate marker bit that Hex4 can test for
    // four digits at once.
    values.fill(16);
    for (int c = 0; c < 10; ++c) values[static_cast<std::size_t>('0' + c)] = static_cast<unsigned char>(c);
    for (int c = 0; c < 6; ++c) {
        values[static_cast<std::size_t>('a' + c)] = static_cast<unsigned char>(10 + c);
        values[static_cast<std::size_t>('A' + c)] = static_cast<unsigned char>(10 + c);
    }
    return values;
}();

// One pass over the text of a flat object; every answer false means "not taken here".
class TFlatReader {
public:
    TFlatReader(std::string_view text, std::string& scratch)
        : fText(text), fAt(text.data()), fEnd(text.data() + text.size()), fScratch(scratch) {}

    // Each turn of the loop reads key, colon and value. After a comma the loop demands another
    // quote, which is how {"a":1,} is refused.
    bool Object(THLJSONMembers& members) {
        Blanks();
        if (!Take('{')) return false;
        Blanks();
        if (!Take('}')) {
            for (;;) {
                std::string_view key;
                if (!Take('"') || !String(key)) return false;
                Blanks();
                if (!Take(':')) return false;
                Blanks();
                // A fresh scalar for each member: Value relies on its defaults for null and false
                // and sets only what differs.
                THLJSONScalar value;
                if (!Value(value)) return false;
                // Handed over before the rest of the text is checked. The views in key and value
                // outlive this call, as scratch is not resized again.
                members.Member(key, value);
                Blanks();
                if (Take(',')) {
                    Blanks();
                    continue;
                }
                if (Take('}')) break;
                return false;
            }
        }
        Blanks();
        return fAt == fEnd;
    }

private:
    void Blanks() {
        while (fAt < fEnd && (*fAt == ' ' || *fAt == '\t' || *fAt == '\n' || *fAt == '\r')) ++fAt;
    }
    bool Take(char c) {
        if (fAt == fEnd || *fAt != c) return false;
        ++fAt;
        return true;
    }
    bool Word(std::string_view word) {
        // The length is compared first so that the view cannot reach past the end. What follows
        // the word is checked by Object: "truex" fails there at the x.
        if (static_cast<std::size_t>(fEnd - fAt) < word.size() || std::string_view(fAt, word.size()) != word)
            return false;
        fAt += word.size();
        return true;
    }

    bool Value(THLJSONScalar& value) {
        if (fAt == fEnd) return false;
        switch (*fAt) {
        case '"':
            ++fAt;
            value.Kind = boost::json::kind::string;
            return String(value.Text);
        case 't':
            value.Kind = boost::json::kind::bool_;
            value.Bool = true;
            return Word("true");
        case 'f':
            value.Kind = boost::json::kind::bool_;
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number(value);
        }
    }

    // The rest of a string after its opening quote. Plain bytes are only scanned; the first escape of the text
    // makes scratch as long as the whole text, and every string with an escape is decoded into it from then on: the
    // decoded bytes never outrun the bytes read (no escape is longer decoded), so scratch never grows and the views
    // into it stay valid.
    bool String(std::string_view& out) {
        // Quick way: if the plain bytes run right up to the closing quote, the view is ready
        // without a second look.
        const char* const start = fAt;
        fAt += HLJSONPlainLength(fAt, fEnd, true);
        if (fAt < fEnd && *fAt == '"') {
            out = std::string_view(start, static_cast<std::size_t>(fAt - start));
            ++fAt;
            return true;
        }
        // decoded stays null until this string meets an escape; run marks the first byte not yet
        // copied to scratch.
        char* decoded = nullptr;
        const char* run = start;
        for (;;) {
            fAt += HLJSONPlainLength(fAt, fEnd, true);
            if (fAt == fEnd) return false;
            const auto c = static_cast<unsigned char>(*fAt);
            if (c == '"') break;
            // JSON allows control bytes in a string only as escapes.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                if (!Utf8()) return false;
                continue;
            }
            // a backslash
            if (!decoded) {
                // Whatever gets here is handled as a backslash, so HLJSONPlainLength must not stop
                // at any other plain byte. An empty scratch marks the first escape of the whole
                // text.
                if (fScratch.empty()) {
                    fScratch.resize(fText.size());
                    fTo = fScratch.data();
                }
                decoded = fTo;
            }
            // Copies the bytes before the backslash. For ab\ncd this is "ab"; Escape adds the line
            // feed, and "cd" follows at the closing quote: 5 bytes written for 6 read.
            fTo = std::copy(run, fAt, fTo);
            ++fAt;
            if (!Escape()) return false;
            run = fAt;
        }
        if (decoded) {
            fTo = std::copy(run, fAt, fTo);
            out = std::string_view(decoded, static_cast<std::size_t>(fTo - decoded));
        } else {
            // Without an escape the bytes need no change, even with accented letters among them,
            // so the view stays in the text.
            out = std::string_view(start, static_cast<std::size_t>(fAt - start));
        }
        ++fAt;
        return true;
    }

    // A well-formed UTF-8 sequence (two bytes for the accented letters), passed over.
    bool Utf8() {
        const auto c = static_cast<unsigned char>(*fAt);
        // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong forms.
        // Sequences not matched here go to Utf8SequenceLength, whose 0 for a malformed one makes
        // the answer false.
        if (c >= 0xC2 && c <= 0xDF && fEnd - fAt >= 2 && (static_cast<unsigned char>(fAt[1]) & 0xC0) == 0x80) {
            fAt += 2;
            return true;
        }
        char32_t cp = 0;
        const int length = Utf8SequenceLength(std::string_view(fAt, static_cast<std::size_t>(fEnd - fAt)), 0, cp);
        fAt += length;
        return length > 0;
    }

    // The escape after a backslash, decoded into scratch.
    bool Escape() {
        if (fAt == fEnd) return false;
        const char c = *fAt++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            *fTo++ = c;
            return true;
        case 'b':
            *fTo++ = '\b';
            return true;
        case 'f':
            *fTo++ = '\f';
            return true;
        case 'n':
            *fTo++ = '\n';
            return true;
        case 'r':
            *fTo++ = '\r';
            return true;
        case 't':
            *fTo++ = '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        unsigned unit = 0;
        // A low surrogate may only come second in a pair, so one standing first is refused.
        if (!Hex4(unit) || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
        if (unit < 0x80) {
            *fTo++ = static_cast<char>(unit);
        } else if (unit < 0x800) {
            *fTo++ = static_cast<char>(0xC0 | (unit >> 6));
            *fTo++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else if (unit < 0xD800 || unit > 0xDBFF) {
            *fTo++ = static_cast<char>(0xE0 | (unit >> 12));
            *fTo++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *fTo++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            unsigned low = 0;
            if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            const unsigned cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            *fTo++ = static_cast<char>(0xF0 | (cp >> 18));
            *fTo++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *fTo++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *fTo++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
        return true;
    }
    bool Hex4(unsigned& unit) {
        if (fEnd - fAt < 4) return false;
        const auto at = [this](int k) { return kHexValues[static_cast<unsigned char>(fAt[k])]; };
        const unsigned a = at(0), b = at(1), c = at(2), d = at(3);
        // One bad digit is enough to set bit 16 in the combined value. fAt has not moved then.
        if ((a | b | c | d) & 16) return false;
        unit = (a << 12) | (b << 8) | (c << 4) | d;
        fAt += 4;
        return true;
    }

    // An integer of up to 18 digits is read here, a number with a fraction or an exponent by from_chars as the
    // exact doubles of HLParseJSON are.
    bool Number(THLJSONScalar& value) {
        const char* const start = fAt;
        const bool negative = Take('-');
        if (fAt == fEnd || !IsDigit(*fAt)) return false;
        const char* const digits = fAt;
        // A leading zero stands alone: in 012 only the 0 is taken, and Object then refuses the 1.
        if (*fAt == '0')
            ++fAt;
        else
            while (fAt < fEnd && IsDigit(*fAt)) ++fAt;
        const char* const integerEnd = fAt;
        bool floating = false;
        if (Take('.')) {
            if (fAt == fEnd || !IsDigit(*fAt)) return false;
            while (fAt < fEnd && IsDigit(*fAt)) ++fAt;
            floating = true;
        }
        if (fAt < fEnd && (*fAt == 'e' || *fAt == 'E')) {
            ++fAt;
            if (fAt < fEnd && (*fAt == '+' || *fAt == '-')) ++fAt;
            if (fAt == fEnd || !IsDigit(*fAt)) return false;
            while (fAt < fEnd && *fAt == '0') ++fAt;
            // Leading zeros are skipped before counting, so 1e0000000005 has an exponent of one
            // digit and passes the limit of 9.
            const char* const exponent = fAt;
            while (fAt < fEnd && IsDigit(*fAt)) ++fAt;
            // HLParseJSON refuses an exponent beyond the int range, whatever the digits before it
            if (fAt - exponent > 9) return false;
            floating = true;
        }
        if (floating) {
            // The range starts at the minus sign, so -0.0 keeps its sign. A result out of range
            // answers false.
            const auto [ptr, ec] = std::from_chars(start, fAt, value.Double);
            value.Kind = boost::json::kind::double_;
            return ec == std::errc() && ptr == fAt;
        }
        // Eighteen digits stay below 10^18 and std::int64_t reaches about 9.2 * 10^18, so neither
        // the sum nor the negation can overflow.
        if (integerEnd - digits > 18) return false;
        std::int64_t n = 0;
        for (const char* d = digits; d < integerEnd; ++d) n = n * 10 + (*d - '0');
        value.Kind = boost::json::kind::int64;
        value.Int = negative ? -n : n;
        return true;
    }

    std::string_view fText;
    // Next byte to read. It only moves forward; after a failure it stays where reading stopped,
    // and the reader is of no further use.
    const char* fAt;
    const char* const fEnd;
    std::string& fScratch;
    // Next free byte in scratch, null until the first escape. It runs on from string to string, so
    // earlier decoded texts are not overwritten.
    char* fTo = nullptr;
};

} // namespace

bool HLParseFlatJSONObject(std::string_view text, THLJSONMembers& members, std::string& scratch) {
    // String takes an empty scratch as the sign to size it and set fTo, so it must be cleared for
    // each text. This ends the views of the previous call, and text itself must not lie in
    // scratch.
    scratch.clear();
    TFlatReader reader(text, scratch);
    return reader.Object(members);
}

} // namespace hl
