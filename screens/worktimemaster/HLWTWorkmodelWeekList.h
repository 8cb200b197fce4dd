#pragma once
// The week-model list "Arbeitszeitmodelle" without widgets: one row per live week model (name, short name, the
// month hours in month mode, the week's hours beside it) with a row per weekday below it showing the day model
// assigned; filtered by key, name and active state; the day model of the selected weekday rows is set from the
// context menu ("Tagesmodell zuweisen"); a new day model made from a weekday row is assigned to it. Its commands
// are the work-time list kit's with the two filter drop-downs; the delete of a week model is soft. The list does
// not answer the change broadcast.
#include "screens/worktime/HLWTList.h"
#include "screens/worktimemaster/HLWTMasterTexts.h"
#include "screens/worktimemaster/HLWTWorkmodelDayList.h"
#include "ui/lists/HLFuncsTreeDefinition.h"

#include <map>
#include <string>

namespace hl {

class THLADConnection;

inline constexpr const char* kWTWorkmodelWeeksTreeGUID = "{906F616B-789E-4FFE-A862-4FB14FF76C9C}";

enum TqdWTTreeWorkmodelWeeksPopupmenuCommand : int {
    pmcwmwNewWeekModel,
    pmcwmwNewDayModel,
    pmcwmwEdit,
    pmcwmwDelete,
    pmcwmwPrint,
    pmcwmwRefresh,
    pmcwmwExpandAll,
    pmcwmwCollapseAll,
    pmcwmwSetDaymodelOpenPopupmenu,
    pmcwmwSetDaymodel,
    pmcwmwFilterOpenPopupmenu,
    pmcwmwFilterShowAll,
    pmcwmwFilterActiveOnly,
    pmcwmwFilterInactiveOnly,
    pmcwmwFilterWeekmodelOpenPopupmenu,
    pmcwmwFilterWeekmodelAll,
    pmcwmwFilterWeekmodelSet,
    pmcwmwDuplicate,
    pmcwmwRecreateWorkmodels
};

// The record of a week row and of a weekday row (weekday 0 = Monday .. 6; -1 on a week row).
struct TWorkmodelWeekRec {
    std::string workmodelweek_nr, weekmodelname, weekmodelshortcut;
    bool monthmode = false;
    bool shortworkactive = false, flextimeactive = false, coretimeactive = false, frametimeactive = false;
    bool fixbreaks = false;
    int wmd_weekday = -1;
    std::string wmd_workmodelday_nr, wmd_daymodelname;
    double wmd_hoursday = 0, wmd_shortworkhoursday = 0;
    double TotalHours = 0;
};

class THLWTWorkmodelWeekList : public IHLListDefinition {
public:
    explicit THLWTWorkmodelWeekList(THLADConnection& connection) : fConnection(connection) {}
    std::string FilterWeekmodelname;
    std::string FilterWorkmodelweek_Nr;
    TWTStateFilter Filter{pmcwmwFilterOpenPopupmenu, "Anzeigefilter"};

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    // The day models (inactive ones too) the weekday rows show.
    void BeginRows(TqdHLListCore& list) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    // The week's hours from its weekday rows.
    void EndRows(TqdHLListCore& list) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override { return !FilterWeekmodelname.empty(); }
    bool ColumnListed(const TqdHLListCore&, int column) const override { return column < wmdcBreak1; }
    static const TWorkmodelWeekRec* Rec(const THLTreeNode& node);
    // The key of a weekday row: "<week key>/<weekday>".
    static std::string DayRowKey(const std::string& week, int weekday);

private:
    struct TDay {
        std::string Name, Shortcut;
        double Hours = 0, Shortwork = 0, Flexi = 0;
        TDateTime CoreFrom = 0, CoreTill = 0, FrameFrom = 0, FrameTill = 0, Break[3][2] = {};
    };
    THLADConnection& fConnection;
    std::map<std::string, TDay> fDays;
};

THLWTListDescriptor WTWorkmodelWeeksDescriptor();

class THLWTWorkmodelWeekCommands : public THLWTListKit {
public:
    THLWTWorkmodelWeekCommands(TqdHLListCore& core, THLWTWorkmodelWeekList& list, const THLUserContext& user,
                               THLADConnection& connection);
    // The dialogs: OpenNew makes a week model; Edit opens the week model of a week row (OpenEditWeek) or the day
    // model of a weekday row (OpenEditDay); "Neues Tagesmodell" makes a day model (OpenNewDay).
    // The window gives them; cancelled by default.
    std::function<bool(const std::string& key)> OpenEditWeek = [](const std::string&) { return false; };
    std::function<bool(const std::string& key)> OpenEditDay = [](const std::string&) { return false; };
    std::function<bool(std::string& key)> OpenNewDay = [](std::string&) { return false; };

    bool CheckEnabled(int command) const override;
    // Every selected weekday row gets the day model (week rows are skipped).
    void SetDaymodelForSelection(const std::string& daymodel);
    static bool DeleteWeekModel(THLADConnection& connection, const std::string& key);
    // "Tagesmodell zuweisen": the live active day models and the empty one ("< kein >"), the row's checked.
    THLMenuItems DaymodelMenu() const;

protected:
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& data) override;
    THLMenuItems DropDownMenu(int command) const override;
    void AddContextItems(THLMenuItems& items) const override;
    void ReadUserparams(TqdMemIniFile& store, const std::string& section) override;
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) override;
    void ItemChanged(THLItemType, THLItemChangedState&, const std::string&, const std::string&,
                     const THLItemChangedReceiver*) override {}

private:
    const TWorkmodelWeekRec* FocusedRec() const;
    THLWTWorkmodelWeekList& fList;
    THLADConnection& fConnection;
};

} // namespace hl
