/*
 * Common base of the work-time lists: a widget that owns a list core and the tree showing it. A
 * derived class calls ActAs to set user and connection, creates its kit and hands it to Attach;
 * Read then fills the tree.
 */
#include "screens/worktime/widgets/qdWTList.h"

#include "core/HLFuncsUserParams.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QVBoxLayout>

namespace hl {

TqdWTList::TqdWTList(const std::string& className, const std::string& treeGuid, const std::string& objectname,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QString::fromStdString(className));
    fCore.ClassName = className;
    fCore.Objectname = objectname;
    fCore.SetTreeGUID(treeGuid);
    // The list's own store steps in only when there is no store for user parameters.
    if (!HLUserParamStore()) fCore.Store = &fStore;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTree = new TqdHLCustomTree(fCore, this);
    layout->addWidget(fTree);
}

// The list widget goes before the core it shows.
TqdWTList::~TqdWTList() {
    // Left to QWidget, the tree would be deleted only after the core, a member, is gone.
    delete fTree;
    fTree = nullptr;
}

void TqdWTList::Attach(IHLListDefinition& definition, THLWTListKit& kit) {
    fCore.SetDefinition(&definition);
    fKit = &kit;
    // The kit gets its owner before it registers.
    kit.Owner = fTree;
    kit.Register();
    fTree->ItemChangedReceiver = &kit;
    fTree->ShowState();
}

const TSysConfiguration* TqdWTList::SystemSettings() const {
    return HLContextSystemSettings(fCore.UsedContext());
}

void TqdWTList::ActAs(const THLUserContext& user, THLADConnection& connection) {
    if (fContextConnection == &connection && fContextUser == &user) return;
    // The context the list is in (its owner's, else its definition's) narrowed to the user and the connection: its
    // settings, switches, interaction and outputs stay.
    if (!fContextConnection) {
        // The base is taken once, at the first call. A later user or connection is narrowed from
        // it, not from the context of the user before.
        if (fCore.Context)
            fContextBase = fCore.Context;
        else if (const THLDesktopContext* own = fCore.UsedContext())
            fContextBase = std::make_shared<const THLDesktopContext>(*own);
    }
    fCore.Context = tsdialogs::DialogContext(fContextBase, user, connection);
    fContextConnection = &connection;
    fContextUser = &user;
}

bool TqdWTList::Read(THLADConnection& connection, const std::string& key) {
    fCore.Connection = &connection;
    // The kit's user is kept while the connection may change. Without a kit the context stays as
    // it is.
    if (fKit) ActAs(fKit->User(), connection);
    // Only the first read sets up the tree.
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    return fTree->Read(key);
}

} // namespace hl
