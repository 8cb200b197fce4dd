#pragma once
// Stage times of the server's requests, for the load benchmark: how long the requests of a run spent waiting on the
// event loop, reading and parsing, in authentication and rights, waiting for a database session, in statements,
// building JSON, in the handler as a whole and writing the reply.
//
// Off unless the environment variable HL_STAGE_TIMES names a file when HLStageTimesOpenFromEnvironment runs (the
// REST server calls it when it starts listening): then the sums and histograms live in that file, mapped into
// memory, where another process (the benchmark) reads them while the server runs. Off, a stage clock costs one
// relaxed load of a pointer; on, two reads of the steady clock (and of the thread's CPU clock for one clock in
// kHLStageCpuSampling) and a few relaxed additions to counters of the calling thread's shard.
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
    // Parts of the handler's own work (each without the session, statement and JSON times inside it):
    Rules,   // the row rules: whether the row asked for is one the user may see
    Mapping, // result rows read into records
    Answer,  // the reply put together around the record's JSON text
    // The first byte of a request to the last byte of its reply handed to the socket: all the time the server holds
    // the request, the stages above and what lies between them (what a client waits beyond it is the network's
    // and its own).
    Request,
    // The time around the stages above, each measured where it happens (new stages go here, so that a stage keeps
    // its place in the file):
    Accept,    // a connection accepted to the first byte of its first request read (once per connection)
    Wait,      // a request's first bytes arrived at the socket (the system's receive time) to the server reading them:
               // the wake-up of the connection's event loop and its place behind the loop's other work (plain TCP)
    Send,      // the reply handed to the socket at once (plain TCP; within the write)
    WriteWait, // the rest of the write: what the socket did not take at once, written when the loop had room again
    Count
};

constexpr int kHLStageCount = static_cast<int>(THLStage::Count);
// One clock in this many of a stage on a thread reads the thread's CPU time.
constexpr unsigned kHLStageCpuSampling = 16;

// The names of the stages as the benchmark's results file gives them.
const char* HLStageName(THLStage stage);

// The per-request times of a stage fall into buckets of a histogram, eight to each doubling from 16 ns (the first
// sixteen are one nanosecond wide), up to about 17 s; the medians the benchmark reports come from them.
constexpr int kHLStageBuckets = 256;
int HLStageBucket(std::int64_t nanoseconds);
// The nanoseconds from which a bucket counts (its end is the next bucket's start).
std::int64_t HLStageBucketStart(int bucket);

namespace stagetimes {
struct TShard;
extern std::atomic<TShard*> gShards;
// Adds one measurement of the stage: its time and the calling thread's CPU time in it (negative: not known).
void Add(THLStage stage, std::int64_t nanoseconds, std::int64_t cpuNanoseconds = -1);
// The calling thread's CPU time in nanoseconds.
std::int64_t ThreadCpuNow();
// Where a clock starts and stops (only called while stage times are on).
void Started(THLStage stage, std::int64_t& wallStart, std::int64_t& cpuStart, std::int64_t& innerStart,
             std::int64_t& innerCpuStart);
void Stopped(THLStage stage, std::int64_t wallStart, std::int64_t cpuStart, std::int64_t innerStart,
             std::int64_t innerCpuStart);
// The passes of a THLStageRows so far: the first on its own (it finds caches cold and buffers empty), and the
// timed ones of the rest, of which some also read the CPU clock.
struct TPasses {
    unsigned Count = 0, Timed = 0, CpuTimed = 0;
    std::int64_t FirstWall = 0, FirstCpu = -1, Wall = 0, Cpu = 0;
};
void PassStarted(THLStage stage, std::int64_t& wallStart, std::int64_t& cpuStart);
void PassStopped(TPasses& passes, std::int64_t wallStart, std::int64_t cpuStart);
// The passes as one measurement: the first's time and the rest's scaled up from their timed ones.
void AddPasses(THLStage stage, const TPasses& passes);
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

// Adds the time from its making to its end to the stage (nothing when stage times are off), with the calling
// thread's CPU time over the same span for the sampled clocks. A clock of a stage that holds the session, statement and
// JSON clocks (authentication) leaves their times out of its own. Within a handler clock on the same thread, the times
// of the session, statement, JSON and authentication clocks are summed per request and go into the histograms when the
// handler's clock ends, once per request (zero when the request had none); elsewhere each measurement is one.
class THLStageClock {
public:
    explicit THLStageClock(THLStage stage) : fStage(stage) {
        if (!HLStageTimesOn()) return;
        stagetimes::Started(fStage, fStart, fCpuStart, fInnerAtStart, fInnerCpuAtStart);
    }
    ~THLStageClock() { Stop(); }
    THLStageClock(const THLStageClock&) = delete;
    THLStageClock& operator=(const THLStageClock&) = delete;
    // Ends the measurement early; the destructor then adds nothing.
    void Stop() {
        if (fStart == 0) return;
        stagetimes::Stopped(fStage, fStart, fCpuStart, fInnerAtStart, fInnerCpuAtStart);
        fStart = 0;
    }

private:
    THLStage fStage;
    std::int64_t fStart = 0;
    std::int64_t fCpuStart = 0;
    std::int64_t fInnerAtStart = 0;
    std::int64_t fInnerCpuAtStart = 0;
};

// One in this many passes of a THLStageRows after the first reads the clocks, and one in kHLStageRowCpuSampling of
// those the thread's CPU clock.
constexpr unsigned kHLStageRowSampling = 8;
constexpr unsigned kHLStageRowCpuSampling = 4;

// The passes of a loop through one stage (a list's rows read into records, or written as JSON), added as one
// measurement of the stage when the loop ends: the first two passes and then every kHLStageRowSampling-th read the
// clock (some of them the thread's CPU clock too); the loop's time is the first pass's and the rest's scaled up from
// their timed ones. A pass holds no clock of another stage.
// Nothing when stage times are off.
class THLStageRows {
public:
    explicit THLStageRows(THLStage stage) : fStage(stage), fOn(HLStageTimesOn()) {}
    ~THLStageRows() {
        if (fPasses.Count > 0) stagetimes::AddPasses(fStage, fPasses);
    }
    THLStageRows(const THLStageRows&) = delete;
    THLStageRows& operator=(const THLStageRows&) = delete;
    void Begin() {
        if (!fOn) return;
        const unsigned pass = fPasses.Count++;
        if (pass == 0 || (pass - 1) % kHLStageRowSampling == 0) stagetimes::PassStarted(fStage, fStart, fCpuStart);
    }
    void End() {
        if (fStart == 0) return;
        stagetimes::PassStopped(fPasses, fStart, fCpuStart);
        fStart = 0;
    }

private:
    THLStage fStage;
    bool fOn;
    stagetimes::TPasses fPasses;
    std::int64_t fStart = 0, fCpuStart = 0;
};

// What a stage-times file holds at one moment: per stage the number of measurements and their nanoseconds.
// CpuNanoseconds: the CPU time of the measurements that knew it (the sampled ones), CpuCount of them. Histogram: per
// request (see THLStageClock) the number of times in each bucket.
struct THLStageSums {
    std::array<std::uint64_t, kHLStageCount> Count{};
    std::array<std::uint64_t, kHLStageCount> Nanoseconds{};
    std::array<std::uint64_t, kHLStageCount> CpuCount{};
    std::array<std::uint64_t, kHLStageCount> CpuNanoseconds{};
    std::array<std::array<std::uint64_t, kHLStageBuckets>, kHLStageCount> Histogram{};
};

// What was added between two readings of the same file.
THLStageSums HLStageDifference(const THLStageSums& after, const THLStageSums& before);
// The time in nanoseconds below which the fraction (0.5: the median) of a stage's histogram lies, interpolated
// within its bucket; 0 when the histogram is empty.
double HLStagePercentile(const THLStageSums& sums, THLStage stage, double fraction);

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
