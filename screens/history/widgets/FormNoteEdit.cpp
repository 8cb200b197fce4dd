/*
 * Edits one note in a modal dialog, with the presenter holding the values and the controls only
 * mirroring them. DisplayData copies the presenter into the controls, GetData copies them back,
 * and Displaystatus calls GetData before it derives buttons, validation marks and the title from
 * the presenter. User input reaches Displaystatus through Changed or the picker handlers.
 * fNoEvents mutes these while code fills the controls, since a handler running then would read a
 * half-filled form back into the presenter. ShowNoteEdit opens the note before the dialog is
 * shown, and SaveData starts the follow-up work once the presenter has saved.
 */
#include "screens/history/widgets/FormNoteEdit.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "screens/history/widgets/HLEntryDialogFields.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/HLFuncsDesktopRules.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

// Lets the record dialog base load, save and identify the note through the presenter. It borrows
// the presenter by reference, so it must not be used after the dialog that owns both is gone.
class TNoteRecord : public THLRecordEditor {
public:
    explicit TNoteRecord(THLNoteEditPresenter& p) : fP(p) {}
    bool Load(const std::string& guid) override {
        THLNoteEditArgs args;
        // The arguments are built anew for a reload, so the object the note is added for has to be
        // carried over from the presenter.
        args.AddForObject = fP.AddForObject();
        args.Note_Nr = guid;
        return fP.Open(args);
    }
    bool Save() override { return fP.Save(); }
    // Two lines of plain text, the number and the subject, not a JSON document.
    std::string JSON() const override { return fP.Record().note_nr + "\n" + fP.Record().subject; }
    std::string Number() const override { return fP.Record().note_nr; }

private:
    THLNoteEditPresenter& fP;
};

// The rows of the statement into the box: the display text and the key.
void Fill(QComboBox* box, THLADConnection& c, const THLListSQL& sql,
          const std::function<std::pair<std::string, std::string>(THLDataSet&)>& row) {
    box->clear();
    try {
        THLDBQueryPtr q = HLDBOpenSql(&c, sql.SQL, sql.Params, true);
        for (q->First(); q && !q->Eof(); q->Next()) {
            // The caller's function turns a row into display text and key; the key becomes the
            // item's data, by which findData and currentData work later.
            const auto [text, key] = row(*q);
            box->addItem(HLQ(text), HLQ(key));
        }
    } catch (const std::exception&) {
        // the error was shown; the box stays empty
    }
}

// A column the statement does not deliver and a NULL both give an empty string, so callers need no
// check of their own.
std::string Field(THLDataSet& q, const char* name) {
    THLDBField* f = q.FindField(name);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

} // namespace

// Connection and user are kept as references and must outlive the dialog. An empty clock function,
// which ShowNoteEdit passes, is replaced by the system's Now before the presenter is built.
TfrmNoteEdit::TfrmNoteEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                           const std::shared_ptr<const THLDesktopContext>& opener, std::function<TDateTime()> now,
                           THLNoteModules modules)
    : TfrmHLBaseDBObject(owner), fConnection(connection), fUser(user), fOpener(opener),
      fPresenter(connection, user, now ? std::move(now) : std::function<TDateTime()>([] { return Now(); }), modules) {
    setObjectName("frmNoteEdit");
    setWindowTitle("Notiz");
    Title = "Notiz erfassen";
    HelpTopic = "note_edit.htm";
    dialogheader->SetTitel(HLQ(Title));
    dialogheader->SetText({"Bitte geben Sie den Text der Notiz ein."});
    dialogheader->SetShowObjectInfoCreated(true);
    setMinimumSize(560, 500);
    resize(600, 540);
    SetRecord(std::make_unique<TNoteRecord>(fPresenter));

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    int row = 0;
    // the pickers and the text act as the dialog's user
    const std::shared_ptr<const THLDesktopContext> context = tsdialogs::DialogContext(opener, user, connection);
    cbClient = new THLPickClient(paMain);
    cbClient->Connection = &connection;
    cbClient->Context = context;
    cbClient->setReadOnly(true);
    // The row to hide and the picker are the same widget; ShowPanels works through the pa
    // pointers, the data methods through the cb pointers.
    paClient = cbClient;
    tsdialogs::AddRow(grid, row++, "&Kunde", cbClient);
    cbProject = tsdialogs::ProjectPicker(paMain, &connection, context);
    cbProject->SetDisplayOptions(static_cast<TDisplayOptionsProject>(dopShowClientname | dopShowParentProjectname |
                                                                     dopShowProjectnumber | dopFilterByClient |
                                                                     dopAllowTimeAccountsOnly));
    paProject = cbProject;
    tsdialogs::AddRow(grid, row++, "&Projekt", cbProject);
    cbTodo = tsdialogs::TodoPicker(paMain, &connection, context);
    paTodo = cbTodo;
    tsdialogs::AddRow(grid, row++, "&Aufgabe", cbTodo);
    edSubject = new QLineEdit(paMain);
    tsdialogs::AddRow(grid, row++, "&Betreff", edSubject);
    edDate = HLEntryDateEdit(paMain);
    edTime = HLEntryTimeEdit(paMain);
    tsdialogs::AddRow(grid, row++, "&Datum",
                      tsdialogs::Row(paMain, {edDate, tsdialogs::Label(paMain, "&Zeit", edTime), edTime}, false));
    cbContactname = new QComboBox(paMain);
    // Editable because the partner may be a name that is in no contact list: GetData takes the
    // text of the box and not the key of an entry.
    cbContactname->setEditable(true);
    cbContactname->setMaxVisibleItems(20);
    btnAddContact = tsdialogs::EditButton(paMain, "Neuen Kontakt anlegen");
    tsdialogs::AddRow(grid, row++, "&Gesprächspartner", tsdialogs::WithButtons(paMain, cbContactname, {btnAddContact}));
    cbNoteCategory = new QComboBox(paMain);
    cbNoteCategory->setMaxVisibleItems(20);
    btnEditCategory = tsdialogs::EditButton(paMain, "Leistungskategorien verwalten");
    tsdialogs::AddRow(grid, row++, "K&ategorie", tsdialogs::WithButtons(paMain, cbNoteCategory, {btnEditCategory}));
    edRichViewText =
        HLAddEntryText(paMain, grid, row, hltpNotes, &connection, context, "{2181D03C-F521-4F63-B3BC-459BF12DF989}");
    chkbxAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", paMain);
    chkbxReminder = new QCheckBox("&Erinnerung anlegen", paMain);
    chkbxReminder->setToolTip("Erinnerung zur Wiedervorlage anlegen");
    grid->addWidget(tsdialogs::Row(paMain, {chkbxAddTextphrase, chkbxReminder}), row++, 1);
    btnPrint = new QPushButton("Drucken", paButtons);
    btnPrint->setToolTip("Drucken");
    btnPrint->setEnabled(false);
    // The cast is unchecked and relies on the base giving paButtons a box layout. Positions count
    // from 0, so 2 makes this the third item.
    static_cast<QBoxLayout*>(paButtons->layout())->insertWidget(2, btnPrint);

    // Decided once, before a note is opened, so a rule that depended on the loaded note would have
    // no effect here.
    chkbxAddTextphrase->setVisible(fPresenter.AddTextphraseVisible());
    chkbxReminder->setVisible(fPresenter.ReminderVisible());
    btnSaveAndNew->setVisible(fPresenter.SaveAndNewVisible());
    // "Leistungskategorien verwalten" would open the program's category window, which it has not: hidden for all
    btnEditCategory->setVisible(false);
    // Filled before the signals are connected, so it triggers no handler, and before DisplayData,
    // which looks the note's category up among these entries.
    FillCategories();

    HLConnect(edSubject, &QLineEdit::textChanged, this, &TfrmNoteEdit::Changed);
    HLConnect(edDate, &TqdHLDateTimeEdit::DatetimeChange, this, &TfrmNoteEdit::Changed);
    HLConnect(edTime, &TqdHLDateTimeEdit::DatetimeChange, this, &TfrmNoteEdit::Changed);
    HLConnect(edRichViewText, &QPlainTextEdit::textChanged, this, &TfrmNoteEdit::Changed);
    HLConnect(cbContactname, &QComboBox::currentTextChanged, this, &TfrmNoteEdit::Changed);
    HLConnect(cbNoteCategory, &QComboBox::currentIndexChanged, this, &TfrmNoteEdit::Changed);
    HLConnect(cbClient, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents) return;
        // The presenter needs the new client before FillContacts asks it for the contacts
        // statement.
        GetData();
        FillContacts(); // the new client's contacts, the partner's text cleared
        Displaystatus();
    });
    HLConnect(cbProject, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents) return;
        GetData();
        fPresenter.ProjectChosen();
        // fNoEvents stays off here, so if the client picker reports this as a change, its own
        // handler reloads the contacts too.
        cbClient->Setclient_nr(fPresenter.Client_Nr);
        Displaystatus();
    });
    HLConnect(cbTodo, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents) return;
        GetData();
        fPresenter.TodoChosen();
        fNoEvents = true;
        cbProject->Setproject_nr(fPresenter.Project_Nr);
        fNoEvents = false;
        cbClient->Setclient_nr(fPresenter.Client_Nr);
        Displaystatus();
    });
    HLConnect(btnPrint, &QPushButton::clicked, this, [this] {
        // The print service is handed only the note's number, not what stands in the controls,
        // hence the save before it.
        OkClick(btnSave);
        const THLDesktopServices* services = HLContextServices(fOpener);
        if (services && services->PrintNote) (*services->PrintNote)(this, fPresenter.Record().note_nr);
    });
    HLConnect(btnAddContact, &QToolButton::clicked, this, [this] {
        const THLDesktopServices* services = HLContextServices(fOpener);
        if (!services || !services->NewContactName) return;
        const std::string name = (*services->NewContactName)(this, fPresenter.Client_Nr);
        // An empty name means there is no new contact to take over, and the partner typed so far
        // stays.
        if (name.empty()) return;
        // The reload empties the partner's text, so the new name can only be set after it.
        FillContacts();
        cbContactname->setCurrentText(HLQ(name));
        Displaystatus();
    });
}

// Fills the presenter only; the controls still show their former values until DisplayData runs.
bool TfrmNoteEdit::Open(THLNoteEditArgs& args) {
    return fPresenter.Open(args);
}

void TfrmNoteEdit::Changed() {
    if (!fNoEvents) Displaystatus();
}

void TfrmNoteEdit::FillContacts() {
    // The former state is restored instead of simply clearing the flag, because DisplayData calls
    // this while muted and must stay muted for the controls it fills afterwards.
    const bool before = fNoEvents;
    fNoEvents = true;
    Fill(cbContactname, fConnection, fPresenter.ContactsSQL(), [](THLDataSet& q) {
        THLDBField* salutation = q.FindField("salutation");
        const int s = salutation && !salutation->IsNull() ? static_cast<int>(salutation->AsInteger()) : 0;
        return std::pair{HLBuildContactname(Field(q, "firstname"), Field(q, "name"), s, Field(q, "title"),
                                            std::string(), -1, Field(q, "description")),
                         Field(q, "contact_nr")};
    });
    // A combo box that was empty makes its first added item the current one, so without this line
    // the first contact would look like the chosen partner.
    cbContactname->setCurrentText(QString());
    fNoEvents = before;
}

void TfrmNoteEdit::FillCategories() {
    Fill(cbNoteCategory, fConnection, THLNoteEditPresenter::CategoriesSQL(), [](THLDataSet& q) {
        return std::pair{Field(q, "categoryname"), Field(q, "notecategory_nr")};
    });
    // Inserted after the fill, which clears the box. The empty GUID as its data lets DisplayData
    // find "no category" like any other key.
    cbNoteCategory->insertItem(0, "< Keine >", QString::fromLatin1(HLEmptyGuid));
}

void TfrmNoteEdit::ShowPanels() {
    tsdialogs::SetRowVisible(paClient, fPresenter.ClientPanelVisible());
    tsdialogs::SetRowVisible(paProject, fPresenter.ProjectPanelVisible());
    tsdialogs::SetRowVisible(paTodo, fPresenter.TodoPanelVisible());
}

void TfrmNoteEdit::DisplayData() {
    fNoEvents = true;
    const THLNoteEditPresenter& p = fPresenter;
    // The contacts come first: filling them clears the partner's text, which is set from the
    // presenter further down.
    FillContacts();
    edSubject->setText(HLQ(p.Subject));
    edRichViewText->setPlainText(HLQ(p.Text));
    edRichViewText->moveCursor(QTextCursor::End);
    cbClient->Setclient_nr(p.Client_Nr);
    edDate->SetDateValue(p.Date);
    edTime->SetTimeValue(p.Time);
    cbContactname->setCurrentText(HLQ(p.Contactname));
    cbTodo->Settodo_nr(p.Todo_Nr);
    // The picker was set up with dopFilterByClient, so it gets the client before the project.
    cbProject->Setclient_nr(p.Client_Nr);
    cbProject->Setproject_nr(p.Project_Nr);
    // "No category" is an empty string in the presenter but the empty GUID in the box. A key that
    // is not listed gives -1, which the max below turns into 0, the "< Keine >" entry.
    const int category = cbNoteCategory->findData(
        HLQ(HLCheckGuidEmpty(p.Notecategory_Nr) ? std::string(HLEmptyGuid) : p.Notecategory_Nr));
    cbNoteCategory->setCurrentIndex(std::max(0, category));
    const THLNoteData& d = p.Record();
    dialogheader->AssignValues(d.datecreated, d.creator_nr, d.lastchange, d.lastchangeby_nr);
    ShowPanels();
    fNoEvents = false;
}

void TfrmNoteEdit::GetData() {
    THLNoteEditPresenter& p = fPresenter;
    p.Client_Nr = cbClient->client_nr();
    p.Project_Nr = cbProject->project_nr();
    p.Todo_Nr = cbTodo->todo_nr();
    p.Subject = edSubject->text().toStdString();
    p.Date = edDate->DateValue();
    p.Time = edTime->TimeValue();
    p.Contactname = cbContactname->currentText().toStdString();
    const std::string category = cbNoteCategory->currentData().toString().toStdString();
    // The reverse of the mapping in DisplayData: "< Keine >" carries the empty GUID and goes back
    // to the presenter as an empty string.
    p.Notecategory_Nr = HLCheckGuidEmpty(category) ? std::string() : category;
    p.Text = edRichViewText->toPlainText().toStdString();
}

void TfrmNoteEdit::Displaystatus() {
    // Both flags matter: NewData sets the first around its refill, DisplayData and FillContacts
    // the second. Passing here in between would let GetData overwrite values not yet shown.
    if (IsDisplayingData || fNoEvents) return;
    // The presenter's rules are asked below, so it must first hold what the controls show now.
    GetData();
    const THLNoteEditPresenter& p = fPresenter;
    btnAddContact->setVisible(p.AddContactVisible());
    // what the program installed no service for stays disabled
    const THLDesktopServices* services = HLContextServices(fOpener);
    btnAddContact->setEnabled(services && services->NewContactName);
    chkbxReminder->setEnabled(services && services->NewReminder);
    tsdialogs::SetValidation(cbClient, HLCheckGuidNotEmpty(p.Client_Nr));
    // Spaces alone do not count as a subject: "   " is trimmed to nothing and is marked unless
    // printing is enabled.
    tsdialogs::SetValidation(edSubject, p.PrintEnabled() || !edSubject->text().trimmed().isEmpty());
    btnPrint->setEnabled(p.PrintEnabled() && services && services->PrintNote);
    const bool ok = p.OkEnabled();
    btnOk->setEnabled(ok);
    btnSaveAndNew->setEnabled(ok);
    btnSave->setEnabled(ok);
    btnCancel->setText(HLQ(p.CancelCaption()));
    // Built from the unmarked Title at each call, so the marker cannot pile up and goes away once
    // nothing is changed.
    dialogheader->SetTitel(HLQ(HLSetModifiedMarker(Title, p.Changed())));
}

bool TfrmNoteEdit::SaveData() {
    GetData();
    // A failed save ends here: no text phrase, no reminder and no change notice, only the
    // refreshed state.
    if (!fPresenter.Save()) {
        Displaystatus();
        return false;
    }
    if (chkbxAddTextphrase->isVisible() && chkbxAddTextphrase->isChecked())
        HLAddTextphrase(fConnection, fUser, fPresenter.Text, hltpNotes, false);
    const THLDesktopServices* services = HLContextServices(fOpener);
    // isHidden asks about the box's own state, as set in the constructor, while isVisible above
    // also needs the dialog itself to be on screen.
    if (!chkbxReminder->isHidden() && chkbxReminder->isChecked() && services && services->NewReminder) {
        const THLNoteData& note = fPresenter.Record();
        (*services->NewReminder)(this, "notes", note.note_nr, note.subject, note.Text);
    }
    // Sent after the save, when the record's number is settled for a new note as well.
    HLItemChanged(hlitNote, hlicsUpdateAndKeepSelection, fPresenter.Record().note_nr);
    Displaystatus();
    return true;
}

void TfrmNoteEdit::NewData() {
    fPresenter.NewData();
    // Keeps Displaystatus from running for the whole refill, whatever DisplayData does with
    // fNoEvents meanwhile.
    IsDisplayingData = true;
    DisplayData();
    IsDisplayingData = false;
    edSubject->setFocus();
}

void TfrmNoteEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        // Read before the base handler, which can change it. Later show events, such as after a
        // restore, leave the cursor and selection alone.
        const bool first = !IsInitialized;
        TfrmHLBaseDBObject::showEvent(event);
        if (!first) return;
        edSubject->selectAll();
        edSubject->setFocus();
    });
}

bool ShowNoteEdit(QWidget* owner, THLNoteEditArgs& args, THLADConnection* connection, const THLUserContext* user,
                  const std::shared_ptr<const THLDesktopContext>& opener, THLNoteModules modules) {
    const THLUserContext& u = HLGivenUser(user);
    // The right and the connection are checked before the dialog is built, so a refusal costs no
    // window.
    if (!THLNoteEditPresenter::MayOpen(u)) return false;
    THLADConnection* c = connection;
    if (!c) return false;
    TfrmNoteEdit form(HLGetOwnerForm(owner), *c, u, opener, nullptr, modules);
    form.CenterOnOwner = true;
    if (!form.Open(args)) return false;
    // Any result but Rejected counts as success, not only Accepted.
    return form.exec() != QDialog::Rejected;
}

} // namespace hl
