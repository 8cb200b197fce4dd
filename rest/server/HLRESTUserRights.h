#pragma once
// What a login token of a user who is not an administrator may do over the object routes. A token acts for its
// user: the records that carry rights (other users, rights, user groups with their rights and members, workgroup
// members, sync clients) are read-only for such a user, the members of the user's own record that carry power
// are not taken from the user's writes, and no user record that such a user reads carries its password hash.
// Basic authentication without a token is the server's own credential and keeps its full power.
//
// Every write of a user record stores a password hash: a clear-text password member is hashed first.
#include "funcs/HLFuncsRequestContext.h"
#include "rest/server/HLRESTRequest.h"

#include <string>

namespace hl {

class THLObject;

// The request acts for a token's user who is not an administrator.
bool HLRESTIsRestrictedUser(const THLRESTRequest& request, const THLRequestContext& context);
// True when a restricted user may not write (PUT, POST, DELETE) the record of the route: every record of the
// rights routes, any user record but the user's own (and the own one is not created or deleted).
bool HLRESTWriteRefused(const std::string& route, const std::string& id, const THLRESTRequest& request,
                        const THLRequestContext& context);
// The members of a user record that a restricted user's write does not set.
void HLRESTDropPowerMembers(const std::string& route, THLHTTPParams& fields);
// A user record's password as sent to a restricted user: emptied.
void HLRESTHidePassword(const std::string& route, THLObject& record);
// A user record's password member that is not a stored hash becomes the hash of it (for the record's identifier).
void HLRESTHashPasswordMember(const std::string& route, THLObject& record);

} // namespace hl
