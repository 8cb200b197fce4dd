/*
 * Holds the rules of the overtime-account dialog: who may do what, when a save is refused and how
 * the figures are obtained. The constructor hangs the duplicate check and the change notice into
 * the save steps of the base dialog. NewAccount fills a fresh record, View derives the visible
 * state from record, rights and closing settings without changing anything, and Recalculate runs
 * save, recalculation and reread in that order.
 */
#include "screens/worktimemaster/HLWTOvertimeAccountEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTEmployments.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsWarnings.h"
#include "worktime/WTOvertimeAccounts.h"
#include "worktime/WTWorkmodels.h"
#include "worktime/WTWorktimestampEdits.h"

namespace hl {

namespace rights = hlrights;

TWTDialogRights HLWTOvertimeaccountDialogRights() {
    return {rights::ViewOvertimeaccount, rights::NewOvertimeaccount, rights::EditOvertimeaccount};
}

TWTOvertimeaccountClosing HLWTOvertimeaccountClosingOf(const TSysConfiguration* sys) {
    if (!sys) return {};
    return {sys->WTMonthEndClosingMode != wtmecmOff, sys->WTUserCanAccountOwnTimes, sys->WTUseApprovementWorkflow};
}

THLWTOvertimeaccountDialog::THLWTOvertimeaccountDialog(THLADConnection& connection, const THLUserContext& user)
    : THLWTRecordDialog(connection, user, HLWTOvertimeaccountDialogRights(), hlitOvertimeaccount, "Überstundenkonto") {
    // Returning false refuses the save, after a message that names the type and the user of the
    // existing account.
    Steps.Guard = [this] {
        if (OtherAccountOfType().empty()) return true;
        std::string type;
        WTGetOvertimeAccounttypeName(static_cast<int>(Data().accounttype), type);
        const std::string name = UserName(Data().user_nr);
        HLShowInfoMessageOnForm(Owner,
                                "Es besteht bereits ein Überstundenkonto vom Typ \"" + type +
                                    "\" für den Mitarbeiter \"" + name + "\".",
                                std::string(), std::string(), "icoInfo");
        return false;
    };
    // Saved accounts affect the work-time summaries, so lists of those are told to reread.
    Steps.AfterSave = [] { WTItemChanged(hlitWorktimesummary, hlicsRereadList, std::string()); };
}

void THLWTOvertimeaccountDialog::NewAccount(const std::string& key, const std::string& user_nr, int accounttype) {
    // The caller's user and type come after the cleared record: the new account counts as changed.
    Preset = [] {};
    // New clears the record, so user, type and creator must be set after it or they would be lost.
    New(key);
    Data().user_nr = user_nr;
    Data().accounttype = static_cast<TWTOvertimeAccounttype>(accounttype);
    Data().creator_nr = User().UserNr;
}

std::string THLWTOvertimeaccountDialog::OtherAccountOfType() const {
    THLDBParams p;
    p.Add("u", Variant(Data().user_nr));
    p.Add("t", Variant(static_cast<int>(Data().accounttype)));
    // The record's own key is excluded, otherwise saving an existing account again would find
    // itself as the duplicate. Cancelled accounts do not count.
    p.Add("own", Variant(Key()));
    THLDBQueryPtr q = HLDBOpenSql(&Connection(),
                                  "select overtimeaccount_nr from overtimeaccounts where storniert is null and user_nr "
                                  "= :u and accounttype = :t and overtimeaccount_nr <> :own",
                                  p, true);
    return q && !q->Eof() ? q->FieldByName("overtimeaccount_nr").AsString() : std::string();
}

TWTOvertimeaccountView THLWTOvertimeaccountDialog::View(const TWTOvertimeaccountClosing& closing) const {
    TWTOvertimeaccountView v;
    const auto& d = Data();
    const int type = static_cast<int>(d.accounttype);
    v.UserValid = !d.user_nr.empty();
    // Types 0, 1 and 2 pass; 3 or -1 makes the status invalid.
    v.TypeValid = type >= 0 && type <= 2; // the box offers the first three types
    v.Status = Status(v.UserValid && v.TypeValid);
    const bool edit = HLUserHasRightByRules(User(), Rights().Edit);
    // An existing account keeps these fields locked even for a user with the edit right.
    v.DetailEnabled = edit && IsNew();
    v.UserEnabled = IsNew();
    // UserEnabled requires a new record, so this stays hidden on existing accounts.
    v.EditUserVisible = HLUserHasRightByRules(User(), hlrights::EditUsers) && v.UserValid && v.UserEnabled;
    v.BalanceVisible = closing.ClosingOn;
    // With closing on and no approval workflow, the setting for users' own times decides; with the
    // workflow on, only the MonthEndAccountTimes right does.
    v.AccountOpenTimesVisible =
        closing.ClosingOn &&
        ((closing.UserCanAccountOwn && !closing.ApprovementWorkflow) ||
         (HLUserHasRightByRules(User(), hlrights::MonthEndAccountTimes) && closing.ApprovementWorkflow));
    return v;
}

bool THLWTOvertimeaccountDialog::Reread() {
    // ReadFromDB reports success as 0.
    return Twin().ReadFromDB(Key()) == 0;
}

bool THLWTOvertimeaccountDialog::Recalculate() {
    if (!HLShowQuestionOnForm(Owner,
                              "Wollen Sie die Überstundensumme des Kontos jetzt aus den Einzelbuchungen neu berechnen?",
                              "Summe neu berechnen"))
        return false;
    // The recalculation works on the stored account by its key, so a new or changed record must be
    // saved first. If a later step fails, this save remains.
    if ((IsNew() || Changed()) && !Save()) return false;
    if (!RecalcOvertimeAccountTotal(Connection(), Key())) return false;
    return Reread();
}

double THLWTOvertimeaccountDialog::OpenHours() const {
    const std::string& user = Data().user_nr;
    // Without a user there is nothing to query, and the result is 0.
    if (user.empty()) return 0;
    double open = WTGetOpenOvertimeHours(Connection(), user);
    const auto employment = WTFindEmploymentByUserNr(Connection(), user, Date());
    // The employment valid today decides. With 50 open hours and 40 monthly hours the result is
    // 10; with 30 open hours it is -10, as it is not cut off at zero.
    if (employment && employment->workmodelweek && employment->workmodelweek->hoursmode == wthmMonthTotal)
        open -= static_cast<double>(employment->workmodelweek->hoursmonth);
    return open;
}

std::string THLWTOvertimeaccountDialog::HoursText(double hours) {
    return FormatFloat("0.00", hours) + "h";
}

} // namespace hl
