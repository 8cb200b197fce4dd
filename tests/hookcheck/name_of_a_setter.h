// expect: refused TProbe::Definition
#include <functional>
#include <string>
// SetDefinition belongs to TList and stores nothing, so Definition stays empty.
struct TProbe {
    std::function<std::string()> Definition;
};
struct TList {
    void SetDefinition(int) {}
};
inline void Use(TList& list) {
    list.SetDefinition(1);
}
