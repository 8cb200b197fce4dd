#pragma once
// The texts of enumerated values that need the database: the booking-archive text and the icons of the
// user-defined project and task states from the lookup caches.
#include <string>

namespace hl {

class THLADConnection;

// "name (from-till)" of a booking archive that is not cancelled, the dates as the fields' texts; empty for the
// empty identifier and an archive that does not exist.
std::string HLGetBookingArchiveText(const std::string& bookingarchiveNr, THLADConnection& connection);

// Lets the icon operations of the state texts find user-defined states in the project-state and task-state
// caches (a project state by its presence, a task state by its stored icon).
void HLInstallStateIconLookups();

} // namespace hl
