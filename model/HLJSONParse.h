#pragma once
// Parsing JSON texts into Boost.JSON values with numbers read exactly: every floating number is converted from its
// own digits with correct rounding, so a number written by HLJSONNumber reads back as the same double.
#include <boost/json/value.hpp>

#include <string_view>

namespace hl {

// False (value null) when the text is no JSON.
bool HLParseJSON(std::string_view text, boost::json::value& value);

} // namespace hl
