/*
 * Builds the HTML overview page of one client or one project and keeps the menu that says which
 * sections it has. HLOverviewConfig turns the menu into a configuration, HLBuildHtmlOverview hands
 * it to TOverviewWriter, and Build appends one section after another to fBody before
 * HLOverviewPage wraps it. A non-empty project_nr switches the page from client to project. List
 * sections bind their owner, set the order, add the visibility conditions and read at most six
 * rows, of which five are shown. HLOverviewForTextBrowser reshapes a finished page for a text
 * browser, and HLSplitOverviewLink takes a cell's link apart again.
 */
#include "screens/projects/HLProjectOverview.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsRtf.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreStartup.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/lists/HLFuncsTreeVisibility.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <vector>

namespace hl {

// --- building blocks ----------------------------------------------------------------------------------------------

std::string HLHtmlEscape(const std::string& text) {
    // Each character is looked at once, so the ampersand of an entity just written is not escaped
    // again. A second call on the result would escape that ampersand and show the entity as text,
    // so text must be escaped exactly once, where it enters the markup. All other bytes pass
    // unchanged, which keeps multi-byte UTF-8 characters whole.
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

// The title is translated before it is escaped, so markup characters that come in with a
// translated term are escaped too. With anchor set, the h1 is wrapped in an anchor without a href;
// RewriteForTextBrowser searches for exactly that character sequence, so the two must change
// together.
std::string HtmlHeading(const std::string& title, bool anchor) {
    const std::string h = "<h1>" + HLHtmlEscape(TranslateBusinessTerms(title)) + "</h1>";
    return anchor ? "<a>" + h + "</a>" : h;
}

// Builds one table cell. Text, table, nr and color are plain text and are escaped here, so callers
// must not pass markup. An empty table means a cell without a link, as in the footers, and an
// empty color means no style attribute.
std::string HtmlCell(const std::string& text, const std::string& table, const std::string& nr, bool right,
                     const std::string& color) {
    const std::string shown = HLHtmlEscape(TranslateBusinessTerms(text));
    std::string parts;
    // The link has the form table;nr, which HLSplitOverviewLink takes apart. The href must stay
    // the first attribute with one blank before it, because RewriteForTextBrowser finds linked
    // cells by that exact start. Escaping turns a double quote or a closing angle bracket into an
    // entity, so its search for the end of the href and of the tag cannot stop too early.
    if (!table.empty()) parts += "href=\"" + HLHtmlEscape(table) + ";" + HLHtmlEscape(nr) + "\"";
    if (right) parts += " class=\"alRight\"";
    if (!color.empty()) parts += " style=\"color:" + HLHtmlEscape(color) + "\"";
    // An empty text becomes a non-breaking space, so the cell is not empty in the table;
    // BlankCellText recognises this filler later and leaves the link out.
    return "<td " + parts + ">" + (shown.empty() ? std::string("&nbsp;") : shown) + "</td>";
}

std::string HtmlCellRight(const std::string& text, const std::string& table, const std::string& nr) {
    return HtmlCell(text, table, nr, true, std::string());
}

// The number decides, not the text: with 0 the text is dropped and a blank cell is written, though
// link and color stay. A duration of 0 minutes thus shows nothing instead of a zero time.
std::string HtmlCellNonZero(const std::string& text, const std::string& table, const std::string& nr, bool right,
                            const std::string& color, double number) {
    return HtmlCell(number != 0 ? text : std::string(), table, nr, right, color);
}

std::string HtmlCellNonZeroRight(const std::string& text, const std::string& table, const std::string& nr,
                                 const std::string& color, double number) {
    return HtmlCellNonZero(text, table, nr, true, color, number);
}

std::string HtmlMoreHint(const std::string& hint) {
    return "<font size=\"5pt\" color=gray>" + HLHtmlEscape(TranslateBusinessTerms(hint)) + "</font>";
}

// Wraps finished markup into a page with its style sheet inline. The body goes in as it is, so
// whatever it contains must have been escaped already. The classes alRight and alt defined here
// are those that HtmlCell, Header and Row write.
std::string HLOverviewPage(const std::string& body) {
    return "<html><head><style type=\"text/css\">  h1,h2,h3 { margin-top:1em; margin-bottom:1em;}  h1 { font: Arial "
           "9pt;font-weight:bold;color: navy;}  h2 { font: Arial 9pt;font-weight:bold}  h3 { font: Arial "
           "8pt;font-weight:bold}  body  {font: Arial 8pt ;margin-left: 10px; margin-top: 0px; margin-right: 10px;}  "
           "Table {      font: 9px Verdana, Geneva, sans-serif;      color: #252525;      overflow:hidden;      "
           "border:1px solid #d3d3d3;      border-spacing: 0;      border-collapse: collapse;      "
           "background:#fefefe;      margin:10px auto 0;      vertical-align: text-top;      border-radius:5px;  }  "
           "tr.alt {background:#f9f9f9;}  Table th, Table td, Table tfoot, Table thead {padding:4px 4px 4px; "
           "text-align:left; vertical-align: text-top;}  Table th, Table tfoot, Table thead {padding-top:4px; "
           "background:#e8eaeb;border:1px solid #e0e0e0;}  Table td {border:1px solid #e0e0e0; }  Table .alLeft "
           "{text-align:left;}  Table .alRight {text-align:right;}  Table .alCenter {text-align:center;}</style>"
           "</head><body marginwidth=\"0\" bgcolor=\"white\" >" +
           body + "</body></html>";
}

// Splits at the first semicolon, so projects;NR gives the table projects and NR as its key.
// Without a semicolon, or with nothing before it, both outputs keep their old values. When the key
// is no valid GUID they are already overwritten although the result is false, so callers may use
// them only after true.
bool HLSplitOverviewLink(const std::string& link, std::string& table, std::string& nr) {
    const std::size_t pos = link.find(';');
    if (pos == std::string::npos || pos == 0) return false;
    table = link.substr(0, pos);
    nr = link.substr(pos + 1);
    return IsValidGUID(nr);
}

// Turns a database value into a date whether the driver delivers it as text or as a date. Null and
// unreadable text both give 0, which DateText and DateTimeText show as an empty string.
TDateTime HLOverviewDateTime(const Variant& value) {
    if (value.IsNull()) return 0;
    if (const std::string* text = value.Text()) {
        int y = 0, mo = 0, day = 0, h = 0, mi = 0, sec = 0;
        TDateTime result = 0;
        // Three numbers are enough, so 2024-03-05 is accepted and its time stays 00:00:00, while
        // 2024-03-05 14:30:00 fills all six. A text such as 05.03.2024 stops at the first dot with
        // one number read and goes on to TryStrToDateTime below, as does a date that cannot exist,
        // such as 2024-02-31.
        if (std::sscanf(text->c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &day, &h, &mi, &sec) >= 3 &&
            TryEncodeDateTime(y, mo, day, h, mi, sec, 0, result))
            return result;
        return TryStrToDateTime(*text, result) ? result : 0;
    }
    return value.AsDateTime();
}

// --- visibility ---------------------------------------------------------------------------------------------------

std::string HLBuildSQLOverviewVisibilityFilter(const THLUserContext& user, const std::string& sql,
                                               const std::string& userAlias, const std::string& userColumn,
                                               TqdHLVisibilityMode mode, const THLOverviewRights& rights,
                                               const std::string& workgroupNr, bool workgroupsActive,
                                               const TSysConfiguration& sys, THLDBParams& params) {
    // Narrows a statement to the rows the user may see in the chosen mode. The rights come in a
    // fixed order that the indexes below rely on: 0 company, 1 assigned workgroups, 2 project
    // leader, 3 workgroup leader for staff, 4 workgroup leader for projects. The conditions name
    // the alias p, so each statement passed in must use p for its projects table. New parameters
    // are added to params, which must be the list the statement is later opened with.
    std::string result = sql;
    const auto has = [&user](const char* right) { return HLUserHasRightByRules(user, right); };
    // Takes a condition over together with its parameters, since one without the other would leave
    // a placeholder unbound. An empty condition adds neither.
    const auto add = [&](const THLSQLWorkgroupCondition& c) {
        if (c.Condition.empty()) return;
        result = SQLAddWhere(result, c.Condition);
        for (const THLDBParam& p : c.Params.Items()) params.Add(p.Name, p.Value, p.DataType);
    };
    // Says whether the plain condition on the user is still to be considered. The workgroup
    // branches below clear it, as they decide the visibility in its place; if it stayed set, a
    // user without further rights would also be cut down to own rows.
    bool userStep = true;
    if (workgroupsActive) {
        if (mode == hlvmWorkgroup && has(rights[1])) {
            // With several workgroups per user the staff and the project conditions are both added
            // and must both hold. Otherwise the project is compared with the user's one main
            // workgroup.
            if (sys.WorkgroupMode == hlwmMultiWorkgroup) {
                add(HLBuildSQLWorkgroupUsersFilter(user, userAlias, user.UserNr, workgroupNr, params));
                add(HLBuildSQLWorkgroupProjectsFilter(user, "p", user.UserNr, workgroupNr, params));
            } else if (!user.MainWorkgroupNr.empty()) {
                result = SQLAddWhere(result, "p.created_workgroup_nr = :ov_workgroup");
                params.Add("ov_workgroup", Variant(user.MainWorkgroupNr));
            }
            userStep = false;
        } else if (sys.WorkgroupMode == hlwmMultiWorkgroup && mode == hlvmInChargeOfWorkgroup &&
                   (has(rights[3]) || has(rights[4]))) {
            // An empty alias is passed for the part the user has no right to, so a leader with
            // only right 3 is judged by staff and one with only right 4 by projects.
            add(HLBuildSQLInChargeOfWorkgroupFilter(user, has(rights[3]) ? userAlias : std::string(),
                                                    has(rights[4]) ? std::string("p") : std::string(), user.UserNr,
                                                    workgroupNr, params));
            userStep = false;
        }
    }
    // the user of the context, bound (the macro would name the program's logged-in user)
    bool userBound = false;
    // Binds the user number at its first use and returns the placeholder each time. The project
    // leader condition names it twice but must add it once, and a statement that never asks for it
    // gets no surplus parameter.
    const auto me = [&] {
        if (!userBound) params.Add("ov_user_nr", Variant(user.UserNr));
        userBound = true;
        return std::string(":ov_user_nr");
    };
    if (userStep && !userColumn.empty()) {
        // Own rows are forced in the mode hlvmOwn, and in every other mode when the user holds
        // none of the five rights. For example, a user without rights who selects the company mode
        // still gets userColumn = :ov_user_nr. An empty userColumn skips this step, so the caller
        // must pass a column when the statement has one.
        const bool any = std::any_of(rights.begin(), rights.end(), has);
        if (mode == hlvmOwn || !any) result = SQLAddWhere(result, userColumn + " = " + me());
    }
    // The project leader mode comes after the user step and does not depend on it. Holding right 2
    // already makes the test for any right true, so in this mode the user step has added nothing
    // and the condition on the two persons in charge stands by itself.
    if (mode == hlvmInChargeOfProject && has(rights[2]))
        result = SQLAddWhere(result, "p.user_nr = " + me() + "  or p.secondincharge_nr = " + me() + " ");
    return result;
}

// --- the page -----------------------------------------------------------------------------------------------------

namespace {

// Has to stay one below the LIMIT(6) in the list statements: the sixth row is never shown and only
// tells that there are more. With 6 rows read, 5 are written and the hint appears; with 5 or fewer
// there is no hint.
constexpr int kShownRows = 5;

// The five rights of each table are read by position in HLBuildSQLOverviewVisibilityFilter, so
// their order is part of the meaning and must be the same in all tables.
const THLOverviewRights kProjectRights{
    hlrights::SeeProjectsOfCompany, hlrights::SeeProjectsOfAssignedWorkgroups, hlrights::ProjectLeaderSeesOwnProjects,
    hlrights::WorkgroupLeaderSeesProjectsOfStaff, hlrights::WorkgroupLeaderSeesStaffOfProjects};
const THLOverviewRights kClientRights{hlrights::SeeClientsOfCompany, hlrights::SeeClientsOfAssignedWorkgroups,
                                      hlrights::ProjectLeaderSeesClientsOfProjects,
                                      hlrights::WorkgroupLeaderSeesClientsOfStaff,
                                      hlrights::WorkgroupLeaderSeesClientsOfProjects};
const THLOverviewRights kNoteRights{hlrights::SeeNotesOfCompany, hlrights::SeeNotesOfAssignedWorkgroups,
                                    hlrights::ProjectLeaderSeesNotesOfStaff, hlrights::WorkgroupLeaderSeesNotesOfStaff,
                                    hlrights::WorkgroupLeaderSeesNotesOfProjects};
const THLOverviewRights kCallRights{hlrights::SeeCallsOfCompany, hlrights::SeeCallsOfAssignedWorkgroups,
                                    hlrights::ProjectLeaderSeesCallsOfStaff, hlrights::WorkgroupLeaderSeesCallsOfStaff,
                                    hlrights::WorkgroupLeaderSeesCallsOfProjects};
const THLOverviewRights kTodoRights{hlrights::SeeTodosOfCompany, hlrights::SeeTodosOfAssignedWorkgroups,
                                    hlrights::ProjectLeaderSeesTodosOfStaff, hlrights::WorkgroupLeaderSeesTodosOfStaff,
                                    hlrights::WorkgroupLeaderSeesTodosOfProjects};

// True for a key that points to a real record. The empty GUID is a valid GUID and is stored where
// nothing is linked, so it has to be excluded separately.
bool Key(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid && IsValidGUID(nr);
}

// The rows of a query as texts by column name (at most six are ever read).
struct TRow {
    // Kept in the order of the select list with the names in lower case. A name may occur twice,
    // as startdate does in the projects statement; Get returns the first, so in a statement that
    // begins with a table's star its own columns win over joined ones of the same name.
    std::vector<std::pair<std::string, Variant>> Values;
    // Names must be asked for in lower case: the column CTILog_Nr is found as ctilog_nr only. An
    // unknown name gives the same null as an empty field, so a misspelt name shows up as blank
    // text or 0 and not as an error. The reference is valid as long as the row lives.
    const Variant& Get(const std::string& name) const {
        static const Variant none;
        for (const auto& [n, v] : Values)
            if (n == name) return v;
        return none;
    }
    std::string S(const std::string& name) const {
        const Variant& v = Get(name);
        return v.IsNull() ? std::string() : v.AsString();
    }
    int I(const std::string& name) const {
        const Variant& v = Get(name);
        return v.IsNull() ? 0 : static_cast<int>(v.AsInteger());
    }
    TDateTime D(const std::string& name) const { return HLOverviewDateTime(Get(name)); }
    double F(const std::string& name) const {
        const Variant& v = Get(name);
        return v.IsNull() ? 0 : v.AsFloat();
    }
};

// Copies the whole result into memory before it returns, so the sections can run further
// statements on the same connection while they go through the rows. The size is kept small by the
// limit in the list statements, not here.
std::vector<TRow> ReadRows(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    std::vector<TRow> rows;
    THLDBQueryPtr q = HLDBOpenSql(&c, sql, params, true);
    for (q->First(); !q->Eof(); q->Next()) {
        TRow row;
        for (int n = 0; n < q->FieldCount(); ++n) {
            std::string name = q->Fields(n).FieldName();
            // Databases differ in the case of the names they return, so the names are brought to
            // lower case for TRow::Get. The parameter is unsigned char because tolower is
            // undefined for negative values other than EOF.
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
            row.Values.emplace_back(name, q->Fields(n).IsNull() ? Variant() : q->Fields(n).Value());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Zero is the mark for no date, so it gives an empty text instead of the day on which the date
// count starts.
std::string DateText(TDateTime value) {
    return value > 0 ? FormatDateTime("dd.mm.yyyy", value) : std::string();
}

std::string DateTimeText(TDateTime value) {
    return value > 0 ? FormatDateTime("dd.mm.yyyy hh:nn", value) : std::string();
}

std::string Minutes(int minutes) {
    return HLMinutesToTimeString(minutes, false);
}

// Writes one page and is then done: the sections append to fBody, and fMainContact carries a
// result from one section to a later one. It keeps references to the environment, the client
// number and the configuration, so these must outlive it. The methods that write a section leave
// fBody unchanged when they have nothing to show.
class TOverviewWriter {
public:
    TOverviewWriter(const THLOverviewEnv& env, const std::string& clientNr, const THLConfigClientOverview& config)
        : fEnv(env), fClientNr(clientNr), fConfig(config), fC(*env.Connection), fUser(HLGivenUser(env.User)) {
        // Without a configuration a default one is used, so the sections can read fSys without a
        // null check. WorkgroupsActive still hands on the pointer from the environment, which may
        // be null.
        static const TSysConfiguration none;
        fSys = env.Sys ? env.Sys : &none;
    }

    // The order of the calls is the order on the page. Each section needs its switch in the
    // configuration, and most also a right or an active module, before its method runs. When
    // nothing at all was written, a single heading says that there are no entries, so the page is
    // never blank.
    std::string Build() {
        const bool project = !fConfig.project_nr.empty();
        const bool contacts = Right(hlrights::ViewContacts);
        // Must run before CompanyAddress, which compares its contact with the one stored here. If
        // this step is skipped for lack of a right, fMainContact stays empty and the company
        // address is written on its own.
        if (!project && fConfig.ShowAddress && Right(hlrights::ViewProject) && contacts)
            MainContact("select maincontact_nr from clients where client_nr = :nr ", fClientNr, "Ansprechpartner");
        if (!project && fConfig.ShowAddress && Right(hlrights::ViewClients) && contacts) CompanyAddress();
        if (!project && fConfig.ShowRelationstate && Right(hlrights::ViewClients)) Relation();
        if (fConfig.ShowProjectInfo && Right(hlrights::ViewProject) && project) ProjectData();
        if (fConfig.ShowAddress && Right(hlrights::ViewProject) && contacts && project)
            MainContact("select maincontact_nr from projects where project_nr = :nr ", fConfig.project_nr,
                        "Ansprechpartner für Projekt");
        // The list sections work with an owner of either kind, but here an explicit check is
        // needed that there is a client or a project to read from.
        if (fConfig.ShowUserFields && (project || !fClientNr.empty())) UserFields();
        if (fConfig.ShowCalls && fSys->ModuleActiveCTI && Right(hlrights::ViewCalls) && (project || !fClientNr.empty()))
            Calls();
        if (!project && fConfig.ShowNotes && Right(hlrights::ViewNotes) && !fClientNr.empty() &&
            fSys->ModuleActiveNotes)
            Notes(false);
        if (fConfig.ShowNotes && fSys->ModuleActiveNotes) Notes(true);
        if (fConfig.ShowProjects && Right(hlrights::ViewProject)) Projects();
        if (fConfig.ShowTodos && Right(hlrights::ViewTodos) && fSys->ModuleActiveTodo) Todos();
        if (fConfig.ShowQuotes && Right(hlrights::PricesVisible) && Right(hlrights::ViewQuotes) &&
            fSys->ModuleActiveInvoice)
            Documents(false);
        if (fConfig.ShowInvoices && Right(hlrights::PricesVisible) && Right(hlrights::ViewInvoices) &&
            fSys->ModuleActiveInvoice)
            Documents(true);
        // Tests the collected text and not the switches, because a section that was switched on
        // may have found no rows.
        if (fBody.empty())
            fBody = HtmlHeading(project ? "Keine Einträge für das Projekt gefunden."
                                        : "Keine Einträge für den Kunden gefunden.",
                                false);
        return HLOverviewPage(fBody);
    }

private:
    bool Right(const char* right) const { return HLUserHasRightByRules(fUser, right); }
    bool WorkgroupsActive() const { return HLWorkgroupsActive(fEnv.Sys); }
    std::string Filter(const std::string& sql, const std::string& userAlias, const std::string& userColumn,
                       const THLOverviewRights& rights, THLDBParams& params) const {
        return HLBuildSQLOverviewVisibilityFilter(fUser, sql, userAlias, userColumn, fConfig.Visibilitymode, rights,
                                                  std::string(), WorkgroupsActive(), *fSys, params);
    }
    // The condition on the client (client overview) or on the parent project (project overview).
    std::string Owner(const std::string& sql, const char* clientColumn, const char* projectColumn,
                      THLDBParams& params) const {
        // The parameter ov_owner is added once and compared with one column. In the client
        // overview calls are restricted by cti.client_nr = :ov_owner, in the project overview by
        // cti.project_nr = :ov_owner. The caller passes both columns, and this is where the choice
        // is made.
        const bool project = !fConfig.project_nr.empty();
        params.Add("ov_owner", Variant(project ? fConfig.project_nr : fClientNr));
        return SQLAddWhere(sql, std::string(project ? projectColumn : clientColumn) + " = :ov_owner");
    }
    // A list section's rows: the statement for the client or the project, in its order, narrowed by the visibility.
    std::vector<TRow> ListRows(std::string sql, const std::string& clientColumn, const std::string& projectColumn,
                               const std::string& order, const std::string& userAlias, const std::string& userColumn,
                               const THLOverviewRights& rights) const {
        // One parameter list goes through all steps, as Owner and Filter both add to it. The
        // visibility condition is added after the order was set, so it has to go in through
        // SQLAddWhere; text appended to the end would land behind the ORDER BY.
        THLDBParams params;
        sql = Owner(sql, clientColumn.c_str(), projectColumn.c_str(), params);
        sql = SQLSetOrderBy(sql, order);
        // ReadRows takes the parameters by reference and therefore sees what Filter adds while the
        // arguments are evaluated. Passed by value, the list could be copied before Filter has
        // run, and the placeholders of the visibility would be unbound.
        return ReadRows(fC, Filter(sql, userAlias, userColumn, rights, params), params);
    }
    // Escapes caption and value but does not translate, so captions that contain business terms
    // are translated by the caller.
    static std::string Line(const std::string& caption, const std::string& value) {
        return "<b>" + HLHtmlEscape(caption) + ":</b>&nbsp;<a>" + HLHtmlEscape(value) + "</a><br/>";
    }
    // Counts from 0, so the second and fourth of five rows get the class alt and with it the
    // shaded background. The flag blank only adds a space inside the tag and does not change how
    // the row looks.
    static std::string Row(int n, bool blank) {
        const std::string alt = n % 2 == 1 ? " class=\"alt\"" : "";
        return blank ? "<tr " + alt + ">" : "<tr" + alt + ">";
    }
    // The heading and the hint are plain text and get translated and escaped on the way; columns,
    // header, rows and footer are finished markup and go in as they are. An empty footer or hint
    // leaves nothing behind.
    void Section(const std::string& heading, const std::string& columns, const std::string& header,
                 const std::string& rows, const std::string& footer, const std::string& hint) {
        fBody += "<section>" + HtmlHeading(heading, true) + "<table width=\"100%\">" + columns + header + rows +
                 footer + "</table>" + (hint.empty() ? std::string() : HtmlMoreHint(hint)) + "</section>";
    }
    // The header row; spaced: "<th >" for the left-aligned columns, else "<th>".
    static std::string Header(const std::vector<std::string>& captions, const std::vector<bool>& right, bool spaced) {
        // The list right needs an entry for each caption, because it is indexed without a check.
        // The order of the captions must match the order in which the section writes its cells.
        std::string h = "<tr>";
        for (std::size_t n = 0; n < captions.size(); ++n) {
            const std::string text = TranslateBusinessTerms(captions[n]);
            h += (right[n] ? "<th class=\"alRight\">" : spaced ? "<th >" : "<th>") + HLHtmlEscape(text) + "</th>";
        }
        return h + "</tr>";
    }

    void ProjectData() {
        THLDBParams params;
        // The project is joined to its type, so a project whose type has no record gives no row
        // and the whole block is left out.
        params.Add("p", Variant(fConfig.project_nr));
        const std::vector<TRow> rows = ReadRows(fC,
                                                "select p.*, pt.typename from projects p, projecttypes pt where "
                                                "p.project_nr = :p and pt.projecttype_nr = p.projecttype_nr",
                                                params);
        if (rows.empty()) return;
        const TRow& r = rows.front();
        std::string s = HtmlHeading("Projektdaten", false) + "<p>";
        // A project without a client holds the empty GUID or nothing here; Key filters both, so no
        // line with an empty name appears.
        if (Key(r.S("client_nr")))
            s += Line(TranslateBusinessTerms("Kunde"), HLGetClientname(r.S("client_nr"), true, &fC));
        s += Line(TranslateBusinessTerms("Projekt"), HLGetProjectname(fConfig.project_nr, false, true, &fC));
        if (!r.S("typename").empty()) s += Line("Projekttyp", r.S("typename"));
        // Priority 3 gets no line; any other value does, including an empty field, which reads as
        // 0.
        if (r.I("priority") != 3) s += Line("Priorität", HLGetPrioritytext(r.I("priority")));
        const TDateTime start = r.D("startdate"), end = r.D("enddate");
        if (start > 0 || end > 0) {
            if (start > 0) s += "<b>Anfang:</b>&nbsp;<a>" + HLHtmlEscape(DateText(start)) + "</a>&nbsp;";
            if (end > 0) s += "/&nbsp;<b>Ende:</b>&nbsp;<a>" + HLHtmlEscape(DateText(end)) + "</a>";
        }
        s += "</p>";
        // the description is kept as RTF by the dialog: its text is shown
        if (!r.S("comment").empty())
            s += "<p><b>Beschreibung:</b><br><a>" + HLHtmlEscape(RtfToPlainText(r.S("comment"))) + "</a></p>";
        fBody += s;
    }

    void UserFields() {
        const bool clients = fConfig.project_nr.empty() && Right(hlrights::ViewClients);
        const std::string text = clients ? fEnv.ClientUserFieldCaptions() : fEnv.ProjectUserFieldCaptions();
        std::vector<std::string> captions;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line) && captions.size() < 10;) {
            // getline cuts at the line feed and leaves the carriage return of a CR LF line end in
            // place, where it would get into the caption. An empty line is still stored, since
            // dropping it would shift all later captions to the wrong field.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            captions.push_back(line);
        }
        THLDBParams params;
        params.Add("p", Variant(clients ? fClientNr : fConfig.project_nr));
        const std::vector<TRow> rows =
            ReadRows(fC,
                     clients ? "select c.client_nr,c.userdefined1,c.userdefined2,c.userdefined3,c.userdefined4,"
                               "c.userdefined5,c.userdefined6,c.userdefined7,c.userdefined8,c.userdefined9,"
                               "c.userdefined10 from clients c where  c.client_nr = :p  and c.storniert is null "
                             : "select p.project_nr,p.userdefined1,p.userdefined2,p.userdefined3,p.userdefined4,"
                               "p.userdefined5,p.userdefined6,p.userdefined7,p.userdefined8,p.userdefined9,"
                               "p.userdefined10 from projects p where  p.project_nr = :p  and p.storniert is null ",
                     params);
        if (rows.empty()) return;
        bool any = false;
        // One filled field is enough to go on; with all ten empty the section is not written.
        for (int n = 1; n <= 10; ++n) any = any || !rows.front().S("userdefined" + std::to_string(n)).empty();
        if (!any) return;
        std::string body;
        for (std::size_t n = 0; n < captions.size(); ++n) {
            const std::string value = rows.front().S("userdefined" + std::to_string(n + 1));
            // A caption that begins with an underscore hides its field whatever the value is, and
            // empty values are passed over. Fields beyond the last caption line are not reached by
            // this loop.
            if (captions[n].rfind('_', 0) == 0 || value.empty()) continue;
            std::string caption = captions[n];
            // The remaining underscores are removed, not replaced by blanks: Vertrags_art is shown
            // as Vertragsart.
            caption.erase(std::remove(caption.begin(), caption.end(), '_'), caption.end());
            body += "<tr>" + HtmlCell(caption, "", "", false, "") + HtmlCell(value, "", "", false, "") + "</tr>";
        }
        Section("Zusatzfelder",
                "<colgroup> <col width=\"150\" align=\"left\"> <col width=\"150\" align=\"left\">  </colgroup>",
                "<tr><th>Feld</th><th>Inhalt</th></tr>", body, "", "");
    }

    // --- contact, address and relation ---------------------------------------------------------------------------
    // The main contact read by the statement: its name, then its address, telephone and mail lines.
    void MainContact(const char* sql, const std::string& nr, const char* heading) {
        // The statement must select one field and use the placeholder :nr. No record gives an
        // empty string, which Key rejects below.
        const std::string contact =
            HLDBOpenSQLFieldValue<std::string>(&fC, sql, THLDBParams::Texts({{"nr", nr}}), std::string(), "");
        // The heading tells the client's main contact from the project's, and only the former is
        // remembered. std::string is used so that the characters are compared and not two
        // pointers. Whoever changes the heading in Build must change it here as well, or the
        // company address may repeat the same contact.
        if (heading == std::string("Ansprechpartner")) fMainContact = contact;
        if (!Key(contact)) return;
        std::string text = HLHtmlEscape(HLGetContactnameExt(contact, true, true, true, true, &fC));
        if (text.empty()) return;
        // The values are escaped as they are added, because text already contains line break tags
        // and goes into the body unescaped at the end. Empty values write no caption.
        const auto line = [&text](const char* caption, const std::string& value) {
            if (!value.empty()) text += "<br>" + std::string(caption) + ": " + HLHtmlEscape(value);
        };
        line("Anschrift", HLGetContactAddress(contact, "; ", false, false, &fC));
        line("Telefon", HLGetContactPhoneText(contact, &fC));
        line("E-Mail", HLGetContactEmailText(contact, &fC));
        fBody += HtmlHeading(heading, true) + "<p><a >" + text + "</a></p>";
    }

    void CompanyAddress() {
        // The company's own address is the contact of type 0 of this client.
        const std::string own = HLDBOpenSQLFieldValue<std::string>(
            &fC, "select contact_nr from contacts where client_nr = :c and contacttype = 0",
            THLDBParams::Texts({{"c", fClientNr}}), std::string(), "");
        // Skips the block when the main contact is the company itself, since its address already
        // stands in the block above. It also ends here when neither contact was found, because
        // both are then empty.
        if (own == fMainContact) return;
        const std::string text = HLGetContactAddress(own, "; ", false, true, &fC);
        if (text.empty()) return;
        fBody += HtmlHeading("Firmenanschrift", true) + "<p><a >" + HLHtmlEscape(text) + "</a></p>";
    }

    void Relation() {
        const std::vector<TRow> rows = ReadRows(fC,
                                                "select c.client_nr,c.relationstate,c.relationcomment,"
                                                "c.relationstatedate  from clients c where  c.client_nr = :c  and "
                                                "c.storniert is null ",
                                                THLDBParams::Texts({{"c", fClientNr}}));
        if (rows.empty()) return;
        const TRow& r = rows.front();
        // A state without a comment and a comment without a state are each enough for the section;
        // only when the state is 0 or less and the comment is empty is it left out. An empty state
        // field reads as 0.
        if (r.I("relationstate") <= 0 && r.S("relationcomment").empty()) return;
        const TDateTime date = r.D("relationstatedate");
        const std::string row =
            "<tr>" +
            HtmlCellNonZero(date > 0 ? DateTimeText(date) : std::string(), "clients", fClientNr, false, "", date) +
            HtmlCell(HLGetRelationstateText(r.I("relationstate")), "clients", fClientNr, false, "") +
            HtmlCell(r.S("relationcomment"), "clients", fClientNr, false, "") + "</tr>";
        Section("Kundenbeziehung",
                "<colgroup> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"> <col width=\"200\" "
                "align=\"left\">  </colgroup>",
                "<tr><th>Datum</th><th>Status</th><th>Kommentar</th></tr>", row, "", "");
    }

    // --- calls, notes, quotes and invoices ------------------------------------------------------------------------
    void Calls() {
        // The count needs its own parameter list, because ListRows below binds ov_owner again in a
        // list of its own.
        THLDBParams count;
        const std::string countSql = Owner("select count(*) from ctilog cti where cti.storniert is null",
                                           "cti.client_nr", "cti.project_nr", count);
        // Spares the large join when there are no calls at all. The count ignores the visibility,
        // so a positive result does not mean that the user will see rows, and the list is checked
        // for empty once more.
        if (!HLDBOpenSqlCheckCount(&fC, countSql, count, false)) return;
        std::string sql =
            "select {LIMIT(6)} cti.CTILog_Nr,cti.phonenumber_user,cti.phonenumber,cti.fromtime,cti.tilltime,"
            "cti.duration,cti.lastchange,cti.creator_nr,cti.comment,  u.firstname,u.lastname,u.persnr ,u.title,"
            "u.nickname ,cti.calltype,cti.client_nr,c.clientname,c.clientid,c.color as client_color ,cti.project_nr,"
            "p.projectname,p.projectnumber,p.color as project_color,p.parent_project_nr,pp.projectname as "
            "mainprojectname,pp.projectnumber as mainprojectnumber,cti.contact_nr,ct.firstname as contact_firstname,"
            "ct.name as contact_lastname, ct.salutation as contact_salutation,ct.title as contact_title,"
            "ct.description as contact_description  from ctilog cti, users u, clients c, contacts ct, projects p, "
            "projects pp  where u.user_nr = cti.creator_nr  and c.client_nr = cti.client_nr  and ct.contact_nr = "
            "cti.contact_nr  and p.project_nr = cti.project_nr  and p.project_nr = pp.project_nr  and cti.storniert "
            "is null and u.storniert is null";
        const std::vector<TRow> rows =
            ListRows(sql, "cti.client_nr", "cti.project_nr", "cti.lastchange desc", "u", "cti.creator_nr", kCallRights);
        if (rows.empty()) return;
        std::string body;
        const int shown = std::min<int>(kShownRows, static_cast<int>(rows.size()));
        for (int n = 0; n < shown; ++n) {
            const TRow& r = rows[static_cast<std::size_t>(n)];
            const std::string nr = r.S("ctilog_nr");
            const auto cell = [&nr](const std::string& text) { return HtmlCell(text, "ctilog", nr, false, ""); };
            // The comment shown is the one of the time entry that belongs to the call, not the
            // comment column of the call itself. It costs one more statement per row shown, so at
            // most five.
            const std::string comment =
                HLDBOpenSQLFieldValue<std::string>(&fC, "select comment from times where ctilog_nr = :nr ",
                                                   THLDBParams::Texts({{"nr", nr}}), std::string(), "");
            body += Row(n, false) + cell(DateTimeText(r.D("fromtime"))) +
                    HtmlCellNonZero(Minutes(r.I("duration")), "ctilog", nr, false, "", r.I("duration")) +
                    cell(HLGetCallTypeStringPast(r.I("calltype") != 0)) +
                    cell(HLBuildContactname(r.S("contact_firstname"), r.S("contact_lastname"), -1, "")) +
                    cell(HLBuildUsername(fUser, r.S("firstname"), r.S("lastname"), r.S("title"), r.S("nickname"), 0,
                                         std::string(), false, false)) +
                    cell(comment) +
                    cell(HLBuildProjectname("", r.S("mainprojectname"), r.S("projectname"), "", 0, "", "", "")) +
                    "</tr>";
        }
        Section("Letzte Anrufe (" + std::to_string(shown) + ")",
                "<colgroup> <col width=\"100\" > <col width=\"80\" > <col width=\"80\" > <col width=\"80\" > <col "
                "width=\"80\" > <col width=\"200\" align=\"left\"> <col width=\"200\" align=\"right\"> </colgroup>",
                Header({"Datum", "Dauer(h)", "Typ", "Kontakt", "Mitarbeiter", "Kommentar", "Projekt"},
                       std::vector<bool>(7, false), false),
                body, "", rows.size() > static_cast<std::size_t>(shown) ? "Weitere Anrufe vorhanden ..." : "");
    }

    // The client's own notes, or those of the projects (of the client, or of the project and its sub-projects).
    void Notes(bool projects) {
        std::string sql = "select {LIMIT(6)} n.note_nr,n.creator_nr,n.lastchange,c.clientid, c.clientname,"
                          "c.client_nr,c.color as client_color, p.projectname,p.parent_project_nr, p.state, "
                          "pp.projectname as mainprojectname, p.color as project_color,pp.projectnumber as "
                          "mainprojectnumber,p.projectnumber, pt.icon, " +
                          SQLUserNameExpressionForKind(HLDBGetDatabaseType(&fC), "u.firstname", "u.lastname", "u.title",
                                                       "u.nickname", true) +
                          " as creatorname ,n.notecategory_nr,nc.categoryname,nc.color as categorycolor ,n.client_nr "
                          ",n.project_nr ,n.todo_nr ,p.projectname ,td.text as todosubject ,n.date_created"
                          ",n.contactname,n.subject,n.Text from notes n, users u, clients c ,notecategory nc ,todo td "
                          ",projects p, projects pp, projecttypes pt  where n.storniert is null and u.user_nr = "
                          "n.creator_nr and n.client_nr = c.client_nr  and p.project_nr = n.project_nr  and "
                          "p.parent_project_nr = pp.project_nr  and p.projecttype_nr = pt.projecttype_nr  and "
                          "nc.notecategory_nr = n.notecategory_nr  and td.todo_nr = n.todo_nr ";
        THLDBParams params;
        params.Add("emptyguid", Variant(std::string(HLEmptyGuid)));
        const bool client = fConfig.project_nr.empty();
        params.Add("ov_owner", Variant(client ? fClientNr : fConfig.project_nr));
        // There are three variants: notes of the client itself, which have no project; notes of
        // all projects of the client and of those whose parent is such a project; and notes of the
        // one project and those directly below it. The placeholder ov_owner may appear twice in
        // the text but is bound once.
        if (!projects)
            sql = SQLAddWhere(sql, "n.client_nr = :ov_owner and n.project_nr = :emptyguid  and n.todo_nr = :emptyguid");
        else if (client)
            sql = SQLAddWhere(sql, "n.todo_nr = :emptyguid and (p.parent_project_nr in (select project_nr from "
                                   "projects where client_nr = :ov_owner and storniert is null) or p.project_nr in "
                                   "(select project_nr from projects where client_nr = :ov_owner and storniert is "
                                   "null))");
        else
            sql = SQLAddWhere(
                sql, "(p.parent_project_nr = :ov_owner or p.project_nr = :ov_owner)   and n.todo_nr = :emptyguid");
        sql = SQLSetOrderBy(sql, "n.lastchange desc");
        // Notes of the client itself are judged by the rights on clients, notes of projects by the
        // rights on notes.
        sql = Filter(sql, "u", "n.creator_nr", projects ? kNoteRights : kClientRights, params);
        const std::vector<TRow> rows = ReadRows(fC, sql, params);
        if (rows.empty()) return;
        std::string body;
        const int shown = std::min<int>(kShownRows, static_cast<int>(rows.size()));
        for (int n = 0; n < shown; ++n) {
            const TRow& r = rows[static_cast<std::size_t>(n)];
            const std::string nr = r.S("note_nr");
            const auto cell = [&nr](const std::string& text) { return HtmlCell(text, "notes", nr, false, ""); };
            body += Row(n, false) + cell(DateText(r.D("lastchange")));
            // The project column exists only in the project variant, which therefore has six cells
            // against five; header and column widths below are chosen by the same flag. The main
            // project's name is passed only in the client overview.
            if (projects)
                body += cell(HLBuildProjectname("", client ? r.S("mainprojectname") : "", r.S("projectname"), "", 0, "",
                                                "", ""));
            body += cell(TrimLeadingSeparator(r.S("creatorname"), '.')) + cell(r.S("subject")) +
                    cell(r.S("contactname")) + cell(r.S("categoryname")) + "</tr>";
        }
        const std::string more = rows.size() > static_cast<std::size_t>(shown) ? "Weitere Notizen vorhanden..." : "";
        if (projects)
            Section("Letzte Notizen Projekte (" + std::to_string(shown) + ")",
                    "<colgroup> <col width=\"80\" align=\"left\"> <col width=\"200\" align=\"left\"> <col "
                    "width=\"80\" align=\"left\"> <col width=\"300\" > <col width=\"80\" align=\"right\"> <col "
                    "width=\"80\" align=\"right\"> </colgroup>",
                    Header({"Geändert", "Projekt", "Ersteller", "Betreff", "Gesprächspartner", "Kategorie"},
                           std::vector<bool>(6, false), true),
                    body, "", more);
        else
            Section("Letzte Notizen Kunde (" + std::to_string(shown) + ")",
                    "<colgroup> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"> <col "
                    "width=\"300\" > <col width=\"80\" align=\"right\"> <col width=\"80\" align=\"right\"> "
                    "</colgroup>",
                    "<tr><th >Geändert</th><th >Ersteller</th><th >Betreff</th><th >Gesprächspartner</th><th "
                    ">Kategorie</th></tr>",
                    body, "", more);
    }

    std::string Amount(Currency amount) const { return fEnv.AmountText(amount); }

    // The latest quotes or invoices of the client or the project.
    void Documents(bool invoices) {
        // The alias is put together with each column name, so one statement text serves both
        // tables: a.client_nr becomes iv.client_nr for invoices and q.client_nr for quotes. The
        // column names that differ are chosen again by the flag when the rows are written.
        const std::string a = invoices ? "iv" : "q";
        std::string sql = "select {LIMIT(6)} " + a +
                          ".*, c.clientname, c.color as client_color ,c.currency_lcid ,u.firstname, u.lastname , "
                          "u.title , u.nickname   FROM " +
                          (invoices ? "invoices iv" : "quotes q") +
                          ", clients c, projects p, users u  where p.project_nr = " + a +
                          ".project_nr   and c.client_nr  = " + a + ".client_nr   and u.user_nr = " + a +
                          ".creator_nr   and " + a + ".storniert is null";
        // Documents are judged by the rights on projects, with the creator as the user whose own
        // rows count.
        const std::vector<TRow> rows = ListRows(sql, a + ".client_nr", a + ".project_nr", a + ".lastchange desc", "u",
                                                a + ".creator_nr", kProjectRights);
        if (rows.empty()) return;
        const std::string table = invoices ? "invoices" : "quotes";
        std::string body;
        // The sums cover the rows shown, not all documents: with 6 rows read, the sixth is in
        // neither total.
        Currency total, paid;
        const int shown = std::min<int>(kShownRows, static_cast<int>(rows.size()));
        for (int n = 0; n < shown; ++n) {
            const TRow& r = rows[static_cast<std::size_t>(n)];
            const std::string nr = r.S(invoices ? "invoice_nr" : "quote_nr");
            const auto cell = [&nr, &table](const std::string& text) { return HtmlCell(text, table, nr, false, ""); };
            const Currency sum = Currency::FromDouble(r.F("total"));
            // Null gives 0, and so does a row without this column. The value is written only for
            // invoices.
            const Currency received = Currency::FromDouble(r.F("payment_received"));
            body += Row(n, false) + cell(DateText(r.D("lastchange"))) +
                    cell(DateText(r.D(invoices ? "invoicedate" : "quotedate"))) +
                    cell(r.S(invoices ? "invoicenumber" : "quotenumber"));
            // Quotes have a status cell where invoices have none, and invoices have a paid cell
            // before the sum. Both come to seven cells, which the footer below counts on.
            if (!invoices) body += cell(HLGetQuoteStateText(r.I("state")));
            body += cell(r.S(invoices ? "invoicename" : "quotename")) +
                    HtmlCell(HLGetProjectname(r.S("project_nr"), false, true, &fC), "projects", r.S("project_nr"),
                             false, "");
            if (invoices) body += HtmlCellRight(Amount(received), table, nr);
            body += HtmlCellRight(Amount(sum), table, nr) + "</tr>";
            total += sum;
            paid += received;
        }
        const std::string more = rows.size() > static_cast<std::size_t>(shown)
                                     ? (invoices ? "Weitere Rechnungen vorhanden..." : "Weitere Angebote vorhanden...")
                                     : "";
        std::string footer;
        // The footer appears only for a total above zero. Five blank cells, the paid cell (blank
        // for quotes) and the total make seven, so the sums stand under their columns; a new
        // column needs another blank cell here.
        if (total > Currency())
            footer = std::string("<tfoot><tr><td></td><td></td><td></td><td></td><td></td>") +
                     (invoices ? HtmlCellRight(Amount(paid), "", "") : "<td></td>") +
                     HtmlCellRight(Amount(total), "", "") + "</tr></tfoot>";
        if (invoices)
            Section("Letzte Rechnungen (" + std::to_string(shown) + ")",
                    "<colgroup> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"> <col "
                    "width=\"80\" align=\"left\"> <col width=\"200\" align=\"left\"><col width=\"200\" "
                    "align=\"left\"> <col width=\"80\" align=\"right\"> <col width=\"80\" align=\"right\"> "
                    "</colgroup>",
                    Header({"Geändert", "Datum", "Rechungsnummer", "Betreff", "Projekt", "Bezahlt", "Summe"},
                           {false, false, false, false, false, true, true}, false),
                    body, footer, more);
        else
            Section("Letzte Angebote (" + std::to_string(shown) + ")",
                    "<colgroup> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"> <col "
                    "width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"><col width=\"200\" "
                    "align=\"left\"><col width=\"200\" align=\"left\"> <col width=\"80\" align=\"right\"> "
                    "</colgroup>",
                    Header({"Geändert", "Datum", "Angebotsnummer", "Status", "Betreff", "Projekt", "Summe"},
                           {false, false, false, false, false, false, true}, false),
                    body, footer, more);
    }

    // Joins the names of the persons in charge, the second only if its key points to a real user.
    // Without that test the joined record of the empty GUID would be used for a name.
    std::string InCharge(const TRow& r) const {
        std::string s =
            HLBuildUsername(fUser, r.S("firstname_incharge"), r.S("lastname_incharge"), r.S("title_incharge"),
                            r.S("nickname_incharge"), 0, std::string(), false, false);
        if (Key(r.S("secondincharge_nr"))) {
            if (!r.S("firstname_incharge").empty()) s += ", ";
            s += HLBuildUsername(fUser, r.S("firstname_incharge2"), r.S("lastname_incharge2"), r.S("title_incharge2"),
                                 r.S("nickname_incharge2"), 0, std::string(), false, false);
        }
        return s;
    }

    void Projects() {
        const bool assignments = fSys->UseProjectAssignments;
        // DISTINCT is needed because users uas, and userprojects where assignments are used,
        // multiply the rows: a project with three assigned users would come three times and use up
        // half of the limit of six. It works because no column of uas or up is selected, so the
        // copies are equal; selecting one would bring them back. The sort columns p.lastchange and
        // pp.lastchange are in the select list too, as several databases demand with DISTINCT.
        std::string sql =
            "SELECT DISTINCT {LIMIT(6)} p.lastchange, p.projectname, p.startdate, p.enddate, p.minutesneeded, "
            "p.minutesestimated, p.state, p.progress, p.project_nr, p.secondincharge_nr, pp.projectname as "
            "mainprojectname, pt.icon, pt.typename,  c.clientname, p.user_nr as incharge_nr,  c.color as clientcolor, "
            "c.clientid, c.active, c.securitylevel as clientsecuritylevel, c.currency_lcid, p.startdate,p.enddate,"
            "pp.lastchange as parentproject_lastchange, uic2.firstname as firstname_incharge2, uic2.lastname as "
            "lastname_incharge2,uic2.title as title_incharge2, uic2.nickname as nickname_incharge2,  uic.firstname "
            "as firstname_incharge, uic.lastname as lastname_incharge, uic.title as title_incharge, uic.nickname as "
            "nickname_incharge  FROM clients c,projects p, projects pp, projecttypes pt, users uas, ";
        if (assignments) sql += "userprojects up, ";
        sql += " users uic2, users uic  WHERE p.parent_project_nr = pp.project_nr   and c.client_nr = p.client_nr ";
        // A cancelled assignment still counts when time was booked on it, so whoever worked on the
        // project keeps the link to it.
        if (assignments)
            sql += " and (up.user_nr = uas.user_nr) and (up.project_nr = p.project_nr) and (up.storniert is null or "
                   "up.minutesneeded > 0) ";
        sql += "  and p.user_nr = uic.user_nr   and p.secondincharge_nr = uic2.user_nr   and p.projecttype_nr = "
               "pt.projecttype_nr   and uas.storniert is null ";
        // In the project overview the owner is compared with the parent, which gives the projects
        // below the one shown. Without assignments there is no column that ties a user to the
        // project, so an empty name is passed and the filter leaves its user step out.
        const std::vector<TRow> rows =
            ListRows(sql, "p.client_nr", "p.parent_project_nr", "p.lastchange desc,pp.lastchange desc", "uas",
                     assignments ? "up.user_nr" : "", kProjectRights);
        if (rows.empty()) return;
        const bool sums = Right(hlrights::TimeSumsVisible);
        const bool client = fConfig.project_nr.empty();
        const TDateTime today = Date();
        std::string body;
        int estimated = 0, needed = 0;
        const int shown = std::min<int>(kShownRows, static_cast<int>(rows.size()));
        for (int n = 0; n < shown; ++n) {
            const TRow& r = rows[static_cast<std::size_t>(n)];
            const std::string nr = r.S("project_nr");
            const int state = r.I("state"), est = r.I("minutesestimated"), need = r.I("minutesneeded");
            const TDateTime start = r.D("startdate"), end = r.D("enddate");
            // States 0, 1, 4 and 100 to 109 count as open; an empty state field reads as 0 and
            // therefore counts as open as well.
            const bool open = state == 0 || state == 1 || state == 4 || (state >= 100 && state <= 109);
            const auto cell = [&nr](const std::string& text, const std::string& color = std::string()) {
                return HtmlCell(text, "projects", nr, false, color);
            };
            body += Row(n, false) + cell(DateText(r.D("lastchange"))) +
                    cell(HLBuildProjectname("", client ? r.S("mainprojectname") : "", r.S("projectname"), "", 0, "", "",
                                            "")) +
                    cell(HLGetProjectstateText(state)) + cell(InCharge(r)) +
                    cell(DateText(start), start > today && need == 0 ? "red" : "") +
                    cell(DateText(end), end > today && open ? "red" : "") +
                    HtmlCellNonZeroRight(std::to_string(r.I("progress")) + "%", "projects", nr, "", r.I("progress")) +
                    HtmlCellNonZeroRight(Minutes(est), "projects", nr, "", est) +
                    HtmlCellNonZeroRight(sums ? Minutes(need) : std::string(), "projects", nr,
                                         est > 0 && est < need ? "red" : "", need) +
                    "</tr>";
            estimated += est;
            // Adds up only what the user may see. Without the right needed stays 0, and the footer
            // cell is blank like those above it.
            if (sums) needed += need;
        }
        std::string footer;
        // Seven blank cells and two sums match the nine columns of the header. Either sum alone
        // brings the footer, and the other cell then stays blank.
        if (estimated > 0 || needed > 0)
            footer = "<tfoot><tr><td></td><td></td><td></td><td></td><td></td><td></td><td></td>" +
                     HtmlCellNonZeroRight(Minutes(estimated), "", "", "", estimated) +
                     HtmlCellNonZeroRight(Minutes(needed), "", "", "", needed) + "</tr></tfoot>";
        Section("Letzte Projekte (" + std::to_string(shown) + ")",
                "<colgroup> <col width=\"80\" align=\"left\"> <col width=\"250\" align=\"left\"> <col width=\"80\" "
                "align=\"right\"> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"right\"> <col "
                "width=\"80\" align=\"right\"> <col width=\"60\" align=\"right\"> <col width=\"60\" align=\"right\" "
                "style=\"text-align:right\"> <col width=\"60\" align=\"right\" > </colgroup>",
                Header({"Geändert", "Projekt", "Status", "Verantwortlich", "Anfang", "Ende", "Fortschritt",
                        "Geschätzt(h)", "Benötigt(h)"},
                       {false, false, false, false, false, false, true, true, true}, true),
                body, footer, rows.size() > static_cast<std::size_t>(shown) ? "Weitere Projekte vorhanden..." : "");
    }

    void Todos() {
        // Cancelled tasks are left out, and so are tasks whose project or parent project is
        // cancelled. The person shown to the filter as owner of a row is the one the task is
        // assigned to in td.user_nr.
        std::string sql =
            "select {LIMIT(6)} td.donedate, td.lastchange,td.text,td.project_nr,td.todo_nr,p.client_nr,"
            "p.parent_project_nr,td.taskstate, td.minutesneeded,td.minutesestimated,p.projectname,pp.projectname as "
            "mainprojectname, c.clientname,  u.firstname, u.lastname , u.title , u.nickname   from todo td, projects "
            "p, projects pp, clients c,users u  where c.client_nr = p.client_nr   and p.parent_project_nr = "
            "pp.project_nr   and p.project_nr = td.project_nr   and u.user_nr = td.user_nr   and td.storniert is null "
            "and p.storniert is null and pp.storniert is null ";
        const std::vector<TRow> rows =
            ListRows(sql, "p.client_nr", "p.parent_project_nr", "td.lastchange desc", "u", "td.user_nr", kTodoRights);
        if (rows.empty()) return;
        const bool sums = Right(hlrights::TimeSumsVisible);
        const bool client = fConfig.project_nr.empty();
        std::string body;
        int estimated = 0, needed = 0;
        const int shown = std::min<int>(kShownRows, static_cast<int>(rows.size()));
        for (int n = 0; n < shown; ++n) {
            const TRow& r = rows[static_cast<std::size_t>(n)];
            const std::string nr = r.S("todo_nr");
            const int est = r.I("minutesestimated"), need = r.I("minutesneeded");
            const auto cell = [&nr](const std::string& text) { return HtmlCell(text, "todo", nr, false, ""); };
            body += Row(n, true) + cell(DateText(r.D("lastchange"))) + cell(DateText(r.D("donedate"))) +
                    HtmlCell(HLBuildProjectname("", client ? r.S("mainprojectname") : "", r.S("projectname"), "", 0, "",
                                                "", ""),
                             "projects", r.S("project_nr"), false, "") +
                    cell(r.S("text")) + cell(HLGetTaskstateText(r.I("taskstate"), true)) +
                    HtmlCellNonZeroRight(Minutes(est), "todo", nr, "", est) +
                    HtmlCellNonZeroRight(sums ? Minutes(need) : std::string(), "todo", nr, "", need) + "</tr>";
            estimated += est;
            // As in the project list, the needed minutes enter the sum only with the right to see
            // them, so the footer does not reveal what the rows hide.
            if (sums) needed += need;
        }
        std::string footer;
        // Five blank cells and the two sums make up the seven columns.
        if (estimated > 0 || needed > 0)
            footer = "<tfoot><tr><td></td><td></td><td></td><td></td><td></td>" +
                     HtmlCellNonZeroRight(Minutes(estimated), "", "", "", estimated) +
                     HtmlCellNonZeroRight(Minutes(needed), "", "", "", needed) + "</tr></tfoot>";
        Section("Letzte Aufgaben (" + std::to_string(shown) + ")",
                "<colgroup> <col width=\"80\" align=\"left\"> <col width=\"80\" align=\"left\"> <col width=\"250\" "
                "align=\"left\"> <col width=\"200\" align=\"left\"> <col width=\"80\" align=\"left\"> <col "
                "width=\"80\" align=\"right\"> <col width=\"80\" align=\"right\"> </colgroup>",
                Header({"Geändert", "Erledigt", "Projekt", "Aufgabe", "Status", "Geschätzt(h)", "Benötigt(h)"},
                       {false, false, false, false, false, true, true}, false),
                body, footer, rows.size() > static_cast<std::size_t>(shown) ? "Weitere Aufgaben vorhanden..." : "");
    }

    const THLOverviewEnv& fEnv;
    const std::string& fClientNr;
    const THLConfigClientOverview& fConfig;
    // Taken from the pointer in the environment without a check, so the environment must come with
    // a connection.
    THLADConnection& fC;
    const THLUserContext& fUser;
    const TSysConfiguration* fSys = nullptr;
    // Finished markup of the sections written so far; everything added here must be escaped
    // already.
    std::string fBody;
    std::string fMainContact; // the client's main contact (its address is not written twice)
};

} // namespace

namespace {

// A cell text that shows nothing: blanks and non-breaking spaces only.
bool BlankCellText(std::string_view text) {
    // Takes the text off from the front piece by piece, so blanks and entities may be mixed in any
    // order. An empty text counts as blank; a tab or any other character does not.
    while (!text.empty()) {
        if (text.front() == ' ')
            text.remove_prefix(1);
        else if (text.substr(0, 6) == "&nbsp;")
            text.remove_prefix(6);
        else
            return false;
    }
    return true;
}

// The text browser follows links only on anchors: each `<td href="x" ...>text</td>` becomes
// `<td ...><a href="x">text</a></td>` (a cell that shows nothing stays without the link), and a heading's empty anchor
// `<a><h1>...</h1></a>` goes. One pass over the page that never backtracks, so that a cell of any length costs only its
// length. A cell or heading whose text runs over a line end is left as it is.
std::string RewriteForTextBrowser(const std::string& page) {
    static constexpr std::string_view kCell = "<td href=\"", kCellEnd = "</td>";
    static constexpr std::string_view kHeading = "<a><h1>", kHeadingEnd = "</h1></a>";
    std::string out;
    out.reserve(page.size() + page.size() / 8);
    std::size_t at = 0;
    while (at < page.size()) {
        // A search without a hit gives npos, the largest value of its type, so the minimum is the
        // hit that exists, or npos when neither exists and the rest can be copied.
        const std::size_t cell = page.find(kCell, at), heading = page.find(kHeading, at);
        const std::size_t next = std::min(cell, heading);
        if (next == std::string::npos) break;
        out.append(page, at, next - at);
        bool done = false;
        if (next == cell) {
            // The three positions build on each other: end of the href, end of the opening tag,
            // start of the closing tag. A miss is passed on as npos, so the one test of close
            // covers a failure at any of them.
            const std::size_t hrefEnd = page.find('"', cell + kCell.size());
            const std::size_t open = hrefEnd == std::string::npos ? hrefEnd : page.find('>', hrefEnd + 1);
            const std::size_t close = open == std::string::npos ? open : page.find(kCellEnd, open + 1);
            // The first line end must lie behind the closing tag. If there is none, npos is larger
            // than close and the test holds too.
            if (close != std::string::npos && page.find_first_of("\r\n", open + 1) >= close) {
                const std::size_t hrefAt = cell + kCell.size();
                const std::string_view text(page.data() + open + 1, close - open - 1);
                out += "<td";
                out.append(page, hrefEnd + 1, open - hrefEnd - 1);
                if (BlankCellText(text)) { // nothing to follow: no underlined gap
                    out += ">";
                    out += text;
                    out += "</td>";
                } else {
                    out += "><a href=\"";
                    out.append(page, hrefAt, hrefEnd - hrefAt);
                    out += "\">";
                    out += text;
                    out += "</a></td>";
                }
                at = close + kCellEnd.size();
                done = true;
            }
        } else {
            const std::size_t close = page.find(kHeadingEnd, heading + kHeading.size());
            if (close != std::string::npos && page.find_first_of("\r\n", heading) >= close) {
                // Starts 3 characters in, behind the opening anchor, and ends 5 characters after
                // close, behind the closing h1. With the heading at position 0 and a title of one
                // character, close is 8 and the 10 characters from position 3 on are copied; the
                // closing anchor is skipped by the next line.
                out.append(page, heading + 3, close + 5 - heading - 3);
                at = close + kHeadingEnd.size();
                done = true;
            }
        }
        if (!done) {
            // Copies just the first character of a match that was not rewritten and searches on
            // from the next. Without this step the same place would be found again and the loop
            // would not end.
            out += page[next];
            at = next + 1;
        }
    }
    if (at < page.size()) out.append(page, at, std::string::npos);
    return out;
}

} // namespace

std::string HLOverviewForTextBrowser(const std::string& page) {
    // Works on the page as HLBuildHtmlOverview returns it. The section tags are then removed but
    // what they enclose stays; the same words in a user's text are not touched, since their angle
    // brackets were escaped. After an erase the search goes on at the same position, where the
    // following text now stands.
    std::string html = RewriteForTextBrowser(page);
    for (const char* tag : {"<section>", "</section>"})
        for (std::size_t at = html.find(tag); at != std::string::npos; at = html.find(tag, at))
            html.erase(at, std::char_traits<char>::length(tag));
    return html;
}

std::string HLBuildHtmlOverview(const THLOverviewEnv& env, const std::string& clientNr,
                                const THLConfigClientOverview& config) {
    // With neither a client nor a project there is nothing to look up, and the result is an empty
    // string, not a page with the message for no entries.
    if (clientNr.empty() && config.project_nr.empty()) return std::string();
    // The writer keeps only a reference to the configuration. The copy lives until Build has
    // returned, so a change to the caller's object during the build does not affect the page.
    const THLConfigClientOverview copy = config;
    return TOverviewWriter(env, clientNr, copy).Build();
}

// --- the overview menu ------------------------------------------------------------------------------------------

namespace {

// The user-parameter key of a kept item; null for the items that are not kept.
const char* MenuKey(int item) {
    switch (item) {
    case hlomProject:
        return "miOverviewProject";
    case hlomAddress:
        return "miOverviewAddress";
    case hlomFields:
        return "miOverviewFields";
    case hlomNotes:
        return "miOverviewNotes";
    case hlomProjects:
        return "miOverviewProjects";
    case hlomProjectsPending:
        return "miOverviewProjectsPending";
    case hlomTodos:
        return "miOverviewTodos";
    case hlomTodosPending:
        return "miOverviewTodosPending";
    default:
        return nullptr;
    }
}

} // namespace

// Gives the menu before the stored choices are read: everything is checked, and visibility follows
// from rights and active modules. Checked and Visible are independent, so a hidden item can still
// be checked.
THLOverviewMenu HLOverviewMenu(const THLUserContext& user, const TSysConfiguration& sys) {
    THLOverviewMenu m;
    m.Checked.fill(true);
    m.Visible.fill(true);
    // These two are hidden but remain checked, and HLOverviewConfig looks only at the check mark
    // for them, so their sections are not lost with the menu items.
    m.Visible[hlomAddress] = m.Visible[hlomRelationstate] = false;
    // Quotes and invoices both need the right to see prices and the invoice module, and in
    // addition each its own viewing right. The pending items follow their main items.
    const bool prices = HLUserHasRightByRules(user, hlrights::PricesVisible) && sys.ModuleActiveInvoice;
    m.Visible[hlomQuotes] = m.Visible[hlomQuotesPending] = prices && HLUserHasRightByRules(user, hlrights::ViewQuotes);
    m.Visible[hlomInvoices] = m.Visible[hlomInvoicesPending] =
        prices && HLUserHasRightByRules(user, hlrights::ViewInvoices);
    m.Visible[hlomCalls] = sys.ModuleActiveCTI && HLUserHasRightByRules(user, hlrights::ViewCalls);
    return m;
}

const char* HLOverviewMenuCaption(THLOverviewMenuItem item) {
    // Indexed by the menu item, so the order must be that of the enumeration. The last four repeat
    // earlier captions because they belong to the pending items. As the array is sized by
    // hlomCount, a new item without a caption here would give a null pointer.
    static const char* const captions[hlomCount] = {
        "Projekt",  "Adresse",    "Kundenbeziehung", "Benutzerdefinierte Felder",
        "Anrufe",   "Notizen",    "Projekte",        "Aufgaben",
        "Angebote", "Rechnungen", "Projekte",        "Aufgaben",
        "Angebote", "Rechnungen"};
    return item < hlomCount ? captions[item] : "";
}

// Overwrites the check marks of items that have a key and leaves the others as HLOverviewMenu set
// them. True is the default, so an item that was never stored appears checked. The section keeps
// the choices of different places apart.
void HLReadOverviewMenu(THLOverviewMenu& menu, const std::string& section) {
    for (int n = 0; n < hlomCount; ++n)
        if (const char* key = MenuKey(n))
            menu.Checked[static_cast<std::size_t>(n)] = HLReadUserParam(section, key, Variant(true)).AsBoolean();
}

// The counterpart of HLReadOverviewMenu: both go through MenuKey, so an item is either stored and
// read back or neither. A key that is renamed there loses the stored choice.
void HLWriteOverviewMenu(const THLOverviewMenu& menu, const std::string& section) {
    for (int n = 0; n < hlomCount; ++n)
        if (const char* key = MenuKey(n))
            HLWriteUserParam(section, key, Variant(menu.Checked[static_cast<std::size_t>(n)]));
}

THLConfigClientOverview HLOverviewConfig(const THLOverviewMenu& menu, TqdHLVisibilityMode mode,
                                         const std::string& projectNr) {
    const auto on = [&menu](THLOverviewMenuItem item) { return menu.Checked[item]; };
    // For these items the check mark alone is not enough: a section whose item is hidden for lack
    // of a right or module stays off even though it is still checked from the start.
    const auto shown = [&menu](THLOverviewMenuItem item) { return menu.Checked[item] && menu.Visible[item]; };
    THLConfigClientOverview c;
    c.Visibilitymode = mode;
    c.ShowProjectInfo = on(hlomProject);
    c.ShowAddress = on(hlomAddress);
    // Follows the check mark alone, as do the address, the project data, the fields, the notes and
    // the projects; the item itself is hidden in the menu that HLOverviewMenu builds.
    c.ShowRelationstate = on(hlomRelationstate);
    c.ShowUserFields = on(hlomFields);
    c.ShowCalls = shown(hlomCalls);
    c.ShowNotes = on(hlomNotes);
    c.ShowProjects = on(hlomProjects);
    c.ShowTodos = shown(hlomTodos);
    c.ShowQuotes = shown(hlomQuotes);
    c.ShowInvoices = shown(hlomInvoices);
    // Decides the kind of page: an empty number gives the client overview, any other the project
    // overview.
    c.project_nr = projectNr;
    return c;
}

void HLSetUpOverviewVisibilityBar(THLVisibilityBarPresenter& bar, const TSysConfiguration& sys) {
    bar.SetObjectType(hlotProject);
    // Passes the bar's current setting back as the first argument, so only the second changes,
    // which depends on whether project assignments are used.
    bar.SetShowButtons(bar.ShowButtons(), sys.UseProjectAssignments);
}

} // namespace hl
