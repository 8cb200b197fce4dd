// expect: refused TProbe::ProbeAliasTemplate
#include <functional>
// The member names std::function only through an alias template, and it starts empty.
template <class TSignature> using TProbeHook = std::function<TSignature>;
struct TProbe {
    TProbeHook<void()> ProbeAliasTemplate;
};
