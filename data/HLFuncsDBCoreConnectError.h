#pragma once
// The failure of opening a session to the database.
#include "core/HLException.h"

namespace hl {

// A session to the database could not be opened: the engine's text, which may name the server's address (for the
// log and the program's own user; answers to remote clients give a text of their own).
class EHLDBConnectError : public Exception {
public:
    using Exception::Exception;
};

} // namespace hl
