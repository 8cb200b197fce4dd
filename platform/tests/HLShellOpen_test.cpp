#include "platform/HLShellOpen.h"
#include "tests/support/HLTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace hl;
namespace fs = std::filesystem;

TEST(HLShellOpen, NeverHandsOverProgramsOrOptions) {
    const hl::test::TempDir tmp("hlshell");
    const fs::path dir = tmp.Path();
    auto make = [&](const std::string& name, fs::perms perms) {
        fs::path p = dir / name;
        std::ofstream(p) << "x";
        fs::permissions(p, perms);
        return p.string();
    };
    const auto plain = fs::perms::owner_read | fs::perms::owner_write;
    struct Row {
        std::string target;
        bool refused;
    } rows[] = {
        {make("Bericht.pdf", plain), false},
        {make("setup.run", plain | fs::perms::owner_exec), true},
        {make("tool.sh", plain | fs::perms::others_exec), true},
        {make("starter.desktop", plain), true},
        {dir.string(), false},
        {"https://example.org/a?b=c", false},
        {"mailto:info@example.org", false},
        {"", true},
        {"-e", true},
        {"--help", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.target);
        EXPECT_EQ(HLShellOpenRefuses(r.target), r.refused);
    }
    THLXdgShellOpen xdg;
    EXPECT_FALSE(xdg.Open(dir.string() + "/setup.run"));
    EXPECT_FALSE(xdg.Open("--version"));
}

TEST(HLShellOpen, ScopedShellReplacesTheProcessShell) {
    THLFakeShellOpen fake;
    {
        THLScopedShell scope(fake);
        EXPECT_TRUE(HLShell().Open("https://example.org"));
    }
    EXPECT_EQ(fake.FOpened, std::vector<std::string>{"https://example.org"});
    EXPECT_NE(&HLShell(), static_cast<IHLShellOpen*>(&fake));
}
