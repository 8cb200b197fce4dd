// labels: unit
// test program of its own: the stage times file is opened once per process.
#include "core/HLStageTimes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
    std::filesystem::remove(file);
}

} // namespace
} // namespace hl
