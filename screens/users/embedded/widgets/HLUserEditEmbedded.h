#pragma once
// The user dialog's embedded lists of the areas that stand on the user area: "Erfasste Zeiten" the time-entry
// list, "Arbeitszeiterfassung" the employments, the overtime accounts and the vacation accounts, each filtered to
// the edited user before it reads; and the reminder dialog behind the user list's reminder command.
#include "screens/users/widgets/HLUserEditEmbeddedLists.h"

namespace hl {

// Puts the factories into HLUserEditEmbeddedLists() and the reminder dialog into the user list's opener; without
// replace a factory or opener already set stays. Loading this
// library's file does it once without replace.
void HLUsersInstallEmbeddedLists(bool replace = false);

} // namespace hl
