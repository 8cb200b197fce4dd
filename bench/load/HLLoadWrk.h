#pragma once
// One load run of the HTTP load generator: a script, a connection count and a duration against one loopback
// port; the figures come from a line the script's done() writes.
#include "bench/load/HLLoadProcess.h"

#include <string>

namespace hl::loadbench {

struct THLLoadFigures {
    long long Requests = 0;
    double Seconds = 0;
    double RequestsPerSecond = 0;
    double P50Ms = 0;
    double P99Ms = 0;
    long long Errors = 0;    // connect, read, write and timeout failures
    long long BadStatus = 0; // answers outside 200-399
    bool Valid = false;
    // The runs of statements from this process: what the database server's processes used meanwhile (invalid
    // where they are not read).
    THLLoadProcessUse DatabaseUse;
};

struct THLLoadRun {
    int Port = 0;
    int Connections = 16;
    int Threads = 4;
    int Seconds = 5;
    std::string Script; // the Lua text (without done(), which is added)
    std::string Folder; // where the script and the output go
    std::string Name;   // file name part
};

// Runs the load generator; raises std::runtime_error when it fails or writes no figures.
THLLoadFigures HLLoadRunWrk(const THLLoadRun& run);

// One second of the script on one connection: the status, size and beginning of its first answer (the check
// that a case asks what it means to before it is measured).
std::string HLLoadProbeWrk(const THLLoadRun& run);

} // namespace hl::loadbench
