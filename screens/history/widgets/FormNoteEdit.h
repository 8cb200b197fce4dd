#pragma once
// The note dialog: one note of a client, project or task on the record dialog base, its rules in
// THLNoteEditPresenter. The controls hand their values to the presenter and show its state after every change.
// What opens another window (the print, a new contact, the category management, a reminder) goes through the hooks
// the program sets; without one the control does nothing.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLEvent.h"
#include "screens/history/HLNoteEdit.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace hl {

class THLPickClient;
class THLPickProject;
class THLPickTodo;
class TqdHLDateTimeEdit;
struct THLDesktopContext;

class TfrmNoteEdit : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    // The pickers and the text act in the opener's context narrowed to the dialog's user and connection.
    TfrmNoteEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                 const std::shared_ptr<const THLDesktopContext>& opener, std::function<TDateTime()> now,
                 THLNoteModules modules = {});

    THLNoteEditPresenter& Presenter() { return fPresenter; }
    // Loads the note or fills a new one; false when the note cannot be read.
    bool Open(THLNoteEditArgs& args);

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;
    void NewData() override;

    QWidget *paClient, *paProject, *paTodo;
    THLPickClient* cbClient;
    THLPickProject* cbProject;
    THLPickTodo* cbTodo;
    QLineEdit* edSubject;
    TqdHLDateTimeEdit *edDate, *edTime;
    QPlainTextEdit* edRichViewText;
    QCheckBox *chkbxAddTextphrase, *chkbxReminder;
    QComboBox *cbNoteCategory, *cbContactname;
    QToolButton *btnEditCategory, *btnAddContact;
    QPushButton* btnPrint;

    // The note printed by its number; a new contact for the client (its name then chosen); a new reminder for the
    // saved note.
    std::function<void(const std::string& note_nr)> OnPrint;
    std::function<std::string(const std::string& client_nr)> OnAddContact;
    std::function<void(const THLNoteData& note)> OnReminder;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Changed();
    void FillContacts();
    void FillCategories();
    void ShowPanels();
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    THLNoteEditPresenter fPresenter;
    bool fNoEvents = false;
};

// What every note dialog takes from the program when it is made (the desktop library fills them): the printout, the
// new contact and the reminder of the members above. A button whose work is missing is disabled.
struct THLNoteEditHooks {
    std::function<void(QWidget* owner, const std::string& note_nr)> Print;
    std::function<std::string(QWidget* owner, const std::string& client_nr)> AddContact;
    std::function<void(QWidget* owner, const THLNoteData& note)> Reminder;
};
THLNoteEditHooks& HLNoteEditHooks();

// Opens the note (an empty number: a new one, which receives its number) in the note dialog: false at once without
// the right to see notes and for a note that cannot be read; else whether the user saved with OK. The opener's
// context is the dialog's, narrowed to its user and connection.
bool ShowNoteEdit(QWidget* owner, THLNoteEditArgs& args, THLADConnection* connection, const THLUserContext* user,
                  const std::shared_ptr<const THLDesktopContext>& opener, THLNoteModules modules = {});

} // namespace hl
