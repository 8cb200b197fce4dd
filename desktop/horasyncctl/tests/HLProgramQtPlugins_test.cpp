// labels: ui
// The windowed programs take Qt plugins from the system's plugin folder only: started from a folder of their own
// (which the service account may write) with Qt's plugin report on, they look neither there nor in QT_PLUGIN_PATH
// for the platform, its theme or the styles.
#include "tests/support/HLTestChildProcess.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hl {
namespace {

// The program's report on standard error up to the system folder's platform themes (the program folder's
// platforms come before them) or to its end.
std::string PluginReport(const std::string& program, const std::vector<std::string>& args,
                         const std::string& pluginPath) {
    int err[2];
    if (::pipe(err) != 0) return {};
    const pid_t self = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(err[1], 2);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        test::HLTestChildSetUp(self);
        ::setenv("QT_DEBUG_PLUGINS", "1", 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("QT_PLUGIN_PATH", pluginPath.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(err[1]);
    std::string report;
    char buffer[4096];
    for (;;) {
        const std::size_t themes = report.find("platformthemes\"");
        if (themes != std::string::npos && report.find('\n', themes) != std::string::npos) break;
        const ssize_t n = ::read(err[0], buffer, sizeof buffer);
        if (n <= 0) break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(err[0]);
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    return report;
}

TEST(ProgramQtPlugins, OnlyTheSystemsPluginFolder) {
    struct TCase {
        const char* Program;
        std::vector<std::string> Args;
    };
    for (const TCase& c : std::vector<TCase>{
             {HL_HORASYNCCTL_PATH, {}},
             {HL_HORASYNC_PATH, {}},
             {HL_GALLERY_PATH, {"--list"}},
         }) {
        SCOPED_TRACE(c.Program);
        test::TempDir dir("hlqtplugins");
        const std::string program = dir / std::filesystem::path(c.Program).filename().string();
        std::filesystem::copy_file(c.Program, program);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        for (const char* folder : {"platforms", "platformthemes", "styles", "environment"})
            std::filesystem::create_directories(dir / folder);
        const std::string report = PluginReport(program, c.Args, dir / "environment");
        EXPECT_NE(report.find("checking directory path"), std::string::npos) << report;
        EXPECT_NE(report.find("platformthemes\""), std::string::npos) << report;
        EXPECT_EQ(report.find(dir.Path()), std::string::npos) << report;
    }
}

} // namespace
} // namespace hl
