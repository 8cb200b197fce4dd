#include "screens/users/widgets/qdHLTreeUsergroups.h"

#include "data/HLFuncsDBCore.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

#include <QVBoxLayout>

namespace hl {

TqdHLTreeUsergroups::TqdHLTreeUsergroups(std::shared_ptr<const THLDesktopContext> context, QWidget* parent)
    : QWidget(parent) {
    fCore.Context = context;
    fList = std::make_unique<THLUsergroupsList>(fCore, context);
    fCommands = std::make_unique<THLUsergroupsCommands>(fCore, *fList, std::move(context));
    fCore.SetDefinition(fList.get());
    fHandler = fCommands->Install();
    fTree = new TqdHLCustomTree(fCore, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
}

TqdHLTreeUsergroups::~TqdHLTreeUsergroups() {
    delete fTree; // before the core it shows
}

void ConnectUsergroupsListDialogs(TqdHLTreeUsergroups& list, THLUserEditEnvironment env) {
    THLUsergroupsCommandServices services;
    TqdHLTreeUsergroups* l = &list;
    services.PickUsers = [l, context = env.Context] {
        std::string picked;
        if (!ShowUserPickerEx(l, HLPickerEnvironmentOf(context, HLContextConnection(context, l->Core().Connection)),
                              picked, "loginmode <> 1", "", true, false, "",
                              "Bitte wählen Sie den Mitarbeiter den Sie der Rechtegruppe hinzufügen wollen.",
                              "Mitarbeiter auswählen") ||
            picked.empty())
            return std::vector<std::string>{};
        return std::vector<std::string>{picked};
    };
    services.EditUser = [l, env](const std::string& user_nr) {
        THLADConnection* c = HLContextConnection(env.Context, l->Core().Connection);
        return c && ShowUserEdit(l, user_nr, "", "", *c, env);
    };
    // the reminder of a group, as the other user lists give it
    if (HLUsersRemindersOffered(env.Context))
        services.Reminder = [l, context = env.Context](const std::string& text, const std::string& nr,
                                                       const std::string& table) {
            HLUsersNewReminder(l, context, table, nr, text);
        };
    list.Commands().SetServices(std::move(services));
}

} // namespace hl
