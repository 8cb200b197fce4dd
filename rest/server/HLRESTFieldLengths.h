#pragma once
// The lengths of the text columns of a route's table: a text that a write would store in a column too short for
// it is refused with the name of its field, on every database kind alike (SQLite would store it, the server kinds
// would fail with an engine message).
#include "data/HLFuncsDBCoreConnection.h"
#include "model/HLObject.h"
#include "rest/server/HLRESTRequest.h"

#include <string>

namespace hl {

// The refusal text for the first sent text field whose value has more characters than its column holds; empty
// when every sent text fits (or the column lengths cannot be read).
std::string HLRESTTooLongField(const std::string& route, const THLObject& record, const THLHTTPParams& sent,
                               THLADConnection& connection);

} // namespace hl
