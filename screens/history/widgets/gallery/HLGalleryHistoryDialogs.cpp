// The gallery pages of the history entry dialog and the note dialog, on a fixture database at the program's level:
// an entry of the logged-in user (editable), one of a colleague (read-only without the right to edit others'
// entries), and a new note on a project with a contact person and a category.
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/history/widgets/FormHistoryEdit.h"
#include "screens/history/widgets/FormNoteEdit.h"
#include "screens/history/widgets/FormQDHLPickerTextphrase.h"
#include "screens/history/widgets/qdHLTextphrasesList.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

namespace hl {

namespace {

// The last digits tell the fixture's records apart: users 1 and 2, client 5, project 21, contact
// 31, note categories 41 and 42, history entries 61 and 62; the text phrases in FillDemo go on
// with 71 to 73. A new record needs a number of its own.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}", kBen = "{00000000-0000-4000-8000-000000000002}";
const std::string kClient = "{00000000-0000-4000-8000-000000000005}",
                  kProject = "{00000000-0000-4000-8000-000000000021}";
const std::string kContact = "{00000000-0000-4000-8000-000000000031}",
                  kCategory = "{00000000-0000-4000-8000-000000000041}",
                  kCategory2 = "{00000000-0000-4000-8000-000000000042}";
const std::string kOwn = "{00000000-0000-4000-8000-000000000061}", kOthers = "{00000000-0000-4000-8000-000000000062}";

// The state shared by the pages below: one database and one store, and a further login for each
// page that is built.
struct THistoryDialogDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in for the entry being drawn (the contexts of the entries before it kept for their windows)
    std::vector<std::shared_ptr<const THLDesktopContext>> Contexts;
    TqdMemIniFile Store;
    // Turns true only after the database is created, opened and filled; until then there is no
    // login in Contexts.
    bool Ok = false;
    // Gives the newest login. Contexts must not be empty, which is why the pages test Ok before
    // they call this or User(). The reference points into the vector and ends with the next
    // push_back, so a window has to keep its own shared pointer.
    const std::shared_ptr<const THLDesktopContext>& Context() const { return Contexts.back(); }
    // Refers into the context itself and not into the vector, so it stays good when Contexts
    // grows; this lets windows built earlier keep their user.
    const THLUserContext& User() const { return Context()->User.Context(); }
};

// A failed statement is only reported on stderr and the filling goes on, so a page may then be
// drawn with that record lacking. The number of changed rows is not used.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

// Inserts the records before those that refer to them: users and client, then the project and the
// contact of that client, then the entries and phrases.
void FillDemo(THLADConnection& c) {
    // The parameter :f is used twice, so the first name is the shortcut as well.
    for (const auto& [nr, first, last] : {std::tuple{kAnna, "Anna", "Arndt"}, std::tuple{kBen, "Ben", "Brandt"}})
        Exec(c, "insert into users (user_nr, shortcut, firstname, lastname, active) values (:nr, :f, :f, :l, 1)",
             THLDBParams::Texts({{"nr", nr}, {"f", first}, {"l", last}}));
    Exec(c, "insert into clients (client_nr, clientname, active) values (:nr, 'Berger Bau', 1)",
         THLDBParams::Texts({{"nr", kClient}}));
    // The project is its own parent: :nr fills both project_nr and parent_project_nr.
    Exec(c,
         "insert into projects (project_nr, parent_project_nr, client_nr, projectname, projectnumber, projecttype_nr) "
         "values (:nr, :nr, :client, 'Rohbau', 'P-21', :type)",
         THLDBParams::Texts({{"nr", kProject}, {"client", kClient}, {"type", std::string(HLEmptyGuid)}}));
    Exec(c,
         "insert into contacts (contact_nr, client_nr, name, firstname, salutation, description, contacttype) values "
         "(:nr, :client, 'Berger', 'Klaus', 1, 'Bauherr', 0)",
         THLDBParams::Texts({{"nr", kContact}, {"client", kClient}}));
    for (const auto& [nr, name] : {std::pair{kCategory, "Besprechung"}, std::pair{kCategory2, "Mängel"}})
        Exec(c, "insert into notecategory (notecategory_nr, categoryname) values (:nr, :name)",
             THLDBParams::Texts({{"nr", nr}, {"name", name}}));
    const struct {
        const std::string& Nr;
        const std::string& User;
        int Hour;
        const char *Text, *Location;
    } entries[] = {{kOwn, kAnna, 8, "Baustelle eingerichtet, Kran aufgestellt.\nBauzaun fehlt noch auf der Ostseite.",
                    "Ulm, Baustelle"},
                   {kOthers, kBen, 10, "Bewehrung der Bodenplatte abgenommen", ""}};
    // Each entry is created by its own user at its own time, as :user and :d each fill two
    // columns. Anna's entry lies at 08:30 and Ben's at 10:30 on 2 March 2026; the hour comes from
    // the table, the minute is fixed.
    for (const auto& e : entries) {
        THLDBParams p = THLDBParams::Texts(
            {{"nr", e.Nr}, {"user", e.User}, {"project", kProject}, {"text", e.Text}, {"location", e.Location}});
        // Texts() takes the text values only; the date is added with its field type so that it is
        // bound as a date and not as a string.
        p.Add("d", Variant::FromDateTime(EncodeDateTime(2026, 3, 2, e.Hour, 30, 0)), TFieldType::ftDateTime);
        Exec(c,
             "insert into history (history_nr, user_nr, project_nr, itemdate, text, location, creator_nr, "
             "date_created) values (:nr, :user, :project, :d, :text, :location, :user, :d)",
             p);
    }
    // The umlauts are written as UTF-8 bytes. The literal of the third phrase is split after \xBC
    // because a hex escape takes in every hex digit that follows, and the "c" of "ckruf" is one.
    const struct {
        const char *Nr, *Text, *Shortcut;
        int Group, Global;
    } phrases[] = {
        {"{00000000-0000-4000-8000-000000000071}", "Baustelle besichtigt, keine M\xC3\xA4ngel festgestellt.", "bes", 2,
         0},
        {"{00000000-0000-4000-8000-000000000072}", "Abnahme mit dem Bauherrn vereinbart.", "abn", 2, 1},
        {"{00000000-0000-4000-8000-000000000073}",
         "R\xC3\xBC"
         "ckruf beim Kunden erbeten.",
         "", 2, 0},
    };
    // The phrases share group 2 and Anna as creator and differ in what the pages are to show: with
    // shortcut, with shortcut and global, and without a shortcut. Group and flag are bound as
    // integers, apart from the texts.
    for (const auto& t : phrases) {
        THLDBParams p = THLDBParams::Texts({{"nr", t.Nr}, {"text", t.Text}, {"shortcut", t.Shortcut}, {"me", kAnna}});
        p.Add("group", Variant(t.Group));
        p.Add("global", Variant(t.Global));
        Exec(c,
             "insert into textphrases (textphrase_nr, textphrase, shortcut, groupid, isglobal, active, creator_nr) "
             "values (:nr, :text, :shortcut, :group, :global, 1, :me)",
             p);
    }
}

// Creates the database on the first call only, while the login at the end is repeated on each
// call, so a page gets a context of its own. If the creation failed, the same demo with Ok false
// comes back every time and the pages show their label.
THistoryDialogDemo& Demo() {
    static THistoryDialogDemo* demo = [] {
        auto* d = new THistoryDialogDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("history.sqlite").toStdString();
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        // Set before Open, since it governs what happens after connecting.
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        FillDemo(d->Connection);
        d->Ok = true;
        return d;
    }();
    // Anna's rights group: her history entries and notes, the text phrases, the note categories, reminders and
    // contact persons
    if (demo->Ok)
        demo->Contexts.push_back(HLGalleryLogIn(
            demo->Connection, kAnna,
            {hlrights::NewHistory, hlrights::EditHistory, hlrights::ViewHistory, hlrights::NewTextphrase,
             hlrights::EditTextphrase, hlrights::DeleteTextphrase, hlrights::ViewTextphrases, hlrights::ViewNotes,
             hlrights::NewNote, hlrights::NewReminder, hlrights::EditNoteCategory, hlrights::NewContact}));
    return *demo;
}

// Shows the entry with the given number; whether it can be edited follows from its owner and
// Anna's rights, not from anything set here.
QWidget* HistoryEdit(const std::string& nr) {
    THistoryDialogDemo& d = Demo();
    if (!d.Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // The clock is a function that returns noon of the fixture's day, so the page looks the same
    // on every run.
    auto* form = new TFrmHistoryEdit(
        nullptr, d.Connection, d.User(), d.Context(), [] { return EncodeDateTime(2026, 3, 2, 12, 0, 0); }, &d.Store);
    THLHistoryEditArgs args;
    args.History_Nr = nr;
    if (!form->Open(args)) return new QLabel("Der Eintrag fehlt.");
    return form;
}

// Presets project, subject and contact. The contact belongs to client 5, the client of project 21,
// so the presets fit together.
QWidget* NoteEdit() {
    THistoryDialogDemo& d = Demo();
    if (!d.Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    auto* form = new TfrmNoteEdit(nullptr, d.Connection, d.User(), d.Context(),
                                  [] { return EncodeDateTime(2026, 3, 2, 14, 0, 0); });
    THLNoteEditArgs args;
    args.AddForObject = hlobjProject;
    args.Project_Nr = kProject;
    args.Subject = "Baubesprechung vor Ort";
    args.Contact_Nr = kContact;
    form->Open(args);
    return form;
}

QWidget* TextphrasePicker() {
    THistoryDialogDemo& d = Demo();
    if (!d.Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // The environment takes plain addresses. They stay good because the demo is never deleted and
    // its Contexts keep each login, even when later pages add theirs.
    auto* form = new TFrmQDHLPickerTextphrase(
        nullptr, THLTextphrasePickerEnv{&d.Connection, &d.User(), &d.Store, "/usr/bin/horalog", {}});
    form->AllowNew = true;
    form->Open(hltpHistory, std::string());
    return form;
}

// Reads its rows from the fixture database. Context, store and filter are set before Initialize
// and Read, so the first read already runs as Anna and over the phrases of all groups.
QWidget* TextphrasesList() {
    THistoryDialogDemo& d = Demo();
    if (!d.Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    auto* list = new TqdHLTextphrasesList(d.User(), d.Connection);
    list->Context = d.Context(); // as the demo's user
    list->Core().Store = &d.Store;
    list->Core().Toolbars.MainCaptions = true;
    list->Definition().Filter.FilterGroupId = kHLTextphraseAllGroups;
    list->Tree().Initialize(0);
    list->Read();
    return list;
}

// The first two pages use the same dialog and differ only in the entry: kOwn belongs to Anna,
// kOthers to Ben.
std::vector<THLGalleryEntry> HistoryDialogEntries() {
    return {{"dialog_history_edit", QSize(560, 460), [] { return HistoryEdit(kOwn); }},
            {"dialog_history_readonly", QSize(560, 460), [] { return HistoryEdit(kOthers); }},
            {"dialog_note_edit", QSize(600, 540), [] { return NoteEdit(); }},
            {"dialog_textphrase_picker", QSize(640, 480), [] { return TextphrasePicker(); }},
            {"list_textphrases", QSize(760, 300), [] { return TextphrasesList(); }}};
}

// Another gallery source uses the name pages too; the unnamed namespace keeps the two objects
// apart.
const THLGalleryPages pages(&HistoryDialogEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
