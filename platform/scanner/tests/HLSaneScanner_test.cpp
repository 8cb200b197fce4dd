// The scanner access over the library's own test scanner, set up in a configuration folder of the test alone: its
// scanners are found, and a page of each kind it can deliver (grey in 1, 8 and 16 bits, colour in one pass and in
// three, a hand scanner's page of unknown length) comes out as 8-bit pixels of the right size and shade. Without a
// scanner nothing is found and a scan says why it failed. A scripted scanner sends what the test scanner cannot:
// frames that do not fit together, and nothing at all.
#include "platform/scanner/HLSaneFrames.h"
#include "platform/scanner/HLScanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace hl {

namespace {

namespace fs = std::filesystem;

// The library reads its configuration from the folder while the object lives (read once in a process).
class TScannerConfiguration {
public:
    TScannerConfiguration(const std::string& backends, const std::string& testOptions) {
        // A folder of the test's own, named at random and open to nobody else.
        std::string pattern = (fs::temp_directory_path() / "hl_scanner_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        fFolder = pattern;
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
    EXPECT_EQ(InChild("", "",
                      [] {
                          THLScannedPage page;
                          std::string error;
                          const bool scanned = THLSaneScanner().Scan("nothing:0", page, error);
                          return std::string(scanned || error.empty() || !page.Empty() ? "scanned" : "failed");
                      }),
              "failed");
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

// A scanner that sends the frames given, each of 4 pixels in 2 lines of 8 bits; after the frames it sends nothing
// but empty answers when told to (a stuck scanner).
struct TScriptedScanner {
    struct TFrame {
        SANE_Frame Format;
        bool Last;
    };
    std::vector<TFrame> Frames;
    bool Stuck = false;
    std::size_t Started = 0;
    bool Sent = false;
    int Reads = 0;
    int Cancelled = 0;

    THLSaneCalls Calls() {
        THLSaneCalls calls(nullptr); // no device: every call is the fake scanner's
        calls.Start = [this] {
            if (Started == Frames.size()) return SANE_STATUS_NO_DOCS;
            ++Started;
            Sent = false;
            return SANE_STATUS_GOOD;
        };
        calls.Parameters = [this](SANE_Parameters& p) {
            const TFrame& f = Frames[Started - 1];
            p.format = f.Format;
            p.last_frame = f.Last ? SANE_TRUE : SANE_FALSE;
            p.pixels_per_line = 4;
            p.bytes_per_line = f.Format == SANE_FRAME_RGB ? 12 : 4;
            p.lines = 2;
            p.depth = 8;
            return SANE_STATUS_GOOD;
        };
        calls.Read = [this](SANE_Byte* data, SANE_Int maxLength, SANE_Int& length) {
            ++Reads;
            length = 0;
            if (Stuck) return SANE_STATUS_GOOD;
            if (Sent) return SANE_STATUS_EOF;
            const SANE_Frame format = Frames[Started - 1].Format;
            length = std::min<SANE_Int>(maxLength, format == SANE_FRAME_RGB ? 24 : 8);
            std::fill(data, data + length, static_cast<SANE_Byte>(100 + 10 * format));
            Sent = true;
            return SANE_STATUS_GOOD;
        };
        calls.Cancel = [this] { ++Cancelled; };
        calls.Pause = [] {};
        return calls;
    }
};

TEST(SaneScanner, TakesOnlyFramesThatFitThePage) {
    using F = TScriptedScanner::TFrame;
    const std::string refused = "error Das Bildformat des Scanners wird nicht unterstützt.";
    const struct {
        const char* Name;
        std::vector<F> Frames;
        std::string Page; // channels and the first pixel's samples, or the error
    } cases[] = {
        {"grey", {{SANE_FRAME_GRAY, true}}, "1 100"},
        {"colour", {{SANE_FRAME_RGB, true}}, "3 110 110 110"},
        {"three passes",
         {{SANE_FRAME_RED, false}, {SANE_FRAME_GREEN, false}, {SANE_FRAME_BLUE, true}},
         "3 120 130 140"},
        {"grey, then a colour", {{SANE_FRAME_GRAY, false}, {SANE_FRAME_GREEN, true}}, refused},
        {"grey, then blue", {{SANE_FRAME_GRAY, false}, {SANE_FRAME_BLUE, true}}, refused},
        {"colour, then grey", {{SANE_FRAME_RGB, false}, {SANE_FRAME_GRAY, true}}, refused},
        {"red, then all colours", {{SANE_FRAME_RED, false}, {SANE_FRAME_RGB, true}}, refused},
        {"red, then grey", {{SANE_FRAME_RED, false}, {SANE_FRAME_GRAY, true}}, refused},
        {"four passes",
         {{SANE_FRAME_RED, false}, {SANE_FRAME_GREEN, false}, {SANE_FRAME_BLUE, false}, {SANE_FRAME_RED, true}},
         refused},
    };
    for (const auto& c : cases) {
        TScriptedScanner scanner;
        scanner.Frames = c.Frames;
        THLScannedPage page;
        std::string error;
        std::string answer;
        if (HLSaneReadPage(scanner.Calls(), page, error)) {
            answer = std::to_string(page.Channels);
            for (int i = 0; i < page.Channels; ++i)
                answer += " " + std::to_string(static_cast<unsigned char>(page.Pixels[static_cast<std::size_t>(i)]));
            EXPECT_EQ(page.Pixels.size(), 8u * static_cast<std::size_t>(page.Channels)) << c.Name;
        } else {
            answer = "error " + error;
        }
        EXPECT_EQ(answer, c.Page) << c.Name;
    }
}

TEST(SaneScanner, GivesUpOnAScannerThatSendsNothing) {
    TScriptedScanner scanner;
    scanner.Frames = {{SANE_FRAME_GRAY, true}};
    scanner.Stuck = true;
    THLScannedPage page;
    std::string error;
    EXPECT_FALSE(HLSaneReadPage(scanner.Calls(), page, error));
    EXPECT_EQ(error, "Der Scanner liefert keine Daten.");
    EXPECT_EQ(scanner.Reads, kHLSaneMaxEmptyReads);
    EXPECT_EQ(scanner.Cancelled, 1);
    EXPECT_TRUE(page.Empty());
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
