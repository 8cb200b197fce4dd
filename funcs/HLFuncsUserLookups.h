#pragma once
// Lookups in a user's row that several screens and the REST server share: the e-mail address, the login mode and
// whether the user may log in, and the clean-up of the user's failed REST logins. On the caller's connection; the
// user number is checked with the strict identifier test and bound.
#include <string>

namespace hl {

class THLADConnection;

// The login mode that allows no login ("Keine Anmeldung").
inline constexpr int HLLoginModeNoLogin = 1;

// The user's e-mail address; empty for no user or no row.
std::string HLGetUserEmail(THLADConnection& c, const std::string& userNr);
// The user's `loginmode`; 0 for no user, no row or null.
int HLGetUserLoginmode(THLADConnection& c, const std::string& userNr);
// True when the user's login mode allows no login (false for a user without a row).
bool HLUserLoginDisabled(THLADConnection& c, const std::string& userNr);
// Deletes the user's failed REST calls (the `restapilog` rows with an error code of 6 or more) that count against
// a login; true when the statement ran, false for no user.
bool HLDeleteRestApiLoginErrors(THLADConnection& c, const std::string& userNr);

} // namespace hl
