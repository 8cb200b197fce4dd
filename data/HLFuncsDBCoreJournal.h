#pragma once
// The journal of the server's SQLite database file. In write-ahead mode a reader never waits for a writer and a
// commit writes the log alone, but the log and its index live beside the file and are shared through memory
// mapping: that works for every program of the same computer on a local file system, not on a network share.
// So the file decides: write-ahead on a local file system in a folder the program may write, the rollback journal
// on a network file system (a file found in write-ahead mode there is set back). The mode is kept in the file, so
// every other program that opens it (the desktop programs too) uses the same one.
#include "data/HLFuncsDBCoreConnection.h"

#include <string>

namespace hl {

struct THLSQLiteJournalChoice {
    bool WriteAhead = false;
    // Why the rollback journal is kept; empty for write-ahead.
    std::string Reason;
};

// The choice for a file on the file system of the given type (the f_type of statfs) in a folder the program may
// or may not write.
THLSQLiteJournalChoice HLSQLiteJournalChoiceFor(unsigned long fileSystemType, bool folderWritable);
// The same for a database file as it lies (its folder's file system and rights).
THLSQLiteJournalChoice HLSQLiteJournalChoiceForFile(const std::string& file);

// Sets the journal of an open SQLite connection's file as chosen and returns the line for the server's log that
// names the mode now in force ("SQLite journal: wal", or "SQLite journal: delete (why)"); SQLite itself keeps the
// old mode where the write-ahead log cannot be used. Nothing for another kind of database, for a connection opened
// read-only, or inside a transaction (empty text). Failures are passed on.
std::string HLDBChooseSQLiteJournal(THLADConnection& connection);

} // namespace hl
