/*
 * Converts the command record to and from its fixed byte layout and moves it through shared
 * memory. Writing and closing share one writer, which a mutex guards; reading goes to the shared
 * memory directly and takes no lock.
 */
#include "servicectl/HLServiceCommandBlock.h"

#include "platform/HLSharedMemory.h"
#include "service/HLServiceStatusBlock.h"

#include <mutex>

namespace hl {

namespace {

std::mutex writerLock;

THLSharedBlockWriter& CommandWriter() {
    // Built at the first call. Both callers hold writerLock, and a new caller must do so too.
    static THLSharedBlockWriter writer(kHLServiceCommandBlockName, kHLServiceCommandSize);
    return writer;
}

} // namespace

THLServiceCommandBytes HLServiceCommandToBytes(const THLServiceCommand& record) {
    // Zeroed first, so the reserved fields stay zero without being set.
    THLServiceCommandBytes bytes{};
    HLPutRecordDateTime(bytes.data() + ServiceCommandOffset::DateTimeCreated, record.DateTimeCreated);
    HLPutRecordDateTime(bytes.data() + ServiceCommandOffset::DateTimeLastWrite, record.DateTimeLastWrite);
    bytes[ServiceCommandOffset::BackupRequest] = record.BackupRequest ? 1 : 0;
    return bytes;
}

THLServiceCommand HLServiceCommandFromBytes(const THLServiceCommandBytes& bytes) {
    THLServiceCommand record;
    record.DateTimeCreated = HLGetRecordDateTime(bytes.data() + ServiceCommandOffset::DateTimeCreated);
    record.DateTimeLastWrite = HLGetRecordDateTime(bytes.data() + ServiceCommandOffset::DateTimeLastWrite);
    record.BackupRequest = bytes[ServiceCommandOffset::BackupRequest] != 0;
    return record;
}

bool ReadCommandBlock(THLServiceCommand& record) {
    record = THLServiceCommand{};
    THLServiceCommandBytes bytes{};
    // A failed read leaves the zeroed record from above.
    if (HLSharedMemory().Read(kHLServiceCommandBlockName, bytes.data(), bytes.size()))
        record = HLServiceCommandFromBytes(bytes);
    return true;
}

bool WriteCommandBlock(const THLServiceCommand& record) {
    // The time is stamped on a copy, so the caller's record keeps its old DateTimeLastWrite.
    THLServiceCommand copy = record;
    copy.DateTimeLastWrite = Now();
    const THLServiceCommandBytes bytes = HLServiceCommandToBytes(copy);
    std::lock_guard<std::mutex> guard(writerLock);
    return CommandWriter().Write(bytes.data(), bytes.size());
}

void CloseCommandBlock() {
    std::lock_guard<std::mutex> guard(writerLock);
    CommandWriter().Close(false);
}

} // namespace hl
