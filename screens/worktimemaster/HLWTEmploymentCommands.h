#pragma once
// Two commands of the employment list without widgets: the users an employment may be copied to (live users other
// than its own that have no live employment at all), and the copy to the chosen users after the question, each copy
// with empty dates. Closing an employment with a date is the work-time model's CloseEmployment.
#include "core/qdHLDialogsExtInteraction.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

// The keys and names of the users without any live employment, the employment's own user left out.
THLListSQL WTUsersWithoutEmploymentSQL(const std::string& employmentUser_nr);
// "Wollen Sie die Beschäftigung zu den gewählten %d Mitarbeitern kopieren?" (caption "Beschäftigung kopieren");
// on Yes one copy per user, made by the acting user; the number of copies made.
int WTCopyEmploymentToUsers(THLADConnection& connection, const THLUserContext& acting, THLDialogOwner owner,
                            const std::string& employment_nr, const std::vector<std::string>& users);

} // namespace hl
