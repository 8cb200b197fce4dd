/*
 * Builds a project list with tick boxes for assigning projects to a user or workgroup, with
 * filters above it and notification switches, a progress bar and a count below. The filter
 * controls hold the user's choices until Read() runs, which copies them into the list and binding,
 * fetches the coupled targets and then loads the tree. Most filter changes trigger such a read
 * themselves, but only once the first Read() has initialised the core. The list, binding, core and
 * tree refer to one another, so the order in which they are built and destroyed matters.
 */
#include "screens/users/widgets/qdHLTreeProjectsAssign.h"

#include "screens/users/widgets/qdHLTreeUsers.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickListFills.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLToolbarVisibility.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace hl {

namespace {

const char* const kAssignListGuid = "{DF74F47A-9CD3-45FE-A7D4-07FC7988F7B5}";
const char* const kVisibilityGuid = "{B411863B-D4CC-403E-A9BD-010671B275B3}";

// Each caption and combo pair takes two grid columns: column 2 puts the label in cell 4 and the
// combo in cell 5. Code that addresses the grid directly relies on this spacing. The buddy link
// makes the caption's & shortcut move the focus to the combo.
QComboBox* LabelledCombo(QGridLayout* grid, int column, const char* caption) {
    auto* combo = new QComboBox;
    auto* label = new QLabel(caption);
    label->setBuddy(combo);
    grid->addWidget(label, 0, column * 2);
    grid->addWidget(combo, 0, column * 2 + 1);
    return combo;
}

} // namespace

// The mode is fixed for the widget's lifetime. The connection is kept by address in the core, the
// client picker and the visibility callback, so it must outlive this widget.
TqdHLTreeProjectsAssign::TqdHLTreeProjectsAssign(TqdHLAssignmode mode, THLProjectsEnvironment env,
                                                 THLADConnection& connection, QWidget* parent)
    : QWidget(parent), fMode(mode) {
    const bool multi = env.WorkgroupMode == hlwmMultiWorkgroup;
    // Assigning is possible for a user in every workgroup mode, but for a workgroup only with
    // multiple workgroups. The same flag later decides on tick boxes, read-only state, the
    // assignment filter, the notify switch and the count label.
    const bool checks = mode == hlamUser || multi;
    env.Kind = connection.GetDatabaseType();
    // Copied because env is moved into the list on the next line; the binding filter and the
    // visibility callback still need the value. Kind has to be set before that move as well.
    const THLWorkgroupMode workgroupMode = env.WorkgroupMode;
    fList = std::make_unique<TqdHLTreeProjectsBase>(std::move(env));
    fList->SetColumnsAvailable(TqdHLTreeProjectsColumns{hlpcProjectname, hlpcProjectnumber, hlpcState});
    // The assignment display offers no user-defined column.
    fList->ColumnsAvailableUserdefs = TqdHLTreeProjectsUserdefColumns::FromBits(0);
    // The binding works on the list, the core gets the binding as its definition and the tree is
    // built on the core, so each must exist before the next.
    fBinding = std::make_unique<THLProjectsAssignBinding>(*fList);
    fBinding->Filter.Mode = mode;
    fBinding->Filter.WorkgroupMode = workgroupMode;
    fCore = std::make_unique<TqdHLListCore>();
    fCore->Connection = &connection;
    fCore->Context = fList->Env.Context;
    fCore->SetTreeGUID(kAssignListGuid);
    fCore->ClassName = "TqdHLTreeProjectsAssign";
    fCore->Objectname = "Projekte";
    fCore->Options = {hlopCreateHeaderPopupmenu, hlopActionDisabledNew, hlopActionDisabledDelete,
                      hlopActionDisabledPrint};
    if (checks) fCore->Options.Include(hlopCheckboxSupport);
    fCore->ReadOnly = !checks;
    fCore->SetDefinition(fBinding.get());
    fTree = new TqdHLCustomTree(*fCore);

    auto* filters = new QGridLayout;
    cbFilterProjektTyp = LabelledCombo(filters, 0, "Projekt&typ");
    cbFilterProjektTyp->setObjectName("cbFilterProjektTyp");
    cbFilterProjektTyp->addItem("< Alle >", QString());
    try {
        THLADQuery q(&connection);
        // Offers only active types that at least one project with an empty storniert still uses,
        // so choosing a type cannot point at one without such projects.
        q.SQL = "select pt.projecttype_nr, pt.typename from projecttypes pt where pt.storniert is null and "
                "pt.active <> 0 and exists (select p.project_nr from projects p where p.projecttype_nr = "
                "pt.projecttype_nr and p.storniert is null) order by pt.typename";
        q.Open();
        for (; !q.Eof(); q.Next())
            cbFilterProjektTyp->addItem(QString::fromStdString(q.FieldByName("typename").AsString()),
                                        QString::fromStdString(q.FieldByName("projecttype_nr").AsString()));
    } catch (const std::exception&) {
        // without project types the filter offers all
    }
    cbFilterStatus = LabelledCombo(filters, 1, "Stat&us");
    cbFilterStatus->setObjectName("cbFilterStatus");
    HLProjectStatusFilterReadToCombobox(cbFilterStatus);
    cbFilterStatus->setCurrentIndex(0);
    cbFilterDisplayMode = LabelledCombo(filters, 2, "&Zuordnung");
    cbFilterDisplayMode->setObjectName("cbFilterDisplayMode");
    cbFilterDisplayMode->addItems({"< Alle >", "Zugeordnete", "Nicht Zugeordnete"});
    if (!checks) {
        cbFilterDisplayMode->setVisible(false);
        // Cell 4 holds the caption of the third combo (2 * 2), which would otherwise stay behind
        // without its combo.
        if (auto* item = filters->itemAtPosition(0, 4)) item->widget()->setVisible(false);
    }
    chkbxTeam = new QCheckBox("&Nur Team");
    chkbxTeam->setObjectName("chkbxTeam");
    chkbxTeam->setToolTip("Nur Teamprojekte anzeigen");
    // Workgroup mode needs no box because TakeFilters() then always restricts the list to team
    // projects.
    chkbxTeam->setVisible(mode == hlamUser);
    filters->addWidget(chkbxTeam, 0, 6);
    edFilterProjectname = new QLineEdit;
    edFilterProjectname->setObjectName("edFilterProjectname");
    edFilterProjectname->setPlaceholderText("Projektname / Nr.");
    edFilterProjectname->setToolTip("Suchen nach Text als Teil des Projektnamens oder der Projektnummer");
    filters->addWidget(edFilterProjectname, 1, 0, 1, 3);
    cbFilterClient = new THLPickClient;
    cbFilterClient->setObjectName("cbFilterClient");
    cbFilterClient->Connection = &connection;
    cbFilterClient->Context = fList->Env.Context;
    cbFilterClient->Title = "Filter auf Kunde";
    cbFilterClient->Titletext = {"Bitte wählen Sie einen Kunden aus nach dem Sie filtern möchten."};
    auto* clientLabel = new QLabel("Kun&de");
    clientLabel->setBuddy(cbFilterClient);
    filters->addWidget(clientLabel, 1, 3);
    filters->addWidget(cbFilterClient, 1, 4, 1, 3);

    tbVisibilityProjects = new TqdHLToolbarVisibility(nullptr, fList->Env.Context);
    tbVisibilityProjects->setObjectName("tbVisibilityProjects");
    tbVisibilityProjects->Presenter.SetObjectType(hlotProject);
    tbVisibilityProjects->Presenter.SetShowButtons(HLVisibilityButton(hltbWorkgroup) | HLVisibilityButton(hltbAll) |
                                                       HLVisibilityButton(hltbInChargeOfProject) |
                                                       HLVisibilityButton(hltbInChargeOfWorkgroup),
                                                   fList->Env.UseProjectAssignments);
    tbVisibilityProjects->SetSettingsGUID(kVisibilityGuid);
    THLADConnection* c = &connection;
    // Evaluated on each call, so it sees the list's current context. Whether workgroups are active
    // comes from the environment's mode and overrides what the context reports.
    tbVisibilityProjects->VisibilityFacts = [this, c, workgroupMode] {
        THLVisibilityFacts facts = HLVisibilityFactsOfContext(fList->Env.Context.get(), c);
        facts.WorkgroupsActive = workgroupMode != hlwmOff;
        return facts;
    };
    tbVisibilityProjects->ReadSettings();

    auto* bottom = new QHBoxLayout;
    // The switch exists only in this combination; code further down therefore tests the pointer
    // before using it.
    if (mode == hlamWorkgroup && multi) {
        chkbxAssignToAllUsers =
            new QCheckBox("Projekte allen Mitarbeitern der Arbeitsgruppe autom. zuordnen/entnehmen");
        chkbxAssignToAllUsers->setObjectName("chkbxWorkgroupAssignProjectToAllUsers");
        chkbxAssignToAllUsers->setToolTip(
            "Sollen die Arbeitsgruppenprojekte gleich allen Mitgliedern der Arbeitsgruppe zugeordnet werden?");
        bottom->addWidget(chkbxAssignToAllUsers);
    }
    chkbxNotifyUsers = new QCheckBox("Mitarbeiter &benachrichtigen");
    chkbxNotifyUsers->setObjectName("chkbxNotifyUsers");
    chkbxNotifyUsers->setToolTip("Mitarbeiter über neue Projektzuweisung informieren?");
    chkbxNotifyUsers->setVisible(checks);
    bottom->addWidget(chkbxNotifyUsers);
    bottom->addStretch();
    lbProjectCount = new QLabel;
    lbProjectCount->setObjectName("lbProjectCount");
    lbProjectCount->setVisible(checks);
    bottom->addWidget(lbProjectCount);

    Progressbar = new QProgressBar;
    Progressbar->setObjectName("Progressbar");
    Progressbar->setTextVisible(true);
    Progressbar->hide();
    // An empty read gets a maximum of 1, since Qt shows a moving busy bar when minimum and maximum
    // are both 0. Short reads stay without a bar: 40 projects never show it, 200 show it until the
    // state is rpFinished.
    fProgress = fCore->ReadProgress.Connect([this](int position, int count, bool&, TqdHLReadProgress state) {
        Progressbar->setMaximum(count > 0 ? count : 1);
        Progressbar->setValue(position < count ? position : count);
        Progressbar->setFormat(QString::fromStdString(
            HLProjectsAssignProgressText(fBinding->ProgressText, position, count, fBinding->ShowProgressPercentage)));
        Progressbar->setVisible(state != rpFinished && count >= 50);
    });
    // Inserts before the last item, the count label, so the bar sits between the stretch and the
    // label.
    bottom->insertWidget(bottom->count() - 1, Progressbar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbVisibilityProjects);
    layout->addLayout(filters);
    layout->addWidget(fTree, 1);
    layout->addLayout(bottom);

    fBinding->CountChanged = [this](const std::string& text) { lbProjectCount->setText(QString::fromStdString(text)); };
    // Ignores changes before the first Read(). Nothing is lost, because that read takes the
    // controls as they stand then.
    const auto reread = [this] {
        if (!fFilling && !fCore->NoEvents && fCore->IsInitialized()) Read();
    };
    for (QComboBox* combo : {cbFilterProjektTyp, cbFilterStatus, cbFilterDisplayMode})
        HLConnect(combo, &QComboBox::currentIndexChanged, this, reread);
    // clicked fires only on user action, so setting the box from code does not reload the list.
    HLConnect(chkbxTeam, &QCheckBox::clicked, this, reread);
    // Typing alone does not reload; the text counts on Enter or when another filter triggers the
    // next read.
    HLConnect(edFilterProjectname, &QLineEdit::returnPressed, this, reread);
    HLConnect(cbFilterClient, &THLCustomPicker::SelectionChanged, this, reread);
    // The mode is stored even when the guard in reread skips the reload.
    tbVisibilityProjects->OnButtonClick = [this, reread] {
        tbVisibilityProjects->WriteSettings();
        reread();
    };
    // With the switch for all members present, notifying can be chosen only while that switch is
    // on.
    const auto switches = [this] {
        fBinding->NotifyUsers = chkbxNotifyUsers->isChecked();
        if (chkbxAssignToAllUsers) {
            fBinding->WorkgroupAssignProjectToAllUsers = chkbxAssignToAllUsers->isChecked();
            chkbxNotifyUsers->setEnabled(chkbxAssignToAllUsers->isChecked());
        }
    };
    HLConnect(chkbxNotifyUsers, &QCheckBox::toggled, this, switches);
    if (chkbxAssignToAllUsers) HLConnect(chkbxAssignToAllUsers, &QCheckBox::toggled, this, switches);
    // toggled fires only on a change, so this first call brings the binding and the enabled state
    // in line with the boxes.
    switches();
}

// Left to QWidget, the children would be deleted only after the members, list and core included,
// are gone. Deleting them here also removes them from the parent, so they are not deleted twice.
TqdHLTreeProjectsAssign::~TqdHLTreeProjectsAssign() {
    delete tbVisibilityProjects; // stores its mode with the list's facts, so while the list lives
    delete fTree;                // before the core it shows
}

// Only sets the filter; the list shows the new target after the next Read().
void TqdHLTreeProjectsAssign::SetTarget(const std::string& nr) {
    if (fMode == hlamUser) {
        fBinding->Filter.FilterUser_Nr = nr;
        fList->SetMasterUser_Nr(std::string());
    } else {
        fBinding->Filter.FilterWorkgroup_Nr = nr;
    }
}

void TqdHLTreeProjectsAssign::TakeFilters() {
    const std::string text = edFilterProjectname->text().trimmed().toStdString();
    fList->FilterText = text;
    fList->FilterProjectType_Nr = cbFilterProjektTyp->currentData().toString().toStdString();
    const int status = cbFilterStatus->currentIndex() >= 0 ? cbFilterStatus->currentData().toInt() : 0;
    // A missing selection or a negative entry value becomes status 0.
    fList->FilterStatus = TFilterProjectStates{status < 0 ? 0 : status};
    fList->FilterTeam = fMode == hlamWorkgroup || chkbxTeam->isChecked() ? hlftTeamOnly : hlftAll;
    TqdHLProjectAssignFilterMode filter = hlpafmAll;
    // A search text overrides the assignment filter: with "Nicht Zugeordnete" chosen and a text
    // entered, the mode stays hlpafmAll and assigned projects are found too. isVisible() also
    // requires the parent widgets to be shown, so a read before that uses hlpafmAll as well.
    if (text.empty() && cbFilterDisplayMode->isVisible()) {
        if (cbFilterDisplayMode->currentIndex() == 1) filter = hlpafmAlreadyAssigned;
        if (cbFilterDisplayMode->currentIndex() == 2) filter = hlpafmNotAssigned;
    }
    fBinding->Filter.FilterMode = filter;
    fList->MasterClient_Nr = cbFilterClient->client_nr();
    // Without the bar (fewer than two modes open to the user) the list keeps its mode.
    if (tbVisibilityProjects->Presenter.CheckIsVisible(tbVisibilityProjects->VisibilityFacts()))
        fCore->SetVisibilitymode(tbVisibilityProjects->VisibilityMode());
    // Taken from the core, not the bar, so the filter matches the list's mode even when the bar is
    // not available.
    fBinding->Filter.Visibility = fCore->Visibilitymode();
}

// Keeps only the address, so the user tree must stay alive as long as this widget may read. The
// selection is fetched when the binding asks for it, not here. Coupling another tree replaces this
// one.
void TqdHLTreeProjectsAssign::CoupleUsers(TqdHLTreeUsers& users) {
    TqdHLTreeUsers* u = &users;
    fCoupled = u;
    fBinding->CoupledTargets = [u] { return HLUsersSplitNumbers(u->Binding().SelectedUser_Nr()); };
}

void TqdHLTreeProjectsAssign::CoupleWorkgroups(TqdHLTreeWorkgroups& workgroups) {
    TqdHLTreeWorkgroups* w = &workgroups;
    fCoupled = w;
    fBinding->CoupledTargets = [w] { return HLUsersSplitNumbers(w->List().SelectedWorkgroup_Nr()); };
}

// Filters and targets are taken first so that the load works with the current choices. The coupled
// tree is locked during the load, which keeps its selection matching the targets just taken, and
// is released whether or not the load succeeds. The count is refreshed in both cases too.
bool TqdHLTreeProjectsAssign::Read() {
    TakeFilters();
    fBinding->TakeCoupledTargets();
    if (!fCore->IsInitialized()) fTree->Initialize();
    if (fCoupled) fCoupled->setEnabled(false);
    const bool ok = fTree->Read();
    if (fCoupled) fCoupled->setEnabled(true);
    lbProjectCount->setText(QString::fromStdString(fBinding->CountText(*fCore)));
    return ok;
}

} // namespace hl
