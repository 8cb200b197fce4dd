// Outlook message files read with libolecf: the compound file's property streams ("__substg1.0_<tag>") for the
// texts and the fixed-size property table ("__properties_version1.0") for importance, flags, times and size.
#include "platform/mail/HLMailStore.h"

#include "core/HLClock.h"

#include <glib.h>
#include <libolecf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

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
            error = std::string("Die Nachrichtendatei kann nicht gelesen werden: ") + text;
            return false;
        }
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

    // A text property: the Unicode stream (type 001F) or the 8-bit one (001E, read as Latin-1 when not UTF-8).
    std::string Text(unsigned id) {
        char name[32];
        std::snprintf(name, sizeof(name), "__substg1.0_%04X001F", id);
        if (const auto wide = Stream(name)) {
            gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(wide->data()),
                                          static_cast<glong>(wide->size() / 2), nullptr, nullptr, nullptr);
            std::string out = utf8 ? utf8 : "";
            g_free(utf8);
            while (!out.empty() && out.back() == '\0') out.pop_back();
            return out;
        }
        std::snprintf(name, sizeof(name), "__substg1.0_%04X001E", id);
        if (auto narrow = Stream(name)) {
            while (!narrow->empty() && narrow->back() == '\0') narrow->pop_back();
            if (g_utf8_validate(narrow->data(), static_cast<gssize>(narrow->size()), nullptr)) return *narrow;
            gchar* utf8 = g_convert(narrow->data(), static_cast<gssize>(narrow->size()), "UTF-8", "WINDOWS-1252",
                                    nullptr, nullptr, nullptr);
            std::string out = utf8 ? utf8 : "";
            g_free(utf8);
            return out;
        }
        return std::string();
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

} // namespace

THLMailItem HLParseMsgFile(const std::string& path) {
    THLMailItem item;
    item.Path = path;
    TOle ole;
    if (!ole.Open(path, item.Error)) return item;
    item.Subject = ole.Text(0x0037);
    item.Body = ole.Text(0x1000);
    item.HTMLBody = ole.Text(0x1013);
    item.SenderName = ole.Text(0x0C1A);
    item.SenderEmailAddress = ole.Text(0x0C1F);
    item.To = ole.Text(0x0E04);
    item.MessageID = ole.Text(0x1035);
    if (item.SenderName.empty()) item.SenderName = item.SenderEmailAddress;
    // The top-level property table: a 32-byte header, then 16-byte entries of tag, flags and value.
    if (const auto table = ole.Stream("__properties_version1.0")) {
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
