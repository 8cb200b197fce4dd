#pragma once
// The start-up of the server programs (the service and the desktop server): the services that the lower layers
// take from the higher ones, installed once per process, and the hooks of a REST server that belong to the
// program rather than to the component.
namespace hl {

class THLRestServer;

// Installs, once per process and in this order: the shared helpers' services, the domain model's and the
// work-time records' hooks of the schema upgrade, the record twins of the domain model and of the work-time
// records, the price model's services and the telephony search numbers. Program start-up, on the main thread,
// before a database is created or upgraded and before the first request; later calls do nothing.
void HLServerStartup();

// Binds the program's part of a REST server: every successful database connect reloads the price tables on the
// server's connection (a handler set before is called first). Set while the server is stopped.
void HLServerWireRestServer(THLRestServer& server);

} // namespace hl
