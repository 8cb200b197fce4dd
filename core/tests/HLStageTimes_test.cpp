// labels: unit
// test program of its own: the stage times file is opened once per process.
#include "core/HLStageTimes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace hl {
namespace {

TEST(HLStageTimes, OffUntilOpenedThenSummedAcrossThreadsForAnotherReader) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("hl_stage_times_" + std::to_string(::getpid()))).string();
    std::filesystem::remove(file);
    THLStageTimesReader missing(file);
    EXPECT_EQ(missing.Read().Count[0], 0u);

    // Off: a clock costs nothing and adds nothing, and no file is made.
    ASSERT_FALSE(HLStageTimesOn());
    { const THLStageClock clock(THLStage::Statements); }
    EXPECT_FALSE(std::filesystem::exists(file));

    ::setenv("HL_STAGE_TIMES", file.c_str(), 1);
    HLStageTimesOpenFromEnvironment();
    ::unsetenv("HL_STAGE_TIMES");
    ASSERT_TRUE(HLStageTimesOn());

    // Each of several threads times two statements, one of them stopped early (its end adds nothing more).
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            { const THLStageClock clock(THLStage::Statements); }
            THLStageClock stopped(THLStage::Statements);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            stopped.Stop();
        });
    for (std::thread& t : threads) t.join();
    { const THLStageClock handler(THLStage::Handler); }
    // Authentication leaves out the statements it runs.
    {
        const THLStageClock auth(THLStage::Auth);
        const THLStageClock statement(THLStage::Statements);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    THLStageTimesReader reader(file);
    const THLStageSums sums = reader.Read();
    EXPECT_EQ(sums.Count[static_cast<int>(THLStage::Statements)], 2u * kThreads + 1);
    EXPECT_EQ(sums.Count[static_cast<int>(THLStage::Auth)], 1u);
    EXPECT_LT(sums.Nanoseconds[static_cast<int>(THLStage::Auth)], 10'000'000ull);
    EXPECT_GE(sums.Nanoseconds[static_cast<int>(THLStage::Statements)], kThreads * 2'000'000ull);
    EXPECT_EQ(sums.Count[static_cast<int>(THLStage::Handler)], 1u);
    EXPECT_EQ(sums.Count[static_cast<int>(THLStage::Read)], 0u);
    // Later additions are seen by the same reader.
    { const THLStageClock handler(THLStage::Handler); }
    EXPECT_EQ(reader.Read().Count[static_cast<int>(THLStage::Handler)], 2u);
    // Another process cuts the file short: the next clocks cost the process nothing but the stage times.
    ASSERT_EQ(::truncate(file.c_str(), 0), 0);
    { const THLStageClock handler(THLStage::Handler); }
    { const THLStageClock statement(THLStage::Statements); }
    EXPECT_FALSE(HLStageTimesOn());
    std::filesystem::remove(file);
}

// Only a new file, or an empty one of the user's own with no second name, becomes the stage times file; anything
// else is refused and left as it was.
TEST(HLStageTimes, TakesOnlyANewOrEmptyFileOfItsOwn) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("hl_stage_files_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto write = [](const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    write(dir / "empty", "");
    write(dir / "full", "keep me");
    fs::permissions(dir / "empty", fs::perms(0644));
    fs::create_symlink(dir / "full", dir / "link");
    fs::create_symlink(dir / "gone", dir / "dangling");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    write(dir / "twice", "");
    fs::create_hard_link(dir / "twice", dir / "twice2");
    const struct {
        const char* Name;
        bool Taken;
    } cases[] = {{"new", true},       {"empty", true},   {"full", false}, {"link", false},
                 {"dangling", false}, {"folder", false}, {"fifo", false}, {"twice", false}};
    for (const auto& c : cases) {
        const int fd = HLStageTimesOpenFile((dir / c.Name).string());
        EXPECT_EQ(fd >= 0, c.Taken) << c.Name;
        if (fd >= 0) {
            struct stat info {};
            ASSERT_EQ(::fstat(fd, &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0600u) << c.Name;
            ::close(fd);
        }
    }
    std::ifstream in(dir / "full");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_FALSE(fs::exists(dir / "gone")) << "no file made through a link";
    fs::remove_all(dir);
}

} // namespace
} // namespace hl
