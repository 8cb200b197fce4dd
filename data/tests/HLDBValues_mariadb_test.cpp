// labels: mariadb
// Raw bytes and date-times with milliseconds on MariaDB.
#include "data/HLFuncsDBKind.h"

namespace hl {
namespace {
constexpr THLDBKind kKind = hldbMySQL;
} // namespace
} // namespace hl

#include "data/tests/HLDBValuesCases.h"
