#pragma once
// Small shared operations: the object name of a table for reminders, the search condition built from a search
// text with "UND" or "ODER", handing an e-mail to the mail program, a few counts, the price-table switch and
// the hotkey texts.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreTypes.h"
#include "platform/HLMailClient.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// --- tables and the objects they stand for ----------------------------------------------------------------------
// The singular (flag set) or plural object name of a table (compared in lower case); any other table name gives
// that name in lower case.
std::string HLReminderGetObjectnameFromTablename(const std::string& tablename, bool singular);

// --- search filter -----------------------------------------------------------------------------------------------
// The search condition of a search text. The text is cut into terms at " UND " (joined by AND) or, when it
// holds no "UND", at " ODER " (joined by OR); a text holding both words is refused with an information
// message. Each term is put into the condition template as a bound parameter, never as SQL text:
//   - a string escape whose text holds "%s", such as {s %%%s%%}, becomes one parameter whose value is the
//     escape's text in the form of the format function ("%%" a percent sign, "%s" the term): "%term%";
//   - a "%s" outside a string escape becomes one parameter whose value is the term;
//   - "%%" outside a string escape is a percent sign.
// The parameters are named ":hlsearch1", ":hlsearch2" ... from the first number not yet used in the given
// parameters. The term keeps every character; in a LIKE pattern its "%" and "_" stay wildcards, so that a
// user may search with them on purpose.
struct THLSQLSearchCondition {
    std::string Condition; // the terms' conditions joined and in brackets; empty when nothing is searched
    THLDBParams Params;    // the values of the condition's parameters
};
THLSQLSearchCondition HLBuildSQLSearchCondition(THLDialogOwner form, const std::string& searchText,
                                                const std::string& conditionTemplate,
                                                const THLDBParams& usedParams = THLDBParams());
// The SQL text with the search condition added (SQLAddWhere); its parameters are added to params. An empty or
// refused search text leaves the SQL text unchanged.
std::string HLBuildSQLSearchFilter(THLDialogOwner form, const std::string& searchText, const std::string& sql,
                                   const std::string& conditionTemplate, THLDBParams& params);

// --- e-mail ----------------------------------------------------------------------------------------------------
// What hands a mail over; by default the desktop's mail program. Installing none returns to the default.
using THLMailSender = std::function<bool(const THLMailMessage&)>;
void HLInstallMailSender(THLMailSender sender);
// Hands the mail (attachments as files separated by ";") to the mail sender. The user parameter "Email" /
// "MAPIClient" (default 2) chooses where the show-dialog flag comes from: with 2 the user parameter "Email" /
// "OutlookOpenDialog" (default false), else the caller's flag. furtherText has no use on this platform. True
// when the mail was handed over.
bool HLSendEmail(THLDialogOwner form, const std::string& attachments, const std::string& recipient, bool showDialog,
                 const std::string& subject, const std::string& body, const std::string& furtherText = std::string());

// --- counts and switches ----------------------------------------------------------------------------------------
// Active sync clients of the user; an empty number means the connection's acting user.
int HLGetActiveSyncClientCount(const std::string& userNr = std::string(), THLADConnection* connection = nullptr);
// True when a task template exists.
bool HLTodoTemplatesExist(THLADConnection* connection = nullptr);
// Settings texts are encoded as UTF-16 before they are compressed: always.
bool HLUnicodeSettings();
// The price-table module is on in the settings the user acts in (its default where he has none) and the user may
// view price lists and price groups.
bool HLPricetablesAllowed(const THLUserContext& user);

// --- hotkeys -------------------------------------------------------------------------------------------------------
// The registration state of the first hotkey with that key (its Active flag when the key is 0); false when none.
bool HLIsHotkeyInUse(std::uint32_t key);
// True when a registered hotkey uses the key (the quick-access keys' availability).
bool HLIsHotkeyAvailable(std::uint32_t key);
// 3 "Strg+Alt", 5 "Shift+Alt", 6 "Strg+Shift", 7 "Strg+Shift+Alt", 8 "Windows"; else empty (modifier bits 1 Alt,
// 2 Ctrl, 4 Shift, 8 the system key).
std::string HLGetHotkeyModifierText(std::uint32_t modifiers);

} // namespace hl
