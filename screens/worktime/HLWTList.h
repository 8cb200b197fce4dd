#pragma once
// What the work-time lists share on top of the list core: a descriptor (the item type and object names, the four
// rights, the numbers of the standard commands, the groupings, the expansion after a read) and a commands object
// that builds from it the standard commands (new, edit, delete, print, refresh, expand, collapse, grouping) with
// their enable and visible rules, the context menu, the command dispatch, the delete loop with its question, the
// answer to the change broadcast and the grouping kept in the user parameters. A list derives from it for its own
// commands and rules (AddCommands, CheckEnabled, CheckVisible, Execute). Plain C++.
#include "core/HLEvent.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLHook.h"
#include "core/HLIncludesEnums.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "model/HLItemChanged.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLUserContext;
class TSysConfiguration;

// The list's numbers of the standard commands; -1: the list has none.
struct THLWTListCommandIds {
    int New = -1, Edit = -1, Delete = -1, Print = -1, Refresh = -1, ExportToExcel = -1;
    int ExpandAll = -1, CollapseAll = -1, GroupByMenu = -1;
};

class THLWTListKit;

// The workgroup mode of the system settings of the list's context; off without them.
THLWorkgroupMode HLWTSystemWorkgroupMode(const TqdHLListCore& core);

// One item of the "Gruppierung" menu: its command, the grouping value it sets, its caption (also the "G:" caption
// of the button) and whether it is offered now (by default always). A separator goes before it on request.
inline bool HLWTGroupingAlwaysOffered(const THLWTListKit&) {
    return true;
}
struct THLWTGrouping {
    int Command = -1;
    int Value = 0;
    std::string Caption;
    THLHook<bool(const THLWTListKit&)> Offered = HLWTGroupingAlwaysOffered;
    bool SeparatorBefore = false;
};

struct THLWTListDescriptor {
    THLItemType ItemType = hlitWorktimestamp; // the broadcast the list answers and sends
    std::string ObjectName;                   // one record: "Überstundeneintrag"
    std::string Article;                      // its accusative article in the delete question: "den"
    std::string ObjectNamePlural;             // "Überstundeneinträge"
    std::string NewMenuCaption;               // the context menu's new item; empty: "&Neu"
    // The context menu's edit item: none without EditInMenu (the toolbar and the double click edit); its caption,
    // empty: "&Bearbeiten", "&Öffnen" without the edit right. The edit and the delete item show only while a row of
    // one of their node kinds is focused; empty: whatever is focused.
    bool EditInMenu = true;
    std::string EditMenuCaption;
    std::vector<int> EditMenuKinds, DeleteMenuKinds;
    // The toolbar's new and print buttons (empty: "&Neu" with "Neuen <object> anlegen", "Liste &drucken" with
    // "<objects> drucken").
    std::string NewCaption, NewHint, PrintCaption, PrintHint;
    bool NewOnToolbar = true; // false: the new command is a menu's (a drop-down of the list's own carries it)
    // The print button drops down the list's print menu ("Aktuelle Ansicht drucken" and the saved views).
    bool PrintViewsMenu = false;
    // The rights (GUIDs of the rights table); empty: not needed.
    std::string RightView, RightCreate, RightEdit, RightDelete, RightExport;
    THLWTListCommandIds Ids;
    // The groupings, the first one "&Keine" (value 0), followed by a separator.
    std::vector<THLWTGrouping> Groupings;
    // The node kinds of records (deleted, counted, selected); empty: every node with a key.
    std::vector<int> RecordKinds;
    // After a read every node is expanded when there are fewer top-level nodes than this (0: never); with
    // ExpandFirstOnly only the first top-level node.
    int ExpandAllBelow = 3;
    bool ExpandFirstOnly = false;
    bool ShowGroupBy = true; // the grouping menu, expand and collapse are offered
    // The date filter: the command of its drop-down and the first of its ten commands (all, today, yesterday, this
    // and last week, this and last month, this and last year, user-defined, numbered in this order); -1: none. On
    // the filter toolbar it stands before or after the grouping.
    int DateFilterMenu = -1, DateFilterFirst = -1;
    bool DateFilterBeforeGroupBy = false;
    // The export has a main-toolbar button ("Export", between refresh and expand); with nothing expanded after a
    // read the stored "ExpandState" expands the nodes.
    bool ExportButton = false;
    bool RestoreStoredExpansion = false;
};

// "Wollen Sie <article> <object>\r\n\r\n\"<entry>\"\r\n\r\nwirklich löschen?" for one record, "Wollen Sie die %d
// <objects> wirklich löschen?" for several.
std::string HLWTDeleteQuestion(const THLWTListDescriptor& descriptor, const std::vector<std::string>& entries);
// "Neuen", "Neue" or "Neues" for the accusative article "den", "die" or "das" (the new button's hint).
std::string HLWTNewAdjective(const std::string& article);
// The text cut to at most max characters (UTF-8), a longer one ending in "...".
std::string HLWTCutText(const std::string& text, std::size_t max);
// The top-level group node of the kind keyed by the group value (kept expanded over reads by that key): the one
// there, else a new bold node with the caption at the end.
THLTreeNode* HLWTGroupNode(THLTreeNodes& nodes, const std::string& key, const std::string& caption, int kind);

class THLWTListKit : protected IHLListCommandHandler, public THLItemChangedReceiver {
public:
    // The core and the user must outlive the kit; Register builds the commands table.
    THLWTListKit(TqdHLListCore& core, THLWTListDescriptor descriptor, const THLUserContext& user);
    ~THLWTListKit() override;
    THLWTListKit(const THLWTListKit&) = delete;
    THLWTListKit& operator=(const THLWTListKit&) = delete;

    const THLWTListDescriptor Descriptor;
    THLDialogOwner Owner = nullptr;
    int GroupBy = 0;
    // The date filter (its drop-down offered with ShowDateFilter, which the host sets before Register) and its
    // range (both 0: open); a user-defined filter keeps the range as set.
    bool ShowDateFilter = false;
    TqdHLTreeFilterDate FilterDate = hlfdDateAll;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    void SetFilterDate(TqdHLTreeFilterDate filter);
    // The filter of a date-filter command (none for other commands).
    std::optional<TqdHLTreeFilterDate> DateFilterOfCommand(int command) const;
    // "Alle anzeigen", "Dieser Monat", "Letzter Monat", "Dieses Jahr", "Letztes Jahr" (radio group, the current one
    // ticked).
    THLMenuItems DateFilterMenuItems() const;
    // After a date-filter command, before the list is read again.
    THLEvent<void()> FilterDateChanged;
    // Asked every 100 rows of a read: the user pressed Escape (the read stops, the rows so far stay).
    std::function<bool()> EscapePressed = [] { return false; }; // the widget tests the keyboard
    // After a command ran (its id and the key it ran for; the host refreshes what depends on the list).
    THLEvent<void(int command, const std::string& key)> AfterExecuteCommand;

    // --- what the host fills ----------------------------------------------------------------------------------
    // The new and edit dialogs (true when saved; new hands back the new key), the print (true when printed).
    // Each is offered exactly while given.
    std::optional<THLHook<bool(std::string& key)>> OpenNew;
    std::optional<THLHook<bool(const std::string& key)>> OpenEdit;
    std::optional<THLHook<bool(bool preview)>> PrintList;
    // Deletes one record in the database; true on success. Not given: nothing is deleted and nobody is asked.
    std::optional<THLHook<bool(const std::string& key)>> DeleteInDB;
    // The record's text in the delete question (before it is cut to 80 characters); by default the node's first
    // text.
    std::function<std::string(const THLTreeNode& node)> DeleteEntryText = [](const THLTreeNode& node) {
        return node.Value(0);
    };
    // Whether the master the list needs is set (New needs it); by default no master is needed.
    std::function<bool()> MasterSet = [] { return true; };
    bool DisplayDataWithoutMaster = false;
    // The broadcast; by default the work-time announcement to every open list.
    static void AnnounceItemChanged(THLItemType type, THLItemChangedState state, const std::string& key);
    std::function<void(THLItemType type, THLItemChangedState state, const std::string& key)> Broadcast =
        AnnounceItemChanged;

    // --- rules and commands ------------------------------------------------------------------------------------
    // The commands the list offers as buttons (the standard set by rights and options); the visible-buttons table
    // of the core takes them, Edit hidden.
    virtual std::vector<int> AvailableCommands() const;
    // Builds the commands table: the standard commands and the list's own (AddCommands).
    void Register();
    virtual bool CheckEnabled(int command) const;
    virtual bool CheckVisible(int command) const;
    // Whether the host gave the work of the command (new and edit: their dialogs); a command without is disabled.
    bool Installed(int command) const;
    // Runs a command (the focused record when the key is empty); then writes the user parameters.
    void ExecutePopupmenuCommand(int command, const std::string& data = std::string());
    bool Right(const std::string& right) const;
    // The user the list acts for.
    const THLUserContext& User() const { return fUser; }
    // The system settings of the list's context; null: none (the defaults).
    const TSysConfiguration* SystemSettings() const;

    // --- rows ----------------------------------------------------------------------------------------------------
    bool IsRecord(const THLTreeNode& node) const;
    const THLTreeNode* FocusedRecord() const;
    // The selected records, the focused one when none is selected.
    std::vector<const THLTreeNode*> SelectedRecords() const;
    int RecordCount() const;
    // After the question (when asked) every selected record is deleted, its node removed with the groups left
    // empty and its deletion broadcast; the row after the last one focused. False when nothing was deleted.
    virtual bool DeleteSelected(bool ask);
    // The caption of the current grouping ("" without).
    std::string GroupByText() const;
    THLMenuItems GroupByMenu() const;
    // Expands the nodes as the descriptor says (after a read); every node when ExpandAll says so (by default
    // not).
    void ExpandAfterRead();
    std::function<bool()> ExpandAll = [] { return false; };

    // The broadcast of its own item type: a re-read, a goto, a deletion, the state, else the record read again.
    void ItemChanged(THLItemType type, THLItemChangedState& state, const std::string& nr, const std::string& data,
                     const THLItemChangedReceiver* self) override;

protected:
    // The list's own commands appended to the table, its own commands run (true when handled), its drop-down menus,
    // its answer to other item types, its user parameters.
    virtual void AddCommands(THLListCommands&) {}
    // Main-toolbar commands of the list made after expand (before refresh) and after delete (before new).
    virtual void AddCommandsAfterExpand(THLListCommands&) {}
    virtual void AddCommandsBeforeNew(THLListCommands&) {}
    virtual bool Execute(int, const std::string&) { return false; }
    virtual THLMenuItems DropDownMenu(int command) const;
    virtual void OtherItemChanged(THLItemType, THLItemChangedState, const std::string&) {}
    // The date range of the filter changed: the list takes it.
    virtual void DateRangeChanged() {}
    // A change of one record: the list reads that record alone (true), else the whole list is read again.
    virtual bool UpdateEntry(const std::string&) { return false; }
    // Reads one record with the statement (the list's, limited to that record) and puts its row where its group is
    // (a new group when needed, groups left empty removed); removes the row when the statement returns none. False
    // when the read failed.
    bool ReadEntry(IHLListDefinition& definition, const std::string& key, const THLListSQL& sql);
    virtual void ReadUserparams(TqdMemIniFile& store, const std::string& section);
    virtual void WriteUserparams(TqdMemIniFile& store, const std::string& section);
    // The context menu as the pattern builds it; the list's own items go in AddContextItems before the print.
    virtual void AddContextItems(THLMenuItems&) const {}
    // A command of the table with its rules and dispatch.
    THLListCommand& AddCommand(THLListCommands& table, int id, const std::string& text, const std::string& hint,
                               int image, std::uint8_t places);
    void Send(THLItemChangedState state, const std::string& key) const;
    std::string KeyOr(const std::string& key) const;

    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction) const override { return true; }
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool Print(const std::string& guid, bool preview) override;
    bool DoubleClick(const THLTreeNode& node) override;

    TqdHLListCore& fCore;
    const THLUserContext& fUser;
    bool fRead = false;
    THLConnections fEvents;

private:
    TqdMemIniFile* Store() const;
};

struct THLListSQL;
struct THLSQLWorkgroupCondition;

// The keys of a semicolon list that are GUIDs in the braced form (blanks around an entry ignored, anything else
// dropped): the master keys a work-time list binds into its statement.
std::vector<std::string> WTGuidList(const std::string& list);
// Adds a visibility condition to a list statement with its parameters, binding each parameter name once (the
// workgroup filters share names such as the acting user's key).
void WTAddSQLCondition(THLListSQL& q, const THLSQLWorkgroupCondition& c);

} // namespace hl
