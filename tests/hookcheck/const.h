// expect: refused TProbe::ProbeConst
#include <functional>
struct TProbe {
    const std::function<void()> ProbeConst;
};
