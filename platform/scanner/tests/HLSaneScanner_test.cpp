// The scanner access over the library's own test scanner, set up in a configuration folder of the test alone: its
// scanners are found, and a page of each kind it can deliver (grey in 1, 8 and 16 bits, colour in one pass and in
// three, a hand scanner's page of unknown length) comes out as 8-bit pixels of the right size and shade. Without a
// scanner nothing is found and a scan says why it failed.
#include "platform/scanner/HLScanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace hl {

namespace {

namespace fs = std::filesystem;

// The library reads its configuration from the folder while the object lives (read once in a process).
class TScannerConfiguration {
public:
    TScannerConfiguration(const std::string& backends, const std::string& testOptions) {
        fFolder =
            fs::temp_directory_path() / ("hl_scanner_" + std::to_string(::getpid()) + "_" + std::to_string(++fCount));
        fs::create_directories(fFolder);
        std::ofstream(fFolder / "dll.conf") << backends << "\n";
        // The test scanner's settings are all given (the missing ones would be unset), a small page at a low
        // resolution; the options of the case come last and win.
        std::ofstream(fFolder / "test.conf")
            << "number_of_devices 2\nmode Gray\ndepth 8\nhand-scanner false\nthree-pass false\n"
               "three-pass-order RGB\nresolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\n"
               "resolution 25.0\ntest-picture \"Solid black\"\ninvert-endianess false\nread-limit false\n"
               "read-limit-size 1\nread-delay false\nread-delay-duration 1000\nread-status-code \"Default\"\n"
               "fuzzy-parameters false\nppl-loss 0\nnon-blocking false\nselect-fd false\n"
               "enable-test-options false\ngeometry_min 0.0\ngeometry_max 200.0\ngeometry_quant 1.0\ntl_x 0.0\n"
               "tl_y 0.0\nbr_x 40.0\nbr_y 30.0\n"
            << testOptions;
        const char* old = std::getenv("SANE_CONFIG_DIR");
        fOld = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("SANE_CONFIG_DIR", fFolder.c_str(), 1);
    }
    ~TScannerConfiguration() {
        if (fOld)
            ::setenv("SANE_CONFIG_DIR", fOld->c_str(), 1);
        else
            ::unsetenv("SANE_CONFIG_DIR");
        std::error_code ec;
        fs::remove_all(fFolder, ec);
    }

private:
    static inline int fCount = 0;
    fs::path fFolder;
    std::optional<std::string> fOld;
};

// What the function answers, run in a child process with the configuration: the library reads it once in a
// process, so each configuration gets a process of its own.
std::string InChild(const std::string& backends, const std::string& testOptions,
                    const std::function<std::string()>& run) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string answer;
        {
            const TScannerConfiguration config(backends, testOptions);
            answer = run();
        }
        const ssize_t written = ::write(out[1], answer.data(), answer.size());
        ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    ::close(out[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "child failed: " + answer;
}

// A scan's page told in a line: its size, channels and the one shade of all its bytes (-1: several).
std::string ScanSummary() {
    THLSaneScanner scanner;
    THLScannedPage page;
    std::string error;
    if (!scanner.Scan("test:0", page, error)) return "error " + error;
    if (page.Pixels.size() != static_cast<std::size_t>(page.Width) * page.Height * page.Channels) return "bad size";
    const bool uniform = page.Pixels.find_first_not_of(page.Pixels.front()) == std::string::npos;
    return std::to_string(page.Width) + "x" + std::to_string(page.Height) + " " + std::to_string(page.Channels) + " " +
           std::to_string(uniform ? static_cast<unsigned char>(page.Pixels.front()) : -1);
}

TEST(SaneScanner, FindsTheScannersOfTheConfiguration) {
    const auto sources = [] {
        std::string names;
        for (const THLScannerSource& source : THLSaneScanner().Sources())
            names += source.Name + (source.Description.empty() ? "" : "=described") + ";";
        return names;
    };
    EXPECT_EQ(InChild("test", "", sources), "test:0=described;test:1=described;");
    EXPECT_EQ(InChild("", "", sources), "");
    // A scanner of a kind that is not there.
    EXPECT_NE(InChild("", "",
                      [] {
                          THLScannedPage page;
                          std::string error;
                          const bool scanned = THLSaneScanner().Scan("nothing:0", page, error);
                          return std::string(scanned || error.empty() || !page.Empty() ? "scanned" : "failed");
                      }),
              "scanned");
}

TEST(SaneScanner, ScansAPageOfEachKind) {
    // The test scanner's page of 40 by 30 mm at 25 dpi: 39 by 29 pixels.
    const struct {
        const char* Options;
        const char* Page; // a pattern of the page's summary
    } cases[] = {
        {"mode Gray\ndepth 8\ntest-picture \"Solid black\"\n", "39x29 1 0"},
        {"mode Gray\ndepth 8\ntest-picture \"Solid white\"\n", "39x29 1 255"},
        {"mode Gray\ndepth 1\ntest-picture \"Solid black\"\n", "39x29 1 0"},
        {"mode Gray\ndepth 1\ntest-picture \"Solid white\"\n", "39x29 1 255"},
        {"mode Gray\ndepth 16\ntest-picture \"Solid white\"\n", "39x29 1 255"},
        {"mode Color\ndepth 8\ntest-picture \"Solid white\"\n", "39x29 3 255"},
        {"mode Color\ndepth 16\ntest-picture \"Solid black\"\n", "39x29 3 0"},
        {"mode Color\ndepth 8\nthree-pass true\ntest-picture \"Solid white\"\n", "39x29 3 255"},
        // A hand scanner tells no number of lines beforehand and has a width of its own.
        {"mode Gray\ndepth 8\nhand-scanner true\ntest-picture \"Solid white\"\n", "[0-9]+x[0-9]+ 1 255"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(InChild("test", c.Options, ScanSummary), ::testing::MatchesRegex(c.Page)) << c.Options;
}

TEST(SaneScanner, TheInstalledScannerStandsInForTheSystems) {
    THLFakeScanner fake;
    fake.FSources = {{"fake:0", "Flachbett"}};
    {
        const THLScopedScanner scoped(fake);
        EXPECT_EQ(&HLScanner(), &fake);
        ASSERT_EQ(HLScanner().Sources().size(), 1u);
    }
    EXPECT_NE(&HLScanner(), &fake);
}

} // namespace

} // namespace hl
