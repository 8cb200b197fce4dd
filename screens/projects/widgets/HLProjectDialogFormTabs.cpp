// The project dialog's tabs "Arbeitsgruppen" and "Unterprojekte".
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/projects/widgets/qdHLProjectsList.h"

#include "core/HLFuncsPassword.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/charts/HLChartSetups.h"
#include "reporting/charts/widgets/qdHLChart.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"
#include "ui/components/qdHLDateRange.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/qdHLConnect.h"

#include <QItemSelectionModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <exception>

namespace hl {

void TfrmProjectEdit::BuildListTabs() {
    tsWorkgroups = new QWidget(pcMain);
    new QVBoxLayout(tsWorkgroups);
    pcMain->addTab(tsWorkgroups, "Arbeitsgruppen");
    tsSubprojects = new QWidget(pcMain);
    new QVBoxLayout(tsSubprojects);
    pcMain->addTab(tsSubprojects, "Unterprojekte");
}

// The workgroups with the project's assignments checked; only a user who may assign projects to workgroups changes
// them. Making a workgroup the project's main workgroup in the list sets the picker.
void TfrmProjectEdit::ReadWorkgroups() {
    if (!fWorkgroups) {
        fWorkgroups = new TqdHLTreeWorkgroups(fPresenter.Env.Context, tsWorkgroups);
        fWorkgroups->setObjectName("vtvWorkgroups");
        fWorkgroups->Core().Connection = fPresenter.Env.Connection;
        fWorkgroups->Core().Context = fPresenter.Env.Context;
        fWorkgroups->Core().SetTreeGUID("{C523735E-EC54-4CD3-918E-1F6342E29341}");
        fWorkgroups->Core().Options.Include(hlopCheckboxSupport);
        // beside the dialogs the desktop installed in the list
        THLWorkgroupsCommandServices& services = fWorkgroups->Commands().Services();
        services.AfterCommand = [this](TqdHLTreeWorkgroupsPopupmenuCommand command, const std::string& workgroup) {
            if (command != pmcwgSetMainWorkgroupProject) return;
            fPresenter.Inputs.WorkgroupNr = workgroup;
            Show();
        };
        // the workgroup dialog behind new and edit, the user dialog behind a member's edit, on the dialog's connection
        services.New = [this] {
            std::string saved;
            if (!fPresenter.Env.Connection ||
                !ShowWorkgroupEdit(this, "", *fPresenter.Env.Connection, fPresenter.Env.Context, &saved))
                return std::string();
            return saved;
        };
        services.Edit = [this](const std::string& workgroup_nr) {
            return fPresenter.Env.Connection &&
                   ShowWorkgroupEdit(this, workgroup_nr, *fPresenter.Env.Connection, fPresenter.Env.Context);
        };
        services.EditUser = [this](const std::string& user_nr) {
            THLUserEditEnvironment users;
            users.Context = fPresenter.Env.Context;
            if (fPresenter.Env.Connection) ShowUserEdit(this, user_nr, "", "", *fPresenter.Env.Connection, users);
        };
        services.MasterProjectName = [this] {
            return HLGetProjectname(fPresenter.Record().project_nr, true, true, &fPresenter.Env.C());
        };
        // a box checked or cleared in the list: the hint of a missing assignment follows
        fWorkgroupsChecked = fWorkgroups->Core().Checked.Connect([this] {
            fPresenter.CheckWorkgroupAssigned();
            Displaystatus();
        });
        tsWorkgroups->layout()->addWidget(fWorkgroups);
    }
    THLWorkgroupsList& list = fWorkgroups->List();
    list.MasterProject_Nr = fPresenter.Record().project_nr;
    list.WorkgroupMode = fPresenter.Env.SysConfig().WorkgroupMode;
    list.AssignWorkgroupProjectsToNewUsers = fPresenter.Env.SysConfig().AssignNewWorkgroupProjectToUsers;
    fWorkgroups->Core().ReadOnly =
        fPresenter.State().IsReadOnly || !fPresenter.Env.Right(hlrights::AssignProjectsToWorkgroups);
    if (!fWorkgroups->Core().IsInitialized()) fWorkgroups->Tree().Initialize();
    fWorkgroups->Tree().Read();
}

// The project list narrowed to the sub-projects of this main project (and its client), its visibility bar above it
// and below it the chart "Zeitaufwand pro Monat" of the focused sub-project with its period.
void TfrmProjectEdit::ReadSubprojects() {
    if (!fSubprojects) {
        const THLProjectsEnvironment env = HLProjectsEnvironmentOf(fPresenter.Env.Context);
        tbVisibilitySubprojects = new TqdHLToolbarVisibility(tsSubprojects, fPresenter.Env.Context);
        tbVisibilitySubprojects->Connection = fPresenter.Env.Connection;
        tbVisibilitySubprojects->setObjectName("tbVisibilitySubprojects");
        tbVisibilitySubprojects->SetSettingsGUID("{980448E3-A591-492F-BDA6-990278FAEE50}");
        tbVisibilitySubprojects->ReadSettings();
        // above the quick entry
        static_cast<QVBoxLayout*>(tsSubprojects->layout())->insertWidget(0, tbVisibilitySubprojects);
        spSubprojects = new QSplitter(Qt::Vertical, tsSubprojects);
        spSubprojects->setObjectName("spSubprojects");
        static_cast<QVBoxLayout*>(tsSubprojects->layout())->insertWidget(1, spSubprojects, 1);
        fSubprojects = new TqdHLProjectsList(env, {}, spSubprojects);
        fSubprojects->setObjectName("vtvSubprojects");
        fSubprojects->Core().SetTreeGUID("{332183C1-31D7-49F0-820D-B4E9BA840D0A}");
        fSubprojects->Core().Connection = fPresenter.Env.Connection;
        fSubprojects->Core().Context = fPresenter.Env.Context;
        fSubprojects->Commands().Facts.ChartAttached = true;
        spSubprojects->addWidget(fSubprojects);
        auto* panel = new QWidget(spSubprojects);
        panel->setMinimumHeight(200);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        chartSubprojects = new TqdHLChart(panel);
        chartSubprojects->setObjectName("chartSubprojects");
        layout->addWidget(chartSubprojects, 1);
        edSubprojectsChartRange = new TqdHLDateRangeEdit(panel, fPresenter.Env.Context);
        edSubprojectsChartRange->setObjectName("edSubprojectsChartRange");
        edSubprojectsChartRange->SetGUID("{DCB471CF-8FC2-4734-90A2-E9558D0FE8D2}");
        layout->addWidget(edSubprojectsChartRange);
        spSubprojects->addWidget(panel);
        spSubprojects->setStretchFactor(0, 2);
        spSubprojects->setStretchFactor(1, 1);
        tbVisibilitySubprojects->show(); // made on a shown tab: shown at once
        spSubprojects->show();
        // a visibility button reads the list again; a read, a chart command, the focus and the period the chart
        tbVisibilitySubprojects->OnButtonClick = [this] {
            if (fShowing) return;
            ReadSubprojects();
            Show();
        };
        fSubprojectEvents += fSubprojects->Core().ReadFinished.Connect([this] { ShowSubprojectsChart(); });
        fSubprojects->Commands().Events.OnAfterExecuteCommand = [this](int, const std::string&) {
            ShowSubprojectsChart();
        };
        HLConnect(fSubprojects->Tree()->View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                  [this] { ShowSubprojectsChart(); });
        HLConnect(edSubprojectsChartRange, &TqdHLDateRangeEdit::DateChanged, this, [this] { ShowSubprojectsChart(); });
    }
    TqdHLTreeProjectsBase& list = fSubprojects->List();
    list.MasterClient_Nr = fPresenter.Record().client_nr;
    list.MasterParentProject_Nr = fPresenter.Record().project_nr;
    fSubprojects->Core().ReadOnly = fPresenter.State().IsReadOnly;
    fSubprojects->Read();
}

// The chart follows the list's chart mode; it shows the hours per month of the focused row's project (the project
// itself when no row with a project is focused) and of the focused row's user, in the period and the visibility of
// the bar.
void TfrmProjectEdit::ShowSubprojectsChart() {
    QWidget* panel = chartSubprojects->parentWidget();
    panel->setVisible(fSubprojects->List().ChartMode != hlcmNone);
    if (panel->isHidden() || fPresenter.Record().project_nr.empty()) return;
    const TProjectRec* focused = fSubprojects->Commands().SelectedData();
    const bool ofRow = focused && HLCheckGuidNotEmpty(focused->project_nr);
    const std::string project = ofRow ? focused->project_nr : fPresenter.Record().project_nr;
    const std::string user = focused && focused->Nodetype == ntUser ? focused->user_nr : std::string();
    THLDBChart chart;
    try {
        FillChartTimePerMonth(chart, fPresenter.Env.C(), fPresenter.Env.User(), std::string(), project, user,
                              edSubprojectsChartRange->DateFrom(), edSubprojectsChartRange->DateTill(),
                              tbVisibilitySubprojects->VisibilityMode());
    } catch (const std::exception& e) {
        HLShowErrorMessageOnForm(this, e.what());
        return;
    }
    chartSubprojects->SetData(chart.Data);
}

} // namespace hl
