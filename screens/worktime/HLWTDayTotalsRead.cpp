/*
 * Fills a list of daily totals from SQL and keeps its single days current. The full read and the
 * reread of one day share the same statement builder, the full read passing an empty number, and
 * both mark each record against the status filter before it enters the list. Footer and group sums
 * are done before missing days are computed, because each computed day comes in through the
 * reread, which recalculates the sums itself.
 */
#include "screens/worktime/HLWTDayTotalsRead.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreEngine.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "worktime/WTDayTotals.h"

namespace hl {

namespace {

// Sets a flag only: a day hidden by its status still goes into the list.
TWorktimetotalRec Filtered(TWorktimetotalRec rec, TqdWTTreeWorktimeTotalsFilterStatus status) {
    rec.filtered = HLWTDayTotalsHiddenByStatus(rec, status);
    return rec;
}

// Without a semicolon find gives npos and the whole text is taken; " A; B" gives "A", an empty
// list an empty text.
std::string FirstField(const std::string& list) {
    return Trim(list.substr(0, list.find(';')));
}

} // namespace

bool HLWTDayTotalsRead(THLADConnection& connection, THLWTDayTotalsReadArgs& args, THLWTDayTotals& list,
                       std::string* lastSQL) {
    if (!args.User || !args.User->LoggedIn() || !args.Lookups) return false;
    THLWTDayTotalsFilter& f = args.Filter;
    const std::string master = FirstField(f.MasterUser_Nr);
    if (!IsValidGUID(master) && !args.ShowDataWithoutMaster) {
        list.Clear();
        return false;
    }
    list.Clear();
    list.Effective = HLWTDayTotalsEffectiveGroupBy(f.GroupBy, f.MasterUser_Nr);
    TDateTime from = 0, till = 0;
    const THLListSQL sql =
        HLWTDayTotalsBuildSQL(f, *args.User, std::string(), from, till, connection.GetDatabaseType());
    f.FilterDateFrom = from;
    f.FilterDateTill = till;
    if (lastSQL) *lastSQL = sql.SQL;
    const TDateTime today = Date();
    {
        // The block ends the query's lifetime before the calculation below uses the connection
        // again.
        THLDBQueryPtr q = HLDBOpenSql(&connection, sql.SQL, sql.Params, false);
        for (q->First(); !q->Eof(); q->Next())
            list.AddDay(Filtered(HLWTDayTotalsReadRecord(*q, *args.Lookups, today), f.FilterStatus), *args.Lookups);
    }
    list.AddFooter();
    list.RecalcGroupSum(today);
    // The days never computed of the one user shown (the logged-in user or one who never logs in) are computed now.
    const bool oneUser = HLCheckGuidNotEmpty(f.MasterUser_Nr) && IsValidGUID(f.MasterUser_Nr) &&
                         f.MasterUser_Nr.find(';') == std::string::npos;
    // Without a start date the loop would begin at day 0, in 1899, and compute every day since.
    if (oneUser && from != 0 &&
        (f.MasterUser_Nr == args.User->UserNr ||
         (args.IsNoLoginUser && args.IsNoLoginUser(connection, f.MasterUser_Nr)))) {
        // Future days are left out: a period from the 1st to the 31st, read on the 10th, checks
        // ten days.
        for (TDateTime d = from; d <= till && d <= today; d += 1) {
            if (list.FindByUserAndDate(f.MasterUser_Nr, d)) continue;
            std::string nr;
            WTCalculateDayTotal(connection, *args.User, f.MasterUser_Nr, false, nr, d);
            // An empty number means there is no total to fetch for that day.
            if (!nr.empty()) HLWTDayTotalsReread(connection, args, list, nr);
        }
    }
    return true;
}

bool HLWTDayTotalsReread(THLADConnection& connection, const THLWTDayTotalsReadArgs& args, THLWTDayTotals& list,
                         const std::string& worktimetotal_nr) {
    if (!args.User || !args.Lookups || worktimetotal_nr.empty()) return false;
    TDateTime from = 0, till = 0;
    const THLListSQL sql =
        HLWTDayTotalsBuildSQL(args.Filter, *args.User, worktimetotal_nr, from, till, connection.GetDatabaseType());
    const TDateTime today = Date();
    THLDBQueryPtr q = HLDBOpenSql(&connection, sql.SQL, sql.Params, false);
    q->First();
    if (q->Eof())
        list.RemoveDay(worktimetotal_nr);
    else
        list.PutDay(Filtered(HLWTDayTotalsReadRecord(*q, *args.Lookups, today), args.Filter.FilterStatus),
                    *args.Lookups);
    list.RecalcGroupSum(today);
    return true;
}

} // namespace hl
