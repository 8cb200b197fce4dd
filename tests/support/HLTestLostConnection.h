#pragma once
// A connection whose database is gone for the lifetime of the object: it is closed and cannot be opened again, so
// every statement on it fails as on a lost server ("Error Locating Server"); afterwards it is open as before.
#include "data/HLFuncsDBCoreConnection.h"

#include <string>

namespace hl::test {

class TLostConnection {
public:
    explicit TLostConnection(THLADConnection& connection) : fConnection(connection), fParams(connection.ParamsText()) {
        fConnection.Close();
        fConnection.SetParamsText(std::string());
    }
    ~TLostConnection() {
        fConnection.SetParamsText(fParams);
        fConnection.Open();
    }
    TLostConnection(const TLostConnection&) = delete;
    TLostConnection& operator=(const TLostConnection&) = delete;

private:
    THLADConnection& fConnection;
    std::string fParams;
};

} // namespace hl::test
