// The project dialog's tabs "Arbeitsgruppen" and "Unterprojekte".
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/projects/widgets/qdHLProjectsList.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <QTabWidget>
#include <QVBoxLayout>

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
        fWorkgroups->Core().SetTreeGUID("{C523735E-EC54-4CD3-918E-1F6342E29341}");
        fWorkgroups->Core().Options.Include(hlopCheckboxSupport);
        THLWorkgroupsCommandServices services;
        services.AfterCommand = [this](TqdHLTreeWorkgroupsPopupmenuCommand command, const std::string& workgroup) {
            if (command != pmcwgSetMainWorkgroupProject) return;
            fPresenter.Inputs.WorkgroupNr = workgroup;
            Show();
        };
        services.MasterProjectName = [this] {
            return HLGetProjectname(fPresenter.Record().project_nr, true, true, &fPresenter.Env.C());
        };
        fWorkgroups->Commands().SetServices(std::move(services));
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

// The project list narrowed to the sub-projects of this main project (and its client).
void TfrmProjectEdit::ReadSubprojects() {
    if (!fSubprojects) {
        THLProjectsEnvironment env;
        env.Context = fPresenter.Env.Context;
        env.WorkgroupMode = fPresenter.Env.SysConfig().WorkgroupMode;
        env.UseProjectAssignments = fPresenter.Env.SysConfig().UseProjectAssignments;
        fSubprojects = new TqdHLProjectsList(env, THLProjectsRowServices(), tsSubprojects);
        fSubprojects->setObjectName("vtvSubprojects");
        fSubprojects->Core().Connection = fPresenter.Env.Connection;
        tsSubprojects->layout()->addWidget(fSubprojects);
    }
    TqdHLTreeProjectsBase& list = fSubprojects->List();
    list.MasterClient_Nr = fPresenter.Record().client_nr;
    list.MasterParentProject_Nr = fPresenter.Record().project_nr;
    fSubprojects->Core().ReadOnly = fPresenter.State().IsReadOnly;
    fSubprojects->Read();
}

} // namespace hl
