#pragma once
// The absence types as the work-time lists offer them in their menus: four groups, each shown between separators.
#include "worktime/WTAbsencetypes.h"

#include <array>
#include <string>
#include <vector>

namespace hl {

// The active cached types with a key and a name in four groups: K, U, U½, ZA and VT in this order; every other
// type but the unknown one, in the cache's order (by name); the special-leave types in the order UT, UU, UH, UG; the
// short-work types KUG and KUG½.
std::array<std::vector<TWTAbsencetypeRec>, 4> HLWTAbsencetypeMenuGroups();
// The caption of a type in the menus: its name and, in brackets, its short name.
std::string HLWTAbsencetypeMenuCaption(const TWTAbsencetypeRec& type);

} // namespace hl
