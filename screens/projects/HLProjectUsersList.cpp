/*
 * Supplies the list core with a project's user assignments and answers its questions about them:
 * columns, statement, nodes, cell styles, sort order and in-place edits. The constructor registers
 * the object as the core's definition, and the destructor withdraws it. During a read, BeginRows
 * clears the group state, ParentOfRow picks or makes the project row, FillNode stores a
 * THLUserProjectRow in the node, and EndRows drops the group pointer again. Selection, styling,
 * comparing and editing later reach that record through RowOf. Filter is the shared state: the
 * saved user parameters set its grouping and state, and BuildSQL turns it into the statement.
 */
#include "screens/projects/HLProjectUsersList.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsFieldSetters.h"
#include "model/prices/HLPrices.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

struct TColumn {
    const char* Caption;
    int Width, Min, Max;
    THLColumnAlignment Align;
    bool Default; // offered and shown until the user says otherwise
};
// By TqdHLTreeUserProjectsColumn (pixels before scaling; -1: no upper limit).
constexpr TColumn kColumns[] = {
    {"Pers.Nr.", 75, 50, 100, hlcaLeft, true},          {"Nachname", 120, 50, -1, hlcaLeft, true},
    {"Vorname", 100, 50, -1, hlcaLeft, true},           {"Titel", 50, 30, -1, hlcaLeft, true},
    {"Kurzname", 60, 30, -1, hlcaLeft, true},           {"Preisgruppe", 100, 30, -1, hlcaLeft, true},
    {"Zeit benötigt", 100, 40, 120, hlcaRight, true},   {"Zeit geschätzt", 100, 40, 120, hlcaRight, true},
    {"Fortschritt", 80, 40, 120, hlcaRight, true},      {"Arbeitsstunden/Tag", 130, 50, -1, hlcaRight, false},
    {"Planstunden/Tag", 120, 50, -1, hlcaRight, false}, {"Arbeitstage/Woche", 120, 50, -1, hlcaRight, false},
    {"E-Mail", 200, 50, -1, hlcaLeft, false},           {"Hauptarbeitsgruppe", 150, 50, -1, hlcaLeft, false},
};
// An entry's place in kColumns must equal its TqdHLTreeUserProjectsColumn value: DeclareColumns
// adds the columns in array order and FillTexts casts the same index to that enum.
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

// The pointer form of any_cast yields null instead of throwing, so a null node, a group row and a
// foreign record all end as null. The result points into the node's Record and is invalid once
// that record is replaced.
const THLUserProjectRow* RowOf(const THLTreeNode* node) {
    return node && node->Kind == ntupUserProject ? std::any_cast<THLUserProjectRow>(&node->Record) : nullptr;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ";") + item;
    return out;
}

// Without a ";" find gives npos and substr takes the whole text: "12;15" gives "12", "12" stays
// "12", and empty stays empty.
std::string FirstOf(const std::string& list) {
    return list.substr(0, list.find(';'));
}

int Compare(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

THLProjectUsersList::THLProjectUsersList(TqdHLListCore& core, THLProjectUsersListEnv env)
    : fCore(core), fEnv(std::move(env)) {
    fCore.SetDefinition(this);
    fCore.Objectname = "Mitarbeiter";
    fCore.ClassName = "TqdHLTreeUserProjects";
    // A connection the core already has is kept. The name lookups and edits below use
    // fEnv.Connection in either case.
    if (!fCore.Connection) fCore.Connection = fEnv.Connection;
    fCore.VisibilityRights = HLVisibilityRightsOfObjectType(hlotUser);
    fCore.SetVisibilitymode(hlvmAll);
    fCore.Commands = Table();
    fCore.VisibleButtons[pmcupEdit] = false; // offered in the toolbar's configuration, hidden at first
    // The grouping and the state filter beside the core's settings.
    fEvents += fCore.UserparamsRead.Connect([this] {
        // The core's own store goes before the general one; with neither, Filter keeps its present
        // values.
        if (const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore()) {
            // Stored numbers are mapped to known values, so an unknown grouping reads as none and
            // an unknown state, below, as all.
            Filter.GroupBy =
                store->ReadInteger(fCore.Section(), "GroupBy", 0) == hlgbupProject ? hlgbupProject : hlgbupNone;
            const std::int64_t state = store->ReadInteger(fCore.Section(), "FilterState", hlfsupAll);
            Filter.State = state == hlfsupActive ? hlfsupActive : state == hlfsupInactive ? hlfsupInactive : hlfsupAll;
        }
    });
    fEvents += fCore.UserparamsWriting.Connect([this] {
        if (TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore()) {
            store->WriteString(fCore.Section(), "GroupBy", std::to_string(Filter.GroupBy));
            store->WriteString(fCore.Section(), "FilterState", std::to_string(Filter.State));
        }
    });
}

THLProjectUsersList::~THLProjectUsersList() {
    // Another definition may have been set since; only our own registration is withdrawn.
    if (fCore.Definition() == this) fCore.SetDefinition(nullptr);
}

// Without a user every right is denied, which also disables the two time columns in
// DeclareColumns.
bool THLProjectUsersList::Right(const char* right) const {
    return fEnv.User && HLUserHasRightByRules(*fEnv.User, right);
}

bool THLProjectUsersList::Writes() const {
    return !fCore.ReadOnly && !fEnv.Anonymise;
}

// --- rows ---------------------------------------------------------------------------------------------------------

const THLUserProjectRow* THLProjectUsersList::FindByNr(const std::string& userNr) const {
    // An empty number must not match a row whose own user_nr is empty.
    if (userNr.empty()) return nullptr;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const THLUserProjectRow* row = RowOf(node); row && row->user_nr == userNr) return row;
    return nullptr;
}

const THLUserProjectRow* THLProjectUsersList::SelectedData() const {
    // Null also when the focus is on a project's group row.
    return fCore.FocusedKey().empty() ? nullptr : RowOf(fCore.Nodes().Find(fCore.FocusedKey()));
}

// The focused row comes first so that the first number is the user a single-user command means:
// with rows 5, 7 and 9 selected and the focus on 7, the result is 7, 5, 9. Numbers are collected
// per row and not made unique.
std::vector<std::string> THLProjectUsersList::SelectedNumbers() const {
    std::vector<std::string> numbers;
    const THLTreeNode* focused = fCore.FocusedKey().empty() ? nullptr : fCore.Nodes().Find(fCore.FocusedKey());
    const THLUserProjectRow* row = RowOf(focused);
    // In single selection the focus alone decides, whether or not the row is marked Selected.
    if (!MultiSelect) {
        if (row) numbers.push_back(row->user_nr);
        return numbers;
    }
    // With multiple selection a focused but unselected row is left out.
    if (row && focused->Selected) numbers.push_back(row->user_nr);
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const THLUserProjectRow* r = RowOf(node); r && node != focused && node->Selected)
            numbers.push_back(r->user_nr);
    return numbers;
}

std::string THLProjectUsersList::SelectedUser_Nr() const {
    return Joined(SelectedNumbers());
}

bool THLProjectUsersList::SetSelectedUser_Nr(const std::string& userNr) {
    // Only the first number of a list is used, "7;5" selecting 7. The lookup goes by node key,
    // which FillNode sets to the user number; RowOf then rejects a group row, whose key is a
    // project name.
    const std::string first = FirstOf(userNr);
    const THLTreeNode* node = first.empty() ? nullptr : fCore.Nodes().Find(first);
    if (!RowOf(node)) return false;
    // Cleared only once the row is known to exist, so a failed call leaves selection and focus as
    // they were.
    fCore.ClearSelection(true);
    fCore.SetNodeState(*node, true, true);
    fCore.SetFocusedKey(first);
    fCore.ExpandParents(node);
    return true;
}

// Counts rows marked Selected whatever MultiSelect says, so in single selection it can be 0 while
// SelectedNumbers still returns the focused user.
int THLProjectUsersList::SelectedUsersCount() const {
    int n = 0;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Selected && RowOf(node)) ++n;
    return n;
}

int THLProjectUsersList::Count() const {
    int n = 0;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (const THLUserProjectRow* r = RowOf(node); r && !(fEnv.User && HLIsAdminUser(*fEnv.User, r->user_nr))) ++n;
    return n;
}

void THLProjectUsersList::Reread(const std::string& userNr) {
    // The fallback is worked out before the read starts, from the selection as it still stands.
    fCore.Read(userNr.empty() ? FirstOf(SelectedUser_Nr()) : userNr);
    // Has to follow the read, because the row is looked up among the nodes now present; a user no
    // longer listed changes nothing.
    if (!userNr.empty()) SetSelectedUser_Nr(userNr);
}

// --- the definition -------------------------------------------------------------------------------------------

void THLProjectUsersList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    for (int c = 0; c < kColumnCount; ++c) {
        const TColumn& col = kColumns[c];
        HLAddColumn(columns, col.Caption, col.Width, col.Min, col.Max, col.Default, col.Align, 0, std::string(),
                    core.Dpi);
    }
    // The columns the modules or the rights keep away are offered disabled.
    columns[hlcolupMainWorkgroup].Allowed = fEnv.WorkgroupsActive;
    columns[hlcolupPricegroup].Allowed = fEnv.PricetablesAllowed;
    columns[hlcolupMinutesEstimated].Allowed = Right(hlrights::ViewEstimates);
    columns[hlcolupMinutesNeeded].Allowed = Right(hlrights::ViewTeamTotals);
}

THLListSQL THLProjectUsersList::BuildSQL(const TqdHLListCore& core) {
    // Works on a copy, so the core's sorting and visibility never get into Filter.
    THLProjectUsersQuery q = Filter;
    q.Mode = core.Visibilitymode() == hlvmNotInitialized ? hlvmAll : core.Visibilitymode();
    // Without a sort column in the core, the query keeps the sorting that Filter carries.
    if (core.HasSortColumn()) {
        q.SortColumn = core.Header().SortColumn;
        q.SortDescending = core.Header().SortDirection == 1;
    }
    THLListSQL sql;
    // Without a user or system settings the statement stays empty.
    if (fEnv.User && fEnv.Sys) sql.SQL = HLProjectUsersSQL(*fEnv.User, q, fEnv.WorkgroupsActive, *fEnv.Sys, sql.Params);
    return sql;
}

void THLProjectUsersList::BeginRows(TqdHLListCore&) {
    fGroup.clear();
    fGroupNode = nullptr;
}

// A project's group row whenever the project differs from the previous row's (the statement orders by it); the
// group row's key is the project's name, which keeps its expansion.
THLTreeNode* THLProjectUsersList::ParentOfRow(TqdHLListCore& core, THLDataSet& row) {
    // Ungrouped rows get no parent from here.
    if (Filter.GroupBy != hlgbupProject) return nullptr;
    THLDBField& field = row.FieldByName("projectname");
    const std::string name = field.IsNull() ? std::string() : field.AsString();
    // The null check makes a group row for the first record even if its project name is empty and
    // so equals the cleared fGroup. Rows of projects A, A, B give two group rows; in the order A,
    // B, A there would be a second one with the key "A", hence the need for ordered rows.
    if (!fGroupNode || name != fGroup) {
        fGroup = name;
        fGroupNode = core.ChangingNodes().Root().Add({name}, name);
        fGroupNode->Kind = ntupProject;
        fGroupNode->FontStyle.Include(fsBold);
    }
    return fGroupNode;
}

// Rebuilds the cell texts from the record, so it must run after each change of Record, as FillNode
// and SetCellText do. Group rows are left alone and keep their single text.
void THLProjectUsersList::FillTexts(THLTreeNode& node) const {
    const THLUserProjectRow* row = RowOf(&node);
    if (!row) return;
    node.Values.resize(kColumnCount);
    for (int c = 0; c < kColumnCount; ++c)
        node.Values[c] = HLProjectUsersCellText(*row, static_cast<TqdHLTreeUserProjectsColumn>(c),
                                                row->MainWorkgroupname, row->pricegroupname);
}

void THLProjectUsersList::FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& data) {
    THLUserProjectRow row = HLReadProjectUserRow(data);
    if (!row.MainWorkgroup_Nr.empty())
        row.MainWorkgroupname =
            fEnv.WorkgroupsActive ? HLReadWorkgroupname(row.MainWorkgroup_Nr, fEnv.Connection) : std::string();
    if (!row.pricegroup_nr.empty() && fEnv.Connection)
        row.pricegroupname = HLGetPricegroupname(row.pricegroup_nr, false, *fEnv.Connection);
    // The user's own row keeps its real name; with no user set, all rows are anonymised.
    if (fEnv.Anonymise && !(fEnv.User && row.user_nr == fEnv.User->UserNr)) {
        // The remainder gives 0 to 25. It depends on the number alone, so a user gets the same
        // letter for both names and on every read in a run, though several users can share one.
        const int letter = static_cast<int>(std::hash<std::string>{}(row.user_nr) % 26);
        row.firstname = HLGetAnonymousUsername("Vorname", letter);
        row.lastname = HLGetAnonymousUsername("Nachname", letter);
    }
    node.Key = row.user_nr;
    node.Kind = ntupUserProject;
    if (core.HasOption(hlopCheckboxSupport))
        node.CheckState =
            std::find(Filter.FilterGuids.begin(), Filter.FilterGuids.end(), row.user_nr) != Filter.FilterGuids.end()
                ? csCheckedNormal
                : csUncheckedNormal;
    // The move empties row, so the key and the check state are taken from it first; FillTexts
    // reads the stored record and therefore comes after.
    node.Record = std::move(row);
    FillTexts(node);
}

void THLProjectUsersList::EndRows(TqdHLListCore& core) {
    fGroupNode = nullptr;
    // fRestored limits this to the first read, so later reads do not bring the stored expansion
    // back over what the user has since opened or closed.
    if (!fRestored) core.RestoreExpansionState();
    fRestored = true;
}

std::optional<THLCellStyle> THLProjectUsersList::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                           int column) const {
    THLCellStyle style;
    if (node.Kind == ntupProject) {
        style.FontColor = 0x800000;
        style.FontStyle = THLFontStyles{fsBold};
        return style;
    }
    const THLUserProjectRow* row = RowOf(&node);
    if (!row) return std::nullopt;
    // Inactive users and built-in administrators share one font colour, with a second shade for
    // selected rows.
    if (!row->Active || (fEnv.User && HLIsAdminUser(*fEnv.User, row->user_nr)))
        style.FontColor = node.Selected ? 0x808080 : 0xC0C0C0;
    // Set after the inactive colour and so wins over it in this one column.
    if (column == hlcolupMainWorkgroup && fEnv.WorkgroupsActive && row->MainWorkgroupname.empty())
        style.FontColor = 0x0000FF;
    if (node.CheckState == csCheckedNormal) style.Blend(0xF1E1E1, 145);
    style.DropDown =
        column == hlcolupPricegroup && node.Focused && !core.ReadOnly && core.HasOption(hlopCreatePopupmenu);
    return style;
}

int THLProjectUsersList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const THLUserProjectRow* x = RowOf(&a);
    const THLUserProjectRow* y = RowOf(&b);
    // Group rows carry no record, so a pair containing one is compared by its cell values.
    if (!x || !y) return HLCompareNodeValues(a, b, column);
    switch (column) {
    case hlcolupLastname:
        return HLCompareTextUserLocale(x->lastname, y->lastname);
    case hlcolupFirstname:
        return HLCompareTextUserLocale(x->firstname, y->firstname);
    case hlcolupPricegroup:
        return HLCompareTextUserLocale(x->pricegroupname, y->pricegroupname);
    case hlcolupMinutesNeeded:
        return Compare(x->minutesneeded, y->minutesneeded);
    case hlcolupMinutesEstimated:
        return Compare(x->minutesestimated, y->minutesestimated);
    case hlcolupProgress:
        return Compare(x->progress, y->progress);
    // values closer than half an hour (or day) compare equal
    case hlcolupHoursPerDay:
        // 8.0 against 7.6 differs by 0.4, which rounds to 0 and counts as equal; against 7.5 the
        // 0.5 rounds to 1 and 8.0 sorts as greater.
        return Compare(std::round(x->HoursPerDay - y->HoursPerDay), 0);
    case hlcolupPlannedHoursPerDay:
        return Compare(std::round(x->PlannedHoursPerDay - y->PlannedHoursPerDay), 0);
    case hlcolupDaysPerWeek:
        return Compare(std::round(x->DaysPerWeek - y->DaysPerWeek), 0);
    case hlcolupEmail:
        return HLCompareTextUserLocale(x->email, y->email);
    case hlcolupMainWorkgroup:
        return HLCompareTextUserLocale(x->MainWorkgroupname, y->MainWorkgroupname);
    // Columns without a case of their own, such as title and short name, are ordered by personnel
    // number.
    default:
        return Compare(x->persnr, y->persnr);
    }
}

bool THLProjectUsersList::HasFilter() const {
    // Project, text, personnel number and state count as filters; grouping, sorting and
    // FilterGuids do not.
    return !Filter.Text.empty() || Filter.Persnr > 0 || Filter.State != hlfsupAll || !Filter.ProjectNr.empty();
}

// --- editing --------------------------------------------------------------------------------------------------------

int THLProjectUsersList::EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const {
    // The connection is required because SetCellText dereferences it unchecked.
    if (!RowOf(&node) || core.ReadOnly || fEnv.Anonymise || !fEnv.Connection) return -1;
    // -1 means not editable. fCurrentColumn starts at -1, so nothing can be edited until
    // SetCurrentColumn names one of these two columns.
    return fCurrentColumn == hlcolupMinutesEstimated || fCurrentColumn == hlcolupProgress ? fCurrentColumn : -1;
}

bool THLProjectUsersList::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    const THLUserProjectRow* current = RowOf(&node);
    if (!current) return false;
    // The edit works on a copy, so a refused input leaves the node's record as it was.
    THLUserProjectRow row = *current;
    // Any column other than the estimate is handled as progress, which relies on EditColumn having
    // let only these two through.
    const bool ok = column == hlcolupMinutesEstimated
                        ? HLProjectUsersEditEstimate(*fEnv.Connection, row, text, fInputMessage)
                        : HLProjectUsersEditProgress(*fEnv.Connection, row, text, fInputMessage);
    if (!fInputMessage.empty()) HLShowInfoMessageOnForm(fEnv.Owner, fInputMessage);
    // Record and texts are replaced together inside ChangeNode, so the cells match the new values.
    // The old record's contents are gone afterwards, and current must not be used past this point.
    if (ok)
        fCore.ChangeNode(node, [&](THLTreeNode& n) {
            n.Record = row;
            FillTexts(n);
        });
    fCore.DisplayStatus();
    return ok;
}

} // namespace hl
