// Outlook message files read with libolecf: the compound file's property streams ("__substg1.0_<tag>") for the
// texts and the fixed-size property table ("__properties_version1.0") for importance, flags, times and size.
// A file whose header declares more than the file holds is refused before the library sees it; the library itself
// runs in a child process with a memory and time limit, which hands the streams back through a pipe, so that a
// damaged file can neither hold the program nor leave the library's leaks in it.
#include "platform/mail/HLMailStore.h"

#include "core/HLClock.h"

#include <glib.h>
#include <libolecf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <map>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hl {

namespace {

class TOle {
public:
    TOle() = default;
    ~TOle() {
        for (libolecf_item_t* item : fItems) libolecf_item_free(&item, nullptr);
        if (fFile) {
            libolecf_file_close(fFile, nullptr);
            libolecf_file_free(&fFile, nullptr);
        }
    }
    TOle(const TOle&) = delete;
    TOle& operator=(const TOle&) = delete;

    bool Open(const std::string& path, std::string& error) {
        libolecf_error_t* e = nullptr;
        if (libolecf_file_initialize(&fFile, &e) != 1 ||
            libolecf_file_open(fFile, path.c_str(), LIBOLECF_OPEN_READ, &e) != 1 ||
            libolecf_file_get_root_item(fFile, &fRoot, &e) != 1) {
            char text[512] = {};
            if (e) libolecf_error_sprint(e, text, sizeof(text));
            libolecf_error_free(&e);
            error = text;
            return false;
        }
        // the library may hand back warnings of an open that succeeded
        if (e) libolecf_error_free(&e);
        fItems.push_back(fRoot);
        return true;
    }

    // The bytes of the stream of that name directly below the root; none when it is missing.
    std::optional<std::string> Stream(const std::string& name) {
        libolecf_item_t* sub = nullptr;
        if (libolecf_item_get_sub_item_by_utf8_name(fRoot, reinterpret_cast<const std::uint8_t*>(name.data()),
                                                    name.size(), &sub, nullptr) != 1 ||
            !sub)
            return std::nullopt;
        fItems.push_back(sub);
        std::uint32_t size = 0;
        if (libolecf_item_get_size(sub, &size, nullptr) != 1) return std::nullopt;
        if (size > static_cast<std::uint32_t>(kHLMailMaxItemBytes)) return std::nullopt;
        std::string bytes(size, '\0');
        const ssize_t read =
            size == 0 ? 0
                      : libolecf_stream_read_buffer(sub, reinterpret_cast<std::uint8_t*>(bytes.data()), size, nullptr);
        if (read < 0) return std::nullopt;
        bytes.resize(static_cast<std::size_t>(read));
        return bytes;
    }

private:
    libolecf_file_t* fFile = nullptr;
    libolecf_item_t* fRoot = nullptr;
    std::vector<libolecf_item_t*> fItems;
};

std::uint64_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint64_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// FILETIME (100 ns since 1601) as local time cut to the minute; 0 for none.
TDateTime FromFileTime(std::uint64_t ticks) {
    if (ticks == 0) return 0;
    const auto unixSeconds = static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL;
    const TDateTime local = HLMailLocalTime(unixSeconds);
    return local == 0 ? 0 : std::floor(local * 1440.0 + 1e-7) / 1440.0;
}

const char kUnreadable[] = "Die Nachrichtendatei kann nicht gelesen werden: ";

// The names of the streams that the item is made of: each text property in its Unicode and its 8-bit form, and the
// property table.
const unsigned kTextIds[] = {0x0037, 0x1000, 0x1013, 0x0C1A, 0x0C1F, 0x0E04, 0x1035};
const char kPropertyTable[] = "__properties_version1.0";

std::string StreamName(unsigned id, bool wide) {
    char name[32];
    std::snprintf(name, sizeof(name), "__substg1.0_%04X%s", id, wide ? "001F" : "001E");
    return name;
}

std::vector<std::string> WantedStreams() {
    std::vector<std::string> names;
    for (const unsigned id : kTextIds) {
        names.push_back(StreamName(id, true));
        names.push_back(StreamName(id, false));
    }
    names.emplace_back(kPropertyTable);
    return names;
}

using TStreams = std::map<std::string, std::string>;

// A text property: the Unicode stream (type 001F) or the 8-bit one (001E, read as Latin-1 when not UTF-8).
std::string Text(const TStreams& streams, unsigned id) {
    if (const auto wide = streams.find(StreamName(id, true)); wide != streams.end()) {
        gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(wide->second.data()),
                                      static_cast<glong>(wide->second.size() / 2), nullptr, nullptr, nullptr);
        std::string out = utf8 ? utf8 : "";
        g_free(utf8);
        while (!out.empty() && out.back() == '\0') out.pop_back();
        return out;
    }
    if (const auto found = streams.find(StreamName(id, false)); found != streams.end()) {
        std::string narrow = found->second;
        while (!narrow.empty() && narrow.back() == '\0') narrow.pop_back();
        if (g_utf8_validate(narrow.data(), static_cast<gssize>(narrow.size()), nullptr)) return narrow;
        gchar* utf8 = g_convert(narrow.data(), static_cast<gssize>(narrow.size()), "UTF-8", "WINDOWS-1252", nullptr,
                                nullptr, nullptr);
        std::string out = utf8 ? utf8 : "";
        g_free(utf8);
        return out;
    }
    return std::string();
}

// --- the header check -------------------------------------------------------------------------------------------
// The compound file's header: sector size, and the counts and first sectors of the allocation table, its extension,
// the mini table and the directory. Each count and each sector number must fit into the file; empty when they do.
std::string HeaderRefusal(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "die Datei kann nicht geöffnet werden";
    const auto size = static_cast<std::uint64_t>(in.tellg());
    std::string head(512, '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (static_cast<std::size_t>(in.gcount()) < head.size()) return "die Datei ist zu kurz";
    if (head.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") != 0) return "die Datei ist keine Verbunddatei";
    const auto u16 = [&head](std::size_t at) { return static_cast<std::uint32_t>(Little(head, at, 2)); };
    const auto u32 = [&head](std::size_t at) { return static_cast<std::uint32_t>(Little(head, at, 4)); };
    if (u16(0x1C) != 0xFFFE) return "die Bytefolge im Kopf ist ungültig";
    const std::uint32_t shift = u16(0x1E), miniShift = u16(0x20);
    if ((shift != 9 && shift != 12) || miniShift == 0 || miniShift >= shift)
        return "die Sektorgröße im Kopf ist ungültig";
    const std::uint64_t sector = 1ull << shift;
    // the header fills sector -1; sector n begins at (n + 1) * sector
    const std::uint64_t sectors = size / sector > 0 ? (size + sector - 1) / sector - 1 : 0;
    constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF;
    const auto startFits = [sectors](std::uint32_t start, bool required) {
        if (!required && (start == kEnd || start == kFree)) return true;
        return start < sectors;
    };
    const std::uint32_t directorySectors = u32(0x28), fatSectors = u32(0x2C), miniFatSectors = u32(0x40),
                        extensionSectors = u32(0x48);
    if (directorySectors > sectors || fatSectors == 0 || fatSectors > sectors || miniFatSectors > sectors ||
        extensionSectors > sectors)
        return "die Sektorzahlen im Kopf übersteigen die Dateigröße";
    if (!startFits(u32(0x30), true) || !startFits(u32(0x3C), miniFatSectors > 0) ||
        !startFits(u32(0x44), extensionSectors > 0))
        return "ein Startsektor im Kopf liegt außerhalb der Datei";
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(fatSectors, 109); ++i)
        if (!startFits(u32(0x4C + 4 * i), true)) return "ein Sektor der Belegungstabelle liegt außerhalb der Datei";
    return std::string();
}

// --- the child process ------------------------------------------------------------------------------------------
// The child writes one record per stream found: the name's and the content's length (4 bytes each, little-endian)
// and both; an open failure is the record with the name "!" and the library's text.

void PutRecord(std::string& out, const std::string& name, const std::string& bytes) {
    for (const std::size_t n : {name.size(), bytes.size()})
        for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
    out += name;
    out += bytes;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The address space the process has now, in bytes (0 when it cannot be read).
std::uint64_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages)) return 0;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

[[noreturn]] void RunChild(const std::string& path, const THLMsgReadLimits& limits, int fd) {
    // the limits end the child even where the parent ignores or blocks their signals
    sigset_t limitSignals;
    sigemptyset(&limitSignals);
    for (const int signal : {SIGALRM, SIGXCPU}) {
        std::signal(signal, SIG_DFL);
        sigaddset(&limitSignals, signal);
    }
    ::pthread_sigmask(SIG_UNBLOCK, &limitSignals, nullptr);
    // Large blocks come from fresh mappings, which the limit counts, and not from the free memory that the child
    // shares with the program.
    ::mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    const std::uint64_t inUse = AddressSpaceInUse();
    if (inUse > 0) {
        const rlimit memory{inUse + limits.MemoryBytes, inUse + limits.MemoryBytes};
        ::setrlimit(RLIMIT_AS, &memory);
    }
    const rlimit cpu{static_cast<rlim_t>(limits.Seconds), static_cast<rlim_t>(limits.Seconds) + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::alarm(static_cast<unsigned>(std::max(1, limits.Seconds)));
    std::string out;
    try {
        TOle ole;
        std::string error;
        if (!ole.Open(path, error)) {
            PutRecord(out, "!", error);
        } else {
            for (const std::string& name : WantedStreams())
                if (auto bytes = ole.Stream(name)) PutRecord(out, name, *bytes);
        }
    } catch (...) {
        ::_exit(2); // out of memory
    }
    ::_exit(WriteAll(fd, out) ? 0 : 1);
}

// The streams of the file read in the child; false with the error text when the child did not finish.
bool ReadInChild(const std::string& path, const THLMsgReadLimits& limits, TStreams& streams, std::string& error) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string(kUnreadable) + std::strerror(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        error = std::string(kUnreadable) + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        ::close(fds[0]);
        RunChild(path, limits, fds[1]);
    }
    ::close(fds[1]);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = std::string(kUnreadable) + "das Lesen überschritt die Grenze für Speicher oder Zeit.";
        return false;
    }
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const auto nameSize = static_cast<std::size_t>(Little(bytes, at, 4));
        const auto size = static_cast<std::size_t>(Little(bytes, at + 4, 4));
        at += 8;
        if (nameSize > bytes.size() - at || size > bytes.size() - at - nameSize) break;
        const std::string name = bytes.substr(at, nameSize);
        std::string content = bytes.substr(at + nameSize, size);
        at += nameSize + size;
        if (name == "!") {
            error = std::string(kUnreadable) + content;
            return false;
        }
        streams[name] = std::move(content);
    }
    return true;
}

} // namespace

THLMailItem HLParseMsgFile(const std::string& path) {
    return HLParseMsgFile(path, THLMsgReadLimits());
}

THLMailItem HLParseMsgFile(const std::string& path, const THLMsgReadLimits& limits) {
    THLMailItem item;
    item.Path = path;
    if (const std::string refusal = HeaderRefusal(path); !refusal.empty()) {
        item.Error = std::string(kUnreadable) + refusal + ".";
        return item;
    }
    TStreams streams;
    if (!ReadInChild(path, limits, streams, item.Error)) return item;
    item.Subject = Text(streams, 0x0037);
    item.Body = Text(streams, 0x1000);
    item.HTMLBody = Text(streams, 0x1013);
    item.SenderName = Text(streams, 0x0C1A);
    item.SenderEmailAddress = Text(streams, 0x0C1F);
    item.To = Text(streams, 0x0E04);
    item.MessageID = Text(streams, 0x1035);
    if (item.SenderName.empty()) item.SenderName = item.SenderEmailAddress;
    // The top-level property table: a 32-byte header, then 16-byte entries of tag, flags and value.
    if (const auto found = streams.find(kPropertyTable); found != streams.end()) {
        const std::string* table = &found->second;
        for (std::size_t at = 32; at + 16 <= table->size(); at += 16) {
            const auto tag = static_cast<std::uint32_t>(Little(*table, at, 4));
            const unsigned id = tag >> 16;
            const std::uint64_t value = Little(*table, at + 8, 8);
            switch (id) {
            case 0x0017:
                item.Importance = static_cast<int>(value & 0xFFFFFFFFu) == 0 ? 0 : (value & 0xFFFFFFFFu) >= 2 ? 2 : 1;
                break;
            case 0x0E07:
                item.UnRead = (value & 1u) == 0;
                break;
            case 0x1090:
                item.FlagStatus = static_cast<int>(value & 0xFFFFFFFFu);
                break;
            case 0x0E08:
                item.Size = static_cast<std::int64_t>(value & 0xFFFFFFFFu);
                break;
            case 0x0E06:
                item.ReceivedTime = FromFileTime(value);
                break;
            case 0x3007:
                item.CreationTime = FromFileTime(value);
                break;
            default:
                break;
            }
        }
    }
    if (item.Subject.empty() && item.SenderEmailAddress.empty() && item.Body.empty())
        item.Error = "Die Nachrichtendatei enthält keine lesbare Nachricht.";
    return item;
}

} // namespace hl
