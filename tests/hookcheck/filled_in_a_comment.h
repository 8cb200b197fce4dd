// expect: refused TProbe::ProbeFilledInComment
#include <functional>
struct TProbe {
    std::function<void()> ProbeFilledInComment;
};
// probes.ProbeFilledInComment = [] {};
