#pragma once
// The note dialog: one note of a client, project or task on the record dialog base, its rules in
// THLNoteEditPresenter. The controls hand their values to the presenter and show its state after every change.
// What opens another area's window (the print, a new contact, a reminder) is a service of the opener's context;
// a control whose service is not installed is disabled.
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Changed();
    void FillContacts();
    void FillCategories();
    void ShowPanels();
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    std::shared_ptr<const THLDesktopContext> fOpener;
    THLNoteEditPresenter fPresenter;
    bool fNoEvents = false;
};

// Opens the note (an empty number: a new one, which receives its number) in the note dialog: false at once without
// the right to see notes and for a note that cannot be read; else whether the user saved with OK. The opener's
// context is the dialog's, narrowed to its user and connection.
bool ShowNoteEdit(QWidget* owner, THLNoteEditArgs& args, THLADConnection* connection, const THLUserContext* user,
                  const std::shared_ptr<const THLDesktopContext>& opener, THLNoteModules modules = {});

} // namespace hl
