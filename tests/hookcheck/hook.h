// expect: passes
#include "core/HLHook.h"
#include <string>
// The hook member starts with a lambda that returns an empty string.
struct TProbe {
    hl::THLHook<std::string(int)> ProbeHook{[](int) { return std::string(); }};
    static hl::THLHook<void()>& ProbeRegistry();
};
