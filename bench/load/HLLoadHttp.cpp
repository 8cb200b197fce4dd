/*
 * Makes one blocking HTTP request over a fresh loopback connection and turns the raw bytes of the
 * reply into status, content type and body. The request asks the server to close the connection,
 * and after each chunk received the whole text so far goes through the parser again until it is
 * complete. Socket failures, timeouts and incomplete replies are not raised; they show as Status
 * 0. The port finder is separate and does raise.
 */
#include "bench/load/HLLoadHttp.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace hl::loadbench {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Owns one TCP descriptor, so that the early returns and the exception below cannot leak it.
// Creation may fail, which callers detect by a negative Fd().
class TSocket {
public:
    TSocket() : fFd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~TSocket() {
        if (fFd >= 0) close(fFd);
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    int Fd() const { return fFd; }

private:
    int fFd;
};

// False on timeout and on a poll error. An error or hang-up on the socket also counts as ready,
// and the send or recv that follows then reports it.
bool WaitFor(int fd, short events, int milliseconds) {
    pollfd p{fd, events, 0};
    return poll(&p, 1, milliseconds) == 1;
}

// Header names are case-insensitive, so they are compared in lower case. It converts ASCII letters
// only, whatever the locale.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Parses a complete reply in text; false while more bytes are needed (closed: the server has closed).
bool ParseReply(const std::string& text, bool closed, THLLoadHttpAnswer& answer) {
    const std::size_t headEnd = text.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    const std::string head = text.substr(0, headEnd);
    const std::size_t firstSpace = head.find(' ');
    if (firstSpace == std::string::npos) return false;
    // In "HTTP/1.1 200 OK" the first space is at 8, so atoi starts at "200" and stops at the next
    // blank.
    const int status = std::atoi(head.c_str() + firstSpace + 1);
    // -1 stands for a reply without Content-Length, whose body ends where the connection does.
    long long length = -1;
    std::string contentType;
    std::size_t lineStart = head.find("\r\n");
    while (lineStart != std::string::npos) {
        lineStart += 2;
        const std::size_t lineEnd = head.find("\r\n", lineStart);
        const std::string line =
            head.substr(lineStart, lineEnd == std::string::npos ? std::string::npos : lineEnd - lineStart);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const std::string name = Lower(line.substr(0, colon));
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(0, 1);
            if (name == "content-length") length = std::atoll(value.c_str());
            if (name == "content-type") contentType = value;
        }
        lineStart = lineEnd;
    }
    const std::size_t bodyStart = headEnd + 4;
    if (length >= 0) {
        // With the head ending at 34 and a length of 2, the body starts at 38 and the text must
        // hold 40 bytes.
        if (text.size() < bodyStart + static_cast<std::size_t>(length)) return false;
        answer.Body = text.substr(bodyStart, static_cast<std::size_t>(length));
    } else {
        if (!closed) return false;
        answer.Body = text.substr(bodyStart);
    }
    answer.Status = status;
    answer.ContentType = contentType;
    return true;
}

} // namespace

THLLoadHttpAnswer HLLoadHttpRequest(int port, const std::string& method, const std::string& target,
                                    const std::vector<std::string>& headers, const std::string& body,
                                    double timeoutSeconds) {
    THLLoadHttpAnswer answer;
    TSocket s;
    if (s.Fd() < 0) return answer;
    const sockaddr_in address = Loopback(port);
    if (connect(s.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return answer;
    std::string request =
        method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nConnection: close\r\n";
    for (const std::string& h : headers) request += h + "\r\n";
    // PUT and POST announce their length even for an empty body, so the server need not guess
    // whether one follows.
    if (!body.empty() || method == "PUT" || method == "POST")
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    // The limit applies to each single wait, so a reply that arrives in pieces may take longer in
    // total.
    const int waitMs = static_cast<int>(timeoutSeconds * 1000);
    for (std::size_t sent = 0; sent < request.size();) {
        if (!WaitFor(s.Fd(), POLLOUT, waitMs)) return answer;
        // send may take only a part, hence the loop. MSG_NOSIGNAL makes a connection closed by the
        // server an error here instead of a SIGPIPE that would end the driver.
        const ssize_t n = send(s.Fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return answer;
        sent += static_cast<std::size_t>(n);
    }
    std::string reply;
    char buffer[65536];
    for (;;) {
        if (!WaitFor(s.Fd(), POLLIN, waitMs)) return answer;
        const ssize_t n = recv(s.Fd(), buffer, sizeof buffer, 0);
        if (n < 0) return answer;
        if (n == 0) {
            ParseReply(reply, true, answer);
            return answer;
        }
        reply.append(buffer, static_cast<std::size_t>(n));
        if (ParseReply(reply, false, answer)) return answer;
    }
}

int HLLoadFreePort() {
    TSocket s;
    // Port 0 lets the kernel choose a free port at bind; getsockname then tells which one it was.
    sockaddr_in address = Loopback(0);
    if (s.Fd() < 0 || bind(s.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("no free loopback port");
    socklen_t size = sizeof address;
    getsockname(s.Fd(), reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

} // namespace hl::loadbench
