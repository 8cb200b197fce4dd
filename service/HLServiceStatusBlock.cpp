/*
 * Turns a status record into a fixed-size byte array and back, and passes those bytes through
 * shared memory. A write stamps a copy of the record, encodes it field by field at fixed offsets
 * and hands it to the process's one writer; a read looks up the block name, copies the bytes out
 * and decodes them. A mutex keeps writes and the close apart within the process, while reads do
 * not take it. Encoder and decoder share the same offsets and capacities, so a field changed in
 * one must be changed in the other.
 */
#include "service/HLServiceStatusBlock.h"

#include "core/HLFuncsLogin.h"
#include "core/HLRunTime.h"
#include "platform/HLEnvironment.h"
#include "platform/HLSharedMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

namespace hl {

namespace {

namespace O = WebserverInfoOffset;

std::mutex writerLock;

// The writer is built on the first call, so the block name is settled then: a later change of the
// environment variable affects reads but not this writer. Both callers hold writerLock.
THLSharedBlockWriter& StatusWriter() {
    static THLSharedBlockWriter writer(HLServiceStatusBlockName(), kHLWebserverInfoSize);
    return writer;
}

} // namespace

std::string HLServiceStatusBlockName() {
    const std::optional<std::string> name = THLProcessEnvironment().Get(kHLServiceStatusBlockVariable);
    return name && HLIsValidSharedMemoryName(*name) ? *name : std::string(kHLServiceStatusBlockName);
}

// Shifting instead of copying memory gives the same byte order on every host: 8090 is 0x1F9A and
// is stored as 9A 1F 00 00. Negative values go through unsigned, so -1 becomes four FF bytes.
void HLPutRecordInt32(std::uint8_t* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t HLGetRecordInt32(const std::uint8_t* at) {
    std::uint32_t bits = 0;
    // Each byte is widened to 32 bits unsigned before the shift; as a plain int, a high fourth
    // byte would be shifted into the sign bit.
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

void HLPutRecordDateTime(std::uint8_t* at, TDateTime value) {
    if (!std::isfinite(value)) value = 0;
    std::uint64_t bits = 0;
    // The bit pattern is copied into an integer because a double cannot be shifted. 1.0 is
    // 0x3FF0000000000000 and is stored as six zero bytes, then F0 3F.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

TDateTime HLGetRecordDateTime(const std::uint8_t* at) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    TDateTime value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // Checked again on reading, since bytes from shared memory can hold any pattern, including NaN
    // or infinity.
    return std::isfinite(value) ? value : 0;
}

// Writes capacity + 1 bytes at `at`, so the field needs that much room. The capacity may be at
// most 255, because the length has to fit in one byte.
void HLPutRecordString(std::uint8_t* at, std::size_t capacity, std::string_view text) {
    // Example with capacity 4 and "abcé", which takes 5 bytes: length starts at 4, text[4] is the
    // second byte of é, so length drops to 3; text[3] starts a character, and "abc" is stored.
    std::size_t length = std::min(text.size(), capacity);
    // Never keep the first bytes of a character whose last bytes do not fit.
    if (length < text.size()) {
        while (length > 0 && IsUtf8ContinuationByte(text[length])) --length;
    }
    // Clears the whole field first, so that a shorter text leaves nothing of a longer one behind
    // when a buffer is reused.
    std::memset(at, 0, capacity + 1);
    at[0] = static_cast<std::uint8_t>(length);
    if (length) std::memcpy(at + 1, text.data(), length);
}

std::string HLGetRecordString(const std::uint8_t* at, std::size_t capacity) {
    // The stored length is not relied on: a length byte of 200 in a string[20] still reads 20
    // bytes and does not run into the next field.
    const std::size_t length = std::min<std::size_t>(at[0], capacity);
    std::string_view raw(reinterpret_cast<const char*>(at + 1), length);
    if (IsValidUtf8(raw)) return std::string(raw);
    return EncodeCodePoints(DecodeCodePoints(raw));
}

std::int32_t HLWebserverOptions(bool useLogin, bool useLogging, bool useSSL) {
    return (useLogin ? kHLWebserverOptionLogin : 0) | (useLogging ? kHLWebserverOptionLogging : 0) |
           (useSSL ? kHLWebserverOptionSSL : 0);
}

THLWebserverInfoBytes HLWebserverInfoToBytes(const THLWebserverInfo& r) {
    // The array has to start zeroed, because the password and data fields and the two bytes after
    // ExternalIP are not written below.
    THLWebserverInfoBytes b{};
    std::uint8_t* p = b.data();
    HLPutRecordDateTime(p + O::DateTimeCreated, r.DateTimeCreated);
    HLPutRecordDateTime(p + O::DateTimeLastWrite, r.DateTimeLastWrite);
    HLPutRecordDateTime(p + O::DateTimeLastCommand, r.DateTimeLastCommand);
    HLPutRecordDateTime(p + O::DateTimeLastError, r.DateTimeLastError);
    HLPutRecordString(p + O::IP, kHLWebserverAddressLength, r.IP);
    HLPutRecordString(p + O::ExternalIP, kHLWebserverAddressLength, r.ExternalIP);
    HLPutRecordInt32(p + O::Port, r.Port);
    HLPutRecordInt32(p + O::CommandCount, r.CommandCount);
    HLPutRecordInt32(p + O::ErrorCount, r.ErrorCount);
    HLPutRecordInt32(p + O::BytesReceived, r.BytesReceived);
    HLPutRecordInt32(p + O::BytesSent, r.BytesSent);
    HLPutRecordDateTime(p + O::DateTimeStarted, r.DateTimeStarted);
    // This server never compresses, so the compression bit stays clear.
    HLPutRecordInt32(p + O::Options, r.Options & ~kHLWebserverOptionCompression);
    HLPutRecordString(p + O::WebserverUsername, kHLWebserverUsernameLength, r.WebserverUsername);
    p[O::WebserverLoginActive] = r.WebserverLoginActive ? 1 : 0;
    p[O::WebserverUseSSL] = r.WebserverUseSSL ? 1 : 0;
    HLPutRecordInt32(p + O::WebserverEncoding, r.WebserverEncoding);
    HLPutRecordString(p + O::Titel, kHLWebserverTextLength, r.Titel);
    HLPutRecordString(p + O::Version, kHLWebserverTextLength, r.Version);
    HLPutRecordString(p + O::Exename, kHLWebserverTextLength, r.Exename);
    HLPutRecordString(p + O::DatabaseInifile, kHLWebserverTextLength, r.DatabaseInifile);
    HLPutRecordString(p + O::Database, kHLWebserverTextLength, HLMaskPasswordInConnectionString(r.Database));
    HLPutRecordInt32(p + O::PatchlevelApplication, r.PatchlevelApplication);
    HLPutRecordInt32(p + O::PatchlevelDatabase, r.PatchlevelDatabase);
    HLPutRecordInt32(p + O::REST_API_LEVEL, r.REST_API_LEVEL);
    return b;
}

THLWebserverInfo HLWebserverInfoFromBytes(const THLWebserverInfoBytes& b) {
    const std::uint8_t* p = b.data();
    THLWebserverInfo r;
    r.DateTimeCreated = HLGetRecordDateTime(p + O::DateTimeCreated);
    r.DateTimeLastWrite = HLGetRecordDateTime(p + O::DateTimeLastWrite);
    r.DateTimeLastCommand = HLGetRecordDateTime(p + O::DateTimeLastCommand);
    r.DateTimeLastError = HLGetRecordDateTime(p + O::DateTimeLastError);
    r.IP = HLGetRecordString(p + O::IP, kHLWebserverAddressLength);
    r.ExternalIP = HLGetRecordString(p + O::ExternalIP, kHLWebserverAddressLength);
    r.Port = HLGetRecordInt32(p + O::Port);
    r.CommandCount = HLGetRecordInt32(p + O::CommandCount);
    r.ErrorCount = HLGetRecordInt32(p + O::ErrorCount);
    r.BytesReceived = HLGetRecordInt32(p + O::BytesReceived);
    r.BytesSent = HLGetRecordInt32(p + O::BytesSent);
    r.DateTimeStarted = HLGetRecordDateTime(p + O::DateTimeStarted);
    // Taken as stored; the compression bit is cleared by the encoder alone.
    r.Options = HLGetRecordInt32(p + O::Options);
    r.WebserverUsername = HLGetRecordString(p + O::WebserverUsername, kHLWebserverUsernameLength);
    r.WebserverLoginActive = p[O::WebserverLoginActive] != 0;
    r.WebserverUseSSL = p[O::WebserverUseSSL] != 0;
    r.WebserverEncoding = HLGetRecordInt32(p + O::WebserverEncoding);
    r.Titel = HLGetRecordString(p + O::Titel, kHLWebserverTextLength);
    r.Version = HLGetRecordString(p + O::Version, kHLWebserverTextLength);
    r.Exename = HLGetRecordString(p + O::Exename, kHLWebserverTextLength);
    r.DatabaseInifile = HLGetRecordString(p + O::DatabaseInifile, kHLWebserverTextLength);
    r.Database = HLGetRecordString(p + O::Database, kHLWebserverTextLength);
    r.PatchlevelApplication = HLGetRecordInt32(p + O::PatchlevelApplication);
    r.PatchlevelDatabase = HLGetRecordInt32(p + O::PatchlevelDatabase);
    r.REST_API_LEVEL = HLGetRecordInt32(p + O::REST_API_LEVEL);
    return r;
}

bool WriteServiceStatusBlock(const THLWebserverInfo& record) {
    THLWebserverInfo copy = record;
    copy.DateTimeLastWrite = Now();
    // Encoded before the lock is taken, so the lock is held just for the copy into the block.
    const THLWebserverInfoBytes bytes = HLWebserverInfoToBytes(copy);
    std::lock_guard<std::mutex> guard(writerLock);
    return StatusWriter().Write(bytes.data(), bytes.size());
}

void CloseServiceStatusBlock() {
    std::lock_guard<std::mutex> guard(writerLock);
    StatusWriter().Close(true);
}

// The record is reset first, so a failed read leaves defaults and not the caller's earlier values.
// As the result is true either way, a caller tells "no data" by an empty IP.
bool ReadServiceStatusBlock(THLWebserverInfo& record) {
    record = THLWebserverInfo{};
    THLWebserverInfoBytes bytes{};
    if (!HLSharedMemory().Read(HLServiceStatusBlockName(), bytes.data(), bytes.size())) return true;
    // This byte is the length of the IP text, so zero means an empty address; the other fields are
    // then not decoded.
    if (bytes[WebserverInfoOffset::IP] == 0) return true;
    record = HLWebserverInfoFromBytes(bytes);
    return true;
}

} // namespace hl
