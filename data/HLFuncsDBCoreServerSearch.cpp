/*
 * Collects what a Microsoft SQL Server login can offer: server instances that answer a network
 * broadcast, and ODBC drivers registered on this machine. Both searches keep the input apart from
 * the parsing, so the parsers work on any given text. The server search appends to the caller's
 * list without clearing it. A socket or driver file that cannot be opened raises no error and just
 * yields no names.
 */
#include "data/HLFuncsDBCoreServers.h"

#include "core/HLRunTime.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace hl {

// Fields alternate between a name and its value, and ";;" closes a record.
// "ServerName;PC1;InstanceName;X;;" adds "PC1\X"; with the default instance MSSQLSERVER, or none,
// it adds "PC1". A name already listed is not added twice.
void HLDBAddSQLBrowserReply(std::vector<std::string>& list, std::string_view reply) {
    std::vector<std::string> fields;
    std::string field;
    const auto take = [&] {
        std::string host, instance;
        for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
            if (SameText(fields[i], "ServerName")) host = fields[i + 1];
            if (SameText(fields[i], "InstanceName")) instance = fields[i + 1];
        }
        fields.clear();
        if (host.empty()) return;
        const std::string name = instance.empty() || SameText(instance, "MSSQLSERVER") ? host : host + "\\" + instance;
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    };
    for (std::size_t i = 0; i < reply.size(); ++i) {
        const char ch = reply[i];
        if (ch != ';') {
            field += ch;
            continue;
        }
        fields.push_back(field);
        field.clear();
        if (i + 1 < reply.size() && reply[i + 1] == ';') { // the end of one instance's record
            take();
            ++i;
        }
    }
    // The last record may lack its closing ";;". After a closed one there are no fields left, and
    // this take() adds nothing.
    if (!field.empty()) fields.push_back(field);
    take();
}

std::vector<std::string> HLDBMSSQLODBCDriversOf(const std::string& odbcinstText) {
    std::vector<std::string> drivers;
    std::istringstream lines(odbcinstText);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.size() < 3 || line.front() != '[' || line.back() != ']') continue;
        const std::string name = Trim(line.substr(1, line.size() - 2));
        if (ContainsText(name, "SQL Server")) drivers.push_back(name);
    }
    return drivers;
}

std::vector<std::string> HLDBMSSQLODBCDrivers() {
    const char* folder = std::getenv("ODBCSYSINI");
    // A missing file leaves the text, and so the list, empty.
    std::ifstream file(std::string(folder && *folder ? folder : "/etc") + "/odbcinst.ini");
    std::stringstream text;
    text << file.rdbuf();
    return HLDBMSSQLODBCDriversOf(text.str());
}

void HLDBListMSSQLServers(std::vector<std::string>& list, int waitMilliseconds) {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return;
    // Without this option the system refuses to send to the broadcast address.
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(1434);
    to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    const unsigned char query = 0x02; // every instance of every server
    if (::sendto(s, &query, 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 1) {
        char buffer[65536];
        pollfd wait{s, POLLIN, 0};
        // The wait starts anew after each datagram, so the search ends once no reply has come for
        // that long, not after a fixed total time.
        while (::poll(&wait, 1, waitMilliseconds) > 0) {
            const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
            // The reply: 0x05, its length (two bytes), then the records.
            if (n > 3 && static_cast<unsigned char>(buffer[0]) == 0x05)
                HLDBAddSQLBrowserReply(list, std::string_view(buffer + 3, static_cast<std::size_t>(n - 3)));
        }
    }
    ::close(s);
}

} // namespace hl
