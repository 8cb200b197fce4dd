#pragma once
// The overtime-account list (TqdWTTreeOvertimeaccounts) headless: the accounts of the master user or of the users
// the logged-in user may see (by the visibility mode, the workgroup mode and the rights), flat or grouped by user
// ("< ohne Mitarbeiter >"), the balance as "%.2f h", and the hint of the account's last twelve bookings.
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/worktime/HLWTList.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"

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

// The user group rows of the account lists grouped by user (records TRec with Nodetype, groupby, groupbytext,
// username and user_nr): the row's group keyed by its user name without leading blanks and points, captioned
// "< ohne Mitarbeiter >" without a user or name; and after the rows the caption in the first visible column with
// the number of accounts as "(n)".
std::string HLWTUserGroupName(const std::string& username);
THLTreeNode* HLWTUserGroupRow(TqdHLListCore& core, const std::string& username, const std::string& user_nr, int kind,
                              std::string& key, std::string& caption);
void HLWTUserGroupTexts(TqdHLListCore& core, THLTreeNode& node, const std::string& caption, std::size_t columns);

template <class TRec>
THLTreeNode* HLWTUserGroupOf(TqdHLListCore& core, THLDataSet& row, decltype(TRec::Nodetype) kind) {
    THLColumnMap columns(row);
    const std::string user_nr = columns.Text(row, "user_nr");
    std::string key, caption;
    THLTreeNode* group = HLWTUserGroupRow(core, columns.Text(row, "username"), user_nr, kind, key, caption);
    if (!group->Record.has_value()) {
        TRec rec;
        rec.Nodetype = kind;
        rec.groupby = key;
        rec.groupbytext = rec.username = caption;
        rec.user_nr = user_nr;
        group->Record = rec;
    }
    return group;
}

template <class TRec>
void HLWTUserGroupTextsOf(TqdHLListCore& core, decltype(TRec::Nodetype) kind, std::size_t columns) {
    for (THLTreeNode* node : core.ChangingNodes().All()) {
        const TRec* r = std::any_cast<TRec>(&node->Record);
        if (r && r->Nodetype == kind) HLWTUserGroupTexts(core, *node, r->groupbytext, columns);
    }
}

class THLWTOvertimeaccountsList : public IHLListDefinition {
public:
    THLWTOvertimeaccountsList(TqdHLListCore& core, const THLUserContext& user);
    std::string MasterUser_nr, FilterUsername, FilterWorkgroup_Nr;
    int GroupBy = wtgbotaNone;
    // The commands over the list: their grouping wins, and without a valid master user the list stays empty
    // unless they may show data without one.
    const THLWTListKit* Kit = nullptr;
    // Today (the date of the supervisor condition); today's date when empty. The workgroup mode is that of the
    // system settings of the list's context.
    std::function<TDateTime()> Today = [] { return Date(); };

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
    // The acting user, whom the list's dialogs are opened for.
    const THLUserContext& User() const { return fUser; }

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
