// The gallery pages of the time-entry dialogs, on a fixture database at the program's level: two users, a client
// with an open and a closed project, and entries of a week in March (finished, billed, running).
#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "gallery/HLGallery.h"
#include "screens/timestamps/HLTimestampDialogsDB.h"
#include "screens/timestamps/widgets/FormTimeAdd.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"
#include "screens/timestamps/widgets/FormTimestampSplit.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include "ui/components/qdHLEditDuration.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace hl {

namespace {

// The fixture keys are shared by FillDemo, which stores the rows, and by the page functions, which
// look them up; both sides have to use these constants.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}", kBert = "{00000000-0000-4000-8000-000000000002}";
const std::string kClient = "{00000000-0000-4000-8000-000000000005}";
const std::string kHaus = "{00000000-0000-4000-8000-000000000021}", kAlt = "{00000000-0000-4000-8000-000000000022}";
const std::string kTask = "{00000000-0000-4000-8000-000000000041}";

// The key of fixture entry n, for one digit only: 3 gives a last group of 000000000103, while 10
// would make it thirteen characters long.
std::string Entry(int n) {
    return "{00000000-0000-4000-8000-00000000010" + std::to_string(n) + "}";
}

struct TDialogDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in: she may do everything but edit the comment alone, and is no administrator
    std::shared_ptr<const THLDesktopContext> Context;
    // Set as the last step of Demo(). While it is false, Context is empty, so the page functions
    // test it before they ask for an environment.
    bool Ok = false;
};

// Runs one statement with parameters. A failure is only written to stderr and the filling goes on,
// so a broken statement shows up as missing data on the pages.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

// Stores the fixture rows, with users, client and projects before the entries that refer to them.
// Params takes the text values; numbers, times and nulls are added to the set one by one.
void FillDemo(THLADConnection& c) {
    using tsdialogdb::Params;
    // The parameter :f is used twice, so the first name also serves as the shortcut.
    for (const auto& [nr, first, last] : {std::tuple{kAnna, "Anna", "Berger"}, std::tuple{kBert, "Bert", "Krämer"}})
        Exec(c,
             "insert into users (user_nr, shortcut, firstname, lastname, billingunit, priceperbillingunit) "
             "values (:nr, :f, :f, :l, 60, 80)",
             Params({{"nr", nr}, {"f", first}, {"l", last}}));
    Exec(c, "insert into clients (client_nr, clientname) values (:nr, 'Familie Lindner')", Params({{"nr", kClient}}));
    // The state is the only difference besides key and name: 0 for the open project, 3 for the
    // closed one. In the statement :nr fills both key columns, which makes each project its own
    // parent.
    for (const auto& [nr, name, state] : {std::tuple{kHaus, "Neubau Haus", 0}, std::tuple{kAlt, "Altbau", 3}}) {
        THLDBParams p = Params({{"nr", nr}, {"name", name}, {"client", kClient}});
        p.Add("state", Variant(state));
        Exec(c,
             "insert into projects (project_nr, parent_project_nr, projectname, projectnumber, client_nr, state, "
             "accountmode, timeaccount, getpricefrom, billingunit, priceperbillingunit) values (:nr, :nr, :name, "
             "'2024-07', :client, :state, 2, 1, 0, 15, 23.75)",
             p);
    }
    Exec(c, "insert into todo (todo_nr, project_nr, text, todonumber) values (:nr, :p, 'Dachstuhl aufmessen', 12)",
         Params({{"nr", kTask}, {"p", kHaus}}));
    // Each entry stands for one case of the edit dialog: 1 is finished and has a task, 2 is
    // billed, 3 is running and 4 lies on the closed project. The pages call them by these numbers,
    // so renumbering changes what they show.
    const struct {
        int N;
        std::string Project, Todo;
        int Day, Hour, Minutes, Pause, State;
        const char* Comment;
        bool Running;
    } entries[] = {
        {1, kHaus, kTask, 4, 8, 150, 15, 0, "Baubesprechung mit dem Bauherrn, Aufmaß Dachstuhl", false},
        {2, kHaus, "", 5, 13, 90, 0, 2, "Abrechnung Februar", false},
        {3, kHaus, "", 6, 9, 0, 0, 0, "Abdichtung Keller", true},
        {4, kAlt, "", 5, 8, 60, 0, 0, "Begehung", false},
    };
    for (const auto& e : entries) {
        THLDBParams p = Params({{"nr", Entry(e.N)},
                                {"u", kAnna},
                                {"p", e.Project},
                                {"t", e.Todo.empty() ? std::string(HLEmptyGuid) : e.Todo},
                                {"c", e.Comment}});
        const TDateTime from = EncodeDateTime(2024, 3, e.Day, e.Hour, 0, 0);
        p.SetDateTime("from", from);
        p.SetDateTime("day", DateOf(from));
        // A running entry has no end: the empty Variant is stored as null in tilltime. For the
        // others the end is start plus work plus break, so entry 1 runs from 08:00 for 150 and 15
        // minutes until 10:45.
        if (e.Running)
            p.Add("till", Variant());
        else
            p.SetDateTime("till", from + (e.Minutes + e.Pause) / 1440.0);
        p.Add("mn", Variant(e.Minutes));
        p.Add("mp", Variant(e.Pause));
        p.Add("s", Variant(e.State));
        Exec(c,
             "insert into times (times_nr, user_nr, project_nr, todo_nr, fromtime, tilltime, itemdate, minutesneeded, "
             "minutespause, state, comment, location, manualentry, creator_nr, lastchange, lastchangeby_nr) values "
             "(:nr, :u, :p, :t, :from, :till, :day, :mn, :mp, :s, :c, 'Baustelle', 1, :u, :from, :u)",
             p);
    }
    // Ends a transaction the inserts may have left open, before Demo() stores the settings on the
    // same connection.
    if (c.InTransaction()) c.Commit();
}

// Gives the one fixture database that all pages of these dialogs share. The first call builds it,
// later calls reuse it, so whatever a page stored in it would be seen by the pages after it.
TDialogDemo& Demo() {
    static TDialogDemo* demo = [] {
        auto* d = new TDialogDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("timestamps.sqlite").toStdString();
        // On failure the demo is returned with Ok still false, and it is not tried again because
        // the static pointer is then set.
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        FillDemo(d->Connection);
        // the task module on, no project assignments, and Anna's locations, as the settings dialogs store them
        TSysConfiguration sys;
        // Read before it is written, so only the two values changed below differ from the stored
        // configuration. Anna's settings are handled the same way.
        sys.ReadConfig(true, &d->Connection);
        sys.ModuleActiveTodo = true;
        sys.UseProjectAssignments = false;
        if (!sys.WriteConfig(true, &d->Connection)) std::fprintf(stderr, "hl_gallery: the settings were not stored\n");
        TConfiguration settings;
        settings.ReadConfig(kAnna, &d->Connection);
        settings.UseLocations = true;
        if (!settings.WriteConfig(kAnna, &d->Connection))
            std::fprintf(stderr, "hl_gallery: Anna's settings were not stored\n");
        std::vector<std::string> rights;
        // All named rights are collected except the one that limits a user to editing the comment.
        for (const THLNamedRight& right : HLNamedRights)
            if (right.RightNr != hlrights::EditTimestampCommentOnly) rights.emplace_back(right.RightNr);
        // The log-in follows the rows and the settings, so Anna and her configuration are in the
        // database when the context is made.
        d->Context = HLGalleryLogIn(d->Connection, kAnna, rights);
        d->Ok = true;
        return d;
    }();
    // Outside the initialiser, so it runs on each call and puts this connection back even if
    // another page has set its own in between.
    if (demo->Ok) HLGalleryUseMainConnection(demo->Connection);
    return *demo;
}

// The dialogs open in Anna's context as their openers open them.
THLTimestampDialogEnv DemoEnv() {
    TDialogDemo& d = Demo();
    THLTimestampDialogEnv env = HLTimestampDialogEnvOf(d.Context, &d.Connection);
    // A fixed zone keeps the pictures the same on machines set to another one.
    env.LocalTimeZoneName = [] { return std::string("Europe/Berlin"); };
    return env;
}

// Writes the reason to stderr and returns a label, so a page still gets a widget to show when its
// dialog cannot be built.
QWidget* Missing(const char* why) {
    std::fprintf(stderr, "hl_gallery: time-entry dialogs: %s\n", why);
    return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
}

QWidget* TimeEdit(int entry, THLAutoCommentPos pos = acpNone) {
    if (!Demo().Ok) return Missing("no database");
    auto* form = new TfrmTimeEdit(nullptr, DemoEnv());
    // Set before LoadData, so the entry is loaded with the comment position already known.
    form->Presenter().AutoCommentPos = pos;
    if (!form->LoadData(Entry(entry))) return Missing("no entry");
    return form;
}

// The split dialog at the clock of 6 March 2024, 12:30 (the running entry started at 09:00).
QWidget* Split(int entry, bool percentage) {
    if (!Demo().Ok) return Missing("no database");
    // The clock is fixed before the entry is loaded, because entry 3 has no end of its own. With
    // 12:30 the split time of 11:00 chosen below lies inside 09:00 to 12:30.
    HLGallerySetClock(EncodeDateTime(2024, 3, 6, 12, 30, 0));
    auto* form = new TfrmTimestampSplit(nullptr, DemoEnv());
    if (!form->Presenter().Load(Entry(entry))) return Missing("no entry");
    form->ShowEntry();
    if (percentage)
        form->rbModePercentage->setChecked(true);
    else
        form->edSplitTime->SetDatetime(EncodeTime(11, 0, 0));
    // Works out both parts after the mode or split time was set from code; ShowEntry has to come
    // first, as it fills the controls this starts from.
    form->CalcSplit();
    // Stopped so that no refresh of a running entry changes the dialog before the picture is
    // taken.
    form->TimerRefreshActiveTimestamp->stop();
    form->setModal(true);
    return form;
}

// The add-afterwards dialog for Anna on the house project, on 6 March 2024 at 12:30.
QWidget* TimeAdd(THLTimeAddArt art, THLTimeAddDayMode dayMode) {
    if (!Demo().Ok) return Missing("no database");
    HLGallerySetClock(EncodeDateTime(2024, 3, 6, 12, 30, 0));
    THLTimeAddEnv env;
    // Only the base part is assigned from the shared environment; the functions that the add
    // dialog has in addition are set next, with fixed answers.
    static_cast<THLTimestampDialogEnv&>(env) = DemoEnv();
    env.DailyHours = [](const THLTimeAddEnv&) { return 8.0; };
    env.RunningProject = [](const THLTimeAddEnv&) { return kHaus; };
    env.CanViewOthersTimestamps = [](const THLTimeAddEnv&) { return true; };
    auto* form = new TfrmTimeAdd(nullptr, env);
    form->vtvTimes->List().IsThread = false; // the picture is taken before a background read could arrive
    THLTimeAddPresenter& p = form->Presenter();
    p.Preset(kClient, kHaus, "", kAnna, EncodeDate(2024, 3, 6), 0, 0, "");
    p.Show();
    // The inputs are set after Preset and Show and reach the controls through ShowValues, so the
    // order of these calls matters.
    p.Inputs.Art = art;
    p.Inputs.DayMode = dayMode;
    p.Inputs.HoursEntry = 90;
    p.Inputs.PauseEntry = 15;
    p.Inputs.TimeTill = EncodeTime(15, 0, 0);
    // TimeTill gets a value on both pages but counts as entered only on the one with start and
    // end; the page with hours leaves it marked as absent.
    p.Inputs.HasTimeTill = art == hltaFromTill;
    p.Inputs.Comment = "Aufmaß Dachgeschoss";
    form->ShowValues();
    form->setModal(true);
    return form;
}

// The viewer on the house project for the week of 4 March 2024.
QWidget* Viewer() {
    if (!Demo().Ok) return Missing("no database");
    HLGallerySetClock(EncodeDateTime(2024, 3, 6, 12, 30, 0));
    auto* form = new TfrmTimestamps(nullptr, DemoEnv());
    // Has to be set before Open, which starts the read.
    form->vtvTimes->List().IsThread = false; // the picture is taken before a background read could arrive
    THLTimestampsViewerArgs a;
    // Entries 1 to 3 belong to this project and lie on 4, 5 and 6 March, inside the range below;
    // entry 4 belongs to the closed project.
    a.ProjectNr = kHaus;
    a.DateFrom = EncodeDate(2024, 3, 1);
    a.DateTill = EncodeDate(2024, 3, 10);
    form->Open(a);
    form->setModal(true);
    return form;
}

// The builders are stored as functions, so the database is created only when the first page is
// built. The two split pages pass an invalid QSize instead of fixed measures.
std::vector<THLGalleryEntry> TimestampDialogEntries() {
    return {
        {"dialog_timeedit", QSize(600, 640), [] { return TimeEdit(1); }},
        {"dialog_timeedit_billed", QSize(600, 640), [] { return TimeEdit(2); }},
        {"dialog_timeedit_running", QSize(600, 640), [] { return TimeEdit(3, acpStop); }},
        {"dialog_timeedit_closed_project", QSize(600, 640), [] { return TimeEdit(4); }},
        {"dialog_timestamp_split", QSize(), [] { return Split(1, true); }},
        {"dialog_timestamp_split_running", QSize(), [] { return Split(3, false); }},
        {"dialog_timeadd", QSize(760, 700), [] { return TimeAdd(hltaFromTill, hltdDate); }},
        {"dialog_timeadd_hours_week", QSize(760, 700), [] { return TimeAdd(hltaHours, hltdWeek); }},
        {"dialog_timestamps_viewer", QSize(820, 520), Viewer},
    };
}

const THLGalleryPages pages(&TimestampDialogEntries);

} // namespace

} // namespace hl
