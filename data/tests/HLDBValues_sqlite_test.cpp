// labels: sqlite
// Raw bytes and date-times with milliseconds on SQLite.
#include "data/HLFuncsDBKind.h"

namespace hl {
namespace {
constexpr THLDBKind kKind = hldbSQLite;
} // namespace
} // namespace hl

#include "data/tests/HLDBValuesCases.h"
