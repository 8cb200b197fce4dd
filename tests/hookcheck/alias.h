// expect: refused TProbe::ProbeAlias
#include <functional>
using TProbeFunctionAlias = std::function<int(int)>;
struct TProbe {
    TProbeFunctionAlias ProbeAlias;
};
