// labels: sqlite
// The schema-change operations on SQLite.
#include "data/HLFuncsDBKind.h"

namespace hl {
namespace {
constexpr THLDBKind kKind = hldbSQLite;
} // namespace
} // namespace hl

#define HL_SCHEMA_CHANGES SchemaChangesSQLite
#define HL_SCHEMA_USERS SchemaUsersSQLite
#include "data/tests/HLFuncsDBCoreSchemaCases.h"
