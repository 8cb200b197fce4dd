// expect: refused TProbe::ProbeStatic
#include <functional>
struct TProbe {
    static inline std::function<void()> ProbeStatic;
};
