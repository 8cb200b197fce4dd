#pragma once
// The statements of the time-entry commands: run in one transaction, executed with bound values, a text or the
// keys of a query.
#include "data/HLFuncsDBCoreTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// Runs the body in one transaction: committed when it returns true, else rolled back; a database failure is
// rolled back, shown (caption "Datenbankfehler") and gives false.
bool HLTimestampsInTransaction(THLADConnection& c, const std::function<bool()>& body);
// The rows the statement changed; raises on a database failure.
std::int64_t HLTimestampsExec(THLADConnection& c, const std::string& sql, const THLDBParams& params);
// The first column of the first row (empty without a row) / of every row.
std::string HLTimestampsText(THLADConnection& c, const std::string& sql, const THLDBParams& params);
std::vector<std::string> HLTimestampsKeys(THLADConnection& c, const std::string& sql, const THLDBParams& params);
// Named text values.
THLDBParams HLTimestampsParams(std::initializer_list<std::pair<const char*, std::string>> values);

} // namespace hl
