#pragma once
// One-value lookups of related records (the client of a task, the project of an invoice, the main contact of a
// project, the name of a workgroup or a note category), the workgroup names of a user, the activity texts, the
// hints of the quick-entry fields for tasks and projects, and a few small conversions.
//
// - Every lookup takes a record number as GUID text; a text that is no valid GUID gives the default (the empty
//   text or 0) without a query. Numbers are bound values. A connection of null means the global connection;
//   request threads pass their own. A read that fails has shown its error through the query helpers and gives
//   the default, as does a missing row or a null.
// - "The logged-in user" is the user context the caller passes (the desktop context's user or a request's).
#include "core/HLDateTime.h"
#include "funcs/HLFuncsCaches.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;
class THLUserContext;

// --- one-column lookups -----------------------------------------------------------------------------------------
std::string HLGetClientNrFromTodo(const std::string& todoNr, THLADConnection* connection = nullptr);
std::string HLGetProjectNrFromTodo(const std::string& todoNr, THLADConnection* connection = nullptr);
std::string HLGetClientNrFromProject(const std::string& projectNr, THLADConnection* connection = nullptr);
std::string HLGetParentProjectNr(const std::string& projectNr, THLADConnection* connection = nullptr);
std::string HLGetInvoicenumber(const std::string& invoiceNr, THLADConnection* connection = nullptr);
// The live time entries booked on the live items of the invoice.
int HLGetInvoiceTimestampCount(const std::string& invoiceNr, THLADConnection* connection = nullptr);
std::string HLGetInvoiceNrFromInvoiceItem(const std::string& invoiceitemNr, THLADConnection* connection = nullptr);
std::string HLGetClientNrFromInvoice(const std::string& invoiceNr, THLADConnection* connection = nullptr);
std::string HLGetClientNrFromQuote(const std::string& quoteNr, THLADConnection* connection = nullptr);
std::string HLGetProjectNrFromInvoice(const std::string& invoiceNr, THLADConnection* connection = nullptr);
std::string HLGetProjectNrFromQuote(const std::string& quoteNr, THLADConnection* connection = nullptr);
// The project number as stored (not trimmed).
std::string HLGetProjectnumberRaw(const std::string& projectNr, THLADConnection* connection = nullptr);
std::string HLGetClientNrFromContact(const std::string& contactNr, THLADConnection* connection = nullptr);
std::string HLClientGetMainContact_Nr(const std::string& clientNr, THLADConnection* connection = nullptr);
// Trimmed.
std::string HLGetUsergroupname(const std::string& usergroupNr, THLADConnection* connection = nullptr);
std::string HLGetNotecategoryName(const std::string& notecategoryNr, THLADConnection* connection = nullptr);
int HLGetNotecategoryColor(const std::string& notecategoryNr, THLADConnection* connection = nullptr);

// --- projects and contacts --------------------------------------------------------------------------------------
// The trimmed project number; with brackets a non-empty number as "[number]".
std::string HLGetProjectnumber(const std::string& projectNr, bool brackets = false,
                               THLADConnection* connection = nullptr);
// The project's main contact, else the nearest parent project's, else the client's (as the client's row holds
// it). A project has no main contact when the column is empty or holds the system's empty identifier. A project
// that is its own parent (the top of a hierarchy) ends the climb, and so does a parent already visited.
std::string HLProjectGetMainContact_Nr(const std::string& projectNr, THLADConnection* connection = nullptr);
// The first active, not deleted contact of the client with that contact type.
std::string HLGetClientContactOfType(const std::string& clientNr, int contacttype,
                                     THLADConnection* connection = nullptr);

// --- workgroups -------------------------------------------------------------------------------------------------
// The workgroup's name while workgroups are active in the context the user acts in (HLUserWorkgroupsActive), else the
// empty text.
std::string HLGetWorkgroupname(const THLUserContext& user, const std::string& workgroupNr,
                               THLADConnection* connection = nullptr);
// The same by the program's settings, for the report functions, which are asked in no context.
std::string HLGetWorkgroupname(const std::string& workgroupNr, THLADConnection* connection = nullptr);
// The workgroup's name read on the connection, for a caller that knows from its own context that workgroups are on;
// empty for an empty number or a workgroup not found.
std::string HLReadWorkgroupname(const std::string& workgroupNr, THLADConnection* connection);
// A list's look-up of workgroup names: HLReadWorkgroupname while `active` (the list's context has workgroups on),
// else always empty; a failing read gives the empty name. The connection must outlive it.
std::function<std::string(const std::string& workgroupNr)> HLWorkgroupnameLookup(bool active,
                                                                                 THLADConnection* connection);
// The workgroup's name for a reader in the user's context on the connection (null: the global one): empty while
// workgroups are off in that context (HLUserWorkgroupsActive) or for an empty number; from the workgroup cache when
// the connection is the one the program's start filled it on, else read on the connection.
std::string HLGetWorkgroupnameCached(const THLUserContext& user, const std::string& workgroupNr,
                                     THLADConnection* connection);
// The workgroup names of the user (empty: the logged-in user) while workgroups are active in the logged-in user's
// context (its settings decide the mode as well), else the empty text:
// "Alle Arbeitsgruppen" for a built-in administrator; with several workgroups per user the names in order (with
// ledOnly only those the logged-in user leads), with one main workgroup per user that one; "Keine Arbeitsgruppe"
// when there is none. Without lines the names are joined by commas, cut to 40 characters with cut and put in
// square brackets with brackets; with lines each name stands on a line of its own after "· ".
std::string HLGetUserWorkgroupnames(const THLUserContext& loggedIn, const std::string& userNr, bool cut, bool lines,
                                    bool ledOnly, bool brackets, THLADConnection* connection = nullptr);
// The caption with its business terms replaced, followed while workgroups are active in the logged-in user's context
// by a blank and his workgroups (cut, in brackets).
std::string HLGetCaptionWithWorkgroups(const THLUserContext& loggedIn, const std::string& caption,
                                       THLADConnection* connection = nullptr);

// --- activities -------------------------------------------------------------------------------------------------
// Copies the cached activity into activity and returns true; false (activity unchanged) when not cached.
bool HLGetActivity(const std::string& activityNr, THLActivityRec& activity);
// "shortcut (name)" for an activity with a number; otherwise the empty text with emptyText, else
// "< Ohne Tätigkeit >".
std::string HLGetActivityText(const THLActivityRec& activity, bool emptyText = false);

// --- quick-entry hints ------------------------------------------------------------------------------------------
// The hint of the quick task entry: the project path, the user (when another than the logged-in one), the
// category, the priority and the due date (0: none), and the start hint for a project with the right to start
// tasks.
std::string HLBuildQuickTaskHint(const THLUserContext& loggedIn, const std::string& projectNr,
                                 const std::string& userNr, const std::string& todocategoryNr, int priority,
                                 TDateTime due, THLADConnection* connection = nullptr);
// The hint of the quick project entry: the client, the main project, the user (when another than the logged-in
// one), and the start hint with the right to start projects.
std::string HLBuildQuickProjectHint(const THLUserContext& loggedIn, const std::string& clientNr,
                                    const std::string& mainProjectNr, const std::string& userNr,
                                    THLADConnection* connection = nullptr);

// --- small conversions ------------------------------------------------------------------------------------------
// Every "<br>", "/n" and "/r" (exact case) replaced by CR LF.
std::string HLConvertLineBreaks(const std::string& text);
// Each of : \ / * ? < > | replaced by a blank, then trimmed.
std::string HLMakeValidFilename(const std::string& text);
// The company's QR-IBAN and IBAN of the system settings given (the acting context's; empty for none).
std::string HLGetCompanyQRIBAN(const TSysConfiguration* settings);
std::string HLGetCompanyIBAN(const TSysConfiguration* settings);
// True when the connection (none: the global one) exists, is open and its patch level is above 93. (The test for
// the contingents, above 94, is HLContingentsAvailable of the system settings.)
bool HLPatchlevelAbove93(THLADConnection* connection = nullptr);
inline int HLIfThenInt(bool condition, int a, int b) {
    return condition ? a : b;
}
// The extra columns the vacation-request list asks for: none.
inline std::string HLGetVacationRequestExtraFields(const std::string& /*fieldList*/) {
    return std::string();
}

} // namespace hl
