#pragma once
// The commands of the history list: their numbers, the enabled and visible rules, the toolbar with the user and
// date filter drop-downs, the context menu, and the commands that change the database (deleting the selected
// entries, moving them to another project or day, each in one transaction). What opens a window (the entry dialog,
// the print, the export) goes through the services the desktop or a test fills. The filters are kept in the list's
// user parameters. Plain C++ over the list core.
#include "core/HLEvent.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLHook.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "screens/history/HLHistoryEdit.h"
#include "screens/history/HLRecordListCommands.h"
#include "screens/history/HLTreeHistory.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class TConfiguration;
class THLADConnection;
class THLItemChangedReceiver;
class THLUserContext;

// Ordinals are the tags of buttons and menu items: never reorder.
enum TqdHLTreeHistoryPopupmenuCommand : int {
    pmchNew,
    pmchEdit,
    pmchDelete,
    pmchPrint,
    pmchShowTime,
    pmchShowLocation,
    pmchCollapseAll,
    pmchExpandAll,
    pmchFilterUserOpenPopupmenu,
    pmchFilterUserAll,
    pmchFilterUserOwn,
    pmchExportToExcel,
    pmchFilterDateAll,
    pmchFilterDateToday,
    pmchFilterDateYesterday,
    pmchFilterDateThisWeek,
    pmchFilterDateLastWeek,
    pmchFilterDateThisMonth,
    pmchFilterDateLastMonth,
    pmchFilterDateThisYear,
    pmchFilterDateLastYear,
    pmchFilterDateUserdefined,
    pmchFilterDateOpenPopupmenu,
};

// The date filter a command sets (hlfdDateAll for commands that set none).
TqdHLTreeFilterDate HLHistoryCommandFilterDate(int command);
// The presets of a new entry: the focused row's date-time and project, and its user for an entry row, else the
// first user of the user filter; without a focused row the master project, that user and now. The projects offered
// are the master client's.
THLHistoryEditArgs HLHistoryNewEntryArgs(const TqdHLListCore& core, const THLHistoryFilter& filter);
// The line of the move's progress window.
std::string HLHistoryMoveProgressText(int position, int count);

// A task or time entry dropped on the list, as the history entry it becomes.
struct THLHistoryDroppedItem {
    std::string User_Nr, Project_Nr, Todo_Nr, Times_Nr, Text;
    TDateTime ItemDate = 0;
};
// A task: its done date when it has one, else its creation date, and its subject; a time entry: its start and its
// comment.
THLHistoryDroppedItem HLHistoryItemOfTask(const TTodoRec& task);
THLHistoryDroppedItem HLHistoryItemOfTimestamp(const TTimestampRec& entry);
// The selected task rows or time-entry rows of a source list (its focused row when none is selected).
std::vector<THLHistoryDroppedItem> HLHistoryDroppedItemsOf(const TqdHLListCore& source);
// The rows of the drag the list receives (HLHistoryDroppedItemsOf its source); none outside a drop.
std::vector<THLHistoryDroppedItem> HLHistoryDraggedItems(const TqdHLListCore& list, const std::string& sourceClass);
// The lists whose rows become history entries when dropped on the list.
bool HLHistoryTakesDropsOf(const std::string& sourceClass);

struct THLHistoryServices {
    // The entry dialog for an entry (empty number: a new one); true when saved, the number of the saved entry. The
    // dialog, the print and the export are the desktop's: cancelled by default.
    std::function<bool(std::string& history_nr)> EditEntry = [](std::string&) { return false; };
    std::function<bool(const std::string& history_nr)> Print = [](const std::string&) { return false; };
    std::function<bool()> ExportToExcel = [] { return false; }; // after its options; the file written is then opened
    bool ExcelExportEnabled = true;                             // the configuration's Excel setting
    bool ClientsModule = true;                                  // the export's client columns
    // The beep of an entry a move to a project skips for its user's missing assignment (the desktop's: the system
    // beep); silent where the list has no sound.
    std::function<void()> Beep = [] {};
    THLDialogOwner Owner = nullptr;
    // The progress of a move of more than 10 entries (position 0 opens it, -1 closes it); false: cancelled. By
    // default none is shown and the move runs to its end.
    std::function<bool(int position, int count)> Progress = [](int, int) { return true; };
    // The list's own receiver, which the broadcast of its deletions skips.
    const THLItemChangedReceiver* Self = nullptr;
    // The selected task or time-entry rows of the list of that class that are being dragged onto the list: by
    // default those of the drag the list receives.
    THLHook<std::vector<THLHistoryDroppedItem>(const TqdHLListCore& list, const std::string& sourceClass)>
        DraggedItems = &HLHistoryDraggedItems;
    // A filter command of the list changed its user or date filter (FilterDate and the filter's dates set), before
    // it reads again.
    THLEvent<void()> FilterDateChanged;
};

class THLHistoryCommands : public THLRecordListCommands {
public:
    // Registers its commands in the core and answers the core's actions and context menu while it lives.
    THLHistoryCommands(TqdHLListCore& core, THLHistoryListDefinition& definition, const THLUserContext& user,
                       THLADConnection& connection);

    THLHistoryServices Services;
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    TqdHLTreeHistoryGroupBy GroupBy = hlgbhNone;
    bool FilterShowAllProjects = false;
    bool ShowDateFilterUserdefined = false; // the date filter offers "Freie Eingabe"
    bool HideDateFilterButton = false;

    // The commands of the focused entry (an entry's number is not asked).
    bool CheckEnabled(int command, const std::string& nr = std::string()) const override;
    bool CheckVisible(int command) const override;
    void ExecutePopupmenuCommand(int command);

    // Asks (with ask) and marks every selected entry deleted in one transaction; their rows go. False when not asked
    // Yes, nothing was selected or the transaction failed (then nothing changed).
    bool DeleteSelected(bool ask);
    // The selected entries the user may change (his own, or any with the right to edit others' entries; for a
    // project also assigned to it when assignments are in use) take the project or the date-time, in one
    // transaction (a cancelled progress keeps those moved so far); then the list is read again for 10 entries or
    // more, else each moved entry. The last moved entry is focused. False when none was moved.
    bool MoveSelectedNodesToAnotherProject(const std::string& project_nr);
    bool MoveSelectedNodesToAnotherDate(TDateTime date);
    // One new entry for each item with a text that is not blank, in one transaction; then the list is read again
    // with the last new entry focused. Its number, empty when none was added.
    std::string AddDroppedEntries(const std::vector<THLHistoryDroppedItem>& items);

    // The list's user parameters: "GroupBy", "FilterDate", "FilterState", "FilterText", "FilterShowAllProjects".
    void ReadUserparams() override;
    void WriteUserparams() override;
    // "Uhrzeit anzeigen" and "Ort anzeigen" as the user's settings keep them for every history list
    // (HistoryShowTime, HistoryShowLocation in the section "Config" of the list's store; the settings read at the
    // start give the default, both on without settings). The commands keep a changed choice there and in
    // Settings.
    void ReadTextOptions(const TConfiguration* defaults);
    TConfiguration* Settings = nullptr; // the program's settings object, which a later save writes whole

    // --- the list's commands ----------------------------------------------------------------------------------
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool Print(const std::string& guid, bool preview) override;
    // Entry rows are dragged; onto a day row they move to that day, onto a project row to that project. Rows of a
    // task or time-entry list, with the right to add history, become new entries.
    bool CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;
    // Rows of a task or time-entry list dropped where no row is become new entries as on a row.
    bool CanDropOnEmpty(const std::string& source) const;
    bool DropOnEmpty(const std::string& source);
    // Onto a row as CanDrop and Drop, onto the empty space as CanDropOnEmpty and DropOnEmpty; never between rows.
    bool CanDropRows(const TqdHLListCore& core, const THLListDrag& drag, const THLTreeNode& parent,
                     int row) const override;
    bool DropRows(const THLListDrag& drag, const THLTreeNode& parent, int row) override;

private:
    void RunCommand(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    std::string FocusedNr() const;
    bool EntryAtHand() const;
    void SetFilterDate(TqdHLTreeFilterDate filter);
    void KeepTextOptions();
    bool MoveSelected(const std::function<bool(const THistoryRec&)>& accept, const std::string& sql,
                      const THLDBParams& values);
    void BuildCommands();

    THLHistoryListDefinition& fDefinition;
};

} // namespace hl
