#pragma once
// A child program of the load benchmark (the server, the static file server, the load generator): started with
// its arguments, its standard output and error written to a log file, stopped by a signal with a bounded wait.
#include "data/HLFuncsDBKind.h"

#include <string>
#include <vector>

namespace hl::loadbench {

class THLLoadProcess {
public:
    THLLoadProcess() = default;
    ~THLLoadProcess();
    THLLoadProcess(const THLLoadProcess&) = delete;
    THLLoadProcess& operator=(const THLLoadProcess&) = delete;

    // Starts arguments[0] (searched on PATH when it holds no "/") in the folder workingFolder (empty: the
    // current one), output appended to logFile, with this process's environment and the "name=value" texts of
    // environment. Raises std::runtime_error when the program could not be started.
    void Start(const std::vector<std::string>& arguments, const std::string& logFile,
               const std::string& workingFolder = std::string(),
               const std::vector<std::string>& environment = std::vector<std::string>());
    // True while the child has not ended.
    bool Running();
    // Waits for the end: the exit code, or 128 + signal number.
    int Wait();
    // Sends the signal, waits up to graceSeconds, then kills; the exit code as Wait gives it (-1: not started).
    int Stop(int signal, double graceSeconds);
    int Pid() const { return fPid; }
    const std::string& LogFile() const { return fLogFile; }

private:
    int fPid = -1;
    int fStatus = 0;
    bool fEnded = false;
    std::string fLogFile;
};

// On SIGINT or SIGTERM of the driver: the children still running get SIGTERM and no new child starts (Start
// raises), so the run fails and cleans up after itself; a second signal ends the driver at once (exit code 130).
// Children run in process groups of their own, so a Ctrl+C of the terminal does not reach them directly.
void HLLoadStopChildrenOnSignal();
// True after such a signal.
bool HLLoadInterrupted();

// What a running process's threads have used so far: their time on a processor and how often they gave it up
// (waiting for something: voluntary) or had it taken (involuntary). Invalid when the process cannot be read.
struct THLLoadProcessUse {
    double CpuSeconds = 0;
    long long VoluntarySwitches = 0;
    long long InvoluntarySwitches = 0;
    int Threads = 0;
    bool Valid = false;
};
THLLoadProcessUse HLLoadProcessUse(int pid);
// What the process used between two readings (the threads: the later reading's).
THLLoadProcessUse HLLoadProcessUseSince(const THLLoadProcessUse& now, const THLLoadProcessUse& before);
// What the server processes of the PostgreSQL server on this computer that listens on the port use together (the
// children of its main process: a process per session and the server's helpers; its threads count the processes).
// A process that ends between two readings drops out of the later one. Invalid when no such server is found.
THLLoadProcessUse HLLoadPostgresUse(int port);
// The same of the database server of the kind that the tests' settings name: PostgreSQL's of HL_TEST_PG_PORT;
// invalid for the other kinds.
THLLoadProcessUse HLLoadDatabaseUse(THLDBKind kind);

// The text of the file; empty when it cannot be read.
std::string HLLoadReadFile(const std::string& fileName);

} // namespace hl::loadbench
