/*
 * Shows the absence types flat or grouped by category and lets the user edit them in the cells.
 * The list part builds the query, turns each row into a node and styles it; the kit part decides
 * which commands and cells are open and writes changes to the table. Both meet in the record
 * stored in the node: cell texts are derived from it, after a read as after an edit. Column
 * numbers 0 to 6 are fixed by the declared order and used as bare numbers in texts, styles and
 * editing, so moving a column means changing all of these.
 */
#include "screens/worktimemaster/HLWTAbsencetypeList.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsText.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/HLWTMasterTexts.h"
#include "screens/worktimemaster/HLWTOrgLists.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "worktime/records/WTDefaultData.h"

#include <random>

namespace hl {

namespace r = hlrights;

namespace {

// Both the group key for rows whose category is NULL and the caption for a category number that
// has no name.
const char* const kWithoutCategory = "< ohne Kategorie >";
constexpr TColor kSilver = 0xC0C0C0, kGrey = 0x808080;

} // namespace

// Category rows carry the same record type as absence types, so callers check the result for null
// and then its Nodetype.
const TWTAbsencetypeRec* HLAbsencetypeRecOf(const THLTreeNode* node) {
    return HLWTRecOf<TWTAbsencetypeRec>(node);
}

THLWTListDescriptor HLWTAbsencetypesDescriptor() {
    THLWTListDescriptor d;
    d.ItemType = hlitAbsencetype;
    d.ObjectName = "Abwesenheitsart";
    d.Article = "die";
    d.ObjectNamePlural = "Abwesenheitsarten";
    d.NewMenuCaption = "&Neue Abwesenheitsart";
    d.RightView = r::ViewAbsencetypes;
    d.RightCreate = r::NewAbsencetype;
    d.RightEdit = r::EditAbsencetype;
    d.RightDelete = r::DeleteAbsencetype;
    // Positional: each place stands for a certain command, so the order must be kept.
    d.Ids = {pmcabtNew,       pmcabtEdit,        pmcabtDelete,
             pmcabtPrint,     pmcabtRefresh,     -1,
             pmcabtExpandAll, pmcabtCollapseAll, pmcabtGroupByOpenPopupmenu};
    d.Groupings = {{pmcabtGroupByNone, wtgbabtNone, "&Keine"},
                   {pmcabtGroupByCategory, wtgbabtCategory, "Kategorie", HLWTGroupingAlwaysOffered, true}};
    // Category rows are left out, as they only group and have no row in the table.
    d.RecordKinds = {ntabtAbsencetype};
    d.EditInMenu = false; // the toolbar and the double click open a type
    d.PrintViewsMenu = true;
    d.ExpandAllBelow = 2;
    return d;
}

THLWTAbsencetypesList::THLWTAbsencetypesList(TqdHLListCore& core) : fCore(core) {
    fCore.Objectname = "Abwesenheitsarten";
    fCore.ClassName = "TqdWTTreeAbsencetypes";
    // The alias used in BuildSQL; FillNode puts the same column into the node's key.
    fCore.KeyField = "absencetype_nr";
    fCore.SetTreeGUID("{25537918-2776-4894-993F-78EDC90876F1}");
    // The core is handed a pointer to this object, so the object must not be moved or destroyed
    // while the core still uses it.
    fCore.SetDefinition(this);
}

std::string THLWTAbsencetypesList::GetSQLSortOrder() const {
    // With grouping on, the category leads, so the rows of one category arrive together and the
    // name decides within it. Without grouping the first part is empty and the name alone counts.
    return AddOrderByField(GroupBy() == wtgbabtCategory ? "abt.category" : "", "abt.Absencetypename",
                           fCore.Header().SortDirection);
}

THLListSQL THLWTAbsencetypesList::BuildSQL(const std::string& absencetype_nr) const {
    THLListSQL sql;
    // Rows with storniert set count as deleted and stay out, as does the row with the empty key.
    sql.SQL = SQLSetOrderBy("select abt.Absencetype_Nr as absencetype_nr, abt.Absencetypename as absencetypename, "
                            "abt.shortcut, abt.color, abt.comment, abt.active, abt.halfday, abt.category  from "
                            "absencetypes abt  where abt.storniert is null and abt.Absencetype_Nr <> :emptyguid ",
                            GetSQLSortOrder());
    HLWTAddContains(sql, "abt.Absencetypename", "abtname", FilterAbsencetypename);
    HLWTAddBoundCondition(sql, "abt.Absencetype_Nr = :abtone ", "abtone", absencetype_nr);
    return sql;
}

// The order here gives the column numbers: 0 is the name, 3 the color, 6 the comment. SetTexts
// must fill its values in the same order.
void THLWTAbsencetypesList::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    HLWTDeclareColumns(core, columns,
                       {{"Bezeichnung", 150, 50, 300},
                        {"Kürzel", 50, 40, -1},
                        {"Aktiv", 40, 40, -1},
                        {"Farbe", 50, 40, 50},
                        {"Halber Tag", 80, 40, -1},
                        {"Kategorie", 100, 40, -1},
                        {"Kommentar", 200, 40, -1}});
}

// Finds or creates the category row above a type; null when the list is not grouped. A row with
// category 2 gets the group key "2", a row with NULL the key "< ohne Kategorie >" and the number
// 0.
THLTreeNode* THLWTAbsencetypesList::ParentOfRow(TqdHLListCore& core, THLDataSet& row) {
    if (GroupBy() != wtgbabtCategory) return nullptr;
    THLColumnMap columns(row);
    const bool none = columns.Field(row, "category").IsNull();
    const int category = none ? 0 : columns.Integer(row, "category");
    const std::string key = none ? std::string(kWithoutCategory) : std::to_string(category);
    std::string caption = GetAbsencetypeCategoryName(category);
    if (caption.empty()) caption = kWithoutCategory;
    THLTreeNode* group = HLWTGroupNode(core.ChangingNodes(), HLWTGroupKey(key), caption, ntabtCategory);
    // Only the first row of a category fills the group's record; later rows find it filled and
    // just return the node.
    if (!group->Record.has_value()) {
        TWTAbsencetypeRec rec;
        rec.Nodetype = ntabtCategory;
        rec.category = static_cast<TWTAbsencetypeCategory>(category);
        rec.groupby = key;
        rec.groupbytext = caption;
        rec.nodeimageindex = -1;
        group->Record = rec;
    }
    return group;
}

// The record must be in the node before SetTexts runs, because the texts are read back from it.
void THLWTAbsencetypesList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    THLColumnMap columns(row);
    TWTAbsencetypeRec rec;
    rec.Nodetype = ntabtAbsencetype;
    rec.absencetype_nr = columns.Text(row, "absencetype_nr");
    rec.absencetypename = columns.Text(row, "absencetypename");
    rec.shortcut = columns.Text(row, "shortcut");
    rec.comment = rec.nodecomment = columns.Text(row, "comment");
    rec.color = static_cast<std::uint32_t>(columns.Integer(row, "color"));
    // Only 1 means yes; every other number counts as no.
    rec.active = columns.Integer(row, "active") == 1;
    rec.halfday = columns.Integer(row, "halfday") == 1;
    rec.category = static_cast<TWTAbsencetypeCategory>(columns.Integer(row, "category"));
    node.Key = rec.absencetype_nr;
    node.Kind = ntabtAbsencetype;
    node.Record = rec;
    SetTexts(node);
}

// Runs after a read and, through Accept, after an edit, so both show a record the same way.
// Category rows are passed over; EndRows gives them their text.
void THLWTAbsencetypesList::SetTexts(THLTreeNode& node) {
    const TWTAbsencetypeRec* r = HLAbsencetypeRecOf(&node);
    if (!r || r->Nodetype != ntabtAbsencetype) return;
    // One value per column. The color column gets a blank, as CellStyle shows the color as its
    // background.
    node.Values = {HLWTBlank(r->absencetypename),
                   HLWTBlank(r->shortcut),
                   r->active ? "Ja" : "Nein",
                   " ",
                   r->halfday ? "Ja" : "Nein",
                   HLWTBlank(r->category == wtatcNone ? std::string() : GetAbsencetypeCategoryName(r->category)),
                   HLWTBlank(r->comment)};
}

void THLWTAbsencetypesList::EndRows(TqdHLListCore& core) {
    // The caption depends on the first visible column, since the user may have hidden column 0.
    const int first = HLWTFirstVisibleColumn(core);
    for (THLTreeNode* node : core.ChangingNodes().All()) {
        const TWTAbsencetypeRec* r = HLAbsencetypeRecOf(node);
        // a category row always carries its group key
        if (r && r->Nodetype != ntabtAbsencetype) HLWTSpanningTexts(*node, 7, first, r->groupbytext);
    }
}

// Only the name column is compared here, by the rules of the user's locale; for the others 0 means
// no difference.
int THLWTAbsencetypesList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    if (column != 0) return 0;
    return HLCompareTextUserLocale(a.Value(0), b.Value(0));
}

// The order of the checks matters, as a later one overwrites an earlier: a type that is both
// inactive and protected ends up grey, not silver.
std::optional<THLCellStyle> THLWTAbsencetypesList::CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                                             int column) const {
    const TWTAbsencetypeRec* r = HLAbsencetypeRecOf(&node);
    if (!r) return std::nullopt;
    THLCellStyle style;
    if (r->Nodetype != ntabtAbsencetype) {
        HLWTGroupStyle(style);
        return style;
    }
    if (!r->active) style.FontColor = kSilver;
    // IsProtected is an optional callback and is tested before each call; without it no type
    // counts as protected.
    if (IsProtected && IsProtected(r->absencetype_nr)) style.FontColor = kGrey;
    // Color 0 and the no-color value leave the cell unpainted.
    if (column == 3 && r->color > 0 && r->color != WTAbsencetypeNoColor && HLCheckGuidNotEmpty(r->absencetype_nr)) {
        style.Background = static_cast<TColor>(r->color);
        style.BackgroundOpacity = 255;
    }
    const THLTreeColumns& columns = core.Columns();
    // With the comment column hidden, a mark in the name cell tells that there is a comment. The
    // size check keeps index 6 within the columns.
    if (column == 0 && !r->comment.empty() && columns.size() > 6 && !columns[6].Visible) style.CornerMark = true;
    HLWTCheckedGradient(node, style);
    return style;
}

// --- the kit ---------------------------------------------------------------------------------------------------

std::uint32_t THLWTAbsencetypesKit::NewRandomColor() {
    // Seeded once for the whole program run; later calls continue the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    // Both bounds are included, so the result is at least 100 and never the 0 that CellStyle
    // leaves unpainted.
    return std::uniform_int_distribution<std::uint32_t>(100, 16777214)(generator);
}

// The list gets a plain pointer to the kit and the callbacks capture this, so the kit has to stay
// at its address while either is in use.
THLWTAbsencetypesKit::THLWTAbsencetypesKit(TqdHLListCore& core, THLWTAbsencetypesList& list, const THLUserContext& user)
    : THLWTCellGridKit(core, HLWTAbsencetypesDescriptor(), user, 0), fList(list) {
    list.Kit = this;
    OpenNew = [this](std::string& key) { return NewType(key); };
    // Without a connection nothing is deleted and the answer is false.
    DeleteInDB = [this](const std::string& nr) {
        return fCore.Connection && WTSoftDeleteRow(*fCore.Connection, "absencetypes", "absencetype_nr", nr);
    };
    DeleteEntryText = [](const THLTreeNode& node) {
        const TWTAbsencetypeRec* r = HLAbsencetypeRecOf(&node);
        return r ? r->absencetypename : std::string();
    };
}

// Protection is checked ahead of the general rules, so a protected type cannot be deleted whatever
// rights the user has. All other cases go on to the base class.
bool THLWTAbsencetypesKit::CheckEnabled(int command) const {
    if (command == pmcabtDelete) {
        const THLTreeNode* focused = FocusedRecord();
        if (focused && fList.IsProtected && fList.IsProtected(focused->Key)) return false;
    }
    // Not put to the base class; the restriction to administrators lies in AddContextItems, which
    // builds the menu entry.
    if (command == pmcabtUpdateDatabase) return true;
    return THLWTListKit::CheckEnabled(command);
}

bool THLWTAbsencetypesKit::CheckVisible(int command) const {
    if (command == pmcabtUpdateDatabase) return true;
    return THLWTListKit::CheckVisible(command);
}

// The row is inserted at once, named "Neu" and active, and is then edited in the list like any
// other. The key is already filled when the insert fails, so a caller must go by the return value.
bool THLWTAbsencetypesKit::NewType(std::string& key) {
    if (!CheckEnabled(pmcabtNew)) return false;
    key = CreateGUIDString();
    THLDBParams p;
    p.Add("abt", Variant(key));
    p.Add("name", Variant(std::string("Neu")));
    // Without a color source each new type gets 100.
    p.Add("color", Variant(static_cast<std::int64_t>(RandomColor ? RandomColor() : 100)));
    if (!HLDBExecSql(fCore.Connection,
                     "INSERT INTO absencetypes (absencetype_nr,absencetypename,active,lastchange,color) "
                     "values(:abt,:name,1, :utcnow,:color)",
                     p, true))
        return false;
    // The new row is not in the list yet, so the editing has to wait until it has been read.
    EditAfterRead(key);
    return true;
}

// Returns how many default types were added, 0 without a connection. The absence types are read
// again even when none was added.
int THLWTAbsencetypesKit::UpdateDatabase() {
    THLADConnection* c = fCore.Connection;
    if (!c) return 0;
    const int inserted = WTCreateDefaultAbsencetypes(c);
    ReadAbsencetypes(*c);
    return inserted;
}

// False means that the command is not handled here. The update counts as handled even when it
// added nothing; only new rows make the list read again.
bool THLWTAbsencetypesKit::Execute(int command, const std::string&) {
    if (command != pmcabtUpdateDatabase) return false;
    if (UpdateDatabase() > 0) fCore.Read(KeyOr(std::string()));
    return true;
}

void THLWTAbsencetypesKit::AddCommands(THLListCommands& table) {
    // the menu's entry runs through the table like the bars' (a command the table lacks never runs)
    AddCommand(table, pmcabtUpdateDatabase, std::string(), std::string(), -1, hlcpNone);
}

void THLWTAbsencetypesKit::AddContextItems(THLMenuItems& items) const {
    // Others get neither the entry nor the separator above it.
    if (!fUser.Admin) return;
    items.push_back(HLMenuSeparator());
    THLMenuItem update = HLMenuItem("Datenbank aktualisieren", pmcabtUpdateDatabase, "", false, 0, 44);
    // An administrator without the edit right has the entry in the list of items, but hidden.
    update.Visible = Right(r::EditAbsencetype);
    items.push_back(update);
}

bool THLWTAbsencetypesKit::CellEditable(const TqdHLListCore& core, const THLTreeNode& node, int column) const {
    const TWTAbsencetypeRec* r = HLAbsencetypeRecOf(&node);
    // The color is not typed into its cell; ChangeColor lets the user choose it.
    if (!r || r->Nodetype != ntabtAbsencetype || core.ReadOnly || column == 3 || column < 0 || column > 6) return false;
    // A protected type keeps its name, state and category; only the short name and the comment
    // stay open.
    if (fList.IsProtected && fList.IsProtected(r->absencetype_nr)) return column == 1 || column == 6;
    return true;
}

// Works on a copy of the record: the update is written first, and only when it succeeds does
// Accept put the copy into the node. After a refused input or a failed write the node still shows
// the old value. True means accepted, also for a text that changes nothing.
bool THLWTAbsencetypesKit::SetCellText(const THLTreeNode& node, int column, const std::string& typed) {
    const TWTAbsencetypeRec* current = HLAbsencetypeRecOf(&node);
    if (!current || current->Nodetype != ntabtAbsencetype || fCore.ReadOnly) return false;
    // The color column is let through because CellEditable refuses it in every case; a caller can
    // so set the color as a number.
    if (column != 3 && !CellEditable(fCore, node, column)) return false;
    const std::string text = TrimTrailingLineBreaks(typed);
    // Clears the message of an earlier input, so that one found afterwards belongs to this one.
    SetMessage(std::string());
    const std::string key = current->absencetype_nr;
    TWTAbsencetypeRec rec = *current;
    bool ok = true;
    switch (column) {
    case 0:
        if (!CheckFilled(text, "Bitte geben Sie eine Bezeichnung ein.")) return false;
        // An unchanged name is not written, so LastChange keeps its time. The yes/no columns and
        // the category are written each time.
        if (text != rec.absencetypename) {
            rec.absencetypename = text;
            ok = Write("update absencetypes set absencetypename = :absencetypename,LastChange = :utcnow where "
                       "absencetype_nr = :abt ",
                       key, "absencetypename", Variant(text));
        }
        break;
    case 1:
        if (!CheckFilled(text, "Bitte geben Sie ein Kürzel ein.")) return false;
        if (text != rec.shortcut) {
            rec.shortcut = text;
            ok = Write("update absencetypes set shortcut = :shortcut,LastChange = :utcnow where absencetype_nr = :abt ",
                       key, "shortcut", Variant(text));
        }
        break;
    case 2:
        if (!ReadYesNo(text, rec.active)) return false;
        ok = Write("update absencetypes set active = :v,LastChange = :utcnow where absencetype_nr = :abt ", key, "v",
                   Variant(static_cast<std::int64_t>(rec.active ? 1 : 0)));
        break;
    case 3: {
        int number = 0;
        // A text that is not a whole number is refused before anything is written.
        if (!ReadWholeNumber(text, number)) return false;
        const std::uint32_t color = static_cast<std::uint32_t>(number);
        if (color != rec.color) {
            rec.color = color;
            ok = Write("update absencetypes set color = :v,LastChange = :utcnow where absencetype_nr = :abt ", key, "v",
                       Variant(static_cast<std::int64_t>(color)));
        }
        break;
    }
    case 4:
        if (!ReadYesNo(text, rec.halfday)) return false;
        ok = Write("update absencetypes set halfday = :v,LastChange = :utcnow where absencetype_nr = :abt ", key, "v",
                   Variant(static_cast<std::int64_t>(rec.halfday ? 1 : 0)));
        break;
    case 5:
        rec.category = GetAbsencetypeCategoryByName(text);
        // An unknown name also yields wtatcNone, so the text decides: an empty or blank cell
        // clears the category, while "abc" is refused with a message.
        if (rec.category == wtatcNone && !Trim(text).empty()) {
            SetMessage("\"" + text + "\" ist keine bekannte Kategorie.");
            return false;
        }
        ok = Write("update absencetypes set category = :v,LastChange = :utcnow where absencetype_nr = :abt ", key, "v",
                   Variant(static_cast<std::int64_t>(rec.category)));
        break;
    case 6:
        if (text != rec.comment) {
            // Both fields are set from the comment in FillNode too and have to stay equal.
            rec.comment = rec.nodecomment = text;
            ok = Write("update absencetypes set comment = :comment,LastChange = :utcnow where absencetype_nr = :abt ",
                       key, "comment", Variant(text));
        }
        break;
    default:
        return false;
    }
    if (!ok) return false;
    Accept(node, rec, &THLWTAbsencetypesList::SetTexts);
    return true;
}

// False covers several cases: no type in focus, a read-only list, a canceled choice, the same
// color again or a failed write. Only a stored color changes the node.
bool THLWTAbsencetypesKit::ChangeColor() {
    const THLTreeNode* node = FocusedRecord();
    const TWTAbsencetypeRec* r = HLAbsencetypeRecOf(node);
    if (!r || fCore.ReadOnly) return false;
    const std::optional<std::uint32_t> chosen = ChooseColor(r->color);
    if (!chosen || *chosen == r->color) return false;
    if (!Write("update absencetypes set color = :v,LastChange = :utcnow where absencetype_nr = :abt ",
               r->absencetype_nr, "v", Variant(static_cast<std::int64_t>(*chosen))))
        return false;
    TWTAbsencetypeRec rec = *r;
    rec.color = *chosen;
    // The record alone is replaced; the texts can stay, because the color column holds a blank for
    // every color.
    fCore.ChangeNode(*node, [&rec](THLTreeNode& n) { n.Record = rec; });
    fCore.SetNodeState(*node, false, true);
    IsModified = true;
    return true;
}

} // namespace hl
