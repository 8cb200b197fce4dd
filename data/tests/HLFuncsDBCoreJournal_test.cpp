#include "data/HLFuncsDBCoreJournal.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

// Write-ahead only where the log and its index can be shared: a local file system, a folder the program may write.
TEST(SQLiteJournal, WriteAheadOnALocalFileSystemOnly) {
    struct TCase {
        unsigned long Type;
        bool Writable;
        bool WriteAhead;
        const char* Named; // in the reason
    };
    const TCase cases[] = {
        {0xEF53UL, true, true, ""},               // ext4
        {0x01021994UL, true, true, ""},           // tmpfs
        {0x58465342UL, true, true, ""},           // xfs
        {0x794C7630UL, true, true, ""},           // overlay
        {0x6969UL, true, false, "NFS"},           // nfs
        {0xFF534D42UL, true, false, "CIFS"},      // cifs
        {0xFE534D42UL, true, false, "SMB2"},      // smb2
        {0x65735546UL, true, false, "FUSE"},      // a file system in user space, e.g. over the network
        {0xEF53UL, false, false, "not writable"}, // a local file in a read-only folder
    };
    for (const TCase& c : cases) {
        const THLSQLiteJournalChoice choice = HLSQLiteJournalChoiceFor(c.Type, c.Writable);
        EXPECT_EQ(choice.WriteAhead, c.WriteAhead) << std::hex << c.Type;
        EXPECT_EQ(choice.Reason.empty(), c.WriteAhead) << std::hex << c.Type;
        EXPECT_NE(choice.Reason.find(c.Named), std::string::npos) << choice.Reason;
    }
}

} // namespace
} // namespace hl
