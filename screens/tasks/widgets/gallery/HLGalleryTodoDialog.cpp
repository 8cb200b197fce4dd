// The gallery pages of the task dialog, on a fixture database at the program's level: a client with a project,
// two users, two categories, a task package, an open task with its text, two notes, two attachments and a reminder
// of its due date, a done task and a template.
#include "core/HLFuncsPassword.h"
#include "core/datefuncCalendar.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/tasks/widgets/FormQDHLPickerTodoTemplate.h"
#include "screens/tasks/widgets/FormTodoEdit.h"
#include "screens/tasks/widgets/HLTodoDialogPages.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace hl {

namespace {

// Fixed record numbers let the fixture's rows refer to each other and the gallery entries open a
// particular record by its constant.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}", kBert = "{00000000-0000-4000-8000-000000000002}";
const std::string kClient = "{00000000-0000-4000-8000-000000000005}";
const std::string kRoof = "{00000000-0000-4000-8000-000000000022}";
const std::string kCatPlan = "{00000000-0000-4000-8000-000000000031}",
                  kCatBuild = "{00000000-0000-4000-8000-000000000032}";
const std::string kGroup = "{00000000-0000-4000-8000-000000000041}";
const std::string kOpenTask = "{00000000-0000-4000-8000-000000000051}",
                  kDoneTask = "{00000000-0000-4000-8000-000000000052}",
                  kTemplate = "{00000000-0000-4000-8000-000000000053}",
                  kTemplate2 = "{00000000-0000-4000-8000-000000000054}";

struct TTodoDialogDemo {
    // Holds the database file, so it has to exist for as long as the connection is open.
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in for the entry being drawn (the contexts of the entries before it kept for their windows)
    std::vector<std::shared_ptr<const THLDesktopContext>> Contexts;
    // Stays false if the database could not be created. The entries test it and show a label
    // instead of a form.
    bool Ok = false;
};

// A failed statement is reported on the error output and the filling goes on, so a page can come
// up with records missing.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

// Inserts the records others refer to first: users, client, project, categories and group, then
// the tasks, and after them the notes, documents and reminder that carry a task's number.
void FillDemo(THLADConnection& c) {
    // The first name is bound once as :f and fills both the shortcut and the first name.
    for (const auto& [nr, first, last] : {std::tuple{kAnna, "Anna", "Berger"}, std::tuple{kBert, "Bert", "Krämer"}})
        Exec(c, "insert into users (user_nr, shortcut, firstname, lastname, active) values (:nr, :f, :f, :l, 1)",
             THLDBParams::Texts({{"nr", nr}, {"f", first}, {"l", last}}));
    Exec(c, "insert into clients (client_nr, clientname) values (:nr, 'Familie Lindner')",
         THLDBParams::Texts({{"nr", kClient}}));
    // The same :nr goes into the project's own number and its parent's, which makes "Dachstuhl"
    // its own parent and therefore a main project.
    Exec(c,
         "insert into projects (project_nr, parent_project_nr, projectname, projectnumber, client_nr, state) values "
         "(:nr, :nr, 'Dachstuhl', '2024-07', :c, 0)",
         THLDBParams::Texts({{"nr", kRoof}, {"c", kClient}}));
    for (const auto& [nr, name] : {std::pair{kCatPlan, "Planung"}, std::pair{kCatBuild, "Ausführung"}})
        Exec(c, "insert into todocategory (todocategory_nr, categoryname, active, color) values (:nr, :n, 1, 3381759)",
             THLDBParams::Texts({{"nr", nr}, {"n", name}}));
    Exec(c, "insert into todogroups (todogroup_nr, groupname) values (:nr, 'Dach 2024')",
         THLDBParams::Texts({{"nr", kGroup}}));
    // The open and the done task have numbers and dates. The two templates have Template set to 1,
    // the number 0, and zeros in place of the dates.
    const struct {
        std::string Nr;
        const char* Subject;
        const char* Text;
        int Number, State, Progress, Template;
        TDateTime Start, Due, Done;
    } tasks[] = {
        {kOpenTask, "Sparren bestellen",
         "Bitte beim Holzhandel anfragen:\n- 24 Sparren 8/18, 6 m\n- Liefrung bis Ende März", 17, 2, 40, 0,
         EncodeDateTime(2024, 3, 18, 8, 0, 0), EncodeDateTime(2024, 3, 22, 16, 0, 0), 0},
        {kDoneTask, "Dachstuhl aufmessen", "Aufmaß liegt im Projektordner.", 12, 6, 100, 0,
         EncodeDateTime(2024, 3, 4, 8, 0, 0), EncodeDateTime(2024, 3, 8, 12, 0, 0),
         EncodeDateTime(2024, 3, 7, 15, 30, 0)},
        {kTemplate, "Abnahme vorbereiten", "Protokoll, Fotos, Mängelliste.", 0, 0, 0, 1, 0, 0, 0},
        {kTemplate2, "Gerüst bestellen", "Gerüstbauer anrufen, Termin bestätigen.", 0, 0, 0, 1, 0, 0, 0},
    };
    for (const auto& t : tasks) {
        // Template decides two links. The open task gets the project kRoof and an empty group; a
        // template gets the empty project and the group kGroup.
        THLDBParams v = THLDBParams::Texts({{"nr", t.Nr},
                                            {"p", t.Template ? std::string(HLEmptyGuid) : kRoof},
                                            {"u", kAnna},
                                            {"cr", kBert},
                                            {"cat", kCatBuild},
                                            {"g", t.Template ? kGroup : std::string(HLEmptyGuid)},
                                            {"s", t.Subject},
                                            {"t", t.Text}});
        // Texts takes only text values, so numbers and dates are added one by one with their own
        // types.
        v.Add("n", Variant(t.Number));
        v.Add("st", Variant(t.State));
        v.Add("pr", Variant(t.Progress));
        v.Add("tpl", Variant(t.Template));
        v.SetDateTime("start", t.Start);
        v.SetDateTime("due", t.Due);
        v.SetDateTime("done", t.Done);
        // Creation and last change are the same for all tasks, 1 and 12 March 2024. Both lie
        // before the moment the gallery's clock is set to, 20 March at noon.
        v.SetDateTime("created", EncodeDateTime(2024, 3, 1, 9, 15, 0));
        v.SetDateTime("lc", EncodeDateTime(2024, 3, 12, 9, 0, 0));
        // The same :lc fills the last change and the read date, so the two are equal. The estimate
        // of 240 minutes, four hours, is the same for every task, as are the text format and the
        // priority.
        Exec(
            c,
            "insert into todo (todo_nr, project_nr, user_nr, creator_nr, todocategory_nr, todogroup_nr, text, "
            "comment, todonumber, taskstate, progress, istemplate, tobedonefrom, tobedonetill, donedate, date_created, "
            "minutesestimated, textformat, priority, lastchange, readdate) values (:nr, :p, :u, :cr, :cat, :g, :s, "
            ":t, :n, :st, :pr, :tpl, :start, :due, :done, :created, 240, 2, 3, :lc, :lc)",
            v);
    }
    // the open task's notes, attachments and due-date reminder
    const struct {
        // These are plain pointers. For User they point into kAnna and kBert, which live as long
        // as the program; a temporary string here would leave them dangling.
        const char *Nr, *User, *Subject, *Text;
        TDateTime Created;
    } notes[] = {
        {"{00000000-0000-4000-8000-000000000061}", kAnna.c_str(), "Holzhandel angerufen", "Angebot kommt bis Freitag",
         EncodeDateTime(2024, 3, 18, 10, 5, 0)},
        {"{00000000-0000-4000-8000-000000000062}", kBert.c_str(), "Statik geklärt", "Sparren 8/18 reichen aus",
         EncodeDateTime(2024, 3, 19, 14, 30, 0)},
    };
    // Each note carries the task and also the task's project and client. These must agree with the
    // project's own row, where kRoof belongs to kClient.
    for (const auto& n : notes) {
        THLDBParams v = THLDBParams::Texts({{"nr", n.Nr},
                                            {"c", kClient},
                                            {"p", kRoof},
                                            {"t", kOpenTask},
                                            {"u", n.User},
                                            {"s", n.Subject},
                                            {"x", n.Text}});
        v.SetDateTime("d", n.Created);
        Exec(c,
             "insert into notes (note_nr, client_nr, project_nr, todo_nr, creator_nr, subject, text, date_created) "
             "values (:nr, :c, :p, :t, :u, :s, :x, :d)",
             v);
    }
    const struct {
        // Nr is the document's own number, and Link is that of the row tying it to the task.
        const char *Nr, *Link, *Title, *File;
        int Number;
    } documents[] = {
        {"{00000000-0000-4000-8000-000000000071}", "{00000000-0000-4000-8000-000000000073}", "Angebot Holzhandel",
         "/srv/ablage/angebot-holz.pdf", 3},
        {"{00000000-0000-4000-8000-000000000072}", "{00000000-0000-4000-8000-000000000074}", "Aufmaß Dachstuhl",
         "/srv/ablage/aufmass.xlsx", 4},
    };
    for (const auto& d : documents) {
        THLDBParams v = THLDBParams::Texts({{"nr", d.Nr},
                                            {"link", d.Link},
                                            {"title", d.Title},
                                            {"file", d.File},
                                            {"me", kAnna},
                                            {"c", kClient},
                                            {"p", kRoof},
                                            {"t", kOpenTask}});
        v.Add("n", Variant(d.Number));
        v.SetDateTime("d", EncodeDateTime(2024, 3, 15, 9, 0, 0));
        // One parameter set serves both inserts. This one writes the document itself; the next
        // uses :link and the same :nr to attach it to the task, its project and its client.
        Exec(c,
             "insert into documents (document_nr, title, filename, type, state, documentnumber, creator_nr, "
             "date_created, lastchange) values (:nr, :title, :file, 3, 1, :n, :me, :d, :d)",
             v);
        Exec(c,
             "insert into documentprojects (documentproject_nr, document_nr, client_nr, project_nr, todo_nr) values "
             "(:link, :nr, :c, :p, :t)",
             v);
    }
    // The reminder's text repeats the number, subject and project of the open task as a literal,
    // so a change to the task's row has to be made here too.
    THLDBParams r = THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-000000000075}"},
                                        {"t", kOpenTask},
                                        {"u", kAnna},
                                        {"x", "[17] Sparren bestellen (Dachstuhl)"}});
    // The same moment as the open task's due date, 22 March at 16:00, written a second time. The
    // two have to be changed together.
    r.SetDateTime("due", EncodeDateTime(2024, 3, 22, 16, 0, 0));
    // The lead time is stored as a date value made from 60 minutes, which counts back from 16:00
    // to 15:00.
    r.SetDateTime("lead", MinutesToDateTime(60));
    Exec(c,
         "insert into reminders (reminder_nr, tablename, object_nr, id, user_nr, date_due, leadtime, objecttext) "
         "values (:nr, 'todo', :t, 2, :u, :due, :lead, :x)",
         r);
    // The counters are columns of the task and are written by hand here. They must match the two
    // notes and two documents inserted above, so a further note needs a higher number.
    Exec(c, "update todo set notecount = 2, attachmentcount = 2 where todo_nr = :t",
         THLDBParams::Texts({{"t", kOpenTask}}));
    // both work on the roof: the projects' assignments are on (the database's settings), so a saved task of theirs
    // asks for none
    for (const auto& [nr, user] : {std::pair{"{00000000-0000-4000-8000-000000000081}", kAnna},
                                   std::pair{"{00000000-0000-4000-8000-000000000082}", kBert}})
        Exec(c,
             "insert into userprojects (userproject_nr, user_nr, project_nr, menuitem, minutesneeded, progress, "
             "submenu) values (:nr, :u, :p, 1, 0, 0, 0)",
             THLDBParams::Texts({{"nr", nr}, {"u", user}, {"p", kRoof}}));
    // Commits only when a transaction is open; without one there is nothing to finish.
    if (c.InTransaction()) c.Commit();
}

// Creates the fixture at the first call and logs Anna in again at every call. A task page calls it
// twice, once to test Ok and once through DemoEnv, and works with the newer context.
TTodoDialogDemo& Demo() {
    // The initialiser of the static runs once. If it fails, the object with Ok false is kept and
    // the creation is not tried again.
    static TTodoDialogDemo* demo = [] {
        auto* d = new TTodoDialogDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("tasks.sqlite").toStdString();
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        // Both settings come before Open, which connects with them.
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        FillDemo(d->Connection);
        // Set after the filling, but it only tells that the database was created and this point
        // reached, as Exec does not pass on the failure of a single insert.
        d->Ok = true;
        return d;
    }();
    if (demo->Ok) {
        // Anna's rights group holds every right: the lists of other areas on the pages ask hers
        std::vector<std::string> rights;
        // Copies the number of each named right into the list for the login.
        for (const THLNamedRight& right : HLNamedRights) rights.emplace_back(right.RightNr);
        demo->Contexts.push_back(HLGalleryLogIn(demo->Connection, kAnna, rights));
    }
    return *demo;
}

// The dialog works as Anna, who holds every right.
THLTodoDialogEnv DemoEnv() {
    TTodoDialogDemo& d = Demo();
    THLTodoDialogEnv env;
    // There is a last context only if the fixture could be created, so callers test Demo().Ok
    // before they ask for an environment.
    env.Context = d.Contexts.back();
    // The pointer stays valid because the demo object is never deleted.
    env.Connection = &d.Connection;
    return env;
}

// Opens a task of the fixture on one page of its dialog: 0 is the text, 1 the notes, 2 the
// attachments and 4 the user fields. On failure the result is a label, so callers that need the
// form have to cast and test it.
QWidget* Task(const std::string& nr, int page) {
    if (!Demo().Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // The clock is fixed before the form is created, so the page does not depend on the day it is
    // drawn. The open task runs from 18 to 22 March and is under way on the 20th.
    HLGallerySetClock(EncodeDateTime(2024, 3, 20, 12, 0, 0));
    auto* form = new TfrmTodoEdit(nullptr, DemoEnv());
    if (!form->OpenTask(nr, false)) return new QLabel("Die Aufgabe fehlt.");
    form->pc->setCurrentIndex(page);
    form->setModal(true);
    return form;
}

// The client line under the subject, switched on in the labels' menu.
QWidget* TaskWithClientFilter() {
    QWidget* page = Task(kOpenTask, 0);
    // If Task returned a label the cast gives null, and the label is shown as it is.
    if (auto* form = qobject_cast<TfrmTodoEdit*>(page)) form->miClientfilter->trigger();
    return page;
}

// The attachments page with the documents' preview panel switched on by the list's "Vorschau" button.
QWidget* TaskAttachmentsWithPreview() {
    QWidget* page = Task(kOpenTask, 2);
    auto* form = qobject_cast<TfrmTodoEdit*>(page);
    if (!form || !form->DocumentsPage()) return page;
    // Task has already switched to the attachments page. The button is found by its caption among
    // all toolbars below the list; if the caption changes, nothing is triggered and the page is
    // drawn without the panel.
    for (QToolBar* bar : form->DocumentsPage()->List()->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->text() == "Vorschau") action->trigger();
    return page;
}

// The text formatted ("Formatierung"): the editor's toolbar and, switched on in the pages' menu, its ruler.
QWidget* TaskRichText() {
    QWidget* page = Task(kOpenTask, 0);
    auto* form = qobject_cast<TfrmTodoEdit*>(page);
    if (!form) return page;
    // Switches to formatted text before the RTF is set, so that the editor takes it as such.
    form->cbTextformat->setCurrentIndex(1);
    // In this RTF \'fc is the ü of "prüfen" and \fs20 counts half points, which gives 10 point.
    // The text has bold, italic and a bulleted line, so the page shows several kinds of formatting
    // at once.
    form->Editor().SetText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Dachstuhl {\\b vor Ort} pr\\'fcfen:\\par "
                           "{\\pntext\\'b7\\tab}Sparren und Pfetten\\par {\\i Lattung} erneuern\\par}");
    // Triggering toggles the menu item, so a ruler that is already on would be switched off
    // without the test.
    if (!form->miShowRuler->isChecked()) form->miShowRuler->trigger();
    return page;
}

// Opens the dialog for a task that has no row in the fixture. The clock is fixed first, as in
// Task, so that dates taken from it stay the same.
QWidget* NewTask() {
    if (!Demo().Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    HLGallerySetClock(EncodeDateTime(2024, 3, 20, 12, 0, 0));
    auto* form = new TfrmTodoEdit(nullptr, DemoEnv());
    // None of the fixture's tasks has this number, so the new task does not collide with one of
    // them.
    std::string nr = "{00000000-0000-4000-8000-000000000059}";
    THLTodoNewTask presets;
    // Project and client belong together in the fixture. The category is the other one than the
    // stored tasks have.
    presets.Project_Nr = kRoof;
    presets.Client_Nr = kClient;
    presets.Todocategory_Nr = kCatPlan;
    form->OpenNew(nr, presets);
    form->setModal(true);
    return form;
}

QWidget* TemplatePicker() {
    if (!Demo().Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    auto* form = new TFrmQDHLPickerTodoTemplate(nullptr, DemoEnv());
    // The picker's fields are filled before Open, so that it starts from them. kTemplate is one of
    // the two templates the fixture puts into kGroup, so there is a group to select as well.
    form->Picker.mytodo_nr = kTemplate;
    form->Picker.myproject_nr = kRoof;
    form->Picker.myCanSelectTodoGroups = true;
    form->Open();
    form->setModal(true);
    return form;
}

// Each entry joins a name and a size with a function that builds the page. Nothing is built here:
// the database comes into being when the first of these functions runs. The lambdas only bind the
// arguments of Task.
std::vector<THLGalleryEntry> TodoDialogEntries() {
    return {
        {"dialog_task_text", QSize(875, 600), [] { return Task(kOpenTask, 0); }},
        {"dialog_task_richtext", QSize(875, 600), TaskRichText},
        {"dialog_task_notes", QSize(875, 600), [] { return Task(kOpenTask, 1); }},
        {"dialog_task_attachments", QSize(875, 600), [] { return Task(kOpenTask, 2); }},
        {"dialog_task_attachments_preview", QSize(875, 600), TaskAttachmentsWithPreview},
        {"dialog_task_userfields", QSize(875, 600), [] { return Task(kOpenTask, 4); }},
        {"dialog_task_clientfilter", QSize(875, 600), TaskWithClientFilter},
        {"dialog_task_done_locked", QSize(875, 600), [] { return Task(kDoneTask, 0); }},
        {"dialog_task_template", QSize(875, 600), [] { return Task(kTemplate, 0); }},
        {"dialog_task_new", QSize(875, 600), NewTask},
        {"picker_task_templates", QSize(720, 520), TemplatePicker},
    };
}

// Hands over the function and not its result, so the list can be made when it is wanted. The
// object is constructed during static initialisation, after the string constants above because it
// stands below them in the same file.
const THLGalleryPages pages(&TodoDialogEntries);

} // namespace

} // namespace hl
