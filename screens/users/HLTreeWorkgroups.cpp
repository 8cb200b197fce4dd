/*
 * Supplies the list core with the workgroup list and carries out the changes made in it. BuildSQL
 * makes the query from filters, rights and workgroup mode. A read then needs BeginRows, FillNode
 * for each row and EndRows in that order, since they share the counted rows, the "all workgroups"
 * row and the main workgroup of the master user or project. FillNode stores a TWorkgroupRec in
 * each node, and display, sorting, hints and selection work from that record. The remaining
 * methods write memberships, the default mark and deletions to the database.
 */
#include "screens/users/HLTreeWorkgroups.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLFuncsAssignments.h"
#include "screens/users/HLTreeUsersBase.h"
#include "screens/users/HLUsersDB.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"

namespace hl {

namespace {

// The low byte of a TColor is red and the high byte blue, the reverse of the usual web notation.
constexpr TColor kDefaultColor = 0x000080; // maroon
constexpr TColor kMainColor = 0x800000;    // navy

// Binds each value as text. One set may serve several statements, of which each names just some of
// the parameters.
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, Variant(value));
    return p;
}

void AddParams(THLDBParams& to, const THLDBParams& from) {
    for (const THLDBParam& p : from.Items()) to.Add(p.Name, p.Value, p.DataType);
}

// Tells a real number from the forms that mean none: empty, rejected by HLCheckGuidNotEmpty, or
// all zeros.
bool Set(const std::string& nr) {
    return !nr.empty() && HLCheckGuidNotEmpty(nr) && nr != HLAllZeroGuid;
}

} // namespace

// The pointer form of any_cast returns null instead of throwing when the node holds no record or
// one of another type. Callers use this to skip foreign nodes such as the root.
TWorkgroupRec* HLWorkgroupRecOf(THLTreeNode* node) {
    return node ? std::any_cast<TWorkgroupRec>(&node->Record) : nullptr;
}
const TWorkgroupRec* HLWorkgroupRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TWorkgroupRec>(&node->Record) : nullptr;
}

// The key field has to be a column of BuildSQL's select list. The three rights set here are the
// same ones that BuildSQL asks for when it narrows the rows.
THLWorkgroupsList::THLWorkgroupsList(TqdHLListCore& core, std::shared_ptr<const THLDesktopContext> context)
    : fCore(core), fContext(std::move(context)) {
    fCore.Objectname = TranslateBusinessTerms("Arbeitsgruppen");
    fCore.ClassName = "TqdHLTreeWorkgroups";
    fCore.KeyField = "Workgroup_Nr";
    fCore.VisibilityRights.All = hlrights::workgroups::SeeAllWorkgroups;
    fCore.VisibilityRights.Workgroup = hlrights::workgroups::SeeOwnWorkgroups;
    fCore.VisibilityRights.InChargeOfWorkgroupUsers = hlrights::workgroups::LeaderSeesWorkgroups;
}

const THLUserContext& THLWorkgroupsList::User() const {
    return HLContextUser(fContext);
}
bool THLWorkgroupsList::HasRight(const std::string& right) const {
    return HLContextHasRight(fContext, right);
}
// Both the list's own mode and the system settings must have workgroups on; otherwise BuildSQL
// adds no visibility condition.
bool THLWorkgroupsList::WorkgroupsActive() const {
    return WorkgroupMode != hlwmOff && HLWorkgroupsActive(HLContextSystemSettings(fContext));
}
// May be null; the methods that read or write the database test for it first.
THLADConnection* THLWorkgroupsList::C() const {
    return HLContextConnection(fContext, fCore.Connection);
}

// Starts with the workgroups that are not cancelled and narrows them by member, search text,
// visibility and, if given, one number.
THLListSQL THLWorkgroupsList::BuildSQL(const std::string& workgroup_nr) const {
    THLListSQL sql;
    sql.SQL = "select wg.Workgroup_Nr,wg.groupname,wg.isdefault,wg.costcenter, wg.shortcut, wg.incharge_nr,"
              "wg.secondincharge_nr,wg.secondinchargeactive,wg.date_secondinchargeactive_from,"
              "wg.date_secondinchargeactive_till ";
    // Read on demand, so FillNode has to cope with a row that lacks this column.
    if (ColumnsAvailable.Contains(hlcwgDescription)) sql.SQL += ",wg.description";
    sql.SQL += " from workgroups wg  where wg.storniert is null  order by wg.groupname";
    THLDBParams& p = sql.Params;
    // An open fragment: the caller adds the parameter name and the closing bracket. Followed by
    // "wguser) " it ends in "and user_nr = :wguser) ".
    const std::string member = "wg.workgroup_nr in (select workgroup_nr from workgroupusers where storniert is null "
                               "and user_nr = :";
    // A number that is not a valid GUID counts as no filter, so it does not empty the list.
    if (IsValidGUID(FilterUser_Nr)) {
        p.Add("wgfilteruser", Variant(FilterUser_Nr));
        HLSQLAddCondition(sql, member + "wgfilteruser) ");
    }
    if (!FilterText.empty()) {
        p.Add("wgsearch", Variant("%" + FilterText + "%"));
        HLSQLAddCondition(sql, "({fn UCASE(wg.groupname)} like {fn UCASE(:wgsearch)} )");
    }
    const TqdHLVisibilityMode mode = fCore.Visibilitymode();
    if (WorkgroupsActive()) {
        // The missing right weighs more than the mode: a user who may not see all workgroups is
        // narrowed even when the mode asks for all. With multiple workgroups the memberships
        // count, with a single one the main workgroup.
        if (mode == hlvmOwn || mode == hlvmWorkgroup || !HasRight(hlrights::workgroups::SeeAllWorkgroups)) {
            if (WorkgroupMode == hlwmMultiWorkgroup) {
                p.Add("wguser", Variant(User().UserNr));
                HLSQLAddCondition(sql, member + "wguser) ");
            } else if (WorkgroupMode == hlwmSingleworkgroup && !User().MainWorkgroupNr.empty()) {
                p.Add("wgmain", Variant(User().MainWorkgroupNr));
                HLSQLAddCondition(sql, " wg.workgroup_nr = :wgmain ");
            }
        }
        // This is added to the condition above and does not replace it: a leader without the right
        // to see all gets both.
        if (WorkgroupMode == hlwmMultiWorkgroup && mode == hlvmInChargeOfWorkgroup &&
            HasRight(hlrights::workgroups::LeaderSeesWorkgroups)) {
            // The condition must be able to stand after "in", and its parameters have to be taken
            // over with it.
            const THLSQLWorkgroupCondition led = HLBuildSQLWorkgroupsInCharge(User(), User().UserNr, p);
            AddParams(p, led.Params);
            HLSQLAddCondition(sql, " wg.workgroup_nr in " + led.Condition);
        }
    }
    // The other conditions still hold, so a workgroup hidden by a filter or the visibility is not
    // found by its number either.
    if (!workgroup_nr.empty()) {
        p.Add("wgone", Variant(workgroup_nr));
        HLSQLAddCondition(sql, "wg.workgroup_nr = :wgone ");
    }
    return sql;
}

// The order of the table is the column index, and EndRows fills the cell values in the same order.
// Columns that are not available are still added, with their flag off, so that the indexes don't
// shift.
void THLWorkgroupsList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    const struct {
        const char* Caption;
        int Width, Min;
        TqdHLTreeWorkgroupsColumn Bit;
    } table[] = {{"Arbeitsgruppe", 200, 80, hlcwgName},        {"Kürzel", 80, 50, hlcwgShortcut},
                 {"Kostenstelle", 100, 50, hlcwgCostcenter},   {"Leiter", 100, 80, hlcwgIncharge},
                 {"Vertretung", 100, 80, hlcwgSecondInCharge}, {"Beschreibung", 250, 80, hlcwgDescription}};
    // Without this a second call would double the columns.
    columns.clear();
    for (const auto& c : table)
        HLAddColumn(columns, c.Caption, c.Width, c.Min, -1, ColumnsAvailable.Contains(c.Bit), hlcaLeft, 0, "",
                    core.Dpi);
}

// Prepares the state for one read. A master project comes before a master user, and the main
// workgroup of just one of them is looked up, to be compared with each row in FillNode.
void THLWorkgroupsList::BeginRows(TqdHLListCore& core) {
    THLADConnection* c = C();
    fMainOfMasterUser.clear();
    fMainOfMasterProject.clear();
    if (c && !MasterProject_Nr.empty())
        fMainOfMasterProject = HLDBOpenSQLFieldValue<std::string>(
            c, "select created_workgroup_Nr from projects where project_nr = :p and storniert is null",
            Params({{"p", MasterProject_Nr}}), std::string(), std::string(), true);
    else if (c && !MasterUser_Nr.empty())
        fMainOfMasterUser = HLDBOpenSQLFieldValue<std::string>(
            c, "select mainworkgroup_nr from users where user_nr = :u and storniert is null",
            Params({{"u", MasterUser_Nr}}), std::string(), std::string(), true);
    // Unset numbers become empty here, so FillNode can take "not empty" to mean that there is a
    // main workgroup.
    if (!Set(fMainOfMasterProject)) fMainOfMasterProject.clear();
    if (!Set(fMainOfMasterUser)) fMainOfMasterUser.clear();
    fWorkgroupRows = 0;
    // The pointer belongs to the tree of one read and must not carry over into the next.
    fAllRow = nullptr;
    // Left out while a search text is set, so that the list then holds just the hits. It is added
    // before any row and so stands first; EndRows may take it out again.
    if (OptionsExt.Contains(hloewgAddItemAllWorkgroups) && FilterText.empty()) {
        fAllRow = core.ChangingNodes().Root().Add({}, std::string(HLAllZeroGuid));
        TWorkgroupRec rec;
        rec.nodetype = ntwgAllWorkgroups;
        rec.workgroup_nr = std::string(HLAllZeroGuid);
        fAllRow->Kind = ntwgAllWorkgroups;
        fAllRow->Record = rec;
    }
}

// FillNode ignores the node it is handed and puts its own beneath the root. The scratch node
// therefore serves as a throwaway parent, emptied for each row so that nothing piles up.
THLTreeNode* THLWorkgroupsList::ParentOfRow(TqdHLListCore&, THLDataSet&) {
    fScratch.Children.clear();
    return &fScratch;
}

// Turns one row into a record, adds its node beneath the root and then fills in the children.
void THLWorkgroupsList::FillNode(TqdHLListCore& core, THLTreeNode&, THLDataSet& row) {
    THLColumnMap columns(row);
    // A column missing from the query gives an empty text, as happens with the description when it
    // is not available.
    const auto text = [&](const char* name) { return columns.Has(name) ? columns.Text(row, name) : std::string(); };
    TWorkgroupRec rec;
    rec.nodetype = ntwgWorkgroup;
    rec.workgroup_nr = text("Workgroup_Nr");
    rec.Groupname = text("groupname");
    rec.IsDefault = columns.Has("isdefault") && columns.Integer(row, "isdefault") != 0;
    rec.description = text("description");
    rec.costcenter = text("costcenter");
    rec.shortcut = text("shortcut");
    rec.incharge_nr = text("incharge_nr");
    rec.secondincharge_nr = text("secondincharge_nr");
    THLADConnection* c = C();
    // The query delivers just the numbers of leader and deputy; their names are looked up one by
    // one, and only where a number is set.
    if (Set(rec.incharge_nr)) rec.username_incharge = HLGetUsername(User(), rec.incharge_nr, false, false, true, c);
    if (Set(rec.secondincharge_nr))
        rec.username_secondincharge = HLGetUsername(User(), rec.secondincharge_nr, false, false, true, c);
    // With a master project its main workgroup is marked, otherwise that of the master user. With
    // neither, no row is marked.
    rec.IsMainWorkgroup = !fMainOfMasterProject.empty() ? fMainOfMasterProject == rec.workgroup_nr
                          : !fMainOfMasterUser.empty()  ? fMainOfMasterUser == rec.workgroup_nr
                                                        : false;
    THLTreeNode* node = core.ChangingNodes().Root().Add({}, rec.workgroup_nr);
    node->Kind = ntwgWorkgroup;
    // Must come before AddChildren, which reads the record back from the node and uses it without
    // a null test.
    node->Record = rec;
    // EndRows needs the count to decide whether the "all workgroups" row stays.
    ++fWorkgroupRows;
    AddChildren(*node);
}

// Adds one kind of children or sets a check box, never both: the first matching option wins, in
// the order users, projects, project types, check boxes. Grouping by user or project skips that
// kind and lets the next option have its turn.
void THLWorkgroupsList::AddChildren(THLTreeNode& workgroup) {
    THLADConnection* c = C();
    TWorkgroupRec& wg = *HLWorkgroupRecOf(&workgroup);
    if (!c) return;
    const THLDBParams p = Params({{"wg", wg.workgroup_nr}, {"u", MasterUser_Nr}, {"p", MasterProject_Nr}});
    // Runs one statement and hands each row to the callback. A database error is shown and ends
    // this workgroup's children, but the rest of the list still loads; children added up to then
    // stay.
    const auto rows = [&](const std::string& sql, const std::function<void(THLADQuery&)>& each) {
        try {
            THLADQuery q(c);
            q.SQL = sql;
            q.Params = p;
            q.Open();
            for (; !q.Eof(); q.Next()) each(q);
        } catch (const std::exception& e) {
            HLShowErrorMessage(e.what(), "Datenbankfehler");
        }
    };
    // The returned pointer leads into the record stored in the node, so the callbacks can complete
    // it in place. It stays good as long as that record isn't replaced.
    const auto child = [&](THLWorkgroupNodeType kind, const std::string& key) {
        THLTreeNode* node = workgroup.Add({}, key);
        node->Kind = kind;
        TWorkgroupRec rec;
        rec.nodetype = kind;
        rec.workgroup_nr = wg.workgroup_nr;
        node->Record = rec;
        return HLWorkgroupRecOf(node);
    };
    if (OptionsExt.Contains(hloewgShowUsers) && GroupBy != hlgbwgUser) {
        rows(std::string("select u.user_nr, u.firstname,u.lastname, u.persnr, wgu.workgroupuser_nr  ,u.nickname,"
                         "u.title  from users u, workgroupusers wgu  where u.user_nr = wgu.user_nr and "
                         "wgu.workgroup_nr = :wg ") +
                 (FilterActiveUsersOnly ? " and u.active <> 0 " : "") +
                 " and wgu.storniert is null and u.storniert is null order by u.lastname, u.firstname",
             [&](THLADQuery& q) {
                 // The key is the number of the membership, not of the user: the same user can
                 // stand under several workgroups, and the nodes must stay distinct. Projects and
                 // project types follow the same rule.
                 TWorkgroupRec* r = child(ntwgUser, q.FieldByName("workgroupuser_nr").AsString());
                 r->user_nr = q.FieldByName("user_nr").AsString();
                 r->workgroupuser_nr = q.FieldByName("workgroupuser_nr").AsString();
                 r->username = HLBuildUsername(User(), q.FieldByName("firstname").AsString(),
                                               q.FieldByName("lastname").AsString(), q.FieldByName("title").AsString(),
                                               q.FieldByName("nickname").AsString(),
                                               q.FieldByName("persnr").AsInteger(), r->user_nr, false, false);
             });
    } else if (OptionsExt.Contains(hloewgShowProjects) && GroupBy != hlgbwgProject) {
        rows("select p.project_nr, p.projectname,p.projectnumber, wgp.workgroupproject_nr, p.created_workgroup_nr  "
             "from projects p, workgroupprojects wgp  where p.project_nr = wgp.project_nr and wgp.workgroup_nr = :wg "
             " and wgp.storniert is null and p.storniert is null order by p.projectname",
             [&](THLADQuery& q) {
                 TWorkgroupRec* r = child(ntwgProject, q.FieldByName("workgroupproject_nr").AsString());
                 r->project_nr = q.FieldByName("project_nr").AsString();
                 r->workgroupproject_nr = q.FieldByName("workgroupproject_nr").AsString();
                 // Here the mark means that this workgroup is the project's main one, read from
                 // the project's created_workgroup_nr.
                 r->IsMainWorkgroup = q.FieldByName("created_workgroup_nr").AsString() == wg.workgroup_nr;
                 const std::string number = q.FieldByName("projectnumber").AsString();
                 // A project "Umbau" with number "4711" shows as "Umbau [4711]"; without a number
                 // there are no brackets.
                 r->projectname = q.FieldByName("projectname").AsString() + (number.empty() ? "" : " [" + number + "]");
             });
    } else if (OptionsExt.Contains(hloewgShowProjecttypes)) {
        rows(std::string("select pt.typename, pt.projecttype_nr, pt.active as projecttypeactive, pt.icon, "
                         "ptw.workgroupprojecttype_nr   from projecttypes pt, workgroupprojecttypes ptw  where "
                         "pt.projecttype_nr = ptw.projecttype_nr and ptw.workgroup_nr = :wg ") +
                 (FilterActiveProjecttypesOnly ? " and pt.active <> 0 " : "") +
                 " and ptw.storniert is null and pt.storniert is null order by pt.typename",
             [&](THLADQuery& q) {
                 TWorkgroupRec* r = child(ntwgProjecttype, q.FieldByName("workgroupprojecttype_nr").AsString());
                 r->projecttype_nr = q.FieldByName("projecttype_nr").AsString();
                 r->workgroupprojecttype_nr = q.FieldByName("workgroupprojecttype_nr").AsString();
                 r->projecttypename = q.FieldByName("typename").AsString();
                 r->projecttypeactive = q.FieldByName("projecttypeactive").AsInteger() == 1;
                 r->projecttypeicon = r->nodeImageIndex = q.FieldByName("icon").AsInteger();
             });
    } else if (fCore.HasOption(hlopCheckboxSupport)) {
        // Without a master user or project there is nothing to assign to, and the box stays
        // unticked.
        bool ticked = false;
        if (!MasterUser_Nr.empty()) {
            // The membership's number is kept in the record as well as deciding the tick; an empty
            // result means that the user is not a member.
            wg.workgroupuser_nr = HLDBOpenSQLFieldValue<std::string>(
                c,
                "select workgroupuser_nr from workgroupusers where Workgroup_Nr = :wg and user_nr = :u and "
                "storniert is null",
                p, std::string(), std::string(), true);
            ticked = !wg.workgroupuser_nr.empty();
            wg.user_nr = MasterUser_Nr;
        } else if (!MasterProject_Nr.empty()) {
            // Cancelled assignments don't count, which matches ApplyCheck, where unticking cancels
            // the row and keeps it.
            ticked = HLDBOpenSQLFieldValue<int>(c,
                                                "select count(*) from workgroupprojects where Workgroup_Nr = :wg and "
                                                "project_nr = :p and storniert is null",
                                                p, std::string(), 0, true) > 0;
        }
        workgroup.CheckState = ticked ? csCheckedNormal : csUncheckedNormal;
    }
}

// Writes the cell texts from the records. This has to wait until every row is read, because the
// number of workgroups and of children is known only then.
void THLWorkgroupsList::EndRows(TqdHLListCore& core) {
    fScratch.Children.clear();
    THLTreeNodes& nodes = core.ChangingNodes();
    // With one workgroup or none, a row for all of them offers no choice. It goes before the loop
    // below, and the pointer is cleared because its node no longer exists.
    if (fAllRow && fWorkgroupRows <= 1) HLDeleteNodeAndFocusSibling(nodes, fAllRow);
    fAllRow = nullptr;
    for (THLTreeNode* node : nodes.All()) {
        const TWorkgroupRec* r = HLWorkgroupRecOf(node);
        if (!r) continue;
        // Six entries for the six columns of DeclareColumns; child nodes fill just the first.
        node->Values.assign(6, std::string());
        node->StaticTexts.assign(6, std::string());
        switch (r->nodetype) {
        case ntwgWorkgroup: {
            node->Values = {r->Groupname,
                            r->shortcut,
                            r->costcenter.empty() ? " " : r->costcenter,
                            r->username_incharge.empty() ? " " : r->username_incharge,
                            r->username_secondincharge.empty() ? " " : r->username_secondincharge,
                            r->description.empty() ? " " : r->description};
            // The grey text behind the name is either the number of children, such as "/ 3", or
            // the marks, such as "[Hauptarbeitsgruppe] [Standard]" for a workgroup that is both.
            std::string second;
            if (OptionsExt.Contains(hloewgShowUsers) || OptionsExt.Contains(hloewgShowProjecttypes))
                second = "/ " + std::to_string(node->Children.size());
            else {
                if (r->IsMainWorkgroup) second = "[" + TranslateBusinessTerms("Hauptarbeitsgruppe") + "]";
                if (r->IsDefault) second += std::string(second.empty() ? "" : " ") + "[Standard]";
            }
            node->StaticTexts[0] = second;
            break;
        }
        case ntwgUser:
            node->Values[0] = r->username;
            break;
        case ntwgProject:
            node->Values[0] = r->projectname;
            break;
        case ntwgProjecttype:
            node->Values[0] = r->projecttypename;
            break;
        case ntwgAllWorkgroups:
            node->Values[0] = "< " + TranslateBusinessTerms("Alle Arbeitsgruppen") + " >";
            break;
        default:
            break;
        }
    }
}

// Keeps the "all workgroups" row at the top in either sort direction; other pairs are compared by
// their cell values.
int THLWorkgroupsList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TWorkgroupRec* ra = HLWorkgroupRecOf(&a);
    const TWorkgroupRec* rb = HLWorkgroupRecOf(&b);
    if (!ra || !rb) return HLCompareNodeValues(a, b, column);
    const bool allA = ra->nodetype == ntwgAllWorkgroups, allB = rb->nodetype == ntwgAllWorkgroups;
    if (allA != allB) {
        // The result is turned round for a descending sort, to cancel the reversal that such a
        // sort applies. If a is the "all" row, ascending returns -1 and descending 1, and it comes
        // first both times.
        const int first = allA ? -1 : 1;
        return fCore.Header().SortDirection == 1 ? -first : first;
    }
    return HLCompareNodeValues(a, b, column);
}

// Colours apply to workgroup rows alone. The main workgroup is tested after the default one, so a
// workgroup that is both appears in navy.
std::optional<THLCellStyle> THLWorkgroupsList::CellStyle(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TWorkgroupRec* r = HLWorkgroupRecOf(&node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    if (r->nodetype == ntwgAllWorkgroups) style.FontStyle = THLFontStyles{fsBold};
    if (r->nodetype != ntwgWorkgroup) return style;
    if (r->IsDefault) {
        style.FontColor = kDefaultColor;
        style.FontStyle = THLFontStyles{fsBold};
    }
    if (r->IsMainWorkgroup) {
        style.FontColor = kMainColor;
        style.FontStyle = THLFontStyles{fsBold};
    }
    // Where children are listed, the workgroups are bold so that they stand out as headings.
    if (OptionsExt.Contains(hloewgShowUsers) || OptionsExt.Contains(hloewgShowProjecttypes))
        style.FontStyle = THLFontStyles{fsBold};
    return style;
}

// Child nodes carry no description in their record, so their hint is an empty text; a node without
// a record gives no hint at all.
std::optional<std::string> THLWorkgroupsList::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TWorkgroupRec* r = HLWorkgroupRecOf(&node);
    if (!r) return std::nullopt;
    return TruncateText(r->description, 1000);
}

// Everything hangs on the focused row: without one the result is empty, even if other rows are
// selected.
std::string THLWorkgroupsList::SelectedWorkgroup_Nr() const {
    const THLTreeNode* focused = fCore.FocusedKey().empty() ? nullptr : fCore.Nodes().Find(fCore.FocusedKey());
    const TWorkgroupRec* r = HLWorkgroupRecOf(focused);
    if (!r) return std::string();
    // A child node carries the number of its workgroup, so a focused user or project also yields
    // the workgroup above it.
    if (!OptionsExt.Contains(hloewgMultiSelect)) return r->workgroup_nr;
    // With multiple selection the focused workgroup comes first and the others follow in tree
    // order: with B focused and A and C selected too, the result is "B;A;C". Children and the "all
    // workgroups" row are left out.
    std::string out = focused->Selected && r->nodetype == ntwgWorkgroup ? r->workgroup_nr : std::string();
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const TWorkgroupRec* o = HLWorkgroupRecOf(node);
            node != focused && node->Selected && o && o->nodetype == ntwgWorkgroup)
            out += (out.empty() ? "" : ";") + o->workgroup_nr;
    return out;
}

// Taking the mark away touches one workgroup; setting it makes that workgroup the sole default.
bool THLWorkgroupsList::SetDefault(const std::string& workgroup_nr, bool makeDefault) {
    THLADConnection* c = C();
    if (!c || workgroup_nr.empty()) return false;
    const THLDBParams p = Params({{"wg", workgroup_nr}});
    // The test on isdefault leaves lastchange alone when the workgroup was not the default.
    if (!makeDefault)
        return HLDBExecSql(c,
                           "update workgroups set isdefault = 0, lastchange = :utcnow where Workgroup_Nr = :wg and "
                           "isdefault <> 0",
                           p, true);
    // The order matters: the first statement clears the mark everywhere, so run second it would
    // also clear the new one. The transaction keeps a failure from leaving no default at all.
    return HLUsersExecInTransaction(
        *c,
        {"update workgroups set isdefault = 0, lastchange = :utcnow where isdefault <> 0 or isdefault is null",
         "update workgroups set isdefault = 1, lastchange = :utcnow where Workgroup_Nr = :wg"},
        p);
}

// Moves the main mark among a user's memberships: first it is taken from the others, then set on
// the given one, both in one transaction. The change is made in workgroupusers;
// users.mainworkgroup_nr is not written here.
bool THLWorkgroupsList::SetMainWorkgroupUser(const std::string& workgroup_nr, const std::string& workgroupuser_nr,
                                             const std::string& user_nr) {
    THLADConnection* c = C();
    if (!c || workgroup_nr.empty() || workgroupuser_nr.empty()) return false;
    return HLUsersExecInTransaction(
        *c,
        {"update workgroupusers set ismainworkgroup = 0, lastchange = :utcnow where user_nr = :u and "
         "workgroupuser_nr <> :wgu and (ismainworkgroup <> 0 or ismainworkgroup is null)",
         "update workgroupusers set ismainworkgroup = 1, lastchange = :utcnow where Workgroup_Nr = :wg and "
         "workgroupuser_nr = :wgu"},
        Params({{"wg", workgroup_nr}, {"wgu", workgroupuser_nr}, {"u", user_nr}}));
}

// Carries out a tick or untick for the master user or, if there is none, the master project. False
// means that nothing was assigned or removed, for instance because the right is missing.
bool THLWorkgroupsList::ApplyCheck(const std::string& workgroup_nr, bool checked) {
    THLADConnection* c = C();
    if (!c || workgroup_nr.empty()) return false;
    if (!MasterUser_Nr.empty()) {
        if (!HasRight(hlrights::users::AssignUsersToWorkgroups)) {
            HLShowErrorMessage("Sie haben nicht das Recht Mitarbeiter zu Arbeitsgruppen zuzuordnen.", "Rechtesystem");
            return false;
        }
        // Assigning returns a text, and an empty one counts as failure.
        if (checked)
            return !AssignUserToWorkgroup(MasterUser_Nr, workgroup_nr, NotifyUsers, HLContextSystemSettings(fContext),
                                          *c, AssignWorkgroupProjectsToNewUsers)
                        .empty();
        return RemoveUserFromWorkgroup(MasterUser_Nr, workgroup_nr, AssignWorkgroupProjectsToNewUsers,
                                       HLContextSystemSettings(fContext), *c);
    }
    if (MasterProject_Nr.empty()) return false;
    if (!HasRight(hlrights::workgroups::AssignProjectsToWorkgroups)) {
        HLShowErrorMessage("Sie haben nicht das Recht um Projekte einer Arbeitsgruppe zuzuordnen.", "Rechtesystem");
        return false;
    }
    // The new key is needed for the insert alone; the other statements don't name it.
    const THLDBParams p = Params({{"wg", workgroup_nr}, {"p", MasterProject_Nr}, {"key", CreateGUIDString()}});
    if (!checked) {
        // A project's main workgroup must stay assigned to it. The comparison uses the number that
        // BeginRows read, so it reflects the last load of the list.
        if (WorkgroupMode == hlwmMultiWorkgroup && workgroup_nr == fMainOfMasterProject) {
            HLShowInfoMessage("Diese Arbeitsgruppe ist derzeit die Hauptarbeitsgruppe des Projekts und kann nicht "
                              "abgewählt werden.",
                              "Eingabeprüfung");
            return false;
        }
        // The assignment is cancelled, not removed, so a later tick can bring the same row back.
        return HLDBExecSql(c,
                           "update workgroupprojects set storniert = :now, lastchange = :utcnow where project_nr = :p "
                           "and Workgroup_Nr = :wg and storniert is null",
                           p, true);
    }
    // The count deliberately includes cancelled rows. Ticking, unticking and ticking again
    // therefore revives the one row instead of inserting a second for the same pair.
    if (HLDBOpenSQLFieldValue<int>(
            c, "select count(*) from workgroupprojects where project_nr = :p and Workgroup_Nr = :wg", p, std::string(),
            0, true) > 0)
        return HLDBExecSql(c,
                           "update workgroupprojects set storniert = null, lastchange = :utcnow where project_nr = :p "
                           "and Workgroup_Nr = :wg and storniert is not null",
                           p, true);
    return HLDBExecSql(c,
                       "insert into workgroupprojects (workgroupproject_Nr,project_nr,Workgroup_Nr,lastchange) "
                       "values(:key, :p, :wg, :utcnow)",
                       p, true);
}

// Deleting marks the workgroup and its assignments as cancelled and keeps the rows. Users,
// projects and clients that pointed to it get the empty number. It all runs in one transaction, so
// no reference is left to a half-deleted workgroup.
bool THLWorkgroupsList::DeleteByNrInDB(const std::string& workgroup_nr) {
    THLADConnection* c = C();
    if (!c || workgroup_nr.empty()) return false;
    return HLUsersExecInTransaction(
        *c,
        {"update workgroupusers set storniert = :now, lastchange = :utcnow where storniert is null and Workgroup_Nr "
         "= :wg",
         "update workgroupprojects set storniert = :now, lastchange = :utcnow where storniert is null and "
         "Workgroup_Nr = :wg",
         "update users set mainworkgroup_nr = :none, LastChange = :utcnow where mainworkgroup_nr = :wg and storniert "
         "is null",
         "update projects set created_workgroup_nr = :none, LastChange = :utcnow, LastChangeBy_Nr = :hluser_nr  "
         "where created_workgroup_nr = :wg and storniert is null",
         "update clients set created_workgroup_nr = :none, LastChange = :utcnow where created_workgroup_nr = :wg and "
         "storniert is null",
         "update workgroups set storniert = :now , LastChange = :utcnow , storniertvon_nr = :hluser_nr where "
         "Workgroup_Nr = :wg and storniert is null"},
        Params({{"wg", workgroup_nr}, {"none", std::string(HLEmptyGuid)}}));
}

// Writes the tree as text, one line per node with two spaces per level: kind letter, first cell,
// "[x]" if ticked, then the static text. A ticked default workgroup "Einkauf" gives "W Einkauf [x]
// [Standard]".
std::string HLWorkgroupsTreeDump(const THLTreeNodes& nodes) {
    std::string out;
    const std::function<void(const THLTreeNode&, int)> walk = [&](const THLTreeNode& parent, int depth) {
        for (const auto& child : parent.Children) {
            const TWorkgroupRec* r = HLWorkgroupRecOf(child.get());
            // Skips the node together with everything beneath it.
            if (!r) continue;
            // Read by the ordinal of the node type, so the letters must follow the order of that
            // enum and a new type needs its own letter.
            static const char kinds[] = {'W', 'U', 'P', 'C', 'A', 'T'};
            out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + kinds[r->nodetype] + " " + child->Value(0) +
                   (child->CheckState == csCheckedNormal ? " [x]" : "") +
                   (child->StaticText(0).empty() ? "" : " " + child->StaticText(0)) + "\n";
            walk(*child, depth + 1);
        }
    };
    walk(nodes.Root(), 0);
    return out;
}

} // namespace hl
