#pragma once
// What the request workflow and the accounting of the daily-totals list share; not for other callers.
#include "data/HLFuncsDBCore.h"

#include <cstdint>
#include <string>

namespace hl {
class THLUserContext;
}

namespace hl::wtmtr {

// ":user_nr", ":year" and ":month".
THLDBParams MonthParams(const std::string& user_nr, int year, int month);
// The month as "mmmm yyyy" ("März 2026").
std::string MonthText(int year, int month);
std::string UserName(THLADConnection& adc, const THLUserContext& acting, const std::string& user_nr);
// The state change of an active request: the rows it changed (0 for an empty key or an unknown state); a database
// error is shown and raised as wtdb::TRollback. The acting user is the connection's.
std::int64_t SetStateRows(THLADConnection& adc, const std::string& monthtotalrequest_nr, int state);

} // namespace hl::wtmtr
