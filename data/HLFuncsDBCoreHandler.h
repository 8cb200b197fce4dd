#pragma once
// Connections that REST request handlers, command handlers and background workers make for themselves
// instead of sharing the program's global connection, the two helpers that run a query or a statement on
// such a connection, and the compaction of SQLite database files.
//
// A handler connection comes from the pooled definition HLDBPooledDefName when one is set; else from the
// parameter text its caller gives (the server passes its own: HLDBCreateConnectionFor), or from the
// configuration of the settings file (HLDBCreateConnection). It never prompts for a login and skips the
// schema-rights test after connecting. Each thread uses its own connection. A connection made from a parameter
// text borrows an idle physical session of that text (opened on first need) and gives it back when it closes: a
// request neither opens the database file and reads its schema again nor starts a database server session of its
// own. HLDBCloseHandlerSessions closes them.
#include "core/HLException.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <memory>
#include <string>
#include <string_view>

namespace hl {

// A connected connection that the caller owns. iniFileName empty: the program's settings file; configNumber
// -1: the default configuration. With noMacros the SQL texts run unchanged (no macros, parameters or escape
// sequences are expanded). A connection that cannot connect is freed and the failure raised; with showError
// the message "Meldung \"<failure>\"\r\n\r\nVerbindungsdaten:\r\n<parameter text, password masked>" is shown
// first (caption "Datenbankverbindung").
std::unique_ptr<THLADConnection> HLDBCreateConnection(bool showError, const std::string& iniFileName = std::string(),
                                                      int configNumber = -1, bool noMacros = false);
// A connected handler connection of the parameter text (HLDBCreateConnection when it is empty), sharing the
// sessions of that text; failures as HLDBCreateConnection.
std::unique_ptr<THLADConnection> HLDBCreateConnectionFor(std::string_view params, bool showError,
                                                         bool noMacros = false);
// The pooled definition whose sessions the handler connections of one parameter text share.
inline constexpr const char* HLDBHandlerSessionsDefName = "HLHandlerSessions";
// Closes the idle sessions that handler connections keep for their parameter text; sessions in use are
// closed when they are given back. The server calls it when it stops or its connection settings change.
void HLDBCloseHandlerSessions();
// An opened query (the caller frees it) on the given connection, or on a new handler connection that the
// query owns and frees with itself. When opening fails without a connected connection the failure is shown
// (when asked, caption "Datenbankfehler") and raised; on a connected connection the failure is swallowed and
// the query returned unopened.
THLDBQueryPtr HLDBOpenSqlNewConnection(const std::string& sql, bool showError, THLADConnection* connection = nullptr);
// Runs the statement (HLDBExecSql) on the given connection or on a new handler connection, which is freed
// afterwards. True when the statement ran.
bool HLDBExecSqlNewConnection(const std::string& sql, bool showError, THLDBLogList* log = nullptr,
                              THLADConnection* connection = nullptr);

// Compacts an SQLite database file ("VACUUM"). A failure ends the wait cursor, is shown as an error message on
// the owner and gives false. The file must exist; it is never created.
bool CompactSQLiteDatabase(THLDialogOwner owner, const std::string& fileName);

} // namespace hl
