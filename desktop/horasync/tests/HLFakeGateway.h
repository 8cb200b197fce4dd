/*
 * Runs a small HTTP server on a thread of its own, which the constructor starts and the destructor
 * ends. A test passes URL() to the code it checks, which first fetches the description with a GET
 * and then posts its control requests to the same port. The thread handles one connection after
 * another, with one request on each, and stores a control request before it answers. The stored
 * requests are shared with the test's thread under a lock, so Requests() may be called while the
 * server runs.
 */
#pragma once
// A fake internet gateway on loopback for the router port-mapping tests: it serves its device description with a
// WANIPConnection service and answers the control requests (or refuses them with UPnP error 718), keeping each
// request for the test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hl::test {

// An internet gateway with a WANIPConnection service; refuses its actions with UPnP error 718 when asked.
class TFakeGateway {
public:
    // Leaves the port at 0 so that the system picks a free one, and reads it back with
    // getsockname. The thread starts last, because Serve needs the listening socket and the port
    // for the description. Clients can connect as soon as the constructor returns.
    TFakeGateway(std::string name, bool refuse) : fName(std::move(name)), fRefuse(refuse) {
        fSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fSocket, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t length = sizeof a;
        getsockname(fSocket, reinterpret_cast<sockaddr*>(&a), &length);
        fPort = ntohs(a.sin_port);
        listen(fSocket, 8);
        fThread = std::thread([this] { Serve(); });
    }
    // Sets the flag first, then wakes the thread from its blocking accept by shutting the socket
    // down. The join is required: destroying a std::thread that is still joinable ends the
    // program.
    ~TFakeGateway() {
        fStop = true;
        shutdown(fSocket, SHUT_RDWR);
        close(fSocket);
        fThread.join();
    }
    // The path is for show: Serve answers every GET with the description, whatever it asks for.
    std::string URL() const { return "http://127.0.0.1:" + std::to_string(fPort) + "/rootDesc.xml"; }
    std::vector<std::string> Requests() {
        std::lock_guard lock(fLock);
        return fRequests;
    }

private:
    // Nests the devices as a client expects them, with the WANIPConnection service and its control
    // address in the innermost one. The name also forms the UDN, so two gateways need different
    // names. It is inserted as it is and must not contain XML markup.
    std::string Description() const {
        const std::string base = "http://127.0.0.1:" + std::to_string(fPort);
        return "<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\"><specVersion><major>1</major>"
               "<minor>0</minor></specVersion><device><deviceType>urn:schemas-upnp-org:device:"
               "InternetGatewayDevice:1</deviceType><friendlyName>" +
               fName + "</friendlyName><UDN>uuid:" + fName +
               "</UDN><deviceList><device><deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType>"
               "<serviceList><service><serviceType>urn:schemas-upnp-org:service:WANCommonInterfaceConfig:1"
               "</serviceType><serviceId>urn:upnp-org:serviceId:WANCommonIFC1</serviceId><controlURL>/ctl/CmnIfCfg"
               "</controlURL><eventSubURL>/evt/CmnIfCfg</eventSubURL><SCPDURL>/WANCfg.xml</SCPDURL></service>"
               "</serviceList><deviceList><device><deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1"
               "</deviceType><serviceList><service><serviceType>urn:schemas-upnp-org:service:WANIPConnection:1"
               "</serviceType><serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId><controlURL>/ctl/IPConn"
               "</controlURL><eventSubURL>/evt/IPConn</eventSubURL><SCPDURL>/WANIPCn.xml</SCPDURL></service>"
               "</serviceList></device></deviceList></device></deviceList><presentationURL>" +
               base + "/</presentationURL></device></root>";
    }
    // Knows two outcomes: 200 is sent as OK, every other status as an internal server error. The
    // length counts the bytes of the body, and the close header matches Serve, which closes after
    // each answer.
    static std::string Reply(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Internal Server Error") +
               "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    void Serve() {
        while (!fStop) {
            const int client = accept(fSocket, nullptr, nullptr);
            // The way out of the thread when the destructor shuts the socket down during the wait.
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            // A request may arrive in several pieces, so they are collected until the header and
            // the announced body are complete. If the client closes early, what has arrived is
            // handled as it is.
            for (;;) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
                const std::size_t head = request.find("\r\n\r\n");
                if (head == std::string::npos) continue;
                // Stays 0 without a length header, so a GET is complete at the blank line.
                std::size_t length = 0;
                // Two spellings of the header are recognised, each 15 characters long with its
                // colon. stoul skips the blank after it and stops at the line end.
                const std::size_t at = request.find("Content-Length:");
                if (at == std::string::npos) {
                    const std::size_t lower = request.find("CONTENT-LENGTH:");
                    if (lower != std::string::npos) length = std::stoul(request.substr(lower + 15));
                } else {
                    length = std::stoul(request.substr(at + 15));
                }
                // With the blank line found at 200 and a length of 300, the request is complete at
                // 200 + 4 + 300 = 504 bytes.
                if (request.size() >= head + 4 + length) break;
            }
            std::string reply;
            if (request.rfind("GET ", 0) == 0) {
                reply = Reply(200, Description());
            } else {
                {
                    // Stored before the answer goes out, so a test whose client has its answer
                    // finds the request in the list, even a refused one.
                    std::lock_guard lock(fLock);
                    fRequests.push_back(request);
                }
                // Whatever does not name AddPortMapping is answered as a deletion.
                const std::string action =
                    request.find("#AddPortMapping") != std::string::npos ? "AddPortMapping" : "DeletePortMapping";
                reply = fRefuse ? Reply(500, "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/"
                                             "soap/envelope/\"><s:Body><s:Fault><faultcode>s:Client</faultcode>"
                                             "<faultstring>UPnPError</faultstring><detail><UPnPError xmlns=\"urn:"
                                             "schemas-upnp-org:control-1-0\"><errorCode>718</errorCode>"
                                             "<errorDescription>ConflictInMappingEntry</errorDescription></UPnPError>"
                                             "</detail></s:Fault></s:Body></s:Envelope>")
                                : Reply(200, "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/"
                                             "soap/envelope/\"><s:Body><u:" +
                                                 action +
                                                 "Response xmlns:u=\"urn:schemas-upnp-org:service:"
                                                 "WANIPConnection:1\"/></s:Body></s:Envelope>");
            }
            // If the client has already hung up, MSG_NOSIGNAL turns the SIGPIPE that would end the
            // test program into a plain error.
            send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    std::string fName;
    bool fRefuse;
    int fSocket = -1;
    int fPort = 0;
    // Atomic because the destructor sets it on the test's thread while Serve reads it on its own.
    std::atomic<bool> fStop{false};
    std::mutex fLock;
    std::vector<std::string> fRequests;
    std::thread fThread;
};

} // namespace hl::test
