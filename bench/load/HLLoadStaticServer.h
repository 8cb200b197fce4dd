#pragma once
// The static baseline: a static file server from a temporary prefix with a configuration of its own on a free
// loopback port, serving one reply body with its content type at one path, keep-alive without limit, no logs.
#include "bench/load/HLLoadProcess.h"

#include <string>

namespace hl::loadbench {

class THLLoadStaticServer {
public:
    // prefix: the folder to make (removed by the caller). Raises std::runtime_error when the server does not start.
    THLLoadStaticServer(const std::string& prefix, const std::string& path, const std::string& contentType,
                        const std::string& body, int workers);
    ~THLLoadStaticServer();
    THLLoadStaticServer(const THLLoadStaticServer&) = delete;
    THLLoadStaticServer& operator=(const THLLoadStaticServer&) = delete;

    int Port() const { return fPort; }
    int Workers() const { return fWorkers; }
    void Stop();

private:
    THLLoadProcess fProcess;
    int fPort = 0;
    int fWorkers = 1;
};

} // namespace hl::loadbench
