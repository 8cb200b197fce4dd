// expect: refused TProbe::ProbeSecond
#include <functional>
struct TProbe {
    std::function<void()> ProbeFirst = [] {}, ProbeSecond;
};
