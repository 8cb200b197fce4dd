#pragma once
// The request a suite's record twins are made in for the user they act for, as the programs make theirs (the
// server per request, the desktop from its window's context): a request of the suite's user context on the test's
// connection, made when first asked for and kept for the rest of the test. The request reads the context whenever a
// twin asks for its user, so a test may change the context (its workgroup, his login again) before or after.
//   THLObjectNoteDB note(fAsMe.Of(fMe, *C()));
#include "core/HLException.h"
#include "funcs/HLFuncsRequestContext.h"

#include <optional>

namespace hl::test {

class TUserRequest {
public:
    // The user's request on the connection; both must outlive it. A test has one acting user per request.
    THLRequestContext& Of(const THLUserContext& user, THLADConnection& connection) {
        if (!fRequest) fRequest.emplace(user, connection);
        if (&fRequest->User() != &user || &fRequest->Connection() != &connection)
            throw Exception("test: one request acts for one user on one connection");
        return *fRequest;
    }

private:
    std::optional<THLUserRequest> fRequest;
};

} // namespace hl::test
