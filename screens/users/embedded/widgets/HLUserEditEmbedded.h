#pragma once
// The user dialog's embedded lists of the areas that stand on the user area: "Erfasste Zeiten" the time-entry
// list, "Arbeitszeiterfassung" the employments, the overtime accounts and the vacation accounts, each filtered to
// the edited user before it reads; and the stamp cards of the work-time settings behind the stamp-card button.
#include "screens/users/widgets/HLUserEditEmbeddedLists.h"

namespace hl {

// Puts the factories and the stamp-card editor (the work-time settings) into HLUserEditEmbeddedLists(); without
// replace a factory or editor already set stays. Loading this library's file does it once without replace.
void HLUsersInstallEmbeddedLists(bool replace = false);

} // namespace hl
