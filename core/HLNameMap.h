#pragma once
// The case-blind name map of the HTTP parameters and headers: names compare without regard to ASCII case, as in
// a request's parameter list ("LoginToken" and "logintoken" are one name).
#include <map>
#include <string>
#include <string_view>

namespace hl {

// Looks a name up without a string of it.
struct THLNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Name=value lines of a request (the URL query and a form-encoded body) or of a record's parameters.
using THLHTTPParams = std::map<std::string, std::string, THLNameLess>;

} // namespace hl
