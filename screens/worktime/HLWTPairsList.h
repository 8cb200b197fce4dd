#pragma once
// The clock-stamp pairs list: one row per come/go pair of one or several employees over a range of days, as the
// work-time model pairs their stamps; rows grouped by employee, day, week, month, year or workplace, the group
// rows and a closing total row with the summed hours and a running total on every pair. The rows, their texts,
// looks, hints and order are plain functions; the binding reads the model and puts the rows into the list core.
#include "core/HLDateTime.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "worktime/WTFuncsUserLookups.h"
#include "worktime/WTWorktimestamps.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

enum TqdWTTreeWorktimestampPairsGroupBy : std::uint8_t {
    wtgbwtspNone,
    wtgbwtspUser,
    wtgbwtspDay,
    wtgbwtspWeek,
    wtgbwtspMonth,
    wtgbwtspYear,
    wtgbwtspWorkplace
};

enum TWTWorktimestampPairNodeType : std::uint8_t {
    ntwtspWorktimestamp,
    ntwtspMasterGroup,
    ntwtspUser,
    ntwtspFooter,
    ntwtspWorkplace
};

// The columns by their place in the header.
enum TqdWTTreeWorktimestampPairsColumn : std::uint8_t {
    wtwtspDate,
    wtwtspFromTime,
    wtwtspTillTime,
    wtwtspDuration,
    wtwtspStampMode,
    wtwtspManualEntry,
    wtwtspUsername,
    wtwtspWorkplace,
    wtwtspComment,
    wtwtspStampDevice,
    wtwtspColumnCount
};

// The record of every row.
struct TWorktimestampPairRec {
    TWTWorktimestampPairNodeType Nodetype = ntwtspWorktimestamp;
    int nodeimageindex = -1;
    std::string groupby, groupbytext;
    int totalcount = 0;
    std::string worktimestamp_pair_nr, worktimestamp_from_Nr, worktimestamp_till_Nr;
    TDateTime itemdate = 0, fromtime = 0, tilltime = 0;
    TWTStampMode stampmode = wtsmWorktime;
    TWTStampDevice stampdevice = wtsdPC;
    std::string workplacename, workplace_nr;
    double duration = 0; // hours
    double total = 0;    // running total of the work hours
    std::string username, user_nr, comment;
    bool ismanualentry = false, hasnoemployment = false, isvirtual_from = false, isvirtual_till = false;
    bool iscurrenttimestamp = false;
};

// How the texts are shown: hours decimal, times with seconds and milliseconds.
struct THLWTPairsDisplay {
    bool Decimal = false;
    bool Seconds = false;
};

// "" / "Pause" / "Dienstgang" and "PC" / "Web" / "Terminal" / "Nachtrag".
std::string HLWTStampModeName(TWTStampMode mode);
std::string HLWTStampDeviceName(TWTStampDevice device);

// The grouping in effect: by employee whenever the master names two or more users.
int HLWTPairsEffectiveGroupBy(int groupBy, const std::string& masterUsers);
// The valid user keys of a ";"-list, in order.
std::vector<std::string> HLWTPairsMasterUsers(const std::string& masterUsers);
// The row of a model pair with the employee's and the workplace's names.
TWorktimestampPairRec HLWTPairRec(const TWTWorktimestampPair& pair, const std::string& username,
                                  const std::string& workplacename);
// The group key, the group row (kind, caption, image, user, date) of a pair row by the grouping.
std::string HLWTPairsGroupKey(const TWorktimestampPairRec& row, int groupBy);
TWorktimestampPairRec HLWTPairsGroupRow(const TWorktimestampPairRec& row, int groupBy);

// Hours as the list shows them (decimal with two to four decimals, else "h:mm"; a blank for 0).
std::string HLWTPairsHours(double hours, bool decimal);
// The text of a cell (an empty text is one blank); now is the present time for the running pair and "Fehlt".
std::string HLWTPairsCellText(const TWorktimestampPairRec& row, int column, const THLWTPairsDisplay& display,
                              TDateTime now);
// The grey text after a cell ("/ %d" after employee and date group captions, "h" after group and total hours).
std::string HLWTPairsStaticText(const TWorktimestampPairRec& row, int column);
// The look of a cell; minBreakMinutes is the minimum break of the employee's break rule (0: none), shown only with
// its hint switch.
THLCellStyle HLWTPairsCellStyle(const TWorktimestampPairRec& row, int column, bool firstVisible, TDateTime now,
                                int minBreakMinutes, bool minBreakShowHint, bool workplaceDropDown);
// The hint of a pair row's cell (parts separated by a blank line, cut to 1000 characters); empty for none.
std::string HLWTPairsHint(const TWorktimestampPairRec& row, int column, TDateTime now, int minBreakMinutes);
// The order of two rows by the column: the total row last; the column's value, then the come date-time.
int HLWTPairsCompare(const TWorktimestampPairRec& a, const TWorktimestampPairRec& b, int column, int direction);

// The running pair's hours up to now, the running totals, the group hours and counts and the total row's hours
// over the rows in tree order; the total hours.
double HLWTPairsRecalcSums(THLTreeNodes& nodes, TDateTime now);

// The list's filter and display.
struct THLWTPairsFilter {
    std::string MasterUser_Nr; // one user key or several separated by ";"
    std::string FilterText;    // comment filter
    TDateTime FilterDateFrom = 0, FilterDateTill = 0;
    int GroupBy = wtgbwtspNone;
    THLWTPairsDisplay Display;
};

class THLWTPairsListBinding : public IHLListDefinition {
public:
    THLWTPairsFilter Filter;
    bool DisplayDataWithoutMaster = false;
    // The columns shown (by column index); the default: date to manual entry and the comment.
    std::vector<bool> ColumnsAvailable;
    // The employee's minimum break at a day and whether its hint shows: by default the break rule of the week
    // model of the employment then, read on the list's connection; none: no break rule.
    std::function<TWTMinimumBreak(THLADConnection& connection, const std::string& user_nr, TDateTime day)>
        MinimumBreak = GetMinimumBreakOfUser;
    // Where the model reads; both must outlive the reads.
    THLADConnection* Connection = nullptr;
    const THLUserContext* Acting = nullptr;
    // The employee's display name as the acting user may see him, read on the list's connection (the user cache).
    std::function<std::string(const THLUserContext& acting, const std::string& user_nr, THLADConnection* connection)>
        Username = [](const THLUserContext& acting, const std::string& user_nr, THLADConnection* connection) {
            return HLGetUsernameCached(acting, user_nr, false, false, false, connection);
        };
    // The focused pair's workplace cell shows its drop-down arrow (the commands decide; by default not).
    std::function<bool(const TWorktimestampPairRec&)> WorkplaceDropDown = [](const TWorktimestampPairRec&) {
        return false;
    };

    THLWTPairsListBinding();
    double TotalDuration() const { return fTotal; }
    // The record of a row (none for rows of other lists).
    static const TWorktimestampPairRec* Rec(const THLTreeNode& node);
    // The pairs the last read listed, before grouping.
    const std::vector<TWorktimestampPairRec>& Pairs() const { return fPairs; }
    // Recomputes the sums and the texts of every row (the running pair moves on).
    void RecalcGroupSum(TqdHLListCore& list);

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override { return {}; }
    bool Read(TqdHLListCore& list, const std::string& guid) override;
    void BeginRows(TqdHLListCore& list) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& list) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override { return !Filter.FilterText.empty(); }

    // The model's pairs of the listed users and the range (the text filter applied); false when nobody is listed.
    bool ReadPairs(std::vector<TWorktimestampPairRec>& pairs) const;
    // Puts read pairs into the list as a read does (fixtures and the gallery).
    bool ShowPairs(TqdHLListCore& list, std::vector<TWorktimestampPairRec> pairs, const std::string& guid);

private:
    void Texts(THLTreeNodes& nodes, const THLTreeColumns& columns) const;
    // The minimum break of a pause pair (none for other pairs).
    TWTMinimumBreak MinimumBreakOf(const TWorktimestampPairRec& pair) const;
    std::vector<TWorktimestampPairRec> fPairs;
    std::string fGroupKey;
    THLTreeNode* fGroup = nullptr;
    double fTotal = 0;
    const TqdHLListCore* fList = nullptr;
};

} // namespace hl
