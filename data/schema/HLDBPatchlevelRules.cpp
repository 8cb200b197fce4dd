// The counting rules of an upgrade level's operations.
#include "data/schema/HLDBPatchlevelRules.h"

#include <exception>

namespace hl {

// Dispatches one upgrade step by its rule: the switch decides whether the callback runs, how its
// outcome enters the level's result, and whether an exception may escape. Outside rule T an
// exception leaves before Set is reached, so nothing is recorded for that step.
bool HLDBPatchRun(THLDBPatchLevelResult& result, THLDBPatchRule rule, const std::function<bool()>& operation) {
    const bool ok = result.Ok();
    const bool mayContinue = result.MayContinue();
    switch (rule) {
    case THLDBPatchRule::G: {
        const bool r = mayContinue && operation();
        result.Set(r);
        return r;
    }
    case THLDBPatchRule::A: {
        const bool r = operation();
        result.Set(r && mayContinue);
        return r;
    }
    case THLDBPatchRule::S: {
        const bool r = operation();
        // Ok() is asked again after the operation, so a failure recorded while it ran still
        // counts.
        result.Set(r && result.Ok());
        return r;
    }
    case THLDBPatchRule::H: {
        const bool r = mayContinue && operation();
        result.Set(r && result.Ok());
        return r;
    }
    case THLDBPatchRule::R: {
        const bool r = ok && operation();
        result.Set(r);
        return r;
    }
    case THLDBPatchRule::N:
        return operation();
    case THLDBPatchRule::T:
        try {
            return operation();
        } catch (const std::exception&) {
            return false;
        } catch (...) {
            return false;
        }
    }
    // Reached only with a value outside the enumerators, since every case above returns.
    return false;
}

} // namespace hl
