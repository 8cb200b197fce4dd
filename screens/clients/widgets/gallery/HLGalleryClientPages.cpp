// The gallery pages of the client dialog's detail pages on a demo database: a client with a main project, its
// sub-project and a second project, their tasks and a note; the pages "Projekte" (the project area's list with the
// quick entry and the visibility bar), "Aufgaben" and "Übersicht".
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "gallery/HLGallery.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/projects/widgets/HLProjectsClientPage.h"

#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace hl {

namespace {

// Two digits complete the last group of twelve, so n must lie between 0 and 89: Key(4) ends in
// 000000000114. The demo uses 1 to 6 for the constants below, 20 to 22 for tasks, 30 for the note
// and 40 to 42 for project assignments; a new record needs a number outside these.
std::string Key(int n) {
    return "{00000000-0000-4000-8000-0000000001" + std::to_string(10 + n) + "}";
}
const std::string kAnna = Key(1), kClient = Key(2), kContact = Key(3), kMain = Key(4), kStatics = Key(5),
                  kSecond = Key(6);

// One database shared by the entries registered below. Dir stands before Connection because
// members are destroyed in reverse order: the connection has to go before the directory that holds
// its file.
struct TClientPagesDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in for the entry being drawn (the contexts of the entries before it kept for their windows)
    std::vector<std::shared_ptr<const THLDesktopContext>> Contexts;
    // Stays false when the database file could not be created. Nobody is logged in then and
    // Contexts stays empty, so check this before using Contexts.back().
    bool Ok = false;
};

// A failed statement is reported on stderr but not to the caller: filling goes on and the demo
// merely lacks that row. The number of affected rows is dropped.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

void FillDemo(THLADConnection& c) {
    const std::string none(HLEmptyGuid);
    Exec(c,
         "insert into users (user_nr, shortcut, firstname, lastname, active, securitylevel) values (:nr, 'anna', "
         "'Anna', 'Berger', 1, 2)",
         THLDBParams::Texts({{"nr", kAnna}}));
    // The client names its main contact before that contact's row is inserted; both inserts take
    // the key from kContact and so agree.
    THLDBParams client = THLDBParams::Texts({{"nr", kClient}, {"contact", kContact}});
    client.SetDateTime("created", EncodeDateTime(2024, 2, 12, 9, 0, 0));
    client.SetDateTime("lc", EncodeDateTime(2024, 3, 4, 10, 15, 0));
    Exec(c,
         "insert into clients (client_nr, clientname, clientid, active, maincontact_nr, date_created, lastchange) "
         "values (:nr, 'Architekturbüro Lindner & Partner', 1002, 1, :contact, :created, :lc)",
         client);
    Exec(c,
         "insert into contacts (contact_nr, client_nr, name, firstname, city) values (:nr, :c, 'Lindner', 'Jonas', "
         "'Hamburg')",
         THLDBParams::Texts({{"nr", kContact}, {"c", kClient}}));
    // A top-level project carries its own number as parent: kMain and kSecond point to themselves.
    // Only kStatics points to another project, kMain, and so becomes its sub-project.
    const struct {
        std::string Nr, Parent;
        const char* Name;
        int Day;
    } projects[] = {{kMain, kMain, "Neubau Kita Ottensen", 4},
                    {kStatics, kMain, "Tragwerksplanung", 6},
                    {kSecond, kSecond, "Sanierung Rathaus", 11}};
    // Counts through 40, 41 and 42, one assignment key per project, above the keys of all other
    // demo records.
    int assignment = 40;
    for (const auto& p : projects) {
        THLDBParams v = THLDBParams::Texts(
            {{"nr", p.Nr}, {"parent", p.Parent}, {"name", p.Name}, {"c", kClient}, {"u", kAnna}, {"none", none}});
        v.SetDateTime("lc", EncodeDateTime(2024, 3, p.Day, 9, 0, 0));
        v.SetDateTime("start", EncodeDate(2024, 3, 1));
        Exec(c,
             "insert into projects (project_nr, parent_project_nr, projectname, client_nr, state, teamproject, "
             "accountmode, user_nr, projecttype_nr, startdate, lastchange) values (:nr, :parent, :name, :c, 0, 1, 2, "
             ":u, :none, :start, :lc)",
             v);
        // Besides being the project's user_nr, Anna is assigned to it through a row of its own in
        // userprojects.
        Exec(c, "insert into userprojects (userproject_nr, user_nr, project_nr) values (:nr, :u, :p)",
             THLDBParams::Texts({{"nr", Key(assignment++)}, {"u", kAnna}, {"p", p.Nr}}));
    }
    const struct {
        int N;
        std::string Project;
        const char* Text;
        int State, Day;
    } tasks[] = {{20, kMain, "Bauantrag einreichen", 1, 5},
                 {21, kStatics, "Lastannahmen mit dem Prüfingenieur klären", 0, 8},
                 {22, kSecond, "Bestandsaufnahme Dachgeschoss", 0, 12}};
    for (const auto& t : tasks) {
        THLDBParams v =
            THLDBParams::Texts({{"nr", Key(t.N)}, {"p", t.Project}, {"u", kAnna}, {"text", t.Text}, {"none", none}});
        // The state is a number and is therefore added as a Variant, apart from the text
        // parameters.
        v.Add("s", Variant(t.State));
        // The statement uses this one value for both lastchange and date_created, so a task looks
        // unchanged since it was made.
        v.SetDateTime("lc", EncodeDateTime(2024, 3, t.Day, 10, 0, 0));
        Exec(c,
             "insert into todo (todo_nr, project_nr, user_nr, creator_nr, text, taskstate, lastchange, date_created, "
             "todocategory_nr) values (:nr, :p, :u, :u, :text, :s, :lc, :lc, :none)",
             v);
    }
    // The note hangs on the client alone: its project, task and category get the empty GUID.
    THLDBParams note = THLDBParams::Texts({{"nr", Key(30)}, {"c", kClient}, {"u", kAnna}, {"none", none}});
    note.SetDateTime("d", EncodeDateTime(2024, 3, 14, 16, 0, 0));
    Exec(c,
         "insert into notes (note_nr, client_nr, project_nr, todo_nr, creator_nr, notecategory_nr, subject, "
         "contactname, date_created, lastchange) values (:nr, :c, :none, :none, :u, :none, 'Rahmenvertrag bis "
         "Jahresende verlängert', 'Jonas Lindner', :d, :d)",
         note);
    // the modules the dialog's pages belong to, switched on as the settings dialog stores them
    TSysConfiguration settings;
    // Reading first fills the object from the database, so that the write below carries those
    // settings along with the four switches changed here.
    settings.ReadConfig(true, &c);
    settings.ModuleActiveTodo = true;
    settings.ModuleActiveNotes = true;
    settings.ModuleActiveClients = true;
    settings.ModuleActiveHistory = true;
    if (!settings.WriteConfig(true, &c)) std::fprintf(stderr, "hl_gallery: the client modules were not stored\n");
    if (c.InTransaction()) c.Commit();
}

// Creating and filling the database happens once, in the initializer of the static, while the
// login after it runs at each call. Five drawn entries thus share one database and leave five
// contexts behind.
TClientPagesDemo& Demo() {
    static TClientPagesDemo* demo = [] {
        auto* d = new TClientPagesDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("clients.sqlite").toStdString();
        // Leaves before the connection is opened, with Ok still false. The static is set by then,
        // so later calls return the same failed demo and do not try again.
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        FillDemo(d->Connection);
        d->Ok = true;
        return d;
    }();
    // Anna's rights group: the client and its contacts, the projects, tasks (made, deleted, started), times, notes
    // and history of the company
    if (demo->Ok)
        demo->Contexts.push_back(HLGalleryLogIn(
            demo->Connection, kAnna,
            {hlrights::ViewClients, hlrights::EditClient, hlrights::ViewContacts, hlrights::ViewProject,
             hlrights::SeeProjectsOfCompany, hlrights::ViewTodos, hlrights::NewTodo, hlrights::DeleteTodos,
             hlrights::StartTodos, hlrights::SeeTodosOfCompany, hlrights::CreateProject, hlrights::ViewNotes,
             hlrights::SeeClientsOfCompany, hlrights::ViewTimestamps, hlrights::ViewHistory,
             hlrights::SeeTimesOfCompany, hlrights::SeeHistoryOfCompany}));
    return *demo;
}

// The dialog on the demo client as Anna, who may see the client's projects and tasks, on the page with the caption.
QWidget* ClientPage(const char* caption) {
    // This call also logs Anna in, which makes Contexts.back() below the context of this very
    // page.
    TClientPagesDemo& d = Demo();
    if (!d.Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // The fixed time lies after the latest date in the demo rows, the note of 14 March 2024, and
    // keeps the picture the same on any day.
    HLGallerySetClock(EncodeDateTime(2024, 3, 20, 12, 0, 0));
    // The hook is in place before the dialog is constructed. It is shared, so it also stays set
    // for client dialogs built afterwards.
    HLClientsHooks().ProjectsPage = HLProjectsClientPage;
    // opened as the client opener opens it, in Anna's context
    const std::shared_ptr<const THLDesktopContext>& context = d.Contexts.back();
    THLClientEditEnvironment env;
    env.Dialog.Context = context;
    env.Dialog.Connection = &d.Connection;
    env.Clients.Context = context;
    auto* form = new TfrmClientEdit(env);
    if (!form->OpenClient(kClient)) return new QLabel("Der Kunde fehlt.");
    // A caption that matches no tab leaves the current page as it is. The captions are UTF-8, as
    // "Übersicht" shows, and are converted before the comparison.
    for (int i = 0; i < form->pcMain->count(); ++i)
        if (form->pcMain->tabText(i) == QString::fromUtf8(caption)) form->pcMain->setCurrentIndex(i);
    return form;
}

// The lambdas put the work off: asking for the entries creates neither database nor window, and
// the first page drawn builds the demo.
std::vector<THLGalleryEntry> ClientPagesEntries() {
    return {{"client_edit_projects", QSize(1000, 680), [] { return ClientPage("Projekte"); }},
            {"client_edit_todos", QSize(1000, 680), [] { return ClientPage("Aufgaben"); }},
            {"client_edit_times", QSize(1000, 680), [] { return ClientPage("Zeiten"); }},
            {"client_edit_history", QSize(1000, 680), [] { return ClientPage("Historie"); }},
            {"client_edit_overview", QSize(1000, 680), [] { return ClientPage("Übersicht"); }}};
}

// Registers the function by pointer during static initialization, when nothing is drawn yet. The
// unnamed namespace keeps this object apart from the one with the same name in the client list's
// gallery.
const THLGalleryPages pages(&ClientPagesEntries);

} // namespace

} // namespace hl
