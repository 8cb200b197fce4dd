// expect: refused TProbe::ItemChanged
#include <functional>
// Only the ItemChanged of TOther is ever filled; its namesake in TProbe stays empty.
struct TOther {
    std::function<void()> ItemChanged = [] {};
};
struct TProbe {
    std::function<void()> ItemChanged;
};
inline void Fill(TOther& other) {
    other.ItemChanged = [] {};
}
