// labels: firebird
// Raw bytes and date-times with milliseconds on Firebird.
#include "data/HLFuncsDBKind.h"

namespace hl {
namespace {
constexpr THLDBKind kKind = hldbFirebird;
} // namespace
} // namespace hl

#include "data/tests/HLDBValuesCases.h"
