#pragma once
// What the commands of the record lists (history entries, notes, documents) do alike, with what differs between
// them as data: the list's name and visibility rights, the node kind of its record rows, the commands table built
// from the handler's rules, the entries of its menus, the date filter a command chooses, the end of every command
// (the user parameters kept, the list read again, the status line), the selection and the list's user parameters.
// Plain C++ over the list core.
#include "core/HLFuncsTimeFormats.h"
#include "funcs/HLFuncsRowVisibility.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdMemIniFile;

// What a record list is: the name of its rows in the status line, the node kind of its record rows, the rights
// that open its visibility modes, and its new, edit, delete and print commands with the rights that show them.
struct THLRecordListTraits {
    std::string Objectname;
    int RecordKind = 0;
    std::string All, Workgroup, InChargeOfProject, InChargeOfWorkgroupUsers, InChargeOfWorkgroupProjects;
    int NewCommand = -1, EditCommand = -1, DeleteCommand = -1, PrintCommand = -1;
    std::string NewRight, EditRight, DeleteRight, PrintRight;
};

// The date filter chosen for the list: the user-defined one takes the range choose gives (none: the range stays;
// false: cancelled, nothing changes, the answer is false); another one takes its range from today unless it is the
// current filter (with again: also then). Then current is the filter.
bool HLChooseDateFilter(TqdHLTreeFilterDate filter, TqdHLTreeFilterDate& current, TDateTime& from, TDateTime& till,
                        const std::function<bool(TDateTime& from, TDateTime& till)>& choose, bool again);

// A list's user parameters: its store (the core's, else the logged-in user's; none: nothing is read or written)
// under the list's section.
class THLListParams {
public:
    explicit THLListParams(const TqdHLListCore& core);
    explicit operator bool() const { return fStore != nullptr; }
    // A stored choice from 0 to last (missing or another value: 0).
    int Choice(const char* key, int last) const;
    // A stored value by the kind of the default (missing: the default); a text (missing: empty).
    bool Flag(const char* key, bool fallback) const;
    Variant Value(const char* key, const Variant& fallback) const;
    std::string Text(const char* key) const;
    void Write(const char* key, const Variant& value) const;

private:
    TqdMemIniFile* fStore;
    std::string fSection;
};

class THLRecordListCommands : public IHLListCommandHandler {
public:
    THLRecordListCommands(const THLRecordListCommands&) = delete;
    THLRecordListCommands& operator=(const THLRecordListCommands&) = delete;

    // Whether the command is enabled for the record (empty: the focused one), and shown.
    virtual bool CheckEnabled(int command, const std::string& nr) const = 0;
    virtual bool CheckVisible(int command) const = 0;
    // The list's user parameters, read and written when the core reads and writes its own.
    virtual void ReadUserparams() = 0;
    virtual void WriteUserparams() = 0;

    // The record rows selected in the tree's order (the focused one when none is selected).
    std::vector<const THLTreeNode*> SelectedRecords() const;

    bool HasAction(THLListAction) const override { return true; }
    // A record row edits its record; other rows nothing (handled either way).
    bool DoubleClick(const THLTreeNode& node) override;

protected:
    // Takes the core's commands while it lives: the list's name and visibility rights, the filter toolbar, and the
    // user parameters read and written with the core's.
    THLRecordListCommands(TqdHLListCore& core, const THLUserContext& user, THLADConnection& connection,
                          const THLRecordListTraits& kind);
    // A menu entry's command run with the entry's data (a command of the table, its button or its menu entry).
    virtual void RunCommand(int command, const std::string& data) = 0;

    bool Right(const std::string& right) const;
    // Whether the list shows its new, edit, delete or print command (HLRecordCommandVisible with the command's
    // right); none for another command.
    std::optional<bool> RecordCommandVisible(int command) const;
    // A command of the table with the rules above; a drop-down one opens the menu.
    THLListCommand* AddCommand(int id, const std::string& text, const std::string& hint, int image,
                               std::uint8_t places);
    THLListCommand* AddDropDown(int id, const std::string& text, const std::string& hint, int image,
                                std::uint8_t places);
    // The menu of a drop-down command.
    virtual THLMenuItems DropDownMenu(int command) const = 0;
    // A context-menu entry when shown, enabled as its command; a drop-down menu's choice (checked in its radio
    // group), enabled as its command.
    void AddMenuCommand(THLMenuItems& items, const std::string& caption, int id, int image, bool shown) const;
    void AddMenuChoice(THLMenuItems& items, const std::string& caption, int id, bool checked, int group,
                       const std::string& data = std::string()) const;
    // The "Datumsfilter" menu of the commands numbered from first, each filter enabled as its command.
    THLMenuItems DateFilterMenu(int first, TqdHLTreeFilterDate current, bool userdefined) const;
    // The end of a command: the user parameters written (with writeParams, once the list is set up), the list read
    // again with the record focused (with reread), the status line.
    void CommandDone(bool writeParams, bool reread, const std::string& nr);

    TqdHLListCore& fCore;
    const THLUserContext& fUser;
    THLADConnection& fConnection;

private:
    THLRecordListTraits fTraits;
    THLConnection fHandler;
    THLConnections fEvents;
};

} // namespace hl
