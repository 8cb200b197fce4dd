// expect: refused TProbe::ProbeBlockComment
#include <functional>
struct TProbe {
    std::function<void()> ProbeBlockComment /* empty: nothing */;
};
