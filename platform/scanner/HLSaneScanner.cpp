// The scanner access over SANE: each call starts the library and ends it again, so that a scanner plugged in
// meanwhile is found and nothing stays open between scans. The library is not made for several threads at once:
// the calls are serialised.
#include "platform/scanner/HLSaneFrames.h"

#include <sane/sane.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

namespace hl {

namespace {

std::mutex& SaneMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string StatusText(SANE_Status status) {
    const char* text = sane_strstatus(status);
    return text ? text : "SANE status " + std::to_string(static_cast<int>(status));
}

// The C library loads its unwinder (through the dynamic loader, under the loader's lock) at the first thread
// exit of the process. A backend's reader thread ends with such an exit and is cancelled asynchronously when the
// scan is cancelled; cancelled while it loads the unwinder, it leaves the loader locked, and the library's end
// (which unloads the backends) waits for ever. One thread that exits before the first session has the unwinder
// loaded for every later exit.
void* ExitAtOnce(void*) {
    pthread_exit(nullptr);
}

void LoadTheThreadExitUnwinder() {
    static std::once_flag once;
    std::call_once(once, [] {
        pthread_t thread;
        if (pthread_create(&thread, nullptr, ExitAtOnce, nullptr) == 0) pthread_join(thread, nullptr);
    });
}

// The library started for the lifetime of the object.
class TSaneSession {
public:
    TSaneSession() {
        LoadTheThreadExitUnwinder();
        SANE_Int version = 0;
        fStatus = sane_init(&version, nullptr);
    }
    ~TSaneSession() {
        if (Ok()) sane_exit();
    }
    TSaneSession(const TSaneSession&) = delete;
    TSaneSession& operator=(const TSaneSession&) = delete;
    bool Ok() const { return fStatus == SANE_STATUS_GOOD; }
    SANE_Status Status() const { return fStatus; }

private:
    SANE_Status fStatus;
};

// An open scanner, its scan cancelled (which also ends a completed one) and closed at the end.
class TSaneDevice {
public:
    explicit TSaneDevice(const std::string& name) { fStatus = sane_open(name.c_str(), &fHandle); }
    ~TSaneDevice() {
        if (fStatus != SANE_STATUS_GOOD) return;
        sane_cancel(fHandle);
        sane_close(fHandle);
    }
    TSaneDevice(const TSaneDevice&) = delete;
    TSaneDevice& operator=(const TSaneDevice&) = delete;
    bool Ok() const { return fStatus == SANE_STATUS_GOOD; }
    SANE_Status Status() const { return fStatus; }
    SANE_Handle Handle() const { return fHandle; }

private:
    SANE_Handle fHandle = nullptr;
    SANE_Status fStatus;
};

// More than this is no page of a document (about 16000 by 16000 pixels in colour).
constexpr std::size_t kMaxFrameBytes = std::size_t{768} << 20;

// The bytes of one frame until its end. A scanner that keeps answering without data is given up on.
bool ReadFrame(const THLSaneCalls& calls, std::string& bytes, std::string& error) {
    std::vector<SANE_Byte> buffer(64 * 1024);
    for (int empty = 0;;) {
        SANE_Int length = 0;
        const SANE_Status status = calls.Read(buffer.data(), static_cast<SANE_Int>(buffer.size()), length);
        if (status == SANE_STATUS_EOF) return true;
        if (status != SANE_STATUS_GOOD) {
            error = StatusText(status);
            return false;
        }
        if (length <= 0 || static_cast<std::size_t>(length) > buffer.size()) {
            if (++empty >= kHLSaneMaxEmptyReads) {
                calls.Cancel();
                error = "Der Scanner liefert keine Daten.";
                return false;
            }
            calls.Pause();
            continue;
        }
        empty = 0;
        bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
        if (bytes.size() > kMaxFrameBytes) {
            error = "Das eingescannte Bild ist zu groß.";
            return false;
        }
    }
}

// One sample of a line as 8 bits: depth 1 packs the samples from the high bit on, depth 16 holds them in the
// machine's byte order.
int Sample(const unsigned char* line, int index, int depth) {
    switch (depth) {
    case 1:
        return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 16: {
        std::uint16_t value = 0;
        std::memcpy(&value, line + 2 * static_cast<std::size_t>(index), sizeof value);
        return value >> 8;
    }
    default:
        return line[index];
    }
}

// A frame's samples into the page: every sample of a grey or RGB frame, or one colour of a three-pass scan.
void PutFrame(const SANE_Parameters& p, const std::string& bytes, int lines, THLScannedPage& page) {
    const int samples = p.format == SANE_FRAME_RGB ? 3 : 1;
    const int colour = p.format == SANE_FRAME_GREEN ? 1 : p.format == SANE_FRAME_BLUE ? 2 : 0;
    // A grey bit set is black; a colour bit is that colour at full strength.
    const bool invert = p.depth == 1 && p.format == SANE_FRAME_GRAY;
    for (int y = 0; y < lines; ++y) {
        const auto* line = reinterpret_cast<const unsigned char*>(bytes.data()) +
                           static_cast<std::size_t>(y) * static_cast<std::size_t>(p.bytes_per_line);
        char* out = page.Pixels.data() + static_cast<std::size_t>(y) * page.Width * page.Channels;
        for (int x = 0; x < page.Width; ++x)
            for (int s = 0; s < samples; ++s) {
                const int value = Sample(line, x * samples + s, p.depth);
                out[x * page.Channels + (samples == 3 ? s : colour)] = static_cast<char>(invert ? 255 - value : value);
            }
    }
}

bool Supported(const SANE_Parameters& p) {
    if (p.depth != 1 && p.depth != 8 && p.depth != 16) return false;
    const int samples = p.format == SANE_FRAME_RGB ? 3 : 1;
    const long long bits = static_cast<long long>(p.pixels_per_line) * samples * p.depth;
    return p.format <= SANE_FRAME_BLUE && p.pixels_per_line > 0 && p.bytes_per_line > 0 &&
           bits <= 8LL * p.bytes_per_line;
}

bool OneColour(const SANE_Parameters& p) {
    return p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE;
}

} // namespace

bool HLSaneReadPage(const THLSaneCalls& calls, THLScannedPage& page, std::string& error) {
    page = THLScannedPage();
    bool first = true;
    // One frame, or three of a three-pass scan.
    for (int frame = 0;; ++frame) {
        if (frame == 3) {
            error = "Das Bildformat des Scanners wird nicht unterstützt.";
            return false;
        }
        SANE_Status status = calls.Start();
        if (status != SANE_STATUS_GOOD) {
            error = StatusText(status);
            return false;
        }
        SANE_Parameters p{};
        status = calls.Parameters(p);
        if (status != SANE_STATUS_GOOD) {
            error = StatusText(status);
            return false;
        }
        // Only the colours of a three-colour page come in frames of their own, each into its channel of the page.
        const bool fits = first ? p.last_frame || OneColour(p)
                                : page.Channels == 3 && OneColour(p) && p.pixels_per_line == page.Width;
        if (!Supported(p) || !fits) {
            error = "Das Bildformat des Scanners wird nicht unterstützt.";
            return false;
        }
        std::string bytes;
        if (!ReadFrame(calls, bytes, error)) return false;
        // The lines that came in whole (a hand scanner tells no number of lines beforehand).
        int lines = static_cast<int>(bytes.size() / static_cast<std::size_t>(p.bytes_per_line));
        if (p.lines > 0 && p.lines < lines) lines = p.lines;
        if (first) {
            page.Width = p.pixels_per_line;
            page.Height = lines;
            page.Channels = p.format == SANE_FRAME_GRAY ? 1 : 3;
            page.Pixels.assign(static_cast<std::size_t>(page.Width) * page.Height * page.Channels, '\0');
            first = false;
        }
        if (lines > page.Height) lines = page.Height;
        PutFrame(p, bytes, lines, page);
        if (p.last_frame) break;
    }
    if (page.Empty()) {
        error = "Der Scanner hat kein Bild geliefert.";
        return false;
    }
    return true;
}

std::vector<THLScannerSource> THLSaneScanner::Sources() {
    const std::lock_guard lock(SaneMutex());
    std::vector<THLScannerSource> sources;
    const TSaneSession session;
    if (!session.Ok()) return sources;
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices) return sources;
    for (const SANE_Device** d = devices; *d; ++d) {
        if (!(*d)->name) continue;
        std::string description = (*d)->vendor ? (*d)->vendor : "";
        if ((*d)->model && *(*d)->model) description += (description.empty() ? "" : " ") + std::string((*d)->model);
        sources.push_back({(*d)->name, description.empty() ? (*d)->name : description});
    }
    return sources;
}

bool THLSaneScanner::Scan(const std::string& sourceName, THLScannedPage& page, std::string& error) {
    const std::lock_guard lock(SaneMutex());
    page = THLScannedPage();
    const TSaneSession session;
    if (!session.Ok()) {
        error = StatusText(session.Status());
        return false;
    }
    const TSaneDevice device(sourceName);
    if (!device.Ok()) {
        error = StatusText(device.Status());
        return false;
    }
    return HLSaneReadPage(THLSaneCalls(device.Handle()), page, error);
}

} // namespace hl
