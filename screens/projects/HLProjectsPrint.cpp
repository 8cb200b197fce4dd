/*
 * Prints or mails the project list as a report. RunPrint drives the path that both outputs share:
 * options dialog, the list's SQL narrowed to the chosen projects, dataset with totals, header
 * data, layout and prepared pages. Dataset and layout are tied by names: the layout's expressions
 * read columns of a dataset called sqlquery, among them totals, group captions and user names
 * added by HLProjectsPrintDataset. Both must be built from the same options, since row colours and
 * hidden lines depend on them. A declined dialog, a failed query or an empty result ends the run
 * before any output.
 */
#include "screens/projects/HLProjectsPrint.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsTranslate.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPExpression.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

namespace hl {

namespace {

// The colours are written as 0xRRGGBB, as kRed shows. They reach the page through the fill and
// font rules of single columns in HLProjectsBuildReport.
constexpr std::uint32_t kHighlight = 0xA7DDF9;
constexpr std::uint32_t kDone = 0x82E0C0;
constexpr std::uint32_t kStopped = 0xD8C17F;
constexpr std::uint32_t kRed = 0xFF0000;

// The prefix must match the name given to the dataset in HLProjectsPrintDataset and to the master
// band; a different name in one of these places would point the expressions at another dataset.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// A slot without a value counts as switched off. The slot is a direct index into the array, so it
// has to be one of the positions HLProjectsReportOptions fills.
bool Option(const THLReportOptions& o, int slot) {
    const Variant& v = o.arrOptionalParameterValue[static_cast<std::size_t>(slot)];
    return !v.IsNull() && v.AsBoolean();
}

// Grouping by user counts just when project assignments are in use; without them the list is
// treated as ungrouped and the report falls back to client headers. The dataset and the layout
// both ask here, so they agree on which header is printed.
bool Grouped(const TqdHLTreeProjectsBase& list) {
    return list.GroupBy() != hlgbprNone && (list.GroupBy() != hlgbprUser || list.Env.UseProjectAssignments);
}

// The columns the print adds to those of the query.
const char* const kTotals[] = {
    "minutesestimatedmaster",
    "minutesestimatedparentproject",
    "minutesestimatedclient",
    "minutesneededusertotalparentproject",
    "minutesneededtotalparentproject",
    "minutesneededtotalwithestimatemaster",
    "minutesneededtotalwithestimate",
    "minutesneededtotalwithestimateparentproject",
    "minutesneededtotalwithestimateclient",
    "minutesneededusertotalclient",
    "minutesneededtotalclient",
    "minutesneededusertotal",
    "minutesneededtotal",
    "minutesneededtotalmaster",
    "minutesneededusertotalmaster",
    "subprojectcount",
};
// Combined as part_role, such as firstname_assigned, which makes twelve columns. The order of the
// parts must match the parts array in the second walk of HLProjectsPrintDataset, because the
// values are assigned by position.
const char* const kNameParts[] = {"firstname", "lastname", "nickname", "title"};
// The order must match the users array in the second walk. The layout passes the same suffixes to
// ShortName.
const char* const kNameRoles[] = {"assigned", "incharge", "incharge2"};

// The running sums of one level (project, main project, client, group).
struct TSums {
    // All in minutes. User is the logged-in user's share of Needed, and WithEstimate the part that
    // comes from counted projects with an estimate above 0. Percentages set WithEstimate against
    // Estimated, so that projects without an estimate do not distort them.
    int Needed = 0, User = 0, WithEstimate = 0, Estimated = 0;
};

struct TMainSums : TSums {
    // Counts projects whose number differs from the main project's, so 0 means a main project
    // without sub-projects among the rows.
    int SubProjects = 0;
    // Earliest start and latest end met among the main project and its sub-projects; 0 stands for
    // no date yet.
    TDateTime Start = 0, End = 0;
};

// One row of the query as the walk reads it.
class TRow {
public:
    // Keeps a reference to the dataset, so a TRow must not outlive it; the walks create one per
    // row on the stack.
    TRow(const THLRPDataset& rows, int row) : fRows(rows), fRow(row) {}
    Variant Value(const char* name) const {
        Variant v;
        fRows.Value(fRow, name, v);
        return v;
    }
    std::string Text(const char* name) const {
        const Variant v = Value(name);
        return v.IsNull() ? std::string() : v.AsString();
    }
    // Null reads as 0 and text is parsed with 0 as the fallback, so callers can add the result
    // without a test of their own.
    int Integer(const char* name) const {
        const Variant v = Value(name);
        if (v.IsNull()) return 0;
        if (v.Text()) return StrToIntDef(*v.Text(), 0);
        return static_cast<int>(v.AsInteger());
    }
    // Null and text both give 0, which the callers take as no date.
    TDateTime Date(const char* name) const {
        const Variant v = Value(name);
        return v.IsNull() || v.Text() ? 0 : v.AsDateTime();
    }

private:
    const THLRPDataset& fRows;
    int fRow;
};

// An unknown user gives an empty name instead of an error, so a group caption may end after its
// prefix.
std::string UserNameOf(const TqdHLTreeProjectsBase& list, const THLProjectsPrintLookups& lookups,
                       const std::string& userNr) {
    THLCachedUserRec u;
    const bool found = lookups.User(userNr, u);
    return found ? HLBuildUsername(list.User(), u.firstname, u.lastname, u.title, u.nickname, 0, "", false, false)
                 : std::string();
}

// The group value of a row under the list's grouping and the caption of its group.
std::pair<std::string, std::string> GroupOf(const TqdHLTreeProjectsBase& list, const TRow& row,
                                            const THLProjectsPrintLookups& lookups) {
    const auto number = [&](const char* name) { return std::to_string(row.Integer(name)); };
    const auto date = [&](const char* name, const char* none, const char* caption) {
        const TDateTime d = row.Date(name);
        // Rows without a date share the group value 0, under the caption that names the gap.
        if (d <= 0) return std::pair<std::string, std::string>{"0", none};
        // Cutting the value to whole days puts the times of one day into one group: 45000.25 and
        // 45000.75 both give 45000.
        return std::pair<std::string, std::string>{
            std::to_string(static_cast<int>(d)), std::string(caption) + " " + FormatDateTime("dddd, d. mmmm yyyy", d)};
    };
    const TqdHLTreeProjectsGroupBy g = list.GroupBy();
    switch (g) {
    case hlgbprProjecttype: {
        // The type's number stays the group value; just the caption is replaced when the number is
        // an empty GUID or the name is blank.
        const std::string type = row.Text("projecttype_nr");
        return {type, HLCheckGuidEmpty(type) || Trim(row.Text("typename")).empty() ? "< ohne Projekttyp >"
                                                                                   : row.Text("typename")};
    }
    case hlgbprUserInCharge:
        return {row.Text("incharge_nr"), "Verantwortlicher: " + UserNameOf(list, lookups, row.Text("incharge_nr"))};
    case hlgbprUser:
        return {row.Text("assigneduser_nr"), UserNameOf(list, lookups, row.Text("assigneduser_nr"))};
    case hlgbprStatus:
        return {number("state"), HLGetProjectstateText(row.Integer("state"), true)};
    case hlgbprProgress:
        return {number("progress"), "Fortschritt: " + number("progress") + "%"};
    case hlgbprProgress_target: {
        const int estimated = row.Integer("minutesestimated");
        // Leaves before the division below, which would otherwise divide by zero.
        if (estimated == 0) return {"0", "< keine Schätzung >"};
        // The time used of the row (the totals follow the groups, so they cannot choose them).
        const double used = 100.0 * row.Integer("minutesneeded") * row.Integer("timeaccount") / estimated;
        const int billed = row.Integer("accountmode") > 0 ? 1 : 0;
        // Rounds to the nearest ten, with halves going up: 90 of 120 minutes at timeaccount 1 are
        // 75 percent, 75 / 10 is 7.5, lround gives 8 and the caption says 80%.
        const auto tens = [](double percent) { return static_cast<int>(std::lround(percent / 10.0)) * 10; };
        return {std::to_string(tens(used * billed)), "Zeitverbrauch: " + std::to_string(tens(used)) + "%"};
    }
    case hlgbprStartDate:
        return date("startdate", "< kein Startdatum >", "Beginnt am:");
    case hlgbprEndDate:
        return date("enddate", "< kein Enddatum >", "Endet am:");
    case hlgbprPriority:
        return {number("priority"), HLGetPrioritytext(row.Integer("priority"))};
    case hlgbprAccountmode:
        return {number("accountmode"), HLGetAccountmodetext(row.Integer("accountmode"))};
    case hlgbprSecuritylevel:
        return {number("securitylevel"), "Sicherheitsstufe: " + HLGetSecuritytext(row.Integer("securitylevel"))};
    case hlgbprWorkgroup: {
        const std::string nr = row.Text("created_workgroup_nr");
        return {nr, "Arbeitsgruppe: " + lookups.WorkgroupName(list.User(), nr)};
    }
    case hlgbprEscalationstate:
        return {number("escalationstate"),
                "Eskalationsstatus: " + HLGetEscalationstateText(row.Integer("escalationstate"))};
    // The value joins the price table numbers of client, main project and project, so rows share a
    // group when the joined text is equal.
    case hlgbprPricetable:
        // Groups of price tables print without a caption.
        return {row.Text("client_pricetable_id_nr") + row.Text("parentproject_pricetable_id_nr") +
                    row.Text("project_pricetable_id_nr"),
                ""};
    default:
        // Relies on the ten user-defined groupings being consecutive in the enum: hlgbprUserdef3
        // minus hlgbprUserdef1 plus 1 is 3, which gives the column userdefined3.
        if (g >= hlgbprUserdef1 && g <= hlgbprUserdef10) {
            const std::string column = "userdefined" + std::to_string(g - hlgbprUserdef1 + 1);
            const std::string value = row.Text(column.c_str());
            return {value, Trim(value).empty() ? "< ohne Inhalt >" : value};
        }
        // Other groupings yield an empty value and caption, which puts their rows into one group.
        return {};
    }
}

} // namespace

// Reads rights, modules and settings once, so that the options and the layout work from the same
// answers. Without system settings the template name keeps its default.
THLProjectsPrintContext HLProjectsPrintCurrentContext(const TqdHLTreeProjectsBase& list) {
    THLProjectsPrintContext ctx;
    ctx.ClientModule = list.ModuleActive("Clients");
    ctx.PricesVisible = list.HasRight(hlrights::PricesVisible);
    if (const TSysConfiguration* sys = HLContextSystemSettings(list.Env.Context)) ctx.TemplateName = sys->Printtemplate;

    return ctx;
}

// Sets the values the options dialog starts from. InitReportOptions has to run first, as the
// assignments after it replace its defaults.
THLReportOptions HLProjectsReportOptions(const TqdHLTreeProjectsBase& list, const THLProjectsPrintContext& ctx) {
    THLReportOptions o;
    InitReportOptions(o);
    o.reportname = "Projects";
    o.reporttitle = TranslateBusinessTerms("Projektliste");
    o.templatename = ctx.TemplateName;
    o.showheader = true;
    o.orientation = 1;
    o.canchangefontsize = true;
    const bool users = list.OptionsExt().Contains(hlpoShowUsers);
    // The position of an entry is its slot number, which HLProjectsPrintChoicesOf reads back
    // through the prpo constants, so the entries must keep their order.
    const struct {
        const char* Caption;
        bool Offered, Preset;
    } slots[] = {
        {"Nur Hauptprojekte drucken", true, false},
        {"Mitarbeiterebene ausblenden", users, false},
        {"Kundennummern anzeigen", ctx.ClientModule, true},
        {"Kunden-/Projektfarben drucken", true, true},
    };
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        // A slot that is not offered gets an empty caption but keeps its preset as value; client
        // numbers, for one, stay switched on when the client module is off.
        o.arrOptionalParameter[i] = slots[i].Offered ? slots[i].Caption : "";
        o.arrOptionalParameterValue[i] = Variant(slots[i].Preset);
    }
    return o;
}

THLProjectsPrintChoices HLProjectsPrintChoicesOf(const TqdHLTreeProjectsBase& list, const THLReportOptions& options) {
    THLProjectsPrintChoices c;
    c.MainProjectsOnly = Option(options, prpoMainProjectsOnly);
    // Printing main projects alone implies hidden user lines. The flag stays false when the list
    // shows no users, so a test for user lines has to ask for hlpoShowUsers as well, as the
    // dataset and the layout do.
    c.HideUsers = list.OptionsExt().Contains(hlpoShowUsers) && (Option(options, prpoHideUsers) || c.MainProjectsOnly);
    c.ClientNumbers = Option(options, prpoClientNumbers);
    c.Colors = Option(options, prpoPrintColors);
    return c;
}

// Starts from the list's own SQL, so the filters it already carries still apply, and adds one
// condition for the requested projects. Two or more selected projects take precedence over
// guid_nr. With a single selected project guid_nr decides, and when that is empty the list is
// printed without a further condition.
THLListSQL HLProjectsPrintSQL(TqdHLTreeProjectsBase& list, const std::vector<std::string>& selectedProjects,
                              const std::string& guid_nr) {
    THLListSQL sql = list.BuildSQL();
    std::vector<std::string> terms;
    if (selectedProjects.size() >= 2) {
        for (std::size_t i = 0; i < selectedProjects.size(); ++i) {
            // Numbered names keep the parameters apart: the first two projects become prprint1 and
            // prprint2. Each name appears twice in its term, so a selected main project also
            // brings its sub-projects.
            const std::string name = "prprint" + std::to_string(i + 1);
            sql.Params.Add(name, Variant(selectedProjects[i]));
            terms.push_back("(p.project_nr = :" + name + ") or (p.parent_project_nr = :" + name + ")");
        }
    } else if (!guid_nr.empty()) {
        sql.Params.Add("prprint", Variant(guid_nr));
        // The number may belong to a project, a main project or a client, so the one parameter is
        // compared with all three. This needs the aliases p and c in the list's SQL.
        terms.push_back("(p.project_nr = :prprint) or (p.parent_project_nr = :prprint) or (c.client_nr = :prprint)");
    }
    std::string joined;
    for (const std::string& term : terms) joined += (joined.empty() ? "" : " OR ") + term;
    // The outer parentheses keep the OR terms together as one condition; without them an AND
    // beside them would bind to a single term.
    if (!joined.empty()) HLSQLAddCondition(sql, "(" + joined + ")");
    return sql;
}

// Copies the query rows and appends totals, group data and user names. Two walks are needed
// because a header prints above the rows it sums up: the first finds the final sums, the second
// writes them into the rows. The rows have to arrive sorted by group, client, main project and
// project, because a sum starts again as soon as its key changes and the last value stored for a
// key is the one used.
std::shared_ptr<THLRPDataset> HLProjectsPrintDataset(const TqdHLTreeProjectsBase& list, const THLRPDataset& rows,
                                                     const THLProjectsPrintLookups& lookups,
                                                     const THLProjectsPrintChoices& choices) {
    std::vector<std::string> fields = rows.Fields();
    // Names are compared without regard to case, so a query column that differs from a name column
    // just in case is not added a second time.
    const auto has = [&](const std::string& name) {
        return std::any_of(fields.begin(), fields.end(), [&](const std::string& f) { return SameText(f, name); });
    };
    // Taken before the print's own columns are appended. The query's columns keep their places at
    // the front, so an index into rows is also valid in the new row.
    const std::size_t queryFields = fields.size();
    for (const char* name : kTotals) fields.emplace_back(name);
    fields.emplace_back("ismainproject");
    fields.emplace_back("printalternate");
    fields.emplace_back("printgroup");
    fields.emplace_back("printgroupcaption");
    for (const char* role : kNameRoles)
        for (const char* part : kNameParts)
            if (!has(std::string(part) + "_" + role)) fields.push_back(std::string(part) + "_" + role);
    auto out = std::make_shared<THLRPDataset>("sqlquery", fields);
    // The name must be among the fields built above; for an unknown one the cast would turn the
    // negative result into a huge index.
    const auto index = [&](const std::string& name) { return static_cast<std::size_t>(out->FieldIndex(name)); };

    const std::string me = list.User().UserNr;
    // Chooses the source of the minutes that go into the totals: minutesneededuser summed over the
    // rows, or minutesneeded taken once per project.
    const bool perUser =
        list.OptionsExt().Contains(hlpoShowUsers) || list.OptionsExt().Contains(hlpoShowProjectsOfAllusers);
    const bool grouped = Grouped(list);
    // First walk: the running sums, restarted where their key changes; each key keeps its last values.
    std::map<std::string, TSums> projects, clients, groups;
    // Main projects have a map of their own type, because their entries also carry the sub-project
    // count and the date span.
    std::map<std::string, TMainSums> mains;
    TSums project, client, group;
    TMainSums main;
    std::string lastProject, lastMain, lastClient, lastGroup;
    std::vector<std::vector<Variant>> values;
    // The row colours: the next project line's, and whether the line of the last project had it.
    const bool userLines = !choices.HideUsers && list.OptionsExt().Contains(hlpoShowUsers);
    bool nextAlternate = true, lineAlternate = true;
    for (int r = 0; r < rows.RowCount(); ++r) {
        const TRow row(rows, r);
        std::vector<Variant> v(fields.size());
        for (std::size_t f = 0; f < queryFields; ++f) v[f] = rows.Value(r, static_cast<int>(f));
        const auto [groupValue, caption] =
            grouped ? GroupOf(list, row, lookups) : std::pair<std::string, std::string>();
        v[index("printgroup")] = Variant(groupValue);
        v[index("printgroupcaption")] = Variant(caption);
        const std::string projectNr = row.Text("project_nr"), mainNr = row.Text("parent_project_nr"),
                          clientNr = row.Text("client_nr");
        const bool firstOfProject = r == 0 || projectNr != lastProject;
        // The resets cascade from the outer level to the inner ones: a new group also restarts
        // client and main project, and a new client also restarts the main project. Thus the
        // running sum of a client does not carry over from one group into the next.
        if (r == 0 || groupValue != lastGroup) group = {};
        if (r == 0 || groupValue != lastGroup || clientNr != lastClient) client = {};
        if (r == 0 || groupValue != lastGroup || clientNr != lastClient || mainNr != lastMain) main = {};
        if (firstOfProject) {
            project = {};
            // A project may have several rows, so the count rises on its first row alone. The main
            // project itself has equal numbers and is left out.
            if (projectNr != mainNr) ++main.SubProjects;
        }
        // Starts the colour pattern afresh below a new group or client header, so the first
        // project there has the row colour. With main projects alone in a grouped list the pattern
        // runs on across the groups.
        if (r == 0 || (grouped ? !choices.MainProjectsOnly && groupValue != lastGroup : clientNr != lastClient))
            nextAlternate = true;
        if (firstOfProject) {
            // Fixed on the project's first row and kept for its other rows. When user lines are
            // printed, project lines have the colour throughout, which sets them off from the
            // lines below.
            lineAlternate = userLines || nextAlternate;
            // Sub-projects that are not printed must not flip the colour. With main projects alone
            // and the rows M1, S1, S2, M2, the line of M1 is coloured and flips the flag, S1 and
            // S2 leave it as it is, and M2 comes out plain as the next printed line.
            if (!choices.MainProjectsOnly || projectNr == mainNr) nextAlternate = !nextAlternate;
        }
        v[index("printalternate")] = Variant(lineAlternate);
        // Decides whether the minutes reach the levels above the project: timeaccount must be set
        // and accountmode above 0.
        const bool counts = row.Integer("timeaccount") != 0 && row.Integer("accountmode") > 0;
        const int estimated = row.Integer("minutesestimated");
        const bool mine = row.Text("assigneduser_nr") == me;
        // Adds to all four levels at once. Minutes of projects with an estimate also go to
        // WithEstimate, but not in the call for the user's own share, which would count them
        // twice.
        const auto addAll = [&](int minutes, bool user) {
            for (TSums* s : {static_cast<TSums*>(&project), static_cast<TSums*>(&main), &client, &group}) {
                (user ? s->User : s->Needed) += minutes;
                if (!user && estimated > 0) s->WithEstimate += minutes;
            }
        };
        // Minutes of a project that does not count show on its own line and stay out of the sums
        // of main project, client and group.
        if (!counts) {
            project.Needed += row.Integer("minutesneededuser");
            if (mine) project.User += row.Integer("minutesneededuser");
        } else if (perUser) {
            // With an estimate of 100 and rows of 30 minutes for the logged-in user and 50 for
            // another, Needed and WithEstimate end at 80 and User at 30.
            addAll(row.Integer("minutesneededuser"), false);
            if (mine) addAll(row.Integer("minutesneededuser"), true);
        }
        // Project values repeat on the project's rows, so they are added on the first one;
        // otherwise a project with three users would count its estimate three times.
        if (firstOfProject) {
            if (counts && !perUser) addAll(row.Integer("minutesneeded"), false);
            if (counts) {
                main.Estimated += estimated;
                client.Estimated += estimated;
                group.Estimated += estimated;
            }
            project.Estimated = estimated;
            const TDateTime start = row.Date("startdate"), end = row.Date("enddate");
            // Dates of 0 are skipped and a Start of 0 gives way to the first real date, so starts
            // of 10, 0 and 7 end at 7. This also runs for projects whose minutes do not count.
            if (start > 0 && (main.Start <= 0 || start < main.Start)) main.Start = start;
            if (end > 0 && end > main.End) main.End = end;
        }
        // Stored again after each row, so the entry left at the end of a run holds the complete
        // sum.
        projects[projectNr] = project;
        mains[mainNr] = main;
        clients[clientNr] = client;
        groups[groupValue] = group;
        lastProject = projectNr;
        lastMain = mainNr;
        lastClient = clientNr;
        lastGroup = groupValue;
        values.push_back(std::move(v));
    }
    // Second walk: the totals into each row, and the user names.
    const auto set = [&](std::vector<Variant>& v, const char* name, const Variant& value) { v[index(name)] = value; };
    const auto setInt = [&](std::vector<Variant>& v, const char* name, int value) { set(v, name, Variant(value)); };
    for (int r = 0; r < rows.RowCount(); ++r) {
        const TRow row(rows, r);
        // Both walks use the same row numbers: values has one entry per query row, in the same
        // order.
        std::vector<Variant>& v = values[static_cast<std::size_t>(r)];
        const std::string projectNr = row.Text("project_nr"), mainNr = row.Text("parent_project_nr");
        const TSums& p = projects[projectNr];
        const TMainSums& m = mains[mainNr];
        const TSums& c = clients[row.Text("client_nr")];
        // The group value is read back from the row rather than built again, so it is the very key
        // under which the first walk stored the sums.
        const TSums& g = groups[v[index("printgroup")].AsString()];
        setInt(v, "minutesneededtotal", p.Needed);
        setInt(v, "minutesneededusertotal", p.User);
        setInt(v, "minutesneededtotalwithestimate", p.WithEstimate);
        setInt(v, "minutesneededtotalparentproject", m.Needed);
        setInt(v, "minutesneededusertotalparentproject", m.User);
        setInt(v, "minutesneededtotalwithestimateparentproject", m.WithEstimate);
        setInt(v, "minutesestimatedparentproject", m.Estimated);
        // A main project is marked when sub-projects are among the rows. The display variables of
        // the layout then show the sum over its parts; without sub-projects the line keeps its own
        // figures and may have user lines.
        const bool isMain = projectNr == mainNr && m.SubProjects > 0;
        set(v, "ismainproject", Variant(isMain));
        setInt(v, "subprojectcount", projectNr == mainNr ? m.SubProjects : 0);
        if (isMain) {
            // The line of a main project shows the span of its parts in place of its own dates.
            // The index comes from rows but fits v, because the query's columns lead there.
            if (m.Start > 0) v[static_cast<std::size_t>(rows.FieldIndex("startdate"))] = Variant::FromDateTime(m.Start);
            if (m.End > 0) v[static_cast<std::size_t>(rows.FieldIndex("enddate"))] = Variant::FromDateTime(m.End);
        }
        setInt(v, "minutesneededtotalclient", c.Needed);
        setInt(v, "minutesneededusertotalclient", c.User);
        setInt(v, "minutesneededtotalwithestimateclient", c.WithEstimate);
        setInt(v, "minutesestimatedclient", c.Estimated);
        setInt(v, "minutesneededtotalmaster", g.Needed);
        setInt(v, "minutesneededusertotalmaster", g.User);
        setInt(v, "minutesneededtotalwithestimatemaster", g.WithEstimate);
        setInt(v, "minutesestimatedmaster", g.Estimated);
        // The order follows kNameRoles. A row without an assigned user takes the logged-in user.
        const std::string users[] = {row.Text("assigneduser_nr").empty() ? me : row.Text("assigneduser_nr"),
                                     row.Text("incharge_nr"), row.Text("secondincharge_nr")};
        for (std::size_t i = 0; i < std::size(kNameRoles); ++i) {
            THLCachedUserRec u;
            // A user who is not set or not found leaves the columns as they are, so names
            // delivered by the query itself survive.
            if (users[i].empty() || !lookups.User(users[i], u)) continue;
            const std::string* parts[] = {&u.firstname, &u.lastname, &u.nickname, &u.title};
            for (std::size_t k = 0; k < std::size(kNameParts); ++k)
                v[index(std::string(kNameParts[k]) + "_" + kNameRoles[i])] = Variant(*parts[k]);
        }
        // The row can be moved out because the walk has finished with this entry and does not come
        // back to it.
        out->AddRow(std::move(v));
    }
    return out;
}

// Gathers the names for the report head and the numbers for the later output. guid_nr is resolved
// first; the list's own master project or client comes second and overwrites the names found
// before.
THLProjectsPrintHeader HLProjectsPrintHeaderOf(const TqdHLTreeProjectsBase& list, const THLProjectsPrintChoices& c,
                                               const std::string& guid_nr, THLADConnection* connection) {
    THLProjectsPrintHeader h;
    // Runs a query for one key and returns the field of its first row, or an empty string without
    // a row. The key is bound as nr, so the SQL has to use that parameter.
    const auto value = [connection](const std::string& sql, const std::string& key, const char* field) {
        THLADQuery query(connection);
        query.SQL = sql;
        query.Params.Add("nr", Variant(key));
        query.Open();
        return query.Eof() ? std::string() : query.FieldByName(field).AsString();
    };
    if (!guid_nr.empty()) {
        // guid_nr may name a client or a project. The client is tried first: a name found settles
        // it, and an empty one makes the number a project.
        h.ClientName = HLGetClientname(guid_nr, c.ClientNumbers, connection);
        if (!h.ClientName.empty()) {
            h.ClientNr = guid_nr;
        } else {
            h.ProjectNr = guid_nr;
            h.ProjectName = HLGetProjectname(guid_nr, true, true, connection);
        }
    }
    // The parent project outranks the master client, and its client is looked up through the
    // project instead. ProjectNr is not touched here, so it stays as guid_nr left it.
    if (HLCheckGuidNotEmpty(list.MasterParentProject_Nr)) {
        const std::string& nr = list.MasterParentProject_Nr;
        h.ProjectName = value("select projectname from projects where project_nr = :nr", nr, "projectname");
        h.ClientNr = value("select c.client_nr from clients c, projects p where p.project_nr = :nr and c.client_nr = "
                           "p.client_nr",
                           nr, "client_nr");
        h.ClientName = HLGetClientname(h.ClientNr, c.ClientNumbers, connection);
        h.ProjectNumber = value("select p.projectnumber from projects p where p.project_nr = :nr", nr, "projectnumber");
        // Joins projects to itself to reach the parent's name. For a main project, whose parent
        // number is its own, this gives the project's own name.
        h.MainProjectName = value("select pp.projectname as mainprojectname from projects p, projects pp where "
                                  "p.project_nr = :nr and p.parent_project_nr = pp.project_nr",
                                  nr, "mainprojectname");
    } else if (HLCheckGuidNotEmpty(list.MasterClient_Nr)) {
        h.ClientNr = list.MasterClient_Nr;
        h.ClientName = HLGetClientname(list.MasterClient_Nr, c.ClientNumbers, connection);
    }
    if (list.MasterUserSet())
        h.UserName = HLGetUsername(list.User(), list.MasterUser_Nr(), false, false, true, connection);
    if (HLCheckGuidNotEmpty(list.MasterWorkgroup_Nr))
        h.WorkgroupName = HLGetWorkgroupname(list.User(), list.MasterWorkgroup_Nr, connection);
    // Kept without the client number because the project name column compares it with the plain
    // clientname field.
    if (HLCheckGuidNotEmpty(list.MasterClient_Nr))
        h.PlainClientName = HLGetClientname(list.MasterClient_Nr, false, connection);
    return h;
}

namespace {

// One printed column.
struct TPrintColumn {
    // A null Memo marks a column that is not printed. The names start with mem, and the layout
    // cuts off these three characters to build the names of the label and the total.
    const char* Memo = nullptr;
    std::string Header;
    // In centimetres, like the page width it is measured against.
    double Width = 0;
    int HAlign = 0; // 0 left, 1 right, 2 centre
    std::string Expression;
    std::vector<THLRPRule> Rules;
    // The totals of the group or client header under the column (empty: none).
    std::string HeaderTotal;
    bool Fills = false; // takes the width the others leave
};

// Wraps the expression in the brackets that mark it for evaluation within a memo. The values
// follow the member order of TPrintColumn, so a member added in the middle would shift them. Fills
// stays false and is set by the caller.
TPrintColumn Column(const char* memo, std::string header, double width, int hAlign, const std::string& expression,
                    std::vector<THLRPRule> rules = {}, std::string headerTotal = {}) {
    return {memo, std::move(header), width, hAlign, "[" + expression + "]", std::move(rules), std::move(headerTotal)};
}

// The name column takes the page width the other columns leave; with a description beside it, the description gets
// two fifths of that room (two thirds of the name's width), at least 190 report units (37.7953 to the cm).
void HLProjectsPrintShareWidth(std::vector<TPrintColumn>& printed, double pageWidth) {
    // Pointers into the vector stay valid because nothing is added to it while they are in use.
    TPrintColumn* name = nullptr;
    TPrintColumn* description = nullptr;
    double others = 0;
    for (TPrintColumn& c : printed) {
        if (c.Fills)
            name = &c;
        else if (std::string(c.Memo) == "memComment")
            description = &c;
        else
            others += c.Width;
    }
    // Without a name column nothing is stretched, and a description keeps its preset width.
    if (!name) return;
    const double room = pageWidth - others;
    if (description) {
        // With 15 cm of room the description gets 6 and the name 9. With 10 cm two fifths would be
        // 4, so the minimum of about 5.03 applies and the name gets the remaining 4.97.
        description->Width = std::max(190 / 37.7953, room * 2 / 5);
        // The name keeps at least its preset width, even when the other columns leave less.
        name->Width = std::max(name->Width, room - description->Width);
    } else {
        name->Width = std::max(name->Width, room);
    }
}

// The header column that shows the value the list is grouped by (-1: none).
int GroupedColumn(TqdHLTreeProjectsGroupBy g) {
    // The layout skips the column returned here. Grouping by user or workgroup has no case of its
    // own and gives -1, so no column is dropped for them.
    switch (g) {
    case hlgbprProjecttype:
        return vtcProjecttype;
    case hlgbprUserInCharge:
        return vtcInCharge;
    case hlgbprStatus:
        return vtcState;
    case hlgbprProgress:
        return vtcProgress_actual;
    case hlgbprProgress_target:
        return vtcProgress_target;
    case hlgbprStartDate:
        return vtcStartDate;
    case hlgbprEndDate:
        return vtcEndDate;
    case hlgbprPriority:
        return vtcPriority;
    case hlgbprAccountmode:
        return vtcAccountmode;
    case hlgbprSecuritylevel:
        return vtcSecurityLevel;
    case hlgbprEscalationstate:
        return vtcEscalationstate;
    case hlgbprPricetable:
        return vtcPricetable;
    default:
        // Maps by distance, so both enums need their ten user-defined entries in a row:
        // hlgbprUserdef4 gives vtcUserdefined1 + 3.
        return g >= hlgbprUserdef1 && g <= hlgbprUserdef10 ? vtcUserdefined1 + (g - hlgbprUserdef1) : -1;
    }
}

// Yields expression text, not a name: the report evaluates it per row from the role's name
// columns, which HLProjectsPrintDataset provides. The role must therefore be one of kNameRoles.
std::string ShortName(const char* role) {
    const std::string r = role;
    return "HLBuildUsernameShort(" + Field(("firstname_" + r).c_str()) + "," + Field(("lastname_" + r).c_str()) + "," +
           Field(("title_" + r).c_str()) + "," + Field(("nickname_" + r).c_str()) + ")";
}

// The condition is expression text, tested when the line prints. The order of a memo's rules
// matters, as the layout relies on later fills covering earlier ones.
THLRPRule FillWhen(const std::string& when, std::uint32_t color) {
    THLRPRule rule;
    rule.When = when;
    rule.Fill = color;
    return rule;
}

THLRPRule FontColorWhen(const std::string& when, std::uint32_t color) {
    THLRPRule rule;
    rule.When = when;
    rule.FontColor = color;
    return rule;
}

// An unset date prints as empty text; without the test a value of 0 would be formatted as a date.
std::string DateText(const char* field, const std::string& format) {
    return "iif(" + Field(field) + " > 0, formatdatetime('" + format + "'," + Field(field) + "), '')";
}

} // namespace

// Lays out the report on a dataset from HLProjectsPrintDataset. The options must be the ones whose
// choices shaped that dataset, since printalternate already reflects them. The steps build on each
// other: variables, bands, the list of columns, their widths, and last the memos, whose positions
// add up from those widths. Returns null when there are no rows, which RunPrint takes as the end
// of the print.
std::unique_ptr<THLReport> HLProjectsBuildReport(const TqdHLTreeProjectsBase& list, const THLTreeColumns& columns,
                                                 std::shared_ptr<THLRPDataset> dataset, const THLReportOptions& options,
                                                 const THLProjectsPrintHeader& header,
                                                 const THLProjectsPrintContext& ctx,
                                                 const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    const THLProjectsPrintChoices choices = HLProjectsPrintChoicesOf(list, options);
    THLFRReportArgs args;
    args.ReportTitle = options.reporttitle;
    args.TemplateName = options.templatename;
    args.ClientName = header.ClientName;
    args.ProjectName = header.ProjectName;
    args.UserName = header.UserName;
    args.WorkgroupName = header.WorkgroupName;
    args.ProjectNumber = header.ProjectNumber;
    args.ShowHeader = options.showheader;
    args.Orientation = options.orientation;
    args.ShowSignatureField = options.showsignaturefield;
    args.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(args, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), options.fontsize);
    const std::uint32_t alternate = GetReportAlternateRowColor(report->Template());
    const bool grouped = Grouped(list);
    // The same test as userLines in the dataset. Both have to agree, because the row colours there
    // are chosen with the user lines in mind.
    const bool users = list.OptionsExt().Contains(hlpoShowUsers) && !choices.HideUsers;

    // The variables: the context's keys and the values shown per row.
    const auto key = [](const std::string& k) {
        // Quoted because the variable is set as an expression. An empty key is replaced by
        // HLAllZeroGuid, so the variable holds a GUID text in either case.
        return HLRPQuote(HLCheckGuidEmpty(k) ? std::string(HLAllZeroGuid) : k);
    };
    report->SetVariableExpression("user_nr", key(list.MasterUserSet() ? list.MasterUser_Nr() : std::string()));
    report->SetVariableExpression(
        "client_nr", key(HLCheckGuidNotEmpty(list.MasterClient_Nr) ? list.MasterClient_Nr : header.ClientNr));
    report->SetVariableExpression("project_nr", key(header.ProjectNr));
    report->SetVariableExpression("parent_project_nr", key(list.MasterParentProject_Nr));
    report->SetVariableExpression("BillingUnitUser", "60");
    report->SetVariableExpression("PricePerBillingUnitUser", "0.00");
    // Nests the choice of a price or unit into one expression. Outside accountmode 2 the result is
    // 0. With getpricefrom 0 the project's own field is taken; with 1 the main project's, unless
    // getpricefrommp is 2; in the remaining cases the user value. So accountmode 2, getpricefrom 1
    // and getpricefrommp 0 give PricePerUnit the value of PricePerBillingUnitMP.
    const auto byPriceSource = [](const char* own, const char* main, const char* user) {
        return "iif(" + Field("accountmode") + " = 2, iif(" + Field("getpricefrom") + " = 0, " + Field(own) + ", iif(" +
               Field("getpricefrom") + " = 1, iif(" + Field("getpricefrommp") + " = 2, " + user + ", " + Field(main) +
               "), " + user + ")), 0)";
    };
    report->SetVariableExpression("Billingunit", byPriceSource("BillingUnit", "BillingUnitMP", "60"));
    report->SetVariableExpression("PricePerUnit",
                                  byPriceSource("PricePerBillingUnit", "PricePerBillingUnitMP", "0.00"));
    // Main projects with sub-projects show the sum of their parts, other projects their own
    // figure. The columns refer to these variables by name, so a rename has to be made in both
    // places.
    const auto display = [&](const char* name, const char* main, const char* own) {
        report->SetVariableExpression(name,
                                      "iif(" + Field("ismainproject") + ", " + Field(main) + ", " + Field(own) + ")");
    };
    display("MinutesNeededDisplay", "minutesneededtotalparentproject", "minutesneededtotal");
    display("MinutesNeededUserDisplay", "minutesneededusertotalparentproject", "minutesneededusertotal");
    display("MinutesEstimatedDisplay", "minutesestimatedparentproject", "minutesestimated");
    display("MinutesNeededWithEstimateDisplay", "minutesneededtotalwithestimateparentproject",
            "minutesneededtotalwithestimate");

    // Bands: the column header, the group (or client), the project line, the user lines.
    THLRPBand* columnHeader =
        AddReportColumnHeader(*page, sizes.HeaderFontSize, options.fontsize == rpfsSmall ? 0.7 : 1.0);
    // Page width and margins are in millimetres, while the columns are measured in centimetres.
    const double pageWidth = (page->PageWidthMM() - page->LeftMargin - page->RightMargin) / 10.0;
    // A new header starts where the value of this expression changes, which is one more reason why
    // the rows must come sorted by it.
    THLRPBand* groupHeader =
        AddReportGroupHeader(*page, grouped ? Field("printgroup") : Field("clientname"), true, 0.7, 5);
    groupHeader->Name = grouped ? "ghMaster" : "ghClient";
    // Suffix of the total columns that belong to this header; it must match the endings used in
    // kTotals.
    const std::string level = grouped ? "master" : "client";
    if (grouped) {
        THLRPObject* caption = AddReportNamedMemo(*groupHeader, "memGHMaster", "[" + Field("printgroupcaption") + "]",
                                                  0, 0, 0.7, pageWidth, 0, 0, sizes.HeaderFontSize, false, true, "");
        caption->Style = "groupheader";
        caption->VAlign = 2;
        caption->Font.Style = 1;
    } else {
        // Projects without a client name print no client header.
        groupHeader->VisibleWhen = Field("clientname") + " <> ''";
        // An empty memo as wide as the page carries the header style across the line; the memo for
        // the name is just 8 cm wide.
        THLRPObject* back = AddReportNamedMemo(*groupHeader, "memoGHClient", "", 0, 0, 0.7, pageWidth, 2, 0,
                                               sizes.HeaderFontSize, false, false, "");
        back->Style = "groupheader";
        // Appends the client number in brackets, as in Name [12]; an id of 0 or less appends
        // nothing.
        const std::string number = choices.ClientNumbers ? " + iif(" + Field("clientid") + " > 0, ' [' + inttostr(" +
                                                               Field("clientid") + ") + ']', '')"
                                                         : std::string();
        THLRPObject* name = AddReportNamedMemo(*groupHeader, "memClientname", "[" + Field("clientname") + number + "]",
                                               0, 0, 0.7, 8, 0, 0, sizes.HeaderFontSize, false, true, "");
        name->Style = "groupheader";
        name->VAlign = 2;
        name->Font.Style = 1;
        name->WordWrap = false;
        if (choices.Colors) AddReportFieldColorRules(*name, Field("clientcolor"), std::nullopt);
    }
    // A group on project_nr prints the project line once, however many user rows follow. Those
    // rows are the master data below it.
    THLRPBand* projectBand = AddReportGroupHeader(*page, Field("project_nr"), true, 0.55, 6);
    projectBand->Name = "ghProject";
    projectBand->Stretch = true;
    // Sub-projects are hidden here but stay in the dataset, so their minutes still count in the
    // totals.
    if (choices.MainProjectsOnly) projectBand->VisibleWhen = Field("project_nr") + " = " + Field("parent_project_nr");
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    // Without user lines the band is just made invisible; it is still needed, as it ties the
    // dataset to the page.
    master->Visible = users;
    // No user lines appear under a main project with sub-projects, whose line shows sums, or under
    // a project with timeaccount 0.
    master->VisibleWhen = "(not " + Field("ismainproject") + ") and (" + Field("timeaccount") + " <> 0)";

    // The columns in the list's header order.
    const auto fieldPresent = [&](const char* name) { return dataset->FieldIndex(name) >= 0; };
    // An ungrouped list gives -1 here, which matches no column, so none is skipped.
    const int groupedColumn = grouped ? GroupedColumn(list.GroupBy()) : -1;
    const std::string estimate = "<MinutesEstimatedDisplay>", needed = "<MinutesNeededDisplay>",
                      withEstimate = "<MinutesNeededWithEstimateDisplay>";
    const std::string unbilled = Field("accountmode") + " = 0";
    // A date set and past on a project that is active or paused.
    const auto overdue = [](const char* field) {
        // The test for a value above 0 is needed because an unset date of 0 would otherwise count
        // as past.
        return "(" + Field(field) + " > 0) and (" + Field(field) + " < Date) and ((" + Field("state") + " = 0) or (" +
               Field("state") + " = 1))";
    };
    std::vector<TPrintColumn> printed;
    for (int c : HLColumnsInHeaderOrder(columns)) {
        if (!columns[static_cast<std::size_t>(c)].Visible || c == groupedColumn) continue;
        const std::string caption = columns[static_cast<std::size_t>(c)].Caption;
        TPrintColumn col;
        switch (c) {
        case vtcProjectname: {
            std::string name = Field("projectname");
            // In an ungrouped list the client header and the indent show where a project belongs.
            // A grouped list may mix clients and main projects, so the name is built from client,
            // main project and project.
            if (grouped) {
                // The client is left out where it is the one the list is limited to. With no such
                // client PlainClientName is empty, and the names are printed.
                const std::string client = "iif(" + Field("clientname") + " = " + HLRPQuote(header.PlainClientName) +
                                           ", '', " + Field("clientname") + ")";
                // The main project is left out on its own line and where it is the one named in
                // the report head.
                const std::string main = "iif((" + Field("project_nr") + " = " + Field("parent_project_nr") + ") or (" +
                                         Field("mainprojectname") + " = " + HLRPQuote(header.MainProjectName) +
                                         "), '', " + Field("mainprojectname") + ")";
                name = "HLBuildProjectname(" + client + ", " + main + ", " + Field("projectname") + ", '', 0, '')";
            }
            col = Column("memProjectname", "Projektname", 3.0, 0, name);
            col.Fills = true;
            break;
        }
        case vtcProjectnumber:
            col = Column("memProjectnumber", "Projektnr.", 2.1, 2, Field("projectnumber"));
            break;
        case vtcDescription:
            col = Column("memComment", "Beschreibung", 5.0, 0, Field("comment"));
            break;
        case vtcState: {
            std::vector<THLRPRule> fills;
            // A state without an entry here gets no fill of its own and keeps the row colour.
            for (const auto& [state, color] :
                 {std::pair{3, kDone}, std::pair{1, kHighlight}, std::pair{2, kRed}, std::pair{5, kStopped}})
                fills.push_back(FillWhen(Field("state") + " = " + std::to_string(state), color));
            col = Column("memState", "Status", 2.5, 2, "HLGetProjectstateText(" + Field("state") + ")", fills);
            break;
        }
        case vtcAccountmode:
            col = Column("memAccountmode", "Abr.modus", 2.5, 2, "HLGetAccountmodetext(" + Field("accountmode") + ")");
            break;
        case vtcPriority:
            col = Column("memPriority", "Priorität", 2.1, 2, "HLGetPrioritytext(" + Field("priority") + ")",
                         {FontColorWhen(Field("priority") + " < 3", kRed)});
            break;
        case vtcInCharge:
            // The second person follows after a comma if one is set. The field is checked first,
            // since the expression would otherwise name a column the dataset does not have.
            col = Column("memInCharge", "Verantwortlich", 3.0, 0,
                         fieldPresent("secondincharge_nr")
                             ? ShortName("incharge") + " + iif(" + Field("secondincharge_nr") + " > '', ', ' + " +
                                   ShortName("incharge2") + ", '')"
                             : ShortName("incharge"));
            break;
        case vtcPricetable:
            // Without the field col stays empty, and its null Memo drops the column after the
            // switch. The contact and price columns are left out in the same way.
            if (fieldPresent("client_pricetable_id_nr"))
                col = Column("memPricetable", "Preisliste", 4.0, 2,
                             "HLGetPricetablenameFromHierarchy(" + Field("client_pricetable_id_nr") + ", " +
                                 Field("parentproject_pricetable_id_nr") + ", " + Field("project_pricetable_id_nr") +
                                 ")");
            break;
        case vtcContactname:
            if (fieldPresent("lastname_contact"))
                col =
                    Column("memContactname", "Ansprechpartner", 3.0, 0,
                           "HLBuildContactnameShort(" + Field("firstname_contact") + ", " + Field("lastname_contact") +
                               ", " + Field("salutation_contact") + ", " + Field("title_contact") + ")");
            break;
        case vtcSecurityLevel:
            col = Column("memSecuritylevel", "Sicherh.", 2.0, 0, "HLGetSecuritytext(" + Field("securitylevel") + ")");
            break;
        case vtcEscalationstate:
            col = Column("memEscalationstate", "Eskalation", 2.0, 0,
                         "HLGetEscalationstateText(" + Field("escalationstate") + ")");
            break;
        case vtcProjecttype:
            col = Column("memTypename", "Projekttyp", 2.5, 0, Field("typename"));
            break;
        case vtcStartDate:
            // Highlighted when the start has passed and progress is still 0.
            col = Column("memStartDate", "Start", 2.1, 0, DateText("startdate", ctx.DateFormat),
                         {FillWhen(overdue("startdate") + " and (" + Field("progress") + " = 0)", kHighlight)});
            break;
        case vtcEndDate:
            // Highlighted when the end has passed and progress is below 100, so finished work is
            // not marked.
            col = Column("memEndDate", "Ende", 2.1, 0, DateText("enddate", ctx.DateFormat),
                         {FillWhen(overdue("enddate") + " and (" + Field("progress") + " < 100)", kHighlight)});
            break;
        case vtcDateCreated:
            col = Column("memDateCreated", "Erstellt", 2.4, 0, DateText("date_created", ctx.DateFormat));
            break;
        case vtcProgress_actual:
            col = Column("memProgress", "Fortschritt", 2.1, 2, "inttostr(" + Field("progress") + ") + '%'",
                         {FillWhen(Field("progress") + " >= 100", kDone)});
            break;
        case vtcFlatrate:
            if (ctx.PricesVisible)
                col = Column("memFlatrate", "Pauschale", 2.1, 1,
                             "iif(" + Field("flatrateprice") + " = 0, '', HLFormatCurrency(" + Field("flatrateprice") +
                                 ", " + Field("currency_lcid") + "))");
            break;
        case vtcPricePerBillingUnit:
            if (ctx.PricesVisible)
                col = Column("memPricePerUnit", "Pr./Einheit", 2.1, 1,
                             "iif(<PricePerUnit> = 0, '', HLFormatCurrency(<PricePerUnit>, " + Field("currency_lcid") +
                                 "))");
            break;
        case vtcBillingUnit:
            col = Column("memBillingUnit", "Abr.einheit", 2.1, 1, "inttostr(<Billingunit>) + 'min'");
            break;
        case vtcProgress_target:
            // Sets used against estimated minutes, cut to whole percent: 100 of 300 give 33%. The
            // test for an estimate above 0 also guards the division. The highlight sets in once
            // more than the estimate is used.
            col = Column("memProgressTarget", "Zeitverbr. %", 2.5, 2,
                         "iif((" + estimate + " > 0) and (" + Field("accountmode") + " > 0), inttostr(trunc(" +
                             withEstimate + " / " + estimate + " * 100)) + '%', '')",
                         {FillWhen("(" + withEstimate + " > 0) and (" + estimate + " > 0) and (" + estimate + " < " +
                                       withEstimate + ")",
                                   kHighlight)},
                         "progress");
            break;
        case vtcMinutesEstimated:
            col = Column("memMinutesEstimated", "Geschätzt", 2.5, 1, "HLMinutesToTimeString(" + estimate + ")", {},
                         "estimated");
            break;
        case vtcMinutesNeededTotal: {
            // With project assignments the column has a fixed title and more width; otherwise it
            // takes the caption of the list.
            const bool team = list.Env.UseProjectAssignments;
            col = Column("memMinutesNeeded", team ? "Zeit ben.(Team)" : caption, team ? 3.0 : 2.5, 1,
                         "HLMinutesToTimeString(" + needed + ")", {}, "needed");
            break;
        }
        case vtcMinutesNeededUser:
            col = Column("memMinutesNeededUser", caption, 2.5, 1, "HLMinutesToTimeString(<MinutesNeededUserDisplay>)",
                         {}, "user");
            break;
        default:
            if (c >= vtcUserdefined1 && c <= vtcUserdefined10) {
                // Memo is a bare pointer, so the names are literals with static storage. A name
                // built here as a std::string would be gone before the memo loop reads it.
                static const char* const kMemos[] = {
                    "memUserdefined1", "memUserdefined2", "memUserdefined3", "memUserdefined4", "memUserdefined5",
                    "memUserdefined6", "memUserdefined7", "memUserdefined8", "memUserdefined9", "memUserdefined10"};
                const std::string f = "userdefined" + std::to_string(c - vtcUserdefined1 + 1);
                col = Column(kMemos[c - vtcUserdefined1], caption, 3.0, 1, Field(f.c_str()));
            }
            break; // the other columns are not printed
        }
        if (!col.Memo) continue;
        if (c == vtcMinutesEstimated || c == vtcMinutesNeededTotal || c == vtcMinutesNeededUser) {
            // Unbilled minutes turn grey. They are also absent from the header totals, because the
            // dataset adds up projects with accountmode above 0.
            col.Rules.push_back(FontColorWhen(unbilled, kHLFRGray));
            // The highlight compares the project's total with its estimate, so the column of the
            // user's own minutes does not get it.
            if (c != vtcMinutesNeededUser)
                col.Rules.push_back(
                    FillWhen("(" + needed + " > " + estimate + ") and (" + estimate + " > 0)", kHighlight));
        }
        printed.push_back(std::move(col));
    }
    // Has to come before the loop below, which turns the widths into positions.
    HLProjectsPrintShareWidth(printed, pageWidth);
    double left = 0;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const TPrintColumn& c = printed[i];
        // The label takes its position in report units through HLRPcm, while AddReportDataMemo
        // below is given plain centimetres.
        THLRPObject* label = AddReportColumnHeaderMemoEx(*columnHeader, TranslateBusinessTerms(c.Header), c.HAlign,
                                                         c.Width, HLRPcm(left), 0, c.Fills ? 5 : 2, 10, i == 0);
        // Skips the leading mem of the name: memState becomes memLabelState.
        label->Name = "memLabel" + std::string(c.Memo + 3);
        label->VAlign = 2;
        label->Height = columnHeader->Height - HLRPcm(0.2);
        THLRPObject* memo = AddReportDataMemo(*projectBand, c.Expression, c.HAlign, c.Width, left, 0, 2, "", 0, false,
                                              sizes.DataFontSize);
        memo->Name = c.Memo;
        memo->Height = HLRPcm(0.55);
        memo->Stretch = 2;
        // the alternate row colour first: the highlights paint over it
        memo->Rules = {FillWhen(Field("printalternate"), alternate)};
        memo->Rules.insert(memo->Rules.end(), c.Rules.begin(), c.Rules.end());
        if (std::string(c.Memo) == "memComment") {
            // Two points smaller than the other data but not below 4: a data size of 5 gives 4,
            // not 3.
            memo->Font.Size = std::max(4.0, sizes.DataFontSize - 2);
            memo->Stretch = 1;
        }
        if (c.Fills) {
            memo->Stretch = 1;
            memo->GapX = 15;
            // Under client headers the smaller gap of a main project makes its sub-projects look
            // indented. In other groupings the name itself carries the main project, so the gap
            // stays the same for both.
            if (!grouped) {
                // A main project prints bold and further left than its sub-projects.
                THLRPRule main;
                main.When = Field("ismainproject");
                main.FontStyle = 1;
                main.GapX = 5;
                memo->Rules.push_back(main);
            }
            if (choices.Colors) AddReportFieldColorRules(*memo, Field("color"), std::nullopt);
            // The user line: the assigned user's short name, indented.
            THLRPObject* user = AddReportDataMemo(*master, "[" + ShortName("assigned") + "]", 0, c.Width, left, 0, 25,
                                                  "", 0, false, sizes.DataFontSize);
            // Created together with the name column and at its position, so a list that hides that
            // column prints no user names.
            user->Name = "memUsername";
            user->Height = HLRPcm(0.5);
        }
        // The user line's minutes; the user's own only on his line.
        if (c.HeaderTotal == "needed" || c.HeaderTotal == "user") {
            THLRPObject* minutes =
                AddReportDataMemo(*master, "[HLMinutesToTimeString(" + Field("minutesneededuser") + ")]", 1, c.Width,
                                  left, 0, 2, "", 0, false, sizes.DataFontSize);
            minutes->Name = c.HeaderTotal == "needed" ? "memUserMinutesNeeded" : "memUserMinutesNeededUser";
            minutes->Height = HLRPcm(0.5);
            if (c.HeaderTotal == "user")
                minutes->VisibleWhen = Field("assigneduser_nr") + " = " + HLRPQuote(list.User().UserNr);
        }
        // The group's or client's totals under their column.
        if (!c.HeaderTotal.empty()) {
            // Completes the name of a total with the header level: minutesneededtotal and client
            // give minutesneededtotalclient.
            const auto f = [&](const std::string& name) { return Field((name + level).c_str()); };
            std::string e;
            if (c.HeaderTotal == "needed") e = "HLMinutesToTimeString(" + f("minutesneededtotal") + ")";
            if (c.HeaderTotal == "user") e = "HLMinutesToTimeString(" + f("minutesneededusertotal") + ")";
            if (c.HeaderTotal == "estimated") e = "HLMinutesToTimeString(" + f("minutesestimated") + ")";
            // Compares the estimate with the minutes of projects that have one. With 50 of 100
            // minutes used on one project and 200 minutes on another without an estimate, the
            // header shows 50%, not 250%.
            if (c.HeaderTotal == "progress")
                e = "iif(" + f("minutesestimated") + " > 0, inttostr(trunc(" + f("minutesneededtotalwithestimate") +
                    " / " + f("minutesestimated") + " * 100)) + '%', '')";
            // Named after its column's memo, so memMinutesNeeded leads to memGHMinutesNeeded.
            THLRPObject* sum = AddReportNamedMemo(*groupHeader, std::string("memGH") + (c.Memo + 3), "[" + e + "]", 0,
                                                  0, 0.7, c.Width, 0, c.HAlign, sizes.HeaderFontSize, false, true, "");
            // Set after creation and in report units, which lines the total up with the left edge
            // of its column.
            sum->Left = HLRPcm(left);
            sum->Style = "groupheader";
            sum->VAlign = 2;
            sum->Font.Style = 1;
        }
        // Advanced at the end of the pass, since the memos above share the left edge of the
        // current column.
        left += c.Width;
    }
    THLRPObject* dummy = AddReportNamedMemo(*columnHeader, "memoDummy", "", 0, 0, 0.1, 0.1, 0, 0, 1, false, false, "");
    dummy->Visible = false;
    SetReportBandFrames(*report, options.fontsize, 1.0);
    return report;
}

// Joins the client, project and user names that are set: ClientA and ProjectB give
// ClientA_ProjectB. Underscores at the end are cut, including ones that belong to the last name.
// Without names the result is empty and skips the cleaning.
std::string HLProjectsPrintFileName(const THLProjectsPrintHeader& header) {
    std::string name;
    for (const std::string* part : {&header.ClientName, &header.ProjectName, &header.UserName})
        if (!part->empty()) name += *part + "_";
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? name : HLFRCleanFileName(name);
}

namespace {

// The print up to the prepared pages: the options dialog, the rows on the connection, the header and the report.
struct TPrintRun {
    THLReportOptions Options;
    THLProjectsPrintHeader Header;
    // The pages are handed out in place of the report, which is destroyed when RunPrint returns.
    THLRPPrepared Pages;
};

// Returns nothing when the dialog is declined, the query does not open or no report is built for
// lack of rows; both callers then answer false.
std::optional<TPrintRun> RunPrint(TqdHLTreeProjectsBase& list, TqdHLListCore& core, THLADConnection& c,
                                  THLDocumentPrintOutputs& outputs, const std::vector<std::string>& selectedProjects,
                                  const std::string& guid_nr) {
    const THLProjectsPrintContext ctx = HLProjectsPrintCurrentContext(list);
    TPrintRun run;
    run.Options = HLProjectsReportOptions(list, ctx);
    // The dialog changes run.Options in place. It has to run before the choices are read, because
    // they shape the dataset and the layout.
    if (!outputs.ReportOptions(run.Options, list.Env.Context.get())) return std::nullopt;
    const THLProjectsPrintChoices choices = HLProjectsPrintChoicesOf(list, run.Options);
    const THLListSQL sql = HLProjectsPrintSQL(list, selectedProjects, guid_nr);
    THLDBQueryPtr rows = HLDBOpenSql(&c, sql.SQL, sql.Params, true);
    if (!rows) return std::nullopt;
    const std::shared_ptr<THLRPDataset> query = THLRPDataset::FromDataSet("sqlquery", *rows);
    // The empty braces pass lookups with their default values. The choices are the same ones
    // HLProjectsBuildReport derives again from run.Options.
    const std::shared_ptr<THLRPDataset> dataset = HLProjectsPrintDataset(list, *query, {}, choices);
    run.Header = HLProjectsPrintHeaderOf(list, choices, guid_nr, &c);
    const std::unique_ptr<THLReport> report =
        HLProjectsBuildReport(list, core.Columns(), dataset, run.Options, run.Header, ctx,
                              HLFRSettingsOf(HLContextSystemSettings(list.Env.Context)));
    if (!report) return std::nullopt;
    run.Pages = report->Prepare();
    return run;
}

} // namespace

// False can mean no connection, no pages from RunPrint, or the answer of the print dialog itself.
bool HLProjectsPrint(TqdHLTreeProjectsBase& list, TqdHLListCore& core, THLADConnection* connection,
                     const std::vector<std::string>& selectedProjects, const std::string& guid_nr) {
    // A connection passed by the caller is preferred to the one of the list core.
    THLADConnection* c = HLContextConnection(list.Env.Context, connection ? connection : core.Connection);
    if (!c) return false;
    THLDocumentPrintOutputs& outputs = HLDocumentPrintOutputsOf(list.Env.Context.get());
    const std::optional<TPrintRun> run = RunPrint(list, core, *c, outputs, selectedProjects, guid_nr);
    if (!run) return false;
    THLDocumentPrintInfo info;
    info.Context = list.Env.Context.get();
    info.Title = run->Options.reporttitle;
    info.FileName = HLProjectsPrintFileName(run->Header);
    // The client found for the report head goes first, else the list's master client, which may be
    // empty.
    info.ClientNr = run->Header.ClientNr.empty() ? list.MasterClient_Nr : run->Header.ClientNr;
    info.ProjectNr = run->Header.ProjectNr;
    return outputs.PrintDialog(run->Pages, info);
}

// Writes the report to a PDF and hands it to the mail output. No selection is passed on, so
// guid_nr alone narrows the list further. The addressee is looked for in steps: the project's
// recipients, those of its main project, then the main contact of the client. The function gives
// up when neither recipients nor a client are found.
bool HLProjectsEmailReport(TqdHLTreeProjectsBase& list, TqdHLListCore& core, THLADConnection* connection,
                           const std::string& guid_nr) {
    THLADConnection* c = HLContextConnection(list.Env.Context, connection ? connection : core.Connection);
    if (!c) return false;
    THLDocumentPrintOutputs& outputs = HLDocumentPrintOutputsOf(list.Env.Context.get());
    const std::optional<TPrintRun> run = RunPrint(list, core, *c, outputs, {}, guid_nr);
    if (!run) return false;
    const THLProjectsPrintHeader& h = run->Header;
    // Named after the client (or the project) for the recipient, so in a folder of the user's own.
    const std::string file =
        CreatePrivateTempFile(HLFRCleanFileName(h.ClientName.empty() ? h.ProjectName : h.ClientName) + ".pdf");
    if (file.empty()) return false;
    THLFRPDFExportSettings pdf;
    // The file goes into the mail, so it is not opened after the export.
    pdf.OpenAfterExport = false;
    pdf.Title = run->Options.reporttitle;
    std::string error;
    // The file itself is tested too, so no mail is started with an attachment that is not there.
    if (!HLFRExportDocumentPDF(run->Pages, file, pdf, std::nullopt, error) || !std::filesystem::exists(file))
        return false;
    // The project's report recipients (else its main project's); without any, the client's main contact.
    std::string recipients;
    // ProjectNr is set when guid_nr turned out not to be a client, so a report on a client or on
    // the list goes straight to the client's contact.
    if (!h.ProjectNr.empty()) {
        THLADQuery q(c);
        // One query fetches both texts; pp is the parent, which for a main project is the project
        // itself. A project with storniert set yields no row and therefore no recipients.
        q.SQL = "select p.NotifyOnQuickReportRecepients, pp.NotifyOnQuickReportRecepients as "
                "NotifyOnQuickReportRecepientsMP from projects p, projects pp where p.parent_project_nr = "
                "pp.project_nr and p.project_nr = :project and p.storniert is null";
        q.Params.Add("project", Variant(h.ProjectNr));
        q.Open();
        if (!q.Eof()) {
            recipients = Trim(q.FieldByName("NotifyOnQuickReportRecepients").AsString());
            // Both texts are trimmed, so one made of blanks counts as empty and gives way to the
            // next source.
            if (recipients.empty()) recipients = Trim(q.FieldByName("NotifyOnQuickReportRecepientsMP").AsString());
        }
    }
    std::string client = h.ClientNr;
    // The head has no client number when guid_nr named a project and the list has no master
    // client, so it is looked up through the project.
    if (client.empty() && !h.ProjectNr.empty()) client = HLGetClientNrFromProject(h.ProjectNr, c);
    // Decided before the client is checked, so a project without a client can still be mailed to
    // its recipients.
    if (!recipients.empty())
        return outputs.Email(list.Env.Context.get(), {file}, recipients, run->Options.reporttitle, false, std::string(),
                             "Projects");
    if (HLCheckGuidEmpty(client)) return false; // no client, or the placeholder of projects without one
    THLADQuery q(c);
    q.SQL = "select maincontact_nr from clients where client_nr = :client";
    q.Params.Add("client", Variant(client));
    q.Open();
    // A client that is not found gives an empty contact, and the mail output is then called with
    // neither recipients nor a contact.
    const std::string contact = q.Eof() ? std::string() : q.FieldByName("maincontact_nr").AsString();
    return outputs.Email(list.Env.Context.get(), {file}, std::string(), run->Options.reporttitle, false, contact,
                         "Projects");
}

} // namespace hl
