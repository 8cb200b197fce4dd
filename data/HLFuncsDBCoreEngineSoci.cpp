// The server kinds' engine on the database library's dynamic rows.
#include "core/HLException.h"
#include "data/HLFuncsDBCoreEngine.h"

namespace hl::dbengine {

std::unique_ptr<TSession> OpenSociSession(const std::string&, THLDBKind) {
    throw Exception("Database kind not available yet");
}

} // namespace hl::dbengine
