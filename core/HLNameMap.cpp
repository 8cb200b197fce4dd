/*
 * Orders names by CompareText, which ignores the case of ASCII letters.
 */
#include "core/HLNameMap.h"

#include "core/HLRunTime.h"

namespace hl {

bool THLNameLess::operator()(std::string_view a, std::string_view b) const {
    return CompareText(a, b) < 0;
}

} // namespace hl
