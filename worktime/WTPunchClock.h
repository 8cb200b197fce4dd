#pragma once
// The logged-in user's punch clock: today's clock stamps of the user, the presence state they give, stamping in,
// out and into or out of a break (after the right, employment, holiday and vacation checks, with a desktop alert
// of the result), the texts of the time panel and the punch-clock window, the chosen workplace kept in the user
// parameters, the workplace drop-down lines and the show mode of the window.
//
// Design
// - Headless: what belongs to the desktop (the running project, the desktop alert, the time panel, the window, the
//   user parameters, whether the work-time module is active) is reached through TWTPunchClockServices, which the
//   desktop implements and tests fake. The desktop keeps the one instance of its session.
// - Today's stamps are read at most once a minute unless forced (and at once after midnight).
// - The "show when not present" mode shows the window while the user is away and hides it while present.
#include "core/HLDateTime.h"
#include "worktime/WTFuncsWarnings.h"
#include "worktime/WTWorktimestamps.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class TConfiguration;
struct TWTOvertimeRule;

// The picture of the punch clock's desktop alerts and how long they stay.
inline constexpr int WTPunchClockAlertImage = 14;
inline constexpr int WTPunchClockAlertMilliseconds = 5000;

class TWTPunchClockServices {
public:
    virtual ~TWTPunchClockServices() = default;
    // The running project's key (empty when none runs) and whether its time entry is paused.
    virtual std::string RunningProjectNr() = 0;
    virtual bool RunningEntryPaused() = 0;
    virtual void ToggleRunningEntryPause() = 0;
    virtual void StopRunningProject() = 0;
    virtual void DesktopAlert(const std::string& text, int image, int milliseconds) = 0;
    virtual void RefreshTimePanel() = 0;
    // The punch-clock window: whether it exists and is visible; show it without activating it, hide it.
    virtual bool PunchClockWindowExists() = 0;
    virtual bool PunchClockWindowVisible() = 0;
    virtual void ShowPunchClockWindow() = 0;
    virtual void HidePunchClockWindow() = 0;
    virtual bool WorktimeModuleActive() = 0;
    // The date-and-time input of the offer to close stamp pairs left open on earlier days.
    virtual bool InputDateTime(const std::string& caption, const std::string& label, const std::string& info,
                               TDateTime& value) = 0;
    // The user parameters of the logged-in user.
    virtual std::string ReadUserParameter(const std::string& section, const std::string& key) = 0;
    virtual void WriteUserParameter(const std::string& section, const std::string& key, const std::string& value) = 0;
};

// The presence a user's stamps give now: the last stamp not later than now (none: away).
TWTPresencestate WTPresencestateOf(const TWTWorktimestamps& stamps);
// Whether the user is present by his live stamps of today, as his punch clock shows him (in a break: not).
bool WTUserPresentToday(THLADConnection& connection, const THLUserContext& user);

class TWTPunchClock : public TWTWorktimestamps {
public:
    // The connection, the logged-in user, the user settings and the services must outlive the punch clock.
    TWTPunchClock(THLADConnection& adc, const THLUserContext& user, const TConfiguration& configuration,
                  std::shared_ptr<TWTPunchClockServices> services);

    void Initialize(const std::string& auser_nr, TDateTime adate_start, TDateTime adate_end) override;

    // stamptime 0: now; an empty workplace: the chosen one.
    bool PunchIn(TDateTime stamptime, TWTStampMode stampmode, const std::string& newworkplace_nr, bool ForcePunchIn,
                 bool DontStartProject);
    bool PunchOut(TDateTime stamptime, TWTStampMode stampmode, bool silent);
    bool PunchInBreak(TDateTime stamptime);
    bool PunchOutBreak(TDateTime stamptime);
    bool PunchBreak(TDateTime stamptime);

    // True when a read was due (forced, never read, more than a minute ago or before today) and succeeded.
    bool RereadTodayFromDatabase(bool force);
    void RereadVacation(bool force);
    void RereadOvertime(bool force);
    void ReadSettings();
    void WriteSettings();

    std::string TimestamplistText();
    bool BreakmodeIsFixBreak();
    // One line "<name>;<key>;1;-1;<1 for the current workplace, else 0>" per active workplace.
    std::vector<std::string> BuildPopupWorkplaces(const std::string& currentworkplace_nr);
    void UpdatePunchClockWindow();

    TWTPresencestate Presencestate() const;
    bool IsPresent() const { return Presencestate() == wtpsPresent; }
    bool IsInBreak() const { return Presencestate() == wtpsBreak; }
    bool IsAway() const { return Presencestate() == wtpsAway; }
    std::string PresenceText() const;
    std::string DateText() const;
    std::string TimeText() const;
    std::string TotalHoursText() const;
    std::string TotalBreakHoursText() const;
    std::string OvertimeHoursText() const;
    std::string VacationText() const { return vacationlefttext; }
    std::string WorkplaceText() const;
    std::string FirstPunchInText() const;
    TWTNotifyhoursMode Notifyhoursmode() const;
    bool IsOvertimeNotification() const;
    const std::string& workplace_nr() const { return fworkplace_nr; }
    void SetWorkplace_nr(const std::string& value);

    TDateTime lastread_overtime = 0;
    TDateTime lastread_vacation = 0;
    std::string vacationlefttext;
    long double overtimehours = 0;
    bool isinitialized = false;
    TWTStampMode stampmode = wtsmWorktime;
    TWTStampDevice stampdevice = wtsdPC;
    TDateTime lastread = 0;

private:
    // Writes one stamp of the logged-in user; its key, empty when none was written.
    std::string Stamp(TWTStampType type, const std::string& workplace, TDateTime time, TWTStampMode mode);
    void Alert(const std::string& text);
    std::shared_ptr<const TWTOvertimeRule> OvertimeRule() const;

    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TConfiguration& fConfiguration;
    std::shared_ptr<TWTPunchClockServices> fServices;
    std::string fworkplace_nr;
};

} // namespace hl
