/*
 * Decides from a database file's folder whether write-ahead logging suits it, then brings an open
 * connection's file to that mode. HLSQLiteJournalChoiceForFile gathers the facts,
 * HLSQLiteJournalChoiceFor judges them without touching the disk, and HLDBChooseSQLiteJournal
 * applies the result and words the log line.
 */
#include "data/HLFuncsDBCoreJournal.h"

#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <sys/statfs.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <utility>

namespace hl {

namespace {

// The network and cluster file systems by their statfs type: their locks and shared memory do not reach the other
// computers that open the same file. A file system mounted in user space may be a network one as well.
constexpr std::array<std::pair<unsigned long, const char*>, 13> kSharedFileSystems{{
    {0x6969UL, "NFS"},
    {0x517BUL, "SMB"},
    {0xFF534D42UL, "CIFS"},
    {0xFE534D42UL, "SMB2"},
    {0x5346414FUL, "AFS"},
    {0x73757245UL, "Coda"},
    {0x01021997UL, "9P"},
    {0x00C36400UL, "Ceph"},
    {0x0BD00BD0UL, "Lustre"},
    {0x01161970UL, "GFS2"},
    {0x7461636FUL, "OCFS2"},
    {0x564CUL, "NCP"},
    {0x65735546UL, "FUSE"},
}};

} // namespace

// The file system is tested first: type 0x6969 in an unwritable folder gives the NFS reason, not
// the folder one.
THLSQLiteJournalChoice HLSQLiteJournalChoiceFor(unsigned long fileSystemType, bool folderWritable) {
    for (const auto& [type, name] : kSharedFileSystems)
        if (type == fileSystemType)
            return {false, std::string("the database file is on a network or shared file system (") + name + ")"};
    if (!folderWritable) return {false, "the folder of the database file is not writable"};
    return {true, std::string()};
}

THLSQLiteJournalChoice HLSQLiteJournalChoiceForFile(const std::string& file) {
    std::error_code error;
    // A bare file name has no parent path, so it is made absolute first; "." stands in if that
    // yields nothing.
    std::filesystem::path folder = std::filesystem::absolute(file, error).parent_path();
    if (folder.empty()) folder = ".";
    struct statfs about {};
    if (::statfs(folder.c_str(), &about) != 0) return {false, "the file system of the database file is unknown"};
    return HLSQLiteJournalChoiceFor(static_cast<unsigned long>(about.f_type), ::access(folder.c_str(), W_OK) == 0);
}

std::string HLDBChooseSQLiteJournal(THLADConnection& connection) {
    // SQLite cannot switch into or out of write-ahead mode inside a transaction.
    if (connection.GetDatabaseType() != hldbSQLite || !connection.Connected() || connection.InTransaction()) return {};
    if (LowerCase(connection.ParamValue("OpenMode")) == "readonly") return {};
    const THLSQLiteJournalChoice choice = HLSQLiteJournalChoiceForFile(connection.ParamValue("Database"));
    const std::string before = LowerCase(HLDBOpenSQLFieldValue(&connection, "PRAGMA journal_mode", "", false));
    std::string mode = before;
    if (choice.WriteAhead && before != "wal")
        mode = LowerCase(HLDBOpenSQLFieldValue(&connection, "PRAGMA journal_mode=WAL", "", false));
    else if (!choice.WriteAhead && before == "wal")
        mode = LowerCase(HLDBOpenSQLFieldValue(&connection, "PRAGMA journal_mode=DELETE", "", false));
    if (mode == "wal") return "SQLite journal: wal";
    // Reached with WriteAhead set only if SQLite did not answer "wal" to the switch.
    const std::string why = choice.WriteAhead ? "SQLite keeps this journal for the file" : choice.Reason;
    return "SQLite journal: " + (mode.empty() ? std::string("unknown") : mode) + " (" + why + ")";
}

} // namespace hl
