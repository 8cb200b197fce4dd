#pragma once
// The user dialog's embedded lists of the areas that stand on the user area: "Erfasste Zeiten" the time-entry
// list, "Arbeitszeiterfassung" the employments, the overtime accounts and the vacation accounts, each filtered to
// the edited user before it reads; the stamp cards of the work-time settings behind the stamp-card button; and the
// reminder dialog behind the user list's reminder command.
#include "screens/users/widgets/HLUserEditEmbeddedLists.h"

namespace hl {

// Puts the factories and the stamp-card editor (the work-time settings) into HLUserEditEmbeddedLists() and the
// reminder dialog into the user list's opener; without replace a factory or opener already set stays. Loading this
// library's file does it once without replace.
void HLUsersInstallEmbeddedLists(bool replace = false);

} // namespace hl
