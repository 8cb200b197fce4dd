#pragma once
// What the client area reaches in other areas of the program: the detail pages' lists and the overview's links,
// and the dial of the context's windows on the telephony core.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLHook.h"
#include "core/HLIncludesEnums.h"
#include "screens/clients/HLContactListKind.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace hl {

class THLADConnection;
class THLCTI;
struct THLDesktopContext;
struct THLDesktopServices;

// What the client dialog gives a detail page's list before it reads: the client and the values of the page's search
// panel (what a page has no control for stays empty).
struct THLClientPageFilter {
    std::string ClientNr;
    std::string Text; // the search edit
    TDateTime DateFrom = 0, DateTill = 0;
    std::string ProjectNr, UserNr;            // the pickers
    int State = 0;                            // the state or type combo's index
    TqdHLVisibilityMode Visibility = hlvmAll; // the visibility bar above the list
    bool ShowUsers = false; // projects: the users of the projects listed (visibility not own, with a right)
    std::string SelectNr;   // the record to select after reading
};

// The row a detail list has focused, for the quick entries above it.
struct THLClientPageRow {
    std::string ProjectNr, ParentProjectNr, UserNr, ClientNr;
    bool Teamproject = true;
    bool GroupedByUser = false; // the list groups by user, so the row's user is the one to take
};

// A detail page's list made by another area inside the page (its widget added to the page's layout).
struct THLClientPageList {
    std::function<void(const THLClientPageFilter&)> Read = [](const THLClientPageFilter&) {};
    std::function<THLClientPageRow()> FocusedRow = [] { return THLClientPageRow(); }; // by default none
    // Hands over what the page's date fields show when the list changed its own date filter (the range, its from
    // and till dates); by default the list has no date filter of its own.
    using TDateFilterChanged = std::function<void(TqdHLTreeFilterDate range, TDateTime from, TDateTime till)>;
    std::function<void(TDateFilterChanged)> WatchFilterDate = [](const TDateFilterChanged&) {};
    // The same for the list's own state filter (the index the page's state box shows); by default the list has
    // none and nothing is handed over.
    using TStateFilterChanged = std::function<void(int state)>;
    std::function<void(TStateFilterChanged)> WatchFilterState = [](const TStateFilterChanged&) {};
    // Sets the list's chart mode (the page's chart hidden by its own command: hlcmNone); by default the list has
    // none.
    std::function<void(THLChartMode)> SetChartMode = [](THLChartMode) {};
};
// What the area's list is made with.
struct THLClientPageContext {
    std::shared_ptr<const THLDesktopContext> Context;
    THLADConnection* Connection = nullptr;
    bool ReadOnly = false;
};
// A page's list maker; absent: the page has no list and stays hidden.
using THLClientPageFactory =
    std::optional<THLHook<THLClientPageList(QWidget* page, const THLClientPageContext& context)>>;

// The detail-page lists of the areas this library links: the notes, documents, services (project items), invoices
// and quotes of the client.
THLClientPageList HLClientsNotesPage(QWidget* page, const THLClientPageContext& context);
THLClientPageList HLClientsDocumentsPage(QWidget* page, const THLClientPageContext& context);
THLClientPageList HLClientsServicesPage(QWidget* page, const THLClientPageContext& context);
THLClientPageList HLClientsInvoicesPage(QWidget* page, const THLClientPageContext& context);
THLClientPageList HLClientsQuotesPage(QWidget* page, const THLClientPageContext& context);
// An overview link opened: a project through the program's openers of records by type (the broadcast that opens a
// record's dialog), an invoice or a quote modally in the invoice area's dialog in the client dialog's context.
bool HLClientsOpenOverviewLink(QWidget* owner, const THLClientPageContext& dialog, const std::string& kind,
                               const std::string& nr);

struct THLClientsHooks {
    // The client dialog's detail pages whose lists belong to other areas; a page without its list stays hidden. The
    // project list's page is absent until the projects area, which builds on this one, sets it.
    THLClientPageFactory NotesPage = HLClientsNotesPage;
    THLClientPageFactory ProjectsPage;
    THLClientPageFactory DocumentsPage = HLClientsDocumentsPage;
    THLClientPageFactory ServicesPage = HLClientsServicesPage;
    THLClientPageFactory InvoicesPage = HLClientsInvoicesPage;
    THLClientPageFactory QuotesPage = HLClientsQuotesPage;
    // The links of the overview page to the records of other areas (kind "projects", "quotes" or "invoices") in the
    // client dialog's context and on its connection; true when the record may have changed.
    std::function<bool(QWidget* owner, const THLClientPageContext& dialog, const std::string& kind,
                       const std::string& nr)>
        OpenOverviewLink = HLClientsOpenOverviewLink;
};
THLClientsHooks& HLClientsHooks();
// The dial of the context's windows (its services' DialContact) on the program's telephony core: its outgoing-call
// dialog with the number; null: no dialling. The core must outlive its use; lists and dialogs made afterwards take it.
void HLClientsUseTelephony(THLDesktopServices& services, THLCTI* cti);
// The context's dial with automatic dialling on or off, for a list's dial command; absent without the service.
THLContactDial HLClientsDial(const std::shared_ptr<const THLDesktopContext>& context, bool automatic);

} // namespace hl
