#include "screens/library/widgets/HLDesktopLibraryParts.h"

#include "data/HLConfigSys.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/clients/widgets/HLClientsHooks.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "screens/projects/widgets/HLProjectsClientPage.h"
#include "screens/projects/widgets/qdHLProjectsList.h"
#include "screens/timestamps/widgets/qdHLTimestampsExtDesktop.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <utility>

namespace hl {

void HLLibraryInstallProjects(THLDesktopLibrary::TState& s) {
    THLProjectsOpeners o = TqdHLProjectsList::Openers();
    o.NewProjectItem = [](QWidget* owner, const std::string& project_nr, const std::string& client_nr,
                          const std::string& user_nr) {
        std::string item;
        return !project_nr.empty() && ShowProjectItemEdit(owner, item, project_nr, user_nr, client_nr);
    };
    o.NewQuote = [&s](QWidget* owner, const std::string& client_nr, const std::string& project_nr) {
        if (!s.Connection() || !s.Context->Settings.System) return false;
        std::string quote;
        return HLShowQuoteEdit(owner, *s.Connection(), s.Context->User.Context(), *s.Context->Settings.System, quote,
                               client_nr, project_nr, !project_nr.empty());
    };
    o.NewReminder = &HLLibraryNewReminder;
    // users dragged from a user list onto a project are assigned to it
    o.Dropped.DraggedUsers = &HLUsersDraggedSelection;
    TqdHLProjectsList::SetOpeners(std::move(o));
    // the client dialog's page "Projekte" holds the project list
    HLClientsHooks().ProjectsPage = &HLProjectsClientPage;
    TfrmProjectEdit::SetClientOpener(&HLProjectsOpenClient);
    TfrmProjectEdit::SetPricetableOpener(&HLProjectsOpenPricetable);
    // the reminder and the project item of "Abrechnen" of every extended time-entry list
    THLTimestampsExtHooks& times = HLTimestampsExtHooks();
    times.ReminderAdd = [](QWidget* owner, const std::string& text, const std::string& key, const std::string& table) {
        HLLibraryNewReminder(owner, table, key, text);
    };
    times.ProjectitemNew = [](QWidget* owner, const THLTimestampsProjectitemPresets& p) {
        std::string item;
        return !p.Project_Nr.empty() &&
               ShowProjectItemEdit(owner, item, p.Project_Nr, p.User_Nr, p.Client_Nr, p.ItemDate, p.From, p.Till, true);
    };
    HLSetPickProjectDialogInstaller([context = s.Context](THLPickProject& picker) {
        THLProjectsEnvironment env;
        env.Context = context;
        HLInstallProjectPicker(picker, env);
    });
}

void HLLibraryRemoveProjects() {
    HLTimestampsExtHooks() = {};
    HLSetPickProjectDialogInstaller({});
    THLProjectsOpeners o = TqdHLProjectsList::Openers();
    o.NewQuote = nullptr; // it reaches the library's context
    o.Dropped.DraggedUsers = nullptr;
    TqdHLProjectsList::SetOpeners(std::move(o));
}

bool HLLibraryProjectListWindows() {
    const THLProjectsOpeners& p = TqdHLProjectsList::Openers();
    const THLClientsHooks& pages = HLClientsHooks();
    const bool clientPages = pages.NotesPage && pages.ProjectsPage && pages.DocumentsPage && pages.ServicesPage &&
                             pages.InvoicesPage && pages.QuotesPage;
    return clientPages && p.NewTodo && p.NewProjectItem && p.NewHistory && p.NewDocument && p.NewNote && p.NewInvoice &&
           p.NewQuote && p.NewReminder && p.EditClient && p.EditUser && p.AddDocument &&
           HLPickProjectDialogInstaller() && HLTimestampsExtHooks().ReminderAdd &&
           HLTimestampsExtHooks().ProjectitemNew;
}

} // namespace hl
