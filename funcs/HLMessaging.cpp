// Internal messages: one row in `messaging` per message, written on the caller's connection.
#include "funcs/HLMessaging.h"

#include "core/HLFuncsPassword.h"
#include "core/HLIncludesEnums.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"

namespace hl {

// Atomic, so it can be switched while other threads send; HLMSGSendMessage reads it once per call.
std::atomic<bool> InternalMessagingAvailable{false};

namespace {

// A text parameter; an absent text is written as null.
Variant TextOrNull(const std::string& text) {
    return text.empty() ? Variant::Null() : Variant(text);
}

// True when the recipient may not log in (login mode hllmNoLogin): such users get no messages.
bool RecipientHasNoLogin(THLADConnection* c, const std::string& userNr) {
    // Both conditions sit in one query, so an unknown user matches no row and counts as able to
    // log in.
    THLDBParams params;
    params.Add("user_nr", Variant(userNr));
    params.Add("loginmode", Variant(static_cast<int>(hllmNoLogin)));
    return HLDBOpenSqlCheck(c, "select user_nr from users where user_nr = :user_nr and loginmode = :loginmode", params,
                            true);
}

} // namespace

void HLMSGSendMessage(std::uint8_t command, const std::string& userNr, const std::string& notificationObjectNr,
                      const std::string& parameter, TDateTime /*validTill*/, const std::string& /*text*/,
                      THLADConnection& connection, std::string& messagingNr) {
    // Cleared before the first check, so on every early return an empty messagingNr tells the
    // caller that nothing was written.
    messagingNr.clear();
    if (!InternalMessagingAvailable.load()) return;
    if (HLCheckGuidEmpty(userNr)) return;
    THLADConnection* c = &connection;
    const std::string sender = c->HLUserNr;
    // The sender may be empty; only a real one is compared. The query for the login mode comes
    // last, after the checks that need no database.
    if (HLCheckGuidNotEmpty(sender) && sender == userNr) return;
    if (RecipientHasNoLogin(c, userNr)) return;

    // The top bit is dropped before the range check: 0x85 becomes 5 and is accepted, 0x9C becomes
    // 28 and is refused.
    const int cmd = command & 0x7F;
    if (cmd > HLMSGMaxCommand) {
        HLShowErrorMessage(Format("Nachricht für den Entwickler:\r\n\r\nHLMSGSendMessage(command=%d,...)", cmd),
                           "Error sending internal message");
        return;
    }

    // The key is made here, so it can be handed back without reading the row; messagingNr gets it
    // only once the insert has succeeded.
    const std::string nr = CreateGUIDString();
    THLDBParams params;
    params.Add("messaging_nr", Variant(nr));
    params.Add("messagetype", Variant(0));
    params.Add("command", Variant(cmd));
    params.Add("notificationobject_nr", TextOrNull(notificationObjectNr));
    params.Add("parameter", TextOrNull(parameter));
    params.Add("user_nr", Variant(userNr));
    // A null value carries no type of its own, so the field type is passed with it.
    params.Add("date_valid_till", Variant::Null(), TFieldType::ftDateTime);
    // Parameter and placeholder change together: creator_nr is added only when the SQL text names
    // it. Like :now, :emptyguid is not added here.
    std::string creator = ":emptyguid";
    if (HLCheckGuidNotEmpty(sender)) {
        params.Add("creator_nr", Variant(sender));
        creator = ":creator_nr";
    }
    const std::string sql = "insert into messaging (messaging_nr, messagetype, command, notificationobject_nr, "
                            "{id parameter}, user_nr, date_valid_till, date_created, creator_nr) values "
                            "(:messaging_nr, :messagetype, :command, :notificationobject_nr, :parameter, :user_nr, "
                            ":date_valid_till, :now, " +
                            creator + ")";
    if (HLDBExecSql(c, sql, params, true)) messagingNr = nr;
}

} // namespace hl
