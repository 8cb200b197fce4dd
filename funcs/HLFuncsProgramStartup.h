#pragma once
// The start-up of the programs (horasync, horasyncsvc, horasyncctl, the gallery; the tests start through it too):
// the start-up state of core/HLFuncsStartup.h with the inputs only this layer knows (the online manual's address
// from the product settings file), the process-wide settings objects, the caches the code reads, and what is read
// into them whenever the program's database connection opens.
#include "core/HLFuncsStartup.h"

#include <chrono>
#include <functional>
#include <string>

namespace hl {

class THLADConnection;

// The inputs with the manual's address of HLGetManualURL added.
THLStartupInputs HLProgramStartupInputs(THLStartupInputs inputs = HLDefaultStartupInputs());
// HLInitStartupState with HLProgramStartupInputs of the inputs, then HLInstallPerUserStores, the settings objects
// (HLConfigInitialize), the lookup caches, and HLProgramDatabaseOpened on every connect of the global connection.
void HLInitProgramStartupState(THLStartupInputs inputs = HLDefaultStartupInputs());

// What a program reads when a database connection of its own opens (the global connection; the server's on its
// connect): the system settings and the settings shared by all users into the process-wide objects, then the
// project-state, activity and workgroup caches, then the readers of the layers above. Nothing before the schema
// holds a system row. Errors are logged; the program goes on with the old content.
void HLProgramDatabaseOpened(THLADConnection& connection);
// Reads the system settings again when the system row changed since they were last read (its change stamp
// differs: a settings dialog, another program or a statement wrote it), on the connection given. The server asks
// it before each request that works on the database, so a change applies to the next request. False when nothing
// was read.
bool HLProgramSettingsCurrent(THLADConnection& connection);
// HLProgramSettingsCurrent as the server asks it before each request that works on the database, without a
// statement per request: the stamp is compared by the first request after kHLSettingsCheckInterval has passed since
// the last comparison (on its own connection) or after HLProgramSettingsMayHaveChanged; every other request goes on
// with the settings read; on PostgreSQL a settings writer's notice (THLADConnection::NoticeSettingsChanged) that
// reached the request's session makes the comparison due at once. So a row another program changed applies at the
// next request after its notice, or within the interval where it sent none (another engine, a statement of its
// own); a change through the program's own settings objects applies at once. The interval is measured on the program's
// clock (core/HLClock.h).
inline constexpr std::chrono::milliseconds kHLSettingsCheckInterval{1000};
bool HLProgramSettingsCurrentWithinInterval(THLADConnection& connection);
// The next HLProgramSettingsCurrentWithinInterval compares the stamp (a statement of the program itself may have
// written the system row).
void HLProgramSettingsMayHaveChanged();
// What a program reads when a user logs in on its connection: his own settings (his per-user settings rows) into
// the process-wide user settings object the start-up step made, whose parameter store the windows then write as
// his (core/HLFuncsUserParams.h). False when nothing was read (no start-up, nobody, or the rows could not be read;
// the object then keeps the defaults and nobody is logged in for the store).
bool HLProgramUserLoggedIn(const std::string& userNr, THLADConnection& connection);
// A reader of a layer above (its caches), run by HLProgramDatabaseOpened after the own ones, each only when the
// table it names has the column named on the connection; one reader per table. Start-up only (the server
// programs' and the desktop library's).
void HLAddDatabaseOpenedReader(std::string table, std::string column, std::function<void(THLADConnection&)> reader);

} // namespace hl
