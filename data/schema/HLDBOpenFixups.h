#pragma once
// The fix-ups the server makes on a database whenever it opens or creates one: additions that no schema level
// holds and that the product's other programs do not notice (nullable columns, indexes, tables). The list is data: each
// entry is idempotent (it adds only what is missing), keeps the stored schema level, and does nothing where its
// table does not exist yet (a database below the level that makes it).
#include "data/HLFuncsDBCoreSQL.h"

#include <functional>
#include <span>
#include <string_view>

namespace hl {

class THLADConnection;

struct THLDBOpenFixup {
    std::string_view Name;
    // True when the database holds what the entry adds afterwards (also when it held it before); failures go to
    // the error list.
    bool (*Apply)(THLADConnection& connection, THLDBLogList& errors);
};

// The entries in the order they run.
std::span<const THLDBOpenFixup> HLDBOpenFixups();

// The work-time model's additions to its default data (holidays of its built-in calendars), made by the entry
// "work-time default additions" once its tables exist: true when they hold, failures on the error list. Installed
// at program start; without it none are made.
using THLDBWorktimeOpenFixupFunc = std::function<bool(THLADConnection& connection, THLDBLogList& errors)>;
void HLDBSetWorktimeOpenFixup(THLDBWorktimeOpenFixupFunc func);

// Runs every entry (a failed one does not stop the others); true when all of them hold. Nothing is shown: the
// failures are in the error list, each named by its entry.
bool HLDBApplyOpenFixups(THLADConnection& connection, THLDBLogList& errors);

} // namespace hl
