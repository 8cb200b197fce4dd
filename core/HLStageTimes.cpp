#include "core/HLStageTimes.h"

#include <csignal>
#include <cstdlib>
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
};

constexpr std::size_t kFileSize = sizeof(TShard) * kShards;

std::atomic<TShard*> gShards{nullptr};

namespace {

std::atomic<int> gNextShard{0};

TShard& OwnShard(TShard* shards) {
    thread_local const int index = gNextShard.fetch_add(1, std::memory_order_relaxed) % kShards;
    return shards[index];
}

} // namespace

void Add(THLStage stage, std::int64_t nanoseconds) {
    TShard* shards = gShards.load(std::memory_order_relaxed);
    if (!shards || nanoseconds < 0) return;
    TShard& own = OwnShard(shards);
    const int i = static_cast<int>(stage);
    own.Count[i].fetch_add(1, std::memory_order_relaxed);
    own.Nanoseconds[i].fetch_add(static_cast<std::uint64_t>(nanoseconds), std::memory_order_relaxed);
}

} // namespace stagetimes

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
        }
    return sums;
}

} // namespace hl
