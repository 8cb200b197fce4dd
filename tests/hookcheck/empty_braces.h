// expect: refused TProbe::ProbeBraces
#include <functional>
struct TProbe {
    std::function<void()> ProbeBraces{};
};
