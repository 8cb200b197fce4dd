#pragma once
// The database backup: a copy of an Access database file, named with the date and time, in a backup folder, and
// the time of the last backup in the system table. Every other database kind is left alone: the backup reports
// failure and writes one log line saying why.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExt.h"

#include <string>

namespace hl {

class THLADConnection;

// The backup folder of a folder kind: 0 the user's documents folder plus "Backup Horalog", 2 the document folder
// of the portable U3 device plus "Horalog/Backup"; any other kind keeps the given folder, and without one the
// value "Backuppath" of section "Configuration" of the product settings file (default: the program's folder plus
// "Database/Backup"). The result ends with a path delimiter.
std::string HLGetBackupFolder(int folderKind, const std::string& folder);

// The name of the backup copy of a database file made at `when`: the file's name without its extension, "_",
// the time as "yyyymmdd_hh-mm" and ".mdb", in the folder.
std::string HLBackupFileName(const std::string& databaseFile, const std::string& folder, TDateTime when);

// Copies the Access database file of the connection (none: adcMain) into the backup folder and stamps
// system.lastbackup; true only after a successful copy. Arguments in the system's order: owner of the messages,
// database file (empty: the connection's), show-success flag, backup folder (empty: by kind or setting), folder
// kind, computers allowed in portable or U3 mode (separated by ";"), pause after closing the connection, silent
// (no messages), connection.
bool HLBackupDatabase(THLDialogOwner owner, const std::string& databaseFile, bool showSuccess,
                      const std::string& folder, int folderKind, const std::string& computerList, bool pause,
                      bool silent, THLADConnection* connection);

} // namespace hl
