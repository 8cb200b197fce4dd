// The punch clock of the logged-in user.
#include "worktime/WTPunchClock.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "worktime/WTAbsences.h"
#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTFuncsUserLookups.h"
#include "worktime/WTOvertimeAccounts.h"
#include "worktime/WTVacationAccounts.h"
#include "worktime/WTWorktimestampEdits.h"

namespace hl {

namespace {

const char* const kSection = "WTPunchClock";
const char* const kWorkplaceKey = "workplace_nr";
const TDateTime kOneMinute = 1.0 / (24 * 60);

bool Key(const std::string& nr) {
    return HLCheckGuidNotEmpty(nr);
}

// "am <ddd. dd.mm.yyyy> um <hh:mm>"
std::string MomentText(TDateTime moment) {
    return "am " + FormatDateTime("ddd. dd.mm.yyyy", moment) + " um " + FormatDateTime("hh:mm", moment);
}

bool Due(TDateTime last, bool force) {
    const TDateTime now = Now();
    return force || last == 0 || last < now - kOneMinute || DateOf(last) < DateOf(now);
}

} // namespace

TWTPunchClock::TWTPunchClock(THLADConnection& adc, const THLUserContext& user, const TConfiguration& configuration,
                             std::shared_ptr<TWTPunchClockServices> services)
    : fConnection(adc), fUser(user), fConfiguration(configuration), fServices(std::move(services)) {}

void TWTPunchClock::Initialize(const std::string& auser_nr, TDateTime adate_start, TDateTime adate_end) {
    TWTWorktimestamps::Initialize(auser_nr, adate_start, adate_end);
    stampmode = wtsmWorktime;
    stampdevice = wtsdPC;
    ReadSettings();
    isinitialized = fUser.LoggedIn();
}

std::string TWTPunchClock::Stamp(TWTStampType type, const std::string& workplace, TDateTime time, TWTStampMode mode) {
    std::string nr;
    WTAddWorktimestamp(fConnection, fUser, fUser.UserNr, type, workplace, time, mode, stampdevice, "", true, false,
                       false, true, "", nr);
    return Key(nr) ? nr : std::string();
}

void TWTPunchClock::Alert(const std::string& text) {
    if (fConfiguration.UseBalloonHint)
        fServices->DesktopAlert(text, WTPunchClockAlertImage, WTPunchClockAlertMilliseconds);
}

bool TWTPunchClock::PunchIn(TDateTime stamptime, TWTStampMode mode, const std::string& newworkplace_nr,
                            bool ForcePunchIn, bool DontStartProject) {
    if (!HLUserHasRightByRules(fUser, hlrights::PunchClock)) return false;
    if (WTCheckEmployment(fConnection, fUser, user_nr, true, stamptime) != 1) return false;
    RereadTodayFromDatabase(Presencestate() != wtpsUnknown);
    const std::string workplace = Key(newworkplace_nr) ? newworkplace_nr : fworkplace_nr;
    WTCheckUnfinishedWorktimestamps(
        fConnection, fUser, nullptr, fServices->WorktimeModuleActive(), 3, false,
        [this](const std::string& caption, const std::string& label, const std::string& info, TDateTime& value) {
            return fServices->InputDateTime(caption, label, info, value);
        });
    const TWTPresencestate state = Presencestate();
    if (!ForcePunchIn && state != wtpsAway && state != wtpsBreak) return false;
    const bool wasBreak = state == wtpsBreak;
    if (stamptime == 0) stamptime = Now();
    if (ForcePunchIn && state == wtpsPresent) Stamp(wtstOut, "", stamptime, wtsmWorktime);
    if (ForcePunchIn && state == wtpsBreak) Stamp(wtstOut, "", stamptime, wtsmPause);
    const TDateTime day = DateOf(stamptime);
    if (IsHolidayForUser(fConnection, user_nr, day) && !CanWorkOnHolidays(fConnection, user_nr, day)) {
        Alert("Der " + FormatDateTime("dddd, ", day) + DateToStr(day) + " ist ein Feiertag" + ": " +
              GetHolidayNameForUser(fConnection, user_nr, day));
        return false;
    }
    if (IsFullVacationDay(fConnection, user_nr, day) && !CanWorkOnVacation(fConnection, user_nr, day)) {
        Alert("Der " + FormatDateTime("dddd, ", day) + DateToStr(day) + " ist ein Urlaubstag");
        return false;
    }
    const bool success = !Stamp(wtstIn, workplace, stamptime, mode).empty();
    if (!success) return false;
    SetWorkplace_nr(workplace);
    // Forced: the read before the write lies within the minute.
    RereadTodayFromDatabase(true);
    const bool running = Key(fServices->RunningProjectNr());
    const bool paused = running && fServices->RunningEntryPaused();
    std::string text;
    bool coming = true;
    if (wasBreak) {
        text = "Kommt aus Pause";
    } else if (mode == wtsmPause && !paused) {
        text = "Geht in Pause";
        coming = false;
    } else {
        text = "Kommt";
    }
    text += " " + MomentText(stamptime);
    if (coming && Key(workplace)) text += " " + WTGetWorkplaceName(workplace);
    Alert(text);
    if (running && fConfiguration.WTPauseProjectOnPunchOutBreak && !DontStartProject &&
        ((wasBreak && paused) || (mode == wtsmPause && !paused)))
        fServices->ToggleRunningEntryPause();
    fServices->RefreshTimePanel();
    UpdatePunchClockWindow();
    return true;
}

bool TWTPunchClock::PunchOut(TDateTime stamptime, TWTStampMode mode, bool /*silent*/) {
    if (!HLUserHasRightByRules(fUser, hlrights::PunchClock)) return false;
    if (Presencestate() == wtpsUnknown) RereadTodayFromDatabase(false);
    const TWTPresencestate state = Presencestate();
    if (state != wtpsPresent && state != wtpsBreak) return false;
    if (mode == wtsmWorktime) {
        const std::string project = fServices->RunningProjectNr();
        if (project != fConfiguration.ActionStartProjectOnPause && project != fConfiguration.ActionStartProjectOnStop) {
            if (fConfiguration.WTStopProjectOnPunchOut)
                fServices->StopRunningProject();
            else if (HLShowQuestion("Wollen Sie das laufende Projekt ebenfalls anhalten?", "Projekt anhalten",
                                    "{483D17E8-5188-4BD7-B244-76E110DE1C48}"))
                fServices->StopRunningProject();
        }
    }
    const TDateTime now = Now();
    const TWTWorktimestamp* current = CurrentTimestamp();
    const auto minute = [](TDateTime t) { return DateTimeToMinutes(t); };
    bool success = false;
    if (current && minute(current->stamptime) == minute(stamptime == 0 ? now : stamptime)) {
        success = WTCancelWorktimestamp(fConnection, fUser, current->worktimestamp_nr, true);
        if (stamptime == 0) stamptime = now;
    } else {
        if (stamptime == 0) stamptime = now;
        success = !Stamp(wtstOut, "", stamptime, mode).empty();
    }
    if (!success) return false;
    RereadTodayFromDatabase(true);
    Alert(std::string(mode == wtsmPause ? "Pause beendet" : "Geht") + " " + MomentText(stamptime));
    fServices->RefreshTimePanel();
    UpdatePunchClockWindow();
    return true;
}

bool TWTPunchClock::PunchInBreak(TDateTime stamptime) {
    return PunchIn(stamptime, wtsmPause, "", true, false);
}

bool TWTPunchClock::PunchOutBreak(TDateTime stamptime) {
    return PunchOut(stamptime, wtsmPause, false);
}

bool TWTPunchClock::PunchBreak(TDateTime stamptime) {
    if (IsInBreak()) return PunchIn(stamptime, wtsmWorktime, fworkplace_nr, true, false);
    return PunchInBreak(stamptime);
}

bool TWTPunchClock::RereadTodayFromDatabase(bool force) {
    if (!Due(lastread, force)) return false;
    const TDateTime today = DateOf(Now());
    if (!ReadFromDatabase(fConnection, fUser, fUser.UserNr, today, today, false, false)) return false;
    lastread = Now();
    return true;
}

void TWTPunchClock::RereadVacation(bool force) {
    if (!Due(lastread_vacation, force) && !(lastread > 0 && DateOf(lastread) < DateOf(Now()))) return;
    vacationlefttext = GetVacationLeftText(fConnection, fUser.UserNr, YearOfDate(Now()), false);
    lastread_vacation = Now();
}

void TWTPunchClock::RereadOvertime(bool force) {
    if (!Due(lastread_overtime, force) && !(lastread > 0 && DateOf(lastread) < DateOf(Now()))) return;
    overtimehours = WTGetOvertimeAccountTotalHours(fConnection, fUser.UserNr, wtotOvertime);
    const auto employment = WTFindEmploymentByUserNr(fConnection, fUser.UserNr, DateOf(Now()));
    if (employment && employment->workmodelweek && employment->workmodelweek->hoursmode == wthmMonthTotal)
        overtimehours -= employment->workmodelweek->hoursmonth;
    overtimehours += WTGetOpenOvertimeHours(fConnection, fUser.UserNr);
    lastread_overtime = Now();
}

void TWTPunchClock::ReadSettings() {
    if (!fUser.LoggedIn()) return;
    SetWorkplace_nr(fServices->ReadUserParameter(kSection, kWorkplaceKey));
}

void TWTPunchClock::WriteSettings() {
    if (fUser.LoggedIn()) fServices->WriteUserParameter(kSection, kWorkplaceKey, fworkplace_nr);
}

void TWTPunchClock::SetWorkplace_nr(const std::string& value) {
    fworkplace_nr = value;
    WriteSettings();
}

std::string TWTPunchClock::TimestamplistText() {
    GeneratePairsFromTimestamps(true);
    return GeneratePairsText(true, fConfiguration.WTDurationdisplaymode);
}

bool TWTPunchClock::BreakmodeIsFixBreak() {
    return IsFixBreakMode(fConnection, fUser, fUser.UserNr, DateOf(Now()));
}

std::vector<std::string> TWTPunchClock::BuildPopupWorkplaces(const std::string& currentworkplace_nr) {
    WTReadWorkplacesCache(fConnection);
    std::vector<std::string> lines;
    if (const auto workplaces = gWTWorkplaceCache.Snapshot())
        for (const auto& [nr, rec] : *workplaces)
            lines.push_back(rec.workplacename + ";" + nr + ";1;-1;" + (nr == currentworkplace_nr ? "1" : "0"));
    return lines;
}

void TWTPunchClock::UpdatePunchClockWindow() {
    if (!fServices->WorktimeModuleActive() || !fServices->PunchClockWindowExists()) return;
    const bool visible = fServices->PunchClockWindowVisible();
    switch (fConfiguration.WTPunchClockShowmode) {
    case wtpcsmVisible:
        if (!visible) fServices->ShowPunchClockWindow();
        break;
    case wtpcsmInvisible:
        if (visible) fServices->HidePunchClockWindow();
        break;
    case wtpcsmWhenNotPresent:
        // Shown while the user is away, hidden while present.
        if (!IsPresent() && !visible)
            fServices->ShowPunchClockWindow();
        else if (IsPresent() && visible)
            fServices->HidePunchClockWindow();
        break;
    }
}

TWTPresencestate TWTPunchClock::Presencestate() const {
    return WTPresencestateOf(*this);
}

bool WTUserPresentToday(THLADConnection& connection, const THLUserContext& user) {
    TWTWorktimestamps stamps;
    const TDateTime today = DateOf(Now());
    stamps.ReadFromDatabase(connection, user, user.UserNr, today, today);
    return WTPresencestateOf(stamps) == wtpsPresent;
}

TWTPresencestate WTPresencestateOf(const TWTWorktimestamps& stamps) {
    const TWTWorktimestamp* current = stamps.CurrentTimestamp();
    if (!current) return wtpsAway;
    if (current->stamptype == wtstIn) return current->stampmode == wtsmPause ? wtpsBreak : wtpsPresent;
    if (current->stamptype == wtstOut) return wtpsAway;
    return wtpsUnknown;
}

std::string TWTPunchClock::PresenceText() const {
    std::string text;
    WTGetPresenceStateText(Presencestate(), true, text);
    return text;
}

std::string TWTPunchClock::DateText() const {
    return FormatDateTime("ddd., dd. mmm. yy", Now());
}

std::string TWTPunchClock::TimeText() const {
    return FormatDateTime("hh:nn", Now());
}

std::string TWTPunchClock::TotalHoursText() const {
    return WTFormatHours(fConfiguration.WTDurationdisplaymode, true, false, TotalMinutes() / 60.0L,
                         fConfiguration.WTDurationdisplayDigits);
}

std::string TWTPunchClock::TotalBreakHoursText() const {
    return WTFormatHours(fConfiguration.WTDurationdisplaymode, true, false, TotalBreakMinutes() / 60.0L,
                         fConfiguration.WTDurationdisplayDigits);
}

std::string TWTPunchClock::OvertimeHoursText() const {
    return WTFormatHours(fConfiguration.WTDurationdisplaymode, true, false, overtimehours,
                         fConfiguration.WTDurationdisplayDigits);
}

std::string TWTPunchClock::WorkplaceText() const {
    const TWTWorktimestamp* current = CurrentTimestamp();
    return current ? WTGetWorkplaceName(current->workplace_nr) : std::string();
}

std::string TWTPunchClock::FirstPunchInText() const {
    if (Worktimestamps.empty() || Worktimestamps.front()->stamptime <= 0) return std::string();
    return FormatDateTime("h:nn", Worktimestamps.front()->stamptime) + " Uhr";
}

std::shared_ptr<const TWTOvertimeRule> TWTPunchClock::OvertimeRule() const {
    const auto employment = WTFindEmploymentByUserNr(fConnection, fUser.UserNr, DateOf(Now()));
    if (!employment || !employment->workmodelweek) return nullptr;
    return employment->workmodelweek->overtimerule;
}

TWTNotifyhoursMode TWTPunchClock::Notifyhoursmode() const {
    const auto rule = OvertimeRule();
    return rule ? rule->notifyhoursmode : wtnmOff;
}

bool TWTPunchClock::IsOvertimeNotification() const {
    const auto rule = OvertimeRule();
    return rule && rule->notifyhoursmode != wtnmOff && overtimehours > rule->notifyhours;
}

} // namespace hl
