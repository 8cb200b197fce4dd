/*
 * Runs the commands of the notes list: it fills the core's command table, decides what is enabled
 * and shown, builds the menus and carries out what was chosen. A command from a button, menu or
 * shortcut ends in one dispatch that either acts on notes or changes the shared filter of the list
 * definition and asks for a new read. Changes to notes go to the database first and then to the
 * loaded rows, and the list is read again where a note may belong under another group. Dragging
 * notes onto a group row uses the same updates. The filter settings are loaded from and saved to
 * the user's parameters.
 */
#include "screens/documents/HLNotesCommands.h"

#include "screens/documents/HLDocumentsPrint.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTotals.h"
#include "model/HLItemChanged.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"
#include "ui/lists/HLFuncsTreeRecordCommands.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <algorithm>
#include <tuple>

namespace hl {

namespace {

// Indexed by the distance of a command from pmcnGroupByNone, so the order here has to match the
// order of the grouping command ids.
constexpr TqdHLTreeNotesGroupBy kGroupings[] = {hlgbnNone,  hlgbnCreator, hlgbnContactname, hlgbnDate,
                                                hlgbnMonth, hlgbnClient,  hlgbnProject,     hlgbnTodo};

// A command outside the table gives hlgbnNone instead of reading past the array. pmcnGroupByNone
// itself has index 0, the command after it index 1, which is hlgbnCreator.
TqdHLTreeNotesGroupBy GroupingOf(int command) {
    const int i = command - pmcnGroupByNone;
    return i >= 0 && i < static_cast<int>(std::size(kGroupings)) ? kGroupings[i] : hlgbnNone;
}

bool Set(const std::string& nr) {
    return HLCheckGuidNotEmpty(nr);
}

} // namespace

THLNotesCommands::THLNotesCommands(TqdHLListCore& core, THLNotesListDefinition& definition, const THLUserContext& user,
                                   THLADConnection& connection)
    : THLRecordListCommands(core, user, connection,
                            {.Objectname = "Notizen",
                             .RecordKind = ntnNote,
                             .All = hlrights::SeeNotesOfCompany,
                             .Workgroup = hlrights::SeeNotesOfAssignedWorkgroups,
                             .InChargeOfProject = hlrights::ProjectLeaderSeesNotesOfStaff,
                             .InChargeOfWorkgroupUsers = hlrights::WorkgroupLeaderSeesNotesOfStaff,
                             .InChargeOfWorkgroupProjects = hlrights::WorkgroupLeaderSeesNotesOfProjects,
                             .NewCommand = pmcnNew,
                             .EditCommand = pmcnEdit,
                             .DeleteCommand = pmcnDelete,
                             .PrintCommand = pmcnPrint,
                             .NewRight = hlrights::NewNote,
                             .EditRight = hlrights::EditNote,
                             .DeleteRight = hlrights::DeleteNote,
                             .PrintRight = hlrights::ViewNotes}),
      fDefinition(definition) {
    BuildCommands();
}

// The note number is left empty, which makes the dispatch fall back to the focused note.
void THLNotesCommands::RunCommand(int command, const std::string& data) {
    ExecutePopupmenuCommand(command, std::string(), data);
}

std::string THLNotesCommands::FocusedNr() const {
    return HLSelectedNoteNr(fCore.Nodes().Find(fCore.FocusedKey()));
}

// An empty note_nr stands for the focused note. Commands without a case of their own are enabled,
// so a new command that needs a right or a note must get its own case here.
bool THLNotesCommands::CheckEnabled(int command, const std::string& note_nr) const {
    const std::string nr = note_nr.empty() ? FocusedNr() : note_nr;
    const bool writable = !fCore.ReadOnly;
    const THLNotesFilter& f = fDefinition.Filter;
    switch (command) {
    case pmcnNew:
        // A new note needs something to belong to: at least one of client, project, parent project
        // or task must be set as the master of the list, besides the right and a writable list.
        return Right(hlrights::NewNote) && !fCore.HasOption(hlopActionDisabledNew) && writable &&
               (Set(f.MasterClient_Nr) || Set(f.MasterProject_Nr) || Set(f.MasterParentProject_Nr) ||
                Set(f.MasterTodo_Nr));
    case pmcnEdit:
        return !fCore.HasOption(hlopActionDisabledEdit) && !nr.empty() && writable &&
               (Right(hlrights::EditNote) || Right(hlrights::NewNote));
    case pmcnDelete:
        return !fCore.HasOption(hlopActionDisabledDelete) && !nr.empty() && writable && Right(hlrights::DeleteNote);
    case pmcnPrint:
        return Right(hlrights::ViewNotes) && !fCore.Nodes().Empty();
    case pmcnExportToExcel:
        return false; // never available
    case pmcnExpandAll:
        return !fCore.Nodes().Empty() && HLHasExpandableNodes(fCore.Nodes());
    case pmcnCollapseAll:
        return HLAreNodesExpanded(fCore.Nodes()) && HLHasExpandableNodes(fCore.Nodes());
    default:
        return true;
    }
}

// The shared record commands are answered by RecordCommandVisible; the switch is reached only when
// that gives no value.
bool THLNotesCommands::CheckVisible(int command) const {
    if (const std::optional<bool> shown = RecordCommandVisible(command)) return *shown;
    switch (command) {
    case pmcnRefresh:
        return fCore.HasOption(hlopShowButtonRefresh);
    case pmcnExportToExcel:
        return false;
    case pmcnExpandAll:
    case pmcnCollapseAll:
        return HLHasExpandableNodes(fCore.Nodes());
    case pmcnOptionsOpenPopupMenu:
        // The options menu has a single entry, the notes of tasks, and DropDownMenu leaves it out
        // when the list belongs to a task. The button goes with it, so no empty menu can open.
        return fDefinition.Filter.MasterTodo_Nr.empty();
    default:
        return true;
    }
}

// The image and caption callbacks stored in the core's table capture this object, so it has to
// live as long as the core may still call them. They read the filter each time they are called, so
// a changed filter shows without rebuilding the table.
void THLNotesCommands::BuildCommands() {
    THLListCommands& table = fCore.Commands;
    const auto command = [this](int id, const std::string& text, const std::string& hint, int image,
                                std::uint8_t places) { return AddCommand(id, text, hint, image, places); };
    const auto dropDown = [this](int id, const std::string& text, const std::string& hint, int image) {
        return AddDropDown(id, text, hint, image, hlcpFilterToolbar);
    };
    dropDown(pmcnOptionsOpenPopupMenu, "Optionen", "Optionen", 172);
    table.push_back(HLCommandSeparator(hlcpFilterToolbar));
    dropDown(pmcnFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", 16)->Image =
        [this](const TqdHLListCore&, const THLListCommand&) {
            return HLFilterDateImage(fDefinition.Filter.FilterDate);
        };
    dropDown(pmcnCategoryOpenPopupMenu, "Kategorie", "Filter auf Kategorie", 99)->Image =
        [this](const TqdHLListCore&, const THLListCommand&) {
            return fDefinition.Filter.FilterNoteCategory_Nr.empty() ? 99 : 121;
        };
    THLListCommand* grouping = dropDown(pmcnGroupByOpenPopupmenu, "&Gruppierung", "Gruppierung ändern", 65);
    grouping->Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fDefinition.Filter.GroupBy != hlgbnNone ? 106 : 65;
    };
    grouping->Caption = [this](const TqdHLListCore&, const THLListCommand&) {
        const THLNotesFilter& f = fDefinition.Filter;
        // The caption starts with "G:" as soon as one of the two groupings is active, since
        // grouping by category works together with GroupBy and also alone, with GroupBy at
        // hlgbnNone.
        return f.GroupBy != hlgbnNone || f.GroupByCategory ? "G:" + HLNotesGroupByText(f.GroupBy, f.GroupByCategory)
                                                           : std::string("Gruppierung");
    };
    command(pmcnCollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar);
    command(pmcnExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar);
    table.push_back(HLCommandSeparator());
    command(pmcnRefresh, "Aktualisieren", std::string(), 186, hlcpMainToolbar);
    command(pmcnPrint, "Liste &drucken", "Notizen drucken", 3, hlcpMainToolbar)->Shortcut = "Ctrl+P";
    command(pmcnEdit, "&Bearbeiten", "Notiz bearbeiten", 2, hlcpMainToolbar);
    command(pmcnDelete, "&Löschen", "Notiz löschen", 1, hlcpMainToolbar);
    command(pmcnNew, "&Neu", "Neue Notiz anlegen", 0, hlcpMainToolbar);
    // The ids that have no button still need an entry in the table, so each one not found yet is
    // added without text, image or place. This relies on the ids from pmcnNew to pmcnGroupByTodo
    // being consecutive; a command id outside that range gets no entry here.
    for (int id = pmcnNew; id <= pmcnGroupByTodo; ++id)
        if (!fCore.FindCommand(id) && id != pmcnExportToExcel) command(id, std::string(), std::string(), -1, hlcpNone);
    // The reminder command is not added by name above, so its shortcut can be set only after the
    // loop has filled the table.
    for (THLListCommand& c : table)
        if (c.Id == pmcnReminderAdd) c.Shortcut = "Ctrl+R";
    // The edit command itself stays in the table with its text and place; only its button is
    // switched off.
    fCore.VisibleButtons[pmcnEdit] = false;
}

// Built anew on each call, so the check marks follow the current filter. The titles are added when
// the toolbar shows no filter captions, and a command without a menu gives an empty list.
THLMenuItems THLNotesCommands::DropDownMenu(int command) const {
    THLMenuItems items;
    const THLNotesFilter& f = fDefinition.Filter;
    const bool captions = fCore.Toolbars.FilterCaptions;
    const auto item = [&](const std::string& caption, int id, bool checked, int group, const std::string& data = {}) {
        AddMenuChoice(items, caption, id, checked, group, data);
    };
    switch (command) {
    case pmcnOptionsOpenPopupMenu:
        if (!captions) HLMenuInsertTitle(items, "Optionen");
        if (f.MasterTodo_Nr.empty())
            item("Notizen von Aufgaben anzeigen", pmcnOptionsShowTaskNotes, f.ShowTaskNotes, 0);
        break;
    case pmcnFilterDateOpenPopupmenu:
        items = DateFilterMenu(pmcnFilterDateAll, f.FilterDate, Services.ShowDateFilterUserdefined);
        break;
    case pmcnCategoryOpenPopupMenu: {
        if (!captions) HLMenuInsertTitle(items, "Filter auf Kategorie");
        // This entry carries no data, and for pmcnFilterCategory empty data means that the
        // category filter is cleared.
        item("Alle Anzeigen", pmcnFilterCategory, f.FilterNoteCategory_Nr.empty(), 0);
        items.push_back(HLMenuSeparator());
        try {
            THLDBQueryPtr q = HLDBOpenSql(&fConnection,
                                          "select categoryname,notecategory_nr from notecategory where storniert is "
                                          "null order by categoryname",
                                          THLDBParams(), true);
            for (q->First(); q && !q->Eof(); q->Next()) {
                const std::string name = q->FieldByName("categoryname").AsString();
                const std::string nr = q->FieldByName("notecategory_nr").AsString();
                // The filter can hold several category numbers separated by semicolons, so the
                // number is searched for inside the text, ignoring case. With the filter "A;B"
                // both A and B are checked.
                item(name.empty() ? "< ohne >" : name, pmcnFilterCategory,
                     Pos(UpperCase(nr), UpperCase(f.FilterNoteCategory_Nr)) > 0, 0, nr);
            }
        } catch (const std::exception&) {
            // the error was shown; the menu keeps "Alle Anzeigen"
        }
        break;
    }
    case pmcnGroupByOpenPopupmenu:
        if (!captions) HLMenuInsertTitle(items, "&Gruppierung");
        item("&Keine", pmcnGroupByNone, f.GroupBy == hlgbnNone, 2);
        items.push_back(HLMenuSeparator());
        item("Ersteller", pmcnGroupByCreator, f.GroupBy == hlgbnCreator, 2);
        // The groupings on offer depend on what the list is bound to. Conversation partners are
        // offered for hlobjAll and hlobjClient alone.
        if (f.AddForObject == hlobjAll || f.AddForObject == hlobjClient)
            item("Gesprächspartner", pmcnGroupByContactname, f.GroupBy == hlgbnContactname, 2);
        item("Datum", pmcnGroupByDate, f.GroupBy == hlgbnDate, 2);
        item("Monat", pmcnGroupByMonth, f.GroupBy == hlgbnMonth, 2);
        // The comparison uses the order of the object enum: clients are offered for values before
        // hlobjProject, projects for values before hlobjTodo. A list already bound to a client,
        // project or task does not offer to group by that same thing.
        if (Services.ClientsModule && f.AddForObject < hlobjProject && f.MasterClient_Nr.empty())
            item("Kunde", pmcnGroupByClient, f.GroupBy == hlgbnClient, 2);
        if (f.AddForObject < hlobjTodo && f.MasterProject_Nr.empty() && f.MasterParentProject_Nr.empty())
            item("Projekt", pmcnGroupByProject, f.GroupBy == hlgbnProject, 2);
        if (Services.TodosModule && Right(hlrights::ViewTodos) && f.MasterTodo_Nr.empty())
            item("Aufgabe", pmcnGroupByTodo, f.GroupBy == hlgbnTodo, 2);
        items.push_back(HLMenuSeparator());
        // The entry sends the opposite of the present state, so choosing it again switches the
        // grouping back. It is kept outside group 2 because it can be combined with each of the
        // groupings above.
        item("Kategorie", f.GroupByCategory ? pmcnGroupByCategoryOff : pmcnGroupByCategoryOn, f.GroupByCategory, 0);
        break;
    default:
        break;
    }
    return items;
}

std::optional<THLMenuItems> THLNotesCommands::ContextMenu(const TqdHLListCore&, int column) const {
    THLMenuItems items;
    const THLTreeNode* focused = fCore.Nodes().Find(fCore.FocusedKey());
    const TNoteRec* note = focused ? HLNoteRecord(*focused) : nullptr;
    // Group rows also carry a note record, so the record alone does not show that the focus is on
    // a real note; the node type decides.
    const bool onNote = note && note->Nodetype == ntnNote;
    // A right click in the partner or category column of a note offers only that choice.
    if (onNote && !fCore.ReadOnly && !fCore.HasOption(hlopActionDisabledEdit) && Right(hlrights::EditNote)) {
        // PartnerChoice lists the contacts of the note's client, so a note without a client goes
        // on to the normal menu.
        if (column == hlncContactname && IsValidGUID(note->client_nr) && note->client_nr != HLEmptyGuid)
            return PartnerChoice();
        if (column == hlncCategory) return CategoryChoice();
    }
    const auto item = [&](const std::string& caption, int id, int image, bool shown) {
        AddMenuCommand(items, caption, id, image, shown);
    };
    const bool writable = !fCore.ReadOnly;
    item(Right(hlrights::EditNote) ? "&Bearbeiten" : "&Öffnen", pmcnEdit, 2, Right(hlrights::ViewNotes) && writable);
    // The list is still empty here when the edit entry was not shown, so back() may be used only
    // after this test. The first entry becomes the default one.
    if (!items.empty()) {
        items.back().Default = true;
        items.push_back(HLMenuSeparator());
    }
    item("&Neue Notiz", pmcnNew, 0, Right(hlrights::NewNote) && writable);
    item("&Löschen", pmcnDelete, 1, Right(hlrights::DeleteNote) && writable);
    items.push_back(HLMenuSeparator());
    if (HLHasExpandableNodes(fCore.Nodes())) {
        item("Alles zuklappen", pmcnCollapseAll, 66, true);
        item("Alles aufklappen", pmcnExpandAll, 67, true);
        items.push_back(HLMenuSeparator());
    }
    // Without a main toolbar the grouping and filter buttons cannot be reached, so their menus
    // appear here as submenus. They come from DropDownMenu, so both ways offer the same entries;
    // the parent entries have the id -1 and run nothing themselves.
    if (!fCore.Toolbars.HasMain) {
        items.push_back(HLMenuSeparator());
        for (const auto& [caption, id, image] : {std::tuple{"&Gruppierung", pmcnGroupByOpenPopupmenu, 65},
                                                 std::tuple{"Filter auf Kategorie", pmcnCategoryOpenPopupMenu, 99},
                                                 std::tuple{"Datumsfilter", pmcnFilterDateOpenPopupmenu, 16}}) {
            THLMenuItem sub = HLMenuItem(caption, -1, std::string(), false, 0, image);
            sub.Items = DropDownMenu(id);
            items.push_back(std::move(sub));
        }
    }
    if (onNote && !fCore.ReadOnly && (Right(hlrights::EditNote) || Right(hlrights::NewNote))) {
        THLMenuItem sub = HLMenuItem("&Kategorie setzen", -1, std::string(), false, 0, 99);
        sub.Items = CategoryChoice();
        items.push_back(std::move(sub));
    }
    // A reminder belongs to a note, so the entry appears only when the focus gives a note number.
    if (!FocusedNr().empty()) {
        items.push_back(HLMenuSeparator());
        item("Erinnerung hinzufügen\t" + HLShortcutText("Ctrl+R"), pmcnReminderAdd, 149,
             Right(hlrights::NewReminder) && writable && Services.RemindersModule);
    }
    items.push_back(HLMenuSeparator());
    item("Liste &drucken\t\t" + HLShortcutText("Ctrl+P"), pmcnPrint, 3,
         Right(hlrights::ViewNotes) && !fCore.HasOption(hlopActionDisabledPrint));
    // The separators above are added without looking at whether entries were left out between
    // them, so neighbouring ones are merged at the end. Without delete, expand and submenu
    // entries, for example, several would follow each other.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// Both the menu and ReadUserparams set the date filter here, so the kind of filter and its two
// bounds are handled together.
void THLNotesCommands::SetFilterDate(TqdHLTreeFilterDate filter) {
    THLNotesFilter& f = fDefinition.Filter;
    HLChooseDateFilter(filter, f.FilterDate, f.FilterDateFrom, f.FilterDateTill, Services.ChooseDateRange, false);
}

// The cases do their work at once or only change the filter. The filter cases set reread, and
// CommandDone gets it at the end, so a new filter case must set it too or the rows will not match
// the filter.
void THLNotesCommands::ExecutePopupmenuCommand(int command, const std::string& note_nr, const std::string& data) {
    const std::string nr = note_nr.empty() ? FocusedNr() : note_nr;
    THLNotesFilter& f = fDefinition.Filter;
    bool reread = false;
    switch (command) {
    // The number is left out on purpose: nr holds the focused note here, and a new note must not
    // start from it.
    case pmcnNew:
        ExecuteAction(THLListAction::New, std::string());
        break;
    case pmcnEdit:
        ExecuteAction(THLListAction::Edit, nr);
        break;
    case pmcnDelete:
        ExecuteAction(THLListAction::Delete, nr);
        break;
    case pmcnPrint:
        Print(nr, true);
        break;
    case pmcnRefresh:
        reread = true;
        break;
    case pmcnOptionsShowTaskNotes:
        f.ShowTaskNotes = !f.ShowTaskNotes;
        reread = true;
        break;
    case pmcnExpandAll:
        fCore.FullExpand();
        break;
    case pmcnCollapseAll:
        fCore.FullCollapse();
        break;
    case pmcnSetMaincontact:
        SetContactnameOfSelected(data);
        break;
    case pmcnSetCategory:
        SetCategoryOfSelected(data);
        break;
    case pmcnReminderAdd:
        if (const THLTreeNode* node = fCore.Nodes().Find(fCore.FocusedKey()))
            if (const TNoteRec* r = HLNoteRecord(*node)) Services.AddReminder(nr, r->subject);
        break;
    case pmcnOptionsOpenPopupMenu:
    case pmcnFilterDateOpenPopupmenu:
    case pmcnCategoryOpenPopupMenu:
    case pmcnGroupByOpenPopupmenu:
        fCore.DropDownRequested(command);
        break;
    case pmcnFilterCategory:
        if (data.empty()) {
            f.FilterNoteCategory_Nr.clear();
        } else if (Pos(UpperCase(data), UpperCase(f.FilterNoteCategory_Nr)) > 0) {
            std::string list;
            for (std::string rest = f.FilterNoteCategory_Nr; !rest.empty();) {
                const std::size_t end = rest.find(';');
                const std::string part = rest.substr(0, end);
                // substr with npos as its length takes the whole remainder, so the last part needs
                // no semicolon after it, and rest becomes empty to end the loop.
                rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
                if (!part.empty() && UpperCase(part) != UpperCase(data)) list += (list.empty() ? "" : ";") + part;
            }
            f.FilterNoteCategory_Nr = list;
        } else {
            f.FilterNoteCategory_Nr += (f.FilterNoteCategory_Nr.empty() ? "" : ";") + data;
        }
        reread = true;
        break;
    case pmcnGroupByCategoryOn:
    case pmcnGroupByCategoryOff:
        f.GroupByCategory = command == pmcnGroupByCategoryOn;
        reread = true;
        break;
    default:
        // The date filters and the groupings are recognised by id ranges instead of single cases,
        // so their ids have to stay together in the command enum. A command in neither range does
        // nothing here.
        if (HLIsDateFilterCommand(pmcnFilterDateAll, command)) {
            SetFilterDate(HLDateFilterOfCommand(pmcnFilterDateAll, command));
            // This service may be unset, so it is tested first; calling an empty std::function
            // would throw.
            if (Services.FilterDateChanged) Services.FilterDateChanged();
            reread = true;
        } else if (command >= pmcnGroupByNone && command <= pmcnGroupByTodo) {
            f.GroupBy = GroupingOf(command);
            reread = true;
        }
        break;
    }
    CommandDone(true, reread, nr);
}

// New and Edit share the dialog and the read at the end, while Delete returns from its own case
// because DeleteByNr updates the rows itself. The rights and the read-only state are tested here
// as well, so callers other than the menus get the same answer.
bool THLNotesCommands::ExecuteAction(THLListAction action, const std::string& guid) {
    std::string nr = guid.empty() ? FocusedNr() : guid;
    switch (action) {
    case THLListAction::New:
        if (!CheckEnabled(pmcnNew)) return false;
        // An empty number asks the dialog for a new note; without this the focused note would be
        // opened.
        nr.clear();
        break;
    case THLListAction::Edit:
        if (!Right(hlrights::EditNote) || fCore.HasOption(hlopActionDisabledEdit) || fCore.ReadOnly || nr.empty())
            return false;
        break;
    case THLListAction::Delete:
        return Right(hlrights::DeleteNote) && !fCore.HasOption(hlopActionDisabledDelete) && !fCore.ReadOnly &&
               DeleteByNr(nr, true);
    }
    if (!Services.EditNote(nr)) return false;
    // The whole list is read again, as an edited note may now belong under another group or no
    // longer fit the filter.
    fCore.Read(nr);
    return true;
}

bool THLNotesCommands::Print(const std::string& guid, bool preview) {
    // Uses the same condition as the button, so nothing is printed without the right to view notes
    // or from an empty list.
    return CheckEnabled(pmcnPrint) && Services.Print(guid, preview);
}

// Takes the filter and the visible columns in their order from the list as it stands, so that the
// printout matches what is on screen.
THLNotesPrintArgs THLNotesCommands::PrintArgs() const {
    THLNotesPrintArgs args;
    args.Filter = fDefinition.Filter;
    args.VisibleColumns = HLVisibleColumnsInOrder(fCore);
    args.Anonymised = Right(hlrights::AnonymizeUsers);
    return args;
}

// The record is not removed but marked as cancelled with the time and the user. The condition on
// storniert keeps the first cancellation: a second call leaves its time and user untouched. Only
// note_nr is added here, so the other placeholders have to be filled by HLDBExecSql.
bool THLNotesCommands::DeleteByNrInDB(const std::string& note_nr) {
    if (note_nr.empty()) return false;
    THLDBParams p;
    p.Add("note_nr", Variant(note_nr));
    return HLDBExecSql(&fConnection,
                       "update notes set storniert = :now , LastChange = :utcnow  , storniertvon_nr = :hluser_nr where "
                       "note_Nr = :note_nr and storniert is null",
                       p, true);
}

// The number only has to belong to a loaded note; which notes go is decided by SelectedRecords.
// The question, the database work and the removal of the rows are left to HLDeleteRecords, which
// gets two callbacks for each note.
bool THLNotesCommands::DeleteByNr(const std::string& note_nr, bool ask) {
    if (!HLFindNoteNode(fCore.Nodes(), note_nr)) return false;
    const std::vector<const THLTreeNode*> rows = SelectedRecords();
    if (rows.empty()) return false;
    THLRecordDelete how;
    how.Caption = "Notiz löschen";
    how.AskOne = "Wollen Sie die Notiz\r\n\r\n\"" + TruncateText(HLNoteRecord(*rows.front())->subject, 80) +
                 "\"\r\n\r\nwirklich löschen?";
    // The %d stays in the text, as the number of notes is filled in by the code that asks.
    how.AskMany = "Wollen Sie die %d Notizen wirklich löschen?";
    // The group rows show counts, so these are worked out again after rows have gone.
    how.Regroup = [](THLTreeNodes& nodes) { HLRecalcNoteGroupCounts(nodes); };
    std::vector<THLRecordToDelete> records;
    for (const THLTreeNode* node : rows) {
        // The record is copied and captured by value, because the callbacks may run when the row
        // it came from no longer exists.
        const TNoteRec r = *HLNoteRecord(*node);
        records.push_back({node->Key, [this, r] { return DeleteByNrInDB(r.note_nr); },
                           [this, r] {
                               // Only a note that belongs to a task changes that task's note
                               // count. The broadcast names this list's own receiver as the
                               // sender.
                               if (Set(r.todo_nr)) UpdateTaskNoteCount(r.todo_nr, true, fConnection);
                               HLItemChanged(hlitNote, hlicsDelete, r.note_nr, std::string(), Services.Self);
                           }});
    }
    return HLDeleteRecords(fCore, fConnection, Services.Owner, records, ask, how);
}

// Serves both the right click in the category column and the submenu of the context menu. The
// category of the focused note is checked and disabled, since setting it again would change
// nothing for that note. Without a focused note no entry is marked.
THLMenuItems THLNotesCommands::CategoryChoice() const {
    THLMenuItems items;
    const THLTreeNode* focused = fCore.Nodes().Find(fCore.FocusedKey());
    const TNoteRec* note = focused ? HLNoteRecord(*focused) : nullptr;
    try {
        // Categories that are not active cannot be set on a note; a missing value in active counts
        // as active. The filter menu does not test this column, so notes with an inactive category
        // can still be filtered.
        THLDBQueryPtr q = HLDBOpenSql(&fConnection,
                                      "select categoryname,notecategory_nr,color from notecategory where storniert is "
                                      "null and (active = 1 or active is null) order by categoryname",
                                      THLDBParams(), true);
        for (q->First(); q && !q->Eof(); q->Next()) {
            const std::string name = q->FieldByName("categoryname").AsString();
            const std::string nr = q->FieldByName("notecategory_nr").AsString();
            const bool own = note && SameText(nr, note->notecategory_nr);
            THLMenuItem m = HLMenuItem(name.empty() ? "< Keine >" : name, pmcnSetCategory, nr, own, 5);
            m.Enabled = !own;
            items.push_back(std::move(m));
        }
    } catch (const std::exception&) {
        // the error was shown; no choice
    }
    return items;
}

// The entries carry the name itself as their data, not a contact number, because the note stores
// its partner as text. For the same reason the present partner is found by comparing the built
// name with the stored one, and a different spelling leaves it unchecked.
THLMenuItems THLNotesCommands::PartnerChoice() const {
    THLMenuItems items;
    const THLTreeNode* focused = fCore.Nodes().Find(fCore.FocusedKey());
    const TNoteRec* note = focused ? HLNoteRecord(*focused) : nullptr;
    if (!note || note->Nodetype != ntnNote) return items;
    // The number of selected rows decides below whether the present partner may be chosen.
    int selected = 0;
    for (const THLTreeNode* node : fCore.Nodes().All())
        if (node->Selected) ++selected;
    try {
        THLDBParams p;
        p.Add("note_nr", Variant(note->note_nr));
        // The client is reached through the note in the database, so the contacts are those of the
        // client stored there. Contacts with the same name parts appear once.
        THLDBQueryPtr q =
            HLDBOpenSql(&fConnection,
                        "select distinct c.firstname,c.name,c.salutation,c.title  from contacts c,notes n "
                        "where c.active = 1 and c.storniert is null  and c.client_nr = n.client_nr and "
                        "n.note_nr = :note_nr order by c.name,c.firstname",
                        p, true);
        for (q->First(); q && !q->Eof(); q->Next()) {
            const std::string name = Trim(
                HLBuildContactnameShort(q->FieldByName("firstname").AsString(), q->FieldByName("name").AsString(),
                                        q->FieldByName("salutation").AsInteger(), q->FieldByName("title").AsString()));
            if (name.empty()) continue;
            const bool own = name == note->contactname;
            THLMenuItem m = HLMenuItem(name, pmcnSetMaincontact, name, own, 0);
            // For a single note its own partner is disabled, as choosing it changes nothing. With
            // 2 or more selected rows it stays enabled, because the other notes may have a
            // different partner.
            m.Enabled = (!own || selected >= 2) && Right(hlrights::EditNote);
            items.push_back(std::move(m));
        }
    } catch (const std::exception&) {
        // the error was shown; no choice
    }
    return items;
}

// Each selected note is updated on its own: a failed update skips that note and the others go on.
// The result is true as soon as one note was changed.
bool THLNotesCommands::SetContactnameOfSelected(const std::string& contactname) {
    bool any = false;
    for (const THLTreeNode* node : SelectedRecords()) {
        const TNoteRec* r = HLNoteRecord(*node);
        if (!r || r->note_nr.empty()) continue;
        THLDBParams p;
        p.Add("name", Variant(contactname));
        p.Add("note_nr", Variant(r->note_nr));
        if (!HLDBExecSql(&fConnection,
                         "update notes set contactname = :name, LastChange = :utcnow where note_nr = :note_nr", p,
                         true))
            continue;
        any = true;
        fCore.ChangeNode(*node, [&](THLTreeNode& n) {
            if (auto* rec = std::any_cast<TNoteRec>(&n.Record)) {
                rec->contactname = contactname;
                // Values may be shorter than the column index, so its size is tested before the
                // cell is written. The text is built from the changed record, so the record must
                // be set first.
                if (n.Values.size() > hlncContactname)
                    n.Values[hlncContactname] = HLNoteCellText(*rec, hlncContactname);
            }
        });
    }
    // The rows already show the new name; only when the list is grouped by partner do they belong
    // under another group, which takes a new read.
    if (any && fDefinition.Filter.GroupBy == hlgbnContactname) fCore.Read(FocusedNr());
    return any;
}

// Works like SetContactnameOfSelected, but the row also shows the category's name and colour, so
// these are read once before the loop and put into each changed record.
bool THLNotesCommands::SetCategoryOfSelected(const std::string& notecategory_nr) {
    if (notecategory_nr.empty()) return false;
    std::string name;
    TColor color = 0;
    try {
        THLDBParams p;
        p.Add("nr", Variant(notecategory_nr));
        THLDBQueryPtr q = HLDBOpenSql(
            &fConnection, "select categoryname, color from notecategory where notecategory_nr = :nr", p, true);
        if (q && !q->Eof()) {
            name = q->FieldByName("categoryname").AsString();
            color = static_cast<TColor>(q->FieldByName("color").AsInteger());
        }
    } catch (const std::exception&) {
        // Leaves before the first update, so a failed lookup changes no note.
        return false; // the error was shown
    }
    bool any = false;
    for (const THLTreeNode* node : SelectedRecords()) {
        const TNoteRec* r = HLNoteRecord(*node);
        if (!r || r->note_nr.empty()) continue;
        THLDBParams p;
        p.Add("category", Variant(notecategory_nr));
        p.Add("note_nr", Variant(r->note_nr));
        if (!HLDBExecSql(&fConnection,
                         "update notes set notecategory_nr = :category, LastChange = :utcnow where note_nr = :note_nr",
                         p, true))
            continue;
        any = true;
        fCore.ChangeNode(*node, [&](THLTreeNode& n) {
            if (auto* rec = std::any_cast<TNoteRec>(&n.Record)) {
                rec->notecategory_nr = notecategory_nr;
                rec->categoryname = name;
                rec->categorycolor = color;
                if (n.Values.size() > hlncCategory) n.Values[hlncCategory] = HLNoteCellText(*rec, hlncCategory);
            }
        });
    }
    // As with the partner, a full read is needed only when the changed value decides the group of
    // a row.
    if (any && fDefinition.Filter.GroupByCategory) fCore.Read(FocusedNr());
    return any;
}

// Gives the one column that can be edited in place, or -1 for none. Besides the right to edit, the
// user must have created the note, and the subject column must be visible.
int THLNotesCommands::EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const {
    const TNoteRec* r = HLNoteRecord(node);
    const bool subjectShown = core.Columns().size() > hlncSubject && core.Columns()[hlncSubject].Visible;
    return r && r->Nodetype == ntnNote && subjectShown && Right(hlrights::EditNote) &&
                   SameText(r->creator_nr, fUser.UserNr) && CheckEnabled(pmcnEdit, r->note_nr)
               ? static_cast<int>(hlncSubject)
               : -1;
}

// Stores a subject typed into the list. Only the first line of the text is used, and an empty one
// is refused, so a note cannot lose its subject this way. The row changes only after the database
// has accepted the update.
bool THLNotesCommands::SetCellText(const THLTreeNode& node, int column, const std::string& text) {
    const TNoteRec* r = HLNoteRecord(node);
    const std::string subject = GetFirstLine(text);
    if (column != hlncSubject || !r || r->Nodetype != ntnNote || subject.empty()) return false;
    THLDBParams p;
    p.Add("subject", Variant(subject));
    p.Add("note_nr", Variant(r->note_nr));
    if (!HLDBExecSql(&fConnection,
                     "update notes set subject = :subject, Lastchange = :utcnow, LastChangeBy_Nr = :hluser_nr where "
                     "note_nr = :note_nr",
                     p, true))
        return false;
    fCore.ChangeNode(node, [&](THLTreeNode& n) {
        if (auto* rec = std::any_cast<TNoteRec>(&n.Record)) {
            rec->subject = subject;
            if (n.Values.size() > hlncSubject) n.Values[hlncSubject] = HLNoteCellText(*rec, hlncSubject);
        }
    });
    return true;
}

// Shared by the three moves below. The sql must contain :note_nr, which is added for each note,
// and values must bring the parameters that are the same for all of them, here :target.
bool THLNotesCommands::MoveSelected(const std::string& sql, const THLDBParams& values) {
    const std::string focused = fCore.FocusedKey();
    // The numbers are copied out of the rows first, so the updates and the read below do not
    // depend on row pointers.
    std::vector<std::string> numbers;
    for (const THLTreeNode* node : SelectedRecords())
        if (const TNoteRec* r = HLNoteRecord(*node); r && !r->note_nr.empty()) numbers.push_back(r->note_nr);
    std::vector<std::string> moved;
    for (const std::string& nr : numbers) {
        // Each note starts from a fresh copy of the shared values, so its number is not added next
        // to that of the note before.
        THLDBParams p = values;
        p.Add("note_nr", Variant(nr));
        if (HLDBExecSql(&fConnection, sql, p, true)) moved.push_back(nr);
    }
    // Every note read again in its new place (a list of more than 10 at once).
    fCore.Read(moved.size() > 10 || moved.empty() ? focused : moved.back());
    // With 1 to 10 moved notes the read was given the last moved number, with 11 or none the old
    // focus. The focus therefore goes back to the row that had it, provided it is still listed.
    if (fCore.Nodes().Find(focused)) fCore.SetFocusedKey(focused);
    fCore.DisplayStatus();
    return true;
}

// The condition on :target in the update leaves notes that are already in the category alone, so
// their LastChange does not move. The other two moves follow the same pattern.
bool THLNotesCommands::MoveSelectedNodesToAnotherNoteCategory(const std::string& notecategory_nr) {
    if (notecategory_nr.empty()) return false;
    THLDBParams p;
    p.Add("target", Variant(notecategory_nr));
    return MoveSelected("update notes set notecategory_nr = :target, LastChange = :utcnow where note_nr = :note_nr "
                        "and notecategory_nr <> :target ",
                        p);
}

bool THLNotesCommands::MoveSelectedNodesToAnotherProject(const std::string& project_nr) {
    if (project_nr.empty()) return false;
    THLDBParams p;
    p.Add("target", Variant(project_nr));
    return MoveSelected("update notes set project_nr = :target, LastChange = :utcnow where note_nr = :note_nr and "
                        "project_nr <> :target ",
                        p);
}

// A date of 0 stands for no date and is refused. The parameter is given its type explicitly, so it
// is passed as a date and time and not as a plain number.
bool THLNotesCommands::MoveSelectedNodesToAnotherDate(TDateTime date) {
    if (date == 0) return false;
    THLDBParams p;
    p.Add("target", Variant::FromDateTime(date), TFieldType::ftDateTime);
    return MoveSelected("update notes set date_created = :target, LastChange = :utcnow where note_nr = :note_nr and "
                        "date_created <> :target ",
                        p);
}

// Group rows are targets for a drop but cannot be dragged themselves.
bool THLNotesCommands::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    return node.Kind == ntnNote;
}

// Accepts drags from a list of the same class, and only onto a group row that belongs to an active
// grouping. Grouped by month, for example, a month row refuses the drop, but a category row
// accepts it if GroupByCategory is on.
bool THLNotesCommands::CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const {
    if (source != core.ClassName || core.ReadOnly) return false;
    const TNoteRec* r = HLNoteRecord(target);
    if (!r) return false;
    const THLNotesFilter& f = fDefinition.Filter;
    return (f.GroupBy == hlgbnDate && r->Nodetype == ntnDate) ||
           (f.GroupBy == hlgbnProject && r->Nodetype == ntnProject) ||
           (f.GroupByCategory && r->Nodetype == ntnCategory);
}

bool THLNotesCommands::Drop(const std::string& source, const THLTreeNode& target) {
    if (!CanDrop(fCore, source, target)) return false;
    // The record is copied because the move reads the list again, which can destroy the target row
    // while its values are still in use.
    const TNoteRec r = *HLNoteRecord(target);
    switch (r.Nodetype) {
    case ntnDate:
        return MoveSelectedNodesToAnotherDate(r.date_created);
    case ntnProject:
        return MoveSelectedNodesToAnotherProject(r.project_nr);
    case ntnCategory:
        return MoveSelectedNodesToAnotherNoteCategory(r.notecategory_nr);
    default:
        return false;
    }
}

// Without usable parameters the filter keeps its present values. This only fills the filter;
// reading the list with it is left to the caller.
void THLNotesCommands::ReadUserparams() {
    const THLListParams params(fCore);
    if (!params) return;
    THLNotesFilter& f = fDefinition.Filter;
    f.FilterNoteCategory_Nr = params.Text("FilterNoteCategory_Nr");
    f.GroupBy = static_cast<TqdHLTreeNotesGroupBy>(params.Choice("GroupBy", hlgbnMonth));
    f.GroupByCategory = params.Flag("GroupByCategory", true);
    // Only the kind of date filter is stored, not its bounds, so it goes through SetFilterDate
    // instead of being assigned directly.
    SetFilterDate(static_cast<TqdHLTreeFilterDate>(params.Choice("FilterDate", hlfdDateUserdefined)));
    FilterShowAllProjects = params.Flag("FilterShowAllProjects", false);
    f.ShowTaskNotes = params.Flag("ShowTaskNotes", false);
}

// The names must stay the same as in ReadUserparams, or a setting is lost at the next start.
// GroupBy and FilterDate are stored as their enum numbers, so reordering those enums would change
// the meaning of settings already saved.
void THLNotesCommands::WriteUserparams() {
    const THLListParams params(fCore);
    if (!params) return;
    const THLNotesFilter& f = fDefinition.Filter;
    params.Write("FilterNoteCategory_Nr", Variant(f.FilterNoteCategory_Nr));
    params.Write("GroupBy", Variant(static_cast<int>(f.GroupBy)));
    params.Write("GroupByCategory", Variant(f.GroupByCategory));
    params.Write("FilterDate", Variant(static_cast<int>(f.FilterDate)));
    params.Write("FilterShowAllProjects", Variant(FilterShowAllProjects));
    params.Write("ShowTaskNotes", Variant(f.ShowTaskNotes));
}

} // namespace hl
