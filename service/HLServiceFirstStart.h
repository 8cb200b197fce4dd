#pragma once
// The service program's first start: a program folder without horasync.ini gets an SQLite database of its own,
// created at the program's schema level, and a settings file with that database as its one configuration.
#include <string>

namespace hl {

inline constexpr char kHLFirstStartDatabaseName[] = "horasync.sqlite";
inline constexpr int kHLFirstStartPort = 8090;
inline constexpr char kHLFirstStartLoginName[] = "admin";

// When the folder holds no horasync.ini, or one that names no database (a first start cut off while writing it):
// creates the database kHLFirstStartDatabaseName in the folder (one already there is taken as it is, and
// HLServiceRaiseDatabase raises it), then writes horasync.ini with it as the active and default configuration, and
// the server's settings: port kHLFirstStartPort, basic login on for kHLFirstStartLoginName without a password (so
// only loopback clients are served until a password is set), parameters without encoding. The settings file is
// written whole under a temporary name and renamed into place, only after the database is at the program's level;
// an unfinished file keeps the keys it holds. True when the settings file existed or was written; report says what
// was done, or why it failed. Needs the program's start-up hooks installed (HLServerStartup) before it runs.
bool HLServiceFirstStart(const std::string& programFolder, std::string& report);
// The server's settings of a first start (port, basic login without a password, no encoding) written into the
// settings file; also for a settings file that another way of setting the database made first. Raises
// hl::Exception when the file cannot be written.
void HLServiceWriteFirstStartSettings(const std::string& iniFile);

// Every start, after the first start's set-up: the database of the settings file's active configuration brought to
// the program's schema level. A new, empty database gets the schema level by level, one at a lower level is raised
// (from level 74 on), and one above the program's level is refused, changing nothing. True when the database is at
// the program's level (report empty when nothing was done), and when there is no connection or it does not open
// (the server's start then reports that, as at every start); false with the reason in report when the database
// cannot be raised or is newer than the program. At the program's level the schema's finishing steps run
// (HLDBFinishSchema) for what a cut-off start left undone. A stop asked for (HLDBRequestSchemaStop) ends a wait for
// the schema lock, or the run after its current level: false, with that in report. Needs the program's start-up
// hooks installed.
bool HLServiceRaiseDatabase(const std::string& iniFile, std::string& report);

} // namespace hl
