// labels: postgres
// Raw bytes and date-times with milliseconds on PostgreSQL.
#include "data/HLFuncsDBKind.h"

namespace hl {
namespace {
constexpr THLDBKind kKind = hldbPostgreSQL;
} // namespace
} // namespace hl

#include "data/tests/HLDBValuesCases.h"
