#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"

namespace hl {

bool HLOpenInvoiceDialog(QWidget* owner, const std::string& nr) {
    THLADConnection* connection = HLDBConnectionOrMain(nullptr);
    if (!connection || !SysConfiguration || nr.empty()) return false;
    std::string invoice_nr = nr;
    return HLShowInvoiceEdit(owner, *connection, HLCurrentUser(), *SysConfiguration, invoice_nr, std::string(),
                             std::string());
}

} // namespace hl
