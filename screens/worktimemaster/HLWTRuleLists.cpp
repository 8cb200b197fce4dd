/*
 * Builds and runs both rule lists from a kind, which describes the database names, rights and
 * columns of one rule table. The kind functions fill it once; THLWTRuleList turns it into headers,
 * a query and one node per row, and THLWTRuleCommands into menu commands and the delete. FillNode
 * works out the cell texts and usage marks while the row is at hand and stores a TRuleRec in the
 * node; colour, hint and comparison read only that record. The order of Kind.Columns ties headers,
 * cell values and the column numbers in CompareNodes together.
 */
#include "screens/worktimemaster/HLWTRuleLists.h"

#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/worktimemaster/HLWTMasterTexts.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/WTFuncsWarnings.h"

namespace hl {

namespace {

constexpr TColor kSilver = 0xC0C0C0;

// Zero gives a single blank instead of a number, so unset hours stand out as an empty cell; the
// prefix is dropped with it.
std::string Hours2(double hours, const std::string& prefix = std::string()) {
    return hours == 0 ? std::string(" ") : prefix + FloatToStrF(hours, 2, false) + " h";
}
std::string Minutes(int minutes) {
    return minutes == 0 ? std::string(" ") : std::to_string(minutes) + " min";
}
std::string Percent(int value) {
    return value == 0 ? std::string(" ") : std::to_string(value) + "%";
}
std::string YesNo(THLDataSet& row) {
    return row.FieldByName("active").AsInteger() == 1 ? "Ja" : "Nein";
}
// "kein" without a window; else the percentage (a blank for 0) and the window.
std::string Charge(THLDataSet& row, const std::string& which) {
    // The suffix picks the field group: "50" reads extracharge50_from, extracharge50_till and
    // factor_extracharge50.
    const TDateTime from = row.FieldByName("extracharge" + which + "_from").AsDateTime();
    const TDateTime till = row.FieldByName("extracharge" + which + "_till").AsDateTime();
    // Only a window with both ends at 0 counts as none. From 0 (midnight) till 0.25 (06:00) is a
    // real window and is shown.
    if (from == 0 && till == 0) return "kein";
    const int factor = row.FieldByName("factor_extracharge" + which).AsInteger();
    // A factor of 25 gives "25% " and then the range; a factor of 0 gives one blank and the range,
    // so a window without a percentage stays visible.
    return (factor == 0 ? std::string(" ") : std::to_string(factor) + "% ") + WTTimeRangeText(from, till);
}
std::string ModeAndHours(int mode, double hours, void (*text)(int, std::string&), const std::string& prefix) {
    // Needs both a mode and an amount: mode 0 with 5 hours shows a blank, and so does mode 1 with
    // 0 hours. The text callback is not called in these cases.
    if (hours == 0 || mode == 0) return " ";
    std::string t;
    text(mode, t);
    return t + " " + prefix + FloatToStrF(hours, 2, false) + " h";
}

// The kind with the columns every rule list starts with: its name, its short name (a blank for none) and its active
// flag, then the kind's own.
TWTRuleListKind WithColumns(TWTRuleListKind kind, std::vector<TWTRuleColumn> own) {
    // The names are copied into locals and captured by value, because the column functions live on
    // in the returned kind long after this call has ended.
    const std::string name = kind.NameColumn, shortcut = kind.ShortcutColumn;
    kind.Columns = {
        // wide enough for a name with its status beside it ("Gleitzeit (NICHT VERWENDET)")
        {"Bezeichnung", 260, 50, 300, [name](THLDataSet& r) { return r.FieldByName(name).AsString(); }},
        {"Kürzel", 50, 20, -1,
         [shortcut](THLDataSet& r) {
             const std::string s = r.FieldByName(shortcut).AsString();
             return s.empty() ? std::string(" ") : s;
         }},
        {"Aktiv", 40, 40, -1, YesNo},
    };
    // The kind's own columns come after the three shared ones. CompareNodes relies on this: column
    // 0 has to stay the name and column 1 the short name.
    for (TWTRuleColumn& c : own) kind.Columns.push_back(std::move(c));
    return kind;
}

} // namespace

// The kind is built on the first call and kept for the rest of the program, so lists and commands
// may hold references to it.
const TWTRuleListKind& WTOvertimeRuleListKind() {
    static const TWTRuleListKind kind = [] {
        // f and i make a reader for one field. The field name is copied into a string inside the
        // reader, and the column functions capture f and i by value, because both locals are gone
        // once the kind is built.
        const auto f = [](const char* name) {
            return [n = std::string(name)](THLDataSet& row) { return row.FieldByName(n).AsFloat(); };
        };
        const auto i = [](const char* name) {
            return [n = std::string(name)](THLDataSet& row) { return row.FieldByName(n).AsInteger(); };
        };
        return WithColumns(
            {.Table = "overtimerules",
             .Alias = "otr",
             .KeyColumn = "overtimerule_nr",
             .NameColumn = "rulename",
             .ShortcutColumn = "ruleshortcut",
             .TreeGUID = "{913EC023-AC64-4475-B8FA-68EF761EE9B6}",
             .ClassName = "TqdWTTreeOvertimeRules",
             .ItemType = hlitOvertimeRule,
             .RightView = hlrights::ViewOvertimeRules,
             .RightCreate = hlrights::NewOvertimeRule,
             .RightEdit = hlrights::EditOvertimeRule,
             .RightDelete = hlrights::DeleteOvertimeRule},
            {
                {"Abgegolten täglich", 130, 40, -1, [f](THLDataSet& r) { return Hours2(f("compensatedhoursday")(r)); }},
                {"Abgegolten monatlich", 130, 40, -1,
                 [f](THLDataSet& r) { return Hours2(f("compensatedhoursmonth")(r)); }},
                {"Abschneiden", 120, 40, -1,
                 [f, i](THLDataSet& r) {
                     // The mode chooses the wording and the amount follows it; the notify column
                     // below works the same way but puts "bei " before the amount.
                     return ModeAndHours(i("cuthoursmode")(r), f("cuthours")(r), WTGetCuthoursModeText, "");
                 }},
                {"Benachrichtigen", 120, 40, -1,
                 [f, i](THLDataSet& r) {
                     return ModeAndHours(i("notifyhoursmode")(r), f("notifyhours")(r), WTGetNotifyhoursModeText,
                                         "bei ");
                 }},
                {"Faktor Samstag", 100, 40, -1, [i](THLDataSet& r) { return Percent(i("factor_saturday")(r)); }},
                {"Faktor Sonntag", 100, 40, -1, [i](THLDataSet& r) { return Percent(i("factor_sunday")(r)); }},
                {"Faktor Feiertag", 100, 40, -1, [i](THLDataSet& r) { return Percent(i("factor_holiday")(r)); }},
                {"Zuschlag 1", 110, 40, -1, [](THLDataSet& r) { return Charge(r, "50"); }},
                {"Zuschlag 2", 110, 40, -1, [](THLDataSet& r) { return Charge(r, "100"); }},
            });
    }();
    return kind;
}

const TWTRuleListKind& WTBreaktimeRuleListKind() {
    static const TWTRuleListKind kind = [] {
        // Unlike f and i of the overtime kind, these helpers return the finished cell text, so a
        // column can use them directly as its Text function.
        const auto hours = [](const char* name) {
            return [n = std::string(name)](THLDataSet& r) { return Hours2(r.FieldByName(n).AsFloat()); };
        };
        const auto minutes = [](const char* name) {
            return [n = std::string(name)](THLDataSet& r) { return Minutes(r.FieldByName(n).AsInteger()); };
        };
        return WithColumns({.Table = "breaktimerules",
                            .Alias = "btr",
                            .KeyColumn = "breaktimerule_nr",
                            .NameColumn = "breakrulename",
                            .ShortcutColumn = "breakruleshortcut",
                            .TreeGUID = "{50C759AC-9D9D-4686-9C74-227072B5A6F2}",
                            .ClassName = "TqdWTTreeBreaktimeRules",
                            .ItemType = hlitBreaktimeRule,
                            .RightView = hlrights::ViewBreaktimeRules,
                            .RightCreate = hlrights::NewBreaktimeRule,
                            .RightEdit = hlrights::EditBreaktimeRule,
                            .RightDelete = hlrights::DeleteBreaktimeRule},
                           {
                               {"Abziehen", 80, 60, -1,
                                [](THLDataSet& r) {
                                    static const char* const texts[] = {"Aus", "Warnung", "Abziehen"};
                                    const int mode = r.FieldByName("breakrulemode").AsInteger();
                                    // The range check guards the array index: mode 1 shows
                                    // "Warnung", while a stored 3 or -1 shows a blank instead of
                                    // reading past the texts.
                                    return std::string(mode >= 0 && mode <= 2 ? texts[mode] : " ");
                                }},
                               {"Max.Tagesstunden", 120, 40, -1, hours("maximumworkhoursday")},
                               {"Min.Pausendauer", 110, 40, -1, minutes("minimumbreakminutes")},
                               {"Regel 1 Stunden", 100, 40, -1, hours("rule1_workhours")},
                               {"Regel 1 Pause", 90, 40, -1, minutes("rule1_breakminutes")},
                               {"Regel 2 Stunden", 100, 40, -1, hours("rule2_workhours")},
                               {"Regel 2 Pause", 90, 40, -1, minutes("rule2_breakminutes")},
                               {"Regel 3 Stunden", 100, 40, -1, hours("rule3_workhours")},
                               {"Regel 3 Pause", 90, 40, -1, minutes("rule3_breakminutes")},
                           });
    }();
    return kind;
}

// Walks the same vector as FillNode, so a header and its cell value share one index.
void THLWTRuleList::DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    for (const TWTRuleColumn& c : Kind.Columns) HLAddColumn(columns, c.Caption, c.Width, c.Min, c.Max, true);
}

THLListSQL THLWTRuleList::BuildSQL(const TqdHLListCore& list) {
    const std::string& a = Kind.Alias;
    THLListSQL sql;
    // Table and column names come from the kind and are joined into the statement; the text the
    // user types is bound as a parameter further down.
    sql.SQL = "select " + a + ".*  from " + Kind.Table + " " + a + "  where " + a + ".storniert is null and " +
              Kind.KeyColumn + " <> :emptyguid ";
    // The query orders by name whichever column is sorted; only the direction is taken from the
    // header, with 1 meaning descending. The order by the short name is left to CompareNodes.
    sql.SQL =
        SQLSetOrderBy(sql.SQL, a + "." + Kind.NameColumn + (list.Header().SortDirection == 1 ? " desc " : " asc "));
    // Both comparisons share one parameter: the filter "gleit" is bound as "%gleit%" and finds
    // "Gleitzeit" in either column. The outer brackets keep the "or" from loosening the conditions
    // on deleted rows and the empty key.
    if (!FilterRulename.empty()) {
        sql.SQL = SQLAddWhere(sql.SQL, "({fn ucase(" + a + "." + Kind.NameColumn +
                                           ")} like {fn ucase(:filtername)} or "
                                           "{fn ucase(" +
                                           a + "." + Kind.ShortcutColumn + ")} like {fn ucase(:filtername)})");
        sql.Params.Add("filtername", Variant("%" + FilterRulename + "%"));
    }
    return sql;
}

void THLWTRuleList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    TRuleRec rec;
    rec.key = row.FieldByName(Kind.KeyColumn).AsString();
    rec.name = row.FieldByName(Kind.NameColumn).AsString();
    rec.shortcut = row.FieldByName(Kind.ShortcutColumn).AsString();
    rec.active = row.FieldByName("active").AsInteger() == 1;
    THLDBParams p;
    p.Add("rule", Variant(rec.key));
    // Counts the live, active week models that use this rule, with one query per list row. The key
    // column has the same name in workmodelweeks as in the rule table, which is why Kind.KeyColumn
    // serves both.
    const int uses = HLDBOpenSQLFieldValue(&fConnection,
                                           "select count(*) from workmodelweeks where " + Kind.KeyColumn +
                                               " = :rule and storniert is null and active = 1",
                                           p, std::string(), 0, false);
    // The two marks exclude each other. Inactive with 2 uses sets the first, active with 0 uses
    // sets the second; active with 3 uses, or inactive with none, sets neither.
    rec.inactivebutinuse = !rec.active && uses > 0;
    rec.activebutnotinuse = rec.active && uses == 0;
    node.Key = rec.key;
    node.Kind = ntRule;
    // The marks are tested before the plain active state, because an active but unused rule would
    // otherwise get 262. An inactive rule without uses has no image.
    node.ImageIndex = rec.inactivebutinuse ? 263 : rec.activebutnotinuse ? 264 : rec.active ? 262 : -1;
    // Cleared first, so that filling a node again replaces its cells instead of appending a second
    // set.
    node.Values.clear();
    for (const TWTRuleColumn& c : Kind.Columns) node.Values.push_back(c.Text(row));
    node.StaticTexts = {rec.inactivebutinuse ? "(WIRD VERWENDET)" : rec.activebutnotinuse ? "(NICHT VERWENDET)" : ""};
    // Has to come last: the move empties rec, and the image and the static text above still read
    // it.
    node.Record = std::move(rec);
}

// Returns null when the node carries no rule record, since the pointer form of any_cast does not
// throw. The pointer leads into the node and is valid only until its Record is replaced.
const TRuleRec* THLWTRuleList::Rec(const THLTreeNode& node) {
    return std::any_cast<TRuleRec>(&node.Record);
}

std::optional<THLCellStyle> THLWTRuleList::CellStyle(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TRuleRec* r = Rec(node);
    // Every inactive rule turns silver, whether it is still in use or not; active rules keep the
    // default style.
    if (!r || r->active) return std::nullopt;
    THLCellStyle s;
    s.FontColor = kSilver;
    return s;
}

// Compares the raw texts of the record, not the cells, so a missing short name is compared as
// empty and not as the blank shown in its place. Columns other than name and short name report
// equality and thus do not change the order.
int THLWTRuleList::CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const {
    const TRuleRec *ra = Rec(a), *rb = Rec(b);
    if (!ra || !rb) return 0;
    if (column == 0) return HLCompareTextUserLocale(ra->name, rb->name);
    if (column == 1) return HLCompareTextUserLocale(ra->shortcut, rb->shortcut);
    return 0;
}

std::optional<std::string> THLWTRuleList::Hint(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TRuleRec* r = Rec(node);
    if (!r) return std::nullopt;
    // Follows the same marks as image and static text, so all three agree for a row. A rule
    // without a mark has no hint.
    if (r->inactivebutinuse) return "HINWEIS: Die Regelung ist inaktiv wird aber in einem Arbeitszeitmodel verwendet.";
    if (r->activebutnotinuse) return "HINWEIS: Die Regelung ist aktiv wird aber in keinem Arbeitszeitmodel verwendet.";
    return std::nullopt;
}

// Item type and rights differ by kind, while the wording and the command numbers are shared by
// both lists.
THLWTListDescriptor WTRuleListDescriptor(const TWTRuleListKind& kind) {
    THLWTListDescriptor d;
    d.ItemType = kind.ItemType;
    d.ObjectName = "Regelung";
    d.Article = "die";
    d.ObjectNamePlural = "Regelungen";
    d.NewMenuCaption = "&Neue Regelung";
    d.RightView = kind.RightView;
    d.RightCreate = kind.RightCreate;
    d.RightEdit = kind.RightEdit;
    d.RightDelete = kind.RightDelete;
    d.Ids.New = pmcrNew;
    d.Ids.Edit = pmcrEdit;
    d.Ids.Delete = pmcrDelete;
    d.Ids.Print = pmcrPrint;
    d.PrintViewsMenu = true;
    d.Ids.Refresh = pmcrRefresh;
    d.RecordKinds = {ntRule};
    d.ExpandAllBelow = 0;
    d.ShowGroupBy = false;
    return d;
}

THLWTRuleCommands::THLWTRuleCommands(TqdHLListCore& core, const TWTRuleListKind& kind, const THLUserContext& user,
                                     THLADConnection& connection)
    : THLWTListKit(core, WTRuleListDescriptor(kind), user) {
    // Rules belong to no user, so the list has to show its rows without a master user.
    DisplayDataWithoutMaster = true;
    // Connection and kind are captured by reference and must outlive these commands. The kinds
    // from the two functions above do, as they are static.
    DeleteInDB = [&connection, &kind](const std::string& key) { return DeleteRule(connection, kind, key); };
    DeleteEntryText = [](const THLTreeNode& node) {
        const TRuleRec* r = THLWTRuleList::Rec(node);
        // A node without a rule record is named by its first cell, which holds the name in this
        // list.
        return r ? r->name : node.Value(0);
    };
}

bool THLWTRuleCommands::DeleteRule(THLADConnection& connection, const TWTRuleListKind& kind, const std::string& key) {
    return WTSoftDeleteRow(connection, kind.Table, kind.KeyColumn, key);
}

} // namespace hl
