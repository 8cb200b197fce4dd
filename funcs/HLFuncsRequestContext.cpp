/*
 * Puts off the costly parts of a request until they are asked for: the connection and the hold on
 * the answer budget are both made on first use and then kept.
 */
#include "funcs/HLFuncsRequestContext.h"

#include "core/HLException.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreHandler.h"

#include <atomic>

namespace hl {

namespace {

std::atomic<int> gMainThreadEncoding{1};

} // namespace

THLRequestContext::THLRequestContext(const THLUserContext& user, THLADConnection& connection, int encoding,
                                     THLLogSink* log)
    : fUser(&user), fConnection(&connection), fSettings(SysConfiguration), fEncoding(encoding), fLog(log) {}

THLRequestContext::THLRequestContext(const THLUserContext& user, std::string_view connectionParams, int encoding,
                                     THLLogSink* log)
    : fUser(&user), fParams(connectionParams), fSettings(SysConfiguration), fEncoding(encoding), fLog(log) {}

// Defined here because the owning pointer needs the complete connection type, which the header
// only declares.
THLRequestContext::~THLRequestContext() = default;

THLADConnection& THLRequestContext::Connection() {
    // A connection given by the caller leaves fOwn empty and so is not closed with the context.
    if (!fConnection) {
        fOwn = fParams.empty() ? HLDBCreateConnection(false) : HLDBCreateConnectionFor(fParams, false);
        fConnection = fOwn.get();
    }
    return *fConnection;
}

int HLRESTEncoding() {
    return gMainThreadEncoding.load(std::memory_order_relaxed);
}

void HLSetRESTEncoding(int encoding) {
    gMainThreadEncoding.store(encoding, std::memory_order_relaxed);
}

THLAnswerBudget::THold& THLRequestContext::AnswerBytes() {
    // The client is read when the hold is made, so SetClient has to come before the first call.
    if (!fAnswerBytes) fAnswerBytes = std::make_shared<THLAnswerBudget::THold>(THLAnswerBudget::Server(), fClient);
    return *fAnswerBytes;
}

} // namespace hl
