// labels: unit
// test program of its own: the stage times file is opened once per process.
#include "core/HLStageTimes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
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
    {
        THLStageRows rows(THLStage::JSON);
        rows.Begin();
        rows.End();
    }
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
    // Outside a handler each measurement is one entry of its stage's histogram; the handler's request without
    // statements adds one at zero.
    std::uint64_t statementEntries = 0;
    for (const std::uint64_t n : sums.Histogram[static_cast<int>(THLStage::Statements)]) statementEntries += n;
    EXPECT_EQ(statementEntries, 2u * kThreads + 2);
    EXPECT_EQ(sums.Histogram[static_cast<int>(THLStage::Statements)][0], 1u);
    // The first clock of a stage on each thread reads the thread's CPU time (later ones one in
    // kHLStageCpuSampling); a sleeping one spends less than its wall time; the read stage, added as one span, has
    // none.
    EXPECT_EQ(sums.CpuCount[static_cast<int>(THLStage::Statements)], kThreads + 1u);
    EXPECT_LT(sums.CpuNanoseconds[static_cast<int>(THLStage::Statements)],
              sums.Nanoseconds[static_cast<int>(THLStage::Statements)]);
    stagetimes::Add(THLStage::Read, 5000);
    {
        const THLStageSums withRead = reader.Read();
        EXPECT_EQ(withRead.Count[static_cast<int>(THLStage::Read)], 1u);
        EXPECT_EQ(withRead.CpuCount[static_cast<int>(THLStage::Read)], 0u);
    }

    // Later additions are seen by the same reader. Inside a handler, the inner stages are summed per request:
    // a request of three statements is one entry of the statements' histogram, at their sum; a request without
    // a session is one entry at zero.
    const THLStageSums before = reader.Read();
    for (int request = 0; request < 2; ++request) {
        const THLStageClock handler(THLStage::Handler);
        for (int statement = 0; statement < 3; ++statement) {
            const THLStageClock clock(THLStage::Statements);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    const THLStageSums added = HLStageDifference(reader.Read(), before);
    EXPECT_EQ(added.Count[static_cast<int>(THLStage::Handler)], 2u);
    EXPECT_EQ(added.Count[static_cast<int>(THLStage::Statements)], 6u);
    const auto entries = [&added](THLStage stage) {
        std::uint64_t n = 0;
        for (const std::uint64_t e : added.Histogram[static_cast<int>(stage)]) n += e;
        return n;
    };
    EXPECT_EQ(entries(THLStage::Statements), 2u);
    EXPECT_EQ(entries(THLStage::Handler), 2u);
    EXPECT_EQ(entries(THLStage::Session), 2u);
    EXPECT_EQ(added.Histogram[static_cast<int>(THLStage::Session)][0], 2u);
    EXPECT_GE(HLStagePercentile(added, THLStage::Statements, 0.5), 6'000'000.0 * 0.85);
    // A part of the handler's own work (here the mapping of rows into records) leaves the statements it holds out of
    // its time, and is summed per request too: two mappings in one request are one entry.
    const THLStageSums beforeParts = reader.Read();
    {
        const THLStageClock handler(THLStage::Handler);
        for (int record = 0; record < 2; ++record) {
            const THLStageClock mapping(THLStage::Mapping);
            const THLStageClock statement(THLStage::Statements);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    const THLStageSums parts = HLStageDifference(reader.Read(), beforeParts);
    const int mapping = static_cast<int>(THLStage::Mapping);
    EXPECT_EQ(parts.Count[mapping], 2u);
    std::uint64_t mappingEntries = 0;
    for (const std::uint64_t e : parts.Histogram[mapping]) mappingEntries += e;
    EXPECT_EQ(mappingEntries, 1u);
    EXPECT_LT(parts.Nanoseconds[mapping], parts.Nanoseconds[static_cast<int>(THLStage::Statements)]);
    // The rows of a list are one measurement of their stage, scaled up from the passes that read the clock; their
    // JSON is inner time, which the reply's clock around them leaves out.
    const THLStageSums beforeRows = reader.Read();
    const auto list = [](unsigned count, std::chrono::microseconds each) {
        THLStageRows json(THLStage::JSON);
        for (unsigned row = 0; row < count; ++row) {
            json.Begin();
            if (each.count() > 0) std::this_thread::sleep_for(each);
            json.End();
        }
    };
    constexpr unsigned kRows = 20;
    {
        const THLStageClock handler(THLStage::Handler);
        const THLStageClock answer(THLStage::Answer);
        list(kRows, std::chrono::milliseconds(1));
    }
    const THLStageSums rows = HLStageDifference(reader.Read(), beforeRows);
    const int json = static_cast<int>(THLStage::JSON);
    EXPECT_EQ(rows.Count[json], 1u);
    EXPECT_EQ(std::accumulate(rows.Histogram[json].begin(), rows.Histogram[json].end(), std::uint64_t{0}), 1u);
    EXPECT_GE(rows.Nanoseconds[json], kRows * 1'000'000ull);
    EXPECT_GE(HLStagePercentile(rows, THLStage::JSON, 0.5), kRows * 1'000'000.0 * 0.85);
    EXPECT_LT(rows.Nanoseconds[static_cast<int>(THLStage::Answer)], rows.Nanoseconds[json]);
    // Its CPU time is known where a pass after the first read the CPU clock: not in that short list (only its
    // first pass did), in a longer one after it.
    EXPECT_EQ(rows.CpuCount[json], 0u);
    list(200, std::chrono::microseconds(0));
    const THLStageSums longer = HLStageDifference(reader.Read(), beforeRows);
    EXPECT_EQ(longer.Count[json], 2u);
    EXPECT_EQ(longer.CpuCount[json], 1u);
    // Another process cuts the file short: the next clocks cost the process nothing but the stage times.
    ASSERT_EQ(::truncate(file.c_str(), 0), 0);
    { const THLStageClock handler(THLStage::Handler); }
    { const THLStageClock statement(THLStage::Statements); }
    EXPECT_FALSE(HLStageTimesOn());
    std::filesystem::remove(file);
}

TEST(HLStageTimes, BucketsHoldTheirTimesAndTheMedianLiesInTheMiddleBucket) {
    for (const std::int64_t ns :
         {0ll, 1ll, 15ll, 16ll, 17ll, 31ll, 32ll, 1000ll, 19'000ll, 250'000ll, 1'000'000'007ll}) {
        const int bucket = HLStageBucket(ns);
        EXPECT_LE(HLStageBucketStart(bucket), ns) << ns;
        EXPECT_GT(HLStageBucketStart(bucket + 1), ns) << ns;
        // A bucket is at most an eighth of its start wide.
        EXPECT_LE(HLStageBucketStart(bucket + 1) - HLStageBucketStart(bucket),
                  std::max<std::int64_t>(1, HLStageBucketStart(bucket) / 8))
            << ns;
    }
    EXPECT_EQ(HLStageBucket(std::int64_t{1} << 40), kHLStageBuckets - 1);

    struct TCase {
        std::vector<std::int64_t> Times;
        double Fraction;
        double Expected;
    };
    std::vector<std::int64_t> oneToHundred;
    for (std::int64_t us = 1; us <= 100; ++us) oneToHundred.push_back(us * 1000);
    const TCase cases[] = {
        {{}, 0.5, 0},
        {{40'000, 40'000, 40'000}, 0.5, 40'000},
        {oneToHundred, 0.5, 50'000},
        {oneToHundred, 0.99, 99'000},
        // Half the requests fast, half slow: the median is not the mean.
        {{1000, 1000, 1000, 1000, 1000, 1000, 900'000}, 0.5, 1000},
    };
    for (const TCase& c : cases) {
        THLStageSums sums;
        for (const std::int64_t t : c.Times) ++sums.Histogram[static_cast<int>(THLStage::JSON)][HLStageBucket(t)];
        const double p = HLStagePercentile(sums, THLStage::JSON, c.Fraction);
        EXPECT_NEAR(p, c.Expected, c.Expected * 0.13) << c.Times.size() << " times, fraction " << c.Fraction;
    }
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
