// labels: mariadb
// The schema-change operations on MariaDB.
#include "data/HLFuncsDBKind.h"

namespace hl {
namespace {
constexpr THLDBKind kKind = hldbMySQL;
} // namespace
} // namespace hl

#define HL_SCHEMA_CHANGES SchemaChangesMariaDB
#define HL_SCHEMA_USERS SchemaUsersMariaDB
#include "data/tests/HLFuncsDBCoreSchemaCases.h"
