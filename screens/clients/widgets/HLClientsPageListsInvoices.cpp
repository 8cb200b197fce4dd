/*
 * Builds the invoice and quote lists of the client dialog and opens the records its overview links
 * to. The two builders connect their list to the system settings once, and each read then passes a
 * complete filter to the list together with the connection captured at building time. That
 * connection must therefore outlive the returned callbacks.
 */
#include "model/HLItemChanged.h"
#include "screens/clients/widgets/HLClientsPageLists.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "screens/invoices/widgets/qdHLQuoteTree.h"

namespace hl {

using namespace clientpages;

THLClientPageList HLClientsInvoicesPage(QWidget* page, const THLClientPageContext& context) {
    auto* list = AddList(page, new TqdHLInvoiceTree(page), "vtvInvoices", context);
    list->Core().SetTreeGUID("{734BB7A8-F9EE-4DAF-89D0-E5D5ADBDF244}");
    THLADConnection* connection = context.Connection;
    // Connect takes the settings by reference, so it is skipped when the context has none.
    if (const TSysConfiguration* sys = SysOf(context)) list->Connect(UserOf(context), *connection, *sys);
    THLClientPageList result;
    result.Read = [list, connection](const THLClientPageFilter& filter) {
        // A copy of the bound filter: fields not set below travel along unchanged, and the panel's
        // values reach the list through Read.
        THLInvoiceListFilter f = list->Binding().Filter;
        f.MasterClient_Nr = filter.ClientNr;
        f.MasterProject_Nr = filter.ProjectNr;
        f.FilterText = filter.Text;
        // States from 0 to hlisPrinted are cast to the enum, so the panel must number them in the
        // enum's order; -1 gives hlisAll.
        f.FilterInvoiceState = filter.State >= 0 && filter.State <= hlisPrinted
                                   ? static_cast<TqdHLTreeInvoiceFilterState>(filter.State)
                                   : hlisAll;
        f.FilterDateFrom = filter.DateFrom;
        f.FilterDateTill = filter.DateTill;
        list->Read(*connection, f);
    };
    return result;
}

THLClientPageList HLClientsQuotesPage(QWidget* page, const THLClientPageContext& context) {
    auto* list = AddList(page, new TqdHLQuoteTree(page), "vtvQuotes", context);
    list->Core().SetTreeGUID("{3D4FBA94-ED06-400B-8DE0-796FCEA1031A}");
    THLADConnection* connection = context.Connection;
    if (const TSysConfiguration* sys = SysOf(context)) list->Connect(UserOf(context), *connection, *sys);
    THLClientPageList result;
    result.Read = [list, connection](const THLClientPageFilter& filter) {
        THLQuoteListFilter f = list->Binding().Filter;
        // Only the client narrows the quotes; the panel's project, text, state and dates are not
        // passed on.
        f.MasterClient_Nr = filter.ClientNr;
        list->Read(*connection, f);
    };
    return result;
}

// Returns true once a link was handed on, whatever the dialog's outcome, and false for an unknown
// kind or an incomplete context. Projects go out as an item message and need no connection.
bool HLClientsOpenOverviewLink(QWidget* owner, const THLClientPageContext& dialog, const std::string& kind,
                               const std::string& nr) {
    if (kind == "projects") {
        HLItemChanged(hlitProject, hlicsOpenDialogEdit, nr);
        return true;
    }
    if (kind != "quotes" && kind != "invoices") return false;
    const TSysConfiguration* sys = SysOf(dialog);
    if (!dialog.Connection || !sys || !dialog.Context) return false;
    // A local copy, so whatever the edit dialogs do with the number leaves the caller's nr
    // unchanged.
    std::string record = nr;
    const THLUserContext& user = UserOf(dialog);
    if (kind == "invoices")
        HLShowInvoiceEdit(owner, *dialog.Connection, user, *sys, record, std::string(), std::string(),
                          THLInvoiceStartAction::None, dialog.Context->Outputs, true, dialog.Context);
    else
        HLShowQuoteEdit(owner, *dialog.Connection, user, *sys, record, std::string(), std::string(), false, true,
                        dialog.Context);
    return true;
}

} // namespace hl
