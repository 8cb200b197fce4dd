#pragma once
// The checks the REST server makes when it starts: administrators that anybody could log in as, a database role
// with more rights than the server needs, and a server certificate that has expired or expires soon.
#include "core/HLDateTime.h"

#include <string>

namespace hl {

class THLADConnection;

// True when an active, not deleted administrator has no password, or the built-in administrator still has its
// initial password. True as well when the users cannot be read.
bool HLDBHasWeakAdministrator(THLADConnection* connection);

// The warning when the server's database role is a superuser (PostgreSQL) or holds global privileges
// (MariaDB/MySQL); empty otherwise and for the other kinds.
std::string HLDBServerRoleWarning(THLADConnection* connection);

// The warning when the PEM certificate in the file has expired or expires within 30 days of now (UTC seconds
// since 1970); empty otherwise and when the file cannot be read.
std::string HLCertificateExpiryWarning(const std::string& certificateFile, std::int64_t nowUnixSeconds);

} // namespace hl
