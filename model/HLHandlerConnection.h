#pragma once
// The connection a REST-side operation works on: the one its caller passes (a request's own connection), or,
// when none is given, a new handler connection (HLDBCreateConnection) that lives as long as this object. The
// global connection of the program is never used, so calls of several request threads share no connection.
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreHandler.h"

#include <memory>

namespace hl {

class THLHandlerConnection {
public:
    explicit THLHandlerConnection(THLADConnection* given) : fConnection(given) {
        if (!fConnection) {
            fOwn = HLDBCreateConnection(false);
            fConnection = fOwn.get();
        }
    }
    THLHandlerConnection(const THLHandlerConnection&) = delete;
    THLHandlerConnection& operator=(const THLHandlerConnection&) = delete;

    THLADConnection* Get() const { return fConnection; }

private:
    std::unique_ptr<THLADConnection> fOwn;
    THLADConnection* fConnection;
};

} // namespace hl
