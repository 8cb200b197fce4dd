// expect: passes
#include "core/HLEvent.h"
// The member's type is an alias from inside the struct, for THLEvent and not std::function.
struct TProbe {
    using TNotify = hl::THLEvent<void(TProbe&)>;
    TNotify OnProbe;
};
