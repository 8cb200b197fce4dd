#pragma once
// The service's status block: one fixed 1744-byte record in the shared-memory block "HLMMFNotify", written by
// the service once a second and read by the control program and the server settings dialog. The record holds
// no password and no login token. Its texts are for display only: a path read from it is shown, never opened
// or run.
//
// Encodings of the shared records: numbers little-endian; a date-time is an 8-byte double counting days since
// 1899-12-30 (local time); a string[n] is a length byte followed by n bytes of text, unused bytes zero. Texts
// are written as UTF-8 and cut to the field at a whole character; bytes read that are no UTF-8 are taken as
// Latin-1 characters.
#include "core/HLDateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hl {

inline constexpr char kHLServiceStatusBlockName[] = "HLMMFNotify";
// The environment variable that gives the block another name (a valid block name, else it is ignored): the tests
// that start the service give each test program's block a name of its own, so that test runs beside each other on
// one machine never read each other's block. The service and the control programs read the name alike.
inline constexpr char kHLServiceStatusBlockVariable[] = "HL_STATUS_BLOCK";
inline constexpr std::size_t kHLWebserverInfoSize = 1744;

// Option bits of THLWebserverInfo::Options.
inline constexpr std::int32_t kHLWebserverOptionCompression = 1; // never set
inline constexpr std::int32_t kHLWebserverOptionLogin = 2;       // basic authentication on
inline constexpr std::int32_t kHLWebserverOptionLogging = 4;     // logging on
inline constexpr std::int32_t kHLWebserverOptionSSL = 8;         // TLS on

// Byte offsets of the record's fields, and the capacity (n) of its string[n] fields.
namespace WebserverInfoOffset {
inline constexpr std::size_t DateTimeCreated = 0;
inline constexpr std::size_t DateTimeLastWrite = 8;
inline constexpr std::size_t DateTimeLastCommand = 16;
inline constexpr std::size_t DateTimeLastError = 24;
inline constexpr std::size_t IP = 32;         // string[20]
inline constexpr std::size_t ExternalIP = 53; // string[20]; then 2 bytes zero
inline constexpr std::size_t Port = 76;
inline constexpr std::size_t CommandCount = 80;
inline constexpr std::size_t ErrorCount = 84;
inline constexpr std::size_t BytesReceived = 88;
inline constexpr std::size_t BytesSent = 92;
inline constexpr std::size_t DateTimeStarted = 96;
inline constexpr std::size_t Options = 104;
inline constexpr std::size_t WebserverUsername = 108; // string[40]
inline constexpr std::size_t WebserverPassword = 149; // string[40], always empty
inline constexpr std::size_t WebserverLoginActive = 190;
inline constexpr std::size_t WebserverUseSSL = 191;
inline constexpr std::size_t WebserverEncoding = 192;
inline constexpr std::size_t Titel = 196;            // string[255]
inline constexpr std::size_t Version = 452;          // string[255]
inline constexpr std::size_t Exename = 708;          // string[255]
inline constexpr std::size_t Data = 964;             // string[255], always empty
inline constexpr std::size_t DatabaseInifile = 1220; // string[255]
inline constexpr std::size_t Database = 1476;        // string[255]
inline constexpr std::size_t PatchlevelApplication = 1732;
inline constexpr std::size_t PatchlevelDatabase = 1736;
inline constexpr std::size_t REST_API_LEVEL = 1740;
} // namespace WebserverInfoOffset

inline constexpr std::size_t kHLWebserverAddressLength = 20;
inline constexpr std::size_t kHLWebserverUsernameLength = 40;
inline constexpr std::size_t kHLWebserverTextLength = 255;

// The block's name: kHLServiceStatusBlockName unless kHLServiceStatusBlockVariable names another.
std::string HLServiceStatusBlockName();

// The status record. The block's password and data fields have no member: they are always written empty.
struct THLWebserverInfo {
    TDateTime DateTimeCreated = 0;     // when the record was filled
    TDateTime DateTimeLastWrite = 0;   // when it was copied into the block (set by the writer)
    TDateTime DateTimeLastCommand = 0; // last accepted request
    TDateTime DateTimeLastError = 0;   // last counted error
    std::string IP;                    // server address; empty: no data
    std::string ExternalIP;            // public address; empty when unknown
    std::int32_t Port = 0;
    std::int32_t CommandCount = 0;
    std::int32_t ErrorCount = 0;
    std::int32_t BytesReceived = 0;
    std::int32_t BytesSent = 0;
    TDateTime DateTimeStarted = 0;
    std::int32_t Options = 0; // kHLWebserverOption... bits
    std::string WebserverUsername;
    bool WebserverLoginActive = false;
    bool WebserverUseSSL = false;
    std::int32_t WebserverEncoding = 0; // 0 none, 1 own Base64 variant, 2 standard Base64
    std::string Titel;
    std::string Version;
    std::string Exename;
    std::string DatabaseInifile;
    std::string Database; // connection text, every password value masked
    std::int32_t PatchlevelApplication = 0;
    std::int32_t PatchlevelDatabase = 0;
    std::int32_t REST_API_LEVEL = 0;

    bool operator==(const THLWebserverInfo&) const = default;
};

using THLWebserverInfoBytes = std::array<std::uint8_t, kHLWebserverInfoSize>;

// The record's bytes. Texts are cut to their fields; the connection text is masked again, so that no password
// value reaches the block even when the caller forgot to; password and data fields stay zero.
THLWebserverInfoBytes HLWebserverInfoToBytes(const THLWebserverInfo& record);
THLWebserverInfo HLWebserverInfoFromBytes(const THLWebserverInfoBytes& bytes);

// The option bits of a server's switches.
std::int32_t HLWebserverOptions(bool useLogin, bool useLogging, bool useSSL);

// Copies the record into the block, with DateTimeLastWrite set to now; true when written. The first call
// creates the block (readable by every local user) and keeps it open until CloseServiceStatusBlock; a block
// that cannot be created is tried again on the next call.
bool WriteServiceStatusBlock(const THLWebserverInfo& record);
// Zeroes and closes the block and removes its name; the next write creates it again.
void CloseServiceStatusBlock();
// Fills the record from the block, or leaves it all zero when there is no block or it holds no data (an empty
// server address). Never creates a block; always true.
bool ReadServiceStatusBlock(THLWebserverInfo& record);

// Field encodings shared by the records of the shared-memory blocks.
void HLPutRecordInt32(std::uint8_t* at, std::int32_t value);
std::int32_t HLGetRecordInt32(const std::uint8_t* at);
// A date-time that is no finite number is written and read as 0.
void HLPutRecordDateTime(std::uint8_t* at, TDateTime value);
TDateTime HLGetRecordDateTime(const std::uint8_t* at);
// A string[capacity]: the length byte at `at`, the text after it.
void HLPutRecordString(std::uint8_t* at, std::size_t capacity, std::string_view text);
std::string HLGetRecordString(const std::uint8_t* at, std::size_t capacity);

} // namespace hl
