#include "screens/users/HLTreeUsergroups.h"

#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsRights.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"

namespace hl {

namespace {

TUsergroupRec* Rec(THLTreeNode* node) {
    return node ? std::any_cast<TUsergroupRec>(&node->Record) : nullptr;
}
const TUsergroupRec* Rec(const THLTreeNode* node) {
    return node ? std::any_cast<TUsergroupRec>(&node->Record) : nullptr;
}

bool Ticked(TqdHLCheckState s) {
    return s == csCheckedNormal || s == csCheckedPressed;
}

// The ticked and all right rows beneath a group or category row, as its counts and second text.
void Count(THLTreeNode& node, bool showRights) {
    TUsergroupRec* r = Rec(&node);
    int ticked = 0, total = 0;
    const std::function<void(const THLTreeNode&)> count = [&](const THLTreeNode& n) {
        for (const auto& child : n.Children) {
            const TUsergroupRec* c = Rec(child.get());
            if (c && c->nodetype == ntugUserright) {
                ++total;
                ticked += Ticked(child->CheckState) ? 1 : 0;
            }
            count(*child);
        }
    };
    count(node);
    r->totalcount = total;
    r->TotalCheckCount = ticked;
    if (showRights && !node.StaticTexts.empty())
        node.StaticTexts[0] = "(" + std::to_string(ticked) + " / " + std::to_string(total) + ")";
}

} // namespace

THLUsergroupsList::THLUsergroupsList(TqdHLListCore& core, std::shared_ptr<const THLDesktopContext> context)
    : fCore(core), fContext(std::move(context)) {
    fCore.Objectname = "Rechtegruppen";
    fCore.ClassName = "TqdHLTreeUsergroups";
    fCore.KeyField = "usergroup_nr";
}

THLADConnection* THLUsergroupsList::C() const {
    return HLDBConnectionOrMain(fCore.Connection);
}

THLListSQL THLUsergroupsList::BuildSQL(const std::string& usergroup_nr) const {
    THLListSQL sql;
    sql.SQL = "select ug.usergroup_nr,ug.groupname,ug.isdefault,ug.description from usergroups ug  where ug.storniert "
              "is null  order by ug.groupname";
    if (IsValidGUID(FilterUsergroup_Nr)) {
        sql.Params.Add("ugfilter", Variant(FilterUsergroup_Nr));
        HLSQLAddCondition(sql, "ug.usergroup_nr = :ugfilter ");
    }
    if (!FilterGroupname.empty()) {
        sql.Params.Add("ugsearch", Variant("%" + FilterGroupname + "%"));
        HLSQLAddCondition(sql, "({fn UCASE(ug.groupname)} like {fn UCASE(:ugsearch)} )");
    }
    if (!FilterRightname.empty() && FilterUsergroup_Nr != kHLUsergroupAllRights) {
        sql.Params.Add("ugbuiltin", Variant(std::string(kHLUsergroupAllRights)));
        HLSQLAddCondition(sql, "(ug.usergroup_nr <> :ugbuiltin)");
    }
    if (!usergroup_nr.empty()) {
        sql.Params.Add("ugone", Variant(usergroup_nr));
        HLSQLAddCondition(sql, "ug.usergroup_nr = :ugone ");
    }
    return sql;
}

void THLUsergroupsList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    columns.clear();
    HLAddColumn(columns, "Rechtegruppe", 320, 120, -1, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Typ", 80, 80, -1, true, hlcaLeft, 0, "", core.Dpi);
    HLAddColumn(columns, "Beschreibung", 300, 80, -1, true, hlcaLeft, 0, "", core.Dpi);
}

std::vector<THLListedRight> THLUsergroupsList::ReadRights() const {
    std::vector<THLListedRight> rights = Rights ? Rights() : std::vector<THLListedRight>{};
    if (!Rights && C()) {
        try {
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
    }
    std::vector<THLListedRight> offered;
    for (THLListedRight& r : rights) {
        if (r.Category == 2 || !IsRightOfActiveModule(r.RightNr, Modules)) continue;
        if (FilterRightCategoryId > 0 && r.Category != FilterRightCategoryId) continue;
        r.Name = TranslateBusinessTerms(r.Name);
        if (!FilterRightname.empty() && UpperCase(r.Name).find(UpperCase(FilterRightname)) == std::string::npos)
            continue;
        offered.push_back(std::move(r));
    }
    return offered;
}

std::set<std::string> THLUsergroupsList::ReadGranted(const std::string& usergroup_nr) const {
    if (Granted) return Granted(usergroup_nr);
    std::set<std::string> granted;
    if (!C()) return granted;
    try {
        THLADQuery q(C());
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
    fRights = ShowRights ? ReadRights() : std::vector<THLListedRight>{};
    fMemberships.clear();
    if (ShowRights || MasterUser_Nr.empty() || !C()) return;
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
    fScratch.Children.clear();
    return &fScratch;
}

void THLUsergroupsList::FillNode(TqdHLListCore& core, THLTreeNode&, THLDataSet& row) {
    THLColumnMap columns(row);
    TUsergroupRec g;
    g.nodetype = ntugUsergroup;
    g.usergroup_nr = columns.Text(row, "usergroup_nr");
    g.Groupname = columns.Text(row, "groupname");
    g.description = columns.Has("description") ? columns.Text(row, "description") : std::string();
    g.IsDefault = columns.Has("isdefault") && columns.Integer(row, "isdefault") != 0;
    THLTreeNode* group = core.ChangingNodes().Root().Add({}, g.usergroup_nr);
    group->Kind = ntugUsergroup;
    group->Record = g;
    if (!ShowRights && !MasterUser_Nr.empty() && core.HasOption(hlopCheckboxSupport))
        group->CheckState = fMemberships.count(g.usergroup_nr) ? csCheckedNormal : csUncheckedNormal;
    if (!ShowRights) return;
    const bool builtIn = g.usergroup_nr == kHLUsergroupAllRights;
    const std::set<std::string> granted = builtIn ? std::set<std::string>{} : ReadGranted(g.usergroup_nr);
    const bool boxes = core.HasOption(hlopCheckboxSupport);
    THLTreeNode* category = nullptr;
    int previous = -1;
    for (const THLListedRight& r : fRights) {
        if (r.Category != previous) {
            category = group->Add({}, g.usergroup_nr + std::to_string(r.Category));
            TUsergroupRec c;
            c.nodetype = ntugRightsgroup;
            c.usergroup_nr = g.usergroup_nr;
            c.rightsgroup = r.Category;
            c.groupby = std::to_string(r.Category);
            c.rightsgroupname = HLGetRightsgroupName(r.Category);
            category->Kind = ntugRightsgroup;
            category->Record = c;
            previous = r.Category;
        }
        THLTreeNode* node = category->Add({}, g.usergroup_nr + r.RightNr);
        TUsergroupRec rec;
        rec.nodetype = ntugUserright;
        rec.usergroup_nr = g.usergroup_nr;
        rec.Groupname = g.Groupname;
        rec.right_nr = r.RightNr;
        rec.rightname = r.Name;
        rec.description = r.Description;
        rec.rightsgroup = r.Category;
        node->Kind = ntugUserright;
        node->Record = rec;
        if (!boxes) continue;
        if (builtIn)
            node->CheckState = r.RightNr == kHLRightAnonymizeUsers ? csUncheckedPressed : csCheckedPressed;
        else
            node->CheckState = granted.count(r.RightNr) ? csCheckedNormal : csUncheckedNormal;
    }
    if (!boxes) return;
    for (auto& c : group->Children) {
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
}

void THLUsergroupsList::EndRows(TqdHLListCore& core) {
    fScratch.Children.clear();
    for (THLTreeNode* node : core.ChangingNodes().All()) {
        TUsergroupRec* r = Rec(node);
        if (!r) continue;
        node->Values.assign(3, std::string());
        node->StaticTexts.assign(3, std::string());
        switch (r->nodetype) {
        case ntugUsergroup:
        case ntugRightsgroup: {
            Count(*node, ShowRights);
            node->Values[0] = r->nodetype == ntugUsergroup ? r->Groupname : r->rightsgroupname;
            if (r->nodetype == ntugUsergroup)
                node->Values[1] = std::string(r->IsDefault ? "Standard " : "") +
                                  (r->usergroup_nr == kHLUsergroupAllRights ? "SYSTEM" : "");
            node->Values[2] = r->description;
            break;
        }
        case ntugUserright:
            node->Values[0] = r->rightname;
            node->Values[2] = r->description;
            break;
        default:
            break;
        }
    }
}

void THLUsergroupsList::Recount(THLTreeNodes& nodes) const {
    for (THLTreeNode* node : nodes.All()) {
        const TUsergroupRec* r = Rec(node);
        if (!r || r->nodetype != ntugRightsgroup || r->usergroup_nr == kHLUsergroupAllRights) continue;
        int on = 0;
        for (const auto& child : node->Children) on += Ticked(child->CheckState) ? 1 : 0;
        node->CheckState = on == static_cast<int>(node->Children.size()) ? csCheckedNormal
                           : on > 0                                      ? csMixedNormal
                                                                         : csUncheckedNormal;
    }
    for (THLTreeNode* node : nodes.All())
        if (const TUsergroupRec* r = Rec(node); r && r->nodetype != ntugUserright) Count(*node, ShowRights);
}

std::optional<THLCellStyle> THLUsergroupsList::CellStyle(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TUsergroupRec* r = Rec(&node);
    if (!r || r->nodetype == ntugUserright) return std::nullopt;
    THLCellStyle style;
    style.FontStyle = THLFontStyles{fsBold};
    return style;
}

std::string HLUsergroupsTreeDump(const THLTreeNodes& nodes) {
    std::string out;
    const std::function<void(const THLTreeNode&, int)> walk = [&](const THLTreeNode& parent, int depth) {
        for (const auto& child : parent.Children) {
            const TUsergroupRec* r = Rec(child.get());
            if (!r) continue;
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
