/*
 * Keeps one shared hooks object, created on the first call.
 */
#include "screens/worktime/widgets/qdWTListHooks.h"

namespace hl {

THLWTListHooks& HLWTListHooks() {
    static THLWTListHooks hooks;
    return hooks;
}

} // namespace hl
