#pragma once
// Which rows of the object routes a login token's user may see: the rows the
// desktop lists of the same records show him in any visibility mode his rights open (his own rows, and the rows
// of other users through the rights to see all of them, his workgroups', the workgroups' or projects' he leads or
// the employees' he supervises), and of projects, clients, the rows on them and documents only those his security
// level reaches (a reminder with the record it hangs on). Reads are limited to them; a write or deletion of another row
// is refused, and a write that would put a row outside them is undone.
//
// Routes without such a rule (and the server's own credential) keep every row. The rights are the user's by the
// rights rule's administrator rule (a user with the administrator flag holds every right but the anonymisation of
// users, so the rights open him every row his security level reaches), and the workgroup settings are the request
// context's.
#include "data/HLFuncsDBCoreTypes.h"
#include "funcs/HLFuncsRequestContext.h"

#include <string>

namespace hl {

class THLADConnection;
class THLRecordType;

// The limit of one route for one user.
struct THLRESTVisibleRows {
    bool Limited = false;  // false: every row
    std::string Condition; // over the route's table, unaliased; its values in Params
    THLDBParams Params;
    std::string Table, KeyColumn; // the table in its escape "{id ...}"
};

// Gives a user with the administrator flag the rights the rules give him (every right of the catalogue but the
// anonymisation of users) as a set shared by every such context, never copied: the server's contexts of its tokens'
// users pass the rules as they are. Those rights are what the rights rule answers for him anyway.
void HLRESTGrantRulesRights(THLUserContext& user);
// The visible rows of the route for the context's user (Limited false for a route without a rule).
THLRESTVisibleRows HLRESTVisibleRows(const std::string& route, const THLRecordType& type,
                                     const THLRequestContext& context);
// Whether the context's user may see the rows of that user by the rights of the route's rule (always for a rule that
// limits no user): the users the report and command routes accept.
bool HLRESTUserVisible(const std::string& route, const std::string& userNr, THLRequestContext& context);
// The route of the records the desktop makes reminders for whose table has the name, trimmed and in any letter case;
// empty when there is none.
std::string HLRESTReminderRecordRoute(std::string_view tablename);
// Whether the row of the identifier exists in the table (cancelled rows too).
bool HLRESTRowExists(const THLRESTVisibleRows& rows, const std::string& id, THLADConnection& connection);
// Whether the row of the identifier is one of the visible rows (always for rows that are not limited).
bool HLRESTRowVisible(const THLRESTVisibleRows& rows, const std::string& id, THLADConnection& connection);

} // namespace hl
