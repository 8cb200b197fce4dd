#include "screens/library/widgets/HLDesktopLibraryParts.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/documents/HLDocumentsDrops.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/prices/HLTreeProjectItems.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"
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

// The client and price table windows of the project dialog, in the context of the dialog that asks.
void BindProjectDialogOpeners() {
    TfrmProjectEdit::SetClientOpener(HLProjectsOpenClient);
    TfrmProjectEdit::SetPricetableOpener(HLProjectsOpenPricetable);
}

} // namespace

void HLLibraryInstallProjects(THLDesktopLibrary::TState& s) {
    const std::shared_ptr<const THLDesktopContext> context = s.Context;
    BindProjectDialogOpeners();
    // the project list's new project item, quote and reminder
    THLDesktopServices& services = *context->Services;
    services.NewProjectItem = [context](QWidget* owner, const std::string& project_nr, const std::string& client_nr,
                                        const std::string& user_nr) {
        std::string item;
        return !project_nr.empty() && ShowProjectItemEdit(owner, item, project_nr, user_nr, client_nr, 0, 0, 0, false,
                                                          context->Connections.Main, &context->User.Context(),
                                                          context->Outputs, context->Settings.System, context);
    };
    services.NewQuote = [&s](QWidget* owner, const std::string& client_nr, const std::string& project_nr) {
        if (!s.Connection() || !s.Context->Settings.System) return false;
        std::string quote;
        // a window of its own on the library's context unless dialogs are modal
        return HLShowQuoteEdit(owner, *s.Connection(), s.Context->User.Context(), *s.Context->Settings.System, quote,
                               client_nr, project_nr, !project_nr.empty(), false, s.Context);
    };
    // users dragged from a user list onto a project are assigned to it; the time entries (moved by the tasks'
    // service), project items, tasks and documents dragged from their lists go to the project, user or client of the
    // row by their list's own moves
    services.DraggedUsers = &HLUsersDraggedSelection;
    services.CopyTimeEntries = &HLTimestampsDropOnUser;
    services.MoveProjectItems = [context](const THLListDrag& drag, const std::string& project_nr,
                                          const std::string& user_nr) {
        const TSysConfiguration* sys = context->Settings.System;
        return !HLProjectItemsDropOnProject(drag, project_nr, user_nr, sys && sys->UseProjectAssignments).empty();
    };
    services.DropTasks = &HLTodoDropOnProject;
    services.MoveDocuments = &HLDocumentsDropOnClientOrProject;
    services.DocumentsCanMove = &HLDocumentsCanDropOnClientOrProject;
    // the client dialog's page "Projekte" holds the project list
    HLClientsHooks().ProjectsPage = &HLProjectsClientPage;
    // the project item of "Abrechnen" of every extended time-entry list (their reminder is the context's
    // NewReminder); the context holds its services, so the service holds the context weakly
    const std::weak_ptr<const THLDesktopContext> weak = context;
    services.NewBillingProjectItem = [weak](QWidget* owner, const THLTimestampsProjectitemPresets& p) {
        const std::shared_ptr<const THLDesktopContext> library = weak.lock();
        std::string item;
        return library && !p.Project_Nr.empty() &&
               ShowProjectItemEdit(owner, item, p.Project_Nr, p.User_Nr, p.Client_Nr, p.ItemDate, p.From, p.Till, true,
                                   library->Connections.Main, &library->User.Context(), library->Outputs,
                                   library->Settings.System, library);
    };
    // "Abrechnen" of the project item lists and the project of their new items from the catalogue, in the list's
    // context
    services.NewInvoiceModal = [](QWidget* owner, const std::shared_ptr<const THLDesktopContext>& on,
                                  std::string& invoice_nr, const std::string& client_nr,
                                  const std::string& project_nr) {
        return HLProjectsOpenNewInvoiceNr(on, owner, invoice_nr, client_nr, project_nr);
    };
    services.PickItemProject = [](QWidget* owner, const std::shared_ptr<const THLDesktopContext>& on,
                                  std::string& project_nr, std::string& user_nr, std::string& client_nr) {
        return HLProjectsPickProjectForItem(on, owner, project_nr, user_nr, client_nr);
    };
    HLSetPickProjectDialogInstaller([context = s.Context](THLPickProject& picker) {
        // the dialog acts as the picker's user
        HLInstallProjectPicker(picker, HLProjectsEnvironmentOf(picker.Context ? picker.Context : context));
    });
}

void HLLibraryRemoveProjects() {
    HLSetPickProjectDialogInstaller({});
}

bool HLLibraryProjectListWindows(const THLDesktopLibrary::TState& s) {
    const THLDesktopServices& p = *s.Context->Services;
    const THLClientsHooks& pages = HLClientsHooks();
    const bool clientPages = pages.NotesPage && pages.ProjectsPage && pages.DocumentsPage && pages.ServicesPage &&
                             pages.InvoicesPage && pages.QuotesPage;
    return clientPages && p.NewProjectItem && p.NewQuote && p.NewReminder && p.NewBillingProjectItem &&
           HLPickProjectDialogInstaller();
}

} // namespace hl
