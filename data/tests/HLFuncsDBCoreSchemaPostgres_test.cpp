// labels: postgres
// The schema-change operations on Postgres.
#include "data/HLFuncsDBKind.h"

namespace hl {
namespace {
constexpr THLDBKind kKind = hldbPostgreSQL;
} // namespace
} // namespace hl

#define HL_SCHEMA_CHANGES SchemaChangesPostgres
#define HL_SCHEMA_USERS SchemaUsersPostgres
#include "data/tests/HLFuncsDBCoreSchemaCases.h"
