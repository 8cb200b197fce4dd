/*
 * Lets the user narrow a project list by search text, type, status, team flag, client, user and
 * visibility, and confirm one project. The constructor builds and wires the widgets, Open fills
 * them from the caller's values and the stored filters and starts the first read, and
 * ShowProjectPicker runs the dialog and copies the choice out. A changed filter field leads to
 * ReadList; the list's ReadStarted event then passes the fields to the presenter, and ReadFinished
 * refreshes count and OK button. fNoEvents is true from construction until Open has filled the
 * fields, which holds back reads and status updates. The destructor stores the filters.
 */
#include "screens/projects/widgets/FormHLPickerProject.h"

#include "core/HLFuncsUserParams.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsLookups.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickListFills.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/lists/widgets/qdHLToolbarVisibility.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace hl {

TfrmHLPickerProject::TfrmHLPickerProject(QWidget* owner, THLProjectsEnvironment env, TDisplayOptionsProject options,
                                         const std::string& filterSQL)
    : TfrmHLBaseDialog(owner), fEnv(env) {
    setObjectName("FrmQDHLPickerProject");
    setWindowTitle("Auswahl");
    resize(720, 500);
    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    // client and user filter, search text; project type, status and team projects
    const auto labelled = [this](QGridLayout* grid, int row, int column, const char* caption, QWidget* field) {
        // The caption goes into the given column and the field into the next one, so columns 1 and
        // 3 hold the fields and get the stretch below. The buddy makes the "&" shortcut of the
        // caption jump to the field.
        auto* label = new QLabel(QString::fromUtf8(caption), paMain);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        return label;
    };
    auto* grid = new QGridLayout;
    cbFilterClient = new THLPickClient(paMain);
    cbFilterClient->Context = fEnv.Context;
    cbFilterClient->setPlaceholderText("Suchen");
    lbFilterClient = labelled(grid, 0, 0, "&Kunde", cbFilterClient);
    cbFilterUser = new THLPickUser(paMain);
    cbFilterUser->Context = fEnv.Context;
    cbFilterUser->setPlaceholderText("Suchen");
    lbFilterUser = labelled(grid, 0, 2, "&Mitarbeiter", cbFilterUser);
    edSearch = new QLineEdit(paMain);
    edSearch->setPlaceholderText("Suchen");
    edSearch->setClearButtonEnabled(true);
    labelled(grid, 1, 0, "Projekt&name / Nr.", edSearch);
    cbFilterProjektTyp = new TqdHLSQLComboBoxCustom(paMain);
    cbFilterProjektTyp->Core().Context = fEnv.Context;
    // The reference is used again further down: the query is set here, the connection once the
    // project list exists, and the combo box is opened in Open.
    TqdHLSQLComboCore& types = cbFilterProjektTyp->Core();
    types.SQL = "select * from projecttypes where storniert is null and active <> 0 order by typename";
    types.DisplayFieldname = "typename";
    types.Keyfieldname = "projecttype_nr";
    types.EmptyText = "< Alle >";
    labelled(grid, 1, 2, "&Projekttyp", cbFilterProjektTyp);
    cbFilterStatus = new QComboBox(paMain);
    // Filled before the change signal is connected, so the first index change starts no read.
    HLProjectStatusFilterReadToCombobox(cbFilterStatus);
    labelled(grid, 2, 0, "&Status", cbFilterStatus);
    chkbxTeam = new QCheckBox("&Team", paMain);
    chkbxTeam->setToolTip("Nur Teamprojekte anzeigen");
    grid->addWidget(chkbxTeam, 2, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    main->addLayout(grid);
    vtvProjects = new TqdHLProjectsList(env, {}, paMain);
    vtvProjects->Core().SetTreeGUID("{D5109095-7057-4F6A-B66F-47835F0D5BEC}");
    // the list's own toolbar stays away: the dialog's fields filter it
    vtvProjects->Core().Toolbars.HasMain = false;
    vtvProjects->List().ColumnsAvailableUserdefs = TqdHLTreeProjectsUserdefColumns::FromBits(0);
    vtvProjects->setMinimumHeight(200);
    main->addWidget(vtvProjects, 1);
    tbVisibility = new TqdHLToolbarVisibility(paMain, env.Context);
    tbVisibility->Connection = vtvProjects->Core().Connection;
    tbVisibility->Presenter.SetObjectType(hlotProject);
    tbVisibility->Presenter.SetShowButtons(tbVisibility->Presenter.ShowButtons(), env.UseProjectAssignments);
    tbVisibility->SetSettingsGUID("{6C3774EA-7277-459A-84DF-6338648500A9}");
    tbVisibility->OnButtonClick = [this] {
        ReadList();
        Displaystatus();
    };
    main->addWidget(tbVisibility);
    lbCount = new QLabel("Anzahl: 0", paButtons);
    btnNew = new QPushButton("Neu", paButtons);
    btnNew->setToolTip("Neues Projekt anlegen");
    // Index 0 puts the count in front of the buttons already in the row, while "Neu" goes to the
    // end.
    if (auto* buttons = qobject_cast<QBoxLayout*>(paButtons->layout())) {
        buttons->insertWidget(0, lbCount);
        buttons->addWidget(btnNew);
    }
    btnOk->setText("&Ok");
    btnCancel->setText("Abbruch");
    // Works on the list made above, so it can't be created earlier. The options are applied before
    // help page, visibility of "Neu" and title are asked.
    fPresenter = std::make_unique<THLProjectPickerPresenter>(vtvProjects->List(), options, filterSQL);
    fPresenter->ApplyOptions();
    HelpTopic = fPresenter->HelpPage();
    btnNew->setVisible(fPresenter->NewVisible());
    dialogheader->SetTitel(HLQ(fPresenter->Title(std::string())));
    dialogheader->SetText(QStringList{"Bitte wählen Sie ein Projekt."});
    TqdHLListCore& core = vtvProjects->Core();
    // The connection is that of the list's core, which did not exist yet when the two pickers were
    // created.
    cbFilterClient->Connection = cbFilterUser->Connection = core.Connection;
    cbFilterClient->Context = cbFilterUser->Context = fEnv.Context;
    types.Connection = core.Connection;
    // The filters are collected when a read starts and not when a field changes, so a read that
    // the list starts itself also uses what the fields show at that moment.
    fEvents += core.ReadStarted.Connect([this] {
        vtvProjects->Core().SetVisibilitymode(tbVisibility->VisibilityMode());
        fPresenter->BeforeRead(Filters());
    });
    fEvents += core.ReadFinished.Connect([this] { Displaystatus(); });
    // Shared by the filter fields. Selecting the whole search text afterwards lets the next typed
    // word replace the old one.
    const auto reread = [this] {
        if (fNoEvents) return;
        ReadList();
        edSearch->selectAll();
    };
    // The search text takes effect on Enter, not with each typed character, so typing causes no
    // reads.
    HLConnect(edSearch, &QLineEdit::returnPressed, this, reread);
    HLConnect(chkbxTeam, &QCheckBox::toggled, this, reread);
    HLConnect(cbFilterStatus, &QComboBox::currentIndexChanged, this, reread);
    HLConnect(cbFilterProjektTyp, &TqdHLSQLComboBoxCustom::GuidChanged, this, reread);
    HLConnect(cbFilterClient, &THLCustomPicker::SelectionChanged, this, reread);
    HLConnect(cbFilterUser, &THLCustomPicker::SelectionChanged, this, reread);
    HLConnect(btnNew, &QPushButton::clicked, this, [this] { NewProject(); });
    HLConnect(vtvProjects->Tree()->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
              [this] { Displaystatus(); });
    // Enter and a double click confirm the choice rather than open the project.
    TqdHLProjectsList* list = vtvProjects;
    // pmcprEdit is turned into accept(), which checks the selected row again, so a row that is no
    // valid choice leaves the dialog open. Other commands still reach the list's own RunAction.
    list->Commands().Action = [this, list](int command, std::string& guid_nr, const std::string&) {
        if (command == pmcprEdit) {
            accept();
            return false;
        }
        return list->RunAction(command, guid_nr);
    };
}

// Runs after OK and after cancel, so the filters are kept either way. The fields can still be read
// here because Qt deletes the child widgets after this body.
TfrmHLPickerProject::~TfrmHLPickerProject() {
    if (TqdMemIniFile* store = ParamStore()) THLProjectPickerPresenter::WriteFilters(*store, Filters());
    tbVisibility->WriteSettings();
}

// A Store set from outside wins over the logged-in user's. The result can be null, which is why
// callers test it before reading or writing filters.
TqdMemIniFile* TfrmHLPickerProject::ParamStore() const {
    return Store ? Store : HLUserParamStore();
}

THLProjectPickerFilters TfrmHLPickerProject::Filters() const {
    THLProjectPickerFilters f;
    f.Search = edSearch->text().toStdString();
    f.Projecttype_Nr = cbFilterProjektTyp->GUID_Nr();
    // An empty combo box reports index -1, which is stored as 0.
    f.StatusIndex = std::max(0, cbFilterStatus->currentIndex());
    bool ok = false;
    const int state = cbFilterStatus->currentData().toInt(&ok);
    // An entry whose data is no number counts as "all states".
    f.Status = ok ? state : kHLProjectStateAll;
    f.Team = chkbxTeam->isChecked();
    f.Client_Nr = cbFilterClient->client_nr();
    f.User_Nr = cbFilterUser->user_nr();
    return f;
}

void TfrmHLPickerProject::ReadList() {
    // Passing the current project keeps it selected across a changed filter, provided the new
    // result still contains it.
    vtvProjects->Read(Project_Nr());
}

// An empty number makes ShowProjectEdit create a project and write its number into nr, which then
// selects the new row. After a cancel the list is not read again. The connection is tested first
// in the condition, before env is moved away.
void TfrmHLPickerProject::NewProject() {
    THLProjectDialogEnv env;
    env.Connection = HLContextConnection(fEnv.Context, vtvProjects->Core().Connection);
    env.Context = fEnv.Context;
    std::string nr;
    if (!env.Connection || !ShowProjectEdit(this, nr, cbFilterClient->client_nr(), std::string(), std::move(env)))
        return;
    vtvProjects->Read(nr);
    Displaystatus();
}

void TfrmHLPickerProject::Open(const std::string& project_nr, const std::string& user_nr, const std::string& client_nr,
                               const std::string& search) {
    // The setters below raise the same signals as a user's input. With the flag set they cause no
    // reads, so one read with the complete filters at the end is enough.
    fNoEvents = true;
    setWindowTitle(
        HLQ(HLGetCaptionWithWorkgroups(vtvProjects->List().User(), "Auswahl", vtvProjects->Core().Connection)));
    cbFilterUser->Setuser_nr(user_nr);
    const bool userShown = fPresenter->UserFilterVisible(user_nr);
    lbFilterUser->setVisible(userShown);
    cbFilterUser->setVisible(userShown);
    lbFilterUser->setEnabled(fPresenter->UserFilterEnabled());
    cbFilterUser->setEnabled(fPresenter->UserFilterEnabled());
    cbFilterClient->Setclient_nr(client_nr);
    const bool clientShown = fPresenter->ClientFilterVisible(!client_nr.empty());
    lbFilterClient->setVisible(clientShown);
    cbFilterClient->setVisible(clientShown);
    lbFilterClient->setEnabled(fPresenter->ClientFilterEnabled());
    cbFilterClient->setEnabled(fPresenter->ClientFilterEnabled());
    cbFilterProjektTyp->Open();
    // Of the stored filters only type, status and team are put back; client, user and search text
    // come from the caller. Without a store the defaults of the struct apply.
    THLProjectPickerFilters stored;
    if (TqdMemIniFile* store = ParamStore()) THLProjectPickerPresenter::ReadFilters(*store, stored);
    cbFilterProjektTyp->SetGUID_Nr(stored.Projecttype_Nr);
    // The stored index may come from a longer list: with 5 entries a stored 7 falls back to 0, the
    // first entry.
    cbFilterStatus->setCurrentIndex(stored.StatusIndex < cbFilterStatus->count() ? stored.StatusIndex : 0);
    chkbxTeam->setChecked(stored.Team);
    tbVisibility->Store = Store;
    tbVisibility->ReadSettings();
    edSearch->setText(HLQ(search));
    // Must be cleared before the read, because Displaystatus returns at once while the flag is set
    // and count and OK button would not be updated.
    fNoEvents = false;
    edSearch->setFocus();
    vtvProjects->Read(project_nr);
    Displaystatus();
}

std::string TfrmHLPickerProject::Project_Nr() const {
    const TProjectRec* rec = vtvProjects->Commands().SelectedData();
    // Client and group rows are nodes of the tree but no projects, so they give an empty number
    // like a missing selection.
    return rec && rec->Nodetype != ntClient && rec->Nodetype != ntMasterGroup ? rec->project_nr : std::string();
}

void TfrmHLPickerProject::Displaystatus() {
    // Also covers calls during construction, when the presenter may not exist yet.
    if (fNoEvents) return;
    tbVisibility->Displaystatus();
    const int projects = vtvProjects->Binding().Counts.Projects;
    lbCount->setText(HLQ(THLProjectPickerPresenter::CountText(projects)));
    lbCount->setVisible(projects > 0);
    btnOk->setEnabled(fPresenter->OkEnabled(vtvProjects->Commands().SelectedData()));
}

void TfrmHLPickerProject::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // Ctrl+Enter confirms when OK may
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::ControlModifier) {
            if (btnOk->isEnabled()) accept();
            // Accepted even when OK is disabled, so the base dialog does not handle the key a
            // second time.
            event->accept();
            return;
        }
        TfrmHLBaseDialog::keyPressEvent(event);
    });
}

void TfrmHLPickerProject::accept() {
    // The check is repeated here because Ctrl+Enter, a double click and the OK button all end in
    // this method.
    if (!fPresenter->OkEnabled(vtvProjects->Commands().SelectedData())) return;
    TfrmHLBaseDialog::accept();
}

bool ShowProjectPicker(QWidget* owner, std::string& project_nr, std::string& user_nr, const std::string& header,
                       const std::string& title, const std::string& filterSQL, TDisplayOptionsProject options,
                       const std::string& search, std::string& client_nr, THLProjectsEnvironment env) {
    TfrmHLPickerProject form(owner, std::move(env), options, filterSQL);
    form.dialogheader->SetTitel(HLQ(form.Presenter().Title(title)));
    if (form.Presenter().RestoreColumns(title)) {
        // restoring under its own title: its text, and a list of its own settings with the deletion columns
        form.dialogheader->SetText(
            QStringList{"Bitte wählen Sie ein gelöschtes Projekt das Sie wiederherstellen wollen."});
        form.vtvProjects->Core().SetTreeGUID("{B1047F5A-FC7B-433F-9C67-D14679E2251A}");
        form.vtvProjects->List().SetColumnsAvailable(THLProjectPickerPresenter::RestoreColumnSet());
        // the newest deletion first until the user sorts the list otherwise
        TqdHLListCore& list = form.vtvProjects->Core();
        list.SortColumnDefault = THLProjectPickerPresenter::kRestoreSortColumn;
        list.SortDirectionDefault = 1;
        list.SetSort(THLProjectPickerPresenter::kRestoreSortColumn, 1);
    }
    // Comes after the restore texts, so a caller's header replaces them too; an empty one leaves
    // the text as it is.
    if (!header.empty()) form.dialogheader->SetText(QStringList{HLQ(header)});
    form.Open(project_nr, user_nr, client_nr, search);
    if (form.exec() != QDialog::Accepted) return false;
    // the list may have been read again since OK (a change announced meanwhile): no project, no choice
    const TProjectRec* rec = form.vtvProjects->Commands().SelectedData();
    if (!rec || !form.Presenter().OkEnabled(rec)) return false;
    project_nr = rec->project_nr;
    user_nr = form.Filters().User_Nr; // the user the project was chosen for: the user filter's
    // A project without a client leaves the caller's client number untouched, although project and
    // user were replaced.
    if (!rec->client_nr.empty()) client_nr = rec->client_nr;
    return true;
}

void HLInstallProjectPicker(THLPickProject& picker, THLProjectsEnvironment env) {
    THLPickProject* p = &picker;
    // The function is stored in the picker it points to. Display options are asked each time the
    // dialog opens, and the work is done on a copy of the held choice, so a cancel returns nullopt
    // and changes nothing.
    picker.ProjectDialog = [p, env](const THLPickProjectChoice& held,
                                    const std::string& search) -> std::optional<THLPickProjectChoice> {
        THLPickProjectChoice choice = held;
        if (!ShowProjectPicker(p, choice.ProjectNr, choice.UserNr, "", "", "", p->DisplayOptions(), search,
                               choice.ClientNr, env))
            return std::nullopt;
        return choice;
    };
}

} // namespace hl
