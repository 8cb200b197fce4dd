#pragma once
// systemctl as a script for the control program's tests: every call is kept and succeeds; "show" answers
// showOutput.
#include "platform/HLServiceManager.h"

#include <string>
#include <vector>

namespace hl::test {

inline THLProcessRunner ScriptedSystemctl(std::vector<std::vector<std::string>>& calls,
                                          const std::string& showOutput = {}) {
    return [&calls, showOutput](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        THLProcessResult run;
        run.Started = run.Finished = true;
        run.ExitCode = 0;
        if (argv.size() > 1 && argv[1] == "show") run.Output = showOutput;
        return run;
    };
}

} // namespace hl::test
