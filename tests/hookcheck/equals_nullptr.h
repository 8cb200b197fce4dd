// expect: refused TProbe::ProbeNull
#include <functional>
struct TProbe {
    std::function<void()> ProbeNull = nullptr;
};
