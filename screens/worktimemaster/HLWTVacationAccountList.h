#pragma once
// The vacation-account list (TqdWTTreeVacationaccounts) headless: the accounts of the master user or of the users
// the logged-in user may see, flat or grouped by user, one row per account and year with its period, closing date
// and the balances in hours or days by the account's type, and the bonus days; on the list kit its delete asks
// again for an account whose vacation is already taken, and the year-end closing asks before it closes a year.
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/worktime/HLWTList.h"
#include "screens/worktimemaster/HLWTOvertimeAccountList.h"

#include <functional>
#include <string>

namespace hl {

enum TqdWTTreeVacationaccountsPopupmenuCommand : std::uint8_t {
    pmcvaNew,
    pmcvaEdit,
    pmcvaDelete,
    pmcvaPrint,
    pmcvaRefresh,
    pmcvaExportToExcel,
    pmcvaExpandAll,
    pmcvaCollapseAll,
    pmcvaVacationAdd,
    pmcvaFinalizeVacationAccount,
    pmcvaFinalizeVacationAccountCurrentYear,
    pmcvaOptionsOpenPopupMenu,
    pmcvaGroupByOpenPopupmenu,
    pmcvaGroupByNone,
    pmcvaGroupByUser,
};
enum TqdWTTreeVacationaccountsGroupBy : std::uint8_t { wtgbvaNone, wtgbvaUser };
enum TWTVacationAccountNodeType : std::uint8_t { ntvaVacationaccount = 1, ntvaUser };

struct TVacationaccountRec {
    TWTVacationAccountNodeType Nodetype = ntvaVacationaccount;
    std::string groupby, groupbytext;
    std::string vacationaccount_nr, user_nr, username;
    int accounttype = 0, year = 0;
    TDateTime date_begin = 0, date_end = 0, date_closed = 0;
    double daystaken = 0, daysleft = 0, daysentitlement = 0, dayslastyear = 0;
    double hourstaken = 0, hoursleft = 0, hoursentitlement = 0, hourslastyear = 0;
    double bonusdaysadditional = 0, bonusdaysspecial = 0, bonusdayseducational = 0;
};
const TVacationaccountRec* HLVacationaccountRecOf(const THLTreeNode* node);

THLVisibilityRights HLWTVacationaccountsVisibilityRights();

class THLWTVacationaccountsList : public IHLListDefinition {
public:
    THLWTVacationaccountsList(TqdHLListCore& core, const THLUserContext& user);
    const THLWTListKit* Kit = nullptr;
    std::string MasterUser_nr, FilterUsername, FilterWorkgroup_Nr;
    std::function<TDateTime()> Today = [] { return Date(); };

    int GroupBy() const { return Kit ? Kit->GroupBy : wtgbvaNone; }
    THLListSQL BuildSQL(const std::string& vacationaccount_nr) const;
    std::string GetSQLSortOrder() const;

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    bool HasFilter() const override { return !FilterUsername.empty(); }
    bool SortReads() const override { return true; }
    // The acting user, whom the list's dialogs are opened for.
    const THLUserContext& User() const { return fUser; }

private:
    TqdHLListCore& fCore;
    const THLUserContext& fUser;
};

class THLWTVacationaccountsKit : public THLWTListKit {
public:
    THLWTVacationaccountsKit(TqdHLListCore& core, THLWTVacationaccountsList& list, const THLUserContext& user);
    // Closes the year before the year to open and opens (or updates) the year to open; true when written. By
    // default the year change of the work-time model on the list's connection with the system's account type, which
    // reports the new year's vacation or the failure on the list's owner and asks nothing more.
    std::function<bool(const std::string& user_nr, int yearToOpen)> CloseVacationYear =
        [this](const std::string& user_nr, int yearToOpen) { return OpenAccountOfYear(user_nr, yearToOpen); };
    // The user's display name in the messages (by default HLGetUsername for the list's user).
    std::function<std::string(const std::string& user_nr)> UserName = [this](const std::string& user_nr) {
        return HLGetUsername(fUser, user_nr);
    };
    // The year-end closing of the user: the year to open is year + 1 (the current year when year is 0), the year
    // before it is closed; without an open account of that year the message; with ask the question.
    bool FinalizeVacationYear(const std::string& user_nr, int year, bool ask);
    bool DeleteSelected(bool ask) override;
    // The absence dialog's new vacation block of the user (true when saved), set by the host (cancelled without).
    std::function<bool(const std::string& user_nr)> AddVacation = [](const std::string&) { return false; };
    bool CheckEnabled(int command) const override;
    bool CheckVisible(int command) const override;
    // The soft delete of one account, after the question when its vacation is taken already.
    bool DeleteInDatabase(const std::string& key);

protected:
    // "Urlaub eintragen" and "Urlaubsabschluss <last year>" on the toolbar, "Jahr abschließen" in the menu.
    void AddCommands(THLListCommands& table) override;
    bool Execute(int command, const std::string& key) override;
    void AddContextItems(THLMenuItems& items) const override;

private:
    bool OpenAccountOfYear(const std::string& user_nr, int yearToOpen) const;
    int CurrentYear() const;
    const TVacationaccountRec* FocusedAccount() const;
    // The list's account of the master user for the year.
    const TVacationaccountRec* MasterAccountOfYear(int year) const;
    THLWTVacationaccountsList& fList;
    bool fStopDeleting = false;
};

struct THLWTVacationaccountsListKit {
    THLWTVacationaccountsListKit(TqdHLListCore& core, const THLUserContext& user);
    THLWTVacationaccountsList List;
    THLWTVacationaccountsKit Kit;
};

// The tree as text: the kind's letter (A account, U user group), every non-empty cell joined by "|", the static
// text.
std::string HLWTVacationaccountsTreeDump(const THLTreeNodes& nodes);

} // namespace hl
