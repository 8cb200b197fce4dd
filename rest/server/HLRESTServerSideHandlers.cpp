// The handlers of the routes "login", "system", "report" and "command".
//
// Each handler reads its members from the parameter text by their exact names (letter case included). A member
// that holds JSON null counts as missing. A member of the wrong kind is a failure that leaves the handler; so is
// a parameter text that is JSON but no object. Every database access runs on the request's one connection (its
// context's), and every text member is decoded in the request's encoding.
#include "rest/server/HLRESTServerSideHandlers.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLJSONParse.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigGlobal.h"
#include "model/HLHandlerConnection.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectMapping.h"
#include "rest/server/HLRESTRowVisibility.h"
#include "rest/server/HLRESTServerSide.h"
#include "rest/server/HLRESTUserRights.h"

#include <boost/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace hl {
namespace {

namespace json = boost::json;

const json::object& ObjectOf(const json::value& value, std::string_view what) {
    if (!value.is_object()) throw Exception(std::string(what) + " is not a JSON object");
    return value.get_object();
}

// The member of that exact name; none when it is missing or null.
const json::value* Member(const json::object& object, std::string_view name) {
    const auto it = object.find(name);
    if (it == object.end() || it->value().is_null()) return nullptr;
    return &it->value();
}

// The parameter text as a JSON object: none when the text is no JSON; a failure when it is JSON of another kind.
const json::object* ParseParameters(const std::string& params, json::value& parsed) {
    if (!HLParseJSON(params, parsed)) return nullptr;
    return &ObjectOf(parsed, "The parameter text");
}

double NumberMember(const json::object& object, std::string_view name, double fallback) {
    const json::value* v = Member(object, name);
    if (!v) return fallback;
    if (!v->is_number()) throw Exception("The member \"" + std::string(name) + "\" is not a number");
    return v->to_number<double>();
}

// A number member that must hold an integer (a command or report type).
int IntegerMember(const json::object& object, std::string_view name, int fallback) {
    const double n = NumberMember(object, name, fallback);
    if (n != std::trunc(n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw Exception("The member \"" + std::string(name) + "\" is not an integer");
    return static_cast<int>(n);
}

// A paging member: a number or a text holding an integer; 0 for anything else.
std::int32_t PagingMember(const json::object& object, std::string_view name) {
    const json::value* v = Member(object, name);
    if (!v) return 0;
    if (v->is_string()) return StrToIntDef(std::string_view(v->get_string()), 0);
    if (v->is_int64()) {
        const std::int64_t n = v->get_int64();
        return n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()
                   ? 0
                   : static_cast<std::int32_t>(n);
    }
    if (v->is_uint64()) {
        const std::uint64_t n = v->get_uint64();
        return n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) ? 0
                                                                                        : static_cast<std::int32_t>(n);
    }
    if (v->is_double()) {
        const double n = v->get_double();
        return n == std::trunc(n) && n >= std::numeric_limits<std::int32_t>::min() &&
                       n <= std::numeric_limits<std::int32_t>::max()
                   ? static_cast<std::int32_t>(n)
                   : 0;
    }
    return 0;
}

bool HasMember(const json::object& object, std::string_view name) {
    return Member(object, name) != nullptr;
}

// A text member as it is; empty when it is missing.
std::string TextMember(const json::object& object, std::string_view name) {
    const json::value* v = Member(object, name);
    if (!v) return std::string();
    if (!v->is_string()) throw Exception("The member \"" + std::string(name) + "\" is not a text");
    return std::string(v->get_string());
}

// A text member as the client sent it in the REST parameter encoding.
std::string DecodedMember(const json::object& object, std::string_view name, int encoding) {
    return DecodeRESTParameters(TextMember(object, name), encoding);
}

// An identifier member: decoded, then in the braced form when it is a short form of a GUID.
std::string IdentifierMember(const json::object& object, std::string_view name, int encoding) {
    return ExpandGUID(DecodedMember(object, name, encoding));
}

void SetContent(THLRESTReply& reply, std::string text) {
    reply.ResponseNo = 200;
    SetRestJSONContent(reply, std::move(text));
}

void Answer(THLRESTReply& reply, bool ok, const char* okText, const char* errorText) {
    if (ok)
        SetRestResponse(reply, 200, okText);
    else
        SetRestError(reply, 409, errorText);
}

// Whether the context's user may see the time entries of that user (by the rights of the time-entry lists).
bool TimesOfUserVisible(const std::string& userNr, THLRequestContext& context) {
    return !userNr.empty() && HLRESTUserVisible("timestamp", userNr, context);
}
// Whether the context's user may see the project (by the project list's rule); no project is not refused here.
bool ProjectVisible(const std::string& projectNr, THLRequestContext& context) {
    if (projectNr.empty()) return true;
    const std::unique_ptr<THLObject> project = HLCreateObject("project", context);
    return project && HLRESTRowVisible(HLRESTVisibleRows("project", project->DataTypeInfo(), context), projectNr,
                                       context.Connection());
}

} // namespace

// --- login --------------------------------------------------------------------------------------------------------

void THLRESTServerSideLogin::RESTProcessRequest(const THLRESTRequest& request, THLRESTReply& reply,
                                                THLLoginTokenTable& tokens, const std::string& params,
                                                THLRequestContext& context) {
    json::value parsed;
    const json::object* root = ParseParameters(params, parsed);
    if (!root || !HasMember(*root, "login")) {
        SetRestError(reply, 409, HLLoginTextGetTokenError);
        return;
    }
    const json::object& login = ObjectOf(*Member(*root, "login"), "The member \"login\"");
    const int commandtype = IntegerMember(login, "commandtype", -1);
    const int encoding = context.Encoding();
    const std::string logintoken_nr = DecodedMember(login, "logintoken_nr", encoding);
    DecodedMember(login, "user_nr", encoding); // read for its kind, not used
    const std::string username = DecodedMember(login, "username", encoding);
    const std::string password = DecodedMember(login, "password", encoding);
    const std::string chk = DecodedMember(login, "chk", encoding);

    if (request.Method != THLRESTMethod::Get) return;
    THLRESTServerSideLogin handler;
    handler.SetContext(context);
    switch (commandtype) {
    case 40:
        if (handler.GetToken(username, password, &tokens, chk, request.ClientAddress) == 0)
            SetContent(reply, handler.ToJSONString());
        else
            SetRestError(reply, 409, HLLoginTextGetTokenError);
        break;
    case 41:
        // The record object answers for any token still in the table; the route also wants its validity.
        Answer(reply,
               handler.CheckToken(logintoken_nr, request.ClientAddress, &tokens) == 0 &&
                   tokens.IsValid(logintoken_nr, Now()),
               HLLoginTextCheckTokenOk, HLLoginTextCheckTokenError);
        break;
    case 42:
        Answer(reply, handler.RemoveToken(logintoken_nr, &tokens) == 0, HLLoginTextRemoveTokenOk,
               HLLoginTextRemoveTokenError);
        break;
    default:
        break;
    }
}

// --- system -------------------------------------------------------------------------------------------------------

THLRESTServerSideSystem::THLRESTServerSideSystem() : hlobject(std::make_unique<THLObjectSystemDB>()) {}

std::string THLRESTServerSideSystem::get() {
    // The record is read on the connection set on hlobject, else on a handler connection of this call.
    THLADConnection* const given = hlobject->adc;
    THLHandlerConnection connection(given);
    hlobject->adc = connection.Get();
    int result = 5;
    try {
        result = hlobject->ReadFromDB(std::string());
    } catch (...) {
        hlobject->adc = given;
        throw;
    }
    hlobject->adc = given;
    return result == 0 ? hlobject->ToJSONString() : std::string("{}");
}

void THLRESTServerSideSystem::RESTProcessRequest(const THLRESTRequest& request, THLRESTReply& reply,
                                                 const std::string& /*params*/, THLRequestContext& context) {
    if (request.Method != THLRESTMethod::Get) {
        SetRestError(reply, 400, "Error");
        return;
    }
    THLRESTServerSideSystem handler;
    handler.hlobject->SetContext(context);
    const std::string s = handler.get();
    if (s == "{}")
        SetRestError(reply, 404, "ObjectID not found");
    else
        SetContent(reply, s);
}

// --- report -------------------------------------------------------------------------------------------------------

void THLRESTServerSideReport::RESTProcessRequest(const THLRESTRequest& request, THLRESTReply& reply,
                                                 const std::string& params, THLRequestContext& context) {
    const int encoding = context.Encoding();
    json::value parsed;
    const json::object* root = ParseParameters(params, parsed);
    if (!root) throw Exception("Not a valid JSON-Object: " + params);

    int reporttype = 0;
    std::string project_nr, client_nr, user_nr;
    TDateTime datefrom = 0, datetill = 0;
    if (const json::value* member = Member(*root, "report")) {
        const json::object& report = ObjectOf(*member, "The member \"report\"");
        reporttype = IntegerMember(report, "reporttype", 0);
        project_nr = DecodedMember(report, "project_nr", encoding);
        client_nr = DecodedMember(report, "client_nr", encoding);
        user_nr = DecodedMember(report, "user_nr", encoding);
        datefrom = NumberMember(report, "datefrom", 0);
        datetill = NumberMember(report, "datetill", 0);
    }

    std::string sqlselect = TextMember(*root, "sqlselect");
    std::int32_t firstrec = 0, reccount = 0;
    if (HasMember(*root, "sqlselect")) {
        firstrec = PagingMember(*root, "firstrec");
        reccount = PagingMember(*root, "reccount");
    }
    std::string sqlcommand = TextMember(*root, "sqlcommand");
    // Statements of the peer run only for a peer the server has authenticated.
    if (!request.Authenticated) {
        sqlselect.clear();
        sqlcommand.clear();
    }
    // A login token acts for its user: statements run only for an administrator.
    const bool statementsAllowed = !request.TokenLogin || context.User().Admin;

    if (request.Method != THLRESTMethod::Get) return;
    // Statements do not run for a browser's request that does not show it comes from the server's own pages.
    if (request.CrossOriginUnproven && (!sqlselect.empty() || !sqlcommand.empty())) {
        SetRestError(reply, 403, "Cross-site request refused");
        return;
    }
    // The time totals of a token's user: of a user whose times he may see (his own when none is named), that user's
    // only. An administrator's rights by the rule open every user's times at every level.
    const bool ownTotals = HLRESTIsRestrictedUser(request, context) && !context.User().Admin;
    if ((reporttype == 1 || reporttype == 2) && sqlselect.empty() && sqlcommand.empty() && ownTotals) {
        user_nr = user_nr.empty() ? context.User().UserNr : ExpandGUID(user_nr);
        if (!TimesOfUserVisible(user_nr, context)) {
            SetRestError(reply, 403, "Not allowed for this user");
            return;
        }
    }
    THLRESTServerSideReport handler(context);
    std::string content;
    if (!sqlselect.empty()) {
        if (!statementsAllowed) throw Exception("Statements of the report route need an administrator");
        content = handler.listSQLSELECT(sqlselect, firstrec, reccount);
    } else if (!sqlcommand.empty()) {
        const bool executed = statementsAllowed && handler.executeSQL(sqlcommand);
        // A statement may have written the system row without its change stamp, which the next request would find
        // unchanged: the settings are read again now, so that the next request decides on the row as it is.
        if (executed) HLConfigLoadSystemSettings(context.Connection());
        Answer(reply, executed, "ExecuteSQL Ok", "ExecuteSQL error");
        return;
    } else if (reporttype == 1) {
        content = handler.listUserTotals(client_nr, project_nr, datefrom, datetill, ownTotals ? user_nr : std::string(),
                                         ownTotals ? context.User().Securitylevel : -1);
    } else if (reporttype == 2) {
        content = handler.listProjectTotals(client_nr, project_nr, user_nr, datefrom, datetill);
    }
    if (!content.empty()) SetContent(reply, content);
}

// --- command ------------------------------------------------------------------------------------------------------

void THLRESTServerSideCommand::RESTProcessRequest(const THLRESTRequest& request, THLRESTReply& reply,
                                                  const std::string& params, THLRequestContext& context) {
    const int encoding = context.Encoding();
    json::value parsed;
    const json::object* root = ParseParameters(params, parsed);
    if (!root) throw Exception("Not a valid JSON-Object: " + params);
    if (!HasMember(*root, "command")) {
        SetRestError(reply, 409, "Unknown command: " + params);
        return;
    }
    const json::object& command = ObjectOf(*Member(*root, "command"), "The member \"command\"");
    const int commandtype = IntegerMember(command, "commandtype", -1);
    const std::string project_nr = IdentifierMember(command, "project_nr", encoding);
    IdentifierMember(command, "client_nr", encoding); // read for its kind, not used
    const std::string user_nr = IdentifierMember(command, "user_nr", encoding);
    const std::string todo_nr = IdentifierMember(command, "todo_nr", encoding);
    const std::string comment = DecodedMember(command, "comment", encoding);

    if (request.Method != THLRESTMethod::Get) return;
    // A token's user starts, stops and pauses only users whose times he may see, and
    // starts only projects he may see, each with the right the desktop asks for it.
    if (commandtype >= 1 && commandtype <= 3 && HLRESTIsRestrictedUser(request, context) &&
        (!HLRESTCommandAllowed(commandtype, context.User()) || !TimesOfUserVisible(user_nr, context) ||
         (commandtype == 1 && !ProjectVisible(project_nr, context)))) {
        SetRestError(reply, 403, "Not allowed for this user");
        return;
    }
    // The start, stop and pause write the user's time entries by the rules of the object route's writes, for every
    // token's user.
    if (commandtype >= 1 && commandtype <= 3 && request.TokenLogin && HLIsStrictGUID(user_nr) &&
        HLRESTTimeMeasureLocked(user_nr, commandtype == 1 ? project_nr : std::string(), context, reply))
        return;
    THLRESTServerSideCommand handler(context);
    switch (commandtype) {
    case 1:
        Answer(reply, handler.StartProject(user_nr, project_nr, comment) == 0, "Project start Ok",
               "Project start error");
        break;
    case 2:
        Answer(reply, handler.StopRunningProject(user_nr, comment) == 0, "Project stop Ok", "Project stop error");
        break;
    case 3:
        Answer(reply, handler.PauseRunningProject(user_nr) == 0, "Project pause Ok", "Project pause error");
        break;
    case 4:
        Answer(reply, handler.RecalcProjectTotals(project_nr) == 0, "Recalc Project Totals Ok",
               "Recalc Project Totals error");
        break;
    case 24:
        Answer(reply, handler.RecalcTaskTotals(todo_nr) == 0, "Recalc Task Totals Ok", "Recalc Task Totals error");
        break;
    default:
        break;
    }
}

} // namespace hl
