// expect: refused TProbe::ProbeInit
#include <functional>
// TProbe(int) leaves the member empty, and calling it then throws std::bad_function_call.
class TProbe {
public:
    TProbe() : ProbeInit([] { return 1; }) {}
    explicit TProbe(int) {}
    std::function<int()> ProbeInit;
};
