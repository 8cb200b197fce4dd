#pragma once
// The statements per request of the REST cases, counted by the database core: the REST server's request pipeline
// in this process, on a copy of the service program's settings (but its own port) and the same database, answers a
// case's sample requests one at a time, and the core's statement count before and after each gives what one
// request cost. The requests run a few times first, so that what the server keeps after a first use is in place as
// under load.
#include <functional>
#include <memory>
#include <string>

namespace hl::loadbench {

// One request of a case; n numbers the samples (a create makes a new record each time).
struct THLLoadSample {
    std::string Method = "GET";
    std::string Path;
    std::string Body;
};

class THLLoadStatementCounter {
public:
    // A server in this process below folder on the database of the parameter text, as the service program is set
    // up (login tokens, pooled request connections, no request log); login gives the token of the benchmark's
    // user from the server on the port.
    THLLoadStatementCounter(const std::string& folder, const std::string& dbParams,
                            const std::function<std::string(int port)>& login);
    ~THLLoadStatementCounter();
    THLLoadStatementCounter(const THLLoadStatementCounter&) = delete;
    THLLoadStatementCounter& operator=(const THLLoadStatementCounter&) = delete;

    // The mean statements per request over the counted samples; raises std::runtime_error when a sample fails.
    double PerRequest(const std::function<THLLoadSample(int n)>& sample, int warmUps = 3, int counted = 10);

private:
    struct TImpl;
    std::unique_ptr<TImpl> fImpl;
};

} // namespace hl::loadbench
