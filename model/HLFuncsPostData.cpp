// HTTP form post and Base64 wrappers.
#include "model/HLFuncsPostData.h"

#include "core/HLCurl.h"
#include "core/HLFuncsLog.h"
#include "core/HLRunTime.h"
#include "core/HLURLCodec.h"
#include "core/qdFuncsLog.h"
#include "model/HLObjectMapping.h"

#include <utility>

namespace hl {

namespace {

// A field of the line as the trimmed-field split gives it: trimmed, one pair of enclosing quotes removed.
std::string TrimmedField(std::string text) {
    text = Trim(text);
    if (text.size() >= 2 &&
        ((text.front() == '"' && text.back() == '"') || (text.front() == '\'' && text.back() == '\'')))
        text = text.substr(1, text.size() - 2);
    return text;
}

// Name and value of a parameter line: the first and second field of the line split at its equals signs.
std::pair<std::string, std::string> SplitParamLine(const std::string& line) {
    const std::size_t eq = line.find('=');
    std::string value;
    if (eq != std::string::npos) {
        const std::string rest = line.substr(eq + 1);
        value = TrimmedField(rest.substr(0, rest.find_first_of("=\r\n")));
    }
    return {TrimmedField(line.substr(0, eq)), value};
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

} // namespace

std::string HLUrlEncodeFormValue(const std::string& value) {
    return HLPercentEncode(value, "@!$'()*-._", true);
}

std::string HLPostDataBody(const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& line : lines) {
        const auto [name, value] = SplitParamLine(line);
        if (name.empty()) continue;
        if (!body.empty()) body += '&';
        body += HLUrlEncodeFormValue(name) + "=" + HLUrlEncodeFormValue(value);
    }
    return body;
}

namespace {

// The URL with the parameters appended as its query, for the error text only.
std::string PostDataQueryUrl(const std::string& url, const std::vector<std::string>& lines) {
    std::string query;
    for (const std::string& line : lines) {
        const auto [name, value] = SplitParamLine(line);
        if (name.empty()) continue;
        query += (query.empty() ? "" : "&") + name + "=" + HLUrlEncodeFormValue(value);
    }
    if (query.empty()) return url;
    return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

} // namespace

void HLSendPostDataId(const std::string& url, const std::vector<std::string>& lines, bool, std::string& reply) {
    reply.clear();
    THLCurlHandle curl;
    if (!curl.handle) return;
    const std::string body = HLPostDataBody(lines);
    std::string received;
    curl.AddHeader("Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl.handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.handle, CURLOPT_POST, 1L);
    curl_easy_setopt(curl.handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl.handle, CURLOPT_HTTPHEADER, curl.headers);
    curl_easy_setopt(curl.handle, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(curl.handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.handle, CURLOPT_LOW_SPEED_TIME, 5L);
    curl_easy_setopt(curl.handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.handle, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl.handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.handle, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.handle, CURLOPT_WRITEDATA, &received);
    HLLog(Format("HTTP.Post(%s, aParams) - START", url));
    const CURLcode result = curl_easy_perform(curl.handle);
    HLLog(Format("HTTP.Post(%s, aParams) - END", url));
    long status = 0;
    curl_easy_getinfo(curl.handle, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK || status >= 400) {
        // An error status is a failed post: its body is an error page, not the script's reply.
        DebugOutput("Fehler bei der Http-Übertragung: " +
                    std::string(result != CURLE_OK ? curl_easy_strerror(result) : "HTTP " + std::to_string(status)) +
                    "\r\n" + PostDataQueryUrl(url, lines));
        return;
    }
    reply = received;
}

void HLSendPostData(const std::string& url, const std::vector<std::string>& lines, bool silent, std::string& reply) {
    HLLog("HLSendPostData - START", HLLogModeBlockStart);
    HLSendPostDataId(url, lines, silent, reply);
    HLLog("HLSendPostData - END", HLLogModeBlockEnd);
}

std::string HLEncodeBase64(const std::string& text) {
    const std::string plain = HLBase64Encode(text);
    std::string out;
    for (std::size_t i = 0; i < plain.size(); i += 76) {
        if (i > 0) out += "\r\n";
        out += plain.substr(i, 76);
    }
    return out;
}

std::string HLDecodeBase64(const std::string& text) {
    std::string bytes;
    return HLBase64Decode(text, bytes) ? bytes : std::string();
}

} // namespace hl
