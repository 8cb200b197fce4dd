#pragma once
// A small HTTP/1.1 client for the driver's own calls to the servers it starts (waiting for them, the login,
// fetching the reply the static server is to serve): one request per connection over loopback.
#include <string>
#include <vector>

namespace hl::loadbench {

struct THLLoadHttpAnswer {
    int Status = 0; // 0: no answer (no connection, no complete reply)
    std::string ContentType;
    std::string Body;
};

// Sends the request to 127.0.0.1:port and reads the reply (by its Content-Length, else until the server closes).
// headers are complete lines without the line end ("LoginToken: ...").
THLLoadHttpAnswer HLLoadHttpRequest(int port, const std::string& method, const std::string& target,
                                    const std::vector<std::string>& headers = {},
                                    const std::string& body = std::string(), double timeoutSeconds = 10);

// A free TCP port of 127.0.0.1 (bound and released again; the caller binds it soon after).
int HLLoadFreePort();

} // namespace hl::loadbench
