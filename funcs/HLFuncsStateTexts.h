#pragma once
// The display texts of task and project states (the built-in ones, else the name of the user-defined state in the
// lookup cache), of the status filters, of the text-phrase groups and of the description types of a task, the
// active tests of the states, and the project status filter set.
#include <set>
#include <string>
#include <vector>

namespace hl {

// Task state texts; state 0 "Nicht begonnen" only withZero (else empty).
std::string HLGetTaskstateText(int state, bool withZero = false);
// The same with state 0 always named and 30 "Alle Anzeigen".
std::string HLGetTaskstateFilterText(int state);
// Project state texts; state 0 "Aktiv" only withZero (else empty).
std::string HLGetProjectstateText(int state, bool withZero = false);
// The same with 0 always "Aktiv", 10 "< Alle >" and 11 "Archiviert".
std::string HLGetProjectStatusFilterText(int state);
// The text of a text-phrase group (taken modulo 128); above 15 the text is left as it was.
void HLGetTextphraseGroupText(int group, std::string& text);
std::string HLGetTextphraseGroupText(int group);
// The 16 group texts in the order 0 to 15.
std::vector<std::string> HLTextphraseGroupsToList();
// The long and short texts of a task's description type; 0 names its text only withZero, other types give " ".
std::string HLGetDescriptionTypeText(int type, bool withZero = false);
std::string HLGetDescriptionTypeShortText(int type, bool withZero = false);

// True while the state cache does not exist; otherwise the cached state's active flag (false when not cached).
bool HLIsTaskstateActive(int state);
bool HLIsProjectstateActive(int state);

// The project status filter: 10 empties it, another state below 112 flips its membership; 11 ("Archiviert") is
// removed unless toggled itself, and when it is in the set the set is only {11}.
using THLProjectStatusFilter = std::set<int>;
THLProjectStatusFilter HLToggleProjectStatusFilter(THLProjectStatusFilter filter, int state);

} // namespace hl
