#include "screens/clients/widgets/HLClientsPageLists.h"
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "screens/invoices/widgets/qdHLQuoteTree.h"

namespace hl::clientpages {

namespace {

THLClientPageList InvoicesPage(QWidget* page, const THLClientPageContext& context) {
    auto* list = AddList(page, new TqdHLInvoiceTree(page), "vtvInvoices", context);
    THLADConnection* connection = context.Connection;
    if (const TSysConfiguration* sys = SysOf(context)) list->Connect(UserOf(context), *connection, *sys);
    THLClientPageList result;
    result.Read = [list, connection](const THLClientPageFilter& filter) {
        THLInvoiceListFilter f = list->Binding().Filter;
        f.MasterClient_Nr = filter.ClientNr;
        f.MasterProject_Nr = filter.ProjectNr;
        f.FilterText = filter.Text;
        f.FilterInvoiceState = filter.State >= 0 && filter.State <= hlisPrinted
                                   ? static_cast<TqdHLTreeInvoiceFilterState>(filter.State)
                                   : hlisAll;
        f.FilterDateFrom = filter.DateFrom;
        f.FilterDateTill = filter.DateTill;
        list->Read(*connection, f);
    };
    return result;
}

THLClientPageList QuotesPage(QWidget* page, const THLClientPageContext& context) {
    auto* list = AddList(page, new TqdHLQuoteTree(page), "vtvQuotes", context);
    THLADConnection* connection = context.Connection;
    if (const TSysConfiguration* sys = SysOf(context)) list->Connect(UserOf(context), *connection, *sys);
    THLClientPageList result;
    result.Read = [list, connection](const THLClientPageFilter& filter) {
        THLQuoteListFilter f = list->Binding().Filter;
        f.MasterClient_Nr = filter.ClientNr;
        list->Read(*connection, f);
    };
    return result;
}

} // namespace

void AddInvoicePages(THLClientsHooks& hooks) {
    hooks.InvoicesPage = InvoicesPage;
    hooks.QuotesPage = QuotesPage;
}

} // namespace hl::clientpages
