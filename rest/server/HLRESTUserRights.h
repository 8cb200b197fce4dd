#pragma once
// What a login token may do over the object routes. A token acts for its user: for a user without the
// administrator flag the records that carry rights (other users, rights, user groups with their rights and members,
// workgroup members, sync clients) are read-only, and the members of the user's own record that carry power are not
// taken from his writes; no user record that a token reads carries its password hash. Basic authentication without
// a token is the server's own credential and keeps its full power.
//
// Beyond that, every token does over the routes what the user's rights let him do in the desktop, by the rights
// rule (with its administrator rule): a record kind
// is read with the right that opens its lists and dialogs, and made, changed or deleted with the right the
// desktop's commands ask for that action (the table in the source); the rows of other users of some kinds need
// the further rights "of others". Without the right to see prices, price members are blank in what is read and
// are not taken from writes.
//
// Every write of a user record stores a password hash: a clear-text password member is hashed first.
#include "funcs/HLFuncsRequestContext.h"
#include "rest/server/HLRESTRequest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace hl {

class THLObject;
class THLRecordType;
class THLUserContext;

// What a request does with a record of a route, for the right it needs.
enum class THLRESTAction : std::uint8_t { View, New, Edit, Delete };

// The request acts for a token's user: it does what his rights let him do in the desktop, asked by the rights rule
// (a user with the administrator flag holds every right but the anonymisation of users), on the rows the desktop's
// lists show him.
bool HLRESTIsRestrictedUser(const THLRESTRequest& request, const THLRequestContext& context);
// The request may write the records that carry rights and the power members of user records: the server's own
// credential, or a token of a user with the administrator flag.
bool HLRESTAdministersRights(const THLRESTRequest& request, const THLRequestContext& context);
// True when a token's user who administers no rights may not write (PUT, POST, DELETE) the record of the route:
// every record of the rights routes, any user record but the user's own (and the own one is not created or
// deleted).
bool HLRESTWriteRefused(const std::string& route, const std::string& id, const THLRESTRequest& request,
                        const THLRequestContext& context);
// Whether the user holds a right the desktop asks for the action on the route's records (true where it asks none).
// A route the table does not name is read (by its row rule) and not written.
bool HLRESTActionAllowed(const std::string& route, THLRESTAction action, const THLUserContext& user);
// Whether the table names the route's rights (an object route without an entry is written by no restricted user).
bool HLRESTRightsTableNames(std::string_view route);
// The member that names whose record it is, on the routes where the rows of other users need a further right for
// the action that the user does not hold; empty where no further right is needed.
std::string_view HLRESTOthersOwnerMember(const std::string& route, THLRESTAction action, const THLUserContext& user);
// Whether the user holds a right the desktop asks for the command of the command route: starting a project needs
// the right to start projects, stopping and pausing that or the right to start tasks; the recalculations none.
bool HLRESTCommandAllowed(int commandtype, const THLUserContext& user);
// The members that a restricted user's write does not set: on every record those of a booking archive (its number
// and the prices it froze), and on a user record, unless the user administers rights (HLRESTAdministersRights), the
// power and identity members and the billing and staff members (rates, price group, hours and personnel number).
void HLRESTDropPowerMembers(const std::string& route, THLHTTPParams& fields, bool administersRights);
// Whether the user may see prices.
bool HLRESTPricesVisible(const THLUserContext& user);
// The members of the record whose names blank() accepts as blank values (empty, 0).
void HLRESTBlankMembers(THLObject& record, const std::function<bool(std::string_view)>& blank);
// Whether the member of the route's records reads blank for a restricted user: a price member without the right
// to see prices (every member of the money type, as the desktop's money columns, and the prices and rates of other
// types), the password of a user or a document record.
bool HLRESTHiddenMember(const std::string& route, std::string_view member, const THLUserContext& user);
// The price members of a record as blank values.
void HLRESTBlankPrices(THLObject& record);
// The price members among the sent fields of the record type are dropped.
void HLRESTDropPriceMembers(const THLRecordType& type, THLHTTPParams& fields);
// A user's or a document's password as sent to a restricted user: emptied.
void HLRESTHidePassword(const std::string& route, THLObject& record);
// A user record's password member that is not a stored hash becomes the hash of it (for the record's identifier).
void HLRESTHashPasswordMember(const std::string& route, THLObject& record);

} // namespace hl
