#pragma once
// The counting rules of an upgrade level's operations, one letter each, on the level's result R:
//   G  runs only while R or ignore errors; R := result (false when skipped)
//   A  always runs;                        R := result and (R or ignore errors)
//   S  always runs;                        R := result and R
//   H  runs only while R or ignore errors; R := result and R (false when skipped)
//   R  runs only while R is set;           R := result (false when skipped)
//   N  always runs;                        R unchanged
//   T  always runs, every error swallowed; R unchanged
#include "data/schema/HLDBPatchlevel.h"

#include <functional>

namespace hl {

enum class THLDBPatchRule : char { G = 'G', A = 'A', S = 'S', H = 'H', R = 'R', N = 'N', T = 'T' };

// Runs one operation of a level by its rule and applies the rule to the level's result; returns whether the
// operation ran and succeeded.
bool HLDBPatchRun(THLDBPatchLevelResult& result, THLDBPatchRule rule, const std::function<bool()>& operation);

} // namespace hl
