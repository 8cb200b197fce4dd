#pragma once
// The one exception type of the system: a failure carrying the system's own text.
#include <stdexcept>
#include <string>

namespace hl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& text) : std::runtime_error(text) {}
    std::string Message() const { return what(); }
};

// Raised by the value conversions when a text is no valid number, date or time
// (the text follows the run-time library's wording, e.g. "'abc' is not a valid integer value").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

} // namespace hl
