// expect: passes
#include <functional>
// The one declared constructor fills the member, here with braces.
class TProbe {
public:
    TProbe() : ProbeInitBraces{[] { return 1; }} {}
    std::function<int()> ProbeInitBraces;
};
