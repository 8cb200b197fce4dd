#pragma once
// The command block: one fixed 568-byte record in the shared-memory block "HLMMFCommand" through which the
// control program leaves a request for the service (at present only a database backup). Written by the
// control program, readable by every local user. Numbers, date-times and texts are encoded as in the status
// block (service/HLServiceStatusBlock.h); the reserved fields are always zero.
#include "core/HLDateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace hl {

inline constexpr char kHLServiceCommandBlockName[] = "HLMMFCommand";
inline constexpr std::size_t kHLServiceCommandSize = 568;

namespace ServiceCommandOffset {
inline constexpr std::size_t DateTimeCreated = 0;   // when the writer filled the record
inline constexpr std::size_t DateTimeLastWrite = 8; // when it was copied into the block
inline constexpr std::size_t BackupRequest = 40;    // 1: a database backup is requested
inline constexpr std::size_t ReservedText1 = 56;    // string[255], empty
inline constexpr std::size_t ReservedText2 = 312;   // string[255], empty
} // namespace ServiceCommandOffset

struct THLServiceCommand {
    TDateTime DateTimeCreated = 0;
    TDateTime DateTimeLastWrite = 0; // set by the writer
    bool BackupRequest = false;

    bool operator==(const THLServiceCommand&) const = default;
};

using THLServiceCommandBytes = std::array<std::uint8_t, kHLServiceCommandSize>;

THLServiceCommandBytes HLServiceCommandToBytes(const THLServiceCommand& record);
THLServiceCommand HLServiceCommandFromBytes(const THLServiceCommandBytes& bytes);

// Fills the record from the block, or leaves it all zero when there is no block. Never creates one; always
// true.
bool ReadCommandBlock(THLServiceCommand& record);
// Copies the record into the block with DateTimeLastWrite set to now; true when written. The first call
// creates the block and keeps it open for the life of the program; a failed creation is tried again next time.
bool WriteCommandBlock(const THLServiceCommand& record);
// Closes the block and removes its name (for tests and the end of the program).
void CloseCommandBlock();

} // namespace hl
