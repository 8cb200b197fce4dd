#include "core/HLStageTimes.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

namespace stagetimes {

// One shard of counters per group of threads, each on cache lines of its own, so that threads that add at once
// rarely touch the same line.
constexpr int kShards = 32;

struct alignas(64) TShard {
    std::atomic<std::uint64_t> Count[kHLStageCount];
    std::atomic<std::uint64_t> Nanoseconds[kHLStageCount];
    std::atomic<std::uint64_t> CpuCount[kHLStageCount];
    std::atomic<std::uint64_t> CpuNanoseconds[kHLStageCount];
    std::atomic<std::uint64_t> Histogram[kHLStageCount][kHLStageBuckets];
};

constexpr std::size_t kFileSize = sizeof(TShard) * kShards;

std::atomic<TShard*> gShards{nullptr};

namespace {

std::atomic<int> gNextShard{0};

TShard& OwnShard(TShard* shards) {
    thread_local const int index = gNextShard.fetch_add(1, std::memory_order_relaxed) % kShards;
    return shards[index];
}

// The stages whose clocks run inside the handler's and are summed per request there.
constexpr bool PerRequest(THLStage stage) {
    return stage == THLStage::Auth || stage == THLStage::Session || stage == THLStage::Statements ||
           stage == THLStage::JSON || stage == THLStage::Rules || stage == THLStage::Mapping ||
           stage == THLStage::Answer;
}

// The stages whose clocks hold session, statement and JSON clocks and leave their times out of their own.
constexpr bool LeavesInnerOut(THLStage stage) {
    return stage == THLStage::Auth || stage == THLStage::Rules || stage == THLStage::Mapping ||
           stage == THLStage::Answer;
}

// The calling thread's request in its handler: how deep in handler clocks, and the times of its inner stages.
struct TRequest {
    int Depth = 0;
    std::int64_t Wall[kHLStageCount]{};
};
thread_local TRequest tRequest;
// The nanoseconds (wall and CPU) the calling thread's session, statement and JSON clocks added so far: a clock of
// a stage that holds them (authentication) leaves them out of its own time.
thread_local std::int64_t tInner = 0;
thread_local std::int64_t tInnerCpu = 0;

void AddSums(TShard& own, int i, std::int64_t nanoseconds, std::int64_t cpuNanoseconds) {
    own.Count[i].fetch_add(1, std::memory_order_relaxed);
    own.Nanoseconds[i].fetch_add(static_cast<std::uint64_t>(nanoseconds), std::memory_order_relaxed);
    if (cpuNanoseconds >= 0) {
        own.CpuCount[i].fetch_add(1, std::memory_order_relaxed);
        own.CpuNanoseconds[i].fetch_add(static_cast<std::uint64_t>(cpuNanoseconds), std::memory_order_relaxed);
    }
}

void AddToHistogram(TShard& own, int i, std::int64_t nanoseconds) {
    own.Histogram[i][HLStageBucket(nanoseconds)].fetch_add(1, std::memory_order_relaxed);
}

} // namespace

void Add(THLStage stage, std::int64_t nanoseconds, std::int64_t cpuNanoseconds) {
    TShard* shards = gShards.load(std::memory_order_relaxed);
    if (!shards || nanoseconds < 0) return;
    TShard& own = OwnShard(shards);
    const int i = static_cast<int>(stage);
    AddSums(own, i, nanoseconds, cpuNanoseconds);
    AddToHistogram(own, i, nanoseconds);
}

std::int64_t ThreadCpuNow() {
    timespec now{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

namespace {
// The CPU time that reading the CPU clock itself adds between two readings (the least of a few tries): taken off
// each sampled measurement, so that a stage of many short clocks (a list's records) does not count the clock.
std::int64_t CpuClockCost() {
    static const std::int64_t cost = [] {
        std::int64_t least = INT64_MAX;
        for (int i = 0; i < 16; ++i) {
            const std::int64_t first = ThreadCpuNow();
            least = std::min(least, ThreadCpuNow() - first);
        }
        return least < 0 ? 0 : least;
    }();
    return cost;
}
} // namespace

void Started(THLStage stage, std::int64_t& wallStart, std::int64_t& cpuStart, std::int64_t& innerStart,
             std::int64_t& innerCpuStart) {
    if (stage == THLStage::Handler && tRequest.Depth++ == 0)
        for (std::int64_t& wall : tRequest.Wall) wall = 0;
    innerStart = tInner;
    innerCpuStart = tInnerCpu;
    // The thread's CPU clock is a system call (about a microsecond, as much as a short stage): it is read for the
    // first and then every kCpuSampling-th clock of a stage on a thread, and the mean scaled up from those.
    thread_local unsigned tClocks[kHLStageCount]{};
    cpuStart = tClocks[static_cast<int>(stage)]++ % kHLStageCpuSampling == 0 ? ThreadCpuNow() : -1;
    wallStart = std::chrono::steady_clock::now().time_since_epoch().count();
}

namespace {
// Adds one measurement of a stage that ended: to the inner times, and to the request's or the histogram.
void Measured(THLStage stage, std::int64_t wall, std::int64_t cpu, bool cpuKnown, std::int64_t innerStart,
              std::int64_t innerCpuStart) {
    if (stage == THLStage::Session || stage == THLStage::Statements || stage == THLStage::JSON) {
        tInner += wall;
        tInnerCpu += cpu;
    } else if (LeavesInnerOut(stage)) {
        wall -= tInner - innerStart;
        cpu -= tInnerCpu - innerCpuStart;
    }
    TShard* shards = gShards.load(std::memory_order_relaxed);
    if (!shards) return;
    TShard& own = OwnShard(shards);
    const int i = static_cast<int>(stage);
    if (wall < 0) wall = 0;
    if (cpu < 0) cpu = 0;
    if (!cpuKnown) cpu = -1;
    if (PerRequest(stage) && tRequest.Depth > 0) {
        AddSums(own, i, wall, cpu);
        tRequest.Wall[i] += wall;
        return;
    }
    AddSums(own, i, wall, cpu);
    AddToHistogram(own, i, wall);
    if (stage == THLStage::Handler && tRequest.Depth > 0 && --tRequest.Depth == 0)
        for (int inner = 0; inner < kHLStageCount; ++inner)
            if (PerRequest(static_cast<THLStage>(inner))) AddToHistogram(own, inner, tRequest.Wall[inner]);
}
} // namespace

void Stopped(THLStage stage, std::int64_t wallStart, std::int64_t cpuStart, std::int64_t innerStart,
             std::int64_t innerCpuStart) {
    const std::int64_t wall = std::chrono::steady_clock::now().time_since_epoch().count() - wallStart;
    const std::int64_t cpu = cpuStart < 0 ? 0 : ThreadCpuNow() - cpuStart - CpuClockCost();
    Measured(stage, wall, cpu, cpuStart >= 0, innerStart, innerCpuStart);
}

void PassStarted(THLStage stage, std::int64_t& wallStart, std::int64_t& cpuStart) {
    // A timed pass is short and rare: the CPU clock is read on more of them than a THLStageClock does, so that
    // its system call stays warm enough for its own cost to be taken off.
    thread_local unsigned tPasses[kHLStageCount]{};
    cpuStart = tPasses[static_cast<int>(stage)]++ % kHLStageRowCpuSampling == 0 ? ThreadCpuNow() : -1;
    wallStart = std::chrono::steady_clock::now().time_since_epoch().count();
}

void PassStopped(TPasses& passes, std::int64_t wallStart, std::int64_t cpuStart) {
    const std::int64_t wall =
        std::max<std::int64_t>(0, std::chrono::steady_clock::now().time_since_epoch().count() - wallStart);
    // Not cut at zero per pass: a short pass is often below the clock's own cost, and only the loop's sum is cut.
    const std::int64_t cpu = cpuStart < 0 ? 0 : ThreadCpuNow() - cpuStart - CpuClockCost();
    if (passes.Count == 1) {
        passes.FirstWall = wall;
        passes.FirstCpu = cpuStart < 0 ? -1 : std::max<std::int64_t>(0, cpu);
        return;
    }
    passes.Wall += wall;
    ++passes.Timed;
    if (cpuStart < 0) return;
    passes.Cpu += cpu;
    ++passes.CpuTimed;
}

void AddPasses(THLStage stage, const TPasses& passes) {
    const unsigned rest = passes.Count - 1;
    const auto scaled = [rest](std::int64_t sum, unsigned of) {
        return static_cast<std::int64_t>(static_cast<double>(sum) * rest / of + 0.5);
    };
    std::int64_t wall = passes.FirstWall, cpu = 0;
    bool cpuKnown = false;
    if (rest > 0 && passes.Timed > 0) wall += scaled(passes.Wall, passes.Timed);
    // The CPU time is known where the rest has a sample of it (the first pass's own, when not read, is taken as
    // the rest's mean), or the first pass was the only one.
    if (rest > 0 && passes.CpuTimed > 0) {
        cpu = scaled(passes.Cpu, passes.CpuTimed);
        cpu += passes.FirstCpu >= 0 ? passes.FirstCpu : scaled(passes.Cpu, passes.CpuTimed) / rest;
        cpuKnown = true;
    } else if (rest == 0 && passes.FirstCpu >= 0) {
        cpu = passes.FirstCpu;
        cpuKnown = true;
    }
    // A pass holds no other stage's clock: nothing inner is left out of its time.
    Measured(stage, wall, cpu, cpuKnown, tInner, tInnerCpu);
}

} // namespace stagetimes

int HLStageBucket(std::int64_t nanoseconds) {
    if (nanoseconds < 16) return nanoseconds < 0 ? 0 : static_cast<int>(nanoseconds);
    const auto value = static_cast<std::uint64_t>(nanoseconds);
    const int octave = 63 - __builtin_clzll(value); // 4 or more
    const int bucket = 16 + (octave - 4) * 8 + static_cast<int>((value >> (octave - 3)) & 7);
    return bucket < kHLStageBuckets ? bucket : kHLStageBuckets - 1;
}

std::int64_t HLStageBucketStart(int bucket) {
    if (bucket < 16) return bucket;
    const int octave = 4 + (bucket - 16) / 8;
    return static_cast<std::int64_t>(8 + (bucket - 16) % 8) << (octave - 3);
}

THLStageSums HLStageDifference(const THLStageSums& after, const THLStageSums& before) {
    THLStageSums d;
    for (int i = 0; i < kHLStageCount; ++i) {
        d.Count[i] = after.Count[i] - before.Count[i];
        d.Nanoseconds[i] = after.Nanoseconds[i] - before.Nanoseconds[i];
        d.CpuCount[i] = after.CpuCount[i] - before.CpuCount[i];
        d.CpuNanoseconds[i] = after.CpuNanoseconds[i] - before.CpuNanoseconds[i];
        for (int b = 0; b < kHLStageBuckets; ++b) d.Histogram[i][b] = after.Histogram[i][b] - before.Histogram[i][b];
    }
    return d;
}

double HLStagePercentile(const THLStageSums& sums, THLStage stage, double fraction) {
    const auto& histogram = sums.Histogram[static_cast<int>(stage)];
    std::uint64_t total = 0;
    for (const std::uint64_t n : histogram) total += n;
    if (total == 0) return 0;
    const double rank = fraction * static_cast<double>(total);
    double below = 0;
    for (int b = 0; b < kHLStageBuckets; ++b) {
        const auto n = static_cast<double>(histogram[b]);
        if (n > 0 && below + n >= rank) {
            const double start = static_cast<double>(HLStageBucketStart(b));
            const double end = b + 1 < kHLStageBuckets ? static_cast<double>(HLStageBucketStart(b + 1)) : start;
            return start + (end - start) * (rank - below) / n;
        }
        below += n;
    }
    return static_cast<double>(HLStageBucketStart(kHLStageBuckets - 1));
}

const char* HLStageName(THLStage stage) {
    switch (stage) {
    case THLStage::Read:
        return "read";
    case THLStage::Auth:
        return "auth";
    case THLStage::Session:
        return "session";
    case THLStage::Statements:
        return "statements";
    case THLStage::JSON:
        return "json";
    case THLStage::Handler:
        return "handler";
    case THLStage::Write:
        return "write";
    case THLStage::Rules:
        return "rules";
    case THLStage::Mapping:
        return "mapping";
    case THLStage::Answer:
        return "answer";
    case THLStage::Request:
        return "request";
    case THLStage::Accept:
        return "accept";
    case THLStage::Wait:
        return "wait";
    case THLStage::Send:
        return "send";
    case THLStage::WriteWait:
        return "write_wait";
    default:
        return "?";
    }
}

namespace {

std::atomic<char*> gMapped{nullptr};
struct sigaction gPreviousBusAction {};

// A fault in the mapped file (cut short by another process): the counters go on in memory of their own, which
// nobody reads, and the stage times are off. Any other fault is handled as before.
void OnBusError(int, siginfo_t* info, void*) {
    char* const base = gMapped.load();
    char* const at = static_cast<char*>(info->si_addr);
    if (base && at >= base && at < base + stagetimes::kFileSize) {
        stagetimes::gShards.store(nullptr, std::memory_order_relaxed);
        ::mmap(base, stagetimes::kFileSize, PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return;
    }
    // the faulting access runs again under the previous action
    ::sigaction(SIGBUS, &gPreviousBusAction, nullptr);
}

} // namespace

int HLStageTimesOpenFile(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_size != 0 ||
        info.st_nlink != 1 || ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void HLStageTimesOpenFromEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        const char* name = std::getenv("HL_STAGE_TIMES");
        if (!name || !*name) return;
        const int fd = HLStageTimesOpenFile(name);
        if (fd < 0) return;
        if (::ftruncate(fd, static_cast<off_t>(stagetimes::kFileSize)) != 0) {
            ::close(fd);
            return;
        }
        void* map = ::mmap(nullptr, stagetimes::kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED) return;
        gMapped.store(static_cast<char*>(map));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &gPreviousBusAction);
        // The file's pages start as zeros, which are counters at zero.
        stagetimes::gShards.store(static_cast<stagetimes::TShard*>(map), std::memory_order_release);
    });
}

THLStageTimesReader::THLStageTimesReader(const std::string& fileName) : fFileName(fileName) {}

THLStageTimesReader::~THLStageTimesReader() {
    if (fMap) ::munmap(const_cast<void*>(fMap), stagetimes::kFileSize);
}

THLStageSums THLStageTimesReader::Read() {
    THLStageSums sums;
    if (!fMap) {
        const int fd = ::open(fFileName.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return sums;
        if (::lseek(fd, 0, SEEK_END) < static_cast<off_t>(stagetimes::kFileSize)) {
            ::close(fd);
            return sums;
        }
        void* map = ::mmap(nullptr, stagetimes::kFileSize, PROT_READ, MAP_SHARED, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED) return sums;
        fMap = map;
    }
    const auto* shards = static_cast<const stagetimes::TShard*>(fMap);
    for (int s = 0; s < stagetimes::kShards; ++s)
        for (int i = 0; i < kHLStageCount; ++i) {
            sums.Count[i] += shards[s].Count[i].load(std::memory_order_relaxed);
            sums.Nanoseconds[i] += shards[s].Nanoseconds[i].load(std::memory_order_relaxed);
            sums.CpuCount[i] += shards[s].CpuCount[i].load(std::memory_order_relaxed);
            sums.CpuNanoseconds[i] += shards[s].CpuNanoseconds[i].load(std::memory_order_relaxed);
            for (int b = 0; b < kHLStageBuckets; ++b)
                sums.Histogram[i][b] += shards[s].Histogram[i][b].load(std::memory_order_relaxed);
        }
    return sums;
}

} // namespace hl
