#pragma once
// What the client area reaches in other areas of the program, set once by the program's main: the telephony
// area's dialling (the dial commands of the client and contact lists, the contact cards and the contact dialog), the
// start of a project, the detail pages' lists and the overview's links.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLIncludesEnums.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace hl {

class THLADConnection;
class THLCTI;
struct THLDesktopContext;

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
using THLClientPageFactory = std::function<THLClientPageList(QWidget* page, const THLClientPageContext& context)>;

struct THLClientsHooks {
    // Dials the number for the client and contact (the telephony area's dial with automatic dialling off); empty:
    // the dial commands stay disabled.
    std::function<void(const std::string& client_nr, const std::string& contact_nr, const std::string& number)> Dial;
    // The same with automatic dialling on (the contact dialog's dial buttons); empty: Dial.
    std::function<void(const std::string& client_nr, const std::string& contact_nr, const std::string& number)>
        DialAutomatically;

    // Starts the project for the logged-in user (the program's time measurement); empty: the client dialog's
    // "Projekt jetzt starten" starts it through the time measurement on the dialog's connection and settings.
    std::function<bool(const std::string& project_nr)> StartProject;

    // The client dialog's detail pages whose lists belong to other areas; a page without its list stays hidden.
    THLClientPageFactory NotesPage, ProjectsPage, DocumentsPage, ServicesPage, InvoicesPage, QuotesPage;
    // The links of the overview page to the records of other areas (kind "projects", "quotes" or "invoices") in the
    // client dialog's context and on its connection; true when the record may have changed. By default invoices and
    // quotes open in the invoice area's dialogs, a project through the program's openers of records by type (the
    // broadcast that opens a record's dialog).
    std::function<bool(QWidget* owner, const THLClientPageContext& dialog, const std::string& kind,
                       const std::string& nr)>
        OpenOverviewLink;
};
// Starts with the detail-page lists of the notes, documents, services, invoices and quotes; the projects area sets
// the project list's page.
THLClientsHooks& HLClientsHooks();
// The hooks with the detail-page lists of the areas this library links.
THLClientsHooks HLDefaultClientsHooks();
// The dial hooks on the program's telephony core: its outgoing-call dialog with the number, automatic dialling off
// (on for DialAutomatically); null: no dialling. The core must outlive its use; lists and dialogs made afterwards take
// it.
void HLClientsUseTelephony(THLCTI* cti);

} // namespace hl
