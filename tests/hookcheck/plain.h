// expect: refused TProbe::ProbePlain
#include <functional>
struct TProbe {
    std::function<void()> ProbePlain;
};
