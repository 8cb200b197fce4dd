/*
 * Lists the mails of one folder of the mail store and imports the checked ones with a chosen
 * assignment and storage target. A new folder, filter or assignment mode leads to ReadEmails,
 * which refills Emails and adds one row per mail in the same order, so that Import can use row
 * numbers as indexes. UpdateControls gathers the state of the widgets, has HLEmailImportControls
 * judge it and applies the answer. ShowImportOutlookEmails sets project, mode and stored choices
 * before the folder, because SetFolder lists at once with whatever the controls then hold. The
 * context and the store are references and must outlive the dialog.
 */
#include "ui/exchange/FormToDoImportOutlookEmails.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsManualURLs.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdPanels.h"
#include "ui/exchange/FormQDHLPickerOutlookFolder.h"
#include "ui/exchange/HLImportMailWidgets.h"
#include "ui/qdDateRangeRules.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hl {

TfrmToDoImportOutlookEmails::TfrmToDoImportOutlookEmails(const THLMailImportContext& ctx, const THLMailStore& store,
                                                         THLOutlookImportType importType, QWidget* parent)
    : QDialog(parent), fCtx(ctx), fStore(store), fImportType(importType) {
    setWindowTitle("E-Mail-Import");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(600, 500);
    resize(780, 760); // room for the list below the filter groups
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel(HLQ(HLEmailImportTitle(importType)));
    dialogheader->SetText({HLQ(HLEmailImportText(importType))});
    layout->addWidget(dialogheader);

    gbOutlookFolder = new QGroupBox("Lesen aus Ordner der Mailablage", this);
    auto* folderRow = new QHBoxLayout(gbOutlookFolder);
    cbOutlookFolder = new QLineEdit(gbOutlookFolder);
    cbOutlookFolder->setReadOnly(true);
    cbOutlookFolder->setPlaceholderText("Bitte wählen Sie einen Ordner, z.B. Postfach » Posteingang");
    btnFolder = new QToolButton(gbOutlookFolder);
    btnFolder->setText("...");
    btnFolder->setToolTip("Ordner wählen");
    folderRow->addWidget(cbOutlookFolder, 1);
    folderRow->addWidget(btnFolder);
    layout->addWidget(gbOutlookFolder);

    gbAssignMode = new QGroupBox("Zuordnungsmodus", this);
    auto* modes = new QGridLayout(gbAssignMode);
    rbAssignModeProject = new QRadioButton("Vorgegebenes Projekt/Aufgabe", gbAssignMode);
    rbAssignModeNone = new QRadioButton("Ohne Zuordnung", gbAssignMode);
    rbAssignModeAutomaticProject =
        new QRadioButton("Automatisch zu Projekt (über Betreff/Projektnummer)", gbAssignMode);
    rbAssignModeAutomaticClient = new QRadioButton("Automatisch zu Kunde (über E-Mail/Kontakte)", gbAssignMode);
    rbAssignModeProject->setToolTip("Die E-Mail wird mit einem fest vorgegeben Projekt verknüpft");
    rbAssignModeAutomaticClient->setToolTip("Die E-Mail wird automatisch über die E-Mail-Adresse der Kundenkontakte "
                                            "verknüpft");
    rbAssignModeAutomaticProject->setToolTip("Die E-Mail wird automatisch über die Projektnummer im Betreff "
                                             "verknüpft. z.B. \"[0815] Projektbesprechung\"");
    rbAssignModeNone->setToolTip("Die E-Mail wird ohne Projektverknüpfung angelegt");
    // Checked before the toggled handlers are connected: they run UpdateControls and ReadEmails,
    // which use the list and the filter controls created further down.
    rbAssignModeProject->setChecked(true);
    int place = 0; // two to a row, in reading order
    for (QRadioButton* b :
         {rbAssignModeProject, rbAssignModeNone, rbAssignModeAutomaticProject, rbAssignModeAutomaticClient}) {
        // place 0 to 3 gives the cells (0,0), (0,1), (1,0) and (1,1); the last button, with place
        // 3, lands in row 1, column 1.
        modes->addWidget(b, place / 2, place % 2);
        ++place;
        HLConnect(b, &QRadioButton::toggled, this, [this](bool on) {
            // Has to come before ReadEmails, which reads back whether the automatic filter is
            // enabled, and that state is set here from the new mode.
            UpdateControls();
            // Switching the mode emits toggled twice, for the button going off and for the one
            // going on. Reacting to the latter alone keeps the folder from being listed twice.
            if (on) ReadEmails();
        });
    }
    // Column 2 holds no widget; it takes the spare width and keeps the two button columns together
    // on the left.
    modes->setColumnStretch(2, 1);
    layout->addWidget(gbAssignMode);

    gbProject = new QGroupBox("Anhängen an Projekt", this);
    auto* projectRow = new QHBoxLayout(gbProject);
    cbProject = new QComboBox(gbProject);
    cbProject->setToolTip("Bitte wählen Sie ein Projekt an das Sie die E-Mails anhängen möchten.");
    projectRow->addWidget(cbProject);
    layout->addWidget(gbProject);
    gbTodo = new QGroupBox("Anhängen an Aufgabe", this);
    auto* todoRow = new QHBoxLayout(gbTodo);
    cbTodo = new QComboBox(gbTodo);
    todoRow->addWidget(cbTodo);
    layout->addWidget(gbTodo);

    gbDocumentType = new QGroupBox("Importieren in", this);
    auto* targets = new QHBoxLayout(gbDocumentType);
    rbImportTypeDatabase = new QRadioButton("Datenbank", gbDocumentType);
    rbImportTypeLink = new QRadioButton("Dateiverknüpfung auf Server", gbDocumentType);
    rbImportTypeProjectHierarchy = new QRadioButton("Projektstruktur auf Server", gbDocumentType);
    rbImportTypeDatabase->setToolTip("Die Nachricht wird direkt in der Datenbank abgelegt und ist für alle Mitarbeiter "
                                     "zugreifbar.");
    rbImportTypeLink->setToolTip(
        "Die Nachricht wird als Dateivernüpfung abgelegt und ist für alle Mitarbeiter "
        "zugreifbar die Zugriffsrechte auf das zentrale Dateiablageverz. auf dem Server haben. "
        "Dies ist sinnvoll für Nachrichten mit sehr große Dateianhängen.");
    rbImportTypeProjectHierarchy->setToolTip(
        "Die Nachricht wird als Dateivernüpfung in der Projektstruktur abgelegt und ist für alle Mitarbeiter "
        "zugreifbar "
        "die Zugriffsrechte auf das zentrale Dateiablageverz. auf dem Server haben. Dies ist sinnvoll für Nachrichten "
        "mit sehr große Dateianhängen.");
    // A server target whose folder does not answer or may not be written says why and cannot be chosen.
    const std::pair<QRadioButton*, std::string> servers[] = {
        {rbImportTypeLink, fCtx.Sys ? fCtx.Sys->DMSServerPath : std::string()},
        {rbImportTypeProjectHierarchy, fCtx.Sys ? fCtx.Sys->DMSServerPathHierarchie : std::string()}};

    // The folders are tested once, while the dialog is being built. A server that answers again
    // later leaves its button disabled until the dialog is opened anew. Without fCtx.Sys both
    // targets are tested with an empty path.
    for (const auto& [button, folder] : servers) {
        const std::string problem = HLEmailImportTargetProblem(folder);
        if (problem.empty()) continue;
        button->setEnabled(false);
        button->setText(button->text() + "\n" + HLQ(problem));
    }
    // Must stay ahead of the loop that connects the handlers: UpdateControls reads lvEmails and
    // cbFilterDateRange, which do not exist at this point.
    rbImportTypeDatabase->setChecked(true);
    for (QRadioButton* b : {rbImportTypeDatabase, rbImportTypeLink, rbImportTypeProjectHierarchy}) {
        targets->addWidget(b);
        HLConnect(b, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    }
    targets->addStretch();
    layout->addWidget(gbDocumentType);

    gbSucheNotizen = new QGroupBox("Suche", this);
    auto* filters = new QGridLayout(gbSucheNotizen);
    edFilterText = new QLineEdit(gbSucheNotizen);
    edFilterText->setClearButtonEnabled(true);
    // Kept as a member, unlike the other captions, because UpdateControls enables and disables it
    // together with its combo.
    lbFilterAutomatic = new QLabel("Automati&k", gbSucheNotizen);
    cbFilterAutomatic = new QComboBox(gbSucheNotizen);
    cbFilterAutomatic->addItems({"< Alle >", "In Kundenkontakten", "Projektnr. im Betreff"});
    lbFilterAutomatic->setBuddy(cbFilterAutomatic);
    cbFilterEmailFlagged = new QComboBox(gbSucheNotizen);
    cbFilterEmailFlagged->addItems({"< Alle >", "Markiert", "Nicht markiert"});
    cbFilterEmailStatus = new QComboBox(gbSucheNotizen);
    cbFilterEmailStatus->addItems({"< Alle >", "Gelesen", "Ungelesen"});
    cbFilterDateRange = HLMakeImportDateRangeCombo(gbSucheNotizen);
    paDateFilter = HLMakeImportDatePanel(gbSucheNotizen, edFilterDatumVon, edFilterDatumBis);
    int column = 0;
    for (const auto& [caption, control] : {std::pair<const char*, QWidget*>{"&Text", edFilterText},
                                           {nullptr, cbFilterAutomatic},
                                           {"&Markiert", cbFilterEmailFlagged},
                                           {"&Status", cbFilterEmailStatus},
                                           {"&Datum", cbFilterDateRange}}) {
        // The null caption marks the automatic filter, whose label already exists; the other
        // labels are created on the spot.
        QLabel* label = caption ? new QLabel(caption, gbSucheNotizen) : lbFilterAutomatic;
        label->setBuddy(control);
        filters->addWidget(label, 0, column);
        filters->addWidget(control, 1, column++);
    }
    // Five controls fill columns 0 to 4, so the date panel goes into column 5 of the control row.
    filters->addWidget(paDateFilter, 1, column);
    filters->setColumnStretch(0, 1);
    layout->addWidget(gbSucheNotizen);

    gbMain = new QGroupBox("E-Mails", this);
    auto* list = new QVBoxLayout(gbMain);
    auto* tools = new QHBoxLayout;
    btnSelectAll = new QPushButton("Alles &auswählen", gbMain);
    btnSelectNone = new QPushButton("Alles a&bwählen", gbMain);
    tools->addWidget(btnSelectAll);
    tools->addWidget(btnSelectNone);
    tools->addStretch();
    list->addLayout(tools);
    lvEmails = HLMakeImportCheckList(gbMain, {"Betreff", "Von", "Datum", "Größe"}, {0, 160, 110, 60});
    list->addWidget(lvEmails, 1);
    layout->addWidget(gbMain, 1);

    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton("&Importieren", this);
    btnCancel = new QPushButton("Schließen", this);
    btnHelp = new QPushButton("Hilfe", this);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons);

    HLConnectImportCheckList(lvEmails, btnSelectAll, btnSelectNone, [this] { UpdateControls(); });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // Import leaves the dialog open, so further mails or another folder can be imported in the
    // same session.
    HLConnect(btnOk, &QPushButton::clicked, this, [this] { Import(); });
    HLConnect(btnFolder, &QToolButton::clicked, this, [this] {
        // The picker works on local copies. If it is cancelled, fEntryID and fStoreID still name
        // the folder that is listed.
        std::string entry = fEntryID, storeNr = fStoreID;
        if (ShowOutlookFolderPicker(
                this, fStore, entry, storeNr,
                "Bitte wählen Sie einen Ordner der Mailablage, aus dem Sie die E-Mails einlesen wollen."))
            SetFolder(entry, storeNr);
    });
    HLConnect(edFilterText, &QLineEdit::returnPressed, this, [this] { ReadEmails(); });
    // activated is emitted for choices made by the user, so the setCurrentIndex calls in
    // ReadUserparams cause no listing through this handler.
    for (QComboBox* c : {cbFilterAutomatic, cbFilterEmailFlagged, cbFilterEmailStatus, cbFilterDateRange})
        HLConnect(c, &QComboBox::activated, this, [this] {
            UpdateControls();
            ReadEmails();
        });
    HLConnectImportDates(edFilterDatumVon, edFilterDatumBis, this, [this] { ReadEmails(); });
    // currentIndexChanged, unlike activated, also reports changes made by code. SetProject thus
    // refills the task combo without calling FillTasks itself.
    HLConnect(cbProject, &QComboBox::currentIndexChanged, this, [this] {
        FillTasks();
        UpdateControls();
    });
    if (importType == hlolitTodo && rbAssignModeAutomaticClient->isChecked()) rbAssignModeProject->setChecked(true);
    // Needs the finished widgets: adding the first entry to the empty combo changes its index from
    // -1 to 0, and the handler above then runs FillTasks and UpdateControls.
    FillProjects();
    UpdateControls();
}

// Offers the projects that are not cancelled, after a blank entry with an empty number. A
// cancelled project is therefore not found by SetProject.
void TfrmToDoImportOutlookEmails::FillProjects() {
    cbProject->clear();
    cbProject->addItem("", QString());
    THLDBQueryPtr q = HLDBOpenSql(&fCtx.Connection,
                                  "select project_nr, projectname, projectnumber from projects where storniert is null "
                                  "order by projectname",
                                  THLDBParams(), false);
    // q may be null; the guards then skip the loop and leave the blank entry as the sole choice.
    for (q && (q->First(), true); q && !q->Eof(); q->Next()) {
        const std::string number = q->FieldByName("projectnumber").AsString();
        cbProject->addItem(HLQ((number.empty() ? "" : number + " ") + q->FieldByName("projectname").AsString()),
                           HLQ(q->FieldByName("project_nr").AsString()));
    }
}

// Runs on every change of the project combo. Clearing first drops the chosen task, so a task of
// the previous project cannot stay selected under the new one.
void TfrmToDoImportOutlookEmails::FillTasks() {
    cbTodo->clear();
    cbTodo->addItem("", QString());
    const std::string project = ChosenProject();
    // Without a project the combo offers its blank entry alone and no query is sent.
    if (project.empty()) return;
    THLDBParams p;
    // The number is bound as a parameter, not pasted into the SQL text.
    p.Add("p", Variant(project));
    // Cancelled tasks and templates are left out. In SQL a null istemplate does not satisfy the
    // comparison with 1 either, so such a row would not appear.
    THLDBQueryPtr q = HLDBOpenSql(&fCtx.Connection,
                                  "select todo_nr, text from todo where project_nr = :p and storniert is null and "
                                  "istemplate <> 1 order by todonumber",
                                  p, false);
    for (q && (q->First(), true); q && !q->Eof(); q->Next())
        cbTodo->addItem(HLQ(q->FieldByName("text").AsString()), HLQ(q->FieldByName("todo_nr").AsString()));
}

// Gives the project_nr stored as entry data, not the visible project number. The result is empty
// for the blank entry and also when nothing is selected, since an invalid QVariant converts to an
// empty string.
std::string TfrmToDoImportOutlookEmails::ChosenProject() const {
    return cbProject->currentData().toString().toStdString();
}

// Takes over both ids together, as a folder is looked up by the pair. If the lookup finds nothing,
// the ids are kept all the same, the field is emptied and ReadEmails leaves an empty list.
void TfrmToDoImportOutlookEmails::SetFolder(const std::string& entryId, const std::string& storeId) {
    fEntryID = entryId;
    fStoreID = storeId;
    const auto folder = fStore.FolderFromId(entryId, storeId);
    cbOutlookFolder->setText(folder ? HLQ(folder->DisplayName()) : QString());
    ReadEmails();
}

// An unknown number leaves the current selection alone. A different project sets off the combo's
// handler, which refills the tasks.
void TfrmToDoImportOutlookEmails::SetProject(const std::string& projectNr) {
    const int index = cbProject->findData(HLQ(projectNr));
    if (index >= 0) cbProject->setCurrentIndex(index);
}

void TfrmToDoImportOutlookEmails::SetAssignMode(THLOutlookAssignMode mode) {
    // The wanted mode is first matched to the import type, so the button checked below may differ
    // from the mode passed in. A value that is none of the three named ones selects the project
    // mode.
    const THLOutlookAssignMode m = HLEmailImportStoredMode(mode, fImportType);
    (m == hlolamNone               ? rbAssignModeNone
     : m == hlolamAutomaticProject ? rbAssignModeAutomaticProject
     : m == hlolamAutomaticClient  ? rbAssignModeAutomaticClient
                                   : rbAssignModeProject)
        ->setChecked(true);
}

void TfrmToDoImportOutlookEmails::ShowHelp() {
    OpenURL(HLGetManualPageURL("todo_import_outlook_emails.htm"));
}

// Plain F1 opens the manual page; with a modifier, or for another key, QDialog decides, which
// keeps Escape working.
void TfrmToDoImportOutlookEmails::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
            ShowHelp();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

// Restores the stored choices of this import type. With projectGiven the project set by the caller
// stays; otherwise the stored one is selected.
void TfrmToDoImportOutlookEmails::ReadUserparams(bool projectGiven) {
    const std::string section = HLEmailImportSection(fImportType);
    auto read = [&](const char* key, const Variant& fallback) { return HLReadUserParam(section, key, fallback); };
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so the change
    // comes from the button stored as true. With the link target stored, this line leaves the
    // database button checked and the next one moves the mark to the link button. If several were
    // stored as true, the last would win.
    rbImportTypeDatabase->setChecked(read("rbImportTypeDatabase", Variant(true)).AsBoolean());
    rbImportTypeLink->setChecked(read("rbImportTypeLink", Variant(false)).AsBoolean());
    rbImportTypeProjectHierarchy->setChecked(read("rbImportTypeProjectHierarchy", Variant(false)).AsBoolean());
    if (Target() < 0) rbImportTypeDatabase->setChecked(true);
    SetAssignMode(static_cast<THLOutlookAssignMode>(read("rbAssignMode", Variant(0)).AsInteger()));
    // Selecting the project also fills the task combo, through the handler of cbProject.
    if (!projectGiven) SetProject(read("cbProject", Variant(std::string())).AsString());
    edFilterText->setText(HLQ(read("edFilterText", Variant(std::string())).AsString()));
    HLReadImportFilterParams(section, cbFilterDateRange, edFilterDatumVon, edFilterDatumBis);
    for (const auto& [key, combo] : {std::pair{"cbFilterEmailFlagged", cbFilterEmailFlagged},
                                     {"cbFilterEmailStatus", cbFilterEmailStatus},
                                     {"cbFilterAutomatic", cbFilterAutomatic}}) {
        const int index = static_cast<int>(read(key, Variant(0)).AsInteger());
        // With three entries 0 to 2 are accepted; a stored 5 or -1 becomes 0, "< Alle >".
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
    }
    // Setting the combos by code does not run their activated handlers, so the dependent controls
    // are brought up to date here.
    UpdateControls();
}

// Writes to the same section that ReadUserparams reads. The combo filters are stored by position
// and the assignment mode by its enum value, so reordering either would change the meaning of
// stored settings. The folder is not stored here; it goes back to the caller of
// ShowImportOutlookEmails.
void TfrmToDoImportOutlookEmails::WriteUserparams() const {
    const std::string section = HLEmailImportSection(fImportType);
    HLWriteUserParam(section, "edFilterText", Variant(edFilterText->text().toStdString()));
    HLWriteUserParam(section, "cbFilterAutomatic", Variant(cbFilterAutomatic->currentIndex()));
    HLWriteUserParam(section, "cbFilterEmailFlagged", Variant(cbFilterEmailFlagged->currentIndex()));
    HLWriteUserParam(section, "cbFilterEmailStatus", Variant(cbFilterEmailStatus->currentIndex()));
    HLWriteUserParam(section, "cbProject", Variant(ChosenProject()));
    HLWriteImportFilterParams(section, cbFilterDateRange, edFilterDatumVon, edFilterDatumBis);
    HLWriteUserParam(section, "rbImportTypeProjectHierarchy", Variant(rbImportTypeProjectHierarchy->isChecked()));
    HLWriteUserParam(section, "rbImportTypeDatabase", Variant(rbImportTypeDatabase->isChecked()));
    HLWriteUserParam(section, "rbImportTypeLink", Variant(rbImportTypeLink->isChecked()));
    HLWriteUserParam(section, "rbAssignMode", Variant(static_cast<int>(GetAssignMode())));
}

// The four buttons exclude one another, so the order of the tests does not matter; hlolamNone
// covers the remaining button.
THLOutlookAssignMode TfrmToDoImportOutlookEmails::GetAssignMode() const {
    if (rbAssignModeProject->isChecked()) return hlolamProject;
    if (rbAssignModeAutomaticClient->isChecked()) return hlolamAutomaticClient;
    if (rbAssignModeAutomaticProject->isChecked()) return hlolamAutomaticProject;
    return hlolamNone;
}

// Numbers the storage targets: 0 database, 1 link on the server, 2 project structure, -1 if no
// button is checked. The import options and the confirmation question use the same numbers.
int TfrmToDoImportOutlookEmails::Target() const {
    if (rbImportTypeDatabase->isChecked()) return 0;
    if (rbImportTypeLink->isChecked()) return 1;
    return rbImportTypeProjectHierarchy->isChecked() ? 2 : -1;
}

void TfrmToDoImportOutlookEmails::ReadEmails() {
    lvEmails->clear();
    // Emptied together with the rows, so both stay empty and in step when the folder cannot be
    // found.
    Emails.clear();
    const auto folder = fStore.FolderFromId(fEntryID, fStoreID);
    if (folder) {
        THLEmailListFilter filter;
        // The flag and status filters go in as combo positions, 0 being "< Alle >", so the order
        // of their entries has to match what HLEmailImportStoreFilter expects.
        filter.Store = HLEmailImportStoreFilter(
            cbFilterEmailFlagged->currentIndex(), cbFilterEmailStatus->currentIndex(),
            HLImportDateRange(cbFilterDateRange), HLDateOfEdit(edFilterDatumVon), HLDateOfEdit(edFilterDatumBis));
        filter.Text = edFilterText->text().toStdString();
        filter.Automatic = cbFilterAutomatic->currentIndex();
        // Passed along with the position because a disabled combo keeps its selection; the
        // position alone would not tell whether the filter is in force.
        filter.AutomaticEnabled = cbFilterAutomatic->isEnabled();
        filter.AssignMode = GetAssignMode();
        // Escape stops the listing from the sixth mail on; "Abbruch" at once.
        THLImportProgressWindow progress(this, "Lese E-Mails ...", -1, 6);
        // The callback refers to the progress window, which lives until the end of this block and
        // is gone before the rows are built.
        Emails = HLListEmails(
            fStore, *folder, filter, LoadContactEmails(fCtx.Connection), [&progress](int index, int count) {
                return progress.Step(index, count, std::string(), HLImportListingLine("E-Mails", index, count));
            });
    }
    // With a fixed project the mails start unchecked and the user picks them; in the other three
    // modes they start checked. Check marks set by hand are lost with every new listing.
    const bool checked = GetAssignMode() != hlolamProject;
    for (const THLEmail& m : Emails) {
        const THLMailItem& i = m.Item;
        // Passing lvEmails as parent appends the row, so row r shows Emails[r]. Import relies on
        // this, and sorting the widget alone would break it.
        auto* row =
            new QTreeWidgetItem(lvEmails, {HLQ(i.Subject), HLQ(i.SenderName + " <" + i.SenderEmailAddress + ">"),
                                           HLQ(DateTimeToStr(i.ReceivedTime)), HLQ(FormatByteSize(i.Size))});
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        // A mail that carries an error shows it here in place of its subject.
        row->setToolTip(0, HLQ(i.Error.empty() ? i.Subject : i.Error));
        QFont font = row->font(0);
        // Unread mails stand out in bold across the four columns.
        font.setBold(i.UnRead);
        for (int c = 0; c < 4; ++c) row->setFont(c, font);
        if (i.FlagStatus > 0) row->setIcon(0, HLImportFlagIcon());
    }
    HLFitImportColumns(lvEmails, {0, 160, 110, 60});
    gbMain->setTitle(HLQ(HLEmailImportGroupCaption(static_cast<int>(Emails.size()))));
    // The number of rows and check marks has changed, and both help decide whether the import
    // button is enabled.
    UpdateControls();
}

// Holds no rules of its own: it collects the state, and HLEmailImportControls decides. It shows,
// hides, enables and disables but changes no selection, so the toggled handlers can call it
// without setting themselves off again.
void TfrmToDoImportOutlookEmails::UpdateControls() {
    THLEmailImportState s;
    s.ImportType = fImportType;
    s.AssignMode = GetAssignMode();
    s.ProjectNr = ChosenProject();
    s.Target = Target();
    s.Rows = lvEmails->topLevelItemCount();
    s.Checked = HLCheckedRows(lvEmails);
    s.DateRange = HLImportDateRange(cbFilterDateRange);
    const THLEmailImportControls c = HLEmailImportControls(s);
    gbProject->setVisible(c.ProjectVisible);
    gbTodo->setVisible(c.TodoVisible);
    // More than looks: ReadEmails reads this enabled state back into its filter.
    cbFilterAutomatic->setEnabled(c.AutomaticEnabled);
    lbFilterAutomatic->setEnabled(c.AutomaticEnabled);
    rbAssignModeAutomaticClient->setVisible(c.AutomaticClientVisible);
    gbDocumentType->setVisible(true);
    paDateFilter->setVisible(c.DatePanelVisible);
    btnOk->setEnabled(c.ImportEnabled);
}

// Works on copies of the checked mails and asks before importing. The list stays as it is
// afterwards, check marks included.
void TfrmToDoImportOutlookEmails::Import() {
    if (!HLCheckTypedInput(this)) return; // a filter date that names no day is answered first
    std::vector<THLEmail> chosen;
    std::vector<int> rows;
    for (int r = 0; r < lvEmails->topLevelItemCount(); ++r)
        if (lvEmails->topLevelItem(r)->checkState(0) == Qt::Checked) {
            // chosen and rows grow in step. With rows 1 and 4 checked, rows is {1, 4}, chosen[0]
            // is a copy of Emails[1] and chosen[1] a copy of Emails[4].
            chosen.push_back(Emails[static_cast<std::size_t>(r)]);
            rows.push_back(r);
        }
    // An empty choice returns before the question; the question names the number of mails and the
    // target.
    if (chosen.empty() ||
        !HLShowQuestionOnForm(this, HLEmailImportQuestion(static_cast<int>(chosen.size()), Target()), "E-Mail-Import",
                              "{22F2D741-658F-41EE-98CF-552966B7074D}", 0, "icoQuestion"))
        return;
    THLEmailImportOptions o;
    o.ImportType = fImportType;
    o.AssignMode = GetAssignMode();
    o.ProjectNr = ChosenProject();
    // Read whatever the mode, even while the task group is hidden; import type and mode travel in
    // the same options.
    o.TodoNr = cbTodo->currentData().toString().toStdString();
    o.Target = Target() < 0 ? 1 : Target();
    THLImportSummary summary;
    {
        // The block destroys the progress window before the summary message opens.
        THLImportProgressWindow progress(this, "E-Mail-Import", static_cast<int>(chosen.size()), 1);
        summary =
            HLImportEmails(fCtx, fStore, chosen, o, [&progress](int index, int count, const std::string& subject) {
                return progress.Step(index, count, "Betreff: " + subject,
                                     "Nachricht " + std::to_string(index) + " / " + std::to_string(count));
            });
    }
    // The import was handed the copies, so a guid_nr set there would vanish with chosen. In the
    // example above Emails[4] receives chosen[1].guid_nr, and a second import from the same
    // listing starts with it. This needs Emails to be the same listing as when rows was filled.
    for (std::size_t i = 0; i < rows.size(); ++i) Emails[static_cast<std::size_t>(rows[i])].guid_nr = chosen[i].guid_nr;
    HLShowInfoMessageOnForm(this, summary.Text("Die Nachrichten wurden importiert."), "E-Mail-Import",
                            "{4CF209A9-DF33-4C5C-AC57-66CC592E6402}", "icoOK");
}

// entryId and storeId go both ways: on entry they name the folder to open, on return the one last
// used. An empty entryId brings up the folder picker before the dialog.
bool ShowImportOutlookEmails(QWidget* owner, const THLMailImportContext& ctx, const THLMailStore& store,
                             const std::string& projectNr, THLOutlookImportType importType,
                             THLOutlookAssignMode assignMode, std::string& entryId, std::string& storeId) {
    if (!store.Available()) {
        HLShowErrorMessage(HLMailStoreNotAvailableMessage());
        return false;
    }
    TfrmToDoImportOutlookEmails dialog(ctx, store, importType, owner);
    dialog.SetProject(projectNr);
    dialog.SetAssignMode(assignMode);
    // Tells ReadUserparams whether the caller's project must be kept. It has to run before
    // SetFolder, so that the folder is first listed with the stored filters.
    dialog.ReadUserparams(HLCheckGuidNotEmpty(projectNr));
    // Without a folder chosen (none stored, the picker cancelled) the dialog shows empty; its folder button chooses.
    if (!entryId.empty() ||
        ShowOutlookFolderPicker(
            &dialog, store, entryId, storeId,
            "Bitte wählen Sie einen Ordner der Mailablage, aus dem Sie die E-Mails einlesen wollen."))
        dialog.SetFolder(entryId, storeId);
    // No handler here accepts the dialog, not even after an import, so closing it in the usual way
    // gives false.
    const bool ok = dialog.exec() == QDialog::Accepted;
    dialog.WriteUserparams();
    // Handed back however the dialog was closed, so a caller that keeps both ids can open the same
    // folder next time without the picker.
    entryId = dialog.FolderEntryID();
    storeId = dialog.FolderStoreID();
    return ok;
}

} // namespace hl
