/*
 * Answers small questions about tasks, projects, invoices, contacts and workgroups, and builds the
 * short texts shown for them. Most lookups are one SQL statement with the record number bound as
 * :nr and pass through Text or Lookup, which turn away a number that is no GUID before a
 * connection is chosen. The workgroup functions first ask whether workgroups are active for the
 * user or the program, then read from the database or the cache. The hint and caption builders sit
 * on top, joining these results with the display names and translating the business terms.
 */
#include "funcs/HLFuncsLookups.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <exception>
#include <set>
#include <shared_mutex>
#include <vector>

namespace hl {

namespace {

constexpr const char* kAllWorkgroups = "Alle Arbeitsgruppen";
constexpr const char* kNoWorkgroup = "Keine Arbeitsgruppe";
constexpr const char* kLineBullet = "· ";
// Counts characters, including the three dots that Utf8Cut appends.
constexpr int kWorkgroupTextMax = 40;

// Returned by value so that a caller can add further parameters beside :nr, as
// MemberWorkgroupNames and HLGetClientContactOfType do.
THLDBParams Number(const std::string& nr) {
    THLDBParams params;
    params.Add("nr", Variant(nr));
    return params;
}

// The first column of the first row with the number bound as :nr; the default for a number that is no GUID.
template <class T> T Lookup(const char* sql, const std::string& nr, const T& def, THLADConnection* connection) {
    if (!IsValidGUID(nr)) return def;
    return HLDBOpenSQLFieldValue<T>(HLDBConnectionOrMain(connection), sql, Number(nr), std::string(), def);
}

std::string Text(const char* sql, const std::string& nr, THLADConnection* connection) {
    return Lookup<std::string>(sql, nr, std::string(), connection);
}

// A number given and not the system's empty identifier.
bool Given(const std::string& nr) {
    // Tests only for the two forms of "nothing chosen", not for a well-formed number: "abc" passes
    // here and is turned away later by the IsValidGUID check of the lookup.
    return !nr.empty() && nr != HLEmptyGuid;
}

// The line break stands in front, so a hint starts with its title and needs no trimming at the
// end.
std::string Line(const std::string& label, const std::string& value) {
    return "\r\n  " + label + " " + value;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at every position and
// the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
    return text;
}

// Lengths are characters, not bytes, so an umlaut is not split. With max 40, a text of 40
// characters stays whole, while one of 45 keeps its first 37 and gets "...", again 40 in total.
// max has to be above 3 for any text to remain.
std::string Utf8Cut(const std::string& text, int max) {
    if (Utf8Length(text) <= max) return text;
    return Utf8Copy(text, 1, max - 3) + "...";
}

// The main workgroup of the user: the logged-in user's from the context, another user's from the row.
std::string MainWorkgroupOf(const THLUserContext& loggedIn, const std::string& userNr, THLADConnection* connection) {
    if (userNr == loggedIn.UserNr) return loggedIn.MainWorkgroupNr;
    return Text("select mainworkgroup_nr from users where user_nr = :nr", userNr, connection);
}

// The names of the workgroups the user belongs to (with ledOnly only those the logged-in user leads), in order.
std::vector<std::string> MemberWorkgroupNames(const THLUserContext& loggedIn, const std::string& userNr, bool ledOnly,
                                              THLADConnection* connection) {
    std::string sql = "select groupname from workgroups wg where workgroup_nr in (select workgroup_nr from "
                      "workgroupusers where user_nr = :nr and storniert is null)";
    THLDBParams params = Number(userNr);
    if (ledOnly) {
        // The condition is put behind "in" as it stands and refers to parameters of its own. These
        // have to be copied into params below, or the statement would run with unbound names.
        const THLSQLWorkgroupCondition led = HLBuildSQLWorkgroupsInCharge(loggedIn, std::string(), params);
        sql += " and wg.workgroup_nr in " + led.Condition;
        for (const THLDBParam& p : led.Params.Items()) params.Add(p.Name, p.Value, p.DataType);
    }
    sql += " order by groupname";
    std::vector<std::string> names;
    try {
        THLDBQueryPtr q = HLDBOpenSql(HLDBConnectionOrMain(connection), sql, params, true);
        if (!q) return names;
        for (q->First(); !q->Eof(); q->Next()) {
            THLDBField& field = q->Fields(0);
            names.push_back(field.IsNull() ? std::string() : field.AsString());
        }
    } catch (const std::exception&) {
        // Drops the names read so far, so the caller gets either the full list or none, not a part
        // that looks complete.
        names.clear();
    }
    return names;
}

} // namespace

// --- one-column lookups -----------------------------------------------------------------------------------------
std::string HLGetClientNrFromTodo(const std::string& todoNr, THLADConnection* connection) {
    // The inner join means that a task without a project gives the empty text.
    return Text("select p.client_nr from todo td, projects p where td.project_nr = p.project_nr and td.todo_nr = :nr",
                todoNr, connection);
}
std::string HLGetProjectNrFromTodo(const std::string& todoNr, THLADConnection* connection) {
    return Text("select project_nr from todo where todo_nr = :nr", todoNr, connection);
}
std::string HLGetClientNrFromProject(const std::string& projectNr, THLADConnection* connection) {
    return Text("select client_nr from projects where project_nr = :nr", projectNr, connection);
}
std::string HLGetParentProjectNr(const std::string& projectNr, THLADConnection* connection) {
    return Text("select parent_project_nr from projects where project_nr = :nr", projectNr, connection);
}
std::string HLGetInvoicenumber(const std::string& invoiceNr, THLADConnection* connection) {
    return Text("select invoicenumber from invoices iv where invoice_nr = :nr", invoiceNr, connection);
}
// Counts the time entries that are not cancelled and hang on items of the invoice that are not
// cancelled either; entries of a cancelled item do not count.
int HLGetInvoiceTimestampCount(const std::string& invoiceNr, THLADConnection* connection) {
    return Lookup<int>("SELECT count(*) FROM times t WHERE t.storniert is null and t.invoiceitem_nr in (select "
                       "invoiceitem_nr from invoiceitems where invoice_nr = :nr and storniert is null)",
                       invoiceNr, 0, connection);
}
std::string HLGetInvoiceNrFromInvoiceItem(const std::string& invoiceitemNr, THLADConnection* connection) {
    return Text("select invoice_nr from invoiceitems where invoiceitem_nr = :nr", invoiceitemNr, connection);
}
std::string HLGetClientNrFromInvoice(const std::string& invoiceNr, THLADConnection* connection) {
    return Text("select client_nr from invoices where invoice_nr = :nr", invoiceNr, connection);
}
std::string HLGetClientNrFromQuote(const std::string& quoteNr, THLADConnection* connection) {
    return Text("select client_nr from quotes where quote_nr = :nr", quoteNr, connection);
}
std::string HLGetProjectNrFromInvoice(const std::string& invoiceNr, THLADConnection* connection) {
    return Text("select project_nr from invoices where invoice_nr = :nr", invoiceNr, connection);
}
std::string HLGetProjectNrFromQuote(const std::string& quoteNr, THLADConnection* connection) {
    return Text("select project_nr from quotes where quote_nr = :nr", quoteNr, connection);
}
std::string HLGetProjectnumberRaw(const std::string& projectNr, THLADConnection* connection) {
    return Text("select projectnumber from projects where project_nr = :nr", projectNr, connection);
}
std::string HLGetClientNrFromContact(const std::string& contactNr, THLADConnection* connection) {
    return Text("select client_nr from contacts where contact_nr = :nr", contactNr, connection);
}
std::string HLClientGetMainContact_Nr(const std::string& clientNr, THLADConnection* connection) {
    return Text("select maincontact_nr from clients where client_nr = :nr", clientNr, connection);
}
std::string HLGetUsergroupname(const std::string& usergroupNr, THLADConnection* connection) {
    return Trim(Text("select groupname from usergroups where usergroup_nr = :nr", usergroupNr, connection));
}
std::string HLGetNotecategoryName(const std::string& notecategoryNr, THLADConnection* connection) {
    return Text("select categoryname from notecategory where notecategory_nr = :nr", notecategoryNr, connection);
}
int HLGetNotecategoryColor(const std::string& notecategoryNr, THLADConnection* connection) {
    return Lookup<int>("select color from notecategory where notecategory_nr = :nr", notecategoryNr, 0, connection);
}

// --- projects and contacts --------------------------------------------------------------------------------------
std::string HLGetProjectnumber(const std::string& projectNr, bool brackets, THLADConnection* connection) {
    const std::string number = Trim(HLGetProjectnumberRaw(projectNr, connection));
    return brackets && !number.empty() ? "[" + number + "]" : number;
}

// Looks for the nearest main contact: the project's own, then that of its parent, and so on
// upwards. If the chain ends without one, the main contact of the starting project's client is
// used. For a project A without a contact below B with contact K, the first pass moves on to B and
// the second returns K.
std::string HLProjectGetMainContact_Nr(const std::string& projectNr, THLADConnection* connection) {
    std::set<std::string> visited;
    std::string clientNr;
    // visited ends the walk when parents form a ring: with A below B and B below A, the third pass
    // fails to insert A again and the loop stops.
    for (std::string nr = projectNr; IsValidGUID(nr) && visited.insert(nr).second;) {
        std::string contact, parent;
        try {
            THLDBQueryPtr q = HLDBOpenSql(HLDBConnectionOrMain(connection),
                                          "select maincontact_nr,parent_project_nr,client_nr from projects where "
                                          "project_nr = :nr",
                                          Number(nr), true);
            if (!q) break;
            q->First();
            if (q->Eof()) break;
            auto text = [&q](const char* column) {
                THLDBField& field = q->FieldByName(column);
                return field.IsNull() ? std::string() : field.AsString();
            };
            contact = text("maincontact_nr");
            parent = text("parent_project_nr");
            // Taken from the starting project only, so a parent that belongs to another client
            // does not change the fallback. It also survives a failed read further up the chain.
            if (nr == projectNr) clientNr = text("client_nr");
        } catch (const std::exception&) {
            break;
        }
        if (Given(contact)) return contact;
        if (parent == nr) break;
        nr = parent;
    }
    return IsValidGUID(clientNr) ? HLClientGetMainContact_Nr(clientNr, connection) : std::string();
}

// Binds a second value and so cannot go through Lookup; that is why the GUID check is repeated
// here. Cancelled and inactive contacts are left out.
std::string HLGetClientContactOfType(const std::string& clientNr, int contacttype, THLADConnection* connection) {
    if (!IsValidGUID(clientNr)) return std::string();
    THLDBParams params = Number(clientNr);
    params.Add("type", Variant(contacttype));
    return HLDBOpenSQLFieldValue<std::string>(HLDBConnectionOrMain(connection),
                                              "select contact_nr from contacts where client_nr = :nr and "
                                              "contacttype = :type and storniert is null and active = 1",
                                              params, std::string(), std::string());
}

// --- workgroups -------------------------------------------------------------------------------------------------
std::string HLGetWorkgroupname(const THLUserContext& user, const std::string& workgroupNr,
                               THLADConnection* connection) {
    if (!HLUserWorkgroupsActive(user)) return std::string();
    return HLReadWorkgroupname(workgroupNr, connection);
}

std::string HLGetWorkgroupname(const std::string& workgroupNr, THLADConnection* connection) {
    if (!HLProgramWorkgroupsActive()) return std::string();
    return HLReadWorkgroupname(workgroupNr, connection);
}

std::string HLReadWorkgroupname(const std::string& workgroupNr, THLADConnection* connection) {
    if (workgroupNr.empty()) return std::string();
    return Text("select groupname from workgroups where workgroup_nr = :nr", workgroupNr, connection);
}

// The returned function keeps the connection pointer and the active flag as they are now. The
// connection must outlive it, and a later change of the setting is not noticed. Unlike in the
// other lookups, a null connection gives empty texts and not the main connection; exceptions are
// turned into an empty text as well.
std::function<std::string(const std::string& workgroupNr)> HLWorkgroupnameLookup(bool active,
                                                                                 THLADConnection* connection) {
    return [active, connection](const std::string& workgroupNr) {
        if (!active || !connection) return std::string();
        try {
            return HLReadWorkgroupname(workgroupNr, connection);
        } catch (const std::exception&) {
            return std::string();
        }
    };
}

std::string HLGetWorkgroupnameCached(const THLUserContext& user, const std::string& workgroupNr,
                                     THLADConnection* connection) {
    if (!HLUserWorkgroupsActive(user) || workgroupNr.empty()) return std::string();
    // The cache holds the groups of one database, so any other connection is read directly. On the
    // cache's own connection there is no second try: a group that it lacks is not looked up in the
    // database.
    if (!HLIsWorkgroupCacheOf(connection)) return HLReadWorkgroupname(workgroupNr, connection);
    std::string name;
    HLWorkgroupCache().Find(workgroupNr, name);
    return name;
}

// Chooses by user and setting: administrators get the fixed text for all groups, the multi-group
// setting lists the memberships, and otherwise the main workgroup alone is named. An empty userNr
// means the logged-in user. For the groups Nord and Süd the result is "Nord,Süd", or with lines "·
// Nord" and "· Süd" separated by a carriage return. ledOnly has an effect only on the membership
// list.
std::string HLGetUserWorkgroupnames(const THLUserContext& loggedIn, const std::string& userNr, bool cut, bool lines,
                                    bool ledOnly, bool brackets, THLADConnection* connection) {
    const THLWorkgroupSettings workgroups = HLUserWorkgroupSettings(loggedIn);
    if (!workgroups.Active) return std::string();
    const std::string user = userNr.empty() ? loggedIn.UserNr : userNr;
    std::string text;
    if (HLIsAdminUser(loggedIn, user)) {
        text = kAllWorkgroups;
    } else if (workgroups.Multi()) {
        for (const std::string& name : MemberWorkgroupNames(loggedIn, user, ledOnly, connection)) {
            if (lines)
                text += (text.empty() ? "" : "\r") + std::string(kLineBullet) + name;
            else
                text += (text.empty() ? "" : ",") + name;
        }
    } else {
        const std::string mainWorkgroup = MainWorkgroupOf(loggedIn, user, connection);
        if (!mainWorkgroup.empty()) {
            const std::string name =
                Text("select groupname from workgroups where workgroup_nr = :nr", mainWorkgroup, connection);
            if (!name.empty()) text = (lines ? kLineBullet : "") + name;
        }
    }
    // Reached with empty text when the user has no group or the names could not be read. The fixed
    // text is put in before cutting and bracketing, so it is formatted like a group name.
    if (text.empty()) text = kNoWorkgroup;
    if (!lines) {
        // cut and brackets have no effect with lines. Cutting comes first so that the closing
        // bracket is not lost; the bracketed text can therefore reach 42 characters.
        if (cut) text = Utf8Cut(text, kWorkgroupTextMax);
        if (brackets) text = "[" + text + "]";
    }
    return text;
}

std::string HLGetCaptionWithWorkgroups(const THLUserContext& loggedIn, const std::string& caption,
                                       THLADConnection* connection) {
    std::string text = TranslateBusinessTerms(caption);
    // The names are added after the translation, so a group name that contains a business term
    // stays as stored. The flags ask for a cut, single-line, bracketed text of all groups, as in
    // "Aufgaben [Nord,Süd]".
    if (HLUserWorkgroupsActive(loggedIn))
        text += " " + HLGetUserWorkgroupnames(loggedIn, std::string(), true, false, false, true, connection);
    return text;
}

// --- activities -------------------------------------------------------------------------------------------------
bool HLGetActivity(const std::string& activityNr, THLActivityRec& activity) {
    return HLActivityCache().Find(activityNr, activity);
}

// The number decides, not the texts: a record with shortcut "PR" and name "Programmierung" gives
// "PR (Programmierung)", while one without a number gives the placeholder, or nothing with
// emptyText.
std::string HLGetActivityText(const THLActivityRec& activity, bool emptyText) {
    if (!activity.activity_nr.empty()) return activity.shortcut + " (" + activity.activityname + ")";
    return emptyText ? std::string() : std::string("< Ohne Tätigkeit >");
}

// --- quick-entry hints ------------------------------------------------------------------------------------------
std::string HLBuildQuickTaskHint(const THLUserContext& loggedIn, const std::string& projectNr,
                                 const std::string& userNr, const std::string& todocategoryNr, int priority,
                                 TDateTime due, THLADConnection* connection) {
    std::string hint = "Aufgabe hinzufügen:";
    hint += Line("Projekt:", Given(projectNr) ? HLGetProjectname(projectNr, true, true, connection)
                                              : std::string("< ohne Projekt >"));
    if (!userNr.empty() && !HLIsCurrentUser(loggedIn, userNr))
        hint += Line("Name:", HLGetUsername(loggedIn, userNr, false, false, true, connection));
    if (IsValidGUID(todocategoryNr))
        hint += Line("Kategorie:", Text("select categoryname from todocategory where todocategory_nr = :nr",
                                        todocategoryNr, connection));
    hint += Line("Priorität:", HLGetPrioritytext(priority));
    // A due value of 0 stands for no date. The weekday is put in front because DateTimeToStr gives
    // only date and time.
    if (due != 0) hint += Line("Fälligkeit:", FormatDateTime("dddd, ", due) + DateTimeToStr(due));
    // The shortcut is offered only with a project and the right to start tasks.
    if (Given(projectNr) && HLUserHasRight(loggedIn, hlrights::StartTodos))
        hint += "\r\n\r\n(Strg+Enter = Aufgabe starten)";
    return TranslateBusinessTerms(hint);
}

// Built like the task hint, but a missing main project drops its line, while a missing client is
// shown as a placeholder.
std::string HLBuildQuickProjectHint(const THLUserContext& loggedIn, const std::string& clientNr,
                                    const std::string& mainProjectNr, const std::string& userNr,
                                    THLADConnection* connection) {
    std::string hint = "Projekt hinzufügen:";
    hint +=
        Line("Kunde:", Given(clientNr) ? HLGetClientname(clientNr, true, connection) : std::string("< ohne Kunde >"));
    if (Given(mainProjectNr)) hint += Line("Hauptprojekt:", HLGetProjectname(mainProjectNr, true, true, connection));
    if (!userNr.empty() && !HLIsCurrentUser(loggedIn, userNr))
        hint += Line("Mitarbeiter:", HLGetUsername(loggedIn, userNr, false, false, true, connection));
    if (HLUserHasRight(loggedIn, hlrights::StartProjects)) hint += "\r\n\r\n(Strg+Enter = Projekt starten)";
    return TranslateBusinessTerms(hint);
}

// --- small conversions ------------------------------------------------------------------------------------------
std::string HLConvertLineBreaks(const std::string& text) {
    std::string out = ReplaceAll(text, "<br>", "\r\n");
    out = ReplaceAll(out, "/n", "\r\n");
    return ReplaceAll(out, "/r", "\r\n");
}

// Forbidden characters become blanks, so words stay apart: "A:B" gives "A B". Going byte by byte
// is harmless for UTF-8, whose multi-byte characters contain no ASCII bytes. A text such as "?:"
// ends up empty, which the caller has to expect.
std::string HLMakeValidFilename(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (std::string_view(":\\/*?<>|").find(c) != std::string_view::npos) c = ' ';
    return Trim(out);
}

std::string HLGetCompanyQRIBAN(const TSysConfiguration* settings) {
    return HLSystemSetting(settings, &TSysConfiguration::company_qriban);
}
std::string HLGetCompanyIBAN(const TSysConfiguration* settings) {
    return HLSystemSetting(settings, &TSysConfiguration::company_iban);
}

bool HLPatchlevelAbove93(THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    // 93 itself gives false, 94 true. Without a connection, or with a closed one, the answer is
    // false and the patch level is not asked for.
    return c != nullptr && c->Connected() && c->Patchlevel() > 93;
}

} // namespace hl
