#pragma once
// Deleting a client: the client, its live projects and everything that hangs on its deleted projects (assignments,
// time entries, items, invoices, quotes, tasks, calls and history entries) are marked deleted in one transaction.
// Nothing is removed physically.
#include <string>

namespace hl {

class THLADConnection;

// Marks the client and its dependants deleted (`storniert` = now, `lastchange` = UTC now, `storniertvon_nr` = the
// acting user of the connection). Projects of the client deleted earlier take their not yet deleted dependants
// along. All statements run in one transaction (a savepoint inside the caller's): when one fails, its error is
// shown (caption "Datenbankfehler"), nothing is changed and the result is false. False without a statement for an
// empty identifier (empty text or the all-ones identifier).
bool HLDeleteClientByNrInDB(const std::string& clientNr, THLADConnection& connection);

} // namespace hl
