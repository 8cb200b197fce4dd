#include "screens/projects/widgets/FormHLPickerProject.h"

#include "screens/projects/widgets/qdHLProjectsList.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/qdFuncsQt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace hl {

TfrmHLPickerProject::TfrmHLPickerProject(QWidget* owner, THLProjectsEnvironment env, TDisplayOptionsProject options,
                                         const std::string& filterSQL)
    : TfrmHLBaseDialog(owner) {
    setObjectName("FrmQDHLPickerProject");
    setWindowTitle("Auswahl");
    resize(640, 500);
    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* filters = new QHBoxLayout;
    auto* lbSearch = new QLabel("Projekt&name / Nr.", paMain);
    edSearch = new QLineEdit(paMain);
    edSearch->setPlaceholderText("Suchen");
    lbSearch->setBuddy(edSearch);
    chkbxTeam = new QCheckBox("&Team", paMain);
    chkbxTeam->setToolTip("Nur Teamprojekte anzeigen");
    filters->addWidget(lbSearch);
    filters->addWidget(edSearch, 1);
    filters->addWidget(chkbxTeam);
    main->addLayout(filters);
    vtvProjects = new TqdHLProjectsList(std::move(env), {}, paMain);
    vtvProjects->Core().SetTreeGUID(options & dopShowStornierteProjectsOnly ? "{B1047F5A-FC7B-433F-9C67-D14679E2251A}"
                                                                            : "{D5109095-7057-4F6A-B66F-47835F0D5BEC}");
    // the list's own toolbar stays away: the dialog's fields filter it
    vtvProjects->Core().Toolbars.HasMain = false;
    vtvProjects->List().ColumnsAvailableUserdefs = TqdHLTreeProjectsUserdefColumns::FromBits(0);
    vtvProjects->setMinimumHeight(200);
    main->addWidget(vtvProjects, 1);
    lbCount = new QLabel("Anzahl: 0", paButtons);
    if (auto* buttons = qobject_cast<QBoxLayout*>(paButtons->layout())) buttons->insertWidget(0, lbCount);
    btnOk->setText("&Ok");
    btnCancel->setText("Abbruch");
    fPresenter = std::make_unique<THLProjectPickerPresenter>(vtvProjects->List(), options, filterSQL);
    fPresenter->ApplyOptions();
    dialogheader->SetTitel(HLQ(fPresenter->Title(std::string())));
    dialogheader->SetText(QStringList{fPresenter->RestoreMode()
                                          ? "Bitte wählen Sie ein gelöschtes Projekt das Sie wiederherstellen wollen."
                                          : "Bitte wählen Sie ein Projekt."});
    TqdHLListCore& core = vtvProjects->Core();
    fEvents += core.ReadStarted.Connect([this] {
        THLProjectPickerFilters f;
        f.Search = edSearch->text().toStdString();
        f.Team = chkbxTeam->isChecked();
        f.Client_Nr = fClient_Nr;
        f.User_Nr = fUser_Nr;
        fPresenter->BeforeRead(f);
    });
    fEvents += core.ReadFinished.Connect([this] { Displaystatus(); });
    connect(edSearch, &QLineEdit::returnPressed, this, [this] { ReadList(); });
    connect(chkbxTeam, &QCheckBox::toggled, this, [this] { ReadList(); });
    connect(vtvProjects->Tree()->View(), &QTreeView::doubleClicked, this, [this] { accept(); });
    connect(vtvProjects->Tree()->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Displaystatus(); });
}

TfrmHLPickerProject::~TfrmHLPickerProject() = default;

void TfrmHLPickerProject::ReadList() {
    vtvProjects->Read(Project_Nr());
}

void TfrmHLPickerProject::Open(const std::string& project_nr, const std::string& user_nr, const std::string& client_nr,
                               const std::string& search) {
    fUser_Nr = user_nr;
    fClient_Nr = client_nr;
    edSearch->setText(HLQ(search));
    vtvProjects->Read(project_nr);
    Displaystatus();
}

std::string TfrmHLPickerProject::Project_Nr() const {
    const TProjectRec* rec = vtvProjects->Commands().SelectedData();
    return rec && rec->Nodetype != ntClient && rec->Nodetype != ntMasterGroup ? rec->project_nr : std::string();
}

void TfrmHLPickerProject::Displaystatus() {
    lbCount->setText(HLQ("Anzahl: " + std::to_string(vtvProjects->Binding().Counts.Projects)));
    btnOk->setEnabled(fPresenter->OkEnabled(vtvProjects->Commands().SelectedData()));
}

void TfrmHLPickerProject::accept() {
    if (!fPresenter->OkEnabled(vtvProjects->Commands().SelectedData())) return;
    TfrmHLBaseDialog::accept();
}

bool ShowProjectPicker(QWidget* owner, std::string& project_nr, std::string& user_nr, const std::string& header,
                       const std::string& title, const std::string& filterSQL, TDisplayOptionsProject options,
                       const std::string& search, std::string& client_nr, THLProjectsEnvironment env) {
    TfrmHLPickerProject form(owner, std::move(env), options, filterSQL);
    form.dialogheader->SetTitel(HLQ(form.Presenter().Title(title)));
    if (!header.empty()) form.dialogheader->SetText(QStringList{HLQ(header)});
    form.Open(project_nr, user_nr, client_nr, search);
    if (form.exec() != QDialog::Accepted) return false;
    const TProjectRec* rec = form.vtvProjects->Commands().SelectedData();
    project_nr = rec->project_nr;
    if (!rec->client_nr.empty()) client_nr = rec->client_nr;
    return true;
}

void HLInstallProjectPicker(THLPickProject& picker, THLProjectsEnvironment env) {
    THLPickProject* p = &picker;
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
