// expect: refused TProbe::ProbeEqualsBraces
#include <functional>
struct TProbe {
    std::function<void()> ProbeEqualsBraces = {};
};
