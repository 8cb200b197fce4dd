// expect: refused TProbe::ProbeTypedef
#include <functional>
typedef std::function<bool()> TProbeTypedef;
struct TProbe {
    TProbeTypedef ProbeTypedef;
};
