/*
 * Builds the commands of the task list's toolbar from a fixed button table and adapts their
 * captions, pictures and ticks to the list's current grouping, filters and options. The table
 * gives the order and the default face of each button; separators are put in front of the buttons
 * that name one, and a final pass overwrites the faces that depend on the list. Two further
 * functions set column widths and alignment and decide whether the tree needs expand buttons.
 */
#include "screens/tasks/HLTodoToolbar.h"

#include "screens/tasks/HLTodoCommands.h"

#include <algorithm>
#include <utility>

namespace hl {

namespace {

// One row of the button table. Filter marks the buttons that move to the filter toolbar when there
// is one. A Separator name must also occur in kSeparators, since an unknown name gives an empty
// command list and with it a separator that never shows.
struct TButton {
    int Id;
    const char* Caption;
    const char* Hint;
    int Image;
    THLCommandStyle Style;
    bool Filter;
    const char* Separator; // the separator in front of the button, when it has one
};

// Left to right.
constexpr TButton kButtons[] = {
    {pmctNew, "Neue Aufgabe", "Neue Aufgabe anlegen", 0, hlcsButton, false, nullptr},
    {pmctDelete, "Löschen", "Aufgabe löschen", 1, hlcsButton, false, nullptr},
    {pmctEdit, "Bearbeiten", "Aufgabe bearbeiten", 2, hlcsButton, false, nullptr},
    {pmctPrint, "Drucken", "Aufgabenliste drucken", 3, hlcsDropDown, false, nullptr},
    {pmctAddTodoGroup, "Neues Aufgabenpaket", "Neues Aufgabenpaket", 154, hlcsButton, false, "sepTodogroup"},
    {pmctPreviewSwitch, "Vorschau", "Aufgabenvorschau ein/ausblenden", 104, hlcsCheck, false, nullptr},
    {pmctRefresh, "Aktualisieren", "Aktualisieren", 186, hlcsButton, false, "sepRefresh"},
    {pmctShowChartOpenPopupmenu, "Chart", "Kuchendiagramm anzeigen", 238, hlcsDropDown, false, "sepChart"},
    {pmctStartTodo, "Start", "Aufgabe starten", 14, hlcsDropDown, false, "sepStart"},
    {pmctStopTodo, "Stopp", "Aufgabe stoppen", 59, hlcsButton, false, nullptr},
    {pmctMarkActiveTodoAsDone, "Laufende Aufgabe erledigt", "Laufende Aufgabe als erledigt kennzeichnen", 4, hlcsButton,
     false, nullptr},
    {pmctExpandAll, "Auf", "Alles aufklappen", 67, hlcsButton, false, "sepCollapse"},
    {pmctCollapseAll, "Zu", "Alles zuklappen", 66, hlcsButton, false, nullptr},
    {pmctExportToExcel, "Export", "Export nach Excel", 70, hlcsButton, false, "sepExport"},
    {pmctImportEmailsFromOutlook, "E-Mail-Import", "E-Mails aus der Mailablage holen", 236, hlcsButton, false,
     "sepOutlook"},
    {pmctSendTasksToOutlook, "Aufgaben in die Mailablage", "Aufgabe in die Mailablage übertragen", 86, hlcsButton,
     false, nullptr},
    {pmctImportTasksFromOutlook, "Aufgaben aus der Mailablage", "Aufgaben mit der Mailablage abgleichen", 87,
     hlcsButton, false, nullptr},
    {pmctGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", 65, hlcsDropDown, true, "sepFilter"},
    {pmctFilterOpenPopupmenu, "Anzeigefilter", "Aufgaben filtern", 35, hlcsDropDown, true, nullptr},
    {pmctFilterTaskstateOpenPopupMenu, "Status", "Filter auf Aufgabenstatus", 35, hlcsDropDown, true, nullptr},
    {pmctFilterCategoryOpenPopupMenu, "Kategorie", "Filter auf Kategorie", 99, hlcsDropDown, true, nullptr},
    {pmctFilterPriorityOpenPopupMenu, "Priorität", "Filter auf Priorität", 105, hlcsDropDown, true, nullptr},
    {pmctFilterTaskPoolToggle, "Allg. Aufgabenpool", "Nur allgemeinen Aufgabenpool anzeigen", 100, hlcsDropDown, true,
     nullptr},
    {pmctFilterRecordLimitOpenPopupMenu, "< Alle >", "Anzahl einzulesender Aufgaben", 315, hlcsDropDown, true, nullptr},
};

// The commands whose visibility keeps a separator alive: it shows as long as one of them is
// visible.
const struct {
    const char* Name;
    std::vector<int> Commands;
} kSeparators[] = {
    {"sepFilter",
     {pmctGroupByOpenPopupmenu, pmctFilterPriorityOpenPopupMenu, pmctFilterCategoryOpenPopupMenu,
      pmctFilterOpenPopupmenu, pmctFilterTaskPoolToggle, pmctFilterTaskstateOpenPopupMenu}},
    {"sepCollapse", {pmctCollapseAll, pmctExpandAll}},
    {"sepOutlook", {pmctImportTasksFromOutlook, pmctSendTasksToOutlook, pmctImportEmailsFromOutlook}},
    {"sepExport", {pmctExportToExcel}},
    {"sepStart", {pmctStartTodo, pmctStopTodo, pmctMarkActiveTodoAsDone}},
    {"sepChart", {pmctShowChartOpenPopupmenu}},
    {"sepRefresh", {pmctRefresh}},
    {"sepTodogroup", {pmctAddTodoGroup}},
};

// Grouping by category alone counts too, even when GroupBy is hlgbtdNone.
bool Grouped(const TqdHLTreeTodoBase& list) {
    return list.GroupBy != hlgbtdNone || list.GroupByCategory;
}

} // namespace

std::vector<int> HLTodoSeparatorCommands(const std::string& name) {
    for (const auto& s : kSeparators)
        if (name == s.Name) return s.Commands;
    return {};
}

// Either check may be empty. The matching callback of a button is then left at its default, and
// the separators count their commands as visible.
THLListCommands HLTodoToolbarCommands(const TqdHLTreeTodoBase& list, bool filterBar, THLTodoCommandCheck enabled,
                                      THLTodoCommandCheck visible) {
    THLListCommands commands;
    for (const TButton& b : kButtons) {
        const std::uint8_t places =
            b.Filter && filterBar ? std::uint8_t{hlcpFilterToolbar} : std::uint8_t{hlcpMainToolbar};
        // The filter separator stands only where the filter buttons share the main toolbar.
        if (b.Separator && !(b.Filter && filterBar)) {
            THLListCommand separator = HLCommandSeparator(places);
            separator.Hint = b.Separator;
            // The check and the ids are captured by value because the callback runs after this
            // function has returned and its parameters are gone.
            separator.Visible = [visible, ids = HLTodoSeparatorCommands(b.Separator)](const TqdHLListCore&) {
                return std::ranges::any_of(ids, [&visible](int id) { return !visible || visible(id); });
            };
            commands.push_back(std::move(separator));
        }
        THLListCommand c;
        c.Id = b.Id;
        c.Text = b.Caption;
        c.Hint = b.Hint;
        c.ImageIndex = b.Image;
        c.Style = b.Style;
        c.Places = places;
        const int id = b.Id;
        if (enabled) c.Enabled = [enabled, id](const TqdHLListCore&) { return enabled(id); };
        if (visible) c.Visible = [visible, id](const TqdHLListCore&) { return visible(id); };
        commands.push_back(std::move(c));
    }
    // Must come after the loop, as it looks the finished commands up by Id and replaces the
    // table's captions and pictures.
    HLTodoButtonFaces(list, commands);
    return commands;
}

// Texts, hints, styles and pictures are fixed at the time of the call, so it has to run again
// after a filter or the grouping changes. The two Checked callbacks instead read the list through
// a pointer whenever they are asked, so the list must outlive the commands.
void HLTodoButtonFaces(const TqdHLTreeTodoBase& list, THLListCommands& commands) {
    const bool templates = list.OptionsExt.Contains(hloeShowTemplatesOnly);
    const TqdHLTreeTodoBase* l = &list;
    // The switch is the whole loop body: a break ends the case and the loop goes on with the next
    // command. Separators and buttons without a case keep what they have.
    for (THLListCommand& c : commands) switch (c.Id) {
        case pmctGroupByOpenPopupmenu:
            c.Text = Grouped(list) ? "G:" + list.GroupByCaption() : "Gruppierung";
            c.ImageIndex = Grouped(list) ? 106 : 65;
            break;
        case pmctFilterRecordLimitOpenPopupMenu:
            // A limit of 500 reads "Anzahl: 500"; zero or less means no limit and reads "< Alle
            // >".
            c.Text = list.LimitRecordCount > 0 ? "Anzahl: " + std::to_string(list.LimitRecordCount) : "< Alle >";
            c.ImageIndex = list.LimitRecordCount > 0 ? 323 : 315;
            break;
        case pmctFilterPriorityOpenPopupMenu:
            c.ImageIndex = list.FilterPriority.Empty() ? 105 : 122;
            break;
        case pmctFilterCategoryOpenPopupMenu:
            c.ImageIndex = list.FilterCategory_Nr.empty() ? 99 : 121;
            break;
        case pmctFilterOpenPopupmenu:
            // Three pictures: 35 for every state, 110 for open tasks only, 124 for any other
            // filter.
            c.ImageIndex = list.FilterState == hlfstdAll ? 35 : list.FilterState == hlfstdOpen ? 110 : 124;
            break;
        case pmctFilterTaskPoolToggle:
            c.ImageIndex = list.FilterTaskPoolOnly() ? 120 : 100;
            c.Checked = [l](const TqdHLListCore&) { return l->FilterTaskPoolOnly(); };
            break;
        case pmctFilterTaskstateOpenPopupMenu:
            // A status set that contains 30 gets the same picture as an empty one, so the button
            // doesn't look filtered.
            c.ImageIndex = list.FilterStatus.Empty() || list.FilterStatus.Contains(30) ? 35 : 124;
            break;
        case pmctPreviewSwitch:
            c.Checked = [l](const TqdHLListCore&) { return l->ShowPreviewHint; };
            break;
        // A template list gets the plain button even when the new-from-template option is set.
        case pmctNew:
            // A task list that starts tasks from templates offers them on the button's menu.
            c.Style = !templates && list.OptionsExt.Contains(hloeUseNewFromTemplate) ? hlcsDropDown : hlcsButton;
            c.Text = templates ? "Neu" : "Neue Aufgabe";
            c.Hint = templates ? "Neue Aufgabenvorlage" : "Neue Aufgabe anlegen";
            break;
        case pmctEdit:
            c.Hint = templates ? "Aufgabenvorlage bearbeiten" : "Aufgabe bearbeiten";
            break;
        case pmctDelete:
            c.Hint = templates ? "Aufgabenvorlage löschen" : "Aufgabe löschen";
            break;
        default:
            break;
        }
}

// The index in columns is the vtc number of the column, so the vector must be in that numbering.
// Hidden columns are left untouched, so the layout has to run again once one of them is shown.
void HLTodoColumnLayout(THLTreeColumns& columns, bool grouped, int dpi) {
    const int first = HLFirstVisibleColumn(columns);
    const auto fix = [&columns, dpi](int column, int width) {
        THLTreeColumn& c = columns[static_cast<std::size_t>(column)];
        // Equal minimum, maximum and width pin the column at the scaled size, so it can't be
        // dragged wider or narrower.
        c.Width = c.MinWidth = c.MaxWidth = HLScaleControlValue(width, dpi);
    };
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        THLTreeColumn& c = columns[static_cast<std::size_t>(i)];
        if (!c.Visible) continue;
        switch (i) {
        case vtcTodoNumber:
            c.Alignment = hlcaRight;
            // The first visible column gets extra room when the list is grouped: the number column
            // is 110 wide there and 60 elsewhere, before scaling.
            fix(i, i == first && grouped ? 110 : 60);
            break;
        case vtcTaskstate:
        case vtcPriority:
            c.Alignment = hlcaCenter;
            // 24 when another column comes first; as the first column 74 in a grouped list and 44
            // in an ungrouped one.
            fix(i, i != first ? 24 : grouped ? 74 : 44);
            break;
        case vtcActions:
            c.Alignment = hlcaCenter;
            fix(i, 24);
            break;
        case vtcProgress:
            c.Alignment = hlcaCenter;
            break;
        default:
            break;
        }
        // Has to follow the switch, because it overrides the right or centred alignment set there
        // for whichever column comes first.
        if (i == first) c.Alignment = hlcaLeft;
    }
}

// Checking the top level is enough, since any deeper node implies a top-level node with children.
// An empty or flat list gives false.
bool HLTodoShowTreeButtons(const THLTreeNodes& nodes) {
    return std::ranges::any_of(nodes.Root().Children, [](const auto& n) { return !n->Children.empty(); });
}

} // namespace hl
