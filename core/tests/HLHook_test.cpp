#include "core/HLHook.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

std::string NameOf(int nr) {
    return "nr " + std::to_string(nr);
}

TEST(HLHook, CallsItsDefaultUntilReplacedAndRefusesAnEmptyFunction) {
    THLHook<std::string(int)> hook{[](int nr) { return std::to_string(nr); }};
    EXPECT_EQ(hook(7), "7");
    hook = NameOf;
    EXPECT_EQ(hook(7), "nr 7");

    // an empty function object never becomes the hook: the one it had stays
    std::function<std::string(int)> empty;
    EXPECT_THROW(hook = empty, std::invalid_argument);
    std::string (*none)(int) = nullptr;
    EXPECT_THROW(hook = none, std::invalid_argument);
    EXPECT_EQ(hook(8), "nr 8");
    static_assert(!std::is_default_constructible_v<THLHook<void()>>);
    static_assert(!std::is_assignable_v<THLHook<void()>&, std::nullptr_t>);
}

} // namespace
} // namespace hl
