#pragma once
// The rules of the add-afterwards dialog without widgets: the three ways to give the time (from/till, hours from a
// start, hours back from an end), the day by date or by ISO week with the day navigation, what is shown and when
// saving is enabled, the message about the picked project, and saving: the checks in their order, one entry or one
// per work day when the time is more than a day's work, and the start of the next entry.
#include "core/HLDateTime.h"
#include "screens/timestamps/HLTimeEdit.h"
#include "screens/timestamps/HLTimestampDialogsDB.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

enum THLTimeAddArt : std::uint8_t { hltaFromTill, hltaHours, hltaRetro };
// The most a duration of one back-fill holds, in minutes: a week (hours beyond it are no entry of work days).
inline constexpr int kTimeAddMostMinutes = 7 * 24 * 60;
enum THLTimeAddDayMode : std::uint8_t { hltdDate, hltdWeek };

struct THLTimeAddInputs {
    std::string ClientNr, ProjectNr, TodoNr, UserNr, PricegroupNr, ActivityNr, Location, Comment;
    THLTimeAddArt Art = hltaFromTill;
    THLTimeAddDayMode DayMode = hltdDate;
    bool Billable = true; // "Verrechenbar": "Ja"
    TDateTime ItemDate = 0;
    int CWYear = 2000, CWWeek = 1, CWDay = 0; // CWDay 0 Monday .. 6 Sunday
    TDateTime TimeFrom = 0, TimeTill = 0;     // times of day
    bool HasTimeFrom = false, HasTimeTill = false;
    int MinutesPause = 0;               // from/till
    int HoursEntry = 0, PauseEntry = 0; // hours mode, in minutes
    TDateTime TimeTillRetro = 0;        // retroactive end
    bool HasTimeTillRetro = false;
    int HoursRetro = 0, PauseRetro = 0; // retroactive, in minutes
    bool AddTextphrase = false;
    // "Anzeige"
    bool ShowUser = true, ShowActivity = true, ShowPricegroup = true, ShowArt = true, ShowDayMode = true,
         ShowAbrechnung = true, ShowLocation = true, ShowTimestamps = true, ClientfilterActive = false;
    bool AllProjects = true;
};

struct THLTimeAddStatus {
    bool UserOffered = false, UserVisible = false, UserEnabled = false;
    bool ActivityVisible = false, PricegroupVisible = false, ArtVisible = false, DayModeVisible = false,
         AbrechnungVisible = false, StripVisible = false, LocationOffered = false, LocationVisible = false,
         AbrechnungOffered = false, ListVisible = false, TodoVisible = false, ClientVisible = false,
         ClientfilterOffered = false, ShowOnMapEnabled = false;
    bool DateVisible = true, WeekVisible = false;
    bool FromTillVisible = true, HoursVisible = false, RetroVisible = false;
    bool StartVisible = true, StartEnabled = true, EndVisible = true, EndEnabled = true;
    int TotalMinutes = 0;        // the computed "=" duration (from/till)
    TDateTime ComputedEnd = 0;   // hours mode
    TDateTime ComputedStart = 0; // retroactive mode
    bool DurationRed = false;
    bool ProjectInvalid = false, UserInvalid = false, DateInvalid = false, StartInvalid = false,
         RetroEndInvalid = false, HoursInvalid = false, PricegroupLabelError = false;
    bool RunningProjectEnabled = false, EditTodoEnabled = false;
    bool SaveEnabled = false;
    std::string MessageProject;
};

struct THLTimeAddEnv;
// The environment user's `hoursday`, his running project (empty for none) and whether he sees the entries of
// others (HLUserCanViewTimestamps), on the environment's connection.
double HLTimeAddDailyHours(const THLTimeAddEnv& env);
std::string HLTimeAddRunningProject(const THLTimeAddEnv& env);
bool HLTimeAddCanViewOthersTimestamps(const THLTimeAddEnv& env);

// What the add-afterwards dialog asks of its surroundings beyond the time-entry dialogs' environment; by default
// the answers of the environment's own user and connection.
struct THLTimeAddEnv : THLTimestampDialogEnv {
    std::function<double(const THLTimeAddEnv& env)> DailyHours = HLTimeAddDailyHours;
    std::function<std::string(const THLTimeAddEnv& env)> RunningProject = HLTimeAddRunningProject;
    std::function<bool(const THLTimeAddEnv& env)> CanViewOthersTimestamps = HLTimeAddCanViewOthersTimestamps;
    double Hours() const;
    std::string Running() const;
};
// The add-afterwards environment of a window's context (HLTimestampDialogEnvOf).
THLTimeAddEnv HLTimeAddEnvOf(std::shared_ptr<const THLDesktopContext> context, THLADConnection* connection = nullptr);

// The week fields of a date: the ISO year, the ISO week and the weekday (0 Monday .. 6 Sunday).
void HLTimeAddWeekOfDate(TDateTime date, int& year, int& week, int& day);
TDateTime HLTimeAddDateOfWeek(int year, int week, int day);
// The day navigation of week mode (Saturday and Sunday go on to Monday).
void HLTimeAddNextWeekday(int& year, int& week, int& day);
void HLTimeAddPreviousWeekday(int& year, int& week, int& day);
// The first work day from the day on: mode 0 Monday to Friday, 1 Monday to Saturday, 2 every day.
TDateTime HLTimeAddNextWorkday(TDateTime day, int mode);

// One entry to be written (start and end as full date-times).
struct THLAddedTimestamp {
    TDateTime From = 0, Till = 0;
    int Pause = 0;
};
// The entries of the minutes split over work days: `days` chunks of at most a day's work, each from the start time
// and ending after its chunk and its share of the break; so the net minutes add up to what was entered.
std::vector<THLAddedTimestamp> HLTimeAddSplitOverWorkdays(TDateTime date, TDateTime startTime, int minutes, int pause,
                                                          int days, double dailyHours, int workdayMode);

class THLTimeAddPresenter {
public:
    explicit THLTimeAddPresenter(THLTimeAddEnv env = THLTimeAddEnv());
    THLTimeAddEnv Env;
    THLTimeAddInputs Inputs;
    std::string CtilogNr;             // the caller's call-log key, carried by every entry
    std::vector<std::string> Written; // the keys of the entries the last save wrote

    // The presets of ShowTimeAdd; false without the right to add time afterwards.
    bool Preset(const std::string& clientNr, const std::string& projectNr, const std::string& todoNr,
                const std::string& userNr, TDateTime date, TDateTime start, TDateTime end, const std::string& ctilogNr);
    // The user parameters of "frmTimeAdd" and the defaults of the first show (today, now).
    void ReadSettings(bool endPreset);
    void WriteSettings() const;
    void Show();
    void ProjectChanged();
    void SetDate(TDateTime date); // the week fields follow
    void WeekChanged();           // the date follows
    void NextDay();
    void PreviousDay();
    // Mode "Rückwirkend" chosen: its end is now.
    void RetroChosen();
    // The start changed or was left (from/till): an end whose time of day lies before the start's takes the
    // start's time. True when the end moved.
    bool StartChanged();
    // The end is entered: an empty end takes the start's time. True when it was filled.
    bool EndEntered();
    bool IsAccountable() const;
    std::string CheckProjectMessage() const;
    THLTimeAddStatus Status() const;
    // "Bereits erfasste Zeiten" with the list's filter: all projects or the picked one, the client, the user.
    std::string ListCaption() const;
    // The save: checks, entries, next start. True when the entries were written.
    bool Save();

private:
    bool AddTimeRange(int pause, TDateTime date, TDateTime start, TDateTime end, const std::string& projectNr,
                      bool notBillable);
    bool WriteAdded(const THLAddedTimestamp& e, const std::string& projectNr, bool notBillable);
    std::string EffectiveProject() const;
    tsdialogdb::TProject fProject;
    int fProjectGetPriceFrom = 0;
};

} // namespace hl
