// The gallery pages of the work-time master data on a fixture database at the program's level: the day models
// (two of one name, an inactive one) and the week models (a 40-hour week, a month-hours model) with their lists
// and dialogs; the built-in holiday calendars of 2026 with a few days taken away; the overtime and break-time rules
// (one unused, one inactive but used) with their lists and dialogs.
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/worktimemaster/HLWTEmploymentEdit.h"
#include "screens/worktimemaster/HLWTHolidayCalendarList.h"
#include "screens/worktimemaster/HLWTHolidayCalendarTree.h"
#include "screens/worktimemaster/HLWTRuleLists.h"
#include "screens/worktimemaster/widgets/FormWTConfig.h"
#include "screens/worktimemaster/widgets/FormWTEmploymentEdit.h"
#include "screens/worktimemaster/widgets/FormWTRuleEdits.h"
#include "screens/worktimemaster/widgets/FormWTWorkmodelDayEdit.h"
#include "screens/worktimemaster/widgets/FormWTWorkmodelWeekEdit.h"
#include "screens/worktimemaster/widgets/qdWTTreeEmployments.h"
#include "screens/worktimemaster/widgets/qdWTTreeHolidayCalendars.h"
#include "screens/worktimemaster/widgets/qdWTTreeRules.h"
#include "screens/worktimemaster/widgets/qdWTTreeWorkmodelDays.h"
#include "screens/worktimemaster/widgets/qdWTTreeWorkmodelWeeks.h"
#include "worktime/records/WTDefaultData.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace hl {

namespace {

// The key is used in FillDemo as user and creator, in Demo for the login, and by the employment
// pages. These uses have to stay the same person, or the login would name a user who has no row.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}";
// The key of day model 1, built in FillDemo as 300 + 1. It has to change with the numbering there.
const std::string kNormal = "{00000000-0000-4000-8000-000000000301}";

// Like the fixture it holds, this lives until the program ends, and Contexts grows by one login
// for each page drawn. Dir comes before Connection so that the directory is there first and would
// go last.
struct TWTMasterDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in for the entry being drawn (the contexts of the entries before it kept for their windows)
    std::vector<std::shared_ptr<const THLDesktopContext>> Contexts;
    bool Ok = false;
    // Both accessors need at least one login, since back() is undefined on an empty vector. The
    // page builders meet this by returning early when Ok is false.
    const std::shared_ptr<const THLDesktopContext>& Context() const { return Contexts.back(); }
    const THLUserContext& Anna() const { return Context()->User.Context(); }
};

// Prints a failed statement and carries on, so one bad insert leaves a gap in the data but does
// not stop the gallery. The parameters are taken by reference and not changed, which lets FillDemo
// use one set for several statements.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

TDateTime T(int h, int m) {
    return EncodeTime(h, m, 0, 0);
}

// Rows are written before the rows that refer to them: the user, the day models, the week models,
// then the rules that the week models are pointed at, and last the employments, which need a week
// model and a calendar.
void FillDemo(THLADConnection& c) {
    Exec(c,
         "insert into users (user_nr, shortcut, firstname, lastname, active) values (:nr, 'AB', 'Anna', 'Berger', 1)",
         THLDBParams::Texts({{"nr", kAnna}}));
    // N is the last part of the key, added to 300. Models 1 and 4 share the name Normaltag, with 4
    // inactive, so only key and shortcut tell them apart. A 0 in a time column means the model has
    // no such limit: Spätdienst has a frame from 13:00 to 22:00 but no core time.
    const struct {
        int N;
        const char* Name;
        const char* Shortcut;
        int Active;
        double Hours, Flexi;
        TDateTime CoreFrom, CoreTill, FrameFrom, FrameTill;
    } days[] = {
        {1, "Normaltag", "N", 1, 8, 0.5, T(9, 0), T(15, 0), T(6, 0), T(20, 0)},
        {2, "Spätdienst", "S", 1, 7.5, 0.75, 0, 0, T(13, 0), T(22, 0)},
        {3, "Freitag kurz", "F", 1, 6, 0.5, T(9, 0), T(12, 0), T(6, 0), T(16, 0)},
        {4, "Normaltag", "N2", 0, 8, 0, 0, 0, 0, 0},
        {5, "Kurzarbeit", "K", 1, 4, 0, 0, 0, T(7, 0), T(12, 0)},
    };
    for (const auto& d : days) {
        char nr[64];
        // The sum has three digits and completes the twelve of the last group: N = 2 gives a key
        // ending in 302, the one DayDialog opens.
        std::snprintf(nr, sizeof nr, "{00000000-0000-4000-8000-000000000%03d}", 300 + d.N);
        THLDBParams p = THLDBParams::Texts({{"nr", nr}, {"n", d.Name}, {"s", d.Shortcut}, {"u", kAnna}});
        p.Add("a", Variant(d.Active));
        p.Add("h", Variant(d.Hours));
        p.Add("f", Variant(d.Flexi));
        // Only Kurzarbeit (5) gets short-work hours, 2 beside its 4 regular ones; the other models
        // store 0.
        p.Add("k", Variant(d.N == 5 ? 2.0 : 0.0));
        p.SetDateTime("cf", d.CoreFrom);
        p.SetDateTime("ct", d.CoreTill);
        p.SetDateTime("ff", d.FrameFrom);
        p.SetDateTime("ft", d.FrameTill);
        // The statement uses :c for both the creation and the last change. The fixed date keeps
        // the rows the same on every run.
        p.SetDateTime("c", EncodeDate(2026, 1, 5));
        Exec(c,
             "insert into workmodeldays (workmodelday_nr, daymodelname, daymodelshortcut, active, hoursday, "
             "flexibreakhours, shortworkhoursday, coretime_from, coretime_till, frametime_from, frametime_till, "
             "creator_nr, date_created, lastchange) values (:nr, :n, :s, :a, :h, :f, :k, :cf, :ct, :ff, :ft, :u, "
             ":c, :c)",
             p);
    }
    // Stands in a reference column where no record is meant. The week models use it for weekdays
    // without a day model, and the employments below write the same value for site and department.
    const std::string none = "{11111111-1111-1111-1111-111111111111}";
    // Days lists the N of the day models from the first weekday to the seventh, with 0 for none.
    // The week hours match them: Vollzeit has 5 x 8 = 40, Spätschicht 4 x 7.5 + 6 = 36. Aushilfe
    // has mode 1, so it carries 40 hours a month and no day models. N starts at 11 to keep clear
    // of the day models' keys.
    const struct {
        int N;
        const char* Name;
        const char* Shortcut;
        int Mode;
        double Week, Month, Vacation;
        int Days[7];
    } weeks[] = {{11, "Vollzeit 40h", "VZ", 0, 40, 0, 8, {1, 1, 1, 1, 1, 0, 0}},
                 {12, "Spätschicht", "SP", 0, 36, 0, 7.5, {2, 2, 2, 2, 3, 0, 0}},
                 {13, "Aushilfe", "AH", 1, 0, 40, 4, {0, 0, 0, 0, 0, 0, 0}}};
    for (const auto& w : weeks) {
        char nr[64];
        std::snprintf(nr, sizeof nr, "{00000000-0000-4000-8000-000000000%03d}", 300 + w.N);
        THLDBParams p = THLDBParams::Texts({{"nr", nr}, {"n", w.Name}, {"s", w.Shortcut}, {"u", kAnna}});
        for (int d = 0; d < 7; ++d) {
            char day[64];
            std::snprintf(day, sizeof day, "{00000000-0000-4000-8000-000000000%03d}", 300 + w.Days[d]);
            // The parameters are named d1 to d7, one more than the array index. For Spätschicht,
            // index 4 holds 3, so :d5 gets the key ending in 303. For a 0 the formatted key, which
            // would end in 300 and match no row, is dropped in favour of none.
            p.Add("d" + std::to_string(d + 1), Variant(w.Days[d] ? std::string(day) : none));
        }
        p.Add("m", Variant(w.Mode));
        p.Add("hm", Variant(w.Month));
        p.Add("hw", Variant(w.Week));
        p.Add("v", Variant(w.Vacation));
        p.SetDateTime("c", EncodeDate(2026, 1, 5));
        // The literals behind :v are the same for all three models: vacation value, flextime and
        // core time are on, frame time is off, and the break mode is 1. A case that needs other
        // switches has to turn them into parameters first.
        Exec(c,
             "insert into workmodelweeks (workmodelweek_nr, weekmodelname, weekmodelshortcut, active, hoursmode, "
             "hoursweek, hoursmonth, vacationvalue, vacationvalueactive, flextimeactive, coretimeactive, "
             "frametimeactive, "
             "breakmode, workmodelday1_nr, workmodelday2_nr, workmodelday3_nr, workmodelday4_nr, workmodelday5_nr, "
             "workmodelday6_nr, workmodelday7_nr, creator_nr, date_created, lastchange) values (:nr, :n, :s, 1, :m, "
             ":hw, :hm, :v, 1, 1, 1, 0, 1, :d1, :d2, :d3, :d4, :d5, :d6, :d7, :u, :c, :c)",
             p);
    }
    const std::string over = "{00000000-0000-4000-8000-000000000201}", brk = "{00000000-0000-4000-8000-000000000211}";
    // One set serves all rule statements, and each uses only the names it needs: the insert of
    // Gleitzeit takes :o2 and :u and leaves the rest unused.
    THLDBParams r = THLDBParams::Texts({{"o", over},
                                        {"o2", "{00000000-0000-4000-8000-000000000202}"},
                                        {"o3", "{00000000-0000-4000-8000-000000000203}"},
                                        {"b", brk},
                                        {"b2", "{00000000-0000-4000-8000-000000000212}"},
                                        {"u", kAnna}});
    // These two times bound the extra charge of the Standard rule, whose factor is 25: it runs
    // from 20:00 to 23:00.
    r.SetDateTime("f", EncodeTime(20, 0, 0, 0));
    r.SetDateTime("t", EncodeTime(23, 0, 0, 0));
    Exec(c,
         "insert into overtimerules (overtimerule_nr, rulename, ruleshortcut, active, compensatedhoursday, cuthours, "
         "cuthoursmode, notifyhours, notifyhoursmode, factor_extracharge50, extracharge50_from, extracharge50_till, "
         "creator_nr) values (:o, 'Standard', 'STD', 1, 0.5, 10, 1, 20, 1, 25, :f, :t, :u)",
         r);
    Exec(c,
         "insert into overtimerules (overtimerule_nr, rulename, active, creator_nr) values (:o2, 'Gleitzeit', 1, :u)",
         r);
    Exec(c, "insert into overtimerules (overtimerule_nr, rulename, active, creator_nr) values (:o3, 'Alt', 0, :u)", r);
    // The figures are pairs of work hours and break minutes: 30 minutes go with 6 hours and 45
    // with 9. Before them stand the 10 hours allowed per day and the 15 minutes a break must have
    // at least.
    Exec(c,
         "insert into breaktimerules (breaktimerule_nr, breakrulename, breakruleshortcut, active, maximumworkhoursday, "
         "minimumbreakminutes, rule1_workhours, rule1_breakminutes, rule2_workhours, rule2_breakminutes, "
         "breakrulemode, creator_nr) values (:b, 'Deutschland', 'DE', 1, 10, 15, 6, 30, 9, 45, 2, :u)",
         r);
    Exec(c,
         "insert into breaktimerules (breaktimerule_nr, breakrulename, active, creator_nr) values (:b2, 'Österreich', "
         "1, :u)",
         r);
    // Gives every week model the same two rules. The next statement then changes Aushilfe alone,
    // so the order matters: the other way round, this one would overwrite it. In the end two
    // models use Standard and one the inactive Alt, while Gleitzeit and Österreich are used by
    // none.
    Exec(c, "update workmodelweeks set overtimerule_nr = :o, breaktimerule_nr = :b", r);
    Exec(c, "update workmodelweeks set overtimerule_nr = :o3 where weekmodelname = 'Aushilfe'", r);
    // The templates are created before the calendars of 2026, so they are there when the calendars
    // are made. The year has to match the filter in HolidayList.
    WTCreateDefaultHolidayTemplates(&c);
    WTCreateDefaultHolidayCalendars(&c, 2026);
    // Both employments share this set, so they use the same user, calendar and week model; the key
    // ending in 311 is Vollzeit 40h.
    THLDBParams e = THLDBParams::Texts({{"e", "{00000000-0000-4000-8000-000000000601}"},
                                        {"cal", "{00000000-0000-4000-8000-000000000401}"},
                                        {"w", "{00000000-0000-4000-8000-000000000311}"},
                                        {"none", "{11111111-1111-1111-1111-111111111111}"},
                                        {"u", kAnna}});
    e.SetDateTime("s", EncodeDate(2024, 4, 1));
    Exec(c,
         "insert into holidaycalendars (holidaycalendar_nr, calendarname, active, countrycode) values (:cal, "
         "'Firma Bayern', 1, 'DE')",
         e);
    // No end date is written, so this employment, from 1 April 2024 on, is the current one. It is
    // the record that the dialog page opens.
    Exec(c,
         "insert into employments (employment_nr, user_nr, date_start, employmenttype, positionname, "
         "vacationdaysentitlement, vacationdaysentitlementfirstyear, workmodelweek_nr, holidaycalendar_nr, "
         "companysite_nr, department_nr, comment, creator_nr) values (:e, :u, :s, 0, 'Projektleitung', 30, 30, :w, "
         ":cal, :none, :none, 'Vollzeit seit April', :u)",
         e);
    // The first insert has already run, so the start can be set anew for the second. The older
    // employment ends on 31 March 2024, the day before the newer one begins, which leaves neither
    // a gap nor an overlap.
    e.SetDateTime("s", EncodeDate(2021, 1, 1));
    e.SetDateTime("x", EncodeDate(2024, 3, 31));
    e.Add("e2", Variant(std::string("{00000000-0000-4000-8000-000000000602}")));
    Exec(c,
         "insert into employments (employment_nr, user_nr, date_start, date_end, employmenttype, positionname, "
         "vacationdaysentitlement, workmodelweek_nr, holidaycalendar_nr, companysite_nr, department_nr, creator_nr) "
         "values (:e2, :u, :s, :x, 1, 'Assistenz', 25, :w, :cal, :none, :none, :u)",
         e);
}

// Anna's rights group: the work and day models, the employments, the employment dialog's doors to the user, the
// accounts and the settings, the holiday calendars, the overtime and break-time rules and the pages of the
// work-time settings with their system settings.
std::vector<std::string> AnnasRights() {
    // The names come from several sources because the screens define their rights in different
    // places. A page that needs a further right stays restricted for Anna until it is added here.
    std::vector<std::string> rights = {
        kWTWorkmodelRights.View,   kWTWorkmodelRights.Create,   kWTWorkmodelRights.Edit,  hlrights::DeleteWorkmodels,
        WTEmploymentRights().View, WTEmploymentRights().Create, WTEmploymentRights().Edit};
    for (const char* right :
         {hlrights::ViewHolidays, hlrights::NewHoliday, hlrights::EditHoliday, hlrights::DeleteHoliday,
          hlrights::EditUsers, hlrights::ViewVacationaccount, hlrights::ViewOvertimeaccount,
          hlrights::EditConfiguration, hlrights::WorktimeSystemSettings})
        rights.emplace_back(right);
    // Takes the rights from the definitions of the two rule lists themselves, so a right renamed
    // there is followed here without a change.
    for (const TWTRuleListKind* k : {&WTOvertimeRuleListKind(), &WTBreaktimeRuleListKind()})
        for (const std::string& right : {k->RightView, k->RightCreate, k->RightEdit, k->RightDelete})
            rights.push_back(right);
    // A page that asks for no right returns an empty name, which is skipped so that no blank entry
    // gets into the group. Pages added below wtcpCount are picked up by the loop.
    for (int p = 0; p < wtcpCount; ++p)
        if (!WTConfigPageRight(p).empty()) rights.push_back(WTConfigPageRight(p));
    return rights;
}

// The first call builds the database, and every call logs Anna in anew for the page about to be
// drawn. If the file cannot be created, the static pointer keeps the demo with Ok false, no login
// is made, and all pages of this file show a label.
TWTMasterDemo& Demo() {
    static TWTMasterDemo* demo = [] {
        auto* d = new TWTMasterDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("worktimemaster.sqlite").toStdString();
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        // The rights check and the parameters have to be set before Open, which makes the
        // connection with them.
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        // Set before the filling, because the functions for the default holidays receive only the
        // connection and so can learn the user from nowhere else.
        d->Connection.HLUserNr = kAnna;
        FillDemo(d->Connection);
        d->Ok = true;
        return d;
    }();
    if (demo->Ok) demo->Contexts.push_back(HLGalleryLogIn(demo->Connection, kAnna, AnnasRights()));
    return *demo;
}

// Returns a label with the reason, so the gallery has something to draw and the picture itself
// tells which step failed: the database or the reading of a record.
QWidget* Missing(const char* why) {
    return new QLabel(QString("work-time master data: ") + why);
}

// The key, not the name, picks the row, since two day models are called Normaltag.
QWidget* DayList() {
    TWTMasterDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdWTTreeWorkmodelDays(d.Connection, d.Anna());
    list->Read(kNormal);
    return list;
}

// With fresh the dialog starts a new record; otherwise it opens Spätdienst, the model with a frame
// time and no core time. If that cannot be read, the form is deleted here, as it has no parent to
// do it.
QWidget* DayDialog(bool fresh) {
    TWTMasterDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* form = new TfrmWorkmodelDayEditWT(nullptr, d.Connection, d.Anna());
    if (fresh) {
        std::string key;
        form->OpenNew(key);
    } else if (!form->OpenEdit("{00000000-0000-4000-8000-000000000302}")) {
        delete form;
        return Missing("day model not read");
    }
    return form;
}

QWidget* WeekList() {
    TWTMasterDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdWTTreeWorkmodelWeeks(d.Connection, d.Anna());
    list->Read("{00000000-0000-4000-8000-000000000311}");
    // Runs the list's own menu command instead of walking the nodes. It has to follow Read,
    // because before that there are no week models to expand.
    list->Commands().ExecutePopupmenuCommand(pmcwmwExpandAll);
    return list;
}

// A null key asks for a new model. The entries pass the key ending in 311 for a model with week
// hours and 313 for one with month hours, so both hours modes are drawn.
QWidget* WeekDialog(const char* key) {
    TWTMasterDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* form = new TfrmWorkmodelWeekEditWT(nullptr, d.Connection, d.Anna());
    if (!key) {
        std::string nr;
        form->OpenNew(nr);
    } else if (!form->OpenEdit(key)) {
        delete form;
        return Missing("week model not read");
    }
    return form;
}

// One widget class serves both kinds of rule, and the flag picks which: true lists the overtime
// rules, false the break-time rules.
QWidget* RuleList(bool overtime) {
    TWTMasterDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdWTTreeRules(overtime, d.Connection, d.Anna());
    list->Read();
    return list;
}

QWidget* EmploymentDialog(bool fresh) {
    TWTMasterDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* form = new TfrmWTEmploymentEdit(nullptr, d.Connection, d.Anna(), d.Context());
    // Has to come before either way of opening, so that the form already knows the settings when
    // it loads or creates the record.
    form->SetSystemSettings(d.Context()->Settings.System); // as its openers give it the settings
    if (fresh) {
        std::string key;
        // The new employment is tied to Anna from the start and begins on the given day, which is
        // fixed so that the picture does not follow the calendar.
        form->OpenNewFor(key, kAnna, EncodeDate(2026, 1, 1));
    } else if (!form->OpenEdit("{00000000-0000-4000-8000-000000000601}")) {
        delete form;
        return Missing("employment not read");
    }
    return form;
}

QWidget* EmploymentList() {
    TWTMasterDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdWTTreeEmployments(d.Connection, d.Anna());
    // The list shows the employments of one user, so that user is set before Read. Anna has two:
    // the open one and the one that ended in March 2024.
    list->SetMasterUser_nr(kAnna);
    list->Read("{00000000-0000-4000-8000-000000000601}");
    return list;
}

QWidget* HolidayList() {
    TWTMasterDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdWTTreeHolidayCalendars(d.Connection, d.Anna());
    // FillDemo creates the calendars for 2026 only, so the filter names that year and does not
    // depend on the day the gallery runs.
    list->Definition().FilterYear = 2026;
    list->Read();
    list->Commands().ExecutePopupmenuCommand(pmchdcExpandAll);
    return list;
}

// Serves both rule dialogs, which share the constructor and OpenEdit but no common code here. The
// caller has to name the form, as it cannot be deduced from the key.
template <class TForm> QWidget* RuleDialog(const char* key) {
    TWTMasterDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* form = new TForm(nullptr, d.Connection, d.Anna());
    if (!form->OpenEdit(key)) {
        delete form;
        return Missing("rule not read");
    }
    return form;
}

// The settings dialog on the page, loaded as after its first timer tick.
QWidget* ConfigDialog(int page) {
    TWTMasterDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    // the settings the dialog edits, read from the system row
    static TSysConfiguration* sys = new TSysConfiguration; // lives as long as the gallery
    if (!sys->ReadConfig(true, &d.Connection)) return Missing("no system settings");
    auto* form = new TfrmWTConfig(nullptr, d.Connection, d.Anna(), *sys, page, d.Context());
    form->LoadSettings();
    return form;
}

// The functions run only when an entry is drawn, so building this list touches no database.
// Dialogs pass an empty QSize, lists a fixed one. The two rule dialogs open Standard and
// Deutschland, the rules that FillDemo gives full figures.
std::vector<THLGalleryEntry> WorktimeMasterEntries() {
    return {
        {"dialog_wt_config", QSize(), [] { return ConfigDialog(wtcpWorkmodels); }},
        {"dialog_wt_config_settings", QSize(), [] { return ConfigDialog(wtcpGlobalSettings); }},
        {"list_wt_workmodeldays", QSize(900, 220), [] { return DayList(); }},
        {"dialog_wt_workmodelday", QSize(), [] { return DayDialog(false); }},
        {"dialog_wt_workmodelday_new", QSize(), [] { return DayDialog(true); }},
        {"list_wt_workmodelweeks", QSize(900, 420), [] { return WeekList(); }},
        {"dialog_wt_workmodelweek", QSize(), [] { return WeekDialog("{00000000-0000-4000-8000-000000000311}"); }},
        {"dialog_wt_workmodelweek_month", QSize(), [] { return WeekDialog("{00000000-0000-4000-8000-000000000313}"); }},
        {"dialog_wt_workmodelweek_new", QSize(), [] { return WeekDialog(nullptr); }},
        {"dialog_wt_employment", QSize(), [] { return EmploymentDialog(false); }},
        {"dialog_wt_employment_new", QSize(), [] { return EmploymentDialog(true); }},
        {"list_wt_employments", QSize(1100, 200), [] { return EmploymentList(); }},
        {"list_wt_holidaycalendars", QSize(620, 520), [] { return HolidayList(); }},
        {"list_wt_overtimerules", QSize(1300, 200), [] { return RuleList(true); }},
        {"list_wt_breaktimerules", QSize(1300, 200), [] { return RuleList(false); }},
        {"dialog_wt_overtimerule", QSize(),
         [] { return RuleDialog<TfrmOvertimeruleEditWT>("{00000000-0000-4000-8000-000000000201}"); }},
        {"dialog_wt_breaktimerule", QSize(),
         [] { return RuleDialog<TfrmBreaktimeruleEditWT>("{00000000-0000-4000-8000-000000000211}"); }},
    };
}

// Constructing this object at program start is what makes the pages known; no code uses its name.
// It stands after the key constants, so within this file they are initialised before it.
const THLGalleryPages pages(&WorktimeMasterEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
