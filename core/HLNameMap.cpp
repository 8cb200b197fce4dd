#include "core/HLNameMap.h"

#include "core/HLRunTime.h"

namespace hl {

bool THLNameLess::operator()(const std::string& a, const std::string& b) const {
    return CompareText(a, b) < 0;
}

} // namespace hl
