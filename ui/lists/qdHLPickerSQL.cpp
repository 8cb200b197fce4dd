/*
 * Turns what is typed into a picker into a search statement, and turns a chosen key back into the
 * text the picker shows. HLBuildPickerSearchSQL takes the number or the text template of the kind,
 * binds the parameters that template names, then adds the caller's condition and the filters of
 * the kind. Templates and filters are tied together by table aliases and parameter names, so
 * renaming one in a template means changing the code that adds to it. The display functions are
 * independent of the search and read names through the given connection.
 */
#include "ui/lists/qdHLPickerSQL.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include <string_view>

namespace hl {
namespace {

constexpr const char* kLike = "{ucase(:search)}";

// The second Trim is for a gap after the sign: "# 12" becomes " 12" and then "12".
std::string WithoutHash(const std::string& text) {
    std::string result;
    for (char c : Trim(text))
        if (c != '#') result += c;
    return Trim(result);
}

// The search text as it goes into a statement: braces and opening brackets are always removed.
std::string SearchValue(const std::string& text) {
    return HLCleanSearchtext(Trim(text), true);
}

void AddCondition(THLListSQL& sql, const std::string& condition) {
    sql.SQL = SQLAddWhere(sql.SQL, condition);
}

// A row without a level passes at any level. The alias has to occur in the template: "c" for
// clients and contacts, "p" for projects.
void AddSecurityCondition(THLListSQL& sql, const char* alias, int level) {
    AddCondition(sql,
                 std::string("(") + alias + ".securitylevel <= :seclevel or " + alias + ".securitylevel is null) ");
    sql.Params.Add("seclevel", Variant(level));
}

// NumberSQL is tested by its first character, so a kind without a number search needs an empty
// string here, not a null pointer.
struct KindSQL {
    const char* NumberSQL; // empty: the kind has no number search
    const char* TextSQL;
};

// The statements of the kinds; ":number" is the record number (integer columns) and ":numbertext" the same
// number as text (text columns); ":search" is "%text%" and ":text" the text itself.
KindSQL SQLOfKind(THLPickerKind kind) {
    switch (kind) {
    // In the text form a plain "12" finds personnel number 12 as well as names containing 12,
    // since the parsed number is bound beside the text.
    case THLPickerKind::User:
        return {"select user_nr from users u where storniert is null and (persnr = :number)",
                "select user_nr from users u where storniert is null and (({ucase(firstname)} like {ucase(:search)}) "
                "or ({ucase(lastname)} like {ucase(:search)}) or (persnr = :number) or ({ucase(nickname)} like "
                "{ucase(:search)}))"};
    // Only the text form asks for active <> 0, so "#12" finds client 12 even when that client is
    // not active.
    case THLPickerKind::Client:
        return {"select client_nr from clients c where storniert is null and (clientid = :number)",
                "select client_nr from clients c where storniert is null and (({ucase(clientname)} like "
                "{ucase(:search)}) or (clientid = :number) or (clientreference = :text)) and active <> 0"};
    // Without a number form, "#12" is searched as text with its "#" kept. The alias "c" is needed
    // for the security condition, "ct" for the client filter.
    case THLPickerKind::Contact:
        return {"", "select ct.contact_nr,ct.client_nr from contacts ct, clients c where c.storniert is null and "
                    "ct.storniert is null and (({ucase(ct.firstname)} like {ucase(:search)}) or ({ucase(ct.name)} like "
                    "{ucase(:search)})) and ct.active <> 0 and c.active <> 0 and c.client_nr = ct.client_nr"};
    // invoicenumber is compared as text in both forms. The text form uses the whole typed text and
    // not a parsed number, so an invoice number holding letters can be found too.
    case THLPickerKind::Invoice:
        return {"select invoice_nr from invoices iv where storniert is null and (invoicenumber = :numbertext)",
                "select invoice_nr from invoices iv where storniert is null and (({ucase(invoicename)} like "
                "{ucase(:search)}) or ({ucase(invoicenumber)} = {ucase(:text)})) "};
    // Both forms carry the same limits on archived and state; state must be 0 or lie from 100 to
    // 109, both ends included. A change to this range belongs in both.
    case THLPickerKind::Project:
        return {"select project_nr from projects p where storniert is null and archived is null and (projectnumber = "
                ":numbertext) and ((state = 0) or ((state >= 100) and (state <= 109)))",
                "select project_nr from projects p where storniert is null and archived is null and "
                "({ucase(projectname)} like {ucase(:search)} or projectnumber = :numbertext) and ((state = 0) or "
                "((state >= 100) and (state <= 109)))"};
    case THLPickerKind::CatalogItem:
        return {"select catalogitem_nr from catalogitems where storniert is null and (itemnumber = :number) and "
                "active <> 0",
                "select catalogitem_nr from catalogitems where storniert is null and (({ucase(itemname)} like "
                "{ucase(:search)}) or (itemnumber = :number) ) and active <> 0"};
    case THLPickerKind::Todo:
        return {"select todo_nr from todo where storniert is null and istemplate <> 1 and (todonumber = :number) and "
                "DoneDate is null",
                "select todo_nr from todo where storniert is null and istemplate <> 1 and (({ucase(text)} like "
                "{ucase(:search)}) or (todonumber = :number) ) and DoneDate is null"};
    case THLPickerKind::TodoTemplate:
        return {"", "select todo_nr from todo where storniert is null and istemplate = 1 and (({ucase(text)} like "
                    "{ucase(:search)})) and DoneDate is null"};
    case THLPickerKind::Workgroup:
        return {"", "select Workgroup_nr from workgroups where storniert is null and (({ucase(groupname)} like "
                    "{ucase(:search)}) )"};
    }
    return {"", ""};
}

// Runs after the template is in place, because the conditions refer to its aliases. A filter left
// empty adds neither a condition nor a parameter.
void AddKindConditions(THLPickerKind kind, const THLPickerSearch& s, THLListSQL& sql) {
    switch (kind) {
    case THLPickerKind::User:
        // The subquery is tied to the outer row by "u", an alias that both user templates declare.
        if (!s.FilterWorkgroupNr.empty()) {
            AddCondition(sql, "exists (select user_nr from workgroupusers where user_nr = u.user_nr and storniert is "
                              "null and workgroup_nr = :filterworkgroup)");
            sql.Params.Add("filterworkgroup", Variant(s.FilterWorkgroupNr));
        }
        break;
    case THLPickerKind::Client:
        AddSecurityCondition(sql, "c", s.Securitylevel);
        break;
    case THLPickerKind::Contact:
        if (!s.FilterClientNr.empty()) {
            AddCondition(sql, "ct.client_nr = :filterclient");
            sql.Params.Add("filterclient", Variant(s.FilterClientNr));
        }
        AddSecurityCondition(sql, "c", s.Securitylevel);
        break;
    case THLPickerKind::Project:
        // All three must hold: a user is given, projects of all users are not wanted, and
        // assignments are in use. If one fails, projects are offered whether assigned to the user
        // or not.
        if (!s.UserNr.empty() && !s.ShowProjectsOfAllUsers && s.UseProjectAssignments) {
            AddCondition(sql, "exists (select project_nr from userprojects where project_nr = p.project_nr and "
                              "user_nr = :projectuser and storniert is null) ");
            sql.Params.Add("projectuser", Variant(s.UserNr));
        }
        if (!s.ClientNr.empty() && s.FilterByClient) {
            AddCondition(sql, "p.client_nr = :projectclient ");
            sql.Params.Add("projectclient", Variant(s.ClientNr));
        }
        // A main project is recognised by being its own parent: project_nr equals
        // parent_project_nr.
        if (s.MainprojectsOnly) AddCondition(sql, "p.project_nr = p.parent_project_nr ");
        AddCondition(sql, "p.storniert is null ");
        AddSecurityCondition(sql, "p", s.Securitylevel);
        break;
    case THLPickerKind::Todo:
        if (!s.TodoProjectNr.empty()) {
            AddCondition(sql, "project_nr = :todoproject");
            sql.Params.Add("todoproject", Variant(s.TodoProjectNr));
        }
        break;
    case THLPickerKind::Workgroup:
        // With WorkgroupsActive off, the visibility mode is ignored and every workgroup that
        // matches the text is offered. The same holds for modes other than the two handled below.
        if (!s.WorkgroupsActive) break;
        if (s.VisibilityMode == hlvmWorkgroup) {
            AddCondition(sql, "workgroup_nr in (select workgroup_nr from workgroupusers where user_nr = :wguser and "
                              "storniert is null)");
            sql.Params.Add("wguser", Variant(s.LoggedInUserNr));
        } else if (s.VisibilityMode == hlvmInChargeOfWorkgroup) {
            // the workgroups the search's acting user leads (his number given, no user context needed)
            THLSQLWorkgroupCondition inCharge =
                HLBuildSQLWorkgroupsInCharge(THLUserContext(), s.LoggedInUserNr, sql.Params);
            // The returned condition follows "in" directly, so it must bring its own parentheses.
            // Its parameters are copied with their data type, since the statement now names them.
            AddCondition(sql, "workgroup_nr in " + inCharge.Condition);
            for (const auto& p : inCharge.Params.Items()) sql.Params.Add(p.Name, p.Value, p.DataType);
        }
        break;
    default:
        break;
    }
}

} // namespace

// The "#" has to come first: " #12" counts as a number search, "12#" and "12" do not. "#-3" parses
// but is refused for being negative.
bool HLIsNumberSearch(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed[0] != '#') return false;
    int value = 0;
    return TryStrToInt(WithoutHash(trimmed), value) && value >= 0;
}

// Does not ask for a leading "#" and lets negative numbers through, so "-3" gives -3.
// HLBuildPickerSearchSQL therefore calls HLIsNumberSearch first.
int HLGetNumberSearchValue(const std::string& text) {
    int value = 0;
    return TryStrToInt(WithoutHash(text), value) ? value : -1;
}

// The closing square bracket stays: "a{b[c]" becomes "abc]".
std::string HLCleanSearchtext(const std::string& text, bool clean) {
    if (!clean) return text;
    std::string result;
    for (char c : text)
        if (!HLIsForbiddenSearchKey(c, true)) result += c;
    return result;
}

bool HLIsForbiddenSearchKey(char key, bool clean) {
    return clean && (key == '[' || key == '{' || key == '}');
}

// The comparisons are exact in letter case, so "suchen" is a valid search text while "Suchen" is
// taken for the placeholder.
bool HLIsValidSearchtext(const std::string& text, const std::string& emptyText) {
    const std::string trimmed = Trim(text);
    return !trimmed.empty() && trimmed != Trim(emptyText) && trimmed != "Suchen" &&
           std::string_view(text).substr(0, 6) != "Search";
}

THLListSQL HLBuildPickerSearchSQL(THLPickerKind kind, const THLPickerSearch& search) {
    const KindSQL templates = SQLOfKind(kind);
    THLListSQL sql;
    const std::string text = SearchValue(search.Searchtext);
    // Both tests are needed: a "#12" for a kind with an empty NumberSQL must go on to the text
    // template, or the statement would start out empty.
    if (HLIsNumberSearch(search.Searchtext) && templates.NumberSQL[0] != '\0') {
        const int number = HLGetNumberSearchValue(search.Searchtext);
        sql.SQL = templates.NumberSQL;
        // A number template names either :numbertext or :number, and just the one it names is
        // bound. "#12" becomes the string "12" for invoices and projects and the integer 12 for
        // the others.
        if (sql.SQL.find(":numbertext") != std::string::npos)
            sql.Params.Add("numbertext", Variant(std::to_string(number)));
        else
            sql.Params.Add("number", Variant(number));
    } else {
        // For a text that is no number, -1 is bound, because templates with :number or :numbertext
        // need a value even then.
        int number = -1;
        if (!TryStrToInt(text, number)) number = -1;
        sql.SQL = templates.TextSQL;
        sql.Params.Add("search", Variant("%" + text + "%"));
        // ":numbertext" does not contain ":text", as the colon stands before "number", so this
        // finds only the parameter :text itself.
        if (sql.SQL.find(":text") != std::string::npos) sql.Params.Add("text", Variant(text));
        // The longer name must be tested first. ":number" is also found inside ":numbertext", so
        // in the reverse order a project search would bind "number" and leave :numbertext without
        // a value.
        if (sql.SQL.find(":numbertext") != std::string::npos)
            sql.Params.Add("numbertext", Variant(std::to_string(number)));
        else if (sql.SQL.find(":number") != std::string::npos)
            sql.Params.Add("number", Variant(number));
    }
    if (!Trim(search.FilterSQL).empty()) AddCondition(sql, search.FilterSQL);
    AddKindConditions(kind, search, sql);
    return sql;
}

std::string HLPickUserDisplaytext(const THLUserContext& acting, const std::string& userNr,
                                  const std::string& emptyUserText, bool showSYSTEM, THLADConnection* connection) {
    std::string name;
    // This comes before the GUID test, so while anonymous names are on even an empty user number
    // gets the anonymous name.
    if (HLAnonymousNames())
        name = HLGetAnonymousUsername();
    else if (!HLCheckGuidEmpty(userNr))
        name = Trim(HLGetUsername(acting, userNr, false, false, true, connection));
    if (name == "[unbekannt]") name.clear();
    // The substitute texts apply only when no user is given. A user whose name could not be found
    // also ends with an empty name, but gets an empty text rather than "SYSTEM".
    if (name.empty() && HLCheckGuidEmpty(userNr)) {
        if (!emptyUserText.empty()) return emptyUserText;
        if (showSYSTEM) return "SYSTEM";
    }
    return name;
}

std::string HLPickClientDisplaytext(const std::string& clientNr, THLADConnection* connection) {
    if (HLCheckGuidEmpty(clientNr)) return std::string();
    THLDBParams params;
    params.Add("client", Variant(clientNr));
    THLDBQueryPtr q =
        HLDBOpenSql(connection, "select clientname, clientid from clients where client_nr = :client", params, true);
    // A number that matches no client shows a visible marker, unlike an empty number, so the two
    // cases can be told apart in the edit.
    if (q->Eof()) return "< ungültiger Kunde >";
    const int id = q->FieldByName("clientid").AsInteger();
    const std::string name = q->FieldByName("clientname").AsString();
    // Id 12 with name "Muster" gives "[12] Muster"; id 0 gives just "Muster".
    return id > 0 ? "[" + std::to_string(id) + "] " + name : name;
}

std::string HLPickWorkgroupDisplaytext(const std::string& workgroupNr, THLADConnection* connection) {
    if (HLCheckGuidEmpty(workgroupNr)) return std::string();
    THLDBParams params;
    params.Add("workgroup", Variant(workgroupNr));
    THLDBQueryPtr q = HLDBOpenSql(
        connection, "select groupname,shortcut from workgroups where workgroup_nr = :workgroup", params, true);
    // Unlike the client text, an unknown workgroup reads the same as none, so a caller cannot tell
    // the two apart by the result.
    if (q->Eof()) return std::string();
    const std::string shortcut = q->FieldByName("shortcut").AsString();
    const std::string name = q->FieldByName("groupname").AsString();
    return shortcut.empty() ? name : "[" + shortcut + "] " + name;
}

} // namespace hl
