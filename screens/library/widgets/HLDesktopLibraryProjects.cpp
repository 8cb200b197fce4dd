#include "screens/library/widgets/HLDesktopLibraryParts.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/documents/HLDocumentsDrops.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/projects/widgets/HLProjectsClientPage.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "screens/tasks/HLTodoDrops.h"
#include "screens/timestamps/HLTimestampsCommands.h"
#include "screens/timestamps/widgets/qdHLTimestampsExtDesktop.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <utility>

namespace hl {

namespace {

// The other areas' windows of the project list and the project dialog on the context (null: the program's).
void BindProjectOpeners(const std::shared_ptr<const THLDesktopContext>& context) {
    THLProjectsOpeners o = TqdHLProjectsList::Openers();
    o.NewTodo = [context](QWidget* owner, const std::string& project_nr, const std::string& client_nr,
                          const std::string& user_nr) {
        return HLProjectsOpenNewTodo(context, owner, project_nr, client_nr, user_nr);
    };
    o.NewHistory = [context](QWidget* owner, const std::string& project_nr, const std::string& client_nr,
                             const std::string& user_nr) {
        return HLProjectsOpenNewHistory(context, owner, project_nr, client_nr, user_nr);
    };
    o.NewNote = [context](QWidget* owner, int objectKind, const std::string& project_nr, const std::string& client_nr) {
        return HLProjectsOpenNewNote(context, owner, objectKind, project_nr, client_nr);
    };
    o.NewDocument = [context](QWidget* owner, const std::string& project_nr, const std::string& client_nr,
                              const std::string& user_nr) {
        return HLProjectsOpenNewDocument(context, owner, project_nr, client_nr, user_nr);
    };
    o.AddDocument = [context](const std::string& file, const std::string& project_nr, const std::string& client_nr) {
        return HLProjectsAddDocument(context, file, project_nr, client_nr);
    };
    o.NewInvoice = [context](QWidget* owner, const std::string& client_nr, const std::string& project_nr) {
        return HLProjectsOpenNewInvoice(context, owner, client_nr, project_nr);
    };
    o.EditClient = [context](QWidget* owner, std::string& client_nr) {
        return HLProjectsOpenClient(context, owner, client_nr);
    };
    o.EditUser = [context](QWidget* owner, const std::string& user_nr) {
        return HLProjectsOpenUser(context, owner, user_nr);
    };
    TqdHLProjectsList::SetOpeners(std::move(o));
    TfrmProjectEdit::SetClientOpener(HLProjectsOpenClient); // in the context of the project dialog that asks
    TfrmProjectEdit::SetPricetableOpener(HLProjectsOpenPricetable);
}

} // namespace

void HLLibraryInstallProjects(THLDesktopLibrary::TState& s) {
    const std::shared_ptr<const THLDesktopContext> context = s.Context;
    BindProjectOpeners(context);
    THLProjectsOpeners o = TqdHLProjectsList::Openers();
    o.NewProjectItem = [context](QWidget* owner, const std::string& project_nr, const std::string& client_nr,
                                 const std::string& user_nr) {
        std::string item;
        return !project_nr.empty() && ShowProjectItemEdit(owner, item, project_nr, user_nr, client_nr, 0, 0, 0, false,
                                                          context->Connections.Main, &context->User.Context(),
                                                          context->Outputs, context->Settings.System, context);
    };
    o.NewQuote = [&s](QWidget* owner, const std::string& client_nr, const std::string& project_nr) {
        if (!s.Connection() || !s.Context->Settings.System) return false;
        std::string quote;
        // a window of its own on the library's context unless dialogs are modal
        return HLShowQuoteEdit(owner, *s.Connection(), s.Context->User.Context(), *s.Context->Settings.System, quote,
                               client_nr, project_nr, !project_nr.empty(), false, s.Context);
    };
    o.NewReminder = [&s](QWidget* owner, const std::string& table, const std::string& key, const std::string& text) {
        return HLLibraryNewReminder(s.Context, owner, table, key, text);
    };
    // users dragged from a user list onto a project are assigned to it; the time entries, project items, tasks and
    // documents dragged from their lists go to the project, user or client of the row by their list's own moves
    o.Dropped.DraggedUsers = &HLUsersDraggedSelection;
    o.Dropped.MoveTimestamps = [](const THLListDrag& drag, const std::string& project_nr) {
        return HLTimestampsDropOnProject(drag, project_nr);
    };
    o.Dropped.CopyTimestamps = &HLTimestampsDropOnUser;
    o.Dropped.MoveProjectItems = [context](const THLListDrag& drag, const std::string& project_nr,
                                           const std::string& user_nr) {
        const TSysConfiguration* sys = context->Settings.System;
        return !HLProjectItemsDropOnProject(drag, project_nr, user_nr, sys && sys->UseProjectAssignments).empty();
    };
    o.Dropped.DropTodos = &HLTodoDropOnProject;
    o.Dropped.MoveDocuments = &HLDocumentsDropOnClientOrProject;
    o.Dropped.TakesDocuments = &HLDocumentsCanDropOnClientOrProject;
    TqdHLProjectsList::SetOpeners(std::move(o));
    // the client dialog's page "Projekte" holds the project list
    HLClientsHooks().ProjectsPage = &HLProjectsClientPage;
    // the reminder and the project item of "Abrechnen" of every extended time-entry list; the context holds its
    // services, so the services hold the context weakly
    THLDesktopServices& services = *context->Services;
    const std::weak_ptr<const THLDesktopContext> weak = context;
    services.NewReminder = [weak](QWidget* owner, const std::string& table, const std::string& key,
                                  const std::string& text) {
        const std::shared_ptr<const THLDesktopContext> library = weak.lock();
        return library && HLLibraryNewReminder(library, owner, table, key, text);
    };
    services.NewBillingProjectItem = [weak](QWidget* owner, const THLTimestampsProjectitemPresets& p) {
        const std::shared_ptr<const THLDesktopContext> library = weak.lock();
        std::string item;
        return library && !p.Project_Nr.empty() &&
               ShowProjectItemEdit(owner, item, p.Project_Nr, p.User_Nr, p.Client_Nr, p.ItemDate, p.From, p.Till, true,
                                   library->Connections.Main, &library->User.Context(), library->Outputs,
                                   library->Settings.System, library);
    };
    HLSetPickProjectDialogInstaller([context = s.Context](THLPickProject& picker) {
        // the dialog acts as the picker's user
        HLInstallProjectPicker(picker, HLProjectsEnvironmentOf(picker.Context ? picker.Context : context));
    });
}

void HLLibraryRemoveProjects() {
    HLSetPickProjectDialogInstaller({});
    // they reach the library's context: the program's again
    BindProjectOpeners(nullptr);
    THLProjectsOpeners o = TqdHLProjectsList::Openers();
    o.NewQuote = nullptr; // they reach the library's state
    o.NewReminder = nullptr;
    o.Dropped = {};
    TqdHLProjectsList::SetOpeners(std::move(o));
    HLProjectItemsOpeners().NewInvoice = nullptr;
    HLProjectItemsOpeners().PickProject = nullptr;
}

bool HLLibraryProjectListWindows() {
    const THLProjectsOpeners& p = TqdHLProjectsList::Openers();
    const THLClientsHooks& pages = HLClientsHooks();
    const bool clientPages = pages.NotesPage && pages.ProjectsPage && pages.DocumentsPage && pages.ServicesPage &&
                             pages.InvoicesPage && pages.QuotesPage;
    return clientPages && p.NewTodo && p.NewProjectItem && p.NewHistory && p.NewDocument && p.NewNote && p.NewInvoice &&
           p.NewQuote && p.NewReminder && p.EditClient && p.EditUser && p.AddDocument && HLPickProjectDialogInstaller();
}

} // namespace hl
