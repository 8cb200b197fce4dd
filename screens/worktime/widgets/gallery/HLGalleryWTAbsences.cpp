// The gallery page of the team absence calendar (in the edit mode, sick days chosen), read from a fixture database as
// the programs read it: four employees in March 2026 with vacation, a half day, sick days, time off in lieu, a vacation
// request, hours worked and a late start of employment.
#include "core/HLDateTime.h"
#include "core/datefuncCalendar.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/worktime/widgets/qdWTAbsencesTeamTree.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace hl {

namespace {

// Fixed, so that the calendar looks the same on any day; the worked days in FillDemo end on the
// day before.
const TDateTime kToday = EncodeDate(2026, 3, 19);

// The number must have three digits to fill the last group of the GUID: 101 gives twelve digits
// ending in 0101. The demo gives each kind of row its own range, such as 101 for users and 120 for
// employments.
std::string Key(int n) {
    return "{00000000-0000-4000-8000-000000000" + std::to_string(n) + "}";
}

// A failed statement is reported on stderr and the filling goes on, so the page may appear with
// gaps instead of not at all. The number of changed rows is not used.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

const char* const kVacation = "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}";
const char* const kVacationHalf = "{811B6F7B-0F61-46D5-BD37-0757B074158D}";
const char* const kSick = "{D90A7B19-FD16-4941-8288-0D52EA1CA149}";
const char* const kInLieu = "{955E8454-3739-45C6-BF75-4190D72727DE}";

// Anna, Bert, Clara and David (101 to 104) work Monday to Friday, David since 9 March; the absence types with their
// colours; the absences of March, Clara's vacation request and Anna's worked days before today.
void FillDemo(THLADConnection& c) {
    const char* names[][2] = {{"Anna", "Berger"}, {"Bert", "Krämer"}, {"Clara", "Dietz"}, {"David", "Engel"}};
    Exec(c,
         "insert into workmodeldays (workmodelday_nr, daymodelname, hoursday, active) values (:d, 'Normaltag', 8, 1)",
         THLDBParams::Texts({{"d", Key(110)}}));
    // Weekdays 1 to 5 share the one day model of 8 hours, which makes the 40 hours of the week.
    // Days 6 and 7 get the empty GUID, so they have no day model.
    Exec(c,
         "insert into workmodelweeks (workmodelweek_nr, weekmodelname, hoursweek, active, hoursmode, workmodelday1_nr, "
         "workmodelday2_nr, workmodelday3_nr, workmodelday4_nr, workmodelday5_nr, workmodelday6_nr, workmodelday7_nr) "
         "values (:w, 'Vollzeit', 40, 1, 0, :d, :d, :d, :d, :d, :none, :none)",
         THLDBParams::Texts({{"w", Key(111)}, {"d", Key(110)}, {"none", std::string(HLEmptyGuid)}}));
    // One user and one employment for each name: number 0 gets user key 101 and employment key
    // 120, number 3 gets 104 and 123.
    for (int i = 0; i < 4; ++i) {
        Exec(c,
             "insert into users (user_nr, shortcut, firstname, lastname, active, accessmode) values (:u, :s, :f, :l, "
             "1, 0)",
             THLDBParams::Texts({{"u", Key(101 + i)}, {"s", names[i][0]}, {"f", names[i][0]}, {"l", names[i][1]}}));
        THLDBParams e = THLDBParams::Texts({{"e", Key(120 + i)}, {"u", Key(101 + i)}, {"w", Key(111)}});
        // Only David, number 3, starts within the month shown; the others have been employed since
        // 2025.
        e.SetDateTime("start", i == 3 ? EncodeDate(2026, 3, 9) : EncodeDate(2025, 1, 1));
        Exec(c,
             "insert into employments (employment_nr, user_nr, date_start, workmodelweek_nr) values (:e, :u, :start, "
             ":w)",
             e);
    }
    const struct {
        const char* Nr;
        const char* Code;
        const char* Name;
        int Color, Category, Halfday;
    } types[] = {{kVacation, "U", "Urlaub", 0x66CC66, 1, 0},
                 {kVacationHalf, "U½", "Urlaub ½", 0x99DD99, 1, 1},
                 {kSick, "K", "Krank", 0x6666FF, 2, 0},
                 {kInLieu, "ZA", "Zeitausgleich", 0xFFCC66, 5, 0}};
    for (const auto& t : types) {
        THLDBParams p = THLDBParams::Texts({{"t", t.Nr}, {"code", t.Code}, {"name", t.Name}});
        p.Add("color", Variant(t.Color));
        p.Add("category", Variant(t.Category));
        p.Add("half", Variant(t.Halfday));
        // The new database may already hold a type with this key, so it is removed first and the
        // insert cannot collide with it.
        Exec(c, "delete from absencetypes where absencetype_nr = :t", p);
        Exec(c,
             "insert into absencetypes (absencetype_nr, absencetypename, shortcut, color, active, halfday, category) "
             "values (:t, :name, :code, :color, 1, :half, :category)",
             p);
    }
    // Raised by each call of the lambda below, which captures it by reference. The ten absences
    // use 130 to 139 and so stay clear of the request's key 160.
    int key = 130;
    const auto absence = [&](int user, int day, const char* type) {
        THLDBParams p = THLDBParams::Texts({{"nr", Key(key++)}, {"u", Key(101 + user)}, {"t", type}});
        p.SetDateTime("d", EncodeDate(2026, 3, day));
        Exec(c,
             "insert into absencedays (absenceday_nr, user_nr, itemdate, absencetype_nr, hours, daytime) values (:nr, "
             ":u, :d, :t, 8, 0)",
             p);
    };
    // 9 to 13 March 2026 is Monday to Friday, so Bert's vacation fills one working week.
    for (int day = 9; day <= 13; ++day) absence(1, day, kVacation);
    absence(1, 16, kVacationHalf);
    absence(2, 3, kSick);
    absence(2, 4, kSick);
    absence(2, 20, kInLieu);
    absence(0, 27, kVacation);
    // The request of two days begins with a half day: 0.5 for 23 March and 1 for 24 March make the
    // 1.5 in daysneeded.
    THLDBParams request = THLDBParams::Texts({{"nr", Key(160)}, {"u", Key(103)}});
    request.SetDateTime("b", EncodeDate(2026, 3, 23));
    request.SetDateTime("e", EncodeDate(2026, 3, 24));
    Exec(c,
         "insert into vacationrequests (vacationrequest_nr, user_nr, date_begin, date_end, halfday_begin, "
         "approvementstate, daysneeded) values (:nr, :u, :b, :e, 1, 0, 1.5)",
         request);
    // vacation requests are on, as the work-time settings store it
    TSysConfiguration settings;
    // Reading first keeps the other settings at their stored values, as WriteConfig is called on
    // the whole object and not on one setting.
    settings.ReadConfig(true, &c);
    settings.WTVacationRequestActive = true;
    if (!settings.WriteConfig(true, &c)) std::fprintf(stderr, "hl_gallery: the vacation requests were not stored\n");
    // Covers 2 to 18 March. Without the four weekend days 13 rows remain, with keys between 172
    // and 188.
    for (int day = 2; day < 19; ++day) {
        const TDateTime date = EncodeDate(2026, 3, day);
        // ISO weekdays run from Monday as 1 to Sunday as 7, so 6 and above is the weekend.
        if (GetISODayOfWeek(date) >= 6) continue;
        THLDBParams t = THLDBParams::Texts(
            {{"nr", Key(170 + day)}, {"u", Key(101)}, {"x", "{11111111-1111-1111-1111-111111111111}"}});
        // Times are fractions of a day: 8.0 / 24 is 08:00 and 16.75 / 24 is 16:45. The span is
        // 8.75 hours, half an hour more than the 8.25 hours written as worked.
        t.SetDateTime("from", date + 8.0 / 24);
        t.SetDateTime("till", date + 16.75 / 24);
        Exec(c,
             "insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, targethours, "
             "monthtotalrequest_nr) values (:nr, :u, :from, :till, 8.25, 8, :x)",
             t);
    }
    // The commit is called only when a transaction is open.
    if (c.InTransaction()) c.Commit();
}

struct TAbsenceDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in with her rights group: the absences of the whole company, entering and changing them
    std::shared_ptr<const THLDesktopContext> Context;
    // Set as the last step of Demo. While it is false the context may still be null, so callers
    // test it before they use anything else.
    bool Ok = false;
};

// The static initialiser creates and fills the database on the first call only; later calls return
// the same object, even when that first attempt failed.
TAbsenceDemo& Demo() {
    static TAbsenceDemo* demo = [] {
        auto* d = new TAbsenceDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("absences.sqlite").toStdString();
        // Returns with Ok still false, and Calendar then shows a text in place of the tree.
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        FillDemo(d->Connection);
        // The login comes after FillDemo because user 101 is inserted there.
        d->Context = HLGalleryLogIn(
            d->Connection, Key(101),
            {hlrights::SeeAbsencesOfCompany, hlrights::ViewAbsences, hlrights::NewAbsence, hlrights::EditAbsences});
        d->Ok = true;
        return d;
    }();
    // Done on each call and not only at creation, so the page gets its own database as the main
    // connection even if another page has set a different one since.
    if (demo->Ok) HLGalleryUseMainConnection(demo->Connection);
    return *demo;
}

// Sets up the calendar in a fixed order: the clock, the connection and context, the filter, the
// edit mode, and the reading last.
QWidget* Calendar() {
    TAbsenceDemo& d = Demo();
    if (!d.Ok) return new QLabel("Die Datenbank fehlt.");
    // 0.4 of a day is 09:36, so today in the calendar is 19 March 2026.
    HLGallerySetClock(kToday + 0.4);
    auto* tree = new TqdWTAbsencesTeamTree;
    tree->Core().Connection = &d.Connection;
    tree->Core().Context = d.Context;
    THLWTAbsencesTeamListBinding& binding = tree->Binding();
    binding.Visibility.Mode = hlvmAll;
    THLWTAbsencesTeamFilter& f = binding.Rows.Filter;
    // Month and year are given outright and must match the month filled in FillDemo, or the
    // calendar would come up without its absences.
    f.ViewMode = wtabtvmMonth;
    f.FilterYear = 2026;
    f.FilterMonth = 3;
    // The four employees as one list of keys, separated by semicolons.
    f.MasterUser_Nr = Key(101) + ";" + Key(102) + ";" + Key(103) + ";" + Key(104);
    THLWTAbsencesTeamKit& kit = tree->Connect(d.Context->User.Context(), d.Connection);
    // The kit comes from Connect, so the edit mode and the chosen type can be set only now; both
    // are in place before the rows are read.
    kit.EditMode = wtemOn;
    kit.ChosenAbsencetype_Nr = kSick;
    tree->Read(d.Connection);
    return tree;
}

// The demo database is created when the page is first built, not when this entry is listed.
std::vector<THLGalleryEntry> WorktimeAbsenceEntries() {
    return {{"WTAbsencesTeamMonth", QSize(1400, 300), [] { return Calendar(); }}};
}

// Registers the page at program start through its constructor, with the gallery day for 2026.
const THLGalleryPages pages(&WorktimeAbsenceEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
