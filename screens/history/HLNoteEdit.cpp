/*
 * Keeps one note in three forms: the record in fNote, the public values that the controls edit,
 * and fRead, the state that changes are measured against. Open and NewData fill the record and
 * Display copies it into the values; Values builds a record back from them for Changed and Save.
 * fAddFor decides which project and task links are shown and written back. Open has to come first,
 * as it sets fAddFor and the record that the panel checks and Values start from.
 */
#include "screens/history/HLNoteEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"

#include <cmath>

namespace hl {

namespace {

// A GUID that is neither empty nor the empty identifier.
bool Given(const std::string& nr) {
    return !nr.empty() && !HLCheckGuidEmpty(nr);
}

// A text of nothing but spaces, tabs and line breaks gives an empty result; inner blanks stay, so
// " a b " (first 1, last 3) becomes "a b".
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Used as the client when a note has none, and as the one category the category list leaves out.
constexpr char kNone[] = "{11111111-1111-1111-1111-111111111111}";

} // namespace

// The connection and the user are kept as references, so both must outlive the presenter. fNote is
// built from fRequest and therefore has to stay declared after it in the class.
THLNoteEditPresenter::THLNoteEditPresenter(THLADConnection& connection, const THLUserContext& user,
                                           std::function<TDateTime()> now, THLNoteModules modules)
    : fConnection(connection), fUser(user), fNow(std::move(now)), fModules(modules), fRequest(user, connection),
      fNote(fRequest) {}

bool THLNoteEditPresenter::MayOpen(const THLUserContext& user) {
    return HLUserHasRightByRules(user, hlrights::ViewNotes);
}

void THLNoteEditPresenter::FillNew(const std::string& nr, TDateTime when, const std::string& subject,
                                   const std::string& contact) {
    // The links are taken from the public values, so Open sets those before it calls this; from
    // NewData they are whatever the controls hold at that moment.
    THLNoteData& n = fNote.fields;
    const std::string client = Client_Nr, project = Project_Nr, todo = Todo_Nr;
    n = THLNoteData();
    n.note_nr = nr;
    n.client_nr = client;
    // A link outside the dialog's kind stays as the reset left it: a note opened for a client gets
    // neither project nor task.
    if (fAddFor == hlobjAll || fAddFor == hlobjProject || fAddFor == hlobjTodo) n.project_nr = project;
    if (fAddFor == hlobjAll || fAddFor == hlobjTodo) n.todo_nr = todo;
    n.datecreated = when;
    n.subject = subject;
    n.creator_nr = fUser.UserNr;
    n.contactname = contact;
    fRead = n;
    // fRead now equals the record, so without this flag an untouched new note would count as
    // unchanged and OkEnabled would refuse it.
    fNew = true;
}

bool THLNoteEditPresenter::Open(THLNoteEditArgs& args) {
    fAddFor = args.AddForObject;
    if (!args.Note_Nr.empty()) {
        // Any result but 0 is a failure; the return comes before Display, so the public values
        // keep what they held.
        if (fNote.ReadFromDB(args.Note_Nr) != 0) return false;
        fRead = fNote.fields;
        fNew = false;
    } else {
        // Written back into args so that the caller learns the number of the new note.
        args.Note_Nr = CreateGUIDString();
        Client_Nr = args.Client_Nr;
        Project_Nr = args.Project_Nr;
        Todo_Nr = args.Todo_Nr;
        FillNew(args.Note_Nr, args.Date == 0 ? fNow() : args.Date, args.Subject,
                args.Contact_Nr.empty()
                    ? std::string()
                    : HLGetContactnameExt(args.Contact_Nr, false, false, false, false, &fConnection));
    }
    Display();
    return true;
}

void THLNoteEditPresenter::Display() {
    THLNoteData& n = fNote.fields;
    // The task overrules the client and project in the record, while a project only fills in a
    // missing client. The links go into the record but not into fRead, so one that differs from
    // what was read makes Changed answer true.
    if (fAddFor == hlobjTodo && Given(n.todo_nr)) {
        n.client_nr = HLGetClientNrFromTodo(n.todo_nr, &fConnection);
        n.project_nr = HLGetProjectNrFromTodo(n.todo_nr, &fConnection);
    } else if (fAddFor == hlobjProject && Given(n.project_nr) && !Given(n.client_nr)) {
        n.client_nr = HLGetClientNrFromProject(n.project_nr, &fConnection);
    }
    Client_Nr = n.client_nr;
    // A link blanked here is not lost: Values leaves the record's project or task alone for the
    // same kinds, so saving keeps it.
    Project_Nr = fAddFor == hlobjClient ? std::string() : n.project_nr;
    Todo_Nr = fAddFor == hlobjAll || fAddFor == hlobjTodo ? n.todo_nr : std::string();
    Subject = n.subject;
    Text = n.Text;
    Contactname = n.contactname;
    Notecategory_Nr = n.notecategory_nr;
    // The whole part is the day and the fraction the time: 45000.75 splits into 45000 and 0.75,
    // which is 18:00. Values adds the two again.
    Date = std::trunc(n.datecreated);
    Time = n.datecreated - Date;
}

void THLNoteEditPresenter::ProjectChosen() {
    if (Given(Project_Nr) && !Given(Client_Nr)) Client_Nr = HLGetClientNrFromProject(Project_Nr, &fConnection);
}

void THLNoteEditPresenter::TodoChosen() {
    if (!Given(Todo_Nr)) return;
    // Replaces a client and project already chosen, unlike ProjectChosen, which respects an
    // existing client.
    Client_Nr = HLGetClientNrFromTodo(Todo_Nr, &fConnection);
    Project_Nr = HLGetProjectNrFromTodo(Todo_Nr, &fConnection);
}

std::string THLNoteEditPresenter::ContactClient_Nr() const {
    // The client chosen directly wins, then the project's, then the task's. The last return gives
    // ContactsSQL a value to bind even when nothing is chosen.
    if (Given(Client_Nr)) return Client_Nr;
    if (Given(Project_Nr)) return HLGetClientNrFromProject(Project_Nr, &fConnection);
    if (Given(Todo_Nr)) return HLGetClientNrFromTodo(Todo_Nr, &fConnection);
    return kNone;
}

THLListSQL THLNoteEditPresenter::ContactsSQL() const {
    THLListSQL sql;
    sql.SQL = "select contacttype as icon,description, name,firstname,contact_nr,salutation,title,contacttype from "
              "contacts where client_nr = :client and storniert is null order by contacttype,name,firstname";
    sql.Params.Add("client", Variant(ContactClient_Nr()));
    return sql;
}

THLListSQL THLNoteEditPresenter::CategoriesSQL() {
    THLListSQL sql;
    sql.SQL = "select categoryname,notecategory_nr from notecategory where storniert is null and notecategory_nr <> "
              ":builtin order by categoryname";
    sql.Params.Add("builtin", Variant(std::string(kNone)));
    return sql;
}

bool THLNoteEditPresenter::ClientPanelVisible() const {
    // The panels go by the record and not by the controls' values, so a newly chosen link affects
    // them only after Save or NewData. AddContactVisible and PrintEnabled use the current values
    // instead.
    return fModules.Clients && (fAddFor == hlobjAll || fAddFor == hlobjClient) && Given(Record().client_nr) &&
           !Given(Record().project_nr);
}

bool THLNoteEditPresenter::ProjectPanelVisible() const {
    return (fAddFor == hlobjAll || fAddFor == hlobjProject) && Given(Record().project_nr);
}

bool THLNoteEditPresenter::TodoPanelVisible() const {
    return HLUserHasRightByRules(fUser, hlrights::ViewTodos) && fModules.Todos &&
           (fAddFor == hlobjAll || fAddFor == hlobjTodo) && Given(Record().todo_nr);
}

bool THLNoteEditPresenter::AddTextphraseVisible() const {
    return HLUserHasRightByRules(fUser, hlrights::NewTextphrase);
}

bool THLNoteEditPresenter::ReminderVisible() const {
    return fModules.Reminders && HLUserHasRightByRules(fUser, hlrights::NewReminder);
}

bool THLNoteEditPresenter::SaveAndNewVisible() const {
    return HLUserHasRightByRules(fUser, hlrights::NewNote);
}

bool THLNoteEditPresenter::AddContactVisible() const {
    return (HLUserHasRightByRules(fUser, hlrights::EditContact) ||
            HLUserHasRightByRules(fUser, hlrights::NewContact)) &&
           fModules.Clients && Given(Client_Nr);
}

bool THLNoteEditPresenter::PrintEnabled() const {
    return !Trimmed(Subject).empty() && (Given(Client_Nr) || Given(Project_Nr) || Given(Todo_Nr));
}

THLNoteData THLNoteEditPresenter::Values() const {
    // Starting from the record preserves the fields without a control, such as the note's number
    // and its creator.
    THLNoteData n = fNote.fields;
    n.client_nr = Client_Nr;
    n.subject = Subject;
    n.datecreated = Date + Time;
    n.contactname = Contactname;
    n.notecategory_nr = Notecategory_Nr;
    if (fAddFor == hlobjAll || fAddFor == hlobjProject || fAddFor == hlobjTodo) n.project_nr = Project_Nr;
    if (fAddFor == hlobjAll || fAddFor == hlobjTodo) n.todo_nr = Todo_Nr;
    n.Text = Text;
    return n;
}

bool THLNoteEditPresenter::Changed() const {
    const THLNoteData n = Values();
    // the write stores a missing reference as the empty identifier
    const auto other = [](const std::string& a, const std::string& b) { return (Given(a) || Given(b)) && a != b; };
    return fNew || other(n.client_nr, fRead.client_nr) || other(n.project_nr, fRead.project_nr) ||
           other(n.todo_nr, fRead.todo_nr) || other(n.notecategory_nr, fRead.notecategory_nr) ||
           n.subject != fRead.subject || n.contactname != fRead.contactname || n.Text != fRead.Text ||
           std::abs(n.datecreated - fRead.datecreated) > 0.5 / 86400;
}

bool THLNoteEditPresenter::Save() {
    if (!OkEnabled()) return false;
    const THLNoteData before = fNote.fields;
    // WriteToDB takes its data from fNote, so the entered values must be in the record before the
    // call.
    fNote.fields = Values();
    if (fNote.WriteToDB(true) != 0) {
        fNote.fields = before; // the dialog keeps the entered values
        return false;
    }
    // From here Changed compares with the saved state, so OkEnabled is false until the next edit.
    fRead = fNote.fields;
    fNew = false;
    return true;
}

void THLNoteEditPresenter::NewData() {
    // Date holds the day alone, so the next note starts with time 0. Text and category are emptied
    // by the reset in FillNew; fAddFor stays as Open set it.
    FillNew(CreateGUIDString(), Date, std::string(), std::string());
    Display();
}

} // namespace hl
