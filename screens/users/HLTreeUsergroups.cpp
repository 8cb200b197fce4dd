/*
 * Builds the tree of user groups, with their members or rights beneath them, and decides ticks,
 * counts, texts, colours and hints for its rows. A read starts with BeginRows, which loads what
 * all groups share; then ParentOfRow and FillNode turn each result row into a group with its
 * subtree, and EndRows fills in the cell texts and counts once the tree stands. The TUsergroupRec
 * in each node's Record ties the steps together: what one step writes there, the later ones and
 * the painting, sorting and hint methods read. Recount repeats the derived part from the present
 * ticks without touching the database.
 */
#include "screens/users/HLTreeUsergroups.h"

#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/schema/HLDBRights.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <algorithm>

namespace hl {

namespace {

// The pointer form of any_cast gives null instead of throwing when the Record is empty or holds
// another type, so callers test the result rather than catch.
TUsergroupRec* Rec(THLTreeNode* node) {
    return node ? std::any_cast<TUsergroupRec>(&node->Record) : nullptr;
}
const TUsergroupRec* Rec(const THLTreeNode* node) {
    return node ? std::any_cast<TUsergroupRec>(&node->Record) : nullptr;
}

// The pressed state counts too, so the disabled ticks of the built-in group enter the counts and
// filters. The mixed state of a category does not count as ticked.
bool Ticked(TqdHLCheckState s) {
    return s == csCheckedNormal || s == csCheckedPressed;
}

// The member or right rows beneath a group or category row (children and grandchildren), all and ticked.
void Count(THLTreeNode& node) {
    // The node must carry a TUsergroupRec, because r is written below without a test; EndRows and
    // Recount check that before they call.
    TUsergroupRec* r = Rec(&node);
    int ticked = 0, total = 0;
    const auto count = [&](const THLTreeNode& child) {
        const TUsergroupRec* c = Rec(&child);
        if (!c || (c->nodetype != ntugUserright && c->nodetype != ntugUser)) return;
        ++total;
        ticked += Ticked(child.CheckState) ? 1 : 0;
    };
    // Two levels are needed because rights stand directly beneath the group in the flat display
    // and beneath category rows when grouped. Category rows are not counted themselves: two
    // categories with 3 and 4 rights give a total of 7.
    for (const auto& child : node.Children) {
        count(*child);
        for (const auto& grandchild : child->Children) count(*grandchild);
    }
    r->totalcount = total;
    r->TotalCheckCount = ticked;
}

// The group rows and their categories told whether the group's right "Mitarbeiter anonymisieren" is ticked (their
// colour), once for each group rather than for each cell painted.
void MarkAnonymizing(const std::vector<THLTreeNode*>& nodes) {
    for (THLTreeNode* node : nodes) {
        TUsergroupRec* group = Rec(node);
        if (!group || group->nodetype != ntugUsergroup) continue;
        bool ticked = false;
        const auto look = [&ticked](const THLTreeNode& row) {
            const TUsergroupRec* r = Rec(&row);
            ticked = ticked || (r && r->nodetype == ntugUserright && r->right_nr == kHLRightAnonymizeUsers &&
                                Ticked(row.CheckState));
        };
        for (const auto& child : node->Children) {
            look(*child);
            for (const auto& grandchild : child->Children) look(*grandchild);
        }
        group->Anonymizes = ticked;
        // Each category of the group gets the flag, whichever it is; CellStyle then narrows the
        // colour to kAnonymizeCategory. A false value is written as well, so the colour goes when
        // the tick does.
        for (auto& child : node->Children)
            if (TUsergroupRec* c = Rec(&*child); c && c->nodetype == ntugRightsgroup) c->Anonymizes = ticked;
    }
}

// TColor holds its bytes as blue, green, red, so 0x800000 is a dark blue and 0x000080 a dark red.
constexpr TColor kNavy = 0x800000;
constexpr TColor kMaroon = 0x000080;
constexpr int kAnonymizeCategory = 8;

} // namespace

std::string HLUsergroupsFilterStateText(TqdHLTreeUsergroupsFilterState state) {
    switch (state) {
    case hlfsugAssignedRightsOnly:
        return "Nur zugewiesene Rechte";
    case hlfsugUnassignedRightsOnly:
        return "Nur noch nicht zugewiesene Rechte";
    case hlfsugAndroidOnly:
        return "Nur Rechte für Android";
    case hlfsugVisibilityRightsOnly:
        return "Nur Sichtbarkeitsrechte";
    case hlfsugWebOnly:
        return "Nur Rechte für Web";
    case hlfsugWorktimeOnly:
        return "Nur Rechte für Arbeitszeiterfassung";
    case hlfsugProjecttimeOnly:
        return "Nur Rechte für Projektzeiterfassung";
    case hlfsugAll:
        break;
    }
    // Reached for hlfsugAll and for a value outside the enum, so a text comes back in every case.
    return "Alle Anzeigen";
}

// True means that the right's row is taken out of the display. Only the two assignment states look
// at the tick; the others go by the right's number alone.
bool HLUsergroupsFilterRemoves(TqdHLTreeUsergroupsFilterState state, const std::string& right_nr, TqdHLCheckState check,
                               const THLRightsModules& modules) {
    switch (state) {
    case hlfsugAll:
        return false;
    case hlfsugAssignedRightsOnly:
        return check == csUncheckedNormal; // unticked and disabled rows stay
    // Disabled ticks go as well. For the built-in group that leaves just the right
    // kHLRightAnonymizeUsers, the one AddRights gives an unticked box.
    case hlfsugUnassignedRightsOnly:
        return Ticked(check);
    case hlfsugAndroidOnly:
        return !IsAndroidRight(right_nr);
    case hlfsugWebOnly:
        return !IsWebRight(right_nr);
    case hlfsugWorktimeOnly:
        // With the module off the condition is false from the start, so this state then removes
        // nothing instead of emptying the list.
        return modules.Worktime && !IsWorktimeRight(right_nr) && !IsWorktimeSharedRight(right_nr);
    case hlfsugProjecttimeOnly:
        return modules.Projecttime && !IsRightOutsideWorktimeModule(right_nr);
    case hlfsugVisibilityRightsOnly:
        return !IsVisibilityRight(right_nr);
    }
    return false;
}

THLUsergroupsList::THLUsergroupsList(TqdHLListCore& core, std::shared_ptr<const THLDesktopContext> context)
    : fCore(core), fContext(std::move(context)) {
    // KeyField names the column that BuildSQL selects and FillNode uses as the key of the group
    // nodes, so the three must change together.
    fCore.Objectname = "Rechtegruppen";
    fCore.ClassName = "TqdHLTreeUsergroups";
    fCore.KeyField = "usergroup_nr";
}

// May be null: the methods here that query test it first and then return an empty result without a
// message.
THLADConnection* THLUsergroupsList::C() const {
    return HLContextConnection(fContext, fCore.Connection);
}

THLListSQL THLUsergroupsList::BuildSQL(const std::string& usergroup_nr) const {
    THLListSQL sql;
    // The statement ends in its "order by", so a condition cannot simply be appended to the text;
    // HLSQLAddCondition takes it instead, and each value goes in as a bound parameter.
    sql.SQL = "select ug.usergroup_nr,ug.groupname,ug.isdefault,ug.description from usergroups ug  where ug.storniert "
              "is null  order by ug.groupname";
    // Anything that is not a valid GUID means no filter. ReadUserparams takes the stored text over
    // unchecked, so this test also covers an empty or damaged setting.
    if (IsValidGUID(FilterUsergroup_Nr)) {
        sql.Params.Add("ugfilter", Variant(FilterUsergroup_Nr));
        HLSQLAddCondition(sql, "ug.usergroup_nr = :ugfilter ");
    }
    // Both sides are upper-cased and the term is wrapped in wildcards, so "verk" is sent as
    // "%verk%" and finds "Verkauf" as well as "Innenverkauf".
    if (!FilterGroupname.empty()) {
        sql.Params.Add("ugsearch", Variant("%" + FilterGroupname + "%"));
        HLSQLAddCondition(sql, "({fn UCASE(ug.groupname)} like {fn UCASE(:ugsearch)} )");
    }
    // While rights are searched by name, the built-in group stays out unless it is the very group
    // filtered for.
    if (!FilterRightname.empty() && FilterUsergroup_Nr != kHLUsergroupAllRights) {
        sql.Params.Add("ugbuiltin", Variant(std::string(kHLUsergroupAllRights)));
        HLSQLAddCondition(sql, "(ug.usergroup_nr <> :ugbuiltin)");
    }
    // A given number is added to the filters above, not put in their place. An empty one asks for
    // the whole list.
    if (!usergroup_nr.empty()) {
        sql.Params.Add("ugone", Variant(usergroup_nr));
        HLSQLAddCondition(sql, "ug.usergroup_nr = :ugone ");
    }
    return sql;
}

void THLUsergroupsList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    // The position of a column is its index elsewhere: EndRows fills values 0 to 5, CellStyle
    // marks 3 to 5 and CompareNodes sorts by 0 and 2. All six are therefore added in every mode,
    // and only the flag passed for the last three varies.
    columns.clear();
    HLAddColumn(columns, "Rechtegruppe", 320, 120, -1, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Typ", 80, 80, -1, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Beschreibung", 300, 80, -1, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Vorhanden für Android", 120, 80, -1, ShowRights && Modules.Sync, hlcaCenter, 0, "", core.Dpi);
    HLAddColumn(columns, "Vorhanden für Web", 120, 80, -1, ShowRights, hlcaCenter, 0, "", core.Dpi);
    HLAddColumn(columns, "Vorhanden für Arbeitszeiterf.", 160, 80, -1, ShowRights, hlcaCenter, 0, "", core.Dpi);
}

std::vector<THLListedRight> THLUsergroupsList::ReadRightsTable() const {
    std::vector<THLListedRight> rights;
    if (!C()) return rights;
    try {
        // Sorted by category first, because AddRights opens a new category row at each change of
        // category. If the read fails midway, the message is shown and the rows read so far are
        // returned.
        THLADQuery q(C());
        q.SQL = "select r.right_nr, r.rightname, r.rightsgroup, r.description from rights r where r.storniert is "
                "null and (r.rightsgroup <> 2) order by r.rightsgroup,r.rightname";
        q.Open();
        for (; !q.Eof(); q.Next())
            rights.push_back({q.FieldByName("right_nr").AsString(), q.FieldByName("rightname").AsString(),
                              q.FieldByName("description").AsString(), q.FieldByName("rightsgroup").AsInteger()});
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    return rights;
}

std::vector<THLListedRight> THLUsergroupsList::ReadRights() const {
    std::vector<THLListedRight> rights = Rights();
    std::vector<THLListedRight> offered;
    for (THLListedRight& r : rights) {
        // Category 2 is tested here again although ReadRightsTable already excludes it, so the
        // rule holds for whatever Rights() hands over.
        if (r.Category == 2 || !IsRightOfActiveModule(r.RightNr, Modules)) continue;
        // Zero or a negative number means all categories; zero is also the default ReadUserparams
        // falls back to.
        if (FilterRightCategoryId > 0 && r.Category != FilterRightCategoryId) continue;
        // Translated before the search below, so that the user's search text is compared with the
        // name the row will show, not with the one in the table.
        r.Name = TranslateBusinessTerms(r.Name);
        if (!FilterRightname.empty() && UpperCase(r.Name).find(UpperCase(FilterRightname)) == std::string::npos)
            continue;
        offered.push_back(std::move(r));
    }
    return offered;
}

std::set<std::string> THLUsergroupsList::ReadGranted(const std::string& usergroup_nr) const {
    std::set<std::string> granted;
    if (!C()) return granted;
    try {
        THLADQuery q(C());
        // Runs for each group, whereas the rights themselves are read once in BeginRows. A right
        // whose grant has storniert set is missing from the set and so appears unticked.
        q.SQL = "select ugr.right_nr from usergrouprights ugr where ugr.usergroup_nr = :g and ugr.storniert is null";
        q.Params.Add("g", Variant(usergroup_nr));
        q.Open();
        for (; !q.Eof(); q.Next()) granted.insert(q.FieldByName("right_nr").AsString());
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    return granted;
}

void THLUsergroupsList::BeginRows(TqdHLListCore&) {
    // Must run before the first FillNode, which takes the rights from fRights for every group. In
    // the other modes the list is emptied, so that no rights of an earlier read remain.
    fRights = ShowRights && !MemberRows() ? ReadRights() : std::vector<THLListedRight>{};
    // Cleared before the early return, so the memberships of a previously chosen user cannot tick
    // groups in this read.
    fMemberships.clear();
    // Memberships are needed only where the group rows themselves have boxes; the condition
    // mirrors the one for ntugUsergroup in HasCheckBox.
    if (ShowRights || ShowUsers || MasterUser_Nr.empty() || !C()) return;
    try {
        THLADQuery q(C());
        q.SQL = "select usergroup_nr from userusergroups where user_nr = :u and storniert is null";
        q.Params.Add("u", Variant(MasterUser_Nr));
        q.Open();
        for (; !q.Eof(); q.Next()) fMemberships.insert(q.FieldByName("usergroup_nr").AsString());
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
}

THLTreeNode* THLUsergroupsList::ParentOfRow(TqdHLListCore&, THLDataSet&) {
    // FillNode adds its group beneath the real root itself and ignores the node it is handed, so
    // fScratch merely serves as a parent outside the visible tree. It is emptied at each row, and
    // EndRows clears what the last one left.
    fScratch.Children.clear();
    return &fScratch;
}

void THLUsergroupsList::FillNode(TqdHLListCore& core, THLTreeNode&, THLDataSet& row) {
    THLColumnMap columns(row);
    TUsergroupRec g;
    g.nodetype = ntugUsergroup;
    g.usergroup_nr = columns.Text(row, "usergroup_nr");
    g.Groupname = columns.Text(row, "groupname");
    // Description and default flag are optional in the result; without the columns the group
    // counts as one without description and not as default.
    g.description = columns.Has("description") ? columns.Text(row, "description") : std::string();
    g.IsDefault = columns.Has("isdefault") && columns.Integer(row, "isdefault") != 0;
    // The default flag is tested first, so a built-in group that is also the default gets picture
    // 295, not 296.
    g.nodeImageIndex = columns.Has("isdefault") && columns.Integer(row, "isdefault") == 1 ? 295
                       : g.usergroup_nr == kHLUsergroupAllRights                          ? 296
                                                                                          : 169;
    THLTreeNode& root = core.ChangingNodes().Root();
    THLTreeNode* group = root.Add({}, g.usergroup_nr);
    group->Kind = ntugUsergroup;
    group->ImageIndex = g.nodeImageIndex;
    // Has to be set before the calls below: AddMembers and AddRights read the group's number and
    // name back from this record.
    group->Record = g;
    // Member rows win over rights. The group gets a tick of its own only when neither is shown, a
    // user is given and the list supports boxes.
    if (MemberRows())
        AddMembers(*group);
    else if (ShowRights)
        AddRights(core, *group);
    else if (!MasterUser_Nr.empty() && core.HasOption(hlopCheckboxSupport))
        group->CheckState = fMemberships.count(g.usergroup_nr) ? csCheckedNormal : csUncheckedNormal;
    // Without rights the group stays even if it has no members.
    if (!ShowRights) return;
    // With the rights shown, a group or category left without rows goes (also beneath member rows).
    auto& categories = group->Children;
    // The categories go first, because a group whose categories are all empty is only then seen to
    // be empty itself.
    categories.erase(std::remove_if(categories.begin(), categories.end(),
                                    [](const auto& c) {
                                        const TUsergroupRec* r = Rec(c.get());
                                        return r && r->nodetype == ntugRightsgroup && c->Children.empty();
                                    }),
                     categories.end());
    // Relies on the group still being the last child of the root; AddMembers and AddRights add
    // beneath the group only, so this holds. The group pointer is dead afterwards.
    if (group->Children.empty()) root.Children.pop_back();
}

std::vector<THLUsergroupsList::TMember> THLUsergroupsList::ReadMembers(const std::string& usergroup_nr) const {
    std::vector<TMember> members;
    if (!C()) return members;
    try {
        THLADQuery q(C());
        // Only active users whose user and membership rows both have storniert null are listed.
        // The order is by first and last name, whatever form HLBuildUsername gives the shown name.
        q.SQL = "select u.user_nr, u.firstname,u.lastname, u.persnr, ugu.userusergroup_nr ,u.nickname,u.title  "
                "from users u, userusergroups ugu where u.user_nr = ugu.user_nr and ugu.usergroup_nr = :g  and "
                "ugu.storniert is null and u.storniert is null and u.active <> 0  order by "
                "u.firstname,u.lastname";
        q.Params.Add("g", Variant(usergroup_nr));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const std::string user = q.FieldByName("user_nr").AsString();
            members.push_back({user, q.FieldByName("userusergroup_nr").AsString(),
                               HLBuildUsername(HLContextUser(fContext), q.FieldByName("firstname").AsString(),
                                               q.FieldByName("lastname").AsString(), q.FieldByName("title").AsString(),
                                               q.FieldByName("nickname").AsString(),
                                               q.FieldByName("persnr").AsInteger(), user, false, false)});
        }
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    return members;
}

void THLUsergroupsList::AddMembers(THLTreeNode& group) const {
    const TUsergroupRec& g = *Rec(&group);
    std::vector<TMember> members = Members(g.usergroup_nr);
    for (TMember& member : members) {
        TUsergroupRec m;
        m.nodetype = ntugUser;
        m.Groupname = g.Groupname;
        m.usergroup_nr = g.usergroup_nr;
        m.user_nr = std::move(member.User_nr);
        m.userusergroup_nr = std::move(member.Userusergroup_nr);
        m.username = std::move(member.Username);
        m.nodeImageIndex = 28;
        // The membership's number is the key, not the user's, so a user who belongs to two groups
        // has two distinct keys. The key is read here before m is moved into the record.
        THLTreeNode* node = group.Add({}, m.userusergroup_nr);
        node->Kind = ntugUser;
        node->ImageIndex = m.nodeImageIndex;
        node->Record = std::move(m);
    }
}

void THLUsergroupsList::AddRights(TqdHLListCore& core, THLTreeNode& group) const {
    const TUsergroupRec g = *Rec(&group);
    const bool builtIn = g.usergroup_nr == kHLUsergroupAllRights;
    // For the built-in group no grants are read: its ticks are fixed below and do not come from
    // the table.
    const std::set<std::string> granted = builtIn ? std::set<std::string>{} : Granted(g.usergroup_nr);
    const bool boxes = core.HasOption(hlopCheckboxSupport);
    const bool byCategory = GroupBy == hlgbugRightsgroup;
    THLTreeNode* parent = &group;
    // No category seen yet. Rights of one category must stand together in fRights: categories 1,
    // 1, 3 give two rows, while 1, 3, 1 would give category 1 twice under the same key.
    int previous = -1;
    for (const THLListedRight& r : fRights) {
        if (byCategory && r.Category != previous) {
            parent = group.Add({}, g.usergroup_nr + std::to_string(r.Category));
            TUsergroupRec c;
            c.nodetype = ntugRightsgroup;
            c.usergroup_nr = g.usergroup_nr;
            c.Groupname = g.Groupname;
            c.rightsgroup = r.Category;
            c.groupby = std::to_string(r.Category);
            c.rightsgroupname = HLGetRightsgroupName(r.Category);
            c.nodeImageIndex = HLGetRightsgroupImageIndex(r.Category);
            parent->Kind = ntugRightsgroup;
            parent->Record = c;
            previous = r.Category;
        }
        // The group's number is part of the key because the same right is listed beneath every
        // group.
        THLTreeNode* node = parent->Add({}, g.usergroup_nr + r.RightNr);
        TUsergroupRec rec;
        rec.nodetype = ntugUserright;
        rec.usergroup_nr = g.usergroup_nr;
        rec.Groupname = g.Groupname;
        rec.right_nr = r.RightNr;
        rec.rightname = r.Name;
        rec.description = r.Description;
        rec.rightsgroup = r.Category;
        rec.rightsgroupname = HLGetRightsgroupName(r.Category);
        rec.nodeImageIndex = -1;
        node->Kind = ntugUserright;
        node->Record = rec;
        if (!boxes) continue;
        // The pressed states mark boxes as disabled. The built-in group shows every right as
        // ticked except kHLRightAnonymizeUsers.
        if (builtIn)
            node->CheckState = r.RightNr == kHLRightAnonymizeUsers ? csUncheckedPressed : csCheckedPressed;
        else
            node->CheckState = granted.count(r.RightNr) ? csCheckedNormal : csUncheckedNormal;
    }
    // Worked out before the display filter removes rows, so the box tells about all rights offered
    // in the category. With 2 of 5 granted it is mixed, even if the filter then leaves just the 2.
    if (boxes && byCategory)
        for (auto& c : group.Children) {
            int on = 0;
            for (auto& r : c->Children) on += Ticked(r->CheckState) ? 1 : 0;
            // The built-in group's category is ticked and disabled by its ticked rights only.
            if (builtIn)
                c->CheckState = on > 0 ? csCheckedPressed : csUncheckedNormal;
            else
                c->CheckState = on == static_cast<int>(c->Children.size()) ? csCheckedNormal
                                : on > 0                                   ? csMixedNormal
                                                                           : csUncheckedNormal;
        }
    if (FilterState == hlfsugAll) return;
    // The display filter takes right rows out; the categories they leave empty go after the group's rows.
    const auto removes = [this](const THLTreeNode& n) {
        const TUsergroupRec* r = Rec(&n);
        return r && r->nodetype == ntugUserright &&
               HLUsergroupsFilterRemoves(FilterState, r->right_nr, n.CheckState, Modules);
    };
    const auto filter = [&removes](std::vector<THLTreeNodeOwner>& rows) {
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&removes](const auto& n) { return removes(*n); }),
                   rows.end());
    };
    // The first pass serves the flat display; when grouped it meets only category rows, which
    // removes() keeps, and the second pass handles the rights beneath them.
    filter(group.Children);
    for (auto& c : group.Children) filter(c->Children);
}

void THLUsergroupsList::SecondText(THLTreeNode& node) const {
    const TUsergroupRec* r = Rec(&node);
    // The texts exist only once EndRows has sized them; a node without any is left alone.
    if (!r || node.StaticTexts.empty()) return;
    // With 12 rights of which 5 are ticked the text is "(5 / 12)". Under a display filter, or for
    // members, only the number of rows is shown, as "(12)".
    if (r->nodetype == ntugUsergroup && MemberRows())
        node.StaticTexts[0] = "(" + std::to_string(r->totalcount) + ")";
    else if (ShowRights && (r->nodetype == ntugUsergroup || r->nodetype == ntugRightsgroup))
        node.StaticTexts[0] = FilterState != hlfsugAll ? "(" + std::to_string(r->totalcount) + ")"
                                                       : "(" + std::to_string(r->TotalCheckCount) + " / " +
                                                             std::to_string(r->totalcount) + ")";
}

void THLUsergroupsList::EndRows(TqdHLListCore& core) {
    fScratch.Children.clear();
    for (THLTreeNode* node : core.ChangingNodes().All()) {
        TUsergroupRec* r = Rec(node);
        if (!r) continue;
        // Sized to the six declared columns before anything is written by index, and emptied so
        // that no text of an earlier fill remains.
        node->Values.assign(6, std::string());
        node->StaticTexts.assign(6, std::string());
        switch (r->nodetype) {
        case ntugUsergroup:
        case ntugRightsgroup:
            // Count has to come first, since SecondText prints the totals it stores in the record.
            Count(*node);
            SecondText(*node);
            node->Values[0] = r->nodetype == ntugUsergroup ? r->Groupname : r->rightsgroupname;
            if (r->nodetype == ntugUsergroup)
                node->Values[1] = std::string(r->IsDefault ? "Standard " : "") +
                                  (r->usergroup_nr == kHLUsergroupAllRights ? "SYSTEM" : "");
            node->Values[2] = r->description;
            break;
        case ntugUser:
            node->Values[0] = r->username;
            break;
        case ntugUserright:
            node->Values[0] = r->rightname;
            node->Values[2] = r->description;
            // The blank is only a flag: CellStyle draws a picture in columns 3 to 5 when the value
            // is not empty, and the cell shows no visible text.
            node->Values[3] = IsAndroidRight(r->right_nr) ? " " : "";
            node->Values[4] = IsWebRight(r->right_nr) ? " " : "";
            // Rights shared between the modules are marked here only while the project time module
            // is off.
            node->Values[5] =
                IsWorktimeRight(r->right_nr) || (!Modules.Projecttime && IsWorktimeSharedRight(r->right_nr)) ? " " : "";
            break;
        }
    }
    // Comes last because it needs the finished rows; it looks at the ticks FillNode has set.
    MarkAnonymizing(core.ChangingNodes().All());
}

void THLUsergroupsList::Recount(THLTreeNodes& nodes) const {
    for (THLTreeNode* node : nodes.All()) {
        const TUsergroupRec* r = Rec(node);
        // The built-in group's category boxes are disabled and keep the state AddRights gave them.
        if (!r || r->nodetype != ntugRightsgroup || r->usergroup_nr == kHLUsergroupAllRights) continue;
        int on = 0;
        for (const auto& child : node->Children) on += Ticked(child->CheckState) ? 1 : 0;
        // All ticked gives a tick, some give the mixed state, none an empty box: 5 of 5, 2 of 5
        // and 0 of 5.
        node->CheckState = on == static_cast<int>(node->Children.size()) ? csCheckedNormal
                           : on > 0                                      ? csMixedNormal
                                                                         : csUncheckedNormal;
    }
    // The counts are taken from the right and member rows, so the category states just set do not
    // enter them.
    for (THLTreeNode* node : nodes.All())
        if (const TUsergroupRec* r = Rec(node); r && (r->nodetype == ntugUsergroup || r->nodetype == ntugRightsgroup)) {
            Count(*node);
            SecondText(*node);
        }
    MarkAnonymizing(nodes.All());
}

std::optional<THLCellStyle> THLUsergroupsList::CellStyle(const TqdHLListCore& /*core*/, const THLTreeNode& node,
                                                         int column) const {
    const TUsergroupRec* r = Rec(&node);
    if (!r) return std::nullopt;
    // The group's right "Mitarbeiter anonymisieren" ticked paints the group, its category and the right maroon.
    THLCellStyle style;
    switch (r->nodetype) {
    case ntugUsergroup:
        style.FontColor = r->Anonymizes ? kMaroon : kNavy;
        // Bold marks the default group, and every group as soon as rows are listed beneath the
        // groups.
        if (r->IsDefault || ShowUsers || ShowRights) style.FontStyle = THLFontStyles{fsBold};
        if (column == 0) { // the group's picture is one of the button pictures ("Rechtegruppe")
            style.ImageList = hlciButtons;
            style.ImageIndex = r->nodeImageIndex;
        }
        return style;
    case ntugRightsgroup:
        if (r->rightsgroup != kAnonymizeCategory || !r->Anonymizes) return std::nullopt;
        style.FontColor = kMaroon;
        return style;
    case ntugUserright:
        if (r->right_nr == kHLRightAnonymizeUsers && Ticked(node.CheckState)) style.FontColor = kMaroon;
        // The corner mark appears exactly when Hint has a text to show for the right.
        style.CornerMark = !r->description.empty();
        // The range is tested before the cast, so a negative column never becomes a huge index.
        if (column >= 3 && column <= 5 && !node.Value(static_cast<std::size_t>(column)).empty()) {
            style.ImageList = hlciButtons;
            style.ImageIndex = 4;
        }
        return style;
    case ntugUser:
        break;
    }
    return std::nullopt;
}

int THLUsergroupsList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TUsergroupRec *ra = Rec(&a), *rb = Rec(&b);
    if (!ra || !rb) return 0;
    // Two categories compare by the shown category name, since their Groupname is that of the
    // group and equal for siblings.
    if (ra->nodetype == ntugRightsgroup && rb->nodetype == ntugRightsgroup)
        return column == 0 ? HLCompareTextUserLocale(ra->rightsgroupname, rb->rightsgroupname) : 0;
    // Right and member rows carry their group's name too, so siblings of these kinds compare as
    // equal here and this column gives them no order of their own.
    if (column == 0) return HLCompareTextUserLocale(ra->Groupname, rb->Groupname);
    if (column == 2) return HLCompareTextUserLocale(ra->description, rb->description);
    return 0;
}

bool THLUsergroupsList::HasCheckBox(const TqdHLListCore&, const THLTreeNode& node) const {
    const TUsergroupRec* r = Rec(&node);
    if (!r) return false;
    switch (r->nodetype) {
    case ntugUsergroup:
        // Group rows have a box only as memberships of the given user, in the same case in which
        // BeginRows reads fMemberships.
        return !ShowRights && !ShowUsers && !MasterUser_Nr.empty();
    case ntugUser:
        return false;
    case ntugUserright:
    case ntugRightsgroup:
        return true;
    }
    return false;
}

std::optional<std::string> THLUsergroupsList::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TUsergroupRec* r = Rec(&node);
    if (!r || (r->nodetype != ntugUsergroup && r->nodetype != ntugUserright)) return std::nullopt;
    // The limit is 1000 including the dots: a text of 1200 is cut to 997 plus "...", and one of
    // exactly 1000 stays whole. A row without description returns an empty text, not nullopt.
    return r->description.size() > 1000 ? r->description.substr(0, 997) + "..." : r->description;
}

void THLUsergroupsList::ReadUserparams(const TqdMemIniFile& store) {
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    const std::int64_t state = store.ReadInteger(section, "FilterState", 0);
    // A number outside the range falls back to showing everything. hlfsugProjecttimeOnly is the
    // upper bound, so a state numbered after it would be read as hlfsugAll until this test is
    // extended.
    FilterState =
        state >= 0 && state <= hlfsugProjecttimeOnly ? static_cast<TqdHLTreeUsergroupsFilterState>(state) : hlfsugAll;
    FilterRightCategoryId = static_cast<int>(store.ReadInteger(section, "FilterRightCategoryId", 0));
    FilterUsergroup_Nr = store.ReadString(section, "FilterUsergroup_Nr", "");
}

void THLUsergroupsList::WriteUserparams(TqdMemIniFile& store) const {
    const std::string section = HLTreeBaseSection(fCore.TreeGUID());
    // The state is stored as its number, so renumbering the enum changes what saved settings mean.
    // The section and key names must match those in ReadUserparams. The two search texts,
    // FilterGroupname and FilterRightname, are not stored.
    store.WriteUserParam(section, "FilterState", Variant(static_cast<int>(FilterState)));
    store.WriteUserParam(section, "FilterRightCategoryId", Variant(FilterRightCategoryId));
    store.WriteUserParam(section, "FilterUsergroup_Nr", Variant(FilterUsergroup_Nr));
}

std::string HLUsergroupsTreeDump(const THLTreeNodes& nodes) {
    std::string out;
    // A std::function, because the lambda has to call itself by name for the children. A row at
    // depth 2 starts with four blanks, then come the kind letter, the first value, the box and the
    // count text if there is one.
    const std::function<void(const THLTreeNode&, int)> walk = [&](const THLTreeNode& parent, int depth) {
        for (const auto& child : parent.Children) {
            const TUsergroupRec* r = Rec(child.get());
            // A node without a record is passed over together with everything beneath it.
            if (!r) continue;
            // Both tables are indexed directly by the enum values, nodetype here and CheckState
            // below, so they must follow the order of those enums and grow with them.
            static const char kinds[] = {'G', 'U', 'R', 'C'};
            static const char* const boxes[] = {"", " [_]", " [x]", " [#]", " [-]", " [-]"};
            out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + kinds[r->nodetype] + " " + child->Value(0) +
                   boxes[child->CheckState] + (child->StaticText(0).empty() ? "" : " " + child->StaticText(0)) + "\n";
            walk(*child, depth + 1);
        }
    };
    walk(nodes.Root(), 0);
    return out;
}

} // namespace hl
