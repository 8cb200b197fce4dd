#include "screens/users/widgets/qdHLTreeWorkgroups.h"

#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/FormWorkgroupEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

#include <QVBoxLayout>

namespace hl {

TqdHLTreeWorkgroups::TqdHLTreeWorkgroups(std::shared_ptr<const THLDesktopContext> context, QWidget* parent)
    : QWidget(parent) {
    fCore.Context = context;
    fList = std::make_unique<THLWorkgroupsList>(fCore, context);
    fCommands = std::make_unique<THLWorkgroupsCommands>(fCore, *fList);
    fCore.ClassName = kHLWorkgroupsListClass;
    fCore.SetDefinition(fList.get());
    fHandler = fCommands->Install();
    fTree = new TqdHLCustomTree(fCore, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
    if (HLUsersListDialogs()) ConnectWorkgroupsListDialogs(*this, HLUsersListDialogsFor(std::move(context)));
}

TqdHLTreeWorkgroups::~TqdHLTreeWorkgroups() {
    delete fTree; // before the core it shows
}

bool ShowWorkgroupEdit(QWidget* owner, const std::string& workgroup_nr, THLADConnection& connection,
                       std::shared_ptr<const THLDesktopContext> context, std::string* savedWorkgroup_nr) {
    std::unique_ptr<TFrmWorkgroupEdit> form = HLMakeWorkgroupEdit(owner, workgroup_nr, connection, std::move(context));
    if (!form || form->exec() != QDialog::Accepted) return false;
    if (savedWorkgroup_nr) *savedWorkgroup_nr = form->Presenter().Record().workgroup_nr;
    return true;
}

std::unique_ptr<TFrmWorkgroupEdit> HLMakeWorkgroupEdit(QWidget* owner, const std::string& workgroup_nr,
                                                       THLADConnection& connection,
                                                       std::shared_ptr<const THLDesktopContext> context) {
    auto presenter = std::make_unique<THLWorkgroupEditPresenter>(connection, context);
    if (!presenter->MayOpen()) return nullptr;
    if (workgroup_nr.empty())
        presenter->InitNewWorkgroup(CreateGUIDString());
    else if (!presenter->LoadData(workgroup_nr))
        return nullptr;
    std::vector<std::pair<std::string, std::string>> users;
    try {
        THLADQuery q(&connection);
        q.SQL = "select user_nr, firstname, lastname, title, nickname, persnr from users where storniert is null and "
                "active <> 0 order by lastname, firstname";
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const std::string nr = q.FieldByName("user_nr").AsString();
            users.emplace_back(nr,
                               HLBuildUsername(presenter->User(), q.FieldByName("firstname").AsString(),
                                               q.FieldByName("lastname").AsString(), q.FieldByName("title").AsString(),
                                               q.FieldByName("nickname").AsString(),
                                               q.FieldByName("persnr").AsInteger(), nr, false, false));
        }
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return nullptr;
    }
    auto form = std::make_unique<TFrmWorkgroupEdit>(*presenter, std::move(users), owner);
    const THLUsersEnvironment members = HLUsersEnvironmentOf(context);

    form->AddMembersPage(members, connection, [dialog = form.get(), c = &connection, context] {
        std::string picked;
        if (!ShowUserPickerEx(dialog, HLPickerEnvironmentOf(context, c), picked, "", "", true, true, "",
                              "Bitte wählen Sie den Mitarbeiter den Sie der Arbeitsgruppe hinzufügen wollen.",
                              "Mitarbeiter auswählen"))
            return std::string();
        return picked;
    });
    if (members.WorkgroupMode != hlwmOff) {
        THLProjectsEnvironment projects = HLProjectsEnvironmentOf(context);
        projects.WorkgroupMode = members.WorkgroupMode;
        projects.UseProjectAssignments = members.UseProjectAssignments;
        form->AddProjectsPage(std::move(projects), connection);
    }
    form->ReadUserparams();
    form->Keep(std::move(presenter));
    return form;
}

void ConnectWorkgroupsListDialogs(TqdHLTreeWorkgroups& list, THLUserEditEnvironment env) {
    THLWorkgroupsCommandServices& services = list.Commands().Services();
    TqdHLTreeWorkgroups* l = &list;
    const auto connection = [l, context = env.Context] { return HLContextConnection(context, l->Core().Connection); };
    services.New = [l, env, connection] {
        std::string saved;
        THLADConnection* c = connection();
        if (!c || !ShowWorkgroupEdit(l, "", *c, env.Context, &saved)) return std::string();
        return saved;
    };
    services.Edit = [l, env, connection](const std::string& workgroup_nr) {
        THLADConnection* c = connection();
        return c && ShowWorkgroupEdit(l, workgroup_nr, *c, env.Context);
    };
    services.EditUser = [l, env, connection](const std::string& user_nr) {
        if (THLADConnection* c = connection()) ShowUserEdit(l, user_nr, "", "", *c, env);
    };
    services.PickUsers = [l, connection, context = env.Context] {
        std::string picked;
        if (!ShowUserPickerEx(l, HLPickerEnvironmentOf(context, connection()), picked, "", "", true, false, "",
                              "Bitte wählen Sie den Mitarbeiter den Sie der Arbeitsgruppe hinzufügen wollen.",
                              "Mitarbeiter auswählen"))
            return std::vector<std::string>();
        return HLUsersSplitNumbers(picked);
    };
    services.Reminder.reset();
    if (HLUsersRemindersOffered(env.Context))
        services.Reminder = [l, context = env.Context](const std::string& text, const std::string& nr,
                                                       const std::string& table) {
            HLUsersNewReminder(l, context, table, nr, text);
        };
}

} // namespace hl
