// expect: refused TProbe::ProbeAliasOfAlias
#include <functional>
using TProbeFirst = std::function<void()>;
using TProbeSecond = TProbeFirst;
// Only by following both aliases does the member show as a std::function, empty by default.
struct TProbe {
    TProbeSecond ProbeAliasOfAlias;
};
