#include "screens/users/widgets/qdHLTreeUsers.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsPasswordReset.h"
#include "screens/users/HLUsersPrint.h"
#include "screens/users/HLUsersRows.h"
#include "screens/users/HLWorkgroupsCommands.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "ui/HLFuncsUserSettings.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/FormUserSelectionNetwork.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/qdHLConnect.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace hl {

namespace {

std::optional<THLUserEditEnvironment>& UsersListDialogs() {
    static std::optional<THLUserEditEnvironment> env;
    return env;
}

} // namespace

void HLInstallUsersListDialogs(std::optional<THLUserEditEnvironment> env) {
    UsersListDialogs() = std::move(env);
}

const std::optional<THLUserEditEnvironment>& HLUsersListDialogs() {
    return UsersListDialogs();
}

THLUserEditEnvironment HLUsersListDialogsFor(std::shared_ptr<const THLDesktopContext> context) {
    THLUserEditEnvironment env = UsersListDialogs().value_or(THLUserEditEnvironment{});
    if (context) env.Context = std::move(context);
    return env;
}

TqdHLTreeUsers::TqdHLTreeUsers(THLUsersEnvironment env, QWidget* parent)
    : QWidget(parent), fList(std::move(env)), fBinding(fCore, fList), fReceiver(fCore, fBinding) {
    fCommands = std::make_unique<THLUsersCommands>(fCore, fBinding);
    fCore.Context = fList.Env.Context;
    fCore.SetDefinition(&fBinding);
    fCore.Commands = fCommands->Table();
    fList.Initialize(fCore.VisibleButtons); // the toolbar's buttons the list offers, "Bearbeiten" hidden at first
    fHandler = fCore.SetCommandHandler(fCommands.get());
    fTree = new TqdHLCustomTree(fCore, this);
    // A change of a user made elsewhere refreshes the list while it is shown.
    fReceiver.IsVisible = [this] { return isVisible() && window()->isVisible(); };
    fTree->ItemChangedReceiver = &fReceiver;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fTree);
    // a drag begins with a press on the rows: the users dropped elsewhere are this list's selection
    HLConnect(fTree->View(), &QAbstractItemView::pressed, this, [this] { HLUsersSetDragSource(&fBinding); });
    if (HLUsersListDialogs()) ConnectUsersListDialogs(*this, HLUsersListDialogsFor(fList.Env.Context));
}

TqdHLTreeUsers::~TqdHLTreeUsers() {
    if (HLUsersDragSource() == &fBinding) HLUsersSetDragSource(nullptr);
    delete fTree; // before the core it shows
}

bool HLUsersRemindersOffered(const std::shared_ptr<const THLDesktopContext>& context) {
    const THLDesktopServices* services = HLContextServices(context);
    return services && services->NewReminder;
}

void HLUsersNewReminder(QWidget* owner, const std::shared_ptr<const THLDesktopContext>& context,
                        const std::string& table, const std::string& key, const std::string& text) {
    if (const THLDesktopServices* services = HLContextServices(context); services && services->NewReminder)
        (*services->NewReminder)(owner, table, key, text, std::string());
}

void ConnectUsersListDialogs(TqdHLTreeUsers& list, THLUserEditEnvironment env) {
    THLUsersCommandServices services;
    TqdHLTreeUsers* l = &list;
    services.New = [l, env] {
        THLADConnection* c = HLContextConnection(env.Context, l->Core().Connection);
        std::string saved;
        if (!c || !ShowUserEdit(l, "", "", l->List().ExternalSelectedWorkgroup_Nr, *c, env, &saved))
            return std::string();
        return saved;
    };
    services.Edit = [l, env](const std::string& user_nr) {
        if (THLADConnection* c = HLContextConnection(env.Context, l->Core().Connection))
            ShowUserEdit(l, user_nr, "", "", *c, env);
    };
    // The printed list: the selected users when two or more are selected, else every listed one.
    services.Print = [l, env](const std::string&) {
        THLADConnection* c = HLContextConnection(env.Context, l->Core().Connection);
        if (!c) return;
        l->Binding().TakeCoreState();
        std::vector<std::string> selected;
        for (const THLTreeNode* node : l->Core().Nodes().All())
            if (const TUserRec* r = HLUserRecOf(node); r && r->nodetype == ntuUser && node->Selected)
                selected.push_back(r->user_nr);
        HLUsersPrint(l->List(), l->Core().Columns(), selected, env.Context.get(), *c);
    };
    services.InputDateTime = [l](const std::string& prompt, TDateTime value) -> std::optional<TDateTime> {
        if (!InputDateTime(l, "Update einspielen", prompt, value)) return std::nullopt;
        return value;
    };
    if (HLUsersRemindersOffered(env.Context))
        services.Reminder = [l, context = env.Context](const std::string& table, const std::string& key,
                                                       const std::string& text) {
            HLUsersNewReminder(l, context, table, key, text);
        };
    services.SelectNetworkUsers = [l](std::vector<std::string>& lines) { return SelectNetworkUsers(l, lines); };
    services.Desktop = [l](TqdHLTreeUsersPopupmenuCommand command, const std::string& user_nr, const std::string&) {
        return HLUsersRunDesktopCommand(*l, command, user_nr);
    };
    // The workbook of the listed users after its options, then opened.
    services.ExportOptions = [l](THLExportOptions& options) {
        return HLExportAskWorkbook(l, options, l->Core().TreeGUID(), HLContextUserSettings(l->Core().UsedContext()));
    };
    list.Commands().SetServices(std::move(services));
    // The user who takes over the records of a deleted one.
    list.Binding().DeleteServices.PickTransferTarget = [l]() -> std::optional<std::string> {
        std::string chosen;
        if (!ShowUserPickerEx(l, HLPickerEnvironmentOf(l->List().Env.Context, l->Core().Connection), chosen, "", "",
                              true, false, "",
                              "Bitte wählen Sie einen Mitarbeiter auf den Sie die Datensätze übertragen möchten.",
                              "Datensätze übertragen", "", "") ||
            chosen.empty())
            return std::nullopt;
        return chosen;
    };
}

bool HLUsersRunDesktopCommand(TqdHLTreeUsers& list, TqdHLTreeUsersPopupmenuCommand command,
                              const std::string& user_nr) {
    THLADConnection* c = HLContextConnection(list.List().Env.Context, list.Core().Connection);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto toClipboard = [clipboard](const std::string& text) {
        if (clipboard) clipboard->setText(QString::fromStdString(text));
    };
    if (command == pmcuAdminCmdResetPasswordHLADMIN) {
        HLShowAdminPasswordResetCommand(&list, toClipboard);
        return false;
    }
    if (user_nr.empty() || !c) return false;
    // The acting user is the list's: his own settings are those of the list's context, his right allows the copy.
    const std::shared_ptr<const THLDesktopContext>& context = list.List().Env.Context;
    const THLUserContext& me = list.List().User();
    switch (command) {
    case pmcuAdminCmdResetSettings:
        HLResetUserSettings(&list, context.get(), user_nr, false, *c);
        break;
    case pmcuAdminCmdCopySettingsToClipboard: {
        const std::string text = HLGetUserSettingsText(me, user_nr, false, *c);
        if (text.empty())
            HLShowInfoMessage(Format("Die Benutzereinstellungen des Mitarbeiters \"%s\" sind leer.",
                                     HLGetUsername(list.List().User(), user_nr, false, false, true, c)),
                              std::string(), std::string(), "icoInfo", &list);
        else
            toClipboard(text);
        break;
    }
    case pmcuAdminCmdPasteSettingsFromClipboard:
        HLPasteUserSettings(&list, me, user_nr, clipboard ? clipboard->text().toStdString() : std::string(), true,
                            false, *c);
        break;
    case pmcuAdminCmdCopySettings:
        HLCopyUserSettings(
            &list, context ? context->User : THLDesktopUser(me), user_nr,
            [&list, c, context](const std::string&) {
                std::string chosen;
                if (!ShowUserPickerEx(&list, HLPickerEnvironmentOf(context, c), chosen, "", "", false, true))
                    return std::string();
                return chosen;
            },
            *c);
        break;
    case pmcuAdminCmdClearDontShow:
        HLResetUserDontShowSettings(&list, context.get(), user_nr);
        break;
    case pmcuAdminCmdClearFormSettings:
        HLResetUserWindowSettings(&list, context.get(), user_nr, nullptr);
        break;
    case pmcuAdminCmdEditSettings: {
        std::string text = StringReplaceAll(HLGetUserSettingsText(me, user_nr, false, *c), "\r", "\r\n");
        THLInputMemoOptions options;
        options.PositionKey = list.objectName().toStdString() + "UserSettings";
        options.Width = 800;
        options.Height = 400;
        options.Connection = c;
        options.Context = context;
        if (InputMemo(&list, "Einstellungen bearbeiten", "Einstellungen", text, options))
            HLPasteUserSettings(&list, me, user_nr, StringReplaceAll(text, "\r\n", "\r"), true, false, *c);
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace hl
