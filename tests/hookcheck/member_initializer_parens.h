// expect: passes
#include <functional>
// Both constructors fill the member, one with a lambda, one with a function's address.
class TProbe {
public:
    TProbe() : ProbeInitParens([] { return 1; }) {}
    explicit TProbe(int) : ProbeInitParens(&Answer) {}
    std::function<int()> ProbeInitParens;
    static int Answer() { return 2; }
};
