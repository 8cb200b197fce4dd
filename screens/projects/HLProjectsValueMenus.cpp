// The project list's menus that read their items: the users who may be in charge of a project, the client's
// contacts, the project types (as values and as filter), the workgroups, the price tables and price groups, the
// user's quick-access slots and the stored reports. Every key is a bound value.
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsTables.h"
#include "model/prices/HLPrices.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportFilePrint.h"
#include "reporting/HLFRReportsMenu.h"
#include "screens/projects/HLProjectsCommands.h"

#include <map>

namespace hl {

namespace {

// The rows of the statement, or none when it fails (the database core has told the user).
THLDBQueryPtr Rows(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    // The callers test the pointer before their loop, so a failed read leaves a menu with just the
    // entries that need no query, and opening the menu does not fail.
    try {
        return HLDBOpenSql(&c, sql, params, true);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string Text(THLDataSet& q, const char* field) {
    return q.FieldByName(field).AsString();
}

} // namespace

// A missing right can only take the enabling away that Value has given, never add it. The item
// stays in the menu with its check mark, so the current value can still be seen.
THLMenuItem TqdHLTreeProjectsCommands::Setter(const std::string& caption, int pmcmd, const std::string& data,
                                              bool current, bool right, int image) const {
    THLMenuItem item = Value(caption, pmcmd, data, current, image);
    item.Enabled = item.Enabled && right;
    return item;
}

// Without project assignments every active user is offered, with them only the users assigned to
// the project. The statement has no order, so the items stand as the database delivers them. If
// the current person in charge is not among them, no item is checked.
THLMenuItems TqdHLTreeProjectsCommands::UserInChargeItems(const std::string& current,
                                                          const std::string& projectNr) const {
    THLMenuItems items;
    THLDBParams params;
    // The test for null is needed because in SQL a comparison with null is not true; without it,
    // users who have no shortcut would be missing.
    std::string sql = "select user_nr,firstname,lastname,persnr,nickname,title from users where active = 1 and "
                      "storniert is null and (shortcut <> 'HLADMIN' OR shortcut IS null)";
    if (fList.Env.UseProjectAssignments) {
        // The value is bound only together with the clause that names it, so statement and
        // parameters always match.
        params.Add("project", Variant(projectNr));
        sql += " and user_nr in (select user_nr from userprojects where project_nr = :project and storniert is null)";
    }
    const bool right = Has(hlrights::AssignProjectLeader);
    if (THLDBQueryPtr q = Rows(Conn(), sql, params))
        for (; !q->Eof(); q->Next()) {
            const std::string nr = Text(*q, "user_nr");
            items.push_back(Setter(HLBuildUsername(fList.User(), Text(*q, "firstname"), Text(*q, "lastname"),
                                                   Text(*q, "title"), Text(*q, "nickname"), 0, "", false, false),
                                   pmcprSetUserInCharge, nr, nr == current, right));
        }
    return items;
}

// The caller names the right that governs the change, and it applies to every item alike. The
// contacts are those of one client, so the menu has to be built again when the client changes.
THLMenuItems TqdHLTreeProjectsCommands::MaincontactItems(const char* right, const std::string& current,
                                                         const std::string& clientNr) const {
    THLMenuItems items;
    THLDBParams params;
    params.Add("client", Variant(clientNr));
    if (THLDBQueryPtr q =
            Rows(Conn(),
                 "select distinct contact_nr,firstname,name,salutation,title from contacts where active = "
                 "1 and storniert is null and client_nr = :client order by name,firstname",
                 params))
        for (; !q->Eof(); q->Next()) {
            const std::string nr = Text(*q, "contact_nr");
            items.push_back(Setter(HLBuildContactnameShort(Text(*q, "firstname"), Text(*q, "name"),
                                                           q->FieldByName("salutation").AsInteger(), Text(*q, "title")),
                                   pmcprSetMaincontact, nr, nr == current, Has(right)));
        }
    return items;
}

// The check mark compares with the selected row; without a selection the types are still listed,
// but none is checked.
THLMenuItems TqdHLTreeProjectsCommands::ProjecttypeItems() const {
    THLMenuItems items;
    const TProjectRec* rec = SelectedData();
    if (THLDBQueryPtr q = Rows(Conn(),
                               "select projecttype_nr,icon,typename from projecttypes where storniert is null and "
                               "active <> 0 order by typename",
                               {}))
        for (; !q->Eof(); q->Next()) {
            const std::string nr = Text(*q, "projecttype_nr");
            THLMenuItem item = Value(Text(*q, "typename"), pmcprSetProjecttype, nr, rec && rec->projecttype_nr == nr,
                                     static_cast<int>(q->FieldByName("icon").AsInteger()));
            // Replaces what Value decided: here the command's own check governs the item, not a
            // right handed in by the caller as in the menus built with Setter.
            item.Enabled = CheckEnabled(pmcprSetProjecttype);
            items.push_back(item);
        }
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::ProjecttypeFilterItems() const {
    THLMenuItems items;
    // The filter is one string that may hold several type numbers, which is why the items below
    // search in it and do not compare. Empty means no filter, and the first item carries that
    // empty value to switch the filter off.
    const std::string& filter = fList.FilterProjectType_Nr;
    THLMenuItem all = HLMenuItem("Alle Anzeigen", pmcprFilterProjecttype, std::string(), filter.empty());
    all.Default = all.Checked;
    items.push_back(all);
    items.push_back(HLMenuSeparator());
    // Only types that at least one project not cancelled uses are offered, so that no choice leads
    // to an empty kind. Inside the subquery the bare projecttype_nr is the column of projects, and
    // pt names the outer row.
    if (THLDBQueryPtr q = Rows(Conn(),
                               "select projecttype_nr,icon,typename from projecttypes pt where storniert is null and "
                               "active <> 0 and (exists (select projecttype_nr from projects where pt.projecttype_nr = "
                               "projecttype_nr and storniert is null)) order by typename",
                               {}))
        for (; !q->Eof(); q->Next()) {
            const std::string nr = Text(*q, "projecttype_nr"), name = Text(*q, "typename");
            const int icon = static_cast<int>(q->FieldByName("icon").AsInteger());
            // The test for an empty number is needed because an empty string is found in every
            // string, which would check such an item under any filter. Icons up to 9 are passed as
            // -1: 9 gives -1, 10 stays 10.
            items.push_back(HLMenuItem(name.empty() ? "< ohne >" : name, pmcprFilterProjecttype, nr,
                                       !nr.empty() && filter.find(nr) != std::string::npos, 0, icon > 9 ? icon : -1));
        }
    return items;
}

// The caption's "[Standard]" marks the default workgroup, while the check mark shows the current
// one; they can be on different items.
THLMenuItems TqdHLTreeProjectsCommands::MainWorkgroupItems(const char* right, const std::string& current) const {
    THLMenuItems items;
    if (THLDBQueryPtr q = Rows(Conn(),
                               "select workgroup_nr,groupname,isdefault from workgroups where storniert is null order "
                               "by groupname",
                               {}))
        for (; !q->Eof(); q->Next()) {
            const std::string nr = Text(*q, "workgroup_nr");
            const std::string caption =
                Text(*q, "groupname") + (q->FieldByName("isdefault").AsInteger() > 0 ? " [Standard]" : "");
            items.push_back(Setter(caption, pmcprSetMainWorkgroup, nr, nr == current, Has(right)));
        }
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::PricetableItems(TDateTime date, const char* right,
                                                        const std::string& current) const {
    THLMenuItems items;
    // Choosing no price table hands over this number and not an empty string. Both count as "none"
    // when read back, so the item is checked for either.
    const std::string none = "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}";
    items.push_back(Setter("< ohne >", pmcprSetPricetable, none, current.empty() || current == none, Has(right)));
    items.push_back(HLMenuSeparator());
    THLDBParams params;
    // The builder receives params along with the user and the date, so it has to run before the
    // statement is opened, and its text and params go on together.
    const std::string sql = HLGetPricetablesSQL(fList.User(), date, params, Conn());
    if (THLDBQueryPtr q = Rows(Conn(), sql, params))
        for (; !q->Eof(); q->Next()) {
            const std::string nr = Text(*q, "pricetable_id_nr");
            items.push_back(Setter(Text(*q, "pricetablename"), pmcprSetPricetable, nr, nr == current, Has(right)));
        }
    return items;
}

// Lists the groups of the one price table passed in. Unlike the price tables there is no fixed
// entry for none, so a table without groups or a failed read gives an empty menu.
THLMenuItems TqdHLTreeProjectsCommands::PricegroupItems(const std::string& pricetable, const char* right,
                                                        const std::string& current) const {
    THLMenuItems items;
    THLDBParams params;
    const std::string sql = HLGetPricegroupsSQL(pricetable, fList.User(), params);
    if (THLDBQueryPtr q = Rows(Conn(), sql, params))
        for (; !q->Eof(); q->Next()) {
            const std::string nr = Text(*q, "pricegroup_nr");
            items.push_back(Setter(Text(*q, "pricegroupname"), pmcprSetPricegroup, nr, nr == current, Has(right)));
        }
    return items;
}

THLMenuItems TqdHLTreeProjectsCommands::QuickAccessItems() const {
    THLMenuItems items;
    // The slots are stored on the user's project assignments, so without assignments there is
    // nothing to offer.
    if (!fList.Env.UseProjectAssignments) return items;
    const TProjectRec* rec = SelectedData();
    // No selection and a negative slot both become 0, which checks "< kein >" below.
    const int focused = rec ? std::max(0, rec->quickaccessshortcut) : 0;
    THLDBParams params;
    params.Add("user", Variant(fList.User().UserNr));
    std::map<int, std::string> names;
    // The user's projects that have a slot, with their main project and client for the full name.
    // The joins are inner ones, so a project whose main project, client or type has no matching
    // row does not appear and its slot reads as empty. The same holds for archived projects and
    // for states other than 0 and 100 to 109.
    if (THLDBQueryPtr q =
            Rows(Conn(),
                 "SELECT p.projectname, pp.projectname as mainprojectname, c.clientname, up.shortcut FROM clients "
                 "c,projects p, projects pp, projecttypes pt,userprojects up WHERE p.storniert is null and "
                 "pp.storniert is null and p.archived is null and pp.archived is null and p.parent_project_nr = "
                 "pp.project_nr and c.client_nr = p.client_nr and p.projecttype_nr = pt.projecttype_nr and ((p.state "
                 "= 0) or ((p.state >= 100) and (p.state <= 109))) and p.project_nr = up.project_nr and up.storniert "
                 "is null and up.user_nr = :user and up.Shortcut is not null and up.Shortcut >= 0 ORDER BY "
                 "up.Shortcut",
                 params))
        for (; !q->Eof(); q->Next())
            names.try_emplace(static_cast<int>(q->FieldByName("shortcut").AsInteger()),
                              HLBuildProjectname(Text(*q, "clientname"), Text(*q, "mainprojectname"),
                                                 Text(*q, "projectname"), "", 0, "", "", ""));
    // Appends one item whose data is the slot's number as text. The slot of the selected project
    // gets both the check mark and the default.
    const auto slot = [&](const std::string& caption, int value) {
        THLMenuItem item = HLMenuItem(caption, pmcprSetHotKeyShortcut, std::to_string(value), focused == value, 5);
        item.Default = focused == value;
        item.Enabled = CheckEnabled(pmcprSetHotKeyShortcut);
        items.push_back(item);
    };
    slot("< kein >", 0);
    const TConfiguration* settings = HLContextUserSettings(fList.Env.Context);
    // Without user settings the modifier text is that of 0.
    const std::string modifier = HLGetHotkeyModifierText(settings ? settings->HotKeyModifier : 0);
    // The stored number is one above the digit shown: slot 2 reads "1" and slot 10 reads "9".
    // Change both together, as the stored values would otherwise point to another key.
    for (int v = 2; v <= 10; ++v) {
        const auto at = names.find(v);
        // Each slot has two key codes, 49 and 97 for slot 2 up to 57 and 105 for slot 10, and one
        // of them being available is enough.
        const bool available = Facts.HotkeyAvailable(v + 47) || Facts.HotkeyAvailable(v + 95);
        // The "&" before the digit is meant as the menu's access key. Those in a project name are
        // escaped, as they would otherwise be taken for access keys too.
        std::string caption = modifier + "+&" + std::to_string(v - 1) + ": \t" +
                              (at == names.end() ? std::string("< leer >") : EscapeAmpersands(at->second));
        // Only a note in the text; whether the item can be chosen is still up to CheckEnabled.
        if (!available) caption += "[nicht verfügbar]";
        slot(caption, v);
        // The item just appended is checked if the selected project has this slot, even when the
        // query returned no project for it. The check mark then goes, so that an item reading "<
        // leer >" never carries one; the default stays.
        if (at == names.end()) items.back().Checked = false;
    }
    return items;
}

THLMenuItem TqdHLTreeProjectsCommands::ReportsItem() const {
    THLMenuItem reports = HLMenuItem("Reports", -1, std::string(), false, 0, 65);
    const TProjectRec* rec = SelectedData();
    // Rows that are neither client nor user, groups included, get the project reports. Without a
    // selection there is no group and therefore no report.
    const char* group = !rec                        ? nullptr
                        : rec->Nodetype == ntClient ? "Kunden"
                        : rec->Nodetype == ntUser   ? "Mitarbeiter"
                                                    : "Projekte";
    const bool module = Sys().ModuleActiveReporting;

    // The conditions come before the read, so without the module or the right, or in a read-only
    // list, the report folder and the database are not asked.
    if (group && module && !fCore.ReadOnly && Has(hlrights::PrintReport)) try {
            for (const THLFRReportsMenuEntry& e : HLFRReportsMenuEntries(
                     Conn(), true, group, fList.User().Securitylevel, HLFRSettingsOf(&Sys()).ReportFolder))
                reports.Items.push_back(HLMenuItem(e.Caption, kHLProjectsReportCommand, e.FileName));
        } catch (const std::exception&) {
            reports.Items.clear(); // no connection: no reports
        }
    // Every reason for having no reports, a failed read included, ends here in a hidden item, so
    // an empty submenu is not shown.
    reports.Visible = !reports.Items.empty();
    return reports;
}

void TqdHLTreeProjectsCommands::PrintReport(const std::string& file) const {
    // Does nothing without a context, its outputs or a file name, and tells the caller nothing
    // about it.
    if (!fList.Env.Context || !fList.Env.Context->Outputs || file.empty()) return;
    const TProjectRec* r = SelectedData();
    // The selected row's number comes first. If it is empty or nothing is selected, the number the
    // list is tied to takes its place, so a report can also be printed from a list without a
    // selected row.
    const auto either = [](const std::string& own, const std::string& master) { return own.empty() ? master : own; };
    // There is no such master value for the user, so an empty one becomes HLEmptyGuid.
    const std::string user = r && !r->user_nr.empty() ? r->user_nr : std::string(HLEmptyGuid);
    const std::string client = either(r ? r->client_nr : std::string(), fList.MasterClient_Nr);
    const std::string project = either(r ? r->project_nr : std::string(), fList.MasterParentProject_Nr);
    // Project and main project share one fallback: without a selected row both are the list's main
    // project.
    const std::string main = either(r ? r->parent_project_nr : std::string(), fList.MasterParentProject_Nr);
    // The main project goes before the project here, the reverse of the order above. All of these
    // are strings, so the compiler would not notice a swap.
    PrintReportFile(*fList.Env.Context, file, true, user, client, main, project, 0, 0, 0, 0, Conn());
}

} // namespace hl
