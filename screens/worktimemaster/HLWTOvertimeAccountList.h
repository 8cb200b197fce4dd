#pragma once
// The overtime-account list (TqdWTTreeOvertimeaccounts) headless: the accounts of the master user or of the users
// the logged-in user may see (by the visibility mode, the workgroup mode and the rights), flat or grouped by user
// ("< ohne Mitarbeiter >"), the balance as "%.2f h", and the hint of the account's last twelve bookings.
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/worktime/HLWTList.h"

#include <functional>
#include <string>

namespace hl {

enum TqdWTTreeOvertimeaccountsGroupBy : std::uint8_t { wtgbotaNone, wtgbotaUser };
enum TWTOvertimeaccountNodeType : std::uint8_t { ntotaOvertimeaccount = 1, ntotaUser };

struct TOvertimeaccountRec {
    TWTOvertimeaccountNodeType Nodetype = ntotaOvertimeaccount;
    std::string groupby, groupbytext;
    std::string overtimeaccount_nr, user_nr, username;
    int accounttype = 0;
    double totalhours = 0;
    TDateTime date_lastbooked = 0, date_closed = 0;
};
const TOvertimeaccountRec* HLOvertimeaccountRecOf(const THLTreeNode* node);

// The visibility rights of the list: all accounts, workgroups, the workgroup leader's users, the supervisor's
// employees.
THLVisibilityRights HLWTOvertimeaccountsVisibilityRights();

// The visibility condition of the account lists over the users table u: by the visibility mode, the workgroups
// and the rights (own, all, workgroups, the workgroup leader's users, the supervisor's employees of today by
// employment or by department).
void HLWTAddUserVisibility(THLListSQL& sql, const THLUserContext& user, const THLVisibilityRights& rights,
                           TqdHLVisibilityMode mode, THLWorkgroupMode workgroupMode,
                           const std::string& filterWorkgroup_nr, TDateTime today);

class THLWTOvertimeaccountsList : public IHLListDefinition {
public:
    THLWTOvertimeaccountsList(TqdHLListCore& core, const THLUserContext& user);
    std::string MasterUser_nr, FilterUsername, FilterWorkgroup_Nr;
    int GroupBy = wtgbotaNone;
    // The commands over the list: their grouping wins, and without a valid master user the list stays empty
    // unless they may show data without one.
    const THLWTListKit* Kit = nullptr;
    // The workgroup mode of the system (off: the workgroups are not active) and today.
    THLWorkgroupMode WorkgroupMode = hlwmOff;
    std::function<TDateTime()> Today;

    THLListSQL BuildSQL(const std::string& overtimeaccount_nr) const;
    std::string GetSQLSortOrder() const;
    // "Letzte Buchungen:" and one line per booking ("<date>: <hours> h", " <begin> - <end>"), cut to 1000
    // characters; empty without bookings.
    std::string BookingsHint(const std::string& overtimeaccount_nr) const;

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    bool HasFilter() const override { return !FilterUsername.empty(); }
    bool SortReads() const override { return true; }

private:
    bool Has(const std::string& right) const;
    // The short display name of the user row u in the connection's SQL.
    std::string UserName() const;
    TqdHLListCore& fCore;
    const THLUserContext& fUser;
};

// The tree as text: the kind's letter (A account, U user group), the first text and the static text.
std::string HLWTOvertimeaccountsTreeDump(const THLTreeNodes& nodes);

} // namespace hl
