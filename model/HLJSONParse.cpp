/*
 * Reads a JSON text with Boost.JSON's streaming parser, either into a value or as a sequence of
 * events for a receiver. Both ways go through Parse and differ in the handler the parser calls
 * back: one piles values on a stack, the other forwards tokens as they come. Their shared base
 * gathers the text of a number and converts doubles again from it. The text is parsed in one go,
 * and success needs one complete value.
 */
#include "model/HLJSONParse.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include <charconv>
#include <string>

namespace hl {

namespace {

using boost::json::string_view;
using boost::system::error_code;

// The limits and the exact doubles of both handlers: a double is taken from its own digits.
struct TExactNumbers {
    // The parser reads these four limits from its handler; the largest size_t in effect switches
    // them off.
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);

    // Text of the number being read, gathered piece by piece. It must be empty again before the
    // next number.
    std::string Number;

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_number_part(string_view s, error_code&) {
        Number.append(s.data(), s.size());
        return true;
    }
    // The last piece completes the text: "12." followed by "5e1" gives "12.5e1", read as 125. The
    // parser's own d is kept when from_chars fails, as for a number out of range, or stops before
    // the end.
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
    boost::json::value_stack Stack;

    bool on_array_begin(error_code&) { return true; }
    bool on_array_end(std::size_t n, error_code&) {
        // Replaces the top n values by one array. In [1,[2,3]] the inner end folds 2 and 3 into
        // one value, so the outer end has n = 2 as well. That is why the begin callbacks have
        // nothing to do.
        Stack.push_array(n);
        return true;
    }
    bool on_object_begin(error_code&) { return true; }
    bool on_object_end(std::size_t n, error_code&) {
        // Here n counts pairs of key and value.
        Stack.push_object(n);
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code&) {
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
        // Drops the pieces of this integer; a "7" left behind would turn a following 1.5 into
        // 71.5.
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

// Hands every value on as an event.
struct TEventHandler : TExactNumbers {
    // Set by HLParseJSONEvents before parsing, because the parser builds its handler itself; the
    // callbacks use it unchecked.
    THLJSONEvents* Events = nullptr;

    // Copies nothing, so the characters are good only during the callback.
    static std::string_view View(string_view s) { return std::string_view(s.data(), s.size()); }
    bool on_array_begin(error_code&) {
        Events->ArrayBegin();
        return true;
    }
    bool on_array_end(std::size_t, error_code&) {
        Events->ArrayEnd();
        return true;
    }
    bool on_object_begin(error_code&) {
        Events->ObjectBegin();
        return true;
    }
    bool on_object_end(std::size_t, error_code&) {
        Events->ObjectEnd();
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code&) {
        Events->StringPart(View(s));
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code&) {
        // Carries only the last piece: the full string is the preceding StringPart pieces plus
        // this one. Keys work alike.
        Events->String(View(s));
        return true;
    }
    bool on_key_part(string_view s, std::size_t, error_code&) {
        Events->KeyPart(View(s));
        return true;
    }
    bool on_key(string_view s, std::size_t, error_code&) {
        Events->Key(View(s));
        return true;
    }
    bool on_int64(std::int64_t i, string_view, error_code&) {
        Number.clear();
        Events->Int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, string_view, error_code&) {
        Number.clear();
        Events->UInt64(u);
        return true;
    }
    bool on_double(double d, string_view s, error_code&) {
        Events->Double(Exact(d, s));
        return true;
    }
    bool on_bool(bool b, error_code&) {
        Events->Bool(b);
        return true;
    }
    bool on_null(error_code&) {
        Events->Null();
        return true;
    }
};

// Runs the parser over the whole text: false when it is no JSON. Blanks may follow the value, nothing else.
template <class THandler> bool Parse(std::string_view text, boost::json::basic_parser<THandler>& parser) {
    error_code ec;
    // The false says that no more text follows, so a value cut off at the end is an error instead
    // of a pause.
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    // The parser stops after the first value without an error; for "[1] x" the rest still holds
    // the x, so the text is refused.
    const bool trailing = text.substr(used).find_first_not_of(" \t\r\n") != std::string_view::npos;
    return !ec && parser.done() && !trailing;
}

} // namespace

bool HLParseJSON(std::string_view text, boost::json::value& value) {
    boost::json::basic_parser<TPreciseHandler> parser{boost::json::parse_options()};
    // The stack has to be reset before a document is built on it.
    parser.handler().Stack.reset();
    if (!Parse(text, parser)) {
        value = nullptr;
        return false;
    }
    // release needs exactly one finished value on the stack, which a true from Parse ensures.
    value = parser.handler().Stack.release();
    return true;
}

bool HLParseJSONEvents(std::string_view text, THLJSONEvents& events) {
    boost::json::basic_parser<TEventHandler> parser{boost::json::parse_options()};
    parser.handler().Events = &events;
    // Events go out during reading, so false can follow events already delivered: "[1] x" sends
    // the whole array first.
    return Parse(text, parser);
}

} // namespace hl
