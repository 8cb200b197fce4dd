/*
 * Builds the three organisation lists and, separately, connects them to their dialogs. The
 * department list owns its core, tree and commands itself, while the other two take theirs from
 * the shared list widget and a kit. The Connect functions fill in the callbacks after
 * construction; each callback looks up the list's connection when it runs, so it follows the
 * connection of the latest read.
 */
#include "screens/worktimemaster/widgets/qdWTTreeOrgLists.h"

#include "core/HLFuncsUserParams.h"
#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/worktimemaster/widgets/FormWTOrgEdit.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QVBoxLayout>

namespace hl {

namespace {

THLADConnection* ConnectionOf(TqdHLListCore& core) {
    return core.Connection;
}

} // namespace

TqdWTTreeDepartments::TqdWTTreeDepartments(std::shared_ptr<const THLDesktopContext> context, QWidget* parent)
    : QWidget(parent) {
    setObjectName("TqdWTTreeDepartments");
    // The list comes before the commands, which take a reference to it; the context is moved from
    // and must not be used below this line.
    fList = std::make_unique<THLWTDepartmentsList>(fCore, std::move(context));
    fCommands = std::make_unique<THLWTDepartmentsCommands>(fCore, *fList);
    // Without a program-wide parameter store the core falls back on the widget's own one, which is
    // declared before the core and so outlives it.
    if (!HLUserParamStore()) fCore.Store = &fStore;
    fCore.SetDefinition(fList.get());
    fCore.Commands = fCommands->Table();
    fHandler = fCore.SetCommandHandler(fCommands.get());
    fTree = new TqdHLCustomTree(fCore, this);
    fTree->ItemChangedReceiver = &fCommands->Receiver();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdWTTreeDepartments::~TqdWTTreeDepartments() {
    // Left to the QWidget base, the child tree would be deleted only after the members, with fCore
    // already gone. Deleting it here also takes it out of the parent's children, so it is not
    // deleted twice.
    delete fTree; // before the core it shows
}

bool TqdWTTreeDepartments::Read(THLADConnection& connection, const std::string& key) {
    // The core keeps the address, so the connection has to stay alive as long as the list or its
    // dialogs use it.
    fCore.Connection = &connection;
    // Initialises once, on the first read; later reads only load the rows again.
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    return fTree->Read(key);
}

TqdWTTreeCompanysites::TqdWTTreeCompanysites(const THLUserContext& user, QWidget* parent)
    : TqdWTList("TqdWTTreeCompanysites", "{146CE6F5-FBD7-4300-B3BC-AEB65430D6B1}", "Standorte", parent),
      fKit(Core(), user) {
    Attach(fKit.List, fKit.Kit);
}

TqdWTTreeWorkplaces::TqdWTTreeWorkplaces(const THLUserContext& user, QWidget* parent)
    : TqdWTList("TqdWTTreeWorkplaces", "{49529687-AF69-4A15-A31E-A39605AE8196}", "Arbeitsplätze", parent),
      fKit(Core(), user) {
    Attach(fKit.List, fKit.Kit);
}

void ConnectWTDepartmentsListDialogs(TqdWTTreeDepartments& list, std::shared_ptr<const THLDesktopContext> context) {
    TqdWTTreeDepartments* l = &list;
    THLWTDepartmentsCommandServices s;
    s.New = [l, context](const std::string& site) {
        THLADConnection* c = ConnectionOf(l->Core());
        std::string key;
        // An empty key stands for no connection or a dialog that did not succeed, even if the
        // dialog had already written to key.
        return c && ShowWTDepartmentNew(l, key, site, *c, context) ? key : std::string();
    };
    s.Edit = [l, context](const std::string& key) {
        THLADConnection* c = ConnectionOf(l->Core());
        return c && ShowWTDepartmentEdit(l, key, *c, context);
    };
    s.EditCompanysite = [l, context](const std::string& key) {
        THLADConnection* c = ConnectionOf(l->Core());
        return c && ShowWTCompanysiteEdit(l, key, *c, context);
    };
    s.EditUser = [l, context](const std::string& user_nr) {
        return WTShowUserDialog(l, user_nr, ConnectionOf(l->Core()), context);
    };
    list.Commands().SetServices(std::move(s));
}

void ConnectWTCompanysitesListDialogs(TqdWTTreeCompanysites& list, std::shared_ptr<const THLDesktopContext> context) {
    TqdWTTreeCompanysites* l = &list;
    // Without a connection the callback returns false before any dialog opens. The shared context
    // is captured by value and so lives as long as the callback.
    list.Kit().Kit.OpenNew = [l, context](std::string& key) {
        THLADConnection* c = ConnectionOf(l->Core());
        return c && ShowWTCompanysiteNew(l, key, *c, context);
    };
    list.Kit().Kit.OpenEdit = [l, context](const std::string& key) {
        THLADConnection* c = ConnectionOf(l->Core());
        return c && ShowWTCompanysiteEdit(l, key, *c, context);
    };
}

void ConnectWTWorkplacesListDialogs(TqdWTTreeWorkplaces& list, std::shared_ptr<const THLDesktopContext> context) {
    TqdWTTreeWorkplaces* l = &list;
    list.Kit().Kit.OpenNew = [l, context](std::string& key) {
        THLADConnection* c = ConnectionOf(l->Core());
        const THLTreeNode* focused =
            l->Core().FocusedKey().empty() ? nullptr : l->Core().Nodes().Find(l->Core().FocusedKey());
        const TWTWorkplaceNodeRec* r = HLWorkplaceRecOf(focused);
        // The focused row's site wins over the list's master site: with "7" on the row and "3" as
        // master, the dialog starts with "7"; with no record or an empty site on the row it starts
        // with "3". The department is chosen by the same rule.
        const std::string site =
            r && !r->companysite_nr.empty() ? r->companysite_nr : l->Kit().List.MasterCompanysite_nr;
        const std::string department =
            r && !r->department_nr.empty() ? r->department_nr : l->Kit().List.MasterDepartment_nr;
        return c && ShowWTWorkplaceNew(l, key, site, department, *c, context);
    };
    list.Kit().Kit.OpenEdit = [l, context](const std::string& key) {
        THLADConnection* c = ConnectionOf(l->Core());
        return c && ShowWTWorkplaceEdit(l, key, *c, context);
    };
}

} // namespace hl
