#pragma once
// The statements this process has sent to its databases so far.
#include <cstdint>

namespace hl {

// Every statement the database engines sent, on every connection and thread: queries, changes, the begin, commit
// and rollback of a transaction, savepoints, the preparation of a kept statement and live checks that reach a
// server. A caller reads it before and after a piece of work to see what the work cost in statements.
std::uint64_t HLDBStatementCount();

} // namespace hl
