#pragma once
// Parsing JSON texts into Boost.JSON values with numbers read exactly: every floating number is converted from its
// own digits with correct rounding, so a number written by HLJSONNumber reads back as the same double.
#include <boost/json/value.hpp>

#include <cstdint>
#include <string_view>

namespace hl {

// False (value null) when the text is no JSON.
bool HLParseJSON(std::string_view text, boost::json::value& value);

// A scalar member's value: a string's content (a view), a number, a Boolean or null.
struct THLJSONScalar {
    boost::json::kind Kind = boost::json::kind::null;
    std::int64_t Int = 0;
    std::uint64_t UInt = 0;
    double Double = 0;
    bool Bool = false;
    std::string_view Text;

    bool IsNull() const { return Kind == boost::json::kind::null; }
    bool IsNumber() const {
        return Kind == boost::json::kind::int64 || Kind == boost::json::kind::uint64 ||
               Kind == boost::json::kind::double_;
    }
    double ToDouble() const {
        if (Kind == boost::json::kind::int64) return static_cast<double>(Int);
        if (Kind == boost::json::kind::uint64) return static_cast<double>(UInt);
        return Double;
    }
};

// Takes the members of a flat object in the order of the text (a key may come again).
class THLJSONMembers {
public:
    virtual ~THLJSONMembers() = default;
    virtual void Member(std::string_view key, const THLJSONScalar& value) = 0;
};

// The members of a flat JSON object (one whose members hold no object or array) read straight from the text in one
// pass: a key or a string without escapes is a view into the text, one with escapes is decoded into scratch, which
// then holds them all until the next call. True when the text is such an object; false (and members to be
// discarded) for every other text, JSON or not, including the rare forms left to HLParseJSON (a member holding an
// object or an array, an integer of more than 18 digits, a double out of range, an exponent of ten digits or more, an
// escaped lone surrogate): a text taken here is JSON exactly as HLParseJSON takes it, with the same values.
bool HLParseFlatJSONObject(std::string_view text, THLJSONMembers& members, std::string& scratch);

} // namespace hl
