#pragma once
// One libcurl transfer handle with its header list, freed together; the library's global set-up runs once before
// the first handle (thread-safe). Every caller sets its own options on `handle`.
#include <curl/curl.h>

#include <mutex>
#include <string>

namespace hl {

inline void HLEnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct THLCurlHandle {
    CURL* handle;
    curl_slist* headers = nullptr;
    THLCurlHandle() : handle((HLEnsureCurl(), curl_easy_init())) {}
    ~THLCurlHandle() {
        if (headers) curl_slist_free_all(headers);
        if (handle) curl_easy_cleanup(handle);
    }
    THLCurlHandle(const THLCurlHandle&) = delete;
    THLCurlHandle& operator=(const THLCurlHandle&) = delete;
    void AddHeader(const std::string& line) { headers = curl_slist_append(headers, line.c_str()); }
};

} // namespace hl
