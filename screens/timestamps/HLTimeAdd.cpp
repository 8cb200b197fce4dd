/*
 * Turns the inputs of a dialog for adding work times by hand into checked, rounded and stored
 * timestamps, and derives which fields the dialog shows and allows. Preset and ReadSettings fill
 * Inputs, and Show adds the defaults still missing. The change handlers then keep date and
 * calendar week in step, and Status computes the view state from Inputs, the user's rights and the
 * cached project fProject. Save runs its own checks and hands the range to AddTimeRange, which
 * rounds it, may split it over several days and stores the parts through WriteAdded.
 * ProjectChanged has to follow a change of project or task, because Status works with the cached
 * project.
 */
#include "screens/timestamps/HLTimeAdd.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsTimestampAmounts.h"
#include "model/HLFuncsTimestampOps.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsTimestamps.h"
#include "screens/timestamps/HLTimeEdit.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include "funcs/HLFuncsRequestContext.h"
#include <algorithm>
#include <cmath>

namespace hl {

using tsdialogdb::Valid;

namespace {
// ReadSettings and WriteSettings share this section name; settings saved under another name would
// no longer be found.
const char* const kSection = "frmTimeAdd";

// Counts assignment rows that are not cancelled (storniert is null), so a withdrawn assignment is
// treated like none.
bool UserAssigned(THLADConnection& c, const std::string& projectNr, const std::string& userNr) {
    return HLDBOpenSQLFieldValue(&c,
                                 "select count(*) from userprojects where project_nr = :p and user_nr = :u and "
                                 "storniert is null",
                                 tsdialogdb::Params({{"p", projectNr}, {"u", userNr}}), std::string(), 0) > 0;
}

// One wording for both the hint in the status and the message box in Save.
std::string AssignmentText(const THLUserContext& me, const std::string& userNr, THLADConnection* c) {
    return "Sie können nur Zeiten für Projekte erfassen die dem Mitarbeiter \"" +
           HLGetUsername(me, userNr, false, false, true, c) + "\" zugeordnet wurden.";
}

// A TDateTime counts in days, so a minute is 1/1440: 90 minutes add 0.0625. Negative minutes go
// back in time.
TDateTime AddMinutes(TDateTime value, int minutes) {
    return value + minutes / 1440.0;
}
} // namespace

// --- environment ------------------------------------------------------------------------------------------------

double HLTimeAddDailyHours(const THLTimeAddEnv& env) {
    // The result is hours per day. A value of 0 means no daily limit for AddTimeRange, which then
    // neither divides by it nor offers a split.
    return HLDBOpenSQLFieldValue(&env.C(), "select hoursday from users where user_nr = :u",
                                 tsdialogdb::Params({{"u", env.UserNr()}}), std::string(), 0.0);
}

// A running entry has a start but no end and is not cancelled. Should there be several, the
// descending order puts the one started last first.
std::string HLTimeAddRunningProject(const THLTimeAddEnv& env) {
    return HLDBOpenSQLFieldValue(&env.C(),
                                 "select project_nr from times where user_nr = :u and tilltime is null and "
                                 "storniert is null order by fromtime desc",
                                 tsdialogdb::Params({{"u", env.UserNr()}}), std::string(), std::string());
}

bool HLTimeAddCanViewOthersTimestamps(const THLTimeAddEnv& env) {
    return HLUserCanViewTimestamps(env.User());
}

double THLTimeAddEnv::Hours() const {
    return DailyHours(*this);
}

// The general dialog environment is assigned to the base part alone, through the reference cast;
// the members that THLTimeAddEnv adds keep their initial values.
THLTimeAddEnv HLTimeAddEnvOf(std::shared_ptr<const THLDesktopContext> context, THLADConnection* connection) {
    THLTimeAddEnv env;
    static_cast<THLTimestampDialogEnv&>(env) = HLTimestampDialogEnvOf(std::move(context), connection);
    return env;
}

std::string THLTimeAddEnv::Running() const {
    return RunningProject(*this);
}

// --- pure rules -------------------------------------------------------------------------------------------------

// The ISO year, not the calendar year: 30 December 2024 lies in week 1 of 2025, and the date must not move when
// the dialog turns to week mode.
void HLTimeAddWeekOfDate(TDateTime date, int& year, int& week, int& day) {
    week = GetWeekNumber(date);
    int y = 0, m = 0, d = 0;
    // An ISO year starts between 29 December and 4 January, so its start can still lie in the old
    // calendar year. Seven days later it is surely January of the right year: for 30 December 2024
    // that is 6 January 2025, which gives 2025.
    DecodeDate(StartOfISOYear(date) + 7, y, m, d);
    year = y;
    // The dialog counts weekdays from 0 (Monday) to 6 (Sunday), ISO from 1 to 7.
    day = GetISODayOfWeek(date) - 1;
}

// The inverse of HLTimeAddWeekOfDate: year is the ISO year and day runs from 0, so 1 is added for
// the ISO weekday.
TDateTime HLTimeAddDateOfWeek(int year, int week, int day) {
    return DateFromISOWeek(year, week, day + 1);
}

// Changes the three values in place. Friday (4) goes on to Saturday (5); from Saturday or Sunday
// it goes to Monday of the next week.
void HLTimeAddNextWeekday(int& year, int& week, int& day) {
    if (day <= 4) { // Monday to Friday
        ++day;
        return;
    }
    day = 0;
    // ISO years have 52 or 53 weeks, so the limit is asked for the year: after week 53 of 2020
    // comes week 1 of 2021.
    if (++week > GetWeeksInYear(year)) {
        ++year;
        week = 1;
    }
}

void HLTimeAddPreviousWeekday(int& year, int& week, int& day) {
    if (day > 0) {
        --day;
        return;
    }
    day = 6;
    // The year goes down first, because the number of the last week belongs to the previous year:
    // before week 1 of 2021 lies week 53 of 2020.
    if (--week < 1) {
        --year;
        week = GetWeeksInYear(year);
    }
}

// Returns the given day itself if it qualifies, else the next one that does. Mode 0 accepts Monday
// to Friday, 1 adds Saturday and 2 takes any day; a Saturday in mode 0 becomes the Monday after
// it. The time of day is cut off.
TDateTime HLTimeAddNextWorkday(TDateTime day, int mode) {
    day = DateOf(day);
    for (int i = 0; i < 7; ++i, day += 1) {
        const int iso = GetISODayOfWeek(day);
        if (mode == 2 || iso <= 5 || (mode == 1 && iso == 6)) return day;
    }
    return day;
}

// Lays out the parts without storing anything; minutes is the net working time. Example: 1200
// minutes at 8 hours a day over 3 days with a pause of 30 give parts of 480, 480 and 240 minutes,
// each with a pause of 10. All parts begin at the same time of day. The caller makes sure that
// dailyHours is above 0.
std::vector<THLAddedTimestamp> HLTimeAddSplitOverWorkdays(TDateTime date, TDateTime startTime, int minutes, int pause,
                                                          int days, double dailyHours, int workdayMode) {
    std::vector<THLAddedTimestamp> parts;
    const int daily = static_cast<int>(dailyHours * 60);
    int remaining = minutes;
    TDateTime day = DateOf(date);
    for (int i = 0; i < days && remaining > 0; ++i) {
        day = HLTimeAddNextWorkday(day, workdayMode);
        const int chunk = std::min(remaining, daily);
        THLAddedTimestamp e;
        e.Pause = days > 0 ? pause / days : 0;
        e.From = day + TimeOf(startTime);
        // The pause is added to the end, so that the part still holds its full share of working
        // time once the pause is deducted.
        e.Till = AddMinutes(e.From, chunk + e.Pause);
        parts.push_back(e);
        // May go below zero on the last part, which ends the loop just as zero does.
        remaining -= daily;
        // Steps past the day just used; the next round then moves on to an allowed weekday if
        // needed.
        day += 1;
    }
    return parts;
}

// --- the presenter ----------------------------------------------------------------------------------------------

THLTimeAddPresenter::THLTimeAddPresenter(THLTimeAddEnv env) : Env(std::move(env)) {}

// Returns false and leaves Inputs untouched if the user may not add timestamps. Later steps
// override earlier ones: a valid task replaces both the project and the client passed in.
bool THLTimeAddPresenter::Preset(const std::string& clientNr, const std::string& projectNr, const std::string& todoNr,
                                 const std::string& userNr, TDateTime date, TDateTime start, TDateTime end,
                                 const std::string& ctilogNr) {
    if (!Env.Right(hlrights::AddTimestamps)) return false;
    THLTimeAddInputs& in = Inputs;
    // clientNr may be a list separated by semicolons; its first entry is used.
    in.ClientNr = GetTrimmedField(clientNr, 0, ';');
    in.ProjectNr = projectNr;
    const std::string me = Env.UserNr();
    // The running project belongs to the logged-in user, so it is proposed only if no project was
    // given and the entry is not meant for somebody else.
    if (projectNr.empty() && (userNr.empty() || userNr == me)) in.ProjectNr = Env.Running();
    in.ItemDate = DateOf(date);
    if (start > 0) {
        in.TimeFrom = TimeOf(start);
        in.HasTimeFrom = true;
    }
    if (end > 0) {
        in.TimeTill = TimeOf(end);
        in.HasTimeTill = true;
        // A given end makes sense only with a from-till entry. ReadSettings must be called with
        // endPreset set, or the saved mode would replace this one.
        in.Art = hltaFromTill;
    }
    if (Valid(todoNr)) {
        in.TodoNr = todoNr;
        in.ProjectNr = HLGetProjectNrFromTodo(todoNr, Env.Connection);
        in.ClientNr = HLGetClientNrFromTodo(todoNr, Env.Connection);
    }
    // Without the right to edit other people's timestamps, a foreign user number is silently
    // replaced by the user's own.
    in.UserNr = !userNr.empty() && Env.Right(hlrights::EditTimestampsOfOthers) ? userNr : me;
    // the logged-in user's default activity
    in.ActivityNr = HLDBOpenSQLFieldValue(&Env.C(), "select activity_nr from users where user_nr = :u",
                                          tsdialogdb::Params({{"u", me}}), std::string(), std::string());
    // Kept outside Inputs; WriteAdded puts it on the timestamps it stores.
    CtilogNr = ctilogNr;
    ProjectChanged();
    return true;
}

// With endPreset the entry mode already chosen by Preset stays. Settings never saved fall back to
// showing all fields, date mode and from-till entry.
void THLTimeAddPresenter::ReadSettings(bool endPreset) {
    THLTimeAddInputs& in = Inputs;
    const auto flag = [](const char* key, bool def) {
        return HLReadUserParam(kSection, key, Variant(def)).AsBoolean();
    };
    in.ShowUser = flag("miShowMitarbeiter", true);
    in.ShowArt = flag("miShowErfassungsart", true);
    in.ShowDayMode = flag("miShowErfassungsmodus", true);
    in.ShowAbrechnung = flag("miShowAbrechnungsart", true);
    in.ShowLocation = flag("miShowErbringungsort", true);
    in.ShowPricegroup = flag("miShowPricegroup", true);
    in.ShowActivity = flag("miShowActivity", true);
    in.ShowTimestamps = flag("miShowTimestamps", true);
    in.AllProjects = flag("chkbxAllProjects", true);
    in.ClientfilterActive = flag("ClientfilterActive", false);
    in.DayMode = HLReadUserParam(kSection, "Erfassungsmodus", Variant(0)).AsInteger() == 1 ? hltdWeek : hltdDate;
    if (!endPreset) {
        const int art = static_cast<int>(HLReadUserParam(kSection, "Erfassungsart", Variant(0)).AsInteger());
        in.Art = art == 1 ? hltaHours : art == 2 ? hltaRetro : hltaFromTill;
    }
}

void THLTimeAddPresenter::WriteSettings() const {
    const THLTimeAddInputs& in = Inputs;
    for (const auto& [key, value] :
         {std::pair{"miShowMitarbeiter", in.ShowUser}, std::pair{"miShowErfassungsart", in.ShowArt},
          std::pair{"miShowErfassungsmodus", in.ShowDayMode}, std::pair{"miShowAbrechnungsart", in.ShowAbrechnung},
          std::pair{"miShowErbringungsort", in.ShowLocation}, std::pair{"miShowPricegroup", in.ShowPricegroup},
          std::pair{"miShowActivity", in.ShowActivity}, std::pair{"miShowTimestamps", in.ShowTimestamps},
          std::pair{"chkbxAllProjects", in.AllProjects}, std::pair{"ClientfilterActive", in.ClientfilterActive}})
        HLWriteUserParam(kSection, key, Variant(value));
    // Both modes are stored as the numbers of their enum values, and ReadSettings compares them
    // with the literals 1 and 2. Renumbering the enums would change the meaning of settings
    // already saved.
    HLWriteUserParam(kSection, "Erfassungsmodus", Variant(static_cast<int>(in.DayMode)));
    HLWriteUserParam(kSection, "Erfassungsart", Variant(static_cast<int>(in.Art)));
}

// Fills gaps and keeps what Preset supplied: today if there is no date, the current minute if
// there is no start. It belongs after ReadSettings, since the saved mode decides whether a
// retroactive end is needed.
void THLTimeAddPresenter::Show() {
    THLTimeAddInputs& in = Inputs;
    if (in.ItemDate <= 0) in.ItemDate = Date();
    if (!in.HasTimeFrom) {
        in.TimeFrom = TimeOf(HLTruncSeconds(Now()));
        in.HasTimeFrom = true;
    }
    in.MinutesPause = 0;
    SetDate(in.ItemDate);
    // reopened in "Rückwirkend": as if the mode were chosen, its end is now
    if (in.Art == hltaRetro && !in.HasTimeTillRetro) RetroChosen();
    ProjectChanged();
}

// Refreshes the cached project. IsAccountable, CheckProjectMessage and Status read the cache and
// would otherwise judge the project selected before.
void THLTimeAddPresenter::ProjectChanged() {
    fProject = tsdialogdb::ReadProject(Env.C(), EffectiveProject());
}

// The date leads here and the week fields follow; WeekChanged works the other way round. Changing
// one side without the matching call leaves the two in conflict.
void THLTimeAddPresenter::SetDate(TDateTime date) {
    Inputs.ItemDate = DateOf(date);
    HLTimeAddWeekOfDate(Inputs.ItemDate, Inputs.CWYear, Inputs.CWWeek, Inputs.CWDay);
}

void THLTimeAddPresenter::WeekChanged() {
    Inputs.ItemDate = HLTimeAddDateOfWeek(Inputs.CWYear, Inputs.CWWeek, Inputs.CWDay);
}

void THLTimeAddPresenter::NextDay() {
    // Date mode moves by calendar days, while week mode follows the weekday steps above and
    // derives the date from them.
    if (Inputs.DayMode == hltdDate) return SetDate(Inputs.ItemDate + 1);
    HLTimeAddNextWeekday(Inputs.CWYear, Inputs.CWWeek, Inputs.CWDay);
    WeekChanged();
}

void THLTimeAddPresenter::PreviousDay() {
    if (Inputs.DayMode == hltdDate) return SetDate(Inputs.ItemDate - 1);
    HLTimeAddPreviousWeekday(Inputs.CWYear, Inputs.CWWeek, Inputs.CWDay);
    WeekChanged();
}

void THLTimeAddPresenter::RetroChosen() {
    Inputs.TimeTillRetro = TimeOf(HLTruncSeconds(Now()));
    Inputs.HasTimeTillRetro = true;
}

// Keeps the end from lying before a start that was moved: with an end of 12:00, a new start of
// 14:00 makes the end 14:00. True tells the caller that the end changed.
bool THLTimeAddPresenter::StartChanged() {
    THLTimeAddInputs& in = Inputs;
    if (in.Art != hltaFromTill || !in.HasTimeFrom || !in.HasTimeTill || TimeOf(in.TimeTill) >= TimeOf(in.TimeFrom))
        return false;
    in.TimeTill = TimeOf(in.TimeFrom);
    return true;
}

// Gives a still empty end the start time as its first value, so that the user edits from there. An
// existing end is left alone.
bool THLTimeAddPresenter::EndEntered() {
    THLTimeAddInputs& in = Inputs;
    if (in.HasTimeTill || !in.HasTimeFrom) return false;
    in.TimeTill = TimeOf(in.TimeFrom);
    in.HasTimeTill = true;
    return true;
}

// The task's project takes precedence over the selected one; the selection counts if there is no
// task or no project is found for it.
std::string THLTimeAddPresenter::EffectiveProject() const {
    if (Valid(Inputs.TodoNr)) {
        const std::string p = HLGetProjectNrFromTodo(Inputs.TodoNr, Env.Connection);
        if (!p.empty()) return p;
    }
    return Inputs.ProjectNr;
}

bool THLTimeAddPresenter::IsAccountable() const {
    return !Valid(Inputs.ProjectNr) || fProject.Accountmode == 2;
}

// Returns the first objection, or an empty text if there is none, no valid project is chosen or
// the project was not found. The text does not influence SaveEnabled; Save makes these checks
// itself.
std::string THLTimeAddPresenter::CheckProjectMessage() const {
    const std::string project = EffectiveProject();
    if (!Valid(project) || !fProject.Found) return std::string();
    if (!fProject.TimeAccount) return "Das Projekt wurde nicht als Zeitkonto freigeschaltet";
    if (!CheckProjectOpenForTimestamps(Env.Owner, Env.User(), project, false, Env.C()))
        return "Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind.";
    if (Valid(Inputs.UserNr) && Env.SysConfig().UseProjectAssignments && !UserAssigned(Env.C(), project, Inputs.UserNr))
        return AssignmentText(Env.User(), Inputs.UserNr, Env.Connection);
    return std::string();
}

// Changes no input, so it can be called after each change in the dialog. It does query the
// database, for the running project among others, and is therefore not free of cost.
THLTimeAddStatus THLTimeAddPresenter::Status() const {
    THLTimeAddStatus s;
    const THLTimeAddInputs& in = Inputs;
    const TSysConfiguration& sys = Env.SysConfig();
    const bool accountable = IsAccountable();
    s.LocationOffered = Env.UserSettings().UseLocations;
    s.AbrechnungOffered = accountable;
    s.PricegroupVisible = Env.Pricetables() && fProject.GetPriceFrom == 4 && in.ShowPricegroup;
    s.ActivityVisible = Env.Right(hlrights::ViewActivities) && in.ShowActivity;
    s.UserOffered = Env.CanViewOthersTimestamps(Env);
    s.UserVisible = s.UserOffered && in.ShowUser;
    s.ArtVisible = in.ShowArt;
    s.DayModeVisible = in.ShowDayMode;
    s.AbrechnungVisible = in.ShowAbrechnung && Env.Right(hlrights::ChangeAccountState) && accountable;
    s.StripVisible = s.UserVisible || s.ActivityVisible || s.PricegroupVisible || s.ArtVisible || s.DayModeVisible ||
                     s.AbrechnungVisible;
    s.LocationVisible = in.ShowLocation && s.LocationOffered;
    s.ListVisible = in.ShowTimestamps;
    s.TodoVisible = sys.ModuleActiveTodo && Env.Right(hlrights::ViewTodos);
    s.ClientfilterOffered = sys.ModuleActiveClients && Env.Right(hlrights::ViewClients);
    s.ClientVisible = s.ClientfilterOffered && in.ClientfilterActive;
    s.UserEnabled = Env.Right(hlrights::EditTimestampsOfOthers);
    s.ShowOnMapEnabled = !in.Location.empty();
    s.DateVisible = in.DayMode == hltdDate;
    s.WeekVisible = in.DayMode == hltdWeek;
    s.FromTillVisible = in.Art == hltaFromTill;
    s.HoursVisible = in.Art == hltaHours;
    s.RetroVisible = in.Art == hltaRetro;
    s.StartVisible = s.StartEnabled = in.Art != hltaRetro;
    s.EndVisible = in.Art == hltaFromTill;
    s.EndEnabled = in.Art != hltaHours;

    const bool picked = Valid(in.ProjectNr) || Valid(in.TodoNr);
    const bool user = Valid(in.UserNr);
    const TDateTime day = DateOf(in.ItemDate);
    switch (in.Art) {
    case hltaFromTill:
        // Start and end are both put on the chosen day, so an end after midnight gives a negative
        // total, shown in red. Saving stays possible, as AddTimeRange moves such an end to the
        // next day.
        s.TotalMinutes =
            in.HasTimeFrom && in.HasTimeTill
                ? HLGetDurationMinutes(in.MinutesPause, day + TimeOf(in.TimeFrom), day + TimeOf(in.TimeTill))
                : 0;
        s.SaveEnabled = in.ItemDate > 0 && in.HasTimeFrom && in.HasTimeTill && s.TotalMinutes != 0 && picked && user;
        s.DurationRed = s.TotalMinutes < 0;
        break;
    case hltaHours: {
        // Despite their names, HoursEntry and PauseEntry hold minutes: from 09:00, an entry of 90
        // with a pause of 15 shows the end 10:45.
        const int minutes = in.HoursEntry + in.PauseEntry;
        s.ComputedEnd = minutes < 1 ? 0 : TimeOf(AddMinutes(TimeOf(in.TimeFrom), minutes));
        s.SaveEnabled = in.ItemDate > 0 && in.HasTimeFrom && minutes != 0 && user && picked;
        s.DurationRed = minutes < 0;
        break;
    }
    case hltaRetro:
        // The added day keeps the value positive when counting back crosses midnight; TimeOf drops
        // it again. An end of 00:30 less 60 minutes gives 23:30.
        s.ComputedStart = in.HoursRetro < 1 ? 0 : TimeOf(AddMinutes(TimeOf(in.TimeTillRetro), -in.HoursRetro) + 1);
        s.SaveEnabled = in.ItemDate > 0 && in.HasTimeTillRetro && in.HoursRetro != 0 && user && picked;
        s.DurationRed = in.HoursRetro < 0;
        break;
    }
    s.ProjectInvalid = !picked;
    s.UserInvalid = !user;
    s.DateInvalid = in.ItemDate <= 0;
    s.StartInvalid = !in.HasTimeFrom && in.Art != hltaRetro;
    s.RetroEndInvalid = !in.HasTimeTillRetro && in.Art == hltaRetro;
    s.HoursInvalid = in.Art == hltaHours && in.HoursEntry < 1;
    s.PricegroupLabelError = s.PricegroupVisible && !Valid(in.PricegroupNr);
    s.RunningProjectEnabled = !Env.Running().empty();
    s.EditTodoEnabled = Env.Right(hlrights::ViewTodos) && Valid(in.TodoNr);
    // Has to come after the switch, which assigns SaveEnabled in each case and would overwrite
    // this veto.
    if (s.PricegroupVisible && !Valid(in.PricegroupNr)) s.SaveEnabled = false;
    s.MessageProject = CheckProjectMessage();
    return s;
}

// Names are looked up just for the filters in effect, and without any filter the caption has no
// colon.
std::string THLTimeAddPresenter::ListCaption() const {
    const THLTimeAddInputs& in = Inputs;
    THLFilterCaptionInput input;
    THLFilterCaptionNames names;
    input.AllProjects = in.AllProjects;
    input.SelectedProject = !in.AllProjects && Valid(in.ProjectNr);
    input.SelectedClient = Valid(in.ClientNr);
    input.UserFilter = Valid(in.UserNr);
    if (input.SelectedProject) names.ProjectWithClient = HLGetProjectname(in.ProjectNr, true, true, Env.Connection);
    if (input.SelectedClient) names.ClientNames = HLGetClientname(in.ClientNr, false, Env.Connection);
    if (input.UserFilter) names.UserNames = HLGetUsername(Env.User(), in.UserNr, false, false, true, Env.Connection);
    const std::string filter = HLBuildFilterStringForHeader(input, names);
    return "Bereits erfasste Zeiten" + (filter.empty() ? std::string() : ": " + filter);
}

// True means the entry was stored and Inputs are prepared for the next one. On false the inputs
// stay as they were, so the user can correct them and try again.
bool THLTimeAddPresenter::Save() {
    Written.clear();
    const THLTimeAddStatus status = Status();
    if (!status.SaveEnabled) return false;
    THLTimeAddInputs& in = Inputs;
    THLADConnection& c = Env.C();
    const THLDialogOwner owner = Env.Owner;
    const std::string project = EffectiveProject();
    // Read afresh instead of taken from fProject, so the checks below judge the project as it is
    // stored now.
    const tsdialogdb::TProject p = tsdialogdb::ReadProject(c, project);
    if (!CheckProjectOpenForTimestamps(owner, Env.User(), project, true, Env.C())) return false;
    if (Valid(project) && Valid(in.UserNr) && Env.SysConfig().UseProjectAssignments &&
        !UserAssigned(c, project, in.UserNr)) {
        HLShowInfoMessageOnForm(owner, AssignmentText(Env.User(), in.UserNr, Env.Connection), "Nachtrag", std::string(),
                                "icoShield");
        return false;
    }
    if (!p.TimeAccount) {
        HLShowInfoMessageOnForm(owner,
                                "Das Projekt \"" + HLGetProjectname(project, true, true, Env.Connection) +
                                    "\" wurde nicht als Zeitkonto freigeschaltet",
                                "Kein Zeitkonto", std::string(), "icoShield");
        return false;
    }
    if (in.UserNr != Env.UserNr() && !Env.Right(hlrights::EditTimestampsOfOthers)) {
        HLShowInfoMessageOnForm(owner, "Sie haben nicht das Recht Zeiten für andere Mitarbeiter zu erfassen.",
                                "Rechtesystem", std::string(), "icoShield");
        return false;
    }
    // Some projects accept time on their tasks only, so an entry without a task is refused there.
    if (!Valid(in.TodoNr) && IsProjectTasksOnly(owner, project, true, Env.C())) return false;
    if ((p.State == 3 || p.State == 5 || p.State == 6) && !Env.Right(hlrights::TimestampsOnClosedProject)) {
        HLShowInfoMessageOnForm(owner,
                                "Das Projekt \"" + HLGetProjectname(project, true, true, Env.Connection) +
                                    "\" wurde bereits abgeschlossen und kann nicht mehr gestartet werden.",
                                "Projekt abgeschlossen", std::string(), "icoInfo");
        return false;
    }
    const TSysConfiguration& sys = Env.SysConfig();
    // The limit counts whole days back from today and includes the last one: with a range of 7, on
    // the 20th the 13th is still accepted and the 12th is not. Administrators are exempt.
    if (sys.ManualEntryRangeActive && DateOf(in.ItemDate) < Date() - sys.ManualEntryRange && !Env.Admin()) {
        HLShowInfoMessageOnForm(
            owner, "Nachträge sind nur bis zu " + std::to_string(sys.ManualEntryRange) + " Tage rückwirkend erlaubt.",
            "Nachtrag nicht möglich", std::string(), "icoShield");
        return false;
    }
    if (!Valid(project)) return false;
    if (!CheckProjectOpenForTimestamps(owner, Env.User(), project, true, Env.C())) return false;
    // An entry is billable if the user wants it and the project's account mode is 1 or 2.
    // WriteAdded stores the outcome as the state, 1 for not billable and 0 otherwise.
    const bool notBillable = !(in.Billable && (p.Accountmode == 1 || p.Accountmode == 2));
    bool ok = false;
    const TDateTime day = DateOf(in.ItemDate);
    switch (in.Art) {
    case hltaFromTill:
        ok = AddTimeRange(in.MinutesPause, day, in.TimeFrom, in.TimeTill, project, notBillable);
        break;
    case hltaHours:
        // Stricter than Status, which tests the sum with the pause: 0 minutes of work and a pause
        // of 15 enable saving but are turned away here.
        if (in.HoursEntry <= 0) return false;
        ok = AddTimeRange(in.PauseEntry, day, in.TimeFrom,
                          AddMinutes(day + TimeOf(in.TimeFrom), in.HoursEntry + in.PauseEntry), project, notBillable);
        break;
    case hltaRetro: {
        if (in.HoursRetro <= 0) return false;
        // Calculated on the full date, so that counting back can reach the day before: 120 minutes
        // up to 01:00 start at 23:00 on the previous day, and DateOf(start) passes on that day.
        const TDateTime start = AddMinutes(day + TimeOf(in.TimeTillRetro), -in.HoursRetro);
        ok = AddTimeRange(in.PauseRetro, DateOf(start), TimeOf(start), AddMinutes(start, in.HoursRetro + in.PauseRetro),
                          project, notBillable);
        break;
    }
    }
    if (!ok) return false;
    if (in.AddTextphrase) tsdialogdb::AddTextphrase(Env.C(), in.Comment, Env.User());
    // the next entry
    const double hoursField = in.HoursEntry / 60.0, daily = Env.Hours();
    // After a normal entry the next one continues where this one ended. If the hours field reaches
    // the daily hours plus one, say 9 at 8 hours a day, the next start is 08:00.
    if (daily + 1 > hoursField) {
        if (in.Art == hltaFromTill)
            in.TimeFrom = TimeOf(in.TimeTill);
        else if (in.Art == hltaHours)
            in.TimeFrom = TimeOf(AddMinutes(TimeOf(in.TimeFrom), in.HoursEntry));
    } else {
        in.TimeFrom = EncodeTime(8, 0, 0);
    }
    in.HasTimeFrom = true;
    if (in.Art != hltaRetro) {
        in.TimeTill = 0;
        in.HasTimeTill = false;
    }
    // With the durations at zero and the end cleared, Status blocks saving until new values are
    // entered, so a repeated save cannot store the same entry twice.
    in.HoursEntry = in.HoursRetro = 0;
    in.MinutesPause = in.PauseEntry = in.PauseRetro = 0;
    return true;
}

// The end is a full date-time: an end of day before the start lies on the next day, and a given end (hours
// modes) keeps its day; so the overlap test, the rounding and the 24-hour limit see the real range.
bool THLTimeAddPresenter::AddTimeRange(int pause, TDateTime date, TDateTime start, TDateTime end,
                                       const std::string& projectNr, bool notBillable) {
    THLADConnection& c = Env.C();
    const THLDialogOwner owner = Env.Owner;
    const TDateTime from = DateOf(date) + TimeOf(start);
    // A value of 1 or more contains a date and is taken as it is; anything smaller is a bare time
    // of day and gets the date of the entry.
    TDateTime till = end >= 1 ? end : DateOf(date) + TimeOf(end);
    // 22:00 to 02:00 thus becomes four hours reaching into the next day. Equal times become a full
    // 24 hours, which the limit in single() rejects.
    if (till <= from) till += 1;
    if (!HLTimestampPauseFits(owner, HLGetDurationMinutes(0, from, till), pause)) return false;
    if (!CheckTimestampOverlap(c, Env.UserSettings(), owner, Inputs.UserNr, std::string(), false, till, from))
        return false;
    const int minutes = HLGetDurationMinutes(pause, from, till);
    const int rounded = RoundTimestampByProjectRule(owner, projectNr, minutes, true, Env.C());
    // Rounding applies to the net time, so the end is rebuilt from the start with the pause added
    // back. If a rule turns 67 minutes into 75, an entry from 09:00 with a pause of 10 ends at
    // 10:25 instead of 10:17.
    if (rounded != minutes) till = AddMinutes(from, rounded + pause);
    const double hours = rounded / 60.0, daily = Env.Hours();
    // Rounded up so that the remainder gets a day of its own: 20 hours at 8 a day need 3 days.
    const int days = daily > 0 ? static_cast<int>(std::ceil(hours / daily)) : 1;
    if (IsProjectEstimateExceeded(owner, Env.User(), projectNr, true, Env.C())) return false;
    // Stores the range undivided. It captures till by reference and therefore sees the rounded
    // end.
    const auto single = [&] {
        if (till - from >= 1) {
            HLShowInfoMessageOnForm(owner, "Es können nur Zeitstempel kleiner 24 Stunden pro Tag erfasst werden.",
                                    "Eingabeprüfung", std::string(), "icoInfo");
            return false;
        }
        return WriteAdded({from, till, pause}, projectNr, notBillable);
    };
    bool ok = false;
    // Up to one hour above the daily hours is accepted without asking: at 8 hours a day the
    // question appears above 9 hours.
    if (daily <= 0 || hours <= daily + 1) {
        ok = single();
    } else {
        const std::string text = "Wie wollen Sie die " + FormatFloat("0.00", hours) + " Stunden auf " +
                                 std::to_string(days) + " Arbeitstage (a " + FormatFloat("0.0", daily) +
                                 " Stunden) aufteilen?";
        // The button index is the workday mode of HLTimeAddNextWorkday for 0 to 2, and 3 means
        // undivided. Reordering the buttons would change the split. With any other answer ok stays
        // false and nothing is stored.
        const int answer = HLShowButtonsDialog(text, "Arbeitszeit aufteilen", "icoQuestion",
                                               {"Mo.-Fr.", "Mo.-Sa.", "Mo.-So.", "Nicht aufteilen", "Abbrechen"}, 0,
                                               std::string(), 0, false, std::string(), owner);
        if (answer == 3) {
            ok = single();
        } else if (answer >= 0 && answer <= 2) {
            ok = true;
            for (const THLAddedTimestamp& e :
                 HLTimeAddSplitOverWorkdays(date, start, rounded, pause, days, daily, answer))
                if (!(ok = WriteAdded(e, projectNr, notBillable))) break;
        }
    }
    if (ok) {
        // Project and task are announced once after all parts, whereas WriteAdded announces the
        // timestamps one by one.
        HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, projectNr);
        if (Valid(Inputs.TodoNr)) HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, Inputs.TodoNr);
        CheckProjectEstimate(owner, Env.User(), projectNr, 0, Env.C());
    }
    return ok;
}

bool THLTimeAddPresenter::WriteAdded(const THLAddedTimestamp& e, const std::string& projectNr, bool notBillable) {
    const THLTimeAddInputs& in = Inputs;
    THLUserRequest request(Env.User(), Env.C());
    THLObjectTimestampDB entry(request);
    THLTimestampData& d = entry.fields;
    d.times_nr = CreateGUIDString();
    d.comment = in.Comment;
    d.location = in.Location;
    // The entry belongs to the day on which it starts, even if it ends after midnight.
    d.itemdate = DateOf(e.From);
    d.FromTime = e.From;
    d.TillTime = e.Till;
    d.user_nr = in.UserNr;
    d.project_nr = projectNr;
    d.todo_nr = in.TodoNr;
    d.ctilog_nr = CtilogNr;
    d.state = notBillable ? 1 : 0;
    d.minutespause = e.Pause;
    d.manualentry = true;
    // A price group left over from an earlier selection is not stored while its field is hidden.
    d.pricegroup_nr = Status().PricegroupVisible ? in.PricegroupNr : std::string();
    d.activity_nr = in.ActivityNr;
    d.timezonebias = 0;
    d.timezonename = Env.LocalTimeZoneName();
    // The creator is the logged-in user, who may differ from user_nr when recording time for
    // somebody else.
    d.creator_nr = Env.UserNr();
    // Zero means success. The split by day factors receives just the key, so the row has to be
    // stored before it; listeners are told last, when the entry is complete.
    if (entry.WriteToDB(false) != 0) return false;
    if (Env.SysConfig().ModuleActivePricetables)
        HLTimestampPriceServices()->SplitTimestampByDayFactors(Env.C(), Env.User(), d.times_nr);
    Written.push_back(d.times_nr);
    HLItemChanged(hlitTimestamp, hlicsNew, d.times_nr);
    return true;
}

} // namespace hl
