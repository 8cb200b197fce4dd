#include "screens/library/widgets/HLDesktopLibrary.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "exchange/FormExportOptions.h"
#include "exchange/HLFuncsExport.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "model/HLItemChanged.h"
#include "model/HLItemChangedTables.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "platform/spelling/HLSpellChecker.h"
#include "reporting/widgets/FormEmailReport.h"
#include "screens/clients/widgets/FormContactEdit.h"
#include "screens/history/widgets/FormQDHLPickerTextphrase.h"
#include "screens/library/widgets/HLDesktopLibraryParts.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/reports/HLRPListMenus.h"
#include "screens/timestamps/widgets/qdHLTimeMeasureDialogs.h"
#include "screens/users/embedded/widgets/HLUserEditEmbedded.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "screens/worktime/widgets/FormWTOvertimeEdit.h"
#include "screens/worktime/widgets/qdWTListHooks.h"
#include "ui/components/HLFormLook.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/exchange/FormExportOptions.h"
#include "ui/exchange/HLExportFileDialogQt.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/lists/widgets/qdHLItemChangedForms.h"
#include "ui/lists/widgets/qdHLMemoTextphraseMenu.h"
#include "ui/lists/widgets/qdHLTextSpelling.h"
#include "worktime/WTFuncsCaches.h"

#include <QWidget>

#include <utility>

namespace hl {

THLADConnection* THLDesktopLibrary::TState::Connection() const {
    return Context->Connections.Main;
}

std::optional<THLTimeContext> THLDesktopLibrary::TState::Time(QWidget* owner) {
    if (!Connection() || !Context->Settings.User || !Context->Settings.System) return std::nullopt;
    return THLTimeContext{
        *Connection(), Context->User.Context(), *Context->Settings.User, *Context->Settings.System, Session, owner};
}

bool THLDesktopLibrary::TState::Start(QWidget* owner, const std::string& project_nr, const std::string& todo_nr,
                                      const std::string& comment, bool retroactively) {
    const std::optional<THLTimeContext> time = Time(owner);
    if (!time || project_nr.empty()) return false;
    THLStartRequest request;
    request.ProjectNr = project_nr;
    request.TodoNr = todo_nr;
    request.Comment = comment;
    request.AskRetroactive = retroactively;
    return StartProject(*time, request);
}

THLContactDialogEnvironment HLLibraryContactEnv(const THLDesktopLibrary::TState& s) {
    THLContactDialogEnvironment env;
    env.Context = s.Context;
    env.Connection = s.Connection();
    return env;
}

namespace {

// The openers that reach a context: the library's while it lives, the program's (null) after it.
void BindOpeners(const std::shared_ptr<const THLDesktopContext>& context) {
    HLDialogOpeners() = HLDefaultDialogOpeners(context);
    HLNewDialogOpeners()[hlitContact] = [context](QWidget* owner, const std::string& client_nr) {
        return HLOpenNewContactOfClient(context, owner, client_nr);
    };
}

// The openers by record type, the broadcast that opens them, the reminders of the user and work-time lists.
void InstallOpeners(const std::shared_ptr<const THLDesktopContext>& context) {
    BindOpeners(context);
    HLInstallOpenDialogReceiver(nullptr);
    HLInstallItemChangedForms(); // the lists of every window hear of the changes made elsewhere
    // the user dialog's tabs hold the lists of the areas above the users'
    HLUsersInstallEmbeddedLists(true);
    HLInstallWorktimeListHooks(context);
    THLDesktopServices& services = *context->Services;
    // a reminder's "Objekt öffnen": the record's dialog by its table; its jump: the record selected in its lists
    services.OpenRecord = [](const std::string& table, const std::string& nr) {
        if (const std::optional<THLItemType> type = HLItemTypeOfTablename(table))
            HLOpenDialogOfItem(nullptr, *type, nr);
    };
    services.GotoRecord = [](const std::string& table, const std::string& nr) { HLGotoByTablename(table, nr); };
    // the related records a window opens over itself (the time-entry dialogs' project, task and invoice buttons, the
    // project item list's client, project and user, the call log's records): the record's dialog in the window's
    // context
    services.EditRecord = [](QWidget* owner, const std::shared_ptr<const THLDesktopContext>& on, THLItemType type,
                             const std::string& nr) {
        if (!HLIsSetNr(nr)) return false;
        const THLDialogOpeners openers = HLDefaultDialogOpeners(on);
        const auto it = openers.find(type);
        return it != openers.end() && it->second(owner, nr);
    };
    // "Rechnung schreiben" and "Projekt abrechnen" of the sums and analytics lists; the context holds its services,
    // so the service holds the context weakly
    services.NewInvoice = [weak = std::weak_ptr<const THLDesktopContext>(context)](const std::string& client_nr,
                                                                                   const std::string& project_nr) {
        const std::shared_ptr<const THLDesktopContext> owner = weak.lock();
        return owner && HLProjectsOpenNewInvoice(owner, nullptr, client_nr, project_nr);
    };
    // "Aufbuchen" of the overtime account lists: the booking dialog on the list's connection and user
    services.NewOvertimeBooking = [](QWidget* owner, const std::string& account, THLADConnection* connection,
                                     const THLUserContext& user) {
        std::string overtime_nr;
        return ShowOvertimeAdd(owner, overtime_nr, account, connection, &user);
    };
}

// What InstallOpeners put on the context's services goes with the library.
void RemoveServices(THLDesktopServices& services) {
    services.OpenRecord.reset();
    services.GotoRecord.reset();
    services.NewOvertimeBooking.reset();
    services.NewInvoice.reset();
    services.MoveTimeEntries.reset();
    services.OpenEmployee.reset();
    services.OpenVacationAccount.reset();
    services.NewBillingProjectItem.reset();
    services.NewReminder.reset();
    services.PrintNote.reset();
    services.NewContactName.reset();
    services.StartTask.reset();
    services.StopTask.reset();
    services.RunningTask.reset();
    services.CopyTimeEntries.reset();
    services.DraggedUsers.reset();
    services.MoveProjectItems.reset();
    services.DropTasks.reset();
    services.MoveDocuments.reset();
    services.DocumentsCanMove.reset();
    services.NewProjectItem.reset();
    services.NewQuote.reset();
    services.CorrectRunning.reset();
    services.EndOtherEntry.reset();
    services.NewUser.reset();
    services.EditContact.reset();
    services.EditRecord.reset();
    services.NewInvoiceModal.reset();
    services.PickItemProject.reset();
}

// The e-mail of a report to a contact without an address: the contact dialog, modal, to add one.
void InstallReportMail(const THLDesktopLibrary::TState& s) {
    s.Context->Services->EditContact = [&s](QWidget* owner, const std::string& contact_nr) {
        return !HLEditContactModal(owner, HLLibraryContactEnv(s), contact_nr, std::string()).empty();
    };
}

void InstallTextphrases(THLDesktopLibrary::TState& s) {
    THLTextphrasePickerEnv phrases;
    phrases.Connection = s.Connection();
    phrases.User = &s.Context->User.Context();
    phrases.Context = s.Context;
    HLInstallTextphrasePicker(phrases);
}

// The shared spell checker of the editors with the user's own words.
void InstallSpelling(THLDesktopLibrary::TState& s) {
    std::shared_ptr<IHLSpellChecker> dictionary = s.Edges.Dictionary;
    if (!dictionary) {
        const TConfiguration* user = s.Context->Settings.User;
        const std::string language =
            user && !user->SpellCheckerDictionary.empty() ? user->SpellCheckerDictionary : std::string("de_DE");
        dictionary = HLOpenSpellChecker(ExtractFilePath(GetProgramFileName()), language);
    }
    const std::string folder =
        !s.Edges.UserDictionaryFolder.empty() ? s.Edges.UserDictionaryFolder : GetAppDocumentsDir();
    HLSetTextSpellChecker(std::make_shared<THLUserDictionarySpellChecker>(std::move(dictionary), folder));
}

} // namespace

THLDesktopLibrary::THLDesktopLibrary(std::unique_ptr<TState> state) : fState(std::move(state)) {}

THLDesktopLibrary::~THLDesktopLibrary() {
    // what refers to the parts of this library goes with it
    HLLibraryRemoveDomainServices();
    HLLibraryRemoveTelephony(*fState);
    HLLibraryRemoveUsers();
    HLLibraryRemoveProjects();
    HLSetTextphrasePickerOpener({});
    HLSetTextSpellChecker(nullptr);
    HLSetItemChangedHandler(nullptr);
    HLSetItemChangedForms(nullptr);
    BindOpeners(nullptr);
    RemoveServices(*fState->Context->Services);
    WTFreeCaches();
    // the look settings belong to the context's owner: a window shown after the library must not read them
    if (HLFormLookSettings() == fState->Context->Settings.User) HLSetFormLookSettings(nullptr);
}

const std::shared_ptr<const THLDesktopContext>& THLDesktopLibrary::Context() const {
    return fState->Context;
}

THLCTI* THLDesktopLibrary::Telephony() const {
    return fState->CTI.get();
}

THLTimeSession& THLDesktopLibrary::Session() const {
    return fState->Session;
}

std::vector<std::string> THLDesktopLibrary::MissingServices() const {
    const THLDesktopServices& windowServices = *fState->Context->Services;
    bool openers = HLNewDialogOpeners().count(hlitContact) && HLNewDialogOpeners().at(hlitContact) &&
                   HLDialogOpeners().size() == HLDefaultDialogOpeners(fState->Context).size();
    for (const auto& entry : HLDialogOpeners()) openers = openers && entry.second;
    const std::pair<const char*, bool> services[] = {
        {"openers by record type", openers},
        {"windows of the project list, the client dialog's pages, the project selection dialog, the time-entry "
         "list's reminder and project item",
         HLLibraryProjectListWindows(*fState)},
        {"dialogs of the user and workgroup lists", HLLibraryUsers(*fState)},
        {"work-time list dialogs",
         windowServices.OpenEmployee && windowServices.OpenVacationAccount && windowServices.NewReminder},
        {"text phrase picker", HLTextphrasePickerInstalled()},
        {"time measurement dialogs", dynamic_cast<THLTimeMeasureDialogsQt*>(HLTimeMeasureDialogs().get()) != nullptr},
        {"time measurement of the task, time-entry and project lists", HLLibraryTaskStart(*fState)},
        {"note dialog", HLLibraryNoteDialog(*fState)},
        {"export file dialog", HLExportFileDialogInstalled()},
        {"export options dialog", HLExportOptionsDialogInstalled()},
        {"telephony", HLLibraryTelephony(*fState)},
        {"spell checker", HLTextSpellChecker() != nullptr},
        {"work-time caches", WTCachesExist()},
        {"record window of a reminder", windowServices.OpenRecord.has_value()},
        {"record of a reminder in its list", windowServices.GotoRecord.has_value()},
        {"new invoice of the sums and analytics lists", windowServices.NewInvoice.has_value()},
        {"booking dialog of the overtime account lists", windowServices.NewOvertimeBooking.has_value()},
        {"time entries dropped on the task lists", windowServices.MoveTimeEntries.has_value()},
        {"rows of the other lists dropped on the project list",
         windowServices.CopyTimeEntries && windowServices.DraggedUsers && windowServices.MoveProjectItems &&
             windowServices.DropTasks && windowServices.MoveDocuments && windowServices.DocumentsCanMove},
        {"contact dialog of the report e-mail", windowServices.EditContact.has_value()},
        {"related records of the time-entry dialogs and the project item lists", windowServices.EditRecord.has_value()},
        {"new invoice and project picker of the project item lists",
         windowServices.NewInvoiceModal && windowServices.PickItemProject},
    };
    std::vector<std::string> missing;
    for (const auto& [name, installed] : services)
        if (!installed) missing.emplace_back(name);
    HLLibraryDomainServices(missing);
    return missing;
}

std::unique_ptr<THLDesktopLibrary> HLInstallDesktopLibrary(std::shared_ptr<const THLDesktopContext> context,
                                                           THLDesktopLibraryEdges edges) {
    auto state = std::make_unique<THLDesktopLibrary::TState>();
    state->Context = context ? std::move(context) : std::make_shared<const THLDesktopContext>();
    state->Edges = std::move(edges);
    HLSetFormLookSettings(state->Context->Settings.User); // the windows' look of the context's user settings

    // the work-time master data and name caches live as long as the desktop: empty now, each read on first use;
    // the absence types read at once and whenever the program's connection opens
    WTCreateCaches();
    WTStartupCaches(state->Context->Connections.Main);
    InstallOpeners(state->Context);
    HLLibraryInstallProjects(*state);
    InstallTextphrases(*state);
    InstallReportMail(*state);
    HLInstallTimeMeasureDialogs(state->Context);
    HLLibraryInstallTasksAndNotes(*state);
    HLInstallExportFileDialog();
    HLInstallExportOptionsDialog();
    HLLibraryInstallTelephony(*state);
    HLLibraryInstallUsers(*state);
    InstallSpelling(*state);
    HLLibraryInstallDomainServices(*state); // after the openers: their receiver gets the other broadcasts
    HLInstallKeyboardRules();
    return std::unique_ptr<THLDesktopLibrary>(new THLDesktopLibrary(std::move(state)));
}

} // namespace hl
