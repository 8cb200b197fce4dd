#pragma once
// The case-blind name map of the HTTP parameters and headers: names compare without regard to ASCII case, as in
// a request's parameter list ("LoginToken" and "logintoken" are one name).
#include <map>
#include <string>

namespace hl {

struct THLNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

// Name=value lines of a request (the URL query and a form-encoded body) or of a record's parameters.
using THLHTTPParams = std::map<std::string, std::string, THLNameLess>;

} // namespace hl
