// labels: firebird
// The schema-change operations on Firebird.
#include "data/HLFuncsDBKind.h"

namespace hl {
namespace {
constexpr THLDBKind kKind = hldbFirebird;
} // namespace
} // namespace hl

#define HL_SCHEMA_CHANGES SchemaChangesFirebird
#define HL_SCHEMA_USERS SchemaUsersFirebird
#include "data/tests/HLFuncsDBCoreSchemaCases.h"
