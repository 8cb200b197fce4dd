#pragma once
// The windows the database core and the schema run show in a windowed program: the reconnect dialog after a lost
// connection, the progress window of a schema upgrade and the login dialog that the upgrade asks for. Both
// windowed programs install them at start, so that an upgrade started from a connection dialog looks alike.
namespace hl {

void HLInstallDatabaseDialogs();

} // namespace hl
