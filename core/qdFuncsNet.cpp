#include "core/qdFuncsNet.h"

#include "core/HLCurl.h"
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsSystem.h"
#include "platform/HLServiceManager.h"

#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <filesystem>
#include <thread>

namespace hl {

namespace {

using Steady = std::chrono::steady_clock;

bool IsThisMachine(const std::string& machine) {
    if (machine.empty() || machine == "." || SameText(machine, "localhost")) return true;
    std::string name = machine;
    while (!name.empty() && name[0] == '\\') name.erase(0, 1); // "\\host"
    const std::string host = GetComputer();
    if (host.empty()) return false;
    return SameText(name, host) || SameText(name, host.substr(0, host.find('.')));
}

using CurlHandle = THLCurlHandle;

// Common options: the user agent, no cached copy, redirects within http and https.
void PrepareRequest(CurlHandle& curl, const std::string& url, const std::string& agent) {
    curl_easy_setopt(curl.handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.handle, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl.handle, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl_easy_setopt(curl.handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.handle, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl.handle, CURLOPT_NOSIGNAL, 1L);
    curl.headers = curl_slist_append(curl.headers, "Cache-Control: no-cache");
    curl.headers = curl_slist_append(curl.headers, "Pragma: no-cache");
    curl_easy_setopt(curl.handle, CURLOPT_HTTPHEADER, curl.headers);
}

struct DownloadState {
    CURL* handle = nullptr;
    std::string target;
    std::FILE* file = nullptr;
    bool fileFailed = false;
    bool canceled = false;
    bool sizeKnown = false;
    std::int64_t length = 0;
    std::int64_t position = 0;
    IHLDownloadProgress* progress = nullptr;
};

bool OpenTarget(DownloadState& s) {
    if (s.file || s.fileFailed) return s.file != nullptr;
    s.file = std::fopen(s.target.c_str(), "wb");
    if (!s.file) s.fileFailed = true;
    return s.file != nullptr;
}

// The content length of the reply head becomes the maximum (0 when the reply names none).
void TakeLength(DownloadState& s) {
    if (s.sizeKnown) return;
    s.sizeKnown = true;
    curl_off_t length = -1;
    if (curl_easy_getinfo(s.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
        s.length = length;
    if (s.progress) s.progress->SetMax(s.length);
}

std::size_t DownloadWrite(char* data, std::size_t size, std::size_t count, void* user) {
    auto& s = *static_cast<DownloadState*>(user);
    const std::size_t bytes = size * count;
    TakeLength(s);
    if (!OpenTarget(s)) return 0;
    if (bytes > 0 && std::fwrite(data, 1, bytes, s.file) != bytes) {
        s.fileFailed = true;
        return 0;
    }
    s.position += static_cast<std::int64_t>(bytes);
    if (s.progress) {
        s.progress->SetText2("Übertrage Daten" +
                             Format(" %s / %s", FormatByteSize(s.position), FormatByteSize(s.length)));
        s.progress->SetPosition(s.position);
        if (s.progress->Canceled()) {
            s.canceled = true;
            return 0;
        }
    }
    return bytes;
}

int DownloadTick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& s = *static_cast<DownloadState*>(user);
    if (s.progress && s.progress->Canceled()) {
        s.canceled = true;
        return 1;
    }
    return 0;
}

std::size_t CollectText(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

} // namespace

// --- services --------------------------------------------------------------------------------------------

bool ServiceStart(const std::string& machine, const std::string& service, int timeoutSeconds) {
    if (!IsThisMachine(machine))
        throw Exception(Format("Der Dienststeuerungs-Manager auf \"%s\" kann nicht geöffnet werden.", machine));
    if (timeoutSeconds < 0) timeoutSeconds = 0;
    if (timeoutSeconds > 3599) timeoutSeconds = 3599;
    const auto deadline = Steady::now() + std::chrono::seconds(timeoutSeconds);
    IHLServiceManager& manager = HLServiceManager();

    THLServiceStatus status = manager.Query(service);
    if (!status.Ok) throw Exception(status.Error);
    if (status.State == THLServiceState::Running) return true;
    const THLServiceResult started = manager.Start(service);
    if (!started.Ok) throw Exception(started.Error);
    for (;;) {
        status = manager.Query(service);
        if (!status.Ok) throw Exception(status.Error);
        if (status.State != THLServiceState::StartPending) return status.State == THLServiceState::Running;
        std::this_thread::sleep_for(std::chrono::milliseconds(status.WaitHintMs));
        if (Steady::now() > deadline) return false;
    }
}

bool ServiceStop(const std::string& machine, const std::string& service, int maxWaitMs) {
    try {
        if (!IsThisMachine(machine) || !HLIsValidServiceName(service)) return false;
        IHLServiceManager& manager = HLServiceManager();
        const auto deadline = Steady::now() + std::chrono::milliseconds(maxWaitMs < 0 ? 0 : maxWaitMs);
        THLServiceStatus status = manager.Query(service);
        if (!status.Ok) return false;
        if (status.State == THLServiceState::Stopped) return true;
        manager.Stop(service);
        THLServiceState last = status.State;
        for (;;) {
            status = manager.Query(service);
            if (!status.Ok) break;
            last = status.State;
            if (last == THLServiceState::Stopped || Steady::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(status.WaitHintMs));
        }
        return last == THLServiceState::Stopped;
    } catch (...) {
        return false;
    }
}

// --- folders that may not answer -------------------------------------------------------------------------

void TNetDirThread::Execute() {
    try {
        FResult = std::filesystem::is_directory(FDirname);
    } catch (const std::exception& e) {
        FErr = e.what();
        FErrclass = std::current_exception();
    } catch (...) {
        FErr = "unknown error";
        FErrclass = std::current_exception();
    }
}

TTestResult TNetDirThread::TestForDir(const std::string& folder, int timeoutMs) {
    FDirname = folder;
    std::shared_ptr<TNetDirThread> self = shared_from_this();
    std::thread([self] {
        self->Execute();
        {
            std::lock_guard lock(self->fLock);
            self->fFinished = true;
        }
        self->fDone.notify_all();
    }).detach();
    std::unique_lock lock(fLock);
    if (!fDone.wait_for(lock, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs), [this] { return fFinished; }))
        return trTimeout;
    if (FErrclass) std::rethrow_exception(FErrclass);
    return FResult ? trDirectoryExists : trNoDirectory;
}

bool NetDirectoryExists(const std::string& folder, int timeoutMs) {
    if (folder.empty() || timeoutMs <= 0) return false;
    return TNetDirThread::Create()->TestForDir(folder, timeoutMs) == trDirectoryExists;
}

// --- downloads ---------------------------------------------------------------------------------------------

bool DownloadFile(const std::string& url, const std::string& targetFile, const std::string& caption,
                  IHLDownloadProgress* progress) {
    const std::string fileName = std::filesystem::path(targetFile).filename().string();
    if (progress) {
        progress->SetCaption(caption.empty() ? "Dateidownload" : caption);
        progress->SetText("Datei wird heruntergeladen: " + fileName);
        progress->SetText2("Stelle Verbindung her ...");
    }
    bool ok = false;
    DownloadState state;
    try {
        CurlHandle curl;
        if (curl.handle && !targetFile.empty()) {
            state.handle = curl.handle;
            state.target = targetFile;
            state.progress = progress;
            PrepareRequest(curl, url, std::filesystem::path(GetProgramFileName()).filename().string());
            curl_easy_setopt(curl.handle, CURLOPT_FAILONERROR, 1L);
            curl_easy_setopt(curl.handle, CURLOPT_WRITEFUNCTION, DownloadWrite);
            curl_easy_setopt(curl.handle, CURLOPT_WRITEDATA, &state);
            curl_easy_setopt(curl.handle, CURLOPT_XFERINFOFUNCTION, DownloadTick);
            curl_easy_setopt(curl.handle, CURLOPT_XFERINFODATA, &state);
            curl_easy_setopt(curl.handle, CURLOPT_NOPROGRESS, 0L);
            const CURLcode rc = curl_easy_perform(curl.handle);
            // An empty body still gives the (empty) file.
            if (rc == CURLE_OK) TakeLength(state);
            ok = rc == CURLE_OK && !state.canceled && OpenTarget(state);
            if (state.file && std::fclose(state.file) != 0) ok = false;
            state.file = nullptr;
        }
    } catch (...) {
        if (state.file) std::fclose(state.file);
        state.file = nullptr;
        ok = false;
    }
    if (progress) progress->SetText("Verbindung wird geschlossen ...");
    return ok;
}

bool HttpGetText(const std::string& url, std::string& text) {
    text.clear();
    CurlHandle curl;
    if (!curl.handle) return false;
    PrepareRequest(curl, url, "InetURL:/1.0");
    curl_easy_setopt(curl.handle, CURLOPT_WRITEFUNCTION, CollectText);
    curl_easy_setopt(curl.handle, CURLOPT_WRITEDATA, &text);
    return curl_easy_perform(curl.handle) == CURLE_OK;
}

} // namespace hl
