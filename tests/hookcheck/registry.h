// expect: refused TProbe::ProbeRegistry
#include <functional>
struct TProbe {
    static std::function<void()>& ProbeRegistry();
};
