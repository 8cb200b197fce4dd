// expect: refused ProbeFreeRegistry
#include <functional>
extern std::function<void()>& ProbeFreeRegistry();
