// MIME messages read with GMime: the headers that the imports use (decoded from every encoding and charset), the
// text and HTML bodies, the names of the attachments, and the messages of an mbox file.
#include "platform/mail/HLMailStore.h"

#include "core/HLClock.h"
#include "core/HLRunTime.h"

#include <gmime/gmime.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>

namespace hl {

namespace {

void InitGMime() {
    // Both public functions call this first, so GMime is set up once even when several threads
    // start reading together.
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// Owner of a GObject reference.
template <class T> class TGRef {
public:
    // Takes over the caller's reference without adding one; get() only lends the pointer, which
    // must not be released by the borrower.
    explicit TGRef(T* object = nullptr) : fObject(object) {}
    ~TGRef() {
        if (fObject) g_object_unref(fObject);
    }
    TGRef(const TGRef&) = delete;
    TGRef& operator=(const TGRef&) = delete;
    T* get() const { return fObject; }
    explicit operator bool() const { return fObject != nullptr; }

private:
    T* fObject;
};

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

// Valid UTF-8 of any bytes: Latin-1 read for bytes that are not UTF-8.
std::string ValidUtf8(const std::string& bytes) {
    if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return bytes;
    // ISO-8859-1 assigns a character to each byte value, so the byte E4 becomes the two bytes C3
    // A4 instead of failing the conversion.
    gchar* converted =
        g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr);
    std::string out = Text(converted);
    g_free(converted);
    return out;
}

// The decoded text of a text part; a charset that is unknown reads the bytes as UTF-8, else as Latin-1.
std::string PartText(GMimePart* part) {
    if (GMIME_IS_TEXT_PART(part)) {
        // The returned text is allocated and must be freed here. Null means that it could not be
        // decoded, and the raw content is taken below.
        gchar* text = g_mime_text_part_get_text(GMIME_TEXT_PART(part));
        if (text) {
            std::string out = ValidUtf8(text);
            g_free(text);
            return out;
        }
    }
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return std::string();
    TGRef<GMimeStream> memory(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, memory.get());
    // The array belongs to the memory stream, so its bytes are copied before the stream is
    // released at the end of the function.
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
    return ValidUtf8(std::string(reinterpret_cast<const char*>(array->data), array->len));
}

struct TWalk {
    THLMailItem* Item;
};

void VisitPart(GMimeObject* /*parent*/, GMimeObject* object, gpointer data) {
    THLMailItem& item = *static_cast<TWalk*>(data)->Item;
    // Containers such as multiparts hold no text of their own; the walk brings their children here
    // one by one.
    if (!GMIME_IS_PART(object)) return;
    GMimePart* part = GMIME_PART(object);
    GMimeContentType* type = g_mime_object_get_content_type(object);
    // Tested before the content type, so that an attached text file is listed by name and does not
    // become the body of the message.
    if (g_mime_part_is_attachment(part)) {
        const std::string name = Text(g_mime_part_get_filename(part));
        item.Attachments.push_back(name.empty() ? "Anhang" : name);
        return;
    }
    // The first part with text wins for each kind: a later plain part is ignored once Body is
    // filled, whereas an empty one leaves the place open for the next.
    if (g_mime_content_type_is_type(type, "text", "plain") && item.Body.empty())
        item.Body = PartText(part);
    else if (g_mime_content_type_is_type(type, "text", "html") && item.HTMLBody.empty())
        item.HTMLBody = PartText(part);
}

// The result is 0 for low, 1 for normal and 2 for high. "Importance" decides when it says low or
// high; otherwise the first digit of "X-Priority" does. "1 (Highest)" gives 2, while "3" or no
// header at all gives 1.
int ImportanceOf(GMimeObject* message) {
    const std::string importance = LowerCase(Trim(Text(g_mime_object_get_header(message, "Importance"))));
    if (importance == "low") return 0;
    if (importance == "high") return 2;
    const std::string priority = Trim(Text(g_mime_object_get_header(message, "X-Priority")));
    if (!priority.empty()) {
        if (priority[0] == '1' || priority[0] == '2') return 2;
        if (priority[0] == '4' || priority[0] == '5') return 0;
    }
    return 1;
}

TDateTime LocalOf(GDateTime* date) {
    if (!date) return 0;
    const TDateTime local = HLMailLocalTime(g_date_time_to_unix(date));
    // Times are fractions of a day, so 1440 turns them into minutes: 08:30:45 is 510.75, cut to
    // 510, which is 08:30. The small addend keeps a full minute that floating point stored
    // slightly too low from falling back to the one before.
    return local == 0 ? 0 : std::floor(local * 1440.0 + 1e-7) / 1440.0;
}

// The mbox state headers: "Status" R (read), "X-Status" F (flagged), "X-Mozilla-Status" bits 1 (read), 4 (flagged).
void MboxState(GMimeObject* message, THLMailItem& item) {
    const std::string status = Text(g_mime_object_get_header(message, "Status"));
    const std::string xstatus = Text(g_mime_object_get_header(message, "X-Status"));
    const std::string mozilla = Trim(Text(g_mime_object_get_header(message, "X-Mozilla-Status")));
    unsigned bits = 0;
    // The header is hexadecimal: "0005" has bits 1 and 4 set, so the message is both read and
    // flagged.
    if (!mozilla.empty()) bits = static_cast<unsigned>(std::strtoul(mozilla.c_str(), nullptr, 16));
    // Either header is enough to mark the message as read; it stays unread only when neither says
    // so.
    item.UnRead = status.find('R') == std::string::npos && (bits & 1u) == 0;
    item.FlagStatus = xstatus.find('F') != std::string::npos || (bits & 4u) != 0 ? 2 : 0;
}

void FillFrom(GMimeMessage* message, THLMailItem& item) {
    GMimeObject* object = GMIME_OBJECT(message);
    item.Subject = ValidUtf8(Text(g_mime_message_get_subject(message)));
    item.MessageID = Text(g_mime_message_get_message_id(message));
    InternetAddressList* from = g_mime_message_get_from(message);
    if (from && internet_address_list_length(from) > 0) {
        InternetAddress* first = internet_address_list_get_address(from, 0);
        item.SenderName = ValidUtf8(Text(internet_address_get_name(first)));
        // A group address has a name but no mailbox, so the address stays empty for it.
        if (INTERNET_ADDRESS_IS_MAILBOX(first))
            item.SenderEmailAddress = Text(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(first)));
        if (item.SenderName.empty()) item.SenderName = item.SenderEmailAddress;
    }
    InternetAddressList* to = g_mime_message_get_to(message);
    if (to) {
        gchar* list = internet_address_list_to_string(to, nullptr, FALSE);
        item.To = ValidUtf8(Text(list));
        g_free(list);
    }
    item.ReceivedTime = LocalOf(g_mime_message_get_date(message));
    item.CreationTime = item.ReceivedTime;
    item.Importance = ImportanceOf(object);
    TWalk walk{&item};
    if (GMIME_IS_PART(message->mime_part))
        VisitPart(object, message->mime_part, &walk);
    else
        g_mime_message_foreach(message, VisitPart, &walk);
}

} // namespace

THLMailItem HLParseMimeMessage(const std::string& bytes) {
    InitGMime();
    THLMailItem item;
    item.Size = static_cast<std::int64_t>(bytes.size());
    TGRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), static_cast<std::size_t>(bytes.size())));
    TGRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    TGRef<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    // Without a top-level part there is nothing to walk, and FillFrom must not be reached with a
    // null message or part.
    if (!message || !message.get()->mime_part) {
        item.Error = "Die Datei enthält keine lesbare Nachricht.";
        return item;
    }
    FillFrom(message.get(), item);
    // One of these four fields is enough to count as a message. When all are empty, the error is
    // set but the item is returned all the same.
    if (item.Subject.empty() && item.SenderEmailAddress.empty() && item.MessageID.empty() && item.Body.empty())
        item.Error = "Die Datei enthält keine lesbare Nachricht.";
    return item;
}

void HLListMboxItems(const std::string& path, std::vector<THLMailItem>& out, const THLMailReadProgress& progress) {
    InitGMime();
    FILE* file = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened adds nothing to the list and reports no error.
    if (!file) return;
    TGRef<GMimeStream> stream(g_mime_stream_file_new(file)); // owns the file
    TGRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MBOX);
    std::vector<THLMailItem> items;
    int index = 0;
    while (!g_mime_parser_eos(parser.get())) {
        TGRef<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
        if (!message) break;
        THLMailItem item;
        item.Path = path;
        // The leading "#" marks an item as part of an mbox file; THLMailStore::ReadBytes and
        // SidecarKey depend on it. Numbering starts at 1.
        item.Key = "#" + std::to_string(++index);
        item.Offset = g_mime_parser_get_mbox_marker_offset(parser.get());
        if (message.get()->mime_part) {
            FillFrom(message.get(), item);
            MboxState(GMIME_OBJECT(message.get()), item);
        } else {
            item.Error = "Die Nachricht kann nicht gelesen werden.";
        }
        items.push_back(std::move(item));
        // The number of messages is not known before the end of the file, hence -1 as the total.
        if (progress && !progress(index, -1)) break;
    }
    // A message reaches from its marker to the next one, so lengths need a second pass. With
    // offsets 0 and 1200 in a file of 3000 bytes they are 1200 and 1800. The lower bound of 0
    // matters because ReadWhole takes a negative length as "to the end".
    const std::int64_t end = g_mime_stream_length(stream.get());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::int64_t next = i + 1 < items.size() ? items[i + 1].Offset : end;
        items[i].Length = std::max<std::int64_t>(0, next - items[i].Offset);
        items[i].Size = items[i].Length;
        out.push_back(std::move(items[i]));
    }
}

} // namespace hl
