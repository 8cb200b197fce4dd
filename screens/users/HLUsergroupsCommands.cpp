/*
 * Runs the commands of the rights-group tree: it builds the toolbar, the filter menus and the
 * context menu, decides what is enabled and carries out the choice. Commands meet in
 * ExecutePopupmenuCommand, which hands new, edit and delete to ExecuteAction. After a change in
 * the database the tree is reread or the one node adjusted. Ticks in check boxes take another
 * path: BoxesChanged compares the tree with fStates, the snapshot of the last accepted states,
 * writes the differences and puts back boxes whose change failed. The snapshot must therefore be
 * retaken whenever rows or boxes change outside that comparison.
 */
#include "screens/users/HLUsergroupsCommands.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/schema/HLDBRights.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "screens/users/HLWorkgroupsCommands.h"

namespace hl {

namespace {

// The pointer form of any_cast gives null for a record of another type instead of throwing, so one
// null test covers both a missing node and a foreign record.
const TUsergroupRec* Rec(const THLTreeNode* node) {
    return node ? std::any_cast<TUsergroupRec>(&node->Record) : nullptr;
}

// True implies that r is not null; callers rely on this and dereference r after the test without
// another check.
bool IsKind(const TUsergroupRec* r, THLUsergroupNodeType kind) {
    return r && r->nodetype == kind;
}

bool BuiltIn(const TUsergroupRec* r) {
    return r && r->usergroup_nr == kHLUsergroupAllRights;
}

// Filled by position: commands, rights, captions, then the group table, its key column and the
// membership table. Many neighbours share a type, so two swapped entries would still compile and
// act on the wrong command, right or table.
const THLGroupListKind kUsergroupsKind{pmcugNew,
                                       pmcugEdit,
                                       pmcugDelete,
                                       pmcugCollapseAll,
                                       pmcugExpandAll,
                                       pmcugAddUser,
                                       pmcugRemoveUser,
                                       hlrights::NewUsergroup,
                                       hlrights::EditUsergroup,
                                       hlrights::DeleteUsergroup,
                                       "Neue Gruppe",
                                       "Neue Rechtegruppe",
                                       "Umbenennen",
                                       "Mitarb. zu Gruppe hinzuf.",
                                       "Mitarb. aus Gruppe entf.",
                                       "Rechtegruppe",
                                       "Standardrechtegruppe festlegen",
                                       "usergroups",
                                       "usergroup_nr",
                                       "userusergroups"};

} // namespace

THLUsergroupsCommands::THLUsergroupsCommands(TqdHLListCore& core, THLUsergroupsList& list,
                                             std::shared_ptr<const THLDesktopContext> context,
                                             THLUsergroupsCommandServices services)
    : THLGroupListCommands(kUsergroupsKind, core), fList(list), fContext(std::move(context)),
      fServices(std::move(services)) {
    // The rules know commands as plain ints, so both callbacks cast to this list's own command
    // type. Run passes an empty guid, which makes the focused row's group the target.
    fRules.Enabled = [this](int c) { return CheckEnabled(static_cast<TqdHLTreeUsergroupsPopupmenuCommand>(c)); };
    fRules.Run = [this](TqdHLListCore&, const THLListCommand& c, const std::string& data) {
        ExecutePopupmenuCommand(static_cast<TqdHLTreeUsergroupsPopupmenuCommand>(c.Id), "", data);
    };
    // New rows bring their own check states, so the snapshot is taken again before a tick can be
    // compared with it; otherwise reread boxes would look like changes by the user.
    fConnections.push_back(fCore.RowsReplaced.Connect([this] { TakeCheckStates(); }));
    fConnections.push_back(fCore.Checked.Connect([this] { BoxesChanged(); }));
    fConnections.push_back(fCore.UserparamsRead.Connect([this] {
        // The list's own store wins over the user's general one; with neither, nothing is read and
        // the list keeps its filter values.
        if (const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore()) fList.ReadUserparams(*store);
    }));
    fConnections.push_back(fCore.UserparamsWriting.Connect([this] {
        if (TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore()) fList.WriteUserparams(*store);
    }));
}

const THLUserContext& THLUsergroupsCommands::Acting() const {
    return HLContextUser(fContext);
}
bool THLUsergroupsCommands::Has(const char* right) const {
    return HLContextHasRight(fContext, right);
}
THLADConnection* THLUsergroupsCommands::C() const {
    return HLContextConnection(fContext, fCore.Connection);
}
// Looks the node up at each call. Reads and removals change the tree, so a pointer from before one
// of them must not be kept.
const THLTreeNode* THLUsergroupsCommands::Focused() const {
    return fCore.FocusedKey().empty() ? nullptr : fCore.Nodes().Find(fCore.FocusedKey());
}
const TUsergroupRec* THLUsergroupsCommands::FocusedRec() const {
    return Rec(Focused());
}
std::string THLUsergroupsCommands::SelectedUsergroup_Nr() const {
    // Member and right rows carry the number of their group too, so with one of those focused this
    // gives the group it stands under.
    const TUsergroupRec* r = FocusedRec();
    return r ? r->usergroup_nr : std::string();
}

bool THLUsergroupsCommands::CheckEnabled(TqdHLTreeUsergroupsPopupmenuCommand command,
                                         const std::string& guid_nr) const {
    // A given guid replaces only the group number; the row kind and the built-in test still come
    // from the focused row. With a member row focused, pmcugEdit stays off whatever guid is
    // passed.
    const std::string guid = guid_nr.empty() ? SelectedUsergroup_Nr() : guid_nr;
    const TUsergroupRec* r = FocusedRec();
    const bool create = Has(hlrights::NewUsergroup), edit = Has(hlrights::EditUsergroup);
    const bool groupRow = IsKind(r, ntugUsergroup);
    const auto off = [this](TqdHLTreeOption o) { return fCore.HasOption(o); };
    const THLTreeNodes& nodes = fCore.Nodes();
    switch (command) {
    case pmcugNew:
        return (create || edit) && !off(hlopActionDisabledNew) && Writes();
    case pmcugEdit:
        return !off(hlopActionDisabledEdit) && !guid.empty() && Writes() && (create || edit) && groupRow && !BuiltIn(r);
    case pmcugDelete:
        return !off(hlopActionDisabledDelete) && !guid.empty() && Writes() && Has(hlrights::DeleteUsergroup) &&
               groupRow && !BuiltIn(r);
    case pmcugPrint:
        return Has(hlrights::ViewUsergroups) && !nodes.Root().Children.empty();
    case pmcugExpandAll:
        return !nodes.Root().Children.empty() && HLHasExpandableNodes(nodes);
    case pmcugCollapseAll:
        return HLAreNodesExpanded(nodes) && HLHasExpandableNodes(nodes);
    case pmcugAddRight:
        return edit && !guid.empty() && guid != kHLUsergroupAllRights;
    case pmcugRemoveRight:
        return edit && IsKind(r, ntugUserright) && !BuiltIn(r);
    // The built-in group's name, rights and existence are fixed, but its members are not: adding
    // and removing users has no built-in test.
    case pmcugAddUser:
        return edit && !guid.empty();
    case pmcugRemoveUser:
        return edit && IsKind(r, ntugUser);
    case pmcugSetDefault:
    case pmcugChangeDescription:
        return edit && !guid.empty() && groupRow;
    default:
        return true;
    }
}

THLListCommands THLUsergroupsCommands::Table() {
    const auto dropDown = [this](TqdHLTreeUsergroupsPopupmenuCommand c, const char* text, int image, const char* hint,
                                 std::function<bool(const TqdHLListCore&)> visible) {
        THLListCommand d = Command(c, text, image, hint, std::move(visible));
        d.Style = hlcsDropDown;
        d.Run = HLDropDownCommandMenu;
        return d;
    };
    // Evaluated when the toolbar asks, not while the table is built, so a button follows
    // ShowRights, ShowUsers and ReadOnly as they change.
    const auto rights = [this](const TqdHLListCore&) { return fList.ShowRights; };
    const auto members = [this](const TqdHLListCore& core) {
        return fList.ShowUsers && Has(hlrights::EditUsergroup) && !core.ReadOnly;
    };
    THLListCommands t;
    // The category filter is never offered on the toolbar; a host opens its menu with the command.
    THLListCommand categories = dropDown(pmcugFilterCategoryOpenPopupmenu, "Kategorie", 99, "Filter auf Kategorie",
                                         [](const TqdHLListCore&) { return false; });
    categories.Menu = [this](const TqdHLListCore&) { return BuildPopupMenuCategories(); };
    categories.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.FilterRightCategoryId > 0 ? HLGetRightsgroupName(fList.FilterRightCategoryId)
                                               : std::string("< Alle >");
    };
    categories.Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.FilterRightCategoryId > 0 ? 121 : 99;
    };
    t.push_back(categories);
    THLListCommand groups =
        dropDown(pmcugFilterUsergroupOpenPopupmenu, "Rechtegruppe", 169, "Filter auf Rechtegruppe", {});
    groups.Menu = [this](const TqdHLListCore&) { return BuildPopupMenuUsergroups(); };
    groups.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        if (!IsValidGUID(fList.FilterUsergroup_Nr)) return std::string("< Alle Rechtegruppen>");
        THLDBParams p;
        p.Add("g", Variant(fList.FilterUsergroup_Nr));
        return HLDBOpenSQLFieldValue<std::string>(C(), "select groupname from usergroups where usergroup_nr = :g", p,
                                                  std::string(), std::string(), true);
    };
    t.push_back(groups);
    THLListCommand states = dropDown(pmcugFilterOpenPopupmenu, "Anzeigefilter", 35, "Rechte filtern", rights);
    states.Menu = [this](const TqdHLListCore&) { return BuildPopupMenuFilterState(); };
    states.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        return HLUsergroupsFilterStateText(fList.FilterState);
    };
    states.Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.FilterState != hlfsugAll ? 124 : 35;
    };
    t.push_back(states);
    t.push_back(HLCommandSeparator());
    AddSharedButtons(t, members);
    // The commands of the menus and of the hosts only.
    for (int c = pmcugPrint; c <= pmcugRecreateRights; ++c) {
        const auto id = static_cast<TqdHLTreeUsergroupsPopupmenuCommand>(c);
        // These have their buttons already: the filters from the pushes above, the others as
        // shared buttons named in kUsergroupsKind. Without the skip their ids would stand in the
        // table twice. A new id between pmcugPrint and pmcugRecreateRights becomes a menu-only
        // entry by itself.
        if (id == pmcugExpandAll || id == pmcugCollapseAll || id == pmcugFilterUsergroupOpenPopupmenu ||
            id == pmcugFilterOpenPopupmenu || id == pmcugFilterCategoryOpenPopupmenu || id == pmcugAddUser ||
            id == pmcugRemoveUser)
            continue;
        t.push_back(MenuOnly(id));
    }
    return t;
}

THLMenuItems THLUsergroupsCommands::BuildPopupMenuUsergroups() const {
    THLMenuItems items;
    THLMenuItem all =
        HLMenuItem("Alle Anzeigen", pmcugFilterUsergroupAll, std::string(), !IsValidGUID(fList.FilterUsergroup_Nr), 1);
    all.Default = all.Checked;
    items.push_back(all);
    items.push_back(HLMenuSeparator());
    THLADConnection* c = C();
    // Without a connection the menu still offers the entry that clears the filter.
    if (!c) return items;
    try {
        THLADQuery q(c);
        q.SQL = "select usergroup_nr,groupname,isdefault from usergroups where storniert is null order by groupname";
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const std::string nr = q.FieldByName("usergroup_nr").AsString();
            // The default mark comes before the built-in one: a built-in group that is also the
            // default gets 295, not 296.
            const int image = q.FieldByName("isdefault").AsInteger() != 0 ? 295
                              : nr == kHLUsergroupAllRights               ? 296
                                                                          : 169;
            THLMenuItem item = HLMenuItem(q.FieldByName("groupname").AsString(), pmcugFilterUsergroupSet, nr,
                                          nr == fList.FilterUsergroup_Nr, 1, image);
            item.Default = item.Checked;
            items.push_back(item);
        }
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
    if (!fCore.Toolbars.MainCaptions) HLMenuInsertTitle(items, "Filter auf Rechtegruppe");
    return items;
}

THLMenuItems THLUsergroupsCommands::BuildPopupMenuFilterState() const {
    THLMenuItems items;
    const auto state = [this, &items](TqdHLTreeUsergroupsPopupmenuCommand c, TqdHLTreeUsergroupsFilterState s) {
        THLMenuItem item = HLMenuItem(HLUsergroupsFilterStateText(s), c, std::string(), fList.FilterState == s, 1);
        item.Default = item.Checked;
        items.push_back(item);
    };
    state(pmcugFilterShowAll, hlfsugAll);
    items.push_back(HLMenuSeparator());
    state(pmcugFilterAssignedRightsOnly, hlfsugAssignedRightsOnly);
    state(pmcugFilterUnassignedRightsOnly, hlfsugUnassignedRightsOnly);
    items.push_back(HLMenuSeparator());
    state(pmcugFilterAndroidOnly, hlfsugAndroidOnly);
    state(pmcugFilterWebOnly, hlfsugWebOnly);
    // With both modules both filters are offered, with work time alone just its own, and without
    // work time neither, even when project time is on.
    if (fList.Modules.Worktime) {
        if (fList.Modules.Projecttime) state(pmcugFilterProjecttimeOnly, hlfsugProjecttimeOnly);
        state(pmcugFilterWorktimeOnly, hlfsugWorktimeOnly);
    }
    state(pmcugFilterVisibilityRightsOnly, hlfsugVisibilityRightsOnly);
    if (!fCore.Toolbars.MainCaptions) HLMenuInsertTitle(items, "Anzeigefilter");
    return items;
}

THLMenuItems THLUsergroupsCommands::BuildPopupMenuCategories() const {
    THLMenuItems items;
    THLMenuItem all =
        HLMenuItem("Alle Anzeigen", pmcugFilterCategoryAll, std::string(), fList.FilterRightCategoryId <= 0, 1);
    all.Default = all.Checked;
    items.push_back(all);
    items.push_back(HLMenuSeparator());
    std::vector<std::pair<std::string, int>> categories;
    // Category 2 is left out, so 18 entries remain. They are then sorted by name in the user's
    // locale, not by number.
    for (int c = 1; c <= 19; ++c)
        if (c != 2) categories.emplace_back(HLGetRightsgroupName(c), c);
    std::stable_sort(categories.begin(), categories.end(),
                     [](const auto& a, const auto& b) { return HLCompareTextUserLocale(a.first, b.first) < 0; });
    for (const auto& [name, c] : categories) {
        // The number travels as text: category 5 goes out as "5" and pmcugFilterCategorySet turns
        // it back with StrToIntDef.
        THLMenuItem item = HLMenuItem(name, pmcugFilterCategorySet, std::to_string(c), fList.FilterRightCategoryId == c,
                                      1, HLGetRightsgroupImageIndex(c));
        item.Default = item.Checked;
        items.push_back(item);
    }
    if (!fCore.Toolbars.MainCaptions) HLMenuInsertTitle(items, "Filter auf Kategorie");
    return items;
}

std::optional<THLMenuItems> THLUsergroupsCommands::ContextMenu(const TqdHLListCore& core, int) const {
    const TUsergroupRec* r = FocusedRec();
    const bool groupRow = IsKind(r, ntugUsergroup), writes = !core.ReadOnly;
    const bool create = Has(hlrights::NewUsergroup), edit = Has(hlrights::EditUsergroup);
    // Visibility comes from the caller's row kind, rights and options, enabling from CheckEnabled,
    // so an entry can be shown but disabled: with no row focused, the entry for adding users may
    // be visible, yet it has no group to work on.
    const auto item = [this](const char* caption, TqdHLTreeUsergroupsPopupmenuCommand c, int image, bool visible) {
        THLMenuItem i = HLMenuItem(caption, c, std::string(), false, 0, image);
        i.Enabled = CheckEnabled(c);
        i.Visible = visible;
        return i;
    };
    THLMenuItems items;
    THLMenuItem rename = item("Umbenennen", pmcugEdit, 2, groupRow && (create || edit) && writes);
    rename.Default = true;
    items.push_back(rename);
    if (rename.Visible) items.push_back(HLMenuSeparator());
    items.push_back(item("Neue Rechtegruppe", pmcugNew, 0, create && writes));
    items.push_back(item("&Löschen", pmcugDelete, 1, groupRow && Has(hlrights::DeleteUsergroup) && writes));
    items.push_back(HLMenuSeparator());
    items.push_back(
        item("Mitarbeiter zu Rechtegruppe hinzufügen", pmcugAddUser, 53, fList.ShowUsers && edit && writes));
    items.push_back(item("Mitarbeiter aus Rechtegruppe entfernen", pmcugRemoveUser, 54,
                         fList.ShowUsers && edit && writes && IsKind(r, ntugUser)));
    if (fList.ShowRights) {
        items.push_back(HLMenuSeparator());
        items.push_back(item("Recht deaktivieren", pmcugRemoveRight, 54, edit && writes && IsKind(r, ntugUserright)));
        items.push_back(HLMenuSeparator());
        items.push_back(item("Rechte in Datenbank aktualisieren", pmcugRecreateRights, -1, writes));
    }
    items.push_back(HLMenuSeparator());
    items.push_back(item("Duplizieren", pmcugDuplicate, -1, groupRow && create && writes));
    items.push_back(item("Beschreibung ändern", pmcugChangeDescription, -1, groupRow && (create || edit) && writes));
    THLMenuItem def =
        item("Als Standard-Rechtegruppe festlegen", pmcugSetDefault, -1, groupRow && (create || edit) && writes);
    def.Checked = groupRow && r->IsDefault;
    items.push_back(def);
    if (HLHasExpandableNodes(core.Nodes())) {
        items.push_back(HLMenuSeparator());
        items.push_back(item("Alles zuklappen", pmcugCollapseAll, 66, true));
        items.push_back(item("Alles aufklappen", pmcugExpandAll, 67, true));
    }
    // Hidden or omitted blocks can leave separators side by side; this pass reduces them to one.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// The result is sdata, or an empty text when a right or member could not be removed. Success is
// therefore only recognisable when the caller passes a non-empty sdata, as ExecuteAction does with
// "x".
std::string THLUsergroupsCommands::ExecutePopupmenuCommand(TqdHLTreeUsergroupsPopupmenuCommand command,
                                                           const std::string& guid_nr, const std::string& sdata) {
    // Fixed before the command runs, so the final Read gets the group selected at the start even
    // if the command moves the focus.
    std::string guid = guid_nr.empty() ? SelectedUsergroup_Nr() : guid_nr;
    bool reread = false;
    THLADConnection* c = C();
    switch (command) {
    case pmcugNew:
    case pmcugEdit:
    case pmcugDelete:
        ExecuteAction(command == pmcugNew    ? THLListAction::New
                      : command == pmcugEdit ? THLListAction::Edit
                                             : THLListAction::Delete,
                      guid);
        break;
    case pmcugExpandAll:
        fCore.FullExpand();
        break;
    case pmcugCollapseAll:
        fCore.FullCollapse();
        break;
    case pmcugReminderAdd:
        if (const TUsergroupRec* r = FocusedRec()) fServices.Reminder(r->Groupname, r->usergroup_nr, "usergroups");
        break;
    case pmcugFilterOpenPopupmenu:
    case pmcugFilterCategoryOpenPopupmenu:
    case pmcugFilterUsergroupOpenPopupmenu:
        fCore.DropDownRequested(command);
        break;
    case pmcugFilterShowAll:
    case pmcugFilterAssignedRightsOnly:
    case pmcugFilterUnassignedRightsOnly:
    case pmcugFilterAndroidOnly:
    case pmcugFilterVisibilityRightsOnly:
    case pmcugFilterWebOnly:
    case pmcugFilterWorktimeOnly:
    case pmcugFilterProjecttimeOnly:
        // The state is the command's distance from pmcugFilterShowAll: the first gives 0, the next
        // 1. The filter commands and the values of TqdHLTreeUsergroupsFilterState must keep the
        // same order, and an entry added to one needs its match in the other.
        fList.FilterState = static_cast<TqdHLTreeUsergroupsFilterState>(command - pmcugFilterShowAll);
        reread = true;
        break;
    case pmcugFilterCategoryAll:
        fList.FilterRightCategoryId = 0;
        reread = true;
        break;
    case pmcugFilterCategorySet:
        fList.FilterRightCategoryId = StrToIntDef(sdata, 0);
        // The read comes first so that the expansion meets the filtered rows; reread stays false
        // because the tree is already up to date.
        if (fList.FilterRightCategoryId > 0) {
            fCore.Read(guid);
            fCore.FullExpand();
        }
        break;
    case pmcugFilterUsergroupAll:
        fList.FilterUsergroup_Nr.clear();
        reread = true;
        break;
    case pmcugFilterUsergroupSet:
        fList.FilterUsergroup_Nr = sdata;
        if (!sdata.empty()) {
            // Reads with the new group as target, not with guid, since the group focused before
            // may be filtered out.
            fCore.Read(sdata);
            if (!fCore.Nodes().Root().Children.empty())
                fCore.SetNodeExpanded(*fCore.Nodes().Root().Children.front(), true);
        }
        break;
    case pmcugAddRight:
        // Here guid_nr holds the list of right numbers, not a group; GrantRights takes the group
        // from the focused row.
        GrantRights(guid_nr);
        break;
    case pmcugRemoveRight:
        // A refused or failed removal ends here with the empty result and skips the parameter
        // writing and status below.
        if (!RemoveRight()) return std::string();
        break;
    case pmcugRemoveUser:
        if (!RemoveMember()) return std::string();
        break;
    case pmcugAddUser:
        if (c && !guid.empty()) {
            const std::vector<std::string> users = fServices.PickUsers();
            for (const std::string& user : users) THLUsergroupOps(*c, Acting()).AddMember(guid, user);
            if (!users.empty()) fCore.Read(guid);
        }
        break;
    case pmcugDuplicate:
        reread = c && IsKind(FocusedRec(), ntugUsergroup) && !THLUsergroupOps(*c, Acting()).CopyGroup(guid).empty();
        break;
    case pmcugSetDefault:
        reread = SetDefault(guid);
        break;
    case pmcugChangeDescription:
        reread = ChangeDescription(guid);
        break;
    case pmcugRecreateRights:
        // The order matters: no connection means no question, and the rights are rebuilt only
        // after a Yes. A failed rebuild leaves the tree as it is.
        reread = c &&
                 HLShowQuestionEx("Wollen Sie wirklich die Rechte in der Datenbank neu generieren?", "Systemmeldung") &&
                 HLUpdateUserrights(c);
        break;
    default:
        break; // the rights' selection is not offered by this list
    }
    // A changed filter is stored right after its command. Before the list is initialized nothing
    // is written, so start values cannot replace the stored ones.
    if (fCore.IsInitialized()) fCore.WriteUserparams("", 0);
    if (reread) fCore.Read(guid);
    fCore.DisplayStatus();
    return sdata;
}

// Tests rights, options and write access itself, so it holds for calls that did not pass
// CheckEnabled.
bool THLUsergroupsCommands::ExecuteAction(THLListAction action, const std::string& guid_nr) {
    const TUsergroupRec* r = FocusedRec();
    THLADConnection* c = C();
    if (!c) return false;
    switch (action) {
    case THLListAction::New: {
        if (!Has(hlrights::NewUsergroup) || fCore.HasOption(hlopActionDisabledNew) || !Writes()) return false;
        std::string name;
        // A cancelled dialog and a blank name end alike, without a change. Trim serves the test
        // only; the name goes on as typed.
        if (!HLShowInputDialog("Neue Rechtegruppe", "Gruppenname", name, false, 250) || Trim(name).empty())
            return false;
        const std::string nr = THLUsergroupOps(*c, Acting()).NewGroup(name);
        if (nr.empty()) return false;
        fCore.Read(nr);
        return true;
    }
    case THLListAction::Edit:
        if (!Has(hlrights::EditUsergroup) || fCore.HasOption(hlopActionDisabledEdit) || !Writes()) return false;
        // On a member row, edit opens the user rather than the group; afterwards the group is read
        // again to show the changed user.
        if (IsKind(r, ntugUser)) {
            if (!fServices.EditUser(r->user_nr)) return false;
            fCore.Read(r->usergroup_nr);
            return true;
        }
        return IsKind(r, ntugUsergroup) && !BuiltIn(r) && Rename(guid_nr.empty() ? r->usergroup_nr : guid_nr);
    case THLListAction::Delete:
        if (!Has(hlrights::DeleteUsergroup) || fCore.HasOption(hlopActionDisabledDelete) || !Writes() || !r)
            return false;
        if (IsKind(r, ntugUserright)) return RemoveRight();
        // Goes through the command so that parameters and status are brought up to date as well.
        // The "x" makes the outcome recognisable: it comes back on success, an empty text on
        // failure.
        if (IsKind(r, ntugUser)) return !ExecutePopupmenuCommand(pmcugRemoveUser, r->usergroup_nr, "x").empty();
        return IsKind(r, ntugUsergroup) && !BuiltIn(r) && DeleteGroup(r->usergroup_nr);
    }
    return false;
}

bool THLUsergroupsCommands::Rename(const std::string& usergroup_nr) {
    // A group's node key is its usergroup_nr, so the number finds the node directly; a group
    // filtered out of the tree has no node and ends the call.
    const THLTreeNode* node = fCore.Nodes().Find(usergroup_nr);
    if (!node) return false;
    std::string name = Rec(node)->Groupname;
    if (!HLShowInputDialog("Rechtegruppe umbenennen", "Gruppenname", name, false, 250) || Trim(name).empty())
        return false;
    if (THLUsergroupOps(*C(), Acting()).Rename(usergroup_nr, name) != hlugcDone) return false;
    fCore.Read(usergroup_nr);
    return true;
}

bool THLUsergroupsCommands::DeleteGroup(const std::string& usergroup_nr) {
    const THLTreeNode* node = fCore.Nodes().Find(usergroup_nr);
    // The members left are named; the group goes only when that is answered Yes too.
    if (!node || !AskDelete(C(), usergroup_nr, Rec(node)->Groupname, true)) return false;
    // The row leaves the tree only after the database has reported done. The argument can be a
    // reference into this node's record, as from ExecuteAction, so it must not be used once the
    // node is removed.
    if (THLUsergroupOps(*C(), Acting()).DeleteGroup(usergroup_nr) != hlugcDone) return false;
    fCore.RemoveNodeAndFocusNext(*node);
    return true;
}

bool THLUsergroupsCommands::SetDefault(const std::string& usergroup_nr) {
    const THLTreeNode* node = fCore.Nodes().Find(usergroup_nr);
    const TUsergroupRec* r = Rec(node);
    if (!IsKind(r, ntugUsergroup)) return false;
    THLUsergroupOps ops(*C(), Acting());
    // Works as a switch: the present default group loses the mark without a question, another
    // group gets it only after AskDefault.
    if (r->IsDefault) return ops.SetDefault(usergroup_nr, false);
    if (!AskDefault(r->Groupname)) return false;
    return ops.SetDefault(usergroup_nr, true);
}

bool THLUsergroupsCommands::ChangeDescription(const std::string& usergroup_nr) {
    const TUsergroupRec* r = Rec(fCore.Nodes().Find(usergroup_nr));
    return IsKind(r, ntugUsergroup) && THLGroupListCommands::ChangeDescription(C(), usergroup_nr, r->description);
}

bool THLUsergroupsCommands::RemoveRight() {
    const THLTreeNode* node = Focused();
    const TUsergroupRec* r = Rec(node);
    if (!IsKind(r, ntugUserright) || BuiltIn(r)) return false;
    // A copy of its own, because SetRight may change the number it is given; ApplyRight stores the
    // changed value back in the node.
    std::string number = r->usergroupright_nr;
    if (THLUsergroupOps(*C(), Acting()).SetRight(r->usergroup_nr, r->right_nr, false, number) != hlugcDone)
        return false;
    // With check boxes the row stays and only loses its tick; without them the row itself stands
    // for the granted right and is taken out.
    if (fCore.HasOption(hlopCheckboxSupport)) {
        PutBack(*node, csUncheckedNormal);
        Recount();
    } else {
        fCore.RemoveNodeAndFocusNext(*node);
    }
    return true;
}

bool THLUsergroupsCommands::RemoveMember() {
    const THLTreeNode* node = Focused();
    const TUsergroupRec* r = Rec(node);
    if (!IsKind(r, ntugUser) || !Has(hlrights::EditUsergroup) || !Writes() || !C()) return false;
    if (!HLShowQuestionEx(Format("Mitarbeiter \"%s\" wirklich aus der Rechtegruppe entfernen?", r->username),
                          "Mitarbeiter löschen", "{85EA0933-877B-4B57-B2F8-DDF185321E55}"))
        return false;
    if (!THLUsergroupOps(*C(), Acting()).RemoveMember(r->userusergroup_nr)) return false;
    fCore.RemoveNodeAndFocusNext(*node);
    // Removing a row changes the group's members and the set of nodes, so counts and snapshot are
    // renewed together.
    Recount();
    return true;
}

void THLUsergroupsCommands::GrantRights(const std::string& rights) {
    const std::string group = SelectedUsergroup_Nr();
    THLADConnection* c = C();
    if (group.empty() || !c) return;
    // Rights the group already holds are skipped, so none is entered twice. An assignment marked
    // by storniert does not count as held and is granted anew.
    for (const std::string& right : HLUsersSplitNumbers(rights)) {
        THLDBParams p;
        p.Add("g", Variant(group));
        p.Add("r", Variant(right));
        if (HLDBOpenSQLFieldValue<int>(c,
                                       "select count(*) as anzahl from usergrouprights where usergroup_nr = :g and "
                                       "right_nr = :r and storniert is null",
                                       p, std::string(), 0, true) > 0)
            continue;
        std::string number;
        THLUsergroupOps(*c, Acting()).SetRight(group, right, true, number);
    }
    fCore.Read(group);
}

// --- check boxes ----------------------------------------------------------------------------------------------

void THLUsergroupsCommands::TakeCheckStates() {
    fStates.clear();
    for (const THLTreeNode* node : fCore.Nodes().All()) fStates[node->Key] = node->CheckState;
}

bool THLUsergroupsCommands::ApplyRight(const THLTreeNode& node, bool granted) {
    const TUsergroupRec* r = Rec(&node);
    if (BuiltIn(r)) {
        HLShowInfoMessage("Sie können die Rechte der Gruppe \"Alle Rechte\" nicht verändern.");
        return false;
    }
    // The database is written first and the node second, so after a failure the record still holds
    // the old number. The number SetRight leaves is kept in the record, since a later removal
    // passes it in again.
    std::string number = r->usergroupright_nr;
    if (THLUsergroupOps(*C(), Acting()).SetRight(r->usergroup_nr, r->right_nr, granted, number) != hlugcDone)
        return false;
    fCore.ChangeNode(node, [&number](THLTreeNode& n) {
        if (auto* rec = std::any_cast<TUsergroupRec>(&n.Record)) rec->usergroupright_nr = number;
    });
    return true;
}

// Serves the tree of one user's memberships, where a box states whether MasterUser_Nr belongs to
// the group. BoxesChanged has already made sure of a connection and of a user.
void THLUsergroupsCommands::MembershipBoxesChanged() {
    fApplying = true;
    const bool allowed = Has(hlrights::EditUsergroup) && Writes();
    for (const THLTreeNode* node : fCore.Nodes().All()) {
        const auto known = fStates.find(node->Key);
        const TUsergroupRec* r = Rec(node);
        if (known == fStates.end() || known->second == node->CheckState || !IsKind(r, ntugUsergroup)) continue;
        const bool ticked = node->CheckState == csCheckedNormal;
        bool done = false;
        // Without the right or write access done stays false, so each changed box falls back to
        // its old state.
        if (allowed) {
            THLDBParams p;
            p.Add("u", Variant(fList.MasterUser_Nr));
            p.Add("g", Variant(r->usergroup_nr));
            // Unticking does not delete the membership; it sets storniert, which the queries here
            // exclude by "storniert is null".
            done = ticked ? THLUsergroupOps(*C(), Acting()).AddMember(r->usergroup_nr, fList.MasterUser_Nr)
                          : HLDBExecSql(C(),
                                        "update userusergroups set storniert = :now, lastchange = :utcnow where "
                                        "user_nr = :u and usergroup_nr = :g and storniert is null",
                                        p, true);
        }
        if (done)
            fStates[node->Key] = node->CheckState;
        else
            PutBack(*node, known->second);
    }
    fApplying = false;
    if (AfterMembershipChanged) AfterMembershipChanged();
}

// Two modes exclude each other: memberships when ShowRights is off and a user is set, rights when
// ShowRights is on. fApplying keeps boxes set by the handler itself from being taken for the
// user's ticks and handled again.
void THLUsergroupsCommands::BoxesChanged() {
    if (!fApplying && !fList.ShowRights && !fList.MasterUser_Nr.empty() && C()) {
        MembershipBoxesChanged();
        return;
    }
    if (fApplying || !fList.ShowRights || !C()) return;
    fApplying = true;
    std::vector<std::pair<const THLTreeNode*, TqdHLCheckState>> changed;
    // The changes are gathered before any is applied, because applying alters other boxes: a
    // category sets its children, and those must not appear as changes of their own.
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const auto known = fStates.find(node->Key); known != fStates.end() && known->second != node->CheckState)
            changed.emplace_back(node, known->second);
    const bool allowed = Has(hlrights::EditUsergroup) && Writes();
    for (const auto& [node, before] : changed) {
        const TUsergroupRec* r = Rec(node);
        const bool ticked = node->CheckState == csCheckedNormal;
        if (!allowed || (!IsKind(r, ntugUserright) && !IsKind(r, ntugRightsgroup))) {
            PutBack(*node, before);
            continue;
        }
        if (IsKind(r, ntugUserright)) {
            if (ApplyRight(*node, ticked))
                fStates[node->Key] = node->CheckState;
            else
                PutBack(*node, before);
            continue;
        }
        // A category passes its state to its rights; the built-in group's first right ends it with the message.
        fStates[node->Key] = node->CheckState;
        for (const auto& child : node->Children) {
            // Only children that differ are written. With three rights, one of them already
            // granted, ticking the category writes two.
            if (child->CheckState == node->CheckState) continue;
            const TqdHLCheckState was = child->CheckState;
            PutBack(*child, node->CheckState);
            if (!ApplyRight(*child, ticked)) {
                PutBack(*child, was);
                if (BuiltIn(r)) break;
            }
        }
    }
    // Renews the snapshot too, which takes in the children's boxes: the loop above records only
    // the changed categories and single rights in fStates. fApplying is still set, so boxes
    // changed by the recount start no new pass.
    Recount();
    fApplying = false;
}

void THLUsergroupsCommands::Recount() {
    fCore.ChangeValues([this](THLTreeNodes& nodes) { fList.Recount(nodes); });
    TakeCheckStates();
}

// --- drag and drop --------------------------------------------------------------------------------------------

bool THLUsergroupsCommands::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    return IsKind(Rec(&node), ntugUsergroup);
}

bool THLUsergroupsCommands::CanDrop(const TqdHLListCore& core, const std::string& source,
                                    const THLTreeNode& target) const {
    return source == kHLUsersListClass && IsKind(Rec(&target), ntugUsergroup) && Has(hlrights::EditUsergroup) &&
           !core.ReadOnly;
}

bool THLUsergroupsCommands::Drop(const std::string& source, const THLTreeNode& target) {
    THLADConnection* c = C();
    if (!c || !CanDrop(fCore, source, target)) return false;
    // Copied, because target belongs to the tree and may be gone once Read has replaced the rows.
    const std::string group = Rec(&target)->usergroup_nr;
    fCore.SetNodeExpanded(target, true);
    for (const std::string& user : HLUsersSplitNumbers(fServices.DraggedUsers())) {
        THLDBParams p;
        p.Add("g", Variant(group));
        p.Add("u", Variant(user));
        // A user who is already a live member is skipped, while a cancelled membership does not
        // count and he is entered anew. With three dragged users, one of them a member, two are
        // added.
        if (HLDBOpenSQLFieldValue<int>(c,
                                       "select count(*) as anzahl from userusergroups where usergroup_nr = :g and "
                                       "user_nr = :u and storniert is null",
                                       p, std::string(), 0, true) == 0)
            THLUsergroupOps(*c, Acting()).AddMember(group, user);
    }
    fCore.Read(group);
    return true;
}

} // namespace hl
