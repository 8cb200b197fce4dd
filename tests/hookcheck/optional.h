// expect: refused TProbe::ProbeOptional
#include <functional>
#include <optional>
struct TProbe {
    std::optional<std::function<void()>> ProbeOptional;
};
