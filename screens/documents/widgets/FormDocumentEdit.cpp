/*
 * Runs the dialog that adds a document or edits a stored one, on top of a presenter that holds the
 * values and answers what is visible, enabled and valid. DisplayData carries values from the
 * presenter to the widgets, GetData carries them back, and Displaystatus calls GetData before it
 * applies the presenter's answers. User input reaches Displaystatus through Changed, and the flag
 * fNoEvents cuts that path while code fills the widgets. The free functions at the end check
 * rights, construct the form, call Open and then exec, and turn the dialog's result into their own
 * return value.
 */
#include "screens/documents/widgets/FormDocumentEdit.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDocumentFolders.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/documents/HLFuncsDMSFiles.h"
#include "platform/HLShellOpen.h"
#include "screens/history/widgets/HLDocumentFileDesktop.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/HLFuncsDesktopRules.h"
#include "ui/components/qdButton.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

// Adapter through which the base dialog loads and saves by way of the presenter. It keeps a
// reference, not a copy, so the presenter must outlive every call. The form hands this object to
// its base class, while the presenter is a member of the derived class and is destroyed earlier; a
// destructor added here must therefore not touch fP.
class TDocumentRecord : public THLRecordEditor {
public:
    explicit TDocumentRecord(THLDocumentEditPresenter& p) : fP(p) {}
    bool Load(const std::string& guid) override {
        // Starts from the arguments the presenter was opened with, then replaces the document
        // number and the three links. The links come from the presenter's present values, so a
        // client, project or task chosen in the dialog is passed on instead of the one it was
        // first opened with.
        THLDocumentEditArgs args = fP.Args();
        args.Document_Nr = guid;
        args.Client_Nr = fP.Client_Nr;
        args.Project_Nr = fP.Project_Nr;
        args.Todo_Nr = fP.Todo_Nr;
        return fP.Open(args);
    }
    bool Save() override { return fP.Save(nullptr); }
    // The result is two plain lines, the document number and the title, without JSON syntax, so it
    // cannot be handed to a JSON parser.
    std::string JSON() const override { return fP.Document_Nr() + "\n" + fP.Title; }
    std::string Number() const override { return fP.Document_Nr(); }

private:
    THLDocumentEditPresenter& fP;
};

} // namespace

// The stored document as the document store shows it on the desktop (with the viewing's settings).
void TfrmDocumentEdit::OpenStoredDocument(const std::string& document_nr) {
    // Sys is assigned after construction by the functions that show the dialog. While it is null
    // this call does nothing, because the file context needs the system settings.
    if (Sys) OpenDocument(HLDesktopDocumentFileContext(fConnection, fUser, *Sys, this), document_nr, false, false);
}

// Builds and connects the widgets but loads no document; Open and DisplayData do that later. An
// empty now falls back to the system clock, which is what the functions below rely on when they
// pass {}. A test can pass its own clock to get fixed times.
TfrmDocumentEdit::TfrmDocumentEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                   THLDocumentEditSettings settings, std::function<TDateTime()> now,
                                   std::shared_ptr<const THLDesktopContext> opener)
    : TfrmHLBaseDBObject(owner), fConnection(connection), fUser(user),
      fPresenter(connection, user, now ? std::move(now) : std::function<TDateTime()>([] { return Now(); }),
                 std::move(settings), HLUserParamStore()) {
    setObjectName("frmDocumentEdit");
    setWindowTitle("Dokument");
    Title = "Dokument hinzufügen";
    HelpTopic = "document_manager.htm#document_edit";
    dialogheader->SetTitel(HLQ(Title));
    dialogheader->SetText({"Bitte legen Sie fest, ob Sie eine Verknüpfung auf die Datei anlegen oder ",
                           "die Datei in den Datensafe der Datenbank importieren möchten."});
    dialogheader->SetShowObjectInfoCreated(true);
    setMinimumSize(600, 620);
    resize(640, 660);
    // Ownership of the adapter goes to the base class. The presenter it refers to is already
    // constructed here, since members are initialised before the constructor body runs.
    SetRecord(std::make_unique<TDocumentRecord>(fPresenter));

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    // The counter gives each line of the grid its place, so the order of the following blocks is
    // the order on screen. A new row goes in at the wanted position and must increment the counter
    // once.
    int row = 0;
    edFilename = new QLineEdit(paMain);
    btnBrowse = tsdialogs::EditButton(paMain, "Datei wählen");
    lbFilename = tsdialogs::Label(paMain, "&Dateiname", edFilename);
    grid->addWidget(lbFilename, row, 0);
    grid->addWidget(tsdialogs::WithButtons(paMain, edFilename, {btnBrowse}), row++, 1);
    // The two message labels have grid rows of their own below the file name. Displaystatus sets
    // their texts from the presenter.
    lbMessageFileExtNotAllowed = tsdialogs::MessageLabel(paMain);
    grid->addWidget(lbMessageFileExtNotAllowed, row++, 1);
    lbMessageFileTooLarge = tsdialogs::MessageLabel(paMain);
    grid->addWidget(lbMessageFileTooLarge, row++, 1);
    cbDocumenttype = new QComboBox(paMain);
    edDocumentNumber = new TqdHLSpinBox(paMain);
    edDocumentNumber->setRange(0, 999999999);
    edDocumentNumber->setToolTip("Laufende Dokumentnummer");
    lbDocumenttype = tsdialogs::Label(paMain, "Dateit&yp", cbDocumenttype);
    grid->addWidget(lbDocumenttype, row, 0);
    grid->addWidget(tsdialogs::Row(paMain, {cbDocumenttype, tsdialogs::Label(paMain, "Dok.Nr.", edDocumentNumber),
                                            edDocumentNumber}),
                    row++, 1);
    edFilenameFilelink = new QLineEdit(paMain);
    edFilenameFilelink->setReadOnly(true);
    edFilenameFilelink->setToolTip("An diesem Zielort wird die Datei gespeichert");
    tsdialogs::AddRow(grid, row++, "Zielort", edFilenameFilelink);
    edTitel = new QLineEdit(paMain);
    edTitel->setMaxLength(80);
    tsdialogs::AddRow(grid, row++, "&Titel", edTitel);
    cbDocumentFolder = new QComboBox(paMain);
    cbDocumentFolder->setMaxVisibleItems(20);
    btnAddFolder = tsdialogs::EditButton(paMain, "Neue Ablagekategorie anlegen");
    btnAddFolder->setText("+");
    btnDeleteFolder = tsdialogs::EditButton(paMain, "Ablagekategorie löschen");
    btnDeleteFolder->setText("-");
    tsdialogs::AddRow(grid, row++, "Ablagekategorie",
                      tsdialogs::WithButtons(paMain, cbDocumentFolder, {btnAddFolder, btnDeleteFolder}));
    cbKeywords = new TqdHLMRUComboBox(paMain);
    cbKeywords->Section = "MRUDocumentKeyWords";
    tsdialogs::AddRow(grid, row++, "Suchbegriffe", cbKeywords);
    cbSecuritylevel = new TqdHLButtonSecuritylevel(paMain);
    cbSecuritylevel->UserSecurity = [this] { return std::make_pair(fUser.Securitylevel, fUser.Admin); };
    cbSecuritylevel->RefreshButton();
    tsdialogs::AddRow(grid, row++, "Sicherheitsstufe", tsdialogs::Row(paMain, {cbSecuritylevel}, false));
    cbParameter = new TqdHLMRUComboBox(paMain);
    cbParameter->Section = "MRUDocumentParameters";
    tsdialogs::AddRow(grid, row++, "&Aufrufparameter", cbParameter);
    memBeschreibung = new QPlainTextEdit(paMain);
    memBeschreibung->setTabChangesFocus(true);
    tsdialogs::AddRow(grid, row++, "&Beschreibung", memBeschreibung);
    // row has already moved past the description, so row - 1 is its line. The stretch gives that
    // line the spare height when the window grows.
    grid->setRowStretch(row - 1, 1);

    gbOptions = new QGroupBox("Optionen", paMain);
    auto* options = new QVBoxLayout(gbOptions);
    chkbxProjectGlobal = new QCheckBox("Allgemeine Projektdatei", gbOptions);
    chkbxProjectGlobal->setToolTip("Datei ist sowohl im Hauptprojekt als auch in allen Unterprojekten sichtbar");
    chkbxShowInTimepanel = new QCheckBox("Aufrufbar aus Zeitleiste", gbOptions);
    chkbxShowInTimepanel->setToolTip("Datei kann aus der Zeitleiste aufgerufen werden");
    options->addWidget(chkbxProjectGlobal);
    options->addWidget(chkbxShowInTimepanel);
    main->addWidget(gbOptions);

    gbAssignment = new QGroupBox("Zuordnung", paMain);
    auto* links = new QGridLayout(gbAssignment);
    links->setColumnStretch(1, 1);
    // the pickers act as the dialog's user
    const std::shared_ptr<const THLDesktopContext> context = tsdialogs::DialogContext(opener, user, connection);
    cbClient = new THLPickClient(gbAssignment);
    cbClient->Connection = &connection;
    cbClient->Context = context;
    tsdialogs::AddRow(links, 0, "&Kunde", cbClient);
    cbProject = tsdialogs::ProjectPicker(gbAssignment, &connection, context);
    tsdialogs::AddRow(links, 1, "&Projekt", cbProject);
    cbTodo = tsdialogs::TodoPicker(gbAssignment, &connection, context);
    tsdialogs::AddRow(links, 2, "&Aufgabe", cbTodo);
    main->addWidget(gbAssignment);

    btnOpen = new QPushButton("&Öffnen", paButtons);
    btnOpen->setToolTip("Dokument öffnen / ausführen");
    // Index 1 puts the button in second place on the button bar. The cast is unchecked, so the
    // layout of paButtons has to remain a box layout.
    static_cast<QBoxLayout*>(paButtons->layout())->insertWidget(1, btnOpen);

    // Connections are made after the widgets got their ranges and limits, so that setup does not
    // run into Changed. An input added to DisplayData and GetData needs a connection here too, or
    // the buttons and the modified marker will not follow it.
    for (QLineEdit* e : {edTitel, edFilename}) HLConnect(e, &QLineEdit::textChanged, this, &TfrmDocumentEdit::Changed);
    HLConnect(memBeschreibung, &QPlainTextEdit::textChanged, this, &TfrmDocumentEdit::Changed);
    HLConnect(edDocumentNumber, &QSpinBox::valueChanged, this, &TfrmDocumentEdit::Changed);
    for (QCheckBox* c : {chkbxProjectGlobal, chkbxShowInTimepanel})
        HLConnect(c, &QCheckBox::toggled, this, &TfrmDocumentEdit::Changed);
    // These two boxes are watched by text, because GetData reads their text. The folder and type
    // boxes below are watched by index, because there the data of the selected entry counts.
    for (QComboBox* c : {static_cast<QComboBox*>(cbKeywords), static_cast<QComboBox*>(cbParameter)})
        HLConnect(c, &QComboBox::currentTextChanged, this, &TfrmDocumentEdit::Changed);
    HLConnect(cbDocumentFolder, &QComboBox::currentIndexChanged, this, &TfrmDocumentEdit::Changed);
    HLConnect(cbDocumenttype, &QComboBox::currentIndexChanged, this, &TfrmDocumentEdit::Changed);
    HLConnect(cbSecuritylevel, &TqdHLButtonSecuritylevel::Changed, this, &TfrmDocumentEdit::Changed);
    // The links cascade from client to project to task. The early return matters although Changed
    // tests the flag as well: without it, filling the client picker in DisplayData would already
    // act on the project picker.
    HLConnect(cbClient, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents) return;
        cbProject->Setclient_nr(cbClient->client_nr());
        Changed();
    });
    HLConnect(cbProject, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents) return;
        // The task picker is brought in line with the new project before Changed runs, so that
        // GetData reads a matching pair.
        tsdialogs::TodoFollowsProject(*cbTodo, cbProject->project_nr(), fUser.UserNr);
        Changed();
    });
    HLConnect(cbTodo, &THLCustomPicker::SelectionChanged, this, &TfrmDocumentEdit::Changed);
    HLConnect(btnBrowse, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, "Datei wählen", edFilename->text(), "Alle Dateien (*)");
        // A cancelled file dialog returns an empty string and the present name stays. A new name
        // needs no explicit call to Changed, since setText emits textChanged.
        if (!file.isEmpty()) edFilename->setText(file);
    });
    HLConnect(btnAddFolder, &QToolButton::clicked, this, [this] {
        std::string folder;
        // An empty result means no folder was created, and the list stays as it is. Otherwise the
        // list is read again with the new folder selected. FillFolders suppresses the box's
        // signals, which is why Changed is called by hand afterwards.
        if (!HLNewDocumentFolder(this, folder, fConnection).empty()) FillFolders(folder);
        Changed();
    });
    HLConnect(btnDeleteFolder, &QToolButton::clicked, this, [this] {
        const std::string folder = cbDocumentFolder->currentData().toString().toStdString();
        // The deleted folder can no longer be selected, so the selection moves to the entry with
        // the empty GUID, which FillFolders guarantees to exist.
        if (HLDeleteDocumentFolder(this, folder, fConnection)) FillFolders(std::string(HLEmptyGuid));
        Changed();
    });
    HLConnect(btnOpen, &QPushButton::clicked, this, [this] {
        // The presenter is brought up to date first, so that a file name just typed is the one
        // opened. A new document has no stored copy yet and its file is opened through the shell;
        // a saved one is opened by its number.
        GetData();
        if (fPresenter.IsNew()) {
            HLShell().Open(fPresenter.FileName);
        } else {
            OnOpenDocument(fPresenter.Document_Nr());
        }
    });
}

// Fills the presenter and picks the title, but touches no input widget. When the presenter
// refuses, the title stays unchanged and the callers below give up without showing the form.
bool TfrmDocumentEdit::Open(THLDocumentEditArgs& args) {
    if (!fPresenter.Open(args)) return false;
    Title = fPresenter.IsNew() ? "Dokument hinzufügen" : "Dokument bearbeiten";
    return true;
}

void TfrmDocumentEdit::Changed() {
    if (!fNoEvents) Displaystatus();
}

// Has to run while fNoEvents is set, as in DisplayData. Adding the first item to an empty combo
// box selects it, and with events on, GetData would write that type into the presenter before the
// real one has been looked up.
void TfrmDocumentEdit::FillTypes() {
    cbDocumenttype->clear();
    for (const THLDocumentType t : fPresenter.TypesOffered())
        cbDocumenttype->addItem(HLQ(HLGetDocumenttypetext(t)), static_cast<int>(t));
    // A document can have a type that is not offered for selection. If the offer lacks dtLink and
    // the document is a link, findData gives -1, the type is appended as the last entry and then
    // selected, so the box shows the true type.
    const int at = cbDocumenttype->findData(static_cast<int>(fPresenter.DocumentType));
    if (at < 0)
        cbDocumenttype->addItem(HLQ(HLGetDocumenttypetext(fPresenter.DocumentType)),
                                static_cast<int>(fPresenter.DocumentType));
    cbDocumenttype->setCurrentIndex(cbDocumenttype->findData(static_cast<int>(fPresenter.DocumentType)));
}

// Reads the folder list again and selects the given number. DisplayData passes the presenter's own
// DocumentFolder_Nr by reference; without the suppressed signals, clearing the box would make
// GetData overwrite that very string before it is used for the selection.
void TfrmDocumentEdit::FillFolders(const std::string& select) {
    // The earlier value is kept and put back at the end, because the callers differ: the folder
    // buttons come with events on, DisplayData with events off. A plain false at the end would
    // switch events on in the middle of DisplayData.
    const bool before = fNoEvents;
    fNoEvents = true;
    cbDocumentFolder->clear();
    try {
        // Cancelled folders, those with a value in storniert, are left out, so a document may
        // refer to a folder that is not in the box.
        THLDBQueryPtr q = HLDBOpenSql(&fConnection,
                                      "select foldername,documentfolder_nr, 0 as icon from documentfolders where "
                                      "storniert is null order by foldername",
                                      THLDBParams(), true);
        for (q->First(); q && !q->Eof(); q->Next())
            cbDocumentFolder->addItem(HLQ(q->FieldByName("foldername").AsString()),
                                      HLQ(q->FieldByName("documentfolder_nr").AsString()));
    } catch (const std::exception&) {
        // the error was shown; the box stays empty
    }
    // Runs after a failed query too, so the box has at least one entry. The general folder is
    // inserted at the top, unless a row already carries the empty GUID.
    if (cbDocumentFolder->findData(HLQ(std::string(HLEmptyGuid))) < 0)
        cbDocumentFolder->insertItem(0, "Allgemein", HLQ(std::string(HLEmptyGuid)));
    // An unknown number gives -1, which max turns into 0, the first entry. The next GetData then
    // takes over that entry's number.
    cbDocumentFolder->setCurrentIndex(std::max(0, cbDocumentFolder->findData(HLQ(select))));
    fNoEvents = before;
}

// Events stay off until the widgets are filled. Otherwise the first setText would run GetData, and
// the widgets still empty would overwrite presenter values that are yet to be shown.
void TfrmDocumentEdit::DisplayData() {
    fNoEvents = true;
    const THLDocumentEditPresenter& p = fPresenter;
    cbClient->Setclient_nr(p.Client_Nr);
    // The handler that passes the client on to the project picker is suspended here, so it is done
    // by hand, and before the project is set, in the same order as when a user chooses.
    cbProject->Setclient_nr(p.Client_Nr);
    cbProject->Setproject_nr(p.Project_Nr);
    cbTodo->Settodo_nr(p.Todo_Nr);
    tsdialogs::SetRowVisible(cbClient, p.ClientRowVisible());
    tsdialogs::SetRowVisible(cbTodo, p.TodoRowVisible());
    cbKeywords->Open(false);
    cbParameter->Open(false);
    FillTypes();
    FillFolders(p.DocumentFolder_Nr);
    edFilename->setText(HLQ(p.FileName));
    edTitel->setText(HLQ(p.Title));
    edDocumentNumber->setValue(p.DocumentNumber);
    memBeschreibung->setPlainText(HLQ(p.Comment));
    cbKeywords->setCurrentText(HLQ(p.Keywords));
    cbParameter->setCurrentText(HLQ(p.Parameter));
    chkbxProjectGlobal->setChecked(p.ProjectGlobal);
    chkbxShowInTimepanel->setChecked(p.ShowInTimepanel);
    cbSecuritylevel->SetSecuritylevel(p.Securitylevel);
    dialogheader->AssignValues(p.Created(), p.Creator_Nr(), p.LastChange(), p.LastChangeBy_Nr());
    const bool editable = !p.ReadOnly();
    // Direct children are enough, since Qt disables the contents of a disabled parent along with
    // it. This broad setting has to come first; the finer rules for single widgets follow here and
    // in Displaystatus.
    for (QWidget* w : paMain->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(editable);
    gbOptions->setEnabled(editable);
    gbAssignment->setEnabled(editable);
    cbClient->setEnabled(editable && HLUserHasRightByRules(fUser, hlrights::ViewClients));
    // The picker sits inside the assignment box, so on a read-only document it stays disabled
    // whatever the presenter answers here.
    cbTodo->setEnabled(p.TodoEnabled());
    // The flag must be cleared before the next call, because Displaystatus returns at once while
    // it is set.
    fNoEvents = false;
    Displaystatus();
}

// Counterpart of DisplayData: a field added to one belongs in the other. It copies without testing
// fNoEvents, so calling it while the widgets are half filled would damage the presenter's values;
// Displaystatus makes that test for it.
void TfrmDocumentEdit::GetData() {
    THLDocumentEditPresenter& p = fPresenter;
    p.FileName = edFilename->text().toStdString();
    p.Title = edTitel->text().toStdString();
    p.DocumentNumber = edDocumentNumber->value();
    p.Comment = memBeschreibung->toPlainText().toStdString();
    p.Keywords = cbKeywords->currentText().toStdString();
    p.Parameter = cbParameter->currentText().toStdString();
    p.ProjectGlobal = chkbxProjectGlobal->isChecked();
    p.ShowInTimepanel = chkbxShowInTimepanel->isChecked();
    p.Securitylevel = cbSecuritylevel->Securitylevel();
    p.DocumentFolder_Nr = cbDocumentFolder->currentData().toString().toStdString();
    // With no entry selected the data would convert to 0 and be taken for a document type. The
    // test keeps the presenter's present type instead.
    if (cbDocumenttype->currentIndex() >= 0)
        p.DocumentType = static_cast<THLDocumentType>(cbDocumenttype->currentData().toInt());
    p.Client_Nr = cbClient->client_nr();
    p.Project_Nr = cbProject->project_nr();
    p.Todo_Nr = cbTodo->todo_nr();
}

// Refreshes everything that depends on the input, after each change and at the end of DisplayData.
// It should not set the value of a widget connected to Changed, since that would lead straight
// back into this method.
void TfrmDocumentEdit::Displaystatus() {
    if (IsDisplayingData || fNoEvents) return;
    GetData();
    const THLDocumentEditPresenter& p = fPresenter;
    dialogheader->SetTitel(HLQ(HLSetModifiedMarker(Title, p.Changed() && !p.ReadOnly())));
    btnAddFolder->setEnabled(HLUserHasRightByRules(fUser, hlrights::NewDocumentFolder) && !p.ReadOnly());
    // The folder number was read from the box a moment ago by GetData. The general entry carries
    // the empty GUID, so the button is off for it even if the user has the right to delete
    // folders.
    btnDeleteFolder->setEnabled(HLUserHasRightByRules(fUser, hlrights::DeleteDocumentFolder) &&
                                HLCheckGuidNotEmpty(p.DocumentFolder_Nr) && !p.ReadOnly());
    tsdialogs::SetRowVisible(cbParameter, p.ParameterVisible());
    gbAssignment->setVisible(p.AssignmentVisible());
    gbOptions->setVisible(p.OptionsVisible());
    lbFilename->setText(HLQ(p.FileLabel()));
    btnBrowse->setVisible(p.BrowseVisible() && p.FileEnabled());
    tsdialogs::SetRowVisible(edFilenameFilelink, p.TargetVisible());
    edFilenameFilelink->setText(HLQ(p.Target()));
    edFilenameFilelink->setToolTip(HLQ(p.Target()));
    // The loop in DisplayData enables this field together with the others on an editable document,
    // so it is switched off again here.
    edFilenameFilelink->setEnabled(false);
    tsdialogs::ShowMessage(lbMessageFileExtNotAllowed, p.ExtensionMessage());
    tsdialogs::ShowMessage(lbMessageFileTooLarge, p.SizeMessage());
    tsdialogs::SetValidation(cbClient, p.LinkValid());
    // With the client row hidden, a mark on the client picker would go unseen, so the project
    // picker shows the invalid link instead.
    if (!p.ClientRowVisible()) tsdialogs::SetValidation(cbProject, p.LinkValid());
    chkbxProjectGlobal->setEnabled(p.ProjectGlobalEnabled());
    edFilename->setEnabled(p.FileEnabled());
    lbFilename->setEnabled(p.FileEnabled());
    cbDocumenttype->setEnabled(p.TypeEnabled());
    tsdialogs::SetRed(lbDocumenttype, p.TypeLabelRed());
    // The three saving buttons share one answer, so a document that cannot be saved with OK cannot
    // be saved with the other two either.
    const bool ok = p.OkEnabled();
    btnOk->setEnabled(ok);
    btnSave->setEnabled(ok);
    btnSaveAndNew->setEnabled(ok);
    btnCancel->setText(HLQ(p.CancelCaption()));
}

// The presenter's check comes after GetData, so that it sees the latest input, and before the base
// class saves; a refusal leaves the dialog as it was. Search terms and parameters join the
// recently used lists only after a successful save, and the title then changes from adding to
// editing.
bool TfrmDocumentEdit::SaveData() {
    GetData();
    if (!fPresenter.CheckSave(this)) return false;
    const bool ok = TfrmHLBaseDBObject::SaveData();
    if (ok) {
        cbKeywords->SaveTextToMRU(true);
        cbParameter->SaveTextToMRU(true);
        Title = "Dokument bearbeiten";
    }
    return ok;
}

void TfrmDocumentEdit::NewData() {
    // Qt uses 0 for Rejected and 1 for Accepted. The separate code 4 lets ShowDocumentEditNew
    // report to its caller that another document is wanted.
    done(4);
}

void TfrmDocumentEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        // Read before the base handler runs, so a change of the flag in there does not matter. On
        // later shows the method stops after the base call, and focus and selection stay where the
        // user left them.
        const bool first = !IsInitialized;
        TfrmHLBaseDBObject::showEvent(event);
        if (!first) return;
        edTitel->selectAll();
        edTitel->setFocus();
    });
}

namespace {

// Without a system configuration the dialog works with default settings.
THLDocumentEditSettings DialogSettings(const TSysConfiguration* sys) {
    return sys ? THLDocumentEditSettings::Of(*sys) : THLDocumentEditSettings();
}

} // namespace

// Returns 2 when nothing was added, 1 when a document was added and 4 when the user also wants to
// add the next one. Missing rights, a missing connection and a failed Open count as 2 as well,
// without a dialog being shown.
int ShowDocumentEditNew(QWidget* owner, THLDocumentEditArgs& args, THLADConnection* connection,
                        const THLUserContext* user, const TSysConfiguration* sys,
                        std::shared_ptr<const THLDesktopContext> opener) {
    const THLUserContext& u = HLGivenUser(user);
    if (!THLDocumentEditPresenter::MayAdd(u)) return 2;
    THLADConnection* c = connection;
    if (!c) return 2;
    // A number left over from an earlier call would name an existing document; this function is
    // for new ones.
    args.Document_Nr.clear();
    TfrmDocumentEdit form(HLGetOwnerForm(owner), *c, u, DialogSettings(sys), {}, opener);
    form.Sys = sys;
    form.CenterOnOwner = true;
    if (!form.Open(args)) return 2;
    const int result = form.exec();
    // A presenter that is still new after the dialog closed has stored nothing, so the result is 2
    // whatever code the dialog returned.
    if (result == QDialog::Rejected || form.Presenter().IsNew()) return 2;
    // Besides the new number the links are written back, since the user may have changed them in
    // the dialog. A caller that gets 4 can reuse them for the next document.
    args.Document_Nr = form.Presenter().Document_Nr();
    args.Client_Nr = form.Presenter().Client_Nr;
    args.Project_Nr = form.Presenter().Project_Nr;
    args.Todo_Nr = form.Presenter().Todo_Nr;
    return result == 4 ? 4 : 1;
}

// Opens the document behind a row of documentprojects, with the client, project and task of that
// row. Returns true only if the dialog was accepted; missing rights, a failed query or a refused
// security level give false before it appears.
bool ShowDocumentEditByLink(QWidget* owner, const std::string& documentproject_nr, THLADConnection* connection,
                            const THLUserContext* user, const TSysConfiguration* sys,
                            std::shared_ptr<const THLDesktopContext> opener) {
    const THLUserContext& u = HLGivenUser(user);
    if (!THLDocumentEditPresenter::MayEdit(u)) return false;
    THLADConnection* c = connection;
    if (!c) return false;
    THLDocumentEditArgs args;
    try {
        THLDBParams p;
        p.Add("nr", Variant(documentproject_nr));
        THLDBQueryPtr q = HLDBOpenSql(c, "select * from documentprojects where documentproject_nr = :nr ", p, true);
        if (q && !q->Eof()) {
            args.Document_Nr = q->FieldByName("document_nr").AsString();
            args.Client_Nr = q->FieldByName("client_nr").AsString();
            args.Project_Nr = q->FieldByName("project_nr").AsString();
            if (THLDBField* todo = q->FindField("todo_nr"); todo && !todo->IsNull()) args.Todo_Nr = todo->AsString();
        } else {
            // No such link row exists, so the given number is taken as the number of the document
            // itself, and the links stay empty.
            args.Document_Nr = documentproject_nr;
        }
    } catch (const std::exception&) {
        return false;
    }
    if (args.Document_Nr.empty()) return false;
    // The security level belongs to the document, not to the link, so this check has to wait until
    // the document number is known. It comes before the form is built, so nothing of the document
    // is shown on a refusal.
    if (!HLCheckSecuritylevel(u, owner, hlsoDocument, args.Document_Nr, true, c)) return false;
    TfrmDocumentEdit form(HLGetOwnerForm(owner), *c, u, DialogSettings(sys), {}, opener);
    form.Sys = sys;
    form.CenterOnOwner = true;
    if (!form.Open(args)) return false;
    return form.exec() == QDialog::Accepted;
}

// Document_Nr is not set, so the arguments describe a new document. Two fields change their names
// on the way: LinksAllowed becomes AllowLink and AddFolder becomes IsFolder. A new preset has to
// be copied here to reach the dialog.
THLDocumentEditArgs HLDocumentEditArgsOf(const std::string& fileName, const THLDocumentPresets& presets) {
    THLDocumentEditArgs args;
    args.FileName = fileName;
    args.Client_Nr = presets.Client_Nr;
    args.Project_Nr = presets.Project_Nr;
    args.Todo_Nr = presets.Todo_Nr;
    args.Tablename = presets.Tablename;
    args.Object_Nr = presets.Object_Nr;
    args.DocumentFolder_Nr = presets.DocumentFolder_Nr;
    args.Title = presets.Title;
    args.Parameter = presets.Parameter;
    args.DocumentType = presets.DocumentType;
    args.TypeFixed = presets.TypeFixed;
    args.AllowLink = presets.LinksAllowed;
    args.IsFolder = presets.AddFolder;
    return args;
}

void HLInstallDocumentDialog(std::shared_ptr<const THLDesktopContext> context) {
    // The lambda holds its own shared pointer, so the context lives at least as long as the
    // registered opener.
    HLSetDocumentDialogOpener([context](const std::string& fileName, const THLDocumentPresets& presets) {
        THLDocumentEditArgs args = HLDocumentEditArgsOf(fileName, presets);
        // Without a name the user is asked first, for a directory if a folder is to be added,
        // otherwise for a file. Cancelling returns an empty string, the same answer as for a
        // dialog that added nothing.
        if (fileName.empty()) {
            const QString chosen = presets.AddFolder ? QFileDialog::getExistingDirectory(nullptr, "Verzeichnis wählen")
                                                     : QFileDialog::getOpenFileName(nullptr, "Datei wählen", QString(),
                                                                                    "Alle Dateien (*)");
            if (chosen.isEmpty()) return std::string();
            args.FileName = chosen.toStdString();
        }
        // The call completes before args.Document_Nr is read, and it fills in that number. The
        // results 1 and 4 both return the new document's number.
        return ShowDocumentEditNew(nullptr, args, HLContextConnection(context), &HLContextUser(context),
                                   HLContextSystemSettings(context), context) == 2

                   ? std::string()
                   : args.Document_Nr;
    });
}

} // namespace hl
