#include "screens/worktimemaster/HLWTVacationAccountEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLDateTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTWorkmodels.h"
#include "worktime/WTWorktimestampEdits.h"

#include <algorithm>

namespace hl {

namespace rights = hlrights;

TWTDialogRights HLWTVacationaccountDialogRights() {
    return {rights::ViewVacationaccount, rights::NewVacationaccount, rights::EditVacationaccount};
}

bool THLWTVacationaccountDialog::ConfirmYearChange(const std::string& user_nr, int year, std::string& key) {
    return ConfirmVacationYearChange(Connection(), User(), Owner, user_nr, year, SystemType, 0, 0, 0, key);
}

THLWTVacationaccountDialog::THLWTVacationaccountDialog(THLADConnection& connection, const THLUserContext& user)
    : THLWTRecordDialog(connection, user, HLWTVacationaccountDialogRights(), hlitVacationaccount, "Urlaubskonto") {
    // the taken and remaining values follow the booked vacation after every write
    Steps.AfterSave = [this] {
        RecalcVacationAccount(Connection(), Key());
        Twin().ReadFromDB(Key());
        Unmodified(); // the account as read back is the state the changes count from
    };
}

double THLWTVacationaccountDialog::HoursPerVacationDay() const {
    const auto employment = WTFindEmploymentByUserNr(Connection(), Data().user_nr, Date());
    if (employment && employment->workmodelweek) {
        const double hours = static_cast<double>(employment->workmodelweek->VacationdayHours());
        if (hours > 0) return hours;
    }
    return 8.0;
}

void THLWTVacationaccountDialog::NewAccount(const std::string& key, const std::string& user_nr, int year,
                                            TWTVacationaccountType type, double daysentitlement, double daysleft,
                                            double dayslastyear) {
    Preset = [this, user_nr, year, type, daysentitlement, daysleft, dayslastyear] {
        auto& d = Data();
        d.accounttype = type;
        d.user_nr = user_nr;
        d.creator_nr = User().UserNr;
        d.year = year;
        d.daysleft = daysleft;
        d.dayslastyear = dayslastyear;
        d.daysentitlement = daysentitlement;
        d.daystaken = 0;
        const double factor = HoursPerVacationDay();
        d.hoursleft = daysleft * factor;
        d.hourslastyear = dayslastyear * factor;
        d.hoursentitlement = daysentitlement * factor;
        d.bonusdaysspecial = d.bonusdaysadditional = d.bonusdayseducational = 0;
    };
    New(key);
    Preset = [] {};
}

bool THLWTVacationaccountDialog::ExistsAccountForNextYear() const {
    return VacationAccountExists(Connection(), Data().user_nr, Data().year + 1);
}

TWTVacationaccountView THLWTVacationaccountDialog::View(TDateTime today) const {
    TWTVacationaccountView v;
    const auto& d = Data();
    const int type = static_cast<int>(d.accounttype);
    v.UserValid = !d.user_nr.empty();
    v.TypeValid = type == wtvaHours || type == wtvaDays;
    v.Status = Status(v.UserValid && v.TypeValid);
    const bool edit =
        HLUserHasRightByRules(User(), Rights().Edit) || (IsNew() && HLUserHasRightByRules(User(), Rights().Create));
    v.Caption = "Urlaubskonto " + std::to_string(d.year);
    if (Changed() && edit) v.Caption += " (*)";
    v.DetailEnabled = edit;
    const bool locked = !IsNew() || d.date_closed != 0;
    v.IdentityEnabled = edit && !locked;
    v.TypeEnabled = edit;
    v.HoursPanel = type == wtvaHours;
    v.AdminFields = User().Admin;
    v.EditUserVisible = HLUserHasRightByRules(User(), hlrights::EditUsers) && v.UserValid && v.IdentityEnabled;
    const int year = YearOfDate(today), month = MonthOfDate(today);
    v.YearChangeVisible = (month == 12 && d.year == year) || (month == 1 && d.year == year - 1);
    v.YearChangeEnabled = v.YearChangeVisible && d.date_closed == 0 && !ExistsAccountForNextYear();
    return v;
}

bool THLWTVacationaccountDialog::ChangeType(TWTVacationaccountType type) {
    Data().accounttype = type;
    if (!MayEdit()) return false;
    return Recalculate(false);
}

bool THLWTVacationaccountDialog::Recalculate(bool ask) {
    if (ask && !HLShowQuestionOnForm(Owner, kWTVacationRecalcQuestion, "Summe neu berechnen",
                                     "{B6884296-4508-4780-81FF-AEAC89EECD27}"))
        return false;
    if (!Save()) return false;
    const bool read = Twin().ReadFromDB(Key()) == 0;
    Unmodified();
    return read;
}

TWTVacationaccountType HLWTVacationaccountTypeOf(const TSysConfiguration* sys) {
    return sys ? sys->WTVacationAccounttype : wtvaDays;
}

double THLWTVacationaccountDialog::AddDays(double current, int added) {
    return std::max(0.0, current + added);
}

bool THLWTVacationaccountDialog::ChangeYear() {
    std::string key;
    const std::string user = Data().user_nr;
    const int next = Data().year + 1;
    if (!YearChange(user, next, key) || key.empty()) return false;
    WTItemChanged(hlitVacationaccount, hlicsUpdateAndKeepSelection, Key());
    return Load(key);
}

} // namespace hl
