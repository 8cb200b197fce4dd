#include "screens/tasks/widgets/HLTodoListPart.h"

#include "core/HLFuncsUserParams.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLFuncsTimeMeasure.h"
#include "screens/tasks/widgets/HLTodoListActions.h"
#include "screens/tasks/widgets/HLTodoMailDrop.h"
#include "screens/tasks/widgets/HLTodoPrintForms.h"
#include "screens/tasks/widgets/qdHLTodoListWidget.h"
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QTextEdit>

#include <algorithm>
#include <map>

namespace hl {

namespace {

// What a drop of mails reaches beyond the list: the user's settings of the drop and of the mail folder, the project
// picker and the task dialog.
void ConnectMailDropDialogs(THLTodoMailServices& mail, QWidget* owner, const THLTodoDialogEnv& env) {
    // the user settings of the context, which the part changes and stores as its user's
    auto* settings = env.Context ? env.Context->Settings.User : nullptr;
    if (settings) {
        mail.OpenDialogOnDropOfEmails = settings->TodoOpenDialogOnDropOfEmails;
        mail.FolderEntryID = settings->OutlookFolder_EntryID;
        mail.FolderStoreID = settings->Outlookfolder_StoreID;
        mail.FolderChosen = [settings, env](const std::string& entryId, const std::string& storeId) {
            settings->OutlookFolder_EntryID = entryId;
            settings->Outlookfolder_StoreID = storeId;
            settings->WriteConfig(env.User().UserNr, &env.C());
        };
    }
    // a drop without a project asks for one; the project's client goes with it
    mail.AskProject = [owner, env](const std::string& title, const std::string& text, std::string& clientNr,
                                   std::string& projectNr) {
        std::string project = projectNr;
        if (!HLTimeMeasureDialogs()->PickProject(owner, title, text, clientNr, project) || HLCheckGuidEmpty(project))
            return false;
        projectNr = project;
        clientNr = HLGetClientNrFromProject(project, &env.C());
        return true;
    };
    // the dropped mail's task in its dialog as a new one: cancelled, the drop deletes it again
    mail.EditTask = [owner, env](const std::string& todoNr) { return EditTodoModal(owner, todoNr, true, env); };
}

// A user field's caption; empty without a definition, and when shownOnly for a hidden one.
std::string HLTodoUserFieldCaption(const THLUserDefFieldList& fields, int field, bool shownOnly) {
    const std::size_t i = static_cast<std::size_t>(field - 1);
    if (field < 1 || i >= fields.size() || fields[i].empty()) return std::string();
    std::string caption;
    bool visible = true;
    HLGetUserDefFieldname(&fields, field, caption, visible);
    return shownOnly && !visible ? std::string() : caption;
}

} // namespace

THLTodoListPart::THLTodoListPart(QWidget* owner, QWidget* parent, const THLTodoDialogEnv& env,
                                 const std::string& treeGuid) {
    if (!HLUserParamStore()) Core.Store = &Store;
    Core.Connection = env.Connection;
    Core.SetTreeGUID(treeGuid);
    Core.Objectname = "Aufgaben";
    Core.Options.Include(hlopCheckboxSupport); // a tick completes a task through the done dialog
    List.Env.Context = env.Context;
    // the tasks' user fields: their values read with the rows, their captions on the group rows and, while shown,
    // in the grouping menu
    THLADConnection* fieldsConnection =
        Core.Connection ? Core.Connection : (env.Context ? env.Context->Connections.Main : nullptr);
    const THLUserDefFieldList fields =
        fieldsConnection ? HLReadUserdefFieldLines("userfields_todos", *fieldsConnection) : THLUserDefFieldList();
    List.Env.UserFieldsDefined = std::any_of(fields.begin(), fields.end(), [](const auto& f) { return !f.empty(); });
    THLTodoRowServices rowServices;
    rowServices.UserFieldCaption = [fields](int field) { return HLTodoUserFieldCaption(fields, field, false); };
    Binding = std::make_unique<THLTodoListBinding>(Core, List, std::move(rowServices));
    // Escape in the owner's window stops a long read; the list's questions show on the owner
    Binding->ReadContext.Owner = owner;
    Binding->ReadContext.EscapePressed = [owner] { return IsEscapePressed(owner ? owner->window() : nullptr); };
    Commands = std::make_unique<THLTodoListCommands>(Core, List);
    Commands->RegisterCommands();
    Commands->Facts.UserFieldCaption = [fields](int field) { return HLTodoUserFieldCaption(fields, field, true); };
    Commands->Binding = Binding.get();
    // each connection puts its commands in front of those connected before
    HLTodoConnectBulk(*Commands, *Binding, List);
    HLTodoConnectMoveProgress(*Binding);
    HLTodoConnectInputs(*Commands, *Binding, owner);
    HLTodoConnectTaskDialog(*Commands, owner, env);
    HLTodoConnectListPrint(*Commands, Core, List, owner, env);
    HLTodoConnectActions(*Commands, *Binding, Core, List, owner, env);
    const TSysConfiguration* sys = HLContextSystemSettings(env.Context);
    THLADConnection* connection =
        Core.Connection ? Core.Connection : (env.Context ? env.Context->Connections.Main : nullptr);
    const THLUserContext& user = HLContextUser(env.Context);
    // the folders of the user's mail store, which the imports read and the sending writes: its commands show when
    // one is set
    const THLMailStoreSettings store = HLReadUserMailStoreSettings();
    Commands->Facts.OutlookOn = sys && connection && (store.MailAvailable() || store.TasksAvailable());
    if (sys && connection) {
        THLTodoExtServices services{THLOpsContext{*connection, user, *sys, owner}};
        services.TaskStore = THLTaskStore(store.TaskFolder);
        Ext = std::make_unique<THLTodoListExt>(*Commands, Core, List, std::move(services));
        HLTodoFillExtDialogs(Ext->Dialogs, owner, env);
    }
    // the start and stop commands and the running entry's corrections through the program's time measurement, over
    // the owner; after each the running task is read again and marked
    if (const THLDesktopServices* time = HLContextServices(env.Context)) {
        if (const auto& start = time->StartTask)
            Commands->TimeMeasurement.StartProject =
                [owner, start = *start](const std::string& project_nr, const std::string& todo_nr,
                                        const std::string& comment, bool retroactively) {
                    return start(owner, project_nr, todo_nr, comment, retroactively);
                };
        if (const auto& stop = time->StopTask)
            Commands->TimeMeasurement.StopProject = [owner, stop = *stop] { stop(owner); };
        if (const auto& correct = time->CorrectRunning)
            Commands->TimeMeasurement.RunningTimestamp = [this, owner, correct = *correct](int command) {
                static const std::map<int, THLRunningCorrection> kCorrections = {
                    {pmctCancelTimestamp, THLRunningCorrection::Discard},
                    {pmctMoveTimestamp, THLRunningCorrection::Rebook},
                    {pmctShortenTimestamp, THLRunningCorrection::Shorten},
                    {pmctSplittTimestamp, THLRunningCorrection::Split}};
                if (const auto it = kCorrections.find(command); it != kCorrections.end()) correct(owner, it->second);
                MarkRunning();
            };
        if (time->RunningTask) fRunningTodo = time->RunningTask->Function();
    }
    Commands->OnAfterTodoStarted = [this](const std::string&) { MarkRunning(); };
    Commands->OnAfterTodoStopped = [this](const std::string&) { MarkRunning(); };
    MarkRunning(); // a window opened while a task runs marks it
    // the commands whose dialog or work the part has not got stay disabled
    Commands->ActionInstalled = [this](int command) {
        const THLTimeMeasurementServices& t = Commands->TimeMeasurement;
        switch (command) {
        case pmctEditProject:
            return Ext && static_cast<bool>(Ext->Dialogs.EditProject);
        case pmctEditClient:
            return Ext && static_cast<bool>(Ext->Dialogs.EditClient);
        case pmctReminderAdd:
            return Ext && static_cast<bool>(Ext->Dialogs.ReminderAdd);
        case pmctStartTodo:
        case pmctStartTodoRetroactively:
        case pmctStartTodoWithComment:
            return static_cast<bool>(t.StartProject);
        case pmctStopTodo:
            return static_cast<bool>(t.StopProject);
        case pmctCancelTimestamp:
        case pmctMoveTimestamp:
        case pmctShortenTimestamp:
        case pmctSplittTimestamp:
            return static_cast<bool>(t.RunningTimestamp);
        case pmctSendToTicketsystem:
            return false; // the program knows no ticket system to send to
        default:
            return true;
        }
    };
    Tree = new TqdHLCustomTree(Core, parent);
    HLTodoConnectWidget(*Commands, *Tree);
    Preview = new QTextEdit(parent);
    Preview->setObjectName("edTodoPreview");
    HLTodoConnectPreview(*Commands, *Tree, List, Preview, nullptr, false);
    if (sys && connection) {
        THLTodoMailServices mail(THLOpsContext{*connection, user, *sys, owner});
        mail.Store = store;
        ConnectMailDropDialogs(mail, owner, env);
        HLTodoConnectMail(*Commands, *Tree, List, std::move(mail));
    }
}

void THLTodoListPart::MarkRunning() {
    if (!fRunningTodo) return; // the list keeps what it started and stopped itself
    const std::string running = fRunningTodo();
    Commands->Facts.RunningTodo_Nr = running;
    Binding->SetRunningTodo(running);
    if (Tree) Commands->DisplayStatus();
}

THLTodoListPart::~THLTodoListPart() {
    delete Tree; // before the core it shows
}

} // namespace hl
