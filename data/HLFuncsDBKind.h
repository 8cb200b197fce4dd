#pragma once
// The database kinds: one byte everywhere, stored in the settings file and passed between all layers.
#include <cstdint>

namespace hl {

using THLDBKind = std::uint8_t;

constexpr THLDBKind hldbMSAccess = 0;
constexpr THLDBKind hldbMSSQL = 1;
constexpr THLDBKind hldbMySQL = 2; // MySQL and MariaDB
constexpr THLDBKind hldbSQLite = 3;
constexpr THLDBKind hldbOracle = 4;
constexpr THLDBKind hldbFirebird = 5;
constexpr THLDBKind hldbPostgreSQL = 6;
constexpr THLDBKind hldbUnknown = 255;

} // namespace hl
