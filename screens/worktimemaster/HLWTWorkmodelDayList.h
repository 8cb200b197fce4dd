#pragma once
// The day-model list "Tagesmodelle" without widgets: one row per live day model with its name, short name, target
// hours, short work, frame, core and flexible time, flexible break and the three fixed breaks (which never show);
// filtered by key, name and active state; sorted by name; rows whose name another row has too are tinted red and
// say so in their hint. Its commands are the work-time list kit's with the state filter; the delete is soft. The
// list does not answer the change broadcast.
#include "screens/worktime/HLWTList.h"
#include "screens/worktimemaster/HLWTMasterTexts.h"
#include "ui/lists/HLFuncsTreeDefinition.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;

inline constexpr const char* kWTWorkmodelDaysTreeGUID = "{E5B9BD98-65F5-46F0-A26D-6C0BA32F5BEB}";

enum TqdWTTreeWorkmodelDaysPopupmenuCommand : int {
    pmcwmdNewWeekModel,
    pmcwmdNewDayModel,
    pmcwmdEdit,
    pmcwmdDelete,
    pmcwmdPrint,
    pmcwmdRefresh,
    pmcwmdExpandAll,
    pmcwmdCollapseAll,
    pmcwmdFilterOpenPopupmenu,
    pmcwmdFilterShowAll,
    pmcwmdFilterActiveOnly,
    pmcwmdFilterInactiveOnly
};

enum TWTWorkmodelWeekNodeType : int { ntwmwWeekmodel = 1, ntwmwDaymodel = 2 };

// The columns by index.
enum : int {
    wmdcName,
    wmdcShortcut,
    wmdcHoursDay,
    wmdcShortworkHours,
    wmdcFrameTime,
    wmdcCoreTime,
    wmdcFlexTime,
    wmdcFlexiBreakhours,
    wmdcBreak1,
    wmdcBreak2,
    wmdcBreak3
};

// The record of a day-model row.
struct TWorkmodelDayRec {
    std::string workmodelday_nr, daymodelname, daymodelshortcut;
    bool active = false;
    bool isduplicate = false;
};

class THLWTWorkmodelDayList : public IHLListDefinition {
public:
    std::string FilterDaymodelname;    // contained in the name, any case; bound
    std::string FilterWorkmodelday_Nr; // a valid key limits the list to that day model
    TWTStateFilter Filter{pmcwmdFilterOpenPopupmenu, "Tagesmodelle"};

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    // The duplicate marks, after the rows are in the tree.
    void EndRows(TqdHLListCore& list) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override { return !FilterDaymodelname.empty(); }
    // The three break columns are not offered in the column chooser.
    bool ColumnListed(const TqdHLListCore& list, int column) const override;
    static const TWorkmodelDayRec* Rec(const THLTreeNode& node);
};

// The kit's descriptor of the list.
THLWTListDescriptor WTWorkmodelDaysDescriptor();
// What the day-model and week-model lists share: the work-model rights, the commands Edit (2) to Collapse (7), the
// first node expanded when the list has one; the list's item type, names, New command and record kinds.
THLWTListDescriptor WTWorkmodelDescriptor(THLItemType type, const std::string& object, const std::string& plural,
                                          const std::string& newCaption, int newCommand, std::vector<int> kinds);

// The list's commands: the kit's with the state filter; the filter state and key kept in the user parameters; the
// soft delete on the connection.
class THLWTWorkmodelDayCommands : public THLWTListKit {
public:
    THLWTWorkmodelDayCommands(TqdHLListCore& core, THLWTWorkmodelDayList& list, const THLUserContext& user,
                              THLADConnection& connection);
    // "update workmodeldays set storniert = :now, lastchange = :utcnow, storniertvon_nr = :hluser_nr where
    // workmodelday_nr = <key> and storniert is null", the key bound.
    static bool DeleteDayModel(THLADConnection& connection, const std::string& key);

protected:
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    void ReadUserparams(TqdMemIniFile& store, const std::string& section) override;
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) override;
    // The broadcast changes nothing in this list.
    void ItemChanged(THLItemType, THLItemChangedState&, const std::string&, const std::string&,
                     const THLItemChangedReceiver*) override {}

private:
    THLWTWorkmodelDayList& fList;
};

} // namespace hl
