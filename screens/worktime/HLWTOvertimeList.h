#pragma once
// The overtime bookings list without widgets: one row per live booking of an overtime account (its period, hours,
// manual mark, account type, employee, creation date and comment), grouped by employee or by year with the hour sums
// of the groups, limited to a master employee or master account, a date range and two text filters (all bound).
// Its commands are the work-time list kit's with the groupings; the delete cancels the booking through the model.
#include "screens/worktime/HLWTList.h"
#include "ui/lists/HLFuncsTreeDefinition.h"

#include <set>
#include <string>

namespace hl {

class THLADConnection;

enum TqdWTTreeOvertimesPopupmenuCommand : int {
    pmcotNew,
    pmcotEdit,
    pmcotDelete,
    pmcotPrint,
    pmcotRefresh,
    pmcotExportToExcel,
    pmcotExpandAll,
    pmcotCollapseAll,
    pmcotOptionsOpenPopupMenu,
    pmcotFilterDateOpenPopupmenu,
    pmcotFilterDateAll,
    pmcotFilterDateToday,
    pmcotFilterDateYesterday,
    pmcotFilterDateThisWeek,
    pmcotFilterDateLastWeek,
    pmcotFilterDateThisMonth,
    pmcotFilterDateLastMonth,
    pmcotFilterDateThisYear,
    pmcotFilterDateLastYear,
    pmcotFilterDateUserdefined,
    pmcotGroupByOpenPopupmenu,
    pmcotGroupByNone,
    pmcotGroupByUser,
    pmcotGroupByAccount,
    pmcotGroupByYear
};
enum TqdWTTreeOvertimesGroupBy : int { wtgbotNone, wtgbotUser, wtgbotAccount, wtgbotYear };
enum TqdWTTreeOvertimesColumn : int {
    wtotcDatecreated,
    wtotcTotalhours,
    wtotcManualentry,
    wtotcAccountname,
    wtotcUsername,
    wtotcDateRange,
    wtotcComment
};
// Node kinds: a booking, an employee group, a year group.
inline constexpr int ntotOvertime = 0, ntotUser = 1, ntotYear = 3;

struct TOvertimeRec {
    int Nodetype = ntotOvertime;
    int totalcount = 0;
    std::string groupby, groupbytext;
    std::string overtime_nr, comment, user_nr, username, overtimeaccount_nr;
    TDateTime date_begin = 0, date_end = 0, date_created = 0;
    double totalhours = 0;
    bool manualentry = false;
    int overtimeaccounttype = 0;
};

// "Von/Bis": the begin date or "< ohne Datum >", then " - " and the end date when there is one.
std::string HLWTOvertimeDateRangeText(TDateTime begin, TDateTime end);

class THLWTOvertimeList : public IHLListDefinition {
public:
    // The master filters (either may be empty), the date range (0: open), the text filters (empty: off).
    std::string MasterUser_nr, MasterOvertimeaccount_Nr;
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    std::string FilterComment, FilterUsername;
    std::set<int> ColumnsAvailable;
    bool DisplayDataWithoutMaster = false;
    // The commands whose grouping the rows follow (none: no grouping).
    const THLWTListKit* Kit = nullptr;
    int GroupBy() const { return Kit ? Kit->GroupBy : wtgbotNone; }

    static const TOvertimeRec* Rec(const THLTreeNode& node);
    bool MasterSet() const;

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    bool Read(TqdHLListCore& list, const std::string& guid) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override { return !FilterComment.empty() || !FilterUsername.empty(); }
};

THLWTListDescriptor WTOvertimeListDescriptor();

class THLWTOvertimeCommands : public THLWTListKit {
public:
    THLWTOvertimeCommands(TqdHLListCore& core, THLWTOvertimeList& list, const THLUserContext& user,
                          THLADConnection& connection);
    // Cancels the booking through the model and announces the account's change.
    static bool DeleteBooking(THLADConnection& connection, const THLUserContext& user, const std::string& key);
    const THLWTOvertimeList& List() const { return fList; }

    // Reads the one booking again (its row moved to its group, or removed when it is no longer listed).
    bool ReadEntry(const std::string& key);

protected:
    void DateRangeChanged() override;
    bool UpdateEntry(const std::string& key) override { return ReadEntry(key); }

private:
    THLWTOvertimeList& fList;
};

} // namespace hl
