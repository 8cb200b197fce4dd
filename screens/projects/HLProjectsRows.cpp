/*
 * Turns the rows of a project query into a tree of group, client, project and user nodes, each
 * carrying a TProjectRec. AddItem takes one row at a time: a new project passes through
 * ApplyGrouping, AddClient and AddProject, and with user rows shown the row then goes to AddUser.
 * These methods share the current group, client, main project and project as cursors, so rows that
 * belong together must arrive next to each other, and a main project before its sub-projects.
 * RefreshProject sets the cursors from the existing tree and sends the rows of one project down
 * the same path. Clients without projects and the total row are added by separate calls once the
 * project rows are in.
 */
#include "screens/projects/HLProjectsRows.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"

#include <cmath>
#include <set>
#include <sstream>

namespace hl {

namespace {

constexpr const char* kMainProjectSeparator = " \xC2\xBB "; // " » "

// Text of nothing but blanks, tabs and line breaks gives an empty string; GroupKey uses this to
// recognise a user field without content.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The kind is kept twice, on the node and as Nodetype in its record, and both are set here. Code
// that changes one later has to change the other too, as AddProject does when a project becomes a
// main project. The image and font are copied to the node before the record is moved away.
THLTreeNode* NewNode(THLTreeNode& parent, TProjectNodeType kind, std::string key, TProjectRec rec) {
    THLTreeNode* node = parent.Add({}, std::move(key));
    node->Kind = kind;
    rec.Nodetype = kind;
    node->ImageIndex = rec.nodeimageindex;
    node->FontStyle = rec.nodefontstyle;
    node->Record = std::move(rec);
    return node;
}

} // namespace

// Null for a null node and also for a node whose Record holds something other than a TProjectRec,
// since the pointer form of any_cast reports a mismatch with null instead of throwing.
TProjectRec* HLProjectRecOf(THLTreeNode* node) {
    return node ? std::any_cast<TProjectRec>(&node->Record) : nullptr;
}
const TProjectRec* HLProjectRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TProjectRec>(&node->Record) : nullptr;
}

// The used share of the estimate, rounded to a whole percent and then up to the next ten. 125 of
// 200 minutes are 62.5, rounded to 63, and (63 + 9) / 10 * 10 gives 70; exactly 60 percent stays
// at 60. Overruns are not capped, so 300 of 200 minutes give 150. Without an estimate the group is
// 0, which also avoids the division by zero.
int HLProjectsProgressTargetGroup(int minutesNeeded, int minutesEstimated) {
    if (minutesEstimated <= 0) return 0;
    const int percent = static_cast<int>(std::lround(100.0 * minutesNeeded / minutesEstimated));
    return (percent + 9) / 10 * 10;
}

THLProjectsTreeBuilder::THLProjectsTreeBuilder(const TqdHLTreeProjectsBase& list, THLTreeNodes& nodes,
                                               THLProjectsRowServices services)
    : fList(list), fNodes(nodes), fServices(std::move(services)) {}

// A column the query does not deliver reads as empty text here and as 0 in Integer, so the same
// building code can run over queries with different column sets.
std::string THLProjectsTreeBuilder::Text(THLDataSet& row, const char* name) const {
    return fColumns.Has(name) ? fColumns.Text(row, name) : std::string();
}
int THLProjectsTreeBuilder::Integer(THLDataSet& row, const char* name) const {
    return fColumns.Has(name) ? fColumns.Integer(row, name) : 0;
}

// The value that decides which group a row belongs to, as text whatever its type. It is stored as
// groupby in the group, client and project records, and RefreshProject compares against it, so
// both ways of filling the tree have to get their keys from here.
std::string THLProjectsTreeBuilder::GroupKey(THLDataSet& row) const {
    const TqdHLTreeProjectsGroupBy g = fList.GroupBy();
    switch (g) {
    case hlgbprProjecttype:
        return Text(row, "projecttype_nr");
    case hlgbprUserInCharge:
        return Text(row, "incharge_nr");
    case hlgbprUser:
        return Text(row, "assigneduser_nr");
    case hlgbprStatus:
        return std::to_string(Integer(row, "state"));
    case hlgbprProgress:
        return std::to_string(Integer(row, "progress"));
    case hlgbprProgress_target:
        return std::to_string(
            HLProjectsProgressTargetGroup(Integer(row, "minutesneeded"), Integer(row, "minutesestimated")));
    case hlgbprStartDate:
        // The time of day is cut off so that all projects of one day share a group: 45000.75 and
        // 45000.25 both give "45000". ApplyGrouping turns the text back into the day number.
        return std::to_string(static_cast<long long>(fColumns.DateTime(row, "StartDate")));
    case hlgbprEndDate:
        return std::to_string(static_cast<long long>(fColumns.DateTime(row, "EndDate")));
    case hlgbprPriority:
        return std::to_string(Integer(row, "priority"));
    case hlgbprAccountmode:
        return std::to_string(Integer(row, "accountmode"));
    case hlgbprSecuritylevel:
        return std::to_string(Integer(row, "securitylevel"));
    case hlgbprWorkgroup:
        return Text(row, "created_workgroup_nr");
    case hlgbprEscalationstate:
        return std::to_string(Integer(row, "escalationstate"));
    case hlgbprPricetable:
        // The first price table set wins, in the order project, main project, client. An empty key
        // means that none of the three has one.
        for (const char* column :
             {"project_pricetable_id_nr", "parentproject_pricetable_id_nr", "client_pricetable_id_nr"}) {
            const std::string table = Text(row, column);
            if (HLCheckGuidNotEmpty(table)) return table;
        }
        return std::string();
    default:
        if (g >= hlgbprUserdef1 && g <= hlgbprUserdef10) {
            const std::string column = "userdefined" + std::to_string(g - hlgbprUserdef1 + 1);
            const std::string value = Text(row, column.c_str());
            // Blank fields all get the same text as their key and so share one group, and the
            // caption shows that text as it is. Other values are not trimmed, so "A" and "A " form
            // two groups.
            return Trimmed(value).empty() ? "< ohne Inhalt >" : value;
        }
        return std::string();
    }
}

// Makes fGroupNode the group of this row and creates the node when the key changes. It compares
// only with the previous key, so rows have to come sorted by the grouping; otherwise a group would
// appear several times. Price tables are the exception and are searched for.
void THLProjectsTreeBuilder::ApplyGrouping(THLDataSet& row) {
    const TqdHLTreeProjectsGroupBy g = fList.GroupBy();
    // Grouping by user needs the project assignments; without them the list is built as if no
    // grouping were chosen.
    if (g == hlgbprNone || (g == hlgbprUser && !fList.Env.UseProjectAssignments)) {
        fGroupNode = nullptr;
        return;
    }
    const std::string key = GroupKey(row);
    // fGrouped tells "no group yet" from "group with an empty key". Without it a first row with an
    // empty key, such as a project without a price table, would match the initial fGroupKey and
    // get no group node.
    if (fGrouped && key == fGroupKey) return;
    fGrouped = true;
    fGroupKey = key;
    // The client and main project belong to the group just left. Clearing them makes AddClient
    // create the client again below the new group, even when the client itself has not changed.
    fClientNode = fMainNode = nullptr;
    fClient.clear();
    // The price table key is worked out from three columns, so equal keys need not follow each
    // other in the rows. An existing group with this key is taken up again instead of adding a
    // second one.
    if (g == hlgbprPricetable)
        for (auto& child : fNodes.Root().Children) {
            const TProjectRec* rec = HLProjectRecOf(child.get());
            if (child->Kind == ntMasterGroup && rec && rec->groupby == key) {
                fGroupNode = child.get();
                return;
            }
        }
    TProjectRec rec;
    rec.groupby = key;
    rec.nodecolor = kHLProjectsGroupColor;
    rec.nodeimageindex = -1;
    // Shows the user's number when there is no lookup or the lookup does not find the user, so the
    // group is never left without a caption for that reason.
    const auto userName = [this](const std::string& nr) {
        const auto user = fServices.User ? (*fServices.User)(nr) : std::nullopt;
        return user ? user->Name : nr;
    };
    // Used only by the cases whose key was written from a number. For keys that are GUIDs or free
    // text the result has no meaning and those cases do not read it.
    const int number = std::atoi(key.c_str());
    switch (g) {
    case hlgbprProjecttype: {
        rec.projecttype_nr = key;
        rec.groupbytext = HLCheckGuidEmpty(key) ? "< ohne Projekttyp >" : Text(row, "typename");
        const int icon = Integer(row, "icon");
        rec.nodeimageindex = icon == 0 ? -1 : icon;
        break;
    }
    case hlgbprUserInCharge:
        rec.incharge_nr = rec.user_nr = key;
        rec.groupbytext = HLCheckGuidEmpty(key) ? "< Kein Verantwortlicher >" : userName(key);
        rec.nodeimageindex = 82;
        break;
    case hlgbprUser:
        rec.user_nr = key;
        rec.username = rec.groupbytext = userName(key);
        rec.nodeimageindex = 28;
        break;
    case hlgbprStatus:
        rec.projectstate = static_cast<std::uint8_t>(number);
        rec.groupbytext = HLGetProjectstateText(number, true);
        rec.nodeimageindex = HLGetProjectstateImageIndex(number);
        break;
    case hlgbprProgress:
        rec.progress = number;
        rec.groupbytext = std::to_string(number) + "%";
        rec.nodeimageindex = 278;
        break;
    case hlgbprProgress_target:
        rec.ProgressTarget = number;
        rec.groupbytext = "Zeitverbr.: " + std::to_string(number) + "%";
        rec.nodeimageindex = 278;
        break;
    case hlgbprStartDate:
        rec.StartDate = number;
        rec.groupbytext = HLGetStartDateText(false, false, false, number, true);
        rec.nodeimageindex = 16;
        break;
    case hlgbprEndDate:
        rec.EndDate = number;
        rec.groupbytext = HLGetEndDateText(false, false, false, number, true);
        rec.nodeimageindex = 16;
        break;
    case hlgbprPriority:
        rec.priority = static_cast<THLPriority>(number);
        rec.groupbytext = HLGetPrioritytext(number);
        rec.nodeimageindex = HLGetPriorityImageIndex(number);
        break;
    case hlgbprAccountmode:
        rec.accountmode = static_cast<THLAccountMode>(number);
        rec.groupbytext = HLGetAccountmodetext(number);
        rec.nodeimageindex = 19;
        break;
    case hlgbprSecuritylevel:
        rec.Securitylevel = number;
        rec.groupbytext = HLGetSecuritytext(number);
        rec.nodeimageindex = HLGetSecuritylevelImageIndex(number);
        break;
    case hlgbprWorkgroup:
        rec.created_workgroup_Nr = key;
        rec.created_workgroup_name = rec.groupbytext = fServices.WorkgroupName ? (*fServices.WorkgroupName)(key) : key;
        rec.nodeimageindex = 275;
        break;
    case hlgbprEscalationstate:
        rec.escalationstate = static_cast<THLEscalationstate>(number);
        rec.groupbytext = HLGetEscalationstateText(number);
        rec.nodeimageindex = HLGetEscalationstateImageIndex(number);
        break;
    case hlgbprPricetable:
        rec.pricetable_id_nr = key;
        rec.pricetablename = rec.groupbytext = key.empty() ? "< ohne Preisliste >" : key;
        break;
    default:
        rec.groupbytext = fList.UserFieldCaption(g - hlgbprUserdef1 + 1) + ": " + key;
        break;
    }
    fGroupNode = NewNode(fNodes.Root(), ntMasterGroup, std::string(), std::move(rec));
}

// Makes fClientNode the client of this row. An empty client number clears it, so the project goes
// under the group or the root. For a repeated client the existing node stays current, which is why
// the rows of a client have to be adjacent within a group.
void THLProjectsTreeBuilder::AddClient(THLDataSet& row) {
    const std::string client = Text(row, "client_nr");
    if (client.empty()) {
        fClientNode = nullptr;
        fClient.clear();
        return;
    }
    if (client == HLEmptyGuid || client == fClient) return;
    TProjectRec rec;
    rec.client_nr = client;
    rec.clientname = Text(row, "clientname");
    rec.clientid = Integer(row, "clientid");
    rec.clientactive = Integer(row, "active") != 0;
    rec.clientsecuritylevel = Integer(row, "clientsecuritylevel");
    rec.nodecomment = Text(row, "clientcomment");
    rec.Color = static_cast<TColor>(Integer(row, "clientcolor"));
    rec.currency_lcid = Integer(row, "currency_lcid");
    // A client can stand below several groups. RefreshProject needs the group key beside the
    // client number to find the node in the right one.
    rec.groupby = fGroupKey;
    rec.client_mainworkgroup_nr = Text(row, "client_mainworkgroup_nr");
    if (!rec.client_mainworkgroup_nr.empty() && fServices.WorkgroupName)
        rec.client_mainworkgroupname = (*fServices.WorkgroupName)(rec.client_mainworkgroup_nr);
    rec.client_pricetable_id_nr = Text(row, "client_pricetable_id_nr");
    rec.pricetable_id_nr = rec.client_pricetable_id_nr;
    rec.maincontact_nr = Text(row, "client_maincontact_nr");
    rec.nodeimageindex = 29;
    rec.nodefontstyle.Include(fsBold);
    rec.nodecolor = kHLProjectsClientColor;
    fClientNode = NewNode(fGroupNode ? *fGroupNode : fNodes.Root(), ntClient, client, std::move(rec));
    fClient = client;
    fMainNode = nullptr;
    // Counts client nodes, not different clients: a client with projects in three groups adds
    // three.
    ++Counts.Clients;
}

// Has to run after the project rows, because it reads the clients already listed from the tree;
// called earlier, it would add clients that get a node with projects later.
void THLProjectsTreeBuilder::AddClientsWithoutProjects(THLDataSet& rows) {
    std::set<std::string> listed;
    for (const THLTreeNode* node : fNodes.All())
        if (node->Kind == ntClient) listed.insert(node->Key);
    // These rows come from a different query with its own column names, such as "info" for the
    // comment, so they get their own column map and leave fColumns alone.
    const THLColumnMap columns(rows);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const std::string client = columns.Text(rows, "client_nr");
        // The insert does two jobs: it skips clients that already have a node and also a client
        // that occurs twice in these rows.
        if (client.empty() || client == HLEmptyGuid || !listed.insert(client).second) continue;
        TProjectRec rec;
        rec.client_nr = client;
        rec.clientname = columns.Text(rows, "clientname");
        rec.clientid = columns.Integer(rows, "clientid");
        rec.clientactive = columns.Integer(rows, "active") != 0;
        rec.clientsecuritylevel = columns.Integer(rows, "securitylevel");
        rec.nodecomment = Trim(columns.Text(rows, "info"));
        rec.client_mainworkgroup_nr = columns.Text(rows, "created_workgroup_nr");
        if (!rec.client_mainworkgroup_nr.empty() && fServices.WorkgroupName)
            rec.client_mainworkgroupname = (*fServices.WorkgroupName)(rec.client_mainworkgroup_nr);
        rec.client_pricetable_id_nr = columns.Text(rows, "pricetable_id_nr");
        rec.pricetable_id_nr = rec.client_pricetable_id_nr;
        rec.maincontact_nr = columns.Text(rows, "maincontact_nr");
        rec.nodeimageindex = 293;
        rec.nodefontstyle.Include(fsBold);
        rec.nodecolor = rec.clientactive ? kHLProjectsClientColor : kHLProjectsInactiveColor;
        // These clients go directly under the root even when the list is grouped, since without a
        // project there is no value to group by.
        NewNode(fNodes.Root(), ntClient, client, std::move(rec));
        ++Counts.Clients;
        ++Counts.ClientsNoProjects;
    }
}

// Creates the node of a project, or refills the existing one during a refresh, and returns it.
// AddItem calls it once per run of rows with the same project number; the further rows of that run
// differ only in their assigned user.
THLTreeNode* THLProjectsTreeBuilder::AddProject(THLDataSet& row) {
    const std::string nr = Text(row, "project_nr"), parentNr = Text(row, "parent_project_nr");
    // A main project carries its own number as its parent number. A row with another parent is a
    // sub-project, and fMainNode stays current only if it is that parent.
    const bool topLevel = nr == parentNr;
    if (topLevel) {
        fMainNode = nullptr;
        if (!fSingle) ++Counts.ParentProjects;
    } else if (fMainNode && HLProjectRecOf(fMainNode)->project_nr != parentNr) {
        fMainNode = nullptr;
    }
    const bool grouped = fGroupNode != nullptr;
    THLTreeNode* parent = &fNodes.Root();
    // Without grouping a sub-project goes below its main project if that is the current one, else
    // below the client. With grouping it is not nested: a sub-project following its main project
    // goes directly below the group, while other projects go below the client if there is one.
    // With none of these nodes the root is the parent.
    if (fClientNode && !fMainNode)
        parent = fClientNode;
    else if (fMainNode && !grouped)
        parent = fMainNode;
    else if (fGroupNode)
        parent = fGroupNode;

    const bool showUsers = fList.OptionsExt().Contains(hlpoShowUsers);
    TProjectRec rec;
    const std::string name = Text(row, "projectname"), mainName = Text(row, "mainprojectname");
    rec.projectname = rec.projectnameoriginal = name;
    const int needed = Integer(row, "minutesneeded"), estimated = Integer(row, "minutesestimated");
    if (fMainNode) {
        // A project becomes a main project only when its first sub-project arrives. This has to
        // happen before the minutes are added, because AddUser passes user minutes upwards only to
        // a parent of this kind. With user rows shown the sum is left to AddUser, which would
        // otherwise count the same minutes again.
        fMainNode->Kind = ntMainProject;
        TProjectRec* main = HLProjectRecOf(fMainNode);
        main->Nodetype = ntMainProject;
        // A refreshed row already counted in its main project's minutes is not counted twice.
        if (!showUsers && !(fSingle && fExisting)) {
            main->MinutesNeededTeam += needed;
            main->MinutesEstimatedTeam += estimated;
            if (main->MinutesEstimatedTeam > 0)
                main->MinutesLeftTeam = main->MinutesEstimatedTeam - main->MinutesNeededTeam;
        }
    } else if (!topLevel) {
        // The main project is not the current node, for example because the query left it out, so
        // its name is put into the sub-project's own name to keep it recognisable.
        rec.projectname = HLBuildProjectname("", mainName, name, "", 0, "", "", "");
    }
    // Sorted by a column the list is flat, so the name has to carry what the tree levels would
    // show. The client and main project are left out when the list is already limited to one, as
    // every line would repeat them.
    if (fList.SortColumn > 0) {
        const bool masterClient = HLCheckGuidNotEmpty(fList.MasterClient_Nr);
        const bool masterMain = HLCheckGuidNotEmpty(fList.MasterParentProject_Nr);
        rec.projectname =
            HLBuildProjectname(masterClient ? "" : Text(row, "clientname"), masterMain || topLevel ? "" : mainName,
                               name, Text(row, "projectnumber"), 0, "", "", "");
    }
    rec.groupby = fGroupKey;
    rec.noParent = fMainNode == nullptr;
    rec.nodecomment = rec.description = Text(row, "comment");
    const int icon = Integer(row, "icon");
    rec.nodeimageindex = icon;
    rec.Color = static_cast<TColor>(Integer(row, "color"));
    rec.archived = fColumns.DateTime(row, "archived");
    rec.clientactive = Integer(row, "active") != 0;
    rec.clientname = Text(row, "clientname");
    rec.clientid = Integer(row, "clientid");
    rec.currency_lcid = Integer(row, "currency_lcid");
    rec.parentprojectname = mainName;
    rec.client_nr = Text(row, "client_nr");
    rec.project_nr = nr;
    rec.parent_project_nr = parentNr;
    rec.subprojectorder = Integer(row, "subprojectorder");
    rec.projectnumber = Text(row, "projectnumber");
    rec.parentprojectnumber = Text(row, "mainprojectnumber");
    rec.created_workgroup_Nr = rec.mainworkgroup_nr = Text(row, "created_workgroup_nr");
    if (!rec.mainworkgroup_nr.empty() && fServices.WorkgroupName)
        rec.mainworkgroupname = (*fServices.WorkgroupName)(rec.mainworkgroup_nr);
    rec.projecttype_nr = Text(row, "projecttype_nr");
    rec.projecttypename = Text(row, "typename");
    rec.projectstate = static_cast<std::uint8_t>(Integer(row, "state"));
    rec.escalationstate = static_cast<THLEscalationstate>(Integer(row, "escalationstate"));
    rec.escalationstate_comment = Text(row, "escalationstate_comment");
    rec.priority = static_cast<THLPriority>(Integer(row, "priority"));
    rec.accountmode = static_cast<THLAccountMode>(Integer(row, "accountmode"));
    rec.StartDate = rec.StartDateOrig = fColumns.DateTime(row, "StartDate");
    rec.EndDate = rec.EndDateOrig = fColumns.DateTime(row, "EndDate");
    rec.progress = Integer(row, "progress");
    rec.date_created = fColumns.Has("date_created") ? fColumns.DateTime(row, "date_created") : 0;
    rec.storniert = fColumns.DateTime(row, "storniert");
    // The user who cancelled the project is looked up only in the view of cancelled projects;
    // elsewhere these fields stay empty.
    if (fList.OptionsExt().Contains(hlpoShowStornierteProjectsOnly)) {
        rec.storniertvon_nr = Text(row, "storniertvon_nr");
        const auto user =
            fServices.User && !rec.storniertvon_nr.empty() ? (*fServices.User)(rec.storniertvon_nr) : std::nullopt;
        if (user) rec.storniertvon_username = user->Name;
    }
    rec.Securitylevel = Integer(row, "securitylevel");
    rec.Timeaccount = Integer(row, "timeaccount") != 0;
    rec.teamproject = Integer(row, "teamproject") != 0;
    rec.quickaccessshortcut = Integer(row, "quickaccessshortcut");
    rec.cti_phonenumbers = Text(row, "cti_phonenumber");
    // Unlike the group captions this prefers the short name and gives an empty text for an unknown
    // user.
    const auto userName = [this](const std::string& userNr) {
        const auto user = fServices.User && HLCheckGuidNotEmpty(userNr) ? (*fServices.User)(userNr) : std::nullopt;
        return user ? (user->ShortName.empty() ? user->Name : user->ShortName) : std::string();
    };
    rec.incharge_nr = Text(row, "incharge_nr");
    rec.username_incharge = userName(rec.incharge_nr);
    rec.secondincharge_nr = Text(row, "secondincharge_nr");
    rec.username_secondincharge = userName(rec.secondincharge_nr);
    rec.MinutesEstimatedTeam = estimated;
    rec.maincontact_nr = Text(row, "maincontact_nr");
    for (int i = 1; i <= 10; ++i) {
        const std::string value = Text(row, ("userdefined" + std::to_string(i)).c_str());
        std::string* fields[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5,
                                 &rec.userdef6, &rec.userdef7, &rec.userdef8, &rec.userdef9, &rec.userdef10};
        *fields[i - 1] = value;
    }
    // With user rows the project starts at 0 and AddUser adds the minutes of each user; starting
    // with the project's total would count them twice. Without user rows the total of the row is
    // taken, and the user's own minutes only if the row belongs to the user of the list.
    if (showUsers) {
        rec.MinutesNeededTeam = 0;
    } else {
        rec.MinutesNeededTeam = needed;
        if (Text(row, "assigneduser_nr") == fList.User().UserNr) {
            rec.minutesneededuser = Integer(row, "minutesneededuser");
            rec.minutesestimateduser = Integer(row, "minutesestimateduser");
        }
    }
    // Needed minutes are kept a second time for projects with an estimate, and the remaining time
    // is calculated from this value. With 600 estimated, 240 needed and 15 running minutes and no
    // user rows, the project shows 255 needed and 360 left, because running minutes go only into
    // MinutesNeededTeam.
    if (estimated > 0) rec.MinutesNeededWithEstimateTeam = needed;
    rec.GetPriceFrom = static_cast<THLGetPriceFromMode>(Integer(row, "getpricefrom"));
    rec.project_pricetable_id_nr = Text(row, "project_pricetable_id_nr");
    rec.parentproject_pricetable_id_nr = Text(row, "parentproject_pricetable_id_nr");
    rec.client_pricetable_id_nr = Text(row, "client_pricetable_id_nr");
    // Without the right to see prices the price fields keep their defaults, so no amount gets into
    // the record and from there into the list.
    if (fList.HasRight(hlrights::PricesVisible)) {
        rec.FlatratePrice = fColumns.CurrencyValue(row, "flatrateprice");
        rec.FlatratePriceMP = fColumns.CurrencyValue(row, "flatratepricemp");
        rec.hasflatrate = rec.FlatratePrice > Currency{};
        if (rec.GetPriceFrom == gpmProject) {
            rec.BillingUnit = static_cast<std::uint32_t>(Integer(row, "billingunit"));
            rec.PricePerBillingUnit = fColumns.CurrencyValue(row, "priceperbillingunit");
        } else if (rec.GetPriceFrom == gpmMainProject) {
            // The project takes its price from the main project, which may in turn take it from
            // the user. The mode is then passed on as gpmUser, so readers of the record need not
            // look at the main project; otherwise the billing unit and price of the main project
            // are copied in.
            if (Integer(row, "getpricefrommp") == gpmUser) {
                rec.GetPriceFrom = gpmUser;
            } else {
                rec.BillingUnit = static_cast<std::uint32_t>(Integer(row, "billingunitmp"));
                rec.PricePerBillingUnit = fColumns.CurrencyValue(row, "priceperbillingunitmp");
            }
        }
    }
    rec.MinutesNeededTeam += fServices.RunningMinutes(nr);
    if (rec.MinutesEstimatedTeam > 0)
        rec.MinutesLeftTeam = rec.MinutesEstimatedTeam - rec.MinutesNeededWithEstimateTeam;
    if (rec.minutesestimateduser > 0) rec.MinutesLeftUser = rec.minutesestimateduser - rec.minutesneededuser;
    rec.nodeimageindex = icon;
    THLTreeNode* node = nullptr;
    // A refresh keeps the node and replaces only its record, so its sub-projects and user rows
    // stay attached. The node moves only if its group, client or main project has changed.
    if (fSingle && fExisting) {
        node = fExisting;
        if (node->Parent.get() != parent) HLMoveNodeTo(fNodes, *node, *parent);
        // The kind is worked out again from the children: any child that is not a user row makes
        // it a main project. User rows alone leave it a plain project.
        bool heads = false;
        for (const auto& child : node->Children) heads = heads || child->Kind != ntUser;
        node->Kind = heads ? ntMainProject : ntProject;
        rec.Nodetype = static_cast<TProjectNodeType>(node->Kind);
        node->ImageIndex = rec.nodeimageindex;
        node->FontStyle = rec.nodefontstyle;
        node->Record = std::move(rec);
    } else {
        node = NewNode(*parent, ntProject, nr, std::move(rec));
        // A refresh leaves the project counters alone, since the project was counted when the list
        // was filled.
        if (!fSingle) {
            ++Counts.Projects;
            if (!topLevel) ++Counts.SubProjects;
        }
    }
    // Only a main project becomes the cursor for the rows that follow. After a sub-project the
    // previous main project stays current, so its next sub-project finds it.
    if (topLevel) fMainNode = node;
    fProject = nr;
    return node;
}

// Adds one assigned user to the project: a row below it if the project is a time account, and the
// minutes in either case. It relies on AddProject having started the project's needed minutes
// without the users' share.
void THLProjectsTreeBuilder::AddUser(THLDataSet& row, THLTreeNode& project) {
    const std::string userNr = Text(row, "assigneduser_nr");
    const auto user =
        fServices.User ? (*fServices.User)(userNr) : std::optional<THLProjectsUser>(THLProjectsUser{userNr});
    // A user the lookup does not find gets no row, and the minutes of this row are not added to
    // the project either.
    if (!user) return;
    const TDateTime removed = fColumns.DateTime(row, "storniertuser");
    const int minutes = Integer(row, "minutesneededuser");
    // A user removed from the project stays visible only with booked minutes, because these are
    // part of the project's total.
    if (removed != 0 && minutes < 1) return;
    TProjectRec* prec = HLProjectRecOf(&project);
    const bool me = userNr == fList.User().UserNr;
    if (prec->Timeaccount) {
        const std::string assignment = Text(row, "userproject_nr");
        TProjectRec rec;
        const TqdHLTreeProjectsGroupBy g = fList.GroupBy();
        THLTreeNode* twin = nullptr;
        THLTreeNode* same = nullptr;
        for (auto& child : project.Children)
            if (child->Kind == ntUser) {
                const TProjectRec* u = HLProjectRecOf(child.get());
                if (u->userproject_nr == assignment) same = child.get();
                if (u->user_nr == userNr) twin = child.get();
            }
        // The same user assigned twice to one project is marked on both rows, and the first such
        // pair is remembered in DoubleUser_Nr and DoubleProject_Nr. A refresh has to skip this
        // test, as it would find the user's own existing row and take it for a second assignment.
        if (!fSingle && twin && (g == hlgbprNone || g == hlgbprUser)) {
            HLProjectRecOf(twin)->nodecolor = kHLProjectsDoubleAssignColor;
            rec.nodecolor = kHLProjectsDoubleAssignColor;
            if (!DoubleAssignment) {
                DoubleUser_Nr = userNr;
                DoubleProject_Nr = prec->project_nr;
            }
            DoubleAssignment = true;
        }
        // The row's own column decides whether the user is active; the looked-up user is asked
        // only when the query has no such column.
        prec->useractive = fColumns.Has("useractive") ? Integer(row, "useractive") != 0 : user->Active;
        rec.user_nr = userNr;
        rec.userproject_nr = assignment;
        rec.client_nr = prec->client_nr;
        rec.project_nr = prec->project_nr;
        rec.parent_project_nr = prec->parent_project_nr;
        rec.progress = Integer(row, "userprojects_progress");
        if (userNr == prec->incharge_nr || userNr == prec->secondincharge_nr) {
            rec.nodeimageindex = 82;
            rec.nodefontstyle.Include(fsBold);
            rec.nodecomment = "Verantwortlicher";
        } else {
            rec.nodeimageindex = 28;
        }
        rec.user_pricegroup_nr = Text(row, "pricegroup_nr");
        rec.username = user->Name;
        rec.useractive = prec->useractive;
        if (!prec->useractive) {
            rec.nodecolor = kHLProjectsInactiveColor;
            rec.nodecomment = "!! Dieser Mitarbeiter ist zur Zeit inaktiv !!";
        }
        rec.storniertuser = removed;
        // Comes after the tests for the person in charge and for inactive users, so that its icon
        // and comment replace theirs. The colour of an inactive user is kept.
        if (removed != 0) {
            rec.nodeimageindex = 54;
            rec.nodefontstyle.Include(fsBold);
            rec.nodecomment = "!! Dieser Mitarbeiter wurde aus dem Projekt entfernt !!";
        }
        rec.accountmode = prec->accountmode;
        rec.MinutesNeededTeam = minutes;
        rec.minutesestimateduser = Integer(row, "minutesestimateduser");
        prec->minutesestimateduser += rec.minutesestimateduser;
        if (me) {
            prec->minutesneededuser = rec.minutesneededuser = minutes;
            prec->minutesestimateduser = rec.minutesestimateduser;
        }
        // A row with the same assignment number is refilled instead of added, so a refresh does
        // not duplicate the users and the counter stays right.
        if (same) {
            rec.Nodetype = ntUser;
            same->ImageIndex = rec.nodeimageindex;
            same->FontStyle = rec.nodefontstyle;
            same->Record = std::move(rec);
        } else {
            NewNode(project, ntUser, assignment, std::move(rec));
            ++Counts.Users;
        }
    }
    prec->MinutesNeededTeam += minutes;
    // Passes the minutes on to the main project when the sub-project is nested below it. Under a
    // grouping the parent is the group or client, so nothing is passed on.
    if (project.Parent && project.Parent->Kind == ntMainProject) {
        TProjectRec* main = HLProjectRecOf(project.Parent.get());
        if (main) main->MinutesNeededTeam += minutes;
    }
}

// Takes one row and returns the node of the current project. A row dropped by the team filter
// changes nothing and returns the node of the row before, or null if there was none.
THLTreeNode* THLProjectsTreeBuilder::AddItem(THLDataSet& row) {
    fColumns.Resolve(row);
    if (fList.FilterTeam == hlftTeamOnly && Integer(row, "teamproject") == 0) return fProjectNode;
    const std::string nr = Text(row, "project_nr");
    // Several rows with the same number are one project with several users. Only the first builds
    // the project, the others just reach AddUser, so the rows of a project must not be separated
    // by another project.
    if (nr != fProject) {
        if (fList.SortColumn > 0) {
            // With a sort column every project goes directly under the root, so the cursors are
            // cleared before each one. Otherwise the main project set by the row before would take
            // in its sub-projects.
            fGroupNode = fClientNode = fMainNode = nullptr;
            fClient.clear();
        } else {
            ApplyGrouping(row);
            AddClient(row);
        }
        fProjectNode = AddProject(row);
    }
    if (fList.OptionsExt().Contains(hlpoShowUsers) && fProjectNode && fColumns.Has("assigneduser_nr"))
        AddUser(row, *fProjectNode);
    return fProjectNode;
}

// Brings one project up to date from a query limited to it. The cursors are set to the nodes the
// project belongs under, and AddItem creates what is not found, such as a new group after a change
// of state. Returns the project's node, or null when it no longer has rows.
THLTreeNode* THLProjectsTreeBuilder::RefreshProject(THLDataSet& rows, const std::string& project_nr) {
    const auto find = [this](const std::function<bool(const THLTreeNode&, const TProjectRec&)>& test) {
        for (THLTreeNode* node : fNodes.All()) {
            const TProjectRec* rec = HLProjectRecOf(node);
            if (rec && test(*node, *rec)) return node;
        }
        return static_cast<THLTreeNode*>(nullptr);
    };
    const auto isProject = [](const THLTreeNode& n) { return n.Kind == ntProject || n.Kind == ntMainProject; };
    THLTreeNode* existing =
        find([&](const THLTreeNode& n, const TProjectRec& r) { return isProject(n) && r.project_nr == project_nr; });
    // No rows means that the project has been deleted or no longer fits the filters, so its node
    // is removed from the list.
    if (rows.Eof()) {
        if (existing) HLDeleteNodeAndFocusNext(fNodes, existing);
        return nullptr;
    }
    fColumns.Resolve(rows);
    fSingle = true;
    fExisting = existing;
    // The last project number has to be cleared, or refreshing the project handled last would look
    // like a further row of it and skip AddProject.
    fProject.clear();
    fProjectNode = nullptr;
    const TqdHLTreeProjectsGroupBy g = fList.GroupBy();
    fGroupKey = g == hlgbprNone || fList.SortColumn > 0 ? std::string() : GroupKey(rows);
    fGroupNode = g == hlgbprNone ? nullptr : find([&](const THLTreeNode& n, const TProjectRec& r) {
        return n.Kind == ntMasterGroup && r.groupby == fGroupKey;
    });
    // Only when the group was found may ApplyGrouping treat the unchanged key as done; otherwise
    // it has to create the group. In the same way fClient below stays empty without a client node,
    // so that AddClient adds one.
    fGrouped = fGroupNode != nullptr;
    const std::string client = Text(rows, "client_nr"), parent = Text(rows, "parent_project_nr");
    fClientNode = find([&](const THLTreeNode& n, const TProjectRec& r) {
        return n.Kind == ntClient && r.client_nr == client && r.groupby == fGroupKey;
    });
    fClient = fClientNode ? client : std::string();
    fMainNode = parent == project_nr ? nullptr : find([&](const THLTreeNode& n, const TProjectRec& r) {
        return isProject(n) && r.project_nr == parent && r.groupby == fGroupKey;
    });
    for (; !rows.Eof(); rows.Next()) AddItem(rows);
    // Ends the refresh mode; left on, the next filling would move and overwrite this one node
    // instead of adding projects, and would not count them.
    fSingle = false;
    fExisting = nullptr;
    return fProjectNode;
}

// An empty list gets no total row, so a call before the rows are in has no effect. The node holds
// no sums of its own.
void THLProjectsTreeBuilder::AddTotalRow() {
    if (fNodes.Empty() || !fList.OptionsExt().Contains(hlpoShowFooter)) return;
    TProjectRec rec;
    rec.nodeimageindex = -1;
    NewNode(fNodes.Root(), ntProjectTotal, std::string(), std::move(rec));
}

// Writes the tree as text, one line per node and two blanks per level, with the letter of the
// kind, the name and, for projects and users, the needed minutes: a project "Website" with 120
// minutes below a client gives "  P Website |120". Nodes of the named kinds must hold a
// TProjectRec, which NewNode ensures, because the record is read without a test for null.
std::string HLProjectsTreeDump(const THLTreeNodes& nodes) {
    std::ostringstream out;
    const std::function<void(const THLTreeNode&, int)> walk = [&](const THLTreeNode& node, int depth) {
        for (const auto& child : node.Children) {
            const TProjectRec* rec = HLProjectRecOf(child.get());
            out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
            switch (child->Kind) {
            case ntMasterGroup:
                out << "G " << rec->groupbytext;
                break;
            case ntClient:
                out << "C " << rec->clientname;
                break;
            case ntMainProject:
            case ntProject:
                out << (child->Kind == ntMainProject ? "M " : "P ") << rec->projectname << " |"
                    << rec->MinutesNeededTeam;
                break;
            case ntUser:
                out << "U " << rec->username << " |" << rec->MinutesNeededTeam;
                break;
            default:
                out << "T";
                break;
            }
            out << "\n";
            walk(*child, depth + 1);
        }
    };
    walk(nodes.Root(), 0);
    return out.str();
}

} // namespace hl
