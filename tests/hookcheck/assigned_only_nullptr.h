// expect: refused TProbe::ProbeNullAssigned
#include <functional>
// Fill does assign the member, but nullptr leaves a std::function empty.
struct TProbe {
    std::function<void()> ProbeNullAssigned;
};
inline void Fill(TProbe& probe) {
    probe.ProbeNullAssigned = nullptr;
}
