#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsOpenNewInvoice(QWidget* owner, const std::string& client_nr, const std::string& project_nr) {
    std::string invoice_nr;
    return HLProjectsOpenNewInvoiceNr(owner, invoice_nr, client_nr, project_nr);
}

bool HLProjectsOpenNewInvoiceNr(QWidget* owner, std::string& invoice_nr, const std::string& client_nr,
                                const std::string& project_nr) {
    THLADConnection* connection = HLDBConnectionOrMain(nullptr);
    if (!connection || !SysConfiguration) return false;
    return HLShowInvoiceEdit(owner, *connection, HLCurrentUser(), *SysConfiguration, invoice_nr, client_nr, project_nr);
}

} // namespace hl
