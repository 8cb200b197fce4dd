// expect: refused TProbe::ProbeNextLine
#include <functional>
// clang-format off
struct TProbe {
    std::function<void()>
        ProbeNextLine;
};
// clang-format on
