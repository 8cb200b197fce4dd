#pragma once
// Stage times of the server's requests, for the load benchmark: how long the requests of a run spent reading and
// parsing, in authentication and rights, waiting for a database session, in statements, building JSON, in the
// handler as a whole and writing the reply.
//
// Off unless the environment variable HL_STAGE_TIMES names a file when HLStageTimesOpenFromEnvironment runs (the
// REST server calls it when it starts listening): then the sums live in that file, mapped into memory, where
// another process (the benchmark) reads them while the server runs. Off, a stage clock costs one relaxed load of
// a pointer; on, two reads of the steady clock and two relaxed additions to counters of the calling thread's shard.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace hl {

enum class THLStage : int {
    Read = 0,   // first byte of a request to the request parsed and filled in
    Auth,       // login token, acting user and rights (without the session and statements it takes)
    Session,    // taking a database session (from the pool or newly opened)
    Statements, // statements sent and their results read (begin and commit too)
    JSON,       // rows and records written as JSON text
    Handler,    // the handler as a whole (includes the four above)
    Write,      // the reply written to the socket
    Count
};

constexpr int kHLStageCount = static_cast<int>(THLStage::Count);

// The names of the stages as the benchmark's results file gives them.
const char* HLStageName(THLStage stage);

namespace stagetimes {
struct TShard;
extern std::atomic<TShard*> gShards;
void Add(THLStage stage, std::int64_t nanoseconds);
// The nanoseconds the calling thread's session, statement and JSON clocks added so far: a clock of a stage that
// holds them (authentication) leaves them out of its own time.
inline thread_local std::int64_t tInner = 0;
} // namespace stagetimes

inline bool HLStageTimesOn() {
    return stagetimes::gShards.load(std::memory_order_relaxed) != nullptr;
}

// Opens the file of HL_STAGE_TIMES once per process; nothing when the variable is unset or the file is refused
// (HLStageTimesOpenFile). Should another process cut the file short while it is in use, the stage times go off
// instead of the process failing.
void HLStageTimesOpenFromEnvironment();
// The file for the stage times, opened for reading and writing, or -1: only a new file, or an empty regular file
// of this process's user with no other name, is taken; a link is not followed, and any other file is left as it
// is. The file gets mode 0600.
int HLStageTimesOpenFile(const std::string& name);

// Adds the time from its making to its end to the stage (nothing when stage times are off).
class THLStageClock {
public:
    explicit THLStageClock(THLStage stage) : fStage(stage) {
        if (!HLStageTimesOn()) return;
        fStart = std::chrono::steady_clock::now().time_since_epoch().count();
        fInnerAtStart = stagetimes::tInner;
    }
    ~THLStageClock() { Stop(); }
    THLStageClock(const THLStageClock&) = delete;
    THLStageClock& operator=(const THLStageClock&) = delete;
    // Ends the measurement early; the destructor then adds nothing.
    void Stop() {
        if (fStart == 0) return;
        std::int64_t elapsed = std::chrono::steady_clock::now().time_since_epoch().count() - fStart;
        if (fStage == THLStage::Session || fStage == THLStage::Statements || fStage == THLStage::JSON)
            stagetimes::tInner += elapsed;
        else if (fStage == THLStage::Auth)
            elapsed -= stagetimes::tInner - fInnerAtStart;
        stagetimes::Add(fStage, elapsed);
        fStart = 0;
    }

private:
    THLStage fStage;
    std::int64_t fStart = 0;
    std::int64_t fInnerAtStart = 0;
};

// What a stage-times file holds at one moment: per stage the number of measurements and their nanoseconds.
struct THLStageSums {
    std::array<std::uint64_t, kHLStageCount> Count{};
    std::array<std::uint64_t, kHLStageCount> Nanoseconds{};
};

// Reads the sums of a file that a server (this process or another) writes; all zero when it does not exist.
class THLStageTimesReader {
public:
    explicit THLStageTimesReader(const std::string& fileName);
    ~THLStageTimesReader();
    THLStageTimesReader(const THLStageTimesReader&) = delete;
    THLStageTimesReader& operator=(const THLStageTimesReader&) = delete;
    THLStageSums Read();

private:
    std::string fFileName;
    const void* fMap = nullptr;
};

} // namespace hl
