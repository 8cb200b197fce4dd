#include "screens/projects/widgets/HLProjectsClientPage.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QLayout>
#include <QWidget>

namespace hl {

THLClientPageList HLProjectsClientPage(QWidget* page, const THLClientPageContext& context) {
    auto* list = new TqdHLProjectsList(HLProjectsEnvironmentOf(context.Context), {}, page);
    list->setObjectName("vtvProjects");
    list->Core().Connection = context.Connection;
    list->Core().SetTreeGUID("{F19089F5-6E15-47E6-AFE8-85A8CF1C399A}");
    list->Core().Objectname = "Projekte";
    list->Core().ReadOnly = context.ReadOnly;
    TqdHLTreeProjectsBase& projects = list->List();
    projects.CanEditMasterClient = false; // the page's client stays
    TqdHLTreeProjectsOptionsExt options = projects.OptionsExt();
    options.Include(hlpoForceHideChart); // the page shows no chart
    projects.SetOptionsExt(options);
    if (page->layout()) page->layout()->addWidget(list);

    THLClientPageList result;
    result.Read = [list](const THLClientPageFilter& filter) {
        TqdHLTreeProjectsBase& l = list->List();
        l.MasterClient_Nr = filter.ClientNr;
        TqdHLTreeProjectsOptionsExt o = l.OptionsExt();
        if (filter.ShowUsers)
            o.Include(hlpoShowUsers);
        else
            o.Exclude(hlpoShowUsers);
        l.SetOptionsExt(o);
        l.FilterSearchField = hlsfprProjectname;
        l.FilterText = filter.Text;
        if (!list->Core().IsInitialized()) list->Tree()->Initialize(0);
        // the page's bar chooses the mode (the list's own mode is what its query takes)
        l.Visibilitymode = filter.Visibility;
        if (list->Core().Visibilitymode() != filter.Visibility) list->Core().SetVisibilitymode(filter.Visibility);
        list->Read(filter.SelectNr);
    };
    result.SetChartMode = [list](THLChartMode mode) { list->List().ChartMode = mode; };
    result.FocusedRow = [list] {
        THLClientPageRow row;
        const TProjectRec* rec = list->Commands().SelectedData();
        if (!rec) return row;
        row.ProjectNr = rec->project_nr;
        row.ParentProjectNr = rec->parent_project_nr;
        row.ClientNr = rec->client_nr;
        row.Teamproject = rec->teamproject;
        const int groupBy = list->List().GroupBy();
        row.GroupedByUser = groupBy == hlgbprUserInCharge || groupBy == hlgbprUser;
        return row;
    };
    return result;
}

namespace {
// The client dialog's page "Projekte" gets this list wherever the projects area is linked (the client area cannot
// link it back); a page the host set already stays.
const bool kClientPageInstalled = [] {
    if (!HLClientsHooks().ProjectsPage) HLClientsHooks().ProjectsPage = HLProjectsClientPage;
    return true;
}();
} // namespace

} // namespace hl
