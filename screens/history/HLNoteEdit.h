#pragma once
// The note dialog without widgets: who may open it, a loaded or new note for a client, project or task, the links a
// task or project note takes from its task or project, which panels and buttons show, when saving and printing are
// allowed, the contacts offered and the save and the save-and-new. The clock is injected. Plain C++.
#include "core/HLIncludesEnums.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsNotes.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// What the caller hands the dialog (in and out: the number of a new note).
struct THLNoteEditArgs {
    TqdHLTreeNotesObject AddForObject = hlobjAll;
    std::string Note_Nr; // empty: a new note, which receives a new number
    std::string Client_Nr, Project_Nr, Todo_Nr;
    TDateTime Date = 0; // 0: now
    std::string Subject;
    std::string Contact_Nr; // its name becomes the conversation partner of a new note
};

struct THLNoteModules {
    bool Clients = true, Todos = true, Reminders = true;
};

class THLNoteEditPresenter {
public:
    THLNoteEditPresenter(THLADConnection& connection, const THLUserContext& user, std::function<TDateTime()> now,
                         THLNoteModules modules = {});

    // The right to see notes.
    static bool MayOpen(const THLUserContext& user);
    // Loads the note (false when it cannot be read) or fills a new one, then shows it in the values below: a task
    // note takes its task's client and project, a project note without a client its project's client.
    bool Open(THLNoteEditArgs& args);

    // --- the controls' values -------------------------------------------------------------------------------
    std::string Client_Nr, Project_Nr, Todo_Nr, Subject, Contactname, Notecategory_Nr, Text;
    TDateTime Date = 0, Time = 0; // the day and the time of day

    // A chosen project brings its client when none is chosen; a chosen task its client and project.
    void ProjectChosen();
    void TodoChosen();
    // The client whose contacts are offered (the project's or the task's without one; none: the empty one) and
    // their query.
    std::string ContactClient_Nr() const;
    THLListSQL ContactsSQL() const;
    // The categories offered (not deleted, the built-in one left out), by name.
    static THLListSQL CategoriesSQL();

    // Panels and buttons.
    bool ClientPanelVisible() const;
    bool ProjectPanelVisible() const;
    bool TodoPanelVisible() const;
    bool AddTextphraseVisible() const;
    bool ReminderVisible() const;
    bool SaveAndNewVisible() const;
    bool AddContactVisible() const;

    // A trimmed subject and a client, project or task.
    bool PrintEnabled() const;
    bool Changed() const;
    bool OkEnabled() const { return PrintEnabled() && Changed(); }
    std::string CancelCaption() const { return Changed() ? "Abbruch" : "Schließen"; }

    // Writes the note; false (and nothing written) when saving is not allowed or the write fails.
    bool Save();
    // After a save: a new note of the chosen client, project and task on the chosen day, without subject and
    // contact.
    void NewData();
    const THLNoteData& Record() const { return fNote.fields; }
    TqdHLTreeNotesObject AddForObject() const { return fAddFor; }

private:
    void FillNew(const std::string& nr, TDateTime when, const std::string& subject, const std::string& contact);
    void Display();
    THLNoteData Values() const;

    THLADConnection& fConnection;
    const THLUserContext& fUser;
    std::function<TDateTime()> fNow;
    THLNoteModules fModules;
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectNoteDB fNote;
    THLNoteData fRead; // as read or last saved
    TqdHLTreeNotesObject fAddFor = hlobjAll;
    bool fNew = false;
};

} // namespace hl
