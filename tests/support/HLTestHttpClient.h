#pragma once
// A libcurl client for tests that talk to a real server over loopback: one call (method, URL, headers, body, basic
// login, the trusted root certificate, a client certificate) and its reply (transport code, status, status line,
// headers, body, time taken). A client keeps its handle, so that a second call reuses the open connection when the
// server kept it alive; it counts the calls and the new connections it made.
#include "core/HLCurl.h"
#include "core/HLNameMap.h"

#include <curl/curl.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hl::test {

struct THttpCall {
    THttpCall() = default;
    THttpCall(std::string method, std::string url, std::optional<std::string> body = std::nullopt,
              std::vector<std::string> headers = {}, std::string caFile = {})
        : Method(std::move(method)), Url(std::move(url)), Body(std::move(body)), Headers(std::move(headers)),
          CAFile(std::move(caFile)) {}

    std::string Method = "GET";
    std::string Url;
    std::optional<std::string> Body;
    std::vector<std::string> Headers;
    // For HTTPS: the only root certificate the client trusts.
    std::string CAFile;
    // A client certificate and its key (PEM).
    std::string ClientCertificate;
    std::string ClientKey;
    // Basic login, sent when either is set.
    std::string User;
    std::string Password;
};

struct THttpReply {
    CURLcode Code = CURLE_OK;
    long Status = 0;
    std::string StatusLine;
    std::multimap<std::string, std::string, THLNameLess> Headers;
    std::string Body;
    double Seconds = 0; // from the start of the request to the end of the reply

    // The value of the header (the first of that name), empty when the reply has none.
    std::string Header(const std::string& name) const {
        const auto found = Headers.find(name);
        return found == Headers.end() ? std::string() : found->second;
    }
};

class THttpClient {
public:
    explicit THttpClient(long timeoutSeconds = 60) : fTimeoutSeconds(timeoutSeconds) {}
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    THttpReply Perform(const THttpCall& call) {
        THttpReply reply;
        CURL* const curl = fTransfer.handle;
        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, call.Url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, fTimeoutSeconds);
        if (call.Method == "HEAD")
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        else if (call.Method != "GET" || call.Body)
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, call.Method.c_str());
        if (call.Body) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.Body->data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.Body->size()));
        }
        if (!call.User.empty() || !call.Password.empty()) {
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
            curl_easy_setopt(curl, CURLOPT_USERNAME, call.User.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, call.Password.c_str());
        }
        curl_slist* headers = nullptr;
        for (const std::string& header : call.Headers) headers = curl_slist_append(headers, header.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (!call.CAFile.empty()) {
            curl_easy_setopt(curl, CURLOPT_CAINFO, call.CAFile.c_str());
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        }
        if (!call.ClientCertificate.empty()) {
            curl_easy_setopt(curl, CURLOPT_SSLCERT, call.ClientCertificate.c_str());
            curl_easy_setopt(curl, CURLOPT_SSLKEY, call.ClientKey.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &THttpClient::OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &THttpClient::OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply);
        reply.Code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.Status);
        curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME, &reply.Seconds);
        long connects = 0;
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connects);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
        curl_slist_free_all(headers);
        Connects += connects;
        ++Requests;
        return reply;
    }

    long Connects = 0; // new connections made
    long Requests = 0;

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* target) {
        static_cast<THttpReply*>(target)->Body.append(data, size * count);
        return size * count;
    }
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* target) {
        auto* reply = static_cast<THttpReply*>(target);
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line (after "100 Continue" too): the headers start again.
            reply->StatusLine = line;
            reply->Headers.clear();
        } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            reply->Headers.emplace(line.substr(0, colon), value);
        }
        return size * count;
    }

    THLCurlHandle fTransfer;
    long fTimeoutSeconds;
};

// One call on a client of its own.
inline THttpReply HttpPerform(const THttpCall& call, long timeoutSeconds = 60) {
    THttpClient client(timeoutSeconds);
    return client.Perform(call);
}

} // namespace hl::test
