#pragma once
// The commands of the notes list: their numbers, the enabled and visible rules, the toolbar with its option, date,
// category and grouping drop-downs, the context menu, the dispatch, the list's user parameters, deleting the
// selected notes (the task's note count counted again), moving notes by a drop onto a day, project or category row,
// and the conversation partner and category set for the selected notes. The note dialog, the print and the reminder
// go through the services the desktop or a test fills. Plain C++ over the list core.
#include "core/HLEvent.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "screens/documents/HLNotesPrint.h"
#include "screens/documents/HLTreeNotes.h"
#include "screens/history/HLRecordListCommands.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLItemChangedReceiver;
class THLUserContext;

// Ordinals are the tags of buttons and menu items: never reorder.
enum TqdHLTreeNotesPopupmenuCommand : int {
    pmcnNew,
    pmcnEdit,
    pmcnDelete,
    pmcnPrint,
    pmcnRefresh,
    pmcnExportToExcel,
    pmcnExpandAll,
    pmcnCollapseAll,
    pmcnReminderAdd,
    pmcnSetMaincontact,
    pmcnSetCategory,
    pmcnOptionsOpenPopupMenu,
    pmcnOptionsShowTaskNotes,
    pmcnFilterDateOpenPopupmenu,
    pmcnFilterDateAll,
    pmcnFilterDateToday,
    pmcnFilterDateYesterday,
    pmcnFilterDateThisWeek,
    pmcnFilterDateLastWeek,
    pmcnFilterDateThisMonth,
    pmcnFilterDateLastMonth,
    pmcnFilterDateThisYear,
    pmcnFilterDateLastYear,
    pmcnFilterDateUserdefined,
    pmcnCategoryOpenPopupMenu,
    pmcnFilterCategory,
    pmcnGroupByCategoryOn,
    pmcnGroupByCategoryOff,
    pmcnGroupByOpenPopupmenu,
    pmcnGroupByNone,
    pmcnGroupByCreator,
    pmcnGroupByContactname,
    pmcnGroupByDate,
    pmcnGroupByMonth,
    pmcnGroupByClient,
    pmcnGroupByProject,
    pmcnGroupByTodo,
};

struct THLNotesServices {
    THLDialogOwner Owner = nullptr;
    const THLItemChangedReceiver* Self = nullptr;
    // The list's widget gives the dialogs and the print; by default a dialog answers "cancelled", the date range
    // stays as it is and nothing is printed.
    // The note dialog for a note (empty number: a new one of the list's kind with the masters); true when saved,
    // the saved note's number.
    std::function<bool(std::string& note_nr)> EditNote = [](std::string&) { return false; };
    std::function<bool(const std::string& note_nr, bool preview)> Print = [](const std::string&, bool) {
        return false;
    };
    std::function<void(const std::string& note_nr, const std::string& subject)> AddReminder = [](const std::string&,
                                                                                                 const std::string&) {};
    std::function<bool(TDateTime& from, TDateTime& till)> ChooseDateRange = [](TDateTime&, TDateTime&) { return true; };
    THLEvent<void()> FilterDateChanged;
    bool ClientsModule = true, TodosModule = true, RemindersModule = true;
    bool ShowDateFilterUserdefined = true;
};

class THLNotesCommands : public THLRecordListCommands {
public:
    THLNotesCommands(TqdHLListCore& core, THLNotesListDefinition& definition, const THLUserContext& user,
                     THLADConnection& connection);

    THLNotesServices Services;
    bool FilterShowAllProjects = false;

    bool CheckEnabled(int command, const std::string& note_nr = std::string()) const override;
    bool CheckVisible(int command) const override;
    // Runs the command for the note (empty: the focused one); data is the menu item's text (a category).
    void ExecutePopupmenuCommand(int command, const std::string& note_nr = std::string(),
                                 const std::string& data = std::string());

    // Asks (with ask) and cancels every selected note in one transaction; a task's note count is counted again, the
    // rows go and the deletions are announced. False when not asked Yes, the note is not listed or a cancellation
    // failed (then none of the selection is cancelled).
    bool DeleteByNr(const std::string& note_nr, bool ask);
    bool DeleteByNrInDB(const std::string& note_nr);
    // The selected notes take the category or the project (notes that have it already are left as they are); more
    // than 10 read the list again, else each one. False for an empty target.
    bool MoveSelectedNodesToAnotherNoteCategory(const std::string& notecategory_nr);
    bool MoveSelectedNodesToAnotherProject(const std::string& project_nr);
    bool MoveSelectedNodesToAnotherDate(TDateTime date);

    // The selected notes take the conversation partner (its name) or the category; their rows show it, the list is
    // read again when it is grouped by partner or by category. False when no note took it.
    bool SetContactnameOfSelected(const std::string& contactname);
    bool SetCategoryOfSelected(const std::string& notecategory_nr);
    // The choices of the context menu for the focused note: the active categories (the note's own checked and
    // disabled) and the contacts of the note's client (the note's partner checked).
    THLMenuItems CategoryChoice() const;
    THLMenuItems PartnerChoice() const;

    void ReadUserparams() override;
    void WriteUserparams() override;

    // --- the list's commands ----------------------------------------------------------------------------------
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool Print(const std::string& guid, bool preview) override;
    // What the printed list takes: the filter, the visible columns in their order and whether user names are
    // anonymised.
    THLNotesPrintArgs PrintArgs() const;
    // A note's subject is edited in place (its first line) by a user who may edit it and created it, while the
    // subject column is shown.
    int EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;
    // Note rows are dragged; onto a day row (grouped by day), a project row (grouped by project) or a category row
    // (grouped by category) of a notes list they move there.
    bool CanDrag(const TqdHLListCore& core, const THLTreeNode& node) const override;
    bool CanDrop(const TqdHLListCore& core, const std::string& source, const THLTreeNode& target) const override;
    bool Drop(const std::string& source, const THLTreeNode& target) override;

private:
    void RunCommand(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    std::string FocusedNr() const;
    bool MoveSelected(const std::string& sql, const THLDBParams& values);
    void SetFilterDate(TqdHLTreeFilterDate filter);
    void BuildCommands();

    THLNotesListDefinition& fDefinition;
};

} // namespace hl
