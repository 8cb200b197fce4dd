#include "core/HLStageTimes.h"

#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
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

void HLStageTimesOpenFromEnvironment() {
    static std::once_flag once;
    std::call_once(once, [] {
        const char* name = std::getenv("HL_STAGE_TIMES");
        if (!name || !*name) return;
        const int fd = ::open(name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        if (::ftruncate(fd, static_cast<off_t>(stagetimes::kFileSize)) != 0) {
            ::close(fd);
            return;
        }
        void* map = ::mmap(nullptr, stagetimes::kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED) return;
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
