// The gallery pages of the record dialogs of the work-time records on a fixture database at the program's level:
// the daily total of a short-work day of an employee with a comment, a day of a month already confirmed (warning,
// data disabled), a whole day with a break entered afterwards, and a new and a month-closing overtime booking.
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "screens/worktime/HLWTOvertimeList.h"
#include "screens/worktime/widgets/FormWTAbsenceEdit.h"
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"
#include "screens/worktime/widgets/FormWTFullDayEntry.h"
#include "screens/worktime/widgets/FormWTOvertimeEdit.h"
#include "screens/worktime/widgets/FormWTPairEdit.h"
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"

#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/qdHLPickDate.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>

namespace hl {

namespace {

// These ids tie the rows of FillDemo to the dialogs: a dialog opens its record by the same
// constant under which the row was inserted. kCome serves twice, as the number of the first stamp
// and as the number of the pair.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}";
const std::string kSupervisor = "{00000000-0000-4000-8000-000000000002}";
const std::string kWeek = "{00000000-0000-4000-8000-000000000302}";
const std::string kShortDay = "{00000000-0000-4000-8000-000000000501}";
const std::string kClosedDay = "{00000000-0000-4000-8000-000000000502}";
const std::string kRequest = "{00000000-0000-4000-8000-000000000601}";
const std::string kAccount = "{00000000-0000-4000-8000-000000000801}";
const std::string kClosingBooking = "{00000000-0000-4000-8000-000000000811}";
const std::string kVacationAccount = "{00000000-0000-4000-8000-000000000821}";
const std::string kCome = "{00000000-0000-4000-8000-000000000901}";
const std::string kGo = "{00000000-0000-4000-8000-000000000902}";

// Database, login and state shared by the dialogs below. Anna() and Settings() dereference
// Context, which Demo() sets just before Ok, so a caller has to check Ok before using either.
struct TDayTotalDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in with her rights group: her daily totals, stamps, overtime bookings, absences and vacation
    // requests
    std::shared_ptr<const THLDesktopContext> Context;
    const THLUserContext& Anna() const { return Context->User.Context(); }
    // Also needs system settings in the context, as the pointer is dereferenced without a check.
    const TSysConfiguration& Settings() const { return *Context->Settings.System; }
    bool Ok = false;
};

// Runs one statement. A failure is reported on stderr with its SQL and filling goes on, so a
// broken insert shows up later as a missing record or an error label in a dialog, not as a stop
// here.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

// Writes the records the dialogs read, in an order where a row comes after the rows it refers to.
// Statements share a parameter set, of which each uses just the names it needs; a new name must
// not collide with one already in the set.
void FillDemo(THLADConnection& c) {
    // No row inserted here has the id bound to "empty". It is written where a record has no
    // absence type, no month request or, on days 6 and 7 of the week, no day model.
    THLDBParams p = THLDBParams::Texts({{"u", kAnna},
                                        {"boss", kSupervisor},
                                        {"w", kWeek},
                                        {"d1", kShortDay},
                                        {"d2", kClosedDay},
                                        {"r", kRequest},
                                        {"kug", std::string(wtabsencetypes::KUG)},
                                        {"empty", "{11111111-1111-1111-1111-111111111111}"}});
    p.Add("wd", Variant(std::string("{00000000-0000-4000-8000-000000000303}")));
    p.Add("e", Variant(std::string("{00000000-0000-4000-8000-000000000701}")));
    p.Add("start", Variant(EncodeDate(2025, 1, 1)));
    // Date and time are added, as a TDateTime counts days with the time as the fraction. The pair
    // f1/t1 belongs to the short day, f2/t2 to the day in the confirmed month.
    p.Add("f1", Variant(EncodeDate(2026, 3, 10) + EncodeTime(7, 30, 0, 0)));
    p.Add("t1", Variant(EncodeDate(2026, 3, 10) + EncodeTime(12, 0, 0, 0)));
    p.Add("f2", Variant(EncodeDate(2026, 2, 12) + EncodeTime(8, 0, 0, 0)));
    p.Add("t2", Variant(EncodeDate(2026, 2, 12) + EncodeTime(16, 45, 0, 0)));
    // The second id is the type that AbsenceDialog presets; without this row its absence would
    // refer to a type the database does not have.
    for (const auto& [nr, name] : {std::pair{std::string(wtabsencetypes::KUG), "Kurzarbeit"},
                                   std::pair{std::string("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}"), "Urlaub"},
                                   std::pair{std::string("{D90A7B19-FD16-4941-8288-0D52EA1CA149}"), "Krank"}})
        Exec(c, "insert into absencetypes (absencetype_nr, absencetypename, active) values (:nr, :name, 1)",
             THLDBParams::Texts({{"nr", nr}, {"name", name}}));
    Exec(c, "insert into users (user_nr, shortcut, firstname, lastname) values (:u, 'AB', 'Anna', 'Berger')", p);
    Exec(c, "insert into users (user_nr, shortcut, firstname, lastname) values (:boss, 'TK', 'Thomas', 'Keller')", p);
    Exec(c,
         "insert into workmodelweeks (workmodelweek_nr, weekmodelname, hoursweek, active) values (:w, 'Vollzeit 40 "
         "Stunden', 40, 1)",
         p);
    Exec(c,
         "insert into workmodeldays (workmodelday_nr, daymodelname, hoursday, flexibreakhours, active) values (:wd, "
         "'Normaltag', 8, 0.5, 1)",
         p);
    // Has no where clause and so changes all rows of the table. That is right while the insert
    // above is the only week; a second week model would need a condition here.
    Exec(c,
         "update workmodelweeks set workmodelday1_nr = :wd, workmodelday2_nr = :wd, workmodelday3_nr = :wd, "
         "workmodelday4_nr = :wd, workmodelday5_nr = :wd, workmodelday6_nr = :empty, workmodelday7_nr = :empty",
         p);
    // The employment begins on 1 January 2025, before the dates used in the dialogs, and ties Anna
    // to her week model and her supervisor.
    Exec(c,
         "insert into employments (employment_nr, user_nr, date_start, workmodelweek_nr, supervisor_nr) values (:e, "
         ":u, :start, :w, :boss)",
         p);
    // The request for February 2026. The day of 12 February points to it through :r, and that link
    // is what makes it a day of a confirmed month.
    Exec(c,
         "insert into monthtotalrequests (monthtotalrequest_nr, user_nr, {id year}, {id month}, approvalstate) "
         "values (:r, :u, 2026, 2, 1)",
         p);
    // The figures belong together: 7:30 to 12:00 is 4.5 hours without a break, and 3.5 hours of
    // short work fill the day up to its target of 8, so overtime is 0. The two stamps inserted at
    // the end use the same times.
    Exec(c,
         "insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, targethours, "
         "overtimehours, breakhours, shortworkhours, absencetype_nr, workmodelweek_nr, comment, "
         "monthtotalrequest_nr) values (:d1, :u, :f1, :t1, 4.5, 8, 0, 0, 3.5, :kug, :w, 'Auftragsmangel, "
         "Kurzarbeit ab Mittag', :empty)",
         p);
    // 8:00 to 16:45 is 8.75 hours, less 0.5 of break gives 8.25, which is 0.25 above the target.
    Exec(c,
         "insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, targethours, "
         "overtimehours, breakhours, shortworkhours, absencetype_nr, workmodelweek_nr, comment, "
         "monthtotalrequest_nr) values (:d2, :u, :f2, :t2, 8.25, 8, 0.25, 0.5, 0, :empty, :w, '', :r)",
         p);
    // A set of its own, because "e" is the end date here while in p it is the number of the
    // employment.
    THLDBParams o = THLDBParams::Texts({{"a", kAccount}, {"o", kClosingBooking}, {"u", kAnna}});
    o.Add("b", Variant(EncodeDate(2026, 2, 1)));
    o.Add("e", Variant(EncodeDate(2026, 2, 28)));
    // The balance of 6.25 equals the one booking inserted below; change both together.
    Exec(c,
         "insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours) values (:a, :u, 1, "
         "6.25)",
         o);
    // Covers 1 to 28 February and is dated on its last day, as :e is bound to both date_end and
    // date_created. It is the record that OvertimeDialog opens for closing.
    Exec(c,
         "insert into overtimes (overtime_nr, overtimeaccount_nr, totalhours, date_begin, date_end, manualentry, "
         "comment, date_created) values (:o, :a, 6.25, :b, :e, 0, 'Monatsabschluss Februar 2026', :e)",
         o);
    // Anna's vacation of the year: the request of August fits into what is left
    THLDBParams v = THLDBParams::Texts({{"nr", kVacationAccount}, {"u", kAnna}});
    v.SetDateTime("b", EncodeDate(2026, 1, 1));
    v.SetDateTime("e", EncodeDate(2026, 12, 31));
    // 30 days of entitlement less 5 taken leave 25. The request of 3 to 14 August covers two weeks
    // from Monday to Friday, so ten working days fit in.
    Exec(c,
         "insert into vacationaccounts (vacationaccount_nr, user_nr, year, accounttype, date_begin, date_end, "
         "daysentitlement, daysleft, daystaken) values (:nr, :u, 2026, 1, :b, :e, 30, 25, 5)",
         v);
    // The tuples hold number, stamp type, hour and minute: type 0 at 7:30 and type 1 at 12:00.
    // Both rows carry kCome as pair number, which joins them to one pair, and kShortDay as their
    // daily total.
    for (const auto& [nr, type, h, n] : {std::tuple{kCome, 0, 7, 30}, std::tuple{kGo, 1, 12, 0}}) {
        THLDBParams s = THLDBParams::Texts({{"nr", nr}, {"u", kAnna}, {"pair", kCome}, {"d", kShortDay}});
        s.Add("t", Variant(EncodeDate(2026, 3, 10) + EncodeTime(h, n, 0, 0)));
        s.Add("type", Variant(static_cast<std::int64_t>(type)));
        Exec(c,
             "insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, stampdevice, "
             "ismanualentry, worktimestamp_pair_nr, worktimetotal_nr, comment) values (:nr, :u, :t, :type, 0, 0, 0, "
             ":pair, :d, 'Kundentermin vor Ort')",
             s);
    }
}

// Builds the database on the first call and returns the same demo afterwards. A failed attempt is
// kept as well: Ok stays false, there is no second try, and the pages show their label instead.
TDayTotalDemo& Demo() {
    static TDayTotalDemo* demo = [] {
        auto* d = new TDayTotalDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("daytotal.sqlite").toStdString();
        // Leaves before Context is set, which is why callers check Ok first.
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        // Rights check and parameters are set before Open, which connects with them.
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        d->Connection.HLUserNr = kAnna;
        // The rows come before the login, since Anna's own user record is among them.
        FillDemo(d->Connection);
        // The rights cover what the dialogs of these pages view, add or edit; a dialog that needs
        // a further right has to have it added here, because the login is shared.
        d->Context = HLGalleryLogIn(d->Connection, kAnna,
                                    {hlrights::ViewDayTotals, hlrights::EditDayTotals, hlrights::EditAbsences,
                                     hlrights::AddWorktime, hlrights::EditWorktime, hlrights::ViewOvertimes,
                                     hlrights::AddOvertimes, hlrights::EditOvertimes, hlrights::NewAbsence,
                                     hlrights::ViewVacationRequests, hlrights::NewVacationRequest,
                                     hlrights::EditVacationRequest});
        d->Ok = true;
        return d;
    }();
    // Done on each call and not just the first, so that this database is the main connection again
    // when another page has switched it in between.
    if (demo->Ok) HLGalleryUseMainConnection(demo->Connection);
    return *demo;
}

// Opens the stored day with the given number. If it can't be read, the page shows a label, so the
// gallery still gets a widget.
QWidget* DayTotalDialog(const std::string& key) {
    TDayTotalDemo& d = Demo();
    if (!d.Ok) return new QLabel("daily total: no database");
    auto* form = new TfrmWorktimetotalEditWT(nullptr, d.Connection, d.Anna(), d.Context);
    if (!form->OpenEdit(key)) {
        // The form has no parent and has not been handed out, so nobody else would free it.
        delete form;
        return new QLabel("daily total: day not read");
    }
    return form;
}

// Presets a new entry for 17 March 2026: 7:45 to 16:15 with a break from 12:00 to 12:30, which is
// 8.5 hours present and 8 worked.
QWidget* FullDayEntry() {
    TDayTotalDemo& d = Demo();
    if (!d.Ok) return new QLabel("full-day entry: no database");
    auto* form = new TfrmWorktimestampAddFull(nullptr, d.Connection, d.Anna(), d.Settings(), d.Context);
    // A fixed minimum of 30 minutes for whatever employee and day, which the preset break meets
    // exactly. It is set before Preset so that it is in place when the times arrive.
    form->MinimumBreak = [](const std::string&, TDateTime) { return 30; };
    form->Preset(kAnna, std::string(), EncodeDate(2026, 3, 17), EncodeTime(7, 45, 0, 0), EncodeTime(16, 15, 0, 0),
                 EncodeTime(12, 0, 0, 0), EncodeTime(12, 30, 0, 0), "Nachtrag: Stempeluhr defekt");
    return form;
}

// With closing it opens the booking inserted by FillDemo; otherwise it starts a new one on the
// same account and fills it in by hand.
QWidget* OvertimeDialog(bool closing) {
    TDayTotalDemo& d = Demo();
    if (!d.Ok) return new QLabel("overtime booking: no database");
    auto* form = new TfrmOvertimeEditWT(nullptr, d.Connection, d.Anna());
    if (closing) {
        if (!form->OpenEdit(kClosingBooking)) {
            delete form;
            return new QLabel("overtime booking: not read");
        }
        return form;
    }
    // Account and comment are given to the presenter before OpenNew, as they are presets for the
    // record it starts.
    form->Presenter().Overtimeaccount_nr = kAccount;
    form->Presenter().PresetComment = "Sonderschicht Inventur";
    std::string key;
    form->OpenNew(key);
    // Hours and dates go straight into the open record, so ShowRecord has to follow to bring them
    // into the fields. Equal begin and end make it a booking of one day.
    auto& b = form->Presenter().Data();
    b.totalhours = 2.5f;
    b.date_begin = b.date_end = EncodeDate(2026, 3, 14);
    form->ShowRecord();
    return form;
}

// Loads the pair by the numbers of its two stamps, 7:30 and 12:00 on 10 March, which FillDemo has
// stored.
QWidget* PairDialog() {
    TDayTotalDemo& d = Demo();
    if (!d.Ok) return new QLabel("pair: no database");
    auto* form = new TfrmWorktimestampEditPair(nullptr, d.Connection, d.Anna(), d.Settings(), d.Context);
    form->LoadPair(kAnna, kCome, kGo, 0);
    return form;
}

// Starts a new absence from Monday 23 to Friday 27 March 2026. Nothing is read from a stored
// absence; the comment is written into the new record and ShowRecord then displays it.
QWidget* AbsenceDialog() {
    TDayTotalDemo& d = Demo();
    if (!d.Ok) return new QLabel("absence: no database");
    auto* form = new TfrmAbsenceEditWT(nullptr, d.Connection, d.Anna(), d.Context);
    form->Presenter().NewBlock(std::string(), kAnna, EncodeDate(2026, 3, 23), EncodeDate(2026, 3, 27),
                               "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");
    form->Presenter().Data().comment = "Osterurlaub";
    form->ShowRecord();
    return form;
}

// Works like AbsenceDialog, with a new request that can be set against the vacation account of
// 2026. The form gets a pointer to the settings, which stays valid because the demo is not
// deleted.
QWidget* VacationRequestDialog() {
    TDayTotalDemo& d = Demo();
    if (!d.Ok) return new QLabel("vacation request: no database");
    auto* form = new TfrmVacationrequestEditWT(nullptr, d.Connection, d.Anna(), &d.Settings(), d.Context);
    form->Presenter().NewRequest(std::string(), kAnna, EncodeDate(2026, 8, 3), EncodeDate(2026, 8, 14));
    form->Presenter().Data().comment = "Sommerurlaub mit der Familie";
    form->ShowRecord();
    return form;
}

// The first lambda that runs sets up the database through Demo(), and the later ones reuse it. The
// two daily totals differ just in the key, the two overtime pages in the flag.
std::vector<THLGalleryEntry> DayTotalEditEntries() {
    return {{"dialog_wt_daytotal", QSize(560, 500), [] { return DayTotalDialog(kShortDay); }},
            {"dialog_wt_daytotal_closed", QSize(560, 500), [] { return DayTotalDialog(kClosedDay); }},
            {"dialog_wt_fullday", QSize(560, 460), [] { return FullDayEntry(); }},
            {"dialog_wt_overtime_new", QSize(460, 340), [] { return OvertimeDialog(false); }},
            {"dialog_wt_overtime_closing", QSize(460, 340), [] { return OvertimeDialog(true); }},
            {"dialog_wt_pair", QSize(560, 430), [] { return PairDialog(); }},
            {"dialog_wt_absence", QSize(560, 470), [] { return AbsenceDialog(); }},
            {"dialog_wt_vacationrequest", QSize(600, 640), [] { return VacationRequestDialog(); }}};
}

// Constructed at program start with the address of the function, so neither database nor dialog is
// made by this line's own arguments.
const THLGalleryPages pages(&DayTotalEditEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
