#pragma once
// Starting another program from an argument vector (fork and exec, never through a shell).
#include <string>
#include <vector>

namespace hl {

struct THLProcessResult {
    bool Started = false;  // the program could be executed
    bool Finished = false; // it ended within the wait
    int ExitCode = -1;     // exit status; 128 + signal number when a signal ended it
    int SystemError = 0;   // errno of a failed start
    std::string Output;    // standard output (only when captured)
    std::string ErrorOutput;
};

enum class THLProcessOutput {
    Inherit, // the child writes to this process's standard output and error
    Capture, // both are read into the result
    Discard  // both go to /dev/null
};

// Runs argv[0] (looked up in PATH when it holds no slash) with the given arguments. The child reads
// /dev/null and inherits no descriptor beyond 0, 1 and 2. Waits up to timeoutMs (below 0: without limit);
// a program still running then is left alone (it is reaped in the background) and Finished stays false.
THLProcessResult HLRunProcess(const std::vector<std::string>& argv, int timeoutMs,
                              THLProcessOutput output = THLProcessOutput::Capture);

} // namespace hl
