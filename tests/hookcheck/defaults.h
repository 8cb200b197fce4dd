// expect: passes
#include <functional>
#include <string>
// Each member of TProbe starts with a callable, given after an equals sign or in braces.
inline std::string ProbeName(int) {
    return "name";
}
struct TProbe {
    std::function<void()> ProbeLambda = [] {};
    std::function<std::string(int)> ProbeFunction = ProbeName;
    std::function<std::string(int)> ProbeAddress{&ProbeName};
    std::function<bool()> ProbeBraced{[] { return true; }};
};
// Both members start empty, but neither is public.
class TPrivate {
    std::function<void()> fNotPublic;

protected:
    std::function<void()> fNotPublicEither;
};
