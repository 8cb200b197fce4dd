/*
 * Gives a work-time list its shared behaviour: commands, menus, rights, grouping, date filter,
 * deletion and the reaction to changed records. THLWTListKit attaches itself to a list core and
 * draws what differs between lists from its descriptor and from hooks such as OpenNew, OpenEdit
 * and DeleteInDB. Register builds the command table; a click or menu choice then runs through
 * ExecutePopupmenuCommand, which acts, stores the settings and reads the list again where needed.
 * ItemChanged handles broadcasts once the first read has finished, replacing one row if it can and
 * reading the whole list if it cannot. The free functions help with texts, group nodes and SQL
 * conditions.
 */
#include "screens/worktime/HLWTList.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/lists/HLFuncsTreeSettings.h"
#include "worktime/WTWorktimestampEdits.h"

#include <algorithm>

namespace hl {

// Counts UTF-8 characters, not bytes, so a cut never falls inside an umlaut. With max 80 the
// position after 77 characters is remembered on the way: a text of 80 comes back whole, one of 81
// becomes 77 characters plus "...".
std::string HLWTCutText(const std::string& text, std::size_t max) {
    std::size_t chars = 0, pos = 0, cut = std::string::npos;
    while (pos < text.size()) {
        if (chars == (max >= 3 ? max - 3 : 0) && cut == std::string::npos) cut = pos;
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        // The first byte of a character tells its length: an "ü" starts with 0xC3 and moves on by
        // 2.
        pos += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++chars;
    }
    if (chars <= max) return text;
    return text.substr(0, cut) + "...";
}

std::string HLWTDeleteQuestion(const THLWTListDescriptor& d, const std::vector<std::string>& entries) {
    if (entries.size() == 1)
        return "Wollen Sie " + d.Article + " " + d.ObjectName + "\r\n\r\n\"" + HLWTCutText(entries.front(), 80) +
               "\"\r\n\r\nwirklich löschen?";
    return "Wollen Sie die " + std::to_string(entries.size()) + " " + d.ObjectNamePlural + " wirklich löschen?";
}

// Searches only directly below the root and compares kind and key, so a record with the same key
// is not taken for the group. The caption is used only when the group is created; an existing
// group keeps its own.
THLTreeNode* HLWTGroupNode(THLTreeNodes& nodes, const std::string& key, const std::string& caption, int kind) {
    for (auto& child : nodes.Root().Children)
        if (child->Kind == kind && child->Key == key) return child.get();
    THLTreeNode* group = nodes.Root().Add({caption}, key);
    group->Kind = kind;
    group->FontStyle.Include(fsBold);
    return group;
}

THLWTListKit::THLWTListKit(TqdHLListCore& core, THLWTListDescriptor descriptor, const THLUserContext& user)
    : Descriptor(std::move(descriptor)), fCore(core), fUser(user) {
    // The handlers below capture this, so the connections held in fEvents must not outlive the
    // kit.
    fEvents += core.SetCommandHandler(this);
    fEvents += core.ReadFinished.Connect([this] {
        // From here on printing can be enabled and ItemChanged reacts; before the first read both
        // are held back.
        fRead = true;
        ExpandAfterRead();
    });
    fEvents += core.UserparamsRead.Connect([this] {
        if (TqdMemIniFile* store = Store()) ReadUserparams(*store, HLTreeBaseSection(fCore.TreeGUID()));
    });
    fEvents += core.UserparamsWriting.Connect([this] {
        if (TqdMemIniFile* store = Store()) WriteUserparams(*store, HLTreeBaseSection(fCore.TreeGUID()));
    });
    fEvents += core.ReadProgress.Connect([this](int position, int, bool& abort, TqdHLReadProgress phase) {
        // The Escape key is asked for only at every hundredth position. The flag is only ever set,
        // so an abort requested elsewhere is not taken back.
        if (phase == rpProgress && position % 100 == 0 && EscapePressed()) abort = true;
    });
}

namespace {
// The index in this table is the offset of the command from DateFilterFirst. The menu below uses
// fixed offsets (5 is this month, 8 last year), so reordering the entries means changing the menu
// too.
constexpr TqdHLTreeFilterDate kDateFilters[] = {
    hlfdDateAll,       hlfdDateToday,     hlfdDateYesterday, hlfdDateThisWeek, hlfdDateLastWeek,
    hlfdDateThisMonth, hlfdDateLastMonth, hlfdDateThisYear,  hlfdDateLastYear, hlfdDateUserdefined};
} // namespace

void THLWTListKit::SetFilterDate(TqdHLTreeFilterDate filter) {
    FilterDate = filter;
    // The user-defined filter has no computed range: FilterDateFrom and FilterDateTill stay as
    // they are and must be set by whoever chooses it.
    if (filter != hlfdDateUserdefined) HLGetFilterDateRange(filter, FilterDateFrom, FilterDateTill);
    DateRangeChanged();
}

std::optional<TqdHLTreeFilterDate> THLWTListKit::DateFilterOfCommand(int command) const {
    const int first = Descriptor.DateFilterFirst;
    // With DateFilterFirst at 500, the commands 500 to 509 are date filters and 505 gives this
    // month; 510 is none. A negative first command means the list has no date filter.
    if (first < 0 || command < first || command >= first + static_cast<int>(std::size(kDateFilters)))
        return std::nullopt;
    return kDateFilters[command - first];
}

THLMenuItems THLWTListKit::DateFilterMenuItems() const {
    THLMenuItems items;
    const int first = Descriptor.DateFilterFirst;
    if (first < 0) return items;
    // Only five of the ten filters appear in the menu. Register still gives each of the ten a
    // command.
    const auto add = [&](const char* caption, int offset) {
        items.push_back(HLMenuItem(caption, first + offset, std::string(), FilterDate == kDateFilters[offset], 3));
    };
    add("Alle anzeigen", 0);
    items.push_back(HLMenuSeparator());
    add("Dieser Monat", 5);
    add("Letzter Monat", 6);
    items.push_back(HLMenuSeparator());
    add("Dieses Jahr", 7);
    add("Letztes Jahr", 8);
    return items;
}

THLWorkgroupMode HLWTSystemWorkgroupMode(const TqdHLListCore& core) {
    // Without system settings in the context the workgroup mode counts as off.
    const TSysConfiguration* sys = HLContextSystemSettings(core.UsedContext());
    return sys ? sys->WorkgroupMode : hlwmOff;
}

THLWTListKit::~THLWTListKit() = default;

TqdMemIniFile* THLWTListKit::Store() const {
    // A store set on the core takes precedence over the user's general parameter store.
    return fCore.Store ? fCore.Store : HLUserParamStore();
}

const TSysConfiguration* THLWTListKit::SystemSettings() const {
    return HLContextSystemSettings(fCore.UsedContext());
}

bool THLWTListKit::Right(const std::string& right) const {

    // An empty right name means that none is required. The export differs: its checks also demand
    // that RightExport is not empty.
    return right.empty() || HLUserHasRightByRules(fUser, right);
}

std::string THLWTListKit::KeyOr(const std::string& key) const {
    if (!key.empty()) return key;
    const THLTreeNode* node = FocusedRecord();
    return node ? node->Key : std::string();
}

bool THLWTListKit::IsRecord(const THLTreeNode& node) const {
    // Nodes without a key never count. With no RecordKinds given, each node with a key counts, so
    // a list whose groups carry keys has to name its record kinds.
    if (node.Key.empty()) return false;
    const std::vector<int>& kinds = Descriptor.RecordKinds;
    return kinds.empty() || std::find(kinds.begin(), kinds.end(), node.Kind) != kinds.end();
}

const THLTreeNode* THLWTListKit::FocusedRecord() const {
    // The focus flag on a node comes first; the core's focused key is the fallback. Both must
    // point to a record, so a focused group row gives null.
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Focused && IsRecord(*node)) return node;
    const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey());
    return node && IsRecord(*node) ? node : nullptr;
}

std::vector<const THLTreeNode*> THLWTListKit::SelectedRecords() const {
    std::vector<const THLTreeNode*> records;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Selected && IsRecord(*node)) records.push_back(node);
    // Without a selected record the focused one is taken, so a command also works on a row that
    // has only the focus. The pointers lead into the tree and are valid only until its rows
    // change.
    if (records.empty())
        if (const THLTreeNode* focused = FocusedRecord()) records.push_back(focused);
    return records;
}

int THLWTListKit::RecordCount() const {
    int count = 0;
    for (const THLTreeNode* node : fCore.Nodes().All()) count += IsRecord(*node) ? 1 : 0;
    return count;
}

std::vector<int> THLWTListKit::AvailableCommands() const {
    const THLWTListCommandIds& ids = Descriptor.Ids;
    std::vector<int> set;
    const auto add = [&](int id, bool when) {
        // A negative id marks a command that the list does not have.
        if (id >= 0 && when) set.push_back(id);
    };
    add(ids.Refresh, true);
    if (!fCore.ReadOnly) {
        add(ids.New, Right(Descriptor.RightCreate) && !fCore.HasOption(hlopActionDisabledNew));
        add(ids.Edit, Right(Descriptor.RightEdit) && !fCore.HasOption(hlopActionDisabledEdit));
        add(ids.Delete, Right(Descriptor.RightDelete) && !fCore.HasOption(hlopActionDisabledDelete));
    }
    add(ids.Print, Right(Descriptor.RightView) && !fCore.HasOption(hlopActionDisabledPrint));
    add(ids.ExpandAll, Descriptor.ShowGroupBy);
    add(ids.CollapseAll, Descriptor.ShowGroupBy);
    add(ids.GroupByMenu, Descriptor.ShowGroupBy && !Descriptor.Groupings.empty());
    add(Descriptor.DateFilterMenu, ShowDateFilter);
    return set;
}

// Decides whether a command can run now, from rights, options, focus and content; CheckVisible
// decides whether it is shown at all. A command not named here counts as enabled.
bool THLWTListKit::CheckEnabled(int command) const {
    const THLWTListCommandIds& ids = Descriptor.Ids;
    const bool hasKey = FocusedRecord() != nullptr;
    const bool expandable = HLHasExpandableNodes(fCore.Nodes());
    if (command < 0) return true;
    // A list that depends on a master record allows a new one only when the master is set, unless
    // DisplayDataWithoutMaster lifts this.
    if (command == ids.New)
        return Right(Descriptor.RightCreate) && !fCore.HasOption(hlopActionDisabledNew) && !fCore.ReadOnly &&
               (MasterSet() || DisplayDataWithoutMaster);
    // The view right is enough here, because the same command also opens a record just to look at
    // it. The toolbar button still asks for the edit right in CheckVisible.
    if (command == ids.Edit)
        return !fCore.HasOption(hlopActionDisabledEdit) && hasKey && !fCore.ReadOnly &&
               (Right(Descriptor.RightView) || Right(Descriptor.RightEdit) || Right(Descriptor.RightCreate));
    if (command == ids.Delete)
        return !fCore.HasOption(hlopActionDisabledDelete) && hasKey && !fCore.ReadOnly && Right(Descriptor.RightDelete);
    if (command == ids.Print) return Right(Descriptor.RightView) && fRead && !fCore.Nodes().Empty();
    if (command == ids.ExportToExcel)
        return Right(Descriptor.RightView) && RecordCount() > 0 && !Descriptor.RightExport.empty() &&
               Right(Descriptor.RightExport);
    if (command == ids.ExpandAll) return !fCore.Nodes().Empty() && expandable;
    if (command == ids.CollapseAll) return HLAreNodesExpanded(fCore.Nodes()) && expandable;
    return true;
}

bool THLWTListKit::CheckVisible(int command) const {
    const THLWTListCommandIds& ids = Descriptor.Ids;
    bool visible = true;
    if (command < 0) return true;
    if (command == ids.New)
        visible = Right(Descriptor.RightCreate) && !fCore.HasOption(hlopActionDisabledNew) && !fCore.ReadOnly;
    else if (command == ids.Edit)
        visible = Right(Descriptor.RightEdit) && !fCore.HasOption(hlopActionDisabledEdit) && !fCore.ReadOnly;
    else if (command == ids.Delete)
        visible = Right(Descriptor.RightDelete) && !fCore.HasOption(hlopActionDisabledDelete) && !fCore.ReadOnly;
    else if (command == ids.Print)
        visible = Right(Descriptor.RightView) && !fCore.HasOption(hlopActionDisabledPrint);
    else if (command == ids.Refresh)
        visible = fCore.HasOption(hlopShowButtonRefresh);
    else if (command == ids.ExportToExcel)
        visible = !Descriptor.RightExport.empty() && Right(Descriptor.RightExport) &&
                  !fCore.HasOption(hlopActionDisabledExport);
    else if (command == ids.ExpandAll || command == ids.CollapseAll)
        visible = HLHasExpandableNodes(fCore.Nodes());
    else if (command == ids.GroupByMenu)
        visible = Descriptor.ShowGroupBy;
    else if (command == Descriptor.DateFilterMenu)
        visible = ShowDateFilter;
    // The user's choice of toolbar buttons can only hide a command further, never bring back one
    // that the rules above have hidden.
    return visible && fCore.ToolbarChoiceShows(command);
}

// Ties a command to this kit's checks and to its own execution. Callers finish with the returned
// reference before adding the next command, as a growing table may move its entries.
THLListCommand& THLWTListKit::AddCommand(THLListCommands& table, int id, const std::string& text,
                                         const std::string& hint, int image, std::uint8_t places) {
    const THLCommandRules rules{[this](int command) { return CheckEnabled(command); },
                                [this](int command) { return CheckVisible(command); },
                                [this](TqdHLListCore&, const THLListCommand& c, const std::string& data) {
                                    ExecutePopupmenuCommand(c.Id, data);
                                },
                                [this](int command) { return Installed(command); }};
    THLListCommand& c = *HLAddListCommand(table, rules, id, text, hint, image, places);
    // The style is looked at when the command runs, because Register sets it only after this
    // method has returned.
    c.Run = [this, id](TqdHLListCore& core, const THLListCommand& command, const std::string& data) {
        // a drop-down button with no work of its own (all but the print's) drops its menu when clicked
        if (command.Style == hlcsDropDown && id != Descriptor.Ids.Print) {
            HLDropDownCommandMenu(core, command, data);
            return;
        }
        ExecutePopupmenuCommand(id, data);
    };
    return c;
}

// The hint is an accusative, "Neuen Eintrag anlegen", so anything other than "die" and "das" takes
// the masculine "Neuen".
std::string HLWTNewAdjective(const std::string& article) {
    if (article == "die") return "Neue";
    if (article == "das") return "Neues";
    return "Neuen";
}

// Builds the whole table anew, so it can be called again. The order of the additions is the order
// of the buttons, and the virtual hooks in between give a list its fixed spots for its own
// commands.
void THLWTListKit::Register() {
    const THLWTListCommandIds& ids = Descriptor.Ids;
    const std::vector<int> available = AvailableCommands();
    const auto offered = [&](int id) {
        return id >= 0 && std::find(available.begin(), available.end(), id) != available.end();
    };
    fCore.VisibleButtons.clear();
    // Each available command starts with its button switched on except edit, whose command exists
    // while its button is off by default.
    for (int id : available) fCore.VisibleButtons[id] = id != ids.Edit;
    THLListCommands& table = fCore.Commands;
    table.clear();
    // Kept as a lambda because the descriptor decides whether the date filter stands before or
    // after the grouping; just one of the two calls below runs.
    const auto dateFilter = [&] {
        if (!offered(Descriptor.DateFilterMenu)) return;
        THLListCommand& date = AddCommand(table, Descriptor.DateFilterMenu, "Datumsfilter", "Filter auf Datumsbereich",
                                          16, hlcpFilterToolbar);
        date.Style = hlcsDropDown;
        date.Enabled = nullptr;
        date.Menu = [this, id = Descriptor.DateFilterMenu](const TqdHLListCore&) { return DropDownMenu(id); };
        date.Image = [this](const TqdHLListCore&, const THLListCommand&) { return HLFilterDateImage(FilterDate); };
    };
    if (Descriptor.DateFilterBeforeGroupBy) dateFilter();
    if (offered(ids.GroupByMenu)) {
        THLListCommand& group =
            AddCommand(table, ids.GroupByMenu, "&Gruppierung", "Gruppierung ändern", 65, hlcpFilterToolbar);
        group.Style = hlcsDropDown;
        group.Enabled = nullptr;
        group.Menu = [this, id = ids.GroupByMenu](const TqdHLListCore&) { return DropDownMenu(id); };
        // Caption and image are functions, so the button follows GroupBy without a new Register:
        // "Gruppierung" without grouping, "G:" and the grouping's name with one.
        group.Caption = [this](const TqdHLListCore&, const THLListCommand&) {
            return GroupBy == 0 ? std::string("Gruppierung") : "G:" + GroupByText();
        };
        group.Image = [this](const TqdHLListCore&, const THLListCommand&) { return GroupBy == 0 ? 65 : 106; };
    }
    if (!Descriptor.DateFilterBeforeGroupBy) dateFilter();
    if (offered(ids.GroupByMenu) || offered(Descriptor.DateFilterMenu))
        table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    AddCommands(table);
    if (offered(ids.CollapseAll)) AddCommand(table, ids.CollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar);
    if (offered(ids.ExpandAll)) AddCommand(table, ids.ExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    AddCommandsAfterExpand(table);
    const bool exportButton = Descriptor.ExportButton && offered(ids.ExportToExcel);
    if (exportButton) {
        AddCommand(table, ids.ExportToExcel, "Export", "Export nach Excel", 70, hlcpMainToolbar);
        table.push_back(HLCommandSeparator());
    }
    if (ids.Refresh >= 0) {
        AddCommand(table, ids.Refresh, "Aktualisieren", "Aktualisieren", 186, hlcpMainToolbar);
        table.push_back(HLCommandSeparator());
    }
    const std::string& one = Descriptor.ObjectName;
    if (offered(ids.Print)) {
        THLListCommand& print =
            AddCommand(table, ids.Print, Descriptor.PrintCaption.empty() ? "Liste &drucken" : Descriptor.PrintCaption,
                       Descriptor.PrintHint.empty() ? Descriptor.ObjectNamePlural + " drucken" : Descriptor.PrintHint,
                       3, hlcpMainToolbar);
        // Although it gets a drop-down menu, a click on the button still prints, because
        // AddCommand excludes the print command from the rule for drop-downs.
        if (Descriptor.PrintViewsMenu) {
            print.Style = hlcsDropDown;
            print.Menu = [](const TqdHLListCore& core) { return core.BuildPrintViewsMenu(); };
        }
    }
    if (offered(ids.Edit)) AddCommand(table, ids.Edit, "&Bearbeiten", one + " bearbeiten", 2, hlcpMainToolbar);
    if (offered(ids.Delete)) AddCommand(table, ids.Delete, "&Löschen", one + " löschen", 1, hlcpMainToolbar);
    AddCommandsBeforeNew(table);
    // Without a hint of its own, the text is put together: article "die" and name "Buchung" give
    // "Neue Buchung anlegen".
    if (offered(ids.New))
        AddCommand(table, ids.New, Descriptor.NewCaption.empty() ? "&Neu" : Descriptor.NewCaption,
                   Descriptor.NewHint.empty() ? HLWTNewAdjective(Descriptor.Article) + " " + one + " anlegen"
                                              : Descriptor.NewHint,
                   0, Descriptor.NewOnToolbar ? std::uint8_t{hlcpMainToolbar} : std::uint8_t{hlcpNone});
    // The main toolbar's buttons come in the order they are made, each put in front of the earlier ones: shown
    // from left to right in the reverse order.
    std::vector<std::size_t> main;
    // Only entries placed on the main toolbar and nowhere else are collected; the others keep
    // their position in the table.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].Places == hlcpMainToolbar) main.push_back(i);
    // Swaps from both ends towards the middle: for the positions 3, 5 and 8 the entries at 3 and 8
    // change places and 5 stays.
    for (std::size_t a = 0, b = main.size(); a + 1 < b; ++a, --b) std::swap(table[main[a]], table[main[b - 1]]);
    // Ctrl+P prints only in a list that is not read-only; the button and the menu print in any list.
    if (offered(ids.Print)) {
        // A second entry with the same id carries only the shortcut, so it can have a stricter
        // rule than the button without changing it.
        THLListCommand& key = AddCommand(table, ids.Print, std::string(), std::string(), -1, hlcpNone);
        key.Shortcut = "Ctrl+P";
        key.Enabled = [this, id = ids.Print](const TqdHLListCore&) { return !fCore.ReadOnly && CheckEnabled(id); };
    }
    if (ids.ExportToExcel >= 0 && !exportButton)
        AddCommand(table, ids.ExportToExcel, std::string(), std::string(), -1, hlcpNone);
    // These entries have no caption and no place on a toolbar. They exist so that the items of the
    // grouping menu have a command to run.
    for (const THLWTGrouping& g : Descriptor.Groupings)
        AddCommand(table, g.Command, std::string(), std::string(), -1, hlcpNone).Enabled = nullptr;
    if (Descriptor.DateFilterFirst >= 0)
        for (int i = 0; i < static_cast<int>(std::size(kDateFilters)); ++i)
            AddCommand(table, Descriptor.DateFilterFirst + i, std::string(), std::string(), -1, hlcpNone).Enabled =
                nullptr;
}

std::string THLWTListKit::GroupByText() const {
    if (GroupBy == 0) return std::string();
    for (const THLWTGrouping& g : Descriptor.Groupings)
        if (g.Value == GroupBy) return g.Caption;
    return std::string();
}

THLMenuItems THLWTListKit::GroupByMenu() const {
    THLMenuItems items;
    bool first = true;
    for (const THLWTGrouping& g : Descriptor.Groupings) {
        if (!g.Offered(*this)) continue;
        if (g.SeparatorBefore) items.push_back(HLMenuSeparator());
        items.push_back(HLMenuItem(g.Caption, g.Command, std::string(), GroupBy == g.Value, 2));
        // Sets the first offered grouping apart from the rest. If the next one asks for a
        // separator too, two follow each other, which is why duplicates are stripped at the end.
        if (first) items.push_back(HLMenuSeparator());
        first = false;
    }
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

THLMenuItems THLWTListKit::DropDownMenu(int command) const {
    THLMenuItems items;
    // A list without a date filter has a negative DateFilterMenu; without the test for 0 a
    // negative command would match it.
    if (command >= 0 && command == Descriptor.DateFilterMenu) {
        // The menu gets a title only when the filter buttons show no captions, so the user can
        // still tell what it belongs to.
        if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Datumsfilter");
        for (THLMenuItem& item : DateFilterMenuItems()) items.push_back(std::move(item));
        return items;
    }
    if (command != Descriptor.Ids.GroupByMenu) return items;
    if (!fCore.Toolbars.FilterCaptions) HLMenuInsertTitle(items, "Gruppierung");
    for (THLMenuItem& item : GroupByMenu()) items.push_back(std::move(item));
    return items;
}

bool THLWTListKit::Installed(int command) const {
    // new, edit and print are the host's dialogs and printout: a list without one has no work for them (a list
    // edited in place, a list without a printout)
    const THLWTListCommandIds& ids = Descriptor.Ids;
    if (command >= 0 && command == ids.New) return static_cast<bool>(OpenNew);
    if (command >= 0 && command == ids.Edit) return static_cast<bool>(OpenEdit);
    if (command >= 0 && command == ids.Print) return static_cast<bool>(PrintList);
    return true;
}

// Puts the menu together for the focused row. Commands not permitted are added as hidden or
// disabled items, not left out; an item is missing only if the list has no such command or the row
// is of another kind.
std::optional<THLMenuItems> THLWTListKit::ContextMenu(const TqdHLListCore&, int) const {
    const THLWTListCommandIds& ids = Descriptor.Ids;
    THLMenuItems items;
    const bool writable = !fCore.ReadOnly;
    // The focused node itself, not FocusedRecord: the kinds for edit and delete may also name
    // group rows.
    const THLTreeNode* focused = fCore.Nodes().Find(fCore.FocusedKey());
    const auto onItsRow = [focused](const std::vector<int>& kinds) {
        // Without kinds the item appears on any row, and also when no row has the focus.
        return kinds.empty() || (focused && std::find(kinds.begin(), kinds.end(), focused->Kind) != kinds.end());
    };
    if (ids.Edit >= 0 && Descriptor.EditInMenu && onItsRow(Descriptor.EditMenuKinds)) {
        // A user who may only view gets "&Öffnen" for the same command.
        const std::string caption = !Descriptor.EditMenuCaption.empty() ? Descriptor.EditMenuCaption
                                    : Right(Descriptor.RightEdit)       ? std::string("&Bearbeiten")
                                                                        : std::string("&Öffnen");
        THLMenuItem edit = HLMenuItem(caption, ids.Edit, std::string(), false, 0, 2);
        edit.Visible = writable && Right(Descriptor.RightView);
        edit.Enabled = CheckEnabled(ids.Edit) && Installed(ids.Edit);
        edit.Default = true;
        items.push_back(std::move(edit));
        items.push_back(HLMenuSeparator());
    }
    const auto add = [&](const std::string& caption, int id, int image, bool visible) {
        if (id < 0) return;
        THLMenuItem item = HLMenuItem(caption, id, std::string(), false, 0, image);
        item.Visible = visible;
        item.Enabled = CheckEnabled(id) && Installed(id);
        items.push_back(std::move(item));
    };
    // a list offers new and delete only while the option that switches the action off is off
    add(Descriptor.NewMenuCaption.empty() ? std::string("&Neu") : Descriptor.NewMenuCaption, ids.New, 0,
        writable && Right(Descriptor.RightCreate) && !fCore.HasOption(hlopActionDisabledNew));
    if (onItsRow(Descriptor.DeleteMenuKinds))
        add("&Löschen", ids.Delete, 1,
            writable && Right(Descriptor.RightDelete) && !fCore.HasOption(hlopActionDisabledDelete));
    items.push_back(HLMenuSeparator());
    if (HLHasExpandableNodes(fCore.Nodes())) {
        add("Alles zuklappen", ids.CollapseAll, 66, true);
        add("Alles aufklappen", ids.ExpandAll, 67, true);
        items.push_back(HLMenuSeparator());
    }
    // The grouping and the date filter are offered here only when there is no main toolbar;
    // otherwise their drop-down buttons are the way to them.
    if (!fCore.Toolbars.HasMain && Descriptor.ShowGroupBy && !Descriptor.Groupings.empty()) {
        THLMenuItem group = HLMenuItem("&Gruppierung", -1, std::string(), false, 0, 65);
        group.Items = GroupByMenu();
        items.push_back(std::move(group));
    }
    if (!fCore.Toolbars.HasMain && Descriptor.DateFilterFirst >= 0) {
        THLMenuItem date = HLMenuItem("Datumsfilter", -1, std::string(), false, 0, 16);
        date.Items = DateFilterMenuItems();
        items.push_back(std::move(date));
    }
    AddContextItems(items);
    items.push_back(HLMenuSeparator());
    add("Liste &drucken\t\t" + HLShortcutText("Ctrl+P"), ids.Print, 3,
        Right(Descriptor.RightView) && !fCore.HasOption(hlopActionDisabledPrint));
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// Runs a command from a button, menu or shortcut. Whichever branch is taken, the settings are
// stored, the list is read again if the branch asked for it, and AfterExecuteCommand comes last.
void THLWTListKit::ExecutePopupmenuCommand(int command, const std::string& data) {
    const THLWTListCommandIds& ids = Descriptor.Ids;
    if (command < 0) return;
    bool reread = false;
    if (command == ids.New) {
        ExecuteAction(THLListAction::New, std::string());
    } else if (command == ids.Edit) {
        ExecuteAction(THLListAction::Edit, data);
    } else if (command == ids.Delete) {
        ExecuteAction(THLListAction::Delete, data);
    } else if (command == ids.Print) {
        // Print does not check the rights itself, so it is done here; new, edit and delete are
        // checked in ExecuteAction.
        if (CheckEnabled(command)) Print(std::string(), false);
    } else if (command == ids.ExpandAll) {
        fCore.FullExpand();
        fCore.DisplayStatus();
    } else if (command == ids.CollapseAll) {
        fCore.FullCollapse();
        fCore.DisplayStatus();
    } else if (command == ids.Refresh) {
        reread = true;
    } else if (const auto filter = DateFilterOfCommand(command)) {
        SetFilterDate(*filter);
        if (FilterDateChanged) FilterDateChanged();
        reread = true;
    } else if (!Execute(command, data)) {
        // Reached only when Execute did not take the command, so a list can handle a grouping
        // command in its own way by returning true.
        for (const THLWTGrouping& g : Descriptor.Groupings)
            if (g.Command == command) {
                GroupBy = g.Value;
                reread = true;
            }
    }
    // Written before the reread, so that storing a new grouping or filter does not depend on how
    // the read ends.
    if (fCore.IsInitialized()) fCore.WriteUserparams("", 0);
    if (reread) fCore.Read(KeyOr(std::string()));
    // The key is determined after the reread: with empty data the hook gets the record that has
    // the focus then.
    if (AfterExecuteCommand) AfterExecuteCommand(command, KeyOr(data));
}

// Returns true only when something was done: the dialog answered true and the list was read again,
// or at least one record was deleted. A missing right, a missing hook and a cancelled dialog all
// give false.
bool THLWTListKit::ExecuteAction(THLListAction action, const std::string& guid) {
    switch (action) {
    case THLListAction::New: {
        if (!CheckEnabled(Descriptor.Ids.New) || !OpenNew) return false;
        std::string key;
        // The dialog fills in the key of the new record, which is then passed to the read.
        if (!(*OpenNew)(key)) return false;
        fCore.Read(key);
        return true;
    }
    case THLListAction::Edit: {
        const std::string key = KeyOr(guid);
        if (key.empty() || !CheckEnabled(Descriptor.Ids.Edit) || !OpenEdit) return false;
        if (!(*OpenEdit)(key)) return false;
        fCore.Read(key);
        return true;
    }
    case THLListAction::Delete:
        return CheckEnabled(Descriptor.Ids.Delete) && DeleteSelected(true);
    }
    return false;
}

bool THLWTListKit::Print(const std::string&, bool preview) {
    return PrintList && (*PrintList)(preview);
}

bool THLWTListKit::DoubleClick(const THLTreeNode& node) {
    if (!IsRecord(node)) return false;
    ExecuteAction(THLListAction::Edit, node.Key);
    return true; // handled, also when the dialog was cancelled: the list's edit action would open it once more
}

void THLWTListKit::AnnounceItemChanged(THLItemType type, THLItemChangedState state, const std::string& key) {
    WTItemChanged(type, state, key);
}

void THLWTListKit::Send(THLItemChangedState state, const std::string& key) const {
    Broadcast(Descriptor.ItemType, state, key);
}

// Deletes the selected records one by one after a single question. A record that cannot be deleted
// stays in the list while the loop goes on, so true means at least one is gone, not all.
bool THLWTListKit::DeleteSelected(bool ask) {
    const std::vector<const THLTreeNode*> records = SelectedRecords();
    if (records.empty() || !DeleteInDB) return false;
    std::vector<std::string> keys, entries;
    // Keys and texts are copied before anything is removed, as the node pointers do not survive
    // the deletion of their rows.
    for (const THLTreeNode* node : records) {
        keys.push_back(node->Key);
        entries.push_back(DeleteEntryText(*node));
    }
    if (ask && !HLShowQuestionOnForm(Owner, HLWTDeleteQuestion(Descriptor, entries), Descriptor.ObjectName + " löschen",
                                     std::string(), 0, "icoDelete"))
        return false;
    bool any = false;
    std::string next;
    for (const std::string& key : keys) {
        if (!(*DeleteInDB)(key)) continue;
        any = true;
        // Each removal overwrites next, so the last one counts. With A and B deleted from A, B, C,
        // removing A may give B, but removing B then gives C.
        if (const THLTreeNode* node = fCore.Nodes().Find(key)) {
            const THLTreeNode* after = fCore.RemoveNodeAndFocusNext(*node);
            next = after ? after->Key : std::string();
        }
        // The row is removed before the broadcast, so if the message comes back to this list it
        // finds nothing more to remove.
        Send(hlicsDelete, key);
    }
    if (!any) return false;
    fCore.ClearSelection(true);
    // Looked up again by key, because the node meant for the focus may itself have been deleted
    // since. If it is gone, the focus is cleared.
    if (const THLTreeNode* node = fCore.Nodes().Find(next)) {
        fCore.SetNodeState(*node, true, true);
        fCore.SetFocusedKey(next);
    } else {
        fCore.SetFocusedKey(std::string());
    }
    fCore.DisplayStatus();
    return true;
}

void THLWTListKit::ExpandAfterRead() {
    // The stored expansion is restored only while no node is expanded, so that an expansion
    // already there is kept.
    if (Descriptor.RestoreStoredExpansion && !HLAreNodesExpanded(fCore.Nodes())) fCore.RestoreExpansionState();
    const int top = static_cast<int>(fCore.Nodes().Root().Children.size());
    const bool all = ExpandAll();
    // With ExpandAllBelow at 10, nine top nodes are expanded and ten are not; 0 or less switches
    // this off. ExpandAll() overrides the limit.
    if (!all && (Descriptor.ExpandAllBelow <= 0 || top >= Descriptor.ExpandAllBelow || top == 0)) return;
    if (top == 0) return;
    // Restricts the expansion to the first top node, even when ExpandAll() asked for everything.
    if (Descriptor.ExpandFirstOnly) {
        fCore.SetNodeExpanded(*fCore.Nodes().Root().Children.front(), true);
        return;
    }
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (!node->Children.empty()) fCore.SetNodeExpanded(*node, true);
}

void THLWTListKit::ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr, const std::string&,
                               const THLItemChangedReceiver* self) {
    // Skips the kit's own messages, messages before the first read, when there are no rows to
    // update, and those already handled by another receiver.
    if (self == this || !fRead || state == hlicsHandled) return;
    if (type != Descriptor.ItemType) {
        OtherItemChanged(type, state, nr);
        return;
    }
    switch (state) {
    case hlicsRereadList:
        fCore.Read(KeyOr(std::string()));
        return;
    case hlicsGoto:
        // The old selection goes even when the record is not in the list; nothing is selected
        // then.
        fCore.ClearSelection(true);
        if (const THLTreeNode* node = fCore.Nodes().Find(nr)) {
            fCore.SetNodeState(*node, true, true);
            fCore.SetFocusedKey(nr);
            // The row may lie in a collapsed group and would have the focus without being visible.
            fCore.ExpandParents(node);
        }
        fCore.DisplayStatus();
        return;
    case hlicsDelete:
        if (const THLTreeNode* node = fCore.Nodes().Find(nr)) fCore.RemoveNodeAndFocusNext(*node);
        fCore.DisplayStatus();
        return;
    case hlicsDisplayStatus:
        fCore.DisplayStatus();
        return;
    default: {
        // The record read again with the list; the selection as the change asks.
        const std::string focused = KeyOr(std::string());
        // The changed record is also selected when nothing has the focus, even if the message asks
        // to keep the selection.
        const bool select = state == hlicsUpdateAndSelect || focused.empty();
        if (state != hlicsUpdateAndKeepSelection) fCore.ClearSelection(true);
        if (UpdateEntry(nr)) {
            if (select)
                if (const THLTreeNode* node = fCore.Nodes().Find(nr)) {
                    fCore.SetNodeState(*node, true, true);
                    fCore.SetFocusedKey(nr);
                }
            fCore.DisplayStatus();
            return;
        }
        // UpdateEntry could not replace the single row, so the whole list is read, with the
        // changed record or the previous focus as the target.
        fCore.Read(select ? nr : focused);
        return;
    }
    }
}

void THLWTListKit::ReadUserparams(TqdMemIniFile& store, const std::string& section) {
    int last = 0;
    for (const THLWTGrouping& g : Descriptor.Groupings) last = std::max(last, g.Value);
    // The stored number is forced into the range from 0 to the highest grouping value: with
    // groupings 1 to 3, a stored 7 becomes 3. With nothing stored, the current grouping stays.
    GroupBy = static_cast<int>(std::clamp<std::int64_t>(store.ReadInteger(section, "GroupBy", GroupBy), 0, last));
    if (Descriptor.DateFilterFirst < 0 || !store.ValueExists(section, "FilterDate")) return;
    const std::int64_t date = store.ReadInteger(section, "FilterDate", 0);
    // A number outside the enumeration is not cast but replaced by the filter for all dates.
    SetFilterDate(date >= 0 && date <= hlfdDateUserdefined ? static_cast<TqdHLTreeFilterDate>(date) : hlfdDateAll);
}

void THLWTListKit::WriteUserparams(TqdMemIniFile& store, const std::string& section) {
    store.WriteString(section, "GroupBy", std::to_string(GroupBy));
    if (Descriptor.DateFilterFirst >= 0)
        store.WriteString(section, "FilterDate", std::to_string(static_cast<int>(FilterDate)));
}

// Reads one record and replaces its row without reading the whole list. The SQL must select just
// this record, as only the first row is used. False means that the tree is unchanged.
bool THLWTListKit::ReadEntry(IHLListDefinition& definition, const std::string& key, const THLListSQL& sql) {
    if (key.empty()) return false;
    THLDBQueryPtr q;
    // The query is opened before the tree is touched: if it fails, the old row stays and
    // ItemChanged can fall back to a full read.
    try {
        q = HLDBOpenSql(fCore.Connection, sql.SQL, sql.Params, true);
    } catch (const std::exception&) {
        return false;
    }
    if (!q) return false;
    fCore.ChangeRows([&] {
        THLTreeNodes& nodes = fCore.ChangingNodes();
        // The row goes with the groups it leaves empty; it comes back below its group as it is now.
        if (THLTreeNode* old = nodes.Find(key)) HLDeleteNodeAndFocusNext(nodes, old);
        // Without a row the record no longer belongs in the list: the old row is gone, none is
        // added, and the result is still true.
        if (!q->Eof()) {
            // Asked for only after the old row was deleted, because that may have removed its
            // empty group, and a parent found earlier would be lost with it.
            THLTreeNode* parent = definition.ParentOfRow(fCore, *q);
            if (!parent) parent = &nodes.Root();
            THLTreeNode* node = parent->Add({}, key);
            definition.FillNode(fCore, *node, *q);
            HLExpandParentNodes(node);
        }
    });
    q.reset();
    // The new node was just added to its parent, so with a sort column set the rows are sorted
    // again to bring it to its place.
    if (fCore.HasSortColumn()) fCore.SortLoaded();
    definition.EndRows(fCore);
    return true;
}

// Splits a list at the semicolons and keeps only well-formed GUIDs; other parts, empty ones
// included, are dropped without a message. Order and duplicates are kept.
std::vector<std::string> WTGuidList(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        // The last part has no semicolon, so find gives npos and the end becomes the text's
        // length; the start then moves past it and ends the loop.
        const std::size_t end = std::min(list.find(';', start), list.size());
        std::string part = list.substr(start, end - start);
        // A part made of spaces only is emptied here. The next line then finds nothing, npos + 1
        // wraps to 0, and erasing from 0 is allowed on an empty string.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (HLIsStrictGUID(part)) out.push_back(part);
        start = end + 1;
    }
    return out;
}

// Adds a condition and its parameters to a query. A parameter name already present keeps its first
// value, so conditions that share a name must mean the same value.
void WTAddSQLCondition(THLListSQL& q, const THLSQLWorkgroupCondition& c) {
    for (const THLDBParam& param : c.Params.Items()) {
        bool known = false;
        for (const THLDBParam& had : q.Params.Items()) known = known || had.Name == param.Name;
        if (!known) q.Params.Add(param.Name, param.Value, param.DataType);
    }
    if (!c.Condition.empty()) q.SQL = SQLAddWhere(q.SQL, c.Condition);
}

} // namespace hl
