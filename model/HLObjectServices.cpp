/*
 * Supplies two side effects for record writes: adding minutes to totals, and leaving an internal
 * message row for a user. The totals call only passes its arguments on to AddMinutesToTotals. A
 * message has to get past two early exits before one insert with bound parameters runs, and the
 * key generated for that insert is the return value, so an empty result means that no row was
 * written.
 */
#include "model/HLObjectServices.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTotals.h"

namespace hl {

namespace {

constexpr int kHighestObjectCommand = 27;

Variant TextOrNull(const std::string& text) {
    return text.empty() ? Variant::Null() : Variant(text);
}

} // namespace

bool HLAddMinutesToTotals(THLADConnection* connection, const std::string& projectNr, const std::string& todoNr,
                          int minutes, const std::string& userNr, const TSysConfiguration* settings) {
    return AddMinutesToTotals(projectNr, todoNr, userNr, minutes, settings, *connection);
}

std::string HLObjectSendMessage(THLADConnection* connection, const THLUserContext& sender, int command,
                                const std::string& targetUserNr, const std::string& notificationObjectNr,
                                const std::string& parameter, TDateTime validTill) {
    if (targetUserNr == sender.UserNr) return std::string();
    if (command > kHighestObjectCommand && IsDeveloperWorkstation()) {
        HLShowErrorMessage(Format("HLMSGSendMessage(command=%d,...)", command), "Error sending internal message");
        return std::string();
    }
    const std::string nr = CreateGUIDString();
    THLADQuery q(HLDBConnectionOrMain(connection));
    q.SQL = "insert into messaging (messaging_nr, messagetype, command, date_created, notificationobject_nr, "
            "{id parameter}, user_nr, date_valid_till) values (:nr, 0, :command, :created, :object, :parameter, "
            ":user_nr, :valid_till)";
    q.Params.Add("nr", Variant(nr));
    // Keeps bits 0 to 6, so 27 stays 27 while 130 would be stored as 2; outside a developer
    // workstation a number above the limit gets this far without a message.
    q.Params.Add("command", Variant(command & 0x7F));
    q.Params.SetDateTime("created", Date());
    q.Params.Add("object", TextOrNull(notificationObjectNr));
    q.Params.Add("parameter", TextOrNull(parameter));
    q.Params.Add("user_nr", TextOrNull(targetUserNr));
    // A zero or negative time is bound as NULL, with the type stated because a null value carries
    // none of its own.
    if (validTill > 0)
        q.Params.SetDateTime("valid_till", validTill);
    else
        q.Params.Add("valid_till", Variant::Null(), TFieldType::ftDateTime);
    q.ExecSQL();
    return nr;
}

} // namespace hl
