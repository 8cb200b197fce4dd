/*
 * Looks variables up in the running process, keeping an unset one apart from an empty one.
 */
#include "platform/HLEnvironment.h"

#include <cstdlib>

namespace hl {

std::optional<std::string> THLProcessEnvironment::Get(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

} // namespace hl
