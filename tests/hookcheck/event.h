// expect: passes
#include "core/HLEvent.h"
struct TProbe {
    hl::THLEvent<void(int)> OnProbe;
};
