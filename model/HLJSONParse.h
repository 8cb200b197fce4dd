#pragma once
// Parsing JSON texts into Boost.JSON values with numbers read exactly: every floating number is converted from its
// own digits with correct rounding, so a number written by HLJSONNumber reads back as the same double.
#include <boost/json/value.hpp>

#include <cstdint>
#include <string_view>

namespace hl {

// False (value null) when the text is no JSON.
bool HLParseJSON(std::string_view text, boost::json::value& value);

// The same parse as a stream of events, for readers that take what they need without building the value: the text is
// JSON exactly when HLParseJSON takes it, and the numbers are the same. A text or key may come in parts (the
// *Part calls before the last piece). Events stop at the first fault; the answer is then false.
class THLJSONEvents {
public:
    virtual ~THLJSONEvents() = default;
    virtual void ObjectBegin() = 0;
    virtual void ObjectEnd() = 0;
    virtual void ArrayBegin() = 0;
    virtual void ArrayEnd() = 0;
    virtual void KeyPart(std::string_view part) = 0;
    virtual void Key(std::string_view last) = 0;
    virtual void StringPart(std::string_view part) = 0;
    virtual void String(std::string_view last) = 0;
    virtual void Int64(std::int64_t value) = 0;
    virtual void UInt64(std::uint64_t value) = 0;
    virtual void Double(double value) = 0;
    virtual void Bool(bool value) = 0;
    virtual void Null() = 0;
};
bool HLParseJSONEvents(std::string_view text, THLJSONEvents& events);

} // namespace hl
